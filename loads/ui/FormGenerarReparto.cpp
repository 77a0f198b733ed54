/*
 * Builds a delivery load out of pending sales orders. Criterios() gathers the filters, m_sel keeps
 * the listed orders, their ticks and totals, and m_rep holds the lines of the focused order, whose
 * quantities can be edited. Operations that relay the list go through cambiarLista(), or
 * ActualizarSeleccion() for a full refill; both raise m_refrescando so that focus changes along
 * the way do not reload the lines, then bring lines, totals and buttons up to date and finally
 * rethrow any error. Row numbers in the grid, in Lista() and in Filas() have to agree.
 * GenerarReparto() ends the path, handing Parametros() and the summary callback to m_sel.
 */
#include "loads/ui/FormGenerarReparto.h"
#include "loads/DatosRepartos.h"
#include "loads/IncidenciasCarga.h"
#include "loads/MensajesRepartos.h"
#include "loads/ui/FormAlbaranesEnlazados.h"
#include "loads/ui/FormBuscarDocumento.h"
#include "loads/ui/FormIncidenciasCarga.h"
#include "enlace/EnlaceHost.h"
#include "core/Dialogos.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/ErroresBD.h"
#include "db/FbCliente.h"
#include "db/Formatos.h"
#include "db/ModeloConjuntoDatos.h"
#include "ui/common/AvisoEstado.h"
#include "ui/common/CarpetaModulo.h"
#include "ui/common/ControlesEntrada.h"
#include "ui/common/TFormColumnasVisualizar.h"
#include "ui/common/TnxDBEditLookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Zero comes out as an empty text, which suits a capacity that was not given; contador() and
// mascara0() are for figures where 0 must be seen.
QString mascara(double v)
{
    return Formatos::FormatoNumero(QStringLiteral("#,###.##"), v);
}
// A counter at zero reads 0, not an empty gap between its slashes.
QString contador(double v)
{
    return v == 0 ? QStringLiteral("0") : mascara(v);
}
// Unlike mascara(), writes 0 for zero, so the selected weight and volume are not blank before
// anything is ticked.
QString mascara0(double v)
{
    return Formatos::FormatoNumero(QStringLiteral("#,##0.##"), v);
}
// 0 means nothing chosen, and it covers three cases: no combo, no current item, and the empty
// first item, which llenar() stores with id 0.
int idDe(const QComboBox *c)
{
    return c && c->currentIndex() >= 0 ? c->currentData().toInt() : 0;
}
// A picker with an empty first item, then "code - name".
void llenar(QComboBox *c, const QVector<TDatosRepartos::Elemento> &elementos)
{
    // The items are replaced as a whole. Adding the first one to an empty combo makes it current,
    // so a freshly filled list stands on the empty choice.
    c->clear();
    c->addItem(QString(), 0);
    for (const TDatosRepartos::Elemento &e : elementos)
        c->addItem(e.Codigo + QStringLiteral(" - ") + e.Nombre, e.Id);
}
// Compares the part before the first " - ", so "01 - Central - Norte" is found by "01" and a dash
// in the name does no harm. A code that is not listed leaves the choice as it was, and an empty
// code matches the empty first item.
void seleccionarPorCodigo(QComboBox *c, const QString &codigo)
{
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).section(QStringLiteral(" - "), 0, 0) == codigo) {
            // Changing the index emits the combo's signal; for cbDestino this is what loads the
            // capacity of the new destination.
            c->setCurrentIndex(i);
            return;
        }
}
// The columns of the list of orders, as the grid offers them.
const QList<ColumnaRejilla> kColumnasPedidos = {
    {QStringLiteral("Seleccionar"), 30, QString()},           {QStringLiteral("Codigo"), 50, QStringLiteral("Serie")},
    {QStringLiteral("Numero"), 70, QStringLiteral("Número")},   {QStringLiteral("Fecha"), 80, QStringLiteral("Fecha")},
    {QStringLiteral("NumeroReparto"), 70, QStringLiteral("Nº Reparto")},
    {QStringLiteral("Referencia"), 100, QStringLiteral("Referencia")},
    {QStringLiteral("Cliente"), 200, QStringLiteral("Cliente")}, {QStringLiteral("FormaEnvio"), 110, QStringLiteral("Forma de Envío")},
    {QStringLiteral("Almacen"), 110, QStringLiteral("Almacén")}, {QStringLiteral("Agente"), 110, QStringLiteral("Agente")},
    {QStringLiteral("Ruta"), 110, QStringLiteral("Ruta")},       {QStringLiteral("Asunto"), 110, QStringLiteral("Repartidor")},
    {QStringLiteral("LocalidadCliente"), 120, QStringLiteral("Localidad")},
    {QStringLiteral("OrdenClienteRuta"), 60, QStringLiteral("Orden Ruta")}, {QStringLiteral("Notas"), 200, QStringLiteral("Notas")}};
}

// ---------------------------------------------------------------- red rows

DelegadoFilasRojas::DelegadoFilasRojas(std::function<bool(int)> enRojo, TnxDBGrid *rejilla)
    : DelegadoRejilla(rejilla), m_enRojo(std::move(enRojo))
{
}

// An invalid colour means "paint as usual", and it is also the answer for an invalid index or when
// no test function was given.
QColor DelegadoFilasRojas::ColorTexto(const QModelIndex &i) const
{
    return i.isValid() && m_enRojo && m_enRojo(i.row()) ? QColor(Qt::red) : QColor();
}

void DelegadoFilasRojas::initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const
{
    // The base class sets the palette first; the red has to go on top of it.
    DelegadoRejilla::initStyleOption(o, i);
    const QColor c = ColorTexto(i);
    if (c.isValid()) {
        o->palette.setColor(QPalette::Text, c);
        // The highlighted text needs the colour too, or a red row would lose it as soon as it is
        // selected.
        o->palette.setColor(QPalette::HighlightedText, c);
    }
}

// ---------------------------------------------------------------- window

