// The spreadsheet export read back from the file: the sheet's XML as any
// spreadsheet program reads it (header in the chosen order, one row per
// record, numbers as numbers, dates as dates), and what happens when the
// file choice is cancelled or the file cannot be written.
#include "core/Excepciones.h"
#include "db/TnxRxMemoryData.h"
#include "tests/support/DialogosGuionados.h"
#include "ui/common/ExportarExcel.h"
#include "ui/common/SelectoresUsuario.h"

#include <QDir>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using T = DialogosGuionados::Tipo;

namespace {
// Runs "unzip -p", which sends one entry of the archive to standard output, so nothing is unpacked
// to disk. When the entry or the archive is absent the result is an empty string, so callers need
// a check that fails on empty text.
QString leerDelZip(const QString &zip, const QString &interior)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, interior});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The cells of one row of the sheet XML: reference -> the cell element.
QMap<QString, QString> celdas(const QString &hoja, int fila)
{
    QMap<QString, QString> r;
    // The closing quote after the number keeps row 1 from also matching row 10 or 100. The lazy
    // group stops at the first </row>, and since the dot does not match a line break, a row has to
    // sit on one line to be found.
    const QRegularExpression filaRe(QStringLiteral("<row r=\"%1\"[^>]*>(.*?)</row>").arg(fila));
    const auto m = filaRe.match(hoja);
    if (!m.hasMatch())
        return r;
    // Group 1 takes the column letters and drops the row number, so "B2" is filed under "B". A
    // cell ends at "/>" when it has no content, or else at "</c>".
    static const QRegularExpression celdaRe(QStringLiteral("<c r=\"([A-Z]+)\\d+\"(.*?)(/>|</c>)"));
    auto it = celdaRe.globalMatch(m.captured(1));
    while (it.hasNext()) {
        const auto c = it.next();
        // The whole element is kept, not just its content, because the tests also look at its
        // attributes. QMap sorts its keys, so single-letter columns come out in sheet order.
        r.insert(c.captured(1), c.captured(0));
    }
    return r;
}

// Returns the text as it stands in the XML, with entities such as &amp; left undecoded; a cell
// with no <t> element gives an empty string.
QString textoCelda(const QString &celda)
{
    static const QRegularExpression t(QStringLiteral("<t[^>]*>(.*?)</t>"));
    return t.match(celda).captured(1);
}

QString valorCelda(const QString &celda)
{
    static const QRegularExpression v(QStringLiteral("<v>(.*?)</v>"));
    return v.match(celda).captured(1);
}
}

