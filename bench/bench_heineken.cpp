// Heineken on a stand-in database grown to a medium distributor's year:
// 1,500 customers (a Heineken profile for every third, national every
// sixth) and about 180,000 lines of Heineken articles in the registry's
// series (see CrecerVentasOperador.h). One result line per measure, each
// beside the plainest fetch of the same rows (FbSentencia, every value read
// once):
//
//   ventas     the sales window: its preparation (the sales procedure's rows
//              taken distinct and the customers into its datasets), and the
//              writing of the sales and customers files and the ".hek",
//              against one fetch of the two procedures' rows
//   terceros   the on-behalf notes: the three queries into datasets, and the
//              writing of the three ALBAT files, against one fetch of them
//   memoria    peak resident memory of the whole run
//
// Each line also gives the statements the connection sent for the work.
//
//   bench_heineken BD [LINEAS] [AÑO]
//
// BD: a demo database with the module installed (scripts/demo.sh makes
// one). The database is changed: work on a copy.
#include "bench/CrecerVentasOperador.h"
#include "bench/MedidasBench.h"
#include "db/DatosSesion.h"
#include "exports/heineken/DatosHeineken.h"
#include "exports/heineken/FicherosHeineken.h"
#include "operators/MarcoExportacion.h"
#include "bench/EjecucionDesatendida.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace CrecerVentasOperador;

namespace {
constexpr int kFabricante = 3;
}

