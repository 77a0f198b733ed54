// The generation of a load from the ticked orders of the list.
#include "loads/SeleccionReparto.h"
#include "loads/DatosRepartos.h"
#include "loads/MensajesRepartos.h"
#include "core/Dialogos.h"
#include "db/ConsultaPorBloques.h"
#include "db/Datos.h"
#include "db/ErroresBD.h"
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
    // The article's weight and litres per unit; articles kept in two units
    // weigh what their second unit says (as the window's totals count).
    double PesoUnidad = 0, Volumen = 0;
    bool DobleStock = false;
};

// Where an order stands now: its load, and that load's state.
struct EstadoPedido {
    int Reparto = 0;            // 0: in no load
    bool CabeceraExiste = false;
    int EstadoReparto = 0;
};
}

QSet<int> TSeleccionReparto::sacarDeRepartosPendientes(const QVector<int> &IdsPedidos, int salvo)
{
    FbConexion &c = m_datos.Conexion();
    QSet<int> repartos;
    ConsultaPorBloques::Abrir(
        c,
        QStringLiteral("SELECT DISTINCT P.NUMEROREPARTO FROM PEDIDOSVENTA P "
                       "JOIN REPARTOSCABECERA C ON C.IDREPARTOSCABECERA = P.NUMEROREPARTO "
                       "WHERE C.ESTADO = 0 AND P.NUMEROREPARTO <> ? AND P.IDPEDIDOSVENTA IN (%1)"),
        IdsPedidos, {salvo}, [&](FbSentencia &q) { repartos.insert(int(q.entero(0))); }, ConsultaPorBloques::kBloque,
        &m_datos.SentenciasEnviadas);
    // By load, so that each delete walks only that load's lines.
    for (int reparto : repartos)
        ConsultaPorBloques::Ejecutar(c,
                                     QStringLiteral("DELETE FROM REPARTOSLINEAS WHERE REPARTOCABECERA = ? AND LINEAPEDIDO IN "
                                                    "(SELECT IDLINEASPEDIDOVENTA FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA IN (%1))"),
                                     IdsPedidos, {reparto}, ConsultaPorBloques::kBloque, &m_datos.SentenciasEnviadas);
    return repartos;
}

void TSeleccionReparto::repasarRepartos(const QSet<int> &repartos)
{
    QVector<int> ids;
    for (int reparto : repartos) {
        m_datos.CalcularTotalesReparto(reparto);
        ids << reparto;
    }
    // A load is never left empty behind: a new one whose orders were all
    // left out, an old one whose orders all went elsewhere.
    ConsultaPorBloques::Ejecutar(
        m_datos.Conexion(),
        QStringLiteral("DELETE FROM REPARTOSCABECERA C WHERE C.IDREPARTOSCABECERA IN (%1) AND C.ESTADO = 0 "
                       "AND NOT EXISTS (SELECT 1 FROM PEDIDOSVENTA P WHERE P.NUMEROREPARTO = C.IDREPARTOSCABECERA) "
                       "AND NOT EXISTS (SELECT 1 FROM ALBARANESVENTA A WHERE A.NUMEROREPARTO = C.IDREPARTOSCABECERA) "
                       "AND NOT EXISTS (SELECT 1 FROM REPARTOSLINEAS L WHERE L.REPARTOCABECERA = C.IDREPARTOSCABECERA)"),
        ids, {}, ConsultaPorBloques::kBloque, &m_datos.SentenciasEnviadas);
}

