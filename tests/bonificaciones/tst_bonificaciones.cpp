// Customer bonuses on the tiny stand-in: a new rule's defaults, the factor's
// decimals, the companion "BON_" article, the preview's paid filter, the
// edit guard; the listing's filters and period days; issuing in text order,
// exactly once, with a missing series refused and a failure half-way that
// leaves the failed customer untouched and is reported by name.
#include "bonuses/DatosBonificaciones.h"
#include "bonuses/ListadoBonificaciones.h"
#include "bonuses/MensajesBonificaciones.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "ui/report/FuenteDatosInforme.h"

#include <QtTest>

using namespace MensajesBonificaciones;

namespace {
// The default start of a new rule follows from this date: 1 January of the same year, 2026.
const QDateTime kAhora(QDate(2026, 12, 15), QTime(0, 0));
constexpr int kUsuario = 2;
// Valid choices for issuing; faltaSerieOAlmacen passes 0 in their place to stand for nothing
// chosen.
constexpr int kSerie = 1, kAlmacen = 1;
}

// Each test gets its own copy of the database and works on it from two sides. The administrator's
// connection writes rules and delivery notes and commits them; the module then lists and issues
// through its own session. Results are read back from outside that session, so what a test sees
// there has been committed.
class TstBonificaciones : public QObject {
    Q_OBJECT
    QString m_ruta;
    // The next three objects each hold on to the one before: data on session, bonuses on data,
    // listing on bonuses. They are built in this order and must be released in reverse.
    std::unique_ptr<TDatosSesion> m_sesion;
    std::unique_ptr<TDatos> m_datos;
    std::unique_ptr<TDatosBonificaciones> m_bon;
    std::unique_ptr<TListadoBonificaciones> m_lis;
    std::shared_ptr<DialogosGuionados> m_dlg;
    std::unique_ptr<FbConexion> m_admin;

    // Reads past the module's session, so work the module has not committed yet does not show.
    // articuloCompanero relies on that.
    QVariant fuera(const QString &sql) { return BaseDatosPrueba::valorFuera(m_ruta, sql); }
    // Set-up statements as the administrator, with parameters, committed.
    void admin(const QString &sql, const QVariantList &valores = {})
    {
        FbSentencia s(*m_admin, sql);
        // Values are bound by position, counted from 0, in the order of the question marks.
        for (int i = 0; i < valores.size(); ++i)
            s.setParametro(i, valores.at(i));
        s.ejecutar();
        // Without the commit the module's connection would not see the row. The retaining form
        // keeps the transaction going for the next statement.
        m_admin->commitRetaining();
    }
    // A sale article (a 30-litre barrel) and its bonus article.
    void articulos()
    {
        // The numbering ties the helpers together: article n is 900 + n with code BPn, and its
        // bonus article is 910 + n with code BON_BPn. So 3 means 903 and 913. regla() and
        // albaran() take n, which must be from 1 to 5.
        for (int i = 1; i <= 5; ++i) {
            admin(QStringLiteral("INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, VOLUMEN, TIPOARTICULO, TIPOARTICULOENVASE, IVA, "
                                 "GRUPOEMPRESAS) VALUES (?, ?, ?, 30, 'A', 'B', 1, 1)"),
                  {900 + i, QStringLiteral("BP%1").arg(i), QStringLiteral("Barril prueba %1").arg(i)});
            admin(QStringLiteral("INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, TIPOARTICULO, AFECTASTOCK, IVA, GRUPOEMPRESAS) "
                                 "VALUES (?, ?, ?, 'V', 0, 1, 1)"),
                  {910 + i, QStringLiteral("BON_BP%1").arg(i), QStringLiteral("Bonificación barril %1").arg(i)});
        }
    }
    // A rule of "value per box" for a customer's article.
    void regla(int cliente, int articulo, double valor = 2.0, const QString &periodo = QStringLiteral("M"))
    {
        // The quantity range and the dates from 2020 to 2030 are wide enough for the notes the
        // tests add, so neither limits a result. With type 'I' and the default value of 2.0, a
        // note of 4 boxes earns 8.0.
        admin(QStringLiteral("INSERT INTO BONIFICACIONESVENTA (IDCLIENTE, IDARTICULOVENTA, IDARTICULOBONIFICACION, DESDE, HASTA, "
                             "TIPOCALCULO, VALOR_BONIFICACION, PERIODO, BONIFICACION_ACTIVA, FECHAINICIOBONIFICACION, "
                             "FECHAFINBONIFICACION, PORCENTAJE_PARTICIPA_FABRICANTE, PORCENTAJE_PARTICIPA_DISTRIB) "
                             "VALUES (?, ?, ?, 1, 9999999, 'I', ?, ?, 1, ?, ?, 100, 0)"),
              {cliente, 900 + articulo, 910 + articulo, valor, periodo, QDateTime(QDate(2020, 1, 1), QTime(0, 0)),
               QDateTime(QDate(2030, 12, 31), QTime(0, 0))});
    }
    // A delivery note of one line.
    void albaran(int cliente, const QDateTime &fecha, int articulo, double cajas)
    {
        // The highest number is read again for each note, which works because admin() commits each
        // insert. An empty table starts at 1000. The same value serves as key and as document
        // number.
        const int id = fuera(QStringLiteral("SELECT COALESCE(MAX(IDALBARANESVENTA), 0) + 1000 FROM ALBARANESVENTA")).toInt();
        admin(QStringLiteral("INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN, CLIENTE) "
                             "VALUES (?, 1, 1, ?, ?, ?)"),
              {id, id, fecha, cliente});
        // Boxes and stock quantity get the same figure. The price of 50 plays no part in the
        // expected bonuses, which come from boxes times the rule's value.
        admin(QStringLiteral("INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, CANTIDADCAJAS, "
                             "CANTIDADSTOCK1, PRECIO) VALUES (GEN_ID(GENIDLINEASALBARANVENTA, 1), ?, 1, ?, ?, ?, 50)"),
              {id, 900 + articulo, cajas, cajas});
    }
    // Counts the issued bonus notes only: those from albaran() have no reference set, and a null
    // never matches STARTING WITH. The condition is pasted into the statement, so pass fixed text.
    // The count comes back as text, hence the toInt() in the callers.
    QString notas(const QString &condicion = QStringLiteral("1 = 1"))
    {
        return fuera(QStringLiteral("SELECT COUNT(*) FROM ALBARANESVENTA WHERE REFERENCIAALBARAN STARTING WITH 'BONIFICACION' AND ")
                     + condicion).toString();
    }
    // Reads the log of procedure calls, one string per call with the columns joined by blanks,
    // oldest first. It uses a connection of its own, so calls made in the module's open
    // transaction are missing until that is committed.
    QStringList llamadas(const QString &procedimiento, const QString &columnas)
    {
        FbConexion c;
        c.conectar(m_ruta, BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost);
        FbSentencia q(c, QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM LLAMADASPROCEDIMIENTOS WHERE PROCEDIMIENTO = :P "
                                                                                "ORDER BY IDLLAMADASPROCEDIMIENTOS"));
        q.setParametro(QStringLiteral("P"), procedimiento);
        q.abrir();
        QStringList r;
        while (q.siguiente()) {
            QStringList fila;
            for (int i = 0; i < q.numColumnas(); ++i) {
                const QVariant v = q.valor(i);
                // Dates get a fixed format with seconds, because the tests tell 00:00:00 from
                // 23:59:59.
                fila << (v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : v.toString());
            }
            r << fila.join(QLatin1Char(' '));
        }
        return r;
    }
    // Every range on "Todos"; February 2024, monthly rules.
    SeleccionListadoBonificaciones febrero2024()
    {
        SeleccionListadoBonificaciones s;
        s.Anio = 2024;
        s.TipoPeriodo = Periodos::TipoPeriodo::Mes;
        // Months count from 1, so 2 is February and 3 would be March.
        s.IndicePeriodo = 2;
        s.Periodicidad = 0;
        return s;
    }
    // Gives customer and bonus article of each row in the listing's own order, such as
    // "9/BON_BP1", so a comparison also checks the sorting.
    QStringList codigosListados()
    {
        QStringList r;
        const TnxConjuntoDatos &q = m_lis->qClientesBonificacionesListado;
        for (int f = 0; f < q.NumFilas(); ++f)
            r << q.Valor(f, q.IndiceCampo(QStringLiteral("IDCLIENTES"))).toString() + QLatin1Char('/')
                     + q.Valor(f, q.IndiceCampo(QStringLiteral("CODIGOARTICULO"))).toString();
        return r;
    }
    void abrirSesion()
    {
        // The old objects go from the dependent one to the base. Replacing the session first would
        // destroy it while the others still refer to it. Tests call this again when they have
        // changed triggers or rights and need a new connection.
        m_lis.reset();
        m_bon.reset();
        m_datos.reset();
        m_sesion = std::make_unique<TDatosSesion>();
        m_datos = std::make_unique<TDatos>(*m_sesion);
        m_datos->GuardarParametros(BaseDatosPrueba::parametrosSesion(m_ruta, kUsuario));
        QVERIFY(m_datos->AbrirBaseDeDatos());
        m_bon = std::make_unique<TDatosBonificaciones>(*m_datos);
        m_lis = std::make_unique<TListadoBonificaciones>(*m_bon);
    }