TFormGenerarReparto::TFormGenerarReparto(TDatos &datos, QWidget *padre)
    : QDialog(padre), m_datos(datos), m_rep(std::make_unique<TDatosRepartos>(datos)),
      m_sel(std::make_unique<TSeleccionReparto>(*m_rep)), m_mant(std::make_unique<TMantenimientoReparto>(*m_rep)),
      m_faltas(std::make_unique<TIncidenciasCarga>(*m_rep))
{
    // The three helpers built above all work on the one TDatosRepartos in m_rep, so m_rep must
    // stay declared before them in the class.
    setWindowTitle(MensajesRepartos::TituloVentana);
    setObjectName(QStringLiteral("FormGenerarReparto"));
    // The four steps that open another window are kept in function members and called through
    // them, so each can be replaced without touching the methods that use it.
    Resumen = [this](int n) { return resumenPorDefecto(n); };
    BuscarPedido = [this] { return TFormBuscarDocumento::Buscar(*m_mant, QStringLiteral("PV"), this); };
    AlbaranesEnlazados = [this](const QVector<AlbaranEnlazado> &a, int n, const QDateTime &f, bool limpiar) {
        return TFormAlbaranesEnlazados::Mostrar(*m_mant, a, n, f, limpiar, this);
    };
    AbrirIncidencias = [this] {
        TFormIncidenciasCarga f(*m_mant, *m_faltas, this);
        f.exec();
    };
    // m_mas is the base Criterios() starts from. These flags are cleared here and replaced there
    // by the ticks of the window.
    for (bool &b : m_mas.EstadoPedido)
        b = false;
    // The order counts: construir() makes the combos and cargarListas() fills them, and the
    // opening of the empty lines below already reads cbOrigen.
    construir();
    cargarListas();
    // The order lines' grid shows its titles before any order is listed.
    m_rep->AbrirLineasPedidosRepartoPendientes(0, idDe(cbOrigen));
    // The layout file is made with the current layout when missing.
    if (!QFile::exists(CarpetaModulo::RutaIni(MensajesRepartos::FicheroRejilla)))
        rejilla->GuardarListaColumnas();
    // Runs over the window once the lookups have been created by construir().
    AsignarEmpresaLookups(this);
    MostrarTotales();
    actualizarBotones();
}

TFormGenerarReparto::~TFormGenerarReparto() = default;

// Accepting, cancelling and closing a QDialog all end in done(), so the pending edit and the
// column layout are dealt with here once for every way out.
void TFormGenerarReparto::done(int r)
{
    // An edit still open in the order lines is written (or refused) first.
    if (m_rep->qLineasPedidosReparto.Editando())
        lineaEditada();
    // Saves the widths and order the user left, to the file and section given to the grid in
    // construir().
    if (rejilla)
        rejilla->GuardarListaColumnas();
    QDialog::done(r);
}

