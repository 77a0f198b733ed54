// The module's process as the host starts it. Without arguments: one error
// box, the end, and no database opened. With the host's line: the session
// ends under the host user, the direct jump opens its window, and the
// passwords are gone from the argument list that other users can read.
#include "tests/support/BaseDatosPrueba.h"

#include <QtTest>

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

private slots:
    void initTestCase() { QVERIFY(m_tmp.isValid()); }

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
