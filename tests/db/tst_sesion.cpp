// The session and its error reports: what a user sees and what stays in the
// database after each of the session's operations.
#include "core/Excepciones.h"
#include "db/AjustesBaseDatos.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/ErroresBD.h"
#include "db/FbCliente.h"
#include "db/MensajesBD.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"

#include <QtTest>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using T = DialogosGuionados::Tipo;

// Each case gets a new session, opened by init on m_ruta and dropped by cleanup, while the
// database copy itself lives for the whole run. Rows committed by one case are therefore still
// there in the next, and each case that inserts uses its own ID, from 1 to 6. The cases act
// through m_sesion or m_datos, read the boxes back from m_dlg and check the stored result from a
// second attachment. Those that write a settings file remove it again, because the next init would
// read it.
class TstSesion : public QObject {
    Q_OBJECT
    QString m_ruta;
    // m_datos is built on a reference to this object, so the session has to be created before it
    // and destroyed after it.
    std::unique_ptr<TDatosSesion> m_sesion;
    std::unique_ptr<TDatos> m_datos;
    std::shared_ptr<DialogosGuionados> m_dlg;

    // Reads through an attachment of its own, so work the session hasn't committed doesn't count.
    // That is how the cases tell pending rows from stored ones.
    int contarFuera(const QString &sql) { return BaseDatosPrueba::valorFuera(m_ruta, sql).toInt(); }
    // Only the path varies between cases. The user number 2 set here is the one
    // conectaComoUsuarioDelHostYCargaLaEmpresa expects back from IdUsuarioActivoPromociones.
    ParametrosSesion parametros(const QString &ruta)
    {
        ParametrosSesion p;
        p.EmpresaActual = 1;
        p.GrupoEmpresasActual = 1;
        p.RutaBaseDatos = ruta;
        p.IdUsuarioConectado = 2;
        p.UsuarioConectado = BaseDatosPrueba::kUsuarioHost;
        p.ClaveUsuarioConectado = BaseDatosPrueba::kClaveHost;
        return p;
    }

