/*
 * Takes a delivery load from its search to its settlement: an editable header, pages of orders or
 * delivery notes, totals against the truck and the buttons that move the load on. ESTADO steers
 * the window: 0 shows orders and the blinking generate button, 1 shows notes that can be edited
 * and validated, and higher states show notes read-only. MostrarReparto opens the load in m_liq
 * and then refreshes header, lines, totals and buttons, and many actions end by calling it. m_rep
 * holds the header and the order lines, and m_liq is built on that same object, so both see one
 * load.
 */
#include "loads/ui/FormLiquidacionRepartos.h"
#include "loads/ui/FormValidacionEan.h"
#include "loads/ui/AccionesDocumentosReparto.h"
#include "loads/ui/FormBuscarReparto.h"
#include "loads/ui/FormGenerarReparto.h"
#include "loads/MantenimientoReparto.h"
#include "loads/DatosRepartos.h"
#include "loads/MensajesLiquidacionRepartos.h"
#include "core/Dialogos.h"
#include "core/RegistroVentanas.h"
#include "db/Datos.h"
#include "db/ErroresBD.h"
#include "db/Formatos.h"
#include "enlace/EnlaceHost.h"
#include "ui/common/AvisoEstado.h"
#include "ui/common/TnxDBGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace M = MensajesLiquidacionRepartos;

