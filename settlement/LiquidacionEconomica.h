#pragma once
// The economic settlement of loads without widgets: one settlement header,
// the notes still to collect and the notes chosen to collect now, their
// totals, the defaults of the collections, the cash-till selection and the
// confirmation that turns every chosen note into a collection as one unit
// of work. The windows only show this and ask its questions.
#include "settlement/DatosLiquidaciones.h"
#include "db/TnxRxMemoryData.h"

#include <QStringList>
#include <functional>

class TLiquidacionEconomica {
public:
    explicit TLiquidacionEconomica(TDatosLiquidaciones &datos);
    ~TLiquidacionEconomica();

    TDatosLiquidaciones &datos() { return m_datos; }

    // ---- the settlement shown
    int NuevaLiquidacion();
    // Empties both lists and opens the header; a closed settlement fills
    // the to-collect list with every note it collected.
    void CargarLiquidacion(int IdLiquidacion);
    int IdLiquidacion() const { return m_datos.IdLiquidacion(); }
    bool Cerrada() const { return m_datos.LiquidacionCerrada(); }
    void Cerrar();

    // ---- the lists: rows as the grids show them (RxAlbaranesPtesCobro,
    // RxAlbaranesACobrar), kept by the operations below
    const QVector<FilaAlbaranLiquidacion> &Pendientes() const { return m_pendientes; }
    const QVector<FilaAlbaranLiquidacion> &ACobrar() const { return m_aCobrar; }
    TnxRxMemoryData &RxAlbaranesPtesCobro() { return m_rxPendientes; }
    TnxRxMemoryData &RxAlbaranesACobrar() { return m_rxACobrar; }

    // "Cargar desde Reparto": the pending list becomes the listed notes of
    // the load, less those already chosen. Returns the rows listed.
    int CargarDesdeReparto(int IdReparto);
    // The notes "Añadir Albaranes" offers for its filters.
    QVector<FilaAlbaranLiquidacion> BuscarAlbaranes(const FiltroAlbaranes &f);
    // "Cargar Albaranes": the ticked rows are appended to the pending list
    // unticked; a note already in either list is left out. Returns the rows
    // appended.
    int AnadirAlbaranes(const QVector<FilaAlbaranLiquidacion> &filas);

    // Ticking moves a row to the to-collect list, unticking moves it back;
    // both only while the settlement is open.
    bool Seleccionar(int filaPendiente);
    bool Deseleccionar(int filaACobrar);
    // "A COBRAR" of a row (kept at two decimals), its bank and its payment
    // method; only while the settlement is open.
    bool FijarACobrar(bool enACobrar, int fila, double Importe);
    bool FijarBanco(int fila, int IdBanco, const QString &Codigo, const QString &Nombre);
    bool FijarFormaPago(int fila, int IdFormaPago, const QString &Codigo, const QString &Nombre);

    struct Totales {
        int RegistrosPendientes = 0, RegistrosSeleccionados = 0;
        double TotalPendiente = 0, TotalACobrarPendientes = 0;   // pending list
        double TotalSeleccionado = 0, TotalACobrar = 0;          // to-collect list
        double Diferencia = 0;                                    // TOTAL less "Total a Cobrar"
    };
    Totales CalcularTotales() const;

    // "Datos por defecto para la generación de cobros".
    int IdBancoDefecto = 0;
    QString NombreBancoDefecto;
    int IdFormaPagoDefecto = 0;
    QString ObservacionesCobro;

    // ---- cash: the transactions offered, and the ticks written back
    // (COBROEFECTIVO follows); refused on a closed settlement.
    QVector<FilaTransaccionCaja> TransaccionesCaja();
    void GuardarTransaccionesCaja(const QVector<FilaTransaccionCaja> &filas);

    // "Confirmar Liquidación": the checks, the question, then every chosen
    // note collected in list order, its payment method written and its
    // detail row recorded, and the settlement closed, all as one unit of
    // work. A failure undoes all of it, says which note it was on and keeps
    // both lists. True when the settlement was closed.
    bool ConfirmarLiquidacion();

    // A list of notes as a grid shows it: the fields of the note row, and
    // its rows filled from the vector (the current row kept where it can).
    static void DefinirCamposAlbaranes(TnxRxMemoryData &rx);
    static void LlenarAlbaranes(TnxRxMemoryData &rx, const QVector<FilaAlbaranLiquidacion> &filas);

    // For a failure injected by tests: runs before each note is collected.
    std::function<void(const FilaAlbaranLiquidacion &)> AntesDeCobrar;

private:
    void definirListas();
    void soltarListas();
    void reservar(QVector<FilaAlbaranLiquidacion> &filas);
    void reflejar();
    bool yaListado(int IdAlbaran) const;
    QString observaciones(const FilaAlbaranLiquidacion &f) const;
    int cobrarAnticipo(FilaAlbaranLiquidacion &f, const QDateTime &fecha);
    int cobrarFacturado(FilaAlbaranLiquidacion &f, const QDateTime &fecha);
    bool abierta() const;

    TDatosLiquidaciones &m_datos;
    QVector<FilaAlbaranLiquidacion> m_pendientes, m_aCobrar;
    // Rows of the running confirmation that asked to collect on an invoice
    // that owes nothing more (told once the settlement is closed).
    QStringList m_sinCobro;
    TnxRxMemoryData m_rxPendientes, m_rxACobrar;
};
