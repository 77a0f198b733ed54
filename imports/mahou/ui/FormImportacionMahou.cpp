#include "imports/mahou/ui/FormImportacionMahou.h"
#include "core/Dialogos.h"
#include "core/RegistroVentanas.h"
#include "db/Datos.h"
#include "db/ErroresBD.h"
#include "imports/mahou/DatosImportacion.h"
#include "imports/mahou/MensajesImportacion.h"
#include "ui/common/TnxDBEditLookup.h"
#include "ui/common/TnxDBGrid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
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
    edRuta = new QLineEdit(QCoreApplication::applicationDirPath(), this);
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

    auto *partes = new QSplitter(Qt::Vertical, this);
    grCabeceras = new TnxDBGrid(partes);
    grCabeceras->setObjectName(QStringLiteral("grCabeceras"));
    grCabeceras->setDataSource(&m_datos->RxVistaCabeceras);
    grLineas = new TnxDBGrid(partes);
    grLineas->setObjectName(QStringLiteral("grLineas"));
    grLineas->setDataSource(&m_datos->RxVistaLineas);
    l->addWidget(partes, 1);
    lbAdvertencias = new QLabel(M::TituloAdvertencias, this);
    lbAdvertencias->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0); font-weight: bold;"));
    txAdvertencias = new QPlainTextEdit(this);
    txAdvertencias->setObjectName(QStringLiteral("txAdvertencias"));
    txAdvertencias->setReadOnly(true);
    txAdvertencias->setMaximumHeight(txAdvertencias->fontMetrics().height() * 6);
    l->addWidget(lbAdvertencias);
    l->addWidget(txAdvertencias);
    mostrarAdvertencias();

    auto *botones = new QHBoxLayout;
    btPrevisualizar = new QPushButton(M::BotonPrevisualizar, this);
    btConfirmar = new QPushButton(M::BotonConfirmar, this);
    btCerrar = new QPushButton(M::BotonCerrar, this);
    botones->addStretch(1);
    botones->addWidget(btPrevisualizar);
    botones->addWidget(btConfirmar);
    botones->addWidget(btCerrar);
    l->addLayout(botones);

    connect(btRuta, &QPushButton::clicked, this, [this] {
        const QString d = QFileDialog::getExistingDirectory(this, M::EtiquetaRuta, edRuta->text());
        if (!d.isEmpty())
            edRuta->setText(d);
    });
    connect(edRuta, &QLineEdit::textChanged, this, [this] {
        m_datos->AnularPrevisualizacion();
        mostrarAdvertencias();
    });
    connect(edAlmacen, &TnxDBEditLookup::OnConfirmarCambios, this,
            [this] { m_datos->IdAlmacen = edAlmacen->Resultado().Valor(QStringLiteral("IDALMACENES")).toInt(); });
    connect(edSerie, &TnxDBEditLookup::OnConfirmarCambios, this,
            [this] { m_datos->IdSerie = edSerie->Resultado().Valor(QStringLiteral("IDSERIESDOCUMENTOS")).toInt(); });
    connect(btPrevisualizar, &QPushButton::clicked, this, [this] { Proteger([&] { Previsualizar(); }); });
    connect(btConfirmar, &QPushButton::clicked, this, [this] { Proteger([&] { Confirmar(); }); });
    connect(btCerrar, &QPushButton::clicked, this, &QDialog::reject);
    TDatosImportacion::InstalarAbrirDocumento(
        [](const QString &ruta) { return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta)); });
}

TFormImportacionMahou::~TFormImportacionMahou() = default;

bool TFormImportacionMahou::Previsualizar()
{
    try {
        m_datos->Previsualizar(edRuta->text());
    } catch (const ErrorFicheroMahou &e) {
        mostrarAdvertencias();
        AvisoErrorTitulo(M::TituloVentana, M::BotonPrevisualizar, TextoExcepcion(e));
        return false;
    }
    mostrarAdvertencias();
    return true;
}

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
    return m_datos->Confirmar();
}

void RegistrarFormImportacionMahou()
{
    RegistroVentanas::RegistrarTile(ClavesVentana::ImportacionMahou, [] {
        Proteger([&] {
            TFormImportacionMahou f(::Datos(), QApplication::activeWindow());
            f.exec();
        });
    });
}
