// The module's own changes to the database: the start-up version groups,
// the deferred statements, and the script installer with its window.
#include "core/TextoLatin1.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "db/InstaladorScripts.h"
#include "db/MensajesVersiones.h"
#include "db/VersionesBD.h"
#include "db/ui/FormActualizarBD.h"
#include "host/EsquemaHost.h"
#include "host/SembradoHost.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/SesionPrueba.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using T = DialogosGuionados::Tipo;

namespace {
const QString kSysdba = QStringLiteral("SYSDBA");
// The position is that of the group in start-up order: index 2 is the log of the third group,
// 201000.
const QStringList kLogs = {QStringLiteral("Actualizacion_MODULO_CUBALIA_0.log"),
                           QStringLiteral("Actualizacion_MODULO_CUBALIA_1.log"),
                           QStringLiteral("Actualizacion_MODULO_CUBALIA_2.log"),
                           QStringLiteral("Actualizacion_MODULO_CUBALIA_3.log"),
                           QStringLiteral("Actualizacion_MODULO_CUBALIA_4.log"),
                           QStringLiteral("Actualizacion_MODULO_CUBALIA_5.log"),
                           QStringLiteral("Actualizacion_MODULO_CUBALIA_6.log")};

// Returns the first column of the result. Each call opens its own connection, so a check sees what
// the code under test has committed and not work still pending in another transaction.
QVariant consulta(const QString &ruta, const QString &sql)
{
    FbConexion c;
    c.conectar(ruta, kSysdba, QString());
    FbSentencia q(c, sql);
    q.ejecutar();
    return q.valor(0);
}

// Commits after each statement, so a later one builds on the stored result of those before it, and
// a failure further on does not undo them.
void ejecutar(const QString &ruta, const QStringList &sentencias)
{
    FbConexion c;
    c.conectar(ruta, kSysdba, QString());
    for (const QString &s : sentencias) {
        c.ejecutar(s);
        c.commitRetaining();
    }
    c.commit();
}

// A script file as the maker ships them: Windows line ends, single-byte text.
void escribir(const QString &ruta, const QStringList &lineas)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The last line gets a line end too. The single-byte encoding matters to the installer test,
    // which reads 'Año' back from the table and compares it.
    f.write(TextoLatin1::codificar(lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

// Runs the start-up groups as the module's first connection does.
QList<int> arrancar(const QString &ruta, const QString &carpeta)
{
    TDatosSesion s;
    s.AbrirBaseDatosTESELA8(ruta, kSysdba, QString());
    // The list holds the versions of the groups that ran in this start, in the order they ran; it
    // is empty when there was nothing to do.
    const QList<int> r = VersionesBD::EjecutarGrupos(s, carpeta);
    // Without this commit the separate connections of consulta() would not see what the groups
    // changed.
    s.BaseDatosTesela8.commit();
    return r;
}

// Looks only for the known log names and returns them in group order, so the database file in the
// same folder does not disturb the comparison.
QStringList logsEn(const QString &carpeta)
{
    QStringList r;
    for (const QString &l : kLogs)
        if (QFile::exists(QDir(carpeta).filePath(l)))
            r << l;
    return r;
}
}

// Each test works on its own database file: either an empty host schema that it seeds, or a copy
// of the prepared test database. A test prepares the state through ejecutar() or script files,
// runs the code under test, and reads the outcome back through consulta() on a fresh connection.
// The scripted dialogs are renewed around each test, so answers and recorded calls do not pass
// from one to the next.
class TstVersiones : public QObject {
    Q_OBJECT
    std::shared_ptr<DialogosGuionados> m_dlg;

private slots:
    // Runs before each test and before each data row, so that every run starts with no recorded
    // calls.
    void init() { m_dlg = DialogosGuionados::instalar(); }
    void cleanup()
    {
        // A dialog nobody scripted an answer for fails the test here, even if all its own
        // comparisons passed.
        QVERIFY2(m_dlg->inesperados.isEmpty(), qPrintable(m_dlg->inesperados.join(QStringLiteral(" | "))));
    }

    // A host database that never saw the module: every group runs, the lot
    // stock keeps its total, a second start changes nothing.
    void primeraYSegundaArrancada()
    {
        // Holds both the database and the logs, and is deleted with its contents when the test
        // ends.
        QTemporaryDir dir(BaseDatosPrueba::carpetaTemporal() + QStringLiteral("/versiones-XXXXXX"));
        const QString ruta = dir.filePath(QStringLiteral("nueva.fdb"));
        EsquemaHost::crear(ruta, kSysdba, QString());
        {
            // The inner block ends the seeding connection before the start-up code opens its own.
            FbConexion c;
            c.conectar(ruta, kSysdba, QString());
            SembradoHost::sembrar(c, SembradoHost::Escala::Tiny);
            c.commit();
        }
        // Some stock held back by delivery notes, one lot with none recorded.
        ejecutar(ruta, {QStringLiteral("UPDATE LOTESALMACEN SET CANTIDADALBARANADASTOCK1 = 3 WHERE MOD(IDLOTESALMACEN, 2) = 0"),
                        QStringLiteral("UPDATE LOTESALMACEN SET CANTIDADALBARANADASTOCK1 = NULL WHERE MOD(IDLOTESALMACEN, 5) = 1")});
        // COALESCE is needed on both sides: in SQL a lot with 10 in stock and NULL held back would
        // add up to NULL, and SUM would leave out its 10.
        const double total = consulta(ruta, QStringLiteral(
            "SELECT SUM(COALESCE(CANTIDADSTOCK1, 0) + COALESCE(CANTIDADALBARANADASTOCK1, 0)) FROM LOTESALMACEN")).toDouble();
        // Makes sure the seed really has held-back stock, or the total below would prove nothing.
        // The order of the two updates counts: lot 6 first gets 3 and then NULL, while lot 2 keeps
        // its 3.
        QVERIFY(consulta(ruta, QStringLiteral("SELECT COUNT(*) FROM LOTESALMACEN WHERE CANTIDADALBARANADASTOCK1 = 3")).toInt() > 0);

        // On a database without any of the module's rows all seven groups run, in ascending
        // version order.
        QCOMPARE(arrancar(ruta, dir.path()), (QList<int>{14914, 15218, 201000, 261200, 261215, 261216, 261218}));
        // A group writes its log only when one of its statements fails, so no files means that
        // every statement was accepted.
        QCOMPARE(logsEn(dir.path()), QStringList());
        // LIST joins the rows as they arrive, so the ordering is done in the inner query.
        QCOMPARE(consulta(ruta, QStringLiteral(
                     "SELECT LIST(VERSION || ':' || NAME, '|') FROM (SELECT VERSION, NAME FROM BDT8 WHERE ALIASNAME = 'CUBALIA' ORDER BY VERSION)")).toString(),
                 QStringLiteral("14914:Act. CUBALIA SEPT-2014|15218:Act. CUBALIA FEBR-2015|201000:Act. CUBALIA Octubre 2020|261200:Act. CUBALIA Diciembre 2026|261215:Act. CUBALIA Diciembre 2026 (2)|261216:Act. CUBALIA Diciembre 2026 (3)|261218:Act. CUBALIA Diciembre 2026 (4)"));
        // The stock column alone must now give what both columns gave before: a lot with 10 in
        // stock and 3 held back counts as 13.
        QCOMPARE(consulta(ruta, QStringLiteral(
                     "SELECT SUM(COALESCE(CANTIDADSTOCK1, 0)) FROM LOTESALMACEN")).toDouble(), total);
        // A comparison with NULL is not true in SQL, so this counts lots with a figure other than
        // zero and passes over any that are NULL.
        QCOMPARE(consulta(ruta, QStringLiteral("SELECT COUNT(*) FROM LOTESALMACEN WHERE CANTIDADALBARANADASTOCK1 <> 0")).toInt(), 0);
        QCOMPARE(consulta(ruta, QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'LOTESLINEAREPARTO2'")).toInt(), 0);
        // The Damm consumption procedure with the valuation's five columns.
        QCOMPARE(consulta(ruta, QStringLiteral(
                     "SELECT LIST(TRIM(RDB$PARAMETER_NAME), ',') FROM (SELECT RDB$PARAMETER_NAME FROM RDB$PROCEDURE_PARAMETERS "
                     "WHERE RDB$PROCEDURE_NAME = 'PR_ALCOHOLES_DAMM_VENTAS' AND RDB$PARAMETER_TYPE = 1 AND RDB$PARAMETER_NUMBER >= 28 "
                     "ORDER BY RDB$PARAMETER_NUMBER)")).toString(),
                 QStringLiteral("TOTALIMPTDTOS,IMPORTEDTOS,IMPORTELINEA,TIPOCLIENTE,CANTIDAD1"));
        // The control listings' customer procedure, without any operator's
        // set installed.
        QCOMPARE(consulta(ruta, QStringLiteral(
                     "SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PR_ALCOHOLES_DAMM_CLIENTES'")).toInt(), 1);
        // System tables keep unquoted names in upper case, so the names in these checks must be
        // written that way.
        QCOMPARE(consulta(ruta, QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'PEDIDOSVENTANUMEROREPARTO1'")).toInt(), 1);
        // Ten columns are expected: one in CLIENTES, seven in PROMOCIONES and one in each of the
        // two article tables. A single missing column lowers the count.
        QCOMPARE(consulta(ruta, QStringLiteral(
                     "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE "
                     "(RDB$RELATION_NAME = 'CLIENTES' AND RDB$FIELD_NAME = 'PROMOCIONES_GRUPOS_ID') OR "
                     "(RDB$RELATION_NAME = 'PROMOCIONES' AND RDB$FIELD_NAME IN ('PROMOCION_TIPO', 'CANTIDAD_ARTICULO_PROMO', "
                     "'CANTIDAD_ARTICULO_REGALO', 'GRUPO_PROMOCION', 'ID_PROMOCIONES_MESES', 'PROMOCION_POR_DESCUENTOS_SN', "
                     "'NO_SUMAR_PVP_ESPECIAL_A_PROM')) OR "
                     "(RDB$RELATION_NAME = 'PROMOCIONES_ARTICULOS_PROM' AND RDB$FIELD_NAME = 'ARTICULO_PROMOCION_FIJO_SN') OR "
                     "(RDB$RELATION_NAME = 'PROMOCIONES_ARTICULOS_REG' AND RDB$FIELD_NAME = 'ARTICULO_REGALO_FIJO_SN')")).toInt(), 10);
        // IS DISTINCT FROM also counts promotions whose type is NULL, which a plain <> would skip;
        // so each existing promotion must have been given 'C'.
        QCOMPARE(consulta(ruta, QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES WHERE PROMOCION_TIPO IS DISTINCT FROM 'C'")).toInt(), 0);

        // Counts the whole table, not just the module's rows, so that any row added by the second
        // start shows up.
        const int filas = consulta(ruta, QStringLiteral("SELECT COUNT(*) FROM BDT8")).toInt();
        QCOMPARE(arrancar(ruta, dir.path()), QList<int>());
        QCOMPARE(consulta(ruta, QStringLiteral("SELECT COUNT(*) FROM BDT8")).toInt(), filas);
        QCOMPARE(logsEn(dir.path()), QStringList());
        // Moving the held-back stock a second time would change this sum.
        QCOMPARE(consulta(ruta, QStringLiteral("SELECT SUM(COALESCE(CANTIDADSTOCK1, 0)) FROM LOTESALMACEN")).toDouble(), total);
    }

    // Only the group whose row is missing runs; its failures (columns that
    // are already there) go to its own log, the others write none.
    void soloElGrupoQueFalta()
    {
        QTemporaryDir dir(BaseDatosPrueba::carpetaTemporal() + QStringLiteral("/versiones-XXXXXX"));
        // The copy already has the module's changes and their seven rows. Deleting one row below
        // makes that group look pending while its columns are still in place.
        const QString ruta = BaseDatosPrueba::copia(QStringLiteral("versiones"));
        ejecutar(ruta, {QStringLiteral("DELETE FROM BDT8 WHERE ALIASNAME = 'CUBALIA' AND VERSION = 201000"),
                        QStringLiteral("UPDATE LOTESALMACEN SET CANTIDADALBARANADASTOCK1 = 5")});
        QCOMPARE(arrancar(ruta, dir.path()), QList<int>{201000});
        // The group is recorded although two of its statements failed. This differs from the
        // script installer further down, where a failed statement leaves the file unrecorded.
        QCOMPARE(consulta(ruta, QStringLiteral("SELECT COUNT(*) FROM BDT8 WHERE ALIASNAME = 'CUBALIA' AND VERSION = 201000")).toInt(), 1);
        // Six rows were left after the deletion, and the group that ran adds the seventh without
        // duplicating another.
        QCOMPARE(consulta(ruta, QStringLiteral("SELECT COUNT(*) FROM BDT8 WHERE ALIASNAME = 'CUBALIA'")).toInt(), 7);
        // Group 1 did not run again: the held-back stock is where it was.
        QCOMPARE(consulta(ruta, QStringLiteral("SELECT COUNT(*) FROM LOTESALMACEN WHERE CANTIDADALBARANADASTOCK1 <> 5")).toInt(), 0);
        // Index 2 belongs to 201000; the six groups that were skipped leave no file at all.
        QCOMPARE(logsEn(dir.path()), QStringList{kLogs.at(2)});
        QFile f(QDir(dir.path()).filePath(kLogs.at(2)));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString log = TextoLatin1::decodificar(f.readAll());
        QVERIFY(log.contains(QStringLiteral("ALTER TABLE PROMOCIONES ADD PROMOCION_POR_DESCUENTOS_SN")));
        QVERIFY(log.contains(QStringLiteral("ALTER TABLE PROMOCIONES ADD NO_SUMAR_PVP_ESPECIAL_A_PROM")));
        // The log holds failed statements only, and the insert that records the group succeeded.
        QVERIFY(!log.contains(QStringLiteral("INSERT INTO BDT8")));
    }

    // At every start: expired promotions switched off, the shares filled;
    // the additions that fail (columns already there) say nothing.
    void sentenciasDiferidas()
    {
        const QString ruta = BaseDatosPrueba::copia(QStringLiteral("diferidas"));
        // One promotion has expired and has no manufacturer share, one is valid for centuries, and
        // one bonus has both shares NULL. Day and month are both 1 in the dates, so they read the
        // same in either order.
        ejecutar(ruta, {
            QStringLiteral("INSERT INTO CAMPANIAS (IDCAMPANIAS, CODIGO) VALUES (9001, 'DIF')"),
            QStringLiteral("INSERT INTO PROMOCIONES (IDPROMOCIONES, CAMPANIA, CODIGO, FECHA_FIN, PROMOCION_ACTIVA_SN, PORCENTAJE_PARTICIPA_FABRICANTE) "
                           "VALUES (9001, 9001, 'CADUCADA', '1/1/2000', 1, NULL)"),
            QStringLiteral("INSERT INTO PROMOCIONES (IDPROMOCIONES, CAMPANIA, CODIGO, FECHA_FIN, PROMOCION_ACTIVA_SN) "
                           "VALUES (9002, 9001, 'VIGENTE', '1/1/2999', 1)"),
            QStringLiteral("INSERT INTO BONIFICACIONESVENTA (IDBONIFICACIONESVENTA, IDCLIENTE, IDARTICULOVENTA, IDARTICULOBONIFICACION, "
                           "PORCENTAJE_PARTICIPA_FABRICANTE, PORCENTAJE_PARTICIPA_DISTRIB) VALUES (9001, 1, 1, 1, NULL, NULL)"),
        });
        SesionPrueba sp(ruta, 2, false);
        // The statements run on the session's database, which must be open before they are called.
        sp.sesion().AbrirBaseDatosTESELA8(ruta, kSysdba, QString());
        EjecutarSentenciasDiferidas(sp.datos());
        QCOMPARE(m_dlg->llamadas.size(), 0);
        QCOMPARE(consulta(ruta, QStringLiteral("SELECT PROMOCION_ACTIVA_SN FROM PROMOCIONES WHERE IDPROMOCIONES = 9001")).toInt(), 0);
        // The promotion with a future end date must stay active, which shows that the update looks
        // at the date and does not switch off every row.
        QCOMPARE(consulta(ruta, QStringLiteral("SELECT PROMOCION_ACTIVA_SN FROM PROMOCIONES WHERE IDPROMOCIONES = 9002")).toInt(), 1);
        // A missing manufacturer share becomes 100 and the distributor's 0, so the two add up to
        // the whole. The bonus below gets the same treatment.
        QCOMPARE(consulta(ruta, QStringLiteral("SELECT PORCENTAJE_PARTICIPA_FABRICANTE FROM PROMOCIONES WHERE IDPROMOCIONES = 9001")).toDouble(), 100.0);
        QCOMPARE(consulta(ruta, QStringLiteral("SELECT PORCENTAJE_PARTICIPA_DISTRIB FROM PROMOCIONES WHERE IDPROMOCIONES = 9001")).toDouble(), 0.0);
        QCOMPARE(consulta(ruta, QStringLiteral("SELECT PORCENTAJE_PARTICIPA_FABRICANTE FROM BONIFICACIONESVENTA WHERE IDBONIFICACIONESVENTA = 9001")).toDouble(), 100.0);
        QCOMPARE(consulta(ruta, QStringLiteral("SELECT PORCENTAJE_PARTICIPA_DISTRIB FROM BONIFICACIONESVENTA WHERE IDBONIFICACIONESVENTA = 9001")).toDouble(), 0.0);
    }

    // The name is what follows the last slash, backslash or colon, with its case kept:
    // "servidor:emp.fdb" has no folder, so the colon is the only separator and "emp.fdb" remains.
    void nombres_data()
    {
        QTest::addColumn<QString>("baseDatos");
        QTest::addColumn<QString>("fichero");
        QTest::newRow("servidor linux") << "servidor/3050:/datos/EMPRESA.FDB" << "IncidenciasBD_EMPRESA.FDB.txt";
        QTest::newRow("ruta windows") << "C:\\Tesela\\Datos\\BD.FDB" << "IncidenciasBD_BD.FDB.txt";
        QTest::newRow("servidor windows") << "servidor:C:\\x\\y.fdb" << "IncidenciasBD_y.fdb.txt";
        QTest::newRow("servidor sin carpeta") << "servidor:emp.fdb" << "IncidenciasBD_emp.fdb.txt";
        QTest::newRow("fichero local") << "/home/u/local.fdb" << "IncidenciasBD_local.fdb.txt";
    }
    void nombres()
    {
        QFETCH(QString, baseDatos);
        QFETCH(QString, fichero);
        QCOMPARE(InstaladorScripts::NombreFicheroIncidencias(baseDatos), fichero);
    }

    // The installer's file rules on a folder of sample scripts, then the
    // same folder again.
    void instaladorDeScripts()
    {
        QTemporaryDir dir(BaseDatosPrueba::carpetaTemporal() + QStringLiteral("/scripts-XXXXXX"));
        const QString ruta = BaseDatosPrueba::copia(QStringLiteral("scripts"));
        // Eleven lines that the progress check below follows by number. The blank second line
        // counts, and the procedure between the two SET TERM lines, 6 to 10, is one block. The
        // last line fails on purpose because its table does not exist.
        escribir(dir.filePath(QStringLiteral("a_t1.sql")), {
            QStringLiteral("INSERT INTO BDT8 (OBJID, VERSION, NAME, ALIASNAME, LASTUPDATE) VALUES (GEN_ID(GENIDOBJID, 1), 1, \"T1\", \"PRUEBA\", \"NOW\");"),
            QString(),
            QStringLiteral("CREATE TABLE PRUEBA_T1 (ID INTEGER, NOMBRE VARCHAR(20));"),
            QStringLiteral("INSERT INTO PRUEBA_T1 VALUES (1, 'Año');"),
            QStringLiteral("INSERT INTO PRUEBA_T1 VALUES (2, 'correo@ejemplo');"),
            QStringLiteral("SET TERM !! ;"),
            QStringLiteral("CREATE PROCEDURE PR_T1 RETURNS (X INTEGER) AS"),
            QStringLiteral("BEGIN X = 1; SUSPEND;"),
            QStringLiteral("END"),
            QStringLiteral("SET TERM ; !!"),
            QStringLiteral("ALTER TABLE NO_EXISTE ADD X INTEGER;"),
        });
        // Has no insert into BDT8, so the installer cannot tell whether it was applied before. It
        // is reported and skipped, and its table must not appear.
        escribir(dir.filePath(QStringLiteral("B_sin_marca.sql")), {QStringLiteral("CREATE TABLE PRUEBA_NO (ID INTEGER);")});
        escribir(dir.filePath(QStringLiteral("c_t2.sql")), {
            QStringLiteral("INSERT INTO BDT8 (OBJID, VERSION, NAME, ALIASNAME, LASTUPDATE) VALUES (GEN_ID(GENIDOBJID, 1), 1, \"T2\", \"PRUEBA\", \"NOW\");"),
            QStringLiteral("SET TERM !! ;"),
            QStringLiteral("CREATE PROCEDURE PR_T2 AS BEGIN END"),
        });
        QCOMPARE(InstaladorScripts::FicherosScripts(dir.path()).size(), 3);
        // The order ignores case. Sorting by character code would put the capital B before the a.
        QCOMPARE(QFileInfo(InstaladorScripts::FicherosScripts(dir.path()).at(1)).fileName(), QStringLiteral("B_sin_marca.sql"));

        InstaladorScripts inst(ruta, QString());
        QStringList ficheros;
        QList<int> lineas, avance;
        // The callbacks are set before the run and write to the local lists by reference, so those
        // lists must outlive the run.
        inst.AlEmpezarFichero = [&](const QString &f) { ficheros << f; };
        inst.AlContarLineas = [&](int n) { lineas << n; };
        inst.AlAvanzar = [&](int n) { avance << n; };
        inst.Conectar();
        QVERIFY(!inst.EjecutarCarpeta(dir.path()));   // the unclosed block ends the run
        inst.Cerrar();

        // A file is announced before its marker is looked for, so the skipped one is in this list
        // too.
        QCOMPARE(ficheros, (QStringList{QStringLiteral("a_t1.sql"), QStringLiteral("B_sin_marca.sql"), QStringLiteral("c_t2.sql")}));
        // Only two counts for three files: the one without a marker is left before its lines are
        // counted.
        QCOMPARE(lineas, (QList<int>{11, 3}));
        QCOMPARE(avance, (QList<int>{1, 2, 3, 4, 5, 10, 11, 1}));
        // A statement failed: the file's work stays, but it is not recorded.
        QCOMPARE(consulta(ruta, QStringLiteral("SELECT COUNT(*) FROM BDT8 WHERE NAME = 'T1'")).toInt(), 0);
        QCOMPARE(consulta(ruta, QStringLiteral("SELECT NOMBRE FROM PRUEBA_T1 WHERE ID = 1")).toString(), QStringLiteral("Año"));
        // The line with the @ was passed over: progress reports it as 5, yet it leaves neither a
        // row nor an entry in the log, which starts with the later ALTER.
        QCOMPARE(consulta(ruta, QStringLiteral("SELECT COUNT(*) FROM PRUEBA_T1 WHERE ID = 2")).toInt(), 0);
        QCOMPARE(consulta(ruta, QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PR_T1'")).toInt(), 1);
        QCOMPARE(consulta(ruta, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PRUEBA_NO'")).toInt(), 0);
        // The block never closed: nothing of it ran, not even the marker
        // on its first line.
        QCOMPARE(consulta(ruta, QStringLiteral("SELECT COUNT(*) FROM BDT8 WHERE NAME = 'T2'")).toInt(), 0);

        const QString log = inst.Incidencias();
        const QString fallo = QStringLiteral("ALTER TABLE NO_EXISTE ADD X INTEGER;\r\n");
        QVERIFY2(log.startsWith(fallo), qPrintable(log));
        const qsizetype finFallo = log.indexOf(QStringLiteral("\r\nB_sin_marca.sql\r\n"));
        QVERIFY(finFallo > fallo.size());
        // Cuts out the database's message, which lies between the failed statement and the heading
        // of the next file. Its wording belongs to the server, so only the table name is looked
        // for.
        const QString error = log.mid(fallo.size(), finFallo - fallo.size());
        QVERIFY2(error.contains(QStringLiteral("NO_EXISTE")), qPrintable(error));
        // The two remaining files each leave their name and one message, in the order they were
        // visited, and nothing follows them.
        QVERIFY(log.endsWith(QStringLiteral("B_sin_marca.sql\r\n") + MensajesVersiones::kSinMarca + QStringLiteral("\r\n")
                             + QStringLiteral("c_t2.sql\r\n") + MensajesVersiones::kBloqueSinCerrar.arg(2) + QStringLiteral("\r\n")));
        QCOMPARE(log.count(QStringLiteral("ALTER TABLE NO_EXISTE ADD X INTEGER;")), 1);   // the retry is not logged

        // Applied files are known by their names: nothing runs again.
        ejecutar(ruta, {QStringLiteral("INSERT INTO BDT8 (OBJID, VERSION, NAME, ALIASNAME, LASTUPDATE) "
                                       "VALUES (GEN_ID(GENIDOBJID, 1), 1, 'T1', 'PRUEBA', 'NOW')")});
        // Only a_t1.sql stays, and its name T1 has just been recorded by hand. The unclosed block
        // would make the run return false again.
        QFile::remove(dir.filePath(QStringLiteral("B_sin_marca.sql")));
        QFile::remove(dir.filePath(QStringLiteral("c_t2.sql")));
        // A new object, so the statement counter and the log start empty.
        InstaladorScripts otra(ruta, QString());
        otra.Conectar();
        QVERIFY(otra.EjecutarCarpeta(dir.path()));
        QCOMPARE(otra.SentenciasEjecutadas(), 0);
        QCOMPARE(otra.Incidencias(), QString());
        QCOMPARE(consulta(ruta, QStringLiteral("SELECT COUNT(*) FROM BDT8 WHERE NAME = 'T1'")).toInt(), 1);
    }

    // A file whose third statement fails is not recorded, whichever line the
    // marker is on; corrected, it runs whole at the next run and is
    // recorded then. Its statements are written to be run again (CREATE OR
    // ALTER, UPDATE), as update scripts must be.
    void ficheroQueFallaSeRepiteCorregido_data()
    {
        QTest::addColumn<bool>("marcaAlPrincipio");
        QTest::newRow("marca en la primera línea") << true;
        QTest::newRow("marca en la última línea") << false;
    }
    void ficheroQueFallaSeRepiteCorregido()
    {
        QFETCH(bool, marcaAlPrincipio);
        QTemporaryDir dir(BaseDatosPrueba::carpetaTemporal() + QStringLiteral("/reintento-XXXXXX"));
        const QString ruta = BaseDatosPrueba::copia(QStringLiteral("reintento"));
        const QString marca = QStringLiteral(
            "INSERT INTO BDT8 (OBJID, VERSION, NAME, ALIASNAME, LASTUPDATE) VALUES (GEN_ID(GENIDOBJID, 1), 1, \"R1\", \"PRUEBA\", \"NOW\");");
        auto fichero = [&](const QString &tercera) {
            QStringList l{QStringLiteral("CREATE OR ALTER PROCEDURE PR_R1 RETURNS (X INTEGER) AS BEGIN X = 1; SUSPEND; END;"),
                          QStringLiteral("UPDATE EMPRESAS SET NOMBRE = NOMBRE WHERE IDEMPRESAS = 1;"),
                          tercera,
                          QStringLiteral("CREATE OR ALTER PROCEDURE PR_R4 RETURNS (X INTEGER) AS BEGIN X = 4; SUSPEND; END;")};
            if (marcaAlPrincipio)
                l.prepend(marca);
            else
                l.append(marca);
            escribir(dir.filePath(QStringLiteral("r1.sql")), l);
        };
        auto procedimiento = [&](const char *nombre) {
            return consulta(ruta, QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = '%1'")
                                      .arg(QLatin1String(nombre))).toInt();
        };
        auto registrada = [&] { return consulta(ruta, QStringLiteral("SELECT COUNT(*) FROM BDT8 WHERE NAME = 'R1'")).toInt(); };

        fichero(QStringLiteral("CREATE OR ALTER VIEW V_R3 (NOMBRE) AS SELECT NOMBRE FROM NO_EXISTE;"));
        {
            InstaladorScripts inst(ruta, QString());
            inst.Conectar();
            // A failed statement does not make the run return false; in the test above it was the
            // unclosed block that did. Callers learn of the failure from the log.
            QVERIFY(inst.EjecutarCarpeta(dir.path()));
            // The list names files that were run, whether or not they ended up recorded.
            QCOMPARE(inst.FicherosEjecutados(), QStringList{QStringLiteral("r1.sql")});
            QVERIFY(inst.Incidencias().startsWith(QStringLiteral("CREATE OR ALTER VIEW V_R3")));
            // The marker is held back rather than tried and refused, so it does not appear among
            // the failures, even when it is the first line.
            QVERIFY(!inst.Incidencias().contains(QStringLiteral("INSERT INTO BDT8")));
        }
        QCOMPARE(registrada(), 0);
        QCOMPARE(procedimiento("PR_R1"), 1);
        QCOMPARE(procedimiento("PR_R4"), 1);   // the statements after the failure still ran

        // Same file name and same marker as before; only the view now reads from a table that
        // exists.
        fichero(QStringLiteral("CREATE OR ALTER VIEW V_R3 (NOMBRE) AS SELECT NOMBRE FROM EMPRESAS;"));
        {
            InstaladorScripts inst(ruta, QString());
            inst.Conectar();
            QVERIFY(inst.EjecutarCarpeta(dir.path()));
            QCOMPARE(inst.FicherosEjecutados(), QStringList{QStringLiteral("r1.sql")});
            // PR_R1 and PR_R4 are already there from the first run. CREATE OR ALTER accepts that,
            // so repeating the file logs nothing.
            QCOMPARE(inst.Incidencias(), QString());
            // The four statements and the marker, which counts as one more.
            QCOMPARE(inst.SentenciasEjecutadas(), 5);
        }
        QCOMPARE(registrada(), 1);
        QCOMPARE(consulta(ruta, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'V_R3'")).toInt(), 1);
        {
            // Recorded: the third run leaves it alone.
            InstaladorScripts inst(ruta, QString());
            inst.Conectar();
            QVERIFY(inst.EjecutarCarpeta(dir.path()));
            QCOMPARE(inst.SentenciasEjecutadas(), 0);
        }
        QCOMPARE(registrada(), 1);
    }

    // The window: confirmation, run, "Proceso Finalizado", the error file
    // written and offered.
    void ventanaDelInstalador()
    {
        QTemporaryDir dir(BaseDatosPrueba::carpetaTemporal() + QStringLiteral("/ventana-XXXXXX"));
        const QString ruta = BaseDatosPrueba::copia(QStringLiteral("ventana"));
        QDir(dir.path()).mkdir(QStringLiteral("scripts"));
        // The failing DROP gives the window an error to report; without it there would be no
        // second question.
        escribir(dir.filePath(QStringLiteral("scripts/v1.sql")), {
            QStringLiteral("INSERT INTO BDT8 (OBJID, VERSION, NAME, ALIASNAME, LASTUPDATE) VALUES (GEN_ID(GENIDOBJID, 1), 1, \"V1\", \"PRUEBA\", \"NOW\");"),
            QStringLiteral("DROP TABLE NO_EXISTE;"),
        });
        QList<QUrl> abiertas;
        // Replaces the function that opens a link, so the test records the address and no outside
        // program starts. The lambda refers to a local list and must not outlive it, hence the
        // replacement at the end.
        TFormActualizarBD::AbrirUrl() = [&](const QUrl &u) { abiertas << u; return true; };

        TFormActualizarBD f;
        f.BaseDeDatos = ruta;
        f.CarpetaScripts = dir.filePath(QStringLiteral("scripts"));
        f.CarpetaIncidencias = dir.path();
        QCOMPARE(f.windowTitle(), QStringLiteral("Actualización de la Base de Datos"));
        // Two answers are queued and used in order: the first starts the update, the second agrees
        // to open the error file.
        m_dlg->responder(T::Confirmar, true);
        m_dlg->responder(T::Confirmar, true);
        f.show();
        f.findChild<QPushButton *>(QStringLiteral("btIniciar"))->click();

        // The click handler does the whole run before returning, so the results can be checked at
        // once without waiting.
        QCOMPARE(m_dlg->llamadas.size(), 2);
        QCOMPARE(m_dlg->llamadas.at(0).titulo, QStringLiteral("Confirmación de Actualización de la Base de Datos: ") + QFileInfo(ruta).fileName());
        QCOMPARE(m_dlg->llamadas.at(0).texto, MensajesVersiones::kTextoConfirmacion);
        QCOMPARE(m_dlg->llamadas.at(1).titulo, QStringLiteral("Se han producido errores durante la actualización"));
        QCOMPARE(m_dlg->llamadas.at(1).texto, QStringLiteral("¿Desea consultar el fichero de errores?"));
        auto *estado = f.findChild<QLabel *>(QStringLiteral("lbEstado"));
        QCOMPARE(estado->text(), QStringLiteral("Proceso Finalizado"));
        QCOMPARE(estado->font().pointSize(), 14);
        // The button stays disabled after the run, so the same window cannot start it twice.
        QVERIFY(!f.findChild<QPushButton *>(QStringLiteral("btIniciar"))->isEnabled());
        // The same rule as in nombres(): prefix, file name with its extension, then ".txt".
        const QString incidencias = dir.filePath(QStringLiteral("IncidenciasBD_") + QFileInfo(ruta).fileName() + QStringLiteral(".txt"));
        QCOMPARE(f.FicheroIncidencias(), incidencias);
        QCOMPARE(abiertas, QList<QUrl>{QUrl::fromLocalFile(incidencias)});
        QFile log(incidencias);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().startsWith("DROP TABLE NO_EXISTE;\r\n"));
        // Still unrecorded after the failure, so the second window has a pending script that
        // declining must leave alone.
        QCOMPARE(consulta(ruta, QStringLiteral("SELECT COUNT(*) FROM BDT8 WHERE NAME = 'V1'")).toInt(), 0);
        f.close();

        // Declining the confirmation closes the window and runs nothing.
        TFormActualizarBD g;
        g.BaseDeDatos = ruta;
        g.CarpetaScripts = dir.filePath(QStringLiteral("scripts"));
        g.CarpetaIncidencias = dir.path();
        // A single answer is enough: after a refusal there is no run and no question about errors.
        // A further dialog would be caught in cleanup().
        m_dlg->responder(T::Confirmar, false);
        g.show();
        g.findChild<QPushButton *>(QStringLiteral("btIniciar"))->click();
        QVERIFY(!g.isVisible());
        QCOMPARE(g.result(), int(QDialog::Rejected));
        QCOMPARE(consulta(ruta, QStringLiteral("SELECT COUNT(*) FROM BDT8 WHERE NAME = 'V1'")).toInt(), 0);
        // Drops the lambda that refers to the local list before that list goes out of scope. The
        // function is shared by all windows, so it would otherwise stay in place for later ones.
        TFormActualizarBD::AbrirUrl() = [](const QUrl &) { return false; };
    }
};

// Creates the application object that the window test needs. The .moc file is included here
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstVersiones)
#include "tst_versiones.moc"
