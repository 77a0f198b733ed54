// The load generation window driven headless: its warnings, the capacity
// colours, a blocked tick, quantities typed in the order lines, the red
// rows, the "Acumulado" page, the shared column dialog and layout file, and
// a load generated from it. With CUBALIA_CAPTURAS naming a folder it also
// leaves a picture of the capacity colours there.
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "loads/DatosRepartos.h"
#include "loads/MensajesRepartos.h"
#include "loads/ui/FormGenerarReparto.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "ui/common/CarpetaModulo.h"

#include "ui/common/TFormColumnasVisualizar.h"
#include "ui/common/TnxDBEditLookup.h"
#include "ui/common/TnxDBGrid.h"
#include "db/ModeloConjuntoDatos.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QCheckBox>
#include <QTabWidget>
#include <QTableView>

#include <QtTest>

class TstVentanaReparto : public QObject {
    Q_OBJECT
    QString m_ruta;
    QTemporaryDir m_carpeta;
    std::unique_ptr<TDatosSesion> m_sesion;
    std::unique_ptr<TDatos> m_datos;
    std::shared_ptr<DialogosGuionados> m_dlg;

    void admin(const QString &sql) { BaseDatosPrueba::comoAdministrador(m_ruta, sql); }
    int contar(const QString &tabla)
    {
        return BaseDatosPrueba::valorFuera(m_ruta, QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt();
    }
    static void elegir(QComboBox *c, int id) { c->setCurrentIndex(c->findData(id)); }
    static int fila(TFormGenerarReparto &f, int idPedido)
    {
        for (int i = 0; i < f.Seleccion().Filas().size(); ++i)
            if (f.Seleccion().Filas().at(i).IdDocumento == idPedido)
                return i;
        return -1;
    }
    static QColor colorTexto(TnxDBGrid *g, int filaRejilla)
    {
        auto *d = qobject_cast<DelegadoFilasRojas *>(g->itemDelegate());
        return d ? d->ColorTexto(g->model()->index(filaRejilla, 1)) : QColor(Qt::magenta);
    }
    static int columna(TnxDBGrid *g, const QString &campo) { return g->Modelo()->columnaDeCampo(campo); }
    // Types into a cell of the grid as a user does, and leaves it with Enter.
    static void teclear(TnxDBGrid *g, int filaRejilla, int col, const QString &texto)
    {
        const QModelIndex i = g->model()->index(filaRejilla, col);
        // Editors closed before are gone first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g->setCurrentIndex(i);
        g->edit(i);
        QLineEdit *e = nullptr;
        for (QLineEdit *x : g->viewport()->findChildren<QLineEdit *>())
            if (x->isVisible())
                e = x;
        QVERIFY(e);
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // A picture for a person to look at, only when asked for.
    static void capturar(QWidget *w, const QString &nombre)
    {
        const QString carpeta = qEnvironmentVariable("CUBALIA_CAPTURAS");
        if (!carpeta.isEmpty())
            w->grab().save(carpeta + QLatin1Char('/') + nombre);
    }

private slots:
    void init()
    {
        Reloj::fijar([] { return QDateTime(QDate(2026, 12, 15), QTime(9, 0)); });
        CarpetaModulo::FijarCarpeta(m_carpeta.path());
        m_dlg = DialogosGuionados::instalar();
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("ventana"));
        admin(QStringLiteral("UPDATE CLIENTES SET BLOQUEADO_SN = 0"));
        m_sesion = std::make_unique<TDatosSesion>();
        m_datos = std::make_unique<TDatos>(*m_sesion);
        ParametrosSesion p;
        p.EmpresaActual = 1;
        p.GrupoEmpresasActual = 1;
        p.RutaBaseDatos = m_ruta;
        p.IdUsuarioConectado = 2;
        p.UsuarioConectado = BaseDatosPrueba::kUsuarioHost;
        p.ClaveUsuarioConectado = BaseDatosPrueba::kClaveHost;
        m_datos->GuardarParametros(p);
        QVERIFY(m_datos->AbrirBaseDeDatos());
    }
    void cleanup()
    {
        m_datos.reset();
        m_sesion.reset();
    }

    void registradaParaElTile()
    {
        QVERIFY(!RegistroVentanas::Registrada(ClavesVentana::GenerarReparto));
        RegistrarFormGenerarReparto();
        QVERIFY(RegistroVentanas::Registrada(ClavesVentana::GenerarReparto));
    }

    // No driver: the exact warning, nothing written; then the capacity goes
    // red with its warning and a load is generated.
    void sinConductorYCapacidad()
    {
        admin(QStringLiteral("UPDATE ALMACENES SET CAPACIDADKG = 1, CAPACIDADVOLUMEN = 100000 WHERE IDALMACENES = 2"));
        TFormGenerarReparto f(*m_datos);
        QCOMPARE(f.windowTitle(), QStringLiteral("Distribución y Repartos - Generación de repartos"));
        QVERIFY(QFile::exists(CarpetaModulo::RutaIni(QStringLiteral("GenerarRepartoCabecera.ini"))));
        f.show();
        f.ActualizarSeleccion();
        QVERIFY(f.rejilla->model()->rowCount() > 0);
        // The focused order's lines are shown below.
        QVERIFY(f.Datos().qLineasPedidosReparto.Activo());
        QVERIFY(f.Datos().qLineasPedidosReparto.NumFilas() > 0);
        auto *lineas = f.findChild<TnxDBGrid *>(QStringLiteral("RejillaLineasPedido"));
        QVERIFY(lineas);
        QCOMPARE(lineas->model()->rowCount(), f.Datos().qLineasPedidosReparto.NumFilas());
        const int cab = contar(QStringLiteral("REPARTOSCABECERA")), lin = contar(QStringLiteral("REPARTOSLINEAS"));
        const int ped = contar(QStringLiteral("PEDIDOSVENTA WHERE NUMEROREPARTO > 0"));
        int resumenes = 0;
        f.Resumen = [&](int) { ++resumenes; return true; };
        f.cbConductor->setCurrentIndex(0);
        f.GenerarReparto();
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.at(0).texto, QStringLiteral("Debe seleccionar un Conductor para el reparto."));
        QCOMPARE(resumenes, 0);
        QCOMPARE(contar(QStringLiteral("REPARTOSCABECERA")), cab);
        QCOMPARE(contar(QStringLiteral("REPARTOSLINEAS")), lin);
        QCOMPARE(contar(QStringLiteral("PEDIDOSVENTA WHERE NUMEROREPARTO > 0")), ped);
        QVERIFY2(lineas->model()->rowCount() > 0, "tras rechazar la generación");

        elegir(f.cbDestino, 2);
        QVERIFY(f.Seleccion().Totales().PesoSeleccionado > 1);
        QVERIFY(f.lbExceso->isVisibleTo(&f));
        QVERIFY(f.lbCapacidadKG->styleSheet().contains(QStringLiteral("rgb(255,0,0)")));
        QVERIFY(f.lbCapacidadVol->styleSheet().contains(QStringLiteral("rgb(0,128,0)")));
        QCOMPARE(f.lbCapacidadKG->text(), QStringLiteral("1"));
        // Changing the truck keeps the focused order's lines on show.
        QCOMPARE(lineas->model()->rowCount(), f.Datos().qLineasPedidosReparto.NumFilas());
        QVERIFY(lineas->model()->rowCount() > 0);
        capturar(&f, QStringLiteral("generar-reparto-capacidad.png"));

        // A truck that takes the first order's weight: over it with every
        // order ticked, under it again once the others are unticked.
        const TSeleccionReparto &sel = f.Seleccion();
        const double pesoPrimero = sel.AgregadoPedido(sel.Filas().at(0).IdDocumento).Peso;
        QVERIFY(pesoPrimero > 0);
        QVERIFY(sel.Totales().PesoSeleccionado > std::ceil(pesoPrimero));
        admin(QStringLiteral("UPDATE ALMACENES SET CAPACIDADKG = %1 WHERE IDALMACENES = 2").arg(std::ceil(pesoPrimero)));
        elegir(f.cbDestino, 1);
        elegir(f.cbDestino, 2);
        QVERIFY(f.lbExceso->isVisibleTo(&f));
        for (int i = 1; i < sel.Filas().size(); ++i)
            f.AlternarMarca(i);
        QCOMPARE(sel.Totales().PedidosSeleccionados, 1.0);
        QCOMPARE(sel.Totales().PesoSeleccionado, pesoPrimero);
        QVERIFY(!f.lbExceso->isVisibleTo(&f));
        QVERIFY(f.lbCapacidadKG->styleSheet().contains(QStringLiteral("rgb(0,128,0)")));
        QCOMPARE(f.rejilla->model()->data(f.rejilla->model()->index(1, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(f.rejilla->model()->data(f.rejilla->model()->index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // No capacity given: no check.
        admin(QStringLiteral("UPDATE ALMACENES SET CAPACIDADKG = NULL WHERE IDALMACENES = 2"));
        elegir(f.cbDestino, 1);
        elegir(f.cbDestino, 2);
        QCOMPARE(f.lbCapacidadKG->text(), QString());

        elegir(f.cbConductor, 1);
        elegir(f.cbRuta, 1);
        const int pedidos = int(f.Seleccion().Totales().PedidosSeleccionados);
        f.GenerarReparto();
        QCOMPARE(resumenes, 1);
        QCOMPARE(contar(QStringLiteral("REPARTOSCABECERA")), cab + 1);
        QCOMPARE(pedidos, 1);
        QCOMPARE(contar(QStringLiteral("PEDIDOSVENTA WHERE NUMEROREPARTO > 0")), ped + pedidos);
        QVERIFY(contar(QStringLiteral("REPARTOSLINEAS")) > lin);
        QCOMPARE(f.Seleccion().Totales().PedidosSeleccionados, 0.0);
        // The unticked orders stay listed.
        QCOMPARE(f.rejilla->model()->rowCount(), int(sel.Filas().size()));
        QVERIFY(sel.Filas().size() > 0);
    }

    // Ticking a blocked customer's order in the grid is refused.
    void casillaBloqueada()
    {
        admin(QStringLiteral("UPDATE CLIENTES SET BLOQUEADO_SN = 1, REFERENCIABLOQUEO = 'Riesgo' "
                             "WHERE IDCLIENTES = (SELECT CLIENTE FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 1)"));
        TFormGenerarReparto f(*m_datos);
        f.ActualizarSeleccion();
        QAbstractItemModel *m = f.rejilla->model();
        const int bloqueada = fila(f, 1);
        QVERIFY(bloqueada >= 0);
        const int otra = bloqueada == 0 ? 1 : 0;
        QCOMPARE(m->data(m->index(bloqueada, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(colorTexto(f.rejilla, bloqueada), QColor(Qt::red));
        QVERIFY(!colorTexto(f.rejilla, otra).isValid());
        // The grid does not tick by itself: the tick goes through the rule.
        QVERIFY(!(m->flags(m->index(bloqueada, 0)) & Qt::ItemIsUserCheckable));
        f.AlternarMarca(bloqueada);
        QCOMPARE(m->data(m->index(bloqueada, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(m_dlg->llamadas.last().texto.startsWith(QStringLiteral("Cliente Boqueado: \r\n")));
        QVERIFY(m_dlg->llamadas.last().texto.endsWith(QStringLiteral("Ref. Bloqueo: \r\nRiesgo")));
    }

    // Before anything is listed: the order lines' grid shows its titles,
    // the buttons that need an order are off, the ranges are lookups.
    void estadoInicial()
    {
        TFormGenerarReparto f(*m_datos);
        f.show();
        // Nothing listed yet: the counters read 0, not an empty gap.
        QLabel *pedidos = nullptr;
        for (QLabel *x : f.findChildren<QLabel *>())
            if (x->text().startsWith(QStringLiteral("Pedidos:")))
                pedidos = x;
        QVERIFY(pedidos);
        QCOMPARE(pedidos->text(), QStringLiteral("Pedidos: 0 / 0 / 0"));
        TnxDBGrid *l = f.rejillaLineas;
        QCOMPARE(l->model()->headerData(columna(l, QStringLiteral("CANTIDADALBARANARSTOCK1")), Qt::Horizontal).toString(),
                 QStringLiteral("A Albaranar 1"));
        QCOMPARE(l->model()->headerData(columna(l, QStringLiteral("STOCKALMACEN")), Qt::Horizontal).toString(), QStringLiteral("Stock Alm."));
        QVERIFY(!f.btQuitar->isEnabled());
        // An order can be added with no order focused (it joins no load).
        QVERIFY(f.btAnadir->isEnabled());
        QVERIFY(f.btActualizar->isEnabled());
        QVERIFY(f.btGenerar->isEnabled());
        QVERIFY(f.edRutaDesde->SQL().contains(QStringLiteral("RUTAS")));
        QVERIFY(f.edAgenteDesde->SQL().contains(QStringLiteral("AGENTESVENTA")));
        // The route range's "Todos" is the first made.
        QCheckBox *rutaTodos = nullptr;
        for (QCheckBox *c : f.findChildren<QCheckBox *>())
            if (!rutaTodos && c->text() == QStringLiteral("Todos"))
                rutaTodos = c;
        QVERIFY(rutaTodos && rutaTodos->isChecked());
        QVERIFY(!f.edRutaDesde->isEnabled());
        rutaTodos->setChecked(false);
        QVERIFY(f.edRutaDesde->isEnabled());
        f.edRutaDesde->setFocus();
        QTest::keyClicks(f.edRutaDesde, QStringLiteral("R0"));
        QVERIFY(f.edRutaDesde->text().startsWith(QStringLiteral("R0")));
        QCOMPARE(f.edRutaHasta->text(), f.edRutaDesde->text());
        rutaTodos->setChecked(true);
        f.ActualizarSeleccion();
        QVERIFY(f.btQuitar->isEnabled());
        QVERIFY(f.btAnadir->isEnabled() && f.btIncidencias->isEnabled());
    }

    // A quantity typed in "A Albaranar 1" is written as the cell is left
    // with Enter, before anything else happens; one above what is pending
    // is refused with its message and the cell shows the stored figure.
    // Lines to deliver more than the store holds are red.
    void cantidadesEnLaRejilla()
    {
        admin(QStringLiteral("UPDATE LINEASPEDIDOVENTA SET CANTIDADPEDIDASTOCK1 = 24, CANTIDADSERVIDASTOCK1 = 0, "
                             "CANTIDADCANCELADASTOCK1 = 0, CANTIDADALBARANARSTOCK1 = 24, CANTIDADALBARANARSTOCK2 = 0 WHERE PEDIDOVENTA = 1"));
        TFormGenerarReparto f(*m_datos);
        f.show();
        f.ActualizarSeleccion();
        const int pedido = fila(f, 1);
        QVERIFY(pedido >= 0);
        f.rejilla->setCurrentIndex(f.rejilla->model()->index(pedido, 1));
        TnxDBGrid *l = f.rejillaLineas;
        TnxConjuntoDatos &d = f.Datos().qLineasPedidosReparto;
        QVERIFY(d.NumFilas() > 0);
        const int idLinea = d.Valor(0, d.IndiceCampo(QStringLiteral("IDLINEASPEDIDOVENTA"))).toInt();
        const QString guardada = QStringLiteral("SELECT CANTIDADALBARANARSTOCK1 FROM LINEASPEDIDOVENTA WHERE IDLINEASPEDIDOVENTA = %1").arg(idLinea);
        const double pesoAntes = f.Seleccion().Totales().UnidadesTotal;

        teclear(l, 0, columna(l, QStringLiteral("CANTIDADALBARANARSTOCK1")), QStringLiteral("20"));
        QVERIFY(!d.Editando());
        QCOMPARE(BaseDatosPrueba::valorFuera(m_ruta, guardada).toDouble(), 20.0);
        QCOMPARE(f.Seleccion().Totales().UnidadesTotal, pesoAntes - 4);
        QVERIFY(m_dlg->llamadas.isEmpty());

        teclear(l, 0, columna(l, QStringLiteral("CANTIDADALBARANARSTOCK1")), QStringLiteral("999999999999999"));
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QVERIFY2(m_dlg->llamadas.at(0).texto.contains(QStringLiteral("no puede ser mayor que la cantidad pendiente")),
                 qPrintable(m_dlg->llamadas.at(0).texto));
        QVERIFY(!d.Editando());
        QCOMPARE(d.Valor(0, d.IndiceCampo(QStringLiteral("CANTIDADALBARANARSTOCK1"))).toDouble(), 20.0);
        QCOMPARE(BaseDatosPrueba::valorFuera(m_ruta, guardada).toDouble(), 20.0);

        teclear(l, 0, columna(l, QStringLiteral("CANTIDADALBARANARSTOCK1")), QStringLiteral("-1"));
        QCOMPARE(m_dlg->llamadas.size(), 2);
        QCOMPARE(m_dlg->llamadas.at(1).texto, MensajesRepartos::CantidadNegativa);
        QCOMPARE(BaseDatosPrueba::valorFuera(m_ruta, guardada).toDouble(), 20.0);

        // Red: more to deliver than the store's stock, but not when the
        // store records no stock.
        const int articulo = d.Valor(0, d.IndiceCampo(QStringLiteral("ARTICULO"))).toInt();
        const int origen = f.Parametros().IdAlmacenOrigen;
        QVERIFY(origen > 0);
        for (const auto &[stock, rojo] : {std::pair{5.0, true}, std::pair{0.0, false}, std::pair{50.0, false}}) {
            admin(QStringLiteral("UPDATE ARTICULOSALMACEN SET STOCKACTUAL1 = %1 WHERE ARTICULO = %2 AND ALMACEN = %3")
                      .arg(stock).arg(articulo).arg(origen));
            QVERIFY(BaseDatosPrueba::valorFuera(m_ruta, QStringLiteral("SELECT COUNT(*) FROM ARTICULOSALMACEN WHERE ARTICULO = %1 AND ALMACEN = %2")
                                                                 .arg(articulo).arg(origen)).toInt() == 1);
            f.rejilla->setCurrentIndex(f.rejilla->model()->index(pedido == 0 ? 1 : 0, 1));
            f.rejilla->setCurrentIndex(f.rejilla->model()->index(pedido, 1));
            QCOMPARE(colorTexto(l, 0) == QColor(Qt::red), rojo);
        }
    }

    // "Acumulado": per article the sums and the store's stock, numbers to
    // the right, zero figures shown; below, the orders holding the article
    // with their delivery date, notes and sums.
    void acumulado()
    {
        TFormGenerarReparto f(*m_datos);
        f.show();
        f.ActualizarSeleccion();
        f.paginas->setCurrentIndex(1);
        TnxDBGrid *a = f.rejillaAcumulado, *p = f.rejillaAcumuladoPedidos;
        QVERIFY(a->model()->rowCount() > 0);
        const QVector<ArticuloAcumulado> esperado = f.Seleccion().Acumulado(f.Parametros().IdAlmacenOrigen);
        QCOMPARE(a->model()->rowCount(), int(esperado.size()));
        const int cajas = columna(a, QStringLiteral("Cajas"));
        QCOMPARE(a->model()->data(a->model()->index(0, cajas), Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));
        QVERIFY(!a->model()->data(a->model()->index(0, cajas), Qt::DisplayRole).toString().isEmpty());
        // The first article's orders, with the columns the page asks for.
        QVERIFY(p->model()->rowCount() > 0);
        for (const char *c : {"Fecha", "Notas", "Cajas", "Cantidad1", "Albaranar1"})
            QVERIFY2(columna(p, QString::fromLatin1(c)) >= 0, c);
        double suma = 0;
        const TnxConjuntoDatos &rp = f.Seleccion().RxAcumuladoPedidos();
        for (int i = 0; i < rp.NumFilas(); ++i)
            suma += rp.Doble(i, rp.IndiceCampo(QStringLiteral("Albaranar1")));
        QCOMPARE(suma, esperado.at(0).Albaranar1);
        const QModelIndex cero = p->model()->index(0, columna(p, QStringLiteral("Cajas")));
        QCOMPARE(p->model()->data(cero, Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));
    }

    // "  Columnas Cabeceras" opens the shared column dialog on the list's
    // grid; what is accepted is shown and kept in the layout file.
    void columnasCabeceras()
    {
        TFormGenerarReparto f(*m_datos);
        f.show();
        const int antes = int(f.rejilla->Columnas().size());
        bool visto = false;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TFormColumnasVisualizar *>(QApplication::activeModalWidget());
            if (!d)
                return;
            visto = true;
            const QList<QListWidgetItem *> notas = d->Lista->findItems(QStringLiteral("Notas"), Qt::MatchExactly);
            if (!notas.isEmpty())
                notas.first()->setCheckState(Qt::Unchecked);
            d->BotonAceptar->click();
        });
        f.btColumnas->click();
        QVERIFY(visto);
        QCOMPARE(antes, 15);
        QCOMPARE(int(f.rejilla->Columnas().size()), antes - 1);
        QSettings ini(CarpetaModulo::RutaIni(QStringLiteral("GenerarRepartoCabecera.ini")), QSettings::IniFormat);
        QVERIFY(!ini.allKeys().join(QLatin1Char(' ')).isEmpty());
        QVERIFY(!ini.value(QStringLiteral("RejillaCabecera/%1").arg(antes)).isValid());
        QVERIFY(ini.value(QStringLiteral("RejillaCabecera/%1").arg(antes - 1)).isValid());
    }
};

QTEST_MAIN(TstVentanaReparto)
#include "tst_ventanareparto.moc"
