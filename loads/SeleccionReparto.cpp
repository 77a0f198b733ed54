/*
 * Loads the sales orders that match the dispatcher's criteria and keeps their ticks, totals and
 * grid copies in step. ActualizarSeleccion builds one query and fills m_filas, the working list;
 * RecalcularTotales then reads the sums per order into m_agregados, and reflejarLista copies the
 * rows to m_lista for the grid. A change of tick goes to m_filas first, then to m_totales, then to
 * the grid copy, so row n of m_lista stands for row n of m_filas. The "Acumulado" queries start
 * from the ticked rows and rely on m_agregados, so they need the totals to have been read before.
 * QuitarPedido also writes to the database, inside a unit of work.
 */
#include "loads/SeleccionReparto.h"
#include "loads/DatosRepartos.h"
#include "loads/MensajesRepartos.h"
#include "db/ventas/IBDatosVentas.h"
#include "core/Dialogos.h"
#include "core/TextoLatin1.h"
#include "db/Datos.h"
#include "db/ConsultaPorBloques.h"
#include "db/FbCliente.h"

#include <QMap>
#include <algorithm>
#include <cmath>

namespace {
// The order totals read every line of each order through its own index
// lookup; Firebird 3 joins the lookups of a long IN list at a cost that
// grows faster than the list, so these go in smaller blocks: on 2,000
// orders, blocks of 100 take about half the time of blocks of 500.
constexpr int kBloqueTotales = 100;

// The weekday columns of the customer's routes, Monday first.
const char *const kDias[] = {"LUNES", "MARTES", "MIERCOLES", "JUEVES", "VIERNES", "SABADO", "DOMINGO"};

// The three readers turn a NULL column into an empty value, which the left joins of the queries
// below need: an order without agent or route still gives a row.
QString texto(FbSentencia &q, int i)
{
    return q.esNulo(i) ? QString() : q.texto(i);
}
// NULL and 0 come out the same, so code that must tell them apart has to ask esNulo itself, as the
// Repartido field does with the load date.
int entero(FbSentencia &q, int i)
{
    return q.esNulo(i) ? 0 : int(q.entero(i));
}
// A NULL sum counts as 0, so one article without data adds nothing to an order's totals.
double doble(FbSentencia &q, int i)
{
    return q.esNulo(i) ? 0.0 : q.doble(i);
}
}

// m_ventas works on the same connection as m_datos. Only a reference to datos is kept, so it must
// outlive this object.
TSeleccionReparto::TSeleccionReparto(TDatosRepartos &datos)
    : m_datos(datos), m_ventas(std::make_unique<TIBDatosVentas>(&datos.Conexion())),
      m_lista(QStringLiteral("RxPedidosReparto")), m_rxAcumulado(QStringLiteral("RxAcumulado")),
      m_rxAcumuladoPedidos(QStringLiteral("RxAcumuladoPedidos"))
{
    // The three lists are defined and opened here, before a query runs, so the grids can be
    // attached to them while they are still empty.
    definirListas();
}

namespace {
// The fields of the list of orders, as FilaPedidoReparto holds them.
struct CampoLista {
    const char *nombre;
    TipoCampo tipo;
};
// The order of this table is a contract: reflejarLista writes the values by position, so entry n
// here must be value n of valoresFila. A field added in one place must go in the same place of the
// other, or the values after it land in the wrong columns.
const CampoLista kCamposLista[] = {
    {"Seleccionar", TipoCampo::Entero32}, {"Codigo", TipoCampo::Texto}, {"Numero", TipoCampo::Entero32},
    {"Fecha", TipoCampo::FechaHora}, {"NumeroReparto", TipoCampo::Entero32}, {"Repartido", TipoCampo::Entero32},
    {"Referencia", TipoCampo::Texto}, {"Cliente", TipoCampo::Texto}, {"FormaEnvio", TipoCampo::Texto},
    {"Almacen", TipoCampo::Texto}, {"CodigoAlmacen", TipoCampo::Texto}, {"EnvioA", TipoCampo::Texto},
    {"Notas", TipoCampo::Texto}, {"Agente", TipoCampo::Texto}, {"CodigoAgente", TipoCampo::Texto},
    {"Ruta", TipoCampo::Texto}, {"CodigoRuta", TipoCampo::Texto}, {"Asunto", TipoCampo::Texto},
    {"IdDocumento", TipoCampo::Entero32}, {"LocalidadCliente", TipoCampo::Texto}, {"OrdenClienteRuta", TipoCampo::Entero32},
    {"BLOQUEADO_SN", TipoCampo::Entero16}, {"REFERENCIABLOQUEO", TipoCampo::Texto}, {"CODIGOCLIENTE", TipoCampo::Texto},
    {"IdCliente", TipoCampo::Entero32}};

QVariantList valoresFila(const FilaPedidoReparto &f)
{
    // An invalid date goes to the list as an empty variant, so the grid gets no value instead of
    // an invalid date.
    auto fecha = [](const QDateTime &d) { return d.isValid() ? QVariant(d) : QVariant(); };
    return {f.Seleccionar, f.Codigo, f.Numero, fecha(f.Fecha), f.NumeroReparto, f.Repartido, f.Referencia, f.Cliente,
            f.FormaEnvio, f.Almacen, f.CodigoAlmacen, f.EnvioA, f.Notas, f.Agente, f.CodigoAgente, f.Ruta, f.CodigoRuta,
            f.Asunto, f.IdDocumento, f.LocalidadCliente, f.OrdenClienteRuta, f.BLOQUEADO_SN, f.REFERENCIABLOQUEO,
            f.CODIGOCLIENTE, f.IdCliente};
}

// Shared by the two "Acumulado" lists, in the order in which LlenarAcumulado and
// LlenarPedidosArticulo write the sums: boxes, ordered in both units, to deliver in both units.
const char *const kCantidades[] = {"Cajas", "Cantidad1", "Cantidad2", "Albaranar1", "Albaranar2"};
}

