/*
 * Builds the main window and ties it to the start-up sequence held in Arranque. Iniciar stores the
 * session values and makes the first connection; the first show then queues PasoDiferido, which
 * finishes the start-up once the event loop runs. The menu entries, the pages of the board and the
 * lists of tiles share one group index, and CambioVisorMenu keeps entry, page and title in step.
 * Connection changes arrive through a callback on the session's connection and end up in the
 * status bar or, before the window is visible, in a small notice. The window also lends its status
 * bar and its listing dispatcher to other modules, and takes both back when destroyed.
 */
#include "app/FormPrincipalCubalia.h"
#include "app/BotonTile.h"
#include "app/MensajesApp.h"
#include "enlace/ProgramasAnexos.h"
#include "app/TablaTiles.h"
#include "core/Dialogos.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/ErroresBD.h"
#include "db/FbCliente.h"
#include "db/MensajesVersiones.h"
#include "ui/common/AvisoEstado.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QIcon>
#include <QStandardPaths>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// One colour per group, so that the board reads at a glance.
const QColor kColores[] = {QColor(0x7b, 0x3f, 0x9e), QColor(0xc8, 0x5a, 0x19), QColor(0x1f, 0x6f, 0xb2),
                           QColor(0x13, 0x8d, 0x75), QColor(0x34, 0x4a, 0x5e), QColor(0xb0, 0x3a, 0x2e)};

// The # selectors match object names given with setObjectName, so a name changed on one side only
// loses its style without any error.
const char *kEstilo = R"(
#PanelLateral { background: #1d2733; }
#PanelLateral QLabel { color: #d7dee6; }
#TituloModulo { color: #ffffff; font-size: 15pt; font-weight: 600; }
#LabelDia { color: #9fb0c2; font-size: 10pt; }
#LabelReloj { color: #ffffff; font-size: 20pt; font-weight: 300; }
#PanelLateral QPushButton { color: #c9d3dd; background: transparent; border: none; border-left: 4px solid transparent;
    text-align: left; padding: 10px 16px; font-size: 11pt; }
#PanelLateral QPushButton:hover { color: #ffffff; background: #2a3847; border-left: 4px solid #f0a830; }
#PanelLateral QPushButton:checked { color: #ffffff; background: #243242; border-left: 4px solid #4ea3f0; font-weight: 600; }
#Contenido { background: #f3f5f8; }
#TituloGrupo { color: #1d2733; font-size: 18pt; font-weight: 600; }
#BotonInstalacion { padding: 7px 14px; }
#BotonPanel { border: none; font-size: 14pt; padding: 4px 10px; color: #1d2733; background: transparent; }
#BotonPanel:hover { background: #e1e6ec; }
)";
}

// The first call sets up the icon theme for the whole application, not just for the board; later
// calls only look the name up.
QIcon IconoTile(const QString &nombre)
{
    // The board's pictures are Breeze's, whatever theme the desktop uses.
    static const bool preparado = [] {
        const QString tema = QString::fromLatin1(TablaTiles::kTemaIconos);
        // The system's icon folders, also where no desktop says them.
        QStringList rutas = QIcon::themeSearchPaths();
        // Only folders not yet listed are appended, so the paths Qt already had keep their
        // precedence.
        for (const QString &r : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                          QStandardPaths::LocateDirectory))
            if (!rutas.contains(r))
                rutas << r;
        QIcon::setThemeSearchPaths(rutas);
        QIcon::setFallbackThemeName(tema);
        QIcon::setThemeName(tema);
        return true;
    }();
    (void)preparado;
    // An empty name gives a null icon, for which BotonTile draws neither picture nor disc.
    return nombre.isEmpty() ? QIcon() : QIcon::fromTheme(nombre);
}

