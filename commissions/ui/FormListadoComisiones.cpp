/*
 * Lets the user pick commission ranges and a period, runs the listing and shows it in a grouped
 * grid that can be printed or exported. The selection page fills a SeleccionListadoComisiones,
 * which ObtenerListado hands to m_lis; the grid reads the data set inside m_lis directly. After a
 * successful run the window moves to the detail page and goes straight on to Imprimir. The flag
 * m_abriendo is shared between ObtenerListado and the header handlers, so that column sizes set
 * while the listing opens are not stored as the user's choice.
 */
#include "commissions/ui/FormListadoComisiones.h"
#include "commissions/MensajesComisiones.h"
#include "ui/common/CabeceraAgrupada.h"
#include "commissions/ui/LookupsComisiones.h"
#include "core/Dialogos.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/ErroresBD.h"
#include "db/ModeloConjuntoDatos.h"
#include "listings/DatosInformes.h"
#include "listings/ui/FormImprimirListado.h"
#include "ui/common/CajaPeriodo.h"
#include "ui/common/CajaRango.h"
#include "ui/common/ControlesEntrada.h"
#include "ui/common/ExportarExcel.h"
#include "ui/common/TFormColumnasVisualizar.h"
#include "ui/common/TnxDBEditLookup.h"
#include "ui/common/TnxDBGrid.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace MensajesComisiones;

namespace {

// The current row of the focused grid: sky blue with bold blue text.
class DelegadoFilaActual : public DelegadoRejilla {
public:
    // Keeps the view because focus and the current index must be asked of it each time a cell is
    // styled.
    explicit DelegadoFilaActual(QAbstractItemView *vista) : DelegadoRejilla(vista), m_vista(vista) {}

protected:
    void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const override
    {
        DelegadoRejilla::initStyleOption(o, i);
        // Without focus the row falls back to the style of the base delegate. The test compares
        // rows, not cells, so the whole row of the current cell is coloured.
        if (m_vista->hasFocus() && m_vista->currentIndex().isValid() && m_vista->currentIndex().row() == i.row()) {
            o->backgroundBrush = QColor(0x87, 0xCE, 0xEB);
            o->font.setBold(true);
            // Both sets of colours are needed: a selected cell is drawn with the Highlight pair,
            // an unselected one with the background brush and Text.
            o->palette.setColor(QPalette::Text, Qt::blue);
            o->palette.setColor(QPalette::HighlightedText, Qt::blue);
            o->palette.setColor(QPalette::Highlight, QColor(0x87, 0xCE, 0xEB));
        }
    }

private:
    QAbstractItemView *m_vista;
};
}

// m_lis works on *m_com, so m_com must stay declared before m_lis in the class: members are built
// in that order and destroyed in reverse. The two calls after construir() receive the window with
// its controls already in place.
TFormListadoComisiones::TFormListadoComisiones(TDatos &datos, QWidget *padre)
    : QDialog(padre), m_datos(datos), m_com(std::make_unique<TDatosComisiones>(datos)),
      m_lis(std::make_unique<TListadoComisiones>(*m_com))
{
    AbrirImpresion = [this] {
        TFormImprimirListado f(this);
        f.TipoListado = 8860;
        f.Ejecutar();
    };
    construir();
    ControlesEntrada::Preparar(this);
    AsignarEmpresaLookups(this);
}

TFormListadoComisiones::~TFormListadoComisiones() = default;

