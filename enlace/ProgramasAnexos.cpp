/*
 * Builds the argument lists of the sibling programs from the session's parameters and starts them
 * detached. The free functions at the end choose the program and its list, and lanzar resolves the
 * path, starts it and notes the listings programs it started. That note, a pid with its start
 * time, lets cerrarInformesAnexosPropios signal those processes later without touching others. The
 * position 7 value and the replaceable launcher are shared by the whole program, so the value must
 * be set before a list that uses it is built.
 */
#include "enlace/ProgramasAnexos.h"
#include "core/RegistroVentanas.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QList>

#include <csignal>
#include <sys/types.h>

namespace {
QString g_posicion7;
ProgramasAnexos::Lanzador g_lanzador;

// A started listings program: its pid and the start time the system gave
// it, so that a recycled pid is never mistaken for it.
struct Iniciado {
    qint64 pid;
    QByteArray inicio;
};
QList<Iniciado> &propios()
{
    static QList<Iniciado> l;
    return l;
}

// Empty when the process no longer exists or its entry cannot be read.
QByteArray inicioProceso(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray s = f.readAll();
    // Fields after the command name (which may hold blanks) start past ')'.
    const QList<QByteArray> campos = s.mid(s.lastIndexOf(')') + 2).split(' ');
    // The split begins at field 3, the one after the name, so index 19 is field 3 + 19 = 22.
    return campos.size() > 19 ? campos.at(19) : QByteArray();   // field 22: start time
}

QString texto(qint64 v) { return QString::number(v); }

// The order is a contract with the siblings, which read by position: inserting or removing a value
// here shifts everything the three callers append.
QStringList primerosSiete(const ParametrosSesion &p, const QString &posicion7)
{
    return {texto(p.EmpresaActual), texto(p.GrupoEmpresasActual), p.RutaBaseDatos, texto(p.IdUsuarioConectado),
            p.UsuarioConectado, p.ClaveUsuarioConectado, posicion7};
}

void listadoAnexo(int NumeroListado)
{
    ProgramasAnexos::lanzar(ProgramasAnexos::kInformesAnexos,
                            ProgramasAnexos::argumentosListado(Datos().parametros(), ProgramasAnexos::valorPosicion7(),
                                                               NumeroListado));
}
}

