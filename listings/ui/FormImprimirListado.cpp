/*
 * Builds and runs the dialog that picks a stored template, a printer and an output, and hands the
 * job to the reports data module. Abrir loads the templates and sets the widgets, and has to
 * succeed before Ejecutar shows the window or LlamarListado accepts it unseen. A change of
 * template passes through elegirPlantilla to elegirImpresora, and Aceptar copies the widgets into
 * m_informes before it launches the report. The output is remembered in m_informes between uses:
 * done writes it and Abrir reads it back.
 */
#include "listings/ui/FormImprimirListado.h"
#include "listings/DatosInformes.h"
#include "listings/MensajesListados.h"
#include "core/Dialogos.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/ErroresBD.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace MensajesListados;

TFormImprimirListado::TFormImprimirListado(QWidget *padre)
    : TFormImprimirListado(DatosSesion().BaseDatosTesela8, Datos().GrupoEmpresasActual(), DatosInformes(), padre)
{
}

// The connection and the reports module are held by reference, so both must outlive the dialog.
TFormImprimirListado::TFormImprimirListado(FbConexion &c, int grupoEmpresas, TDatosInformes &informes, QWidget *padre)
    : QDialog(padre), m_c(c), m_grupo(grupoEmpresas), m_informes(informes)
{
    construir();
}

void TFormImprimirListado::construir()
{
    setWindowTitle(kTituloVentana);
    auto *principal = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_listado = new QComboBox(this);
    m_listado->setObjectName(QStringLiteral("Listado"));
    form->addRow(kListado, m_listado);
    m_observaciones = new QLabel(kObservaciones, this);
    m_observaciones->setWordWrap(true);
    form->addRow(m_observaciones);
    m_etiquetaImpresora = new QLabel(kImpresoraActual + kPredeterminada, this);
    m_opciones = new QPushButton(kOpciones, this);
    auto *filaImpresora = new QHBoxLayout;
    filaImpresora->addWidget(m_etiquetaImpresora, 1);
    filaImpresora->addWidget(m_opciones);
    form->addRow(filaImpresora);
    m_copias = new QSpinBox(this);
    m_copias->setRange(1, 999);
    form->addRow(kNumeroCopias, m_copias);
    m_bandeja = new QComboBox(this);
    m_bandeja->addItems(kBandejas);
    // Starts on the last tray. The index itself is what Aceptar hands on, so the order of
    // kBandejas carries meaning.
    m_bandeja->setCurrentIndex(int(kBandejas.size()) - 1);
    form->addRow(kBandeja, m_bandeja);
    principal->addLayout(form);

    auto *grupo = new QGroupBox(kTipoSalida, this);
    auto *g = new QHBoxLayout(grupo);
    m_pantalla = new QRadioButton(kPantalla, grupo);
    m_impresoraSalida = new QRadioButton(kImpresora, grupo);
    m_correo = new QRadioButton(kCorreo, grupo);
    g->addWidget(m_pantalla);
    g->addWidget(m_impresoraSalida);
    g->addWidget(m_correo);
    // The three buttons share one parent, so Qt keeps them exclusive: checking one clears the
    // others. salida() and setSalida() rely on that.
    m_pantalla->setChecked(true);
    principal->addWidget(grupo);

    auto *botones = new QHBoxLayout;
    m_editar = new QPushButton(kEditarListado, this);
    m_aceptar = new QPushButton(kAceptar, this);
    m_cancelar = new QPushButton(kCancelar, this);
    m_aceptar->setDefault(true);
    botones->addWidget(m_editar);
    botones->addStretch(1);
    botones->addWidget(m_aceptar);
    botones->addWidget(m_cancelar);
    principal->addLayout(botones);

    connect(m_listado, &QComboBox::currentIndexChanged, this, [this](int i) { Proteger([&] { elegirPlantilla(i); }); });
    connect(m_opciones, &QPushButton::clicked, this, [this] { Proteger([&] { opciones(); }); });
    connect(m_aceptar, &QPushButton::clicked, this, &TFormImprimirListado::Aceptar);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_editar, &QPushButton::clicked, this, &TFormImprimirListado::EditarListado);
}

bool TFormImprimirListado::Abrir()
{
    try {
        m_plantillas = PlantillasListados::Cargar(m_c, TipoListado, TipoListado2, m_grupo);
        if (m_plantillas.isEmpty()) {
            Aviso(kAviso, kNoExistenListados);
            return false;
        }
        // A count of 0 or less becomes 1; the spin box cuts anything above 999.
        m_copias->setValue(std::max(1, NumeroCopias));
        setSalida(m_informes.SalidaListado);
        const int elegida = PlantillasListados::Elegir(m_plantillas, ArchivoTipo);
        {
            // Refilling the combo would emit currentIndexChanged along the way and run
            // elegirPlantilla for passing selections. Signals stay blocked here, and the call
            // after the block does the work once.
            const QSignalBlocker b(m_listado);
            m_listado->clear();
            for (const PlantillaListado &p : m_plantillas)
                m_listado->addItem(p.Nombre);
            m_listado->setCurrentIndex(elegida);
        }
        elegirPlantilla(elegida);
        return true;
    } catch (const AbortoSilencioso &) {
        return false;
    } catch (const std::exception &e) {
        CajaError(kTituloVentana, kErrorApertura + TextoExcepcion(e));
        return false;
    }
}

