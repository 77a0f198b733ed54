// Demo promotions of the stand-in: one campaign of the current year with a
// promotion of each kind the matching tells apart. Those that need the
// module's columns (a discount promotion, an open one) are added once the
// module is installed.
#include "host/SembradoHost.h"
#include "core/Excepciones.h"
#include "db/FbCliente.h"

#include <QHash>
#include <QRegularExpression>

namespace SembradoHost {

namespace {
// Binds the values by position, so their order must follow the question marks of the SQL. A
// default QVariant goes in as NULL, which is how a promotion for everyone leaves its customer
// empty.
void insertar(FbConexion &c, const QString &sql, const QVector<QVariant> &valores)
{
    FbSentencia s(c, sql);
    for (int i = 0; i < valores.size(); ++i)
        s.setParametro(i, valores.at(i));
    s.ejecutar();
}

// Writes the header under an id chosen by the caller and always in campaign 1, so that campaign
// must exist first. It names none of the module's columns, which lets it work before and after the
// module is installed; those columns are set by a later UPDATE.
void promocion(FbConexion &c, int id, const QString &codigo, const QString &nombre, const QVariant &cliente,
               const QDateTime &inicio, const QDateTime &fin, int activa)
{
    insertar(c, QStringLiteral("INSERT INTO PROMOCIONES (IDPROMOCIONES, CAMPANIA, CODIGO, NOMBRE, CLIENTE, FECHA_INICIO, "
                               "FECHA_FIN, PROMOCION_ACTIVA_SN, PORCENTAJE_PARTICIPA_FABRICANTE, PORCENTAJE_PARTICIPA_DISTRIB, "
                               "FECHAALTA, USUARIOALTA) VALUES (?, 1, ?, ?, ?, ?, ?, ?, 100, 0, ?, 1)"),
             {id, codigo, nombre, cliente, inicio, fin, activa, inicio});
}

// Adds an article that has to be bought. With proporcional 1 the offer repeats for each cantidad
// bought, with 0 the quantity has to be exact. Customer, dates and active flag are stored again on
// this row, so callers pass the same values they gave to promocion.
void promocionado(FbConexion &c, int promocion, int articulo, double cantidad, int proporcional, const QVariant &cliente,
                  const QDateTime &inicio, const QDateTime &fin, int activa)
{
    insertar(c, QStringLiteral("INSERT INTO PROMOCIONES_ARTICULOS_PROM (PROMOCION, ARTICULO, CANTIDAD, PROPORCIONAL_SN, "
                               "AUTOVENTAS_SN, FECHA_INICIO, FECHA_FIN, CLIENTE, PROMOCION_ACTIVA_SN) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?)"),
             {promocion, articulo, cantidad, proporcional, inicio, fin, cliente, activa});
}

// Adds an article given by the promotion, at price 0 and with the discount passed in. The row has
// no customer of its own; it depends on the header for that.
void regalo(FbConexion &c, int promocion, int articulo, double cantidad, double descuento, const QDateTime &inicio,
            const QDateTime &fin, int activa)
{
    insertar(c, QStringLiteral("INSERT INTO PROMOCIONES_ARTICULOS_REG (PROMOCION, ARTICULO, CANTIDAD, PRECIO, DESCUENTO, "
                               "CUENTACONTABLE, COMISION_SN, RAPPEL_SN, PROMOCION_ACTIVA_SN, FECHA_INICIO, FECHA_FIN) "
                               "VALUES (?, ?, ?, 0, ?, 0, 0, 0, ?, ?, ?)"),
             {promocion, articulo, cantidad, descuento, activa, inicio, fin});
}

// Asks the catalogue, so a missing table gives false just like a missing column. Firebird stores
// unquoted names in capitals, so both names must be passed that way; the blanks that pad the
// catalogue's names do not matter in the comparison.
bool existeColumna(FbConexion &c, const QString &tabla, const QString &columna)
{
    FbSentencia q(c, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?"));
    q.setParametro(0, tabla);
    q.setParametro(1, columna);
    q.ejecutar();
    return q.valor(0).toInt() > 0;
}
}

// Expects an empty start: the campaign and the promotions take fixed ids 1 and 1 to 5, and nothing
// here checks whether they exist. The campaign goes in first because the headers refer to it, and
// each header goes in before its articles.
void sembrarPromociones(FbConexion &c, const QDate &hoy)
{
    // The offers cover the calendar year of hoy, not twelve months from it: 15 December 2026 gives
    // 1 January to 31 December 2026, and the finished one takes the same days of 2025.
    const QDateTime inicio(QDate(hoy.year(), 1, 1), QTime(0, 0));
    const QDateTime fin(QDate(hoy.year(), 12, 31), QTime(0, 0));
    const QDateTime inicioPasado(QDate(hoy.year() - 1, 1, 1), QTime(0, 0));
    const QDateTime finPasado(QDate(hoy.year() - 1, 12, 31), QTime(0, 0));
    // The code is the last two digits of the year, padded with a zero: 2026 gives C26 and 2005
    // would give C05.
    insertar(c, QStringLiteral("INSERT INTO CAMPANIAS (IDCAMPANIAS, CODIGO, NOMBRE, TERMINADA_SN, FECHAALTA, USUARIOALTA) "
                               "VALUES (1, ?, ?, 0, ?, 1)"),
             {QStringLiteral("C%1").arg(hoy.year() % 100, 2, 10, QLatin1Char('0')),
              QStringLiteral("Campaña %1").arg(hoy.year()), inicio});
    // For everyone: every 5 boxes of article 1, one box of article 2.
    promocion(c, 1, QStringLiteral("5+1"), QStringLiteral("Cada 5 cajas, una de regalo"), QVariant(), inicio, fin, 1);
    promocionado(c, 1, 1, 5, 1, QVariant(), inicio, fin, 1);
    regalo(c, 1, 2, 1, 0, inicio, fin, 1);
    // Customer 1 only: exactly 10 boxes of article 1, two boxes of article 3
    // (wins over the one for everyone).
    promocion(c, 2, QStringLiteral("CLI1-10"), QStringLiteral("Cliente 1: 10 cajas exactas"), 1, inicio, fin, 1);
    // The customer is given twice, on the header and here, and must be the same in both.
    promocionado(c, 2, 1, 10, 0, 1, inicio, fin, 1);
    regalo(c, 2, 3, 2, 0, inicio, fin, 1);
    // Customer 2: every 3 boxes of article 4, one more.
    promocion(c, 3, QStringLiteral("CLI2-3+1"), QStringLiteral("Cliente 2: 3+1"), 2, inicio, fin, 1);
    promocionado(c, 3, 4, 3, 1, 2, inicio, fin, 1);
    regalo(c, 3, 4, 1, 0, inicio, fin, 1);
    // For everyone: exactly 20 boxes of article 5, articles 6 and 7.
    promocion(c, 4, QStringLiteral("20EXACTAS"), QStringLiteral("20 cajas: dos regalos"), QVariant(), inicio, fin, 1);
    promocionado(c, 4, 5, 20, 0, QVariant(), inicio, fin, 1);
    // Two gift rows under one promotion: both articles belong to the same offer.
    regalo(c, 4, 6, 1, 0, inicio, fin, 1);
    regalo(c, 4, 7, 1, 0, inicio, fin, 1);
    // Last year's, already over: gives nothing.
    promocion(c, 5, QStringLiteral("ANTERIOR"), QStringLiteral("Campaña anterior"), QVariant(), inicioPasado, finPasado, 0);
    promocionado(c, 5, 1, 1, 1, QVariant(), inicioPasado, finPasado, 0);
    regalo(c, 5, 8, 1, 0, inicioPasado, finPasado, 0);
    // The rows above did not draw from the generators. SET GENERATOR assigns the value even if it
    // is lower than the current one, so these two lines belong to a first load, and the 5 must
    // grow with any promotion added above.
    c.ejecutar(QStringLiteral("SET GENERATOR GENIDCAMPANIAS TO 1"));
    c.ejecutar(QStringLiteral("SET GENERATOR GENIDPROMOCIONES TO 5"));
    c.commitRetaining();
}

namespace {
// What the entry of open promotions needs on the demo data: a promotion
// group with a few customers, a monthly minimum-sales calendar, and two
// ranges of articles (brands and families the stand-in already has).
void sembrarGrupoYCalendario(FbConexion &c)
{
    // The column comes with the module. Without it the UPDATE of CLIENTES below would not even
    // prepare, so nothing is written.
    if (!existeColumna(c, QStringLiteral("CLIENTES"), QStringLiteral("PROMOCIONES_GRUPOS_ID")))
        return;
    // Group 1 stands for the whole set: once it is there, the customers, the calendar and the
    // article ranges are left alone too.
    FbSentencia hay(c, QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES_GRUPOS WHERE IDPROMOCIONES_GRUPOS = 1"));
    hay.ejecutar();
    if (hay.valor(0).toInt() > 0)
        return;
    insertar(c, QStringLiteral("INSERT INTO PROMOCIONES_GRUPOS (IDPROMOCIONES_GRUPOS, CODIGO, NOMBRE, USUARIOALTA, GRUPOEMPRESAS) "
                               "VALUES (1, 'HOST', ?, 1, 1)"),
             {QStringLiteral("Hostelería centro")});
    // Customers 3 to 8 belong to it.
    c.ejecutar(QStringLiteral("UPDATE CLIENTES SET PROMOCIONES_GRUPOS_ID = 1 WHERE IDCLIENTES BETWEEN 3 AND 8"));
    // Summer months, each with the sales the offer asks for.
    insertar(c, QStringLiteral("INSERT INTO PROMOCIONES_MESES (IDPROMOCIONES_MESES, CODIGO, NOMBRE, JUNIO, JULIO, AGOSTO, "
                               "SEPTIEMBRE, VENTAS_JUNIO, VENTAS_JULIO, VENTAS_AGOSTO, VENTAS_SEPTIEMBRE) "
                               "VALUES (1, 'VER', ?, 1, 1, 1, 1, 600, 900, 900, 500)"),
             {QStringLiteral("Verano: junio a septiembre")});
    // The group and the calendar were stored with id 1, so the next id drawn from these generators
    // is 2.
    c.ejecutar(QStringLiteral("SET GENERATOR GENIDPROMOCIONES_GRUPOS TO 1"));
    c.ejecutar(QStringLiteral("SET GENERATOR GENIDPROMOCIONES_MESES TO 1"));
    // Checked apart from the group because the table may already hold ranges, and then the
    // articles keep the ones they have.
    FbSentencia gamas(c, QStringLiteral("SELECT COUNT(*) FROM GAMAS"));
    gamas.ejecutar();
    if (gamas.valor(0).toInt() == 0) {
        insertar(c, QStringLiteral("INSERT INTO GAMAS (IDGAMAS, CODIGO, NOMBRE, GRUPOEMPRESAS) VALUES (1, 'PRE', ?, 1)"),
                 {QStringLiteral("Gama premium")});
        insertar(c, QStringLiteral("INSERT INTO GAMAS (IDGAMAS, CODIGO, NOMBRE, GRUPOEMPRESAS) VALUES (2, 'EST', ?, 1)"),
                 {QStringLiteral("Gama estándar")});
        // Articles 5, 10, 15 and so on go to range 1, the rest to range 2, so both ranges have
        // articles to match.
        c.ejecutar(QStringLiteral("UPDATE ARTICULOS SET GAMA = CASE WHEN MOD(IDARTICULOS, 5) = 0 THEN 1 ELSE 2 END"));
        c.ejecutar(QStringLiteral("SET GENERATOR GENIDGAMAS TO 2"));
    }
    c.commitRetaining();
}
}

namespace {
// Declared ahead because completarPromociones calls it and its body comes further down.
void anadirDescuentoYAbierta(FbConexion &c, const QDate &hoy);
}

// Can be run again: the first two steps test what is already there and return without an error,
// and the procedure is simply rewritten. The generators come last, when all the explicit ids are
// stored.
void completarPromociones(FbConexion &c, const QDate &hoy)
{
    sembrarGrupoYCalendario(c);
    anadirDescuentoYAbierta(c, hoy);
    // Runs even when the steps above had nothing to add, since the procedure has to follow the
    // columns the tables have at this moment.
    escribirDuplicarPromocion(c);
    // The rows above carry their own ids, and the demo data hold promotions
    // with ids far past them (the Damm month's): the next promotion drawn
    // must be past all of them.
    alinearGeneradores(c);
}

namespace {
// Adds promotions 6 and 7 together or not at all. It leaves if the module's column is missing, if
// either of the two ids is taken, or if campaign 1, which promocion writes on each header, does
// not exist.
void anadirDescuentoYAbierta(FbConexion &c, const QDate &hoy)
{
    if (!existeColumna(c, QStringLiteral("PROMOCIONES"), QStringLiteral("PROMOCION_POR_DESCUENTOS_SN")))
        return;
    {
        // The inner braces end both queries before the inserts start.
        FbSentencia q(c, QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES WHERE IDPROMOCIONES IN (6, 7)"));
        q.ejecutar();
        if (q.valor(0).toInt() > 0)
            return;
        FbSentencia k(c, QStringLiteral("SELECT COUNT(*) FROM CAMPANIAS WHERE IDCAMPANIAS = 1"));
        k.ejecutar();
        if (k.valor(0).toInt() == 0)
            return;
    }
    const QDateTime inicio(QDate(hoy.year(), 1, 1), QTime(0, 0));
    const QDateTime fin(QDate(hoy.year(), 12, 31), QTime(0, 0));
    // For everyone: 5 % off every line of article 8, as a line of article 9.
    promocion(c, 6, QStringLiteral("DTO5"), QStringLiteral("5 % de descuento"), QVariant(), inicio, fin, 1);
    // A separate step because promocion does not know this column; until it runs, the header does
    // not say that it works by discount.
    c.ejecutar(QStringLiteral("UPDATE PROMOCIONES SET PROMOCION_POR_DESCUENTOS_SN = 1 WHERE IDPROMOCIONES = 6"));
    promocionado(c, 6, 8, 1, 1, QVariant(), inicio, fin, 1);
    // Here the last number before the dates is the discount: the row gets quantity -1, price 0 and
    // discount 5, where the gifts of promotions 1 to 5 carry a positive quantity and discount 0.
    regalo(c, 6, 9, -1, 5, inicio, fin, 1);
    // Open promotion on articles 10 and 11: order lines are marked.
    promocion(c, 7, QStringLiteral("ABIERTA"), QStringLiteral("Promoción abierta 10+1"), QVariant(), inicio, fin, 1);
    // The offer is held on the header itself, 10 to buy and 1 to give, so this promotion has rows
    // for its two articles but none in PROMOCIONES_ARTICULOS_REG.
    c.ejecutar(QStringLiteral("UPDATE PROMOCIONES SET PROMOCION_TIPO = 'A', CANTIDAD_ARTICULO_PROMO = 10, "
                              "CANTIDAD_ARTICULO_REGALO = 1 WHERE IDPROMOCIONES = 7"));
    promocionado(c, 7, 10, 1, 1, QVariant(), inicio, fin, 1);
    promocionado(c, 7, 11, 1, 1, QVariant(), inicio, fin, 1);
    c.commitRetaining();
}
}

namespace {
// The columns of a table in their order, from the catalogue (plain names only).
QStringList columnas(FbConexion &c, const QString &tabla)
{
    // The names are pasted unquoted into the text of a procedure, where one with small letters or
    // blanks would be read as something else. Static, so the pattern is built once.
    static const QRegularExpression simple(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    // The catalogue pads names with blanks. Without TRIM they would fail the pattern, and would
    // not match the keys that copiaFilas looks up.
    FbSentencia q(c, QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                    "WHERE RDB$RELATION_NAME = ? ORDER BY RDB$FIELD_POSITION"));
    q.setParametro(0, tabla);
    q.abrir();
    QStringList l;
    while (q.siguiente()) {
        const QString col = q.valor(0).toString();
        // Stops before the procedure is touched: its text is put together completely before it is
        // executed, so the old body stays in place.
        if (!simple.match(col).hasMatch())
            throw ErrorCubalia(QStringLiteral("Columna con un nombre que no se puede copiar: %1.%2").arg(tabla, col));
        l << col;
    }
    return l;
}

// INSERT ... SELECT of the rows of `tabla` that `filtro` picks, every column
// as it stands except those `fijos` gives a value of its own.
QString copiaFilas(FbConexion &c, const QString &tabla, const QHash<QString, QString> &fijos, const QString &filtro)
{
    // Both lists come from this one, in the same order, so a value cannot end up under another
    // column. A column the module adds later is copied as it stands without changes here.
    const QStringList cols = columnas(c, tabla);
    QStringList valores;
    // The second argument is the fallback: CODIGO becomes :PARCODIGO, while a column without an
    // entry, such as PORCENTAJE_PARTICIPA_DISTRIB, selects itself. An entry whose column is not in
    // the table is never looked up and does no harm.
    for (const QString &col : cols)
        valores << fijos.value(col, col);
    // The four texts are put in by a single arg call, so a percent sign inside one of them is not
    // taken for a placeholder. The filter comes last in the statement, which is why it may bring
    // its own ORDER BY.
    return QStringLiteral("  INSERT INTO %1 (%2)\n  SELECT %3\n    FROM %1 WHERE %4;\n")
        .arg(tabla, cols.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")), filtro);
}
}

// Reads the catalogue now and fixes the column lists in the text, so it has to be called again
// after columns are added. Until then the procedure copies the columns it knew.
void escribirDuplicarPromocion(FbConexion &c)
{
    // What the copy does not inherit: its identity and dates come from the parameters, the running
    // totals start at 0, and it has a new creation stamp and no modification. The names with a
    // colon are variables of the procedure, not parameters of this program. A new column that must
    // not be carried over needs an entry here.
    const QHash<QString, QString> promocion = {
        {QStringLiteral("IDPROMOCIONES"), QStringLiteral(":PARIDPROMOCION_NUEVA")},
        {QStringLiteral("CAMPANIA"), QStringLiteral(":PARCAMPANIA")},
        {QStringLiteral("CODIGO"), QStringLiteral(":PARCODIGO")},
        {QStringLiteral("NOMBRE"), QStringLiteral(":PARNOMBRE")},
        {QStringLiteral("CLIENTE"), QStringLiteral(":PARCLIENTE")},
        {QStringLiteral("FECHA_INICIO"), QStringLiteral(":PARFECHAINICIO")},
        {QStringLiteral("FECHA_FIN"), QStringLiteral(":PARFECHAFIN")},
        {QStringLiteral("PROMOCION_ACTIVA_SN"), QStringLiteral(":PARPROMOCION_ACTIVA")},
        {QStringLiteral("TOTAL_VENTAS"), QStringLiteral("0")},
        {QStringLiteral("TOTAL_COSTES"), QStringLiteral("0")},
        {QStringLiteral("TOTAL_COMISIONES"), QStringLiteral("0")},
        {QStringLiteral("TOTAL_RAPPELS"), QStringLiteral("0")},
        {QStringLiteral("TOTAL_ART_PROM"), QStringLiteral("0")},
        {QStringLiteral("TOTAL_ART_REG"), QStringLiteral("0")},
        {QStringLiteral("FECHAALTA"), QStringLiteral("CAST('NOW' AS DATE)")},
        {QStringLiteral("USUARIOALTA"), QStringLiteral(":PARUSUARIO")},
        {QStringLiteral("FECHAMODIFICACION"), QStringLiteral("NULL")},
        {QStringLiteral("USUARIOMODIFICACION"), QStringLiteral("NULL")}};
    // New ids from the generator, and the new header's id, customer, dates and active flag, so
    // that the rows agree with the header as promocionado requires. Articles and quantities are
    // copied.
    const QHash<QString, QString> promocionados = {
        {QStringLiteral("IDPROMOCIONESARTICULOS_PROM"), QStringLiteral("GEN_ID(GENIDPROM_ARTICULOS_PROM, 1)")},
        {QStringLiteral("PROMOCION"), QStringLiteral(":PARIDPROMOCION_NUEVA")},
        {QStringLiteral("CLIENTE"), QStringLiteral(":PARCLIENTE")},
        {QStringLiteral("FECHA_INICIO"), QStringLiteral(":PARFECHAINICIO")},
        {QStringLiteral("FECHA_FIN"), QStringLiteral(":PARFECHAFIN")},
        {QStringLiteral("PROMOCION_ACTIVA_SN"), QStringLiteral(":PARPROMOCION_ACTIVA")}};
    // The same for the gifts, without a customer, since regalo stores none on these rows.
    const QHash<QString, QString> regalos = {
        {QStringLiteral("IDPROMOCIONESARTICULOS_REG"), QStringLiteral("GEN_ID(GENIDPROM_ARTICULOS_REG, 1)")},
        {QStringLiteral("PROMOCION"), QStringLiteral(":PARIDPROMOCION_NUEVA")},
        {QStringLiteral("FECHA_INICIO"), QStringLiteral(":PARFECHAINICIO")},
        {QStringLiteral("FECHA_FIN"), QStringLiteral(":PARFECHAFIN")},
        {QStringLiteral("PROMOCION_ACTIVA_SN"), QStringLiteral(":PARPROMOCION_ACTIVA")}};
    // In Firebird a SELECT ... INTO that finds no row leaves the variable as it was, so EXISTE is
    // still NULL and the exception is raised before an id is drawn. The new id is set before the
    // three copies because all of them use it, and the header is inserted before its articles.
    const QString cuerpo =
        QStringLiteral("ALTER PROCEDURE PR_DUPLICAR_PROMOCION (\n"
                       "  PARPROMOCIONORIGINAL INTEGER, PARCAMPANIA INTEGER, PARCODIGO VARCHAR(15), PARNOMBRE VARCHAR(50),\n"
                       "  PARCLIENTE INTEGER, PARFECHAINICIO DATE, PARFECHAFIN DATE, PARPROMOCION_ACTIVA INTEGER, PARUSUARIO INTEGER)\n"
                       "RETURNS (PARIDPROMOCION_NUEVA INTEGER)\n"
                       "AS\n"
                       "DECLARE VARIABLE EXISTE INTEGER;\n"
                       "BEGIN\n"
                       "  EXISTE = NULL;\n"
                       "  SELECT IDPROMOCIONES FROM PROMOCIONES WHERE IDPROMOCIONES = :PARPROMOCIONORIGINAL INTO :EXISTE;\n"
                       "  IF (EXISTE IS NULL) THEN\n"
                       "    EXCEPTION EXC_PROMOCION_NO_EXISTE;\n"
                       "  PARIDPROMOCION_NUEVA = GEN_ID(GENIDPROMOCIONES, 1);\n")
        + copiaFilas(c, QStringLiteral("PROMOCIONES"), promocion, QStringLiteral("IDPROMOCIONES = :PARPROMOCIONORIGINAL"))
        + copiaFilas(c, QStringLiteral("PROMOCIONES_ARTICULOS_PROM"), promocionados,
                     QStringLiteral("PROMOCION = :PARPROMOCIONORIGINAL ORDER BY IDPROMOCIONESARTICULOS_PROM"))
        + copiaFilas(c, QStringLiteral("PROMOCIONES_ARTICULOS_REG"), regalos,
                     QStringLiteral("PROMOCION = :PARPROMOCIONORIGINAL ORDER BY IDPROMOCIONESARTICULOS_REG"))
        + QStringLiteral("END");
    // ALTER needs the procedure to exist already, and its parameters are written out in full here,
    // so they must stay in the order its callers use.
    c.ejecutar(cuerpo);
    // Firebird completes a change of definition at commit, so the new body counts from here on.
    c.commitRetaining();
}
}
