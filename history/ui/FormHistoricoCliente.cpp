/*
 * Builds two modal dialogs over one shared history object: a customer's history with a product
 * page and a line page, and the lines of a single article. Controls write into a filter, a reload
 * runs the query for the current page, and the footer labels are then refilled from the totals the
 * history object holds. The article window receives that same object by reference, with its own
 * copy of the filter, and loads nothing itself, so the caller must have loaded the article's lines
 * before creating it. From there a further dialog opens with the monthly accumulation of the
 * article on the current line. A registration function at the end makes the history window
 * available under its key.
 */
#include "history/ui/FormHistoricoCliente.h"
#include "history/ui/FormAcumuladosLitros.h"
#include "history/ui/RejillaHistorico.h"
#include "history/MensajesHistorico.h"
#include "core/Reloj.h"
#include "core/RegistroVentanas.h"
#include "db/Datos.h"
#include "db/ErroresBD.h"
#include "db/Formatos.h"
#include "ui/common/TnxDBEditLookup.h"
#include "ui/common/TnxDBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QDateEdit *crearFecha(QWidget *padre)
{
    auto *e = new QDateEdit(padre);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    return e;
}

// The first entry of each column is the dataset field name. VerDetalle reads CODIGO, NOMBRE,
// CODIGOFAMILIA and NOMBREFAMILIA from this same dataset, so the query has to keep supplying those
// four.
const QList<ColumnaRejilla> kColumnasProducto = {
    {QStringLiteral("NOMBREFAMILIA"), 140, QStringLiteral("Familia")},
    {QStringLiteral("CODIGO"), 90, QStringLiteral("Cód. Artículo")},
    {QStringLiteral("NOMBRE"), 240, QStringLiteral("Artículo")},
    {QStringLiteral("CAJAS"), 70, QStringLiteral("Cajas")},
    {QStringLiteral("CANTIDAD1"), 80, QStringLiteral("Cantidad 1")},
    {QStringLiteral("CANTIDAD2"), 80, QStringLiteral("Cantidad 2")},
    {QStringLiteral("FECHAALBARAN"), 90, QStringLiteral("Fecha Ult. Venta")},
    {QStringLiteral("CODIGOFAMILIA"), 70, QStringLiteral("Cód. Familia")}};

// The line columns of the detail, shared by both windows.
const QList<ColumnaRejilla> kColumnasLineas = {
    {QStringLiteral("CODIGOSERIE"), 50, QStringLiteral("Serie")},
    {QStringLiteral("NUMERO"), 70, QStringLiteral("Número")},
    {QStringLiteral("FECHAALBARAN"), 90, QStringLiteral("Fecha Albarán")},
    {QStringLiteral("CAJAS"), 60, QStringLiteral("Cajas")},
    {QStringLiteral("CANTIDAD1"), 70, QStringLiteral("Cantidad 1")},
    {QStringLiteral("CANTIDAD2"), 70, QStringLiteral("Cantidad 2")},
    {QStringLiteral("PRECIO"), 70, QStringLiteral("Precio")},
    {QStringLiteral("DESCUENTO1"), 55, QStringLiteral("% Dto.")},
    {QStringLiteral("IMPORTELINEA"), 80, QStringLiteral("Importe Línea")},
    {QStringLiteral("PMCUNITARIO"), 70, QStringLiteral("P.M.C.")},
    {QStringLiteral("COSTOLINEA"), 80, QStringLiteral("Costo Línea")},
    {QStringLiteral("IMPORTEBENEFICIO"), 80, QStringLiteral("Importe Beneficio")},
    {QStringLiteral("PORCENTAJEBENEFICIOVENTA"), 70, QStringLiteral("% Beneficio")}};

// Wraps the 13 shared line columns between article and family, 17 in all. The article window uses
// the shared list alone, because its header already shows the article and the family.
QList<ColumnaRejilla> columnasDetalle()
{
    QList<ColumnaRejilla> c = {{QStringLiteral("CODIGO"), 90, QStringLiteral("Cód. Artículo")},
                               {QStringLiteral("NOMBRE"), 200, QStringLiteral("Artículo")}};
    c += kColumnasLineas;
    c += {{QStringLiteral("CODIGOFAMILIA"), 70, QStringLiteral("Cód. Familia")},
          {QStringLiteral("NOMBREFAMILIA"), 140, QStringLiteral("Familia")}};
    return c;
}

