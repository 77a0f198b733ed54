// The module against a Firebird server on this machine's loopback, as in a
// multi-user installation: "host/port:path" names the database.
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/ErroresBD.h"
#include "db/FbCliente.h"
#include "host/EsquemaHost.h"
#include "host/SembradoHost.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"

#include <QtTest>

// Creates one database through the server, then tries a session that works, a wrong password and a
// port expected to be closed. initTestCase fills m_port, m_clave and m_ruta, which the later cases
// reuse without recreating the database. The session case renames company 1 in that shared
// database, so a case added after it can't count on the seeded name.
class TstServidor : public QObject {
    Q_OBJECT
    QString m_dir, m_port, m_clave, m_ruta;

    // A file that can't be opened reads the same as an empty one, so initTestCase needs a single
    // check on m_port. Trimming drops the final newline, which would otherwise end up inside the
    // connection string.
    static QString leer(const QString &f)
    {
        QFile a(f);
        return a.open(QIODevice::ReadOnly) ? QString::fromLatin1(a.readAll()).trimmed() : QString();
    }

private slots:
    void initTestCase()
    {
        m_dir = qEnvironmentVariable("CUBALIA_FBSERVER_DIR");
        m_port = leer(m_dir + QStringLiteral("/port"));
        m_clave = leer(m_dir + QStringLiteral("/clave"));
        QVERIFY2(!m_port.isEmpty(), "no hay servidor de Firebird de pruebas");
        // With port 3051, directory /tmp/fb and process 77 this gives
        // localhost/3051:/tmp/fb/data/servidor-77.fdb. The process number keeps two simultaneous
        // runs from sharing a database.
        m_ruta = QStringLiteral("localhost/%1:%2/data/servidor-%3.fdb")
                     .arg(m_port, m_dir)
                     .arg(QCoreApplication::applicationPid());
        EsquemaHost::crear(m_ruta, QStringLiteral("SYSDBA"), m_clave);
        FbConexion c;
        c.conectar(m_ruta, QStringLiteral("SYSDBA"), m_clave);
        SembradoHost::sembrar(c, SembradoHost::Escala::Tiny);
        // The cases attach on their own connections and would not see the seed rows while they are
        // uncommitted.
        c.commit();
    }

    void sesionDelModuloEnElServidor()
    {
        auto dlg = DialogosGuionados::instalar();
        TDatosSesion sesion;
        TDatos datos(sesion);
        ParametrosSesion p;
        p.EmpresaActual = 1;
        p.RutaBaseDatos = m_ruta;
        p.UsuarioConectado = BaseDatosPrueba::kUsuarioHost;
        p.ClaveUsuarioConectado = BaseDatosPrueba::kClaveHost;
        datos.GuardarParametros(p);
        QVERIFY(datos.AbrirBaseDeDatos());
        QVERIFY(dlg->llamadas.isEmpty());
        FbConexion &c = sesion.BaseDatosTesela8;
        const BaseDatosPrueba::Adjunto ad = BaseDatosPrueba::adjuntoActual(c);
        QCOMPARE(ad.usuario, BaseDatosPrueba::kUsuarioHost);
        QCOMPARE(ad.juegoCaracteres, 21);
        QCOMPARE(ad.aislamiento, 2);
        QCOMPARE(ad.esperaBloqueo, 0);
        // An attachment that opened the file directly would report no TCP protocol, so this proves
        // that the path went through the server.
        QVERIFY(ad.protocolo.startsWith(QStringLiteral("TCP")));

        // Text with accents crosses the wire intact and a commit retaining is
        // seen from another attachment.
        FbSentencia u(c, QStringLiteral("UPDATE EMPRESAS SET NOMBRE = :N WHERE IDEMPRESAS = 1"));
        u.setParametro(QStringLiteral("N"), QStringLiteral("Bebidas Ñandú, S.L."));
        u.ejecutar();
        QVERIFY(sesion.Commit(false));
        FbConexion otra;
        otra.conectar(m_ruta, BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost);
        FbSentencia v(otra, QStringLiteral("SELECT NOMBRE FROM EMPRESAS WHERE IDEMPRESAS = 1"));
        v.ejecutar();
        QCOMPARE(v.valor(0).toString(), QStringLiteral("Bebidas Ñandú, S.L."));
    }

    void claveEquivocada()
    {
        FbConexion c;
        try {
            c.conectar(m_ruta, BaseDatosPrueba::kUsuarioHost, QStringLiteral("no-es-la-clave"));
            QFAIL("la clave equivocada debía rechazarse");
        } catch (const FbError &e) {
            QCOMPARE(e.codigo(), 335544472L);
        }
    }

    void servidorInalcanzable()
    {
        FbConexion c;
        try {
            // The refusal comes before any file is looked for, so the path after the colon plays
            // no part.
            c.conectar(QStringLiteral("127.0.0.1/1:/no/importa.fdb"), BaseDatosPrueba::kUsuarioHost, QString());
            QFAIL("el puerto cerrado debía fallar");
        } catch (const FbError &e) {
            QCOMPARE(e.codigo(), 335544721L);
            const MensajeErrorBD m = MensajeDeErrorBD(e);
            QCOMPARE(m.corto, QStringLiteral("No hay acceso al equipo servidor"));
            QVERIFY(m.largo.startsWith(QStringLiteral("No se ha podido establecer conexión ya que el equipo\r\n")));
            // The engine's own text closes the long message, after the explanation for the user.
            QVERIFY(m.largo.endsWith(e.mensaje()));
        }
    }
};

QTEST_GUILESS_MAIN(TstServidor)
#include "tst_servidor.moc"
