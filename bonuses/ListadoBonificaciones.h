#pragma once
// "Listado de Bonificaciones a Clientes" without widgets: the selection, the
// listing through the module's listing procedure, its order, the summary the
// print reads, and the issuing of the listed customers' bonuses as delivery
// notes. The window only shows this and asks its questions.
//
// Issuing works on what was listed: the customers of the listed rows and
// the period, period code and company the list was made with. Changing the
// controls after listing does not issue another period for them.
#include "core/Periodos.h"
#include "bonuses/DatosBonificaciones.h"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <memory>

class RegistroFuentes;

// The "  Selección  " page; an empty code is that range's "Todos".
struct SeleccionListadoBonificaciones {
    QString ClienteDesde, ClienteHasta;
    QString ZonaDesde, ZonaHasta;
    QString TipoClienteDesde, TipoClienteHasta;
    QString GrupoClienteDesde, GrupoClienteHasta;
    QString AgenteDesde, AgenteHasta;
    QString RutaDesde, RutaHasta;
    QString FormaPagoDesde, FormaPagoHasta;
    QString CodigoPostal;                  // empty: "Todos"
    QDate FechaAltaDesde, FechaAltaHasta;  // invalid: "Todas"
    int TipoFacturacion = 0;               // 0 all ... 3 por albarán
    int Situacion = 0;                     // 0 all, 1 blocked, 2 not blocked
    int TipoListado = 0;
    // The period group and "Periodicidad...".
    int Anio = 0;
    Periodos::TipoPeriodo TipoPeriodo = Periodos::TipoPeriodo::TodoElAnio;
    int IndicePeriodo = 1;
    QDate EspecificarDesde, EspecificarHasta;
    int Periodicidad = 3;                  // 0 "Mensual" ... 3 "Anual"
    // "Ordenado Por...": 0 code, 1 name; the direction.
    int OrdenadoPor = 0;
    bool Descendente = false;
    // The manual order's labels (see EtiquetasOrdenManual); empty: none.
    QStringList OrdenManual;

    Periodos::Periodo Periodo() const;
};

// How issuing ended.
struct ResultadoEmision {
    int Generados = 0;          // customers whose note was written
    QStringList Fallidos;       // "code - name: message"
    QStringList SinPendientes;  // customers with nothing left to pay in the period
    QStringList NoProcesados;   // left when the user stopped it
    QString Mensaje;            // what the user was told
};

class TListadoBonificaciones {
public:
    explicit TListadoBonificaciones(TDatosBonificaciones &datos);
    ~TListadoBonificaciones();

    TDatosBonificaciones &datos() { return m_datos; }
    // The listing's rows (the print's qClientesBonificacionesListado).
    TnxConsultaBonificaciones qClientesBonificacionesListado;

    // "  OBTENER EL LISTADO": regenerates the accruals, then lists. A
    // failure is told ("Error en la consulta") and false returned: then
    // there is nothing to print.
    bool ObtenerListado(const SeleccionListadoBonificaciones &s);
    // Lists again with the last selection and a new manual order.
    bool OrdenarManual(const QStringList &Etiquetas, bool Descendente);
    bool Listado() const { return m_listado; }
    const SeleccionListadoBonificaciones &SeleccionListada() const { return m_sel; }

    // The ORDER BY of a selection (columns from fixed lists only).
    static QString ClausulaOrden(const SeleccionListadoBonificaciones &s);
    // The labels the manual order offers.
    static QStringList EtiquetasOrdenManual();
    // The lookups of the ranges without a common lookup: "ZONAS",
    // "TIPOSCLIENTES", "GRUPOSCLIENTES", "FORMASPAGO" (empty for others).
    static QString SqlLookupMaestro(const QString &Tabla);
    // The issuing series: the company's, latest fiscal year first.
    static QString SqlLookupSeries();

    // The print's datasets, under the names the template uses.
    void PrepararFuentes(RegistroFuentes &r) const;

    // The customers of the listed rows, as text in text order ("10" before
    // "9"), each once.
    QStringList ClientesListados() const;

    // Issues the listed customers' bonuses, one customer after another in
    // ClientesListados' order, each as one unit of work: a customer that
    // fails leaves nothing written and the next goes on. Missing series or
    // warehouse: the information text and false (nothing issued).
    bool ComprobarEmision(int IdSerie, int IdAlmacen);
    ResultadoEmision EmitirAlbaranes(int IdSerie, int IdAlmacen);

    // For a failure injected by tests: runs after a customer's procedure
    // call, before its unit of work is confirmed.
    std::function<void(int IdCliente)> DespuesDeCliente;

private:
    void asignarParametros(const SeleccionListadoBonificaciones &s);
    bool abrir(const QString &orden);
    // Runs one step of the listing; a failure is told ("Error en la
    // consulta") and false returned.
    bool consultar(const std::function<void()> &paso);
    bool tienePendiente(int IdCliente);

    TDatosBonificaciones &m_datos;
    SeleccionListadoBonificaciones m_sel;
    Periodos::Periodo m_periodo;
    QString m_codigoPeriodo;
    int m_empresa = 0;
    bool m_listado = false;
};
