/*
 * Reads a customer's delivery note lines, grouped by article or line by line, and the monthly
 * quantities and litres of one article. THistoricoCliente puts each statement together from the
 * fixed fragments below, and abrir gives it its parameters and opens it; the conditions in the
 * text and the parameters set must follow the same tests. Loading the detail also refreshes
 * m_totales. TAcumuladosLitros instead fills a table in memory with twelve month rows and
 * completes them from two queries, one for priced lines and one for lines at price zero.
 */
#include "history/DatosHistorico.h"
#include "history/MensajesHistorico.h"
#include "db/Datos.h"
#include "db/DatosMoneda.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "db/TnxCampo.h"

#include <QHash>
#include <cmath>

namespace {
// The line columns of the detail, after the quantities, in their order.
const char *const kColumnasLinea[] = {"PRECIO", "IMPORTEDESCUENTOS", "IMPORTEIVA", "PORCENTAJEIVA", "PORCENTAJERECARGO",
                                      "IMPORTERECARGO", "BASEIMPONIBLE", "IMPORTELINEA", "IMPORTEBRUTO", "BASECOMISION",
                                      "IMPORTECOMISIONES", "PORCENTAJEDESCUENTOS", "DESCUENTO1", "DESCUENTO2", "DESCUENTO3",
                                      "PRECIODIVISA", "PRECIOMEDIOCOSTE"};

// The profit columns of a line, computed by the statement in floating point.
// q: the second stock quantity for an article with double stock, else the
// first; the unit cost is the line cost when q is 0.
const char *const kCalculadas =
    "CAST(LINEASALBARANVENTA.PRECIOMEDIOCOSTE AS DOUBLE PRECISION) AS COSTOLINEA, "
    "CAST(CASE WHEN COALESCE(CASE WHEN ARTICULOS.DOBLESTOCK = 1 THEN LINEASALBARANVENTA.CANTIDADSTOCK2 "
    "ELSE LINEASALBARANVENTA.CANTIDADSTOCK1 END, 0) = 0 THEN LINEASALBARANVENTA.PRECIOMEDIOCOSTE "
    "ELSE CAST(LINEASALBARANVENTA.PRECIOMEDIOCOSTE AS DOUBLE PRECISION) / ABS(CAST(CASE WHEN ARTICULOS.DOBLESTOCK = 1 "
    "THEN LINEASALBARANVENTA.CANTIDADSTOCK2 ELSE LINEASALBARANVENTA.CANTIDADSTOCK1 END AS DOUBLE PRECISION)) END "
    "AS DOUBLE PRECISION) AS PMCUNITARIO, "
    "CAST(CASE WHEN COALESCE(LINEASALBARANVENTA.IMPORTELINEA, 0) = 0 THEN 0 "
    "ELSE CAST(LINEASALBARANVENTA.IMPORTELINEA AS DOUBLE PRECISION) - COALESCE(LINEASALBARANVENTA.PRECIOMEDIOCOSTE, 0) END "
    "AS DOUBLE PRECISION) AS IMPORTEBENEFICIO, "
    "CAST(CASE WHEN COALESCE(LINEASALBARANVENTA.IMPORTELINEA, 0) = 0 THEN 0 "
    "ELSE (CAST(LINEASALBARANVENTA.IMPORTELINEA AS DOUBLE PRECISION) * 100 - COALESCE(LINEASALBARANVENTA.PRECIOMEDIOCOSTE, 0) * 100) "
    "/ CAST(LINEASALBARANVENTA.IMPORTELINEA AS DOUBLE PRECISION) END AS DOUBLE PRECISION) AS PORCENTAJEBENEFICIOVENTA ";

// Holds only the joins, without the WHERE, so that the detail can add its join to the series in
// between. The family is a LEFT JOIN: an article without one stays in the history with null family
// columns.
const char *const kFromWhere =
    "FROM ALBARANESVENTA "
    "INNER JOIN LINEASALBARANVENTA ON (LINEASALBARANVENTA.ALBARANVENTA = ALBARANESVENTA.IDALBARANESVENTA) "
    "INNER JOIN ARTICULOS ON (LINEASALBARANVENTA.ARTICULO = ARTICULOS.IDARTICULOS) "
    "LEFT JOIN FAMILIASARTICULOS ON (ARTICULOS.FAMILIA = FAMILIASARTICULOS.IDFAMILIASARTICULOS) ";

// The end date is exclusive, so a note dated at 18:00 on the last day still counts. The parameter
// names must match those set in abrir.
const char *const kWhere =
    "WHERE (ALBARANESVENTA.EMPRESA = :ParIdEmpresa) AND (ALBARANESVENTA.CLIENTE = :ParIdCliente) "
    "AND (ALBARANESVENTA.FECHAALBARAN >= :ParFecha) AND (ALBARANESVENTA.FECHAALBARAN < :ParFechaFin) ";

QString sqlProducto()
{
    // Left without GROUP BY because SqlPagina may still have to add conditions to the WHERE.
    return QStringLiteral("SELECT ARTICULOS.CODIGO, ARTICULOS.NOMBRE, FAMILIASARTICULOS.CODIGO AS CODIGOFAMILIA, "
                          "FAMILIASARTICULOS.NOMBRE AS NOMBREFAMILIA, MAX(ALBARANESVENTA.FECHAALBARAN) AS FECHAALBARAN, "
                          "SUM(LINEASALBARANVENTA.CANTIDADSTOCK1) AS CANTIDAD1, SUM(LINEASALBARANVENTA.CANTIDADSTOCK2) AS CANTIDAD2, "
                          "SUM(LINEASALBARANVENTA.UNIDADESCAJA) AS CAJAS ")
        + QLatin1String(kFromWhere) + QLatin1String(kWhere);
}

QString sqlDetalle()
{
    QString s = QStringLiteral("SELECT FAMILIASARTICULOS.NOMBRE AS NOMBREFAMILIA, ARTICULOS.IDARTICULOS, ARTICULOS.CODIGO, "
                               "ARTICULOS.NOMBRE, ARTICULOS.DOBLESTOCK, SERIESDOCUMENTOS.CODIGO AS CODIGOSERIE, "
                               "ALBARANESVENTA.NUMERO, ALBARANESVENTA.FECHAALBARAN, "
                               "LINEASALBARANVENTA.CANTIDADSTOCK1 AS CANTIDAD1, LINEASALBARANVENTA.CANTIDADSTOCK2 AS CANTIDAD2, "
                               "LINEASALBARANVENTA.UNIDADESCAJA AS CAJAS, FAMILIASARTICULOS.CODIGO AS CODIGOFAMILIA, ");
    // Every column brings its own trailing comma; the list stays valid because kCalculadas follows
    // and ends without one.
    for (const char *c : kColumnasLinea)
        s += QStringLiteral("LINEASALBARANVENTA.") + QLatin1String(c) + QStringLiteral(", ");
    s += QLatin1String(kCalculadas) + QLatin1String(kFromWhere)
        + QStringLiteral("INNER JOIN SERIESDOCUMENTOS ON (ALBARANESVENTA.SERIEDOCUMENTO = SERIESDOCUMENTOS.IDSERIESDOCUMENTOS) ")
        + QLatin1String(kWhere);
    return s;
}

// Adds to an open WHERE, so it must come before any GROUP BY or ORDER BY. abrir sets its parameter
// only when the filter has an address above 0.
const char *const kPorDireccion = "AND (ALBARANESVENTA.DIRECCIONENVIO = :ParIdDireccionEnvio) ";
const char *const kPorArticulo = "AND (ARTICULOS.CODIGO = :ParCodigoArticulo) ";
// Must name each column that sqlProducto selects without MAX or SUM; a new plain column there has
// to be added here too.
const char *const kGrupoProducto =
    "GROUP BY ARTICULOS.CODIGO, ARTICULOS.NOMBRE, FAMILIASARTICULOS.CODIGO, FAMILIASARTICULOS.NOMBRE ";
// Works for both pages, since the two codes are also grouping columns of the product query.
const char *const kOrdenFijo = "ORDER BY FAMILIASARTICULOS.CODIGO, ARTICULOS.CODIGO";
// For the detail only: the product query does not join SERIESDOCUMENTOS.
const char *const kOrdenArticulo = "ORDER BY SERIESDOCUMENTOS.CODIGO, ALBARANESVENTA.NUMERO";

// Column origins for the title sort; "NO": computed, not sortable.
const QHash<QString, QString> &origenes(PaginaHistorico p)
{
    // The keys are the column names of the result in capitals, and the values are expressions that
    // can stand in the ORDER BY of the grouped query.
    static const QHash<QString, QString> producto = {
        {QStringLiteral("CODIGO"), QStringLiteral("ARTICULOS.CODIGO")},
        {QStringLiteral("NOMBRE"), QStringLiteral("ARTICULOS.NOMBRE")},
        {QStringLiteral("CODIGOFAMILIA"), QStringLiteral("FAMILIASARTICULOS.CODIGO")},
        {QStringLiteral("NOMBREFAMILIA"), QStringLiteral("FAMILIASARTICULOS.NOMBRE")},
        // The summed columns sort by their sums.
        {QStringLiteral("FECHAALBARAN"), QStringLiteral("MAX(ALBARANESVENTA.FECHAALBARAN)")},
        {QStringLiteral("CANTIDAD1"), QStringLiteral("SUM(LINEASALBARANVENTA.CANTIDADSTOCK1)")},
        {QStringLiteral("CANTIDAD2"), QStringLiteral("SUM(LINEASALBARANVENTA.CANTIDADSTOCK2)")},
        {QStringLiteral("CAJAS"), QStringLiteral("SUM(LINEASALBARANVENTA.UNIDADESCAJA)")},
    };
    // Built once, on first use. The line columns come from the same array that sqlDetalle selects,
    // so a column added there becomes sortable without a change here.
    static const QHash<QString, QString> detalle = [] {
        QHash<QString, QString> h = {
            {QStringLiteral("NOMBREFAMILIA"), QStringLiteral("FAMILIASARTICULOS.NOMBRE")},
            {QStringLiteral("IDARTICULOS"), QStringLiteral("ARTICULOS.IDARTICULOS")},
            {QStringLiteral("CODIGO"), QStringLiteral("ARTICULOS.CODIGO")},
            {QStringLiteral("NOMBRE"), QStringLiteral("ARTICULOS.NOMBRE")},
            {QStringLiteral("DOBLESTOCK"), QStringLiteral("ARTICULOS.DOBLESTOCK")},
            {QStringLiteral("CODIGOSERIE"), QStringLiteral("SERIESDOCUMENTOS.CODIGO")},
            {QStringLiteral("NUMERO"), QStringLiteral("ALBARANESVENTA.NUMERO")},
            {QStringLiteral("FECHAALBARAN"), QStringLiteral("ALBARANESVENTA.FECHAALBARAN")},
            {QStringLiteral("CANTIDAD1"), QStringLiteral("LINEASALBARANVENTA.CANTIDADSTOCK1")},
            {QStringLiteral("CANTIDAD2"), QStringLiteral("LINEASALBARANVENTA.CANTIDADSTOCK2")},
            {QStringLiteral("CAJAS"), QStringLiteral("LINEASALBARANVENTA.UNIDADESCAJA")},
            {QStringLiteral("CODIGOFAMILIA"), QStringLiteral("FAMILIASARTICULOS.CODIGO")},
            {QStringLiteral("COSTOLINEA"), QStringLiteral("NO")},
            {QStringLiteral("PMCUNITARIO"), QStringLiteral("NO")},
            {QStringLiteral("IMPORTEBENEFICIO"), QStringLiteral("NO")},
            {QStringLiteral("PORCENTAJEBENEFICIOVENTA"), QStringLiteral("NO")},
        };
        for (const char *c : kColumnasLinea)
            h.insert(QLatin1String(c), QStringLiteral("LINEASALBARANVENTA.") + QLatin1String(c));
        return h;
    }();
    return p == PaginaHistorico::Producto ? producto : detalle;
}

// The display of both queries: quantities with the company's quantity
// decimals, money with its price decimals in the base currency; zero shows
// nothing.
void formatos(TDatos &datos, TnxConjuntoDatos &d)
{
    double cambio = 1;
    // The company's decimals are the starting values, and the currency call receives them together
    // with the other variables. The base currency is passed on both sides.
    int decMoneda = 2, decCambio = 2, decPorc = 2, decCantidad = datos.empresa().DecimalesCantidad,
        decPrecio = datos.empresa().DecimalesPrecio;
    QString simbolo;
    ObtenerDatosMoneda(datos.MonedaBase(), datos.MonedaBase(), cambio, decMoneda, decCambio, simbolo, decPorc, decCantidad,
                       decPrecio, false);
    // Quantities pass a fixed 1 where the money columns below pass cambio.
    for (const char *c : {"CAJAS", "CANTIDAD1", "CANTIDAD2"})
        d.SetnxCampo(QLatin1String(c), TipoVisualizacion::Numero, -1, QStringLiteral("*"), 1, decCantidad, true, {}, {}, true);
    QStringList dinero;
    for (const char *c : kColumnasLinea)
        dinero << QLatin1String(c);
    dinero << QStringLiteral("COSTOLINEA") << QStringLiteral("IMPORTEBENEFICIO") << QStringLiteral("PORCENTAJEBENEFICIOVENTA")
           << QStringLiteral("PMCUNITARIO");
    // The percentages go through the same money format and price decimals as the amounts. Both
    // queries share this function, although the product statement selects none of these columns.
    for (const QString &c : dinero)
        d.SetnxCampo(c, TipoVisualizacion::Moneda, -1, QStringLiteral("*"), cambio, decPrecio, true, {}, {}, true);
}
}


