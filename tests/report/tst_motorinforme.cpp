// The report engine as the reader of a listing sees it: the figures and
// dates printed, the pages of the PDF, and templates that cannot be printed.
#include "ui/report/ConstructorInforme.h"
#include "ui/report/DocumentoInforme.h"
#include "ui/report/FormatoEspanol.h"
#include "ui/report/PlantillaXml.h"
#include "ui/report/SalidaInforme.h"
#include "tests/support/BaseDatosPrueba.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The moment every report and date test is run with, so printed dates do not depend on the day.
// Its one-digit day, month and minute check the zero padding: 05/03/2024 14:07:09.
const QDateTime kAhora(QDate(2024, 3, 5), QTime(14, 7, 9));

// The text of a PDF (one page, or all when pagina is 0).
QString textoPdf(const QString &ruta, int pagina = 0)
{
    // Keeps the columns of a printed row on one line of text, in the order seen on the page.
    // Patterns such as article, then type, then amount depend on it.
    QStringList args{QStringLiteral("-layout")};
    if (pagina > 0)
        args << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l") << QString::number(pagina);
    // The dash sends the text to standard output, which is read below, so no intermediate file is
    // left.
    args << ruta << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    // A program that does not start, takes over 30 seconds or ends with an error gives an empty
    // string, and the callers' searches for expected text then fail.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Asks pdfinfo for the page count, independently of the count the document itself gives. Without a
// "Pages:" line, for example because the program is not there, it returns -1, which matches no
// real document.
int paginasPdf(const QString &ruta)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {ruta});
    p.waitForFinished(30000);
    const QString s = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(s);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Sales lines of a few customers, each customer's lines together.
std::shared_ptr<FuenteMemoria> lineas(int clientes, int porCliente)
{
    // The order of the columns matters: listadoAgrupadoEnPdf reads IMPORTE by its position, 4,
    // when it adds up the amounts itself.
    auto f = std::make_shared<FuenteMemoria>(QStringList{QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("ARTICULO"),
                                                         QStringLiteral("TIPO"), QStringLiteral("IMPORTE")});
    for (int c = 1; c <= clientes; ++c)
        for (int l = 1; l <= porCliente; ++l)
            f->agregarFila({QStringLiteral("C%1").arg(c, 3, 10, QLatin1Char('0')), QStringLiteral("Bar Cliente %1").arg(c),
                            QStringLiteral("ART-%1-%2").arg(c).arg(l), QString(l % 2 ? QStringLiteral("B") : QStringLiteral("N")),
                            1234.5 * c + 0.06 * l});
    return f;
}

// Joins the sales lines, as the master that drives the detail, with a one-row company source.
// Fields of the master are written bare in expressions; those of the other source need its name in
// front, as in tEmpresas.NOMBRE.
RegistroFuentes registro(std::shared_ptr<FuenteMemoria> maestro)
{
    auto empresa = std::make_shared<FuenteMemoria>(QStringList{QStringLiteral("NOMBRE")});
    empresa->agregarFila({QStringLiteral("Distribuciones Ebro S.L.")});
    RegistroFuentes r;
    r.registrar(QStringLiteral("tEmpresas"), empresa);
    r.registrar(QStringLiteral("qLineas"), maestro);
    r.setMaestro(QStringLiteral("qLineas"));
    return r;
}

