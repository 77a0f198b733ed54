// The customer search window on 100,000 customers: time from the key the
// user presses (F4 by name, F5 free text, F2 by code) to the rows painted
// in the grid, against reading the same rows plainly through the database
// layer.
//   bench_busqueda_clientes [DATABASE]
// Without DATABASE it builds its own: the stand-in at "medium" scale
// (cubalia-host create-db) filled up to 100,000 customers, kept beside the
// program for the next run.
// Prints one line: the customers, per search the rows, both times and
// their ratio, and the peak memory.
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "ui/common/TnxDBEditLookup.h"
#include "ui/common/TnxScan.h"
#include "bench/EjecucionDesatendida.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <cstdio>
#include <sys/resource.h>

namespace {
// The fill goes on from the highest id already there, so the customers create-db leaves count
// towards this figure. Codes are padded to six digits, which leaves room up to 999,999.
constexpr int kClientes = 100000;

// High-water mark of this process: it never goes down, so the figure covers the whole run up to
// the call. Linux gives ru_maxrss in kilobytes.
long picoMemoriaKb()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

// Leaves a usable database at ruta, or returns false. The work is done on a ".parcial" file
// renamed as the last step, so an interrupted build is never taken for a finished one. Customer 9,
// for example, gets code 000009 and the name "Restaurante La Plaza 9": 9 mod 8 picks the kind and
// 9 / 8 = 1 the second part.
bool prepararBase(const QString &ruta)
{
    // An existing file is used as it stands, so a change to kClientes or to the fill shows only
    // after the old file is deleted.
    if (QFile::exists(ruta))
        return true;
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    const QString host = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("cubalia-host"));
    const QString temporal = ruta + QStringLiteral(".parcial");
    // Clears what an interrupted run may have left.
    QFile::remove(temporal);
    if (QProcess::execute(host, {QStringLiteral("create-db"), temporal, QStringLiteral("--scale"), QStringLiteral("medium")}) != 0)
        return false;
    FbConexion c;
    c.conectar(temporal, QStringLiteral("SYSDBA"), QString());
    // Customers of every kind and town, each with its own code and name.
    c.ejecutar(QStringLiteral(
        "EXECUTE BLOCK AS\n"
        "DECLARE N INTEGER;\n"
        "BEGIN\n"
        "  SELECT COALESCE(MAX(IDCLIENTES), 0) FROM CLIENTES INTO :N;\n"
        "  WHILE (N < %1) DO BEGIN\n"
        "    N = N + 1;\n"
        "    INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, RAZONSOCIAL, NIF, LOCALIDAD, TELEFONO1, GRUPOEMPRESAS)\n"
        "    VALUES (:N, LPAD(:N, 6, '0'),\n"
        "      DECODE(MOD(:N, 8), 0, 'Bar', 1, 'Restaurante', 2, 'Cafetería', 3, 'Mesón', 4, 'Pub', 5, 'Hotel', 6, 'Supermercado', 'Bodega')\n"
        "        || ' ' || DECODE(MOD(:N / 8, 10), 0, 'El Puerto', 1, 'La Plaza', 2, 'Marina', 3, 'Los Arcos', 4, 'San Juan',\n"
        "        5, 'El Mirador', 6, 'La Estación', 7, 'Peñalara', 8, 'Castilla', 'Central') || ' ' || :N,\n"
        "      'Hostelería ' || :N || ', S.L.', 'B' || LPAD(:N, 8, '0'),\n"
        "      DECODE(MOD(:N, 6), 0, 'Valladolid', 1, 'Medina del Campo', 2, 'Tordesillas', 3, 'Laguna de Duero', 4, 'Íscar', 'Simancas'),\n"
        "      '983' || LPAD(:N, 6, '0'), 1);\n"
        "  END\n"
        "END").arg(kClientes));
    c.commitRetaining();
    // Ids were given by hand; the generator is moved up to the last one so that its next value
    // does not repeat them.
    c.ejecutar(QStringLiteral("SET GENERATOR GENIDCLIENTES TO %1").arg(kClientes));
    c.commit();
    // The file must be closed before it is renamed.
    c.desconectar();
    return QFile::rename(temporal, ruta);
}

// The plainest way: the same statement and values, every value read once.
double lecturaSimple(FbConexion &c, const TnxConjuntoBD &d, int *filas)
{
    // The clock also covers preparing the statement and binding its values, not just the fetch.
    QElapsedTimer t;
    t.start();
    FbSentencia q(c, d.Sql());
    for (const QString &p : d.NombresParametros())
        q.setParametro(p, d.Parametro(p));
    q.abrir();
    const int n = q.numColumnas();
    double control = 0;
    *filas = 0;
    while (q.siguiente()) {
        ++*filas;
        // Every column is converted to text, so no value goes unread.
        for (int i = 0; i < n; ++i)
            control += q.valor(i).toString().size();
    }
    q.cerrar();
    // The sum of lengths is finite, so it adds zero to the result while still being used.
    return t.nsecsElapsed() / 1e6 + control * 0;
}

