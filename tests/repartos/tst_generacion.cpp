// Load generation from pending orders on the tiny stand-in: what the header,
// the lines and the orders hold afterwards, the order of the stops, the
// truck's capacity, the refusals, and a failure half-way that leaves the
// database as it was; orders another user changed between listing and
// generating; quantities to deliver; the statements sent. Also the route
// position lookup of the sales module.
#include "core/Excepciones.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "db/ventas/IBDatosVentas.h"
#include "loads/DatosRepartos.h"
#include "loads/MensajesRepartos.h"
#include "loads/SeleccionReparto.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/SesionReabrible.h"

#include <QtTest>

namespace {
// Day zero of the date type the header uses: generacionCompleta expects it, not NULL, in date
// columns whose event has not happened yet, such as the confirmation.
const QDateTime kCero(QDate(1899, 12, 30), QTime(0, 0));
// What the test clock answers for the whole run. It lies on the day before kFechaReparto, so a
// creation date and a load date cannot be mistaken for each other in the checks.
const QDateTime kAhora(QDate(2026, 12, 15), QTime(10, 0));
const QDateTime kFechaReparto(QDate(2026, 12, 16), QTime(8, 0));   // a Wednesday
// Passed as the connected user when the session opens and expected back in USUARIOALTA of a new
// header.
constexpr int kUsuario = 2;
// kCamion is a row of ALMACENES like kOrigen: the truck is the warehouse the goods move to, and
// capacidad sets its weight limit in that table.
constexpr int kConductor = 1, kAyudante = 3, kRuta = 1, kOrigen = 1, kCamion = 2;

// A full set of values that passes the four checks of comprobacionesYResumen; that case takes a
// copy and zeroes one field. Just the first assistant is set, so the header is expected to hold
// NULL for the second and third.
ParametrosReparto parametros()
{
    ParametrosReparto p;
    p.IdAgenteConductor = kConductor;
    p.IdAgenteAyudante1 = kAyudante;
    p.IdRuta = kRuta;
    p.IdAlmacenOrigen = kOrigen;
    p.IdAlmacenDestino = kCamion;
    p.FechaReparto = kFechaReparto;
    // Has a letter outside ASCII on purpose to be compared: generacionCompleta reads the text back
    // and needs it unchanged after the trip through the database.
    p.Observaciones = QStringLiteral("Entregar por la mañana");
    p.Referencia = QStringLiteral("REF-1");
    return p;
}

// Every order, whatever its state.
CriteriosReparto todos(int desde = 0, int hasta = 0)
{
    CriteriosReparto c;
    // With every state flag off there is no filter by state. The loops take references; with plain
    // copies the flags would keep the defaults of CriteriosReparto.
    for (bool &b : c.EstadoPedido)
        b = false;
    for (bool &b : c.EstadoEntrega)
        b = false;
    c.PedidoDesde = desde;
    c.PedidoHasta = hasta;
    return c;
}
}

// Runs load generation against a real database copied afresh for each case. A case prepares rows
// through admin(), reads them into m_sel, generates, and then checks the outcome through fuera(),
// which sees committed work alone; foto() before and after shows whether anything was written.
// Messages to the user go to m_dlg instead of a window. Set-up that the list depends on has to
// come before ActualizarSeleccion, and a change of the company's settings needs abrirSesion()
// again.
class TstGeneracion : public QObject {
    Q_OBJECT
    QString m_ruta;
    // The four are declared in the order they depend on each other: each of the later ones is
    // built on a reference to the one before it, so they have to be released from the last to the
    // first.
    std::unique_ptr<TDatosSesion> m_sesion;
    std::unique_ptr<TDatos> m_datos;
    std::unique_ptr<TDatosRepartos> m_rep;
    std::unique_ptr<TSeleccionReparto> m_sel;
    // Holds the dialogs shown, in order, in llamadas, and takes the answers to give through
    // responder(). Cases count its entries, so it is replaced in init().
    std::shared_ptr<DialogosGuionados> m_dlg;

