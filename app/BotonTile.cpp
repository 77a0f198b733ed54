/*
 * Draws a board tile by hand and lets Enter act like a click. Hover, press and focus changes each
 * lead to a repaint, and paintEvent reads the current state to choose the shade, ring, marker and
 * picture. It paints in layers, face first and caption last, so the order of its blocks decides
 * what lies on top. Caption and picture are the text and icon of QAbstractButton, set by the
 * creator of the tile.
 */
#include "app/BotonTile.h"
#include "app/MensajesApp.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

BotonTile::BotonTile(const QString &titulo, bool listado, const QColor &color, QWidget *parent)
    : QAbstractButton(parent), m_listado(listado), m_color(color)
{
    setText(titulo);
    setAccessibleName(titulo);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMaximumSize(380, 180);
}

QSize BotonTile::sizeHint() const { return {280, 140}; }
QSize BotonTile::minimumSizeHint() const { return {200, 100}; }

void BotonTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
    // A pressed tile darkens even under the pointer, because isDown() is tested before the hover
    // flag.
    QColor fondo = m_color;
    if (isDown())
        fondo = fondo.darker(115);
    else if (m_encima)
        fondo = fondo.lighter(112);
    QPainterPath forma;
    forma.addRoundedRect(r, 10, 10);
    p.fillPath(forma, fondo);
    if (hasFocus()) {
        p.setPen(QPen(QColor(255, 255, 255, 220), 3));
        p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 8, 8);
    }
    // Report tiles carry a small marker in a lighter tone.
    if (m_listado) {
        QFont f = font();
        f.setPointSizeF(f.pointSizeF() * 0.8);
        f.setBold(true);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
        p.setFont(f);
        p.setPen(QColor(255, 255, 255, 165));
        p.drawText(r.adjusted(16, 12, -16, -12), Qt::AlignTop | Qt::AlignRight, MensajesApp::kMarcaListado);
    }
    // The picture on a light disc, so that the theme's dark strokes read
    // on every colour of the board.
    if (!icon().isNull()) {
        // The disc follows the tile's height up to 48 pixels: a tile 100 high has a face of 96 and
        // a disc of about 40, while one 140 high reaches the limit.
        const qreal lado = qMin<qreal>(48, r.height() * 0.42);
        const QRectF disco(r.left() + 14, r.top() + 12, lado, lado);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 235));
        p.drawEllipse(disco);
        // The icon takes 62 % of the disc, cut to whole pixels: 29 for a disc of 48.
        const int ic = int(lado * 0.62);
        const QRect zona(int(disco.center().x() - ic / 2.0), int(disco.center().y() - ic / 2.0), ic, ic);
        icon().paint(&p, zona);
    }
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 1.3);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(r.adjusted(16, 12, -16, -14), Qt::AlignBottom | Qt::AlignLeft | Qt::TextWordWrap, text());
}

void BotonTile::keyPressEvent(QKeyEvent *e)
{
    // Handled here so that both Enter keys click; other keys, Space included, stay with the base
    // class.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void BotonTile::enterEvent(QEnterEvent *e)
{
    m_encima = true;
    update();
    QAbstractButton::enterEvent(e);
}

void BotonTile::leaveEvent(QEvent *e)
{
    m_encima = false;
    update();
    QAbstractButton::leaveEvent(e);
}
