// The settlement window over a settlement of the tiny stand-in: the counters
// and totals as the lists change, the buttons of an open and of a closed
// settlement (a closed one gathers, confirms, edits and takes cash no
// more, and shows "LIQUIDACION CERRADA"), and the search's state captions.
#include "core/Reloj.h"
#include "db/FbCliente.h"
#include "settlement/MensajesLiquidaciones.h"
#include "settlement/ui/FormBuscarLiquidacion.h"
#include "settlement/ui/FormLiquidacionEconomica.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/SesionPrueba.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// Drives the settlement window and its search dialog through their public members, against a copy
// of the test database, and reads back labels, buttons and lists. Each test starts from freshly
// seeded rows: two delivery notes of one load, a closed settlement, and an open one of another
// company. The tests answer the window's prompts with functions of their own placed in its hooks.
// The session has to open after the seed is committed, and it is dropped when the test ends.
class TstVentanaLiquidacion : public QObject {
    Q_OBJECT
    QString m_ruta;
    std::shared_ptr<DialogosGuionados> m_dlg;
    std::unique_ptr<SesionPrueba> m_sesion;

    // Runs the statements on a connection of its own and commits them together, so the session
    // opened later in init sees the rows. The connection ends with the function.
    void admin(const QStringList &sentencias)
    {
        FbConexion c;
        c.conectar(m_ruta, QStringLiteral("SYSDBA"), QString());
        for (const QString &s : sentencias)
            c.ejecutar(s);
        c.commit();
    }

private slots:
    void initTestCase() { Reloj::fijar([] { return QDateTime(QDate(2026, 12, 15), QTime(19, 0)); }); }
    void init()
    {
        m_dlg = DialogosGuionados::instalar();
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("ventanaliquidacion"));
        // Load 9001 carries two unpaid notes, 100 and 25.50, which give the 125,50 of the open
        // test. Settlement 501 is closed with 40 collected on note 90001, and 502 is open in
        // company 2. The generator goes to 600 so that new settlements cannot take the ids 501 or
        // 502.
        admin({QStringLiteral("INSERT INTO SERIESDOCUMENTOS (IDSERIESDOCUMENTOS, CODIGO, NOMBRE, EJERCICIO, EMPRESA) VALUES (50, 'S1', 'Serie S1', 2026, 1)"),
               QStringLiteral("INSERT INTO REPARTOSCABECERA (IDREPARTOSCABECERA, ESTADO, FECHA, GRUPOEMPRESAS) VALUES (9001, 2, '2026-12-14', 1)"),
               QStringLiteral("INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN, CLIENTE, FORMAPAGO, "
                              "CARTERA, IMPORTEALBARAN, IMPORTESATISFECHO, NUMEROREPARTO) VALUES (90001, 1, 50, 1, '2026-12-14', 1, 2, 1, 100, 0, 9001)"),
               QStringLiteral("INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN, CLIENTE, FORMAPAGO, "
                              "CARTERA, IMPORTEALBARAN, IMPORTESATISFECHO, NUMEROREPARTO) VALUES (90002, 1, 50, 2, '2026-12-14', 1, 2, 1, 25.5, 0, 9001)"),
               QStringLiteral("INSERT INTO REPARTOSLIQUIDACION (IDREPARTOSLIQUIDACION, FECHALIQUIDACION, COBROEFECTIVO, COBROTALONES, SALIDAS, "
                              "TOTAL, EMPRESA, LIQUIDACIONCERRADA) VALUES (501, '2026-12-11 19:00', 40, 0, 0, 40, 1, 1)"),
               QStringLiteral("INSERT INTO REPARTOSLIQUIDACIONDETALLE (IDREPARTOSLIQUIDACIONDETALLE, IDREPARTOSLIQUIDACION, IDMOVIMIENTOSCOBRO, "
                              "TIPODOCUMENTO, IDDOCUMENTO, IMPORTECOBRO, FECHACOBRO) VALUES (1, 501, 0, 1, 90001, 40, '2026-12-11 19:00')"),
               QStringLiteral("INSERT INTO REPARTOSLIQUIDACION (IDREPARTOSLIQUIDACION, FECHALIQUIDACION, EMPRESA, LIQUIDACIONCERRADA) "
                              "VALUES (502, '2026-12-15 18:00', 2, 0)"),
               QStringLiteral("SET GENERATOR GENIDREPARTOSLIQUIDACION TO 600")});
        m_sesion = std::make_unique<SesionPrueba>(m_ruta);
        QVERIFY(m_sesion->conectada());
    }
    void cleanup() { m_sesion.reset(); }

    // An open settlement: gathering from the load fills the pending list;
    // ticking moves a row and the counters and totals follow; the header's
    // amounts are typed only while it is edited, and TOTAL follows them.
    void abierta()
    {
        TFormLiquidacionEconomica f(m_sesion->datos());
        f.Liquidacion().NuevaLiquidacion();
        f.CargarLiquidacion(f.Datos().IdLiquidacion());
        // The window is not shown here, so isVisible would be false in either state; isHidden
        // tells whether the label itself was hidden.
        QVERIFY(f.lbCerrada->isHidden());
        QVERIFY(f.btCargarReparto->isEnabled() && f.btCargarAlbaranes->isEnabled() && f.btConfirmar->isEnabled());
        QVERIFY(f.btEditar->isEnabled() && f.btCaja->isEnabled());
        QVERIFY(f.edTalones->isReadOnly());

        // The hook is static and would outlive this window, so it is emptied right after use,
        // before a failing check can leave the test.
        TFormLiquidacionEconomica::BuscarRepartoLiquidacion = [](QWidget *) { return 9001; };
        f.CargarDesdeReparto();
        TFormLiquidacionEconomica::BuscarRepartoLiquidacion = {};
        QCOMPARE(f.lbRegistrosPendientes->text(), QStringLiteral("Registros pendientes seleccionar: 2"));
        QCOMPARE(f.lbTotalPendiente->text(), QStringLiteral("125,50"));
        // The first argument names the list, false for pending and true for chosen; the second is
        // the row. Note 90001 moves over, and the difference becomes the header's total less the
        // amount to collect: 0 - 100.
        f.AlternarMarca(false, 0);
        QCOMPARE(f.lbRegistrosPendientes->text(), QStringLiteral("Registros pendientes seleccionar: 1"));
        QCOMPARE(f.lbRegistrosSeleccionados->text(), QStringLiteral("Registros seleccionados: 1"));
        QCOMPARE(f.lbTotalACobrar->text(), QStringLiteral("100,00"));
        QCOMPARE(f.lbDiferencia->text(), QStringLiteral("-100,00"));
        // The grids show the lists as they are.
        TnxRxMemoryData &ptes = f.Liquidacion().RxAlbaranesPtesCobro();
        TnxRxMemoryData &aCobrar = f.Liquidacion().RxAlbaranesACobrar();
        QCOMPARE(ptes.NumFilas(), 1);
        QCOMPARE(aCobrar.NumFilas(), 1);
        QCOMPARE(aCobrar.Valor(0, aCobrar.IndiceCampo(QStringLiteral("IdAlbaran"))).toInt(), 90001);
        QCOMPARE(aCobrar.Valor(0, aCobrar.IndiceCampo(QStringLiteral("Seleccionar"))).toInt(), 1);
        QCOMPARE(ptes.Valor(0, ptes.IndiceCampo(QStringLiteral("IdAlbaran"))).toInt(), 90002);
        // "A COBRAR" typed on the chosen row.
        QList<double> tecleados{79.996, 59.994};
        // Two answers for two edits: takeFirst needs a value left, so a further edit needs a
        // further answer. 79.996 is taken as 80.00 and 59.994 as 59.99, since amounts are rounded
        // to cents.
        f.PedirImporte = [&](double, double *nuevo) {
            *nuevo = tecleados.takeFirst();
            return true;
        };
        f.EditarCelda(true, 0, QStringLiteral("ACobrar"));
        QCOMPARE(aCobrar.TextoCampo(0, aCobrar.IndiceCampo(QStringLiteral("ACobrar"))), QStringLiteral("80,00"));
        QCOMPARE(f.lbTotalACobrar->text(), QStringLiteral("80,00"));
        f.EditarCelda(true, 0, QStringLiteral("ACobrar"));
        QCOMPARE(f.Liquidacion().ACobrar().first().ACobrar, 59.99);
        f.AlternarMarca(true, 0);
        QCOMPARE(aCobrar.NumFilas(), 0);
        QCOMPARE(ptes.NumFilas(), 2);
        // The unticked note went back to the end of the pending list, behind 90002, so it is now
        // row 1.
        f.AlternarMarca(false, 1);

        QCOMPARE(aCobrar.Valor(0, aCobrar.IndiceCampo(QStringLiteral("IdAlbaran"))).toInt(), 90001);

        f.EditarCabecera();
        QVERIFY(!f.edTalones->isReadOnly());
        // 60 in cash plus 9.99 in cheques less 10 paid out gives 59.99. That equals the amount
        // typed earlier for note 90001, which has survived being unticked and ticked again, so the
        // difference closes at zero.
        f.edEfectivo->setValue(60);
        f.edTalones->setValue(9.99);
        f.edSalidas->setValue(10);
        QCOMPARE(f.lbTotal->text(), QStringLiteral("59,99"));
        f.ConfirmarCabecera();
        QCOMPARE(f.lbDiferencia->text(), QStringLiteral("0,00"));
        QCOMPARE(f.Datos().tRepartosLiquidacion.Valor(QStringLiteral("TOTAL")).toDouble(), 59.99);
    }

    // A closed settlement shows what it collected and takes no change.
    void cerrada()
    {
        TFormLiquidacionEconomica f(m_sesion->datos());
        f.CargarLiquidacion(501);
        QVERIFY(!f.lbCerrada->isHidden());
        QCOMPARE(f.lbCerrada->text(), QStringLiteral("LIQUIDACION CERRADA"));
        for (QPushButton *b : {f.btCargarReparto, f.btCargarAlbaranes, f.btConfirmar, f.btEditar, f.btCaja})
            QVERIFY2(!b->isEnabled(), qPrintable(b->text()));
        QCOMPARE(f.lbRegistrosSeleccionados->text(), QStringLiteral("Registros seleccionados: 1"));
        QCOMPARE(f.lbTotalACobrar->text(), QStringLiteral("40,00"));
        // A cell edit asks nothing and changes nothing.
        bool preguntado = false;
        // Returns true, as if an amount had been accepted, so that only the closed state can keep
        // the row unchanged; the flag shows whether the window asked at all.
        f.PedirImporte = [&](double, double *) { preguntado = true; return true; };
        f.EditarCelda(true, 0, QStringLiteral("ACobrar"));
        f.AlternarMarca(true, 0);
        QVERIFY(!preguntado);
        QCOMPARE(f.Liquidacion().ACobrar().size(), 1);
        QCOMPARE(f.Liquidacion().ACobrar().first().ACobrar, 40.0);
    }

    // The search counts the settlements of every company by state, and
    // lists them newest first; its state buttons list one state only.
    void busqueda()
    {
        TDatosLiquidaciones d(m_sesion->datos());
        TFormBuscarLiquidacion b(d);
        b.show();
        QCOMPARE(b.btPendientes->text(), QStringLiteral("  PTES. DE LIQUIDAR (1)"));
        QCOMPARE(b.btLiquidadas->text(), QStringLiteral(" LIQUIDADAS (1)"));
        // With no filter touched only the open settlement is listed, although the captions count
        // both states.
        QCOMPARE(b.Lista().NumFilas(), 1);
        QCOMPARE(b.Lista().Valor(0, 0).toInt(), 502);
        b.SoloEstado(true);
        QCOMPARE(b.Lista().NumFilas(), 1);
        QCOMPARE(b.Lista().Valor(0, 0).toInt(), 501);
        QCOMPARE(b.Lista().TextoCampo(0, b.Lista().IndiceCampo(QStringLiteral("TOTAL"))), QStringLiteral("40,00 €"));
        // With both boxes ticked both states are listed. 502, of the 15th, comes before 501, of
        // the 11th, and Aceptar returns it without the test having picked a row.
        b.chLiquidadas->setChecked(true);
        b.chPendientes->setChecked(true);
        b.Buscar();
        QCOMPARE(b.Lista().NumFilas(), 2);
        QCOMPARE(b.Lista().Valor(0, 0).toInt(), 502);
        b.Aceptar();
        QCOMPARE(b.Elegida(), 502);
    }
};

QTEST_MAIN(TstVentanaLiquidacion)
#include "tst_ventanaliquidacioneconomica.moc"
