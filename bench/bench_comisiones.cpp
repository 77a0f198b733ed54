// Complex commissions on a stand-in database grown to a busy year of a
// distributor: 40 delivery persons with 300 rules, 7,000 settled loads with
// 200,000 lines, and one large load of 60 customers' notes and 400 lines
// whose crew of 4 has 200 of the rules. One result line per measure, each
// beside the plainest read of the same rows:
//
//   calculo       the goods settlement's calculation of the large load
//                 (PRCALCULOCOMISIONESCOMPLEJASREP) against a plain read of
//                 its lines with their articles and its crew's rules
//   preparacion   "  OBTENER EL LISTADO" for the whole year, every person and
//                 route (the preparation and the listing), against a plain
//                 read of the year's load lines with their articles
//
//   bench_comisiones BD
//
// The database is changed: work on a copy.
#include "bench/MedidasBench.h"
#include "commissions/DatosComisiones.h"
#include "commissions/ListadoComisiones.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "bench/EjecucionDesatendida.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
using MedidasBench::entero;

// Processor seconds of this process (the embedded engine runs in it), so
// that a busy machine's waiting is told apart from the work itself.
double cpu()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

constexpr int kPersonas = 40, kReglas = 300, kRepartos = 7000, kLineas = 200000;
constexpr int kRepartoGrande = 900000, kLineasGrande = 400, kReglasGrande = 200;

