// A bonus listing of 5,000 rows (about 120 pages) printed to PDF through the
// report engine and its stored template, against the same rows written as
// plain text lines with QPdfWriter. Each way runs in a process of its own so
// that its peak memory is its own. One result line.
//
//   bench_listado_pdf [filas]
#include "core/Reloj.h"
#include "listings/FicheroListados.h"
#include "tools/listados/DatosMuestra.h"
#include "ui/report/DocumentoInforme.h"
#include "ui/report/FormatoEspanol.h"
#include "ui/report/PlantillaXml.h"
#include "ui/report/SalidaInforme.h"
#include "bench/EjecucionDesatendida.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {
// The highest resident memory since the process started, in KB on Linux. It never goes down, so it
// is read after the work and also covers the libraries and the sample rows.
long picoKb()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

// Child: the engine. Prints "segundos paginas pico_kb segundos_hasta_paginar".
int motor(int filas, const QString &salida)
{
    // The path is joined at compile time from the CUBALIA_FUENTES macro. If the template cannot be
    // opened nothing is printed, and the parent notices the missing fields.
    QFile f(QStringLiteral(CUBALIA_FUENTES "/listings/plantillas/8840-bonificaciones-clientes.xml"));
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    const FilaListados fila = FicheroListados::leer(f.readAll());
    const RegistroFuentes datos = DatosMuestra::bonificaciones(filas);
    // The template file and the sample rows are ready before the clock starts. Parsing the
    // template's XML, laying out the pages and writing the PDF are timed.
    QElapsedTimer t;
    t.start();
    const auto d = DocumentoInforme::preparar(PlantillaXml::leer(fila.Listado), datos, Reloj::ahora());
    const double paginado = t.nsecsElapsed() / 1e9;
    SalidaInforme::escribirPdf(*d, salida);
    // The parent reads these fields by position, split at blanks, so a change of order or number
    // must be made there too. Total less paginado is the writing: 2.0 and 1.5 leave 0.5 s.
    std::printf("%.3f %d %ld %.3f\n", t.nsecsElapsed() / 1e9, d->paginas(), picoKb(), paginado);
    return 0;
}

// Child: the plainest way, one text line per row, same rows per page.
int simple(int filas, const QString &salida, int paginas)
{
    const RegistroFuentes datos = DatosMuestra::bonificaciones(filas);
    const FuenteDatosInforme *m = datos.fuenteMaestra();
    QElapsedTimer t;
    t.start();
    QPdfWriter w(salida);
    // Resolution and layout are set before the painter opens on the writer, so they hold from the
    // first page.
    w.setResolution(600);
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10)));
    QPainter p(&w);
    QFont fuente(QStringLiteral("DejaVu Sans"));
    fuente.setPointSizeF(8);
    p.setFont(fuente);
    // Rounded up: 5,000 rows in 120 pages give 5119 / 120 = 42 rows a page. The inner max avoids
    // dividing by zero pages; the outer one keeps at least 1 for the remainder below when there
    // are no rows.
    const int porPagina = std::max(1, (filas + paginas - 1) / std::max(1, paginas));
    // One step more than the rows, since baselines start at step 1: 42 rows use 43 steps and the
    // last stays above the bottom edge.
    const double alto = w.height() / double(porPagina + 1);
    const int columnas = int(m->campos().size());
    for (int r = 0; r < m->filas(); ++r) {
        // The writer already starts on a page, so row 0 must not ask for one. With 42 a page, rows
        // 42 and 84 open the next ones.
        if (r > 0 && r % porPagina == 0)
            w.newPage();
        QString linea;
        for (int c = 0; c < columnas; ++c)
            linea += FormatoEspanol::texto(m->valor(r, c)) + QLatin1Char(' ');
        p.drawText(QPointF(0, alto * (r % porPagina + 1)), linea);
    }
    // Finishes the PDF before the clock is read; otherwise the end of the file would be written
    // outside the measure.
    p.end();
    std::printf("%.3f %ld\n", t.nsecsElapsed() / 1e9, picoKb());
    return 0;
}

// Runs this same program again with other arguments and returns what it printed, cut at blanks. It
// waits without limit and does not look at the exit code: a child that failed is known by its
// missing fields.
QStringList hijo(const QStringList &args)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), args);
    p.waitForFinished(-1);
    return QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
}

int main(int argc, char **argv)
{
    EjecucionDesatendida::preparar();
    // Must come before the application object, which picks the platform when built. A value
    // already set is kept, and the children inherit it.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() >= 4 && a.at(1) == QLatin1String("--motor"))
        return motor(a.at(2).toInt(), a.at(3));
    if (a.size() >= 5 && a.at(1) == QLatin1String("--simple"))
        return simple(a.at(2).toInt(), a.at(3), a.at(4).toInt());

    const int filas = a.size() > 1 ? a.at(1).toInt() : 5000;
    // Holds both PDFs and is deleted on return, so their sizes are read before that.
    QTemporaryDir dir;
    const QStringList m = hijo({QStringLiteral("--motor"), QString::number(filas), dir.filePath(QStringLiteral("motor.pdf"))});
    if (m.size() < 4) {
        std::fprintf(stderr, "bench_listado_pdf: el motor no terminó\n");
        return 1;
    }
    // Runs after the engine because it needs its page count, m.at(1), to put the same rows on each
    // page. One after the other, the two also do not compete for the machine.
    const QStringList s = hijo({QStringLiteral("--simple"), QString::number(filas), dir.filePath(QStringLiteral("simple.pdf")), m.at(1)});
    if (s.size() < 2) {
        std::fprintf(stderr, "bench_listado_pdf: la escritura simple no terminó\n");
        return 1;
    }
    const double tm = m.at(0).toDouble(), ts = s.at(0).toDouble();
    std::printf("listado a PDF: %d filas, %d páginas; motor %.3f s (paginado %.3f s), pico %ld KB, %lld KB de PDF; "
                "líneas de texto con QPdfWriter %.3f s, pico %ld KB, %lld KB de PDF; razón %.2f\n",
                filas, m.at(1).toInt(), tm, m.at(3).toDouble(), m.at(2).toLong(),
                QFileInfo(dir.filePath(QStringLiteral("motor.pdf"))).size() / 1024, ts, s.at(1).toLong(),
                QFileInfo(dir.filePath(QStringLiteral("simple.pdf"))).size() / 1024, ts > 0 ? tm / ts : 0.0);
    return 0;
}
