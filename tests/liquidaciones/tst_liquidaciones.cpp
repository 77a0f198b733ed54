// The economic settlement on the tiny stand-in, with notes, invoices,
// advances and cash made for each case: an advance collected and recorded,
// the refusals before anything is written, an invoiced row capped to what
// is pending with the cash selection beside it, the instalments split again
// after a part collection, a failure half-way that
// leaves the database as it was (and a retry that collects each note once),
// the same note offered twice, a closed settlement that refuses change, and
// an invoiced note collected by someone else meanwhile.
#include "core/Excepciones.h"
#include "core/Reloj.h"
#include "db/FbCliente.h"
#include "settlement/DatosLiquidaciones.h"
#include "settlement/LiquidacionEconomica.h"
#include "settlement/MensajesLiquidaciones.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/SesionPrueba.h"

#include <QtTest>

namespace {
const QDateTime kAhora(QDate(2026, 12, 15), QTime(19, 30));
constexpr int kReparto = 9001;
constexpr int kB1 = 71, kB2 = 72;     // banks
constexpr int kF1 = 2, kF2 = 3;       // payment methods of the stand-in
constexpr int kCliente = 1;
}

class TstLiquidaciones : public QObject {
    Q_OBJECT
    QString m_ruta;
    std::shared_ptr<DialogosGuionados> m_dlg;
    std::unique_ptr<SesionPrueba> m_sesion;
    std::unique_ptr<TDatosLiquidaciones> m_datos;
    std::unique_ptr<TLiquidacionEconomica> m_liq;

    // Set-up statements, as the administrator, committed together.
    void admin(const QStringList &sentencias)
    {
        FbConexion c;
        c.conectar(m_ruta, QStringLiteral("SYSDBA"), QString());
        for (const QString &s : sentencias)
            c.ejecutar(s);
        c.commit();
    }
    QVariant fuera(const QString &sql) { return BaseDatosPrueba::valorFuera(m_ruta, sql); }
    double fueraDoble(const QString &sql) { return fuera(sql).toDouble(); }

    // A delivery note of series S1 in the test load.
    static QString albaran(int id, int numero, double importe, double satisfecho = 0, int cliente = kCliente)
    {
        return QStringLiteral("INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN, CLIENTE, "
                              "NOMBRECLIENTE, FORMAPAGO, CARTERA, IMPORTEALBARAN, IMPORTESATISFECHO, BASEIMPONIBLE, NUMEROREPARTO, CAMBIODIVISA) "
                              "VALUES (%1, 1, 50, %2, '2026-12-14 08:00', %5, 'Bar de prueba', %6, 1, %3, %4, %3, %7, 1)")
            .arg(id).arg(numero).arg(importe, 0, 'f', 2).arg(satisfecho, 0, 'f', 2).arg(cliente).arg(kF1).arg(kReparto);
    }
    static QString facturar(int idAlbaran, int idFactura = 0)
    {
        return QStringLiteral("EXECUTE PROCEDURE PRFACTURARALBARANVENTA (%1, %2)")
            .arg(idAlbaran).arg(idFactura == 0 ? QStringLiteral("NULL") : QString::number(idFactura));
    }
    static QString anticipo(int idAlbaran, double importe, int cliente = kCliente)
    {
        return QStringLiteral("INSERT INTO MOVIMIENTOSCOBRO (IDMOVIMIENTOSCOBRO, EMPRESA, IMPORTEMOVIMIENTO, ESTADO, ALBARANORIGEN, CLIENTEORIGEN) "
                              "VALUES (GEN_ID(GENIDMOVIMIENTOSCOBRO, 1), 1, %2, 'AA', %1, %3)")
            .arg(idAlbaran).arg(importe, 0, 'f', 2).arg(cliente);
    }
    static QString caja(int id, double introducido, double devuelto = 0)
    {
        return QStringLiteral("INSERT INTO TRANSACCIONESCAJA (IDTRANSACCIONESCAJA, IDAGENTE, FECHA, TIPO, IMPORTEINTRODUCIDO, IMPORTEDEVUELTO, ESTADO) "
                              "VALUES (%1, 1, '2026-12-15 18:00', 1, %2, %3, 0)")
            .arg(id).arg(introducido, 0, 'f', 2).arg(devuelto, 0, 'f', 2);
    }

    // Rows a settlement writes, as another user sees them.
    QString foto()
    {
        QStringList r;
        for (const char *s : {"SELECT COUNT(*) FROM MOVIMIENTOSCOBRO", "SELECT COALESCE(SUM(IMPORTEMOVIMIENTO), 0) FROM MOVIMIENTOSCOBRO",
                              "SELECT COUNT(*) FROM REPARTOSLIQUIDACIONDETALLE",
                              "SELECT SUM(FORMAPAGO) FROM ALBARANESVENTA WHERE NUMEROREPARTO = 9001",
                              "SELECT SUM(IMPORTESATISFECHO) FROM ALBARANESVENTA WHERE NUMEROREPARTO = 9001",
                              "SELECT COALESCE(SUM(IMPORTECOBRADO), 0) FROM FACTURASVENTA",
                              "SELECT COUNT(*) FROM LINEASGIROSFACTURAVENTA WHERE ESTADO = ' '",
                              "SELECT SUM(COALESCE(LIQUIDACIONCERRADA, 0)) FROM REPARTOSLIQUIDACION"})
            r << fuera(QString::fromLatin1(s)).toString();
        return r.join(QLatin1Char('/'));
    }

