// The load's road on the tiny stand-in: a generated load confirmed with a
// transfer to the truck, its notes made by the host, scanned, one line
// corrected and its goods settled with commissions; a load that stays in its
// store; failures in the middle of the confirmation and of the settlement
// leaving everything as it was; a second confirmation or settlement doing
// nothing; the deletion of a pending load; the note lines; the bar-code
// scans and their transitions.
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "enlace/EnlaceHost.h"
#include "enlace/MensajesEnlace.h"
#include "enlace/ProgramasAnexos.h"
#include "host/AlbaranesRepartoHost.h"
#include "loads/DatosRepartos.h"
#include "loads/LiquidacionRepartos.h"
#include "loads/MensajesLiquidacionRepartos.h"
#include "loads/SeleccionReparto.h"
#include "loads/ValidacionEan.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/repartos/RepartoPrueba.h"

#include <QtTest>

namespace M = MensajesLiquidacionRepartos;
using T = DialogosGuionados::Tipo;

namespace {
// The clock is pinned to this instant in initTestCase, so dates written by the code under test can
// be compared for equality, without a tolerance.
const QDateTime kAhora(QDate(2026, 12, 15), QTime(10, 0));
// Not the user the old scans wrote (2): every record must name this one.
constexpr int kUsuario = 5;
// kOrigen and kCamion must stay different: a load from store 1 to store 2 needs a transfer part,
// while one from store 1 to store 1 needs none, and the tests use both cases.
constexpr int kConductor = 1, kAyudante = 3, kRuta = 1, kOrigen = 1, kCamion = 2;
// The series that confirmar() picks in place of the user; the transfer part is later looked up by
// this number.
constexpr int kSerie = 3;

// One program start caught by the launcher set in initTestCase, kept so that tests can count the
// starts and look at their arguments.
struct Arranque {
    QString programa;
    QStringList argumentos;
};
// One message caught on its way to the host, with the id of the load it speaks of.
struct Mensaje {
    int mensaje;
    qint64 id;
};
}

// Each test function, and each data row of one, works on its own copy of the database, made in
// init(). The code under test runs through m_sesion, while expectations are read by path through
// fuera(), apart from that session. Program starts, host messages and dialogs are caught in
// members instead of reaching the outside.
class TstLiquidacion : public QObject {
    Q_OBJECT
    QString m_ruta;
    // These four are declared in the order they depend on each other: each later object is built
    // from a reference to the one before. Members are destroyed in reverse order, so no object
    // outlives what it refers to; keep this order when adding one.
    std::unique_ptr<TDatosSesion> m_sesion;
    std::unique_ptr<TDatos> m_datos;
    std::unique_ptr<TDatosRepartos> m_rep;
    std::unique_ptr<TLiquidacionRepartos> m_liq;
    std::shared_ptr<DialogosGuionados> m_dlg;
    // Filled by the lambdas of initTestCase, which live for the whole run; init() empties both
    // lists, so that a test counts its own entries.
    QList<Arranque> m_arranques;
    QList<Mensaje> m_mensajes;
    // The transport lambda reads this at the moment of sending, so a test can close the host at
    // any point before the call it wants to fail.
    bool m_hostAbierto = true;
    // Counts how often the series callback of confirmar() was called; the callbacks that
    // stockNuncaDosVeces passes itself do not touch it.
    int m_seriesPedidas = 0;

    // Changes made by path and not through m_sesion: the way tests bring about what another user
    // or a correction by hand would do.
    void admin(const QString &sql) { BaseDatosPrueba::comoAdministrador(m_ruta, sql); }
    // Reads by path and not through m_sesion, so a value seen here has left the transaction of the
    // code under test.
    QVariant fuera(const QString &sql) { return BaseDatosPrueba::valorFuera(m_ruta, sql); }
    // The column goes into the SQL as plain text, so an expression works too: COUNT(*) gives 1 or
    // 0 for whether the header exists, where a column of a missing load has no row to come from.
    QVariant cab(int id, const QString &col)
    {
        return fuera(QStringLiteral("SELECT %1 FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA = %2").arg(col).arg(id));
    }
    // What another user sees of a load, its lines, its orders and notes,
    // its transfer parts and stock: compared before and after a failure.
    QString foto(int id)
    {
        QStringList r;
        // Every nullable value is wrapped in COALESCE because joining a NULL with || makes the
        // whole text NULL, and a change in its neighbours would then go unseen. ESTADO falls back
        // to -1, so that an empty state differs from pending, which is 0. Goods passing from one
        // store to another cancel out in the overall stock sum; the part and part-line counts are
        // what show a transfer.
        const QStringList sql = {
            QStringLiteral("SELECT COALESCE(ESTADO, -1) || '/' || COALESCE(IDPARTEALMACEN_CARGA, 0) || '/' || COALESCE(CONFIRMACION_USUARIO, 0) "
                           "|| '/' || COALESCE(VALIDACION_USUARIO, 0) || '/' || COALESCE(TOTAL_UNIDADES_VENDIDAS1, 0) || '/' || "
                           "COALESCE(COMISION_CONDUCTOR_RET, 0) || '/' || COALESCE(COMISION_CONDUCTOR_NO_RET, 0) "
                           "FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA = %1"),
            QStringLiteral("SELECT COUNT(*) || '/' || COALESCE(SUM(UNIDADES_VENDIDAS1), 0) || '/' || COALESCE(SUM(UNIDADES_CARGADAS1), 0) "
                           "FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1"),
            QStringLiteral("SELECT COUNT(*) FROM PARTEALMACEN"),
            QStringLiteral("SELECT COUNT(*) FROM LINEASPARTEALMACEN"),
            QStringLiteral("SELECT COUNT(*) FROM PEDIDOSVENTA WHERE NUMEROREPARTO = %1"),
            QStringLiteral("SELECT COUNT(*) FROM ALBARANESVENTA WHERE NUMEROREPARTO = %1"),
            QStringLiteral("SELECT COALESCE(SUM(STOCKACTUAL1), 0) FROM ARTICULOSALMACEN"),
        };
        // Three of the queries cover whole tables and have no %1; calling arg() on them would only
        // give a Qt warning about a missing place marker.
        for (const QString &s : sql)
            r << fuera(s.contains(QLatin1String("%1")) ? s.arg(id) : s).toString();
        return r.join(QLatin1Char('|'));
    }

    // QVERIFY leaves only this method when the opening fails, with m_rep and m_liq still empty. As
    // the call comes from init(), QtTest then records the failure and does not run the test
    // function.
    void abrirSesion()
    {
        // Closed from the last built to the first, since each object holds a reference to the one
        // below it; dropping m_sesion first would leave the others pointing at nothing.
        m_liq.reset();
        m_rep.reset();
        m_datos.reset();
        m_sesion.reset();
        m_sesion = std::make_unique<TDatosSesion>();
        m_datos = std::make_unique<TDatos>(*m_sesion);
        m_datos->GuardarParametros(BaseDatosPrueba::parametrosSesion(m_ruta, kUsuario));
        QVERIFY(m_datos->AbrirBaseDeDatos());
        m_rep = std::make_unique<TDatosRepartos>(*m_datos);
        m_liq = std::make_unique<TLiquidacionRepartos>(*m_rep);
    }

    // A load of orders 1 and 3 from the store to the truck (or to itself).
    int generar(int destino = kCamion)
    {
        // Returns the id of the new load, which the tests use as key everywhere. With destino
        // equal to kOrigen the load stays in its store and its confirmation makes no transfer
        // part.
        return RepartoPrueba::Generar(*m_rep, m_ruta, kOrigen, destino, kConductor, kAyudante, kRuta);
    }

    // Confirms as a user who accepts the summary and picks kSerie. An empty list of series gives
    // 0, which ConfirmarCarga takes as a cancelled choice, so a database without series shows up
    // as NoProcede and not as a part with a wrong series.
    ResultadoPaso confirmar(int id)
    {
        return m_liq->ConfirmarCarga(
            id, [](const ResumenCargaReparto &) { return true; },
            [this](const QVector<TLiquidacionRepartos::Serie> &series) {
                // Counted before the choice is made, so a call with no series to offer counts as
                // well.
                ++m_seriesPedidas;
                return series.isEmpty() ? 0 : kSerie;
            });
    }