// Builds the selection page first and the detail page second. That order fixes the tab indexes,
// and ObtenerListado relies on the detail page being index 1.
void TFormListadoComisiones::construir()
{
    setWindowTitle(TituloListado);
    resize(1150, 700);
    auto *v = new QVBoxLayout(this);
    Paginas = new QTabWidget(this);
    v->addWidget(Paginas);

    // ---- "  Selección  "
    auto *sel = new QWidget(Paginas);
    auto *g = new QGridLayout(sel);
    // Wires one range box to a Rango of the window. The handlers keep a reference to r after this
    // lambda has returned, which holds because r is always a member, Repartidores or Rutas, and
    // the connections end with the window.
    auto rango = [&](Rango &r, const QString &titulo, int columna, auto configurar) {
        const CajaRango c = CrearCajaRango(sel, titulo, RangoDesde, RangoHasta, configurar);
        r.todos = c.todos;
        r.desde = c.desde;
        r.hasta = c.hasta;
        // The chosen row's name goes to both ends; a later "Hasta" choice
        // replaces its own.
        connect(r.desde, &TnxDBEditLookup::OnConfirmarCambios, this, [&r] {
            r.nombreDesde = r.nombreHasta = r.desde->Resultado().Valor(QStringLiteral("NOMBRE")).toString();
        });
        connect(r.hasta, &TnxDBEditLookup::OnConfirmarCambios, this,
                [&r] { r.nombreHasta = r.hasta->Resultado().Valor(QStringLiteral("NOMBRE")).toString(); });
        connect(r.todos, &QCheckBox::toggled, this, [&r](bool t) {
            if (t)
                r.nombreDesde.clear(), r.nombreHasta.clear();
        });
        g->addWidget(c.caja, 0, columna);
    };
    rango(Repartidores, MensajesComisiones::Repartidores, 0, [](TnxDBEditLookup &e) { LookupsComisiones::Repartidores(e); });
    rango(Rutas, MensajesComisiones::Rutas, 1, [](TnxDBEditLookup &e) { ConfigurarLookup(e, TablaLookup::Rutas); });

    auto *otros = new QGroupBox(sel);
    auto *fo = new QFormLayout(otros);
    const QDate hoy = Reloj::hoy();
    Anio = new QSpinBox(otros);
    // The range has to come before the value: a new QSpinBox stops at 99, so a year such as 2024
    // would be cut to 99.
    Anio->setRange(1990, 2099);
    Anio->setValue(hoy.year());
    fo->addRow(MensajesComisiones::Anio, Anio);
    Orden = new QComboBox(otros);
    Orden->addItems(Ordenes);
    fo->addRow(OrdenadoPorEtiqueta, Orden);
    g->addWidget(otros, 0, 2);

    m_periodo = CrearCajaPeriodo(sel, {.prefijoMes = QStringLiteral(" "), .ocultarNoElegidos = true, .desmarcarConElAnio = true});
    // These public pointers name the same widgets that m_periodo holds, not copies. Seleccion
    // reads the period through m_periodo, so a change made through either is seen there.
    TodoElAnio = m_periodo.todoAnio;
    RMes = m_periodo.rMes;
    RTrimestre = m_periodo.rTrimestre;
    RSemestre = m_periodo.rSemestre;
    REspecificar = m_periodo.rEspecificar;
    Mes = m_periodo.mes;
    Trimestre = m_periodo.trimestre;
    Semestre = m_periodo.semestre;
    EspDesde = m_periodo.desde;
    EspHasta = m_periodo.hasta;
    auto *periodo = m_periodo.caja;
    g->addWidget(periodo, 1, 0, 1, 3);

    auto *botones = new QHBoxLayout;
    auto *obtener = new QPushButton(MensajesComisiones::ObtenerListado, sel);
    auto *cerrar = new QPushButton(Cerrar, sel);
    botones->addWidget(obtener, 1);
    botones->addWidget(cerrar);
    g->addLayout(botones, 2, 0, 1, 3);
    // ObtenerListado rethrows what the listing throws, so the click runs it inside Proteger. Its
    // bool result is not needed here.
    connect(obtener, &QPushButton::clicked, this, [this] { Proteger([&] { ObtenerListado(); }); });
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    Paginas->addTab(sel, PaginaSeleccion);

    construirDetalle();

    // The waiting panel, centred on the window while the listing is made.
    m_espera = new QWidget(this);
    // The panel floats over the tabs outside any layout. It therefore needs its own background, or
    // the page would show through, and its own size, which ObtenerListado uses to centre it.
    m_espera->setAutoFillBackground(true);
    auto *ve = new QVBoxLayout(m_espera);
    ve->addWidget(new QLabel(CargandoDatos, m_espera), 0, Qt::AlignCenter);
    auto *barra = new QProgressBar(m_espera);
    // A range of 0 to 0 makes the bar show continuous activity, since no percentage is known.
    barra->setRange(0, 0);
    ve->addWidget(barra);
    m_espera->resize(300, 80);
    m_espera->hide();
}

void TFormListadoComisiones::activarPeriodo()
{
    ActivarCajaPeriodo(m_periodo);
}

