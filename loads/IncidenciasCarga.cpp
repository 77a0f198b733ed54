/*
 * Works out which articles the chosen orders ask for beyond the origin store's stock, and lets
 * that stock be shared among the order lines. LlenarResumen reads the pending lines, adds them up
 * per article and keeps the short ones; ConstruirDetalle then picks those articles' lines out of
 * the same reading, and CargarRxFaltasCargaRepartoPorArticulo copies one article's lines for
 * editing. The C++ vectors hold the working data, and the reflejar methods push each one whole
 * into its in-memory table. Only the editable copy is read back from its table, by
 * LeerCopiaDeTabla. ModeloPivoteFaltas shows detail lines as a grid of orders against articles.
 */
#include "loads/IncidenciasCarga.h"
#include "loads/DatosRepartos.h"
#include "loads/LecturaFilas.h"
#include "db/ConsultaPorBloques.h"
#include "db/Datos.h"
#include "db/Formatos.h"
#include "db/TnxCampo.h"

#include <QSet>
#include <algorithm>

using namespace LecturaFilas;

namespace {
// Fields of the detail and the working copy, in their grids' order.
struct Campo {
    const char *nombre;
    TipoCampo tipo;
};
// The order is a contract: definirTablas creates the columns of both line tables from this list,
// and valoresDetalle returns its 21 values by position. A field added, removed or moved here has
// to change in valoresDetalle too, or values land under the wrong column.
const Campo kCamposDetalle[] = {
    {"CODIGOCLIENTE", TipoCampo::Texto},      {"NOMBRECLIENTE", TipoCampo::Texto},     {"CODIGOSERIE", TipoCampo::Texto},
    {"NUMERO", TipoCampo::Entero32},          {"SERIENUMEROPEDIDO", TipoCampo::Texto}, {"NUMEROLINEA", TipoCampo::Entero32},
    {"CODIGO", TipoCampo::Texto},             {"NOMBREARTICULO", TipoCampo::Texto},    {"CANTIDADSTOCK1", TipoCampo::Doble},
    {"CANTIDADSTOCK2", TipoCampo::Doble},     {"CANTIDADCAJAS", TipoCampo::Doble},     {"PRECIOMEDIOCOSTE", TipoCampo::Doble},
    {"IMPORTELINEA", TipoCampo::Doble},       {"PESOTOTAL1", TipoCampo::Doble},        {"PESOTOTAL2", TipoCampo::Doble},
    {"LITROSTOTAL1", TipoCampo::Doble},       {"LITROSTOTAL2", TipoCampo::Doble},      {"IDLINEASPEDIDOVENTA", TipoCampo::Entero32},
    {"IDPEDIDOSVENTA", TipoCampo::Entero32},  {"ARTICULO", TipoCampo::Entero32},       {"DOBLESTOCK", TipoCampo::Entero16},
};
constexpr int kNumCamposDetalle = int(sizeof(kCamposDetalle) / sizeof(kCamposDetalle[0]));

// The callers append their own extra values after these: four stock figures for the detail, two
// quantities to deliver for the working copy. That matches the columns definirTablas adds after
// the common ones.
QVariantList valoresDetalle(const FaltaDetalle &d)
{
    return {d.CODIGOCLIENTE,    d.NOMBRECLIENTE, d.CODIGOSERIE,  d.NUMERO,     d.SERIENUMEROPEDIDO,   d.NUMEROLINEA,
            d.CODIGO,           d.NOMBREARTICULO, d.CANTIDADSTOCK1, d.CANTIDADSTOCK2, d.CANTIDADCAJAS, d.PRECIOMEDIOCOSTE,
            d.IMPORTELINEA,     d.PESOTOTAL1,    d.PESOTOTAL2,   d.LITROSTOTAL1, d.LITROSTOTAL2,     d.IDLINEASPEDIDOVENTA,
            d.IDPEDIDOSVENTA,   d.ARTICULO,      d.DOBLESTOCK};
}

// Serves as the opening hook of both line tables, whose extra columns differ, so it has to cope
// with fields that only one of them has.
void formatosDetalle(TnxConjuntoDatos &d)
{
    // The list mixes fields of both tables: stock and shortfall exist only in the detail,
    // quantities to deliver only in the working copy. Hence the check before each one is
    // formatted.
    for (const char *c : {"CANTIDADSTOCK1", "CANTIDADSTOCK2", "CANTIDADCAJAS", "CANTIDADALBARANARSTOCK1", "CANTIDADALBARANARSTOCK2",
                          "STOCKACTUAL_1", "STOCKACTUAL_2", "STOCKFALTA_1", "STOCKFALTA_2"})
        if (d.EsCampoValido(QString::fromLatin1(c)))
            d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::Numero, -1, QString(), 0, 2, true, QString(), QString(), true);
    // These six come from the common list, so both tables have them and no check is needed.
    for (const char *c : {"PRECIOMEDIOCOSTE", "IMPORTELINEA", "PESOTOTAL1", "PESOTOTAL2", "LITROSTOTAL1", "LITROSTOTAL2"})
        d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::Numero, -1, QString(), 0, 2, true, QString(), QString(), true);
    // "#,##0.##" for quantities: no trailing zeros.
    for (const char *c : {"CANTIDADSTOCK1", "CANTIDADSTOCK2", "CANTIDADCAJAS", "CANTIDADALBARANARSTOCK1", "CANTIDADALBARANARSTOCK2"})
        if (TnxCampo *k = d.GetnxCampo(QString::fromLatin1(c)))
            k->MascaraVisualizacion = QStringLiteral("#,##0.##");
}

