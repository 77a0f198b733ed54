// The operators' additional data of a customer: rows created (and
// committed) when a customer is first shown, the code table read and
// written through the window, what "&Aceptar" and "&Salir" keep, the first
// customer of the company group, and two users showing the same new
// customer at once.
#include "db/FbCliente.h"
#include "exports/datoscliente/DatosAdicionalesClientes.h"
#include "exports/datoscliente/TablaDatosOperadores.h"
#include "exports/datoscliente/ui/FormMantenimientoDatosOperadores.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/SesionPrueba.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Runs the customer data window and the class behind it against a scratch database, then reads the
// tables back through this helper. It takes the database path and not the session's connection, so
// what it returns is what other users can see. The tests share one database copy and QtTest runs
// them in the order written, which matters: the rows that the first display creates for customer
// 8001 are the existing rows a later test edits and abandons. The other window tests use a
// customer of their own.
QString fuera(const QString &ruta, const QString &sql) { return BaseDatosPrueba::valorFuera(ruta, sql).toString(); }
}

class TstDatosCliente : public QObject {
    Q_OBJECT
    QString m_ruta;

private slots:
    void initTestCase()
    {
        // One copy serves the whole class, so rows committed by one test stay for those after it.
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("datoscliente"));
        for (const char *s : {
                 "INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, GRUPOEMPRESAS, BLOQUEADO_SN) VALUES (8001, 'Z801', 'Nuevo Uno', 1, 0)",
                 "INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, GRUPOEMPRESAS, BLOQUEADO_SN) VALUES (8002, 'Z802', 'Nuevo Dos', 1, 0)",
                 "INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, GRUPOEMPRESAS, BLOQUEADO_SN) VALUES (8003, 'Z803', 'Nuevo Tres', 1, 0)",
                 "INSERT INTO GRUPOSEMPRESAS (IDGRUPOSEMPRESAS, CODIGO, NOMBRE) VALUES (7, 'G7', 'Otro grupo')",
                 "INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, GRUPOEMPRESAS, BLOQUEADO_SN) VALUES (8101, 'B1', 'Bloqueado', 7, 1)",
                 "INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, GRUPOEMPRESAS, BLOQUEADO_SN) VALUES (8102, 'B2', 'Otro grupo', 7, 0)",
                 "INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, GRUPOEMPRESAS, BLOQUEADO_SN) VALUES (8103, 'B3', 'Segundo del grupo 7', 7, 0)"})
            BaseDatosPrueba::comoAdministrador(m_ruta, QString::fromUtf8(s));
    }

    // Customer 8101 comes first in group 7 by id and by code, so only its blocked flag can explain
    // the answer 8102. 8103 is there to show that a later customer is not taken.
    void primerClienteDelGrupo()
    {
        SesionPrueba s(m_ruta);
        QVERIFY(s.conectada());
        TDatosAdicionalesClientes d(s.conexion());
        QCOMPARE(d.PrimerCliente(7), 8102);   // 8101 is blocked
        QCOMPARE(d.PrimerCliente(99), 0);  // no customer: nothing to show
    }

    // The trailing blanks are part of the expected texts and must not be trimmed. A code that is
    // not in the table falls back to an option instead of failing: Z in CAMPO33 reads "Semanal",
    // the same as S.
    void codigosDeLaTabla_data()
    {
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("CAMPO33 2") << "CAMPO33" << "2" << "Cada dos semanas   ";
        QTest::newRow("CAMPO33 3") << "CAMPO33" << "3" << "Cada cuatro semanas ";
        QTest::newRow("CAMPO33 S") << "CAMPO33" << "S" << "Semanal";
        QTest::newRow("CAMPO33 desconocido") << "CAMPO33" << "Z" << "Semanal";
        QTest::newRow("CAMPO31 2") << "CAMPO31" << "2" << "Dos semanas  ";
        QTest::newRow("CAMPO6 vacío") << "CAMPO6" << "" << "Turístico";
    }
    void codigosDeLaTabla()
    {
        QFETCH(QString, columna);
        QFETCH(QString, codigo);
        QFETCH(QString, texto);
        for (const PreguntaHeineken &p : TablaDatosOperadores::Preguntas())
            if (p.Columna == columna) {
                QCOMPARE(p.Opciones.at(TablaDatosOperadores::OpcionDeCodigo(p, codigo)).Texto, texto);
                // -1 is what a QButtonGroup reports when no button is checked; it is stored as the
                // code of the last option.
                QCOMPARE(TablaDatosOperadores::CodigoDeOpcion(p, -1), p.Opciones.last().Codigo);
                return;
            }
        // Reached only when no question has that column, so a mistyped test row fails instead of
        // passing without a check.
        QFAIL("columna desconocida");
    }

    void alMostrarSeCreanLasFilas()
    {
        SesionPrueba s(m_ruta);
        QVERIFY(s.conectada());
        TFormMantenimientoDatosOperadores w(s.conexion(), 1);
        // Showing the customer is enough to create its rows in the three tables; no button is
        // pressed in this test.
        w.Inicializar(8001);
        // Committed before any click: another user sees them.
        QCOMPARE(fuera(m_ruta, "SELECT CAMPO14 || '|' || CAMPO15 || '|' || CAMPO16 || '|' || CAMPO18 || CAMPO25 || '|' || "
                               "CAMPO27 || '|' || CAMPO28 || '|' || COALESCE(CAMPO1, 'nulo') FROM ALCOHOL_HKN WHERE ID_CLIENTES_AHKN = 8001"),
                 QStringLiteral("0|0|0|  |1|A|nulo"));
        QCOMPARE(fuera(m_ruta, "SELECT TIPO_PAGO_SSA || TIPO_REPARTO_SSA || CONDICIONES_FIJAS_SSA || ACTIVOS_VENTA_SSA FROM ALCOHOL_SSA "
                               "WHERE ID_CLIENTES_SSA = 8001"),
                 QStringLiteral("CODNN"));
        QCOMPARE(fuera(m_ruta, "SELECT CLIENTENACIONAL_CAMY FROM ALCOHOL_NESTLECAMY WHERE IDCLIENTES_CAMY = 8001"), QStringLiteral("N"));
    }

    void aceptarGuardaLoMarcado()
    {
        SesionPrueba s(m_ruta);
        QVERIFY(s.conectada());
        // Added before the window opens, so this customer already has a row here, with a null
        // payment kind, while its rows in the other two tables are still to be created.
        BaseDatosPrueba::comoAdministrador(m_ruta, QStringLiteral(
            "INSERT INTO ALCOHOL_SSA (ID_CLIENTES_SSA, TIPO_PAGO_SSA, DIAS_VISITA_SSA) VALUES (8002, NULL, NULL)"));
        TFormMantenimientoDatosOperadores w(s.conexion(), 1);
        w.Inicializar(8002);
        // An empty payment kind shows neither option.
        QVERIFY(!w.cbCredito->isChecked() && !w.cbContado->isChecked());
        // Picks the last option in every group, which gives the four letters MTMB expected below.
        for (QButtonGroup *g : w.gruposHeineken) {
            const QList<QAbstractButton *> b = g->buttons();
            b.last()->setChecked(true);
        }
        w.casillasHeineken.at(0)->setChecked(true);   // "Mañana"
        w.cbNacionalNestle->setChecked(true);
        QVERIFY(w.Aceptar());
        // The ticked box is stored as X in CAMPO18; CAMPO19 belongs to a box left alone and holds
        // a blank, not a null.
        QCOMPARE(fuera(m_ruta, "SELECT CAMPO18 || '|' || CAMPO19 || '|' || CAMPO1 || CAMPO17 || CAMPO33 || CAMPO34 FROM ALCOHOL_HKN "
                               "WHERE ID_CLIENTES_AHKN = 8002"),
                 QStringLiteral("X| |MTMB"));
        // Neither payment option was ticked, yet accepting replaces the null with CO.
        QCOMPARE(fuera(m_ruta, "SELECT TIPO_PAGO_SSA FROM ALCOHOL_SSA WHERE ID_CLIENTES_SSA = 8002"), QStringLiteral("CO"));
        QCOMPARE(fuera(m_ruta, "SELECT CLIENTENACIONAL_CAMY FROM ALCOHOL_NESTLECAMY WHERE IDCLIENTES_CAMY = 8002"), QStringLiteral("S"));

        // The same window is used again after accepting, so the second save has to update the rows
        // written by the first.
        w.cbCredito->setChecked(true);
        w.diasVisita.at(0)->setChecked(true);   // Monday
        w.diasVisita.at(4)->setChecked(true);   // Friday
        QVERIFY(w.Aceptar());
        // Seven positions, one for each day: S at 0 for Monday and at 4 for Friday, blanks
        // elsewhere. The closing bar keeps the two blanks at the end inside the compared text.
        QCOMPARE(fuera(m_ruta, "SELECT TIPO_PAGO_SSA || '|' || DIAS_VISITA_SSA || '|' FROM ALCOHOL_SSA WHERE ID_CLIENTES_SSA = 8002"),
                 QStringLiteral("CR|S   S  |"));
    }

    void salirDescartaLoExistenteYGuardaLoNuevo()
    {
        SesionPrueba s(m_ruta);
        QVERIFY(s.conectada());
        {
            // 8001 has its rows already: an edit left with "&Salir" is lost,
            // but the Nestlé row is always kept.
            TFormMantenimientoDatosOperadores w(s.conexion(), 1);
            // Relies on alMostrarSeCreanLasFilas having created the rows of 8001; run alone, this
            // customer would count as new and the edit would be kept.
            w.Inicializar(8001);
            w.edM2Interior->setText(QStringLiteral("85"));
            w.cbNacionalNestle->setChecked(true);
            // The same button has two outcomes: here CAMPO14 stays at 0 because the row existed,
            // while for 8003 below the entered 85 is saved.
            w.btSalir->click();
        }
        QCOMPARE(fuera(m_ruta, "SELECT CAMPO14 FROM ALCOHOL_HKN WHERE ID_CLIENTES_AHKN = 8001"), QStringLiteral("0"));
        QCOMPARE(fuera(m_ruta, "SELECT CLIENTENACIONAL_CAMY FROM ALCOHOL_NESTLECAMY WHERE IDCLIENTES_CAMY = 8001"), QStringLiteral("S"));
        {
            // 8003 is shown for the first time: what was entered stays.
            TFormMantenimientoDatosOperadores w(s.conexion(), 1);
            w.Inicializar(8003);
            w.edM2Interior->setText(QStringLiteral("85"));
            w.btSalir->click();
        }
        QCOMPARE(fuera(m_ruta, "SELECT CAMPO14 FROM ALCOHOL_HKN WHERE ID_CLIENTES_AHKN = 8003"), QStringLiteral("85"));
    }

    void dosUsuariosConElMismoClienteNuevo()
    {
        BaseDatosPrueba::comoAdministrador(m_ruta, QStringLiteral(
            "INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, GRUPOEMPRESAS, BLOQUEADO_SN) VALUES (8004, 'Z804', 'Nuevo Cuatro', 1, 0)"));
        // The other user has added the Heineken row and not committed yet.
        FbConexion otro;
        otro.conectar(m_ruta, BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost);
        // The value 5 marks whose row it is, since a row created by the window gets 1 in CAMPO27.
        otro.ejecutar(QStringLiteral("INSERT INTO ALCOHOL_HKN (ID_CLIENTES_AHKN, CAMPO27) VALUES (8004, 5)"));
        SesionPrueba s(m_ruta);
        QVERIFY(s.conectada());
        TDatosAdicionalesClientes d(s.conexion());
        const PerfilCliente p = d.Cargar(8004);
        // The other user's row cannot be read yet, but loading must neither fail on it nor report
        // the Heineken data as new.
        QVERIFY(!p.HeinekenNuevo);
        QVERIFY(p.SchweppesNuevo && p.NestleNuevo);
        // Has to come before the checks below, which read only committed data. The 5 then shows
        // that the other user's row survived, and the count of 1 that loading committed its own
        // Schweppes row.
        otro.commit();
        QCOMPARE(fuera(m_ruta, "SELECT CAMPO27 FROM ALCOHOL_HKN WHERE ID_CLIENTES_AHKN = 8004"), QStringLiteral("5"));
        QCOMPARE(fuera(m_ruta, "SELECT COUNT(*) FROM ALCOHOL_SSA WHERE ID_CLIENTES_SSA = 8004"), QStringLiteral("1"));
    }
};

// The tests create widgets, so they need the full QApplication that this macro sets up.
QTEST_MAIN(TstDatosCliente)
#include "tst_datoscliente.moc"