TnxDBGrid *crearRejilla(QWidget *padre, const QString &nombre, TnxConjuntoDatos *datos, const QList<ColumnaRejilla> &columnas)
{
    auto *r = new TnxDBGrid(padre);
    r->setObjectName(nombre);
    r->setDataSource(datos);
    r->setColumnas(columnas);
    r->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // setItemDelegate does not take ownership, so the delegate gets the grid as parent and is
    // deleted with it.
    r->setItemDelegate(new DelegadoHistorico(r));
    return r;
}
}

// Builds the controls first, then connects them, then sets the starting values, and only at the
// end allows and runs the first load. Keep that order: the handlers use widgets that must already
// exist, and m_preparada stops a signal raised during set-up from querying with a half-filled
// filter.
TFormHistoricoCliente::TFormHistoricoCliente(TDatos &datos, int IdCliente, QWidget *padre)
    : QDialog(padre), m_datos(datos), m_hist(std::make_unique<THistoricoCliente>(datos))
{
    setObjectName(QStringLiteral("TFormHistoricoCliente"));
    setWindowTitle(MensajesHistorico::TituloHistorico);
    resize(1100, 650);
    auto *v = new QVBoxLayout(this);
    auto *cab = new QGridLayout;
    cab->addWidget(new QLabel(MensajesHistorico::Clientes, this), 0, 0);
    edCliente = new TnxDBEditLookup(this);
    ConfigurarLookup(*edCliente, TablaLookup::Clientes);
    // Every customer of the database, whatever company is current.
    edCliente->setOpcionesBusqueda(OpcionBusqueda::Es_Tabla_Clientes);
    cab->addWidget(edCliente, 0, 1);
    m_nombre = new QLineEdit(this);
    m_nombre->setReadOnly(true);
    m_nombre->setFocusPolicy(Qt::NoFocus);
    cab->addWidget(m_nombre, 0, 2, 1, 3);
    cab->addWidget(new QLabel(MensajesHistorico::DireccionEnvio, this), 1, 0);
    edDireccion = new TnxDBEditLookup(this);
    // This query takes the parameter ParIdCliente. It is set further down for the starting
    // customer and again in alConfirmarCliente whenever the customer changes.
    edDireccion->setSQL(THistoricoCliente::SqlLookupDirecciones());
    edDireccion->setFormatoCampos({QStringLiteral("NOMBRE@35@Nombre"), QStringLiteral("DIRECCION@35@Dirección"),
                                   QStringLiteral("LOCALIDAD@20@Localidad")});
    edDireccion->Caption_Ventana = MensajesHistorico::DireccionEnvio;
    edDireccion->setOpcionesBusqueda({});
    cab->addWidget(edDireccion, 1, 1);
    chkTodas = new QCheckBox(MensajesHistorico::Todas, this);
    // Checked before toggled is connected, so the handler that clears the address does not run
    // here.
    chkTodas->setChecked(true);
    cab->addWidget(chkTodas, 1, 2);
    cab->addWidget(new QLabel(MensajesHistorico::DesdeFecha, this), 2, 0);
    edDesde = crearFecha(this);
    cab->addWidget(edDesde, 2, 1);
    cab->addWidget(new QLabel(MensajesHistorico::HastaFecha, this), 2, 2);
    edHasta = crearFecha(this);
    cab->addWidget(edHasta, 2, 3);
    cab->setColumnStretch(4, 1);
    v->addLayout(cab);

    paginas = new QTabWidget(this);
    rejProducto = crearRejilla(this, QStringLiteral("RejillaProducto"), &m_hist->qProducto, kColumnasProducto);
    paginas->addTab(rejProducto, MensajesHistorico::PaginaProducto);
    auto *det = new QWidget(this);
    auto *vd = new QVBoxLayout(det);
    rejDetalle = crearRejilla(det, QStringLiteral("RejillaDetalle"), &m_hist->qDetalle, columnasDetalle());
    vd->addWidget(rejDetalle, 1);
    auto *pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(new QLabel(QStringLiteral("Precio"), det));
    lblTotalPrecio = new QLabel(det);
    pie->addWidget(lblTotalPrecio);
    pie->addSpacing(24);
    pie->addWidget(new QLabel(QStringLiteral("Importe Línea"), det));
    lblTotalImporte = new QLabel(det);
    pie->addWidget(lblTotalImporte);
    vd->addLayout(pie);
    paginas->addTab(det, MensajesHistorico::PaginaDetallado);
    v->addWidget(paginas, 1);

    auto *botones = new QHBoxLayout;
    btnVerDetalle = new QPushButton(MensajesHistorico::VerDetalle, this);
    botones->addWidget(btnVerDetalle);
    botones->addStretch(1);
    auto *cerrar = new QPushButton(MensajesHistorico::Cerrar, this);
    botones->addWidget(cerrar);
    v->addLayout(botones);

    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnVerDetalle, &QPushButton::clicked, this, [this] { Proteger([&] { VerDetalle(); }); });
    auto *f6 = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(f6, &QShortcut::activated, this, [this] {
        // The button is hidden on the line page, so this test limits F6 to the product page.
        // Without it the key would act there on the current row of a grid that the user cannot
        // see.
        if (btnVerDetalle->isVisible())
            Proteger([&] { VerDetalle(); });
    });
    connect(edCliente, &TnxDBEditLookup::OnConfirmarCambios, this, [this] { Proteger([&] { alConfirmarCliente(); }); });
    connect(edDireccion, &TnxDBEditLookup::OnConfirmarCambios, this, [this] { Proteger([&] { alConfirmarDireccion(); }); });
    // "Todas" forgets the address; the data follow at the next reload.
    connect(chkTodas, &QCheckBox::toggled, this, [this](bool todas) {
        // Only ticking the box does something here. Unticking it leaves the filter as it is until
        // an address is confirmed.
        if (todas) {
            m_filtro.IdDireccionEnvio = 0;
            edDireccion->clear();
        }
    });
    connect(edDesde, &QDateEdit::dateChanged, this, [this] { Proteger([&] { Recargar(); }); });
    connect(edHasta, &QDateEdit::dateChanged, this, [this] { Proteger([&] { Recargar(); }); });
    connect(paginas, &QTabWidget::currentChanged, this, [this] {
        // Each page has its own dataset and Recargar loads only the current one, so a page is
        // brought up to date with the filter at the moment it is selected.
        btnVerDetalle->setVisible(Pagina() == PaginaHistorico::Producto);
        Proteger([&] { Recargar(); });
    });
    for (auto [rejilla, pagina] : {std::pair{rejProducto, PaginaHistorico::Producto}, std::pair{rejDetalle, PaginaHistorico::Detallado}})
        InstalarOrdenTitulos(
            rejilla, [pagina](const QString &c) { return THistoricoCliente::OrigenCampo(pagina, c); },
            [this, pagina](const QString &c, bool desc) { m_hist->Ordenar(pagina, m_filtro, c, desc); });

    // On showing: every address, the product page, the last 180 days.
    m_filtro.IdCliente = IdCliente;
    edDireccion->ParamByName(QStringLiteral("ParIdCliente"), IdCliente);
    if (IdCliente != 0) {
        const auto cn = m_hist->CodigoNombreCliente(IdCliente);
        edCliente->setText(cn.first);
        m_nombre->setText(cn.second);
    }
    AsignarEmpresaLookups(this);
    paginas->setCurrentIndex(0);
    // The clock is read once, so both dates derive from the same day even around midnight.
    // Example: on 30 June of a common year, day 181, the range starts on day 1, 1 January.
    const QDateTime ahora = Reloj::ahora();
    {
        // Setting the dates would emit dateChanged twice. The blockers silence that, and Recargar
        // would in any case return while m_preparada is false.
        const QSignalBlocker b1(edDesde), b2(edHasta);
        edDesde->setDate(ahora.date().addDays(-180));
        edHasta->setDate(ahora.date());
    }
    // From here on every change reloads. The flag must be set before the call below, which would
    // otherwise return without loading.
    m_preparada = true;
    Recargar();
}

