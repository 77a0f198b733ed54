// A run with nobody at the screen (a benchmark) never waits for an answer:
// an error box ends it with status 3 and its text on the standard error, a
// question gets a yes, and a termination request ends it also once the
// database client has attached (the client sets up its own signal handling).
#include "bench/EjecucionDesatendida.h"
#include "db/FbCliente.h"
#include "tests/support/BaseDatosPrueba.h"

#include <QProcess>
#include <QThread>
#include <QtTest>

namespace {
int hijo(const QString &caso)
{
    EjecucionDesatendida::preparar();
    if (caso == QLatin1String("--error")) {
        std::printf("pregunta: %d\n", ConfirmarProceso(QStringLiteral("Confirmar"), QStringLiteral("¿Seguir?")) ? 1 : 0);
        std::fflush(stdout);
        AvisoError(QStringLiteral("No se puede grabar el reparto"), QStringLiteral("lock conflict"));
        std::printf("siguió tras el error\n");
        return 0;
    }
    // --senal: attached to a database, then idle until someone ends it.
    FbConexion c;
    c.conectar(BaseDatosPrueba::copia(QStringLiteral("desatendido")), BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost);
    std::printf("conectado\n");
    std::fflush(stdout);
    for (int i = 0; i < 600; ++i)
        QThread::sleep(1);
    return 0;
}
}

class TstDesatendido : public QObject {
    Q_OBJECT

    static QProcess *lanzar(const QString &caso)
    {
        auto *p = new QProcess;
        p->setProgram(QCoreApplication::applicationFilePath());
        p->setArguments({QStringLiteral("--hijo"), caso});
        p->start();
        return p;
    }

private slots:
    void unErrorTerminaLaEjecucionSinEsperar()
    {
        std::unique_ptr<QProcess> p(lanzar(QStringLiteral("--error")));
        QVERIFY(p->waitForFinished(60000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), EjecucionDesatendida::kEstadoError);
        const QString salida = QString::fromLocal8Bit(p->readAllStandardOutput());
        const QString errores = QString::fromLocal8Bit(p->readAllStandardError());
        QVERIFY2(salida.contains(QStringLiteral("pregunta: 1")), qPrintable(salida));
        QVERIFY2(!salida.contains(QStringLiteral("siguió")), qPrintable(salida));
        QVERIFY2(errores.contains(QStringLiteral("No se puede grabar el reparto")), qPrintable(errores));
    }

    void laPeticionDeTerminarLaAtiendeConLaBaseAbierta()
    {
        std::unique_ptr<QProcess> p(lanzar(QStringLiteral("--senal")));
        QVERIFY(p->waitForStarted());
        QByteArray salida;
        while (!salida.contains("conectado") && p->waitForReadyRead(60000))
            salida += p->readAllStandardOutput();
        QVERIFY2(salida.contains("conectado"), salida.constData());
        p->terminate();   // SIGTERM
        if (!p->waitForFinished(60000)) {
            p->kill();
            p->waitForFinished();
            QFAIL("SIGTERM no terminó el proceso");
        }
        QCOMPARE(p->exitCode(), 128 + SIGTERM);
    }
};

int main(int argc, char **argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--hijo") {
        QCoreApplication app(argc, argv);
        return hijo(QString::fromLatin1(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TstDesatendido t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_desatendido.moc"
