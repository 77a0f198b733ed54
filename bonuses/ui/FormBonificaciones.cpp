/*
 * Runs the customer bonus rule window and its modal preview over one data module. A customer
 * chosen in the left list, the search box or by double click in the consultation grid ends in
 * CambiarCliente, which opens that customer's rules. The rule dataset's signals make mostrarRegla
 * fill the editors, and what the user enters goes back field by field through escribir, with
 * m_mostrando keeping the two directions apart. Changing customer first asks
 * PuedeCambiarBonificacion, and a false answer stops it. The preview works on the same module by
 * reference and redraws its grids' data, totals and pies on each apply.
 */
#include "bonuses/ui/FormBonificaciones.h"
#include "bonuses/DatosBonificaciones.h"
#include "bonuses/MensajesBonificaciones.h"
#include "core/Dialogos.h"
#include "core/Periodos.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/ErroresBD.h"
#include "ui/common/EditorNumero.h"
#include "ui/common/ControlesEntrada.h"
#include "ui/common/ExportarExcel.h"
#include "ui/common/FormAyudaRapida.h"
#include "ui/common/PanelLista.h"
#include "ui/common/PiezasMantenimiento.h"
#include "ui/common/TnxDBEditLookup.h"
#include "ui/common/TnxDBGrid.h"

#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace MensajesBonificaciones;

namespace {
// The rule's columns in both grids; the rules grid also shows the notes.
QList<ColumnaRejilla> columnasRegla(bool observaciones)
{
    // Positions matter here: TIPOCALCULO is at index 2, and the callers set their text delegate by
    // column number after putting their own columns in front. A new column before it means
    // changing those numbers too.
    QList<ColumnaRejilla> c = {{QStringLiteral("CODIGOARTICULOVENTA"), 80, QStringLiteral("Cód. Art.~Venta")},
                               {QStringLiteral("NOMBREARTICULOVENTA"), 180, QStringLiteral("Art. Venta")},
                               {QStringLiteral("TIPOCALCULO"), 80, QStringLiteral("Tipo de Cálculo")},
                               {QStringLiteral("VALOR_BONIFICACION"), 70, QStringLiteral("Factor")},
                               {QStringLiteral("PERIODO"), 50, QStringLiteral("Periodo")},
                               {QStringLiteral("DESDE"), 70, MensajesBonificaciones::Desde},
                               {QStringLiteral("HASTA"), 70, MensajesBonificaciones::Hasta}};
    // The notes go in after TIPOCALCULO, so the index of that column is the same with and without
    // them.
    if (observaciones)
        c.append({QStringLiteral("OBSERVACIONES"), 150, QStringLiteral("Observaciones")});
    c.append({QStringLiteral("CODIGOARTICULOBONIFICACION"), 90, QStringLiteral("Cód. Art.~Bonificación")});
    c.append({QStringLiteral("NOMBREARTICULOBONIFICACION"), 180, QStringLiteral("Art. Bonificación")});
    return c;
}

// The default maximum serves quantities and factors; the percentage boxes pass 100 instead. The
// parent owns the editor returned.
QDoubleSpinBox *numero(QWidget *padre, int decimales, double maximo = 99999999)
{
    return new EditorNumero(padre, decimales, maximo);
}

// Date editor shared by the rule page and the preview. The year is shown with four digits, and the
// maximum is set explicitly because a date editor pulls later dates back to its limit: an end date
// of 31/12/9999 is still shown as stored.
QDateEdit *fecha(QWidget *padre)
{
    auto *d = new QDateEdit(padre);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setMaximumDate(QDate(9999, 12, 31));
    return d;
}

// Sets up a lookup that has its own SQL, unlike the customer lookups, which ConfigurarLookup
// prepares from a table id. Each entry of formato joins a field, a number and a heading with @, as
// in "CODIGO@10@Código", and the field has to be one the SQL returns.
void lookup(TnxDBEditLookup *e, const QString &sql, const QStringList &formato, const QString &titulo, OpcionesBusqueda o)
{
    e->setSQL(sql);
    e->setFormatoCampos(formato);
    e->setOpcionesBusqueda(o);
    e->Caption_Ventana = titulo;
}
}

// The window creates its own data module, so its open rules and pending edits are not shared with
// another instance of the form. An IdBuscar of 0 means no particular customer and starts with the
// whole list.
TFormBonificaciones::TFormBonificaciones(TDatos &datos, int IdBuscar, QWidget *padre)
    : QDialog(padre), m_datos(datos), m_bon(std::make_unique<TDatosBonificaciones>(datos)), m_idBuscar(IdBuscar)
{
    // Has to come first: the two calls after it are handed the window with its controls already
    // made, and the lines below use chkTodos.
    construir();
    ControlesEntrada::Preparar(this);
    AsignarEmpresaLookups(this);
    // Jump 2 lists only the customer the host asked for.
    {
        // Without the blocker a change of the tick would run MarcarTodos through its toggled
        // signal, and the explicit call below would then load the list a second time.
        const QSignalBlocker b(chkTodos);
        chkTodos->setChecked(m_idBuscar == 0);
    }
    // Called directly because setChecked emits nothing when the tick already has the wanted value,
    // and then the first load would not happen.
    MarcarTodos(m_idBuscar == 0);
}

// Defined here and not in the class because destroying the unique_ptr needs the complete
// TDatosBonificaciones type, which this source file includes.
TFormBonificaciones::~TFormBonificaciones() = default;

