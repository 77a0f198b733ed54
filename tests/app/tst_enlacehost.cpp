// The host link against the host stand-in's peer: what the host receives,
// the acknowledgement of the synchronous messages, and what happens when
// the host is not running, does not answer, answers a byte at a time or
// floods the socket, or its folder is not private; and what the peer writes
// down of a message holding control characters.
#include "enlace/EnlaceHost.h"
#include "tests/support/DialogosGuionados.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QtTest>
#include <atomic>
#include <cstring>
#include <thread>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using T = DialogosGuionados::Tipo;

namespace {
// A host that reads the message and then answers badly, on a thread of its
// own so that the synchronous call under test cannot hold it back: it
// sends `bytes` bytes without a line end, `trozo` at a time with `pausa`
// between, and stops when the module hangs up. `enviados` is what the
// module let it send.
class HostMaleducado {
public:
    HostMaleducado(const QString &ruta, qint64 bytes, int trozo, int pausaMs)
    {
        m_escucha = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un dir {};
        dir.sun_family = AF_UNIX;
        const QByteArray r = QFile::encodeName(ruta);
        std::memcpy(dir.sun_path, r.constData(), size_t(qMin<qsizetype>(r.size(), sizeof dir.sun_path - 1)));
        ::unlink(dir.sun_path);
        m_listo = ::bind(m_escucha, reinterpret_cast<sockaddr *>(&dir), sizeof dir) == 0 && ::listen(m_escucha, 1) == 0;
        if (!m_listo)
            return;
        m_hilo = std::thread([=, this] {
            pollfd espera {m_escucha, POLLIN, 0};
            if (::poll(&espera, 1, 10000) != 1)
                return;
            const int s = ::accept(m_escucha, nullptr, nullptr);
            if (s < 0)
                return;
            char c = 0;
            while (::read(s, &c, 1) == 1 && c != '\n') {}
            const QByteArray bloque(trozo, 'O');
            while (enviados < bytes) {
                const ssize_t n = ::send(s, bloque.constData(), size_t(qMin<qint64>(trozo, bytes - enviados)), MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                enviados += n;
                if (pausaMs > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(pausaMs));
            }
            ::close(s);
        });
    }
    ~HostMaleducado()
    {
        if (m_hilo.joinable())
            m_hilo.join();
        ::close(m_escucha);
    }
    bool listo() const { return m_listo; }
    // Waits until the host has stopped sending.
    void terminar()
    {
        if (m_hilo.joinable())
            m_hilo.join();
    }
    std::atomic<qint64> enviados {0};

private:
    int m_escucha = -1;
    bool m_listo = false;
    std::thread m_hilo;
};
}

class TstEnlaceHost : public QObject {
    Q_OBJECT
    QTemporaryDir m_tmp;
    QString m_log;
    QProcess m_peer;
    std::shared_ptr<DialogosGuionados> m_dlg;

