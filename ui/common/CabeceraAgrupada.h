#pragma once
// The column header of every grid of the module.
//
// A title may hold "~", the line break of a two-line title
// ("Día del~Movimiento", "Total~Palets"): it is shown on two lines.
// Neighbouring columns whose titles share the first line ("Stock 1~Actual",
// "Stock 1~Entradas") read as one group: the shared line is drawn once
// across them, each column's own line below it.
//
// A window may also put columns in a named group of its own (setGrupo),
// optionally tinted: the group's title above, the column's title below.
// Columns in no group show their title over both rows.
#include <QColor>
#include <QHash>
#include <QHeaderView>
#include <functional>

class CabeceraAgrupada : public QHeaderView {
    Q_OBJECT
public:
    explicit CabeceraAgrupada(QWidget *padre = nullptr);

    // The group of a field (the model's column is named through Campo).
    void setGrupo(const QString &campo, const QString &titulo, const QColor &tinte = QColor());
    std::function<QString(int logico)> Campo;
    // The named group of a column, or the first line it shares with a
    // neighbour; empty when it stands alone.
    QString GrupoDe(int logico) const;

    // The lines of a title: "A~B" -> {"A", "B"}.
    static QStringList Lineas(const QString &titulo);
    // A title on one line, as lists and dialogs show it ("A B").
    static QString EnUnaLinea(const QString &titulo);

    // Two rows when a title has two lines or a column has a group.
    bool DosFilas() const;
    QSize sizeHint() const override;

protected:
    QSize sectionSizeFromContents(int logico) const override;
    void paintSection(QPainter *p, const QRect &r, int logico) const override;

private:
    struct Grupo {
        QString titulo;
        QColor tinte;
    };
    QString titulo(int logico) const;
    const Grupo *grupoNombrado(int logico) const;
    // Own line of a column inside its group (below the group's title).
    QString lineaPropia(int logico) const;
    QHash<QString, Grupo> m_grupos;
};
