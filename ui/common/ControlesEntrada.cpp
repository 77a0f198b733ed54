/*
 * Gives entry controls their keyboard, focus and linking behaviour. Preparar puts one filter per
 * window on its controls, for moving with Enter and the arrows, the decimal key and the focus
 * colours; InstalarEnAplicacion adds an application-wide filter for clicks in date fields. The
 * free functions and the Enlazar functions connect controls to each other: a "from" field fills
 * its "to", and an all-values check disables and empties its fields. Preparar reaches only
 * controls that exist when it is called, so it comes after the window is built.
 */
#include "ui/common/ControlesEntrada.h"
#include "ui/common/TnxDBEditLookup.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleValidator>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

namespace {
const char *kPreparado = "cubaliaEntrada";

// Finds labels by their buddy across the whole window, so a label set without a buddy is never
// highlighted.
QList<QLabel *> etiquetasDe(QWidget *control)
{
    QList<QLabel *> r;
    if (QWidget *v = control->window())
        for (QLabel *l : v->findChildren<QLabel *>())
            if (l->buddy() == control)
                r << l;
    return r;
}

void marcarEtiquetas(QWidget *control, bool foco)
{
    for (QLabel *l : etiquetasDe(control)) {
        QFont f = l->font();
        f.setBold(foco);
        l->setFont(f);
        QPalette p = l->palette();
        // On leaving, the colour is taken from the application's palette, not from what the label
        // had before, so a label's own text colour is lost after its first focus.
        p.setColor(QPalette::WindowText, foco ? QColor(Qt::red) : QApplication::palette(l).color(QPalette::WindowText));
        l->setPalette(p);
    }
}

bool esCampoDecimal(const QLineEdit *e)
{
    // A field counts as decimal by its "decimal" property or by having a double validator.
    return e->property("decimal").toBool() || qobject_cast<const QDoubleValidator *>(e->validator());
}

void moverFoco(QWidget *w, bool adelante)
{
    // A Tab sent to the control follows the window's normal tab order. It passes through this
    // filter again, but Tab is not a key handled there, so it does not loop.
    QKeyEvent tab(QEvent::KeyPress, adelante ? Qt::Key_Tab : Qt::Key_Backtab, adelante ? Qt::NoModifier : Qt::ShiftModifier);
    QCoreApplication::sendEvent(w, &tab);
}

class ComportamientoEntrada : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w)
            return false;
        // The lookup edit moves and searches by itself.
        const bool lookup = qobject_cast<TnxDBEditLookup *>(w) != nullptr;
        auto *edit = qobject_cast<QLineEdit *>(w);
        switch (e->type()) {
        case QEvent::KeyPress: {
            auto *k = static_cast<QKeyEvent *>(e);
            // Only its keys are left alone; its labels are still marked on focus.
            if (lookup)
                return false;
            const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
            const bool casilla = qobject_cast<QCheckBox *>(w) != nullptr;
            // Returning true consumes Enter, so it moves on and does not reach the dialog's
            // default button. Combinations with Ctrl or Alt pass through.
            if (enter && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                moverFoco(w, true);
                return true;
            }
            // Lists, dates and radio buttons keep the arrows for changing their own value. A check
            // box moves on with Down, but Up is left to Qt.
            if (k->key() == Qt::Key_Down && (edit || casilla)) {
                moverFoco(w, true);
                return true;
            }
            if (k->key() == Qt::Key_Up && edit) {
                moverFoco(w, false);
                return true;
            }
            // The replacement carries the locale's own separator, for which EsTeclaDecimal is
            // false, so the resent key goes through to the edit instead of coming back here.
            if (edit && esCampoDecimal(edit) && ControlesEntrada::EsTeclaDecimal(k)) {
                QKeyEvent decimal = ControlesEntrada::TeclaDecimal(k);
                QCoreApplication::sendEvent(edit, &decimal);
                return true;
            }
            return false;
        }
        case QEvent::FocusIn:
            marcarEtiquetas(w, true);
            // An edit whose "tag" is 9999 keeps its own font and background, though its labels are
            // still marked.
            if (edit && !lookup && edit->property("tag").toInt() != 9999) {
                QFont f = edit->font();
                f.setBold(true);
                edit->setFont(f);
                QPalette p = edit->palette();
                p.setColor(QPalette::Base, QApplication::palette(edit).color(QPalette::Highlight).lighter(180));
                edit->setPalette(p);
            }
            return false;
        case QEvent::FocusOut:
            marcarEtiquetas(w, false);
            if (edit && !lookup && edit->property("tag").toInt() != 9999) {
                QFont f = edit->font();
                f.setBold(false);
                edit->setFont(f);
                QPalette p = edit->palette();
                // An edit disabled while it had the focus gets the grey that ActivarControl gives,
                // not the normal background.
                p.setColor(QPalette::Base, QApplication::palette(edit).color(edit->isEnabled() ? QPalette::Base : QPalette::Button));
                edit->setPalette(p);
            }
            return false;
        default:
            return false;
        }
    }
};
}