TFormPrincipalCubalia::TFormPrincipalCubalia(TDatos &datos, QWidget *parent)
    : QMainWindow(parent), m_datos(datos), m_arranque(datos)
{
    setObjectName(QStringLiteral("FormPrincipalCubalia"));
    setWindowTitle(MensajesApp::kTituloAplicacion);
    setStyleSheet(QString::fromLatin1(kEstilo));
    resize(1366, 768);

    QMenu *utilidades = menuBar()->addMenu(MensajesApp::kMenuUtilidades);
    AccionFormularios = utilidades->addAction(MensajesApp::kMantenimientoFormularios);
    connect(AccionFormularios, &QAction::triggered, this, [] { Proteger([] { LanzarMantenimientoFormularios(); }); });

    Divisor = new QSplitter(Qt::Horizontal, this);
    // The side panel is built before the board: crearTablero ends by selecting the initial group,
    // and that can only check a menu entry that already exists.
    Divisor->addWidget(crearPanelLateral());
    Divisor->addWidget(crearTablero());
    Divisor->setCollapsible(0, true);
    Divisor->setCollapsible(1, false);
    Divisor->setStretchFactor(0, 0);
    Divisor->setStretchFactor(1, 1);
    // 240 for the menu and 1126 for the board add up to the 1366 of the initial width.
    Divisor->setSizes({240, 1126});
    Divisor->setHandleWidth(3);
    setCentralWidget(Divisor);
    statusBar()->setSizeGripEnabled(false);
    // What the windows report having done shows here for a while; then the
    // state of the session again.
    AvisoEstado::FijarBarra(statusBar());
    // QStatusBar reports an empty text when a timed message expires or is cleared; that is the
    // moment to put the session state back.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString &m) {
        if (m.isEmpty())
            statusBar()->showMessage(textoEstadoConexion());
    });

    m_reloj = new QTimer(this);
    connect(m_reloj, &QTimer::timeout, this, &TFormPrincipalCubalia::actualizarReloj);
    m_reloj->start(1000);
    // Fills the clock at once instead of leaving it blank for the first second. The label comes
    // from crearPanelLateral, so this has to stay after it.
    actualizarReloj();

    // This callback holds `this`, as does the connection callback below; the destructor removes
    // both.
    RegistroVentanas::RegistrarInformesAnexos([this](int n) { EjecutarInformesAnexos(n); });

    // A window of its own on screen, yet a child of this one, so Qt frees it together with the
    // main window.
    auto *aviso = new QLabel(MensajesVersiones::kConectando, this, Qt::Tool | Qt::FramelessWindowHint);
    aviso->setObjectName(QStringLiteral("AvisoConectando"));
    aviso->setStyleSheet(QStringLiteral("QLabel { background: #1d2733; color: #ffffff; font-size: 11pt; padding: 18px 28px; }"));
    aviso->setAlignment(Qt::AlignCenter);
    AvisoConectando = aviso;
    // Registered after AvisoConectando is set, because alCambiarConexion uses that pointer without
    // checking it.
    m_datos.sesion().BaseDatosTesela8.setAlCambiarEstado(
        [this](FbConexion::Situacion e) { alCambiarConexion(int(e)); });
}

// The connection, the window registry and the notices would otherwise keep callbacks or a pointer
// into a destroyed window. The session data is held by reference and must outlive this window,
// since it is used here.
TFormPrincipalCubalia::~TFormPrincipalCubalia()
{
    m_datos.sesion().BaseDatosTesela8.setAlCambiarEstado({});
    RegistroVentanas::RegistrarInformesAnexos({});
    AvisoEstado::FijarBarra(nullptr);
}

