#pragma once
// The common part of every operator export window: the operator's name,
// "Cod. Concesionario", "Fabricante", "Desde" and "Hasta" edited in place
// on the registry row, and "Preparar" / "Exportar" / "Cerrar" running the
// export frame (operators/MarcoExportacion.h). A maker's window derives from
// it, puts its grids into Contenido(), opens its data in AbrirDatos and
// writes its files in EscribirFicheros through the frame's formatter.
#include "operators/MarcoExportacion.h"

#include <QDialog>
#include <memory>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TDatosOperadores;
class TnxDBEditLookup;

class TFormExportarOperador : public QDialog {
    Q_OBJECT
public:
    // The registry must hold the operator's row (the selection window
    // checks it before creating the window).
    TFormExportarOperador(TDatosOperadores &datos, int IdOperador, QWidget *padre = nullptr);
    ~TFormExportarOperador() override;

    TMarcoExportacion &Marco() { return *m_marco; }
    TDatosOperadores &Datos() { return m_datos; }

    // The buttons' work, reachable from tests.
    bool Preparar();
    bool Exportar();

    QLineEdit *edConcesionario = nullptr;
    TnxDBEditLookup *edFabricante = nullptr;
    QLabel *lbNombreFabricante = nullptr;
    QDateEdit *deDesde = nullptr, *deHasta = nullptr;
    QPushButton *btPreparar = nullptr, *btExportar = nullptr, *btCerrar = nullptr;

protected:
    // Where the maker's window puts its own controls and grids.
    QVBoxLayout *Contenido() { return m_contenido; }
    // Opens the window's data for the prepared period and manufacturer.
    virtual void AbrirDatos(const PeriodoExportacion &periodo, int IdFabricante) = 0;
    // Writes the files (FicheroExportacion) into the folder.
    virtual ResultadoEscritura EscribirFicheros(const QString &carpeta, const FormateadorExportacion &formato) = 0;
    // The confirmation says "El fichero generado es: ".
    virtual bool UnFichero() const { return false; }
    // What a cancelled folder dialog does and how the export ends, where a
    // window differs from the frame.
    virtual void AjustarOpciones(TMarcoExportacion::Opciones &o) const { Q_UNUSED(o); }
    // The window closes after "Exportar" (after a cancelled dialog too).
    virtual bool CerrarTrasExportar() const { return true; }
    // A check before the folder is asked for: false writes nothing and
    // keeps the window open (the check has told the user why).
    virtual bool PuedeExportar() { return true; }

private:
    void mostrarRegistro();
    void guardarCampos();

    TDatosOperadores &m_datos;
    std::unique_ptr<TMarcoExportacion> m_marco;
    QVBoxLayout *m_contenido = nullptr;
};
