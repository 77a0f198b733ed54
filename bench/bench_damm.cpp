// Damm on a stand-in database grown to a medium distributor's year: 1,500
// customers and about 180,000 lines of Damm articles (see
// CrecerVentasOperador.h). One result line per measure, each beside the
// plainest fetch of the same rows (FbSentencia, every value read once):
//
//   simplificado  the simplified model: the window's preparation (the view's
//                 rows and their totals into its datasets; the totals alone
//                 too) and the writing of its file, against one fetch of the
//                 view's rows
//   detallado     the detailed model: the preparation (the consumption
//                 procedure, its customers and the footer's sums into the
//                 window's datasets; the sums alone too) against one fetch of
//                 the procedures' rows; the writing of the sales and customers files against
//                 one fetch of the lines and customers they are written from
//   mes           the consumption procedure for one month (March)
//   memoria       peak resident memory of the whole run
//
// Each line also gives the statements the connection sent (prepared and
// executed) for the measured work.
//
//   bench_damm BD [LINEAS] [AÑO]
//
// BD: a demo database with the module installed (scripts/demo.sh makes
// one). The database is changed: work on a copy.
#include "bench/CrecerVentasOperador.h"
#include "bench/MedidasBench.h"
#include "db/DatosSesion.h"
#include "exports/damm/DatosDamm.h"
#include "exports/damm/FicherosDamm.h"
#include "operators/MarcoExportacion.h"
#include "bench/EjecucionDesatendida.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {
using namespace CrecerVentasOperador;
constexpr int kFabricante = 2;

Parametros periodo(const PeriodoExportacion &p)
{
    return parametrosPeriodo(kFabricante, p.Desde, p.Hasta);
}
qint64 leer(FbConexion &c, const QString &sql, const PeriodoExportacion &p)
{
    return leerTodo(c, sql, periodo(p));
}
int abrir(TnxIBQuery &q, const QString &sql, const PeriodoExportacion &p)
{
    return CrecerVentasOperador::abrir(q, sql, periodo(p));
}
}

int main(int argc, char **argv)
{
    EjecucionDesatendida::preparar();
    QCoreApplication app(argc, argv);
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    Argumentos a;
    if (!leerArgumentos(argc, argv, "bench_damm", &a))
        return 2;
    const PeriodoExportacion anual{QDate(a.anio, 1, 1), QDate(a.anio, 12, 31)};
    const PeriodoExportacion marzo{QDate(a.anio, 3, 1), QDate(a.anio, 3, 31)};
    const int anio = a.anio;
    try {
        const double tCrecer = prepararAnio(a, kFabricante, {7}).crecer;
        const QString &ruta = a.ruta;
        TDatosSesion sesion;
        TDatos datos(sesion);
        if (!MedidasBench::abrirSesion(datos, ruta))
            return 1;
        FbConexion &c = sesion.BaseDatosTesela8;
        const qint64 lineas = lineasDelAnio(c, kFabricante, anio);
        const qint64 clientesBd = MedidasBench::entero(c, QStringLiteral("SELECT COUNT(*) FROM CLIENTES"));
        std::printf("base anio=%d lineas_damm=%lld clientes=%lld crecer=%.1fs\n", anio, lineas, clientesBd, tCrecer);
        std::fflush(stdout);
        const QString conces = QStringLiteral("0008800123");
        const FormateadorExportacion formato(QLatin1Char(','));
        QTemporaryDir dir;

        // ---- simplified model
        leer(c, DatosDamm::SqlSimplificado(), anual);   // the cache warm for both
        qint64 filas = 0;
        double tPie = 0;
        const Medida plano = medir(c, [&] { filas = leer(c, DatosDamm::SqlSimplificado(), anual); });
        const Medida prep = medir(c, [&] {
            TnxIBQuery vista(QStringLiteral("qVentaSimplificadaDamm"), &c);
            abrir(vista, DatosDamm::SqlSimplificado(), anual);
            tPie = MedidasBench::segundos([&] { DatosDamm::SumasSimplificado(vista); });
        });
        const Medida escr = medir(c, [&] {
            FicherosDamm::EscribirSimplificado(c, IdOperador::Damm, kFabricante, anual, dir.path(), formato);
        });
        // Of the preparation, the footer's totals alone (over the rows read).
        std::printf("simplificado filas=%lld lectura=%.3fs preparacion=%.3fs proporcion=%.2f sentencias=%llu totales=%.3fs "
                    "escritura=%.3fs proporcion=%.2f sentencias=%llu\n",
                    filas, plano.segundos, prep.segundos, proporcion(prep.segundos, plano.segundos), qulonglong(prep.sentencias),
                    tPie, escr.segundos, proporcion(escr.segundos, plano.segundos), qulonglong(escr.sentencias));
        std::fflush(stdout);

        // ---- detailed model
        qint64 consumos = 0, clientesFichero = 0, lineasFichero = 0;
        QVector<QPair<QString, double>> sumasPie;
        double tSumas = 0;
        const Medida planoProc = medir(c, [&] {
            consumos = leer(c, DatosDamm::SqlConsumos(), anual);
            clientesFichero = leer(c, DatosDamm::SqlClientesDetalle(), anual);
        });
        const Medida prepDet = medir(c, [&] {
            TnxIBQuery q1(QStringLiteral("qConsumosDamm"), &c), q2(QStringLiteral("qClientesDamm"), &c);
            abrir(q1, DatosDamm::SqlConsumos(), anual);
            abrir(q2, DatosDamm::SqlClientesDetalle(), anual);
            tSumas = MedidasBench::segundos([&] { sumasPie = DatosDamm::SumasConsumos(q1); });
        });
        const Medida planoLin = medir(c, [&] {
            lineasFichero = leer(c, DatosDamm::SqlLineasDetalle(), anual);
            leer(c, DatosDamm::SqlClientesDetalle(), anual);
        });
        const Medida escrDet = medir(c, [&] {
            FicherosDamm::EscribirDetallado(c, conces, kFabricante, anual, dir.path(), formato);
        });
        // Of the preparation, the footer's sums alone: over the rows read,
        // the procedure is not run again.
        std::printf("detallado consumos=%lld clientes=%lld lectura_procedimientos=%.3fs preparacion=%.3fs proporcion=%.2f "
                    "sentencias=%llu sumas=%.3fs lineas=%lld lectura_lineas=%.3fs escritura=%.3fs proporcion=%.2f sentencias=%llu\n",
                    consumos, clientesFichero, planoProc.segundos, prepDet.segundos, proporcion(prepDet.segundos, planoProc.segundos),
                    qulonglong(prepDet.sentencias), tSumas, lineasFichero, planoLin.segundos, escrDet.segundos,
                    proporcion(escrDet.segundos, planoLin.segundos), qulonglong(escrDet.sentencias));
        std::fflush(stdout);

        // ---- one month of the procedure
        qint64 filasMes = 0;
        const Medida mes = medir(c, [&] { filasMes = leer(c, DatosDamm::SqlConsumos(), marzo); });
        std::printf("mes consumos=%lld procedimiento=%.3fs sentencias=%llu\n", filasMes, mes.segundos, qulonglong(mes.sentencias));
        std::printf("memoria pico=%ldKB\n", MedidasBench::picoMemoriaKb());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_damm: %s\n", e.what());
        return 1;
    }
    return 0;
}
