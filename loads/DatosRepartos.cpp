/*
 * Data access for delivery loads: datasets for the load header, its lines and the pending lines of
 * an order, plus a set of statements that are prepared once and reused. The constructor hangs the
 * business rules on the datasets, so they run when a record is saved through them. Keyed
 * statements come from sentencia and run through abrir or ejecutar, which count them in
 * SentenciasEnviadas. Header, lines and documents are written by separate methods that commit on
 * their own, and the load's totals come from a stored procedure, run after each line while
 * CalcularTotalesRepartoSN is on.
 */
#include "loads/DatosRepartos.h"
#include "loads/MensajesRepartos.h"
#include "core/FechasNegocio.h"
#include "core/Reloj.h"
#include "db/ConsultaPorBloques.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "db/Formatos.h"

#include <cmath>

namespace {
// For optional references, where 0 means none: the column gets NULL rather than an id that matches
// no row.
QVariant nuloSiCero(int v)
{
    return v == 0 ? QVariant() : QVariant(v);
}
QVariant nuloSiVacio(const QString &s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}
void exigirNoNegativo(double v)
{
    // Zero passes; -0.01 already throws.
    if (v < 0)
        throw ErrorCubalia(MensajesRepartos::CantidadNegativa);
}

// The people, route, warehouses and loading note are all LEFT JOINs, so a header with any of them
// missing still gives its row, with nulls in those columns. C.* brings in the TOTAL_ and COMISION_
// columns that SetnxCamposRepartosCabeceras finds by prefix.
const char *const kSqlCabecera =
    "SELECT C.*, "
    "AV.CODIGO AS CODIGOVENDEDOR, AV.NOMBRE AS NOMBREVENDEDOR, "
    "RC.CODIGO AS CODIGOCONDUCTOR, RC.NOMBRE AS NOMBRECONDUCTOR, "
    "R1.CODIGO AS CODIGOAYUDANTE1, R1.NOMBRE AS NOMBREAYUDANTE1, "
    "R2.CODIGO AS CODIGOAYUDANTE2, R2.NOMBRE AS NOMBREAYUDANTE2, "
    "R3.CODIGO AS CODIGOAYUDANTE3, R3.NOMBRE AS NOMBREAYUDANTE3, "
    "UC.NOMBRE AS USUARIOCONFIRMACION, UV.NOMBRE AS USUARIOVALIDACION, "
    "UA.NOMBRE AS NOMBREUSUARIOALTA, UM.NOMBRE AS NOMBREUSUARIOMODIFICACION, "
    "RU.CODIGO AS CODIGORUTA, RU.NOMBRE AS NOMBRERUTA, "
    "SD.CODIGO AS SERIEPARTECARGA, PA.NUMERO AS NUMEROPARTECARGA, PA.FECHAPARTE AS FECHAPARTECARGA, "
    "AO.CODIGO AS CODIGOALMACENORIGEN, AO.NOMBRE AS NOMBREALMACENORIGEN, "
    "AD.CODIGO AS CODIGOALMACENDESTINO, AD.NOMBRE AS NOMBREALMACENDESTINO, "
    "AD.CAPACIDADKG AS CAPACIDADKGDESTINO, AD.CAPACIDADVOLUMEN AS CAPACIDADVOLUMENDESTINO "
    "FROM REPARTOSCABECERA C "
    "LEFT JOIN AGENTESVENTA AV ON AV.IDAGENTESVENTA = C.IDVENDEDOR "
    "LEFT JOIN REPARTIDORES RC ON RC.IDREPARTIDORES = C.IDCONDUCTOR "
    "LEFT JOIN REPARTIDORES R1 ON R1.IDREPARTIDORES = C.IDAYUDANTE_1 "
    "LEFT JOIN REPARTIDORES R2 ON R2.IDREPARTIDORES = C.IDAYUDANTE_2 "
    "LEFT JOIN REPARTIDORES R3 ON R3.IDREPARTIDORES = C.IDAYUDANTE_3 "
    "LEFT JOIN USUARIOS UC ON UC.IDUSUARIOS = C.CONFIRMACION_USUARIO "
    "LEFT JOIN USUARIOS UV ON UV.IDUSUARIOS = C.VALIDACION_USUARIO "
    "LEFT JOIN USUARIOS UA ON UA.IDUSUARIOS = C.USUARIOALTA "
    "LEFT JOIN USUARIOS UM ON UM.IDUSUARIOS = C.USUARIOMODIFICACION "
    "LEFT JOIN RUTAS RU ON RU.IDRUTAS = C.IDRUTA "
    "LEFT JOIN PARTEALMACEN PA ON PA.IDPARTEALMACEN = C.IDPARTEALMACEN_CARGA "
    "LEFT JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = PA.SERIEDOCUMENTO "
    "LEFT JOIN ALMACENES AO ON AO.IDALMACENES = C.IDALMACENORIGEN "
    "LEFT JOIN ALMACENES AD ON AD.IDALMACENES = C.IDALMACENDESTINO "
    "WHERE C.IDREPARTOSCABECERA = :IdReparto";

// L.* supplies the quantity columns that SetnxCamposRepartosLineas formats by prefix. The line key
// ends the ordering, so several lines of one article keep a fixed order.
const char *const kSqlLineas =
    "SELECT L.*, A.CODIGO AS CODIGOARTICULO, A.NOMBRE AS NOMBREARTICULO, A.TIPOARTICULOENVASE AS TIPOARTICULO, "
    "LO.NUMEROLOTE AS NUMEROLOTE, LO.FECHACADUCIDAD AS FECHACADUCIDADLOTE, "
    "F.CODIGO AS CODIGOFAMILIA, F.NOMBRE AS NOMBREFAMILIA, "
    "CL.CODIGO AS CODIGOCLIENTE, CL.NOMBRE AS NOMBRECLIENTE "
    "FROM REPARTOSLINEAS L "
    "LEFT JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO "
    "LEFT JOIN LOTES LO ON LO.IDLOTES = L.IDLOTE "
    "LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA "
    "LEFT JOIN CLIENTES CL ON CL.IDCLIENTES = L.CLIENTE "
    "WHERE L.REPARTOCABECERA = :IdReparto ORDER BY A.CODIGO, L.IDREPARTOSLINEAS";

// Lists the lines of an order that still have something pending in unit 1; a line pending in unit
// 2 alone does not appear. IdAlmacen affects the STOCKALMACEN figure and not which lines are
// listed, while STOCKACUMULADO adds up all warehouses. The pending expressions come from the same
// functions for the columns and for the condition, so the two cannot drift apart.
QString sqlLineasPedido()
{
    return QStringLiteral(
               "SELECT LP.IDLINEASPEDIDOVENTA, LP.NUMEROLINEA, LP.ARTICULO, A.CODIGO AS CODIGOARTICULO, LP.NOMBREARTICULO, "
               "LP.CANTIDADCAJAS, LP.CANTIDADPEDIDASTOCK1, LP.CANTIDADPEDIDASTOCK2, "
               "LP.CANTIDADALBARANARSTOCK1, LP.CANTIDADALBARANARSTOCK2, "
               "%1 AS PENDIENTE1, %2 AS PENDIENTE2, "
               "(SELECT COALESCE(SUM(AA.STOCKACTUAL1), 0) FROM ARTICULOSALMACEN AA WHERE AA.ARTICULO = LP.ARTICULO AND AA.ALMACEN = :IdAlmacen) AS STOCKALMACEN, "
               "(SELECT COALESCE(SUM(AA.STOCKACTUAL1), 0) FROM ARTICULOSALMACEN AA WHERE AA.ARTICULO = LP.ARTICULO) AS STOCKACUMULADO, "
               "P.CLIENTE AS CLIENTEPEDIDO, COALESCE(A.DOBLESTOCK, 0) AS DOBLESTOCKARTICULO "
               "FROM LINEASPEDIDOVENTA LP "
               "JOIN PEDIDOSVENTA P ON P.IDPEDIDOSVENTA = LP.PEDIDOVENTA "
               "LEFT JOIN ARTICULOS A ON A.IDARTICULOS = LP.ARTICULO "
               "WHERE LP.PEDIDOVENTA = :IdPedido AND %3 "
               "ORDER BY LP.NUMEROLINEA, LP.IDLINEASPEDIDOVENTA")
        .arg(TDatosRepartos::SqlPendiente(QStringLiteral("LP"), 1), TDatosRepartos::SqlPendiente(QStringLiteral("LP"), 2),
             TDatosRepartos::SqlLineaPendiente(QStringLiteral("LP")));
}

// The lot BuscarLoteArticulo suggests: the first available lot of the
// article whose unit-1 stock in the store covers the quantity, by expiry,
// then larger stock first.
const char *const kLoteSugerido =
    "FROM LOTES L JOIN LOTESALMACEN LA ON (LA.LOTE = L.IDLOTES AND LA.ALMACEN = :Almacen) "
    "WHERE L.ARTICULO = :Articulo AND L.DISPONIBLE = 1 AND LA.CANTIDADSTOCK1 >= :Cantidad "
    "ORDER BY L.FECHACADUCIDAD, LA.CANTIDADSTOCK1 DESC, LA.CANTIDADSTOCK2 DESC";

// Whole cents of a quantity, so that binary fractions cannot tip a
// comparison (20.1 against 20.1 computed as 20.099999...).
qint64 centesimas(double v)
{
    // Rounds instead of truncating: 0.29 * 100 is 28.999999999999996 in binary, which a plain cast
    // would turn into 28 and llround turns into 29.
    return qint64(std::llround(RedondearDecimales(2, v) * 100.0));
}
}

