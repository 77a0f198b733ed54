// The desktop keyring as the module's secret store: where no secret service
// answers, nothing is kept anywhere (no plain-file fallback), and the
// answer comes back instead of waiting for ever.
#include "app/AlmacenSecretosSistema.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

class TstSecretos : public QObject {
    Q_OBJECT
private slots:
    void sinServicioNoSeGuardaNada()
    {
        QTemporaryDir casa;
        qputenv("HOME", casa.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (casa.path() + QStringLiteral("/.config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (casa.path() + QStringLiteral("/.local/share")).toLocal8Bit());
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray("unix:path=") + casa.path().toLocal8Bit() + "/no-hay-bus");
        qunsetenv("DISPLAY");

        AlmacenSecretosSistema a(QStringLiteral("CubaliaPrueba"), 20000);
        QElapsedTimer t;
        t.start();
        QVERIFY(!a.Guardar(QStringLiteral("secreto:prueba"), QStringLiteral("clave-de-prueba")));
        QCOMPARE(a.Leer(QStringLiteral("secreto:prueba")), std::nullopt);
        a.Borrar(QStringLiteral("secreto:prueba"));
        QVERIFY2(t.elapsed() < 20000, "the requests waited for the time limit instead of failing");

        // No file anywhere under the home folder holds the password.
        QDirIterator it(casa.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(!f.readAll().contains("clave-de-prueba"), qPrintable(f.fileName()));
        }
    }
};

QTEST_GUILESS_MAIN(TstSecretos)
#include "tst_secretos.moc"