// Empty until Arranque has stored the session values, as there is no database to name before that.
// The connecting state is tested ahead of conectada(), so an attempt in progress is not shown as a
// missing connection.
QString TFormPrincipalCubalia::textoEstadoConexion() const
{
    if (!m_arranque.parametrosGuardados())
        return QString();
    const QString &ruta = m_datos.RutaBaseDatos();
    const FbConexion &c = m_datos.sesion().BaseDatosTesela8;
    if (m_estadoConexion == int(FbConexion::Situacion::Conectando))
        return MensajesVersiones::kConectando + QStringLiteral("  ·  ") + ruta;
    if (!c.conectada())
        return MensajesApp::kSinConexion + QStringLiteral("  ·  ") + ruta;
    return MensajesApp::kEstadoConexion.arg(c.usuario()).arg(m_datos.EmpresaActual()).arg(ruta);
}

// Keeps the new state first, because textoEstadoConexion reads it, and then picks the place to
// show it: the status bar alone if the window is visible, the notice as well if it is not.
void TFormPrincipalCubalia::alCambiarConexion(int estado)
{
    m_estadoConexion = estado;
    statusBar()->showMessage(textoEstadoConexion());
    const bool conectando = estado == int(FbConexion::Situacion::Conectando);
    if (isVisible()) {
        // A reconnection while the window is on screen: the status bar says
        // so before the wait.
        if (conectando)
            statusBar()->repaint();
        return;
    }
    auto *aviso = static_cast<QLabel *>(AvisoConectando);
    if (conectando && m_arranque.parametrosGuardados()) {
        aviso->setText(MensajesVersiones::kConectando + QStringLiteral("\n") + m_datos.RutaBaseDatos());
        aviso->adjustSize();
        // Both centres are subtracted to get the top left corner: with an available area of 1920 x
        // 1080 at the origin and a notice of 300 x 80, (959, 539) minus (149, 39) places it at
        // (810, 500).
        if (const QScreen *p = QGuiApplication::primaryScreen())
            aviso->move(p->availableGeometry().center() - aviso->rect().center());
        aviso->show();
        aviso->raise();
        // Painted now: the connection blocks until the server answers.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    } else {
        // Reached when the attempt has ended, well or badly, and also when no session values are
        // stored.
        aviso->hide();
    }
}

QWidget *TFormPrincipalCubalia::crearPanelLateral()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("PanelLateral"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setMinimumWidth(200);
    auto *l = new QVBoxLayout(panel);
    l->setContentsMargins(0, 18, 0, 12);
    l->setSpacing(2);

    auto *titulo = new QLabel(MensajesApp::kTituloAplicacion);
    titulo->setObjectName(QStringLiteral("TituloModulo"));
    LabelDia = new QLabel;
    LabelDia->setObjectName(QStringLiteral("LabelDia"));
    LabelReloj = new QLabel;
    LabelReloj->setObjectName(QStringLiteral("LabelReloj"));
    for (QLabel *e : {titulo, LabelReloj, LabelDia}) {
        e->setContentsMargins(20, 0, 12, 0);
        l->addWidget(e);
    }
    l->addSpacing(22);

    auto *grupo = new QButtonGroup(this);
    // Exclusive, so checking one entry unchecks the previous one.
    grupo->setExclusive(true);
    for (const GrupoTiles &g : TablaTiles::grupos()) {
        auto *b = new QPushButton(g.entradaMenu);
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        grupo->addButton(b, g.indice);
        // The index is copied into the handler because `g` ends with the loop. It listens to
        // clicked, which setChecked does not emit, so CambioVisorMenu can check the entry without
        // being called again.
        connect(b, &QPushButton::clicked, this, [this, i = g.indice] { CambioVisorMenu(i); });
        l->addWidget(b);
        m_entradas << b;
    }
    l->addStretch(1);
    BotonSalir = new QPushButton(MensajesApp::kSalir);
    BotonSalir->setCursor(Qt::PointingHandCursor);
    // Leaves through close(), so that closeEvent ends the database connection.
    connect(BotonSalir, &QPushButton::clicked, this, &QWidget::close);
    l->addWidget(BotonSalir);
    return panel;
}