// Creates the controls and their connections from top to bottom. Several handlers use controls
// that are made further down, such as cbOrigen; that works because they read the members when they
// run, not when they are connected. The combos stay empty until cargarListas().
void TFormGenerarReparto::construir()
{
    auto *raiz = new QVBoxLayout(this);
    auto *titulo = new QLabel(MensajesRepartos::TituloGeneracion, this);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt"));
    raiz->addWidget(titulo);

    // Criteria: route and agent ranges are lookups with their search.
    auto *criterios = new QGridLayout;
    // Gives the four lookups one setup: name, connection of m_rep, then the table they search.
    auto lookup = [this](TablaLookup t, const QString &nombre) {
        auto *e = new TnxDBEditLookup(this);
        e->setObjectName(nombre);
        e->setDataBase(&m_rep->Conexion());
        ConfigurarLookup(*e, t);
        return e;
    };
    edRutaDesde = lookup(TablaLookup::Rutas, QStringLiteral("RutaDesde"));
    edRutaHasta = lookup(TablaLookup::Rutas, QStringLiteral("RutaHasta"));
    m_rutaTodos = new QCheckBox(QStringLiteral("Todos"), this);
    m_dia = new QComboBox(this);
    // The empty first item means no particular day. Criterios() subtracts one from the index, so
    // blank is -1, Monday 0 and Sunday 6.
    m_dia->addItem(QString());
    for (const char *d : {"Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado", "Domingo"})
        m_dia->addItem(QString::fromUtf8(d));
    edAgenteDesde = lookup(TablaLookup::Agentes, QStringLiteral("AgenteDesde"));
    edAgenteHasta = lookup(TablaLookup::Agentes, QStringLiteral("AgenteHasta"));
    m_agenteTodos = new QCheckBox(QStringLiteral("Todos"), this);
    m_fechaDesde = new QDateEdit(Reloj::hoy(), this);
    m_fechaHasta = new QDateEdit(Reloj::hoy(), this);
    for (QDateEdit *e : {m_fechaDesde, m_fechaHasta}) {
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setCalendarPopup(true);
    }
    m_fechaTodas = new QCheckBox(QStringLiteral("Todas"), this);
    criterios->addWidget(new QLabel(QStringLiteral("Ruta"), this), 0, 0);
    criterios->addWidget(edRutaDesde, 0, 1);
    criterios->addWidget(edRutaHasta, 0, 2);
    criterios->addWidget(m_rutaTodos, 0, 3);
    criterios->addWidget(m_dia, 0, 4);
    criterios->addWidget(new QLabel(QStringLiteral("Agente Preventa"), this), 1, 0);
    criterios->addWidget(edAgenteDesde, 1, 1);
    criterios->addWidget(edAgenteHasta, 1, 2);
    criterios->addWidget(m_agenteTodos, 1, 3);
    criterios->addWidget(new QLabel(QStringLiteral("Fecha Entrega"), this), 2, 0);
    criterios->addWidget(m_fechaDesde, 2, 1);
    criterios->addWidget(m_fechaHasta, 2, 2);
    criterios->addWidget(m_fechaTodas, 2, 3);
    // Typing the "from" bound copies it into "to".
    ControlesEntrada::EnlazarDesdeHasta(edRutaDesde, edRutaHasta);
    ControlesEntrada::EnlazarDesdeHasta(edAgenteDesde, edAgenteHasta);
    ControlesEntrada::EnlazarDesdeHasta(m_fechaDesde, m_fechaHasta);
    // The boxes are linked first and ticked afterwards, so that the change of state reaches the
    // link.
    EnlazarTodos(m_rutaTodos, {edRutaDesde, edRutaHasta});
    EnlazarTodos(m_agenteTodos, {edAgenteDesde, edAgenteHasta});
    EnlazarTodos(m_fechaTodas, {m_fechaDesde, m_fechaHasta});
    m_rutaTodos->setChecked(true);
    m_agenteTodos->setChecked(true);
    m_fechaTodas->setChecked(true);

    auto *grupoEstado = new QGroupBox(QStringLiteral("Sobre Pedidos de Venta"), this);
    auto *le = new QVBoxLayout(grupoEstado);
    // The position of each caption is its index in CriteriosReparto::EstadoPedido; reordering the
    // texts alone would change what a tick means.
    const char *estados[] = {"Todos", "Pendientes de Servir", "Parcialmente Servidos", "Servidos Totalmente", "Ptes. y Parcialmente Servidos"};
    for (int i = 0; i < 5; ++i) {
        m_estado[i] = new QCheckBox(QString::fromUtf8(estados[i]), grupoEstado);
        le->addWidget(m_estado[i]);
    }
    // The window opens asking for orders still to be served.
    m_estado[1]->setChecked(true);
    auto *grupoEntrega = new QGroupBox(QStringLiteral("Estado Pedidos"), this);
    auto *lt = new QVBoxLayout(grupoEntrega);
    // Same rule as above, here for EstadoEntrega with four entries.
    const char *entregas[] = {"Todos", "Listo Entrega", "Retenido + Obs. Internas", "Retenido por Riesgo Cliente"};
    for (int i = 0; i < 4; ++i) {
        m_entrega[i] = new QCheckBox(QString::fromUtf8(entregas[i]), grupoEntrega);
        lt->addWidget(m_entrega[i]);
    }
    // Together with the tick on pending orders, this starts the search on those ready for
    // delivery.
    m_entrega[1]->setChecked(true);
    m_verIncluidos = new QCheckBox(QStringLiteral("Ver Pedidos ya incluidos en reparto"), this);
    auto *mas = new QPushButton(QStringLiteral("Mas >>"), this);
    connect(mas, &QPushButton::clicked, this, [this] { Proteger([this] { abrirMas(); }); });

    auto *filaCriterios = new QHBoxLayout;
    filaCriterios->addLayout(criterios);
    filaCriterios->addWidget(grupoEstado);
    filaCriterios->addWidget(grupoEntrega);
    auto *colMas = new QVBoxLayout;
    colMas->addWidget(m_verIncluidos);
    colMas->addWidget(mas);
    colMas->addStretch();
    filaCriterios->addLayout(colMas);
    raiz->addLayout(filaCriterios);

    // Buttons.
    auto *barra = new QHBoxLayout;
    // Makes a button of the bar. The action is copied into the connection, since the parameter is
    // gone when the button is pressed, while barra is used just during construction. Proteger()
    // surrounds the action, and that is where errors rethrown by cambiarLista() and
    // ActualizarSeleccion() arrive. The pointer is returned so that actualizarBotones() can switch
    // the button.
    auto boton = [&](const QString &texto, auto accion) {
        auto *b = new QPushButton(texto, this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [accion] { Proteger(accion); });
        barra->addWidget(b);
        return b;
    };
    btActualizar = boton(QStringLiteral("Actualizar Selección"), [this] { ActualizarSeleccion(); });
    // The bulk operations go through cambiarLista() because the rows on show may be different
    // afterwards.
    btSeleccionarTodos = boton(QStringLiteral("Seleccionar Todos"), [this] { cambiarLista([this] { m_sel->SeleccionarTodos(); }); });
    btEliminarSeleccion = boton(QStringLiteral("Eliminar Selección"), [this] { cambiarLista([this] { m_sel->EliminarSeleccion(); }); });
    btSoloSeleccionados =
        boton(QStringLiteral("Ver solo seleccionados"), [this] { cambiarLista([this] { m_sel->VerSoloSeleccionados(); }); });
    btAnadir = boton(QStringLiteral("Añadir Pedido"), [this] { AnadirPedido(); });
    btQuitar = boton(QStringLiteral("Quitar Pedido"), [this] { QuitarPedido(); });
    btIncidencias = boton(QStringLiteral("Ver Incidencias"), [this] { VerIncidencias(); });
    btGenerar = boton(QStringLiteral("Generar Reparto"), [this] { GenerarReparto(); });
    // The layout is written at once when the dialog reports a change, without waiting for the
    // window to close.
    btColumnas = boton(QStringLiteral("  Columnas Cabeceras"), [this] {
        if (ElegirColumnasRejilla(rejilla))
            rejilla->GuardarListaColumnas();
    });
    raiz->addLayout(barra);

    // Pages.
    paginas = new QTabWidget(this);
    auto *pedidos = new QWidget(paginas);
    auto *lp = new QVBoxLayout(pedidos);
    auto *div = new QSplitter(Qt::Vertical, pedidos);
    // A QSplitter takes in the widgets created with it as parent, in order of creation: the orders
    // above, their lines below.
    rejilla = new TnxDBGrid(div);
    rejilla->setObjectName(QStringLiteral("RejillaCabecera"));
    // The file and the section say where the layout is kept, so they are set before the columns
    // are.
    rejilla->Fichero = MensajesRepartos::FicheroRejilla;
    rejilla->setSeccion(QStringLiteral("RejillaCabecera"));
    // The painted row is looked up in Filas() by number. The bounds are checked because a repaint
    // can come while the list is being refilled.
    rejilla->setItemDelegate(new DelegadoFilasRojas(
        [this](int fila) { return fila >= 0 && fila < m_sel->Filas().size() && m_sel->Filas().at(fila).BLOQUEADO_SN == 1; }, rejilla));
    // The columns first: they are the grid's initial layout, which the
    // column dialog offers.
    rejilla->setColumnas(kColumnasPedidos);
    rejilla->setDataSource(&m_sel->Lista());
    rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Connected after setDataSource(): a Qt view gets a new selection model when its model is set,
    // and a connection to the earlier one would stay silent.
    connect(rejilla->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // While the list is being relaid the focus jumps about; querying the lines for each jump
        // would be wasted, as the method in charge loads them once at the end.
        if (!m_refrescando)
            Proteger([this] { mostrarLineas(); });
        actualizarBotones();
    });
    // The tick answers a click on it and the space bar.
    connect(rejilla, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        // The clicked column is translated to its field before comparing, so the tick still
        // answers after the columns have been moved.
        if (i.isValid() && rejilla->Modelo()->campoDeColumna(i.column()) == m_sel->Lista().IndiceCampo(QStringLiteral("Seleccionar")))
            AlternarMarca(i.row());
    });
    // Limited to the grid itself, so a space typed in the remarks or in another field is not taken
    // for a tick.
    auto *espacio = new QShortcut(QKeySequence(Qt::Key_Space), rejilla, nullptr, nullptr, Qt::WidgetShortcut);
    // With no current row the index gives -1, which AlternarMarca() ignores.
    connect(espacio, &QShortcut::activated, this, [this] { AlternarMarca(rejilla->currentIndex().row()); });
    // A double click asks the host to open the order.
    connect(rejilla, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid() && i.row() < m_sel->Filas().size())
            Proteger([&] { AbrirDocumentoEnHost(2, m_sel->Filas().at(i.row()).IdDocumento); });
    });

    // Its edit triggers are left alone, unlike those of the other grids here, because quantities
    // are changed in this one.
    rejillaLineas = new TnxDBGrid(div);
    rejillaLineas->setObjectName(QStringLiteral("RejillaLineasPedido"));
    // The stock test belongs to m_rep, which also holds the lines, so the row number refers to the
    // same data the grid shows.
    rejillaLineas->setItemDelegate(new DelegadoFilasRojas([this](int fila) { return m_rep->LineaPedidoSinStock(fila); }, rejillaLineas));
    rejillaLineas->setDataSource(&m_rep->qLineasPedidosReparto);
    QList<ColumnaRejilla> columnas = {
        {QStringLiteral("NUMEROLINEA"), 60, QStringLiteral("Nº Linea")}, {QStringLiteral("CODIGOARTICULO"), 80, QStringLiteral("Código")},
        {QStringLiteral("NOMBREARTICULO"), 220, QStringLiteral("Nombre")}, {QStringLiteral("CANTIDADCAJAS"), 60, QStringLiteral("Cajas")},
        {QStringLiteral("CANTIDADPEDIDASTOCK1"), 80, QStringLiteral("Cantidad 1")}, {QStringLiteral("CANTIDADPEDIDASTOCK2"), 80, QStringLiteral("Cantidad 2")},
        {QStringLiteral("CANTIDADALBARANARSTOCK1"), 90, QStringLiteral("A Albaranar 1")}, {QStringLiteral("CANTIDADALBARANARSTOCK2"), 90, QStringLiteral("A Albaranar 2")},
        {QStringLiteral("PENDIENTE1"), 80, QStringLiteral("Pendiente 1")}, {QStringLiteral("PENDIENTE2"), 80, QStringLiteral("Pendiente 2")},
        {QStringLiteral("STOCKALMACEN"), 80, QStringLiteral("Stock Alm.")}, {QStringLiteral("STOCKACUMULADO"), 80, QStringLiteral("Stock Acum.")}};
    // A company kept in one unit shows no unit-2 columns.
    const bool doble = m_datos.empresa().valor(QStringLiteral("DOBLESTOCK")).toInt() != 0;
    // Recognises the second unit by the last character of the field name: PENDIENTE2 goes and
    // PENDIENTE1 stays. A new column whose field ends in "2" would vanish as well in a company
    // with one unit. The list comes by value, so the caller's copy is not altered.
    auto sinUnidad2 = [doble](QList<ColumnaRejilla> c) {
        if (!doble)
            c.erase(std::remove_if(c.begin(), c.end(), [](const ColumnaRejilla &x) { return x.campo.endsWith(QLatin1Char('2')); }),
                    c.end());
        return c;
    };
    rejillaLineas->setColumnas(sinUnidad2(columnas));
    // A quantity is written, or refused with its message, as the cell is
    // left, whatever the user does next.
    connect(rejillaLineas->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] { lineaEditada(); });
    lp->addWidget(div);
    paginas->addTab(pedidos, QStringLiteral("Pedidos"));

    auto *acumulado = new QWidget(paginas);
    auto *la = new QVBoxLayout(acumulado);
    rejillaAcumulado = new TnxDBGrid(acumulado);
    rejillaAcumulado->setObjectName(QStringLiteral("RejillaAcumulado"));
    rejillaAcumulado->setItemDelegate(new DelegadoFilasRojas([this](int fila) { return m_sel->AcumuladoSinStock(fila); }, rejillaAcumulado));
    // These fields follow the same naming, so Cantidad2 and Albaranar2 are dropped by the same
    // rule.
    rejillaAcumulado->setColumnas(sinUnidad2({{QStringLiteral("CodigoArticulo"), 80, QStringLiteral("Código")},
                                              {QStringLiteral("NombreArticulo"), 220, QStringLiteral("Nombre")},
                                              {QStringLiteral("Cajas"), 70, QStringLiteral("Cajas")},
                                              {QStringLiteral("Cantidad1"), 80, QStringLiteral("Cantidad 1")},
                                              {QStringLiteral("Cantidad2"), 80, QStringLiteral("Cantidad 2")},
                                              {QStringLiteral("Albaranar1"), 90, QStringLiteral("A Albaranar 1")},
                                              {QStringLiteral("Albaranar2"), 90, QStringLiteral("A Albaranar 2")},
                                              {QStringLiteral("StockAlmacen"), 80, QStringLiteral("Stock Alm.")}}));
    rejillaAcumulado->setDataSource(&m_sel->RxAcumulado());
    rejillaAcumuladoPedidos = new TnxDBGrid(acumulado);
    rejillaAcumuladoPedidos->setObjectName(QStringLiteral("RejillaAcumuladoPedidos"));
    rejillaAcumuladoPedidos->setColumnas(sinUnidad2({{QStringLiteral("Codigo"), 50, QStringLiteral("Serie")},
                                                     {QStringLiteral("Numero"), 70, QStringLiteral("Número")},
                                                     {QStringLiteral("CodigoCliente"), 70, QStringLiteral("Cód. Cliente")},
                                                     {QStringLiteral("Cliente"), 200, QStringLiteral("Cliente")},
                                                     {QStringLiteral("CodigoRuta"), 60, QStringLiteral("Cód. Ruta")},
                                                     {QStringLiteral("Ruta"), 120, QStringLiteral("Ruta")},
                                                     {QStringLiteral("LocalidadCliente"), 120, QStringLiteral("Localidad")},
                                                     {QStringLiteral("Fecha"), 80, QStringLiteral("Fecha Entrega")},
                                                     {QStringLiteral("Notas"), 200, QStringLiteral("Notas")},
                                                     {QStringLiteral("Cajas"), 70, QStringLiteral("Cajas")},
                                                     {QStringLiteral("Cantidad1"), 80, QStringLiteral("Cantidad 1")},
                                                     {QStringLiteral("Cantidad2"), 80, QStringLiteral("Cantidad 2")},
                                                     {QStringLiteral("Albaranar1"), 90, QStringLiteral("A Albaranar 1")},
                                                     {QStringLiteral("Albaranar2"), 90, QStringLiteral("A Albaranar 2")}}));
    rejillaAcumuladoPedidos->setDataSource(&m_sel->RxAcumuladoPedidos());
    // Both are for reading: no editing, and the whole row is selected.
    for (TnxDBGrid *g : {rejillaAcumulado, rejillaAcumuladoPedidos}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        la->addWidget(g);
    }
    // Moving through the articles refills the lower grid with the orders that contain the focused
    // one.
    connect(rejillaAcumulado->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &i) {
        // VerAcumulado() fills both grids itself and raises this flag so that its own focus
        // changes do not trigger a second fill.
        if (m_refrescando)
            return;
        Proteger([&] {
            const TnxConjuntoDatos &a = m_sel->RxAcumulado();
            const int fila = i.row();
            // Without a valid row the article is 0, so the lower list is asked for no particular
            // article.
            m_sel->LlenarPedidosArticulo(fila >= 0 && fila < a.NumFilas() ? a.Valor(fila, a.IndiceCampo(QStringLiteral("IdArticulo"))).toInt() : 0);
        });
    });
    paginas->addTab(acumulado, QStringLiteral("Acumulado"));
    // Page 1 is "Acumulado", the second one added. It is worked out each time it comes to the
    // front, since ticks and quantities may have changed on the other page.
    connect(paginas, &QTabWidget::currentChanged, this, [this](int p) {
        if (p == 1)
            Proteger([this] { VerAcumulado(); });
    });
    raiz->addWidget(paginas, 1);

    // Totals and capacity.
    auto *totales = new QHBoxLayout;
    // These labels are made before cbDestino is connected below, because filling that combo
    // already ends in comprobarCapacidad(), which writes to some of them.
    m_pedidos = new QLabel(this);
    m_cajas = new QLabel(this);
    m_unidades = new QLabel(this);
    m_peso = new QLabel(this);
    lbPesoSel = new QLabel(this);
    m_volumen = new QLabel(this);
    m_volumenSel = new QLabel(this);
    lbCapacidadKG = new QLabel(this);
    lbCapacidadVol = new QLabel(this);
    // The text is fixed; comprobarCapacidad() just shows or hides it.
    lbExceso = new QLabel(MensajesRepartos::ExcesoCapacidad, this);
    lbExceso->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    for (QWidget *w : {static_cast<QWidget *>(m_pedidos), static_cast<QWidget *>(m_cajas), static_cast<QWidget *>(m_unidades),
                       static_cast<QWidget *>(m_peso), static_cast<QWidget *>(lbPesoSel), static_cast<QWidget *>(lbCapacidadKG),
                       static_cast<QWidget *>(m_volumen), static_cast<QWidget *>(m_volumenSel), static_cast<QWidget *>(lbCapacidadVol),
                       static_cast<QWidget *>(lbExceso)})
        totales->addWidget(w);
    raiz->addLayout(totales);

    // Load parameters.
    auto *param = new QGridLayout;
    cbOrigen = new QComboBox(this);
    cbDestino = new QComboBox(this);
    m_moverStock = new QCheckBox(QStringLiteral("Mover Stock a Camión"), this);
    // Ticked before its handler is connected, so the destination combo simply starts enabled.
    m_moverStock->setChecked(true);
    cbConductor = new QComboBox(this);
    cbAyudante1 = new QComboBox(this);
    cbAyudante2 = new QComboBox(this);
    cbAyudante3 = new QComboBox(this);
    cbRuta = new QComboBox(this);
    m_fechaReparto = new QDateTimeEdit(Reloj::ahora(), this);
    m_fechaReparto->setDisplayFormat(QStringLiteral("dd/MM/yyyy hh:mm"));
    m_fechaReparto->setCalendarPopup(true);
    m_observaciones = new QPlainTextEdit(this);
    m_observaciones->setMaximumHeight(50);
    m_referencia = new QLineEdit(this);
    // Longer references are cut by the field while typing, so Parametros() does not have to check
    // the length.
    m_referencia->setMaxLength(25);
    param->addWidget(new QLabel(QStringLiteral("ORIGEN (Principal)"), this), 0, 0);
    param->addWidget(cbOrigen, 0, 1);
    param->addWidget(new QLabel(QStringLiteral("DESTINO (Camión)"), this), 0, 2);
    param->addWidget(cbDestino, 0, 3);
    param->addWidget(m_moverStock, 0, 4);
    param->addWidget(new QLabel(QStringLiteral("Conductor"), this), 1, 0);
    param->addWidget(cbConductor, 1, 1);
    param->addWidget(new QLabel(QStringLiteral("Ruta"), this), 1, 2);
    param->addWidget(cbRuta, 1, 3);
    param->addWidget(new QLabel(QStringLiteral("Fecha Reparto"), this), 1, 4);
    param->addWidget(m_fechaReparto, 1, 5);
    param->addWidget(new QLabel(QStringLiteral("Ayudantes"), this), 2, 0);
    param->addWidget(cbAyudante1, 2, 1);
    param->addWidget(cbAyudante2, 2, 2);
    param->addWidget(cbAyudante3, 2, 3);
    param->addWidget(new QLabel(QStringLiteral("Observaciones"), this), 3, 0);
    param->addWidget(m_observaciones, 3, 1, 1, 3);
    param->addWidget(new QLabel(QStringLiteral("Referencia Reparto"), this), 3, 4);
    param->addWidget(m_referencia, 3, 5);
    raiz->addLayout(param);
    // Fires for a choice by the user, for the one made by seleccionarPorCodigo(), and also while
    // cargarListas() fills the combo, when the empty item gives id 0. The capacity has to be
    // loaded before it is compared.
    connect(cbDestino, &QComboBox::currentIndexChanged, this, [this] {
        Proteger([this] {
            m_sel->CargarCapacidad(idDe(cbDestino));
            comprobarCapacidad();
        });
    });
    // Without moving stock the goods stay in warehouse "01".
    connect(m_moverStock, &QCheckBox::toggled, this, [this](bool si) {
        // Unticking locks the destination after moving it to "01"; if that code is not in the
        // list, the earlier choice remains. Ticking again unlocks the combo but does not bring the
        // former destination back.
        cbDestino->setEnabled(si);
        if (!si)
            seleccionarPorCodigo(cbDestino, QStringLiteral("01"));
    });
    resize(1200, 800);
}

