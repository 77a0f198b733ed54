/*
 * Builds and runs the dialog that enters a new open promotion: a header bound to the record, the
 * choice between units and minimum monthly sales, and the grids of promoted and gift articles. The
 * constructor calls m_alta.Iniciar, binds the controls to m_alta.Promocion, connects the signals
 * and only then shows the fields and applies the enabling rules. Handlers of the lookups pass the
 * chosen row to m_alta or m_man, and refrescar brings the controls into line with what m_alta
 * allows. ConfirmarCambios closes the dialog only when m_alta.Confirmar succeeds.
 */
#include "promotions/ui/FormAltaPromocionesAbiertas.h"
#include "promotions/ui/ControlesPromociones.h"
#include "promotions/ui/EnlaceCampos.h"
#include "promotions/ui/FormPromocionesMeses.h"
#include "promotions/ui/FormSeleccionArticulosPromocion.h"
#include "promotions/DatosPromociones.h"
#include "promotions/MantenimientoPromociones.h"
#include "promotions/MensajesPromociones.h"
#include "core/Dialogos.h"
#include "db/ErroresBD.h"
#include "db/TnxIBDataSet.h"
#include "ui/common/ControlesEntrada.h"
#include "ui/common/TnxDBEditLookup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

using namespace MensajesPromociones;

namespace {
QTableView *rejillaSet(ModeloArticulosPromocion &m, QWidget *padre)
{
    auto *t = new QTableView(padre);
    // The model has to be set before the column settings below, because the header has no sections
    // to hide or stretch until then.
    t->setModel(&m);
    t->setColumnHidden(ModeloArticulosPromocion::ColSeleccion, true);
    t->horizontalHeader()->setSectionResizeMode(ModeloArticulosPromocion::ColNombre, QHeaderView::Stretch);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One line at a time, in keeping with the delete methods, which remove only the current row.
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    return t;
}

QToolButton *botonAyuda(QWidget *padre, const QString &texto)
{
    auto *b = new QToolButton(padre);
    b->setText(QStringLiteral("?"));
    // The text is copied into the handler, which runs long after this function has ended.
    QObject::connect(b, &QToolButton::clicked, padre, [texto] { CajaInformacion(TituloAltaPromocionesAbiertas, texto); });
    return b;
}
}

