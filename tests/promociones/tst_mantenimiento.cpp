// Campaign and promotion maintenance on the tiny stand-in with the module
// installed, as the host user: the copy of a customer's promotions to a
// range and to a group, the copy of one promotion keeping what it is given
// (type, quantities, group, calendar, generic customer), the gift price
// change (manual, by tariff, refused input, a failure halfway), the list
// that never shows open promotions and sorts only by its own columns, the
// edit-state guard, the statistics and the host's sale price.
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/FbCliente.h"
#include "db/TnxIBDataSet.h"
#include "promotions/DatosPromociones.h"
#include "promotions/MantenimientoPromociones.h"
#include "promotions/MensajesPromociones.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/SesionPrueba.h"
#include "tests/promociones/DatosPruebaMantenimiento.h"

#include <QtTest>

using namespace MensajesPromociones;

using namespace DatosPruebaMantenimiento;

class TstMantenimiento : public QObject {
    Q_OBJECT
    QString m_ruta;
    std::shared_ptr<DialogosGuionados> m_dlg;
    std::unique_ptr<SesionPrueba> m_sesion;
    std::unique_ptr<TMantenimientoPromociones> m_man;

    void admin(const QString &sql) { BaseDatosPrueba::comoAdministrador(m_ruta, sql); }
    QVariant fuera(const QString &sql) { return BaseDatosPrueba::valorFuera(m_ruta, sql); }
    int contar(const QString &sql) { return fuera(sql).toInt(); }

private slots:
    void initTestCase()
    {
        Reloj::fijar([] { return QDateTime(QDate(2026, 12, 15), QTime(10, 30)); });
    }

