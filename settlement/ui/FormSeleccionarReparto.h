#pragma once
// A plain choice of a load that carries or has settled its goods, for
// "Cargar desde Reparto" until the load search's settlement mode is wired
// in its place (TFormLiquidacionEconomica::BuscarRepartoLiquidacion).
#include "db/TnxRxMemoryData.h"

#include <QDialog>

class TDatosLiquidaciones;
class TnxDBGrid;

class TFormSeleccionarReparto : public QDialog {
    Q_OBJECT
public:
    TFormSeleccionarReparto(TDatosLiquidaciones &datos, QWidget *padre = nullptr);
    // After exec: the load chosen, 0 none.
    int Elegido() const { return m_elegido; }
    void Aceptar();
    TnxDBGrid *rejilla = nullptr;

private:
    TnxRxMemoryData m_lista;
    int m_elegido = 0;
};