// Creates the header and one page per group. The title label and the stack must both exist before
// the closing call to CambioVisorMenu, which writes to them.
QWidget *TFormPrincipalCubalia::crearTablero()
{
    auto *contenido = new QWidget;
    contenido->setObjectName(QStringLiteral("Contenido"));
    contenido->setAttribute(Qt::WA_StyledBackground);
    auto *l = new QVBoxLayout(contenido);
    l->setContentsMargins(18, 12, 24, 18);

    auto *cabecera = new QHBoxLayout;
    BotonPanel = new QPushButton(QStringLiteral("☰"));
    BotonPanel->setObjectName(QStringLiteral("BotonPanel"));
    BotonPanel->setToolTip(QStringLiteral("Mostrar u ocultar el menú"));
    connect(BotonPanel, &QPushButton::clicked, this, [this] {
        // Width 0 means the menu is hidden. The total is preserved: {240, 1126} becomes {0, 1366},
        // and the next click gives {240, 1126} again.
        QList<int> s = Divisor->sizes();
        const bool oculto = s.value(0) == 0;
        const int total = s.value(0) + s.value(1);
        Divisor->setSizes(oculto ? QList<int>{240, total - 240} : QList<int>{0, total});
    });
    TituloGrupo = new QLabel;
    TituloGrupo->setObjectName(QStringLiteral("TituloGrupo"));
    BotonInstalacion = new QPushButton(MensajesApp::kBotonInstalacion);
    BotonInstalacion->setObjectName(QStringLiteral("BotonInstalacion"));
    BotonInstalacion->setToolTip(MensajesApp::kHintInstalacion);
    connect(BotonInstalacion, &QPushButton::clicked, this, [this] { Proteger([this] { pulsarInstalacion(); }); });
    cabecera->addWidget(BotonPanel);
    cabecera->addSpacing(6);
    cabecera->addWidget(TituloGrupo);
    cabecera->addStretch(1);
    cabecera->addWidget(BotonInstalacion);
    l->addLayout(cabecera);
    l->addSpacing(14);

    Visor = new QStackedWidget;
    // Pages are added in the order of grupos(), and CambioVisorMenu uses the index as a position,
    // so each group's `indice` has to equal its place in that list. It also picks the colour from
    // kColores, which has six entries; a seventh group needs a seventh colour.
    for (const GrupoTiles &g : TablaTiles::grupos()) {
        auto *pagina = new QWidget;
        auto *rejilla = new QGridLayout(pagina);
        rejilla->setContentsMargins(0, 0, 0, 0);
        rejilla->setSpacing(14);
        QList<BotonTile *> botones;
        int n = 0;
        for (const Tile &t : TablaTiles::tilesDelGrupo(g.indice)) {
            auto *b = new BotonTile(t.titulo, t.listado, kColores[g.indice]);
            b->setIcon(IconoTile(t.icono));
            // The tile is captured by value, since the handler runs long after the loop variable
            // is gone.
            connect(b, &BotonTile::clicked, this, [this, t] { Proteger([this, &t] { pulsarTile(t); }); });
            // Three tiles to a row, filled from the left: the fifth one (n = 4) goes to row 1,
            // column 1.
            rejilla->addWidget(b, n / 3, n % 3);
            botones << b;
            ++n;
        }
        // Rounds up to the number of rows in use, which is the index of the first empty row: 7
        // tiles fill rows 0 to 2 and row 3 gets the stretch. The spare height gathers there, below
        // the tiles.
        rejilla->setRowStretch((n + 2) / 3, 1);
        // Equal stretch on all three columns keeps the tile widths alike, also on a page with
        // fewer than three tiles.
        for (int c = 0; c < 3; ++c)
            rejilla->setColumnStretch(c, 1);
        Visor->addWidget(pagina);
        m_tiles << botones;
    }
    l->addWidget(Visor, 1);
    CambioVisorMenu(TablaTiles::kGrupoInicial);
    return contenido;
}