void crecer(FbConexion &c, int anio)
{
    // Articles of the four groups: kegs, returnable, non-returnable, other.
    c.ejecutar(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 8) DO BEGIN "
        "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, VOLUMEN, TIPOARTICULOENVASE, GRUPOEMPRESAS) "
        "VALUES (990000 + :I, 'BC' || :I, 'Articulo comisiones ' || :I, "
        "IIF(MOD(:I, 4) = 0, 30, IIF(MOD(:I, 4) = 3, 0.5, 0.33)), "
        "DECODE(MOD(:I, 4), 0, 'B', 1, 'S', 2, 'N', NULL), 1); I = I + 1; END END"));
    c.ejecutar(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
        "INSERT INTO REPARTIDORES (IDREPARTIDORES, CODIGO, NOMBRE, TIPOREPARTIDOR, GRUPOEMPRESAS) "
        "VALUES (80000 + :I, 'C' || LPAD(:I, 3, '0'), 'Repartidor ' || :I, IIF(MOD(:I, 4) = 3, 'AYUDANTE', 'CONDUCTOR'), 1); "
        "I = I + 1; END END").arg(kPersonas));
    // 200 rules for the large load's crew (persons 0-3), the rest spread.
    c.ejecutar(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE P INTEGER; BEGIN WHILE (I < %1) DO BEGIN "
        "P = IIF(I < %2, MOD(I, 4), 4 + MOD(I, %3)); "
        "INSERT INTO COMISIONESCOMPLEJAS (IDCOMISIONESCOMPLEJAS, IDREPARTIDOR, IDPERFIL, TIPOARTICULO, TIPOCALCULO, DESDE, HASTA, "
        "VALORCOMISION, COMISION_ACTIVA, FECHAINICIOCOMISION, FECHAFINCOMISION) VALUES (GEN_ID(GENIDCOMISIONESCOMPLEJAS, 1), "
        "80000 + :P, DECODE(MOD(:I, 5), 1, 1, 2, 2, 3, 3, NULL), DECODE(MOD(:I, 4), 0, 'B', 1, 'S', 2, 'N', 'V'), "
        "IIF(MOD(:I, 3) = 0, 'P', 'I'), MOD(:I, 7) * 10, 9999999, 0.01 * (1 + MOD(:I, 9)), 1, '1/1/%4', '12/31/2500'); "
        "I = I + 1; END END").arg(kReglas).arg(kReglasGrande).arg(kPersonas - 4).arg(anio));
    c.ejecutar(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE L INTEGER = 0; DECLARE N INTEGER; BEGIN "
        "WHILE (I < %1) DO BEGIN "
        "INSERT INTO REPARTOSCABECERA (IDREPARTOSCABECERA, NUMEROCARGA, FECHA, ESTADO, GRUPOEMPRESAS, IDCONDUCTOR, IDAYUDANTE_1, IDRUTA) "
        "VALUES (800000 + :I, 800000 + :I, CAST('1/1/%2' AS DATE) + MOD(:I, 365) + 0.75, 2, 1, 80000 + MOD(:I, %3), "
        "IIF(MOD(:I, 2) = 0, 80000 + MOD(:I + 1, %3), NULL), 1 + MOD(:I, 3)); "
        "N = IIF(:I < %4, %5 + 1, %5); "
        "WHILE (N > 0) DO BEGIN L = L + 1; "
        "INSERT INTO REPARTOSLINEAS (IDREPARTOSLINEAS, REPARTOCABECERA, ARTICULO, CLIENTE, CAJAS_VENDIDAS, UNIDADES_VENDIDAS1) "
        "VALUES (8000000 + :L, 800000 + :I, 990000 + MOD(:L, 8), 1 + MOD(:L, 12), 1 + MOD(:L, 5), 12 * (1 + MOD(:L, 5))); "
        "N = N - 1; END I = I + 1; END END")
                   .arg(kRepartos).arg(anio).arg(kPersonas).arg(kLineas % kRepartos).arg(kLineas / kRepartos));
    // The large load: driver and three assistants, 400 lines of 60 notes.
    c.ejecutar(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE L INTEGER = 0; BEGIN "
        "INSERT INTO REPARTOSCABECERA (IDREPARTOSCABECERA, NUMEROCARGA, FECHA, ESTADO, GRUPOEMPRESAS, IDCONDUCTOR, IDAYUDANTE_1, "
        "IDAYUDANTE_2, IDAYUDANTE_3, IDRUTA) VALUES (%1, %1, '6/15/%3 18:00', 2, 1, 80000, 80001, 80002, 80003, 1); "
        "WHILE (L < %2) DO BEGIN "
        "INSERT INTO REPARTOSLINEAS (IDREPARTOSLINEAS, REPARTOCABECERA, ARTICULO, CLIENTE, CAJAS_VENDIDAS, UNIDADES_VENDIDAS1) "
        "VALUES (9000000 + :L, %1, 990000 + MOD(:L, 8), 1 + MOD(:L, 60), 1 + MOD(:L, 5), 12 * (1 + MOD(:L, 5))); "
        "L = L + 1; END END").arg(kRepartoGrande).arg(kLineasGrande).arg(anio));
    c.commitRetaining();
}
}