// One search's result: ms is the window's best time and simple the plain read's, both in
// milliseconds.
struct Medida {
    QString etiqueta;
    int filas = 0;
    double ms = 0;
    double simple = 0;
};
}

int main(int argc, char **argv)
{
    EjecucionDesatendida::preparar();
    // Qt reads the platform when QApplication is built, so this has to come first. A platform set
    // by the user is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    const QString ruta = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../benchtmp/busqueda-clientes.fdb"));
    if (!prepararBase(ruta)) {
        std::fprintf(stderr, "bench_busqueda_clientes: no se pudo preparar %s\n", qPrintable(ruta));
        return 1;
    }

    // Declared before datos, which is built on it, so that it is destroyed after it.
    TDatosSesion sesion;
    TDatos datos(sesion);
    ParametrosSesion p;
    p.EmpresaActual = 1;
    p.GrupoEmpresasActual = 1;
    p.RutaBaseDatos = ruta;
    p.UsuarioConectado = QStringLiteral("TESELA");
    p.ClaveUsuarioConectado = QStringLiteral("tesela");
    datos.GuardarParametros(p);
    if (!datos.AbrirBaseDeDatos())
        return 1;
    FbConexion &c = sesion.BaseDatosTesela8;
    int total = 0;
    {
        // Counted rather than taken from kClientes, since a database given as argument may hold
        // another number.
        FbSentencia q(c, QStringLiteral("SELECT COUNT(*) FROM CLIENTES WHERE GRUPOEMPRESAS = 1"));
        q.ejecutar();
        total = int(q.entero(0));
    }

    TnxDBEditLookup e;
    ConfigurarLookup(e, TablaLookup::Clientes);
    // Same group as the filled customers and as the count above.
    e.ValorGrupoEmpresas = 1;
    TnxScan v(e.ConfiguracionVentana(ModoBusqueda::Codigo));
    v.Iniciar();
    v.show();
    // The window's first showing is dealt with here, outside the timed searches.
    QCoreApplication::processEvents();

    struct Busqueda { const char *etiqueta; const char *texto; Qt::Key tecla; };
    const Busqueda busquedas[] = {
        {"F4 'bar'", "bar", Qt::Key_F4},
        {"F5 'peñalara'", "peñalara", Qt::Key_F5},
        {"F5 'la%plaza'", "la%plaza", Qt::Key_F5},
        {"F2 '0'", "0", Qt::Key_F2},
    };
    QList<Medida> medidas;
    for (const Busqueda &b : busquedas) {
        Medida m;
        m.etiqueta = QString::fromUtf8(b.etiqueta);
        // Best of three: the first also warms the database's cache.
        m.ms = 1e12;
        for (int vez = 0; vez < 3; ++vez) {
            // Set before the clock starts: only the key and what follows it are timed.
            v.TextoBusqueda->setText(QString::fromUtf8(b.texto));
            QElapsedTimer t;
            t.start();
            QKeyEvent tecla(QEvent::KeyPress, b.tecla, Qt::NoModifier);
            // sendEvent returns once the key has been handled, and repaint draws at once instead
            // of queueing, so the clock stops with the rows painted.
            QCoreApplication::sendEvent(v.TextoBusqueda, &tecla);
            v.Rejilla->viewport()->repaint();
            m.ms = qMin(m.ms, t.nsecsElapsed() / 1e6);
        }
        m.filas = v.FilasMostradas();
        m.simple = 1e12;
        int filas = 0;
        // Reads with the statement and parameters the window's dataset holds after the last
        // search, so it must run before the next one.
        for (int vez = 0; vez < 3; ++vez)
            m.simple = qMin(m.simple, lecturaSimple(c, static_cast<TnxConjuntoBD &>(v.Datos()), &filas));
        // Different counts mean the two times do not cover the same rows; the run warns and goes
        // on.
        if (filas != m.filas)
            std::fprintf(stderr, "bench_busqueda_clientes: %s: %d filas en la ventana, %d leídas\n", b.etiqueta, m.filas, filas);
        medidas << m;
    }

    QString linea = QStringLiteral("bench_busqueda_clientes: %1 clientes").arg(total);
    // The ratio is window time over plain time: 30 ms against 20 ms prints x1.50. The label goes
    // in first, so a % followed by a digit in it would be taken as a marker by the next arg;
    // "la%plaza" has none.
    for (const Medida &m : medidas)
        linea += QStringLiteral(" | %1: %2 filas en %3 ms (lectura simple %4 ms, x%5)")
                     .arg(m.etiqueta)
                     .arg(m.filas)
                     .arg(m.ms, 0, 'f', 1)
                     .arg(m.simple, 0, 'f', 1)
                     .arg(m.simple > 0 ? m.ms / m.simple : 0, 0, 'f', 2);
    linea += QStringLiteral(" | pico de memoria %1 MB").arg(picoMemoriaKb() / 1024);
    std::printf("%s\n", linea.toUtf8().constData());
    return 0;
}
