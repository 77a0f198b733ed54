// The Mahou San Miguel files on a small fixture of our own (a manufacturer,
// three articles, two customers, notes of March 2021): the three CSV files
// and the two fixed-width files against their golden files, a month
// without sales, the headless command, and the notes whose operator number
// is missing or longer than the file's field (nothing written, the window
// left open).
#include "core/Dialogos.h"
#include "db/VersionesBD.h"
#include "exports/mahou/DatosExportacionMSM.h"
#include "exports/mahou/MensajesMahou.h"
#include "exports/mahou/ui/FormExportarMSM.h"
#include "operators/DatosOperadores.h"
#include "operators/RegistroOperadores.h"
#include "operators/TablaOperadores.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/SesionPrueba.h"
#include "tools/exportar/ComandoExportar.h"

#include <QDateEdit>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {
// Gives the whole file as bytes, so the comparisons below also see line ends and encoding. A path
// that can't be opened gives the text "<no existe>" instead of an empty array: an empty file and
// an absent one stay apart, and a failed QCOMPARE shows which it was.
QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

// The statements run one by one in this order. Notes 90001 (5 March) and 90002 (31 March, 18:30)
// belong to March; 90003 (1 April, 08:00, 100 units) lies just past it and would show in the
// totals if the end date were read loosely. The texts hold what a delimited or fixed-width file
// must cope with: a semicolon, a comma, an ñ, a name of some fifty characters, and line breaks
// inside an address and a remark. A new row dated in March 2021 changes the expected totals and
// probably the golden files too.
const QStringList kFixture = {
    "INSERT INTO FABRICANTES (IDFABRICANTES, CODIGO, NOMBRE, GRUPOEMPRESAS) VALUES (60, 'MP', 'Mahou prueba', 1)",
    "UPDATE ALCOHOL_OPERADORES SET CODIGO_CONCESIONARIO_ALOP = 'MSM0012345', ID_FABRICANTES_ALOP = 60 WHERE IDALCOHOL_OPERADORES IN (3, 5)",
    "UPDATE ALCOHOL_OPERADORES SET COMPANIA_ALOP = '0004712', ID_SERIEDOC_ALOP = 90 WHERE IDALCOHOL_OPERADORES = 5",
    "UPDATE EMPRESAS SET LOCALIDAD = 'Medina del Campo' WHERE IDEMPRESAS = 1",
    "INSERT INTO SERIESDOCUMENTOS (IDSERIESDOCUMENTOS, CODIGO, NOMBRE, EJERCICIO, EMPRESA, ALBARANVENTASN) VALUES (90, 'MT', 'Terceros', 2021, 1, 1)",
    "INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, RAZONSOCIAL, NIF, DIRECCION, LOCALIDAD, CODIGOPOSTAL, TARIFA, GRUPOEMPRESAS) "
    "VALUES (9001, 'C001', 'Bar Peña;Sol', 'Peña Sol, S.L.', 'B47000011', 'C/ Mayor 1' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'Bajo', 'Valladolid', '47001', 1, 1)",
    "INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, RAZONSOCIAL, NIF, DIRECCION, LOCALIDAD, CODIGOPOSTAL, TARIFA, GRUPOEMPRESAS) "
    "VALUES (9002, 'C002', 'Restaurante Los Arcos de la Plaza Mayor de Medina', 'Los Arcos, S.A.', 'A47000022', 'Plaza Mayor 3', 'Medina del Campo', '47400', 1, 1)",
    "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, CODIGOEAN, PARTNUMBER, FABRICANTE, TIPOARTICULO, PRECIOULTIMACOMPRA, GRUPOEMPRESAS) "
    "VALUES (9001, 'MP1', 'Mahou prueba 1/3', '8410000000011', 'PN1', 60, 'A', 1.75, 1)",
    "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, CODIGOEAN, PARTNUMBER, FABRICANTE, TIPOARTICULO, PRECIOULTIMACOMPRA, GRUPOEMPRESAS) "
    "VALUES (9002, 'MP22', 'Mahou prueba barril', '841000000002', 'PN22', 60, 'A', 40, 1)",
    "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, CODIGOEAN, PARTNUMBER, FABRICANTE, TIPOARTICULO, PRECIOULTIMACOMPRA, GRUPOEMPRESAS) "
    "VALUES (9003, 'MP3', 'Caja envase', '8410000000035', 'PN3', 60, 'E', 0, 1)",
    "INSERT INTO ARTICULOSALMACEN (IDARTICULOSALMACEN, ARTICULO, ALMACEN, STOCKACTUAL1) VALUES (90001, 9001, 1, 50)",
    "INSERT INTO ARTICULOSALMACEN (IDARTICULOSALMACEN, ARTICULO, ALMACEN, STOCKACTUAL1) VALUES (90002, 9002, 1, -5)",
    "INSERT INTO ARTICULOSALMACEN (IDARTICULOSALMACEN, ARTICULO, ALMACEN, STOCKACTUAL1) VALUES (90003, 9001, 2, 7)",
    "INSERT INTO INTERVALOSTARIFASARTICULOS (IDINTERVALOSTARIFASARTICULOS, TARIFA, ARTICULO, DESDE, HASTA, IMPORTEVENTA) VALUES (90001, 1, 9001, 1, 999, 1.2)",
    "INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN, CLIENTE, REFERENCIAALBARAN, NOTASALBARAN, FORMAPAGO) "
    "VALUES (90001, 1, 90, 1, '2021-03-05 10:00', 9001, 'P1234567', 'Entregar' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'antes de las 10', 1)",
    "INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN, CLIENTE, REFERENCIAALBARAN, FORMAPAGO) "
    "VALUES (90002, 1, 90, 2, '2021-03-31 18:30', 9002, '8', 1)",
    "INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN, CLIENTE, REFERENCIAALBARAN, FORMAPAGO) "
    "VALUES (90003, 1, 90, 3, '2021-04-01 08:00', 9001, 'P7', 1)",
    "INSERT INTO ALBARANESVENTA_AUX (IDALBARANESVENTA_AUX, ALBARANVENTA, PALETS) VALUES (90001, 90001, 2)",
    "INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, PRECIO, IMPORTEDESCUENTOS, ALCOHOL_CANTIDAD) VALUES (90001, 90001, 1, 9001, 10, 1.25, 10)",
    "INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, PRECIO, IMPORTEDESCUENTOS, ALCOHOL_CANTIDAD) VALUES (90002, 90001, 2, 9001, 0, 0, 2)",
    "INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, PRECIO, IMPORTEDESCUENTOS, ALCOHOL_CANTIDAD) VALUES (90003, 90001, 3, 9003, 0, 0, -3)",
    "INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, PRECIO, IMPORTEDESCUENTOS, ALCOHOL_CANTIDAD) VALUES (90004, 90001, 4, 9003, 0, 0, 4)",
    "INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, PRECIO, IMPORTEDESCUENTOS, ALCOHOL_CANTIDAD) VALUES (90005, 90002, 1, 9002, 5, 1.5, 5)",
    "INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, PRECIO, IMPORTEDESCUENTOS, ALCOHOL_CANTIDAD) VALUES (90006, 90003, 1, 9001, 10, 0, 100)",
    // November: a month and a last day of two digits.
    "INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN, CLIENTE, REFERENCIAALBARAN, FORMAPAGO) "
    "VALUES (90004, 1, 90, 4, '2021-11-30 12:00', 9002, 'P9', 1)",
    "INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, PRECIO, IMPORTEDESCUENTOS, ALCOHOL_CANTIDAD) VALUES (90007, 90004, 1, 9002, 5, 0, 6)",
};
}