namespace {
// Gives empty text for 0. pintarTotales relies on that to tell a truck without a stated capacity
// from one that has it.
QString mascara(double v)
{
    return Formatos::FormatoNumero(QStringLiteral("#,###.##"), v);
}
// The 0 before the decimal point keeps one digit, so a total of nothing reads "0" and not blank.
QString mascara0(double v)
{
    return Formatos::FormatoNumero(QStringLiteral("#,##0.##"), v);
}
// These values are tab indexes and have to follow the order of the addTab calls in construir; a
// tab inserted between them would shift the pages that MostrarReparto shows and hides.
enum Pagina { PPedidos, PAcumulado, PAlbaranes, PAcumulados };

// The summary before confirming ("Resumen del Reparto a Generar e Imprimir
// Albaranes"): true when " &Generar e Imprimir Albaranes" is pressed.
bool resumenPorDefecto(QWidget *padre, const ResumenCargaReparto &r)
{
    // The dialog is modal and on the stack, and its labels and buttons are its children, so all of
    // it goes when the function returns. Escape or the close button count as a refusal.
    QDialog d(padre);
    d.setWindowTitle(M::TituloResumen);
    auto *f = new QFormLayout(&d);
    f->addRow(M::NumeroReparto, new QLabel(QString::number(r.Reparto), &d));
    f->addRow(M::PedidosAGenerar, new QLabel(QString::number(r.Pedidos), &d));
    f->addRow(M::Ruta, new QLabel(r.Ruta, &d));
    f->addRow(M::Importe, new QLabel(Formatos::FormatoNumero(M::MascaraImporte, r.Importe), &d));
    auto *botones = new QDialogButtonBox(&d);
    botones->addButton(M::BotonGenerarResumen, QDialogButtonBox::AcceptRole);
    botones->addButton(M::BotonCerrarResumen, QDialogButtonBox::RejectRole);
    QObject::connect(botones, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    f->addRow(botones);
    return d.exec() == QDialog::Accepted;
}

// "Seleccione la Serie para el Parte de Carga ": the series chosen, or 0.
int seriePorDefecto(QWidget *padre, const QVector<TLiquidacionRepartos::Serie> &series)
{
    QDialog d(padre);
    d.setWindowTitle(M::TituloSerie);
    auto *l = new QVBoxLayout(&d);
    auto *lista = new QListWidget(&d);
    for (const auto &s : series) {
        // The year goes in alone and the two texts together, so a percent sign inside the code or
        // name is not taken for a placeholder. Year 7, code A and name Norte give "7  A  Norte".
        auto *it = new QListWidgetItem(QStringLiteral("%1  %2  %3").arg(s.Ejercicio).arg(s.Codigo, s.Nombre), lista);
        // The id travels with the item, so the answer does not depend on the text or on the row.
        it->setData(Qt::UserRole, s.Id);
    }
    // Accepting at once takes the first series. With an empty list no row becomes current, and the
    // null test after the dialog turns that into 0.
    lista->setCurrentRow(0);
    l->addWidget(lista);
    auto *botones = new QDialogButtonBox(&d);
    botones->addButton(M::BotonAceptarSerie, QDialogButtonBox::AcceptRole);
    botones->addButton(QDialogButtonBox::Cancel);
    QObject::connect(botones, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    QObject::connect(lista, &QListWidget::itemDoubleClicked, &d, &QDialog::accept);
    l->addWidget(botones);
    if (d.exec() != QDialog::Accepted || !lista->currentItem())
        return 0;
    return lista->currentItem()->data(Qt::UserRole).toInt();
}

// Builds a grid bound to a set. nombre serves both as object name and as section, and each call in
// construir passes a different one. A grid made editable keeps its default triggers here;
// MostrarReparto sets them again for the note lines according to the state.
TnxDBGrid *rejilla(QWidget *padre, const QString &nombre, TnxConjuntoDatos *datos, const QList<ColumnaRejilla> &columnas, bool editable)
{
    auto *g = new TnxDBGrid(padre);
    g->setObjectName(nombre);
    g->setSeccion(nombre);
    g->setColumnas(columnas);
    g->setDataSource(datos);
    if (!editable)
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}
}

// m_liq is built on *m_rep, and members are initialised in the order the class declares them, so
// m_rep has to be declared first. The three callbacks set here are defaults that a caller may
// replace before showing the window.
TFormLiquidacionRepartos::TFormLiquidacionRepartos(TDatos &datos, QWidget *padre)
    : QDialog(padre), m_datos(datos), m_rep(std::make_unique<TDatosRepartos>(datos)),
      m_liq(std::make_unique<TLiquidacionRepartos>(*m_rep))
{
    setWindowTitle(M::Titulo);
    Resumen = [this](const ResumenCargaReparto &r) { return resumenPorDefecto(this, r); };
    ElegirSerie = [this](const QVector<TLiquidacionRepartos::Serie> &s) { return seriePorDefecto(this, s); };
    AbrirLecturaEan = [this](int reparto) {
        TFormValidacionEan f(m_datos, reparto, this);
        f.exec();
    };
    construir();
}

// Closes the load also when the window is destroyed without passing through done.
TFormLiquidacionRepartos::~TFormLiquidacionRepartos()
{
    if (m_liq)
        m_liq->CerrarReparto();
}

// Runs once, from the constructor. The closing calls to editarCabecera and actualizarBotones touch
// widgets from all over the window, so they have to stay after the last of them is created.
void TFormLiquidacionRepartos::construir()
{
    auto *raiz = new QVBoxLayout(this);
    auto *titulo = new QLabel(M::Cabecera, this);
    titulo->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold"));
    raiz->addWidget(titulo);

    // Header: three columns of fields, the assistants behind "+ info".
    auto *cab = new QGridLayout;
    cab->setVerticalSpacing(2);
    lbReparto = new QLabel(this);
    lbReparto->setStyleSheet(QStringLiteral("font-weight: bold"));
    cbEstado = new QComboBox(this);
    // The position in this list is the ESTADO value itself: mostrarCabecera sets the index from
    // the column and grabarCabecera writes the index back. The items have to stay in the order 0,
    // 1, 2.
    cbEstado->addItems({TDatosRepartos::EstadoReparto(0), TDatosRepartos::EstadoReparto(1), TDatosRepartos::EstadoReparto(2)});
    cbEstado->setEnabled(false);
    // eventFilter watches this list for the loss of focus that ends a state change.
    cbEstado->installEventFilter(this);
    edReferencia = new QLineEdit(this);
    edReferencia->setMaxLength(25);
    m_fecha = new QDateTimeEdit(this);
    m_fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    m_fecha->setCalendarPopup(true);
    // The width follows a fixed number of characters rather than the longest entry, so a long name
    // does not stretch the header.
    const auto selector = [this](const QString &nombre) {
        auto *c = new QComboBox(this);
        c->setObjectName(nombre);
        c->setMinimumContentsLength(18);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        return c;
    };
    cbPreventa = selector(QStringLiteral("cbPreventa"));
    cbConductor = selector(QStringLiteral("cbConductor"));
    // Names count from 1 and the array from 0: cbAyudante[0] is "cbAyudante1". The IDAYUDANTE_
    // columns are numbered like the names.
    for (int i = 0; i < 3; ++i)
        cbAyudante[i] = selector(QStringLiteral("cbAyudante%1").arg(i + 1));
    cbRuta = selector(QStringLiteral("cbRuta"));
    cbOrigen = selector(QStringLiteral("cbOrigen"));
    cbDestino = selector(QStringLiteral("cbDestino"));
    btInfo = new QPushButton(M::MasInfo, this);
    btInfo->setAutoDefault(false);
    // Each field takes two grid columns, label and widget: columna 2 puts the label in column 4
    // and the widget in column 5.
    const auto campo = [&](int fila, int columna, const QString &titulo, QWidget *w) {
        cab->addWidget(new QLabel(titulo, this), fila, columna * 2);
        cab->addWidget(w, fila, columna * 2 + 1);
    };
    campo(0, 0, M::NumeroReparto, lbReparto);
    campo(0, 1, QStringLiteral("Estado"), cbEstado);
    campo(0, 2, QStringLiteral("Fecha"), m_fecha);
    campo(1, 0, QStringLiteral("Referencia"), edReferencia);
    campo(1, 1, M::CampoPreventa, cbPreventa);
    campo(1, 2, M::CampoRuta, cbRuta);
    campo(2, 0, M::CampoConductor, cbConductor);
    campo(2, 1, M::CampoOrigen, cbOrigen);
    campo(2, 2, M::CampoDestino, cbDestino);
    // Column 6 is the first one free after the three label and widget pairs.
    cab->addWidget(btInfo, 2, 6);
    m_ayudantes = new QWidget(this);
    {
        auto *l = new QHBoxLayout(m_ayudantes);
        l->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < 3; ++i) {
            l->addWidget(new QLabel(M::CampoAyudante.arg(i + 1), m_ayudantes));
            l->addWidget(cbAyudante[i], 1);
        }
    }
    cab->addWidget(m_ayudantes, 3, 0, 1, 7);
    m_ayudantes->setVisible(false);
    m_observaciones = new QPlainTextEdit(this);
    m_observaciones->setMaximumHeight(44);
    cab->addWidget(new QLabel(QStringLiteral("Observaciones"), this), 4, 0);
    cab->addWidget(m_observaciones, 4, 1, 1, 3);
    lbDetalle = new QLabel(this);
    lbDetalle->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cab->addWidget(lbDetalle, 4, 4, 1, 3);
    // The odd columns hold the widgets; only they grow with the window, and the labels keep their
    // width.
    for (int c : {1, 3, 5})
        cab->setColumnStretch(c, 1);
    raiz->addLayout(cab);
    // isVisibleTo tells whether the panel would show with its window, so the toggle is right even
    // while the dialog itself is hidden.
    connect(btInfo, &QPushButton::clicked, this, [this] { MostrarAyudantes(!m_ayudantes->isVisibleTo(this)); });
    // A truck chosen is measured at once against what the load carries.
    connect(cbDestino, &QComboBox::currentIndexChanged, this, [this] {
        Proteger([this] {
            // The clearing loop in mostrarCabecera moves this list without blocking its signals.
            // Testing that it is enabled keeps such a change, made while the header is closed,
            // from being taken for a truck chosen by the user.
            if (cbDestino->isEnabled())
                CambiarCamion(cbDestino->currentData().toInt());
        });
    });
    // The truck list is already connected at this point; llenarSelectores blocks its signals while
    // filling it.
    llenarSelectores();
    // Ctrl+X in the read-only state list opens it (a settled load can be
    // put back on the truck); leaving it writes the header.
    auto *ctrlX = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_X), this);
    connect(ctrlX, &QShortcut::activated, this, [this] { Proteger([this] { PermitirCambioEstado(); }); });

    auto *nav = new QHBoxLayout;
    btEditar = new QPushButton(QStringLiteral("Editar"), this);
    btConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    btCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btBorrar = new QPushButton(M::BotonBorrar, this);
    btBuscar = new QPushButton(M::BotonBuscar, this);
    btImprimir = new QPushButton(M::BotonImprimir, this);
    menuImprimir = new QMenu(btImprimir);
    // The order matters: actualizarBotones enables the entry at position i from state i on, so the
    // loading list comes first, the route second and the settlement last.
    for (const auto &l : {std::pair{M::ListadoCarga, M::CodigoListadoCarga}, std::pair{M::ListadoRuta, M::CodigoListadoRuta},
                          std::pair{M::ListadoLiquidacion, M::CodigoListadoLiquidacion}}) {
        // A copy is kept for the menu action, because l refers to an element of a temporary list
        // that is gone after the loop.
        const QString codigo = l.second;
        menuImprimir->addAction(l.first, this, [this, codigo] { Proteger([&] { Imprimir(codigo); }); });
    }
    btImprimir->setMenu(menuImprimir);
    for (QPushButton *b : {btEditar, btConfirmar, btCancelar, btBorrar, btBuscar, btImprimir})
        nav->addWidget(b);
    nav->addStretch();
    lbAlbaranesGenerados = new QLabel(M::AlbaranesGenerados, this);
    lbFacturasGeneradas = new QLabel(M::FacturasGeneradas, this);
    for (QLabel *l : {lbAlbaranesGenerados, lbFacturasGeneradas})
        l->setStyleSheet(QStringLiteral("color: rgb(0,0,160); font-weight: bold"));
    nav->addWidget(lbAlbaranesGenerados);
    nav->addWidget(lbFacturasGeneradas);
    btGenerar = new QPushButton(M::BotonGenerar, this);
    btValidar = new QPushButton(M::BotonValidar, this);
    btLecturaEan = new QPushButton(M::BotonLecturaEan, this);
    for (QPushButton *b : {btGenerar, btValidar, btLecturaEan})
        nav->addWidget(b);
    raiz->addLayout(nav);
    connect(btEditar, &QPushButton::clicked, this, [this] { Proteger([this] { editarCabecera(true); }); });
    connect(btConfirmar, &QPushButton::clicked, this, [this] { Proteger([this] { grabarCabecera(); }); });
    connect(btCancelar, &QPushButton::clicked, this, [this] { Proteger([this] { CancelarCabecera(); }); });
    connect(btBorrar, &QPushButton::clicked, this, [this] { Proteger([this] { Borrar(); }); });
    connect(btBuscar, &QPushButton::clicked, this, [this] { Proteger([this] { Buscar(); }); });
    connect(btGenerar, &QPushButton::clicked, this, [this] { Proteger([this] { GenerarAlbaranes(); }); });
    connect(btValidar, &QPushButton::clicked, this, [this] { Proteger([this] { ValidarLiquidacion(); }); });
    connect(btLecturaEan, &QPushButton::clicked, this, [this] { Proteger([this] { LecturaEan(); }); });
    // "Generar/Imprimir Albaranes" blinks black and red while the load waits.
    parpadeo = new QTimer(this);
    // The colour changes every half second, so a full black and red cycle takes one second.
    // MostrarReparto starts and stops the timer.
    parpadeo->setInterval(500);
    connect(parpadeo, &QTimer::timeout, this, [this] {
        m_rojo = !m_rojo;
        btGenerar->setStyleSheet(m_rojo ? QStringLiteral("color: rgb(255,0,0); font-weight: bold")
                                        : QStringLiteral("color: rgb(0,0,0); font-weight: bold"));
    });

    // Pages.
    const bool doble = m_datos.empresa().valor(QStringLiteral("DOBLESTOCK")).toInt() != 0;
    // Without a second stock unit the columns whose field name ends in "2" are dropped:
    // CANTIDADSTOCK2 goes and DESCUENTO1 stays. The rule looks at nothing but the last character,
    // so a new field ending in 2 is hidden as well.
    auto sinUnidad2 = [doble](QList<ColumnaRejilla> c) {
        if (!doble)
            c.erase(std::remove_if(c.begin(), c.end(), [](const ColumnaRejilla &x) { return x.campo.endsWith(QLatin1Char('2')); }), c.end());
        return c;
    };
    paginas = new QTabWidget(this);
    auto *pPedidos = new QWidget(paginas);
    {
        auto *l = new QVBoxLayout(pPedidos);
        auto *b = new QHBoxLayout;
        btAnadirPedido = new QPushButton(QStringLiteral("Añadir Pedido"), pPedidos);
        btQuitarPedido = new QPushButton(QStringLiteral("Quitar Pedido"), pPedidos);
        b->addWidget(btAnadirPedido);
        b->addWidget(btQuitarPedido);
        b->addStretch();
        l->addLayout(b);
        auto *div = new QSplitter(Qt::Vertical, pPedidos);
        rejillaPedidos = rejilla(div, QStringLiteral("RejillaPedidosReparto"), &m_liq->tPedidosReparto,
                                 {{QStringLiteral("SERIE"), 50, QStringLiteral("Serie")}, {QStringLiteral("NUMERO"), 70, QStringLiteral("Número")},
                                  {QStringLiteral("FECHAENTREGA"), 90, QStringLiteral("F. Entrega")}, {QStringLiteral("CODIGOCLIENTE"), 70, QStringLiteral("Cliente")},
                                  {QStringLiteral("NOMBRECLIENTE"), 220, QStringLiteral("Nombre")}, {QStringLiteral("LOCALIDADCLIENTE"), 120, QStringLiteral("Población")},
                                  {QStringLiteral("CODIGOALMACEN"), 60, QStringLiteral("Almacén")}, {QStringLiteral("IMPORTEPEDIDO"), 90, QStringLiteral("Importe")},
                                  {QStringLiteral("REFERENCIAPEDIDO"), 100, QStringLiteral("Referencia")}},
                                 false);
        rejillaLineasPedido = rejilla(div, QStringLiteral("RejillaLineasPedidoReparto"), &m_rep->qLineasPedidosReparto,
                                      sinUnidad2({{QStringLiteral("NUMEROLINEA"), 60, QStringLiteral("Nº Linea")},
                                                  {QStringLiteral("CODIGOARTICULO"), 80, QStringLiteral("Código")},
                                                  {QStringLiteral("NOMBREARTICULO"), 220, QStringLiteral("Nombre")},
                                                  {QStringLiteral("CANTIDADCAJAS"), 60, QStringLiteral("Cajas")},
                                                  {QStringLiteral("CANTIDADALBARANARSTOCK1"), 90, QStringLiteral("A Albaranar 1")},
                                                  {QStringLiteral("CANTIDADALBARANARSTOCK2"), 90, QStringLiteral("A Albaranar 2")},
                                                  {QStringLiteral("STOCKALMACEN"), 80, QStringLiteral("Stock Alm.")}}),
                                      false);
        l->addWidget(div);
        // Moving along the orders loads the lines of the new row. The connection belongs to this
        // selection model; giving the grid another model later would create a new one, and the
        // lines would stop following.
        connect(rejillaPedidos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { Proteger([this] { mostrarLineasPedido(); }); });
        connect(btAnadirPedido, &QPushButton::clicked, this, [this] {
            // The callback is called without a test because actualizarBotones keeps the button
            // disabled while it is empty. The load is then shown again, so lists, totals and
            // buttons take in the added order.
            Proteger([this] { AnadirPedido(m_liq->RepartoActual()); MostrarReparto(m_liq->RepartoActual()); });
        });
        connect(btQuitarPedido, &QPushButton::clicked, this, [this] {
            Proteger([this] { QuitarPedido(m_liq->RepartoActual()); MostrarReparto(m_liq->RepartoActual()); });
        });
        // "A Albaranar 1" goes through the load maintenance's own edit.
        connect(rejillaLineasPedido, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
            // A quantity can be changed only while the load is pending, in state 0, and only when
            // an edit function has been connected.
            if (!EditarAAlbaranar || !i.isValid() || estado() != 0)
                return;
            Proteger([&] {
                const TnxConjuntoDatos &d = m_rep->qLineasPedidosReparto;
                bool ok = false;
                // Accepts 0 to 1e9 with two decimals. ok is what tells a cancelled box from a 0
                // that the user typed.
                const double v = QInputDialog::getDouble(this, M::Titulo, QStringLiteral("A Albaranar 1"),
                                                         d.Valor(QStringLiteral("CANTIDADALBARANARSTOCK1")).toDouble(), 0, 1e9, 2, &ok);
                if (!ok)
                    return;
                EditarAAlbaranar(m_liq->RepartoActual(), d.Valor(QStringLiteral("IDLINEASPEDIDOVENTA")).toInt(), v);
                // Without the flag mostrarTotales returns at once and the old sums stay on screen.
                RefrescarTotales = true;
                mostrarLineasPedido();
                mostrarTotales();
            });
        });
    }
    paginas->addTab(pPedidos, M::PaginaPedidos);
    // "Acumulado": per article above (red where more is to be delivered
    // than the store holds), the orders of the focused article below.
    auto *pAcumulado = new QSplitter(Qt::Vertical, paginas);
    // Shared by both grids of this page, so the article row and the orders below it show the same
    // quantity columns.
    const QList<ColumnaRejilla> sumas = {{QStringLiteral("CAJAS"), 60, QStringLiteral("Cajas")},
                                         {QStringLiteral("PEDIDAS1"), 80, QStringLiteral("Cantidad 1")},
                                         {QStringLiteral("PEDIDAS2"), 80, QStringLiteral("Cantidad 2")},
                                         {QStringLiteral("ALBARANAR1"), 90, QStringLiteral("A Albaranar 1")},
                                         {QStringLiteral("ALBARANAR2"), 90, QStringLiteral("A Albaranar 2")}};
    rejillaAcumulado = rejilla(pAcumulado, QStringLiteral("RejillaAcumuladoReparto"), &m_liq->qAcumuladoPedidos,
                               sinUnidad2(QList<ColumnaRejilla>{{QStringLiteral("CODIGOARTICULO"), 80, QStringLiteral("Código")},
                                                                {QStringLiteral("NOMBREARTICULO"), 240, QStringLiteral("Nombre")}}
                                          + sumas + QList<ColumnaRejilla>{{QStringLiteral("STOCKALMACEN"), 80, QStringLiteral("Stock Alm.")}}),
                               false);
    // The delegate asks m_liq by row number whether to draw in red, so rows of the grid and rows
    // of qAcumuladoPedidos have to match.
    rejillaAcumulado->setItemDelegate(
        new DelegadoFilasRojas([this](int fila) { return m_liq->AcumuladoSinStock(fila); }, rejillaAcumulado));
    rejillaPedidosArticulo = rejilla(pAcumulado, QStringLiteral("RejillaPedidosArticuloReparto"), &m_liq->qPedidosArticulo,
                                     sinUnidad2(QList<ColumnaRejilla>{{QStringLiteral("SERIE"), 50, QStringLiteral("Serie")},
                                                                      {QStringLiteral("NUMERO"), 70, QStringLiteral("Número")},
                                                                      {QStringLiteral("CODIGOCLIENTE"), 70, QStringLiteral("Cliente")},
                                                                      {QStringLiteral("NOMBRECLIENTE"), 200, QStringLiteral("Nombre")},
                                                                      {QStringLiteral("CODIGORUTA"), 50, QStringLiteral("Ruta")},
                                                                      {QStringLiteral("NOMBRERUTA"), 120, QStringLiteral("Nombre Ruta")},
                                                                      {QStringLiteral("LOCALIDADCLIENTE"), 120, QStringLiteral("Población")},
                                                                      {QStringLiteral("FECHAENTREGA"), 90, QStringLiteral("F. Entrega")},
                                                                      {QStringLiteral("NOTASPEDIDO"), 160, QStringLiteral("Notas")}}
                                                + sumas),
                                     false);
    // The lower grid follows the focused article in the same way as the order lines follow the
    // focused order.
    connect(rejillaAcumulado->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { Proteger([this] { mostrarPedidosArticulo(); }); });
    paginas->addTab(pAcumulado, M::PaginaAcumulado);

    auto *pAlbaranes = new QWidget(paginas);
    {
        auto *l = new QVBoxLayout(pAlbaranes);
        auto *b = new QHBoxLayout;
        btAnadirAlbaran = new QPushButton(QStringLiteral("Añadir Albaran"), pAlbaranes);
        btQuitarAlbaran = new QPushButton(QStringLiteral("Quitar Albaran"), pAlbaranes);
        b->addWidget(btAnadirAlbaran);
        b->addWidget(btQuitarAlbaran);
        b->addStretch();
        l->addLayout(b);
        auto *div = new QSplitter(Qt::Vertical, pAlbaranes);
        rejillaAlbaranes = rejilla(div, QStringLiteral("RejillaAlbaranesReparto"), &m_liq->tAlbaranesReparto2,
                                   {{QStringLiteral("SERIE"), 50, QStringLiteral("Serie")}, {QStringLiteral("NUMERO"), 70, QStringLiteral("Nº Albaran")},
                                    {QStringLiteral("FECHAALBARAN"), 90, QStringLiteral("Fecha Albaran")},
                                    {QStringLiteral("CODIGOCLIENTE"), 70, QStringLiteral("Cliente")},
                                    {QStringLiteral("NOMBRECLIENTE"), 220, QStringLiteral("Nombre")},
                                    {QStringLiteral("IMPORTEALBARAN"), 90, QStringLiteral("Total")},
                                    {QStringLiteral("CODIGORUTA"), 60, QStringLiteral("Ruta")},
                                    {QStringLiteral("NOTASALBARAN"), 160, QStringLiteral("Notas")}},
                                   false);
        rejillaLineasAlbaran = rejilla(div, QStringLiteral("RejillaLineasAlbaranReparto"), &m_liq->tLineasAlbaranVenta,
                                       sinUnidad2({{QStringLiteral("NUMEROLINEA"), 60, QStringLiteral("Nº Linea")},
                                                   {QStringLiteral("CODIGOARTICULO"), 80, QStringLiteral("Código")},
                                                   {QStringLiteral("NOMBREARTICULO"), 220, QStringLiteral("Nombre")},
                                                   {QStringLiteral("CANTIDADCAJAS"), 60, QStringLiteral("Cajas")},
                                                   {QStringLiteral("CANTIDADSTOCK1"), 80, QStringLiteral("Cantidad 1")},
                                                   {QStringLiteral("CANTIDADSTOCK2"), 80, QStringLiteral("Cantidad 2")},
                                                   {QStringLiteral("PRECIO"), 80, QStringLiteral("Precio")},
                                                   {QStringLiteral("DESCUENTO1"), 60, QStringLiteral("Dto.")},
                                                   {QStringLiteral("IMPORTELINEA"), 90, QStringLiteral("Importe")},
                                                   {QStringLiteral("STOCKALMACEN"), 80, QStringLiteral("Stock Alm.")}}),
                                       true);
        l->addWidget(div);
        connect(rejillaAlbaranes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { Proteger([this] { mostrarLineasAlbaran(); }); });
        // A double click asks the host to open the note.
        connect(rejillaAlbaranes, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
            if (i.isValid())
                Proteger([this] { AbrirDocumentoEnHost(3, m_liq->tAlbaranesReparto2.Valor(QStringLiteral("IDDOCUMENTO")).toInt()); });
        });
        // The shortcut answers only while the focus is in the line grid or in a child of it, such
        // as an open cell editor; elsewhere in the window F8 deletes nothing.
        auto *f8 = new QShortcut(QKeySequence(Qt::Key_F8), rejillaLineasAlbaran, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(f8, &QShortcut::activated, this, [this] { Proteger([this] { BorrarLineaAlbaran(); }); });
        // A saved line shows what the host made of it, and the totals again.
        m_liq->tLineasAlbaranVenta.DespuesDeGrabar = [this](TnxConjuntoDatos &) {
            RefrescarTotales = true;
            // The refresh opens the line set again, which must not happen while that set is still
            // inside its own save. The zero timer puts it off until control is back in the event
            // loop, and with this as context it does not run once the window is destroyed.
            QTimer::singleShot(0, this, [this] {
                Proteger([this] {
                    // The row is noted before the set is opened again, so the same note stays
                    // current and its lines are the ones shown.
                    const int fila = m_liq->tAlbaranesReparto2.FilaActual();
                    m_liq->tAlbaranesReparto2.Reabrir();
                    m_liq->tAlbaranesReparto2.IrA(fila);
                    mostrarLineasAlbaran();
                    mostrarTotales();
                });
            });
        };
        connect(btAnadirAlbaran, &QPushButton::clicked, this, [this] {
            Proteger([this] { AnadirAlbaran(m_liq->RepartoActual()); MostrarReparto(m_liq->RepartoActual()); });
        });
        connect(btQuitarAlbaran, &QPushButton::clicked, this, [this] {
            Proteger([this] { QuitarAlbaran(m_liq->RepartoActual()); MostrarReparto(m_liq->RepartoActual()); });
        });
    }
    paginas->addTab(pAlbaranes, M::PaginaAlbaranes);
    auto *pAcumulados = new QSplitter(Qt::Vertical, paginas);
    rejillaAcumulados = rejilla(pAcumulados, QStringLiteral("RejillaAcumuladosReparto"), &m_liq->qAcumuladoAlbaranes,
                                sinUnidad2({{QStringLiteral("CODIGOARTICULO"), 80, QStringLiteral("Código")},
                                            {QStringLiteral("NOMBREARTICULO"), 240, QStringLiteral("Artículo")},
                                            {QStringLiteral("CAJAS"), 70, QStringLiteral("Cajas")},
                                            {QStringLiteral("UNIDADES1"), 80, QStringLiteral("Unidades 1")},
                                            {QStringLiteral("UNIDADES2"), 80, QStringLiteral("Unidades 2")},
                                            {QStringLiteral("STOCKALMACEN"), 80, QStringLiteral("Stock Origen")}}),
                                false);
    rejillaAlbaranesArticulo = rejilla(pAcumulados, QStringLiteral("RejillaAlbaranesArticuloReparto"), &m_liq->qAlbaranesArticulo,
                                       sinUnidad2({{QStringLiteral("SERIE"), 50, QStringLiteral("Serie")},
                                                   {QStringLiteral("NUMERO"), 70, QStringLiteral("Nº Albaran")},
                                                   {QStringLiteral("CODIGOCLIENTE"), 70, QStringLiteral("Cliente")},
                                                   {QStringLiteral("NOMBRECLIENTE"), 200, QStringLiteral("Nombre")},
                                                   {QStringLiteral("CAJAS"), 60, QStringLiteral("Cajas")},
                                                   {QStringLiteral("UNIDADES1"), 70, QStringLiteral("Unidades 1")},
                                                   {QStringLiteral("UNIDADES2"), 70, QStringLiteral("Unidades 2")},
                                                   {QStringLiteral("CODIGORUTA"), 60, QStringLiteral("Ruta")},
                                                   {QStringLiteral("LOCALIDAD"), 120, QStringLiteral("Población")},
                                                   {QStringLiteral("FECHAALBARAN"), 90, QStringLiteral("Fecha Albaran")},
                                                   {QStringLiteral("NOTASALBARAN"), 160, QStringLiteral("Notas")}}),
                                       false);
    connect(rejillaAcumulados->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        Proteger([this] {
            // The current row may also change while the set is being closed or emptied, when there
            // is no article to read.
            if (m_liq->qAcumuladoAlbaranes.Activo() && !m_liq->qAcumuladoAlbaranes.Vacio())
                m_liq->AbrirAlbaranesArticulo(m_liq->qAcumuladoAlbaranes.Valor(QStringLiteral("IDARTICULO")).toInt());
        });
    });
    paginas->addTab(pAcumulados, M::PaginaAcumulados);
    raiz->addWidget(paginas, 1);
    // Notes tabs hidden until a loaded load is shown.
    paginas->setTabVisible(PAlbaranes, false);
    paginas->setTabVisible(PAcumulados, false);

    // Totals against the truck.
    auto *tot = new QHBoxLayout;
    lbDocumentos = new QLabel(M::PedidosTotales, this);
    lbNumDocumentos = new QLabel(this);
    lbCajas = new QLabel(this);
    lbUnidades = new QLabel(this);
    lbPeso = new QLabel(this);
    lbVolumen = new QLabel(this);
    lbCapacidadKG = new QLabel(this);
    lbCapacidadVol = new QLabel(this);
    lbExceso = new QLabel(M::ExcesoCapacidad, this);
    lbExceso->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    lbExceso->setVisible(false);
    tot->addWidget(lbDocumentos);
    tot->addWidget(lbNumDocumentos);
    // Pairs each caption with its value label, placing every capacity right after the total it is
    // compared with.
    for (auto p : {std::pair{QStringLiteral("Cajas"), lbCajas}, std::pair{QStringLiteral("Unidades"), lbUnidades},
                   std::pair{QStringLiteral("Peso"), lbPeso}, std::pair{QStringLiteral("Cap. KG"), lbCapacidadKG},
                   std::pair{QStringLiteral("Volumen"), lbVolumen}, std::pair{QStringLiteral("Cap. Volumen"), lbCapacidadVol}}) {
        tot->addWidget(new QLabel(p.first, this));
        tot->addWidget(p.second);
    }
    tot->addWidget(lbExceso);
    tot->addStretch();
    raiz->addLayout(tot);
    // The window starts without a load: the header is locked and the buttons that need one are off
    // until MostrarReparto runs.
    editarCabecera(false);
    actualizarBotones();
    // It opens within 1366x740; the grids share what is left by splitters.
    resize(1340, 720);
}

