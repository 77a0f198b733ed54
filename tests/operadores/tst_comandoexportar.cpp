// The headless export command: a test operator layout written through the
// toolkit from the registry and the stand-in's data, compared with its
// golden file, then uploaded to a throw-away FTP server on 127.0.0.1; its
// refusals (command line, unknown operator, refused FTP login) and that no
// password reaches what it prints.
#include "db/FbCliente.h"
#include "files/FicheroExportacion.h"
#include "operators/DatosOperadores.h"
#include "operators/RegistroOperadores.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/ServidorFtpPrueba.h"
#include "tools/exportar/ComandoExportar.h"

#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {
// A small layout of our own: a header with the distributor code and the
// period, one fixed-width line per manufacturer, a trailer with the count
// and a number in the operator's notation.
ResultadoEscritura escribirPrueba(TDatosOperadores &d, const PeticionExportacion &p, const FormateadorExportacion &f)
{
    const QString conces = d.tAlcoholOperadores.Valor(QStringLiteral("CODIGO_CONCESIONARIO_ALOP")).toString();
    // With the test's operator code and an end date of 30 November 2026 this gives
    // PRUEBA_0008800123_20261130.TXT, the name that the cases below look for.
    FicheroExportacion x(p.Carpeta, QStringLiteral("PRUEBA_") + NombresFicheros::Primeros(conces, 10) + QLatin1Char('_') +
                                        FormateadorExportacion::Fecha(p.Periodo.Hasta, FormaFecha::Compacta) + QStringLiteral(".TXT"));
    x.Registro().Texto(QStringLiteral("TIPO"), QStringLiteral("H")).Cortado(QStringLiteral("CONCES"), conces, 10)
        .Fijo(QStringLiteral("DESDE"), FormateadorExportacion::Fecha(p.Periodo.Desde, FormaFecha::DMA), 10)
        .Fijo(QStringLiteral("HASTA"), FormateadorExportacion::Fecha(p.Periodo.Hasta, FormaFecha::DMA), 10);
    x.EscribirRegistro();
    // The ORDER BY fixes the order of the lines; without it the server may return the rows in
    // another order and the comparison with the golden file would break.
    FbSentencia q(d.Conexion(), QStringLiteral("SELECT IDFABRICANTES, CODIGO, NOMBRE FROM FABRICANTES ORDER BY IDFABRICANTES"));
    q.abrir();
    int n = 0;
    while (q.siguiente()) {
        // Numbers are padded with zeros on the left, so id 7 becomes 007; the three widths make a
        // line of 3 + 4 + 20 = 27 characters.
        x.Registro().Fijo(QStringLiteral("ORDEN"), q.valor(0).toString(), 3, QLatin1Char('0'), AlineacionCampo::Derecha)
            .Fijo(QStringLiteral("CODIGO"), q.valor(1).toString(), 4).Fijo(QStringLiteral("NOMBRE"), q.valor(2).toString(), 20);
        x.EscribirRegistro();
        ++n;
    }
    // The count excludes header and trailer: four manufacturers give 00004. The sample is 0.161 in
    // decimal, but 2.3 has no exact binary form, so the golden file also pins how the formatter
    // writes an inexact result.
    x.Registro().Texto(QStringLiteral("TIPO"), QStringLiteral("T"))
        .Fijo(QStringLiteral("LINEAS"), QString::number(n), 5, QLatin1Char('0'), AlineacionCampo::Derecha)
        .Texto(QStringLiteral("MUESTRA"), f.Texto(2.3 * 7 / 100));
    x.EscribirRegistro();
    // Comes after the last record and before the file is added to the result: a writer that throws
    // before this completes leaves no file of that name, as errorAlEscribir in tst_operadores.cpp
    // checks.
    x.Confirmar();
    ResultadoEscritura r;
    r.Anadir(x);
    return r;
}

// A file that cannot be opened yields a marker instead of an empty array, which tells it apart
// from an empty file.
QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}
}

class TstComandoExportar : public QObject {
    Q_OBJECT
    QString m_ruta;
    // Output of the latest run only, since ejecutar clears both first.
    QString m_salida, m_errores;

