// Filter panels and entry fields with the keyboard, and the column and
// order dialogs: what the user sees after each key or button.
#include "tests/support/DialogosGuionados.h"
#include "ui/common/ControlesEntrada.h"
#include "ui/common/MensajesControles.h"
#include "ui/common/TFormColumnasVisualizar.h"
#include "ui/common/TFormOrdenacion.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtTest>

using T = DialogosGuionados::Tipo;

// Each test builds its widgets on the stack, drives them with setters, key events or button
// clicks, and compares their visible state straight after. The scripted dialogs in m_dlg stand in
// for the user: a test queues an answer before the call that raises a message, then reads what was
// recorded in llamadas.
class TstFiltros : public QObject {
    Q_OBJECT
    std::shared_ptr<DialogosGuionados> m_dlg;

    static QStringList textos(const QListWidget *l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }

private slots:
    // QtTest calls this before each test function, so m_dlg is assigned anew and calls are counted
    // per test.
    void init()
    {
        m_dlg = DialogosGuionados::instalar();
        m_dlg->permitirAvisos(false);
        // The C locale has a point as decimal sign, so the "12.5" expected in camposDeEntrada does
        // not depend on the regional settings of the machine.
        QLocale::setDefault(QLocale::c());
    }
    // Runs after each test function, a failed one included. Whatever is left in inesperados fails
    // the test, and the joined entries become the failure text.
    void cleanup()
    {
        QVERIFY2(m_dlg->inesperados.isEmpty(), qPrintable(m_dlg->inesperados.join(QStringLiteral(" | "))));
    }

    // "Todas" next to a route range: ticked, both fields disabled and
    // empty and the caption red; unticked, enabled and still empty.
    void checkTodos()
    {
        // The children are owned by w and deleted with it, also when a failed check returns early.
        QWidget w;
        auto *todas = new QCheckBox(QStringLiteral("Todas"), &w);
        auto *desde = new QLineEdit(QStringLiteral("R01"), &w);
        auto *hasta = new QLineEdit(QStringLiteral("R09"), &w);
        EnlazarTodos(todas, {desde, hasta});
        // Linking alone must change nothing while the box is unticked: "R01" is still there.
        QVERIFY(desde->isEnabled());
        QCOMPARE(desde->text(), QStringLiteral("R01"));
        todas->setChecked(true);
        for (QLineEdit *e : {desde, hasta}) {
            QVERIFY(!e->isEnabled());
            QVERIFY(e->text().isEmpty());
            // The expected colour comes from the application palette for this widget's class, so
            // the check follows the running style.
            QCOMPARE(e->palette().color(QPalette::Base), QApplication::palette(e).color(QPalette::Button));
        }
        QCOMPARE(todas->palette().color(QPalette::WindowText), QColor(Qt::red));
        todas->setChecked(false);
        for (QLineEdit *e : {desde, hasta}) {
            QVERIFY(e->isEnabled());
            // "R01" and "R09" were dropped on ticking and are not brought back.
            QVERIFY(e->text().isEmpty());
            QCOMPARE(e->palette().color(QPalette::Base), QApplication::palette(e).color(QPalette::Base));
        }
        QCOMPARE(todas->palette().color(QPalette::WindowText), QColor(Qt::black));
    }

