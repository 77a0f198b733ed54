// cubalia-listado-muestra: prints a stored template (a LISTADOS row file)
// over made-up bonus listing data to a PDF, for the documentation.
//
//   cubalia-listado-muestra FICHERO SALIDA.pdf [FILAS]
#include "core/Excepciones.h"
#include "core/Reloj.h"
#include "listings/FicheroListados.h"
#include "tools/listados/DatosMuestra.h"
#include "ui/report/DocumentoInforme.h"
#include "ui/report/PlantillaXml.h"
#include "ui/report/SalidaInforme.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

// Returns 2 when the number of arguments is wrong, 1 when reading, preparing or writing throws,
// and 0 once the PDF is written.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // Qt has already taken its own options out of arguments(), so after mid(1) drops the program
    // name only the user's two or three values are counted.
    const QStringList a = app.arguments().mid(1);
    if (a.size() < 2 || a.size() > 3) {
        QTextStream(stderr) << "Uso: cubalia-listado-muestra FICHERO SALIDA.pdf [FILAS]\n";
        return 2;
    }
    try {
        QFile f(a.at(0));
        if (!f.open(QIODevice::ReadOnly))
            throw ErrorCubalia(QStringLiteral("No se puede leer \"%1\"").arg(a.at(0)));
        const FilaListados fila = FicheroListados::leer(f.readAll());
        // toInt gives 0 for text that is not a number, so "abc" asks for 0 rows, while leaving the
        // argument out asks for 60.
        const int filas = a.size() > 2 ? a.at(2).toInt() : 60;
        const auto d = DocumentoInforme::preparar(PlantillaXml::leer(fila.Listado), DatosMuestra::bonificaciones(filas), Reloj::ahora());
        SalidaInforme::escribirPdf(*d, a.at(1));
        QTextStream(stdout) << a.at(1) << ": " << d->paginas() << " páginas\n";
        return 0;
    } catch (const std::exception &e) {
        QTextStream(stderr) << TextoExcepcion(e) << "\n";
        return 1;
    }
}
