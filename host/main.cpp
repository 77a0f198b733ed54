// cubalia-host: the host ERP stand-in's command-line tool.
//   cubalia-host create-db PATH [--scale tiny|demo|medium|large] [--seed N] [--date YYYY-MM-DD]
//                               [--user U] [--password P]
//   cubalia-host serve --db PATH [--log FILE] [--solo-registrar] [--password P]
//       the host's main window: records the module's messages, acknowledges them,
//       and makes a load's delivery notes when asked to print them (unless --solo-registrar)
//   cubalia-host install-module PATH [--password P]
//       the module's start-up version groups, run as the administrator
//   cubalia-host install-host-scripts PATH [--password P]
//       the scripts the module holds for the host, through the script installer
//   cubalia-host install-operators PATH ID... [--password P]
//       the installation sets of those operators (procedures, registry rows),
//       as the operator selection window installs them
#include "core/Excepciones.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "db/InstaladorScripts.h"
#include "db/VersionesBD.h"
#include "host/EsquemaHost.h"
#include "host/SembradoHost.h"
#include "host/peer/ServidorHost.h"
#include "operators/InstalacionOperadores.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {
int uso()
{
    std::fprintf(stderr,
                 "uso: cubalia-host create-db RUTA [--scale tiny|demo|medium|large] [--seed N] [--date AAAA-MM-DD] [--user U] [--password P]\n"
                 "     cubalia-host serve --db RUTA [--log FICHERO] [--solo-registrar] [--password P]\n"
                 "     cubalia-host install-module RUTA [--password P]\n"
                 "     cubalia-host install-operators RUTA ID... [--password P]\n");
    return 2;
}

int crearBase(const QStringList &a)
{
    if (a.size() < 3)
        return uso();
    const QString ruta = a.at(2);
    QString escalaTexto = QStringLiteral("demo"), usuario = QStringLiteral("SYSDBA"), clave;
    quint32 semilla = 20261215;
    QDate hoy = SembradoHost::kHoyPorDefecto;
    for (int i = 3; i < a.size(); ++i) {
        const QString o = a.at(i);
        if (i + 1 >= a.size())
            return uso();
        const QString v = a.at(++i);
        if (o == QLatin1String("--scale")) escalaTexto = v;
        else if (o == QLatin1String("--seed")) semilla = v.toUInt();
        else if (o == QLatin1String("--date")) hoy = QDate::fromString(v, Qt::ISODate);
        else if (o == QLatin1String("--user")) usuario = v;
        else if (o == QLatin1String("--password")) clave = v;
        else return uso();
    }
    SembradoHost::Escala escala;
    if (!SembradoHost::escalaDesdeTexto(escalaTexto, &escala) || !hoy.isValid())
        return uso();
    QElapsedTimer t;
    t.start();
    // What each step took: a step that grows out of proportion shows at once.
    const auto informe = [](const QString &paso, double segundos) {
        std::printf("  %s %7.1f s\n", qPrintable(paso.leftJustified(32)), segundos);
        std::fflush(stdout);
    };
    SembradoHost::fijarInformePasos(informe);
    EsquemaHost::crear(ruta, usuario, clave);
    informe(QStringLiteral("esquema"), double(t.elapsed()) / 1000.0);
    {
        FbConexion c;
        c.setPaginasCache(32768);
        c.conectar(ruta, usuario, clave);
        SembradoHost::sembrar(c, escala, semilla, hoy);
        c.commit();
        // The indexes were built on empty tables: the optimizer needs their
        // real selectivity, or the lot queries walk whole tables.
        QElapsedTimer e;
        e.start();
        SembradoHost::recalcularEstadisticas(c);
        informe(QStringLiteral("estadísticas de los índices"), double(e.elapsed()) / 1000.0);
        c.desconectar();
    }
    // The small test scale keeps them off: its copies are thrown away.
    if (escala != SembradoHost::Escala::Tiny)
        FbConexion::fijarEscriturasForzadas(ruta, usuario, clave, true);
    std::printf("%s: base de datos creada (escala %s) en %.1f s\n", qPrintable(ruta), qPrintable(escalaTexto),
                double(t.elapsed()) / 1000.0);
    return 0;
}