// Gives the three lists their fields, display formats and read-only tick, then opens them. The
// fields get their positions from the order of the calls, and the filling methods write by those
// positions.
void TSeleccionReparto::definirListas()
{
    for (const CampoLista &c : kCamposLista)
        m_lista.DefinirCampo(QString::fromLatin1(c.nombre), c.tipo);
    m_lista.setCasilla(QStringLiteral("Seleccionar"), true);
    // The tick changes only through MarcarFila (a blocked customer's is
    // refused); the grid reads.
    m_lista.setSoloLectura(QStringLiteral("Seleccionar"), true);
    // The hook is set before Abrir so that the format is in place for this first opening.
    m_lista.AntesDeAbrir = [](TnxConjuntoDatos &d) {
        d.SetnxCampo(QStringLiteral("Fecha"), TipoVisualizacion::Fecha, -1, QString(), 0, 0, false, QString(), QString(), true);
    };
    m_lista.Abrir();

    // Read once and copied into the lambda, so the number of decimals stays the one the company
    // had when this object was built.
    const int dec = m_datos.datos().empresa().DecimalesCantidad;
    // Chooses the fields by type and not by name, so a new Doble field gets the quantity format
    // without a change here. StockAlmacen is formatted this way too.
    auto cantidades = [dec](TnxConjuntoDatos &d) {
        for (const QString &c : d.NombresCampos())
            if (d.Tipo(d.IndiceCampo(c)) == TipoCampo::Doble)
                d.SetnxCampo(c, TipoVisualizacion::Numero, -1, QString(), 0, dec, true, QString(), QString(), true);
    };
    m_rxAcumulado.DefinirCampo(QStringLiteral("IdArticulo"), TipoCampo::Entero32);
    m_rxAcumulado.DefinirCampo(QStringLiteral("CodigoArticulo"), TipoCampo::Texto);
    m_rxAcumulado.DefinirCampo(QStringLiteral("NombreArticulo"), TipoCampo::Texto);
    for (const char *c : kCantidades)
        m_rxAcumulado.DefinirCampo(QString::fromLatin1(c), TipoCampo::Doble);
    m_rxAcumulado.DefinirCampo(QStringLiteral("StockAlmacen"), TipoCampo::Doble);
    m_rxAcumulado.AntesDeAbrir = cantidades;
    m_rxAcumulado.Abrir();

    for (const char *c : {"IdDocumento", "Numero"})
        m_rxAcumuladoPedidos.DefinirCampo(QString::fromLatin1(c), TipoCampo::Entero32);
    for (const char *c : {"Codigo", "CodigoCliente", "Cliente", "CodigoRuta", "Ruta", "LocalidadCliente", "Notas"})
        m_rxAcumuladoPedidos.DefinirCampo(QString::fromLatin1(c), TipoCampo::Texto);
    m_rxAcumuladoPedidos.DefinirCampo(QStringLiteral("Fecha"), TipoCampo::FechaHora);
    for (const char *c : kCantidades)
        m_rxAcumuladoPedidos.DefinirCampo(QString::fromLatin1(c), TipoCampo::Doble);
    // Takes cantidades by copy because the hook is stored in the list and outlives this method; a
    // reference to the local lambda would dangle at a later opening.
    m_rxAcumuladoPedidos.AntesDeAbrir = [cantidades](TnxConjuntoDatos &d) {
        cantidades(d);
        d.SetnxCampo(QStringLiteral("Fecha"), TipoVisualizacion::Fecha, -1, QString(), 0, 0, false, QString(), QString(), true);
    };
    m_rxAcumuladoPedidos.Abrir();
}

// Rebuilds the grid copy from m_filas and leaves the cursor on the first row. It is meant for
// changes that touch many rows or their number; for a single tick reflejarFila keeps the cursor on
// that row.
void TSeleccionReparto::reflejarLista()
{
    m_lista.Vaciar();
    // The tick field is read-only to the grid, so the protection is lifted for the time of the
    // writing and put back after the last row.
    m_lista.setSoloLectura(QStringLiteral("Seleccionar"), false);
    for (const FilaPedidoReparto &f : m_filas) {
        m_lista.Append();
        const QVariantList v = valoresFila(f);
        for (int c = 0; c < v.size(); ++c)
            m_lista.SetValor(c, v.at(c));
        m_lista.Post();
    }
    m_lista.setSoloLectura(QStringLiteral("Seleccionar"), true);
    if (!m_filas.isEmpty())
        m_lista.Primero();
}

// Copies just the tick of one row, the field that MarcarFila changes. Another field changed in
// m_filas would not reach the grid through here.
void TSeleccionReparto::reflejarFila(int fila)
{
    // A row the grid copy does not have means the two lists differ in length, so the whole copy is
    // made again.
    if (fila < 0 || fila >= m_lista.NumFilas())
        return reflejarLista();
    m_lista.IrA(fila);
    m_lista.setSoloLectura(QStringLiteral("Seleccionar"), false);
    m_lista.Edit();
    m_lista.SetValor(QStringLiteral("Seleccionar"), m_filas.at(fila).Seleccionar);
    m_lista.Post();
    m_lista.setSoloLectura(QStringLiteral("Seleccionar"), true);
}

