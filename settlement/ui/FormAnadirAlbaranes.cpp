/*
 * Runs a search over three "from/to" ranges and lets the user tick rows of the result. The rows
 * live in m_filas, and m_lista is only the copy that the grid draws, so a change is made in
 * m_filas first and mostrar() then refills the copy. Filtro() turns the controls into the search
 * criteria, Actualizar() fetches rows through the settlement object, and AlternarMarca() flips a
 * tick. The caller reads Elegidos() once exec() has returned; nothing is added to the settlement
 * from here.
 */
#include "settlement/ui/FormAnadirAlbaranes.h"
#include "settlement/LiquidacionEconomica.h"
#include "settlement/MensajesLiquidaciones.h"
#include "settlement/ui/ColumnasLiquidacion.h"
#include "core/Reloj.h"
#include "db/ErroresBD.h"
#include "db/ModeloConjuntoDatos.h"
#include "ui/common/ControlesEntrada.h"
#include "ui/common/TnxDBEditLookup.h"
#include "ui/common/TnxDBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <tuple>

// The settlement object is held by reference and must outlive the dialog. No search runs here: the
// window opens with an empty list until the user asks for one.
TFormAnadirAlbaranes::TFormAnadirAlbaranes(TLiquidacionEconomica &liquidacion, QWidget *padre)
    : QDialog(padre), m_liq(liquidacion), m_lista(QStringLiteral("RxAlbaranesSeleccion"))
{
    setWindowTitle(MensajesLiquidaciones::TituloAnadir);
    setObjectName(QStringLiteral("FormAnadirAlbaranes"));
    // The fields have to exist before the grid is bound to m_lista and before the click handler
    // looks up "Seleccionar" by name.
    TLiquidacionEconomica::DefinirCamposAlbaranes(m_lista);

    auto *raiz = new QVBoxLayout(this);
    auto *filtros = new QGridLayout;
    auto lookup = [this](TablaLookup t, const QString &nombre) {
        auto *e = new TnxDBEditLookup(this);
        e->setObjectName(nombre);
        e->setDataBase(&m_liq.datos().Conexion());
        ConfigurarLookup(*e, t);
        return e;
    };
    edFechaDesde = new QDateEdit(Reloj::hoy(), this);
    edFechaHasta = new QDateEdit(Reloj::hoy(), this);
    for (QDateEdit *e : {edFechaDesde, edFechaHasta}) {
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setCalendarPopup(true);
    }
    edSerieDesde = lookup(TablaLookup::Series, QStringLiteral("SerieDesde"));
    edSerieHasta = lookup(TablaLookup::Series, QStringLiteral("SerieHasta"));
    edClienteDesde = lookup(TablaLookup::Clientes, QStringLiteral("ClienteDesde"));
    edClienteHasta = lookup(TablaLookup::Clientes, QStringLiteral("ClienteHasta"));
    chFechas = new QCheckBox(QStringLiteral("Todas"), this);
    chSeries = new QCheckBox(QStringLiteral("Todas"), this);
    chClientes = new QCheckBox(QStringLiteral("Todos"), this);
    // One entry per filter row: title, "from" editor, "to" editor and the box that lifts the
    // limit. The loop below lays out and links the three ranges alike.
    const QList<std::tuple<QString, QWidget *, QWidget *, QCheckBox *>> rangos = {
        {QStringLiteral("Fechas"), edFechaDesde, edFechaHasta, chFechas},
        {QStringLiteral("Series"), edSerieDesde, edSerieHasta, chSeries},
        {QStringLiteral("Clientes"), edClienteDesde, edClienteHasta, chClientes}};
    filtros->addWidget(new QLabel(QStringLiteral("Desde"), this), 0, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Hasta"), this), 0, 2);
    // Row 0 holds the "Desde" and "Hasta" headings, so dates land on row 1, series on row 2 and
    // customers on row 3.
    int f = 1;
    for (const auto &[titulo, desde, hasta, todos] : rangos) {
        filtros->addWidget(new QLabel(titulo, this), f, 0);
        filtros->addWidget(desde, f, 1);
        filtros->addWidget(hasta, f, 2);
        filtros->addWidget(todos, f, 3);
        EnlazarTodos(todos, {desde, hasta});
        // Ticked only after the link is made, so this first change of state already goes through
        // it. The dialog therefore starts with the three "all" flags set in Filtro().
        todos->setChecked(true);
        ++f;
    }
    // Typing a "Desde" copies it into "Hasta".
    ControlesEntrada::EnlazarDesdeHasta(edFechaDesde, edFechaHasta);
    ControlesEntrada::EnlazarDesdeHasta(edSerieDesde, edSerieHasta);
    ControlesEntrada::EnlazarDesdeHasta(edClienteDesde, edClienteHasta);
    btActualizar = new QPushButton(QStringLiteral("Actualizar Selección"), this);
    filtros->addWidget(btActualizar, 1, 4);
    raiz->addLayout(filtros);

    rejilla = new TnxDBGrid(this);
    rejilla->setObjectName(QStringLiteral("RejillaAnadirAlbaranes"));
    rejilla->setColumnas(ColumnasLiquidacion::Albaranes(false));
    rejilla->setDataSource(&m_lista);
    rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    raiz->addWidget(rejilla, 1);
    // The grid has no editors, so a tick is changed by hand here. The view column is translated to
    // a field index before comparing, which keeps the test right wherever the tick column is
    // placed; a click on another column only moves the selection.
    connect(rejilla, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (i.isValid() && rejilla->Modelo()->campoDeColumna(i.column()) == m_lista.IndiceCampo(QStringLiteral("Seleccionar")))
            AlternarMarca(i.row());
    });
    // Restricted to the grid's own focus, so that Space keeps its usual meaning in the check boxes
    // and buttons. With no current cell the row is -1, which AlternarMarca discards.
    auto *espacio = new QShortcut(QKeySequence(Qt::Key_Space), rejilla, nullptr, nullptr, Qt::WidgetShortcut);
    connect(espacio, &QShortcut::activated, this, [this] { AlternarMarca(rejilla->currentIndex().row()); });

    auto *botones = new QHBoxLayout;
    lbRegistros = new QLabel(this);
    btAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    btCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    botones->addWidget(lbRegistros);
    botones->addStretch();
    botones->addWidget(btAceptar);
    botones->addWidget(btCerrar);
    raiz->addLayout(botones);
    // Both close the window; the caller takes the ticked rows either way.
    connect(btAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCerrar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btActualizar, &QPushButton::clicked, this, [this] { Proteger([this] { Actualizar(); }); });
    resize(1000, 560);
    AsignarEmpresaLookups(this);
    // Needs both the grid and lbRegistros to exist, hence its place at the end; with no rows yet
    // it writes "Registros: 0".
    mostrar();
}

