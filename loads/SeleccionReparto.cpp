#include "loads/SeleccionReparto.h"
#include "loads/DatosRepartos.h"
#include "loads/MensajesRepartos.h"
#include "db/ventas/IBDatosVentas.h"
#include "core/Dialogos.h"
#include "core/TextoLatin1.h"
#include "db/Datos.h"
#include "db/FbCliente.h"

#include <QMap>
#include <algorithm>
#include <cmath>

namespace {
// Firebird takes at most 1,500 values in an IN list; the lists of order ids
// go in blocks well below that.
constexpr int kBloqueIds = 500;
// The order totals read every line of each order through its own index
// lookup; Firebird 3 joins the lookups of a long IN list at a cost that
// grows faster than the list, so these go in smaller blocks: on 2,000
// orders, blocks of 100 take about half the time of blocks of 500.
constexpr int kBloqueTotales = 100;

// The weekday columns of the customer's routes, Monday first.
const char *const kDias[] = {"LUNES", "MARTES", "MIERCOLES", "JUEVES", "VIERNES", "SABADO", "DOMINGO"};

QString marcas(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QStringLiteral("?");
    return l.join(QLatin1Char(','));
}

// The order ids in blocks, each run through f with its statement text's
// "?" list already made.
template <typename F>
void porBloques(const QVector<int> &ids, F f, int tamano = kBloqueIds)
{
    for (int i = 0; i < ids.size(); i += tamano)
        f(ids.mid(i, tamano));
}

QString texto(FbSentencia &q, int i)
{
    return q.esNulo(i) ? QString() : q.texto(i);
}
int entero(FbSentencia &q, int i)
{
    return q.esNulo(i) ? 0 : int(q.entero(i));
}
double doble(FbSentencia &q, int i)
{
    return q.esNulo(i) ? 0.0 : q.doble(i);
}
}

TSeleccionReparto::TSeleccionReparto(TDatosRepartos &datos)
    : m_datos(datos), m_ventas(std::make_unique<TIBDatosVentas>(&datos.Conexion()))
{
}

TSeleccionReparto::~TSeleccionReparto() = default;

