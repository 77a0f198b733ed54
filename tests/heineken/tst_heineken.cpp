// The Heineken exports on a small fixture of March 2021: the sales and
// customers files written by the headless command, compared with their
// golden files and checked field by field, the ".hek" archive (written by
// the module, or by a packer command that must leave it), and the
// on-behalf delivery-note files with their shipment counter.
#include "db/FbCliente.h"
#include "exports/heineken/EmpaquetadoHek.h"
#include "exports/heineken/FicherosHeineken.h"
#include "files/EscrituraComprobada.h"
#include "exports/heineken/RegistroHeineken.h"
#include "operators/InstalacionOperadores.h"
#include "operators/MarcoExportacion.h"
#include "tests/ficheros/DiscoLleno.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/ExportacionesPrueba.h"
#include "tests/support/SesionPrueba.h"
#include "db/DatosSesion.h"
#include "tools/exportar/ComandoExportar.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

using namespace ExportacionesPrueba;

namespace {

// Two customers of series A: H901, national, Heineken delegation 7, created
// in March with CR LF at the cut of its address; H902 bought but was
// neither created nor modified in March and has no Heineken profile. Note
// 12 (10 March): 10 units at 11.00 + 1.50 of discounts (12%), and a gift
// of 2 units at price 0 (tariff 1.10). Note 345 (20 March): a "DV" return
// of -1 unit at -1.25. Note 346 (H902) sells 3 units. A note of series B
// (only with "Distinta").
const QStringList kFixture = {
    "INSERT INTO FABRICANTES (IDFABRICANTES, CODIGO, NOMBRE, GRUPOEMPRESAS) VALUES (9101, 'HEIN', 'Heineken España', 1)",
    "UPDATE ALCOHOL_OPERADORES SET CODIGO_CONCESIONARIO_ALOP = '0000012345', ID_FABRICANTES_ALOP = 9101, "
    "ID_SERIEDOC_ALOP = 9101, DISTINTO_ALOP = '0' WHERE IDALCOHOL_OPERADORES = 2",
    "INSERT INTO SERIESDOCUMENTOS (IDSERIESDOCUMENTOS, CODIGO, NOMBRE, EJERCICIO, EMPRESA, ALBARANVENTASN) VALUES (9101, 'A', 'Serie A', 2021, 1, 1)",
    "INSERT INTO SERIESDOCUMENTOS (IDSERIESDOCUMENTOS, CODIGO, NOMBRE, EJERCICIO, EMPRESA, ALBARANVENTASN) VALUES (9102, 'B', 'Serie B', 2021, 1, 1)",
    "INSERT INTO TIPOSCLIENTES (IDTIPOSCLIENTES, CODIGO, NOMBRE, GRUPOEMPRESAS) VALUES (9101, 'H1', 'Hostelería', 1)",
    "INSERT INTO GRUPOSCLIENTES (IDGRUPOSCLIENTES, CODIGO, NOMBRE, GRUPOEMPRESAS) VALUES (9101, 'BR', 'Bares', 1)",
    "INSERT INTO AGENTESVENTA (IDAGENTESVENTA, CODIGO, NOMBRE, GRUPOEMPRESAS) VALUES (9101, 'AG1', 'Marta Núñez', 1)",
    "INSERT INTO TARIFAS (IDTARIFAS, CODIGO, NOMBRE, GRUPOEMPRESAS) VALUES (9101, 'TH', 'Tarifa H', 1)",
    "INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, RAZONSOCIAL, NIF, DIRECCION, LOCALIDAD, CODIGOPOSTAL, TELEFONO1, FAX, "
    "TIPOCLIENTE, GRUPOCLIENTES, AGENTEVENTA, TARIFA, GRUPOEMPRESAS, BLOQUEADO_SN, FECHAALTA) VALUES "
    "(9101, 'H901', 'Cervecería Ñandú', 'Ñandú Hostelería S.L.', 'B12345678Z', "
    "'Avenida de la Constitución 12' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'Bajo', 'Sevilla', '41001', '954 000 111', NULL, "
    "9101, 9101, 9101, 9101, 1, 0, '2021-03-05 10:00:00')",
    "INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, RAZONSOCIAL, NIF, DIRECCION, LOCALIDAD, CODIGOPOSTAL, TELEFONO1, "
    "TIPOCLIENTE, GRUPOCLIENTES, AGENTEVENTA, TARIFA, GRUPOEMPRESAS, BLOQUEADO_SN, FECHAALTA, FECHAMODIFICACION) VALUES "
    "(9102, 'H902', 'Bar Antiguo', 'Bar Antiguo S.C.', 'J11111111', 'Plaza Vieja 1', 'Sevilla', '41002', '954000222', "
    "9101, 9101, 9101, 9101, 1, 0, '2019-01-01 00:00:00', '2020-06-01 00:00:00')",
    "INSERT INTO ALCOHOL_HKN (ID_CLIENTES_AHKN, CAMPO1, CAMPO14, CAMPO15, CAMPO16, CAMPO18, CAMPO27, CAMPO28, DELEGACION, "
    "CLIENTENACIONAL, CODIGO_CLIENTE_OFICIAL_HNK) VALUES (9101, 'J', 40, 12, 6, 'X', 3, 'B', '7', 'S', '555')",
    "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, PARTNUMBER, FABRICANTE, TIPOARTICULO, REFERENCIAPROVEEDOR, GRUPOEMPRESAS) "
    "VALUES (9101, 'HK33', 'Heineken 33cl', 'HK33', 9101, 'N', 'H-33', 1)",
    // The article's row of the tariff, and its interval.
    "INSERT INTO TARIFASARTICULOS (IDTARIFASARTICULOS, TARIFA, ARTICULO) VALUES (9101, 9101, 9101)",
    "INSERT INTO INTERVALOSTARIFASARTICULOS (IDINTERVALOSTARIFASARTICULOS, TARIFAARTICULO, TARIFA, ARTICULO, DESDE, HASTA, "
    "IMPORTEVENTA, DESCUENTO) VALUES (9101, 9101, 9101, 9101, 0, 99999, 1.10, 0)",
    "INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN, CLIENTE) VALUES (9101, 1, 9101, 12, '2021-03-10 09:00:00', 9101)",
    "INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN, CLIENTE) VALUES (9102, 1, 9101, 345, '2021-03-20 11:00:00', 9101)",
    "INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN, CLIENTE) VALUES (9103, 1, 9101, 346, '2021-03-21 11:00:00', 9102)",
    "INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN, CLIENTE) VALUES (9104, 1, 9102, 7, '2021-03-22 11:00:00', 9101)",
    "INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, ALCOHOL_CANTIDAD, CANTIDADSTOCK1, "
    "PRECIO, PORCENTAJEDESCUENTOS, IMPORTEDESCUENTOS, IMPORTELINEA, PROMOCION, ARTICULO_PROMOCIONADO_SN, TIPODEVOLUCION) "
    "VALUES (9101, 9101, 1, 9101, 10, 10, 1.25, 12, 1.50, 11.00, NULL, 0, NULL)",
    "INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, ALCOHOL_CANTIDAD, CANTIDADSTOCK1, "
    "PRECIO, PORCENTAJEDESCUENTOS, IMPORTEDESCUENTOS, IMPORTELINEA, PROMOCION, ARTICULO_PROMOCIONADO_SN, TIPODEVOLUCION) "
    "VALUES (9102, 9101, 2, 9101, 2, 2, 0, 0, 0, 0, NULL, 0, NULL)",
    "INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, ALCOHOL_CANTIDAD, CANTIDADSTOCK1, "
    "PRECIO, PORCENTAJEDESCUENTOS, IMPORTEDESCUENTOS, IMPORTELINEA, PROMOCION, ARTICULO_PROMOCIONADO_SN, TIPODEVOLUCION) "
    "VALUES (9103, 9102, 1, 9101, -1, -1, 1.25, 0, 0, -1.25, NULL, 0, 'DV')",
    "INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, ALCOHOL_CANTIDAD, CANTIDADSTOCK1, "
    "PRECIO, PORCENTAJEDESCUENTOS, IMPORTEDESCUENTOS, IMPORTELINEA, PROMOCION, ARTICULO_PROMOCIONADO_SN, TIPODEVOLUCION) "
    "VALUES (9104, 9103, 1, 9101, 3, 3, 1.10, 0, 0, 3.30, NULL, 0, NULL)",
    "INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, ALCOHOL_CANTIDAD, CANTIDADSTOCK1, "
    "PRECIO, PORCENTAJEDESCUENTOS, IMPORTEDESCUENTOS, IMPORTELINEA, PROMOCION, ARTICULO_PROMOCIONADO_SN, TIPODEVOLUCION) "
    "VALUES (9105, 9104, 1, 9101, 4, 4, 1.10, 0, 0, 4.40, NULL, 0, NULL)",
};
}

