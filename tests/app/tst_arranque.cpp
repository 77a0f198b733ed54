// The start-up against a real database: the first connection as SYSDBA and
// the version groups under it, the deferred step that always leaves the
// session under the host user's login, the direct jump, and what the user
// is told when the command line or the connection fails.
#include "app/ArranqueCubalia.h"
#include "app/MensajesApp.h"
#include "core/Excepciones.h"
#include "core/RegistroVentanas.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/ErroresBD.h"
#include "db/FbCliente.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"

#include <QtTest>
#include <cstdio>
#include <unistd.h>

using T = DialogosGuionados::Tipo;

class TstArranque : public QObject {
    Q_OBJECT
    QString m_ruta;
    std::unique_ptr<TDatosSesion> m_sesion;
    std::unique_ptr<TDatos> m_datos;
    std::shared_ptr<DialogosGuionados> m_dlg;
    // What the version groups and the jump saw when they ran.
    QStringList m_grupos;
    QStringList m_ventanas;

    QStringList linea(const QString &ruta, const QStringList &salto = {})
    {
        return QStringList{QStringLiteral("1"), QStringLiteral("1"), ruta, QStringLiteral("2"),
                           BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost, QStringLiteral("X"),
                           QStringLiteral("X"), QStringLiteral("masterkey")} +
               salto;
    }
    FbConexion &conexion() { return m_sesion->BaseDatosTesela8; }

private slots:
    void initTestCase() { m_ruta = BaseDatosPrueba::copia(QStringLiteral("arranque")); }

    void init()
    {
        m_dlg = DialogosGuionados::instalar();
        m_sesion = std::make_unique<TDatosSesion>();
        m_datos = std::make_unique<TDatos>(*m_sesion);
        m_grupos.clear();
        m_ventanas.clear();
        m_sesion->setActualizador([this](TDatosSesion &s) {
            m_grupos << QStringLiteral("%1 tras %2 diálogos").arg(s.BaseDatosTesela8.usuario()).arg(m_dlg->llamadas.size());
        });
        for (const QString &c : {ClavesVentana::Promociones, ClavesVentana::Bonificaciones,
                                 ClavesVentana::LiquidacionRepartos})
            RegistroVentanas::RegistrarVentana(c, [this, c](int id) {
                m_ventanas << QStringLiteral("%1 %2 %3").arg(c).arg(id).arg(conexion().usuario());
            });
        ArranqueCubalia::EjecutarPasoDiferido = {};
    }
    void cleanup()
    {
        ArranqueCubalia::EjecutarPasoDiferido = {};
        RegistroVentanas::Limpiar();
        m_datos.reset();
        m_sesion.reset();
    }

