// A customer's history on the tiny stand-in: the profit columns and their
// refusal to sort, whole days at both ends of the range, the product page's
// sums and the address filter; the monthly litre accumulation (boxes, first
// or second stock quantity, priced and free lines, the year's edges); the
// chart's printout; the competitor data written to its own customer; the
// table's script for a host that lacks it.
#include "history/DatosHistorico.h"
#include "history/DatosInformacionCliente.h"
#include "history/MensajesHistorico.h"
#include "history/ui/FormAcumuladosLitros.h"
#include "history/ui/FormHistoricoCliente.h"
#include "history/ui/FormInformacionCliente.h"
#include "history/ui/RejillaHistorico.h"
#include "core/Reloj.h"
#include "db/Formatos.h"
#include "db/InstaladorScripts.h"
#include "db/ModeloConjuntoDatos.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/SesionPrueba.h"
#include "ui/common/TnxDBEditLookup.h"
#include "ui/common/TnxDBGrid.h"
#include "ui/report/SalidaInforme.h"

#include <QAbstractButton>
#include <QBarSeries>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QDateTime kAhora(QDate(2026, 12, 15), QTime(18, 30));
constexpr int kCliente = 2, kOtroCliente = 3;
constexpr int kArticulo = 951, kArticuloDoble = 952;

QString textoPdf(const QString &ruta)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}
}

class TstHistorico : public QObject {
    Q_OBJECT
    QString m_ruta;
    std::unique_ptr<SesionPrueba> m_sesion;
    std::shared_ptr<DialogosGuionados> m_dlg;
    int m_nota = 5000;

    void admin(const QString &sql) { BaseDatosPrueba::comoAdministrador(m_ruta, sql); }
    QVariant fuera(const QString &sql) { return BaseDatosPrueba::valorFuera(m_ruta, sql); }

    // One note of one line: quantities, price, line amount and cost.
    struct Linea {
        int cliente = kCliente;
        QDateTime fecha;
        int articulo = kArticulo;
        double cajas = 0, stock1 = 0, stock2 = 0, precio = 0, importe = 0, coste = 0;
        int direccion = 0;
    };
    void nota(const Linea &l)
    {
        const int id = ++m_nota;
        admin(QStringLiteral("INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN, CLIENTE, "
                             "DIRECCIONENVIO) VALUES (%1, 1, 1, %1, '%2', %3, %4)")
                  .arg(id)
                  .arg(l.fecha.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                  .arg(l.cliente)
                  .arg(l.direccion == 0 ? QStringLiteral("NULL") : QString::number(l.direccion)));
        admin(QStringLiteral("INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, CANTIDADCAJAS, "
                             "CANTIDADSTOCK1, CANTIDADSTOCK2, UNIDADESCAJA, PRECIO, IMPORTELINEA, PRECIOMEDIOCOSTE) "
                             "VALUES (GEN_ID(GENIDLINEASALBARANVENTA, 1), %1, 1, %2, %3, %4, %5, %3, %6, %7, %8)")
                  .arg(id)
                  .arg(l.articulo)
                  .arg(l.cajas)
                  .arg(l.stock1)
                  .arg(l.stock2)
                  .arg(l.precio)
                  .arg(l.importe)
                  .arg(l.coste));
    }
    static QDateTime dia(int a, int m, int d, int h = 10, int mi = 0) { return QDateTime(QDate(a, m, d), QTime(h, mi)); }

private slots:
    void initTestCase() { Reloj::fijar([] { return kAhora; }); }
    void init()
    {
        m_dlg = DialogosGuionados::instalar();
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("historico"));
        admin(QStringLiteral("INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, VOLUMEN, DOBLESTOCK, TIPOARTICULO, IVA, GRUPOEMPRESAS) "
                             "VALUES (951, 'HIS33', 'Tercio prueba', 0.33, 0, 'A', 1, 1)"));
        admin(QStringLiteral("INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, VOLUMEN, DOBLESTOCK, TIPOARTICULO, IVA, GRUPOEMPRESAS) "
                             "VALUES (952, 'HIS50', 'Barril doble', 2, 1, 'A', 1, 1)"));
        m_sesion = std::make_unique<SesionPrueba>(m_ruta);
        QVERIFY(m_sesion->conectada());
    }
    void cleanup() { m_sesion.reset(); }

