/*
 * Runs the dialog that copies one customer's promotions to other customers. Picking the source
 * customer reloads the preview grid, which reads a set belonging to the maintenance object passed
 * in, so that object must outlive the dialog. The target is either a range of customer codes or a
 * promotion group, and a chosen group disables the range until its field is emptied. Confirming
 * hands source, range and group to the maintenance object, keeps the returned id for the caller
 * and closes.
 */
#include "promotions/ui/FormDuplicarPromocionesCliente.h"
#include "promotions/ui/ControlesPromociones.h"
#include "promotions/MantenimientoPromociones.h"
#include "promotions/MensajesPromociones.h"
#include "core/Dialogos.h"
#include "db/ErroresBD.h"
#include "ui/common/ControlesEntrada.h"
#include "ui/common/TnxDBEditLookup.h"
#include "ui/common/TnxDBGrid.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace MensajesPromociones;

TFormDuplicarPromocionesCliente::TFormDuplicarPromocionesCliente(TMantenimientoPromociones &man, int IdCliente, QWidget *padre)
    : QDialog(padre), m_man(man)
{
    setWindowTitle(TituloDuplicarPromocionesCliente);
    resize(760, 560);
    auto *principal = new QVBoxLayout(this);
    auto *fila = new QHBoxLayout;
    auto *et = new QLabel(QStringLiteral("Duplicar Promociones del Cliente:"), this);
    edCliente = new TnxDBEditLookup(this);
    ConfigurarLookup(*edCliente, TablaLookup::Clientes);
    et->setBuddy(edCliente);
    fila->addWidget(et);
    fila->addWidget(edCliente, 1);
    principal->addLayout(fila);
    rejilla = new TnxDBGrid(this);
    rejilla->setObjectName(QStringLiteral("RejillaPromocionesCliente"));
    rejilla->setDataSource(&m_man.RxPromocionesCliente);
    rejilla->setColumnas({{QStringLiteral("SELECCIONADA"), 80, QStringLiteral("Seleccionada")},
                          {QStringLiteral("FECHA_INICIO"), 80, QStringLiteral("Fecha Inicio")},
                          {QStringLiteral("FECHA_FIN"), 80, QStringLiteral("Fecha Fin")},
                          {QStringLiteral("NOMBRE"), 200, QStringLiteral("Promoción")},
                          {QStringLiteral("NOMBRECAMPANIA"), 180, QStringLiteral("Campaña")}});
    principal->addWidget(rejilla, 1);

    auto *destino = new QHBoxLayout;
    grupoRango = new QGroupBox(QStringLiteral(" Duplicar a los Clientes "), this);
    auto *fRango = new QFormLayout(grupoRango);
    edDesde = new TnxDBEditLookup(grupoRango);
    edHasta = new TnxDBEditLookup(grupoRango);
    ConfigurarLookup(*edDesde, TablaLookup::Clientes);
    ConfigurarLookup(*edHasta, TablaLookup::Clientes);
    fRango->addRow(QStringLiteral("Cliente Desde"), edDesde);
    fRango->addRow(QStringLiteral("Cliente Hasta"), edHasta);
    destino->addWidget(grupoRango);
    auto *gGrupo = new QGroupBox(QStringLiteral("Aplicar a Grupo Promoción"), this);
    auto *hGrupo = new QHBoxLayout(gGrupo);
    edGrupo = new TnxDBEditLookup(gGrupo);
    ConfigurarLookupPromociones(*edGrupo, LookupPromociones::GruposPromocion);
    auto *ayuda = new QToolButton(gGrupo);
    ayuda->setText(QStringLiteral("?"));
    hGrupo->addWidget(edGrupo, 1);
    hGrupo->addWidget(ayuda);
    destino->addWidget(gGrupo);
    principal->addLayout(destino);
    principal->addLayout(BarraNavegador(this, {{QStringLiteral("Confirmar"), [this] { Confirmar(); }},
                                               {QStringLiteral("&Salir"), [this] { reject(); }}}));

    connect(ayuda, &QToolButton::clicked, this, [this] { CajaInformacion(TituloDuplicarPromocionesCliente, AyudaGrupoPromocion); });
    connect(edCliente, &TnxDBEditLookup::OnConfirmarCambios, this,
            [this] { Proteger([&] { cargar(edCliente->Resultado().Valor(QStringLiteral("IDCLIENTES")).toInt()); }); });
    // The group id is kept here rather than read at confirmation. The range box is disabled but
    // keeps its codes, so emptying the group brings back the same range.
    connect(edGrupo, &TnxDBEditLookup::OnConfirmarCambios, this, [this] {
        m_grupo = edGrupo->Resultado().Valor(QStringLiteral("IDPROMOCIONES_GRUPOS"));
        grupoRango->setEnabled(false);
    });
    // Emptying the group, by hand or from ElegirGrupo, goes through here. A field holding just
    // spaces counts as empty, and a null m_grupo means no group.
    connect(edGrupo, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.trimmed().isEmpty()) {
            m_grupo = QVariant();
            grupoRango->setEnabled(true);
        }
    });
    ControlesEntrada::Preparar(this);
    AsignarEmpresaLookups(this);
    // The range starts from the first customer to the last. With IdCliente 0 there is no source
    // yet, and Confirmar does nothing until a customer is picked.
    Proteger([&] {
        const auto [primero, ultimo] = m_man.PrimerYUltimoCliente();
        edDesde->setText(primero);
        edHasta->setText(ultimo);
        cargar(IdCliente);
    });
}

// Keeps m_cliente and the grid on the same customer: Confirmar copies from m_cliente, not from the
// text in the field.
void TFormDuplicarPromocionesCliente::cargar(int IdCliente)
{
    m_cliente = IdCliente;
    m_man.AbrirPromocionesCliente(IdCliente);
}

void TFormDuplicarPromocionesCliente::ElegirCliente(const QString &codigo)
{
    edCliente->CargarDataSetResultadoSinVentana(codigo, true);
}

void TFormDuplicarPromocionesCliente::ElegirGrupo(const QString &codigo)
{
    if (codigo.trimmed().isEmpty()) {
        // Clearing the text fires textChanged, whose handler drops m_grupo and enables the range
        // again.
        edGrupo->clear();
        return;
    }
    edGrupo->CargarDataSetResultadoSinVentana(codigo, true);
}

void TFormDuplicarPromocionesCliente::Confirmar()
{
    if (m_cliente == 0)
        return;
    const int id = m_man.DuplicarPromocionesCliente(m_cliente, edDesde->text().trimmed(), edHasta->text().trimmed(), m_grupo);
    // A result of 0 leaves UltimaCopia as it was, and the window closes in either case; the caller
    // reads UltimaCopia after exec.
    if (id != 0)
        m_ultima = id;
    accept();
}
