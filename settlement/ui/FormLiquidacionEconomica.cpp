/*
 * Drives the work on one settlement: its header amounts, the notes still pending and the notes to
 * collect. The state lives in m_liq and in the header dataset of m_dat; the widgets only mirror
 * it. A user action changes that state and then calls mostrarCabecera() and/or MostrarTotales(),
 * both of which end by refreshing the buttons. Showing the window leads to AbrirBusqueda(), which
 * chooses the settlement, and closing it passes through done(), which drops an unfinished header
 * edit and closes the settlement.
 */
#include "settlement/ui/FormLiquidacionEconomica.h"
#include "settlement/MensajesLiquidaciones.h"
#include "settlement/ui/ColumnasLiquidacion.h"
#include "settlement/ui/FormAnadirAlbaranes.h"
#include "settlement/ui/FormBuscarLiquidacion.h"
#include "settlement/ui/FormSeleccionarReparto.h"
#include "settlement/ui/FormTransaccionesCaja.h"
#include "core/RegistroVentanas.h"
#include "db/Datos.h"
#include "db/ErroresBD.h"
#include "db/Formatos.h"
#include "db/ModeloConjuntoDatos.h"
#include "ui/common/AvisoEstado.h"
#include "ui/common/EditorNumero.h"
#include "ui/common/TnxDBGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
QString importe(double v)
{
    return Formatos::FormatoNumero(MensajesLiquidaciones::MascaraImporte, v);
}

// Pending amounts maroon, the amount to collect maroon and bold.
class DelegadoImportes : public DelegadoRejilla {
public:
    DelegadoImportes(TnxDBGrid *rejilla) : DelegadoRejilla(rejilla), m_rejilla(rejilla) {}

protected:
    // Finds the two amount fields by name on each call, so the colouring follows the field even if
    // the columns are arranged differently.
    void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const override
    {
        // The base class fills the option first; applied earlier, the colour and the bold font
        // could be overwritten by it.
        DelegadoRejilla::initStyleOption(o, i);
        // The delegate is installed before the grid gets its data source, so there may be none
        // yet.
        const TnxConjuntoDatos *d = m_rejilla->DataSource();
        if (!d)
            return;
        const int campo = m_rejilla->Modelo()->campoDeColumna(i.column());
        if (campo == d->IndiceCampo(QStringLiteral("Pendiente")) || campo == d->IndiceCampo(QStringLiteral("ACobrar"))) {
            o->palette.setColor(QPalette::Text, QColor(128, 0, 0));
            if (campo == d->IndiceCampo(QStringLiteral("ACobrar")))
                o->font.setBold(true);
        }
    }

private:
    TnxDBGrid *m_rejilla;
};

QDoubleSpinBox *campoImporte(QWidget *padre)
{
    // Spanish figures whatever the machine's locale.
    return new EditorNumero(padre, 2, 999999999.99);
}
}