namespace ProgramasAnexos {

void setValorPosicion7(const QString &v) { g_posicion7 = v; }
QString valorPosicion7() { return g_posicion7; }

QStringList argumentosListado(const ParametrosSesion &p, const QString &posicion7, int NumeroListado)
{
    // The mode goes out twice, as arguments 8 and 13, and the listing number as 9 and 14; listing
    // 7 sends 50 and 7, listing 8 sends 1 and 8.
    const QString modo = NumeroListado == 7 ? QStringLiteral("50") : QStringLiteral("1");
    return primerosSiete(p, posicion7) + QStringList{modo, texto(NumeroListado), QStringLiteral("X"), posicion7,
                                                     p.ClaveAdministrador, modo, texto(NumeroListado),
                                                     texto(p.OpcionSibling)};
}

QStringList argumentosInformesAnexos(const ParametrosSesion &p, const QString &posicion7, int Codigo, int Tipo,
                                     qint64 Id, bool Marca)
{
    // Marca travels inverted at position 9: true is sent as 0 and false as 1. Tipo and Id take
    // positions 13 and 14 of the 15.
    return primerosSiete(p, posicion7) + QStringList{texto(Codigo), Marca ? QStringLiteral("0") : QStringLiteral("1"),
                                                     QStringLiteral("X"), QStringLiteral("X"), p.ClaveAdministrador,
                                                     texto(Tipo), texto(Id), texto(p.OpcionSibling)};
}

QStringList argumentosModuloRVK(const ParametrosSesion &p, const QString &posicion7, qint64 IdReparto,
                                const QString &CodigoRepartidor)
{
    // Eleven arguments in all: the driver's code is the ninth and the load id the last.
    return primerosSiete(p, posicion7) +
           QStringList{QStringLiteral("1"), CodigoRepartidor, QStringLiteral("1"), texto(IdReparto)};
}

QStringList argumentosFormularios(const ParametrosSesion &p, const QString &nombreEjecutable)
{
    // Written out instead of calling primerosSiete because position 7 is a fixed 2 here, not the
    // value received from the host.
    return {texto(p.EmpresaActual), texto(p.GrupoEmpresasActual), p.RutaBaseDatos, texto(p.IdUsuarioConectado),
            p.UsuarioConectado, p.ClaveUsuarioConectado, QStringLiteral("2"), QStringLiteral("11001011"),
            QStringLiteral("0"), nombreEjecutable};
}

QString rutaPrograma(const QString &nombre)
{
    const QString propio = QCoreApplication::applicationDirPath() + QLatin1Char('/') + nombre;
    const QFileInfo f(propio);
    // A bare name makes QProcess search the PATH, so a sibling missing from the program's folder
    // can still be found.
    return f.isFile() && f.isExecutable() ? propio : nombre;
}

void setLanzador(Lanzador l) { g_lanzador = std::move(l); }

qint64 lanzar(const QString &nombre, const QStringList &argumentos)
{
    const QString carpeta = QCoreApplication::applicationDirPath();
    const QString programa = rutaPrograma(nombre);
    qint64 pid = 0;
    if (g_lanzador)
        pid = g_lanzador(programa, argumentos, carpeta);
    else if (!QProcess::startDetached(programa, argumentos, carpeta, &pid))
        pid = 0;   // a sibling that does not start is not reported
    // The start time is read right after the start, while the pid still belongs to the new
    // process. The other siblings are not noted, so they are never asked to close.
    if (pid > 0 && nombre == kInformesAnexos)
        propios().append({pid, inicioProceso(pid)});
    return pid;
}

void cerrarInformesAnexosPropios()
{
    for (const Iniciado &i : propios()) {
        const QByteArray ahora = inicioProceso(i.pid);
        // Without the empty check, a process whose start time could not be read at launch would
        // match a pid that has no process now, as both values would be empty.
        if (!ahora.isEmpty() && ahora == i.inicio)
            ::kill(pid_t(i.pid), SIGTERM);
    }
    // The list is emptied whether or not a process was signalled, so each start is asked to close
    // at most once.
    propios().clear();
}
}

void EjecutarInformesAnexos(int NumeroListado)
{
    // Listing 6 is a window of this program; 7 and 8 start the sibling and leave earlier ones
    // open.
    switch (NumeroListado) {
    case 6:
        // The window loads the day's movements before it shows.
        RegistroVentanas::AbrirVentana(ClavesVentana::MovimientoDiarioAlmacen);
        break;
    case 7:
    case 8:
        listadoAnexo(NumeroListado);
        break;
    default:
        break;
    }
}

void LanzarInformesAnexos(int Codigo, int Tipo, qint64 Id, bool Marca)
{
    // Closes the earlier listings programs first, including those started for listings 7 and 8;
    // called after the launch, it would also close the new one. SIGTERM is sent without waiting
    // for them to end.
    ProgramasAnexos::cerrarInformesAnexosPropios();
    ProgramasAnexos::lanzar(ProgramasAnexos::kInformesAnexos,
                            ProgramasAnexos::argumentosInformesAnexos(Datos().parametros(),
                                                                      ProgramasAnexos::valorPosicion7(), Codigo, Tipo,
                                                                      Id, Marca));
}

void LanzarModuloRVK(qint64 IdReparto, const QString &CodigoRepartidor)
{
    ProgramasAnexos::lanzar(ProgramasAnexos::kModuloRVK,
                            ProgramasAnexos::argumentosModuloRVK(Datos().parametros(),
                                                                 ProgramasAnexos::valorPosicion7(), IdReparto,
                                                                 CodigoRepartidor));
}

void LanzarMantenimientoFormularios()
{
    // The forms tool receives this program's own file name, without its folder, as its last
    // argument.
    ProgramasAnexos::lanzar(ProgramasAnexos::kFormularios,
                            ProgramasAnexos::argumentosFormularios(
                                Datos().parametros(), QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
}
