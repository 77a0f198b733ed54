#pragma once
// The load screen's data and operations ("Mantenimiento Repartos"): the
// load's orders while it is pending, its delivery notes and their lines once
// it is on the truck, its totals against the truck, and the steps of its
// life: confirmation of the loading (stock to the truck, state 1, the
// load-sheet program, the host prints the notes), corrections of the note
// lines through the host's line procedures, the goods settlement (state 2,
// load lines with the delivered figures, commissions) and the deletion of a
// pending load. No widgets: questions and warnings go through the dialog
// service.
//
// Each step that writes more than one row is one unit of work: it is all
// done or, on any error, nothing is (the user is told, the load stays as it
// was).
#include "db/TnxConjuntoBD.h"
#include "db/TnxIBDataSet.h"
#include "loads/DatosRepartos.h"

#include <QDateTime>
#include <QHash>
#include <QVariant>
#include <QVector>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>

class TDatos;
struct ParametrosSesion;
class FbConexion;
class FbSentencia;

// The lines of one delivery note. The host writes them: a saved line goes
// through its line procedures (Grabar), never through the dataset itself.
class TLineasAlbaranReparto : public TnxIBDataSet {
    Q_OBJECT
public:
    using TnxIBDataSet::TnxIBDataSet;
    // Writes the line being posted; returns the id of a new line (null when
    // the line was discarded).
    std::function<QVariant(TnxConjuntoDatos &d, bool insercion)> Grabar;

protected:
    void grabarFila(bool insercion) override;
};

struct ResumenCargaReparto {
    int Reparto = 0;
    int Pedidos = 0;
    QString Ruta;   // code + " - " + name
    double Importe = 0;
};

struct TotalesCargaReparto {
    int Documentos = 0;   // orders (pending) or notes
    double Cajas = 0, Unidades = 0, Peso = 0, Volumen = 0;
    qint64 CapacidadKG = 0, CapacidadVolumen = 0;
    bool ExcesoPeso() const { return CapacidadKG > 0 && Peso > double(CapacidadKG); }
    bool ExcesoVolumen() const { return CapacidadVolumen > 0 && Volumen > double(CapacidadVolumen); }
    bool ExcesoCapacidad() const { return ExcesoPeso() || ExcesoVolumen(); }
};

// What a step did.
enum class ResultadoPaso {
    Hecho,
    NoProcede,   // refused by the load's state (or answered no): nothing changed
    Fallido      // an error: undone and reported, nothing changed
};

class TLiquidacionRepartos {
public:
    explicit TLiquidacionRepartos(TDatosRepartos &repartos);
    ~TLiquidacionRepartos();
    TLiquidacionRepartos(const TLiquidacionRepartos &) = delete;
    TLiquidacionRepartos &operator=(const TLiquidacionRepartos &) = delete;

    TDatosRepartos &Repartos() { return m_rep; }
    TDatos &datos();
    FbConexion &Conexion();

    // ---- datasets
    TnxIBQuery tPedidosReparto;          // the load's orders (state 0)
    TnxIBQuery tAlbaranesReparto2;       // the load's delivery notes (states 1 and 2)
    TLineasAlbaranReparto tLineasAlbaranVenta;   // the focused note's lines
    TnxIBQuery qAcumuladoPedidos;        // per article of the orders' pending lines
    TnxIBQuery qAcumuladoAlbaranes;      // per article of the notes' lines
    TnxIBQuery qAlbaranesArticulo;       // the notes that hold the focused article
    TnxIBQuery qPedidosArticulo;         // the orders that hold the focused article (state 0)

    // The load shown: header, and its orders or notes by its state.
    void AbrirReparto(int IdReparto);
    void CerrarReparto();
    int RepartoActual() const { return m_reparto; }
    // The state in the database now (-1: no such load).
    int EstadoReparto(int IdReparto);
    void AbrirLineasAlbaran(int IdAlbaran, int IdAlmacen);
    void AbrirAlbaranesArticulo(int IdArticulo);
    // "Acumulado" (state 0): per article of the orders' lines still to serve
    // (of the orders with something to deliver), boxes, ordered and to
    // deliver in both units, and the origin store's stock; below, the
    // orders that hold one article with the same sums, by series and number.
    void AbrirPedidosArticulo(int IdArticulo);
    // The article at that row of qAcumuladoPedidos has more to deliver than
    // the store holds (a store with no stock recorded is not short).
    bool AcumuladoSinStock(int fila) const;

    // ---- header pickers (driver, assistants, route and warehouses come
    // from TDatosRepartos' lists).
    QVector<TDatosRepartos::Elemento> AgentesPreventa();
    // The whole kilos and volume a truck takes, into t.
    void CapacidadesCamion(int IdAlmacen, TotalesCargaReparto &t);
    // A load keeps a driver, an origin store, a truck and a route: the first
    // one missing is told, and false.
    bool ComprobarCabecera(int Conductor, int Origen, int Destino, int Ruta);
    // Any note of the load invoiced (its lines are then read-only).
    bool HayAlbaranesFacturados() const;
    // Ids of the orders (state 0) or notes shown, in their order.
    QVector<int> ListaIds() const;

    // The totals of the load against its truck, read with one grouped
    // query over the load's orders (state 0) or notes (states 1 and 2).
    TotalesCargaReparto CalcularTotalesCarga(int IdReparto, int Estado);

