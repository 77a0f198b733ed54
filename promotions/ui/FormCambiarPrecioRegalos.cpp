/*
 * Gathers a price, a discount and possibly a tariff, then has TMantenimientoPromociones change the
 * gift prices of the consultation's rows while a bar and a label follow the run. The radio buttons
 * and edits are read once, at the start of IniciarProceso. The tariff id travels apart from them
 * in m_tarifa, which the signals of edTarifa keep up to date. IniciarProceso goes in a fixed
 * order: check the figures, settle the tariff, ask for confirmation, run. m_completado turns true
 * only after the last of these has succeeded.
 */
#include "promotions/ui/FormCambiarPrecioRegalos.h"
#include "promotions/ui/ControlesPromociones.h"
#include "promotions/MantenimientoPromociones.h"
#include "promotions/MensajesPromociones.h"
#include "core/Dialogos.h"
#include "db/ErroresBD.h"
#include "ui/common/ControlesEntrada.h"
#include "ui/common/FormAyudaRapida.h"
#include "ui/common/TnxDBEditLookup.h"

#include <QApplication>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace MensajesPromociones;

// Builds the form and wires it. No database change happens here; that waits for IniciarProceso.
TFormCambiarPrecioRegalos::TFormCambiarPrecioRegalos(TMantenimientoPromociones &man, QWidget *padre)
    : QDialog(padre), m_man(man)
{
    setWindowTitle(TituloCambiarPrecioRegalos);
    auto *principal = new QVBoxLayout(this);
    auto *gTipo = new QGroupBox(QStringLiteral("1 - Tipo Precio"), this);
    auto *vTipo = new QVBoxLayout(gTipo);
    rbManual = new QRadioButton(QStringLiteral("Precio Manual"), gTipo);
    rbTarifa = new QRadioButton(QStringLiteral("Según Tarifa"), gTipo);
    rbManual->setChecked(true);
    auto *f = new QFormLayout;
    // The starting figures use a decimal comma and stand for price 0 and discount 100.
    edPrecio = new QLineEdit(QStringLiteral("0,00"), gTipo);
    edDto = new QLineEdit(QStringLiteral("100,00"), gTipo);
    edPrecio->setProperty("decimal", true);
    edDto->setProperty("decimal", true);
    edTarifa = new TnxDBEditLookup(gTipo);
    ConfigurarLookupPromociones(*edTarifa, LookupPromociones::Tarifas);
    vTipo->addWidget(rbManual);
    vTipo->addWidget(rbTarifa);
    f->addRow(QStringLiteral("Precio"), edPrecio);
    f->addRow(QStringLiteral("Dto"), edDto);
    f->addRow(QStringLiteral("Tarifa"), edTarifa);
    vTipo->addLayout(f);
    principal->addWidget(gTipo);
    auto *gTarifa = new QGroupBox(QStringLiteral("2 - Tarifa"), this);
    auto *vTarifa = new QVBoxLayout(gTarifa);
    rbTarifaCliente = new QRadioButton(QStringLiteral("Tarifa del Cliente"), gTarifa);
    rbTarifaSeleccionada = new QRadioButton(QStringLiteral("Tarifa Seleccionada"), gTarifa);
    rbTarifaCliente->setChecked(true);
    vTarifa->addWidget(rbTarifaCliente);
    vTarifa->addWidget(rbTarifaSeleccionada);
    principal->addWidget(gTarifa);
    // Manual mode enables the price and disables the tariff field and the second group; tariff
    // mode does the reverse. The discount is left out because it applies in both modes.
    auto alCambiarTipo = [this, gTarifa] {
        const bool manual = rbManual->isChecked();
        edPrecio->setEnabled(manual);
        edTarifa->setEnabled(!manual);
        gTarifa->setEnabled(!manual);
    };
    // Listening to rbManual alone is enough: the two buttons share a parent and exclude each
    // other, so choosing either one toggles it. rbManual was checked before this connection
    // existed, hence the direct call that sets the first state.
    connect(rbManual, &QRadioButton::toggled, this, alCambiarTipo);
    alCambiarTipo();
    progreso = new QProgressBar(this);
    progreso->setRange(0, 1);
    progreso->setValue(0);
    etiqueta = new QLabel(this);
    principal->addWidget(progreso);
    principal->addWidget(etiqueta);
    principal->addLayout(BarraNavegador(this, {{QStringLiteral("Iniciar Proceso"), [this] { IniciarProceso(); }},
                                               {QStringLiteral("&Salir"), [this] { reject(); }}}));
    // Keeps the id of the confirmed tariff, since the edit itself holds only text. Emptying the
    // text sets the id back to null, which IniciarProceso reads as no tariff chosen.
    connect(edTarifa, &TnxDBEditLookup::OnConfirmarCambios, this,
            [this] { m_tarifa = edTarifa->Resultado().Valor(QStringLiteral("IDTARIFAS")); });
    connect(edTarifa, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.trimmed().isEmpty())
            m_tarifa = QVariant();
    });
    ControlesEntrada::Preparar(this);
    AsignarEmpresaLookups(this);
}