    void sinArgumentosUnaCajaYNadaMas()
    {
        Arranque a(*m_datos);
        QVERIFY(!a.Crear({}));
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.at(0).tipo, T::Error);
        QCOMPARE(m_dlg->llamadas.at(0).texto, QStringLiteral("El módulo Cubalia sólo puede ejecutarse desde Tesela8 SQL."));
        QVERIFY(!conexion().conectada());
        QVERIFY(m_grupos.isEmpty());
    }

    // Whatever the deferred statements did (nothing, all failed, one went
    // through and disconnected), the session ends under the host user with
    // its company loaded, and the jump opens the window under that login.
    void arranqueConSaltoTerminaConElUsuarioDelHost_data()
    {
        QTest::addColumn<QStringList>("diferidas");
        QTest::newRow("ninguna") << QStringList();
        QTest::newRow("todas fallan") << QStringList{QStringLiteral("UPDATE NO_EXISTE SET A = 1"),
                                                     QStringLiteral("ALTER TABLE NO_EXISTE ADD B INTEGER")};
        QTest::newRow("una desconecta") << QStringList{QStringLiteral("UPDATE NO_EXISTE SET A = 1"),
                                                       QStringLiteral("UPDATE EMPRESAS SET IDEMPRESAS = IDEMPRESAS WHERE 1 = 0")};
    }
    void arranqueConSaltoTerminaConElUsuarioDelHost()
    {
        QFETCH(QStringList, diferidas);
        QStringList resultados;
        ArranqueCubalia::EjecutarPasoDiferido = [&](TDatos &d) {
            for (const QString &s : diferidas)
                resultados << d.Actualizacion_BD(s);
        };
        Arranque a(*m_datos);
        QVERIFY(a.Crear(linea(m_ruta, {QStringLiteral("1"), QStringLiteral("77")})));
        QCOMPARE(m_grupos, QStringList{QStringLiteral("SYSDBA tras 0 diálogos")});
        QCOMPARE(m_datos->UsuarioConectado(), BaseDatosPrueba::kUsuarioHost);
        QCOMPARE(m_datos->parametros().ClaveAdministrador, QStringLiteral("masterkey"));
        QCOMPARE(m_datos->parametros().OpcionSibling, 1);
        QVERIFY(m_ventanas.isEmpty());   // the jump waits for the deferred step

        a.PasoDiferido();
        QCOMPARE(resultados.size(), diferidas.size());
        QVERIFY(conexion().conectada());
        QCOMPARE(conexion().usuario().toUpper(), BaseDatosPrueba::kUsuarioHost);
        QVERIFY(m_datos->empresa().cargada);
        QCOMPARE(m_ventanas, QStringList{QStringLiteral("Promociones 77 ") + BaseDatosPrueba::kUsuarioHost});
        QVERIFY2(m_dlg->llamadas.isEmpty(), qPrintable(m_dlg->llamadas.value(0).texto));
    }

    void gruposQueFallanNoParanElArranque()
    {
        m_sesion->setActualizador([](TDatosSesion &) { throw ErrorCubalia(QStringLiteral("grupo roto")); });
        Arranque a(*m_datos);
        QVERIFY(a.Crear(linea(m_ruta, {QStringLiteral("5"), QStringLiteral("123")})));
        a.PasoDiferido();
        QVERIFY(m_dlg->llamadas.isEmpty());
        // Option 5 opens the goods settlement whatever the id.
        QCOMPARE(m_ventanas, QStringList{QStringLiteral("LiquidacionRepartos 0 ") + BaseDatosPrueba::kUsuarioHost});
    }

    void erroresDelSaltoTrasLaConexion_data()
    {
        QTest::addColumn<QStringList>("salto");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("ventanas");
        QTest::newRow("10 no numérico: sin salto") << QStringList{"uno", "77"} << "'uno' no es un valor entero válido" << QStringList();
        QTest::newRow("11 ausente: salto con 0") << QStringList{"2"} << "'' no es un valor entero válido"
                                                  << QStringList{"Bonificaciones 0 TESELA"};
        QTest::newRow("11 no numérico: salto con 0") << QStringList{"2", "siete"} << "'siete' no es un valor entero válido"
                                                      << QStringList{"Bonificaciones 0 TESELA"};
    }
    void erroresDelSaltoTrasLaConexion()
    {
        QFETCH(QStringList, salto);
        QFETCH(QString, error);
        QFETCH(QStringList, ventanas);
        Arranque a(*m_datos);
        QVERIFY(a.Crear(linea(m_ruta, salto)));
        // The error comes after the connection and the version groups.
        QCOMPARE(m_grupos, QStringList{QStringLiteral("SYSDBA tras 0 diálogos")});
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.at(0).tipo, T::Error);
        QCOMPARE(m_dlg->llamadas.at(0).texto, error);
        a.PasoDiferido();
        QCOMPARE(m_ventanas, ventanas);
        QCOMPARE(m_dlg->llamadas.size(), 1);
    }

    void primeraConexionFallidaPierdeElSalto()
    {
        const QString mala = BaseDatosPrueba::carpetaTemporal() + QStringLiteral("/no-existe.fdb");
        Arranque a(*m_datos);
        QVERIFY(a.Crear(linea(mala, {QStringLiteral("1"), QStringLiteral("77")})));
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.at(0).tipo, T::Error);
        QVERIFY(m_dlg->llamadas.at(0).texto.contains(QStringLiteral("no-existe.fdb")));
        QVERIFY(m_grupos.isEmpty());
        // The deferred step tries the host user's login once; its failure,
        // moments after the first one was told, is not told again.
        a.PasoDiferido();
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QVERIFY(!conexion().conectada());
        QVERIFY(m_ventanas.isEmpty());
    }

    // The database goes away after the first connection: the ten deferred
    // statements, the return to the host user's login and an operation that
    // needs the database all fail, with one box between them. The user's
    // next action that fails gets its box; the database back, all works.
    void reconexionesFallidasUnaCajaPorAccion()
    {
        const QString ruta = BaseDatosPrueba::copia(QStringLiteral("desaparece"));
        const QString apartada = ruta + QStringLiteral(".apartada");
        QStringList resultados;
        ArranqueCubalia::EjecutarPasoDiferido = [&](TDatos &d) {
            for (int i = 0; i < 10; ++i)
                resultados << d.Actualizacion_BD(QStringLiteral("UPDATE EMPRESAS SET IDEMPRESAS = IDEMPRESAS WHERE 1 = 0"));
        };
        Arranque a(*m_datos);
        QVERIFY(a.Crear(linea(ruta)));
        QVERIFY(conexion().conectada());
        QVERIFY(QFile::rename(ruta, apartada));
        a.PasoDiferido();
        QCOMPARE(resultados.size(), 10);
        QCOMPARE(resultados.at(0), QString());   // the first one ran on the open connection
        QVERIFY(!resultados.at(9).isEmpty());
        QVERIFY(!conexion().conectada());
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.at(0).tipo, T::Informacion);
        QVERIFY(m_dlg->llamadas.at(0).texto.startsWith(QStringLiteral("Error al conectar con ") + ruta + QStringLiteral("\r\n")));

        // Still the same burst: an operation that needs the database ends
        // quietly, without a second box.
        auto consultar = [&] {
            Proteger([&] {
                FbSentencia q(conexion(), QStringLiteral("SELECT COUNT(*) FROM EMPRESAS"));
                q.ejecutar();
            });
        };
        consultar();
        QCOMPARE(m_dlg->llamadas.size(), 1);

        // The user presses a key: a new action, a new box.
        QObject destino;
        QEvent tecla(QEvent::KeyPress);
        QCoreApplication::sendEvent(&destino, &tecla);
        consultar();
        consultar();
        QCOMPARE(m_dlg->llamadas.size(), 2);
        QCOMPARE(m_dlg->llamadas.at(1).texto, m_dlg->llamadas.at(0).texto);

        QVERIFY(QFile::rename(apartada, ruta));
        consultar();
        QVERIFY(conexion().conectada());
        QCOMPARE(m_dlg->llamadas.size(), 2);
    }

    // The host names a company the database does not have: the user is told
    // and the module ends, with no jump made.
    void empresaQueNoExiste()
    {
        Arranque a(*m_datos);
        QStringList l = linea(m_ruta, {QStringLiteral("1"), QStringLiteral("77")});
        l[0] = QStringLiteral("99");
        QVERIFY(a.Crear(l));
        QVERIFY(m_dlg->llamadas.isEmpty());
        a.PasoDiferido();
        QVERIFY(a.empresaInexistente());
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.at(0).tipo, T::Error);
        QCOMPARE(m_dlg->llamadas.at(0).texto,
                 QStringLiteral("La empresa 99 no existe en la Base de Datos\r\n") + m_ruta +
                     QStringLiteral("\r\n\r\nEl módulo se cerrará. Vuelva a entrar desde Tesela8 SQL con una empresa existente."));
        QVERIFY(m_ventanas.isEmpty());
    }

    // A database path as the system gives it: Latin-1 bytes read as the
    // letters they are (not as replacement marks), a UTF-8 path with accents
    // read right in the error the user is shown.
    void rutasConAcentos()
    {
        const QByteArray latin1 = "/datos/pe\xf1" "a-a\xf1" "o.fdb";
        QCOMPARE(LineaComandos::argumento(latin1.constData()), QStringLiteral("/datos/peña-año.fdb"));
        QCOMPARE(FbConexion::rutaNativa(QStringLiteral("/datos/peña-año.fdb")), latin1);

        const QString utf8 = BaseDatosPrueba::carpetaTemporal() + QStringLiteral("/está ñandú/no.fdb");
        QCOMPARE(LineaComandos::argumento(QFile::encodeName(utf8).constData()), utf8);
        Arranque b(*m_datos);
        QVERIFY(b.Crear(linea(utf8)));
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QVERIFY2(m_dlg->llamadas.at(0).texto.contains(QStringLiteral("está ñandú/no.fdb")), qPrintable(m_dlg->llamadas.at(0).texto));
        QVERIFY(!m_dlg->llamadas.at(0).texto.contains(QStringLiteral("Ã")));
    }

    void lineaIlegibleNoGuardaNiConecta()
    {
        Arranque a(*m_datos);
        QVERIFY(a.Crear({QStringLiteral("uno"), QStringLiteral("1"), m_ruta, QStringLiteral("2"),
                         BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost, QStringLiteral("X"),
                         QStringLiteral("X"), QStringLiteral("masterkey"), QStringLiteral("1"), QStringLiteral("77")}));
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.at(0).texto, QStringLiteral("'uno' no es un valor entero válido"));
        QVERIFY(m_datos->RutaBaseDatos().isEmpty());
        QVERIFY(m_datos->parametros().ClaveAdministrador.isEmpty());
        QVERIFY(!conexion().conectada());
        a.PasoDiferido();
        QVERIFY(!conexion().conectada());
        QVERIFY(m_grupos.isEmpty());
        QVERIFY(m_ventanas.isEmpty());
        QCOMPARE(m_dlg->llamadas.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TstArranque)
#include "tst_arranque.moc"
