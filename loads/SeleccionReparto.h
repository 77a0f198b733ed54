#pragma once
// Load generation without widgets: the list of pending orders chosen by the
// dispatcher's criteria, its running totals against the truck's capacity,
// the ticks and their refusals, and the generation of the load itself as one
// unit of work. The window only shows this and asks its questions.
#include "db/TnxRxMemoryData.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class TDatosRepartos;
class TIBDatosVentas;

// One pending order of the list.
struct FilaPedidoReparto {
    int Seleccionar = 0;
    QString Codigo;            // series code
    int Numero = 0;
    QDateTime Fecha;           // delivery date
    int NumeroReparto = 0;     // load it is in already, 0 if none
    int Repartido = 0;
    QString Referencia;
    QString Cliente;
    QString FormaEnvio;
    QString Almacen;
    QString CodigoAlmacen;
    QString EnvioA;
    QString Notas;
    QString Agente;
    QString CodigoAgente;
    QString Ruta;
    QString CodigoRuta;
    QString Asunto;            // "Repartidor"
    int IdDocumento = 0;       // PEDIDOSVENTA.IDPEDIDOSVENTA
    QString LocalidadCliente;
    int OrdenClienteRuta = 0;
    int BLOQUEADO_SN = 0;
    QString REFERENCIABLOQUEO;
    QString CODIGOCLIENTE;
    int IdCliente = 0;
    // Not shown: the order's warehouse and the route the position was read for.
    int IdAlmacen = 0;
    int IdRuta = 0;
};

// The dispatcher's criteria; an empty bound is no condition.
struct CriteriosReparto {
    QString RutaDesde, RutaHasta;
    int DiaSemana = -1;              // -1 none, 0 Monday ... 6 Sunday
    QString AgenteDesde, AgenteHasta;
    bool TodasFechas = true;
    QDate FechaDesde, FechaHasta;
    // "Sobre Pedidos de Venta": Todos, Pendientes de Servir, Parcialmente
    // Servidos, Servidos Totalmente, Ptes. y Parcialmente Servidos.
    bool EstadoPedido[5] = {false, true, false, false, false};
    // "Estado Pedidos": Todos, Listo Entrega, Retenido + Obs. Internas,
    // Retenido por Riesgo Cliente.
    bool EstadoEntrega[4] = {false, true, false, false};
    bool VerIncluidosEnReparto = false;
    // "Mas >>"
    QString FormaEnvioDesde, FormaEnvioHasta;
    QString AlmacenDesde, AlmacenHasta;
    int SerieDesde = 0, SerieHasta = 0;
    int PedidoDesde = 0, PedidoHasta = 0;
    QString CodigoPostalDesde, CodigoPostalHasta;
    QString ClienteDesde, ClienteHasta;
    QString ZonaDesde, ZonaHasta;
};

struct TotalesReparto {
    double PedidosTotal = 0, PedidosSeleccionados = 0, PedidosPendientes = 0;
    double CajasTotal = 0, CajasSeleccionadas = 0;
    double UnidadesTotal = 0, UnidadesSeleccionadas = 0;
    double PesoTotal = 0, PesoSeleccionado = 0;
    double VolumenTotal = 0, VolumenSeleccionado = 0;
};

// What the load is made with.
struct ParametrosReparto {
    int IdAgentePreventa = 0;
    int IdAgenteConductor = 0;
    int IdAgenteAyudante1 = 0, IdAgenteAyudante2 = 0, IdAgenteAyudante3 = 0;
    int IdRuta = 0;
    int IdAlmacenOrigen = 0;
    int IdAlmacenDestino = 0;
    QDateTime FechaReparto;
    QString Observaciones;
    QString Referencia;
};

// The sums of the "Acumulado" page: boxes, ordered and to deliver in both
// units.
struct SumasAcumulado {
    double Cajas = 0, Pedidas1 = 0, Pedidas2 = 0, Albaranar1 = 0, Albaranar2 = 0;
};

// One article of the "Acumulado" page.
struct ArticuloAcumulado : SumasAcumulado {
    int IdArticulo = 0;
    QString Codigo, Nombre;
    double StockAlmacen = 0;
    // To deliver more than a store that has stock holds.
    bool Falta() const;
};

// One order of the "Acumulado" page holding an article, with its sums of
// that article.
struct PedidoAcumulado : SumasAcumulado {
    FilaPedidoReparto Pedido;
};

struct ResultadoGeneracion {
    bool Generado = false;     // false: refused by a check or not confirmed
    int Reparto = 0;           // the load number (0 when the header was removed)
    int Pedidos = 0;
    int Lineas = 0;
    QStringList Rechazados;    // orders left out, with why
};

class TSeleccionReparto {
public:
    explicit TSeleccionReparto(TDatosRepartos &datos);
    ~TSeleccionReparto();

    TDatosRepartos &datos() { return m_datos; }
    QVector<FilaPedidoReparto> &Filas() { return m_filas; }
    const QVector<FilaPedidoReparto> &Filas() const { return m_filas; }
    const TotalesReparto &Totales() const { return m_totales; }

