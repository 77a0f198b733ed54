#pragma once
// "Distribución y Repartos - Generación de repartos": the dispatcher picks
// pending orders by route and date, sees weight and volume against the
// truck, names driver, assistants, route, store and truck, and generates the
// load. The rules live in TSeleccionReparto and TDatosRepartos; this window
// shows them.
#include "loads/MantenimientoReparto.h"
#include "loads/SeleccionReparto.h"
#include "ui/common/TnxDBGrid.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TDatos;
class TDatosRepartos;
class TIncidenciasCarga;
class TnxDBEditLookup;
class QLineEdit;

// The grids' editors, with the text of the rows a rule marks drawn red
// (blocked customers, lines and articles short of stock).
class DelegadoFilasRojas : public DelegadoRejilla {
    Q_OBJECT
public:
    DelegadoFilasRojas(std::function<bool(int fila)> enRojo, TnxDBGrid *rejilla);
    // Red for a marked row; invalid (the grid's own colour) otherwise.
    QColor ColorTexto(const QModelIndex &i) const;

protected:
    void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const override;

private:
    std::function<bool(int)> m_enRojo;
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
    void QuitarPedido();
    void VerAcumulado();
    // "Añadir Pedido": an order found by series and number joins the list
    // and the focused order's load; then its linked notes are offered.
    void AnadirPedido();
    // "Ver Incidencias": the articles the ticked orders are short of in the
    // origin store, in "Incidencias en la Carga del Reparto".
    void VerIncidencias();
    TIncidenciasCarga &Faltas() { return *m_faltas; }
    TMantenimientoReparto &Mantenimiento() { return *m_mant; }
    // The windows these buttons open; tests replace them.
    std::function<int()> BuscarPedido;
    std::function<bool(const QVector<AlbaranEnlazado> &, int NumRep, const QDateTime &FechaRep, bool Limpiar)> AlbaranesEnlazados;
    std::function<void()> AbrirIncidencias;
    // Ticks or unticks the row (click or space on its tick).
    void AlternarMarca(int fila);
    // The summary before generating; tests replace it.
    std::function<bool(int reparto)> Resumen;

    // Widgets tests drive.
    QComboBox *cbConductor = nullptr, *cbAyudante1 = nullptr, *cbAyudante2 = nullptr, *cbAyudante3 = nullptr;
    QComboBox *cbRuta = nullptr, *cbOrigen = nullptr, *cbDestino = nullptr;
    QLabel *lbCapacidadKG = nullptr, *lbCapacidadVol = nullptr, *lbExceso = nullptr, *lbPesoSel = nullptr;
    TnxDBEditLookup *edRutaDesde = nullptr, *edRutaHasta = nullptr, *edAgenteDesde = nullptr, *edAgenteHasta = nullptr;
    TnxDBGrid *rejilla = nullptr, *rejillaLineas = nullptr, *rejillaAcumulado = nullptr, *rejillaAcumuladoPedidos = nullptr;
    QPushButton *btActualizar = nullptr, *btSeleccionarTodos = nullptr, *btEliminarSeleccion = nullptr,
                *btSoloSeleccionados = nullptr, *btAnadir = nullptr, *btQuitar = nullptr, *btIncidencias = nullptr,
                *btGenerar = nullptr, *btColumnas = nullptr;
    QTabWidget *paginas = nullptr;

    void done(int r) override;

private:
    void construir();
    void cargarListas();
    void mostrarLineas();
    // Runs an operation that changes the list and shows the list again.
    void cambiarLista(const std::function<void()> &operacion);
    void comprobarCapacidad();
    void actualizarBotones();
    void abrirMas();
    void lineaEditada();
    bool resumenPorDefecto(int reparto);

    TDatos &m_datos;
    std::unique_ptr<TDatosRepartos> m_rep;
    std::unique_ptr<TSeleccionReparto> m_sel;
    std::unique_ptr<TMantenimientoReparto> m_mant;
    std::unique_ptr<TIncidenciasCarga> m_faltas;
    CriteriosReparto m_mas;   // the "Mas >>" ranges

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
    // While the list is filled or laid anew: the buttons are off and moving
    // along the list does not read order lines.
    bool m_llenando = false;
    bool m_refrescando = false;
};

// Registers the window under its key (the tile "Carga de Camión").
void RegistrarFormGenerarReparto();
