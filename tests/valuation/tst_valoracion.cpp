// The promotion valuation on a small March 2021: a Damm manufacturer with
// three articles whose part numbers ("9", "10", "100") sort differently by
// code, by text and by length, three customers (C2 national), and a Mahou
// manufacturer with an article that never had promotion units.
#include "core/Reloj.h"
#include "db/FbCliente.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/ExportacionesPrueba.h"
#include "tests/support/SesionPrueba.h"
#include "valuation/DatosValoracion.h"
#include "valuation/ui/FormControlVentas.h"
#include "valuation/ui/ListadosValoracion.h"

#include <QDateEdit>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QDateTime kAhora(QDate(2026, 12, 15), QTime(18, 30));
constexpr int kDamm = 9101, kMahou = 9102;

QString textoPdf(const QString &ruta)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The printed line that holds `marca` (the first from `desde`).
QString lineaCon(const QString &texto, const QString &marca, int desde = 0)
{
    const int i = texto.indexOf(marca, desde);
    if (i < 0)
        return QString();
    const int a = texto.lastIndexOf(QLatin1Char('\n'), i) + 1;
    const int b = texto.indexOf(QLatin1Char('\n'), i);
    // pdftotext may or may not keep the blank before a euro sign of a
    // right-aligned figure: the comparisons leave it out.
    return texto.mid(a, b < 0 ? -1 : b - a).simplified().replace(QStringLiteral(" €"), QStringLiteral("€"));
}

// Notes of March 2021: customer, number, day, then lines of article,
// units, price, first discount, discounts, line amount, return kind.
struct Linea {
    int articulo;
    double uds, precio, dto1, descuentos, importe;
    const char *devolucion = nullptr;
};
struct Nota {
    int cliente, numero, dia;
    QVector<Linea> lineas;
};

