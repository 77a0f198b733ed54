// A whole day of the road on a fresh copy of the demo database, through the
// module's own operations and the host stand-in, with the goods and the
// money counted at every step: a route's pending orders become a load (lots
// reserved), the loading moves the stock from the store to the truck lot by
// lot, the host makes the notes, every note is scanned twice, the goods are
// settled with the crew's commissions, the money of every note is collected
// once (cash and bank, one invoiced note with a return on its invoice), the
// truck's day is listed and adjusted, and the commission and bonus listings
// of the period see what happened. Then two clerks collecting the same notes.
#include "bonuses/DatosBonificaciones.h"
#include "bonuses/ListadoBonificaciones.h"
#include "commissions/DatosComisiones.h"
#include "commissions/ListadoComisiones.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "db/Formatos.h"
#include "enlace/EnlaceHost.h"
#include "enlace/ProgramasAnexos.h"
#include "host/AlbaranesRepartoHost.h"
#include "loads/DatosRepartos.h"
#include "loads/LiquidacionRepartos.h"
#include "loads/SeleccionReparto.h"
#include "loads/ValidacionEan.h"
#include "settlement/DatosLiquidaciones.h"
#include "settlement/LiquidacionEconomica.h"
#include "settlement/MensajesLiquidaciones.h"
#include "warehouse/DatosAlmacen.h"
#include "warehouse/MovimientoDiarioAlmacen.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/SesionReabrible.h"

#include <QtTest>
#include <cmath>

using T = DialogosGuionados::Tipo;

namespace {
// The notes are made "now" by the host: the day is today.
const QDate kHoy = QDate::currentDate();
// Ten in the morning of kHoy. Reloj hands it to the module, and the load and the truck's
// adjustment are dated with it, so the searches by kHoy find them.
const QDateTime kAhora(kHoy, QTime(10, 0));

// Rounded to cents, halves away from zero, as the host and the module round.
qint64 cent(double v)
{
    // Amounts are compared as whole cents, which are exact where doubles aren't. The last rounding
    // is needed too: 19.99 * 100.0 is a hair under 1999, and a plain cast would give 1998.
    return qint64(std::llround(RedondearDecimales(2, v) * 100.0));
}
}

// init gives each case a fresh copy of the demo database in m_ruta, so a case may change it
// freely. The module works on its own session, while fuera, num, ent and filas read through other
// connections and therefore see committed work only. admin writes what the module is not meant to
// write itself: rules, invoices and the customer's return.
class TstDia : public QObject {
    Q_OBJECT
    QString m_ruta;
    // Holds the answers queued with responder for the boxes the module will raise, and the record
    // of what it raised.
    std::shared_ptr<DialogosGuionados> m_dlg;

    QVariant fuera(const QString &sql) { return BaseDatosPrueba::valorFuera(m_ruta, sql); }
    // A number that is null or missing comes out as 0. The queries add COALESCE where a null
    // inside a sum or a comparison would spoil it earlier, in SQL.
    double num(const QString &sql) { return fuera(sql).toDouble(); }
    int ent(const QString &sql) { return fuera(sql).toInt(); }
    void admin(const QString &sql) { BaseDatosPrueba::comoAdministrador(m_ruta, sql); }
    // Every row of a query as "a|b|c" texts, on a connection of its own.
    QStringList filas(const QString &sql)
    {
        QStringList r;
        FbConexion c;
        c.conectar(m_ruta, QStringLiteral("SYSDBA"), QString());
        {
            // The statement lives in a block of its own, so it is destroyed before the connection
            // it belongs to is closed.
            FbSentencia q(c, sql);
            q.abrir();
            while (q.siguiente()) {
                QStringList v;
                for (int i = 0; i < q.numColumnas(); ++i)
                    v << q.valor(i).toString();
                r << v.join(QLatin1Char('|'));
            }
        }
        c.desconectar();
        return r;
    }
    // The host makes the load's notes, as its peer does on message 1033.
    int notasDelHost(int id)
    {
        // The result is the number of notes made, which the day compares with the number of
        // orders.
        return AlbaranesRepartoHost::GenerarAlbaranesReparto(m_ruta, id);
    }

    // An Id of 0 means that no route was found.
    struct Ruta {
        int Id = 0;
        QString Codigo;
    };
    // The route with the most pending orders with something to deliver.
    Ruta rutaConPedidos()
    {
        // Ties in the number of orders are settled by the route's code, so each run on the same
        // demo data picks the same route.
        const QStringList r = filas(QStringLiteral(
            "SELECT FIRST 1 R.IDRUTAS, R.CODIGO FROM PEDIDOSVENTA P JOIN RUTAS R ON R.IDRUTAS = P.RUTA "
            "WHERE P.NUMEROREPARTO IS NULL AND EXISTS (SELECT 1 FROM LINEASPEDIDOVENTA L WHERE L.PEDIDOVENTA = P.IDPEDIDOSVENTA "
            "AND L.CANTIDADALBARANARSTOCK1 > 0) GROUP BY R.IDRUTAS, R.CODIGO ORDER BY COUNT(*) DESC, R.CODIGO"));
        if (r.isEmpty())
            return {};
        const QStringList v = r.first().split(QLatin1Char('|'));
        return {v.at(0).toInt(), v.at(1)};
    }

