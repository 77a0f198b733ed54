// The daily warehouse movement on the tiny stand-in: the derived columns as
// the grid saves them, the adjustment confirmation (part, lines, links and
// stock movements; never twice; a failure half-way, a line the host makes no
// movement of, a part-number failure, a stop), generating, finding and
// deleting a day, and opening on the list of days.
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "warehouse/DatosAlmacen.h"
#include "warehouse/MensajesAlmacen.h"
#include "warehouse/MovimientoDiarioAlmacen.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/SesionReabrible.h"

#include <QtTest>

namespace {
const QDateTime kAhora(QDate(2026, 12, 15), QTime(10, 0));
const QDate kDia(2027, 1, 12);                 // no listing of the seed on it
const QString kDiaSql = QStringLiteral("'1/12/2027'");
constexpr int kCamion = 2;                     // warehouse C01
const QString kCodigoCamion = QStringLiteral("C01");
constexpr int kSerie = 3;                      // the company's series of this year
constexpr int kUsuario = 2;

using Tipo = DialogosGuionados::Tipo;

// Values by column for the pure derivation.
std::function<QVariant(const QString &)> valores(const QHash<QString, QVariant> &v)
{
    return [v](const QString &c) { return v.value(c); };
}
}

class TstMovimientoDiario : public QObject {
    Q_OBJECT
    QString m_ruta;
    SesionReabrible m_sesion;
    std::unique_ptr<TDatosAlmacen> m_alm;
    std::unique_ptr<TMovimientoDiarioAlmacen> m_mov;
    std::shared_ptr<DialogosGuionados> m_dlg;

    void admin(const QString &sql) { BaseDatosPrueba::comoAdministrador(m_ruta, sql); }
    QVariant fuera(const QString &sql) { return BaseDatosPrueba::valorFuera(m_ruta, sql); }
    int cuenta(const QString &sql) { return fuera(sql).toInt(); }