namespace {
class ComportamientoFechas : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::MouseButtonRelease || !o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        // The click lands on the line edit inside the date control, so the date control is looked
        // for as its parent.
        auto *fecha = qobject_cast<QDateTimeEdit *>(w->parentWidget());
        if (!fecha || !qobject_cast<QLineEdit *>(w))
            return false;
        // After the click has placed the cursor: the part under it is
        // selected, and the digits typed replace it.
        QPointer<QDateTimeEdit> f(fecha);
        // A zero delay runs once the release has been handled. By then the control may have been
        // destroyed or lost the focus, hence the guarded pointer and the checks; text the user
        // selected by dragging is left as it is.
        QTimer::singleShot(0, fecha, [f] {
            const QLineEdit *texto = f ? f->findChild<QLineEdit *>() : nullptr;
            if (f && texto && f->hasFocus() && !f->isReadOnly() && !texto->hasSelectedText())
                f->setSelectedSection(f->currentSection());
        });
        return false;
    }
};
}

void ControlesEntrada::InstalarEnAplicacion()
{
    static QObject *instalado = nullptr;
    if (instalado || !qApp)
        return;
    instalado = new ComportamientoFechas(qApp);
    qApp->installEventFilter(instalado);
}

void ControlesEntrada::Preparar(QWidget *ventana)
{
    if (!ventana)
        return;
    static const QString kNombre = QStringLiteral("cubaliaComportamientoEntrada");
    // The filter is found again by name, so calling Preparar twice on a window reuses it. Controls
    // already marked are skipped, and ones added since are picked up.
    QObject *comportamiento = ventana->findChild<QObject *>(kNombre, Qt::FindDirectChildrenOnly);
    if (!comportamiento) {
        comportamiento = new ComportamientoEntrada(ventana);
        comportamiento->setObjectName(kNombre);
    }
    for (QWidget *w : ventana->findChildren<QWidget *>()) {
        if (w->property(kPreparado).toBool())
            continue;
        // Edits inside other controls (a combo's, a date's) are theirs.
        const bool propio = qobject_cast<QLineEdit *>(w) && !qobject_cast<QAbstractSpinBox *>(w->parentWidget())
            && !qobject_cast<QComboBox *>(w->parentWidget());
        if (propio || qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w) || qobject_cast<QDateEdit *>(w)
            || qobject_cast<QComboBox *>(w)) {
            w->installEventFilter(comportamiento);
            w->setProperty(kPreparado, true);
        }
        // Only group boxes that contain radio buttons get this frame; others keep the style's own.
        if (auto *g = qobject_cast<QGroupBox *>(w); g && !g->findChildren<QRadioButton *>().isEmpty()) {
            g->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid palette(mid); border-radius: 6px; margin-top: 1.2ex; padding-top: 0.6ex; }"
                                            "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"));
            g->setProperty(kPreparado, true);
        }
    }
}

