#pragma once
// Every window of the module opens inside the screen it appears on: a
// window drawn for a large screen is made smaller (down to what its
// controls need; its splitters, scroll areas and tabs take up the
// difference) and centred on that screen's free area. On a larger screen
// it keeps the size it was drawn with.
//
//   AjusteVentanas::Instalar();   // once, when the application exists
#include <QRect>
#include <QSize>

class QWidget;
class QScreen;

namespace AjusteVentanas {
// Watches every window the application shows from now on.
void Instalar();
// The room a window may take on that screen: its free area, less a panel
// when the desktop does not say where its panel is, less the window's
// title bar and borders.
QRect Espacio(const QScreen *pantalla, const QWidget *ventana);
// Fits one window now (also when it is already on screen).
void Ajustar(QWidget *ventana);

// What is kept for a panel the desktop does not report, and for a title
// bar and borders not yet known.
inline constexpr int kPanel = 28;
inline constexpr int kTitulo = 30;
inline constexpr int kBorde = 4;
}
