// A long operation of 100,000 short steps, with its progress window (headless
// Qt window, repainted at most every 50 ms) and without any window: what the
// window costs per step. One result line.
#include "core/Dialogos.h"
#include "core/ProcesoEnCurso.h"
#include "ui/common/DialogosQt.h"
#include "bench/EjecucionDesatendida.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

namespace {
volatile double g_suma = 0;

// The work of one step: a little arithmetic, as a row of a listing.
void paso(int i)
{
    double s = 0;
    for (int k = 0; k < 200; ++k)
        s += (i ^ k) * 0.5;
    g_suma = g_suma + s;
}

qint64 operacion(int pasos, int *hechos)
{
    QElapsedTimer t;
    t.start();
    Progreso p(QStringLiteral("Procesando"), pasos);
    *hechos = 0;
    for (int i = 0; i < pasos; ++i) {
        paso(i);
        ++*hechos;
        if (!p.paso())
            break;
    }
    return t.nsecsElapsed();
}

long picoMemoriaKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}
}

int main(int argc, char **argv)
{
    EjecucionDesatendida::preparar();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int pasos = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    int hechosSin = 0, hechosCon = 0;
    Dialogos::instalar(std::make_shared<EjecucionDesatendida::DialogosDesatendidos>());   // no window: the plainest loop with the flag check
    const qint64 sin = operacion(pasos, &hechosSin);
    EjecucionDesatendida::preparar([] { return DialogosQt().progreso(); });
    const qint64 con = operacion(pasos, &hechosCon);
    std::printf("progreso: %d pasos; sin ventana %.1f ms (%d hechos), con ventana %.1f ms (%d hechos); "
                "%.0f ns más por paso, razón %.2f; memoria pico %ld kB\n",
                pasos, sin / 1e6, hechosSin, con / 1e6, hechosCon, double(con - sin) / pasos, double(con) / double(sin),
                picoMemoriaKb());
    return 0;
}
