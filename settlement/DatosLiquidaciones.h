#pragma once
// The economic settlement's data: the settlement header dataset, the notes
// still to collect with their amounts, the settlements and the cash-till
// transactions, the loads to gather notes from, and the writes of a
// confirmation. No widgets.
//
// Every write commits as the session does (commit retaining) unless a unit
// of work (UnidadTrabajo) is open; then the unit decides.
#include "db/TnxIBDataSet.h"
#include "settlement/ImportesLiquidacion.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVector>
#include <map>
#include <memory>

class TDatos;
class FbConexion;
class FbSentencia;

// One delivery note of the settlement's lists.
struct FilaAlbaranLiquidacion {
    QString Serie;
    int Numero = 0;
    QDateTime FechaAlbaran;
    QString Referencia;
    double ImporteAlbaran = 0;
    double Pendiente = 0;
    double Cobrado = 0;
    double ACobrar = 0;
    int Seleccionar = 0;
    int IdAlbaran = 0;
    int IdCliente = 0;
    QString CodCliente;
    QString NombreCliente;
    double CambioDivisa = 0;
    QString TextoCobro;
    int IdBancoCobro = 0;
    QString CodigoBanco;
    QString NombreBanco;
    double TotalFactura = 0;
    double ImporteCobrado = 0;
    int IdFacturaVenta = 0;
    int FacturadoSN = 0;
    double ImporteSatisfecho = 0;
    QString FacturaNumero;
    int IdTicket = 0;
    int IdFormaPago = 0;
    QString CodigoFormaPago;
    QString NombreFormaPago;
    // Not shown: the advances already taken (K) and the invoice's sums of
    // returns and of positive notes, as the amounts were worked out with.
    double Anticipos = 0;
    double SumaNegativosFactura = 0;
    double SumaPositivosFactura = 0;

    ImportesLiquidacion::DatosAlbaran Datos() const;
};

// Which notes "Cargar Albaranes" looks at; a range applies only when its
// "Todas"/"Todos" box is off and both bounds are given.
struct FiltroAlbaranes {
    int Reparto = 0;                  // > 0: the notes of that load only
    bool TodasFechas = true;
    QDate FechaDesde, FechaHasta;     // whole days
    bool TodasSeries = true;
    QString SerieDesde, SerieHasta;
    bool TodosClientes = true;
    QString ClienteDesde, ClienteHasta;
};

// One settlement of "Buscar Liquidación".
struct FilaLiquidacion {
    int Id = 0;
    QDateTime Fecha;
    double Efectivo = 0, Talones = 0, Salidas = 0, Total = 0;
    int Cerrada = 0;
    int Empresa = 0;
};

struct FiltroLiquidaciones {
    bool Pendientes = false;   // LIQUIDACIONCERRADA = 0
    bool Liquidadas = false;   // LIQUIDACIONCERRADA = 1 (none ticked: all)
    bool TodasFechas = true;
    QDate Desde, Hasta;
};

// One cash-till transaction of "Seleccionar Transacciones Caja".
struct FilaTransaccionCaja {
    int Seleccionar = 0;
    int Id = 0;
    QDateTime Fecha;
    double Importe = 0;   // introduced less given back
    QString CodAgente, Agente;
};

// A load to gather notes from.
struct FilaRepartoLiquidacion {
    int Id = 0;
    QDateTime Fecha;
    int Estado = 0;
    QString Conductor;
    QString Ruta;
    int Albaranes = 0;
};

class TDatosLiquidaciones {
public:
    explicit TDatosLiquidaciones(TDatos &datos);
    ~TDatosLiquidaciones();
    TDatosLiquidaciones(const TDatosLiquidaciones &) = delete;
    TDatosLiquidaciones &operator=(const TDatosLiquidaciones &) = delete;

    TDatos &datos() { return m_datos; }
    FbConexion &Conexion();

    // ---- header
    TnxIBDataSet tRepartosLiquidacion;
    void AbrirCabeceraRepartosLiquidacion(int IdRepartosLiquidacion);
    // Inserts a new settlement dated now, posts it and leaves the header on it.
    int NuevaLiquidacion();
    int IdLiquidacion() const;
    bool LiquidacionCerrada() const;
    // The header's cash, cheques and outgoings changed while it is edited:
    // TOTAL follows them.
    void RecalcularTotal();

