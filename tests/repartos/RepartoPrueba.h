#pragma once
// A pending load of orders 1 and 3 of the tiny stand-in (order 2 left out),
// generated as the dispatcher does, for the tests that take a load further.
#include "loads/DatosRepartos.h"
#include "loads/SeleccionReparto.h"
#include "tests/support/BaseDatosPrueba.h"

namespace RepartoPrueba {
inline const QDateTime kFechaReparto(QDate(2026, 12, 16), QTime(8, 0));   // a Wednesday

// The load's number (0 when nothing was generated).
inline int Generar(TDatosRepartos &rep, const QString &ruta, int origen, int destino, int conductor, int ayudante, int rutaReparto)
{
    BaseDatosPrueba::comoAdministrador(ruta, QStringLiteral("UPDATE CLIENTES SET BLOQUEADO_SN = 0"));
    TSeleccionReparto sel(rep);
    CriteriosReparto c;
    for (bool &b : c.EstadoPedido)
        b = false;
    for (bool &b : c.EstadoEntrega)
        b = false;
    c.PedidoDesde = 1;
    c.PedidoHasta = 3;
    sel.ActualizarSeleccion(c);
    for (int i = 0; i < sel.Filas().size(); ++i)
        sel.MarcarFila(i, sel.Filas().at(i).IdDocumento != 2);
    ParametrosReparto p;
    p.IdAgenteConductor = conductor;
    p.IdAgenteAyudante1 = ayudante;
    p.IdRuta = rutaReparto;
    p.IdAlmacenOrigen = origen;
    p.IdAlmacenDestino = destino;
    p.FechaReparto = kFechaReparto;
    return sel.GenerarReparto(p, {}).Reparto;
}
}
