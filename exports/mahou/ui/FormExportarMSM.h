#pragma once
// The Mahou San Miguel export windows: the sales window (operator 3:
// consumption, customers and stock, and the promotion settlement listings)
// and the window of the notes served on the maker's behalf (operator 5).
// Both follow the export frame; the data and the files are the data
// module's (exports/mahou/DatosExportacionMSM.h).
#include "exports/mahou/DatosExportacionMSM.h"
#include "operators/ui/FormExportarOperador.h"

#include <functional>

class QLabel;
class QPushButton;
class TnxDBGrid;

class TFormExportarMSM : public TFormExportarOperador {
    Q_OBJECT
public:
    TFormExportarMSM(TDatosOperadores &datos, QWidget *padre = nullptr);
    TDatosExportacionMSM &DatosMSM() { return m_msm; }

    // "Liquidación Mahou" (soloRegalos false) and "Liquidación sólo
    // Regalos": the promotion valuation listings for the manufacturer and
    // the period, installed by the listings that print them.
    using AbrirLiquidacion = std::function<void(int IdFabricante, const PeriodoExportacion &p, bool soloRegalos)>;
    static void RegistrarLiquidacion(AbrirLiquidacion a);

    TnxDBGrid *grConsumos = nullptr, *grClientes = nullptr, *grStock = nullptr;
    QLabel *lbTotales = nullptr;
    QPushButton *btLiquidacion = nullptr;

protected:
    void AbrirDatos(const PeriodoExportacion &periodo, int IdFabricante) override;
    ResultadoEscritura EscribirFicheros(const QString &carpeta, const FormateadorExportacion &formato) override;

private:
    void liquidacion(bool soloRegalos);
    TDatosExportacionMSM m_msm;
};

class TFormExportarMSM_3 : public TFormExportarOperador {
    Q_OBJECT
public:
    TFormExportarMSM_3(TDatosOperadores &datos, QWidget *padre = nullptr);
    TDatosExportacionMSM &DatosMSM() { return m_msm; }

    QLabel *lbSerie = nullptr;
    TnxDBGrid *grCabecera = nullptr, *grLineas = nullptr;

protected:
    void AbrirDatos(const PeriodoExportacion &periodo, int IdFabricante) override;
    ResultadoEscritura EscribirFicheros(const QString &carpeta, const FormateadorExportacion &formato) override;
    // A note without the operator's number (or with one too long) stops the
    // export before the folder is asked for; the window stays open on it.
    bool PuedeExportar() override;

private:
    TDatosExportacionMSM m_msm;
};

// Registers the two Mahou San Miguel export windows.
void RegistrarFormExportarMSM();
