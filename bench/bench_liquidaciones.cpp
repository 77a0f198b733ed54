// The economic settlement on a stand-in database (medium), grown with the
// collection movements of a distributor: an advance for two notes of every
// three and a collection for every invoiced note (about 130,000 movements
// beside the medium scale's 80,000 notes and 24,000 invoices). One result
// line per measure, each beside the plainest work on the same rows:
//
//   cargar_albaranes  "Cargar Albaranes" for one month (about 3,300 notes)
//                     against a plain read of those notes; then every
//                     date ("Todos") against a plain read of every note
//   cargar_reparto    "Cargar desde Reparto" of a load of 80 notes against
//                     a plain read of those 80 notes
//   confirmar         "Confirmar Liquidación" of 150 rows (100 advances,
//                     50 invoiced) against the same procedure calls,
//                     updates and inserts sent plainly in one transaction
//
//   bench_liquidaciones BD
//
// Targets: 2 s, 300 ms and 10 s. The database is changed: work on a copy.
#include "bench/MedidasBench.h"
#include "core/Dialogos.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "settlement/DatosLiquidaciones.h"
#include "settlement/LiquidacionEconomica.h"
#include "bench/EjecucionDesatendida.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
using MedidasBench::entero;


// The movements of the history, once.
void crecer(FbConexion &c)
{
    // More than 50,000 movements means the database was grown before, so a second run on the same
    // copy adds nothing. Exactly 50,000 still grows.
    if (entero(c, QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTOSCOBRO")) > 50000)
        return;
    // Advances of a quarter of the note, so 100.00 gives 25.00. The MOD test keeps ids 1, 2, 4, 5
    // and passes over 3 and 6. Notes that already carry a load number get none.
    c.ejecutar(QStringLiteral(
        "INSERT INTO MOVIMIENTOSCOBRO (IDMOVIMIENTOSCOBRO, EMPRESA, FECHAMOVIMIENTO, IMPORTEMOVIMIENTO, ESTADO, ALBARANORIGEN, "
        "CLIENTEORIGEN) SELECT GEN_ID(GENIDMOVIMIENTOSCOBRO, 1), EMPRESA, FECHAALBARAN, ROUND(IMPORTEALBARAN / 4, 2), 'AA', "
        "IDALBARANESVENTA, CLIENTE FROM ALBARANESVENTA WHERE MOD(IDALBARANESVENTA, 3) <> 0 AND NUMEROREPARTO IS NULL"));
    // Collections take the amount already settled on the note and point to its invoice through
    // FACTURALIQUIDACION. An invoiced note can have an advance from the insert above as well, so
    // the two sets overlap by note.
    c.ejecutar(QStringLiteral(
        "INSERT INTO MOVIMIENTOSCOBRO (IDMOVIMIENTOSCOBRO, EMPRESA, FECHAMOVIMIENTO, IMPORTEMOVIMIENTO, ESTADO, ALBARANORIGEN, "
        "CLIENTEORIGEN, FACTURALIQUIDACION) SELECT GEN_ID(GENIDMOVIMIENTOSCOBRO, 1), EMPRESA, FECHAALBARAN, IMPORTESATISFECHO, 'CO', "
        "IDALBARANESVENTA, CLIENTE, FACTURAVENTA FROM ALBARANESVENTA WHERE FACTURAVENTA IS NOT NULL"));
    c.commitRetaining();
    // Firebird does not refresh an index's stored selectivity on insert. Without this the
    // optimizer would plan the measured queries with the figures from before the growth.
    for (const char *i : {"IXMOVIMIENTOSCOBRO1", "IXMOVIMIENTOSCOBRO2", "IXMOVIMIENTOSCOBRO3", "IXMOVIMIENTOSCOBRO4"})
        c.ejecutar(QStringLiteral("SET STATISTICS INDEX %1").arg(QString::fromLatin1(i)));
    // Index statistics are worked out at commit, so this second commit is what puts them in force
    // before the measured session opens.
    c.commitRetaining();
}

// Runs a plain read and returns its row count. The values are bound by position, so p must follow
// the order of the question marks in sql; an empty list suits a statement without any.
qint64 leer(FbConexion &c, const QString &sql, const QVariantList &p)
{
    FbSentencia q(c, sql);
    for (int i = 0; i < p.size(); ++i)
        q.setParametro(i, p.at(i));
    return MedidasBench::leerFilas(q);
}

// Common part of the three plain reads of notes. It stops after the joins with a trailing blank,
// and each caller appends its own WHERE. The invoice join is a LEFT JOIN so that notes not yet
// invoiced are still read; the other joins drop a note whose series, payment form or customer is
// not found.
const QString kPlano = QStringLiteral(
    "SELECT AV.IDALBARANESVENTA, SD.CODIGO, AV.NUMERO, AV.FECHAALBARAN, AV.REFERENCIAALBARAN, AV.IMPORTEALBARAN, "
    "AV.IMPORTESATISFECHO, AV.CLIENTE, CL.CODIGO, AV.NOMBRECLIENTE, AV.FACTURAVENTA, FV.TOTALFACTURA, FV.IMPORTECOBRADO, "
    "AV.FORMAPAGO, FP.CODIGO, FP.NOMBRE FROM ALBARANESVENTA AV "
    "JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = AV.SERIEDOCUMENTO JOIN FORMASPAGO FP ON FP.IDFORMASPAGO = AV.FORMAPAGO "
    "JOIN CLIENTES CL ON CL.IDCLIENTES = AV.CLIENTE LEFT JOIN FACTURASVENTA FV ON FV.IDFACTURASVENTA = AV.FACTURAVENTA ");

// Prints one result line. sentencias belongs to the measured operation alone, not to the plain
// read. A plain time of zero gives ratio 0.0 instead of a division by zero.
void linea(const char *medida, const QString &tamanos, double t, double plano, quint64 sentencias)
{
    std::printf("%s %s tiempo=%.3fs plano=%.3fs ratio=%.1f sentencias=%llu pico=%ldKB\n", medida, qPrintable(tamanos), t, plano,
                plano > 0 ? t / plano : 0.0, (unsigned long long)sentencias, MedidasBench::picoMemoriaKb());
}
}

// The steps depend on their order: the growth is committed, then the session opens, then the
// measures run, and the rows found by the search over every date are the ones the confirmation
// picks from. Returns 2 for a missing argument, 1 when the session does not open or an exception
// arrives, and 0 otherwise.
int main(int argc, char **argv)
{
    EjecucionDesatendida::preparar();
    QCoreApplication app(argc, argv);
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_liquidaciones BD\n");
        return 2;
    }
    const QString ruta = QString::fromLocal8Bit(argv[1]);
    try {
        {
            // The growth has a connection of its own, confined to this block, so its rows are
            // committed and the connection is gone before the session opens.
            FbConexion c;
            c.conectar(ruta, QStringLiteral("SYSDBA"), QString());
            crecer(c);
            c.commit();
        }
        TDatosSesion sesion;
        TDatos datos(sesion);
        datos.GuardarParametros(MedidasBench::parametrosSesion(ruta));
        if (!datos.AbrirBaseDeDatos())
            return 1;
        // A reference to the session's own connection, not a second one. The plain reads run on
        // it, and its statement counter is read before and after each measured call to get the
        // difference.
        FbConexion &c = sesion.BaseDatosTesela8;
        TDatosLiquidaciones dat(datos);
        TLiquidacionEconomica liq(dat);
        // Counted once, after the growth, and repeated at the head of each result line. The
        // figures are not counted again after the load is made or the settlement confirmed.
        const QString tamanos = QStringLiteral("albaranes=%1 facturas=%2 movimientos=%3")
                                    .arg(entero(c, QStringLiteral("SELECT COUNT(*) FROM ALBARANESVENTA")))
                                    .arg(entero(c, QStringLiteral("SELECT COUNT(*) FROM FACTURASVENTA")))
                                    .arg(entero(c, QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTOSCOBRO")));
        // A fixed day instead of today keeps the same month under measure whatever the day of the
        // run. The month before is found as 12 - 1 = 11; a January day here would give month 0 and
        // an invalid date.
        const QDate ultimo = QDateTime::fromString(QStringLiteral("2026-12-15"), Qt::ISODate).date();
        const QDate mes(ultimo.year(), ultimo.month() - 1, 1);

        // ---- "Cargar Albaranes": one month, then every date
        liq.NuevaLiquidacion();
        FiltroAlbaranes f;
        f.TodasFechas = false;
        f.FechaDesde = mes;
        // Last day of the month, included: the first of November plus one month, less one day, is
        // the 30th.
        f.FechaHasta = mes.addMonths(1).addDays(-1);
        QVector<FilaAlbaranLiquidacion> mesFilas;
        quint64 antes = c.sentenciasEjecutadas();
        const double tMes = MedidasBench::segundos([&] { mesFilas = liq.BuscarAlbaranes(f); });
        const quint64 sMes = c.sentenciasEjecutadas() - antes;
        qint64 plano = 0;
        const double tMesPlano = MedidasBench::segundos([&] {
            // The upper bound is midnight after FechaHasta, excluded, so a note stamped at any
            // hour of the last day is still read.
            plano = leer(c, kPlano + QStringLiteral("WHERE AV.EMPRESA = 1 AND AV.FECHAALBARAN >= ? AND AV.FECHAALBARAN < ?"),
                         {QDateTime(f.FechaDesde, QTime(0, 0)), QDateTime(f.FechaHasta.addDays(1), QTime(0, 0))});
        });
        // listados is what the search returned and leidos what the plain read fetched. They are
        // printed side by side and not checked against each other.
        linea("cargar_albaranes_mes", tamanos + QStringLiteral(" listados=%1 leidos=%2").arg(mesFilas.size()).arg(plano), tMes, tMesPlano, sMes);
        // Left with its default values. The rows it finds are kept in todasFilas for the
        // confirmation below, and show the notes as they were before the load is assigned.
        FiltroAlbaranes todos;
        QVector<FilaAlbaranLiquidacion> todasFilas;
        antes = c.sentenciasEjecutadas();
        const double tTodos = MedidasBench::segundos([&] { todasFilas = liq.BuscarAlbaranes(todos); });
        const quint64 sTodos = c.sentenciasEjecutadas() - antes;
        const double tTodosPlano = MedidasBench::segundos([&] { plano = leer(c, kPlano + QStringLiteral("WHERE AV.EMPRESA = 1"), {}); });
        linea("cargar_albaranes_todos", tamanos + QStringLiteral(" listados=%1 leidos=%2").arg(todasFilas.size()).arg(plano), tTodos,
              tTodosPlano, sTodos);

        // ---- "Cargar desde Reparto": a load of 80 notes of the month
        const int reparto = int(entero(c, QStringLiteral("SELECT GEN_ID(GENIDREPARTOSCABECERA, 1) FROM RDB$DATABASE")));
        c.ejecutar(QStringLiteral("INSERT INTO REPARTOSCABECERA (IDREPARTOSCABECERA, ESTADO, FECHA, GRUPOEMPRESAS) VALUES (%1, 2, '2026-12-14', 1)")
                       .arg(reparto));
        c.ejecutar(QStringLiteral("UPDATE ALBARANESVENTA SET NUMEROREPARTO = %1 WHERE IDALBARANESVENTA IN (SELECT FIRST 80 IDALBARANESVENTA "
                                  "FROM ALBARANESVENTA WHERE FECHAALBARAN >= '2026-12-01' AND NUMEROREPARTO IS NULL ORDER BY IDALBARANESVENTA)")
                       .arg(reparto));
        // Ends the preparation of the load before the clock and the statement counter start, so
        // neither includes it.
        c.commitRetaining();
        int cargados = 0;
        antes = c.sentenciasEjecutadas();
        const double tReparto = MedidasBench::segundos([&] { cargados = liq.CargarDesdeReparto(reparto); });
        const quint64 sReparto = c.sentenciasEjecutadas() - antes;
        // Selects by load number alone, without the company condition of the other two plain
        // reads.
        const double tRepartoPlano = MedidasBench::segundos([&] { plano = leer(c, kPlano + QStringLiteral("WHERE AV.NUMEROREPARTO = ?"), {reparto}); });
        linea("cargar_reparto", tamanos + QStringLiteral(" listados=%1 leidos=%2").arg(cargados).arg(plano), tReparto, tRepartoPlano, sReparto);

        // ---- "Confirmar Liquidación": 100 advances and 50 invoiced notes
        liq.NuevaLiquidacion();
        QVector<FilaAlbaranLiquidacion> elegidos;
        int anticipos = 0, facturados = 0;
        // Invoices already represented. Three notes of one invoice contribute one row, the first
        // in the list.
        QSet<int> facturas;
        for (const FilaAlbaranLiquidacion &a : todasFilas) {
            // Takes candidates in the order they were listed. A note without an invoice that
            // arrives after the hundredth advance also fails the other branch and is passed over.
            // With too few candidates the settlement is smaller, and the counts printed are the
            // real ones.
            if (a.IdFacturaVenta == 0 && anticipos < 100 && a.ACobrar > 0) {
                elegidos << a;
                ++anticipos;
            } else if (a.IdFacturaVenta != 0 && facturados < 50 && a.ACobrar > 0 && !facturas.contains(a.IdFacturaVenta)) {
                facturas.insert(a.IdFacturaVenta);
                elegidos << a;
                ++facturados;
            }
        }
        liq.AnadirAlbaranes(elegidos);
        // Position 0 is asked for each time because the list shrinks from the front. The loop ends
        // only if each call takes a row off the pending list.
        while (!liq.Pendientes().isEmpty())
            liq.Seleccionar(0);
        // The cash collected is set to the whole amount to collect, which is why this comes after
        // all rows are selected. The field is written between Edit and Post, with the total
        // recalculated before the record is posted.
        dat.tRepartosLiquidacion.Edit();
        dat.tRepartosLiquidacion.SetValor(QStringLiteral("COBROEFECTIVO"), liq.CalcularTotales().TotalACobrar);
        dat.RecalcularTotal();
        dat.tRepartosLiquidacion.Post();
        liq.IdBancoDefecto = 1;
        liq.NombreBancoDefecto = QStringLiteral("Banco Santander");
        liq.IdFormaPagoDefecto = 1;
        const int filas = int(liq.ACobrar().size());
        // A copy taken before confirming, so the plain version can go over the same rows whatever
        // the confirmation leaves in liq.
        const QVector<FilaAlbaranLiquidacion> filasConfirmadas = liq.ACobrar();
        bool cerrada = false;
        antes = c.sentenciasEjecutadas();
        // A confirmation that returns false shows as cerrada=0 in the result line; it does not
        // change the exit code.
        const double tConfirmar = MedidasBench::segundos([&] { cerrada = liq.ConfirmarLiquidacion(); });
        const quint64 sConfirmar = c.sentenciasEjecutadas() - antes;
        // The same writes sent plainly, then undone.
        const double tConfirmarPlano = MedidasBench::segundos([&] {
            UnidadTrabajo u(c);
            // The three statements are built once and run for each row, so 150 rows make 450
            // executions. The call has five markers: date, amount, date, note and customer.
            // Invoiced rows go through this same 'AA' call.
            FbSentencia mov(c, QStringLiteral("EXECUTE PROCEDURE PRINSERTARMOVIMIENTOSCOBRO (?, NULL, ?, NULL, NULL, NULL, 'AA', 'x', NULL, "
                                              "NULL, ?, NULL, 1, NULL, 1, NULL, NULL, ?, ?, NULL, NULL)"));
            FbSentencia fp(c, QStringLiteral("UPDATE ALBARANESVENTA SET FORMAPAGO = ? WHERE IDALBARANESVENTA = ?"));
            FbSentencia det(c, QStringLiteral("INSERT INTO REPARTOSLIQUIDACIONDETALLE (IDREPARTOSLIQUIDACION, IDMOVIMIENTOSCOBRO, TIPODOCUMENTO, "
                                              "IDDOCUMENTO, IMPORTECOBRO, FECHACOBRO) VALUES (0, ?, 1, ?, ?, ?)"));
            const QDateTime ahora = QDateTime::currentDateTime();
            for (const FilaAlbaranLiquidacion &a : filasConfirmadas) {
                mov.setParametro(0, ahora);
                mov.setParametro(1, a.ACobrar);
                mov.setParametro(2, ahora);
                mov.setParametro(3, a.IdAlbaran);
                mov.setParametro(4, a.IdCliente);
                mov.ejecutar();
                fp.setParametro(0, a.IdFormaPago);
                fp.setParametro(1, a.IdAlbaran);
                fp.ejecutar();
                // The first value returned by the procedure goes in as the movement's id, so the
                // call must have run before this insert in the same pass.
                det.setParametro(0, mov.valor(0));
                det.setParametro(1, a.IdAlbaran);
                det.setParametro(2, a.ACobrar);
                det.setParametro(3, ahora);
                det.ejecutar();
            }
            // Inside the timed block, so the plain time includes undoing the writes. The detail
            // rows, inserted under settlement 0, do not stay in the database.
            u.deshacer();
        });
        linea("confirmar", tamanos + QStringLiteral(" filas=%1 anticipos=%2 facturados=%3 cerrada=%4").arg(filas).arg(anticipos).arg(facturados).arg(cerrada ? 1 : 0),
              tConfirmar, tConfirmarPlano, sConfirmar);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", qPrintable(TextoExcepcion(e)));
        return 1;
    }
    return 0;
}
