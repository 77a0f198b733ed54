// Delivery loads on a stand-in database (medium or large) with the module
// installed. One result line per run:
//
//   bench_repartos lotes BD N        lot allocation: a 900-line load inserted
//                                    and then updated, with N load lines
//                                    already stored (run with 200000 and
//                                    2000000: the per-line cost must stay flat)
//   bench_repartos generar BD        a load of 60 orders x 15 lines against
//                                    the same inserts made plainly in one
//                                    transaction, and the statements sent
//   bench_repartos seleccion BD      "Actualizar Selección" over 2,000
//                                    pending orders
//
// The database is changed: work on a copy.
#include "core/Dialogos.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "loads/DatosRepartos.h"
#include "loads/SeleccionReparto.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {
long memoriaPicoKB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void ejecutar(FbConexion &c, const QString &sql)
{
    c.ejecutar(sql);
    c.commitRetaining();
}

qint64 entero(FbConexion &c, const QString &sql)
{
    FbSentencia q(c, sql);
    q.abrir();
    q.siguiente();
    const qint64 v = q.esNulo(0) ? 0 : q.entero(0);
    q.cerrar();
    return v;
}

// After a bulk load the index statistics are those of the empty tables;
// a company database has them current, so they are brought up to date.
void estadisticas(FbConexion &c)
{
    ejecutar(c, QStringLiteral("EXECUTE BLOCK AS DECLARE N VARCHAR(63); BEGIN FOR SELECT RDB$INDEX_NAME FROM RDB$INDICES "
                               "WHERE RDB$SYSTEM_FLAG = 0 INTO :N DO EXECUTE STATEMENT 'SET STATISTICS INDEX ' || TRIM(N); END"));
}

double percentil(QVector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(qMin(int(v.size()) - 1, int(p * double(v.size()))));
}

// Pending orders of the company: numero of them, with lineas lines each,
// of lot-managed articles, in series 3 from order number 900000 on.
void sembrarPedidos(FbConexion &c, int numero, int lineas)
{
    ejecutar(c, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE L INTEGER; DECLARE A INTEGER; DECLARE N INTEGER; "
        "DECLARE P INTEGER; DECLARE CL INTEGER; BEGIN "
        "SELECT COUNT(*) FROM ARTICULOS WHERE LOTES = 1 INTO :N; "
        "SELECT MAX(IDCLIENTES) FROM CLIENTES INTO :CL; "
        "WHILE (I < %1) DO BEGIN P = GEN_ID(GENIDPEDIDOSVENTA, 1); "
        "INSERT INTO PEDIDOSVENTA (IDPEDIDOSVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAENTREGA, CLIENTE, NOMBRECLIENTE, ESTADO, ESTADO2, ALMACEN, RUTA) "
        "VALUES (:P, 1, 3, 900000 + :I, '12/15/2026', 1 + MOD(:I, :CL), 'Cliente', 'P', 'A', 1, 1); "
        "L = 0; WHILE (L < %2) DO BEGIN "
        "SELECT FIRST 1 SKIP (MOD(:I * 7 + :L * 13, :N)) IDARTICULOS FROM ARTICULOS WHERE LOTES = 1 ORDER BY IDARTICULOS INTO :A; "
        "INSERT INTO LINEASPEDIDOVENTA (IDLINEASPEDIDOVENTA, PEDIDOVENTA, NUMEROLINEA, ARTICULO, CANTIDADCAJAS, CANTIDADPEDIDASTOCK1, "
        "CANTIDADPEDIDASTOCK2, CANTIDADSERVIDASTOCK1, CANTIDADCANCELADASTOCK1, CANTIDADALBARANARSTOCK1, CANTIDADALBARANARSTOCK2) "
        "VALUES (GEN_ID(GENIDLINEASPEDIDOVENTA, 1), :P, :L + 1, :A, 1, 2, 0, 0, 0, 2, 0); L = L + 1; END "
        "I = I + 1; END END").arg(numero).arg(lineas));
}

struct Sesion {
    TDatosSesion sesion;
    TDatos datos{sesion};
    explicit Sesion(const QString &ruta)
    {
        ParametrosSesion p;
        p.EmpresaActual = 1;
        p.GrupoEmpresasActual = 1;
        p.RutaBaseDatos = ruta;
        p.IdUsuarioConectado = 1;
        p.UsuarioConectado = QStringLiteral("SYSDBA");
        datos.GuardarParametros(p);
        datos.AbrirBaseDeDatos();
    }
};

