#pragma once
// "   Movimiento Diario de Almacén": one warehouse's day listing in a grid,
// the navigator over the list of days, and the buttons that generate,
// find, select, confirm, print and export it. The rules live in
// TMovimientoDiarioAlmacen and TDatosAlmacen; this window shows them.
#include "warehouse/MovimientoDiarioAlmacen.h"

#include "ui/common/TnxDBGrid.h"

#include <QDialog>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;
class TDatos;

class TFormMovimientoDiarioAlmacen : public QDialog {
    Q_OBJECT
public:
    explicit TFormMovimientoDiarioAlmacen(TDatos &datos, QWidget *padre = nullptr);
    ~TFormMovimientoDiarioAlmacen() override;

    TDatosAlmacen &Datos() { return *m_datos; }
    TMovimientoDiarioAlmacen &Movimiento() { return *m_mov; }

    // Loads the list of days and shows the last one.
    void Inicializar();
    // The buttons' work (each asks through its dialog).
    void GenerarNuevo();
    void Buscar();
    void Seleccionar();
    void EliminarRegistro();
    void ConfirmarAjuste();
    void Listado();
    void Excel();
    // The navigator.
    void IrA(int fila);
    // The header and the navigator's state from the day shown.
    void MostrarCabecera();

    QLabel *lbAlmacen = nullptr, *lbFecha = nullptr, *lbMes = nullptr, *lbPosicion = nullptr, *lbEspera = nullptr;
    QProgressBar *pbEspera = nullptr;
    QToolButton *btPrimero = nullptr, *btAnterior = nullptr, *btSiguiente = nullptr, *btUltimo = nullptr,
                *btEliminar = nullptr;
    QPushButton *btGenerar = nullptr, *btBuscar = nullptr, *btSeleccionar = nullptr, *btConfirmar = nullptr,
                *btListado = nullptr, *btExcel = nullptr;
    TnxDBGrid *rejilla = nullptr;

private:
    void construir();
    void esperando(bool si);
    std::unique_ptr<TDatosAlmacen> m_datos;
    std::unique_ptr<TMovimientoDiarioAlmacen> m_mov;
};

// The grid's cells: the day in bold red, the rest dark grey; a confirmed
// row grey italic, bold as well when linked; null or 0 figures empty.
class DelegadoMovimientoDiario : public DelegadoRejilla {
    Q_OBJECT
public:
    explicit DelegadoMovimientoDiario(TnxDBGrid *rejilla);
    // How a cell is drawn (font, colour, text).
    QStyleOptionViewItem Estilo(const QModelIndex &i) const;

protected:
    void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const override;

private:
    TnxDBGrid *m_rejilla;
};

// The tile "Mov. Diario Almacén" opens it (through the listing dispatcher, 6).
void RegistrarFormMovimientoDiarioAlmacen();
