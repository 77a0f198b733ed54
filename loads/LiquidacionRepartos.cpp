/*
 * Opens, confirms, settles and deletes delivery loads, and edits the delivery-note lines that
 * travel in them. The header's ESTADO drives it all: at 0 a load is shown by its orders, otherwise
 * by its delivery notes, and the steps here move it from 0 to 1 and from 1 to 2. A step that
 * changes the state checks it first, then opens one unit of work, reads the header again under a
 * lock and commits only if its body ends as Hecho. The datasets hold what AbrirReparto put on
 * screen, while the steps read the database afresh. Statements are kept by key and reused.
 */
#include "loads/LiquidacionRepartos.h"
#include "loads/DatosRepartos.h"
#include "loads/LineaAlbaranHost.h"
#include "loads/MensajesLiquidacionRepartos.h"
#include "loads/MensajesRepartos.h"
#include "core/Dialogos.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "db/Formatos.h"
#include "enlace/EnlaceHost.h"
#include "enlace/ProgramasAnexos.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cmath>

namespace M = MensajesLiquidacionRepartos;

namespace {
// A failure in the middle of a step: undone, and told with its text.
QString textoError(const std::exception &e)
{
    return TextoExcepcion(e);
}

// The lookups are LEFT JOINs so an order with no route, store or series still appears in its load.
// The key is named IDDOCUMENTO, as in the delivery-note query, because ListaIds reads either list
// by that name. The id closes the ORDER BY so that rows with equal series and number keep a fixed
// order.
const char *const kSqlPedidos =
    "SELECT P.IDPEDIDOSVENTA AS IDDOCUMENTO, SD.CODIGO AS SERIE, P.NUMERO, P.FECHAENTREGA, P.NUMEROREPARTO, "
    "P.REFERENCIAPEDIDO, P.LOCALIDADCLIENTE, CL.CODIGO AS CODIGOCLIENTE, P.NOMBRECLIENTE, P.FORMAENVIO, "
    "AL.CODIGO AS CODIGOALMACEN, AL.NOMBRE AS NOMBREALMACEN, P.ALMACEN AS IDALMACEN, P.FECHAREPARTO, P.ENVIOA, "
    "P.NOTASPEDIDO, RU.CODIGO AS CODIGORUTA, P.CLIENTE AS IDCLIENTE, CL.BLOQUEADO_SN, CL.REFERENCIABLOQUEO, "
    "P.IMPORTEPEDIDO "
    "FROM PEDIDOSVENTA P "
    "LEFT JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = P.SERIEDOCUMENTO "
    "LEFT JOIN CLIENTES CL ON CL.IDCLIENTES = P.CLIENTE "
    "LEFT JOIN ALMACENES AL ON AL.IDALMACENES = P.ALMACEN "
    "LEFT JOIN RUTAS RU ON RU.IDRUTAS = P.RUTA "
    "WHERE P.EMPRESA = :Empresa AND P.NUMEROREPARTO = :IdReparto "
    "ORDER BY SD.CODIGO, P.NUMERO, P.IDPEDIDOSVENTA";

// Some columns are working data for new lines: NuevaLineaAlbaran and ArticuloLineaAlbaran read
// APLICARIVASN, APLICARRECARGOSN, TIPOIVAFIJO and the two freight percentages from the current
// row. IDFACTURAVENTA comes as 0 for a note without an invoice, which is what
// HayAlbaranesFacturados tests.
const char *const kSqlAlbaranes =
    "SELECT A.IDALBARANESVENTA AS IDDOCUMENTO, SD.CODIGO AS SERIE, A.NUMERO, A.FECHAALBARAN, A.NUMEROREPARTO, "
    "A.REFERENCIAALBARAN, CL.CODIGO AS CODIGOCLIENTE, A.NOMBRECLIENTE, A.FORMAENVIO, "
    "AL.CODIGO AS CODIGOALMACEN, AL.NOMBRE AS NOMBREALMACEN, A.ALMACEN AS IDALMACEN, A.FECHAREPARTO, A.ENVIOA, "
    "A.NOTASALBARAN, RU.CODIGO AS CODIGORUTA, A.CLIENTE AS IDCLIENTE, A.IMPORTEALBARAN, "
    "COALESCE(A.FACTURAVENTA, 0) AS IDFACTURAVENTA, A.APLICARIVASN, A.APLICARRECARGOSN, RI.TIPOIVAFIJO, "
    "A.PORCENTAJEIVAPORTESGASTOS, A.PORCENTAJERECARGOPORTESGA, A.ESTADO_TRANSPORTE "
    "FROM ALBARANESVENTA A "
    "LEFT JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = A.SERIEDOCUMENTO "
    "LEFT JOIN CLIENTES CL ON CL.IDCLIENTES = A.CLIENTE "
    "LEFT JOIN ALMACENES AL ON AL.IDALMACENES = A.ALMACEN "
    "LEFT JOIN RUTAS RU ON RU.IDRUTAS = A.RUTA "
    "LEFT JOIN REGIMENESIVA RI ON RI.IDREGIMENESIVA = A.REGIMENIVA "
    "WHERE A.NUMEROREPARTO = :IdReparto "
    "ORDER BY SD.CODIGO, A.NUMERO, A.IDALBARANESVENTA";

// L.* brings the table's own columns under their own names, which is how the Grabar handler finds
// the values it sends. Stocks and the source order line are subqueries and not joins, so an
// article kept in five stores, or a line linked to two order lines, still gives one row.
const char *const kSqlLineasAlbaran =
    "SELECT L.*, AR.CODIGO AS CODIGOARTICULO, "
    "(SELECT COALESCE(SUM(AA.STOCKACTUAL1), 0) FROM ARTICULOSALMACEN AA WHERE AA.ARTICULO = L.ARTICULO AND AA.ALMACEN = :IdAlmacen) AS STOCKALMACEN, "
    "(SELECT COALESCE(SUM(AA.STOCKACTUAL1), 0) FROM ARTICULOSALMACEN AA WHERE AA.ARTICULO = L.ARTICULO) AS STOCKACUMULADO, "
    "A.CLIENTE AS CLIENTEALBARAN, "
    "(SELECT FIRST 1 LPA.LINEAPEDIDOVENTA FROM LINEASPEDIDOALBARANVENTA LPA WHERE LPA.LINEAALBARANVENTA = L.IDLINEASALBARANVENTA) AS LINEAPEDIDOORIGEN "
    "FROM LINEASALBARANVENTA L "
    "JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA "
    "LEFT JOIN ARTICULOS AR ON AR.IDARTICULOS = L.ARTICULO "
    "WHERE L.ALBARANVENTA = :IdAlbaran ORDER BY L.NUMEROLINEA, L.IDLINEASALBARANVENTA";

// Per article of the load: the orders' lines still to serve (of the orders
// that have something to deliver), with the stock of the load's origin
// store; and for one article the orders that hold it, with the same sums.
QString sqlSumasPedidos()
{
    // COALESCE sits inside SUM so that a group whose values are all null adds up to 0 and not to
    // null. The LP. prefix is part of the agreement with the callers: sqlAcumuladoPedidos replaces
    // it by text.
    return QStringLiteral("SUM(COALESCE(LP.CANTIDADCAJAS, 0)) AS CAJAS, SUM(COALESCE(LP.CANTIDADPEDIDASTOCK1, 0)) AS PEDIDAS1, "
                          "SUM(COALESCE(LP.CANTIDADPEDIDASTOCK2, 0)) AS PEDIDAS2, SUM(COALESCE(LP.CANTIDADALBARANARSTOCK1, 0)) AS ALBARANAR1, "
                          "SUM(COALESCE(LP.CANTIDADALBARANARSTOCK2, 0)) AS ALBARANAR2");
}
QString sqlLineasPedidosReparto()
{
    // The EXISTS looks at the order as a whole and the closing condition at each line. An order
    // with one line of 5 to deliver and another of 0 passes, and then both lines are put to the
    // pending rule. The text ends in a complete condition, so a caller may close a bracket after
    // it or go on with another AND.
    return QStringLiteral("FROM PEDIDOSVENTA P JOIN LINEASPEDIDOVENTA LP ON LP.PEDIDOVENTA = P.IDPEDIDOSVENTA "
                          "WHERE P.EMPRESA = :Empresa AND P.NUMEROREPARTO = :IdReparto AND EXISTS (SELECT 1 FROM LINEASPEDIDOVENTA L2 "
                          "WHERE L2.PEDIDOVENTA = P.IDPEDIDOSVENTA AND L2.CANTIDADALBARANARSTOCK1 > 0) AND ")
        + TDatosRepartos::SqlLineaPendiente(QStringLiteral("LP"));
}
QString sqlAcumuladoPedidos()
{
    QString sumas = sqlSumasPedidos();
    // Outside the derived table its rows are called L, so LP.CANTIDADCAJAS has to become
    // L.CANTIDADCAJAS; with the old alias the statement would not prepare. The output names hold
    // no "LP." and stay as they are.
    sumas.replace(QStringLiteral("LP."), QStringLiteral("L."));
    // MAX over the name keeps one row per article even when its order lines carry different texts.
    // The stock is a subquery on the grouped article id, so the number of order lines does not
    // multiply it.
    return QStringLiteral("SELECT AR.IDARTICULOS AS IDARTICULO, AR.CODIGO AS CODIGOARTICULO, MAX(L.NOMBREARTICULO) AS NOMBREARTICULO, ")
        + sumas
        + QStringLiteral(", (SELECT COALESCE(SUM(AA.STOCKACTUAL1), 0) FROM ARTICULOSALMACEN AA WHERE AA.ARTICULO = AR.IDARTICULOS "
                         "AND AA.ALMACEN = :IdAlmacen) AS STOCKALMACEN "
                         "FROM (SELECT LP.ARTICULO, LP.NOMBREARTICULO, LP.CANTIDADCAJAS, LP.CANTIDADPEDIDASTOCK1, LP.CANTIDADPEDIDASTOCK2, "
                         "LP.CANTIDADALBARANARSTOCK1, LP.CANTIDADALBARANARSTOCK2 ")
        + sqlLineasPedidosReparto()
        + QStringLiteral(") L JOIN ARTICULOS AR ON AR.IDARTICULOS = L.ARTICULO "
                         "GROUP BY AR.IDARTICULOS, AR.CODIGO ORDER BY AR.CODIGO");
}
QString sqlPedidosArticulo()
{
    // The sums are made per order in S before the other tables are joined, so the notes, names and
    // dates need no place in a GROUP BY. The article filter is added behind the pending condition,
    // inside that same subquery.
    return QStringLiteral("SELECT P.IDPEDIDOSVENTA AS IDDOCUMENTO, SD.CODIGO AS SERIE, P.NUMERO, CL.CODIGO AS CODIGOCLIENTE, P.NOMBRECLIENTE, "
                          "RU.CODIGO AS CODIGORUTA, RU.NOMBRE AS NOMBRERUTA, P.LOCALIDADCLIENTE, P.FECHAENTREGA, P.NOTASPEDIDO, "
                          "S.CAJAS, S.PEDIDAS1, S.PEDIDAS2, S.ALBARANAR1, S.ALBARANAR2 "
                          "FROM (SELECT LP.PEDIDOVENTA, ")
        + sqlSumasPedidos() + QStringLiteral(" ") + sqlLineasPedidosReparto()
        + QStringLiteral(" AND LP.ARTICULO = :IdArticulo GROUP BY LP.PEDIDOVENTA) S "
                         "JOIN PEDIDOSVENTA P ON P.IDPEDIDOSVENTA = S.PEDIDOVENTA "
                         "LEFT JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = P.SERIEDOCUMENTO "
                         "LEFT JOIN CLIENTES CL ON CL.IDCLIENTES = P.CLIENTE "
                         "LEFT JOIN RUTAS RU ON RU.IDRUTAS = P.RUTA "
                         "ORDER BY SD.CODIGO, P.NUMERO, P.IDPEDIDOSVENTA");
}

// The line's name is part of the grouping here, unlike in the orders' summary: an article written
// with two names on the notes gives two rows. Each of those rows carries the article's whole
// stock, so STOCKALMACEN must not be added up over rows.
const char *const kSqlAcumuladoAlbaranes =
    "SELECT AR.IDARTICULOS AS IDARTICULO, AR.CODIGO AS CODIGOARTICULO, L.NOMBREARTICULO, "
    "SUM(COALESCE(L.CANTIDADCAJAS, 0)) AS CAJAS, SUM(COALESCE(L.CANTIDADSTOCK1, 0)) AS UNIDADES1, "
    "SUM(COALESCE(L.CANTIDADSTOCK2, 0)) AS UNIDADES2, "
    "(SELECT COALESCE(SUM(AA.STOCKACTUAL1), 0) FROM ARTICULOSALMACEN AA WHERE AA.ARTICULO = AR.IDARTICULOS AND AA.ALMACEN = :IdAlmacen) AS STOCKALMACEN "
    "FROM ALBARANESVENTA A JOIN LINEASALBARANVENTA L ON L.ALBARANVENTA = A.IDALBARANESVENTA "
    "JOIN ARTICULOS AR ON AR.IDARTICULOS = L.ARTICULO "
    "WHERE A.NUMEROREPARTO = :IdReparto "
    "GROUP BY AR.IDARTICULOS, AR.CODIGO, L.NOMBREARTICULO ORDER BY AR.CODIGO";

// Lines of the same article within one note are added together: a note with lines of 3 and 2 units
// shows 5.
const char *const kSqlAlbaranesArticulo =
    "SELECT SD.CODIGO AS SERIE, A.NUMERO, CL.CODIGO AS CODIGOCLIENTE, A.NOMBRECLIENTE, "
    "SUM(COALESCE(L.CANTIDADCAJAS, 0)) AS CAJAS, SUM(COALESCE(L.CANTIDADSTOCK1, 0)) AS UNIDADES1, "
    "SUM(COALESCE(L.CANTIDADSTOCK2, 0)) AS UNIDADES2, RU.CODIGO AS CODIGORUTA, CL.LOCALIDAD, "
    "A.FECHAALBARAN, A.NOTASALBARAN "
    "FROM ALBARANESVENTA A JOIN LINEASALBARANVENTA L ON L.ALBARANVENTA = A.IDALBARANESVENTA "
    "LEFT JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = A.SERIEDOCUMENTO "
    "LEFT JOIN CLIENTES CL ON CL.IDCLIENTES = A.CLIENTE "
    "LEFT JOIN RUTAS RU ON RU.IDRUTAS = A.RUTA "
    "WHERE A.NUMEROREPARTO = :IdReparto AND L.ARTICULO = :IdArticulo "
    "GROUP BY SD.CODIGO, A.NUMERO, CL.CODIGO, A.NOMBRECLIENTE, RU.CODIGO, CL.LOCALIDAD, A.FECHAALBARAN, A.NOTASALBARAN "
    "ORDER BY SD.CODIGO, A.NUMERO";

// A null or missing value reads as 0, which this code takes as "no id" or "switched off".
int entero(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}
}