// Creates both pages and makes the connections without opening a dataset. The constructor loads
// the data afterwards, so the signals of that first load already find their handlers and editors
// in place.
void TFormBonificaciones::construir()
{
    setWindowTitle(TituloVentana);
    resize(1150, 720);
    auto *principal = new QVBoxLayout(this);
    m_paginas = new QTabWidget(this);
    principal->addWidget(m_paginas);

    // ---- "    Ficha"
    auto *ficha = new QWidget(m_paginas);
    auto *vFicha = new QVBoxLayout(ficha);
    auto *division = new QSplitter(ficha);
    vFicha->addWidget(division, 1);

    // The panel hands back its pieces; the search box, the tick and the grid are kept in members
    // because MarcarTodos, Actualizar and the handlers below need them later.
    PanelLista lista = CrearPanelLista(division, ListaClientes, ClienteABuscar,
                                       [](TnxDBEditLookup &e) { ConfigurarLookup(e, TablaLookup::Clientes); }, Todos);
    edClienteBuscar = lista.buscar;
    chkTodos = lista.todos;
    CompletarPanelLista(lista, &m_bon->qListaBonificaciones, QStringLiteral("RejillaClientesBonificaciones"),
                        {{QStringLiteral("CODIGO"), 80, QStringLiteral("Cód. Cliente")}, {QStringLiteral("NOMBRE"), 220, Cliente}});
    rejillaClientes = lista.rejilla;
    connect(chkTodos, &QCheckBox::toggled, this, [this](bool t) { Proteger([&] { MarcarTodos(t); }); });
    // A customer confirmed in the search box narrows the left list to that one. The explicit
    // CambiarCliente also covers a customer without rules: the list may then have no row whose
    // change would open anything.
    connect(edClienteBuscar, &TnxDBEditLookup::OnConfirmarCambios, this, [this] {
        Proteger([&] {
            if (!m_bon->PuedeCambiarBonificacion())
                return;
            m_idBuscar = edClienteBuscar->Resultado().Valor(QStringLiteral("IDCLIENTES")).toInt();
            m_bon->AbrirQueryListaBonificaciones(m_idBuscar);
            CambiarCliente(m_idBuscar);
        });
    });
    // Follows the list's current row, whatever moved it. Row -1 means there is no row, and while a
    // rule is being edited the rules on the right stay put. Column 0 of the list is read as the
    // customer's id, so its query must keep the id first.
    connect(&m_bon->qListaBonificaciones, &TnxConjuntoDatos::filaActualCambiada, this, [this](int fila) {
        Proteger([&] {
            if (fila >= 0 && !m_bon->tBonificaciones.Editando())
                CambiarCliente(m_bon->qListaBonificaciones.Valor(fila, 0).toInt());
        });
    });
    // A click only moves the dataset's current row; the row handler above then opens the customer.
    // The check comes before the move, so a refusal leaves the list on its old row.
    connect(rejillaClientes, &QAbstractItemView::pressed, this, [this](const QModelIndex &i) {
        Proteger([&] {
            if (!m_bon->PuedeCambiarBonificacion())
                return;
            m_bon->qListaBonificaciones.IrA(i.row());
        });
    });

    auto *derecha = new QWidget(division);
    auto *vDer = new QVBoxLayout(derecha);
    auto *cabecera = new QHBoxLayout;
    auto *etCliente = new QLabel(Cliente, derecha);
    edCliente = new TnxDBEditLookup(derecha);
    ConfigurarLookup(*edCliente, TablaLookup::Clientes);
    etCliente->setBuddy(edCliente);
    auto *btnCalcular = new QPushButton(MensajesBonificaciones::CalcularBonificaciones, derecha);
    cabecera->addWidget(etCliente);
    cabecera->addWidget(edCliente, 1);
    cabecera->addWidget(btnCalcular);
    vDer->addLayout(cabecera);
    connect(edCliente, &TnxDBEditLookup::OnConfirmarCambios, this, [this] { Proteger([&] { alConfirmarCliente(); }); });
    connect(btnCalcular, &QPushButton::clicked, this, [this] { Proteger([&] { CalcularBonificaciones(); }); });

    m_paginasRegla = new QTabWidget(derecha);
    auto *articulo = new QWidget(m_paginasRegla);
    auto *form = new QFormLayout(articulo);
    edArticuloVenta = new TnxDBEditLookup(articulo);
    lookup(edArticuloVenta, TDatosBonificaciones::SqlLookupArticulosVenta(),
           {QStringLiteral("CODIGOARTICULO@10@Código"), QStringLiteral("NOMBREARTICULO@35@Nombre")}, QStringLiteral("Artículos"),
           OpcionBusqueda::Filtrar_por_Grupo_de_Empresas);
    edArticuloBonificacion = new TnxDBEditLookup(articulo);
    lookup(edArticuloBonificacion, TDatosBonificaciones::SqlLookupArticulosBonificacion(),
           {QStringLiteral("CODIGO@10@Código"), QStringLiteral("NOMBRE@35@Nombre")}, QStringLiteral("Artículos"),
           OpcionBusqueda::Filtrar_por_Grupo_de_Empresas | OpcionBusqueda::Es_Tabla_Articulos);
    form->addRow(ArticuloVenta, edArticuloVenta);
    form->addRow(ArticuloBonificacion, edArticuloBonificacion);
    connect(edArticuloVenta, &TnxDBEditLookup::OnConfirmarCambios, this, [this] { Proteger([&] { alConfirmarArticuloVenta(); }); });
    connect(edArticuloBonificacion, &TnxDBEditLookup::OnConfirmarCambios, this,
            [this] { Proteger([&] { alConfirmarArticuloBonificacion(); }); });
    // Quantities take the number of decimals set for the company, while the factor below has a
    // fixed six, since it can be a small amount per litre or a percentage.
    m_desde = numero(articulo, m_datos.empresa().DecimalesCantidad);
    m_hasta = numero(articulo, m_datos.empresa().DecimalesCantidad);
    m_valor = numero(articulo, 6);
    m_tipo = new QComboBox(articulo);
    m_tipo->addItems(TiposCalculo);
    m_periodo = new QComboBox(articulo);
    m_periodo->addItems(Periodos::TextosPeriodicidad());
    m_inicio = fecha(articulo);
    m_fin = fecha(articulo);
    m_activa = new QCheckBox(BonificacionActiva, articulo);
    // Two decimals and a ceiling of 100, because this box and the next hold shares of a total.
    m_fab = numero(articulo, 2, 100);
    m_dis = numero(articulo, 2, 100);
    m_fab->setToolTip(AyudaParticipa);
    m_dis->setToolTip(AyudaParticipa);
    m_observaciones = new QLineEdit(articulo);
    form->addRow(Desde, m_desde);
    form->addRow(Hasta, m_hasta);
    form->addRow(ValorBonif, m_valor);
    form->addRow(TipoDeCalculo, m_tipo);
    form->addRow(PeriodoBonificacion, m_periodo);
    form->addRow(QStringLiteral("Fecha Inicio"), m_inicio);
    form->addRow(QStringLiteral("Fecha Fin"), m_fin);
    form->addRow(m_activa);
    form->addRow(ParticipaFabricante, m_fab);
    form->addRow(ParticipaDistribuidor, m_dis);
    form->addRow(QStringLiteral("Observaciones"), m_observaciones);
    m_paginasRegla->addTab(articulo, PaginaArticulo);
    // Added second, which gives it the index 1 disabled below. Its widget is empty; a page
    // inserted before it would shift that index.
    m_paginasRegla->addTab(new QWidget(m_paginasRegla), PaginaFamilia);
    // Every rule is entered on the article page.
    m_paginasRegla->setTabEnabled(1, false);
    vDer->addWidget(m_paginasRegla);

    // Ties an editor to a field: when the signal fires, valor reads the control and escribir
    // stores the result. The captures are copies because the lambda outlives this method. The
    // signals used with it are those for user action or finished editing, so setting a combo or
    // tick from mostrarRegla does not write the value back.
    auto escribirAlCambiar = [this](auto *control, auto senal, const QString &campo, auto valor) {
        connect(control, senal, this, [this, control, campo, valor] { Proteger([&] { escribir(campo, valor(control)); }); });
    };
    escribirAlCambiar(m_desde, &QDoubleSpinBox::editingFinished, QStringLiteral("DESDE"), [](QDoubleSpinBox *s) { return QVariant(s->value()); });
    escribirAlCambiar(m_hasta, &QDoubleSpinBox::editingFinished, QStringLiteral("HASTA"), [](QDoubleSpinBox *s) { return QVariant(s->value()); });
    escribirAlCambiar(m_valor, &QDoubleSpinBox::editingFinished, QStringLiteral("VALOR_BONIFICACION"),
                      [](QDoubleSpinBox *s) { return QVariant(s->value()); });
    escribirAlCambiar(m_fab, &QDoubleSpinBox::editingFinished, QStringLiteral("PORCENTAJE_PARTICIPA_FABRICANTE"),
                      [](QDoubleSpinBox *s) { return QVariant(s->value()); });
    escribirAlCambiar(m_dis, &QDoubleSpinBox::editingFinished, QStringLiteral("PORCENTAJE_PARTICIPA_DISTRIB"),
                      [](QDoubleSpinBox *s) { return QVariant(s->value()); });
    // The stored value is the letter at the combo's index: entry 2, "% sobre PVP Tarifa", stores
    // U. With nothing selected the index is -1, which at() does not accept, so qMax turns it into
    // 0 and P.
    escribirAlCambiar(m_tipo, &QComboBox::activated, QStringLiteral("TIPOCALCULO"),
                      [](QComboBox *c) { return QVariant(QString(CodigosCalculo.at(qMax(0, c->currentIndex())))); });
    escribirAlCambiar(m_periodo, &QComboBox::activated, QStringLiteral("PERIODO"),
                      [](QComboBox *c) { return QVariant(Periodos::CodigoPeriodicidad(c->currentIndex())); });
    // The field holds date and time, so the day is stored at midnight; mostrarRegla takes just the
    // date part back out.
    escribirAlCambiar(m_inicio, &QDateEdit::editingFinished, QStringLiteral("FECHAINICIOBONIFICACION"),
                      [](QDateEdit *d) { return QVariant(QDateTime(d->date(), QTime(0, 0))); });
    escribirAlCambiar(m_fin, &QDateEdit::editingFinished, QStringLiteral("FECHAFINBONIFICACION"),
                      [](QDateEdit *d) { return QVariant(QDateTime(d->date(), QTime(0, 0))); });
    // Stored as 1 or 0, and mostrarRegla ticks the box for exactly 1. The clicked signal is used
    // because toggled would also fire when the box is set by the program.
    escribirAlCambiar(m_activa, &QCheckBox::clicked, QStringLiteral("BONIFICACION_ACTIVA"),
                      [](QCheckBox *c) { return QVariant(c->isChecked() ? 1 : 0); });
    escribirAlCambiar(m_observaciones, &QLineEdit::editingFinished, QStringLiteral("OBSERVACIONES"),
                      [](QLineEdit *e) { return QVariant(e->text()); });

    auto *grupoReglas = new QGroupBox(RejillaReglas, derecha);
    auto *vReglas = new QVBoxLayout(grupoReglas);
    rejillaReglas = new TnxDBGrid(grupoReglas);
    rejillaReglas->setObjectName(QStringLiteral("RejillaBonificaciones"));
    rejillaReglas->setDataSource(&m_bon->tBonificaciones);
    rejillaReglas->setColumnas(QList<ColumnaRejilla>{{QStringLiteral("BONIFICACION_ACTIVA"), 45, QStringLiteral("Activa")}}
                               + columnasRegla(true));
    // Column 3 is the calculation type: the "Activa" column takes index 0 and moves the one at
    // index 2 in columnasRegla along by one.
    rejillaReglas->setItemDelegateForColumn(3, new DelegadoCodigos(&TDatosBonificaciones::EtiquetaTipoCalculo, rejillaReglas));
    vReglas->addWidget(rejillaReglas);
    vDer->addWidget(grupoReglas, 1);
    // The editors are refilled on three occasions: another row, a change of state such as entering
    // or leaving edit mode, and a dataset opened again. With just the first, a cancelled edit on
    // the same row would leave its rejected values on screen.
    connect(&m_bon->tBonificaciones, &TnxConjuntoDatos::filaActualCambiada, this, [this](int) { mostrarRegla(); });
    connect(&m_bon->tBonificaciones, &TnxConjuntoDatos::estadoCambiado, this, [this] { mostrarRegla(); });
    connect(&m_bon->tBonificaciones, &TnxConjuntoDatos::reiniciado, this, [this] { mostrarRegla(); });
    // Gives the right side the larger share of extra width; index 1 is the rule panel because the
    // customer list was added to the splitter first.
    division->setStretchFactor(1, 3);

    // Navigator.
    auto *nav = CrearNavegador(ficha, {{QStringLiteral("Añadir"), [this] { Anadir(); }},
                                       {QStringLiteral("Borrar"), [this] { Borrar(); }},
                                       {QStringLiteral("Editar"), [this] { Editar(); }},
                                       {QStringLiteral("Confirmar"), [this] { Confirmar(); }},
                                       {QStringLiteral("Cancelar"), [this] { Cancelar(); }},
                                       {QStringLiteral("Actualizar"), [this] { Actualizar(); }},
                                       {QStringLiteral("Ayuda"), [this] { ayuda(); }},
                                       {Cerrar, [this] { reject(); }}});
    vFicha->addLayout(nav);
    m_paginas->addTab(ficha, PaginaFicha);

    // ---- "   Consultar"
    auto *consultar = new QWidget(m_paginas);
    auto *vCon = new QVBoxLayout(consultar);
    auto *filtros = new QHBoxLayout;
    // Builds one from/to filter group. The tick and the two boxes come back through references to
    // the member pointers, so AplicarConsulta can read them later. Each group starts ticked, so
    // applying at once consults without limits.
    auto rangoFiltro = [&](const QString &titulo, const QString &todos, QCheckBox *&chk, QLineEdit *&d, QLineEdit *&h) {
        auto *g = new QGroupBox(titulo, consultar);
        auto *f = new QFormLayout(g);
        chk = new QCheckBox(todos, g);
        chk->setChecked(true);
        d = new QLineEdit(g);
        h = new QLineEdit(g);
        f->addRow(chk);
        f->addRow(QStringLiteral("  Desde  "), d);
        f->addRow(QStringLiteral("  Hasta  "), h);
        EnlazarTodos(chk, {d, h});
        ControlesEntrada::EnlazarDesdeHasta(d, h);
        filtros->addWidget(g);
    };
    rangoFiltro(FiltroBonificaciones, Todas, m_conTodas, m_conCliDesde, m_conCliHasta);
    m_conTodas->setToolTip(EspecificasCliente);
    rangoFiltro(FiltroArticulosVenta, Todos, m_conVentaTodos, m_conVenDesde, m_conVenHasta);
    rangoFiltro(FiltroArticulosBonificacion, Todos, m_conBonifTodos, m_conBonDesde, m_conBonHasta);
    vCon->addLayout(filtros);
    auto *filaCon = new QHBoxLayout;
    auto *btnAplicar = new QPushButton(AplicarSeleccion, consultar);
    auto *btnExcel = new QPushButton(Excel, consultar);
    filaCon->addWidget(btnAplicar);
    filaCon->addWidget(btnExcel);
    filaCon->addStretch(1);
    vCon->addLayout(filaCon);
    rejillaConsulta = new TnxDBGrid(consultar);
    rejillaConsulta->setObjectName(QStringLiteral("RejillaConsultaBonificaciones"));
    rejillaConsulta->setDataSource(&m_bon->qConsultaBonificaciones);
    rejillaConsulta->setColumnas(QList<ColumnaRejilla>{{QStringLiteral("CODIGOCLIENTE"), 80, QStringLiteral("Cód. Cliente")},
                                                       {QStringLiteral("NOMBRECLIENTE"), 180, Cliente}}
                                 + columnasRegla(false));
    // Column 4 here, since two customer columns stand before the shared ones: 2 + 2. The notes are
    // left out of this grid, but they come later and do not affect the number.
    rejillaConsulta->setItemDelegateForColumn(4, new DelegadoCodigos(&TDatosBonificaciones::EtiquetaTipoCalculo, rejillaConsulta));
    rejillaConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vCon->addWidget(rejillaConsulta, 1);
    connect(btnAplicar, &QPushButton::clicked, this, [this] { Proteger([&] { AplicarConsulta(); }); });
    connect(btnExcel, &QPushButton::clicked, this, [this] { Proteger([&] { ExportarExcel(rejillaConsulta); }); });
    // Title clicks re-sort, a second click on the same title reverses.
    rejillaConsulta->horizontalHeader()->setSectionsClickable(true);
    // The header reports the column's logical index, which still matches the list of columns when
    // the user has dragged them into another order.
    connect(rejillaConsulta->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) {
        Proteger([&] {
            // Another column always starts ascending. Clicking column 5, 5 again and then 2 gives
            // ascending, descending, ascending. The comparison has to be made before
            // m_ordenColumna takes the new column.
            m_ordenDescendente = (m_ordenColumna == s) ? !m_ordenDescendente : false;
            m_ordenColumna = s;
            const QList<ColumnaRejilla> cols = rejillaConsulta->Columnas();
            // Guards the lookup in the column list: a section without an entry there has no field
            // to sort by and is ignored.
            if (s >= 0 && s < cols.size())
                m_bon->OrdenarConsultaBonificaciones(cols.at(s).campo, m_ordenDescendente);
        });
    });
    // Double click: that rule's customer and rule on the "Ficha" page.
    connect(rejillaConsulta, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        Proteger([&] {
            if (!m_bon->PuedeCambiarBonificacion())
                return;
            TnxConjuntoDatos &q = m_bon->qConsultaBonificaciones;
            // The customer and rule are copied into locals before the list and the rules are
            // reopened, so the steps below do not depend on where the consultation stands
            // afterwards.
            const int cliente = q.Valor(i.row(), q.IndiceCampo(QStringLiteral("IDCLIENTE"))).toInt();
            const QVariant regla = q.Valor(i.row(), q.IndiceCampo(QStringLiteral("IDBONIFICACIONESVENTA")));
            // Brings back the full list, as the rule's customer may not be in a narrowed one. If
            // the tick was off, this runs MarcarTodos at once through its signal, before the next
            // line looks for the customer.
            chkTodos->setChecked(true);
            m_bon->qListaBonificaciones.Localizar(QStringLiteral("IDCLIENTE"), cliente);
            // Needed even after Localizar, which may not move the row. The customer's rules have
            // to be open before the rule is searched for among them, so these steps cannot be
            // swapped.
            CambiarCliente(cliente);
            m_bon->tBonificaciones.Localizar(QStringLiteral("IDBONIFICACIONESVENTA"), regla);
            m_paginas->setCurrentIndex(0);
        });
    });
    m_paginas->addTab(consultar, PaginaConsultar);
}

