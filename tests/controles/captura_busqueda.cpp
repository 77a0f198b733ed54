// A picture of the customer search window as a user sees it after
// searching by name on the demo database, for the README.
//   captura_busqueda DATABASE IMAGE.png [TEXT]
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "ui/common/TnxDBEditLookup.h"
#include "ui/common/TnxScan.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QTableView>
#include <cstdio>

// Logs in to the given database, sets up a customer lookup that is never shown, and drives the
// search window built from it by sending it a key event rather than running an event loop. The
// window is then painted into the image file. It exits with 2 when arguments are missing, 1 when
// the database does not open or the image is not saved, and 0 after printing the image path.
int main(int argc, char **argv)
{
    // Must precede QApplication, whose constructor picks the platform plugin; a value already set
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "uso: captura_busqueda BASEDATOS IMAGEN.png [TEXTO]\n");
        return 2;
    }
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    TDatosSesion sesion;
    TDatos datos(sesion);
    ParametrosSesion p;
    p.EmpresaActual = 1;
    p.GrupoEmpresasActual = 1;
    p.RutaBaseDatos = QString::fromLocal8Bit(argv[1]);
    p.UsuarioConectado = QStringLiteral("TESELA");
    p.ClaveUsuarioConectado = QStringLiteral("tesela");
    datos.GuardarParametros(p);
    if (!datos.AbrirBaseDeDatos())
        return 1;

    QWidget ventana;
    TnxDBEditLookup e(&ventana);
    ConfigurarLookup(e, TablaLookup::Clientes);
    // Reaches the lookup as a child of ventana, so it must run before the search configuration is
    // taken.
    AsignarEmpresaLookups(&ventana);
    TnxScan v(e.ConfiguracionVentana(ModoBusqueda::Nombre), nullptr);
    v.Iniciar();
    v.show();
    v.TextoBusqueda->setText(argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("bar"));
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    // sendEvent returns after the key is handled, so the row count can be read below.
    QCoreApplication::sendEvent(v.TextoBusqueda, &f4);
    v.Rejilla->setFocus();
    // Row index 2 is the third row, so at least three are needed.
    if (v.FilasMostradas() > 2)
        v.Rejilla->selectRow(2);
    QCoreApplication::processEvents();
    if (!v.grab().save(QString::fromLocal8Bit(argv[2])))
        return 1;
    std::printf("%s\n", argv[2]);
    return 0;
}
