/*
 * Lets the user choose customers, filters and a period, obtains their bonus listing, and then
 * shows, prints, exports or reorders it and issues delivery notes from it. The selection page's
 * controls are gathered into one SeleccionListadoBonificaciones, m_lis builds the listing from it,
 * and the grid on the detail page displays the resulting dataset. Printing, manual ordering and
 * issuing check first that a listing exists, so ObtenerListado() has to succeed before they have
 * any effect. A second dialog collects the series and the warehouse and leaves their ids for
 * Emitir() to read.
 */
#include "bonuses/ui/FormListadoBonificaciones.h"
#include "ui/common/PiezasMantenimiento.h"
#include "bonuses/MensajesBonificaciones.h"
#include "core/Dialogos.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/ErroresBD.h"
#include "listings/DatosInformes.h"
#include "listings/ui/FormImprimirListado.h"
#include "ui/common/CajaPeriodo.h"
#include "ui/common/CajaRango.h"
#include "ui/common/ControlesEntrada.h"
#include "ui/common/ExportarExcel.h"
#include "ui/common/TFormColumnasVisualizar.h"
#include "ui/common/TFormOrdenacion.h"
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
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace MensajesBonificaciones;

namespace {
QDateEdit *fecha(QWidget *padre, const QDate &d)
{
    auto *e = new QDateEdit(d, padre);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    return e;
}
}

// m_lis is built over *m_bon, so m_bon has to be declared before it in the class: members are
// initialised in declaration order, whatever the order written here.
TFormListadoBonificaciones::TFormListadoBonificaciones(TDatos &datos, QWidget *padre)
    : QDialog(padre), m_datos(datos), m_bon(std::make_unique<TDatosBonificaciones>(datos)),
      m_lis(std::make_unique<TListadoBonificaciones>(*m_bon))
{
    // The print dialog sits behind a callable member so that it can be replaced or emptied;
    // Imprimir() tests it before calling. The listing type is set before Ejecutar() because the
    // form runs modally from that call.
    AbrirImpresion = [this] {
        TFormImprimirListado f(this);
        f.TipoListado = 8840;
        f.Ejecutar();
    };
    construir();
    // Both calls receive the whole window, so they come after construir(), when the lookups and
    // other inputs already exist.
    ControlesEntrada::Preparar(this);
    AsignarEmpresaLookups(this);
}

TFormListadoBonificaciones::~TFormListadoBonificaciones() = default;

