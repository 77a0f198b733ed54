/*
 * Draws a horizontal header in one or two rows, with group titles spanning their columns. A
 * column's group comes from grupoNombrado, which looks up m_grupos through Campo, or else from a
 * first title line shared with a visible neighbour. GrupoDe joins both sources, and the size and
 * paint methods build on it. Titles are read from the model and groups are worked out again at
 * each call, so moving or hiding columns regroups them without stored state.
 */
#include "ui/common/CabeceraAgrupada.h"

#include <QFont>
#include <QPainter>
#include <QStyle>

CabeceraAgrupada::CabeceraAgrupada(QWidget *padre) : QHeaderView(Qt::Horizontal, padre)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    // A title that changes may change the header's height.
    connect(this, &QHeaderView::sectionCountChanged, this, [this] { updateGeometry(); });
}

void CabeceraAgrupada::setGrupo(const QString &campo, const QString &titulo, const QColor &tinte)
{
    // Keys are held in upper case, and grupoNombrado does the same to the field name, so case does
    // not matter. A second call for the same field replaces its group.
    m_grupos.insert(campo.toUpper(), {titulo, tinte});
    updateGeometry();
    viewport()->update();
}

QStringList CabeceraAgrupada::Lineas(const QString &titulo)
{
    const int i = titulo.indexOf(QLatin1Char('~'));
    if (i < 0)
        return {titulo};
    // Only the first "~" splits, so there are at most two lines: "A~B~C" gives "A" and "B C".
    return {titulo.left(i).trimmed(), titulo.mid(i + 1).trimmed().replace(QLatin1Char('~'), QLatin1Char(' '))};
}

QString CabeceraAgrupada::EnUnaLinea(const QString &titulo)
{
    return Lineas(titulo).join(QLatin1Char(' '));
}

QString CabeceraAgrupada::titulo(int logico) const
{
    return model() ? model()->headerData(logico, orientation(), Qt::DisplayRole).toString() : QString();
}

const CabeceraAgrupada::Grupo *CabeceraAgrupada::grupoNombrado(int logico) const
{
    // Without Campo a column cannot be tied to a field, so named groups have no effect on it until
    // that function is set.
    if (m_grupos.isEmpty() || !Campo)
        return nullptr;
    const auto g = m_grupos.constFind(Campo(logico).toUpper());
    return g == m_grupos.cend() ? nullptr : &g.value();
}

QString CabeceraAgrupada::GrupoDe(int logico) const
{
    // A named group wins over a shared first line.
    if (const Grupo *g = grupoNombrado(logico))
        return g->titulo;
    const QStringList l = Lineas(titulo(logico));
    if (l.size() < 2)
        return QString();
    // The first line is a group only when a neighbour shares it.
    const int v = visualIndex(logico);
    // Only the columns directly beside it in shown order count. "Stock 1~Actual" at position 3 and
    // "Stock 1~Entradas" at 4 form a group; drag one away and both stand alone. A hidden
    // neighbour, or one in a named group, does not count, and the search does not go past it.
    for (int vecino : {v - 1, v + 1}) {
        if (vecino < 0 || vecino >= count())
            continue;
        const int o = logicalIndex(vecino);
        if (isSectionHidden(o) || grupoNombrado(o))
            continue;
        const QStringList lo = Lineas(titulo(o));
        if (lo.size() == 2 && lo.first() == l.first())
            return l.first();
    }
    return QString();
}

QString CabeceraAgrupada::lineaPropia(int logico) const
{
    if (grupoNombrado(logico))
        return EnUnaLinea(titulo(logico));
    // value(1) gives an empty string when the title has a single line.
    return Lineas(titulo(logico)).value(1);
}

bool CabeceraAgrupada::DosFilas() const
{
    // One named group is enough for two rows, even if its column is hidden or absent.
    if (!m_grupos.isEmpty())
        return true;
    for (int i = 0; i < count(); ++i)
        if (!isSectionHidden(i) && titulo(i).contains(QLatin1Char('~')))
            return true;
    return false;
}

