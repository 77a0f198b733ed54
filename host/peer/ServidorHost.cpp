/*
 * Runs the serve command: it listens on a local socket and handles messages that arrive as text
 * lines, a number followed by its arguments. Start-up goes in order through the options, the
 * database file, the socket and the log, and a failure at any of these ends the command before the
 * event loop starts. From then on the work happens in callbacks: a new connection is checked for
 * its user, and each complete line may make delivery notes, is logged and printed, and is answered
 * with OK if its kind is synchronous. The callbacks use ServirHost's local variables by reference,
 * which stay alive because the event loop runs inside that function. A signal only sets a flag,
 * which a timer polls to leave the loop.
 */
#include "host/peer/ServidorHost.h"
#include "enlace/EnlaceHost.h"
#include "core/Excepciones.h"
#include "db/FbCliente.h"
#include "host/AlbaranesRepartoHost.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace {
// The signal handler does nothing but set this flag, since calling Qt from a signal handler is not
// allowed; the timer in ServirHost reads it.
volatile std::sig_atomic_t g_terminar = 0;
void alTerminar(int) { g_terminar = 1; }

int uso()
{
    std::fprintf(stderr, "uso: cubalia-host serve --db RUTA [--log FICHERO] [--solo-registrar] [--password CLAVE]\n");
    return 2;
}

bool esSincrono(int mensaje)
{
    return mensaje == EnlaceHost::kAbrirPedido || mensaje == EnlaceHost::kAbrirAlbaran;
}

// A message as the log and the console show it: control characters (and
// the backslash that introduces their escapes) as "\xNN", so that what
// another program sends cannot move the cursor, clear a terminal or forge
// a line of the log.
QByteArray legible(const QByteArray &linea)
{
    QByteArray r;
    r.reserve(linea.size());
    for (const char c : linea) {
        // Without the cast a signed char such as 0xC3 would be negative and pass for a control
        // character. Bytes from 0x80 up are kept, so UTF-8 accents stay readable, while an escape
        // character (0x1b) becomes "\x1b".
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7f)
            r += "\\x" + QByteArray::number(b, 16).rightJustified(2, '0');
        else if (c == '\\')
            r += "\\\\";
        else
            r += c;
    }
    return r;
}

QString descripcion(int mensaje)
{
    switch (mensaje) {
    case EnlaceHost::kAbrirPedido: return QStringLiteral("abrir pedido");
    case EnlaceHost::kAbrirAlbaran: return QStringLiteral("abrir albarán");
    case EnlaceHost::kImprimirAlbaranesReparto: return QStringLiteral("imprimir albaranes del reparto");
    default: return QStringLiteral("mensaje desconocido");
    }
}
}

