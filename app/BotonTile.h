#pragma once
// One tile of the board: a coloured face with its caption, and the small
// "LISTADO" marker on report tiles. Clicked with the mouse, Space or Enter.
#include <QAbstractButton>
#include <QColor>

class BotonTile : public QAbstractButton {
    Q_OBJECT
public:
    BotonTile(const QString &titulo, bool listado, const QColor &color, QWidget *parent = nullptr);
    bool listado() const { return m_listado; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    bool m_listado;
    QColor m_color;
    bool m_encima = false;
};
