// The load screen and the bar-code window as the user sees them: what each
// state of a load shows and allows, the blinking button, the listings by
// state, the invoiced notes, Ctrl+X on the state list; a scan typed into the
// bar-code input.
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "enlace/EnlaceHost.h"
#include "enlace/ProgramasAnexos.h"
#include "host/AlbaranesRepartoHost.h"
#include "db/FbCliente.h"
#include "loads/DatosRepartos.h"
#include "loads/MensajesLiquidacionRepartos.h"
#include "loads/SeleccionReparto.h"
#include "loads/MensajesRepartos.h"
#include "loads/ui/FormGenerarReparto.h"
#include "loads/ui/FormLiquidacionRepartos.h"
#include "loads/ui/FormValidacionEan.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/repartos/RepartoPrueba.h"
#include "tests/support/SesionPrueba.h"
#include "ui/common/TnxDBGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

namespace M = MensajesLiquidacionRepartos;

class TstVentanaLiquidacion : public QObject {
    Q_OBJECT
    QString m_ruta;
    // Opened on m_ruta, so it must be released before init asks for the next database under the
    // same name; cleanup does that.
    std::unique_ptr<SesionPrueba> m_s;
    std::shared_ptr<DialogosGuionados> m_dlg;
    // Argument lists of the launched listings, one string per launch with single spaces between
    // arguments. The launcher set in initTestCase fills it.
    QStringList m_listados;

    // Reads by database path and not through m_s, so a check made with it does not lean on what
    // the window's own datasets hold.
    QVariant fuera(const QString &sql) { return BaseDatosPrueba::valorFuera(m_ruta, sql); }
    void admin(const QString &sql) { BaseDatosPrueba::comoAdministrador(m_ruta, sql); }