// Runs once, after construir(). Each list gets the empty first item from llenar(), so every picker
// can be left without a choice.
void TFormGenerarReparto::cargarListas()
{
    llenar(cbOrigen, m_rep->AlmacenesOrigen());
    llenar(cbDestino, m_rep->AlmacenesDestino());
    llenar(cbConductor, m_rep->Repartidores(true));
    // Queried once and used for the three assistants; the driver has a list of its own, asked for
    // with true.
    const QVector<TDatosRepartos::Elemento> ayudantes = m_rep->Repartidores(false);
    for (QComboBox *a : {cbAyudante1, cbAyudante2, cbAyudante3})
        llenar(a, ayudantes);
    llenar(cbRuta, m_rep->Rutas());
}

CriteriosReparto TFormGenerarReparto::Criterios() const
{
    CriteriosReparto c = m_mas;
    if (!m_rutaTodos->isChecked()) {
        c.RutaDesde = edRutaDesde->text().trimmed();
        c.RutaHasta = edRutaHasta->text().trimmed();
    }
    // Blank is index 0 and becomes -1; "Miércoles" is index 3 and becomes 2.
    c.DiaSemana = m_dia->currentIndex() - 1;
    if (!m_agenteTodos->isChecked()) {
        c.AgenteDesde = edAgenteDesde->text().trimmed();
        c.AgenteHasta = edAgenteHasta->text().trimmed();
    }
    // Unlike the other ranges, the dates are sent in any case and the flag tells whether they
    // count.
    c.TodasFechas = m_fechaTodas->isChecked();
    c.FechaDesde = m_fechaDesde->date();
    c.FechaHasta = m_fechaHasta->date();
    // Index for index, the ticks follow the order of the captions in construir().
    for (int i = 0; i < 5; ++i)
        c.EstadoPedido[i] = m_estado[i]->isChecked();
    for (int i = 0; i < 4; ++i)
        c.EstadoEntrega[i] = m_entrega[i]->isChecked();
    c.VerIncluidosEnReparto = m_verIncluidos->isChecked();
    return c;
}