THistoricoCliente::THistoricoCliente(TDatos &datos)
    : qProducto(QStringLiteral("qHistoricoProducto"), &datos.sesion().BaseDatosTesela8),
      qDetalle(QStringLiteral("qHistoricoDetalle"), &datos.sesion().BaseDatosTesela8),
      m_datos(datos)
{
    // The hooks capture this, so the object must stay at the same address while its queries can be
    // opened.
    qProducto.AntesDeAbrir = [this](TnxConjuntoDatos &d) { formatos(m_datos, d); };
    qDetalle.AntesDeAbrir = [this](TnxConjuntoDatos &d) { formatos(m_datos, d); };
}

THistoricoCliente::~THistoricoCliente() = default;

QString THistoricoCliente::SqlPagina(PaginaHistorico p, bool PorDireccion, const QString &CodigoArticulo, const QString &Orden)
{
    // The order of the pieces is fixed by SQL: conditions, then grouping, then sort. An article
    // code or an address only adds its condition here; the caller must hand abrir the same values
    // so that the parameters match.
    QString s = p == PaginaHistorico::Producto ? sqlProducto() : sqlDetalle();
    if (!CodigoArticulo.isEmpty())
        s += QLatin1String(kPorArticulo);
    if (PorDireccion)
        s += QLatin1String(kPorDireccion);
    if (p == PaginaHistorico::Producto)
        s += QLatin1String(kGrupoProducto);
    // A given order replaces the default and is appended as it comes, so it must be a whole ORDER
    // BY clause. Without one, an article's detail is sorted by series and number, and the rest by
    // family and article.
    if (!Orden.isEmpty())
        s += Orden;
    else if (!CodigoArticulo.isEmpty())
        s += QLatin1String(kOrdenArticulo);
    else
        s += QLatin1String(kOrdenFijo);
    return s;
}