TFormAltaPromocionesAbiertas::TFormAltaPromocionesAbiertas(TMantenimientoPromociones &man, QWidget *padre)
    : QDialog(padre), m_man(man), m_alta(man)
{
    setWindowTitle(TituloAltaPromocionesAbiertas);
    resize(1100, 760);
    m_alta.Iniciar();
    // This same dataset feeds the field bindings and, further down, the signal that re-evaluates
    // the enabling rules.
    TnxIBDataSet &p = m_alta.Promocion();
    auto *principal = new QVBoxLayout(this);

    // ---- header
    m_enlace = new EnlaceCampos(p, this);
    auto *cab = new QGroupBox(this);
    auto *f = new QFormLayout(cab);
    edCampania = new TnxDBEditLookup(cab);
    ConfigurarLookupPromociones(*edCampania, LookupPromociones::Campanias);
    // Code and name are read back from the record, so they change when AsignarCampania writes it
    // and not from what is typed in the lookup. Customer and group work the same way.
    m_enlace->mostrarTexto(edCampania, QStringLiteral("CODIGOCAMPANIA"));
    auto *nombreCampania = new QLabel(cab);
    m_enlace->etiqueta(nombreCampania, QStringLiteral("NOMBRECAMPANIA"));
    auto *filaCampania = new QHBoxLayout;
    filaCampania->addWidget(edCampania);
    filaCampania->addWidget(nombreCampania, 1);
    f->addRow(QStringLiteral("Campaña"), filaCampania);
    edCodigo = new QLineEdit(cab);
    edCodigo->setMaxLength(4);   // the valuation listings carry four characters
    edNombre = new QLineEdit(cab);
    edNombre->setMaxLength(50);
    m_enlace->texto(edCodigo, QStringLiteral("CODIGO"));
    m_enlace->texto(edNombre, QStringLiteral("NOMBRE"));
    f->addRow(QStringLiteral("Código"), edCodigo);
    f->addRow(QStringLiteral("Nombre"), edNombre);
    f->addRow(QStringLiteral("Desde"), FilaFechasPromocion(*m_enlace, cab));
    edCliente = new TnxDBEditLookup(cab);
    ConfigurarLookup(*edCliente, TablaLookup::Clientes);
    m_enlace->mostrarTexto(edCliente, QStringLiteral("CODIGOCLIENTE"));
    auto *nombreCliente = new QLabel(cab);
    m_enlace->etiqueta(nombreCliente, QStringLiteral("NOMBRECLIENTE"));
    auto *filaCliente = new QHBoxLayout;
    filaCliente->addWidget(edCliente);
    filaCliente->addWidget(nombreCliente, 1);
    f->addRow(QStringLiteral("Cliente"), filaCliente);
    edGrupo = new TnxDBEditLookup(cab);
    ConfigurarLookupPromociones(*edGrupo, LookupPromociones::GruposPromocion);
    m_enlace->mostrarTexto(edGrupo, QStringLiteral("CODIGOGRUPOPROMOCION"));
    auto *nombreGrupo = new QLabel(cab);
    m_enlace->etiqueta(nombreGrupo, QStringLiteral("NOMBREGRUPOPROMOCION"));
    auto *filaGrupo = new QHBoxLayout;
    filaGrupo->addWidget(edGrupo);
    filaGrupo->addWidget(nombreGrupo, 1);
    filaGrupo->addWidget(botonAyuda(cab, AyudaGrupoPromocion));
    f->addRow(QStringLiteral("Aplicar a Grupo Promo."), filaGrupo);
    auto *activa = new QCheckBox(QStringLiteral("Promoción en vigor (activa)"), cab);
    m_enlace->casilla(activa, QStringLiteral("PROMOCION_ACTIVA_SN"));
    f->addRow(activa);
    f->addRow(FilaParticipacion(*m_enlace, cab, TituloAltaPromocionesAbiertas));
    auto *notas = new QPlainTextEdit(cab);
    notas->setMaximumHeight(50);
    m_enlace->notas(notas, QStringLiteral("OBSERVACIONES"));
    f->addRow(QStringLiteral("Observaciones"), notas);
    principal->addWidget(cab);

    // ---- mode
    auto *filaModo = new QHBoxLayout;
    // Qt makes radio buttons with the same parent exclude each other. These two belong to the
    // dialog and the four of the bulk selection to panelMasiva, so the two choices do not
    // interfere.
    rbUnidades = new QRadioButton(QStringLiteral(" Por UNIDADES"), this);
    rbVentaMes = new QRadioButton(QStringLiteral(" Por VENTA MÍNIMA / MES"), this);
    // Checked before toggled is connected: ElegirModo ends in refrescar, which uses panels and
    // lookups that have not been created at this point.
    rbUnidades->setChecked(true);
    filaModo->addWidget(rbUnidades);
    filaModo->addWidget(rbVentaMes);
    // This widget and m_filaVentaMes hold the fields of one mode each; refrescar shows one and
    // hides the other.
    m_filaUnidades = new QWidget(this);
    auto *hu = new QHBoxLayout(m_filaUnidades);
    edX = new QLineEdit(m_filaUnidades);
    edY = new QLineEdit(m_filaUnidades);
    m_enlace->numero(edX, QStringLiteral("CANTIDAD_ARTICULO_PROMO"));
    m_enlace->numero(edY, QStringLiteral("CANTIDAD_ARTICULO_REGALO"));
    hu->addWidget(new QLabel(QStringLiteral("Promoción"), m_filaUnidades));
    hu->addWidget(edX);
    hu->addWidget(new QLabel(QStringLiteral("X"), m_filaUnidades));
    hu->addWidget(new QLabel(QStringLiteral("Regalo"), m_filaUnidades));
    hu->addWidget(edY);
    m_filaVentaMes = new QWidget(this);
    auto *hv = new QHBoxLayout(m_filaVentaMes);
    auto *btnCalendario = new QPushButton(QStringLiteral(" ALTA VENTA MÍNIMA / MES"), m_filaVentaMes);
    etCalendario = new QLabel(m_filaVentaMes);
    m_enlace->etiqueta(etCalendario, QStringLiteral("NOMBREPROMOCIONES_MESES"));
    hv->addWidget(btnCalendario);
    hv->addWidget(etCalendario, 1);
    filaModo->addWidget(m_filaUnidades);
    filaModo->addWidget(m_filaVentaMes);
    filaModo->addStretch(1);
    principal->addLayout(filaModo);
    // One of the two buttons is enough, since any change of mode toggles this one: true means
    // minimum monthly sales, false means units.
    connect(rbVentaMes, &QRadioButton::toggled, this, [this](bool t) {
        Proteger([&] { ElegirModo(t ? TAltaPromocionesAbiertas::Modo::VentaMinimaMes : TAltaPromocionesAbiertas::Modo::Unidades); });
    });
    connect(btnCalendario, &QPushButton::clicked, this, [this] { Proteger([&] { AltaVentaMinimaMes(); }); });

    // ---- the two sets
    auto *filaSets = new QHBoxLayout;
    panelPromocionados = new QGroupBox(QStringLiteral("Artículos Promoción"), this);
    auto *vp = new QVBoxLayout(panelPromocionados);
    auto *filaArt = new QHBoxLayout;
    edArticulo = new TnxDBEditLookup(panelPromocionados);
    ConfigurarLookupPromociones(*edArticulo, LookupPromociones::Articulos);
    filaArt->addWidget(new QLabel(QStringLiteral("Artículo"), panelPromocionados));
    filaArt->addWidget(edArticulo, 1);
    auto *btnMasiva = new QPushButton(QStringLiteral("  Selección Masiva de Artículos Promoción"), panelPromocionados);
    filaArt->addWidget(btnMasiva);
    vp->addLayout(filaArt);
    panelMasiva = new QGroupBox(QStringLiteral(" Selección Masiva de Artículos Promoción "), panelPromocionados);
    auto *hm = new QHBoxLayout(panelMasiva);
    rbFamilia = new QRadioButton(QStringLiteral("  Por Familia"), panelMasiva);
    rbFabricante = new QRadioButton(QStringLiteral("  Por Fabricante"), panelMasiva);
    rbGama = new QRadioButton(QStringLiteral("  Por Gama"), panelMasiva);
    rbMarca = new QRadioButton(QStringLiteral("  Por Marca"), panelMasiva);
    rbFamilia->setChecked(true);
    edMasiva = new TnxDBEditLookup(panelMasiva);
    // Familia was checked before the buttons were connected, so no handler runs for it and its
    // lookup is configured by hand.
    ConfigurarLookupPromociones(*edMasiva, LookupPromociones::Familias);
    for (QRadioButton *r : {rbFamilia, rbFabricante, rbGama, rbMarca}) {
        hm->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this](bool t) {
            // A change of kind raises toggled twice. Going from Familia to Gama, Familia reports
            // false and is skipped, then Gama reports true and the lookup is switched to Gamas.
            if (!t)
                return;
            const auto m = masivaElegida();
            using M = TAltaPromocionesAbiertas::Masiva;
            // The code typed belongs to the former kind and would mean something else in the new
            // one.
            edMasiva->clear();
            ConfigurarLookupPromociones(*edMasiva, m == M::Familia      ? LookupPromociones::Familias
                                                   : m == M::Fabricante ? LookupPromociones::Fabricantes
                                                   : m == M::Gama       ? LookupPromociones::Gamas
                                                                        : LookupPromociones::Marcas);
        });
    }
    hm->addWidget(edMasiva, 1);
    panelMasiva->setVisible(false);
    vp->addWidget(panelMasiva);
    connect(btnMasiva, &QPushButton::clicked, this, [this] { panelMasiva->setVisible(!panelMasiva->isVisible()); });
    connect(edMasiva, &TnxDBEditLookup::OnConfirmarCambios, this, [this] {
        Proteger([&] {
            // The name of the id field depends on the kind chosen, so it is asked for with the
            // same kind that configured the lookup.
            const int id = edMasiva->Resultado().Valor(TAltaPromocionesAbiertas::CampoIdMasiva(masivaElegida())).toInt();
            // An empty result converts to 0 and is ignored, as is any choice made while the
            // article panels are disabled.
            if (id <= 0 || !m_alta.PanelesHabilitados())
                return;
            // The candidates are loaded before the selection window is built, since that window
            // works on the same m_alta. Nothing is read from it after exec; changes to the
            // promoted set reach this dialog through seleccionCambiada.
            m_alta.CargarSeleccionMasiva(masivaElegida(), id);
            TFormSeleccionArticulosPromocion s(m_alta, masivaElegida(), this);
            s.exec();
        });
    });
    // Under each grid its counter and "F8 - Eliminar Línea"; a lookup's
    // article goes into its set.
    auto pie = [this](QGroupBox *panel, QVBoxLayout *v, QLabel *&contador, std::function<void()> eliminar) {
        auto *fila = new QHBoxLayout;
        contador = new QLabel(Seleccionados + QStringLiteral("0"), panel);
        auto *f8 = new QPushButton(QStringLiteral("F8 - Eliminar Línea"), panel);
        fila->addWidget(contador, 1);
        fila->addWidget(f8);
        v->addLayout(fila);
        connect(f8, &QPushButton::clicked, this, [eliminar] { Proteger(eliminar); });
    };
    // Both article lookups share this handler, and regalo decides which set receives the article.
    // It is captured by value together with the lookup because the handler outlives the
    // constructor.
    auto alElegir = [this](TnxDBEditLookup *e, bool regalo) {
        connect(e, &TnxDBEditLookup::OnConfirmarCambios, this, [this, e, regalo] {
            Proteger([&] {
                TnxRxMemoryData &r = e->Resultado();
                const QVariant id = r.Valor(QStringLiteral("IDCARACTERISTICASARTICULO"));
                const QString codigo = r.Valor(QStringLiteral("CODIGOARTICULO")).toString();
                const QString nombre = r.Valor(QStringLiteral("NOMBREARTICULO")).toString();
                if (regalo)
                    m_alta.AnadirRegalo(id, codigo, nombre);
                else
                    m_alta.AnadirPromocionado(id, codigo, nombre);
                // Emptied so that the next article can be entered straight away.
                e->clear();
                // Adding an article can change what m_alta allows, so the controls are brought up
                // to date at once.
                refrescar();
            });
        });
    };
    rejillaPromocionados = rejillaSet(m_alta.Promocionados, panelPromocionados);
    vp->addWidget(rejillaPromocionados, 1);
    pie(panelPromocionados, vp, etPromocionados, [this] { EliminarLineaPromocionado(); });
    alElegir(edArticulo, false);

    panelRegalos = new QGroupBox(QStringLiteral("Artículos Regalo"), this);
    auto *vr = new QVBoxLayout(panelRegalos);
    auto *filaReg = new QHBoxLayout;
    edRegalo = new TnxDBEditLookup(panelRegalos);
    ConfigurarLookupPromociones(*edRegalo, LookupPromociones::Articulos);
    filaReg->addWidget(new QLabel(QStringLiteral("Artículo"), panelRegalos));
    filaReg->addWidget(edRegalo, 1);
    vr->addLayout(filaReg);
    rejillaRegalos = rejillaSet(m_alta.Regalos, panelRegalos);
    vr->addWidget(rejillaRegalos, 1);
    pie(panelRegalos, vr, etRegalos, [this] { EliminarLineaRegalo(); });
    alElegir(edRegalo, true);
    filaSets->addWidget(panelPromocionados, 3);
    filaSets->addWidget(panelRegalos, 2);
    principal->addLayout(filaSets, 1);
    // The promoted set has a rule of its own for adding, PuedeAnadirPromocionado, so its changes
    // also run refrescar. For the gifts only the counter is updated.
    connect(&m_alta.Promocionados, &ModeloArticulosPromocion::seleccionCambiada, this, [this](int n) {
        etPromocionados->setText(Seleccionados + QString::number(n));
        refrescar();
    });
    connect(&m_alta.Regalos, &ModeloArticulosPromocion::seleccionCambiada, this,
            [this](int n) { etRegalos->setText(Seleccionados + QString::number(n)); });

    principal->addLayout(BarraNavegador(this, {{QStringLiteral("C&onfirmar Cambios"), [this] { ConfirmarCambios(); }},
                                               {QStringLiteral("&Cancelar"), [this] { reject(); }}}));

    // ---- lookups of the header
    connect(edCampania, &TnxDBEditLookup::OnConfirmarCambios, this, [this] {
        Proteger([&] {
            TnxRxMemoryData &r = edCampania->Resultado();
            m_man.AsignarCampania(r.Valor(QStringLiteral("IDCAMPANIAS")), r.Valor(QStringLiteral("CODIGO")),
                                  r.Valor(QStringLiteral("NOMBRE")));
        });
    });
    connect(edCliente, &TnxDBEditLookup::OnConfirmarCambios, this, [this] {
        Proteger([&] {
            TnxRxMemoryData &r = edCliente->Resultado();
            m_alta.AsignarCliente(r.Valor(QStringLiteral("IDCLIENTES")), r.Valor(QStringLiteral("CODIGO")),
                                  r.Valor(QStringLiteral("NOMBRE")));
        });
    });
    connect(edGrupo, &TnxDBEditLookup::OnConfirmarCambios, this, [this] {
        Proteger([&] {
            TnxRxMemoryData &r = edGrupo->Resultado();
            m_alta.AsignarGrupo(r.Valor(QStringLiteral("IDPROMOCIONES_GRUPOS")), r.Valor(QStringLiteral("CODIGO")),
                                r.Valor(QStringLiteral("NOMBRE")));
        });
    });
    // Leaving customer or group empty clears it and frees the other.
    connect(edCliente, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also arrives when the field was already empty, so the clearing can run
        // repeatedly and must give the same result each time.
        Proteger([&] {
            if (edCliente->text().trimmed().isEmpty())
                ElegirCliente(QString());
        });
    });
    connect(edGrupo, &QLineEdit::editingFinished, this, [this] {
        Proteger([&] {
            if (edGrupo->text().trimmed().isEmpty())
                ElegirGrupo(QString());
        });
    });
    // The enabling rule runs whenever a header value has been left changed.
    connect(&p, &TnxConjuntoDatos::filaCambiada, this, [this](int) { Proteger([&] { refrescar(); }); });

    // Both calls receive the whole dialog, so they are made once its controls exist.
    ControlesEntrada::Preparar(this);
    AsignarEmpresaLookups(this);
    // The bindings were made without showing anything, so the first display is asked for here.
    // refrescar follows to set the starting visibility and enabling.
    m_enlace->mostrar();
    refrescar();
}

