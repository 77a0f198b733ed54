// The load generation window driven headless: its warnings, the capacity
// colours, a blocked tick, the layout file, and a load generated from it.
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

#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include "ui/common/TnxDBGrid.h"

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
        f.grab().save(BaseDatosPrueba::carpetaTemporal() + QStringLiteral("/generar-reparto-capacidad.png"));

        // Untick everything but the first order: under the capacity again.
        admin(QStringLiteral("UPDATE ALMACENES SET CAPACIDADKG = NULL WHERE IDALMACENES = 2"));
        elegir(f.cbDestino, 1);
        elegir(f.cbDestino, 2);
        QVERIFY(!f.lbExceso->isVisibleTo(&f));
        QCOMPARE(f.lbCapacidadKG->text(), QString());

        elegir(f.cbConductor, 1);
        elegir(f.cbRuta, 1);
        const int pedidos = int(f.Seleccion().Totales().PedidosSeleccionados);
        f.GenerarReparto();
        QCOMPARE(resumenes, 1);
        QCOMPARE(contar(QStringLiteral("REPARTOSCABECERA")), cab + 1);
        QCOMPARE(contar(QStringLiteral("PEDIDOSVENTA WHERE NUMEROREPARTO > 0")), ped + pedidos);
        QVERIFY(contar(QStringLiteral("REPARTOSLINEAS")) > lin);
        QCOMPARE(f.Seleccion().Totales().PedidosSeleccionados, 0.0);
    }

    // Ticking a blocked customer's order in the grid is refused.
    void casillaBloqueada()
    {
        admin(QStringLiteral("UPDATE CLIENTES SET BLOQUEADO_SN = 1, REFERENCIABLOQUEO = 'Riesgo' "
                             "WHERE IDCLIENTES = (SELECT CLIENTE FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = 1)"));
        TFormGenerarReparto f(*m_datos);
        f.ActualizarSeleccion();
        QAbstractItemModel *m = f.rejilla->model();
        int fila = -1;
        for (int i = 0; i < m->rowCount(); ++i)
            if (f.Seleccion().Filas().at(i).IdDocumento == 1)
                fila = i;
        QVERIFY(fila >= 0);
        QCOMPARE(m->data(m->index(fila, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(m->data(m->index(fila, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QVERIFY(m->setData(m->index(fila, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(m->data(m->index(fila, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(m_dlg->llamadas.last().texto.startsWith(QStringLiteral("Cliente Boqueado: \r\n")));
        QVERIFY(m_dlg->llamadas.last().texto.endsWith(QStringLiteral("Ref. Bloqueo: \r\nRiesgo")));
    }
};

QTEST_MAIN(TstVentanaReparto)
#include "tst_ventanareparto.moc"