void ControlesEntrada::EnlazarDesdeHasta(QLineEdit *desde, QLineEdit *hasta)
{
    // textEdited is sent for the user's typing and not for setText, so loading "from" in code
    // leaves "to" alone. A disabled "to" stays empty.
    QObject::connect(desde, &QLineEdit::textEdited, hasta, [hasta](const QString &t) {
        if (hasta->isEnabled())
            hasta->setText(t);
    });
    // A lookup edit also changes its text when it completes or validates a code.
    if (auto *l = qobject_cast<TnxDBEditLookup *>(desde))
        QObject::connect(l, &TnxDBEditLookup::OnConfirmarCambios, hasta, [l, hasta] {
            if (hasta->isEnabled())
                hasta->setText(l->text());
        });
}

void ControlesEntrada::EnlazarDesdeHasta(QDateEdit *desde, QDateEdit *hasta)
{
    // Unlike textEdited, dateChanged is also sent when code sets the date, so a different "to" has
    // to be set after "from".
    QObject::connect(desde, &QDateEdit::dateChanged, hasta, [hasta](const QDate &d) {
        if (hasta->isEnabled())
            hasta->setDate(d);
    });
}

bool ControlesEntrada::EsTeclaDecimal(const QKeyEvent *e)
{
    const QString t = e->text();
    // True only for the separator the locale does not use: where that is a comma, "." gives true
    // and "," gives false.
    return (t == QLatin1String(".") || t == QLatin1String(",")) && t != QLocale().decimalPoint();
}

QKeyEvent ControlesEntrada::TeclaDecimal(const QKeyEvent *e)
{
    const QString sep = QLocale().decimalPoint();
    const int tecla = sep == QLatin1String(",") ? Qt::Key_Comma : Qt::Key_Period;
    // Type, modifiers and repeat state are kept, so the edit sees the same key press with only the
    // character changed.
    return QKeyEvent(e->type(), tecla, e->modifiers(), sep, e->isAutoRepeat(), ushort(e->count()));
}

void ActivarControl(QWidget *Control, bool Desactivar)
{
    if (!Control)
        return;
    Control->setEnabled(!Desactivar);
    // Disabling also discards the value, and enabling again does not bring it back. Date controls
    // are the exception and keep their date.
    if (Desactivar) {
        if (auto *e = qobject_cast<QLineEdit *>(Control))
            e->clear();
        else if (auto *c = qobject_cast<QComboBox *>(Control)) {
            c->setCurrentIndex(-1);
            if (c->isEditable())
                c->clearEditText();
        } else if (auto *s = qobject_cast<QAbstractSpinBox *>(Control); s && !qobject_cast<QDateEdit *>(Control))
            s->clear();
    }
    QPalette p = Control->palette();
    // The background is set by hand so that a disabled field looks grey, and it goes back to the
    // application's colour when enabled.
    p.setColor(QPalette::Base, QApplication::palette(Control).color(Desactivar ? QPalette::Button : QPalette::Base));
    Control->setPalette(p);
}

void CheckTodos(QCheckBox *Check, QWidget *Control1, QWidget *Control2, QWidget *Control3, QWidget *Control4)
{
    if (!Check)
        return;
    const bool todos = Check->isChecked();
    QPalette p = Check->palette();
    p.setColor(QPalette::WindowText, todos ? QColor(Qt::red) : QColor(Qt::black));
    p.setColor(QPalette::ButtonText, todos ? QColor(Qt::red) : QColor(Qt::black));
    Check->setPalette(p);
    // Unused places are null, which ActivarControl ignores.
    for (QWidget *c : {Control1, Control2, Control3, Control4})
        ActivarControl(c, todos);
}

void EnlazarTodos(QCheckBox *Check, const QList<QWidget *> &Controles)
{
    // Guarded pointers let a control be destroyed before the check box. value() gives null past
    // the end of the list, so fewer than four controls will do, and a fifth would not be reached.
    auto aplicar = [Check, cs = QList<QPointer<QWidget>>(Controles.cbegin(), Controles.cend())] {
        CheckTodos(Check, cs.value(0), cs.value(1), cs.value(2), cs.value(3));
    };
    QObject::connect(Check, &QCheckBox::toggled, Check, aplicar);
    // Runs once now, so a box already ticked disables and empties its controls without waiting for
    // a click.
    aplicar();
}