    // Runs the command inside the test process, so it sees variables set with qputenv. Returns its
    // exit code; the cases expect 0 for success, 1 for a database that cannot be opened, 2 for
    // refused arguments and 3 for a refused FTP login.
    int ejecutar(const QStringList &a)
    {
        m_salida.clear();
        m_errores.clear();
        QTextStream s(&m_salida), e(&m_errores);
        return EjecutarComandoExportar(a, s, e);
    }
    QStringList base(const QString &carpeta) const
    {
        // rechazos_data replaces values by their position here: 0 operator, 2 start date, 6
        // folder, 8 database. Keep that order or change the rows with it. The two dates use
        // different notations, and both must be accepted.
        return {QStringLiteral("prueba"), QStringLiteral("--desde"), QStringLiteral("01/11/2026"), QStringLiteral("--hasta"),
                QStringLiteral("2026-11-30"), QStringLiteral("--carpeta"), carpeta, QStringLiteral("--bd"), m_ruta,
                QStringLiteral("--usuario"), BaseDatosPrueba::kUsuarioHost};
    }

private slots:
    void initTestCase()
    {
        // Must precede the first run, or "prueba" would be an unknown operator. The 7 ties the
        // layout to registry row 7, the one checked after the export.
        RegistroOperadores::RegistrarEscritor({QStringLiteral("prueba"), 7, escribirPrueba});
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("exportar"));
        // The password travels in the environment, not in the arguments of base, and stays set for
        // all the cases.
        qputenv("CUBALIA_CLAVE", BaseDatosPrueba::kClaveHost.toUtf8());
    }

    void escribeComoElGolden()
    {
        QTemporaryDir dir;
        QCOMPARE(ejecutar(base(dir.path())), 0);
        const QString fichero = dir.filePath(QStringLiteral("PRUEBA_0008800123_20261130.TXT"));
        // On success without an upload, the path of the written file is all that is printed.
        QCOMPARE(m_salida.trimmed(), fichero);
        QCOMPARE(leer(fichero), leer(QFINDTESTDATA("golden/PRUEBA_0008800123_20261130.TXT")));
        // The registry is only read.
        QVERIFY(BaseDatosPrueba::valorFuera(m_ruta, QStringLiteral("SELECT CARPETA_ULT_EXPORT_ALOP FROM ALCOHOL_OPERADORES "
                                                                   "WHERE IDALCOHOL_OPERADORES = 7")).isNull());
    }

    void subeAlFtp()
    {
        ServidorFtpPrueba ftp;
        QVERIFY2(ftp.Arrancar(), qPrintable(ftp.Error));
        QTemporaryDir dir;
        // The server's root needs this folder because the upload names it as its target directory.
        QVERIFY(QDir(ftp.Raiz()).mkdir(QStringLiteral("entrada")));
        const QStringList subir = base(dir.path()) + QStringList{
            QStringLiteral("--subir"), QStringLiteral("--ftp-servidor"), QStringLiteral("127.0.0.1"), QStringLiteral("--ftp-puerto"),
            QString::number(ftp.Puerto()), QStringLiteral("--ftp-usuario"), ftp.Usuario(), QStringLiteral("--ftp-directorio"),
            QStringLiteral("entrada")};
        // Only this variable differs between the two uploads, so the same argument list serves for
        // both.
        qputenv("CUBALIA_FTP_CLAVE", ftp.Clave().toUtf8());
        QCOMPARE(ejecutar(subir), 0);
        QVERIFY(m_salida.contains(QStringLiteral("subido: PRUEBA_0008800123_20261130.TXT")));
        QCOMPARE(leer(ftp.Raiz() + QStringLiteral("/entrada/PRUEBA_0008800123_20261130.TXT")),
                 leer(QFINDTESTDATA("golden/PRUEBA_0008800123_20261130.TXT")));

        // The prefix makes it differ from the real password while still containing it, so printing
        // it whole would trip both checks below.
        const QByteArray mala = "no-" + ftp.Clave().toUtf8();
        qputenv("CUBALIA_FTP_CLAVE", mala);
        QCOMPARE(ejecutar(subir), 3);
        QVERIFY(!m_errores.isEmpty());
        QVERIFY(!(m_salida + m_errores).contains(QString::fromUtf8(mala)));
        QVERIFY(!(m_salida + m_errores).contains(ftp.Clave()));
        // The variable belongs to the whole process and would otherwise reach the cases that
        // follow.
        qunsetenv("CUBALIA_FTP_CLAVE");
        // The file is written anyway.
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("PRUEBA_0008800123_20261130.TXT"))));
    }

    void rechazos_data()
    {
        // A pair: the position in the list from base, as text, and the value to put there.
        QTest::addColumn<QStringList>("cambio");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("operador desconocido") << QStringList{QStringLiteral("0"), QStringLiteral("nadie")} << 2 << "Operador desconocido: nadie.";
        QTest::newRow("fecha mala") << QStringList{QStringLiteral("2"), QStringLiteral("31/02/2026")} << 2 << "El periodo no es válido.";
        // Valid as a date, but one day after the end of the period, 30 November.
        QTest::newRow("periodo al revés") << QStringList{QStringLiteral("2"), QStringLiteral("01/12/2026")} << 2 << "El periodo no es válido.";
        QTest::newRow("carpeta inexistente") << QStringList{QStringLiteral("6"), QStringLiteral("/no/existe")} << 2 << "La carpeta «/no/existe» no existe.";
        // Only the program's prefix is compared, not the detail that follows it.
        QTest::newRow("base de datos inexistente") << QStringList{QStringLiteral("8"), QStringLiteral("/no/existe.fdb")} << 1 << "cubalia-exportar: ";
    }
    void rechazos()
    {
        QFETCH(QStringList, cambio);
        QFETCH(int, codigo);
        QFETCH(QString, motivo);
        QTemporaryDir dir;
        QStringList a = base(dir.path());
        a[cambio.at(0).toInt()] = cambio.at(1);
        QCOMPARE(ejecutar(a), codigo);
        QVERIFY2(m_errores.contains(motivo), qPrintable(m_errores));
        // A refusal must come before anything is written to the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 0);
        // An upload request without period, folder or database is refused as a command line error.
        QCOMPARE(ejecutar({QStringLiteral("prueba"), QStringLiteral("--subir")}), 2);
    }
};

QTEST_GUILESS_MAIN(TstComandoExportar)
#include "tst_comandoexportar.moc"