    void init()
    {
        m_dlg = DialogosGuionados::instalar();
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("mantenimientopromo"));
        sembrar(m_ruta);
        m_sesion = std::make_unique<SesionPrueba>(m_ruta);
        QVERIFY(m_sesion->conectada());
        m_man = std::make_unique<TMantenimientoPromociones>(m_sesion->datos());
    }

    void cleanup()
    {
        m_man.reset();
        m_sesion.reset();
    }

    // C1's two active promotions to ZC1..ZC4: six copies for C2-C4, none
    // for C1, in promotion x customer order; every copy active, with its
    // own customer on its promoted rows and the source's gifts.
    void duplicarPromocionesClienteARango()
    {
        m_man->AbrirPromocionesCliente(kC1);
        QCOMPARE(m_man->RxPromocionesCliente.NumFilas(), 2);
        const int ultimo = m_man->DuplicarPromocionesCliente(kC1, QStringLiteral("ZC1"), QStringLiteral("ZC4"), QVariant());
        QVERIFY(ultimo > kPAbierta);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES WHERE IDPROMOCIONES > %1").arg(kPAbierta)), 6);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES WHERE IDPROMOCIONES > %1 AND CLIENTE = %2").arg(kPAbierta).arg(kC1)), 0);
        for (int c : {kC2, kC3, kC4}) {
            QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES WHERE IDPROMOCIONES > %1 AND CLIENTE = %2 "
                                           "AND PROMOCION_ACTIVA_SN = 1").arg(kPAbierta).arg(c)), 2);
            QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES_ARTICULOS_PROM R JOIN PROMOCIONES P ON P.IDPROMOCIONES = R.PROMOCION "
                                           "WHERE P.IDPROMOCIONES > %1 AND P.CLIENTE = %2 AND R.CLIENTE = %2 AND R.PROMOCION_ACTIVA_SN = 1")
                                .arg(kPAbierta).arg(c)), 2);
            QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES_ARTICULOS_REG R JOIN PROMOCIONES P ON P.IDPROMOCIONES = R.PROMOCION "
                                           "WHERE P.IDPROMOCIONES > %1 AND P.CLIENTE = %2").arg(kPAbierta).arg(c)), 4);
        }
        // Promotion order first, then customers by id: the last copy is P2 for C4.
        QCOMPARE(fuera(QStringLiteral("SELECT CODIGO || '/' || CLIENTE FROM PROMOCIONES WHERE IDPROMOCIONES = %1").arg(ultimo)).toString(),
                 QStringLiteral("P2/%1").arg(kC4));
        // No group chosen: each copy keeps its promotion's own group.
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES WHERE IDPROMOCIONES > %1 AND CODIGO = 'P1' AND GRUPO_PROMOCION = %2")
                            .arg(kPAbierta).arg(kGrupo2)), 3);
        QVERIFY(m_dlg->inesperados.isEmpty());
    }

    // A group as target: only its customers (C2, C4), and the group is
    // what the copies carry; a promotion left unselected is not copied.
    void duplicarPromocionesClienteAGrupo()
    {
        m_man->AbrirPromocionesCliente(kC1);
        TnxRxMemoryData &r = m_man->RxPromocionesCliente;
        QVERIFY(r.Localizar(QStringLiteral("IDPROMOCIONES"), kP2));
        r.Edit();
        r.SetValor(QStringLiteral("SELECCIONADA"), 0);
        r.Post();
        m_man->DuplicarPromocionesCliente(kC1, QString(), QString(), kGrupo);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES WHERE IDPROMOCIONES > %1").arg(kPAbierta)), 2);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES WHERE IDPROMOCIONES > %1 AND CODIGO = 'P1' "
                                       "AND CLIENTE IN (%2, %3) AND GRUPO_PROMOCION = %4").arg(kPAbierta).arg(kC2).arg(kC4).arg(kGrupo)), 2);
    }

    // The copy takes the five last arguments (type, X, Y, group, calendar)
    // and every column it is not given from the source; an empty customer
    // is generic (null), never 0; its rows carry its dates and flag.
    void duplicarHonraLosCincoUltimosArgumentos()
    {
        const QDateTime inicio(QDate(2027, 1, 1), QTime(0, 0)), fin(QDate(2027, 6, 30), QTime(0, 0));
        const int nueva = m_man->Duplicar_Promocion(kP1, kCampania2, 0, QStringLiteral("N1"), QStringLiteral("Nueva"), QVariant(),
                                                    inicio, fin, QStringLiteral("A"), 12, 3, kGrupo, kMes);
        QVERIFY(nueva > 0);
        const QString fila = fuera(QStringLiteral(
            "SELECT PROMOCION_TIPO || '|' || CAST(CANTIDAD_ARTICULO_PROMO AS INTEGER) || '|' || CAST(CANTIDAD_ARTICULO_REGALO AS INTEGER) "
            "|| '|' || GRUPO_PROMOCION || '|' || ID_PROMOCIONES_MESES || '|' || COALESCE(CLIENTE, 'NULL') || '|' || CAMPANIA "
            "|| '|' || CODIGO || '|' || PROMOCION_ACTIVA_SN || '|' || NO_SUMAR_PVP_ESPECIAL_A_PROM || '|' "
            "|| CAST(PORCENTAJE_PARTICIPA_FABRICANTE AS INTEGER) || '|' || CAST(TOTAL_VENTAS AS INTEGER) || '|' || USUARIOALTA "
            "FROM PROMOCIONES WHERE IDPROMOCIONES = %1").arg(nueva)).toString();
        QCOMPARE(fila, QStringLiteral("A|12|3|%1|%2|NULL|%3|N1|0|1|70|0|2").arg(kGrupo).arg(kMes).arg(kCampania2));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES_ARTICULOS_PROM WHERE PROMOCION = %1 AND CLIENTE IS NULL "
                                       "AND PROMOCION_ACTIVA_SN = 0 AND FECHA_FIN = '6/30/2027' AND ARTICULO_PROMOCION_FIJO_SN = 1").arg(nueva)), 1);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES_ARTICULOS_REG WHERE PROMOCION = %1 AND PROMOCION_ACTIVA_SN = 0 "
                                       "AND FECHA_INICIO = '1/1/2027' AND PRECIO = 3.5").arg(nueva)), 2);
        // The source is untouched.
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES_ARTICULOS_PROM WHERE PROMOCION = %1 AND CLIENTE = %2").arg(kP1).arg(kC1)), 1);

        // A source that is not there: the message, 0 and nothing made.
        const int antes = contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES"));
        QCOMPARE(m_man->Duplicar_Promocion(999999, kCampania, 1, QStringLiteral("X"), QStringLiteral("X"), 0, inicio, fin,
                                           QStringLiteral("C"), 0, 0, QVariant(), QVariant()), 0);
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QVERIFY(m_dlg->llamadas.first().texto.startsWith(ErrorDuplicarPromocion));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES")), antes);
    }

    // Consultation of gift G: three rows (P1, P2, generic). Manual 0 / 100
    // sets all three; "abc" or a discount of 150 is refused before anything
    // changes; a failure on the third row leaves the first two unchanged.
    void cambioPrecioManual()
    {
        FiltroConsultaPromociones f;
        f.tipo = FiltroConsultaPromociones::Tipo::ArticuloRegalado;
        f.Desde = f.Hasta = QStringLiteral("ZA2");
        m_man->AbrirConsultaPromociones(f);
        QCOMPARE(m_man->qConsultaPromociones.NumFilas(), 3);
        const QString cambiados = QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES_ARTICULOS_REG WHERE ARTICULO = %1 AND PRECIO = 0 "
                                                 "AND DESCUENTO = 100").arg(kArtG);

        struct Caso { QString precio, dto, aviso; };
        for (const Caso &c : {Caso{QStringLiteral("abc"), QStringLiteral("100,00"), PrecioNoValido},
                              Caso{QStringLiteral("0,00"), QStringLiteral("x"), DescuentoNoValido},
                              Caso{QStringLiteral("0,00"), QStringLiteral("150"), DescuentoFueraDeRango}}) {
            m_dlg->llamadas.clear();
            CambioPrecioRegalos cp;
            cp.Precio = c.precio;
            cp.Dto = c.dto;
            QVERIFY(!m_man->CambiarPrecioRegalos(cp));
            QCOMPARE(m_dlg->llamadas.size(), 1);
            QCOMPARE(m_dlg->llamadas.first().texto, c.aviso);
            QCOMPARE(contar(cambiados), 0);
        }

        // A refusal of the database on P2's row (after P1's) undoes them all.
        // The trigger fails only while the row's notes say so.
        m_man.reset();
        m_sesion.reset();
        admin(QStringLiteral("CREATE EXCEPTION EXC_PRUEBA_REGALO 'fallo de prueba'"));
        admin(QStringLiteral("GRANT USAGE ON EXCEPTION EXC_PRUEBA_REGALO TO PUBLIC"));
        admin(QStringLiteral("CREATE TRIGGER TR_PRUEBA_REGALO FOR PROMOCIONES_ARTICULOS_REG BEFORE UPDATE AS "
                             "BEGIN IF (OLD.OBSERVACIONES = 'FALLO' AND NEW.OBSERVACIONES = 'FALLO') THEN EXCEPTION EXC_PRUEBA_REGALO; END"));
        admin(QStringLiteral("UPDATE PROMOCIONES_ARTICULOS_REG SET OBSERVACIONES = 'FALLO' WHERE PROMOCION = %1").arg(kP2));
        m_sesion = std::make_unique<SesionPrueba>(m_ruta);
        m_man = std::make_unique<TMantenimientoPromociones>(m_sesion->datos());
        m_man->AbrirConsultaPromociones(f);
        m_dlg->llamadas.clear();
        QStringList vistos;
        bool abortado = false;
        try {
            m_man->CambiarPrecioRegalos(CambioPrecioRegalos{}, [&](int, const QString &n) { vistos << n; });
        } catch (const AbortoSilencioso &) {
            abortado = true;
        }
        QVERIFY(abortado);
        QVERIFY(vistos.size() >= 2);
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QVERIFY(m_dlg->llamadas.first().texto.contains(QStringLiteral("fallo de prueba"))
                || m_dlg->llamadas.first().corto.contains(QStringLiteral("fallo de prueba")));
        QCOMPARE(contar(cambiados), 0);
        admin(QStringLiteral("UPDATE PROMOCIONES_ARTICULOS_REG SET OBSERVACIONES = NULL WHERE PROMOCION = %1").arg(kP2));

        QVERIFY(m_man->CambiarPrecioRegalos(CambioPrecioRegalos{}));
        QCOMPARE(contar(cambiados), 3);
    }

    // "Según Tarifa": a customer promotion under "Tarifa del Cliente" takes
    // the customer's price even with a tariff chosen; a generic one takes
    // the chosen tariff, or tariff 1; "Tarifa Seleccionada" takes the
    // chosen tariff for every row.
    void cambioPrecioTarifa_data()
    {
        QTest::addColumn<bool>("tarifaCliente");
        QTest::addColumn<QVariant>("tarifa");
        QTest::addColumn<double>("precioCliente");
        QTest::addColumn<double>("precioGenerica");
        QTest::newRow("cliente, tarifa 2") << true << QVariant(2) << 7.25 << 22.0;
        QTest::newRow("cliente, sin tarifa") << true << QVariant() << 7.25 << 11.0;
        QTest::newRow("seleccionada 2") << false << QVariant(2) << 22.0 << 22.0;
    }
    void cambioPrecioTarifa()
    {
        QFETCH(bool, tarifaCliente);
        QFETCH(QVariant, tarifa);
        QFETCH(double, precioCliente);
        QFETCH(double, precioGenerica);
        // P1 moves to customer C2 (who has the special price).
        admin(QStringLiteral("UPDATE PROMOCIONES SET CLIENTE = %1 WHERE IDPROMOCIONES = %2").arg(kC2).arg(kP1));
        FiltroConsultaPromociones f;
        f.tipo = FiltroConsultaPromociones::Tipo::ArticuloRegalado;
        f.Desde = QStringLiteral("ZA2");
        m_man->AbrirConsultaPromociones(f);
        CambioPrecioRegalos cp;
        cp.PrecioManual = false;
        cp.Dto = QStringLiteral("5");
        cp.Tarifa = tarifa;
        cp.TarifaCliente = tarifaCliente;
        QVERIFY(m_man->CambiarPrecioRegalos(cp));
        auto precio = [&](int p) {
            return fuera(QStringLiteral("SELECT PRECIO FROM PROMOCIONES_ARTICULOS_REG WHERE PROMOCION = %1 AND ARTICULO = %2")
                             .arg(p).arg(kArtG)).toDouble();
        };
        QCOMPARE(precio(kP1), precioCliente);
        QCOMPARE(precio(kPGenerica), precioGenerica);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES_ARTICULOS_REG WHERE ARTICULO = %1 AND DESCUENTO = 5").arg(kArtG)), 3);
    }

    // The list holds only quantity promotions, whatever the campaign; it
    // sorts by its own columns only, each on its table.
    void listaSinAbiertasYOrden()
    {
        for (int campania : {0, kCampania}) {
            m_man->AbrirQueryListaPromocionesCampania(campania, true);
            m_man->qListaPromociones.LeerMas(-1);
            const int c = m_man->qListaPromociones.IndiceCampo(QStringLiteral("IDPROMOCIONES"));
            bool vista = false;
            for (int i = 0; i < m_man->qListaPromociones.NumFilas(); ++i)
                vista = vista || m_man->qListaPromociones.Valor(i, c).toInt() == kPAbierta;
            QVERIFY2(!vista, qPrintable(QString::number(campania)));
        }
        QCOMPARE(m_man->qListaPromociones.NumFilas(), 3);

        QCOMPARE(TMantenimientoPromociones::ColumnaOrdenLista(QStringLiteral("CODIGOCLIENTE")), QStringLiteral("CLIENTES.CODIGO"));
        QCOMPARE(TMantenimientoPromociones::ColumnaOrdenLista(QStringLiteral("NOMBRECLIENTE")), QStringLiteral("CLIENTES.NOMBRE"));
        QCOMPARE(TMantenimientoPromociones::ColumnaOrdenLista(QStringLiteral("NOMBRECAMPANIA")), QStringLiteral("CAMPANIAS.NOMBRE"));
        QCOMPARE(TMantenimientoPromociones::ColumnaOrdenConsulta(QStringLiteral("NOMBREARTICULO")), QStringLiteral("ARTICULOS.NOMBRE"));
        QVERIFY(!m_man->OrdenarListaPromociones(QStringLiteral("NOMBRE; DELETE FROM PROMOCIONES"), true));
        QVERIFY(!m_man->OrdenarListaPromociones(QStringLiteral("OBSERVACIONES"), true));

        QVERIFY(m_man->OrdenarListaPromociones(QStringLiteral("NOMBRE"), false));
        m_man->qListaPromociones.LeerMas(-1);
        QStringList nombres;
        for (int i = 0; i < m_man->qListaPromociones.NumFilas(); ++i)
            nombres << m_man->qListaPromociones.Valor(i, m_man->qListaPromociones.IndiceCampo(QStringLiteral("NOMBRE"))).toString();
        QCOMPARE(nombres, (QStringList{QStringLiteral("Promo PI"), QStringLiteral("Promo PG"), QStringLiteral("Promo P1")}));
    }

    // While the promotion is in edit a move is refused with the two-line
    // warning, and so is a copy; an emptied customer posts NULL.
    void guardaDeEdicionYClienteGenerico()
    {
        m_man->MostrarPromocion(kCampania, kP1);
        TnxIBDataSet &p = m_man->Promociones().tPromociones;
        QCOMPARE(p.Valor(QStringLiteral("IDPROMOCIONES")).toInt(), kP1);
        QVERIFY(m_man->PuedeCambiarPromocion());
        p.Edit();
        QVERIFY(!m_man->PuedeCambiarPromocion());
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.first().texto, QStringLiteral("\r\nDebe confirmar o cancelar los cambios de la promoción actual,\r\n"
                                                               "antes de cambiar a otra promoción.\r\n"));
        QVERIFY(!m_man->PuedeDuplicarPromocion());
        QCOMPARE(m_dlg->llamadas.last().texto, ConfirmarAntesDeDuplicar);
        QVERIFY(m_man->AsignarCliente(QVariant(), QString(), QString()));
        m_man->ConfirmarPromocion();
        QVERIFY(!p.Editando());
        QVERIFY(fuera(QStringLiteral("SELECT CLIENTE FROM PROMOCIONES WHERE IDPROMOCIONES = %1").arg(kP1)).isNull());
        // The article rows follow their promotion: generic too.
        QVERIFY(fuera(QStringLiteral("SELECT CLIENTE FROM PROMOCIONES_ARTICULOS_PROM WHERE PROMOCION = %1").arg(kP1)).isNull());
        QCOMPARE(m_man->qListaPromociones.Valor(QStringLiteral("IDPROMOCIONES")).toInt(), kP1);
    }

    // Statistics from the delivery-note lines the matching marked.
    void regenerarTotales()
    {
        admin(QStringLiteral("INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, CLIENTE, FECHAALBARAN, ALMACEN) "
                             "VALUES (9101, 1, %1, '12/1/2026', 1)").arg(kC1));
        const QString linea = QStringLiteral(
            "INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, CANTIDADSTOCK1, "
            "IMPORTELINEA, PRECIOMEDIOCOSTE, IMPORTECOMISIONES, PROMOCION, ARTICULO_PROMOCIONADO_SN) "
            "VALUES (%1, 9101, %1, %2, %3, %4, %5, %6, %7, %8)");
        admin(linea.arg(9101).arg(kArtP).arg(10).arg(100).arg(6).arg(2).arg(kP1).arg(1));
        admin(linea.arg(9102).arg(kArtG).arg(2).arg(0).arg(4).arg(1).arg(kP1).arg(0));
        admin(linea.arg(9103).arg(kArtP).arg(5).arg(50).arg(6).arg(0).arg(kPGenerica).arg(1));
        m_man->RegenerarCampania(kCampania);
        QCOMPARE(fuera(QStringLiteral("SELECT CAST(TOTAL_VENTAS AS INTEGER) || '|' || CAST(TOTAL_ART_PROM AS INTEGER) || '|' "
                                      "|| CAST(TOTAL_ART_REG AS INTEGER) || '|' || CAST(TOTAL_COSTES AS INTEGER) || '|' "
                                      "|| CAST(TOTAL_COMISIONES AS INTEGER) || '|' || CAST(TOTAL_RAPPELS AS INTEGER) "
                                      "FROM PROMOCIONES WHERE IDPROMOCIONES = %1")
                           .arg(kP1)).toString(),
                 QStringLiteral("100|10|2|8|3|8"));
        QCOMPARE(fuera(QStringLiteral("SELECT CAST(TOTAL_VENTAS AS INTEGER) || '|' || CAST(TOTAL_ART_PROM AS INTEGER) FROM CAMPANIAS WHERE IDCAMPANIAS = %1")
                           .arg(kCampania)).toString(),
                 QStringLiteral("150|15"));
        admin(QStringLiteral("UPDATE PROMOCIONES SET TOTAL_VENTAS = 0 WHERE IDPROMOCIONES = %1").arg(kPGenerica));
        m_man->RegenerarPromocion(kPGenerica);
        QCOMPARE(fuera(QStringLiteral("SELECT TOTAL_VENTAS FROM PROMOCIONES WHERE IDPROMOCIONES = %1").arg(kPGenerica)).toDouble(), 50.0);
    }

    // The host's price: the customer's special price (a price, or only a
    // discount over the tariff), else the customer's tariff, else tariff 1.
    void precioVentaHost_data()
    {
        QTest::addColumn<QString>("especial");
        QTest::addColumn<QString>("tarifaCliente");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("precio especial") << QStringLiteral("'P', 7.25, 3") << QStringLiteral("2") << QStringLiteral("7.25|3|PRECIO ESPECIAL CLIENTE");
        QTest::newRow("solo descuento") << QStringLiteral("'D', 0, 8") << QStringLiteral("2") << QStringLiteral("22|8|PRECIO ESPECIAL CLIENTE");
        QTest::newRow("tarifa del cliente") << QString() << QStringLiteral("2") << QStringLiteral("22|0|TARIFA ");
        QTest::newRow("sin tarifa: la 1") << QString() << QStringLiteral("NULL") << QStringLiteral("11|0|TARIFA ");
    }
    void precioVentaHost()
    {
        QFETCH(QString, especial);
        QFETCH(QString, tarifaCliente);
        QFETCH(QString, esperado);
        admin(QStringLiteral("DELETE FROM PRECIOSESPARTVENTA WHERE CLIENTE = %1").arg(kC2));
        if (!especial.isEmpty())
            admin(QStringLiteral("INSERT INTO PRECIOSESPARTVENTA (CLIENTE, ARTICULO, TIPOIMPORTEESPECIAL, IMPORTE, DESCUENTO) "
                                 "VALUES (%1, %2, %3)").arg(kC2).arg(kArtG).arg(especial));
        admin(QStringLiteral("UPDATE CLIENTES SET TARIFA = %1 WHERE IDCLIENTES = %2").arg(tarifaCliente).arg(kC2));
        FbSentencia p(m_sesion->conexion(), QStringLiteral("EXECUTE PROCEDURE PRBUSCARPRECIOVENTA (?, ?, 1, ?, 0)"));
        p.setParametro(0, kC2);
        p.setParametro(1, kArtG);
        p.setParametro(2, QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
        p.ejecutar();
        const QString r = QString::number(p.doble(0)) + QLatin1Char('|') + QString::number(p.doble(1)) + QLatin1Char('|')
            + p.valor(2).toString();
        QVERIFY2(r.startsWith(esperado), qPrintable(r));
    }
};

QTEST_GUILESS_MAIN(TstMantenimiento)
#include "tst_mantenimiento.moc"
