#pragma once
// The customer bonuses' data: the rules of each customer (tBonificaciones)
// with their defaults and display, the list of customers that have rules,
// the consultation of rules by code ranges, the companion "BON_" article of
// a sale article, and the preview of what a customer has accrued. No
// widgets: warnings go through the dialog service.
#include "db/TnxConjuntoBD.h"
#include "db/TnxConsultaSinAviso.h"
#include "db/TnxIBDataSet.h"

#include <QDateTime>
#include <QString>

class TDatos;
class FbConexion;

// The listing's query: its opening errors reach the window.
using TnxConsultaBonificaciones = TnxConsultaSinAviso;

// The consultation page's filters; an empty range is "Todos".
struct FiltroConsultaBonificaciones {
    bool TodasBonificaciones = true;
    QString ClienteDesde, ClienteHasta;
    bool TodosArticulosVenta = true;
    QString ArticuloVentaDesde, ArticuloVentaHasta;
    bool TodosArticulosBonificacion = true;
    QString ArticuloBonificacionDesde, ArticuloBonificacionHasta;
};

// The preview's choices.
struct FiltroVistaPrevia {
    int IdCliente = 0;
    QDate Desde, Hasta;
    QString Periodo;       // "M", "T", "S", "A"
    int Pagadas = 0;       // 0 all, 1 pending, 2 paid
};

class TDatosBonificaciones {
public:
    explicit TDatosBonificaciones(TDatos &datos);
    ~TDatosBonificaciones();
    TDatosBonificaciones(const TDatosBonificaciones &) = delete;
    TDatosBonificaciones &operator=(const TDatosBonificaciones &) = delete;

    TDatos &datos() { return m_datos; }
    FbConexion &Conexion();

    // ---- datasets
    TnxIBQuery qListaBonificaciones;     // customers with rules: IDCLIENTE, CODIGO, NOMBRE
    TnxIBDataSet tBonificaciones;        // one customer's rules
    TnxIBQuery qConsultaBonificaciones;  // the consultation page
    TnxIBQuery qBonificacionesCliente;   // the customer information window's rules
    TnxIBQuery qTotalesVistaPrevia, qDetalleVistaPrevia, qAcumuladoVistaPrevia;

    // ---- operations
    // The distinct customers with rules, one customer when Cliente is not 0.
    void AbrirQueryListaBonificaciones(int Cliente);
    // The rules of one customer, by sale-article code.
    void AbrirBonificaciones(int Cliente);
    int ClienteBonificaciones() const { return m_cliente; }
    void AbrirBonificacionesCliente(int IdCliente);
    // The companion article: inserts it when no article has that code. Not
    // committed here; the next commit of the session takes it. Failures are
    // silent (false); a code longer than the article code is not tried.
    bool Comprobar_Existe_Articulo_BONIFICACION(const QString &CodigoArticulo, const QString &NombreArticulo, int IdIVA);
    void SetnxCamposBonificaciones(TnxConjuntoDatos &d);
    // "Aplicar Selección" of the consultation page; codes are parameters.
    void AbrirConsultaBonificaciones(const FiltroConsultaBonificaciones &f);
    // Re-sorts the consultation by one of its columns (a fixed list; any
    // other name is ignored).
    void OrdenarConsultaBonificaciones(const QString &Campo, bool Descendente);
    // The three preview queries.
    void AbrirVistaPrevia(const FiltroVistaPrevia &f);

    // A row chosen in a lookup goes into the rule being inserted or edited
    // (nothing happens otherwise; false then). The customer moves the rule.
    bool AsignarCliente(const QVariant &Id, const QVariant &Codigo, const QVariant &Nombre);
    bool AsignarArticuloBonificacion(const QVariant &Id, const QVariant &Codigo, const QVariant &Nombre);
    // The sale article, and its companion "BON_" article made when missing;
    // returns the companion's code to pick as bonus article (empty when the
    // rule is not in edit or the companion cannot be made).
    QString AsignarArticuloVenta(const QVariant &Id, const QString &Codigo, const QString &Nombre, int IdIVA);

    // While a rule is inserted or edited, a change of customer or rule is
    // refused with the two-line warning: false then.
    bool PuedeCambiarBonificacion();

    // ---- texts
    // "% Litros", "% sobre PVP", "€ Litro"; any other code "€ Caja".
    static QString EtiquetaTipoCalculo(const QString &Codigo);
    // The listing text of a calculation type (empty for an unknown code).
    static QString TextoTipoCalculo(const QString &Codigo);
    // Container type: "Barril", "Retornable", "No Retornable", else "Normal".
    static QString TextoTipoArticulo(const QString &Codigo);

    // ---- statements of the window's lookups (kept here, out of the windows)
    static QString SqlLookupClientes();
    static QString SqlLookupArticulosVenta();          // with VAT type
    static QString SqlLookupArticulosBonificacion();   // type "V" only

private:
    bool asignar(const char *campoId, const char *campoCodigo, const char *campoNombre, const QVariant &Id,
                 const QVariant &Codigo, const QVariant &Nombre);
    TDatos &m_datos;
    int m_cliente = 0;
    QString m_sqlConsulta;
};
