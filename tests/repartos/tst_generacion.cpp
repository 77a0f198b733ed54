// Load generation from pending orders on the tiny stand-in: what the header,
// the lines and the orders hold afterwards, the order of the stops, the
// truck's capacity, the refusals, and a failure half-way that leaves the
// database as it was. Also the route position lookup of the sales module.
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

#include <QtTest>

namespace {
const QDateTime kAhora(QDate(2026, 12, 15), QTime(10, 0));
const QDateTime kFechaReparto(QDate(2026, 12, 16), QTime(8, 0));   // a Wednesday
constexpr int kUsuario = 2;
constexpr int kConductor = 1, kAyudante = 3, kRuta = 1, kOrigen = 1, kCamion = 2;

ParametrosReparto parametros()
{
    ParametrosReparto p;
    p.IdAgenteConductor = kConductor;
    p.IdAgenteAyudante1 = kAyudante;
    p.IdRuta = kRuta;
    p.IdAlmacenOrigen = kOrigen;
    p.IdAlmacenDestino = kCamion;
    p.FechaReparto = kFechaReparto;
    p.Observaciones = QStringLiteral("Entregar por la mañana");
    p.Referencia = QStringLiteral("REF-1");
    return p;
}

// Every order, whatever its state.
CriteriosReparto todos(int desde = 0, int hasta = 0)
{
    CriteriosReparto c;
    for (bool &b : c.EstadoPedido)
        b = false;
    for (bool &b : c.EstadoEntrega)
        b = false;
    c.PedidoDesde = desde;
    c.PedidoHasta = hasta;
    return c;
}
}

class TstGeneracion : public QObject {
    Q_OBJECT
    QString m_ruta;
    std::unique_ptr<TDatosSesion> m_sesion;
    std::unique_ptr<TDatos> m_datos;
    std::unique_ptr<TDatosRepartos> m_rep;
    std::unique_ptr<TSeleccionReparto> m_sel;
    std::shared_ptr<DialogosGuionados> m_dlg;