int lotes(const QString &ruta, int n)
{
    Sesion s(ruta);
    FbConexion &c = s.sesion.BaseDatosTesela8;
    const qint64 yaHay = entero(c, QStringLiteral("SELECT COUNT(*) FROM REPARTOSLINEAS"));
    if (yaHay < n) {
        // Settled loads of the store (state 2), 300 lines each, a third of
        // them with three lot rows; lot allocation off while they go in.
        ejecutar(c, QStringLiteral("UPDATE EMPRESAS SET RAPPELS = 0"));
        ejecutar(c, QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE R INTEGER = 0; DECLARE NL INTEGER; DECLARE NA INTEGER; "
            "DECLARE ID INTEGER; DECLARE A INTEGER; DECLARE LO INTEGER; BEGIN "
            "SELECT COUNT(*) FROM LOTES INTO :NL; SELECT COUNT(*) FROM ARTICULOS INTO :NA; "
            "WHILE (I < %1) DO BEGIN "
            "IF (MOD(I, 300) = 0) THEN BEGIN R = GEN_ID(GENIDREPARTOSCABECERA, 1); "
            "INSERT INTO REPARTOSCABECERA (IDREPARTOSCABECERA, NUMEROCARGA, ESTADO, IDALMACENORIGEN, IDALMACENDESTINO, FECHA) "
            "VALUES (:R, :R, 2, 1, 2, '1/1/2026'); END "
            "ID = GEN_ID(GENIDREPARTOSLINEAS, 1); A = 1 + MOD(I * 31, NA); "
            "INSERT INTO REPARTOSLINEAS (IDREPARTOSLINEAS, REPARTOCABECERA, ARTICULO, CLIENTE, UNIDADES_PEDIDAS1, UNIDADES_PEDIDAS2, IDEMPRESA) "
            "VALUES (:ID, :R, :A, 1, 12, 0, 1); "
            "IF (MOD(I, 10) < 1) THEN BEGIN LO = 1 + MOD(I * 17, NL); "
            "INSERT INTO LOTESLINEAREPARTO (LOTE, LINEAREPARTO, CANTIDADPEDIDASTOCK1, CANTIDADPEDIDASTOCK2) VALUES (:LO, :ID, 4, 0); "
            "INSERT INTO LOTESLINEAREPARTO (LOTE, LINEAREPARTO, CANTIDADPEDIDASTOCK1, CANTIDADPEDIDASTOCK2) VALUES (1 + MOD(:LO, :NL), :ID, 4, 0); "
            "INSERT INTO LOTESLINEAREPARTO (LOTE, LINEAREPARTO, CANTIDADPEDIDASTOCK1, CANTIDADPEDIDASTOCK2) VALUES (1 + MOD(:LO + 1, :NL), :ID, 4, 0); END "
            "I = I + 1; END END").arg(n - yaHay));
        // Forty pending loads of the same store, 200 lines each.
        ejecutar(c, QStringLiteral("UPDATE EMPRESAS SET RAPPELS = 1"));
        ejecutar(c, QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE R INTEGER; DECLARE NA INTEGER; BEGIN "
            "SELECT COUNT(*) FROM ARTICULOS INTO :NA; "
            "WHILE (I < 8000) DO BEGIN IF (MOD(I, 200) = 0) THEN BEGIN R = GEN_ID(GENIDREPARTOSCABECERA, 1); "
            "INSERT INTO REPARTOSCABECERA (IDREPARTOSCABECERA, NUMEROCARGA, ESTADO, IDALMACENORIGEN, IDALMACENDESTINO, FECHA) "
            "VALUES (:R, :R, 0, 1, 2, '12/15/2026'); END "
            "INSERT INTO REPARTOSLINEAS (IDREPARTOSLINEAS, REPARTOCABECERA, ARTICULO, CLIENTE, UNIDADES_PEDIDAS1, UNIDADES_PEDIDAS2, IDEMPRESA) "
            "VALUES (GEN_ID(GENIDREPARTOSLINEAS, 1), :R, 1 + MOD(:I * 7, :NA), 1, 1, 0, 1); I = I + 1; END END"));
    }
    estadisticas(c);
    const qint64 guardadas = entero(c, QStringLiteral("SELECT COUNT(*) FROM REPARTOSLINEAS"));
    const qint64 filasLote = entero(c, QStringLiteral("SELECT COUNT(*) FROM LOTESLINEAREPARTO"));

    TDatosRepartos rep(s.datos);
    rep.CalcularTotalesRepartoSN = false;
    const int reparto = rep.ReservarNumeroReparto();
    rep.InsertarCabeceraReparto(reparto, 1, 2, 0, 1, 0, 0, 0, 1, 3, QString(), QString(), QDateTime(QDate(2026, 12, 16), QTime(8, 0)));
    FbSentencia arts(c, QStringLiteral("SELECT IDARTICULOS, LOTES FROM ARTICULOS ORDER BY IDARTICULOS"));
    arts.abrir();
    QVector<int> articulos;
    int conLotes = 0;
    while (arts.siguiente()) {
        articulos << int(arts.entero(0));
        conLotes += arts.entero(1) == 1 ? 1 : 0;
    }
    arts.cerrar();
    // The load goes in as generation writes it (one unit of work, so the
    // measure is the allocation and not the disk's flush per commit), then
    // every line is changed once, as a settlement does.
    QVector<double> tInsert, tUpdate;
    QVector<int> lineas;
    QElapsedTimer t;
    {
        UnidadTrabajo u(c);
        for (int i = 0; i < 900; ++i) {
            t.start();
            lineas << rep.InsertarLineaReparto(reparto, 1, 1, articulos.at((i * 37) % articulos.size()), 0, 0, 1, 6, 0, 0, 0, 0, 0, false);
            tInsert << double(t.nsecsElapsed()) / 1e6;
        }
        u.confirmar();
    }
    FbSentencia upd(c, QStringLiteral("UPDATE REPARTOSLINEAS SET UNIDADES_PEDIDAS1 = UNIDADES_PEDIDAS1 + 1 WHERE IDREPARTOSLINEAS = :Id"));
    {
        UnidadTrabajo u(c);
        for (int id : lineas) {
            t.start();
            upd.setParametro(QStringLiteral("Id"), id);
            upd.ejecutar();
            tUpdate << double(t.nsecsElapsed()) / 1e6;
        }
        u.confirmar();
    }
    std::printf("lotes: %lld lineas guardadas, %lld filas de lote, %d articulos (%d con lotes); insertar 900 lineas p50 %.2f ms p95 %.2f ms; "
                "actualizar 900 lineas p50 %.2f ms p95 %.2f ms; memoria pico %ld KB\n",
                guardadas, filasLote, int(articulos.size()), conLotes, percentil(tInsert, 0.5), percentil(tInsert, 0.95),
                percentil(tUpdate, 0.5), percentil(tUpdate, 0.95), memoriaPicoKB());
    return 0;
}

