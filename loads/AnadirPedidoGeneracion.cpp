// "Añadir Pedido" of the generation window: an order found by its series and
// number joins the list and the load of the focused order.
#include "loads/SeleccionReparto.h"
#include "loads/DatosRepartos.h"
#include "loads/LecturaFilas.h"
#include "core/FechasNegocio.h"
#include "db/FbCliente.h"

using namespace LecturaFilas;

TSeleccionReparto::PedidoAnadido TSeleccionReparto::AnadirPedido(int IdPedido, int filaEnfocada)
{
    PedidoAnadido r;
    if (IdPedido <= 0)
        return r;
    // The load of the focused order, and its driver's name.
    QString conductor;
    r.FechaReparto = FechasNegocio::FechaCero();
    if (filaEnfocada >= 0 && filaEnfocada < m_filas.size()) {
        FbSentencia q(m_datos.Conexion(),
                      QStringLiteral("SELECT P.NUMEROREPARTO, P.FECHAREPARTO, R.NOMBRE FROM PEDIDOSVENTA P "
                                     "LEFT JOIN REPARTIDORES R ON R.IDREPARTIDORES = P.REPARTIDOR WHERE P.IDPEDIDOSVENTA = :Id"));
        q.setParametro(QStringLiteral("Id"), m_filas.at(filaEnfocada).IdDocumento);
        m_datos.abrir(q);
        if (q.siguiente()) {
            r.Reparto = entero(q, 0);
            if (!q.esNulo(1))
                r.FechaReparto = fecha(q, 1);
            conductor = texto(q, 2);
        }
        q.cerrar();
    }
    for (const FilaPedidoReparto &f : std::as_const(m_filas))
        if (f.IdDocumento == IdPedido)
            return r;

    // The order read as the list reads it: its series and number, whatever
    // its state and load.
    CriteriosReparto c;
    for (bool &b : c.EstadoPedido)
        b = false;
    for (bool &b : c.EstadoEntrega)
        b = false;
    c.VerIncluidosEnReparto = true;
    {
        FbSentencia q(m_datos.Conexion(), QStringLiteral("SELECT SERIEDOCUMENTO, NUMERO FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = :Id"));
        q.setParametro(QStringLiteral("Id"), IdPedido);
        m_datos.abrir(q);
        if (q.siguiente()) {
            c.SerieDesde = c.SerieHasta = entero(q, 0);
            c.PedidoDesde = c.PedidoHasta = entero(q, 1);
        }
        q.cerrar();
    }
    if (c.SerieDesde == 0)
        return r;
    TSeleccionReparto uno(m_datos);
    uno.ActualizarSeleccion(c);
    FilaPedidoReparto nueva;
    for (const FilaPedidoReparto &f : uno.Filas())
        if (f.IdDocumento == IdPedido)
            nueva = f;
    if (nueva.IdDocumento == 0)
        return r;

    m_datos.ActualizarPedidoReparto(IdPedido, 0, 0, 0, 0, 0, r.Reparto, r.FechaReparto);
    nueva.Seleccionar = 1;
    nueva.Asunto = conductor;
    nueva.NumeroReparto = r.Reparto;
    nueva.Repartido = 1;
    m_filas.append(nueva);
    m_totales.PedidosTotal += 1;
    m_totales.PedidosSeleccionados += 1;
    RecalcularTotales();
    reflejarLista();
    r.Anadido = true;
    return r;
}