// The datasets are built from the parameter datos and not from m_datos, so they do not depend on
// the order in which the members are initialised. Most of the hooks capture this, so they hold
// only while the object stays where it was built.
TDatosRepartos::TDatosRepartos(TDatos &datos)
    : tRepartosCabeceras(QStringLiteral("tRepartosCabeceras"), &datos.sesion().BaseDatosTesela8),
      tRepartosLineas(QStringLiteral("tRepartosLineas"), &datos.sesion().BaseDatosTesela8),
      qLineasPedidosReparto(QStringLiteral("qLineasPedidosReparto"), &datos.sesion().BaseDatosTesela8),
      m_datos(datos)
{
    tRepartosCabeceras.setSql(QString::fromLatin1(kSqlCabecera));
    tRepartosCabeceras.AntesDeAbrir = [this](TnxConjuntoDatos &d) { SetnxCamposRepartosCabeceras(d); };
    // A settled load is closed: its header changes only while the
    // settlement itself allows it; any other edit is dropped silently.
    tRepartosCabeceras.AntesDeGrabar = [this](TnxConjuntoDatos &d) {
        const int campo = d.IndiceCampo(QStringLiteral("ESTADO"));
        // The rule applies to edits and not to inserts. Code that must save a header whose ESTADO
        // reads 2 has to turn PermitirCambioEstadoReparto on first.
        if (d.estado() == TnxConjuntoDatos::Estado::Edicion && campo >= 0 && d.FilaActual() >= 0
            && d.Valor(d.FilaActual(), campo).toInt() == 2 && !PermitirCambioEstadoReparto) {
            // Cancelled before throwing, so the dataset is not left in edit mode with the refused
            // values.
            d.Cancel();
            throw AbortoSilencioso();
        }
    };

    tRepartosLineas.setSql(QString::fromLatin1(kSqlLineas));
    tRepartosLineas.AntesDeAbrir = [this](TnxConjuntoDatos &d) { SetnxCamposRepartosLineas(d); };
    tRepartosLineas.AlNuevoRegistro = [this](TnxConjuntoDatos &d) {
        // A line added through the dataset starts with the current company and with zero amounts
        // in place of nulls.
        d.SetValor(QStringLiteral("IDEMPRESA"), m_datos.EmpresaActual());
        for (const char *c : {"AJUSTES", "DEVOLUCION", "PLANTILLA", "SERVICIOSESP", "TOTAL"})
            d.SetValor(QString::fromLatin1(c), 0.0);
    };
    tRepartosLineas.DespuesDeGrabar = [this](TnxConjuntoDatos &d) {
        // With the flag off, saving a line does not recalculate; code that adds many lines that
        // way has to call CalcularTotalesReparto itself at the end.
        if (CalcularTotalesRepartoSN)
            CalcularTotalesReparto(d.Valor(QStringLiteral("REPARTOCABECERA")).toInt());
    };

    // The query joins the line with its order and its article, so the table and key that the edits
    // belong to are named explicitly.
    qLineasPedidosReparto.Tabla = QStringLiteral("LINEASPEDIDOVENTA");
    qLineasPedidosReparto.CampoClave = QStringLiteral("IDLINEASPEDIDOVENTA");
    qLineasPedidosReparto.setSql(sqlLineasPedido());
    // These columns are joined, calculated or identify the line. What stays editable is the boxes,
    // the ordered quantities and the quantities to deliver.
    for (const char *c : {"IDLINEASPEDIDOVENTA", "NUMEROLINEA", "ARTICULO", "CODIGOARTICULO", "NOMBREARTICULO",
                          "PENDIENTE1", "PENDIENTE2", "STOCKALMACEN", "STOCKACUMULADO", "CLIENTEPEDIDO",
                          "DOBLESTOCKARTICULO"})
        qLineasPedidosReparto.setSoloLectura(QString::fromLatin1(c), true);
    // What is to be delivered is never below nothing, nor above what is
    // still pending of the line: no more can go out than was ordered and
    // not yet served. The ordered quantity follows it, as the line is
    // written back whole.
    qLineasPedidosReparto.AntesDeGrabar = [](TnxConjuntoDatos &d) {
        // All three quantities are checked, including unit 2 of an article kept in a single unit;
        // the upper limit below is the part that skips it.
        for (const char *c : {"CANTIDADALBARANARSTOCK1", "CANTIDADALBARANARSTOCK2", "CANTIDADCAJAS"})
            if (d.Valor(QString::fromLatin1(c)).toDouble() < 0)
                throw ErrorCubalia(MensajesRepartos::CantidadNegativa);
        // Unit 2 is bound only where the article is kept in two units.
        const bool doble = d.Valor(QStringLiteral("DOBLESTOCKARTICULO")).toInt() == 1;
        for (int unidad : {1, 2}) {
            if (unidad == 2 && !doble)
                continue;
            const double albaranar = d.Valor(QStringLiteral("CANTIDADALBARANARSTOCK%1").arg(unidad)).toDouble();
            // An over-served line has a negative pending quantity: ordered 10 and served 12 gives
            // -2. It is taken as 0, so nothing more can be delivered, and the message shows 0
            // rather than -2.
            const double pendiente = std::max(0.0, d.Valor(QStringLiteral("PENDIENTE%1").arg(unidad)).toDouble());
            // Compared in whole cents. With 5 pending, 5.00 gives 500 against 500 and passes,
            // while 5.01 gives 501 and is refused.
            if (centesimas(albaranar) > centesimas(pendiente))
                throw ErrorCubalia(MensajesRepartos::CantidadMayorQuePendiente.arg(
                    Formatos::FormatoNumero(QStringLiteral("#,##0.##"), albaranar),
                    Formatos::FormatoNumero(QStringLiteral("#,##0.##"), pendiente)));
        }
    };
}