int generar(const QString &ruta)
{
    Sesion s(ruta);
    FbConexion &c = s.sesion.BaseDatosTesela8;
    const int primero = int(entero(c, QStringLiteral("SELECT COALESCE(MAX(NUMERO), 0) FROM PEDIDOSVENTA WHERE SERIEDOCUMENTO = 3 AND NUMERO >= 900000")));
    sembrarPedidos(c, 60, 15);
    estadisticas(c);
    TDatosRepartos rep(s.datos);
    TSeleccionReparto sel(rep);
    CriteriosReparto cr;
    for (bool &b : cr.EstadoPedido)
        b = false;
    for (bool &b : cr.EstadoEntrega)
        b = false;
    cr.PedidoDesde = primero == 0 ? 900000 : primero + 1;
    cr.PedidoHasta = cr.PedidoDesde + 59;
    sel.ActualizarSeleccion(cr);
    ParametrosReparto p;
    p.IdAgenteConductor = 1;
    p.IdRuta = 1;
    p.IdAlmacenOrigen = 1;
    p.IdAlmacenDestino = 2;
    p.FechaReparto = QDateTime(QDate(2026, 12, 16), QTime(8, 0));
    const qint64 antes = rep.SentenciasEnviadas;
    QElapsedTimer t;
    t.start();
    const ResultadoGeneracion r = sel.GenerarReparto(p, {});
    const double msGenerar = double(t.nsecsElapsed()) / 1e6;
    const qint64 sentencias = rep.SentenciasEnviadas - antes;

    // The same rows written plainly: one header, the 900 lines and the 60
    // orders, prepared once, one transaction, one commit.
    FbSentencia lineas(c, QStringLiteral("SELECT LP.IDLINEASPEDIDOVENTA, LP.PEDIDOVENTA, LP.ARTICULO, P.CLIENTE FROM LINEASPEDIDOVENTA LP "
                                         "JOIN PEDIDOSVENTA P ON P.IDPEDIDOSVENTA = LP.PEDIDOVENTA WHERE P.NUMEROREPARTO = :R ORDER BY LP.IDLINEASPEDIDOVENTA"));
    struct L { int id, pedido, articulo, cliente; };
    QVector<L> ls;
    lineas.setParametro(QStringLiteral("R"), r.Reparto);
    lineas.abrir();
    while (lineas.siguiente())
        ls << L{int(lineas.entero(0)), int(lineas.entero(1)), int(lineas.entero(2)), int(lineas.entero(3))};
    lineas.cerrar();
    t.start();
    {
        UnidadTrabajo u(c);
        const int n = int(entero(c, QStringLiteral("SELECT GEN_ID(GENIDREPARTOSCABECERA, 1) FROM RDB$DATABASE")));
        FbSentencia cab(c, QStringLiteral("INSERT INTO REPARTOSCABECERA (IDREPARTOSCABECERA, NUMEROCARGA, ESTADO, IDALMACENORIGEN, IDALMACENDESTINO, IDCONDUCTOR, IDRUTA, FECHA) "
                                          "VALUES (:N, :N, 0, 1, 2, 1, 1, '12/16/2026')"));
        cab.setParametro(QStringLiteral("N"), n);
        cab.ejecutar();
        FbSentencia ins(c, QStringLiteral("INSERT INTO REPARTOSLINEAS (IDREPARTOSLINEAS, REPARTOCABECERA, ARTICULO, CLIENTE, LINEAPEDIDO, CAJAS_PEDIDAS, CAJAS_CARGADAS, "
                                          "UNIDADES_PEDIDAS1, UNIDADES_CARGADAS1, UNIDADES_PEDIDAS2, UNIDADES_CARGADAS2, IDEMPRESA) "
                                          "VALUES (GEN_ID(GENIDREPARTOSLINEAS, 1), :N, :A, :C, :L, 1, 1, 2, 2, 0, 0, 1)"));
        FbSentencia ped(c, QStringLiteral("UPDATE PEDIDOSVENTA SET NUMEROREPARTO = :N, REPARTIDOR = 1 WHERE IDPEDIDOSVENTA = :P"));
        int pedidoAnterior = 0;
        for (const L &l : ls) {
            if (l.pedido != pedidoAnterior) {
                ped.setParametro(QStringLiteral("N"), n);
                ped.setParametro(QStringLiteral("P"), l.pedido);
                ped.ejecutar();
                pedidoAnterior = l.pedido;
            }
            ins.setParametro(QStringLiteral("N"), n);
            ins.setParametro(QStringLiteral("A"), l.articulo);
            ins.setParametro(QStringLiteral("C"), l.cliente);
            ins.setParametro(QStringLiteral("L"), l.id);
            ins.ejecutar();
        }
        u.confirmar();
    }
    const double msPlano = double(t.nsecsElapsed()) / 1e6;
    std::printf("generar: %d pedidos, %d lineas; generacion %.0f ms, inserciones planas %.0f ms, razon %.2f; %lld sentencias; memoria pico %ld KB\n",
                r.Pedidos, r.Lineas, msGenerar, msPlano, msGenerar / qMax(1.0, msPlano), sentencias, memoriaPicoKB());
    return 0;
}

