// The module's own dialogs as the user meets them: which answer each key and
// button gives, how the error dialog folds its details, and how closing the
// progress window stops a long operation.
#include "core/Dialogos.h"
#include "core/ProcesoEnCurso.h"
#include "ui/common/DialogosQt.h"
#include "ui/common/FormAyudaRapida.h"
#include "ui/common/FormConfirmarProceso.h"
#include "ui/common/FormDialogoAviso.h"
#include "ui/common/FormDialogoAvisoError.h"
#include "ui/common/FormProgreso.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

namespace {
// Runs the user's action on the modal dialog as soon as it is up.
void alAbrirse(std::function<void(QDialog *)> accion)
{
    // The attempt reschedules itself from timers that fire after alAbrirse has returned, so the
    // function lives on the heap and each pending timer holds it.
    auto intento = std::make_shared<std::function<void(int)>>();
    *intento = [accion, intento](int n) {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (d && d->isVisible()) {
            d->activateWindow();
            // Mnemonics only work in the active window. If activation fails, the dialog is closed
            // with 99 without running the action, so the test fails instead of hanging in the
            // modal loop.
            if (QTest::qWaitForWindowActive(d))
                accion(d);
            else
                d->done(99);
        } else if (n < 200) {
            // 200 retries of 10 ms give the dialog about two seconds to appear. After that the
            // attempts end silently and the action never runs.
            QTimer::singleShot(10, [intento, n] { (*intento)(n + 1); });
        }
    };
    // Call this before opening the dialog: the opening call blocks, and the timer fires inside the
    // dialog's own event loop.
    QTimer::singleShot(0, [intento] { (*intento)(0); });
}

// The text is compared with its ampersand, as in "&Aceptar". Hidden buttons are skipped, and the
// result is null when none matches.
QPushButton *boton(QDialog *d, const QString &texto)
{
    for (QPushButton *b : d->findChildren<QPushButton *>())
        if (b->text() == texto && b->isVisible())
            return b;
    return nullptr;
}

enum class Rutina { Aviso, AvisoCancelable, AvisoError, Confirmar };
enum class Accion { Enter, Escape, Aceptar, Cancelar, AltA, AltC, CerrarVentana, DetallesYEnter };
}
// Both enums travel through the test table as QVariant values, which requires them to be known to
// the meta-type system.
Q_DECLARE_METATYPE(Rutina)
Q_DECLARE_METATYPE(Accion)

class TstDialogos : public QObject {
    Q_OBJECT
private slots:
    // Installed once for all the tests; progresoEmpiezaEnCero relies on it when it casts the
    // progress window to its Qt class.
    void initTestCase() { Dialogos::instalar(std::make_shared<DialogosQt>()); }
    void cleanupTestCase() { Dialogos::instalar(nullptr); }