    // The data object lives only for this call; the window under test has to read the load itself
    // from its id. Later checks count on what is created here: orders 1 and 3, driver 1, route 1,
    // origin 1 and destination 2. Callers test for an id above 0 before going on.
    int generar()
    {
        TDatosRepartos rep(m_s->datos());
        return RepartoPrueba::Generar(rep, m_ruta, 1, 2, 1, 0, 1);
    }
    // Hidden tabs are left out here but still count in the widget's own indexes, so a position in
    // this list is not always valid for setCurrentIndex.
    static QStringList pestanas(QTabWidget *t)
    {
        QStringList r;
        for (int i = 0; i < t->count(); ++i)
            if (t->isTabVisible(i))
                r << t->tabText(i);
        return r;
    }
    // Counts by the enabled flag alone: a separator added to the menu is an enabled action too and
    // would raise the number.
    static int listadosActivos(QMenu *m)
    {
        int n = 0;
        for (QAction *a : m->actions())
            n += a->isEnabled() ? 1 : 0;
        return n;
    }

private slots:
    void initTestCase()
    {
        // Every call gives the same instant, so no result depends on the day the tests run.
        Reloj::fijar([] { return QDateTime(QDate(2026, 12, 15), QTime(10, 0)); });
        // Nothing is really started: each launch is answered with 1, whichever program it names.
        // The lambda holds this, which is why cleanupTestCase takes it out again.
        ProgramasAnexos::setLanzador([this](const QString &programa, const QStringList &a, const QString &) {
            // Compared by its ending because the program may come with a folder in front. Other
            // programs are answered but not recorded.
            if (programa.endsWith(ProgramasAnexos::kFormularios))
                m_listados << a.join(QLatin1Char(' '));
            return qint64(1);
        });
        // Each message is reported as delivered without any host running; tests that need the
        // host's work call AlbaranesRepartoHost themselves.
        EnlaceHost::setTransporte([](int, qint64, bool) { return EnlaceHost::Resultado::Entregado; });
    }
    void cleanupTestCase()
    {
        ProgramasAnexos::setLanzador({});
        EnlaceHost::setTransporte({});
    }
    void init()
    {
        // Installed before the session and the windows exist, so a question raised by either
        // already meets the script.
        m_dlg = DialogosGuionados::instalar();
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("ventanaliquidacion"));
        m_s = std::make_unique<SesionPrueba>(m_ruta, 5);
        // A failure inside init makes Qt Test skip the test function, so no test runs on a session
        // that did not connect.
        QVERIFY(m_s->conectada());
        m_listados.clear();
    }
    void cleanup() { m_s.reset(); }

    // One load through the window: pending, loaded, invoiced, put back.
    void estadosDeUnReparto()
    {
        const int id = generar();
        QVERIFY(id > 0);
        TFormLiquidacionRepartos f(m_s->datos());
        f.BuscarReparto = [id] { return id; };
        // Accepts the summary only if it counts 2 orders, the number the generated load holds.
        f.Resumen = [](const ResumenCargaReparto &r) { return r.Pedidos == 2; };
        // The empty list is answered with 0 because first() on an empty vector is not allowed.
        f.ElegirSerie = [](const QVector<TLiquidacionRepartos::Serie> &s) { return s.isEmpty() ? 0 : s.first().Id; };
        QCOMPARE(f.windowTitle(), M::Titulo);

        // Pending.
        f.Buscar();
        QCOMPARE(pestanas(f.paginas), (QStringList{M::PaginaPedidos, M::PaginaAcumulado}));
        // The window is never shown in this test, and isVisible() is false for every child of an
        // unshown window. isHidden() tells what the window itself has hidden, so the button checks
        // rely on it.
        QVERIFY(!f.btGenerar->isHidden());
        QVERIFY(f.parpadeo->isActive());
        QVERIFY(f.btValidar->isHidden());
        QVERIFY(f.btLecturaEan->isHidden());
        QVERIFY(f.btBorrar->isEnabled());
        QCOMPARE(f.lbDocumentos->text(), M::PedidosTotales);
        QCOMPARE(f.lbNumDocumentos->text(), QStringLiteral("2"));
        // The number of listings allowed grows with the state: 1 while pending, 2 on the truck, 3
        // once settled.
        QCOMPARE(listadosActivos(f.menuImprimir), 1);
        QCOMPARE(f.cbEstado->currentText(), TDatosRepartos::EstadoReparto(0));
        // The state-0 edits of the load maintenance are not wired here.
        QVERIFY(!f.btAnadirPedido->isEnabled());
        f.Imprimir(M::CodigoListadoCarga);
        QCOMPARE(m_listados.size(), 1);
        // The spaces at both ends make the id match as a whole argument: with id 12 the text " 1
        // 11001021 12 " is not found in a line that carries 123.
        QVERIFY(m_listados.at(0).contains(QStringLiteral(" 1 11001021 %1 ").arg(id)));

        // Confirmed: the search opens again and shows the load on the truck.
        f.GenerarAlbaranes();
        QCOMPARE(fuera(QStringLiteral("SELECT ESTADO FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA = %1").arg(id)).toInt(), 1);
        QVERIFY(!f.parpadeo->isActive());
        QVERIFY(f.btGenerar->isHidden());
        // The host link is replaced, so the host's part is run here by hand. It makes 2 notes for
        // the 2 orders.
        QCOMPARE(AlbaranesRepartoHost::GenerarAlbaranesReparto(m_ruta, id), 2);
        // The notes were created after the window last read the load; without this call it could
        // not show them.
        f.MostrarReparto(id);
        QCOMPARE(pestanas(f.paginas), (QStringList{M::PaginaAlbaranes, M::PaginaAcumulados}));
        QVERIFY(!f.btValidar->isHidden());
        QVERIFY(!f.btLecturaEan->isHidden());
        QVERIFY(!f.btBorrar->isEnabled());
        QVERIFY(!f.lbAlbaranesGenerados->isHidden());
        QVERIFY(f.lbFacturasGeneradas->isHidden());
        QCOMPARE(f.lbDocumentos->text(), M::AlbaranesTotales);
        QCOMPARE(f.lbNumDocumentos->text(), QStringLiteral("2"));
        QCOMPARE(listadosActivos(f.menuImprimir), 2);
        QVERIFY(f.rejillaLineasAlbaran->editTriggers() != QAbstractItemView::NoEditTriggers);
        QVERIFY(f.Liquidacion().tLineasAlbaranVenta.Activo());

        // One note invoiced: "Facturas Generadas" and read-only lines.
        admin(QStringLiteral("UPDATE ALBARANESVENTA SET FACTURAVENTA = 7 WHERE IDALBARANESVENTA = "
                             "(SELECT MAX(IDALBARANESVENTA) FROM ALBARANESVENTA WHERE NUMEROREPARTO = %1)").arg(id));
        f.MostrarReparto(id);
        QVERIFY(!f.lbFacturasGeneradas->isHidden());
        QVERIFY(f.lbAlbaranesGenerados->isHidden());
        QCOMPARE(f.rejillaLineasAlbaran->editTriggers(), QAbstractItemView::NoEditTriggers);

        // Settled: all three listings; Ctrl+X puts it back on the truck.
        f.ValidarLiquidacion();
        QCOMPARE(fuera(QStringLiteral("SELECT ESTADO FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA = %1").arg(id)).toInt(), 2);
        QCOMPARE(listadosActivos(f.menuImprimir), 3);
        QVERIFY(f.btValidar->isHidden());
        QVERIFY(!f.cbEstado->isEnabled());
        // Called directly instead of sending the key. The list is disabled in state 2 until this
        // call opens it.
        f.PermitirCambioEstado();
        QVERIFY(f.cbEstado->isEnabled());
        // The position in the list is the state number: index 1 ends up as ESTADO 1 in the row
        // read below.
        f.cbEstado->setCurrentIndex(1);
        f.FinCambioEstado();
        QCOMPARE(fuera(QStringLiteral("SELECT ESTADO FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA = %1").arg(id)).toInt(), 1);
        // The permission lasts for one change; a second one has to be asked for again.
        QVERIFY(!f.Repartos().PermitirCambioEstadoReparto);
        QVERIFY(!f.cbEstado->isEnabled());
        QVERIFY(m_dlg->inesperados.isEmpty());
    }

    // The crew, route and warehouses are picked on the header: the truck
    // is measured at once against the load, "Confirmar" writes what was
    // changed and nothing else, a load without route is refused with
    // nothing written, "Cancelar" shows the load as it is.
    void cabeceraConSelectores()
    {
        // With a weight of 1 for every unit, the load weighs more than the 1 kg of warehouse 1 and
        // far less than the 999999 of warehouse 2. A volume capacity of 0 does not count as a
        // limit: warehouse 2 has it and shows no excess.
        admin(QStringLiteral("UPDATE ARTICULOS SET PESOUNIDAD = 1"));
        admin(QStringLiteral("UPDATE ALMACENES SET CAPACIDADKG = 1, CAPACIDADVOLUMEN = 0 WHERE IDALMACENES = 1"));
        admin(QStringLiteral("UPDATE ALMACENES SET CAPACIDADKG = 999999, CAPACIDADVOLUMEN = 0 WHERE IDALMACENES = 2"));
        const int id = generar();
        QVERIFY(id > 0);
        TFormLiquidacionRepartos f(m_s->datos());
        f.BuscarReparto = [id] { return id; };
        f.Buscar();
        // An empty selection also gives 0, the same value as the entry for nobody.
        const auto elegido = [](QComboBox *c) { return c->currentData().toInt(); };
        // QVERIFY here leaves only the lambda: the failure is recorded, but the test goes on with
        // the old selection. setCurrentIndex emits currentIndexChanged and not activated, so the
        // window has to react to the former.
        const auto elegir = [](QComboBox *c, int valor) {
            const int i = c->findData(valor);
            QVERIFY(i >= 0);
            c->setCurrentIndex(i);
        };
        // Puts seven header fields in one string, so a single comparison also proves that the
        // others were left alone. COALESCE is needed because one NULL would turn the whole
        // concatenation into NULL. "1/0/0/1/1/2/" reads as driver 1, no assistants, route 1,
        // origin 1, destination 2 and no reference.
        const QString cab = QStringLiteral("SELECT COALESCE(IDCONDUCTOR, 0) || '/' || COALESCE(IDAYUDANTE_1, 0) || '/' || "
                                           "COALESCE(IDAYUDANTE_2, 0) || '/' || COALESCE(IDRUTA, 0) || '/' || COALESCE(IDALMACENORIGEN, 0) "
                                           "|| '/' || COALESCE(IDALMACENDESTINO, 0) || '/' || COALESCE(REFERENCIA, '') "
                                           "FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA = %1").arg(id);
        QCOMPARE(fuera(cab).toString(), QStringLiteral("1/0/0/1/1/2/"));
        QCOMPARE(elegido(f.cbConductor), 1);
        QCOMPARE(elegido(f.cbRuta), 1);
        QCOMPARE(elegido(f.cbOrigen), 1);
        QCOMPARE(elegido(f.cbDestino), 2);
        QCOMPARE(elegido(f.cbAyudante[0]), 0);
        QVERIFY(!f.cbConductor->isEnabled());
        QVERIFY(f.lbExceso->isHidden());
        // The capacity shown is that of the destination, warehouse 2, and not of the origin, whose
        // capacity is 1.
        QCOMPARE(f.lbCapacidadKG->text(), QStringLiteral("999.999"));

        // "+ info" shows the three assistants, "- info" hides them.
        QCOMPARE(f.btInfo->text(), M::MasInfo);
        // isVisibleTo() also takes hidden parents into account, so it holds whether the combo or a
        // panel around it is hidden, and it works with the window unshown.
        QVERIFY(!f.cbAyudante[2]->isVisibleTo(&f));
        f.btInfo->click();
        QCOMPARE(f.btInfo->text(), M::MenosInfo);
        QVERIFY(f.cbAyudante[2]->isVisibleTo(&f));

        // A smaller truck, not yet written: over capacity at once; back to
        // the big one, under it again.
        f.btEditar->click();
        QVERIFY(f.cbDestino->isEnabled());
        elegir(f.cbDestino, 1);
        QCOMPARE(f.lbCapacidadKG->text(), QStringLiteral("1"));
        QVERIFY(!f.lbExceso->isHidden());
        QVERIFY(f.lbCapacidadKG->styleSheet().contains(QStringLiteral("255,0,0")));
        // The measure follows the selection alone; the row still has destination 2.
        QCOMPARE(fuera(cab).toString(), QStringLiteral("1/0/0/1/1/2/"));
        elegir(f.cbDestino, 2);
        QVERIFY(f.lbExceso->isHidden());
        QVERIFY(f.lbCapacidadKG->styleSheet().contains(QStringLiteral("0,128,0")));

        // Without a route: refused, nothing written; "Cancelar" puts the
        // load's own figures back.
        const int otroConductor = f.cbConductor->itemData(f.cbConductor->count() - 1).toInt();
        QVERIFY(otroConductor > 0 && otroConductor != 1);
        elegir(f.cbConductor, otroConductor);
        elegir(f.cbRuta, 0);
        // The driver was changed as well as the route, so a partial write would show in the header
        // string. The window stays in edit after the refusal, which lets the destination be
        // changed before cancelling.
        f.btConfirmar->click();
        QCOMPARE(m_dlg->llamadas.constLast().texto, MensajesRepartos::FaltaRuta);
        QCOMPARE(fuera(cab).toString(), QStringLiteral("1/0/0/1/1/2/"));
        elegir(f.cbDestino, 1);
        f.btCancelar->click();
        QCOMPARE(elegido(f.cbConductor), 1);
        QCOMPARE(elegido(f.cbRuta), 1);
        QCOMPARE(elegido(f.cbDestino), 2);
        QVERIFY(f.lbExceso->isHidden());

        // A new driver, a second assistant and the small truck, written.
        const int ayudante = f.cbAyudante[1]->itemData(1).toInt();
        QVERIFY(ayudante > 0);
        f.btEditar->click();
        elegir(f.cbConductor, otroConductor);
        elegir(f.cbAyudante[1], ayudante);
        elegir(f.cbDestino, 1);
        f.btConfirmar->click();
        // The first assistant stays 0 while the second is filled: the gap is kept and nobody is
        // moved up.
        QCOMPARE(fuera(cab).toString(), QStringLiteral("%1/0/%2/1/1/1/").arg(otroConductor).arg(ayudante));
        QVERIFY(!f.cbConductor->isEnabled());
        QCOMPARE(elegido(f.cbDestino), 1);
        QVERIFY(!f.lbExceso->isHidden());
        // Read again, the load shows its assistants.
        f.MostrarAyudantes(false);
        f.MostrarReparto(id);
        QCOMPARE(f.btInfo->text(), M::MenosInfo);
        QCOMPARE(elegido(f.cbAyudante[1]), ayudante);
        QVERIFY(m_dlg->inesperados.isEmpty());
    }

    // "Acumulado": the articles of the load's orders with their sums, red
    // where more is to be delivered than the store holds (not where it
    // holds nothing recorded); below, the orders holding the focused
    // article, by series and number, with that article's sums.
    void acumuladoDelReparto()
    {
        // Orders 1 and 3 both want an article of their own on their first line.
        const int articulo = 9001;
        admin(QStringLiteral("INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, GRUPOEMPRESAS, DOBLESTOCK, LOTES, PESOUNIDAD, "
                             "VOLUMEN, UNIDADESCAJA) VALUES (9001, 'ZZACUM', 'Cerveza de prueba', 1, 0, 0, 1, 0.33, 24)"));
        admin(QStringLiteral("INSERT INTO ARTICULOSALMACEN (IDARTICULOSALMACEN, ARTICULO, ALMACEN, STOCKACTUAL1, STOCKACTUAL2) "
                             "VALUES (900001, 9001, 1, 7, 0)"));
        // Sets one line in each of orders 1 and 3, the lowest id of each. Each has 6 ordered and 5
        // to deliver, so the sums are 12 and 10 against a stock of 7. Either order alone would
        // fit; only the sum is short.
        admin(QStringLiteral("UPDATE LINEASPEDIDOVENTA SET ARTICULO = %1, CANTIDADPEDIDASTOCK1 = 6, CANTIDADALBARANARSTOCK1 = 5, "
                             "CANTIDADSERVIDASTOCK1 = 0, CANTIDADCANCELADASTOCK1 = 0 WHERE IDLINEASPEDIDOVENTA IN "
                             "(SELECT MIN(IDLINEASPEDIDOVENTA) FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA IN (1, 3) GROUP BY PEDIDOVENTA)")
                  .arg(articulo));
        const int id = generar();
        QVERIFY(id > 0);
        // Gives everything else in the store plenty, so that one article alone can be red. It also
        // overwrites the test article, so the update that puts its 7 back must come second.
        admin(QStringLiteral("UPDATE ARTICULOSALMACEN SET STOCKACTUAL1 = 999999 WHERE ALMACEN = 1"));
        admin(QStringLiteral("UPDATE ARTICULOSALMACEN SET STOCKACTUAL1 = 7 WHERE ALMACEN = 1 AND ARTICULO = %1").arg(articulo));
        TFormLiquidacionRepartos f(m_s->datos());
        f.BuscarReparto = [id] { return id; };
        f.Buscar();
        f.paginas->setCurrentIndex(1);
        // A reference to the window's own dataset: it stays usable after MostrarReparto, but the
        // row has to be located again.
        TnxConjuntoDatos &a = f.Liquidacion().qAcumuladoPedidos;
        QVERIFY(a.Activo());
        // An article counts if some line still has something pending: ordered less served less
        // cancelled, rounded to 2 decimals. The test article gives 6 - 0 - 0 = 6 and is in; a line
        // ordered 6 and served 6 adds nothing.
        QCOMPARE(a.NumFilas(), fuera(QStringLiteral("SELECT COUNT(DISTINCT ARTICULO) FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA IN (1, 3) "
                                                    "AND ROUND(CANTIDADPEDIDASTOCK1 - COALESCE(CANTIDADSERVIDASTOCK1, 0) - "
                                                    "COALESCE(CANTIDADCANCELADASTOCK1, 0), 2) <> 0")).toInt());
        QVERIFY(a.Localizar(QStringLiteral("IDARTICULO"), articulo));
        const int fila = a.FilaActual();
        QVERIFY(fila >= 0);
        QCOMPARE(a.Valor(QStringLiteral("ALBARANAR1")).toDouble(), 10.0);
        QCOMPARE(a.Valor(QStringLiteral("PEDIDAS1")).toDouble(), 12.0);
        QCOMPARE(a.Valor(QStringLiteral("STOCKALMACEN")).toDouble(), 7.0);
        auto *delegado = qobject_cast<DelegadoFilasRojas *>(f.rejillaAcumulado->itemDelegate());
        QVERIFY(delegado);
        // Checks both directions: the short article is red and no other row is.
        for (int r = 0; r < a.NumFilas(); ++r)
            QCOMPARE(delegado->ColorTexto(f.rejillaAcumulado->model()->index(r, 0)) == QColor(Qt::red), r == fila);
        // A store with no stock recorded is not short.
        admin(QStringLiteral("UPDATE ARTICULOSALMACEN SET STOCKACTUAL1 = 0 WHERE ALMACEN = 1 AND ARTICULO = %1").arg(articulo));
        f.MostrarReparto(id);
        QVERIFY(a.Localizar(QStringLiteral("IDARTICULO"), articulo));
        QVERIFY(!f.Liquidacion().AcumuladoSinStock(a.FilaActual()));

        // The focused article's orders.
        f.rejillaAcumulado->setCurrentIndex(f.rejillaAcumulado->model()->index(a.FilaActual(), 0));
        const TnxConjuntoDatos &p = f.Liquidacion().qPedidosArticulo;
        QVERIFY(p.Activo());
        QCOMPARE(p.NumFilas(), 2);
        QList<std::pair<QString, int>> esperados;
        // Pairs sort by series code first and by number within it, the order the grid must follow.
        // The LEFT JOIN keeps an order without series, with an empty code.
        for (int pedido : {1, 3})
            esperados.append({fuera(QStringLiteral("SELECT S.CODIGO FROM PEDIDOSVENTA P LEFT JOIN SERIESDOCUMENTOS S "
                                                   "ON S.IDSERIESDOCUMENTOS = P.SERIEDOCUMENTO WHERE P.IDPEDIDOSVENTA = %1").arg(pedido)).toString(),
                              fuera(QStringLiteral("SELECT NUMERO FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = %1").arg(pedido)).toInt()});
        std::sort(esperados.begin(), esperados.end());
        const QString orden = QString::number(esperados.at(0).second) + QLatin1Char(',') + QString::number(esperados.at(1).second);
        QStringList numeros;
        for (int r = 0; r < p.NumFilas(); ++r) {
            numeros << p.Valor(r, p.IndiceCampo(QStringLiteral("NUMERO"))).toString();
            // Each row has its own order's figures, 5 and 6, not the 10 and 12 of the list above.
            QCOMPARE(p.Valor(r, p.IndiceCampo(QStringLiteral("ALBARANAR1"))).toDouble(), 5.0);
            QCOMPARE(p.Valor(r, p.IndiceCampo(QStringLiteral("PEDIDAS1"))).toDouble(), 6.0);
        }
        QCOMPARE(numeros.join(QLatin1Char(',')), orden);
        QVERIFY(m_dlg->inesperados.isEmpty());
    }

    // The window opens within 1366x740 and its grids keep room to work.
    void cabeEnPantalla()
    {
        const int id = generar();
        TFormLiquidacionRepartos f(m_s->datos());
        f.BuscarReparto = [id] { return id; };
        // The assistants are unfolded before measuring because they take up extra room.
        f.MostrarAyudantes(true);
        QVERIFY(f.width() <= 1366 && f.height() <= 740);
        // The size before showing is only the one the window starts with; this is the least its
        // layout accepts, so both must fit.
        const QSize minimo = f.minimumSizeHint();
        QVERIFY2(minimo.width() <= 1366 && minimo.height() <= 740, qPrintable(QStringLiteral("%1x%2").arg(minimo.width()).arg(minimo.height())));
        f.resize(1366, 740);
        f.show();
        // Grid heights mean nothing until the window is on screen and laid out, hence this wait
        // and the processEvents calls before each measure.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.Buscar();
        QApplication::processEvents();
        for (TnxDBGrid *g : {f.rejillaPedidos, f.rejillaLineasPedido})
            QVERIFY2(g->height() >= 120, qPrintable(g->objectName() + QStringLiteral(": %1").arg(g->height())));
        // A page that is not current has not been laid out yet, so its grids are measured only
        // after switching to it.
        f.paginas->setCurrentIndex(1);
        QApplication::processEvents();
        for (TnxDBGrid *g : {f.rejillaAcumulado, f.rejillaPedidosArticulo})
            QVERIFY2(g->height() >= 120, qPrintable(g->objectName() + QStringLiteral(": %1").arg(g->height())));
        f.done(0);
    }

    // A scan typed into the input and Enter: the note moves, the heading
    // follows the last note, the scanned list grows and the input is empty.
    void lecturaPorTeclado()
    {
        const int id = generar();
        TDatosRepartos rep(m_s->datos());
        TLiquidacionRepartos liq(rep);
        // Confirms the load without the window. The series callback takes the first entry
        // unchecked, so the database must offer at least one.
        QCOMPARE(liq.ConfirmarCarga(id, {}, [](const QVector<TLiquidacionRepartos::Serie> &s) { return s.first().Id; }),
                 ResultadoPaso::Hecho);
        QCOMPARE(AlbaranesRepartoHost::GenerarAlbaranesReparto(m_ruta, id), 2);
        // The highest id is the last note, so the scan is expected to change the second row of the
        // list, index 1.
        const int ultima = fuera(QStringLiteral("SELECT MAX(IDALBARANESVENTA) FROM ALBARANESVENTA WHERE NUMEROREPARTO = %1").arg(id)).toInt();
        // The notes are read while the window is built, so they must exist by now: the two rows
        // are checked with no further call.
        TFormValidacionEan f(m_s->datos(), id);
        QCOMPARE(f.windowTitle(), M::TituloEan);
        QCOMPARE(f.lbTitulo->text(), M::EanCarga);
        QCOMPARE(f.lbReparto->text(), QString::number(id));
        QCOMPARE(f.RxAlbaranes.NumFilas(), 2);
        QCOMPARE(f.RxAlbaranes.Valor(0, f.RxAlbaranes.IndiceCampo(QStringLiteral("ESTADO_TEXTO"))).toString(), M::EstadoSinLeer);
        // Types as a scanner does, digits and then Enter. The events go straight to the input, so
        // the window need not be shown.
        QTest::keyClicks(f.edCodigo, QString::number(ultima));
        QTest::keyClick(f.edCodigo, Qt::Key_Return);
        QVERIFY(f.edCodigo->text().isEmpty());
        QCOMPARE(f.lsLeidos->count(), 1);
        QCOMPARE(f.lbTitulo->text(), M::EanEntrega);
        QCOMPARE(f.RxAlbaranes.Valor(1, f.RxAlbaranes.IndiceCampo(QStringLiteral("ESTADO_TEXTO"))).toString(), M::EstadoExpedido);
        // The move is checked in the stored row too, not just in the list's text.
        QCOMPARE(fuera(QStringLiteral("SELECT ESTADO_TRANSPORTE FROM ALBARANESVENTA WHERE IDALBARANESVENTA = %1").arg(ultima)).toInt(), 1);
        QVERIFY(m_dlg->inesperados.isEmpty());
    }
};

// Creates the QApplication that widgets need and runs every private slot. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstVentanaLiquidacion)
#include "tst_ventanaliquidacion.moc"
