// A customer's history on a stand-in database grown to the size of a large
// distributor: the note lines filled up to TOTAL (2,000,000 by default), one
// customer holding 30,000 of them in the last 180 days. One result line per
// measure, each beside the plainest read of the same rows:
//
//   producto    the "  Producto  " page (grouped per article)
//   detalle     the "  Detallado  " page with its totals
//   acumulado   the monthly accumulation of the customer's most sold article
//   totales     the detail's totals alone, over the rows already read
//
//   bench_historico BD [TOTAL] [LINEAS_CLIENTE]
//
// The database is changed: work on a copy.
#include "bench/MedidasBench.h"
#include "history/DatosHistorico.h"
#include "core/Dialogos.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "bench/EjecucionDesatendida.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
using MedidasBench::entero;
constexpr int kCliente = 1;

// Notes of one line each: `cliente` gets `propias` of them spread over the
// last 180 days, the rest of the customers what is missing to `total`,
// spread over two years.
void crecer(FbConexion &c, qint64 total, qint64 propias, const QDate &hoy)
{
    const qint64 ya = entero(c, QStringLiteral("SELECT COUNT(*) FROM LINEASALBARANVENTA"));
    const qint64 otras = std::max<qint64>(0, total - ya - propias);
    FbSentencia s(c, QStringLiteral(
        "EXECUTE BLOCK (PROPIAS INTEGER = ?, OTRAS INTEGER = ?, HOY DATE = ?, CLIENTE INTEGER = ?) AS "
        "DECLARE I INTEGER = 0; DECLARE N INTEGER; DECLARE A INTEGER; DECLARE NA INTEGER; DECLARE ID INTEGER; "
        "DECLARE C INTEGER; DECLARE F DATE; DECLARE NC INTEGER; "
        "BEGIN "
        "SELECT MINVALUE(COUNT(*), 200) FROM ARTICULOS INTO :NA; SELECT MAX(IDCLIENTES) FROM CLIENTES INTO :NC; "
        "WHILE (I < PROPIAS + OTRAS) DO BEGIN "
        "  IF (I < PROPIAS) THEN BEGIN C = CLIENTE; F = DATEADD(-MOD(I, 180) DAY TO HOY); END "
        "  ELSE BEGIN C = 2 + MOD(I, NC - 1); F = DATEADD(-MOD(I, 730) DAY TO HOY); END "
        "  ID = GEN_ID(GENIDALBARANESVENTA, 1); "
        "  INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN, CLIENTE) "
        "  VALUES (:ID, 1, 1, :ID, :F, :C); "
        "  SELECT FIRST 1 SKIP (MOD(:I, :NA)) IDARTICULOS FROM ARTICULOS ORDER BY IDARTICULOS INTO :A; "
        "  INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, CANTIDADCAJAS, CANTIDADSTOCK1, "
        "  UNIDADESCAJA, PRECIO, IMPORTELINEA, PRECIOMEDIOCOSTE) "
        "  VALUES (GEN_ID(GENIDLINEASALBARANVENTA, 1), :ID, 1, :A, MOD(:I, 5), 1 + MOD(:I, 24), 24, MOD(:I, 3), "
        "  MOD(:I, 3) * 10, 4); "
        "  I = I + 1; "
        "END END"));
    s.setParametro(0, int(propias));
    s.setParametro(1, int(otras));
    s.setParametro(2, QDateTime(hoy, QTime(12, 0)));
    s.setParametro(3, kCliente);
    s.ejecutar();
    c.commitRetaining();
    // The selectivity of the notes' indexes as a live database keeps it.
    c.ejecutar(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE N VARCHAR(63); BEGIN "
        "FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$RELATION_NAME IN ('ALBARANESVENTA', 'LINEASALBARANVENTA') "
        "INTO :N DO EXECUTE STATEMENT 'SET STATISTICS INDEX ' || N; END"));
    c.commitRetaining();
}

// Reads every row of a statement with the customer's range.
qint64 leer(FbConexion &c, const QString &sql, const QDate &desde, const QDate &hasta)
{
    FbSentencia q(c, sql);
    q.setParametro(QStringLiteral("C"), kCliente);
    q.setParametro(QStringLiteral("D"), QDateTime(desde, QTime(0, 0)));
    q.setParametro(QStringLiteral("H"), QDateTime(hasta.addDays(1), QTime(0, 0)));
    q.abrir();
    qint64 n = 0;
    while (q.siguiente())
        ++n;
    q.cerrar();
    return n;
}
}