    void respuestas_data()
    {
        QTest::addColumn<Rutina>("rutina");
        QTest::addColumn<Accion>("accion");
        QTest::addColumn<bool>("esperado");
        const struct { const char *n; Rutina r; } rutinas[] = {
            {"Aviso", Rutina::Aviso}, {"AvisoCancelable", Rutina::AvisoCancelable},
            {"AvisoError", Rutina::AvisoError}, {"ConfirmarProceso", Rutina::Confirmar}};
        // Four routines by five common actions give 20 rows. Escape and closing the window must
        // answer false even for Aviso, which offers no Cancel button.
        for (const auto &r : rutinas) {
            QTest::addRow("%s Enter", r.n) << r.r << Accion::Enter << true;
            QTest::addRow("%s Escape", r.n) << r.r << Accion::Escape << false;
            QTest::addRow("%s &Aceptar", r.n) << r.r << Accion::Aceptar << true;
            QTest::addRow("%s Alt+A", r.n) << r.r << Accion::AltA << true;
            QTest::addRow("%s cerrar la ventana", r.n) << r.r << Accion::CerrarVentana << false;
        }
        // The remaining rows cover buttons that only some of the dialogs have, bringing the table
        // to 25.
        QTest::addRow("AvisoCancelable &Cancelar") << Rutina::AvisoCancelable << Accion::Cancelar << false;
        QTest::addRow("AvisoCancelable Alt+C") << Rutina::AvisoCancelable << Accion::AltC << false;
        QTest::addRow("ConfirmarProceso &Cancelar") << Rutina::Confirmar << Accion::Cancelar << false;
        QTest::addRow("ConfirmarProceso Alt+C") << Rutina::Confirmar << Accion::AltC << false;
        // The true answer comes from the Enter that follows; the click on the details button must
        // leave the dialog open.
        QTest::addRow("AvisoError D&etalles no cierra") << Rutina::AvisoError << Accion::DetallesYEnter << true;
    }
    void respuestas()
    {
        QFETCH(Rutina, rutina);
        QFETCH(Accion, accion);
        QFETCH(bool, esperado);
        // visto proves that the dialog came up, and cerroElUsuario that the action closed it
        // rather than the fallback.
        bool visto = false, cerroElUsuario = false;
        alAbrirse([&](QDialog *d) {
            visto = true;
            switch (accion) {
            case Accion::Enter: QTest::keyClick(d, Qt::Key_Return); break;
            case Accion::Escape: QTest::keyClick(d, Qt::Key_Escape); break;
            case Accion::Aceptar: QTest::mouseClick(boton(d, QStringLiteral("&Aceptar")), Qt::LeftButton); break;
            case Accion::Cancelar: QTest::mouseClick(boton(d, QStringLiteral("&Cancelar")), Qt::LeftButton); break;
            case Accion::AltA: QTest::keyClick(d, Qt::Key_A, Qt::AltModifier); break;
            case Accion::AltC: QTest::keyClick(d, Qt::Key_C, Qt::AltModifier); break;
            case Accion::CerrarVentana: d->close(); break;
            case Accion::DetallesYEnter:
                QTest::mouseClick(boton(d, QStringLiteral("<< D&etalles")), Qt::LeftButton);
                // Returning here leaves cerroElUsuario false, so a details button that closes the
                // dialog fails the test.
                if (!d->isVisible())
                    return;
                QTest::keyClick(d, Qt::Key_Return);
                break;
            }
            // A mnemonic clicks its button after a short animation.
            cerroElUsuario = QTest::qWaitFor([d] { return !d->isVisible(); }, 1000);
            if (!cerroElUsuario)   // the action did not close it: end the test
                d->done(99);
        });
        // Starts as the opposite of what is expected, so a routine that assigned nothing could not
        // pass.
        bool r = !esperado;
        const QString t = QStringLiteral("Título"), x = QStringLiteral("Texto del mensaje");
        switch (rutina) {
        case Rutina::Aviso: r = Aviso(t, x); break;
        case Rutina::AvisoCancelable: r = AvisoCancelable(t, x); break;
        case Rutina::AvisoError: r = AvisoError(QStringLiteral("Corto"), QStringLiteral("Largo")); break;
        case Rutina::Confirmar: r = ConfirmarProceso(t, x); break;
        }
        // Checked before the answer, because a dialog closed by the fallback also returns one,
        // which might match by chance.
        QVERIFY(visto);
        QVERIFY(cerroElUsuario);
        QCOMPARE(r, esperado);
    }