// F1 is dealt with here and goes no further; other keys must still reach QDialog, which closes the
// window on Escape.
void TFormBonificaciones::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        ayuda();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFormBonificaciones::ayuda()
{
    TFormAyudaRapida a(this);
    a.AnadirTitulo(TituloAyuda);
    a.AnadirTexto(TextoAyuda);
    a.exec();
}

// Switches the left list between everyone and the one customer in m_idBuscar, then opens the rules
// that go with it. It is called by the tick's signal and directly by the constructor.
void TFormBonificaciones::MarcarTodos(bool todos)
{
    if (!m_bon->PuedeCambiarBonificacion()) {
        // The tick has already changed when its signal arrives, so a refusal has to put it back.
        // The blocker keeps that correction from calling this method again.
        const QSignalBlocker b(chkTodos);
        chkTodos->setChecked(!todos);
        return;
    }
    ActivarControl(edClienteBuscar, todos);
    // An id of 0 asks for the list without a customer filter.
    m_bon->AbrirQueryListaBonificaciones(todos ? 0 : m_idBuscar);
    // With rows, the current one decides whose rules are shown. With an empty list the customer
    // asked for is opened all the same, so a rule can be added for someone who has none yet.
    if (!m_bon->qListaBonificaciones.Vacio())
        CambiarCliente(m_bon->qListaBonificaciones.Valor(m_bon->qListaBonificaciones.FilaActual(), 0).toInt());
    else
        CambiarCliente(todos ? 0 : m_idBuscar);
}

