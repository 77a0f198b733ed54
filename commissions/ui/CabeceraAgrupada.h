#pragma once
// A grid header of two rows: above, the title of the group a column belongs
// to, drawn once across the neighbouring columns of the same group; below,
// the column's own title. A group may be tinted (its title and its columns'
// titles). Columns without a group show their title over both rows.
#include <QColor>
#include <QHash>
#include <QHeaderView>
#include <functional>

class CabeceraAgrupada : public QHeaderView {
    Q_OBJECT
public:
    explicit CabeceraAgrupada(QWidget *padre = nullptr);

    // The group of a field (the model's column is named by its header's
    // Qt::UserRole data, else by the grid's field list through Campo).
    void setGrupo(const QString &campo, const QString &titulo, const QColor &tinte = QColor());
    std::function<QString(int logico)> Campo;
    QString GrupoDe(int logico) const;

protected:
    QSize sectionSizeFromContents(int logico) const override;
    void paintSection(QPainter *p, const QRect &r, int logico) const override;

private:
    struct Grupo {
        QString titulo;
        QColor tinte;
    };
    QHash<QString, Grupo> m_grupos;
};