// By customer code, series/number as text ("A/10" before "A/9", as it
// always was), article code; the lines of one order keep their line order.
bool antesEnDetalle(const FaltaDetalle &a, const FaltaDetalle &b)
{
    // A non-zero comparison settles the order at once; only a tie goes on to the next key.
    if (const int c = QString::compare(a.CODIGOCLIENTE, b.CODIGOCLIENTE))
        return c < 0;
    if (const int c = QString::compare(a.SERIENUMEROPEDIDO, b.SERIENUMEROPEDIDO))
        return c < 0;
    if (const int c = QString::compare(a.CODIGO, b.CODIGO))
        return c < 0;
    return a.NUMEROLINEA < b.NUMEROLINEA;
}
}

// Besides defining the field in the table, keeps its name and type in m_campos, the list
// CargarFilas starts each load with. The order of the calls is the column order that rows must
// follow.
void RxTablaFaltas::Definir(const QString &nombre, TipoCampo tipo)
{
    DefinirCampo(nombre, tipo);
    CampoDatos c;
    c.nombre = nombre.toUpper();
    c.tipo = tipo;
    m_campos.push_back(c);
}

// Replaces the table's content with the given rows, filling it column by column instead of
// appending record by record. Values are matched to columns by position alone.
void RxTablaFaltas::CargarFilas(const QVector<QVariantList> &filas)
{
    // An edit still open belongs to rows about to be replaced, so it is dropped, not posted.
    // Whoever wants to keep it must post it first, as LeerCopiaDeTabla does.
    if (Editando())
        Cancel();
    empezarCarga(m_campos);
    for (int c = 0; c < NumCampos(); ++c) {
        ColumnaDatos &col = columna(c);
        col.reservar(filas.size());
        // A row shorter than the table is allowed: its missing columns get a null value. The
        // summary relies on this, giving 12 values and leaving the later columns empty.
        for (const QVariantList &f : filas)
            col.anadir(c < f.size() ? f.at(c) : QVariant());
    }
    terminarCarga();
}

TIncidenciasCarga::TIncidenciasCarga(TDatosRepartos &datos)
    : RxIncidenciasCarga(QStringLiteral("RxIncidenciasCarga")),
      RxIncidenciasCargaDetallado(QStringLiteral("RxIncidenciasCargaDetallado")),
      RxIncidenciasCargaDetalladoPorArticulo(QStringLiteral("RxIncidenciasCargaDetalladoPorArticulo")), m_datos(datos)
{
    definirTablas();
}