// Common way to another customer's rules. It does nothing while PuedeCambiarBonificacion refuses,
// so callers need not check first unless they change something else beforehand.
void TFormBonificaciones::CambiarCliente(int IdCliente)
{
    if (!m_bon->PuedeCambiarBonificacion())
        return;
    // One action can arrive here twice. If reopening the list moves to customer 57, the row
    // handler opens that customer, and the explicit call that follows finds 57 already open and
    // returns. Without this test the rules would be read again and the current rule lost.
    if (m_bon->tBonificaciones.Activo() && m_bon->ClienteBonificaciones() == IdCliente)
        return;
    m_bon->AbrirBonificaciones(IdCliente);
    mostrarRegla();
}

// Copies the current rule into the editors. Filling them can set off signals of its own, so
// m_mostrando turns away a nested call here and makes escribir ignore what comes from the program.
void TFormBonificaciones::mostrarRegla()
{
    if (m_mostrando)
        return;
    // Puts the flag back on every way out, exceptions included. A flag left at true would stop
    // both display and editing for good.
    QScopedValueRollback<bool> r(m_mostrando, true);
    TnxIBDataSet &t = m_bon->tBonificaciones;
    const bool hay = t.Activo() && t.FilaActual() >= 0;
    // Without a current row each field yields an invalid QVariant, which converts to empty text, 0
    // or an unticked box, so the previous rule's texts and figures do not linger.
    auto v = [&](const char *c) { return hay ? t.Valor(QString::fromLatin1(c)) : QVariant(); };
    edCliente->setText(v("CODIGOCLIENTE").toString());
    edArticuloVenta->setText(v("CODIGOARTICULOVENTA").toString());
    edArticuloBonificacion->setText(v("CODIGOARTICULOBONIFICACION").toString());
    m_desde->setValue(v("DESDE").toDouble());
    m_hasta->setValue(v("HASTA").toDouble());
    m_valor->setValue(v("VALOR_BONIFICACION").toDouble());
    // Trimmed because a fixed-width column pads the letter with spaces, and "L " would not be
    // found in the code string.
    const int tipo = int(CodigosCalculo.indexOf(v("TIPOCALCULO").toString().trimmed()));
    // L gives 3 and an unknown letter falls back to 1, "€ por Caja". Emptiness is tested first
    // because indexOf finds an empty string at position 0, which would show a rule without a type
    // as "% sobre Litros Venta"; it gets -1, no selection.
    m_tipo->setCurrentIndex(v("TIPOCALCULO").toString().trimmed().isEmpty() ? -1 : (tipo < 0 ? 1 : tipo));
    m_periodo->setCurrentIndex(Periodos::IndicePeriodicidad(v("PERIODO").toString()));
    m_inicio->setDate(v("FECHAINICIOBONIFICACION").toDateTime().date());
    m_fin->setDate(v("FECHAFINBONIFICACION").toDateTime().date());
    m_activa->setChecked(v("BONIFICACION_ACTIVA").toInt() == 1);
    m_fab->setValue(v("PORCENTAJE_PARTICIPA_FABRICANTE").toDouble());
    m_dis->setValue(v("PORCENTAJE_PARTICIPA_DISTRIB").toDouble());
    m_observaciones->setText(v("OBSERVACIONES").toString());
}