// Builds the grouped listing in two steps: the builder lays out the bands, then the customer total
// is added to the finished model, because it belongs to group 0 and the builder's latest group is
// by then the second one.
ModeloInforme listadoAgrupado()
{
    ConstructorInforme c(QStringLiteral("Ventas por cliente"), QStringLiteral("qLineas"));
    // The "*" entry answers for codes not in the map. Type N has no entry of its own, so it prints
    // as Normal.
    c.mapa(QStringLiteral("Tipo"), {{QStringLiteral("B"), QStringLiteral("Barril")}, {QStringLiteral("*"), QStringLiteral("Normal")}});
    c.titulo(14).negrita(12).campo({0, 0, 150, 7}, QStringLiteral("tEmpresas.NOMBRE"))
        .normal(9).campo({0, 7, 60, 5}, QStringLiteral("FECHA()"), QStringLiteral("dd/mm/yyyy"));
    c.cabeceraColumnas(6).negrita().texto({0, 0, 40, 5}, QStringLiteral("Artículo")).texto({150, 0, 40, 5}, QStringLiteral("Importe"), Alineacion::Derecha);
    c.grupo(QStringLiteral("CODIGO")).cabecera(6).negrita().campo({0, 0, 150, 5}, QStringLiteral("'Cliente: ' + CODIGO + ' ' + NOMBRE"));
    c.grupo(QStringLiteral("CODIGO"));   // a second level on the same key must not break anything
    c.detalle(5).campo({0, 0, 40, 5}, QStringLiteral("ARTICULO")).campoMapa({50, 0, 30, 5}, QStringLiteral("TIPO"), QStringLiteral("Tipo"))
        .campo({150, 0, 40, 5}, QStringLiteral("IMPORTE"), QStringLiteral("#,##0.00"), Alineacion::Derecha);
    c.resumen(8).negrita().campo({0, 1, 100, 5}, QStringLiteral("'Líneas: ' + CUENTA()"))
        .campo({130, 1, 60, 5}, QStringLiteral("SUMA(IMPORTE)"), QStringLiteral("#,##0.00"), Alineacion::Derecha);
    c.piePagina(6).campo({0, 0, 190, 5}, QStringLiteral("'Página ' + PAGINA() + ' de ' + PAGINAS()"), {}, Alineacion::Centro);
    // From here on the changes go to this model, not to the builder; the group's footer has to be
    // added to the one that is returned.
    ModeloInforme m = c.modelo();
    // The customer total sits in the outer group's footer.
    ConstructorGrupo(m, 0).pie(7).negrita().campo({0, 0, 100, 5}, QStringLiteral("'Total ' + CODIGO"))
        .campo({130, 0, 60, 5}, QStringLiteral("SUMA(IMPORTE)"), QStringLiteral("#,##0.00"), Alineacion::Derecha);
    return m;
}
}

// Goes from the small pieces to the whole: number and date masks, expressions, then complete
// documents written to PDF and read back with pdftotext and pdfinfo, which must be installed. Each
// function ending in _data feeds its rows to the one of the same name. The temporary folder that
// holds the PDFs is removed with the object.
class TstMotorInforme : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir{BaseDatosPrueba::carpetaTemporal() + QStringLiteral("/informeXXXXXX")};