    // As the administrator, committed at once (set-up of a case).
    void admin(const QString &sql) { BaseDatosPrueba::comoAdministrador(m_ruta, sql); }
    // What another user sees (only committed work).
    QVariant fuera(const QString &sql) { return BaseDatosPrueba::valorFuera(m_ruta, sql); }
    // Rows of the load tables and the orders' load data, to compare.
    QString foto()
    {
        QStringList r;
        for (const char *s : {"SELECT COUNT(*) FROM REPARTOSCABECERA", "SELECT COUNT(*) FROM REPARTOSLINEAS",
                              "SELECT COUNT(*) FROM LOTESLINEAREPARTO",
                              "SELECT COUNT(*) FROM PEDIDOSVENTA WHERE NUMEROREPARTO IS NOT NULL",
                              "SELECT COALESCE(SUM(NUMEROREPARTO), 0) + COALESCE(SUM(REPARTIDOR), 0) FROM PEDIDOSVENTA"})
            r << fuera(QString::fromLatin1(s)).toString();
        return r.join(QLatin1Char('/'));
    }
    int filaDe(int idPedido) const
    {
        for (int i = 0; i < m_sel->Filas().size(); ++i)
            if (m_sel->Filas().at(i).IdDocumento == idPedido)
                return i;
        return -1;
    }
    void abrirSesion()
    {
        m_sel.reset();
        m_rep.reset();
        m_datos.reset();
        m_sesion.reset();
        m_sesion = std::make_unique<TDatosSesion>();
        m_datos = std::make_unique<TDatos>(*m_sesion);
        ParametrosSesion p;
        p.EmpresaActual = 1;
        p.GrupoEmpresasActual = 1;
        p.RutaBaseDatos = m_ruta;
        p.IdUsuarioConectado = kUsuario;
        p.UsuarioConectado = BaseDatosPrueba::kUsuarioHost;
        p.ClaveUsuarioConectado = BaseDatosPrueba::kClaveHost;
        m_datos->GuardarParametros(p);
        QVERIFY(m_datos->AbrirBaseDeDatos());
        m_rep = std::make_unique<TDatosRepartos>(*m_datos);
        m_sel = std::make_unique<TSeleccionReparto>(*m_rep);
    }

private slots:
    void initTestCase() { Reloj::fijar([] { return kAhora; }); }
    void init()
    {
        m_dlg = DialogosGuionados::instalar();
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("generacion"));
        abrirSesion();
    }
    void cleanup()
    {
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
        admin(QStringLiteral("UPDATE CLIENTES SET BLOQUEADO_SN = 0"));
        admin(QStringLiteral("UPDATE CLIENTES SET BLOQUEADO_SN = 1, REFERENCIABLOQUEO = 'Impagados' "
                             "WHERE IDCLIENTES = (SELECT CLIENTE FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 2)"));
        admin(QStringLiteral("UPDATE PEDIDOSVENTA SET CLIENTE = (SELECT CLIENTE FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 2) + 1 "
                             "WHERE IDPEDIDOSVENTA IN (1, 3) AND CLIENTE = (SELECT CLIENTE FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 2)"));
        // Later orders stop first.
        admin(QStringLiteral("UPDATE CLIENTESRUTAS CR SET POSICION = 100 - (SELECT MAX(P.IDPEDIDOSVENTA) FROM PEDIDOSVENTA P "
                             "WHERE P.CLIENTE = CR.CLIENTE AND P.IDPEDIDOSVENTA <= 3) WHERE EXISTS (SELECT 1 FROM PEDIDOSVENTA P "
                             "WHERE P.CLIENTE = CR.CLIENTE AND P.IDPEDIDOSVENTA <= 3)"));
        m_sel->ActualizarSeleccion(todos(1, 3));
        QCOMPARE(m_sel->Filas().size(), 3);
        QCOMPARE(m_sel->Filas().at(filaDe(2)).Seleccionar, 0);
        QCOMPARE(m_sel->Totales().PedidosSeleccionados, 2.0);
        QCOMPARE(m_sel->Totales().PedidosPendientes, 1.0);
        const int lineasEsperadas = fuera(QStringLiteral(
            "SELECT COUNT(*) FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA IN (1, 3) AND ROUND(CANTIDADPEDIDASTOCK1 - "
            "CANTIDADSERVIDASTOCK1 - CANTIDADCANCELADASTOCK1, 2) > 0")).toInt();
        QVERIFY(lineasEsperadas > 0);

        int resumen = 0;
        const ResultadoGeneracion r = m_sel->GenerarReparto(parametros(), [&](int n) { resumen = n; return true; });
        QVERIFY(r.Generado);
        QCOMPARE(r.Reparto, resumen);
        QCOMPARE(r.Pedidos, 2);
        QCOMPARE(r.Lineas, lineasEsperadas);
        const int id = r.Reparto;
        const QString cab = QStringLiteral("SELECT %1 FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA = ") + QString::number(id);
        QCOMPARE(fuera(cab.arg(QStringLiteral("ESTADO"))).toInt(), 0);
        QCOMPARE(fuera(cab.arg(QStringLiteral("NUMEROCARGA"))).toInt(), id);
        QVERIFY(fuera(cab.arg(QStringLiteral("IDAYUDANTE_2"))).isNull());
        QVERIFY(fuera(cab.arg(QStringLiteral("IDAYUDANTE_3"))).isNull());
        QCOMPARE(fuera(cab.arg(QStringLiteral("IDAYUDANTE_1"))).toInt(), kAyudante);
        QCOMPARE(fuera(cab.arg(QStringLiteral("REPARTO_SOLO_BARRILES"))).toInt(), 2);
        QCOMPARE(fuera(cab.arg(QStringLiteral("CONFIRMACION_USUARIO"))).toInt(), 0);
        QCOMPARE(fuera(cab.arg(QStringLiteral("CONFIRMACION_FECHA"))).toDateTime(), TDatosRepartos::FechaCero());
        QCOMPARE(fuera(cab.arg(QStringLiteral("FECHAMODIFICACION"))).toDateTime(), TDatosRepartos::FechaCero());
        QCOMPARE(fuera(cab.arg(QStringLiteral("FECHAALTA"))).toDateTime(), kAhora);
        QCOMPARE(fuera(cab.arg(QStringLiteral("FECHA"))).toDateTime(), kFechaReparto);
        QCOMPARE(fuera(cab.arg(QStringLiteral("DIA_RUTA"))).toInt(), 3);
        QCOMPARE(fuera(cab.arg(QStringLiteral("USUARIOALTA"))).toInt(), kUsuario);
        QCOMPARE(fuera(cab.arg(QStringLiteral("OBSERVACIONESREPARTO"))).toString(), QStringLiteral("Entregar por la mañana"));
        QCOMPARE(fuera(cab.arg(QStringLiteral("TOTAL_UNIDADES_PEDIDAS1"))).toDouble(),
                 fuera(QStringLiteral("SELECT SUM(UNIDADES_PEDIDAS1) FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1").arg(id)).toDouble());
        QCOMPARE(fuera(cab.arg(QStringLiteral("TOTAL_CAJAS_CARGADAS"))).toDouble(),
                 fuera(QStringLiteral("SELECT SUM(CAJAS_CARGADAS) FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1").arg(id)).toDouble());

        const QString lin = QStringLiteral("SELECT COUNT(*) FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1 AND %2").arg(id);
        QCOMPARE(fuera(lin.arg(QStringLiteral("1 = 1"))).toInt(), lineasEsperadas);
        QCOMPARE(fuera(lin.arg(QStringLiteral("UNIDADES_PEDIDAS1 = UNIDADES_CARGADAS1 AND UNIDADES_PEDIDAS2 = UNIDADES_CARGADAS2 "
                                              "AND CAJAS_PEDIDAS = CAJAS_CARGADAS AND UNIDADES_VENDIDAS1 = 0 AND CAJAS_VENDIDAS = 0 "
                                              "AND LINEAALBARAN IS NULL AND LINEAPEDIDO IS NOT NULL"))).toInt(),
                 lineasEsperadas);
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

        const QString ped = QStringLiteral("SELECT %1 FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = %2");
        for (int p : {1, 3}) {
            QCOMPARE(fuera(ped.arg(QStringLiteral("NUMEROREPARTO")).arg(p)).toInt(), id);
            QCOMPARE(fuera(ped.arg(QStringLiteral("REPARTIDOR")).arg(p)).toInt(), kConductor);
            QCOMPARE(fuera(ped.arg(QStringLiteral("FECHAREPARTO")).arg(p)).toDateTime(), kFechaReparto);
        }
        QVERIFY(fuera(ped.arg(QStringLiteral("NUMEROREPARTO")).arg(2)).isNull());
        // The generated orders left the list; the blocked one stays.
        QCOMPARE(m_sel->Filas().size(), 1);
        QCOMPARE(m_sel->Filas().at(0).IdDocumento, 2);
        QVERIFY(m_dlg->inesperados.isEmpty());

        // The next generation takes a new number.
        admin(QStringLiteral("UPDATE CLIENTES SET BLOQUEADO_SN = 0"));
        m_sel->ActualizarSeleccion(todos(4, 5));
        const ResultadoGeneracion r2 = m_sel->GenerarReparto(parametros(), {});
        QVERIFY(r2.Reparto > id);
    }

    // The four checks change nothing; a cancelled summary keeps its number.
    void comprobacionesYResumen_data()
    {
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
        int *campos[] = {&p.IdAgenteConductor, &p.IdAlmacenOrigen, &p.IdAlmacenDestino, &p.IdRuta};
        *campos[falta] = 0;
        const QString antes = foto();
        bool resumen = false;
        QVERIFY(!m_sel->GenerarReparto(p, [&](int) { return resumen = true; }).Generado);
        QVERIFY(!resumen);
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.at(0).texto, mensaje);
        QCOMPARE(foto(), antes);
        QCOMPARE(m_sel->Reparto(), 0);

        int visto1 = 0, visto2 = 0;
        QVERIFY(!m_sel->GenerarReparto(parametros(), [&](int n) { visto1 = n; return false; }).Generado);
        QVERIFY(!m_sel->GenerarReparto(parametros(), [&](int n) { visto2 = n; return false; }).Generado);
        QVERIFY(visto1 > 0);
        QCOMPARE(visto2, visto1);
        QCOMPARE(foto(), antes);
    }

    // A company that reserves stock loads only what is to be delivered; an
    // order with nothing to deliver waits, ticked, and leaves no header.
    void empresaQueReserva()
    {
        admin(QStringLiteral("UPDATE EMPRESAS SET RESERVARSTOCKARTICULOS = 1"));
        admin(QStringLiteral("UPDATE CLIENTES SET BLOQUEADO_SN = 0"));
        admin(QStringLiteral("UPDATE LINEASPEDIDOVENTA SET CANTIDADALBARANARSTOCK1 = 0 WHERE PEDIDOVENTA = 1"));
        admin(QStringLiteral("UPDATE LINEASPEDIDOVENTA SET CANTIDADALBARANARSTOCK1 = 0 WHERE PEDIDOVENTA = 2 AND NUMEROLINEA = 1"));
        abrirSesion();
        m_sel->ActualizarSeleccion(todos(1, 1));
        const QString antes = foto();
        const ResultadoGeneracion r = m_sel->GenerarReparto(parametros(), {});
        QVERIFY(r.Generado);
        QCOMPARE(r.Reparto, 0);
        QCOMPARE(foto(), antes);
        QCOMPARE(m_sel->Filas().size(), 1);
        QCOMPARE(m_sel->Filas().at(0).Seleccionar, 1);

        m_sel->ActualizarSeleccion(todos(2, 2));
        const ResultadoGeneracion r2 = m_sel->GenerarReparto(parametros(), {});
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1").arg(r2.Reparto)).toInt(),
                 fuera(QStringLiteral("SELECT COUNT(*) FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA = 2 AND CANTIDADALBARANARSTOCK1 <> 0")).toInt());
        QCOMPARE(fuera(QStringLiteral("SELECT SUM(UNIDADES_PEDIDAS1) FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1").arg(r2.Reparto)).toDouble(),
                 fuera(QStringLiteral("SELECT SUM(CANTIDADALBARANARSTOCK1) FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA = 2")).toDouble());
    }

    // A failure half-way (in the header, or in the second order's lines)
    // leaves no header, no line and no order changed, names where it was,
    // and leaves the list as it was.
    void falloAMitadNoDejaNada_data()
    {
        QTest::addColumn<QString>("disparador");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("header") << "CREATE TRIGGER PRUEBA_FALLO FOR REPARTOSCABECERA BEFORE INSERT AS BEGIN EXCEPTION PRUEBA_FALLO; END"
                                << "no se ha podido grabar la cabecera del reparto";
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
        admin(QStringLiteral("UPDATE CLIENTESRUTAS SET POSICION = 1"));
        admin(QStringLiteral("CREATE EXCEPTION PRUEBA_FALLO 'Fallo de prueba'"));
        admin(QStringLiteral("GRANT USAGE ON EXCEPTION PRUEBA_FALLO TO PUBLIC"));
        admin(disparador);
        m_sel->ActualizarSeleccion(todos(4, 6));
        QCOMPARE(m_sel->Filas().size(), 3);
        const QString antes = foto();
        bool lanzado = false;
        try {
            m_sel->GenerarReparto(parametros(), {});
        } catch (const ErrorCubalia &e) {
            lanzado = true;
            QVERIFY2(e.texto().contains(mensaje), qPrintable(e.texto()));
            QVERIFY(e.texto().contains(QStringLiteral("Fallo de prueba")));
        }
        QVERIFY(lanzado);
        QCOMPARE(foto(), antes);
        // The session's own view agrees: nothing is pending either.
        m_sesion->BaseDatosTesela8.commitRetaining();
        QCOMPARE(foto(), antes);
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
        const int primero = m_sel->GenerarReparto(parametros(), {}).Reparto;
        QVERIFY(primero > 0);
        const QString lineas = QStringLiteral("SELECT COUNT(*) FROM REPARTOSLINEAS WHERE REPARTOCABECERA = %1");
        const int n = fuera(lineas.arg(primero)).toInt();
        QVERIFY(n > 0);

        admin(QStringLiteral("UPDATE REPARTOSCABECERA SET ESTADO = 1 WHERE IDREPARTOSCABECERA = %1").arg(primero));
        CriteriosReparto c = todos(1, 1);
        c.VerIncluidosEnReparto = true;
        m_sel->ActualizarSeleccion(c);
        QCOMPARE(m_sel->Filas().size(), 1);
        QCOMPARE(m_sel->Filas().at(0).NumeroReparto, primero);
        m_dlg->llamadas.clear();
        const ResultadoGeneracion r = m_sel->GenerarReparto(parametros(), {});
        QCOMPARE(r.Reparto, 0);
        QCOMPARE(r.Rechazados.size(), 1);
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.at(0).texto, MensajesRepartos::PedidoEnRepartoCargado.arg(QStringLiteral("A")).arg(1).arg(primero));
        QCOMPARE(fuera(QStringLiteral("SELECT NUMEROREPARTO FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 1")).toInt(), primero);
        QCOMPARE(fuera(lineas.arg(primero)).toInt(), n);

        admin(QStringLiteral("UPDATE REPARTOSCABECERA SET ESTADO = 0 WHERE IDREPARTOSCABECERA = %1").arg(primero));
        m_sel->ActualizarSeleccion(c);
        const int segundo = m_sel->GenerarReparto(parametros(), {}).Reparto;
        QVERIFY(segundo > primero);
        QCOMPARE(fuera(QStringLiteral("SELECT NUMEROREPARTO FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 1")).toInt(), segundo);
        QCOMPARE(fuera(lineas.arg(primero)).toInt(), 0);
        QCOMPARE(fuera(lineas.arg(segundo)).toInt(), n);
        QCOMPARE(fuera(QStringLiteral("SELECT TOTAL_UNIDADES_PEDIDAS1 FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA = %1").arg(primero)).toDouble(), 0.0);
    }

    // Weight against the truck: at the limit no warning, one kilo over a
    // warning, a capacity with a fraction counts whole, none given no check.
    void capacidad_data()
    {
        QTest::addColumn<QString>("capacidad");
        QTest::addColumn<bool>("exceso");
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
        admin(QStringLiteral("UPDATE ARTICULOS SET PESOUNIDAD = 1, VOLUMEN = 0, DOBLESTOCK = 0 WHERE IDARTICULOS = "
                             "(SELECT ARTICULO FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA = 1 AND NUMEROLINEA = 1)"));
        admin(QStringLiteral("UPDATE LINEASPEDIDOVENTA SET CANTIDADALBARANARSTOCK1 = IIF(NUMEROLINEA = 1, 1001, 0) WHERE PEDIDOVENTA = 1"));
        admin(QStringLiteral("UPDATE ALMACENES SET CAPACIDADKG = %1, CAPACIDADVOLUMEN = NULL WHERE IDALMACENES = %2").arg(capacidad).arg(kCamion));
        m_sel->ActualizarSeleccion(todos(1, 1));
        QCOMPARE(m_sel->Totales().PesoSeleccionado, 1001.0);
        m_sel->CargarCapacidad(kCamion);
        QCOMPARE(m_sel->ExcesoPeso(), exceso);
        QCOMPARE(m_sel->ExcesoCapacidad(), exceso);
        // Unticking takes the order's weight off the selected figures only.
        m_sel->MarcarFila(0, false);
        QCOMPARE(m_sel->Totales().PesoSeleccionado, 0.0);
        QCOMPARE(m_sel->Totales().PesoTotal, 1001.0);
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
        QVERIFY(!m_sel->MarcarFila(0, true));
        QCOMPARE(m_sel->Filas().at(0).Seleccionar, 0);
        const FilaPedidoReparto &f = m_sel->Filas().at(0);
        QCOMPARE(m_dlg->llamadas.last().texto, QStringLiteral("Cliente Boqueado: \r\n%1 - %2\r\n\r\nRef. Bloqueo: \r\nImpagados")
                                                   .arg(f.CODIGOCLIENTE, f.Cliente));
        m_sel->SeleccionarTodos();
        QCOMPARE(m_dlg->llamadas.last().texto, MensajesRepartos::HayClientesBloqueados);
        QCOMPARE(m_sel->Totales().PedidosSeleccionados, 0.0);
        QCOMPARE(m_sel->Totales().PedidosPendientes, 1.0);
    }

    // An order on two routes is listed once, by its id; an order whose load
    // number is 0 counts as in no load.
    void listaPorIdYRepartoCero()
    {
        admin(QStringLiteral("INSERT INTO CLIENTESRUTAS (IDCLIENTESRUTAS, CLIENTE, RUTA, POSICION) "
                             "SELECT 900, CLIENTE, 3, 5 FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 2"));
        admin(QStringLiteral("UPDATE PEDIDOSVENTA SET NUMEROREPARTO = 0 WHERE IDPEDIDOSVENTA = 2"));
        // Another fiscal year's order with the same series code and number.
        admin(QStringLiteral("INSERT INTO PEDIDOSVENTA (IDPEDIDOSVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, CLIENTE, ESTADO, ESTADO2) "
                             "SELECT 901, EMPRESA, 2, NUMERO, CLIENTE, ESTADO, ESTADO2 FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 2"));
        admin(QStringLiteral("INSERT INTO LINEASPEDIDOVENTA (IDLINEASPEDIDOVENTA, PEDIDOVENTA, NUMEROLINEA, ARTICULO, CANTIDADPEDIDASTOCK1) VALUES (9901, 901, 1, 1, 5)"));
        m_sel->ActualizarSeleccion(todos(2, 2));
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
        m_sel->ActualizarSeleccion(todos(10000, 11599));
        QCOMPARE(m_sel->Filas().size(), 1600);
        QCOMPARE(m_sel->Totales().UnidadesSeleccionadas, 3200.0);
        const QVector<ArticuloAcumulado> a = m_sel->Acumulado(kOrigen);
        QCOMPARE(a.size(), 1);
        QCOMPARE(a.at(0).Albaranar1, 3200.0);
        QCOMPARE(m_sel->PedidosConArticulo(1).size(), 1600);
    }

    // Negative quantities are refused before anything is written.
    void cantidadesNegativas()
    {
        const QString antes = foto();
        QVERIFY_THROWS_EXCEPTION(ErrorCubalia, m_rep->InsertarLineaReparto(1, 1, 1, 1, 0, 0, 1, -2, 0, 0, 0, 0, 0, false));
        m_rep->AbrirLineasPedidosRepartoPendientes(1, kOrigen);
        QVERIFY(!m_rep->qLineasPedidosReparto.Vacio());
        const double previo = m_rep->qLineasPedidosReparto.Valor(QStringLiteral("CANTIDADALBARANARSTOCK1")).toDouble();
        m_rep->qLineasPedidosReparto.Edit();
        m_rep->qLineasPedidosReparto.SetValor(QStringLiteral("CANTIDADALBARANARSTOCK1"), -1.0);
        QVERIFY_THROWS_EXCEPTION(ErrorCubalia, m_rep->qLineasPedidosReparto.Post());
        m_rep->qLineasPedidosReparto.Cancel();
        QCOMPARE(fuera(QStringLiteral("SELECT CANTIDADALBARANARSTOCK1 FROM LINEASPEDIDOVENTA WHERE IDLINEASPEDIDOVENTA = %1")
                           .arg(m_rep->qLineasPedidosReparto.Valor(QStringLiteral("IDLINEASPEDIDOVENTA")).toInt())).toDouble(),
                 previo);
        // A positive change goes straight to the order line.
        m_rep->qLineasPedidosReparto.Edit();
        m_rep->qLineasPedidosReparto.SetValor(QStringLiteral("CANTIDADALBARANARSTOCK1"), 3.0);
        m_rep->qLineasPedidosReparto.Post();
        QCOMPARE(fuera(QStringLiteral("SELECT CANTIDADALBARANARSTOCK1 FROM LINEASPEDIDOVENTA WHERE IDLINEASPEDIDOVENTA = %1")
                           .arg(m_rep->qLineasPedidosReparto.Valor(QStringLiteral("IDLINEASPEDIDOVENTA")).toInt())).toDouble(),
                 3.0);
        Q_UNUSED(antes);
    }

    // The route position of a customer (7 on Mondays, 9 on Tuesdays).
    void ordenRuta_data()
    {
        QTest::addColumn<int>("cliente");
        QTest::addColumn<int>("dia");
        QTest::addColumn<QList<int>>("posibles");
        QTest::newRow("monday") << 5 << 1 << QList<int>{7};
        QTest::newRow("tuesday") << 5 << 2 << QList<int>{9};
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
        admin(QStringLiteral("DELETE FROM CLIENTESRUTAS WHERE RUTA = 3"));
        admin(QStringLiteral("INSERT INTO CLIENTESRUTAS (IDCLIENTESRUTAS, CLIENTE, RUTA, POSICION, LUNES, MARTES) VALUES (801, 5, 3, 7, 1, 0)"));
        admin(QStringLiteral("INSERT INTO CLIENTESRUTAS (IDCLIENTESRUTAS, CLIENTE, RUTA, POSICION, LUNES, MARTES) VALUES (802, 5, 3, 9, 0, 1)"));
        admin(QStringLiteral("INSERT INTO CLIENTESRUTAS (IDCLIENTESRUTAS, CLIENTE, RUTA, POSICION, LUNES, MARTES) VALUES (803, 7, 3, NULL, 1, 1)"));
        TIBDatosVentas v(&m_sesion->BaseDatosTesela8);
        for (int vez = 0; vez < 2; ++vez)
            QVERIFY(posibles.contains(v.BuscarOrdenRutaCliente(cliente, 3, dia)));
        QCOMPARE(v.SentenciasPreparadas(), 1);
    }
};

QTEST_GUILESS_MAIN(TstGeneracion)
#include "tst_generacion.moc"
