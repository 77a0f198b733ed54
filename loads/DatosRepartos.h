#pragma once
// The delivery loads' data: the header and line datasets with their display
// rules, and the operations that write loads, their lines and the load data
// of orders and delivery notes. No widgets: questions and warnings go through
// the dialog service.
//
// Every write commits as the session does (commit retaining) unless a unit
// of work (UnidadTrabajo) is open; then the unit decides.
#include "db/TnxIBDataSet.h"

#include <QDateTime>
#include <QHash>
#include <QVariant>
#include <QVector>
#include <map>
#include <memory>

class TDatos;
class FbConexion;
class FbSentencia;

class TDatosRepartos {
public:
    explicit TDatosRepartos(TDatos &datos);
    ~TDatosRepartos();
    TDatosRepartos(const TDatosRepartos &) = delete;
    TDatosRepartos &operator=(const TDatosRepartos &) = delete;

    TDatos &datos() { return m_datos; }
    FbConexion &Conexion();

    // The quantity of an order line still to serve in unit 1 or 2 (ordered
    // less served less cancelled), as SQL over the order lines' alias.
    static QString SqlPendiente(const QString &alias, int unidad);
    // The condition of an order line still to serve: its pending unit-1
    // quantity, rounded to two decimals, is not 0.
    static QString SqlLineaPendiente(const QString &alias);
    // A line is short of stock when more is to be delivered than a store
    // that has stock holds (a store with no stock recorded is not short).
    static bool FaltaStock(double Albaranar, double Stock) { return Stock != 0 && Albaranar > Stock; }
    // "Pendiente de Cargar", "Cargado en el Camión", "Reparto Liquidado"; any
    // other state has no text.
    static QString EstadoReparto(const QVariant &Estado);

    // ---- datasets
    TnxIBDataSet tRepartosCabeceras;
    TnxIBDataSet tRepartosLineas;
    // The pending lines of one order (AbrirLineasPedidosRepartoPendientes).
    TnxIBDataSet qLineasPedidosReparto;
    // A settled load's header can only be changed while this is set (the
    // goods settlement sets it while it changes the state).
    bool PermitirCambioEstadoReparto = false;
    // Each posted line refreshes its header's totals while this is set.
    bool CalcularTotalesRepartoSN = true;

    void AbrirRepartoCabecera(int IdReparto);
    void AbrirRepartoLineas(int IdReparto);
    void SetnxCamposRepartosCabeceras(TnxConjuntoDatos &d);
    void SetnxCamposRepartosLineas(TnxConjuntoDatos &d);

    // ---- operations
    // Writes the header of IdReparto, inserting it when it does not exist.
    // Errors reach the caller (generation undoes everything then).
    void InsertarCabeceraReparto(int IdReparto, int IdAlmacenOrigen, int IdAmacenDestino, int IdVendedor,
                                 int IdConductor, int IdAyudante1, int IdAyudante2, int IdAyudante3, int IdRuta,
                                 int DiaRuta, const QString &Referencia, const QString &Observaciones,
                                 const QDateTime &FechaReparto);
    // Appends one load line (the insert trigger allocates its lots) and
    // returns its id. Negative quantities are refused, except on a line that
    // carries a delivery-note line (a return on the note).
    int InsertarLineaReparto(int IdReparto, int IdAlmacen, int IdCliente, int IdArticulo, double PMC_Articulo,
                             double PMV_Articulo, double CajasPedidas, double CantidadPedida1, double CantidadPedida2,
                             double Peso, double Litros, int LineaPedido, int LineaAlbaran, bool NuevaLineaAlbaran);
    struct LoteSugerido {
        QVariant IdLote;       // null when there is none
        QVariant NombreLote;
    };
    // The first available lot of the article whose unit-1 stock in the
    // warehouse covers the quantity, by expiry, then larger stock first.
    LoteSugerido BuscarLoteArticulo(int IdArticulo, int IdAlmacen, double Cantidad);
    // Load data of an order: driver, load number and date (the assistants
    // are not stored); with LimpiarDatosReparto all of it becomes null.
    void ActualizarPedidoReparto(int IdPed, int IdPreventa, int IdConductor, int IdAyudante1, int IdAyudante2,
                                 int IdAyudante3, int NumRep, const QDateTime &FechaRep, bool LimpiarDatosReparto = false);
    void ActualizarAlbaranReparto(int IdAlb, int IdPreventa, int IdConductor, int IdAyudante1, int IdAyudante2,
                                  int IdAyudante3, int NumRep, const QDateTime &FechaRep, bool LimpiarDatosReparto = false);
    // The header's totals from its lines (host procedure).
    void CalcularTotalesReparto(int IdReparto);
    // Opens qLineasPedidosReparto on one order's lines still to serve, with
    // the article's stock in the origin warehouse.
    void AbrirLineasPedidosRepartoPendientes(int IdPedidoVenta, int IdAlmacenOrigen);
    // Writes the order line being edited (the "A Albaranar" figures), or
    // when it is refused puts the stored figures back and raises why.
    void GrabarLineaPedido();
    // Whether the line at that row of qLineasPedidosReparto is short of
    // stock in the origin store.
    bool LineaPedidoSinStock(int fila) const;
    // The next load number from the generator.
    int ReservarNumeroReparto();
    // The load data of many orders at once (driver, number and date), one
    // statement per block of orders.
    void ActualizarPedidosReparto(const QVector<int> &IdsPedidos, int IdConductor, int NumRep, const QDateTime &FechaRep);

    // The pickers of the generation window: id, code and name in the order
    // they are offered.
    struct Elemento {
        int Id = 0;
        QString Codigo, Nombre;
    };
    // Stores goods leave from ("ORIGEN (Principal)").
    QVector<Elemento> AlmacenesOrigen();
    // Warehouses goods may move to ("DESTINO (Camión)").
    QVector<Elemento> AlmacenesDestino();
    // Drivers first, or assistants first; then by code.
    QVector<Elemento> Repartidores(bool ConductoresPrimero);
    QVector<Elemento> Rutas();

    // Statements sent by these operations (a regression measure).
    qint64 SentenciasEnviadas = 0;
    // Runs a prepared statement and counts it.
    void ejecutar(FbSentencia &s);
    void abrir(FbSentencia &s);
    FbSentencia &sentencia(const QString &clave, const QString &sql);

private:
    QVector<Elemento> lista(const QString &clave, const QString &sql);
    void actualizarDocumentoReparto(const QString &clave, const QString &sql, int Id, int IdConductor, int NumRep,
                                    const QDateTime &FechaRep, bool Limpiar);
    TDatos &m_datos;
    std::map<QString, std::unique_ptr<FbSentencia>> m_sentencias;
};