// m_liq is built on top of *m_dat. Members are initialised in the order the class declares them,
// not in the order written here, so m_dat must stay declared before m_liq; destruction then runs
// the other way round and m_liq goes first.
TFormLiquidacionEconomica::TFormLiquidacionEconomica(TDatos &datos, QWidget *padre)
    : QDialog(padre), m_datos(datos), m_dat(std::make_unique<TDatosLiquidaciones>(datos)),
      m_liq(std::make_unique<TLiquidacionEconomica>(*m_dat))
{
    setWindowTitle(MensajesLiquidaciones::TituloVentana);
    setObjectName(QStringLiteral("FormLiquidacionEconomica"));
    // A replaceable hook: EditarCelda() calls whatever function is stored here, so the amount can
    // come from somewhere other than this input box. It returns false on cancel and then leaves
    // *nuevo untouched.
    PedirImporte = [this](double actual, double *nuevo) {
        bool ok = false;
        QInputDialog d(this);
        // Fixes the decimal comma and the grouping to Spanish use, whatever the machine's locale.
        d.setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
        d.setInputMode(QInputDialog::DoubleInput);
        d.setWindowTitle(QStringLiteral("A COBRAR"));
        d.setLabelText(QStringLiteral("A COBRAR"));
        d.setDoubleDecimals(2);
        // The range is symmetric, so a negative amount to collect can be entered.
        d.setDoubleRange(-999999999.99, 999999999.99);
        d.setDoubleValue(actual);
        ok = d.exec() == QDialog::Accepted;
        if (ok)
            *nuevo = d.doubleValue();
        return ok;
    };
    // The same kind of hook for choosing from a list. A false return means cancelled; a true
    // return with *elegido at -1 means that the blank entry was chosen. Callers have to tell these
    // two apart.
    PedirElemento = [this](const QVector<TDatosLiquidaciones::Elemento> &opciones, const QString &titulo, int *elegido) {
        // The leading empty text is the "none" entry and shifts the options by one place.
        QStringList textos{QString()};
        for (const auto &e : opciones)
            textos << e.Codigo + QStringLiteral(" - ") + e.Nombre;
        bool ok = false;
        const QString t = QInputDialog::getItem(this, titulo, titulo, textos, 0, false, &ok);
        if (!ok)
            return false;
        // Undoes that shift: text 0 is the blank and gives -1, while text 3 gives option 2. The
        // result can be used directly as an index into opciones.
        const qsizetype i = textos.indexOf(t);
        *elegido = i <= 0 ? -1 : int(i - 1);
        return true;
    };
    // Creates the widgets and connects their signals, so it has to come before the combo boxes are
    // filled.
    construir();
    Proteger([this] {
        m_bancos = m_dat->Bancos();
        m_formasPago = m_dat->FormasPago();
    });
    // The first item added to an empty combo becomes current, so AplicarDefectos() already runs
    // here, with id 0 and no bank name. The blank item also puts bank n of m_bancos at combo
    // position n + 1, which AplicarDefectos() relies on.
    cbBanco->addItem(QString(), 0);
    for (const auto &b : m_bancos)
        cbBanco->addItem(b.Codigo + QStringLiteral(" - ") + b.Nombre, b.Id);
    cbFormaPago->addItem(QString(), 0);
    for (const auto &f : m_formasPago)
        cbFormaPago->addItem(f.Codigo + QStringLiteral(" - ") + f.Nombre, f.Id);
    // No settlement is loaded yet, so these two calls put the window in its empty state: blank
    // header and loading buttons disabled.
    mostrarCabecera();
    MostrarTotales();
}

// Defined here because destroying the smart pointers needs the full types of m_dat and m_liq.
TFormLiquidacionEconomica::~TFormLiquidacionEconomica() = default;