QSize CabeceraAgrupada::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    const int una = fontMetrics().height() + 8;
    // With a font height of 15, two rows take 15 * 2 + 10 = 40 pixels and a single row at least 15
    // + 8 = 23. sectionSizeFromContents uses the same two-row sum, and both must change together.
    s.setHeight(DosFilas() ? fontMetrics().height() * 2 + 10 : qMax(s.height(), una));
    return s;
}

QSize CabeceraAgrupada::sectionSizeFromContents(int logico) const
{
    QSize s = QHeaderView::sectionSizeFromContents(logico);
    // Wide enough for the longest line of its own title.
    int ancho = 0;
    const QString grupo = GrupoDe(logico);
    // The group's title is left out of the width because it spread over several columns; only the
    // column's own line must fit.
    const QStringList lineas = grupo.isEmpty() ? Lineas(titulo(logico)) : QStringList{lineaPropia(logico)};
    for (const QString &l : lineas)
        ancho = qMax(ancho, fontMetrics().horizontalAdvance(l));
    s.setWidth(ancho + 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 4);
    if (DosFilas())
        s.setHeight(fontMetrics().height() * 2 + 10);
    return s;
}

void CabeceraAgrupada::paintSection(QPainter *p, const QRect &r, int logico) const
{
    if (!p || !r.isValid())
        return;
    const QString texto = titulo(logico);
    const Grupo *nombrado = grupoNombrado(logico);
    const QString grupo = GrupoDe(logico);
    p->save();
    const QPen borde(palette().color(QPalette::Mid));
    const QColor tinta = palette().color(QPalette::ButtonText);
    // A column on its own fills the full height, and a two-line title is drawn with a line break
    // in the middle.
    if (grupo.isEmpty()) {
        p->fillRect(r, palette().button());
        p->setPen(borde);
        p->drawRect(r.adjusted(0, 0, -1, -1));
        p->setPen(tinta);
        p->drawText(r.adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextWordWrap, Lineas(texto).join(QLatin1Char('\n')));
        p->restore();
        return;
    }
    const int mitad = r.height() / 2;
    const QRect arriba(r.left(), r.top(), r.width(), mitad);
    // The lower row takes the odd pixel: a height of 41 gives 20 above and 21 below, with no gap
    // between.
    const QRect abajo(r.left(), r.top() + mitad, r.width(), r.height() - mitad);
    const QBrush fondo = nombrado && nombrado->tinte.isValid() ? QBrush(nombrado->tinte) : palette().button();
    // The group's title spans the neighbouring columns of the same group,
    // in the order they are shown now.
    const int visual = visualIndex(logico);
    int primero = visual, ultimo = visual;
    // Widens the span left and right while the neighbours report the same group title, so named
    // groups are matched by title too.
    while (primero > 0 && GrupoDe(logicalIndex(primero - 1)) == grupo)
        --primero;
    while (ultimo < count() - 1 && GrupoDe(logicalIndex(ultimo + 1)) == grupo)
        ++ultimo;
    const int x0 = sectionViewportPosition(logicalIndex(primero));
    const int x1 = sectionViewportPosition(logicalIndex(ultimo)) + sectionSize(logicalIndex(ultimo));
    const QRect tramo(x0, arriba.top(), x1 - x0, arriba.height());
    // Each column draws the whole group title but is clipped to its own slice, so the slices join
    // into one centred text. With columns at 100 and 160, 60 and 80 wide, the span runs from 100
    // to 240; the first paints up to 160 and the second the rest. A column repainted alone
    // therefore still shows its right part.
    p->setClipRect(arriba);
    p->fillRect(arriba, fondo);
    p->setPen(borde);
    p->drawRect(tramo.adjusted(0, 0, -1, -1));
    p->setPen(tinta);
    QFont negrita = font();
    negrita.setBold(true);
    p->setFont(negrita);
    p->drawText(tramo, Qt::AlignCenter, grupo);
    p->setClipRect(abajo);
    p->fillRect(abajo, fondo);
    p->setPen(borde);
    p->drawRect(abajo.adjusted(0, 0, -1, -1));
    p->setFont(font());
    p->setPen(tinta);
    p->drawText(abajo.adjusted(2, 0, -2, 0), Qt::AlignCenter, lineaPropia(logico));
    p->restore();
}