// Runs the exports on one database that initTestCase prepares and all the tests share, so what a
// test changes there is seen by the next ones. That is why rappelNegativo removes its extra row,
// and why the tests of the ".hek" archive that go through the command set the packer they need
// before they start.
class TstHeineken : public QObject {
    Q_OBJECT
    QString m_ruta;
    // Text of the last exportar() run only; each run empties both first.
    QString m_salida, m_errores;
    // Root of the ini settings during the test, so that the packer setting never reaches the
    // user's own configuration.
    QTemporaryDir m_ajustes;

    // Returns the exit code of the command: the tests expect 0 for a good export and 1 for a
    // failed one. The dates are fixed to March 2021, the month of the fixture's notes. No password
    // is among the arguments; initTestCase leaves it in the environment.
    int exportar(const QString &clave, const QString &carpeta)
    {
        m_salida.clear();
        m_errores.clear();
        QTextStream s(&m_salida), e(&m_errores);
        return EjecutarComandoExportar({clave, QStringLiteral("--desde"), QStringLiteral("01/03/2021"), QStringLiteral("--hasta"),
                                        QStringLiteral("31/03/2021"), QStringLiteral("--carpeta"), carpeta, QStringLiteral("--bd"),
                                        m_ruta, QStringLiteral("--usuario"), BaseDatosPrueba::kUsuarioHost},
                                       s, e);
    }
    // Sets the external packer command for the following exports. An empty text removes the key
    // instead of storing an empty value. The setting outlives the test that made it, so a test
    // that needs the module's own archive calls this with an empty text first.
    void fijarEmpaquetador(const QString &orden)
    {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Cubalia"), QStringLiteral("Cubalia"));
        if (orden.isEmpty())
            s.remove(QStringLiteral("Heineken/Empaquetador"));
        else
            s.setValue(QStringLiteral("Heineken/Empaquetador"), orden);
        // Puts the change in the ini file at once, so the next run of the command finds it.
        s.sync();
    }

private slots:
    void initTestCase()
    {
        // Must come before the first QSettings object is created: a change of path does not affect
        // objects that already exist.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_ajustes.path());
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("heineken"));
        qputenv("CUBALIA_CLAVE", BaseDatosPrueba::kClaveHost.toUtf8());
        {
            // The braces end this connection before InstalarConjuntos and the administrator's
            // update work on the same database.
            FbConexion c;
            c.conectar(m_ruta, QStringLiteral("SYSDBA"), QString());
            for (const QString &s : kFixture)
                c.ejecutar(s);
            // Without the commit the fixture's rows would not be visible to the connections opened
            // later.
            c.commit();
        }
        const QString error = InstalarConjuntos(m_ruta, {2, 11});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Gives row 11 the manufacturer and series that the fixture gave row 2. From here on two
        // distributor codes share manufacturer 9101, which is why the sales and customers files
        // carry each record twice.
        BaseDatosPrueba::comoAdministrador(m_ruta, QStringLiteral(
            "UPDATE ALCOHOL_OPERADORES SET ID_FABRICANTES_ALOP = 9101, ID_SERIEDOC_ALOP = 9101 WHERE IDALCOHOL_OPERADORES = 11"));
        RegistrarExportacionesHeineken();
    }

    // The golden files catch a change in any byte; the field checks after them tie the main
    // columns to the fixture's figures, so a golden file renewed with wrong amounts would still
    // fail here.
    void ventasYClientesComoElGolden()
    {
        fijarEmpaquetador(QString());
        QTemporaryDir dir;
        QCOMPARE(exportar(QStringLiteral("heineken"), dir.path()), 0);
        // The command prints the path of the archive. The file names use the distributor code
        // 0000012345 without its leading zeros.
        QCOMPARE(m_salida.trimmed(), dir.filePath(QStringLiteral("12345.hek")));
        const QByteArray ventas = leer(dir.filePath(QStringLiteral("12345Ventas.dat")));
        const QByteArray clientes = leer(dir.filePath(QStringLiteral("12345Clientes.dat")));
        QCOMPARE(ventas, GOLDEN(QStringLiteral("12345Ventas.dat"), ventas));
        QCOMPARE(clientes, GOLDEN(QStringLiteral("12345Clientes.dat"), clientes));

        // H901 x HK33 once, although it bought on two days; and once per
        // distributor code of the registry rows of the manufacturer (rows 2
        // and 11 share it here).
        const QList<QByteArray> v = lineas(ventas);
        // Two customers by two distributor codes. H902 counts here although it is missing from the
        // customers file, because it bought in March.
        QCOMPARE(v.size(), 4);
        // The record with the second code follows the one with the first, so v.at(0) is the line
        // of code 12345 checked below.
        QVERIFY(v.at(1).startsWith("0000020985"));
        const QByteArray &l = v.at(0);
        // Positions in campo() count from 1: the last field starts at 207 and takes 2 bytes, which
        // ends the record at 208.
        QCOMPARE(l.size(), 208);
        // Widths 10 + 4 + 2 + 1 = 17: "0000012345", "2021", "03" and "3".
        QCOMPARE(campo(l, 1, 17), QByteArray("00000123452021033"));   // CONCES, year, month, gestor "3"
        QCOMPARE(campo(l, 18, 2), QByteArray("07"));                  // delegation
        QCOMPARE(campo(l, 41, 18), QByteArray("00000000000000HK33"));
        // Quantities carry three implied decimals, so 12 units read 12000. They are the 10 paid
        // units and the 2 gift units of note 12; the 4 units of series B are left out, and the
        // return does not lower the figure.
        QCOMPARE(campo(l, 59, 16), QByteArray("0000000000012000"));   // sold 12 (the gift counts)
        // The first of the 16 positions is the sign flag and the rest the magnitude: -1 unit
        // becomes "1" followed by 000000000001000.
        QCOMPARE(campo(l, 75, 16), QByteArray("1000000000001000"));   // returned 1, flag 1
        // The line at price 0 counts as a promotion in this export; promocionesEnRegalos checks
        // the variant that moves it to the gifts column.
        QCOMPARE(campo(l, 91, 16), QByteArray("0000000000002000"));   // promotion 2
        QCOMPARE(campo(l, 107, 16), QByteArray("0000000000000000"));  // gifts 0
        // Amounts carry two implied decimals. This is the value before discounts: 11.00 + 1.50 =
        // 12.50, or 10 units at 1.25; the gift adds nothing.
        QCOMPARE(campo(l, 123, 14), QByteArray("00000000001250"));    // sold amount 12.50
        QCOMPARE(campo(l, 137, 14), QByteArray("10000000000125"));    // returned amount 1.25, flag 1
        // The gift line has no price of its own, so its value comes from the tariff interval of
        // the fixture: 2 x 1.10 = 2.20, written 220.
        QCOMPARE(campo(l, 151, 14), QByteArray("00000000000220"));    // promotion value 2 x 1.10
        QCOMPARE(campo(l, 179, 14), QByteArray("00000000000150"));    // discounts
        QCOMPARE(campo(l, 207, 2), QByteArray("99"));
        for (const QByteArray &x : v)
            QCOMPARE(x.size(), 208);

        // Only the customer created in March (once per distributor code);
        // its address, cut at its line break, has no CR left.
        const QList<QByteArray> c = lineas(clientes);
        // One customer by two codes. H902 was created in 2019 and last modified in 2020, both
        // outside the month.
        QCOMPARE(c.size(), 2);
        for (const QByteArray &x : c) {
            QCOMPARE(x.size(), 369);
            QVERIFY(!x.contains('\r') && !x.contains('\n'));
        }
        // The street text has 29 characters, so the CR of the fixture's address falls on the 30th
        // and last position of the field, where a blank must take its place. The accented letter
        // is one Windows-1252 byte, which keeps the width at 30.
        QCOMPARE(campo(c.at(0), 101, 30), QByteArray("Avenida de la Constituci\xF3n 12 "));
        // Eight groups of two blanks and nine zeros (88 bytes) and a last one of two blanks and
        // four zeros make the 94 positions.
        QCOMPARE(campo(c.at(0), 185, 94),
                 QByteArray("  000000000  000000000  000000000  000000000  000000000  000000000  000000000  000000000  0000"));

        // The archive holds both files as written.
        QProcess unzip;
        // With -p, unzip sends only the bytes of the entry to its output, so they can be compared
        // directly. The test needs the unzip program: if it cannot be started, the wait below
        // returns false and the test fails.
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), dir.filePath(QStringLiteral("12345.hek")), QStringLiteral("12345Ventas.dat")});
        QVERIFY(unzip.waitForFinished(20000));
        QCOMPARE(unzip.readAllStandardOutput(), ventas);
    }

    // Same data as the previous test, exported under the other key: the 2 gift units and their
    // 2.20 leave the promotion columns (91 and 151) and appear in the gifts columns (107 and 165).
    void promocionesEnRegalos()
    {
        fijarEmpaquetador(QString());
        QTemporaryDir dir;
        QCOMPARE(exportar(QStringLiteral("heineken-regalos"), dir.path()), 0);
        const QByteArray l = lineas(leer(dir.filePath(QStringLiteral("12345Ventas.dat")))).at(0);
        QCOMPARE(campo(l, 91, 16), QByteArray("0000000000000000"));   // promotion 0
        QCOMPARE(campo(l, 107, 16), QByteArray("0000000000002000"));  // gifts 2
        QCOMPARE(campo(l, 151, 14), QByteArray("00000000000000"));
        QCOMPARE(campo(l, 165, 14), QByteArray("00000000000220"));
    }

    // A negative rappel: flag "1" and its digits with a "0" where the sign
    // was (-12.34 on H901's paid line).
    void rappelNegativo()
    {
        fijarEmpaquetador(QString());
        BaseDatosPrueba::comoAdministrador(m_ruta, QStringLiteral(
            "INSERT INTO LINEASALBARANVENTA_BONIFICA (IDLINEASALBARANVENTA_BONIFICA, LINEAALBARANVENTA, IDARTICULO, IDCLIENTE, "
            "IDEMPRESA, FECHAALBARANVENTA, IMPORTE_BONIFICACION) VALUES (9101, 9101, 9101, 9101, 1, '2021-03-10', -12.34)"));
        QTemporaryDir dir;
        // The result is kept and compared only after the row is deleted. A failing QCOMPARE leaves
        // the function at once, and the row would then stay in the shared database and alter the
        // files of later tests.
        const int r = exportar(QStringLiteral("heineken"), dir.path());
        BaseDatosPrueba::comoAdministrador(m_ruta, QStringLiteral(
            "DELETE FROM LINEASALBARANVENTA_BONIFICA WHERE IDLINEASALBARANVENTA_BONIFICA = 9101"));
        QCOMPARE(r, 0);
        const QList<QByteArray> v = lineas(leer(dir.filePath(QStringLiteral("12345Ventas.dat"))));
        QCOMPARE(v.size(), 4);
        const QByteArray &l = v.at(0);
        // Makes sure the record is that of H901, the customer of the line that received the
        // rappel.
        QCOMPARE(campo(l, 20, 8), QByteArray("0000H901"));
        QCOMPARE(l.size(), 208);
        // The field takes 14 positions, from 193 to 206: the flag and then 13 digits with two
        // implied decimals, so -12.34 gives "1" and 0000000001234. The closing "99" at 207 proves
        // that the sign did not shift the record.
        QCOMPARE(campo(l, 193, 1), QByteArray("1"));
        QCOMPARE(campo(l, 194, 13), QByteArray("0000000001234"));
        QCOMPARE(campo(l, 207, 2), QByteArray("99"));
    }

    // The ".hek" archive is proven written like every file: on a full disk
    // (or when the write loses bytes) the export fails and an earlier
    // archive of the name keeps its bytes.
    void hekQueNoCabe_data()
    {
        QTest::addColumn<bool>("discoReal");
        QTest::newRow("tmpfs lleno") << true;
        QTest::newRow("escritura que pierde bytes") << false;
    }
    // Provokes the failure in two ways: a real file system with too little room, or a hook that
    // cuts the written file to half its size. Both must end in the same error and leave the folder
    // as it was.
    void hekQueNoCabe()
    {
        QFETCH(bool, discoReal);
        DiscoLleno disco;
        QTemporaryDir temporal;
        QString carpeta = temporal.path();
        if (discoReal) {
            // A reason here means that the small disk could not be set up, so the case is skipped
            // and not failed.
            if (!disco.Motivo().isEmpty())
                QSKIP(qPrintable(disco.Motivo()));
            carpeta = disco.Carpeta();
        }
        // Incompressible contents, so the archive cannot be smaller than they are.
        QByteArray ventas(10000, Qt::Uninitialized);
        // The fixed seed gives the same bytes on every run.
        QRandomGenerator azar(20261218);
        for (char &b : ventas)
            b = char(azar.bounded(256));
        // Both files are saved before the space is reduced or the hook is set; done later, these
        // two writes would themselves fail.
        FicheroComprobado::Guardar(QDir(carpeta).filePath(QStringLiteral("12345Ventas.dat")), ventas);
        FicheroComprobado::Guardar(QDir(carpeta).filePath(QStringLiteral("12345.hek")), "anterior");
        // Leaves 4096 bytes for an archive that needs more than the 10000 of its contents.
        if (discoReal)
            QVERIFY(disco.DejarLibres(4096));
        else
            FicheroComprobado::FijarPerturbacion([](QFileDevice &f) { f.resize(f.size() / 2); });
        try {
            EmpaquetadoHek::Empaquetar(carpeta, QStringLiteral("12345"), QStringLiteral("0000012345"),
                                       {QStringLiteral("12345Ventas.dat")}, OpcionesEmpaquetado{});
            // The hook is cleared first on both paths, here and in the catch, because QFAIL and a
            // failed QVERIFY2 return at once and would leave it active for the following tests.
            FicheroComprobado::FijarPerturbacion({});
            QFAIL("un archivo .hek que no cabe se ha dado por escrito");
        } catch (const ErrorCubalia &e) {
            FicheroComprobado::FijarPerturbacion({});
            QVERIFY2(e.texto().contains(QStringLiteral("No se ha podido escribir el fichero")), qPrintable(e.texto()));
        }
        QCOMPARE(leer(QDir(carpeta).filePath(QStringLiteral("12345.hek"))), QByteArray("anterior"));
        // Hidden files are listed too, so that a temporary file left behind by the failed write
        // shows up. The list comes sorted by name, as the comparison expects.
        QStringList quedan = QDir(carpeta).entryList(QDir::Files | QDir::Hidden);
        // Only the full-disk case can have this file; where it is absent, removeOne changes
        // nothing.
        quedan.removeOne(QStringLiteral("relleno.bin"));
        QCOMPARE(quedan, (QStringList{QStringLiteral("12345.hek"), QStringLiteral("12345Ventas.dat")}));
    }

    // Replaces the packer with small shell scripts, one that does its work and one that does
    // nothing, and also names a script that does not exist.
    void empaquetadorExterno()
    {
        QTemporaryDir herramientas;
        const QString guion = herramientas.filePath(QStringLiteral("ComprimeHKN.sh"));
        {
            // The inner block closes the script before it is run: Linux refuses to execute a file
            // that is still open for writing.
            QFile f(guion);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Writes its arguments one per line and then creates an empty archive. It joins $1 and
            // $2 with no separator, so the folder must arrive with its final slash.
            f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$1argumentos.txt\"\n: > \"$1$2.hek\"\n");
        }
        // A file created by QFile has no execute permission, and the script could not be started
        // without it.
        QFile::setPermissions(guion, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        fijarEmpaquetador(guion);
        QTemporaryDir dir;
        QCOMPARE(exportar(QStringLiteral("heineken"), dir.path()), 0);
        QCOMPARE(leer(dir.filePath(QStringLiteral("argumentos.txt"))),
                 (QDir(dir.path()).absolutePath() + QStringLiteral("/\n12345\n0000012345\n")).toUtf8());
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("12345.hek"))));

        // A packer that leaves no archive, or none at all: the export fails,
        // and the old archive is not reported as new.
        const QString nada = herramientas.filePath(QStringLiteral("nada.sh"));
        {
            QFile f(nada);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\nexit 0\n");
        }
        QFile::setPermissions(nada, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The folder still holds the archive of the successful run, which gives the checks below
        // their value: a failed export must remove it and print no path.
        for (const QString &orden : {nada, herramientas.filePath(QStringLiteral("no-existe.sh"))}) {
            fijarEmpaquetador(orden);
            QCOMPARE(exportar(QStringLiteral("heineken"), dir.path()), 1);
            QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("12345.hek"))));
            QVERIFY(m_salida.isEmpty());
        }
        // The scripts disappear with their temporary folder, so the setting must not keep pointing
        // to them.
        fijarEmpaquetador(QString());
    }

    void numeroDeAlbaranTerceros_data()
    {
        QTest::addColumn<QString>("serie");
        QTest::addColumn<qint64>("numero");
        QTest::addColumn<QString>("n");
        // The qint64 casts are required: QtTest checks the type of each value against its column,
        // and a plain int would not match.
        QTest::newRow("12") << "A" << qint64(12) << "00A012XM";
        QTest::newRow("345") << "A" << qint64(345) << "00A345XM";
        // The layout keeps only the first three digits: 1234 and 12399
        // share N with 123.
        QTest::newRow("1234") << "A" << qint64(1234) << "00A123XM";
        QTest::newRow("serie larga") << "ABCD" << qint64(7) << "ABC007XM";
    }
    void numeroDeAlbaranTerceros()
    {
        QFETCH(QString, serie);
        QFETCH(qint64, numero);
        QFETCH(QString, n);
        // The series is filled with zeros on the left, or cut, to three characters; the number
        // likewise, keeping its first three digits; then comes the suffix. So "ABCD" and 7 give
        // "ABC" + "007" + "XM".
        QCOMPARE(FicherosHeineken::NumeroAlbaranTerceros(serie, numero, QStringLiteral("XM")), n);
    }

    // Depends on the shipment counter in the shared database. Each export raises it for good, so
    // another test that ran this export earlier would break the 10 and 11 expected here.
    void albaranesTerceros()
    {
        QTemporaryDir dir;
        QCOMPARE(exportar(QStringLiteral("heineken-terceros"), dir.path()), 0);
        const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        // The golden files carry "HOYHOYHO" where the export date goes.
        for (const QString &f : {QStringLiteral("ALBAT_00.dat"), QStringLiteral("ALBAT_01.dat"), QStringLiteral("ALBAT_02.dat")}) {
            // The mark has 8 characters, the same as the date it replaces, so the columns keep
            // their places.
            const QByteArray escrito = leer(dir.filePath(f)).replace(hoy.toLatin1(), "HOYHOYHO");
            QCOMPARE(escrito, GOLDEN(f, escrito));
        }
        const QList<QByteArray> p = lineas(leer(dir.filePath(QStringLiteral("ALBAT_01.dat"))));
        // Shipment number 10 in six digits, then "XM" and the ten digits of the distributor code.
        QVERIFY(p.at(0).startsWith("000010XM0000020985"));
        QCOMPARE(p.at(0).size(), 104);
        const QList<QByteArray> l = lineas(leer(dir.filePath(QStringLiteral("ALBAT_02.dat"))));
        // Two lines of note 12 and one of note 345. Note 346 is missing, as H902 has no Heineken
        // profile, and so is the note of series B.
        QCOMPARE(l.size(), 3);
        // After the note number comes the customer's official Heineken code, 555 in the fixture,
        // filled to ten digits.
        QVERIFY(l.at(0).startsWith("00A012XM0000000555"));
        QVERIFY(l.at(2).startsWith("00A345XM0000000555"));
        // The "DV" line gives "D", then the flag 1 for the negative sign and 1 unit with three
        // implied decimals.
        QCOMPARE(campo(l.at(2), 53, 17), QByteArray("D1000000000001000"));
        QCOMPARE(lineas(leer(dir.filePath(QStringLiteral("ALBAT_00.dat")))).at(0).size(), 63);
        // The counter keeps the number just used, the same 10 that the file carries.
        QCOMPARE(BaseDatosPrueba::valorFuera(m_ruta, QStringLiteral("SELECT CONTADOR_ENVIOS FROM ALCOHOL_OPERADORES "
                                                                    "WHERE IDALCOHOL_OPERADORES = 11")).toInt(), 10);
        // The next shipment takes the next number.
        QCOMPARE(exportar(QStringLiteral("heineken-terceros"), dir.path()), 0);
        QVERIFY(lineas(leer(dir.filePath(QStringLiteral("ALBAT_01.dat")))).at(0).startsWith("000011XM"));
    }
};

QTEST_GUILESS_MAIN(TstHeineken)
#include "tst_heineken.moc"
