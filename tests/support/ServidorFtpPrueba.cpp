/*
 * Runs a small Python FTP server as a child process and learns its port from the first line it
 * prints. Arrancar starts the interpreter, sends the password and waits for that line; Puerto is
 * meaningful only once it has returned true. The destructor ends the child.
 */
#include "tests/support/ServidorFtpPrueba.h"

#include <QFileInfo>
#include <QUuid>

namespace {
// The script blocks until it has read the password line. Port 0 lets the system choose a free one,
// and the flush matters because output to a pipe is buffered and the port would otherwise stay
// unseen.
const char *kGuion = R"(
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
import logging
logging.disable(logging.CRITICAL)
usuario, clave, raiz = sys.argv[1], sys.stdin.readline().strip(), sys.argv[2]
a = DummyAuthorizer()
a.add_user(usuario, clave, raiz, perm='elradfmwM')
class H(FTPHandler):
    pass
H.authorizer = a
H.timeout = 30
s = FTPServer(('127.0.0.1', 0), H)
print(s.socket.getsockname()[1], flush=True)
s.serve_forever(timeout=0.2)
)";
}

// Id128 gives 32 hexadecimal digits without braces or dashes, which fit on the single line the
// script reads.
ServidorFtpPrueba::ServidorFtpPrueba() : m_clave(QUuid::createUuid().toString(QUuid::Id128)) {}

ServidorFtpPrueba::~ServidorFtpPrueba()
{
    // The server must be gone before the members are destroyed, since m_raiz then deletes the
    // folder it serves.
    if (m_proceso.state() != QProcess::NotRunning) {
        m_proceso.kill();
        m_proceso.waitForFinished(5000);
    }
}

bool ServidorFtpPrueba::Arrancar()
{
    m_proceso.setProcessChannelMode(QProcess::SeparateChannels);
    // Debian's own interpreter, where python3-pyftpdlib is installed (a
    // python3 earlier in the path may not see it).
    const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                 : QStringLiteral("python3");
    m_proceso.start(python, {QStringLiteral("-c"), QString::fromUtf8(kGuion), Usuario(), Raiz()});
    if (!m_proceso.waitForStarted(15000)) {
        Error = QStringLiteral("python3 no arranca: ") + m_proceso.errorString();
        return false;
    }
    // The password goes through the standard input, not the argument list.
    m_proceso.write(m_clave.toUtf8() + "\n");
    m_proceso.waitForBytesWritten(5000);
    QByteArray linea;
    // Up to 150 waits of 100 ms, 15 seconds in all. The pieces are joined because the line may
    // arrive split, and a child that has ended stops the wait early.
    for (int i = 0; i < 150 && !linea.contains('\n'); ++i) {
        m_proceso.waitForReadyRead(100);
        linea += m_proceso.readAllStandardOutput();
        if (m_proceso.state() == QProcess::NotRunning)
            break;
    }
    // Empty or non-numeric output converts to 0, which counts as a failed start.
    m_puerto = linea.trimmed().toInt();
    if (m_puerto <= 0) {
        Error = QStringLiteral("el servidor FTP de pruebas no arranca: ") + QString::fromUtf8(m_proceso.readAllStandardError());
        return false;
    }
    return true;
}