void TFormListadoBonificaciones::construir()
{
    setWindowTitle(TituloListado);
    resize(1150, 720);
    auto *v = new QVBoxLayout(this);
    m_paginas = new QTabWidget(this);
    v->addWidget(m_paginas);

    // ---- "  Selección  "
    auto *sel = new QWidget(m_paginas);
    auto *g = new QGridLayout(sel);
    // Builds one "from/to" box, places it in the grid and keeps its three controls in r, where
    // Seleccion() reads them later. The last parameter is auto because comun and maestro return
    // lambdas of different types.
    auto rango = [&](Rango &r, const QString &titulo, int fila, int col, auto configurar) {
        const CajaRango c = CrearCajaRango(sel, titulo, QStringLiteral("  Desde  "), QStringLiteral("  Hasta  "), configurar);
        r.todos = c.todos;
        r.desde = c.desde;
        r.hasta = c.hasta;
        g->addWidget(c.caja, fila, col);
    };
    // The returned lambda captures t by value, since it is used after this call has returned and a
    // reference to the parameter would dangle.
    auto comun = [](TablaLookup t) { return [t](TnxDBEditLookup &e) { ConfigurarLookup(e, t); }; };
    // Configures a lookup for the plain code-and-name master tables, which differ just in table
    // and title. Both strings are captured by value for the same lifetime reason as in comun.
    auto maestro = [](const QString &tabla, const QString &titulo) {
        return [tabla, titulo](TnxDBEditLookup &e) {
            e.setSQL(TListadoBonificaciones::SqlLookupMaestro(tabla));
            e.setFormatoCampos({QStringLiteral("CODIGO@6@Código"), QStringLiteral("NOMBRE@35@Nombre")});
            e.setOpcionesBusqueda(OpcionBusqueda::Filtrar_por_Grupo_de_Empresas);
            e.Caption_Ventana = titulo;
        };
    };
    rango(m_clientes, QStringLiteral("Clientes"), 0, 0, comun(TablaLookup::Clientes));
    rango(m_zonas, QStringLiteral("Zonas"), 0, 1, maestro(QStringLiteral("ZONAS"), QStringLiteral("Zonas")));
    rango(m_tipos, QStringLiteral("Tipo Clientes"), 0, 2, maestro(QStringLiteral("TIPOSCLIENTES"), QStringLiteral("Tipo Clientes")));
    rango(m_grupos, QStringLiteral("Grupo Clientes"), 0, 3, maestro(QStringLiteral("GRUPOSCLIENTES"), QStringLiteral("Grupo Clientes")));
    rango(m_agentes, QStringLiteral("Agentes"), 1, 0, comun(TablaLookup::Agentes));
    rango(m_rutas, QStringLiteral("Rutas"), 1, 1, comun(TablaLookup::Rutas));
    rango(m_formasPago, QStringLiteral("Forma Pago"), 1, 2, maestro(QStringLiteral("FORMASPAGO"), QStringLiteral("Forma Pago")));

    auto *otros = new QGroupBox(sel);
    auto *fo = new QFormLayout(otros);
    m_postalTodos = new QCheckBox(Todos, otros);
    m_postalTodos->setChecked(true);
    m_postal = new QLineEdit(otros);
    m_postal->setMaxLength(10);
    auto *filaPostal = new QHBoxLayout;
    filaPostal->addWidget(m_postal);
    filaPostal->addWidget(m_postalTodos);
    fo->addRow(QStringLiteral("Código Postal"), filaPostal);
    // While the box is ticked Seleccion() ignores the postal code, so text left in the field does
    // not filter the listing.
    EnlazarTodos(m_postalTodos, {m_postal});
    m_altaTodas = new QCheckBox(Todas, otros);
    m_altaTodas->setChecked(true);
    const QDate hoy = Reloj::hoy();
    // The range starts as 1 January of the current year up to today: opened on 15/05/2024 it
    // offers 01/01/2024 to 15/05/2024. It has no effect until "Todas" is unticked.
    m_altaDesde = fecha(otros, QDate(hoy.year(), 1, 1));
    m_altaHasta = fecha(otros, hoy);
    auto *filaAlta = new QHBoxLayout;
    filaAlta->addWidget(m_altaDesde);
    filaAlta->addWidget(m_altaHasta);
    filaAlta->addWidget(m_altaTodas);
    fo->addRow(QStringLiteral("Fecha Alta"), filaAlta);
    EnlazarTodos(m_altaTodas, {m_altaDesde, m_altaHasta});
    m_facturacion = new QComboBox(otros);
    // Seleccion() passes on the index of the chosen entry, not its text. The order of the strings
    // in this list is therefore part of the contract with the listing, and the same goes for the
    // situation, order and periodicity combos below.
    m_facturacion->addItems(TiposFacturacion);
    fo->addRow(QStringLiteral("Tipo Facturación..."), m_facturacion);
    m_situacion = new QComboBox(otros);
    m_situacion->addItems(Situaciones);
    fo->addRow(QStringLiteral("Situación..."), m_situacion);
    m_anio = new QSpinBox(otros);
    m_anio->setRange(1990, 2099);
    m_anio->setValue(hoy.year());
    fo->addRow(QStringLiteral("Año"), m_anio);
    m_orden = new QComboBox(otros);
    m_orden->addItems(Ordenes);
    m_asc = new QRadioButton(QStringLiteral("Asc"), otros);
    m_desc = new QRadioButton(QStringLiteral("Desc"), otros);
    // The two radio buttons share otros as parent, which makes Qt treat them as mutually
    // exclusive. Seleccion() can then read m_desc alone.
    m_asc->setChecked(true);
    auto *filaOrden = new QHBoxLayout;
    filaOrden->addWidget(m_orden);
    filaOrden->addWidget(m_asc);
    filaOrden->addWidget(m_desc);
    fo->addRow(QStringLiteral("Ordenado Por..."), filaOrden);
    m_tipoListado = new QComboBox(otros);
    m_tipoListado->addItem(TipoListadoClientesTipos);
    // There is a single listing type, so the combo is shown for information and Seleccion() sends
    // a fixed 0 instead of reading it.
    m_tipoListado->setEnabled(false);
    fo->addRow(QStringLiteral("Tipo Listado"), m_tipoListado);
    m_periodicidad = new QComboBox(otros);
    m_periodicidad->addItems(Periodos::TextosPeriodicidad());
    // Indexes count from zero, so this preselects the fourth periodicity text.
    m_periodicidad->setCurrentIndex(3);
    fo->addRow(QStringLiteral("Periodicidad..."), m_periodicidad);
    // Takes column 3 of rows 1 and 2, which leaves columns 0 to 2 of row 2 free for the period
    // box.
    g->addWidget(otros, 1, 3, 2, 1);

    // The whole structure is kept because LeerPeriodo() takes it in Seleccion(). The members
    // assigned below point to the same widgets, so a change through either is seen by both.
    m_periodo = CrearCajaPeriodo(sel, {.titulo = PeriodoABonificar, .mesActual = true});
    m_todoAnio = m_periodo.todoAnio;
    m_rMes = m_periodo.rMes;
    m_rTrimestre = m_periodo.rTrimestre;
    m_rSemestre = m_periodo.rSemestre;
    m_rEspecificar = m_periodo.rEspecificar;
    m_mes = m_periodo.mes;
    m_trimestre = m_periodo.trimestre;
    m_semestre = m_periodo.semestre;
    m_espDesde = m_periodo.desde;
    m_espHasta = m_periodo.hasta;
    auto *periodo = m_periodo.caja;
    g->addWidget(periodo, 2, 0, 1, 3);
    auto *obtener = new QPushButton(MensajesBonificaciones::ObtenerListado, sel);
    g->addWidget(obtener, 3, 0, 1, 4);
    // ObtenerListado() rethrows what the query throws, and an exception must not escape into Qt's
    // event loop, hence the wrapper around the slot.
    connect(obtener, &QPushButton::clicked, this, [this] { Proteger([&] { ObtenerListado(); }); });
    m_paginas->addTab(sel, PaginaSeleccion);

    // ---- "  Detalle  "
    auto *det = new QWidget(m_paginas);
    auto *vd = new QVBoxLayout(det);
    m_rejilla = new TnxDBGrid(det);
    m_rejilla->setObjectName(QStringLiteral("RejillaListadoBonificaciones"));
    m_rejilla->Fichero = FicheroRejilla;
    m_rejilla->setDataSource(&m_lis->qClientesBonificacionesListado);
    // The order of these columns matters beyond appearance: the delegates below are attached by
    // position.
    m_rejilla->setColumnas({{QStringLiteral("CODIGO"), 70, QStringLiteral("Cód. Cliente")},
                            {QStringLiteral("NOMBRE"), 180, Cliente},
                            {QStringLiteral("RAZONSOCIAL"), 160, QStringLiteral("Razón Social")},
                            {QStringLiteral("NIF"), 80, QStringLiteral("NIF")},
                            {QStringLiteral("CODIGOARTICULO"), 80, QStringLiteral("Cód. Artículo")},
                            {QStringLiteral("NOMBREARTICULO"), 180, QStringLiteral("Artículo")},
                            {QStringLiteral("CAJAS_BONIFICADAS"), 70, QStringLiteral("Cajas a Bonificar")},
                            {QStringLiteral("CANTIDAD1_BONIFICADA"), 80, QStringLiteral("Total Cajas~Bonificables")},
                            {QStringLiteral("VALOR_BONIFICACION"), 70, ValorBonif},
                            {QStringLiteral("IMPORTEBONIFICACION"), 90, QStringLiteral("Importe Bonificación")},
                            {QStringLiteral("PORC_PART_FAB_BONIF"), 70, QStringLiteral("% Colabora~Fabricante")},
                            {QStringLiteral("PORC_PART_DIS_BONIF"), 70, QStringLiteral("% Colabora~Distribuidor")},
                            {QStringLiteral("TIPOCALCULOBONIFICACION"), 150, QStringLiteral("Tipo Calc. Bonif.")},
                            {QStringLiteral("TIPOARTICULO"), 90, QStringLiteral("Tipo de Artículo")},
                            {QStringLiteral("DIRECCION"), 200, QStringLiteral("Dirección")},
                            {QStringLiteral("LOCALIDAD"), 120, QStringLiteral("Localidad")},
                            {QStringLiteral("CODIGOPOSTAL"), 60, QStringLiteral("Código Postal")},
                            {QStringLiteral("NOMBREZONA"), 100, QStringLiteral("Zona")},
                            {QStringLiteral("NOMBRERUTA"), 100, QStringLiteral("Ruta")},
                            {QStringLiteral("NOMBREAGENTE"), 100, QStringLiteral("Agente")}});
    // Positions 12 and 13 are TIPOCALCULOBONIFICACION and TIPOARTICULO, counting CODIGO as 0.
    // Inserting or removing a column before them means changing these numbers, or the code-to-text
    // conversion lands on the wrong fields.
    m_rejilla->setItemDelegateForColumn(12, new DelegadoCodigos(&TDatosBonificaciones::TextoTipoCalculo, m_rejilla));
    m_rejilla->setItemDelegateForColumn(13, new DelegadoCodigos(&TDatosBonificaciones::TextoTipoArticulo, m_rejilla));
    m_rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vd->addWidget(m_rejilla, 1);
    auto *botones = new QHBoxLayout;
    const QList<QPair<QString, std::function<void()>>> acciones = {
        {QStringLiteral("  Columnas"), [this] { ElegirColumnasRejilla(m_rejilla); }},
        {QStringLiteral("Histórico de Cliente Por Artículo"),
         [this] {
             const TnxConjuntoDatos &q = m_lis->qClientesBonificacionesListado;
             // A negative row means that nothing is selected, as in an empty listing, and then
             // there is no customer id to open the history with.
             if (q.FilaActual() >= 0)
                 RegistroVentanas::AbrirVentana(ClavesVentana::HistoricoCliente, q.Valor(QStringLiteral("IDCLIENTES")).toInt());
         }},
        {QStringLiteral("Selección"), [this] { ObtenerListado(); }},
        {QStringLiteral("Listado"), [this] { Imprimir(); }},
        {Excel, [this] { ExportarExcel(m_rejilla); }},
        {QStringLiteral("Ordenación Manual de la Consulta"), [this] { OrdenManual(); }},
        {Cerrar, [this] { reject(); }},
        {EmisionAlbaranes, [this] { Emitir(); }}};
    for (const auto &a : acciones) {
        auto *b = new QPushButton(a.first, det);
        // The function is copied because acciones is local to construir(), while the button's slot
        // runs long after it has ended.
        const auto f = a.second;
        connect(b, &QPushButton::clicked, this, [f] { Proteger(f); });
        botones->addWidget(b);
    }
    vd->addLayout(botones);
    m_paginas->addTab(det, PaginaDetalle);
}

