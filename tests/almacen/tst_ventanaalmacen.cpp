// The window "   Movimiento Diario de Almacén" on the tiny stand-in, headless:
// it opens on the last day with its header, draws the day and the confirmed
// rows as users know them, saves a cell with its derived columns, and prints
// the day (checked as the text of the PDF).
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "enlace/ProgramasAnexos.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/ModeloConjuntoDatos.h"
#include "warehouse/DatosAlmacen.h"
#include "warehouse/MensajesAlmacen.h"
#include "warehouse/ui/FormMovimientoDiarioAlmacen.h"
#include "warehouse/ui/ListadoMovimientoDiario.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/SesionReabrible.h"
#include "ui/report/FormatoEspanol.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QTimer>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {
// The listing receives this same moment, so the literals "15/12/2026" and "18:42" that
// listadoPdf() looks for follow from it and must change with it.
const QDateTime kAhora(QDate(2026, 12, 15), QTime(18, 42, 5));

// Runs pdftotext and returns its standard output, which the final "-" asks for. The -layout option
// keeps the cells of a printed row on one text line, and listadoPdf() relies on that when it cuts
// out a row. A program that cannot start, runs past 30 seconds or exits with an error gives an
// empty string.
QString textoPdf(const QString &ruta)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}
}

// QtTest calls init() before each test function and cleanup() after it, so a row changed by one
// test is not seen by the next. The forms are locals of the tests and are destroyed before
// cleanup() closes the session they were built on.
class TstVentanaAlmacen : public QObject {
    Q_OBJECT
    QString m_ruta;
    SesionReabrible m_sesion;
    std::shared_ptr<DialogosGuionados> m_dlg;

