#pragma once
// The complex commissions' data: the delivery persons that have rules, one
// person's rules (tComisionesComplejas) with their defaults and display, the
// consultation of rules by code ranges with its title sort, and the calls of
// the host procedures that compute a load's commissions and prepare the
// settlement of a period. No widgets: questions and warnings go through the
// dialog service.
#include "db/TnxConjuntoBD.h"
#include "db/TnxConsultaSinAviso.h"
#include "db/TnxIBDataSet.h"

#include <QDateTime>
#include <QString>

class TDatos;
class FbConexion;

// The consultation page's filters; a ticked "Todos" ignores its codes.
struct FiltroConsultaComisiones {
    bool TodosAgentes = true;
    QString AgenteDesde, AgenteHasta;
    bool TodosPerfiles = true;
    QString PerfilDesde, PerfilHasta;
};

class TDatosComisiones {
public:
    explicit TDatosComisiones(TDatos &datos);
    ~TDatosComisiones();
    TDatosComisiones(const TDatosComisiones &) = delete;
    TDatosComisiones &operator=(const TDatosComisiones &) = delete;

    TDatos &datos() { return m_datos; }
    const TDatos &datos() const { return m_datos; }
    FbConexion &Conexion();

    // ---- datasets
    TnxIBQuery qListaComisionesComplejas;          // CODIGOAGENTE, NOMBREAGENTE, IDREPARTIDOR
    TnxIBDataSet tComisionesComplejas;             // one person's rules
    TnxIBQuery qAgentesComisionesComplejasListado; // the consultation (and the 8870 print)

    // ---- operations
    // The persons with rules: every one that exists (0), or only Agente.
    void AbrirQueryListaComisionesComplejas(int Agente);
    // The rules of one person, by profile and article type.
    void AbrirComisionesComplejas(int Agente);
    int AgenteComisiones() const { return m_agente; }
    // The load's commissions, computed by the host into the load header.
    // Errors go to the caller.
    void CalcularComisionesComplejasReparto(int IdReparto);
    // Fills the settlement working table of this connection: the days of
    // the two dates, the company group, an empty code as no bound.
    void Preparar_TablaTemp_Comisiones(const QDateTime &FechaDesde, const QDateTime &FechaHasta,
                                       const QString &CodigoAgenteDesde, const QString &CodigoAgenteHasta,
                                       const QString &CodigoRutaDesde, const QString &CodigoRutaHasta);
    void SetnxCamposComisionesComplejas(TnxConjuntoDatos &d, int MonedaEmpresa, int MonedaDivisa);

    // "Aplicar Selección": codes are parameters.
    void AbrirConsultaComisiones(const FiltroConsultaComisiones &f);
    // A click on a consultation title: asks the direction (Yes ascending,
    // No descending, Cancel nothing) and re-sorts with the same filters.
    // Campo is the grid column's field, Etiqueta its title.
    bool OrdenarConsulta(const QString &Campo, const QString &Etiqueta);
    // The ORDER BY column of a consultation field, from a fixed map (empty
    // for a field that cannot sort).
    static QString ColumnaOrden(const QString &Campo);
    const QString &SqlConsulta() const { return m_sqlConsultaAbierta; }

    // A row chosen in a lookup goes into the rule being inserted or edited
    // (nothing happens otherwise; false then).
    bool AsignarRepartidor(const QVariant &Id, const QVariant &Codigo, const QVariant &Nombre);
    bool AsignarPerfil(const QVariant &Id, const QVariant &Codigo, const QVariant &Nombre);
    // The calculation type of the rule with its label.
    bool AsignarTipoCalculo(const QString &Codigo);

    // While a rule is inserted or edited, a change of person or rule is
    // refused with the two-line warning: false then.
    bool PuedeCambiarComision();

    // ---- texts
    // "% Litros" for "P", "€ Caja" for any other code.
    static QString EtiquetaTipoCalculo(const QString &Codigo);

    // ---- statements of the windows' lookups
    static QString SqlLookupRepartidores();
    static QString SqlLookupPerfiles();

private:
    bool asignar(const char *campoId, const char *campoCodigo, const char *campoNombre, const QVariant &Id,
                 const QVariant &Codigo, const QVariant &Nombre);
    void abrirConsulta(const QString &orden);
    TDatos &m_datos;
    int m_agente = 0;
    FiltroConsultaComisiones m_filtro;
    bool m_consultaHecha = false;
    QString m_sqlConsultaAbierta;
};
