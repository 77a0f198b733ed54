#include "enlace/EnlaceHost.h"
#include "enlace/MensajesEnlace.h"
#include "core/Dialogos.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
int g_espera = 5000;
EnlaceHost::Transporte g_transporte;

// A folder only this user may enter: ours, a real folder, no access for
// anyone else.
bool carpetaPrivada(const QString &ruta)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

EnlaceHost::Resultado porSocket(int mensaje, qint64 id, bool sincrono)
{
    using R = EnlaceHost::Resultado;
    const QString ruta = EnlaceHost::rutaSocket();
    if (ruta.isEmpty())
        return R::SinHost;
    // One deadline for the whole exchange: a host that answers a byte at
    // a time must not hold the window longer than one that does not answer.
    const QDeadlineTimer plazo(sincrono ? qMax(g_espera, 1) : 2000);
    QLocalSocket s;
    // The answer is one short line: the socket buffers no more than that,
    // whatever the other end sends.
    s.setReadBufferSize(EnlaceHost::kRespuestaMaxima);
    s.connectToServer(ruta);
    if (!s.waitForConnected(int(qMin<qint64>(1000, plazo.remainingTime()))))
        return R::SinHost;
    if (!EnlaceHost::mismoUsuario(s.socketDescriptor()))
        return R::SinHost;
    s.write(EnlaceHost::linea(mensaje, id).toLatin1());
    if (!s.waitForBytesWritten(int(qMin<qint64>(1000, plazo.remainingTime()))))
        return R::SinRespuesta;
    if (!sincrono) {
        s.disconnectFromServer();
        return R::Entregado;
    }
    QByteArray recibido;
    while (!recibido.contains('\n')) {
        if (recibido.size() >= EnlaceHost::kRespuestaMaxima || plazo.hasExpired()
            || !s.waitForReadyRead(int(plazo.remainingTime())))
            return R::SinRespuesta;
        recibido += s.read(EnlaceHost::kRespuestaMaxima - recibido.size());
    }
    s.disconnectFromServer();
    return recibido.left(recibido.indexOf('\n')).trimmed() == "OK" ? R::Entregado : R::SinRespuesta;
}
}

namespace EnlaceHost {

QString carpetaSockets(bool crear)
{
    // Named by the environment when two hosts (two demos, two test runs) of
    // the same user share the machine: each pair of host and module agrees
    // on its own folder and never answers the other's messages.
    const QString nombrada = qEnvironmentVariable(kVariableCarpeta);
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString carpeta = !nombrada.isEmpty()                             ? QDir::cleanPath(QDir(nombrada).absolutePath())
                      : !base.isEmpty() && carpetaPrivada(base) ? base + QStringLiteral("/cubalia")
                                                                : QDir::tempPath() + QStringLiteral("/cubalia-%1").arg(::getuid());
    if (crear && !QFileInfo::exists(carpeta))
        ::mkdir(QFile::encodeName(carpeta).constData(), 0700);
    return carpetaPrivada(carpeta) ? carpeta : QString();
}

QString rutaSocket(bool crearCarpeta)
{
    const QString c = carpetaSockets(crearCarpeta);
    return c.isEmpty() ? QString() : c + QLatin1Char('/') + kClaseVentanaHost;
}

bool mismoUsuario(qintptr descriptor)
{
    struct ucred cred {};
    socklen_t largo = sizeof cred;
    if (descriptor < 0 || ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &cred, &largo) != 0)
        return false;
    return cred.uid == ::getuid();
}

QString linea(int mensaje, qint64 id)
{
    return QStringLiteral("%1 %2\n").arg(mensaje).arg(id);
}

Resultado enviar(int mensaje, qint64 id, bool sincrono)
{
    return g_transporte ? g_transporte(mensaje, id, sincrono) : porSocket(mensaje, id, sincrono);
}

void setTiempoEspera(int ms) { g_espera = ms; }
void setTransporte(Transporte t) { g_transporte = std::move(t); }
}

bool AbrirDocumentoEnHost(int Tipo, qint64 Id)
{
    int mensaje = 0;
    if (Tipo == 2)
        mensaje = EnlaceHost::kAbrirPedido;
    else if (Tipo == 3)
        mensaje = EnlaceHost::kAbrirAlbaran;
    else
        return false;
    return EnlaceHost::enviar(mensaje, Id, true) == EnlaceHost::Resultado::Entregado;
}

void ImprimirAlbaranesRepartoEnHost(qint64 IdReparto)
{
    if (EnlaceHost::enviar(EnlaceHost::kImprimirAlbaranesReparto, IdReparto, false) == EnlaceHost::Resultado::SinHost)
        AvisoError(MensajesEnlace::kHostNoAbiertoCorto, MensajesEnlace::kHostNoAbiertoLargo);
}