    // Changes the database by its path, not through the form's datasets, so an open form has to
    // query again before it shows the change.
    void admin(const QString &sql) { BaseDatosPrueba::comoAdministrador(m_ruta, sql); }
    QVariant fuera(const QString &sql) { return BaseDatosPrueba::valorFuera(m_ruta, sql); }

private slots:
    void initTestCase() { Reloj::fijar([] { return kAhora; }); }
    void init()
    {
        m_dlg = DialogosGuionados::instalar();
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("ventanaalmacen"));
        QVERIFY(m_sesion.abrir(m_ruta));
    }
    void cleanup() { m_sesion.cerrar(); }

    // The seed's last day of the central store, its header, its columns,
    // its colours; a figure typed in a cell is saved with Arreglos and
    // Resultante.
    void abreConDatos()
    {
        TFormMovimientoDiarioAlmacen f(*m_sesion.datos);
        f.Inicializar();
        QCOMPARE(f.windowTitle(), MensajesAlmacen::CaptionVentana);
        TDatosAlmacen &d = f.Datos();
        QVERIFY(d.RxMovimientosDiarios.NumFilas() > 0);
        QCOMPARE(d.CodigoAlmacen, QStringLiteral("CEN"));
        // The expected day is read from the database instead of being written here. The month
        // label below is a literal, though, so the seed's last day has to fall in December.
        const QDate ultimo = fuera(QStringLiteral("SELECT MAX(FECHAMOVIMIENTO) FROM MOVIMIENTODIARIOALMACEN WHERE ID_ALMACEN_MDA = 1"))
                                 .toDateTime()
                                 .date();
        QCOMPARE(d.FechaMovimiento, ultimo);
        QCOMPARE(f.lbFecha->text(), ultimo.toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(f.lbMes->text(), QStringLiteral("Mes de: DICIEMBRE"));
        QVERIFY(f.lbAlmacen->text().startsWith(QStringLiteral("CEN - ")));
        // There is no day after the last one, so only the way back is open; this needs at least
        // one earlier day in the seed.
        QVERIFY(!f.btSiguiente->isEnabled());
        QVERIFY(f.btAnterior->isEnabled());

        ModeloConjuntoDatos *m = f.rejilla->Modelo();
        QCOMPARE(m->rowCount(), d.tMovimientoDiarioAlmacen.NumFilas());
        QVERIFY(m->rowCount() > 0);
        QCOMPARE(m->columnCount(), TDatosAlmacen::ColumnasRejilla().size());
        // The comparison above moves along with ColumnasRejilla(); the fixed number also catches a
        // column added or dropped there.
        QCOMPARE(m->columnCount(), 42);
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Día del\nMovimiento"));
        QCOMPARE(m->headerData(26, Qt::Horizontal).toString(), QStringLiteral("Stock 2~Entradas").replace(QLatin1Char('~'), QLatin1Char('\n')));

        // A figure typed in a cell: saved at once with its derived columns.
        const int colEntradas = m->columnaDeCampo(QStringLiteral("CANT_STOCK1_ENTRADAS_MDA"));
        const int colActual = m->columnaDeCampo(QStringLiteral("CANT_STOCK1_ACTUAL_MDA"));
        const int colResultante = m->columnaDeCampo(QStringLiteral("CANT_STOCK1_RESULTANTE_MDA"));
        // Taken before the edit, because the expected result is built from it.
        const double actual = m->data(m->index(0, colActual), Qt::EditRole).toDouble();
        const TnxIBDataSet &t = d.tMovimientoDiarioAlmacen;
        const int articulo = t.Valor(0, t.IndiceCampo(QStringLiteral("ID_ARTICULO_MDA"))).toInt();
        // Sum of the signed unit-1 figures except ENTRADAS, whose old value the 7 typed below
        // replaces. With a current stock of 10, one figure of 3 with sign -1 and one of 2 with
        // sign +1, suma is -1 and the expected result is 10 - 1 + 7 = 16.
        double suma = 0;
        for (const FiguraMovimiento &fig : TDatosAlmacen::Figuras())
            if (fig.Signo != 0 && fig.Nombre != QLatin1String("ENTRADAS"))
                suma += fig.Signo * t.Doble(0, t.IndiceCampo(fig.Columna(1)));
        // Resultante is then checked twice: in the model, which shows that the grid was refreshed,
        // and in the table, which shows that the value was stored.
        QVERIFY(m->setData(m->index(0, colEntradas), 7.0, Qt::EditRole));
        QVERIFY(m->Grabar());
        QCOMPARE(m->data(m->index(0, colResultante), Qt::EditRole).toDouble(), actual + suma + 7.0);
        // The date goes in month first and without padding, unlike the labels: 15 December 2026
        // becomes 12/15/2026.
        QCOMPARE(fuera(QStringLiteral("SELECT CANT_STOCK1_RESULTANTE_MDA FROM MOVIMIENTODIARIOALMACEN WHERE ID_ALMACEN_MDA = 1 "
                                      "AND ID_ARTICULO_MDA = %1 AND FECHAMOVIMIENTO = '%2'")
                           .arg(articulo)
                           .arg(d.FechaMovimiento.toString(QStringLiteral("M/d/yyyy"))))
                     .toDouble(),
                 actual + suma + 7.0);
    }

    // The day in bold red; other cells dark grey; a confirmed row grey
    // italic, bold as well once linked; nothing or 0 shown empty.
    void estilos()
    {
        TFormMovimientoDiarioAlmacen f(*m_sesion.datos);
        f.Inicializar();
        TDatosAlmacen &d = f.Datos();
        const TnxIBDataSet &t = d.tMovimientoDiarioAlmacen;
        // Rows 0, 1 and 2 are each put into a different state below: confirmed and linked,
        // confirmed only, and not confirmed.
        QVERIFY(t.NumFilas() >= 3);
        auto articulo = [&](int fila) { return t.Valor(fila, t.IndiceCampo(QStringLiteral("ID_ARTICULO_MDA"))).toInt(); };
        // Only %1 is filled here, as arg() replaces the lowest marker left; %2 stays open for the
        // article, which each UPDATE supplies.
        const QString donde = QStringLiteral(" WHERE ID_ALMACEN_MDA = 1 AND FECHAMOVIMIENTO = '%1' AND ID_ARTICULO_MDA = %2")
                                  .arg(d.FechaMovimiento.toString(QStringLiteral("M/d/yyyy")));
        admin(QStringLiteral("UPDATE MOVIMIENTODIARIOALMACEN SET ARTICULOCONFIRMADOSN_MDA = 1, ID_MOVIMIENTOALMACEN_MDA = 99, "
                             "CANT_STOCK1_REGALOS_MDA = 0") + donde.arg(articulo(0)));
        admin(QStringLiteral("UPDATE MOVIMIENTODIARIOALMACEN SET ARTICULOCONFIRMADOSN_MDA = 1") + donde.arg(articulo(1)));
        // Set explicitly so that the normal style does not depend on what the seed holds for this
        // row.
        admin(QStringLiteral("UPDATE MOVIMIENTODIARIOALMACEN SET ARTICULOCONFIRMADOSN_MDA = 0") + donde.arg(articulo(2)));
        // Brings in the three updates made outside the form. The row numbers used from here on
        // count on the articles coming back in the same order.
        d.AbrirMovimientoDiarioAlmacen();
        ModeloConjuntoDatos *m = f.rejilla->Modelo();
        auto *delegado = qobject_cast<DelegadoMovimientoDiario *>(f.rejilla->itemDelegate());
        QVERIFY(delegado);
        const int colNombre = m->columnaDeCampo(QStringLiteral("NOMBREARTICULO"));
        const int colRegalos = m->columnaDeCampo(QStringLiteral("CANT_STOCK1_REGALOS_MDA"));
        // Row 2 is the unconfirmed one, so the day's red bold is seen without the grey italic of a
        // confirmed row.
        const QStyleOptionViewItem dia = delegado->Estilo(m->index(2, 0));
        QVERIFY(dia.font.bold());
        QCOMPARE(dia.palette.color(QPalette::Text), QColor(Qt::red));
        const QStyleOptionViewItem normal = delegado->Estilo(m->index(2, colNombre));
        QVERIFY(!normal.font.bold() && !normal.font.italic());
        QCOMPARE(normal.palette.color(QPalette::Text), QColor(0x2A, 0x2A, 0x2A));
        const QStyleOptionViewItem ligada = delegado->Estilo(m->index(0, colNombre));
        QVERIFY(ligada.font.italic() && ligada.font.bold());
        QCOMPARE(ligada.palette.color(QPalette::Text), QColor(Qt::gray));
        const QStyleOptionViewItem confirmada = delegado->Estilo(m->index(1, colNombre));
        QVERIFY(confirmada.font.italic() && !confirmada.font.bold());
        QVERIFY(delegado->Estilo(m->index(0, colRegalos)).text.isEmpty());
        // Counterpart of the check above: a delegate that left every cell blank would fail here.
        QVERIFY(!normal.text.isEmpty());
    }

    // The printout as a PDF: landscape, its headings, the day, the
    // warehouse, when and by whom, and the articles' unit-1 figures.
    void listadoPdf()
    {
        TFormMovimientoDiarioAlmacen f(*m_sesion.datos);
        f.Inicializar();
        TDatosAlmacen &d = f.Datos();
        const TnxIBDataSet &t = d.tMovimientoDiarioAlmacen;
        QVERIFY(t.NumFilas() > 0);
        // The directory is deleted with its contents when the test ends, so a PDF to be looked at
        // has to be copied out before then.
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("movimiento.pdf"));
        ListadoMovimientoDiario::EscribirPdf(d, QStringLiteral("TESELA"), kAhora, ruta);
        const QString texto = textoPdf(ruta);
        QVERIFY2(!texto.isEmpty(), "pdftotext");
        // To look at it: CUBALIA_LISTADO_ALMACEN names where a copy goes.
        if (!qEnvironmentVariable("CUBALIA_LISTADO_ALMACEN").isEmpty()) {
            // QFile::copy() does not overwrite, so a copy left by an earlier run would otherwise
            // stay in place.
            QFile::remove(qEnvironmentVariable("CUBALIA_LISTADO_ALMACEN"));
            QFile::copy(ruta, qEnvironmentVariable("CUBALIA_LISTADO_ALMACEN"));
        }
        QVERIFY(texto.contains(QStringLiteral("MOVIMIENTO DIARIO DE ALMACEN:")));
        QVERIFY(texto.contains(d.FechaMovimiento.toString(QStringLiteral("dd/MM/yyyy"))));
        QVERIFY(texto.contains(QStringLiteral("ALMACEN:")));
        QVERIFY2(texto.contains(QRegularExpression(QStringLiteral("ALMACEN:\\s+CEN\\s+") + d.NombreAlmacen)), qPrintable(texto.left(600)));
        QVERIFY(texto.contains(QStringLiteral("Fecha Impresión: 15/12/2026")));
        QVERIFY(texto.contains(QStringLiteral("Hora: 18:42")));
        QVERIFY(texto.contains(QStringLiteral("Usuario: TESELA")));
        QVERIFY(texto.contains(QStringLiteral("Distribuciones Duero")));
        for (int i = 0; i < qMin(3, t.NumFilas()); ++i) {
            const QString codigo = t.Valor(i, t.IndiceCampo(QStringLiteral("CODIGOARTICULO"))).toString();
            // Takes the text between the first and second appearance of the code, then cuts it at
            // the line end. From "A1  Clavo  5,00" followed by another row, the code A1 leaves "
            // Clavo  5,00". A code that is not printed leaves nothing, and the next check fails.
            const QString linea = texto.section(codigo, 1, 1).section(QLatin1Char('\n'), 0, 0);
            QVERIFY2(!linea.isEmpty(), qPrintable(codigo));
            // The resulting stock, in Spanish figures with the company's two decimals.
            const double resultante = t.Doble(i, t.IndiceCampo(QStringLiteral("CANT_STOCK1_RESULTANTE_MDA")));
            // A result of zero is not looked for in the line. Other values are compared as
            // formatted text, so 1234.5 is expected as "1.234,50".
            if (resultante != 0)
                QVERIFY2(linea.contains(FormatoEspanol::numero(resultante, QStringLiteral("#,##0.00"))), qPrintable(linea));
        }
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {ruta});
        info.waitForFinished(30000);
        // A4 landscape in points: 297 x 210 mm at 72 points to the inch. If pdfinfo did not run,
        // its output is empty and this fails as well.
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("842 x 595")));
    }

    // The tile "Mov. Diario Almacén" goes through the listing dispatcher
    // (6), which opens this window with the last day's rows. With
    // CUBALIA_BD_ALMACEN set it runs on that database (the demo's), and
    // with CUBALIA_CAPTURA_ALMACEN the window is drawn into that picture.
    void laTileAbreLaVentana()
    {
        const QString otra = qEnvironmentVariable("CUBALIA_BD_ALMACEN");
        if (!otra.isEmpty()) {
            // The path changes together with the session, so the line logged at the end names the
            // database really used.
            m_ruta = otra;
            QVERIFY(m_sesion.abrir(m_ruta));
        }
        // The dispatcher below is given only a number, so this first confirms that the global
        // Datos() is the object of the session just opened.
        QCOMPARE(&::Datos(), m_sesion.datos.get());
        RegistroVentanas::Limpiar();
        RegistrarFormMovimientoDiarioAlmacen();
        // The -1 values remain if the timer finds no window of the expected type, and the checks
        // after the dispatch then fail.
        int filas = -1, dias = -1;
        QString cabecera;
        // Has to be queued before the dispatch, which does not return while the modal window is
        // open. The timer fires inside that window's event loop, and the locals captured by
        // reference are still alive then.
        QTimer::singleShot(0, this, [&] {
            auto *f = qobject_cast<TFormMovimientoDiarioAlmacen *>(QApplication::activeModalWidget());
            if (!f)
                return;
            filas = f->Datos().tMovimientoDiarioAlmacen.NumFilas();
            dias = f->Datos().RxMovimientosDiarios.NumFilas();
            cabecera = f->lbAlmacen->text() + QLatin1Char(' ') + f->lbFecha->text() + QLatin1Char(' ') + f->lbMes->text();
            const QString captura = qEnvironmentVariable("CUBALIA_CAPTURA_ALMACEN");
            if (!captura.isEmpty()) {
                f->resize(1366, 768);
                f->grab().save(captura);
            }
            // Ends the modal loop so that the dispatcher can return. Everything the checks need
            // has been copied into locals by now, so the form is not touched afterwards.
            f->reject();
        });
        EjecutarInformesAnexos(6);
        QVERIFY2(filas > 0, qPrintable(cabecera));
        QVERIFY(dias > 0);
        QVERIFY(cabecera.contains(QStringLiteral("Mes de: ")));
        qInfo("%s: %d dias en la lista; %s con %d filas", qPrintable(QFileInfo(m_ruta).fileName()), dias, qPrintable(cabecera), filas);
    }
};

// Creates the QApplication that the widgets need and runs the private slots in the order they are
// declared. The moc output is included below because the Q_OBJECT class is defined in a source
// file, not in a header.
QTEST_MAIN(TstVentanaAlmacen)
#include "tst_ventanaalmacen.moc"
