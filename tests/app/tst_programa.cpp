// The module's process as the host starts it. Without arguments: one error
// box, the end, and no database opened. With the host's line: the session
// ends under the host user, the direct jump opens its window, and the
// passwords are gone from the argument list that other users can read.
#include "tests/support/BaseDatosPrueba.h"

#include <QtTest>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

class TstPrograma : public QObject {
    Q_OBJECT
    QTemporaryDir m_tmp;

    struct Ejecucion {
        int codigo = -1;
        QStringList guion;
        QByteArray salida;   // standard output and error, the loader's trace included
    };
    Ejecucion ejecutar(const QStringList &argumentos, bool terminarleAlArrancar = false)
    {
        Ejecucion e;
        const QString guion = m_tmp.filePath(QStringLiteral("guion-%1.txt").arg(QDateTime::currentMSecsSinceEpoch()));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUBALIA_GUION"), guion);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The loader names every library the process opens: a database
        // attachment brings in the engine's.
        env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
        p.setWorkingDirectory(m_tmp.path());
        p.setProcessChannelMode(QProcess::MergedChannels);
        if (terminarleAlArrancar)
            env.insert(QStringLiteral("CUBALIA_GUION_QUEDARSE"), QStringLiteral("1"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(CUBALIA_GUIONADO_EXE), argumentos);
        if (terminarleAlArrancar) {
            // Once the start-up is over, the desktop session ends and asks
            // the process to terminate.
            QFile f(guion);
            (void)QTest::qWaitFor([&] { return f.open(QIODevice::ReadOnly) && f.readAll().contains("usuario|"); }, 60000);
            f.close();
            p.terminate();
            if (!p.waitForFinished(10000)) {
                p.kill();
                p.waitForFinished();
                e.codigo = -2;
                return e;
            }
        }
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
        }
        e.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        e.salida = p.readAll();
        QFile f(guion);
        if (f.open(QIODevice::ReadOnly))
            e.guion = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return e;
    }

    // A server on the loopback that takes connections and never answers.
    struct ServidorMudo {
        int oyente = -1;
        quint16 puerto = 0;
        ServidorMudo()
        {
            oyente = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in dir {};
            dir.sin_family = AF_INET;
            dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t largo = sizeof dir;
            if (::bind(oyente, reinterpret_cast<sockaddr *>(&dir), sizeof dir) == 0 && ::listen(oyente, 8) == 0
                && ::getsockname(oyente, reinterpret_cast<sockaddr *>(&dir), &largo) == 0)
                puerto = ntohs(dir.sin_port);
        }
        ~ServidorMudo() { ::close(oyente); }
        // True once a client has connected (within ms).
        bool esperarCliente(int ms)
        {
            pollfd p {oyente, POLLIN, 0};
            return ::poll(&p, 1, ms) == 1;
        }
        QString ruta() const { return QStringLiteral("127.0.0.1/%1:/datos/empresa.fdb").arg(puerto); }
    };

