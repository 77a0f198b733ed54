#pragma once
// The table model every grid of the module uses over a dataset.
//
//   DisplayRole       TextoCampo of the cell (the field descriptor's text);
//                     empty for check-box columns
//   EditRole          the raw value (QVariant: double, int, QDateTime, QString...)
//   CheckStateRole    Checked/Unchecked for 0/1 flags (TnxConjuntoDatos::EsCasilla)
//   TextAlignmentRole numbers to the right
//
// Nothing is done per row until a cell is asked for, so 100,000 rows cost
// only their values. Reading never writes data.
//
// Writing a cell (setData) moves the dataset to that row first (which posts
// a pending edit and commits as the dataset's rules say), puts the row in
// edit and sets the value; the row is posted when the dataset moves to
// another row or when the grid calls Grabar(). Errors are reported through
// the module's error routines and setData returns false.
//
// Columns are the dataset's fields in order unless setColumnas names them.
#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QStringList>

class TnxConjuntoDatos;

class ModeloConjuntoDatos : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloConjuntoDatos(TnxConjuntoDatos *datos = nullptr, QObject *padre = nullptr);

    void setConjunto(TnxConjuntoDatos *datos);
    TnxConjuntoDatos *conjunto() const { return m_datos; }

    // The fields shown, in this order (empty: every field of the dataset).
    void setColumnas(const QStringList &campos);
    QStringList columnas() const { return m_columnas; }
    // Header text of a field (default: the field's name).
    void setTitulo(const QString &campo, const QString &titulo);
    // The dataset's field behind a column (-1 when the dataset lacks it).
    int campoDeColumna(int columna) const;
    int columnaDeCampo(const QString &campo) const;

    // Posts the pending edit; false when it failed (already reported).
    bool Grabar();

    int rowCount(const QModelIndex &padre = QModelIndex()) const override;
    int columnCount(const QModelIndex &padre = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int rol = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int rol = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;

private:
    void conectar();
    void recalcularColumnas();

    QPointer<TnxConjuntoDatos> m_datos;
    QStringList m_columnas;
    QHash<QString, QString> m_titulos;
    std::vector<int> m_campos;   // dataset field of each column
    bool m_reiniciando = false;
};
