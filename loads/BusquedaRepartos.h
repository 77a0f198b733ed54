#pragma once
// "Buscar Reparto" without widgets: the loads of the company group by state,
// route, date, warehouses, driver and assistants, newest first, and the
// number of loads waiting to be loaded and loaded.
//
// A company holds tens of thousands of loads: the list reads its first
// block of rows and shows them at once, and reads the next blocks as the
// grid scrolls down to them (as the search window does); how many loads
// the search found is counted apart.
#include "db/busqueda/ConsultaBusqueda.h"

#include <QDate>
#include <QString>

class TDatosRepartos;

struct FiltroRepartos {
    // "Pendientes de carga", "Cargados", "Liquidados (Cerrado/Entregado)":
    // the ticked ones, any of them; none ticked is all.
    bool Pendientes = false, Cargados = false, Liquidados = false;
    // Codes; an empty pair is "Todos". Routes take a range.
    QString RutaDesde, RutaHasta;
    QString AlmacenOrigen, AlmacenDestino;
    QString Conductor, Ayudante1, Ayudante2, Ayudante3;
    // Whole days; invalid is "Todo".
    QDate FechaDesde, FechaHasta;
};

class TBusquedaRepartos {
public:
    explicit TBusquedaRepartos(TDatosRepartos &datos);

    // One row per load: IDREPARTOSCABECERA ("Nº Reparto"), REFERENCIA,
    // ESTADO and its text ESTADOTEXTO, FECHA, the pre-sales agent, driver
    // and assistants (code and name), RUTA_FICHERO_PEDIDOS_PDA and
    // REPARTO_SOLO_BARRILES. Rows past the first block are read with
    // LeerMas (the grid's model asks for them).
    ConsultaBusqueda &Lista() { return m_lista; }
    // Opens the list and returns how many loads the search found in all.
    int Buscar(const FiltroRepartos &f);
    // Loads in state 0 and 1, for the two state buttons.
    int ContarEstado(int Estado);
    // Whether the load at that row carries only kegs.
    bool SoloBarriles(int fila) const;

private:
    TDatosRepartos &m_datos;
    ConsultaBusqueda m_lista;
};