void TSeleccionReparto::ActualizarSeleccion(const CriteriosReparto &c, const std::function<void(int)> &cedeTurno)
{
    QString sql = QStringLiteral(
        "SELECT P.IDPEDIDOSVENTA, S.CODIGO, P.NUMERO, P.FECHAENTREGA, P.NUMEROREPARTO, P.FECHAREPARTO, "
        "P.REFERENCIAPEDIDO, P.NOMBRECLIENTE, P.FORMAENVIO, AL.NOMBRE, AL.CODIGO, P.ENVIOA, P.NOTASPEDIDO, "
        "AG.NOMBRE, AG.CODIGO, R.NOMBRE, R.CODIGO, R.IDRUTAS, P.LOCALIDADCLIENTE, CL.BLOQUEADO_SN, "
        "CL.REFERENCIABLOQUEO, CL.CODIGO, CL.IDCLIENTES, P.ALMACEN "
        "FROM PEDIDOSVENTA P "
        "LEFT JOIN SERIESDOCUMENTOS S ON S.IDSERIESDOCUMENTOS = P.SERIEDOCUMENTO "
        "LEFT JOIN ALMACENES AL ON AL.IDALMACENES = P.ALMACEN "
        "LEFT JOIN AGENTESPEDIDOSVENTA APV ON (APV.PEDIDOVENTA = P.IDPEDIDOSVENTA AND APV.AGENTEPRINCIPAL = 1) "
        "LEFT JOIN AGENTESVENTA AG ON AG.IDAGENTESVENTA = APV.AGENTEVENTA "
        "JOIN CLIENTES CL ON CL.IDCLIENTES = P.CLIENTE "
        "LEFT JOIN ZONAS Z ON Z.IDZONAS = CL.ZONA "
        "LEFT JOIN CLIENTESRUTAS CR ON CR.CLIENTE = P.CLIENTE "
        "LEFT JOIN RUTAS R ON ((R.IDRUTAS = P.RUTA OR R.IDRUTAS = CR.RUTA) AND R.TIPORUTA = 'R') "
        "WHERE P.EMPRESA = :Empresa "
        "AND EXISTS (SELECT 1 FROM LINEASPEDIDOVENTA LP WHERE LP.PEDIDOVENTA = P.IDPEDIDOSVENTA)");
    QHash<QString, QVariant> par;
    par.insert(QStringLiteral("Empresa"), m_datos.datos().EmpresaActual());
    auto rango = [&](const QString &columna, const QString &nombre, const QString &desde, const QString &hasta) {
        if (!desde.isEmpty()) {
            sql += QStringLiteral(" AND %1 >= :%2Desde").arg(columna, nombre);
            par.insert(nombre + QStringLiteral("Desde"), desde);
        }
        if (!hasta.isEmpty()) {
            sql += QStringLiteral(" AND %1 <= :%2Hasta").arg(columna, nombre);
            par.insert(nombre + QStringLiteral("Hasta"), hasta);
        }
    };
    if (!c.RutaDesde.isEmpty() && !c.RutaHasta.isEmpty()) {
        rango(QStringLiteral("R.CODIGO"), QStringLiteral("Ruta"), c.RutaDesde, c.RutaHasta);
        if (c.DiaSemana >= 0 && c.DiaSemana < 7)
            sql += QStringLiteral(" AND CR.%1 = 1").arg(QLatin1String(kDias[c.DiaSemana]));
    }
    // An order in no load has no number, or 0.
    if (!c.VerIncluidosEnReparto)
        sql += QStringLiteral(" AND (P.NUMEROREPARTO IS NULL OR P.NUMEROREPARTO = 0)");
    static const char *const kEstado[] = {nullptr, "P.ESTADO = 'P'", "P.ESTADO = 'R'", "P.ESTADO = 'S'", "P.ESTADO IN ('P', 'R')"};
    for (int i = 1; i < 5; ++i)
        if (c.EstadoPedido[i])
            sql += QStringLiteral(" AND ") + QLatin1String(kEstado[i]);
    static const char *const kEntrega[] = {nullptr, "P.ESTADO2 = 'A'", "P.ESTADO2 = 'T'", "P.ESTADO2 = 'R'"};
    for (int i = 1; i < 4; ++i)
        if (c.EstadoEntrega[i])
            sql += QStringLiteral(" AND ") + QLatin1String(kEntrega[i]);
    rango(QStringLiteral("P.FORMAENVIO"), QStringLiteral("FormaEnvio"), c.FormaEnvioDesde, c.FormaEnvioHasta);
    rango(QStringLiteral("AG.CODIGO"), QStringLiteral("Agente"), c.AgenteDesde, c.AgenteHasta);
    rango(QStringLiteral("P.CODIGOPOSTALCLIENTE"), QStringLiteral("CodigoPostal"), c.CodigoPostalDesde, c.CodigoPostalHasta);
    rango(QStringLiteral("AL.CODIGO"), QStringLiteral("Almacen"), c.AlmacenDesde, c.AlmacenHasta);
    if (c.SerieDesde != 0) {
        sql += QStringLiteral(" AND P.SERIEDOCUMENTO >= :SerieDesde");
        par.insert(QStringLiteral("SerieDesde"), c.SerieDesde);
    }
    if (c.SerieHasta != 0) {
        sql += QStringLiteral(" AND P.SERIEDOCUMENTO <= :SerieHasta");
        par.insert(QStringLiteral("SerieHasta"), c.SerieHasta);
    }
    if (c.PedidoDesde != 0) {
        sql += QStringLiteral(" AND P.NUMERO >= :PedidoDesde");
        par.insert(QStringLiteral("PedidoDesde"), c.PedidoDesde);
    }
    if (c.PedidoHasta != 0) {
        sql += QStringLiteral(" AND P.NUMERO <= :PedidoHasta");
        par.insert(QStringLiteral("PedidoHasta"), c.PedidoHasta);
    }
    if (!c.TodasFechas) {
        if (c.FechaDesde.isValid()) {
            sql += QStringLiteral(" AND P.FECHAENTREGA >= :FechaDesde");
            par.insert(QStringLiteral("FechaDesde"), QDateTime(c.FechaDesde, QTime(0, 0)));
        }
        if (c.FechaHasta.isValid()) {
            sql += QStringLiteral(" AND P.FECHAENTREGA <= :FechaHasta");
            par.insert(QStringLiteral("FechaHasta"), QDateTime(c.FechaHasta, QTime(23, 59, 59)));
        }
    }
    rango(QStringLiteral("CL.CODIGO"), QStringLiteral("Cliente"), c.ClienteDesde, c.ClienteHasta);
    rango(QStringLiteral("Z.CODIGO"), QStringLiteral("Zona"), c.ZonaDesde, c.ZonaHasta);
    sql += QStringLiteral(" ORDER BY P.SERIEDOCUMENTO, P.NUMERO, P.IDPEDIDOSVENTA");

    m_filas.clear();
    m_agregados.clear();
    m_totales = TotalesReparto();
    FbSentencia q(m_datos.Conexion(), sql);
    for (auto it = par.cbegin(); it != par.cend(); ++it)
        q.setParametro(it.key(), it.value());
    ++m_datos.SentenciasEnviadas;
    q.abrir();
    const int dia = c.DiaSemana >= 0 && c.DiaSemana < 7 ? c.DiaSemana + 1 : 0;
    // The route joins can bring an order more than once: it is listed once,
    // by its id (series codes and numbers repeat across fiscal years), and
    // a later row with a route gives it that route.
    QHash<int, int> porId;
    struct Ruta { int fila, idRuta; };
    QVector<Ruta> rutasLeidas;
    while (q.siguiente()) {
        const int id = entero(q, 0);
        const auto it = porId.constFind(id);
        if (it != porId.cend()) {
            if (!texto(q, 16).isEmpty()) {
                FilaPedidoReparto &f = m_filas[*it];
                f.Ruta = texto(q, 15);
                f.CodigoRuta = texto(q, 16);
                f.IdRuta = entero(q, 17);
            }
            continue;
        }
        FilaPedidoReparto f;
        f.IdDocumento = id;
        f.Codigo = texto(q, 1);
        f.Numero = entero(q, 2);
        f.Fecha = q.valor(3).toDateTime();
        f.NumeroReparto = entero(q, 4);
        f.Repartido = q.esNulo(5) ? 0 : 1;
        f.Referencia = texto(q, 6);
        f.Cliente = texto(q, 7);
        f.FormaEnvio = texto(q, 8);
        f.Almacen = texto(q, 9);
        f.CodigoAlmacen = texto(q, 10);
        f.EnvioA = texto(q, 11);
        f.Notas = texto(q, 12);
        f.Agente = texto(q, 13);
        f.CodigoAgente = texto(q, 14);
        f.Ruta = texto(q, 15);
        f.CodigoRuta = texto(q, 16);
        f.IdRuta = entero(q, 17);
        f.LocalidadCliente = texto(q, 18);
        f.BLOQUEADO_SN = entero(q, 19);
        f.REFERENCIABLOQUEO = texto(q, 20);
        f.CODIGOCLIENTE = texto(q, 21);
        f.IdCliente = entero(q, 22);
        f.IdAlmacen = entero(q, 23);
        f.Seleccionar = f.BLOQUEADO_SN == 1 ? 0 : 1;
        porId.insert(id, int(m_filas.size()));
        m_filas.append(f);
        m_totales.PedidosTotal += 1;
        if (f.Seleccionar)
            m_totales.PedidosSeleccionados += 1;
        else
            m_totales.PedidosPendientes += 1;
    }
    q.cerrar();
    // The stop of each customer on its route for the chosen weekday.
    for (int i = 0; i < m_filas.size(); ++i) {
        FilaPedidoReparto &f = m_filas[i];
        ++m_datos.SentenciasEnviadas;
        f.OrdenClienteRuta = f.IdRuta > 0 ? m_ventas->BuscarOrdenRutaCliente(f.IdCliente, f.IdRuta, dia) : 0;
        if (cedeTurno)
            cedeTurno(i);
    }
    RecalcularTotales();
}

