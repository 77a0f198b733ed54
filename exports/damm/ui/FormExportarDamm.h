#pragma once
// "Exportación Damm": the export window of Damm (kind 7) and of the two
// wineries that share it (13 Emilio Moro, 14 Cepa 21, simplified model
// only). Simplified model: the sales view and its file, which can be
// uploaded to the operator's FTP server. Detailed model: the consumption
// and customers grids and the fixed-width files, or the national customers'
// lines and file. " Liquidación" offers the valuation listings and the
// spreadsheet of the visible grid; " Cond. Comerciales " opens the
// commercial conditions.
#include "operators/ui/FormExportarOperador.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TnxDBGrid;
class TnxIBQuery;

// The Damm valuation listings 1 to 5 (built elsewhere): the manufacturer,
// the period kind, the national-customers flag and the dates.
struct PeticionLiquidacionDamm {
    int Listado = 0;   // 1..5
    int IdFabricante = 0;
    QString Periodo;   // "M"
    bool Nacionales = false;
    QDate Desde, Hasta;
};
namespace LiquidacionDamm {
void Registrar(std::function<void(const PeticionLiquidacionDamm &)> abrir);
bool Registrada();
}

class TFormExportarDamm : public TFormExportarOperador {
    Q_OBJECT
public:
    TFormExportarDamm(TDatosOperadores &datos, int tipo, QWidget *padre = nullptr);
    ~TFormExportarDamm() override;

    bool Simplificado() const;
    bool Nacionales() const;
    QString FicheroSimplificado() const { return m_ficheroSimplificado; }
    // "Subir Fichero FTP" for a chosen file (tests, and the button after
    // its file dialog).
    QString SubirFichero(const QString &fichero);
    void AbrirListado(int n);

    QCheckBox *cbSimplificado = nullptr;
    QComboBox *cbTipoVentas = nullptr;
    QLineEdit *edServidor = nullptr, *edUsuario = nullptr, *edClave = nullptr;
    QPushButton *btLiquidacion = nullptr, *btSubirFtp = nullptr, *btCondiciones = nullptr;
    TnxDBGrid *rjSimplificado = nullptr, *rjConsumos = nullptr, *rjClientes = nullptr, *rjNacionales = nullptr;
    QLabel *lbTotales = nullptr;

protected:
    void AbrirDatos(const PeriodoExportacion &periodo, int IdFabricante) override;
    ResultadoEscritura EscribirFicheros(const QString &carpeta, const FormateadorExportacion &formato) override;
    bool UnFichero() const override;
    // The simplified file is written also when the folder dialog is
    // cancelled, into the folder the dialog started at.
    void AjustarOpciones(TMarcoExportacion::Opciones &o) const override;

private:
    void cambiarModelo();
    TnxDBGrid *rejillaVisible() const;

    int m_tipo;
    std::unique_ptr<TnxIBQuery> m_simplificado, m_consumos, m_clientes, m_nacionales;
    QStackedWidget *m_paginas = nullptr;
    QString m_ficheroSimplificado;
};

// Registers the Damm export windows (operators 7, 13 and 14) and their
// writers.
void RegistrarVentanasDamm();