    // Enter and Down move on, Up goes back; typing "from" fills "to";
    // labels of the focused field are red and bold; "," types the decimal
    // sign in a number field.
    void camposDeEntrada()
    {
        QWidget w;
        auto *l = new QVBoxLayout(&w);
        auto *etiqueta = new QLabel(QStringLiteral("Ruta Desde"), &w);
        auto *desde = new QLineEdit(&w);
        auto *hasta = new QLineEdit(&w);
        auto *casilla = new QCheckBox(QStringLiteral("Valorado"), &w);
        auto *importe = new QLineEdit(&w);
        // The properties are set before Preparar(), so they are in place if it reads them.
        importe->setProperty("decimal", true);
        auto *fijo = new QLineEdit(&w);
        fijo->setProperty("tag", 9999);
        // The buddy is what ties the label to desde; the checks below expect its highlight to
        // follow that field's focus.
        etiqueta->setBuddy(desde);
        // The list type is spelled out because the pointers have different classes, from which a
        // braced list cannot deduce a common one.
        for (QWidget *x : std::initializer_list<QWidget *>{etiqueta, desde, hasta, casilla, importe, fijo})
            l->addWidget(x);
        ControlesEntrada::Preparar(&w);
        ControlesEntrada::EnlazarDesdeHasta(desde, hasta);
        w.show();
        // Keyboard focus needs an active window, so the test activates it and waits before the
        // first setFocus().
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));

        desde->setFocus();
        QVERIFY(desde->font().bold());
        QVERIFY(etiqueta->font().bold());
        QCOMPARE(etiqueta->palette().color(QPalette::WindowText), QColor(Qt::red));
        QTest::keyClicks(desde, QStringLiteral("R05"));
        QCOMPARE(hasta->text(), QStringLiteral("R05"));
        QTest::keyClick(desde, Qt::Key_Return);
        QVERIFY(hasta->hasFocus());
        QVERIFY(!desde->font().bold());
        QVERIFY(!etiqueta->font().bold());
        QTest::keyClicks(hasta, QStringLiteral("9"));
        QCOMPARE(desde->text(), QStringLiteral("R05"));   // only from -> to
        QTest::keyClick(hasta, Qt::Key_Up);
        QVERIFY(desde->hasFocus());
        QTest::keyClick(desde, Qt::Key_Down);
        // keyClick() sends the key to the named widget even without focus, so this proves only the
        // step from hasta to the check box.
        QTest::keyClick(hasta, Qt::Key_Return);
        QVERIFY(casilla->hasFocus());
        QTest::keyClick(casilla, Qt::Key_Down);
        QVERIFY(importe->hasFocus());
        // Each character is a key press of its own, so the comma is turned into a point between
        // "12" and "5".
        QTest::keyClicks(importe, QStringLiteral("12,5"));
        QCOMPARE(importe->text(), QStringLiteral("12.5"));
        // Key_Enter is the key of the numeric keypad and Key_Return the main one; both have to
        // move on.
        QTest::keyClick(importe, Qt::Key_Enter);
        QVERIFY(fijo->hasFocus());
        QVERIFY(!fijo->font().bold());   // tag 9999: no highlight
    }

    // "<<" leaves only the fixed criterion; "<" on it warns and keeps it;
    // up on the second criterion does nothing; down and ">" work.
    void dialogoOrden()
    {
        TFormOrdenacion d;
        // The first list fills the available side and the second the order. The second list's
        // first entry, "Ruta", is the fixed criterion.
        d.Inicializar({QStringLiteral("Nombre"), QStringLiteral("Localidad")},
                      {QStringLiteral("Ruta"), QStringLiteral("Código"), QStringLiteral("Fecha")}, false);
        QCOMPARE(d.EtiquetaFija->text(), QStringLiteral("Ordenación Fija por:"));
        d.OrdenadoPor->setCurrentRow(1);
        d.Subir();
        QCOMPARE(d.CamposOrden(), (QStringList{QStringLiteral("Ruta"), QStringLiteral("Código"), QStringLiteral("Fecha")}));
        // The current row is still 1 because Subir() moved nothing, so "Código" changes places
        // with "Fecha".
        d.Bajar();
        QCOMPARE(d.CamposOrden(), (QStringList{QStringLiteral("Ruta"), QStringLiteral("Fecha"), QStringLiteral("Código")}));
        d.OrdenadoPor->setCurrentRow(0);
        d.Bajar();
        QCOMPARE(d.CamposOrden().value(0), QStringLiteral("Ruta"));

        // The answer is queued first because the message appears inside Quitar().
        m_dlg->responder(T::Aviso, true);
        d.OrdenadoPor->setCurrentRow(0);
        d.Quitar();
        // One call in total also shows that the moves above raised no message.
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.at(0).titulo, QStringLiteral("  Aviso"));
        QCOMPARE(m_dlg->llamadas.at(0).texto,
                 QStringLiteral("\t\n\t\n\t\nEl campo de ordenación (Ruta) no puede ser borrado, se trata de un campo de "
                                "ordenación obligatorio que viene dado por el tipo de listado seleccionado."));
        QCOMPARE(d.CamposOrden().size(), 3);

        d.QuitarTodos();
        QCOMPARE(d.CamposOrden(), QStringList{QStringLiteral("Ruta")});
        // The two initial fields plus "Código" and "Fecha", which came back from the order, make
        // four.
        QCOMPARE(d.CamposDisponibles().size(), 4);
        // With nothing selected "<" does nothing.
        d.OrdenadoPor->clearSelection();
        // Clearing the selection leaves the current item as it was, so the current row is reset as
        // well.
        d.OrdenadoPor->setCurrentRow(-1);
        d.Quitar();
        QCOMPARE(m_dlg->llamadas.size(), 1);
        // Row 1 is "Localidad": returned fields do not displace the initial ones.
        d.Disponibles->setCurrentRow(1);
        QTest::mouseClick(d.BotonAnadir, Qt::LeftButton);
        QCOMPARE(d.CamposOrden(), (QStringList{QStringLiteral("Ruta"), QStringLiteral("Localidad")}));
        d.AnadirTodos();
        // The two already in the order plus the three still available make five.
        QCOMPARE(d.CamposOrden().size(), 5);
        QVERIFY(d.CamposDisponibles().isEmpty());
        d.Desc->setChecked(true);
        QVERIFY(d.Descendente());
    }

    // "Columnas a visualizar": ticks what is shown, returns the ticked
    // entries in the initial order.
    void dialogoColumnas()
    {
        const QList<ColumnaRejilla> inicial = {{QStringLiteral("CODIGO"), 60, QStringLiteral("Código")},
                                               {QStringLiteral("NOMBRE"), 150, QStringLiteral("Nombre")},
                                               {QStringLiteral("CANTIDAD"), 80, QStringLiteral("Cantidad")}};
        TFormColumnasVisualizar d(inicial);
        QCOMPARE(d.windowTitle(), QStringLiteral("Columnas a visualizar"));
        // The titles are given in reverse, yet the result follows the initial list: entry 0, then
        // entry 2.
        d.Inicializar({QStringLiteral("Cantidad"), QStringLiteral("Código")});
        QCOMPARE(d.Resultado(), (QList<ColumnaRejilla>{inicial.at(0), inicial.at(2)}));
        QTest::mouseClick(d.BotonEliminarSeleccion, Qt::LeftButton);
        QVERIFY(d.Resultado().isEmpty());
        QTest::mouseClick(d.BotonSeleccionarTodos, Qt::LeftButton);
        QCOMPARE(d.Resultado(), inicial);
    }
};

// Creates a QApplication, which widgets need, and runs the private slots as tests.
QTEST_MAIN(TstFiltros)
#include "tst_filtros.moc"
