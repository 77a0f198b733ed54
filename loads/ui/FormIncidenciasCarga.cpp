/*
 * Shows the articles a load is short of and lets the user act on them. The summary grid reads
 * RxIncidenciasCarga; the detail page shows the order lines twice, as a pivot to click on and as
 * the plain rows that the exports use. Both sets belong to the TIncidenciasCarga handed in, which
 * is kept by reference and so has to outlive the dialog. A click on the pivot stores an order and
 * a line, ModificarCantidad works on that line, and an accepted change rebuilds the detail and
 * drops the selection. Child windows open through std::function members that the constructor
 * fills.
 */
#include "loads/ui/FormIncidenciasCarga.h"
#include "loads/ExportacionTabla.h"
#include "loads/MantenimientoReparto.h"
#include "loads/MensajesMantenimiento.h"
#include "loads/ui/FormCantidadLinea.h"
#include "loads/ui/FormReasignarFaltas.h"
#include "core/Dialogos.h"
#include "db/ErroresBD.h"
#include "ui/common/ExportarExcel.h"
#include "ui/common/SelectoresUsuario.h"
#include "ui/common/TnxDBGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The "Falta Stk" columns are drawn red and bold.
class DelegadoFaltas : public DelegadoRejilla {
public:
    using DelegadoRejilla::DelegadoRejilla;

protected:
    // The base class fills the option first and this override then changes two things in it, so
    // the order matters: called last, the base could put its own colour and font back.
    void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const override
    {
        DelegadoRejilla::initStyleOption(o, i);
        // The grid is found through the delegate's QObject parent, so the delegate has to be
        // created with its grid as parent. With another parent the cast gives null and the cell
        // keeps the base look.
        const auto *g = qobject_cast<const TnxDBGrid *>(parent());
        if (!g || !i.isValid())
            return;
        // The test is on the header text, not the field name: "Falta Stk" and "Falta Stk2" match,
        // "Stock" does not. A title changed in the column lists changes what is drawn red.
        const QString campo = g->model()->headerData(i.column(), Qt::Horizontal).toString();
        if (campo.startsWith(QLatin1String("Falta Stk"))) {
            o->palette.setColor(QPalette::Text, Qt::red);
            o->font.setBold(true);
        }
    }
};

// Each entry is field, width and title. The titles do more than head the grid: DelegadoFaltas
// looks for the "Falta Stk" prefix in them, and Exportar takes them as the headings of the HTML
// and text files.
const QList<ColumnaRejilla> kColumnasDetalle = {
    {QStringLiteral("CODIGOCLIENTE"), 70, QStringLiteral("Cód. Cliente")},
    {QStringLiteral("NOMBRECLIENTE"), 180, QStringLiteral("Cliente")},
    {QStringLiteral("CODIGOSERIE"), 45, QStringLiteral("Serie")},
    {QStringLiteral("NUMERO"), 60, QStringLiteral("Nº")},
    {QStringLiteral("NUMEROLINEA"), 55, QStringLiteral("Nº Línea")},
    {QStringLiteral("CODIGO"), 80, QStringLiteral("Cód. Artículo")},
    {QStringLiteral("NOMBREARTICULO"), 200, QStringLiteral("Artículo")},
    {QStringLiteral("CANTIDADSTOCK1"), 70, QStringLiteral("Unidades")},
    {QStringLiteral("CANTIDADSTOCK2"), 70, QStringLiteral("Unidades2")},
    {QStringLiteral("CANTIDADCAJAS"), 60, QStringLiteral("Cajas")},
    {QStringLiteral("PRECIOMEDIOCOSTE"), 70, QStringLiteral("P.M.C.")},
    {QStringLiteral("IMPORTELINEA"), 80, QStringLiteral("Total Línea")},
    {QStringLiteral("STOCKACTUAL_1"), 70, QStringLiteral("Stock")},
    {QStringLiteral("STOCKFALTA_1"), 70, QStringLiteral("Falta Stk")},
    {QStringLiteral("STOCKFALTA_2"), 70, QStringLiteral("Falta Stk2")}};
}