void THistoricoCliente::abrir(TnxIBQuery &q, const QString &sql, const FiltroHistorico &f, const QString &CodigoArticulo)
{
    // The query is closed before its text changes, and the parameters are set only after the new
    // text is in place, since they belong to it.
    q.Cerrar();
    q.setSql(sql);
    q.setParametro(QStringLiteral("ParIdEmpresa"), m_datos.EmpresaActual());
    q.setParametro(QStringLiteral("ParIdCliente"), f.IdCliente);
    // Whole days: from the first day's start to the start of the day after
    // the last one.
    q.setParametro(QStringLiteral("ParFecha"), QDateTime(f.Desde, QTime(0, 0)));
    q.setParametro(QStringLiteral("ParFechaFin"), QDateTime(f.Hasta.addDays(1), QTime(0, 0)));
    // The same test as the PorDireccion argument that the callers give SqlPagina: 0 or less means
    // all the addresses, and the statement then has no such parameter.
    if (f.IdDireccionEnvio > 0)
        q.setParametro(QStringLiteral("ParIdDireccionEnvio"), f.IdDireccionEnvio);
    if (!CodigoArticulo.isEmpty())
        q.setParametro(QStringLiteral("ParCodigoArticulo"), CodigoArticulo);
    q.Abrir();
}