    // As the administrator, committed at once (set-up of a case).
    void admin(const QString &sql) { BaseDatosPrueba::comoAdministrador(m_ruta, sql); }
    // What another user sees (only committed work).
    QVariant fuera(const QString &sql) { return BaseDatosPrueba::valorFuera(m_ruta, sql); }
    // Rows of the load tables and the orders' load data, to compare.
    QString foto()
    {
        // Five figures joined by slashes. The counts show rows added or removed; the last sum
        // catches an order that changes load without changing the counts: going from load 7777 to
        // 7778 leaves the fourth figure alone and raises the fifth by one.
        QStringList r;
        for (const char *s : {"SELECT COUNT(*) FROM REPARTOSCABECERA", "SELECT COUNT(*) FROM REPARTOSLINEAS",
                              "SELECT COUNT(*) FROM LOTESLINEAREPARTO",
                              "SELECT COUNT(*) FROM PEDIDOSVENTA WHERE NUMEROREPARTO IS NOT NULL",
                              "SELECT COALESCE(SUM(NUMEROREPARTO), 0) + COALESCE(SUM(REPARTIDOR), 0) FROM PEDIDOSVENTA"})
            r << fuera(QString::fromLatin1(s)).toString();
        // Read through fuera(), so work still uncommitted in the session does not show; cases that
        // must exclude it commit the session and compare a second time.
        return r.join(QLatin1Char('/'));
    }
    // Rows stand in the order of the list, not of the ids, so tests look up the index by order id.
    // The result is -1 when the order is not listed, which is no valid index for at().
    int filaDe(int idPedido) const
    {
        for (int i = 0; i < m_sel->Filas().size(); ++i)
            if (m_sel->Filas().at(i).IdDocumento == idPedido)
                return i;
        return -1;
    }
    // Also called in the middle of a case, after RESERVARSTOCKARTICULOS is changed, so that the
    // session is opened with the new company setting.
    void abrirSesion()
    {
        // Users go before what they use. Replacing m_sesion first would destroy the old session
        // while the old m_datos still referred to it.
        m_sel.reset();
        m_rep.reset();
        m_datos.reset();
        m_sesion.reset();
        m_sesion = std::make_unique<TDatosSesion>();
        m_datos = std::make_unique<TDatos>(*m_sesion);
        // AbrirBaseDeDatos takes no arguments: the path and the login have to be stored with
        // GuardarParametros before it is called.
        ParametrosSesion p;
        p.EmpresaActual = 1;
        p.GrupoEmpresasActual = 1;
        p.RutaBaseDatos = m_ruta;
        p.IdUsuarioConectado = kUsuario;
        p.UsuarioConectado = BaseDatosPrueba::kUsuarioHost;
        p.ClaveUsuarioConectado = BaseDatosPrueba::kClaveHost;
        m_datos->GuardarParametros(p);
        // On failure QVERIFY returns from this helper before m_rep and m_sel exist. When init() is
        // the caller, Qt Test then skips the test function.
        QVERIFY(m_datos->AbrirBaseDeDatos());
        m_rep = std::make_unique<TDatosRepartos>(*m_datos);
        m_sel = std::make_unique<TSeleccionReparto>(*m_rep);
    }

private slots:
    // Set once for the whole run; without a fixed clock FECHAALTA could not be compared for
    // equality.
    void initTestCase() { Reloj::fijar([] { return kAhora; }); }
    void init()
    {
        // Qt Test calls init() before each data row, not just once per function, so the checks
        // that exactly one dialog was shown start from an empty record.
        m_dlg = DialogosGuionados::instalar();
        // A copy per row: the triggers, exceptions and deleted rows of one case do not reach the
        // next.
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("generacion"));
        abrirSesion();
    }
    void cleanup()
    {
        // Same order as in abrirSesion(), for the same reason.
        m_sel.reset();
        m_rep.reset();
        m_datos.reset();
        m_sesion.reset();
    }

    // Three orders, one of a blocked customer: one header as the load needs
    // it, a line per pending order line in the stops' order, the orders
    // carrying the load, the totals the sums of the lines.
    void generacionCompleta()
    {
        // Clears whatever blocks the data came with, so that the customer blocked next is the only
        // one.
        admin(QStringLiteral("UPDATE CLIENTES SET BLOQUEADO_SN = 0"));
        admin(QStringLiteral("UPDATE CLIENTES SET BLOQUEADO_SN = 1, REFERENCIABLOQUEO = 'Impagados' "
                             "WHERE IDCLIENTES = (SELECT CLIENTE FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 2)"));
        admin(QStringLiteral("UPDATE PEDIDOSVENTA SET CLIENTE = (SELECT CLIENTE FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 2) + 1 "
                             "WHERE IDPEDIDOSVENTA IN (1, 3) AND CLIENTE = (SELECT CLIENTE FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 2)"));
        // Later orders stop first.
        admin(QStringLiteral("UPDATE CLIENTESRUTAS CR SET POSICION = 100 - (SELECT MAX(P.IDPEDIDOSVENTA) FROM PEDIDOSVENTA P "
                             "WHERE P.CLIENTE = CR.CLIENTE AND P.IDPEDIDOSVENTA <= 3) WHERE EXISTS (SELECT 1 FROM PEDIDOSVENTA P "
                             "WHERE P.CLIENTE = CR.CLIENTE AND P.IDPEDIDOSVENTA <= 3)"));
        // Read after the blocks and route positions are set, because the ticks and the order of
        // the stops are settled when the list is loaded. Each position is 100 less the highest of
        // the customer's orders up to 3.
        m_sel->ActualizarSeleccion(todos(1, 3));
        QCOMPARE(m_sel->Filas().size(), 3);
        // A blocked customer's order is listed but starts without a tick, while the others start
        // ticked.
        QCOMPARE(m_sel->Filas().at(filaDe(2)).Seleccionar, 0);
        QCOMPARE(m_sel->Totales().PedidosSeleccionados, 2.0);
        // Pending here means listed but not ticked: 3 listed less 2 ticked gives 1.
        QCOMPARE(m_sel->Totales().PedidosPendientes, 1.0);
        // The expected count comes from the order lines themselves, before generating. Ordered
        // less served less cancelled, rounded to two decimals, must be above zero: a line of 24
        // with 10 served and 14 cancelled gives 0 and needs no load line.
        const int lineasEsperadas = fuera(QStringLiteral(
            "SELECT COUNT(*) FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA IN (1, 3) AND ROUND(CANTIDADPEDIDASTOCK1 - "
            "CANTIDADSERVIDASTOCK1 - CANTIDADCANCELADASTOCK1, 2) > 0")).toInt();
        // Without this an empty load would satisfy the comparisons of line counts below.
        QVERIFY(lineasEsperadas > 0);

        int resumen = 0;
        // The callback is the summary step: it gets the number of the load and returns true to go
        // on or false to give up.
        const ResultadoGeneracion r = m_sel->GenerarReparto(parametros(), [&](int n) { resumen = n; return true; });
        QVERIFY(r.Generado);
        QCOMPARE(r.Reparto, resumen);
        QCOMPARE(r.Pedidos, 2);
        QCOMPARE(r.Lineas, lineasEsperadas);
        const int id = r.Reparto;
        // The id is joined with + because arg() fills the lowest marker left, and %1 is kept here
        // for the column name.
        const QString cab = QStringLiteral("SELECT %1 FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA = ") + QString::number(id);
        // State 0 is a pending load; pedidoYaEnReparto sets 1 to make it a loaded one.
        QCOMPARE(fuera(cab.arg(QStringLiteral("ESTADO"))).toInt(), 0);
        QCOMPARE(fuera(cab.arg(QStringLiteral("NUMEROCARGA"))).toInt(), id);
        // An assistant not given is stored as NULL, not as 0, unlike the confirming user below.
        QVERIFY(fuera(cab.arg(QStringLiteral("IDAYUDANTE_2"))).isNull());
        QVERIFY(fuera(cab.arg(QStringLiteral("IDAYUDANTE_3"))).isNull());
        QCOMPARE(fuera(cab.arg(QStringLiteral("IDAYUDANTE_1"))).toInt(), kAyudante);
        QCOMPARE(fuera(cab.arg(QStringLiteral("REPARTO_SOLO_BARRILES"))).toInt(), 2);
        // Not yet confirmed is written as user 0 and date zero, so a query for unconfirmed loads
        // by NULL would miss this header.
        QCOMPARE(fuera(cab.arg(QStringLiteral("CONFIRMACION_USUARIO"))).toInt(), 0);
        QCOMPARE(fuera(cab.arg(QStringLiteral("CONFIRMACION_FECHA"))).toDateTime(), kCero);
        QCOMPARE(fuera(cab.arg(QStringLiteral("FECHAMODIFICACION"))).toDateTime(), kCero);
        QCOMPARE(fuera(cab.arg(QStringLiteral("FECHAALTA"))).toDateTime(), kAhora);
        QCOMPARE(fuera(cab.arg(QStringLiteral("FECHA"))).toDateTime(), kFechaReparto);
        // Days count from Monday as 1, as in QDate::dayOfWeek, so a Wednesday is 3. ordenRuta uses
        // the same numbering.
        QCOMPARE(fuera(cab.arg(QStringLiteral("DIA_RUTA"))).toInt(), 3);
        QCOMPARE(fuera(cab.arg(QStringLiteral("USUARIOALTA"))).toInt(), kUsuario);
        QCOMPARE(fuera(cab.arg(QStringLiteral("OBSERVACIONESREPARTO"))).toString(), QStringLiteral("Entregar por la mañana"));
        // The header total is compared with the sum of the stored lines rather than with a fixed
        // figure, so the case does not depend on the quantities in the test data.
        QCOMPARE(fuera(cab.arg(QStringLiteral("TOTAL_UNIDADES_PEDIDAS1"))).toDouble(),
                 fuera(QStringLiteral("SELECT SUM(UNIDADES_PEDIDAS1) FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1").arg(id)).toDouble());
        QCOMPARE(fuera(cab.arg(QStringLiteral("TOTAL_CAJAS_CARGADAS"))).toDouble(),
                 fuera(QStringLiteral("SELECT SUM(CAJAS_CARGADAS) FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1").arg(id)).toDouble());

        // Here arg(id) fills %1, the lowest marker, and leaves %2 for the condition that each
        // check adds.
        const QString lin = QStringLiteral("SELECT COUNT(*) FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1 AND %2").arg(id);
        QCOMPARE(fuera(lin.arg(QStringLiteral("1 = 1"))).toInt(), lineasEsperadas);
        // One count covers all the conditions: a line that breaks any of them, or holds NULL where
        // a figure is compared, drops out and the count falls below lineasEsperadas. What was
        // ordered counts as loaded from the start, and nothing as sold.
        QCOMPARE(fuera(lin.arg(QStringLiteral("UNIDADES_PEDIDAS1 = UNIDADES_CARGADAS1 AND UNIDADES_PEDIDAS2 = UNIDADES_CARGADAS2 "
                                              "AND CAJAS_PEDIDAS = CAJAS_CARGADAS AND UNIDADES_VENDIDAS1 = 0 AND CAJAS_VENDIDAS = 0 "
                                              "AND LINEAALBARAN IS NULL AND LINEAPEDIDO IS NOT NULL"))).toInt(),
                 lineasEsperadas);
        // The literal is the same day as kCero: a line of a new load has no loading date yet.
        QCOMPARE(fuera(lin.arg(QStringLiteral("FECHACARGO = '12/30/1899'"))).toInt(), lineasEsperadas);
        // Lot-managed articles got their lots.
        QCOMPARE(fuera(lin.arg(QStringLiteral("ARTICULO IN (SELECT IDARTICULOS FROM ARTICULOS WHERE LOTES = 1) AND NOT EXISTS "
                                              "(SELECT 1 FROM LOTESLINEAREPARTO R WHERE R.LINEAREPARTO = IDREPARTOSLINEAS) "
                                              "AND EXISTS (SELECT 1 FROM LOTES L JOIN LOTESALMACEN A ON A.LOTE = L.IDLOTES "
                                              "WHERE L.ARTICULO = REPARTOSLINEAS.ARTICULO AND A.ALMACEN = 1 AND A.CANTIDADSTOCK1 > 1000)"))).toInt(),
                 0);
        // Stops in route order: order 3 (position 97) before order 1 (99).
        QVERIFY(fuera(QStringLiteral("SELECT MAX(L.IDREPARTOSLINEAS) FROM REPARTOSLINEAS L JOIN LINEASPEDIDOVENTA P ON P.IDLINEASPEDIDOVENTA = L.LINEAPEDIDO "
                                     "WHERE P.PEDIDOVENTA = 3")).toInt()
                < fuera(QStringLiteral("SELECT MIN(L.IDREPARTOSLINEAS) FROM REPARTOSLINEAS L JOIN LINEASPEDIDOVENTA P ON P.IDLINEASPEDIDOVENTA = L.LINEAPEDIDO "
                                       "WHERE P.PEDIDOVENTA = 1")).toInt());

        // Two markers filled by two calls in turn: the first arg() puts in the column, the second
        // the order id.
        const QString ped = QStringLiteral("SELECT %1 FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = %2");
        // The link is kept on both sides: the lines point to the header, and the order itself
        // carries the load's number, driver and date.
        for (int p : {1, 3}) {
            QCOMPARE(fuera(ped.arg(QStringLiteral("NUMEROREPARTO")).arg(p)).toInt(), id);
            QCOMPARE(fuera(ped.arg(QStringLiteral("REPARTIDOR")).arg(p)).toInt(), kConductor);
            QCOMPARE(fuera(ped.arg(QStringLiteral("FECHAREPARTO")).arg(p)).toDateTime(), kFechaReparto);
        }
        QVERIFY(fuera(ped.arg(QStringLiteral("NUMEROREPARTO")).arg(2)).isNull());
        // The generated orders left the list; the blocked one stays.
        QCOMPARE(m_sel->Filas().size(), 1);
        // No ActualizarSeleccion lies between: GenerarReparto itself takes the generated orders
        // off the list.
        QCOMPARE(m_sel->Filas().at(0).IdDocumento, 2);
        // A full run with a summary that is accepted asks the user nothing beyond what was
        // scripted.
        QVERIFY(m_dlg->inesperados.isEmpty());

        // The next generation takes a new number.
        admin(QStringLiteral("UPDATE CLIENTES SET BLOQUEADO_SN = 0"));
        m_sel->ActualizarSeleccion(todos(4, 5));
        // With an empty callback there is no summary step, and generation goes ahead as if it had
        // been accepted.
        const ResultadoGeneracion r2 = m_sel->GenerarReparto(parametros(), {});
        // Asks for a higher number, not for the next one, so gaps in the numbering are allowed.
        QVERIFY(r2.Reparto > id);
    }

    // The four checks change nothing; a cancelled summary keeps its number.
    void comprobacionesYResumen_data()
    {
        // An index into the array campos of the test function; the rows have to follow the order
        // of that array.
        QTest::addColumn<int>("falta");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("driver") << 0 << MensajesRepartos::FaltaConductor;
        QTest::newRow("origin") << 1 << MensajesRepartos::FaltaOrigen;
        QTest::newRow("truck") << 2 << MensajesRepartos::FaltaDestino;
        QTest::newRow("route") << 3 << MensajesRepartos::FaltaRuta;
    }
    void comprobacionesYResumen()
    {
        QFETCH(int, falta);
        QFETCH(QString, mensaje);
        m_sel->ActualizarSeleccion(todos());
        ParametrosReparto p = parametros();
        // Pointers into the local copy p, in the order of the data rows. With falta = 2 the third
        // one is followed and IdAlmacenDestino becomes 0, while the other three stay valid, so
        // just one check can fail.
        int *campos[] = {&p.IdAgenteConductor, &p.IdAlmacenOrigen, &p.IdAlmacenDestino, &p.IdRuta};
        *campos[falta] = 0;
        const QString antes = foto();
        bool resumen = false;
        // The assignment is also the return value: were the check to let the call through, the
        // summary would be recorded and accepted, and foto() would show the load written.
        QVERIFY(!m_sel->GenerarReparto(p, [&](int) { return resumen = true; }).Generado);
        QVERIFY(!resumen);
        // One message and no more: the checks stop at the first value that is absent.
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.at(0).texto, mensaje);
        QCOMPARE(foto(), antes);
        // The checks come before a number is taken, so a refused attempt leaves the list without
        // one.
        QCOMPARE(m_sel->Reparto(), 0);

        int visto1 = 0, visto2 = 0;
        // Valid values this time, with the summary turned down. Both attempts must show the same
        // number: it is kept by m_sel for the next try instead of being used up.
        QVERIFY(!m_sel->GenerarReparto(parametros(), [&](int n) { visto1 = n; return false; }).Generado);
        QVERIFY(!m_sel->GenerarReparto(parametros(), [&](int n) { visto2 = n; return false; }).Generado);
        QVERIFY(visto1 > 0);
        QCOMPARE(visto2, visto1);
        // The number shown in the summary exists before any row does; cancelling leaves no header
        // behind.
        QCOMPARE(foto(), antes);
    }

    // A company that reserves stock loads only what is to be delivered; an
    // order with nothing to deliver waits, ticked, and leaves no header.
    void empresaQueReserva()
    {
        admin(QStringLiteral("UPDATE EMPRESAS SET RESERVARSTOCKARTICULOS = 1"));
        admin(QStringLiteral("UPDATE CLIENTES SET BLOQUEADO_SN = 0"));
        // Order 1 is left with nothing to deliver in any line, order 2 with its first line at
        // zero: the first tests an order that is left out whole, the second a line left out of a
        // load.
        admin(QStringLiteral("UPDATE LINEASPEDIDOVENTA SET CANTIDADALBARANARSTOCK1 = 0 WHERE PEDIDOVENTA = 1"));
        admin(QStringLiteral("UPDATE LINEASPEDIDOVENTA SET CANTIDADALBARANARSTOCK1 = 0 WHERE PEDIDOVENTA = 2 AND NUMEROLINEA = 1"));
        // The session opened in init() dates from before the company's setting was changed.
        abrirSesion();
        m_sel->ActualizarSeleccion(todos(1, 1));
        const QString antes = foto();
        const ResultadoGeneracion r = m_sel->GenerarReparto(parametros(), {});
        // Generado tells that the run ended without being stopped, not that a load exists. With
        // nothing to load it is true and Reparto is 0, so callers have to look at both.
        QVERIFY(r.Generado);
        QCOMPARE(r.Reparto, 0);
        QCOMPARE(foto(), antes);
        QCOMPARE(m_sel->Filas().size(), 1);
        // The tick stays, so the order goes in the next generation once it has something to
        // deliver.
        QCOMPARE(m_sel->Filas().at(0).Seleccionar, 1);

        m_sel->ActualizarSeleccion(todos(2, 2));
        const ResultadoGeneracion r2 = m_sel->GenerarReparto(parametros(), {});
        // A line with zero to deliver gives no load line, although it may still have units
        // pending.
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1").arg(r2.Reparto)).toInt(),
                 fuera(QStringLiteral("SELECT COUNT(*) FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA = 2 AND CANTIDADALBARANARSTOCK1 <> 0")).toInt());
        // The units come from the quantity to deliver. With 24 pending and 20 to deliver the load
        // would take 20.
        QCOMPARE(fuera(QStringLiteral("SELECT SUM(UNIDADES_PEDIDAS1) FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1").arg(r2.Reparto)).toDouble(),
                 fuera(QStringLiteral("SELECT SUM(CANTIDADALBARANARSTOCK1) FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA = 2")).toDouble());
    }

    // A failure half-way (in the header, or in the second order's lines)
    // leaves no header, no line and no order changed, names where it was,
    // and leaves the list as it was.
    void falloAMitadNoDejaNada_data()
    {
        // The statement that creates the trigger. Raising the error inside the database makes the
        // failure arise in the middle of the real sequence of inserts.
        QTest::addColumn<QString>("disparador");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("header") << "CREATE TRIGGER PRUEBA_FALLO FOR REPARTOSCABECERA BEFORE INSERT AS BEGIN EXCEPTION PRUEBA_FALLO; END"
                                << "no se ha podido grabar la cabecera del reparto";
        // Fires for lines of order 5 alone. The list holds orders 4 to 6, so the header and the
        // lines of an earlier order are already inserted when it does, and they have to be undone
        // too.
        QTest::newRow("second order") << "CREATE TRIGGER PRUEBA_FALLO FOR REPARTOSLINEAS BEFORE INSERT AS BEGIN "
                                          "IF (EXISTS (SELECT 1 FROM LINEASPEDIDOVENTA WHERE IDLINEASPEDIDOVENTA = NEW.LINEAPEDIDO "
                                          "AND PEDIDOVENTA = 5)) THEN EXCEPTION PRUEBA_FALLO; END"
                                       << "ha fallado el pedido A/5";
    }
    void falloAMitadNoDejaNada()
    {
        QFETCH(QString, disparador);
        QFETCH(QString, mensaje);
        admin(QStringLiteral("UPDATE CLIENTES SET BLOQUEADO_SN = 0"));
        // With equal positions the route does not set orders 4, 5 and 6 apart, so that order 5
        // comes second, as the row named for it expects.
        admin(QStringLiteral("UPDATE CLIENTESRUTAS SET POSICION = 1"));
        // The exception has to exist before the trigger, whose body refers to it.
        admin(QStringLiteral("CREATE EXCEPTION PRUEBA_FALLO 'Fallo de prueba'"));
        // The session inserts with its own login, not as administrator. Without this right the
        // failure would be one of permissions and the text looked for below would not appear.
        admin(QStringLiteral("GRANT USAGE ON EXCEPTION PRUEBA_FALLO TO PUBLIC"));
        admin(disparador);
        m_sel->ActualizarSeleccion(todos(4, 6));
        QCOMPARE(m_sel->Filas().size(), 3);
        const QString antes = foto();
        // Needed because a call that throws nothing would skip the catch block and its checks
        // unnoticed.
        bool lanzado = false;
        try {
            m_sel->GenerarReparto(parametros(), {});
        } catch (const ErrorCubalia &e) {
            lanzado = true;
            // The error has to carry both parts: where generation was, from the program, and the
            // reason given by the database.
            QVERIFY2(e.texto().contains(mensaje), qPrintable(e.texto()));
            QVERIFY(e.texto().contains(QStringLiteral("Fallo de prueba")));
        }
        QVERIFY(lanzado);
        QCOMPARE(foto(), antes);
        // The session's own view agrees: nothing is pending either.
        m_sesion->BaseDatosTesela8.commitRetaining();
        // Rows inserted but not rolled back would have become visible to fuera() with that commit.
        // The same result as before shows that they were undone, not merely left uncommitted.
        QCOMPARE(foto(), antes);
        // The list and its ticks survive the failure, so the user can try again without choosing
        // the orders a second time.
        QCOMPARE(m_sel->Filas().size(), 3);
        for (const FilaPedidoReparto &f : m_sel->Filas())
            QCOMPARE(f.Seleccionar, 1);
    }

    // Goods are never in two loads: an order in a loaded load is refused;
    // one in a pending load moves, its old lines removed.
    void pedidoYaEnReparto()
    {
        admin(QStringLiteral("UPDATE CLIENTES SET BLOQUEADO_SN = 0"));
        m_sel->ActualizarSeleccion(todos(1, 1));
        // The first load is a real one, made by the same code, so its lines and links are those
        // the second generation has to deal with.
        const int primero = m_sel->GenerarReparto(parametros(), {}).Reparto;
        QVERIFY(primero > 0);
        const QString lineas = QStringLiteral("SELECT COUNT(*) FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1");
        const int n = fuera(lineas.arg(primero)).toInt();
        QVERIFY(n > 0);

        // Marks the load as loaded behind the program's back: from here on its goods are on a
        // truck.
        admin(QStringLiteral("UPDATE REPARTOSCABECERA SET ESTADO = 1 WHERE IDREPARTOSCABECERA = %1").arg(primero));
        CriteriosReparto c = todos(1, 1);
        // Orders that are already in a load are left out of the list unless this is set.
        c.VerIncluidosEnReparto = true;
        m_sel->ActualizarSeleccion(c);
        QCOMPARE(m_sel->Filas().size(), 1);
        QCOMPARE(m_sel->Filas().at(0).NumeroReparto, primero);
        // The message count below is meant for the second generation alone.
        m_dlg->llamadas.clear();
        const ResultadoGeneracion r = m_sel->GenerarReparto(parametros(), {});
        // Nothing is left to load once the one order is refused, so there is no new load; the
        // order and the n lines of the first stay as they were.
        QCOMPARE(r.Reparto, 0);
        QCOMPARE(r.Rechazados.size(), 1);
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.at(0).texto, MensajesRepartos::PedidoEnRepartoCargado.arg(QStringLiteral("A")).arg(1).arg(primero));
        QCOMPARE(fuera(QStringLiteral("SELECT NUMEROREPARTO FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 1")).toInt(), primero);
        QCOMPARE(fuera(lineas.arg(primero)).toInt(), n);

        // Pending again, so the same list and the same call now lead to the other outcome: the
        // order may change load.
        admin(QStringLiteral("UPDATE REPARTOSCABECERA SET ESTADO = 0 WHERE IDREPARTOSCABECERA = %1").arg(primero));
        m_sel->ActualizarSeleccion(c);
        const int segundo = m_sel->GenerarReparto(parametros(), {}).Reparto;
        QVERIFY(segundo > primero);
        QCOMPARE(fuera(QStringLiteral("SELECT NUMEROREPARTO FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 1")).toInt(), segundo);
        QCOMPARE(fuera(lineas.arg(primero)).toInt(), 0);
        // As many lines as before, now under the new number: moved whole, neither doubled nor
        // lost.
        QCOMPARE(fuera(lineas.arg(segundo)).toInt(), n);
        // The old load, left with nothing, is not left behind empty.
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA = %1").arg(primero)).toInt(), 0);
    }

    // Weight against the truck: at the limit no warning, one kilo over a
    // warning, a capacity with a fraction counts whole, none given no check.
    void capacidad_data()
    {
        // Text rather than a number, because it is pasted into the SQL: that way NULL and a
        // decimal can be given as they stand.
        QTest::addColumn<QString>("capacidad");
        QTest::addColumn<bool>("exceso");
        // The order weighs 1001 in every row. That equals 1001 and passes, and it is above 1000
        // and 1000.99; NULL and 0 both stand for a truck without a limit.
        QTest::newRow("at the limit") << "1001" << false;
        QTest::newRow("one over") << "1000" << true;
        QTest::newRow("fraction dropped") << "1000.99" << true;
        QTest::newRow("blank") << "NULL" << false;
        QTest::newRow("zero") << "0" << false;
    }
    void capacidad()
    {
        QFETCH(QString, capacidad);
        QFETCH(bool, exceso);
        admin(QStringLiteral("UPDATE CLIENTES SET BLOQUEADO_SN = 0"));
        // At one kilo a unit the weight equals the units: 1001 units give 1001 kg. Volume and the
        // second stock unit are set to zero so that they add nothing.
        admin(QStringLiteral("UPDATE ARTICULOS SET PESOUNIDAD = 1, VOLUMEN = 0, DOBLESTOCK = 0 WHERE IDARTICULOS = "
                             "(SELECT ARTICULO FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA = 1 AND NUMEROLINEA = 1)"));
        // The weight follows the quantity to deliver. The other lines of the order go to zero, so
        // their articles, whatever they weigh, do not disturb the figure.
        admin(QStringLiteral("UPDATE LINEASPEDIDOVENTA SET CANTIDADALBARANARSTOCK1 = IIF(NUMEROLINEA = 1, 1001, 0) WHERE PEDIDOVENTA = 1"));
        // With no volume limit ExcesoCapacidad can be true through the weight alone, so both
        // checks below must agree.
        admin(QStringLiteral("UPDATE ALMACENES SET CAPACIDADKG = %1, CAPACIDADVOLUMEN = NULL WHERE IDALMACENES = %2").arg(capacidad).arg(kCamion));
        m_sel->ActualizarSeleccion(todos(1, 1));
        QCOMPARE(m_sel->Totales().PesoSeleccionado, 1001.0);
        m_sel->CargarCapacidad(kCamion);
        QCOMPARE(m_sel->ExcesoPeso(), exceso);
        QCOMPARE(m_sel->ExcesoCapacidad(), exceso);
        // Unticking takes the order's weight off the selected figures only.
        m_sel->MarcarFila(0, false);
        // The row is still listed, so the total keeps its 1001 while the selected weight falls to
        // 0.
        QCOMPARE(m_sel->Totales().PesoSeleccionado, 0.0);
        QCOMPARE(m_sel->Totales().PesoTotal, 1001.0);
        // The excess follows the ticks without loading the capacity again.
        QVERIFY(!m_sel->ExcesoCapacidad());
    }

    // Ticks: a blocked customer's tick is refused with its message;
    // "Seleccionar Todos" leaves blocked customers and says so.
    void clientesBloqueados()
    {
        admin(QStringLiteral("UPDATE CLIENTES SET BLOQUEADO_SN = 0"));
        admin(QStringLiteral("UPDATE CLIENTES SET BLOQUEADO_SN = 1, REFERENCIABLOQUEO = 'Impagados' "
                             "WHERE IDCLIENTES = (SELECT CLIENTE FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 1)"));
        m_sel->ActualizarSeleccion(todos(1, 1));
        QCOMPARE(m_sel->Filas().at(0).Seleccionar, 0);
        // The refusal shows in three places: the result is false, the row stays without its tick,
        // and the message names the customer and the reason for the block.
        QVERIFY(!m_sel->MarcarFila(0, true));
        QCOMPARE(m_sel->Filas().at(0).Seleccionar, 0);
        // A reference into the list's own rows; it holds as long as the list is not read again.
        const FilaPedidoReparto &f = m_sel->Filas().at(0);
        // Compared letter by letter, line breaks included, so a change of wording in the program
        // has to be made here too. Passing both values in one arg() call keeps a percent sign in a
        // name from being taken for a marker.
        QCOMPARE(m_dlg->llamadas.last().texto, QStringLiteral("Cliente Boqueado: \r\n%1 - %2\r\n\r\nRef. Bloqueo: \r\nImpagados")
                                                   .arg(f.CODIGOCLIENTE, f.Cliente));
        m_sel->SeleccionarTodos();
        QCOMPARE(m_dlg->llamadas.last().texto, MensajesRepartos::HayClientesBloqueados);
        // The blocked order is counted as pending, not dropped from the totals: 0 selected and 1
        // pending for one row.
        QCOMPARE(m_sel->Totales().PedidosSeleccionados, 0.0);
        QCOMPARE(m_sel->Totales().PedidosPendientes, 1.0);
    }

    // An order on two routes is listed once, by its id; an order whose load
    // number is 0 counts as in no load.
    void listaPorIdYRepartoCero()
    {
        // A second route row for the same customer: a plain join of orders with routes would now
        // give order 2 twice.
        admin(QStringLiteral("INSERT INTO CLIENTESRUTAS (IDCLIENTESRUTAS, CLIENTE, RUTA, POSICION) "
                             "SELECT 900, CLIENTE, 3, 5 FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 2"));
        // VerIncluidosEnReparto is not set below, so order 2 appears in the list just if 0 is
        // treated like NULL.
        admin(QStringLiteral("UPDATE PEDIDOSVENTA SET NUMEROREPARTO = 0 WHERE IDPEDIDOSVENTA = 2"));
        // Another fiscal year's order with the same series code and number.
        admin(QStringLiteral("INSERT INTO PEDIDOSVENTA (IDPEDIDOSVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, CLIENTE, ESTADO, ESTADO2) "
                             "SELECT 901, EMPRESA, 2, NUMERO, CLIENTE, ESTADO, ESTADO2 FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 2"));
        admin(QStringLiteral("INSERT INTO LINEASPEDIDOVENTA (IDLINEASPEDIDOVENTA, PEDIDOVENTA, NUMEROLINEA, ARTICULO, CANTIDADPEDIDASTOCK1) VALUES (9901, 901, 1, 1, 5)"));
        m_sel->ActualizarSeleccion(todos(2, 2));
        // Two rows: order 2 once despite its two routes, and order 901 beside it. Matching rows by
        // series code and number would merge the two into one.
        QCOMPARE(m_sel->Filas().size(), 2);
        QVERIFY(filaDe(2) >= 0 && filaDe(901) >= 0);
        QCOMPARE(m_sel->Filas().at(filaDe(2)).NumeroReparto, 0);
    }

    // More ticked orders than an IN list takes: totals and the per-article
    // view come whole.
    void muchosPedidos()
    {
        admin(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 1600) DO BEGIN "
                             "INSERT INTO PEDIDOSVENTA (IDPEDIDOSVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, CLIENTE, ESTADO, ESTADO2, ALMACEN) "
                             "VALUES (10000 + :I, 1, 3, 10000 + :I, 1, 'P', 'A', 1); "
                             "INSERT INTO LINEASPEDIDOVENTA (IDLINEASPEDIDOVENTA, PEDIDOVENTA, NUMEROLINEA, ARTICULO, CANTIDADCAJAS, "
                             "CANTIDADPEDIDASTOCK1, CANTIDADALBARANARSTOCK1, CANTIDADALBARANARSTOCK2) "
                             "VALUES (100000 + :I, 10000 + :I, 1, 1, 1, 2, 2, 0); I = I + 1; END END"));
        admin(QStringLiteral("UPDATE CLIENTES SET BLOQUEADO_SN = 0"));
        // The counter runs for the life of the connection, so the cost of listing is the
        // difference from this value. The limit is 1 for the list, 1 for the positions and 16 for
        // the totals, since 1600 orders make 16 blocks of 100.
        const quint64 antes = m_sesion->BaseDatosTesela8.sentenciasEjecutadas();
        m_sel->ActualizarSeleccion(todos(10000, 11599));
        QCOMPARE(m_sel->Filas().size(), 1600);
        // The list, the route positions in blocks of 500 customers (here
        // one), the totals in blocks of 100 orders: not one per order.
        QVERIFY(m_sesion->BaseDatosTesela8.sentenciasEjecutadas() - antes <= 1 + 1 + 16);
        // 1600 orders of 2 units each. A block lost or added twice would move the figure by 200.
        QCOMPARE(m_sel->Totales().UnidadesSeleccionadas, 3200.0);
        // The orders share one article, so the blocks have to be merged into a single row; simply
        // joining their results would repeat the article once per block.
        const QVector<ArticuloAcumulado> a = m_sel->Acumulado(kOrigen);
        QCOMPARE(a.size(), 1);
        QCOMPARE(a.at(0).Albaranar1, 3200.0);
        // The way back from an article to the orders that contain it has to cope with the same
        // number of orders.
        QCOMPARE(m_sel->PedidosConArticulo(1).size(), 1600);
    }

    // A quantity to deliver below nothing or above what is still pending
    // of the line is refused with its message: the order line keeps its
    // stored figure, and the line on screen shows it again. A quantity up
    // to the pending one is written.
    void cantidadAAlbaranar_data()
    {
        QTest::addColumn<double>("pedida");
        QTest::addColumn<double>("servida");
        QTest::addColumn<double>("nueva");
        QTest::addColumn<QString>("mensaje");   // empty: accepted
        QTest::newRow("negative") << 24.0 << 0.0 << -1.0 << MensajesRepartos::CantidadNegativa;
        // The figures in the message are written the Spanish way, with dots between thousands, a
        // comma for decimals and no decimals when there are none.
        QTest::newRow("far above pending") << 24.0 << 0.0 << 999999999999999.0
                                           << QStringLiteral("La cantidad a albaranar (999.999.999.999.999) no puede ser mayor que la "
                                                             "cantidad pendiente de servir de la línea (24).");
        // 24 ordered less 10 served leaves 14, so 14.5 is too much although it is well below what
        // was ordered. The next row shows that 14 itself is accepted.
        QTest::newRow("above what is left after serving") << 24.0 << 10.0 << 14.5
                                                          << QStringLiteral("La cantidad a albaranar (14,5) no puede ser mayor que la "
                                                                            "cantidad pendiente de servir de la línea (14).");
        QTest::newRow("all that is pending") << 24.0 << 10.0 << 14.0 << QString();
        QTest::newRow("less") << 24.0 << 0.0 << 20.0 << QString();
        // Zero is a valid quantity: it means that nothing of the line is delivered now.
        QTest::newRow("nothing") << 24.0 << 0.0 << 0.0 << QString();
    }
    void cantidadAAlbaranar()
    {
        QFETCH(double, pedida);
        QFETCH(double, servida);
        QFETCH(double, nueva);
        QFETCH(QString, mensaje);
        // The stored figure starts at 7, which no row uses as its new value, so a refused edit and
        // a written one cannot look alike. With nothing cancelled, pending is ordered less served.
        admin(QStringLiteral("UPDATE LINEASPEDIDOVENTA SET CANTIDADPEDIDASTOCK1 = %1, CANTIDADSERVIDASTOCK1 = %2, "
                             "CANTIDADCANCELADASTOCK1 = 0, CANTIDADALBARANARSTOCK1 = 7, CANTIDADALBARANARSTOCK2 = 0 "
                             "WHERE PEDIDOVENTA = 1 AND NUMEROLINEA = 1")
                  .arg(pedida)
                  .arg(servida));
        const QString antes = foto();
        // A reference to the dataset that belongs to m_rep: the edit made here is the one
        // GrabarLineaPedido writes.
        TnxConjuntoDatos &l = m_rep->qLineasPedidosReparto;
        m_rep->AbrirLineasPedidosRepartoPendientes(1, kOrigen);
        QVERIFY(l.Localizar(QStringLiteral("NUMEROLINEA"), 1));
        const int id = l.Valor(QStringLiteral("IDLINEASPEDIDOVENTA")).toInt();
        const QString guardada = QStringLiteral("SELECT CANTIDADALBARANARSTOCK1 FROM LINEASPEDIDOVENTA WHERE IDLINEASPEDIDOVENTA = %1").arg(id);
        // Edit and SetValor change the row in memory; the database keeps its figure until
        // GrabarLineaPedido is called.
        l.Edit();
        l.SetValor(QStringLiteral("CANTIDADALBARANARSTOCK1"), nueva);
        if (mensaje.isEmpty()) {
            m_rep->GrabarLineaPedido();
            QCOMPARE(fuera(guardada).toDouble(), nueva);
        } else {
            // A flag again, because the text of the error and the state after it both need
            // checking.
            bool rechazada = false;
            try {
                m_rep->GrabarLineaPedido();
            } catch (const ErrorCubalia &e) {
                rechazada = true;
                QCOMPARE(e.texto(), mensaje);
            }
            QVERIFY(rechazada);
            // A refusal also ends the edit. The row shows the stored 7 again, so a later call
            // cannot write the refused figure by accident.
            QVERIFY(!l.Editando());
            QCOMPARE(l.Valor(QStringLiteral("CANTIDADALBARANARSTOCK1")).toDouble(), 7.0);
            QCOMPARE(fuera(guardada).toDouble(), 7.0);
        }
        // Nothing of the loads is touched by an edit of the order lines.
        QCOMPARE(foto(), antes);
        // Calling the insert of load lines directly, with a -2 among its arguments, has to throw
        // as well: the check does not rest on the edit of the order line alone.
        QVERIFY_THROWS_EXCEPTION(ErrorCubalia, m_rep->InsertarLineaReparto(1, 1, 1, 1, 0, 0, 1, -2, 0, 0, 0, 0, 0, false));
        QCOMPARE(foto(), antes);
    }

    // An edit not yet written is not lost by what the user does next:
    // moving to another order writes it, and so does generating, which
    // loads the figure on screen.
    void edicionPendienteNoSePierde()
    {
        admin(QStringLiteral("UPDATE CLIENTES SET BLOQUEADO_SN = 0"));
        // With this setting a load takes the quantity to deliver, so the 5 typed below can be told
        // from the 24 pending in the loaded units.
        admin(QStringLiteral("UPDATE EMPRESAS SET RESERVARSTOCKARTICULOS = 1"));
        admin(QStringLiteral("UPDATE LINEASPEDIDOVENTA SET CANTIDADPEDIDASTOCK1 = 24, CANTIDADSERVIDASTOCK1 = 0, "
                             "CANTIDADCANCELADASTOCK1 = 0, CANTIDADALBARANARSTOCK1 = 24, CANTIDADALBARANARSTOCK2 = 0 WHERE PEDIDOVENTA IN (1, 2)"));
        abrirSesion();
        TnxConjuntoDatos &l = m_rep->qLineasPedidosReparto;
        const QString guardada = QStringLiteral("SELECT CANTIDADALBARANARSTOCK1 FROM LINEASPEDIDOVENTA WHERE IDLINEASPEDIDOVENTA = %1");

        m_rep->AbrirLineasPedidosRepartoPendientes(1, kOrigen);
        // The id is kept before the dataset is opened for another order, since after that the row
        // is no longer there to ask.
        const int linea1 = l.Valor(QStringLiteral("IDLINEASPEDIDOVENTA")).toInt();
        l.Edit();
        l.SetValor(QStringLiteral("CANTIDADALBARANARSTOCK1"), 20.0);
        // Opening the lines of order 2 replaces the rows in the same dataset, so the edit of order
        // 1 has to be written before that.
        m_rep->AbrirLineasPedidosRepartoPendientes(2, kOrigen);
        QCOMPARE(fuera(guardada.arg(linea1)).toDouble(), 20.0);

        m_sel->ActualizarSeleccion(todos(2, 2));
        // Read straight after listing: ActualizarSeleccion leaves the dataset on the lines of
        // order 2, the one order listed.
        const int linea2 = l.Valor(QStringLiteral("IDLINEASPEDIDOVENTA")).toInt();
        l.Edit();
        l.SetValor(QStringLiteral("CANTIDADALBARANARSTOCK1"), 5.0);
        // No GrabarLineaPedido before this call: generating has to write the open edit first and
        // then read the quantities. In the opposite order it would load 24.
        const ResultadoGeneracion r = m_sel->GenerarReparto(parametros(), {});
        QVERIFY(r.Reparto > 0);
        QCOMPARE(fuera(guardada.arg(linea2)).toDouble(), 5.0);
        // The figure has to agree in both places, the order line and the load line.
        QCOMPARE(fuera(QStringLiteral("SELECT UNIDADES_CARGADAS1 FROM REPARTOSLINEAS WHERE LINEAPEDIDO = %1").arg(linea2)).toDouble(), 5.0);
    }

    // Another user changed or deleted a ticked order after the list was
    // read: generation names it (and the load that holds it now) and
    // writes nothing at all; the list stays for another look.
    void pedidoCambiadoPorOtro_data()
    {
        // Run as another user between listing and generating. The second column tells whether
        // order 5 is already in load 7777 when it is listed.
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("verIncluidos");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("put into another load")
            << "UPDATE PEDIDOSVENTA SET NUMEROREPARTO = 7777, REPARTIDOR = 1 WHERE IDPEDIDOSVENTA = 5" << false
            << "El pedido A/5 está ahora en el reparto 7777: otro usuario lo ha cambiado después de listarlo.";
        // The message names the load that holds the order now, 7778, and not the one it was listed
        // with.
        QTest::newRow("moved to another load")
            << "UPDATE PEDIDOSVENTA SET NUMEROREPARTO = 7778 WHERE IDPEDIDOSVENTA = 5" << true
            << "El pedido A/5 está ahora en el reparto 7778: otro usuario lo ha cambiado después de listarlo.";
        // Here the message names the load from the list, since the order is in none any more.
        QTest::newRow("taken out of its load")
            << "UPDATE PEDIDOSVENTA SET NUMEROREPARTO = NULL WHERE IDPEDIDOSVENTA = 5" << true
            << "El pedido A/5 ya no está en el reparto 7777: otro usuario lo ha cambiado después de listarlo.";
        // A block because admin() runs one statement and there are two deletes, the lines before
        // the order they belong to.
        QTest::newRow("deleted")
            << "EXECUTE BLOCK AS BEGIN DELETE FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA = 5; "
               "DELETE FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 5; END" << false
            << "El pedido A/5 ya no existe: otro usuario lo ha borrado después de listarlo.";
    }
    void pedidoCambiadoPorOtro()
    {
        QFETCH(QString, cambio);
        QFETCH(bool, verIncluidos);
        QFETCH(QString, mensaje);
        admin(QStringLiteral("UPDATE CLIENTES SET BLOQUEADO_SN = 0"));
        // Both loads are pending. An order of a loaded load is refused for that reason alone,
        // which would hide the check meant here.
        admin(QStringLiteral("INSERT INTO REPARTOSCABECERA (IDREPARTOSCABECERA, FECHA, ESTADO, NUMEROCARGA) VALUES (7777, '12/1/2026', 0, 7777)"));
        admin(QStringLiteral("INSERT INTO REPARTOSCABECERA (IDREPARTOSCABECERA, FECHA, ESTADO, NUMEROCARGA) VALUES (7778, '12/1/2026', 0, 7778)"));
        // Without this the order is free when listed, so its later load number is the change to be
        // noticed.
        if (verIncluidos)
            admin(QStringLiteral("UPDATE PEDIDOSVENTA SET NUMEROREPARTO = 7777 WHERE IDPEDIDOSVENTA = 5"));
        CriteriosReparto c = todos(4, 6);
        c.VerIncluidosEnReparto = verIncluidos;
        m_sel->ActualizarSeleccion(c);
        QCOMPARE(m_sel->Filas().size(), 3);
        admin(cambio);
        // Taken after the other user's change, so a difference later on can come from the
        // generation alone.
        const QString antes = foto();
        const ResultadoGeneracion r = m_sel->GenerarReparto(parametros(), {});
        QVERIFY(!r.Generado);
        // Orders 4 and 6 are unchanged and get no message, yet they are not loaded either: one
        // changed order stops the whole run. An order in a loaded load is different, being refused
        // while Generado stays true.
        QCOMPARE(r.Rechazados, QStringList{mensaje});
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QVERIFY2(m_dlg->llamadas.at(0).texto.contains(mensaje), qPrintable(m_dlg->llamadas.at(0).texto));
        QVERIFY(m_dlg->llamadas.at(0).texto.startsWith(QStringLiteral("No se ha generado el reparto. No se ha grabado nada.")));
        QCOMPARE(foto(), antes);
        // Makes anything the stopped run left uncommitted visible to the second comparison.
        m_sesion->BaseDatosTesela8.commitRetaining();
        QCOMPARE(foto(), antes);
        QCOMPARE(m_sel->Filas().size(), 3);
        // Listed again, the load is generated from the orders as they are.
        m_sel->ActualizarSeleccion(c);
        // The list read again holds the state after the change, so the same call with the same
        // values is no longer refused.
        QVERIFY(m_sel->GenerarReparto(parametros(), {}).Generado);
    }

    // Two users generate from the same orders: the second, whose list is
    // older, is refused, and the first load keeps every order and line.
    void dosUsuariosMismosPedidos()
    {
        admin(QStringLiteral("UPDATE CLIENTES SET BLOQUEADO_SN = 0"));
        // On the same connection as m_rep, so no lock separates the two: what has to stop the
        // second generation is the age of its list. dosEmpleadosALaVez covers the case with locks.
        TDatosRepartos repB(*m_datos);
        TSeleccionReparto selB(repB);
        // Both lists are read before either generates, so both show the orders as free.
        selB.ActualizarSeleccion(todos(1, 6));
        m_sel->ActualizarSeleccion(todos(1, 6));
        const ResultadoGeneracion b = selB.GenerarReparto(parametros(), {});
        QVERIFY(b.Reparto > 0);
        const QString lineasB = QStringLiteral("SELECT COUNT(*) FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1").arg(b.Reparto);
        const int n = fuera(lineasB).toInt();
        QVERIFY(n > 0);
        const QString antes = foto();
        const ResultadoGeneracion a = m_sel->GenerarReparto(parametros(), {});
        QVERIFY(!a.Generado);
        // One message per order taken by the other load, not just the first one found.
        QCOMPARE(a.Rechazados.size(), b.Pedidos);
        QVERIFY(a.Rechazados.at(0).contains(QStringLiteral("reparto %1").arg(b.Reparto)));
        QCOMPARE(foto(), antes);
        QCOMPARE(fuera(lineasB).toInt(), n);
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM PEDIDOSVENTA WHERE NUMEROREPARTO = %1").arg(b.Reparto)).toInt(), b.Pedidos);
    }

    // Two clerks at once, each on a connection of its own: while A
    // generates (its orders taken), B's generation of the same orders is
    // refused with a plain Spanish message and writes nothing; A's load
    // keeps every order.
    void dosEmpleadosALaVez()
    {
        admin(QStringLiteral("UPDATE CLIENTES SET BLOQUEADO_SN = 0"));
        // A connection of its own, with its own transaction: rows locked by A are really out of
        // reach for B.
        SesionReabrible otra;
        QVERIFY(otra.abrir(m_ruta));
        TDatosRepartos repB(*otra.datos);
        TSeleccionReparto selB(repB);
        selB.ActualizarSeleccion(todos(1, 6));
        m_sel->ActualizarSeleccion(todos(1, 6));
        const int cabeceras = fuera(QStringLiteral("SELECT COUNT(*) FROM REPARTOSCABECERA")).toInt();
        // Holds what became of B's attempt and also marks that it was made.
        QString mientras;
        // The hook runs inside A's generation, before an order is dealt with, when the locks are
        // held and nothing is committed. That gives two overlapping generations without threads.
        m_sel->AntesDePedido = [&](const FilaPedidoReparto &) {
            // The hook is called again for the following orders; B tries on the first call alone.
            if (!mientras.isEmpty())
                return;
            try {
                selB.GenerarReparto(parametros(), {});
                mientras = QStringLiteral("generado");
            } catch (const std::exception &e) {
                mientras = TextoExcepcion(e);
            }
        };
        const ResultadoGeneracion a = m_sel->GenerarReparto(parametros(), {});
        // The function refers to local variables, so it is taken off as soon as A has finished.
        m_sel->AntesDePedido = {};
        QVERIFY(a.Generado && a.Reparto > 0);
        // The text has to say in plain words that the order is in use and that nothing was
        // written; the database's own word for the conflict must not reach the user.
        QVERIFY2(mientras.contains(QStringLiteral("lo está usando otro usuario")), qPrintable(mientras));
        QVERIFY(mientras.contains(QStringLiteral("No se ha grabado nada")));
        QVERIFY(!mientras.contains(QStringLiteral("deadlock")));
        // One header more than before: A's. B's attempt, which might have inserted one before
        // failing, adds none.
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM REPARTOSCABECERA")).toInt(), cabeceras + 1);
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM PEDIDOSVENTA WHERE NUMEROREPARTO = %1").arg(a.Reparto)).toInt(), a.Pedidos);
    }

    // "Quitar Pedido" takes the order out of its load: its data cleared,
    // its lines out of the pending load, the load gone when left empty.
    void quitarPedido()
    {
        admin(QStringLiteral("UPDATE CLIENTES SET BLOQUEADO_SN = 0"));
        m_sel->ActualizarSeleccion(todos(1, 1));
        const int reparto = m_sel->GenerarReparto(parametros(), {}).Reparto;
        QVERIFY(reparto > 0);
        // The order is now in a load, so it would not be listed without this.
        CriteriosReparto c = todos(1, 1);
        c.VerIncluidosEnReparto = true;
        m_sel->ActualizarSeleccion(c);
        QCOMPARE(m_sel->Filas().size(), 1);
        // The answer is set before the call that asks. Answering no returns false and leaves the
        // order in its load.
        m_dlg->responder(DialogosGuionados::Tipo::SiNo, false);
        QVERIFY(!m_sel->QuitarPedido(0));
        QCOMPARE(fuera(QStringLiteral("SELECT NUMEROREPARTO FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 1")).toInt(), reparto);
        m_dlg->responder(DialogosGuionados::Tipo::SiNo, true);
        QVERIFY(m_sel->QuitarPedido(0));
        QCOMPARE(m_dlg->llamadas.last().texto, QStringLiteral("¿Seguro que desea quitar este Pedido del reparto?"));
        QVERIFY(m_sel->Filas().isEmpty());
        // Lista() and Filas() are two views of the same rows and have to shrink together; checking
        // one would not show that the other still has the order.
        QCOMPARE(m_sel->Lista().NumFilas(), 0);
        // Cleared to NULL, the state of an order that was never in a load.
        QVERIFY(fuera(QStringLiteral("SELECT NUMEROREPARTO FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 1")).isNull());
        QVERIFY(fuera(QStringLiteral("SELECT REPARTIDOR FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 1")).isNull());
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1").arg(reparto)).toInt(), 0);
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA = %1").arg(reparto)).toInt(), 0);
    }

    // The statements sent: one insert per load line and a few per block
    // of orders, whatever the number of orders; listing reads the route
    // positions of the whole list at once.
    void sentenciasEnviadas()
    {
        admin(QStringLiteral("UPDATE CLIENTES SET BLOQUEADO_SN = 0"));
        FbConexion &c = m_sesion->BaseDatosTesela8;
        quint64 antes = c.sentenciasEjecutadas();
        m_sel->ActualizarSeleccion(todos(1, 6));
        const int pedidos = int(m_sel->Filas().size());
        // Makes the limit below mean something: with five orders or more, one statement per order
        // would already go over four.
        QVERIFY(pedidos >= 5);
        // The list, the positions, the totals, the capacity.
        QVERIFY2(c.sentenciasEjecutadas() - antes <= 4, qPrintable(QString::number(c.sentenciasEjecutadas() - antes)));
        antes = c.sentenciasEjecutadas();
        const ResultadoGeneracion r = m_sel->GenerarReparto(parametros(), {});
        // No order was refused or left out, so the count that follows covers a full run.
        QCOMPARE(r.Pedidos, pedidos);
        const quint64 enviadas = c.sentenciasEjecutadas() - antes;
        // Number, savepoint, locks, lines, header (2), orders, totals,
        // empty headers, release: at most 12 beside the inserts.
        QVERIFY2(enviadas <= quint64(r.Lineas) + 12, qPrintable(QStringLiteral("%1 statements for %2 lines").arg(enviadas).arg(r.Lineas)));
    }

    // Short of stock: more to deliver than a store that has stock holds.
    void faltaStock_data()
    {
        QTest::addColumn<double>("albaranar");
        QTest::addColumn<double>("stock");
        QTest::addColumn<bool>("falta");
        // Short means more to deliver than there is: 10 against 10 is covered, 11 against 10 is
        // not.
        QTest::newRow("covered") << 5.0 << 10.0 << false;
        QTest::newRow("exactly") << 10.0 << 10.0 << false;
        QTest::newRow("short") << 11.0 << 10.0 << true;
        // Zero is read as a stock that is not kept, so it raises no warning, whereas -3 is a real
        // figure and anything to deliver exceeds it.
        QTest::newRow("no stock recorded") << 5.0 << 0.0 << false;
        QTest::newRow("negative stock") << 5.0 << -3.0 << true;
    }
    void faltaStock()
    {
        QFETCH(double, albaranar);
        QFETCH(double, stock);
        QFETCH(bool, falta);
        QCOMPARE(TDatosRepartos::FaltaStock(albaranar, stock), falta);
        // The row of the per-article view has its own Falta(), which must give the same answer as
        // the static function for the same two numbers.
        ArticuloAcumulado a;
        a.Albaranar1 = albaranar;
        a.StockAlmacen = stock;
        QCOMPARE(a.Falta(), falta);
    }

    // The pickers: stores to load from, warehouses to move to, drivers or
    // assistants first.
    void listasDeLaVentana()
    {
        // Gives three kinds of warehouse: 2 is a truck, 3 has no stock available, and the others,
        // 1 among them, are ordinary stores.
        admin(QStringLiteral("UPDATE ALMACENES SET ALMACEN_REPARTO_CAMION = IIF(IDALMACENES = 2, 1, 0), "
                             "STOCKDISPONIBLE = IIF(IDALMACENES = 3, 0, 1)"));
        auto ids = [](const QVector<TDatosRepartos::Elemento> &l) {
            QList<int> r;
            for (const auto &e : l)
                r << e.Id;
            return r;
        };
        const QList<int> origen = ids(m_rep->AlmacenesOrigen()), destino = ids(m_rep->AlmacenesDestino());
        // A truck is no place to load from, and neither is a store without available stock.
        QVERIFY(!origen.contains(2) && !origen.contains(3) && origen.contains(1));
        // Warehouse 1 is in both lists: goods can move to an ordinary store as well as to a truck.
        // Warehouse 3 is in neither.
        QVERIFY(destino.contains(2) && !destino.contains(3) && destino.contains(1));
        const QString tipo = QStringLiteral("SELECT UPPER(TIPOREPARTIDOR) FROM REPARTIDORES WHERE IDREPARTIDORES = %1");
        // The argument tells which kind comes first. The checks look at the first entry alone, so
        // they do not require the other kind to be left out.
        const auto conductores = m_rep->Repartidores(true), ayudantes = m_rep->Repartidores(false);
        QVERIFY(!conductores.isEmpty() && !ayudantes.isEmpty());
        QCOMPARE(fuera(tipo.arg(conductores.first().Id)).toString(), QStringLiteral("CONDUCTOR"));
        QCOMPARE(fuera(tipo.arg(ayudantes.first().Id)).toString(), QStringLiteral("AYUDANTE"));
        QCOMPARE(m_rep->Rutas().size(), fuera(QStringLiteral("SELECT COUNT(*) FROM RUTAS")).toInt());
    }

    // The route position of a customer (7 on Mondays, 9 on Tuesdays).
    void ordenRuta_data()
    {
        QTest::addColumn<int>("cliente");
        QTest::addColumn<int>("dia");
        // A list, because with no day given customer 5 has two matching rows, 7 and 9, and either
        // is a right answer.
        QTest::addColumn<QList<int>>("posibles");
        QTest::newRow("monday") << 5 << 1 << QList<int>{7};
        QTest::newRow("tuesday") << 5 << 2 << QList<int>{9};
        // Neither row of customer 5 is marked for Wednesday, so there is no position and the
        // answer is 0, the same as for a customer who is not on the route.
        QTest::newRow("wednesday, not served") << 5 << 3 << QList<int>{0};
        QTest::newRow("no day") << 5 << 0 << QList<int>{7, 9};
        QTest::newRow("not on the route") << 6 << 1 << QList<int>{0};
        QTest::newRow("null position") << 7 << 1 << QList<int>{0};
    }
    void ordenRuta()
    {
        QFETCH(int, cliente);
        QFETCH(int, dia);
        QFETCH(QList<int>, posibles);
        // Leaves route 3 with just the three rows inserted next, so the expected positions are
        // known.
        admin(QStringLiteral("DELETE FROM CLIENTESRUTAS WHERE RUTA = 3"));
        admin(QStringLiteral("INSERT INTO CLIENTESRUTAS (IDCLIENTESRUTAS, CLIENTE, RUTA, POSICION, LUNES, MARTES) VALUES (801, 5, 3, 7, 1, 0)"));
        admin(QStringLiteral("INSERT INTO CLIENTESRUTAS (IDCLIENTESRUTAS, CLIENTE, RUTA, POSICION, LUNES, MARTES) VALUES (802, 5, 3, 9, 0, 1)"));
        // On the route on both days but without a position, which has to come out as 0 and not as
        // an error.
        admin(QStringLiteral("INSERT INTO CLIENTESRUTAS (IDCLIENTESRUTAS, CLIENTE, RUTA, POSICION, LUNES, MARTES) VALUES (803, 7, 3, NULL, 1, 1)"));
        TIBDatosVentas v(&m_sesion->BaseDatosTesela8);
        // Asked twice so that the count of prepared statements tells something: one after two
        // calls means that the second reused the first's.
        for (int vez = 0; vez < 2; ++vez)
            QVERIFY(posibles.contains(v.BuscarOrdenRutaCliente(cliente, 3, dia)));
        QCOMPARE(v.SentenciasPreparadas(), 1);
        // Many customers at once answer the same, in one statement.
        const QHash<TIBDatosVentas::ClienteRuta, int> todas = v.BuscarOrdenRutaClientes({{cliente, 3}, {5, 3}, {7, 3}, {6, 3}}, dia);
        // The request names some customers twice, since cliente is 5, 6 or 7 and those are in it
        // already; repeats have to do no harm.
        QVERIFY(posibles.contains(todas.value({cliente, 3})));
        // value() also gives 0 for a key that is absent, so callers can treat no position and no
        // entry alike.
        QCOMPARE(todas.value({7, 3}), 0);
        QCOMPARE(todas.value({6, 3}), 0);
        QCOMPARE(v.SentenciasEnviadas, 1);
    }
};

// Runs without a graphical application, which works because the dialogs are scripted. The include
// after it is needed since the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TstGeneracion)
#include "tst_generacion.moc"