    // ---- lists
    // The listed notes of the filter with their amounts, by series code,
    // number and date.
    QVector<FilaAlbaranLiquidacion> AlbaranesPendientes(const FiltroAlbaranes &f);
    // Every note of a closed settlement, with the amount it collected.
    QVector<FilaAlbaranLiquidacion> AlbaranesLiquidacion(int IdLiquidacion);
    // A note's amounts from its current figures (advances, invoice, the
    // invoice's other notes), read again.
    void ReleerImportes(FilaAlbaranLiquidacion &f);
    // Takes the note's row for this transaction (another user's collection
    // of it, uncommitted, is a lock conflict). False when the note is gone.
    bool BloquearAlbaran(int IdAlbaran);
    // The newest closed settlement, other than `salvo`, that collected the
    // note (0 when none did).
    int LiquidacionDeAlbaran(int IdAlbaran, int salvo);
    // The notes go into the lists of this open settlement: each one that
    // another open settlement holds is left out and comes back with that
    // settlement's id; the rest are held for this one, in one unit of work.
    QHash<int, int> ReservarAlbaranes(int IdLiquidacion, const QVector<int> &IdsAlbaranes);
    // The settlement lets go of those notes (of all its notes when none are
    // named).
    void LiberarAlbaranes(int IdLiquidacion, const QVector<int> &IdsAlbaranes = {});

    QVector<FilaLiquidacion> Liquidaciones(const FiltroLiquidaciones &f);
    int ContarLiquidaciones(int Cerrada);
    QVector<FilaTransaccionCaja> TransaccionesCaja(int IdLiquidacion);
    // Ticked transactions join the settlement (only when free or already
    // its own: checked one by one), unticked ones of it are freed; then
    // COBROEFECTIVO is their sum and TOTAL follows. One unit of work; a
    // closed settlement or a transaction taken by another is refused with
    // its message and nothing changes. Returns the new cash amount.
    double GuardarTransaccionesCaja(int IdLiquidacion, const QVector<FilaTransaccionCaja> &filas);
    // Loads that carry or have settled their goods ("Cargados", "Liquidados").
    QVector<FilaRepartoLiquidacion> RepartosLiquidables();

    struct Elemento {
        int Id = 0;
        QString Codigo, Nombre;
    };
    QVector<Elemento> Bancos();
    QVector<Elemento> FormasPago();

    // ---- writes of a confirmation (each a single statement)
    // Locks the open settlement and marks it closed; false when it is closed
    // already (or gone).
    bool CerrarLiquidacion(int IdLiquidacion);
    int InsertarAnticipo(const FilaAlbaranLiquidacion &f, double Importe, const QString &Observaciones,
                         const QDateTime &FechaLiquidacion);
    struct ResultadoCobro {
        int Numero = 0;
        int IdMovimiento = 0;
    };
    ResultadoCobro CobrarAlbaranFacturado(const FilaAlbaranLiquidacion &f, double Importe, const QString &Observaciones,
                                          const QDateTime &FechaLiquidacion, int IdBanco);
    void ActualizarBancoMovimiento(int IdMovimiento, int IdBanco, const QString &NombreBanco);
    void ActualizarFormaPagoAlbaran(int IdAlbaran, int IdFormaPago);
    void InsertarDetalle(int IdLiquidacion, int IdMovimiento, int IdAlbaran, double Importe, const QDateTime &Fecha);
    int VencimientosAbiertos(int IdFactura);
    void RehacerVencimientos(int IdFactura, int NumeroVtos);
    void BorrarVencimientosCero(int IdFactura);

    // Statements sent by these operations (a regression measure).
    qint64 SentenciasEnviadas = 0;

private:
    FbSentencia &sentencia(const QString &clave, const QString &sql);
    void ejecutar(FbSentencia &s);
    void completarImportes(QVector<FilaAlbaranLiquidacion> &filas);
    QVector<Elemento> elementos(const QString &tabla);
    QVector<FilaAlbaranLiquidacion> leerAlbaranes(const QString &sql, const QVariantList &parametros);
    TDatos &m_datos;
    std::map<QString, std::unique_ptr<FbSentencia>> m_sentencias;
};
