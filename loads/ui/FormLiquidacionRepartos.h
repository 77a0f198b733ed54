#pragma once
// "Liquidación de los Repartos de Mercancías" ("Mantenimiento Repartos"):
// one load at a time through its life. Pending, its orders; "Generar/Imprimir
// Albaranes" confirms the loading; on the truck, its delivery notes, their
// lines corrected with what was delivered and scanned ("  Lectura EAN ");
// "> Validar Liquidación" settles the goods. The rules live in
// TLiquidacionRepartos; this window shows them.
#include "loads/LiquidacionRepartos.h"

#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class TDatos;
class TDatosRepartos;
class TnxDBGrid;

class TFormLiquidacionRepartos : public QDialog {
    Q_OBJECT
public:
    explicit TFormLiquidacionRepartos(TDatos &datos, QWidget *padre = nullptr);
    ~TFormLiquidacionRepartos() override;

    TLiquidacionRepartos &Liquidacion() { return *m_liq; }
    TDatosRepartos &Repartos() { return *m_rep; }

    // ---- connection points with the load maintenance (searches and the
    // order / note branches of a load), wired where the module's windows are
    // registered. A button whose operation is not wired stays disabled.
    // " Buscar Reparto": the load search in its normal mode; the load chosen,
    // or 0.
    std::function<int()> BuscarReparto;
    // State 0: "Añadir Pedido" / "Quitar Pedido" on the load; "A Albaranar 1"
    // of an order line (the load lines follow it).
    std::function<void(int reparto)> AnadirPedido, QuitarPedido;
    std::function<void(int reparto, int idLineaPedido, double cantidad)> EditarAAlbaranar;
    // State 1: "Añadir Albaran" / "Quitar Albaran" on the load.
    std::function<void(int reparto)> AnadirAlbaran, QuitarAlbaran;
    // The summary before the confirmation and the series of the transfer
    // part; tests replace them.
    std::function<bool(const ResumenCargaReparto &)> Resumen;
    std::function<int(const QVector<TLiquidacionRepartos::Serie> &)> ElegirSerie;
    // "  Lectura EAN "; tests replace it.
    std::function<void(int reparto)> AbrirLecturaEan;

    // The buttons' work, reachable from tests.
    void Buscar();
    void MostrarReparto(int IdReparto);
    void GenerarAlbaranes();
    void ValidarLiquidacion();
    void LecturaEan();
    void Borrar();
    void Imprimir(const QString &CodigoListado);
    void BorrarLineaAlbaran();
    // Ctrl+X on the state list, and leaving it.
    void PermitirCambioEstado();
    void FinCambioEstado();
    // "Cancelar": the header as the load holds it.
    void CancelarCabecera();
    // The destination truck picked: its capacities and the capacity check.
    void CambiarCamion(int IdAlmacen);
    // "+ info" / "- info": the three assistants shown or hidden.
    void MostrarAyudantes(bool ver);

    // Widgets tests drive.
    QComboBox *cbEstado = nullptr;
    // Header pickers: pre-sales agent, driver, assistants, route, origin
    // store and destination truck (item data: the id, 0 for none).
    QComboBox *cbPreventa = nullptr, *cbConductor = nullptr, *cbAyudante[3] = {}, *cbRuta = nullptr, *cbOrigen = nullptr,
              *cbDestino = nullptr;
    QPushButton *btInfo = nullptr;
    QLineEdit *edReferencia = nullptr;
    QLabel *lbReparto = nullptr, *lbDetalle = nullptr, *lbDocumentos = nullptr, *lbNumDocumentos = nullptr;
    QLabel *lbAlbaranesGenerados = nullptr, *lbFacturasGeneradas = nullptr, *lbExceso = nullptr;
    QLabel *lbCajas = nullptr, *lbUnidades = nullptr, *lbPeso = nullptr, *lbVolumen = nullptr, *lbCapacidadKG = nullptr,
           *lbCapacidadVol = nullptr;
    QPushButton *btBuscar = nullptr, *btGenerar = nullptr, *btValidar = nullptr, *btLecturaEan = nullptr, *btImprimir = nullptr,
                *btBorrar = nullptr, *btEditar = nullptr, *btConfirmar = nullptr, *btCancelar = nullptr, *btAnadirPedido = nullptr,
                *btQuitarPedido = nullptr, *btAnadirAlbaran = nullptr, *btQuitarAlbaran = nullptr;
    QMenu *menuImprimir = nullptr;
    QTabWidget *paginas = nullptr;
    TnxDBGrid *rejillaPedidos = nullptr, *rejillaLineasPedido = nullptr, *rejillaAcumulado = nullptr, *rejillaAlbaranes = nullptr,
              *rejillaLineasAlbaran = nullptr, *rejillaAcumulados = nullptr, *rejillaAlbaranesArticulo = nullptr,
              *rejillaPedidosArticulo = nullptr;
    QTimer *parpadeo = nullptr;
    // The totals shown, and whether a line edit asks for them again.
    TotalesCargaReparto Totales;
    bool RefrescarTotales = false;

    void done(int r) override;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void construir();
    void mostrarCabecera();
    void mostrarTotales();
    void pintarTotales();
    void mostrarPedidosArticulo();
    void llenarSelectores();
    void ponerSelector(QComboBox *c, const QVariant &id, const QVariant &codigo, const QVariant &nombre);
    QList<QComboBox *> selectores() const;
    void mostrarLineasPedido();
    void mostrarLineasAlbaran();
    void actualizarBotones();
    void editarCabecera(bool editar);
    void grabarCabecera();
    int estado() const;

    TDatos &m_datos;
    std::unique_ptr<TDatosRepartos> m_rep;
    std::unique_ptr<TLiquidacionRepartos> m_liq;
    QPlainTextEdit *m_observaciones = nullptr;
    QWidget *m_ayudantes = nullptr;
    QDateTimeEdit *m_fecha = nullptr;
    bool m_buscado = false;
    bool m_rojo = false;
};

// Registers the window under its key (the tile "Mantenimiento Repartos" and
// the host's direct jump 5).
void RegistrarFormLiquidacionRepartos();

// Connects the window's load maintenance points (load search, orders and
// notes added and taken out, "A Albaranar 1") to the maintenance operations.
void ConectarMantenimiento(TFormLiquidacionRepartos &f, TDatos &datos);