void TFormListadoComisiones::construirDetalle()
{
    auto *det = new QWidget(Paginas);
    auto *vd = new QVBoxLayout(det);
    EtiquetaOrden = new QLabel(det);
    vd->addWidget(EtiquetaOrden);
    Rejilla = new TnxDBGrid(det);
    Rejilla->setObjectName(QStringLiteral("RejillaListadoComisiones"));
    Rejilla->Fichero = FicheroRejilla;
    // The grid's own header draws the tinted group heads.
    Cabecera = qobject_cast<CabeceraAgrupada *>(Rejilla->horizontalHeader());
    Rejilla->setDataSource(&m_lis->qLiquidacionComisionesComplejasListado);
    // The order of this list matters: the loop below assigns the group heads by position, so a
    // column added or moved here means changing its limits 9, 13 and 17.
    const QList<ColumnaRejilla> columnas = {
        {QStringLiteral("CODIGOAGENTE"), 60, QStringLiteral("Cód. Agente")},
        {QStringLiteral("NOMBREAGENTE"), 160, QStringLiteral("Agente")},
        {QStringLiteral("TIPOAGENTE"), 80, QStringLiteral("Tipo de Agente")},
        {QStringLiteral("CODIGOPERFIL"), 60, QStringLiteral("Cód. Perfil")},
        {QStringLiteral("NOMBREPERFIL"), 120, QStringLiteral("Perfil")},
        {QStringLiteral("TIPODEARTICULO"), 90, QStringLiteral("Tipo de Artículo")},
        {QStringLiteral("TIPODECALCULO"), 80, QStringLiteral("Tipo de Cálculo")},
        {QStringLiteral("FECHAPERIODODESDE"), 80, QStringLiteral("F.Periodo Desde")},
        {QStringLiteral("FECHAPERIODOHASTA"), 80, QStringLiteral("F.Periodo Hasta")},
        {QStringLiteral("COMISION_LITROS"), 80, QStringLiteral("Barril")},
        {QStringLiteral("COMISION_RETORNABLE"), 80, QStringLiteral("Retornable")},
        {QStringLiteral("COMISION_NO_RETORNABLE"), 80, QStringLiteral("NO Retornable")},
        {QStringLiteral("COMISION_UNIDADES"), 80, QStringLiteral("Unidades")},
        {QStringLiteral("TOTAL_LITROS_BARRIL"), 80, QStringLiteral("Barril")},
        {QStringLiteral("TOTAL_LITROS_RETORNABLE"), 80, QStringLiteral("Retornable")},
        {QStringLiteral("TOTAL_LITROS_NO_RETORNABLE"), 80, QStringLiteral("NO Retornable")},
        {QStringLiteral("TOTAL_LITROS_UNIDADES"), 80, QStringLiteral("Unidades")},
        {QStringLiteral("VALORCOMISION_LITROS"), 80, QStringLiteral("Factor Litros")},
        {QStringLiteral("VALORCOMISION_NO_RETORNABLE"), 80, QStringLiteral("Factor NO Ret.")},
        {QStringLiteral("VALORCOMISION_RETORNABLE"), 80, QStringLiteral("Factor Ret.")},
        {QStringLiteral("VALORCOMISION_UNIDADES"), 80, QStringLiteral("Factor Uds.")}};
    Rejilla->setColumnas(columnas);
    Rejilla->CargarListaInicial();
    // Translates the header's logical index into the entry the model holds for that column.
    // value() returns an empty entry for an index outside the list.
    Cabecera->Campo = [this](int logico) { return Rejilla->Modelo()->columnas().value(logico); };
    const QColor tinteComision(0xFF, 0xF0, 0xC8), tinteLitros(0xD8, 0xF0, 0xD8);
    // Columns 0 to 8 get no group. For example, 12 (COMISION_UNIDADES) goes under GrupoComision,
    // 13 (TOTAL_LITROS_BARRIL) under GrupoTotalLitros and 17 (VALORCOMISION_LITROS) under
    // GrupoFactor. Groups are tied to the field name, not to the position on screen.
    for (int i = 9; i < columnas.size(); ++i) {
        const QString &c = columnas.at(i).campo;
        if (i < 13)
            Cabecera->setGrupo(c, GrupoComision, tinteComision);
        else if (i < 17)
            Cabecera->setGrupo(c, GrupoTotalLitros, tinteLitros);
        else
            Cabecera->setGrupo(c, GrupoFactor);
    }
    Rejilla->setItemDelegate(new DelegadoFilaActual(Rejilla));
    Rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The delegate colours a full row, so the whole viewport is repainted when the current row
    // changes; otherwise cells of the old row could keep the highlight. The connection is to the
    // selection model the grid has at this point, so it comes after the data source is set.
    connect(Rejilla->selectionModel(), &QItemSelectionModel::currentRowChanged, Rejilla->viewport(),
            qOverload<>(&QWidget::update));
    // A moved or resized column is kept at once in the layout file (not the
    // sizes the grid gives itself while the listing opens).
    auto guardar = [this] {
        // Until a listing is open there is nothing worth storing, so the sizes given during
        // construction are not saved either.
        if (!m_abriendo && m_lis->qLiquidacionComisionesComplejasListado.Activo())
            Rejilla->GuardarListaColumnas();
    };
    connect(Cabecera, &QHeaderView::sectionMoved, this, guardar);
    connect(Cabecera, &QHeaderView::sectionResized, this, guardar);
    vd->addWidget(Rejilla, 1);
    auto *botones = new QHBoxLayout;
    const QList<QPair<QString, std::function<void()>>> acciones = {
        {Columnas, [this] { ElegirColumnasRejilla(Rejilla); }},
        {MensajesComisiones::Listado, [this] { Imprimir(); }},
        {Excel, [this] { ExportarExcel(Rejilla); }},
        {Cerrar, [this] { reject(); }}};
    for (const auto &a : acciones) {
        auto *b = new QPushButton(a.first, det);
        // Buttons in a QDialog are autoDefault, so without this Enter could press one of them
        // while the user is in the grid.
        b->setAutoDefault(false);
        // The handler needs its own copy of the action, because the list it comes from is gone
        // when this method returns.
        const auto f = a.second;
        connect(b, &QPushButton::clicked, this, [f] { Proteger(f); });
        botones->addWidget(b);
    }
    vd->addLayout(botones);
    Paginas->addTab(det, PaginaDetalle);
}