// Defined here, where FbCliente.h is included, because the owned statements sit in unique_ptr and
// destroying them needs the complete FbSentencia type.
TDatosRepartos::~TDatosRepartos() = default;

FbConexion &TDatosRepartos::Conexion()
{
    return m_datos.sesion().BaseDatosTesela8;
}

// Ordered less served less cancelled: 10 ordered, 4 served and 1 cancelled leave 5. Each column
// has its own COALESCE because a single null would make the whole result null. The result can be
// negative, and the outer brackets let it be placed inside larger expressions.
QString TDatosRepartos::SqlPendiente(const QString &alias, int unidad)
{
    return QStringLiteral("(COALESCE(%1.CANTIDADPEDIDASTOCK%2, 0) - COALESCE(%1.CANTIDADSERVIDASTOCK%2, 0) "
                          "- COALESCE(%1.CANTIDADCANCELADASTOCK%2, 0))")
        .arg(alias)
        .arg(unidad);
}

QString TDatosRepartos::SqlLineaPendiente(const QString &alias)
{
    // Looks at unit 1 only. Rounding to two decimals keeps a leftover such as 0.004 from holding a
    // line open, and since the test is "not zero" an over-served line still counts.
    return QStringLiteral("ROUND(%1, 2) <> 0").arg(SqlPendiente(alias, 1));
}