// Gives -1 when no load is open. That keeps "no load" apart from the pending state 0, and tests
// such as e == 0 or e > 0 fail for it without a separate check.
int TFormLiquidacionRepartos::estado() const
{
    const TnxConjuntoDatos &c = m_rep->tRepartosCabeceras;
    return c.Activo() && !c.Vacio() ? c.Valor(QStringLiteral("ESTADO")).toInt() : -1;
}

void TFormLiquidacionRepartos::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The load search opens by itself once the window is on screen.
    if (!m_buscado) {
        // Set before the search is queued, so showing the window again, for instance after hiding
        // it, does not start a second search.
        m_buscado = true;
        // The search is modal; started directly, it would hold up this event before the window had
        // been drawn.
        QTimer::singleShot(0, this, [this] { Proteger([this] { Buscar(); }); });
    }
}

// Uses the connected search window, or asks for a load number when there is none. Both give 0 for
// no choice, and then the load on screen is left as it is.
void TFormLiquidacionRepartos::Buscar()
{
    int id = 0;
    if (BuscarReparto) {
        id = BuscarReparto();
    } else {
        bool ok = false;
        // The box proposes the current load, and cancelling it would still return that number, so
        // ok decides and id goes back to 0.
        id = QInputDialog::getInt(this, M::Titulo, M::SinBuscador, m_liq->RepartoActual(), 0, 999999999, 1, &ok);
        if (!ok)
            id = 0;
    }
    if (id > 0)
        MostrarReparto(id);
}

