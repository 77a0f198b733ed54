/*
 * Builds and runs the window that shows a manufacturer's sales and customers for a period and
 * prints control listings for them. The controls only gather a request: Peticion() reads them,
 * PrepararDatos() runs it through m_valoracion, and mostrarVentas() and mostrarClientes() copy the
 * results into two in-memory datasets bound to the grids. Sorting reorders the rows held by
 * m_valoracion and copies them again, so the grids show a copy and not the source rows. The
 * listings menu fetches its own data, with the request as it stands at the click.
 */
#include "valuation/ui/FormControlVentas.h"
#include "core/Dialogos.h"
#include "core/Periodos.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/ErroresBD.h"
#include "db/TnxRxMemoryData.h"
#include "ui/common/AvisoEstado.h"
#include "ui/common/TnxDBEditLookup.h"
#include "ui/common/CabeceraAgrupada.h"
#include "ui/common/TnxDBGrid.h"
#include "ui/report/FormatoEspanol.h"
#include "valuation/MensajesValoracion.h"
#include "valuation/ui/ListadosValoracion.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QFocusEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QSplitter>
#include <QVBoxLayout>

namespace M = MensajesValoracion;

namespace {
// The sales grid's columns under their group heads (Artículo, Cliente,
// Ventas, Promociones, Bonificaciones).
const QList<ColumnaRejilla> kColumnasVentas = {
    {QStringLiteral("CODIGOARTICULO"), 0, QStringLiteral("Código")},
    {QStringLiteral("NOMBREARTICULO"), 0, QStringLiteral("Descripción")},
    {QStringLiteral("PARTNUMBER"), 0, QStringLiteral("Cód. Fabricante")},
    {QStringLiteral("CODIGOCLIENTE"), 0, QStringLiteral("Código")},
    {QStringLiteral("NOMBRECLIENTE"), 0, QStringLiteral("Nombre")},
    {QStringLiteral("PUC"), 0, QStringLiteral("P.U.C.")},
    {QStringLiteral("PVP"), 0, QStringLiteral("P.V.P.")},
    {QStringLiteral("CONSUMO_MES"), 0, QStringLiteral("Consumo~Ventas")},
    {QStringLiteral("UDS_DEVUELTAS"), 0, QStringLiteral("Unidades~Devueltas")},
    {QStringLiteral("UDS_PROMO"), 0, QStringLiteral("Uds. Promo")},
    {QStringLiteral("UDS_OBSEQUIO"), 0, QStringLiteral("Uds. Obsequio")},
    {QStringLiteral("IMP_PROMO"), 0, QStringLiteral("Imp. Promo")},
    {QStringLiteral("PORC_PART_FAB_PROMO"), 0, QStringLiteral("% Colabora~Fabricante")},
    {QStringLiteral("PORC_PART_DIS_PROMO"), 0, QStringLiteral("% Colabora~Distribuidor")},
    {QStringLiteral("IMP_BONIFICACION"), 0, QStringLiteral("Importe~Bonificación")},
    {QStringLiteral("PORC_PART_FAB_BONIF"), 0, QStringLiteral("% Colabora~Fabricante")},
    {QStringLiteral("PORC_PART_DIS_BONIF"), 0, QStringLiteral("% Colabora~Distribuidor")},
};
// The order must match the strings of each qClientes entry, because mostrarClientes() copies them
// by position and not by name.
const QList<ColumnaRejilla> kColumnasClientes = {
    {QStringLiteral("CONCES"), 0, QStringLiteral("Conces.")},
    {QStringLiteral("CODIGOCLIENTE"), 0, QStringLiteral("Cliente.")},
    {QStringLiteral("NOMBRE"), 0, QStringLiteral("Cli. Nombre")},
    {QStringLiteral("DIRECCION"), 0, QStringLiteral("Cli. Dirección")},
    {QStringLiteral("CP"), 0, QStringLiteral("Cli. C.P.")},
    {QStringLiteral("POBLACION"), 0, QStringLiteral("Cli. Pob.")},
    {QStringLiteral("NIF"), 0, QStringLiteral("Cli. N.I.F.")},
    {QStringLiteral("RAZON"), 0, QStringLiteral("Cli. Razón Social")},
};
// The tinted group heads over the sales columns: text and how many columns.
const QList<QPair<QString, int>> kGruposVentas = {{QStringLiteral("Artículo"), 3}, {QStringLiteral("Cliente"), 2},
                                                  {QStringLiteral("Ventas"), 4}, {QStringLiteral("Promociones"), 5},
                                                  {QStringLiteral("Bonificaciones"), 3}};

// The pieces are joined in OrdenarPorColumna() around the column's title. For CONSUMO_MES the
// question reads "¿ Desea Ordenar por el campo: Consumo Ventas Ascendentemente ?", with the
// meaning of the two answers on the lines below.
const QString kPreguntaOrdenar = QStringLiteral("¿ Desea Ordenar por el campo: ");
const QString kAscendentemente = QStringLiteral(" Ascendentemente ?");
const QString kOrdenSi = QStringLiteral("Si -> Ordena de menor a MAYOR");
const QString kOrdenNo = QStringLiteral("No -> Ordena de MAYOR a menor");

// The grid belongs to its parent widget, but the dataset stays owned by the window and is only
// lent to the grid.
TnxDBGrid *rejilla(QWidget *padre, const QString &nombre, TnxRxMemoryData *datos, const QList<ColumnaRejilla> &columnas)
{
    auto *g = new TnxDBGrid(padre);
    g->setObjectName(nombre);
    g->setDataSource(datos);
    g->setColumnas(columnas);
    return g;
}
}