// Lays out the header, the defaults and the two lists, then connects the signals. The connections
// come last, when the widgets they name have been created.
void TFormLiquidacionEconomica::construir()
{
    auto *raiz = new QVBoxLayout(this);

    // The settlement's header.
    auto *cab = new QGroupBox(this);
    auto *lc = new QGridLayout(cab);
    lbNumero = new QLabel(cab);
    lbFecha = new QLabel(cab);
    edEfectivo = campoImporte(cab);
    edTalones = campoImporte(cab);
    edSalidas = campoImporte(cab);
    lbTotal = new QLabel(cab);
    lbTotal->setStyleSheet(QStringLiteral("font-weight: bold"));
    btCaja = new QPushButton(QStringLiteral("..."), cab);
    btCaja->setToolTip(MensajesLiquidaciones::TituloCaja);
    lbCerrada = new QLabel(MensajesLiquidaciones::LiquidacionCerrada, cab);
    lbCerrada->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); font-weight: bold; font-size: 14pt"));
    btEditar = new QPushButton(QStringLiteral("Editar"), cab);
    btEditar->setToolTip(QStringLiteral("Modificar registro"));
    btConfirmarCab = new QPushButton(QStringLiteral("Confirmar"), cab);
    btConfirmarCab->setToolTip(QStringLiteral("Confirmar Cambios"));
    btCancelarCab = new QPushButton(QStringLiteral("Cancelar"), cab);
    btCancelarCab->setToolTip(QStringLiteral("Cancelar Cambios"));
    btBuscar = new QPushButton(MensajesLiquidaciones::NombreBuscar, cab);
    lc->addWidget(new QLabel(QStringLiteral("Nº Liquidación"), cab), 0, 0);
    lc->addWidget(lbNumero, 0, 1);
    lc->addWidget(new QLabel(QStringLiteral("Fecha"), cab), 0, 2);
    lc->addWidget(lbFecha, 0, 3);
    lc->addWidget(lbCerrada, 0, 4, 1, 3);
    lc->addWidget(new QLabel(QStringLiteral("Efectivo"), cab), 1, 0);
    lc->addWidget(edEfectivo, 1, 1);
    lc->addWidget(btCaja, 1, 2);
    lc->addWidget(new QLabel(QStringLiteral("Talones"), cab), 1, 3);
    lc->addWidget(edTalones, 1, 4);
    lc->addWidget(new QLabel(QStringLiteral("Salidas"), cab), 1, 5);
    lc->addWidget(edSalidas, 1, 6);
    lc->addWidget(new QLabel(QStringLiteral("TOTAL"), cab), 1, 7);
    lc->addWidget(lbTotal, 1, 8);
    auto *nav = new QHBoxLayout;
    nav->addWidget(btEditar);
    nav->addWidget(btConfirmarCab);
    nav->addWidget(btCancelarCab);
    nav->addStretch();
    nav->addWidget(btBuscar);
    lc->addLayout(nav, 2, 0, 1, 9);
    raiz->addWidget(cab);

    // Defaults of the collections and the gathering buttons.
    auto *def = new QGroupBox(QStringLiteral("Datos por defecto para la generación de cobros"), this);
    auto *ld = new QGridLayout(def);
    cbBanco = new QComboBox(def);
    cbFormaPago = new QComboBox(def);
    edObservaciones = new QLineEdit(def);
    edObservaciones->setMaxLength(200);
    ld->addWidget(new QLabel(QStringLiteral("Ingreso en Banco"), def), 0, 0);
    ld->addWidget(cbBanco, 0, 1);
    ld->addWidget(new QLabel(QStringLiteral("Forma de Pago"), def), 0, 2);
    ld->addWidget(cbFormaPago, 0, 3);
    ld->addWidget(new QLabel(QStringLiteral("Observaciones del cobro"), def), 1, 0);
    ld->addWidget(edObservaciones, 1, 1, 1, 3);
    raiz->addWidget(def);
    auto *acciones = new QHBoxLayout;
    btCargarReparto = new QPushButton(QStringLiteral("Cargar desde Reparto"), this);
    btCargarAlbaranes = new QPushButton(QStringLiteral("Cargar Albaranes"), this);
    btConfirmar = new QPushButton(QStringLiteral("Confirmar Liquidación"), this);
    acciones->addWidget(btCargarReparto);
    acciones->addWidget(btCargarAlbaranes);
    acciones->addStretch();
    acciones->addWidget(btConfirmar);
    raiz->addLayout(acciones);

    // The two lists.
    auto *div = new QSplitter(Qt::Vertical, this);
    // Builds one list with its footer. The grid and the count label come in as references to the
    // member pointers, and the totals as addresses of label pointers, so this helper fills the
    // members themselves. enACobrar decides the bank columns and later tells the handlers which
    // list a click belongs to.
    auto lista = [&](TnxDBGrid *&g, TnxRxMemoryData &rx, const QString &nombre, bool enACobrar, QLabel *&registros,
                     const QList<QPair<QString, QLabel **>> &totales) {
        auto *w = new QWidget(div);
        auto *l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        g = new TnxDBGrid(w);
        g->setObjectName(nombre);
        g->setItemDelegate(new DelegadoImportes(g));
        g->setColumnas(ColumnasLiquidacion::Albaranes(enACobrar));
        g->setDataSource(&rx);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Single cells are selected, not whole rows, because F2 acts on the current cell and its
        // column decides what is edited.
        g->setSelectionBehavior(QAbstractItemView::SelectItems);
        l->addWidget(g, 1);
        auto *pie = new QHBoxLayout;
        registros = new QLabel(w);
        pie->addWidget(registros);
        pie->addStretch();
        for (const auto &[titulo, etiqueta] : totales) {
            pie->addWidget(new QLabel(titulo, w));
            *etiqueta = new QLabel(w);
            (*etiqueta)->setStyleSheet(QStringLiteral("font-weight: bold"));
            pie->addWidget(*etiqueta);
        }
        l->addLayout(pie);
        // Comes after g has been assigned and given its data source, since the handlers capture
        // the pointer by value.
        conectarRejilla(g, enACobrar);
    };
    lista(rejillaPendientes, m_liq->RxAlbaranesPtesCobro(), QStringLiteral("RejillaAlbaranesPtesCobro"), false, lbRegistrosPendientes,
          {{QStringLiteral("Total Pendiente"), &lbTotalPendiente}, {QStringLiteral("Total a Cobrar"), &lbTotalACobrarPendientes}});
    lista(rejillaACobrar, m_liq->RxAlbaranesACobrar(), QStringLiteral("RejillaAlbaranesACobrar"), true, lbRegistrosSeleccionados,
          {{QStringLiteral("Total Seleccionado"), &lbTotalSeleccionado},
           {QStringLiteral("Total a Cobrar"), &lbTotalACobrar},
           {QStringLiteral("Diferencia con Total Liquidación"), &lbDiferencia}});
    raiz->addWidget(div, 1);
    resize(1200, 760);

    connect(btBuscar, &QPushButton::clicked, this, [this] { Proteger([this] { AbrirBusqueda(false); }); });
    connect(btCargarReparto, &QPushButton::clicked, this, [this] { Proteger([this] { CargarDesdeReparto(); }); });
    connect(btCargarAlbaranes, &QPushButton::clicked, this, [this] { Proteger([this] { CargarAlbaranes(); }); });
    connect(btConfirmar, &QPushButton::clicked, this, [this] { Proteger([this] { ConfirmarLiquidacion(); }); });
    connect(btCaja, &QPushButton::clicked, this, [this] { Proteger([this] { SeleccionarTransaccionesCaja(); }); });
    connect(btEditar, &QPushButton::clicked, this, [this] { Proteger([this] { EditarCabecera(); }); });
    connect(btConfirmarCab, &QPushButton::clicked, this, [this] { Proteger([this] { ConfirmarCabecera(); }); });
    connect(btCancelarCab, &QPushButton::clicked, this, [this] { Proteger([this] { CancelarCabecera(); }); });
    // valueChanged also fires when the program sets a value, not only when the user types;
    // importeCabeceraCambiado() filters those cases out.
    for (QDoubleSpinBox *e : {edEfectivo, edTalones, edSalidas})
        connect(e, &QDoubleSpinBox::valueChanged, this, [this] { Proteger([this] { importeCabeceraCambiado(); }); });
    // The defaults are passed to m_liq at each change, so rows gathered afterwards find the
    // current ones there.
    connect(cbBanco, &QComboBox::currentIndexChanged, this, [this] { AplicarDefectos(); });
    connect(cbFormaPago, &QComboBox::currentIndexChanged, this, [this] { AplicarDefectos(); });
    connect(edObservaciones, &QLineEdit::textChanged, this, [this] { AplicarDefectos(); });
}