void TDatosRepartos::GrabarLineaPedido()
{
    // With no edit open there is nothing to write, so callers may call this at any time.
    if (!qLineasPedidosReparto.Editando())
        return;
    try {
        qLineasPedidosReparto.Post();
    } catch (...) {
        // Refused: the screen shows again what is stored.
        qLineasPedidosReparto.Cancel();
        // Passed on so that the caller stops as well; AbrirLineasPedidosRepartoPendientes depends
        // on it to keep from moving to another order.
        throw;
    }
}

bool TDatosRepartos::LineaPedidoSinStock(int fila) const
{
    const TnxConjuntoDatos &d = qLineasPedidosReparto;
    const int albaranar = d.IndiceCampo(QStringLiteral("CANTIDADALBARANARSTOCK1"));
    const int stock = d.IndiceCampo(QStringLiteral("STOCKALMACEN"));
    // A row outside the list, or a dataset without these columns, counts as not short of stock.
    if (fila < 0 || fila >= d.NumFilas() || albaranar < 0 || stock < 0)
        return false;
    return FaltaStock(d.Doble(fila, albaranar), d.Doble(fila, stock));
}

// The query must return id, code and name in that order. The key identifies the statement, so each
// different SQL text needs a key of its own; null codes and names become empty strings.
QVector<TDatosRepartos::Elemento> TDatosRepartos::lista(const QString &clave, const QString &sql)
{
    FbSentencia &q = sentencia(clave, sql);
    abrir(q);
    QVector<Elemento> r;
    while (q.siguiente())
        r.append({int(q.entero(0)), q.esNulo(1) ? QString() : q.texto(1), q.esNulo(2) ? QString() : q.texto(2)});
    q.cerrar();
    return r;
}

QVector<TDatosRepartos::Elemento> TDatosRepartos::AlmacenesOrigen()
{
    // Truck warehouses are left out as an origin. A null flag is left out too, because comparing
    // null with 0 is not true in SQL.
    return lista(QStringLiteral("lista_origen"),
                 QStringLiteral("SELECT IDALMACENES, CODIGO, NOMBRE FROM ALMACENES WHERE ALMACEN_REPARTO_CAMION = 0 "
                                "AND STOCKDISPONIBLE = 1 ORDER BY CODIGO"));
}

QVector<TDatosRepartos::Elemento> TDatosRepartos::AlmacenesDestino()
{
    // Unlike the origins, truck warehouses are included here.
    return lista(QStringLiteral("lista_destino"),
                 QStringLiteral("SELECT IDALMACENES, CODIGO, NOMBRE FROM ALMACENES WHERE STOCKDISPONIBLE = 1 ORDER BY CODIGO"));
}

// Both variants return every row of REPARTIDORES; the flag changes only who comes first. A person
// with another type, or with none, sorts into the second group, and within each group the order is
// by code.
QVector<TDatosRepartos::Elemento> TDatosRepartos::Repartidores(bool ConductoresPrimero)
{
    return ConductoresPrimero
        ? lista(QStringLiteral("lista_conductores"),
                QStringLiteral("SELECT IDREPARTIDORES, CODIGO, NOMBRE FROM REPARTIDORES "
                               "ORDER BY IIF(UPPER(TIPOREPARTIDOR) = 'CONDUCTOR', 0, 1), CODIGO"))
        : lista(QStringLiteral("lista_ayudantes"),
                QStringLiteral("SELECT IDREPARTIDORES, CODIGO, NOMBRE FROM REPARTIDORES "
                               "ORDER BY IIF(UPPER(TIPOREPARTIDOR) = 'AYUDANTE', 0, 1), CODIGO"));
}

QVector<TDatosRepartos::Elemento> TDatosRepartos::Rutas()
{
    return lista(QStringLiteral("lista_rutas"), QStringLiteral("SELECT IDRUTAS, CODIGO, NOMBRE FROM RUTAS ORDER BY CODIGO"));
}

void TDatosRepartos::ActualizarPedidosReparto(const QVector<int> &IdsPedidos, int IdConductor, int NumRep,
                                              const QDateTime &FechaRep)
{
    // The ids go out in blocks, one UPDATE for each, and every UPDATE is counted through the
    // pointer to SentenciasEnviadas. The values are positional, so their order must follow the SET
    // list: driver, load number, date.
    ConsultaPorBloques::Ejecutar(Conexion(),
                                 QStringLiteral("UPDATE PEDIDOSVENTA SET REPARTIDOR = ?, NUMEROREPARTO = ?, FECHAREPARTO = ?, "
                                                "NUMEROREPARTO_SOLO_BARRILES = NULL WHERE IDPEDIDOSVENTA IN (%1)"),
                                 IdsPedidos, {IdConductor, NumRep, FechaRep}, ConsultaPorBloques::kBloque, &SentenciasEnviadas);
    // One call after all the blocks, not one for each.
    Conexion().commitAutomatico();
}

QString TDatosRepartos::EstadoReparto(const QVariant &Estado)
{
    // Needed before toInt, which would read a null as 0 and show a load without a state as
    // pending.
    if (!Estado.isValid() || Estado.isNull())
        return {};
    switch (Estado.toInt()) {
    case 0: return MensajesRepartos::EstadoPendiente;
    case 1: return MensajesRepartos::EstadoCargado;
    case 2: return MensajesRepartos::EstadoLiquidado;
    default: return {};
    }
}