// The datasets get their fields and are opened, still empty, before any grid is bound to them. The
// signals are connected last, so filling the controls here triggers none of the window's own
// handlers.
TFormControlVentas::TFormControlVentas(TDatos &datos, QWidget *padre)
    : QDialog(padre), m_valoracion(datos), m_ventas(std::make_unique<TnxRxMemoryData>(QStringLiteral("qVentas"))),
      m_clientes(std::make_unique<TnxRxMemoryData>(QStringLiteral("qClientes")))
{
    setObjectName(QStringLiteral("FormControlVentas"));
    setWindowTitle(M::TituloVentana);
    // The fields are defined in the order of kColumnasVentas because mostrarVentas() writes by
    // field position. Codes, names and the part number are text and the rest are doubles:
    // CODIGOCLIENTE is text, UDS_PROMO a double.
    for (const ColumnaRejilla &c : kColumnasVentas)
        m_ventas->DefinirCampo(c.campo, c.campo.startsWith(QLatin1String("CODIGO")) || c.campo.startsWith(QLatin1String("NOMBRE"))
                                                || c.campo == QLatin1String("PARTNUMBER")
                                            ? TipoCampo::Texto
                                            : TipoCampo::Doble);
    for (const ColumnaRejilla &c : kColumnasClientes)
        m_clientes->DefinirCampo(c.campo, TipoCampo::Texto);
    m_ventas->Abrir();
    m_clientes->Abrir();

    auto *l = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    edFabricante = new TnxDBEditLookup(this);
    edFabricante->setObjectName(QStringLiteral("edFabricante"));
    edFabricante->setSQL(TDatosValoracion::SqlLookupFabricantes());
    edFabricante->setFormatoCampos({QStringLiteral("CODIGO@4@Código"), QStringLiteral("NOMBRE@35@Nombre")});
    edFabricante->Caption_Ventana = M::Fabricante;
    edFabricante->setToolTip(M::BusquedaCodigo + QStringLiteral("   ") + M::BusquedaNombre + QStringLiteral("   ") + M::ScanNombre);
    lbNombreFabricante = new QLabel(this);
    auto *fila = new QHBoxLayout;
    fila->addWidget(edFabricante);
    fila->addWidget(lbNombreFabricante, 1);
    campos->addRow(M::Fabricante, fila);

    const QDate hoy = Reloj::hoy();
    // The default period runs from 1 January to the last day of the current month, not to today:
    // opened on 10 February 2024 it proposes 01/01/2024 to 29/02/2024.
    deDesde = new QDateEdit(QDate(hoy.year(), 1, 1), this);
    deHasta = new QDateEdit(QDate(hoy.year(), hoy.month(), hoy.daysInMonth()), this);
    auto *periodo = new QHBoxLayout;
    for (QDateEdit *d : {deDesde, deHasta}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    periodo->addWidget(new QLabel(M::Desde, this));
    periodo->addWidget(deDesde);
    periodo->addWidget(new QLabel(M::Hasta, this));
    periodo->addWidget(deHasta);
    periodo->addStretch(1);
    campos->addRow(M::PeriodoVentas, periodo);
    cbPeriodicidad = new QComboBox(this);
    // Peticion() turns the selected index into the period code, so these texts must keep the order
    // that CodigoPeriodicidad() expects.
    cbPeriodicidad->addItems(Periodos::TextosPeriodicidad());
    campos->addRow(M::Periodicidad, cbPeriodicidad);
    l->addLayout(campos);

    auto *botones = new QHBoxLayout;
    btPreparar = new QPushButton(M::PrepararDatos, this);
    btInformes = new QPushButton(M::InformesControl, this);
    // There is nothing to report on until PrepararDatos() has succeeded once; after that the
    // button stays enabled.
    btInformes->setEnabled(false);
    btCerrar = new QPushButton(M::Cerrar, this);
    botones->addWidget(btPreparar);
    botones->addWidget(btInformes);
    botones->addStretch(1);
    botones->addWidget(btCerrar);
    l->addLayout(botones);

    auto *partes = new QSplitter(Qt::Vertical, this);
    auto *arriba = new QWidget(partes);
    auto *la = new QVBoxLayout(arriba);
    la->setContentsMargins(0, 0, 0, 0);
    la->addWidget(new QLabel(M::ConsumosPeriodo, arriba));
    grVentas = rejilla(arriba, QStringLiteral("RejillaControlVentas"), m_ventas.get(), kColumnasVentas);
    // The tinted group heads over the sales columns, in the grid's own
    // header.
    if (auto *cabecera = qobject_cast<CabeceraAgrupada *>(grVentas->horizontalHeader())) {
        // The counter runs on across the groups: 3 + 2 + 4 + 5 + 3 covers the 17 columns, so
        // Artículo takes 0 to 2, Cliente 3 and 4, Ventas 5 to 8, Promociones 9 to 13 and
        // Bonificaciones 14 to 16. Adding a sales column means raising its group's count too, or
        // every later head shifts by one.
        int columna = 0;
        for (const auto &g : kGruposVentas)
            for (int k = 0; k < g.second && columna < kColumnasVentas.size(); ++k)
                cabecera->setGrupo(kColumnasVentas.at(columna++).campo, g.first, QColor(0xC0, 0xDC, 0xC0));
    }
    la->addWidget(grVentas, 1);
    lbSumas = new QLabel(arriba);
    lbSumas->setObjectName(QStringLiteral("lbSumas"));
    la->addWidget(lbSumas);
    auto *abajo = new QWidget(partes);
    auto *lb = new QVBoxLayout(abajo);
    lb->setContentsMargins(0, 0, 0, 0);
    lb->addWidget(new QLabel(M::Clientes, abajo));
    grClientes = rejilla(abajo, QStringLiteral("RejillaControlClientes"), m_clientes.get(), kColumnasClientes);
    lb->addWidget(grClientes, 1);
    l->addWidget(partes, 1);

    auto *menu = new QMenu(M::Informes, this);
    // Each action keeps its own copy of the listing, while Peticion() is evaluated when the action
    // is triggered. Dates or a manufacturer changed after "Preparar Datos" therefore reach the
    // listing without preparing again.
    for (ListadoValoracion n : {ListadoValoracion::CliArt, ListadoValoracion::ArtCli, ListadoValoracion::CliArtLAV,
                                ListadoValoracion::ResumenArt})
        menu->addAction(ListadosValoracion::Nombre(n), this,
                        [this, n] { Proteger([&] { ListadosValoracion::Previsualizar(m_valoracion, n, Peticion(), this); }); });
    btInformes->setMenu(menu);

    connect(edFabricante, &TnxDBEditLookup::OnConfirmarCambios, this, [this] {
        Proteger([&] {
            TnxRxMemoryData &r = edFabricante->Resultado();
            FijarFabricante(r.Valor(QStringLiteral("IDFABRICANTES")).toInt(), r.Valor(QStringLiteral("NOMBRE")).toString());
        });
    });
    edFabricante->installEventFilter(this);
    // Blanking the code drops the chosen manufacturer at once, so a later request cannot go on
    // using an id that is no longer on screen.
    connect(edFabricante, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.trimmed().isEmpty())
            FijarFabricante(0, QString());
    });
    connect(btPreparar, &QPushButton::clicked, this, [this] { Proteger([&] { PrepararDatos(); }); });
    connect(btCerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grVentas->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int s) { Proteger([&] { OrdenarPorColumna(s); }); });
}