    // Generates the load of a route's pending orders as the dispatcher does;
    // the window's totals come back in totales.
    int generarReparto(TDatosRepartos &rep, const Ruta &ruta, int origen, int camion, int conductor, int ayudante,
                       TotalesReparto *totales)
    {
        // Follows the window's order: filter, select, read the totals, generate. The result is the
        // number of the load, or 0 when the filter finds no order.
        TSeleccionReparto sel(rep);
        CriteriosReparto c;
        // The same code at both ends narrows the range to this one route.
        c.RutaDesde = c.RutaHasta = ruta.Codigo;
        // The loop takes references because it has to clear the criteria themselves; a copy would
        // leave their initial values in place.
        for (bool &b : c.EstadoPedido)
            b = false;
        for (bool &b : c.EstadoEntrega)
            b = false;
        sel.ActualizarSeleccion(c);
        if (sel.Filas().isEmpty())
            return 0;
        // Totals cover the selected rows, so they are read after this call and before the orders
        // turn into a load.
        sel.SeleccionarTodos();
        if (totales)
            *totales = sel.Totales();
        ParametrosReparto p;
        p.IdAgenteConductor = conductor;
        p.IdAgenteAyudante1 = ayudante;
        p.IdRuta = ruta.Id;
        p.IdAlmacenOrigen = origen;
        p.IdAlmacenDestino = camion;
        p.FechaReparto = kAhora;
        return sel.GenerarReparto(p, {}).Reparto;
    }

    // A stock figure per article of a warehouse: "article -> units".
    QHash<int, double> stock(int almacen, const QString &filtro)
    {
        // The filter is pasted inside IN (...), so it may be a list or, as the day uses it, a
        // subquery. An article without a row in the warehouse has no entry, and value() then gives
        // 0, which is right for goods new to the truck.
        QHash<int, double> r;
        for (const QString &f : filas(QStringLiteral("SELECT ARTICULO, SUM(COALESCE(STOCKACTUAL1, 0)) FROM ARTICULOSALMACEN "
                                                     "WHERE ALMACEN = %1 AND ARTICULO IN (%2) GROUP BY ARTICULO")
                                          .arg(almacen)
                                          .arg(filtro))) {
            const QStringList v = f.split(QLatin1Char('|'));
            r.insert(v.at(0).toInt(), v.at(1).toDouble());
        }
        return r;
    }

private slots:
    void initTestCase()
    {
        // Without a fixed clock, a document made by the module would carry the time of the run
        // instead of kAhora.
        Reloj::fijar([] { return kAhora; });
        // No program is started: the launcher only answers with a made-up process number, and the
        // transport below reports each message as delivered.
        ProgramasAnexos::setLanzador([](const QString &, const QStringList &, const QString &) { return qint64(4242); });
        EnlaceHost::setTransporte([](int, qint64, bool) { return EnlaceHost::Resultado::Entregado; });
    }
    void cleanupTestCase()
    {
        // These hooks are shared by the whole program, so they are cleared once the cases are
        // over.
        ProgramasAnexos::setLanzador({});
        EnlaceHost::setTransporte({});
    }
    void init()
    {
        m_dlg = DialogosGuionados::instalar();
        m_ruta = BaseDatosPrueba::copiaDe(QString::fromLocal8Bit(CUBALIA_PLANTILLA_DEMO), QStringLiteral("dia"));
    }

