// Load maintenance on a stand-in database with the module installed (a copy:
// it is changed). One result line per measure:
//
//   bench_mantenimiento incidencias BD   "Incidencias en la Carga del Reparto"
//                                        for 150 orders x 25 lines with 60
//                                        short articles: opening (summary,
//                                        detail, pivot and grids) against the
//                                        plain read of the same lines (target:
//                                        2x at most); the rebuild after one
//                                        quantity change (target < 0.5 s); and
//                                        the detail read one query per article
//                                        and order, as it was once done
//   bench_mantenimiento busqueda BD      "Buscar Reparto" over 25,000 load
//                                        headers (target < 0.5 s)
#include "bench/MedidasBench.h"
#include "core/Dialogos.h"
#include "core/Excepciones.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "loads/BusquedaRepartos.h"
#include "loads/DatosRepartos.h"
#include "loads/IncidenciasCarga.h"
#include "loads/MantenimientoReparto.h"
#include "loads/ui/FormIncidenciasCarga.h"
#include "bench/EjecucionDesatendida.h"

#include <QApplication>
#include <cstdio>

namespace {
// The seeded ids run upwards from 800001, so the orders are 800001 to 800150 with 3,750 lines in
// all. After a change to these numbers use a fresh copy: a database that already has the seeded
// orders is not seeded again.
constexpr int kPedidos = 150, kLineas = 25, kArticulos = 60, kCabeceras = 25000;
constexpr int kPrimerArticulo = 800001, kPrimerPedido = 800001;

using MedidasBench::entero;

// The retaining commit makes the seeded rows visible to other transactions while this connection
// goes on in its own.
void ejecutar(FbConexion &c, const QString &sql)
{
    c.ejecutar(sql);
    c.commitRetaining();
}

// The order of the members matters: datos is built on sesion, so sesion is declared first and
// destroyed last. A session that does not open throws, and main turns that into exit code 1.
struct Sesion {
    TDatosSesion sesion;
    TDatos datos{sesion};
    explicit Sesion(const QString &ruta)
    {
        if (!MedidasBench::abrirSesion(datos, ruta))
            throw ErrorCubalia(QStringLiteral("no se pudo abrir %1").arg(ruta));
    }
    FbConexion &conexion() { return sesion.BaseDatosTesela8; }
};

// Sixty articles short in store 1 and 150 orders of 25 lines of them.
void sembrarFaltas(FbConexion &c)
{
    // One order in the range is enough to skip the seeding. The block below is a single statement,
    // which Firebird undoes as a whole if it fails, so a half-made set is not taken for a complete
    // one.
    if (entero(c, QStringLiteral("SELECT COUNT(*) FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA >= %1").arg(kPrimerPedido)) > 0)
        return;
    ejecutar(c, QStringLiteral(
                    "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE L INTEGER; BEGIN "
                    "WHILE (I < %1) DO BEGIN "
                    "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, GRUPOEMPRESAS, DOBLESTOCK, PESOUNIDAD, VOLUMEN, UNIDADESCAJA) "
                    "VALUES (%2 + :I, 'BF' || CAST(100 + :I AS VARCHAR(5)), 'Articulo corto ' || CAST(:I AS VARCHAR(5)), 1, 0, 1, 0.5, 12); "
                    "INSERT INTO ARTICULOSALMACEN (IDARTICULOSALMACEN, ARTICULO, ALMACEN, STOCKACTUAL1, STOCKACTUAL2) "
                    "VALUES (GEN_ID(GENIDARTICULOSALMACEN, 1), %2 + :I, 1, 5, 0); I = I + 1; END "
                    "I = 0; WHILE (I < %3) DO BEGIN "
                    "INSERT INTO PEDIDOSVENTA (IDPEDIDOSVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAENTREGA, CLIENTE, NOMBRECLIENTE, "
                    "ESTADO, ESTADO2, ALMACEN, RUTA) SELECT %4 + :I, 1, MIN(IDSERIESDOCUMENTOS), 800000 + :I, '12/15/2026', "
                    "(SELECT MIN(IDCLIENTES) FROM CLIENTES) + MOD(:I, 10), 'Cliente', 'P', 'A', 1, 1 FROM SERIESDOCUMENTOS; "
                    "L = 0; WHILE (L < %5) DO BEGIN "
                    "INSERT INTO LINEASPEDIDOVENTA (IDLINEASPEDIDOVENTA, PEDIDOVENTA, NUMEROLINEA, ARTICULO, NOMBREARTICULO, CANTIDADCAJAS, "
                    "CANTIDADPEDIDASTOCK1, CANTIDADPEDIDASTOCK2, CANTIDADSERVIDASTOCK1, CANTIDADCANCELADASTOCK1, CANTIDADALBARANARSTOCK1, "
                    "CANTIDADALBARANARSTOCK2, PRECIOMEDIOCOSTE, IMPORTELINEA) VALUES (GEN_ID(GENIDLINEASPEDIDOVENTA, 1), %4 + :I, :L + 1, "
                    "%2 + MOD(:I * 7 + :L, %1), 'Articulo corto', 1, 6, 0, 0, 0, 6, 0, 0.5, 9); L = L + 1; END "
                    "I = I + 1; END END")
                    .arg(kArticulos)
                    .arg(kPrimerArticulo)
                    .arg(kPedidos)
                    .arg(kPrimerPedido)
                    .arg(kLineas));
}

void sembrarCabeceras(FbConexion &c)
{
    const qint64 hay = entero(c, QStringLiteral("SELECT COUNT(*) FROM REPARTOSCABECERA"));
    if (hay >= kCabeceras)
        return;
    // Only the missing headers are added: with 1,000 present, 24,000 are inserted. The state goes
    // round 0, 1 and 2, and the dates go back from 15 December 2026 by 0 to 699 days and then
    // start again, which gives the date filter of the search something to leave out.
    ejecutar(c, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE R INTEGER; BEGIN WHILE (I < %1) DO BEGIN "
                               "R = GEN_ID(GENIDREPARTOSCABECERA, 1); "
                               "INSERT INTO REPARTOSCABECERA (IDREPARTOSCABECERA, NUMEROCARGA, GRUPOEMPRESAS, ESTADO, FECHA, IDRUTA, "
                               "IDCONDUCTOR, IDALMACENORIGEN, IDALMACENDESTINO, REPARTO_SOLO_BARRILES) VALUES (:R, :R, 1, MOD(:I, 3), "
                               "DATEADD(-MOD(:I, 700) DAY TO CAST('12/15/2026' AS DATE)), 1, 1, 1, 2, 0); I = I + 1; END END")
                    .arg(kCabeceras - hay));
}