// Passes the write of a row to the Grabar handler, so this class needs no knowledge of the host's
// procedures. Without a handler nothing is written.
void TLineasAlbaranReparto::grabarFila(bool insercion)
{
    if (!Grabar)
        return;
    const QVariant id = Grabar(*this, insercion);
    // The new id goes into the row so that a later edit of it can name its line. An empty answer,
    // as GrabarLineaAlbaran gives for a line without an article, leaves the id as it was.
    if (insercion && id.isValid() && !id.isNull() && EsCampoValido(QStringLiteral("IDLINEASALBARANVENTA")))
        SetValor(QStringLiteral("IDLINEASALBARANVENTA"), id);
}

// Sets up texts and handlers only. The datasets are opened later, by AbrirReparto and the Abrir
// methods for lines and articles, once their parameters are known. All of them share the
// connection of the TDatosRepartos object, so their reads see what an open unit of work has
// written.
TLiquidacionRepartos::TLiquidacionRepartos(TDatosRepartos &repartos)
    : tPedidosReparto(QStringLiteral("tPedidosReparto"), &repartos.Conexion()),
      tAlbaranesReparto2(QStringLiteral("tAlbaranesReparto2"), &repartos.Conexion()),
      tLineasAlbaranVenta(QStringLiteral("tLineasAlbaranVenta"), &repartos.Conexion()),
      qAcumuladoPedidos(QStringLiteral("qAcumuladoPedidos"), &repartos.Conexion()),
      qAcumuladoAlbaranes(QStringLiteral("qAcumuladoAlbaranes"), &repartos.Conexion()),
      qAlbaranesArticulo(QStringLiteral("qAlbaranesArticulo"), &repartos.Conexion()),
      qPedidosArticulo(QStringLiteral("qPedidosArticulo"), &repartos.Conexion()),
      m_rep(repartos)
{
    tPedidosReparto.setSql(QString::fromLatin1(kSqlPedidos));
    tAlbaranesReparto2.setSql(QString::fromLatin1(kSqlAlbaranes));
    qAcumuladoPedidos.setSql(sqlAcumuladoPedidos());
    qPedidosArticulo.setSql(sqlPedidosArticulo());
    qAcumuladoAlbaranes.setSql(QString::fromLatin1(kSqlAcumuladoAlbaranes));
    qAlbaranesArticulo.setSql(QString::fromLatin1(kSqlAlbaranesArticulo));

    tLineasAlbaranVenta.Tabla = QStringLiteral("LINEASALBARANVENTA");
    tLineasAlbaranVenta.CampoClave = QStringLiteral("IDLINEASALBARANVENTA");
    tLineasAlbaranVenta.setSql(QString::fromLatin1(kSqlLineasAlbaran));
    // The first four columns come from the query and not from the line's table, and the amounts
    // are there to be seen, not typed. CODIGOARTICULO is left out of the list on purpose: typing
    // it in a new line is a way to choose the article.
    tLineasAlbaranVenta.AntesDeAbrir = [](TnxConjuntoDatos &d) {
        for (const char *c : {"STOCKALMACEN", "STOCKACUMULADO", "CLIENTEALBARAN",
                              "LINEAPEDIDOORIGEN", "IMPORTEBRUTO", "BASEIMPONIBLE", "IMPORTELINEA", "IMPORTEIVA",
                              "IMPORTERECARGO", "IMPORTEDESCUENTOS"})
            if (d.EsCampoValido(QString::fromLatin1(c)))
                d.setSoloLectura(QString::fromLatin1(c), true);
    };
    tLineasAlbaranVenta.AlNuevoRegistro = [this](TnxConjuntoDatos &d) { NuevaLineaAlbaran(d); };
    // Turns the dataset's row into the name-to-value table that GrabarLineaAlbaran takes. What it
    // returns goes back to grabarFila, and an exception from it leaves the row unwritten.
    tLineasAlbaranVenta.Grabar = [this](TnxConjuntoDatos &d, bool insercion) {
        // Typing the article's code in a new line fills it from the article.
        if (insercion && entero(d.Valor(QStringLiteral("ARTICULO"))) == 0
            && !d.Valor(QStringLiteral("CODIGOARTICULO")).toString().trimmed().isEmpty()) {
            const int articulo = ArticuloPorCodigo(d.Valor(QStringLiteral("CODIGOARTICULO")).toString().trimmed());
            // A code that is not found leaves ARTICULO at 0, and GrabarLineaAlbaran then drops the
            // line without an error.
            if (articulo > 0) {
                // Quantity and price are set aside before the article fills the row and put back
                // after it, so the figures typed by the user are the ones written.
                const QVariant c1 = d.Valor(QStringLiteral("CANTIDADSTOCK1")), precio = d.Valor(QStringLiteral("PRECIO"));
                ArticuloLineaAlbaran(d, articulo);
                d.SetValor(QStringLiteral("CANTIDADSTOCK1"), c1);
                d.SetValor(QStringLiteral("PRECIO"), precio);
            }
        }
        QHash<QString, QVariant> linea;
        // Only columns the procedures know are copied. One that the row lacks is simply absent,
        // and GrabarLineaAlbaran then sends an empty value for it.
        for (const QString &c : LineaAlbaranHost::kColumnas)
            if (d.EsCampoValido(c))
                linea.insert(c, d.Valor(c));
        // The id is not in kColumnas because the insert procedure does not take it. An edit needs
        // it twice: for the procedure's IDLINEA and to find the matching load line.
        linea.insert(QStringLiteral("IDLINEASALBARANVENTA"), d.Valor(QStringLiteral("IDLINEASALBARANVENTA")));
        return GrabarLineaAlbaran(linea, insercion);
    };
}

