#pragma once
// What the history windows' grids share: numbers that are 0 show nothing,
// the focused grid's current row in sky blue with a bold blue font, and the
// title click that offers to sort by the column.
#include <QStyledItemDelegate>
#include <functional>

class TnxDBGrid;

class DelegadoHistorico : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DelegadoHistorico(TnxDBGrid *rejilla);

protected:
    void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const override;

private:
    TnxDBGrid *m_rejilla;
};

// A click on a column title: with no origin (a computed column) the
// refusal "No se puede ordenar por el Campo " + title; otherwise the menu
// of the two directions at the mouse, and the chosen one sorts.
// origen(campo) gives the column's origin; ordenar(campo, descendente).
void InstalarOrdenTitulos(TnxDBGrid *rejilla, std::function<QString(const QString &)> origen,
                          std::function<void(const QString &, bool)> ordenar);
// The footer text of a total: "#,##0." and the decimals, or "#,###" with
// none.
QString TextoPie(double Valor, int Decimales);
// The refusal alone (tests): true when the column cannot be sorted and the
// message was shown.
bool RechazarOrdenTitulo(TnxDBGrid *rejilla, int columna, const std::function<QString(const QString &)> &origen);
