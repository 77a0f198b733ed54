// The bonus windows driven headless: jump 2 lists one customer, a new rule
// takes the companion "BON_" article of its sale article exactly once, the
// edit guard holds the list; the listing window does not print after a
// failed listing, and its issuing dialog stays open without a series.
#include "bonuses/DatosBonificaciones.h"
#include "bonuses/MensajesBonificaciones.h"
#include "bonuses/ui/FormBonificaciones.h"
#include "bonuses/ui/FormListadoBonificaciones.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "listings/FicheroListados.h"
#include "listings/ui/MotorListadosQt.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "ui/common/CarpetaModulo.h"
#include "ui/common/TnxDBEditLookup.h"

#include <QCheckBox>
#include <QtTest>

using namespace MensajesBonificaciones;

// Runs the bonus rule window and the bonus listing window against a database copy made anew for
// each test. The setup freezes the clock, seeds two articles and one rule for each of customers 3
// and 9, then opens a session that the windows work through. Tests act on the forms' controls and
// methods, then check the forms' datasets, the scripted dialogs' record of calls, or the database
// itself by its path. The windows hold on to the data module, so they must be gone before it is
// replaced or released.
class TstVentanaBonificaciones : public QObject {
    Q_OBJECT
    QString m_ruta;
    QTemporaryDir m_carpeta;
    // Declared before m_datos, which is built on it, so that members destroyed in reverse order
    // also release the data module first.
    std::unique_ptr<TDatosSesion> m_sesion;
    std::unique_ptr<TDatos> m_datos;
    std::shared_ptr<DialogosGuionados> m_dlg;