void TDatosRepartos::AbrirRepartoCabecera(int IdReparto)
{
    // The dataset is closed before the parameter changes and then opened again; otherwise it would
    // go on showing the load read before.
    tRepartosCabeceras.Cerrar();
    tRepartosCabeceras.setParametro(QStringLiteral("IdReparto"), IdReparto);
    tRepartosCabeceras.Abrir();
}

void TDatosRepartos::AbrirRepartoLineas(int IdReparto)
{
    tRepartosLineas.Cerrar();
    tRepartosLineas.setParametro(QStringLiteral("IdReparto"), IdReparto);
    tRepartosLineas.Abrir();
}

void TDatosRepartos::SetnxCamposRepartosCabeceras(TnxConjuntoDatos &d)
{
    const int dec = m_datos.empresa().DecimalesCantidad;
    // Columns are picked by prefix because the query takes C.*: a new TOTAL_ or COMISION_ column
    // gets the company's quantity decimals without a change here.
    for (const QString &c : d.NombresCampos()) {
        if (c.startsWith(QLatin1String("TOTAL_")) || c.startsWith(QLatin1String("COMISION_")))
            d.SetnxCampo(c, TipoVisualizacion::Numero, -1, QString(), 0, dec, true, QString(), QString(), true);
    }
    for (const char *c : {"FECHA", "FECHAPARTECARGA"})
        d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::Fecha, -1, QString(), 0, 0, false, QString(), QString(), true);
    for (const char *c : {"FECHAALTA", "FECHAMODIFICACION", "CONFIRMACION_FECHA", "VALIDACION_FECHA"})
        d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::FechaHora, -1, QString(), 0, 0, false, QString(), QString(), true);
    // Warehouse capacities are shown without decimals, whatever the company's setting.
    for (const char *c : {"CAPACIDADKGDESTINO", "CAPACIDADVOLUMENDESTINO"})
        d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::Numero, -1, QString(), 0, 0, true, QString(), QString(), true);
}

void TDatosRepartos::SetnxCamposRepartosLineas(TnxConjuntoDatos &d)
{
    const int dec = m_datos.empresa().DecimalesCantidad;
    for (const QString &c : d.NombresCampos()) {
        // The prefixes cover the ordered, loaded, sold, returned and other quantity columns alike;
        // weight and volume are matched by their full names.
        if (c.startsWith(QLatin1String("CAJAS_")) || c.startsWith(QLatin1String("UNIDADES_")) || c == QLatin1String("PESO")
            || c == QLatin1String("LITROS"))
            d.SetnxCampo(c, TipoVisualizacion::Numero, -1, QString(), 0, dec, true, QString(), QString(), true);
    }
    d.SetnxCampo(QStringLiteral("FECHACADUCIDADLOTE"), TipoVisualizacion::Fecha, -1, QString(), 0, 0, false, QString(), QString(), true);
    d.SetnxCampo(QStringLiteral("FECHACARGO"), TipoVisualizacion::Fecha, -1, QString(), 0, 0, false, QString(), QString(), true);
    // Prices follow the company's price decimals, not the quantity decimals used above.
    for (const char *c : {"PRECIOMEDIOCOSTE", "PRECIOMEDIOVENTA"})
        d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::Moneda, -1, QString(), 0, m_datos.empresa().DecimalesPrecio, true,
                     QString(), QString(), true);
}

// Creates the statement the first time a key is asked for and returns the same one afterwards. The
// SQL of later calls with that key is ignored, so a text that changes needs another key. The
// statement lives on its own in the heap, so the reference stays good when more keys are added,
// but two uses of one key share the same cursor and parameters.
FbSentencia &TDatosRepartos::sentencia(const QString &clave, const QString &sql)
{
    auto &s = m_sentencias[clave];
    if (!s)
        s = std::make_unique<FbSentencia>(Conexion(), sql);
    return *s;
}

void TDatosRepartos::ejecutar(FbSentencia &s)
{
    ++SentenciasEnviadas;
    s.ejecutar();
}

void TDatosRepartos::abrir(FbSentencia &s)
{
    ++SentenciasEnviadas;
    // Closed first because a reused statement may still be open, for instance when an exception
    // cut short the previous read.
    s.cerrar();
    s.abrir();
}

int TDatosRepartos::ReservarNumeroReparto()
{
    // A Firebird generator works outside transactions: two users cannot draw the same number, and
    // a number drawn for a load that is never saved is not given back, so gaps are normal.
    // RDB$DATABASE is used because it has exactly one row.
    FbSentencia &s = sentencia(QStringLiteral("gen"), QStringLiteral("SELECT GEN_ID(GENIDREPARTOSCABECERA, 1) FROM RDB$DATABASE"));
    abrir(s);
    s.siguiente();
    const int n = int(s.entero(0));
    s.cerrar();
    return n;
}

