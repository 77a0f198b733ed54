/*
 * Lets the user maintain commission rules per person on one page and consult all of them on
 * another. The list of persons drives the first page: its current row leads to CambiarAgente,
 * which opens that person's rules, and the rules' dataset signals lead to mostrarRegla, which
 * refills the edits. Edits go back to the dataset through escribir or the Asignar calls, never
 * straight from one control to another. m_mostrando marks a refill in progress so that it does not
 * write back. Steps that would leave the current rule first ask PuedeCambiarComision and stop when
 * it says no.
 */
#include "commissions/ui/FormComisionesComplejas.h"
#include "commissions/DatosComisiones.h"
#include "commissions/MensajesComisiones.h"
#include "commissions/ui/LookupsComisiones.h"
#include "core/Dialogos.h"
#include "core/RegistroVentanas.h"
#include "db/Datos.h"
#include "db/ErroresBD.h"
#include "listings/DatosInformes.h"
#include "listings/FuentesSesion.h"
#include "listings/ui/FormImprimirListado.h"
#include "ui/common/EditorNumero.h"
#include "ui/common/CajaRango.h"
#include "ui/common/ControlesEntrada.h"
#include "ui/common/ExportarExcel.h"
#include "ui/common/FormAyudaRapida.h"
#include "ui/common/PanelLista.h"
#include "ui/common/PiezasMantenimiento.h"
#include "ui/common/TnxDBEditLookup.h"
#include "ui/common/TnxDBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace MensajesComisiones;

namespace {
QDoubleSpinBox *numero(QWidget *padre, int decimales)
{
    return new EditorNumero(padre, decimales, 99999999);
}

}

// Order matters: m_com must exist before construir binds the grids to its datasets, and the
// controls must exist before Preparar and AsignarEmpresaLookups go over them. The data is opened
// last, by MarcarTodos. An IdBuscar of 0 starts with every person; 42 starts with the list
// narrowed to person 42.
TFormComisionesComplejas::TFormComisionesComplejas(TDatos &datos, int IdBuscar, QWidget *padre)
    : QDialog(padre), m_datos(datos), m_com(std::make_unique<TDatosComisiones>(datos)), m_idBuscar(IdBuscar)
{
    // Kept in a member, so the print step can be replaced; Imprimir skips it when it is empty.
    AbrirImpresion = [this] {
        TFormImprimirListado f(this);
        f.TipoListado = 8870;
        f.Ejecutar();
    };
    construir();
    ControlesEntrada::Preparar(this);
    AsignarEmpresaLookups(this);
    // Jump 3 lists only the person the host asked for.
    {
        // toggled is already connected to MarcarTodos. Blocking it keeps the list from being
        // opened here and again by the call below.
        const QSignalBlocker b(chkTodos);
        chkTodos->setChecked(m_idBuscar == 0);
    }
    MarcarTodos(m_idBuscar == 0);
}

// Defaulted here, where TDatosComisiones is a complete type, as the unique_ptr needs to delete it.
TFormComisionesComplejas::~TFormComisionesComplejas() = default;