void TSeleccionReparto::RecalcularTotales()
{
    QVector<int> ids;
    ids.reserve(m_filas.size());
    for (const FilaPedidoReparto &f : m_filas)
        ids << f.IdDocumento;
    m_agregados.clear();
    std::unique_ptr<FbSentencia> q;
    int tamano = -1;
    porBloques(ids, [&](const QVector<int> &bloque) {
        if (bloque.size() != tamano) {
            tamano = int(bloque.size());
            q = std::make_unique<FbSentencia>(
                m_datos.Conexion(),
                QStringLiteral("SELECT LP.PEDIDOVENTA, COALESCE(A.DOBLESTOCK, 0), SUM(COALESCE(LP.CANTIDADCAJAS, 0)), "
                               "SUM(LP.CANTIDADALBARANARSTOCK1), SUM(COALESCE(A.VOLUMEN, 0) * LP.CANTIDADALBARANARSTOCK1), "
                               "SUM(COALESCE(LP.CANTIDADALBARANARSTOCK2, 0)), SUM(COALESCE(A.PESOUNIDAD, 0) * LP.CANTIDADALBARANARSTOCK1) "
                               "FROM LINEASPEDIDOVENTA LP LEFT JOIN ARTICULOS A ON A.IDARTICULOS = LP.ARTICULO "
                               "WHERE LP.PEDIDOVENTA IN (%1) AND LP.CANTIDADALBARANARSTOCK1 > 0 "
                               "GROUP BY LP.PEDIDOVENTA, COALESCE(A.DOBLESTOCK, 0)")
                    .arg(marcas(tamano)));
        }
        for (int i = 0; i < bloque.size(); ++i)
            q->setParametro(i, bloque.at(i));
        ++m_datos.SentenciasEnviadas;
        q->abrir();
        while (q->siguiente()) {
            Agregado &a = m_agregados[entero(*q, 0)];
            const bool dobleStock = entero(*q, 1) == 1;
            a.Cajas += doble(*q, 2);
            a.Unidades += doble(*q, 3);
            a.Volumen += doble(*q, 4);
            // Articles kept in two units weigh what their second unit says.
            a.Peso += dobleStock ? doble(*q, 5) : doble(*q, 6);
        }
        q->cerrar();
    }, kBloqueTotales);
    m_totales.CajasTotal = m_totales.CajasSeleccionadas = 0;
    m_totales.UnidadesTotal = m_totales.UnidadesSeleccionadas = 0;
    m_totales.PesoTotal = m_totales.PesoSeleccionado = 0;
    m_totales.VolumenTotal = m_totales.VolumenSeleccionado = 0;
    for (const FilaPedidoReparto &f : m_filas)
        sumarAgregado(f, 1, false);
}