FiltroAlbaranes TFormAnadirAlbaranes::Filtro() const
{
    FiltroAlbaranes f;
    f.TodasFechas = chFechas->isChecked();
    f.FechaDesde = edFechaDesde->date();
    f.FechaHasta = edFechaHasta->date();
    f.TodasSeries = chSeries->isChecked();
    f.SerieDesde = edSerieDesde->text().trimmed();
    f.SerieHasta = edSerieHasta->text().trimmed();
    f.TodosClientes = chClientes->isChecked();
    f.ClienteDesde = edClienteDesde->text().trimmed();
    f.ClienteHasta = edClienteHasta->text().trimmed();
    return f;
}

// The new result replaces m_filas as a whole, so ticks made on the previous result are lost: rows
// to be added must be taken before searching again.
void TFormAnadirAlbaranes::Actualizar()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on leaving the function, also when the search throws; a plain call at
    // the end would be skipped and leave the wait cursor on.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    m_filas = m_liq.BuscarAlbaranes(Filtro());
    mostrar();
}

void TFormAnadirAlbaranes::AlternarMarca(int fila)
{
    // Covers the -1 of a grid without a current cell, and any row when the list is empty.
    if (fila < 0 || fila >= m_filas.size())
        return;
    // A value of 1 becomes 0 and whatever else becomes 1, so a row holds a clean 0 or 1 after its
    // first toggle.
    m_filas[fila].Seleccionar = m_filas.at(fila).Seleccionar == 1 ? 0 : 1;
    mostrar();
}

// Copies the rows out of m_filas in list order, without consulting the grid, so it still answers
// after the window has closed. Nothing ticked gives an empty vector.
QVector<FilaAlbaranLiquidacion> TFormAnadirAlbaranes::Elegidos() const
{
    QVector<FilaAlbaranLiquidacion> r;
    for (const FilaAlbaranLiquidacion &f : m_filas)
        if (f.Seleccionar == 1)
            r << f;
    return r;
}

void TFormAnadirAlbaranes::mostrar()
{
    // Read before the refill, which may disturb the grid's current cell.
    const int antes = rejilla->currentIndex().row();
    TLiquidacionEconomica::LlenarAlbaranes(m_lista, m_filas);
    // Keeps the user on the same row, clamped to the new list: row 7 before and 3 rows now gives
    // row 2, and -1 (no current row) gives row 0. An empty list is left out because its upper
    // bound would be -1.
    if (!m_filas.isEmpty())
        rejilla->setCurrentIndex(rejilla->model()->index(qBound(0, antes, int(m_filas.size()) - 1), 0));
    lbRegistros->setText(QStringLiteral("Registros: %1").arg(m_filas.size()));
}