// Creates the controls and their connections only; the constructor opens the data afterwards.
// Widgets belong to their Qt parents, so nothing is deleted by hand.
void TFormComisionesComplejas::construir()
{
    setWindowTitle(TituloVentana);
    resize(1100, 680);
    auto *principal = new QVBoxLayout(this);
    paginas = new QTabWidget(this);
    principal->addWidget(paginas);

    // ---- "    Ficha"
    auto *ficha = new QWidget(paginas);
    auto *vFicha = new QVBoxLayout(ficha);
    auto *division = new QSplitter(ficha);
    vFicha->addWidget(division, 1);

    PanelLista lista = CrearPanelLista(division, ListaRepartidores, RepartidorABuscar, LookupsComisiones::Repartidores, Todos);
    edRepartidorBuscar = lista.buscar;
    chkTodos = lista.todos;
    m_nombreBuscar = new QLabel(lista.caja);
    lista.columna->addWidget(m_nombreBuscar);
    CompletarPanelLista(lista, &m_com->qListaComisionesComplejas, QStringLiteral("RejillaAgentesComisiones"),
                        {{QStringLiteral("CODIGOAGENTE"), 70, QStringLiteral("Cód. Agente")},
                         {QStringLiteral("NOMBREAGENTE"), 200, QStringLiteral("Agente")}});
    rejillaAgentes = lista.rejilla;
    connect(chkTodos, &QCheckBox::toggled, this, [this](bool t) { Proteger([&] { MarcarTodos(t); }); });
    connect(edRepartidorBuscar, &TnxDBEditLookup::OnConfirmarCambios, this, [this] {
        Proteger([&] {
            // Asked before m_idBuscar changes, so a refusal leaves the list, the label and the
            // remembered person as they were.
            if (!m_com->PuedeCambiarComision())
                return;
            TnxRxMemoryData &r = edRepartidorBuscar->Resultado();
            m_idBuscar = r.Valor(QStringLiteral("IDREPARTIDORES")).toInt();
            m_nombreBuscar->setText(r.Valor(QStringLiteral("CODIGO")).toString() + QStringLiteral("  ")
                                    + r.Valor(QStringLiteral("NOMBRE")).toString());
            // The rules are opened explicitly as well, because a person without a listed row gives
            // the row handler nothing to follow. If that handler has already opened them,
            // CambiarAgente finds the same person and returns.
            m_com->AbrirQueryListaComisionesComplejas(m_idBuscar);
            CambiarAgente(m_idBuscar);
        });
    });
    connect(&m_com->qListaComisionesComplejas, &TnxConjuntoDatos::filaActualCambiada, this, [this](int fila) {
        Proteger([&] {
            // A negative row means there is none to read, and a rule being edited must not be
            // replaced because the list moved under it.
            if (fila >= 0 && !m_com->tComisionesComplejas.Editando())
                CambiarAgente(m_com->qListaComisionesComplejas.Valor(QStringLiteral("IDREPARTIDOR")).toInt());
        });
    });
    // The press only moves the dataset's current row; the rules follow through the handler above.
    // While the rule cannot be left, the dataset stays on its row.
    connect(rejillaAgentes, &QAbstractItemView::pressed, this, [this](const QModelIndex &i) {
        Proteger([&] {
            if (m_com->PuedeCambiarComision())
                m_com->qListaComisionesComplejas.IrA(i.row());
        });
    });

    auto *derecha = new QWidget(division);
    auto *vDer = new QVBoxLayout(derecha);
    auto *form = new QFormLayout;
    edRepartidor = new TnxDBEditLookup(derecha);
    LookupsComisiones::Repartidores(*edRepartidor);
    m_numero = new QLineEdit(derecha);
    m_numero->setReadOnly(true);
    edPerfil = new TnxDBEditLookup(derecha);
    LookupsComisiones::Perfiles(*edPerfil);
    // The limits use the company's quantity decimals, while the commission value has a fixed six.
    m_desde = numero(derecha, m_datos.empresa().DecimalesCantidad);
    m_hasta = numero(derecha, m_datos.empresa().DecimalesCantidad);
    m_valor = numero(derecha, 6);
    m_tipoCalculo = new QComboBox(derecha);
    m_tipoCalculo->addItems(TiposCalculo);
    m_etiquetaCalculo = new QLabel(derecha);
    auto *filaCalculo = new QHBoxLayout;
    filaCalculo->addWidget(m_tipoCalculo, 1);
    filaCalculo->addWidget(m_etiquetaCalculo);
    m_tipoArticulo = new QComboBox(derecha);
    m_tipoArticulo->addItems(TiposArticulo);
    form->addRow(Repartidor, edRepartidor);
    form->addRow(NumeroComision, m_numero);
    form->addRow(PerfilAgente, edPerfil);
    form->addRow(Desde, m_desde);
    form->addRow(Hasta, m_hasta);
    form->addRow(ValorComision, m_valor);
    form->addRow(TipoDeCalculo, filaCalculo);
    form->addRow(TipoDeArticulo, m_tipoArticulo);
    // In force and validity are shown, not edited here.
    m_activa = new QCheckBox(ComisionActiva, derecha);
    m_activa->setEnabled(false);
    m_inicio = new QLineEdit(derecha);
    m_fin = new QLineEdit(derecha);
    auto *filaVigencia = new QHBoxLayout;
    filaVigencia->addWidget(m_activa);
    // Read-only and without focus, so the Tab key passes over both dates.
    for (QLineEdit *e : {m_inicio, m_fin}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        filaVigencia->addWidget(e);
    }
    form->addRow(Vigencia, filaVigencia);
    vDer->addLayout(form);
    connect(edRepartidor, &TnxDBEditLookup::OnConfirmarCambios, this, [this] {
        Proteger([&] {
            TnxRxMemoryData &r = edRepartidor->Resultado();
            m_com->AsignarRepartidor(r.Valor(QStringLiteral("IDREPARTIDORES")), r.Valor(QStringLiteral("CODIGO")),
                                     r.Valor(QStringLiteral("NOMBRE")));
            // Outside insert and edit the rule keeps its person.
            mostrarRegla();
        });
    });
    connect(edPerfil, &TnxDBEditLookup::OnConfirmarCambios, this, [this] {
        Proteger([&] {
            TnxRxMemoryData &r = edPerfil->Resultado();
            m_com->AsignarPerfil(r.Valor(QStringLiteral("IDAGENTESVENTA_PERFILES")), r.Valor(QStringLiteral("CODIGO")),
                                 r.Valor(QStringLiteral("NOMBRE")));
            // Refilled from the dataset, so the edit shows the profile the rule really holds and
            // not just the one picked.
            mostrarRegla();
        });
    });
    // s and campo are captured by value because the connection outlives this helper.
    // editingFinished writes once, on Enter or on leaving the edit, instead of at each keystroke.
    auto alTerminar = [this](QDoubleSpinBox *s, const QString &campo) {
        connect(s, &QDoubleSpinBox::editingFinished, this, [this, s, campo] { Proteger([&] { escribir(campo, s->value()); }); });
    };
    alTerminar(m_desde, QStringLiteral("DESDE"));
    alTerminar(m_hasta, QStringLiteral("HASTA"));
    alTerminar(m_valor, QStringLiteral("VALORCOMISION"));
    // activated comes only from the user's choice, not from the setCurrentIndex in mostrarRegla.
    // Index 1 is stored as the letter I, and the refill then updates the label beside the combo
    // box.
    connect(m_tipoCalculo, &QComboBox::activated, this, [this](int i) {
        Proteger([&] {
            if (!m_mostrando && i >= 0 && m_com->AsignarTipoCalculo(QString(CodigosCalculo.at(i))))
                mostrarRegla();
        });
    });
    // Index 2 becomes the letter N. escribir drops the choice when the rule is not being edited.
    connect(m_tipoArticulo, &QComboBox::activated, this,
            [this](int i) { Proteger([&] { if (i >= 0) escribir(QStringLiteral("TIPOARTICULO"), QString(CodigosArticulo.at(i))); }); });

    auto *grupoRejilla = new QGroupBox(RejillaReglas, derecha);
    auto *vRej = new QVBoxLayout(grupoRejilla);
    rejillaReglas = new TnxDBGrid(grupoRejilla);
    rejillaReglas->setObjectName(QStringLiteral("RejillaComisionesComplejas"));
    rejillaReglas->setDataSource(&m_com->tComisionesComplejas);
    // The delegates below address columns by position: 0 and 1 are the profile, 5 the article
    // type, 6 the calculation type. A column inserted before them means changing those numbers
    // too.
    rejillaReglas->setColumnas({{QStringLiteral("CODIGOPERFIL"), 70, QStringLiteral("Cód. Perfil")},
                                {QStringLiteral("NOMBREPERFIL"), 160, QStringLiteral("Perfil")},
                                {QStringLiteral("DESDE"), 70, Desde},
                                {QStringLiteral("HASTA"), 80, Hasta},
                                {QStringLiteral("VALORCOMISION"), 80, QStringLiteral("Valor~Comisión")},
                                {QStringLiteral("TIPOARTICULO"), 90, QStringLiteral("Tipo de ~Artículo")},
                                {QStringLiteral("TIPOCALCULO"), 110, QStringLiteral("Tipo de ~Cálculo")}});
    // The profile is chosen with its lookup in the header; the two types
    // with their entry lists.
    for (int c : {0, 1})
        rejillaReglas->setItemDelegateForColumn(c, new DelegadoSoloLectura(rejillaReglas));
    rejillaReglas->setItemDelegateForColumn(5, new DelegadoCodigos(CodigosArticulo, TiposArticulo, rejillaReglas));
    rejillaReglas->setItemDelegateForColumn(6, new DelegadoCodigos(CodigosCalculo, TiposCalculo, rejillaReglas));
    vRej->addWidget(rejillaReglas);
    vDer->addWidget(grupoRejilla, 1);
    // Three signals feed the same refill: another current row, a change of state and a change in
    // the row's values. They may arrive nested in one operation; mostrarRegla ignores a call made
    // while it is already running.
    connect(&m_com->tComisionesComplejas, &TnxConjuntoDatos::filaActualCambiada, this, [this] { mostrarRegla(); });
    connect(&m_com->tComisionesComplejas, &TnxConjuntoDatos::estadoCambiado, this, [this] { mostrarRegla(); });
    connect(&m_com->tComisionesComplejas, &TnxConjuntoDatos::filaCambiada, this, [this] { mostrarRegla(); });

    // The navigator: no duplication and no print on this page.
    auto *navegador = CrearNavegador(ficha, {{QStringLiteral("Añadir"), [this] { Anadir(); }},
                                             {QStringLiteral("Borrar"), [this] { Borrar(); }},
                                             {QStringLiteral("Editar"), [this] { Editar(); }},
                                             {QStringLiteral("Confirmar"), [this] { Confirmar(); }},
                                             {QStringLiteral("Cancelar"), [this] { Cancelar(); }},
                                             {QStringLiteral("Actualizar"), [this] { Actualizar(); }},
                                             {QStringLiteral("Ayuda"), [this] { ayuda(); }},
                                             {Cerrar, [this] { reject(); }}});
    vFicha->addLayout(navegador);
    division->setStretchFactor(1, 2);
    // Added first, so it has index 0, which IrAFicha uses to come back to this page.
    paginas->addTab(ficha, PaginaFicha);

    construirConsulta();
}

