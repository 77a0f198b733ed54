// The Damm and Heineken files of the demo database's own month, written by
// the headless command and compared byte for byte with the golden files
// that scripts/demo_exportaciones.sh checks on the demo database itself
// (tests/damm/demo). The stand-in lays that month's rows the same way on
// any scale, and no other notes of the demo reach it, so the test lays them
// on its template copy instead of building the whole demo. The export date
// of the on-behalf files reads "HOYHOYHO" in the golden files.
#include "db/FbCliente.h"
#include "exports/damm/RegistroDamm.h"
#include "exports/heineken/RegistroHeineken.h"
#include "host/SembradoDamm.h"
#include "host/SembradoHost.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/ExportacionesPrueba.h"
#include "tools/exportar/ComandoExportar.h"

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

using namespace ExportacionesPrueba;

class TstDemoExportaciones : public QObject {
    Q_OBJECT
    QString m_ruta;
    QTemporaryDir m_ajustes;
    QDate m_mes;

    int exportar(const QString &clave, const QString &carpeta, QString *errores)
    {
        QString salida;
        QTextStream s(&salida), e(errores);
        return EjecutarComandoExportar({clave, QStringLiteral("--desde"), m_mes.toString(QStringLiteral("dd/MM/yyyy")),
                                        QStringLiteral("--hasta"), m_mes.addMonths(1).addDays(-1).toString(QStringLiteral("dd/MM/yyyy")),
                                        QStringLiteral("--carpeta"), carpeta, QStringLiteral("--bd"), m_ruta,
                                        QStringLiteral("--usuario"), BaseDatosPrueba::kUsuarioHost},
                                       s, e);
    }

    static QByteArray golden(const QString &nombre, const QByteArray &escrito)
    {
        return ExportacionesPrueba::golden(QFINDTESTDATA(QStringLiteral("demo/") + nombre), nombre, escrito);
    }

private slots:
    void initTestCase()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_ajustes.path());
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("demoexportaciones"));
        qputenv("CUBALIA_CLAVE", BaseDatosPrueba::kClaveHost.toUtf8());
        m_mes = SembradoDamm::MesDemo(SembradoHost::kHoyPorDefecto);
        {
            FbConexion c;
            c.conectar(m_ruta, QStringLiteral("SYSDBA"), QString());
            SembradoDamm::sembrar(c, SembradoHost::kHoyPorDefecto);
            // A second run adds nothing.
            SembradoDamm::sembrar(c, SembradoHost::kHoyPorDefecto);
            c.commit();
        }
        QCOMPARE(BaseDatosPrueba::valorFuera(m_ruta, QStringLiteral("SELECT COUNT(*) FROM CLIENTES WHERE CODIGO = '900001'")).toInt(), 1);
        const QString error = InstalarConjuntos(m_ruta, {7, 2, 11});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        RegistrarExportacionesDamm();
        RegistrarExportacionesHeineken();
    }

    // Every file of every export of the month, and nothing else, as the
    // golden files hold them; the ".hek" archive holds the two Heineken
    // files as written.
    void ficherosDelMesComoLosGolden()
    {
        QCOMPARE(m_mes, QDate(2024, 11, 1));
        QTemporaryDir dir;
        for (const QString &clave : {QStringLiteral("damm"), QStringLiteral("damm-detallado"), QStringLiteral("damm-nacionales"),
                                     QStringLiteral("damm-condiciones"), QStringLiteral("heineken"), QStringLiteral("heineken-terceros")}) {
            QString errores;
            QVERIFY2(exportar(clave, dir.path(), &errores) == 0, qPrintable(clave + QStringLiteral(": ") + errores));
        }
        const QStringList goldenes = QDir(QFileInfo(QFINDTESTDATA(QStringLiteral("demo/CondicionesComerciales_DAMM.txt"))).absolutePath())
                                         .entryList(QDir::Files, QDir::Name);
        QStringList escritos = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
        QVERIFY(escritos.removeOne(QStringLiteral("20985.hek")));
        QCOMPARE(escritos, goldenes);
        const QByteArray hoy = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toLatin1();
        for (const QString &f : escritos) {
            QByteArray escrito = leer(dir.filePath(f));
            if (f.startsWith(QLatin1String("ALBAT_")))
                escrito.replace(hoy, "HOYHOYHO");
            QCOMPARE(escrito, golden(f, escrito));
        }
        for (const QString &f : {QStringLiteral("20985Ventas.dat"), QStringLiteral("20985Clientes.dat")}) {
            QProcess unzip;
            unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), dir.filePath(QStringLiteral("20985.hek")), f});
            QVERIFY(unzip.waitForFinished(20000));
            QCOMPARE(unzip.readAllStandardOutput(), leer(dir.filePath(f)));
        }
    }
};

QTEST_GUILESS_MAIN(TstDemoExportaciones)
#include "tst_demoexportaciones.moc"
