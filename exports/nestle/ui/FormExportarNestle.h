#pragma once
// "Exportación Ventas Nestlé" (operator 8) and "Exportación Ventas Vichy
// Catalán" (operator 12): the export frame with their own fields and grids;
// the queries and files are TDatosNestle's. Neither window closes after
// exporting.
#include "exports/nestle/DatosNestle.h"
#include "operators/ui/FormExportarOperador.h"

class QRadioButton;
class TnxDBEditLookup;
class TnxDBGrid;

class TFormExportarNestleHelados : public TFormExportarOperador {
    Q_OBJECT
public:
    explicit TFormExportarNestleHelados(TDatosOperadores &datos, QWidget *padre = nullptr);
    ~TFormExportarNestleHelados() override;

    TDatosNestle &DatosExportacion() { return m_exp; }
    TnxDBEditLookup *edSerie = nullptr;
    TnxDBGrid *gCabecera = nullptr, *gLineas = nullptr;

protected:
    void AbrirDatos(const PeriodoExportacion &periodo, int IdFabricante) override;
    ResultadoEscritura EscribirFicheros(const QString &carpeta, const FormateadorExportacion &formato) override;
    bool UnFichero() const override { return true; }
    bool CerrarTrasExportar() const override { return false; }

private:
    TDatosNestle m_exp;
};

class TFormExportarVichyCatalan : public TFormExportarOperador {
    Q_OBJECT
public:
    explicit TFormExportarVichyCatalan(TDatosOperadores &datos, QWidget *padre = nullptr);
    ~TFormExportarVichyCatalan() override;

    TDatosNestle &DatosExportacion() { return m_exp; }
    TnxDBEditLookup *edGrupo = nullptr;
    QRadioButton *rbAyer = nullptr, *rbSemanaAnterior = nullptr, *rbEspecificar = nullptr;
    TnxDBGrid *gCabeceras = nullptr, *gLineas = nullptr;

    // The period group's choice, as its radio buttons make it.
    void ElegirPeriodo(Vichy::Eleccion e);

protected:
    void AbrirDatos(const PeriodoExportacion &periodo, int IdFabricante) override;
    ResultadoEscritura EscribirFicheros(const QString &carpeta, const FormateadorExportacion &formato) override;
    bool CerrarTrasExportar() const override { return false; }
    // A cancelled dialog still writes into the remembered folder (none
    // remembered: nothing); the end is Vichy's own notice.
    void AjustarOpciones(TMarcoExportacion::Opciones &o) const override
    {
        o.Cancelada = TMarcoExportacion::AlCancelar::EnCarpetaGuardada;
        o.TituloFinal = Vichy::TituloExportacionCorrecta;
        o.TextoFinal = Vichy::ExportacionFinalizada;
    }

private:
    TDatosNestle m_exp;
};

// Makes the Nestlé and Vichy windows reachable from the selection window
// and their writers from the headless export.
void RegistrarFormExportarNestle();