// Rebuilds the ids given by the seeding, without a query, so the timed calls that use it add no
// database work for the list itself.
QVector<int> pedidos()
{
    QVector<int> r;
    for (int i = 0; i < kPedidos; ++i)
        r << kPrimerPedido + i;
    return r;
}

// The same lines read plainly: one query, every row fetched.
double lecturaPlana(FbConexion &c)
{
    // The timing covers the preparation of the statement as well as the fetch. Each value is asked
    // for, not just each row, because the opening it is compared with also has to read the values.
    // BETWEEN includes both ends, hence the minus one: 800001 to 800150.
    return MedidasBench::segundos([&] {
        FbSentencia q(c, QStringLiteral("SELECT P.IDPEDIDOSVENTA, LP.IDLINEASPEDIDOVENTA, LP.ARTICULO, S.CODIGO, P.NUMERO, CL.CODIGO, "
                                        "P.NOMBRECLIENTE, LP.NUMEROLINEA, A.CODIGO, LP.NOMBREARTICULO, A.DOBLESTOCK, "
                                        "LP.CANTIDADPEDIDASTOCK1, LP.CANTIDADPEDIDASTOCK2, LP.CANTIDADCAJAS, LP.PRECIOMEDIOCOSTE, "
                                        "LP.IMPORTELINEA, A.PESOUNIDAD, A.VOLUMEN FROM LINEASPEDIDOVENTA LP "
                                        "JOIN PEDIDOSVENTA P ON P.IDPEDIDOSVENTA = LP.PEDIDOVENTA "
                                        "LEFT JOIN ARTICULOS A ON A.IDARTICULOS = LP.ARTICULO "
                                        "LEFT JOIN SERIESDOCUMENTOS S ON S.IDSERIESDOCUMENTOS = P.SERIEDOCUMENTO "
                                        "LEFT JOIN CLIENTES CL ON CL.IDCLIENTES = P.CLIENTE "
                                        "WHERE LP.PEDIDOVENTA BETWEEN %1 AND %2")
                                     .arg(kPrimerPedido)
                                     .arg(kPrimerPedido + kPedidos - 1));
        q.abrir();
        int n = 0;
        while (q.siguiente())
            for (int i = 0; i < q.numColumnas(); ++i)
                n += q.valor(i).isValid() ? 1 : 0;
        q.cerrar();
    });
}

