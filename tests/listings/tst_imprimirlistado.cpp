// The print window and the reports data module: which templates and printer
// the user is offered, what each output does, the messages for templates
// that cannot be printed, and LISTADOS rows kept as files.
#include "listings/DatosInformes.h"
#include "listings/FicheroListados.h"
#include "listings/MensajesListados.h"
#include "listings/PlantillasListados.h"
#include "listings/ui/FormImprimirListado.h"
#include "listings/ui/MotorListadosQt.h"
#include "ui/report/FuenteSentencia.h"
#include "ui/report/PlantillaXml.h"
#include "core/Reloj.h"
#include "db/FbCliente.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QtTest>

using T = DialogosGuionados::Tipo;
namespace M = MensajesListados;

namespace {
// The engine of the module with the printers of a test machine; printing
// and showing the preview are recorded instead of done.
class MotorPrueba : public MotorListadosQt {
public:
    // The order matters: a template asking for "PDF" gets the second entry, and the printing test
    // expects the module to remember index 1.
    QStringList instaladas{QStringLiteral("HP-LaserJet-Almacen"), QStringLiteral("CUPS-PDF"), QStringLiteral("Oficina")};
    QString predeterminada = QStringLiteral("Oficina");
    QList<TrabajoListado> impresos, vistos;
    // Page count of the last preview, compared with the total printed in the PDF's page footer.
    int paginasVistas = 0;

    MotorPrueba()
    {
        // Takes the place of the viewer, so no window opens. The job is kept whole because the
        // tests read the PDF path from it; of the document only the number of pages is needed.
        setVista([this](std::shared_ptr<const DocumentoInforme> d, const TrabajoListado &t) {
            vistos << t;
            paginasVistas = d->paginas();
        });
    }
    // Preparing comes before recording: when a template fails, the exception leaves this method
    // first and the job never reaches the list, which is what the tests of unprintable templates
    // check.
    void imprimir(const TrabajoListado &t) override
    {
        preparar(t);   // a template the engine cannot run fails here as it would on paper
        impresos << t;
    }
    QStringList impresoras() const override { return instaladas; }
    QString impresoraPredeterminada() const override { return predeterminada; }
};

// A file that cannot be opened gives an empty array rather than an error, so a wrong path shows up
// later, in whatever reads the bytes.
QByteArray leerFichero(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Turns a PDF into text with the external pdftotext tool, which must be installed on the test
// machine. The layout option keeps the cells of a printed row on one text line, which the pattern
// for a whole row depends on, and the final dash sends the text to standard output. If the tool
// cannot run, the result is empty and the checks on its content fail.
QString textoPdf(const QString &ruta)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The same seed gives the same bytes on each run, so a failure with "random" data can be repeated.
QByteArray bytesAlAzar(int n, quint32 semilla)
{
    QRandomGenerator g(semilla);
    QByteArray b(n, Qt::Uninitialized);
    for (char &c : b)
        c = char(g.bounded(256));
    return b;
}
}

// Exercises the print window, the reports module and the file form of LISTADOS rows together. The
// database copy, its connection and the imported templates are made once and shared by all tests,
// while dialogs, engine, module and datasets are new for each one. What a test changes in a row
// therefore stays for those that run after it, in order of declaration. No dialog may appear
// unexpectedly; cleanup checks that.
class TstImprimirListado : public QObject {
    Q_OBJECT
    QString m_ruta;
    FbConexion m_c;
    FilaListados m_defecto;          // the shipped bonus-listing template
    // Row ids by template name, for company group 1 only: "A-Detalle" also exists in group 2, and
    // recording both would overwrite the first id.
    QHash<QString, int> m_ids;
    std::shared_ptr<DialogosGuionados> m_dlg;
    std::shared_ptr<MotorPrueba> m_motor;
    std::unique_ptr<TDatosInformes> m_inf;

