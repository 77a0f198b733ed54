// Typing and reading figures, dates and grid titles as a Spanish office
// user does: the number field with its mask, a date typed after one click,
// two-line and grouped column titles, columns and row numbers read whole.
#include "db/TnxRxMemoryData.h"
#include "tests/support/BaseDatosPrueba.h"
#include "ui/common/AvisoEstado.h"
#include "ui/common/CabeceraAgrupada.h"
#include "ui/common/CarpetaModulo.h"
#include "ui/common/ControlesEntrada.h"
#include "ui/common/EditorNumero.h"
#include "ui/common/TnxDBGrid.h"

#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

// Qt Test runs initTestCase first and then the other slots in the order they are declared; each
// slot with a _data partner runs once per row of that partner. The tests share what initTestCase
// sets up: the module's folder, the default locale and the two application-wide installations.
// Everything else, windows and tables included, is built on the stack of each test. m_carpeta is a
// member so that its directory outlives every test; QTemporaryDir deletes it with the object.
class TstEdicion : public QObject {
    Q_OBJECT
    QTemporaryDir m_carpeta;
private slots:
    void initTestCase()
    {
        CarpetaModulo::FijarCarpeta(m_carpeta.path());
        // The machine speaks English: the module's figures stay Spanish.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ControlesEntrada::InstalarEnAplicacion();
        AvisoEstado::InstalarCursorOcupado();
    }

    // Work started by a button shows the busy cursor while it lasts, and
    // the pointer is back once the window answers; what was done is said
    // in the status bar.
    void trabajoLargoConCursorYLineaDeEstado()
    {
        // The button is a child of this window, and the window is on the stack, so both go when
        // the test returns.
        QMainWindow principal;
        AvisoEstado::FijarBarra(principal.statusBar());
        auto *b = new QPushButton(QStringLiteral("Generar Reparto"), &principal);
        principal.setCentralWidget(b);
        // Starts as the arrow so that the comparison below fails if the click never reaches the
        // handler.
        Qt::CursorShape durante = Qt::ArrowCursor;
        // The captures by reference are sound because mouseClick delivers its events directly: the
        // handler has finished by the time the next line reads durante.
        QObject::connect(b, &QPushButton::clicked, [&] {
            // qSleep blocks without processing events, so the busy cursor has to be in place
            // before the handler starts; nothing could set it during the wait.
            QTest::qSleep(30);
            // overrideCursor() is null while no override is set, hence the test before asking for
            // its shape.
            durante = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
            AvisoEstado::Mostrar(QStringLiteral("Reparto 120 generado: 3 pedidos, 9 líneas."));
        });
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(durante, Qt::WaitCursor);
        // Retried while events are processed, because the cursor comes back through the event loop
        // and not necessarily by the time mouseClick returns.
        QTRY_VERIFY(!QApplication::overrideCursor());
        QCOMPARE(principal.statusBar()->currentMessage(), QStringLiteral("Reparto 120 generado: 3 pedidos, 9 líneas."));
        QCOMPARE(AvisoEstado::Ultimo(), principal.statusBar()->currentMessage());
        // Detached while principal still exists, since its status bar is destroyed with it at the
        // end of this slot.
        AvisoEstado::FijarBarra(nullptr);
    }

    void numeroConSuMascara_data()
    {
        QTest::addColumn<int>("decimales");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        // The decimals are padded to the mask: 69.9 with two decimals reads "69,90", and 1.5 with
        // three reads "1,500", where the comma is the decimal mark and not a thousands mark.
        QTest::newRow("importe") << 2 << 69.9 << QStringLiteral("69,90");
        QTest::newRow("miles") << 2 << 1234.5 << QStringLiteral("1.234,50");
        QTest::newRow("negativo") << 2 << -1500.0 << QStringLiteral("-1.500,00");
        QTest::newRow("cantidad sin decimales") << 0 << 1500.0 << QStringLiteral("1.500");
        QTest::newRow("cero") << 2 << 0.0 << QStringLiteral("0,00");
        QTest::newRow("tres decimales") << 3 << 1.5 << QStringLiteral("1,500");
    }
    void numeroConSuMascara()
    {
        QFETCH(int, decimales);
        QFETCH(double, valor);
        QFETCH(QString, texto);
        EditorNumero e(nullptr, decimales);
        e.setValue(valor);
        QCOMPARE(e.text(), texto);
        // What it shows is read back as the same figure.
        QCOMPARE(e.valueFromText(e.text()), valor);
    }

