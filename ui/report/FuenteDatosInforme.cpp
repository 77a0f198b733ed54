/*
 * Gives the report engine rows and fields from memory or from an item model, and keeps the
 * datasets of a print under their names. Field and dataset names are looked up in upper case, so
 * their case does not matter. A field is resolved once to an index through indiceCampo() and then
 * read by row with valor().
 */
#include "ui/report/FuenteDatosInforme.h"

#include <QAbstractItemModel>

int FuenteDatosInforme::indiceCampo(const QString &nombre) const
{
    const QStringList c = campos();
    for (int i = 0; i < c.size(); ++i)
        if (c.at(i).compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

FuenteMemoria::FuenteMemoria(QStringList campos) : m_campos(std::move(campos))
{
    // When two fields share a name the later one takes the entry.
    for (int i = 0; i < m_campos.size(); ++i)
        m_indice.insert(m_campos.at(i).toUpper(), i);
}

void FuenteMemoria::agregarFila(QVector<QVariant> valores)
{
    // Short rows are filled with null values and long ones cut, so valor() can check the column
    // against the field list alone.
    valores.resize(m_campos.size());
    m_filas.append(std::move(valores));
}

void FuenteMemoria::agregarFila(const QHash<QString, QVariant> &valores)
{
    QVector<QVariant> fila(m_campos.size());
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        const int i = indiceCampo(it.key());
        // Names that are not fields are dropped; fields without a pair stay null.
        if (i >= 0)
            fila[i] = it.value();
    }
    m_filas.append(std::move(fila));
}

int FuenteMemoria::indiceCampo(const QString &nombre) const
{
    return m_indice.value(nombre.toUpper(), -1);
}

QVariant FuenteMemoria::valor(int fila, int campo) const
{
    // The -1 of an absent field or of a position before the first row reads as null.
    if (fila < 0 || fila >= m_filas.size() || campo < 0 || campo >= m_campos.size())
        return {};
    return m_filas.at(fila).at(campo);
}

FuenteModelo::FuenteModelo(const QAbstractItemModel *modelo) : m_modelo(modelo)
{
    if (!m_modelo)
        return;
    // The columns are read once, here; filas() asks the model each time, so later rows are seen
    // but later columns are not.
    for (int c = 0; c < m_modelo->columnCount(); ++c) {
        QVariant n = m_modelo->headerData(c, Qt::Horizontal, Qt::UserRole);
        if (!n.isValid() || n.toString().isEmpty())
            n = m_modelo->headerData(c, Qt::Horizontal, Qt::DisplayRole);
        m_campos << n.toString();
        m_indice.insert(n.toString().toUpper(), c);
    }
}

int FuenteModelo::filas() const
{
    return m_modelo ? m_modelo->rowCount() : 0;
}

int FuenteModelo::indiceCampo(const QString &nombre) const
{
    return m_indice.value(nombre.toUpper(), -1);
}

QVariant FuenteModelo::valor(int fila, int campo) const
{
    if (!m_modelo)
        return {};
    return m_modelo->data(m_modelo->index(fila, campo), Qt::EditRole);
}

QString FuenteModelo::textoVisible(int fila, int campo) const
{
    if (!m_modelo)
        return QString();
    const QVariant d = m_modelo->data(m_modelo->index(fila, campo), Qt::DisplayRole);
    // Only text counts as formatted by the model: a stored 12.5 shown as "12,50 €" is returned,
    // while a number shown as a number is left to the engine.
    if (d.metaType().id() != QMetaType::QString)
        return QString();
    const QVariant e = m_modelo->data(m_modelo->index(fila, campo), Qt::EditRole);
    // A model that shows the stored text unchanged has nothing to add.
    if (e.metaType().id() == QMetaType::QString)
        return QString();
    return d.toString();
}

void RegistroFuentes::registrar(const QString &nombre, std::shared_ptr<const FuenteDatosInforme> fuente)
{
    // The name is kept as given for nombres(). Registering it again, in any case, replaces the
    // dataset.
    m_fuentes.insert(nombre.toUpper(), {nombre, std::move(fuente)});
}

void RegistroFuentes::quitar(const QString &nombre)
{
    m_fuentes.remove(nombre.toUpper());
}

void RegistroFuentes::limpiar()
{
    m_fuentes.clear();
    m_maestro.clear();
}

const FuenteDatosInforme *RegistroFuentes::fuente(const QString &nombre) const
{
    auto it = m_fuentes.constFind(nombre.toUpper());
    // The pointer is not owned by the caller and may dangle once the dataset is replaced or
    // removed.
    return it == m_fuentes.cend() ? nullptr : it->second.get();
}

QStringList RegistroFuentes::nombres() const
{
    QStringList r;
    for (const auto &p : m_fuentes)
        r << p.first;
    // QHash has no fixed order; sorting makes the list repeatable.
    r.sort();
    return r;
}