int main(int argc, char **argv)
{
    EjecucionDesatendida::preparar();
    QCoreApplication app(argc, argv);
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_historico BD [TOTAL] [LINEAS_CLIENTE]\n");
        return 2;
    }
    const QString ruta = QString::fromLocal8Bit(argv[1]);
    const qint64 total = argc > 2 ? QString::fromLatin1(argv[2]).toLongLong() : 2000000;
    const qint64 propias = argc > 3 ? QString::fromLatin1(argv[3]).toLongLong() : 30000;
    const QDate hoy = Reloj::hoy();
    try {
        double tCrecer = 0;
        {
            FbConexion c;
            c.conectar(ruta, QStringLiteral("SYSDBA"), QString());
            tCrecer = MedidasBench::segundos([&] { crecer(c, total, propias, hoy); });
            c.commit();
        }
        TDatosSesion sesion;
        TDatos datos(sesion);
        if (!MedidasBench::abrirSesion(datos, ruta))
            return 1;
        FbConexion &c = sesion.BaseDatosTesela8;
        const qint64 lineas = entero(c, QStringLiteral("SELECT COUNT(*) FROM LINEASALBARANVENTA"));
        std::printf("base lineas=%lld propias=%lld crecer=%.1fs\n", lineas, propias, tCrecer);

        THistoricoCliente h(datos);
        const FiltroHistorico f{kCliente, 0, hoy.addDays(-180), hoy};
        const QString rango = QStringLiteral("FROM ALBARANESVENTA A JOIN LINEASALBARANVENTA L ON L.ALBARANVENTA = A.IDALBARANESVENTA "
                                             "WHERE A.EMPRESA = 1 AND A.CLIENTE = :C AND A.FECHAALBARAN >= :D AND A.FECHAALBARAN < :H");

        // ---- product page
        const double tProducto = MedidasBench::segundos([&] { h.Recargar(PaginaHistorico::Producto, f); });
        qint64 filasPlano = 0;
        const double tProductoPlano = MedidasBench::segundos([&] {
            filasPlano = leer(c, QStringLiteral("SELECT L.ARTICULO, SUM(L.CANTIDADSTOCK1) ") + rango + QStringLiteral(" GROUP BY 1"),
                              f.Desde, f.Hasta);
        });
        std::printf("producto filas=%d tiempo=%.0fms plano=%.0fms (%lld filas) ratio=%.2f objetivo<500ms pico=%ldKB\n",
                    h.qProducto.NumFilas(), tProducto * 1000, tProductoPlano * 1000, filasPlano,
                    tProductoPlano > 0 ? tProducto / tProductoPlano : 0.0, MedidasBench::picoMemoriaKb());

        // ---- detail page with its totals
        const double tDetalle = MedidasBench::segundos([&] { h.Recargar(PaginaHistorico::Detallado, f); });
        const double tDetallePlano = MedidasBench::segundos([&] {
            filasPlano = leer(c, QStringLiteral("SELECT L.* ") + rango, f.Desde, f.Hasta);
        });
        std::printf("detalle filas=%d tiempo=%.0fms plano=%.0fms (%lld filas) ratio=%.2f objetivo<800ms pico=%ldKB\n",
                    h.qDetalle.NumFilas(), tDetalle * 1000, tDetallePlano * 1000, filasPlano,
                    tDetallePlano > 0 ? tDetalle / tDetallePlano : 0.0, MedidasBench::picoMemoriaKb());

        // ---- totals over the rows read
        const double tTotales = MedidasBench::segundos([&] { h.CalcularTotales(); });
        std::printf("totales filas=%d tiempo=%.1fms objetivo<200ms\n", h.qDetalle.NumFilas(), tTotales * 1000);

        // ---- accumulation of the most sold article, this year
        const int articulo = int(entero(c, QStringLiteral("SELECT FIRST 1 L.ARTICULO FROM ALBARANESVENTA A JOIN LINEASALBARANVENTA L "
                                                          "ON L.ALBARANVENTA = A.IDALBARANESVENTA WHERE A.CLIENTE = 1 "
                                                          "GROUP BY 1 ORDER BY COUNT(*) DESC")));
        TAcumuladosLitros a(datos);
        const double tAcum = MedidasBench::segundos([&] { a.Calcular(articulo, kCliente, hoy.year()); });
        const double tAcumPlano = MedidasBench::segundos([&] {
            FbSentencia q(c, QStringLiteral("SELECT L.PRECIO, L.CANTIDADCAJAS, L.CANTIDADSTOCK1 FROM ALBARANESVENTA A "
                                            "JOIN LINEASALBARANVENTA L ON L.ALBARANVENTA = A.IDALBARANESVENTA "
                                            "WHERE A.CLIENTE = :C AND L.ARTICULO = :A AND A.FECHAALBARAN >= :D AND A.FECHAALBARAN < :H"));
            q.setParametro(QStringLiteral("C"), kCliente);
            q.setParametro(QStringLiteral("A"), articulo);
            q.setParametro(QStringLiteral("D"), QDateTime(QDate(hoy.year(), 1, 1), QTime(0, 0)));
            q.setParametro(QStringLiteral("H"), QDateTime(QDate(hoy.year() + 1, 1, 1), QTime(0, 0)));
            q.abrir();
            filasPlano = 0;
            while (q.siguiente())
                ++filasPlano;
        });
        std::printf("acumulado articulo=%d unidades=%.0f tiempo=%.0fms plano=%.0fms (%lld lineas) ratio=%.2f objetivo<300ms\n",
                    articulo, a.TotalUnidades, tAcum * 1000, tAcumPlano * 1000, filasPlano,
                    tAcumPlano > 0 ? tAcum / tAcumPlano : 0.0);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_historico: %s\n", qPrintable(TextoExcepcion(e)));
        return 1;
    }
    return 0;
}
