/*
 * Presents a dataset to Qt views as a table and writes edited cells back to it. The dataset's
 * signals are turned into the matching model notifications, so views follow resets, insertions,
 * deletions and row changes without polling. Every cell access goes through m_campos, which maps a
 * visible column to a dataset field and is rebuilt whenever the dataset or the column list
 * changes. Edits run inside Proteger and report success through a flag set as the last step.
 */
#include "db/ModeloConjuntoDatos.h"
#include "db/ErroresBD.h"
#include "db/TnxConjuntoDatos.h"

ModeloConjuntoDatos::ModeloConjuntoDatos(TnxConjuntoDatos *datos, QObject *padre) : QAbstractTableModel(padre)
{
    setConjunto(datos);
}

void ModeloConjuntoDatos::setConjunto(TnxConjuntoDatos *datos)
{
    beginResetModel();
    // The old dataset must be disconnected before the pointer changes, or its later signals would
    // still insert and remove rows in this model.
    if (m_datos)
        disconnect(m_datos, nullptr, this, nullptr);
    m_datos = datos;
    conectar();
    recalcularColumnas();
    endResetModel();
}

void ModeloConjuntoDatos::conectar()
{
    if (!m_datos)
        return;
    connect(m_datos, &TnxConjuntoDatos::antesDeReiniciar, this, [this] {
        // The flag lets only the first of several reset announcements call beginResetModel, since
        // Qt needs each begin matched by exactly one end.
        if (!m_reiniciando) {
            m_reiniciando = true;
            beginResetModel();
        }
    });
    connect(m_datos, &TnxConjuntoDatos::reiniciado, this, [this] {
        // Columns are rebuilt before endResetModel because views ask for the new column count and
        // headers as soon as the reset ends.
        recalcularColumnas();
        if (m_reiniciando) {
            m_reiniciando = false;
            endResetModel();
        }
    });
    // Insertions and deletions come as signal pairs: the dataset announces the row, changes its
    // row count, then confirms. Qt requires the begin call to come before the change and the end
    // call after it.
    connect(m_datos, &TnxConjuntoDatos::filaPorInsertar, this,
            [this](int f) { beginInsertRows(QModelIndex(), f, f); });
    connect(m_datos, &TnxConjuntoDatos::filaInsertada, this, [this](int) { endInsertRows(); });
    connect(m_datos, &TnxConjuntoDatos::filaPorBorrar, this,
            [this](int f) { beginRemoveRows(QModelIndex(), f, f); });
    connect(m_datos, &TnxConjuntoDatos::filaBorrada, this, [this](int) { endRemoveRows(); });
    connect(m_datos, &TnxConjuntoDatos::filaCambiada, this, [this](int f) {
        // With no columns or a row out of range, index() would give invalid indexes, so nothing is
        // emitted.
        if (f >= 0 && f < rowCount() && columnCount() > 0)
            emit dataChanged(index(f, 0), index(f, columnCount() - 1));
    });
}

void ModeloConjuntoDatos::setColumnas(const QStringList &campos)
{
    beginResetModel();
    m_columnas = campos;
    recalcularColumnas();
    endResetModel();
}

void ModeloConjuntoDatos::setTitulo(const QString &campo, const QString &titulo)
{
    // Titles are keyed in upper case and headerData looks them up the same way, so the case of the
    // field name does not matter.
    m_titulos.insert(campo.toUpper(), titulo);
    const int c = columnaDeCampo(campo);
    if (c >= 0)
        emit headerDataChanged(Qt::Horizontal, c, c);
}

void ModeloConjuntoDatos::recalcularColumnas()
{
    m_campos.clear();
    if (!m_datos)
        return;
    if (m_columnas.isEmpty()) {
        for (int i = 0; i < m_datos->NumCampos(); ++i)
            m_campos.push_back(i);
    } else {
        // A requested field that the dataset lacks still takes its place, with -1. If A and B are
        // fields 0 and 1 and X does not exist, the list A, X, B gives 0, -1, 1, and the X column
        // shows empty cells.
        for (const QString &c : m_columnas)
            m_campos.push_back(m_datos->IndiceCampo(c));
    }
}

int ModeloConjuntoDatos::campoDeColumna(int columna) const
{
    return columna >= 0 && size_t(columna) < m_campos.size() ? m_campos[size_t(columna)] : -1;
}