TFormHistoricoCliente::~TFormHistoricoCliente() = default;

// Relies on the order of the addTab calls: index 1 is the line page, and any other index,
// including -1 for no page, counts as the product page.
PaginaHistorico TFormHistoricoCliente::Pagina() const
{
    return paginas->currentIndex() == 1 ? PaginaHistorico::Detallado : PaginaHistorico::Producto;
}

// Copies both dates into the filter just before the query, so the date controls are the source and
// the filter's dates are as old as the last reload. The footer comes last because it reads the
// totals left by that reload.
void TFormHistoricoCliente::Recargar()
{
    if (!m_preparada)
        return;
    m_filtro.Desde = edDesde->date();
    m_filtro.Hasta = edHasta->date();
    m_hist->Recargar(Pagina(), m_filtro);
    refrescarPie();
}

void TFormHistoricoCliente::refrescarPie()
{
    const int dec = m_datos.empresa().DecimalesPrecio;
    lblTotalPrecio->setText(TextoPie(m_hist->Totales().Precio, dec));
    lblTotalImporte->setText(TextoPie(m_hist->Totales().ImporteLinea, dec));
}

// Takes the customer from the row chosen in the lookup. The address lookup gets the new id too,
// otherwise it would go on offering the previous customer's addresses. The reload comes last so
// that it sees the new id.
void TFormHistoricoCliente::alConfirmarCliente()
{
    const int id = edCliente->Resultado().Valor(QStringLiteral("IDCLIENTES")).toInt();
    m_filtro.IdCliente = id;
    edDireccion->ParamByName(QStringLiteral("ParIdCliente"), id);
    m_nombre->setText(edCliente->Resultado().Valor(QStringLiteral("NOMBRE")).toString());
    Recargar();
}

