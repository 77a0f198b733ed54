// The datasets on a real database: what another connection sees after a
// post, a move, a rollback or a unit of work, what lands in the audit
// columns, and what a grid reads through the model.
#include "core/Reloj.h"
#include "core/TextoLatin1.h"
#include "db/Datos.h"
#include "db/DatosMoneda.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "db/ModeloConjuntoDatos.h"
#include "db/TnxIBDataSet.h"
#include "db/TnxIBStoredProc.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/SesionPrueba.h"

#include <QtTest>

using T = DialogosGuionados::Tipo;

namespace {
// The session connects as this user, and the audit columns are expected to hold the same number.
const int kUsuario = 7;
// What the fixed clock answers, so that FECHAALTA can be compared exactly.
const QDateTime kAhora(QDate(2024, 3, 5), QTime(10, 30));
}

// The database copy is made once and keeps what each test commits, while the session and the
// scripted dialogs are new for every test. Order therefore matters: the first bonus test expects
// the value inserted in initTestCase, and later ones find it changed. The tests on CAMPANIAS stay
// apart by using their own codes: RB, UT, CQ and CR.
class TstConjuntos : public QObject {
    Q_OBJECT
    QString m_ruta;
    std::unique_ptr<SesionPrueba> m_s;
    std::shared_ptr<DialogosGuionados> m_dlg;