    // Nine steps in a fixed order, each working on what the earlier ones left in the database. id,
    // articulos, cargadas, debe and notaFacturada are set once and used to the end, so a change in
    // one step can move the figures expected by later ones. The expected amounts are worked out
    // here from the stored lines and then compared with what the module and the host wrote.
    void diaCompleto()
    {
        const Ruta ruta = rutaConPedidos();
        QVERIFY2(ruta.Id > 0, "la demostración no tiene pedidos pendientes");
        // One pending order gives the store for the whole load, so the route's orders are taken to
        // share a warehouse.
        const int origen = ent(QStringLiteral("SELECT FIRST 1 ALMACEN FROM PEDIDOSVENTA WHERE RUTA = %1 AND NUMEROREPARTO IS NULL").arg(ruta.Id));
        // Any other warehouse whose code starts with C serves as the truck.
        const int camion = ent(QStringLiteral("SELECT FIRST 1 IDALMACENES FROM ALMACENES WHERE IDALMACENES <> %1 AND CODIGO STARTING WITH 'C' "
                                              "ORDER BY IDALMACENES").arg(origen));
        const int conductor = ent(QStringLiteral("SELECT MIN(IDREPARTIDORES) FROM REPARTIDORES"));
        const int ayudante = ent(QStringLiteral("SELECT MAX(IDREPARTIDORES) FROM REPARTIDORES"));
        // Asking for ayudante > conductor makes sure that the lowest and highest numbers are two
        // different people. With a single one in the table, both would be the same.
        QVERIFY(origen > 0 && camion > 0 && conductor > 0 && ayudante > conductor);
        // The crew's commission rules: the driver's, the assistant's at half.
        for (int persona : {conductor, ayudante})
            for (const char *regla : {"'B', 'P', 2.0", "'S', 'I', 0.05", "'N', 'I', 0.03", "'V', 'I', 0.02"})
                admin(QStringLiteral("INSERT INTO COMISIONESCOMPLEJAS (IDCOMISIONESCOMPLEJAS, IDREPARTIDOR, TIPOARTICULO, TIPOCALCULO, "
                                     "VALORCOMISION, DESDE, HASTA, COMISION_ACTIVA, FECHAINICIOCOMISION, FECHAFINCOMISION) "
                                     "VALUES (GEN_ID(GENIDCOMISIONESCOMPLEJAS, 1), %1, %2 / %3, 0, 9999999, 1, '1/1/2020', '12/31/2099')")
                          .arg(persona).arg(QLatin1String(regla)).arg(persona == conductor ? 1 : 2));
        // Takes the customers' block out of play, as each order of the load is expected to end as
        // a delivered note.
        admin(QStringLiteral("UPDATE CLIENTES SET BLOQUEADO_SN = 0"));

        SesionReabrible s;
        QVERIFY(s.abrir(m_ruta, 2));
        TDatosRepartos rep(*s.datos);
        TLiquidacionRepartos liq(rep);

        // 1. Generation: one load line per pending line, lots reserved, the
        //    header's totals those the window showed.
        TotalesReparto ventana;
        const int id = generarReparto(rep, ruta, origen, camion, conductor, ayudante, &ventana);
        QVERIFY(id > 0);
        // A template: this arg fills %1 with the load and leaves %2 for the column list, filled in
        // at each use.
        const QString deReparto = QStringLiteral("SELECT %2 FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1").arg(id);
        const double cargadas = num(deReparto.arg(QStringLiteral("SUM(UNIDADES_CARGADAS1)")));
        QVERIFY(cargadas > 0);
        // Taken from two sides: the sum of the stored lines against the figure the window held
        // before generating.
        QCOMPARE(cargadas, ventana.UnidadesSeleccionadas);
        // Weight and volume are sums of fractions, so they are compared in hundredths; two orders
        // of addition can differ in the last binary digits.
        QCOMPARE(cent(num(QStringLiteral("SELECT TOTAL_PESO FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA = %1").arg(id))),
                 cent(ventana.PesoSeleccionado));
        QVERIFY(ventana.PesoSeleccionado > 0);
        QCOMPARE(cent(num(QStringLiteral("SELECT TOTAL_LITROS FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA = %1").arg(id))),
                 cent(ventana.VolumenSeleccionado));
        QCOMPARE(num(QStringLiteral("SELECT TOTAL_CAJAS_CARGADAS FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA = %1").arg(id)),
                 ventana.CajasSeleccionadas);
        // Lots: the load lines of articles kept by lots reserve what the
        //    store's lots hold of them, never more than the line loads.
        const QString conLotes = QStringLiteral("SELECT COALESCE(SUM(R.UNIDADES_CARGADAS1), 0) FROM REPARTOSLINEAS R JOIN ARTICULOS A "
                                                "ON A.IDARTICULOS = R.ARTICULO WHERE R.REPARTOCABECERA = %1 AND A.LOTES = 1").arg(id);
        const double unidadesConLotes = num(conLotes);
        const double reservadas = num(QStringLiteral("SELECT COALESCE(SUM(L.CANTIDADPEDIDASTOCK1), 0) FROM LOTESLINEAREPARTO L "
                                                     "JOIN REPARTOSLINEAS R ON R.IDREPARTOSLINEAS = L.LINEAREPARTO WHERE R.REPARTOCABECERA = %1").arg(id));
        // The store's lots may fall short of the load, so the reservation can be smaller than the
        // units, though not zero.
        QVERIFY(reservadas > 0 && reservadas <= unidadesConLotes);
        // The check line by line is needed because totals can hide an excess: two lines of 10
        // units reserving 12 and 5 add up to 17 of 20, and yet the first one reserves too much.
        QCOMPARE(ent(QStringLiteral("SELECT COUNT(*) FROM REPARTOSLINEAS R WHERE R.REPARTOCABECERA = %1 AND R.UNIDADES_CARGADAS1 < "
                                    "(SELECT COALESCE(SUM(L.CANTIDADPEDIDASTOCK1), 0) FROM LOTESLINEAREPARTO L WHERE L.LINEAREPARTO = R.IDREPARTOSLINEAS)")
                         .arg(id)),
                 0);

        // 2. Loading: the stock leaves the store and reaches the truck, article
        //    by article and lot by lot, once.
        const QString articulos = QStringLiteral("SELECT ARTICULO FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1").arg(id);
        // An article may appear in several lines of the load, while its stock is one figure per
        // warehouse, so the lines are added up by article first.
        QHash<int, double> porArticulo;
        for (const QString &f : filas(QStringLiteral("SELECT ARTICULO, SUM(UNIDADES_CARGADAS1) FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1 "
                                                     "GROUP BY ARTICULO").arg(id))) {
            const QStringList v = f.split(QLatin1Char('|'));
            porArticulo.insert(v.at(0).toInt(), v.at(1).toDouble());
        }
        // Both stocks have to be read before the loading is confirmed. The checks that follow
        // compare differences, since the demo warehouses already hold goods.
        const QHash<int, double> tiendaAntes = stock(origen, articulos), camionAntes = stock(camion, articulos);
        const double lotesTiendaAntes = num(QStringLiteral("SELECT COALESCE(SUM(CANTIDADSTOCK1), 0) FROM LOTESALMACEN WHERE ALMACEN = %1").arg(origen));
        const double lotesCamionAntes = num(QStringLiteral("SELECT COALESCE(SUM(CANTIDADSTOCK1), 0) FROM LOTESALMACEN WHERE ALMACEN = %1").arg(camion));
        // The series has to belong to company 1 and be marked for warehouse documents. The truck's
        // adjustment in step 7 uses it again.
        const int serie = ent(QStringLiteral("SELECT FIRST 1 IDSERIESDOCUMENTOS FROM SERIESDOCUMENTOS WHERE EMPRESA = 1 AND PARTEALMACENSN = 1 "
                                             "ORDER BY EJERCICIO DESC, CODIGO"));
        QVERIFY(serie > 0);
        // The first callback accepts the summary of the load and the second picks the series, in
        // place of the user's two windows.
        QCOMPARE(liq.ConfirmarCarga(
                     id, [](const ResumenCargaReparto &) { return true; },
                     [serie](const QVector<TLiquidacionRepartos::Serie> &) { return serie; }),
                 ResultadoPaso::Hecho);
        // A load already confirmed has to be turned away before a series is asked for, which is
        // why none is supplied. The stocks are read after this second try, so a double movement
        // would show in them.
        QCOMPARE(liq.ConfirmarCarga(id, [](const ResumenCargaReparto &) { return true; }, {}), ResultadoPaso::NoProcede);
        const QHash<int, double> tiendaDespues = stock(origen, articulos), camionDespues = stock(camion, articulos);
        for (auto it = porArticulo.cbegin(); it != porArticulo.cend(); ++it) {
            // What leaves the store has to arrive in the truck, article by article; a total alone
            // would not notice units booked under another article.
            QCOMPARE(tiendaAntes.value(it.key()) - tiendaDespues.value(it.key()), it.value());
            QCOMPARE(camionDespues.value(it.key()) - camionAntes.value(it.key()), it.value());
        }
        // By lots, only the reserved units move. They can be fewer than the units of those
        // articles, so reservadas is the figure to compare with and not unidadesConLotes.
        QCOMPARE(lotesTiendaAntes - num(QStringLiteral("SELECT COALESCE(SUM(CANTIDADSTOCK1), 0) FROM LOTESALMACEN WHERE ALMACEN = %1").arg(origen)),
                 reservadas);
        QCOMPARE(num(QStringLiteral("SELECT COALESCE(SUM(CANTIDADSTOCK1), 0) FROM LOTESALMACEN WHERE ALMACEN = %1").arg(camion)) - lotesCamionAntes,
                 reservadas);

        // 3. The host makes one note per order, each owed in the portfolio.
        const int pedidos = ent(QStringLiteral("SELECT COUNT(*) FROM PEDIDOSVENTA WHERE NUMEROREPARTO = %1").arg(id));
        QCOMPARE(notasDelHost(id), pedidos);
        // A second request finds no order left without its note and makes none, so a repeated
        // message to the host does no harm.
        QCOMPARE(notasDelHost(id), 0);
        const QString deNotas = QStringLiteral("SELECT %2 FROM ALBARANESVENTA WHERE NUMEROREPARTO = %1").arg(id);
        QCOMPARE(ent(deNotas.arg(QStringLiteral("COUNT(*)"))), pedidos);
        // The condition is added to the end of deNotas, which works because that text finishes
        // inside its WHERE.
        QCOMPARE(ent(deNotas.arg(QStringLiteral("COUNT(*)")) + QStringLiteral(" AND CARTERA IS NULL")), 0);
        QCOMPARE(num(QStringLiteral("SELECT SUM(L.CANTIDADSTOCK1) FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA A "
                                    "ON A.IDALBARANESVENTA = L.ALBARANVENTA WHERE A.NUMEROREPARTO = %1").arg(id)),
                 cargadas);
        // Each line: gross = units x price, less its discounts, plus taxes;
        // each note owes the sum of its lines.
        QHash<int, qint64> debe;
        for (const QString &f : filas(QStringLiteral(
                 "SELECT L.ALBARANVENTA, L.CANTIDADSTOCK1, L.PRECIO, COALESCE(L.DESCUENTO1, 0), COALESCE(L.DESCUENTO2, 0), "
                 "COALESCE(L.DESCUENTO3, 0), COALESCE(L.PORCENTAJEIVA, 0), COALESCE(L.PORCENTAJERECARGO, 0), L.IMPORTELINEA, "
                 "L.IMPORTEIVA FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA "
                 "WHERE A.NUMEROREPARTO = %1").arg(id))) {
            const QStringList v = f.split(QLatin1Char('|'));
            // For 8 units at 2.50 with discounts of 10 and 5, 21 of tax and 5.2 of surcharge,
            // bruto is 2000, dto 290 and base 1710. The tax is 359 (3.591 rounded) and the
            // surcharge 89 (0.8892 rounded), so the line adds 2158 cents to its note.
            const qint64 bruto = cent(v.at(1).toDouble() * v.at(2).toDouble());
            // Discounts apply one after another and don't add up: 10 and 5 leave 0.90 * 0.95 =
            // 0.855, a discount of 14.5 and not 15.
            const double factor = (1 - v.at(3).toDouble() / 100) * (1 - v.at(4).toDouble() / 100) * (1 - v.at(5).toDouble() / 100);
            const qint64 dto = cent(double(bruto) / 100.0 * (100.0 - 100.0 * factor) / 100.0);
            const qint64 base = bruto - dto;
            const qint64 iva = cent(double(base) / 100.0 * v.at(6).toDouble() / 100.0);
            const qint64 rec = cent(double(base) / 100.0 * v.at(7).toDouble() / 100.0);
            // IMPORTELINEA is the net amount before taxes, so it is compared with base and not
            // with the sum added to debe.
            QCOMPARE(cent(v.at(8).toDouble()), base);
            QCOMPARE(cent(v.at(9).toDouble()), iva);
            // Each part is rounded on its own line before adding. Rounding once per note could
            // differ by a cent from what the host stores.
            debe[v.at(0).toInt()] += base + iva + rec;
        }
        // A note without lines would have no entry here, so equal sizes mean that each one has
        // something in it.
        QCOMPARE(debe.size(), pedidos);
        qint64 totalNotas = 0;
        for (auto it = debe.cbegin(); it != debe.cend(); ++it) {
            QCOMPARE(cent(num(QStringLiteral("SELECT IMPORTEALBARAN FROM ALBARANESVENTA WHERE IDALBARANESVENTA = %1").arg(it.key()))),
                     it.value());
            totalNotas += it.value();
        }
        QVERIFY(totalNotas > 0);

        // 4. Every note scanned at dispatch and at delivery.
        {
            // Kept in a block, so the scanning object is gone before the goods are settled.
            TValidacionEan ean(*s.datos, id);
            ean.Cargar();
            QCOMPARE(ean.Albaranes().size(), pedidos);
            for (auto it = debe.cbegin(); it != debe.cend(); ++it)
                QCOMPARE(ean.Leer(QString::number(it.key())), TValidacionEan::Resultado::Expedido);
            // The same codes again, once all of them are dispatched. The second reading of a note
            // asks for confirmation before marking it delivered, so one answer is queued for each
            // reading.
            for (auto it = debe.cbegin(); it != debe.cend(); ++it) {
                m_dlg->responder(T::SiNo, true);
                QCOMPARE(ean.Leer(QString::number(it.key())), TValidacionEan::Resultado::Entregado);
            }
        }
        QCOMPARE(ent(deNotas.arg(QStringLiteral("COUNT(*)")) + QStringLiteral(" AND ESTADO_TRANSPORTE = 2")), pedidos);

        // 5. Goods settled: state 2, sold what the notes say, commissions.
        QCOMPARE(liq.ValidarLiquidacion(id), ResultadoPaso::Hecho);
        QCOMPARE(ent(QStringLiteral("SELECT ESTADO FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA = %1").arg(id)), 2);
        // Nothing has come back yet, so the units sold equal the units loaded. The return is
        // entered later, in step 6, and leaves this figure alone.
        QCOMPARE(num(deReparto.arg(QStringLiteral("SUM(UNIDADES_VENDIDAS1)"))), cargadas);
        QCOMPARE(num(QStringLiteral("SELECT TOTAL_UNIDADES_VENDIDAS1 FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA = %1").arg(id)), cargadas);
        // The four parts are added with COALESCE because in SQL one null part would make the whole
        // sum null, and it would read as 0.
        const double comisionConductor = num(QStringLiteral(
            "SELECT COALESCE(COMISION_CONDUCTOR_LITROS, 0) + COALESCE(COMISION_CONDUCTOR_RET, 0) + COALESCE(COMISION_CONDUCTOR_NO_RET, 0) "
            "+ COALESCE(COMISION_CONDUCTOR_UNIDADES, 0) FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA = %1").arg(id));
        QVERIFY(comisionConductor > 0);

        // 6. Money. The host invoices the first note and records a return of
        //    one unit of its first article on the same invoice.
        int notaFacturada = debe.keys().first();
        for (int k : debe.keys())
            notaFacturada = qMin(notaFacturada, k);
        // NULL asks for a new invoice. The return further down passes idFactura instead, and so
        // joins this same one.
        admin(QStringLiteral("EXECUTE PROCEDURE PRFACTURARALBARANVENTA (%1, NULL)").arg(notaFacturada));
        const int idFactura = ent(QStringLiteral("SELECT FACTURAVENTA FROM ALBARANESVENTA WHERE IDALBARANESVENTA = %1").arg(notaFacturada));
        QVERIFY(idFactura > 0);
        const int devolucion = ent(QStringLiteral("SELECT GEN_ID(GENIDALBARANESVENTA, 1) FROM RDB$DATABASE"));
        // The header is copied from the invoiced note, so customer, warehouse and currency agree
        // with the invoice. Adding 900000 to the number keeps it apart from the numbers of
        // ordinary notes.
        admin(QStringLiteral("INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN, CLIENTE, "
                             "NOMBRECLIENTE, ALMACEN, RUTA, FORMAPAGO, CARTERA, MONEDA, CAMBIODIVISA, IMPORTESATISFECHO, ESTADO) "
                             "SELECT %1, EMPRESA, SERIEDOCUMENTO, 900000 + %1, FECHAALBARAN, CLIENTE, NOMBRECLIENTE, ALMACEN, RUTA, "
                             "FORMAPAGO, CARTERA, MONEDA, CAMBIODIVISA, 0, 'P' FROM ALBARANESVENTA WHERE IDALBARANESVENTA = %2")
                  .arg(devolucion).arg(notaFacturada));
        // One unit of the note's first line with its signs turned, and without discounts or
        // surcharge. At a price of 2.00 and 21 of tax it stores -2.00 net and -0.42 of tax, so the
        // return owes -2.42.
        admin(QStringLiteral("INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, NOMBREARTICULO, "
                             "CANTIDADSTOCK1, PRECIO, PORCENTAJEIVA, PORCENTAJERECARGO, IMPORTEBRUTO, IMPORTEDESCUENTOS, BASEIMPONIBLE, "
                             "IMPORTEIVA, IMPORTERECARGO, IMPORTELINEA, ALMACEN, TIPODEVOLUCION) "
                             "SELECT GEN_ID(GENIDLINEASALBARANVENTA, 1), %1, 1, ARTICULO, NOMBREARTICULO, -1, PRECIO, PORCENTAJEIVA, 0, "
                             "-ROUND(PRECIO, 2), 0, -ROUND(PRECIO, 2), -ROUND(ROUND(PRECIO, 2) * PORCENTAJEIVA / 100, 2), 0, -ROUND(PRECIO, 2), "
                             "ALMACEN, 'DV' FROM LINEASALBARANVENTA WHERE ALBARANVENTA = %2 AND NUMEROLINEA = 1")
                  .arg(devolucion).arg(notaFacturada));
        // The header was inserted without a total. It has to be worked out from the line before
        // the invoice takes the note in.
        admin(QStringLiteral("EXECUTE PROCEDURE PRCALCULOALBARANLINEASVENTA %1").arg(devolucion));
        admin(QStringLiteral("EXECUTE PROCEDURE PRFACTURARALBARANVENTA (%1, %2)").arg(devolucion).arg(idFactura));
        const qint64 debeDevolucion = cent(num(QStringLiteral("SELECT IMPORTEALBARAN FROM ALBARANESVENTA WHERE IDALBARANESVENTA = %1").arg(devolucion)));
        QVERIFY(debeDevolucion < 0);
        const qint64 totalFactura = cent(num(QStringLiteral("SELECT TOTALFACTURA FROM FACTURASVENTA WHERE IDFACTURASVENTA = %1").arg(idFactura)));
        // The return lowers the invoice, so from here on the customer owes the difference and not
        // the note's full amount.
        QCOMPARE(totalFactura, debe.value(notaFacturada) + debeDevolucion);

        TDatosLiquidaciones datosLiq(*s.datos);
        TLiquidacionEconomica eco(datosLiq);
        const int liquidacion = eco.NuevaLiquidacion();
        QVERIFY(liquidacion > 0);
        // Creating a settlement only gives its number; loading it makes it the one that eco works
        // on.
        eco.CargarLiquidacion(liquidacion);
        // "Cargar desde Reparto": every note of the load.
        QCOMPARE(eco.CargarDesdeReparto(id), pedidos);
        // "Cargar Albaranes": the return, found by its customer.
        FiltroAlbaranes filtro;
        // The return doesn't belong to the load, so CargarDesdeReparto doesn't bring it. It is
        // looked for by customer, with the same code at both ends of the range.
        filtro.TodosClientes = false;
        filtro.ClienteDesde = filtro.ClienteHasta = fuera(QStringLiteral(
            "SELECT K.CODIGO FROM ALBARANESVENTA A JOIN CLIENTES K ON K.IDCLIENTES = A.CLIENTE WHERE A.IDALBARANESVENTA = %1").arg(devolucion)).toString();
        QVector<FilaAlbaranLiquidacion> delCliente = eco.BuscarAlbaranes(filtro);
        // That customer may have other notes in the demo data. Adding them would change the amount
        // to collect, so only the return is kept.
        delCliente.removeIf([devolucion](const FilaAlbaranLiquidacion &f) { return f.IdAlbaran != devolucion; });
        QCOMPARE(delCliente.size(), 1);
        QCOMPARE(eco.AnadirAlbaranes(delCliente), 1);
        // Each selection takes the first row out of the pending list, so index 0 points to a new
        // one every time round, until the list is empty.
        while (!eco.Pendientes().isEmpty())
            QVERIFY(eco.Seleccionar(0));
        qint64 aCobrar = 0;
        for (const FilaAlbaranLiquidacion &f : eco.ACobrar())
            aCobrar += cent(f.ACobrar);
        // What the notes owe, the return taking its part off the invoice.
        QCOMPARE(aCobrar, totalNotas + debeDevolucion);
        // One row into another bank: cash and bank together.
        const QVector<TDatosLiquidaciones::Elemento> bancos = datosLiq.Bancos();
        const QVector<TDatosLiquidaciones::Elemento> formas = datosLiq.FormasPago();
        QVERIFY(bancos.size() >= 2 && !formas.isEmpty());
        // Only row 0 gets the second bank. The others are left to the default set below, so
        // exactly one movement is expected there later.
        QVERIFY(eco.FijarBanco(0, bancos.at(1).Id, bancos.at(1).Codigo, bancos.at(1).Nombre));
        eco.IdBancoDefecto = bancos.at(0).Id;
        eco.NombreBancoDefecto = bancos.at(0).Nombre;
        eco.IdFormaPagoDefecto = formas.at(0).Id;
        TnxIBDataSet &cab = datosLiq.tRepartosLiquidacion;
        cab.Edit();
        // Half in cash, cut to whole cents, and the rest by bank: 1001 gives 500 and 501. Taking
        // the second part by subtraction makes both add up to the amount exactly.
        const qint64 efectivo = aCobrar / 2;
        cab.SetValor(QStringLiteral("COBROEFECTIVO"), double(efectivo) / 100.0);
        cab.SetValor(QStringLiteral("COBROTALONES"), double(aCobrar - efectivo) / 100.0);
        cab.SetValor(QStringLiteral("SALIDAS"), 0.0);
        // The total depends on the amounts just typed, so it is worked out while the row is still
        // being edited and stored by the same Post.
        datosLiq.RecalcularTotal();
        cab.Post();
        m_dlg->responder(T::AvisoCancelable, true);
        QVERIFY(eco.ConfirmarLiquidacion());
        QCOMPARE(ent(QStringLiteral("SELECT LIQUIDACIONCERRADA FROM REPARTOSLIQUIDACION WHERE IDREPARTOSLIQUIDACION = %1").arg(liquidacion)), 1);
        // Each note collected once, for what it owed.
        QCOMPARE(ent(QStringLiteral("SELECT COUNT(*) FROM REPARTOSLIQUIDACIONDETALLE WHERE IDREPARTOSLIQUIDACION = %1").arg(liquidacion)),
                 pedidos + 1);
        // Counted over the whole table and not just this settlement, so a document collected in
        // any other one would show up too.
        QCOMPARE(ent(QStringLiteral("SELECT COUNT(DISTINCT IDDOCUMENTO) FROM REPARTOSLIQUIDACIONDETALLE")),
                 ent(QStringLiteral("SELECT COUNT(*) FROM REPARTOSLIQUIDACIONDETALLE")));
        QCOMPARE(cent(num(QStringLiteral("SELECT SUM(IMPORTECOBRO) FROM REPARTOSLIQUIDACIONDETALLE WHERE IDREPARTOSLIQUIDACION = %1")
                              .arg(liquidacion))),
                 aCobrar);
        for (auto it = debe.cbegin(); it != debe.cend(); ++it) {
            // The invoiced note is collected through its invoice, together with the return, so it
            // is checked by the invoice's collected amount after the loop.
            if (it.key() == notaFacturada)
                continue;
            QCOMPARE(cent(num(QStringLiteral("SELECT SUM(IMPORTEMOVIMIENTO) FROM MOVIMIENTOSCOBRO WHERE ESTADO = 'AA' AND ALBARANORIGEN = %1")
                                  .arg(it.key()))),
                     it.value());
        }
        QCOMPARE(cent(num(QStringLiteral("SELECT IMPORTECOBRADO FROM FACTURASVENTA WHERE IDFACTURASVENTA = %1").arg(idFactura))), totalFactura);
        // The row sent to the other bank went there.
        QCOMPARE(ent(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTOSCOBRO WHERE ID_BANCO = %1").arg(bancos.at(1).Id)), 1);

        // Nothing is left to collect: a second settlement finds no note.
        const int otra = eco.NuevaLiquidacion();
        eco.CargarLiquidacion(otra);
        QCOMPARE(eco.CargarDesdeReparto(id), 0);

        // 7. The truck's day: entries are what was loaded, outgoings what
        //    the notes sold less the return; its adjustment moves the stock
        //    once.
        TDatosAlmacen alm(*s.datos);
        TMovimientoDiarioAlmacen mov(alm);
        mov.Abrir();
        const QString codigoCamion = fuera(QStringLiteral("SELECT CODIGO FROM ALMACENES WHERE IDALMACENES = %1").arg(camion)).toString().trimmed();
        // The document made by the loading is found by its reference, which carries the number of
        // the load. Its date has to be today's, or the listing of the truck's day would miss the
        // entry.
        const QDate diaParte = fuera(QStringLiteral("SELECT FECHAPARTE FROM PARTEALMACEN WHERE REFERENCIAPARTE = 'REPARTO %1'").arg(id)).toDate();
        QCOMPARE(diaParte, kHoy);
        QVERIFY(mov.GenerarNuevo(codigoCamion, kHoy, FiltrosMovimientoDiario()));
        // Adds up one expression over the truck's rows of the day, for the load's articles. The
        // range runs from today up to but not including tomorrow, so a movement at any hour
        // counts. The dates are written month first, as Firebird reads them with slashes.
        const auto delDia = [&](const QString &que) {
            return num(QStringLiteral("SELECT %1 FROM MOVIMIENTODIARIOALMACEN WHERE ID_ALMACEN_MDA = %2 AND FECHAMOVIMIENTO >= '%3' "
                                      "AND FECHAMOVIMIENTO < '%4' AND ID_ARTICULO_MDA IN (%5)")
                           .arg(que)
                           .arg(camion)
                           .arg(kHoy.toString(QStringLiteral("M/d/yyyy")), kHoy.addDays(1).toString(QStringLiteral("M/d/yyyy")), articulos));
        };
        QCOMPARE(delDia(QStringLiteral("SUM(CANT_STOCK1_ENTRADAS_MDA)")), cargadas);
        // (the unit the customer gave back came in on the truck too)
        QCOMPARE(delDia(QStringLiteral("SUM(CANT_STOCK1_SALIDAS_MDA)")), cargadas - 1);
        // Taken before confirming, as the base for the change that the adjustment makes.
        const double stockCamion = num(QStringLiteral("SELECT SUM(STOCKACTUAL1) FROM ARTICULOSALMACEN WHERE ALMACEN = %1 AND ARTICULO IN (%2)").arg(camion).arg(articulos));
        mov.Seleccionar(codigoCamion, kHoy, FiltrosMovimientoDiario());
        QVERIFY(mov.AceptarSerie(serie, QString(), codigoCamion, QStringLiteral("DIA"), QString(), kAhora));
        m_dlg->responder(T::SiNo, true);
        const ResultadoConfirmacion ajusteDia = mov.Confirmar();
        QVERIFY(ajusteDia.Confirmado);
        QVERIFY(ajusteDia.Lineas > 0);
        // The stock has to move by the adjustments of the rows that got a movement number, no more
        // and no less. The sum is read after confirming, since those numbers don't exist earlier.
        QCOMPARE(num(QStringLiteral("SELECT SUM(STOCKACTUAL1) FROM ARTICULOSALMACEN WHERE ALMACEN = %1 AND ARTICULO IN (%2)").arg(camion).arg(articulos)),
                 stockCamion + delDia(QStringLiteral("COALESCE(SUM(IIF(ID_MOVIMIENTOALMACEN_MDA IS NULL, 0, CANT_STOCK1_ARREGLOSALMACEN_MDA)), 0)")));
        // Every adjusted row of the day is linked to its movement.
        QCOMPARE(delDia(QStringLiteral("COALESCE(SUM(IIF(ID_MOVIMIENTOALMACEN_MDA IS NULL AND CANT_STOCK1_ARREGLOSALMACEN_MDA <> 0, 1, 0)), 0)")),
                 0.0);
        // Again: nothing moves twice.
        m_dlg->responder(T::SiNo, true);
        // The question is asked and accepted again, but the rows already have their movement, so
        // no line is made.
        QCOMPARE(mov.Confirmar().Lineas, 0);
        // The second confirmation must not leave behind an adjustment document without lines.
        QCOMPARE(ent(QStringLiteral("SELECT COUNT(*) FROM PARTEALMACEN P WHERE P.TIPOMOVIMIENTO = 'A' AND NOT EXISTS "
                                    "(SELECT 1 FROM LINEASPARTEALMACEN L WHERE L.PARTEALMACEN = P.IDPARTEALMACEN)")),
                 0);

        // 8. The commission listing of the period shows the driver's load.
        TDatosComisiones datosCom(*s.datos);
        TListadoComisiones com(datosCom);
        SeleccionListadoComisiones sel;
        sel.Anio = kHoy.year();
        // A period given by its two dates, both today, so the listing covers a single day.
        sel.TipoPeriodo = Periodos::TipoPeriodo::Especificar;
        sel.EspecificarDesde = sel.EspecificarHasta = kHoy;
        const QString codigoConductor = fuera(QStringLiteral("SELECT CODIGO FROM REPARTIDORES WHERE IDREPARTIDORES = %1").arg(conductor)).toString();
        QVERIFY(com.ObtenerListado(sel));
        double listada = 0;
        TnxConsultaSinAviso &q = com.qLiquidacionComisionesComplejasListado;
        for (int f = 0; f < q.NumFilas(); ++f) {
            // Codes are trimmed on both sides, since a fixed-length column comes back padded with
            // spaces.
            if (q.Valor(f, q.IndiceCampo(QStringLiteral("CODIGOAGENTE"))).toString().trimmed() != codigoConductor.trimmed())
                continue;
            for (const char *c : {"COMISION_LITROS", "COMISION_RETORNABLE", "COMISION_NO_RETORNABLE", "COMISION_UNIDADES"})
                listada += q.Valor(f, q.IndiceCampo(QString::fromLatin1(c))).toDouble();
        }
        // At least, and not equal: the demo data may hold other loads of the same driver on this
        // day, and the listing adds them in.
        QVERIFY2(cent(listada) >= cent(comisionConductor), qPrintable(QStringLiteral("%1 < %2").arg(listada).arg(comisionConductor)));

        // 9. The bonus listing of the month: a rule of the invoiced note's
        //    customer on the article of its first line lists what the day's
        //    note sold him.
        const QStringList primera = filas(QStringLiteral("SELECT A.CLIENTE, L.ARTICULO, AR.CODIGO FROM ALBARANESVENTA A JOIN LINEASALBARANVENTA L "
                                                         "ON L.ALBARANVENTA = A.IDALBARANESVENTA JOIN ARTICULOS AR ON AR.IDARTICULOS = L.ARTICULO "
                                                         "WHERE A.IDALBARANESVENTA = %1 AND L.NUMEROLINEA = 1").arg(notaFacturada));
        // The row gives the customer, the article's number and the article's code. The rule needs
        // the two numbers, and the listing is searched by customer number and article code.
        QCOMPARE(primera.size(), 1);
        const QStringList cl = primera.first().split(QLatin1Char('|'));
        // The article serves both as the one sold and as the one given, hence %2 twice. The range
        // from 0 to 9999999 leaves no quantity of the day outside the rule.
        admin(QStringLiteral("INSERT INTO BONIFICACIONESVENTA (IDCLIENTE, IDARTICULOVENTA, IDARTICULOBONIFICACION, DESDE, HASTA, TIPOCALCULO, "
                             "VALOR_BONIFICACION, PERIODO, BONIFICACION_ACTIVA, FECHAINICIOBONIFICACION, FECHAFINBONIFICACION, "
                             "PORCENTAJE_PARTICIPA_FABRICANTE, PORCENTAJE_PARTICIPA_DISTRIB) "
                             "VALUES (%1, %2, %2, 0, 9999999, 'I', 1, 'M', 1, '1/1/2020', '12/31/2099', 100, 0)")
                  .arg(cl.at(0), cl.at(1)));
        TDatosBonificaciones datosBon(*s.datos);
        TListadoBonificaciones bon(datosBon);
        SeleccionListadoBonificaciones sb;
        sb.Anio = kHoy.year();
        sb.TipoPeriodo = Periodos::TipoPeriodo::Mes;
        // Months are counted from 1, as QDate gives them.
        sb.IndicePeriodo = kHoy.month();
        sb.Periodicidad = 0;
        QVERIFY(bon.ObtenerListado(sb));
        bool bonificado = false;
        const TnxConjuntoDatos &qb = bon.qClientesBonificacionesListado;
        for (int f = 0; f < qb.NumFilas(); ++f)
            bonificado = bonificado || (qb.Valor(f, qb.IndiceCampo(QStringLiteral("IDCLIENTES"))).toString() == cl.at(0)
                                        && qb.Valor(f, qb.IndiceCampo(QStringLiteral("CODIGOARTICULO"))).toString().trimmed() == cl.at(2).trimmed());
        QVERIFY2(bonificado, qPrintable(cl.join(QLatin1Char('/'))));
        // The accrual counts the note's units of that article.
        QCOMPARE(num(QStringLiteral("SELECT COALESCE(SUM(X.CANTIDAD1), 0) FROM LINEASALBARANVENTA_BONIFICA X JOIN LINEASALBARANVENTA L "
                                    "ON L.IDLINEASALBARANVENTA = X.LINEAALBARANVENTA WHERE L.ALBARANVENTA = %1").arg(notaFacturada)),
                 num(QStringLiteral("SELECT SUM(CANTIDADSTOCK1) FROM LINEASALBARANVENTA WHERE ALBARANVENTA = %1 AND ARTICULO = %2")
                         .arg(notaFacturada).arg(cl.at(1))));
        // Checked last, so a box that nobody expected in any of the nine steps fails the day.
        QVERIFY(m_dlg->inesperados.isEmpty());
    }
};

QTEST_MAIN(TstDia)
#include "tst_dia.moc"
