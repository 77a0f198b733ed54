// The sibling programs as they are really started: the argument lists they
// read by position, the working folder, no shell in between (a database path
// with blanks and quotes arrives whole), and the close request that reaches
// only the listings programs this module started.
#include "enlace/ProgramasAnexos.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"

#include <QtTest>
#include <csignal>

namespace {
// The expected argument lists in the tests repeat these values literally, so a change here must be
// made there too. Only the last field varies between tests: 0, 4 or 6.
ParametrosSesion parametros(int opcionSibling)
{
    ParametrosSesion p;
    p.EmpresaActual = 3;
    p.GrupoEmpresasActual = 2;
    p.RutaBaseDatos = QStringLiteral("/datos/mi empresa/o'neill \"2026\".fdb");
    p.IdUsuarioConectado = 14;
    p.UsuarioConectado = QStringLiteral("ANA");
    p.ClaveUsuarioConectado = QStringLiteral("claveAna");
    p.ClaveAdministrador = QStringLiteral("claveSys");
    p.OpcionSibling = opcionSibling;
    return p;
}

// A process that is gone (or only waits to be reaped) no longer runs.
bool vivo(qint64 pid)
{
    // A file that cannot be opened counts as a process that has ended.
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray s = f.readAll();
    // The state letter follows the command name, which is in parentheses and may itself hold
    // blanks or parentheses. Searching for the last one is therefore needed: in "412 (a) b) Z 1"
    // the two characters after it are skipped and "Z" is read.
    return s.mid(s.lastIndexOf(')') + 2, 1) != "Z";
}
}

// The started programs leave their records in one shared folder, as name.argumentos and
// name.carpeta. Each test starts a program through the module and then compares the record with
// the list it expects.
class TstProgramas : public QObject {
    Q_OBJECT
    QTemporaryDir m_registro;
    std::shared_ptr<DialogosGuionados> m_dlg;
    // TDatos is built on a reference to this object, so the session is made first and released
    // last.
    std::unique_ptr<TDatosSesion> m_sesion;
    std::unique_ptr<TDatos> m_datos;