// Turns the state of the controls into a plain value, with no query and no change to the window,
// so the listing does not depend on widgets.
SeleccionListadoBonificaciones TFormListadoBonificaciones::Seleccion() const
{
    SeleccionListadoBonificaciones s;
    // A ticked "all" box leaves both bounds at the structure's defaults, whatever the fields still
    // hold. Unticked, " 10 " and "20" are read as "10" and "20".
    auto leer = [](const Rango &r, QString &d, QString &h) {
        if (!r.todos->isChecked()) {
            d = r.desde->text().trimmed();
            h = r.hasta->text().trimmed();
        }
    };
    leer(m_clientes, s.ClienteDesde, s.ClienteHasta);
    leer(m_zonas, s.ZonaDesde, s.ZonaHasta);
    leer(m_tipos, s.TipoClienteDesde, s.TipoClienteHasta);
    leer(m_grupos, s.GrupoClienteDesde, s.GrupoClienteHasta);
    leer(m_agentes, s.AgenteDesde, s.AgenteHasta);
    leer(m_rutas, s.RutaDesde, s.RutaHasta);
    leer(m_formasPago, s.FormaPagoDesde, s.FormaPagoHasta);
    if (!m_postalTodos->isChecked())
        s.CodigoPostal = m_postal->text().trimmed();
    if (!m_altaTodas->isChecked()) {
        s.FechaAltaDesde = m_altaDesde->date();
        s.FechaAltaHasta = m_altaHasta->date();
    }
    s.TipoFacturacion = m_facturacion->currentIndex();
    s.Situacion = m_situacion->currentIndex();
    s.TipoListado = 0;
    s.Anio = m_anio->value();
    // Fills the four period fields together, so the period kind and its index or dates come from
    // the same reading of the box.
    LeerPeriodo(m_periodo, s.TipoPeriodo, s.IndicePeriodo, s.EspecificarDesde, s.EspecificarHasta);
    s.Periodicidad = m_periodicidad->currentIndex();
    s.OrdenadoPor = m_orden->currentIndex();
    s.Descendente = m_desc->isChecked();
    return s;
}