// Defined here and not in the header, where TnxRxMemoryData is only forward declared: the
// unique_ptr members need the complete type to delete it.
TFormControlVentas::~TFormControlVentas() = default;

// Touches only the id and the name label, not the edit's text, so calling it from the textChanged
// handler cannot set that handler off again. Id 0 stands for no manufacturer.
void TFormControlVentas::FijarFabricante(int Id, const QString &Nombre)
{
    m_idFabricante = Id;
    lbNombreFabricante->setText(Nombre);
}

// The three flags stay false. AbrirDatos() decides the gifts filter and the row order by listing,
// so of the flags only the national one would change what is printed.
PeticionValoracion TFormControlVentas::Peticion() const
{
    PeticionValoracion p;
    p.IdFabricante = m_idFabricante;
    p.Desde = deDesde->date();
    p.Hasta = deHasta->date();
    p.Periodo = Periodos::CodigoPeriodicidad(cbPeriodicidad->currentIndex());
    return p;
}

void TFormControlVentas::PrepararDatos()
{
    // One copy of the request serves the query and the notice, so both name the same dates.
    const PeticionValoracion p = Peticion();
    {
        // The inner block ends the busy cursor before the notice is shown. If the query throws,
        // none of the lines after it run: the button keeps its state, the grids keep their rows
        // and no notice appears.
        CursorOcupado ocupado;
        m_valoracion.PrepararControlVentas(p.IdFabricante, p.Desde, p.Hasta, p.Periodo);
        btInformes->setEnabled(true);
        mostrarVentas();
        mostrarClientes();
    }
    AvisoEstado::Mostrar(QStringLiteral("Datos preparados del %1 al %2.")
                             .arg(p.Desde.toString(QStringLiteral("dd/MM/yyyy")), p.Hasta.toString(QStringLiteral("dd/MM/yyyy"))));
}