// Address id 0 stands for all addresses, and the box follows it: id 12 unticks the box, id 0 ticks
// it.
void TFormHistoricoCliente::alConfirmarDireccion()
{
    m_filtro.IdDireccionEnvio = edDireccion->Resultado().Valor(QStringLiteral("IDDIRECCIONESENVIO")).toInt();
    {
        // Without the blocker, ticking the box here would run its toggled handler, which clears
        // the address editor in the middle of this confirmation.
        const QSignalBlocker b(chkTodas);
        chkTodas->setChecked(m_filtro.IdDireccionEnvio == 0);
    }
    Recargar();
}

// Does nothing when the product dataset is closed or has no current row. With mostrar false the
// article's lines are still loaded and the footer refreshed; just the window is left out.
void TFormHistoricoCliente::VerDetalle(bool mostrar)
{
    TnxConjuntoDatos &p = m_hist->qProducto;
    if (!p.Activo() || p.FilaActual() < 0)
        return;
    const QString codigo = p.Valor(QStringLiteral("CODIGO")).toString();
    // Code and name are joined for the window's header: code "A01" and name "Agua" give "A01 -
    // Agua".
    const QString articulo = codigo + QStringLiteral(" - ") + p.Valor(QStringLiteral("NOMBRE")).toString();
    const QString familia = p.Valor(QStringLiteral("CODIGOFAMILIA")).toString() + QStringLiteral(" - ")
        + p.Valor(QStringLiteral("NOMBREFAMILIA")).toString();
    // Must precede the window, whose grid and totals show whatever the shared history object holds
    // at that time. The footer here reads the same totals, so it is refreshed as well.
    m_hist->VerDetalleArticulo(m_filtro, codigo);
    refrescarPie();
    if (!mostrar)
        return;
    // The window keeps a reference to the history object. That holds because exec blocks until it
    // closes and the local object is destroyed before this method returns.
    TFormDetalleArticuloCliente d(*m_hist, m_filtro, codigo, m_nombre->text(), articulo, familia, this);
    d.exec();
}

// ---- article detail