    // 100 of amount and 60 of cost over 12 units: 5 a unit, 40 of profit,
    // 40 %; an amount of 0 leaves the profit at 0 (shown empty), a
    // quantity of 0 makes the unit cost the line's cost. The profit columns
    // refuse to sort; a line column sorts.
    void beneficiosYOrden()
    {
        nota({kCliente, dia(2026, 12, 1), kArticulo, 0, 12, 0, 8.3333, 100, 60});
        nota({kCliente, dia(2026, 12, 2), kArticulo, 0, 0, 0, 0, 0, 7});
        THistoricoCliente h(m_sesion->datos());
        const FiltroHistorico f{kCliente, 0, QDate(2026, 11, 1), QDate(2026, 12, 15)};
        // The customer has other notes: this article's lines alone.
        h.VerDetalleArticulo(f, QStringLiteral("HIS33"));
        TnxConjuntoDatos &d = h.qDetalle;
        QCOMPARE(d.NumFilas(), 2);
        QVERIFY(d.Localizar(QStringLiteral("IMPORTELINEA"), 100.0));
        QCOMPARE(d.Valor(QStringLiteral("PMCUNITARIO")).toDouble(), 5.0);
        QCOMPARE(d.Valor(QStringLiteral("COSTOLINEA")).toDouble(), 60.0);
        QCOMPARE(d.Valor(QStringLiteral("IMPORTEBENEFICIO")).toDouble(), 40.0);
        QCOMPARE(d.Valor(QStringLiteral("PORCENTAJEBENEFICIOVENTA")).toDouble(), 40.0);
        QVERIFY(d.Localizar(QStringLiteral("COSTOLINEA"), 7.0));
        QCOMPARE(d.Valor(QStringLiteral("PMCUNITARIO")).toDouble(), 7.0);
        QCOMPARE(d.Valor(QStringLiteral("IMPORTEBENEFICIO")).toDouble(), 0.0);
        QCOMPARE(d.Valor(QStringLiteral("PORCENTAJEBENEFICIOVENTA")).toDouble(), 0.0);
        QCOMPARE(h.Totales().ImporteLinea, 100.0);
        QCOMPARE(h.Totales().CostoLinea, 67.0);
        QCOMPARE(h.Totales().PmcUnitario, 12.0);

        // Through the window: the detail page, the refusal and an empty cell.
        TFormHistoricoCliente w(m_sesion->datos(), kCliente);
        w.paginas->setCurrentIndex(1);
        TnxDBGrid *g = w.rejDetalle;
        const int colPorc = g->Modelo()->columnaDeCampo(QStringLiteral("PORCENTAJEBENEFICIOVENTA"));
        const int colImporte = g->Modelo()->columnaDeCampo(QStringLiteral("IMPORTELINEA"));
        auto origen = [](const QString &c) { return THistoricoCliente::OrigenCampo(PaginaHistorico::Detallado, c); };
        m_dlg->llamadas.clear();
        QVERIFY(RechazarOrdenTitulo(g, colPorc, origen));
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.at(0).texto, MensajesHistorico::NoSePuedeOrdenar + QStringLiteral("% Beneficio"));
        QVERIFY(!RechazarOrdenTitulo(g, colImporte, origen));
        const QString art = QStringLiteral("HIS33");
        QVERIFY(!w.historico().Ordenar(PaginaHistorico::Detallado, w.Filtro(), QStringLiteral("COSTOLINEA"), true, art));
        QVERIFY(w.historico().Ordenar(PaginaHistorico::Detallado, w.Filtro(), QStringLiteral("IMPORTELINEA"), false, art));
        QCOMPARE(w.historico().qDetalle.Valor(0, w.historico().qDetalle.IndiceCampo(QStringLiteral("IMPORTELINEA"))).toDouble(), 0.0);
        QVERIFY(w.historico().Ordenar(PaginaHistorico::Detallado, w.Filtro(), QStringLiteral("IMPORTELINEA"), true, art));
        QCOMPARE(w.historico().qDetalle.Valor(0, w.historico().qDetalle.IndiceCampo(QStringLiteral("IMPORTELINEA"))).toDouble(), 100.0);
        // The line of amount 0 shows its profit cells empty; the other its 40.
        struct Delegado : DelegadoHistorico {
            using DelegadoHistorico::DelegadoHistorico;
            QString texto(const QModelIndex &i) const
            {
                QStyleOptionViewItem o;
                initStyleOption(&o, i);
                return o.text;
            }
        } delegado(g);
        const int dec = m_sesion->datos().empresa().DecimalesPrecio;
        QCOMPARE(delegado.texto(g->Modelo()->index(0, colPorc)), Formatos::FormatoNumero(Formatos::MascaraNumero(dec, true), 40));
        QCOMPARE(delegado.texto(g->Modelo()->index(1, colPorc)), QString());
    }

    // The first day from its first minute and the last one to its last: the
    // range is whole days; the product page sums per article; an address
    // keeps only its notes and "Todas" lets them all in again.
    void rangoDiasYDireccion()
    {
        admin(QStringLiteral("INSERT INTO DIRECCIONESENVIO (IDDIRECCIONESENVIO, CLIENTE, NOMBRE) VALUES (77, 2, 'Terraza')"));
        nota({kCliente, dia(2026, 6, 17, 23, 59), kArticulo, 0, 1});     // the day before the range
        nota({kCliente, dia(2026, 6, 18, 0, 0), kArticulo, 0, 2});       // first day, first minute
        nota({kCliente, dia(2026, 12, 15, 23, 59), kArticulo, 0, 4, 0, 0, 0, 0, 77});   // last day, last minute
        nota({kCliente, dia(2026, 12, 16, 0, 0), kArticulo, 0, 8});      // the day after
        nota({kOtroCliente, dia(2026, 9, 1), kArticulo, 0, 16});
        TFormHistoricoCliente w(m_sesion->datos(), kCliente);
        // 180 days back from 15/12/2026.
        QCOMPARE(w.edDesde->date(), QDate(2026, 6, 18));
        QCOMPARE(w.edHasta->date(), QDate(2026, 12, 15));
        TnxConjuntoDatos &p = w.historico().qProducto;
        QVERIFY(p.Localizar(QStringLiteral("CODIGO"), QStringLiteral("HIS33")));
        QCOMPARE(p.Valor(QStringLiteral("CANTIDAD1")).toDouble(), 6.0);
        QCOMPARE(p.Valor(QStringLiteral("FECHAALBARAN")).toDateTime(), dia(2026, 12, 15, 23, 59));

        FiltroHistorico f = w.Filtro();
        f.IdDireccionEnvio = 77;
        w.historico().Recargar(PaginaHistorico::Producto, f);
        QVERIFY(p.Localizar(QStringLiteral("CODIGO"), QStringLiteral("HIS33")));
        QCOMPARE(p.Valor(QStringLiteral("CANTIDAD1")).toDouble(), 4.0);

        // F6: the article's lines by series and number.
        w.Recargar();
        QVERIFY(p.Localizar(QStringLiteral("CODIGO"), QStringLiteral("HIS33")));
        w.VerDetalle(false);
        QCOMPARE(w.historico().qDetalle.NumFilas(), 2);
        QCOMPARE(w.historico().Totales().Cantidad1, 6.0);
    }

    // VOLUMEN 0.33 without double stock: 24 sold and 6 free in January give
    // 9.9 litres; boxes count first when there are any; an article with
    // double stock counts its second quantity; the last minute of the year
    // is in, the first of the next is not.
    void acumulados()
    {
        nota({kCliente, dia(2026, 1, 10), kArticulo, 0, 24, 0, 1.5, 36});
        nota({kCliente, dia(2026, 1, 11), kArticulo, 0, 6, 0, 0, 0});
        nota({kCliente, dia(2026, 3, 1), kArticulo, 2, 24, 0, 1.5, 36});
        nota({kCliente, dia(2026, 12, 31, 23, 59), kArticulo, 0, 5, 0, 1, 5});
        nota({kCliente, dia(2027, 1, 1, 0, 0), kArticulo, 0, 100, 0, 1, 100});
        nota({kOtroCliente, dia(2026, 1, 10), kArticulo, 0, 50, 0, 1, 50});
        nota({kCliente, dia(2026, 2, 1), kArticuloDoble, 0, 3, 30, 2, 60});

        TAcumuladosLitros a(m_sesion->datos());
        a.Calcular(kArticulo, kCliente, 2026);
        TnxConjuntoDatos &r = a.RxAcumulados;
        QCOMPARE(r.NumFilas(), 12);
        auto mes = [&](int m, const char *campo) { return r.Doble(m - 1, r.IndiceCampo(QLatin1String(campo))); };
        QCOMPARE(r.Valor(0, r.IndiceCampo(QStringLiteral("MesTexto"))).toString(), QStringLiteral("Enero"));
        QCOMPARE(mes(1, "Unidades"), 24.0);
        QCOMPARE(mes(1, "Regalo"), 6.0);
        QVERIFY(qAbs(mes(1, "Litros") - 9.9) < 1e-9);
        QCOMPARE(mes(3, "Unidades"), 2.0);   // boxes first
        QCOMPARE(mes(12, "Unidades"), 5.0);
        QCOMPARE(a.TotalUnidades, 31.0);
        QCOMPARE(a.TotalRegalo, 6.0);
        double litros = 0;
        for (int m = 1; m <= 12; ++m)
            litros += mes(m, "Litros");
        QVERIFY(qAbs(a.TotalLitros - litros) < 1e-9);
        QVERIFY(qAbs(a.TotalLitros - 37 * 0.33) < 1e-9);

        a.Calcular(kArticuloDoble, kCliente, 2026);
        QCOMPARE(mes(2, "Unidades"), 30.0);
        QCOMPARE(mes(2, "Litros"), 60.0);
    }

    // Bars, free units hidden: the printout has the chart's two series, the
    // months axis and the totals.
    void graficaImpresa()
    {
        nota({kCliente, dia(2026, 1, 10), kArticulo, 0, 24, 0, 1.5, 36});
        nota({kCliente, dia(2026, 1, 11), kArticulo, 0, 6, 0, 0, 0});
        TFormAcumuladosLitros a(m_sesion->datos(), kArticulo, QStringLiteral("HIS33 - Tercio prueba"), kCliente,
                                QStringLiteral("Cliente dos"));
        const QString litros = TextoPie(9.9, m_sesion->datos().empresa().DecimalesCantidad);
        QCOMPARE(a.lblLitros->text(), litros);
        TFormGraficaAcumulados g(m_sesion->datos(), a.acumulados(), 2026, QStringLiteral("HIS33 - Tercio prueba"),
                                 QStringLiteral("Cliente dos"));
        g.tipos->button(1)->click();
        g.chkSerie[1]->setChecked(false);
        QCOMPARE(g.TipoGraficoSeleccionado(), 1);
        const QList<QAbstractSeries *> series = g.vista->chart()->series();
        QCOMPARE(series.size(), 1);
        auto *barras = qobject_cast<QBarSeries *>(series.at(0));
        QVERIFY(barras);
        QCOMPARE(barras->count(), 2);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("acumulados.pdf"));
        SalidaInforme::escribirPdf(*g.Listado(kAhora), pdf);
        const QString t = textoPdf(pdf);
        QVERIFY2(!t.isEmpty(), "pdftotext");
        QVERIFY(t.contains(QStringLiteral("Acumulados Ventas por Mes / Año 2026")));
        QVERIFY(t.contains(QStringLiteral("TOTALES..:")));
        QVERIFY(t.contains(QStringLiteral("Meses")));
        QVERIFY(t.contains(QStringLiteral("Cantidad Unidades")));
        QVERIFY(t.contains(QStringLiteral("Cantidad Litros")));
        QVERIFY(!t.contains(QStringLiteral("Cantidad Regalo")));
        QVERIFY(t.contains(litros));
    }

    // Jump 6 with a customer: "BAHIA" typed and the page changed writes the
    // customer's row with both flags 0. A pending edit is written to its own
    // customer when another is chosen, never onto the new one. With 0 the
    // window stays empty.
    void competencia()
    {
        {
            TFormInformacionCliente w(m_sesion->datos());
            w.Inicializar(0);
            QVERIFY(w.edCliente->text().isEmpty());
            QCOMPARE(w.informacion().ClienteActual(), 0);
            QVERIFY(!w.combos.value(QStringLiteral("CAFE_MARCA"))->isEnabled());
        }
        TFormInformacionCliente w(m_sesion->datos());
        w.Inicializar(kCliente);
        QCOMPARE(w.informacion().ClienteActual(), kCliente);
        w.combos.value(QStringLiteral("CAFE_MARCA"))->setEditText(QStringLiteral("BAHIA"));
        w.paginas->setCurrentIndex(1);
        QCOMPARE(fuera(QStringLiteral("SELECT CAFE_MARCA FROM CLIENTES_COMPETENCIA WHERE CLIENTE = 2")).toString(), QStringLiteral("BAHIA"));
        QCOMPARE(fuera(QStringLiteral("SELECT CAFE_CONTRATO_EXCLUSIVIDAD + LOCAL_CADENA_SN FROM CLIENTES_COMPETENCIA WHERE CLIENTE = 2")).toInt(), 0);

        // A level chosen for customer 2, then customer 3 confirmed.
        QComboBox *nivel = w.combos.value(QStringLiteral("CERV_CONSUMO_BARRIL"));
        nivel->setCurrentIndex(1);
        emit nivel->activated(1);
        const QString codigo3 = fuera(QStringLiteral("SELECT CODIGO FROM CLIENTES WHERE IDCLIENTES = 3")).toString();
        QVERIFY(w.edCliente->CargarDataSetResultadoSinVentana(codigo3, true));
        QCOMPARE(w.informacion().ClienteActual(), kOtroCliente);
        QCOMPARE(fuera(QStringLiteral("SELECT CERV_CONSUMO_BARRIL FROM CLIENTES_COMPETENCIA WHERE CLIENTE = 2")).toString(), QStringLiteral("ALTO"));
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM CLIENTES_COMPETENCIA WHERE CLIENTE = 3")).toInt(), 0);
        QVERIFY(w.combos.value(QStringLiteral("CAFE_MARCA"))->currentText().isEmpty());

        // Customer 3's first change inserts its row; closing writes it.
        w.casillas.value(QStringLiteral("LOCAL_CADENA_SN"))->setChecked(true);
        w.reject();
        QCOMPARE(fuera(QStringLiteral("SELECT LOCAL_CADENA_SN FROM CLIENTES_COMPETENCIA WHERE CLIENTE = 3")).toInt(), 1);
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM CLIENTES_COMPETENCIA")).toInt(), 2);
    }

    // A host without the competitor table gets it from the module's script;
    // run again, the table and its rows stay.
    void scriptTablaCompetencia()
    {
        m_sesion.reset();
        admin(QStringLiteral("DROP TABLE CLIENTES_COMPETENCIA"));
        const QString script = QStringLiteral(":/db/sql/instalador/CLIENTES_COMPETENCIA.sql");
        for (int vez = 0; vez < 2; ++vez) {
            // As on a host that never ran the script.
            admin(QStringLiteral("DELETE FROM BDT8 WHERE NAME = 'CLIENTES_COMPETENCIA'"));
            InstaladorScripts i(m_ruta, QString());
            i.Conectar();
            QVERIFY(i.EjecutarFichero(script));
            i.Cerrar();
            QVERIFY2(i.Incidencias().isEmpty(), qPrintable(i.Incidencias()));
            if (vez == 0)
                admin(QStringLiteral("INSERT INTO CLIENTES_COMPETENCIA (CLIENTE, CAFE_MARCA) VALUES (2, 'NESCAFE')"));
        }
        QCOMPARE(fuera(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CLIENTES_COMPETENCIA'")).toInt(), 39);
        QCOMPARE(fuera(QStringLiteral("SELECT CAFE_MARCA FROM CLIENTES_COMPETENCIA WHERE CLIENTE = 2")).toString(), QStringLiteral("NESCAFE"));
        QCOMPARE(fuera(QStringLiteral("SELECT LOCAL_CADENA_SN FROM CLIENTES_COMPETENCIA WHERE CLIENTE = 2")).toInt(), 0);
    }
};

QTEST_MAIN(TstHistorico)
#include "tst_historico.moc"
