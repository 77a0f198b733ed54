#include "app/ProgramaCubalia.h"
#include "app/AlmacenSecretosSistema.h"
#include "app/FormPrincipalCubalia.h"
#include "app/LineaComandos.h"
#include "app/MensajesApp.h"
#include "app/VentanasModulo.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "db/VersionesBD.h"
#include "ui/common/AjusteVentanas.h"
#include "ui/common/AvisoEstado.h"
#include "ui/common/ControlesEntrada.h"
#include "ui/common/DialogosQt.h"
#include "ui/common/IdiomaQt.h"

#include <QApplication>
#include <QDir>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
int g_aviso[2] = {-1, -1};

void alTerminar(int senal)
{
    // While a connection waits for a server to answer, the event loop is
    // not running and nothing is pending (a connection is only opened when
    // the session has none): the process ends at once, as the default action
    // of the signal would end it.
    if (FbConexion::conectandoAhora()) {
        ::signal(senal, SIG_DFL);
        ::raise(senal);
        return;
    }
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_aviso[1], &c, 1);
}

void tomarSenales()
{
    struct sigaction sa {};
    sa.sa_handler = alTerminar;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

// The session's end (logout, shutdown, the host closing it) asks the process
// to end: it leaves its event loops and closes the connection as on "Salir".
// The database client sets up its own handling of these signals at its first
// attachment (it shuts its engine down, from another thread, and the process
// goes on); the module takes them back once it has connected.
void terminarConLaSesion()
{
    if (::pipe2(g_aviso, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    tomarSenales();
    auto *n = new QSocketNotifier(g_aviso[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(n, &QSocketNotifier::activated, [] {
        char b[16];
        while (::read(g_aviso[0], b, sizeof b) > 0) {
        }
        QCoreApplication::quit();
    });
}
}

int ProgramaCubalia(int argc, char **argv, const OpcionesPrograma &opciones)
{
    // The host's values are positional: they are read here, before the
    // toolkit could take any of them for one of its own options, and the
    // passwords are then wiped from the process's argument list.
    QStringList argumentos;
    for (int i = 1; i < argc; ++i)
        argumentos << LineaComandos::argumento(argv[i]);
    LineaComandos::borrarClaves(argc, argv);

    int argcQt = 1;
    QApplication app(argcQt, argv);
    // Qt's own buttons and menus in Spanish, numbers edited the Spanish way.
    IdiomaQt::Instalar();
    // Every window opens inside the screen; a click into a date types it.
    AjusteVentanas::Instalar();
    ControlesEntrada::InstalarEnAplicacion();
    // Work started by a button shows the busy cursor while it lasts.
    AvisoEstado::InstalarCursorOcupado();
    terminarConLaSesion();
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    QApplication::setApplicationName(MensajesApp::kTituloAplicacion);
    // The module's windows first: a program built on this one (the scripted
    // one of the tests) may put its own in their place.
    RegistrarVentanasDelModulo();
    Dialogos::instalar(opciones.dialogos ? opciones.dialogos() : std::make_shared<DialogosQt>());
    // Passwords go to the desktop's keyring (a test may have put its own
    // store in place already).
    if (!SecretosModulo::Actual())
        SecretosModulo::Instalar(std::make_shared<AlmacenSecretosSistema>());

    // The data modules, in their order, then the main window.
    TDatosSesion sesion;
    TDatos datos(sesion);
    // The start-up version groups write their logs in the working folder.
    sesion.setActualizador([](TDatosSesion &s) { VersionesBD::EjecutarGrupos(s, QDir::currentPath()); });
    ArranqueCubalia::EjecutarPasoDiferido = [](TDatos &d) { EjecutarSentenciasDiferidas(d); };
    TFormPrincipalCubalia principal(datos);
    if (!principal.Iniciar(argumentos))
        return 0;
    tomarSenales();
    principal.trasPasoDiferido = [&] {
        tomarSenales();
        if (opciones.trasArranque)
            opciones.trasArranque(principal);
    };
    principal.showMaximized();
    const int r = app.exec();
    try {
        datos.CerrarConexion();
    } catch (...) {
        // Ending anyway: what was pending was kept by commit retaining.
    }
    Dialogos::instalar(nullptr);
    return r;
}
