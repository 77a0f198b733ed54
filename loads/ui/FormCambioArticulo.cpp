/*
 * Offers a list of articles and replaces the one on an order line with the article the user
 * focuses. The filter fields go through Filtro() to TMantenimientoReparto::BuscarArticulos(), and
 * AplicarSeleccion() copies the answer into m_articulos, the in-memory table the grid shows.
 * CambiarArticulo() reads the id back from the focused row and leaves the change itself to m_mant.
 * The list starts empty, so a selection has to be applied before there is anything to change to.
 * The array positions in the filter and the field order of the table are shared between methods
 * and must change together.
 */
#include "loads/ui/FormCambioArticulo.h"
#include "loads/MensajesMantenimiento.h"
#include "db/ErroresBD.h"
#include "db/Formatos.h"
#include "db/TnxCampo.h"
#include "ui/common/ControlesEntrada.h"
#include "ui/common/TnxDBGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormCambioArticulo::TFormCambioArticulo(TMantenimientoReparto &mant, int IdLinea, QWidget *padre)
    : QDialog(padre), m_mant(mant), m_idLinea(IdLinea), m_articulos(QStringLiteral("RxArticulosCambio"))
{
    setWindowTitle(MensajesMantenimiento::TituloCambioArticulo);
    setObjectName(QStringLiteral("FormCambioArticulo"));
    auto *raiz = new QVBoxLayout(this);
    // Read once, for the two labels; the window closes on a successful change, so they need no
    // refresh.
    const LineaPedidoCantidad l = m_mant.LeerLineaPedido(IdLinea);
    // The texts from the database go into the last arg() together. That form replaces its markers
    // in one pass, so a customer name containing "%1" is not taken for a marker.
    lbPedido = new QLabel(QStringLiteral("Pedido %1/%2   %3   %4 - %5")
                              .arg(l.Serie)
                              .arg(l.Numero)
                              .arg(Formatos::TextoFecha(l.FechaPedido), l.CodigoCliente, l.NombreCliente),
                          this);
    lbArticulo = new QLabel(QStringLiteral("%1 - %2   Cantidad: %3")
                                .arg(l.CodigoArticulo, l.NombreArticulo, Formatos::FormatoNumero(QStringLiteral("#,##0.##"), l.Pedida1)),
                            this);
    raiz->addWidget(lbPedido);
    raiz->addWidget(lbArticulo);

    auto *filtros = new QGridLayout;
    // The position in this list is the index into edDesde and edHasta, and Filtro() relies on the
    // same order: 0 family, 1 brand, 2 range, 3 manufacturer, 4 supplier.
    const char *nombres[] = {"Familia", "Marca", "Gama", "Fabricante", "Proveedor"};
    for (int i = 0; i < 5; ++i) {
        edDesde[i] = new QLineEdit(this);
        edHasta[i] = new QLineEdit(this);
        ControlesEntrada::EnlazarDesdeHasta(edDesde[i], edHasta[i]);
        filtros->addWidget(new QLabel(QString::fromLatin1(nombres[i]), this), i, 0);
        filtros->addWidget(edDesde[i], i, 1);
        filtros->addWidget(edHasta[i], i, 2);
    }
    edTexto = new QLineEdit(this);
    filtros->addWidget(new QLabel(QStringLiteral("Texto"), this), 5, 0);
    filtros->addWidget(edTexto, 5, 1, 1, 2);
    btAplicar = new QPushButton(MensajesMantenimiento::BotonAplicarSeleccion, this);
    filtros->addWidget(btAplicar, 5, 3);
    raiz->addLayout(filtros);

    // The fields are defined in the order AplicarSeleccion() fills them by position: IdArticulo is
    // 0, the four texts are 1 to 4, Stock is 5 and Habitual 6. A field added in between shifts the
    // rest.
    m_articulos.DefinirCampo(QStringLiteral("IdArticulo"), TipoCampo::Entero32);
    for (const char *c : {"Codigo", "Nombre", "ReferenciaProveedor", "CodigoEAN"})
        m_articulos.DefinirCampo(QString::fromLatin1(c), TipoCampo::Texto);
    m_articulos.DefinirCampo(QStringLiteral("Stock"), TipoCampo::Doble);
    m_articulos.DefinirCampo(QStringLiteral("Habitual"), TipoCampo::Entero16);
    // Assigned before Abrir(), since the hook belongs to the opening and would come too late
    // afterwards.
    m_articulos.AntesDeAbrir = [](TnxConjuntoDatos &d) {
        d.SetnxCampo(QStringLiteral("Stock"), TipoVisualizacion::Numero, -1, QString(), 0, 2, true, QString(), QString(), true);
    };
    m_articulos.Abrir();
    m_articulos.setCasilla(QStringLiteral("Habitual"), true);
    rejilla = new TnxDBGrid(this);
    rejilla->setObjectName(QStringLiteral("RejillaArticulosCambio"));
    // IdArticulo is left out of the visible columns but stays in the table, where
    // CambiarArticulo() and EnfocarArticulo() look it up by name.
    rejilla->setColumnas({{QStringLiteral("Codigo"), 90, QStringLiteral("Código")},
                          {QStringLiteral("Nombre"), 240, QStringLiteral("Nombre")},
                          {QStringLiteral("ReferenciaProveedor"), 110, QStringLiteral("Ref. Proveedor")},
                          {QStringLiteral("CodigoEAN"), 110, QStringLiteral("Código EAN")},
                          {QStringLiteral("Stock"), 80, QStringLiteral("Stock")},
                          {QStringLiteral("Habitual"), 60, QStringLiteral("Habitual")}});
    rejilla->setDataSource(&m_articulos);
    rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    raiz->addWidget(rejilla, 1);

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    btCambiar = new QPushButton(MensajesMantenimiento::BotonCambiarArticulo, this);
    auto *cerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    // Keeps Enter in a filter field from pressing one of the dialog's buttons.
    for (QPushButton *b : {btAplicar, btCambiar, cerrar})
        b->setAutoDefault(false);
    botones->addWidget(btCambiar);
    botones->addWidget(cerrar);
    raiz->addLayout(botones);
    connect(btAplicar, &QPushButton::clicked, this, [this] { Proteger([this] { AplicarSeleccion(); }); });
    connect(btCambiar, &QPushButton::clicked, this, [this] { Proteger([this] { CambiarArticulo(); }); });
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    ControlesEntrada::Preparar(this);
    resize(800, 560);
}