void THistoricoCliente::Recargar(PaginaHistorico p, const FiltroHistorico &f)
{
    TnxIBQuery &q = p == PaginaHistorico::Producto ? qProducto : qDetalle;
    abrir(q, SqlPagina(p, f.IdDireccionEnvio > 0, QString(), QString()), f, QString());
    // The totals belong to the detail; reloading the product page leaves the previous ones as they
    // were.
    if (p == PaginaHistorico::Detallado)
        CalcularTotales();
}

void THistoricoCliente::VerDetalleArticulo(const FiltroHistorico &f, const QString &CodigoArticulo)
{
    // Uses the detail query itself, so the article's lines take the place of whatever the detail
    // page held, and the totals become those of the article.
    abrir(qDetalle, SqlPagina(PaginaHistorico::Detallado, f.IdDireccionEnvio > 0, CodigoArticulo, QString()), f, CodigoArticulo);
    CalcularTotales();
}

QString THistoricoCliente::OrigenCampo(PaginaHistorico p, const QString &Campo)
{
    // The name is looked up in capitals, so its case does not matter. An unknown column gives an
    // empty string, and a computed one gives "NO".
    return origenes(p).value(Campo.toUpper());
}

bool THistoricoCliente::Ordenar(PaginaHistorico p, const FiltroHistorico &f, const QString &Campo, bool Descendente,
                                const QString &CodigoArticulo)
{
    const QString origen = OrigenCampo(p, Campo);
    // Leaves before the query is touched, so the rows on display stay when the column cannot be
    // sorted.
    if (origen.isEmpty() || origen == QLatin1String("NO"))
        return false;
    // The origin comes from the fixed list above, never from the user.
    const QString orden = QStringLiteral("ORDER BY ") + origen + (Descendente ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    TnxIBQuery &q = p == PaginaHistorico::Producto ? qProducto : qDetalle;
    // The query runs again with the new order, but the totals are not recalculated. They stay
    // right only if the filter and the article are those of the rows already loaded, because then
    // only the order changes.
    abrir(q, SqlPagina(p, f.IdDireccionEnvio > 0, CodigoArticulo, orden), f, CodigoArticulo);
    return true;
}

QPair<QString, QString> LeerCodigoNombreCliente(FbConexion &c, int IdCliente)
{
    c.asegurar();
    FbSentencia q(c, QStringLiteral("SELECT CODIGO, NOMBRE FROM CLIENTES WHERE IDCLIENTES = :Id"));
    q.setParametro(QStringLiteral("Id"), IdCliente);
    q.abrir();
    // Stays a pair of empty strings when no customer has that id.
    QPair<QString, QString> r;
    if (q.siguiente())
        r = {q.valor(0).toString(), q.valor(1).toString()};
    q.cerrar();
    return r;
}

QPair<QString, QString> THistoricoCliente::CodigoNombreCliente(int IdCliente)
{
    return LeerCodigoNombreCliente(m_datos.sesion().BaseDatosTesela8, IdCliente);
}

QString THistoricoCliente::SqlLookupDirecciones()
{
    // The customer parameter is left for whoever opens the query to set.
    return QStringLiteral("SELECT D.NOMBRE,\nD.DIRECCION, D.LOCALIDAD, D.IDDIRECCIONESENVIO\nFROM DIRECCIONESENVIO D\n"
                          "WHERE (CLIENTE = :ParIdCliente)");
}

void THistoricoCliente::CalcularTotales()
{
    // Cleared first, so that a query that is not open leaves zeros and not the sums of an earlier
    // load.
    m_totales = TotalesHistorico();
    const TnxConjuntoDatos &d = qDetalle;
    if (!d.Activo())
        return;
    // The columns are located once, before the loop, and not again for each row.
    const int cPrecio = d.IndiceCampo(QStringLiteral("PRECIO")), cImporte = d.IndiceCampo(QStringLiteral("IMPORTELINEA")),
              cPmc = d.IndiceCampo(QStringLiteral("PMCUNITARIO")), cCajas = d.IndiceCampo(QStringLiteral("CAJAS")),
              c1 = d.IndiceCampo(QStringLiteral("CANTIDAD1")), c2 = d.IndiceCampo(QStringLiteral("CANTIDAD2")),
              cBen = d.IndiceCampo(QStringLiteral("IMPORTEBENEFICIO")), cCosto = d.IndiceCampo(QStringLiteral("COSTOLINEA"));
    for (int f = 0; f < d.NumFilas(); ++f) {
        // A plain sum of unit prices, not weighted by quantity; PmcUnitario below is added up in
        // the same way.
        m_totales.Precio += d.Doble(f, cPrecio);
        m_totales.ImporteLinea += d.Doble(f, cImporte);
        m_totales.PmcUnitario += d.Doble(f, cPmc);
        m_totales.Cajas += d.Doble(f, cCajas);
        m_totales.Cantidad1 += d.Doble(f, c1);
        m_totales.Cantidad2 += d.Doble(f, c2);
        // The statement gives a line with amount 0 no profit, yet its cost still counts below.
        // With one line of 100 costing 60 and a free one costing 10, the totals are amount 100,
        // cost 70 and profit 40, not 30.
        m_totales.ImporteBeneficio += d.Doble(f, cBen);
        m_totales.CostoLinea += d.Doble(f, cCosto);
    }
    qDetalle.Primero();
}

// ---- monthly accumulation

TAcumuladosLitros::TAcumuladosLitros(TDatos &datos) : RxAcumulados(QStringLiteral("RxAcumuladosLitros")), m_datos(datos)
{
    RxAcumulados.DefinirCampo(QStringLiteral("MesTexto"), TipoCampo::Texto);
    RxAcumulados.DefinirCampo(QStringLiteral("Unidades"), TipoCampo::Doble);
    RxAcumulados.DefinirCampo(QStringLiteral("Regalo"), TipoCampo::Doble);
    RxAcumulados.DefinirCampo(QStringLiteral("Litros"), TipoCampo::Doble);
    // The month as a number from 1 to 12: the key by which Calcular finds the row for each result,
    // while MesTexto only carries the name.
    RxAcumulados.DefinirCampo(QStringLiteral("MesUnidad"), TipoCampo::Entero32);
    RxAcumulados.AntesDeAbrir = [this](TnxConjuntoDatos &d) {
        for (const char *c : {"Unidades", "Regalo", "Litros"})
            d.SetnxCampo(QLatin1String(c), TipoVisualizacion::Numero, -1, QStringLiteral("*"), 1,
                         m_datos.empresa().DecimalesCantidad, true, {}, {}, true);
    };
}

TAcumuladosLitros::~TAcumuladosLitros() = default;

void TAcumuladosLitros::Calcular(int IdArticulo, int IdCliente, int Anio)
{
    // Public results of the last calculation; they are reset here because the loop at the end adds
    // to them.
    TotalUnidades = TotalRegalo = TotalLitros = 0;
    // The table is opened on the first call only; later calls empty it and fill it again.
    if (!RxAcumulados.Activo())
        RxAcumulados.Abrir();
    RxAcumulados.Vaciar();
    // All twelve rows are made before any query runs, so a month without sales still has its row,
    // and the rows stay in calendar order.
    for (int m = 1; m <= 12; ++m) {
        RxAcumulados.Append();
        RxAcumulados.SetValor(QStringLiteral("MesTexto"), MensajesHistorico::Meses.at(m - 1));
        RxAcumulados.SetValor(QStringLiteral("MesUnidad"), m);
        RxAcumulados.Post();
    }
    // Every company's notes of the customer in the year; the year is a date
    // range so that the customer's date index serves.
    FbConexion &c = m_datos.sesion().BaseDatosTesela8;
    c.asegurar();
    // The first pass takes the lines with a price, the second those at price 0, which count as
    // gifts. A line whose price is null meets neither condition and is left out.
    for (int pasada = 1; pasada <= 2; ++pasada) {
        FbSentencia q(c, QStringLiteral(
            "SELECT EXTRACT(MONTH FROM A.FECHAALBARAN) AS MES, SUM(L.CANTIDADSTOCK1) AS CANTIDADSTOCK1, "
            "SUM(L.CANTIDADSTOCK2) AS CANTIDADSTOCK2, SUM(L.CANTIDADCAJAS) AS CANTIDADCAJAS, "
            "ART.UNIDADESCAJA, ART.VOLUMEN, ART.DOBLESTOCK "
            "FROM LINEASALBARANVENTA L "
            "INNER JOIN ALBARANESVENTA A ON (L.ALBARANVENTA = A.IDALBARANESVENTA) "
            "INNER JOIN ARTICULOS ART ON (L.ARTICULO = ART.IDARTICULOS) "
            "WHERE (L.ARTICULO = :PARIDARTICULO) AND (A.FECHAALBARAN >= :PARDESDE) AND (A.FECHAALBARAN < :PARHASTA) "
            "AND (A.CLIENTE = :PARIDCLIENTE) ")
            + (pasada == 1 ? QStringLiteral("AND (L.PRECIO <> 0.0) ") : QStringLiteral("AND (L.PRECIO = 0.0) "))
            + QStringLiteral("GROUP BY 1, ART.UNIDADESCAJA, ART.VOLUMEN, ART.DOBLESTOCK"));
        // One article, one customer and one year: for 2024 the range runs from 1 January 2024 up
        // to, but not including, 1 January 2025. With the article fixed, its columns in the GROUP
        // BY do not split a month, so each pass brings one row per month and its quantity can be
        // set rather than added.
        q.setParametro(QStringLiteral("PARIDARTICULO"), IdArticulo);
        q.setParametro(QStringLiteral("PARDESDE"), QDateTime(QDate(Anio, 1, 1), QTime(0, 0)));
        q.setParametro(QStringLiteral("PARHASTA"), QDateTime(QDate(Anio + 1, 1, 1), QTime(0, 0)));
        q.setParametro(QStringLiteral("PARIDCLIENTE"), IdCliente);
        q.abrir();
        while (q.siguiente()) {
            const int mes = q.valor(0).toInt();
            // A row without a usable month, or without its row in the table, is passed over and
            // the others go on.
            if (mes < 1 || mes > 12 || !RxAcumulados.Localizar(QStringLiteral("MesUnidad"), mes))
                continue;
            // The positions follow the SELECT: 3 is the sum of boxes, 1 and 2 the stock
            // quantities, 5 the volume and 6 the double stock mark. Boxes come first; only when
            // they add up to 0 or null is a stock quantity used, the second one for an article
            // with double stock. Boxes 0, stocks 24 and 18 and a mark of 1 give 18.
            double cantidad = q.valor(3).toDouble();
            if (cantidad == 0)
                cantidad = q.valor(6).toInt() == 1 ? q.valor(2).toDouble() : q.valor(1).toDouble();
            const double volumen = q.valor(5).toDouble();
            RxAcumulados.Edit();
            RxAcumulados.SetValor(pasada == 1 ? QStringLiteral("Unidades") : QStringLiteral("Regalo"), cantidad);
            // Both quantities are read back so that the second pass recomputes the litres from the
            // two instead of overwriting those of the first. With volume 0.75, 10 units give 7.5
            // litres; 2 gifts in the same month then make it (10 + 2) * 0.75 = 9.
            const double unidades = RxAcumulados.Valor(QStringLiteral("Unidades")).toDouble();
            const double regalo = RxAcumulados.Valor(QStringLiteral("Regalo")).toDouble();
            RxAcumulados.SetValor(QStringLiteral("Litros"), (unidades + regalo) * volumen);
            RxAcumulados.Post();
        }
        q.cerrar();
    }
    // The totals are taken from the finished table and not during the passes, where the litres of
    // a month with both kinds of line are written twice and would be counted twice.
    const int cu = RxAcumulados.IndiceCampo(QStringLiteral("Unidades")), cr = RxAcumulados.IndiceCampo(QStringLiteral("Regalo")),
              cl = RxAcumulados.IndiceCampo(QStringLiteral("Litros"));
    for (int f = 0; f < RxAcumulados.NumFilas(); ++f) {
        TotalUnidades += RxAcumulados.Doble(f, cu);
        TotalRegalo += RxAcumulados.Doble(f, cr);
        TotalLitros += RxAcumulados.Doble(f, cl);
    }
    RxAcumulados.Primero();
}
