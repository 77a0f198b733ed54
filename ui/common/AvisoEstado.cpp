#include "ui/common/AvisoEstado.h"

#include <QApplication>
#include <QPointer>
#include <QStatusBar>

CursorOcupado::CursorOcupado()
{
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
    static QPointer<QStatusBar> b;
    return b;
}
QString &ultimo()
{
    static QString u;
    return u;
}
}

namespace AvisoEstado {
void Mostrar(const QString &texto)
{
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
