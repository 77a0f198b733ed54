#pragma once
// The link to the host ERP's main window. The host listens on a local
// socket named after its window class, in a folder only this user can
// enter; each message is one line "<message number> <id>\n". A synchronous
// message waits (for a limited time) for the host's "OK" line; an
// asynchronous one is posted and not waited for. The wait is one deadline
// for the whole exchange, and the answer is read up to a few bytes only: a
// host that drips its answer or floods the socket gets no answer taken.
#include <QString>
#include <functional>

namespace EnlaceHost {
inline constexpr int kMensajeBase = 0x400;
inline constexpr int kAbrirAlbaran = kMensajeBase + 4;               // 1028, delivery note id
inline constexpr int kAbrirPedido = kMensajeBase + 6;                // 1030, sales order id
inline constexpr int kImprimirAlbaranesReparto = kMensajeBase + 9;   // 1033, load id
inline const QString kClaseVentanaHost = QStringLiteral("TFormPrincipalT8SQL");

enum class Resultado { Entregado, SinHost, SinRespuesta };

// The environment variable that names the sockets' folder for a host and
// the modules that talk to it.
inline constexpr const char *kVariableCarpeta = "CUBALIA_CARPETA_HOST";
// The user's private folder of the module's sockets: the folder named by
// CUBALIA_CARPETA_HOST, else $XDG_RUNTIME_DIR/cubalia, else
// /tmp/cubalia-<uid>. With crear it is made (mode 0700) when missing.
// Empty when it exists but is not the user's own private folder.
QString carpetaSockets(bool crear);
// The host's socket: carpetaSockets + "/TFormPrincipalT8SQL".
QString rutaSocket(bool crearCarpeta = false);
// True when the other end of a connected local socket runs as this user.
bool mismoUsuario(qintptr descriptor);

QString linea(int mensaje, qint64 id);
// Sends and waits for the acknowledgement (synchronous) or only posts.
Resultado enviar(int mensaje, qint64 id, bool sincrono);

// Longest answer taken from the host ("OK" and its line end, with room).
inline constexpr int kRespuestaMaxima = 256;

// How long a synchronous message waits for the host, from connecting to
// the end of the answer (milliseconds).
void setTiempoEspera(int ms);
// Tests put another carrier in place; an empty one goes back to the socket.
using Transporte = std::function<Resultado(int mensaje, qint64 id, bool sincrono)>;
void setTransporte(Transporte t);
}

// Asks the host to open a document: kind 2 a sales order, kind 3 a delivery
// note. Any other kind, or a host that is not running, does nothing. True
// when the host acknowledged.
bool AbrirDocumentoEnHost(int Tipo, qint64 Id);
// Asks the host to print the delivery notes of a load; tells the user when
// the host is not running.
void ImprimirAlbaranesRepartoEnHost(qint64 IdReparto);
