// The Damm export on a small fixture of March 2021: the simplified,
// detailed and national files written by the headless command and compared
// byte for byte with their golden files (and the layout's points checked
// one by one), the sales line's cases as a table, the commercial
// conditions (filling, file, free texts), the consumption procedure, and
// the FTP upload with its settings file.
#include "db/FbCliente.h"
#include "exports/damm/CondicionesDamm.h"
#include "exports/damm/ConfiguracionFtpDamm.h"
#include "exports/damm/FicherosDamm.h"
#include "exports/damm/MensajesDamm.h"
#include "exports/damm/RegistroDamm.h"
#include "files/FicheroExportacion.h"
#include "operators/InstalacionOperadores.h"
#include "tests/damm/FixtureDamm.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/ExportacionesPrueba.h"
#include "tests/support/ServidorFtpPrueba.h"
#include "tests/support/SesionPrueba.h"
#include "db/DatosSesion.h"
#include "tools/exportar/ComandoExportar.h"

#include <QHash>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

using namespace ExportacionesPrueba;

namespace {
// Secret store kept in memory for the FTP slot. The map is public so that the slot can count the
// entries left after several saves.
class Secretos : public AlmacenSecretos {
public:
    QHash<QString, QString> m;
    bool Guardar(const QString &k, const QString &s) override { m.insert(k, s); return true; }
    // A key that was not stored gives nullopt, not an empty string, so a caller can tell a missing
    // secret from a blank one.
    std::optional<QString> Leer(const QString &k) override
    {
        return m.contains(k) ? std::optional<QString>(m.value(k)) : std::nullopt;
    }
    void Borrar(const QString &k) override { m.remove(k); }
};
}

// Qt Test runs the slots in the order they are declared, and they share one database copy, m_ruta.
// The order matters: condicionesSeRellenanYExportan adds the two commercial conditions that
// separadoresYControlesEnLosValores later alters and exports. A slot that changes rows has to put
// them back for those after it.
class TstDamm : public QObject {
    Q_OBJECT
    QString m_ruta;
    QString m_salida, m_errores;