void TFormComisionesComplejas::construirConsulta()
{
    auto *consultar = new QWidget(paginas);
    auto *vCon = new QVBoxLayout(consultar);
    auto *filtros = new QHBoxLayout;
    // The pointers are taken by reference so that the helper fills the form's own members, which
    // AplicarConsulta reads later. configurar is the lookup setup used for both ends of the range.
    auto rango = [&](const QString &titulo, QCheckBox *&todos, TnxDBEditLookup *&desde, TnxDBEditLookup *&hasta, auto configurar) {
        const CajaRango c = CrearCajaRango(consultar, titulo, Desde, Hasta, configurar);
        todos = c.todos;
        desde = c.desde;
        hasta = c.hasta;
        filtros->addWidget(c.caja);
    };
    rango(FiltroAgentes, chkTodosAgentes, edAgenteDesde, edAgenteHasta, LookupsComisiones::Repartidores);
    rango(FiltroPerfiles, chkTodosPerfiles, edPerfilDesde, edPerfilHasta, LookupsComisiones::Perfiles);
    auto *btnAplicar = new QPushButton(AplicarSeleccion, consultar);
    auto *btnListado = new QPushButton(Listado, consultar);
    auto *btnExcel = new QPushButton(Excel, consultar);
    auto *botones = new QVBoxLayout;
    botones->addWidget(btnAplicar);
    botones->addWidget(btnListado);
    botones->addWidget(btnExcel);
    filtros->addLayout(botones);
    vCon->addLayout(filtros);

    rejillaConsulta = new TnxDBGrid(consultar);
    rejillaConsulta->setObjectName(QStringLiteral("RejillaConsultaComisiones"));
    rejillaConsulta->setDataSource(&m_com->qAgentesComisionesComplejasListado);
    rejillaConsulta->setColumnas({{QStringLiteral("CODIGOAGENTE"), 70, QStringLiteral("Cód. Agente")},
                                  {QStringLiteral("NOMBREAGENTE"), 160, QStringLiteral("Agente")},
                                  {QStringLiteral("CODIGOPERFIL"), 70, QStringLiteral("Cód. Perfil")},
                                  {QStringLiteral("NOMBREPERFIL"), 140, QStringLiteral("Perfil")},
                                  {QStringLiteral("TIPODEARTICULO"), 90, QStringLiteral("Tipo de~Artículo")},
                                  {QStringLiteral("TIPODECALCULO"), 80, QStringLiteral("Tipo de~Cálculo")},
                                  {QStringLiteral("DESDE"), 70, Desde},
                                  {QStringLiteral("HASTA"), 80, Hasta},
                                  {QStringLiteral("VALORCOMISION"), 80, QStringLiteral("Valor~Comisión")},
                                  {QStringLiteral("FECHAINICIOCOMISION"), 80, QStringLiteral("Fecha Inicio~Comisión")},
                                  {QStringLiteral("FECHAFINCOMISION"), 80, QStringLiteral("Fecha Fin~Comisión")},
                                  {QStringLiteral("COMISION_ACTIVA"), 60, QStringLiteral("Comisión Activa")}});
    // A double click must open the rule on the first page, not start an editor in the cell.
    rejillaConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vCon->addWidget(rejillaConsulta, 1);
    connect(btnAplicar, &QPushButton::clicked, this, [this] { Proteger([&] { AplicarConsulta(); }); });
    connect(btnListado, &QPushButton::clicked, this, [this] { Proteger([&] { Imprimir(); }); });
    connect(btnExcel, &QPushButton::clicked, this, [this] { Proteger([&] { ExportarExcel(rejillaConsulta); }); });
    // sectionClicked, which starts the sorting, is emitted only by clickable sections.
    rejillaConsulta->horizontalHeader()->setSectionsClickable(true);
    connect(rejillaConsulta->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int s) { Proteger([&] { OrdenarPorColumna(s); }); });
    connect(rejillaConsulta, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { Proteger([&] { IrAFicha(i.row()); }); });
    paginas->addTab(consultar, PaginaConsultar);
}