// Returns false when m_lis reports that no listing was made; the selection page then stays in view
// and nothing is printed. On success it moves to the detail page and goes straight on to printing.
bool TFormListadoBonificaciones::ObtenerListado()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the wait cursor show before the query blocks the interface thread.
    QApplication::processEvents();
    bool hecho = false;
    try {
        hecho = m_lis->ObtenerListado(Seleccion());
    } catch (...) {
        // Override cursors are stacked, so each set needs one restore. Without this one a failed
        // query would leave the wait cursor on for the whole application.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    if (!hecho)
        return false;
    // Page 1 is the detail page, because construir() adds it second.
    m_paginas->setCurrentIndex(1);
    Imprimir();
    return true;
}

void TFormListadoBonificaciones::Imprimir()
{
    if (!m_lis->Listado())
        return;
    // The report data is shared through DatosInformes(), so the sources and the title have to be
    // in place before the print dialog opens.
    m_lis->PrepararFuentes(DatosInformes().Fuentes);
    DatosInformes().TituloListado = TituloListado;
    if (AbrirImpresion)
        AbrirImpresion();
}

void TFormListadoBonificaciones::OrdenManual()
{
    if (!m_lis->Listado())
        return;
    TFormOrdenacion d(this);
    // Starts from the manual order and direction of the listing on display, not from the controls
    // of the selection page, which may have changed since.
    d.Inicializar(TListadoBonificaciones::EtiquetasOrdenManual(), m_lis->SeleccionListada().OrdenManual,
                  m_lis->SeleccionListada().Descendente, 0);
    if (d.exec() == QDialog::Accepted)
        m_lis->OrdenarManual(d.CamposOrden(), d.Descendente());
}

