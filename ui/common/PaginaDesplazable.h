#pragma once
// A page whose fields need more room than a small screen gives: it scrolls
// instead of making its window taller than the screen. On a screen with
// room enough it shows whole, as before.
//
//   paginas->addTab(PaginaDesplazable(construirFicha()), titulo);
#include <QScrollArea>
class QWidget;

QScrollArea *PaginaDesplazable(QWidget *pagina);