// Both grids share these handlers. enACobrar is captured with the grid, so each handler knows
// which of the two lists its row number refers to.
void TFormLiquidacionEconomica::conectarRejilla(TnxDBGrid *g, bool enACobrar)
{
    // The tick answers a click on it and the space bar; a double click or
    // F2 edits the cell's amount, bank or payment method.
    connect(g, &QAbstractItemView::clicked, this, [this, g, enACobrar](const QModelIndex &i) {
        // The view column is mapped to its field before the comparison; a click elsewhere only
        // moves the current cell.
        if (i.isValid() && g->Modelo()->campoDeColumna(i.column()) == g->DataSource()->IndiceCampo(QStringLiteral("Seleccionar")))
            Proteger([&] { AlternarMarca(enACobrar, i.row()); });
    });
    auto *espacio = new QShortcut(QKeySequence(Qt::Key_Space), g, nullptr, nullptr, Qt::WidgetShortcut);
    connect(espacio, &QShortcut::activated, this, [this, g, enACobrar] { Proteger([&] { AlternarMarca(enACobrar, g->currentIndex().row()); }); });
    // Common to the double click and F2. It turns the view column into a field name, which is what
    // EditarCelda() decides on; an invalid index or a column without a field does nothing.
    auto editar = [this, g, enACobrar](const QModelIndex &i) {
        if (!i.isValid())
            return;
        const int campo = g->Modelo()->campoDeColumna(i.column());
        if (campo >= 0)
            Proteger([&] { EditarCelda(enACobrar, i.row(), g->DataSource()->NombreCampo(campo)); });
    };
    connect(g, &QTableView::doubleClicked, this, editar);
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), g, nullptr, nullptr, Qt::WidgetShortcut);
    connect(f2, &QShortcut::activated, this, [g, editar] { editar(g->currentIndex()); });
}

