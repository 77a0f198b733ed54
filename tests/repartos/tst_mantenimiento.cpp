// Load maintenance on the tiny stand-in: orders and delivery notes added to
// and taken out of a pending load (never in two loads, no orphan lines, the
// totals of the lines left), a failure half-way that leaves the database as
// it was, the searches, the shortage tables built by one query, the stock of
// a short article shared out (also by kilos), the cut of an ordered quantity
// with its note, the article replacement, and the incidences window driven
// headless.
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "loads/BusquedaRepartos.h"
#include "loads/DatosRepartos.h"
#include "loads/IncidenciasCarga.h"
#include "loads/MantenimientoReparto.h"
#include "loads/MensajesMantenimiento.h"
#include "loads/SeleccionReparto.h"
#include "loads/ui/FormBuscarReparto.h"
#include "db/busqueda/ConsultaBusqueda.h"
#include "loads/ui/FormGenerarReparto.h"
#include "loads/ui/FormIncidenciasCarga.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "ui/common/CarpetaModulo.h"
#include "ui/common/SelectoresUsuario.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QSet>
#include <QtTest>

namespace {
const QDateTime kAhora(QDate(2026, 12, 15), QTime(10, 0));
const QDateTime kFechaReparto(QDate(2026, 12, 16), QTime(8, 0));
constexpr int kConductor = 1, kOrigen = 1, kCamion = 2, kRuta = 1;
// The article the shortage cases are made of, and its stock in the store.
constexpr int kArticulo = 9001;
// A delivery note made from lines of orders 1 and 2, plus a line of its own.
constexpr int kAlbaran = 900001;
}

class TstMantenimiento : public QObject {
    Q_OBJECT
    QString m_ruta;
    std::unique_ptr<TDatosSesion> m_sesion;
    std::unique_ptr<TDatos> m_datos;
    std::unique_ptr<TDatosRepartos> m_rep;
    std::unique_ptr<TMantenimientoReparto> m_mant;
    std::shared_ptr<DialogosGuionados> m_dlg;
    QTemporaryDir m_carpeta;

    void admin(const QString &sql) { BaseDatosPrueba::comoAdministrador(m_ruta, sql); }
    QVariant fuera(const QString &sql) { return BaseDatosPrueba::valorFuera(m_ruta, sql); }
    int entero(const QString &sql) { return fuera(sql).toInt(); }
    void abrirSesion()
    {
        m_mant.reset();
        m_rep.reset();
        m_datos.reset();
        m_sesion = std::make_unique<TDatosSesion>();
        m_datos = std::make_unique<TDatos>(*m_sesion);
        m_datos->GuardarParametros(BaseDatosPrueba::parametrosSesion(m_ruta));
        QVERIFY(m_datos->AbrirBaseDeDatos());
        m_rep = std::make_unique<TDatosRepartos>(*m_datos);
        m_mant = std::make_unique<TMantenimientoReparto>(*m_rep);
    }
    int nuevoReparto()
    {
        const int id = m_rep->ReservarNumeroReparto();
        m_rep->InsertarCabeceraReparto(id, kOrigen, kCamion, 0, kConductor, 0, 0, 0, kRuta, 3, QString(), QString(), kFechaReparto);
        return id;
    }
    // Every total of the header is the sum of its lines.
    bool totalesCuadran(int reparto)
    {
        for (const char *c : {"UNIDADES_PEDIDAS1", "CAJAS_CARGADAS", "UNIDADES_CARGADAS1"}) {
            const double cab = fuera(QStringLiteral("SELECT TOTAL_%1 FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA = %2")
                                         .arg(QLatin1String(c))
                                         .arg(reparto))
                                   .toDouble();
            const double lin = fuera(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %2")
                                         .arg(QLatin1String(c))
                                         .arg(reparto))
                                   .toDouble();
            if (qAbs(cab - lin) > 0.001)
                return false;
        }
        return true;
    }
    int lineasReparto(int reparto, const QString &condicion = QStringLiteral("1 = 1"))
    {
        return entero(QStringLiteral("SELECT COUNT(*) FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1 AND %2").arg(reparto).arg(condicion));
    }
    QString foto()
    {
        QStringList r;
        for (const char *s : {"SELECT COUNT(*) FROM REPARTOSLINEAS", "SELECT COUNT(*) FROM LOTESLINEAREPARTO",
                              "SELECT COALESCE(SUM(NUMEROREPARTO), 0) FROM PEDIDOSVENTA",
                              "SELECT COALESCE(SUM(NUMEROREPARTO), 0) FROM ALBARANESVENTA",
                              "SELECT COALESCE(SUM(TOTAL_UNIDADES_PEDIDAS1), 0) FROM REPARTOSCABECERA"})
            r << fuera(QString::fromLatin1(s)).toString();
        return r.join(QLatin1Char('/'));
    }
    // Orders 1 to 3 as the shortage cases need them: the first line of each
    // is of the test article with these ordered units; the store holds
    // `stock` of it (and stock2 kilos).
    void faltas(const QList<double> &cantidades, double stock, double stock2 = 0, int doble = 0)
    {
        admin(QStringLiteral("UPDATE ARTICULOSALMACEN SET STOCKACTUAL1 = %1, STOCKACTUAL2 = %2 WHERE ARTICULO = %3")
                  .arg(stock)
                  .arg(stock2)
                  .arg(kArticulo));
        admin(QStringLiteral("UPDATE ARTICULOS SET DOBLESTOCK = %1 WHERE IDARTICULOS = %2").arg(doble).arg(kArticulo));
        for (int k = 0; k < cantidades.size(); ++k)
            admin(QStringLiteral("UPDATE LINEASPEDIDOVENTA SET ARTICULO = %1, NOMBREARTICULO = 'Cerveza de prueba', "
                                 "CANTIDADPEDIDASTOCK1 = %2, CANTIDADALBARANARSTOCK1 = %2, CANTIDADPEDIDASTOCK2 = %3, "
                                 "CANTIDADALBARANARSTOCK2 = %3, CANTIDADSERVIDASTOCK1 = 0, CANTIDADCANCELADASTOCK1 = 0 "
                                 "WHERE IDLINEASPEDIDOVENTA = (SELECT MIN(IDLINEASPEDIDOVENTA) FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA = %4)")
                      .arg(kArticulo)
                      .arg(cantidades.at(k))
                      .arg(doble ? cantidades.at(k) : 0.0)
                      .arg(k + 1));
    }
    int primeraLinea(int pedido)
    {
        return entero(QStringLiteral("SELECT MIN(IDLINEASPEDIDOVENTA) FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA = %1").arg(pedido));
    }
    QString notas(int pedido)
    {
        return fuera(QStringLiteral("SELECT NOTASPEDIDO FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = %1").arg(pedido)).toString();
    }

