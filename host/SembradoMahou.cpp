/*
 * Adjusts articles, notes and master data that are already seeded, so that the file exchanges with
 * two manufacturers find matching codes and dates. The statements run one by one in list order,
 * because a later one refines what an earlier one wrote. Afterwards the generator of the pallet
 * table is brought up to its highest id and the work is committed.
 */
#include "host/SembradoMahou.h"
#include "db/FbCliente.h"

namespace SembradoMahou {

void sembrar(FbConexion &c)
{
    // The first statement gives all articles of manufacturer 1 a part number; the third replaces
    // it for the five with the lowest ids, so it must come later. It ranks an article by counting
    // those with a smaller id, and the ELSE keeps the rest as they were. Note 8 gets 1 + MOD(8, 3)
    // = 3 pallets. Note 51 counts as sent one day after its date and modified two days after; a
    // remainder of 1 by 50 is also 1 by 5, so the modified notes are among the sent ones.
    const QStringList sentencias = {
        // Mahou San Miguel is manufacturer 1, Hijos de Rivera (Estrella Galicia) 4.
        QStringLiteral("UPDATE ARTICULOS SET PARTNUMBER = '1' || CODIGO WHERE FABRICANTE = 1"),
        QStringLiteral("UPDATE ARTICULOS SET REFERENCIAPROVEEDOR = 'EG' || CODIGO WHERE FABRICANTE = 4"),
        QStringLiteral("UPDATE ARTICULOS A SET A.PARTNUMBER = CASE (SELECT COUNT(*) FROM ARTICULOS B WHERE B.FABRICANTE = 1 "
                       "AND B.IDARTICULOS < A.IDARTICULOS) WHEN 0 THEN '188' WHEN 1 THEN '109' WHEN 2 THEN '172' "
                       "WHEN 3 THEN '211' WHEN 4 THEN '179' ELSE A.PARTNUMBER END WHERE A.FABRICANTE = 1"),
        QStringLiteral("INSERT INTO PROVEEDORES (IDPROVEEDORES, CODIGO, NOMBRE, RAZONSOCIAL, NIF, DIRECCION, LOCALIDAD, CODIGOPOSTAL, "
                       "PROVINCIA, PAIS, TELEFONO1, FORMAPAGO, CARTERA, REGIMENIVA, GRUPOEMPRESAS) "
                       "VALUES (GEN_ID(GENIDPROVEEDORES, 1), 'P00001', 'Cervezas Mahou San Miguel (demo)', "
                       "'Cervezas Mahou San Miguel, S.A.', 'A47000001', 'C/ de la Cerveza 1', 'Madrid', '28001', 'Madrid', "
                       "'España', '910 000 000', 2, 1, 1, 1)"),
        QStringLiteral("INSERT INTO CAUSASDEVOLUCION (CODIGO, NOMBRE, TIPO, GRUPOEMPRESAS) VALUES ('BC', 'Devolución a fabricante', 'BC', 1)"),
        QStringLiteral("UPDATE ALCOHOL_OPERADORES SET COMPANIA_ALOP = '00047', ID_SERIEDOC_ALOP = "
                       "(SELECT MAX(IDSERIESDOCUMENTOS) FROM SERIESDOCUMENTOS WHERE EMPRESA = 1) WHERE IDALCOHOL_OPERADORES = 5"),
        QStringLiteral("UPDATE ALBARANESVENTA SET REFERENCIAALBARAN = 'M' || NUMERO "
                       "WHERE SERIEDOCUMENTO = (SELECT MAX(IDSERIESDOCUMENTOS) FROM SERIESDOCUMENTOS WHERE EMPRESA = 1)"),
        QStringLiteral("INSERT INTO ALBARANESVENTA_AUX (IDALBARANESVENTA_AUX, ALBARANVENTA, PALETS) "
                       "SELECT IDALBARANESVENTA, IDALBARANESVENTA, 1 + MOD(IDALBARANESVENTA, 3) FROM ALBARANESVENTA "
                       "WHERE MOD(IDALBARANESVENTA, 4) = 0"),
        // The host dates the notes it changes after their sending.
        QStringLiteral("UPDATE ALBARANESVENTA SET XML_ENVIADO_SN = 1, XML_FECHAULTIMOENVIO = FECHAALBARAN + 1, "
                       "XML_REFERENCIAENVIO = 'demo.xml' WHERE MOD(IDALBARANESVENTA, 5) <> 0"),
        QStringLiteral("UPDATE ALBARANESVENTA SET XML_FECHAMODIF_ESTRELLA_GALICIA = FECHAALBARAN + 2 "
                       "WHERE MOD(IDALBARANESVENTA, 50) = 1"),
    };
    for (const QString &s : sentencias) {
        FbSentencia q(c, s);
        q.ejecutar();
    }
    // The pallet rows took the ids of their notes, so the generator knows nothing of them.
    // COALESCE gives 0 for an empty table.
    FbSentencia m(c, QStringLiteral("SELECT COALESCE(MAX(IDALBARANESVENTA_AUX), 0) FROM ALBARANESVENTA_AUX"));
    m.abrir();
    const qint64 maximo = m.siguiente() ? m.entero(0) : 0;
    m.cerrar();
    // The number is written into the text because SET GENERATOR takes no parameters.
    FbSentencia fijar(c, QStringLiteral("SET GENERATOR GENIDALBARANESVENTA_AUX TO %1").arg(maximo));
    fijar.ejecutar();
    c.commitRetaining();
}
}