void TDatosRepartos::InsertarCabeceraReparto(int IdReparto, int IdAlmacenOrigen, int IdAmacenDestino, int IdVendedor,
                                             int IdConductor, int IdAyudante1, int IdAyudante2, int IdAyudante3,
                                             int IdRuta, int DiaRuta, const QString &Referencia,
                                             const QString &Observaciones, const QDateTime &FechaReparto)
{
    // The count decides between updating and inserting, so the same number can be written again
    // without breaking the primary key.
    FbSentencia &existe = sentencia(QStringLiteral("cab_existe"),
                                    QStringLiteral("SELECT COUNT(*) FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA = :Id"));
    existe.setParametro(QStringLiteral("Id"), IdReparto);
    abrir(existe);
    existe.siguiente();
    const bool hay = existe.entero(0) > 0;
    existe.cerrar();

    // Written whether the header is new or not: a regenerated load starts
    // again as pending, unconfirmed, with the zero date in its change and
    // confirmation dates.
    FbSentencia &s = hay
        ? sentencia(QStringLiteral("cab_upd"),
                    QStringLiteral("UPDATE REPARTOSCABECERA SET FECHA = :Fecha, FECHAALTA = :Ahora, FECHAMODIFICACION = :Cero, "
                                   "CONFIRMACION_FECHA = :Cero, GRUPOEMPRESAS = :Grupo, ESTADO = 0, CONFIRMACION_USUARIO = 0, "
                                   "FICHERO_CAB_ALBARANES_PDA = NULL, FICHERO_LIN_ALBARANES_PDA = NULL, FICHERO_PEDIDOS_PDA = NULL, "
                                   "GRUPOZONAS = NULL, INCIDENCIAS = NULL, USUARIOALTA = :Usuario, NUMEROCARGA = :Id, "
                                   "IDALMACENORIGEN = :Origen, IDALMACENDESTINO = :Destino, IDAYUDANTE_1 = :Ay1, "
                                   "IDAYUDANTE_2 = :Ay2, IDAYUDANTE_3 = :Ay3, IDCONDUCTOR = :Conductor, IDRUTA = :Ruta, "
                                   "DIA_RUTA = :Dia, IDVENDEDOR = :Vendedor, OBSERVACIONESREPARTO = :Obs, REFERENCIA = :Ref "
                                   "WHERE IDREPARTOSCABECERA = :Id"))
        : sentencia(QStringLiteral("cab_ins"),
                    QStringLiteral("INSERT INTO REPARTOSCABECERA (IDREPARTOSCABECERA, FECHA, FECHAALTA, FECHAMODIFICACION, "
                                   "CONFIRMACION_FECHA, GRUPOEMPRESAS, ESTADO, CONFIRMACION_USUARIO, FICHERO_CAB_ALBARANES_PDA, "
                                   "FICHERO_LIN_ALBARANES_PDA, FICHERO_PEDIDOS_PDA, GRUPOZONAS, INCIDENCIAS, USUARIOALTA, "
                                   "NUMEROCARGA, IDALMACENORIGEN, IDALMACENDESTINO, IDAYUDANTE_1, IDAYUDANTE_2, IDAYUDANTE_3, "
                                   "IDCONDUCTOR, IDRUTA, DIA_RUTA, IDVENDEDOR, OBSERVACIONESREPARTO, REFERENCIA, REPARTO_SOLO_BARRILES) "
                                   "VALUES (:Id, :Fecha, :Ahora, :Cero, :Cero, :Grupo, 0, 0, NULL, NULL, NULL, NULL, NULL, :Usuario, "
                                   ":Id, :Origen, :Destino, :Ay1, :Ay2, :Ay3, :Conductor, :Ruta, :Dia, :Vendedor, :Obs, :Ref, 2)"));
    // Both statements use the same parameter names, so one block of assignments serves whichever
    // was chosen. A parameter added to one must be added to the other or handled apart.
    // REPARTO_SOLO_BARRILES is the exception among the columns: it is set to 2 on insert and left
    // alone on update.
    s.setParametro(QStringLiteral("Id"), IdReparto);
    s.setParametro(QStringLiteral("Fecha"), FechaReparto);
    s.setParametro(QStringLiteral("Ahora"), Reloj::ahora());
    s.setParametro(QStringLiteral("Cero"), FechasNegocio::FechaCero());
    s.setParametro(QStringLiteral("Grupo"), m_datos.GrupoEmpresasActual());
    s.setParametro(QStringLiteral("Usuario"), m_datos.IdUsuarioConectado());
    s.setParametro(QStringLiteral("Origen"), IdAlmacenOrigen);
    s.setParametro(QStringLiteral("Destino"), IdAmacenDestino);
    // Only the assistants turn 0 into NULL; driver, route, agent and warehouses are stored as they
    // come, 0 included.
    s.setParametro(QStringLiteral("Ay1"), nuloSiCero(IdAyudante1));
    s.setParametro(QStringLiteral("Ay2"), nuloSiCero(IdAyudante2));
    s.setParametro(QStringLiteral("Ay3"), nuloSiCero(IdAyudante3));
    s.setParametro(QStringLiteral("Conductor"), IdConductor);
    s.setParametro(QStringLiteral("Ruta"), IdRuta);
    s.setParametro(QStringLiteral("Dia"), DiaRuta);
    s.setParametro(QStringLiteral("Vendedor"), IdVendedor);
    s.setParametro(QStringLiteral("Obs"), nuloSiVacio(Observaciones));
    s.setParametro(QStringLiteral("Ref"), nuloSiVacio(Referencia));
    ejecutar(s);
    Conexion().commitAutomatico();
}

