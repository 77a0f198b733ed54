#pragma once
// "Distribución y Repartos - Generación de repartos": the dispatcher picks
// pending orders by route and date, sees weight and volume against the
// truck, names driver, assistants, route, store and truck, and generates the
// load. The rules live in TSeleccionReparto; this window shows them.
#include "loads/SeleccionReparto.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class TDatos;
class TDatosRepartos;
class TnxDBGrid;

// The list of orders as the grid shows it: the tick, red rows of blocked
// customers, the rest as text.
class ModeloPedidosReparto : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloPedidosReparto(TSeleccionReparto &sel, QObject *padre = nullptr);
    static QStringList Campos();
    void Reiniciar() { beginResetModel(); endResetModel(); }
    int rowCount(const QModelIndex &p = QModelIndex()) const override;
    int columnCount(const QModelIndex &p = QModelIndex()) const override;
    QVariant data(const QModelIndex &i, int rol) const override;
    bool setData(const QModelIndex &i, const QVariant &v, int rol) override;
    Qt::ItemFlags flags(const QModelIndex &i) const override;
    QVariant headerData(int s, Qt::Orientation o, int rol) const override;
signals:
    void marcaCambiada();

private:
    TSeleccionReparto &m_sel;
};

class TFormGenerarReparto : public QDialog {
    Q_OBJECT
public:
    explicit TFormGenerarReparto(TDatos &datos, QWidget *padre = nullptr);
    ~TFormGenerarReparto() override;

    TSeleccionReparto &Seleccion() { return *m_sel; }
    TDatosRepartos &Datos() { return *m_rep; }
    CriteriosReparto Criterios() const;
    ParametrosReparto Parametros() const;

    // The buttons' work, reachable from tests.
    void ActualizarSeleccion();
    void GenerarReparto();
    void MostrarTotales();
    // The summary before generating; tests replace it.
    std::function<bool(int reparto)> Resumen;

    // Widgets tests drive.
    QComboBox *cbConductor = nullptr, *cbAyudante1 = nullptr, *cbAyudante2 = nullptr, *cbAyudante3 = nullptr;
    QComboBox *cbRuta = nullptr, *cbOrigen = nullptr, *cbDestino = nullptr;
    QLabel *lbCapacidadKG = nullptr, *lbCapacidadVol = nullptr, *lbExceso = nullptr, *lbPesoSel = nullptr;
    QTableView *rejilla = nullptr;

private:
    void construir();
    void cargarListas();
    void mostrarLineas();
    void refrescarLista();
    void comprobarCapacidad();
    void abrirMas();
    void verAcumulado();
    void verIncidencias();
    void guardarColumnas();
    void cargarColumnas();
    bool resumenPorDefecto(int reparto);

    TDatos &m_datos;
    std::unique_ptr<TDatosRepartos> m_rep;
    std::unique_ptr<TSeleccionReparto> m_sel;
    ModeloPedidosReparto *m_modelo = nullptr;
    CriteriosReparto m_mas;   // the "Mas >>" ranges

    QTabWidget *m_paginas = nullptr;
    QLineEdit *m_rutaDesde = nullptr, *m_rutaHasta = nullptr, *m_agenteDesde = nullptr, *m_agenteHasta = nullptr;
    QCheckBox *m_rutaTodos = nullptr, *m_agenteTodos = nullptr, *m_fechaTodas = nullptr, *m_verIncluidos = nullptr;
    QComboBox *m_dia = nullptr;
    QDateEdit *m_fechaDesde = nullptr, *m_fechaHasta = nullptr;
    QCheckBox *m_estado[5] = {}, *m_entrega[4] = {};
    QCheckBox *m_moverStock = nullptr;
    QDateTimeEdit *m_fechaReparto = nullptr;
    QPlainTextEdit *m_observaciones = nullptr;
    QLineEdit *m_referencia = nullptr;
    QLabel *m_pedidos = nullptr, *m_cajas = nullptr, *m_unidades = nullptr, *m_peso = nullptr, *m_volumen = nullptr,
           *m_volumenSel = nullptr;
    TnxDBGrid *m_lineas = nullptr;
    QTableWidget *m_acumulado = nullptr, *m_acumuladoPedidos = nullptr;
    QList<QPushButton *> m_botones;
    bool m_llenando = false;
};

// Registers the window under its key (the tile "Carga de Camión").
void RegistrarFormGenerarReparto();
