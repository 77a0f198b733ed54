/*
 * Builds the dialog that runs the import and leaves the reading and writing of data to the
 * TDatosImportacion object it owns. The form hands over the folder and the chosen warehouse and
 * series, and shows that object's two tables and its warnings. A preview has to come before the
 * confirmation, and editing the folder cancels it, so the data confirmed belongs to the folder on
 * screen. The last folder used is kept in an ini file between sessions.
 */
#include "imports/mahou/ui/FormImportacionMahou.h"
#include "core/Dialogos.h"
#include "core/RegistroVentanas.h"
#include "db/Datos.h"
#include "db/ErroresBD.h"
#include "imports/mahou/DatosImportacion.h"
#include "imports/mahou/MensajesImportacion.h"
#include "ui/common/CarpetaModulo.h"
#include "ui/common/TnxDBEditLookup.h"
#include "ui/common/TnxDBGrid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QUrl>
#include <QVBoxLayout>

namespace M = MensajesImportacion;

// The data object is created in the initializer list because the body already needs it: the grids
// receive pointers to its tables and the warnings are read from it.
TFormImportacionMahou::TFormImportacionMahou(TDatos &datos, QWidget *padre)
    : QDialog(padre), m_datos(std::make_unique<TDatosImportacion>(datos))
{
    setObjectName(QStringLiteral("FormImportacionMahou"));
    setWindowTitle(M::TituloVentana);
    auto *l = new QVBoxLayout(this);
    auto *titulo = new QLabel(M::TituloProceso, this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    l->addWidget(titulo);
    auto *explicacion = new QPlainTextEdit(this);
    explicacion->setReadOnly(true);
    explicacion->setPlainText(QString(M::Explicacion).remove(QLatin1Char('\r')));
    explicacion->setMaximumHeight(explicacion->fontMetrics().height() * 5);
    l->addWidget(explicacion);

    auto *campos = new QFormLayout;
    // The folder the files were last taken from, while it exists; at first
    // the program's folder.
    edRuta = new QLineEdit(CarpetaInicial(), this);
    btRuta = new QPushButton(QStringLiteral("..."), this);
    auto *fila = new QHBoxLayout;
    fila->addWidget(edRuta, 1);
    fila->addWidget(btRuta);
    campos->addRow(M::EtiquetaRuta, fila);
    edAlmacen = new TnxDBEditLookup(this);
    ConfigurarLookup(*edAlmacen, TablaLookup::Almacenes);
    edAlmacen->setToolTip(M::PistaAlmacen);
    campos->addRow(M::EtiquetaAlmacen, edAlmacen);
    edSerie = new TnxDBEditLookup(this);
    ConfigurarLookup(*edSerie, TablaLookup::Series);
    edSerie->setToolTip(M::PistaSerie);
    campos->addRow(M::EtiquetaSerie, edSerie);
    l->addLayout(campos);

    // The splitter lets the user share out the height between documents and lines.
    auto *partes = new QSplitter(Qt::Vertical, this);
    grCabeceras = new TnxDBGrid(partes);
    grCabeceras->setObjectName(QStringLiteral("grCabeceras"));
    // The grid works on the table inside m_datos, so the form copies no rows: what the preview
    // puts there is what the grid has to show.
    grCabeceras->setDataSource(&m_datos->RxVistaCabeceras);
    // A selection of the header fields; others that are read, such as the addresses and the tax
    // numbers, are not among the columns.
    grCabeceras->setColumnas({{QStringLiteral("COMPANIA"), 0, QStringLiteral("Compañía")},
                              {QStringLiteral("TIPODOCUMENTO"), 0, QStringLiteral("Tipo~Documento")},
                              {QStringLiteral("NUMERODOCUMENTO"), 0, QStringLiteral("Nº~Documento")},
                              {QStringLiteral("FECHADOCUMENTO"), 0, QStringLiteral("Fecha~Documento")},
                              {QStringLiteral("BASEIMPONIBLE"), 0, QStringLiteral("Base~Imponible")},
                              {QStringLiteral("IMPORTEIVA"), 0, QStringLiteral("Importe~IVA")},
                              {QStringLiteral("IMPORTERECARGO"), 0, QStringLiteral("Importe~Recargo")},
                              {QStringLiteral("IMPORTETOTALDOCUMENTO"), 0, QStringLiteral("Total~Documento")},
                              {QStringLiteral("FECHAVENCIMIENTO"), 0, QStringLiteral("Fecha~Vencimiento")},
                              {QStringLiteral("DESCRIPCIONEMISOR"), 0, QStringLiteral("Emisor")},
                              {QStringLiteral("CODIGOCONDICIONDEPAGO"), 0, QStringLiteral("Condición Pago~Código")},
                              {QStringLiteral("DESCRIPCIONCONDICIONPAGO"), 0, QStringLiteral("Condición Pago~Descripción")},
                              {QStringLiteral("CODIGOCAUSAABONOCARGO"), 0, QStringLiteral("Causa Abono/Cargo~Código")},
                              {QStringLiteral("DESCRIPCIONCAUSAABONOCARGO"), 0, QStringLiteral("Causa Abono/Cargo~Descripción")},
                              {QStringLiteral("COMENTARIOS"), 0, QStringLiteral("Comentarios")}});
    grLineas = new TnxDBGrid(partes);
    grLineas->setObjectName(QStringLiteral("grLineas"));
    grLineas->setDataSource(&m_datos->RxVistaLineas);
    grLineas->setColumnas({{QStringLiteral("NUMERODOCUMENTO"), 0, QStringLiteral("Nº~Documento")},
                           {QStringLiteral("TIPODOCUMENTO"), 0, QStringLiteral("Tipo~Documento")},
                           {QStringLiteral("NUMEROLINEA"), 0, QStringLiteral("Nº~Línea")},
                           {QStringLiteral("NUMEROALBARAN"), 0, QStringLiteral("Albarán~Número")},
                           {QStringLiteral("FECHAALBARAN"), 0, QStringLiteral("Albarán~Fecha")},
                           {QStringLiteral("CODIGOARTICULO"), 0, QStringLiteral("Artículo")},
                           {QStringLiteral("CANTIDAD"), 0, QStringLiteral("Cantidad")},
                           {QStringLiteral("UNIDADMEDIDA"), 0, QStringLiteral("Unidad~Medida")},
                           {QStringLiteral("PRECIOUNITARIO"), 0, QStringLiteral("Precio~Unitario")},
                           {QStringLiteral("IMPORTEUNITARIODTOCLIENTELINEA"), 0, QStringLiteral("Dto. Cliente~Unitario")},
                           {QStringLiteral("IMPORTENETOLINEA"), 0, QStringLiteral("Neto~Línea")},
                           {QStringLiteral("PORCENTAJEIVA"), 0, QStringLiteral("%~IVA")}});
    l->addWidget(partes, 1);
    lbAdvertencias = new QLabel(M::TituloAdvertencias, this);
    lbAdvertencias->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0); font-weight: bold;"));
    txAdvertencias = new QPlainTextEdit(this);
    txAdvertencias->setObjectName(QStringLiteral("txAdvertencias"));
    txAdvertencias->setReadOnly(true);
    txAdvertencias->setMaximumHeight(txAdvertencias->fontMetrics().height() * 6);
    l->addWidget(lbAdvertencias);
    l->addWidget(txAdvertencias);
    // There has been no preview yet, so the list is empty and this call hides the label and the
    // box from the start.
    mostrarAdvertencias();
    // Wide enough for the columns of both grids.
    resize(1000, 680);

    auto *botones = new QHBoxLayout;
    btPrevisualizar = new QPushButton(M::BotonPrevisualizar, this);
    btConfirmar = new QPushButton(M::BotonConfirmar, this);
    btCerrar = new QPushButton(M::BotonCerrar, this);
    botones->addStretch(1);
    botones->addWidget(btPrevisualizar);
    botones->addWidget(btConfirmar);
    botones->addWidget(btCerrar);
    l->addLayout(botones);

    // A cancelled dialog returns an empty text, and the folder and its preview stay as they were.
    // A different folder goes through setText, which fires textChanged and so cancels the preview
    // just as typing does.
    connect(btRuta, &QPushButton::clicked, this, [this] {
        const QString d = QFileDialog::getExistingDirectory(this, M::EtiquetaRuta, edRuta->text());
        if (!d.isEmpty())
            edRuta->setText(QDir::toNativeSeparators(d));
    });
    // Connected after the box got its first text, so that initial value does not pass through
    // here. From then on each edit, even a single character, drops the preview, and the warnings
    // are refreshed because they belonged to it.
    connect(edRuta, &QLineEdit::textChanged, this, [this] {
        m_datos->AnularPrevisualizacion();
        mostrarAdvertencias();
    });
    // The id is copied when the look-up confirms a change. Until then IdAlmacen keeps its initial
    // 0, which stands for no warehouse chosen; the series below works the same way.
    connect(edAlmacen, &TnxDBEditLookup::OnConfirmarCambios, this,
            [this] { m_datos->IdAlmacen = edAlmacen->Resultado().Valor(QStringLiteral("IDALMACENES")).toInt(); });
    connect(edSerie, &TnxDBEditLookup::OnConfirmarCambios, this,
            [this] { m_datos->IdSerie = edSerie->Resultado().Valor(QStringLiteral("IDSERIESDOCUMENTOS")).toInt(); });
    // Previsualizar handles only ErrorFicheroMahou by itself; any other exception leaves it and
    // reaches Proteger, as do those from Confirmar. Qt does not support exceptions that escape
    // from a slot.
    connect(btPrevisualizar, &QPushButton::clicked, this, [this] { Proteger([&] { Previsualizar(); }); });
    connect(btConfirmar, &QPushButton::clicked, this, [this] { Proteger([&] { Confirmar(); }); });
    connect(btCerrar, &QPushButton::clicked, this, &QDialog::reject);
    // The opener is set for the class, not for this form, and may be called after the dialog is
    // gone. It captures nothing, so it does not depend on the form's lifetime.
    TDatosImportacion::InstalarAbrirDocumento(
        [](const QString &ruta) { return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta)); });
}

