#pragma once
// What one customer bought, read from the host's delivery notes: per article
// ("  Producto  ") and line by line ("  Detallado  ") in a date range, with
// the profit columns of each line and the totals of the detail; and the
// monthly accumulation of one article for the customer in a year (units
// sold, units given free, litres). No widgets: the windows bind to these
// datasets and call these operations.
//
// Dates are calendar days, both included: a note of the last day at 23:59
// counts, and the statements compare the note date with the range so that
// the customer's date index serves.
#include "db/TnxConjuntoBD.h"
#include "db/TnxRxMemoryData.h"

#include <QDate>
#include <QPair>
#include <QString>

class TDatos;
class FbConexion;

// A customer's code and name by id; empty when there is none.
QPair<QString, QString> LeerCodigoNombreCliente(FbConexion &c, int IdCliente);

enum class PaginaHistorico { Producto, Detallado };

// The range of the history window.
struct FiltroHistorico {
    int IdCliente = 0;
    int IdDireccionEnvio = 0;   // 0: every shipping address
    QDate Desde, Hasta;
};

// The sums of the detail rows.
struct TotalesHistorico {
    double Precio = 0, ImporteLinea = 0, PmcUnitario = 0, Cajas = 0, Cantidad1 = 0, Cantidad2 = 0,
           ImporteBeneficio = 0, CostoLinea = 0;
};

class THistoricoCliente {
public:
    explicit THistoricoCliente(TDatos &datos);
    ~THistoricoCliente();
    THistoricoCliente(const THistoricoCliente &) = delete;
    THistoricoCliente &operator=(const THistoricoCliente &) = delete;

    TDatos &datos() { return m_datos; }

    // Opening errors are shown in a plain message and leave the query
    // closed (the rule of every read-only query).
    TnxIBQuery qProducto;   // one row per article
    TnxIBQuery qDetalle;    // one row per delivery-note line

    // Reloads a page in its fixed order; the detail's totals are computed.
    void Recargar(PaginaHistorico p, const FiltroHistorico &f);
    // The detail of one article (by code), by series and number; totals
    // computed. The detail page keeps it until its next reload.
    void VerDetalleArticulo(const FiltroHistorico &f, const QString &CodigoArticulo);

    // Title sorting. The origin of a column ("NO" for the computed ones,
    // empty for a field the page does not have).
    static QString OrigenCampo(PaginaHistorico p, const QString &Campo);
    // Reopens the page (or the article detail when CodigoArticulo is not
    // empty) ordered by that column; false, and nothing reopened, for a
    // column that cannot be sorted. The totals stay as they were.
    bool Ordenar(PaginaHistorico p, const FiltroHistorico &f, const QString &Campo, bool Descendente,
                 const QString &CodigoArticulo = QString());

    const TotalesHistorico &Totales() const { return m_totales; }
    void CalcularTotales();

    // The customer's code and name; empty when there is none.
    QPair<QString, QString> CodigoNombreCliente(int IdCliente);
    // The shipping-address lookup of the window (parameter ParIdCliente):
    // name first, then address, town and id.
    static QString SqlLookupDirecciones();

    // The statements, as they are opened (tests).
    static QString SqlPagina(PaginaHistorico p, bool PorDireccion, const QString &CodigoArticulo, const QString &Orden);

private:
    void abrir(TnxIBQuery &q, const QString &sql, const FiltroHistorico &f, const QString &CodigoArticulo);

    TDatos &m_datos;
    TotalesHistorico m_totales;
};

// The monthly accumulation of one article for one customer.
class TAcumuladosLitros {
public:
    explicit TAcumuladosLitros(TDatos &datos);
    ~TAcumuladosLitros();

    // MesTexto, Unidades, Regalo, Litros, MesUnidad: twelve rows.
    TnxRxMemoryData RxAcumulados;
    double TotalUnidades = 0, TotalRegalo = 0, TotalLitros = 0;

    // Rebuilds the twelve months of the year: priced lines go to Unidades,
    // free ones (price 0) to Regalo, over every company's notes.
    void Calcular(int IdArticulo, int IdCliente, int Anio);

private:
    TDatos &m_datos;
};