TAltaPromocionesAbiertas::Masiva TFormAltaPromocionesAbiertas::masivaElegida() const
{
    using M = TAltaPromocionesAbiertas::Masiva;
    // Familia is the fallback when none of the other three is checked, which agrees with the
    // button checked at the start.
    return rbFabricante->isChecked() ? M::Fabricante : rbGama->isChecked() ? M::Gama : rbMarca->isChecked() ? M::Marca : M::Familia;
}

void TFormAltaPromocionesAbiertas::refrescar()
{
    // Evaluated first so that the questions put to m_alta below are answered for the record as it
    // is now.
    m_alta.EvaluarHabilitacion();
    const bool unidades = m_alta.modo() == TAltaPromocionesAbiertas::Modo::Unidades;
    m_filaUnidades->setVisible(unidades);
    m_filaVentaMes->setVisible(!unidades);
    panelPromocionados->setEnabled(m_alta.PanelesHabilitados());
    panelRegalos->setEnabled(m_alta.PanelesHabilitados());
    // In Qt a control inside a disabled panel stays disabled whatever its own setting, so this
    // lookup is usable only when both the panel and the adding of articles are allowed.
    edArticulo->setEnabled(m_alta.PuedeAnadirPromocionado());
    // ActivarControl is given the permission negated, the reverse of the setEnabled calls above;
    // passing it directly would swap the allowed and blocked states.
    ActivarControl(edCliente, !m_alta.ClienteHabilitado());
    ActivarControl(edGrupo, !m_alta.GrupoHabilitado());
}