// Returns 2 for a wrong command line, 1 when the start-up fails, and otherwise the exit code of
// the event loop.
int ServirHost(const QStringList &a)
{
    QString bd, registro, clave;
    // Only writes the messages down: the load's notes are not made.
    bool soloRegistrar = false;
    for (int i = 2; i < a.size(); ++i) {
        if (a.at(i) == QLatin1String("--solo-registrar")) {
            soloRegistrar = true;
            continue;
        }
        if (i + 1 >= a.size())
            return uso();
        const QString o = a.at(i), v = a.at(++i);
        if (o == QLatin1String("--db")) bd = v;
        else if (o == QLatin1String("--log")) registro = v;
        else if (o == QLatin1String("--password")) clave = v;
        else return uso();
    }
    if (bd.isEmpty())
        return uso();
    // Checked now because the connection is opened much later, at the first print request, when a
    // wrong path would be noticed too late.
    if (!QFileInfo::exists(bd)) {
        std::fprintf(stderr, "cubalia-host: no existe la base de datos %s\n", qPrintable(bd));
        return 1;
    }
    if (registro.isEmpty())
        registro = bd + QStringLiteral(".mensajes.log");

    const QString ruta = EnlaceHost::rutaSocket(true);
    if (ruta.isEmpty()) {
        std::fprintf(stderr, "cubalia-host: la carpeta de sockets no es privada del usuario\n");
        return 1;
    }
    QLocalServer servidor;
    // Must be set before listen(), which creates the socket with these permissions.
    servidor.setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left behind by a run that was killed would make listen() fail.
    QLocalServer::removeServer(ruta);
    if (!servidor.listen(ruta)) {
        std::fprintf(stderr, "cubalia-host: no se puede escuchar en %s: %s\n", qPrintable(ruta),
                     qPrintable(servidor.errorString()));
        return 1;
    }
    QFile log(registro);
    if (!log.open(QIODevice::Append | QIODevice::Text)) {
        std::fprintf(stderr, "cubalia-host: no se puede escribir %s\n", qPrintable(registro));
        return 1;
    }
    std::printf("cubalia-host: %s escuchando en %s (base de datos %s, registro %s)\n",
                qPrintable(EnlaceHost::kClaseVentanaHost), qPrintable(ruta), qPrintable(bd), qPrintable(registro));
    std::fflush(stdout);

    // The host's own connection to its database, opened at the first
    // request to print a load's notes.
    FbConexion conexion;
    // Errors stop here: an exception must not travel through Qt's event loop. The request is still
    // logged afterwards and the host keeps serving.
    auto generarAlbaranes = [&](qint64 reparto) {
        try {
            if (!conexion.conectada())
                conexion.conectar(bd, QStringLiteral("SYSDBA"), clave);
            const int n = AlbaranesRepartoHost::GenerarAlbaranesReparto(conexion, int(reparto));
            std::printf("cubalia-host: reparto %lld, %d albaranes generados\n", reparto, n);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "cubalia-host: no se han generado los albaranes del reparto %lld: %s\n", reparto,
                         qPrintable(TextoExcepcion(e)));
        }
        std::fflush(stdout);
    };

    QObject::connect(&servidor, &QLocalServer::newConnection, [&] {
        while (QLocalSocket *s = servidor.nextPendingConnection()) {
            // Only programs of the same user may talk to the host.
            if (!EnlaceHost::mismoUsuario(s->socketDescriptor())) {
                s->abort();
                s->deleteLater();
                continue;
            }
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            QObject::connect(s, &QLocalSocket::readyRead, s, [s, &log, &generarAlbaranes, soloRegistrar] {
                // A line that has arrived only in part stays in the socket's buffer until a later
                // readyRead brings its end.
                while (s->canReadLine()) {
                    const QByteArray linea = s->readLine().trimmed();
                    const QList<QByteArray> partes = linea.split(' ');
                    bool ok = false;
                    const int mensaje = partes.value(0).toInt(&ok);
                    // The notes first, as the host prints what it made; the
                    // request is written down afterwards.
                    if (ok && mensaje == EnlaceHost::kImprimirAlbaranesReparto && !soloRegistrar && partes.size() == 2) {
                        bool idOk = false;
                        const qint64 reparto = partes.at(1).toLongLong(&idOk);
                        if (idOk && reparto > 0)
                            generarAlbaranes(reparto);
                    }
                    const QByteArray escrita = legible(linea);
                    log.write(escrita + '\n');
                    log.flush();
                    std::printf("%s  (%s)\n", escrita.constData(), qPrintable(descripcion(ok ? mensaje : 0)));
                    std::fflush(stdout);
                    // The answer goes out after the log is flushed, so a client that has its OK
                    // can already find the message in the log. A print request gets no answer.
                    if (ok && esSincrono(mensaje)) {
                        s->write("OK\n");
                        s->flush();
                    }
                }
            });
        }
    });

    std::signal(SIGTERM, alTerminar);
    std::signal(SIGINT, alTerminar);
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [] {
        if (g_terminar)
            QCoreApplication::quit();
    });
    // A signal is noticed within about a tenth of a second.
    vigia.start(100);
    const int r = QCoreApplication::exec();
    servidor.close();
    QLocalServer::removeServer(ruta);
    return r;
}