void TFormPrincipalCubalia::CambioVisorMenu(int indice)
{
    if (indice < 0 || indice >= Visor->count())
        return;
    Visor->setCurrentIndex(indice);
    TituloGrupo->setText(TablaTiles::grupos().at(indice).titulo);
    // Checked apart from the page count because the entries are a separate list, filled by
    // crearPanelLateral.
    if (indice < m_entradas.size())
        m_entradas.at(indice)->setChecked(true);
}

int TFormPrincipalCubalia::grupoVisible() const { return Visor->currentIndex(); }

// An index out of range gives an empty list.
QList<BotonTile *> TFormPrincipalCubalia::tilesDelGrupo(int grupo) const { return m_tiles.value(grupo); }

// Must be called before the window is shown: the first show queues PasoDiferido, which works from
// what Crear stored. True does not mean connected, as Crear also returns true after bad arguments
// or a failed login.
bool TFormPrincipalCubalia::Iniciar(const QStringList &argumentos)
{
    if (!m_arranque.Crear(argumentos))
        return false;
    AvisoConectando->hide();
    statusBar()->showMessage(textoEstadoConexion());
    return true;
}

// Qt sends this event again whenever the window is shown anew, so the flag limits the start-up
// work to the first time. PasoDiferido is queued by its name as text, so it must remain a slot,
// and renaming it means changing that text too.
void TFormPrincipalCubalia::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    CambioVisorMenu(TablaTiles::kGrupoInicial);
    // The deferred start-up step runs once the window is on screen.
    QMetaObject::invokeMethod(this, "PasoDiferido", Qt::QueuedConnection);
    LabelDia->setText(TablaTiles::textoDia(Reloj::hoy()));
}

void TFormPrincipalCubalia::PasoDiferido()
{
    if (m_diferidoHecho)
        return;
    // Set before events are processed, so that a second call arriving meanwhile returns at once.
    m_diferidoHecho = true;
    // Lets the pending paint events through first; the deferred step may block on the database.
    QCoreApplication::processEvents();
    Proteger([this] { m_arranque.PasoDiferido(); });
    // The user has already been told, so the window closes without running trasPasoDiferido.
    if (m_arranque.empresaInexistente()) {
        close();
        return;
    }
    statusBar()->showMessage(textoEstadoConexion());
    if (trasPasoDiferido)
        trasPasoDiferido();
}

// The connection callback is still installed at this point, so a state change on closing can still
// reach the status bar.
void TFormPrincipalCubalia::closeEvent(QCloseEvent *e)
{
    Proteger([this] { m_datos.CerrarConexion(); });
    e->accept();
}

// The leading :: selects the free function; without it the method would call itself for ever.
void TFormPrincipalCubalia::EjecutarInformesAnexos(int NumeroListado) { ::EjecutarInformesAnexos(NumeroListado); }

void TFormPrincipalCubalia::pulsarTile(const Tile &t)
{
    // Listings try to open the connection first if there is none. The result is not looked at: the
    // listing is launched either way.
    if (t.accion == Tile::Accion::Listado) {
        if (!m_datos.sesion().BaseDatosTesela8.conectada())
            m_datos.AbrirBaseDeDatos();
        EjecutarInformesAnexos(t.numeroListado);
        return;
    }
    // Id 0, as a tile names a window but no record.
    RegistroVentanas::AbrirVentana(t.ventana, 0);
}

void TFormPrincipalCubalia::pulsarInstalacion()
{
    // Decided by the user the host named, not by the login the connection is using at the moment.
    if (!TablaTiles::puedeInstalar(m_datos.UsuarioConectado())) {
        CajaInformacion(MensajesApp::kTituloInformacion, MensajesApp::kSoloSysdba);
        return;
    }
    m_datos.ActualizarBD();
}

void TFormPrincipalCubalia::actualizarReloj()
{
    LabelReloj->setText(Reloj::ahora().toString(QStringLiteral("HH:mm:ss")));
}