void TFormControlVentas::mostrarVentas()
{
    const std::shared_ptr<FuenteMemoria> f = FuentesValoracion::Filas(m_valoracion.qVentas);
    // Field positions are looked up once per column, not once per cell; origen[k] is the place in
    // the source of grid column k.
    QVector<int> origen;
    for (const ColumnaRejilla &c : kColumnasVentas)
        origen << f->indiceCampo(c.campo);
    // This also runs after each sort, so the old rows must go first or they would be shown twice.
    m_ventas->Vaciar();
    for (int r = 0; r < f->filas(); ++r) {
        m_ventas->Append();
        for (int k = 0; k < origen.size(); ++k)
            m_ventas->SetValor(k, f->valor(r, origen.at(k)));
        m_ventas->Post();
    }
    m_ventas->Primero();
    // These sums come ready from the query's result and are not added up from the grid, so sorting
    // leaves them unchanged.
    const TotalesValoracion &t = m_valoracion.qAcumuladosVentas;
    // Units with their decimals when they have any; amounts always with
    // their two.
    const QString q = QStringLiteral("#,##0.##");
    const QString importe = QStringLiteral("#,##0.00");
    lbSumas->setText(QStringLiteral("Uds. Promo: %1    Imp. Promo: %2    Total Imp. Promo: %3    Importe Bonificación: %4")
                         .arg(FormatoEspanol::numero(t.UdsPromo, q), FormatoEspanol::numero(t.ImpPromo, importe),
                              FormatoEspanol::numero(t.TotalImpPromo, importe), FormatoEspanol::numero(t.ImpBonificacion, importe)));
}