SeleccionListadoComisiones TFormListadoComisiones::Seleccion() const
{
    SeleccionListadoComisiones s;
    auto leer = [](const Rango &r, QString &d, QString &h, QString &nd, QString &nh) {
        if (!r.todos->isChecked()) {
            d = r.desde->text().trimmed();
            h = r.hasta->text().trimmed();
            nd = r.nombreDesde;
            nh = r.nombreHasta;
        }
    };
    leer(Repartidores, s.AgenteDesde, s.AgenteHasta, s.NombreAgenteDesde, s.NombreAgenteHasta);
    leer(Rutas, s.RutaDesde, s.RutaHasta, s.NombreRutaDesde, s.NombreRutaHasta);
    s.Anio = Anio->value();
    LeerPeriodo(m_periodo, s.TipoPeriodo, s.IndicePeriodo, s.EspecificarDesde, s.EspecificarHasta);
    s.OrdenadoPor = Orden->currentIndex();
    return s;
}

// Returns false when m_lis reports no listing, and lets exceptions out once the panel is hidden.
// In both cases the current page stays and nothing is printed.
bool TFormListadoComisiones::ObtenerListado()
{
    const SeleccionListadoComisiones s = Seleccion();
    EtiquetaOrden->setText(TipoListado + PorRepartidorYPerfiles + QStringLiteral("    ") + OrdenadoPor + QStringLiteral(" ")
                           + TListadoComisiones::EtiquetaOrden(s.OrdenadoPor));
    // Centres the panel on the current size: in a window of 1150 by 700 the panel of 300 by 80
    // goes to 425, 310.
    m_espera->move((width() - m_espera->width()) / 2, (height() - m_espera->height()) / 2);
    m_espera->show();
    m_espera->raise();
    // The listing blocks the event loop, so the panel must be painted now or it would not appear
    // in time.
    QApplication::processEvents();
    bool hecho = false;
    try {
        // The rollback restores m_abriendo when the block ends, also by an exception; a flag left
        // at true would stop column changes from being saved.
        QScopedValueRollback<bool> abriendo(m_abriendo, true);
        hecho = m_lis->ObtenerListado(s);
    } catch (...) {
        m_espera->hide();
        throw;
    }
    m_espera->hide();
    if (!hecho)
        return false;
    Paginas->setCurrentIndex(1);
    Imprimir();
    return true;
}

// Also reached from the detail page's button, where there may be no listing yet; it then returns
// without a message. The sources and title are set before the print window opens.
void TFormListadoComisiones::Imprimir()
{
    // Only a listing that worked is printed.
    if (!m_lis->Listado())
        return;
    m_lis->PrepararFuentes(DatosInformes().Fuentes);
    DatosInformes().TituloListado = TituloListado;
    // Calling an empty std::function throws, so a cleared hook simply opens nothing.
    if (AbrirImpresion)
        AbrirImpresion();
}

// Accepting and rejecting a QDialog both end here, so the column layout is stored however the
// window closes, provided a listing is open.
void TFormListadoComisiones::done(int r)
{
    if (m_lis->qLiquidacionComisionesComplejasListado.Activo())
        Rejilla->GuardarListaColumnas();
    QDialog::done(r);
}

// Only stores the action: the data object and the parent window are looked up at each opening, and
// the window lives just for its exec().
void RegistrarFormListadoComisiones()
{
    RegistroVentanas::RegistrarTile(ClavesVentana::LiquidacionComisiones, [] {
        Proteger([] {
            TFormListadoComisiones f(::Datos(), QApplication::activeWindow());
            f.exec();
        });
    });
}