void TFormListadoBonificaciones::Emitir()
{
    // The first test must come first: customers are asked for just when there is a listing. Either
    // failure shows the same notice and leaves before the dialog opens.
    if (!m_lis->Listado() || m_lis->ClientesListados().isEmpty()) {
        Aviso(TituloEmision, ListadoVacio);
        return;
    }
    TFormEmisionBonificaciones d(*m_lis, this);
    if (d.exec() != QDialog::Accepted)
        return;
    // The dialog is a local object that is still alive after exec(), so its ids can be read here.
    // They have already passed ComprobarEmision(), because Aceptar() closes the dialog with
    // Accepted after that check.
    m_lis->EmitirAlbaranes(d.IdSerie, d.IdAlmacen);
}

// ---------------------------------------------------------------- issuing dialog

TFormEmisionBonificaciones::TFormEmisionBonificaciones(TListadoBonificaciones &listado, QWidget *padre)
    : QDialog(padre), m_lis(listado)
{
    setWindowTitle(TituloEmision);
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(CabeceraEmision, this));
    auto *gs = new QGroupBox(SerieEmision, this);
    auto *ls = new QVBoxLayout(gs);
    edSerie = new TnxDBEditLookup(gs);
    ConfigurarLookup(*edSerie, TablaLookup::Series);
    // Comes after ConfigurarLookup() so that the listing's own series query is the last one set on
    // the control.
    edSerie->setSQL(TListadoBonificaciones::SqlLookupSeries());
    ls->addWidget(edSerie);
    v->addWidget(gs);
    auto *ga = new QGroupBox(AlmacenEmision, this);
    auto *la = new QVBoxLayout(ga);
    edAlmacen = new TnxDBEditLookup(ga);
    ConfigurarLookup(*edAlmacen, TablaLookup::Almacenes);
    la->addWidget(edAlmacen);
    v->addWidget(ga);
    // The id is taken from the confirmed row, not from the visible text. Confirming a series whose
    // IDSERIESDOCUMENTOS is 7 leaves IdSerie at 7.
    connect(edSerie, &TnxDBEditLookup::OnConfirmarCambios, this,
            [this] { IdSerie = edSerie->Resultado().Valor(QStringLiteral("IDSERIESDOCUMENTOS")).toInt(); });
    connect(edAlmacen, &TnxDBEditLookup::OnConfirmarCambios, this,
            [this] { IdAlmacen = edAlmacen->Resultado().Valor(QStringLiteral("IDALMACENES")).toInt(); });
    // Typing drops the id until a row is confirmed again, so an old id cannot go with a new text.
    // textEdited is used because, unlike textChanged, it is not emitted when code sets the text.
    connect(edSerie, &QLineEdit::textEdited, this, [this] { IdSerie = 0; });
    connect(edAlmacen, &QLineEdit::textEdited, this, [this] { IdAlmacen = 0; });
    auto *botones = new QHBoxLayout;
    auto *aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    auto *cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    botones->addStretch(1);
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    v->addLayout(botones);
    connect(aceptar, &QPushButton::clicked, this, [this] { Proteger([&] { Aceptar(); }); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    ControlesEntrada::Preparar(this);
    AsignarEmpresaLookups(this);
}

// Closes the dialog just when the listing accepts both ids; otherwise it stays open with what was
// entered, so the user can correct it.
void TFormEmisionBonificaciones::Aceptar()
{
    if (m_lis.ComprobarEmision(IdSerie, IdAlmacen))
        accept();
}

void RegistrarFormListadoBonificaciones()
{
    // Registers a function, not a window: each opening builds a new form that lives until exec()
    // returns, so no selection or listing carries over to the next one.
    RegistroVentanas::RegistrarTile(ClavesVentana::ListadoBonificaciones, [] {
        Proteger([] {
            TFormListadoBonificaciones f(::Datos(), QApplication::activeWindow());
            f.exec();
        });
    });
}