int seleccion(const QString &ruta)
{
    Sesion s(ruta);
    FbConexion &c = s.sesion.BaseDatosTesela8;
    CriteriosReparto cr;
    cr.TodasFechas = false;
    cr.FechaDesde = cr.FechaHasta = QDate(2026, 12, 15);
    const qint64 pendientes = entero(c, QStringLiteral("SELECT COUNT(*) FROM PEDIDOSVENTA WHERE EMPRESA = 1 AND ESTADO = 'P' AND ESTADO2 = 'A' "
                                                       "AND FECHAENTREGA BETWEEN '12/15/2026' AND '12/15/2026 23:59:59' "
                                                       "AND (NUMEROREPARTO IS NULL OR NUMEROREPARTO = 0)"));
    if (pendientes < 2000)
        sembrarPedidos(c, int(2000 - pendientes), 10);
    estadisticas(c);
    TDatosRepartos rep(s.datos);
    TSeleccionReparto sel(rep);
    QElapsedTimer t;
    t.start();
    sel.ActualizarSeleccion(cr);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    t.start();
    sel.RecalcularTotales();
    const double msTotales = double(t.nsecsElapsed()) / 1e6;
    std::printf("seleccion: %d pedidos listados; Actualizar Seleccion %.0f ms; recalculo de totales %.0f ms; %lld sentencias; memoria pico %ld KB\n",
                int(sel.Filas().size()), ms, msTotales, rep.SentenciasEnviadas, memoriaPicoKB());
    return 0;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    const QStringList a = app.arguments();
    try {
        if (a.size() == 4 && a.at(1) == QLatin1String("lotes"))
            return lotes(a.at(2), a.at(3).toInt());
        if (a.size() == 3 && a.at(1) == QLatin1String("generar"))
            return generar(a.at(2));
        if (a.size() == 3 && a.at(1) == QLatin1String("seleccion"))
            return seleccion(a.at(2));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_repartos: %s\n", qPrintable(TextoExcepcion(e)));
        return 1;
    }
    std::fprintf(stderr, "uso: bench_repartos lotes BD N | generar BD | seleccion BD\n");
    return 2;
}
