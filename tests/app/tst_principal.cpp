// The main window as the user sees it: the side menu and the six groups,
// what each tile opens, the installer button, the day label, the
// "Utilidades" entry and the board's readability at common screen sizes.
#include "app/BotonTile.h"
#include "app/FormPrincipalCubalia.h"
#include "app/MensajesApp.h"
#include "enlace/ProgramasAnexos.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QtTest>

using T = DialogosGuionados::Tipo;

// Drives the real main window with its surroundings replaced: a fixed clock, scripted dialogs, a
// launcher that only records, and window callbacks that write down their key and id. The clock,
// the launcher and the database copy last for the whole run, while init() builds a fresh session,
// data object and window for every row. Tests click or call the window and then read m_abiertas,
// m_lanzados and the dialog script. The clock, the launcher and the registries are process-wide,
// so a test that changes one has to leave it fit for the next.
class TstPrincipal : public QObject {
    Q_OBJECT
    QString m_ruta;
    // Declared in order of dependence: TDatos holds to the session and the window to TDatos.
    // Members are destroyed in reverse, the same order cleanup() follows.
    std::unique_ptr<TDatosSesion> m_sesion;
    std::unique_ptr<TDatos> m_datos;
    std::unique_ptr<TFormPrincipalCubalia> m_w;
    std::shared_ptr<DialogosGuionados> m_dlg;
    QStringList m_abiertas;      // windows opened, "clave id"
    QList<QStringList> m_lanzados;   // sibling programs started: name, then arguments

