/*
 * Builds a dialog that shows one customer on three tabs: bonuses and promotions in read-only
 * grids, competitor data in combos and check boxes. Confirming a customer in the lookup moves
 * m_info to it, and the handlers then refill the controls from its datasets. Edits go the other
 * way: a control's signal passes through escribir into the competitor dataset, and
 * GrabarCompetencia is called on a tab change, on closing and before the listing. m_cargando keeps
 * the two directions apart, so that filling the controls is not taken for typing. The control maps
 * are keyed by column name, which is also the field name used for reading and writing.
 */
#include "history/ui/FormInformacionCliente.h"
#include "history/MensajesHistorico.h"
#include "bonuses/DatosBonificaciones.h"
#include "ui/common/PaginaDesplazable.h"
#include "ui/common/PiezasMantenimiento.h"
#include "promotions/DatosPromociones.h"
#include "core/RegistroVentanas.h"
#include "db/Datos.h"
#include "db/ErroresBD.h"
#include "ui/common/TnxDBEditLookup.h"
#include "ui/common/TnxDBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QColor kPromocionado(0xC0, 0xDC, 0xC0);
const QColor kRegalado(0x6F, 0xD8, 0xFF);

// The promoted-article columns and the gift-article columns in their tints.
class DelegadoTintes : public QStyledItemDelegate {
public:
    DelegadoTintes(QHash<int, QColor> tintes, QObject *padre) : QStyledItemDelegate(padre), m_tintes(std::move(tintes)) {}

protected:
    void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const override
    {
        // The base call comes first because it fills the option from the model. The tint set after
        // it replaces that background, and a column not in the map keeps what the base set.
        QStyledItemDelegate::initStyleOption(o, i);
        const auto t = m_tintes.find(i.column());
        if (t != m_tintes.end())
            o->backgroundBrush = *t;
    }

private:
    // Keyed by column position counted from zero, not by field name.
    QHash<int, QColor> m_tintes;
};

TnxDBGrid *rejilla(QWidget *padre, const QString &nombre, TnxConjuntoDatos *d, const QList<ColumnaRejilla> &c)
{
    auto *r = new TnxDBGrid(padre);
    r->setObjectName(nombre);
    r->setDataSource(d);
    r->setColumnas(c);
    // With no edit triggers neither a key nor a click opens a cell editor, so the user cannot type
    // into these grids whatever their datasets allow.
    r->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return r;
}

// "CERV_CONSUMO_CAJA_SIN" -> "Consumo Caja Sin".
QString etiqueta(const QString &columna)
{
    QStringList partes = columna.split(QLatin1Char('_'));
    // The prefix goes only when something follows it, so a one-word name survives: "VINO" becomes
    // "Vino".
    if (partes.size() > 1)
        partes.removeFirst();
    // A closing SN part is dropped as well, so "LOCAL_CADENA_SN" reads "Cadena".
    if (!partes.isEmpty() && partes.last() == QLatin1String("SN"))
        partes.removeLast();
    // Only the rest of each word is lowered. The first letter stays as it is, so the names are
    // expected in upper case.
    for (QString &p : partes)
        p = p.left(1) + p.mid(1).toLower();
    return partes.join(QLatin1Char(' '));
}

// Picks the group box of a column by its prefix. A column that matches no prefix goes to VINO, so
// the result is one of seven titles. They must match the list orden in crearPaginaCompetencia
// letter for letter, because the box is looked up by this text.
QString grupoDe(const QString &c)
{
    if (c.startsWith(QLatin1String("LECHE")))
        return QStringLiteral("LECHE");
    if (c.startsWith(QLatin1String("ZUMO")))
        return QStringLiteral("ZUMOS");
    if (c.startsWith(QLatin1String("CAFE")))
        return QStringLiteral("CAFE");
    if (c.startsWith(QLatin1String("AGUA")))
        return QStringLiteral("AGUA");
    if (c.startsWith(QLatin1String("CERV")))
        return QStringLiteral("CERVEZA");
    if (c.startsWith(QLatin1String("LOCAL")))
        return QStringLiteral("ESTABLECIMIENTO");
    return QStringLiteral("VINO");
}
}

