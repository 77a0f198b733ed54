#pragma once
// "Exportación Ventas Estrella Galicia": the export frame's fields, the
// period radio ("Ayer", "Semana Anterior", "Especificar Fecha"), the notes
// and lines of the sending, and "Exportar", which writes the document into
// the company's XML folder (no folder dialog), uploads it and marks the
// notes (exports/estrella/DatosEstrellaGalicia.h).
#include "exports/estrella/DatosEstrellaGalicia.h"
#include "operators/ui/FormExportarOperador.h"

class QPushButton;
class QRadioButton;
class TnxDBGrid;

class TFormExportarEstrellaGalicia : public TFormExportarOperador {
    Q_OBJECT
public:
    TFormExportarEstrellaGalicia(TDatosOperadores &datos, QWidget *padre = nullptr);
    TDatosEstrellaGalicia &DatosEG() { return m_eg; }

    // The radio's choice: the dates shown and stored, the row posted.
    void ElegirPeriodo(PeriodoEstrella tipo);
    // "Exportar": the sending; true when the notes were marked as sent.
    bool ExportarEnvio();

    QRadioButton *rbAyer = nullptr, *rbSemana = nullptr, *rbEspecificar = nullptr;
    QPushButton *btConfiguracionFtp = nullptr;
    TnxDBGrid *grCabeceras = nullptr, *grLineas = nullptr;

protected:
    void AbrirDatos(const PeriodoExportacion &periodo, int IdFabricante) override;
    ResultadoEscritura EscribirFicheros(const QString &carpeta, const FormateadorExportacion &formato) override;

private:
    TDatosEstrellaGalicia m_eg;
    bool m_preparado = false;
};

// Registers the Estrella Galicia export window.
void RegistrarFormExportarEstrellaGalicia();
