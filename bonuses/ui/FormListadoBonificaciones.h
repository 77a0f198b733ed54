#pragma once
// "Listado de Bonificaciones a Clientes": the selection, the listing with its
// grid, print, spreadsheet and order, and the issuing of the bonuses as
// delivery notes. The rules live in TListadoBonificaciones.
#include "bonuses/ListadoBonificaciones.h"

#include "ui/common/CajaPeriodo.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TDatos;
class TnxDBEditLookup;
class TnxDBGrid;

class TFormListadoBonificaciones : public QDialog {
    Q_OBJECT
public:
    explicit TFormListadoBonificaciones(TDatos &datos, QWidget *padre = nullptr);
    ~TFormListadoBonificaciones() override;

    TListadoBonificaciones &Listado() { return *m_lis; }
    SeleccionListadoBonificaciones Seleccion() const;

    // The buttons' work.
    bool ObtenerListado();       // lists and, when it worked, opens the print window
    void Imprimir();
    void Emitir();
    void OrdenManual();

    // The print window; tests replace it.
    std::function<void()> AbrirImpresion;

private:
    void construir();

    TDatos &m_datos;
    std::unique_ptr<TDatosBonificaciones> m_bon;
    std::unique_ptr<TListadoBonificaciones> m_lis;
    QTabWidget *m_paginas = nullptr;
    struct Rango {
        TnxDBEditLookup *desde = nullptr, *hasta = nullptr;
        QCheckBox *todos = nullptr;
    };
    Rango m_clientes, m_zonas, m_tipos, m_grupos, m_agentes, m_rutas, m_formasPago;
    CajaPeriodo m_periodo;
    QCheckBox *m_postalTodos = nullptr, *m_altaTodas = nullptr, *m_todoAnio = nullptr;
    QLineEdit *m_postal = nullptr;
    QDateEdit *m_altaDesde = nullptr, *m_altaHasta = nullptr, *m_espDesde = nullptr, *m_espHasta = nullptr;
    QComboBox *m_facturacion = nullptr, *m_situacion = nullptr, *m_orden = nullptr, *m_tipoListado = nullptr,
              *m_periodicidad = nullptr, *m_mes = nullptr, *m_trimestre = nullptr, *m_semestre = nullptr;
    QRadioButton *m_asc = nullptr, *m_desc = nullptr, *m_rMes = nullptr, *m_rTrimestre = nullptr, *m_rSemestre = nullptr,
                 *m_rEspecificar = nullptr;
    QSpinBox *m_anio = nullptr;
    TnxDBGrid *m_rejilla = nullptr;
};

// The issuing dialog: series and warehouse.
class TFormEmisionBonificaciones : public QDialog {
    Q_OBJECT
public:
    TFormEmisionBonificaciones(TListadoBonificaciones &listado, QWidget *padre = nullptr);
    int IdSerie = 0, IdAlmacen = 0;
    TnxDBEditLookup *edSerie = nullptr, *edAlmacen = nullptr;
    // "Aceptar": both chosen closes the dialog; otherwise it says so and stays.
    void Aceptar();

private:
    TListadoBonificaciones &m_lis;
};

void RegistrarFormListadoBonificaciones();