    // What another user of the database sees (only committed work).
    QVariant fuera(const QString &sql) { return BaseDatosPrueba::valorFuera(m_ruta, sql); }
    // The session's own connection, the one the datasets work on. It sees their uncommitted rows,
    // which fuera does not.
    FbConexion &conexion() { return m_s->conexion(); }

private slots:
    void initTestCase()
    {
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("conjuntos"));
        FbConexion c;
        // A connection of its own for preparing the schema, closed before the first session opens.
        c.conectar(m_ruta, QStringLiteral("SYSDBA"), QString());
        // The statements run in this order, each with its own commit. The two bonuses, worth 1 and
        // 2, are the two rows the bonus tests count. The trigger reads a USER_SESSION variable,
        // which belongs to one connection, so a session that sets it makes only its own commits
        // fail.
        for (const char *s : {
                 "INSERT INTO BONIFICACIONESVENTA (IDBONIFICACIONESVENTA, IDCLIENTE, IDARTICULOVENTA, IDARTICULOBONIFICACION, VALOR_BONIFICACION) VALUES (GEN_ID(GENIDBONIFICACIONESVENTA, 1), 1, 1, 2, 1)",
                 "INSERT INTO BONIFICACIONESVENTA (IDBONIFICACIONESVENTA, IDCLIENTE, IDARTICULOVENTA, IDARTICULOBONIFICACION, VALOR_BONIFICACION) VALUES (GEN_ID(GENIDBONIFICACIONESVENTA, 1), 1, 3, 4, 2)",
                 // Commits fail while the session asks for it: a commit the
                 // database refuses, as a lost server or a full disk would.
                 "CREATE TRIGGER PRUEBA_FALLO_COMMIT ACTIVE ON TRANSACTION COMMIT AS BEGIN "
                 "IF (RDB$GET_CONTEXT('USER_SESSION', 'FALLAR_COMMIT') = '1') THEN "
                 "EXCEPTION PRUEBA_COMMIT_RECHAZADO; END",
                 "CREATE PROCEDURE PR_PRUEBA_DOBLE (X INTEGER) RETURNS (Y INTEGER) AS BEGIN Y = 2 * X; END",
                 "GRANT EXECUTE ON PROCEDURE PR_PRUEBA_DOBLE TO PUBLIC",
             }) {
            // The trigger names the exception, so the exception has to exist and be committed
            // first.
            if (QByteArray(s).startsWith("CREATE TRIGGER PRUEBA_FALLO")) {
                c.ejecutar(QStringLiteral("CREATE EXCEPTION PRUEBA_COMMIT_RECHAZADO 'Commit rechazado'"));
                c.commitRetaining();
            }
            c.ejecutar(QString::fromLatin1(s));
            c.commitRetaining();
        }
        c.commit();
        c.desconectar();
        // From here on the clock stands still for every test.
        Reloj::fijar([] { return kAhora; });
    }

    void init()
    {
        // Installed before the session is made, so that a dialog raised while connecting is
        // recorded too.
        m_dlg = DialogosGuionados::instalar();
        m_s = std::make_unique<SesionPrueba>(m_ruta, kUsuario);
        QVERIFY(m_s->conectada());
    }
    void cleanup()
    {
        // The session is closed before the check below, so a dialog raised while closing also
        // makes the test fail.
        m_s.reset();
        QVERIFY2(m_dlg->inesperados.isEmpty(), qPrintable(m_dlg->inesperados.join(QStringLiteral(" | "))));
    }

    // A new customer with an empty name: null is stored, the key comes from
    // the generator when the row is created, the audit columns carry the
    // connected user and the time; the post is committed at once.
    void textoVacioNuloAuditoriaYCommitAlGrabar()
    {
        TnxIBDataSet t(QStringLiteral("tClientes"));
        t.setSql(QStringLiteral("SELECT * FROM CLIENTES WHERE CODIGO = :Codigo"));
        t.setParametro(QStringLiteral("Codigo"), QStringLiteral("PRU1"));
        t.Abrir();
        QCOMPARE(t.NumFilas(), 0);
        t.Append();
        // Read before any Post: the key is already there after Append, and further down the stored
        // row must carry this same number.
        const QVariant id = t.Valor(QStringLiteral("IDCLIENTES"));
        QVERIFY(id.toInt() > 0);
        t.SetValor(QStringLiteral("CODIGO"), QStringLiteral("PRU1"));
        // A null QString here and an empty one in LOCALIDAD: both must end up as NULL.
        t.SetValor(QStringLiteral("NOMBRE"), QString());
        t.SetValor(QStringLiteral("LOCALIDAD"), QStringLiteral(""));
        t.Post();
        // CommitOnPost was left at its default, so the post has already committed and nothing is
        // pending.
        QVERIFY(!t.GetEstadoModificado());
        // Counts over the whole table, so no customer may hold an empty string as its name.
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM CLIENTES WHERE NOMBRE = ''")).toInt(), 0);
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM CLIENTES WHERE CODIGO = 'PRU1' AND NOMBRE IS NULL AND LOCALIDAD IS NULL")).toInt(), 1);
        QCOMPARE(fuera(QStringLiteral("SELECT IDCLIENTES FROM CLIENTES WHERE CODIGO = 'PRU1'")), id);
        QCOMPARE(fuera(QStringLiteral("SELECT USUARIOALTA FROM CLIENTES WHERE CODIGO = 'PRU1'")).toInt(), kUsuario);
        QCOMPARE(fuera(QStringLiteral("SELECT FECHAALTA FROM CLIENTES WHERE CODIGO = 'PRU1'")).toDateTime(), kAhora);
        // A new row has no modifying user; the column is filled by the first edit, checked below.
        QVERIFY(fuera(QStringLiteral("SELECT USUARIOMODIFICACION FROM CLIENTES WHERE CODIGO = 'PRU1'")).isNull());

        t.Edit();
        t.SetValor(QStringLiteral("NOMBRE"), QStringLiteral("Bar Pepe"));
        t.Post();
        QCOMPARE(fuera(QStringLiteral("SELECT NOMBRE FROM CLIENTES WHERE CODIGO = 'PRU1'")).toString(), QStringLiteral("Bar Pepe"));
        QCOMPARE(fuera(QStringLiteral("SELECT USUARIOMODIFICACION FROM CLIENTES WHERE CODIGO = 'PRU1'")).toInt(), kUsuario);
        // The edit fills the modification column and must leave the creating user alone.
        QCOMPARE(fuera(QStringLiteral("SELECT USUARIOALTA FROM CLIENTES WHERE CODIGO = 'PRU1'")).toInt(), kUsuario);

        // Text one byte cannot hold is refused before anything is written.
        t.Edit();
        // Latin-1 ends at U+00FF and this character is U+4E2D. The exception comes from SetValor
        // itself, before any Post.
        QVERIFY_THROWS_EXCEPTION(ErrorTextoLatin1, t.SetValor(QStringLiteral("NOMBRE"), QStringLiteral("Bar \u4e2d")));
        // Leaves the edit that was open when SetValor threw, so that Delete starts from a row at
        // rest.
        t.Cancel();
        t.Delete();
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM CLIENTES WHERE CODIGO = 'PRU1'")).toInt(), 0);
    }

    // Editing a bonus and moving to the next row commits the edit before the
    // move, even when the post itself does not commit.
    void moverseConfirmaLaEdicion()
    {
        TnxIBDataSet t(QStringLiteral("tBonificaciones"));
        // Post now only writes inside the transaction, which lets the test tell the commit of the
        // move from that of the post.
        t.CommitOnPost = false;
        t.setSql(QStringLiteral("SELECT * FROM BONIFICACIONESVENTA ORDER BY IDBONIFICACIONESVENTA"));
        t.Abrir();
        QCOMPARE(t.NumFilas(), 2);
        const int id = t.Valor(QStringLiteral("IDBONIFICACIONESVENTA")).toInt();
        // Bound to the first row's key, so it keeps reading that row after the dataset has moved
        // on.
        const QString sql = QStringLiteral("SELECT VALOR_BONIFICACION FROM BONIFICACIONESVENTA WHERE IDBONIFICACIONESVENTA = %1").arg(id);
        t.Edit();
        t.SetValor(QStringLiteral("VALOR_BONIFICACION"), 5.5);
        t.Post();
        QVERIFY(t.GetEstadoModificado());
        // Posted but not committed: another connection still reads the 1 inserted in initTestCase.
        QCOMPARE(fuera(sql).toDouble(), 1.0);
        QVERIFY(t.Siguiente());
        // The move alone has committed the 5.5.
        QCOMPARE(fuera(sql).toDouble(), 5.5);
        QVERIFY(!t.GetEstadoModificado());
        // Rows count from zero, so this is the second one.
        QCOMPARE(t.FilaActual(), 1);
    }

    // A delete refused by its event (or failing in the database) leaves
    // the dataset as before: moving off an edited row still commits it.
    void commitAlMoverseTrasUnBorradoRechazado()
    {
        TnxIBDataSet t(QStringLiteral("tBonificaciones"));
        t.CommitOnPost = false;
        t.CommitOnScroll = true;
        t.setSql(QStringLiteral("SELECT * FROM BONIFICACIONESVENTA ORDER BY IDBONIFICACIONESVENTA"));
        t.Abrir();
        QCOMPARE(t.NumFilas(), 2);
        const int id = t.Valor(QStringLiteral("IDBONIFICACIONESVENTA")).toInt();
        const QString sql = QStringLiteral("SELECT VALOR_BONIFICACION FROM BONIFICACIONESVENTA WHERE IDBONIFICACIONESVENTA = %1").arg(id);
        // Read instead of assumed, because the previous test has already changed this row: with
        // its 5.5, the value expected at the end is 12.5.
        const double antes = fuera(sql).toDouble();

        // The event refuses by throwing. Delete must let the exception through and keep the row.
        t.AntesDeBorrar = [](TnxConjuntoDatos &) { throw ErrorCubalia(QStringLiteral("No se puede borrar")); };
        QVERIFY_THROWS_EXCEPTION(ErrorCubalia, t.Delete());
        QCOMPARE(t.NumFilas(), 2);
        // Without the event the next Delete gets as far as the database, which is the second way
        // of failing.
        t.AntesDeBorrar = nullptr;
        // A delete the database refuses: the key no longer matches a table.
        t.Tabla = QStringLiteral("NO_EXISTE");
        QVERIFY_THROWS_EXCEPTION(ErrorCubalia, t.Delete());
        // The real table must be back before the edit below, whose Post writes to it.
        t.Tabla = QStringLiteral("BONIFICACIONESVENTA");
        QCOMPARE(t.NumFilas(), 2);

        t.Edit();
        t.SetValor(QStringLiteral("VALOR_BONIFICACION"), antes + 7);
        t.Post();
        // Still the old value: the refused deletes must not have switched on a commit at post.
        QCOMPARE(fuera(sql).toDouble(), antes);
        QVERIFY(t.Siguiente());
        // The commit on moving still works after both failures.
        QCOMPARE(fuera(sql).toDouble(), antes + 7);
        QVERIFY(!t.GetEstadoModificado());
    }

    // The grid's way: writing a cell of another row posts the pending row
    // and commits it before moving.
    void modeloEscribeYMueve()
    {
        TnxIBDataSet t(QStringLiteral("tBonificaciones"));
        t.setSql(QStringLiteral("SELECT * FROM BONIFICACIONESVENTA ORDER BY IDBONIFICACIONESVENTA"));
        // The display format is set before opening; the " €" suffix checked below comes from here.
        t.AntesDeAbrir = [](TnxConjuntoDatos &d) {
            d.SetnxCampo(QStringLiteral("VALOR_BONIFICACION"), 1, -1, QStringLiteral("*"), 0, 2, true, QString(), QStringLiteral(" €"), true);
        };
        t.Abrir();
        ModeloConjuntoDatos m(&t);
        // Fixes the column numbers used below: 0 is the key, 1 the value and 2 the tick.
        m.setColumnas({QStringLiteral("IDBONIFICACIONESVENTA"), QStringLiteral("VALOR_BONIFICACION"), QStringLiteral("BONIFICACION_ACTIVA")});
        t.setCasilla(QStringLiteral("BONIFICACION_ACTIVA"), true);
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.columnCount(), 3);
        // This form of Valor takes a row and a field index.
        const int id0 = t.Valor(0, t.IndiceCampo(QStringLiteral("IDBONIFICACIONESVENTA"))).toInt();
        QVERIFY(m.setData(m.index(0, 1), 1234.567, Qt::EditRole));
        QCOMPARE(m.data(m.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("1.234,57 €"));
        // The value itself is rounded, not just its display: 1234.567 becomes 1234.57, and the
        // database receives that figure too.
        QCOMPARE(m.data(m.index(0, 1), Qt::EditRole).toDouble(), 1234.57);
        QVERIFY(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
        QVERIFY(m.flags(m.index(0, 2)) & Qt::ItemIsUserCheckable);
        // The cell is in row 1 while row 0 has an edit pending, so row 0 must be posted and
        // committed before the move.
        QVERIFY(m.setData(m.index(1, 2), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(fuera(QStringLiteral("SELECT VALOR_BONIFICACION FROM BONIFICACIONESVENTA WHERE IDBONIFICACIONESVENTA = %1").arg(id0)).toDouble(), 1234.57);
        // Row 1 has no later move to save it, so it is saved explicitly.
        QVERIFY(m.Grabar());
        QCOMPARE(m.data(m.index(1, 2), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // A tick column gives no text, otherwise the grid would paint the value beside the box.
        QVERIFY(m.data(m.index(1, 2), Qt::DisplayRole).isNull());
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM BONIFICACIONESVENTA WHERE BONIFICACION_ACTIVA = 0")).toInt(), 1);
    }

    void rollbackTrasInsertarQuitaLaFila()
    {
        TnxIBDataSet t(QStringLiteral("tCampanias"));
        // With a commit at each post there would be nothing left to roll back.
        t.CommitOnPost = false;
        t.setSql(QStringLiteral("SELECT * FROM CAMPANIAS WHERE CODIGO = 'RB'"));
        t.Abrir();
        t.Append();
        t.SetValor(QStringLiteral("CODIGO"), QStringLiteral("RB"));
        t.Post();
        QCOMPARE(t.NumFilas(), 1);
        QVERIFY(t.Valor(QStringLiteral("IDCAMPANIAS")).toInt() > 0);   // drawn on post
        // True means there was something to undo. The posted row must leave the dataset as well as
        // the database.
        QVERIFY(t.Rollback(false));
        QCOMPARE(t.NumFilas(), 0);
        QVERIFY(!t.GetEstadoModificado());
        // Asked over the session's own connection, which would see the row even uncommitted; fuera
        // would give 0 in either case.
        FbSentencia q(conexion(), QStringLiteral("SELECT COUNT(*) FROM CAMPANIAS WHERE CODIGO = 'RB'"));
        q.ejecutar();
        QCOMPARE(q.valor(0).toInt(), 0);
        // Nothing left to roll back.
        QVERIFY(!t.Rollback(false));
    }

    // Inside a unit of work the dataset's commits wait for the unit: undone,
    // nothing of it stays; confirmed, everything is there.
    void unidadDeTrabajoRetieneLosCommits()
    {
        TnxIBDataSet t(QStringLiteral("tCampanias"));
        t.setSql(QStringLiteral("SELECT * FROM CAMPANIAS WHERE CODIGO STARTING WITH 'UT'"));
        t.Abrir();
        {
            // Opened on the connection the dataset uses, so the commit that Post would make is
            // held back.
            UnidadTrabajo u(conexion());
            t.Append();
            t.SetValor(QStringLiteral("CODIGO"), QStringLiteral("UT1"));
            t.Post();
            QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM CAMPANIAS WHERE CODIGO = 'UT1'")).toInt(), 0);
            u.deshacer();
        }
        // A commit after the undo: had the row merely stayed pending, this would save it and the
        // next check would find it.
        conexion().commitRetaining();
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM CAMPANIAS WHERE CODIGO = 'UT1'")).toInt(), 0);
        {
            UnidadTrabajo u(conexion());
            t.Append();
            t.SetValor(QStringLiteral("CODIGO"), QStringLiteral("UT2"));
            t.Post();
            // Outside a unit, running a procedure commits what is pending; within this one UT2
            // must stay unseen until confirmar.
            TnxIBStoredProc p(QStringLiteral("PR_PRUEBA_DOBLE"));
            p.setParametro(QStringLiteral("X"), 21);
            p.Ejecutar();
            // The procedure returns twice its input: 21 gives 42.
            QCOMPARE(p.Valor(QStringLiteral("Y")).toInt(), 42);
            QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM CAMPANIAS WHERE CODIGO = 'UT2'")).toInt(), 0);
            u.confirmar();
        }
        // Checked after the block has closed, when the unit has been confirmed and destroyed.
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM CAMPANIAS WHERE CODIGO = 'UT2'")).toInt(), 1);
    }

    // Outside a unit of work, opening a query and calling a procedure commit
    // whatever was pending.
    void consultaYProcedimientoConfirmanLoPendiente()
    {
        TnxIBDataSet t(QStringLiteral("tCampanias"));
        t.CommitOnPost = false;
        t.setSql(QStringLiteral("SELECT * FROM CAMPANIAS WHERE CODIGO STARTING WITH 'CQ'"));
        t.Abrir();
        t.Append();
        t.SetValor(QStringLiteral("CODIGO"), QStringLiteral("CQ1"));
        t.Post();
        // Not committed yet, so the later count of 1 can only come from opening the query.
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM CAMPANIAS WHERE CODIGO = 'CQ1'")).toInt(), 0);
        TnxIBQuery q;
        q.setSql(QStringLiteral("SELECT IDCAMPANIAS, CODIGO, TERMINADA_SN FROM CAMPANIAS WHERE CODIGO = :Codigo"));
        // Parameter names ignore case: "codigo" finds :Codigo.
        QVERIFY(q.EsParametroValido(QStringLiteral("codigo")));
        QVERIFY(!q.EsParametroValido(QStringLiteral("Otro")));
        q.setParametro(QStringLiteral("Codigo"), QStringLiteral("CQ1"));
        q.Abrir();
        QCOMPARE(q.NumFilas(), 1);
        // The field counts as a tick without a call to setCasilla.
        QVERIFY(q.EsCasilla(q.IndiceCampo(QStringLiteral("TERMINADA_SN"))));
        // A TnxIBQuery is read-only, so trying to edit it throws.
        QVERIFY_THROWS_EXCEPTION(ErrorCubalia, q.Edit());
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM CAMPANIAS WHERE CODIGO = 'CQ1'")).toInt(), 1);

        t.Append();
        t.SetValor(QStringLiteral("CODIGO"), QStringLiteral("CQ2"));
        t.Post();
        TnxIBStoredProc p(QStringLiteral("PR_PRUEBA_DOBLE"));
        p.setParametro(QStringLiteral("X"), 1);
        // The same check with a procedure: CQ2 is pending until this call.
        p.Ejecutar();
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM CAMPANIAS WHERE CODIGO = 'CQ2'")).toInt(), 1);
    }

    // A commit the database refuses is told once; the post is not taken for
    // saved, and the next commit saves it.
    void commitRechazadoSeAvisaYQuedaPendiente()
    {
        TnxIBDataSet t(QStringLiteral("tCampanias"));
        t.setSql(QStringLiteral("SELECT * FROM CAMPANIAS WHERE CODIGO = 'CR'"));
        t.Abrir();
        // Runs on the session's connection because the variable belongs to it. From here its
        // commits raise the exception, while those of other connections go through.
        FbSentencia s(conexion(), QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'FALLAR_COMMIT', '1') FROM RDB$DATABASE"));
        s.ejecutar();
        t.Append();
        t.SetValor(QStringLiteral("CODIGO"), QStringLiteral("CR"));
        // Counted just before Post, so that the single new dialog is the one about the commit.
        const int antes = m_dlg->llamadas.size();
        // Does not throw when the commit is refused: the failure is told in a dialog and the row
        // stays written in the open transaction.
        t.Post();
        QCOMPARE(m_dlg->llamadas.size(), antes + 1);
        QVERIFY(m_dlg->llamadas.last().texto.contains(QStringLiteral("Commit rechazado")));
        QVERIFY(t.GetEstadoModificado());
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM CAMPANIAS WHERE CODIGO = 'CR'")).toInt(), 0);
        // NULL removes the variable; comparing NULL with '1' is not true, so the trigger lets
        // commits pass again.
        FbSentencia r(conexion(), QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'FALLAR_COMMIT', NULL) FROM RDB$DATABASE"));
        r.ejecutar();
        // No second Post is needed: the row written earlier is still in the transaction, and this
        // commit saves it.
        QVERIFY(t.Commit(false));
        QVERIFY(!t.GetEstadoModificado());
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM CAMPANIAS WHERE CODIGO = 'CR'")).toInt(), 1);
    }

    void datosMoneda()
    {
        // The starting values are ones no currency would have, so a matching result shows that the
        // call filled the variable in.
        double cambio = -1;
        int decMoneda = -1, decCambio = -1, decPorcentaje = -1, decCantidad = -1, decPrecio = -1;
        QString simbolo = QStringLiteral("?");
        ObtenerDatosMoneda(0, 0, cambio, decMoneda, decCambio, simbolo, decPorcentaje, decCantidad, decPrecio, false);
        QCOMPARE(cambio, 1.08);
        // The symbol comes with its leading space, ready to be put after a figure.
        QCOMPARE(simbolo, QStringLiteral(" $"));
        QCOMPARE(decMoneda, 2);
        QCOMPARE(decCambio, 2);
        QCOMPARE(decCantidad, 2);   // the company of the template shows two
        // Uses the same variables again, so 1.0 and the empty symbol also show that the dollar's
        // data were overwritten.
        ObtenerDatosMoneda(1, 1, cambio, decMoneda, decCambio, simbolo, decPorcentaje, decCantidad, decPrecio, true);
        QCOMPARE(cambio, 1.0);
        QCOMPARE(simbolo, QString());
        QCOMPARE(decMoneda, 2);
    }
};

// No window is shown here and the dialogs are scripted, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(TstConjuntos)
#include "tst_conjuntos.moc"