    QStringList recibidos()
    {
        QFile f(m_log);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    bool arrancarPeer()
    {
        QFile bd(m_tmp.filePath(QStringLiteral("host.fdb")));
        bd.open(QIODevice::WriteOnly);
        bd.close();
        m_peer.setProgram(QStringLiteral(CUBALIA_HOST_EXE));
        m_peer.setArguments({QStringLiteral("serve"), QStringLiteral("--db"), bd.fileName(), QStringLiteral("--log"), m_log});
        m_peer.start();
        return m_peer.waitForStarted() && m_peer.waitForReadyRead(10000) &&
               m_peer.readAllStandardOutput().contains("escuchando");
    }
    void pararPeer()
    {
        if (m_peer.state() == QProcess::Running) {
            m_peer.terminate();
            m_peer.waitForFinished(5000);
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        // A private runtime folder of our own, as a desktop session gives it.
        QVERIFY(QDir(m_tmp.path()).mkdir(QStringLiteral("run")));
        QFile::setPermissions(m_tmp.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", m_tmp.filePath(QStringLiteral("run")).toLocal8Bit());
        m_log = m_tmp.filePath(QStringLiteral("mensajes.log"));
        EnlaceHost::setTiempoEspera(400);
    }
    void init() { m_dlg = DialogosGuionados::instalar(); }
    void cleanup() { pararPeer(); }

    void conElHostAbierto()
    {
        QVERIFY(arrancarPeer());
        QVERIFY(EnlaceHost::rutaSocket().endsWith(QStringLiteral("/cubalia/TFormPrincipalT8SQL")));
        QVERIFY(AbrirDocumentoEnHost(2, 501));
        QVERIFY(AbrirDocumentoEnHost(3, 502));
        QVERIFY(!AbrirDocumentoEnHost(1, 503));
        QVERIFY(!AbrirDocumentoEnHost(4, 504));
        ImprimirAlbaranesRepartoEnHost(505);
        QTRY_COMPARE(recibidos(), (QStringList{"1030 501", "1028 502", "1033 505"}));
        QVERIFY(m_dlg->llamadas.isEmpty());
    }

    void sinHost()
    {
        QVERIFY(!AbrirDocumentoEnHost(2, 601));
        QVERIFY(!AbrirDocumentoEnHost(3, 602));
        QVERIFY(m_dlg->llamadas.isEmpty());
        ImprimirAlbaranesRepartoEnHost(603);
        QCOMPARE(m_dlg->llamadas.size(), 1);
        const auto &l = m_dlg->llamadas.at(0);
        QCOMPARE(l.tipo, T::AvisoError);
        QCOMPARE(l.titulo, QStringLiteral("Aviso"));
        QCOMPARE(l.corto, QStringLiteral("Tesela8 SQL no está abierto"));
        QCOMPARE(l.texto, QStringLiteral("No se pueden imprimir los albaranes del reparto porque \r\nTesela8 SQL no está "
                                         "abierto.\r\n\r\nAbra el programa Tesela8 SQL y vuelva a pulsar este botón."));
    }

    void unHostQueNoContestaNoBloquea()
    {
        QLocalServer mudo;
        QLocalServer::removeServer(EnlaceHost::rutaSocket(true));
        QVERIFY(mudo.listen(EnlaceHost::rutaSocket(true)));
        QElapsedTimer t;
        t.start();
        QVERIFY(!AbrirDocumentoEnHost(2, 701));
        QVERIFY(t.elapsed() < 3000);
        // The print request does not wait and is delivered.
        ImprimirAlbaranesRepartoEnHost(702);
        QVERIFY(m_dlg->llamadas.isEmpty());
        QVERIFY(mudo.waitForNewConnection(1000));
        QLocalSocket *s = mudo.nextPendingConnection();
        QTRY_VERIFY(s->canReadLine());
        QCOMPARE(s->readLine(), QByteArray("1030 701\n"));
    }

    // A host that answers a byte at a time (each byte well within the
    // wait) or floods the socket: the call gives up at its deadline, or as
    // soon as the answer is longer than any answer can be, and the host
    // is hung up on long before it has sent what it meant to.
    void unHostQueContestaMal_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("trozo");
        QTest::addColumn<int>("pausa");
        QTest::newRow("gota a gota") << qint64(100) << 1 << 100;
        QTest::newRow("respuesta enorme") << qint64(64) * 1024 * 1024 << 1024 * 1024 << 0;
    }
    void unHostQueContestaMal()
    {
        QFETCH(qint64, bytes);
        QFETCH(int, trozo);
        QFETCH(int, pausa);
        HostMaleducado host(EnlaceHost::rutaSocket(true), bytes, trozo, pausa);
        QVERIFY(host.listo());
        QCOMPARE(EnlaceHost::enviar(EnlaceHost::kAbrirPedido, 901, true), EnlaceHost::Resultado::SinRespuesta);
        host.terminar();
        QVERIFY2(host.enviados < bytes, qPrintable(QString::number(host.enviados)));
        // What the module took in is bounded by its own buffer and the
        // system's, not by what the host had to send.
        QVERIFY2(host.enviados < 16 * 1024 * 1024, qPrintable(QString::number(host.enviados)));
    }

    // Control characters in a message reach the peer's log escaped: the
    // log is read on a terminal and must not be able to drive it.
    void elRegistroDelHostEscapaLosControles()
    {
        QVERIFY(arrancarPeer());
        QLocalSocket s;
        s.connectToServer(EnlaceHost::rutaSocket());
        QVERIFY(s.waitForConnected(5000));
        s.write(QByteArrayLiteral("1030 7\x1b[2J\x07\x08\\x\x7f\x00" "fin\n"));
        QVERIFY(s.waitForBytesWritten(5000));
        QTRY_VERIFY(s.canReadLine() || s.waitForReadyRead(100));
        QCOMPARE(s.readLine(), QByteArray("OK\n"));
        QFile f(m_log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray log = f.readAll();
        const QByteArray esperado("1030 7\\x1b[2J\\x07\\x08\\\\x\\x7f\\x00fin\n");
        QVERIFY2(log.endsWith(esperado), log.constData());
    }

    // The stand-in's usage text names every command it has.
    void elUsoDelHostNombraCadaOrden()
    {
        QProcess p;
        p.start(QStringLiteral(CUBALIA_HOST_EXE), {QStringLiteral("orden-que-no-existe")});
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 2);
        const QByteArray uso = p.readAllStandardError();
        for (const char *orden : {"cubalia-host create-db RUTA", "cubalia-host serve --db RUTA", "cubalia-host install-module RUTA"})
            QVERIFY2(uso.contains(orden), orden);
    }

    // Two hosts of the same user on one machine, each with the folder its
    // environment names: a module speaks only to the host of its folder.
    void dosHostsEnCarpetasNombradas()
    {
        const QString a = m_tmp.filePath(QStringLiteral("demoA")), b = m_tmp.filePath(QStringLiteral("demoB"));
        QProcess peers[2];
        const QString carpetas[2] = {a, b};
        for (int i = 0; i < 2; ++i) {
            QFile bd(m_tmp.filePath(QStringLiteral("host%1.fdb").arg(i)));
            bd.open(QIODevice::WriteOnly);
            bd.close();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(EnlaceHost::kVariableCarpeta), carpetas[i]);
            peers[i].setProcessEnvironment(env);
            peers[i].setProgram(QStringLiteral(CUBALIA_HOST_EXE));
            peers[i].setArguments({QStringLiteral("serve"), QStringLiteral("--db"), bd.fileName(), QStringLiteral("--log"),
                                   m_tmp.filePath(QStringLiteral("mensajes%1.log").arg(i))});
            peers[i].start();
            QVERIFY(peers[i].waitForStarted() && peers[i].waitForReadyRead(10000));
            QVERIFY(peers[i].readAllStandardOutput().contains(carpetas[i].toLocal8Bit()));
        }
        auto leidos = [this](int i) {
            QFile f(m_tmp.filePath(QStringLiteral("mensajes%1.log").arg(i)));
            return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
        };
        qputenv(EnlaceHost::kVariableCarpeta, b.toLocal8Bit());
        QCOMPARE(EnlaceHost::rutaSocket(), b + QStringLiteral("/TFormPrincipalT8SQL"));
        QVERIFY(AbrirDocumentoEnHost(2, 901));
        qputenv(EnlaceHost::kVariableCarpeta, a.toLocal8Bit());
        QVERIFY(AbrirDocumentoEnHost(2, 902));
        qunsetenv(EnlaceHost::kVariableCarpeta);
        QTRY_COMPARE(leidos(0), QStringList{QStringLiteral("1030 902")});
        QCOMPARE(leidos(1), QStringList{QStringLiteral("1030 901")});
        for (QProcess &p : peers) {
            p.terminate();
            p.waitForFinished(5000);
        }
    }

    void unaCarpetaQueNoEsPrivadaNoSeUsa()
    {
        const QString carpeta = m_tmp.filePath(QStringLiteral("run/cubalia"));
        QDir().mkpath(carpeta);
        QVERIFY(::chmod(QFile::encodeName(carpeta).constData(), 0777) == 0);
        QVERIFY(EnlaceHost::rutaSocket(true).isEmpty());
        QVERIFY(!arrancarPeer());
        m_peer.waitForFinished(5000);
        QCOMPARE(m_peer.exitCode(), 1);
        ImprimirAlbaranesRepartoEnHost(801);
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.at(0).corto, QStringLiteral("Tesela8 SQL no está abierto"));
        QVERIFY(::chmod(QFile::encodeName(carpeta).constData(), 0700) == 0);
        QVERIFY(!EnlaceHost::rutaSocket().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstEnlaceHost)
#include "tst_enlacehost.moc"
