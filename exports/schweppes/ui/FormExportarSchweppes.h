#pragma once
// "Exportación Schweppes" (operator 4) and "Exportación Osborne - Solán de
// Cabras" (operator 1): the export frame with their pages of grids; the
// procedures and files are TDatosSchweppes's. Both close after exporting.
#include "exports/schweppes/DatosSchweppes.h"
#include "operators/ui/FormExportarOperador.h"

class QTabWidget;
class TnxDBGrid;

class TFormExportarSchweppes : public TFormExportarOperador {
    Q_OBJECT
public:
    explicit TFormExportarSchweppes(TDatosOperadores &datos, QWidget *padre = nullptr);
    ~TFormExportarSchweppes() override;

    TDatosSchweppes &DatosExportacion() { return m_exp; }
    QTabWidget *Paginas = nullptr;

protected:
    void AbrirDatos(const PeriodoExportacion &periodo, int IdFabricante) override;
    ResultadoEscritura EscribirFicheros(const QString &carpeta, const FormateadorExportacion &formato) override;
    bool UnFichero() const override { return true; }

private:
    TDatosSchweppes m_exp;
};

class TFormExportarOsborne : public TFormExportarOperador {
    Q_OBJECT
public:
    explicit TFormExportarOsborne(TDatosOperadores &datos, QWidget *padre = nullptr);
    ~TFormExportarOsborne() override;

    TDatosSchweppes &DatosExportacion() { return m_exp; }
    TnxDBGrid *gVentas = nullptr, *gStocks = nullptr;

protected:
    void AbrirDatos(const PeriodoExportacion &periodo, int IdFabricante) override;
    ResultadoEscritura EscribirFicheros(const QString &carpeta, const FormateadorExportacion &formato) override;

private:
    TDatosSchweppes m_exp;
};

// Makes the Schweppes and Osborne windows reachable from the selection
// window and their writers from the headless export.
void RegistrarFormExportarSchweppes();