// Last step of every editor's signal. Outside edit mode the value is dropped: editingFinished also
// fires when a box merely loses the focus, and that must not touch the rule.
void TFormBonificaciones::escribir(const QString &campo, const QVariant &v)
{
    if (m_mostrando || !m_bon->tBonificaciones.Editando())
        return;
    m_bon->tBonificaciones.SetValor(campo, v);
}

// The explicit refresh shows the new row's starting values, and the focus goes to the customer as
// the first thing to fill in.
void TFormBonificaciones::Anadir()
{
    m_bon->tBonificaciones.Append();
    mostrarRegla();
    edCliente->setFocus();
}

void TFormBonificaciones::Editar()
{
    if (!m_bon->tBonificaciones.Vacio())
        m_bon->tBonificaciones.Edit();
}

// Does nothing unless an edit is open, so pressing the button on a rule that is only being viewed
// causes no write.
void TFormBonificaciones::Confirmar()
{
    if (m_bon->tBonificaciones.Editando())
        m_bon->tBonificaciones.Post();
}

// Refreshes even when nothing was being edited: a figure typed then was never stored, as escribir
// dropped it, and this puts the rule's own value back in the box.
void TFormBonificaciones::Cancelar()
{
    if (m_bon->tBonificaciones.Editando())
        m_bon->tBonificaciones.Cancel();
    mostrarRegla();
}