// AbrirReparto has to come first, since estado and the later steps read the sets it opens.
// GenerarAlbaranes and Borrar pass 0 to leave the window blank. The timer is stopped at the start
// and started again only for a pending load.
void TFormLiquidacionRepartos::MostrarReparto(int IdReparto)
{
    parpadeo->stop();
    m_liq->AbrirReparto(IdReparto);
    const int e = estado();
    const bool pendiente = e == 0;
    // A pending load is not asked about invoices, because its notes have yet to be generated.
    const bool facturas = !pendiente && m_liq->HayAlbaranesFacturados();
    lbAlbaranesGenerados->setVisible(e > 0 && !facturas);
    lbFacturasGeneradas->setVisible(facturas);
    // Note lines can be edited only in state 1 and while none of the notes is invoiced. In state
    // 2, or once invoices exist, the grid becomes read-only.
    rejillaLineasAlbaran->setEditTriggers(facturas || e != 1 ? QAbstractItemView::NoEditTriggers
                                                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                                                   | QAbstractItemView::AnyKeyPressed);
    btGenerar->setVisible(pendiente);
    if (pendiente)
        parpadeo->start();
    btValidar->setVisible(e == 1);
    btLecturaEan->setVisible(e == 1);
    // Without a load the two order pages are the ones shown, empty. A positive state swaps them
    // for the two note pages, so one pair is visible at a time.
    paginas->setTabVisible(PPedidos, pendiente || e < 0);
    paginas->setTabVisible(PAcumulado, pendiente || e < 0);
    paginas->setTabVisible(PAlbaranes, e > 0);
    paginas->setTabVisible(PAcumulados, e > 0);
    // Done after the visibility changes, so the chosen page is one that can be seen.
    paginas->setCurrentIndex(e > 0 ? PAlbaranes : PPedidos);
    lbDocumentos->setText(e > 0 ? M::AlbaranesTotales : M::PedidosTotales);
    mostrarCabecera();
    // The second branch also serves the case without a load: mostrarLineasAlbaran finds no notes
    // there and closes the line set.
    if (pendiente) {
        mostrarLineasPedido();
        mostrarPedidosArticulo();
    } else {
        mostrarLineasAlbaran();
    }
    RefrescarTotales = true;
    mostrarTotales();
    actualizarBotones();
}