// Reads the load parameters as they stand, without judging them: a picker left blank gives id 0.
ParametrosReparto TFormGenerarReparto::Parametros() const
{
    ParametrosReparto p;
    p.IdAgenteConductor = idDe(cbConductor);
    p.IdAgenteAyudante1 = idDe(cbAyudante1);
    p.IdAgenteAyudante2 = idDe(cbAyudante2);
    p.IdAgenteAyudante3 = idDe(cbAyudante3);
    p.IdRuta = idDe(cbRuta);
    p.IdAlmacenOrigen = idDe(cbOrigen);
    p.IdAlmacenDestino = idDe(cbDestino);
    p.FechaReparto = m_fechaReparto->dateTime();
    p.Observaciones = m_observaciones->toPlainText();
    p.Referencia = m_referencia->text();
    return p;
}

void TFormGenerarReparto::actualizarBotones()
{
    // While the list is filling the whole bar is off; actualizarBotones() therefore has to be
    // called again once m_llenando is down.
    const bool libre = !m_llenando;
    // The focused row must also exist in Filas(), as the grid and the list can differ for a moment
    // during a change.
    const bool hayFila = rejilla && rejilla->currentIndex().isValid() && rejilla->currentIndex().row() < m_sel->Filas().size();
    for (QPushButton *b : {btActualizar, btSeleccionarTodos, btEliminarSeleccion, btSoloSeleccionados, btGenerar, btColumnas,
                           btAnadir, btIncidencias})
        if (b)
            b->setEnabled(libre);
    // Removing needs an order to remove, so this button depends on the focus as well.
    if (btQuitar)
        btQuitar->setEnabled(libre && hayFila);
}