// Gets F1 when the focused control has not used it. The other keys go on to QDialog, which keeps
// Escape and Enter working.
void TFormComisionesComplejas::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        ayuda();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFormComisionesComplejas::ayuda()
{
    TFormAyudaRapida a(this);
    a.AnadirTitulo(TituloAyuda);
    a.AnadirTexto(LineasAyuda.join(QStringLiteral("\r\n")));
    a.exec();
}

// Switches the list between every person and the one in m_idBuscar, then opens the rules of the
// row the list lands on. It also serves as the first load, called from the constructor.
void TFormComisionesComplejas::MarcarTodos(bool todos)
{
    if (!m_com->PuedeCambiarComision()) {
        const QSignalBlocker b(chkTodos);
        // The user has already flipped the box, so it is set back to match the list still shown.
        // Without the blocker this would call MarcarTodos again.
        chkTodos->setChecked(!todos);
        return;
    }
    ActivarControl(edRepartidorBuscar, todos);
    m_nombreBuscar->setVisible(!todos);
    // Cleared before any person was chosen: still every person.
    m_com->AbrirQueryListaComisionesComplejas(todos ? 0 : m_idBuscar);
    TnxConjuntoDatos &l = m_com->qListaComisionesComplejas;
    // Nobody listed: the (empty) rules of person 0.
    CambiarAgente(l.Vacio() ? 0 : l.Valor(QStringLiteral("IDREPARTIDOR")).toInt());
}