// Runs the query before emptying the list, so a query that throws leaves the earlier rows in
// place.
void TSeleccionReparto::LlenarAcumulado(int IdAlmacenOrigen)
{
    const QVector<ArticuloAcumulado> articulos = Acumulado(IdAlmacenOrigen);
    m_rxAcumulado.Vaciar();
    for (const ArticuloAcumulado &a : articulos) {
        m_rxAcumulado.Append();
        // Same order as the fields of m_rxAcumulado in definirListas, since the values are written
        // by position.
        const QVariantList v = {a.IdArticulo, a.Codigo, a.Nombre, a.Cajas, a.Pedidas1, a.Pedidas2, a.Albaranar1, a.Albaranar2, a.StockAlmacen};
        for (int c = 0; c < v.size(); ++c)
            m_rxAcumulado.SetValor(c, v.at(c));
        m_rxAcumulado.Post();
    }
    if (!articulos.isEmpty())
        m_rxAcumulado.Primero();
    // The orders shown belonged to an article of the earlier content, so they go too;
    // LlenarPedidosArticulo fills them again for the article chosen next.
    m_rxAcumuladoPedidos.Vaciar();
}

void TSeleccionReparto::LlenarPedidosArticulo(int IdArticulo)
{
    // With no article (0 or less) no query is sent and the list is just emptied.
    const QVector<PedidoAcumulado> pedidos = IdArticulo > 0 ? PedidosConArticulo(IdArticulo) : QVector<PedidoAcumulado>();
    m_rxAcumuladoPedidos.Vaciar();
    for (const PedidoAcumulado &p : pedidos) {
        const FilaPedidoReparto &f = p.Pedido;
        m_rxAcumuladoPedidos.Append();
        const QVariantList v = {f.IdDocumento, f.Numero, f.Codigo, f.CODIGOCLIENTE, f.Cliente, f.CodigoRuta, f.Ruta,
                                f.LocalidadCliente, f.Notas, f.Fecha.isValid() ? QVariant(f.Fecha) : QVariant(),
                                p.Cajas, p.Pedidas1, p.Pedidas2, p.Albaranar1, p.Albaranar2};
        for (int c = 0; c < v.size(); ++c)
            m_rxAcumuladoPedidos.SetValor(c, v.at(c));
        m_rxAcumuladoPedidos.Post();
    }
    if (!pedidos.isEmpty())
        m_rxAcumuladoPedidos.Primero();
}

// Judges by the values already in the list, without a new query, and with the same FaltaStock rule
// as ArticuloAcumulado::Falta, so a row and its article agree. A row out of range is not short.
bool TSeleccionReparto::AcumuladoSinStock(int fila) const
{
    const TnxConjuntoDatos &d = m_rxAcumulado;
    if (fila < 0 || fila >= d.NumFilas())
        return false;
    return TDatosRepartos::FaltaStock(d.Doble(fila, d.IndiceCampo(QStringLiteral("Albaranar1"))),
                                      d.Doble(fila, d.IndiceCampo(QStringLiteral("StockAlmacen"))));
}

// Defined here and not in the header because the header only declares TIBDatosVentas, and
// unique_ptr needs the full type to destroy it.
TSeleccionReparto::~TSeleccionReparto() = default;