    // ---- loading confirmation
    ResumenCargaReparto Resumen(int IdReparto);
    struct Serie {
        int Id = 0;
        QString Codigo, Nombre;
        int Ejercicio = 0;
    };
    // Series of warehouse parts of the company, newest fiscal year first.
    QVector<Serie> SeriesParteCarga();
    // Shows the summary (confirmar; false stops), asks for the transfer
    // part's series when the goods leave a store for a truck (elegirSerie; 0
    // stops), then in one unit of work: the transfer part, state 1 with the
    // confirmation date and user, the totals. Then the load-sheet program
    // and the host's printing of the notes. Outside state 0 nothing happens
    // and nothing is said. A load that has its transfer part already gets no
    // second one.
    ResultadoPaso ConfirmarCarga(int IdReparto, const std::function<bool(const ResumenCargaReparto &)> &confirmar,
                                 const std::function<int(const QVector<Serie> &)> &elegirSerie);

    // ---- goods settlement
    // State 1 only (else the information message): in one unit of work state
    // 2 with the validation date and user, the load lines with the delivered
    // figures (PRACTUALIZARREPARTO_RVK), the totals and the commissions.
    ResultadoPaso ValidarLiquidacion(int IdReparto);
    // The load's complex commissions (host procedure) into its header.
    void CalcularComisionesComplejasReparto(int IdReparto);
    // "A Albaranar 1" of a pending order line of the load: the order line
    // takes the value (with its checks) and the load lines that came from it
    // are ordered and loaded with it, in one unit of work. The line must be
    // among the shown order's lines.
    void CambiarAAlbaranar(int IdReparto, int IdLineaPedido, double Cantidad);

    // ---- deletion of a pending load: all its lines, the load data of every
    // order and note that carries its number, its header.
    ResultadoPaso EliminarReparto(int IdReparto);

    // ---- delivery-note lines (state 1)
    // A new line's defaults for the note shown (state "P", the note's
    // warehouse, dimension type "A", the note id).
    void NuevaLineaAlbaran(TnxConjuntoDatos &d);
    // Fills a line from its article: VAT type and percentages (a fixed VAT
    // type of the note's regime with the note's freight percentages, else the
    // article's; 0 when the note does not apply VAT or surcharge),
    // dimensions, units per box, id and name.
    void ArticuloLineaAlbaran(TnxConjuntoDatos &d, int IdArticulo);
    // The article of a code in the company group (0: none).
    int ArticuloPorCodigo(const QString &Codigo);
    // Saves a line through the host: an edited line with
    // PREDITARLINEAALBARANVENTA and its load lines' loaded units; a new one
    // with PRINSERTARLINEAALBARANVENTA and a load line of its own. The note's
    // totals are recomputed. A line of an invoiced note is refused. Returns
    // the new line's id, or null.
    QVariant GrabarLineaAlbaran(const QHash<QString, QVariant> &linea, bool insercion);
    // F8: asks, then removes the line's load lines, its order link and the
    // line, and recomputes the note. Refused on an invoiced note.
    ResultadoPaso EliminarLineaAlbReparto(int IdLinea);

    // ---- printing: the host's listings of the load (11001021 load,
    // 11001031 route, 11001041 settlement).
    static QStringList ArgumentosListado(const ParametrosSesion &p, const QString &CodigoListado, int IdReparto,
                                         const QString &NombrePrograma);
    void ImprimirListado(const QString &CodigoListado, int IdReparto);

    // Tests: runs after each statement of a unit of work, with its name.
    std::function<void(const QString &paso)> DespuesDePaso;

private:
    struct Cabecera {
        bool existe = false;
        int Estado = 0, Origen = 0, Destino = 0, Parte = 0;
        QString CodigoConductor;
    };
    Cabecera leerCabecera(int IdReparto, bool bloquear);
    // The header read and locked until the end of the unit of work; true
    // when the load is in that state.
    bool bloquearEnEstado(int IdReparto, int Estado, Cabecera *c = nullptr);
    // State De -> A with the confirmation (1) or validation (2) date and user.
    void cambiarEstado(int IdReparto, int De, int A);
    // Statements each run with :Id.
    void ejecutarPasos(std::initializer_list<std::pair<const char *, const char *>> pasos, int Id);
    // One step as one unit of work: kept when the body says it is done,
    // undone otherwise; an error undoes it and is told with fallo (its last
    // placeholder the error's text).
    ResultadoPaso enUnaUnidad(const QString &fallo, const std::function<ResultadoPaso()> &cuerpo);
    FbSentencia &sentencia(const QString &clave, const QString &sql);
    void ejecutar(FbSentencia &s, const QString &paso);
    void recalcularAlbaran(int IdAlbaran);
    struct Albaran {
        bool existe = false;
        int Id = 0, Reparto = 0, Almacen = 0, Cliente = 0;
        bool Facturado = false;
        QString Serie;
        int Numero = 0;
    };
    Albaran leerAlbaran(int IdAlbaran);
    Albaran albaranDeLinea(int IdLinea);

    TDatosRepartos &m_rep;
    int m_reparto = 0;
    int m_estado = -1;
    std::map<QString, std::unique_ptr<FbSentencia>> m_sentencias;
};