    void numeroTecleado_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("coma") << QStringLiteral("12,5") << 12.5 << QStringLiteral("12,50");
        // The point groups thousands in the displayed text, yet when typed it counts as the
        // decimal mark: "12.5" must give 12.5, not 125.
        QTest::newRow("punto del teclado numérico") << QStringLiteral("12.5") << 12.5 << QStringLiteral("12,50");
        QTest::newRow("entero") << QStringLiteral("2500") << 2500.0 << QStringLiteral("2.500,00");
        QTest::newRow("negativo") << QStringLiteral("-3,25") << -3.25 << QStringLiteral("-3,25");
        QTest::newRow("letras no entran") << QStringLiteral("7a") << 7.0 << QStringLiteral("7,00");
        // The extra digit is dropped, not rounded: "1,239" stays at 1.23, while rounding would
        // give 1.24.
        QTest::newRow("sin más decimales que la máscara") << QStringLiteral("1,239") << 1.23 << QStringLiteral("1,23");
    }
    void numeroTecleado()
    {
        QFETCH(QString, teclas);
        QFETCH(double, valor);
        QFETCH(QString, texto);
        QWidget w;
        auto *l = new QVBoxLayout(&w);
        auto *e = new EditorNumero(&w, 2);
        // Present only to take the focus away from the number field.
        auto *otro = new QLineEdit(&w);
        l->addWidget(e);
        l->addWidget(otro);
        // No row expects 99, so a field that ignored the keys would be noticed.
        e->setValue(99);
        w.show();
        // A widget gets the keyboard focus only in the active window, so the window is activated
        // and waited for before setFocus.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        e->setFocus();
        QTest::qWait(10);
        // The figure is selected on entering: typing replaces it.
        QTest::keyClicks(e, teclas);
        // The text is compared after the focus has left, when it is written out with its mask: the
        // keys "2500" then read "2.500,00".
        otro->setFocus();
        QCOMPARE(e->value(), valor);
        QCOMPARE(e->text(), texto);
    }

    // One click into the day, then digits: the date is written at once,
    // part after part.
    void fechaTecleadaTrasUnClic()
    {
        QWidget w;
        auto *l = new QVBoxLayout(&w);
        // Day, month and year all differ from the date typed below, so a part left unchanged would
        // show in the comparison.
        auto *d = new QDateEdit(QDate(2026, 12, 14), &w);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        l->addWidget(d);
        l->addWidget(new QLineEdit(&w));
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The click is aimed at the line edit inside the date field, whose coordinates the text
        // offsets are measured in; the keys go to the date field itself.
        auto *texto = d->findChild<QLineEdit *>();
        QVERIFY(texto);
        // Between the two digits of the day.
        const QPoint dia(texto->fontMetrics().horizontalAdvance(QStringLiteral("1")) + 3, texto->height() / 2);
        QTest::mouseClick(texto, Qt::LeftButton, {}, dia);
        QTest::qWait(20);
        // Eight digits with no separators: 05 fills the day, 03 the month and 2027 the year, so
        // the field must move on by itself after each part.
        QTest::keyClicks(d, QStringLiteral("05032027"));
        QCOMPARE(d->date(), QDate(2027, 3, 5));

        // A click into the year replaces only the year.
        const QPoint anio(texto->fontMetrics().horizontalAdvance(QStringLiteral("05/03/20")) + 3, texto->height() / 2);
        // The point lies just past "05/03/20", inside the year.
        QTest::mouseClick(texto, Qt::LeftButton, {}, anio);
        QTest::qWait(20);
        QTest::keyClicks(d, QStringLiteral("2028"));
        // Day 5 and month 3 must survive from the previous entry.
        QCOMPARE(d->date(), QDate(2028, 3, 5));
    }

    void titulosDeDosLineas_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QString>("enUnaLinea");
        // The "~" marks the line break: it splits the title into its lines and becomes a space
        // when the title is read in one line.
        QTest::newRow("dos líneas") << QStringLiteral("Día del~Movimiento") << QStringList{"Día del", "Movimiento"} << QStringLiteral("Día del Movimiento");
        QTest::newRow("abreviado") << QStringLiteral("Cód.~Campaña") << QStringList{"Cód.", "Campaña"} << QStringLiteral("Cód. Campaña");
        // Without a "~" the list holds the whole title as its single line.
        QTest::newRow("una línea") << QStringLiteral("Selección") << QStringList{"Selección"} << QStringLiteral("Selección");
    }
    void titulosDeDosLineas()
    {
        QFETCH(QString, titulo);
        QFETCH(QStringList, lineas);
        QFETCH(QString, enUnaLinea);
        QCOMPARE(CabeceraAgrupada::Lineas(titulo), lineas);
        QCOMPARE(CabeceraAgrupada::EnUnaLinea(titulo), enUnaLinea);
    }

    // The grid's header: the shared first line groups its neighbours, a lone
    // two-line title stands alone, the header takes two rows, every title
    // and every date is read whole, and so are the row numbers.
    void cabeceraDeLaRejilla()
    {
        TnxRxMemoryData t(QStringLiteral("RxStock"));
        t.DefinirCampo(QStringLiteral("SEL"), TipoCampo::Texto);
        t.DefinirCampo(QStringLiteral("FECHA"), TipoCampo::FechaHora);
        t.DefinirCampo(QStringLiteral("ACTUAL"), TipoCampo::Doble);
        t.DefinirCampo(QStringLiteral("ENTRADAS"), TipoCampo::Doble);
        t.DefinirCampo(QStringLiteral("PALETS"), TipoCampo::Doble);
        t.Abrir();
        // 120 records give the row numbers three digits, which the last check needs.
        for (int i = 0; i < 120; ++i) {
            t.Append();
            t.SetValor(QStringLiteral("SEL"), QStringLiteral("S"));
            t.SetValor(QStringLiteral("FECHA"), QDateTime(QDate(2026, 12, 14), QTime(9, 10)));
            t.SetValor(QStringLiteral("ACTUAL"), 1.0 * i);
            t.Post();
        }
        QWidget w;
        w.setObjectName(QStringLiteral("FormCabecera"));
        auto *l = new QVBoxLayout(&w);
        auto *g = new TnxDBGrid(&w);
        g->GuardarColumnas = false;
        g->setObjectName(QStringLiteral("RejillaStock"));
        l->addWidget(g);
        // The order here gives the indices used below, 0 for SEL to 4 for PALETS. "Stock 1" is the
        // first line of two neighbours, 2 and 3, and so forms a group; "Total" appears once, so
        // column 4 has two lines but no group.
        g->setColumnas({{QStringLiteral("SEL"), 10, QStringLiteral("Selección")},
                        {QStringLiteral("FECHA"), 20, QStringLiteral("Fecha")},
                        {QStringLiteral("ACTUAL"), 40, QStringLiteral("Stock 1~Actual")},
                        {QStringLiteral("ENTRADAS"), 40, QStringLiteral("Stock 1~Entradas")},
                        {QStringLiteral("PALETS"), 40, QStringLiteral("Total~Palets")}});
        g->setDataSource(&t);
        w.resize(900, 400);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // The cast gives null if the grid has some other header, and the checks below depend on
        // it.
        auto *c = qobject_cast<CabeceraAgrupada *>(g->horizontalHeader());
        QVERIFY(c);
        QCOMPARE(c->GrupoDe(2), QStringLiteral("Stock 1"));
        QCOMPARE(c->GrupoDe(3), QStringLiteral("Stock 1"));
        QCOMPARE(c->GrupoDe(4), QString());
        QCOMPARE(c->GrupoDe(0), QString());
        QVERIFY(c->DosFilas());
        QVERIFY(c->height() >= 2 * c->fontMetrics().height());

        const QFontMetrics fm = g->fontMetrics();
        QVERIFY(g->columnWidth(0) > fm.horizontalAdvance(QStringLiteral("Selección")));
        QVERIFY(g->columnWidth(1) > fm.horizontalAdvance(QStringLiteral("14/12/2026 09:10")));
        QVERIFY(g->columnWidth(3) > fm.horizontalAdvance(QStringLiteral("Entradas")));
        // A lone two-line title is as wide as its longer line, not both.
        QVERIFY(g->columnWidth(4) < fm.horizontalAdvance(QStringLiteral("Total Palets")) + 30);
        // "120", the last row number, fits its header.
        g->scrollToBottom();
        // Measured after scrolling to the end, so that the last rows are the ones on view.
        QVERIFY(g->verticalHeader()->width() > fm.horizontalAdvance(QStringLiteral("120")));
    }

    // A layout the user saved keeps its widths, however narrow.
    void anchosGuardadosMandan()
    {
        TnxRxMemoryData t(QStringLiteral("RxGuardada"));
        t.DefinirCampo(QStringLiteral("NOMBRE"), TipoCampo::Texto);
        t.Abrir();
        t.Append();
        t.SetValor(QStringLiteral("NOMBRE"), QStringLiteral("Un nombre bastante largo de cliente"));
        t.Post();
        QWidget w;
        // Both grids have this same parent, so they agree on the form's name as well as on their
        // own.
        w.setObjectName(QStringLiteral("FormGuardada"));
        auto *l = new QVBoxLayout(&w);
        auto *g = new TnxDBGrid(&w);
        g->setObjectName(QStringLiteral("RejillaGuardada"));
        g->Fichero = QStringLiteral("RejillasEdicion.ini");
        l->addWidget(g);
        g->setColumnas({{QStringLiteral("NOMBRE"), 300, QStringLiteral("Nombre")}});
        g->setDataSource(&t);
        // Set after the columns and the data are in place and just before saving, so 35 is the
        // width that gets stored.
        g->setColumnWidth(0, 35);
        g->GuardarListaColumnas();

        // A second grid stands in for the next opening of the form: same object name, same file,
        // same columns. Name and file are given before the columns and the data, so they are known
        // when the layout is built.
        auto *g2 = new TnxDBGrid(&w);
        g2->setObjectName(QStringLiteral("RejillaGuardada"));
        g2->Fichero = g->Fichero;
        g2->setColumnas({{QStringLiteral("NOMBRE"), 300, QStringLiteral("Nombre")}});
        g2->setDataSource(&t);
        // The stored 35 wins over both the declared 300 and the width the long name would need.
        QCOMPARE(g2->columnWidth(0), 35);
    }
};

// Creates a full QApplication before the test object, which the widgets here require.
QTEST_MAIN(TstEdicion)
#include "tst_edicion.moc"