// Builds both pages with their grids already bound to the sets of faltas, and fills the detail
// last, once the pivot model exists.
TFormIncidenciasCarga::TFormIncidenciasCarga(TMantenimientoReparto &mant, TIncidenciasCarga &faltas, QWidget *padre)
    : QDialog(padre), m_mant(mant), m_faltas(faltas)
{
    setWindowTitle(MensajesMantenimiento::TituloIncidencias);
    setObjectName(QStringLiteral("FormIncidenciasCarga"));
    // The window is modal and lives on the stack. Only an accepted dialog gives true, and that
    // result makes ModificarCantidad read the lines again.
    AbrirCantidad = [this](int linea) {
        TFormCantidadLinea f(m_mant, linea, this);
        return f.exec() == QDialog::Accepted;
    };
    // The same m_faltas shown here goes to the reassigning window, so both work on one set of
    // shortages.
    AbrirReasignacion = [this](int articulo) { return TFormReasignarFaltas::Reasignar(m_mant, m_faltas, articulo, this); };

    auto *raiz = new QVBoxLayout(this);
    paginas = new QTabWidget(this);

    auto *resumen = new QWidget(paginas);
    auto *lr = new QVBoxLayout(resumen);
    rejillaResumen = new TnxDBGrid(resumen);
    rejillaResumen->setObjectName(QStringLiteral("RejillaResumenFaltas"));
    rejillaResumen->setColumnas({{QStringLiteral("CodigoArticulo"), 90, QStringLiteral("Cód. Artículo")},
                                 {QStringLiteral("NombreArticulo"), 240, QStringLiteral("Artículo")},
                                 {QStringLiteral("Cajas"), 70, QStringLiteral("Cajas")},
                                 {QStringLiteral("Cantidad_1"), 80, QStringLiteral("Cantidad 1")},
                                 {QStringLiteral("Cantidad_2"), 80, QStringLiteral("Cantidad 2")},
                                 {QStringLiteral("StockActual_1"), 80, QStringLiteral("Stock")},
                                 {QStringLiteral("StockActual_2"), 80, QStringLiteral("Stock 2")},
                                 {QStringLiteral("StockFalta_1"), 80, QStringLiteral("Falta Stk")},
                                 {QStringLiteral("StockFalta_2"), 80, QStringLiteral("Falta Stk2")},
                                 {QStringLiteral("CodigoFamilia"), 60, QStringLiteral("Cód. Familia")},
                                 {QStringLiteral("NombreFamilia"), 140, QStringLiteral("Familia")},
                                 {QStringLiteral("PesoTotal_1"), 70, QStringLiteral("Peso")},
                                 {QStringLiteral("PesoTotal_2"), 70, QStringLiteral("Peso 2")},
                                 {QStringLiteral("LitrosTotal_1"), 70, QStringLiteral("Litros")},
                                 {QStringLiteral("LitrosTotal_2"), 70, QStringLiteral("Litros 2")},
                                 {QStringLiteral("PMC_Total"), 80, QStringLiteral("Precio Coste")},
                                 {QStringLiteral("TotalImporteLinea"), 80, QStringLiteral("Total  PVP")},
                                 {QStringLiteral("PMC_Unidad"), 80, QStringLiteral("P.M.C. Unidad")},
                                 {QStringLiteral("PMV_Unidad"), 80, QStringLiteral("P.M.V. Unidad")},
                                 {QStringLiteral("Margen_Beneficio"), 80, QStringLiteral("Margen Beneficio")},
                                 {QStringLiteral("Porc_Beneficio"), 70, QStringLiteral("% Beneficio")},
                                 {QStringLiteral("Devoluciones1"), 70, QStringLiteral("Devoluciones")},
                                 {QStringLiteral("Devoluciones2"), 70, QStringLiteral("Devoluciones 2")},
                                 {QStringLiteral("CodigoCliente"), 60, QStringLiteral("Cód. Cliente")},
                                 {QStringLiteral("NombreCliente"), 140, QStringLiteral("Cliente")},
                                 {QStringLiteral("CodigoPostalCliente"), 60, QStringLiteral("Cod. Postal")},
                                 {QStringLiteral("CodigoAgente"), 50, QStringLiteral("Cód. Agente")},
                                 {QStringLiteral("NombreAgente"), 120, QStringLiteral("Agente")},
                                 {QStringLiteral("CodigoRuta"), 50, QStringLiteral("Cód. Ruta")},
                                 {QStringLiteral("NombreRuta"), 120, QStringLiteral("Ruta")},
                                 {QStringLiteral("CodigoAsunto"), 50, QStringLiteral("Cód. Asunto")},
                                 {QStringLiteral("NombreAsunto"), 120, QStringLiteral("Asunto")},
                                 {QStringLiteral("CodigoAlmacen"), 50, QStringLiteral("Cód. Almacen")},
                                 {QStringLiteral("NombreAlmacen"), 120, QStringLiteral("Almacén")},
                                 {QStringLiteral("NumeroReparto"), 60, QStringLiteral("Nº Reparto")}});
    // The grid gets the address of a set owned by m_faltas, so it shows that set and not one of
    // its own.
    rejillaResumen->setDataSource(&m_faltas.RxIncidenciasCarga);
    rejillaResumen->setItemDelegate(new DelegadoFaltas(rejillaResumen));
    rejillaResumen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejillaResumen->setSelectionBehavior(QAbstractItemView::SelectRows);
    lr->addWidget(rejillaResumen, 1);
    btReasignar = new QPushButton(MensajesMantenimiento::BotonReasignar, resumen);
    lr->addWidget(btReasignar, 0, Qt::AlignLeft);
    paginas->addTab(resumen, MensajesMantenimiento::PaginaResumen);

    auto *detalle = new QWidget(paginas);
    auto *ld = new QVBoxLayout(detalle);
    // A Qt view does not take ownership of its model, so the dialog is made the parent that
    // deletes it.
    m_pivote = new ModeloPivoteFaltas(this);
    vistaPivote = new QTableView(detalle);
    vistaPivote->setObjectName(QStringLiteral("PivoteFaltas"));
    vistaPivote->setModel(m_pivote);
    vistaPivote->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One cell at a time, because m_pedido and m_linea hold a single order and line.
    vistaPivote->setSelectionMode(QAbstractItemView::SingleSelection);
    // The blue grid of the lines to change.
    QPalette azul = vistaPivote->palette();
    azul.setColor(QPalette::Base, QColor(225, 235, 255));
    vistaPivote->setPalette(azul);
    ld->addWidget(vistaPivote, 1);
    // The rows behind the pivot, as they are exported.
    rejillaDetalle = new TnxDBGrid(detalle);
    rejillaDetalle->setObjectName(QStringLiteral("RejillaDetalleFaltas"));
    rejillaDetalle->setColumnas(kColumnasDetalle);
    // Bound while the detail may still be unbuilt; the call to mostrarDetalle at the end of the
    // constructor fills it.
    rejillaDetalle->setDataSource(&m_faltas.RxIncidenciasCargaDetallado);
    rejillaDetalle->setItemDelegate(new DelegadoFaltas(rejillaDetalle));
    rejillaDetalle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejillaDetalle->setSelectionBehavior(QAbstractItemView::SelectRows);
    ld->addWidget(rejillaDetalle, 1);
    auto *bd = new QHBoxLayout;
    btModificar = new QPushButton(MensajesMantenimiento::BotonModificarCantidad, detalle);
    bd->addWidget(btModificar);
    bd->addStretch();
    // The position of each label is the tipo given to Exportar, so the order here has to stay
    // spreadsheet, HTML, text.
    const char *exportaciones[] = {"Exportar a Excel", "Exportar a HTML", "Exportar a Texto"};
    for (int t = 0; t < 3; ++t) {
        auto *b = new QPushButton(QString::fromLatin1(exportaciones[t]), detalle);
        // Push buttons in a QDialog are auto-default, and Enter could otherwise start an export.
        b->setAutoDefault(false);
        // t is captured by value because the loop variable no longer exists when the button is
        // clicked.
        connect(b, &QPushButton::clicked, this, [this, t] { Proteger([this, t] { Exportar(t); }); });
        bd->addWidget(b);
    }
    ld->addLayout(bd);
    paginas->addTab(detalle, MensajesMantenimiento::PaginaDetalle);
    raiz->addWidget(paginas, 1);

    for (QPushButton *b : {btReasignar, btModificar})
        b->setAutoDefault(false);
    connect(btReasignar, &QPushButton::clicked, this, [this] { Proteger([this] { Reasignar(); }); });
    connect(btModificar, &QPushButton::clicked, this, [this] { Proteger([this] { ModificarCantidad(); }); });
    connect(vistaPivote, &QTableView::clicked, this, [this](const QModelIndex &i) { SeleccionarCelda(i); });
    // Opening: the detail comes from the lines the summary was made of.
    mostrarDetalle(false);
    resize(1000, 650);
}