// Qt Test runs initTestCase once and init and cleanup around each test. The table and the
// temporary folder are shared by all the tests, so a test must not change the records or count on
// an empty folder.
class TstExportar : public QObject {
    Q_OBJECT
    QTemporaryDir m_carpeta;
    std::shared_ptr<DialogosGuionados> m_dlg;
    TnxRxMemoryData m_t{QStringLiteral("RxListado")};
    QList<ColumnaRejilla> m_columnas;

private slots:
    void initTestCase()
    {
        m_t.DefinirCampo(QStringLiteral("CODIGO"), TipoCampo::Texto);
        m_t.DefinirCampo(QStringLiteral("IMPORTE"), TipoCampo::Doble);
        m_t.DefinirCampo(QStringLiteral("FECHA"), TipoCampo::FechaHora);
        m_t.DefinirCampo(QStringLiteral("CAJAS"), TipoCampo::Entero32);
        m_t.Abrir();
        m_t.SetnxCampo(QStringLiteral("IMPORTE"), 1, -1, QStringLiteral("*"), 0, 2, true, {}, QStringLiteral(" €"), true);
        for (int i = 0; i < 250; ++i) {
            m_t.Append();
            // Record 0 carries the characters that XML must escape, plus non-ASCII letters.
            m_t.SetValor(QStringLiteral("CODIGO"), i == 0 ? QStringLiteral("Peñalara & <Cía>") : QStringLiteral("C%1").arg(i));
            m_t.SetValor(QStringLiteral("IMPORTE"), i == 0 ? 1234.5 : double(i));
            m_t.SetValor(QStringLiteral("FECHA"), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
            // Record 1 is left without a value here, which gives nulosYEnteros its empty cell.
            if (i != 1)
                m_t.SetValor(QStringLiteral("CAJAS"), i);
            m_t.Post();
        }
        // Parks the cursor in the middle, away from both ends, so that an export which walks the
        // table and fails to restore the position is noticed.
        m_t.IrA(17);
        // The tests pick columns by position, so this order matters: row 2 is Fecha, and at(3) is
        // CAJAS.
        m_columnas = {{QStringLiteral("CODIGO"), 0, QStringLiteral("Cliente")},
                      {QStringLiteral("IMPORTE"), 0, QStringLiteral("Importe")},
                      {QStringLiteral("FECHA"), 0, QStringLiteral("Fecha")},
                      {QStringLiteral("CAJAS"), 0, QStringLiteral("Cajas")}};
    }
    void init()
    {
        m_dlg = DialogosGuionados::instalar();
        m_dlg->permitirAvisos(false);
    }
    void cleanup()
    {
        // The installed functions may capture a test's local variables by reference, so they are
        // dropped before those could be used again. This comes first because a failing QVERIFY2
        // returns at once.
        SelectoresUsuario::InstalarFichero({});
        QVERIFY2(m_dlg->inesperados.isEmpty(), qPrintable(m_dlg->inesperados.join(QStringLiteral(" | "))));
    }

    // Three columns chosen in reverse order, the file read back.
    void exportarTresColumnasAlReves()
    {
        // Given without an extension on purpose: the file is looked for below as "clientes.xlsx".
        const QString ruta = m_carpeta.filePath(QStringLiteral("clientes"));
        QString filtroVisto;
        SelectoresUsuario::InstalarFichero([&](QWidget *, const QString &, const QString &filtro, const QString &) {
            filtroVisto = filtro;
            return ruta;
        });
        TFormExportarExcel v(&m_t, m_columnas);
        QCOMPARE(v.windowTitle(), QStringLiteral("Seleccionar Columnas a Exportar"));
        // Going from the highest row down keeps the lower indexes valid even if a moved column
        // leaves the list.
        for (int fila : {2, 1, 0}) {   // Fecha, Importe, Cliente
            v.Disponibles->setCurrentRow(fila);
            v.Llevar();
        }
        QVERIFY(v.Exportar());
        QCOMPARE(v.result(), int(QDialog::Accepted));
        QCOMPARE(filtroVisto, QStringLiteral("Ficheros Excel (*.xlsx)"));
        const QString fichero = ruta + QStringLiteral(".xlsx");
        QVERIFY(QFile::exists(fichero));
        QCOMPARE(m_t.FilaActual(), 17);   // the cursor stays where it was

        const QString hoja = leerDelZip(fichero, QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY(!hoja.isEmpty());
        const auto cabecera = celdas(hoja, 1);
        // Exactly three keys also proves that Cajas, which was not chosen, is not written.
        QCOMPARE(cabecera.keys(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
        QCOMPARE(textoCelda(cabecera.value(QStringLiteral("A"))), QStringLiteral("Fecha"));
        QCOMPARE(textoCelda(cabecera.value(QStringLiteral("B"))), QStringLiteral("Importe"));
        QCOMPARE(textoCelda(cabecera.value(QStringLiteral("C"))), QStringLiteral("Cliente"));
        // One row per record, after the header.
        QCOMPARE(hoja.count(QStringLiteral("<row ")), m_t.NumFilas() + 1);
        const auto primera = celdas(hoja, 2);
        // A date is a day number with a date format; 5 March 2024 is 45356.
        const QString fecha = primera.value(QStringLiteral("A"));
        QCOMPARE(valorCelda(fecha), QStringLiteral("45356"));
        // In sheet XML a cell without a "t" attribute is numeric by default; text cells carry one.
        QVERIFY(!fecha.contains(QLatin1String("t=\"")));
        // A number is a number, not text.
        const QString importe = primera.value(QStringLiteral("B"));
        // The bare value is expected, although the field was set up with a " €" suffix.
        QCOMPARE(valorCelda(importe), QStringLiteral("1234.5"));
        QVERIFY(!importe.contains(QLatin1String("t=\"")));
        QCOMPARE(textoCelda(primera.value(QStringLiteral("C"))), QStringLiteral("Peñalara &amp; &lt;Cía&gt;"));
        // Column widths fitted to the content.
        QVERIFY(hoja.contains(QLatin1String("<cols>")));
        const QString estilos = leerDelZip(fichero, QStringLiteral("xl/styles.xml"));
        QVERIFY(estilos.contains(QLatin1String("formatCode=\"dd/mm/yyyy\"")));
        QVERIFY(estilos.contains(QLatin1String("formatCode=\"#,##0.00\"")));
    }

    // Empty cells stay empty; integers are numbers too.
    void nulosYEnteros()
    {
        const QString ruta = m_carpeta.filePath(QStringLiteral("cajas.xlsx"));
        // Calls the writer directly, without the window. With a single column, CAJAS lands in
        // column A.
        EscribirHojaExcel(ruta, m_t, {m_columnas.at(3)});
        const QString hoja = leerDelZip(ruta, QStringLiteral("xl/worksheets/sheet1.xml"));
        // Sheet row = record + 2, as records count from 0 and the header takes row 1.
        QVERIFY(celdas(hoja, 3).isEmpty());   // record 1: no boxes
        // Record 2 holds the value 2. This also fails if the sheet could not be read, a case the
        // check above would let through.
        QCOMPARE(valorCelda(celdas(hoja, 4).value(QStringLiteral("A"))), QStringLiteral("2"));
    }

    // A cancelled file choice writes nothing and closes the window.
    void eleccionCancelada()
    {
        // An empty path stands for a cancelled choice.
        SelectoresUsuario::InstalarFichero([](QWidget *, const QString &, const QString &, const QString &) { return QString(); });
        // Other tests may have left files here, so the count is compared before and after.
        const int antes = int(QDir(m_carpeta.path()).entryList(QDir::Files).size());
        TFormExportarExcel v(&m_t, m_columnas);
        v.LlevarTodas();
        QVERIFY(!v.Exportar());
        QCOMPARE(v.result(), int(QDialog::Rejected));
        QCOMPARE(int(QDir(m_carpeta.path()).entryList(QDir::Files).size()), antes);
    }

    // A file that cannot be written: an error box, no file, nothing left
    // half-written.
    void errorDeEscritura()
    {
        // The folder "no-existe" is never created, so the file cannot be opened there.
        const QString ruta = m_carpeta.filePath(QStringLiteral("no-existe/hoja.xlsx"));
        SelectoresUsuario::InstalarFichero([&](QWidget *, const QString &, const QString &, const QString &) { return ruta; });
        m_dlg->permitirAvisos(true);
        TFormExportarExcel v(&m_t, m_columnas);
        v.LlevarTodas();
        QVERIFY(!v.Exportar());
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.at(0).tipo, T::Error);
        QVERIFY(m_dlg->llamadas.at(0).texto.startsWith(QStringLiteral("Error al exportar la hoja de cálculo:")));
        QVERIFY(!QFile::exists(ruta));
    }

    // The user stops the export from the progress window: no file.
    void exportacionDetenida()
    {
        const QString ruta = m_carpeta.filePath(QStringLiteral("detenida.xlsx"));
        // Has to be set beforehand, since the export runs within the single call below.
        m_dlg->detenerProgresoEnPaso(10);
        QVERIFY_THROWS_EXCEPTION(AbortoSilencioso, EscribirHojaExcel(ruta, m_t, m_columnas));
        QVERIFY(!QFile::exists(ruta));
        QCOMPARE(m_dlg->progresos.size(), 1);
        QCOMPARE(m_dlg->progresos.at(0)->mensaje, QStringLiteral("Exportando a MS Excel..."));
        // Names starting with a dot are hidden on Unix, so without QDir::Hidden a leftover would
        // go unseen.
        const QStringList restos = QDir(m_carpeta.path()).entryList({QStringLiteral(".exportacion-*")}, QDir::Files | QDir::Hidden);
        QVERIFY2(restos.isEmpty(), qPrintable(restos.join(QLatin1Char(' '))));
    }
};

QTEST_MAIN(TstExportar)
#include "tst_exportar.moc"