ResultadoGeneracion TSeleccionReparto::GenerarReparto(const ParametrosReparto &p,
                                                      const std::function<bool(int)> &confirmarResumen)
{
    ResultadoGeneracion r;
    // What the user typed last in the order lines counts: written first,
    // or refused with its message before anything else happens.
    m_datos.GrabarLineaPedido();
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
    QVector<int> ids;
    for (int i : orden)
        ids << m_filas.at(i).IdDocumento;

    QVector<int> generados;   // rows written into the load
    QStringList cambiados;    // orders another user changed since listing
    const bool totalesPrevios = m_datos.CalcularTotalesRepartoSN;
    {
        UnidadTrabajo unidad(c);
        m_datos.CalcularTotalesRepartoSN = false;
        try {
            // Where each ticked order stands now, its row locked until the
            // end of this unit: another user's generation of the same order
            // waits for this one or fails, never both succeed.
            QHash<int, EstadoPedido> estados;
            ConsultaPorBloques::Abrir(
                c, QStringLiteral("SELECT IDPEDIDOSVENTA, NUMEROREPARTO FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA IN (%1) WITH LOCK"), ids, {},
                [&](FbSentencia &q) { estados[int(q.entero(0))].Reparto = q.esNulo(1) ? 0 : int(q.entero(1)); },
                ConsultaPorBloques::kBloque, &m_datos.SentenciasEnviadas);
            // Each order must still be where the list saw it.
            QVector<int> anteriores;
            for (int i : orden) {
                const FilaPedidoReparto &f = m_filas.at(i);
                const auto it = estados.constFind(f.IdDocumento);
                if (it == estados.cend())
                    cambiados << MensajesRepartos::PedidoBorrado.arg(f.Codigo).arg(f.Numero);
                else if (it->Reparto != f.NumeroReparto)
                    cambiados << (it->Reparto != 0
                                      ? MensajesRepartos::PedidoEnOtroReparto.arg(f.Codigo).arg(f.Numero).arg(it->Reparto)
                                      : MensajesRepartos::PedidoFueraDeReparto.arg(f.Codigo).arg(f.Numero).arg(f.NumeroReparto));
                else if (it->Reparto != 0 && !anteriores.contains(it->Reparto))
                    anteriores << it->Reparto;
            }
            if (!cambiados.isEmpty()) {
                unidad.deshacer();
                m_datos.CalcularTotalesRepartoSN = totalesPrevios;
                r.Rechazados = cambiados;
                Aviso(MensajesRepartos::TituloGeneracion, MensajesRepartos::PedidosCambiados.arg(cambiados.join(QStringLiteral("\r\n"))));
                return r;
            }
            // The state of the loads the orders are in already.
            QHash<int, int> estadoReparto;
            ConsultaPorBloques::Abrir(
                c, QStringLiteral("SELECT IDREPARTOSCABECERA, ESTADO FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA IN (%1)"),
                anteriores, {}, [&](FbSentencia &q) { estadoReparto.insert(int(q.entero(0)), q.esNulo(1) ? 0 : int(q.entero(1))); },
                ConsultaPorBloques::kBloque, &m_datos.SentenciasEnviadas);
            // The pending lines of every ticked order, each order's by
            // article code.
            QHash<int, QVector<LineaPendiente>> lineas;
            ConsultaPorBloques::Abrir(
                c,
                QStringLiteral("SELECT LP.PEDIDOVENTA, LP.IDLINEASPEDIDOVENTA, LP.ARTICULO, COALESCE(LP.CANTIDADCAJAS, 0), "
                               "COALESCE(LP.CANTIDADALBARANARSTOCK1, 0), COALESCE(LP.CANTIDADALBARANARSTOCK2, 0), %2, %3, "
                               "COALESCE(A.PESOUNIDAD, 0), COALESCE(A.VOLUMEN, 0), COALESCE(A.DOBLESTOCK, 0) "
                               "FROM LINEASPEDIDOVENTA LP LEFT JOIN ARTICULOS A ON A.IDARTICULOS = LP.ARTICULO "
                               "WHERE LP.PEDIDOVENTA IN (%1) AND %4 "
                               "ORDER BY LP.PEDIDOVENTA, A.CODIGO, LP.NUMEROLINEA")
                    .arg(QStringLiteral("%1"), TDatosRepartos::SqlPendiente(QStringLiteral("LP"), 1),
                         TDatosRepartos::SqlPendiente(QStringLiteral("LP"), 2), TDatosRepartos::SqlLineaPendiente(QStringLiteral("LP"))),
                ids, {},
                [&](FbSentencia &q) {
                    lineas[int(q.entero(0))].append({int(q.entero(1)), q.esNulo(2) ? 0 : int(q.entero(2)), q.doble(3), q.doble(4),
                                                     q.doble(5), q.esNulo(6) ? 0.0 : q.doble(6), q.esNulo(7) ? 0.0 : q.doble(7),
                                                     q.doble(8), q.doble(9), q.entero(10) == 1});
                },
                ConsultaPorBloques::kBloque, &m_datos.SentenciasEnviadas);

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

            // Which orders go: goods are never in two loads, so an order on
            // a truck already, or settled, stays where it is; one in a load
            // still pending moves here and leaves its old lines. A company
            // that reserves stock sends only what is to be delivered: an
            // order with nothing to deliver waits.
            QVector<int> entran, mueven;
            for (int i : orden) {
                const FilaPedidoReparto &f = m_filas.at(i);
                const int anterior = estados.value(f.IdDocumento).Reparto;
                const auto est = estadoReparto.constFind(anterior);
                if (anterior > 0 && anterior != reparto && est != estadoReparto.cend() && *est >= 1) {
                    r.Rechazados << MensajesRepartos::PedidoEnRepartoCargado.arg(f.Codigo).arg(f.Numero).arg(anterior);
                    continue;
                }
                const QVector<LineaPendiente> &ls = lineas[f.IdDocumento];
                const bool hayAlbaranar = std::any_of(ls.cbegin(), ls.cend(), [](const LineaPendiente &l) { return l.Albaranar1 > 0; });
                if (reserva != 0 && !hayAlbaranar)
                    continue;
                if (anterior > 0 && anterior != reparto && est != estadoReparto.cend())
                    mueven << f.IdDocumento;
                entran << f.IdDocumento;
                generados << i;
            }
            const QSet<int> repartosAnteriores = sacarDeRepartosPendientes(mueven, reparto);
            m_datos.ActualizarPedidosReparto(entran, p.IdAgenteConductor, reparto, p.FechaReparto);
            for (int i : generados) {
                const FilaPedidoReparto &f = m_filas.at(i);
                try {
                    if (AntesDePedido)
                        AntesDePedido(f);
                    for (const LineaPendiente &l : lineas.value(f.IdDocumento)) {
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
                        // Each line weighs and holds what the window counted
                        // for it, so the header's totals are the window's.
                        const double peso = l.DobleStock ? c2 : l.PesoUnidad * c1;
                        m_datos.InsertarLineaReparto(reparto, p.IdAlmacenOrigen, f.IdCliente, l.IdArticulo, 0, 0, cajas,
                                                     c1, c2, peso, l.Volumen * c1, l.IdLinea, 0, false);
                        ++r.Lineas;
                    }
                } catch (const AbortoSilencioso &) {
                    throw;
                } catch (const std::exception &e) {
                    if (EsConflictoBloqueo(e))
                        throw RegistroOcupado(MensajesRepartos::PedidoOcupado.arg(f.Codigo).arg(f.Numero));
                    throw FalloPedido(MensajesRepartos::RepartoNoGenerado.arg(f.Codigo).arg(f.Numero).arg(TextoExcepcion(e)));
                }
            }
            QSet<int> repasar = repartosAnteriores;
            repasar.insert(reparto);
            repasarRepartos(repasar);
            const bool referenciado = !entran.isEmpty();
            unidad.confirmar();
            m_datos.CalcularTotalesRepartoSN = totalesPrevios;
            r.Reparto = referenciado ? reparto : 0;
        } catch (...) {
            m_datos.CalcularTotalesRepartoSN = totalesPrevios;
            unidad.deshacer();
            RelanzarOcupado(std::current_exception(), MensajesRepartos::PedidosOcupados);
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
    reflejarLista();
    if (!r.Rechazados.isEmpty())
        Aviso(MensajesRepartos::TituloGeneracion, r.Rechazados.join(QStringLiteral("\r\n")));
    return r;
}
