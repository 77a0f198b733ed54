#pragma once
// Load maintenance without widgets: orders and delivery notes added to a
// load still pending or taken out of it, a delivery-note line taken off the
// loads, the searches of a document by series and number, the cut of an
// ordered quantity with its note to the customer's order, the share-out of a
// short article among the orders that want it, and the replacement of an
// ordered article. Questions and warnings go through the dialog service;
// the windows that choose documents live in ui/.
//
// Every operation that writes more than one row is one unit of work: all of
// it, or nothing when it fails.
#include <QDateTime>
#include <QString>
#include <QVector>
#include <functional>

class TDatosRepartos;

// One delivery note made from lines of an order ("Albaranes Enlazados").
struct AlbaranEnlazado {
    int Id = 0;
    QString Serie;
    int Numero = 0;
    QDateTime Fecha;
    double Importe = 0;
    QString Referencia;
    bool Seleccionar = false;
};

// What the search windows show of the document found.
struct DocumentoEncontrado {
    int Id = 0;             // 0: none (or it is in a load already)
    QString Cliente;
    QString Referencia;
    double Importe = 0;
};

struct ResultadoAnadirDocumento {
    bool Anadido = false;   // the load was written into the document
    int Lineas = 0;         // load lines inserted
    // Notes already made from the order's lines ("PV" only): offered to
    // join the load, with the load's number and date.
    QVector<AlbaranEnlazado> Enlazados;
    int Reparto = 0;
    QDateTime FechaReparto;
};

struct ResultadoQuitarDocumento {
    bool Quitado = false;
    int LineasBorradas = 0;
    // Notes made from the order's lines ("PV" only), offered for clearing.
    QVector<AlbaranEnlazado> Enlazados;
};

// One order line as the quantity window shows it.
struct LineaPedidoCantidad {
    int IdLinea = 0, IdPedido = 0, IdCliente = 0, IdArticulo = 0, NumeroLinea = 0, Numero = 0;
    QString Serie, CodigoCliente, NombreCliente, Direccion, FormaPago, CodigoArticulo, NombreArticulo;
    QDateTime FechaPedido, FechaEntrega;
    double Cajas = 0, Pedida1 = 0, Pedida2 = 0, Albaranar1 = 0, Albaranar2 = 0;
    bool DobleStock = false;
};

// One row of the share-out of a short article: an order line and what it
// will get.
struct FilaReasignacion {
    int IdLinea = 0, IdPedido = 0;
    double Pedida1 = 0, Pedida2 = 0;
    double Albaranar1 = 0, Albaranar2 = 0;
};

// Filters of the article replacement list; a range applies only when both
// bounds are given.
struct FiltroArticulos {
    QString FamiliaDesde, FamiliaHasta, MarcaDesde, MarcaHasta, GamaDesde, GamaHasta;
    QString FabricanteDesde, FabricanteHasta, ProveedorDesde, ProveedorHasta;
    QString Texto;          // contained in the code or the name
};

struct ArticuloCambio {
    int Id = 0;
    QString Codigo, Nombre, ReferenciaProveedor, CodigoEAN;
    double Stock = 0;
    int Habitual = 0;
};

class TMantenimientoReparto {
public:
    explicit TMantenimientoReparto(TDatosRepartos &datos);

    TDatosRepartos &datos() { return m_datos; }

    // ---- searches
    struct Serie {
        int Id = 0;
        QString Codigo, Nombre;
        int Ejercicio = 0;
    };
    // Order or delivery-note series of the company, newest fiscal year first.
    QVector<Serie> SeriesDocumentos(const QString &TipoDocumento);
    // The order (or note) of that series and number that is in no load yet:
    // a document already in a load is never taken into a second one.
    DocumentoEncontrado BuscarDocumento(const QString &TipoDocumento, int IdSerie, int Numero);
    int BuscarPedidoPorSerieNumero(int IdSerie, int Numero) { return BuscarDocumento(QStringLiteral("PV"), IdSerie, Numero).Id; }
    int BuscarAlbaranPorSerieNumero(int IdSerie, int Numero) { return BuscarDocumento(QStringLiteral("AV"), IdSerie, Numero).Id; }