// Unlike the customer and the group, an empty code has no branch of its own here, so this method
// does not clear the campaign.
void TFormAltaPromocionesAbiertas::ElegirCampania(const QString &codigo)
{
    edCampania->CargarDataSetResultadoSinVentana(codigo, true);
}

void TFormAltaPromocionesAbiertas::ElegirCliente(const QString &codigo)
{
    // A code of blanks counts as empty: three null values go to the record and the lookup is
    // cleared. Any other code is looked up, and the record is written by the lookup's
    // OnConfirmarCambios handler rather than here.
    if (codigo.trimmed().isEmpty()) {
        m_alta.AsignarCliente(QVariant(), QVariant(), QVariant());
        edCliente->clear();
    } else {
        edCliente->CargarDataSetResultadoSinVentana(codigo, true);
    }
    refrescar();
}

void TFormAltaPromocionesAbiertas::ElegirGrupo(const QString &codigo)
{
    if (codigo.trimmed().isEmpty()) {
        m_alta.AsignarGrupo(QVariant(), QVariant(), QVariant());
        edGrupo->clear();
    } else {
        edGrupo->CargarDataSetResultadoSinVentana(codigo, true);
    }
    // Runs on both branches, because the group chosen or cleared also bears on whether the
    // customer can be entered.
    refrescar();
}