TFormDetalleArticuloCliente::TFormDetalleArticuloCliente(THistoricoCliente &hist, const FiltroHistorico &filtro,
                                                         const QString &CodigoArticulo, const QString &NombreCliente,
                                                         const QString &TextoArticulo, const QString &TextoFamilia, QWidget *padre)
    : QDialog(padre), m_hist(hist), m_filtro(filtro), m_codigo(CodigoArticulo), m_nombreCliente(NombreCliente)
{
    setObjectName(QStringLiteral("TFormDetalleArticuloCliente"));
    setWindowTitle(MensajesHistorico::TituloDetalle);
    resize(1050, 520);
    auto *v = new QVBoxLayout(this);
    auto *cab = new QGridLayout;
    auto campo = [this](const QString &t) {
        auto *e = new QLineEdit(t, this);
        e->setReadOnly(true);
        return e;
    };
    cab->addWidget(new QLabel(MensajesHistorico::Articulo, this), 0, 0);
    cab->addWidget(campo(TextoArticulo), 0, 1);
    cab->addWidget(new QLabel(MensajesHistorico::Familia, this), 1, 0);
    cab->addWidget(campo(TextoFamilia), 1, 1);
    v->addLayout(cab);
    // Bound to the same qDetalle as the line page of the history window, so both grids look at one
    // set of rows.
    rejilla = crearRejilla(this, QStringLiteral("RejillaDetalleArticulo"), &hist.qDetalle, kColumnasLineas);
    v->addWidget(rejilla, 1);
    // Unlike the sort in the history window, this one also passes the article code, along with the
    // window's own copy of the filter.
    InstalarOrdenTitulos(
        rejilla, [](const QString &c) { return THistoricoCliente::OrigenCampo(PaginaHistorico::Detallado, c); },
        [this](const QString &c, bool desc) { m_hist.Ordenar(PaginaHistorico::Detallado, m_filtro, c, desc, m_codigo); });

    // The totals of the history, each named after its column.
    auto *pie = new QHBoxLayout;
    // The order of these eight titles must match the array in refrescarPie, because labels and
    // values are paired by position alone.
    for (const char *t : {"Cajas", "Cantidad 1", "Cantidad 2", "Precio", "Importe Línea", "P.M.C.", "Costo Línea", "Importe Beneficio"}) {
        pie->addWidget(new QLabel(QString::fromUtf8(t), this));
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromUtf8(t));
        l->setStyleSheet(QStringLiteral("font-weight: bold"));
        m_totales << l;
        pie->addWidget(l);
        pie->addSpacing(12);
    }
    pie->addStretch(1);
    v->addLayout(pie);

    auto *botones = new QHBoxLayout;
    auto *acum = new QPushButton(MensajesHistorico::VerAcumulados, this);
    botones->addWidget(acum);
    botones->addStretch(1);
    auto *cerrar = new QPushButton(MensajesHistorico::Cerrar, this);
    botones->addWidget(cerrar);
    v->addLayout(botones);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(acum, &QPushButton::clicked, this, [this] { Proteger([&] { VerAcumulados(); }); });
    auto *f7 = new QShortcut(QKeySequence(Qt::Key_F7), this);
    connect(f7, &QShortcut::activated, this, [this] { Proteger([&] { VerAcumulados(); }); });
    // The labels exist by now and the caller has already loaded the article, so the totals can be
    // shown straight away.
    refrescarPie();
}

// Pairs label i with value i: index 3 is "Precio" and gets t.Precio, index 7 is "Importe
// Beneficio". A title added in the constructor needs a value at the same place here, or the loop
// reads past the end of the array. All eight use the company's price decimals, quantities
// included.
void TFormDetalleArticuloCliente::refrescarPie()
{
    const TotalesHistorico &t = m_hist.Totales();
    const int dec = m_hist.datos().empresa().DecimalesPrecio;
    const double v[] = {t.Cajas, t.Cantidad1, t.Cantidad2, t.Precio, t.ImporteLinea, t.PmcUnitario, t.CostoLinea, t.ImporteBeneficio};
    for (int i = 0; i < m_totales.size(); ++i)
        m_totales.at(i)->setText(TextoPie(v[i], dec));
}

// Article id, code and name come from the current line of qDetalle, although this grid has no
// column for them. The customer comes from the filter copy. The date range is not handed on, since
// the accumulation works by year. An empty or closed dataset opens nothing.
void TFormDetalleArticuloCliente::VerAcumulados()
{
    TnxConjuntoDatos &d = m_hist.qDetalle;
    if (!d.Activo() || d.FilaActual() < 0)
        return;
    const int idArticulo = d.Valor(QStringLiteral("IDARTICULOS")).toInt();
    const QString articulo = d.Valor(QStringLiteral("CODIGO")).toString() + QStringLiteral(" - ")
        + d.Valor(QStringLiteral("NOMBRE")).toString();
    TFormAcumuladosLitros f(m_hist.datos(), idArticulo, articulo, m_filtro.IdCliente, m_nombreCliente, this);
    f.exec();
}

void RegistrarFormHistoricoCliente()
{
    // The window is created anew at each opening and lives until exec returns. The id goes
    // straight to the constructor, where 0 leaves code and name blank. With no active window the
    // parent is null and the dialog stands on its own.
    RegistroVentanas::RegistrarVentana(ClavesVentana::HistoricoCliente, [](int id) {
        Proteger([&] {
            TFormHistoricoCliente f(::Datos(), id, QApplication::activeWindow());
            f.exec();
        });
    });
}
