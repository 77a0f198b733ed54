#pragma once
// "Condiciones Comerciales DAMM": the commercial conditions of the
// distributor's customers with Damm, edited in a grid (the free texts may
// not hold ';' or line breaks: the file would break), filled once from the
// customers' prices when the table is empty, exported as
// "CondicionesComerciales_DAMM.txt". "Borrar Cliente" deletes the chosen
// rows after the "Eliminar LÍneas" list and a confirmation.
#include <QDialog>
#include <QHash>
#include <QVector>
#include <memory>

#include "exports/damm/CondicionesDamm.h"
#include "ui/common/TnxDBGrid.h"

class QLabel;
class QPushButton;
class QTableWidget;
class TDatosOperadores;
class TnxIBDataSet;

// A choice of a conditions column: the code stored and the text shown.
struct OpcionCondicion {
    QString Codigo, Texto;
};

// The columns of the grid chosen from a fixed list, by field name:
// PERIODO, TIPOCONDICION, MODALIDAD, OBJETIVO_TIPO, APLICABLE, MOTIVOALTA
// and NM.
const QHash<QString, QVector<OpcionCondicion>> &OpcionesCondiciones();

// The editors of the conditions grid: a drop-down in those columns (it
// shows the text of the stored code, an unknown code as it stands so that
// nothing is lost, and stores the code of the text chosen), the grid's own
// editors in the rest. Columns are found by their field, so a layout the
// user rearranged keeps them.
class DelegadoOpcionesCondiciones : public DelegadoRejilla {
    Q_OBJECT
public:
    explicit DelegadoOpcionesCondiciones(TnxDBGrid *rejilla);
    void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const override;
    QWidget *createEditor(QWidget *padre, const QStyleOptionViewItem &o, const QModelIndex &i) const override;
    void setEditorData(QWidget *editor, const QModelIndex &i) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &i) const override;
    // The choices of the column of that cell (null: a column of free value).
    const QVector<OpcionCondicion> *Opciones(const QModelIndex &i) const;
};

class TFormVerCondicionesComerciales : public QDialog {
    Q_OBJECT
public:
    TFormVerCondicionesComerciales(TDatosOperadores &datos, int IdFabricante, QWidget *padre = nullptr);
    ~TFormVerCondicionesComerciales() override;

    TnxIBDataSet &Condiciones() { return *m_condiciones; }
    bool Guardar();
    // The chosen rows go to the delete list; false when none is chosen.
    bool BorrarCliente();
    bool Exportar();

    TnxDBGrid *rjCondiciones = nullptr;
    QLabel *lbConcesionario = nullptr, *lbCliente = nullptr, *lbArticulo = nullptr;
    QPushButton *btGuardar = nullptr, *btBorrar = nullptr, *btInsertar = nullptr, *btExportar = nullptr, *btCerrar = nullptr;

private:
    void mostrarFila();
    void prepararColumnas();
    TDatosOperadores &m_datos;
    std::unique_ptr<TnxIBDataSet> m_condiciones;
};

// "Eliminar LÍneas": the rows about to go, each ticked "Eliminar".
class TFormEliminarLineasCondicionesComerciales_Damm : public QDialog {
    Q_OBJECT
public:
    struct Linea {
        QString Cliente, NombreCliente, Articulo, NombreArticulo, Referencia;
    };
    TFormEliminarLineasCondicionesComerciales_Damm(const QVector<Linea> &lineas, QWidget *padre = nullptr);
    // The ticked rows.
    QVector<CondicionesDamm::ClaveCondicion> Marcadas() const;
    QTableWidget *tabla = nullptr;

private:
    QVector<Linea> m_lineas;
};
