#pragma once
// The promotion valuation of a manufacturer's sales in a period: what the
// distributor gave away (promotion units, gifts, fixed discounts, bonuses)
// and what the manufacturer pays back of it, read from the operator
// procedures (PR_ALCOHOLES_DAMM_VENTAS, PR_ALCOHOLES_MSM_VENTAS).
//
// Each request runs its procedure once: the rows are fetched into memory and
// the detail, its totals row and the per-article summary are all derived
// from that one result. Sums are exact decimals (see SumaDecimal); the
// listings round only for display.
//
// No widgets: the listings and the control window bind to these datasets.
#include <QDateTime>
#include <QHash>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class TDatos;
class FbConexion;
class FuenteMemoria;

// A sum of amounts kept in millionths in a 64-bit integer: each term is
// taken to six decimals (halves away from zero) and the adding itself is
// exact, so thousands of rows never drift and display rounding is decided
// on the true decimal total.
class SumaDecimal {
public:
    void Sumar(double v);
    SumaDecimal &operator+=(double v) { Sumar(v); return *this; }
    SumaDecimal &operator+=(const SumaDecimal &o) { m_micras += o.m_micras; return *this; }
    SumaDecimal &operator-=(const SumaDecimal &o) { m_micras -= o.m_micras; return *this; }
    double Valor() const { return double(m_micras) / 1e6; }
    qint64 Micras() const { return m_micras; }

private:
    qint64 m_micras = 0;
};

// One output row of an operator procedure for a customer, article and
// promotion. Damm rows fill every column; Mahou rows the ones its procedure
// returns (the rest stay 0 or empty).
struct FilaValoracion {
    QString AnyoMes, Conces, CodigoCliente, NombreCliente, CodigoArticulo, NombreArticulo, CodigoPromocion,
        NombrePromocion, PartNumber, TipoCliente;
    QVariant IdPromocion;
    double ConsumoMes = 0, UdsDevueltas = 0, UdsPromo = 0, UdsObsequio = 0, ImpPromo = 0, TotalImpPromo = 0, Puc = 0,
           Pvp = 0, ImpBonificacion = 0, FactorBonificacion = 0, PorcPartFabBonif = 0, PorcPartDisBonif = 0,
           PorcPartFabPromo = 0, PorcPartDisPromo = 0, ColaboraFabricanteProm = 0, ColaboraDistribProm = 0,
           ColaboraFabricanteBonif = 0, ColaboraDistribBonif = 0, TotalImpTDtos = 0, ImporteDtos = 0,
           ImporteLinea = 0, Cantidad1 = 0;
    // A national customer: customer type "10".
    bool Nacional() const { return TipoCliente.trimmed() == QLatin1String("10"); }
};

// The one row of sums of a valuation.
struct TotalesValoracion {
    double ConsumoMes = 0, UdsPromo = 0, UdsDevueltas = 0, UdsObsequio = 0, ImpPromo = 0, TotalImpPromo = 0,
           ImpBonificacion = 0, ConsumoNetoMes = 0, TotalUdsPromo = 0, TotalLiquidacion = 0, Cantidad1 = 0;
};

// One row of the per-article summary: the article's sums over every row of
// the procedure with the same code, name, part number, PUC and PVP.
struct ResumenArticulo {
    QString CodigoArticulo, NombreArticulo, PartNumber;
    double Puc = 0, Pvp = 0;
    TotalesValoracion Sumas;
    double ColaboraFabricanteProm = 0, ColaboraDistribProm = 0, ColaboraFabricanteBonif = 0, ColaboraDistribBonif = 0;
};

// A delivery-note line behind a valuation row (layout 3).
struct LineaVentaValoracion {
    QString Serie, NombreCliente, NombreArticulo;
    qint64 Numero = 0;
    QDateTime Fecha;
    double Cajas = 0, Precio = 0, Descuento1 = 0, Cantidad1 = 0;
    QVariant Promocion;
};

// What a valuation is asked for.
struct PeticionValoracion {
    int IdFabricante = 0;
    QDate Desde, Hasta;           // calendar days, both included
    QString Periodo = QStringLiteral("M");
    bool SoloArticulosRegalo = false;
    bool OrdenarPorClienteArticulo = false;
    bool TipoClienteNacional = false;
};

class TDatosValoracion {
public:
    explicit TDatosValoracion(TDatos &datos);
    explicit TDatosValoracion(FbConexion &c);
    ~TDatosValoracion();
    TDatosValoracion(const TDatosValoracion &) = delete;
    TDatosValoracion &operator=(const TDatosValoracion &) = delete;

