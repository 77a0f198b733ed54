#pragma once
// "Exportación Ventas Font-Vella Lanjaron" (operator 6) and "Exportación
// Cervezas AMBAR" (operator 10): the export frame with their own fields and
// grids; the queries and files are TDatosFontVella's.
#include "exports/fontvella/DatosFontVella.h"
#include "operators/ui/FormExportarOperador.h"

class TnxDBEditLookup;
class TnxDBGrid;
class QLabel;

class TFormExportarFontVella : public TFormExportarOperador {
    Q_OBJECT
public:
    explicit TFormExportarFontVella(TDatosOperadores &datos, QWidget *padre = nullptr);
    ~TFormExportarFontVella() override;

    TDatosFontVella &DatosExportacion() { return m_exp; }
    TnxDBEditLookup *edSerie = nullptr;
    TnxDBGrid *gCabecera = nullptr, *gLineas = nullptr;

protected:
    void AbrirDatos(const PeriodoExportacion &periodo, int IdFabricante) override;
    ResultadoEscritura EscribirFicheros(const QString &carpeta, const FormateadorExportacion &formato) override;
    bool UnFichero() const override { return true; }
    // The window stays open to export again.
    bool CerrarTrasExportar() const override { return false; }

private:
    TDatosFontVella m_exp;
};

class TFormExportarAmbar : public TFormExportarOperador {
    Q_OBJECT
public:
    explicit TFormExportarAmbar(TDatosOperadores &datos, QWidget *padre = nullptr);
    ~TFormExportarAmbar() override;

    TDatosFontVella &DatosExportacion() { return m_exp; }
    TnxDBGrid *gConsumos = nullptr, *gClientes = nullptr;
    QLabel *lbTotales = nullptr;

protected:
    void AbrirDatos(const PeriodoExportacion &periodo, int IdFabricante) override;
    ResultadoEscritura EscribirFicheros(const QString &carpeta, const FormateadorExportacion &formato) override;

private:
    TDatosFontVella m_exp;
};

// Makes the Font Vella and Ambar windows reachable from the selection
// window and their writers from the headless export.
void RegistrarFormExportarFontVella();
