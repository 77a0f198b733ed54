/*
 * Paints each header section by itself and still makes neighbouring sections look joined under one
 * group title. Campo turns a logical column into a field name, and the upper-cased name finds the
 * group that setGrupo stored. Painting then works out how far the group reaches on screen, so the
 * result follows columns the user has moved.
 */
#include "commissions/ui/CabeceraAgrupada.h"

#include <QFont>
#include <QPainter>

CabeceraAgrupada::CabeceraAgrupada(QWidget *padre) : QHeaderView(Qt::Horizontal, padre)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setDefaultAlignment(Qt::AlignCenter);
}

void CabeceraAgrupada::setGrupo(const QString &campo, const QString &titulo, const QColor &tinte)
{
    m_grupos.insert(campo.toUpper(), {titulo, tinte});
}

QString CabeceraAgrupada::GrupoDe(int logico) const
{
    const QString campo = Campo ? Campo(logico) : QString();
    // An unknown field yields a default Grupo, hence an empty title.
    return m_grupos.value(campo.toUpper()).titulo;
}

QSize CabeceraAgrupada::sectionSizeFromContents(int logico) const
{
    QSize s = QHeaderView::sectionSizeFromContents(logico);
    // Room for two text lines plus 10 pixels: a font height of 16 gives 42.
    s.setHeight(fontMetrics().height() * 2 + 10);
    return s;
}

void CabeceraAgrupada::paintSection(QPainter *p, const QRect &r, int logico) const
{
    if (!p || !r.isValid())
        return;
    const QString campo = Campo ? Campo(logico) : QString();
    const auto g = m_grupos.constFind(campo.toUpper());
    const QString texto = model() ? model()->headerData(logico, orientation(), Qt::DisplayRole).toString() : QString();
    p->save();
    const QPen borde(palette().color(QPalette::Mid));
    if (g == m_grupos.cend()) {
        p->fillRect(r, palette().button());
        p->setPen(borde);
        p->drawRect(r.adjusted(0, 0, -1, -1));
        p->setPen(palette().color(QPalette::ButtonText));
        p->drawText(r.adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextWordWrap, texto);
        p->restore();
        return;
    }
    const int mitad = r.height() / 2;
    const QRect arriba(r.left(), r.top(), r.width(), mitad);
    // Takes the odd pixel: a height of 41 splits into 20 and 21.
    const QRect abajo(r.left(), r.top() + mitad, r.width(), r.height() - mitad);
    const QBrush fondo = g->tinte.isValid() ? QBrush(g->tinte) : palette().button();
    // The group's title spans the neighbouring columns of the same group,
    // in the order they are shown now.
    const int visual = visualIndex(logico);
    // Visual positions, not logical ones, because neighbours are judged as shown.
    int primero = visual, ultimo = visual;
    while (primero > 0 && GrupoDe(logicalIndex(primero - 1)) == g->titulo)
        --primero;
    while (ultimo < count() - 1 && GrupoDe(logicalIndex(ultimo + 1)) == g->titulo)
        ++ultimo;
    const int x0 = sectionViewportPosition(logicalIndex(primero));
    const int x1 = sectionViewportPosition(logicalIndex(ultimo)) + sectionSize(logicalIndex(ultimo));
    const QRect tramo(x0, arriba.top(), x1 - x0, arriba.height());
    // The frame and title are laid out over the whole run, but only this section's slice may be
    // painted; the other sections paint the rest of the same title.
    p->setClipRect(arriba);
    p->fillRect(arriba, fondo);
    p->setPen(borde);
    p->drawRect(tramo.adjusted(0, 0, -1, -1));
    p->setPen(palette().color(QPalette::ButtonText));
    QFont negrita = font();
    negrita.setBold(true);
    p->setFont(negrita);
    p->drawText(tramo, Qt::AlignCenter, g->titulo);
    p->setClipRect(abajo);
    p->fillRect(abajo, fondo);
    p->setPen(borde);
    p->drawRect(abajo.adjusted(0, 0, -1, -1));
    p->setFont(font());
    p->setPen(palette().color(QPalette::ButtonText));
    p->drawText(abajo.adjusted(2, 0, -2, 0), Qt::AlignCenter, texto);
    p->restore();
}