    // Gives one item per line. The text ends with a line break, so the split leaves an empty last
    // piece that is dropped. A missing file also gives an empty list.
    QStringList leer(const QString &nombre, const QString &extension = QStringLiteral("argumentos"))
    {
        QFile f(m_registro.filePath(nombre + QLatin1Char('.') + extension));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList l = QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'));
        l.removeLast();
        return l;
    }
    // Polls for up to ten seconds and returns an empty list on timeout, so the caller's comparison
    // fails instead of hanging. A record left by an earlier start would be taken at once, so
    // remove it before starting the same program again.
    QStringList esperar(const QString &nombre)
    {
        const QString f = m_registro.filePath(nombre + QStringLiteral(".argumentos"));
        if (!QTest::qWaitFor([&] { return QFile::exists(f); }, 10000))
            return {};
        return leer(nombre);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_registro.isValid());
        // Set before the first start, because a child process takes its environment when it is
        // started.
        qputenv("CUBALIA_REGISTRO_ANEXOS", m_registro.path().toLocal8Bit());
    }
    void init()
    {
        m_dlg = DialogosGuionados::instalar();
        m_sesion = std::make_unique<TDatosSesion>();
        m_datos = std::make_unique<TDatos>(*m_sesion);
        // The folder outlives the single test, and an old record would satisfy esperar() before
        // the new program had written its own.
        for (const QString &f : QDir(m_registro.path()).entryList(QDir::Files))
            QFile::remove(m_registro.filePath(f));
        ProgramasAnexos::setValorPosicion7(QStringLiteral("P7"));
    }
    void cleanup()
    {
        // The launcher set by a test captures a local list by reference, so it must not stay in
        // place after that test.
        ProgramasAnexos::setLanzador({});
        qunsetenv("CUBALIA_ANEXO_ESPERA");
        // Holds for all tests here: no start, not even of a missing program, may ask or tell the
        // user anything.
        QVERIFY(m_dlg->llamadas.isEmpty());
        m_datos.reset();
        m_sesion.reset();
    }

    void listadosDelDespachador_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<int>("opcionSibling");
        QTest::addColumn<QString>("modo");
        QTest::newRow("7 comparativa, sin posición 10") << 7 << 0 << "50";
        QTest::newRow("8 competencia, con posición 10 = 6") << 8 << 6 << "1";
    }
    void listadosDelDespachador()
    {
        QFETCH(int, numero);
        QFETCH(int, opcionSibling);
        QFETCH(QString, modo);
        m_datos->GuardarParametros(parametros(opcionSibling));
        EjecutarInformesAnexos(numero);
        const QStringList a = esperar(QStringLiteral("InformesAnexos"));
        const QString n = QString::number(numero);
        // The mode and the listing number are each passed twice, as items 8 and 9 and again as
        // items 13 and 14. The sibling option closes the list, also when it is 0.
        QCOMPARE(a, (QStringList{"3", "2", "/datos/mi empresa/o'neill \"2026\".fdb", "14", "ANA", "claveAna", "P7", modo, n,
                                 "X", "P7", "claveSys", modo, n, QString::number(opcionSibling)}));
        QCOMPARE(leer(QStringLiteral("InformesAnexos"), QStringLiteral("carpeta")),
                 QStringList{QCoreApplication::applicationDirPath()});
    }

    void otrosNumerosNoArrancanNada()
    {
        m_datos->GuardarParametros(parametros(0));
        // Every start passes the launcher while the call runs: a number
        // that starts nothing has left no record once the call is back,
        // with no waiting for a process that might still come.
        QStringList arrancados;
        // Returns 0, the value lanzar() gives for a program that does not exist, and creates no
        // process.
        ProgramasAnexos::setLanzador([&](const QString &programa, const QStringList &, const QString &) {
            arrancados << QFileInfo(programa).fileName();
            return qint64(0);
        });
        for (int n : {0, 5, 9, -7})
            EjecutarInformesAnexos(n);
        QCOMPARE(arrancados, QStringList());
        // The same record does see a listing that starts its program.
        EjecutarInformesAnexos(8);
        QCOMPARE(arrancados, QStringList{QStringLiteral("InformesAnexos")});
    }

    void moduloRVKYFormularios()
    {
        m_datos->GuardarParametros(parametros(4));
        LanzarModuloRVK(812, QStringLiteral("R 07"));
        // The text with a blank must stay one argument, and the number 812 goes last.
        QCOMPARE(esperar(QStringLiteral("ModuloRVK")),
                 (QStringList{"3", "2", "/datos/mi empresa/o'neill \"2026\".fdb", "14", "ANA", "claveAna", "P7", "1", "R 07",
                              "1", "812"}));
        LanzarMantenimientoFormularios();
        QCOMPARE(esperar(QStringLiteral("Tesela8_IMPRESION")),
                 (QStringList{"3", "2", "/datos/mi empresa/o'neill \"2026\".fdb", "14", "ANA", "claveAna", "2", "11001011",
                              "0", QFileInfo(QCoreApplication::applicationFilePath()).fileName()}));
    }

    void lanzarInformesAnexosCierraSoloLosPropios()
    {
        m_datos->GuardarParametros(parametros(0));
        // The later checks need both listings programs still running, so this is set before either
        // one starts.
        qputenv("CUBALIA_ANEXO_ESPERA", "30");
        // A listings program this module did not start.
        QProcess ajeno;
        // Runs the same executable as the module does, so the name alone cannot tell the two
        // processes apart.
        ajeno.start(ProgramasAnexos::rutaPrograma(ProgramasAnexos::kInformesAnexos), {QStringLiteral("ajeno")});
        QVERIFY(ajeno.waitForStarted());
        QCOMPARE(esperar(QStringLiteral("InformesAnexos")), QStringList{QStringLiteral("ajeno")});
        QVERIFY(QFile::remove(m_registro.filePath(QStringLiteral("InformesAnexos.argumentos"))));
        // The last argument decides the ninth item: false gives "1" here, and true gives "0" in
        // the second call below.
        LanzarInformesAnexos(80, 8840, 31, false);
        QCOMPARE(esperar(QStringLiteral("InformesAnexos")),
                 (QStringList{"3", "2", "/datos/mi empresa/o'neill \"2026\".fdb", "14", "ANA", "claveAna", "P7", "80", "1",
                              "X", "X", "claveSys", "8840", "31", "0"}));
        QFile f(m_registro.filePath(QStringLiteral("InformesAnexos.argumentos")));
        QVERIFY(f.remove());
        // Find the one we started: the module tracks it by pid.
        qint64 primero = 0;
        for (const QString &d : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile c(QStringLiteral("/proc/%1/cmdline").arg(d));
            // Names that are not numbers convert to 0 and are skipped, and the outsider is ruled
            // out by its pid.
            if (d.toLongLong() > 0 && d.toLongLong() != ajeno.processId() && c.open(QIODevice::ReadOnly) &&
                c.readAll().contains("InformesAnexos\0" "3\0" "2\0"))
                primero = d.toLongLong();
        }
        QVERIFY(primero > 0 && vivo(primero));

        LanzarInformesAnexos(80, 8840, 32, true);
        // value() gives an empty string when the list is too short, so a timeout fails the
        // comparison instead of reading past the end.
        QCOMPARE(esperar(QStringLiteral("InformesAnexos")).value(8), QStringLiteral("0"));
        // The process ends some time after the call returns, so its state is polled.
        QTRY_VERIFY(!vivo(primero));
        QVERIFY(ajeno.state() == QProcess::Running);
        ajeno.kill();
        ajeno.waitForFinished();
        // The second program started by the module is still waiting and would outlive the test.
        ProgramasAnexos::cerrarInformesAnexosPropios();
    }

    void unProgramaQueNoExisteNoSeAvisa()
    {
        // The failure shows only in the returned 0; cleanup() then checks that no dialog came up.
        QCOMPARE(ProgramasAnexos::lanzar(QStringLiteral("NoExisteEsteAnexo"), {QStringLiteral("1")}), qint64(0));
    }
};

QTEST_GUILESS_MAIN(TstProgramas)
#include "tst_programas.moc"