TLiquidacionRepartos::~TLiquidacionRepartos() = default;

TDatos &TLiquidacionRepartos::datos() { return m_rep.datos(); }
FbConexion &TLiquidacionRepartos::Conexion() { return m_rep.Conexion(); }

// Gives the statement stored under the key and creates it on first use. The text is looked at only
// that first time, so two different texts must never share a key. As the same object is handed out
// again, a caller has to finish reading and close it before anything else asks for that key.
FbSentencia &TLiquidacionRepartos::sentencia(const QString &clave, const QString &sql)
{
    auto &s = m_sentencias[clave];
    if (!s)
        s = std::make_unique<FbSentencia>(Conexion(), sql);
    return *s;
}

// Runs a statement and then reports the step's name to the DespuesDePaso hook, if one is set. The
// hook is called before the surrounding unit commits, so a standard exception thrown from it
// undoes the step just as a failing statement does.
void TLiquidacionRepartos::ejecutar(FbSentencia &s, const QString &paso)
{
    m_rep.ejecutar(s);
    if (DespuesDePaso)
        DespuesDePaso(paso);
}

// ---------------------------------------------------------------- showing

void TLiquidacionRepartos::CerrarReparto()
{
    // The header and the order lines belong to m_rep but show the same load, so they are closed
    // along with the datasets of this class.
    tLineasAlbaranVenta.Cerrar();
    tPedidosReparto.Cerrar();
    tAlbaranesReparto2.Cerrar();
    qAcumuladoPedidos.Cerrar();
    qAcumuladoAlbaranes.Cerrar();
    qAlbaranesArticulo.Cerrar();
    qPedidosArticulo.Cerrar();
    m_rep.tRepartosCabeceras.Cerrar();
    m_rep.qLineasPedidosReparto.Cerrar();
    m_reparto = 0;
    // No load is -1 and not 0, because 0 is a real state. With -1, ListaIds turns to the closed
    // list of notes and returns nothing.
    m_estado = -1;
}

void TLiquidacionRepartos::AbrirReparto(int IdReparto)
{
    // Closing comes first so that an id that does not exist leaves an empty screen with no load
    // number, and not the data of the load shown before.
    CerrarReparto();
    m_rep.AbrirRepartoCabecera(IdReparto);
    if (m_rep.tRepartosCabeceras.Vacio())
        return;
    m_reparto = IdReparto;
    // A null state reads as 0, so such a load is shown as pending.
    m_estado = entero(m_rep.tRepartosCabeceras.Valor(QStringLiteral("ESTADO")));
    const int origen = entero(m_rep.tRepartosCabeceras.Valor(QStringLiteral("IDALMACENORIGEN")));
    // Only one side is opened: the orders and their summary for a pending load, the notes and
    // theirs for a later state. Other methods rely on this, since a closed list means that it does
    // not apply.
    if (m_estado == 0) {
        tPedidosReparto.setParametro(QStringLiteral("Empresa"), datos().EmpresaActual());
        tPedidosReparto.setParametro(QStringLiteral("IdReparto"), IdReparto);
        tPedidosReparto.Abrir();
        qAcumuladoPedidos.setParametro(QStringLiteral("Empresa"), datos().EmpresaActual());
        qAcumuladoPedidos.setParametro(QStringLiteral("IdReparto"), IdReparto);
        // The stock compared with the orders is that of the store the goods leave from, not that
        // of the truck.
        qAcumuladoPedidos.setParametro(QStringLiteral("IdAlmacen"), origen);
        qAcumuladoPedidos.Abrir();
    } else {
        tAlbaranesReparto2.setParametro(QStringLiteral("IdReparto"), IdReparto);
        tAlbaranesReparto2.Abrir();
        qAcumuladoAlbaranes.setParametro(QStringLiteral("IdReparto"), IdReparto);
        qAcumuladoAlbaranes.setParametro(QStringLiteral("IdAlmacen"), origen);
        qAcumuladoAlbaranes.Abrir();
    }
}

// Reads the state from the database without a lock and gives -1 when the load does not exist. The
// answer may be out of date a moment later, so a step that acts on it checks again with
// bloquearEnEstado.
int TLiquidacionRepartos::EstadoReparto(int IdReparto)
{
    const Cabecera c = leerCabecera(IdReparto, false);
    return c.existe ? c.Estado : -1;
}

// IdAlmacen does not filter the lines; it only says which store's stock goes into STOCKALMACEN.
void TLiquidacionRepartos::AbrirLineasAlbaran(int IdAlbaran, int IdAlmacen)
{
    tLineasAlbaranVenta.Cerrar();
    tLineasAlbaranVenta.setParametro(QStringLiteral("IdAlbaran"), IdAlbaran);
    tLineasAlbaranVenta.setParametro(QStringLiteral("IdAlmacen"), IdAlmacen);
    tLineasAlbaranVenta.Abrir();
}

void TLiquidacionRepartos::AbrirAlbaranesArticulo(int IdArticulo)
{
    // The load is taken from m_reparto, so AbrirReparto must have run before. The dataset is
    // closed first so that it is read again with the new parameters.
    qAlbaranesArticulo.Cerrar();
    qAlbaranesArticulo.setParametro(QStringLiteral("IdReparto"), m_reparto);
    qAlbaranesArticulo.setParametro(QStringLiteral("IdArticulo"), IdArticulo);
    qAlbaranesArticulo.Abrir();
}

// The counterpart of AbrirAlbaranesArticulo for a load still made of orders. It uses the same line
// rule as the summary, so its rows add up to the figures of the article's summary row.
void TLiquidacionRepartos::AbrirPedidosArticulo(int IdArticulo)
{
    qPedidosArticulo.Cerrar();
    qPedidosArticulo.setParametro(QStringLiteral("Empresa"), datos().EmpresaActual());
    qPedidosArticulo.setParametro(QStringLiteral("IdReparto"), m_reparto);
    qPedidosArticulo.setParametro(QStringLiteral("IdArticulo"), IdArticulo);
    qPedidosArticulo.Abrir();
}

// Tells whether a row of the orders' summary asks for more than the origin store can give. The
// comparison is in unit 1 and its rule is that of TDatosRepartos::FaltaStock, so the two places
// cannot drift apart.
bool TLiquidacionRepartos::AcumuladoSinStock(int fila) const
{
    const TnxConjuntoDatos &d = qAcumuladoPedidos;
    const int a = d.IndiceCampo(QStringLiteral("ALBARANAR1")), st = d.IndiceCampo(QStringLiteral("STOCKALMACEN"));
    // A closed summary, a missing column or a row out of range counts as no shortage, so callers
    // may ask at any time.
    if (!d.Activo() || a < 0 || st < 0 || fila < 0 || fila >= d.NumFilas())
        return false;
    return TDatosRepartos::FaltaStock(d.Valor(fila, a).toDouble(), d.Valor(fila, st).toDouble());
}