int ModeloConjuntoDatos::columnaDeCampo(const QString &campo) const
{
    if (!m_datos)
        return -1;
    const int f = m_datos->IndiceCampo(campo);
    // The test f >= 0 keeps an unknown field from matching a column that itself holds -1.
    for (size_t i = 0; i < m_campos.size(); ++i)
        if (m_campos[i] == f && f >= 0)
            return int(i);
    return -1;
}

int ModeloConjuntoDatos::rowCount(const QModelIndex &padre) const
{
    // Reports no rows during a reset, so a view cannot ask for rows that are being replaced. A
    // valid parent also gives 0 because table cells have no children.
    return padre.isValid() || !m_datos || m_reiniciando ? 0 : m_datos->NumFilas();
}

int ModeloConjuntoDatos::columnCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : int(m_campos.size());
}

QVariant ModeloConjuntoDatos::data(const QModelIndex &indice, int rol) const
{
    if (!m_datos || !indice.isValid() || indice.row() >= m_datos->NumFilas())
        return QVariant();
    const int campo = campoDeColumna(indice.column());
    if (campo < 0)
        return QVariant();
    const int fila = indice.row();
    switch (rol) {
    case Qt::DisplayRole:
        if (m_datos->EsCasilla(campo))
            return QVariant();
        return m_datos->TextoCampo(fila, campo);
    case Qt::EditRole:
        return m_datos->Valor(fila, campo);
    case Qt::CheckStateRole:
        if (!m_datos->EsCasilla(campo))
            return QVariant();
        return m_datos->Doble(fila, campo) != 0 ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (EsNumerico(m_datos->Tipo(campo)) && !m_datos->EsCasilla(campo))
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    default:
        return QVariant();
    }
}

bool ModeloConjuntoDatos::setData(const QModelIndex &indice, const QVariant &valor, int rol)
{
    if (!m_datos || !indice.isValid() || (rol != Qt::EditRole && rol != Qt::CheckStateRole))
        return false;
    const int campo = campoDeColumna(indice.column());
    if (campo < 0)
        return false;
    bool hecho = false;
    Proteger([&] {
        // Moves only when the row differs, so several cells of one row are changed within the same
        // edit. If the move fails, hecho stays false and nothing is written.
        if (indice.row() != m_datos->FilaActual() && !m_datos->IrA(indice.row()))
            return;
        m_datos->Edit();
        // Qt::Checked is 2 but the field stores 1, so 2 becomes 1 and any other state becomes 0.
        if (rol == Qt::CheckStateRole)
            m_datos->SetValor(campo, valor.toInt() == Qt::Checked ? 1 : 0);
        else
            m_datos->SetValor(campo, valor);
        hecho = true;
    });
    return hecho;
}

bool ModeloConjuntoDatos::Grabar()
{
    if (!m_datos)
        return false;
    bool hecho = false;
    Proteger([&] {
        m_datos->Post();
        hecho = true;
    });
    return hecho;
}

Qt::ItemFlags ModeloConjuntoDatos::flags(const QModelIndex &indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    const int campo = campoDeColumna(indice.column());
    if (!m_datos || campo < 0)
        return f;
    const bool escribible = m_datos->Editable() && !m_datos->SoloLectura(campo);
    // A check-box column becomes checkable rather than editable, so no text editor opens over the
    // box.
    if (m_datos->EsCasilla(campo)) {
        if (escribible)
            f |= Qt::ItemIsUserCheckable;
    } else if (escribible) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

QVariant ModeloConjuntoDatos::headerData(int seccion, Qt::Orientation o, int rol) const
{
    if (o != Qt::Horizontal || rol != Qt::DisplayRole)
        return QAbstractTableModel::headerData(seccion, o, rol);
    const int campo = campoDeColumna(seccion);
    if (!m_datos || campo < 0) {
        // Before the dataset opens the columns already read by their titles.
        if (seccion < 0 || seccion >= m_columnas.size())
            return QVariant();
        // A requested column whose field is missing from an open dataset also ends here and shows
        // its title or the requested name.
        const QString &nombre = m_columnas.at(seccion);
        return m_titulos.value(nombre.toUpper(), nombre);
    }
    const QString nombre = m_datos->NombreCampo(campo);
    return m_titulos.value(nombre.toUpper(), nombre);
}