// Sets up the three tables in the same sequence: fields first, then the format hook, then Abrir.
// They start with no rows; later loads replace rows and leave the structure as it is.
void TIncidenciasCarga::definirTablas()
{
    // The first twelve fields, up to IdArticulo, are the ones reflejarResumen fills by position.
    // New columns belong after them unless that method changes as well.
    RxTablaFaltas &r = RxIncidenciasCarga;
    for (const char *c : {"CodigoArticulo", "NombreArticulo"})
        r.Definir(QString::fromLatin1(c), TipoCampo::Texto);
    for (const char *c : {"Cajas", "Cantidad_1", "Cantidad_2", "StockActual_1", "StockActual_2", "StockFalta_1", "StockFalta_2"})
        r.Definir(QString::fromLatin1(c), TipoCampo::Doble);
    for (const char *c : {"CodigoFamilia", "NombreFamilia"})
        r.Definir(QString::fromLatin1(c), TipoCampo::Texto);
    r.Definir(QStringLiteral("IdArticulo"), TipoCampo::Entero32);
    // The rest of the summary's columns: load generation leaves them empty,
    // the grids and exports show them as they are.
    static const char *const kCantidades[] = {"PesoTotal_1", "PesoTotal_2", "LitrosTotal_1", "LitrosTotal_2", "Devoluciones1",
                                              "Devoluciones2", "Pendiente_1", "Pendiente_2"};
    // Static, like the list above, because the format hook below uses both after this method has
    // returned.
    static const char *const kImportes[] = {"PMC_Total", "TotalImporteLinea", "PMC_Unidad", "PMV_Unidad", "Margen_Beneficio",
                                            "Porc_Beneficio"};
    for (const char *c : kCantidades)
        r.Definir(QString::fromLatin1(c), TipoCampo::Doble);
    for (const char *c : kImportes)
        r.Definir(QString::fromLatin1(c), TipoCampo::Doble);
    for (const char *c : {"Estanteria", "FormaEnvio", "CodigoCliente", "NombreCliente", "CodigoPostalCliente", "CodigoAgente",
                          "NombreAgente", "CodigoRuta", "NombreRuta", "CodigoAsunto", "NombreAsunto", "CodigoAlmacen",
                          "NombreAlmacen"})
        r.Definir(QString::fromLatin1(c), TipoCampo::Texto);
    r.Definir(QStringLiteral("NumeroReparto"), TipoCampo::Entero32);
    r.Definir(QStringLiteral("Lote"), TipoCampo::Texto);
    r.Definir(QStringLiteral("Albaran"), TipoCampo::Texto);
    r.Definir(QStringLiteral("IdCliente"), TipoCampo::Entero32);
    r.Definir(QStringLiteral("FechaCaducidadLote"), TipoCampo::FechaHora);
    // The decimals are copied into the hook, so a later change in the company's settings does not
    // reach these formats.
    const int dec = m_datos.datos().empresa().DecimalesCantidad;
    const int decPrecio = m_datos.datos().empresa().DecimalesPrecio;
    r.AntesDeAbrir = [dec, decPrecio](TnxConjuntoDatos &d) {
        for (const char *c : {"Cajas", "Cantidad_1", "Cantidad_2", "StockActual_1", "StockActual_2", "StockFalta_1", "StockFalta_2"})
            d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::Numero, -1, QString(), 0, dec, true, QString(), QString(), true);
        for (const char *c : kCantidades)
            d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::Numero, -1, QString(), 0, dec, true, QString(), QString(), true);
        for (const char *c : kImportes)
            d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::Moneda, -1, QString(), 0, decPrecio, true, QString(), QString(), true);
        d.SetnxCampo(QStringLiteral("NumeroReparto"), TipoVisualizacion::Numero, -1, QString(), 0, 0, true, QString(), QString(), true);
        d.SetnxCampo(QStringLiteral("FechaCaducidadLote"), TipoVisualizacion::Fecha, -1, QString(), 0, 0, false, QString(), QString(), true);
    };
    r.Abrir();

    for (const Campo &c : kCamposDetalle)
        RxIncidenciasCargaDetallado.Definir(QString::fromLatin1(c.nombre), c.tipo);
    for (const char *c : {"StockActual_1", "StockActual_2", "StockFalta_1", "StockFalta_2"})
        RxIncidenciasCargaDetallado.Definir(QString::fromLatin1(c), TipoCampo::Doble);
    RxIncidenciasCargaDetallado.AntesDeAbrir = formatosDetalle;
    RxIncidenciasCargaDetallado.Abrir();

    for (const Campo &c : kCamposDetalle)
        RxIncidenciasCargaDetalladoPorArticulo.Definir(QString::fromLatin1(c.nombre), c.tipo);
    for (const char *c : {"CANTIDADALBARANARSTOCK1", "CANTIDADALBARANARSTOCK2"})
        RxIncidenciasCargaDetalladoPorArticulo.Definir(QString::fromLatin1(c), TipoCampo::Doble);
    RxIncidenciasCargaDetalladoPorArticulo.AntesDeAbrir = formatosDetalle;
    RxIncidenciasCargaDetalladoPorArticulo.Abrir();
    // Comes last because it walks the fields of the working copy, which must exist by then.
    soloAlbaranarEditable(true);
}

void TIncidenciasCarga::soloAlbaranarEditable(bool si)
{
    // Only the quantities to deliver are for the user to change; the rows
    // themselves are written here.
    TnxRxMemoryData &t = RxIncidenciasCargaDetalladoPorArticulo;
    // Goes by the name's prefix, so the two quantities to deliver are never touched, whichever
    // value is passed; passing false unlocks the other fields.
    for (int c = 0; c < t.NumCampos(); ++c) {
        const QString n = t.NombreCampo(c);
        if (!n.startsWith(QLatin1String("CANTIDADALBARANAR")))
            t.setSoloLectura(n, si);
    }
}