void cargar(const QString &ruta)
{
    QStringList sql = {
        "INSERT INTO FABRICANTES (IDFABRICANTES, CODIGO, NOMBRE, GRUPOEMPRESAS) VALUES (9101, 'DAMV', 'Damm Valoracion', 1)",
        "INSERT INTO FABRICANTES (IDFABRICANTES, CODIGO, NOMBRE, GRUPOEMPRESAS) VALUES (9102, 'MAHV', 'Mahou Valoracion', 1)",
        "UPDATE ALCOHOL_OPERADORES SET CODIGO_CONCESIONARIO_ALOP = 'DAMMCONC77', ID_FABRICANTES_ALOP = 9101 WHERE IDALCOHOL_OPERADORES = 7",
        "UPDATE ALCOHOL_OPERADORES SET CODIGO_CONCESIONARIO_ALOP = 'MSMCONC33', ID_FABRICANTES_ALOP = 9102 WHERE IDALCOHOL_OPERADORES = 3",
        "INSERT INTO TIPOSCLIENTES (IDTIPOSCLIENTES, CODIGO, NOMBRE, GRUPOEMPRESAS) VALUES (9101, '20', 'Hosteleria', 1)",
        "INSERT INTO TIPOSCLIENTES (IDTIPOSCLIENTES, CODIGO, NOMBRE, GRUPOEMPRESAS) VALUES (9102, '10', 'Nacional', 1)",
        "INSERT INTO SERIESDOCUMENTOS (IDSERIESDOCUMENTOS, CODIGO, NOMBRE, EJERCICIO, EMPRESA, ALBARANVENTASN) "
        "VALUES (9101, 'V', 'Serie V', 2021, 1, 1)",
        "INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, TIPOCLIENTE, GRUPOEMPRESAS, BLOQUEADO_SN) VALUES (9101, 'VC1', 'Bar Uno', 9101, 1, 0)",
        "INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, TIPOCLIENTE, GRUPOEMPRESAS, BLOQUEADO_SN) VALUES (9102, 'VC2', 'Cadena Nacional', 9102, 1, 0)",
        "INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, TIPOCLIENTE, GRUPOEMPRESAS, BLOQUEADO_SN) VALUES (9103, 'VC3', 'Bar Tres', 9101, 1, 0)",
        // Codes in the opposite order of the part numbers' lengths.
        "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, PARTNUMBER, FABRICANTE, DOBLESTOCK, PRECIOULTIMACOMPRA, GRUPOEMPRESAS) "
        "VALUES (9101, 'ART-C', 'Lata nueve', '9', 9101, 0, 0.5, 1)",
        "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, PARTNUMBER, FABRICANTE, DOBLESTOCK, PRECIOULTIMACOMPRA, GRUPOEMPRESAS) "
        "VALUES (9102, 'ART-B', 'Botella diez', '10', 9101, 0, 1, 1)",
        "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, PARTNUMBER, FABRICANTE, DOBLESTOCK, PRECIOULTIMACOMPRA, GRUPOEMPRESAS) "
        "VALUES (9103, 'ART-A', 'Tercio cien', '100', 9101, 0, 0.4, 1)",
        "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, PARTNUMBER, FABRICANTE, DOBLESTOCK, PRECIOULTIMACOMPRA, GRUPOEMPRESAS) "
        "VALUES (9104, 'MH-1', 'Mahou sin regalo', 'MH1', 9102, 0, 0.6, 1)",
        "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, PARTNUMBER, FABRICANTE, DOBLESTOCK, PRECIOULTIMACOMPRA, GRUPOEMPRESAS) "
        "VALUES (9105, 'MH-2', 'Mahou con regalo', 'MH2', 9102, 0, 0.5, 1)",
    };
    const QVector<Nota> notas = {
        // VC1: the can with a gift (charged at 100 % discount) and a return;
        // the hundred with three free units; the ten sold plain.
        {9101, 201, 2, {{9101, 10, 1, 0, 0, 10}, {9101, 2, 1, 100, 2, 0}, {9103, 6, 1.2, 0, 0, 7.2}, {9103, 3, 0, 0, 0, 0}}},
        {9101, 202, 9, {{9102, 5, 2, 0, 0, 10}, {9101, -1, 1, 0, 0, -1, "DV"}}},
        // VC2 (national): the ten with a fixed discount.
        {9102, 203, 10, {{9102, 8, 2, 0, 1.5, 14.5}}},
        // VC3: the can with one gift.
        {9103, 204, 11, {{9101, 4, 1, 0, 0, 4}, {9101, 1, 1, 100, 1, 0}}},
        // Mahou: MH1 discounts only, MH2 two free units.
        {9101, 205, 12, {{9104, 10, 1, 0, 1.5, 8.5}, {9105, 12, 1, 0, 0, 12}, {9105, 2, 0, 0, 0, 0}}},
        {9103, 206, 13, {{9104, 4, 1, 0, 0.25, 3.75}}},
    };
    int idLinea = 9101;
    for (const Nota &n : notas) {
        sql << QStringLiteral("INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN, CLIENTE) "
                              "VALUES (%1, 1, 9101, %1, '2021-03-%2 10:00:00', %3)")
                   .arg(n.numero + 9000).arg(n.dia, 2, 10, QLatin1Char('0')).arg(n.cliente);
        // The note's number is what prints: keep it readable.
        sql << QStringLiteral("UPDATE ALBARANESVENTA SET NUMERO = %1 WHERE IDALBARANESVENTA = %2").arg(n.numero).arg(n.numero + 9000);
        int num = 1;
        for (const Linea &l : n.lineas) {
            sql << QStringLiteral("INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, "
                                  "CANTIDADCAJAS, CANTIDADSTOCK1, CANTIDADSTOCK2, ALCOHOL_CANTIDAD, PRECIO, DESCUENTO1, "
                                  "IMPORTEDESCUENTOS, IMPORTELINEA, ARTICULO_PROMOCIONADO_SN, TIPODEVOLUCION) "
                                  "VALUES (%1, %2, %3, %4, %5, %5, 0, %5, %6, %7, %8, %9, 0, %10)")
                       .arg(idLinea++).arg(n.numero + 9000).arg(num++).arg(l.articulo).arg(l.uds).arg(l.precio).arg(l.dto1)
                       .arg(l.descuentos).arg(l.importe)
                       .arg(l.devolucion ? QStringLiteral("'%1'").arg(QLatin1String(l.devolucion)) : QStringLiteral("NULL"));
        }
    }
    FbConexion c;
    c.conectar(ruta, QStringLiteral("SYSDBA"), QString());
    for (const QString &s : sql)
        c.ejecutar(s);
    c.commit();
}