// The emptiness test stands first so that the question is not asked when there is no rule to
// delete.
void TFormBonificaciones::Borrar()
{
    if (!m_bon->tBonificaciones.Vacio() && ConfirmarProceso(TituloVentana, QStringLiteral("¿Borrar la bonificación actual?")))
        m_bon->tBonificaciones.Delete();
}

void TFormBonificaciones::Actualizar()
{
    if (!m_bon->PuedeCambiarBonificacion())
        return;
    // Taken before the list is reopened, because that can move the current row and open another
    // customer's rules.
    const int cliente = m_bon->ClienteBonificaciones();
    m_bon->AbrirQueryListaBonificaciones(chkTodos->isChecked() ? 0 : m_idBuscar);
    // Opens directly and not through CambiarCliente, which would return at once for the customer
    // already open and read nothing new.
    m_bon->AbrirBonificaciones(cliente);
    m_bon->tBonificaciones.Ultimo();
    mostrarRegla();
}

// Passes id, code and name from the same result row, so the customer displayed and the one stored
// cannot drift apart.
void TFormBonificaciones::alConfirmarCliente()
{
    // The rule moves to the customer chosen; the left list stays as it is.
    TnxRxMemoryData &r = edCliente->Resultado();
    m_bon->AsignarCliente(r.Valor(QStringLiteral("IDCLIENTES")), r.Valor(QStringLiteral("CODIGO")), r.Valor(QStringLiteral("NOMBRE")));
}

// Chooses a sales article by its code without opening the lookup window, the same call that
// alConfirmarArticuloVenta makes for the companion article.
void TFormBonificaciones::ElegirArticuloVenta(const QString &codigo)
{
    edArticuloVenta->CargarDataSetResultadoSinVentana(codigo, true);
}

// Stores the chosen sales article in the rule and receives the code of its bonus article. That
// code goes through the other lookup, so the bonus article's own confirm handler can assign its
// id, code and name.
void TFormBonificaciones::alConfirmarArticuloVenta()
{
    TnxRxMemoryData &r = edArticuloVenta->Resultado();
    // The companion bonus article, made when missing, as if picked.
    const QString companero = m_bon->AsignarArticuloVenta(
        r.Valor(QStringLiteral("IDCARACTERISTICASARTICULO")), r.Valor(QStringLiteral("CODIGOARTICULO")).toString(),
        r.Valor(QStringLiteral("NOMBREARTICULO")).toString(), r.Valor(QStringLiteral("IVA")).toInt());
    // An empty code means there is no companion to propose, and the bonus article already in the
    // rule is left as it is.
    if (!companero.isEmpty())
        edArticuloBonificacion->CargarDataSetResultadoSinVentana(companero, true);
}