void TFormControlVentas::mostrarClientes()
{
    m_clientes->Vaciar();
    for (const QStringList &c : m_valoracion.qClientes) {
        m_clientes->Append();
        // The double limit copes with an entry shorter or longer than the column list: missing
        // strings leave their cells unset and extra ones are dropped.
        for (int k = 0; k < c.size() && k < kColumnasClientes.size(); ++k)
            m_clientes->SetValor(k, c.at(k));
        m_clientes->Post();
    }
    m_clientes->Primero();
}

void TFormControlVentas::OrdenarPorColumna(int seccion)
{
    const QList<ColumnaRejilla> cols = grVentas->Columnas();
    if (seccion < 0 || seccion >= cols.size())
        return;
    // The "~" inside some grid titles becomes a blank for the question, on a copy, so the grid's
    // own title is untouched.
    const QString etiqueta = QString(cols.at(seccion).titulo).replace(QLatin1Char('~'), QLatin1Char(' '));
    const auto r = PreguntaSiNoCancelar(M::TituloVentana, kPreguntaOrdenar + etiqueta + kAscendentemente + QStringLiteral("\r\n\r\n")
                                                              + kOrdenSi + QStringLiteral("\r\n") + kOrdenNo);
    if (r == ServicioDialogos::Respuesta::Cancelar)
        return;
    // "No" means descending, so it is what sets the second argument. OrdenarVentas() returns false
    // for a column that the sales lack, and then the grid is not refilled.
    if (m_valoracion.OrdenarVentas(cols.at(seccion).campo, r == ServicioDialogos::Respuesta::No))
        mostrarVentas();
}

void TFormControlVentas::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    // Set before the data is prepared, so that showing the window again neither maximizes it nor
    // repeats the query. This first load runs with id 0 unless a manufacturer was fixed
    // beforehand.
    m_mostrada = true;
    setWindowState(windowState() | Qt::WindowMaximized);
    Proteger([&] { PrepararDatos(); });
}

// Only leaving the field by Tab, Shift+Tab or the mouse opens the search; losing focus to another
// window or a popup has another reason and is ignored. The event always goes on to the base class,
// so the focus change itself is not blocked.
bool TFormControlVentas::eventFilter(QObject *o, QEvent *e)
{
    if (o == edFabricante && e->type() == QEvent::FocusOut && edFabricante->text().trimmed().isEmpty() && isVisible()) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        // The zero timer opens the search from the event loop, once the focus change has finished,
        // and not in the middle of it.
        if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason)
            QTimer::singleShot(0, this, [this] { Proteger([&] { edFabricante->AbrirBusqueda(ModoBusqueda::Codigo); }); });
    }
    return QDialog::eventFilter(o, e);
}

// The datasets are opened only in the constructor, so a window closed this way is not meant to be
// shown again; the registered opener builds a new one each time.
void TFormControlVentas::closeEvent(QCloseEvent *e)
{
    m_ventas->Cerrar();
    m_clientes->Cerrar();
    QDialog::closeEvent(e);
}

void RegistrarFormControlVentas()
{
    // The lambda runs at each opening, so the database object and the parent window are looked up
    // then and not at registration. exec() is modal, which lets the window live on the stack.
    RegistroVentanas::RegistrarTile(ClavesVentana::ControlVentas, [] {
        Proteger([] {
            TFormControlVentas f(::Datos(), QApplication::activeWindow());
            f.exec();
        });
    });
}
