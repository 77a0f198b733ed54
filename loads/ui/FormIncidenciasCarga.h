#pragma once
// "Incidencias en la Carga del Reparto": the short articles ("Resumen"),
// each with the share-out of its stock; the order lines of those articles
// as a pivot ("Detalle"), whose cells lead to the line's quantity window;
// and the detail exported to a spreadsheet, HTML or text.
#include "loads/IncidenciasCarga.h"

#include <QDialog>
#include <functional>

class QPushButton;
class QTabWidget;
class QTableView;
class TMantenimientoReparto;
class TnxDBGrid;

class TFormIncidenciasCarga : public QDialog {
    Q_OBJECT
public:
    // The summary of faltas is filled; the detail is built here.
    TFormIncidenciasCarga(TMantenimientoReparto &mant, TIncidenciasCarga &faltas, QWidget *padre = nullptr);

    // Builds the detail again, from the order lines read again (after a
    // change), and shows it.
    void Reconstruir();
    // A click on a pivot cell: its order and line become the selected ones
    // and the title tells the cell.
    void SeleccionarCelda(const QModelIndex &i);
    // "Modificar Cantidad Linea".
    void ModificarCantidad();
    // "Reasignar Artículos/Faltas" for the focused summary row.
    void Reasignar();
    // The exports of the detail: 0 spreadsheet, 1 HTML, 2 text.
    void Exportar(int tipo);

    int LineaSeleccionada() const { return m_linea; }
    int PedidoSeleccionado() const { return m_pedido; }
    ModeloPivoteFaltas &Pivote() { return *m_pivote; }

    // The windows it opens; tests may replace them. True when they changed
    // something.
    std::function<bool(int IdLinea)> AbrirCantidad;
    std::function<bool(int IdArticulo)> AbrirReasignacion;

    QTabWidget *paginas = nullptr;
    TnxDBGrid *rejillaResumen = nullptr, *rejillaDetalle = nullptr;
    QTableView *vistaPivote = nullptr;
    QPushButton *btReasignar = nullptr, *btModificar = nullptr;

private:
    void mostrarDetalle(bool releer);

    TMantenimientoReparto &m_mant;
    TIncidenciasCarga &m_faltas;
    ModeloPivoteFaltas *m_pivote = nullptr;
    int m_pedido = 0, m_linea = 0;
};