void TFormBonificaciones::alConfirmarArticuloBonificacion()
{
    TnxRxMemoryData &r = edArticuloBonificacion->Resultado();
    m_bon->AsignarArticuloBonificacion(r.Valor(QStringLiteral("IDARTICULOS")), r.Valor(QStringLiteral("CODIGO")),
                                       r.Valor(QStringLiteral("NOMBRE")));
}

// Opens the preview for the current rule's customer, with the rule's dates and period as the
// starting filter. Without a current rule there is no customer to calculate for, so nothing opens.
void TFormBonificaciones::CalcularBonificaciones()
{
    TnxIBDataSet &t = m_bon->tBonificaciones;
    if (!t.Activo() || t.FilaActual() < 0)
        return;
    // The preview keeps a reference to this form's data module. As a local run with exec it is
    // gone before the method returns, so it cannot outlive that module.
    TFormVistaPreviaBonificaciones v(*m_bon, t.Valor(QStringLiteral("IDCLIENTE")).toInt(), t.Valor(QStringLiteral("CODIGOCLIENTE")).toString(),
                                     t.Valor(QStringLiteral("NOMBRECLIENTE")).toString(),
                                     t.Valor(QStringLiteral("FECHAINICIOBONIFICACION")).toDateTime().date(),
                                     t.Valor(QStringLiteral("FECHAFINBONIFICACION")).toDateTime().date(),
                                     t.Valor(QStringLiteral("PERIODO")).toString(), this);
    v.exec();
}

// Copies the three groups into one filter. The range texts go along even when their tick is set,
// so whoever builds the query has to look at the tick before the limits.
void TFormBonificaciones::AplicarConsulta()
{
    FiltroConsultaBonificaciones f;
    f.TodasBonificaciones = m_conTodas->isChecked();
    f.ClienteDesde = m_conCliDesde->text();
    f.ClienteHasta = m_conCliHasta->text();
    f.TodosArticulosVenta = m_conVentaTodos->isChecked();
    f.ArticuloVentaDesde = m_conVenDesde->text();
    f.ArticuloVentaHasta = m_conVenHasta->text();
    f.TodosArticulosBonificacion = m_conBonifTodos->isChecked();
    f.ArticuloBonificacionDesde = m_conBonDesde->text();
    f.ArticuloBonificacionHasta = m_conBonHasta->text();
    m_bon->AbrirConsultaBonificaciones(f);
}

// ---------------------------------------------------------------- preview

TFormVistaPreviaBonificaciones::TFormVistaPreviaBonificaciones(TDatosBonificaciones &datos, int IdCliente, const QString &Codigo,
                                                               const QString &Nombre, const QDate &Desde, const QDate &Hasta,
                                                               const QString &Periodo, QWidget *padre)
    : QDialog(padre), m_bon(datos), m_cliente(IdCliente)
{
    setWindowTitle(TituloVistaPrevia + Codigo + QStringLiteral(" / ") + Nombre);
    resize(1000, 680);
    auto *v = new QVBoxLayout(this);
    auto *filtros = new QHBoxLayout;
    auto *gFechas = new QGroupBox(PeriodoVentas, this);
    auto *fF = new QFormLayout(gFechas);
    m_desde = fecha(gFechas);
    m_hasta = fecha(gFechas);
    m_desde->setDate(Desde);
    m_hasta->setDate(Hasta);
    fF->addRow(MensajesBonificaciones::Desde, m_desde);
    fF->addRow(MensajesBonificaciones::Hasta, m_hasta);
    filtros->addWidget(gFechas);
    auto *gPer = new QGroupBox(PeriodoBonificacion, this);
    auto *lPer = new QVBoxLayout(gPer);
    m_periodo = new QComboBox(gPer);
    m_periodo->addItems(Periodos::TextosPeriodicidad());
    // A period that is not recognised gives a negative index, which would leave the combo blank;
    // the first entry is taken instead, so AplicarSeleccion has an entry to turn into a code.
    m_periodo->setCurrentIndex(qMax(0, Periodos::IndicePeriodicidad(Periodo)));
    lPer->addWidget(m_periodo);
    filtros->addWidget(gPer);
    auto *gPag = new QGroupBox(SobreComisiones, this);
    auto *lPag = new QVBoxLayout(gPag);
    m_pagadas = new QComboBox(gPag);
    m_pagadas->addItems(FiltroPagadas);
    lPag->addWidget(m_pagadas);
    filtros->addWidget(gPag);
    auto *aplicar = new QPushButton(MensajesBonificaciones::AplicarSeleccion, this);
    filtros->addWidget(aplicar);
    v->addLayout(filtros);

    auto *paginas = new QTabWidget(this);
    auto *detalle = new TnxDBGrid(paginas);
    detalle->setObjectName(QStringLiteral("RejillaDetalleVistaPrevia"));
    // The grids are tied to datasets of the shared module that AbrirVistaPrevia fills, so applying
    // a new filter needs no further work on the grids.
    detalle->setDataSource(&m_bon.qDetalleVistaPrevia);
    // Both pages show the same columns; the detail adds the note's date and
    // the paid mark.
    auto columnas = [](bool porFecha) {
        // The calculation type is appended last on both pages. Its index therefore depends on the
        // two optional columns: 6 + 2 = 8 in the detail and 6 in the summary, the numbers given to
        // the delegates below.
        QList<ColumnaRejilla> c = {{QStringLiteral("CODIGO"), 80, QStringLiteral("Código")},
                                   {QStringLiteral("NOMBRE"), 200, QStringLiteral("Artículo")},
                                   {QStringLiteral("VALOR_BONIFICACION"), 70, QStringLiteral("Factor Bonif.")},
                                   {QStringLiteral("CANTIDAD"), 70, QStringLiteral("Cantidad")},
                                   {QStringLiteral("VOLUMEN"), 70, QStringLiteral("Litros/Unidad")},
                                   {QStringLiteral("TOTALBONIF"), 80, QStringLiteral("Total Bonif.")}};
        if (porFecha)
            c << ColumnaRejilla{QStringLiteral("FECHAALBARANVENTA"), 80, QStringLiteral("Fecha Alb.")}
              << ColumnaRejilla{QStringLiteral("BONIF_PAGADA_SN"), 50, QStringLiteral("Pagada")};
        c << ColumnaRejilla{QStringLiteral("TIPOCALCULO"), 150, QStringLiteral("Tipo de Cálculo")};
        return c;
    };
    detalle->setColumnas(columnas(true));
    detalle->setItemDelegateForColumn(8, new DelegadoCodigos(&TDatosBonificaciones::TextoTipoCalculo, detalle));
    detalle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *acumulado = new TnxDBGrid(paginas);
    acumulado->setObjectName(QStringLiteral("RejillaAcumuladoVistaPrevia"));
    acumulado->setDataSource(&m_bon.qAcumuladoVistaPrevia);
    acumulado->setColumnas(columnas(false));
    acumulado->setItemDelegateForColumn(6, new DelegadoCodigos(&TDatosBonificaciones::TextoTipoCalculo, acumulado));
    acumulado->setEditTriggers(QAbstractItemView::NoEditTriggers);
    paginas->addTab(detalle, DetalladoPorArticulos);
    paginas->addTab(acumulado, AcumuladoPorArticulos);
    v->addWidget(paginas, 1);
    m_totales = new QLabel(this);
    v->addWidget(m_totales);
    auto *graficos = new QHBoxLayout;
    m_grafImportes = new QChartView(this);
    m_grafCantidades = new QChartView(this);
    m_grafImportes->setMinimumHeight(220);
    graficos->addWidget(m_grafImportes);
    graficos->addWidget(m_grafCantidades);
    v->addLayout(graficos);
    auto *cerrar = new QPushButton(Cerrar, this);
    v->addWidget(cerrar, 0, Qt::AlignRight);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(aplicar, &QPushButton::clicked, this, [this] { Proteger([&] { AplicarSeleccion(); }); });
    // First calculation with the rule's own filter. It has to stay at the end, because it reads
    // the filter controls and writes to the totals label and both chart views.
    Proteger([&] { AplicarSeleccion(); });
}