// m_info is created in the initializer list because the page builders called below take the
// addresses of its datasets and connect to one of them.
TFormInformacionCliente::TFormInformacionCliente(TDatos &datos, QWidget *padre)
    : QDialog(padre), m_datos(datos), m_info(std::make_unique<TDatosInformacionCliente>(datos))
{
    setObjectName(QStringLiteral("TFormInformacionCliente"));
    setWindowTitle(MensajesHistorico::TituloInformacion);
    resize(1150, 720);
    auto *v = new QVBoxLayout(this);
    auto *cab = new QHBoxLayout;
    cab->addWidget(new QLabel(MensajesHistorico::Clientes, this));
    edCliente = new TnxDBEditLookup(this);
    ConfigurarLookup(*edCliente, TablaLookup::Clientes);
    cab->addWidget(edCliente);
    m_nombre = new QLineEdit(this);
    m_nombre->setReadOnly(true);
    m_nombre->setFocusPolicy(Qt::NoFocus);
    cab->addWidget(m_nombre, 1);
    v->addLayout(cab);
    paginas = new QTabWidget(this);
    paginas->addTab(PaginaDesplazable(crearPaginaBonificaciones()), MensajesHistorico::PaginaBonificaciones);
    paginas->addTab(PaginaDesplazable(crearPaginaPromociones()), MensajesHistorico::PaginaPromociones);
    paginas->addTab(PaginaDesplazable(crearPaginaCompetencia()), MensajesHistorico::PaginaCompetencia);
    v->addWidget(paginas, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    auto *cerrar = new QPushButton(MensajesHistorico::Cerrar, this);
    botones->addWidget(cerrar);
    v->addLayout(botones);
    // reject() ends in the virtual done(), so this button also saves a pending edit.
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(edCliente, &TnxDBEditLookup::OnConfirmarCambios, this, [this] { Proteger([&] { alConfirmarCliente(); }); });
    // Connected after the pages are added: the first addTab makes its page current and emits
    // currentChanged, which would otherwise call for a save during construction.
    connect(paginas, &QTabWidget::currentChanged, this, [this] { Proteger([&] { m_info->GrabarCompetencia(); }); });
    AsignarEmpresaLookups(this);
    // Gives the competitor controls their first state. They stay disabled as long as
    // ClienteActual() is 0.
    mostrarCompetencia();
}

TFormInformacionCliente::~TFormInformacionCliente() = default;

// QDialog brings accept(), reject(), Escape and the title bar's close button here, so this one
// override saves the pending edit however the user closes the window. The save comes before the
// base call, which hides the dialog and ends exec().
void TFormInformacionCliente::done(int r)
{
    Proteger([&] { m_info->GrabarCompetencia(); });
    QDialog::done(r);
}

// The lookup is loaded by customer code, so the id is first turned into one. An id without a code
// leaves the dialog as it was. Nothing else is filled here: the name, the promotion fields and the
// competitor data are refreshed when the lookup emits OnConfirmarCambios.
void TFormInformacionCliente::Inicializar(int Id)
{
    if (Id == 0)
        return;
    const QString codigo = m_info->CodigoCliente(Id);
    if (!codigo.isEmpty())
        edCliente->CargarDataSetResultadoSinVentana(codigo, true);
}

void TFormInformacionCliente::alConfirmarCliente()
{
    // A null or absent IDCLIENTES gives 0, the value the dialog treats as no customer.
    const int id = edCliente->Resultado().Valor(QStringLiteral("IDCLIENTES")).toInt();
    m_nombre->setText(edCliente->Resultado().Valor(QStringLiteral("NOMBRE")).toString());
    // This has to come before the two refreshes below, since both read the datasets that m_info
    // holds for its current customer.
    m_info->CambiarCliente(id);
    // Forgets the promotion last loaded. If both the old and the new customer had promotion 12 as
    // current row, the id check in alCambiarPromocion would otherwise skip reading the gifts.
    m_promocionActual = QVariant();
    alCambiarPromocion();
    mostrarCompetencia();
}

QWidget *TFormInformacionCliente::crearPaginaBonificaciones()
{
    auto *g = new QGroupBox(MensajesHistorico::BonificacionesCliente);
    auto *v = new QVBoxLayout(g);
    rejBonificaciones = rejilla(g, QStringLiteral("RejillaBonificaciones"), &m_info->bonificaciones().qBonificacionesCliente,
                                {{QStringLiteral("CODIGOARTICULOVENTA"), 80, QStringLiteral("Cód. Art. Venta")},
                                 {QStringLiteral("NOMBREARTICULOVENTA"), 180, QStringLiteral("Art. Venta")},
                                 {QStringLiteral("CODIGOARTICULOBONIFICACION"), 80, QStringLiteral("Cód. Art. Bonif.")},
                                 {QStringLiteral("NOMBREARTICULOBONIFICACION"), 180, QStringLiteral("Art. Bonif.")},
                                 {QStringLiteral("DESDE"), 60, QStringLiteral("Desde")},
                                 {QStringLiteral("HASTA"), 70, QStringLiteral("Hasta")},
                                 {QStringLiteral("ETIQUETATIPOCALCULO"), 150, QStringLiteral("Tipo de Cálculo")},
                                 {QStringLiteral("VALOR_BONIFICACION"), 60, QStringLiteral("Factor")},
                                 {QStringLiteral("BONIFICACION_ACTIVA"), 70, QStringLiteral("Bonificación ACTIVA")},
                                 {QStringLiteral("FECHAINICIOBONIFICACION"), 90, QStringLiteral("Fecha Inic. Bonif.")},
                                 {QStringLiteral("FECHAFINBONIFICACION"), 90, QStringLiteral("Fecha Fin Bonif.")},
                                 {QStringLiteral("OBSERVACIONES"), 200, QStringLiteral("Observaciones")}});
    // Column 6, counted from zero, is ETIQUETATIPOCALCULO. The delegate is tied to the position,
    // so a column inserted before it in the list above means changing this number.
    rejBonificaciones->setItemDelegateForColumn(6, new DelegadoCodigos(&TDatosBonificaciones::TextoTipoCalculo, rejBonificaciones));
    v->addWidget(rejBonificaciones);
    return g;
}

QWidget *TFormInformacionCliente::crearPaginaPromociones()
{
    auto *g = new QGroupBox(MensajesHistorico::PromocionesCliente);
    auto *v = new QVBoxLayout(g);
    auto *sub = new QTabWidget(g);
    // Both promotion grids are bound to this one dataset, and alCambiarPromocion reads its current
    // row, so the list, the record tab and the fields below it describe the same promotion.
    TnxConjuntoDatos *q = &m_info->promociones().qPromocionesCliente;
    const QList<ColumnaRejilla> cabeza = {{QStringLiteral("PROMOCION_GENERICA"), 60, QStringLiteral("Genérica")},
                                          {QStringLiteral("PROMOCION_ACTIVA_SN"), 60, QStringLiteral("En vigor")},
                                          {QStringLiteral("CODIGOPROMOCION"), 80, QStringLiteral("Cód. Promoción")},
                                          {QStringLiteral("NOMBREPROMOCION"), 200, QStringLiteral("Promoción")}};
    const QList<ColumnaRejilla> cola = {{QStringLiteral("FECHA_INICIO"), 85, QStringLiteral("Fecha Inicio")},
                                        {QStringLiteral("FECHA_FIN"), 85, QStringLiteral("Fecha Fin")},
                                        {QStringLiteral("TOTAL_VENTAS"), 85, QStringLiteral("Total Ventas")},
                                        {QStringLiteral("TOTAL_COSTES"), 85, QStringLiteral("Total Costes")},
                                        {QStringLiteral("TOTAL_ART_PROM"), 85, QStringLiteral("Total Art. Promoción")},
                                        {QStringLiteral("TOTAL_ART_REG"), 85, QStringLiteral("Total Art. Regalo")},
                                        {QStringLiteral("CODIGOCAMPANIA"), 70, QStringLiteral("Cód. Campaña")},
                                        {QStringLiteral("NOMBRECAMPANIA"), 160, QStringLiteral("Campaña")}};
    QList<ColumnaRejilla> lista = cabeza;
    // The promoted article and the gift share the titles Código, Artículo and Cantidad. The tints
    // set below tell the two groups apart.
    lista += {{QStringLiteral("CODIGOARTICULOPROMOCIONADO"), 80, QStringLiteral("Código")},
              {QStringLiteral("NOMBREARTICULOPROMOCIONADO"), 170, QStringLiteral("Artículo")},
              {QStringLiteral("CANTIDADPROMOCIONADA"), 60, QStringLiteral("Cantidad")},
              {QStringLiteral("CODIGOARTICULOREGALADO"), 80, QStringLiteral("Código")},
              {QStringLiteral("NOMBREARTICULOREGALADO"), 170, QStringLiteral("Artículo")},
              {QStringLiteral("CANTIDADREGALADA"), 60, QStringLiteral("Cantidad")},
              {QStringLiteral("PRECIOREGALO"), 60, QStringLiteral("P.V.P.")},
              {QStringLiteral("DESCUENTOREGALO"), 50, QStringLiteral("% Dto")}};
    lista += cola;
    rejPromociones = rejilla(g, QStringLiteral("RejillaPromocionesLista"), q, lista);
    // The positions follow from the order of the list: cabeza takes 0 to 3, the promoted article 4
    // to 6 and the gift 7 to 11. A column added to cabeza would shift all of these by one.
    rejPromociones->setItemDelegate(new DelegadoTintes({{4, kPromocionado}, {5, kPromocionado}, {6, kPromocionado},
                                                        {7, kRegalado}, {8, kRegalado}, {9, kRegalado}, {10, kRegalado},
                                                        {11, kRegalado}},
                                                       rejPromociones));
    sub->addTab(rejPromociones, QStringLiteral("Lista"));

    auto *ficha = new QWidget(g);
    auto *vf = new QVBoxLayout(ficha);
    // The article columns are left out here because the fields and the gift grid under this one
    // show them for the current promotion.
    QList<ColumnaRejilla> soloPromocion = cabeza;
    soloPromocion += cola;
    rejFichaPromociones = rejilla(ficha, QStringLiteral("RejillaPromocionesFicha"), q, soloPromocion);
    vf->addWidget(rejFichaPromociones, 1);
    auto *prom = new QGroupBox(QStringLiteral("Artículo Promocionado"), ficha);
    auto *gp = new QGridLayout(prom);
    m_articuloPromocionado = new QLineEdit(prom);
    m_articuloPromocionado->setReadOnly(true);
    m_cantidadCajas = new QLineEdit(prom);
    m_cantidadCajas->setReadOnly(true);
    m_proporcional = new QCheckBox(QStringLiteral("Proporcional"), prom);
    m_proporcional->setEnabled(false);
    gp->addWidget(m_articuloPromocionado, 0, 0, 1, 3);
    gp->addWidget(new QLabel(QStringLiteral("Cantidad Cajas"), prom), 1, 0);
    gp->addWidget(m_cantidadCajas, 1, 1);
    gp->addWidget(m_proporcional, 1, 2);
    vf->addWidget(prom);
    rejRegalos = rejilla(ficha, QStringLiteral("RejillaRegalos"), &m_info->qRegalosPromocion,
                         {{QStringLiteral("CODIGOARTICULOREGALO"), 90, QStringLiteral("Código")},
                          {QStringLiteral("NOMBREARTICULOREGALO"), 220, QStringLiteral("Nombre")},
                          {QStringLiteral("CANTIDADARTICULOREGALO"), 70, QStringLiteral("Cantidad")},
                          {QStringLiteral("PRECIOARTICULOREGALO"), 70, QStringLiteral("P.V.P.")},
                          {QStringLiteral("DESCUENTOARTICULOREGALO"), 60, QStringLiteral("% Dto")}});
    vf->addWidget(rejRegalos, 1);
    sub->addTab(ficha, QStringLiteral("Ficha"));
    v->addWidget(sub);
    // Connected to the dataset and not to a grid, so a row change coming from either grid, or from
    // code, refreshes the fields.
    connect(q, &TnxConjuntoDatos::filaActualCambiada, this, [this] { Proteger([&] { alCambiarPromocion(); }); });
    return g;
}

// Copies the current promotion into the read-only fields and has its gifts opened. It runs both
// from the dataset's row signal and directly from alConfirmarCliente, so it must cope with being
// called twice for the same row; the remembered id takes care of that.
void TFormInformacionCliente::alCambiarPromocion()
{
    TnxConjuntoDatos &q = m_info->promociones().qPromocionesCliente;
    // A closed dataset or a negative row means there is nothing to read. Each Valor call below
    // depends on this flag, and the fields are blanked without it.
    const bool hay = q.Activo() && q.FilaActual() >= 0;
    const QVariant id = hay ? q.Valor(QStringLiteral("IDPROMOCIONES")) : QVariant();
    m_articuloPromocionado->setText(hay ? q.Valor(QStringLiteral("CODIGOARTICULOPROMOCIONADO")).toString() + QStringLiteral("  ")
                                              + q.Valor(QStringLiteral("NOMBREARTICULOPROMOCIONADO")).toString()
                                        : QString());
    m_cantidadCajas->setText(hay ? q.TextoCampo(QStringLiteral("CANTIDADPROMOCIONADA")) : QString());
    m_proporcional->setChecked(hay && q.Valor(QStringLiteral("PROPORCIONAL_SN")).toInt() == 1);
    // The gifts are read again only when the promotion changes.
    if (id.isNull() || !id.isValid() || id == m_promocionActual)
        return;
    m_promocionActual = id;
    m_info->AbrirRegalosPromocion(id.toInt());
}

// Creates the controls from the column lists of TDatosInformacionCliente instead of one by one.
// Each is stored in combos or casillas under its column name, and mostrarCompetencia later walks
// those maps. A column added to the level or brand list therefore gets its control, label, loading
// and writing with no further code here.
QWidget *TFormInformacionCliente::crearPaginaCompetencia()
{
    auto *p = new QWidget;
    auto *v = new QVBoxLayout(p);
    auto *colores = new QHBoxLayout;
    const QString nombres[3] = {MensajesHistorico::ColorAlto, MensajesHistorico::ColorMedio, MensajesHistorico::ColorBajo};
    for (int k = 0; k < 3; ++k) {
        auto *b = new QPushButton(nombres[k], p);
        b->setStyleSheet(QStringLiteral("background-color: %1").arg(Colores[k].name()));
        // b and k are captured by value because they belong to one pass of the loop and the click
        // comes long after it has ended.
        connect(b, &QPushButton::clicked, this, [this, b, k] {
            const QColor c = QColorDialog::getColor(Colores[k], this);
            // Cancelling the colour dialog returns an invalid colour, and the old one is kept.
            if (!c.isValid())
                return;
            Colores[k] = c;
            b->setStyleSheet(QStringLiteral("background-color: %1").arg(c.name()));
            // The map is read at click time, so it holds the combos created further down, although
            // it is still empty when this is connected.
            for (QComboBox *cb : std::as_const(combos))
                pintarCombo(cb);
        });
        colores->addWidget(b);
    }
    colores->addStretch(1);
    v->addLayout(colores);

    QHash<QString, QGridLayout *> grupos;
    auto *rejillaGrupos = new QGridLayout;
    const QStringList orden = {QStringLiteral("LECHE"), QStringLiteral("ZUMOS"), QStringLiteral("CAFE"), QStringLiteral("AGUA"),
                               QStringLiteral("CERVEZA"), QStringLiteral("ESTABLECIMIENTO"), QStringLiteral("VINO")};
    for (int i = 0; i < orden.size(); ++i) {
        auto *g = new QGroupBox(orden.at(i), p);
        grupos.insert(orden.at(i), new QGridLayout(g));
        // Four boxes to a row: index 5, ESTABLECIMIENTO, lands in row 1, column 1.
        rejillaGrupos->addWidget(g, i / 4, i % 4);
    }
    v->addLayout(rejillaGrupos, 1);
    auto anadir = [&](const QString &col, QWidget *w) {
        QGridLayout *gl = grupos.value(grupoDe(col));
        // rowCount() is 1 even for an empty layout, so the first control goes to row 1 and each
        // later one to the row below the last.
        const int fila = gl->rowCount();
        // A check box carries its own text, so it gets no label and spans both columns.
        if (qobject_cast<QCheckBox *>(w)) {
            gl->addWidget(w, fila, 0, 1, 2);
        } else {
            gl->addWidget(new QLabel(etiqueta(col), w->parentWidget()), fila, 0);
            gl->addWidget(w, fila, 1);
        }
    };
    QStringList niveles = TDatosInformacionCliente::ColumnasNivel();
    // Joins the level columns so that it gets the same fixed list and colours.
    niveles << QStringLiteral("LOCAL_CATEGORIA");
    for (const QString &col : niveles) {
        auto *c = new QComboBox(p);
        c->setObjectName(col);
        // The blank entry at index 0 stands for no value and moves the suggestions up by one,
        // which is why the colours go to items 1 to 3.
        c->addItem(QString());
        c->addItems(TDatosInformacionCliente::Sugerencias(col));
        for (int k = 1; k <= 3; ++k)
            c->setItemData(k, Colores[k - 1], Qt::BackgroundRole);
        combos.insert(col, c);
        // activated is emitted for a choice made by the user and not for setCurrentIndex, so
        // loading a customer does not arrive here. Choosing the blank entry writes a null value,
        // not an empty text.
        connect(c, &QComboBox::activated, this, [this, c, col](int i) {
            Proteger([&] { escribir(col, i == 0 ? QVariant() : QVariant(c->itemText(i))); });
            pintarCombo(c);
        });
        anadir(col, c);
    }
    for (const QString &col : TDatosInformacionCliente::ColumnasMarca()) {
        auto *c = new QComboBox(p);
        c->setObjectName(col);
        c->setEditable(true);
        // Text typed by the user is stored in the record but does not join the drop-down list.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->addItem(QString());
        c->addItems(TDatosInformacionCliente::Sugerencias(col));
        combos.insert(col, c);
        // Unlike activated, this signal also fires when code sets the text, so the flag has to be
        // checked. It fires on each keystroke too, so the dataset follows the typing letter by
        // letter.
        connect(c, &QComboBox::currentTextChanged, this, [this, col](const QString &t) {
            if (!m_cargando)
                Proteger([&] { escribir(col, t.isEmpty() ? QVariant() : QVariant(t)); });
        });
        anadir(col, c);
    }
    const QString textosCasilla[2] = {MensajesHistorico::ContratoExclusividad, MensajesHistorico::PerteneceCadena};
    for (int k = 0; k < 2; ++k) {
        // The captions are matched by position, so the first two entries of ColumnasCasilla() must
        // stay in the order of textosCasilla.
        const QString col = TDatosInformacionCliente::ColumnasCasilla().at(k);
        auto *c = new QCheckBox(textosCasilla[k], p);
        c->setObjectName(col);
        casillas.insert(col, c);
        connect(c, &QCheckBox::toggled, this, [this, col](bool si) {
            // setChecked emits toggled whenever the state changes, so loading must be told apart
            // here as well.
            if (!m_cargando)
                Proteger([&] { escribir(col, si ? 1 : 0); });
        });
        anadir(col, c);
    }
    auto *listado = new QPushButton(MensajesHistorico::ListadoCompetencia, p);
    connect(listado, &QPushButton::clicked, this, [this] {
        Proteger([&] {
            // The pending edit is saved before the report is launched. Both calls share one
            // Proteger, so an exception while saving skips the report.
            m_info->GrabarCompetencia();
            RegistroVentanas::EjecutarInformesAnexos(8);
        });
    });
    auto *abajo = new QHBoxLayout;
    abajo->addStretch(1);
    abajo->addWidget(listado);
    v->addLayout(abajo);
    return p;
}

// The single way from the controls to the dataset. It sets the value in the record being edited
// and leaves saving to GrabarCompetencia. Calls made while the controls are being filled, or
// without a customer, are dropped.
void TFormInformacionCliente::escribir(const QString &columna, const QVariant &valor)
{
    if (m_cargando || m_info->ClienteActual() == 0)
        return;
    m_info->EditarCompetencia();
    TnxIBDataSet &t = m_info->tDatosClientesCompetencia;
    // Checked after asking for the edit, so nothing is set unless the dataset really is in edit
    // mode.
    if (t.Editando())
        t.SetValor(columna, valor);
}

// Colours a level combo twice: the item data tints the open list and the style sheet tints the
// closed box. Index 2 takes Colores[1]; the blank entry and items past the third get no colour. An
// editable combo counts as index 0, so its style sheet is cleared.
void TFormInformacionCliente::pintarCombo(QComboBox *c)
{
    for (int k = 1; k <= 3 && !c->isEditable(); ++k)
        c->setItemData(k, Colores[k - 1], Qt::BackgroundRole);
    const int i = c->isEditable() ? 0 : c->currentIndex();
    c->setStyleSheet(i >= 1 && i <= 3 ? QStringLiteral("QComboBox { background-color: %1 }").arg(Colores[i - 1].name())
                                      : QString());
}

void TFormInformacionCliente::mostrarCompetencia()
{
    // Raised until the end of the method. Otherwise setEditText and setChecked would send the
    // loaded values back through escribir and open an edit nobody made.
    m_cargando = true;
    const TnxIBDataSet &t = m_info->tDatosClientesCompetencia;
    // Without a current row the combos are blanked and the boxes unticked.
    const bool fila = t.Activo() && t.FilaActual() >= 0;
    for (auto it = combos.begin(); it != combos.end(); ++it) {
        const QString valor = fila ? t.Valor(it.key()).toString() : QString();
        QComboBox *c = it.value();
        if (c->isEditable()) {
            c->setEditText(valor);
        } else {
            const int i = c->findText(valor);
            // findText gives -1 for a value that is not in the list, and the blank entry is shown
            // instead. This changes the display and leaves the stored value alone.
            c->setCurrentIndex(i < 0 ? 0 : i);
        }
        pintarCombo(c);
        c->setEnabled(m_info->ClienteActual() != 0);
    }
    for (auto it = casillas.begin(); it != casillas.end(); ++it) {
        // Ticked for exactly 1, the value the toggled handler writes; a null reads as 0.
        it.value()->setChecked(fila && t.Valor(it.key()).toInt() == 1);
        it.value()->setEnabled(m_info->ClienteActual() != 0);
    }
    m_cargando = false;
}

void RegistrarFormInformacionCliente()
{
    RegistroVentanas::RegistrarVentana(ClavesVentana::InformacionCliente, [](int id) {
        Proteger([&] {
            // The dialog lives on the stack and exec() blocks until it closes, so done() has run
            // before it is destroyed. The customer is loaded before exec() so that the window
            // opens already filled.
            TFormInformacionCliente f(::Datos(), QApplication::activeWindow());
            f.Inicializar(id);
            f.exec();
        });
    });
}
