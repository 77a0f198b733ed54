// The host stand-in as the module finds it: dialect, character set, every
// table, the user functions, the grants and the seed data.
#include "db/FbCliente.h"
#include "host/EsquemaHost.h"
#include "host/SembradoHost.h"
#include "tests/support/BaseDatosPrueba.h"

#include <QtTest>

class TstEsquema : public QObject {
    Q_OBJECT
    QString m_ruta;
    FbConexion m_c;

    // Runs a query without parameters and hands back its first column. It reads the value straight
    // after ejecutar, with no fetch loop, so it suits queries that give exactly one row, such as
    // counts or a select from RDB$DATABASE.
    QVariant uno(const QString &sql)
    {
        FbSentencia q(m_c, sql);
        q.ejecutar();
        return q.valor(0);
    }

private slots:
    void initTestCase()
    {
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("esquema"));
        // The host user matters here: the owner could read each table without any grant, and the
        // read check below would prove nothing.
        m_c.conectar(m_ruta, BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost);
    }

    void dialectoYJuegoDeCaracteres()
    {
        // In dialect 1 a DATE also carries a time of day. The F_STRIPTIME case below relies on it
        // when it casts '3/5/2024 13:45' to DATE.
        QCOMPARE(uno(QStringLiteral("SELECT MON$SQL_DIALECT FROM MON$DATABASE")).toInt(), 1);
        // System names are fixed-width CHAR columns padded with blanks, hence the trim.
        QCOMPARE(uno(QStringLiteral("SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE")).toString().trimmed(),
                 QStringLiteral("ISO8859_1"));
    }

    void todasLasTablasEstanYElUsuarioDelHostLasLee()
    {
        const QStringList tablas = EsquemaHost::tablas();
        // A floor, not the exact count: with an empty list the loop below would pass without
        // checking anything.
        QVERIFY(tablas.size() > 50);
        for (const QString &t : tablas) {
            FbSentencia q(m_c, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T"));
            // Firebird stores unquoted names in upper case and this comparison is case sensitive.
            q.setParametro(QStringLiteral("T"), t.toUpper());
            q.ejecutar();
            QVERIFY2(q.valor(0).toInt() == 1, qPrintable(t));
            // Granted to PUBLIC: the host user (not the owner) may read it.
            FbSentencia s(m_c, QStringLiteral("SELECT FIRST 1 * FROM ") + t.toUpper());
            // A table without rows passes too, since the result of the fetch is not looked at. An
            // FbError becomes a failure that names the table.
            try {
                s.abrir();
                s.siguiente();
                s.cerrar();
            } catch (const FbError &e) {
                QFAIL(qPrintable(t + QStringLiteral(": ") + e.mensaje()));
            }
        }
    }

    void dominios()
    {
        for (const char *d : {"TNXID", "TNXCODIGO4", "TNXNOMBRE", "TNXOBSERVACIONES", "TNXFECHA", "TNXLOGICO",
                              "TNXCANTIDAD", "TNXPORCENTAJE", "TNXESTADO1"}) {
            FbSentencia q(m_c, QStringLiteral("SELECT COUNT(*) FROM RDB$FIELDS WHERE RDB$FIELD_NAME = :D"));
            q.setParametro(QStringLiteral("D"), QString::fromLatin1(d));
            q.ejecutar();
            QVERIFY2(q.valor(0).toInt() == 1, d);
        }
    }

    void funcionesDeUsuario_data()
    {
        QTest::addColumn<QString>("expresion");
        // The type held in the QVariant matters as well as its value: it selects the comparison
        // made in funcionesDeUsuario.
        QTest::addColumn<QVariant>("esperado");
        // The date literal is read month first: '3/5/2024' is 5 March, as the month and day cases
        // also expect (3 and 5).
        QTest::newRow("striptime") << "F_STRIPTIME(CAST('3/5/2024 13:45' AS DATE))"
                                   << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        QTest::newRow("fixedpoint") << "F_FIXEDPOINT(2.5, 2)" << QVariant(QStringLiteral("2.50"));
        // Rounds rather than cuts: 2.345 gives 2.35, where cutting would give 2.34.
        QTest::newRow("fixedpoint redondeo") << "F_FIXEDPOINT(2.345, 2)" << QVariant(QStringLiteral("2.35"));
        QTest::newRow("isdivisibleby") << "F_ISDIVISIBLEBY(10, 5)" << QVariant(1);
        QTest::newRow("no divisible") << "F_ISDIVISIBLEBY(10, 3)" << QVariant(0);
        // Truncation goes towards zero: -2.7 gives -2, where rounding down would give -3.
        QTest::newRow("truncate") << "F_TRUNCATE(-2.7)" << QVariant(-2);
        QTest::newRow("truncate positivo") << "F_TRUNCATE(2.7)" << QVariant(2);
        QTest::newRow("year") << "F_YEAR(CAST('3/5/2024' AS DATE))" << QVariant(2024);
        QTest::newRow("month") << "F_MONTH(CAST('3/5/2024' AS DATE))" << QVariant(3);
        QTest::newRow("day") << "F_DAYOFMONTH(CAST('3/5/2024' AS DATE))" << QVariant(5);
        QTest::newRow("left") << "F_LEFT('Cervezas', 4)" << QVariant(QStringLiteral("Cerv"));
        QTest::newRow("right") << "F_RIGHT('Cervezas', 3)" << QVariant(QStringLiteral("zas"));
        // Five characters, and five bytes in ISO8859_1; in UTF-8 the ñ would take two and make six
        // bytes.
        QTest::newRow("length") << "F_STRINGLENGTH('Añejo')" << QVariant(5);
        QTest::newRow("replace") << "F_STRREPLACE('a-b-c', '-', '+')" << QVariant(QStringLiteral("a+b+c"));
        QTest::newRow("crlf") << "F_CRLF()" << QVariant(QStringLiteral("\r\n"));
    }
    void funcionesDeUsuario()
    {
        QFETCH(QString, expresion);
        QFETCH(QVariant, esperado);
        const QVariant v = uno(QStringLiteral("SELECT ") + expresion + QStringLiteral(" FROM RDB$DATABASE"));
        // Texts are compared untrimmed, so padding added by a function fails the case. Whole
        // numbers go through toLongLong, whatever integer width the database returns.
        if (esperado.typeId() == QMetaType::QString)
            QCOMPARE(v.toString(), esperado.toString());
        else if (esperado.typeId() == QMetaType::QDateTime)
            QCOMPARE(v.toDateTime(), esperado.toDateTime());
        else
            QCOMPARE(v.toLongLong(), esperado.toLongLong());
    }

    void datosDeSiembra()
    {
        // The identity exchange row that every money display relies on.
        FbSentencia q(m_c, QStringLiteral(
            "SELECT C.CAMBIOVENTAS, C.CAMBIOCOMPRAS, M.DECIMALESVISUALIZAR, M.SIMBOLO FROM EMPRESAS E "
            "JOIN CAMBIODIVISAS C ON C.MONEDAINICIO = E.MONEDABASE AND C.MONEDAFIN = E.MONEDABASE "
            "JOIN MONEDAS M ON M.IDMONEDAS = E.MONEDABASE WHERE E.IDEMPRESAS = 1"));
        // The joins are inner ones: company 1, its base currency and that currency's exchange row
        // to itself must all exist to give a row. Rates of 1 leave an amount unchanged.
        q.ejecutar();
        QCOMPARE(q.valor(0).toDouble(), 1.0);
        QCOMPARE(q.valor(1).toDouble(), 1.0);
        QCOMPARE(q.valor(2).toInt(), 2);
        QCOMPARE(q.valor(3).toString().trimmed(), QStringLiteral("€"));
        QVERIFY(uno(QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE UPPER(NOMBRE) IN ('SYSDBA', 'TESELA')")).toInt() >= 2);
        for (const char *t : {"CLIENTES", "ARTICULOS", "LOTES", "LOTESALMACEN", "RUTAS", "REPARTIDORES", "ALMACENES",
                              "PEDIDOSVENTA", "LINEASPEDIDOVENTA", "ALBARANESVENTA", "LINEASALBARANVENTA",
                              "FACTURASVENTA", "DOCUMENTOSCOBRO", "CLIENTESRUTAS", "DIRECCIONESENVIO"})
            QVERIFY2(uno(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)).toInt() > 0, t);
        // Some orders are still pending: no load yet.
        QVERIFY(uno(QStringLiteral("SELECT COUNT(*) FROM PEDIDOSVENTA WHERE NUMEROREPARTO IS NULL OR NUMEROREPARTO = 0")).toInt() > 0);
    }

    // Seeds 7, 7 and 8: the equal pair shows that the data repeat, and the third that the seed
    // really has an effect, since constant data would pass the first comparison alone.
    void siembraDeterminista()
    {
        // The same seed gives the same data.
        auto huella = [](const QString &ruta) {
            FbConexion c;
            c.conectar(ruta, QStringLiteral("SYSDBA"), QString());
            // Three figures stand for the whole data: a row count, a stock sum and the last
            // customer name. As texts in one list they compare in a single step.
            FbSentencia q(c, QStringLiteral(
                "SELECT (SELECT COUNT(*) FROM LINEASALBARANVENTA), (SELECT SUM(CANTIDADSTOCK1) FROM LOTESALMACEN), "
                "(SELECT MAX(NOMBRE) FROM CLIENTES) FROM RDB$DATABASE"));
            q.ejecutar();
            return QStringList{q.valor(0).toString(), q.valor(1).toString(), q.valor(2).toString()};
        };
        auto crear = [](const QString &nombre, quint32 semilla) {
            // The process id keeps runs at the same time from sharing a file.
            const QString ruta = BaseDatosPrueba::carpetaTemporal() + QStringLiteral("/%1-%2.fdb")
                                     .arg(nombre).arg(QCoreApplication::applicationPid());
            EsquemaHost::crear(ruta, QStringLiteral("SYSDBA"), QString());
            FbConexion c;
            c.conectar(ruta, QStringLiteral("SYSDBA"), QString());
            SembradoHost::sembrar(c, SembradoHost::Escala::Tiny, semilla);
            // huella reads through another connection, which sees only committed rows.
            c.commit();
            return ruta;
        };
        const QString a = crear(QStringLiteral("semilla-a"), 7), b = crear(QStringLiteral("semilla-b"), 7),
                      c = crear(QStringLiteral("semilla-c"), 8);
        QCOMPARE(huella(a), huella(b));
        QVERIFY(huella(a) != huella(c));
        for (const QString &f : {a, b, c})
            QFile::remove(f);
    }
};

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstEsquema)
#include "tst_esquema.moc"