void TSeleccionReparto::sumarAgregado(const FilaPedidoReparto &f, int signo, bool soloSeleccionados)
{
    const Agregado a = m_agregados.value(f.IdDocumento);
    if (!soloSeleccionados) {
        m_totales.CajasTotal += signo * a.Cajas;
        m_totales.UnidadesTotal += signo * a.Unidades;
        m_totales.PesoTotal += signo * a.Peso;
        m_totales.VolumenTotal += signo * a.Volumen;
    }
    if (soloSeleccionados || f.Seleccionar == 1) {
        m_totales.CajasSeleccionadas += signo * a.Cajas;
        m_totales.UnidadesSeleccionadas += signo * a.Unidades;
        m_totales.PesoSeleccionado += signo * a.Peso;
        m_totales.VolumenSeleccionado += signo * a.Volumen;
    }
}

bool TSeleccionReparto::MarcarFila(int fila, bool seleccionar)
{
    if (fila < 0 || fila >= m_filas.size())
        return false;
    FilaPedidoReparto &f = m_filas[fila];
    if (seleccionar && f.BLOQUEADO_SN == 1) {
        f.Seleccionar = 0;
        Aviso(MensajesRepartos::TituloGeneracion,
              MensajesRepartos::ClienteBloqueado + QStringLiteral("\r\n") + f.CODIGOCLIENTE + QStringLiteral(" - ") + f.Cliente
                  + QStringLiteral("\r\n\r\n") + MensajesRepartos::RefBloqueo + QStringLiteral("\r\n") + f.REFERENCIABLOQUEO);
        return false;
    }
    if ((f.Seleccionar == 1) == seleccionar)
        return true;
    f.Seleccionar = seleccionar ? 1 : 0;
    const int signo = seleccionar ? 1 : -1;
    m_totales.PedidosSeleccionados += signo;
    m_totales.PedidosPendientes -= signo;
    sumarAgregado(f, signo, true);
    return true;
}