void TFormLiquidacionEconomica::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Once the window is drawn, the settlement to work on is asked for.
    if (!m_abierta) {
        // The flag is set before the call is queued, so a later show event, for example after
        // restoring the window, does not ask for a settlement again.
        m_abierta = true;
        // Queued so that the modal search starts from the event loop. Called directly, it would
        // block inside the show event before this window had been painted.
        QMetaObject::invokeMethod(this, [this] { Proteger([this] { AbrirBusqueda(true); }); }, Qt::QueuedConnection);
    }
}

// Accept, reject, Escape and the window's close button end up here, which makes it the one place
// for closing work.
void TFormLiquidacionEconomica::done(int r)
{
    // The grids may still be null if the window ends before they are built.
    for (TnxDBGrid *g : {rejillaPendientes, rejillaACobrar})
        if (g)
            g->GuardarListaColumnas();
    Proteger([this] {
        TnxIBDataSet &cab = m_dat->tRepartosLiquidacion;
        // An unfinished header edit is discarded on closing, whereas AbrirBusqueda() posts it. The
        // edit must be ended before m_liq closes the settlement.
        if (cab.Editando())
            cab.Cancel();
        m_liq->Cerrar();
    });
    QDialog::done(r);
}

// Lets the user choose the settlement to work on. With alAbrir true there is nothing to go back
// to, so giving up closes this window; with false the settlement on screen stays as it was.
void TFormLiquidacionEconomica::AbrirBusqueda(bool alAbrir)
{
    TnxIBDataSet &cab = m_dat->tRepartosLiquidacion;
    // Header changes are posted before the search opens, so its list can show them. They stay
    // posted even if the search is then cancelled.
    if (cab.Editando())
        cab.Post();
    TFormBuscarLiquidacion b(*m_dat, this);
    const bool elegida = b.exec() == QDialog::Accepted;
    // An accepted dialog with id 0 counts as no choice unless a new settlement was asked for.
    if (!elegida || (!b.Nueva() && b.Elegida() == 0)) {
        if (alAbrir)
            reject();
        return;
    }
    if (b.Nueva())
        m_liq->NuevaLiquidacion();
    else
        m_liq->CargarLiquidacion(b.Elegida());
    mostrarCabecera();
    MostrarTotales();
}

// Loads a known settlement without passing through the search window, refreshing the screen as
// AbrirBusqueda() does.
void TFormLiquidacionEconomica::CargarLiquidacion(int IdLiquidacion)
{
    m_liq->CargarLiquidacion(IdLiquidacion);
    mostrarCabecera();
    MostrarTotales();
}

