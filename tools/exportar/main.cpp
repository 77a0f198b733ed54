// cubalia-exportar: the operator exports without windows (see
// ComandoExportar.h). Each maker's export registers its writers before the
// command runs.
#include "db/FbCliente.h"
#include "tools/exportar/ComandoExportar.h"
#include "exports/estrella/DatosEstrellaGalicia.h"
#include "exports/mahou/DatosExportacionMSM.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    RegistrarExportacionesMahou();
    RegistrarExportacionEstrellaGalicia();
    QTextStream salida(stdout), errores(stderr);
    return EjecutarComandoExportar(app.arguments().mid(1), salida, errores);
}