// Builds the query from the criteria, reads the orders without repeating them, adds the route
// positions, then reads the totals and refreshes the grid. The earlier rows, ticks and totals are
// dropped, so ticks changed by hand do not survive a new call.
void TSeleccionReparto::ActualizarSeleccion(const CriteriosReparto &c, const std::function<void(int)> &cedeTurno)
{
    // The columns are read by number further down, so a column added in the middle shifts the
    // later ones. The inner join drops orders without a customer, and EXISTS drops those without
    // lines; the other joins are left joins, so a missing agent, store or route does not lose the
    // order.
    QString sql = QStringLiteral(
        "SELECT P.IDPEDIDOSVENTA, S.CODIGO, P.NUMERO, P.FECHAENTREGA, P.NUMEROREPARTO, P.FECHAREPARTO, "
        "P.REFERENCIAPEDIDO, P.NOMBRECLIENTE, P.FORMAENVIO, AL.NOMBRE, AL.CODIGO, P.ENVIOA, P.NOTASPEDIDO, "
        "AG.NOMBRE, AG.CODIGO, R.NOMBRE, R.CODIGO, R.IDRUTAS, P.LOCALIDADCLIENTE, CL.BLOQUEADO_SN, "
        "CL.REFERENCIABLOQUEO, CL.CODIGO, CL.IDCLIENTES, P.ALMACEN "
        "FROM PEDIDOSVENTA P "
        "LEFT JOIN SERIESDOCUMENTOS S ON S.IDSERIESDOCUMENTOS = P.SERIEDOCUMENTO "
        "LEFT JOIN ALMACENES AL ON AL.IDALMACENES = P.ALMACEN "
        "LEFT JOIN AGENTESPEDIDOSVENTA APV ON (APV.PEDIDOVENTA = P.IDPEDIDOSVENTA AND APV.AGENTEPRINCIPAL = 1) "
        "LEFT JOIN AGENTESVENTA AG ON AG.IDAGENTESVENTA = APV.AGENTEVENTA "
        "JOIN CLIENTES CL ON CL.IDCLIENTES = P.CLIENTE "
        "LEFT JOIN ZONAS Z ON Z.IDZONAS = CL.ZONA "
        "LEFT JOIN CLIENTESRUTAS CR ON CR.CLIENTE = P.CLIENTE "
        "LEFT JOIN RUTAS R ON ((R.IDRUTAS = P.RUTA OR R.IDRUTAS = CR.RUTA) AND R.TIPORUTA = 'R') "
        "WHERE P.EMPRESA = :Empresa "
        "AND EXISTS (SELECT 1 FROM LINEASPEDIDOVENTA LP WHERE LP.PEDIDOVENTA = P.IDPEDIDOSVENTA)");
    QHash<QString, QVariant> par;
    par.insert(QStringLiteral("Empresa"), m_datos.datos().EmpresaActual());
    // Adds one condition for each bound given, both ends included. The column and parameter names
    // come from the calls below, while the user's text travels as a parameter. With "100" as the
    // first customer and no last one, it adds " AND CL.CODIGO >= :ClienteDesde" and binds
    // ClienteDesde to "100".
    auto rango = [&](const QString &columna, const QString &nombre, const QString &desde, const QString &hasta) {
        if (!desde.isEmpty()) {
            sql += QStringLiteral(" AND %1 >= :%2Desde").arg(columna, nombre);
            par.insert(nombre + QStringLiteral("Desde"), desde);
        }
        if (!hasta.isEmpty()) {
            sql += QStringLiteral(" AND %1 <= :%2Hasta").arg(columna, nombre);
            par.insert(nombre + QStringLiteral("Hasta"), hasta);
        }
    };
    // The route range counts when both ends are given, and the weekday filter goes with it.
    // DiaSemana 2 adds " AND CR.MIERCOLES = 1"; the range check also keeps -1 from indexing kDias.
    if (!c.RutaDesde.isEmpty() && !c.RutaHasta.isEmpty()) {
        rango(QStringLiteral("R.CODIGO"), QStringLiteral("Ruta"), c.RutaDesde, c.RutaHasta);
        if (c.DiaSemana >= 0 && c.DiaSemana < 7)
            sql += QStringLiteral(" AND CR.%1 = 1").arg(QLatin1String(kDias[c.DiaSemana]));
    }
    // An order in no load has no number, or 0.
    if (!c.VerIncluidosEnReparto)
        sql += QStringLiteral(" AND (P.NUMEROREPARTO IS NULL OR P.NUMEROREPARTO = 0)");
    static const char *const kEstado[] = {nullptr, "P.ESTADO = 'P'", "P.ESTADO = 'R'", "P.ESTADO = 'S'", "P.ESTADO IN ('P', 'R')"};
    for (int i = 1; i < 5; ++i)
        if (c.EstadoPedido[i])
            sql += QStringLiteral(" AND ") + QLatin1String(kEstado[i]);
    static const char *const kEntrega[] = {nullptr, "P.ESTADO2 = 'A'", "P.ESTADO2 = 'T'", "P.ESTADO2 = 'R'"};
    for (int i = 1; i < 4; ++i)
        if (c.EstadoEntrega[i])
            sql += QStringLiteral(" AND ") + QLatin1String(kEntrega[i]);
    rango(QStringLiteral("P.FORMAENVIO"), QStringLiteral("FormaEnvio"), c.FormaEnvioDesde, c.FormaEnvioHasta);
    rango(QStringLiteral("AG.CODIGO"), QStringLiteral("Agente"), c.AgenteDesde, c.AgenteHasta);
    rango(QStringLiteral("P.CODIGOPOSTALCLIENTE"), QStringLiteral("CodigoPostal"), c.CodigoPostalDesde, c.CodigoPostalHasta);
    rango(QStringLiteral("AL.CODIGO"), QStringLiteral("Almacen"), c.AlmacenDesde, c.AlmacenHasta);
    // For numbers 0 means no bound. The series range compares the id in SERIEDOCUMENTO, not the
    // series code shown in the list.
    if (c.SerieDesde != 0) {
        sql += QStringLiteral(" AND P.SERIEDOCUMENTO >= :SerieDesde");
        par.insert(QStringLiteral("SerieDesde"), c.SerieDesde);
    }
    if (c.SerieHasta != 0) {
        sql += QStringLiteral(" AND P.SERIEDOCUMENTO <= :SerieHasta");
        par.insert(QStringLiteral("SerieHasta"), c.SerieHasta);
    }
    if (c.PedidoDesde != 0) {
        sql += QStringLiteral(" AND P.NUMERO >= :PedidoDesde");
        par.insert(QStringLiteral("PedidoDesde"), c.PedidoDesde);
    }
    if (c.PedidoHasta != 0) {
        sql += QStringLiteral(" AND P.NUMERO <= :PedidoHasta");
        par.insert(QStringLiteral("PedidoHasta"), c.PedidoHasta);
    }
    if (!c.TodasFechas) {
        if (c.FechaDesde.isValid()) {
            sql += QStringLiteral(" AND P.FECHAENTREGA >= :FechaDesde");
            par.insert(QStringLiteral("FechaDesde"), QDateTime(c.FechaDesde, QTime(0, 0)));
        }
        if (c.FechaHasta.isValid()) {
            sql += QStringLiteral(" AND P.FECHAENTREGA <= :FechaHasta");
            // The last day is taken up to 23:59:59, so an order to deliver at 18:30 on that day is
            // still inside the range; midnight would leave it out.
            par.insert(QStringLiteral("FechaHasta"), QDateTime(c.FechaHasta, QTime(23, 59, 59)));
        }
    }
    rango(QStringLiteral("CL.CODIGO"), QStringLiteral("Cliente"), c.ClienteDesde, c.ClienteHasta);
    rango(QStringLiteral("Z.CODIGO"), QStringLiteral("Zona"), c.ZonaDesde, c.ZonaHasta);
    // The id comes last so that the rows of one order stay together and orders with the same
    // series and number have a fixed sequence.
    sql += QStringLiteral(" ORDER BY P.SERIEDOCUMENTO, P.NUMERO, P.IDPEDIDOSVENTA");

    m_filas.clear();
    m_agregados.clear();
    m_totales = TotalesReparto();
    FbSentencia q(m_datos.Conexion(), sql);
    for (auto it = par.cbegin(); it != par.cend(); ++it)
        q.setParametro(it.key(), it.value());
    ++m_datos.SentenciasEnviadas;
    q.abrir();
    // The weekday for the route positions counts from 1, with 0 for none: Monday, 0 in the
    // criteria, becomes 1, and Sunday, 6, becomes 7.
    const int dia = c.DiaSemana >= 0 && c.DiaSemana < 7 ? c.DiaSemana + 1 : 0;
    // The route joins can bring an order more than once: it is listed once,
    // by its id (series codes and numbers repeat across fiscal years), and
    // a later row with a route gives it that route.
    QHash<int, int> porId;
    struct Ruta { int fila, idRuta; };
    QVector<Ruta> rutasLeidas;
    while (q.siguiente()) {
        const int id = entero(q, 0);
        const auto it = porId.constFind(id);
        if (it != porId.cend()) {
            // A repeated row without a route code changes nothing, so a route found earlier is not
            // lost. The three route fields change together, because IdRuta is later used to look
            // up the position.
            if (!texto(q, 16).isEmpty()) {
                FilaPedidoReparto &f = m_filas[*it];
                f.Ruta = texto(q, 15);
                f.CodigoRuta = texto(q, 16);
                f.IdRuta = entero(q, 17);
            }
            continue;
        }
        FilaPedidoReparto f;
        f.IdDocumento = id;
        f.Codigo = texto(q, 1);
        f.Numero = entero(q, 2);
        f.Fecha = q.valor(3).toDateTime();
        f.NumeroReparto = entero(q, 4);
        // Column 5 is the load date: having one marks the order as already delivered to a load,
        // whatever the date is.
        f.Repartido = q.esNulo(5) ? 0 : 1;
        f.Referencia = texto(q, 6);
        f.Cliente = texto(q, 7);
        f.FormaEnvio = texto(q, 8);
        f.Almacen = texto(q, 9);
        f.CodigoAlmacen = texto(q, 10);
        f.EnvioA = texto(q, 11);
        f.Notas = texto(q, 12);
        f.Agente = texto(q, 13);
        f.CodigoAgente = texto(q, 14);
        f.Ruta = texto(q, 15);
        f.CodigoRuta = texto(q, 16);
        f.IdRuta = entero(q, 17);
        f.LocalidadCliente = texto(q, 18);
        f.BLOQUEADO_SN = entero(q, 19);
        f.REFERENCIABLOQUEO = texto(q, 20);
        f.CODIGOCLIENTE = texto(q, 21);
        f.IdCliente = entero(q, 22);
        f.IdAlmacen = entero(q, 23);
        // A blocked customer's order starts unticked and counts as pending; the others start
        // ticked. With 10 orders and 2 blocked, the counts are 10 in total, 8 selected and 2
        // pending.
        f.Seleccionar = f.BLOQUEADO_SN == 1 ? 0 : 1;
        // Keeps the index the row is about to have, so it must come before the append. The indexes
        // stay valid because rows are only appended during this loop.
        porId.insert(id, int(m_filas.size()));
        m_filas.append(f);
        m_totales.PedidosTotal += 1;
        if (f.Seleccionar)
            m_totales.PedidosSeleccionados += 1;
        else
            m_totales.PedidosPendientes += 1;
    }
    q.cerrar();
    // The stop of each customer on its route for the chosen weekday, read
    // for the whole list at once.
    QVector<TIBDatosVentas::ClienteRuta> pares;
    for (const FilaPedidoReparto &f : m_filas)
        if (f.IdRuta > 0)
            pares.append({f.IdCliente, f.IdRuta});
    // The counter of m_ventas runs on from call to call, so just the difference is added: from 12
    // to 15, 3 statements.
    const qint64 antes = m_ventas->SentenciasEnviadas;
    const QHash<TIBDatosVentas::ClienteRuta, int> posiciones = m_ventas->BuscarOrdenRutaClientes(pares, dia);
    m_datos.SentenciasEnviadas += m_ventas->SentenciasEnviadas - antes;
    for (int i = 0; i < m_filas.size(); ++i) {
        FilaPedidoReparto &f = m_filas[i];
        // The position is 0 when the order has no route or the customer has no position found on
        // it.
        f.OrdenClienteRuta = f.IdRuta > 0 ? posiciones.value({f.IdCliente, f.IdRuta}) : 0;
        // Runs at rows 0, 50, 100 and so on, three times for 120 rows. At that moment m_filas is
        // filled, but the weights and the grid copy are not yet up to date, as both are renewed
        // after the loop.
        if (cedeTurno && i % 50 == 0)
            cedeTurno(i);
    }
    RecalcularTotales();
    reflejarLista();
}