int main(int argc, char **argv)
{
    EjecucionDesatendida::preparar();
    QCoreApplication app(argc, argv);
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    Argumentos a;
    if (!leerArgumentos(argc, argv, "bench_heineken", &a))
        return 2;
    const PeriodoExportacion anual{QDate(a.anio, 1, 1), QDate(a.anio, 12, 31)};
    const int anio = a.anio;
    try {
        const Anio preparado = prepararAnio(a, kFabricante, {2, 11}, [&](FbConexion &admin, int serie) {
            // Both Heineken rows take the year's series and the demo's maker;
            // every third customer a Heineken profile, national every sixth;
            // every fourth modified during the year (the customers file
            // lists those).
            admin.ejecutar(QStringLiteral("UPDATE ALCOHOL_OPERADORES SET ID_SERIEDOC_ALOP = %1, ID_FABRICANTES_ALOP = %2, "
                                          "DISTINTO_ALOP = '0' WHERE IDALCOHOL_OPERADORES IN (2, 11)").arg(serie).arg(kFabricante));
            admin.ejecutar(QStringLiteral(
                "INSERT INTO ALCOHOL_HKN (ID_CLIENTES_AHKN, CAMPO1, CAMPO14, CAMPO15, CAMPO16, CAMPO27, CAMPO28, DELEGACION, "
                "CLIENTENACIONAL, CODIGO_CLIENTE_OFICIAL_HNK) SELECT C.IDCLIENTES, 'J', 40, 12, 6, 1, 'A', '7', "
                "IIF(MOD(C.IDCLIENTES, 6) = 0, 'S', 'N'), C.IDCLIENTES FROM CLIENTES C WHERE MOD(C.IDCLIENTES, 3) = 0 "
                "AND NOT EXISTS (SELECT 1 FROM ALCOHOL_HKN H WHERE H.ID_CLIENTES_AHKN = C.IDCLIENTES)"));
            admin.ejecutar(QStringLiteral("UPDATE CLIENTES SET FECHAMODIFICACION = '%1-06-15' WHERE MOD(IDCLIENTES, 4) = 0").arg(anio));
        });
        const double tCrecer = preparado.crecer;
        const int serie = preparado.serie;
        const QString &ruta = a.ruta;
        TDatosSesion sesion;
        TDatos datos(sesion);
        if (!MedidasBench::abrirSesion(datos, ruta))
            return 1;
        FbConexion &c = sesion.BaseDatosTesela8;
        const qint64 lineas = lineasDelAnio(c, kFabricante, anio);
        std::printf("base anio=%d lineas_heineken=%lld clientes=%lld crecer=%.1fs\n", anio, lineas,
                    MedidasBench::entero(c, QStringLiteral("SELECT COUNT(*) FROM CLIENTES")), tCrecer);
        std::fflush(stdout);
        const QString conces = QStringLiteral("0000120985");
        Parametros par = parametrosPeriodo(kFabricante, anual.Desde, anual.Hasta);
        par.insert(QStringLiteral("SERIE"), serie);
        par.insert(QStringLiteral("REGALOS"), 0);
        QTemporaryDir dir;

        // ---- sales window
        leerTodo(c, DatosHeineken::SqlVentas(false), par);   // the cache warm for both
        qint64 filas = 0, clientesFichero = 0;
        const Medida plano = medir(c, [&] {
            filas = leerTodo(c, DatosHeineken::SqlVentas(false), par);
            clientesFichero = leerTodo(c, DatosHeineken::SqlClientes(false), par);
        });
        int distintas = 0;
        const Medida prep = medir(c, [&] {
            TnxIBQuery v(QStringLiteral("qVentasHeineken"), &c), k(QStringLiteral("qClientesHeineken"), &c);
            distintas = abrir(v, DatosHeineken::SqlVentasRejilla(false), par);
            abrir(k, DatosHeineken::SqlClientes(false), par);
        });
        PeticionHeineken p;
        p.Conces = conces;
        p.IdFabricante = kFabricante;
        p.Serie = serie;
        p.Periodo = anual;
        const Medida escr = medir(c, [&] { FicherosHeineken::EscribirVentas(c, p, dir.path()); });
        std::printf("ventas filas=%lld distintas=%d clientes=%lld lectura_procedimientos=%.3fs preparacion=%.3fs proporcion=%.2f "
                    "sentencias=%llu escritura=%.3fs proporcion=%.2f sentencias=%llu\n",
                    filas, distintas, clientesFichero, plano.segundos, prep.segundos, proporcion(prep.segundos, plano.segundos),
                    qulonglong(prep.sentencias), escr.segundos, proporcion(escr.segundos, plano.segundos), qulonglong(escr.sentencias));
        std::fflush(stdout);

        // ---- on-behalf notes
        qint64 productos = 0, lineasTerceros = 0, albaranes = 0;
        const Medida planoT = medir(c, [&] {
            productos = leerTodo(c, DatosHeineken::SqlTercerosProductos(), par);
            lineasTerceros = leerTodo(c, DatosHeineken::SqlTercerosLineas(), par);
            albaranes = leerTodo(c, DatosHeineken::SqlTercerosAlbaranes(), par);
        });
        const Medida prepT = medir(c, [&] {
            TnxIBQuery a(QStringLiteral("qAlbat01"), &c), b(QStringLiteral("qAlbat02"), &c), d(QStringLiteral("qAlbat00"), &c);
            abrir(a, DatosHeineken::SqlTercerosProductos(), par);
            abrir(b, DatosHeineken::SqlTercerosLineas(), par);
            abrir(d, DatosHeineken::SqlTercerosAlbaranes(), par);
        });
        PeticionTerceros t;
        t.Conces = conces;
        t.SerieConcesionario = QStringLiteral("XM");
        t.IdFabricante = kFabricante;
        t.Serie = serie;
        t.Periodo = anual;
        t.Hoy = QDate(anio + 1, 1, 15);
        const Medida escrT = medir(c, [&] { FicherosHeineken::EscribirTerceros(c, t, dir.path()); });
        std::printf("terceros productos=%lld lineas=%lld albaranes=%lld lectura=%.3fs preparacion=%.3fs proporcion=%.2f "
                    "sentencias=%llu escritura=%.3fs proporcion=%.2f sentencias=%llu\n",
                    productos, lineasTerceros, albaranes, planoT.segundos, prepT.segundos, proporcion(prepT.segundos, planoT.segundos),
                    qulonglong(prepT.sentencias), escrT.segundos, proporcion(escrT.segundos, planoT.segundos), qulonglong(escrT.sentencias));
        std::printf("memoria pico=%ldKB\n", MedidasBench::picoMemoriaKb());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_heineken: %s\n", e.what());
        return 1;
    }
    return 0;
}