QVector<TDatosRepartos::Elemento> TLiquidacionRepartos::AgentesPreventa()
{
    // UPPER makes the type match however it was typed, such as "Preventa" or "PREVENTA". Codes and
    // names are trimmed of their padding before they are returned.
    FbSentencia &q = sentencia(QStringLiteral("preventa"),
                               QStringLiteral("SELECT IDAGENTESVENTA, CODIGO, NOMBRE FROM AGENTESVENTA "
                                              "WHERE UPPER(TIPOAGENTE) = 'PREVENTA' ORDER BY CODIGO"));
    m_rep.abrir(q);
    QVector<TDatosRepartos::Elemento> r;
    while (q.siguiente())
        r.append({int(q.entero(0)), q.esNulo(1) ? QString() : q.texto(1).trimmed(), q.esNulo(2) ? QString() : q.texto(2).trimmed()});
    q.cerrar();
    return r;
}

// Fills only the two capacities of t, for a store given by its id, and leaves the other totals as
// they are. Unlike CalcularTotalesCarga it does not go through a saved load header.
void TLiquidacionRepartos::CapacidadesCamion(int IdAlmacen, TotalesCargaReparto &t)
{
    FbSentencia &c = sentencia(QStringLiteral("capacidad_almacen"),
                               QStringLiteral("SELECT CAPACIDADKG, CAPACIDADVOLUMEN FROM ALMACENES WHERE IDALMACENES = :Id"));
    c.setParametro(QStringLiteral("Id"), IdAlmacen);
    m_rep.abrir(c);
    t.CapacidadKG = t.CapacidadVolumen = 0;
    if (c.siguiente()) {
        // Decimals are cut and not rounded: 1500.9 kilos count as 1500. A null capacity, like a
        // store that is not found, gives 0.
        t.CapacidadKG = c.esNulo(0) ? 0 : qint64(std::trunc(c.doble(0)));
        t.CapacidadVolumen = c.esNulo(1) ? 0 : qint64(std::trunc(c.doble(1)));
    }
    c.cerrar();
}

bool TLiquidacionRepartos::ComprobarCabecera(int Conductor, int Origen, int Destino, int Ruta)
{
    // The chain stops at the first thing missing, so the user gets one message at a time. With
    // driver 5, origin 0 and destination 0 only the origin is asked for.
    const QString *falta = Conductor <= 0 ? &MensajesRepartos::FaltaConductor
        : Origen <= 0                     ? &MensajesRepartos::FaltaOrigen
        : Destino <= 0                    ? &MensajesRepartos::FaltaDestino
        : Ruta <= 0                       ? &MensajesRepartos::FaltaRuta
                                          : nullptr;
    if (falta)
        Aviso(M::Titulo, *falta);
    return !falta;
}

bool TLiquidacionRepartos::HayAlbaranesFacturados() const
{
    // Looks at the notes on screen, not at the database. A pending load has its notes closed, so
    // the answer for it is false.
    const int c = tAlbaranesReparto2.IndiceCampo(QStringLiteral("IDFACTURAVENTA"));
    if (!tAlbaranesReparto2.Activo() || c < 0)
        return false;
    for (int f = 0; f < tAlbaranesReparto2.NumFilas(); ++f)
        if (entero(tAlbaranesReparto2.Valor(f, c)) != 0)
            return true;
    return false;
}

QVector<int> TLiquidacionRepartos::ListaIds() const
{
    // The casts bring both datasets to their common base, as the two branches of the conditional
    // need one type. The state picks the list in the same way as AbrirReparto does.
    const TnxConjuntoDatos &d = m_estado == 0 ? static_cast<const TnxConjuntoDatos &>(tPedidosReparto)
                                              : static_cast<const TnxConjuntoDatos &>(tAlbaranesReparto2);
    QVector<int> r;
    const int c = d.IndiceCampo(QStringLiteral("IDDOCUMENTO"));
    if (!d.Activo() || c < 0)
        return r;
    for (int f = 0; f < d.NumFilas(); ++f)
        r << entero(d.Valor(f, c));
    return r;
}

// Adds up boxes, units, volume and weight of a load, from order lines when Estado is 0 and from
// note lines otherwise. Only lines above 0 units count, so a return does not take anything off the
// weight. A line whose article is not found counts as an ordinary one with no weight or volume.
TotalesCargaReparto TLiquidacionRepartos::CalcularTotalesCarga(int IdReparto, int Estado)
{
    TotalesCargaReparto t;
    // One query for the whole load, grouped only by whether the article is
    // kept in two units: those weigh what their second unit says.
    FbSentencia &q = Estado == 0
        ? sentencia(QStringLiteral("totales_pedidos"),
                    QStringLiteral("SELECT COALESCE(A.DOBLESTOCK, 0), COUNT(DISTINCT P.IDPEDIDOSVENTA), "
                                   "SUM(COALESCE(LP.CANTIDADCAJAS, 0)), SUM(LP.CANTIDADALBARANARSTOCK1), "
                                   "SUM(COALESCE(A.VOLUMEN, 0) * LP.CANTIDADALBARANARSTOCK1), "
                                   "SUM(COALESCE(LP.CANTIDADALBARANARSTOCK2, 0)), SUM(COALESCE(A.PESOUNIDAD, 0) * LP.CANTIDADALBARANARSTOCK1) "
                                   "FROM PEDIDOSVENTA P JOIN LINEASPEDIDOVENTA LP ON LP.PEDIDOVENTA = P.IDPEDIDOSVENTA "
                                   "LEFT JOIN ARTICULOS A ON A.IDARTICULOS = LP.ARTICULO "
                                   "WHERE P.EMPRESA = :Empresa AND P.NUMEROREPARTO = :Id AND LP.CANTIDADALBARANARSTOCK1 > 0 "
                                   "GROUP BY COALESCE(A.DOBLESTOCK, 0)"))
        : sentencia(QStringLiteral("totales_albaranes"),
                    QStringLiteral("SELECT COALESCE(A.DOBLESTOCK, 0), COUNT(DISTINCT AV.IDALBARANESVENTA), "
                                   "SUM(COALESCE(L.CANTIDADCAJAS, 0)), SUM(L.CANTIDADSTOCK1), "
                                   "SUM(COALESCE(A.VOLUMEN, 0) * L.CANTIDADSTOCK1), "
                                   "SUM(COALESCE(L.CANTIDADSTOCK2, 0)), SUM(COALESCE(A.PESOUNIDAD, 0) * L.CANTIDADSTOCK1) "
                                   "FROM ALBARANESVENTA AV JOIN LINEASALBARANVENTA L ON L.ALBARANVENTA = AV.IDALBARANESVENTA "
                                   "LEFT JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO "
                                   "WHERE AV.NUMEROREPARTO = :Id AND L.CANTIDADSTOCK1 > 0 "
                                   "GROUP BY COALESCE(A.DOBLESTOCK, 0)"));
    // Only the orders' statement has this parameter; setting it without asking would name one that
    // the notes' statement does not know.
    if (q.tieneParametro(QStringLiteral("Empresa")))
        q.setParametro(QStringLiteral("Empresa"), datos().EmpresaActual());
    q.setParametro(QStringLiteral("Id"), IdReparto);
    m_rep.abrir(q);
    while (q.siguiente()) {
        const bool doble = q.entero(0) == 1;
        t.Cajas += q.esNulo(2) ? 0.0 : q.doble(2);
        t.Unidades += q.esNulo(3) ? 0.0 : q.doble(3);
        t.Volumen += q.esNulo(4) ? 0.0 : q.doble(4);
        // For a two-unit article the second unit is taken as the weight itself: 10 units with 24.5
        // in unit 2 weigh 24.5. For the others the weight is units by unit weight: 10 units of
        // 0.75 weigh 7.5.
        t.Peso += doble ? (q.esNulo(5) ? 0.0 : q.doble(5)) : (q.esNulo(6) ? 0.0 : q.doble(6));
    }
    q.cerrar();
    // The documents are counted from the open list and not from the query's COUNT, because an
    // order holding both kinds of article appears in two groups and would count twice. The list
    // also includes documents with nothing to deliver. For a load that is not the open one the
    // number is 0.
    t.Documentos = m_reparto == IdReparto ? int(ListaIds().size()) : 0;
    // The truck's capacities, whole kilos and whole volume units.
    FbSentencia &c = sentencia(QStringLiteral("capacidad"),
                               QStringLiteral("SELECT AD.CAPACIDADKG, AD.CAPACIDADVOLUMEN FROM REPARTOSCABECERA C "
                                              "JOIN ALMACENES AD ON AD.IDALMACENES = C.IDALMACENDESTINO "
                                              "WHERE C.IDREPARTOSCABECERA = :Id"));
    c.setParametro(QStringLiteral("Id"), IdReparto);
    m_rep.abrir(c);
    if (c.siguiente()) {
        t.CapacidadKG = c.esNulo(0) ? 0 : qint64(std::trunc(c.doble(0)));
        t.CapacidadVolumen = c.esNulo(1) ? 0 : qint64(std::trunc(c.doble(1)));
    }
    c.cerrar();
    return t;
}