// Reads the controls into a filter, has the data module reopen the preview's datasets, and only
// then builds the label and pies from them. Changing a control has no effect until this runs.
void TFormVistaPreviaBonificaciones::AplicarSeleccion()
{
    FiltroVistaPrevia f;
    f.IdCliente = m_cliente;
    f.Desde = m_desde->date();
    f.Hasta = m_hasta->date();
    f.Periodo = Periodos::CodigoPeriodicidad(m_periodo->currentIndex());
    f.Pagadas = m_pagadas->currentIndex();
    m_bon.AbrirVistaPrevia(f);
    const TnxConjuntoDatos &t = m_bon.qTotalesVistaPrevia;
    m_totales->setText(QStringLiteral("Cantidad: %1    Total Bonif.: %2")
                           .arg(t.TextoCampo(QStringLiteral("CANTIDAD")), t.TextoCampo(QStringLiteral("TOTALBONIF"))));
    // One slice per article; returns that leave an article below zero
    // cannot be a slice and are left out of the pies (they are in the grids).
    auto tarta = [this](QChartView *vista, const QString &titulo, const QString &campo) {
        auto *serie = new QPieSeries;
        const TnxConjuntoDatos &a = m_bon.qAcumuladoVistaPrevia;
        // A missing field gives a negative index; the loop condition then fails at the start and
        // the pie stays empty instead of reading a column that is not there.
        const int c = a.IndiceCampo(campo), n = a.IndiceCampo(QStringLiteral("CODIGO"));
        // With article totals of 120, -15, 0 and 30, two slices are added, 120 and 30. Their
        // shares refer to 150, not to the net 135.
        for (int i = 0; c >= 0 && i < a.NumFilas(); ++i)
            if (a.Doble(i, c) > 0)
                serie->append(a.Valor(i, n).toString(), a.Doble(i, c));
        auto *grafico = new QChart;
        grafico->addSeries(serie);
        grafico->setTitle(titulo);
        grafico->legend()->setAlignment(Qt::AlignRight);
        // A chart view hands ownership of its former chart back when a new one is set. It is
        // fetched first and deleted after the exchange, so the view never holds a deleted chart
        // and repeated applies do not pile up old ones.
        QChart *viejo = vista->chart();
        vista->setChart(grafico);
        delete viejo;
    };
    tarta(m_grafImportes, TotalBonificaciones, QStringLiteral("TOTALBONIF"));
    tarta(m_grafCantidades, TotalCantidades, QStringLiteral("CANTIDAD"));
}

// Makes the window reachable by its key in the window registry. The id received becomes IdBuscar,
// so 0 opens the full list and another value narrows it to that customer. It has to be called
// before anything asks the registry for this key.
void RegistrarFormBonificaciones()
{
    RegistroVentanas::RegistrarVentana(ClavesVentana::Bonificaciones, [](int id) {
        Proteger([&] {
            // The global Datos() is written with :: to name the function at global scope. The form
            // lives on the stack, so it and its data module are released as soon as the modal exec
            // ends.
            TFormBonificaciones f(::Datos(), id, QApplication::activeWindow());
            f.exec();
        });
    });
}