int main(int argc, char **argv)
{
    EjecucionDesatendida::preparar();
    QCoreApplication app(argc, argv);
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_comisiones BD\n");
        return 2;
    }
    const QString ruta = QString::fromLocal8Bit(argv[1]);
    const int anio = 2026;
    try {
        {
            FbConexion c;
            c.conectar(ruta, QStringLiteral("SYSDBA"), QString());
            crecer(c, anio);
            c.commit();
        }
        TDatosSesion sesion;
        TDatos datos(sesion);
        if (!MedidasBench::abrirSesion(datos, ruta))
            return 1;
        FbConexion &c = sesion.BaseDatosTesela8;
        TDatosComisiones com(datos);

        // ---- the large load's calculation
        double cpuCalculo = cpu();
        const double tCalculo = MedidasBench::segundos([&] { com.CalcularComisionesComplejasReparto(kRepartoGrande); });
        cpuCalculo = cpu() - cpuCalculo;
        qint64 filasPlano = 0;
        const double tCalculoPlano = MedidasBench::segundos([&] {
            FbSentencia q(c, QStringLiteral(
                "SELECT L.CAJAS_VENDIDAS, L.UNIDADES_VENDIDAS1, A.VOLUMEN, A.TIPOARTICULOENVASE FROM REPARTOSLINEAS L "
                "LEFT JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO WHERE L.REPARTOCABECERA = :R"));
            q.setParametro(QStringLiteral("R"), kRepartoGrande);
            q.abrir();
            while (q.siguiente())
                ++filasPlano;
            q.cerrar();
            FbSentencia r(c, QStringLiteral("SELECT * FROM COMISIONESCOMPLEJAS WHERE IDREPARTIDOR BETWEEN 80000 AND 80003"));
            r.abrir();
            while (r.siguiente())
                ++filasPlano;
        });
        const double comisionConductor = double(entero(c, QStringLiteral(
            "SELECT CAST(COMISION_CONDUCTOR_LITROS * 100 AS INTEGER) FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA = %1").arg(kRepartoGrande))) / 100;
        std::printf("calculo lineas=%d personas=4 reglas_personas=%lld tiempo=%.3fs cpu=%.3fs plano=%.3fs (%lld filas) ratio=%.1f "
                    "comision_conductor_litros=%.2f pico=%ldKB\n",
                    kLineasGrande, entero(c, QStringLiteral("SELECT COUNT(*) FROM COMISIONESCOMPLEJAS WHERE IDREPARTIDOR BETWEEN 80000 AND 80003")),
                    tCalculo, cpuCalculo, tCalculoPlano, filasPlano, tCalculoPlano > 0 ? tCalculo / tCalculoPlano : 0.0, comisionConductor,
                    MedidasBench::picoMemoriaKb());

        // ---- the year's settlement
        TListadoComisiones lis(com);
        SeleccionListadoComisiones s;
        s.Anio = anio;
        bool hecho = false;
        double cpuPreparacion = cpu();
        const double tPreparacion = MedidasBench::segundos([&] { hecho = lis.ObtenerListado(s); });
        cpuPreparacion = cpu() - cpuPreparacion;
        if (!hecho)
            return 1;
        qint64 lineasPlano = 0;
        const double tPreparacionPlano = MedidasBench::segundos([&] {
            FbSentencia q(c, QStringLiteral(
                "SELECT R.IDCONDUCTOR, R.IDAYUDANTE_1, L.CAJAS_VENDIDAS, L.UNIDADES_VENDIDAS1, A.VOLUMEN, A.TIPOARTICULOENVASE "
                "FROM REPARTOSCABECERA R JOIN REPARTOSLINEAS L ON L.REPARTOCABECERA = R.IDREPARTOSCABECERA "
                "LEFT JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO "
                "WHERE R.ESTADO = 2 AND R.GRUPOEMPRESAS = 1 AND R.FECHA >= :D AND R.FECHA < :H"));
            q.setParametro(QStringLiteral("D"), QDateTime(QDate(anio, 1, 1), QTime(0, 0)));
            q.setParametro(QStringLiteral("H"), QDateTime(QDate(anio + 1, 1, 1), QTime(0, 0)));
            q.abrir();
            while (q.siguiente())
                ++lineasPlano;
        });
        std::printf("preparacion repartos=%lld lineas=%lld personas=%d reglas=%lld filas_listado=%d tiempo=%.2fs cpu=%.2fs plano=%.2fs "
                    "(%lld lineas) ratio=%.1f pico=%ldKB\n",
                    entero(c, QStringLiteral("SELECT COUNT(*) FROM REPARTOSCABECERA WHERE ESTADO = 2")), lineasPlano, kPersonas,
                    entero(c, QStringLiteral("SELECT COUNT(*) FROM COMISIONESCOMPLEJAS")),
                    lis.qLiquidacionComisionesComplejasListado.NumFilas(), tPreparacion, cpuPreparacion, tPreparacionPlano, lineasPlano,
                    tPreparacionPlano > 0 ? tPreparacion / tPreparacionPlano : 0.0, MedidasBench::picoMemoriaKb());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