// Copies the stored header into the widgets and writes nothing. CancelarCabecera uses it to throw
// away what was typed.
void TFormLiquidacionRepartos::mostrarCabecera()
{
    const TnxConjuntoDatos &c = m_rep->tRepartosCabeceras;
    const bool hay = c.Activo() && !c.Vacio();
    lbReparto->setText(hay ? c.Valor(QStringLiteral("IDREPARTOSCABECERA")).toString() : QString());
    // Index -1 leaves the list blank when there is no load.
    cbEstado->setCurrentIndex(hay ? c.Valor(QStringLiteral("ESTADO")).toInt() : -1);
    edReferencia->setText(hay ? c.Valor(QStringLiteral("REFERENCIA")).toString() : QString());
    m_fecha->setDateTime(hay ? c.Valor(QStringLiteral("FECHA")).toDateTime() : QDateTime());
    m_observaciones->setPlainText(hay ? c.Valor(QStringLiteral("OBSERVACIONESREPARTO")).toString() : QString());
    if (!hay) {
        // Entry 0 is the blank one that llenarSelectores puts at the top; a list still without
        // entries gets -1.
        for (QComboBox *b : selectores())
            b->setCurrentIndex(b->count() > 0 ? 0 : -1);
        lbDetalle->clear();
        return;
    }
    ponerSelector(cbPreventa, c.Valor(QStringLiteral("IDVENDEDOR")), c.Valor(QStringLiteral("CODIGOVENDEDOR")),
                  c.Valor(QStringLiteral("NOMBREVENDEDOR")));
    ponerSelector(cbConductor, c.Valor(QStringLiteral("IDCONDUCTOR")), c.Valor(QStringLiteral("CODIGOCONDUCTOR")),
                  c.Valor(QStringLiteral("NOMBRECONDUCTOR")));
    bool ayudantes = false;
    for (int i = 0; i < 3; ++i) {
        const QVariant id = c.Valor(QStringLiteral("IDAYUDANTE_%1").arg(i + 1));
        ponerSelector(cbAyudante[i], id, c.Valor(QStringLiteral("CODIGOAYUDANTE%1").arg(i + 1)),
                      c.Valor(QStringLiteral("NOMBREAYUDANTE%1").arg(i + 1)));
        // A null or 0 id counts as no assistant; one real id is enough to open the panel.
        ayudantes = ayudantes || id.toInt() > 0;
    }
    // A crew with assistants shows them.
    if (ayudantes)
        MostrarAyudantes(true);
    ponerSelector(cbRuta, c.Valor(QStringLiteral("IDRUTA")), c.Valor(QStringLiteral("CODIGORUTA")), c.Valor(QStringLiteral("NOMBRERUTA")));
    ponerSelector(cbOrigen, c.Valor(QStringLiteral("IDALMACENORIGEN")), c.Valor(QStringLiteral("CODIGOALMACENORIGEN")),
                  c.Valor(QStringLiteral("NOMBREALMACENORIGEN")));
    ponerSelector(cbDestino, c.Valor(QStringLiteral("IDALMACENDESTINO")), c.Valor(QStringLiteral("CODIGOALMACENDESTINO")),
                  c.Valor(QStringLiteral("NOMBREALMACENDESTINO")));
    QStringList d;
    // The text appears only once the load has a loading document: series A and number 15 give
    // "Parte de Carga: A/15".
    if (!c.Valor(QStringLiteral("SERIEPARTECARGA")).isNull())
        d << QStringLiteral("Parte de Carga: %1/%2").arg(c.Valor(QStringLiteral("SERIEPARTECARGA")).toString().trimmed(),
                                                          c.Valor(QStringLiteral("NUMEROPARTECARGA")).toString());
    lbDetalle->setText(d.join(QLatin1Char('\n')));
}