int TFormImprimirListado::Ejecutar()
{
    if (!Abrir())
        return QDialog::Rejected;
    return exec();
}

// The output given replaces the remembered one that Abrir has just set. Aceptar ends in done, so
// this value is also what the next Abrir starts from.
void TFormImprimirListado::LlamarListado(int ValorPrevListar)
{
    if (!Abrir())
        return;
    setSalida(ValorPrevListar);
    Aceptar();
}

int TFormImprimirListado::plantillaElegida() const
{
    // It is -1 while the combo is empty, which is why the callers check the range before indexing
    // m_plantillas.
    return m_listado->currentIndex();
}

int TFormImprimirListado::copias() const
{
    return m_copias->value();
}

int TFormImprimirListado::salida() const
{
    return m_impresoraSalida->isChecked() ? 1 : m_correo->isChecked() ? 2 : 0;
}

void TFormImprimirListado::setSalida(int s)
{
    (s == 1 ? m_impresoraSalida : s == 2 ? m_correo : m_pantalla)->setChecked(true);
}

void TFormImprimirListado::elegirPlantilla(int i)
{
    if (i < 0 || i >= m_plantillas.size())
        return;
    m_observaciones->setText(kObservaciones + m_plantillas.at(i).Observaciones);
    // Each template may name its own printer, so changing template discards a printer picked
    // earlier in opciones.
    elegirImpresora();
}

void TFormImprimirListado::elegirImpresora()
{
    const int i = plantillaElegida();
    if (i < 0 || i >= m_plantillas.size())
        return;
    MotorListados *motor = m_informes.motor();
    // Without an engine there are no printers and no default to offer; the label then falls back
    // to the default-printer text whenever m_impresora ends up empty.
    const QStringList instaladas = motor ? motor->impresoras() : QStringList();
    const QString predeterminada = motor ? motor->impresoraPredeterminada() : QString();
    m_impresora = PlantillasListados::ElegirImpresora(instaladas, m_plantillas.at(i).ImpresoraDefecto, predeterminada);
    m_etiquetaImpresora->setText(kImpresoraActual + (m_impresora.isEmpty() ? kPredeterminada : m_impresora));
}

// The QPrinter carries the current choices into the system dialog and the new ones out. Just the
// printer name and the number of copies are kept; other settings made there end with the local
// object. Cancelling leaves everything as it was.
void TFormImprimirListado::opciones()
{
    QPrinter p(QPrinter::HighResolution);
    if (!m_impresora.isEmpty())
        p.setPrinterName(m_impresora);
    p.setCopyCount(m_copias->value());
    QPrintDialog d(&p, this);
    if (d.exec() != QDialog::Accepted)
        return;
    m_impresora = p.printerName();
    m_copias->setValue(std::max(1, p.copyCount()));
    m_etiquetaImpresora->setText(kImpresoraActual + (m_impresora.isEmpty() ? kPredeterminada : m_impresora));
}

void TFormImprimirListado::Aceptar()
{
    // Keeps a second click from launching the report again while the first is still running.
    m_aceptar->setEnabled(false);
    Proteger([&] {
        const int i = plantillaElegida();
        if (i < 0 || i >= m_plantillas.size())
            return;
        const PlantillaListado &p = m_plantillas.at(i);
        const int copias = std::max(1, m_copias->value());
        m_informes.TituloListado = p.Nombre;
        m_informes.Bandeja = m_bandeja->currentIndex();
        m_informes.NumeroCopias = copias;
        m_informes.Impresora = m_impresora;
        MotorListados *motor = m_informes.motor();
        // indexOf gives -1 when the printer is not in the engine's list, the same value used when
        // there is no engine.
        m_informes.IndiceImpresora = motor ? int(motor->impresoras().indexOf(m_impresora)) : -1;
        switch (salida()) {
        case 1:
            m_informes.ImprimirListado(p.Listado);
            break;
        case 2:
            // The PDF path has to be in place before the preview call, since the engine writes the
            // file as part of previewing.
            m_informes.FicheroPdf = PlantillasListados::RutaCorreo(p.Nombre);
            m_informes.PrevisualizarListado(p.Listado);
            break;
        default:
            try {
                m_informes.PrevisualizarListado(p.Listado);
            } catch (const std::exception &e) {
                CajaError(kTituloVentana, kErrorPantalla + TextoExcepcion(e));
            }
            break;
        }
    });
    m_aceptar->setEnabled(true);
    accept();
}

void TFormImprimirListado::EditarListado()
{
    const int i = plantillaElegida();
    // Taken by value before the window closes, so the launch below does not depend on the list. An
    // index out of range gives an empty template.
    const PlantillaListado p = (i >= 0 && i < m_plantillas.size()) ? m_plantillas.at(i) : PlantillaListado();
    try {
        reject();
    } catch (...) {
    }
    if (i >= 0 && m_informes.LanzarInformesAnexos)
        Proteger([&] { m_informes.LanzarInformesAnexos(80, p.TipoListado, p.IdListados, false); });
}

void TFormImprimirListado::done(int r)
{
    // Both accept and reject end here, so the output is remembered even when the user cancels.
    m_informes.SalidaListado = salida();
    QDialog::done(r);
}
