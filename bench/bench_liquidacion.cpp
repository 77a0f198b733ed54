// The load screen on a stand-in database (demo or larger) with the module
// installed. One result line per measure:
//
//   bench_liquidacion BD [PEDIDOS [LINEAS]]
//       a load of PEDIDOS orders x LINEAS lines (default 150 x 25) made for
//       the measure: shown pending (header, orders, totals) against the
//       plain read of the same order lines; then its notes made as the host
//       makes them, shown loaded against the plain read of the note lines;
//       then one scan of each note, from Enter to committed (median and
//       worst); then the goods settlement of the load (cost per line).
//
// The database is changed: work on a copy.
#include "bench/MedidasBench.h"
#include "core/Excepciones.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "host/AlbaranesRepartoHost.h"
#include "loads/DatosRepartos.h"
#include "loads/LiquidacionRepartos.h"
#include "loads/ValidacionEan.h"
#include "bench/EjecucionDesatendida.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

namespace {
using MedidasBench::entero;

// Orders and load lines made straight in the tables, as a generation
// leaves them: the load's header, the orders carrying its number, their
// lines with something to deliver, one load line per order line.
int prepararReparto(FbConexion &c, TDatosRepartos &rep, int pedidos, int lineas)
{
    const int reparto = rep.ReservarNumeroReparto();
    rep.InsertarCabeceraReparto(reparto, 1, 2, 1, 1, 0, 0, 0, 1, 3, QStringLiteral("BENCH"), QString(),
                                QDateTime::currentDateTime());
    QVector<int> articulos;
    {
        FbSentencia q(c, QStringLiteral("SELECT FIRST %1 IDARTICULOS FROM ARTICULOS ORDER BY IDARTICULOS").arg(lineas));
        q.abrir();
        while (q.siguiente())
            articulos << int(q.entero(0));
    }
    const int cliente = int(entero(c, QStringLiteral("SELECT MIN(IDCLIENTES) FROM CLIENTES")));
    FbSentencia ped(c, QStringLiteral("INSERT INTO PEDIDOSVENTA (IDPEDIDOSVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAPEDIDO, "
                                      "FECHAENTREGA, CLIENTE, NOMBRECLIENTE, ALMACEN, RUTA, ESTADO, IMPORTEPEDIDO, NUMEROREPARTO, "
                                      "REPARTIDOR, FECHAREPARTO, APLICARIVASN, APLICARRECARGOSN) "
                                      "VALUES (GEN_ID(GENIDPEDIDOSVENTA, 1), 1, 1, GEN_ID(GENIDPEDIDOSVENTA, 0) + 900000, 'NOW', 'NOW', "
                                      ":Cliente, 'BENCH', 1, 1, 'P', 100, :Reparto, 1, 'NOW', 1, 0) RETURNING IDPEDIDOSVENTA"));
    FbSentencia lin(c, QStringLiteral("INSERT INTO LINEASPEDIDOVENTA (IDLINEASPEDIDOVENTA, PEDIDOVENTA, NUMEROLINEA, ARTICULO, "
                                      "NOMBREARTICULO, CANTIDADCAJAS, CANTIDADPEDIDASTOCK1, CANTIDADPEDIDASTOCK2, "
                                      "CANTIDADALBARANARSTOCK1, CANTIDADALBARANARSTOCK2, PRECIO, PORCENTAJEIVA, ALMACEN, ESTADO) "
                                      "VALUES (GEN_ID(GENIDLINEASPEDIDOVENTA, 1), :Pedido, :N, :Articulo, 'BENCH', 1, 2, 0, 2, 0, "
                                      "1.5, 21, 1, 'P') RETURNING IDLINEASPEDIDOVENTA"));
    const bool previo = rep.CalcularTotalesRepartoSN;
    rep.CalcularTotalesRepartoSN = false;
    for (int p = 0; p < pedidos; ++p) {
        ped.setParametro(QStringLiteral("Cliente"), cliente);
        ped.setParametro(QStringLiteral("Reparto"), reparto);
        ped.ejecutar();
        const int idPedido = ped.valor(0).toInt();
        for (int l = 0; l < articulos.size(); ++l) {
            lin.setParametro(QStringLiteral("Pedido"), idPedido);
            lin.setParametro(QStringLiteral("N"), l + 1);
            lin.setParametro(QStringLiteral("Articulo"), articulos.at(l));
            lin.ejecutar();
            rep.InsertarLineaReparto(reparto, 1, cliente, articulos.at(l), 0, 0, 1, 2, 0, 0, 0, lin.valor(0).toInt(), 0, false);
        }
    }
    rep.CalcularTotalesRepartoSN = previo;
    rep.CalcularTotalesReparto(reparto);
    c.commitRetaining();
    return reparto;
}

double lecturaPlana(FbConexion &c, const QString &sql, int reparto, qint64 *filas)
{
    return MedidasBench::segundos([&] {
        FbSentencia q(c, sql);
        q.setParametro(QStringLiteral("Id"), reparto);
        *filas = MedidasBench::leerFilas(q);
    });
}
}

