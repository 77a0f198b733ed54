// The host link against the host stand-in's peer: what the host receives,
// the acknowledgement of the synchronous messages, and what happens when
// the host is not running, does not answer, or its folder is not private.
#include "enlace/EnlaceHost.h"
#include "tests/support/DialogosGuionados.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QtTest>
#include <sys/stat.h>

using T = DialogosGuionados::Tipo;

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