// The pending lines of the chosen orders, read once: the summary is added up
// from them and the detail picked out of them, so opening the window reads
// each line a single time. The orders go as runs of consecutive ids, each
// a range of the lines' order index: a long IN list makes the engine test
// every value against every line it reads, which costs more than reading
// the lines themselves.
void TIncidenciasCarga::leerLineas(const QVector<int> &IdsPedidos, QHash<int, FaltaResumen> *resumen, qint64 *sentencias)
{
    // Emptied before anything else, so a call with no orders leaves no lines of an earlier
    // selection behind.
    m_lineas.clear();
    // Sorting makes consecutive ids neighbours, which the run search below needs. Removing
    // duplicates keeps an order ticked twice from being read, and added up, twice.
    QVector<int> ids = IdsPedidos;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    if (ids.isEmpty())
        return;
    // Prepared once for the session: the window is opened again and again.
    FbSentencia &q = m_datos.sentencia(
        QStringLiteral("inc_lineas_pendientes"),
        QStringLiteral("SELECT P.IDPEDIDOSVENTA, LP.IDLINEASPEDIDOVENTA, LP.ARTICULO, S.CODIGO, P.NUMERO, CL.CODIGO, "
                       "P.NOMBRECLIENTE, LP.NUMEROLINEA, A.CODIGO, LP.NOMBREARTICULO, COALESCE(A.DOBLESTOCK, 0), "
                       "LP.CANTIDADPEDIDASTOCK1, LP.CANTIDADPEDIDASTOCK2, LP.CANTIDADCAJAS, LP.PRECIOMEDIOCOSTE, "
                       "LP.IMPORTELINEA, COALESCE(A.PESOUNIDAD, 0), COALESCE(A.VOLUMEN, 0) "
                       "FROM LINEASPEDIDOVENTA LP JOIN PEDIDOSVENTA P ON P.IDPEDIDOSVENTA = LP.PEDIDOVENTA "
                       "LEFT JOIN ARTICULOS A ON A.IDARTICULOS = LP.ARTICULO "
                       "LEFT JOIN SERIESDOCUMENTOS S ON S.IDSERIESDOCUMENTOS = P.SERIEDOCUMENTO "
                       "LEFT JOIN CLIENTES CL ON CL.IDCLIENTES = P.CLIENTE "
                       "WHERE LP.PEDIDOVENTA BETWEEN ? AND ? AND ")
            + TDatosRepartos::SqlLineaPendiente(QStringLiteral("LP")));
    // Turns the current record into a line. The column numbers follow the SELECT list above, so a
    // column inserted there shifts every index after it.
    const auto fila = [&] {
            FaltaDetalle d;
            d.IDPEDIDOSVENTA = entero(q, 0);
            d.IDLINEASPEDIDOVENTA = entero(q, 1);
            d.ARTICULO = entero(q, 2);
            d.CODIGOSERIE = texto(q, 3);
            d.NUMERO = entero(q, 4);
            d.CODIGOCLIENTE = texto(q, 5);
            d.NOMBRECLIENTE = texto(q, 6);
            d.NUMEROLINEA = entero(q, 7);
            d.CODIGO = texto(q, 8);
            d.NOMBREARTICULO = texto(q, 9);
            d.DOBLESTOCK = entero(q, 10);
            d.CANTIDADSTOCK1 = doble(q, 11);
            d.CANTIDADSTOCK2 = doble(q, 12);
            d.CANTIDADCAJAS = doble(q, 13);
            d.PRECIOMEDIOCOSTE = doble(q, 14);
            d.IMPORTELINEA = doble(q, 15);
            // Weight and litres are worked out from the quantity ordered: 4 units at 2.5 each give
            // 10. An article with no weight or volume on file counts as 0, since the query
            // coalesces both.
            d.PESOTOTAL1 = d.CANTIDADSTOCK1 * doble(q, 16);
            d.PESOTOTAL2 = d.CANTIDADSTOCK2 * doble(q, 16);
            d.LITROSTOTAL1 = d.CANTIDADSTOCK1 * doble(q, 17);
            d.LITROSTOTAL2 = d.CANTIDADSTOCK2 * doble(q, 17);
            d.SERIENUMEROPEDIDO = d.CODIGOSERIE + QLatin1Char('/') + QString::number(d.NUMERO);
            if (resumen) {
                // The first line of an article creates its entry and later ones add to it: lines
                // of 3 and 5 leave Cantidad_1 at 8. Without a summary to fill, as when
                // ConstruirDetalle reads again, this block is skipped.
                FaltaResumen &f = (*resumen)[d.ARTICULO];
                f.IdArticulo = d.ARTICULO;
                f.CodigoArticulo = d.CODIGO;
                // The name the lines carry: the greatest, as the summary always showed it.
                if (QString::compare(d.NOMBREARTICULO, f.NombreArticulo) > 0)
                    f.NombreArticulo = d.NOMBREARTICULO;
                f.DobleStock = d.DOBLESTOCK;
                f.Cajas += d.CANTIDADCAJAS;
                f.Cantidad_1 += d.CANTIDADSTOCK1;
                f.Cantidad_2 += d.CANTIDADSTOCK2;
            }
            // Kept in the order the engine returns them, as the query has no ORDER BY;
            // ConstruirDetalle does the sorting.
            m_lineas << d;
    };
    // Each turn takes one run from i to j. Orders 7, 5, 6, 5 and 9 become 5, 6, 7, 9 and are read
    // as two ranges, 5 to 7 and 9 to 9. An isolated order is a range with both ends equal.
    for (qsizetype i = 0; i < ids.size();) {
        qsizetype j = i;
        while (j + 1 < ids.size() && ids.at(j + 1) == ids.at(j) + 1)
            ++j;
        q.setParametro(0, ids.at(i));
        q.setParametro(1, ids.at(j));
        // Counts executions, one per run, not lines or orders.
        if (sentencias)
            ++*sentencias;
        q.abrir();
        try {
            while (q.siguiente())
                fila();
        } catch (...) {
            // The statement is shared for the session and is opened once per run, so its cursor is
            // closed on failure too; otherwise the next use would find it still open.
            q.cerrar();
            throw;
        }
        q.cerrar();
        i = j + 1;
    }
}

