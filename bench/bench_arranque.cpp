// The start-up as the host makes it, in process: first connection as SYSDBA,
// the version groups, the deferred statements, the session back under the
// host user. The first start installs the module; the next ones are the
// usual start. Against the plainest start: one connection as the host user
// with the company loaded. One result line.
//   bench_arranque [tiny|demo|medium|large]
#include "app/ArranqueCubalia.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "db/VersionesBD.h"
#include "host/EsquemaHost.h"
#include "host/SembradoHost.h"
#include "bench/EjecucionDesatendida.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// Takes the peak from the VmHWM line of the Linux process status: the six characters of the label
// are cut off and the first word left is the figure in kB. Gives 0 when the file cannot be opened
// or has no such line.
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

// One whole start in milliseconds, from building the session to closing the connection, so that
// each call connects anew.
double arrancar(const QStringList &linea, const QString &carpetaLogs)
{
    QElapsedTimer t;
    t.start();
    TDatosSesion s;
    TDatos d(s);
    // Both hooks are set before Crear and PasoDiferido run, so that the version groups and the
    // deferred statements count in the time.
    s.setActualizador([&](TDatosSesion &x) { VersionesBD::EjecutarGrupos(x, carpetaLogs); });
    ArranqueCubalia::EjecutarPasoDiferido = [](TDatos &x) { EjecutarSentenciasDiferidas(x); };
    Arranque a(d);
    a.Crear(linea);
    a.PasoDiferido();
    d.CerrarConexion();
    return t.nsecsElapsed() / 1e6;
}

// Times the same span as arrancar, from building the session to closing it, but without an updater
// or Arranque. The user id is that of position 3 of linea.
double conexionSencilla(const QStringList &linea)
{
    QElapsedTimer t;
    t.start();
    TDatosSesion s;
    TDatos d(s);
    ParametrosSesion p;
    p.EmpresaActual = 1;
    p.GrupoEmpresasActual = 1;
    p.RutaBaseDatos = linea.at(2);
    p.IdUsuarioConectado = 2;
    p.UsuarioConectado = linea.at(4);
    p.ClaveUsuarioConectado = linea.at(5);
    d.GuardarParametros(p);
    d.AbrirBaseDeDatos();
    d.CerrarConexion();
    return t.nsecsElapsed() / 1e6;
}
}

int main(int argc, char **argv)
{
    EjecucionDesatendida::preparar();
    QCoreApplication app(argc, argv);
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    const QString escalaTexto = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("tiny");
    SembradoHost::Escala escala;
    if (!SembradoHost::escalaDesdeTexto(escalaTexto, &escala)) {
        std::fprintf(stderr, "uso: bench_arranque [tiny|demo|medium|large]\n");
        return 2;
    }
    // The database and the logs live in a folder deleted on exit, so each run begins with a
    // database that lacks the module.
    QTemporaryDir dir;
    const QString bd = dir.filePath(QStringLiteral("arranque.fdb"));
    try {
        EsquemaHost::crear(bd, QStringLiteral("SYSDBA"), QString());
        FbConexion c;
        c.conectar(bd, QStringLiteral("SYSDBA"), QString());
        SembradoHost::sembrar(c, escala);
        c.commit();
        // The seeding connection is closed so that the starts measured below open their own.
        c.desconectar();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_arranque: %s\n", qPrintable(TextoExcepcion(e)));
        return 1;
    }
    // The order counts: conexionSencilla reads the path, the user and the password from positions
    // 2, 4 and 5.
    const QStringList linea{QStringLiteral("1"), QStringLiteral("1"), bd, QStringLiteral("2"), QStringLiteral("TESELA"),
                            QStringLiteral("tesela"), QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("masterkey")};
    // Must come before the loop: only the first start installs the module, and it would distort
    // the average of the usual ones.
    const double primera = arrancar(linea, dir.path());
    const int veces = 5;
    double siguientes = 0, sencilla = 0;
    // The two kinds of start alternate, so changes in the machine's load affect both averages
    // alike.
    for (int i = 0; i < veces; ++i) {
        siguientes += arrancar(linea, dir.path());
        sencilla += conexionSencilla(linea);
    }
    siguientes /= veces;
    sencilla /= veces;
    std::printf("arranque: base %s embebida; primera vez (instala el módulo) %.0f ms; siguientes %.1f ms (media de %d); "
                "conexión sencilla como usuario del host %.1f ms; razón %.1f; memoria pico %ld kB\n",
                qPrintable(escalaTexto), primera, siguientes, veces, sencilla, siguientes / sencilla, picoMemoriaKb());
    return 0;
}