// Opens a person's rules unless the current rule cannot be left or that person's rules are already
// open. Callers can therefore repeat the call without losing the current row; to force a fresh
// read, call AbrirComisionesComplejas directly as Actualizar does.
void TFormComisionesComplejas::CambiarAgente(int IdAgente)
{
    if (!m_com->PuedeCambiarComision())
        return;
    if (m_com->tComisionesComplejas.Activo() && m_com->AgenteComisiones() == IdAgente)
        return;
    // The rules' controls stay still while they open.
    rejillaReglas->setEnabled(false);
    m_com->AbrirComisionesComplejas(IdAgente);
    rejillaReglas->setEnabled(true);
    mostrarRegla();
}

// Refills every edit from the current rule. With no open dataset or no row, the texts are emptied,
// the numbers become 0, the combo boxes have no selection and the check box is cleared.
void TFormComisionesComplejas::mostrarRegla()
{
    if (m_mostrando)
        return;
    // Set back on every way out, exceptions included; left true, it would silence escribir and all
    // later refills.
    QScopedValueRollback<bool> r(m_mostrando, true);
    TnxIBDataSet &t = m_com->tComisionesComplejas;
    const bool hay = t.Activo() && t.FilaActual() >= 0;
    // An invalid QVariant converts to an empty text or to 0, so most lines below need no test of
    // their own for a missing row.
    auto v = [&](const char *c) { return hay ? t.Valor(QString::fromLatin1(c)) : QVariant(); };
    edRepartidor->setText(v("CODIGOAGENTE").toString());
    m_numero->setText(v("IDCOMISIONESCOMPLEJAS").toString());
    edPerfil->setText(v("CODIGOPERFIL").toString());
    m_desde->setValue(v("DESDE").toDouble());
    m_hasta->setValue(v("HASTA").toDouble());
    m_valor->setValue(v("VALORCOMISION").toDouble());
    const QString calculo = v("TIPOCALCULO").toString().trimmed();
    // The length is tested because indexOf finds an empty text at 0 and "PI" at 0 too, which would
    // select the first entry wrongly. "I" gives 1, and an unknown letter gives -1, no selection.
    m_tipoCalculo->setCurrentIndex(calculo.size() == 1 ? int(CodigosCalculo.indexOf(calculo)) : -1);
    m_etiquetaCalculo->setText(hay ? TDatosComisiones::EtiquetaTipoCalculo(calculo) : QString());
    const QString articulo = v("TIPOARTICULO").toString().trimmed();
    m_tipoArticulo->setCurrentIndex(articulo.size() == 1 ? int(CodigosArticulo.indexOf(articulo)) : -1);
    m_activa->setChecked(v("COMISION_ACTIVA").toInt() == 1);
    m_inicio->setText(hay ? t.TextoCampo(QStringLiteral("FECHAINICIOCOMISION")) : QString());
    m_fin->setText(hay ? t.TextoCampo(QStringLiteral("FECHAFINCOMISION")) : QString());
}