void TIncidenciasCarga::LlenarResumen(const QVector<int> &IdsPedidos, int IdAlmacenOrigen)
{
    // Remembered so that ConstruirDetalle can read the same orders again later without being told
    // which they are.
    m_pedidos = IdsPedidos;
    m_origen = IdAlmacenOrigen;
    QHash<int, FaltaResumen> porArticulo;
    leerLineas(IdsPedidos, &porArticulo, &m_datos.SentenciasEnviadas);
    // The detail that follows is taken from these lines.
    m_lineasFrescas = true;
    // Both units' stock in the origin store (unit 2 is what two-unit
    // articles are shared out by), with each article's family and box:
    // once per article, not once per line.
    QVector<int> articulos = porArticulo.keys().toVector();
    // The outer joins keep articles with no family or no stock record in this store. The latter
    // get stock 0, so any positive quantity asked for makes them short. Grouping gives one row per
    // article, with its stock records in the store added together.
    ConsultaPorBloques::Abrir(
        m_datos.Conexion(),
        QStringLiteral("SELECT A.IDARTICULOS, MAX(F.CODIGO), MAX(F.NOMBRE), MAX(A.UNIDADESCAJA), "
                       "COALESCE(SUM(AA.STOCKACTUAL1), 0), COALESCE(SUM(AA.STOCKACTUAL2), 0) FROM ARTICULOS A "
                       "LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA "
                       "LEFT JOIN ARTICULOSALMACEN AA ON AA.ARTICULO = A.IDARTICULOS AND AA.ALMACEN = ? "
                       "WHERE A.IDARTICULOS IN (%1) GROUP BY A.IDARTICULOS"),
        articulos, {IdAlmacenOrigen},
        [&](FbSentencia &q) {
            // The ids queried are the keys of this hash, so this finds the entry the lines created
            // and completes it with family and stock.
            FaltaResumen &f = porArticulo[entero(q, 0)];
            f.CodigoFamilia = texto(q, 1);
            f.NombreFamilia = texto(q, 2);
            f.UnidadesCaja = doble(q, 3);
            f.StockActual_1 = doble(q, 4);
            f.StockActual_2 = doble(q, 5);
        },
        ConsultaPorBloques::kBloque, &m_datos.SentenciasEnviadas);
    QVector<FaltaResumen> r;
    // Only unit 1 decides, and strictly: 10 asked for with 10 in stock is not short, with 9.5 it
    // is.
    for (const FaltaResumen &f : std::as_const(porArticulo))
        if (f.StockActual_1 < f.Cantidad_1)
            r << f;
    // The hash yields articles in no fixed order, so the id breaks ties between equal codes and
    // the list comes out the same each time.
    std::sort(r.begin(), r.end(), [](const FaltaResumen &a, const FaltaResumen &b) {
        return a.CodigoArticulo != b.CodigoArticulo ? a.CodigoArticulo < b.CodigoArticulo : a.IdArticulo < b.IdArticulo;
    });
    m_resumen = r;
    reflejarResumen();
}

// Takes a summary already worked out instead of computing one. No lines were read along with it,
// so the flag goes down and the next ConstruirDetalle reads them from the database.
void TIncidenciasCarga::FijarResumen(const QVector<FaltaResumen> &resumen, const QVector<int> &IdsPedidos)
{
    m_resumen = resumen;
    m_pedidos = IdsPedidos;
    m_lineasFrescas = false;
    reflejarResumen();
}

