/*
 * Runs the steps that operator export windows have in common, leaving the data and the files to
 * the derived window. The constructor starts the export frame, builds the controls and fills them
 * from the registry row. Preparar stores the edited fields, lets the frame prepare, and then has
 * the derived window open its data, which unlocks the export button. Exportar asks the derived
 * window for its check and options and hands the frame a callback that writes the files. The
 * registry row and the frame's period are the state these steps share.
 */
#include "operators/ui/FormExportarOperador.h"
#include "core/Dialogos.h"
#include "db/ErroresBD.h"
#include "operators/DatosOperadores.h"
#include "operators/MensajesOperadores.h"
#include "operators/TablaOperadores.h"
#include "ui/common/ControlesEntrada.h"
#include "ui/common/TnxDBEditLookup.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace M = MensajesOperadores;

TFormExportarOperador::TFormExportarOperador(TDatosOperadores &datos, int IdOperador, QWidget *padre)
    : QDialog(padre), m_datos(datos), m_marco(std::make_unique<TMarcoExportacion>(datos, IdOperador))
{
    // An id outside the table leaves the title empty instead of failing.
    const OperadorFijo *o = TablaOperadores::Buscar(IdOperador);
    setWindowTitle(o ? o->TituloVentana : QString());
    // Wide enough for its grids also where the desktop does not maximise
    // it (and when the user restores it).
    resize(1180, 700);
    setWindowState(windowState() | Qt::WindowMaximized);
    // The frame is started before any control is filled, because mostrarRegistro reads the period
    // from it.
    m_marco->Iniciar();

    auto *l = new QVBoxLayout(this);
    auto *nombre = new QLabel(m_datos.tAlcoholOperadores.Valor(QStringLiteral("NOMBRE_ALOP")).toString(), this);
    nombre->setObjectName(QStringLiteral("lbNombreOperador"));
    QFont f = nombre->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    nombre->setFont(f);
    l->addWidget(nombre);

    auto *campos = new QFormLayout;
    edConcesionario = new QLineEdit(this);
    edConcesionario->setMaxLength(20);
    campos->addRow(M::EtiquetaConcesionario, edConcesionario);
    edFabricante = new TnxDBEditLookup(this);
    edFabricante->setSQL(TDatosOperadores::SqlLookupFabricantes());
    edFabricante->setFormatoCampos({QStringLiteral("CODIGO@4@Código"), QStringLiteral("NOMBRE@35@Nombre")});
    edFabricante->Caption_Ventana = M::EtiquetaFabricante;
    lbNombreFabricante = new QLabel(this);
    auto *fila = new QHBoxLayout;
    fila->addWidget(edFabricante);
    fila->addWidget(lbNombreFabricante, 1);
    campos->addRow(M::EtiquetaFabricante, fila);
    deDesde = new QDateEdit(this);
    deHasta = new QDateEdit(this);
    for (QDateEdit *d : {deDesde, deHasta}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    ControlesEntrada::EnlazarDesdeHasta(deDesde, deHasta);
    campos->addRow(M::EtiquetaDesde, deDesde);
    campos->addRow(M::EtiquetaHasta, deHasta);
    l->addLayout(campos);

    // An empty layout with all the spare height. The derived constructor fills it, since virtual
    // calls made from this constructor would not reach the derived class.
    m_contenido = new QVBoxLayout;
    l->addLayout(m_contenido, 1);

    auto *botones = new QHBoxLayout;
    btPreparar = new QPushButton(M::BotonPreparar, this);
    btExportar = new QPushButton(M::BotonExportar, this);
    btCerrar = new QPushButton(M::BotonCerrar, this);
    // Stays disabled until Preparar has succeeded once, so the button cannot export before the
    // data is open.
    btExportar->setEnabled(false);
    botones->addStretch(1);
    botones->addWidget(btPreparar);
    botones->addWidget(btExportar);
    botones->addWidget(btCerrar);
    l->addLayout(botones);

    // A confirmed manufacturer goes to the registry at once, which is why guardarCampos does not
    // handle it.
    connect(edFabricante, &TnxDBEditLookup::OnConfirmarCambios, this, [this] {
        Proteger([&] {
            TnxRxMemoryData &r = edFabricante->Resultado();
            m_datos.AsignarFabricante({r.Valor(QStringLiteral("IDFABRICANTES")).toInt(), r.Valor(QStringLiteral("CODIGO")).toString(),
                                       r.Valor(QStringLiteral("NOMBRE")).toString()});
            lbNombreFabricante->setText(r.Valor(QStringLiteral("NOMBRE")).toString());
        });
    });
    // The slots run inside Proteger, so an error raised by the work is dealt with there and does
    // not escape into Qt's event loop.
    connect(btPreparar, &QPushButton::clicked, this, [this] { Proteger([&] { Preparar(); }); });
    connect(btExportar, &QPushButton::clicked, this, [this] { Proteger([&] { Exportar(); }); });
    connect(btCerrar, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it writes to controls that must already exist.
    mostrarRegistro();
}

TFormExportarOperador::~TFormExportarOperador() = default;

void TFormExportarOperador::mostrarRegistro()
{
    const TnxIBDataSet &t = m_datos.tAlcoholOperadores;
    edConcesionario->setText(t.Valor(QStringLiteral("CODIGO_CONCESIONARIO_ALOP")).toString());
    edFabricante->setText(t.Valor(QStringLiteral("CODIGOFABRICANTESLOOKUP")).toString());
    lbNombreFabricante->setText(t.Valor(QStringLiteral("NOMBREFABRICANTESLOOKUP")).toString());
    const PeriodoExportacion p = m_marco->Periodo();
    deDesde->setDate(p.Desde);
    deHasta->setDate(p.Hasta);
}

// Moves the dealer code and both dates from the controls to the registry row and the frame.
// Iniciar runs again first, before the row is written.
void TFormExportarOperador::guardarCampos()
{
    m_marco->Iniciar();
    m_datos.tAlcoholOperadores.SetValor(QStringLiteral("CODIGO_CONCESIONARIO_ALOP"), edConcesionario->text());
    m_marco->FijarPeriodo(deDesde->date(), deHasta->date());
}

bool TFormExportarOperador::Preparar()
{
    guardarCampos();
    // Checked after the fields are stored, so what the user typed is kept in the row even when the
    // manufacturer is missing. An id of 0 means none is chosen.
    if (m_marco->IdFabricante() == 0) {
        Aviso(windowTitle(), M::FaltaFabricante);
        return false;
    }
    if (!m_marco->Preparar())
        return false;
    // Reads the period back from the frame instead of the date controls, so the data matches what
    // was prepared. If this throws, the next line is skipped and the button is not enabled.
    AbrirDatos(m_marco->Periodo(), m_marco->IdFabricante());
    btExportar->setEnabled(true);
    return true;
}

bool TFormExportarOperador::Exportar()
{
    if (!PuedeExportar())
        return false;
    TMarcoExportacion::Opciones o;
    o.UnFichero = UnFichero();
    // Called after UnFichero has been applied, so a derived window can override that value too.
    AjustarOpciones(o);
    const bool hecho = m_marco->Exportar(
        [this](const QString &carpeta, const FormateadorExportacion &f) { return EscribirFicheros(carpeta, f); }, o);
    // Does not look at `hecho`: a cancelled export closes the window as well, unless the derived
    // window says otherwise. An exception leaves before this point and the window stays open.
    if (CerrarTrasExportar())
        accept();
    return hecho;
}