// Reads the sums of the listed orders again and rebuilds the box, unit, weight and volume totals
// from them. The counts of orders are not touched, so the callers set those themselves.
void TSeleccionReparto::RecalcularTotales()
{
    QVector<int> ids;
    ids.reserve(m_filas.size());
    for (const FilaPedidoReparto &f : m_filas)
        ids << f.IdDocumento;
    m_agregados.clear();
    ConsultaPorBloques::Abrir(
        m_datos.Conexion(),
        QStringLiteral("SELECT LP.PEDIDOVENTA, COALESCE(A.DOBLESTOCK, 0), SUM(COALESCE(LP.CANTIDADCAJAS, 0)), "
                       "SUM(LP.CANTIDADALBARANARSTOCK1), SUM(COALESCE(A.VOLUMEN, 0) * LP.CANTIDADALBARANARSTOCK1), "
                       "SUM(COALESCE(LP.CANTIDADALBARANARSTOCK2, 0)), SUM(COALESCE(A.PESOUNIDAD, 0) * LP.CANTIDADALBARANARSTOCK1) "
                       "FROM LINEASPEDIDOVENTA LP LEFT JOIN ARTICULOS A ON A.IDARTICULOS = LP.ARTICULO "
                       "WHERE LP.PEDIDOVENTA IN (%1) AND LP.CANTIDADALBARANARSTOCK1 > 0 "
                       "GROUP BY LP.PEDIDOVENTA, COALESCE(A.DOBLESTOCK, 0)"),
        ids, {},
        [&](FbSentencia &q) {
            // An order can come in two rows, one for articles with DOBLESTOCK and one for the
            // rest, so the sums are added up. With a second unit of 30 in one row and a weight of
            // 12.5 in the other, Peso ends at 42.5. An order without lines to deliver gets no
            // entry and later reads as zeros.
            Agregado &a = m_agregados[entero(q, 0)];
            const bool dobleStock = entero(q, 1) == 1;
            a.Cajas += doble(q, 2);
            a.Unidades += doble(q, 3);
            a.Volumen += doble(q, 4);
            // Articles kept in two units weigh what their second unit says.
            a.Peso += dobleStock ? doble(q, 5) : doble(q, 6);
        },
        kBloqueTotales, &m_datos.SentenciasEnviadas);
    // Set to zero first because the loop below adds to them; without this a second call would
    // double the totals.
    m_totales.CajasTotal = m_totales.CajasSeleccionadas = 0;
    m_totales.UnidadesTotal = m_totales.UnidadesSeleccionadas = 0;
    m_totales.PesoTotal = m_totales.PesoSeleccionado = 0;
    m_totales.VolumenTotal = m_totales.VolumenSeleccionado = 0;
    for (const FilaPedidoReparto &f : m_filas)
        sumarAgregado(f, 1, false);
}