// Returns null when the article is not in the summary. The pointer looks into m_resumen, so it
// must not be kept across a call to LlenarResumen or FijarResumen, which replace that vector.
const FaltaResumen *TIncidenciasCarga::ResumenArticulo(int Articulo) const
{
    for (const FaltaResumen &f : m_resumen)
        if (f.IdArticulo == Articulo)
            return &f;
    return nullptr;
}

void TIncidenciasCarga::reflejarResumen()
{
    QVector<QVariantList> filas;
    filas.reserve(m_resumen.size());
    // The values follow the first twelve columns of definirTablas. Both shortfalls are computed by
    // the row itself at this moment, not stored.
    for (const FaltaResumen &f : m_resumen)
        filas.append({f.CodigoArticulo, f.NombreArticulo, f.Cajas, f.Cantidad_1, f.Cantidad_2, f.StockActual_1, f.StockActual_2,
                      f.StockFalta_1(), f.StockFalta_2(), f.CodigoFamilia, f.NombreFamilia, f.IdArticulo});
    RxIncidenciasCarga.CargarFilas(filas);
}

// Rebuilds the detail from the current summary: every pending line of a short article, with that
// article's stock figures beside it. Needs LlenarResumen or FijarResumen first; with an empty
// summary it reads nothing and leaves the detail empty.
void TIncidenciasCarga::ConstruirDetalle(bool Releer)
{
    SentenciasDetalle = 0;
    QHash<int, int> resumenDe;   // article -> summary row
    for (int i = 0; i < m_resumen.size(); ++i)
        resumenDe.insert(m_resumen.at(i).IdArticulo, i);
    // Right after the summary its lines serve; after a change (a cut, a
    // quantity) they are read again.
    if ((Releer || !m_lineasFrescas) && !resumenDe.isEmpty())
        leerLineas(m_pedidos, nullptr, &SentenciasDetalle);
    // The lines serve one detail only: they are emptied below, so a second call has to read them
    // again even if nothing changed.
    m_lineasFrescas = false;
    m_detalle.clear();
    for (const FaltaDetalle &l : std::as_const(m_lineas)) {
        // The reading covers all articles of the orders; lines of those not in the summary are
        // dropped here.
        const auto it = resumenDe.constFind(l.ARTICULO);
        if (it == resumenDe.cend())
            continue;
        const FaltaResumen &r = m_resumen.at(*it);
        FaltaDetalle d = l;
        d.StockActual_1 = r.StockActual_1;
        d.StockActual_2 = r.StockActual_2;
        // Here the shortfall is not limited to what is missing.
        d.StockFalta_1 = r.StockActual_1 - r.Cantidad_1;
        // Stock minus the total asked for, with its sign: 3 in stock against 8 gives -5. Unit 2
        // can come out positive while unit 1 is short. All lines of an article show the same
        // figure.
        d.StockFalta_2 = r.StockActual_2 - r.Cantidad_2;
        m_detalle << d;
    }
    m_lineas.clear();
    std::stable_sort(m_detalle.begin(), m_detalle.end(), antesEnDetalle);
    // The reading was counted apart, so that this detail's own cost can be told, and is now added
    // to the general count.
    m_datos.SentenciasEnviadas += SentenciasDetalle;
    reflejarDetalle();
}

void TIncidenciasCarga::reflejarDetalle()
{
    QVector<QVariantList> filas;
    filas.reserve(m_detalle.size());
    for (const FaltaDetalle &d : std::as_const(m_detalle))
        filas.append(valoresDetalle(d) << d.StockActual_1 << d.StockActual_2 << d.StockFalta_1 << d.StockFalta_2);
    RxIncidenciasCargaDetallado.CargarFilas(filas);
}

// Starts a fresh working copy for one article out of m_detalle, so ConstruirDetalle must have run.
// Quantities typed in the previous copy are discarded.
void TIncidenciasCarga::CargarRxFaltasCargaRepartoPorArticulo(int Articulo)
{
    m_articuloCopia = Articulo;
    m_copia.clear();
    for (const FaltaDetalle &d : std::as_const(m_detalle))
        if (d.ARTICULO == Articulo) {
            FaltaDetalle c = d;
            // The proposal starts as the full quantity ordered; the user or the automatic
            // share-out brings it down from there.
            c.CANTIDADALBARANARSTOCK1 = d.CANTIDADSTOCK1;
            c.CANTIDADALBARANARSTOCK2 = d.CANTIDADSTOCK2;
            m_copia << c;
        }
    // All rows are of one article, so the first tells whether unit 2 governs.
    const bool doble = !m_copia.isEmpty() && m_copia.first().DOBLESTOCK == 1;
    // Smallest first in the governing unit, with the other unit breaking ties. The automatic
    // share-out serves rows in this order, so as many lines as possible go out complete: with 10
    // in stock, lines of 6, 3 and 5 are served as 3, 5 and then 2 of the 6.
    std::stable_sort(m_copia.begin(), m_copia.end(), [doble](const FaltaDetalle &a, const FaltaDetalle &b) {
        const double a1 = doble ? a.CANTIDADALBARANARSTOCK2 : a.CANTIDADALBARANARSTOCK1;
        const double b1 = doble ? b.CANTIDADALBARANARSTOCK2 : b.CANTIDADALBARANARSTOCK1;
        if (a1 != b1)
            return a1 < b1;
        return (doble ? a.CANTIDADALBARANARSTOCK1 : a.CANTIDADALBARANARSTOCK2)
            < (doble ? b.CANTIDADALBARANARSTOCK1 : b.CANTIDADALBARANARSTOCK2);
    });
    reflejarCopia();
}

