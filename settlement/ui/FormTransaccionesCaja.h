#pragma once
// "Seleccionar Transacciones Caja": the cash the drivers paid in at the
// till that belongs to no settlement or to this one; ticked ones join the
// settlement and make its cash amount. Only the tick can be changed.
#include "settlement/DatosLiquidaciones.h"
#include "db/TnxRxMemoryData.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TLiquidacionEconomica;
class TnxDBGrid;

class TFormTransaccionesCaja : public QDialog {
    Q_OBJECT
public:
    TFormTransaccionesCaja(TLiquidacionEconomica &liquidacion, QWidget *padre = nullptr);

    void AlternarMarca(int fila);
    // Writes the ticks (the settlement's cash follows) and closes.
    void Aceptar();
    double TotalSeleccionado() const;

    TnxDBGrid *rejilla = nullptr;
    QPushButton *btAceptar = nullptr, *btCerrar = nullptr;
    QLabel *lbTotal = nullptr;
    const QVector<FilaTransaccionCaja> &Filas() const { return m_filas; }

private:
    void mostrar();
    TLiquidacionEconomica &m_liq;
    QVector<FilaTransaccionCaja> m_filas;
    TnxRxMemoryData m_lista;
};