// As the detail was once read: one query per short article and order.
double lecturaIngenua(FbConexion &c, const QVector<FaltaResumen> &resumen, int *consultas)
{
    // The statement is prepared once and only its parameters change, so what is measured is the
    // number of executions. With all sixty articles in the summary that is 60 x 150 = 9,000
    // queries, many of them without rows, since an order holds only 25 of the articles. The
    // counter is added to, not reset: the caller passes it at zero.
    return MedidasBench::segundos([&] {
        FbSentencia q(c, QStringLiteral("SELECT LP.IDLINEASPEDIDOVENTA, LP.NUMEROLINEA, A.CODIGO, LP.CANTIDADPEDIDASTOCK1 "
                                        "FROM LINEASPEDIDOVENTA LP JOIN PEDIDOSVENTA P ON P.IDPEDIDOSVENTA = LP.PEDIDOVENTA "
                                        "LEFT JOIN ARTICULOS A ON A.IDARTICULOS = LP.ARTICULO "
                                        "WHERE LP.PEDIDOVENTA = :Pedido AND LP.ARTICULO = :Articulo ORDER BY LP.NUMEROLINEA"));
        for (const FaltaResumen &r : resumen)
            for (int p : pedidos()) {
                q.setParametro(QStringLiteral("Pedido"), p);
                q.setParametro(QStringLiteral("Articulo"), r.IdArticulo);
                q.abrir();
                while (q.siguiente()) {
                }
                // The cursor is closed before the next pair of parameters is set and the same
                // statement opened again.
                q.cerrar();
                ++*consultas;
            }
    });
}

// The steps depend on each other: the seeding comes before any reading, the openings leave behind
// the last window and a filled summary, and the quantity change, the rebuild and the naive reading
// work on those.
int incidencias(const QString &ruta)
{
    Sesion s(ruta);
    sembrarFaltas(s.conexion());
    TDatosRepartos rep(s.datos);
    TMantenimientoReparto mant(rep);
    TIncidenciasCarga faltas(rep);
    lecturaPlana(s.conexion());   // the pages in the cache for both
    // The best of ten each: single runs of some 30 ms move with whatever
    // else the machine does.
    double plana = 1e9;
    for (int i = 0; i < 10; ++i)
        plana = std::min(plana, lecturaPlana(s.conexion()));
    std::unique_ptr<TFormIncidenciasCarga> ventana;
    double apertura = 1e9;
    for (int i = 0; i < 10; ++i) {
        // The previous window is destroyed outside the timed part, so its release is not charged
        // to the next opening. The last one made is kept, as Reconstruir needs it further down.
        ventana.reset();
        apertura = std::min(apertura, MedidasBench::segundos([&] {
            faltas.LlenarResumen(pedidos(), 1);
            ventana = std::make_unique<TFormIncidenciasCarga>(mant, faltas);
        }));
    }
    // Where the opening goes: the lines and stock read into the summary,
    // and the window (detail, pivot, grids) made from them.
    double resumen = 1e9;
    // Taken apart from the opening, so that apertura_s less resumen_s gives roughly the cost of
    // the window.
    for (int i = 0; i < 10; ++i)
        resumen = std::min(resumen, MedidasBench::segundos([&] { faltas.LlenarResumen(pedidos(), 1); }));
    // The seeding numbers the lines upwards, so this is the first line of the first order, for
    // article 800001.
    const int linea = int(entero(s.conexion(), QStringLiteral("SELECT MIN(IDLINEASPEDIDOVENTA) FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA = %1")
                                                  .arg(kPrimerPedido)));
    // The line was seeded with 6 units. The article stays short after the change, as many other
    // orders ask for it too, so the rebuild still has it to show.
    const double cambio = MedidasBench::segundos([&] { mant.CambiarCantidadPedida(linea, QStringLiteral("5")); });
    // Timed apart from the change itself, because the half-second target is for the rebuild alone.
    const double reconstruccion = MedidasBench::segundos([&] { ventana->Reconstruir(); });
    int consultas = 0;
    // Left to the end, so that its thousands of queries do not come between the measures above.
    const double ingenua = lecturaIngenua(s.conexion(), faltas.Resumen(), &consultas);
    std::printf("incidencias pedidos=%d lineas=%d articulos_cortos=%d filas_detalle=%d lectura_plana_s=%.4f apertura_s=%.4f "
                "ratio=%.2f (objetivo <= 2) resumen_s=%.4f cambio_cantidad_s=%.4f reconstruccion_s=%.4f (objetivo < 0.5) "
                "detalle_ingenuo_s=%.4f consultas_ingenuas=%d consultas_detalle=%lld memoria_pico_kb=%ld\n",
                kPedidos, kPedidos * kLineas, int(faltas.Resumen().size()), int(faltas.Detalle().size()), plana, apertura,
                apertura / plana, resumen, cambio, reconstruccion, ingenua, consultas, faltas.SentenciasDetalle,
                MedidasBench::picoMemoriaKb());
    return 0;
}