    // Imports a template row that differs from the shipped one only in the given values. Without a
    // listado argument the row keeps the shipped template, so it can really be run; with one, it
    // carries those bytes and its generator is set to 0. The test is on null, not on empty.
    int alta(const QString &nombre, int tipo, int grupo, const QString &impresora, const QString &notas, const QByteArray &listado = {})
    {
        FilaListados f = m_defecto;
        f.Nombre = nombre;
        f.TipoListado = tipo;
        f.GrupoEmpresas = grupo;
        f.ImpresoraDefecto = impresora;
        f.Observaciones = notas;
        if (!listado.isNull()) {
            f.Listado = listado;
            f.Generador = 0;
        }
        const int id = FicheroListados::importar(m_c, f);
        if (grupo == 1)
            m_ids.insert(nombre, id);
        return id;
    }
    // Returns the first column of the first row as a number. It does not look at whether a row
    // came, so it suits queries such as COUNT that always return one.
    int contar(const QString &sql)
    {
        FbSentencia q(m_c, sql);
        q.abrir();
        q.siguiente();
        return int(q.entero(0));
    }
    // Prepares a window without opening it, so a test can still set the template name or the
    // copies. A tipo2 of 0 asks for one report type; otherwise the two are the ends of a range, as
    // in 8840 to 8860, which also takes in 8850 and 8851.
    std::unique_ptr<TFormImprimirListado> ventana(int tipo, int tipo2 = 0)
    {
        auto f = std::make_unique<TFormImprimirListado>(m_c, 1, *m_inf);
        f->TipoListado = tipo;
        f->TipoListado2 = tipo2;
        return f;
    }
    // The bonus listing's datasets: the company and users from the
    // database, the selection summary and 300 listing rows in memory.
    void prepararDatos(int filas)
    {
        // The statement is local to the lambda and is gone when the source is returned, so the
        // source has to hold by itself whatever the report will read.
        auto empresa = [&] {
            FbSentencia q(m_c, QStringLiteral("SELECT * FROM EMPRESAS WHERE IDEMPRESAS = 1"));
            return std::make_shared<FuenteSentencia>(q);
        }();
        auto usuarios = [&] {
            FbSentencia q(m_c, QStringLiteral("SELECT * FROM USUARIOS ORDER BY IDUSUARIOS"));
            return std::make_shared<FuenteSentencia>(q);
        }();
        // A single row with the heading texts. The PDF test looks for the title and the "Tipo
        // Facturación" text, so both must change together.
        auto seleccion = std::make_shared<FuenteMemoria>(QStringList{
            QStringLiteral("TITULO"), QStringLiteral("USUARIO"), QStringLiteral("FECHADESDE"), QStringLiteral("FECHAHASTA"),
            QStringLiteral("CLIENTES"), QStringLiteral("ORDENADOPOR"), QStringLiteral("TIPOFACTURACION"), QStringLiteral("SITUACION")});
        seleccion->agregarFila({QStringLiteral("Listado de Bonificaciones a Clientes"), QStringLiteral("TESELA"),
                                QDateTime(QDate(2024, 1, 1), QTime(0, 0)), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)),
                                QStringLiteral("Clientes: Todos"), QStringLiteral("Ordenado Por: Código"),
                                QStringLiteral("Tipo Facturación: Todos"), QStringLiteral("Situación: Todos")});
        auto lineas = std::make_shared<FuenteMemoria>(QStringList{
            QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("RAZONSOCIAL"), QStringLiteral("NIF"),
            QStringLiteral("CODIGOARTICULO"), QStringLiteral("NOMBREARTICULO"), QStringLiteral("TIPOARTICULO"),
            QStringLiteral("CAJAS_BONIFICADAS"), QStringLiteral("CANTIDAD1_BONIFICADA"), QStringLiteral("VOLUMEN"),
            QStringLiteral("TIPOCALCULOBONIFICACION"), QStringLiteral("VALOR_BONIFICACION"), QStringLiteral("IMPORTEBONIFICACION"),
            QStringLiteral("PORC_PART_FAB_BONIF"), QStringLiteral("PORC_PART_DIS_BONIF")});
        // Four rows go to each customer, so 300 rows make 75 customers. Row 7 belongs to customer
        // 2 (7 / 4 + 1), has article ART00007, and alone carries 1234.56, an amount that shows the
        // thousands separator; the other rows have 12.5 + i.
        for (int i = 0; i < filas; ++i) {
            const int cliente = i / 4 + 1;
            lineas->agregarFila({QStringLiteral("%1").arg(cliente, 5, 10, QLatin1Char('0')), QStringLiteral("Bar Cliente %1").arg(cliente),
                                 QStringLiteral("Hostelería %1 S.L.").arg(cliente), QStringLiteral("B%1").arg(10000000 + cliente),
                                 QStringLiteral("ART%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("Cerveza barril 30 l"),
                                 QStringLiteral("B"), 10.0 + i % 4, 120.0, 300.0, QStringLiteral("I"), 1.5,
                                 i == 7 ? 1234.56 : 12.5 + i, 100.0, 0.0});
        }
        // The template finds its data by these names, so they have to match the ones written in
        // it. The listing rows are the master, the dataset whose rows the report goes through.
        m_inf->AsignarFuente(QStringLiteral("tEmpresas"), empresa);
        m_inf->AsignarFuente(QStringLiteral("qUsuarios"), usuarios);
        m_inf->AsignarFuente(QStringLiteral("RxDatosSeleccion"), seleccion);
        m_inf->AsignarFuente(QStringLiteral("qClientesBonificacionesListado"), lineas);
        m_inf->AsignarMaestro(QStringLiteral("qClientesBonificacionesListado"));
    }
    QStringList textosDialogos() const
    {
        QStringList r;
        for (const auto &l : m_dlg->llamadas)
            r << l.texto;
        return r;
    }

private slots:
    void initTestCase()
    {
        // Sends the standard folders to Qt's test locations, so the PDFs written here stay out of
        // the real user's data. It has to come before any path is asked for.
        QStandardPaths::setTestModeEnabled(true);
        Reloj::fijar([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 30)); });
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("listados"));
        m_c.conectar(m_ruta, BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost);
        m_c.iniciarTransaccion();
        // The template is read from the source tree, through a path fixed at build time. The
        // generator is checked at once, since the rows built from this one count on the engine
        // being able to run it.
        m_defecto = FicheroListados::leer(leerFichero(QStringLiteral(CUBALIA_FUENTES "/listings/plantillas/8840-bonificaciones-clientes.xml")));
        QCOMPARE(m_defecto.Generador, PlantillaXml::kGenerador);
        const int id = FicheroListados::importar(m_c, m_defecto);
        m_ids.insert(m_defecto.Nombre, id);
        // "B-Resumen" goes in before "A-Detalle" on purpose useful to the order check: the window
        // must sort by name, not by insertion. The printer texts matter too: "PDF" is part of an
        // installed printer's name and "XYZ" of none.
        alta(QStringLiteral("B-Resumen"), 8840, 1, QStringLiteral("XYZ"), QStringLiteral("Resumen por cliente"));
        alta(QStringLiteral("A-Detalle"), 8840, 1, QStringLiteral("PDF"), QStringLiteral("Detalle por artículo"));
        // Same name and type in another company group. If the group were not filtered, the window
        // would offer "A-Detalle" twice.
        alta(QStringLiteral("A-Detalle"), 8840, 2, QString(), QStringLiteral("De otro grupo"));
        alta(QStringLiteral("Liquidación"), 8860, 1, QString(), QString());
        // Two rows that cannot be printed, under types of their own, so that they appear only when
        // a range takes them in.
        alta(QStringLiteral("Dañada"), 8850, 1, QString(), QString(), bytesAlAzar(700, 7));
        alta(QStringLiteral("De otro generador"), 8851, 1, QString(), QString(),
             QByteArray("<informe generador=\"2\" version=\"1\"><banda/></informe>"));
    }

    // The engine has to be in the module before a test prints or previews, and each test gets its
    // own, so the recorded jobs start empty.
    void init()
    {
        m_dlg = DialogosGuionados::instalar();
        m_motor = std::make_shared<MotorPrueba>();
        m_inf = std::make_unique<TDatosInformes>();
        m_inf->setMotor(m_motor);
        prepararDatos(300);
    }
    void cleanup()
    {
        // A dialog that the test did not foresee fails it here, with the texts joined in the
        // message.
        QVERIFY2(m_dlg->inesperados.isEmpty(), qPrintable(m_dlg->inesperados.join(QStringLiteral(" | "))));
    }

    void ofreceLasPlantillasDelTipoYDelGrupo_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("tipo2");
        QTest::addColumn<QString>("archivoTipo");
        QTest::addColumn<QStringList>("nombres");
        QTest::addColumn<int>("elegida");
        const QStringList de8840{QStringLiteral("A-Detalle"), QStringLiteral("B-Resumen"), QStringLiteral("Bonificaciones por Cliente")};
        QTest::newRow("por nombre, la primera") << 8840 << 0 << QString() << de8840 << 0;
        QTest::newRow("la pedida") << 8840 << 0 << QStringLiteral("B-Resumen") << de8840 << 1;
        // An unknown name is no error: the selection falls back to the first template.
        QTest::newRow("pedida que no existe") << 8840 << 0 << QStringLiteral("Otra") << de8840 << 0;
        // The range brings three more templates after the three of 8840, which puts "Liquidación"
        // at index 5.
        QTest::newRow("rango de tipos") << 8840 << 8860 << QStringLiteral("Liquidación")
                                        << (de8840 + QStringList{QStringLiteral("Dañada"), QStringLiteral("De otro generador"), QStringLiteral("Liquidación")}) << 5;
    }
    void ofreceLasPlantillasDelTipoYDelGrupo()
    {
        QFETCH(int, tipo);
        QFETCH(int, tipo2);
        QFETCH(QString, archivoTipo);
        QFETCH(QStringList, nombres);
        QFETCH(int, elegida);
        auto f = ventana(tipo, tipo2);
        f->ArchivoTipo = archivoTipo;
        QVERIFY(f->Abrir());
        QStringList vistos;
        for (const PlantillaListado &p : f->plantillas())
            vistos << p.Nombre;
        QCOMPARE(vistos, nombres);
        QCOMPARE(f->plantillaElegida(), elegida);
        auto *combo = f->findChild<QComboBox *>(QStringLiteral("Listado"));
        QCOMPARE(combo->currentText(), nombres.at(elegida));
        // The notes may be in any label of the window, so all are looked at and one match is
        // enough. This keeps the test free of the label's name.
        bool notas = false;
        for (QLabel *l : f->findChildren<QLabel *>())
            notas |= l->text() == M::kObservaciones + f->plantillas().at(elegida).Observaciones;
        QVERIFY(notas);
        QVERIFY(m_dlg->llamadas.isEmpty());
    }

    void sinPlantillasLoDiceYNoSeAbre()
    {
        // No row was imported for group 3, so there is nothing to offer. The window must refuse to
        // open with its message, and asking it for an output directly must not reach the engine
        // either.
        TFormImprimirListado f(m_c, 3, *m_inf);
        f.TipoListado = 8840;
        QVERIFY(!f.Abrir());
        QCOMPARE(textosDialogos(), QStringList{M::kNoExistenListados});
        f.LlamarListado(0);
        QVERIFY(m_motor->vistos.isEmpty() && m_motor->impresos.isEmpty());
    }

    void copiasAlAbrir_data()
    {
        // Anything below one copy becomes one; larger numbers stay as asked.
        QTest::addColumn<int>("pedidas");
        QTest::addColumn<int>("copias");
        QTest::newRow("cero") << 0 << 1;
        QTest::newRow("negativas") << -2 << 1;
        QTest::newRow("tres") << 3 << 3;
    }
    void copiasAlAbrir()
    {
        QFETCH(int, pedidas);
        QFETCH(int, copias);
        auto f = ventana(8840);
        f->NumeroCopias = pedidas;
        QVERIFY(f->Abrir());
        QCOMPARE(f->copias(), copias);
    }

    void impresoraPorParteDelNombre_data()
    {
        QTest::addColumn<QString>("fragmento");
        QTest::addColumn<QStringList>("instaladas");
        QTest::addColumn<QString>("elegida");
        const QStringList tres{QStringLiteral("HP-LaserJet"), QStringLiteral("CUPS-PDF"), QStringLiteral("Oficina")};
        // The literals in these rows become QString values, as the column type requires; QTest
        // does the conversion.
        QTest::newRow("contiene") << "PDF" << tres << "CUPS-PDF";
        QTest::newRow("ninguna la contiene") << "XYZ" << tres << "Oficina";
        QTest::newRow("mayúsculas cuentan") << "pdf" << tres << "Oficina";
        QTest::newRow("sin fragmento") << "" << tres << "Oficina";
        // The first match in the order of the list wins, not in alphabetical order: PDF-2 is taken
        // ahead of PDF-1.
        QTest::newRow("la primera que lo contiene") << "PDF" << QStringList{QStringLiteral("PDF-2"), QStringLiteral("PDF-1")} << "PDF-2";
        // With nothing installed the default name is still returned, without checking that it is
        // in the list.
        QTest::newRow("sin impresoras") << "PDF" << QStringList() << "Oficina";
    }
    void impresoraPorParteDelNombre()
    {
        QFETCH(QString, fragmento);
        QFETCH(QStringList, instaladas);
        QFETCH(QString, elegida);
        QCOMPARE(PlantillasListados::ElegirImpresora(instaladas, fragmento, QStringLiteral("Oficina")), elegida);
    }

    // The window picks the printer of each template as it is chosen.
    void impresoraDeCadaPlantilla()
    {
        auto f = ventana(8840);
        QVERIFY(f->Abrir());
        QCOMPARE(f->impresoraElegida(), QStringLiteral("CUPS-PDF"));   // "A-Detalle": "PDF"
        // Changing the combo's index is enough for the window to choose the printer again; no
        // other call is made.
        f->findChild<QComboBox *>(QStringLiteral("Listado"))->setCurrentIndex(1);   // "B-Resumen": "XYZ"
        QCOMPARE(f->impresoraElegida(), QStringLiteral("Oficina"));
        bool etiqueta = false;
        for (QLabel *l : f->findChildren<QLabel *>())
            etiqueta |= l->text() == M::kImpresoraActual + QStringLiteral("Oficina");
        QVERIFY(etiqueta);

        // With neither printers nor a default name, the label shows a fixed text in place of an
        // empty name. A second window is needed because the first had already chosen its printer.
        m_motor->instaladas.clear();
        m_motor->predeterminada.clear();
        auto g = ventana(8840);
        QVERIFY(g->Abrir());
        etiqueta = false;
        for (QLabel *l : g->findChildren<QLabel *>())
            etiqueta |= l->text() == M::kImpresoraActual + M::kPredeterminada;
        QVERIFY(etiqueta);
    }

    void imprimirRecuerdaCopiasEImpresora()
    {
        auto f = ventana(8840);
        f->NumeroCopias = 3;
        // The outputs are 0 for the screen, 1 for the printer and 2 for e-mail. The window was not
        // opened beforehand: the call alone loads the templates, takes the first and picks its
        // printer.
        f->LlamarListado(1);
        QCOMPARE(m_motor->impresos.size(), 1);
        QCOMPARE(m_motor->impresos.at(0).copias, 3);
        QCOMPARE(m_motor->impresos.at(0).impresora, QStringLiteral("CUPS-PDF"));
        QCOMPARE(m_inf->NumeroCopias, 3);
        QCOMPARE(m_inf->IndiceImpresora, 1);
        QCOMPARE(m_inf->SalidaListado, 1);    // remembered for the next call
        QCOMPARE(f->result(), int(QDialog::Accepted));
        QVERIFY(m_motor->vistos.isEmpty());
        QVERIFY(m_dlg->llamadas.isEmpty());

        // A different window over the same module starts on the printer output, so the memory lies
        // in the module and not in the window.
        auto g = ventana(8840);
        QVERIFY(g->Abrir());
        QCOMPARE(g->salida(), 1);
    }

    // "E-Mail": the PDF goes to the user's own folder, under a clean name,
    // and is then shown; its text is what the listing holds.
    void correoEscribeElPdfYLoMuestra()
    {
        auto f = ventana(8840);
        // Naming the shipped template matters: the first of the list would be "A-Detalle", and the
        // PDF takes its file name from the template.
        f->ArchivoTipo = m_defecto.Nombre;
        f->LlamarListado(2);
        QVERIFY2(m_dlg->llamadas.isEmpty(), qPrintable(textosDialogos().join(QLatin1Char('|')) + m_inf->UltimoError()));
        QCOMPARE(m_motor->vistos.size(), 1);
        const QString pdf = m_motor->vistos.at(0).ficheroPdf;
        QCOMPARE(pdf, PlantillasListados::RutaCorreo(m_defecto.Nombre));
        QVERIFY(pdf.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)));
        QVERIFY(QFile::exists(pdf));
        const QString t = textoPdf(pdf);
        FbSentencia q(m_c, QStringLiteral("SELECT NOMBRE FROM EMPRESAS WHERE IDEMPRESAS = 1"));
        q.abrir();
        QVERIFY(q.siguiente());
        // Any text contains the empty string, so without this check an empty company name would
        // make the next one pass without proving anything.
        QVERIFY(!q.texto(0).isEmpty());
        QVERIFY(t.contains(q.texto(0)));
        QVERIFY(t.contains(QStringLiteral("Tipo Facturación: Todos")));
        QVERIFY(t.contains(QStringLiteral("Listado de Bonificaciones a Clientes")));
        // One match for each row: 300 shows that none is lost or repeated where a page ends.
        QCOMPARE(t.count(QRegularExpression(QStringLiteral("ART\\d{5}"))), 300);
        QVERIFY(t.contains(QRegularExpression(QStringLiteral("ART00007 .*Barril.*Importe por Caja/Barril\\s+1,50\\s+1.234,56"))));
        QVERIFY(t.contains(QStringLiteral("Página 1 de %1").arg(m_motor->paginasVistas)));
        // The listing must run over several pages, or the total in "Página 1 de" would prove
        // little.
        QVERIFY(m_motor->paginasVistas > 1);
        // The file is for this run only.
        QVERIFY(m_inf->FicheroPdf.isEmpty());
    }

    void nombreDelPdfDeCorreo_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("fichero");
        QTest::newRow("normal") << "Bonificaciones 2024" << "Bonificaciones 2024";
        // Each pair of dots becomes one underscore and so does each separator: "../../" gives
        // four, and the slash before "passwd" another.
        QTest::newRow("subir carpetas") << "../../etc/passwd" << "____etc_passwd";
        QTest::newRow("separadores") << "Cliente/Ruta\\Zona: A" << "Cliente_Ruta_Zona_ A";
        // The first two dots are replaced as a pair and the third stays, since a single dot is
        // allowed.
        QTest::newRow("puntos") << "..." << "_.";
        // A name of blanks leaves nothing to use, so a fixed one takes its place.
        QTest::newRow("vacío") << "  " << "Listado";
    }
    void nombreDelPdfDeCorreo()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, fichero);
        QCOMPARE(PlantillasListados::NombreFichero(nombre), fichero);
        const QString ruta = PlantillasListados::RutaCorreo(nombre);
        QCOMPARE(QFileInfo(ruta).fileName(), fichero + QStringLiteral(".pdf"));
        // Whatever the name, the file lands in the same folder as that of a plain "x".
        QCOMPARE(QFileInfo(ruta).absolutePath(), QFileInfo(PlantillasListados::RutaCorreo(QStringLiteral("x"))).absolutePath());
    }

    // Templates that cannot be printed: the message, never a crash, nothing
    // printed or shown.
    void plantillasQueNoSePuedenImprimir_data()
    {
        QTest::addColumn<QString>("plantilla");
        QTest::addColumn<int>("salida");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("bytes al azar en pantalla") << "Dañada" << 0 << M::kErrorAlPrevisualizar;
        QTest::newRow("bytes al azar a impresora") << "Dañada" << 1 << M::kErrorAlImprimir;
        QTest::newRow("otro generador") << "De otro generador" << 0 << M::kErrorAlPrevisualizar;
        // E-mail goes through the preview, so its failure gives the preview's message and not the
        // printer's.
        QTest::newRow("otro generador por correo") << "De otro generador" << 2 << M::kErrorAlPrevisualizar;
    }
    void plantillasQueNoSePuedenImprimir()
    {
        QFETCH(QString, plantilla);
        QFETCH(int, salida);
        QFETCH(QString, mensaje);
        auto f = ventana(8850, 8851);
        f->ArchivoTipo = plantilla;
        f->LlamarListado(salida);
        QCOMPARE(textosDialogos(), QStringList{mensaje});
        QVERIFY(m_motor->vistos.isEmpty() && m_motor->impresos.isEmpty());
        // The user sees a general message, while the reason from the engine stays available in the
        // module.
        QVERIFY(!m_inf->UltimoError().isEmpty());
    }

    void plantillaVacia()
    {
        QVERIFY(!m_inf->PrevisualizarListado(QByteArray()));
        QVERIFY(!m_inf->ImprimirListado(QByteArray()));
        // Both outputs give the same message, once each. The outer parentheses keep the macro from
        // splitting its arguments at the comma inside the braces.
        QCOMPARE(textosDialogos(), (QStringList{M::kNoExistePlantilla, M::kNoExistePlantilla}));
    }

    // A field that the datasets do not have is the engine's failure too.
    void campoQueNoTienenLosDatos()
    {
        // Removing the source affects this test only, because init gives the next one a new module
        // with all its datasets.
        m_inf->Fuentes.quitar(QStringLiteral("RxDatosSeleccion"));
        QVERIFY(!m_inf->PrevisualizarListado(m_defecto.Listado));
        QCOMPARE(textosDialogos(), QStringList{M::kErrorAlPrevisualizar});
        QVERIFY(m_inf->UltimoError().contains(QStringLiteral("RxDatosSeleccion")));
    }

    void editarListadoLanzaElProgramaDeListados()
    {
        QList<QList<int>> llamadas;
        // The hook records its arguments instead of starting a program. The values expected are
        // function 80, the report type, the row id of the template chosen on opening, and a false
        // mark stored as 0.
        m_inf->LanzarInformesAnexos = [&](int funcion, int tipo, int id, bool marca) { llamadas << QList<int>{funcion, tipo, id, int(marca)}; };
        auto f = ventana(8840);
        QVERIFY(f->Abrir());
        f->EditarListado();
        QCOMPARE(llamadas, (QList<QList<int>>{{80, 8840, m_ids.value(QStringLiteral("A-Detalle")), 0}}));
        QCOMPARE(f->result(), int(QDialog::Rejected));
        QVERIFY(m_motor->vistos.isEmpty() && m_motor->impresos.isEmpty());
    }

    // Each template shipped with the module runs over the datasets its
    // report type names, with the fields their listings return.
    void plantillasDelModuloSobreSusDatos_data()
    {
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<QString>("maestro");
        QTest::addColumn<QStringList>("campos");
        QTest::newRow("8860") << "8860-liquidacion-comisiones.xml" << "qLiquidacionComisionesComplejasListado"
                              << QStringList{"CODIGOAGENTE", "NOMBREAGENTE", "TIPOAGENTE", "CODIGOPERFIL", "NOMBREPERFIL",
                                             "TIPODEARTICULO", "TIPODECALCULO", "FECHAPERIODODESDE", "FECHAPERIODOHASTA",
                                             "COMISION_LITROS", "COMISION_RETORNABLE", "COMISION_NO_RETORNABLE", "COMISION_UNIDADES"};
        QTest::newRow("8870") << "8870-comisiones-complejas.xml" << "qAgentesComisionesComplejasListado"
                              << QStringList{"CODIGOAGENTE", "NOMBREAGENTE", "CODIGOPERFIL", "NOMBREPERFIL", "DESDE", "HASTA",
                                             "TIPODEARTICULO", "TIPODECALCULO", "VALORCOMISION", "COMISION_ACTIVA",
                                             "FECHAINICIOCOMISION", "FECHAFINCOMISION"};
    }
    void plantillasDelModuloSobreSusDatos()
    {
        QFETCH(QString, fichero);
        QFETCH(QString, maestro);
        QFETCH(QStringList, campos);
        const FilaListados f = FicheroListados::leer(leerFichero(QStringLiteral(CUBALIA_FUENTES "/listings/plantillas/") + fichero));
        auto lineas = std::make_shared<FuenteMemoria>(campos);
        // Values are chosen by field name, the first rule that fits winning: commission fields get
        // numbers, FECHA fields a date, and the agent code i / 10, so 40 rows make four agents of
        // ten. Other fields hold their own name in lower case, so finding "nombreagente" in the
        // PDF proves that the field was printed.
        for (int i = 0; i < 40; ++i) {
            QHash<QString, QVariant> fila;
            for (const QString &c : campos)
                fila.insert(c, c.startsWith(QLatin1String("COMISION_")) || c == QLatin1String("VALORCOMISION") ? QVariant(1.25 * i)
                               : c.startsWith(QLatin1String("FECHA")) ? QVariant(QDateTime(QDate(2024, 1, 1), QTime(0, 0)))
                               : c == QLatin1String("CODIGOAGENTE") ? QVariant(QString::number(i / 10))
                               : QVariant(c.toLower()));
            lineas->agregarFila(fila);
        }
        m_inf->AsignarFuente(maestro, lineas);
        m_inf->AsignarMaestro(maestro);
        // No window is involved here, so the test sets the PDF path itself; the preview then
        // writes the file as it does for e-mail.
        m_inf->FicheroPdf = PlantillasListados::RutaCorreo(f.Nombre);
        QVERIFY2(m_inf->PrevisualizarListado(f.Listado), qPrintable(m_inf->UltimoError()));
        QCOMPARE(m_motor->vistos.size(), 1);
        const QString t = textoPdf(m_motor->vistos.at(0).ficheroPdf);
        QVERIFY(t.contains(QStringLiteral("nombreagente")));
        QVERIFY(t.contains(QStringLiteral("Página 1 de")));
    }

    // A row kept as a file and installed again is the same row; installing
    // it twice replaces it.
    void filaComoFicheroIdaYVuelta()
    {
        const int id = m_ids.value(QStringLiteral("B-Resumen"));
        const FilaListados e = FicheroListados::exportar(m_c, id);
        const QByteArray fichero = FicheroListados::escribir(e);
        QVERIFY(fichero.contains("<informe"));           // readable XML, not base64
        FilaListados l = FicheroListados::leer(fichero);
        QCOMPARE(l.Nombre, e.Nombre);
        QCOMPARE(l.TipoListado, 8840);
        QCOMPARE(l.GrupoEmpresas, 1);
        QCOMPARE(l.ImpresoraDefecto, QStringLiteral("XYZ"));
        QCOMPARE(l.Observaciones, QStringLiteral("Resumen por cliente"));
        // Both templates are read and written again before comparing, so that differences of
        // layout in the XML do not count, only its content.
        QCOMPARE(PlantillaXml::escribir(PlantillaXml::leer(l.Listado)), PlantillaXml::escribir(PlantillaXml::leer(e.Listado)));

        const int filas = contar(QStringLiteral("SELECT COUNT(*) FROM LISTADOS"));
        // Only the notes change, so importing must find the existing row: same id, same number of
        // rows, new text. The shared database keeps "Cambiada" afterwards.
        l.Observaciones = QStringLiteral("Cambiada");
        QCOMPARE(FicheroListados::importar(m_c, l), id);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM LISTADOS")), filas);
        QCOMPARE(FicheroListados::exportar(m_c, id).Observaciones, QStringLiteral("Cambiada"));

        // Another generator's blob travels as base64, byte for byte.
        const FilaListados d = FicheroListados::exportar(m_c, m_ids.value(QStringLiteral("Dañada")));
        QCOMPARE(FicheroListados::leer(FicheroListados::escribir(d)).Listado, d.Listado);
    }

    void ficheroQueNoEsUnaFila_data()
    {
        QTest::addColumn<QByteArray>("datos");
        // After this case, each row below is well-formed XML with one thing wrong, so a failure
        // points to the check concerned.
        QTest::newRow("bytes al azar") << bytesAlAzar(300, 11);
        QTest::newRow("sin nombre") << QByteArray("<filaListados tipoListado=\"8840\" grupoEmpresas=\"1\"><listado codificacion=\"base64\">AAAA</listado></filaListados>");
        QTest::newRow("tipo no numérico") << QByteArray("<filaListados nombre=\"x\" tipoListado=\"abc\" grupoEmpresas=\"1\"><listado codificacion=\"base64\">AAAA</listado></filaListados>");
        QTest::newRow("sin listado") << QByteArray("<filaListados nombre=\"x\" tipoListado=\"8840\" grupoEmpresas=\"1\"/>");
        QTest::newRow("plantilla de otro generador") << QByteArray("<filaListados nombre=\"x\" tipoListado=\"8840\" grupoEmpresas=\"1\"><listado><informe generador=\"3\"/></listado></filaListados>");
        QTest::newRow("texto que la base de datos no guarda") << QByteArray("<filaListados nombre=\"Listado \xe2\x82\xac\xe2\x9c\x93\" tipoListado=\"8840\" grupoEmpresas=\"1\"><listado codificacion=\"base64\">AAAA</listado></filaListados>");
    }
    void ficheroQueNoEsUnaFila()
    {
        QFETCH(QByteArray, datos);
        // Reading takes no connection, so a bad file is refused before anything can reach the
        // database. The exception must be ErrorCubalia; another type fails the test.
        QVERIFY_THROWS_EXCEPTION(ErrorCubalia, FicheroListados::leer(datos));
    }
};

QTEST_MAIN(TstImprimirListado)
#include "tst_imprimirlistado.moc"