// ---------------------------------------------------------------- header

TLiquidacionRepartos::Cabecera TLiquidacionRepartos::leerCabecera(int IdReparto, bool bloquear)
{
    // The plain reading also brings the driver's code, through a subquery that gives null when
    // there is no driver, so the header row is still found.
    const QString sql = QStringLiteral(
        "SELECT C.ESTADO, C.IDALMACENORIGEN, C.IDALMACENDESTINO, C.IDPARTEALMACEN_CARGA, "
        "(SELECT R.CODIGO FROM REPARTIDORES R WHERE R.IDREPARTIDORES = C.IDCONDUCTOR) "
        "FROM REPARTOSCABECERA C WHERE C.IDREPARTOSCABECERA = :Id");
    // Firebird accepts WITH LOCK only on a single table, so this form takes plain columns. The
    // lock lasts until the transaction ends, which is why this form belongs inside a unit of work.
    // The two texts have separate keys because sentencia would otherwise reuse the first one.
    FbSentencia &q = bloquear ? sentencia(QStringLiteral("cab_lock"), QStringLiteral("SELECT ESTADO, IDALMACENORIGEN, IDALMACENDESTINO, "
                                                                                    "IDPARTEALMACEN_CARGA, IDCONDUCTOR FROM REPARTOSCABECERA "
                                                                                    "WHERE IDREPARTOSCABECERA = :Id WITH LOCK"))
                              : sentencia(QStringLiteral("cab"), sql);
    q.setParametro(QStringLiteral("Id"), IdReparto);
    m_rep.abrir(q);
    Cabecera c;
    if (q.siguiente()) {
        c.existe = true;
        c.Estado = q.esNulo(0) ? 0 : int(q.entero(0));
        c.Origen = q.esNulo(1) ? 0 : int(q.entero(1));
        c.Destino = q.esNulo(2) ? 0 : int(q.entero(2));
        c.Parte = q.esNulo(3) ? 0 : int(q.entero(3));
        // In the locking form column 4 is the driver's id and not the code, so it is not read and
        // CodigoConductor stays empty.
        if (!bloquear)
            c.CodigoConductor = q.esNulo(4) ? QString() : q.texto(4).trimmed();
    }
    q.cerrar();
    return c;
}

// Locks the header and says whether the load exists and is in the expected state. The header is
// copied to c whatever the answer, so a caller must look at the result before using it.
bool TLiquidacionRepartos::bloquearEnEstado(int IdReparto, int Estado, Cabecera *c)
{
    const Cabecera ahora = leerCabecera(IdReparto, true);
    if (c)
        *c = ahora;
    return ahora.existe && ahora.Estado == Estado;
}

// The columns written depend on the target: state 1 fills CONFIRMACION_FECHA and
// CONFIRMACION_USUARIO, and any other the VALIDACION pair. The text therefore differs per target,
// and so does the key, estado1 or estado2. A further state would need its own branch here.
void TLiquidacionRepartos::cambiarEstado(int IdReparto, int De, int A)
{
    // Guarded by the state it comes from: an update that changes no row
    // means someone else moved the load, and the whole step is undone.
    FbSentencia &u = sentencia(QStringLiteral("estado%1").arg(A),
                               QStringLiteral("UPDATE REPARTOSCABECERA SET ESTADO = :A, %1_FECHA = :Ahora, %1_USUARIO = :Usuario, "
                                              "FECHAMODIFICACION = :Ahora, USUARIOMODIFICACION = :Usuario "
                                              "WHERE IDREPARTOSCABECERA = :Id AND ESTADO = :De")
                                   .arg(A == 1 ? QStringLiteral("CONFIRMACION") : QStringLiteral("VALIDACION")));
    u.setParametro(QStringLiteral("A"), A);
    u.setParametro(QStringLiteral("De"), De);
    u.setParametro(QStringLiteral("Ahora"), Reloj::ahora());
    u.setParametro(QStringLiteral("Usuario"), datos().IdUsuarioConectado());
    u.setParametro(QStringLiteral("Id"), IdReparto);
    ejecutar(u, QStringLiteral("ESTADO"));
    // The exception leaves the caller's body and reaches enUnaUnidad, which undoes what was done
    // before this point and shows the text.
    if (u.filasAfectadas() != 1)
        throw ErrorCubalia(M::EstadoCambiado);
}

// Runs the statements in the order given, all with the same :Id, which each text must contain. The
// first of each pair is both the cache key and the step's name for the hook, so it must differ
// from the other keys of this class.
void TLiquidacionRepartos::ejecutarPasos(std::initializer_list<std::pair<const char *, const char *>> pasos, int Id)
{
    for (const auto &p : pasos) {
        FbSentencia &s = sentencia(QString::fromLatin1(p.first), QString::fromLatin1(p.second));
        s.setParametro(QStringLiteral("Id"), Id);
        ejecutar(s, QString::fromLatin1(p.first));
    }
}

// Runs a body in one unit of work and lets its result decide: Hecho commits, anything else is
// undone. fallo is a text with a place for the error's message. Since a failure is told here and
// returned as Fallido, a caller needs no message of its own.
ResultadoPaso TLiquidacionRepartos::enUnaUnidad(const QString &fallo, const std::function<ResultadoPaso()> &cuerpo)
{
    UnidadTrabajo unidad(Conexion());
    try {
        const ResultadoPaso r = cuerpo();
        if (r == ResultadoPaso::Hecho)
            unidad.confirmar();
        else
            unidad.deshacer();
        return r;
    } catch (const AbortoSilencioso &) {
        // This exception is passed on after undoing and shows no message here. Its handler has to
        // stay ahead of the general one.
        unidad.deshacer();
        throw;
    } catch (const std::exception &e) {
        // The undo comes before the message so that no row stays locked while the user reads it.
        unidad.deshacer();
        Aviso(M::Titulo, fallo.arg(textoError(e)));
        return ResultadoPaso::Fallido;
    }
}

// ---------------------------------------------------------------- confirmation

ResumenCargaReparto TLiquidacionRepartos::Resumen(int IdReparto)
{
    // Count and amount are subqueries of the header row, so a load without orders still returns a
    // row with 0, 0 and its route.
    FbSentencia &q = sentencia(QStringLiteral("resumen"),
                               QStringLiteral("SELECT (SELECT COUNT(*) FROM PEDIDOSVENTA P WHERE P.EMPRESA = :Empresa AND P.NUMEROREPARTO = C.IDREPARTOSCABECERA), "
                                              "(SELECT COALESCE(SUM(P.IMPORTEPEDIDO), 0) FROM PEDIDOSVENTA P WHERE P.EMPRESA = :Empresa "
                                              "AND P.NUMEROREPARTO = C.IDREPARTOSCABECERA), RU.CODIGO, RU.NOMBRE "
                                              "FROM REPARTOSCABECERA C LEFT JOIN RUTAS RU ON RU.IDRUTAS = C.IDRUTA "
                                              "WHERE C.IDREPARTOSCABECERA = :Id"));
    q.setParametro(QStringLiteral("Empresa"), datos().EmpresaActual());
    q.setParametro(QStringLiteral("Id"), IdReparto);
    m_rep.abrir(q);
    ResumenCargaReparto r;
    r.Reparto = IdReparto;
    if (q.siguiente()) {
        r.Pedidos = int(q.entero(0));
        r.Importe = q.esNulo(1) ? 0.0 : q.doble(1);
        // Code and name are joined as "R1 - Norte". A load without a route gives just the
        // separator.
        r.Ruta = (q.esNulo(2) ? QString() : q.texto(2).trimmed()) + QStringLiteral(" - ") + (q.esNulo(3) ? QString() : q.texto(3).trimmed());
    }
    q.cerrar();
    return r;
}

QVector<TLiquidacionRepartos::Serie> TLiquidacionRepartos::SeriesParteCarga()
{
    // Only series of the current company marked for store parts are offered, with the latest year
    // on top.
    FbSentencia &q = sentencia(QStringLiteral("series"),
                               QStringLiteral("SELECT IDSERIESDOCUMENTOS, CODIGO, NOMBRE, EJERCICIO FROM SERIESDOCUMENTOS "
                                              "WHERE EMPRESA = :Empresa AND PARTEALMACENSN = 1 ORDER BY EJERCICIO DESC, CODIGO"));
    q.setParametro(QStringLiteral("Empresa"), datos().EmpresaActual());
    m_rep.abrir(q);
    QVector<Serie> r;
    while (q.siguiente())
        r.append({int(q.entero(0)), q.esNulo(1) ? QString() : q.texto(1), q.esNulo(2) ? QString() : q.texto(2),
                  q.esNulo(3) ? 0 : int(q.entero(3))});
    q.cerrar();
    return r;
}

