#pragma once
// "Listado de Liquidación de Comisiones a Repartidores" without widgets: the
// selection, the preparation of the period's settlement by the host, the
// listing over it with its order, and what the print reads.
#include "commissions/DatosComisiones.h"
#include "core/Periodos.h"

#include <QDateTime>
#include <QStringList>

class RegistroFuentes;

// The "  Selección  " page; an empty code is that range's "Todos".
struct SeleccionListadoComisiones {
    QString AgenteDesde, AgenteHasta, NombreAgenteDesde, NombreAgenteHasta;
    QString RutaDesde, RutaHasta, NombreRutaDesde, NombreRutaHasta;
    int Anio = 0;
    Periodos::TipoPeriodo TipoPeriodo = Periodos::TipoPeriodo::TodoElAnio;
    int IndicePeriodo = 1;
    QDate EspecificarDesde, EspecificarHasta;
    int OrdenadoPor = 0;   // 0 "Código", 1 "Nombre"

    // From the first day at 00:00:00 to the last at 23:59:59 ("Especificar"
    // too).
    Periodos::Periodo Periodo() const;
};

class TListadoComisiones {
public:
    explicit TListadoComisiones(TDatosComisiones &datos);
    ~TListadoComisiones();

    TDatosComisiones &datos() { return m_datos; }
    // The listing's rows (the print's qLiquidacionComisionesComplejasListado).
    TnxConsultaSinAviso qLiquidacionComisionesComplejasListado;

    // "  OBTENER EL LISTADO": prepares the period and lists it. A failure is
    // told ("Error en la consulta"), the listing is left empty and false is
    // returned: there is nothing to print then.
    bool ObtenerListado(const SeleccionListadoComisiones &s);
    bool Listado() const { return m_listado; }
    const SeleccionListadoComisiones &SeleccionListada() const { return m_sel; }
    const Periodos::Periodo &PeriodoListado() const { return m_periodo; }

    // The order text and its label (fixed; nothing typed reaches them).
    static QString ClausulaOrden(int OrdenadoPor);
    static QString EtiquetaOrden(int OrdenadoPor);

    // The print's datasets, under the names the template uses.
    void PrepararFuentes(RegistroFuentes &r) const;

private:
    TDatosComisiones &m_datos;
    SeleccionListadoComisiones m_sel;
    Periodos::Periodo m_periodo;
    bool m_listado = false;
};
