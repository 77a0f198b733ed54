/*
 * Supplies the SQL texts of the Heineken export and the steps around them. The Sql functions only
 * return text; FijarParametros then binds the shared parameters on the prepared statement. The
 * three SqlTerceros queries are built on one filter, so they start from the same lines.
 * SiguienteEnvio is the one function here that changes the database.
 */
#include "exports/heineken/DatosHeineken.h"
#include "core/Excepciones.h"
#include "db/FbCliente.h"
#include "operators/MarcoExportacion.h"

namespace DatosHeineken {
namespace {
// The COALESCE calls keep rows with nulls: a null XML_ENVIADO_SN counts as not sent, and a null
// TIPOARTICULO would otherwise fail the <> 'E' test. The trailing space lets further clauses be
// appended.
const QString kFiltroTerceros = QStringLiteral(
    "FROM LINEASALBARANVENTA L "
    "JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA "
    "JOIN ARTICULOS ART ON ART.IDARTICULOS = L.ARTICULO "
    "JOIN CLIENTES C ON C.IDCLIENTES = A.CLIENTE "
    "JOIN ALCOHOL_HKN H ON H.ID_CLIENTES_AHKN = C.IDCLIENTES AND H.CLIENTENACIONAL = 'S' "
    "LEFT JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = A.SERIEDOCUMENTO "
    "WHERE A.SERIEDOCUMENTO = :SERIE AND ART.FABRICANTE = :FAB "
    "AND A.FECHAALBARAN >= :INICIO AND A.FECHAALBARAN < :FIN AND COALESCE(A.XML_ENVIADO_SN, 0) = 0 "
    "AND (COALESCE(ART.TIPOARTICULO, '') <> 'E' OR L.ALCOHOL_CANTIDAD < 0) ");
}

QString SqlVentas(bool distinta)
{
    // FijarParametros does not set :REGALOS, so the caller has to bind it.
    return QStringLiteral("SELECT * FROM PR_ALCOHOLES_HKN_VENTAS_%1(:FAB, :INICIO, :FINDIA, :SERIE, :REGALOS)")
        .arg(distinta ? QLatin1Char('D') : QLatin1Char('I'));
}

QString SqlClientes(bool distinta)
{
    return QStringLiteral("SELECT * FROM PR_ALCOHOLES_HKN_CLIENTES_%1(:FAB, :INICIO, :FINDIA, :SERIE)")
        .arg(distinta ? QLatin1Char('D') : QLatin1Char('I'));
}

// Part numbers are cut to 18 characters before grouping, so two that differ only from the 19th on
// share a row if reference and type match. Promotion lines are summed too, unlike in the next two
// queries.
QString SqlTercerosProductos()
{
    return QStringLiteral("SELECT SUBSTRING(ART.PARTNUMBER FROM 1 FOR 18) AS PARTNUMBER, ART.REFERENCIAPROVEEDOR, "
                          "ART.TIPOARTICULO, SUM(L.ALCOHOL_CANTIDAD) AS CANTIDAD, MAX(A.FECHAALBARAN) AS FECHAALBARAN ") +
           kFiltroTerceros + QStringLiteral("GROUP BY 1, 2, 3 ORDER BY 1, 2, 3");
}

// The 9 in ORDER BY is the cut PARTNUMBER; a column added before it shifts that position.
QString SqlTercerosLineas()
{
    return QStringLiteral("SELECT L.ALCOHOL_CANTIDAD AS CANTIDAD, L.LOTESASOCIADOS, C.CODIGO AS CODIGOCLIENTE, "
                          "SD.CODIGO AS SERIE, A.NUMERO, A.FECHAALBARAN, ART.REFERENCIAPROVEEDOR, ART.CODIGO AS CODIGOARTICULO, "
                          "SUBSTRING(ART.PARTNUMBER FROM 1 FOR 18) AS PARTNUMBER, H.CODIGO_CLIENTE_OFICIAL_HNK ") +
           kFiltroTerceros +
           QStringLiteral("AND L.PROMOCION IS NULL AND COALESCE(L.ARTICULO_PROMOCIONADO_SN, 0) = 0 "
                          "ORDER BY C.IDCLIENTES, 9, A.FECHAALBARAN, A.IDALBARANESVENTA, L.NUMEROLINEA, L.IDLINEASALBARANVENTA");
}

// DISTINCT leaves one row per note however many lines it has.
QString SqlTercerosAlbaranes()
{
    return QStringLiteral("SELECT DISTINCT C.CODIGO AS CODIGOCLIENTE, SD.CODIGO AS SERIE, A.NUMERO, A.FECHAALBARAN, "
                          "H.CODIGO_CLIENTE_OFICIAL_HNK, A.IDALBARANESVENTA ") +
           kFiltroTerceros +
           QStringLiteral("AND L.PROMOCION IS NULL AND COALESCE(L.ARTICULO_PROMOCIONADO_SN, 0) = 0 "
                          "ORDER BY 4, 2, 3, 6");
}

QString SqlLookupSeries()
{
    return QStringLiteral("SELECT IDSERIESDOCUMENTOS, CODIGO, NOMBRE FROM SERIESDOCUMENTOS WHERE ALBARANVENTASN = 1");
}

// Sets only the names the statement contains, so it serves both kinds of query: the filter takes
// FIN, an exclusive end, and the procedures take FINDIA, midnight at the start of the last day (31
// January 00:00 for a period ending that day).
void FijarParametros(FbSentencia &q, int IdFabricante, const PeriodoExportacion &p, int serie)
{
    const auto fijar = [&](const char *n, const QVariant &v) {
        if (q.tieneParametro(QLatin1String(n)))
            q.setParametro(QLatin1String(n), v);
    };
    fijar("FAB", IdFabricante);
    fijar("INICIO", p.Inicio());
    fijar("FIN", p.FinExclusivo());
    fijar("FINDIA", QDateTime(p.Hasta, QTime(0, 0)));
    fijar("SERIE", serie);
}

// Raises and reads the counter in one statement, so two exports cannot take the same number: null
// becomes 1, 7 becomes 8. The new value cannot be null, so a null result means that no record
// matched.
int SiguienteEnvio(FbConexion &c, int IdOperador)
{
    FbSentencia q(c, QStringLiteral("UPDATE ALCOHOL_OPERADORES SET CONTADOR_ENVIOS = COALESCE(CONTADOR_ENVIOS, 0) + 1 "
                                    "WHERE IDALCOHOL_OPERADORES = :ID RETURNING CONTADOR_ENVIOS"));
    q.setParametro(QStringLiteral("ID"), IdOperador);
    q.ejecutar();
    if (q.esNulo(0))
        throw ErrorCubalia(QStringLiteral("No existe el registro del operador %1 en la base de datos.").arg(IdOperador));
    const int n = int(q.entero(0));
    c.commitAutomatico();
    return n;
}

// DISTINCT drops rows equal in every column, so the grid can show fewer rows than SqlVentas
// returns.
QString SqlVentasRejilla(bool distinta)
{
    return QStringLiteral("SELECT DISTINCT * FROM (") + SqlVentas(distinta) + QStringLiteral(")");
}
}