// F1 is consumed here. Other keys go on to QDialog, so Escape still closes the window.
void TFormCambiarPrecioRegalos::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        TFormAyudaRapida a(this);
        a.AnadirTitulo(AyudaCambioPrecios);
        a.exec();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFormCambiarPrecioRegalos::IniciarProceso()
{
    // Cleared first, so that a second run which is refused or cancelled doesn't leave Completado()
    // answering for the one before.
    m_completado = false;
    etiqueta->clear();
    CambioPrecioRegalos c;
    c.PrecioManual = rbManual->isChecked();
    c.Precio = edPrecio->text();
    c.Dto = edDto->text();
    c.TarifaCliente = rbTarifaCliente->isChecked();
    // Bad figures are refused before anything is asked or changed.
    const QString error = TMantenimientoPromociones::ErrorCambioPrecio(c);
    if (!error.isEmpty()) {
        Aviso(TituloCambioPrecios, error);
        return;
    }
    // Text typed but not yet confirmed is looked up first without a window; if m_tarifa is still
    // null, the search window opens. Both steps count on the OnConfirmarCambios handler to fill
    // m_tarifa, so it is copied into the request only after them.
    if (!c.PrecioManual && m_tarifa.isNull() && !edTarifa->text().trimmed().isEmpty())
        edTarifa->CargarDataSetResultadoSinVentana(edTarifa->text(), true);
    if (!c.PrecioManual && m_tarifa.isNull())
        edTarifa->AbrirBusqueda(ModoBusqueda::Codigo);
    c.Tarifa = m_tarifa;
    if (!ConfirmarProceso(TituloCambioPrecios, PreguntaCambioPrecios))
        return;
    const int filas = m_man.qConsultaPromociones.NumFilas();
    // The maximum is at least 1 because QProgressBar shows a range of 0 to 0 as a busy indicator.
    // With 0 rows the range is 0 to 1, with 12 rows it is 0 to 12.
    progreso->setRange(0, qMax(1, filas));
    progreso->setValue(0);
    // The row number is taken as counting from 0: with 3 rows, row 0 sets the bar to 1 and row 2
    // sets it to 3, the maximum. Events are processed so that the window repaints during the loop;
    // user input is held back, so a click can't start a second run or close the dialog in the
    // middle of this one.
    const bool hecho = m_man.CambiarPrecioRegalos(c, [this](int fila, const QString &nombre) {
        progreso->setValue(fila + 1);
        etiqueta->setText(nombre);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    if (!hecho)
        return;
    // Fills the bar even when there were no rows and the callback never moved it.
    progreso->setValue(progreso->maximum());
    QFont negrita = etiqueta->font();
    negrita.setBold(true);
    etiqueta->setFont(negrita);
    etiqueta->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    etiqueta->setText(ProcesoCompletado);
    m_completado = true;
}
