// The generation of a load from the ticked orders of the list.
#include "loads/SeleccionReparto.h"
#include "loads/DatosRepartos.h"
#include "loads/MensajesRepartos.h"
#include "core/Dialogos.h"
#include "db/Datos.h"
#include "db/FbCliente.h"

#include <QSet>
#include <algorithm>

namespace {
// A failure while writing one order: the unit of work is undone and the
// user is told which order it was.
class FalloPedido : public ErrorCubalia {
public:
    using ErrorCubalia::ErrorCubalia;
};

struct LineaPendiente {
    int IdLinea, IdArticulo;
    double Cajas, Albaranar1, Albaranar2, Pendiente1, Pendiente2;
};
}

ResultadoGeneracion TSeleccionReparto::GenerarReparto(const ParametrosReparto &p,
                                                      const std::function<bool(int)> &confirmarResumen)
{
    ResultadoGeneracion r;
    if (!ComprobarParametros(p))
        return r;
    if (m_reparto == 0)
        m_reparto = m_datos.ReservarNumeroReparto();
    if (confirmarResumen && !confirmarResumen(m_reparto))
        return r;

    TDatos &d = m_datos.datos();
    FbConexion &c = m_datos.Conexion();
    const int reserva = d.empresa().valor(QStringLiteral("RESERVARSTOCKARTICULOS")).toInt();
    const int reparto = m_reparto;

    // Stops in their route order: the lines of the load follow the truck.
    QVector<int> orden;
    for (int i = 0; i < m_filas.size(); ++i)
        if (m_filas.at(i).Seleccionar == 1)
            orden << i;
    std::stable_sort(orden.begin(), orden.end(), [this](int a, int b) {
        return m_filas.at(a).OrdenClienteRuta < m_filas.at(b).OrdenClienteRuta;
    });

    FbSentencia &qEstado = m_datos.sentencia(
        QStringLiteral("gen_estado"),
        QStringLiteral("SELECT P.NUMEROREPARTO, C.ESTADO, C.IDREPARTOSCABECERA FROM PEDIDOSVENTA P "
                       "LEFT JOIN REPARTOSCABECERA C ON C.IDREPARTOSCABECERA = P.NUMEROREPARTO "
                       "WHERE P.IDPEDIDOSVENTA = :Id"));
    FbSentencia &qLineas = m_datos.sentencia(
        QStringLiteral("gen_lineas"),
        QStringLiteral("SELECT LP.IDLINEASPEDIDOVENTA, LP.ARTICULO, COALESCE(LP.CANTIDADCAJAS, 0), "
                       "COALESCE(LP.CANTIDADALBARANARSTOCK1, 0), COALESCE(LP.CANTIDADALBARANARSTOCK2, 0), "
                       "COALESCE(LP.CANTIDADPEDIDASTOCK1, 0) - COALESCE(LP.CANTIDADSERVIDASTOCK1, 0) - COALESCE(LP.CANTIDADCANCELADASTOCK1, 0), "
                       "COALESCE(LP.CANTIDADPEDIDASTOCK2, 0) - COALESCE(LP.CANTIDADSERVIDASTOCK2, 0) - COALESCE(LP.CANTIDADCANCELADASTOCK2, 0) "
                       "FROM LINEASPEDIDOVENTA LP LEFT JOIN ARTICULOS A ON A.IDARTICULOS = LP.ARTICULO "
                       "WHERE LP.PEDIDOVENTA = :IdPedido "
                       "AND ROUND(COALESCE(LP.CANTIDADPEDIDASTOCK1, 0) - COALESCE(LP.CANTIDADSERVIDASTOCK1, 0) "
                       "- COALESCE(LP.CANTIDADCANCELADASTOCK1, 0), 2) <> 0 "
                       "ORDER BY A.CODIGO, LP.NUMEROLINEA"));
    FbSentencia &qQuitarLineas = m_datos.sentencia(
        QStringLiteral("gen_quitar"),
        QStringLiteral("DELETE FROM REPARTOSLINEAS WHERE REPARTOCABECERA = :Reparto AND LINEAPEDIDO IN "
                       "(SELECT IDLINEASPEDIDOVENTA FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA = :IdPedido)"));
    FbSentencia &qReferenciado = m_datos.sentencia(
        QStringLiteral("gen_referenciado"),
        QStringLiteral("SELECT COUNT(*) FROM PEDIDOSVENTA WHERE NUMEROREPARTO = :Reparto"));
    FbSentencia &qBorrarCabecera = m_datos.sentencia(
        QStringLiteral("gen_borrar_cab"), QStringLiteral("DELETE FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA = :Reparto"));

    QVector<int> generados;   // rows written into the load
    QSet<int> repartosAnteriores;
    bool totalesPrevios = m_datos.CalcularTotalesRepartoSN;
    {
        UnidadTrabajo unidad(c);
        m_datos.CalcularTotalesRepartoSN = false;
        try {
            try {
                m_datos.InsertarCabeceraReparto(reparto, p.IdAlmacenOrigen, p.IdAlmacenDestino, p.IdAgentePreventa,
                                                p.IdAgenteConductor, p.IdAgenteAyudante1, p.IdAgenteAyudante2,
                                                p.IdAgenteAyudante3, p.IdRuta, p.FechaReparto.date().dayOfWeek(),
                                                p.Referencia, p.Observaciones, p.FechaReparto);
            } catch (const AbortoSilencioso &) {
                throw;
            } catch (const std::exception &e) {
                throw FalloPedido(MensajesRepartos::CabeceraNoGrabada.arg(reparto).arg(TextoExcepcion(e)));
            }
            for (int i : orden) {
                const FilaPedidoReparto &f = m_filas.at(i);
                try {
                    if (AntesDePedido)
                        AntesDePedido(f);
                    // Goods are never in two loads: an order on a truck
                    // already, or settled, stays where it is; one in a load
                    // still pending moves here and leaves its old lines.
                    qEstado.setParametro(QStringLiteral("Id"), f.IdDocumento);
                    m_datos.abrir(qEstado);
                    int anterior = 0, estadoAnterior = 0;
                    bool cabeceraAnterior = false;
                    if (qEstado.siguiente()) {
                        anterior = qEstado.esNulo(0) ? 0 : int(qEstado.entero(0));
                        estadoAnterior = qEstado.esNulo(1) ? 0 : int(qEstado.entero(1));
                        cabeceraAnterior = !qEstado.esNulo(2);
                    }
                    qEstado.cerrar();
                    if (anterior > 0 && anterior != reparto && cabeceraAnterior && estadoAnterior >= 1) {
                        r.Rechazados << MensajesRepartos::PedidoEnRepartoCargado.arg(f.Codigo).arg(f.Numero).arg(anterior);
                        continue;
                    }

                    QVector<LineaPendiente> lineas;
                    qLineas.setParametro(QStringLiteral("IdPedido"), f.IdDocumento);
                    m_datos.abrir(qLineas);
                    bool hayAlbaranar = false;
                    while (qLineas.siguiente()) {
                        LineaPendiente l{int(qLineas.entero(0)), qLineas.esNulo(1) ? 0 : int(qLineas.entero(1)),
                                         qLineas.doble(2), qLineas.doble(3), qLineas.doble(4), qLineas.doble(5), qLineas.doble(6)};
                        hayAlbaranar = hayAlbaranar || l.Albaranar1 > 0;
                        lineas << l;
                    }
                    qLineas.cerrar();
                    // A company that reserves stock sends only what is to be
                    // delivered: an order with nothing to deliver waits.
                    if (reserva != 0 && !hayAlbaranar)
                        continue;

                    if (anterior > 0 && anterior != reparto && cabeceraAnterior) {
                        qQuitarLineas.setParametro(QStringLiteral("Reparto"), anterior);
                        qQuitarLineas.setParametro(QStringLiteral("IdPedido"), f.IdDocumento);
                        m_datos.ejecutar(qQuitarLineas);
                        repartosAnteriores.insert(anterior);
                    }
                    m_datos.ActualizarPedidoReparto(f.IdDocumento, p.IdAgentePreventa, p.IdAgenteConductor,
                                                    p.IdAgenteAyudante1, p.IdAgenteAyudante2, p.IdAgenteAyudante3, reparto,
                                                    p.FechaReparto);
                    for (const LineaPendiente &l : lineas) {
                        double cajas = l.Cajas, c1, c2;
                        if (reserva == 1) {
                            if (l.Albaranar1 == 0)
                                continue;
                            c1 = l.Albaranar1;
                            c2 = l.Albaranar2;
                        } else {
                            c1 = l.Pendiente1;
                            c2 = l.Pendiente2;
                        }
                        // Over-served lines (less than nothing pending) are
                        // not loaded: no load carries negative goods.
                        if (c1 < 0 || c2 < 0 || cajas < 0)
                            continue;
                        m_datos.InsertarLineaReparto(reparto, p.IdAlmacenOrigen, f.IdCliente, l.IdArticulo, 0, 0, cajas,
                                                     c1, c2, 0, 0, l.IdLinea, 0, false);
                        ++r.Lineas;
                    }
                    generados << i;
                } catch (const AbortoSilencioso &) {
                    throw;
                } catch (const FalloPedido &) {
                    throw;
                } catch (const std::exception &e) {
                    throw FalloPedido(MensajesRepartos::RepartoNoGenerado.arg(f.Codigo).arg(f.Numero).arg(TextoExcepcion(e)));
                }
            }
            m_datos.CalcularTotalesReparto(reparto);
            for (int anterior : repartosAnteriores)
                m_datos.CalcularTotalesReparto(anterior);
            // Every order was left out: no empty load stays behind.
            qReferenciado.setParametro(QStringLiteral("Reparto"), reparto);
            m_datos.abrir(qReferenciado);
            qReferenciado.siguiente();
            const bool referenciado = qReferenciado.entero(0) > 0;
            qReferenciado.cerrar();
            if (!referenciado) {
                qBorrarCabecera.setParametro(QStringLiteral("Reparto"), reparto);
                m_datos.ejecutar(qBorrarCabecera);
            }
            unidad.confirmar();
            m_datos.CalcularTotalesRepartoSN = totalesPrevios;
            r.Reparto = referenciado ? reparto : 0;
        } catch (...) {
            m_datos.CalcularTotalesRepartoSN = totalesPrevios;
            unidad.deshacer();
            throw;
        }
    }

    // Written: the orders leave the list, and the next load takes a new number.
    r.Generado = true;
    r.Pedidos = int(generados.size());
    std::sort(generados.begin(), generados.end());
    for (int k = int(generados.size()) - 1; k >= 0; --k) {
        const FilaPedidoReparto f = m_filas.at(generados.at(k));
        m_totales.PedidosTotal -= 1;
        m_totales.PedidosSeleccionados -= 1;
        sumarAgregado(f, -1, false);
        m_agregados.remove(f.IdDocumento);
        m_filas.remove(generados.at(k));
    }
    m_reparto = 0;
    if (!r.Rechazados.isEmpty())
        Aviso(MensajesRepartos::TituloGeneracion, r.Rechazados.join(QStringLiteral("\r\n")));
    return r;
}
