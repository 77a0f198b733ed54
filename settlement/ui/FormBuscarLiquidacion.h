#pragma once
// "Buscar Liquidación" ("Seleccione la Liquidación"): the settlements of
// every company, newest first, filtered by state and date; "NUEVA
// LIQUIDACIÓN" asks for a new one. Closing without a choice chooses none.
#include "db/TnxRxMemoryData.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QPushButton;
class TDatosLiquidaciones;
class TnxDBGrid;

class TFormBuscarLiquidacion : public QDialog {
    Q_OBJECT
public:
    TFormBuscarLiquidacion(TDatosLiquidaciones &datos, QWidget *padre = nullptr);

    // After exec: the settlement chosen (0 none), or a new one asked for.
    int Elegida() const { return m_elegida; }
    bool Nueva() const { return m_nueva; }

    void Buscar();
    // The two state buttons: only that state, every date, and search.
    void SoloEstado(bool cerradas);
    void Aceptar();
    void NuevaLiquidacion();

    QCheckBox *chPendientes = nullptr, *chLiquidadas = nullptr, *chTodas = nullptr;
    QDateEdit *edDesde = nullptr, *edHasta = nullptr;
    QPushButton *btPendientes = nullptr, *btLiquidadas = nullptr, *btNueva = nullptr, *btActualizar = nullptr,
                *btAceptar = nullptr, *btCerrar = nullptr;
    TnxDBGrid *rejilla = nullptr;
    TnxRxMemoryData &Lista() { return m_lista; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    TDatosLiquidaciones &m_datos;
    TnxRxMemoryData m_lista;
    int m_elegida = 0;
    bool m_nueva = false;
};