// Takes a pending load to state 1, with a stock transfer when the goods change store. Both
// questions are asked before the unit opens, so no lock is held while the user thinks. Without a
// confirmar function the load goes ahead; without elegirSerie a load that needs a transfer stops.
ResultadoPaso TLiquidacionRepartos::ConfirmarCarga(int IdReparto,
                                                  const std::function<bool(const ResumenCargaReparto &)> &confirmar,
                                                  const std::function<int(const QVector<Serie> &)> &elegirSerie)
{
    // What the user typed last in the order lines counts.
    m_rep.GrabarLineaPedido();
    const ResumenCargaReparto resumen = Resumen(IdReparto);
    if (confirmar && !confirmar(resumen))
        return ResultadoPaso::NoProcede;
    // The state as it is now, not as the screen last showed it.
    const Cabecera antes = leerCabecera(IdReparto, false);
    if (!antes.existe || antes.Estado != 0)
        return ResultadoPaso::NoProcede;
    // Goods leaving a store for a truck travel with a transfer part; a load
    // that has one already (confirmed once, then put back by hand) does not
    // move its stock again.
    int serie = 0;
    // With origin 3, destination 7 and no part a series is asked for. With a part already made, or
    // with 3 as both stores, the series stays at 0 and is not needed.
    if (antes.Origen != antes.Destino && antes.Parte == 0) {
        serie = elegirSerie ? elegirSerie(SeriesParteCarga()) : 0;
        // A series of 0 or less means none was chosen, and the confirmation stops with nothing
        // written.
        if (serie <= 0)
            return ResultadoPaso::NoProcede;
    }

    const ResultadoPaso r = enUnaUnidad(M::CargaNoConfirmada.arg(IdReparto), [&] {
        Cabecera ahora;
        // The state is checked again under the lock, because time has passed since the first
        // reading. If two users got past the first check, only one of them can get past this one.
        if (!bloquearEnEstado(IdReparto, 0, &ahora))
            return ResultadoPaso::NoProcede;
        // The need for a transfer is judged again on the locked header. If the stores were changed
        // meanwhile and no series was asked for, the step stops here, as a transfer cannot be made
        // without one.
        if (ahora.Origen != ahora.Destino && ahora.Parte == 0) {
            if (serie <= 0)
                return ResultadoPaso::NoProcede;
            FbSentencia &p = sentencia(QStringLiteral("traspaso"),
                                       QStringLiteral("EXECUTE PROCEDURE PRCREAR_PA_TRASPASO_CARGA (:Reparto, :Serie, :Empresa)"));
            p.setParametro(QStringLiteral("Reparto"), IdReparto);
            p.setParametro(QStringLiteral("Serie"), serie);
            p.setParametro(QStringLiteral("Empresa"), datos().EmpresaActual());
            ejecutar(p, QStringLiteral("PRCREAR_PA_TRASPASO_CARGA"));
        }
        // The transfer and the change of state share the unit, so a failure in either leaves
        // neither the stock moved nor the load confirmed.
        cambiarEstado(IdReparto, 0, 1);
        m_rep.CalcularTotalesReparto(IdReparto);
        // The totals are calculated by m_rep without passing through ejecutar, so the hook has to
        // be told by hand.
        if (DespuesDePaso)
            DespuesDePaso(QStringLiteral("PRCALCULARTOTALESREPARTO"));
        return ResultadoPaso::Hecho;
    });
    // The load sheet and the printing wait for the commit, since a program already started or a
    // printed page cannot be undone. The driver's code comes from the first reading, as the locked
    // one does not bring it.
    if (r != ResultadoPaso::Hecho)
        return r;
    // Written: the load sheet for the driver, and the host prints the notes
    // (it tells the user when the host is not running).
    LanzarModuloRVK(IdReparto, antes.CodigoConductor);
    ImprimirAlbaranesRepartoEnHost(IdReparto);
    return ResultadoPaso::Hecho;
}

// ---------------------------------------------------------------- settlement

void TLiquidacionRepartos::CalcularComisionesComplejasReparto(int IdReparto)
{
    FbSentencia &p = sentencia(QStringLiteral("comisiones"),
                               QStringLiteral("EXECUTE PROCEDURE PRCALCULOCOMISIONESCOMPLEJASREP (:PARIDREPARTOCABECERA)"));
    p.setParametro(QStringLiteral("PARIDREPARTOCABECERA"), IdReparto);
    ejecutar(p, QStringLiteral("PRCALCULOCOMISIONESCOMPLEJASREP"));
    Conexion().commitAutomatico();
}

// Changes the quantity to deliver of an order line and the matching load line together, in one
// unit. The order line goes through the dataset and not straight to the table, so the grid shows
// the new figure.
void TLiquidacionRepartos::CambiarAAlbaranar(int IdReparto, int IdLineaPedido, double Cantidad)
{
    TnxConjuntoDatos &d = m_rep.qLineasPedidosReparto;
    // Only a line of the order list now open can be changed; otherwise the call returns with
    // nothing done.
    if (!d.Activo() || !d.Localizar(QStringLiteral("IDLINEASPEDIDOVENTA"), IdLineaPedido))
        return;
    UnidadTrabajo unidad(Conexion());
    try {
        d.Edit();
        d.SetValor(QStringLiteral("CANTIDADALBARANARSTOCK1"), Cantidad);
        m_rep.GrabarLineaPedido();
        // Ordered and loaded units both take the new quantity. With a line going from 12 to 8, the
        // load line holds 8 in both columns, the same as the order line.
        FbSentencia &u = sentencia(QStringLiteral("albaranar"),
                                   QStringLiteral("UPDATE REPARTOSLINEAS SET UNIDADES_PEDIDAS1 = :C1, UNIDADES_CARGADAS1 = :C1 "
                                                  "WHERE LINEAPEDIDO = :Linea AND REPARTOCABECERA = :Reparto"));
        u.setParametro(QStringLiteral("C1"), Cantidad);
        u.setParametro(QStringLiteral("Linea"), IdLineaPedido);
        u.setParametro(QStringLiteral("Reparto"), IdReparto);
        ejecutar(u, QStringLiteral("UNIDADES_CARGADAS1"));
        unidad.confirmar();
    } catch (...) {
        // The undo covers any kind of exception, and the error then goes on to the caller, because
        // this method shows no message itself.
        unidad.deshacer();
        throw;
    }
}

ResultadoPaso TLiquidacionRepartos::ValidarLiquidacion(int IdReparto)
{
    // Edits still open in the order lines and the note lines are written before the settlement, so
    // that it counts what the user typed last.
    m_rep.GrabarLineaPedido();
    if (tLineasAlbaranVenta.Editando())
        tLineasAlbaranVenta.Post();
    // This early look, without a lock, refuses the usual wrong case before a unit is opened. It
    // also stops a load that does not exist, whose state reads as -1.
    if (EstadoReparto(IdReparto) != 1) {
        CajaInformacion(M::Titulo, M::NoCargado);
        return ResultadoPaso::NoProcede;
    }
    return enUnaUnidad(M::RepartoNoLiquidado.arg(IdReparto), [&] {
        // The state may have changed since the first look, so it is tested again on the locked
        // header.
        if (!bloquearEnEstado(IdReparto, 1)) {
            CajaInformacion(M::Titulo, M::NoCargado);
            return ResultadoPaso::NoProcede;
        }
        // The state goes first: the commission rules read a settled load.
        cambiarEstado(IdReparto, 1, 2);
        // A failure in this procedure or in the totals after it also takes back the change to
        // state 2 made above.
        FbSentencia &rvk = sentencia(QStringLiteral("rvk"), QStringLiteral("EXECUTE PROCEDURE PRACTUALIZARREPARTO_RVK (:Id)"));
        rvk.setParametro(QStringLiteral("Id"), IdReparto);
        ejecutar(rvk, QStringLiteral("PRACTUALIZARREPARTO_RVK"));
        m_rep.CalcularTotalesReparto(IdReparto);
        if (DespuesDePaso)
            DespuesDePaso(QStringLiteral("PRCALCULARTOTALESREPARTO"));
        CalcularComisionesComplejasReparto(IdReparto);
        return ResultadoPaso::Hecho;
    });
}

// ---------------------------------------------------------------- deletion

