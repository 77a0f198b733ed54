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

    // The zero date the loads write on purpose (30/12/1899).
    static QDateTime FechaCero();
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
    // returns its id. Negative quantities are refused.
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
    // The next load number from the generator.
    int ReservarNumeroReparto();

    // Statements sent by these operations (a regression measure).
    qint64 SentenciasEnviadas = 0;
    // Runs a prepared statement and counts it.
    void ejecutar(FbSentencia &s);
    void abrir(FbSentencia &s);
    FbSentencia &sentencia(const QString &clave, const QString &sql);

private:
    void actualizarDocumentoReparto(const QString &clave, const QString &sql, int Id, int IdConductor, int NumRep,
                                    const QDateTime &FechaRep, bool Limpiar);
    TDatos &m_datos;
    std::map<QString, std::unique_ptr<FbSentencia>> m_sentencias;
};
