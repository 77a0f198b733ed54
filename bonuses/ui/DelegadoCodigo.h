#pragma once
// A grid column holding a code shows its text (calculation type, container
// type); the column is not edited in place.
#include <QStyledItemDelegate>

class DelegadoCodigo : public QStyledItemDelegate {
public:
    DelegadoCodigo(QString (*texto)(const QString &), QObject *padre) : QStyledItemDelegate(padre), m_texto(texto) {}
    QString displayText(const QVariant &v, const QLocale &) const override { return m_texto(v.toString()); }
    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override { return nullptr; }

private:
    QString (*m_texto)(const QString &);
};