// The module's installation as its first start makes it: the version groups
// run as the administrator; the failures of each group are in its log file
// in the working folder.
int instalarModulo(const QStringList &a)
{
    if (a.size() != 3 && !(a.size() == 5 && a.at(3) == QLatin1String("--password")))
        return uso();
    TDatosSesion s;
    s.AbrirBaseDatosTESELA8(a.at(2), QStringLiteral("SYSDBA"), a.size() == 5 ? a.at(4) : QString());
    s.Actualizar_BD();
    SembradoHost::completarPromociones(s.BaseDatosTesela8);
    s.BaseDatosTesela8.commit();
    s.BaseDatosTesela8.desconectar();
    std::printf("%s: módulo instalado\n", qPrintable(a.at(2)));
    return 0;
}

// The scripts the module holds for the host (the bonus listing procedure),
// as the host's installer runs them; any failure ends with an error.
int instalarScriptsHost(const QStringList &a)
{
    if (a.size() != 3 && !(a.size() == 5 && a.at(3) == QLatin1String("--password")))
        return uso();
    InstaladorScripts i(a.at(2), a.size() == 5 ? a.at(4) : QString());
    i.Conectar();
    for (const QString &f : VersionesBD::ScriptsParaElHost())
        if (!i.EjecutarFichero(f))
            break;
    i.Cerrar();
    if (!i.Incidencias().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(i.Incidencias()));
        return 1;
    }
    std::printf("%s: scripts del host instalados\n", qPrintable(a.at(2)));
    return 0;
}

// The operators' installation sets as the administrator; a statement that
// fails for any reason other than its object being there already ends
// with an error.
int instalarOperadores(const QStringList &a)
{
    QStringList args = a.mid(2);
    QString clave;
    const int i = int(args.indexOf(QStringLiteral("--password")));
    if (i >= 0) {
        if (i + 1 >= args.size())
            return uso();
        clave = args.at(i + 1);
        args.remove(i, 2);
    }
    if (args.size() < 2)
        return uso();
    QVector<int> ids;
    for (int k = 1; k < args.size(); ++k) {
        bool ok = false;
        ids << args.at(k).toInt(&ok);
        if (!ok)
            return uso();
    }
    TDatosSesion sesion;
    TDatos datos(sesion);
    ParametrosSesion p;
    p.EmpresaActual = 1;
    p.GrupoEmpresasActual = 1;
    p.RutaBaseDatos = args.first();
    p.IdUsuarioConectado = 1;
    p.UsuarioConectado = QStringLiteral("SYSDBA");
    p.ClaveUsuarioConectado = clave;
    datos.GuardarParametros(p);
    sesion.AbrirBaseDatosTESELA8(p.RutaBaseDatos, p.UsuarioConectado, p.ClaveUsuarioConectado);
    int fallos = 0;
    for (int id : ids)
        for (const ResultadoSentenciaInstalacion &r : InstalacionOperadores::EjecutarConjunto(datos, id))
            if (!r.Correcta() && !r.YaExiste) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(r.Sentencia), qPrintable(r.Error));
                ++fallos;
            }
    if (fallos)
        return 1;
    std::printf("%s: operadores instalados\n", qPrintable(p.RutaBaseDatos));
    return 0;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    const QStringList a = app.arguments();
    if (a.size() < 2)
        return uso();
    try {
        if (a.at(1) == QLatin1String("create-db"))
            return crearBase(a);
        if (a.at(1) == QLatin1String("serve"))
            return ServirHost(a);
        if (a.at(1) == QLatin1String("install-module"))
            return instalarModulo(a);
        if (a.at(1) == QLatin1String("install-host-scripts"))
            return instalarScriptsHost(a);
        if (a.at(1) == QLatin1String("install-operators"))
            return instalarOperadores(a);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "cubalia-host: %s\n", qPrintable(TextoExcepcion(e)));
        return 1;
    }
    return uso();
}