// One lot has to cover the whole quantity; it is never split. For 12 units, a lot with 10 that
// expires first is passed over for a later one with 20. When no lot qualifies, both fields of the
// result stay as invalid variants.
TDatosRepartos::LoteSugerido TDatosRepartos::BuscarLoteArticulo(int IdArticulo, int IdAlmacen, double Cantidad)
{
    FbSentencia &s = sentencia(QStringLiteral("lote"),
                               QStringLiteral("SELECT FIRST 1 L.IDLOTES, L.NUMEROLOTE %1").arg(QLatin1String(kLoteSugerido)));
    s.setParametro(QStringLiteral("Almacen"), IdAlmacen);
    s.setParametro(QStringLiteral("Articulo"), IdArticulo);
    s.setParametro(QStringLiteral("Cantidad"), Cantidad);
    abrir(s);
    LoteSugerido r;
    if (s.siguiente()) {
        r.IdLote = s.valor(0);
        r.NombreLote = s.valor(1);
    }
    s.cerrar();
    return r;
}

// Adds one line to a load and returns its key. Ordered and loaded quantities start equal, as they
// share parameters, and the lot is looked up inside the INSERT, which saves a round trip for each
// line.
int TDatosRepartos::InsertarLineaReparto(int IdReparto, int IdAlmacen, int IdCliente, int IdArticulo, double PMC_Articulo,
                                         double PMV_Articulo, double CajasPedidas, double CantidadPedida1,
                                         double CantidadPedida2, double Peso, double Litros, int LineaPedido,
                                         int LineaAlbaran, bool NuevaLineaAlbaran)
{
    // Goods taken from an order never go below nothing. A line that carries
    // a delivery-note line follows the note: a return or an empty collected
    // from the customer travels in the load with its negative figures.
    if (LineaAlbaran == 0) {
        // All three are checked before anything is sent, so a refused line leaves the database
        // untouched.
        exigirNoNegativo(CajasPedidas);
        exigirNoNegativo(CantidadPedida1);
        exigirNoNegativo(CantidadPedida2);
    }
    // The lot suggestion (BuscarLoteArticulo) goes in with the insert
    // itself. When the insert trigger allocates lots to this line its lot
    // list replaces the text anyway, so the line goes in without one (a
    // text written and replaced at once costs the database a blob).
    FbSentencia &s = sentencia(
        QStringLiteral("lin_ins"),
        QStringLiteral("INSERT INTO REPARTOSLINEAS (IDREPARTOSLINEAS, REPARTOCABECERA, CLIENTE, ARTICULO, PRECIOMEDIOCOSTE, "
                       "PRECIOMEDIOVENTA, CAJAS_PEDIDAS, CAJAS_CARGADAS, UNIDADES_PEDIDAS1, UNIDADES_CARGADAS1, "
                       "UNIDADES_PEDIDAS2, UNIDADES_CARGADAS2, CAJAS_VENDIDAS, UNIDADES_VENDIDAS1, UNIDADES_VENDIDAS2, "
                       "CAJAS_REGALADAS, UNIDADES_REGALADAS1, UNIDADES_REGALADAS2, CAJAS_DEVOLUCION, UNIDADES_DEVOLUCION1, "
                       "UNIDADES_DEVOLUCION2, CAJAS_DESCARGADAS, UNIDADES_DESCARGADAS1, UNIDADES_DESCARGADAS2, "
                       "CAJAS_RESTOCAMION, UNIDADES_RESTOCAMION1, UNIDADES_RESTOCAMION2, AJUSTES, DEVOLUCION, PLANTILLA, "
                       "SERVICIOSESP, TOTAL, FECHACARGO, IDEDICION, IDESTANTERIA, IDFAMILIA, IDEMPRESA, PESO, LITROS, "
                       "LINEAPEDIDO, LINEAALBARAN, IDLOTE, LOTESASOCIADOS) "
                       "VALUES (GEN_ID(GENIDREPARTOSLINEAS, 1), :Reparto, :Cliente, :Articulo, :PMC, :PMV, :Cajas, :Cajas, "
                       ":C1, :C1, :C2, :C2, :VCajas, :V1, :V2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, :Cero, "
                       "NULL, NULL, NULL, :Empresa, :Peso, :Litros, :LineaPedido, :LineaAlbaran, "
                       "(SELECT FIRST 1 L.IDLOTES %1), "
                       "IIF((SELECT COALESCE(MAX(E.RAPPELS), 0) FROM EMPRESAS E WHERE E.IDEMPRESAS = :Empresa) = 1 "
                       "AND (SELECT COALESCE(MAX(A.LOTES), 0) FROM ARTICULOS A WHERE A.IDARTICULOS = :Articulo) = 1 "
                       "AND (SELECT COALESCE(MAX(C.IDALMACENORIGEN), 0) FROM REPARTOSCABECERA C "
                       "WHERE C.IDREPARTOSCABECERA = :Reparto) > 0, NULL, (SELECT FIRST 1 L.NUMEROLOTE %1))) "
                       "RETURNING IDREPARTOSLINEAS")
            .arg(QLatin1String(kLoteSugerido)));
    s.setParametro(QStringLiteral("Reparto"), IdReparto);
    s.setParametro(QStringLiteral("Cliente"), IdCliente);
    s.setParametro(QStringLiteral("Articulo"), IdArticulo);
    s.setParametro(QStringLiteral("PMC"), PMC_Articulo);
    s.setParametro(QStringLiteral("PMV"), PMV_Articulo);
    s.setParametro(QStringLiteral("Cajas"), CajasPedidas);
    s.setParametro(QStringLiteral("C1"), CantidadPedida1);
    s.setParametro(QStringLiteral("C2"), CantidadPedida2);
    // Lines made for a new delivery-note line count as sold already.
    s.setParametro(QStringLiteral("VCajas"), NuevaLineaAlbaran ? CajasPedidas : 0.0);
    // For 3 boxes and 36 units, a new delivery-note line is stored with 3 and 36 sold; any other
    // line starts with 0 sold and keeps 3 and 36 as ordered and loaded.
    s.setParametro(QStringLiteral("V1"), NuevaLineaAlbaran ? CantidadPedida1 : 0.0);
    s.setParametro(QStringLiteral("V2"), NuevaLineaAlbaran ? CantidadPedida2 : 0.0);
    s.setParametro(QStringLiteral("Cero"), FechasNegocio::FechaCero());
    s.setParametro(QStringLiteral("Empresa"), m_datos.EmpresaActual());
    s.setParametro(QStringLiteral("Peso"), Peso);
    s.setParametro(QStringLiteral("Litros"), Litros);
    // A line may come from an order, from a delivery note or from neither; a 0 is stored as NULL.
    s.setParametro(QStringLiteral("LineaPedido"), nuloSiCero(LineaPedido));
    s.setParametro(QStringLiteral("LineaAlbaran"), nuloSiCero(LineaAlbaran));
    s.setParametro(QStringLiteral("Almacen"), IdAlmacen);
    // The lot search compares unit-1 stock, so it takes the unit-1 quantity and not the boxes or
    // unit 2.
    s.setParametro(QStringLiteral("Cantidad"), CantidadPedida1);
    ejecutar(s);
    // The key comes from the RETURNING clause, as the generator is called inside the INSERT.
    const int id = s.valor(0).toInt();
    // Either branch commits: CalcularTotalesReparto does so itself after running the procedure.
    // With the flag off the totals are not recalculated here, which avoids one procedure call for
    // each line of a long load.
    if (CalcularTotalesRepartoSN)
        CalcularTotalesReparto(IdReparto);
    else
        Conexion().commitAutomatico();
    return id;
}

