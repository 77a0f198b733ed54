// Demo sale prices of the stand-in: every tariff row of an article gets one
// interval from 0 units at cost plus its margin, and the first customers
// (every tenth, up to the hundredth) have special prices on a few articles,
// some a price, some only a discount over the tariff.
#include "host/SembradoHost.h"
#include "db/FbCliente.h"

namespace SembradoHost {

void sembrarPrecios(FbConexion &c)
{
    c.ejecutar(QStringLiteral(
        "INSERT INTO INTERVALOSTARIFASARTICULOS (IDINTERVALOSTARIFASARTICULOS, TARIFAARTICULO, TARIFA, ARTICULO, "
        "DESDE, HASTA, IMPORTEVENTA, DESCUENTO) "
        "SELECT GEN_ID(GENIDINTERVALOSTARIFASARTICULOS, 1), T.IDTARIFASARTICULOS, T.TARIFA, T.ARTICULO, 0, 0, "
        "ROUND(COALESCE(T.PRECIOCOSTE, 0) * (1 + COALESCE(T.MARGEN, 0) / 100), 2), 0 "
        "FROM TARIFASARTICULOS T ORDER BY T.IDTARIFASARTICULOS"));
    c.ejecutar(QStringLiteral(
        "INSERT INTO PRECIOSESPARTVENTA (IDPRECIOSESPARTVENTA, CLIENTE, ARTICULO, DIRECCIONENVIO, TIPOIMPORTEESPECIAL, "
        "IMPORTE, DESCUENTO, FECHADESDE, FECHAHASTA) "
        "SELECT GEN_ID(GENIDPRECIOSESPARTVENTA, 1), C.IDCLIENTES, T.ARTICULO, NULL, "
        "CASE WHEN MOD(T.ARTICULO, 2) = 0 THEN 'P' ELSE 'D' END, "
        "CASE WHEN MOD(T.ARTICULO, 2) = 0 THEN ROUND(COALESCE(T.PRECIOCOSTE, 0) * 1.2, 2) ELSE 0 END, "
        "CASE WHEN MOD(T.ARTICULO, 2) = 0 THEN 0 ELSE 5 END, NULL, NULL "
        "FROM CLIENTES C JOIN TARIFASARTICULOS T ON T.TARIFA = 1 AND MOD(T.ARTICULO, 9) = 1 "
        "WHERE MOD(C.IDCLIENTES, 10) = 1 AND C.IDCLIENTES <= 100 ORDER BY C.IDCLIENTES, T.ARTICULO"));
    c.commitRetaining();
}
}