private slots:
    void initTestCase()
    {
        // Whatever the machine's locale, listings print Spanish figures.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Checked before anything else because the PDF tests write here; when initTestCase fails,
        // Qt Test runs none of the other functions.
        QVERIFY(m_dir.isValid());
    }

    // In a mask, 0 is a digit printed even when it is zero, # one that is dropped, and the comma
    // asks for thousands separators. Semicolons part the positive, negative and zero sections. The
    // mask is written with English signs, the result with Spanish ones.
    void numeros_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("texto");
        QTest::newRow("miles y decimales") << 1234.56 << "#,##0.00" << "1.234,56";
        QTest::newRow("millones") << 1234567.891 << "#,##0.## €" << "1.234.567,89 €";
        QTest::newRow("negativo") << -1234.5 << "#,##0.00" << "-1.234,50";
        // The double nearest to 1.005 lies slightly below it, so rounding the binary value would
        // give 1,00. The rounding has to work on the decimal figure as written.
        QTest::newRow("mitad hacia arriba") << 1.005 << "0.00" << "1,01";
        // 10.125 is exact in binary, a true tie: rounding to even would give 10,12. Ties go away
        // from zero, for negatives too.
        QTest::newRow("mitad negativa") << -10.125 << "#,##0.00" << "-10,13";
        // The carry from rounding adds a digit, so the thousands have to be separated after
        // rounding and not before.
        QTest::newRow("acarreo a miles") << 999.995 << "#,##0.00" << "1.000,00";
        QTest::newRow("decimales opcionales") << 12.5 << "#,##0.##" << "12,5";
        QTest::newRow("cero opcional") << 0.0 << "#,##0.##" << "0";
        QTest::newRow("cinco decimales como máximo") << 0.123456 << "#,##0.00###" << "0,12346";
        QTest::newRow("sin miles") << 1234.5 << "0.000" << "1234,500";
        // The sign is decided on the rounded figure; otherwise this would print -0,00.
        QTest::newRow("negativo que se redondea a cero") << -0.001 << "0.00" << "0,00";
        // A negative section brings its own sign, here the brackets, so the figure inside is
        // printed without the minus.
        QTest::newRow("sección de negativos") << -5.0 << "0.00;(0.00)" << "(5,00)";
        QTest::newRow("sección de cero") << 0.0 << "0.00;-0.00;'Nada'" << "Nada";
        // With no mask the decimals are those the value has, and thousands are not separated.
        QTest::newRow("sin máscara") << 1234.5 << "" << "1234,5";
        QTest::newRow("entero grande") << 1e9 << "#,##0" << "1.000.000.000";
    }
    void numeros()
    {
        QFETCH(double, valor);
        QFETCH(QString, mascara);
        QFETCH(QString, texto);
        QCOMPARE(FormatoEspanol::numero(valor, mascara), texto);
    }

    // Each row is the same moment, kAhora, under another mask. Day and month names must be Spanish
    // although the default locale is set to US English.
    void fechas_data()
    {
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("texto");
        QTest::newRow("fecha") << "dd/mm/yyyy" << "05/03/2024";
        QTest::newRow("fecha y hora") << "dd/mm/yyyy hh:nn" << "05/03/2024 14:07";
        // mm means minutes when it follows the hour and month elsewhere: here it gives 07, while
        // in dd/mm/yyyy it gives 03.
        QTest::newRow("minutos tras la hora") << "hh:mm:ss" << "14:07:09";
        // The quotes are needed around "de": a bare d would be read as the day.
        QTest::newRow("nombres") << "dddd d 'de' mmmm 'de' yyyy" << "martes 5 de marzo de 2024";
        QTest::newRow("sin máscara") << "" << "05/03/2024 14:07";
    }
    void fechas()
    {
        QFETCH(QString, mascara);
        QFETCH(QString, texto);
        QCOMPARE(FormatoEspanol::fecha(kAhora, mascara), texto);
    }

    // The expected texts belong to the context set up in expresiones(): the second line of
    // customer 1, article ART-1-2, type N, amount 1234.62, on page 2 of 7.
    void expresiones_data()
    {
        QTest::addColumn<QString>("expresion");
        QTest::addColumn<QString>("texto");
        QTest::newRow("campo del maestro en su fila") << "ARTICULO" << "ART-1-2";
        QTest::newRow("otro conjunto en su primera fila") << "tEmpresas.NOMBRE" << "Distribuciones Ebro S.L.";
        QTest::newRow("texto y número") << "'Líneas: ' + 3" << "Líneas: 3";
        // (1234.62 - 0.12) × 2 = 2469, printed with no decimals because there is no mask.
        QTest::newRow("aritmética") << "(IMPORTE - 0.12) * 2" << "2469";
        // NOT applies to the whole comparison, so this reads as "not (IMPORTE < 0)". The amount is
        // positive and the type is N, hence the first answer.
        QTest::newRow("condición") << "SI(TIPO = 'N' AND NOT IMPORTE < 0, 'sí', 'no')" << "sí";
        // Dividing by zero leaves the field blank instead of stopping the listing.
        QTest::newRow("división por cero") << "IMPORTE / 0" << "";
        // Only the two lines of customer 1 are in scope: 1234.56 + 1234.62 = 2469.18.
        QTest::newRow("suma del ámbito") << "SUMA(IMPORTE)" << "2469,18";
        QTest::newRow("cuenta") << "CUENTA()" << "2";
        // Z is not in the map and falls to its "*" entry.
        QTest::newRow("mapa") << "MAPA('Tipo', 'B') & '/' & MAPA('Tipo', 'Z')" << "Barril/Normal";
        QTest::newRow("formato") << "FORMATO(1234.5, '#,##0.00')" << "1.234,50";
        QTest::newRow("página") << "PAGINA() + ' de ' + PAGINAS()" << "2 de 7";
    }
    void expresiones()
    {
        QFETCH(QString, expresion);
        QFETCH(QString, texto);
        const RegistroFuentes r = registro(lineas(2, 2));
        const ExpresionInforme e = ExpresionInforme::compilar(expresion, r);
        const QHash<QString, QHash<QString, QString>> mapas{{QStringLiteral("Tipo"), {{QStringLiteral("B"), QStringLiteral("Barril")}, {QStringLiteral("*"), QStringLiteral("Normal")}}}};
        ContextoInforme c;
        c.maestro = r.fuenteMaestra();
        c.fila = 1;
        c.desde = 0;
        // The end of the scope is exclusive: rows 0 and 1, out of the four in the source, which is
        // why CUENTA() gives 2.
        c.hasta = 2;
        c.pagina = 2;
        c.paginas = 7;
        c.ahora = kAhora;
        // The context keeps only a pointer, so the maps must live until the expression has been
        // evaluated.
        c.mapas = &mapas;
        QCOMPARE(FormatoEspanol::texto(e.evaluar(c)), texto);
    }

    // Mistakes are found when compiling, against the registered sources and before any row is
    // read. Each row also checks that the message tells the template's writer what is wrong, with
    // the name at fault where there is one.
    void expresionesIncorrectas_data()
    {
        QTest::addColumn<QString>("expresion");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("campo que no existe") << "IMPORTES" << "no existe el campo \"IMPORTES\"";
        QTest::newRow("conjunto que no existe") << "qOtro.NOMBRE" << "no existe el conjunto de datos \"qOtro\"";
        QTest::newRow("campo de otro conjunto") << "tEmpresas.CIF" << "no existe el campo \"tEmpresas.CIF\"";
        QTest::newRow("paréntesis sin cerrar") << "(1 + 2" << "se esperaba )";
        QTest::newRow("comilla sin cerrar") << "'abc" << "falta la comilla de cierre";
        QTest::newRow("suma dentro de suma") << "SUMA(SUMA(IMPORTE))" << "una suma o cuenta dentro de otra";
        QTest::newRow("función desconocida") << "BORRAR(1)" << "función desconocida \"BORRAR\"";
        // 5000 open brackets: the nesting has to be cut off by a limit with its own message, not
        // by running out of stack.
        QTest::newRow("anidamiento sin fin") << QString(5000, QLatin1Char('(')) + QStringLiteral("1") << "demasiados niveles de paréntesis";
    }
    void expresionesIncorrectas()
    {
        QFETCH(QString, expresion);
        QFETCH(QString, motivo);
        // A real registry is needed, because names of fields and sources are checked against it.
        const RegistroFuentes r = registro(lineas(1, 1));
        try {
            ExpresionInforme::compilar(expresion, r);
            QFAIL("se aceptó una expresión incorrecta");
        } catch (const ErrorInforme &e) {
            QVERIFY2(e.texto().contains(motivo), qPrintable(e.texto()));
        }
    }

    // 30 customers of 7 lines: groups, totals per customer and overall,
    // code-to-text map, page x of y, all checked on the PDF itself.
    void listadoAgrupadoEnPdf()
    {
        const auto datos = lineas(30, 7);
        const auto d = DocumentoInforme::preparar(listadoAgrupado(), registro(datos), kAhora);
        const QString ruta = m_dir.filePath(QStringLiteral("agrupado.pdf"));
        SalidaInforme::escribirPdf(*d, ruta);

        const int n = d->paginas();
        // The checks on page footers and group headers mean something only when the listing runs
        // over several pages.
        QVERIFY(n > 1);
        QCOMPARE(paginasPdf(ruta), n);
        const QString todo = textoPdf(ruta);
        QVERIFY(todo.contains(QStringLiteral("Distribuciones Ebro S.L.")));
        QVERIFY(todo.contains(QStringLiteral("05/03/2024")));
        for (int p = 1; p <= n; ++p)
            QVERIFY2(textoPdf(ruta, p).contains(QStringLiteral("Página %1 de %2").arg(p).arg(n)), qPrintable(QString::number(p)));
        // Each line once, with its amount in Spanish figures and its type as text.
        QCOMPARE(todo.count(QRegularExpression(QStringLiteral("ART-\\d+-\\d+"))), 30 * 7);
        QVERIFY(todo.contains(QRegularExpression(QStringLiteral("ART-12-3\\s+Barril\\s+14.814,18"))));
        QVERIFY(todo.contains(QRegularExpression(QStringLiteral("ART-12-4\\s+Normal\\s+14.814,24"))));
        // Customer 12: 7 × 14.814 + 0,06 × (1+…+7) = 103.699,68.
        QVERIFY(todo.contains(QRegularExpression(QStringLiteral("Total C012\\s+103.699,68"))));
        // The grand total is added up here from the source, apart from the engine's SUMA, and
        // comes to 4.018.347,90 in print.
        double total = 0;
        for (int r = 0; r < datos->filas(); ++r)
            total += datos->valor(r, 4).toDouble();
        QVERIFY(todo.contains(QStringLiteral("Líneas: 210")));
        QVERIFY(todo.contains(FormatoEspanol::numero(total, QStringLiteral("#,##0.00"))));
        // Once per customer, C001 to C030: the header is not repeated when a customer's lines
        // continue on another page, and the second group on the same key prints none.
        QCOMPARE(todo.count(QStringLiteral("Cliente: C0")), 30);
    }

    // A summary that does not fit goes to a page of its own; nothing is
    // cut off at the bottom of a page.
    void elResumenQueNoCabePasaDePagina()
    {
        ConstructorInforme c(QStringLiteral("Resumen"), QStringLiteral("qLineas"));
        c.detalle(10).campo({0, 0, 50, 5}, QStringLiteral("ARTICULO"));
        // The text sits 50 mm down the band, so a summary started at the foot of page 1 would lose
        // it.
        c.resumen(60).campo({0, 50, 100, 5}, QStringLiteral("'FIN DEL LISTADO ' + CUENTA()"));
        c.piePagina(10).campo({0, 0, 100, 5}, QStringLiteral("'Hoja ' + PAGINA()"));
        // 297 - 20 of margins - 10 of footer = 267 mm: 26 lines fill page 1.
        const auto d = DocumentoInforme::preparar(c.modelo(), registro(lineas(1, 26)), kAhora);
        // 26 lines take 260 of the 267 mm. The 7 left cannot hold a summary of 60, which opens
        // page 2, with its page footer too.
        QCOMPARE(d->paginas(), 2);
        const QString ruta = m_dir.filePath(QStringLiteral("resumen.pdf"));
        SalidaInforme::escribirPdf(*d, ruta);
        QVERIFY(!textoPdf(ruta, 1).contains(QStringLiteral("FIN DEL LISTADO")));
        QVERIFY(textoPdf(ruta, 2).contains(QStringLiteral("FIN DEL LISTADO 26")));
        QVERIFY(textoPdf(ruta, 2).contains(QStringLiteral("Hoja 2")));
    }

    // A stored template, read, rendered, written back and read again,
    // prints the same.
    void plantillaXmlIdaYVuelta()
    {
        // Uses most kinds of piece a template can hold: paper and margins, a map, a group with
        // header and footer, masks, alignment, frames, a box and a line, so that writing it back
        // has something to lose.
        const QByteArray xml = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<informe generador="100" version="1" nombre="Prueba" maestro="qLineas">
  <pagina papel="A5" orientacion="apaisada" margenes="8 8 8 8"/>
  <mapa nombre="Tipo"><valor codigo="B" texto="Barril"/><valor codigo="*" texto="Normal"/></mapa>
  <banda tipo="titulo" alto="10"><campo x="0" y="0" ancho="100" alto="6" expresion="tEmpresas.NOMBRE" negrita="si"/></banda>
  <grupo clave="CODIGO"><cabecera alto="6"><campo x="0" y="0" ancho="100" alto="5" expresion="NOMBRE"/></cabecera>
    <pie alto="6"><campo x="100" y="0" ancho="40" alto="5" expresion="SUMA(IMPORTE)" mascara="#,##0.00" alineacion="derecha" marco="arriba"/></pie></grupo>
  <banda tipo="detalle" alto="5"><campo x="0" y="0" ancho="40" alto="5" expresion="ARTICULO"/><campo x="45" y="0" ancho="30" alto="5" expresion="TIPO" mapa="Tipo"/>
    <campo x="100" y="0" ancho="40" alto="5" expresion="IMPORTE" mascara="#,##0.00" alineacion="derecha"/></banda>
  <banda tipo="piePagina" alto="6"><texto x="0" y="0" ancho="20" alto="5">Página</texto><campo x="20" y="0" ancho="20" alto="5" expresion="PAGINA()"/>
    <recuadro x="0" y="0" ancho="190" alto="6" grosor="0.1"/><linea x1="0" y1="0" x2="190" y2="0"/></banda>
</informe>)xml";
        const RegistroFuentes r = registro(lineas(3, 4));
        const auto d1 = DocumentoInforme::preparar(PlantillaXml::leer(xml), r, kAhora);
        // Read, written and read again, then prepared with the same sources and the same moment as
        // d1, so that a difference in the text can only come from the round trip.
        const auto d2 = DocumentoInforme::preparar(PlantillaXml::leer(PlantillaXml::escribir(PlantillaXml::leer(xml))), r, kAhora);
        const QString a = m_dir.filePath(QStringLiteral("xml1.pdf")), b = m_dir.filePath(QStringLiteral("xml2.pdf"));
        SalidaInforme::escribirPdf(*d1, a);
        SalidaInforme::escribirPdf(*d2, b);
        const QString t = textoPdf(a);
        QVERIFY(t.contains(QStringLiteral("Bar Cliente 2")));
        QVERIFY(t.contains(QRegularExpression(QStringLiteral("ART-2-1\\s+Barril\\s+2.469,06"))));
        QVERIFY(t.contains(QStringLiteral("14.814,60")));   // customer 3: 4 × 3.703,5 + 0,06 × 10
        QCOMPARE(textoPdf(b), t);
        QCOMPARE(d2->paginas(), d1->paginas());
    }

    // A grid model gives its own display text; a mask formats the value.
    void fuenteSobreModelo()
    {
        // The grid model formats the amount as text itself.
        class Modelo : public QStandardItemModel {
        public:
            using QStandardItemModel::QStandardItemModel;
            // Column 1 answers differently by role: for row 1 the display text is "2 €" and the
            // value 3001. The two do not agree on purpose, so each check below shows which of them
            // was read.
            QVariant data(const QModelIndex &i, int rol) const override
            {
                if (i.column() == 1 && rol == Qt::DisplayRole)
                    return QStringLiteral("%1 €").arg(i.row() + 1);
                if (i.column() == 1 && rol == Qt::EditRole)
                    return 1500.5 * (i.row() + 1);
                return QStandardItemModel::data(i, rol);
            }
        } modelo(2, 2);
        modelo.setHorizontalHeaderLabels({QStringLiteral("Cliente"), QStringLiteral("Importe")});
        // The column has the title Importe for the reader and the name IMPORTE under UserRole; the
        // expressions below use the latter. The first column has only its title, Cliente.
        modelo.setHeaderData(1, Qt::Horizontal, QStringLiteral("IMPORTE"), Qt::UserRole);
        for (int r = 0; r < 2; ++r)
            modelo.setData(modelo.index(r, 0), QStringLiteral("Cliente %1").arg(r));

        RegistroFuentes reg;
        // The source is given the address of a local model, which is declared before the registry
        // and the document and so is destroyed after them.
        reg.registrar(QStringLiteral("qGrid"), std::make_shared<FuenteModelo>(&modelo));
        reg.setMaestro(QStringLiteral("qGrid"));
        ConstructorInforme c(QStringLiteral("Modelo"));
        c.detalle(5).campo({0, 0, 30, 5}, QStringLiteral("Cliente")).campo({40, 0, 30, 5}, QStringLiteral("IMPORTE"))
            .campo({80, 0, 30, 5}, QStringLiteral("IMPORTE"), QStringLiteral("#,##0.00"));
        c.resumen(5).campo({0, 0, 30, 5}, QStringLiteral("SUMA(IMPORTE)"), QStringLiteral("#,##0.00"));
        const auto d = DocumentoInforme::preparar(c.modelo(), reg, kAhora);
        // With no title or header, the bands of the page are the two detail rows, 0 and 1, and the
        // summary, 2. The references point into the document, so d must stay alive while they are
        // used.
        const BandaColocada &fila2 = d->pagina(0).bandas.at(1);
        const auto &el = fila2.banda->elementos;
        const ContextoInforme ctx = d->contexto(fila2, 0);
        QCOMPARE(d->texto(el.at(0), ctx), QStringLiteral("Cliente 1"));
        // Without a mask the field prints what the grid shows.
        QCOMPARE(d->texto(el.at(1), ctx), QStringLiteral("2 €"));
        // With a mask it formats the underlying value: 1500.5 × 2 = 3001.
        QCOMPARE(d->texto(el.at(2), ctx), QStringLiteral("3.001,00"));
        const BandaColocada &resumen = d->pagina(0).bandas.at(2);
        // Sums also work on the values, 1500.5 + 3001 = 4501.5, not on texts such as "1 €".
        QCOMPARE(d->texto(resumen.banda->elementos.at(0), d->contexto(resumen, 0)), QStringLiteral("4.501,50"));
    }

    // Each row must be refused with a message that fits its cause, so that a file made by
    // something else, a newer version and a damaged file can be told apart.
    void plantillasQueNoSePuedenLeer_data()
    {
        QTest::addColumn<QByteArray>("datos");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("vacía") << QByteArray("  \n") << "La plantilla está vacía";
        QTest::newRow("formulario de otro diseñador") << QByteArray("object QRDesignForm: TQRDesign\r\n  Left = 0\r\nend\r\n") << "no es una plantilla";
        QTest::newRow("otro generador") << QByteArray("<informe generador=\"1\" version=\"1\"/>") << "otro generador de listados (1)";
        QTest::newRow("versión posterior") << QByteArray("<informe generador=\"100\" version=\"9\"/>") << "versión posterior (9)";
        QTest::newRow("xml cortado") << QByteArray("<informe generador=\"100\" version=\"1\"><banda tipo=\"detalle\" alto=\"5\">") << "Plantilla incorrecta";
        // 1e300 is a valid number, so parsing it is not enough: measures are also held to a range.
        QTest::newRow("medida absurda") << QByteArray("<informe generador=\"100\" version=\"1\"><banda tipo=\"detalle\" alto=\"1e300\"/></informe>") << "valor incorrecto en \"alto\"";
        QTest::newRow("color") << QByteArray("<informe generador=\"100\" version=\"1\"><banda tipo=\"detalle\"><linea color=\"rojo\"/></banda></informe>") << "valor incorrecto en \"color\"";
        // Each entity repeats the one before ten times: e stands for 100,000 characters, and its
        // eight uses for 800,000, from a few hundred bytes. The reader must refuse it.
        QTest::newRow("entidades en cadena") << QByteArray(
            "<!DOCTYPE i [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
            "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>"
            "<informe generador=\"100\" version=\"1\"><banda tipo=\"detalle\"><texto>&e;&e;&e;&e;&e;&e;&e;&e;</texto></banda></informe>") << "Plantilla incorrecta";
    }
    void plantillasQueNoSePuedenLeer()
    {
        QFETCH(QByteArray, datos);
        QFETCH(QString, motivo);
        try {
            PlantillaXml::leer(datos);
            QFAIL("se aceptó una plantilla que no se puede leer");
        } catch (const ErrorInforme &e) {
            QVERIFY2(e.texto().contains(motivo), qPrintable(e.texto()));
        }
    }

    // Random bytes, and a good template with bytes changed or cut short:
    // each is either printed or refused with ErrorInforme, nothing else.
    void bytesAleatoriosNuncaRompenElLector()
    {
        // CUBALIA_FUENTES has to be defined by the build as a quoted string, since it is joined to
        // the rest of the path at compile time.
        QFile f(QStringLiteral(CUBALIA_FUENTES "/listings/plantillas/8840-bonificaciones-clientes.xml"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray base = f.readAll();
        // Keeps just the element from <informe to </informe>, whose closing tag is 10 characters
        // long, so the changes fall on the template itself.
        base = base.mid(base.indexOf("<informe"));
        base.truncate(base.indexOf("</informe>") + 10);
        // The starting point must be recognised as a template of this generator, or the altered
        // copies would say nothing about the reader.
        QVERIFY(PlantillaXml::esDeEsteGenerador(base));

        auto maestro = std::make_shared<FuenteMemoria>(QStringList{QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")});
        // Ten codes with five rows each, so that a template that survives also has groups to form.
        for (int i = 0; i < 50; ++i)
            maestro->agregarFila({QString::number(i / 5), QStringLiteral("x")});
        RegistroFuentes r;
        r.registrar(QStringLiteral("qClientesBonificacionesListado"), maestro);

        // A fixed seed: the same bytes on every run, so a failure can be repeated.
        QRandomGenerator azar(20240305);
        int leidas = 0, rechazadas = 0;
        // The rounds go in turn through three cases, 1000 of each: random bytes, the template with
        // 1 to 5 bytes changed, and the same also cut short.
        for (int i = 0; i < 3000; ++i) {
            QByteArray d;
            if (i % 3 == 0) {
                d.resize(azar.bounded(1, 400));
                for (char &c : d)
                    c = char(azar.bounded(256));
                // Half of the random inputs get a good opening tag, to get past the check of
                // generator and version and reach the reading of the contents.
                if (i % 2)
                    d.prepend("<informe generador=\"100\" version=\"1\">");
            } else {
                d = base;
                const int cambios = azar.bounded(1, 6);
                for (int k = 0; k < cambios; ++k)
                    d[azar.bounded(int(d.size()))] = char(azar.bounded(256));
                // The new length is at most one byte less than the old, so the end is always lost,
                // and it can be 0.
                if (i % 3 == 2)
                    d.truncate(azar.bounded(int(d.size())));
            }
            try {
                const ModeloInforme m = PlantillaXml::leer(d);
                ++leidas;
                // Its own try, because a template can be well formed and still be refused here,
                // for instance when a changed letter names a field that does not exist. It still
                // counts as read. An exception of another type is not caught and fails the test.
                try {
                    DocumentoInforme::preparar(m, r, kAhora);
                } catch (const ErrorInforme &) {
                }
            } catch (const ErrorInforme &) {
                ++rechazadas;
            }
        }
        // The random inputs are only 1000, so passing this needs altered templates to be refused
        // as well.
        QVERIFY(rechazadas > 1000);
        // And some altered copies must still be readable, or preparar would not have been tried at
        // all.
        QVERIFY(leidas > 0);
    }
};

// The moc output is included after this because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(TstMotorInforme)
#include "tst_motorinforme.moc"