ResultadoPaso TLiquidacionRepartos::EliminarReparto(int IdReparto)
{
    // Only a pending load can go. One that no longer exists reads as -1 and gets the same message.
    if (EstadoReparto(IdReparto) != 0) {
        Aviso(M::Titulo, M::SoloPendientesSeBorran);
        return ResultadoPaso::NoProcede;
    }
    if (!PreguntaSiNo(M::Titulo, M::EliminarReparto))
        return ResultadoPaso::NoProcede;
    // The header is deleted last, after its lines are gone and the orders and notes have let go of
    // it. An order can point at a load through NUMEROREPARTO or through
    // NUMEROREPARTO_SOLO_BARRILES, so a separate update clears those that hold it only in the
    // second column.
    const ResultadoPaso r = enUnaUnidad(M::RepartoNoEliminado.arg(IdReparto), [&] {
        if (!bloquearEnEstado(IdReparto, 0)) {
            Aviso(M::Titulo, M::SoloPendientesSeBorran);
            return ResultadoPaso::NoProcede;
        }
        // Every line of the load goes (their lot reservations with them),
        // and no order or note keeps pointing at a load that is gone.
        ejecutarPasos({{"del_lineas", "DELETE FROM REPARTOSLINEAS WHERE REPARTOCABECERA = :Id"},
                       {"del_pedidos", "UPDATE PEDIDOSVENTA SET NUMEROREPARTO = NULL, REPARTIDOR = NULL, FECHAREPARTO = NULL, "
                                       "NUMEROREPARTO_SOLO_BARRILES = NULL WHERE NUMEROREPARTO = :Id"},
                       {"del_pedidos_barriles", "UPDATE PEDIDOSVENTA SET NUMEROREPARTO_SOLO_BARRILES = NULL WHERE NUMEROREPARTO_SOLO_BARRILES = :Id"},
                       {"del_albaranes", "UPDATE ALBARANESVENTA SET NUMEROREPARTO = NULL, REPARTIDOR = NULL, FECHAREPARTO = NULL "
                                         "WHERE NUMEROREPARTO = :Id"},
                       {"del_cabecera", "DELETE FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA = :Id"}},
                      IdReparto);
        return ResultadoPaso::Hecho;
    });
    if (r != ResultadoPaso::Hecho)
        return r;
    // The screen is cleared only after the commit and only if it shows the deleted load. After a
    // failure the load stays open as it was.
    if (m_reparto == IdReparto)
        CerrarReparto();
    return ResultadoPaso::Hecho;
}

// ---------------------------------------------------------------- note lines

TLiquidacionRepartos::Albaran TLiquidacionRepartos::leerAlbaran(int IdAlbaran)
{
    // Nulls are turned into 0 in the query: Reparto 0 means the note travels in no load, and any
    // invoice id other than 0 makes it Facturado. A note that is not found comes back with existe
    // false.
    FbSentencia &q = sentencia(QStringLiteral("albaran"),
                               QStringLiteral("SELECT A.IDALBARANESVENTA, COALESCE(A.NUMEROREPARTO, 0), COALESCE(A.ALMACEN, 0), "
                                              "COALESCE(A.CLIENTE, 0), COALESCE(A.FACTURAVENTA, 0), SD.CODIGO, A.NUMERO "
                                              "FROM ALBARANESVENTA A LEFT JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = A.SERIEDOCUMENTO "
                                              "WHERE A.IDALBARANESVENTA = :Id"));
    q.setParametro(QStringLiteral("Id"), IdAlbaran);
    m_rep.abrir(q);
    Albaran a;
    if (q.siguiente()) {
        a.existe = true;
        a.Id = int(q.entero(0));
        a.Reparto = int(q.entero(1));
        a.Almacen = int(q.entero(2));
        a.Cliente = int(q.entero(3));
        a.Facturado = q.entero(4) != 0;
        a.Serie = q.esNulo(5) ? QString() : q.texto(5).trimmed();
        a.Numero = q.esNulo(6) ? 0 : int(q.entero(6));
    }
    q.cerrar();
    return a;
}

TLiquidacionRepartos::Albaran TLiquidacionRepartos::albaranDeLinea(int IdLinea)
{
    FbSentencia &q = sentencia(QStringLiteral("albaran_linea"),
                               QStringLiteral("SELECT ALBARANVENTA FROM LINEASALBARANVENTA WHERE IDLINEASALBARANVENTA = :Id"));
    q.setParametro(QStringLiteral("Id"), IdLinea);
    m_rep.abrir(q);
    const int alb = q.siguiente() && !q.esNulo(0) ? int(q.entero(0)) : 0;
    q.cerrar();
    // A line that is unknown, or has no note, gives an empty Albaran, so the caller needs to test
    // only existe.
    return alb ? leerAlbaran(alb) : Albaran{};
}

// Has the host's procedure work out the note's totals from its lines again, so it must run after
// the lines have changed.
void TLiquidacionRepartos::recalcularAlbaran(int IdAlbaran)
{
    FbSentencia &p = sentencia(QStringLiteral("calculo_albaran"),
                               QStringLiteral("EXECUTE PROCEDURE PRCALCULOALBARANLINEASVENTA (:Id)"));
    p.setParametro(QStringLiteral("Id"), IdAlbaran);
    try {
        ejecutar(p, QStringLiteral("PRCALCULOALBARANLINEASVENTA"));
    } catch (const FbError &e) {
        // The database's message is kept and the explanation added below it. The exception still
        // leaves the unit, so a line whose note cannot be calculated is not kept.
        throw ErrorCubalia(e.mensaje() + QStringLiteral("\r\n") + M::ErrorCalculoAlbaran);
    }
}

// Gives a new line its starting values from the note that is current in tAlbaranesReparto2, so
// that list must stand on the right note before a line is added.
void TLiquidacionRepartos::NuevaLineaAlbaran(TnxConjuntoDatos &d)
{
    const TnxConjuntoDatos &a = tAlbaranesReparto2;
    d.SetValor(QStringLiteral("ESTADO"), QStringLiteral("P"));
    d.SetValor(QStringLiteral("TIPODIMENSIONARTICULO"), QStringLiteral("A"));
    // Without a current note only the two fixed values are set. The line then names no note, and
    // GrabarLineaAlbaran refuses it.
    if (!a.Activo() || a.FilaActual() < 0)
        return;
    d.SetValor(QStringLiteral("ALBARANVENTA"), a.Valor(QStringLiteral("IDDOCUMENTO")));
    d.SetValor(QStringLiteral("ALMACEN"), a.Valor(QStringLiteral("IDALMACEN")));
    if (entero(a.Valor(QStringLiteral("APLICARIVASN"))) == 0) {
        d.SetValor(QStringLiteral("PORCENTAJEIVA"), 0.0);
        d.SetValor(QStringLiteral("PORCENTAJERECARGO"), 0.0);
    }
}

int TLiquidacionRepartos::ArticuloPorCodigo(const QString &Codigo)
{
    // The search is limited to the current group of companies, so an equal code of another group
    // is not taken. A code that is not found gives 0.
    FbSentencia &q = sentencia(QStringLiteral("articulo_codigo"),
                               QStringLiteral("SELECT FIRST 1 IDARTICULOS FROM ARTICULOS WHERE CODIGO = CAST(:Codigo AS VARCHAR(18)) "
                                              "AND GRUPOEMPRESAS = :Grupo"));
    q.setParametro(QStringLiteral("Codigo"), Codigo);
    q.setParametro(QStringLiteral("Grupo"), datos().GrupoEmpresasActual());
    m_rep.abrir(q);
    const int id = q.siguiente() ? int(q.entero(0)) : 0;
    q.cerrar();
    return id;
}

// Fills a line with the article's name, units per box and tax, then lets the current note correct
// the tax. It writes neither quantity nor price.
void TLiquidacionRepartos::ArticuloLineaAlbaran(TnxConjuntoDatos &d, int IdArticulo)
{
    FbSentencia &q = sentencia(QStringLiteral("articulo_linea"),
                               QStringLiteral("SELECT A.IDARTICULOS, A.NOMBRE, A.IVA, T.PORCENTAJEIVA, T.PORCENTAJERECARGO, "
                                              "A.UNIDADESCAJA, A.TIPODIMENSIONARTICULO, A.CODIGO "
                                              "FROM ARTICULOS A LEFT JOIN TABLAIVA T ON T.IDTABLAIVA = A.IVA WHERE A.IDARTICULOS = :Id"));
    q.setParametro(QStringLiteral("Id"), IdArticulo);
    m_rep.abrir(q);
    // An unknown article leaves the line untouched.
    if (!q.siguiente()) {
        q.cerrar();
        return;
    }
    d.SetValor(QStringLiteral("ARTICULO"), q.valor(0));
    d.SetValor(QStringLiteral("NOMBREARTICULO"), q.valor(1));
    // Tax type and percentages are held in variables and not written yet, because the note may
    // still replace them below.
    QVariant iva = q.valor(2);
    double pIva = q.esNulo(3) ? 0.0 : q.doble(3), pRec = q.esNulo(4) ? 0.0 : q.doble(4);
    d.SetValor(QStringLiteral("UNIDADESCAJA"), q.valor(5));
    // An article without a dimension type keeps the "A" that NuevaLineaAlbaran put in the line.
    if (!q.esNulo(6))
        d.SetValor(QStringLiteral("TIPODIMENSIONARTICULO"), q.valor(6));
    if (d.EsCampoValido(QStringLiteral("CODIGOARTICULO")))
        d.SetValor(QStringLiteral("CODIGOARTICULO"), q.valor(7));
    q.cerrar();
    // A regime with a fixed VAT type (exports, exempt customers) rules over
    // the article's, with the note's own freight percentages.
    const TnxConjuntoDatos &a = tAlbaranesReparto2;
    if (a.Activo() && a.FilaActual() >= 0) {
        if (entero(a.Valor(QStringLiteral("TIPOIVAFIJO"))) != 0) {
            iva = a.Valor(QStringLiteral("TIPOIVAFIJO"));
            pIva = a.Valor(QStringLiteral("PORCENTAJEIVAPORTESGASTOS")).toDouble();
            pRec = a.Valor(QStringLiteral("PORCENTAJERECARGOPORTESGA")).toDouble();
        }
        // These two tests come after the fixed type so that they win over it too. With an article
        // at 21 and 5.2 on a note that applies VAT but no surcharge, the line gets 21 and 0. The
        // tax type itself stays in the line even when its percentage is 0.
        if (entero(a.Valor(QStringLiteral("APLICARIVASN"))) == 0)
            pIva = 0;
        if (entero(a.Valor(QStringLiteral("APLICARRECARGOSN"))) == 0)
            pRec = 0;
    }
    d.SetValor(QStringLiteral("IVA"), iva);
    d.SetValor(QStringLiteral("PORCENTAJEIVA"), pIva);
    d.SetValor(QStringLiteral("PORCENTAJERECARGO"), pRec);
}