// Sets the mode in m_alta and the visible row but does not move the radio buttons, so a call from
// elsewhere than their handler leaves them as they were.
void TFormAltaPromocionesAbiertas::ElegirModo(TAltaPromocionesAbiertas::Modo m)
{
    m_alta.setModo(m);
    refrescar();
}

void TFormAltaPromocionesAbiertas::AltaVentaMinimaMes()
{
    TFormPromocionesMeses f(m_man.Promociones(), this);
    f.exec();
    // What counts is the id, not the result of exec: 0 means that no calendar was chosen, and the
    // promotion keeps the one it had.
    if (f.Elegido() != 0)
        ElegirCalendario(f.Elegido());
}

void TFormAltaPromocionesAbiertas::ElegirCalendario(int IdPromocionesMeses)
{
    m_alta.AsignarCalendario(IdPromocionesMeses);
    // The calendar's name is a field of the record, so the bindings are shown again to bring it
    // into etCalendario.
    m_enlace->mostrar();
    refrescar();
}

// Only loads the lookup. The article enters the set in the handler connected by alElegir, which
// also clears the lookup.
void TFormAltaPromocionesAbiertas::ElegirArticuloPromocionado(const QString &codigo)
{
    edArticulo->CargarDataSetResultadoSinVentana(codigo, true);
}

