// The Firebird layer against a real embedded database: types, parameters,
// dialect-1 literals, text encoding, transactions and units of work.
#include "core/TextoLatin1.h"
#include "db/FbCliente.h"
#include "db/ScriptSql.h"
#include "tests/support/BaseDatosPrueba.h"

#include <QtTest>

// Checks the database layer from SQL text down to the engine: parameter markers, values sent and
// read back, encoding, and what a commit, a rollback or a failure leaves behind. The tests share
// one scratch copy and two tables made at the start, and open their own connections. Visibility is
// tested with two connections, one writing and the other counting, so an uncommitted row shows up
// as a count of 0. The tests tell their rows apart by ID, because committed rows stay in
// PRUEBA_FILAS for the tests that follow.
class TstFbCliente : public QObject {
    Q_OBJECT
    QString m_ruta;

    // A scratch table every user may write, created by the owner.
    void crearTabla(const QString &ddl, const QString &tabla)
    {
        FbConexion c;
        c.conectar(m_ruta, QStringLiteral("SYSDBA"), QString());
        c.ejecutar(ddl);
        // Firebird carries out table creation at commit, so the table has to be committed before
        // rights on it can be granted.
        c.commitRetaining();
        c.ejecutar(QStringLiteral("GRANT ALL ON %1 TO PUBLIC").arg(tabla));
        c.commit();
    }
    // Counts inside the caller's own transaction, so the connection passed in decides whether
    // pending rows are seen. For a query of one row, ejecutar leaves that row ready to read,
    // without abrir and siguiente.
    int contar(FbConexion &c, const QString &sql)
    {
        FbSentencia q(c, sql);
        q.ejecutar();
        return q.valor(0).toInt();
    }

private slots:
    void initTestCase()
    {
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("fbcliente"));
        // In dialect 1 a NUMERIC of more than 9 digits is stored as a double, while NUMERIC(9,2)
        // is a scaled integer, so IMPORTE and ESCALADO travel in different forms. DATE carries a
        // time as well.
        crearTabla(QStringLiteral("CREATE TABLE PRUEBA_TIPOS (ID INTEGER NOT NULL PRIMARY KEY, CORTO SMALLINT, "
                                  "GRANDE NUMERIC(18,0), DOBLE DOUBLE PRECISION, IMPORTE NUMERIC(15,2), "
                                  "ESCALADO NUMERIC(9,2), FECHA DATE, TEXTO VARCHAR(40), FIJO CHAR(6), "
                                  "NOTAS BLOB SUB_TYPE 1, DATOS BLOB SUB_TYPE 0)"),
                   QStringLiteral("PRUEBA_TIPOS"));
        crearTabla(QStringLiteral("CREATE TABLE PRUEBA_FILAS (ID INTEGER NOT NULL PRIMARY KEY, NOMBRE VARCHAR(20))"),
                   QStringLiteral("PRUEBA_FILAS"));
    }

    // Names come back in capitals, one for each marker and in order of appearance, so a name used
    // twice is listed twice and every ? has its entry. A colon inside quotes or a comment is left
    // alone.
    void tokenizadorDeParametros_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QStringList>("nombres");
        QTest::newRow("simple") << "SELECT * FROM T WHERE A = :Uno AND B = :dos"
                                << "SELECT * FROM T WHERE A = ? AND B = ?" << QStringList{"UNO", "DOS"};
        QTest::newRow("repetido") << "WHERE A = :X OR B = :x" << "WHERE A = ? OR B = ?" << QStringList{"X", "X"};
        QTest::newRow("comillas simples") << "WHERE A = ':NO' AND B = :SI" << "WHERE A = ':NO' AND B = ?"
                                          << QStringList{"SI"};
        QTest::newRow("comillas dobles") << "WHERE A = \"12:30\" AND B=:P" << "WHERE A = \"12:30\" AND B=?"
                                         << QStringList{"P"};
        QTest::newRow("comilla doblada") << "WHERE A = 'it''s :NO' AND B=:P" << "WHERE A = 'it''s :NO' AND B=?"
                                         << QStringList{"P"};
        QTest::newRow("comentario linea") << "SELECT 1 -- :NO\nFROM T WHERE X=:P"
                                          << "SELECT 1 -- :NO\nFROM T WHERE X=?" << QStringList{"P"};
        QTest::newRow("comentario bloque") << "SELECT /* :NO */ :P FROM T" << "SELECT /* :NO */ ? FROM T"
                                           << QStringList{"P"};
        // A ? already in the text takes an empty name, which keeps the list in step with the
        // marker positions.
        QTest::newRow("posicional") << "WHERE A = ? AND B = :B" << "WHERE A = ? AND B = ?" << QStringList{"", "B"};
        // A colon followed by a digit does not start a parameter.
        QTest::newRow("hora sin nombre") << "WHERE A = 1:2" << "WHERE A = 1:2" << QStringList{};
    }
    void tokenizadorDeParametros()
    {
        QFETCH(QString, sql);
        QFETCH(QString, esperado);
        QFETCH(QStringList, nombres);
        QStringList n;
        QCOMPARE(FbSentencia::convertirParametros(sql, &n), esperado);
        QCOMPARE(n, nombres);
    }

    // Procedural code uses the colon for its own variables, so turning :B into ? would break the
    // statement. The kind of statement has to be recognised in lower case and behind leading
    // blanks or comments.
    void ddlYPsqlSeEnvianTalCual()
    {
        QVERIFY(FbSentencia::sinParametros(QStringLiteral("CREATE TRIGGER X FOR T BEFORE INSERT AS BEGIN NEW.A = :B; END")));
        QVERIFY(FbSentencia::sinParametros(QStringLiteral("  execute block as declare x int; begin x = :y; end")));
        QVERIFY(FbSentencia::sinParametros(QStringLiteral("-- comentario\nALTER TABLE T ADD X INTEGER")));
        QVERIFY(!FbSentencia::sinParametros(QStringLiteral("UPDATE T SET A = :A")));
    }

    void tiposIdaYVuelta()
    {
        FbConexion c;
        c.conectar(m_ruta, BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost);
        // The 340 milliseconds are there to show that fractions of a second survive the trip.
        const QDateTime fecha(QDate(2024, 3, 5), QTime(13, 45, 12, 340));
        const QString acentos = QStringLiteral("Ñandú, cigüeña y €: «Água»");
        QString largo;
        // Builds 148,890 characters, more than the 65,535 bytes that fit in one blob segment, so
        // the text has to be written and read in several pieces.
        for (int i = 0; i < 5000; ++i)
            largo += QStringLiteral("línea %1 con acentos áéíóú\r\n").arg(i);
        // The length is given because the first byte is zero; without it the array would end there
        // and be empty.
        const QByteArray binario("\x00\x01\xff\x80 binario", 12);

        FbSentencia ins(c, QStringLiteral(
            "INSERT INTO PRUEBA_TIPOS (ID, CORTO, GRANDE, DOBLE, IMPORTE, ESCALADO, FECHA, TEXTO, FIJO, NOTAS, DATOS) "
            "VALUES (:ID, :CORTO, :GRANDE, :DOBLE, :IMPORTE, :ESCALADO, :FECHA, :TEXTO, :FIJO, :NOTAS, :DATOS)"));
        ins.setParametro(QStringLiteral("ID"), 1);
        ins.setParametro(QStringLiteral("CORTO"), -7);
        ins.setParametro(QStringLiteral("GRANDE"), qlonglong(9000000000LL));
        ins.setParametro(QStringLiteral("DOBLE"), 0.1 + 0.2);
        ins.setParametro(QStringLiteral("IMPORTE"), 1234.56);
        ins.setParametro(QStringLiteral("ESCALADO"), -10.25);
        ins.setParametro(QStringLiteral("FECHA"), fecha);
        ins.setParametro(QStringLiteral("TEXTO"), acentos);
        ins.setParametro(QStringLiteral("FIJO"), QStringLiteral("AB"));
        ins.setParametro(QStringLiteral("NOTAS"), largo);
        ins.setParametro(QStringLiteral("DATOS"), binario);
        ins.ejecutar();
        QCOMPARE(ins.filasAfectadas(), 1);
        // A row with every value null.
        ins.limpiarParametros();
        // With the parameters cleared only ID is set, and those left unset are sent as null.
        ins.setParametro(QStringLiteral("ID"), 2);
        ins.ejecutar();
        c.commitRetaining();

        FbSentencia q(c, QStringLiteral("SELECT * FROM PRUEBA_TIPOS ORDER BY ID"));
        q.abrir();
        QVERIFY(q.siguiente());
        QCOMPARE(q.valor("CORTO").toInt(), -7);
        QCOMPARE(q.valor("GRANDE").toLongLong(), 9000000000LL);
        QCOMPARE(q.valor("DOBLE").toDouble(), 0.1 + 0.2);
        QCOMPARE(q.valor("IMPORTE").toDouble(), 1234.56);
        QCOMPARE(q.valor("ESCALADO").toDouble(), -10.25);
        QCOMPARE(q.valor("FECHA").toDateTime(), fecha);
        QCOMPARE(q.valor("TEXTO").toString(), acentos);
        // The server pads a CHAR(6) with blanks; the value comes back without them.
        QCOMPARE(q.valor("FIJO").toString(), QStringLiteral("AB"));
        QCOMPARE(q.valor("NOTAS").toString(), largo);
        QCOMPARE(q.valor("DATOS").toByteArray(), binario);
        QVERIFY(q.siguiente());
        for (const char *col : {"CORTO", "GRANDE", "DOBLE", "IMPORTE", "FECHA", "TEXTO", "FIJO", "NOTAS", "DATOS"})
            QVERIFY2(q.valor(QString::fromLatin1(col)).isNull(), col);
        QVERIFY(!q.siguiente());

        // The euro sign is kept as the single byte a Windows program writes.
        FbSentencia b(c, QStringLiteral("SELECT CAST(TEXTO AS VARCHAR(40) CHARACTER SET OCTETS) FROM PRUEBA_TIPOS WHERE ID = 1"));
        b.ejecutar();
        const QByteArray bytes = b.valor(0).toByteArray();
        // These are the Windows-1252 bytes; plain ISO 8859-1 has no euro sign and keeps 0x80 for a
        // control character.
        QVERIFY(bytes.contains('\xD1'));   // Ñ
        QVERIFY(bytes.contains('\x80'));   // €
    }

    void textoQueNoCabeSeRechazaSinEscribir()
    {
        FbConexion c;
        c.conectar(m_ruta, BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost);
        FbSentencia ins(c, QStringLiteral("INSERT INTO PRUEBA_FILAS (ID, NOMBRE) VALUES (:ID, :NOMBRE)"));
        ins.setParametro(QStringLiteral("ID"), 500);
        // The first character already falls outside the encoding, and the error has to name
        // exactly that one, U+03A9, along with the text it came from.
        ins.setParametro(QStringLiteral("NOMBRE"), QStringLiteral("Ωmega 中文"));
        try {
            ins.ejecutar();
            QFAIL("se esperaba el rechazo del texto");
        } catch (const ErrorTextoLatin1 &e) {
            QCOMPARE(e.caracter(), QChar(0x03A9));
            QVERIFY(e.texto().contains(QStringLiteral("Ωmega")));
        }
        // Committing after the rejection makes the count meaningful: had the insert been sent with
        // a replaced character, row 500 would now exist.
        c.commitRetaining();
        QCOMPARE(contar(c, QStringLiteral("SELECT COUNT(*) FROM PRUEBA_FILAS WHERE ID = 500")), 0);
    }

    void dialectoUno()
    {
        FbConexion c;
        c.conectar(m_ruta, BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost);
        // In dialect 1 double quotes delimit text, a date with slashes is read month first, so
        // 5/3/2024 is 3 May, and dividing two integers gives 1.5 instead of 1.
        FbSentencia q(c, QStringLiteral("SELECT CAST(\"5/3/2024\" AS DATE), CAST(\"NOW\" AS DATE), 3/2, "
                                        "MON$SQL_DIALECT, RDB$CHARACTER_SET_NAME FROM MON$DATABASE, RDB$DATABASE"));
        q.ejecutar();
        QCOMPARE(q.valor(0).toDateTime(), QDateTime(QDate(2024, 5, 3), QTime(0, 0)));
        // NOW keeps its time of day in a dialect 1 DATE. The margin of 120 seconds allows for a
        // slow run but would not let a bare date through, except just after midnight.
        QVERIFY(qAbs(q.valor(1).toDateTime().secsTo(QDateTime::currentDateTime())) < 120);
        QCOMPARE(q.valor(2).toDouble(), 1.5);
        QCOMPARE(q.valor(3).toInt(), 1);
        QCOMPARE(q.valor(4).toString().trimmed(), QStringLiteral("ISO8859_1"));
        // A DATE column is a warning in dialect 1, never an error.
        FbConexion dueno;
        dueno.conectar(m_ruta, QStringLiteral("SYSDBA"), QString());
        dueno.ejecutar(QStringLiteral("CREATE TABLE PRUEBA_FECHA (F DATE)"));
        dueno.commit();
    }

    void conexionConjuntoCaracteresYAislamiento()
    {
        FbConexion c;
        c.conectar(m_ruta, BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost);
        const BaseDatosPrueba::Adjunto ad = BaseDatosPrueba::adjuntoActual(c);
        QCOMPARE(ad.usuario, BaseDatosPrueba::kUsuarioHost);
        QCOMPARE(ad.juegoCaracteres, 21);   // ISO8859_1
        QCOMPARE(ad.aislamiento, 2);        // read committed, record version
        QCOMPARE(ad.esperaBloqueo, 0);      // nowait
    }

    void commitRetainingVistoDesdeOtraConexion()
    {
        FbConexion a, b;
        a.conectar(m_ruta, BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost);
        b.conectar(m_ruta, BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost);
        FbSentencia ins(a, QStringLiteral("INSERT INTO PRUEBA_FILAS (ID, NOMBRE) VALUES (?, ?)"));
        ins.setParametro(0, 10);
        ins.setParametro(1, QStringLiteral("diez"));
        ins.ejecutar();
        // This count opens a transaction on b that stays open. The later count of 1 comes from the
        // same transaction, which works because each read sees whatever is committed by then.
        QCOMPARE(contar(b, QStringLiteral("SELECT COUNT(*) FROM PRUEBA_FILAS WHERE ID = 10")), 0);
        a.commitRetaining();
        QVERIFY(a.transaccionActiva());
        QCOMPARE(contar(b, QStringLiteral("SELECT COUNT(*) FROM PRUEBA_FILAS WHERE ID = 10")), 1);
        // The same prepared statement keeps working after the commit retaining.
        ins.setParametro(0, 11);
        ins.ejecutar();
        // Undoes row 11 only, since row 10 was made permanent by the commit retaining.
        a.rollback();
        QCOMPARE(contar(b, QStringLiteral("SELECT COUNT(*) FROM PRUEBA_FILAS WHERE ID = 11")), 0);
    }

    void conflictoDeBloqueoDesdeOtraConexion()
    {
        FbConexion a, b;
        a.conectar(m_ruta, BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost);
        b.conectar(m_ruta, BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost);
        a.ejecutar(QStringLiteral("INSERT INTO PRUEBA_FILAS (ID, NOMBRE) VALUES (20, 'veinte')"));
        a.commitRetaining();
        // Left uncommitted so that b holds row 20. Transactions do not wait for locks, so the
        // update from a fails at once; with waiting it would hang here, because b is released only
        // at the end of this same thread.
        b.ejecutar(QStringLiteral("UPDATE PRUEBA_FILAS SET NOMBRE = 'otro' WHERE ID = 20"));
        FbSentencia upd(a, QStringLiteral("UPDATE PRUEBA_FILAS SET NOMBRE = :N WHERE ID = 20"));
        upd.setParametro(QStringLiteral("N"), QStringLiteral("mío"));
        try {
            upd.ejecutar();
            QFAIL("se esperaba un conflicto de bloqueo");
        } catch (const FbError &e) {
            // The engine may report the clash under either of these two codes, so both are
            // accepted.
            QVERIFY2(e.codigo() == 335544336 || e.codigo() == 335544345, qPrintable(QString::number(e.codigo())));
            QVERIFY(!e.mensaje().isEmpty());
            QVERIFY(e.codigos().size() >= 2);
        }
        // Lets go of row 20 and drops the change made by b.
        b.rollback();
    }

    void unidadDeTrabajo()
    {
        FbConexion a, b;
        a.conectar(m_ruta, BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost);
        b.conectar(m_ruta, BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost);
        // Work pending before the operation is not touched by its failure.
        a.ejecutar(QStringLiteral("INSERT INTO PRUEBA_FILAS (ID, NOMBRE) VALUES (30, 'antes')"));
        try {
            UnidadTrabajo ut(a);
            a.ejecutar(QStringLiteral("INSERT INTO PRUEBA_FILAS (ID, NOMBRE) VALUES (31, 'dentro')"));
            // While a unit is open an automatic commit does nothing, so b must still count neither
            // row.
            a.commitAutomatico();   // held back
            QCOMPARE(contar(b, QStringLiteral("SELECT COUNT(*) FROM PRUEBA_FILAS WHERE ID IN (30, 31)")), 0);
            // Repeats key 30 and throws, so confirmar is never reached and the unit is undone as
            // it goes out of scope.
            a.ejecutar(QStringLiteral("INSERT INTO PRUEBA_FILAS (ID, NOMBRE) VALUES (30, 'duplicada')"));
            ut.confirmar();
            QFAIL("la clave duplicada debía fallar");
        } catch (const FbError &e) {
            QCOMPARE(e.codigo(), 335544665L);
        }
        // The failed unit must also lower the count of open units; if it stayed at 1, later
        // automatic commits would be held back for good.
        QCOMPARE(a.unidadesAbiertas(), 0);
        // Counted on a itself, because b could not tell an undone row from one that is only
        // uncommitted.
        QCOMPARE(contar(a, QStringLiteral("SELECT COUNT(*) FROM PRUEBA_FILAS WHERE ID = 31")), 0);
        QCOMPARE(contar(a, QStringLiteral("SELECT COUNT(*) FROM PRUEBA_FILAS WHERE ID = 30")), 1);

        {
            UnidadTrabajo ut(a);
            a.ejecutar(QStringLiteral("INSERT INTO PRUEBA_FILAS (ID, NOMBRE) VALUES (32, 'bien')"));
            {
                UnidadTrabajo interna(a);
                a.ejecutar(QStringLiteral("INSERT INTO PRUEBA_FILAS (ID, NOMBRE) VALUES (33, 'interna')"));
                interna.confirmar();   // the outer one still holds the commit back
            }
            QCOMPARE(contar(b, QStringLiteral("SELECT COUNT(*) FROM PRUEBA_FILAS WHERE ID IN (32, 33)")), 0);
            ut.confirmar();
        }
        // Confirming the outer unit commits everything pending on the connection, so row 30,
        // written before either unit, arrives together with 32 and 33.
        QCOMPARE(contar(b, QStringLiteral("SELECT COUNT(*) FROM PRUEBA_FILAS WHERE ID IN (30, 32, 33)")), 3);
    }

    // Statements that fail while preparing, binding, fetching, or that go
    // with their cursor open leave nothing behind on the server, and a
    // statement that failed at a fetch can be opened again.
    void sentenciasQueFallanNoDejanNadaAbierto()
    {
        FbConexion c;
        c.conectar(m_ruta, BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost);
        // The two names decide where the cast below fails: '7' converts to an integer and 'siete'
        // does not.
        c.ejecutar(QStringLiteral("INSERT INTO PRUEBA_FILAS VALUES (901, '7')"));
        c.ejecutar(QStringLiteral("INSERT INTO PRUEBA_FILAS VALUES (902, 'siete')"));
        c.commitRetaining();
        const QString cuenta = QStringLiteral(
            "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
        auto sentenciasVivas = [&] {
            // The monitoring tables are frozen at their first read in a transaction, so without
            // this commit the second count would simply repeat the first.
            c.commit();   // a fresh look at the monitoring tables
            return contar(c, cuenta);
        };
        // The counting statement may count itself, but it does so both times, so the two figures
        // can be compared.
        const int antes = sentenciasVivas();
        // Repeating makes a leak stand out: one statement left behind in each round would add 20
        // to the count.
        for (int vuelta = 0; vuelta < 20; ++vuelta) {
            {
                // Fails while preparing, since the table does not exist.
                FbSentencia q(c, QStringLiteral("SELECT X FROM NO_EXISTE"));
                QVERIFY_THROWS_EXCEPTION(FbError, q.ejecutar());
            }
            {
                FbSentencia q(c, QStringLiteral("SELECT ID FROM PRUEBA_FILAS WHERE ID = :ID"));
                q.setParametro(QStringLiteral("ID"), QStringLiteral("no es un número"));
                // Any standard exception will do here, because the text may be turned down before
                // it is sent or by the engine.
                QVERIFY_THROWS_EXCEPTION(std::exception, q.ejecutar());
            }
            {
                FbSentencia q(c, QStringLiteral(
                    "SELECT ID, CAST(NOMBRE AS INTEGER) FROM PRUEBA_FILAS WHERE ID >= :DESDE ORDER BY ID"));
                q.setParametro(QStringLiteral("DESDE"), 901);
                q.abrir();
                QVERIFY(q.siguiente());
                QCOMPARE(q.valor(1).toInt(), 7);
                // The order by ID puts 901 first, so the first fetch works and the failure comes
                // at the second, with the cursor already open.
                QVERIFY_THROWS_EXCEPTION(FbError, q.siguiente());
                q.setParametro(QStringLiteral("DESDE"), 901);
                // Opening again after the failed fetch must start from the first row, which shows
                // that the broken cursor was closed.
                q.abrir();
                QVERIFY(q.siguiente());
                QCOMPARE(q.valor(0).toInt(), 901);
            }
            {
                // The object goes out of scope with rows still unread, so its destructor has to
                // close the cursor and release the statement.
                FbSentencia q(c, QStringLiteral("SELECT ID FROM PRUEBA_FILAS"));
                q.abrir();
                QVERIFY(q.siguiente());
            }
        }
        QCOMPARE(sentenciasVivas(), antes);
        c.ejecutar(QStringLiteral("DELETE FROM PRUEBA_FILAS WHERE ID IN (901, 902)"));
        c.commit();
    }

    void guionesConTerminadores()
    {
        // The SET TERM lines change the terminator and are not returned. Between them only ^ ends
        // a statement, which keeps the semicolons of the procedure, quoted or not, inside one
        // piece.
        const QStringList s = ScriptSql::dividir(QStringLiteral(
            "-- cabecera\nCREATE TABLE A (X INTEGER);\nINSERT INTO A VALUES (1); /* nada */\n"
            "SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN INSERT INTO A VALUES (';'); END^\nSET TERM ; ^\n"
            "INSERT INTO A VALUES (2);\n-- solo un comentario\n"));
        // Table, insert, procedure and insert make four. The closing comment has no statement to
        // belong to and is dropped, while the heading stays with the table that follows it.
        QCOMPARE(s.size(), 4);
        QCOMPARE(s.at(0), QStringLiteral("-- cabecera\nCREATE TABLE A (X INTEGER)"));
        QCOMPARE(s.at(2), QStringLiteral("CREATE PROCEDURE P AS BEGIN INSERT INTO A VALUES (';'); END"));
        QCOMPARE(s.at(3), QStringLiteral("INSERT INTO A VALUES (2)"));
    }

    // Despite the name, the set includes the Windows additions: the euro sign, curly quotes, dash
    // and ellipsis fit. The emoji takes two QChar units, and both lie outside the set.
    void latin1Codificador_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("cabe");
        QTest::newRow("ascii") << "ABC 123" << true;
        QTest::newRow("acentos") << "áéíóú ÁÉÍÓÚ ñÑ üÜ çÇ ºª ¿¡" << true;
        QTest::newRow("euro y comillas") << "€ “x” – …" << true;
        QTest::newRow("griego") << "Ω" << false;
        QTest::newRow("emoji") << "ok 🍺" << false;
    }
    void latin1Codificador()
    {
        QFETCH(QString, texto);
        QFETCH(bool, cabe);
        QCOMPARE(TextoLatin1::representable(texto), cabe);
        // A text that fits has to survive the round trip unchanged; one that does not must throw,
        // never come back with a substitute character.
        if (cabe)
            QCOMPARE(TextoLatin1::decodificar(TextoLatin1::codificar(texto)), texto);
        else
            QVERIFY_THROWS_EXCEPTION(ErrorTextoLatin1, TextoLatin1::codificar(texto));
    }
};

// No windows are used, so the tests also run on a machine without a display.
QTEST_GUILESS_MAIN(TstFbCliente)
#include "tst_fbcliente.moc"