    // The Damm detail (filtered, grouped and ordered) and its totals row.
    // Totals cover every row of the procedure; with TipoClienteNacional only
    // the national customers' rows, as the detail.
    void AbrirValoracionPromocionesVentaDAMM(int IdFabricante, const QDateTime &Fecha_Desde, const QDateTime &Fecha_Hasta,
                                             bool SoloArticulosRegalo, bool OrdenarPorClienteArticulo,
                                             bool TipoClienteNacional, const QString &Periodicidad);
    // The per-article summary (the two flags change nothing).
    void AbrirResumenValoracionPromocionesVentaDAMM(int IdFabricante, const QDateTime &Fecha_Desde,
                                                    const QDateTime &Fecha_Hasta, bool SoloArticulosRegalo,
                                                    bool OrdenarPorClienteArticulo, const QString &Periodicidad);
    // The Mahou detail and its totals row (always over every row).
    void AbrirValoracionPromocionesVentaMSM(int IdFabricante, const QDateTime &Fecha_Desde, const QDateTime &Fecha_Hasta,
                                            bool SoloArticulosRegalo);
    // The control window's data: every Damm row unfiltered, ordered by the
    // length of the article code, the code and the customer code, with the
    // sums; then the customers of PR_ALCOHOLES_DAMM_CLIENTES.
    void PrepararControlVentas(int IdFabricante, const QDate &Desde, const QDate &Hasta, const QString &Periodo);
    // The delivery-note lines behind the detail rows, read in one statement.
    void AbrirLineasVenta(int IdFabricante, const QDate &Desde, const QDate &Hasta);

    QVector<FilaValoracion> qValoracionPromocionesVentaDAMM;
    TotalesValoracion qTotalesValoracionPromocionesVentaDAMM;
    QVector<ResumenArticulo> qResumenValoracionPromocionesVentaDAMM;
    QVector<FilaValoracion> qValoracionPromocionesVentaMSM;
    TotalesValoracion qTotalesValoracionPromocionesVentaMSM;
    QVector<FilaValoracion> qVentas;
    TotalesValoracion qAcumuladosVentas;
    // Customers of the control window, by customer code: Conces., code,
    // name, address, postcode, town, NIF, legal name.
    QVector<QStringList> qClientes;
    // Lines by customer code + "\x1f" + article code, by series and number.
    QHash<QString, QVector<LineaVentaValoracion>> LineasVenta;
    static QString ClaveLineas(const QString &CodigoCliente, const QString &CodigoArticulo);

    // How many times each procedure ran (one per request).
    int EjecucionesDamm = 0, EjecucionesMSM = 0, EjecucionesClientes = 0, EjecucionesLineas = 0;

    // The pure derivations, on rows already read.
    static QVector<FilaValoracion> DetalleDamm(const QVector<FilaValoracion> &filas, bool SoloArticulosRegalo,
                                               bool OrdenarPorClienteArticulo, bool TipoClienteNacional);
    static TotalesValoracion Totales(const QVector<FilaValoracion> &filas, bool SoloNacionales = false);
    static QVector<ResumenArticulo> Resumen(const QVector<FilaValoracion> &filas);
    static QVector<FilaValoracion> DetalleMSM(const QVector<FilaValoracion> &filas, bool SoloArticulosRegalo);
    // The control window's sales in the order of one of their columns
    // (title click); false, and nothing moved, for a column they lack.
    bool OrdenarVentas(const QString &Columna, bool Descendente);

    // For the title band of the listings.
    QString NombreEmpresa();
    QByteArray LogoEmpresa();
    QString NombreUsuario();
    // The distributor code of the manufacturer's operator registry row
    // (empty when it has none).
    QString CodigoConcesionario(int IdFabricante);
    // The manufacturer lookup of the control window.
    static QString SqlLookupFabricantes();
    // The manufacturer's code and name (empty when there is none).
    QPair<QString, QString> Fabricante(int IdFabricante);

private:
    QVector<FilaValoracion> leerDamm(int IdFabricante, const QDate &Desde, const QDate &Hasta, const QString &Periodo);
    QVector<FilaValoracion> leerMSM(int IdFabricante, const QDate &Desde, const QDate &Hasta);

    TDatos *m_datos = nullptr;
    FbConexion &m_c;
};

// The datasets as the listings read them, under the names of their fields.
namespace FuentesValoracion {
std::shared_ptr<FuenteMemoria> Filas(const QVector<FilaValoracion> &filas);
std::shared_ptr<FuenteMemoria> Totales(const TotalesValoracion &t);
std::shared_ptr<FuenteMemoria> Resumen(const QVector<ResumenArticulo> &r);
}
