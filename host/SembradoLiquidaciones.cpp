/*
 * Builds two loads out of delivery notes that already exist, so the notes must be seeded first. It
 * picks free notes of the two previous working days and ties those of each day to a load. The
 * older load gets a settlement with its detail lines and a till entry for the full sum; the newer
 * one gets invoices, a return, an advance and till entries tied to no settlement. Small helpers
 * run the SQL with values bound by position, and advances are booked through a stored procedure.
 * The order counts: the return copies the load data of a note already placed in a load.
 */
#include "host/SembradoLiquidaciones.h"
#include "db/FbCliente.h"

#include <QVector>

namespace SembradoLiquidaciones {

namespace {
// First column of the first row as an int. No row, a NULL and a stored zero all come back as 0, so
// a caller can't tell them apart. It also draws generator values, by selecting GEN_ID from
// RDB$DATABASE, which has a single row and so advances the generator once.
int uno(FbConexion &c, const QString &sql, const QVariantList &p = {})
{
    FbSentencia q(c, sql);
    for (int i = 0; i < p.size(); ++i)
        q.setParametro(i, p.at(i));
    q.abrir();
    const int v = q.siguiente() && !q.esNulo(0) ? int(q.entero(0)) : 0;
    q.cerrar();
    return v;
}
// The values in p must follow the order of the question marks in the SQL, since they are bound by
// index.
void ejecutar(FbConexion &c, const QString &sql, const QVariantList &p = {})
{
    FbSentencia s(c, sql);
    for (int i = 0; i < p.size(); ++i)
        s.setParametro(i, p.at(i));
    s.ejecutar();
}
// Steps back at least one day, then on over Sunday (7) and Saturday (6). From Tuesday 15 December
// 2026 it gives Monday 14, and from that Monday it gives Friday 11. Public holidays are not looked
// at.
QDate laborableAnterior(QDate d)
{
    do
        d = d.addDays(-1);
    while (d.dayOfWeek() > 5);
    return d;
}
struct Albaran {
    int id, cliente;
    double importe;
};
// The first notes of a day not in any load, by id.
QVector<Albaran> albaranesDelDia(FbConexion &c, const QDate &dia, int cuantos)
{
    FbSentencia q(c, QStringLiteral("SELECT FIRST %1 IDALBARANESVENTA, CLIENTE, IMPORTEALBARAN FROM ALBARANESVENTA "
                                    "WHERE FECHAALBARAN >= ? AND FECHAALBARAN < ? AND NUMEROREPARTO IS NULL "
                                    "AND FACTURAVENTA IS NULL ORDER BY IDALBARANESVENTA").arg(cuantos));
    // Half-open range, from midnight of the day up to but not including the next midnight, so a
    // note counts whatever its time of day.
    q.setParametro(0, QDateTime(dia, QTime(0, 0)));
    q.setParametro(1, QDateTime(dia.addDays(1), QTime(0, 0)));
    q.abrir();
    QVector<Albaran> r;
    while (q.siguiente())
        r << Albaran{int(q.entero(0)), int(q.entero(1)), q.doble(2)};
    return r;
}
}

void sembrar(FbConexion &c, const QDate &hoy)
{
    // Banks that receive the collections.
    if (uno(c, QStringLiteral("SELECT COUNT(*) FROM BANCOS")) == 0) {
        const QStringList bancos = {QStringLiteral("Banco Santander"), QStringLiteral("CaixaBank"), QStringLiteral("Caja Rural de Zamora")};
        for (int i = 0; i < bancos.size(); ++i)
            ejecutar(c, QStringLiteral("INSERT INTO BANCOS (IDBANCOS, CODIGO, NOMBRE, EMPRESA, GRUPOEMPRESAS) VALUES (?, ?, ?, 1, 1)"),
                     {i + 1, QStringLiteral("B%1").arg(i + 1), bancos.at(i)});
        // The banks were inserted with ids 1 to 3, which does not move the generator; setting it
        // to 3 makes the next id drawn 4.
        c.ejecutar(QStringLiteral("SET GENERATOR GENIDBANCOS TO %1").arg(bancos.size()));
    }

    // The second date is counted from the first and not from hoy, so the two are different working
    // days even across a weekend.
    const QDate ayer = laborableAnterior(hoy);
    const QDate anteayer = laborableAnterior(ayer);
    const QVector<Albaran> pendientes = albaranesDelDia(c, ayer, 8);
    const QVector<Albaran> liquidados = albaranesDelDia(c, anteayer, 6);
    // The steps below use pendientes 0, 1 and 2 by index, and a fourth note stays without invoice
    // or advance. Leaving here keeps those accesses in range and writes no half-built load; the
    // banks above are already in by then.
    if (pendientes.size() < 4 || liquidados.isEmpty())
        return;
    const int conductor = uno(c, QStringLiteral("SELECT FIRST 1 IDREPARTIDORES FROM REPARTIDORES WHERE TIPOREPARTIDOR = 'CONDUCTOR' ORDER BY IDREPARTIDORES"));
    const int agente = uno(c, QStringLiteral("SELECT AGENTEVENTA FROM REPARTIDORES WHERE IDREPARTIDORES = ?"), {conductor});
    const int camion = uno(c, QStringLiteral("SELECT FIRST 1 IDALMACENES FROM ALMACENES WHERE ALMACEN_REPARTO_CAMION = 1 ORDER BY IDALMACENES"));

    // Creates the load and stamps its id, driver and date on the notes. The id also serves as load
    // number. The day has fixed hours: out at 7:00, confirmed at 7:30, validated at 18:30.
    // Stamping NUMEROREPARTO also takes the notes out of what albaranesDelDia finds later.
    auto reparto = [&](const QDate &dia, const QVector<Albaran> &albaranes) {
        const int id = uno(c, QStringLiteral("SELECT GEN_ID(GENIDREPARTOSCABECERA, 1) FROM RDB$DATABASE"));
        ejecutar(c, QStringLiteral("INSERT INTO REPARTOSCABECERA (IDREPARTOSCABECERA, NUMEROCARGA, DIA_RUTA, ESTADO, FECHA, GRUPOEMPRESAS, "
                                   "IDALMACENORIGEN, IDALMACENDESTINO, IDCONDUCTOR, IDRUTA, REFERENCIA, CONFIRMACION_FECHA, "
                                   "CONFIRMACION_USUARIO, VALIDACION_FECHA, VALIDACION_USUARIO) "
                                   "VALUES (?, ?, ?, 2, ?, 1, 1, ?, ?, 1, ?, ?, 1, ?, 1)"),
                 {id, id, dia.dayOfWeek(), QDateTime(dia, QTime(7, 0)), camion, conductor, QStringLiteral("Ruta del %1").arg(dia.toString(QStringLiteral("dd/MM/yyyy"))),
                  QDateTime(dia, QTime(7, 30)), QDateTime(dia, QTime(18, 30))});
        for (const Albaran &a : albaranes)
            ejecutar(c, QStringLiteral("UPDATE ALBARANESVENTA SET NUMEROREPARTO = ?, REPARTIDOR = ?, FECHAREPARTO = ? WHERE IDALBARANESVENTA = ?"),
                     {id, conductor, QDateTime(dia, QTime(7, 0)), a.id});
        return id;
    };
    // Books a collection on a note at 19:00 of the given day and returns the first output value of
    // the procedure, which the settlement below uses as the id of the row in MOVIMIENTOSCOBRO. The
    // six values fill the question marks in order; the other arguments are fixed in the text.
    auto anticipo = [&](const Albaran &a, double importe, const QDate &dia, const QString &observaciones) {
        FbSentencia s(c, QStringLiteral("EXECUTE PROCEDURE PRINSERTARMOVIMIENTOSCOBRO (?, NULL, ?, NULL, NULL, NULL, 'AA', ?, NULL, NULL, ?, NULL, 1, "
                                        "NULL, 1, NULL, NULL, ?, ?, NULL, NULL)"));
        s.setParametro(0, QDateTime(dia, QTime(19, 0)));
        s.setParametro(1, importe);
        s.setParametro(2, observaciones);
        s.setParametro(3, QDateTime(dia, QTime(19, 0)));
        s.setParametro(4, a.id);
        s.setParametro(5, a.cliente);
        s.ejecutar();
        return s.valor(0).toInt();
    };

    // The load of two days ago, settled and closed: every note collected
    // as an advance into the first bank, its cash paid in.
    const int repartoLiquidado = reparto(anteayer, liquidados);
    // Drawn beforehand, because the header, its detail lines and the till entry all store this id.
    const int liquidacion = uno(c, QStringLiteral("SELECT GEN_ID(GENIDREPARTOSLIQUIDACION, 1) FROM RDB$DATABASE"));
    double total = 0;
    for (const Albaran &a : liquidados)
        total += a.importe;
    // Adding doubles leaves tiny remainders, such as 0.30000000000000004 for 0.1 + 0.2; going
    // through whole cents stores 0.30.
    total = double(qRound64(total * 100)) / 100;
    const QDateTime cierre(anteayer, QTime(19, 0));
    ejecutar(c, QStringLiteral("INSERT INTO REPARTOSLIQUIDACION (IDREPARTOSLIQUIDACION, FECHALIQUIDACION, COBROEFECTIVO, COBROTALONES, SALIDAS, "
                               "TOTAL, EMPRESA, LIQUIDACIONCERRADA, FECHAALTA, FECHAMODIFICACION, USUARIOALTA, USUARIOMODIFICACION) "
                               "VALUES (?, ?, ?, 0, 0, ?, 1, 1, ?, ?, 2, 2)"),
             {liquidacion, cierre, total, total, cierre, cierre});
    // One movement and one detail line per note, each with the note's own amount, so the lines add
    // up to the header's total.
    for (const Albaran &a : liquidados) {
        const int mov = anticipo(a, a.importe, anteayer, QStringLiteral(" Cobro Alb. Nº. reparto %1").arg(repartoLiquidado));
        ejecutar(c, QStringLiteral("UPDATE MOVIMIENTOSCOBRO SET ID_BANCO = 1, NOMBREBANCO = 'Banco Santander' WHERE IDMOVIMIENTOSCOBRO = ?"), {mov});
        ejecutar(c, QStringLiteral("INSERT INTO REPARTOSLIQUIDACIONDETALLE (IDREPARTOSLIQUIDACIONDETALLE, IDREPARTOSLIQUIDACION, IDMOVIMIENTOSCOBRO, "
                                   "TIPODOCUMENTO, IDDOCUMENTO, IMPORTECOBRO, FECHACOBRO) VALUES (GEN_ID(GENIDREPARTOSLIQUIDACIONDETALLE, 1), ?, ?, 1, ?, ?, ?)"),
                 {liquidacion, mov, a.id, a.importe, cierre});
    }
    // The amount due and the amount paid in are both the total, with 0 given back, so the till
    // agrees with the settlement it points to.
    ejecutar(c, QStringLiteral("INSERT INTO TRANSACCIONESCAJA (IDTRANSACCIONESCAJA, IDAGENTE, FECHA, TIPO, IMPORTEACOBRAR, IMPORTEINTRODUCIDO, "
                               "IMPORTEDEVUELTO, ESTADO, IDREPARTOSLIQUIDACION) VALUES (GEN_ID(GENIDTRANSACCIONESCAJA, 1), ?, ?, 1, ?, ?, 0, 1, ?)"),
             {agente, QDateTime(anteayer, QTime(18, 45)), total, total, liquidacion});

    // Yesterday's load, waiting for its settlement.
    const int repartoPendiente = reparto(ayer, pendientes);
    // Two notes invoiced at once: one alone, one with a return of its
    // customer on the same invoice.
    ejecutar(c, QStringLiteral("EXECUTE PROCEDURE PRFACTURARALBARANVENTA (?, NULL)"), {pendientes.at(0).id});
    // Run through its own statement and not through ejecutar because the invoice id it returns is
    // needed for the return below.
    FbSentencia fac(c, QStringLiteral("EXECUTE PROCEDURE PRFACTURARALBARANVENTA (?, NULL)"));
    fac.setParametro(0, pendientes.at(1).id);
    fac.ejecutar();
    const int factura = fac.valor(0).toInt();
    const Albaran &devuelto = pendientes.at(1);
    const int idDevolucion = uno(c, QStringLiteral("SELECT GEN_ID(GENIDALBARANESVENTA, 1) FROM RDB$DATABASE"));
    // A quarter of the note, at most 40, rounded to cents and made negative: a note of 100.00
    // gives -25.00, one of 300.00 gives -40.00 because 75 is over the limit.
    const double importeDevolucion = -double(qRound64(qMin(devuelto.importe / 4, 40.0) * 100)) / 100;
    // Copies customer, series and load from the original note, with the next number of that series
    // and no tax, so gross, base and total are the same amount. The casts give the parameters a
    // type, which Firebird cannot work out for a bare question mark in a select list. FACTURAVENTA
    // is not among the columns, so the copy brings no invoice with it.
    ejecutar(c, QStringLiteral("INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN, CLIENTE, NOMBRECLIENTE, "
                               "NIFCLIENTE, DIRECCIONENVIO, ALMACEN, RUTA, FORMAPAGO, CARTERA, REGIMENIVA, TARIFA, MONEDA, CAMBIODIVISA, "
                               "APLICARIVASN, APLICARRECARGOSN, IMPORTEBRUTO, IMPORTEDESCUENTOS, BASEIMPONIBLE, IMPORTEIVA, IMPORTERECARGO, "
                               "IMPORTEALBARAN, IMPORTESATISFECHO, ESTADO, NUMEROREPARTO, REPARTIDOR, FECHAREPARTO, FECHAALTA, USUARIOALTA, "
                               "REFERENCIAALBARAN) "
                               "SELECT CAST(? AS INTEGER), EMPRESA, SERIEDOCUMENTO, (SELECT MAX(NUMERO) + 1 FROM ALBARANESVENTA B WHERE B.SERIEDOCUMENTO = A.SERIEDOCUMENTO), "
                               "FECHAALBARAN, CLIENTE, NOMBRECLIENTE, NIFCLIENTE, DIRECCIONENVIO, ALMACEN, RUTA, FORMAPAGO, CARTERA, REGIMENIVA, "
                               "TARIFA, MONEDA, CAMBIODIVISA, APLICARIVASN, APLICARRECARGOSN, CAST(? AS DOUBLE PRECISION), 0, CAST(? AS DOUBLE PRECISION), "
                               "0, 0, CAST(? AS DOUBLE PRECISION), 0, 'P', NUMEROREPARTO, REPARTIDOR, "
                               "FECHAREPARTO, FECHAALTA, USUARIOALTA, 'Devolución de envases' FROM ALBARANESVENTA A WHERE IDALBARANESVENTA = ?"),
             {idDevolucion, importeDevolucion, importeDevolucion, importeDevolucion, devuelto.id});
    // The second argument carries the invoice of the original note, where the other calls pass
    // NULL.
    ejecutar(c, QStringLiteral("EXECUTE PROCEDURE PRFACTURARALBARANVENTA (?, ?)"), {idDevolucion, factura});
    // Half of the third note was paid in advance on delivery.
    anticipo(pendientes.at(2), double(qRound64(pendientes.at(2).importe * 50)) / 100, ayer, QStringLiteral("Entrega a cuenta"));
    // The cash the driver paid in at the till, waiting to be ticked.
    const QVector<QPair<double, double>> cajas = {{250.0, 0.0}, {200.0, 19.6}, {95.0, 0.0}};
    // Each pair is money put in and money given back, and the amount due is the difference: 200 in
    // and 19.6 back leave 180.4. The entries are five minutes apart from 18:10, and the third has
    // type 2.
    for (int i = 0; i < cajas.size(); ++i)
        ejecutar(c, QStringLiteral("INSERT INTO TRANSACCIONESCAJA (IDTRANSACCIONESCAJA, IDAGENTE, FECHA, TIPO, IMPORTEACOBRAR, IMPORTEINTRODUCIDO, "
                                   "IMPORTEDEVUELTO, ESTADO) VALUES (GEN_ID(GENIDTRANSACCIONESCAJA, 1), ?, ?, ?, ?, ?, ?, 0)"),
                 {agente, QDateTime(ayer, QTime(18, 10 + 5 * i)), i == 2 ? 2 : 1, cajas.at(i).first - cajas.at(i).second,
                  cajas.at(i).first, cajas.at(i).second});
    Q_UNUSED(repartoPendiente);
}
}