int main(int argc, char **argv)
{
    EjecucionDesatendida::preparar();
    QCoreApplication app(argc, argv);
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    const QStringList a = app.arguments();
    if (a.size() < 2) {
        std::fprintf(stderr, "uso: bench_liquidacion BD [PEDIDOS [LINEAS]]\n");
        return 2;
    }
    const int pedidos = a.size() > 2 ? a.at(2).toInt() : 150;
    const int lineas = a.size() > 3 ? a.at(3).toInt() : 25;
    try {
        TDatosSesion sesion;
        TDatos datos(sesion);
        if (!MedidasBench::abrirSesion(datos, a.at(1)))
            return 1;
        FbConexion &c = sesion.BaseDatosTesela8;
        TDatosRepartos rep(datos);
        TLiquidacionRepartos liq(rep);
        const int reparto = prepararReparto(c, rep, pedidos, lineas);

        // Pending: header, orders and totals.
        TotalesCargaReparto t;
        const double mostrar0 = MedidasBench::segundos([&] {
            liq.AbrirReparto(reparto);
            t = liq.CalcularTotalesCarga(reparto, 0);
        });
        qint64 filas0 = 0;
        const double plano0 = lecturaPlana(c, QStringLiteral("SELECT P.*, LP.* FROM PEDIDOSVENTA P JOIN LINEASPEDIDOVENTA LP "
                                                             "ON LP.PEDIDOVENTA = P.IDPEDIDOSVENTA WHERE P.NUMEROREPARTO = :Id"),
                                           reparto, &filas0);
        std::printf("mostrar pendiente: %d pedidos x %d lineas (%lld filas), %.3f s; lectura plana %.3f s; ratio %.1f; pico %ld KB\n",
                    t.Documentos, lineas, filas0, mostrar0, plano0, plano0 > 0 ? mostrar0 / plano0 : 0.0, MedidasBench::picoMemoriaKb());

        // Loaded: the notes as the host makes them.
        c.ejecutar(QStringLiteral("UPDATE REPARTOSCABECERA SET ESTADO = 1 WHERE IDREPARTOSCABECERA = %1").arg(reparto));
        c.commitRetaining();
        const int notas = AlbaranesRepartoHost::GenerarAlbaranesReparto(c, reparto);
        const double mostrar1 = MedidasBench::segundos([&] {
            liq.AbrirReparto(reparto);
            t = liq.CalcularTotalesCarga(reparto, 1);
        });
        qint64 filas1 = 0;
        const double plano1 = lecturaPlana(c, QStringLiteral("SELECT A.*, L.* FROM ALBARANESVENTA A JOIN LINEASALBARANVENTA L "
                                                             "ON L.ALBARANVENTA = A.IDALBARANESVENTA WHERE A.NUMEROREPARTO = :Id"),
                                           reparto, &filas1);
        std::printf("mostrar cargado: %d albaranes (%lld lineas), %.3f s; lectura plana %.3f s; ratio %.1f\n", notas, filas1, mostrar1,
                    plano1, plano1 > 0 ? mostrar1 / plano1 : 0.0);

        // One scan each, from Enter to committed.
        TValidacionEan ean(datos, reparto);
        ean.Cargar();
        QVector<double> tiempos;
        for (const AlbaranEan &n : ean.Albaranes()) {
            const QString codigo = QString::number(n.Id);
            tiempos << MedidasBench::segundos([&] { ean.Leer(codigo); });
        }
        std::sort(tiempos.begin(), tiempos.end());
        if (!tiempos.isEmpty())
            std::printf("lectura EAN: %lld lecturas, mediana %.1f ms, peor %.1f ms\n", qint64(tiempos.size()),
                        tiempos.at(tiempos.size() / 2) * 1000, tiempos.constLast() * 1000);

        // The goods settlement of the whole load.
        const qint64 lineasReparto = entero(c, QStringLiteral("SELECT COUNT(*) FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1").arg(reparto));
        ResultadoPaso r = ResultadoPaso::Fallido;
        const double liquidar = MedidasBench::segundos([&] { r = liq.ValidarLiquidacion(reparto); });
        std::printf("liquidacion: %lld lineas, %.3f s (%.2f ms por linea), %s\n", lineasReparto, liquidar,
                    lineasReparto ? liquidar * 1000 / double(lineasReparto) : 0.0, r == ResultadoPaso::Hecho ? "hecha" : "FALLIDA");
        return r == ResultadoPaso::Hecho ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_liquidacion: %s\n", qPrintable(TextoExcepcion(e)));
        return 1;
    }
}