// Besides reading the lines again this clears the selected cell, so the user has to click a cell
// before changing another quantity.
void TFormIncidenciasCarga::Reconstruir()
{
    mostrarDetalle(true);
}

// The steps depend on each other: the rows are built first, the pivot is made from them, and then
// the selection is dropped, since its cell may have moved or gone. With releer false the detail is
// made without asking for a new reading of the lines.
void TFormIncidenciasCarga::mostrarDetalle(bool releer)
{
    m_faltas.ConstruirDetalle(releer);
    m_pivote->Construir(m_faltas.Detalle());
    m_pedido = m_linea = 0;
    // SeleccionarCelda puts the cell in the title; with the selection gone, the general title has
    // to come back.
    setWindowTitle(MensajesMantenimiento::TituloIncidencias);
}

void TFormIncidenciasCarga::SeleccionarCelda(const QModelIndex &i)
{
    // A cell with no order line behind it gives IdLinea 0. That 0 is stored too, so
    // ModificarCantidad then warns instead of changing the line chosen earlier.
    const ModeloPivoteFaltas::Celda c = m_pivote->CeldaEn(i);
    m_pedido = c.IdPedido;
    m_linea = c.IdLinea;
    if (c.IdLinea != 0)
        setWindowTitle(m_pivote->TituloCelda(i));
}