// Defined here because deleting through the unique_ptr needs the complete TDatosImportacion, which
// this source includes.
TFormImportacionMahou::~TFormImportacionMahou() = default;

QString TFormImportacionMahou::CarpetaInicial()
{
    const QSettings ini(CarpetaModulo::RutaIni(kFicheroIni), QSettings::IniFormat);
    const QString ultima = ini.value(kClaveUltimaRuta).toString();
    // Checked at each start, since a remembered folder may have been deleted or be on a drive that
    // is no longer connected.
    if (!ultima.isEmpty() && QFileInfo(ultima).isDir())
        return ultima;
    return QCoreApplication::applicationDirPath();
}

// Returns true when the reading raised no file error. That includes a folder without the files,
// which gives empty tables and no message.
bool TFormImportacionMahou::Previsualizar()
{
    {
        // The folder is remembered for the next import.
        QSettings ini(CarpetaModulo::RutaIni(kFicheroIni), QSettings::IniFormat);
        // Only a folder that exists is stored, so a mistyped path does not replace the last good
        // one. The settings object ends with this block, before the files are read, so the folder
        // is remembered even if the preview then fails.
        if (QFileInfo(edRuta->text()).isDir())
            ini.setValue(kClaveUltimaRuta, edRuta->text());
    }
    try {
        m_datos->Previsualizar(edRuta->text());
    } catch (const ErrorFicheroMahou &e) {
        // Refreshed on failure too, so that the box shows what the data object holds now and not
        // the result of an earlier preview.
        mostrarAdvertencias();
        AvisoErrorTitulo(M::TituloVentana, M::BotonPrevisualizar, TextoExcepcion(e));
        return false;
    }
    mostrarAdvertencias();
    return true;
}

// The box holds a copy of the text and does not follow the data object, so this must be called
// after whatever may change Advertencias. With an empty list both widgets are hidden and leave
// their space to the grids.
void TFormImportacionMahou::mostrarAdvertencias()
{
    const QStringList &a = m_datos->Advertencias;
    txAdvertencias->setPlainText(a.join(QLatin1Char('\n')));
    lbAdvertencias->setVisible(!a.isEmpty());
    txAdvertencias->setVisible(!a.isEmpty());
}

bool TFormImportacionMahou::Confirmar()
{
    // Nothing happens until a preview was made.
    if (!m_datos->Previsualizado())
        return false;
    // The data object makes the remaining checks, on the warehouse and the series, and its answer
    // is passed on. The button ignores the result, and the dialog stays open either way.
    return m_datos->Confirmar();
}

// Registers a function, not a window: each opening builds a new form with its own data object, so
// no preview or selection carries over from the last one. exec blocks until the dialog closes, and
// only then is the local form destroyed.
void RegistrarFormImportacionMahou()
{
    RegistroVentanas::RegistrarTile(ClavesVentana::ImportacionMahou, [] {
        Proteger([&] {
            TFormImportacionMahou f(::Datos(), QApplication::activeWindow());
            f.exec();
        });
    });
}
