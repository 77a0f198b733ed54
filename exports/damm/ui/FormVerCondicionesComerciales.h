#pragma once
// "Condiciones Comerciales DAMM": the commercial conditions of the
// distributor's customers with Damm, edited in a grid (the free texts may
// not hold ';' or line breaks: the file would break), filled once from the
// customers' prices when the table is empty, exported as
// "CondicionesComerciales_DAMM.txt". "Borrar Cliente" deletes the chosen
// rows after the "Eliminar LÍneas" list and a confirmation.
#include <QDialog>
#include <QVector>
#include <memory>

#include "exports/damm/CondicionesDamm.h"

class QLabel;
class QPushButton;
class QTableWidget;
class TDatosOperadores;
class TnxDBGrid;
class TnxIBDataSet;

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
