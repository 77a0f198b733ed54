// Opening a large dataset and its grid model against a plain fetch of the
// same rows through the database layer.
//   bench_conjunto_datos DATABASE [rows]
// DATABASE is a stand-in database (cubalia-host create-db ... --scale medium);
// the rows are the first twenty columns of the delivery-note lines.
// Prints one line: sizes, both times and their ratio, the bytes of the raw
// values, the memory the open dataset took and its ratio to those bytes.
#include "bench/MedidasBench.h"
#include "db/FbCliente.h"
#include "db/ModeloConjuntoDatos.h"
#include "db/TnxConjuntoBD.h"
#include "bench/EjecucionDesatendida.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <ibase.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {


long memoriaActualKb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> p = f.readAll().split(' ');
    return p.size() > 1 ? p.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}


// The plainest way: every value of every row read once through the layer.
// Returns the bytes the values themselves hold (numbers by their width,
// dates as 8, text by its length).
qint64 lecturaCruda(FbConexion &c, const QString &sql, int *filas, double *control)
{
    FbSentencia q(c, sql);
    q.abrir();
    const int n = q.numColumnas();
    std::vector<int> ancho(size_t(n), 8);
    for (int i = 0; i < n; ++i) {
        const unsigned t = q.tipoColumna(i);
        ancho[size_t(i)] = t == SQL_SHORT ? 2 : t == SQL_LONG ? 4 : (t == SQL_TEXT || t == SQL_VARYING) ? -1 : 8;
    }
    qint64 bytes = 0;
    *filas = 0;
    while (q.siguiente()) {
        ++*filas;
        for (int i = 0; i < n; ++i) {
            const QVariant v = q.valor(i);
            if (v.isNull())
                continue;
            if (ancho[size_t(i)] < 0) {
                const int l = int(v.toString().size());
                bytes += l;
                *control += l;
            } else {
                bytes += ancho[size_t(i)];
                *control += v.typeId() == QMetaType::Double ? v.toDouble() : 1;
            }
        }
    }
    q.cerrar();
    return bytes;
}
}

int main(int argc, char **argv)
{
    EjecucionDesatendida::preparar();
    QCoreApplication app(argc, argv);
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    const QStringList a = app.arguments();
    if (a.size() < 2) {
        std::fprintf(stderr, "uso: bench_conjunto_datos BASEDATOS [filas]\n");
        return 2;
    }
    const int pedidas = a.size() > 2 ? a.at(2).toInt() : 100000;
    try {
        FbConexion c;
        c.conectar(a.at(1), QStringLiteral("SYSDBA"), QString());
        const QString sql = MedidasBench::consultaLineasAlbaran(c, pedidas);

        int filas = 0;
        double control = 0;
        lecturaCruda(c, sql, &filas, &control);   // warms the cache
        QElapsedTimer t;
        t.start();
        const qint64 bytesValores = lecturaCruda(c, sql, &filas, &control);
        const double msCrudo = double(t.nsecsElapsed()) / 1e6;

        const long antesKb = memoriaActualKb();
        const long picoAntesKb = MedidasBench::picoMemoriaKb();
        t.restart();
        TnxIBQuery q(QStringLiteral("qLineas"), &c);
        q.setSql(sql);
        ModeloConjuntoDatos m(&q);
        q.Abrir();
        // The first screen of the grid.
        QString texto;
        for (int f = 0; f < std::min(40, m.rowCount()); ++f)
            for (int col = 0; col < m.columnCount(); ++col)
                texto += m.data(m.index(f, col), Qt::DisplayRole).toString();
        const double msConjunto = double(t.nsecsElapsed()) / 1e6;
        const long despuesKb = memoriaActualKb();
        const long picoKb = MedidasBench::picoMemoriaKb();
        const double mbValores = double(bytesValores) / 1048576.0;
        const double mbConjunto = double(std::max(despuesKb - antesKb, picoKb - picoAntesKb)) / 1024.0;
        std::printf("conjunto_datos filas=%d columnas=%d crudo=%.0f ms conjunto+modelo=%.0f ms razon_tiempo=%.2f "
                    "valores=%.1f MB memoria_conjunto=%.1f MB (pico) razon_memoria=%.2f pico_proceso=%.1f MB\n",
                    q.NumFilas(), q.NumCampos(), msCrudo, msConjunto, msConjunto / msCrudo, mbValores, mbConjunto,
                    mbConjunto / mbValores, double(picoKb) / 1024.0);
        if (q.NumFilas() != filas || texto.isEmpty())
            return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_conjunto_datos: %s\n", qPrintable(TextoExcepcion(e)));
        return 1;
    }
    return 0;
}