    // The list as its grid shows it: one row per order, in the list's
    // order, with the fields of FilaPedidoReparto; kept by the operations
    // below, read-only to the grid (ticks go through MarcarFila).
    TnxRxMemoryData &Lista() { return m_lista; }
    // The "Acumulado" page as its grids show it: the articles of the
    // ticked orders, and the orders holding one of them.
    TnxRxMemoryData &RxAcumulado() { return m_rxAcumulado; }
    TnxRxMemoryData &RxAcumuladoPedidos() { return m_rxAcumuladoPedidos; }
    void LlenarAcumulado(int IdAlmacenOrigen);
    void LlenarPedidosArticulo(int IdArticulo);
    // Whether the article at that row of RxAcumulado is short of stock.
    bool AcumuladoSinStock(int fila) const;

    // Lists the pending orders of the criteria. Between rows cedeTurno runs
    // (the window keeps answering); it may be empty.
    void ActualizarSeleccion(const CriteriosReparto &c, const std::function<void(int fila)> &cedeTurno = {});
    // The totals of every listed order, read again (one grouped query per
    // block of orders, kept per order).
    void RecalcularTotales();
    // Ticks or unticks one row. A blocked customer's row is refused with its
    // message and stays unticked; false then.
    bool MarcarFila(int fila, bool seleccionar);
    // Ticks every row of a customer not blocked; tells when some were left.
    void SeleccionarTodos();
    void EliminarSeleccion();
    void VerSoloSeleccionados();
    // The weight and volume of one order as the totals count them.
    struct Agregado { double Cajas = 0, Unidades = 0, Peso = 0, Volumen = 0; };
    Agregado AgregadoPedido(int IdDocumento) const { return m_agregados.value(IdDocumento); }

    // Truck capacity of a destination warehouse, in whole units; 0 is no
    // capacity given (and no check).
    void CargarCapacidad(int IdAlmacenDestino);
    qint64 CapacidadKG() const { return m_capacidadKG; }
    qint64 CapacidadVolumen() const { return m_capacidadVol; }
    bool ExcesoPeso() const { return m_capacidadKG > 0 && m_totales.PesoSeleccionado > double(m_capacidadKG); }
    bool ExcesoVolumen() const { return m_capacidadVol > 0 && m_totales.VolumenSeleccionado > double(m_capacidadVol); }
    bool ExcesoCapacidad() const { return ExcesoPeso() || ExcesoVolumen(); }
    bool MasDe30Pedidos() const { return m_totales.PedidosSeleccionados > 30; }

    // The per-article view of the ticked orders, and the orders of one article.
    QVector<ArticuloAcumulado> Acumulado(int IdAlmacenOrigen);
    // The ticked orders holding the article, by series code and number.
    QVector<PedidoAcumulado> PedidosConArticulo(int IdArticulo);

    // "Quitar Pedido": asks, then takes the order out of its load (its
    // lines leave a load still pending; a load left with nothing goes) and
    // off the list. False when not confirmed or refused.
    bool QuitarPedido(int fila);

    // "Añadir Pedido": the order joins the list, ticked, and the load of the
    // focused row (its number and load date, no driver; with no focused row
    // 0 and the zero date). Nothing changes when it is listed already.
    struct PedidoAnadido {
        bool Anadido = false;
        int Reparto = 0;
        QDateTime FechaReparto;
    };
    PedidoAnadido AnadirPedido(int IdPedido, int filaEnfocada);

    // The number kept for the load being generated (0: none yet).
    int Reparto() const { return m_reparto; }
    // The four checks, each with its warning; true when all pass.
    bool ComprobarParametros(const ParametrosReparto &p);
    // Generates the load of the ticked rows: the checks, a number when none
    // is held, the summary (confirmarResumen gets the number; false ends
    // here keeping the number), then header, orders and lines as one unit of
    // work. A failure undoes all of it and is raised with the order it
    // happened on; the list stays as it was.
    ResultadoGeneracion GenerarReparto(const ParametrosReparto &p, const std::function<bool(int reparto)> &confirmarResumen);

    // For a failure injected by tests: runs before each order is written.
    std::function<void(const FilaPedidoReparto &)> AntesDePedido;

private:
    // Takes the lines of these orders out of the pending loads that hold
    // them (but load `salvo`); returns those loads.
    QSet<int> sacarDeRepartosPendientes(const QVector<int> &IdsPedidos, int salvo);
    // Totals of the loads computed again; one left with no line and no
    // document goes.
    void repasarRepartos(const QSet<int> &repartos);
    void sumarAgregado(const FilaPedidoReparto &f, int signo, bool soloSeleccionados);
    QVector<int> idsSeleccionadosConAlbaranar();

    TDatosRepartos &m_datos;
    std::unique_ptr<TIBDatosVentas> m_ventas;
    QVector<FilaPedidoReparto> m_filas;
    void reflejarLista();
    void reflejarFila(int fila);
    void definirListas();

    QHash<int, Agregado> m_agregados;
    TnxRxMemoryData m_lista, m_rxAcumulado, m_rxAcumuladoPedidos;
    TotalesReparto m_totales;
    qint64 m_capacidadKG = 0, m_capacidadVol = 0;
    int m_reparto = 0;
};
