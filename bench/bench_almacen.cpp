// The daily warehouse movement on a large listing table. One result line
// per measure, each beside the same work done the plainest way:
//
//   bench_almacen BD [ALMACENES]
//
// ALMACENES (default 12) limits the warehouses seeded, for a quicker run
// on fewer rows.
//
//   sembrar     12 warehouses x 600 days x 800 articles (5.76 million rows)
//               and one day of 3,000 articles, 750 of them with an
//               adjustment, written inside the engine (EXECUTE BLOCK loops,
//               no forced writes); skipped when the database has them
//   abrir       opening the window: the list of days and the grid of the
//               last day, against a plain GROUP BY of the table
//   dia         the 3,000-row day into the grid, against a plain read of
//               the same rows
//   celda       one cell edited and saved (derive, post, commit), p50/p95,
//               against a plain UPDATE and commit
//   confirmar   the adjustment confirmation of that day (3,000 rows, 750
//               lines), per row, against the same inserts and updates made
//               plainly in one transaction
//
// The database is changed: work on a copy of a stand-in database.
#include "core/Dialogos.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "warehouse/DatosAlmacen.h"
#include "warehouse/MovimientoDiarioAlmacen.h"
#include "bench/MedidasBench.h"
#include "bench/EjecucionDesatendida.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