void TFormGenerarReparto::ActualizarSeleccion()
{
    // A second call, arriving while events are processed during the fill, would start over on a
    // half-filled list.
    if (m_llenando)
        return;
    // The window keeps answering while the list fills, with its buttons
    // off so that nothing starts twice.
    std::exception_ptr error;
    {
        // Both flags return to their former value at the closing brace, also after an exception.
        // The steps below depend on it: the buttons can come back on and later focus changes load
        // lines again.
        QScopedValueRollback<bool> llenando(m_llenando, true);
        QScopedValueRollback<bool> refrescando(m_refrescando, true);
        actualizarBotones();
        try {
            // A quantity still being edited is written before its order leaves the list.
            m_rep->GrabarLineaPedido();
            // The callback lets the window repaint during a long fill. User input is held back, so
            // clicks and keys wait until the list is complete.
            m_sel->ActualizarSeleccion(Criterios(), [](int) { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
            if (!m_sel->Filas().isEmpty()) {
                // The first order listed suggests the warehouses: its own is proposed both as
                // origin and as destination, and the change of destination loads the capacity.
                seleccionarPorCodigo(cbOrigen, m_sel->Filas().at(0).CodigoAlmacen);
                seleccionarPorCodigo(cbDestino, m_sel->Filas().at(0).CodigoAlmacen);
                rejilla->setCurrentIndex(rejilla->model()->index(0, 1));
            }
        } catch (...) {
            // Kept and not thrown yet, so that lines, totals and buttons first match whatever the
            // list contains now.
            error = std::current_exception();
        }
    }
    // Called once here, since the focus changes above were muted.
    Proteger([this] { mostrarLineas(); });
    MostrarTotales();
    actualizarBotones();
    if (error)
        std::rethrow_exception(error);
}

void TFormGenerarReparto::mostrarLineas()
{
    // The row is -1 when nothing is focused, and the check below turns that into order 0.
    const int fila = rejilla->currentIndex().row();
    const int pedido = fila >= 0 && fila < m_sel->Filas().size() ? m_sel->Filas().at(fila).IdDocumento : 0;
    // No order: the lines' grid stays open and empty, with its titles.
    m_rep->AbrirLineasPedidosRepartoPendientes(pedido, idDe(cbOrigen));
}

// Runs when a cell editor closes and when the window ends with an edit still open. The line is
// written first; just after a successful write are the totals worked out again.
void TFormGenerarReparto::lineaEditada()
{
    Proteger([this] {
        try {
            m_rep->GrabarLineaPedido();
        } catch (const FbError &) {
            throw;
        } catch (const ErrorCubalia &e) {
            // Refused: said plainly, and the cell shows what is stored.
            Aviso(MensajesRepartos::TituloGeneracion, e.texto());
            // Leaves the lambda and not the method: the recalculation is skipped, but
            // MostrarTotales() below still runs.
            return;
        }
        // What is to be delivered weighs differently now.
        m_sel->RecalcularTotales();
    });
    MostrarTotales();
}

void TFormGenerarReparto::AlternarMarca(int fila)
{
    // Also takes in the -1 that the space bar sends when no row is focused.
    if (fila < 0 || fila >= m_sel->Filas().size())
        return;
    // Anything other than 1 counts as unticked, so the first use ticks the order and the next one
    // unticks it.
    const bool seleccionar = m_sel->Filas().at(fila).Seleccionar != 1;
    Proteger([&] { m_sel->MarcarFila(fila, seleccionar); });
    // The ticks feed the selected figures and the capacity check, so both are shown again at once.
    MostrarTotales();
}

void TFormGenerarReparto::QuitarPedido()
{
    const int fila = rejilla->currentIndex().row();
    if (fila < 0 || fila >= m_sel->Filas().size())
        return;
    // Taken before the removal, because afterwards the same row number belongs to another order or
    // to none.
    const int pedido = m_sel->Filas().at(fila).IdDocumento;
    bool quitado = false;
    // If the removal throws, cambiarLista() rethrows after refreshing and the linked notes below
    // are not offered.
    cambiarLista([&] { quitado = m_sel->QuitarPedido(fila); });
    // The notes made from it may leave the load too.
    if (quitado && AlbaranesEnlazados)
        AlbaranesEnlazados(m_mant->AlbaranesEnlazados(pedido), 0, QDateTime(), true);
}

void TFormGenerarReparto::AnadirPedido()
{
    // Noted before the search window opens; -1 says that no order was focused.
    const int fila = rejilla->currentIndex().isValid() ? rejilla->currentIndex().row() : -1;
    const int pedido = BuscarPedido ? BuscarPedido() : 0;
    // 0 means the search was closed without finding a document.
    if (pedido <= 0)
        return;
    TSeleccionReparto::PedidoAnadido r;
    cambiarLista([&] { r = m_sel->AnadirPedido(pedido, fila); });
    // Nothing was added, so there is neither a row to focus nor a load whose notes could follow.
    if (!r.Anadido)
        return;
    // cambiarLista() put the focus back on the earlier order; it now moves to the added one.
    // m_refrescando is down again by this point, so the move also loads its lines.
    for (int i = 0; i < m_sel->Filas().size(); ++i)
        if (m_sel->Filas().at(i).IdDocumento == pedido)
            rejilla->setCurrentIndex(rejilla->model()->index(i, 1));
    // The load number and date come from the result of adding, and the last argument is false
    // where QuitarPedido() passes true.
    if (AlbaranesEnlazados)
        AlbaranesEnlazados(m_mant->AlbaranesEnlazados(pedido), r.Reparto, r.FechaReparto, false);
}

void TFormGenerarReparto::VerIncidencias()
{
    // A quantity just typed has to be stored before the shortages are worked out from it.
    m_rep->GrabarLineaPedido();
    // The ticked orders with something to deliver, as the "Acumulado" page
    // counts them.
    QVector<int> ids;
    // Both conditions are needed: a ticked order with 0 units to deliver is left out, and so is an
    // unticked one with 20.
    for (const FilaPedidoReparto &f : m_sel->Filas())
        if (f.Seleccionar == 1 && m_sel->AgregadoPedido(f.IdDocumento).Unidades > 0)
            ids << f.IdDocumento;
    // The summary is filled before the window opens, as AbrirIncidencias shows the contents of
    // m_faltas.
    m_faltas->LlenarResumen(ids, idDe(cbOrigen));
    if (AbrirIncidencias)
        AbrirIncidencias();
}

// Just displays the figures m_sel already holds; whoever changes ticks or quantities has to have
// them recalculated first.
void TFormGenerarReparto::MostrarTotales()
{
    const TotalesReparto &t = m_sel->Totales();
    // Listed, ticked and pending, in that order: 12 orders with none ticked and 7 pending read
    // "Pedidos: 12 / 0 / 7".
    m_pedidos->setText(QStringLiteral("Pedidos: %1 / %2 / %3").arg(contador(t.PedidosTotal), contador(t.PedidosSeleccionados), contador(t.PedidosPendientes)));
    m_cajas->setText(QStringLiteral("Cajas: %1 / %2").arg(contador(t.CajasTotal), contador(t.CajasSeleccionadas)));
    m_unidades->setText(QStringLiteral("Unidades: %1 / %2").arg(contador(t.UnidadesTotal), contador(t.UnidadesSeleccionadas)));
    m_peso->setText(QStringLiteral("Peso: %1").arg(contador(t.PesoTotal)));
    // Shown without a caption because it stands next to the total weight on one side and the
    // capacity on the other.
    lbPesoSel->setText(mascara0(t.PesoSeleccionado));
    m_volumen->setText(QStringLiteral("Volumen: %1").arg(contador(t.VolumenTotal)));
    m_volumenSel->setText(mascara0(t.VolumenSeleccionado));
    // The selected weight and volume may have changed, and with them the colours and the warning.
    comprobarCapacidad();
}

// Called both when the totals change and when another destination is chosen, as either can tip the
// comparison.
void TFormGenerarReparto::comprobarCapacidad()
{
    // A blank capacity ("#,###.##" writes nothing for 0) is no check.
    lbCapacidadKG->setText(mascara(double(m_sel->CapacidadKG())));
    lbCapacidadVol->setText(mascara(double(m_sel->CapacidadVolumen())));
    // Red for over capacity, green otherwise. The style stays on the label, and
    // resumenPorDefecto() copies it from there.
    auto color = [](QLabel *l, bool exceso) {
        l->setStyleSheet(exceso ? QStringLiteral("color: rgb(255,0,0)") : QStringLiteral("color: rgb(0,128,0)"));
    };
    color(lbCapacidadKG, m_sel->ExcesoPeso());
    color(lbCapacidadVol, m_sel->ExcesoVolumen());
    // One warning serves weight and volume; the colours tell which of them is exceeded.
    lbExceso->setVisible(m_sel->ExcesoCapacidad());
}

// Shows the number of the load and the selected totals, and answers true when the user chooses to
// generate. It is the default behind Resumen, which m_sel calls while generating.
bool TFormGenerarReparto::resumenPorDefecto(int reparto)
{
    const TotalesReparto &t = m_sel->Totales();
    QDialog d(this);
    d.setWindowTitle(MensajesRepartos::TituloResumen);
    auto *f = new QFormLayout(&d);
    f->addRow(MensajesRepartos::NumeroReparto, new QLabel(QString::number(reparto), &d));
    f->addRow(QStringLiteral("Pedidos"), new QLabel(mascara(t.PedidosSeleccionados), &d));
    f->addRow(QStringLiteral("Cajas"), new QLabel(mascara(t.CajasSeleccionadas), &d));
    f->addRow(QStringLiteral("Unidades"), new QLabel(mascara(t.UnidadesSeleccionadas), &d));
    // Selected weight against capacity, as in "850 / 900". A capacity of 0 is written blank, which
    // leaves "850 / ".
    auto *kg = new QLabel(mascara0(t.PesoSeleccionado) + QStringLiteral(" / ") + mascara(double(m_sel->CapacidadKG())), &d);
    // Takes the colour the main window shows, so the two cannot disagree about the excess.
    kg->setStyleSheet(lbCapacidadKG->styleSheet());
    f->addRow(QStringLiteral("Peso"), kg);
    auto *vol = new QLabel(mascara0(t.VolumenSeleccionado) + QStringLiteral(" / ") + mascara(double(m_sel->CapacidadVolumen())), &d);
    vol->setStyleSheet(lbCapacidadVol->styleSheet());
    f->addRow(QStringLiteral("Volumen"), vol);
    // A notice and not a barrier: the button to generate stays available.
    if (m_sel->ExcesoCapacidad()) {
        auto *e = new QLabel(MensajesRepartos::ExcesoCapacidad, &d);
        e->setStyleSheet(QStringLiteral("color: red"));
        f->addRow(e);
    }
    if (m_sel->MasDe30Pedidos())
        f->addRow(new QLabel(MensajesRepartos::MasDe30Pedidos, &d));
    auto *bb = new QDialogButtonBox(&d);
    auto *g = bb->addButton(MensajesRepartos::BotonGenerarResumen, QDialogButtonBox::AcceptRole);
    bb->addButton(MensajesRepartos::BotonCerrarResumen, QDialogButtonBox::RejectRole);
    // Enter confirms the summary.
    g->setDefault(true);
    connect(bb, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    connect(bb, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    f->addRow(bb);
    return d.exec() == QDialog::Accepted;
}

void TFormGenerarReparto::GenerarReparto()
{
    // Generating changes which orders are listed, so it goes through cambiarLista() like the other
    // operations, and the screen is brought up to date whether it succeeds or fails.
    cambiarLista([this] {
        // Three kinds of failure part here: AbortoSilencioso ends without a word, FbError goes on
        // to cambiarLista(), which rethrows it after the refresh, and any other ErrorCubalia is
        // shown as a message.
        try {
            ResultadoGeneracion r;
            {
                // The inner block ends the busy cursor before the result is announced.
                CursorOcupado ocupado;
                r = m_sel->GenerarReparto(Parametros(), Resumen);
            }
            // Generado can be false without an exception, and then there is nothing to announce.
            if (r.Generado)
                AvisoEstado::Mostrar(QStringLiteral("Reparto %1 generado: %2 pedidos, %3 líneas.").arg(r.Reparto).arg(r.Pedidos).arg(r.Lineas));
        } catch (const AbortoSilencioso &) {
        } catch (const FbError &) {
            throw;
        } catch (const ErrorCubalia &e) {
            // Nothing was written; the list stays for another try.
            Aviso(MensajesRepartos::TituloGeneracion, e.texto());
        }
    });
}

void TFormGenerarReparto::cambiarLista(const std::function<void()> &operacion)
{
    // The list is laid anew by the operation; the focused order stays
    // focused when it is still listed (else the row in its place), and its
    // lines stay on show. An error is reported after the list is shown as
    // it is.
    const TnxConjuntoDatos &l = m_sel->Lista();
    // Position and id are both noted before the operation: the id finds the same order again, and
    // the position is the fallback if it has gone.
    const int filaAntes = rejilla->currentIndex().row();
    const int idAntes = filaAntes >= 0 && filaAntes < l.NumFilas() ? l.Valor(filaAntes, l.IndiceCampo(QStringLiteral("IdDocumento"))).toInt() : 0;
    std::exception_ptr error;
    {
        // Lasts until the closing brace, so the focus set below does not load the lines;
        // mostrarLineas() does it once afterwards.
        QScopedValueRollback<bool> refrescando(m_refrescando, true);
        try {
            operacion();
        } catch (...) {
            // Caught for the moment, because even a failed operation may have changed the list and
            // the screen has to follow it.
            error = std::current_exception();
        }
        const int n = int(m_sel->Filas().size());
        int fila = -1;
        // Skipped when no order was focused before, as idAntes is then 0.
        for (int i = 0; i < n && idAntes; ++i)
            if (m_sel->Filas().at(i).IdDocumento == idAntes)
                fila = i;
        // The row is kept within the new list. If the last of 5 orders, row 4, was removed, 4 rows
        // remain and the focus goes to row 3; with no earlier focus, -1 becomes row 0. An empty
        // list gets no focus.
        if (fila < 0 && n > 0)
            fila = qBound(0, qMax(0, filaAntes), n - 1);
        // The column is kept too, but at least 1, so a missing index, with column -1, still gives
        // a valid cell.
        if (fila >= 0)
            rejilla->setCurrentIndex(rejilla->model()->index(fila, qMax(1, rejilla->currentIndex().column())));
    }
    // Needed even when the focus is on the same order, since the operation may have altered its
    // lines.
    Proteger([this] { mostrarLineas(); });
    MostrarTotales();
    actualizarBotones();
    // Goes to the caller, so code after cambiarLista(), such as the linked notes in
    // QuitarPedido(), does not run after a failure.
    if (error)
        std::rethrow_exception(error);
}

void TFormGenerarReparto::VerAcumulado()
{
    // Filling the upper grid moves its focus, and without the flag each move would fill the lower
    // one as well.
    QScopedValueRollback<bool> refrescando(m_refrescando, true);
    m_sel->LlenarAcumulado(idDe(cbOrigen));
    const TnxConjuntoDatos &a = m_sel->RxAcumulado();
    // The lower grid starts with the orders of the first article; with no articles it is asked for
    // article 0.
    m_sel->LlenarPedidosArticulo(a.NumFilas() > 0 ? a.Valor(0, a.IndiceCampo(QStringLiteral("IdArticulo"))).toInt() : 0);
}

// Edits the further limits kept in m_mas. The fields work on copies, and m_mas is written after
// OK, so a cancel changes nothing. The list is not refilled here: the new limits count from the
// next ActualizarSeleccion().
void TFormGenerarReparto::abrirMas()
{
    QDialog d(this);
    d.setWindowTitle(MensajesRepartos::TituloMas);
    auto *f = new QFormLayout(&d);
    auto par = [&](const QString &titulo, QString *desde, QString *hasta) {
        auto *a = new QLineEdit(*desde, &d), *b = new QLineEdit(*hasta, &d);
        auto *t = new QCheckBox(QStringLiteral("Todos"), &d);
        auto *h = new QHBoxLayout;
        h->addWidget(a);
        h->addWidget(b);
        h->addWidget(t);
        f->addRow(titulo, h);
        // textEdited reports typing and not changes made by code. Typing 28 in the first field
        // puts 28 in both, and the second can then be raised to 30.
        connect(a, &QLineEdit::textEdited, b, &QLineEdit::setText);
        EnlazarTodos(t, {a, b});
        t->setChecked(desde->isEmpty() && hasta->isEmpty());
        return std::make_tuple(a, b, t);
    };
    auto envio = par(QStringLiteral("Forma Envío"), &m_mas.FormaEnvioDesde, &m_mas.FormaEnvioHasta);
    auto almacen = par(QStringLiteral("Almacén"), &m_mas.AlmacenDesde, &m_mas.AlmacenHasta);
    auto cp = par(QStringLiteral("Código Postal"), &m_mas.CodigoPostalDesde, &m_mas.CodigoPostalHasta);
    auto cliente = par(QStringLiteral("Cliente"), &m_mas.ClienteDesde, &m_mas.ClienteHasta);
    auto zona = par(QStringLiteral("Zona"), &m_mas.ZonaDesde, &m_mas.ZonaHasta);
    auto numeros = [&](const QString &titulo, int desde, int hasta) {
        auto *a = new QSpinBox(&d), *b = new QSpinBox(&d);
        a->setRange(0, 999999999);
        b->setRange(0, 999999999);
        a->setValue(desde);
        b->setValue(hasta);
        // Unlike textEdited, valueChanged answers any change, so the link is made after the stored
        // values are in. Changing the first number later overwrites the second, and the upper
        // limit is therefore entered last.
        connect(a, &QSpinBox::valueChanged, b, &QSpinBox::setValue);
        auto *h = new QHBoxLayout;
        h->addWidget(a);
        h->addWidget(b);
        f->addRow(titulo, h);
        return std::make_pair(a, b);
    };
    auto serie = numeros(QStringLiteral("Serie"), m_mas.SerieDesde, m_mas.SerieHasta);
    auto pedido = numeros(QStringLiteral("Pedido"), m_mas.PedidoDesde, m_mas.PedidoHasta);
    auto *bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    connect(bb, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    connect(bb, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    f->addRow(bb);
    // Everything below is reached just with OK.
    if (d.exec() != QDialog::Accepted)
        return;
    auto leer = [](const auto &t, QString *desde, QString *hasta) {
        const bool todos = std::get<2>(t)->isChecked();
        *desde = todos ? QString() : std::get<0>(t)->text().trimmed();
        *hasta = todos ? QString() : std::get<1>(t)->text().trimmed();
    };
    leer(envio, &m_mas.FormaEnvioDesde, &m_mas.FormaEnvioHasta);
    leer(almacen, &m_mas.AlmacenDesde, &m_mas.AlmacenHasta);
    leer(cp, &m_mas.CodigoPostalDesde, &m_mas.CodigoPostalHasta);
    leer(cliente, &m_mas.ClienteDesde, &m_mas.ClienteHasta);
    leer(zona, &m_mas.ZonaDesde, &m_mas.ZonaHasta);
    // first is the lower spin box and second the upper, as numeros() paired them.
    m_mas.SerieDesde = serie.first->value();
    m_mas.SerieHasta = serie.second->value();
    m_mas.PedidoDesde = pedido.first->value();
    m_mas.PedidoHasta = pedido.second->value();
}

// The tile "Carga de Camión" opens it.
void RegistrarFormGenerarReparto()
{
    // What is registered is a function, so the window and its data objects are created anew at
    // each opening and ::Datos() is not called before then.
    RegistroVentanas::RegistrarTile(ClavesVentana::GenerarReparto, [] {
        Proteger([] {
            // Lives on the stack for as long as exec() runs, so its selection and unsaved criteria
            // end with it.
            TFormGenerarReparto f(::Datos(), QApplication::activeWindow());
            f.exec();
        });
    });
}