// Writes a note line through the host's procedures, recalculates the note and brings the load line
// and the load's totals into step, all in one unit. linea must carry ALBARANVENTA for an edit as
// well, since the note is found by it. Returns the new id after an insert and an empty value after
// an edit or a dropped line.
QVariant TLiquidacionRepartos::GrabarLineaAlbaran(const QHash<QString, QVariant> &linea, bool insercion)
{
    const int idAlbaran = entero(linea.value(QStringLiteral("ALBARANVENTA")));
    const Albaran alb = leerAlbaran(idAlbaran);
    if (!alb.existe)
        throw ErrorCubalia(M::LineaNoGrabada.arg(QString()));
    // An invoiced note is closed to changes. This is tested before the unit opens, so nothing has
    // to be undone.
    if (alb.Facturado)
        throw ErrorCubalia(M::AlbaranFacturado.arg(alb.Serie).arg(alb.Numero));
    // A line without an article is no line: it is dropped.
    if (insercion && entero(linea.value(QStringLiteral("ARTICULO"))) == 0)
        return {};
    // Below nothing is a return or an empty collected: the note and its load
    // line carry it as it is.
    const double c1 = linea.value(QStringLiteral("CANTIDADSTOCK1")).toDouble();

    QVariant nueva;
    FbConexion &c = Conexion();
    // The switch belongs to m_rep and outlives this call, so its former value is kept and put back
    // on success and in both handlers. A new way out of this method must restore it too.
    const bool totalesPrevios = m_rep.CalcularTotalesRepartoSN;
    UnidadTrabajo unidad(c);
    m_rep.CalcularTotalesRepartoSN = false;
    try {
        // The two calls differ in more than the name: the insert takes the flag for associated
        // lines and no id, the edit takes the id and no flag. That is why the last parameter is
        // set separately below.
        FbSentencia &p = insercion
            ? sentencia(QStringLiteral("linea_ins"), LineaAlbaranHost::Llamada(QStringLiteral("PRINSERTARLINEAALBARANVENTA"), false, true))
            : sentencia(QStringLiteral("linea_upd"), LineaAlbaranHost::Llamada(QStringLiteral("PREDITARLINEAALBARANVENTA"), true, false));
        for (const QString &col : LineaAlbaranHost::kColumnas) {
            QVariant v = linea.value(col);
            // An empty text goes as null, because Firebird cannot turn '' into a number and a
            // blank cell would make the call fail.
            if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
                v = QVariant();
            p.setParametro(QStringLiteral("PAR") + col, v);
        }
        if (insercion)
            p.setParametro(QStringLiteral("INSERTAR_ARTICULO_ASOCIADO"), 1);
        else
            p.setParametro(QStringLiteral("IDLINEA"), linea.value(QStringLiteral("IDLINEASALBARANVENTA")));
        ejecutar(p, insercion ? QStringLiteral("PRINSERTARLINEAALBARANVENTA") : QStringLiteral("PREDITARLINEAALBARANVENTA"));
        // The insert procedure hands back the id of the new line as its first value. It is needed
        // for the load line and for the caller.
        if (insercion)
            nueva = p.valor(0);
        // The host's edit leaves the note's totals as they were.
        recalcularAlbaran(idAlbaran);
        if (insercion) {
            // The new line travels in the load like the others.
            const Cabecera cab = leerCabecera(alb.Reparto, false);
            // The origin store comes from the load's header and the customer from the note. The id
            // of the new note line is passed along, and a quantity below 0 goes in unchanged.
            m_rep.InsertarLineaReparto(alb.Reparto, cab.Origen, alb.Cliente, entero(linea.value(QStringLiteral("ARTICULO"))), 0, 0,
                                       linea.value(QStringLiteral("CANTIDADCAJAS")).toDouble(), c1,
                                       linea.value(QStringLiteral("CANTIDADSTOCK2")).toDouble(), 0, 0, 0, nueva.toInt(), false);
            if (DespuesDePaso)
                DespuesDePaso(QStringLiteral("InsertarLineaReparto"));
        } else {
            // An edit touches only the loaded units, found through the note line's id; the ordered
            // units stay as they were. With 10 ordered and the line changed to 7, the load line
            // reads 10 ordered and 7 loaded.
            FbSentencia &u = sentencia(QStringLiteral("cargadas"),
                                       QStringLiteral("UPDATE REPARTOSLINEAS SET UNIDADES_CARGADAS1 = :C1 WHERE LINEAALBARAN = :Id"));
            u.setParametro(QStringLiteral("C1"), c1);
            u.setParametro(QStringLiteral("Id"), linea.value(QStringLiteral("IDLINEASALBARANVENTA")));
            ejecutar(u, QStringLiteral("UNIDADES_CARGADAS1"));
        }
        // The load's totals come after its line has been written, so they include the change. A
        // note with load 0 has none to bring up to date.
        if (alb.Reparto > 0)
            m_rep.CalcularTotalesReparto(alb.Reparto);
        m_rep.CalcularTotalesRepartoSN = totalesPrevios;
        unidad.confirmar();
    } catch (const AbortoSilencioso &) {
        // A silent abort passes on as it is, so that callers still recognise it. Other standard
        // errors are wrapped below in the text for a line not written.
        m_rep.CalcularTotalesRepartoSN = totalesPrevios;
        unidad.deshacer();
        throw;
    } catch (const std::exception &e) {
        m_rep.CalcularTotalesRepartoSN = totalesPrevios;
        unidad.deshacer();
        throw ErrorCubalia(M::LineaNoGrabada.arg(textoError(e)));
    }
    return nueva;
}

// Deletes a note line along with its load line and its link to the order. The caller knows only
// the line, so the note is looked up first to test for an invoice and to recalculate it
// afterwards.
ResultadoPaso TLiquidacionRepartos::EliminarLineaAlbReparto(int IdLinea)
{
    const Albaran alb = albaranDeLinea(IdLinea);
    if (!alb.existe)
        return ResultadoPaso::NoProcede;
    if (alb.Facturado) {
        Aviso(M::Titulo, M::AlbaranFacturado.arg(alb.Serie).arg(alb.Numero));
        return ResultadoPaso::NoProcede;
    }
    if (!PreguntaSiNo(M::Titulo, M::BorrarLinea))
        return ResultadoPaso::NoProcede;
    return enUnaUnidad(M::LineaNoBorrada, [&] {
        // The load line and the link go first because both refer to the note line; the line itself
        // goes last.
        ejecutarPasos({{"del_lin_reparto", "DELETE FROM REPARTOSLINEAS WHERE LINEAALBARAN = :Id"},
                       {"del_lin_enlace", "DELETE FROM LINEASPEDIDOALBARANVENTA WHERE LINEAALBARANVENTA = :Id"},
                       {"del_lin_albaran", "DELETE FROM LINEASALBARANVENTA WHERE IDLINEASALBARANVENTA = :Id"}},
                      IdLinea);
        // The note is recalculated once the line is gone, so its amount no longer counts it. The
        // load's totals follow in the same unit.
        recalcularAlbaran(alb.Id);
        if (alb.Reparto > 0)
            m_rep.CalcularTotalesReparto(alb.Reparto);
        return ResultadoPaso::Hecho;
    });
}

// ---------------------------------------------------------------- printing

QStringList TLiquidacionRepartos::ArgumentosListado(const ParametrosSesion &p, const QString &CodigoListado, int IdReparto,
                                                   const QString &NombrePrograma)
{
    // The host's printing program reads its arguments by position; the
    // user's password among them is its contract.
    QStringList a = ProgramasAnexos::argumentosFormularios(p, NombrePrograma);
    // Positions 6 to 8 of the common argument list are replaced, so that list must have at least
    // nine entries. For listing "X12" and load 345 they become "1", "X12" and "345". Inserting an
    // entry ahead of them would shift what the printing program reads.
    a[6] = QStringLiteral("1");
    a[7] = CodigoListado;
    a[8] = QString::number(IdReparto);
    return a;
}

void TLiquidacionRepartos::ImprimirListado(const QString &CodigoListado, int IdReparto)
{
    // The running program gives its own file name without the folder, as the last value that the
    // argument list is built from.
    ProgramasAnexos::lanzar(ProgramasAnexos::kFormularios,
                            ArgumentosListado(datos().parametros(), CodigoListado, IdReparto,
                                              QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
}
