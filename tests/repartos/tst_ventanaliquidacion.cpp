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
#include "loads/ui/FormLiquidacionRepartos.h"
#include "loads/ui/FormValidacionEan.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/repartos/RepartoPrueba.h"
#include "tests/support/SesionPrueba.h"
#include "ui/common/TnxDBGrid.h"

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
    std::unique_ptr<SesionPrueba> m_s;
    std::shared_ptr<DialogosGuionados> m_dlg;
    QStringList m_listados;

    QVariant fuera(const QString &sql) { return BaseDatosPrueba::valorFuera(m_ruta, sql); }
    void admin(const QString &sql) { BaseDatosPrueba::comoAdministrador(m_ruta, sql); }

    int generar()
    {
        TDatosRepartos rep(m_s->datos());
        return RepartoPrueba::Generar(rep, m_ruta, 1, 2, 1, 0, 1);
    }
    static QStringList pestanas(QTabWidget *t)
    {
        QStringList r;
        for (int i = 0; i < t->count(); ++i)
            if (t->isTabVisible(i))
                r << t->tabText(i);
        return r;
    }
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
        Reloj::fijar([] { return QDateTime(QDate(2026, 12, 15), QTime(10, 0)); });
        ProgramasAnexos::setLanzador([this](const QString &programa, const QStringList &a, const QString &) {
            if (programa.endsWith(ProgramasAnexos::kFormularios))
                m_listados << a.join(QLatin1Char(' '));
            return qint64(1);
        });
        EnlaceHost::setTransporte([](int, qint64, bool) { return EnlaceHost::Resultado::Entregado; });
    }
    void cleanupTestCase()
    {
        ProgramasAnexos::setLanzador({});
        EnlaceHost::setTransporte({});
    }
    void init()
    {
        m_dlg = DialogosGuionados::instalar();
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("ventanaliquidacion"));
        m_s = std::make_unique<SesionPrueba>(m_ruta, 5);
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
        f.Resumen = [](const ResumenCargaReparto &r) { return r.Pedidos == 2; };
        f.ElegirSerie = [](const QVector<TLiquidacionRepartos::Serie> &s) { return s.isEmpty() ? 0 : s.first().Id; };
        QCOMPARE(f.windowTitle(), M::Titulo);

        // Pending.
        f.Buscar();
        QCOMPARE(pestanas(f.paginas), (QStringList{M::PaginaPedidos, M::PaginaAcumulado}));
        QVERIFY(!f.btGenerar->isHidden());
        QVERIFY(f.parpadeo->isActive());
        QVERIFY(f.btValidar->isHidden());
        QVERIFY(f.btLecturaEan->isHidden());
        QVERIFY(f.btBorrar->isEnabled());
        QCOMPARE(f.lbDocumentos->text(), M::PedidosTotales);
        QCOMPARE(f.lbNumDocumentos->text(), QStringLiteral("2"));
        QCOMPARE(listadosActivos(f.menuImprimir), 1);
        QCOMPARE(f.cbEstado->currentText(), TDatosRepartos::EstadoReparto(0));
        // The state-0 edits of the load maintenance are not wired here.
        QVERIFY(!f.btAnadirPedido->isEnabled());
        f.Imprimir(M::CodigoListadoCarga);
        QCOMPARE(m_listados.size(), 1);
        QVERIFY(m_listados.at(0).contains(QStringLiteral(" 1 11001021 %1 ").arg(id)));

        // Confirmed: the search opens again and shows the load on the truck.
        f.GenerarAlbaranes();
        QCOMPARE(fuera(QStringLiteral("SELECT ESTADO FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA = %1").arg(id)).toInt(), 1);
        QVERIFY(!f.parpadeo->isActive());
        QVERIFY(f.btGenerar->isHidden());
        {
            FbConexion c;
            c.conectar(m_ruta, QStringLiteral("SYSDBA"), QString());
            QCOMPARE(AlbaranesRepartoHost::GenerarAlbaranesReparto(c, id), 2);
        }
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
        f.PermitirCambioEstado();
        QVERIFY(f.cbEstado->isEnabled());
        f.cbEstado->setCurrentIndex(1);
        f.FinCambioEstado();
        QCOMPARE(fuera(QStringLiteral("SELECT ESTADO FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA = %1").arg(id)).toInt(), 1);
        QVERIFY(!f.Repartos().PermitirCambioEstadoReparto);
        QVERIFY(!f.cbEstado->isEnabled());
        QVERIFY(m_dlg->inesperados.isEmpty());
    }

    // A scan typed into the input and Enter: the note moves, the heading
    // follows the last note, the scanned list grows and the input is empty.
    void lecturaPorTeclado()
    {
        const int id = generar();
        TDatosRepartos rep(m_s->datos());
        TLiquidacionRepartos liq(rep);
        QCOMPARE(liq.ConfirmarCarga(id, {}, [](const QVector<TLiquidacionRepartos::Serie> &s) { return s.first().Id; }),
                 ResultadoPaso::Hecho);
        {
            FbConexion c;
            c.conectar(m_ruta, QStringLiteral("SYSDBA"), QString());
            QCOMPARE(AlbaranesRepartoHost::GenerarAlbaranesReparto(c, id), 2);
        }
        const int ultima = fuera(QStringLiteral("SELECT MAX(IDALBARANESVENTA) FROM ALBARANESVENTA WHERE NUMEROREPARTO = %1").arg(id)).toInt();
        TFormValidacionEan f(m_s->datos(), id);
        QCOMPARE(f.windowTitle(), M::TituloEan);
        QCOMPARE(f.lbTitulo->text(), M::EanCarga);
        QCOMPARE(f.lbReparto->text(), QString::number(id));
        QCOMPARE(f.RxAlbaranes.NumFilas(), 2);
        QCOMPARE(f.RxAlbaranes.Valor(0, f.RxAlbaranes.IndiceCampo(QStringLiteral("ESTADO_TEXTO"))).toString(), M::EstadoSinLeer);
        QTest::keyClicks(f.edCodigo, QString::number(ultima));
        QTest::keyClick(f.edCodigo, Qt::Key_Return);
        QVERIFY(f.edCodigo->text().isEmpty());
        QCOMPARE(f.lsLeidos->count(), 1);
        QCOMPARE(f.lbTitulo->text(), M::EanEntrega);
        QCOMPARE(f.RxAlbaranes.Valor(1, f.RxAlbaranes.IndiceCampo(QStringLiteral("ESTADO_TEXTO"))).toString(), M::EstadoExpedido);
        QCOMPARE(fuera(QStringLiteral("SELECT ESTADO_TRANSPORTE FROM ALBARANESVENTA WHERE IDALBARANESVENTA = %1").arg(ultima)).toInt(), 1);
        QVERIFY(m_dlg->inesperados.isEmpty());
    }
};

QTEST_MAIN(TstVentanaLiquidacion)
#include "tst_ventanaliquidacion.moc"
