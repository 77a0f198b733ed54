/*
 * Fills, checks and deletes the commercial conditions held in DAMM_CONDICIONES_COMERCIALES. The
 * fill runs when the table is empty: it takes the customer and article pairs sold within a
 * configurable window of dates, asks the database for the price and discount of each, and inserts
 * one condition per pair of codes that has a discount. Conditions are identified by customer code
 * and article code, the same pair the deletion uses and the listing query sorts by.
 */
#include "exports/damm/CondicionesDamm.h"
#include "core/Excepciones.h"
#include "db/FbCliente.h"
#include "db/Formatos.h"
#include "exports/damm/MensajesDamm.h"

#include <QSet>
#include <QSettings>

namespace CondicionesDamm {
namespace {
const QString kFormato = QStringLiteral("dd/MM/yyyy HH:mm:ss");

// A missing value, or one not written exactly in kFormato, silently gives the default.
QDateTime leerFecha(const QSettings &s, const QString &clave, const QDateTime &porDefecto)
{
    const QDateTime d = QDateTime::fromString(s.value(clave).toString(), kFormato);
    return d.isValid() ? d : porDefecto;
}
}

VentanaRelleno LeerVentanaRelleno()
{
    const QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Cubalia"), QStringLiteral("Cubalia"));
    VentanaRelleno v;
    // With no settings the window runs from 1 January 2020 at 00:00 to 31 December 2021 at 23:00,
    // both ends included by the query.
    v.Desde = leerFecha(s, QStringLiteral("Damm/RellenoDesde"), QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    v.Hasta = leerFecha(s, QStringLiteral("Damm/RellenoHasta"), QDateTime(QDate(2021, 12, 31), QTime(23, 0)));
    return v;
}

// Returns the number of conditions inserted, which is 0 when the table already holds a row, so a
// second call after a successful fill adds nothing.
int RellenarSiVacia(FbConexion &c, int IdFabricante, const QString &conces, const VentanaRelleno &v, const QDate &hoy)
{
    {
        // The inner block destroys this statement before the unit of work begins.
        FbSentencia hay(c, QStringLiteral("SELECT FIRST 1 1 FROM DAMM_CONDICIONES_COMERCIALES"));
        hay.abrir();
        if (hay.siguiente())
            return 0;
    }
    // confirmar is reached only after the last pair, so an exception on the way leaves the unit
    // unconfirmed.
    UnidadTrabajo u(c);
    // The grouping reduces many delivery note lines to one row per customer and article. The ids
    // close the sort order, so among repeated codes the lowest customer id comes first on every
    // run.
    FbSentencia pares(c, QStringLiteral(
        "SELECT C.IDCLIENTES, C.CODIGO, C.NOMBRE, ART.IDARTICULOS, ART.CODIGO, ART.NOMBRE, ART.PARTNUMBER "
        "FROM LINEASALBARANVENTA L "
        "JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA "
        "JOIN ARTICULOS ART ON ART.IDARTICULOS = L.ARTICULO "
        "JOIN CLIENTES C ON C.IDCLIENTES = A.CLIENTE "
        "WHERE ART.FABRICANTE = :FAB AND A.FECHAALBARAN >= :DESDE AND A.FECHAALBARAN <= :HASTA "
        "GROUP BY C.IDCLIENTES, C.CODIGO, C.NOMBRE, ART.IDARTICULOS, ART.CODIGO, ART.NOMBRE, ART.PARTNUMBER "
        "ORDER BY C.CODIGO, ART.CODIGO, C.IDCLIENTES, ART.IDARTICULOS"));
    pares.setParametro(QStringLiteral("FAB"), IdFabricante);
    pares.setParametro(QStringLiteral("DESDE"), v.Desde);
    pares.setParametro(QStringLiteral("HASTA"), v.Hasta);
    FbSentencia precio(c, QStringLiteral("EXECUTE PROCEDURE PRBUSCARPRECIOVENTA(:CLI, :ART, 1, :HOY, NULL)"));
    FbSentencia tipo(c, QStringLiteral(
        "SELECT FIRST 1 TIPOIMPORTEESPECIAL FROM PRECIOSESPARTVENTA "
        "WHERE CLIENTE = :CLI AND ARTICULO = :ART AND DIRECCIONENVIO IS NULL ORDER BY IDPRECIOSESPARTVENTA"));
    FbSentencia alta(c, QStringLiteral(
        "INSERT INTO DAMM_CONDICIONES_COMERCIALES (CODIGO_DISTRIBUIDOR, CODIGO_DETALLISTA, NOMBRECLIENTE, TIPOCONDICION, "
        "MODALIDAD, FECHA_DESDE, NM, ARTICULO, REFERENCIA_PROVEEDOR, NOMBREARTICULO, OBJETIVO_N, PERIODO, ENTREGA_MINIMA, "
        "FECHA_HASTA, CENTRALIZADA, DESCUENTO_M, OBJETIVO_TIPO, APLICABLE) "
        "VALUES (:DIS, :CLI, :NCLI, 'Descuento Valor', :MOD, :DESDE, 'M', :ART, :REF, :NART, 0, 'Factura', 0, :HASTA, 'N', "
        ":DTO, 'Euros', 'Depend')"));
    const QDateTime dia(hoy, QTime(0, 0));
    QSet<QString> hechos;
    int n = 0;
    pares.abrir();
    while (pares.siguiente()) {
        const QString cliente = pares.texto(1).trimmed(), articulo = pares.texto(4).trimmed();
        // The null character keeps the codes apart: without it, customer 1 with article 23 and
        // customer 12 with article 3 would both give 123.
        const QString clave = cliente + QChar(0) + articulo;
        if (hechos.contains(clave))
            continue;   // two customers or articles of the same code: the first one
        precio.setParametro(QStringLiteral("CLI"), pares.valor(0));
        precio.setParametro(QStringLiteral("ART"), pares.valor(3));
        precio.setParametro(QStringLiteral("HOY"), dia);
        precio.ejecutar();
        const double pv = RedondearDecimales(2, precio.esNulo(0) ? 0.0 : precio.doble(0));
        const double dto = RedondearDecimales(2, precio.esNulo(1) ? 0.0 : precio.doble(1));
        // The discount is already rounded to two decimals, so 0.004 counts as none. The pair is
        // not added to hechos here, so a later row with the same codes can still supply the
        // condition.
        if (dto == 0)
            continue;
        tipo.setParametro(QStringLiteral("CLI"), pares.valor(0));
        tipo.setParametro(QStringLiteral("ART"), pares.valor(3));
        tipo.abrir();
        // No special price row without a delivery address, or one of another type, means an amount
        // per unit.
        const bool porcentaje = tipo.siguiente() && tipo.texto(0).trimmed() == QLatin1String("P");
        // Closed on each turn because the same statement is opened again for the next pair.
        tipo.cerrar();
        alta.setParametro(QStringLiteral("DIS"), conces);
        alta.setParametro(QStringLiteral("CLI"), cliente);
        alta.setParametro(QStringLiteral("NCLI"), pares.valor(2));
        alta.setParametro(QStringLiteral("MOD"), porcentaje ? QStringLiteral("%") : QStringLiteral("U"));
        alta.setParametro(QStringLiteral("DESDE"), QDateTime(QDate(2017, 1, 1), QTime(0, 0)));
        alta.setParametro(QStringLiteral("ART"), articulo);
        alta.setParametro(QStringLiteral("REF"), pares.valor(6));
        alta.setParametro(QStringLiteral("NART"), pares.valor(5));
        alta.setParametro(QStringLiteral("HASTA"), QDateTime(QDate(2040, 12, 31), QTime(0, 0)));
        // A percentage is stored as it is; otherwise it becomes money off the price: 12.50 with a
        // discount of 8 gives 12.50 * 8 / 100 = 1.00.
        alta.setParametro(QStringLiteral("DTO"), porcentaje ? dto : pv * dto / 100);
        alta.ejecutar();
        hechos.insert(clave);
        ++n;
    }
    u.confirmar();
    return n;
}

void ComprobarTextosLibres(const QString &comentarios, const QString &observaciones)
{
    // Rejects semicolons and both line end characters; an empty text passes.
    const auto malo = [](const QString &t) {
        return t.contains(QLatin1Char(';')) || t.contains(QLatin1Char('\r')) || t.contains(QLatin1Char('\n'));
    };
    // The comments are checked first, so when both texts are wrong the error names COMENTARIOS.
    if (malo(comentarios))
        throw ErrorCubalia(MensajesDamm::TextoLibreNoValido.arg(QStringLiteral("COMENTARIOS")));
    if (malo(observaciones))
        throw ErrorCubalia(MensajesDamm::TextoLibreNoValido.arg(QStringLiteral("OBSERVACIONES")));
}

int Borrar(FbConexion &c, const QVector<ClaveCondicion> &claves)
{
    FbSentencia q(c, QStringLiteral("DELETE FROM DAMM_CONDICIONES_COMERCIALES WHERE CODIGO_DETALLISTA = :CLI AND ARTICULO = :ART"));
    int n = 0;
    for (const ClaveCondicion &k : claves) {
        q.setParametro(QStringLiteral("CLI"), k.Cliente);
        q.setParametro(QStringLiteral("ART"), k.Articulo);
        q.ejecutar();
        // Adds the rows really deleted, so the total can differ from the number of keys given.
        n += q.filasAfectadas();
        // Called after each key, not once at the end, so the keys are not handled as a single unit
        // as the fill is.
        c.commitAutomatico();
    }
    return n;
}
}

QString CondicionesDamm::SqlCondiciones()
{
    return QStringLiteral("SELECT * FROM DAMM_CONDICIONES_COMERCIALES ORDER BY CODIGO_DETALLISTA, ARTICULO");
}
