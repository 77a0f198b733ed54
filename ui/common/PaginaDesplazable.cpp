/*
 * Puts a page inside a frameless scroll area that takes over the page's parent and derives its
 * object name from the page's.
 */
#include "ui/common/PaginaDesplazable.h"

#include <QScrollArea>

QScrollArea *PaginaDesplazable(QWidget *pagina)
{
    auto *area = new QScrollArea(pagina ? pagina->parentWidget() : nullptr);
    area->setObjectName(pagina ? pagina->objectName() + QStringLiteral("Desplazable") : QString());
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(pagina);
    return area;
}