// Adds the notes of a delivery run to the settlement. Only the lists change, so the header is not
// redrawn.
void TFormLiquidacionEconomica::CargarDesdeReparto()
{
    int reparto = 0;
    // If this hook is set it replaces the built-in selection window. Either way, a number of 0 or
    // less means that nothing was chosen.
    if (BuscarRepartoLiquidacion) {
        reparto = BuscarRepartoLiquidacion(this);
    } else {
        TFormSeleccionarReparto s(*m_dat, this);
        if (s.exec() == QDialog::Accepted)
            reparto = s.Elegido();
    }
    if (reparto <= 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Puts the cursor back even if loading throws. It starts after the choice has been made, so
    // the selection window never shows the wait cursor.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    m_liq->CargarDesdeReparto(reparto);
    MostrarTotales();
}

// The result of exec() is ignored on purpose of the dialog's design: leaving with Escape also adds
// the rows that were ticked. With none ticked an empty list is passed on.
void TFormLiquidacionEconomica::CargarAlbaranes()
{
    TFormAnadirAlbaranes a(*m_liq, this);
    a.exec();
    m_liq->AnadirAlbaranes(a.Elegidos());
    MostrarTotales();
}

// The window works directly on m_liq, so its exec() result is not needed. The header is redrawn as
// well as the totals because the cash amount is part of it.
void TFormLiquidacionEconomica::SeleccionarTransaccionesCaja()
{
    TFormTransaccionesCaja c(*m_liq, this);
    c.exec();
    mostrarCabecera();
    MostrarTotales();
}

// Confirms the settlement and, only if that closed it, announces it and asks for the next one.
void TFormLiquidacionEconomica::ConfirmarLiquidacion()
{
    AplicarDefectos();
    // Kept from before the confirmation, because the notice below must name this settlement
    // whatever is current afterwards.
    const int liquidacion = m_dat->IdLiquidacion();
    bool cerrada = false;
    {
        // The inner block ends the busy cursor before the notice and the modal search appear.
        CursorOcupado ocupado;
        cerrada = m_liq->ConfirmarLiquidacion();
    }
    mostrarCabecera();
    MostrarTotales();
    if (cerrada) {
        AvisoEstado::Mostrar(QStringLiteral("Liquidación %1 confirmada.").arg(liquidacion));
        // Passing true means that giving up the search closes the window, since the work on this
        // settlement is over.
        AbrirBusqueda(true);
    }
}

// Does nothing without a settlement or on a closed one, also when it is called by something other
// than the button. The redraw after Edit() is what unlocks the amounts and enables "Confirmar" and
// "Cancelar".
void TFormLiquidacionEconomica::EditarCabecera()
{
    if (m_dat->IdLiquidacion() == 0 || m_liq->Cerrada())
        return;
    m_dat->tRepartosLiquidacion.Edit();
    mostrarCabecera();
}

// If Post() throws, the redraw is not reached, so the header stays in edit with the typed amounts
// on screen. Without an edit in progress it only refreshes.
void TFormLiquidacionEconomica::ConfirmarCabecera()
{
    TnxIBDataSet &cab = m_dat->tRepartosLiquidacion;
    if (cab.Editando())
        cab.Post();
    mostrarCabecera();
    MostrarTotales();
}

// After Cancel() the dataset holds the former amounts again, and mostrarCabecera() copies them
// back over what was typed.
void TFormLiquidacionEconomica::CancelarCabecera()
{
    TnxIBDataSet &cab = m_dat->tRepartosLiquidacion;
    if (cab.Editando())
        cab.Cancel();
    mostrarCabecera();
    MostrarTotales();
}

// Carries typed amounts into the dataset at once, so the total and the difference follow the
// typing before anything is posted.
void TFormLiquidacionEconomica::importeCabeceraCambiado()
{
    TnxIBDataSet &cab = m_dat->tRepartosLiquidacion;
    // Without m_mostrando, loading a settlement would corrupt it: setting the cash box would fire
    // this handler while the cheque and outgoings boxes still held the previous settlement's
    // figures, and the three would be written together.
    if (m_mostrando || !cab.Editando())
        return;
    cab.SetValor(QStringLiteral("COBROEFECTIVO"), edEfectivo->value());
    cab.SetValor(QStringLiteral("COBROTALONES"), edTalones->value());
    cab.SetValor(QStringLiteral("SALIDAS"), edSalidas->value());
    // Must follow the three assignments and precede the reading of TOTAL, or the label would show
    // the total of the previous amounts.
    m_dat->RecalcularTotal();
    lbTotal->setText(importe(cab.Valor(QStringLiteral("TOTAL")).toDouble()));
    // Only the totals are refreshed here. mostrarCabecera() would set the boxes again while the
    // user is typing in one of them.
    MostrarTotales();
}

// There is no flag to flip: a row in the to-collect list is deselected and a row in the pending
// list is selected, so the list alone decides.
void TFormLiquidacionEconomica::AlternarMarca(bool enACobrar, int fila)
{
    if (enACobrar)
        m_liq->Deseleccionar(fila);
    else
        m_liq->Seleccionar(fila);
    MostrarTotales();
}

// Edits one cell according to its field name. The amount can be changed in both lists, the bank
// and the payment method only in the to-collect list; other fields change nothing.
void TFormLiquidacionEconomica::EditarCelda(bool enACobrar, int fila, const QString &campo)
{
    if (m_liq->Cerrada())
        return;
    const QVector<FilaAlbaranLiquidacion> &l = enACobrar ? m_liq->ACobrar() : m_liq->Pendientes();
    // Rows come from the grid and are checked against the list itself, so a stale or missing
    // current row is ignored.
    if (fila < 0 || fila >= l.size())
        return;
    if (campo == QLatin1String("ACobrar")) {
        double nuevo = 0;
        // The current amount is offered as the starting value. An unset hook or a cancel leaves
        // the row alone.
        if (PedirImporte && PedirImporte(l.at(fila).ACobrar, &nuevo))
            m_liq->FijarACobrar(enACobrar, fila, nuevo);
    } else if (enACobrar && (campo == QLatin1String("CodigoBanco") || campo == QLatin1String("NombreBanco"))) {
        int i = -1;
        if (PedirElemento && PedirElemento(m_bancos, QStringLiteral("Banco"), &i)) {
            // The blank entry arrives as -1 and clears the bank with id 0 and empty texts, while a
            // cancel never gets this far.
            if (i >= 0 && i < m_bancos.size())
                m_liq->FijarBanco(fila, m_bancos.at(i).Id, m_bancos.at(i).Codigo, m_bancos.at(i).Nombre);
            else
                m_liq->FijarBanco(fila, 0, QString(), QString());
        }
    } else if (enACobrar && (campo == QLatin1String("CodigoFormaPago") || campo == QLatin1String("NombreFormaPago"))) {
        int i = -1;
        // Unlike the bank, the payment method cannot be cleared: the blank entry gives -1, fails
        // the range test and leaves the row as it was.
        if (PedirElemento && PedirElemento(m_formasPago, QStringLiteral("Forma de Pago"), &i) && i >= 0 && i < m_formasPago.size())
            m_liq->FijarFormaPago(fila, m_formasPago.at(i).Id, m_formasPago.at(i).Codigo, m_formasPago.at(i).Nombre);
    }
    MostrarTotales();
}

// Copies the default controls into m_liq. It runs at each change and once more just before
// confirming, so m_liq works with what is on screen.
void TFormLiquidacionEconomica::AplicarDefectos()
{
    m_liq->IdBancoDefecto = cbBanco->currentData().toInt();
    // The blank item takes position 0, so position 3 is m_bancos.at(2), and the blank gives -1 and
    // an empty name. This holds only while the combo keeps the order of m_bancos.
    const int b = cbBanco->currentIndex() - 1;
    m_liq->NombreBancoDefecto = b >= 0 && b < m_bancos.size() ? m_bancos.at(b).Nombre : QString();
    m_liq->IdFormaPagoDefecto = cbFormaPago->currentData().toInt();
    m_liq->ObservacionesCobro = edObservaciones->text();
}

// Copies the header from the dataset to the widgets. An id of 0 means that no settlement is
// loaded: texts go blank and amounts to 0, without reading the dataset's fields.
void TFormLiquidacionEconomica::mostrarCabecera()
{
    // Silences importeCabeceraCambiado() while the boxes are being set, and restores the former
    // value on leaving, even through an exception.
    const QScopedValueRollback<bool> mostrando(m_mostrando, true);
    TnxIBDataSet &cab = m_dat->tRepartosLiquidacion;
    const bool hay = m_dat->IdLiquidacion() != 0;
    lbNumero->setText(hay ? QString::number(m_dat->IdLiquidacion()) : QString());
    lbFecha->setText(hay ? Formatos::TextoFechaHoraMinutos(cab.Valor(QStringLiteral("FECHALIQUIDACION")).toDateTime()) : QString());
    edEfectivo->setValue(hay ? cab.Valor(QStringLiteral("COBROEFECTIVO")).toDouble() : 0.0);
    edTalones->setValue(hay ? cab.Valor(QStringLiteral("COBROTALONES")).toDouble() : 0.0);
    edSalidas->setValue(hay ? cab.Valor(QStringLiteral("SALIDAS")).toDouble() : 0.0);
    lbTotal->setText(hay ? importe(cab.Valor(QStringLiteral("TOTAL")).toDouble()) : QString());
    actualizarBotones();
}

// Derives the state of the buttons from three facts: a settlement is loaded, it is open, its
// header is being edited. Both refresh methods call it, so a handler that uses either needs no
// code of its own for this.
void TFormLiquidacionEconomica::actualizarBotones()
{
    const bool hay = m_dat->IdLiquidacion() != 0;
    const bool abierta = hay && !m_liq->Cerrada();
    const bool editando = m_dat->tRepartosLiquidacion.Editando();
    // The notice needs a loaded settlement: with id 0, abierta is false too, but nothing has been
    // closed.
    lbCerrada->setVisible(hay && !abierta);
    btCargarReparto->setEnabled(abierta);
    btCargarAlbaranes->setEnabled(abierta);
    btConfirmar->setEnabled(abierta);
    btEditar->setEnabled(abierta && !editando);
    btConfirmarCab->setEnabled(editando);
    btCancelarCab->setEnabled(editando);
    // The cash of a closed settlement is not changed any more.
    btCaja->setEnabled(abierta);
    // Cash comes from the till's transactions; cheques and outgoings are
    // typed while the header is edited.
    edEfectivo->setReadOnly(!editando);
    edTalones->setReadOnly(!editando);
    edSalidas->setReadOnly(!editando);
}

// The figures are calculated afresh by m_liq at each call, not read from the grids, so it must run
// after a change to the lists or to the header amounts.
void TFormLiquidacionEconomica::MostrarTotales()
{
    const TLiquidacionEconomica::Totales t = m_liq->CalcularTotales();
    lbRegistrosPendientes->setText(MensajesLiquidaciones::RegistrosPendientes + QString::number(t.RegistrosPendientes));
    lbRegistrosSeleccionados->setText(MensajesLiquidaciones::RegistrosSeleccionados + QString::number(t.RegistrosSeleccionados));
    lbTotalPendiente->setText(importe(t.TotalPendiente));
    lbTotalACobrarPendientes->setText(importe(t.TotalACobrarPendientes));
    lbTotalSeleccionado->setText(importe(t.TotalSeleccionado));
    lbTotalACobrar->setText(importe(t.TotalACobrar));
    lbDiferencia->setText(importe(t.Diferencia));
    actualizarBotones();
}

void RegistrarFormLiquidacionEconomica()
{
    // Registering only hands over the function that opens the window. The data object and the
    // parent window are looked up when it runs, and each opening builds a new window that is
    // destroyed when its exec() returns, so no state passes from one opening to the next.
    RegistroVentanas::RegistrarTile(ClavesVentana::LiquidacionEconomica, [] {
        Proteger([] {
            TFormLiquidacionEconomica f(::Datos(), QApplication::activeWindow());
            f.exec();
        });
    });
}