void TSeleccionReparto::SeleccionarTodos()
{
    bool saltados = false;
    m_totales.PedidosSeleccionados = 0;
    for (FilaPedidoReparto &f : m_filas) {
        if (f.BLOQUEADO_SN == 1) {
            saltados = saltados || f.Seleccionar == 0;
            f.Seleccionar = 0;
            continue;
        }
        f.Seleccionar = 1;
        m_totales.PedidosSeleccionados += 1;
    }
    m_totales.PedidosPendientes = m_totales.PedidosTotal - m_totales.PedidosSeleccionados;
    RecalcularTotales();
    if (saltados)
        Aviso(MensajesRepartos::TituloGeneracion, MensajesRepartos::HayClientesBloqueados);
}

void TSeleccionReparto::EliminarSeleccion()
{
    m_totales.PedidosSeleccionados = 0;
    for (FilaPedidoReparto &f : m_filas) {
        if (f.BLOQUEADO_SN == 1 && f.Seleccionar == 1) {
            m_totales.PedidosSeleccionados += 1;
            continue;
        }
        f.Seleccionar = 0;
    }
    m_totales.PedidosPendientes = m_totales.PedidosTotal - m_totales.PedidosSeleccionados;
    RecalcularTotales();
}

void TSeleccionReparto::VerSoloSeleccionados()
{
    m_filas.erase(std::remove_if(m_filas.begin(), m_filas.end(), [](const FilaPedidoReparto &f) { return f.Seleccionar != 1; }),
                  m_filas.end());
    m_totales.PedidosTotal = double(m_filas.size());
    m_totales.PedidosSeleccionados = m_totales.PedidosTotal;
    m_totales.PedidosPendientes = 0;
    RecalcularTotales();
}

void TSeleccionReparto::CargarCapacidad(int IdAlmacenDestino)
{
    m_capacidadKG = m_capacidadVol = 0;
    if (IdAlmacenDestino <= 0)
        return;
    FbSentencia &q = m_datos.sentencia(QStringLiteral("capacidad"),
                                       QStringLiteral("SELECT CAPACIDADKG, CAPACIDADVOLUMEN FROM ALMACENES WHERE IDALMACENES = :Id"));
    q.setParametro(QStringLiteral("Id"), IdAlmacenDestino);
    m_datos.abrir(q);
    if (q.siguiente()) {
        // Whole kilos and whole volume units: the fraction is dropped.
        m_capacidadKG = qint64(std::trunc(doble(q, 0)));
        m_capacidadVol = qint64(std::trunc(doble(q, 1)));
    }
    q.cerrar();
}

QVector<int> TSeleccionReparto::idsSeleccionadosConAlbaranar()
{
    QVector<int> ids;
    for (const FilaPedidoReparto &f : m_filas)
        if (f.Seleccionar == 1 && m_agregados.value(f.IdDocumento).Unidades > 0)
            ids << f.IdDocumento;
    return ids;
}