void TFormAltaPromocionesAbiertas::ElegirArticuloRegalo(const QString &codigo)
{
    edRegalo->CargarDataSetResultadoSinVentana(codigo, true);
}

void TFormAltaPromocionesAbiertas::EliminarLineaPromocionado()
{
    const QModelIndex i = rejillaPromocionados->currentIndex();
    // Without a current cell the last line is taken: with three lines, row 2. With an empty grid
    // the row passed on is -1.
    m_alta.Promocionados.Eliminar(i.isValid() ? i.row() : m_alta.Promocionados.rowCount() - 1);
    refrescar();
}

void TFormAltaPromocionesAbiertas::EliminarLineaRegalo()
{
    const QModelIndex i = rejillaRegalos->currentIndex();
    // Same choice of row as for the promoted articles. refrescar is not called, as the gift
    // counter follows seleccionCambiada.
    m_alta.Regalos.Eliminar(i.isValid() ? i.row() : m_alta.Regalos.rowCount() - 1);
}

void TFormAltaPromocionesAbiertas::SeleccionMasiva(TAltaPromocionesAbiertas::Masiva tipo, const QString &codigo)
{
    using M = TAltaPromocionesAbiertas::Masiva;
    QRadioButton *r = tipo == M::Familia ? rbFamilia : tipo == M::Fabricante ? rbFabricante : tipo == M::Gama ? rbGama : rbMarca;
    // Must come before the load, because the button's handler clears edMasiva and gives it the SQL
    // of the new kind; in the other order the code would be searched among the old kind and then
    // erased. If the button is already checked no handler runs, and the lookup is already the
    // right one.
    r->setChecked(true);
    edMasiva->CargarDataSetResultadoSinVentana(codigo, true);
}

void TFormAltaPromocionesAbiertas::ConfirmarCambios()
{
    if (m_alta.Confirmar()) {
        // Set before accept, so the mark is in place when exec returns to the caller. Cancelling
        // does not pass through here and leaves it unset.
        m_confirmado = true;
        accept();
        return;
    }
    // When the confirmation does not go through the dialog stays open, and fields and enabling are
    // read again in case the attempt changed the record.
    m_enlace->mostrar();
    refrescar();
}

void TFormAltaPromocionesAbiertas::keyPressEvent(QKeyEvent *e)
{
    // One key serves both grids, and the focus decides which loses a line. F8 ends here even if
    // neither has the focus, so it is not passed on to QDialog.
    if (e->key() == Qt::Key_F8) {
        if (rejillaPromocionados->hasFocus())
            Proteger([&] { EliminarLineaPromocionado(); });
        else if (rejillaRegalos->hasFocus())
            Proteger([&] { EliminarLineaRegalo(); });
        return;
    }
    // The remaining keys need QDialog's own handling, such as Escape to cancel and Enter for the
    // default button.
    QDialog::keyPressEvent(e);
}