// Calculates only when RefrescarTotales is set and then clears it, so whoever changes quantities
// has to set the flag before calling. Calls in between cost nothing.
void TFormLiquidacionRepartos::mostrarTotales()
{
    if (!RefrescarTotales)
        return;
    RefrescarTotales = false;
    const int e = estado();
    if (e < 0) {
        // Back to the default values, so nothing from the previous load remains.
        Totales = {};
    } else {
        Totales = m_liq->CalcularTotalesCarga(m_liq->RepartoActual(), e);
    }
    pintarTotales();
}

// Paints what Totales holds and reads no data. That lets CambiarCamion show another truck's
// capacities without adding up the load again.
void TFormLiquidacionRepartos::pintarTotales()
{
    lbNumDocumentos->setText(QString::number(Totales.Documentos));
    lbCajas->setText(mascara0(Totales.Cajas));
    lbUnidades->setText(mascara0(Totales.Unidades));
    lbPeso->setText(mascara0(Totales.Peso));
    lbVolumen->setText(mascara0(Totales.Volumen));
    // A blank capacity ("#,###.##" writes nothing for 0) is no check.
    lbCapacidadKG->setText(mascara(double(Totales.CapacidadKG)));
    lbCapacidadVol->setText(mascara(double(Totales.CapacidadVolumen)));
    lbExceso->setVisible(Totales.ExcesoCapacidad());
    // Each capacity shown is red when the load goes over it, green when not.
    const auto color = [](QLabel *l, bool exceso) {
        // The colour depends on the label's text, so the texts have to be set before this runs. An
        // empty capacity gets no style, which also removes the red or green left by an earlier
        // truck.
        l->setStyleSheet(l->text().isEmpty() ? QString()
                                             : exceso ? QStringLiteral("color: rgb(255,0,0); font-weight: bold")
                                                      : QStringLiteral("color: rgb(0,128,0); font-weight: bold"));
    };
    color(lbCapacidadKG, Totales.ExcesoPeso());
    color(lbCapacidadVol, Totales.ExcesoVolumen());
}

// Totales is handed over to receive the capacities of the truck just picked, and the labels are
// painted again. Nothing is stored here: grabarCabecera writes the choice, and CancelarCabecera
// brings back the load's own truck.
void TFormLiquidacionRepartos::CambiarCamion(int IdAlmacen)
{
    if (estado() < 0)
        return;
    m_liq->CapacidadesCamion(IdAlmacen, Totales);
    pintarTotales();
}

// The panel and the button text change together, so the button names what the next click will do.
void TFormLiquidacionRepartos::MostrarAyudantes(bool ver)
{
    m_ayudantes->setVisible(ver);
    btInfo->setText(ver ? M::MenosInfo : M::MasInfo);
}

// The pickers that editarCabecera opens and closes as a group. cbEstado is left out on purpose,
// because it opens only through PermitirCambioEstado.
QList<QComboBox *> TFormLiquidacionRepartos::selectores() const
{
    return {cbPreventa, cbConductor, cbAyudante[0], cbAyudante[1], cbAyudante[2], cbRuta, cbOrigen, cbDestino};
}

void TFormLiquidacionRepartos::llenarSelectores()
{
    // Clearing and filling the list changes its index, which would otherwise reach the handler
    // that measures a truck.
    const QSignalBlocker b(cbDestino);
    const auto llenar = [](QComboBox *c, const QVector<TDatosRepartos::Elemento> &elementos) {
        c->clear();
        // The first entry is blank and carries 0, meaning none. ponerSelector finds it for null
        // columns, and grabarCabecera turns its 0 back into null.
        c->addItem(QString(), 0);
        for (const TDatosRepartos::Elemento &e : elementos)
            c->addItem(e.Codigo + QStringLiteral(" - ") + e.Nombre, e.Id);
    };
    llenar(cbPreventa, m_liq->AgentesPreventa());
    llenar(cbConductor, m_rep->Repartidores(true));
    // Read once and used for the three assistant lists, which offer the same people.
    const QVector<TDatosRepartos::Elemento> ayudantes = m_rep->Repartidores(false);
    for (QComboBox *c : cbAyudante)
        llenar(c, ayudantes);
    llenar(cbRuta, m_rep->Rutas());
    llenar(cbOrigen, m_rep->AlmacenesOrigen());
    llenar(cbDestino, m_rep->AlmacenesDestino());
}

// Selects by id and not by text, with signals blocked so that showing a load does not look like a
// choice of the user. Since the entry selected carries the stored id, grabarCabecera sees no
// change in a picker left alone.
void TFormLiquidacionRepartos::ponerSelector(QComboBox *c, const QVariant &id, const QVariant &codigo, const QVariant &nombre)
{
    const QSignalBlocker b(c);
    const int valor = id.isNull() ? 0 : id.toInt();
    int i = c->findData(valor);
    // What the load holds is shown even when the list no longer offers it
    // (a store since closed): it stays as it is unless the user changes it.
    if (i < 0) {
        c->addItem(codigo.toString().trimmed() + QStringLiteral(" - ") + nombre.toString().trimmed(), valor);
        // The new entry goes to the end: with five entries before, the count becomes 6 and the
        // index is 5.
        i = c->count() - 1;
    }
    c->setCurrentIndex(i);
}

// Without accumulated rows the lower set is closed, so it does not keep the orders of an earlier
// article.
void TFormLiquidacionRepartos::mostrarPedidosArticulo()
{
    TnxConjuntoDatos &a = m_liq->qAcumuladoPedidos;
    if (!a.Activo() || a.Vacio()) {
        m_liq->qPedidosArticulo.Cerrar();
        return;
    }
    // Valor without a row reads the current row of the set, so the set is first moved to the row
    // focused in the grid.
    if (rejillaAcumulado->currentIndex().isValid())
        a.IrA(rejillaAcumulado->currentIndex().row());
    m_liq->AbrirPedidosArticulo(a.Valor(QStringLiteral("IDARTICULO")).toInt());
}