    // Cash, cheques and outgoings of the header, as the user types them;
    // left in edit unless grabar.
    void cabecera(double efectivo, double talones = 0, double salidas = 0, bool grabar = true)
    {
        TnxIBDataSet &t = m_datos->tRepartosLiquidacion;
        t.Edit();
        t.SetValor(QStringLiteral("COBROEFECTIVO"), efectivo);
        t.SetValor(QStringLiteral("COBROTALONES"), talones);
        t.SetValor(QStringLiteral("SALIDAS"), salidas);
        m_datos->RecalcularTotal();
        if (grabar)
            t.Post();
    }
    void defectos(const QString &observaciones = QString())
    {
        m_liq->IdBancoDefecto = kB1;
        m_liq->NombreBancoDefecto = QStringLiteral("Banco Uno");
        m_liq->IdFormaPagoDefecto = kF1;
        m_liq->ObservacionesCobro = observaciones;
    }
    int filaPendiente(int idAlbaran) const
    {
        for (int i = 0; i < m_liq->Pendientes().size(); ++i)
            if (m_liq->Pendientes().at(i).IdAlbaran == idAlbaran)
                return i;
        return -1;
    }
    void seleccionarTodos()
    {
        while (!m_liq->Pendientes().isEmpty())
            QVERIFY(m_liq->Seleccionar(0));
    }
    void abrirSesion()
    {
        m_liq.reset();
        m_datos.reset();
        m_sesion = std::make_unique<SesionPrueba>(m_ruta);
        QVERIFY(m_sesion->conectada());
        m_datos = std::make_unique<TDatosLiquidaciones>(m_sesion->datos());
        m_liq = std::make_unique<TLiquidacionEconomica>(*m_datos);
    }

private slots:
    void initTestCase() { Reloj::fijar([] { return kAhora; }); }
    void init()
    {
        m_dlg = DialogosGuionados::instalar();
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("liquidaciones"));
        admin({QStringLiteral("INSERT INTO SERIESDOCUMENTOS (IDSERIESDOCUMENTOS, CODIGO, NOMBRE, EJERCICIO, EMPRESA) VALUES (50, 'S1', 'Serie S1', 2026, 1)"),
               QStringLiteral("INSERT INTO BANCOS (IDBANCOS, CODIGO, NOMBRE, GRUPOEMPRESAS) VALUES (%1, 'B1', 'Banco Uno', 1)").arg(kB1),
               QStringLiteral("INSERT INTO BANCOS (IDBANCOS, CODIGO, NOMBRE, GRUPOEMPRESAS) VALUES (%1, 'B2', 'Banco Dos', 1)").arg(kB2),
               QStringLiteral("INSERT INTO REPARTOSCABECERA (IDREPARTOSCABECERA, ESTADO, FECHA, GRUPOEMPRESAS) VALUES (%1, 2, '2026-12-14', 1)").arg(kReparto)});
        abrirSesion();
    }
    void cleanup()
    {
        m_liq.reset();
        m_datos.reset();
        m_sesion.reset();
    }

    // A note without invoice with an advance of 40 is offered for its 60
    // left; confirmed, it gets a movement of 60 as an advance with its
    // observations and the default bank, its payment method, a detail row;
    // the settlement closes, the note is no longer offered, the closed view
    // still shows it with what it collected, and a second confirmation
    // writes nothing.
    void anticipo()
    {
        admin({albaran(90001, 123, 100), anticipo(90001, 40)});
        const int id = m_liq->NuevaLiquidacion();
        QVERIFY(id > 0);
        QCOMPARE(fuera(QStringLiteral("SELECT EMPRESA FROM REPARTOSLIQUIDACION WHERE IDREPARTOSLIQUIDACION = %1").arg(id)).toInt(), 1);
        QCOMPARE(m_liq->CargarDesdeReparto(kReparto), 1);
        const FilaAlbaranLiquidacion f = m_liq->Pendientes().first();
        QCOMPARE(f.Serie, QStringLiteral("S1"));
        QCOMPARE(f.Numero, 123);
        QCOMPARE(f.Pendiente, 60.0);
        QCOMPARE(f.ACobrar, 60.0);
        QCOMPARE(f.Cobrado, 40.0);
        QCOMPARE(f.FacturadoSN, 0);

        QVERIFY(m_liq->Seleccionar(0));
        QVERIFY(m_liq->FijarFormaPago(0, kF2, QStringLiteral("R60"), QStringLiteral("Recibo 30 y 60 días")));
        // The cash typed and not yet saved: the header is written before
        // anything refers to it.
        cabecera(60, 0, 0, false);
        defectos();
        const TLiquidacionEconomica::Totales t = m_liq->CalcularTotales();
        QCOMPARE(t.RegistrosSeleccionados, 1);
        QCOMPARE(t.TotalACobrar, 60.0);
        QCOMPARE(t.Diferencia, 0.0);
        const int movimientosAntes = fuera(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTOSCOBRO")).toInt();

        m_dlg->responder(DialogosGuionados::Tipo::AvisoCancelable, true);
        QVERIFY(m_liq->ConfirmarLiquidacion());
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.at(0).titulo, QStringLiteral("Confirmar"));
        QCOMPARE(m_dlg->llamadas.at(0).texto, MensajesLiquidaciones::PreguntaConfirmar);

        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTOSCOBRO")).toInt(), movimientosAntes + 1);
        const int mov = fuera(QStringLiteral("SELECT MAX(IDMOVIMIENTOSCOBRO) FROM MOVIMIENTOSCOBRO")).toInt();
        const QString deMov = QStringLiteral(" FROM MOVIMIENTOSCOBRO WHERE IDMOVIMIENTOSCOBRO = %1").arg(mov);
        QCOMPARE(fuera(QStringLiteral("SELECT ESTADO") + deMov).toString(), QStringLiteral("AA"));
        QCOMPARE(fueraDoble(QStringLiteral("SELECT IMPORTEMOVIMIENTO") + deMov), 60.0);
        QCOMPARE(fuera(QStringLiteral("SELECT ALBARANORIGEN") + deMov).toInt(), 90001);
        QCOMPARE(fuera(QStringLiteral("SELECT CLIENTEORIGEN") + deMov).toInt(), kCliente);
        QCOMPARE(fuera(QStringLiteral("SELECT EMPRESA") + deMov).toInt(), 1);
        QVERIFY(fuera(QStringLiteral("SELECT FACTURALIQUIDACION") + deMov).isNull());
        QCOMPARE(fuera(QStringLiteral("SELECT OBSERVACIONESMOVIMIENTO") + deMov).toString(), QStringLiteral(" Cobro Alb. Nº. S1/123"));
        QCOMPARE(fuera(QStringLiteral("SELECT ID_BANCO") + deMov).toInt(), kB1);
        QCOMPARE(fuera(QStringLiteral("SELECT NOMBREBANCO") + deMov).toString(), QStringLiteral("Banco Uno"));

        const QString deDetalle = QStringLiteral(" FROM REPARTOSLIQUIDACIONDETALLE WHERE IDREPARTOSLIQUIDACION = %1").arg(id);
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*)") + deDetalle).toInt(), 1);
        QCOMPARE(fuera(QStringLiteral("SELECT IDMOVIMIENTOSCOBRO") + deDetalle).toInt(), mov);
        QCOMPARE(fuera(QStringLiteral("SELECT TIPODOCUMENTO") + deDetalle).toInt(), 1);
        QCOMPARE(fuera(QStringLiteral("SELECT IDDOCUMENTO") + deDetalle).toInt(), 90001);
        QCOMPARE(fueraDoble(QStringLiteral("SELECT IMPORTECOBRO") + deDetalle), 60.0);
        QCOMPARE(fuera(QStringLiteral("SELECT FECHACOBRO") + deDetalle).toDateTime(),
                 fuera(QStringLiteral("SELECT FECHALIQUIDACION FROM REPARTOSLIQUIDACION WHERE IDREPARTOSLIQUIDACION = %1").arg(id)).toDateTime());
        QCOMPARE(fuera(QStringLiteral("SELECT FORMAPAGO FROM ALBARANESVENTA WHERE IDALBARANESVENTA = 90001")).toInt(), kF2);
        QCOMPARE(fuera(QStringLiteral("SELECT LIQUIDACIONCERRADA FROM REPARTOSLIQUIDACION WHERE IDREPARTOSLIQUIDACION = %1").arg(id)).toInt(), 1);
        QCOMPARE(fueraDoble(QStringLiteral("SELECT COBROEFECTIVO FROM REPARTOSLIQUIDACION WHERE IDREPARTOSLIQUIDACION = %1").arg(id)), 60.0);
        QVERIFY(m_liq->Cerrada());
        QVERIFY(m_liq->ACobrar().isEmpty());

        // Collected in full: a new settlement does not offer it again.
        m_liq->NuevaLiquidacion();
        QCOMPARE(m_liq->CargarDesdeReparto(kReparto), 0);

        // The closed view lists every note it collected, with the amount.
        m_liq->CargarLiquidacion(id);
        QCOMPARE(m_liq->ACobrar().size(), 1);
        QCOMPARE(m_liq->ACobrar().first().IdAlbaran, 90001);
        QCOMPARE(m_liq->ACobrar().first().ACobrar, 60.0);
        QCOMPARE(m_liq->ACobrar().first().Seleccionar, 1);

        // A second confirmation is refused and writes nothing.
        const QString antes = foto();
        m_dlg->llamadas.clear();
        QVERIFY(!m_liq->ConfirmarLiquidacion());
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.at(0).texto, MensajesLiquidaciones::YaCerrada);
        QCOMPARE(foto(), antes);
    }

    // Refused before anything is written: TOTAL one cent away from "Total a
    // Cobrar", the defaults missing, the question answered no.
    void rechazos_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<bool>("conDefectos");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("59,99 contra 60,00") << 59.99 << true << MensajesLiquidaciones::TotalesDistintos;
        QTest::newRow("sin banco ni forma de pago") << 60.0 << false << MensajesLiquidaciones::FaltanDefectos;
        QTest::newRow("no se confirma") << 60.0 << true << MensajesLiquidaciones::PreguntaConfirmar;
    }
    void rechazos()
    {
        QFETCH(double, total);
        QFETCH(bool, conDefectos);
        QFETCH(QString, mensaje);
        admin({albaran(90001, 123, 100), anticipo(90001, 40)});
        const int id = m_liq->NuevaLiquidacion();
        m_liq->CargarDesdeReparto(kReparto);
        QVERIFY(m_liq->Seleccionar(0));
        cabecera(total);
        if (conDefectos)
            defectos();
        const QString antes = foto();
        m_dlg->responder(DialogosGuionados::Tipo::AvisoCancelable, false);
        QVERIFY(!m_liq->ConfirmarLiquidacion());
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.at(0).texto, mensaje);
        QCOMPARE(foto(), antes);
        QCOMPARE(fuera(QStringLiteral("SELECT LIQUIDACIONCERRADA FROM REPARTOSLIQUIDACION WHERE IDREPARTOSLIQUIDACION = %1").arg(id)).toInt(), 0);
        QCOMPARE(m_liq->ACobrar().size(), 1);
    }

    // An invoiced note of 121 with "A COBRAR" typed 150: the host is asked
    // for 121, the invoice and the note show 121 collected, the detail 121.
    // Beside it, cash transactions of 50 and 30 ticked and then 30 freed.
    void limiteYCaja()
    {
        admin({albaran(90002, 200, 121), facturar(90002), caja(801, 50), caja(802, 40, 10)});
        const int factura = fuera(QStringLiteral("SELECT FACTURAVENTA FROM ALBARANESVENTA WHERE IDALBARANESVENTA = 90002")).toInt();
        QVERIFY(factura > 0);
        const int id = m_liq->NuevaLiquidacion();

        QVector<FilaTransaccionCaja> cajas = m_liq->TransaccionesCaja();
        QCOMPARE(cajas.size(), 2);
        QCOMPARE(cajas.at(1).Importe, 30.0);
        for (FilaTransaccionCaja &t : cajas)
            t.Seleccionar = 1;
        m_liq->GuardarTransaccionesCaja(cajas);
        const QString deCaja = QStringLiteral(" FROM TRANSACCIONESCAJA WHERE IDTRANSACCIONESCAJA = ");
        QCOMPARE(fuera(QStringLiteral("SELECT ESTADO") + deCaja + QStringLiteral("802")).toInt(), 1);
        QCOMPARE(fuera(QStringLiteral("SELECT IDREPARTOSLIQUIDACION") + deCaja + QStringLiteral("802")).toInt(), id);
        QCOMPARE(fueraDoble(QStringLiteral("SELECT COBROEFECTIVO FROM REPARTOSLIQUIDACION WHERE IDREPARTOSLIQUIDACION = %1").arg(id)), 80.0);
        cajas = m_liq->TransaccionesCaja();
        QCOMPARE(cajas.at(0).Seleccionar, 1);
        QCOMPARE(cajas.at(1).Seleccionar, 1);
        cajas[1].Seleccionar = 0;
        m_liq->GuardarTransaccionesCaja(cajas);
        QCOMPARE(fuera(QStringLiteral("SELECT ESTADO") + deCaja + QStringLiteral("802")).toInt(), 0);
        QVERIFY(fuera(QStringLiteral("SELECT IDREPARTOSLIQUIDACION") + deCaja + QStringLiteral("802")).isNull());
        QCOMPARE(fueraDoble(QStringLiteral("SELECT COBROEFECTIVO FROM REPARTOSLIQUIDACION WHERE IDREPARTOSLIQUIDACION = %1").arg(id)), 50.0);
        QCOMPARE(m_datos->tRepartosLiquidacion.Valor(QStringLiteral("TOTAL")).toDouble(), 50.0);

        QCOMPARE(m_liq->CargarDesdeReparto(kReparto), 1);
        QCOMPARE(m_liq->Pendientes().first().FacturadoSN, 1);
        QCOMPARE(m_liq->Pendientes().first().ACobrar, 121.0);
        QVERIFY(m_liq->Seleccionar(0));
        QVERIFY(m_liq->FijarACobrar(true, 0, 150));
        cabecera(50, 100);
        defectos();
        m_dlg->responder(DialogosGuionados::Tipo::AvisoCancelable, true);
        QVERIFY(m_liq->ConfirmarLiquidacion());

        const QString deMov = QStringLiteral(" FROM MOVIMIENTOSCOBRO WHERE FACTURALIQUIDACION = %1").arg(factura);
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*)") + deMov).toInt(), 1);
        QCOMPARE(fueraDoble(QStringLiteral("SELECT IMPORTEMOVIMIENTO") + deMov), 121.0);
        QCOMPARE(fuera(QStringLiteral("SELECT ID_BANCO") + deMov).toInt(), kB1);
        QCOMPARE(fueraDoble(QStringLiteral("SELECT IMPORTECOBRADO FROM FACTURASVENTA WHERE IDFACTURASVENTA = %1").arg(factura)), 121.0);
        QCOMPARE(fueraDoble(QStringLiteral("SELECT IMPORTESATISFECHO FROM ALBARANESVENTA WHERE IDALBARANESVENTA = 90002")), 121.0);
        QCOMPARE(fueraDoble(QStringLiteral("SELECT IMPORTECOBRO FROM REPARTOSLIQUIDACIONDETALLE WHERE IDREPARTOSLIQUIDACION = %1").arg(id)), 121.0);
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM LINEASGIROSFACTURAVENTA WHERE FACTURAVENTA = %1 AND ESTADO = ' '").arg(factura)).toInt(), 0);
    }

    // A failure at the third of five notes (three advances, two invoiced):
    // nothing of the first two stays, the settlement is open, the message
    // names the note, both lists are as they were; the retry collects each
    // note once.
    void falloALaTercera()
    {
        admin({albaran(90011, 1, 10), albaran(90012, 2, 20), albaran(90013, 3, 30), albaran(90014, 4, 40),
               albaran(90015, 5, 50), facturar(90014), facturar(90015)});
        const int id = m_liq->NuevaLiquidacion();
        // The notes, their advances and their invoices' other notes are
        // read with one statement each, and held for this settlement with
        // three more, whatever the number of notes.
        const qint64 enviadas = m_datos->SentenciasEnviadas;
        QCOMPARE(m_liq->CargarDesdeReparto(kReparto), 5);
        QCOMPARE(m_datos->SentenciasEnviadas - enviadas, qint64(6));
        seleccionarTodos();
        cabecera(150);
        defectos(QStringLiteral("Ruta 1"));
        const QString antes = foto();
        int cobrados = 0;
        m_liq->AntesDeCobrar = [&](const FilaAlbaranLiquidacion &f) {
            if (++cobrados == 3)
                throw FbError({335544466}, QStringLiteral("violation of FOREIGN KEY constraint"));
        };
        m_dlg->responder(DialogosGuionados::Tipo::AvisoCancelable, true);
        QString texto;
        try {
            m_liq->ConfirmarLiquidacion();
        } catch (const ErrorCubalia &e) {
            texto = e.texto();
        }
        QVERIFY2(texto.contains(QStringLiteral("S1/3")), qPrintable(texto));
        QCOMPARE(foto(), antes);
        QCOMPARE(fuera(QStringLiteral("SELECT LIQUIDACIONCERRADA FROM REPARTOSLIQUIDACION WHERE IDREPARTOSLIQUIDACION = %1").arg(id)).toInt(), 0);
        QCOMPARE(m_liq->ACobrar().size(), 5);
        QVERIFY(!m_liq->Cerrada());

        m_liq->AntesDeCobrar = {};
        m_dlg->responder(DialogosGuionados::Tipo::AvisoCancelable, true);
        QVERIFY(m_liq->ConfirmarLiquidacion());
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM REPARTOSLIQUIDACIONDETALLE WHERE IDREPARTOSLIQUIDACION = %1").arg(id)).toInt(), 5);
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTOSCOBRO WHERE ALBARANORIGEN BETWEEN 90011 AND 90015")).toInt(), 5);
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(DISTINCT ALBARANORIGEN) FROM MOVIMIENTOSCOBRO WHERE ALBARANORIGEN BETWEEN 90011 AND 90015")).toInt(), 5);
        QCOMPARE(fueraDoble(QStringLiteral("SELECT SUM(IMPORTEMOVIMIENTO) FROM MOVIMIENTOSCOBRO WHERE ALBARANORIGEN BETWEEN 90011 AND 90015")), 150.0);
        QCOMPARE(fuera(QStringLiteral("SELECT OBSERVACIONESMOVIMIENTO FROM MOVIMIENTOSCOBRO WHERE ALBARANORIGEN = 90012")).toString(),
                 QStringLiteral("Ruta 1 Cobro Alb. Nº. S1/2"));
    }

    // The same note is listed once: offered twice by "Cargar Albaranes",
    // offered again once chosen, or loaded again from its load.
    void albaranRepetido()
    {
        admin({albaran(90021, 21, 10), albaran(90022, 22, 20)});
        m_liq->NuevaLiquidacion();
        FiltroAlbaranes f;
        f.TodasSeries = false;
        f.SerieDesde = f.SerieHasta = QStringLiteral("S1");
        const QVector<FilaAlbaranLiquidacion> ofrecidos = m_liq->BuscarAlbaranes(f);
        QCOMPARE(ofrecidos.size(), 2);
        QCOMPARE(m_liq->AnadirAlbaranes(ofrecidos + ofrecidos), 2);
        QCOMPARE(m_liq->AnadirAlbaranes(ofrecidos), 0);
        QVERIFY(m_liq->Seleccionar(filaPendiente(90021)));
        QCOMPARE(m_liq->AnadirAlbaranes(ofrecidos), 0);
        QCOMPARE(m_liq->Pendientes().size(), 1);
        // "Cargar desde Reparto" replaces the pending list, leaving out
        // what is chosen already; the chosen list stays.
        QCOMPARE(m_liq->CargarDesdeReparto(kReparto), 1);
        QCOMPARE(m_liq->Pendientes().first().IdAlbaran, 90022);
        QCOMPARE(m_liq->ACobrar().size(), 1);
        QCOMPARE(m_liq->ACobrar().first().IdAlbaran, 90021);
    }

    // A closed settlement takes no change: no gathering, no ticks, no
    // amounts, no cash, no header edit. A cash transaction of another
    // settlement cannot be taken either.
    void cerradaNoCambia()
    {
        admin({albaran(90031, 31, 25), caja(811, 25), caja(812, 5)});
        const int id = m_liq->NuevaLiquidacion();
        m_liq->CargarDesdeReparto(kReparto);
        QVERIFY(m_liq->Seleccionar(0));
        cabecera(25);
        defectos();
        m_dlg->responder(DialogosGuionados::Tipo::AvisoCancelable, true);
        QVERIFY(m_liq->ConfirmarLiquidacion());
        m_liq->CargarLiquidacion(id);
        QVERIFY(m_liq->Cerrada());
        const QString antes = foto();

        QCOMPARE(m_liq->CargarDesdeReparto(kReparto), 0);
        QVERIFY(!m_liq->Deseleccionar(0));
        QVERIFY(!m_liq->FijarACobrar(true, 0, 1));
        QCOMPARE(m_liq->AnadirAlbaranes(m_liq->ACobrar()), 0);
        m_dlg->llamadas.clear();
        QVector<FilaTransaccionCaja> cajas = m_liq->TransaccionesCaja();
        for (FilaTransaccionCaja &t : cajas)
            t.Seleccionar = 1;
        m_liq->GuardarTransaccionesCaja(cajas);
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.at(0).texto, MensajesLiquidaciones::YaCerrada);
        // Even asked directly, the data module refuses it.
        m_dlg->llamadas.clear();
        QVERIFY_THROWS_EXCEPTION(AbortoSilencioso, m_datos->GuardarTransaccionesCaja(id, cajas));
        QCOMPARE(m_dlg->llamadas.size(), 1);
        TnxIBDataSet &t = m_datos->tRepartosLiquidacion;
        t.Edit();
        t.SetValor(QStringLiteral("SALIDAS"), 99.0);
        QVERIFY_THROWS_EXCEPTION(AbortoSilencioso, t.Post());
        QCOMPARE(foto(), antes);
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM TRANSACCIONESCAJA WHERE IDREPARTOSLIQUIDACION IS NOT NULL")).toInt(), 0);
        QCOMPARE(fueraDoble(QStringLiteral("SELECT COBROEFECTIVO FROM REPARTOSLIQUIDACION WHERE IDREPARTOSLIQUIDACION = %1").arg(id)), 25.0);
        QCOMPARE(fueraDoble(QStringLiteral("SELECT SALIDAS FROM REPARTOSLIQUIDACION WHERE IDREPARTOSLIQUIDACION = %1").arg(id)), 0.0);

        // Another open settlement holds transaction 812: this one cannot
        // take it, and nothing of the selection is written.
        const int otra = m_liq->NuevaLiquidacion();
        cajas = m_liq->TransaccionesCaja();
        QCOMPARE(cajas.size(), 2);
        admin({QStringLiteral("UPDATE TRANSACCIONESCAJA SET ESTADO = 1, IDREPARTOSLIQUIDACION = %1 WHERE IDTRANSACCIONESCAJA = 812").arg(id)});
        for (FilaTransaccionCaja &c : cajas)
            c.Seleccionar = 1;
        m_dlg->llamadas.clear();
        QVERIFY_THROWS_EXCEPTION(AbortoSilencioso, m_liq->GuardarTransaccionesCaja(cajas));
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.at(0).texto, MensajesLiquidaciones::TransaccionOcupada.arg(812));
        QVERIFY(fuera(QStringLiteral("SELECT IDREPARTOSLIQUIDACION FROM TRANSACCIONESCAJA WHERE IDTRANSACCIONESCAJA = 811")).isNull());
        QCOMPARE(fueraDoble(QStringLiteral("SELECT COALESCE(COBROEFECTIVO, 0) FROM REPARTOSLIQUIDACION WHERE IDREPARTOSLIQUIDACION = %1").arg(otra)), 0.0);
    }

    // The host refuses the advance (no movement comes back): the whole
    // confirmation stops with the message, nothing of the notes before it
    // stays and the settlement is open.
    void anticipoRechazado()
    {
        admin({albaran(90051, 51, 10), albaran(90052, 52, 20),
               QStringLiteral("ALTER PROCEDURE PRINSERTARMOVIMIENTOSCOBRO (PARFECHAMOVIMIENTO DATE, PARNUMEROMOVIMIENTO INTEGER, "
                              "PARIMPORTEMOVIMIENTO DOUBLE PRECISION, PARIMPORTEDEVOLUCION DOUBLE PRECISION, PARGASTOSDEVOLUCION DOUBLE PRECISION, "
                              "PARIMPORTETOTALNUEVADEVOLUCI DOUBLE PRECISION, PARESTADO VARCHAR(2), PAROBSERVACIONESMOVIMIENTO VARCHAR(254), "
                              "PAROBSERVACIONESDOCUMENTO VARCHAR(254), PAROBSERVACIONESDEVOLUCION VARCHAR(254), PARFECHAALTA DATE, "
                              "PARFECHAMODIFICACION DATE, PARUSUARIOALTA INTEGER, PARUSUARIOMODIFICACION INTEGER, PAREMPRESA INTEGER, "
                              "PARFACTURALIQUIDACION INTEGER, PARPEDIDOORIGEN INTEGER, PARALBARANORIGEN INTEGER, PARCLIENTEORIGEN INTEGER, "
                              "PARMOVIMIENTOORIGENDEVOLUCIO INTEGER, PARDOCUMENTOORIGENCOBRO INTEGER) RETURNS (PARIDMOVIMIENTOSCOBRO INTEGER) AS "
                              "BEGIN IF (PARALBARANORIGEN = 90052) THEN PARIDMOVIMIENTOSCOBRO = NULL; ELSE BEGIN "
                              "PARIDMOVIMIENTOSCOBRO = GEN_ID(GENIDMOVIMIENTOSCOBRO, 1); INSERT INTO MOVIMIENTOSCOBRO (IDMOVIMIENTOSCOBRO, "
                              "IMPORTEMOVIMIENTO, ESTADO, ALBARANORIGEN) VALUES (:PARIDMOVIMIENTOSCOBRO, :PARIMPORTEMOVIMIENTO, 'AA', "
                              ":PARALBARANORIGEN); END END")});
        abrirSesion();
        const int id = m_liq->NuevaLiquidacion();
        QCOMPARE(m_liq->CargarDesdeReparto(kReparto), 2);
        seleccionarTodos();
        cabecera(30);
        defectos();
        const QString antes = foto();
        m_dlg->responder(DialogosGuionados::Tipo::AvisoCancelable, true);
        QVERIFY_THROWS_EXCEPTION(AbortoSilencioso, m_liq->ConfirmarLiquidacion());
        QCOMPARE(m_dlg->llamadas.last().texto, MensajesLiquidaciones::AnticipoNoAnadido);
        QCOMPARE(foto(), antes);
        QCOMPARE(fuera(QStringLiteral("SELECT LIQUIDACIONCERRADA FROM REPARTOSLIQUIDACION WHERE IDREPARTOSLIQUIDACION = %1").arg(id)).toInt(), 0);
        QCOMPARE(m_liq->ACobrar().size(), 2);
    }

    // Part of an invoice collected: the rest is split again into the
    // number of instalments the host asks for (its payment method's); more
    // than 100 is refused with its message and nothing is rebuilt.
    void vencimientos_data()
    {
        QTest::addColumn<int>("numeroVtos");
        QTest::addColumn<int>("abiertos");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("dos vencimientos") << 2 << 2 << false;
        QTest::newRow("más de cien") << 150 << 1 << true;
    }
    void vencimientos()
    {
        QFETCH(int, numeroVtos);
        QFETCH(int, abiertos);
        QFETCH(bool, aviso);
        admin({albaran(90061, 61, 100), QStringLiteral("UPDATE FORMASPAGO SET NUMEROVTOS = %1 WHERE IDFORMASPAGO = %2").arg(numeroVtos).arg(kF1),
               facturar(90061)});
        const int factura = fuera(QStringLiteral("SELECT FACTURAVENTA FROM ALBARANESVENTA WHERE IDALBARANESVENTA = 90061")).toInt();
        m_liq->NuevaLiquidacion();
        QCOMPARE(m_liq->CargarDesdeReparto(kReparto), 1);
        QVERIFY(m_liq->Seleccionar(0));
        QVERIFY(m_liq->FijarACobrar(true, 0, 40));
        cabecera(40);
        defectos();
        m_dlg->responder(DialogosGuionados::Tipo::AvisoCancelable, true);
        QVERIFY(m_liq->ConfirmarLiquidacion());
        const QString abiertas = QStringLiteral(" FROM LINEASGIROSFACTURAVENTA WHERE FACTURAVENTA = %1 AND ESTADO = ' '").arg(factura);
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*)") + abiertas).toInt(), abiertos);
        QCOMPARE(fueraDoble(QStringLiteral("SELECT SUM(IMPORTEVTO)") + abiertas), 60.0);
        QCOMPARE(fueraDoble(QStringLiteral("SELECT IMPORTECOBRADO FROM FACTURASVENTA WHERE IDFACTURASVENTA = %1").arg(factura)), 40.0);
        bool avisado = false;
        for (const DialogosGuionados::Llamada &l : m_dlg->llamadas)
            avisado = avisado || l.texto == MensajesLiquidaciones::NumeroVtosIncorrecto;
        QCOMPARE(avisado, aviso);
    }

    // Two clerks at once, each with a settlement of its own on its own
    // connection, over the same load: two notes without invoice and an
    // invoiced return. A note is in one open settlement at a time: A cannot
    // load what B holds, and is told which settlement has it. Should B's
    // hold be let go behind its back (a third clerk opening B's settlement
    // empties its lists), the confirmation still reads every note again
    // under lock: while A confirms, B is told the note is busy; once A is
    // done, B is refused naming the note and A's settlement. Either way
    // nothing of B's is written and nothing is collected twice.
    void dosEmpleadosLosMismosAlbaranes()
    {
        admin({albaran(90051, 51, 100), albaran(90052, 52, 50), albaran(90053, 53, -40), facturar(90053)});
        SesionPrueba otra(m_ruta);
        QVERIFY(otra.conectada());
        TDatosLiquidaciones datosB(otra.datos());
        TLiquidacionEconomica liqB(datosB);
        auto preparar = [](TLiquidacionEconomica &l, TDatosLiquidaciones &d) {
            TnxIBDataSet &t = d.tRepartosLiquidacion;
            while (!l.Pendientes().isEmpty())
                l.Seleccionar(0);
            t.Edit();
            t.SetValor(QStringLiteral("COBROEFECTIVO"), 110.0);
            t.SetValor(QStringLiteral("COBROTALONES"), 0.0);
            t.SetValor(QStringLiteral("SALIDAS"), 0.0);
            d.RecalcularTotal();
            t.Post();
            l.IdBancoDefecto = kB1;
            l.NombreBancoDefecto = QStringLiteral("Banco Uno");
            l.IdFormaPagoDefecto = kF1;
        };
        const int idB = liqB.NuevaLiquidacion();
        liqB.CargarLiquidacion(idB);
        QCOMPARE(liqB.CargarDesdeReparto(kReparto), 3);
        preparar(liqB, datosB);

        // A cannot gather what B holds.
        const int idA = m_liq->NuevaLiquidacion();
        m_liq->CargarLiquidacion(idA);
        m_dlg->llamadas.clear();
        QCOMPARE(m_liq->CargarDesdeReparto(kReparto), 0);
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QVERIFY2(m_dlg->llamadas.at(0).texto.contains(QStringLiteral("S1/51 (liquidación %1)").arg(idB)), qPrintable(m_dlg->llamadas.at(0).texto));

        // A third clerk opens B's settlement: its hold is let go.
        {
            SesionPrueba tercera(m_ruta);
            TDatosLiquidaciones datosC(tercera.datos());
            TLiquidacionEconomica liqC(datosC);
            liqC.CargarLiquidacion(idB);
        }
        m_dlg->llamadas.clear();
        QCOMPARE(m_liq->CargarDesdeReparto(kReparto), 3);
        QVERIFY(m_dlg->llamadas.isEmpty());
        preparar(*m_liq, *m_datos);
        const QString antes = foto();

        // B while A holds the first note.
        QString mientras;
        m_liq->AntesDeCobrar = [&](const FilaAlbaranLiquidacion &f) {
            if (f.IdAlbaran == 90051 || !mientras.isEmpty())
                return;
            m_dlg->responder(DialogosGuionados::Tipo::AvisoCancelable, true);
            try {
                liqB.ConfirmarLiquidacion();
                mientras = QStringLiteral("confirmada");
            } catch (const std::exception &e) {
                mientras = TextoExcepcion(e);
            }
        };
        m_dlg->responder(DialogosGuionados::Tipo::AvisoCancelable, true);
        QVERIFY(m_liq->ConfirmarLiquidacion());
        m_liq->AntesDeCobrar = {};
        QVERIFY2(mientras.contains(QStringLiteral("lo está usando otro usuario")), qPrintable(mientras));
        QVERIFY(!mientras.contains(QStringLiteral("deadlock")));
        const QString trasA = foto();
        QVERIFY(trasA != antes);

        // B again, after A: refused by name, nothing written.
        QString despues;
        m_dlg->responder(DialogosGuionados::Tipo::AvisoCancelable, true);
        try {
            liqB.ConfirmarLiquidacion();
        } catch (const std::exception &e) {
            despues = TextoExcepcion(e);
        }
        QVERIFY2(despues.contains(QStringLiteral("ya se ha cobrado en la liquidación %1").arg(idA)), qPrintable(despues));
        QVERIFY(despues.contains(QStringLiteral("S1/51")));
        QCOMPARE(foto(), trasA);
        QCOMPARE(fuera(QStringLiteral("SELECT COALESCE(LIQUIDACIONCERRADA, 0) FROM REPARTOSLIQUIDACION WHERE IDREPARTOSLIQUIDACION = %1").arg(idB)).toInt(), 0);
        // Each note collected once: 100 and 50 as advances, the return once.
        QCOMPARE(fueraDoble(QStringLiteral("SELECT SUM(IMPORTEMOVIMIENTO) FROM MOVIMIENTOSCOBRO WHERE ALBARANORIGEN IN (90051, 90052)")), 150.0);
        QCOMPARE(fueraDoble(QStringLiteral("SELECT IMPORTESATISFECHO FROM ALBARANESVENTA WHERE IDALBARANESVENTA = 90053")), -40.0);
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM REPARTOSLIQUIDACIONDETALLE")).toInt(), 3);
        // A's confirmation let go of its notes.
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM REPARTOSLIQUIDACIONALBARANES WHERE IDREPARTOSLIQUIDACION = %1").arg(idA)).toInt(), 0);
    }

    // An invoiced note whose invoice someone else collects after it was
    // listed: the confirmation collects nothing for it and records 0, not
    // the amount it was offered for.
    void facturadoYaCobrado()
    {
        admin({albaran(90041, 41, 80), facturar(90041)});
        const int factura = fuera(QStringLiteral("SELECT FACTURAVENTA FROM ALBARANESVENTA WHERE IDALBARANESVENTA = 90041")).toInt();
        const int id = m_liq->NuevaLiquidacion();
        QCOMPARE(m_liq->CargarDesdeReparto(kReparto), 1);
        QVERIFY(m_liq->Seleccionar(0));
        cabecera(80);
        defectos();
        admin({QStringLiteral("UPDATE FACTURASVENTA SET IMPORTECOBRADO = TOTALFACTURA WHERE IDFACTURASVENTA = %1").arg(factura)});
        m_dlg->responder(DialogosGuionados::Tipo::AvisoCancelable, true);
        QVERIFY(m_liq->ConfirmarLiquidacion());
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTOSCOBRO WHERE FACTURALIQUIDACION = %1").arg(factura)).toInt(), 0);
        QCOMPARE(fuera(QStringLiteral("SELECT IDMOVIMIENTOSCOBRO FROM REPARTOSLIQUIDACIONDETALLE WHERE IDREPARTOSLIQUIDACION = %1").arg(id)).toInt(), 0);
        QCOMPARE(fueraDoble(QStringLiteral("SELECT IMPORTECOBRO FROM REPARTOSLIQUIDACIONDETALLE WHERE IDREPARTOSLIQUIDACION = %1").arg(id)), 0.0);
    }
};

QTEST_MAIN(TstLiquidaciones)
#include "tst_liquidaciones.moc"
