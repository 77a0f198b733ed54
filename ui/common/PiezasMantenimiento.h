#pragma once
// Pieces the rule maintenance windows share (bonuses, complex commissions):
//
//   - a grid column holding a one-letter code shows its text, and is either
//     chosen from the entry list or not edited in place (DelegadoCodigos);
//   - a grid column shown but never edited in place (DelegadoSoloLectura);
//   - the navigator under a rule page: one button an action, each run
//     through the module's guard (CrearNavegador).
#include "ui/common/TnxDBGrid.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>

class QHBoxLayout;
class QWidget;

class DelegadoCodigos : public QStyledItemDelegate {
public:
    using Texto = QString (*)(const QString &);
    // The codes, one letter each, and their texts in the same order; the
    // column is edited with the list of texts. An unknown code shows as it
    // is, or through otro.
    DelegadoCodigos(QString codigos, QStringList textos, QObject *padre, Texto otro = nullptr);
    // The text of each code from a function; not edited in place.
    DelegadoCodigos(Texto texto, QObject *padre);

    QString displayText(const QVariant &v, const QLocale &) const override;
    QWidget *createEditor(QWidget *padre, const QStyleOptionViewItem &, const QModelIndex &) const override;
    void setEditorData(QWidget *editor, const QModelIndex &i) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &i) const override;

private:
    QString m_codigos;
    QStringList m_textos;
    Texto m_otro = nullptr;
    Texto m_texto = nullptr;
};

class DelegadoSoloLectura : public DelegadoRejilla {
public:
    using DelegadoRejilla::DelegadoRejilla;
    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override { return nullptr; }
};

using AccionesNavegador = QList<QPair<QString, std::function<void()>>>;
// The buttons in a row, in order; none is the window's default button.
QHBoxLayout *CrearNavegador(QWidget *padre, const AccionesNavegador &acciones);