    // Every line of the order worked out from units, price and discounts,
    // and the order owing the sum of their bases and taxes, in cents.
    void totalesDelPedido(int pedido)
    {
        qint64 base = 0, impuestos = 0;
        const int lineas = fuera(QStringLiteral("SELECT COUNT(*) FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA = %1").arg(pedido)).toInt();
        for (int i = 0; i < lineas; ++i) {
            const QString fila = QStringLiteral(" FROM (SELECT * FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA = %1 ORDER BY IDLINEASPEDIDOVENTA ROWS %2 TO %2)")
                                     .arg(pedido).arg(i + 1);
            auto v = [&](const char *c) { return fuera(QStringLiteral("SELECT COALESCE(%1, 0)").arg(QLatin1String(c)) + fila).toDouble(); };
            const qint64 bruto = qRound64(v("CANTIDADPEDIDASTOCK1") * v("PRECIO") * 100);
            const double factor = (1 - v("DESCUENTO1") / 100) * (1 - v("DESCUENTO2") / 100) * (1 - v("DESCUENTO3") / 100);
            const qint64 dto = qRound64(double(bruto) * (1 - factor));
            QCOMPARE(qRound64(v("IMPORTEBRUTO") * 100), bruto);
            QCOMPARE(qRound64(v("IMPORTELINEA") * 100), bruto - dto);
            base += bruto - dto;
            impuestos += qRound64(v("IMPORTEIVA") * 100) + qRound64(v("IMPORTERECARGO") * 100);
            QCOMPARE(qRound64(v("IMPORTEIVA") * 100), qRound64(double(bruto - dto) * v("PORCENTAJEIVA") / 100));
        }
        QCOMPARE(qRound64(fuera(QStringLiteral("SELECT IMPORTEPEDIDO FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = %1").arg(pedido)).toDouble() * 100),
                 base + impuestos);
    }

private slots:
    void initTestCase() { Reloj::fijar([] { return kAhora; }); }
    void init()
    {
        CarpetaModulo::FijarCarpeta(m_carpeta.path());
        m_dlg = DialogosGuionados::instalar();
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("mantenimiento"));
        admin(QStringLiteral("UPDATE PEDIDOSVENTA SET NUMEROREPARTO = NULL, FECHAREPARTO = NULL, REPARTIDOR = NULL, "
                             "NOTASPEDIDO = NULL WHERE IDPEDIDOSVENTA <= 5"));
        admin(QStringLiteral("UPDATE LINEASPEDIDOVENTA SET CANTIDADALBARANARSTOCK1 = 3, CANTIDADALBARANARSTOCK2 = 0, CANTIDADCAJAS = 1 "
                             "WHERE PEDIDOVENTA <= 5"));
        admin(QStringLiteral("INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, GRUPOEMPRESAS, DOBLESTOCK, LOTES, PESOUNIDAD, "
                             "VOLUMEN, UNIDADESCAJA, PRECIOMEDIOCOSTE) VALUES (9001, 'ZZFALTA', 'Cerveza de prueba', 1, 0, 0, "
                             "1.5, 0.33, 24, 0.4)"));
        admin(QStringLiteral("INSERT INTO ARTICULOSALMACEN (IDARTICULOSALMACEN, ARTICULO, ALMACEN, STOCKACTUAL1, STOCKACTUAL2) "
                             "VALUES (900001, 9001, 1, 10, 0)"));
        // The note: line 1 from order 1's first line, lines 2 and 4 from
        // order 2's (line 4 carries nothing), line 3 from no order.
        admin(QStringLiteral("INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN, CLIENTE, "
                             "NOMBRECLIENTE, IMPORTEALBARAN) SELECT 900001, 1, SERIEDOCUMENTO, 990001, FECHAPEDIDO, CLIENTE, "
                             "NOMBRECLIENTE, 10 FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 1"));
        const char *lineas[][3] = {{"900011", "1", "2"}, {"900012", "2", "1"}, {"900013", "0", "4"}, {"900014", "2", "0"}};
        for (int i = 0; i < 4; ++i) {
            const QString pedido = QString::fromLatin1(lineas[i][1]);
            admin(QStringLiteral("INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, "
                                 "CANTIDADCAJAS, CANTIDADSTOCK1, CANTIDADSTOCK2) SELECT %1, 900001, %2, ARTICULO, 0, %3, 0 "
                                 "FROM LINEASPEDIDOVENTA WHERE IDLINEASPEDIDOVENTA = (SELECT MIN(IDLINEASPEDIDOVENTA) "
                                 "FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA = %4)")
                      .arg(QLatin1String(lineas[i][0]))
                      .arg(i + 1)
                      .arg(QLatin1String(lineas[i][2]))
                      .arg(pedido == QLatin1String("0") ? QStringLiteral("1") : pedido));
            if (pedido != QLatin1String("0"))
                admin(QStringLiteral("INSERT INTO LINEASPEDIDOALBARANVENTA (IDLINEASPEDIDOALBARANVENTA, LINEAPEDIDOVENTA, "
                                     "LINEAALBARANVENTA, CANTIDADSTOCK1) SELECT %1 + 10, MIN(IDLINEASPEDIDOVENTA), %1, 1 "
                                     "FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA = %2")
                          .arg(QLatin1String(lineas[i][0]), pedido));
        }
        abrirSesion();
    }
    void cleanup()
    {
        m_mant.reset();
        m_rep.reset();
        m_datos.reset();
        m_sesion.reset();
        SelectoresUsuario::InstalarFichero({});
    }

    // Adding a document: what the load and the documents hold afterwards,
    // and the refusals that keep a document in one load only.
    void anadirDocumento_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("documento");
        QTest::addColumn<QString>("preparacion");   // run before adding
        QTest::addColumn<bool>("dosVeces");
        QTest::addColumn<bool>("anadido");
        QTest::addColumn<QString>("lineas");        // SQL: the load lines expected
        QTest::addColumn<QString>("pedidosConReparto");   // orders that carry the load
        QTest::addColumn<QString>("aviso");
        const QString lineasPedido1 = QStringLiteral("SELECT COUNT(*) FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA = 1");
        QTest::newRow("PV with lines") << "PV" << 1 << QString() << false << true << lineasPedido1 << "1" << QString();
        // One line with nothing to deliver stays out of the load.
        QTest::newRow("PV with a line at 0")
            << "PV" << 1
            << "UPDATE LINEASPEDIDOVENTA SET CANTIDADALBARANARSTOCK1 = 0 WHERE IDLINEASPEDIDOVENTA = "
               "(SELECT MIN(IDLINEASPEDIDOVENTA) FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA = 1)"
            << false << true << lineasPedido1 + QStringLiteral(" AND CANTIDADALBARANARSTOCK1 <> 0") << "1" << QString();
        QTest::newRow("PV nothing to deliver")
            << "PV" << 1 << "UPDATE LINEASPEDIDOVENTA SET CANTIDADALBARANARSTOCK1 = 0 WHERE PEDIDOVENTA = 1" << false << false
            << "SELECT 0 FROM RDB$DATABASE" << "" << QString();
        // Added twice: refused the second time, never two lines per line.
        QTest::newRow("PV twice") << "PV" << 1 << QString() << true << true << lineasPedido1 << "1"
                                  << MensajesMantenimiento::PedidoNoEncontrado;
        QTest::newRow("PV in another load") << "PV" << 1 << "UPDATE PEDIDOSVENTA SET NUMEROREPARTO = 77 WHERE IDPEDIDOSVENTA = 1"
                                            << false << false << "SELECT 0 FROM RDB$DATABASE" << "" << MensajesMantenimiento::PedidoNoEncontrado;
        // A note from two orders: one line per line with units, each with
        // its note line and not sold; both orders go with it.
        QTest::newRow("AV from two orders") << "AV" << kAlbaran << QString() << false << true << "SELECT 3 FROM RDB$DATABASE" << "1,2"
                                            << QString();
        QTest::newRow("AV twice") << "AV" << kAlbaran << QString() << true << true << "SELECT 3 FROM RDB$DATABASE" << "1,2"
                                  << MensajesMantenimiento::AlbaranNoEncontrado;
        // A return on the note (line 4 at -2) travels in the load as it is.
        QTest::newRow("AV with a return")
            << "AV" << kAlbaran << "UPDATE LINEASALBARANVENTA SET CANTIDADSTOCK1 = -2 WHERE IDLINEASALBARANVENTA = 900014" << false
            << true << "SELECT 4 FROM RDB$DATABASE" << "1,2" << QString();
    }
    void anadirDocumento()
    {
        QFETCH(QString, tipo);
        QFETCH(int, documento);
        QFETCH(QString, preparacion);
        QFETCH(bool, dosVeces);
        QFETCH(bool, anadido);
        QFETCH(QString, lineas);
        QFETCH(QString, pedidosConReparto);
        QFETCH(QString, aviso);
        if (!preparacion.isEmpty())
            admin(preparacion);
        const int reparto = nuevoReparto();
        const ResultadoAnadirDocumento r = m_mant->AnadirDocumentoAReparto(reparto, tipo, documento);
        QCOMPARE(r.Anadido, anadido);
        if (dosVeces)
            QVERIFY(!m_mant->AnadirDocumentoAReparto(reparto, tipo, documento).Anadido);
        const int esperadas = entero(lineas);
        QCOMPARE(lineasReparto(reparto), esperadas);
        QVERIFY(totalesCuadran(reparto));
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) FROM REPARTOSLINEAS WHERE LINEAPEDIDO IS NOT NULL GROUP BY LINEAPEDIDO, "
                                       "LINEAALBARAN, REPARTOCABECERA HAVING COUNT(*) > 1")),
                 0);
        const QStringList conReparto = pedidosConReparto.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (int p = 1; p <= 3; ++p) {
            const QVariant n = fuera(QStringLiteral("SELECT NUMEROREPARTO FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = %1").arg(p));
            if (conReparto.contains(QString::number(p))) {
                QCOMPARE(n.toInt(), reparto);
                QCOMPARE(fuera(QStringLiteral("SELECT FECHAREPARTO FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = %1").arg(p)).toDateTime(),
                         kFechaReparto);
            } else {
                QVERIFY(n.toInt() != reparto);
            }
        }
        if (tipo == QLatin1String("AV")) {
            QCOMPARE(entero(QStringLiteral("SELECT NUMEROREPARTO FROM ALBARANESVENTA WHERE IDALBARANESVENTA = %1").arg(kAlbaran)), reparto);
            QCOMPARE(lineasReparto(reparto, QStringLiteral("LINEAALBARAN IS NOT NULL AND UNIDADES_VENDIDAS1 = 0 AND CAJAS_VENDIDAS = 0")), esperadas);
            QCOMPARE(lineasReparto(reparto, QStringLiteral("LINEAALBARAN = 900014 AND UNIDADES_PEDIDAS1 = -2 AND UNIDADES_CARGADAS1 = -2")),
                     esperadas == 4 ? 1 : 0);
            // The line of no order carries no order line; the others do.
            QCOMPARE(lineasReparto(reparto, QStringLiteral("LINEAALBARAN = 900013 AND LINEAPEDIDO IS NULL")), 1);
            QCOMPARE(lineasReparto(reparto, QStringLiteral("LINEAALBARAN = 900011 AND LINEAPEDIDO IS NOT NULL")), 1);
        }
        const bool avisado = std::any_of(m_dlg->llamadas.cbegin(), m_dlg->llamadas.cend(),
                                         [&](const DialogosGuionados::Llamada &l) { return l.texto == aviso; });
        QCOMPARE(avisado, !aviso.isEmpty());
        // Linked notes are offered in every case of an order.
        if (tipo == QLatin1String("PV"))
            QCOMPARE(r.Enlazados.size(), aviso.isEmpty() || dosVeces ? 1 : 0);
    }

    // Taking documents out: an order by its lines, a note by its note lines
    // (the other part of a split order line stays, no orphan is left), the
    // totals those of the lines left each time; No changes nothing.
    void quitarDocumentos()
    {
        const int reparto = nuevoReparto();
        QVERIFY(m_mant->AnadirDocumentoAReparto(reparto, QStringLiteral("PV"), 1).Anadido);
        QVERIFY(m_mant->AnadirDocumentoAReparto(reparto, QStringLiteral("PV"), 3).Anadido);
        QVERIFY(m_mant->AnadirDocumentoAReparto(reparto, QStringLiteral("AV"), kAlbaran).Anadido);
        const int lineas1 = entero(QStringLiteral("SELECT COUNT(*) FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA = 1"));
        const int lineas3 = entero(QStringLiteral("SELECT COUNT(*) FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA = 3"));
        QCOMPARE(lineasReparto(reparto), lineas1 + lineas3 + 3);

        const QString antes = foto();
        m_dlg->responder(DialogosGuionados::Tipo::SiNo, false);
        QVERIFY(!m_mant->QuitarDocumentoDeReparto(reparto, QStringLiteral("AV"), kAlbaran).Quitado);
        QCOMPARE(foto(), antes);
        QCOMPARE(m_dlg->llamadas.last().texto, QStringLiteral("¿Seguro que desea quitar este Albarán del reparto?"));

        // The note: its three lines go, order 1's own line of the same order
        // line stays.
        m_dlg->responder(DialogosGuionados::Tipo::SiNo, true);
        const ResultadoQuitarDocumento a = m_mant->QuitarDocumentoDeReparto(reparto, QStringLiteral("AV"), kAlbaran);
        QVERIFY(a.Quitado);
        QCOMPARE(a.LineasBorradas, 3);
        QCOMPARE(lineasReparto(reparto, QStringLiteral("LINEAALBARAN IS NOT NULL")), 0);
        QCOMPARE(lineasReparto(reparto, QStringLiteral("LINEAPEDIDO = %1").arg(primeraLinea(1))), 1);
        QVERIFY(fuera(QStringLiteral("SELECT NUMEROREPARTO FROM ALBARANESVENTA WHERE IDALBARANESVENTA = %1").arg(kAlbaran)).isNull());
        QVERIFY(totalesCuadran(reparto));

        // Order 1: its load data and its lines go; order 3 stays as it was.
        m_dlg->responder(DialogosGuionados::Tipo::SiNo, true);
        const ResultadoQuitarDocumento p = m_mant->QuitarDocumentoDeReparto(reparto, QStringLiteral("PV"), 1);
        QVERIFY(p.Quitado);
        QCOMPARE(m_dlg->llamadas.last().texto, QStringLiteral("¿Seguro que desea quitar este Pedido del reparto?"));
        for (const char *c : {"NUMEROREPARTO", "FECHAREPARTO", "REPARTIDOR"})
            QVERIFY(fuera(QStringLiteral("SELECT %1 FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 1").arg(QLatin1String(c))).isNull());
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) FROM REPARTOSLINEAS WHERE LINEAPEDIDO IN "
                                       "(SELECT IDLINEASPEDIDOVENTA FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA = 1)")),
                 0);
        QCOMPARE(lineasReparto(reparto), lineas3);
        QCOMPARE(entero(QStringLiteral("SELECT NUMEROREPARTO FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 3")), reparto);
        QVERIFY(totalesCuadran(reparto));
        // The note made from order 1 is offered to leave the load as well.
        QCOMPARE(p.Enlazados.size(), 1);
        QCOMPARE(p.Enlazados.at(0).Id, kAlbaran);

        // A delivery-note line taken off: its load lines go, the totals follow.
        QVERIFY(m_mant->AnadirDocumentoAReparto(reparto, QStringLiteral("AV"), kAlbaran).Anadido);
        QCOMPARE(m_mant->EliminarLineaAlbReparto(900013), 1);
        QCOMPARE(lineasReparto(reparto, QStringLiteral("LINEAALBARAN IS NOT NULL")), 2);
        QVERIFY(totalesCuadran(reparto));
        QVERIFY(m_dlg->inesperados.isEmpty());
    }

    // A failure after the document's load data is written and before its
    // lines: nothing of it stays.
    void falloAMitad_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("documento");
        QTest::newRow("PV") << "PV" << 1;
        QTest::newRow("AV") << "AV" << kAlbaran;
    }
    void falloAMitad()
    {
        QFETCH(QString, tipo);
        QFETCH(int, documento);
        const int reparto = nuevoReparto();
        const QString antes = foto();
        m_mant->AntesDeLineas = [] { throw ErrorCubalia(QStringLiteral("fallo provocado")); };
        QVERIFY_THROWS_EXCEPTION(ErrorCubalia, m_mant->AnadirDocumentoAReparto(reparto, tipo, documento));
        QCOMPARE(foto(), antes);
        // The session goes on: the same add works once the failure is gone.
        m_mant->AntesDeLineas = {};
        QVERIFY(m_mant->AnadirDocumentoAReparto(reparto, tipo, documento).Anadido);
        QVERIFY(foto() != antes);
    }

    // The series-and-number search finds a document only while it is in no
    // load; linked notes come back for "Albaranes Enlazados".
    void busquedaDocumentos()
    {
        const int serie = entero(QStringLiteral("SELECT SERIEDOCUMENTO FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 2"));
        const int numero = entero(QStringLiteral("SELECT NUMERO FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 2"));
        QCOMPARE(m_mant->BuscarPedidoPorSerieNumero(serie, numero), 2);
        QCOMPARE(m_mant->BuscarPedidoPorSerieNumero(serie, 999999), 0);
        admin(QStringLiteral("UPDATE PEDIDOSVENTA SET NUMEROREPARTO = 0 WHERE IDPEDIDOSVENTA = 2"));
        QCOMPARE(m_mant->BuscarPedidoPorSerieNumero(serie, numero), 2);
        admin(QStringLiteral("UPDATE PEDIDOSVENTA SET NUMEROREPARTO = 5 WHERE IDPEDIDOSVENTA = 2"));
        QCOMPARE(m_mant->BuscarPedidoPorSerieNumero(serie, numero), 0);
        QCOMPARE(m_mant->BuscarAlbaranPorSerieNumero(entero(QStringLiteral("SELECT SERIEDOCUMENTO FROM ALBARANESVENTA WHERE "
                                                                           "IDALBARANESVENTA = 900001")),
                                                     990001),
                 kAlbaran);
        // Series of orders, newest fiscal year first.
        const QVector<TMantenimientoReparto::Serie> series = m_mant->SeriesDocumentos(QStringLiteral("PV"));
        QVERIFY(!series.isEmpty());
        for (int i = 1; i < series.size(); ++i)
            QVERIFY(series.at(i - 1).Ejercicio >= series.at(i).Ejercicio);
        const QVector<AlbaranEnlazado> enlazados = m_mant->AlbaranesEnlazados(2);
        QCOMPARE(enlazados.size(), 1);
        QCOMPARE(enlazados.at(0).Numero, 990001);
        QVector<AlbaranEnlazado> marcados = enlazados;
        marcados[0].Seleccionar = true;
        m_mant->AplicarAlbaranesEnlazados(marcados, 44, kFechaReparto, false);
        QCOMPARE(entero(QStringLiteral("SELECT NUMEROREPARTO FROM ALBARANESVENTA WHERE IDALBARANESVENTA = 900001")), 44);
        QCOMPARE(entero(QStringLiteral("SELECT REPARTIDOR FROM ALBARANESVENTA WHERE IDALBARANESVENTA = 900001")), 0);
        m_mant->AplicarAlbaranesEnlazados(marcados, 0, QDateTime(), true);
        QVERIFY(fuera(QStringLiteral("SELECT NUMEROREPARTO FROM ALBARANESVENTA WHERE IDALBARANESVENTA = 900001")).isNull());
    }

    // Stock 10 against orders of 5 and 7: -2 in the summary and in both
    // detail rows; a third order with two lines of it gives four rows in
    // customer-code order; the working copy copies them with to deliver =
    // ordered. Opening reads the lines once (summary and detail come from
    // the same rows) and the stock once; a rebuild after a change reads
    // the lines again and shows the change.
    void tablasDeFaltas()
    {
        faltas({5, 7}, 10);
        TIncidenciasCarga t(*m_rep);
        const qint64 antes = m_rep->SentenciasEnviadas;
        t.LlenarResumen({1, 2, 3}, kOrigen);
        const FaltaResumen *r = t.ResumenArticulo(kArticulo);
        QVERIFY(r);
        QCOMPARE(r->Cantidad_1, 12.0);
        QCOMPARE(r->StockFalta_1(), -2.0);
        // Every column of the summary is there, those generation leaves
        // empty too, and empty.
        const TnxRxMemoryData &resumen = t.RxIncidenciasCarga;
        QCOMPARE(resumen.NumFilas(), 1);
        for (const char *c : {"PesoTotal_1", "PesoTotal_2", "LitrosTotal_1", "LitrosTotal_2", "PMC_Total", "TotalImporteLinea",
                              "PMC_Unidad", "PMV_Unidad", "Margen_Beneficio", "Porc_Beneficio", "Devoluciones1", "Devoluciones2",
                              "Pendiente_1", "Pendiente_2", "Estanteria", "FormaEnvio", "CodigoCliente", "NombreCliente",
                              "CodigoPostalCliente", "CodigoAgente", "NombreAgente", "CodigoRuta", "NombreRuta", "CodigoAsunto",
                              "NombreAsunto", "CodigoAlmacen", "NombreAlmacen", "NumeroReparto", "Lote", "Albaran", "IdCliente",
                              "FechaCaducidadLote"}) {
            const int i = resumen.IndiceCampo(QString::fromLatin1(c));
            QVERIFY2(i >= 0, c);
            QVERIFY2(resumen.Valor(0, i).isNull(), c);
        }
        QCOMPARE(resumen.Valor(0, resumen.IndiceCampo(QStringLiteral("IdArticulo"))).toInt(), kArticulo);
        t.ConstruirDetalle(false);
        QCOMPARE(t.SentenciasDetalle, qint64(0));
        QCOMPARE(m_rep->SentenciasEnviadas - antes, qint64(2));
        QVector<FaltaDetalle> deArticulo;
        for (const FaltaDetalle &d : t.Detalle())
            if (d.ARTICULO == kArticulo)
                deArticulo << d;
        QCOMPARE(deArticulo.size(), 2);
        for (const FaltaDetalle &d : deArticulo) {
            QCOMPARE(d.StockFalta_1, -2.0);
            QCOMPARE(d.SERIENUMEROPEDIDO, d.CODIGOSERIE + QLatin1Char('/') + QString::number(d.NUMERO));
            QCOMPARE(d.PESOTOTAL1, d.CANTIDADSTOCK1 * 1.5);
        }
        // Stock that covers exactly: not short.
        admin(QStringLiteral("UPDATE ARTICULOSALMACEN SET STOCKACTUAL1 = 12 WHERE ARTICULO = 9001"));
        t.LlenarResumen({1, 2, 3}, kOrigen);
        QVERIFY(!t.ResumenArticulo(kArticulo));

        faltas({5, 7, 1}, 10);
        admin(QStringLiteral("INSERT INTO LINEASPEDIDOVENTA (IDLINEASPEDIDOVENTA, PEDIDOVENTA, NUMEROLINEA, ARTICULO, NOMBREARTICULO, "
                             "CANTIDADPEDIDASTOCK1, CANTIDADSERVIDASTOCK1, CANTIDADCANCELADASTOCK1, CANTIDADALBARANARSTOCK1) "
                             "VALUES (900101, 3, 99, 9001, 'Cerveza de prueba', 2, 0, 0, 2)"));
        t.LlenarResumen({1, 2, 3}, kOrigen);
        t.ConstruirDetalle(false);
        QCOMPARE(t.SentenciasDetalle, qint64(0));
        QStringList clientes;
        int filas = 0;
        for (const FaltaDetalle &d : t.Detalle())
            if (d.ARTICULO == kArticulo) {
                ++filas;
                clientes << d.CODIGOCLIENTE;
                QCOMPARE(d.StockFalta_1, 10.0 - 15.0);
            }
        QCOMPARE(filas, 4);
        QStringList ordenados = clientes;
        ordenados.sort();
        QCOMPARE(clientes, ordenados);
        // The summary and the detail count the same lines.
        QCOMPARE(t.ResumenArticulo(kArticulo)->Cantidad_1, 15.0);
        QCOMPARE(t.RxIncidenciasCargaDetallado.NumFilas(), int(t.Detalle().size()));
        // Orders given out of order, twice, or with a gap: only those count.
        t.LlenarResumen({2, 1, 2}, kOrigen);
        QCOMPARE(t.ResumenArticulo(kArticulo)->Cantidad_1, 12.0);
        t.LlenarResumen({3, 1}, kOrigen);
        QVERIFY(!t.ResumenArticulo(kArticulo));   // 5 + 3 against a stock of 10
        t.LlenarResumen({1, 2, 3}, kOrigen);
        t.ConstruirDetalle(false);
        // A line gone after the window opened: the rebuild reads again.
        admin(QStringLiteral("DELETE FROM LINEASPEDIDOVENTA WHERE IDLINEASPEDIDOVENTA = 900101"));
        t.ConstruirDetalle();
        QCOMPARE(t.SentenciasDetalle, qint64(1));
        int tras = 0;
        for (const FaltaDetalle &d : t.Detalle())
            tras += d.ARTICULO == kArticulo ? 1 : 0;
        QCOMPARE(tras, 3);
        admin(QStringLiteral("INSERT INTO LINEASPEDIDOVENTA (IDLINEASPEDIDOVENTA, PEDIDOVENTA, NUMEROLINEA, ARTICULO, NOMBREARTICULO, "
                             "CANTIDADPEDIDASTOCK1, CANTIDADSERVIDASTOCK1, CANTIDADCANCELADASTOCK1, CANTIDADALBARANARSTOCK1) "
                             "VALUES (900101, 3, 99, 9001, 'Cerveza de prueba', 2, 0, 0, 2)"));
        t.LlenarResumen({1, 2, 3}, kOrigen);
        t.ConstruirDetalle();

        t.CargarRxFaltasCargaRepartoPorArticulo(kArticulo);
        QCOMPARE(t.CopiaArticulo().size(), 4);
        QCOMPARE(t.RxIncidenciasCargaDetalladoPorArticulo.NumFilas(), 4);
        for (const FaltaDetalle &d : t.CopiaArticulo())
            QCOMPARE(d.CANTIDADALBARANARSTOCK1, d.CANTIDADSTOCK1);
        t.CargarRxFaltasCargaRepartoPorArticulo(-1);
        QCOMPARE(t.RxIncidenciasCargaDetalladoPorArticulo.NumFilas(), 0);
    }

    // "Reparto Automático": smaller orders first, the first that does not
    // fit gets what is left, the later ones nothing.
    void repartoAutomatico_data()
    {
        QTest::addColumn<QList<double>>("cantidades");
        QTest::addColumn<double>("stock");
        QTest::addColumn<QList<double>>("esperado");
        QTest::newRow("10 over 2, 5, 6") << QList<double>{2, 5, 6} << 10.0 << QList<double>{2, 5, 3};
        QTest::newRow("stock 0") << QList<double>{2, 5, 6} << 0.0 << QList<double>{0, 0, 0};
        QTest::newRow("negative stock") << QList<double>{2, 5} << -3.0 << QList<double>{0, 0};
        QTest::newRow("exact fit") << QList<double>{2, 5} << 7.0 << QList<double>{2, 5};
    }
    void repartoAutomatico()
    {
        QFETCH(QList<double>, cantidades);
        QFETCH(double, stock);
        QFETCH(QList<double>, esperado);
        QVector<double> q(cantidades.cbegin(), cantidades.cend());
        TIncidenciasCarga::RepartoAutomatico(q, stock);
        QCOMPARE(QList<double>(q.cbegin(), q.cend()), esperado);
    }

    // Stock 10 over orders of 6, 2 and 5: after "Aceptar" the lines get
    // 2, 5 and 3 and every order notes what it does not get. A two-unit
    // article is shared by its kilos against the kilos in stock.
    void reasignacion_data()
    {
        QTest::addColumn<int>("doble");
        QTest::addColumn<double>("stock1");
        QTest::addColumn<double>("stock2");
        QTest::addColumn<QString>("notaTercero");
        QTest::newRow("units") << 0 << 10.0 << 0.0 << "ZZFALTA - Cerveza de prueba  (Unidades NO SERVIDAS:  3)";
        // 100 units but 10 kilos: the kilos govern.
        QTest::newRow("kilos") << 1 << 100.0 << 10.0 << "ZZFALTA - Cerveza de prueba  (NO SERVIDO:  Unidades  0   Kilos  3)";
    }
    void reasignacion()
    {
        QFETCH(int, doble);
        QFETCH(double, stock1);
        QFETCH(double, stock2);
        QFETCH(QString, notaTercero);
        admin(QStringLiteral("UPDATE EMPRESAS SET DOBLESTOCK = 1"));
        faltas({6, 2, 5}, stock1, stock2, doble);
        admin(QStringLiteral("UPDATE PEDIDOSVENTA SET NOTASPEDIDO = 'Llamar antes' WHERE IDPEDIDOSVENTA = 1"));
        abrirSesion();
        TIncidenciasCarga t(*m_rep);
        // Stock 100 units covers 13: the summary is made for the kilos case.
        t.FijarResumen({[&] {
                            FaltaResumen f;
                            f.IdArticulo = kArticulo;
                            f.CodigoArticulo = QStringLiteral("ZZFALTA");
                            f.Cantidad_1 = f.Cantidad_2 = 13;
                            f.StockActual_1 = stock1;
                            f.StockActual_2 = stock2;
                            return f;
                        }()},
                       {1, 2, 3});
        t.ConstruirDetalle();
        t.CargarRxFaltasCargaRepartoPorArticulo(kArticulo);
        QCOMPARE(t.CopiaArticulo().size(), 3);
        // Sorted for the share-out: 2, 5, 6.
        QCOMPARE(t.CopiaArticulo().at(0).CANTIDADSTOCK1, 2.0);
        QCOMPARE(t.CopiaArticulo().at(2).CANTIDADSTOCK1, 6.0);
        t.RepartoAutomatico();
        QVector<FilaReasignacion> filas;
        for (const FaltaDetalle &d : t.CopiaArticulo())
            filas.append({d.IDLINEASPEDIDOVENTA, d.IDPEDIDOSVENTA, d.CANTIDADSTOCK1, d.CANTIDADSTOCK2, d.CANTIDADALBARANARSTOCK1,
                          d.CANTIDADALBARANARSTOCK2});
        m_mant->AceptarReasignacion(filas);
        const QString a = doble ? QStringLiteral("CANTIDADALBARANARSTOCK2") : QStringLiteral("CANTIDADALBARANARSTOCK1");
        const QString sql = QStringLiteral("SELECT %1 FROM LINEASPEDIDOVENTA WHERE IDLINEASPEDIDOVENTA = %2");
        QCOMPARE(fuera(sql.arg(a).arg(primeraLinea(2))).toDouble(), 2.0);
        QCOMPARE(fuera(sql.arg(a).arg(primeraLinea(3))).toDouble(), 5.0);
        QCOMPARE(fuera(sql.arg(a).arg(primeraLinea(1))).toDouble(), 3.0);
        QCOMPARE(notas(1), QStringLiteral("Llamar antes\r\n") + notaTercero);
        QVERIFY(notas(2).endsWith(doble ? QStringLiteral("(NO SERVIDO:  Unidades  0   Kilos  0)") : QStringLiteral("(Unidades NO SERVIDAS:  0)")));
        QVERIFY(!notas(2).startsWith(QLatin1String("\r\n")));
    }

    // The ordered quantity cut from 12 to 10: the line, its note (a double
    // quote stored as a single one), the order's totals recomputed; what is
    // to be delivered never stays above what is ordered, and is left alone
    // when it was below already. Refused input writes nothing.
    void cambioCantidad_data()
    {
        QTest::addColumn<QString>("nueva");
        QTest::addColumn<double>("albaranar");   // to deliver before
        QTest::addColumn<double>("esperada");    // to deliver after
        QTest::addColumn<QString>("mensaje");   // empty: accepted
        QTest::newRow("12 to 10") << "10" << 12.0 << 10.0 << QString();
        QTest::newRow("decimal comma") << "9,5" << 12.0 << 9.5 << QString();
        QTest::newRow("to deliver below the cut") << "10" << 8.0 << 8.0 << QString();
        QTest::newRow("to deliver equal to the cut") << "10" << 10.0 << 10.0 << QString();
        QTest::newRow("negative") << "-1" << 12.0 << 12.0 << MensajesMantenimiento::CantidadNegativa;
        QTest::newRow("not a number") << "diez" << 12.0 << 12.0 << MensajesMantenimiento::CantidadNoNumerica.arg(QStringLiteral("diez"));
        QTest::newRow("two signs") << "1,5.2" << 12.0 << 12.0 << MensajesMantenimiento::CantidadNoNumerica.arg(QStringLiteral("1,5.2"));
        QTest::newRow("more than ordered") << "13" << 12.0 << 12.0
                                           << MensajesMantenimiento::CantidadMayor.arg(QStringLiteral("13"), QStringLiteral("12"));
    }
    void cambioCantidad()
    {
        QFETCH(QString, nueva);
        QFETCH(double, albaranar);
        QFETCH(double, esperada);
        QFETCH(QString, mensaje);
        faltas({12}, 10);
        admin(QStringLiteral("UPDATE PEDIDOSVENTA SET NOTASPEDIDO = 'Portal \"B\"', IMPORTEPEDIDO = -1 WHERE IDPEDIDOSVENTA = 1"));
        const int linea = primeraLinea(1);
        admin(QStringLiteral("UPDATE LINEASPEDIDOVENTA SET CANTIDADALBARANARSTOCK1 = %1 WHERE IDLINEASPEDIDOVENTA = %2").arg(albaranar).arg(linea));
        const QString aAlbaranar = QStringLiteral("SELECT CANTIDADALBARANARSTOCK1 FROM LINEASPEDIDOVENTA WHERE IDLINEASPEDIDOVENTA = %1").arg(linea);
        const QString antes = foto() + notas(1);
        const bool ok = m_mant->CambiarCantidadPedida(linea, nueva);
        QCOMPARE(ok, mensaje.isEmpty());
        QCOMPARE(fuera(aAlbaranar).toDouble(), esperada);
        if (!ok) {
            QCOMPARE(m_dlg->llamadas.last().texto, mensaje);
            QCOMPARE(foto() + notas(1), antes);
            QCOMPARE(fuera(QStringLiteral("SELECT CANTIDADPEDIDASTOCK1 FROM LINEASPEDIDOVENTA WHERE IDLINEASPEDIDOVENTA = %1").arg(linea)).toDouble(), 12.0);
            return;
        }
        const double n = nueva == QLatin1String("9,5") ? 9.5 : 10.0;
        QCOMPARE(fuera(QStringLiteral("SELECT CANTIDADPEDIDASTOCK1 FROM LINEASPEDIDOVENTA WHERE IDLINEASPEDIDOVENTA = %1").arg(linea)).toDouble(), n);
        const QString esperado = QStringLiteral("Portal 'B'\r\nZZFALTA - Cerveza de prueba  (Unidades NO SERVIDAS:  %1)")
                                     .arg(n == 10.0 ? QStringLiteral("2") : QStringLiteral("2,5"));
        QCOMPARE(notas(1), esperado);
        // The order's totals were computed again from its lines, the cut
        // line's amount from what is now ordered.
        totalesDelPedido(1);
        QCOMPARE(qRound64(fuera(QStringLiteral("SELECT IMPORTEBRUTO FROM LINEASPEDIDOVENTA WHERE IDLINEASPEDIDOVENTA = %1").arg(linea)).toDouble() * 100),
                 qRound64(n * fuera(QStringLiteral("SELECT PRECIO FROM LINEASPEDIDOVENTA WHERE IDLINEASPEDIDOVENTA = %1").arg(linea)).toDouble() * 100));
    }

    // An order in a pending load: the cut brings down what its load lines
    // carry, with the load's totals. A load already on the truck keeps what
    // was loaded. A failure half-way leaves the order, its notes and the
    // load as they were, for another user too.
    void cambioCantidadEnReparto()
    {
        faltas({12}, 10);
        const int linea = primeraLinea(1);
        const int reparto = nuevoReparto();
        QVERIFY(m_mant->AnadirDocumentoAReparto(reparto, QStringLiteral("PV"), 1).Anadido);
        const QString cargada = QStringLiteral("SELECT CAST(UNIDADES_PEDIDAS1 AS INTEGER) || '/' || CAST(UNIDADES_CARGADAS1 AS INTEGER) FROM REPARTOSLINEAS "
                                               "WHERE REPARTOCABECERA = %1 AND LINEAPEDIDO = %2")
                                    .arg(reparto)
                                    .arg(linea);
        const QString albaranar = QStringLiteral("SELECT CAST(CANTIDADPEDIDASTOCK1 AS INTEGER) || '/' || CAST(CANTIDADALBARANARSTOCK1 AS INTEGER) FROM LINEASPEDIDOVENTA "
                                                 "WHERE IDLINEASPEDIDOVENTA = %1")
                                      .arg(linea);
        QCOMPARE(fuera(cargada).toString(), QStringLiteral("12/12"));

        // The load's totals fail to be computed (a load marked to fail):
        // nothing is kept.
        admin(QStringLiteral("CREATE EXCEPTION EXC_PRUEBA_TOTALES 'totales'"));
        admin(QStringLiteral("CREATE TRIGGER PRUEBA_TOTALES FOR REPARTOSCABECERA BEFORE UPDATE AS BEGIN "
                             "IF (OLD.REFERENCIA = 'FALLO' AND NEW.REFERENCIA = 'FALLO') THEN EXCEPTION EXC_PRUEBA_TOTALES; END"));
        admin(QStringLiteral("UPDATE REPARTOSCABECERA SET REFERENCIA = 'FALLO' WHERE IDREPARTOSCABECERA = %1").arg(reparto));
        const QString antes = foto() + notas(1) + fuera(albaranar).toString() + fuera(cargada).toString();
        QVERIFY_THROWS_EXCEPTION(std::exception, m_mant->CambiarCantidadPedida(linea, QStringLiteral("10")));
        QCOMPARE(foto() + notas(1) + fuera(albaranar).toString() + fuera(cargada).toString(), antes);
        admin(QStringLiteral("UPDATE REPARTOSCABECERA SET REFERENCIA = NULL WHERE IDREPARTOSCABECERA = %1").arg(reparto));

        QVERIFY(m_mant->CambiarCantidadPedida(linea, QStringLiteral("10")));
        QCOMPARE(fuera(albaranar).toString(), QStringLiteral("10/10"));
        QCOMPARE(fuera(cargada).toString(), QStringLiteral("10/10"));
        QVERIFY(totalesCuadran(reparto));

        // On the truck: the order line comes down, the load line stays.
        admin(QStringLiteral("UPDATE REPARTOSCABECERA SET ESTADO = 1 WHERE IDREPARTOSCABECERA = %1").arg(reparto));
        QVERIFY(m_mant->CambiarCantidadPedida(linea, QStringLiteral("8")));
        QCOMPARE(fuera(albaranar).toString(), QStringLiteral("8/8"));
        QCOMPARE(fuera(cargada).toString(), QStringLiteral("10/10"));
    }

    // Notes that cannot take the whole annotation: cut with a visible mark,
    // the user told, no database error; notes already full stay whole.
    void notasLlenas()
    {
        QString recortadas;
        bool recortado = false;
        recortadas = TMantenimientoReparto::NotasConAnotacion(QString(1000, QLatin1Char('x')), QStringLiteral("ABC - Agua  (Unidades NO SERVIDAS:  2)"), 1024, &recortado);
        QVERIFY(recortado);
        QCOMPARE(recortadas.size(), 1024);
        QVERIFY(recortadas.endsWith(QLatin1String("[...]")));
        QVERIFY(recortadas.startsWith(QString(1000, QLatin1Char('x')) + QStringLiteral("\r\nABC")));
        const QString llenas(1022, QLatin1Char('y'));
        QCOMPARE(TMantenimientoReparto::NotasConAnotacion(llenas, QStringLiteral("ABC"), 1024, &recortado), llenas);
        QVERIFY(recortado);
        QCOMPARE(TMantenimientoReparto::NotasConAnotacion(QString(), QStringLiteral("A \"x\""), 1024, &recortado), QStringLiteral("A 'x'"));
        QVERIFY(!recortado);

        faltas({12}, 10);
        admin(QStringLiteral("UPDATE PEDIDOSVENTA SET NOTASPEDIDO = '%1' WHERE IDPEDIDOSVENTA = 1").arg(QString(1010, QLatin1Char('n'))));
        QVERIFY(m_mant->CambiarCantidadPedida(primeraLinea(1), QStringLiteral("10")));
        const QString n = notas(1);
        QCOMPARE(n.size(), 1024);
        QVERIFY(n.endsWith(QLatin1String("[...]")));
        QVERIFY(std::any_of(m_dlg->llamadas.cbegin(), m_dlg->llamadas.cend(), [](const DialogosGuionados::Llamada &l) {
            return l.texto.contains(QStringLiteral("no admiten más texto"));
        }));
        QCOMPARE(fuera(QStringLiteral("SELECT CANTIDADPEDIDASTOCK1 FROM LINEASPEDIDOVENTA WHERE IDLINEASPEDIDOVENTA = %1").arg(primeraLinea(1))).toDouble(), 10.0);
    }

    // The article replacement: its confirmation text, No changes nothing,
    // Yes puts the new article with its cost and the customer's price; the
    // list filters by brand code and by a text.
    void cambioArticulo()
    {
        faltas({12}, 10);
        admin(QStringLiteral("UPDATE PEDIDOSVENTA SET FECHAPEDIDO = '12/14/2026' WHERE IDPEDIDOSVENTA = 1"));
        const int linea = primeraLinea(1);
        const int nuevo = entero(QStringLiteral("SELECT MIN(IDARTICULOS) FROM ARTICULOS WHERE IDARTICULOS <> 9001 AND MARCA IS NOT NULL"));
        const QString codigo = fuera(QStringLiteral("SELECT CODIGO FROM ARTICULOS WHERE IDARTICULOS = %1").arg(nuevo)).toString();
        const QString nombre = fuera(QStringLiteral("SELECT NOMBRE FROM ARTICULOS WHERE IDARTICULOS = %1").arg(nuevo)).toString();
        admin(QStringLiteral("INSERT INTO PRECIOSESPARTVENTA (IDPRECIOSESPARTVENTA, CLIENTE, ARTICULO, IMPORTE, DESCUENTO, FECHADESDE, "
                             "FECHAHASTA) SELECT 900001, CLIENTE, %1, 7.25, 0, '1/1/2000', '12/31/2099' FROM PEDIDOSVENTA "
                             "WHERE IDPEDIDOSVENTA = 1").arg(nuevo));
        const QString antes = fuera(QStringLiteral("SELECT ARTICULO || '/' || COALESCE(PRECIO, 0) FROM LINEASPEDIDOVENTA WHERE IDLINEASPEDIDOVENTA = %1").arg(linea)).toString();
        m_dlg->responder(DialogosGuionados::Tipo::Confirmar, false);
        QVERIFY(!m_mant->CambiarArticulo(linea, nuevo));
        const QString serie = fuera(QStringLiteral("SELECT S.CODIGO FROM PEDIDOSVENTA P JOIN SERIESDOCUMENTOS S ON S.IDSERIESDOCUMENTOS = P.SERIEDOCUMENTO WHERE P.IDPEDIDOSVENTA = 1")).toString();
        const int numero = entero(QStringLiteral("SELECT NUMERO FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 1"));
        QCOMPARE(m_dlg->llamadas.last().texto,
                 QStringLiteral("\r\n\r\nVa a proceder a sustituir el artículo: \r\n\r\nCódigo: ZZFALTA  -  Cerveza de prueba\r\n\r\n"
                                " Por el siguiente : %1  -  %2\r\n\r\n En el pedido Nº: %3  -  %4")
                     .arg(codigo, nombre, serie)
                     .arg(numero));
        QCOMPARE(fuera(QStringLiteral("SELECT ARTICULO || '/' || COALESCE(PRECIO, 0) FROM LINEASPEDIDOVENTA WHERE IDLINEASPEDIDOVENTA = %1").arg(linea)).toString(), antes);

        m_dlg->responder(DialogosGuionados::Tipo::Confirmar, true);
        QVERIFY(m_mant->CambiarArticulo(linea, nuevo));
        const QString l = QStringLiteral("SELECT %1 FROM LINEASPEDIDOVENTA WHERE IDLINEASPEDIDOVENTA = ") + QString::number(linea);
        QCOMPARE(entero(l.arg(QStringLiteral("ARTICULO"))), nuevo);
        QCOMPARE(fuera(l.arg(QStringLiteral("NOMBREARTICULO"))).toString(), nombre);
        QCOMPARE(fuera(l.arg(QStringLiteral("PRECIO"))).toDouble(), 7.25);
        QCOMPARE(fuera(l.arg(QStringLiteral("PRECIODIVISA"))).toDouble(), 7.25);
        QCOMPARE(fuera(l.arg(QStringLiteral("PRECIOMEDIOCOSTE"))).toDouble(),
                 fuera(QStringLiteral("SELECT COALESCE(PRECIOMEDIOCOSTE, 0) FROM ARTICULOS WHERE IDARTICULOS = %1").arg(nuevo)).toDouble());
        // Its amount at the new price, and the order's totals with it.
        QCOMPARE(qRound64(fuera(l.arg(QStringLiteral("IMPORTEBRUTO"))).toDouble() * 100),
                 qRound64(fuera(l.arg(QStringLiteral("CANTIDADPEDIDASTOCK1"))).toDouble() * 725));
        totalesDelPedido(1);

        FiltroArticulos f;
        f.MarcaDesde = f.MarcaHasta = fuera(QStringLiteral("SELECT M.CODIGO FROM ARTICULOS A JOIN MARCAS M ON M.IDMARCAS = A.MARCA WHERE A.IDARTICULOS = %1").arg(nuevo)).toString();
        const QVector<ArticuloCambio> marca = m_mant->BuscarArticulos(f);
        QVERIFY(!marca.isEmpty());
        QCOMPARE(int(marca.size()), entero(QStringLiteral("SELECT COUNT(*) FROM ARTICULOS A JOIN MARCAS M ON M.IDMARCAS = A.MARCA "
                                                          "WHERE A.GRUPOEMPRESAS = 1 AND M.CODIGO = '%1'").arg(f.MarcaDesde)));
        // One bound only is no range.
        f.MarcaHasta.clear();
        QVERIFY(m_mant->BuscarArticulos(f).size() > marca.size());
        FiltroArticulos texto;
        texto.Texto = QStringLiteral("zzfal");
        const QVector<ArticuloCambio> t = m_mant->BuscarArticulos(texto);
        QCOMPARE(t.size(), 1);
        QCOMPARE(t.at(0).Id, kArticulo);
    }

    // "Buscar Reparto": ticked states combined, whole days, newest first,
    // the counts of the state buttons; for settlement only loaded and
    // settled loads, the state boxes fixed.
    void busquedaRepartos()
    {
        admin(QStringLiteral("DELETE FROM REPARTOSLINEAS"));
        admin(QStringLiteral("DELETE FROM REPARTOSCABECERA"));
        const int estados[] = {0, 1, 2, 0};
        const char *fechas[] = {"12/10/2026 09:00", "12/12/2026 23:59", "12/14/2026 07:00", "12/15/2026 08:00"};
        for (int i = 0; i < 4; ++i)
            admin(QStringLiteral("INSERT INTO REPARTOSCABECERA (IDREPARTOSCABECERA, GRUPOEMPRESAS, ESTADO, FECHA, IDRUTA, "
                                 "IDCONDUCTOR, REPARTO_SOLO_BARRILES) VALUES (%1, 1, %2, '%3', 1, 1, %4)")
                      .arg(800 + i)
                      .arg(estados[i])
                      .arg(QLatin1String(fechas[i]))
                      .arg(i == 2 ? 1 : 0));
        TBusquedaRepartos b(*m_rep);
        const auto ids = [&] {
            QList<int> r;
            for (int f = 0; f < b.Lista().NumFilas(); ++f)
                r << b.Lista().Valor(f, b.Lista().IndiceCampo(QStringLiteral("IDREPARTOSCABECERA"))).toInt();
            return r;
        };
        FiltroRepartos f;
        QCOMPARE(b.Buscar(f), 4);
        QCOMPARE(ids(), (QList<int>{803, 802, 801, 800}));
        f.Pendientes = f.Liquidados = true;
        b.Buscar(f);
        QCOMPARE(ids(), (QList<int>{803, 802, 800}));
        QVERIFY(b.SoloBarriles(1));
        QCOMPARE(b.Lista().TextoCampo(1, b.Lista().IndiceCampo(QStringLiteral("ESTADOTEXTO"))), QStringLiteral("Reparto Liquidado"));
        f = FiltroRepartos();
        f.FechaDesde = QDate(2026, 12, 12);
        f.FechaHasta = QDate(2026, 12, 12);
        b.Buscar(f);
        QCOMPARE(ids(), (QList<int>{801}));
        QCOMPARE(b.Lista().TextoCampo(0, b.Lista().IndiceCampo(QStringLiteral("ESTADOTEXTO"))), QStringLiteral("Cargado en el Camión"));
        f = FiltroRepartos();
        f.Conductor = QStringLiteral("no existe' OR 1=1 --");
        QCOMPARE(b.Buscar(f), 0);
        QCOMPARE(b.ContarEstado(0), 2);
        QCOMPARE(b.ContarEstado(1), 1);

        TFormBuscarReparto w(*m_datos, true);
        QVERIFY(!w.chPendientes->isEnabled() && !w.btPendientes->isEnabled() && !w.btCargados->isEnabled());
        QCOMPARE(w.Busqueda().Lista().NumFilas(), 2);
        w.Aceptar();
        QCOMPARE(w.Resultado(), std::optional<int>(802));

        TFormBuscarReparto n(*m_datos, false);
        QCOMPARE(n.btPendientes->text(), QStringLiteral(" PENDIENTES DE CARGA (2)"));
        QCOMPARE(n.btCargados->text(), QStringLiteral(" CARGADOS (1)"));
        n.chConductor->setChecked(false);
        n.FijarFechas(7);
        n.BuscarEstado(1);
        QVERIFY(n.chConductor->isChecked() && n.chFechas->isChecked());
        QCOMPARE(n.Busqueda().Lista().NumFilas(), 1);
        QCOMPARE(n.RepartoEnfocado(), 801);
    }

    // More loads than a block: the list shows the first block (newest
    // first) before the rest is read, the count is of every load found,
    // and the grid reads the next blocks as it is scrolled, in order and
    // without a row twice; a filter on the driver counts only his.
    void busquedaRepartosPorBloques()
    {
        admin(QStringLiteral("DELETE FROM REPARTOSLINEAS"));
        admin(QStringLiteral("DELETE FROM REPARTOSCABECERA"));
        admin(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 450) DO BEGIN I = I + 1; "
                             "INSERT INTO REPARTOSCABECERA (IDREPARTOSCABECERA, GRUPOEMPRESAS, ESTADO, FECHA, IDRUTA, IDCONDUCTOR) "
                             "VALUES (1000 + :I, 1, MOD(:I, 3), CAST('1/1/2026' AS DATE) + :I / 2, 1, "
                             "CASE WHEN MOD(:I, 5) = 0 THEN 1 ELSE NULL END); END END"));
        const int bloque = ConsultaBusqueda::kBloque;
        TBusquedaRepartos b(*m_rep);
        QCOMPARE(b.Buscar(FiltroRepartos()), 450);
        QCOMPARE(b.Lista().NumFilas(), bloque);
        QVERIFY(b.Lista().QuedanFilas());
        QCOMPARE(b.Lista().Valor(0, b.Lista().IndiceCampo(QStringLiteral("IDREPARTOSCABECERA"))).toInt(), 1450);
        FiltroRepartos f;
        f.Conductor = fuera(QStringLiteral("SELECT CODIGO FROM REPARTIDORES WHERE IDREPARTIDORES = 1")).toString();
        QCOMPARE(b.Buscar(f), 90);
        QCOMPARE(b.Lista().NumFilas(), 90);

        TFormBuscarReparto w(*m_datos, false);
        w.FijarFechas(-1);
        w.Buscar();
        QCOMPARE(w.lbNumero->text(), QStringLiteral("450"));
        QCOMPARE(w.rejilla->model()->rowCount(), bloque);
        while (w.rejilla->model()->canFetchMore(QModelIndex()))
            w.rejilla->model()->fetchMore(QModelIndex());
        QCOMPARE(w.rejilla->model()->rowCount(), 450);
        const TnxConjuntoDatos &l = w.Busqueda().Lista();
        const int c = l.IndiceCampo(QStringLiteral("IDREPARTOSCABECERA"));
        QSet<int> vistos;
        for (int i = 0; i < l.NumFilas(); ++i) {
            vistos.insert(l.Valor(i, c).toInt());
            if (i > 0)
                QVERIFY(l.Valor(i - 1, c).toInt() > l.Valor(i, c).toInt());
        }
        QCOMPARE(vistos.size(), 450);
    }

    // "Añadir Pedido" of the generation window: the order joins the list,
    // ticked, and the focused order's load (number and date, no driver);
    // listed already, nothing changes. "Ver Incidencias" fills the summary
    // from the ticked orders and opens the window.
    void generacionAnadirEIncidencias()
    {
        admin(QStringLiteral("UPDATE CLIENTES SET BLOQUEADO_SN = 0"));
        admin(QStringLiteral("UPDATE PEDIDOSVENTA SET NUMEROREPARTO = 77, FECHAREPARTO = '12/16/2026 08:00', REPARTIDOR = 1 "
                             "WHERE IDPEDIDOSVENTA = 1"));
        const QString conductor = fuera(QStringLiteral("SELECT NOMBRE FROM REPARTIDORES WHERE IDREPARTIDORES = 1")).toString();
        TSeleccionReparto sel(*m_rep);
        CriteriosReparto c;
        for (bool &b : c.EstadoPedido)
            b = false;
        for (bool &b : c.EstadoEntrega)
            b = false;
        c.VerIncluidosEnReparto = true;
        c.PedidoDesde = c.PedidoHasta = entero(QStringLiteral("SELECT NUMERO FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 1"));
        c.SerieDesde = c.SerieHasta = entero(QStringLiteral("SELECT SERIEDOCUMENTO FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 1"));
        sel.ActualizarSeleccion(c);
        QCOMPARE(sel.Filas().size(), 1);
        const TSeleccionReparto::PedidoAnadido r = sel.AnadirPedido(4, 0);
        QVERIFY(r.Anadido);
        QCOMPARE(r.Reparto, 77);
        QCOMPARE(sel.Filas().size(), 2);
        const FilaPedidoReparto &f = sel.Filas().last();
        QCOMPARE(f.IdDocumento, 4);
        QCOMPARE(f.Seleccionar, 1);
        QCOMPARE(f.NumeroReparto, 77);
        QCOMPARE(f.Asunto, conductor);
        QCOMPARE(sel.Totales().PedidosSeleccionados, 2.0);
        QCOMPARE(entero(QStringLiteral("SELECT NUMEROREPARTO FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 4")), 77);
        QCOMPARE(entero(QStringLiteral("SELECT REPARTIDOR FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 4")), 0);
        QCOMPARE(fuera(QStringLiteral("SELECT FECHAREPARTO FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 4")).toDateTime(), kFechaReparto);
        QVERIFY(!sel.AnadirPedido(4, 0).Anadido);
        QCOMPARE(sel.Filas().size(), 2);

        faltas({5, 7}, 10);
        admin(QStringLiteral("UPDATE PEDIDOSVENTA SET NUMEROREPARTO = NULL, ESTADO = 'P', ESTADO2 = 'A' WHERE IDPEDIDOSVENTA <= 2"));
        TFormGenerarReparto w(*m_datos);
        QVERIFY(w.btAnadir->isEnabled() && w.btIncidencias->isEnabled());
        w.ActualizarSeleccion();
        int abierta = 0;
        w.AbrirIncidencias = [&] { ++abierta; };
        w.VerIncidencias();
        QCOMPARE(abierta, 1);
        QVERIFY(w.Faltas().ResumenArticulo(kArticulo));
        QCOMPARE(w.Faltas().ResumenArticulo(kArticulo)->StockFalta_1(), -2.0);
    }

    // The incidences window headless: the pivot's cells lead to their
    // lines, "Modificar Cantidad Linea" with none asks to mark one, with one
    // opens its quantity window and the detail is built again; the detail
    // exported to text.
    void ventanaIncidencias()
    {
        faltas({5, 7}, 10);
        TIncidenciasCarga t(*m_rep);
        t.LlenarResumen({1, 2}, kOrigen);
        TFormIncidenciasCarga w(*m_mant, t);
        QCOMPARE(w.windowTitle(), QStringLiteral("Incidencias en la Carga del Reparto"));
        QCOMPARE(w.paginas->tabText(0), QStringLiteral("Resumen"));
        QCOMPARE(w.paginas->tabText(1), QStringLiteral("Detalle"));
        w.show();

        w.ModificarCantidad();
        QCOMPARE(m_dlg->llamadas.last().titulo, QStringLiteral("No hay ninguna línea seleccionada"));
        QCOMPARE(m_dlg->llamadas.last().texto, QStringLiteral("No ha marcado ninguna línea de Pedido para modificar.\r\n\r\n"
                                                              "Marque una línea en la rejilla azul para modificar la cantidad de la misma."));

        // The cell of order 2 and the test article.
        ModeloPivoteFaltas &p = w.Pivote();
        QModelIndex celda;
        for (int f = 0; f < p.rowCount(); ++f)
            for (int c = ModeloPivoteFaltas::kColumnasFijas; c < p.columnCount(); ++c)
                if (p.headerData(c, Qt::Horizontal).toString() == QLatin1String("ZZFALTA") && p.CeldaEn(p.index(f, c)).IdPedido == 2)
                    celda = p.index(f, c);
        QVERIFY(celda.isValid());
        w.paginas->setCurrentIndex(1);
        w.vistaPivote->scrollTo(celda);
        QTest::mouseClick(w.vistaPivote->viewport(), Qt::LeftButton, {}, w.vistaPivote->visualRect(celda).center());
        QCOMPARE(w.PedidoSeleccionado(), 2);
        QCOMPARE(w.LineaSeleccionada(), primeraLinea(2));
        QCOMPARE(w.windowTitle(), QStringLiteral("Unidades / 7"));

        int abierta = 0;
        w.AbrirCantidad = [&](int linea) {
            abierta = linea;
            return m_mant->CambiarCantidadPedida(linea, QStringLiteral("4"));
        };
        w.ModificarCantidad();
        QCOMPARE(abierta, primeraLinea(2));
        // Built again: the cell shows the new quantity.
        QModelIndex nueva;
        for (int f = 0; f < p.rowCount(); ++f)
            for (int c = ModeloPivoteFaltas::kColumnasFijas; c < p.columnCount(); ++c)
                if (p.CeldaEn(p.index(f, c)).IdLinea == primeraLinea(2))
                    nueva = p.index(f, c);
        QCOMPARE(p.data(nueva).toString(), QStringLiteral("4"));
        QCOMPARE(w.LineaSeleccionada(), 0);

        const QString fichero = m_carpeta.filePath(QStringLiteral("detalle.txt"));
        SelectoresUsuario::InstalarFichero([&](QWidget *, const QString &, const QString &, const QString &) { return fichero; });
        w.Exportar(2);
        QFile f(fichero);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lineas = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lineas.size(), 1 + t.RxIncidenciasCargaDetallado.NumFilas());
        QVERIFY(lineas.at(0).startsWith(QStringLiteral("Cód. Cliente\tCliente\tSerie")));
        QVERIFY(std::any_of(lineas.cbegin(), lineas.cend(), [](const QString &l) { return l.contains(QLatin1String("ZZFALTA\tCerveza de prueba\t4\t")); }));
        QVERIFY(m_dlg->inesperados.isEmpty());
    }
};

QTEST_MAIN(TstMantenimiento)
#include "tst_mantenimiento.moc"