// Shows the lines of the focused order, and closes the line set when the load has no orders.
void TFormLiquidacionRepartos::mostrarLineasPedido()
{
    const TnxConjuntoDatos &p = m_liq->tPedidosReparto;
    if (!p.Activo() || p.Vacio()) {
        m_rep->qLineasPedidosReparto.Cerrar();
        return;
    }
    // Without focus in the grid, as when a load has just been opened, the first order is taken.
    const int fila = rejillaPedidos->currentIndex().isValid() ? rejillaPedidos->currentIndex().row() : 0;
    // p is a const reference to this same set, so the move made here decides which order its Valor
    // calls read next.
    m_liq->tPedidosReparto.IrA(fila);
    m_rep->AbrirLineasPedidosRepartoPendientes(p.Valor(QStringLiteral("IDDOCUMENTO")).toInt(), p.Valor(QStringLiteral("IDALMACEN")).toInt());
}

// Works like mostrarLineasPedido, for notes: the document and its warehouse together say which
// lines to open.
void TFormLiquidacionRepartos::mostrarLineasAlbaran()
{
    TnxConjuntoDatos &a = m_liq->tAlbaranesReparto2;
    if (!a.Activo() || a.Vacio()) {
        m_liq->tLineasAlbaranVenta.Cerrar();
        return;
    }
    // With no focused grid row the set stays on its own current row, which is where callers such
    // as BorrarLineaAlbaran have just put it with IrA.
    if (rejillaAlbaranes->currentIndex().isValid())
        a.IrA(rejillaAlbaranes->currentIndex().row());
    m_liq->AbrirLineasAlbaran(a.Valor(QStringLiteral("IDDOCUMENTO")).toInt(), a.Valor(QStringLiteral("IDALMACEN")).toInt());
}

// Derives the buttons from the state and from the callbacks connected. It has to run after either
// changes; MostrarReparto ends with it, so functions connected after construction count from the
// next load shown.
void TFormLiquidacionRepartos::actualizarBotones()
{
    const int e = estado();
    const bool hay = e >= 0;
    btBorrar->setEnabled(e == 0);
    btEditar->setEnabled(hay);
    btImprimir->setEnabled(hay);
    const QList<QAction *> acciones = menuImprimir->actions();
    // In state 0 only the first listing is available, in state 1 the first two and in state 2 all
    // three. Without a load hay switches them all off.
    for (int i = 0; i < acciones.size(); ++i)
        acciones.at(i)->setEnabled(hay && i <= e);
    // The button also stays off while no function is connected, which is why the click handlers
    // can call it without a test.
    btAnadirPedido->setEnabled(e == 0 && bool(AnadirPedido));
    btQuitarPedido->setEnabled(e == 0 && bool(QuitarPedido));
    btAnadirAlbaran->setEnabled(e == 1 && bool(AnadirAlbaran));
    btQuitarAlbaran->setEnabled(e == 1 && bool(QuitarAlbaran));
}

// Opens or closes the header for editing. Opening is refused without a load, while closing works
// in any case, so it can also be used to lock a blank window. The state list is not touched here.
void TFormLiquidacionRepartos::editarCabecera(bool editar)
{
    if (editar && estado() < 0)
        return;
    // The casts give the three different widgets one common type, which the braced list needs.
    for (QWidget *w : {static_cast<QWidget *>(edReferencia), static_cast<QWidget *>(m_fecha), static_cast<QWidget *>(m_observaciones)})
        w->setEnabled(editar);
    for (QComboBox *c : selectores())
        c->setEnabled(editar);
    btConfirmar->setEnabled(editar);
    btCancelar->setEnabled(editar);
    btEditar->setEnabled(!editar && estado() >= 0);
}

// Writes the header columns that differ from the stored ones. If the check of crew, route and
// warehouses fails it returns before the set enters edit mode, with the header still open and what
// was typed still in it.
void TFormLiquidacionRepartos::grabarCabecera()
{
    TnxIBDataSet &c = m_rep->tRepartosCabeceras;
    if (estado() < 0)
        return;
    // Taken before anything is saved, because the load is opened again by this number on both the
    // normal and the error path.
    const int id = m_liq->RepartoActual();
    const QDateTime fecha = c.Valor(QStringLiteral("FECHA")).toDateTime();
    const auto elegido = [](QComboBox *b) { return b->currentData().toInt(); };
    // Each picker writes its own column, only when it was changed; an
    // assistant or agent left empty is none.
    const std::pair<QComboBox *, const char *> columnas[] = {
        {cbPreventa, "IDVENDEDOR"}, {cbConductor, "IDCONDUCTOR"}, {cbAyudante[0], "IDAYUDANTE_1"}, {cbAyudante[1], "IDAYUDANTE_2"},
        {cbAyudante[2], "IDAYUDANTE_3"}, {cbRuta, "IDRUTA"}, {cbOrigen, "IDALMACENORIGEN"}, {cbDestino, "IDALMACENDESTINO"}};
    QVector<std::pair<QString, int>> cambios;
    for (const auto &[b, col] : columnas) {
        const QString columna = QString::fromLatin1(col);
        const QVariant antes = c.Valor(columna);
        // Null and the blank entry both count as 0 and so as unchanged. A stored 4 with 7 now
        // chosen is noted as a change to 7, and with the blank entry as a change to 0.
        if (elegido(b) != (antes.isNull() ? 0 : antes.toInt()))
            cambios.append({columna, elegido(b)});
    }
    // A crew or truck changed leaves a load that can still go out: nothing
    // is written when the driver, a warehouse or the route is missing.
    if (!cambios.isEmpty() && !m_liq->ComprobarCabecera(elegido(cbConductor), elegido(cbOrigen), elegido(cbDestino), elegido(cbRuta)))
        return;
    // From here the set is in edit mode, which ends with Post or, if that throws, with Cancel. The
    // changes were gathered and checked before this point for that reason.
    c.Edit();
    for (const auto &[columna, nuevo] : cambios)
        c.SetValor(columna, nuevo == 0 ? QVariant() : QVariant(nuevo));
    if (edReferencia->text() != c.Valor(QStringLiteral("REFERENCIA")).toString())
        c.SetValor(QStringLiteral("REFERENCIA"), edReferencia->text());
    // A date field cannot show an empty date, so for a load without one its content says nothing
    // about the user's wish and is not written.
    if (fecha.isValid() && m_fecha->dateTime() != fecha)
        c.SetValor(QStringLiteral("FECHA"), m_fecha->dateTime());
    if (m_observaciones->toPlainText() != c.Valor(QStringLiteral("OBSERVACIONESREPARTO")).toString())
        c.SetValor(QStringLiteral("OBSERVACIONESREPARTO"), m_observaciones->toPlainText());
    // The state is written only during a change opened with Ctrl+X; FinCambioEstado keeps the flag
    // set until this method has returned.
    if (m_rep->PermitirCambioEstadoReparto)
        c.SetValor(QStringLiteral("ESTADO"), cbEstado->currentIndex());
    try {
        // If the save fails, the edit is dropped, the header is locked and the stored load is
        // shown again. The error is then passed on, so the caller can report it and
        // FinCambioEstado can reset its flag.
        c.Post();
    } catch (...) {
        c.Cancel();
        editarCabecera(false);
        MostrarReparto(id);
        throw;
    }
    editarCabecera(false);
    MostrarReparto(id);
}

// The set needs no rollback, because only grabarCabecera puts it in edit mode; reading the widgets
// again from it is enough.
void TFormLiquidacionRepartos::CancelarCabecera()
{
    editarCabecera(false);
    mostrarCabecera();
    // The truck on screen is the load's again, and so are its capacities.
    RefrescarTotales = true;
    mostrarTotales();
}

// Opens the state list together with the rest of the header. The flag lives in m_rep and is what
// eventFilter, grabarCabecera and FinCambioEstado look at.
void TFormLiquidacionRepartos::PermitirCambioEstado()
{
    if (estado() < 0)
        return;
    m_rep->PermitirCambioEstadoReparto = true;
    cbEstado->setEnabled(true);
    editarCabecera(true);
    // The change ends when this list loses the focus, so the list has to receive it first.
    cbEstado->setFocus();
}