    // The module started on that server with TiempoConexion in its settings.
    void arrancarContra(QProcess &p, const QString &ruta, int tiempoConexion, const QString &guion)
    {
        QDir(m_tmp.path()).mkpath(QStringLiteral("config/Cubalia"));
        QFile ini(m_tmp.filePath(QStringLiteral("config/Cubalia/Cubalia.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[BaseDatos]\nTiempoConexion=" + QByteArray::number(tiempoConexion) + "\n");
        ini.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUBALIA_GUION"), guion);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_tmp.filePath(QStringLiteral("config")));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_tmp.path());
        p.start(QStringLiteral(CUBALIA_GUIONADO_EXE),
                {QStringLiteral("1"), QStringLiteral("1"), ruta, QStringLiteral("2"), BaseDatosPrueba::kUsuarioHost,
                 BaseDatosPrueba::kClaveHost, QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("masterkey")});
        QVERIFY(p.waitForStarted());
    }
    static QStringList leerGuion(const QString &guion)
    {
        QFile f(guion);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                           : QStringList();
    }

private slots:
    void initTestCase() { QVERIFY(m_tmp.isValid()); }

    // A server that never answers: the first connection gives up after the
    // settings' seconds and says so once; the host user's login that the
    // deferred step tries fails as quietly; the module goes on to its board.
    void servidorQueNoContestaUnaCaja()
    {
        ServidorMudo mudo;
        QVERIFY(mudo.puerto != 0);
        const QString guion = m_tmp.filePath(QStringLiteral("mudo.txt"));
        QProcess p;
        arrancarContra(p, mudo.ruta(), 1, guion);
        QVERIFY(p.waitForFinished(90000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        const QStringList g = leerGuion(guion);
        QCOMPARE(g.size(), 3);
        QVERIFY2(g.at(0).startsWith(QStringLiteral("error|Módulo Cubalia|")), qPrintable(g.at(0)));
        QVERIFY(g.at(1).startsWith(QStringLiteral("argumentos|")));
        QVERIFY(g.at(2).startsWith(QStringLiteral("usuario||")));   // nothing connected
    }

    // Asked to end while it waits for a server, the module ends at once.
    void terminaMientrasEsperaAlServidor()
    {
        ServidorMudo mudo;
        QVERIFY(mudo.puerto != 0);
        const QString guion = m_tmp.filePath(QStringLiteral("espera.txt"));
        QProcess p;
        arrancarContra(p, mudo.ruta(), 120, guion);
        QVERIFY(mudo.esperarCliente(30000));
        QTest::qWait(200);
        p.terminate();
        const bool termino = p.waitForFinished(10000);
        if (!termino) {
            p.kill();
            p.waitForFinished();
        }
        QVERIFY(termino);
        QCOMPARE(leerGuion(guion), QStringList());   // no box, no window
    }

    void sinArgumentosUnaCajaYFin()
    {
        const Ejecucion e = ejecutar({});
        QCOMPARE(e.codigo, 0);
        QCOMPARE(e.guion,
                 QStringList{QStringLiteral("error|Módulo Cubalia|El módulo Cubalia sólo puede ejecutarse desde Tesela8 SQL.")});
        QVERIFY(!e.salida.contains("Engine12"));
        QVERIFY(!e.salida.contains(".fdb"));
    }

    void conLaLineaDelHost()
    {
        const QString bd = BaseDatosPrueba::copia(QStringLiteral("programa"));
        const Ejecucion e = ejecutar({QStringLiteral("1"), QStringLiteral("1"), bd, QStringLiteral("2"),
                                      BaseDatosPrueba::kUsuarioHost, QStringLiteral("claveDelHost9731"), QStringLiteral("X"),
                                      QStringLiteral("X"), QStringLiteral("claveSysdba4410"), QStringLiteral("1"),
                                      QStringLiteral("77")});
        QCOMPARE(e.codigo, 0);
        QVERIFY(e.salida.contains("Engine12"));   // the check above can see an attachment
        QStringList vistos;
        for (const QString &l : e.guion)
            vistos << l.section(QLatin1Char('|'), 0, 0);
        // No dialog at all: the jump, then the end of the start-up.
        QCOMPARE(vistos, (QStringList{"ventana", "argumentos", "usuario"}));
        QCOMPARE(e.guion.at(0), QStringLiteral("ventana|Promociones|77 TESELA"));
        QCOMPARE(e.guion.at(2), QStringLiteral("usuario|TESELA|grupo 2"));
        const QString argumentos = e.guion.at(1);
        QVERIFY(argumentos.contains(bd));
        QVERIFY2(!argumentos.contains(QStringLiteral("claveDelHost9731")), qPrintable(argumentos));
        QVERIFY2(!argumentos.contains(QStringLiteral("claveSysdba4410")), qPrintable(argumentos));
        // Nor is any password written anywhere the process writes.
        QVERIFY(!e.salida.contains("claveDelHost9731") && !e.salida.contains("claveSysdba4410"));
        for (const QString &f : QDir(m_tmp.path()).entryList(QDir::Files)) {
            QFile l(m_tmp.filePath(f));
            QVERIFY(l.open(QIODevice::ReadOnly));
            const QByteArray c = l.readAll();
            QVERIFY2(!c.contains("claveDelHost9731") && !c.contains("claveSysdba4410"), qPrintable(f));
        }
    }

    // The database client catches the termination signal for itself; the
    // module still ends when its session does.
    void terminaAlPedirloLaSesion()
    {
        const QString bd = BaseDatosPrueba::copia(QStringLiteral("termina"));
        const Ejecucion e = ejecutar({QStringLiteral("1"), QStringLiteral("1"), bd, QStringLiteral("2"),
                                      BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost, QStringLiteral("X"),
                                      QStringLiteral("X"), QStringLiteral("masterkey")},
                                     true);
        QCOMPARE(e.codigo, 0);
        QVERIFY(e.guion.last().startsWith(QStringLiteral("usuario|TESELA")));
    }
};

QTEST_GUILESS_MAIN(TstPrograma)
#include "tst_programa.moc"