// The way in for the numbers and the article type. Values are dropped during a refill, which would
// only echo the dataset, and outside insert and edit, where leaving an edit must not change the
// rule.
void TFormComisionesComplejas::escribir(const QString &campo, const QVariant &v)
{
    if (m_mostrando || !m_com->tComisionesComplejas.Editando())
        return;
    m_com->tComisionesComplejas.SetValor(campo, v);
}

void TFormComisionesComplejas::Anadir()
{
    m_com->tComisionesComplejas.Append();
    mostrarRegla();
    // The person comes first, since a rule is not saved without one.
    edRepartidor->setFocus();
}

void TFormComisionesComplejas::Editar()
{
    if (!m_com->tComisionesComplejas.Vacio())
        m_com->tComisionesComplejas.Edit();
}

// Saves the rule and, when it belongs to another person than before or the list was empty,
// rebuilds the list around that person.
void TFormComisionesComplejas::Confirmar()
{
    if (!m_com->tComisionesComplejas.Editando())
        return;
    // Read before Post, since the person whose rules are open may be another one afterwards: 7
    // before and 12 after means the list has to be reopened.
    const int antes = m_com->AgenteComisiones();
    m_com->tComisionesComplejas.Post();
    // A rule of a person not yet listed brings the person into the list.
    if (m_com->AgenteComisiones() != antes || m_com->qListaComisionesComplejas.Vacio()) {
        // Reopening moves the list's current row. Unblocked, its handler could open the rules of
        // whoever comes first in place of the rule just saved.
        const QSignalBlocker b(&m_com->qListaComisionesComplejas);
        m_com->AbrirQueryListaComisionesComplejas(chkTodos->isChecked() ? 0 : m_idBuscar);
        m_com->qListaComisionesComplejas.Localizar(QStringLiteral("IDREPARTIDOR"), m_com->AgenteComisiones());
    }
    mostrarRegla();
}

void TFormComisionesComplejas::Cancelar()
{
    if (m_com->tComisionesComplejas.Editando())
        m_com->tComisionesComplejas.Cancel();
    // Puts the dataset's values back in the edits, over anything typed and not saved.
    mostrarRegla();
}

void TFormComisionesComplejas::Borrar()
{
    // The emptiness test comes first, so no question is asked when there is nothing to delete.
    if (!m_com->tComisionesComplejas.Vacio() && ConfirmarProceso(TituloVentana, BorrarComision))
        m_com->tComisionesComplejas.Delete();
    mostrarRegla();
}

void TFormComisionesComplejas::Actualizar()
{
    if (!m_com->PuedeCambiarComision())
        return;
    TnxIBDataSet &t = m_com->tComisionesComplejas;
    // The current row names the person; with no row, the person whose rules were last opened is
    // used, so an empty set can be refreshed too.
    const int agente = t.FilaActual() >= 0 ? t.Valor(QStringLiteral("IDREPARTIDOR")).toInt() : m_com->AgenteComisiones();
    // Called directly because CambiarAgente would return at once for the person already open.
    m_com->AbrirComisionesComplejas(agente);
    t.Ultimo();
    mostrarRegla();
}