    void admin(const QString &sql) { BaseDatosPrueba::comoAdministrador(m_ruta, sql); }
    // Reads by the database path instead of through m_datos, so a check does not lean on the
    // session being tested.
    QVariant fuera(const QString &sql) { return BaseDatosPrueba::valorFuera(m_ruta, sql); }

private slots:
    void init()
    {
        Reloj::fijar([] { return QDateTime(QDate(2026, 12, 15), QTime(0, 0)); });
        CarpetaModulo::FijarCarpeta(m_carpeta.path());
        m_dlg = DialogosGuionados::instalar();
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("ventanabonif"));
        admin(QStringLiteral("INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, TIPOARTICULO, IVA, GRUPOEMPRESAS) "
                             "VALUES (950, 'A100', 'Cerveza A100', 'A', 3, 1)"));
        // The code begins with "BON_A100" too: a lookup by prefix would take this article for the
        // companion of A100.
        admin(QStringLiteral("INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, TIPOARTICULO, IVA, GRUPOEMPRESAS) "
                             "VALUES (951, 'BON_A1000', 'Otra', 'V', 1, 1)"));
        // Two customers with one rule each, so a list held to customer 9 (one row) differs from
        // the full one (two rows).
        for (int c : {3, 9})
            admin(QStringLiteral("INSERT INTO BONIFICACIONESVENTA (IDCLIENTE, IDARTICULOVENTA, IDARTICULOBONIFICACION, TIPOCALCULO, "
                                 "PERIODO, BONIFICACION_ACTIVA) VALUES (%1, 950, 951, 'I', 'A', 1)").arg(c));
        m_sesion = std::make_unique<TDatosSesion>();
        m_datos = std::make_unique<TDatos>(*m_sesion);
        // The connection parameters, here for user 2, have to be stored before the database is
        // opened.
        m_datos->GuardarParametros(BaseDatosPrueba::parametrosSesion(m_ruta, 2));
        QVERIFY(m_datos->AbrirBaseDeDatos());
    }
    void cleanup()
    {
        // The data module was built on the session, so it goes first.
        m_datos.reset();
        m_sesion.reset();
    }

    void registradas()
    {
        // Starts from an empty registry, so that the checks below can only pass through the two
        // registrations made here.
        RegistroVentanas::Limpiar();
        RegistrarFormBonificaciones();
        RegistrarFormListadoBonificaciones();
        QVERIFY(RegistroVentanas::Registrada(ClavesVentana::Bonificaciones));
        QVERIFY(RegistroVentanas::Registrada(ClavesVentana::ListadoBonificaciones));
    }

    // Jump 2 with customer 9: only customer 9; every customer with "Todos".
    void saltoDos()
    {
        TFormBonificaciones f(*m_datos, 9);
        QCOMPARE(f.Datos().qListaBonificaciones.NumFilas(), 1);
        QCOMPARE(f.Datos().qListaBonificaciones.Valor(0, 0).toInt(), 9);
        QVERIFY(!f.chkTodos->isChecked());
        QCOMPARE(f.Datos().tBonificaciones.NumFilas(), 1);
        f.chkTodos->setChecked(true);
        QCOMPARE(f.Datos().qListaBonificaciones.NumFilas(), 2);
        QVERIFY(m_dlg->inesperados.isEmpty());
    }

    // Choosing A100 while adding makes BON_A100 (not BON_A1000) the bonus
    // article; after a cancel, choosing it again makes no second one. While
    // the rule is in edit, "Todos" is refused and the rule stays in edit.
    void articuloCompaneroYGuarda()
    {
        TFormBonificaciones f(*m_datos, 9);
        f.Anadir();
        f.ElegirArticuloVenta(QStringLiteral("A100"));
        TnxIBDataSet &t = f.Datos().tBonificaciones;
        QCOMPARE(t.Valor(QStringLiteral("CODIGOARTICULOBONIFICACION")).toString(), QStringLiteral("BON_A100"));
        QCOMPARE(f.edArticuloBonificacion->text(), QStringLiteral("BON_A100"));
        // 951 is the seeded BON_A1000, the near match that must not be taken.
        QVERIFY(t.Valor(QStringLiteral("IDARTICULOBONIFICACION")).toInt() != 951);

        // The guard undoes the tick itself: one message is shown, the box reads unchecked again
        // and the dataset is still being edited.
        f.chkTodos->setChecked(true);
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.at(0).texto, ConfirmarOCancelar + QStringLiteral("\r\n") + AntesDeCambiar);
        QVERIFY(!f.chkTodos->isChecked());
        QVERIFY(t.Editando());

        f.Cancelar();
        // Second round after the cancel: the companion is asked for twice, yet the count below
        // must find a single BON_A100.
        f.Anadir();
        f.ElegirArticuloVenta(QStringLiteral("A100"));
        QCOMPARE(t.Valor(QStringLiteral("CODIGOARTICULOBONIFICACION")).toString(), QStringLiteral("BON_A100"));
        f.Confirmar();
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM ARTICULOS WHERE CODIGO = 'BON_A100'")).toInt(), 1);
        // The seeded rule plus the confirmed one make 2; the cancelled one left no row.
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM BONIFICACIONESVENTA WHERE IDCLIENTE = 9")).toInt(), 2);
        // Joined in order: 0, V, 3 and BON_A100. The 3 equals the sale article's IVA, while the
        // type is V and not its A. In SQL a null in any of the columns would make the whole text
        // null and fail the check.
        QCOMPARE(fuera(QStringLiteral("SELECT AFECTASTOCK || TIPOARTICULO || IVA || CODIGOEAN FROM ARTICULOS WHERE CODIGO = 'BON_A100'"))
                     .toString(),
                 QStringLiteral("0V3BON_A100"));
    }

    // A listing opens the print window; after "Error en la consulta" it
    // does not.
    void sinImpresionTrasError()
    {
        int impresiones = 0;
        {
            // The inner block destroys this window before the data module it refers to is reset
            // further down.
            TFormListadoBonificaciones f(*m_datos);
            // Replaces the opening of the print window with a counter.
            f.AbrirImpresion = [&] { ++impresiones; };
            QVERIFY(f.ObtenerListado());
            QCOMPARE(impresiones, 1);
        }
        // Without the right to execute the procedure, the next listing has to fail.
        admin(QStringLiteral("REVOKE EXECUTE ON PROCEDURE PRLISTADOBONIFICACIONESCLIENTES FROM PUBLIC"));
        // Rights are read when a user connects.
        m_datos.reset();
        m_sesion = std::make_unique<TDatosSesion>();
        m_datos = std::make_unique<TDatos>(*m_sesion);
        m_datos->GuardarParametros(BaseDatosPrueba::parametrosSesion(m_ruta, 2));
        QVERIFY(m_datos->AbrirBaseDeDatos());
        TFormListadoBonificaciones f(*m_datos);
        f.AbrirImpresion = [&] { ++impresiones; };
        QVERIFY(!f.ObtenerListado());
        // Still 1, from the first listing: the failed one did not reach the print step.
        QCOMPARE(impresiones, 1);
        QCOMPARE(m_dlg->llamadas.last().titulo, ErrorConsulta);
    }

    // The stored bonus template runs over the listing's datasets: every
    // field it names is there, one group per customer.
    void plantilla8840()
    {
        admin(QStringLiteral("INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN, CLIENTE) "
                             "VALUES (90001, 1, 1, 90001, '2/10/2024 9:00', 9)"));
        // Six boxes of article 950, the sale article of the seeded rules, on the delivery note of
        // customer 9.
        admin(QStringLiteral("INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, CANTIDADCAJAS, "
                             "CANTIDADSTOCK1) VALUES (GEN_ID(GENIDLINEASALBARANVENTA, 1), 90001, 1, 950, 6, 6)"));
        // Gives both rules a value, dates around the 2024 note and a range from 1 that takes in
        // the 6 boxes. Customer 3 has a rule but no note here, so the listing is expected to hold
        // one customer.
        admin(QStringLiteral("UPDATE BONIFICACIONESVENTA SET VALOR_BONIFICACION = 1.5, FECHAINICIOBONIFICACION = '1/1/2024', "
                             "FECHAFINBONIFICACION = '12/31/2030', DESDE = 1, HASTA = 9999999"));
        TFormListadoBonificaciones f(*m_datos);
        f.AbrirImpresion = [] {};
        SeleccionListadoBonificaciones s;
        s.Anio = 2024;
        QVERIFY(f.Listado().ObtenerListado(s));
        QCOMPARE(f.Listado().qClientesBonificacionesListado.NumFilas(), 1);
        // The print job keeps only a pointer to this registry, so it must outlive the preparation.
        RegistroFuentes fuentes;
        f.Listado().PrepararFuentes(fuentes);
        QFile x(QStringLiteral(CUBALIA_FUENTES "/listings/plantillas/8840-bonificaciones-clientes.xml"));
        QVERIFY(x.open(QIODevice::ReadOnly));
        TrabajoListado t;
        t.plantilla = FicheroListados::leer(x.readAll()).Listado;
        t.fuentes = &fuentes;
        const auto doc = MotorListadosQt::preparar(t);
        QCOMPARE(doc->paginas(), 1);
    }

    // "Aceptar" without a series: the information text, the dialog open.
    void emisionSinSerie()
    {
        TFormBonificaciones b(*m_datos, 9);
        TFormListadoBonificaciones f(*m_datos);
        TFormEmisionBonificaciones d(f.Listado());
        d.show();
        // Fills in the warehouse, so that the series is what "Aceptar" finds missing.
        QVERIFY(d.edAlmacen->CargarDataSetResultadoSinVentana(
            fuera(QStringLiteral("SELECT CODIGO FROM ALMACENES WHERE IDALMACENES = 1")).toString(), true));
        d.Aceptar();
        QVERIFY(d.isVisible());
        // An accepted dialog would be hidden with result 1; 0 and still visible means it was not
        // closed.
        QCOMPARE(d.result(), 0);
        QCOMPARE(m_dlg->llamadas.last().texto, FaltaSerieAlmacen);
        QVERIFY(d.IdAlmacen != 0);
    }
};

// The windows need a full widget application, so the main without a GUI would not do here.
QTEST_MAIN(TstVentanaBonificaciones)
#include "tst_ventanabonificaciones.moc"