// Adds (signo 1) or takes off (signo -1) the sums of one order. With soloSeleccionados just the
// selected side changes, whatever the tick says, which MarcarFila needs because it has already
// changed the tick. Unticking an order of 10 boxes lowers CajasSeleccionadas by 10 and leaves
// CajasTotal alone.
void TSeleccionReparto::sumarAgregado(const FilaPedidoReparto &f, int signo, bool soloSeleccionados)
{
    const Agregado a = m_agregados.value(f.IdDocumento);
    if (!soloSeleccionados) {
        m_totales.CajasTotal += signo * a.Cajas;
        m_totales.UnidadesTotal += signo * a.Unidades;
        m_totales.PesoTotal += signo * a.Peso;
        m_totales.VolumenTotal += signo * a.Volumen;
    }
    if (soloSeleccionados || f.Seleccionar == 1) {
        m_totales.CajasSeleccionadas += signo * a.Cajas;
        m_totales.UnidadesSeleccionadas += signo * a.Unidades;
        m_totales.PesoSeleccionado += signo * a.Peso;
        m_totales.VolumenSeleccionado += signo * a.Volumen;
    }
}

// Works from the sums already in m_agregados, so a tick sends no query. Unticking is open to
// blocked customers too; the refusal concerns ticking.
bool TSeleccionReparto::MarcarFila(int fila, bool seleccionar)
{
    if (fila < 0 || fila >= m_filas.size())
        return false;
    FilaPedidoReparto &f = m_filas[fila];
    if (seleccionar && f.BLOQUEADO_SN == 1) {
        f.Seleccionar = 0;
        // The grid copy is set back to unticked before the message is shown.
        reflejarFila(fila);
        Aviso(MensajesRepartos::TituloGeneracion,
              MensajesRepartos::ClienteBloqueado + QStringLiteral("\r\n") + f.CODIGOCLIENTE + QStringLiteral(" - ") + f.Cliente
                  + QStringLiteral("\r\n\r\n") + MensajesRepartos::RefBloqueo + QStringLiteral("\r\n") + f.REFERENCIABLOQUEO);
        return false;
    }
    // A row already in the wanted state ends here, since going on would add its sums to the
    // selected totals a second time.
    if ((f.Seleccionar == 1) == seleccionar)
        return true;
    f.Seleccionar = seleccionar ? 1 : 0;
    const int signo = seleccionar ? 1 : -1;
    // Selected and pending move in opposite directions, so their sum stays the same: from 7 and 3,
    // one tick gives 8 and 2.
    m_totales.PedidosSeleccionados += signo;
    m_totales.PedidosPendientes -= signo;
    sumarAgregado(f, signo, true);
    reflejarFila(fila);
    return true;
}

// Counts the selected orders from zero while it goes through the rows, then has the sums rebuilt
// from the new ticks, which sends the grouped queries again.
void TSeleccionReparto::SeleccionarTodos()
{
    bool saltados = false;
    m_totales.PedidosSeleccionados = 0;
    for (FilaPedidoReparto &f : m_filas) {
        if (f.BLOQUEADO_SN == 1) {
            saltados = saltados || f.Seleccionar == 0;
            f.Seleccionar = 0;
            continue;
        }
        f.Seleccionar = 1;
        m_totales.PedidosSeleccionados += 1;
    }
    m_totales.PedidosPendientes = m_totales.PedidosTotal - m_totales.PedidosSeleccionados;
    RecalcularTotales();
    reflejarLista();
    if (saltados)
        Aviso(MensajesRepartos::TituloGeneracion, MensajesRepartos::HayClientesBloqueados);
}