    // The user's settings file of this test run.
    QTemporaryDir m_config;
    void escribirAjustes(const QByteArray &contenido)
    {
        // QFile doesn't create missing folders, so the first write needs this one made beforehand.
        QDir().mkpath(m_config.filePath(QStringLiteral("Cubalia")));
        QFile f(m_config.filePath(QStringLiteral("Cubalia/Cubalia.ini")));
        // Truncating drops the keys of an earlier data row; a shorter text would otherwise leave
        // the tail of the longer one behind.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido);
    }

private slots:
    void initTestCase()
    {
        // Before anything reads settings: this run's own user folder.
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("sesion"));
        FbConexion c;
        c.conectar(m_ruta, QStringLiteral("SYSDBA"), QString());
        c.ejecutar(QStringLiteral("CREATE TABLE PRUEBA_SESION (ID INTEGER NOT NULL PRIMARY KEY, NOMBRE VARCHAR(20))"));
        c.commitRetaining();
        // SYSDBA owns the new table, while the cases write as the host user, who needs this grant
        // to insert and update.
        c.ejecutar(QStringLiteral("GRANT ALL ON PRUEBA_SESION TO PUBLIC"));
        c.commit();
    }

    void init()
    {
        // Installed before the session exists, so that a box raised while opening is recorded
        // instead of shown.
        m_dlg = DialogosGuionados::instalar();
        m_sesion = std::make_unique<TDatosSesion>();
        m_datos = std::make_unique<TDatos>(*m_sesion);
        // AbrirBaseDeDatos takes no arguments and works from the parameters stored here, so the
        // two calls can't be swapped.
        m_datos->GuardarParametros(parametros(m_ruta));
        QVERIFY(m_datos->AbrirBaseDeDatos());
    }
    void cleanup()
    {
        // TDatos refers to the session, hence this order. Letting the session go first would leave
        // it with a dangling reference during its own destruction.
        m_datos.reset();
        m_sesion.reset();
        // Checked once both objects are gone, so that a box raised while they close also fails the
        // case.
        QVERIFY2(m_dlg->inesperados.isEmpty(), qPrintable(m_dlg->inesperados.join(QStringLiteral(" | "))));
    }

    void conectaComoUsuarioDelHostYCargaLaEmpresa()
    {
        QCOMPARE(m_sesion->BaseDatosTesela8.usuario(), BaseDatosPrueba::kUsuarioHost);
        QVERIFY(m_datos->empresa().cargada);
        QCOMPARE(m_datos->empresa().valor(QStringLiteral("IDEMPRESAS")).toInt(), 1);
        QVERIFY(m_datos->MonedaBase() > 0);
        QCOMPARE(m_datos->IdUsuarioActivoPromociones(), 2);
    }

    // The page cache of the session's connection comes from the settings
    // file, 2,048 pages when it says nothing usable.
    void cacheDePaginasDeLosAjustes_data()
    {
        QTest::addColumn<QByteArray>("ajustes");
        QTest::addColumn<int>("paginas");
        QTest::newRow("sin fichero") << QByteArray() << 2048;
        QTest::newRow("1000") << QByteArray("[BaseDatos]\nPaginasCache=1000\n") << 1000;
        QTest::newRow("no es un número") << QByteArray("[BaseDatos]\nPaginasCache=mucha\n") << 2048;
        // Ten is a valid number and still gives the default, so the reader has a lower limit,
        // somewhere above 10 and no higher than 1000.
        QTest::newRow("demasiado poca") << QByteArray("[BaseDatos]\nPaginasCache=10\n") << 2048;
        QTest::newRow("otro grupo") << QByteArray("[Otro]\nPaginasCache=1000\n") << 2048;
    }
    void cacheDePaginasDeLosAjustes()
    {
        QFETCH(QByteArray, ajustes);
        QFETCH(int, paginas);
        // An empty array stands for no file at all, not for a file without content.
        if (ajustes.isEmpty())
            QFile::remove(m_config.filePath(QStringLiteral("Cubalia/Cubalia.ini")));
        else
            escribirAjustes(ajustes);
        // Makes sure the module looks where this test writes. With another path, the rows that
        // expect 2048 would pass without their text having been read.
        QCOMPARE(AjustesBaseDatos::fichero(), m_config.filePath(QStringLiteral("Cubalia/Cubalia.ini")));
        // init opened the session before this row's file was written, so only this second opening
        // can pick up the new value.
        QVERIFY(m_datos->AbrirBaseDeDatos());
        // Asks the engine for the buffers it really uses, which also proves that the setting
        // reached the connection.
        FbSentencia q(m_sesion->BaseDatosTesela8, QStringLiteral("SELECT MON$PAGE_BUFFERS FROM MON$DATABASE"));
        q.ejecutar();
        QCOMPARE(q.valor(0).toInt(), paginas);
        QFile::remove(m_config.filePath(QStringLiteral("Cubalia/Cubalia.ini")));
    }

    // A server that takes the connection and never answers: the wait ends
    // after the seconds of the settings (the client alone waits three
    // minutes) with the one box of a failed connection.
    void servidorQueNoContestaSeDejaTrasElTiempoDeLosAjustes()
    {
        escribirAjustes("[BaseDatos]\nTiempoConexion=1\n");
        const int oyente = ::socket(AF_INET, SOCK_STREAM, 0);
        QVERIFY(oyente >= 0);
        // Zeroed, so the port is 0 and the system picks a free one at bind. getsockname then gives
        // the number chosen, in network order, and ntohs turns it round for the path.
        sockaddr_in dir {};
        dir.sin_family = AF_INET;
        dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        QCOMPARE(::bind(oyente, reinterpret_cast<sockaddr *>(&dir), sizeof dir), 0);
        // The system completes the TCP handshake for queued connections without an accept, so the
        // client believes it is connected and goes on to wait for a reply.
        QCOMPARE(::listen(oyente, 4), 0);   // connections wait in the queue, never answered
        socklen_t largo = sizeof dir;
        QCOMPARE(::getsockname(oyente, reinterpret_cast<sockaddr *>(&dir), &largo), 0);
        const QString ruta = QStringLiteral("127.0.0.1/%1:/datos/empresa.fdb").arg(ntohs(dir.sin_port));
        // init left the session connected to the good database. It is closed before the parameters
        // point to the silent server.
        m_datos->CerrarConexion();
        m_datos->GuardarParametros(parametros(ruta));
        QElapsedTimer reloj;
        reloj.start();
        const bool conectada = m_datos->AbrirBaseDeDatos();
        const qint64 ms = reloj.elapsed();
        ::close(oyente);
        // Removed before the checks, since a failing check returns at once and would leave the
        // one-second limit to the cases that follow.
        QFile::remove(m_config.filePath(QStringLiteral("Cubalia/Cubalia.ini")));
        QVERIFY(!conectada);
        // A wide margin over the configured second for slow machines, yet well under the client's
        // own three minutes, so the two limits can't be confused.
        QVERIFY2(ms < 60000, qPrintable(QString::number(ms)));
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QVERIFY(m_dlg->llamadas.at(0).texto.startsWith(QStringLiteral("Error al conectar con ") + ruta));
    }

    void actualizacionQueFuncionaDesconectaYLaSiguienteReconecta()
    {
        // An empty string means success. A failure comes back as text, as the next case shows.
        QCOMPARE(m_datos->Actualizacion_BD(QStringLiteral("INSERT INTO PRUEBA_SESION VALUES (1, 'uno')")), QString());
        QVERIFY(!m_sesion->BaseDatosTesela8.conectada());
        // The row is visible from outside, so the work was committed before the connection closed
        // and not lost with it.
        QCOMPARE(contarFuera(QStringLiteral("SELECT COUNT(*) FROM PRUEBA_SESION WHERE ID = 1")), 1);
        // The next statement finds the connection closed and opens it again.
        FbSentencia q(m_sesion->BaseDatosTesela8, QStringLiteral("SELECT NOMBRE FROM PRUEBA_SESION WHERE ID = :ID"));
        q.setParametro(QStringLiteral("ID"), 1);
        q.ejecutar();
        QCOMPARE(q.valor(0).toString(), QStringLiteral("uno"));
        // The reopening has to use the stored host user again, and the company loaded by init must
        // survive the disconnection.
        QCOMPARE(m_sesion->BaseDatosTesela8.usuario(), BaseDatosPrueba::kUsuarioHost);
        QVERIFY(m_datos->empresa().cargada);
    }

    void actualizacionQueFallaDevuelveElTextoYSigueConectada()
    {
        const QString sql = QStringLiteral("INSERT INTO NO_EXISTE VALUES (1)");
        const QString r = m_datos->Actualizacion_BD(sql);
        // The statement is appended after a line break, so whoever receives the text can see which
        // SQL failed.
        QVERIFY(r.endsWith(QStringLiteral("\r\n") + sql));
        QVERIFY(r.contains(QStringLiteral("NO_EXISTE")));
        QVERIFY(m_sesion->BaseDatosTesela8.conectada());
        // The failure is reported through the result alone; showing it is left to the caller.
        QVERIFY(m_dlg->llamadas.isEmpty());
        // The session's own one keeps the connection on success.
        QCOMPARE(m_sesion->Actualizacion_BD(QStringLiteral("INSERT INTO PRUEBA_SESION VALUES (2, 'dos')")), QString());
        QVERIFY(m_sesion->BaseDatosTesela8.conectada());
    }

    void commitContestadoNoDejaElTrabajoPendiente()
    {
        m_sesion->BaseDatosTesela8.ejecutar(QStringLiteral("INSERT INTO PRUEBA_SESION VALUES (3, 'tres')"));
        // The answer is queued before the call, because Commit(true) asks and takes it while
        // running.
        m_dlg->responder(T::SiNo, false);
        QVERIFY(!m_sesion->Commit(true));
        QCOMPARE(m_dlg->llamadas.last().texto, QStringLiteral("¿ Confirmar cambios ?"));
        // Answering no leaves the transaction open with the row in it: nothing is undone, and
        // outside readers still count 0.
        QVERIFY(m_sesion->BaseDatosTesela8.transaccionActiva());
        QCOMPARE(contarFuera(QStringLiteral("SELECT COUNT(*) FROM PRUEBA_SESION WHERE ID = 3")), 0);
        QVERIFY(m_sesion->Commit(false));
        QCOMPARE(contarFuera(QStringLiteral("SELECT COUNT(*) FROM PRUEBA_SESION WHERE ID = 3")), 1);
        // Without a transaction there is nothing to ask.
        m_sesion->BaseDatosTesela8.commit();
        const auto antes = m_dlg->llamadas.size();
        // Having nothing to commit gives false, the same result as a refusal. The unchanged number
        // of boxes is what tells the two apart here.
        QVERIFY(!m_sesion->Commit(true));
        QCOMPARE(m_dlg->llamadas.size(), antes);
    }

    void rollbackContestadoSiDescartaTodo()
    {
        m_sesion->BaseDatosTesela8.ejecutar(QStringLiteral("INSERT INTO PRUEBA_SESION VALUES (4, 'cuatro')"));
        m_dlg->responder(T::SiNo, true);
        QVERIFY(m_sesion->Rollback(true));
        QCOMPARE(m_dlg->llamadas.last().texto, QStringLiteral("¿ Cancelar cambios ?"));
        QVERIFY(!m_sesion->BaseDatosTesela8.transaccionActiva());
        // Read on the session's own connection, which would still see its uncommitted insert. A
        // count of 0 there means the row is really gone.
        FbSentencia q(m_sesion->BaseDatosTesela8, QStringLiteral("SELECT COUNT(*) FROM PRUEBA_SESION WHERE ID = 4"));
        q.ejecutar();
        QCOMPARE(q.valor(0).toInt(), 0);
    }

    void conflictoDeBloqueoSeAvisaUnaVez()
    {
        m_sesion->BaseDatosTesela8.ejecutar(QStringLiteral("INSERT INTO PRUEBA_SESION VALUES (5, 'cinco')"));
        // The other attachment can only update row 5 once it is committed.
        m_sesion->BaseDatosTesela8.commitRetaining();
        FbConexion otro;
        otro.conectar(m_ruta, BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost);
        // Left uncommitted on purpose: until the rollback at the end, this update holds the row.
        // Both attachments run in one thread, so the session's statement has to fail at once; if
        // it waited, the rollback that frees the row would never be reached.
        otro.ejecutar(QStringLiteral("UPDATE PRUEBA_SESION SET NOMBRE = 'suyo' WHERE ID = 5"));
        bool abortado = false;
        // TratarErrorBaseDatos may leave by throwing AbortoSilencioso, as the next case checks.
        // Proteger keeps that inside, and the count of one box shows that it doesn't report the
        // error a second time.
        Proteger([&] {
            try {
                m_sesion->BaseDatosTesela8.ejecutar(QStringLiteral("UPDATE PRUEBA_SESION SET NOMBRE = 'mío' WHERE ID = 5"));
            } catch (...) {
                // Set before the handler runs, because a throw from it would skip anything placed
                // after.
                abortado = true;
                TratarErrorBaseDatos(std::current_exception());
            }
        });
        QVERIFY(abortado);
        QCOMPARE(m_dlg->llamadas.size(), 1);
        const auto &l = m_dlg->llamadas.first();
        QCOMPARE(l.tipo, T::AvisoError);
        QCOMPARE(l.corto, QStringLiteral("Aviso"));
        // The breaks are bare carriage returns, and the engine's text follows in parentheses. The
        // comparison is exact, so a change of wording or of line ends in the module shows up here.
        QVERIFY(l.texto.startsWith(QStringLiteral(
            "Coincidencia en el uso del registro.\rOtro usuario lo tiene en uso.\rInténtelo de nuevo.    -No es un error-\r"
            "---------------------------------------\rError/Excepción FireBird: (")));
        QVERIFY(l.texto.endsWith(QLatin1Char(')')));
        otro.rollback();
    }

    void codigoDesconocidoSeMuestraEnDecimal()
    {
        try {
            m_sesion->BaseDatosTesela8.ejecutar(QStringLiteral("SELECT * FROM TABLA_QUE_NO_EXISTE"));
            QFAIL("debía fallar");
        } catch (...) {
            // The exception that comes out tells the caller to stop without a further box, the
            // user having already seen this one.
            QVERIFY_THROWS_EXCEPTION(AbortoSilencioso, TratarErrorBaseDatos(std::current_exception()));
        }
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.first().tipo, T::Aviso);
        QCOMPARE(m_dlg->llamadas.first().titulo, QStringLiteral("Aviso"));
        QVERIFY(m_dlg->llamadas.first().texto.startsWith(QStringLiteral("Error/Excepción FireBird: 335544569\r\n\r\n")));
    }

    void baseDeDatosInexistente()
    {
        ParametrosSesion p = parametros(BaseDatosPrueba::carpetaTemporal() + QStringLiteral("/no-existe.fdb"));
        m_datos->GuardarParametros(p);
        // AbrirBaseDeDatos reports its own failure with one box and a false result, where a bare
        // FbConexion throws, as the second half of the case shows.
        QVERIFY(!m_datos->AbrirBaseDeDatos());
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.first().tipo, T::Informacion);
        QVERIFY(m_dlg->llamadas.first().texto.startsWith(QStringLiteral("Error al conectar con ") + p.RutaBaseDatos
                                                         + QStringLiteral("\r\n")));
        // The connection error itself is reported by its code.
        try {
            FbConexion c;
            c.conectar(p.RutaBaseDatos, BaseDatosPrueba::kUsuarioHost, QString());
        } catch (const FbError &e) {
            const MensajeErrorBD m = MensajeDeErrorBD(e);
            QCOMPARE(m.corto, QStringLiteral("Error al abrir la Base de Datos"));
            QVERIFY(m.largo.contains(QStringLiteral("I/O error during \"open\"")));
            // The way out when all is well. Reaching the QFAIL below means that the connection
            // raised no FbError.
            return;
        }
        QFAIL("debía fallar la conexión");
    }

    void tablaDeMensajes_data()
    {
        // MSG stands in for the engine's text. The notices about a busy record or a duplicate key
        // wrap it in parentheses and the other rows leave it bare, so the two forms can't share
        // one expected string.
        QTest::addColumn<long>("codigo");
        QTest::addColumn<QString>("corto");
        QTest::addColumn<QString>("largo");
        const QString sep = QStringLiteral("\r---------------------------------------\rError/Excepción FireBird: ");
        QTest::newRow("344") << 335544344L << "Error al abrir la Base de Datos"
            << QStringLiteral("El sistema no puede hallar la Base de Datos especificada.\r\nCompruebe que la ruta es correcta, el fichero existe\r\ny el usuario tiene permisos de acceso.\rSe cerrará la aplicación.") + sep + "MSG";
        const QString c345 = QStringLiteral("Coincidencia en el uso del registro.\rOtro usuario lo tiene en uso.\rInténtelo de nuevo.    -No es un error-") + sep + "(MSG)";
        for (long c : {335544345L, 335544336L, 335544451L, 335544878L})
            QTest::newRow(qPrintable(QString::number(c))) << c << "Aviso" << c345;
        QTest::newRow("375") << 335544375L << "No hay acceso a la Base de Datos"
            << QStringLiteral("La base de datos no existe o \r\nel servidor de FireBird está desactivado.") + sep + "MSG";
        QTest::newRow("665") << 335544665L << "Aviso"
            << QStringLiteral("Clave primaria duplicada.\rYa existe un registro igual al selecionado (con el mismo ID).\rIntente esta operación de nuevo.    -No es un error-") + sep + "(MSG)";
        QTest::newRow("721") << 335544721L << "No hay acceso al equipo servidor"
            << QStringLiteral("No se ha podido establecer conexión ya que el equipo\r\nde destino ha denegado activamente dicha conexión.\r\nCompruebe el estado de su red y sus permisos dentro de la misma.") + sep + "MSG";
        QTest::newRow("741") << 335544741L << "Se ha perdido la conexión con el servidor de FireBird"
            << QStringLiteral("Se perdió la conexión con el servidor de FireBird.\r\nRevise el equipo Servidor y compruebe que tiene\r\nactivo el servidor de FireBird. (Panel de Control/FireBird Server Manager)") + sep + "MSG";
        // A code without an entry has an empty short text and falls back to the number, a blank
        // line and the engine's text.
        QTest::newRow("otro") << 335544321L << "" << QStringLiteral("Error/Excepción FireBird: 335544321\r\n\r\nMSG");
    }
    void tablaDeMensajes()
    {
        QFETCH(long, codigo);
        QFETCH(QString, corto);
        QFETCH(QString, largo);
        // The error carries two codes, and the second has an entry of its own in the table. Only
        // the first may decide: if the second did, row 344 would come back as "Aviso" instead of
        // the text about opening the database.
        const MensajeErrorBD m = MensajeDeErrorBD(FbError({codigo, 335544451L}, QStringLiteral("MSG")));
        QCOMPARE(m.corto, corto);
        QCOMPARE(m.largo, largo);
        // The simple notice is for codes without a short text, so in this table it is true just
        // for the row "otro".
        QCOMPARE(m.avisoSimple, corto.isEmpty());
    }

    void excepcionesGenerales()
    {
        QVERIFY_THROWS_EXCEPTION(AbortoSilencioso, TratarExcepcion(std::make_exception_ptr(std::bad_alloc())));
        QCOMPARE(m_dlg->llamadas.last().corto, QStringLiteral("Error de sistema"));
        QVERIFY(m_dlg->llamadas.last().texto.startsWith(QStringLiteral("No hay memoria suficiente\r\r")));
        QVERIFY_THROWS_EXCEPTION(AbortoSilencioso, TratarExcepcion(std::make_exception_ptr(
                                     std::system_error(EMFILE, std::generic_category(), "abrir"))));
        QVERIFY(m_dlg->llamadas.last().texto.startsWith(QStringLiteral("No hay recursos suficientes\r\r")));
        // The module's own exception gets a plain notice with its text, without the system error
        // heading of the two cases above.
        QVERIFY_THROWS_EXCEPTION(AbortoSilencioso, TratarExcepcion(std::make_exception_ptr(ErrorCubalia(QStringLiteral("algo raro")))));
        QCOMPARE(m_dlg->llamadas.last().tipo, T::Aviso);
        QCOMPARE(m_dlg->llamadas.last().texto, QStringLiteral("Aviso\r\nalgo raro"));
        const auto antes = m_dlg->llamadas.size();
        // This exception means that the user has already been told, so it passes through again
        // without adding a box.
        QVERIFY_THROWS_EXCEPTION(AbortoSilencioso, TratarExcepcion(std::make_exception_ptr(AbortoSilencioso())));
        QCOMPARE(m_dlg->llamadas.size(), antes);
    }

    void cerrarConexionConfirmaLoPendiente()
    {
        m_sesion->BaseDatosTesela8.ejecutar(QStringLiteral("INSERT INTO PRUEBA_SESION VALUES (6, 'seis')"));
        // A cursor still open must not stop the closing. CerrarConexion has to close it as well as
        // commit the pending insert, which is then counted from outside.
        FbSentencia abierta(m_sesion->BaseDatosTesela8, QStringLiteral("SELECT ID FROM PRUEBA_SESION"));
        abierta.abrir();
        m_datos->CerrarConexion();
        QVERIFY(!m_sesion->BaseDatosTesela8.conectada());
        QVERIFY(!abierta.abierta());
        QCOMPARE(contarFuera(QStringLiteral("SELECT COUNT(*) FROM PRUEBA_SESION WHERE ID = 6")), 1);
    }
};

QTEST_GUILESS_MAIN(TstSesion)
#include "tst_sesion.moc"