    // Only the user name varies. Id, password and path stay the same, so a test that changes the
    // user changes nothing else.
    ParametrosSesion parametros(const QString &usuario)
    {
        ParametrosSesion p;
        p.EmpresaActual = 1;
        p.GrupoEmpresasActual = 1;
        p.RutaBaseDatos = m_ruta;
        p.IdUsuarioConectado = 2;
        p.UsuarioConectado = usuario;
        p.ClaveUsuarioConectado = BaseDatosPrueba::kClaveHost;
        p.ClaveAdministrador = QStringLiteral("masterkey");
        return p;
    }

private slots:
    void initTestCase()
    {
        // One copy of the database serves the whole class, so what a test writes there is seen by
        // the following ones.
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("principal"));
        // Monday 14 December 2026, ten past nine.
        Reloj::fijar([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 10, 0)); });
        // No process is started. The directory is cut from the program name, so expected values do
        // not depend on where the siblings are installed; the arguments follow it unchanged.
        ProgramasAnexos::setLanzador([this](const QString &programa, const QStringList &a, const QString &) {
            m_lanzados << (QStringList{QFileInfo(programa).fileName()} + a);
            return qint64(0);
        });
    }
    void cleanupTestCase()
    {
        // The launcher captures this, so it must be dropped before the test object goes.
        ProgramasAnexos::setLanzador({});
        Reloj::fijar({});
    }

    void init()
    {
        // Installed before the window is built, so that a box shown during construction is caught
        // as well.
        m_dlg = DialogosGuionados::instalar();
        m_sesion = std::make_unique<TDatosSesion>();
        m_datos = std::make_unique<TDatos>(*m_sesion);
        // The parameters have to be stored before the window is constructed on the same TDatos.
        m_datos->GuardarParametros(parametros(BaseDatosPrueba::kUsuarioHost));
        m_w = std::make_unique<TFormPrincipalCubalia>(*m_datos);
        m_abiertas.clear();
        m_lanzados.clear();
        // These 14 keys cover the window rows of tiles_data(): 19 tiles, less 2 that start a
        // sibling program, less 3 that repeat a window of another group.
        for (const QString &c : {ClavesVentana::Campanias, ClavesVentana::PromocionesAbiertas,
                                 ClavesVentana::ListadoBonificaciones, ClavesVentana::Promociones,
                                 ClavesVentana::Bonificaciones, ClavesVentana::ControlVentas,
                                 ClavesVentana::ComisionesComplejas, ClavesVentana::LiquidacionComisiones,
                                 ClavesVentana::GenerarReparto, ClavesVentana::LiquidacionRepartos,
                                 ClavesVentana::LiquidacionEconomica, ClavesVentana::MovimientoDiarioAlmacen,
                                 ClavesVentana::SeleccionarOperador, ClavesVentana::ImportacionMahou})
            RegistroVentanas::RegistrarVentana(c, [this, c](int id) { m_abiertas << QStringLiteral("%1 %2").arg(c).arg(id); });
    }
    void cleanup()
    {
        // The window goes first because it works on m_datos, which in turn works on m_sesion.
        m_w.reset();
        RegistroVentanas::Limpiar();
        // The installer test registers a lambda that refers to one of its locals, which is already
        // gone here, so the registration must not reach the next test.
        TDatos::RegistrarVentanaActualizarBD({});
        m_datos.reset();
        m_sesion.reset();
        // Kept last: a failing QVERIFY2 returns, and the teardown above must have run by then. An
        // unscripted box therefore fails the test that caused it.
        QVERIFY2(m_dlg->inesperados.isEmpty(), qPrintable(m_dlg->inesperados.join(QStringLiteral(" | "))));
    }

    void primeraVistaConElGrupoDeRepartosYElDia()
    {
        int diferidos = 0;
        m_w->trasPasoDiferido = [&] { ++diferidos; };
        // Group 4 is chosen before the window is shown, and group 2 is expected afterwards: the
        // first showing picks the group itself and overrides an earlier choice.
        m_w->CambioVisorMenu(4);
        m_w->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
        QCOMPARE(m_w->grupoVisible(), 2);
        QCOMPARE(m_w->TituloGrupo->text(), QStringLiteral("Repartos y Almacén"));
        QCOMPARE(m_w->LabelDia->text(), QStringLiteral("Lunes  14/12/2026"));
        QCOMPARE(m_w->LabelReloj->text(), QStringLiteral("09:10:00"));
        QCOMPARE(m_w->windowTitle(), QStringLiteral("Módulo Cubalia"));
        // The deferred step runs once, after the window is shown.
        QTRY_COMPARE(diferidos, 1);
        // A second showing must not repeat the deferred step. The 20 ms let a wrongly queued one
        // run before the count is read again.
        m_w->hide();
        m_w->show();
        QTest::qWait(20);
        QCOMPARE(diferidos, 1);
    }

    void nombresDeLosDias_data()
    {
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QString>("texto");
        const char *nombres[] = {"Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado", "Domingo"};
        // Starts from a Monday, so i = 2 gives "Miércoles  16/12/2026" and i = 6 Sunday the 20th.
        // Two spaces separate name and date.
        for (int i = 0; i < 7; ++i) {
            const QDate d = QDate(2026, 12, 14).addDays(i);
            QTest::newRow(nombres[i]) << d << QString::fromUtf8(nombres[i]) + QStringLiteral("  ") + d.toString(QStringLiteral("dd/MM/yyyy"));
        }
    }
    void nombresDeLosDias()
    {
        QFETCH(QDate, dia);
        QFETCH(QString, texto);
        // The day must be fixed before the window exists, and this needs a window of its own
        // because init() built m_w under the usual date.
        Reloj::fijar([dia] { return QDateTime(dia, QTime(8, 0)); });
        TFormPrincipalCubalia w(*m_datos);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Put back before the comparison, since a failing QCOMPARE would return and leave the
        // wrong day for the tests that follow.
        Reloj::fijar([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 10, 0)); });
        QCOMPARE(w.LabelDia->text(), texto);
    }

    void menuLateralYCambioVisorMenu()
    {
        // Two lists are needed because the side entry and the board's title differ for groups 0
        // and 5, for example "Enlace Operadores" against "Comunicación Operadores".
        const QStringList entradas{"Promociones", "Comisiones Repartidores", "Repartos y Almacén", "Liquidaciones",
                                   "Listados y Estadísticas", "Enlace Operadores"};
        const QStringList grupos{"Promociones y Bonificaciones", "Comisiones Repartidores", "Repartos y Almacén",
                                 "Liquidaciones", "Listados y Estadísticas", "Comunicación Operadores"};
        QCOMPARE(m_w->entradasMenu().size(), 6);
        m_w->show();
        for (int i = 0; i < 6; ++i) {
            QPushButton *e = m_w->entradasMenu().at(i);
            QCOMPARE(e->text(), entradas.at(i));
            QTest::mouseClick(e, Qt::LeftButton);
            QCOMPARE(m_w->grupoVisible(), i);
            QCOMPARE(m_w->TituloGrupo->text(), grupos.at(i));
        }
        // Numbers outside 0 to 5, negative ones included, must leave group 5 in view, the last one
        // clicked above.
        for (int fuera : {-1, 6, 99}) {
            m_w->CambioVisorMenu(fuera);
            QCOMPARE(m_w->grupoVisible(), 5);
        }
        QCOMPARE(m_w->BotonSalir->text(), QStringLiteral("Salir"));
        QVERIFY(m_w->Divisor->isCollapsible(0));
        // The button toggles: the first click folds the side panel to width 0, the second gives it
        // some width again, with no exact value required.
        QTest::mouseClick(m_w->BotonPanel, Qt::LeftButton);
        QCOMPARE(m_w->Divisor->sizes().value(0), 0);
        QTest::mouseClick(m_w->BotonPanel, Qt::LeftButton);
        QVERIFY(m_w->Divisor->sizes().value(0) > 0);
    }

    void tiles_data()
    {
        QTest::addColumn<int>("grupo");
        QTest::addColumn<int>("orden");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("listado");
        QTest::addColumn<QString>("abre");   // a window "clave id", or the sibling started "programa modo numero"
        QTest::newRow("0.0") << 0 << 0 << "Campañas Articulos" << false << "Campanias 0";
        QTest::newRow("0.1") << 0 << 1 << "Promociones Abiertas" << false << "PromocionesAbiertas 0";
        QTest::newRow("0.2") << 0 << 2 << "Consultar/Emitir Bonificaciones" << true << "ListadoBonificaciones 0";
        QTest::newRow("0.3") << 0 << 3 << "Promociones Cerradas" << false << "Promociones 0";
        QTest::newRow("0.4") << 0 << 4 << "Bonificaciones Clientes" << false << "Bonificaciones 0";
        QTest::newRow("0.5") << 0 << 5 << "Control Ventas Prom/Bon" << true << "ControlVentas 0";
        QTest::newRow("1.0") << 1 << 0 << "Comisiones Repartidores" << false << "ComisionesComplejas 0";
        QTest::newRow("1.1") << 1 << 1 << "Liquidación Comisiones" << true << "LiquidacionComisiones 0";
        QTest::newRow("2.0") << 2 << 0 << "Carga de Camión" << false << "GenerarReparto 0";
        QTest::newRow("2.1") << 2 << 1 << "Mantenimiento Repartos" << false << "LiquidacionRepartos 0";
        QTest::newRow("2.2") << 2 << 2 << "Liquidación Económica" << false << "LiquidacionEconomica 0";
        QTest::newRow("2.3") << 2 << 3 << "Mov. Diario Almacén" << true << "MovimientoDiarioAlmacen 0";
        // The same window can be reached from several groups: this row repeats 0.2, the next one
        // 1.1, and 4.1 repeats 0.5.
        QTest::newRow("3.0") << 3 << 0 << "Consultar/Emitir Bonificaciones" << true << "ListadoBonificaciones 0";
        QTest::newRow("3.1") << 3 << 1 << "Liquidación Comisiones" << true << "LiquidacionComisiones 0";
        QTest::newRow("4.0") << 4 << 0 << "Clientes con datos de Competencia" << true << "InformesAnexos 1 8";
        QTest::newRow("4.1") << 4 << 1 << "Control Ventas Prom/Bon" << true << "ControlVentas 0";
        QTest::newRow("4.2") << 4 << 2 << "Comparativa de Ventas" << true << "InformesAnexos 50 7";
        QTest::newRow("5.0") << 5 << 0 << "Exportación Operadores" << false << "SeleccionarOperador 0";
        QTest::newRow("5.1") << 5 << 1 << "Importación Albaranes Mahou" << false << "ImportacionMahou 0";
    }
    void tiles()
    {
        QFETCH(int, grupo);
        QFETCH(int, orden);
        QFETCH(QString, titulo);
        QFETCH(bool, listado);
        QFETCH(QString, abre);
        int total = 0;
        for (int g = 0; g < 6; ++g)
            total += m_w->tilesDelGrupo(g).size();
        // 6 + 2 + 4 + 2 + 3 + 2. The sum is checked so that a tile added to the board without a
        // row here is noticed.
        QCOMPARE(total, 19);
        // value() gives a null pointer for a position that does not exist, so the next line fails
        // cleanly where at() would assert.
        BotonTile *t = m_w->tilesDelGrupo(grupo).value(orden);
        QVERIFY(t);
        QCOMPARE(t->text(), titulo);
        QCOMPARE(t->listado(), listado);
        m_w->show();
        m_w->CambioVisorMenu(grupo);
        // Listing tiles reconnect first when the connection is closed.
        QVERIFY(!m_sesion->BaseDatosTesela8.conectada());
        QTest::mouseClick(t, Qt::LeftButton);
        if (abre.startsWith(QStringLiteral("InformesAnexos"))) {
            QCOMPARE(m_lanzados.size(), 1);
            const QStringList a = m_lanzados.at(0);
            // Element 0 is the program, so 8 and 9 are its eighth and ninth arguments. For row 4.0
            // they join into "InformesAnexos 1 8".
            QCOMPARE(QStringList({a.at(0), a.at(8), a.at(9)}).join(QLatin1Char(' ')), abre);
            QVERIFY(m_abiertas.isEmpty());
        } else {
            QCOMPARE(m_abiertas, QStringList{abre});
            QVERIFY(m_lanzados.isEmpty());
        }
        // The expectation follows what the tile opens, not its listing flag: rows 2.3, 4.0 and 4.2
        // leave the connection open, while 0.2 is a listing and leaves it closed.
        QCOMPARE(m_sesion->BaseDatosTesela8.conectada(), abre.startsWith(QStringLiteral("InformesAnexos")) ||
                                                             abre.startsWith(QStringLiteral("MovimientoDiario")));
        // The keyboard opens it as well.
        t->setFocus();
        QTest::keyClick(t, Qt::Key_Return);
        // One opening from the click and one from the key, whichever of the two lists received
        // them.
        QCOMPARE(m_abiertas.size() + m_lanzados.size(), 2);
    }

    void unTileSinVentanaNoHaceNada()
    {
        // Removes the callbacks init() registered, so the tile's key leads nowhere. The click must
        // then pass in silence, with no box and the window still up.
        RegistroVentanas::Limpiar();
        m_w->show();
        QTest::mouseClick(m_w->tilesDelGrupo(2).at(0), Qt::LeftButton);
        QVERIFY(m_dlg->llamadas.isEmpty());
        QVERIFY(m_w->isVisible());
    }

    void instalacionSoloParaSYSDBA_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<bool>("abre");
        QTest::newRow("SYSDBA") << "SYSDBA" << true;
        // The name is compared with its case: only the exact "SYSDBA" reaches the installer.
        QTest::newRow("sysdba") << "sysdba" << false;
        QTest::newRow("Sysdba") << "Sysdba" << false;
        QTest::newRow("TESELA") << "TESELA" << false;
    }
    void instalacionSoloParaSYSDBA()
    {
        QFETCH(QString, usuario);
        QFETCH(bool, abre);
        // The window already exists at this point, so the user has to be read when the button is
        // clicked and not remembered from construction.
        m_datos->GuardarParametros(parametros(usuario));
        int instalador = 0;
        TDatos::RegistrarVentanaActualizarBD([&] { ++instalador; });
        QCOMPARE(m_w->BotonInstalacion->text(), QStringLiteral("Instalación / Actualización SQL"));
        QCOMPARE(m_w->BotonInstalacion->toolTip(),
                 QStringLiteral("Pulse aquí si acaba de instalar el módulo por primera vez\r\no si acaba de actualizar el mismo.\r\n"));
        m_w->show();
        QTest::mouseClick(m_w->BotonInstalacion, Qt::LeftButton);
        QCOMPARE(instalador, abre ? 1 : 0);
        if (abre) {
            QVERIFY(m_dlg->llamadas.isEmpty());
        } else {
            QCOMPARE(m_dlg->llamadas.size(), 1);
            QCOMPARE(m_dlg->llamadas.at(0).tipo, T::Informacion);
            QCOMPARE(m_dlg->llamadas.at(0).texto,
                     QStringLiteral("Este módulo sólo lo puede Instalar o Actualizar el usuario SYSDBA.\r\n\r\nEntre al programa "
                                    "de Tesela8 SQL con el usuario SYSDBA y \r\nrepita la instalación o actualización de este módulo."));
        }
    }

    void utilidadesMantenimientoFormularios()
    {
        // Takes the first menu found under the bar; the title check then confirms it is the
        // expected one.
        QMenu *m = m_w->menuBar()->findChild<QMenu *>();
        QVERIFY(m);
        QCOMPARE(m->title(), QStringLiteral("Utilidades"));
        QCOMPARE(m_w->AccionFormularios->text(), QStringLiteral("Mantenimiento Formularios"));
        m_w->AccionFormularios->trigger();
        QCOMPARE(m_lanzados.size(), 1);
        // The last argument is the name of the running executable, which here is the test binary,
        // so it is computed and not written out.
        QCOMPARE(m_lanzados.at(0),
                 (QStringList{"Tesela8_IMPRESION", "1", "1", m_ruta, "2", "TESELA", "tesela", "2", "11001011", "0",
                              QFileInfo(QCoreApplication::applicationFilePath()).fileName()}));
    }

    // The status bar says what is true of the session's connection: the
    // login really in use, or that there is none; the connecting notice is
    // gone once the start-up has connected or given up.
    void barraDeEstadoDiceLaVerdad()
    {
        // Builds the nine positions the host would pass, with only the database path left to
        // choose.
        auto linea = [](const QString &ruta) {
            return QStringList{QStringLiteral("1"), QStringLiteral("1"), ruta, QStringLiteral("2"),
                               BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost, QStringLiteral("X"),
                               QStringLiteral("X"), QStringLiteral("masterkey")};
        };
        // An updater that does nothing, so the start-up does not alter the shared database copy
        // through it.
        m_sesion->setActualizador([](TDatosSesion &) {});
        QVERIFY(m_w->Iniciar(linea(m_ruta)));
        // The bar follows the login in use: SYSDBA after Iniciar, and the host user once
        // PasoDiferido has connected again.
        QCOMPARE(m_w->statusBar()->currentMessage(), QStringLiteral("SYSDBA  ·  Empresa 1  ·  ") + m_ruta);
        QVERIFY(!m_w->AvisoConectando->isVisible());
        m_w->show();
        // Called directly, so the check does not depend on the event loop reaching the step queued
        // by the showing.
        m_w->PasoDiferido();
        QCOMPARE(m_w->statusBar()->currentMessage(), QStringLiteral("TESELA  ·  Empresa 1  ·  ") + m_ruta);
        // Closed through TDatos without telling the window, so the bar has to learn of the change
        // by itself.
        m_datos->CerrarConexion();
        QCOMPARE(m_w->statusBar()->currentMessage(), QStringLiteral("Sin conexión con la Base de Datos  ·  ") + m_ruta);
        QVERIFY(m_dlg->llamadas.isEmpty());

        const QString mala = BaseDatosPrueba::carpetaTemporal() + QStringLiteral("/no-existe.fdb");
        TFormPrincipalCubalia otra(*m_datos);
        // A failed connection is no reason to stop: Iniciar still returns true, and the bar names
        // the path that could not be opened.
        QVERIFY(otra.Iniciar(linea(mala)));
        QCOMPARE(otra.statusBar()->currentMessage(), QStringLiteral("Sin conexión con la Base de Datos  ·  ") + mala);
        QVERIFY(!otra.AvisoConectando->isVisible());
        otra.show();
        otra.PasoDiferido();
        QCOMPARE(otra.statusBar()->currentMessage(), QStringLiteral("Sin conexión con la Base de Datos  ·  ") + mala);
        QCOMPARE(m_dlg->llamadas.size(), 1);   // the first connection's failure, once
        otra.hide();
    }

    void salirCierraLaConexion()
    {
        m_w->show();
        // Opened on purpose, because init() leaves the session closed and the last check would
        // otherwise prove nothing.
        QVERIFY(m_datos->AbrirBaseDeDatos());
        QTest::mouseClick(m_w->BotonSalir, Qt::LeftButton);
        QVERIFY(!m_w->isVisible());
        QVERIFY(!m_sesion->BaseDatosTesela8.conectada());
    }

    // Every tile whole on screen and its caption inside it, on a laptop and
    // on a desktop screen. With CUBALIA_CAPTURA set, the board is saved there.
    void tableroLegible_data()
    {
        QTest::addColumn<QSize>("pantalla");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void tableroLegible()
    {
        QFETCH(QSize, pantalla);
        m_w->resize(pantalla);
        m_w->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
        for (int g = 0; g < 6; ++g) {
            // Tiles are measured with their own group in view, and the pending events are
            // processed first so that the layout has given them their final size.
            m_w->CambioVisorMenu(g);
            QCoreApplication::processEvents();
            for (BotonTile *t : m_w->tilesDelGrupo(g)) {
                // The tile's corner is mapped to window coordinates, since its own position is
                // relative to its parent and could not be compared with the window's rectangle.
                const QRect r(t->mapTo(m_w.get(), QPoint(0, 0)), t->size());
                QVERIFY2(m_w->rect().contains(r), qPrintable(t->text()));
                QVERIFY(t->width() >= 200 && t->height() >= 100);
                QFont f = t->font();
                f.setPointSizeF(f.pointSizeF() * 1.3);
                f.setBold(true);
                // Measures the caption enlarged 1.3 times and bold, wrapped to the tile's width
                // less 32 pixels. The height of 1000 only leaves room for wrapping and is not a
                // limit.
                const QRect texto = QFontMetrics(f).boundingRect(QRect(0, 0, t->width() - 32, 1000),
                                                                 Qt::TextWordWrap, t->text());
                QVERIFY2(texto.height() < t->height() - 40, qPrintable(t->text()));
                // Its picture, drawn from the icon theme, above the caption.
                QVERIFY2(!t->icon().pixmap(32).isNull(), qPrintable(t->text()));
                // Height taken by the disc behind the picture: 42% of the tile up to 48 pixels,
                // plus 12. A tile 100 high gives 12 + 40 = 52 and leaves 100 - 14 - 52 = 34 for
                // the caption; from 119 upwards the disc stays at 48.
                const int disco = 12 + qMin(48, int((t->height() - 4) * 0.42));
                QVERIFY2(texto.height() <= t->height() - 14 - disco, qPrintable(t->text()));
            }
        }
        const QString captura = qEnvironmentVariable("CUBALIA_CAPTURA");
        // Saved for one size only, because both rows would write to the same path. The status text
        // is replaced first, so the picture does not show the temporary database's path.
        if (!captura.isEmpty() && pantalla.width() == 1366) {
            m_w->CambioVisorMenu(2);
            m_w->statusBar()->showMessage(QStringLiteral("TESELA  ·  Empresa 1  ·  demo.fdb"));
            QCoreApplication::processEvents();
            QVERIFY(m_w->grab().save(captura));
        }
    }
};

// Real widgets are shown and clicked here, so the test needs a full QApplication.
QTEST_MAIN(TstPrincipal)
#include "tst_principal.moc"
