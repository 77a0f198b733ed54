/*
 * Fits top-level windows to their screen as they are first shown. Instalar puts one event filter
 * on the application; the filter passes a window to Ajustar, which asks Espacio for the room and
 * then resizes and moves it. Instalar does nothing before the application exists, so it has to be
 * called after that.
 */
#include "ui/common/AjusteVentanas.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace {
class Vigia : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            // The mark stays on the window, so hiding and showing it again keeps the place and
            // size the user gave it.
            if (w->isWindow() && !w->property("cubaliaAjustada").toBool()) {
                const Qt::WindowType tipo = w->windowType();
                // Popups, tooltips and tool windows have other types and stay where their owner
                // puts them.
                if (tipo == Qt::Window || tipo == Qt::Dialog || tipo == Qt::Sheet) {
                    w->setProperty("cubaliaAjustada", true);
                    AjusteVentanas::Ajustar(w);
                }
            }
        }
        return false;
    }
};
}

namespace AjusteVentanas {
void Instalar()
{
    static Vigia *vigia = nullptr;
    if (vigia || !qApp)
        return;
    vigia = new Vigia(qApp);
    qApp->installEventFilter(vigia);
}

QRect Espacio(const QScreen *pantalla, const QWidget *ventana)
{
    if (!pantalla)
        return {};
    QRect libre = pantalla->availableGeometry();
    // A desktop that reports no panel may still have one.
    if (libre == pantalla->geometry())
        libre.setHeight(libre.height() - kPanel);
    // Until the window is visible and has a frame its real margins are unknown, so the constants
    // stand in. A 1366x768 screen that reports no panel leaves 768 - 28 = 740 in height, then 740
    // - 30 - 4 = 706, and 1366 - 8 = 1358 in width.
    int titulo = kTitulo, izquierda = kBorde, derecha = kBorde, abajo = kBorde;
    if (ventana && ventana->isVisible() && ventana->frameGeometry() != ventana->geometry()) {
        const QRect f = ventana->frameGeometry(), g = ventana->geometry();
        titulo = g.top() - f.top();
        izquierda = g.left() - f.left();
        derecha = f.right() - g.right();
        abajo = f.bottom() - g.bottom();
    }
    return libre.adjusted(izquierda, titulo, -derecha, -abajo);
}

void Ajustar(QWidget *ventana)
{
    if (!ventana || ventana->isMaximized() || ventana->isFullScreen())
        return;
    QScreen *pantalla = ventana->screen();
    if (!pantalla)
        pantalla = QGuiApplication::primaryScreen();
    const QRect espacio = Espacio(pantalla, ventana);
    if (!espacio.isValid())
        return;
    const QSize antes = ventana->size();
    // The minimum size is applied last and wins over the room: with 1000 free and a minimum of
    // 1100 the width stays 1100.
    const QSize cabe = antes.boundedTo(espacio.size()).expandedTo(ventana->minimumSize());
    if (cabe != antes)
        ventana->resize(cabe);
    // A window that had to shrink, or would stick out, is centred on the
    // free area.
    const QRect g = ventana->geometry();
    if (cabe != antes || !espacio.contains(g)) {
        QRect centrada(QPoint(0, 0), ventana->size());
        centrada.moveCenter(espacio.center());
        // A window larger than the area would get a negative offset from centring, so its top and
        // left are held at the area's edges.
        centrada.moveTop(qMax(espacio.top(), centrada.top()));
        centrada.moveLeft(qMax(espacio.left(), centrada.left()));
        ventana->move(centrada.topLeft());
    }
}
}
