// Number and date texts and the display text of field descriptors: what a
// user reads in a grid, whatever the machine's locale.
#include "core/Excepciones.h"
#include "db/Formatos.h"
#include "db/TnxRxMemoryData.h"

#include <QLocale>
#include <QtTest>

// Exercises rounding, number masks and date texts as plain functions, then the same formatting as
// it reaches the fields of an in-memory table. Each table-driven test takes its rows from the slot
// of the same name ending in _data, which QtTest runs before it. The field tests build their own
// table, attach display settings with SetnxCampo and compare TextoCampo with Valor, so the shown
// text and the stored value are checked apart. Nothing passes from one test to the next except the
// default locale set at the start.
class TstFormato : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A Spanish desktop must not change a single sign.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    }

    // Halves go away from zero on both sides: 10.125 gives 10.13 and -10.125 gives -10.13. The
    // decimal value as written decides, not its binary form: 1.005 is held as slightly less than
    // 1.005, yet 1.01 is expected, so plain scaling and truncating would fail here.
    void redondeo_data()
    {
        QTest::addColumn<int>("decimales");
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("esperado");
        QTest::newRow("10.125") << 2 << 10.125 << 10.13;
        QTest::newRow("-10.125") << 2 << -10.125 << -10.13;
        QTest::newRow("1.005") << 2 << 1.005 << 1.01;
        QTest::newRow("2.675") << 2 << 2.675 << 2.68;
        QTest::newRow("-2.675") << 2 << -2.675 << -2.68;
        QTest::newRow("0.5 d0") << 0 << 0.5 << 1.0;
        QTest::newRow("-0.5 d0") << 0 << -0.5 << -1.0;
        QTest::newRow("2.4999 d0") << 0 << 2.4999 << 2.0;
        QTest::newRow("1.0005 d3") << 3 << 1.0005 << 1.001;
        QTest::newRow("1.2344 d3") << 3 << 1.2344 << 1.234;
        QTest::newRow("0.1+0.2") << 2 << (0.1 + 0.2) << 0.3;
        QTest::newRow("already") << 2 << 1234.5 << 1234.5;
        // A negative count rounds to the left of the decimal point: -1 means tens, so 1255 is a
        // half and goes up to 1260.
        QTest::newRow("1255 d-1") << -1 << 1255.0 << 1260.0;
        QTest::newRow("tiny") << 2 << 0.004 << 0.0;
    }
    void redondeo()
    {
        QFETCH(int, decimales);
        QFETCH(double, valor);
        QFETCH(double, esperado);
        const double r = RedondearDecimales(decimales, valor);
        // Compared with == on purpose, because QCOMPARE accepts doubles that are merely close. The
        // result must be the very double that the literal gives; on failure 17 digits are printed,
        // enough to tell two neighbouring doubles apart.
        QVERIFY2(r == esperado, qPrintable(QString::number(r, 'g', 17)));
    }

    void mascaras()
    {
        QCOMPARE(Formatos::MascaraNumero(0, true), QStringLiteral("#,##0"));
        QCOMPARE(Formatos::MascaraNumero(3, false), QStringLiteral("#0.000"));
        QCOMPARE(Formatos::MascaraNumero(2, true), QStringLiteral("#,##0.00"));
    }

    // Masks are written with a comma for thousands and a point for decimals, while the text comes
    // out with the two signs swapped.
    void numeros_data()
    {
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("miles") << "#,##0.00" << 1234.56 << "1.234,56";
        QTest::newRow("millones negativos") << "#,##0.00" << -1234567.891 << "-1.234.567,89";
        QTest::newRow("sin separador") << "#0.000" << 2.5 << "2,500";
        // Rounding has to come before grouping: 999.5 becomes 1000 and only then has a thousands
        // group to separate.
        QTest::newRow("sin decimales sube") << "#,##0" << 999.5 << "1.000";
        QTest::newRow("mitad") << "#,##0.00" << 10.125 << "10,13";
        QTest::newRow("mitad negativa") << "#,##0.00" << -10.125 << "-10,13";
        // The sign is decided after rounding. -0.001 rounds to zero at two decimals, and a zero
        // must not show a minus.
        QTest::newRow("cero negativo") << "#,##0.00" << -0.001 << "0,00";
        QTest::newRow("decimales opcionales") << "#,##0.###" << 1.5 << "1,5";
        // A # after the point is a digit shown only when needed; when none is left the decimal
        // comma goes too, so 2.0 reads "2" and not "2,".
        QTest::newRow("entero opcional") << "#,##0.###" << 2.0 << "2";
        QTest::newRow("cero") << "#,##0.00" << 0.0 << "0,00";
        QTest::newRow("sin miles largo") << "#0.00" << 1005.0 << "1005,00";
        QTest::newRow("texto fijo") << "#,##0.00 €" << 1500.0 << "1.500,00 €";
    }
    void numeros()
    {
        QFETCH(QString, mascara);
        QFETCH(double, valor);
        QFETCH(QString, texto);
        QCOMPARE(Formatos::FormatoNumero(mascara, valor), texto);
    }

    // Day 5 and month 3 differ, so a swapped order shows at once. The SQL texts put the month
    // first and do not pad with zeros.
    void fechas()
    {
        const QDateTime d(QDate(2024, 3, 5), QTime(10, 30, 15));
        QCOMPARE(FechaSQL(d), QStringLiteral("3/5/2024"));
        QCOMPARE(FechaSQLFinDia(d), QStringLiteral("3/5/2024 23:59:59"));
        QCOMPARE(FechaDMA(d), QStringLiteral("5/3/2024"));
        QCOMPARE(FechaDMAFinDia(d), QStringLiteral("5/3/2024 23:59:59"));
        QCOMPARE(FechaCompacta(d, 0), QStringLiteral("05032024"));
        QCOMPARE(FechaCompacta(d, 1), QStringLiteral("20240305"));
        QCOMPARE(FechaCompacta(d, 2), QStringLiteral("05/03/2024"));
        // A style number other than the three above gives an empty text, not an error.
        QCOMPARE(FechaCompacta(d, 3), QString());
        QCOMPARE(Formatos::TextoFecha(d), QStringLiteral("05/03/2024"));
        QCOMPARE(Formatos::TextoFechaHoraMinutos(d), QStringLiteral("05/03/2024 10:30"));
        QCOMPARE(Formatos::TextoFechaHora(d), QStringLiteral("05/03/2024 10:30:15"));
        // At exactly midnight the time part is left out, so a pure date does not read as 00:00:00.
        QCOMPARE(Formatos::TextoFechaHora(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), QStringLiteral("05/03/2024"));
    }

    // The display kinds of a descriptor, on an in-memory table.
    void textoCampoPorTipo()
    {
        TnxRxMemoryData m(QStringLiteral("RxPrueba"));
        m.DefinirCampo(QStringLiteral("IMPORTE"), TipoCampo::Doble);
        m.DefinirCampo(QStringLiteral("CANTIDAD"), TipoCampo::Doble);
        m.DefinirCampo(QStringLiteral("FECHA"), TipoCampo::FechaHora);
        m.DefinirCampo(QStringLiteral("HORA"), TipoCampo::FechaHora);
        m.DefinirCampo(QStringLiteral("ALTA"), TipoCampo::FechaHora);
        m.DefinirCampo(QStringLiteral("COSTE"), TipoCampo::Doble);
        m.DefinirCampo(QStringLiteral("SIN_FORMATO"), TipoCampo::Doble);
        // The descriptors are set from the hook that runs as the table opens, so they are in place
        // before the first row is added.
        m.AntesDeAbrir = [](TnxConjuntoDatos &d) {
            // The 2.0 divides the value for display only: 2469.12 is stored below and 1234.56 is
            // shown. The fields that pass 0 here are shown undivided.
            d.SetnxCampo(QStringLiteral("IMPORTE"), 1, -1, QStringLiteral("*"), 2.0, 2, true, QString(), QStringLiteral(" €"), true);
            d.SetnxCampo(QStringLiteral("CANTIDAD"), 2, -1, QStringLiteral("*"), 0, 3, false, QString(), QString(), true);
            d.SetnxCampo(QStringLiteral("FECHA"), 6, -1, QStringLiteral("*"), 0, 0, false, QString(), QString(), true);
            d.SetnxCampo(QStringLiteral("HORA"), 9, -1, QStringLiteral("*"), 0, 0, false, QString(), QString(), true);
            d.SetnxCampo(QStringLiteral("ALTA"), 8, -1, QStringLiteral("*"), 0, 0, false, QString(), QString(), true);
            // Access level -5 hides the field, and the fourth argument is the text shown in place
            // of its value.
            d.SetnxCampo(QStringLiteral("COSTE"), 1, -5, QStringLiteral("***"), 0, 2, true, QString(), QString(), true);
        };
        m.Abrir();
        QCOMPARE(m.GetnxCampo(QStringLiteral("IMPORTE"))->MascaraVisualizacion, QStringLiteral("#,##0.00"));
        QCOMPARE(m.GetnxCampo(QStringLiteral("FECHA"))->MascaraVisualizacion, QStringLiteral("dd/mm/yyyy"));
        QCOMPARE(m.GetnxCampo(QStringLiteral("IMPORTE"))->AccesoVisualizacion, 4);   // -1 kept the level
        m.Append();
        // New rows of the in-memory table start at 0, not empty.
        QCOMPARE(m.Valor(QStringLiteral("IMPORTE")).toDouble(), 0.0);
        QVERIFY(!m.Valor(QStringLiteral("IMPORTE")).isNull());
        const QDateTime dt(QDate(2024, 3, 5), QTime(9, 7));
        m.SetValor(QStringLiteral("IMPORTE"), 2469.12);
        m.SetValor(QStringLiteral("CANTIDAD"), 1234.5);
        m.SetValor(QStringLiteral("FECHA"), dt);
        m.SetValor(QStringLiteral("HORA"), dt);
        m.SetValor(QStringLiteral("ALTA"), dt);
        m.SetValor(QStringLiteral("SIN_FORMATO"), 1234.5);
        m.Post();
        QCOMPARE(m.TextoCampo(QStringLiteral("IMPORTE")), QStringLiteral("1.234,56 €"));
        QCOMPARE(m.TextoCampo(QStringLiteral("CANTIDAD")), QStringLiteral("1234,500"));
        QCOMPARE(m.TextoCampo(QStringLiteral("FECHA")), QStringLiteral("05/03/2024"));
        QCOMPARE(m.TextoCampo(QStringLiteral("HORA")), QStringLiteral("09:07"));
        QCOMPARE(m.TextoCampo(QStringLiteral("ALTA")), QStringLiteral("05/03/2024 09:07"));
        QCOMPARE(m.TextoCampo(QStringLiteral("COSTE")), QStringLiteral("***"));
        // A field without a descriptor still gets the decimal comma, but no thousands separator
        // and no fixed number of decimals.
        QCOMPARE(m.TextoCampo(QStringLiteral("SIN_FORMATO")), QStringLiteral("1234,5"));
        // A hidden field cannot be changed either.
        m.Edit();
        // The row is already in edit mode, so the refusal comes from the field's access level and
        // not from the state of the table.
        QVERIFY_THROWS_EXCEPTION(ErrorCubalia, m.SetValor(QStringLiteral("COSTE"), 1.0));
        m.Cancel();
    }

    // A money value shown at two decimals is kept at two decimals once the
    // row is edited; showing it alone changes nothing.
    void monedaSeRedondeaAlEditar_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("redondeado");
        QTest::addColumn<QString>("texto");
        QTest::newRow("10.125") << 10.125 << 10.13 << QStringLiteral("10,13");
        QTest::newRow("-10.125") << -10.125 << -10.13 << QStringLiteral("-10,13");
        QTest::newRow("1234.565") << 1234.565 << 1234.57 << QStringLiteral("1.234,57");
    }
    void monedaSeRedondeaAlEditar()
    {
        QFETCH(double, valor);
        QFETCH(double, redondeado);
        QFETCH(QString, texto);
        TnxRxMemoryData m(QStringLiteral("RxMoneda"));
        m.DefinirCampo(QStringLiteral("IMPORTE"), TipoCampo::Doble);
        m.Abrir();
        m.Append();
        m.SetValor(QStringLiteral("IMPORTE"), valor);
        m.Post();
        // Attached only after the row is posted, so the unrounded value is already stored. Set
        // earlier, SetValor would have rounded it and the display check below would prove nothing.
        m.SetnxCampo(QStringLiteral("IMPORTE"), 1, -1, QStringLiteral("*"), 0, 2, true, QString(), QString(), true);
        QCOMPARE(m.TextoCampo(QStringLiteral("IMPORTE")), texto);
        QCOMPARE(m.Valor(QStringLiteral("IMPORTE")).toDouble(), valor);   // display wrote nothing
        m.Edit();
        // Edit alone rounds the value already in the row, before anything is assigned: 10.125
        // reads back as 10.13.
        QCOMPARE(m.Valor(QStringLiteral("IMPORTE")).toDouble(), redondeado);
        m.SetValor(QStringLiteral("IMPORTE"), valor);
        // An assignment during the edit is rounded as well, so the excess decimals cannot come
        // back through SetValor.
        QCOMPARE(m.Valor(QStringLiteral("IMPORTE")).toDouble(), redondeado);
        m.Post();
        QCOMPARE(m.Valor(0, 0).toDouble(), redondeado);
    }
};

QTEST_GUILESS_MAIN(TstFormato)
#include "tst_formato.moc"