QVector<ArticuloAcumulado> TSeleccionReparto::Acumulado(int IdAlmacenOrigen)
{
    QMap<QString, ArticuloAcumulado> porCodigo;
    std::unique_ptr<FbSentencia> q;
    int tamano = -1;
    porBloques(idsSeleccionadosConAlbaranar(), [&](const QVector<int> &bloque) {
        if (bloque.size() != tamano) {
            tamano = int(bloque.size());
            q = std::make_unique<FbSentencia>(
                m_datos.Conexion(),
                QStringLiteral("SELECT LP.ARTICULO, A.CODIGO, MAX(LP.NOMBREARTICULO), SUM(COALESCE(LP.CANTIDADCAJAS, 0)), "
                               "SUM(COALESCE(LP.CANTIDADPEDIDASTOCK1, 0)), SUM(COALESCE(LP.CANTIDADPEDIDASTOCK2, 0)), "
                               "SUM(COALESCE(LP.CANTIDADALBARANARSTOCK1, 0)), SUM(COALESCE(LP.CANTIDADALBARANARSTOCK2, 0)), "
                               "(SELECT COALESCE(SUM(AA.STOCKACTUAL1), 0) FROM ARTICULOSALMACEN AA "
                               " WHERE AA.ARTICULO = LP.ARTICULO AND AA.ALMACEN = ?) "
                               "FROM LINEASPEDIDOVENTA LP LEFT JOIN ARTICULOS A ON A.IDARTICULOS = LP.ARTICULO "
                               "WHERE LP.PEDIDOVENTA IN (%1) "
                               "AND ROUND(COALESCE(LP.CANTIDADPEDIDASTOCK1, 0) - COALESCE(LP.CANTIDADSERVIDASTOCK1, 0) "
                               "- COALESCE(LP.CANTIDADCANCELADASTOCK1, 0), 2) <> 0 "
                               "GROUP BY LP.ARTICULO, A.CODIGO")
                    .arg(marcas(tamano)));
        }
        q->setParametro(0, IdAlmacenOrigen);
        for (int i = 0; i < bloque.size(); ++i)
            q->setParametro(i + 1, bloque.at(i));
        ++m_datos.SentenciasEnviadas;
        q->abrir();
        while (q->siguiente()) {
            const QString codigo = texto(*q, 1);
            ArticuloAcumulado &a = porCodigo[codigo + QLatin1Char('\x01') + QString::number(entero(*q, 0))];
            a.IdArticulo = entero(*q, 0);
            a.Codigo = codigo;
            a.Nombre = texto(*q, 2);
            a.Cajas += doble(*q, 3);
            a.Pedidas1 += doble(*q, 4);
            a.Pedidas2 += doble(*q, 5);
            a.Albaranar1 += doble(*q, 6);
            a.Albaranar2 += doble(*q, 7);
            a.StockAlmacen = doble(*q, 8);
        }
        q->cerrar();
    });
    return QVector<ArticuloAcumulado>(porCodigo.cbegin(), porCodigo.cend());
}

QVector<int> TSeleccionReparto::PedidosConArticulo(int IdArticulo)
{
    QVector<int> r;
    std::unique_ptr<FbSentencia> q;
    int tamano = -1;
    porBloques(idsSeleccionadosConAlbaranar(), [&](const QVector<int> &bloque) {
        if (bloque.size() != tamano) {
            tamano = int(bloque.size());
            q = std::make_unique<FbSentencia>(m_datos.Conexion(),
                                              QStringLiteral("SELECT DISTINCT LP.PEDIDOVENTA FROM LINEASPEDIDOVENTA LP "
                                                             "WHERE LP.ARTICULO = ? AND LP.PEDIDOVENTA IN (%1)")
                                                  .arg(marcas(tamano)));
        }
        q->setParametro(0, IdArticulo);
        for (int i = 0; i < bloque.size(); ++i)
            q->setParametro(i + 1, bloque.at(i));
        ++m_datos.SentenciasEnviadas;
        q->abrir();
        while (q->siguiente())
            r << entero(*q, 0);
        q->cerrar();
    });
    return r;
}

bool TSeleccionReparto::ComprobarParametros(const ParametrosReparto &p)
{
    const QString titulo = MensajesRepartos::TituloGeneracion;
    if (p.IdAgenteConductor <= 0)
        return Aviso(titulo, MensajesRepartos::FaltaConductor), false;
    if (p.IdAlmacenOrigen <= 0)
        return Aviso(titulo, MensajesRepartos::FaltaOrigen), false;
    if (p.IdAlmacenDestino <= 0)
        return Aviso(titulo, MensajesRepartos::FaltaDestino), false;
    if (p.IdRuta <= 0)
        return Aviso(titulo, MensajesRepartos::FaltaRuta), false;
    QChar malo;
    if (!TextoLatin1::representable(p.Observaciones, &malo))
        return Aviso(titulo, MensajesRepartos::TextoNoRepresentable.arg(QStringLiteral("Observaciones"), malo)), false;
    if (!TextoLatin1::representable(p.Referencia, &malo))
        return Aviso(titulo, MensajesRepartos::TextoNoRepresentable.arg(QStringLiteral("Referencia Reparto"), malo)), false;
    return true;
}