// The two pointer lists follow the order of the captions in the constructor, so entry i of each
// matches edDesde[i] and edHasta[i]. They point into f, and the loop therefore fills the result
// directly. Empty fields are passed on as empty strings.
FiltroArticulos TFormCambioArticulo::Filtro() const
{
    FiltroArticulos f;
    QString *desde[] = {&f.FamiliaDesde, &f.MarcaDesde, &f.GamaDesde, &f.FabricanteDesde, &f.ProveedorDesde};
    QString *hasta[] = {&f.FamiliaHasta, &f.MarcaHasta, &f.GamaHasta, &f.FabricanteHasta, &f.ProveedorHasta};
    for (int i = 0; i < 5; ++i) {
        *desde[i] = edDesde[i]->text();
        *hasta[i] = edHasta[i]->text();
    }
    f.Texto = edTexto->text();
    return f;
}

void TFormCambioArticulo::AplicarSeleccion()
{
    // The search runs before the table is emptied, so an exception from it leaves the previous
    // list on show.
    const QVector<ArticuloCambio> r = m_mant.BuscarArticulos(Filtro());
    m_articulos.Vaciar();
    for (const ArticuloCambio &a : r) {
        m_articulos.Append();
        // Same order as the DefinirCampo() calls; the index c is the field number.
        const QVariantList v = {a.Id, a.Codigo, a.Nombre, a.ReferenciaProveedor, a.CodigoEAN, a.Stock, a.Habitual};
        for (int c = 0; c < v.size(); ++c)
            m_articulos.SetValor(c, v.at(c));
        m_articulos.Post();
    }
    // Focusing the first article lets "Cambiar Artículo" work at once. After an empty result there
    // is no row, and CambiarArticulo() answers false.
    if (!r.isEmpty())
        rejilla->setCurrentIndex(rejilla->model()->index(0, 0));
}

// Walks the rows looking for the id; when it is not listed the focus stays where it was.
void TFormCambioArticulo::EnfocarArticulo(int IdArticulo)
{
    const int c = m_articulos.IndiceCampo(QStringLiteral("IdArticulo"));
    for (int f = 0; f < m_articulos.NumFilas(); ++f)
        if (m_articulos.Valor(f, c).toInt() == IdArticulo)
            rejilla->setCurrentIndex(rejilla->model()->index(f, 0));
}

bool TFormCambioArticulo::CambiarArticulo()
{
    const int fila = rejilla->currentIndex().isValid() ? rejilla->currentIndex().row() : -1;
    // Covers both no focus and an index that lies beyond the rows now in the table.
    if (fila < 0 || fila >= m_articulos.NumFilas())
        return false;
    const int articulo = m_articulos.Valor(fila, m_articulos.IndiceCampo(QStringLiteral("IdArticulo"))).toInt();
    // When the change is not made the window stays open, so another article can be tried.
    if (!m_mant.CambiarArticulo(m_idLinea, articulo))
        return false;
    accept();
    return true;
}

bool TFormCambioArticulo::Cambiar(TMantenimientoReparto &mant, int IdLinea, QWidget *padre)
{
    TFormCambioArticulo f(mant, IdLinea, padre);
    // accept() is called from CambiarArticulo() after a successful change, so Accepted means the
    // line was replaced; closing or cancelling gives false.
    return f.exec() == QDialog::Accepted;
}
