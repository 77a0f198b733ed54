// cubalia-exportar: the operator exports without windows (see
// ComandoExportar.h). Each maker's export registers its writers before the
// command runs.
#include "db/FbCliente.h"
#include "exports/fontvella/DatosFontVella.h"
#include "exports/nestle/DatosNestle.h"
#include "exports/schweppes/DatosSchweppes.h"
#include "tools/exportar/ComandoExportar.h"
#include "exports/damm/RegistroDamm.h"
#include "exports/heineken/RegistroHeineken.h"
#include "exports/estrella/DatosEstrellaGalicia.h"
#include "exports/mahou/DatosExportacionMSM.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    // Has to exist first: both applicationDirPath() and arguments() depend on the application
    // object.
    QCoreApplication app(argc, argv);
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    // The registrations must come before the command, which looks the operator up in the registry
    // and lists its keys in the usage text. A maker left out here is reported as unknown.
    RegistrarExportacionesDamm();
    RegistrarExportacionesHeineken();
    RegistrarEscritoresFontVella();
    RegistrarEscritoresSchweppes();
    RegistrarEscritoresNestle();
    RegistrarExportacionesMahou();
    RegistrarExportacionEstrellaGalicia();
    QTextStream salida(stdout), errores(stderr);
    // mid(1) drops the program name, leaving only the user's arguments.
    return EjecutarComandoExportar(app.arguments().mid(1), salida, errores);
}