// Unticks the rows, except that a blocked customer's order found ticked keeps its tick and stays
// in the selected count. The count therefore restarts at 0 and may end above it.
void TSeleccionReparto::EliminarSeleccion()
{
    m_totales.PedidosSeleccionados = 0;
    for (FilaPedidoReparto &f : m_filas) {
        if (f.BLOQUEADO_SN == 1 && f.Seleccionar == 1) {
            m_totales.PedidosSeleccionados += 1;
            continue;
        }
        f.Seleccionar = 0;
    }
    m_totales.PedidosPendientes = m_totales.PedidosTotal - m_totales.PedidosSeleccionados;
    RecalcularTotales();
    reflejarLista();
}

// Drops the unticked rows from the list in memory; the orders in the database are not changed.
// Bringing them back takes a new ActualizarSeleccion.
void TSeleccionReparto::VerSoloSeleccionados()
{
    m_filas.erase(std::remove_if(m_filas.begin(), m_filas.end(), [](const FilaPedidoReparto &f) { return f.Seleccionar != 1; }),
                  m_filas.end());
    m_totales.PedidosTotal = double(m_filas.size());
    // The rows left are the ticked ones, so selected equals total and nothing is pending.
    m_totales.PedidosSeleccionados = m_totales.PedidosTotal;
    m_totales.PedidosPendientes = 0;
    RecalcularTotales();
    reflejarLista();
}

void TSeleccionReparto::CargarCapacidad(int IdAlmacenDestino)
{
    // Cleared first, so that no destination, or one that is not found, leaves 0, which turns off
    // the checks of ExcesoPeso and ExcesoVolumen instead of keeping the earlier truck's limits.
    m_capacidadKG = m_capacidadVol = 0;
    if (IdAlmacenDestino <= 0)
        return;
    // The statement belongs to m_datos, and here there is just a reference to it, so it is closed
    // at the end and not destroyed.
    FbSentencia &q = m_datos.sentencia(QStringLiteral("capacidad"),
                                       QStringLiteral("SELECT CAPACIDADKG, CAPACIDADVOLUMEN FROM ALMACENES WHERE IDALMACENES = :Id"));
    q.setParametro(QStringLiteral("Id"), IdAlmacenDestino);
    m_datos.abrir(q);
    if (q.siguiente()) {
        // Whole kilos and whole volume units: the fraction is dropped.
        m_capacidadKG = qint64(std::trunc(doble(q, 0)));
        m_capacidadVol = qint64(std::trunc(doble(q, 1)));
    }
    q.cerrar();
}

// The ticked orders that have units to deliver, judged by the sums in m_agregados. A ticked order
// with no such line is left out of the "Acumulado" queries, and so is one whose sums have not been
// read yet.
QVector<int> TSeleccionReparto::idsSeleccionadosConAlbaranar()
{
    QVector<int> ids;
    for (const FilaPedidoReparto &f : m_filas)
        if (f.Seleccionar == 1 && m_agregados.value(f.IdDocumento).Unidades > 0)
            ids << f.IdDocumento;
    return ids;
}

bool ArticuloAcumulado::Falta() const
{
    return TDatosRepartos::FaltaStock(Albaranar1, StockAlmacen);
}

namespace {
// The sums of the "Acumulado" page over the order lines LP, and the lines
// they count: those with something still pending.
QString sqlSumasAcumulado()
{
    // The order of these five sums must match the one in which sumar reads them.
    return QStringLiteral("SUM(COALESCE(LP.CANTIDADCAJAS, 0)), "
                          "SUM(COALESCE(LP.CANTIDADPEDIDASTOCK1, 0)), SUM(COALESCE(LP.CANTIDADPEDIDASTOCK2, 0)), "
                          "SUM(COALESCE(LP.CANTIDADALBARANARSTOCK1, 0)), SUM(COALESCE(LP.CANTIDADALBARANARSTOCK2, 0))");
}
// Adds the five sums read from column `primera` on.
void sumar(SumasAcumulado &s, FbSentencia &q, int primera)
{
    // Adds instead of assigning because the same article can come from several blocks of orders.
    // The first sum is in column 3 for Acumulado and in column 1 for PedidosConArticulo.
    s.Cajas += doble(q, primera);
    s.Pedidas1 += doble(q, primera + 1);
    s.Pedidas2 += doble(q, primera + 2);
    s.Albaranar1 += doble(q, primera + 3);
    s.Albaranar2 += doble(q, primera + 4);
}
}

// Adds up the pending lines of the ticked orders by article. The orders are read in blocks, so one
// article can arrive several times and is joined here through the map, which also gives the result
// its order by code.
QVector<ArticuloAcumulado> TSeleccionReparto::Acumulado(int IdAlmacenOrigen)
{
    QMap<QString, ArticuloAcumulado> porCodigo;
    ConsultaPorBloques::Abrir(
        m_datos.Conexion(),
        QStringLiteral("SELECT LP.ARTICULO, A.CODIGO, MAX(LP.NOMBREARTICULO), ") + sqlSumasAcumulado()
            + QStringLiteral(", (SELECT COALESCE(SUM(AA.STOCKACTUAL1), 0) FROM ARTICULOSALMACEN AA "
                             " WHERE AA.ARTICULO = LP.ARTICULO AND AA.ALMACEN = ?) "
                             "FROM LINEASPEDIDOVENTA LP LEFT JOIN ARTICULOS A ON A.IDARTICULOS = LP.ARTICULO "
                             "WHERE LP.PEDIDOVENTA IN (%1) AND ")
            + TDatosRepartos::SqlLineaPendiente(QStringLiteral("LP")) + QStringLiteral(" GROUP BY LP.ARTICULO, A.CODIGO"),
        idsSeleccionadosConAlbaranar(), {IdAlmacenOrigen},
        [&](FbSentencia &q) {
            const QString codigo = texto(q, 1);
            // The id keeps apart articles with the same or no code. The separator sorts below
            // printable characters, so code "A1" stays ahead of "A10" whatever their ids are;
            // joined directly, "A1" with id 5 would give "A15" and fall after "A107".
            ArticuloAcumulado &a = porCodigo[codigo + QLatin1Char('\x01') + QString::number(entero(q, 0))];
            a.IdArticulo = entero(q, 0);
            a.Codigo = codigo;
            a.Nombre = texto(q, 2);
            sumar(a, q, 3);
            // Assigned and not added: each block brings the full stock of the store. With 40 to
            // deliver in one block and 25 in the next, Albaranar1 reaches 65, while a stock of 50
            // must stay 50 and not become 100.
            a.StockAlmacen = doble(q, 8);
        },
        ConsultaPorBloques::kBloque, &m_datos.SentenciasEnviadas);
    return QVector<ArticuloAcumulado>(porCodigo.cbegin(), porCodigo.cend());
}

