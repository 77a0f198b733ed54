// Every key the stand-in seeds with an explicit id leaves its generator past
// it: the next row the host or the module draws never meets a seeded one
// (a promotion copied on the demo data once met the seeded promotion 801).
#include "db/FbCliente.h"
#include "tests/support/BaseDatosPrueba.h"

#include <QtTest>

// Checks Firebird generators against the ids stored in their tables, working on copies of the
// template databases. The data-driven test reads the generator names from the system tables, so a
// new GENID generator is covered without touching this code, and it compares each one with the
// highest id of its table. The other test draws ids through real inserts, commits, and counts the
// rows from outside its own connection.
class TstGeneradores : public QObject {
    Q_OBJECT

private slots:
    void cadaGeneradorPasaElMayorIdDeSuTabla_data()
    {
        QTest::addColumn<QString>("origen");
        QTest::addColumn<int>("minimoComprobados");
        QTest::newRow("escala de pruebas") << BaseDatosPrueba::plantilla() << 50;
        QTest::newRow("escala demo") << QStringLiteral(CUBALIA_PLANTILLA_DEMO) << 50;
    }

    void cadaGeneradorPasaElMayorIdDeSuTabla()
    {
        QFETCH(QString, origen);
        QFETCH(int, minimoComprobados);
        const QString ruta = BaseDatosPrueba::copiaDe(origen, QStringLiteral("generadores"));
        FbConexion c;
        c.conectar(ruta, QStringLiteral("SYSDBA"), QString());
        QStringList generadores;
        {
            // System names are blank-padded CHAR columns; without TRIM the padding would end up in
            // the table name cut from them.
            FbSentencia q(c, QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS "
                                            "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$GENERATOR_NAME STARTING WITH 'GENID'"));
            q.abrir();
            while (q.siguiente())
                generadores << q.valor(0).toString();
        }
        int comprobados = 0;
        // Laggards are gathered rather than failing at the first, so one run names them all.
        QStringList atrasados;
        for (const QString &g : generadores) {
            // Drops the five letters of GENID: GENIDPROMOCIONES gives PROMOCIONES, whose key must
            // then be IDPROMOCIONES.
            const QString tabla = g.mid(5);
            // Identifiers cannot be bound as parameters in the query below, so table and column
            // are confirmed here first; views and generators without such a pair are skipped.
            FbSentencia hay(c, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS F JOIN RDB$RELATIONS R "
                                              "ON R.RDB$RELATION_NAME = F.RDB$RELATION_NAME WHERE F.RDB$RELATION_NAME = ? "
                                              "AND F.RDB$FIELD_NAME = ? AND R.RDB$VIEW_BLR IS NULL"));
            hay.setParametro(0, tabla);
            hay.setParametro(1, QStringLiteral("ID") + tabla);
            hay.ejecutar();
            if (hay.valor(0).toInt() == 0)
                continue;
            // A step of 0 reads the generator without moving it, and COALESCE makes an empty table
            // count as 0.
            FbSentencia q(c, QStringLiteral("SELECT GEN_ID(%1, 0), (SELECT COALESCE(MAX(ID%2), 0) FROM %2) FROM RDB$DATABASE")
                                 .arg(g, tabla));
            q.ejecutar();
            ++comprobados;
            // Equal is enough, since GEN_ID adds before it returns: at 801 the next draw is 802.
            if (q.valor(0).toLongLong() < q.valor(1).toLongLong())
                atrasados << QStringLiteral("%1 en %2, %3 tiene %4").arg(g).arg(q.valor(0).toLongLong()).arg(tabla).arg(q.valor(1).toLongLong());
        }
        QVERIFY2(atrasados.isEmpty(), qPrintable(atrasados.join(QStringLiteral("; "))));
        // Guards against an empty pass: if the name matching found nothing, the list of laggards
        // would be empty too.
        QVERIFY2(comprobados >= minimoComprobados, qPrintable(QString::number(comprobados)));
    }

    // What went wrong on the demo data: copies of a promotion drawn from the
    // generator, one after another, until past every seeded promotion.
    void copiasDePromocionPasanLasSembradas()
    {
        const QString ruta = BaseDatosPrueba::copiaDe(QStringLiteral(CUBALIA_PLANTILLA_DEMO), QStringLiteral("generadores"));
        FbConexion c;
        c.conectar(ruta, QStringLiteral("SYSDBA"), QString());
        FbSentencia mayor(c, QStringLiteral("SELECT MAX(IDPROMOCIONES), COUNT(*) FROM PROMOCIONES"));
        mayor.ejecutar();
        const qint64 maximo = mayor.valor(0).toLongLong();
        const qint64 antes = mayor.valor(1).toLongLong();
        QVERIFY(maximo > 7);
        FbSentencia copia(c, QStringLiteral(
            "INSERT INTO PROMOCIONES (IDPROMOCIONES, CAMPANIA, CODIGO, NOMBRE, FECHA_INICIO, FECHA_FIN, PROMOCION_ACTIVA_SN, "
            "PORCENTAJE_PARTICIPA_FABRICANTE, PORCENTAJE_PARTICIPA_DISTRIB, FECHAALTA, USUARIOALTA) "
            "SELECT GEN_ID(GENIDPROMOCIONES, 1), CAMPANIA, CODIGO, NOMBRE, FECHA_INICIO, FECHA_FIN, PROMOCION_ACTIVA_SN, "
            "PORCENTAJE_PARTICIPA_FABRICANTE, PORCENTAJE_PARTICIPA_DISTRIB, FECHAALTA, USUARIOALTA "
            "FROM PROMOCIONES WHERE IDPROMOCIONES = 1"));
        // As many draws as the highest id: even a generator starting at 0 would step on every id
        // up to maximo.
        for (qint64 i = 0; i < maximo; ++i) {
            try {
                copia.ejecutar();
            } catch (const FbError &e) {
                QFAIL(qPrintable(QStringLiteral("copia %1: %2").arg(i + 1).arg(e.mensaje())));
            }
        }
        // The count below opens the database by path and would not see uncommitted rows.
        c.commit();
        QCOMPARE(BaseDatosPrueba::valorFuera(ruta, QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES")).toLongLong(), antes + maximo);
    }
};

QTEST_GUILESS_MAIN(TstGeneradores)
#include "tst_generadores.moc"