    // Runs the export command inside the test process and returns its exit code, which the slots
    // expect to be 0. The default period is the fixture's month, given as dd/MM/yyyy. The password
    // is not among the arguments: initTestCase leaves it in CUBALIA_CLAVE.
    int exportar(const QString &clave, const QString &carpeta, const QString &desde = QStringLiteral("01/03/2021"),
                 const QString &hasta = QStringLiteral("31/03/2021"))
    {
        // Cleared first so that both texts belong to the latest run, even when a slot exports
        // several times.
        m_salida.clear();
        m_errores.clear();
        QTextStream s(&m_salida), e(&m_errores);
        return EjecutarComandoExportar({clave, QStringLiteral("--desde"), desde, QStringLiteral("--hasta"), hasta,
                                        QStringLiteral("--carpeta"), carpeta, QStringLiteral("--bd"), m_ruta,
                                        QStringLiteral("--usuario"), BaseDatosPrueba::kUsuarioHost},
                                       s, e);
    }

private slots:
    // Runs once before the other slots; if a check fails here, Qt Test runs none of them. The copy
    // comes first because the fixture, the operator set and each later export work on its path.
    void initTestCase()
    {
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("damm"));
        qputenv("CUBALIA_CLAVE", BaseDatosPrueba::kClaveHost.toUtf8());
        FixtureDamm::Cargar(m_ruta);
        // Set 7 matches the registry row that the fixture points at its manufacturer. The call
        // reports failure through a text, and an empty one means success.
        const QString error = InstalarConjuntos(m_ruta, {7});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        RegistrarExportacionesDamm();
    }

    // Compares the whole file with its golden file, then reads single points of the layout from
    // the same bytes.
    void simplificadoComoElGolden()
    {
        QTemporaryDir dir;
        QCOMPARE(exportar(QStringLiteral("damm"), dir.path()), 0);
        // The name carries the first day of the period without leading zeros: 01/03/2021 gives
        // 2021-3-1.
        const QByteArray b = leer(dir.filePath(QStringLiteral("VentasDistribuidor.DAMM.2021-3-1.txt")));
        QCOMPARE(b, GOLDEN(QStringLiteral("VentasDistribuidor.DAMM.2021-3-1.txt"), b));
        const QList<QByteArray> l = lineas(b);
        QCOMPARE(l.first(), QByteArray("RESET|#|01/03/2021|#|31/03/2021|#|DAMM|#|"));
        // Eight lines of March, the one at midnight of the 1st among them;
        // the sale of 1 April is not.
        QCOMPARE(l.size(), 9);
        // The first sale follows the RESET line directly, so index 1 is the first line of data.
        QVERIFY(l.at(1).startsWith("D/101|#|1|#|A901|#|"));
        QVERIFY(!b.contains("D/106"));
        // 29 marks make 30 fields. The RESET line is left out because it has just four marks.
        for (const QByteArray &x : l.mid(1))
            QCOMPARE(x.count("|#|"), 29);
        // 2.5 units with the decimal comma; the bottle has no EAN (field 7).
        QVERIFY(l.at(2).contains("|#|2,5|#|"));
        // split() takes a single character, so the three-character mark is first turned into a
        // tab. It works on a copy, as replace() changes the array in place. Index 6 is the seventh
        // field.
        QCOMPARE(QByteArray(l.at(2)).replace("|#|", "\t").split('\t').at(6), QByteArray());
        // The file holds one byte per character: Ñ is 0xD1 in Windows-1252, where UTF-8 would use
        // two bytes. The escape ends at the O, which is not a hexadecimal digit.
        QVERIFY(b.contains("MU\xD1OZ"));
        QVERIFY(b.endsWith("\r\n"));
    }

    // Both keys share one layout; the name in the file name is what differs.
    void simplificadoSinVentasSoloReset_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("fichero");
        QTest::newRow("Damm") << "damm" << "VentasDistribuidor.DAMM.2020-1-1.txt";
        QTest::newRow("Emilio Moro") << "damm-emiliomoro" << "VentasDistribuidor.EmilioMoro.2020-1-1.txt";
    }
    void simplificadoSinVentasSoloReset()
    {
        QFETCH(QString, clave);
        QFETCH(QString, fichero);
        // The slot runs once per data row, so the insert has to stand being repeated. RDB$DATABASE
        // has a single row, so the SELECT yields one operator, or none when number 13 already
        // exists.
        BaseDatosPrueba::comoAdministrador(m_ruta, QStringLiteral(
            "INSERT INTO ALCOHOL_OPERADORES (IDALCOHOL_OPERADORES, NOMBRE_ALOP, ID_FABRICANTES_ALOP) "
            "SELECT 13, 'EMILIO MORO - BODEGAS', 9001 FROM RDB$DATABASE "
            "WHERE NOT EXISTS (SELECT 1 FROM ALCOHOL_OPERADORES WHERE IDALCOHOL_OPERADORES = 13)"));
        QTemporaryDir dir;
        QCOMPARE(exportar(clave, dir.path(), QStringLiteral("01/01/2020"), QStringLiteral("31/01/2020")), 0);
        // A period without sales still ends with exit code 0 and leaves a file. Its fourth field
        // is empty, whereas the March file has DAMM there.
        QCOMPARE(leer(dir.filePath(fichero)), QByteArray("RESET|#|01/01/2020|#|31/01/2020|#||#|\r\n"));
    }

    // One export writes two files: sales in fixed-width lines, and customers in fields closed by
    // "[".
    void detalladoComoElGolden()
    {
        QTemporaryDir dir;
        QCOMPARE(exportar(QStringLiteral("damm-detallado"), dir.path()), 0);
        // The names take the first ten characters of the distributor code, so 1234567890ABC
        // becomes 1234567890. The sales file adds the month, the customers file the last day of
        // the period.
        const QByteArray ventas = leer(dir.filePath(QStringLiteral("1234567890_VENTAS_EN_03.TXT")));
        const QByteArray clientes = leer(dir.filePath(QStringLiteral("Det_1234567890_20210331.TXT")));
        QCOMPARE(ventas, GOLDEN(QStringLiteral("1234567890_VENTAS_EN_03.TXT"), ventas));
        QCOMPARE(clientes, GOLDEN(QStringLiteral("Det_1234567890_20210331.TXT"), clientes));

        const QList<QByteArray> l = lineas(ventas);
        QCOMPARE(l.size(), 8);
        for (const QByteArray &x : l)
            QCOMPARE(x.size(), 270);
        // The return of 2.5 units: gross 10.4, discounts 1.25.
        const auto devolucion = std::find_if(l.begin(), l.end(), [](const QByteArray &x) { return campo(x, 71, 2) == "DE"; });
        // A failed QVERIFY leaves the slot, so the iterator is not dereferenced when no return
        // line was found.
        QVERIFY(devolucion != l.end());
        // A number is split over two neighbouring fields, with the sign in the whole part alone:
        // -2.5 is "-000000002" and "50000", -10.4 is "-00000010" and "400", -1.25 is "-00000001"
        // and "250".
        QCOMPARE(campo(*devolucion, 132, 10), QByteArray("-000000002"));
        QCOMPARE(campo(*devolucion, 142, 5), QByteArray("50000"));
        QCOMPARE(campo(*devolucion, 147, 9), QByteArray("-00000010"));
        QCOMPARE(campo(*devolucion, 156, 3), QByteArray("400"));
        QCOMPARE(campo(*devolucion, 159, 9), QByteArray("-00000001"));
        QCOMPARE(campo(*devolucion, 168, 3), QByteArray("250"));
        // The gift (no promotion, amount 0).
        const auto regalo = std::find_if(l.begin(), l.end(), [](const QByteArray &x) { return campo(x, 211, 20).startsWith("OBSEQUIO"); });
        QVERIFY(regalo != l.end());
        // The 30 characters are two padded parts: 20 for OBSEQUIO and 10 for ZH08.
        QCOMPARE(campo(*regalo, 211, 30), QByteArray("OBSEQUIO            ZH08      "));
        QCOMPARE(campo(*regalo, 249, 2), QByteArray("OB"));

        const QList<QByteArray> c = lineas(clientes);
        QCOMPARE(c.size(), 2);
        const QList<QByteArray> munoz = c.at(0).split('[');
        QCOMPARE(munoz.size(), 33);   // 32 fields, each followed by "["
        QVERIFY(munoz.last().isEmpty());
        // The fixture's postcode has six digits and the file carries five, here and again at index
        // 30.
        QCOMPARE(munoz.at(11), QByteArray("28001"));
        // This customer has no NIF in the fixture, and the field is written with this value
        // instead of being left blank.
        QCOMPARE(munoz.at(24), QByteArray("99999999R"));
        QCOMPARE(munoz.at(30), QByteArray("28001"));
        QCOMPARE(c.at(1).split('[').at(14).size(), 50);   // the e-mail, cut
        QCOMPARE(c.at(1).split('[').at(17), QByteArray("S"));
    }

    void nacionalesComoElGolden()
    {
        QTemporaryDir dir;
        QCOMPARE(exportar(QStringLiteral("damm-nacionales"), dir.path()), 0);
        // The name joins the ten-character distributor code, GGCC and the last day of the period
        // as ddMMyyyy.
        const QByteArray b = leer(dir.filePath(QStringLiteral("1234567890GGCC31032021.DAT")));
        QCOMPARE(b, GOLDEN(QStringLiteral("1234567890GGCC31032021.DAT"), b));
        const QList<QByteArray> l = lineas(b);
        QCOMPARE(l.size(), 4);   // three lines of the national customer and TOTAL
        for (const QByteArray &x : l.mid(0, 3))
            QCOMPARE(x.size(), 190);
        // The 3 after TOTAL agrees with the three customer lines above it. This line is shorter
        // than 190 characters, so the width check leaves it out.
        QCOMPARE(l.last(), QByteArray("TOTAL3         ") + QByteArray(88, ' '));
    }

    // Each row is one sales line and the pieces expected from it, joined by "|": kind, quantity in
    // two parts, discount in two parts, two discount labels, gift text and closing code. The slot
    // fixes the price at 2.30 and the discounts at 0.29.
    void lineaDeVenta_data()
    {
        QTest::addColumn<double>("q");
        QTest::addColumn<bool>("dobleStock");
        QTest::addColumn<int>("promocion");
        QTest::addColumn<int>("promocionado");
        QTest::addColumn<double>("importeLinea");
        QTest::addColumn<QByteArray>("esperado");   // fields 5, 11-12, 15-16, 17-19, 21
        // d = PVP (2.30) x q for a promotion line that is not the promoted
        // article; else the discounts (0.29).
        QTest::newRow("venta con descuento") << 2.5 << false << 0 << 0 << 5.46
            << QByteArray("EN|0000000002|50000|000000000|290|DTO.VALOR|||NO");
        // d is 2.30 x 2 = 4.60, hence 000000004 and 600. A zero amount within a promotion closes
        // with PR, not with the OB of a gift.
        QTest::newRow("promoción regalada") << 2.0 << false << 7 << 0 << 0.0
            << QByteArray("EN|0000000002|00000|000000004|600||DTO.PROD||PR");
        // The promoted article itself keeps the 0.29 discount although it carries the promotion;
        // its amount is 24 x 2.30 = 55.20.
        QTest::newRow("artículo promocionado") << 24.0 << false << 7 << 1 << 55.2
            << QByteArray("EN|0000000024|00000|000000000|290||DTO.PROD||NO");
        // The discount becomes -0.29. Its whole part is zero, yet the sign stays: "-00000000" and
        // "290".
        QTest::newRow("devolución") << -2.5 << false << 0 << 0 << -9.15
            << QByteArray("DE|-000000002|50000|-00000000|290|DTO.VALOR|||NO");
        QTest::newRow("barril en litros") << 30.0 << true << 0 << 0 << 95.0
            << QByteArray("EN|0000000030|00000|000000000|290|DTO.VALOR|||NO");
        // The quantity is cut at five decimals: 1.1234567 gives 12345, where rounding would give
        // 12346.
        QTest::newRow("seis decimales") << 1.1234567 << false << 0 << 0 << 5.0
            << QByteArray("EN|0000000001|12345|000000000|290|DTO.VALOR|||NO");
        // Amount zero and no promotion make a gift: OB and the gift text appear and the DTO.VALOR
        // label goes, while the 0.29 is still written.
        QTest::newRow("regalo sin promoción") << 2.0 << false << 0 << 0 << 0.0
            << QByteArray("EN|0000000002|00000|000000000|290|||OBSEQUIO            ZH08      |OB");
    }
    // Formats one line through FicherosDamm::LineaVenta without the database or the command, so
    // each case depends on the values set here alone.
    void lineaDeVenta()
    {
        QFETCH(double, q);
        QFETCH(bool, dobleStock);
        QFETCH(int, promocion);
        QFETCH(int, promocionado);
        QFETCH(double, importeLinea);
        QFETCH(QByteArray, esperado);
        LineaVentaDamm l;
        l.Conces = QStringLiteral("1234567890");
        // DobleStock selects which quantity is written. In the keg row Cantidad2 is 30 and
        // Cantidad1 is 99, so reading the wrong one would show as 0000000099.
        l.DobleStock = dobleStock;
        (dobleStock ? l.Cantidad2 : l.Cantidad1) = q;
        (dobleStock ? l.Cantidad1 : l.Cantidad2) = 99;   // the other stock never counts
        l.IdPromocion = promocion;
        l.ArticuloPromocionado = promocionado;
        l.Pvp = 2.3;
        l.ImporteDtos = 0.29;
        l.ImporteLinea = importeLinea;
        l.Fecha = QDate(2021, 3, 1);
        QTemporaryDir dir;
        FicheroExportacion x(dir.path(), QStringLiteral("linea.txt"));
        // LineaVenta fills the current record, EscribirRegistro writes it and Confirmar closes the
        // sequence; the file is read back after these three steps.
        FicherosDamm::LineaVenta(x.Registro(), l);
        x.EscribirRegistro();
        x.Confirmar();
        const QByteArray s = lineas(leer(dir.filePath(QStringLiteral("linea.txt")))).first();
        QCOMPARE(s.size(), 270);
        // The two labels are trimmed, but a gift text is compared at its full width, so its
        // padding counts. When its first 20 characters are blank, the piece becomes empty.
        QByteArray obtenido = campo(s, 71, 2) + '|' + campo(s, 132, 10) + '|' + campo(s, 142, 5) + '|' + campo(s, 159, 9) + '|' +
                              campo(s, 168, 3) + '|' + campo(s, 171, 20).trimmed() + '|' + campo(s, 191, 20).trimmed() + '|' +
                              (campo(s, 211, 20).trimmed().isEmpty() ? QByteArray() : campo(s, 211, 30)) + '|' + campo(s, 249, 2);
        QCOMPARE(obtenido, esperado);
    }

    void textosDeCondiciones_data()
    {
        QTest::addColumn<double>("descuento");
        QTest::addColumn<QString>("texto");
        // In binary, 2.3 x 7 / 100 falls slightly below 0.161, so plain truncation to four
        // decimals would give 0,1609. The text has to absorb that error and still truncate
        // 0.123456 to 0,1234, as a later row asks.
        QTest::newRow("2,30 x 7 / 100") << 2.3 * 7 / 100 << "0,1610";
        QTest::newRow("negativo conserva el signo") << -(2.3 * 7 / 100) << "-0,1610";
        QTest::newRow("entero") << 12.5 << "12,5000";
        QTest::newRow("trunca, no redondea") << 0.123456 << "0,1234";
        QTest::newRow("cero") << 0.0 << "0,0000";
    }
    void textosDeCondiciones()
    {
        QFETCH(double, descuento);
        QFETCH(QString, texto);
        QCOMPARE(FicherosDamm::TextoDescuento(descuento), texto);
    }

    // Fills the empty conditions table, checks that a second fill does nothing, then exports the
    // rows. They stay in the database, and the next slot relies on finding two.
    void condicionesSeRellenanYExportan()
    {
        SesionPrueba s(m_ruta);
        QVERIFY(s.conectada());
        const CondicionesDamm::VentanaRelleno v = CondicionesDamm::LeerVentanaRelleno();
        QCOMPARE(v.Desde, QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
        QCOMPARE(v.Hasta, QDateTime(QDate(2021, 12, 31), QTime(23, 0)));
        // C901 x bottle (price 2.30, 7%) and C902 x keg ("P", 12.5%); C902's
        // bottle has no discount: skipped.
        QCOMPARE(CondicionesDamm::RellenarSiVacia(s.conexion(), FixtureDamm::kFabricante, QStringLiteral("1234567890ABC"), v,
                                                  QDate(2026, 12, 15)),
                 2);
        // The same call again returns 0, the number of rows added, because the table is no longer
        // empty.
        QCOMPARE(CondicionesDamm::RellenarSiVacia(s.conexion(), FixtureDamm::kFabricante, QStringLiteral("1234567890ABC"), v,
                                                  QDate(2026, 12, 15)),
                 0);
        QTemporaryDir dir;
        QCOMPARE(exportar(QStringLiteral("damm-condiciones"), dir.path()), 0);
        const QList<QByteArray> l = lineas(leer(dir.filePath(MensajesDamm::FicheroCondiciones)));
        QCOMPARE(l.size(), 2);
        // 0,1610 is the value discount of the bottle, 2.30 x 7 / 100, in euros per unit. Byte 0x80
        // is the euro sign in Windows-1252.
        QCOMPARE(l.at(0), QByteArray("1234567890ABC;;C901;Descuento Valor;U-\x80/Unidad;01/01/2017;M;;A901;ED33;0;Factura;0;"
                                     "31/12/2040;N;0,1610;Euros;;Depend;;;0;0;0;0;0;0;;"));
        // The keg's discount stays a percentage, so 12.5 is written as it is, with four decimals,
        // and is not multiplied by a price.
        QVERIFY(l.at(1).contains(";Porcentaje;"));
        QVERIFY(l.at(1).contains(";12,5000;"));
        for (const QByteArray &x : l)
            QCOMPARE(x.count(';'), 28);
    }

    // A layout's own mark inside a value ("|#|" of the simplified file, "["
    // of the customers file, ";" of the conditions) and control bytes never
    // move a column: the fields keep their count, each file its lines.
    void separadoresYControlesEnLosValores()
    {
        // This is an SQL expression, not a finished value: Firebird joins the quoted text with
        // control characters 1 and 26 and a last bar. arg() puts it in place of each %1 in the
        // statements below.
        const QString hostil = QStringLiteral("'|#|X|#|[;' || ASCII_CHAR(1) || ASCII_CHAR(26) || '|'");
        BaseDatosPrueba::comoAdministrador(m_ruta, QStringLiteral(
            "UPDATE CLIENTES SET NOMBRE = %1, RAZONSOCIAL = %1, LOCALIDAD = %1 WHERE IDCLIENTES = 9001").arg(hostil));
        // There is no WHERE, so both conditions left by the previous slot get the text.
        BaseDatosPrueba::comoAdministrador(m_ruta, QStringLiteral(
            "UPDATE DAMM_CONDICIONES_COMERCIALES SET COMENTARIOS = %1, OBSERVACIONES = %1").arg(hostil));
        QTemporaryDir dir;
        // The exit codes are kept and compared after the rows are restored. A failed QCOMPARE
        // leaves the slot at once, and an earlier one would leave the altered texts for the slots
        // that follow.
        const int simplificado = exportar(QStringLiteral("damm"), dir.path());
        const int detallado = exportar(QStringLiteral("damm-detallado"), dir.path());
        const int condiciones = exportar(QStringLiteral("damm-condiciones"), dir.path());
        // The original values are written out by hand, so a change to customer 9001 in the fixture
        // has to be repeated here.
        BaseDatosPrueba::comoAdministrador(m_ruta, QStringLiteral(
            "UPDATE CLIENTES SET NOMBRE = 'MUÑOZ', RAZONSOCIAL = 'Bar Muñoz S.L.', LOCALIDAD = 'Valladolid' WHERE IDCLIENTES = 9001"));
        BaseDatosPrueba::comoAdministrador(m_ruta, QStringLiteral(
            "UPDATE DAMM_CONDICIONES_COMERCIALES SET COMENTARIOS = NULL, OBSERVACIONES = NULL"));
        QCOMPARE(simplificado, 0);
        QCOMPARE(detallado, 0);
        QCOMPARE(condiciones, 0);

        const QByteArray s = leer(dir.filePath(QStringLiteral("VentasDistribuidor.DAMM.2021-3-1.txt")));
        const QList<QByteArray> l = lineas(s);
        QCOMPARE(l.size(), 9);
        int deMunoz = 0;
        for (const QByteArray &x : l.mid(1)) {
            QCOMPARE(x.count("|#|"), 29);
            QCOMPARE(QByteArray(x).replace("|#|", "\t").split('\t').size(), 30);
            if (x.contains("|#|C901|#|")) {
                ++deMunoz;
                // In this layout each bar and each control character becomes a blank, while "#",
                // "[" and ";" stay. The three blanks at the end come from characters 1 and 26 and
                // the last bar.
                QCOMPARE(QByteArray(x).replace("|#|", "\t").split('\t').at(16), QByteArray(" # X # [;   "));   // RAZONSOCIAL
            }
        }
        // Without this the check inside the loop could pass unnoticed because no line belonged to
        // C901.
        QVERIFY(deMunoz > 0);
        const QList<QByteArray> c = lineas(leer(dir.filePath(QStringLiteral("Det_1234567890_20210331.TXT"))));
        QCOMPARE(c.size(), 2);
        for (const QByteArray &x : c)
            QCOMPARE(x.split('[').size(), 33);
        // Here "[" is the mark, so it turns into a blank along with the two control characters,
        // and the bars stay. Replacement depends on the layout.
        QCOMPARE(c.at(0).split('[').at(2), QByteArray("|#|X|#| ;  |"));
        const QList<QByteArray> k = lineas(leer(dir.filePath(MensajesDamm::FicheroCondiciones)));
        QCOMPARE(k.size(), 2);
        for (const QByteArray &x : k)
            QCOMPARE(x.count(';'), 28);
        // Goes through each byte of each file written; below the blank, CR and LF alone are
        // allowed. The cast to uchar matters where char is signed: 0xD1 would be negative and fail
        // the comparison.
        for (const QString &f : QDir(dir.path()).entryList(QDir::Files))
            for (const char b : leer(dir.filePath(f)))
                QVERIFY2(uchar(b) >= 0x20 || b == '\r' || b == '\n', qPrintable(f));
    }

    // campo names the field that the error message must mention; an empty one means that the texts
    // are accepted. Semicolons and line breaks are refused here, because they would add a column
    // or a line to the conditions file.
    void textosLibresDeCondiciones_data()
    {
        QTest::addColumn<QString>("comentarios");
        QTest::addColumn<QString>("observaciones");
        QTest::addColumn<QString>("campo");
        QTest::newRow("punto y coma") << "pago; al contado" << "" << "COMENTARIOS";
        QTest::newRow("salto de línea") << "" << "línea 1\r\nlínea 2" << "OBSERVACIONES";
        QTest::newRow("salto suelto") << "" << "a\nb" << "OBSERVACIONES";
        QTest::newRow("correctos") << "Cliente preferente, 2 entregas" << "Sin observaciones" << "";
    }
    void textosLibresDeCondiciones()
    {
        QFETCH(QString, comentarios);
        QFETCH(QString, observaciones);
        // Within this slot the name hides the helper campo() that cuts fixed-width fields.
        QFETCH(QString, campo);
        try {
            CondicionesDamm::ComprobarTextosLibres(comentarios, observaciones);
            // Reached when nothing was thrown, so a row that expects an error fails here.
            QVERIFY(campo.isEmpty());
        } catch (const ErrorCubalia &e) {
            QCOMPARE(QString::fromUtf8(e.what()), MensajesDamm::TextoLibreNoValido.arg(campo));
        }
    }

    // Calls the stored procedure directly and compares its rows as text. The query has no ORDER
    // BY, so the order in which the procedure returns them is part of the check.
    void procedimientoDeConsumos()
    {
        SesionPrueba s(m_ruta);
        QVERIFY(s.conectada());
        FbSentencia q(s.conexion(), QStringLiteral(
            "SELECT CODIGOCLIENTE, CODIGOARTICULO, IDPROMOCION, CONSUMO_MES, UDS_PROMO, UDS_DEVUELTAS, UDS_OBSEQUIO, PVP, PUC, "
            "IMP_PROMO, TOTAL_IMP_PROMO, ANYO_MES, CONCES, CODIGOPROMOCION, PORC_PART_FAB_PROMO, COLABORA_FABRICANTE_PROM "
            "FROM PR_ALCOHOLES_DAMM_VENTAS(9001, '2021-03-01', '2021-03-31', 'M')"));
        q.abrir();
        QStringList filas;
        while (q.siguiente()) {
            QStringList c;
            // Doubles are written with 12 significant digits, which hides binary noise such as
            // 2.4000000000000004. A null becomes an empty piece, as in rows without a promotion.
            for (int i = 0; i < q.numColumnas(); ++i)
                c << (q.valor(i).typeId() == QMetaType::Double ? QString::number(q.doble(i), 'g', 12) : q.valor(i).toString());
            filas << c.join(QLatin1Char('|'));
        }
        // C901 x bottle without promotion: 24 at midnight of the 1st + 2.5
        // + the gift of 2 sold (28.5 -> 29); the gift is also a promotion
        // unit (price 0) and the two first-discount-100 lines are gifts.
        // With the promotion: 24 + 2; its promotion unit is the gift.
        QCOMPARE(filas, (QStringList{
            QStringLiteral("C901|A901||29|2|0|4|2.3|0.4|0.8|2.4|31032021|1234567890ABC||100|2.4"),
            QStringLiteral("C901|A901|9001|26|2|0|4|2.3|0.4|0.8|2.4|31032021|1234567890ABC|PROM|80|1.92"),
            QStringLiteral("C902|A901||0|0|3|0|2.3|0.4|0|0|31032021|1234567890ABC||100|0"),
            QStringLiteral("C902|A902||30|0|0|0|95|45|0|0|31032021|1234567890ABC||100|0")}));
    }

    // Uploads a real export to a local FTP server and follows the password: it may reach the
    // secret store, but not the settings file or the error detail.
    void subidaFtpYAjustes()
    {
        // The slot keeps its own pointer to the store it installs, so it can look inside later.
        auto secretos = std::make_shared<Secretos>();
        SecretosModulo::Instalar(secretos);
        QTemporaryDir programa;
        ServiciosExportacion::FijarCarpetaPrograma(programa.path());
        ServidorFtpPrueba ftp;
        QVERIFY2(ftp.Arrancar(), qPrintable(ftp.Error));
        QTemporaryDir dir;
        QCOMPARE(exportar(QStringLiteral("damm"), dir.path()), 0);
        const QString fichero = dir.filePath(QStringLiteral("VentasDistribuidor.DAMM.2021-3-1.txt"));

        ConfiguracionFtp c{QStringLiteral("127.0.0.1"), ftp.Usuario(), ftp.Clave(), ftp.Puerto()};
        QString detalle;
        QCOMPARE(ConfiguracionFtpDamm::Subir(c, fichero, &detalle), MensajesDamm::FtpCompletado);
        QCOMPARE(leer(ftp.Raiz() + QStringLiteral("/VentasDistribuidor.DAMM.2021-3-1.txt")), leer(fichero));
        // Guardar has not been called yet: Subir itself wrote these settings.
        const QByteArray ini = leer(ConfiguracionFtpDamm::RutaIni());
        // The comparison stops after "PassFTP=" and the next check makes sure that the password is
        // not in the file. 0xF3 is the ó of a one-byte encoding.
        QVERIFY(ini.startsWith("[Configuraci\xF3n]\r\nServidorFTP=127.0.0.1\r\nUsuarioFTP=cubalia\r\nPassFTP="));
        QVERIFY(!ini.contains(ftp.Clave().toUtf8()));
        const ConfiguracionFtp leida = ConfiguracionFtpDamm::Leer();
        // Leer joins both sources again: the file has no password, so this one comes from the
        // store.
        QCOMPARE(leida.Clave, ftp.Clave());
        QCOMPARE(leida.Puerto, ftp.Puerto());
        // Saving again leaves one secret: the one the file names now.
        ConfiguracionFtpDamm::Guardar(c);
        QCOMPARE(secretos->m.size(), 1);
        QCOMPARE(ConfiguracionFtpDamm::Leer().Clave, ftp.Clave());

        // A wrong password: the message, and the settings written anyway.
        QFile::remove(ConfiguracionFtpDamm::RutaIni());
        c.Clave = QStringLiteral("no-") + ftp.Clave();
        QCOMPARE(ConfiguracionFtpDamm::Subir(c, fichero, &detalle), MensajesDamm::FtpNoConecta);
        // The wrong password contains the right one, and the detail shown to the user must not
        // repeat what was sent.
        QVERIFY(!detalle.contains(c.Clave));
        // The file was removed just before the attempt, so finding it proves that the failed
        // upload wrote it.
        QVERIFY(QFile::exists(ConfiguracionFtpDamm::RutaIni()));
        QVERIFY(!leer(ConfiguracionFtpDamm::RutaIni()).contains(c.Clave.toUtf8()));

        // Without a secret store no password is kept at all.
        SecretosModulo::Instalar(nullptr);
        ConfiguracionFtpDamm::Guardar(c);
        // c still carries a password, so the blank value comes from the absence of a store and not
        // from blank input.
        QVERIFY(leer(ConfiguracionFtpDamm::RutaIni()).contains("PassFTP=\r\n"));
        QCOMPARE(ConfiguracionFtpDamm::Leer().Clave, QString());
        // The temporary folder disappears with this slot, so its path must not remain as the
        // program folder.
        ServiciosExportacion::FijarCarpetaPrograma(QString());
    }
};

// Starts a QCoreApplication without a graphical interface, so the tests need no display.
QTEST_GUILESS_MAIN(TstDamm)
#include "tst_damm.moc"