// Shared by orders and delivery notes, so both statements must name their parameters Id,
// Conductor, Numero and Fecha. Limpiar takes the document off its load by writing NULL in all
// three columns, whatever values were passed, so that it does not look like load number 0.
void TDatosRepartos::actualizarDocumentoReparto(const QString &clave, const QString &sql, int Id, int IdConductor,
                                                int NumRep, const QDateTime &FechaRep, bool Limpiar)
{
    FbSentencia &s = sentencia(clave, sql);
    s.setParametro(QStringLiteral("Id"), Id);
    s.setParametro(QStringLiteral("Conductor"), Limpiar ? QVariant() : QVariant(IdConductor));
    s.setParametro(QStringLiteral("Numero"), Limpiar ? QVariant() : QVariant(NumRep));
    s.setParametro(QStringLiteral("Fecha"), Limpiar ? QVariant() : QVariant(FechaRep));
    ejecutar(s);
    Conexion().commitAutomatico();
}

// The unnamed parameters are not used: an order stores the driver, the load number and the date.
// NUMEROREPARTO_SOLO_BARRILES is emptied both when assigning and when clearing.
void TDatosRepartos::ActualizarPedidoReparto(int IdPed, int, int IdConductor, int, int, int, int NumRep,
                                             const QDateTime &FechaRep, bool LimpiarDatosReparto)
{
    actualizarDocumentoReparto(QStringLiteral("ped_rep"),
                               QStringLiteral("UPDATE PEDIDOSVENTA SET REPARTIDOR = :Conductor, NUMEROREPARTO = :Numero, "
                                              "FECHAREPARTO = :Fecha, NUMEROREPARTO_SOLO_BARRILES = NULL WHERE IDPEDIDOSVENTA = :Id"),
                               IdPed, IdConductor, NumRep, FechaRep, LimpiarDatosReparto);
}

// Same handling as for an order, with the same unused parameters, but on ALBARANESVENTA and
// without a keg-load number to empty.
void TDatosRepartos::ActualizarAlbaranReparto(int IdAlb, int, int IdConductor, int, int, int, int NumRep,
                                              const QDateTime &FechaRep, bool LimpiarDatosReparto)
{
    actualizarDocumentoReparto(QStringLiteral("alb_rep"),
                               QStringLiteral("UPDATE ALBARANESVENTA SET REPARTIDOR = :Conductor, NUMEROREPARTO = :Numero, "
                                              "FECHAREPARTO = :Fecha WHERE IDALBARANESVENTA = :Id"),
                               IdAlb, IdConductor, NumRep, FechaRep, LimpiarDatosReparto);
}

// The sums are worked out in the database by the procedure. A header already open in
// tRepartosCabeceras is not reopened here, so the caller has to do that to show the new figures.
void TDatosRepartos::CalcularTotalesReparto(int IdReparto)
{
    FbSentencia &s = sentencia(QStringLiteral("totales"), QStringLiteral("EXECUTE PROCEDURE PRCALCULARTOTALESREPARTO (:Id)"));
    s.setParametro(QStringLiteral("Id"), IdReparto);
    ejecutar(s);
    Conexion().commitAutomatico();
}

void TDatosRepartos::AbrirLineasPedidosRepartoPendientes(int IdPedidoVenta, int IdAlmacenOrigen)
{
    // An edit still open is written, or refused, before other lines
    // replace it: it is never dropped silently.
    GrabarLineaPedido();
    // Reached only if the pending edit was stored or there was none; if it was refused, the
    // exception leaves the previous order's lines open.
    qLineasPedidosReparto.Cerrar();
    qLineasPedidosReparto.setParametro(QStringLiteral("IdPedido"), IdPedidoVenta);
    qLineasPedidosReparto.setParametro(QStringLiteral("IdAlmacen"), IdAlmacenOrigen);
    qLineasPedidosReparto.Abrir();
}
