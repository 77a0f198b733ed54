/*
 * Supplies the SQL text of the export, binds its parameters and adds up footers from rows already
 * read. A caller builds a statement from one of the Sql functions, passes it to FijarParametros
 * and then opens it. The writers of the text files read the columns by position, so the order of
 * each SELECT list is part of the contract with them. The two Sumas functions look columns up by
 * name instead and run no query.
 */
#include "exports/damm/DatosDamm.h"
#include "db/TnxConjuntoDatos.h"
#include "db/FbCliente.h"
#include "operators/MarcoExportacion.h"

namespace DatosDamm {
namespace {
// The order of a delivery-note line (series code and number, through the
// first order line it served; null when none) and its note's number.
const QString kNumerosDocumento = QStringLiteral(
    "(SELECT FIRST 1 COALESCE(SP.CODIGO, '') || CAST(P.NUMERO AS VARCHAR(12)) "
    "   FROM LINEASPEDIDOALBARANVENTA LP "
    "   JOIN LINEASPEDIDOVENTA LPV ON LPV.IDLINEASPEDIDOVENTA = LP.LINEAPEDIDOVENTA "
    "   JOIN PEDIDOSVENTA P ON P.IDPEDIDOSVENTA = LPV.PEDIDOVENTA "
    "   LEFT JOIN SERIESDOCUMENTOS SP ON SP.IDSERIESDOCUMENTOS = P.SERIEDOCUMENTO "
    "  WHERE LP.LINEAALBARANVENTA = L.IDLINEASALBARANVENTA ORDER BY LP.IDLINEASPEDIDOALBARANVENTA) AS NUMEROPEDIDO, "
    "COALESCE(SD.CODIGO, '') || CAST(A.NUMERO AS VARCHAR(12)) AS NUMEROALBARAN, ");
}

// The period is half open: FECHAFRA from :INICIO up to but not including :FIN, so sales at any
// hour of the last day are included. EscribirSimplificado takes the manufacturer's text for its
// header from position 4, FABRICANTE, and writes the columns in this order; moving one changes the
// file.
QString SqlSimplificado()
{
    return QStringLiteral(
        "SELECT NUMFACTURA, NUMEROLINEA, CODIGOARTICULO, DESCPRODUCTO, FABRICANTE, PARTNUMBER, CODIGOEAN, CANTIDAD, "
        "UNIDADMEDIDAVENTAS, PRECIOBASE, DESCUENTOUNIDAD, PRECIOBRUTOTOTAL, FECHAFRA, EJERCICIO, CODIGOCLIENTE, "
        "NOMBRECLIENTE, RAZONSOCIAL, NIF, DIRECCION, LOCALIDAD, CODIGOPOSTAL, CODIGORUTA, NOMBRERUTA, CODIGOAGENTE, "
        "NOMBREAGENTE, PESOUNIDAD, PESO_UNIDADMEDIDA, TIPOCLIENTE, TELEFONO, DESCRIPCIONTIPOCLIENTE "
        "FROM VENTA_SIMPLIFICADA_DAMM "
        "WHERE IDFABRICANTE = :FAB AND FECHAFRA >= :INICIO AND FECHAFRA < :FIN "
        "ORDER BY FECHAFRA, NUMEROLINEA, NUMFACTURA, CODIGOARTICULO, CANTIDAD, PRECIOBASE");
}

// DESCUENTOUNIDAD is per unit and is multiplied by the row's quantity, while PRECIOBRUTOTOTAL is
// added as it comes. A row with quantity 6 and unit discount 0.5 adds 3 to DESCUENTOTOTAL. A
// column the view lacks adds 0, and the three sums are returned even with no rows.
QVector<QPair<QString, double>> SumasSimplificado(const TnxConjuntoDatos &vista)
{
    const int cantidad = vista.IndiceCampo(QStringLiteral("CANTIDAD")),
              descuento = vista.IndiceCampo(QStringLiteral("DESCUENTOUNIDAD")),
              bruto = vista.IndiceCampo(QStringLiteral("PRECIOBRUTOTOTAL"));
    double q = 0, d = 0, b = 0;
    for (int fila = 0; fila < vista.NumFilas(); ++fila) {
        const double cf = cantidad >= 0 ? vista.Valor(fila, cantidad).toDouble() : 0;
        q += cf;
        d += descuento >= 0 ? cf * vista.Valor(fila, descuento).toDouble() : 0;
        b += bruto >= 0 ? vista.Valor(fila, bruto).toDouble() : 0;
    }
    return {{QStringLiteral("CANTIDAD"), q}, {QStringLiteral("DESCUENTOTOTAL"), d}, {QStringLiteral("PRECIOBRUTOTOTAL"), b}};
}

// EscribirDetallado reads these columns as positions 0 to 19, so a new one belongs at the end.
// kNumerosDocumento fills positions 7 and 8, relies on the aliases L, A and SD, and ends in its
// own comma. Ordering by the length of the part number before its text puts "9" ahead of "10". PVP
// is the first non-zero price of the customer's tariff from quantity 1 up, and the route is the
// note's own or, failing that, the customer's.
QString SqlLineasDetalle()
{
    return QStringLiteral(
        "SELECT C.CODIGO AS CODIGOCLIENTE, ART.CODIGO AS CODIGOARTICULO, ART.PARTNUMBER, ART.DOBLESTOCK, "
        "L.CANTIDADSTOCK1 AS CANTIDAD1, L.CANTIDADSTOCK2 AS CANTIDAD2, T.CODIGO AS TIPOCLIENTE, ") +
           kNumerosDocumento + QStringLiteral(
        "L.NUMEROLINEA AS NUMEROLINEAALBARAN, "
        "A.FECHAALBARAN, L.IMPORTEBRUTO, L.IMPORTEBRUTOPUNTOVERDE, L.PROMOCION AS IDPROMOCION, L.ARTICULO_PROMOCIONADO_SN, "
        "(SELECT FIRST 1 I.IMPORTEVENTA FROM INTERVALOSTARIFASARTICULOS I "
        "  WHERE I.TARIFA = C.TARIFA AND I.ARTICULO = L.ARTICULO AND I.DESDE >= 1 AND COALESCE(I.IMPORTEVENTA, 0) <> 0 "
        "  ORDER BY I.DESDE, I.IDINTERVALOSTARIFASARTICULOS) AS PVP, "
        "L.IMPORTEDESCUENTOS AS IMPORTEDTOS, L.IMPORTELINEA, R.CODIGO AS CODIGORUTA, AG.CODIGO AS CODIGOAGENTE "
        "FROM LINEASALBARANVENTA L "
        "JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA "
        "JOIN ARTICULOS ART ON ART.IDARTICULOS = L.ARTICULO "
        "JOIN CLIENTES C ON C.IDCLIENTES = A.CLIENTE "
        "LEFT JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = A.SERIEDOCUMENTO "
        "LEFT JOIN TIPOSCLIENTES T ON T.IDTIPOSCLIENTES = C.TIPOCLIENTE "
        "LEFT JOIN RUTAS R ON R.IDRUTAS = COALESCE(A.RUTA, C.RUTA) "
        "LEFT JOIN AGENTESVENTA AG ON AG.IDAGENTESVENTA = C.AGENTEVENTA "
        "WHERE ART.FABRICANTE = :FAB AND A.FECHAALBARAN >= :INICIO AND A.FECHAALBARAN < :FIN "
        "ORDER BY CHAR_LENGTH(COALESCE(ART.PARTNUMBER, '')), ART.PARTNUMBER, C.CODIGO, A.FECHAALBARAN, "
        "A.IDALBARANESVENTA, L.NUMEROLINEA, L.IDLINEASALBARANVENTA");
}

// Takes :FINDIA, the last day itself, where the line queries take :FIN, the day after.
// EscribirDetallado reads the result by position, from 1 (CODIGOCLIENTE) to 13 (TIPOCLIENTE).
QString SqlClientesDetalle()
{
    return QStringLiteral(
        "SELECT CONCES, CODIGOCLIENTE, NOMBRE, DIRECCION, CP, POBLACION, NIF, RAZON, IDCLIENTE, TELEFONO1, TELEFONO2, "
        "EMAIL1, CADENA, TIPOCLIENTE FROM PR_ALCOHOLES_DAMM_CLIENTES(:FAB, :INICIO, :FINDIA)");
}

QString SqlConsumos()
{
    return QStringLiteral("SELECT * FROM PR_ALCOHOLES_DAMM_VENTAS(:FAB, :INICIO, :FINDIA, 'M')");
}

QVector<QPair<QString, double>> SumasConsumos(const TnxConjuntoDatos &consumos)
{
    QVector<QPair<QString, double>> sumas;
    for (const char *c : {"CONSUMO_MES", "UDS_PROMO", "UDS_DEVUELTAS", "UDS_OBSEQUIO", "IMP_PROMO", "TOTAL_IMP_PROMO",
                          "IMP_BONIFICACION"}) {
        // A column missing from the result still gets its entry, with sum 0, so the list keeps the
        // same names in the same order.
        const int campo = consumos.IndiceCampo(QLatin1String(c));
        double suma = 0;
        for (int fila = 0; campo >= 0 && fila < consumos.NumFilas(); ++fila)
            suma += consumos.Valor(fila, campo).toDouble();
        sumas.append({QLatin1String(c), suma});
    }
    return sumas;
}

// The inner join on the customer type is the filter: a customer with no type, or with any code but
// '10', drops out. EscribirNacionales reads by position: order number at 4, note number at 5, date
// at 6 and CANTIDADSTOCK1 at 7.
QString SqlNacionales()
{
    return QStringLiteral(
        "SELECT C.CODIGO AS CODIGOCLIENTE, L.NUMEROLINEA, ART.REFERENCIAPROVEEDOR, ART.PARTNUMBER, ") +
           kNumerosDocumento + QStringLiteral(
        "A.FECHAALBARAN, "
        "L.CANTIDADSTOCK1, L.CANTIDADSTOCK2, T.CODIGO AS TIPOCLIENTE "
        "FROM LINEASALBARANVENTA L "
        "JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA "
        "JOIN ARTICULOS ART ON ART.IDARTICULOS = L.ARTICULO "
        "JOIN CLIENTES C ON C.IDCLIENTES = A.CLIENTE "
        "JOIN TIPOSCLIENTES T ON T.IDTIPOSCLIENTES = C.TIPOCLIENTE AND T.CODIGO = '10' "
        "LEFT JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = A.SERIEDOCUMENTO "
        "WHERE ART.FABRICANTE = :FAB AND A.FECHAALBARAN >= :INICIO AND A.FECHAALBARAN < :FIN "
        "ORDER BY C.CODIGO, A.FECHAALBARAN, A.IDALBARANESVENTA, L.NUMEROLINEA, L.IDLINEASALBARANVENTA");
}

// Binds just the parameters the statement has, so one call serves both the line queries and the
// procedures. For a period ending 31/01, :FIN is 01/02 at 00:00 and :FINDIA is 31/01 at 00:00;
// swapping them would lose or add a day.
void FijarParametros(FbSentencia &q, int IdFabricante, const PeriodoExportacion &p)
{
    if (q.tieneParametro(QStringLiteral("FAB")))
        q.setParametro(QStringLiteral("FAB"), IdFabricante);
    if (q.tieneParametro(QStringLiteral("INICIO")))
        q.setParametro(QStringLiteral("INICIO"), p.Inicio());
    if (q.tieneParametro(QStringLiteral("FIN")))
        q.setParametro(QStringLiteral("FIN"), p.FinExclusivo());
    if (q.tieneParametro(QStringLiteral("FINDIA")))
        q.setParametro(QStringLiteral("FINDIA"), QDateTime(p.Hasta, QTime(0, 0)));
}
}