void TFormIncidenciasCarga::ModificarCantidad()
{
    if (m_linea == 0) {
        Aviso(MensajesMantenimiento::TituloSinLinea, MensajesMantenimiento::SinLinea);
        return;
    }
    // Calling an empty std::function throws, hence the first test. A cancelled window gives false,
    // and the pivot and its selection stay as they are.
    if (AbrirCantidad && AbrirCantidad(m_linea))
        Reconstruir();
}

void TFormIncidenciasCarga::Reasignar()
{
    const TnxConjuntoDatos &r = m_faltas.RxIncidenciasCarga;
    // The focused grid row wins; without one, the current row of the set is used.
    const int fila = rejillaResumen->currentIndex().isValid() ? rejillaResumen->currentIndex().row() : r.FilaActual();
    // Also covers an empty summary: with no rows, row 0 already fails the second test.
    if (fila < 0 || fila >= r.NumFilas())
        return;
    // The article is read by row and field index, which works although IdArticulo is not among the
    // grid's columns and leaves the current row of the set alone.
    const int articulo = r.Valor(fila, r.IndiceCampo(QStringLiteral("IdArticulo"))).toInt();
    if (AbrirReasignacion)
        AbrirReasignacion(articulo);
}

// Type 0 hands the grid itself to the spreadsheet export. The other types write the detail set to
// a file with the grid's columns: 1 gives HTML and anything else gives text.
void TFormIncidenciasCarga::Exportar(int tipo)
{
    if (tipo == 0) {
        ExportarExcel(rejillaDetalle);
        return;
    }
    // A column without a title is headed by its field name, so no heading is left blank.
    ExportacionTabla::Columnas columnas;
    for (const ColumnaRejilla &c : rejillaDetalle->Columnas())
        columnas.append({c.campo, c.titulo.isEmpty() ? c.campo : c.titulo});
    const bool html = tipo == 1;
    const QString ruta = SelectoresUsuario::Fichero(this, windowTitle(),
                                                    html ? QStringLiteral("Páginas HTML (*.html)") : QStringLiteral("Texto (*.txt)"),
                                                    html ? QStringLiteral("html") : QStringLiteral("txt"));
    // An empty path means that no file was chosen, and nothing is written.
    if (ruta.isEmpty())
        return;
    ExportacionTabla::Guardar(ruta, html ? ExportacionTabla::Html(m_faltas.RxIncidenciasCargaDetallado, columnas,
                                                                 MensajesMantenimiento::TituloIncidencias)
                                         : ExportacionTabla::Texto(m_faltas.RxIncidenciasCargaDetallado, columnas));
}