// Sums one article per order in the database, then goes through m_filas to attach the order's
// data, so no second query for customers or routes is needed.
QVector<PedidoAcumulado> TSeleccionReparto::PedidosConArticulo(int IdArticulo)
{
    QHash<int, PedidoAcumulado> sumas;
    ConsultaPorBloques::Abrir(
        m_datos.Conexion(),
        QStringLiteral("SELECT LP.PEDIDOVENTA, ") + sqlSumasAcumulado()
            + QStringLiteral(" FROM LINEASPEDIDOVENTA LP WHERE LP.ARTICULO = ? AND LP.PEDIDOVENTA IN (%1) AND ")
            + TDatosRepartos::SqlLineaPendiente(QStringLiteral("LP")) + QStringLiteral(" GROUP BY LP.PEDIDOVENTA"),
        idsSeleccionadosConAlbaranar(), {IdArticulo}, [&](FbSentencia &q) { sumar(sumas[entero(q, 0)], q, 1); },
        ConsultaPorBloques::kBloque, &m_datos.SentenciasEnviadas);
    // The orders as the list holds them, by series code and number.
    QVector<PedidoAcumulado> r;
    for (const FilaPedidoReparto &f : m_filas) {
        const auto it = sumas.constFind(f.IdDocumento);
        if (it == sumas.cend())
            continue;
        PedidoAcumulado p = *it;
        // A copy of the row as it is now; later changes to the list do not reach it.
        p.Pedido = f;
        r << p;
    }
    // The series code compares as text and the number as a number, so 9 comes before 10 within a
    // series. Orders equal in both keep the sequence of the list.
    std::stable_sort(r.begin(), r.end(), [](const PedidoAcumulado &a, const PedidoAcumulado &b) {
        return a.Pedido.Codigo != b.Pedido.Codigo ? a.Pedido.Codigo < b.Pedido.Codigo : a.Pedido.Numero < b.Pedido.Numero;
    });
    return r;
}

bool TSeleccionReparto::QuitarPedido(int fila)
{
    if (fila < 0 || fila >= m_filas.size())
        return false;
    if (!PreguntaSiNo(MensajesRepartos::TituloGeneracion, MensajesRepartos::QuitarPedido))
        return false;
    const FilaPedidoReparto f = m_filas.at(fila);
    // The order leaves its load: driver, number and date are cleared, and
    // its goods leave a load still pending, so that a later load can take
    // them without carrying them twice.
    {
        // The database work is done in this block before the list in memory is touched, so an
        // exception thrown in it leaves the rows and totals as they were.
        UnidadTrabajo unidad(m_datos.Conexion());
        // The loads that lost lines are kept, because repasarRepartos must compute them again once
        // the lines are out. The 0 exempts no load.
        const QSet<int> repartos = sacarDeRepartosPendientes({f.IdDocumento}, 0);
        m_datos.ActualizarPedidoReparto(f.IdDocumento, 0, 0, 0, 0, 0, 0, QDateTime(), true);
        repasarRepartos(repartos);
        unidad.confirmar();
    }
    MarcarFila(fila, false);
    m_totales.PedidosTotal -= 1;
    m_totales.PedidosPendientes -= 1;
    sumarAgregado(f, -1, false);
    m_agregados.remove(f.IdDocumento);
    m_filas.remove(fila);
    reflejarLista();
    return true;
}

// Stops at the first check that fails, so the user gets one warning at a time. The comma in the
// returns shows the warning and then gives false. The agents other than the driver may be left at
// 0.
bool TSeleccionReparto::ComprobarParametros(const ParametrosReparto &p)
{
    const QString titulo = MensajesRepartos::TituloGeneracion;
    if (p.IdAgenteConductor <= 0)
        return Aviso(titulo, MensajesRepartos::FaltaConductor), false;
    if (p.IdAlmacenOrigen <= 0)
        return Aviso(titulo, MensajesRepartos::FaltaOrigen), false;
    if (p.IdAlmacenDestino <= 0)
        return Aviso(titulo, MensajesRepartos::FaltaDestino), false;
    if (p.IdRuta <= 0)
        return Aviso(titulo, MensajesRepartos::FaltaRuta), false;
    // Receives the character that cannot be represented, so the warning can name it together with
    // the field.
    QChar malo;
    if (!TextoLatin1::representable(p.Observaciones, &malo))
        return Aviso(titulo, MensajesRepartos::TextoNoRepresentable.arg(QStringLiteral("Observaciones"), malo)), false;
    if (!TextoLatin1::representable(p.Referencia, &malo))
        return Aviso(titulo, MensajesRepartos::TextoNoRepresentable.arg(QStringLiteral("Referencia Reparto"), malo)), false;
    return true;
}