// Compares the search without filter, the search with states and dates, and a plain reading of the
// first one's statement, each as the best of three runs.
int busqueda(const QString &ruta)
{
    Sesion s(ruta);
    sembrarCabeceras(s.conexion());
    TDatosRepartos rep(s.datos);
    TBusquedaRepartos b(rep);
    // Not timed: it brings the pages into the cache, so that the first measured run does not pay
    // for the disk.
    b.Buscar(FiltroRepartos());
    double todo = 1e9, filtrada = 1e9;
    int filas = 0, filasFiltradas = 0;
    for (int i = 0; i < 3; ++i) {
        todo = std::min(todo, MedidasBench::segundos([&] { filas = b.Buscar(FiltroRepartos()); }));
        FiltroRepartos f;
        f.Cargados = f.Liquidados = true;
        // Thirty-one days. If the table was empty before the seeding, the 700-day cycle puts 36
        // headers on each of them, 1,116 in all, before the states are looked at.
        f.FechaDesde = QDate(2026, 11, 15);
        f.FechaHasta = QDate(2026, 12, 15);
        filtrada = std::min(filtrada, MedidasBench::segundos([&] { filasFiltradas = b.Buscar(f); }));
    }
    // The same statement read plainly, every value of every row.
    b.Buscar(FiltroRepartos());
    const QString sql = b.Lista().Sql();
    double plana = 1e9;
    for (int i = 0; i < 3; ++i)
        plana = std::min(plana, MedidasBench::segundos([&] {
            FbSentencia q(s.conexion(), sql);
            // Only the text of the statement was copied, not its values, so the parameter has to
            // be given again; 1 is the group the headers were seeded with.
            q.setParametro(QStringLiteral("Grupo"), 1);
            q.abrir();
            int n = 0;
            while (q.siguiente())
                for (int c = 0; c < q.numColumnas(); ++c)
                    n += q.valor(c).isValid() ? 1 : 0;
            q.cerrar();
        }));
    // ratio sets the search against the plain reading of its own statement, so it shows what the
    // search adds on top of the database's work.
    std::printf("busqueda cabeceras=%lld filas=%d todo_s=%.4f (objetivo < 0.5) lectura_plana_s=%.4f ratio=%.2f filtrada_filas=%d "
                "filtrada_s=%.4f memoria_pico_kb=%ld\n",
                entero(s.conexion(), QStringLiteral("SELECT COUNT(*) FROM REPARTOSCABECERA")), filas, todo, plana, todo / plana,
                filasFiltradas, filtrada, MedidasBench::picoMemoriaKb());
    return 0;
}
}

int main(int argc, char **argv)
{
    EjecucionDesatendida::preparar();
    // Qt chooses its platform when QApplication is built, so this has to come before it. A value
    // already in the environment is kept, which allows a run with the window on a real screen.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // A full QApplication and not just the core one, because the incidencias measure builds a
    // window with grids.
    QApplication app(argc, argv);
    // Taken from Qt and not from argv, so options that Qt itself understands are already removed
    // and the mode and the database stay at positions 1 and 2.
    const QStringList a = app.arguments();
    if (a.size() < 3) {
        std::fprintf(stderr, "uso: bench_mantenimiento incidencias|busqueda BD\n");
        return 2;
    }
    // The measures report failure by throwing, also when the session does not open; the exit code
    // is then 1, while 2 is kept for wrong usage.
    try {
        if (a.at(1) == QLatin1String("incidencias"))
            return incidencias(a.at(2));
        if (a.at(1) == QLatin1String("busqueda"))
            return busqueda(a.at(2));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_mantenimiento: %s\n", qPrintable(TextoExcepcion(e)));
        return 1;
    }
    // Reached only when the first argument is neither of the two modes; no database has been
    // opened by then.
    std::fprintf(stderr, "uso: bench_mantenimiento incidencias|busqueda BD\n");
    return 2;
}
