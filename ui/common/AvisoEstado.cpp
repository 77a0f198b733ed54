/*
 * Shows the busy cursor during work and a status line after it. CursorOcupado ties the cursor to a
 * scope, while the application filter raises it when a button or menu is used and a zero timer
 * lowers it again. Mostrar stores the text first and then sends it to the registered bar and to
 * the front window's own bar, so Ultimo answers even when there is no bar.
 */
#include "ui/common/AvisoEstado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>

CursorOcupado::CursorOcupado()
{
    // Override cursors need a QApplication, and the cast is also null when no application exists.
    // Qt stacks them, so nested objects are fine as long as each set has its restore.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

CursorOcupado::~CursorOcupado()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::restoreOverrideCursor();
}

namespace {
QPointer<QStatusBar> &barra()
{
    // QPointer turns null when the bar is destroyed, so Mostrar skips a main window that has gone.
    static QPointer<QStatusBar> b;
    return b;
}
QString &ultimo()
{
    static QString u;
    return u;
}
}

namespace {
// The busy cursor goes up as a button is pressed and down at the first
// turn of the event loop: at once after quick work, after the work when it
// takes long.
class VigiaOcupado : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!o->isWidgetType())
            return false;
        bool pulsa = false;
        if (e->type() == QEvent::MouseButtonRelease)
            pulsa = static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton
                && (qobject_cast<QAbstractButton *>(o) || qobject_cast<QMenu *>(o));
        else if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            // A button reacts to Return on the press but to Space on the release, so each key is
            // matched at its own moment.
            pulsa = qobject_cast<QAbstractButton *>(o)
                && ((e->type() == QEvent::KeyPress && (k == Qt::Key_Return || k == Qt::Key_Enter))
                    || (e->type() == QEvent::KeyRelease && k == Qt::Key_Space));
        }
        if (pulsa && static_cast<QWidget *>(o)->isEnabled()) {
            // The filter runs before the widget gets the event, so the cursor is up before the
            // click's work starts. The timer's restore waits for the next turn of an event loop,
            // and the loop of a dialog opened by that work counts too.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            QTimer::singleShot(0, qApp, [] { QApplication::restoreOverrideCursor(); });
        }
        return false;
    }
};
}

namespace AvisoEstado {
void InstalarCursorOcupado()
{
    static QObject *vigia = nullptr;
    if (vigia || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    vigia = new VigiaOcupado(qApp);
    qApp->installEventFilter(vigia);
}

void Mostrar(const QString &texto)
{
    // Kept before looking for a bar, so the text is there for a window opened later.
    ultimo() = texto;
    if (barra())
        barra()->showMessage(texto, kDuracion);
    // The window in front, when it has a status line of its own.
    if (QWidget *w = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow())
        if (auto *propia = w->findChild<QStatusBar *>(); propia && propia != barra())
            propia->showMessage(texto, kDuracion);
}

QString Ultimo()
{
    return ultimo();
}

void FijarBarra(QStatusBar *b)
{
    barra() = b;
}
}
