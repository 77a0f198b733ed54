/*
 * Gives maintenance grids a delegate that translates stored codes to texts, and builds their row
 * of action buttons. DelegadoCodigos works in one of two modes fixed by its constructor: with
 * m_texto set, the function supplies the text and no editor opens; otherwise m_codigos and
 * m_textos are parallel lists used for both showing and editing.
 */
#include "ui/common/PiezasMantenimiento.h"
#include "db/ErroresBD.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

DelegadoCodigos::DelegadoCodigos(QString codigos, QStringList textos, QObject *padre, Texto otro)
    : QStyledItemDelegate(padre), m_codigos(std::move(codigos)), m_textos(std::move(textos)), m_otro(otro)
{
}

DelegadoCodigos::DelegadoCodigos(Texto texto, QObject *padre) : QStyledItemDelegate(padre), m_texto(texto)
{
}

QString DelegadoCodigos::displayText(const QVariant &v, const QLocale &) const
{
    if (m_texto)
        return m_texto(v.toString());
    const QString c = v.toString().trimmed();
    // The position in m_codigos is also the position in m_textos: with codes "AB", "B" gives 1,
    // the second text. The size test keeps "AB" itself from matching as a substring.
    const int i = c.size() == 1 ? int(m_codigos.indexOf(c)) : -1;
    if (i >= 0)
        return m_textos.value(i);
    return m_otro ? m_otro(c) : c;
}

QWidget *DelegadoCodigos::createEditor(QWidget *padre, const QStyleOptionViewItem &, const QModelIndex &) const
{
    if (m_texto)
        return nullptr;
    auto *c = new QComboBox(padre);
    c->addItems(m_textos);
    return c;
}

void DelegadoCodigos::setEditorData(QWidget *editor, const QModelIndex &i) const
{
    // A letter missing from m_codigos gives -1, so the box opens with nothing chosen and
    // setModelData writes nothing until the user picks an entry.
    if (auto *c = qobject_cast<QComboBox *>(editor))
        c->setCurrentIndex(int(m_codigos.indexOf(i.data(Qt::EditRole).toString().trimmed())));
}

void DelegadoCodigos::setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &i) const
{
    auto *c = qobject_cast<QComboBox *>(editor);
    const int n = c ? c->currentIndex() : -1;
    if (n >= 0 && n < m_codigos.size())
        modelo->setData(i, QString(m_codigos.at(n)), Qt::EditRole);
}

QHBoxLayout *CrearNavegador(QWidget *padre, const AccionesNavegador &acciones)
{
    auto *fila = new QHBoxLayout;
    for (const auto &a : acciones) {
        auto *b = new QPushButton(a.first, padre);
        b->setAutoDefault(false);
        const auto f = a.second;
        QObject::connect(b, &QPushButton::clicked, padre, [f] { Proteger(f); });
        fila->addWidget(b);
    }
    return fila;
}