private slots:
    // Set once before the first test, so that default dates do not depend on the day of the run.
    void initTestCase() { Reloj::fijar([] { return kAhora; }); }
    void init()
    {
        m_dlg = DialogosGuionados::instalar();
        // init() also runs before each data row, so rules, notes and triggers made for one row
        // cannot reach the next.
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("bonificaciones"));
        m_admin = std::make_unique<FbConexion>();
        m_admin->conectar(m_ruta, QStringLiteral("SYSDBA"), QString());
        // Done before the session opens, so the articles are already committed when the module
        // connects.
        articulos();
        abrirSesion();
    }
    void cleanup()
    {
        // Same reverse order as in abrirSesion(): each object goes before the one it was built on.
        m_lis.reset();
        m_bon.reset();
        m_datos.reset();
        m_sesion.reset();
        m_admin.reset();
    }

    // A new rule of customer 9 starts as the rules always have, ends at the
    // far-future date of the frozen clock, and keeps a 0.035 factor.
    void reglaNuevaYFactor()
    {
        m_bon->AbrirQueryListaBonificaciones(0);
        // The customer opened here is the one the appended row takes over as IDCLIENTE.
        m_bon->AbrirBonificaciones(9);
        TnxIBDataSet &t = m_bon->tBonificaciones;
        t.Append();
        QCOMPARE(t.Valor(QStringLiteral("IDCLIENTE")).toInt(), 9);
        QCOMPARE(t.Valor(QStringLiteral("DESDE")).toDouble(), 1.0);
        QCOMPARE(t.Valor(QStringLiteral("HASTA")).toDouble(), 9999999.0);
        QCOMPARE(t.Valor(QStringLiteral("TIPOCALCULO")).toString(), QStringLiteral("P"));
        QCOMPARE(t.Valor(QStringLiteral("PERIODO")).toString(), QStringLiteral("A"));
        QCOMPARE(t.Valor(QStringLiteral("BONIFICACION_ACTIVA")).toInt(), 1);
        // The first day of the frozen clock's year, not the clock's own day.
        QCOMPARE(t.Valor(QStringLiteral("FECHAINICIOBONIFICACION")).toDateTime(), QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
        QCOMPARE(t.Valor(QStringLiteral("FECHAFINBONIFICACION")).toDateTime(), QDateTime(QDate(2534, 10, 17), QTime(0, 0)));
        QCOMPARE(t.Valor(QStringLiteral("PORCENTAJE_PARTICIPA_FABRICANTE")).toDouble(), 100.0);
        QCOMPARE(t.Valor(QStringLiteral("PORCENTAJE_PARTICIPA_DISTRIB")).toDouble(), 0.0);
        // These two articles come from articulos(), which init() has already run.
        t.SetValor(QStringLiteral("IDARTICULOVENTA"), 901);
        t.SetValor(QStringLiteral("IDARTICULOBONIFICACION"), 911);
        t.SetValor(QStringLiteral("VALOR_BONIFICACION"), 0.035);
        t.Post();
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM BONIFICACIONESVENTA WHERE IDCLIENTE = 9")).toInt(), 1);
        // After posting, the dataset stands on the new row, which is the last one. Rows count from
        // 0, so with a single rule this is row 0.
        QCOMPARE(t.FilaActual(), t.NumFilas() - 1);
        // The display text uses a decimal comma and must show all three decimals.
        QCOMPARE(t.TextoCampo(QStringLiteral("VALOR_BONIFICACION")), QStringLiteral("0,035"));
        // Shown and edited again, the factor keeps its third decimal.
        t.Edit();
        // Only the remark is changed. If the edit wrote the factor back from a text rounded to two
        // decimals, the value read from the database below would no longer be 0.035.
        t.SetValor(QStringLiteral("OBSERVACIONES"), QStringLiteral("Revisada"));
        t.Post();
        QCOMPARE(fuera(QStringLiteral("SELECT VALOR_BONIFICACION FROM BONIFICACIONESVENTA WHERE IDCLIENTE = 9")).toDouble(), 0.035);
        QVERIFY(m_dlg->inesperados.isEmpty());
    }

    // Each code has a short label and a longer one for the listing. The unknown code "X" shows
    // that they fall back differently: the short one to the label of "I", the long one to an empty
    // text. An empty article type reads as "Normal".
    void etiquetas()
    {
        const QStringList codigos = {QStringLiteral("P"), QStringLiteral("I"), QStringLiteral("U"), QStringLiteral("L"), QStringLiteral("X")};
        const QStringList cortas = {QStringLiteral("% Litros"), QStringLiteral("€ Caja"), QStringLiteral("% sobre PVP"),
                                    QStringLiteral("€ Litro"), QStringLiteral("€ Caja")};
        const QStringList listado = {QStringLiteral("% sobre Litros Venta"), QStringLiteral("Importe por Caja/Barril"),
                                     QStringLiteral("% sobre PVP Tarifa"), QStringLiteral("Importe sobre Litros Vta"), QString()};
        for (int i = 0; i < codigos.size(); ++i) {
            QCOMPARE(TDatosBonificaciones::EtiquetaTipoCalculo(codigos.at(i)), cortas.at(i));
            QCOMPARE(TDatosBonificaciones::TextoTipoCalculo(codigos.at(i)), listado.at(i));
        }
        QCOMPARE(TDatosBonificaciones::TextoTipoArticulo(QStringLiteral("B")), QStringLiteral("Barril"));
        QCOMPARE(TDatosBonificaciones::TextoTipoArticulo(QString()), QStringLiteral("Normal"));
    }

    // BON_A100 is made once, as the host's articles are, and committed by
    // the next query; a code too long for the article is not tried.
    void articuloCompanero()
    {
        const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM ARTICULOS WHERE CODIGO = 'BON_A100'");
        QVERIFY(m_bon->Comprobar_Existe_Articulo_BONIFICACION(QStringLiteral("BON_A100"), QStringLiteral("Cerveza A100"), 3));
        // The article already exists for the module, but its insert is still in the open
        // transaction, so the outside read finds nothing.
        QCOMPARE(fuera(cuenta).toInt(), 0);
        // Opening this query is what commits the insert, and the count from outside goes from 0 to
        // 1.
        m_bon->AbrirQueryListaBonificaciones(0);
        QCOMPARE(fuera(cuenta).toInt(), 1);
        // The second call finds the article and also answers true, but must not add another, as
        // the unchanged count shows.
        QVERIFY(m_bon->Comprobar_Existe_Articulo_BONIFICACION(QStringLiteral("BON_A100"), QStringLiteral("Cerveza A100"), 3));
        m_bon->AbrirQueryListaBonificaciones(0);
        QCOMPARE(fuera(cuenta).toInt(), 1);
        // The group "110" stands for used in purchases, used in sales, no effect on stock. The 3
        // is the IVA value passed in the call. One null column would make the whole joined text
        // null, so this also proves that none of them is empty.
        QCOMPARE(fuera(QStringLiteral("SELECT CODIGOEAN || '/' || NOMBRE || '/' || NOMBRELARGO || '/' || USOCOMPRA || USOVENTA || AFECTASTOCK "
                                      "|| '/' || TIPOARTICULO || '/' || IVA || '/' || CONCEPTO || '/' || GRUPOEMPRESAS FROM ARTICULOS "
                                      "WHERE CODIGO = 'BON_A100'")).toString(),
                 QStringLiteral("BON_A100/Cerveza A100/Cerveza A100/110/V/3/1/1"));
        // This code has 19 characters. The method answers false and leaves no row.
        QVERIFY(!m_bon->Comprobar_Existe_Articulo_BONIFICACION(QStringLiteral("BON_A1234567890ABCD"), QStringLiteral("X"), 1));
        // Commits as above, so that the count of 0 cannot come from an insert still pending.
        m_bon->AbrirQueryListaBonificaciones(0);
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM ARTICULOS WHERE CODIGO STARTING WITH 'BON_A12'")).toInt(), 0);
        QVERIFY(m_dlg->inesperados.isEmpty());
    }

    // Accruals of 10, 20, 30 pending and 40 paid, one at 18:00 on the end day.
    void vistaPreviaPagadas()
    {
        // Pairs of amount and paid flag. The accruals fall on 5, 10, 15 and 20 March, one box
        // each. The last one lies on the filter's end date at a time after midnight, so the full
        // total is reached only if that day counts whole.
        const QList<QPair<double, int>> importes = {{10, 0}, {20, 0}, {30, 0}, {40, 1}};
        int dia = 1;
        for (const auto &i : importes)
            admin(QStringLiteral("INSERT INTO LINEASALBARANVENTA_BONIFICA (IDLINEASALBARANVENTA_BONIFICA, IDARTICULO, IDCLIENTE, IDEMPRESA, "
                                 "FECHAALBARANVENTA, PERIODO, TIPOCALCULO, VALOR_BONIFICACION, CANTIDADCAJAS, IMPORTE_BONIFICACION, "
                                 "BONIF_PAGADA_SN) VALUES (GEN_ID(GENIDLINEASALBVENTA_BONIFICA, 1), 901, 9, 1, ?, 'A', 'I', 2, 1, ?, ?)"),
                  {QDateTime(QDate(2026, 3, dia++ * 5), QTime(dia == 5 ? 18 : 9, 0)), i.first, i.second});
        FiltroVistaPrevia f;
        f.IdCliente = 9;
        f.Desde = QDate(2026, 3, 1);
        f.Hasta = QDate(2026, 3, 20);
        f.Periodo = QStringLiteral("A");
        // Indexed by the paid filter: 0 takes all accruals, 10 + 20 + 30 + 40 = 100; 1 the pending
        // ones, 60; 2 the paid one, 40.
        const double esperado[] = {100, 60, 40};
        for (int pagadas = 0; pagadas < 3; ++pagadas) {
            f.Pagadas = pagadas;
            m_bon->AbrirVistaPrevia(f);
            QCOMPARE(m_bon->qTotalesVistaPrevia.Valor(QStringLiteral("TOTALBONIF")).toDouble(), esperado[pagadas]);
        }
        f.Pagadas = 0;
        m_bon->AbrirVistaPrevia(f);
        QCOMPARE(m_bon->qDetalleVistaPrevia.NumFilas(), 4);
        // The detail keeps one row per accrual, while the accumulated view joins them, since
        // customer and article are the same: 4 accruals of 1 box give a quantity of 4.
        QCOMPARE(m_bon->qAcumuladoVistaPrevia.NumFilas(), 1);
        QCOMPARE(m_bon->qAcumuladoVistaPrevia.Valor(QStringLiteral("CANTIDAD")).toDouble(), 4.0);
        // Another period code shows nothing.
        f.Periodo = QStringLiteral("M");
        m_bon->AbrirVistaPrevia(f);
        // The four accruals carry period 'A', so with 'M' the same dates and customer add up to
        // nothing.
        QCOMPARE(m_bon->qTotalesVistaPrevia.Valor(QStringLiteral("TOTALBONIF")).toDouble(), 0.0);
    }

    // A rule in edit: moving to another customer is refused with the
    // two-line warning and the rule stays in edit.
    void guardaEdicion()
    {
        regla(9, 1);
        m_bon->AbrirBonificaciones(9);
        m_bon->tBonificaciones.Edit();
        // The guard does more than answer: it shows the warning itself, once, and leaves the edit
        // to be posted or cancelled by the user.
        QVERIFY(!m_bon->PuedeCambiarBonificacion());
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.at(0).texto, ConfirmarOCancelar + QStringLiteral("\r\n") + AntesDeCambiar);
        QVERIFY(m_bon->tBonificaciones.Editando());
        // Once the edit is cancelled the same guard lets the change through, so the refusal
        // depends on the edit state and not on the customer.
        m_bon->tBonificaciones.Cancel();
        QVERIFY(m_bon->PuedeCambiarBonificacion());
    }

    // The billing type tests each flag against its own column; "Todos"
    // lists customers without zone, route, agent, group, type, payment
    // method or postal code too; the situation and the postal prefix.
    void filtros_data()
    {
        QTest::addColumn<int>("facturacion");
        QTest::addColumn<int>("situacion");
        QTest::addColumn<QString>("postal");
        QTest::addColumn<int>("tipoListado");
        QTest::addColumn<QStringList>("clientes");
        // Each row moves one filter and leaves the others at 0 or empty, so a wrong customer
        // points to that filter. The expected ids follow from the flags set in filtros(): 1 is
        // agrupada, 2 is acumulada and blocked, 3 is por albaran.
        QTest::newRow("todos") << 0 << 0 << QString() << 0 << QStringList{"1", "2", "3"};
        QTest::newRow("agrupada") << 1 << 0 << QString() << 0 << QStringList{"1"};
        QTest::newRow("acumulada") << 2 << 0 << QString() << 0 << QStringList{"2"};
        QTest::newRow("por albaran") << 3 << 0 << QString() << 0 << QStringList{"3"};
        QTest::newRow("bloqueados") << 0 << 1 << QString() << 0 << QStringList{"2"};
        QTest::newRow("no bloqueados") << 0 << 2 << QString() << 0 << QStringList{"1", "3"};
        // The text is a prefix: 470 matches 47001, but neither 28001 nor the missing code of
        // customer 3.
        QTest::newRow("postal 470") << 0 << 0 << QStringLiteral("470") << 0 << QStringList{"1"};
        QTest::newRow("tipo listado 1") << 0 << 0 << QString() << 1 << QStringList{};
    }
    void filtros()
    {
        QFETCH(int, facturacion);
        QFETCH(int, situacion);
        QFETCH(QString, postal);
        QFETCH(int, tipoListado);
        QFETCH(QStringList, clientes);
        admin(QStringLiteral("UPDATE CLIENTES SET FACTURAAGRUPADA = 1, FACTURAACUMULADA = 0, FACTURAPORALBARAN = 0, BLOQUEADO_SN = 0, "
                             "CODIGOPOSTAL = '47001' WHERE IDCLIENTES = 1"));
        // Customer 2 is acumulada but also flagged agrupada-0 and por albaran-0 only.
        admin(QStringLiteral("UPDATE CLIENTES SET FACTURAAGRUPADA = 0, FACTURAACUMULADA = 1, FACTURAPORALBARAN = 0, BLOQUEADO_SN = 1, "
                             "CODIGOPOSTAL = '28001' WHERE IDCLIENTES = 2"));
        admin(QStringLiteral("UPDATE CLIENTES SET FACTURAAGRUPADA = 0, FACTURAACUMULADA = 0, FACTURAPORALBARAN = 1, BLOQUEADO_SN = 0, "
                             "CODIGOPOSTAL = NULL, ZONA = NULL, RUTA = NULL, AGENTEVENTA = NULL, GRUPOCLIENTES = NULL, TIPOCLIENTE = NULL, "
                             "FORMAPAGO = NULL WHERE IDCLIENTES = 3"));
        // The three customers get the same rule and a note inside February, so only the filter
        // under test decides who is listed.
        for (int c = 1; c <= 3; ++c) {
            regla(c, 1);
            albaran(c, QDateTime(QDate(2024, 2, 10), QTime(8, 0)), 1, 5);
        }
        SeleccionListadoBonificaciones s = febrero2024();
        s.TipoFacturacion = facturacion;
        s.Situacion = situacion;
        s.CodigoPostal = postal;
        s.TipoListado = tipoListado;
        QVERIFY(m_lis->ObtenerListado(s));
        QStringList vistos;
        // The part before the slash is the customer's id. Each customer has one article and so one
        // row, and the comparison also fixes the order.
        for (const QString &c : codigosListados())
            vistos << c.section(QLatin1Char('/'), 0, 0);
        QCOMPARE(vistos, clientes);
        QVERIFY(m_dlg->inesperados.isEmpty());
    }

    // "Mes" February 2024: the listing gets the days, issuing the whole
    // days; a note of 29/02 at 18:00 is listed and issued alike.
    void febreroBisiesto()
    {
        regla(9, 1);
        // Only the 4 boxes of 29 February belong to the month. The two notes of 100 boxes lie just
        // outside it, one second before it begins and at the very moment it has ended, so a slip
        // at either edge shows as 104 or more.
        albaran(9, QDateTime(QDate(2024, 2, 29), QTime(18, 0)), 1, 4);
        albaran(9, QDateTime(QDate(2024, 3, 1), QTime(0, 0)), 1, 100);
        albaran(9, QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)), 1, 100);
        QVERIFY(m_lis->ObtenerListado(febrero2024()));
        QCOMPARE(codigosListados(), QStringList{QStringLiteral("9/BON_BP1")});
        QCOMPARE(m_lis->qClientesBonificacionesListado.Valor(QStringLiteral("CAJAS_BONIFICADAS")).toDouble(), 4.0);
        // 4 boxes at 2.0 each.
        QCOMPARE(m_lis->qClientesBonificacionesListado.Valor(QStringLiteral("IMPORTEBONIFICACION")).toDouble(), 8.0);
        QCOMPARE(m_lis->qClientesBonificacionesListado.Valor(QStringLiteral("TIPOARTICULO")).toString().trimmed(), QString());
        // The listing's call is logged in the module's transaction. llamadas() reads through
        // another connection and would not see it without this commit.
        m_datos->sesion().BaseDatosTesela8.commitRetaining();
        // The listing passes the last day at midnight; issuing, checked further down, passes it up
        // to 23:59:59. Both must still take in the note of 18:00.
        QCOMPARE(llamadas(QStringLiteral("PRVISTAPREVIA_BONIFICACIONESACM"), QStringLiteral("FECHADESDE, FECHAHASTA, PERIODO")),
                 QStringList{QStringLiteral("01/02/2024 00:00:00 29/02/2024 00:00:00 M")});
        m_datos->sesion().BaseDatosTesela8.commitRetaining();
        const ResultadoEmision r = m_lis->EmitirAlbaranes(kSerie, kAlmacen);
        QVERIFY2(r.Fallidos.isEmpty(), qPrintable(r.Fallidos.join(QLatin1Char('\n'))));
        QCOMPARE(r.Generados, 1);
        // Issuing calls the procedure for one customer at a time, so the customer range is 9 to 9.
        // After it come series, company and warehouse, all 1.
        QCOMPARE(llamadas(QStringLiteral("PRGENERARALBVTABONIFICACION"),
                          QStringLiteral("FECHADESDE, FECHAHASTA, CLIENTEDESDE, CLIENTEHASTA, SERIE, EMPRESA, ALMACEN, PERIODO")),
                 QStringList{QStringLiteral("01/02/2024 00:00:00 29/02/2024 23:59:59 9 9 1 1 1 M")});
        // The issued note must carry the amount that was listed, and the accrual behind it must
        // now be marked as paid.
        QCOMPARE(fuera(QStringLiteral("SELECT SUM(L.IMPORTEBRUTO) FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA A ON "
                                      "A.IDALBARANESVENTA = L.ALBARANVENTA WHERE A.REFERENCIAALBARAN STARTING WITH 'BONIFICACION'")).toDouble(),
                 8.0);
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM LINEASALBARANVENTA_BONIFICA WHERE BONIF_PAGADA_SN = 1")).toInt(), 1);
        QCOMPARE(m_dlg->llamadas.last().texto, Generados);
    }

    // Customers 9 and 10 with five rows each: two calls, 10 before 9; the
    // print's datasets; issuing again writes nothing and says why.
    void emisionEnOrdenYUnaSolaVez()
    {
        // Article a gets a boxes on day 5 + a, so each customer has five notes from 6 to 10
        // February and five rows in the listing, ten in all.
        for (int c : {9, 10})
            for (int a = 1; a <= 5; ++a) {
                regla(c, a);
                albaran(c, QDateTime(QDate(2024, 2, 5 + a), QTime(9, 0)), a, a);
            }
        QVERIFY(m_lis->ObtenerListado(febrero2024()));
        QCOMPARE(m_lis->qClientesBonificacionesListado.NumFilas(), 10);
        // The ids are compared as text, so "10" comes before "9". Each customer appears once
        // although it has five rows.
        QCOMPARE(m_lis->ClientesListados(), (QStringList{QStringLiteral("10"), QStringLiteral("9")}));
        RegistroFuentes f;
        m_lis->PrepararFuentes(f);
        // The report's main source must have the same ten rows as the listing on screen.
        QCOMPARE(f.fuenteMaestra()->filas(), 10);
        const FuenteDatosInforme *sel = f.fuente(QStringLiteral("RxDatosSeleccion"));
        // The selection source holds ready captions, taken here from the untouched defaults.
        QCOMPARE(sel->valor(0, sel->indiceCampo(QStringLiteral("TIPOFACTURACION"))).toString(), QStringLiteral("Tipo Facturación: Todos"));
        QCOMPARE(sel->valor(0, sel->indiceCampo(QStringLiteral("ORDENADOPOR"))).toString(), QStringLiteral("Ordenado Por: Código"));

        // Taken before issuing, so the later checks compare growth and do not depend on what the
        // copy already held.
        const QString antes = notas();
        const ResultadoEmision r = m_lis->EmitirAlbaranes(kSerie, kAlmacen);
        // One note per customer, not per row: ten listed rows become two notes.
        QCOMPARE(r.Generados, 2);
        QVERIFY(r.Fallidos.isEmpty());
        QCOMPARE(llamadas(QStringLiteral("PRGENERARALBVTABONIFICACION"), QStringLiteral("CLIENTEDESDE")),
                 (QStringList{QStringLiteral("10"), QStringLiteral("9")}));
        QCOMPARE(notas().toInt(), antes.toInt() + 2);
        // The five articles of customer 10 become five lines of the same note.
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = "
                                      "L.ALBARANVENTA WHERE A.CLIENTE = 10 AND A.REFERENCIAALBARAN STARTING WITH 'BONIFICACION'")).toInt(),
                 5);
        // Customer 10's note was numbered first.
        QVERIFY(fuera(QStringLiteral("SELECT NUMERO FROM ALBARANESVENTA WHERE CLIENTE = 10 AND REFERENCIAALBARAN STARTING WITH 'BONIF'")).toInt()
                < fuera(QStringLiteral("SELECT NUMERO FROM ALBARANESVENTA WHERE CLIENTE = 9 AND REFERENCIAALBARAN STARTING WITH 'BONIF'")).toInt());

        // Again with the same list, and again after listing anew.
        m_dlg->llamadas.clear();
        // The list in memory still names both customers, but their accruals are paid by now. A new
        // check at issuing time, not the list, is what prevents a second note.
        const ResultadoEmision r2 = m_lis->EmitirAlbaranes(kSerie, kAlmacen);
        QCOMPARE(r2.Generados, 0);
        QCOMPARE(r2.SinPendientes.size(), 2);
        QCOMPARE(notas().toInt(), antes.toInt() + 2);
        QVERIFY(m_dlg->llamadas.last().texto.startsWith(NingunoGenerado));
        QVERIFY(m_dlg->llamadas.last().texto.contains(ClientesYaEmitidos));
        QVERIFY(m_lis->ObtenerListado(febrero2024()));
        // Paid accruals leave the listing, so the same month is now empty.
        QCOMPARE(m_lis->qClientesBonificacionesListado.NumFilas(), 0);
        QCOMPARE(notas().toInt(), antes.toInt() + 2);
    }

    // The host finds the accruals paid meanwhile (another clerk issued them
    // between the check and the call) and writes nothing: no note is
    // counted, and the customer is named among those with nothing left.
    void emisionQueElHostNoEscribe()
    {
        regla(9, 1);
        albaran(9, QDateTime(QDate(2024, 2, 6), QTime(9, 0)), 1, 1);
        // The listing is made before the trigger exists, so customer 9 is listed with an accrual
        // still to pay.
        QVERIFY(m_lis->ObtenerListado(febrero2024()));
        // The host's procedure logs its own call, and this trigger answers that entry by marking
        // the accruals as paid. It fires inside the call, after the module's own check has passed,
        // which is the moment the test needs.
        admin(QStringLiteral("CREATE TRIGGER PRUEBA_PAGADAS FOR LLAMADASPROCEDIMIENTOS ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
                             "IF (NEW.PROCEDIMIENTO = 'PRGENERARALBVTABONIFICACION') THEN "
                             "UPDATE LINEASALBARANVENTA_BONIFICA SET BONIF_PAGADA_SN = 1; END"));
        const QString antes = notas();
        m_dlg->llamadas.clear();
        const ResultadoEmision r = m_lis->EmitirAlbaranes(kSerie, kAlmacen);
        // The call ends without an error, so success alone does not prove that a note was written.
        // The customer must be reported as having nothing pending, neither as generated nor as
        // failed.
        QCOMPARE(r.Generados, 0);
        QCOMPARE(r.SinPendientes.size(), 1);
        QVERIFY(r.Fallidos.isEmpty());
        QCOMPARE(notas(), antes);
        QVERIFY(m_dlg->llamadas.last().texto.startsWith(NingunoGenerado));
    }

    // The period issued is the one listed, whatever the controls say now.
    void emisionConElPeriodoListado()
    {
        regla(9, 1);
        albaran(9, QDateTime(QDate(2024, 2, 10), QTime(9, 0)), 1, 3);
        albaran(9, QDateTime(QDate(2024, 3, 10), QTime(9, 0)), 1, 7);
        SeleccionListadoBonificaciones s = febrero2024();
        QVERIFY(m_lis->ObtenerListado(s));
        // Changes only the test's own selection. EmitirAlbaranes() takes no period, so it has to
        // use the one kept from the listing.
        s.IndicePeriodo = 3;   // the user moves the controls to March afterwards
        QCOMPARE(m_lis->EmitirAlbaranes(kSerie, kAlmacen).Generados, 1);
        // The 3 boxes of February are paid, and the 7 of March stay pending. Had the later
        // selection been used, the two figures would be swapped.
        QCOMPARE(fuera(QStringLiteral("SELECT SUM(CANTIDADCAJAS) FROM LINEASALBARANVENTA_BONIFICA WHERE BONIF_PAGADA_SN = 1")).toDouble(), 3.0);
        QCOMPARE(fuera(QStringLiteral("SELECT SUM(CANTIDADCAJAS) FROM LINEASALBARANVENTA_BONIFICA WHERE BONIF_PAGADA_SN = 0")).toDouble(), 7.0);
    }

    // "Aceptar" without a series or a warehouse: the information text and
    // nothing issued.
    void faltaSerieOAlmacen()
    {
        regla(9, 1);
        albaran(9, QDateTime(QDate(2024, 2, 10), QTime(9, 0)), 1, 3);
        QVERIFY(m_lis->ObtenerListado(febrero2024()));
        // One pair lacks the series, the other the warehouse; a missing value is passed as 0.
        for (const auto &p : {QPair<int, int>{0, kAlmacen}, QPair<int, int>{kSerie, 0}}) {
            m_dlg->llamadas.clear();
            QVERIFY(!m_lis->ComprobarEmision(p.first, p.second));
            QCOMPARE(m_lis->EmitirAlbaranes(p.first, p.second).Generados, 0);
            // The check and the issuing each show the message once, so calling ComprobarEmision()
            // first does not replace the check inside EmitirAlbaranes().
            QCOMPARE(m_dlg->llamadas.size(), 2);
            QCOMPARE(m_dlg->llamadas.at(0).tipo, DialogosGuionados::Tipo::Informacion);
            QCOMPARE(m_dlg->llamadas.at(0).texto, FaltaSerieAlmacen);
        }
        // The refusal comes before the host's procedure is called, not from the procedure itself.
        QVERIFY(llamadas(QStringLiteral("PRGENERARALBVTABONIFICACION"), QStringLiteral("CLIENTEDESDE")).isEmpty());
        QCOMPARE(notas().toInt(), 0);
    }

    // The second of three customers fails half-way: the first keeps its
    // note, the third gets its own, the second has nothing written and its
    // accruals stay to pay; the message names it. When every customer
    // fails, nothing is said to be generated.
    void fallaElSegundo()
    {
        for (int c : {2, 3, 4}) {
            regla(c, 1);
            albaran(c, QDateTime(QDate(2024, 2, 10), QTime(9, 0)), 1, 3);
        }
        QVERIFY(m_lis->ObtenerListado(febrero2024()));
        // The order matters here: the failing customer has to stand between two good ones, to show
        // that the first is kept and that the run goes on after the error.
        QCOMPARE(m_lis->ClientesListados(), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
        // Failures are reported as code, " - " and name, followed by a colon and the error text,
        // so the expected text is built the same way.
        const QString nombre3 = fuera(QStringLiteral("SELECT CODIGO || ' - ' || NOMBRE FROM CLIENTES WHERE IDCLIENTES = 3")).toString();
        // The hook runs after a customer's note has been written. Throwing here for customer 3
        // therefore tests that finished writes are undone, not just that a call is skipped.
        m_lis->DespuesDeCliente = [](int id) {
            if (id == 3)
                throw ErrorCubalia(QStringLiteral("Fallo simulado"));
        };
        const ResultadoEmision r = m_lis->EmitirAlbaranes(kSerie, kAlmacen);
        QCOMPARE(r.Generados, 2);
        QCOMPARE(r.Fallidos, QStringList{nombre3 + QStringLiteral(": Fallo simulado")});
        // Each customer has to stand on its own: undoing customer 3 must not take the note of 2
        // with it, nor stop the one of 4.
        QCOMPARE(notas(QStringLiteral("CLIENTE = 2")).toInt(), 1);
        QCOMPARE(notas(QStringLiteral("CLIENTE = 3")).toInt(), 0);
        QCOMPARE(notas(QStringLiteral("CLIENTE = 4")).toInt(), 1);
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA "
                                      "WHERE A.CLIENTE = 3 AND A.REFERENCIAALBARAN STARTING WITH 'BONIF'")).toInt(), 0);
        // The paid mark must be undone together with the note. Otherwise customer 3 would never be
        // listed again, and the second half of this test needs it to be.
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM LINEASALBARANVENTA_BONIFICA WHERE IDCLIENTE = 3 AND BONIF_PAGADA_SN = 1")).toInt(), 0);
        // Refers into the list of dialogs, so use it before the next issuing adds to that list.
        const DialogosGuionados::Llamada &m = m_dlg->llamadas.last();
        QVERIFY(m.texto.startsWith(Generados));
        QVERIFY(m.texto.contains(ClientesConError));
        QVERIFY(m.texto.contains(nombre3 + QStringLiteral(": Fallo simulado")));

        // A failure inside the host's procedure (its line refused after its
        // header went in) leaves no header either; all failed: not generated.
        m_lis->DespuesDeCliente = {};
        admin(QStringLiteral("CREATE EXCEPTION EX_PRUEBA 'Linea rechazada'"));
        // The trigger below names this exception, so it is committed first; Firebird completes
        // such definitions at commit.
        m_admin->commit();
        m_admin->conectar(m_ruta, QStringLiteral("SYSDBA"), QString());
        // 911 is the bonus article of article 1. Ordinary sales lines use 901 to 905 and still
        // pass, so only the line of the bonus note is refused.
        m_admin->ejecutar(QStringLiteral("CREATE TRIGGER TR_PRUEBA FOR LINEASALBARANVENTA BEFORE INSERT AS BEGIN "
                                         "IF (NEW.ARTICULO = 911) THEN EXCEPTION EX_PRUEBA; END"));
        m_admin->commit();
        // Opens a new connection after the trigger is committed. It also drops the old listing, so
        // it has to be made again.
        abrirSesion();
        QVERIFY(m_lis->ObtenerListado(febrero2024()));
        // Customers 2 and 4 were paid in the first run, so only the failed one is left.
        QCOMPARE(m_lis->ClientesListados(), QStringList{QStringLiteral("3")});
        const ResultadoEmision r2 = m_lis->EmitirAlbaranes(kSerie, kAlmacen);
        QCOMPARE(r2.Generados, 0);
        QCOMPARE(r2.Fallidos.size(), 1);
        // Only the start is compared, because the rest is the text of the database error.
        QVERIFY(r2.Fallidos.at(0).startsWith(nombre3));
        QCOMPARE(notas(QStringLiteral("CLIENTE = 3")).toInt(), 0);
        QVERIFY(m_dlg->llamadas.last().texto.startsWith(NingunoGenerado));
        // With no note made, the success text must not appear anywhere in the message, not even
        // after the opening line.
        QVERIFY(!m_dlg->llamadas.last().texto.contains(Generados));
    }

    // A listing that cannot be made says so and prints nothing.
    void errorEnLaConsulta()
    {
        // Takes away the right to run the listing's procedure, so the query fails in the database
        // while the session itself opens normally.
        admin(QStringLiteral("REVOKE EXECUTE ON PROCEDURE PRLISTADOBONIFICACIONESCLIENTES FROM PUBLIC"));
        m_admin->commit();
        abrirSesion();
        QVERIFY(!m_lis->ObtenerListado(febrero2024()));
        // Answers false as well, but without a second dialog: the count below stays at 1.
        QVERIFY(!m_lis->Listado());
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.at(0).titulo, ErrorConsulta);
        QVERIFY(m_dlg->llamadas.at(0).texto.startsWith(ErrorConsultaTexto));
        // With no valid listing there is no customer to issue for.
        QCOMPARE(m_lis->EmitirAlbaranes(kSerie, kAlmacen).Generados, 0);
    }

    // The consultation's code ranges; a typed code is only ever a value.
    void consulta_data()
    {
        QTest::addColumn<QString>("clientes");
        QTest::addColumn<QString>("ventas");
        QTest::addColumn<int>("filas");
        // The counts follow from the three rules made in consulta(): customer 9 on BP1, customer 9
        // on BP2 and customer 10 on BP2. Both filters together leave one. The text with quotes
        // must match no code and give 0; pasted into the statement it would match everything.
        QTest::newRow("todas") << QString() << QString() << 3;
        QTest::newRow("cliente 9") << QStringLiteral("9") << QString() << 2;
        QTest::newRow("venta BP2") << QString() << QStringLiteral("BP2") << 2;
        QTest::newRow("los dos") << QStringLiteral("9") << QStringLiteral("BP2") << 1;
        QTest::newRow("comillas") << QStringLiteral("0' OR '1' = '1") << QString() << 0;
    }
    void consulta()
    {
        QFETCH(QString, clientes);
        QFETCH(QString, ventas);
        QFETCH(int, filas);
        regla(9, 1);
        regla(9, 2);
        regla(10, 2);
        FiltroConsultaBonificaciones f;
        if (!clientes.isEmpty()) {
            // The filter compares customer codes, while the data rows give an id. A short text is
            // looked up as an id; a longer one, the text with quotes, goes to the filter as it was
            // typed.
            const QString codigo = clientes.size() > 2 ? clientes
                                                       : fuera(QStringLiteral("SELECT CODIGO FROM CLIENTES WHERE IDCLIENTES = ") + clientes).toString();
            f.TodasBonificaciones = false;
            // The same code at both ends limits the range to that one customer.
            f.ClienteDesde = f.ClienteHasta = codigo;
        }
        if (!ventas.isEmpty()) {
            f.TodosArticulosVenta = false;
            // Only the lower end is set. BP2 is the highest code with a rule, so the expected two
            // rows do not show what an empty upper end would do to higher codes.
            f.ArticuloVentaDesde = ventas;
        }
        m_bon->AbrirConsultaBonificaciones(f);
        QCOMPARE(m_bon->qConsultaBonificaciones.NumFilas(), filas);
        // Sorting must not lose or repeat rows, so the count is checked again after it.
        m_bon->OrdenarConsultaBonificaciones(QStringLiteral("CODIGOARTICULOVENTA"), true);
        QCOMPARE(m_bon->qConsultaBonificaciones.NumFilas(), filas);
        const TnxConjuntoDatos &q = m_bon->qConsultaBonificaciones;
        const int c = q.IndiceCampo(QStringLiteral("CODIGOARTICULOVENTA"));
        // With no rows there is nothing to read, and with one nothing to compare. Otherwise the
        // first code must not be below the last, which is the descending order.
        if (filas > 1)
            QVERIFY(q.Valor(0, c).toString() >= q.Valor(filas - 1, c).toString());
        QVERIFY(m_dlg->inesperados.isEmpty());
    }

    // The order: fixed by code or name, or manual with the direction once
    // after the last column; labels outside the list never reach the text.
    void orden()
    {
        // The same selection is changed step by step, so later checks inherit earlier values:
        // Descendente stays true to the end.
        SeleccionListadoBonificaciones s;
        // Ordering by code adds the article type as second column, and here the direction follows
        // each column.
        QCOMPARE(TListadoBonificaciones::ClausulaOrden(s), QStringLiteral("ORDER BY Codigo ASC, TipoArticulo ASC"));
        s.OrdenadoPor = 1;
        s.Descendente = true;
        QCOMPARE(TListadoBonificaciones::ClausulaOrden(s), QStringLiteral("ORDER BY Nombre DESC"));
        // A manual order takes precedence over OrdenadoPor, which is still 1. Labels are
        // translated into column names, and one without a translation is left out, so its text
        // never becomes SQL.
        s.OrdenManual = {QStringLiteral("Cod Grupo Cliente"), QStringLiteral("Bloqueado"), QStringLiteral("x; DROP TABLE CLIENTES")};
        QCOMPARE(TListadoBonificaciones::ClausulaOrden(s), QStringLiteral("ORDER BY codigogruposclientes, BLOQUEADO_SN DESC"));
        s.OrdenManual = {QStringLiteral("nada")};
        // When no label can be translated, the order falls back to code and article type, still
        // with the chosen direction at the end, so the clause is never left empty.
        QCOMPARE(TListadoBonificaciones::ClausulaOrden(s), QStringLiteral("ORDER BY Codigo, TipoArticulo DESC"));
    }
};

// Runs without a graphical application, so the test needs no display.
QTEST_GUILESS_MAIN(TstBonificaciones)
#include "tst_bonificaciones.moc"