    // One row of the test day on the truck: its current stock and the
    // adjustment already derived (unit 1 and 2), linked when movimiento > 0.
    void fila(int articulo, double actual, double ajuste1, double ajuste2 = 0, int movimiento = 0, int almacen = kCamion,
              const QString &dia = QString())
    {
        admin(QStringLiteral("INSERT INTO MOVIMIENTODIARIOALMACEN (FECHAMOVIMIENTO, ID_ALMACEN_MDA, ID_ARTICULO_MDA, "
                             "CANT_STOCK1_ACTUAL_MDA, CANT_STOCK1_ENTRADAS_MDA, CANT_STOCK1_ARREGLOSALMACEN_MDA, "
                             "CANT_STOCK1_RESULTANTE_MDA, CANT_STOCK2_ENTRADAS_MDA, CANT_STOCK2_ARREGLOSALMACEN_MDA, "
                             "ID_MOVIMIENTOALMACEN_MDA, ARTICULOCONFIRMADOSN_MDA) VALUES (%1, %2, %3, %4, %5, %5, %6, %7, %7, %8, 0)")
                  .arg(dia.isEmpty() ? kDiaSql : dia)
                  .arg(almacen)
                  .arg(articulo)
                  .arg(actual)
                  .arg(ajuste1)
                  .arg(actual + ajuste1)
                  .arg(ajuste2)
                  .arg(movimiento > 0 ? QString::number(movimiento) : QStringLiteral("NULL")));
    }
    QString enlace(int articulo)
    {
        return fuera(QStringLiteral("SELECT COALESCE(ID_MOVIMIENTOALMACEN_MDA, 0) || '/' || COALESCE(ARTICULOCONFIRMADOSN_MDA, 0) "
                                    "FROM MOVIMIENTODIARIOALMACEN WHERE FECHAMOVIMIENTO = %1 AND ID_ALMACEN_MDA = %2 "
                                    "AND ID_ARTICULO_MDA = %3")
                         .arg(kDiaSql)
                         .arg(kCamion)
                         .arg(articulo))
            .toString();
    }
    void abrirSesion()
    {
        m_mov.reset();
        m_alm.reset();
        QVERIFY(m_sesion.abrir(m_ruta, kUsuario));
        m_alm = std::make_unique<TDatosAlmacen>(*m_sesion.datos);
        m_mov = std::make_unique<TMovimientoDiarioAlmacen>(*m_alm);
    }
    // The test day on the truck in the grid, the series accepted.
    void abrirDia()
    {
        m_mov->Abrir();
        m_alm->CodigoAlmacen = kCodigoCamion;
        m_alm->FechaMovimiento = kDia;
        m_mov->Seleccionar(kCodigoCamion, kDia, FiltrosMovimientoDiario());
        QVERIFY(m_mov->AceptarSerie(kSerie, QStringLiteral("A"), kCodigoCamion, QStringLiteral("INV1"),
                                    QStringLiteral("Recuento de la tarde"), QDateTime(kDia, QTime(19, 30, 12, 450))));
    }
    int partes() { return cuenta(QStringLiteral("SELECT COUNT(*) FROM PARTEALMACEN WHERE TIPOMOVIMIENTO = 'A'")); }
    int lineas() { return cuenta(QStringLiteral("SELECT COUNT(*) FROM LINEASPARTEALMACEN L JOIN PARTEALMACEN P ON P.IDPARTEALMACEN = L.PARTEALMACEN WHERE P.TIPOMOVIMIENTO = 'A'")); }
    QStringList textos(Tipo t)
    {
        QStringList r;
        for (const auto &l : m_dlg->llamadas)
            if (l.tipo == t)
                r << l.texto;
        return r;
    }

private slots:
    void initTestCase() { Reloj::fijar([] { return kAhora; }); }
    void init()
    {
        m_dlg = DialogosGuionados::instalar();
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("almacen"));
        // Articles 1 to 3 single stock, 4 double stock, all affecting stock.
        admin(QStringLiteral("UPDATE ARTICULOS SET DOBLESTOCK = IIF(IDARTICULOS = 4, 1, 0), AFECTASTOCK = 1"));
        abrirSesion();
    }
    void cleanup()
    {
        m_mov.reset();
        m_alm.reset();
        m_sesion.cerrar();
    }

    // The adjustment and the resulting stock of a row, per unit, nulls as 0.
    void derivados_data()
    {
        QTest::addColumn<QVariantHash>("valores");
        QTest::addColumn<int>("unidad");
        QTest::addColumn<double>("arreglos");
        QTest::addColumn<double>("resultante");
        const QString a1 = QStringLiteral("CANT_STOCK1_ACTUAL_MDA"), e1 = QStringLiteral("CANT_STOCK1_ENTRADAS_MDA");
        QTest::newRow("actual 20, entradas 5") << QVariantHash{{a1, 20.0}, {e1, 5.0}} << 1 << 5.0 << 25.0;
        QTest::newRow("actual 30, entradas 5") << QVariantHash{{a1, 30.0}, {e1, 5.0}} << 1 << 5.0 << 35.0;
        QTest::newRow("sólo actual") << QVariantHash{{a1, 30.0}} << 1 << 0.0 << 30.0;
        QTest::newRow("todo nulo") << QVariantHash{} << 1 << 0.0 << 0.0;
        QVariantHash suma{{a1, 100.0}};
        for (const char *c : {"ENTRADAS", "DEVOLUCIONES", "SOBRANTEALMACEN", "SOBRANTERUTA"})
            suma.insert(QStringLiteral("CANT_STOCK1_%1_MDA").arg(QLatin1String(c)), 1.0);
        QTest::newRow("lo que suma") << suma << 1 << 4.0 << 104.0;
        QVariantHash resta{{a1, 100.0}};
        for (const char *c : {"SALIDAS", "REGALOS", "PROMOCIONES", "CONSUMOINTERNO", "FALTAALMACEN", "FALTARUTA",
                              "ROTASALMACEN", "ROTASRUTA", "GENEROCADUCADO"})
            resta.insert(QStringLiteral("CANT_STOCK1_%1_MDA").arg(QLatin1String(c)), 2.0);
        QTest::newRow("lo que resta") << resta << 1 << -18.0 << 82.0;
        // The derived and the "before" figures take no part; nulls beside numbers.
        QTest::newRow("derivados y anterior no cuentan")
            << QVariantHash{{a1, 10.0}, {QStringLiteral("CANT_STOCK1_ANTERIOR_MDA"), 50.0},
                            {QStringLiteral("CANT_STOCK1_ARREGLOSALMACEN_MDA"), 7.0},
                            {QStringLiteral("CANT_STOCK1_RESULTANTE_MDA"), 9.0}, {e1, QVariant()},
                            {QStringLiteral("CANT_STOCK1_SALIDAS_MDA"), 3.0}}
            << 1 << -3.0 << 7.0;
        QTest::newRow("unidad 2 aparte")
            << QVariantHash{{a1, 10.0}, {e1, 4.0}, {QStringLiteral("CANT_STOCK2_ACTUAL_MDA"), 300.0},
                            {QStringLiteral("CANT_STOCK2_ROTASRUTA_MDA"), 30.0}}
            << 2 << -30.0 << 270.0;
        QTest::newRow("sin ruido binario")
            << QVariantHash{{a1, 0.3}, {e1, 0.1}, {QStringLiteral("CANT_STOCK1_DEVOLUCIONES_MDA"), 0.2},
                            {QStringLiteral("CANT_STOCK1_SALIDAS_MDA"), 0.3}}
            << 1 << 0.0 << 0.3;
    }
    void derivados()
    {
        QFETCH(QVariantHash, valores);
        QFETCH(int, unidad);
        QFETCH(double, arreglos);
        QFETCH(double, resultante);
        QHash<QString, QVariant> v;
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            v.insert(it.key(), it.value());
        const TDatosAlmacen::Derivados d = TDatosAlmacen::CalcularDerivados(::valores(v), unidad);
        QCOMPARE(d.Arreglos, arreglos);
        QCOMPARE(d.Resultante, resultante);
    }

    // Editing a figure in the grid saves it with the derived columns: what
    // another user reads afterwards.
    void derivadosGrabados()
    {
        admin(QStringLiteral("INSERT INTO MOVIMIENTODIARIOALMACEN (FECHAMOVIMIENTO, ID_ALMACEN_MDA, ID_ARTICULO_MDA, "
                             "CANT_STOCK1_ACTUAL_MDA) VALUES (%1, %2, 1, 20)").arg(kDiaSql).arg(kCamion));
        abrirDia();
        TnxIBDataSet &t = m_alm->tMovimientoDiarioAlmacen;
        QCOMPARE(t.NumFilas(), 1);
        const QString sql = QStringLiteral("SELECT CAST(CANT_STOCK1_ARREGLOSALMACEN_MDA AS INTEGER) || '/' || CAST(CANT_STOCK1_RESULTANTE_MDA AS INTEGER) "
                                           "FROM MOVIMIENTODIARIOALMACEN WHERE FECHAMOVIMIENTO = %1 AND ID_ALMACEN_MDA = %2")
                                .arg(kDiaSql)
                                .arg(kCamion);
        t.Edit();
        t.SetValor(QStringLiteral("CANT_STOCK1_ENTRADAS_MDA"), 5.0);
        t.Post();
        QCOMPARE(fuera(sql).toString(), QStringLiteral("5/25"));
        t.Edit();
        t.SetValor(QStringLiteral("CANT_STOCK1_ACTUAL_MDA"), 30.0);
        t.Post();
        QCOMPARE(fuera(sql).toString(), QStringLiteral("5/35"));
        QCOMPARE(t.Valor(QStringLiteral("CANT_STOCK1_RESULTANTE_MDA")).toDouble(), 35.0);
    }

    // R1 +4 single stock, R2 nothing, R3 linked already, R4 only a unit-2
    // adjustment on a single-stock article, R5 double stock: one part with
    // lines for R1, R4 (0/0) and R5, each row linked to the movement of its
    // line, every row marked. A second run makes no part at all.
    void confirmacion()
    {
        admin(QStringLiteral("UPDATE SERIESDOCUMENTOS SET CONTADORPARTES = 41 WHERE IDSERIESDOCUMENTOS = %1").arg(kSerie));
        admin(QStringLiteral("DELETE FROM ARTICULOSALMACEN WHERE ALMACEN = %1").arg(kCamion));
        admin(QStringLiteral("INSERT INTO ARTICULOSALMACEN (IDARTICULOSALMACEN, ARTICULO, ALMACEN, STOCKACTUAL1, STOCKACTUAL2) "
                             "VALUES (GEN_ID(GENIDARTICULOSALMACEN, 1), 1, %1, 10, 0)").arg(kCamion));
        fila(1, 10, 4);
        fila(2, 7, 0);
        fila(3, 5, 6, 0, 777);
        fila(5, 8, 0, 3);
        fila(4, 2, -1, -30);
        abrirDia();
        QCOMPARE(m_alm->tMovimientoDiarioAlmacen.NumFilas(), 5);
        m_dlg->responder(Tipo::SiNo, true);
        const ResultadoConfirmacion r = m_mov->Confirmar();
        QVERIFY(r.Confirmado);
        QCOMPARE(r.Lineas, 3);
        QCOMPARE(r.Filas, 5);
        QCOMPARE(textos(Tipo::SiNo), QStringList{MensajesAlmacen::PreguntaConfirmar});

        const QString parte = QString::number(r.IdParte);
        QCOMPARE(fuera(QStringLiteral("SELECT TIPOMOVIMIENTO || '|' || ALMACEN || '|' || SERIEDOCUMENTO || '|' || NUMERO || '|' || "
                                      "REFERENCIAPARTE || '|' || NOTASPARTE || '|' || EMPRESA FROM PARTEALMACEN WHERE IDPARTEALMACEN = ")
                           + parte)
                     .toString(),
                 QStringLiteral("A|2|3|42|INV1|Recuento de la tarde|1"));
        QCOMPARE(fuera(QStringLiteral("SELECT FECHAPARTE FROM PARTEALMACEN WHERE IDPARTEALMACEN = ") + parte).toDateTime(),
                 QDateTime(kDia, QTime(19, 30, 12)));
        QCOMPARE(cuenta(QStringLiteral("SELECT CONTADORPARTES FROM SERIESDOCUMENTOS WHERE IDSERIESDOCUMENTOS = 3")), 42);
        // Lines in the grid's order (article code), numbered from 1.
        const QString lineasSql = QStringLiteral(
            "SELECT LIST(NUMEROLINEA || ':' || ARTICULO || ':' || CAST(CANTIDADSTOCK1 AS INTEGER) || ':' || CAST(CANTIDADSTOCK2 AS INTEGER) "
            "|| ':' || CAST(PRECIO AS INTEGER) || ':' || REFERENCIALINEAS || ':' || ALMACEN || ':' || TIPODIMENSIONARTICULO, ' ') "
            "FROM (SELECT * FROM LINEASPARTEALMACEN WHERE PARTEALMACEN = %1 ORDER BY NUMEROLINEA)").arg(parte);
        QCOMPARE(fuera(lineasSql).toString(), QStringLiteral("1:1:4:0:0:INV1:2:A 2:4:-1:-30:0:INV1:2:A 3:5:0:0:0:INV1:2:A"));
        // Each row linked to its line's movement, which moved the stock.
        for (int articulo : {1, 4, 5}) {
            const int mov = cuenta(QStringLiteral("SELECT MOVIMIENTOALMACEN FROM LINEASPARTEALMACEN WHERE PARTEALMACEN = %1 "
                                                  "AND ARTICULO = %2").arg(parte).arg(articulo));
            QVERIFY(mov > 0);
            QCOMPARE(enlace(articulo), QStringLiteral("%1/1").arg(mov));
        }
        QCOMPARE(enlace(2), QStringLiteral("0/1"));
        QCOMPARE(enlace(3), QStringLiteral("777/1"));
        QCOMPARE(cuenta(QStringLiteral("SELECT CAST(CANTIDADSTOCK1 AS INTEGER) FROM MOVIMIENTOSALMACEN M JOIN LINEASPARTEALMACEN L "
                                       "ON L.MOVIMIENTOALMACEN = M.IDMOVIMIENTOSALMACEN WHERE L.PARTEALMACEN = %1 AND L.ARTICULO = 1")
                         .arg(parte)),
                 4);
        QCOMPARE(cuenta(QStringLiteral("SELECT CAST(STOCKACTUAL1 AS INTEGER) FROM ARTICULOSALMACEN WHERE ARTICULO = 1 AND ALMACEN = 2")), 14);
        // The grid shows the links at once.
        QCOMPARE(m_alm->tMovimientoDiarioAlmacen.NumFilas(), 5);
        QVERIFY(!m_alm->tMovimientoDiarioAlmacen.EsNulo(0, m_alm->tMovimientoDiarioAlmacen.IndiceCampo(QStringLiteral("ID_MOVIMIENTOALMACEN_MDA"))));

        // Again: nothing left to adjust, so no part, no line, no number.
        m_dlg->llamadas.clear();
        m_dlg->responder(Tipo::SiNo, true);
        const ResultadoConfirmacion r2 = m_mov->Confirmar();
        QCOMPARE(r2.IdParte, 0);
        QCOMPARE(partes(), 1);
        QCOMPARE(lineas(), 3);
        QCOMPARE(cuenta(QStringLiteral("SELECT CONTADORPARTES FROM SERIESDOCUMENTOS WHERE IDSERIESDOCUMENTOS = 3")), 42);
        QCOMPARE(textos(Tipo::Aviso), QStringList{MensajesAlmacen::SinAjustes});
    }

    // No to the question, or the series window cancelled: nothing written.
    void confirmacionRechazada()
    {
        fila(1, 10, 4);
        abrirDia();
        QVERIFY(!m_mov->AceptarSerie(0, QString(), kCodigoCamion, QString(), QString(), QDateTime(kDia, QTime(8, 0))));
        QVERIFY(!m_mov->AceptarSerie(kSerie, QStringLiteral("A"), QString(), QString(), QString(), QDateTime(kDia, QTime(8, 0))));
        QCOMPARE(textos(Tipo::Mensaje), (QStringList{MensajesAlmacen::FaltaSerie, MensajesAlmacen::FaltaAlmacenAjuste}));
        m_mov->CancelarSerie();
        QCOMPARE(m_alm->Id_Serie, 0);
        QVERIFY(m_alm->Referencia.isEmpty() && m_alm->Notas.isEmpty());
        m_dlg->responder(Tipo::SiNo, false);
        QVERIFY(!m_mov->Confirmar().Confirmado);
        QCOMPARE(partes(), 0);
        QCOMPARE(enlace(1), QStringLiteral("0/0"));
    }

    // Blocks of two rows; a failure between the third row's line and its
    // link: the first block stays adjusted and linked; the third row has no
    // line, no link, no mark, and a second run adjusts exactly that one. A
    // failure in the first block leaves no part at all (never a part
    // without lines) and the counter where it was.
    void falloEnUnBloque()
    {
        fila(1, 10, 1);
        fila(2, 10, 2);
        fila(3, 10, 3);
        abrirDia();
        m_alm->FilasPorBloque = 2;
        const int contador = cuenta(QStringLiteral("SELECT CONTADORPARTES FROM SERIESDOCUMENTOS WHERE IDSERIESDOCUMENTOS = 3"));
        m_alm->AntesDeEnlazar = [](int f) {
            if (f == 0)
                throw ErrorCubalia(QStringLiteral("fallo provocado"));
        };
        m_dlg->responder(Tipo::SiNo, true);
        const ResultadoConfirmacion r0 = m_mov->Confirmar();
        QCOMPARE(r0.Lineas, 0);
        QCOMPARE(partes(), 0);
        QCOMPARE(lineas(), 0);
        QCOMPARE(cuenta(QStringLiteral("SELECT CONTADORPARTES FROM SERIESDOCUMENTOS WHERE IDSERIESDOCUMENTOS = 3")), contador);
        QCOMPARE(enlace(1), QStringLiteral("0/0"));

        m_dlg->llamadas.clear();
        m_alm->AntesDeEnlazar = [](int f) {
            if (f == 2)
                throw ErrorCubalia(QStringLiteral("fallo provocado"));
        };
        m_dlg->responder(Tipo::SiNo, true);
        const ResultadoConfirmacion r = m_mov->Confirmar();
        QCOMPARE(r.Lineas, 2);
        QCOMPARE(r.Filas, 2);
        QCOMPARE(textos(Tipo::Aviso).size(), 1);
        QVERIFY(textos(Tipo::Aviso).first().startsWith(QStringLiteral("No se ha podido ajustar el artículo")));
        QVERIFY(textos(Tipo::Aviso).first().endsWith(QStringLiteral("fallo provocado")));
        QCOMPARE(lineas(), 2);
        QVERIFY(enlace(1).endsWith(QStringLiteral("/1")) && !enlace(1).startsWith(QLatin1String("0/")));
        QVERIFY(enlace(2).endsWith(QStringLiteral("/1")) && !enlace(2).startsWith(QLatin1String("0/")));
        QCOMPARE(enlace(3), QStringLiteral("0/0"));
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTOSALMACEN WHERE TIPOMOVIMIENTO = 'A'")), 2);

        m_alm->AntesDeEnlazar = {};
        m_dlg->responder(Tipo::SiNo, true);
        const ResultadoConfirmacion r2 = m_mov->Confirmar();
        QCOMPARE(r2.Lineas, 1);
        QCOMPARE(partes(), 2);
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM LINEASPARTEALMACEN WHERE PARTEALMACEN = %1").arg(r2.IdParte)), 1);
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM LINEASPARTEALMACEN WHERE ARTICULO = 1")), 1);
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTODIARIOALMACEN WHERE FECHAMOVIMIENTO = %1 "
                                       "AND ID_MOVIMIENTOALMACEN_MDA IS NOT NULL").arg(kDiaSql)),
                 3);
        // No part anywhere without lines.
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM PARTEALMACEN P WHERE P.TIPOMOVIMIENTO = 'A' AND NOT EXISTS "
                                       "(SELECT 1 FROM LINEASPARTEALMACEN L WHERE L.PARTEALMACEN = P.IDPARTEALMACEN)")),
                 0);
    }

    // Two clerks on the same day, each on a connection of its own. While A
    // confirms (its rows taken), B is told the day is busy and writes
    // nothing; once A is done, B finds nothing left to adjust and gets no
    // part. Either way one part, one line per row, stock moved once.
    void dosEmpleadosElMismoDia()
    {
        fila(1, 10, 1);
        fila(2, 10, 2);
        fila(3, 10, 3);
        abrirDia();
        SesionReabrible otra;
        QVERIFY(otra.abrir(m_ruta, kUsuario));
        TDatosAlmacen almB(*otra.datos);
        TMovimientoDiarioAlmacen movB(almB);
        movB.Abrir();
        almB.CodigoAlmacen = kCodigoCamion;
        almB.FechaMovimiento = kDia;
        movB.Seleccionar(kCodigoCamion, kDia, FiltrosMovimientoDiario());
        QVERIFY(movB.AceptarSerie(kSerie, QStringLiteral("A"), kCodigoCamion, QStringLiteral("INV2"), QString(),
                                  QDateTime(kDia, QTime(19, 45))));
        const int contador = cuenta(QStringLiteral("SELECT CONTADORPARTES FROM SERIESDOCUMENTOS WHERE IDSERIESDOCUMENTOS = 3"));

        // B tries while A is between its first line and that line's link.
        ResultadoConfirmacion enMedio;
        m_alm->AntesDeEnlazar = [&](int f) {
            if (f != 0)
                return;
            m_dlg->responder(Tipo::SiNo, true);
            enMedio = movB.Confirmar();
        };
        m_dlg->responder(Tipo::SiNo, true);
        const ResultadoConfirmacion a = m_mov->Confirmar();
        m_alm->AntesDeEnlazar = {};
        QCOMPARE(a.Lineas, 3);
        QCOMPARE(enMedio.Lineas, 0);
        QCOMPARE(enMedio.IdParte, 0);
        const QStringList avisos = textos(Tipo::Aviso);
        QCOMPARE(avisos.size(), 1);
        QVERIFY2(avisos.first().contains(QStringLiteral("lo está usando otro usuario")), qPrintable(avisos.first()));
        QVERIFY(!avisos.first().contains(QStringLiteral("deadlock")));

        // B again, after A: the grid still shows the rows unlinked, but the
        // database says otherwise.
        m_dlg->llamadas.clear();
        m_dlg->responder(Tipo::SiNo, true);
        const ResultadoConfirmacion b = movB.Confirmar();
        QCOMPARE(b.IdParte, 0);
        QCOMPARE(b.Lineas, 0);
        QCOMPARE(textos(Tipo::Aviso), QStringList{MensajesAlmacen::SinAjustes});
        QCOMPARE(partes(), 1);
        QCOMPARE(lineas(), 3);
        QCOMPARE(cuenta(QStringLiteral("SELECT CONTADORPARTES FROM SERIESDOCUMENTOS WHERE IDSERIESDOCUMENTOS = 3")), contador + 1);
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTOSALMACEN WHERE TIPOMOVIMIENTO = 'A'")), 3);
    }

    // A line the host turns into no movement goes again; its row stays
    // unlinked and unmarked and the user is told. The rest goes on.
    void lineaSinMovimiento()
    {
        admin(QStringLiteral("UPDATE ARTICULOS SET AFECTASTOCK = 0 WHERE IDARTICULOS = 2"));
        fila(1, 10, 1);
        fila(2, 10, 2);
        fila(3, 10, 3);
        abrirDia();
        m_dlg->responder(Tipo::SiNo, true);
        const ResultadoConfirmacion r = m_mov->Confirmar();
        QCOMPARE(r.SinEnlace, 1);
        QCOMPARE(r.Lineas, 2);
        QCOMPARE(textos(Tipo::Aviso), QStringList{MensajesAlmacen::SinEnlace});
        QCOMPARE(enlace(2), QStringLiteral("0/0"));
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM LINEASPARTEALMACEN WHERE ARTICULO = 2")), 0);
        QCOMPARE(fuera(QStringLiteral("SELECT LIST(NUMEROLINEA || ':' || ARTICULO, ' ') FROM (SELECT * FROM LINEASPARTEALMACEN "
                                      "WHERE PARTEALMACEN = %1 ORDER BY NUMEROLINEA)").arg(r.IdParte)).toString(),
                 QStringLiteral("1:1 2:3"));
    }

    // The number procedure fails or gives none: no part, no line, no link,
    // the counter where it was.
    void sinNumeroDeParte_data()
    {
        QTest::addColumn<QString>("preparar");
        QTest::newRow("serie sin partes") << QStringLiteral("UPDATE SERIESDOCUMENTOS SET PARTEALMACENSN = 0 WHERE IDSERIESDOCUMENTOS = 3");
        QTest::newRow("el procedimiento falla")
            << QStringLiteral("UPDATE SERIESDOCUMENTOS SET CONTADORPARTES = 2147483647 WHERE IDSERIESDOCUMENTOS = 3");
    }
    void sinNumeroDeParte()
    {
        QFETCH(QString, preparar);
        admin(preparar);
        const int contador = cuenta(QStringLiteral("SELECT CONTADORPARTES FROM SERIESDOCUMENTOS WHERE IDSERIESDOCUMENTOS = 3"));
        fila(1, 10, 4);
        abrirDia();
        m_dlg->responder(Tipo::SiNo, true);
        const ResultadoConfirmacion r = m_mov->Confirmar();
        QVERIFY(!r.Confirmado);
        QCOMPARE(textos(Tipo::Aviso), QStringList{MensajesAlmacen::ErrorNumeroParte});
        QCOMPARE(partes(), 0);
        QCOMPARE(lineas(), 0);
        QCOMPARE(enlace(1), QStringLiteral("0/0"));
        QCOMPARE(cuenta(QStringLiteral("SELECT CONTADORPARTES FROM SERIESDOCUMENTOS WHERE IDSERIESDOCUMENTOS = 3")), contador);
    }

    // Closing the progress window at the second row: two rows done, the
    // third untouched and left for the next run.
    void detenerProgreso()
    {
        fila(1, 10, 1);
        fila(2, 10, 2);
        fila(3, 10, 3);
        abrirDia();
        m_dlg->detenerProgresoEnPaso(2);
        m_dlg->responder(Tipo::SiNo, true);
        const ResultadoConfirmacion r = m_mov->Confirmar();
        QVERIFY(r.Detenido);
        QCOMPARE(r.Filas, 2);
        QCOMPARE(lineas(), 2);
        QCOMPARE(enlace(3), QStringLiteral("0/0"));
        QVERIFY(!m_dlg->progresos.isEmpty());
        QVERIFY(m_dlg->progresos.first()->mensaje.startsWith(QStringLiteral("\t\nArtículo: ")));
    }

    // A new day from the host procedure; refused for a day that exists in
    // the list or only in the database; allowed for another warehouse; a
    // failing procedure leaves list and grid as they were.
    void generarNuevo()
    {
        m_mov->Abrir();
        const int dias = m_alm->RxMovimientosDiarios.NumFilas();
        QVERIFY(dias > 0);
        QVERIFY(m_mov->GenerarNuevo(QStringLiteral("CEN"), kDia, FiltrosMovimientoDiario()));
        const int filasCen = cuenta(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTODIARIOALMACEN WHERE FECHAMOVIMIENTO = %1 "
                                                   "AND ID_ALMACEN_MDA = 1").arg(kDiaSql));
        QVERIFY(filasCen > 0);
        QCOMPARE(m_alm->tMovimientoDiarioAlmacen.NumFilas(), filasCen);
        QCOMPARE(m_alm->RxMovimientosDiarios.NumFilas(), dias + 1);
        QCOMPARE(m_alm->CodigoAlmacen, QStringLiteral("CEN"));
        QCOMPARE(m_alm->Id_Almacen, 1);
        QCOMPARE(m_mov->TextoMes(), QStringLiteral("Mes de: ENERO"));
        // Every row's derived columns agree with its figures.
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTODIARIOALMACEN WHERE FECHAMOVIMIENTO = %1 AND "
                                       "ABS(CANT_STOCK1_RESULTANTE_MDA - CANT_STOCK1_ACTUAL_MDA - CANT_STOCK1_ARREGLOSALMACEN_MDA) > 0.0001")
                         .arg(kDiaSql)),
                 0);

        const QString yaExiste = MensajesAlmacen::YaExiste.arg(QStringLiteral("12/01/2027"), QStringLiteral("CEN"));
        QVERIFY(!m_mov->GenerarNuevo(QStringLiteral("CEN"), kDia, FiltrosMovimientoDiario()));
        QCOMPARE(textos(Tipo::Aviso).last(), yaExiste);
        // Made by another user after this list was loaded.
        fila(1, 1, 0, 0, 0, 1, QStringLiteral("'1/13/2027'"));
        QVERIFY(!m_mov->GenerarNuevo(QStringLiteral("CEN"), kDia.addDays(1), FiltrosMovimientoDiario()));
        QCOMPARE(textos(Tipo::Aviso).last(), MensajesAlmacen::YaExiste.arg(QStringLiteral("13/01/2027"), QStringLiteral("CEN")));
        QCOMPARE(m_alm->RxMovimientosDiarios.NumFilas(), dias + 1);
        // The same day on the truck.
        admin(QStringLiteral("INSERT INTO ARTICULOSALMACEN (IDARTICULOSALMACEN, ARTICULO, ALMACEN, STOCKACTUAL1) "
                             "VALUES (GEN_ID(GENIDARTICULOSALMACEN, 1), 3, 2, 12)"));
        QVERIFY(m_mov->GenerarNuevo(kCodigoCamion, kDia, FiltrosMovimientoDiario()));
        QVERIFY(cuenta(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTODIARIOALMACEN WHERE FECHAMOVIMIENTO = %1 AND ID_ALMACEN_MDA = 2")
                           .arg(kDiaSql)) > 0);

        // A code the procedure cannot take: its error, nothing changed.
        const int antes = m_alm->RxMovimientosDiarios.NumFilas();
        const int filasGrid = m_alm->tMovimientoDiarioAlmacen.NumFilas();
        m_dlg->llamadas.clear();
        QVERIFY(!m_mov->GenerarNuevo(QStringLiteral("CENTRAL"), kDia.addDays(5), FiltrosMovimientoDiario()));
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.first().titulo, MensajesAlmacen::ErrorConsulta);
        QVERIFY(m_dlg->llamadas.first().texto.startsWith(MensajesAlmacen::ErrorConsultaTexto));
        QCOMPARE(m_alm->RxMovimientosDiarios.NumFilas(), antes);
        QCOMPARE(m_alm->tMovimientoDiarioAlmacen.NumFilas(), filasGrid);
        QCOMPARE(m_alm->CodigoAlmacen, kCodigoCamion);
    }

    // Only the bounds asked for: articles 000002 to 000004 of all families.
    void generarConLimites()
    {
        m_mov->Abrir();
        FiltrosMovimientoDiario f;
        f.ArticulosTodos = false;
        f.ArticuloDesde = QStringLiteral("000002");
        f.ArticuloHasta = QStringLiteral("000004");
        QVERIFY(m_mov->GenerarNuevo(QStringLiteral("CEN"), kDia, f));
        QCOMPARE(fuera(QStringLiteral("SELECT LIST(A.CODIGO, ',') FROM (SELECT A.CODIGO FROM MOVIMIENTODIARIOALMACEN M JOIN ARTICULOS A "
                                      "ON A.IDARTICULOS = M.ID_ARTICULO_MDA WHERE M.FECHAMOVIMIENTO = %1 ORDER BY A.CODIGO) A")
                           .arg(kDiaSql))
                     .toString(),
                 QStringLiteral("000002,000003,000004"));
    }

    // Deleting a day with a linked row is refused and every row stays; a
    // day with nothing linked goes from the table and from the list.
    void eliminarDia()
    {
        fila(1, 10, 4, 0, 555);
        fila(2, 10, 0);
        fila(1, 10, 0, 0, 0, kCamion, QStringLiteral("'1/13/2027'"));
        m_mov->Abrir();
        QVERIFY(m_mov->BuscarDia(kCodigoCamion, kDia));
        m_dlg->responder(Tipo::AvisoCancelable, true);
        QVERIFY(!m_mov->EliminarDia());
        QCOMPARE(m_dlg->llamadas.first().titulo, MensajesAlmacen::AvisoBorrado);
        QCOMPARE(m_dlg->llamadas.first().texto, MensajesAlmacen::TextoBorrado + QStringLiteral("12/01/2027"));
        QCOMPARE(textos(Tipo::Aviso).last(), MensajesAlmacen::NoBorrable);
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTODIARIOALMACEN WHERE FECHAMOVIMIENTO = %1").arg(kDiaSql)), 2);

        const int dias = m_alm->RxMovimientosDiarios.NumFilas();
        QVERIFY(m_mov->BuscarDia(kCodigoCamion, kDia.addDays(1)));
        // Said no: nothing happens.
        m_dlg->responder(Tipo::AvisoCancelable, false);
        QVERIFY(!m_mov->EliminarDia());
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTODIARIOALMACEN WHERE FECHAMOVIMIENTO = '1/13/2027'")), 1);
        m_dlg->responder(Tipo::AvisoCancelable, true);
        QVERIFY(m_mov->EliminarDia());
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTODIARIOALMACEN WHERE FECHAMOVIMIENTO = '1/13/2027'")), 0);
        QCOMPARE(m_alm->RxMovimientosDiarios.NumFilas(), dias - 1);
        QVERIFY(!m_mov->BuscarDia(kCodigoCamion, kDia.addDays(1)));
        QCOMPARE(textos(Tipo::Aviso).last(), MensajesAlmacen::NoExiste.arg(QStringLiteral("13/01/2027"), kCodigoCamion));
    }

    // The list of days: by code, then date, one row per warehouse and day,
    // opened on the last; an empty list opens on the group's first
    // warehouse and today.
    void abrir()
    {
        admin(QStringLiteral("DELETE FROM MOVIMIENTODIARIOALMACEN"));
        fila(1, 1, 0, 0, 0, 1, QStringLiteral("'1/10/2027 10:00'"));
        fila(2, 1, 0, 0, 0, 1, QStringLiteral("'1/10/2027 18:00'"));
        fila(1, 1, 0, 0, 0, 1, QStringLiteral("'1/5/2027'"));
        fila(1, 1, 0, 0, 0, kCamion, QStringLiteral("'1/20/2027'"));
        m_mov->Abrir();
        const TnxRxMemoryData &rx = m_alm->RxMovimientosDiarios;
        QStringList dias;
        for (int i = 0; i < rx.NumFilas(); ++i)
            dias << rx.Valor(i, 1).toString() + QLatin1Char(' ') + rx.Valor(i, 0).toDateTime().date().toString(Qt::ISODate);
        QCOMPARE(dias, (QStringList{QStringLiteral("C01 2027-01-20"), QStringLiteral("CEN 2027-01-05"), QStringLiteral("CEN 2027-01-10")}));
        QCOMPARE(rx.FilaActual(), 2);
        QCOMPARE(m_alm->CodigoAlmacen, QStringLiteral("CEN"));
        QCOMPARE(m_alm->tMovimientoDiarioAlmacen.NumFilas(), 2);
        QCOMPARE(m_alm->NombreAlmacen, fuera(QStringLiteral("SELECT NOMBRE FROM ALMACENES WHERE IDALMACENES = 1")).toString());
        m_mov->IrADia(0);
        QCOMPARE(m_alm->Id_Almacen, kCamion);
        QCOMPARE(m_alm->tMovimientoDiarioAlmacen.NumFilas(), 1);

        admin(QStringLiteral("DELETE FROM MOVIMIENTODIARIOALMACEN"));
        m_mov->Abrir();
        QVERIFY(m_alm->RxMovimientosDiarios.Vacio());
        QCOMPARE(m_alm->CodigoAlmacen, fuera(QStringLiteral("SELECT FIRST 1 CODIGO FROM ALMACENES WHERE GRUPOEMPRESAS = 1 ORDER BY CODIGO")).toString());
        QCOMPARE(m_mov->FechaMostrada(), kAhora.date());
        QCOMPARE(m_mov->TextoMes(), QStringLiteral("Mes de: DICIEMBRE"));
        QVERIFY(m_alm->tMovimientoDiarioAlmacen.Vacio());
        QCOMPARE(m_mov->FechaPropuestaNueva(), kAhora.date().addDays(1));
    }

    // The selection's bounds reach the grid as parameters, quotes and all.
    void seleccionar()
    {
        fila(1, 1, 0);
        fila(2, 1, 0);
        fila(3, 1, 0);
        abrirDia();
        FiltrosMovimientoDiario f;
        f.ArticulosTodos = false;
        f.ArticuloDesde = QStringLiteral("000002");
        m_mov->Seleccionar(kCodigoCamion, kDia, f);
        QCOMPARE(m_alm->tMovimientoDiarioAlmacen.NumFilas(), 2);
        f.ArticuloHasta = QStringLiteral("0' OR '1'='1");
        m_mov->Seleccionar(kCodigoCamion, kDia, f);
        QCOMPARE(m_alm->tMovimientoDiarioAlmacen.NumFilas(), 0);
        QVERIFY(!TMovimientoDiarioAlmacen::ComprobarBusqueda(QString(), kDia));
        QVERIFY(!TMovimientoDiarioAlmacen::ComprobarBusqueda(kCodigoCamion, QDate(1899, 12, 30)));
        QCOMPARE(textos(Tipo::Aviso), (QStringList{MensajesAlmacen::FaltaAlmacenFecha, MensajesAlmacen::FaltaAlmacenFecha}));
    }
};

QTEST_GUILESS_MAIN(TstMovimientoDiario)
#include "tst_movimientodiario.moc"