void TIncidenciasCarga::reflejarCopia()
{
    QVector<QVariantList> filas;
    filas.reserve(m_copia.size());
    for (const FaltaDetalle &d : std::as_const(m_copia))
        filas.append(valoresDetalle(d) << d.CANTIDADALBARANARSTOCK1 << d.CANTIDADALBARANARSTOCK2);
    RxIncidenciasCargaDetalladoPorArticulo.CargarFilas(filas);
}

// Brings what the user typed in the grid back into m_copia. Only the two quantities to deliver are
// taken; the rest of each row stays as it was loaded.
void TIncidenciasCarga::LeerCopiaDeTabla()
{
    TnxRxMemoryData &t = RxIncidenciasCargaDetalladoPorArticulo;
    // Posts an edit in progress so that the value being typed counts as well.
    if (t.Editando())
        t.Post();
    const int c1 = t.IndiceCampo(QStringLiteral("CANTIDADALBARANARSTOCK1"));
    const int c2 = t.IndiceCampo(QStringLiteral("CANTIDADALBARANARSTOCK2"));
    const int linea = t.IndiceCampo(QStringLiteral("IDLINEASPEDIDOVENTA"));
    // Row f of the table is taken to be row f of the copy, as reflejarCopia loaded them, within
    // the shorter of the two.
    for (int f = 0; f < t.NumFilas() && f < m_copia.size(); ++f) {
        FaltaDetalle &d = m_copia[f];
        // Where the line ids differ the positions no longer correspond, and the row is skipped
        // rather than giving one line another's quantities.
        if (t.Valor(f, linea).toInt() != d.IDLINEASPEDIDOVENTA)
            continue;
        d.CANTIDADALBARANARSTOCK1 = t.Doble(f, c1);
        d.CANTIDADALBARANARSTOCK2 = t.Doble(f, c2);
    }
}

// Hands the stock out in the order given, each entry getting what it asks for until the rest runs
// out. With stock 10, the quantities 3, 5, 6 become 3, 5, 2; with stock 4 they become 3, 1, 0. No
// quantity is ever raised, so running it again on its result changes nothing.
void TIncidenciasCarga::RepartoAutomatico(QVector<double> &cantidades, double stock)
{
    double resto = stock;
    for (double &q : cantidades) {
        // Negative stock counts as nothing to hand out: with -4, every positive quantity becomes
        // 0.
        const double disponible = std::max(resto, 0.0);
        if (q >= disponible) {
            q = disponible;
            resto = 0;
        } else {
            resto -= q;
        }
    }
}

// Applies the share-out to the article being edited. The grid is read first, so a quantity the
// user has lowered acts as that line's ceiling and frees stock for the rows after it. Rows keep
// the order they were loaded in, even after such changes.
void TIncidenciasCarga::RepartoAutomatico()
{
    LeerCopiaDeTabla();
    if (m_copia.isEmpty())
        return;
    const FaltaResumen *r = ResumenArticulo(m_articuloCopia);
    const bool doble = m_copia.first().DOBLESTOCK == 1;
    // Two-unit articles are governed by unit 2 against the unit-2 stock:
    // kilos are never weighed against units.
    const double stock = r ? (doble ? r->StockActual_2 : r->StockActual_1) : 0.0;
    QVector<double> q;
    for (const FaltaDetalle &d : std::as_const(m_copia))
        q << (doble ? d.CANTIDADALBARANARSTOCK2 : d.CANTIDADALBARANARSTOCK1);
    RepartoAutomatico(q, stock);
    // Writes back to the same unit the quantities were taken from; the other unit keeps its value.
    for (int i = 0; i < m_copia.size(); ++i)
        (doble ? m_copia[i].CANTIDADALBARANARSTOCK2 : m_copia[i].CANTIDADALBARANARSTOCK1) = q.at(i);
    reflejarCopia();
}

// ---------------------------------------------------------------- pivot

ModeloPivoteFaltas::ModeloPivoteFaltas(QObject *padre) : QAbstractTableModel(padre)
{
}