PeticionValoracion marzo(int fabricante, bool nacional = false)
{
    PeticionValoracion p;
    p.IdFabricante = fabricante;
    p.Desde = QDate(2021, 3, 1);
    p.Hasta = QDate(2021, 3, 31);
    p.TipoClienteNacional = nacional;
    return p;
}
}

class TstValoracion : public QObject {
    Q_OBJECT
    QString m_ruta;
    std::unique_ptr<SesionPrueba> m_sesion;
    QTemporaryDir m_dir;

    QString imprimir(ListadoValoracion l, const PeticionValoracion &p, TDatosValoracion *datos = nullptr)
    {
        TDatosValoracion propios(m_sesion->datos());
        TDatosValoracion &d = datos ? *datos : propios;
        const QString ruta = m_dir.filePath(QStringLiteral("listado%1.pdf").arg(int(l)));
        ListadosValoracion::EscribirPdf(d, l, p, ruta, kAhora);
        return textoPdf(ruta);
    }

private slots:
    void initTestCase()
    {
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("valoracion"));
        cargar(m_ruta);
        const QString error = ExportacionesPrueba::InstalarConjuntos(m_ruta, {7, 3});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        m_sesion = std::make_unique<SesionPrueba>(m_ruta);
        QVERIFY(m_sesion->conectada());
    }

    // The five Damm columns, per row of the procedure: sums over the row's
    // own lines and the customer type.
    void columnasDelProcedimiento()
    {
        FbSentencia q(m_sesion->conexion(), QStringLiteral(
            "SELECT CODIGOCLIENTE, CODIGOARTICULO, TOTALIMPTDTOS, IMPORTEDTOS, IMPORTELINEA, TIPOCLIENTE, CANTIDAD1 "
            "FROM PR_ALCOHOLES_DAMM_VENTAS(9101, '2021-03-01', '2021-03-31', 'M') ORDER BY 1, 2"));
        q.abrir();
        QStringList filas;
        while (q.siguiente()) {
            QStringList c;
            for (int i = 0; i < q.numColumnas(); ++i)
                c << (q.valor(i).typeId() == QMetaType::Double ? QString::number(q.doble(i), 'g', 10) : q.texto(i).trimmed());
            filas << c.join(QLatin1Char('|'));
        }
        QCOMPARE(filas, (QStringList{QStringLiteral("VC1|ART-A|0|0|7.2|20|9"), QStringLiteral("VC1|ART-B|0|0|10|20|5"),
                                     QStringLiteral("VC1|ART-C|0|2|9|20|11"), QStringLiteral("VC2|ART-B|1.5|1.5|14.5|10|8"),
                                     QStringLiteral("VC3|ART-C|0|1|4|20|5")}));
    }

    // Listing 1: a row with nothing given away is not printed but its units
    // are in "TOTALES" (1); "TOTAL LIQUIDACION" is the promotion value and
    // the bonuses of every row. One procedure execution.
    void listado1DetalleYTotales()
    {
        TDatosValoracion d(m_sesion->datos());
        const QString t = imprimir(ListadoValoracion::CliArt, marzo(kDamm), &d);
        QVERIFY2(!t.isEmpty(), "pdftotext");
        QCOMPARE(d.EjecucionesDamm, 1);
        QVERIFY(t.contains(QStringLiteral("1. Detalle de Promociones de Clientes por Producto")));
        QVERIFY(t.contains(QStringLiteral("DAMMCONC77")));
        QVERIFY(lineaCon(t, QStringLiteral("Periodo:")).contains(QStringLiteral("Desde 01/03/2021 Hasta 31/03/2021")));
        // VC1 prints the can and the hundred, not the ten sold plain.
        const int vc1 = t.indexOf(QStringLiteral("VC1")), vc2 = t.indexOf(QStringLiteral("VC2"));
        QVERIFY(vc1 >= 0 && vc2 > vc1);
        const QString bloque = t.mid(vc1, vc2 - vc1);
        QVERIFY(bloque.contains(QStringLiteral("ART-C")));
        QVERIFY(bloque.contains(QStringLiteral("ART-A")));
        QVERIFY(!bloque.contains(QStringLiteral("ART-B")));
        // Shorter part numbers first within the customer: 9 before 100.
        QVERIFY(bloque.indexOf(QStringLiteral("ART-C")) < bloque.indexOf(QStringLiteral("ART-A")));
        // TOTALES: 12 + 9 + 5 + 8 + 5 delivered, 1 returned, 38 net.
        QVERIFY2(lineaCon(t, QStringLiteral("TOTALES")).startsWith(QStringLiteral("TOTALES 39 1 38 ")), qPrintable(lineaCon(t, QStringLiteral("TOTALES"))));
        // 2 x 0.5 + 3 x 0.4 + 1 x 0.5 (no bonuses in the month).
        QCOMPARE(lineaCon(t, QStringLiteral("TOTAL LIQUIDACION")), QStringLiteral("TOTAL LIQUIDACION 2,7€"));
    }

    // "Clientes Nacionales": the lines and the totals row both hold VC2 only.
    void nacionalesRestringenLineasYTotales_data()
    {
        QTest::addColumn<int>("listado");
        QTest::newRow("1") << int(ListadoValoracion::CliArt);
        QTest::newRow("3") << int(ListadoValoracion::CliArtLAV);
    }
    void nacionalesRestringenLineasYTotales()
    {
        QFETCH(int, listado);
        const QString t = imprimir(ListadoValoracion(listado), marzo(kDamm, true));
        QVERIFY(!t.contains(QStringLiteral("VC1")));
        QVERIFY(!t.contains(QStringLiteral("VC3")));
        QVERIFY(t.contains(QStringLiteral("VC2")));
        QVERIFY2(lineaCon(t, QStringLiteral("TOTALES")).startsWith(QStringLiteral("TOTALES 8 0 8 ")), qPrintable(lineaCon(t, QStringLiteral("TOTALES"))));
        QCOMPARE(lineaCon(t, QStringLiteral("TOTAL LIQUIDACION")), QStringLiteral("TOTAL LIQUIDACION 0€"));
    }

    // Part numbers "100", "9", "10" print 9, 10, 100 (listing 2, by article).
    void ordenPorLongitudDelPartNumber()
    {
        const QString t = imprimir(ListadoValoracion::ArtCli, marzo(kDamm));
        const int c = t.indexOf(QStringLiteral("ART-C")), b = t.indexOf(QStringLiteral("ART-B")), a = t.indexOf(QStringLiteral("ART-A"));
        QVERIFY(c >= 0 && b >= 0 && a >= 0);
        QVERIFY(c < b && b < a);
        // 1 + 1.2 + 0.5 of promotions and gifts, 1.5 of discounts.
        QCOMPARE(lineaCon(t, QStringLiteral("TOTAL LIQUIDACION")), QStringLiteral("TOTAL LIQUIDACION 4,2€"));
    }

    // Layout 3: the note lines under each row, read in one statement.
    void listado3LineasDeVenta()
    {
        TDatosValoracion d(m_sesion->datos());
        const QString t = imprimir(ListadoValoracion::CliArtLAV, marzo(kDamm), &d);
        QCOMPARE(d.EjecucionesDamm, 1);
        QCOMPARE(d.EjecucionesLineas, 1);
        QVERIFY(t.contains(QStringLiteral("Albarán: V / 201 del 02/03/2021")));
        QVERIFY(t.contains(QStringLiteral("Albarán: V / 204 del 11/03/2021")));
        // The figures of a row count once however many lines it has.
        QVERIFY2(lineaCon(t, QStringLiteral("TOTALES")).startsWith(QStringLiteral("TOTALES 39 1 38 ")), qPrintable(lineaCon(t, QStringLiteral("TOTALES"))));
        QCOMPARE(lineaCon(t, QStringLiteral("TOTAL LIQUIDACION")), QStringLiteral("TOTAL LIQUIDACION 2,7€"));
    }

    // Layout 5: the article footer with what the detail holds; the summary
    // with the totals row.
    void listado5Regalos()
    {
        const QString t = imprimir(ListadoValoracion::Regalos, marzo(kDamm));
        // The can: 12 + 5 sold, no promotion units.
        const int lata = t.indexOf(QStringLiteral("ART-C"));
        QCOMPARE(lineaCon(t, QStringLiteral("TOTAL VENTAS"), lata), QStringLiteral("TOTAL VENTAS 17"));
        QCOMPARE(lineaCon(t, QStringLiteral("TOTAL REGALOS"), lata), QStringLiteral("TOTAL REGALOS 0 X 0€ = 0€"));
        // The hundred: 3 free units at 0.40.
        const int cien = t.indexOf(QStringLiteral("ART-A"));
        QCOMPARE(lineaCon(t, QStringLiteral("TOTAL REGALOS"), cien), QStringLiteral("TOTAL REGALOS 3 X 0,4€ = 1,2€"));
        QVERIFY(t.contains(QStringLiteral("Sin Promociones (precio 0)")));
        const int resumen = t.lastIndexOf(QStringLiteral("TOTAL VENTAS"));
        // Units of stock 1 of every row: 9 + 5 + 11 + 8 + 5.
        QCOMPARE(lineaCon(t, QStringLiteral("TOTAL VENTAS"), resumen), QStringLiteral("TOTAL VENTAS 38"));
        QCOMPARE(lineaCon(t, QStringLiteral("Corresponde a Regalos"), resumen), QStringLiteral("Corresponde a Regalos 2,7€"));
    }

    // Layout 4, one line per article, (13) is 0 when nothing was billed.
    void listado4Resumen()
    {
        TDatosValoracion d(m_sesion->datos());
        const QString t = imprimir(ListadoValoracion::ResumenArt, marzo(kDamm), &d);
        QCOMPARE(d.EjecucionesDamm, 1);
        QCOMPARE(d.qResumenValoracionPromocionesVentaDAMM.size(), 3);
        QVERIFY(t.indexOf(QStringLiteral("ART-A")) < t.indexOf(QStringLiteral("ART-B")));
        // 6 units free at their PUC: 3 x 0.4 + 3 x 0.5.
        QCOMPARE(lineaCon(t, QStringLiteral("TOTAL LIQUIDACION")), QStringLiteral("TOTAL LIQUIDACION 2,7€"));
    }

    // Layout 6: an article without promotion units prints 0 as price and
    // average price; the discounts are the total less the promotions.
    void listado6Mahou()
    {
        TDatosValoracion d(m_sesion->datos());
        const QString t = imprimir(ListadoValoracion::Mahou, marzo(kMahou), &d);
        QCOMPARE(d.EjecucionesMSM, 1);
        const int mh1 = t.indexOf(QStringLiteral("MH1")), mh2 = t.indexOf(QStringLiteral("MH2"));
        QVERIFY(mh1 >= 0 && mh2 > mh1);
        QVERIFY2(lineaCon(t, QStringLiteral("VC1"), mh1).endsWith(QStringLiteral("10 0 0€ 0€ 1,5€")), qPrintable(lineaCon(t, QStringLiteral("VC1"), mh1)));
        QCOMPARE(lineaCon(t, QStringLiteral("TOTAL REGALOS"), mh1), QStringLiteral("TOTAL REGALOS 0 X 0€ = 0€"));
        QCOMPARE(lineaCon(t, QStringLiteral("TOTAL DESCUENTOS"), mh1), QStringLiteral("TOTAL DESCUENTOS 1,75€"));
        QCOMPARE(lineaCon(t, QStringLiteral("TOTAL REGALOS"), mh2), QStringLiteral("TOTAL REGALOS 2 X 0,5€ = 1€"));
        QCOMPARE(lineaCon(t, QStringLiteral("TOTAL LIQUIDACION"), t.lastIndexOf(QStringLiteral("TOTAL VENTAS"))),
                 QStringLiteral("TOTAL LIQUIDACION 2,75€"));
    }

    // Layout 7 keeps the rows with promotion units only.
    void listado7MahouRegalos()
    {
        const QString t = imprimir(ListadoValoracion::MahouRegalos, marzo(kMahou));
        QVERIFY(!t.contains(QStringLiteral("MH-1")));
        QVERIFY(t.contains(QStringLiteral("MH-2")));
        QCOMPARE(lineaCon(t, QStringLiteral("TOTAL REGALOS")), QStringLiteral("TOTAL REGALOS 2 X 0,5€ = 1€"));
        // The summary covers every row.
        QCOMPARE(lineaCon(t, QStringLiteral("TOTAL LIQUIDACION"), t.lastIndexOf(QStringLiteral("TOTAL VENTAS"))),
                 QStringLiteral("TOTAL LIQUIDACION 2,75€"));
    }

    // Sums are exact decimals: ten thousand rows of 0.1 add to 1000.
    void sumasExactas()
    {
        QVector<FilaValoracion> filas(10000);
        for (FilaValoracion &f : filas) {
            f.TotalImpPromo = 0.1;
            f.ImpBonificacion = 0.005;
        }
        const TotalesValoracion t = TDatosValoracion::Totales(filas);
        QCOMPARE(t.TotalImpPromo, 1000.0);
        QCOMPARE(t.TotalLiquidacion, 1050.0);
    }

    // The control window: first show prepares with no manufacturer (empty
    // grids); then the manufacturer's rows and customers, one execution.
    void ventanaDeControl()
    {
        auto dlg = DialogosGuionados::instalar();
        try {
        Reloj::fijar([] { return kAhora; });
        TFormControlVentas f(m_sesion->datos());
        f.show();
        QTRY_VERIFY(f.isVisible());
        QCOMPARE(f.Valoracion().EjecucionesDamm, 1);
        QCOMPARE(f.Valoracion().qVentas.size(), 0);
        QCOMPARE(f.deDesde->date(), QDate(2026, 1, 1));
        QCOMPARE(f.deHasta->date(), QDate(2026, 12, 31));
        f.FijarFabricante(kDamm, QStringLiteral("Damm Valoracion"));
        f.deDesde->setDate(QDate(2021, 3, 1));
        f.deHasta->setDate(QDate(2021, 3, 31));
        f.PrepararDatos();
        QCOMPARE(f.Valoracion().EjecucionesDamm, 2);
        QCOMPARE(f.Valoracion().qVentas.size(), 5);
        QCOMPARE(f.Valoracion().qClientes.size(), 3);
        // Unfiltered: the ten sold plain is there; ordered by article code.
        QCOMPARE(f.Valoracion().qVentas.first().CodigoArticulo, QStringLiteral("ART-A"));
        QVERIFY(f.lbSumas->text().contains(QStringLiteral("Total Imp. Promo: 2,7")));
        // A title click asks the order: "No" sorts descending.
        dlg->responderSiNoCancelar(ServicioDialogos::Respuesta::No);
        f.OrdenarPorColumna(7);   // "Consumo~Ventas"
        QCOMPARE(f.Valoracion().qVentas.first().ConsumoMes, 12.0);
        QCOMPARE(dlg->llamadas.size(), 1);
        QVERIFY(dlg->llamadas.first().texto.startsWith(QStringLiteral("¿ Desea Ordenar por el campo: Consumo Ventas Ascendentemente ?")));
        f.close();
        } catch (const std::exception &e) {
            QFAIL(qPrintable(TextoExcepcion(e)));
        }
        Reloj::fijar(nullptr);
    }
};

QTEST_MAIN(TstValoracion)
#include "tst_valoracion.moc"