void TFormComisionesComplejas::AplicarConsulta()
{
    FiltroConsultaComisiones f;
    f.TodosAgentes = chkTodosAgentes->isChecked();
    f.AgenteDesde = edAgenteDesde->text();
    f.AgenteHasta = edAgenteHasta->text();
    f.TodosPerfiles = chkTodosPerfiles->isChecked();
    f.PerfilDesde = edPerfilDesde->text();
    f.PerfilHasta = edPerfilHasta->text();
    m_com->AbrirConsultaComisiones(f);
    rejillaConsulta->setFocus();
}

// The header's logical index is also the index in Columnas, so moving columns on screen does not
// change the field that is sorted. An index outside the list is ignored.
void TFormComisionesComplejas::OrdenarPorColumna(int columna)
{
    const QList<ColumnaRejilla> cols = rejillaConsulta->Columnas();
    if (columna >= 0 && columna < cols.size())
        m_com->OrdenarConsulta(cols.at(columna).campo, cols.at(columna).titulo);
}

void TFormComisionesComplejas::IrAFicha(int filaConsulta)
{
    TnxConjuntoDatos &q = m_com->qAgentesComisionesComplejasListado;
    // The row is checked first, so a click outside the rows never reaches the question about
    // leaving the current rule.
    if (filaConsulta < 0 || filaConsulta >= q.NumFilas() || !m_com->PuedeCambiarComision())
        return;
    // Read by row number, so the result does not depend on the consultation's current row.
    const int agente = q.Valor(filaConsulta, q.IndiceCampo(QStringLiteral("IDREPARTIDOR"))).toInt();
    const QVariant regla = q.Valor(filaConsulta, q.IndiceCampo(QStringLiteral("IDCOMISIONESCOMPLEJAS")));
    // Only that person on the "Ficha" page, on that rule.
    m_idBuscar = agente;
    {
        // toggled would run MarcarTodos, which opens the list and the rules by itself; the steps
        // below do that for this person and this rule.
        const QSignalBlocker b(chkTodos);
        chkTodos->setChecked(false);
    }
    ActivarControl(edRepartidorBuscar, false);
    m_nombreBuscar->setVisible(true);
    m_nombreBuscar->setText(q.Valor(filaConsulta, q.IndiceCampo(QStringLiteral("CODIGOAGENTE"))).toString() + QStringLiteral("  ")
                            + q.Valor(filaConsulta, q.IndiceCampo(QStringLiteral("NOMBREAGENTE"))).toString());
    {
        // Keeps the list's row handler from opening the rules now; they are opened once, just
        // below.
        const QSignalBlocker b(&m_com->qListaComisionesComplejas);
        m_com->AbrirQueryListaComisionesComplejas(agente);
    }
    // Opened even if this person's rules already are, so they are read again before the rule is
    // looked for. Localizar has to come after, as opening sets the row anew.
    m_com->AbrirComisionesComplejas(agente);
    m_com->tComisionesComplejas.Localizar(QStringLiteral("IDCOMISIONESCOMPLEJAS"), regla);
    mostrarRegla();
    paginas->setCurrentIndex(0);
}

// Loads the shared report sources and then opens the print window. Registration comes first
// because the window is run from the last call here.
void TFormComisionesComplejas::Imprimir()
{
    RegistroFuentes &r = DatosInformes().Fuentes;
    // The registry is shared, so the sources of an earlier listing are dropped before these are
    // added.
    r.limpiar();
    FuentesSesion::RegistrarEmpresaYUsuario(r, m_datos);
    r.registrar(QStringLiteral("qAgentesComisionesComplejasListado"),
                FuentesSesion::CopiaDeConjunto(m_com->qAgentesComisionesComplejasListado));
    // Must be the very name registered above, as it is how the main dataset is found.
    r.setMaestro(QStringLiteral("qAgentesComisionesComplejasListado"));
    DatosInformes().TituloListado = TituloVentana;
    if (AbrirImpresion)
        AbrirImpresion();
}

// Registers how to open the window and creates nothing yet. On each request the id becomes
// IdBuscar, with 0 for every person, and the form lives on the stack until exec returns.
void RegistrarFormComisionesComplejas()
{
    RegistroVentanas::RegistrarVentana(ClavesVentana::ComisionesComplejas, [](int id) {
        Proteger([&] {
            TFormComisionesComplejas f(::Datos(), id, QApplication::activeWindow());
            f.exec();
        });
    });
}
