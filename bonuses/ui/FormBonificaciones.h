#pragma once
// "Bonificaciones de Clientes/Artículos": the customers with rules, one
// customer's rules with their fields, the companion "BON_" article of the
// sale article chosen, the consultation by code ranges, and the preview.
// The rules live in TDatosBonificaciones; this window shows them.
#include <QDialog>
#include <memory>

class QChartView;
class QCheckBox;
class QLabel;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDatos;
class TDatosBonificaciones;
class TnxDBEditLookup;
class TnxDBGrid;

class TFormBonificaciones : public QDialog {
    Q_OBJECT
public:
    // IdBuscar: the customer the host asked for (0: every customer).
    TFormBonificaciones(TDatos &datos, int IdBuscar, QWidget *padre = nullptr);
    ~TFormBonificaciones() override;

    TDatosBonificaciones &Datos() { return *m_bon; }

    // The actions of the window, reachable from tests.
    void Anadir();
    void Editar();
    void Confirmar();
    void Cancelar();
    void Borrar();
    void Actualizar();
    void CambiarCliente(int IdCliente);      // a move in the left list
    void MarcarTodos(bool todos);
    void ElegirArticuloVenta(const QString &codigo);   // as typed in "Artículo VENTA"
    void CalcularBonificaciones();
    void AplicarConsulta();

    TnxDBEditLookup *edArticuloVenta = nullptr, *edArticuloBonificacion = nullptr, *edCliente = nullptr,
                    *edClienteBuscar = nullptr;
    QCheckBox *chkTodos = nullptr;
    TnxDBGrid *rejillaClientes = nullptr, *rejillaReglas = nullptr, *rejillaConsulta = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void construir();
    void mostrarRegla();
    void escribir(const QString &campo, const QVariant &v);
    void alConfirmarArticuloVenta();
    void alConfirmarArticuloBonificacion();
    void alConfirmarCliente();
    void ayuda();

    TDatos &m_datos;
    std::unique_ptr<TDatosBonificaciones> m_bon;
    int m_idBuscar = 0;
    bool m_mostrando = false;
    int m_ordenColumna = -1;
    bool m_ordenDescendente = false;
    QTabWidget *m_paginas = nullptr, *m_paginasRegla = nullptr;
    QComboBox *m_tipo = nullptr, *m_periodo = nullptr;
    QDoubleSpinBox *m_desde = nullptr, *m_hasta = nullptr, *m_valor = nullptr, *m_fab = nullptr, *m_dis = nullptr;
    QDateEdit *m_inicio = nullptr, *m_fin = nullptr;
    QCheckBox *m_activa = nullptr;
    QLineEdit *m_observaciones = nullptr;
    // Consultation filters.
    QCheckBox *m_conTodas = nullptr, *m_conVentaTodos = nullptr, *m_conBonifTodos = nullptr;
    QLineEdit *m_conCliDesde = nullptr, *m_conCliHasta = nullptr, *m_conVenDesde = nullptr, *m_conVenHasta = nullptr,
              *m_conBonDesde = nullptr, *m_conBonHasta = nullptr;
};

// "Vista previa de las Bonificaciones del Cliente".
class TFormVistaPreviaBonificaciones : public QDialog {
    Q_OBJECT
public:
    TFormVistaPreviaBonificaciones(TDatosBonificaciones &datos, int IdCliente, const QString &Codigo, const QString &Nombre,
                                   const QDate &Desde, const QDate &Hasta, const QString &Periodo, QWidget *padre = nullptr);
    void AplicarSeleccion();

private:
    TDatosBonificaciones &m_bon;
    int m_cliente;
    QDateEdit *m_desde = nullptr, *m_hasta = nullptr;
    QComboBox *m_periodo = nullptr, *m_pagadas = nullptr;
    QLabel *m_totales = nullptr;
    QChartView *m_grafImportes = nullptr, *m_grafCantidades = nullptr;
};

// Registers the window under its key (tile and the host's jump 2).
void RegistrarFormBonificaciones();
