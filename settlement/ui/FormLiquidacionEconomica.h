#pragma once
// "Liquidación Económica de los Repartos" ("Mantenimiento Liquidaciones"):
// one settlement's cash, cheques and outgoings, the notes still to collect
// and those chosen to collect now, the defaults of the collections and the
// confirmation. The rules live in TLiquidacionEconomica and
// TDatosLiquidaciones; this window shows them.
#include "settlement/LiquidacionEconomica.h"

#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDatos;
class TnxDBGrid;

class TFormLiquidacionEconomica : public QDialog {
    Q_OBJECT
public:
    explicit TFormLiquidacionEconomica(TDatos &datos, QWidget *padre = nullptr);
    ~TFormLiquidacionEconomica() override;

    // Where "Cargar desde Reparto" asks for its load: the load search in
    // its settlement mode (loads "Cargados" and "Liquidados" only), given
    // by whoever registers that search; the load chosen comes back, 0 for
    // none. While nobody has, a plain list of those loads is offered.
    inline static std::function<int(QWidget *padre)> BuscarRepartoLiquidacion;

    TLiquidacionEconomica &Liquidacion() { return *m_liq; }
    TDatosLiquidaciones &Datos() { return *m_dat; }

    // The buttons' work, reachable from tests.
    // "Buscar Liquidación"; on opening (and after a confirmation) closing it
    // without a choice closes this window.
    void AbrirBusqueda(bool alAbrir);
    void CargarLiquidacion(int IdLiquidacion);
    void CargarDesdeReparto();
    void CargarAlbaranes();
    void SeleccionarTransaccionesCaja();
    void ConfirmarLiquidacion();
    void EditarCabecera();
    void ConfirmarCabecera();
    void CancelarCabecera();
    // Ticks (pending list) or unticks (to-collect list) a row.
    void AlternarMarca(bool enACobrar, int fila);
    // The edit of a cell of the lists: "A COBRAR", the bank code, the
    // payment-method code (to-collect list only).
    void EditarCelda(bool enACobrar, int fila, const QString &campo);
    void MostrarTotales();

    // The defaults' pickers fill these of the settlement.
    void AplicarDefectos();

    // The figure the user is asked for when a row's amount is edited, and
    // the bank or payment method picked for a row (tests replace them).
    std::function<bool(double actual, double *nuevo)> PedirImporte;
    std::function<bool(const QVector<TDatosLiquidaciones::Elemento> &opciones, const QString &titulo, int *elegido)> PedirElemento;

    QLabel *lbNumero = nullptr, *lbFecha = nullptr, *lbCerrada = nullptr, *lbTotal = nullptr;
    QDoubleSpinBox *edEfectivo = nullptr, *edTalones = nullptr, *edSalidas = nullptr;
    QPushButton *btCaja = nullptr, *btEditar = nullptr, *btConfirmarCab = nullptr, *btCancelarCab = nullptr,
                *btBuscar = nullptr, *btCargarReparto = nullptr, *btCargarAlbaranes = nullptr, *btConfirmar = nullptr;
    QComboBox *cbBanco = nullptr, *cbFormaPago = nullptr;
    QLineEdit *edObservaciones = nullptr;
    TnxDBGrid *rejillaPendientes = nullptr, *rejillaACobrar = nullptr;
    QLabel *lbRegistrosPendientes = nullptr, *lbRegistrosSeleccionados = nullptr, *lbTotalPendiente = nullptr,
           *lbTotalACobrarPendientes = nullptr, *lbTotalSeleccionado = nullptr, *lbTotalACobrar = nullptr, *lbDiferencia = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    void construir();
    void mostrarCabecera();
    void actualizarBotones();
    void importeCabeceraCambiado();
    void conectarRejilla(TnxDBGrid *g, bool enACobrar);

    TDatos &m_datos;
    std::unique_ptr<TDatosLiquidaciones> m_dat;
    std::unique_ptr<TLiquidacionEconomica> m_liq;
    QVector<TDatosLiquidaciones::Elemento> m_bancos, m_formasPago;
    bool m_abierta = false;       // the opening search has been offered
    bool m_mostrando = false;     // the header is being shown: no edits
};

// Registers the window under its key (the tile "Liquidación Económica").
void RegistrarFormLiquidacionEconomica();