namespace {
// How many of the twelve seeded warehouses get movement rows. main may lower it from the command
// line, always within 1 to 12; the twelve warehouse records are inserted whatever its value.
int kAlmacenes = 12;
// kAjustados * 4 equals kArticulosGrandes (750 * 4 = 3,000), so adjusting every fourth article of
// the big day gives exactly 750. Change one without the other and the counts checked at the end of
// medir no longer match.
constexpr int kDias = 600, kArticulosDia = 800, kArticulosGrandes = 3000, kAjustados = 750;
// Article ids run from 5,000,000 to 5,002,999; the ordinary days use the first 800 and the big day
// all 3,000.
constexpr int kBaseArticulo = 5000000;
const QDate kPrimerDia(2030, 1, 1);
// Must fall outside the 600 ordinary days, which end on 23 August 2031 (first day + 599). Inside
// them, the check for the big day in sembrar would find ordinary rows and skip writing it.
const QDate kDiaGrande(2031, 12, 1);


using MedidasBench::entero;

// A quoted literal, month first, the order Firebird reads when the separator is a slash: 1
// December 2031 gives '12/1/2031'.
QString fechaSql(const QDate &d)
{
    return QStringLiteral("'%1/%2/%3'").arg(d.month()).arg(d.day()).arg(d.year());
}

double percentil(QVector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(qMin(int(v.size()) - 1, int(p * double(v.size()))));
}

// The bench's warehouses B01..B12 and articles; the ids of the warehouses.
QVector<int> sembrar(const QString &ruta)
{
    // Bulk rows: the engine leaves flushing to the system meanwhile.
    FbConexion::fijarEscriturasForzadas(ruta, QStringLiteral("SYSDBA"), QString(), false);
    FbConexion c;
    // This larger cache belongs to the seeding connection alone; the measures run on the
    // connection of Sesion, which does not get it here.
    c.setPaginasCache(65536);
    c.conectar(ruta, QStringLiteral("SYSDBA"), QString());
    QVector<int> almacenes;
    // The warehouses and their articles share the commit at the end of this block, so a database
    // that already has the warehouses is taken to have the articles too.
    if (entero(c, QStringLiteral("SELECT COUNT(*) FROM ALMACENES WHERE CODIGO STARTING WITH 'B'")) < 12) {
        // The number is padded to two digits (B01, B02 ... B12) so that sorting by code follows
        // the numbers and B01 comes first.
        for (int i = 1; i <= 12; ++i)
            c.ejecutar(QStringLiteral("INSERT INTO ALMACENES (IDALMACENES, CODIGO, NOMBRE, ALMACEN_REPARTO_CAMION, STOCKDISPONIBLE, "
                                      "EMPRESA, GRUPOEMPRESAS) VALUES (GEN_ID(GENIDALMACENES, 1), 'B%1', 'Almacén de prueba %2', "
                                      "1, 1, 1, 1)").arg(i, 2, 10, QLatin1Char('0')).arg(i));
        // The division is between integers, so DOBLESTOCK is 1 only for articles whose number ends
        // in 9 (9 / 9 = 1, 8 / 9 = 0): one in ten keeps a second stock.
        c.ejecutar(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
            "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, FAMILIA, DOBLESTOCK, AFECTASTOCK, GRUPOEMPRESAS) "
            "VALUES (%2 + :I, 'Z' || LPAD(:I, 6, '0'), 'Artículo de prueba ' || :I, 1, MOD(:I, 10) / 9, 1, 1); "
            "I = I + 1; END END").arg(kArticulosGrandes).arg(kBaseArticulo));
        c.commitRetaining();
    }
    {
        // The ids come from a generator, so they are read back. The order by code is what makes
        // almacenes.first() the id of B01, on which the big day and medir rely.
        FbSentencia q(c, QStringLiteral("SELECT IDALMACENES FROM ALMACENES WHERE CODIGO STARTING WITH 'B' ORDER BY CODIGO"));
        q.abrir();
        while (q.siguiente())
            almacenes << int(q.entero(0));
    }
    // Times only the work done in this run: with everything already seeded, what is left is the
    // checks and the index statistics.
    const double s = MedidasBench::segundos([&] {
        for (int alm : almacenes.mid(0, kAlmacenes)) {
            // Each warehouse is written in one statement and committed: a
            // run stopped half-way goes on with the warehouses left.
            if (entero(c, QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTODIARIOALMACEN WHERE ID_ALMACEN_MDA = %1").arg(alm)) > 0)
                continue;
            // 600 days by 800 articles, 480,000 rows per warehouse. X varies from 0 to 49: on day
            // 3, article 10 gets (70 + 3) mod 50 = 23. It goes in as both entries and exits, so
            // the resulting stock stays at 200 and no row carries an adjustment.
            c.ejecutar(QStringLiteral(
                "EXECUTE BLOCK AS DECLARE D INTEGER = 0; DECLARE A INTEGER; DECLARE F DATE; DECLARE X DOUBLE PRECISION; "
                "BEGIN WHILE (D < %1) DO BEGIN F = CAST(%2 AS DATE) + D; A = 0; "
                "WHILE (A < %3) DO BEGIN X = MOD(A * 7 + D, 50); "
                "INSERT INTO MOVIMIENTODIARIOALMACEN (FECHAMOVIMIENTO, ID_ALMACEN_MDA, ID_ARTICULO_MDA, "
                "CANT_STOCK1_ANTERIOR_MDA, CANT_STOCK1_ACTUAL_MDA, CANT_STOCK1_SALIDAS_MDA, CANT_STOCK1_ENTRADAS_MDA, "
                "CANT_STOCK1_ARREGLOSALMACEN_MDA, CANT_STOCK1_RESULTANTE_MDA, CANT_TOTAL_CAJAS_MDA, ARTICULOCONFIRMADOSN_MDA) "
                "VALUES (:F, %4, %5 + :A, 200, 200, :X, :X, 0, 200, 8, 1); A = A + 1; END D = D + 1; END END")
                              .arg(kDias)
                              .arg(fechaSql(kPrimerDia))
                              .arg(kArticulosDia)
                              .arg(alm)
                              .arg(kBaseArticulo));
            c.commitRetaining();
        }
        // Only the first warehouse gets the big day. Its X runs from 1 to 5 on multiples of four
        // and is 0 elsewhere: article 8 gets 1 + 8 mod 5 = 4, a second stock of 4 * 30 = 120 and a
        // result of 50 + 4 = 54, while article 9 gets 0 and stays at 50.
        if (entero(c, QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTODIARIOALMACEN WHERE ID_ALMACEN_MDA = %1 AND "
                                     "FECHAMOVIMIENTO = %2").arg(almacenes.first()).arg(fechaSql(kDiaGrande))) == 0) {
            // The big day: 3,000 articles, every fourth adjusted (750).
            c.ejecutar(QStringLiteral(
                "EXECUTE BLOCK AS DECLARE A INTEGER = 0; DECLARE X DOUBLE PRECISION; BEGIN WHILE (A < %1) DO BEGIN "
                "X = IIF(MOD(A, 4) = 0 AND A < %2 * 4, 1 + MOD(A, 5), 0); "
                "INSERT INTO MOVIMIENTODIARIOALMACEN (FECHAMOVIMIENTO, ID_ALMACEN_MDA, ID_ARTICULO_MDA, "
                "CANT_STOCK1_ANTERIOR_MDA, CANT_STOCK1_ACTUAL_MDA, CANT_STOCK1_ENTRADAS_MDA, CANT_STOCK2_ENTRADAS_MDA, "
                "CANT_STOCK1_ARREGLOSALMACEN_MDA, CANT_STOCK2_ARREGLOSALMACEN_MDA, CANT_STOCK1_RESULTANTE_MDA, "
                "ARTICULOCONFIRMADOSN_MDA) VALUES (%3, %4, %5 + :A, 50, 50, :X, :X * 30, :X, :X * 30, 50 + :X, 0); "
                "A = A + 1; END END")
                           .arg(kArticulosGrandes)
                           .arg(kAjustados)
                           .arg(fechaSql(kDiaGrande))
                           .arg(almacenes.first())
                           .arg(kBaseArticulo));
            c.commit();
        }
        // Firebird does not refresh index selectivity as rows are inserted, so after a bulk load
        // the optimizer would plan on stale figures. SET STATISTICS cannot be written directly in
        // a block, hence EXECUTE STATEMENT. It covers the user's indexes and runs even when
        // nothing was seeded.
        c.ejecutar(QStringLiteral("EXECUTE BLOCK AS DECLARE N VARCHAR(63); BEGIN FOR SELECT RDB$INDEX_NAME FROM RDB$INDICES "
                                  "WHERE RDB$SYSTEM_FLAG = 0 INTO :N DO EXECUTE STATEMENT 'SET STATISTICS INDEX ' || TRIM(N); END"));
        c.commit();
    });
    std::printf("sembrar: %lld filas de movimiento diario; %.1f s en esta vuelta\n",
                entero(c, QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTODIARIOALMACEN")), s);
    // Shows the seeding line before the long measures start, even when the output is a pipe or a
    // file and therefore buffered.
    std::fflush(stdout);
    c.desconectar();
    return almacenes;
}

// The session and the module data built on it, opened as the administrator. Keep sesion declared
// before datos: members are built in that order and destroyed in reverse, so datos has its session
// for its whole life.
struct Sesion {
    TDatosSesion sesion;
    TDatos datos{sesion};
    explicit Sesion(const QString &ruta)
    {
        datos.GuardarParametros(MedidasBench::parametrosSesion(ruta));
        datos.AbrirBaseDeDatos();
    }
};

// Seeds, then runs the measures in an order that matters: the cell edits change the big day, which
// is put back before the confirmation uses it. The module and the plain statements share one
// connection, so both work under the same settings. The result is the exit code: 0 only when the
// confirmation handled 3,000 rows and 750 lines.
int medir(const QString &ruta)
{
    const QVector<int> almacenes = sembrar(ruta);
    // Seeding turned forced writes off; they go back on before anything is measured, so that the
    // commits timed below include the cost of writing to disk.
    FbConexion::fijarEscriturasForzadas(ruta, QStringLiteral("SYSDBA"), QString(), true);
    Sesion s(ruta);
    FbConexion &c = s.sesion.BaseDatosTesela8;
    const qint64 total = entero(c, QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTODIARIOALMACEN"));

    // Opening, twice: the first run reads the pages from disk.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        // New objects on each turn, so the second opening starts with nothing loaded and differs
        // from the first only in what is already cached. Building them stays outside the measured
        // time.
        TDatosAlmacen alm(s.datos);
        TMovimientoDiarioAlmacen mov(alm);
        const double abrir = MedidasBench::segundos([&] { mov.Abrir(); });
        int grupos = 0;
        const double plano = MedidasBench::segundos([&] {
            // One row per warehouse and day. The count is printed beside the number of days in the
            // window's list, so that the two can be compared.
            FbSentencia q(c, QStringLiteral("SELECT A.CODIGO, D.FECHAMOVIMIENTO FROM (SELECT ID_ALMACEN_MDA, FECHAMOVIMIENTO "
                                            "FROM MOVIMIENTODIARIOALMACEN GROUP BY ID_ALMACEN_MDA, FECHAMOVIMIENTO) D "
                                            "JOIN ALMACENES A ON A.IDALMACENES = D.ID_ALMACEN_MDA ORDER BY A.CODIGO, D.FECHAMOVIMIENTO"));
            q.abrir();
            while (q.siguiente())
                ++grupos;
        });
        std::printf("abrir%s: %lld filas, %d dias en la lista (plano %d); ventana %.3f s (lista y rejilla de %d filas), "
                    "GROUP BY plano %.3f s, razon %.3f; memoria pico %ld KB\n",
                    vuelta == 0 ? " (en frio)" : "", total, alm.RxMovimientosDiarios.NumFilas(), grupos, abrir,
                    alm.tMovimientoDiarioAlmacen.NumFilas(), plano, abrir / plano, MedidasBench::picoMemoriaKb());
    }

    TDatosAlmacen alm(s.datos);
    TMovimientoDiarioAlmacen mov(alm);
    alm.CodigoAlmacen = QStringLiteral("B01");
    // Has to be the id that belongs to the code set above, since the fields are filled by hand
    // here; the big day exists for this warehouse alone.
    alm.Id_Almacen = almacenes.first();
    alm.FechaMovimiento = kDiaGrande;
    // The best of three readings is kept, which leaves out delays from the rest of the system. 1e9
    // seconds is just a start that any real reading beats.
    double dia = 1e9;
    for (int i = 0; i < 3; ++i)
        dia = std::min(dia, MedidasBench::segundos([&] { alm.AbrirMovimientoDiarioAlmacen(); }));
    double diaPlano = 1e9;
    int filasPlano = 0;
    for (int i = 0; i < 3; ++i)
        diaPlano = std::min(diaPlano, MedidasBench::segundos([&] {
            FbSentencia q(c, QStringLiteral("SELECT M.*, A.CODIGO, A.NOMBRE FROM MOVIMIENTODIARIOALMACEN M "
                                            "JOIN ARTICULOS A ON A.IDARTICULOS = M.ID_ARTICULO_MDA "
                                            "WHERE M.ID_ALMACEN_MDA = :A AND M.FECHAMOVIMIENTO = :F"));
            q.setParametro(QStringLiteral("A"), almacenes.first());
            // Midnight, so that the value equals the stored day, which was written without a time.
            q.setParametro(QStringLiteral("F"), QDateTime(kDiaGrande, QTime(0, 0)));
            q.abrir();
            // Reset on each repetition; otherwise the three readings would add up to 9,000 rows
            // instead of 3,000.
            filasPlano = 0;
            while (q.siguiente()) {
                // Every column is fetched, because stepping through the rows alone would leave out
                // the cost of converting the values, which the grid has to pay.
                for (int k = 0; k < q.numColumnas(); ++k)
                    q.valor(k);
                ++filasPlano;
            }
        }));
    TnxIBDataSet &t = alm.tMovimientoDiarioAlmacen;
    std::printf("dia: %d filas x %d columnas en la rejilla %.3f s; lectura plana de %d filas %.3f s, razon %.2f; "
                "memoria pico %ld KB\n",
                t.NumFilas(), t.NumCampos(), dia, filasPlano, diaPlano, dia / diaPlano, MedidasBench::picoMemoriaKb());

    // One cell at a time, on rows without an adjustment.
    QVector<double> celdas, planas;
    // One statement object serves all 200 updates. It writes a different column from the one
    // edited through the grid, so the two sides do not overwrite each other's value.
    FbSentencia upd(c, QStringLiteral("UPDATE MOVIMIENTODIARIOALMACEN SET CANT_STOCK1_ROTASRUTA_MDA = :V "
                                      "WHERE FECHAMOVIMIENTO = :F AND ID_ALMACEN_MDA = :A AND ID_ARTICULO_MDA = :R"));
    for (int i = 0; i < 200; ++i) {
        // Rows 1, 5, 9 ... 797: one past a multiple of four, so they miss the adjusted articles,
        // and the last (1 + 4 * 199) is well within the 3,000.
        const int fila = 1 + 4 * i;
        celdas << 1000 * MedidasBench::segundos([&] {
            t.IrA(fila);
            t.Edit();
            t.SetValor(QStringLiteral("CANT_STOCK1_SOBRANTEALMACEN_MDA"), double(i % 3));
            t.Post();
        });
        // Each plain update follows its module edit in the same turn, so a slow spell of the disk
        // weighs on both series. The commit is inside the time because the module's edit is
        // measured with its own.
        planas << 1000 * MedidasBench::segundos([&] {
            upd.setParametro(QStringLiteral("V"), 0.0);
            upd.setParametro(QStringLiteral("F"), QDateTime(kDiaGrande, QTime(0, 0)));
            upd.setParametro(QStringLiteral("A"), almacenes.first());
            upd.setParametro(QStringLiteral("R"), kBaseArticulo + fila);
            upd.ejecutar();
            c.commitRetaining();
        });
    }
    std::printf("celda: 200 ediciones; p50 %.2f ms p95 %.2f ms; UPDATE plano p50 %.2f ms p95 %.2f ms, razon p50 %.2f\n",
                percentil(celdas, 0.5), percentil(celdas, 0.95), percentil(planas, 0.5), percentil(planas, 0.95),
                percentil(celdas, 0.5) / percentil(planas, 0.5));

    // The edits above gave some rows an adjustment: back to the 750.
    c.ejecutar(QStringLiteral("UPDATE MOVIMIENTODIARIOALMACEN SET CANT_STOCK1_SOBRANTEALMACEN_MDA = NULL, "
                              "CANT_STOCK1_ARREGLOSALMACEN_MDA = CANT_STOCK1_ENTRADAS_MDA, "
                              "CANT_STOCK1_RESULTANTE_MDA = CANT_STOCK1_ACTUAL_MDA + COALESCE(CANT_STOCK1_ENTRADAS_MDA, 0) "
                              "WHERE ID_ALMACEN_MDA = %1 AND FECHAMOVIMIENTO = %2").arg(almacenes.first()).arg(fechaSql(kDiaGrande)));
    // The update above can rebuild the adjustment because seeding gave the entries and the
    // adjustment the same X: article 8 returns to 4, with a result of 50 + 4 = 54, and an edited
    // row returns to 0 and 50.
    c.commitRetaining();
    // The table was changed behind the data set's back, so the day is loaded again; the rows in
    // memory still hold the edited values.
    alm.AbrirMovimientoDiarioAlmacen();
    // The most recent year's series of company 1 that is marked for warehouse documents. The plain
    // insert further down uses the same one.
    alm.Id_Serie = int(entero(c, QStringLiteral("SELECT FIRST 1 IDSERIESDOCUMENTOS FROM SERIESDOCUMENTOS WHERE EMPRESA = 1 "
                                                "AND PARTEALMACENSN = 1 ORDER BY EJERCICIO DESC")));
    alm.Referencia = QStringLiteral("BENCH");
    // The counter is cumulative for the connection, so the statements of the confirmation are the
    // difference between the readings before and after it.
    const quint64 antes = c.sentenciasEjecutadas();
    ResultadoConfirmacion r;
    const double confirmar = MedidasBench::segundos([&] { r = mov.Confirmar(); });
    const quint64 sentencias = c.sentenciasEjecutadas() - antes;

    // The same writes, plainly, in one transaction.
    const double plano = MedidasBench::segundos([&] {
        const qint64 parte = entero(c, QStringLiteral("SELECT GEN_ID(GENIDPARTEALMACEN, 1) FROM RDB$DATABASE"));
        // The header goes in before its lines, which carry its id.
        FbSentencia p(c, QStringLiteral("INSERT INTO PARTEALMACEN (IDPARTEALMACEN, NUMERO, TIPOMOVIMIENTO, EMPRESA, SERIEDOCUMENTO, "
                                        "ALMACEN) VALUES (:P, 0, 'A', 1, :S, :A)"));
        p.setParametro(QStringLiteral("P"), parte);
        p.setParametro(QStringLiteral("S"), alm.Id_Serie);
        p.setParametro(QStringLiteral("A"), almacenes.first());
        p.ejecutar();
        // Every line has quantity 1: the plain side reproduces the number of rows written, not the
        // amounts.
        FbSentencia l(c, QStringLiteral("INSERT INTO LINEASPARTEALMACEN (IDLINEASPARTEALMACEN, PARTEALMACEN, NUMEROLINEA, ARTICULO, "
                                        "ALMACEN, CANTIDADSTOCK1, CANTIDADSTOCK2) VALUES (GEN_ID(GENIDLINEASPARTEALMACEN, 1), :P, :N, "
                                        ":R, :A, 1, 0) RETURNING MOVIMIENTOALMACEN"));
        FbSentencia u(c, QStringLiteral("UPDATE MOVIMIENTODIARIOALMACEN SET ARTICULOCONFIRMADOSN_MDA = 1 "
                                        "WHERE FECHAMOVIMIENTO = :F AND ID_ALMACEN_MDA = :A AND ID_ARTICULO_MDA = :R"));
        for (int i = 0; i < kArticulosGrandes; ++i) {
            if (i % 4 == 0 && i < kAjustados * 4) {
                l.setParametro(QStringLiteral("P"), parte);
                l.setParametro(QStringLiteral("N"), i / 4 + 1);
                l.setParametro(QStringLiteral("R"), kBaseArticulo + i);
                l.setParametro(QStringLiteral("A"), almacenes.first());
                l.ejecutar();
            }
            // Every row is marked, adjusted or not, which makes 3,000 updates against 750 inserted
            // lines.
            u.setParametro(QStringLiteral("F"), QDateTime(kDiaGrande, QTime(0, 0)));
            u.setParametro(QStringLiteral("A"), almacenes.first());
            u.setParametro(QStringLiteral("R"), kBaseArticulo + i);
            u.ejecutar();
        }
        // A single commit closes the 3,751 writes: one header, 750 lines and 3,000 updates.
        c.commitRetaining();
    });
    // The max avoids dividing by zero when the confirmation handled no rows.
    std::printf("confirmar: %d filas, %d lineas; %.2f s (%.3f ms por fila), %llu sentencias; escrituras planas en una "
                "transaccion %.2f s, razon %.2f; memoria pico %ld KB\n",
                r.Filas, r.Lineas, confirmar, 1000 * confirmar / std::max(1, r.Filas), sentencias, plano, confirmar / plano,
                MedidasBench::picoMemoriaKb());
    return r.Lineas == kAjustados && r.Filas == kArticulosGrandes ? 0 : 1;
}
}

int main(int argc, char **argv)
{
    EjecucionDesatendida::preparar();
    QCoreApplication app(argc, argv);
    // Needs the application object above: Qt works out applicationDirPath from it.
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    const QStringList a = app.arguments();
    if (a.size() != 2 && a.size() != 3) {
        std::fprintf(stderr, "uso: bench_almacen BD [ALMACENES]\n");
        return 2;
    }
    // Text that is not a number converts to 0 and so becomes 1, and 40 becomes 12.
    if (a.size() == 3)
        kAlmacenes = qBound(1, a.at(2).toInt(), 12);
    try {
        return medir(a.at(1));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_almacen: %s\n", qPrintable(TextoExcepcion(e)));
        return 1;
    }
}