// Saves while the flag is still set, since grabarCabecera writes ESTADO only then, and afterwards
// locks the list again on both the normal and the error path.
void TFormLiquidacionRepartos::FinCambioEstado()
{
    // More than one loss of focus can be queued before the first is handled; the later calls find
    // the flag off and do nothing.
    if (!m_rep->PermitirCambioEstadoReparto)
        return;
    try {
        grabarCabecera();
    } catch (...) {
        m_rep->PermitirCambioEstadoReparto = false;
        cbEstado->setEnabled(false);
        throw;
    }
    m_rep->PermitirCambioEstadoReparto = false;
    cbEstado->setEnabled(false);
}

bool TFormLiquidacionRepartos::eventFilter(QObject *o, QEvent *e)
{
    // The save is put off until the focus event has been dealt with, because it may show messages
    // and reload the window. The event itself is not swallowed and goes on to the base class.
    if (o == cbEstado && e->type() == QEvent::FocusOut && m_rep->PermitirCambioEstadoReparto)
        QTimer::singleShot(0, this, [this] { Proteger([this] { FinCambioEstado(); }); });
    return QDialog::eventFilter(o, e);
}

// ConfirmarCarga receives Resumen and ElegirSerie so it can put its questions to the user, and its
// result decides whether the window stays on this load or moves on to the next.
void TFormLiquidacionRepartos::GenerarAlbaranes()
{
    const int id = m_liq->RepartoActual();
    if (id <= 0)
        return;
    const ResultadoPaso r = m_liq->ConfirmarCarga(id, Resumen, ElegirSerie);
    // A step not completed shows the load as it is stored now and keeps it open for another try.
    if (r != ResultadoPaso::Hecho) {
        MostrarReparto(id);
        return;
    }
    AvisoEstado::Mostrar(QStringLiteral("Reparto %1 cargado en el camión.").arg(id));
    // Confirmed: the next load comes from the search.
    m_liq->CerrarReparto();
    // The window is blanked before the search opens, so cancelling the search does not leave the
    // confirmed load on screen.
    MostrarReparto(0);
    Buscar();
}

// Shows the load again whatever the result: once settled, the new state hides the validate and
// scan buttons and makes the lines read-only.
void TFormLiquidacionRepartos::ValidarLiquidacion()
{
    const int id = m_liq->RepartoActual();
    if (id <= 0)
        return;
    if (m_liq->ValidarLiquidacion(id) == ResultadoPaso::Hecho)
        AvisoEstado::Mostrar(QStringLiteral("Reparto %1 liquidado.").arg(id));
    MostrarReparto(id);
}

// Scanning applies to a load in state 1. The load is read again when the scan window closes,
// whatever was done in it.
void TFormLiquidacionRepartos::LecturaEan()
{
    const int id = m_liq->RepartoActual();
    if (id <= 0 || estado() != 1)
        return;
    AbrirLecturaEan(id);
    MostrarReparto(id);
}

// After a deletion the window is blanked and the search offered; if the load was not deleted, it
// is shown again from what is stored.
void TFormLiquidacionRepartos::Borrar()
{
    const int id = m_liq->RepartoActual();
    if (id <= 0)
        return;
    if (m_liq->EliminarReparto(id) == ResultadoPaso::Hecho) {
        MostrarReparto(0);
        Buscar();
    } else {
        MostrarReparto(id);
    }
}

void TFormLiquidacionRepartos::Imprimir(const QString &CodigoListado)
{
    if (m_liq->RepartoActual() > 0)
        m_liq->ImprimirListado(CodigoListado, m_liq->RepartoActual());
}

// Deletes the focused note line. The state is tested here because the F8 shortcut does not pass
// through the grid's edit triggers, which are what block typing in other states.
void TFormLiquidacionRepartos::BorrarLineaAlbaran()
{
    TLineasAlbaranReparto &l = m_liq->tLineasAlbaranVenta;
    if (!l.Activo() || l.Vacio() || estado() != 1)
        return;
    // An edit still open on the line is dropped first, so it is not left pending on a line about
    // to be deleted.
    if (l.Editando())
        l.Cancel();
    if (m_liq->EliminarLineaAlbReparto(l.Valor(QStringLiteral("IDLINEASALBARANVENTA")).toInt()) == ResultadoPaso::Hecho) {
        // The amounts of the note change with the line, so the notes are read again, the same row
        // is made current, and only then are its lines opened.
        const int fila = m_liq->tAlbaranesReparto2.FilaActual();
        m_liq->tAlbaranesReparto2.Reabrir();
        m_liq->tAlbaranesReparto2.IrA(fila);
        mostrarLineasAlbaran();
        RefrescarTotales = true;
        mostrarTotales();
    }
}

// Accepting, rejecting and closing the dialog all come through here, so the blinking and the open
// load end in one place.
void TFormLiquidacionRepartos::done(int r)
{
    parpadeo->stop();
    m_liq->CerrarReparto();
    QDialog::done(r);
}

namespace {
// The current document of a list (orders in state 0, notes in state 1).
int documentoActual(const TnxConjuntoDatos &d)
{
    // Gives 0 when the set is closed or has no current row; the callers take that as nothing to
    // remove.
    return d.Activo() && d.FilaActual() >= 0 ? d.Valor(QStringLiteral("IDDOCUMENTO")).toInt() : 0;
}
}

// Connects the window to the search and to the load maintenance. The lambdas keep references to f
// and datos, so datos has to live as long as the window. Until this is called, Buscar asks for a
// number and the add and remove buttons stay disabled.
void ConectarMantenimiento(TFormLiquidacionRepartos &f, TDatos &datos)
{
    // Four lambdas share this object and the last one to go frees it. It is built on the window's
    // own m_rep, so it works with the same open load.
    auto mant = std::make_shared<TMantenimientoReparto>(f.Repartos());
    // Leaving the search without a choice becomes 0, which Buscar takes as nothing picked.
    f.BuscarReparto = [&f, &datos] { return TFormBuscarReparto::BuscarReparto(datos, &f).value_or(0); };
    f.AnadirPedido = [&f, mant](int reparto) { AccionesDocumentosReparto::Anadir(*mant, reparto, QStringLiteral("PV"), &f); };
    f.AnadirAlbaran = [&f, mant](int reparto) { AccionesDocumentosReparto::Anadir(*mant, reparto, QStringLiteral("AV"), &f); };
    f.QuitarPedido = [&f, mant](int reparto) {
        if (const int id = documentoActual(f.Liquidacion().tPedidosReparto))
            AccionesDocumentosReparto::Quitar(*mant, reparto, QStringLiteral("PV"), id, &f);
    };
    f.QuitarAlbaran = [&f, mant](int reparto) {
        if (const int id = documentoActual(f.Liquidacion().tAlbaranesReparto2))
            AccionesDocumentosReparto::Quitar(*mant, reparto, QStringLiteral("AV"), id, &f);
    };
    // This one goes to the window's own settlement object and not to mant, so the change is made
    // on the load that object has open.
    f.EditarAAlbaranar = [&f](int reparto, int idLineaPedido, double cantidad) {
        f.Liquidacion().CambiarAAlbaranar(reparto, idLineaPedido, cantidad);
    };
}

void RegistrarFormLiquidacionRepartos()
{
    // A program that put its own opener in place first (a scripted run of
    // the module) keeps it.
    if (RegistroVentanas::Registrada(ClavesVentana::LiquidacionRepartos))
        return;
    // Each opening creates a new window on the stack, so no load or selection is carried over from
    // the last one.
    RegistroVentanas::RegistrarTile(ClavesVentana::LiquidacionRepartos, [] {
        Proteger([] {
            TFormLiquidacionRepartos f(::Datos(), QApplication::activeWindow());
            // Has to come before exec: showing the window starts the search, and without the
            // callback the user would get the plain number box.
            ConectarMantenimiento(f, ::Datos());
            f.exec();
        });
    });
}