    void avisoSinCancelarDejaAceptarALaDerecha()
    {
        TFormDialogoAviso d;
        // Mixes CR LF with a lone CR: each must end up as exactly one line break, giving three
        // lines and no blank one between them.
        d.setTexto(QStringLiteral("Uno\r\nDos\rTres"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.windowTitle(), QStringLiteral("Aviso"));
        QVERIFY(!d.BotonCancelar->isVisible());
        // Nothing right of "&Aceptar" but the margin.
        QVERIFY(d.width() - d.BotonAceptar->geometry().right() < 30);
        QCOMPARE(d.Mensaje->toPlainText(), QStringLiteral("Uno\nDos\nTres"));
        // The message area hands its focus to "&Aceptar".
        d.Mensaje->setFocus();
        // The focus may move only once pending events are handled, so the check is retried for a
        // while.
        QTRY_VERIFY(d.BotonAceptar->hasFocus());
        // Changed while the dialog is on screen: the button must appear at once, to the right of
        // the other.
        d.setCancelable(true);
        QVERIFY(d.BotonCancelar->isVisible());
        QVERIFY(d.BotonCancelar->geometry().left() > d.BotonAceptar->geometry().right());
    }

    void laRuedaDesplazaUnaLinea()
    {
        TFormDialogoAviso d;
        QStringList lineas;
        // Enough lines to overflow the message area, or the scroll bar would have no range to move
        // in.
        for (int i = 0; i < 80; ++i)
            lineas << QStringLiteral("Línea %1").arg(i);
        d.setTexto(lineas.join(QStringLiteral("\r\n")));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QScrollBar *b = d.Mensaje->verticalScrollBar();
        // With less room, a scroll of several lines could be cut short by the end of the range and
        // pass for a single one.
        QVERIFY(b->maximum() > 3 * b->singleStep());
        // An angle of -120 is one notch of an ordinary wheel, turned towards the user.
        QWheelEvent rueda(QPointF(10, 10), d.Mensaje->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(d.Mensaje->viewport(), &rueda);
        // Qt's usual default is three lines a notch, so exactly one step shows that the dialog
        // sets its own pace.
        QCOMPARE(b->value(), b->singleStep());
    }

    void errorSePliegaYDespliega()
    {
        TFormDialogoAvisoError d;
        d.setMensajes(QStringLiteral("Error al abrir la Base de Datos"), QString());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Opens with the details shown, even when there are none.
        QCOMPARE(d.grab().height() / d.grab().devicePixelRatio(), 400.0);
        QVERIFY(d.fMensajeLargo->isVisible());
        // The details area takes 220 of the 400 pixels of the open dialog.
        QCOMPARE(d.fMensajeLargo->height(), 220);
        QCOMPARE(d.BotonDetalles->text(), QStringLiteral("<< D&etalles"));
        QTest::mouseClick(d.BotonDetalles, Qt::LeftButton);
        // The grabbed image is in physical pixels, and dividing by the ratio gives logical ones:
        // at a ratio of 2, an image 320 high counts as 160. Folding removes 240, which is the
        // details area and 20 more.
        QCOMPARE(d.grab().height() / d.grab().devicePixelRatio(), 160.0);
        QVERIFY(!d.fMensajeLargo->isVisible());
        QCOMPARE(d.BotonDetalles->text(), QStringLiteral(">> D&etalles"));
        QTRY_VERIFY(d.BotonAceptar->hasFocus());
        QTest::mouseClick(d.BotonDetalles, Qt::LeftButton);
        // Unfolding must restore the full height, not merely show the details again inside the
        // folded window.
        QCOMPARE(d.height(), 400);
        QTRY_VERIFY(d.BotonAceptar->hasFocus());
    }

    void confirmacionConSaltoPreguntaYNota()
    {
        TFormConfirmarProceso d;
        d.setTexto(QStringLiteral("¿ Desea generar el reparto ?"));
        // setTexto puts a line break before the question, so the label does not hold the text
        // exactly as given.
        QCOMPARE(d.Mensaje->text(), QStringLiteral("\n¿ Desea generar el reparto ?"));
        QVERIFY(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(d.BotonAceptar->isDefault());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(!d.Memo->isVisible());
        // Taken while the note is still hidden, as the base for the comparison below.
        const int sinNota = d.sizeHint().height();
        d.setMemo(QStringLiteral("Reparto 12"));
        QVERIFY(d.Memo->isVisible());
        QCOMPARE(d.Memo->height(), 75);
        // The layout may add spacing around the note, so its 75 pixels are a minimum.
        QVERIFY(d.sizeHint().height() >= sinNota + 75);
    }

    void progresoEmpiezaEnCero()
    {
        auto v = Dialogos::servicio().progreso();
        QVERIFY(v);
        v->mostrar(QStringLiteral("Generando reparto"), 40);
        // The cast has no run-time check and holds only while DialogosQt is the installed service.
        auto *w = static_cast<VentanaProgresoQt *>(v.get())->ventana();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("  Estado del Progreso"));
        QCOMPARE(w->Barra->value(), 0);
        QCOMPARE(w->Barra->text(), QStringLiteral("0%"));
        // Jumps from 0 straight to 40 of 40, so the bar must follow without the steps in between.
        v->posicion(40);   // the last step is always shown
        QCOMPARE(w->Barra->text(), QStringLiteral("100%"));
    }

    void cerrarElProgresoParaLaOperacionTrasElPasoEnCurso_data()
    {
        QTest::addColumn<bool>("conEscape");
        QTest::newRow("botón de cerrar") << false;
        QTest::newRow("Escape") << true;
    }
    void cerrarElProgresoParaLaOperacionTrasElPasoEnCurso()
    {
        QFETCH(bool, conEscape);
        // At 20 microseconds or more a step, the whole loop needs at least two seconds, far longer
        // than the 120 ms the timer waits.
        const int total = 100000;
        int hechos = 0;
        bool cerrado = false;
        // Armed before the loop, which never returns to the event loop by itself: the timer can
        // fire only if paso handles events. When it falls due, at most 6000 of the 100000 steps
        // have been done.
        QTimer::singleShot(120, [&] {
            // Progreso gives the test no pointer to its window, so it is looked for among the
            // visible top-level ones.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *p = qobject_cast<TFormProgreso *>(w); p && p->isVisible()) {
                    cerrado = true;
                    if (conEscape)
                        QTest::keyClick(p, Qt::Key_Escape);
                    else
                        p->close();
                }
        });
        {
            // The inner block ends the life of p, so the later check that no process is active
            // also covers its destruction.
            Progreso p(QStringLiteral("Procesando líneas"), total);
            QVERIFY(ProcesoEnCurso::activo());
            for (int i = 0; i < total; ++i) {
                QThread::usleep(20);   // the work of one step
                // Counted before paso is asked, so the step during which the user closes the
                // window still counts as done.
                ++hechos;
                if (!p.paso())
                    break;
            }
        }
        QVERIFY(cerrado);
        // On failure the message shows how many steps ran.
        QVERIFY2(hechos < total, qPrintable(QString::number(hechos)));
        QVERIFY(hechos > 0);
        QVERIFY(!ProcesoEnCurso::activo());
        // A new operation starts afresh.
        Progreso otra(QStringLiteral("Otra"), 2);
        // A false here would mean that the stop asked of the previous operation had outlived it.
        QVERIFY(otra.paso());
    }

    // Qt's own buttons speak Spanish: the Yes/No questions, the three-way
    // question and every button box of the module.
    void botonesDeQtEnEspanol()
    {
        // Drops the mnemonic marks and sorts the texts, since the order of the buttons depends on
        // the platform's style.
        auto textos = [](QWidget *d) {
            QStringList r;
            for (QAbstractButton *b : d->findChildren<QAbstractButton *>())
                if (b->isVisible())
                    r << b->text().remove(QLatin1Char('&'));
            r.sort();
            return r;
        };
        QStringList vistos;
        // The texts are read while the question is up. The call below returns only after Escape
        // has closed it, so vistos is filled by the time it is compared.
        alAbrirse([&](QDialog *d) {
            vistos = textos(d);
            QTest::keyClick(d, Qt::Key_Escape);
        });
        PreguntaSiNo(QStringLiteral("Aviso"), QStringLiteral("¿Continuar?"));
        QCOMPARE(vistos, (QStringList{QStringLiteral("No"), QStringLiteral("Sí")}));

        // Emptied so that the texts of the first question cannot stand in for those of the second.
        vistos.clear();
        alAbrirse([&](QDialog *d) {
            vistos = textos(d);
            QTest::keyClick(d, Qt::Key_Escape);
        });
        PreguntaSiNoCancelar(QStringLiteral("Aviso"), QStringLiteral("¿Guardar?"));
        QCOMPARE(vistos, (QStringList{QStringLiteral("Cancelar"), QStringLiteral("No"), QStringLiteral("Sí")}));

        // The buttons get their texts when the box is created, so it need not be shown.
        QDialog caja;
        auto *botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &caja);
        QCOMPARE(botones->button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
        QCOMPARE(botones->button(QDialogButtonBox::Ok)->text().remove(QLatin1Char('&')), QStringLiteral("Aceptar"));
    }

    void ayudaConTitulosResaltadosYEnlaces()
    {
        TFormAyudaRapida a;
        QCOMPARE(a.windowTitle(), QStringLiteral("Módulo Cubalia"));
        a.setTema(QStringLiteral("Carga de Camión"));
        a.AnadirTitulo(QStringLiteral("Pedidos pendientes"));
        // Carries a lone CR and a bare address, to check that one becomes a line break and the
        // other a link.
        a.AnadirTexto(QStringLiteral("Marque los pedidos.\rMás en https://example.org/ayuda"));
        // Makes a click on a link open it outside the page instead of loading it into the help
        // window.
        QVERIFY(a.Pagina->openExternalLinks());
        QTextDocument *doc = a.Pagina->document();
        // The heading was added first, so the first fragment of the first block carries its
        // format.
        const QTextCharFormat titulo = doc->begin().begin().fragment().charFormat();
        QCOMPARE(doc->begin().text(), QStringLiteral("Pedidos pendientes"));
        QCOMPARE(titulo.foreground().color(), QColor(0, 0, 255));
        QVERIFY(titulo.fontUnderline());
        QVERIFY(titulo.fontWeight() >= QFont::Bold);
        QVERIFY(doc->toHtml().contains(QStringLiteral("href=\"https://example.org/ayuda\"")));
        // The break may come as a new line or as a Unicode line separator; both count as one.
        QVERIFY(doc->toPlainText().contains(QStringLiteral("Marque los pedidos.\nMás en")) ||
                doc->toPlainText().contains(QStringLiteral("Marque los pedidos.\u2028Más en")));
    }
};

// Creates the QApplication that widgets need before it runs the tests.
QTEST_MAIN(TstDialogos)
#include "tst_dialogos.moc"