    // ---- documents of a load
    // Adds the order ("PV") or delivery note ("AV") IdDocumento to load
    // IdReparto. NumeroDocumento is not used. A document that is in a load
    // already is refused with the search's warning and nothing is written.
    ResultadoAnadirDocumento AnadirDocumentoAReparto(int IdReparto, const QString &TipoDocumento, int IdDocumento,
                                                     int NumeroDocumento = 0);
    // Asks, then takes the document out of load IdReparto: its load data is
    // cleared and the load lines that carry it go (an order's by its lines, a
    // note's by its note lines); the load's totals follow.
    ResultadoQuitarDocumento QuitarDocumentoDeReparto(int IdReparto, const QString &TipoDocumento, int IdDocumento,
                                                      int NumeroDocumento = 0);
    // Deletes the load lines of that delivery-note line; the totals of their
    // loads follow.
    int EliminarLineaAlbReparto(int IdLineaAlbaranVenta);
    // The notes made from lines of the order, by note date.
    QVector<AlbaranEnlazado> AlbaranesEnlazados(int IdPedido);
    // "Aceptar" of "Albaranes Enlazados": the ticked notes get the load
    // number and date (driver 0), or in clearing mode no load data.
    void AplicarAlbaranesEnlazados(const QVector<AlbaranEnlazado> &albaranes, int NumRep, const QDateTime &FechaRep,
                                   bool Limpiar);

    // ---- order lines
    // Recomputes the order's totals (host procedure). A failure is shown with
    // the database's text and "Error en CalculoPedidoLineasVenta ..."; the
    // work goes on. False then.
    bool CalcularPedidoLineasVenta(int IdPedidoVenta);
    LineaPedidoCantidad LeerLineaPedido(int IdLinea);
    // The quantity window's "Aceptar": the new ordered quantities as typed
    // ("." or "," as decimal sign). A value that is not a number, below 0
    // or above the ordered quantity is refused with its message and nothing
    // is written (false). Otherwise the line, the order's totals and the
    // order notes change as one unit; what the line has to deliver comes
    // down to the new ordered quantity when it was above it, and so do the
    // lines of a pending load that carry it (with the load's totals).
    bool CambiarCantidadPedida(int IdLinea, const QString &Nueva1, const QString &Nueva2 = QString());
    // "Aceptar" of the reassignment: every row's to-deliver quantities, the
    // order's totals and its notes (unserved = ordered - to deliver), as one
    // unit.
    void AceptarReasignacion(const QVector<FilaReasignacion> &filas);

    // ---- article replacement
    QVector<ArticuloCambio> BuscarArticulos(const FiltroArticulos &f);
    // The customer's sale price of the article for that quantity and day
    // (host procedure PRBUSCARPRECIOVENTA).
    double PrecioVenta(int IdCliente, int IdArticulo, double Cantidad, const QDateTime &Fecha);
    // Asks with "Aviso Confirmación", then puts the new article on the order
    // line with its cost and price. False when not confirmed.
    bool CambiarArticulo(int IdLinea, int IdArticuloNuevo);

    // The text a note gets for what was not served, before quotes change.
    static QString TextoNoServido(const QString &Codigo, const QString &Nombre, bool DobleStock, double Unidades,
                                  double Kilos);
    // Notes with the annotation added: a line break first when there were
    // notes; double quotes become single quotes; cut with "[...]" when the
    // column cannot take all of it (recortado true then).
    static QString NotasConAnotacion(const QString &Notas, const QString &Anotacion, int Maximo, bool *recortado);
    // A number as the notes write it: up to 15 significant digits, no
    // trailing zeros, decimal comma ("2", "2,5").
    static QString FormatoGeneral(double v);
    // A quantity typed by the user: "." or "," as the decimal sign; false
    // when it is not a number.
    static bool LeerCantidad(const QString &texto, double *v);

    // For a failure injected by tests: runs after the document's load data
    // is written and before its lines are.
    std::function<void()> AntesDeLineas;

private:
    struct Cabecera {
        int Id = 0, Estado = 0, Origen = 0, Conductor = 0, Vendedor = 0, Ay1 = 0, Ay2 = 0, Ay3 = 0;
        QDateTime Fecha;
    };
    Cabecera leerCabecera(int IdReparto);
    // Whether the document is in no load (locked for this unit); the user
    // is told when it is not.
    bool documentoLibre(bool pedido, int Id, int *cliente);
    ResultadoAnadirDocumento anadirPedido(const Cabecera &c, int IdPedido);
    ResultadoAnadirDocumento anadirAlbaran(const Cabecera &c, int IdAlbaran);
    int longitudNotas();
    // Appends the annotation to the order's notes (within the unit of the
    // caller); tells the user when it had to be cut.
    void anotarPedido(int IdPedido, const QString &Anotacion);

    TDatosRepartos &m_datos;
    int m_longitudNotas = 0;
};