    // The host makes the notes, as its peer does on message 1033.
    int notasDelHost(int id)
    {
        // Works from the path, outside m_sesion, so it can find the load as confirmed only once
        // the confirmation is committed. Returns how many notes it made in this call: 2 for a load
        // of two orders, 0 when repeated.
        return AlbaranesRepartoHost::GenerarAlbaranesReparto(m_ruta, id);
    }

private slots:
    void initTestCase()
    {
        // Set once for the whole run and the same for all tests; a test that needs another date
        // writes it in the row itself, as lecturas does.
        Reloj::fijar([] { return kAhora; });
        // Nothing is really started: the call is noted and answered with a fixed number, as if the
        // start had gone well. The third argument is dropped, so no test can check it.
        ProgramasAnexos::setLanzador([this](const QString &programa, const QStringList &argumentos, const QString &) {
            m_arranques.append({programa, argumentos});
            return qint64(4242);
        });
        // With the host closed it answers before noting anything, so m_mensajes holds delivered
        // messages only and an empty list proves that none got through.
        EnlaceHost::setTransporte([this](int mensaje, qint64 id, bool) {
            if (!m_hostAbierto)
                return EnlaceHost::Resultado::SinHost;
            m_mensajes.append({mensaje, id});
            return EnlaceHost::Resultado::Entregado;
        });
    }
    void cleanupTestCase()
    {
        // Both lambdas hold a pointer to this object, so they are taken out before it is
        // destroyed.
        ProgramasAnexos::setLanzador({});
        EnlaceHost::setTransporte({});
    }
    void init()
    {
        // Installed before the session opens, so that a dialog raised while opening is answered by
        // the script too and does not wait for a user.
        m_dlg = DialogosGuionados::instalar();
        // A fresh copy for each run of a test: the tests delete loads, invoice notes and force
        // states, and none of that may reach the next one. It must come before abrirSesion(),
        // which opens m_ruta.
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("liquidacion"));
        m_arranques.clear();
        m_mensajes.clear();
        m_hostAbierto = true;
        m_seriesPedidas = 0;
        abrirSesion();
    }
    void cleanup()
    {
        // The same order as in abrirSesion(), and for the same reason; it also closes the session
        // before init() makes the next copy.
        m_liq.reset();
        m_rep.reset();
        m_datos.reset();
        m_sesion.reset();
    }

    // The whole road of one load, with what each step leaves behind.
    void recorridoCompleto()
    {
        // The crew's rules: the driver's, and the assistant's at half the
        // value; barrels by litres, the rest by quantity.
        for (int persona : {kConductor, kAyudante})
            for (const char *regla : {"'B', 'P', 2.0", "'S', 'I', 0.05", "'N', 'I', 0.03", "'V', 'I', 0.02"})
                admin(QStringLiteral("INSERT INTO COMISIONESCOMPLEJAS (IDCOMISIONESCOMPLEJAS, IDREPARTIDOR, TIPOARTICULO, TIPOCALCULO, "
                                     "VALORCOMISION, DESDE, HASTA, COMISION_ACTIVA, FECHAINICIOCOMISION, FECHAFINCOMISION) "
                                     "VALUES (GEN_ID(GENIDCOMISIONESCOMPLEJAS, 1), %1, %2 / %3, 0, 9999999, 1, '1/1/2020', '12/31/2099')")
                          .arg(persona).arg(QLatin1String(regla)).arg(persona == kConductor ? 1 : 2));
        // The eight rules above (four for each of two persons) are in place before the load
        // exists, since the settlement at the end needs them. For barrels the driver gets 2.0 / 1
        // and the assistant 2.0 / 2, that is 1.0.
        const int id = generar();
        QVERIFY(id > 0);
        const double stockOrigen = fuera(QStringLiteral("SELECT SUM(STOCKACTUAL1) FROM ARTICULOSALMACEN WHERE ALMACEN = 1")).toDouble();
        // The yardstick of the whole test, taken while the load is pending: the part, the notes
        // and the loaded totals must each add up to it, and the sold total to one unit less.
        const double cargadas = fuera(QStringLiteral("SELECT SUM(UNIDADES_CARGADAS1) FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1").arg(id)).toDouble();
        QVERIFY(cargadas > 0);

        // Shown pending: its orders, and totals from one grouped query.
        m_liq->AbrirReparto(id);
        QCOMPARE(m_liq->ListaIds(), (QVector<int>{1, 3}));
        // The counter is never reset here, so the cost of the call is the difference between two
        // readings.
        const qint64 antes = m_rep->SentenciasEnviadas;
        // The second argument is the state of the load: 0 while pending, 1 further down once it is
        // loaded. The totals then come from order lines in the first case and agree with the
        // loaded units in the second.
        const TotalesCargaReparto t0 = m_liq->CalcularTotalesCarga(id, 0);
        QCOMPARE(m_rep->SentenciasEnviadas - antes, qint64(2));   // the totals and the truck, whatever the orders
        QCOMPARE(t0.Documentos, 2);
        // The expected figure is taken straight from the order lines, with lines that have nothing
        // left to deliver kept out.
        QCOMPARE(t0.Unidades, fuera(QStringLiteral("SELECT SUM(CANTIDADALBARANARSTOCK1) FROM LINEASPEDIDOVENTA "
                                                    "WHERE PEDIDOVENTA IN (1, 3) AND CANTIDADALBARANARSTOCK1 > 0")).toDouble());

        // 1. Confirmation with a transfer part.
        QCOMPARE(confirmar(id), ResultadoPaso::Hecho);
        // One question for the whole load, though it carries two orders.
        QCOMPARE(m_seriesPedidas, 1);
        QCOMPARE(cab(id, QStringLiteral("ESTADO")).toInt(), 1);
        QCOMPARE(cab(id, QStringLiteral("CONFIRMACION_USUARIO")).toInt(), kUsuario);
        QCOMPARE(cab(id, QStringLiteral("CONFIRMACION_FECHA")).toDateTime(), kAhora);
        // The confirmation stores the id of the part in the header; later this link is what ties
        // the load to the stock already moved.
        const int parte = cab(id, QStringLiteral("IDPARTEALMACEN_CARGA")).toInt();
        QVERIFY(parte > 0);
        // The part carries the load's number in its reference, so load 7 would give 'REPARTO 7';
        // finding exactly one also proves that the series picked in the callback was used.
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM PARTEALMACEN WHERE SERIEDOCUMENTO = %1 AND REFERENCIAPARTE = 'REPARTO %2'")
                           .arg(kSerie).arg(id)).toInt(), 1);
        // What left the store must equal what the load carries, unit for unit.
        QCOMPARE(fuera(QStringLiteral("SELECT SUM(CANTIDADSTOCK1) FROM LINEASPARTEALMACEN WHERE PARTEALMACEN = %1").arg(parte)).toDouble(), cargadas);
        QCOMPARE(m_arranques.size(), 1);
        QVERIFY(m_arranques.at(0).programa.endsWith(ProgramasAnexos::kModuloRVK));
        // The first seven arguments are skipped and the rest compared as a list, so an argument
        // added at the end would fail here too. The driver goes by his code and not by his id, and
        // the code is trimmed before it is compared.
        QCOMPARE(m_arranques.at(0).argumentos.mid(7),
                 (QStringList{QStringLiteral("1"), fuera(QStringLiteral("SELECT CODIGO FROM REPARTIDORES WHERE IDREPARTIDORES = %1").arg(kConductor)).toString().trimmed(),
                              QStringLiteral("1"), QString::number(id)}));
        // One message for the load, not one for each order.
        QCOMPARE(m_mensajes.size(), 1);
        QCOMPARE(m_mensajes.at(0).mensaje, EnlaceHost::kImprimirAlbaranesReparto);
        QCOMPARE(m_mensajes.at(0).id, qint64(id));
        Q_UNUSED(stockOrigen);

        // A second confirmation does nothing, silently.
        const QString confirmado = foto(id);
        // The state is no longer pending, so the call turns back before touching anything: the
        // picture stays equal and no second load sheet starts.
        QCOMPARE(confirmar(id), ResultadoPaso::NoProcede);
        QCOMPARE(foto(id), confirmado);
        QCOMPARE(m_arranques.size(), 1);

        // 2. The host makes one note per order; asked again, nothing more.
        QCOMPARE(notasDelHost(id), 2);
        // A repeated request must be harmless, as the same message could reach the host twice; the
        // count of 0 shows that no order got a second note.
        QCOMPARE(notasDelHost(id), 0);
        // Making the notes also fills the link from each load line to its note line. The later
        // corrections and the settlement are checked through this link, so no line may be left
        // without it.
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1 AND LINEAALBARAN IS NULL").arg(id)).toInt(), 0);
        QCOMPARE(fuera(QStringLiteral("SELECT SUM(L.CANTIDADSTOCK1) FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA "
                                      "WHERE A.NUMEROREPARTO = %1").arg(id)).toDouble(), cargadas);
        // The order line and the note line of each load line must also be joined in the link
        // table. Comparing the two counts catches a missing link as well as a double one.
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM LINEASPEDIDOALBARANVENTA P JOIN REPARTOSLINEAS R ON R.LINEAALBARAN = P.LINEAALBARANVENTA "
                                      "AND R.LINEAPEDIDO = P.LINEAPEDIDOVENTA WHERE R.REPARTOCABECERA = %1").arg(id)).toInt(),
                 fuera(QStringLiteral("SELECT COUNT(*) FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1").arg(id)).toInt());

        // Shown loaded: its notes.
        m_liq->AbrirReparto(id);
        // For a pending load the same list held order ids; now that the load has been opened again
        // as loaded, it holds note ids.
        QCOMPARE(m_liq->ListaIds().size(), 2);
        QVERIFY(!m_liq->HayAlbaranesFacturados());
        const TotalesCargaReparto t1 = m_liq->CalcularTotalesCarga(id, 1);
        QCOMPARE(t1.Unidades, cargadas);

        // 3. Scanned at dispatch and at delivery.
        const int nota = m_liq->ListaIds().at(0);
        {
            // The scan window works on the same session as the settlement; the block ends its life
            // before the note lines are opened for editing.
            TValidacionEan ean(*m_datos, id);
            ean.Cargar();
            QCOMPARE(ean.Titulo(), M::EanCarga);
            // The first reading of a note with no state yet ships it. The second, in the same
            // window, asks whether it is being delivered, because the code was already read here.
            QCOMPARE(ean.Leer(QString::number(nota)), TValidacionEan::Resultado::Expedido);
            // The answer has to be queued before the reading, since the dialog is raised and
            // answered inside Leer.
            m_dlg->responder(T::SiNo, true);
            QCOMPARE(ean.Leer(QString::number(nota)), TValidacionEan::Resultado::Entregado);
        }
        // Read in one text: transport 2, confirmation 2, ready to invoice 1, then the two users.
        // With kUsuario at 5 the expected text is 2/2/1/5/5.
        QCOMPARE(fuera(QStringLiteral("SELECT ESTADO_TRANSPORTE || '/' || ESTADO_CONFIRMACION || '/' || ESTADO_LISTOFACTURAR || '/' || "
                                      "COMPLETADO_IDUSUARIO || '/' || MARCARFACT_IDUSUARIO FROM ALBARANESVENTA WHERE IDALBARANESVENTA = %1").arg(nota)).toString(),
                 QStringLiteral("2/2/1/%1/%1").arg(kUsuario));

        // 4. One line corrected from what was delivered: one unit less.
        m_liq->AbrirLineasAlbaran(nota, kOrigen);
        QVERIFY(!m_liq->tLineasAlbaranVenta.Vacio());
        // The id and the quantity are taken from the current row before editing; all the figures
        // expected below are worked out from c1.
        const int linea = m_liq->tLineasAlbaranVenta.Valor(QStringLiteral("IDLINEASALBARANVENTA")).toInt();
        const double c1 = m_liq->tLineasAlbaranVenta.Valor(QStringLiteral("CANTIDADSTOCK1")).toDouble();
        // Guards the subtraction: with less than one unit the corrected line would fall below
        // nothing and turn into a return, which is another case.
        QVERIFY(c1 >= 1);
        // Edit, change, Post: the database is written at Post, so the checks below read from
        // outside only after it.
        m_liq->tLineasAlbaranVenta.Edit();
        m_liq->tLineasAlbaranVenta.SetValor(QStringLiteral("CANTIDADSTOCK1"), c1 - 1);
        m_liq->tLineasAlbaranVenta.Post();
        // A single Post has to reach both tables. If the load line kept the old quantity, the
        // settlement would count a unit that was not delivered.
        QCOMPARE(fuera(QStringLiteral("SELECT UNIDADES_CARGADAS1 FROM REPARTOSLINEAS WHERE LINEAALBARAN = %1").arg(linea)).toDouble(), c1 - 1);
        QCOMPARE(fuera(QStringLiteral("SELECT CANTIDADSTOCK1 FROM LINEASALBARANVENTA WHERE IDLINEASALBARANVENTA = %1").arg(linea)).toDouble(), c1 - 1);
        // The line's amount is worked out again from its units, and the
        // note owes the sum of its lines' bases and taxes.
        QCOMPARE(qRound64(fuera(QStringLiteral("SELECT IMPORTEBRUTO FROM LINEASALBARANVENTA WHERE IDLINEASALBARANVENTA = %1").arg(linea)).toDouble() * 100),
                 qRound64((c1 - 1) * fuera(QStringLiteral("SELECT PRECIO FROM LINEASALBARANVENTA WHERE IDLINEASALBARANVENTA = %1").arg(linea)).toDouble() * 100));
        // Compared in whole cents, because a sum of doubles and a stored amount can differ in the
        // last binary digits while being the same money.
        QCOMPARE(qRound64(fuera(QStringLiteral("SELECT IMPORTEALBARAN FROM ALBARANESVENTA WHERE IDALBARANESVENTA = %1").arg(nota)).toDouble() * 100),
                 qRound64(fuera(QStringLiteral("SELECT COALESCE(SUM(BASEIMPONIBLE), 0) + COALESCE(SUM(IMPORTEIVA), 0) + COALESCE(SUM(IMPORTERECARGO), 0) FROM LINEASALBARANVENTA "
                                               "WHERE ALBARANVENTA = %1").arg(nota)).toDouble() * 100));

        // 5. Goods settled.
        QCOMPARE(m_liq->ValidarLiquidacion(id), ResultadoPaso::Hecho);
        // The states in order: 0 pending, 1 loaded, 2 settled.
        QCOMPARE(cab(id, QStringLiteral("ESTADO")).toInt(), 2);
        QCOMPARE(cab(id, QStringLiteral("VALIDACION_USUARIO")).toInt(), kUsuario);
        QCOMPARE(cab(id, QStringLiteral("VALIDACION_FECHA")).toDateTime(), kAhora);
        // Sold units are filled by the settlement from what the line holds after the correction,
        // not from what was loaded at first.
        QCOMPARE(fuera(QStringLiteral("SELECT UNIDADES_VENDIDAS1 FROM REPARTOSLINEAS WHERE LINEAALBARAN = %1").arg(linea)).toDouble(), c1 - 1);
        // One line lost one unit and the others are sold as loaded, so the total falls by exactly
        // 1: with 40 loaded it would be 39.
        QCOMPARE(cab(id, QStringLiteral("TOTAL_UNIDADES_VENDIDAS1")).toDouble(), cargadas - 1);
        // Commissions: the driver by his rules, the assistant (rules at
        // half the value) in his own place, the empty places at zero.
        double conductor = 0, ayudante = 0;
        // Each name completes a column for each place in the crew, as in COMISION_CONDUCTOR_LITROS
        // and COMISION_AYUDANTE1_LITROS.
        for (const char *tipo : {"LITROS", "RET", "NO_RET", "UNIDADES"}) {
            const double d = cab(id, QStringLiteral("COMISION_CONDUCTOR_%1").arg(QLatin1String(tipo))).toDouble();
            const double a = cab(id, QStringLiteral("COMISION_AYUDANTE1_%1").arg(QLatin1String(tipo))).toDouble();
            // Stored amounts may be rounded, so exact halves cannot be asked for: 1.23 halves to
            // 0.615 and may be held as 0.61 or 0.62, which is off by 0.005 and within the margin.
            // The kind is printed when the check fails.
            QVERIFY2(qAbs(a - d / 2) <= 0.011, tipo);
            // This load has one assistant; his commission must not be repeated in the second
            // place.
            QCOMPARE(cab(id, QStringLiteral("COMISION_AYUDANTE2_%1").arg(QLatin1String(tipo))).toDouble(), 0.0);
            conductor += d;
            ayudante += a;
        }
        // Needed besides the loop, which would also pass with all the commissions at zero.
        QVERIFY(conductor > 0);
        QVERIFY(ayudante > 0);

        // A second settlement is refused with its message and changes nothing.
        const QString liquidado = foto(id);
        // Unlike the second confirmation, which is silent, this refusal tells the user that the
        // load is not in the loaded state.
        QCOMPARE(m_liq->ValidarLiquidacion(id), ResultadoPaso::NoProcede);
        QCOMPARE(m_dlg->llamadas.constLast().texto, M::NoCargado);
        QCOMPARE(foto(id), liquidado);
        QVERIFY(m_dlg->inesperados.isEmpty());
    }

    // A load that stays in its store: no series, no part; with the host
    // closed the load is confirmed, the load sheet starts and the user is told.
    void confirmarSinTraspasoConHostCerrado()
    {
        // Origin and destination are the same store, so there is no stock to move.
        const int id = generar(kOrigen);
        QVERIFY(id > 0);
        // Counted beforehand because the database copied may already hold parts; what matters is
        // that the number does not grow.
        const int partes = fuera(QStringLiteral("SELECT COUNT(*) FROM PARTEALMACEN")).toInt();
        // Closed before confirming: the message to the host goes out during that call.
        m_hostAbierto = false;
        // The closed host does not turn the result into a failure: the load is confirmed in the
        // database and the missing host is only reported.
        QCOMPARE(confirmar(id), ResultadoPaso::Hecho);
        QCOMPARE(m_seriesPedidas, 0);
        QCOMPARE(cab(id, QStringLiteral("ESTADO")).toInt(), 1);
        // The link stays NULL and is not set to 0, so "no part" and "part number" cannot be mixed
        // up.
        QVERIFY(cab(id, QStringLiteral("IDPARTEALMACEN_CARGA")).isNull());
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM PARTEALMACEN")).toInt(), partes);
        // The load sheet does not depend on the host, so its start is noted although no message
        // was delivered.
        QCOMPARE(m_arranques.size(), 1);
        QVERIFY(m_mensajes.isEmpty());
        // The notice about the host is the last dialog shown, so nothing after it hides it from
        // the user.
        QCOMPARE(m_dlg->llamadas.constLast().tipo, T::AvisoError);
        QCOMPARE(m_dlg->llamadas.constLast().corto, MensajesEnlace::kHostNoAbiertoCorto);
    }

    // Stock moves once: a load put back to pending by hand after its
    // transfer, or a cancelled series, gets no (second) part.
    void stockNuncaDosVeces()
    {
        const int id = generar();
        // The series dialog cancelled: nothing at all.
        const QString pendiente = foto(id);
        // The summary is accepted and the series refused: 0 stands for a cancelled choice, and by
        // then the confirmation must not have written anything.
        QCOMPARE(m_liq->ConfirmarCarga(id, [](const ResumenCargaReparto &) { return true; },
                                       [](const QVector<TLiquidacionRepartos::Serie> &) { return 0; }),
                 ResultadoPaso::NoProcede);
        QCOMPARE(foto(id), pendiente);
        // The summary closed: nothing either.
        QCOMPARE(m_liq->ConfirmarCarga(id, [](const ResumenCargaReparto &r) { return r.Pedidos < 0; }, {}), ResultadoPaso::NoProcede);
        // The summary callback above says no, since a number of orders is never below zero. The
        // series callback was passed empty, so the refusal has to come before a series is asked
        // for.
        QCOMPARE(foto(id), pendiente);

        QCOMPARE(confirmar(id), ResultadoPaso::Hecho);
        // The part and the number of part lines are kept to show that the second confirmation
        // neither replaces the part nor adds lines to it.
        const int parte = cab(id, QStringLiteral("IDPARTEALMACEN_CARGA")).toInt();
        const int lineasParte = fuera(QStringLiteral("SELECT COUNT(*) FROM LINEASPARTEALMACEN")).toInt();
        // Ctrl+X on the state list: back to pending, confirmed again.
        admin(QStringLiteral("UPDATE REPARTOSCABECERA SET ESTADO = 0 WHERE IDREPARTOSCABECERA = %1").arg(id));
        // Set back to zero because the first confirmation already asked once; the check below must
        // count the second alone.
        m_seriesPedidas = 0;
        // The update by hand changed ESTADO alone, so the header still names its part. The load is
        // confirmed again, but without a series question and without moving stock a second time.
        QCOMPARE(confirmar(id), ResultadoPaso::Hecho);
        QCOMPARE(m_seriesPedidas, 0);
        QCOMPARE(cab(id, QStringLiteral("ESTADO")).toInt(), 1);
        QCOMPARE(cab(id, QStringLiteral("IDPARTEALMACEN_CARGA")).toInt(), parte);
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM LINEASPARTEALMACEN")).toInt(), lineasParte);
    }

    // A failure at any step of the confirmation or the settlement: the
    // message says so, and another user sees the load exactly as before.
    void falloAMitad_data()
    {
        // The column says which of the two operations is broken; the second holds the name of the
        // step after which it breaks. ESTADO is a step of both, so the name alone would not be
        // enough.
        QTest::addColumn<bool>("liquidar");
        QTest::addColumn<QString>("paso");
        // The names must match, letter for letter, what is handed to DespuesDePaso; a name that
        // never comes up would let the operation finish, and the row would fail on the result.
        QTest::newRow("confirm: transfer") << false << QStringLiteral("PRCREAR_PA_TRASPASO_CARGA");
        QTest::newRow("confirm: state") << false << QStringLiteral("ESTADO");
        QTest::newRow("confirm: totals") << false << QStringLiteral("PRCALCULARTOTALESREPARTO");
        QTest::newRow("settle: state") << true << QStringLiteral("ESTADO");
        QTest::newRow("settle: delivered figures") << true << QStringLiteral("PRACTUALIZARREPARTO_RVK");
        QTest::newRow("settle: commissions") << true << QStringLiteral("PRCALCULOCOMISIONESCOMPLEJASREP");
    }
    void falloAMitad()
    {
        QFETCH(bool, liquidar);
        QFETCH(QString, paso);
        const int id = generar();
        // A settlement needs a loaded load with its notes. This is prepared before the hook is
        // set, or the hook would break the preparation on the shared step ESTADO.
        if (liquidar) {
            QCOMPARE(confirmar(id), ResultadoPaso::Hecho);
            QCOMPARE(notasDelHost(id), 2);
        }
        // Taken after the preparation, since this is the state the failure has to return to:
        // loaded with notes for a settlement, pending for a confirmation.
        const QString antes = foto(id);
        // The preparation of a settlement has already left a start and a message; without emptying
        // the lists they would look like effects of the failed run.
        m_arranques.clear();
        m_mensajes.clear();
        // Called after each step with its name; throwing here stands for a database error once
        // that step has already done its work, so there is something to undo.
        m_liq->DespuesDePaso = [&](const QString &p) {
            if (p == paso)
                throw FbError({335544517}, QStringLiteral("fallo provocado"), -836);
        };
        // The error must not come out of the call: it is turned into the result Fallido and a
        // message.
        QCOMPARE(liquidar ? m_liq->ValidarLiquidacion(id) : confirmar(id), ResultadoPaso::Fallido);
        // Taken out so that the retry can pass, and because the lambda refers to the local
        // variable paso, which ends with this function.
        m_liq->DespuesDePaso = {};
        // The work of the steps done before the error must be gone too; for a confirmation that
        // includes the part, its lines and the link in the header.
        QCOMPARE(foto(id), antes);
        // The message takes two values in this order: the number of the load and the text of the
        // error that stopped it.
        QCOMPARE(m_dlg->llamadas.constLast().texto,
                 (liquidar ? M::RepartoNoLiquidado : M::CargaNoConfirmada).arg(id).arg(QStringLiteral("fallo provocado")));
        // Nothing outside the database happened either.
        QVERIFY(m_arranques.isEmpty());
        QVERIFY(m_mensajes.isEmpty());
        // And it can be tried again.
        QCOMPARE(liquidar ? m_liq->ValidarLiquidacion(id) : confirmar(id), ResultadoPaso::Hecho);
        // The retry runs on the same objects and session, so this also shows that the failure left
        // no transaction or state behind that would stop the next attempt.
        QCOMPARE(cab(id, QStringLiteral("ESTADO")).toInt(), liquidar ? 2 : 1);
    }

    // Deleting a pending load leaves nothing of it: no header, no line,
    // no order and no note carrying its number.
    // "A Albaranar 1" of a pending order line: the order line and the load
    // lines that came from it take the value together; more than is pending
    // is refused and writes nothing.
    void aAlbaranar()
    {
        const int id = generar();
        QVERIFY(id > 0);
        m_liq->AbrirReparto(id);
        // A line with more than one unit is chosen so that setting it to 1 is a real change; the
        // order makes each run pick the same line.
        const int linea = fuera(QStringLiteral("SELECT FIRST 1 RL.LINEAPEDIDO FROM REPARTOSLINEAS RL "
                                               "JOIN LINEASPEDIDOVENTA L ON L.IDLINEASPEDIDOVENTA = RL.LINEAPEDIDO "
                                               "WHERE RL.REPARTOCABECERA = %1 AND L.CANTIDADALBARANARSTOCK1 > 1 "
                                               "ORDER BY RL.LINEAPEDIDO").arg(id)).toInt();
        QVERIFY(linea > 0);
        // The pending lines are opened by order, so the order is looked up from the line chosen.
        const int pedido = fuera(QStringLiteral("SELECT PEDIDOVENTA FROM LINEASPEDIDOVENTA WHERE IDLINEASPEDIDOVENTA = %1").arg(linea)).toInt();
        m_rep->AbrirLineasPedidosRepartoPendientes(pedido, kOrigen);
        // A function and not a value: the quantity is read again from outside at each call, before
        // and after each change.
        auto enPedido = [&] {
            return fuera(QStringLiteral("SELECT CANTIDADALBARANARSTOCK1 FROM LINEASPEDIDOVENTA WHERE IDLINEASPEDIDOVENTA = %1").arg(linea)).toDouble();
        };
        // Ordered and loaded units joined in one text, which serves only to compare before and
        // after the refused change.
        auto enCarga = [&] {
            return fuera(QStringLiteral("SELECT MIN(UNIDADES_PEDIDAS1) || '/' || MAX(UNIDADES_CARGADAS1) FROM REPARTOSLINEAS "
                                        "WHERE LINEAPEDIDO = %1 AND REPARTOCABECERA = %2").arg(linea).arg(id)).toString();
        };
        // The quantity the line has pending at the start, above 1 by the choice made earlier; the
        // refused value is built from it.
        const double antes = enPedido();
        m_liq->CambiarAAlbaranar(id, linea, 1);
        QCOMPARE(enPedido(), 1.0);
        // Checked first because the next query counts the lines that differ, and it would give 0
        // just as well if there were no lines.
        QVERIFY(fuera(QStringLiteral("SELECT COUNT(*) FROM REPARTOSLINEAS WHERE LINEAPEDIDO = %1 AND REPARTOCABECERA = %2")
                          .arg(linea).arg(id)).toInt() > 0);
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM REPARTOSLINEAS WHERE LINEAPEDIDO = %1 AND REPARTOCABECERA = %2 "
                                      "AND (UNIDADES_PEDIDAS1 <> 1 OR UNIDADES_CARGADAS1 <> 1)").arg(linea).arg(id)).toInt(), 0);

        const QString cargaAntes = enCarga();
        // Well above what the line had pending. The refusal comes as an exception, not as a result
        // value, so a caller has to catch it.
        QVERIFY_THROWS_EXCEPTION(ErrorCubalia, m_liq->CambiarAAlbaranar(id, linea, antes + 1000));
        // The order line keeps the 1 of the accepted change, not the quantity it had at the start.
        QCOMPARE(enPedido(), 1.0);
        QCOMPARE(enCarga(), cargaAntes);
    }

    // Ties the load to rows that a plain deletion by its own orders would not meet, then checks
    // each table that can carry the number of the load.
    void eliminarPendiente()
    {
        const int id = generar();
        // A note joined to the load, and a load line not from a pending line.
        admin(QStringLiteral("UPDATE ALBARANESVENTA SET NUMEROREPARTO = %1, REPARTIDOR = 1 WHERE IDALBARANESVENTA = 1").arg(id));
        // This load line names a note line and no order line, so it would be left behind if the
        // deletion went from order line to load line.
        admin(QStringLiteral("INSERT INTO REPARTOSLINEAS (IDREPARTOSLINEAS, REPARTOCABECERA, ARTICULO, UNIDADES_PEDIDAS1, LINEAALBARAN) "
                             "VALUES (GEN_ID(GENIDREPARTOSLINEAS, 1), %1, 1, 0, 1)").arg(id));
        // Order 5 hangs on the load through the barrels column alone; clearing by NUMEROREPARTO
        // would pass it by.
        admin(QStringLiteral("UPDATE PEDIDOSVENTA SET NUMEROREPARTO_SOLO_BARRILES = %1 WHERE IDPEDIDOSVENTA = 5").arg(id));
        m_dlg->responder(T::SiNo, false);
        QCOMPARE(m_liq->EliminarReparto(id), ResultadoPaso::NoProcede);
        // After a "no" the header must still be there; the count reads 1 here and 0 after the
        // "yes".
        QCOMPARE(cab(id, QStringLiteral("COUNT(*)")).toInt(), 1);
        m_dlg->responder(T::SiNo, true);
        QCOMPARE(m_liq->EliminarReparto(id), ResultadoPaso::Hecho);
        // The question is still the last dialog, so a deletion that goes well adds no message of
        // its own.
        QCOMPARE(m_dlg->llamadas.constLast().texto, M::EliminarReparto);
        QCOMPARE(cab(id, QStringLiteral("COUNT(*)")).toInt(), 0);
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1").arg(id)).toInt(), 0);
        // The orders themselves survive and are free for another load. Counting to 2 proves both
        // things at once: they exist and all four columns are empty.
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA IN (1, 3) AND NUMEROREPARTO IS NULL "
                                      "AND REPARTIDOR IS NULL AND FECHAREPARTO IS NULL AND NUMEROREPARTO_SOLO_BARRILES IS NULL")).toInt(), 2);
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM PEDIDOSVENTA WHERE NUMEROREPARTO_SOLO_BARRILES = %1").arg(id)).toInt(), 0);
        // Note 1 had both its load and its driver set above, so both must be cleared; the second
        // half of the condition looks at the driver apart from the number.
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM ALBARANESVENTA WHERE NUMEROREPARTO = %1 OR (IDALBARANESVENTA = 1 AND REPARTIDOR IS NOT NULL)").arg(id)).toInt(), 0);

        // A loaded load is not deleted.
        const int otro = generar();
        // The second load can take the same orders 1 and 3, since the deletion set them free.
        QCOMPARE(confirmar(otro), ResultadoPaso::Hecho);
        // No answer was queued: the refusal has to come from the state of the load, before any
        // question.
        QCOMPARE(m_liq->EliminarReparto(otro), ResultadoPaso::NoProcede);
        QCOMPARE(m_dlg->llamadas.constLast().texto, M::SoloPendientesSeBorran);
        QCOMPARE(cab(otro, QStringLiteral("COUNT(*)")).toInt(), 1);
    }

    // New note line, F8, and an invoiced note whose lines cannot change.
    void lineasDeAlbaran()
    {
        const int id = generar();
        QCOMPARE(confirmar(id), ResultadoPaso::Hecho);
        QCOMPARE(notasDelHost(id), 2);
        // Opened after the host made the notes, so that the list gives note ids;
        // AbrirLineasAlbaran needs one of those.
        m_liq->AbrirReparto(id);
        const int nota = m_liq->ListaIds().at(0);
        // Both queries are kept as text and run again after each change, so the stored total is
        // compared with the lines as they stand at that moment.
        const QString total = QStringLiteral("SELECT IMPORTEALBARAN FROM ALBARANESVENTA WHERE IDALBARANESVENTA = %1").arg(nota);
        // What the note owes: its lines' bases and taxes.
        const QString suma = QStringLiteral("SELECT COALESCE(SUM(BASEIMPONIBLE), 0) + COALESCE(SUM(IMPORTEIVA), 0) + COALESCE(SUM(IMPORTERECARGO), 0) "
                                            "FROM LINEASALBARANVENTA WHERE ALBARANVENTA = %1").arg(nota);
        m_liq->AbrirLineasAlbaran(nota, kOrigen);

        // A new line of 6 units of article 1, at 2.50.
        const int lineasReparto = fuera(QStringLiteral("SELECT COUNT(*) FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1").arg(id)).toInt();
        // A reference to the same dataset in m_liq: when AbrirLineasAlbaran is called again below,
        // d shows the newly opened rows.
        TLineasAlbaranReparto &d = m_liq->tLineasAlbaranVenta;
        // The new row already comes with its state and its note filled in, without the test
        // setting them.
        d.Append();
        QCOMPARE(d.Valor(QStringLiteral("ESTADO")).toString(), QStringLiteral("P"));
        QCOMPARE(d.Valor(QStringLiteral("ALBARANVENTA")).toInt(), nota);
        // The article goes first and the price after it, so the 2.50 of the test stands whatever
        // the article may bring with it.
        m_liq->ArticuloLineaAlbaran(d, 1);
        QCOMPARE(d.Valor(QStringLiteral("ARTICULO")).toInt(), 1);
        d.SetValor(QStringLiteral("CANTIDADSTOCK1"), 6.0);
        d.SetValor(QStringLiteral("PRECIO"), 2.5);
        d.Post();
        // Read after Post, when the row has its final id; it is the key to both the note line and
        // its load line.
        const int nueva = d.Valor(QStringLiteral("IDLINEASALBARANVENTA")).toInt();
        QVERIFY(nueva > 0);
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1").arg(id)).toInt(), lineasReparto + 1);
        // One load line with 6 ordered, 6 loaded and 0 sold, as sold units wait for the
        // settlement. The casts drop the decimals, so that the text reads 6 and can be compared as
        // written.
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) || '/' || CAST(MAX(UNIDADES_PEDIDAS1) AS INTEGER) || '/' || CAST(MAX(UNIDADES_CARGADAS1) AS INTEGER) || '/' || CAST(MAX(UNIDADES_VENDIDAS1) AS INTEGER) "
                                      "FROM REPARTOSLINEAS WHERE LINEAALBARAN = %1").arg(nueva)).toString(),
                 QStringLiteral("1/6/6/0"));
        QCOMPARE(qRound64(fuera(total).toDouble() * 100), qRound64(fuera(suma).toDouble() * 100));
        // The amount was never set by the test, so a positive value shows that saving worked it
        // out.
        QVERIFY(fuera(QStringLiteral("SELECT IMPORTELINEA FROM LINEASALBARANVENTA WHERE IDLINEASALBARANVENTA = %1").arg(nueva)).toDouble() > 0);

        // F8 on it: answered no, then yes.
        m_dlg->responder(T::SiNo, false);
        QCOMPARE(m_liq->EliminarLineaAlbReparto(nueva), ResultadoPaso::NoProcede);
        QCOMPARE(m_dlg->llamadas.constLast().texto, M::BorrarLinea);
        m_dlg->responder(T::SiNo, true);
        // Both ends of the pair go together: the checks below look for the note line and for the
        // load line that named it. One left alone would put the load and its notes out of step.
        QCOMPARE(m_liq->EliminarLineaAlbReparto(nueva), ResultadoPaso::Hecho);
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM LINEASALBARANVENTA WHERE IDLINEASALBARANVENTA = %1").arg(nueva)).toInt(), 0);
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM REPARTOSLINEAS WHERE LINEAALBARAN = %1").arg(nueva)).toInt(), 0);
        // The note's total must come down as well, which is why it is compared again with the
        // lines that remain.
        QCOMPARE(qRound64(fuera(total).toDouble() * 100), qRound64(fuera(suma).toDouble() * 100));

        // Invoiced: no edit, no F8.
        admin(QStringLiteral("UPDATE ALBARANESVENTA SET FACTURAVENTA = 1 WHERE IDALBARANESVENTA = %1").arg(nota));
        // The note was marked invoiced from outside the session, so the load is opened again
        // before asking about it.
        m_liq->AbrirReparto(id);
        QVERIFY(m_liq->HayAlbaranesFacturados());
        m_liq->AbrirLineasAlbaran(nota, kOrigen);
        // The dataset stands on a line of the invoiced note; its id and quantity are kept to show
        // at the end that nothing was written.
        const int linea = d.Valor(QStringLiteral("IDLINEASALBARANVENTA")).toInt();
        const double c1 = d.Valor(QStringLiteral("CANTIDADSTOCK1")).toDouble();
        // Refused without a queued answer: the invoice is checked before the user would be asked
        // to confirm.
        QCOMPARE(m_liq->EliminarLineaAlbReparto(linea), ResultadoPaso::NoProcede);
        QVERIFY(m_dlg->llamadas.constLast().texto.contains(QStringLiteral("facturado")));
        d.Edit();
        d.SetValor(QStringLiteral("CANTIDADSTOCK1"), c1 + 1);
        // Edit and the change of value are let through, and the refusal comes at Post, where the
        // line would be written.
        QVERIFY_THROWS_EXCEPTION(ErrorCubalia, d.Post());
        // The failed Post leaves the row with the rejected quantity still in edit; Cancel drops it
        // before anything else uses the dataset.
        d.Cancel();
        QCOMPARE(fuera(QStringLiteral("SELECT CANTIDADSTOCK1 FROM LINEASALBARANVENTA WHERE IDLINEASALBARANVENTA = %1").arg(linea)).toDouble(), c1);
    }

    // A return collected on the road: a note line below nothing is saved
    // through the host like any other, travels in the load with its negative
    // figures, and the goods settlement counts it against what was sold.
    void lineaDevolucion()
    {
        const int id = generar();
        QCOMPARE(confirmar(id), ResultadoPaso::Hecho);
        QCOMPARE(notasDelHost(id), 2);
        // Summed before the return is added, so that the final sold total can be given as this
        // figure less what came back.
        const double cargadas = fuera(QStringLiteral("SELECT SUM(UNIDADES_CARGADAS1) FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1").arg(id)).toDouble();
        m_liq->AbrirReparto(id);
        const int nota = m_liq->ListaIds().at(0);
        m_liq->AbrirLineasAlbaran(nota, kOrigen);
        TLineasAlbaranReparto &d = m_liq->tLineasAlbaranVenta;
        d.Append();
        m_liq->ArticuloLineaAlbaran(d, 1);
        // A return is an ordinary line with its quantity below zero; nothing else marks it.
        d.SetValor(QStringLiteral("CANTIDADSTOCK1"), -3.0);
        d.SetValor(QStringLiteral("PRECIO"), 2.5);
        d.Post();
        const int devolucion = d.Valor(QStringLiteral("IDLINEASALBARANVENTA")).toInt();
        QVERIFY(devolucion > 0);
        QCOMPARE(fuera(QStringLiteral("SELECT CANTIDADSTOCK1 FROM LINEASALBARANVENTA WHERE IDLINEASALBARANVENTA = %1").arg(devolucion)).toDouble(), -3.0);
        // One query, run three times to follow the line: 1/-3/-3/0 when saved, 1/-3/-4/0 when
        // corrected and 1/-3/-4/-4 when settled.
        const QString lineaReparto = QStringLiteral("SELECT COUNT(*) || '/' || CAST(MAX(UNIDADES_PEDIDAS1) AS INTEGER) || '/' || "
                                                    "CAST(MAX(UNIDADES_CARGADAS1) AS INTEGER) || '/' || CAST(MAX(UNIDADES_VENDIDAS1) AS INTEGER) "
                                                    "FROM REPARTOSLINEAS WHERE LINEAALBARAN = %1").arg(devolucion);
        QCOMPARE(fuera(lineaReparto).toString(), QStringLiteral("1/-3/-3/0"));
        // The note's total takes the return off: it owes its lines' bases
        // and taxes.
        QVERIFY(fuera(QStringLiteral("SELECT IMPORTELINEA FROM LINEASALBARANVENTA WHERE IDLINEASALBARANVENTA = %1").arg(devolucion)).toDouble() < 0);
        // The negative amounts enter the sum with their sign, so the same rule as for sales holds:
        // the total equals the lines, compared in cents.
        QCOMPARE(qRound64(fuera(QStringLiteral("SELECT IMPORTEALBARAN FROM ALBARANESVENTA WHERE IDALBARANESVENTA = %1").arg(nota)).toDouble() * 100),
                 qRound64(fuera(QStringLiteral("SELECT COALESCE(SUM(BASEIMPONIBLE), 0) + COALESCE(SUM(IMPORTEIVA), 0) + COALESCE(SUM(IMPORTERECARGO), 0) "
                                               "FROM LINEASALBARANVENTA WHERE ALBARANVENTA = %1").arg(nota)).toDouble() * 100));

        // Corrected: four came back, not three.
        QVERIFY(d.Localizar(QStringLiteral("IDLINEASALBARANVENTA"), devolucion));
        // The line is looked up by its id first, so the correction falls on the return whatever
        // row the dataset was left on.
        d.Edit();
        d.SetValor(QStringLiteral("CANTIDADSTOCK1"), -4.0);
        d.Post();
        // A correction changes the loaded units and leaves the ordered ones at -3, so the
        // difference between the two stays visible.
        QCOMPARE(fuera(lineaReparto).toString(), QStringLiteral("1/-3/-4/0"));

        QCOMPARE(m_liq->ValidarLiquidacion(id), ResultadoPaso::Hecho);
        QCOMPARE(fuera(lineaReparto).toString(), QStringLiteral("1/-3/-4/-4"));
        // The return counts against the sales with its corrected quantity: 50 loaded and 4
        // returned would give 46 sold.
        QCOMPARE(cab(id, QStringLiteral("TOTAL_UNIDADES_VENDIDAS1")).toDouble(), cargadas - 4);
        // The total in the header must also match its own lines, so a return taken off in one
        // place and not in the other is caught.
        QCOMPARE(cab(id, QStringLiteral("TOTAL_UNIDADES_VENDIDAS1")).toDouble(),
                 fuera(QStringLiteral("SELECT SUM(UNIDADES_VENDIDAS1) FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1").arg(id)).toDouble());
        QVERIFY(m_dlg->inesperados.isEmpty());
        // Looks through all the dialogs of the test, not just the last, for a complaint about a
        // negative quantity.
        QVERIFY(std::none_of(m_dlg->llamadas.cbegin(), m_dlg->llamadas.cend(),
                             [](const DialogosGuionados::Llamada &l) { return l.texto.contains(QStringLiteral("negativa")); }));
    }

    // Each scan moves the note one step and is seen at once by another
    // connection, in the name of the connected user.
    void lecturas_data()
    {
        QTest::addColumn<int>("estado");      // ESTADO_TRANSPORTE before
        QTest::addColumn<bool>("leida");      // scanned already in this window
        QTest::addColumn<int>("respuesta");   // -1 no question expected; 0 no; 1 yes
        QTest::addColumn<QString>("despues"); // transport/confirmation/ready-to-invoice
        QTest::addColumn<bool>("completado"); // COMPLETADO_ columns filled
        // The rows cover the three states a note may be in, and then a note read twice in the same
        // window, where the answer decides between keeping it shipped and delivering it.
        QTest::newRow("0 ships") << 0 << false << -1 << "1/1/0" << true;
        QTest::newRow("1 delivers") << 1 << false << -1 << "2/2/1" << true;
        QTest::newRow("2 yes resets") << 2 << false << 1 << "0/0/0" << false;
        QTest::newRow("2 no keeps") << 2 << false << 0 << "2/2/1" << true;
        QTest::newRow("scanned again, no") << 0 << true << 0 << "1/1/0" << true;
        QTest::newRow("scanned again, yes") << 0 << true << 1 << "2/2/1" << true;
    }
    void lecturas()
    {
        QFETCH(int, estado);
        QFETCH(bool, leida);
        QFETCH(int, respuesta);
        QFETCH(QString, despues);
        QFETCH(bool, completado);
        // The load stays in its store because the scans need notes and not a transfer.
        const int id = generar(kOrigen);
        QCOMPARE(confirmar(id), ResultadoPaso::Hecho);
        QCOMPARE(notasDelHost(id), 2);
        const int nota = fuera(QStringLiteral("SELECT MIN(IDALBARANESVENTA) FROM ALBARANESVENTA WHERE NUMEROREPARTO = %1").arg(id)).toInt();
        // The same moment as the '12/1/2026 09:00' written below, where the month goes first. It
        // differs from kAhora, so an old mark can be told from a new one.
        const QDateTime marca(QDate(2026, 12, 1), QTime(9, 0));
        // Builds the columns that go with each state: 0 has no marks, 1 has the completed ones, 2
        // has those and the invoice ones. The old marks are in the name of user 9 and not of
        // kUsuario, so it can be seen who wrote last. The load number is put into the reference
        // before that text is inserted in the statement.
        admin(QStringLiteral("UPDATE ALBARANESVENTA SET ESTADO_TRANSPORTE = %1, ESTADO_CONFIRMACION = %1, ESTADO_LISTOFACTURAR = %2, "
                             "COMPLETADO_FECHA = %3, COMPLETADO_IDUSUARIO = %4, COMPLETADO_REFERENCIA = %5, "
                             "MARCARFACT_FECHA = %6, MARCARFACT_IDUSUARIO = %7 WHERE IDALBARANESVENTA = %8")
                  .arg(estado).arg(estado == 2 ? 1 : 0)
                  .arg(estado ? QStringLiteral("'12/1/2026 09:00'") : QStringLiteral("NULL"))
                  .arg(estado ? QStringLiteral("9") : QStringLiteral("NULL"))
                  .arg(estado ? QStringLiteral("'COMPLETADO POR REPARTO Nº %1'").arg(id) : QStringLiteral("NULL"))
                  .arg(estado == 2 ? QStringLiteral("'12/1/2026 09:00'") : QStringLiteral("NULL"))
                  .arg(estado == 2 ? QStringLiteral("9") : QStringLiteral("NULL"))
                  .arg(nota));
        TValidacionEan ean(*m_datos, id);
        // Loaded after the state was set from outside, so that the window starts from it.
        ean.Cargar();
        QCOMPARE(ean.Cabecera().DiaSemana, QStringLiteral("MIÉRCOLES"));
        // The first reading moves the note from 0 to shipped without a question; the reading under
        // test is then the second.
        if (leida) {
            QCOMPARE(ean.Leer(QString::number(nota)), TValidacionEan::Resultado::Expedido);
        }
        // Queued after the first reading and only where a question is expected, so an answer is
        // not left waiting to be taken by another dialog.
        if (respuesta >= 0)
            m_dlg->responder(T::SiNo, respuesta == 1);
        // Counted just before the reading under test, so dialogs raised earlier do not enter the
        // comparison.
        const int llamadas = int(m_dlg->llamadas.size());
        // The spaces around the number check that a reading is trimmed. Its result is not compared
        // here; what counts is what another connection finds in the note.
        ean.Leer(QStringLiteral(" %1 ").arg(nota));
        QCOMPARE(int(m_dlg->llamadas.size()) - llamadas, respuesta >= 0 ? 1 : 0);
        // The wording tells the two questions apart: already read in this window, or already
        // delivered from before. Both name the note by the code of its series and its number.
        if (respuesta >= 0)
            QCOMPARE(m_dlg->llamadas.constLast().texto,
                     ((leida ? M::YaCargado : M::YaEntregado)).arg(fuera(QStringLiteral("SELECT SD.CODIGO FROM SERIESDOCUMENTOS SD JOIN ALBARANESVENTA A "
                                                                                         "ON A.SERIEDOCUMENTO = SD.IDSERIESDOCUMENTOS WHERE A.IDALBARANESVENTA = %1").arg(nota)).toString().trimmed())
                         .arg(fuera(QStringLiteral("SELECT NUMERO FROM ALBARANESVENTA WHERE IDALBARANESVENTA = %1").arg(nota)).toInt()));
        // Filled in two steps, first the columns and then the note, so one text serves all the
        // readings below.
        const QString sql = QStringLiteral("SELECT %1 FROM ALBARANESVENTA WHERE IDALBARANESVENTA = %2");
        QCOMPARE(fuera(sql.arg(QStringLiteral("ESTADO_TRANSPORTE || '/' || ESTADO_CONFIRMACION || '/' || ESTADO_LISTOFACTURAR")).arg(nota)).toString(), despues);
        // Compared as "filled or not": the reset has to empty these columns, and the other rows
        // have to leave them filled.
        QCOMPARE(!fuera(sql.arg(QStringLiteral("COMPLETADO_FECHA")).arg(nota)).isNull(), completado);
        QCOMPARE(!fuera(sql.arg(QStringLiteral("COMPLETADO_REFERENCIA")).arg(nota)).isNull(), completado);
        // Concerns the rows that go from 0 to shipped in this test; there the marks must come from
        // the connected user and the pinned clock.
        if (despues == QLatin1String("1/1/0") && estado == 0) {
            QCOMPARE(fuera(sql.arg(QStringLiteral("COMPLETADO_IDUSUARIO")).arg(nota)).toInt(), kUsuario);
            QCOMPARE(fuera(sql.arg(QStringLiteral("COMPLETADO_FECHA")).arg(nota)).toDateTime(), kAhora);
            QCOMPARE(fuera(sql.arg(QStringLiteral("COMPLETADO_REFERENCIA")).arg(nota)).toString(),
                     QStringLiteral("COMPLETADO POR REPARTO Nº %1").arg(id));
        }
        // Notes that were not delivered before and now are: the mark for invoicing is new, so it
        // carries the connected user and the time of the reading.
        if (despues == QLatin1String("2/2/1") && estado < 2) {
            QCOMPARE(fuera(sql.arg(QStringLiteral("MARCARFACT_IDUSUARIO")).arg(nota)).toInt(), kUsuario);
            QCOMPARE(fuera(sql.arg(QStringLiteral("MARCARFACT_FECHA")).arg(nota)).toDateTime(), kAhora);
        }
        // A reset keeps when and by whom it was marked delivered.
        if (estado == 2) {
            // Holds for both answers at state 2: user 9 and the old date are still there, even
            // when the three states went back to 0.
            QCOMPARE(fuera(sql.arg(QStringLiteral("MARCARFACT_IDUSUARIO")).arg(nota)).toInt(), 9);
            QCOMPARE(fuera(sql.arg(QStringLiteral("MARCARFACT_FECHA")).arg(nota)).toDateTime(), marca);
        }
        QVERIFY(m_dlg->inesperados.isEmpty());
    }

    // Codes that are no note of this load change nothing; an invoiced
    // delivered note is not reset.
    void lecturasRechazadas()
    {
        const int id = generar(kOrigen);
        QCOMPARE(confirmar(id), ResultadoPaso::Hecho);
        QCOMPARE(notasDelHost(id), 2);
        const int nota = fuera(QStringLiteral("SELECT MIN(IDALBARANESVENTA) FROM ALBARANESVENTA WHERE NUMEROREPARTO = %1").arg(id)).toInt();
        // A real note that belongs to no load, so it is refused for not being in this one and not
        // for being unknown.
        const int ajena = fuera(QStringLiteral("SELECT MIN(IDALBARANESVENTA) FROM ALBARANESVENTA WHERE NUMEROREPARTO IS NULL")).toInt();
        QVERIFY(ajena > 0);
        // Puts all the notes in one text, each as its id and its marks, so a change in any of them
        // shows. COALESCE keeps a note with empty marks in the list: a NULL would make its entry
        // NULL, and LIST leaves those out.
        const QString volcado = QStringLiteral(
            "SELECT LIST(IDALBARANESVENTA || ':' || COALESCE(ESTADO_TRANSPORTE, 0) || COALESCE(ESTADO_CONFIRMACION, 0) || "
            "COALESCE(ESTADO_LISTOFACTURAR, 0) || COALESCE(COMPLETADO_IDUSUARIO, 0) || COALESCE(MARCARFACT_IDUSUARIO, 0), ',') FROM ALBARANESVENTA");
        const QString antes = fuera(volcado).toString();
        TValidacionEan ean(*m_datos, id);
        ean.Cargar();
        for (const QString &codigo : {QStringLiteral("ABC"), QString::number(ajena), QString(), QStringLiteral("99999999999999999999"),
                                      QStringLiteral("-%1").arg(nota)}) {
            // Among the codes are letters, the note of no load, a number too long for 64 bits and
            // the right note with a minus sign in front; each must be answered in the same way and
            // not be read as some other note.
            QCOMPARE(ean.Leer(codigo), TValidacionEan::Resultado::NoEncontrado);
            QCOMPARE(m_dlg->llamadas.constLast().texto, M::NoEncontrado);
        }
        QCOMPARE(fuera(volcado).toString(), antes);
        // A refused code is not remembered as read, so it cannot change how a later reading is
        // treated.
        QVERIFY(ean.Leidos().isEmpty());

        admin(QStringLiteral("UPDATE ALBARANESVENTA SET ESTADO_TRANSPORTE = 2, ESTADO_CONFIRMACION = 2, ESTADO_LISTOFACTURAR = 1, "
                             "FACTURAVENTA = 1 WHERE IDALBARANESVENTA = %1").arg(nota));
        // Loaded again because the note was changed from outside after the first load of the
        // window.
        ean.Cargar();
        QCOMPARE(ean.Titulo(), M::EanCarga);
        // A delivered note would normally raise the question about resetting it; being invoiced,
        // it is refused and no answer is needed.
        QCOMPARE(ean.Leer(QString::number(nota)), TValidacionEan::Resultado::Rechazado);
        QCOMPARE(fuera(QStringLiteral("SELECT ESTADO_LISTOFACTURAR FROM ALBARANESVENTA WHERE IDALBARANESVENTA = %1").arg(nota)).toInt(), 1);
        QVERIFY(m_dlg->inesperados.isEmpty());
    }
};

// Runs without a graphical application, which is enough because the dialogs are scripted and no
// widget is made here.
QTEST_GUILESS_MAIN(TstLiquidacion)
#include "tst_liquidacion.moc"