// All the tests share one database copy and one session, made in initTestCase. A test that alters
// a row of kFixture has to put it back, since the others compare against golden files worked out
// from those rows.
class TstExportacionMSM : public QObject {
    Q_OBJECT
    QString m_ruta;
    // Declared before m_op, which is built on this session's data: members are destroyed in
    // reverse order, so m_op goes first and never outlives the session.
    std::unique_ptr<SesionPrueba> m_sesion;
    std::unique_ptr<TDatosOperadores> m_op;
    std::shared_ptr<DialogosGuionados> m_dialogos;

    // Works on the database by its path and not through m_sesion, so it can already be called in
    // initTestCase before the session exists.
    void sql(const QString &s) { BaseDatosPrueba::comoAdministrador(m_ruta, s); }

private slots:
    // Qt Test runs this once, before the other slots; if a check fails here, none of them is run.
    void initTestCase()
    {
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("msm"));
        // The statements of operators 3 and 5 go in ahead of kFixture, which updates rows 3 and 5
        // of ALCOHOL_OPERADORES. An UPDATE that finds no row changes nothing and raises no error,
        // so the wrong order would only show later, in the tests.
        for (int op : {3, 5})
            for (const QString &s : TablaOperadores::ConjuntoInstalacion(op))
                sql(VersionesBD::TextoSentencia(s));
        for (const QString &s : kFixture)
            sql(s);
        // Set up before the session and the windows, so that a dialog is recorded in
        // m_dialogos->llamadas, where the tests read its title and text.
        m_dialogos = DialogosGuionados::instalar();
        m_sesion = std::make_unique<SesionPrueba>(m_ruta);
        QVERIFY(m_sesion->conectada());
        m_op = std::make_unique<TDatosOperadores>(m_sesion->datos());
        m_op->AbrirOperadores();
        // Done here because the tests further down run the command with the keys "mahou" and
        // "mahou-terceros".
        RegistrarExportacionesMahou();
    }

    // March 2021: the three files of the maker's layout.
    void ficherosDeVentas()
    {
        QTemporaryDir dir;
        TDatosExportacionMSM m(m_op->Conexion());
        // Opening comes before writing: EscribirVentas is given neither the manufacturer nor the
        // start of the period, so its rows are those chosen here. Both dates are part of the
        // range.
        m.AbrirVentas({QDate(2021, 3, 1), QDate(2021, 3, 31)}, 60, QStringLiteral("MSM0012345"));
        const ResultadoEscritura r = m.EscribirVentas(dir.path(), FormateadorExportacion(QLatin1Char(',')),
                                                      QStringLiteral("MSM0012345"), QDate(2021, 3, 31));
        // The name is built from P, the 12345 of the code MSM0012345, the month in two digits and
        // a letter: P, 12345, 03, A. The list also fixes the order in which the files are
        // reported, with C before B.
        QCOMPARE(r.Ficheros, (QStringList{"P1234503A.csv", "P1234503C.csv", "P1234503B.csv"}));
        for (const QString &f : r.Ficheros)
            QCOMPARE(leer(dir.filePath(f)), leer(QFINDTESTDATA("golden/" + f)));
        const TDatosExportacionMSM::Totales t = m.TotalesVentas();
        QCOMPARE(t.UdsPromo, 3.0);   // 2 free units, and the empties (4 out, 3 back) at price 0
        QCOMPARE(t.DtoPromo, 2.75);
    }

    // November 2021, through the headless command: the month and the day of
    // two digits stay whole ("202111", "20211130"; a blank in their place
    // once spoiled every file of October to December).
    void mesYDiaDeDosCifras()
    {
        QTemporaryDir dir;
        // The arguments carry the user but no password; that goes in this environment variable,
        // set before the command runs.
        qputenv("CUBALIA_CLAVE", BaseDatosPrueba::kClaveHost.toUtf8());
        QString salida, errores;
        QTextStream s(&salida), e(&errores);
        // The output and the errors go to two strings, so that a result other than 0 can be
        // reported with the command's own text. The period is written day first, 01/11/2021, and
        // ends on the day of note 90004.
        const int rc = EjecutarComandoExportar({"mahou", "--desde", "01/11/2021", "--hasta", "30/11/2021", "--carpeta", dir.path(),
                                                "--bd", m_ruta, "--usuario", BaseDatosPrueba::kUsuarioHost},
                                               s, e);
        QVERIFY2(rc == 0, qPrintable(errores));
        for (const QString &f : {QStringLiteral("P1234511A.csv"), QStringLiteral("P1234511B.csv")})
            QCOMPARE(leer(dir.filePath(f)), leer(QFINDTESTDATA("golden/" + f)));
    }

    // A byte of the database that Windows-1252 does not define (0x81) in
    // the customer's name: both windows' exports refuse naming the field,
    // the record and the byte; nothing is written.
    void byteSinDefinir_data()
    {
        // The slot byteSinDefinir runs once for each row, with the export's key as its only datum.
        QTest::addColumn<QString>("clave");
        QTest::newRow("mahou") << "mahou";
        QTest::newRow("mahou-terceros") << "mahou-terceros";
    }
    void byteSinDefinir()
    {
        QFETCH(QString, clave);
        // ASCII_CHAR(129) is the byte 0x81. It is put together in SQL because no character of this
        // source text would be turned into it.
        sql("UPDATE CLIENTES SET NOMBRE = 'Bar' || ASCII_CHAR(129) || 'Sol' WHERE IDCLIENTES = 9001");
        QTemporaryDir dir;
        qputenv("CUBALIA_CLAVE", BaseDatosPrueba::kClaveHost.toUtf8());
        QString salida, errores;
        QTextStream s(&salida), e(&errores);
        const int rc = EjecutarComandoExportar({clave, "--desde", "01/03/2021", "--hasta", "31/03/2021", "--carpeta", dir.path(),
                                                "--bd", m_ruta, "--usuario", BaseDatosPrueba::kUsuarioHost},
                                               s, e);
        // The name goes back before the first check: a QCOMPARE or QVERIFY that fails returns from
        // the slot at once, and the undefined byte would then stay in the shared database and
        // upset the second row and the tests that follow.
        sql("UPDATE CLIENTES SET NOMBRE = 'Bar Peña;Sol' WHERE IDCLIENTES = 9001");
        QCOMPARE(rc, 1);
        QVERIFY2(errores.contains(QStringLiteral("contiene el carácter de código 0x81, que el fichero no puede llevar")), qPrintable(errores));
        QVERIFY2(errores.contains(QStringLiteral("C001")), qPrintable(errores));
        // The refusal must reach the user as a plain message about the data, so a text that speaks
        // of "Aborto" fails the test even if the field and the byte are named as well.
        QVERIFY2(!errores.contains(QStringLiteral("Aborto")), qPrintable(errores));
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // A month without sales still writes its three files, empty.
    void mesSinVentas()
    {
        QTemporaryDir dir;
        TDatosExportacionMSM m(m_op->Conexion());
        // February holds no note in kFixture, so the queries come back without rows while the code
        // and the manufacturer are the valid ones of the March test.
        m.AbrirVentas({QDate(2021, 2, 1), QDate(2021, 2, 28)}, 60, QStringLiteral("MSM0012345"));
        const ResultadoEscritura r = m.EscribirVentas(dir.path(), FormateadorExportacion(QLatin1Char(',')),
                                                      QStringLiteral("MSM0012345"), QDate(2021, 2, 28));
        QCOMPARE(r.Ficheros.size(), 3);
        for (const QString &f : r.Ficheros) {
            // The name follows the date handed to EscribirVentas and needs no rows: February gives
            // 02 after P12345.
            QVERIFY(f.startsWith(QLatin1String("P1234502")));
            QCOMPARE(QFileInfo(dir.filePath(f)).size(), 0);
        }
    }

    // The notes served on the maker's behalf, fixed width: 193 and 77.
    void ficherosDeTerceros()
    {
        QTemporaryDir dir;
        TDatosExportacionMSM m(m_op->Conexion());
        // The third figure is the series: 90 is the one that kFixture creates as MT, gives to
        // operator 5 and uses for its notes.
        m.AbrirTerceros({QDate(2021, 3, 1), QDate(2021, 3, 31)}, 60, 90);
        const ResultadoEscritura r = m.EscribirTerceros(dir.path());
        QCOMPARE(r.Ficheros, (QStringList{"ALBCAB.TXT", "ALBDET.TXT"}));
        // Checked before the contents: with these rows the writer must have nothing to report
        // here, although one customer's name is some fifty characters long.
        QVERIFY(r.Desbordamientos.isEmpty());
        for (const QString &f : r.Ficheros) {
            const QByteArray b = leer(dir.filePath(f));
            QCOMPARE(b, leer(QFINDTESTDATA("golden/" + f)));
            // Splitting at the line feed leaves the carriage return on each line, hence the minus
            // one: a line of ALBCAB.TXT measures 194 here and 193 without it. The empty piece
            // after the last line end is skipped. A line break let through from the address or the
            // remark of kFixture would cut a line in two and fail this width.
            for (const QByteArray &l : b.split('\n'))
                if (!l.isEmpty())
                    QCOMPARE(l.size() - 1, f == QLatin1String("ALBCAB.TXT") ? 193 : 77);
        }
    }

    // The headless command writes the same bytes as the window.
    void comandoSinVentanas()
    {
        QTemporaryDir dir;
        qputenv("CUBALIA_CLAVE", BaseDatosPrueba::kClaveHost.toUtf8());
        QString salida, errores;
        QTextStream s(&salida), e(&errores);
        // No argument names the manufacturer or the operator's code, so the 12345 in the file
        // names has to come from the database. The golden files are those of ficherosDeVentas,
        // which holds both ways of exporting to the same bytes.
        const int rc = EjecutarComandoExportar({"mahou", "--desde", "01/03/2021", "--hasta", "31/03/2021", "--carpeta", dir.path(),
                                                "--bd", m_ruta, "--usuario", BaseDatosPrueba::kUsuarioHost},
                                               s, e);
        QVERIFY2(rc == 0, qPrintable(errores));
        for (const QString &f : {QStringLiteral("P1234503A.csv"), QStringLiteral("P1234503C.csv"), QStringLiteral("P1234503B.csv")})
            QCOMPARE(leer(dir.filePath(f)), leer(QFINDTESTDATA("golden/" + f)));
    }

    // A note without the operator's number, or with one longer than the
    // file's 8 characters: the notice, no folder asked for, nothing written,
    // the window open and the registry row in edit.
    void referenciaRechazada_data()
    {
        // Each row gives the reference to store and the exact notice expected. The notices name
        // the customer as C002, and the second one names the note as MT-2, the code of series 90
        // followed by the note's number.
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("texto");
        QTest::newRow("vacía") << QString() << MensajesMahou::FaltaPedido.arg(QStringLiteral("C002"));
        QTest::newRow("9 caracteres") << QStringLiteral("123456789")
                                      << MensajesMahou::PedidoDemasiadoLargo.arg(QStringLiteral("MT-2"), QStringLiteral("C002"),
                                                                                 QStringLiteral("123456789"));
    }
    void referenciaRechazada()
    {
        QFETCH(QString, referencia);
        QFETCH(QString, texto);
        // An empty reference is stored as NULL and not as an empty text; the other is put between
        // quotes. The note changed is 90002, one of the two that fall in March.
        sql(QStringLiteral("UPDATE ALBARANESVENTA SET REFERENCIAALBARAN = %1 WHERE IDALBARANESVENTA = 90002")
                .arg(referencia.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + referencia + QLatin1Char('\'')));
        QTemporaryDir dir;
        int carpetasPedidas = 0;
        // The first function stands in for the folder dialog and counts its calls. If the export
        // asked for the folder before it checked the references, carpetasPedidas would be 1 and
        // the test would fail.
        ServiciosExportacion::Instalar([&](const QString &, const QString &) { ++carpetasPedidas; return dir.path(); },
                                       [](const QString &) { return true; });
        // The window is built on the current row of m_op, so the operator is chosen first. Row 5
        // is the one that kFixture ties to series 90.
        QVERIFY(m_op->PosicionarOperador(5));
        TFormExportarMSM_3 f(*m_op);
        f.show();
        f.deDesde->setDate(QDate(2021, 3, 1));
        f.deHasta->setDate(QDate(2021, 3, 31));
        QVERIFY(f.Preparar());
        // The same recorder serves the whole class. Emptying it after Preparar leaves just the
        // dialogs of Exportar to be counted.
        m_dialogos->llamadas.clear();
        QVERIFY(!f.Exportar());
        QCOMPARE(carpetasPedidas, 0);
        QCOMPARE(m_dialogos->llamadas.size(), 1);
        QCOMPARE(m_dialogos->llamadas.first().titulo, MensajesMahou::TituloFaltaPedido);
        QCOMPARE(m_dialogos->llamadas.first().corto, texto);
        QVERIFY(QDir(dir.path()).isEmpty());
        QVERIFY(f.isVisible());
        // The refusal must leave the operator's row as the window had it: still in edit and still
        // number 5.
        QVERIFY(m_op->tAlcoholOperadores.Editando());
        QCOMPARE(m_op->tAlcoholOperadores.Valor(QStringLiteral("IDALCOHOL_OPERADORES")).toInt(), 5);
        // Puts back the reference of kFixture, so that the note can be exported again.
        sql(QStringLiteral("UPDATE ALBARANESVENTA SET REFERENCIAALBARAN = '8' WHERE IDALBARANESVENTA = 90002"));
    }
};

// The class is declared in this source file, so the generated .moc has to be included after it.
// QTEST_MAIN also creates the application object that the window of referenciaRechazada needs.
QTEST_MAIN(TstExportacionMSM)
#include "tst_exportacionmsm.moc"