// Rows are orders, in the order they first appear in the detail; columns are article codes, sorted
// as text. Cells are stored only for pairs that have a line, keyed by row and article position
// without the fixed columns.
void ModeloPivoteFaltas::Construir(const QVector<FaltaDetalle> &detalle)
{
    // Everything changes between the reset calls, so attached views drop their old indexes instead
    // of reading rows that are gone.
    beginResetModel();
    m_filas.clear();
    m_articulos.clear();
    m_celdas.clear();
    QHash<int, int> filaDe;
    QHash<QString, int> columnaDe;
    QStringList articulos;
    for (const FaltaDetalle &d : detalle)
        if (!columnaDe.contains(d.CODIGO)) {
            // The 0 only marks the code as seen; real positions come after the sort. Codes met as
            // B2, A1 end with A1 in column 0 and B2 in column 1.
            columnaDe.insert(d.CODIGO, 0);
            articulos << d.CODIGO;
        }
    articulos.sort();
    for (int i = 0; i < articulos.size(); ++i)
        columnaDe[articulos.at(i)] = i;
    m_articulos = articulos;
    for (const FaltaDetalle &d : detalle) {
        auto it = filaDe.find(d.IDPEDIDOSVENTA);
        if (it == filaDe.end()) {
            it = filaDe.insert(d.IDPEDIDOSVENTA, int(m_filas.size()));
            m_filas.append({d.CODIGOCLIENTE + QStringLiteral(" - ") + d.NOMBRECLIENTE, d.SERIENUMEROPEDIDO, d.IDPEDIDOSVENTA});
        }
        Celda &c = m_celdas[qMakePair(*it, columnaDe.value(d.CODIGO))];
        // A line id of 0 marks a cell just created. The first line met gives the cell its ids, and
        // further lines of that order and article only add: 4 and 6 show as 10 under the first
        // line's id.
        if (c.IdLinea == 0) {
            c.IdPedido = d.IDPEDIDOSVENTA;
            c.IdLinea = d.IDLINEASPEDIDOVENTA;
        }
        c.Valor += d.CANTIDADSTOCK1;
    }
    endResetModel();
}

int ModeloPivoteFaltas::rowCount(const QModelIndex &p) const
{
    // A flat table: a valid parent is a cell, and cells have no children.
    return p.isValid() ? 0 : int(m_filas.size());
}

int ModeloPivoteFaltas::columnCount(const QModelIndex &p) const
{
    return p.isValid() ? 0 : kColumnasFijas + int(m_articulos.size());
}

ModeloPivoteFaltas::Celda ModeloPivoteFaltas::CeldaEn(const QModelIndex &i) const
{
    // Fixed columns and positions out of range give an empty cell, which callers recognise by its
    // line id of 0.
    if (!i.isValid() || i.column() < kColumnasFijas || i.row() >= m_filas.size())
        return {};
    // Looks the cell up without creating it, so asking for a pair with no line leaves the hash as
    // it was.
    return m_celdas.value(qMakePair(i.row(), i.column() - kColumnasFijas));
}

QVariant ModeloPivoteFaltas::data(const QModelIndex &i, int rol) const
{
    if (!i.isValid() || i.row() >= m_filas.size())
        return {};
    if (rol == Qt::TextAlignmentRole && i.column() >= kColumnasFijas)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (rol != Qt::DisplayRole)
        return {};
    const Fila &f = m_filas.at(i.row());
    if (i.column() == 0)
        return f.Cliente;
    if (i.column() == 1)
        return f.Pedido;
    const Celda c = CeldaEn(i);
    // An order without the article shows a blank, not a zero; a cell whose lines add up to 0 still
    // shows its number.
    return c.IdLinea == 0 ? QString() : Formatos::FormatoNumero(QStringLiteral("#,##0.##"), c.Valor);
}

QVariant ModeloPivoteFaltas::headerData(int seccion, Qt::Orientation o, int rol) const
{
    if (rol != Qt::DisplayRole || o != Qt::Horizontal)
        return QAbstractTableModel::headerData(seccion, o, rol);
    if (seccion == 0)
        return QStringLiteral("Cliente");
    if (seccion == 1)
        return QStringLiteral("Pedido");
    // Past the last article this yields an empty title instead of failing.
    return m_articulos.value(seccion - kColumnasFijas);
}

// Text for an article cell that has a line, such as "Unidades / 12"; empty for the fixed columns
// and for blank cells.
QString ModeloPivoteFaltas::TituloCelda(const QModelIndex &i) const
{
    const Celda c = CeldaEn(i);
    if (c.IdLinea == 0)
        return {};
    return QStringLiteral("Unidades") + QStringLiteral(" / ") + Formatos::FormatoNumero(QStringLiteral("#,##0.##"), c.Valor);
}
