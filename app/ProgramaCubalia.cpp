#include "app/ProgramaCubalia.h"
#include "app/FormPrincipalCubalia.h"
#include "app/LineaComandos.h"
#include "app/MensajesApp.h"
#include "app/VentanasModulo.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "ui/common/DialogosQt.h"

#include <QApplication>

int ProgramaCubalia(int argc, char **argv, const OpcionesPrograma &opciones)
{
    // The host's values are positional: they are read here, before the
    // toolkit could take any of them for one of its own options, and the
    // passwords are then wiped from the process's argument list.
    QStringList argumentos;
    for (int i = 1; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    LineaComandos::borrarClaves(argc, argv);

    int argcQt = 1;
    QApplication app(argcQt, argv);
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    QApplication::setApplicationName(MensajesApp::kTituloAplicacion);
    Dialogos::instalar(opciones.dialogos ? opciones.dialogos() : std::make_shared<DialogosQt>());
    RegistrarVentanasDelModulo();

    // The data modules, in their order, then the main window.
    TDatosSesion sesion;
    TDatos datos(sesion);
    TFormPrincipalCubalia principal(datos);
    if (!principal.Iniciar(argumentos))
        return 0;
    if (opciones.trasArranque)
        principal.trasPasoDiferido = [&] { opciones.trasArranque(principal); };
    principal.showMaximized();
    const int r = app.exec();
    Dialogos::instalar(nullptr);
    return r;
}
