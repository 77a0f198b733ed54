/*
 * Shows the open promotions in a tree and, beside it, the record, articles, totals and monthly
 * calendar of the one that is current. A move in the tree goes through ElegirPromocion, which asks
 * m_man whether the current promotion may be left, lets m_abiertas load the new one and then
 * refreshes the bound controls with mostrar. Both helpers work on the datasets held by m_man, and
 * the dialogs opened from here receive them too. Actions that can change the tree's rows end in
 * RecargarLista, which rebuilds it and chooses a promotion again. The query page leads back to the
 * record through AbrirFilaConsulta.
 */
#include "promotions/ui/FormPromocionesAbiertas.h"
#include "promotions/ui/ControlesPromociones.h"
#include "promotions/ui/EnlaceCampos.h"
#include "promotions/ui/FormAltaPromocionesAbiertas.h"
#include "promotions/ui/FormCampanias.h"
#include "promotions/ui/FormDuplicarPromocion.h"
#include "promotions/ui/FormDuplicarPromocionesCliente.h"
#include "promotions/ui/FormPromocionesMeses.h"
#include "promotions/ui/PaginaConsultaPromociones.h"
#include "promotions/DatosPromociones.h"
#include "promotions/MantenimientoPromociones.h"
#include "promotions/MensajesPromociones.h"
#include "promotions/PromocionesAbiertas.h"
#include "core/Dialogos.h"
#include "core/RegistroVentanas.h"
#include "db/Datos.h"
#include "db/ErroresBD.h"
#include "db/TnxIBDataSet.h"
#include "ui/common/PaginaDesplazable.h"
#include "ui/common/ControlesEntrada.h"
#include "ui/common/TnxDBEditLookup.h"
#include "ui/common/TnxDBGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QCursor>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

using namespace MensajesPromociones;

namespace {
// These texts are both the captions and the field names of the calendar, so translating or
// respelling one breaks its binding. ENERO, for example, is the field of a month's check box and
// VENTAS_ENERO, built from it, the field of its amount.
const char *const kMeses[] = {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO",
                              "AGOSTO", "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
// Role under which a promotion's id is stored in column 0 of its row. The state, campaign and
// group rows carry no value in it, and that is how the tree tells them from promotions.
constexpr int kRolId = Qt::UserRole + 1;

// Read-only instead of disabled, so the text keeps its normal look and can still be selected and
// copied.
QLineEdit *soloLectura(QWidget *padre)
{
    auto *e = new QLineEdit(padre);
    e->setReadOnly(true);
    return e;
}
}

// m_abiertas is built on a reference to *m_man, so m_man has to stay declared before it in the
// class: members are initialised in declaration order and destroyed in reverse. The tree and the
// record must both exist before the first RecargarLista at the end, because that call fills one
// and shows the other.
TFormPromocionesAbiertas::TFormPromocionesAbiertas(TDatos &datos, QWidget *padre)
    : QDialog(padre), m_datos(datos), m_man(std::make_unique<TMantenimientoPromociones>(datos)),
      m_abiertas(std::make_unique<TPromocionesAbiertas>(*m_man))
{
    setWindowTitle(TituloPromocionesAbiertas);
    resize(1280, 800);
    auto *principal = new QVBoxLayout(this);
    auto *pestanas = new QTabWidget(this);
    principal->addWidget(pestanas, 1);

    auto *ficha = new QWidget(pestanas);
    auto *vFicha = new QVBoxLayout(ficha);
    auto *division = new QSplitter(ficha);
    vFicha->addWidget(division, 1);
    // ---- left: the grouped list
    arbol = new QTreeView(division);
    modeloArbol = new QStandardItemModel(this);
    arbol->setModel(modeloArbol);
    arbol->setEditTriggers(QAbstractItemView::NoEditTriggers);
    arbol->setAlternatingRowColors(true);
    // Has to follow setModel, which gives the view the selection model connected here. Setting
    // another model later would leave this connection on the old one; RecargarLista therefore
    // clears and refills the same model.
    connect(arbol->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &i) {
        // The current cell may be in the customer or code column, while the id is only in column 0
        // of the row. On a grouping row the variant is invalid, and the promotion shown stays as
        // it is.
        const QVariant id = i.siblingAtColumn(0).data(kRolId);
        if (id.isValid())
            Proteger([&] { ElegirPromocion(id.toInt()); });
    });
    division->addWidget(construirPromocion());
    division->setStretchFactor(1, 2);
    vFicha->addLayout(BarraNavegador(ficha, {{QStringLiteral("Añadir"), [this] { Anadir(); }},
                                             {QStringLiteral("Borrar"), [this] { Borrar(); }},
                                             {QStringLiteral("Editar"), [this] { Editar(); }},
                                             {QStringLiteral("Confirmar"), [this] { Confirmar(); }},
                                             {QStringLiteral("Cancelar"), [this] { Cancelar(); }},
                                             {QStringLiteral("Duplicar"), [this] { Duplicar(); }},
                                             {QStringLiteral("Campañas"), [this] { AbrirCampanias(); }},
                                             {QStringLiteral("  POR VENTA MÍNIMA / MES"), [this] { AbrirVentaMinimaMes(); }},
                                             {QStringLiteral("Cerrar"), [this] { reject(); }}}));
    pestanas->addTab(PaginaDesplazable(ficha), QStringLiteral("  Promociones Abiertas  "));

    consulta = new PaginaConsultaPromociones(*m_man, false, pestanas);
    pestanas->addTab(PaginaDesplazable(consulta), QStringLiteral("   Consultar"));
    connect(consulta, &PaginaConsultaPromociones::aplicar, this, [this] { Proteger([&] { AplicarSeleccion(); }); });
    // The test is whether some promotion is current, not whether this row could be opened. With
    // none current the user stays on the query page; otherwise the first tab comes forward with
    // the promotion that is current.
    connect(consulta, &PaginaConsultaPromociones::filaElegida, this, [this, pestanas](int fila) {
        Proteger([&] {
            AbrirFilaConsulta(fila);
            if (m_abiertas->IdPromocionActual() != 0)
                pestanas->setCurrentIndex(0);
        });
    });
    // Only the promotions in force: the list of every campaign again.
    connect(consulta->chkSoloActivas, &QCheckBox::toggled, this, [this] {
        Proteger([&] {
            // The reload ends by choosing a promotion, so it is skipped while the current one may
            // not be left. Passing the current id keeps the user on the same promotion after the
            // tree is rebuilt.
            if (m_man->PuedeCambiarPromocion())
                RecargarLista(m_abiertas->IdPromocionActual());
        });
    });

    ControlesEntrada::Preparar(this);
    AsignarEmpresaLookups(this);
    // 0 asks for the first promotion of the list; with an empty list only the bound controls are
    // refreshed.
    Proteger([&] { RecargarLista(0); });
}

// Defaulted here and not in the header, where the types held by the two unique_ptr members are
// only forward declared; their deletion needs the complete types.
TFormPromocionesAbiertas::~TFormPromocionesAbiertas() = default;

// Builds the right-hand side and returns it for the splitter. It also creates m_enlace and the
// labels that mostrar uses, so it must run before anything that calls mostrar. The controls are
// bound to the promotion dataset by field name, so a renamed field has to be changed here as well.
QWidget *TFormPromocionesAbiertas::construirPromocion()
{
    TDatosPromociones &d = m_man->Promociones();
    TnxIBDataSet &p = d.tPromociones;
    auto *derecha = new QWidget(this);
    auto *v = new QVBoxLayout(derecha);
    auto *filaCab = new QHBoxLayout;
    etCabecera = new QLabel(CabeceraUnidades, derecha);
    QFont negrita = etCabecera->font();
    negrita.setBold(true);
    etCabecera->setFont(negrita);
    filaCab->addWidget(etCabecera);
    // The two quantities sit in a widget of their own so that mostrar can hide the whole row at
    // once for a promotion that does not go by units.
    filaUnidades = new QWidget(derecha);
    auto *hu = new QHBoxLayout(filaUnidades);
    m_enlace = new EnlaceCampos(p, this);
    auto *x = new QLineEdit(filaUnidades), *y = new QLineEdit(filaUnidades);
    m_enlace->numero(x, QStringLiteral("CANTIDAD_ARTICULO_PROMO"));
    m_enlace->numero(y, QStringLiteral("CANTIDAD_ARTICULO_REGALO"));
    hu->addWidget(new QLabel(QStringLiteral("Promoción"), filaUnidades));
    hu->addWidget(x);
    hu->addWidget(new QLabel(QStringLiteral("X"), filaUnidades));
    hu->addWidget(new QLabel(QStringLiteral("Regalo"), filaUnidades));
    hu->addWidget(y);
    filaCab->addWidget(filaUnidades);
    filaCab->addStretch(1);
    v->addLayout(filaCab);

    paginas = new QTabWidget(derecha);
    // ---- "  Promoción  "
    auto *prom = new QWidget(paginas);
    auto *f = new QFormLayout(prom);
    auto *campania = soloLectura(prom);
    m_enlace->mostrarTexto(campania, QStringLiteral("NOMBRECAMPANIA"));
    auto *codigo = new QLineEdit(prom), *nombre = new QLineEdit(prom);
    codigo->setMaxLength(4);
    nombre->setMaxLength(50);
    m_enlace->texto(codigo, QStringLiteral("CODIGO"));
    m_enlace->texto(nombre, QStringLiteral("NOMBRE"));
    auto *cliente = soloLectura(prom), *grupo = soloLectura(prom);
    m_enlace->mostrarTexto(cliente, QStringLiteral("NOMBRECLIENTE"));
    m_enlace->mostrarTexto(grupo, QStringLiteral("NOMBREGRUPOPROMOCION"));
    auto *activa = new QCheckBox(QStringLiteral("Promoción en vigor (activa)"), prom);
    m_enlace->casilla(activa, QStringLiteral("PROMOCION_ACTIVA_SN"));
    auto *noPvp = new QCheckBox(QStringLiteral("NO Aplicar PVP Especial de Cliente a la Promoción"), prom);
    m_enlace->casilla(noPvp, QStringLiteral("NO_SUMAR_PVP_ESPECIAL_A_PROM"));
    f->addRow(QStringLiteral("Campaña"), campania);
    f->addRow(QStringLiteral("Código"), codigo);
    f->addRow(QStringLiteral("Nombre"), nombre);
    f->addRow(QStringLiteral("Desde"), FilaFechasPromocion(*m_enlace, prom));
    f->addRow(QStringLiteral("Cliente"), cliente);
    f->addRow(QStringLiteral("Grupo Promo."), grupo);
    f->addRow(activa);
    f->addRow(FilaParticipacion(*m_enlace, prom, TituloPromocionesAbiertas));
    f->addRow(noPvp);
    paginas->addTab(prom, QStringLiteral("  Promoción  "));

    // ---- "  Estadística  "
    auto *est = new QWidget(paginas);
    auto *ve = new QVBoxLayout(est);
    ve->addWidget(GrupoTotales(QStringLiteral("  Resúmen de la Promoción  "), *m_enlace, est));
    ve->addStretch(1);
    paginas->addTab(est, QStringLiteral("  Estadística  "));

    // ---- "  Promociones Por Venta/Mes  ": the calendar, read-only
    auto *mes = new QWidget(paginas);
    auto *vm = new QVBoxLayout(mes);
    auto *fm = new QFormLayout;
    edCalendario = new TnxDBEditLookup(mes);
    ConfigurarLookupPromociones(*edCalendario, LookupPromociones::Calendarios);
    // The lookup is bound for display only. A choice reaches the promotion through the
    // OnConfirmarCambios handler below, which hands the calendar's id to AsignarCalendario.
    m_enlace->mostrarTexto(edCalendario, QStringLiteral("CODIGOPROMOCIONES_MESES"));
    auto *nombreMes = soloLectura(mes);
    m_enlace->mostrarTexto(nombreMes, QStringLiteral("NOMBREPROMOCIONES_MESES"));
    fm->addRow(QStringLiteral("Código"), edCalendario);
    fm->addRow(QStringLiteral("Nombre"), nombreMes);
    vm->addLayout(fm);
    auto *filaMeses = new QHBoxLayout;
    auto *gMeses = new QGroupBox(QStringLiteral("Meses Oferta"), mes);
    auto *gImportes = new QGroupBox(QStringLiteral("Importe para Aplicar Oferta"), mes);
    auto *lm = new QFormLayout(gMeses);
    auto *li = new QFormLayout(gImportes);
    // One pass makes both columns, so the check box and the amount of a month stay on
    // corresponding rows. For MARZO the box is bound to the field MARZO and the amount to
    // VENTAS_MARZO.
    for (const char *m : kMeses) {
        auto *c = new QCheckBox(QStringLiteral("  ") + QLatin1String(m), gMeses);
        // Together with NoFocus this makes the box read-only without greying it: clicks pass
        // through it and the keyboard cannot reach it. Both are needed, since a box with focus
        // could still be toggled with the space bar.
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
        c->setFocusPolicy(Qt::NoFocus);
        m_enlace->casilla(c, QString::fromLatin1(m));
        lm->addRow(c);
        auto *importe = soloLectura(gImportes);
        m_enlace->numero(importe, QStringLiteral("VENTAS_") + QLatin1String(m));
        li->addRow(QString::fromLatin1(m), importe);
    }
    filaMeses->addWidget(gMeses);
    filaMeses->addWidget(gImportes);
    vm->addLayout(filaMeses);
    paginas->addTab(mes, QStringLiteral("  Promociones Por Venta/Mes  "));
    connect(edCalendario, &TnxDBEditLookup::OnConfirmarCambios, this, [this] {
        Proteger([&] {
            // The id comes from the row found by the lookup, not from the text typed. The call to
            // mostrar afterwards brings the months and amounts of the new calendar into the
            // controls.
            m_abiertas->AsignarCalendario(edCalendario->Resultado().Valor(QStringLiteral("IDPROMOCIONES_MESES")).toInt());
            mostrar();
        });
    });
    v->addWidget(paginas, 1);

    // ---- article grids
    auto *filaArt = new QHBoxLayout;
    // A box with the article lookup over its grid.
    auto caja = [&](const QString &titulo, const QString &nombre, TnxIBDataSet &t, const QList<ColumnaRejilla> &columnas,
                    TnxDBEditLookup *&lookup) {
        // The lookup is returned through a reference to the member pointer and the grid as the
        // result, so one call fills both members. The lambda captures local variables by reference
        // and must not be stored or connected to a signal.
        auto *g = new QGroupBox(titulo, derecha);
        auto *vg = new QVBoxLayout(g);
        lookup = new TnxDBEditLookup(g);
        ConfigurarLookupPromociones(*lookup, LookupPromociones::Articulos);
        vg->addWidget(lookup);
        auto *r = new TnxDBGrid(g);
        r->setObjectName(nombre);
        r->setDataSource(&t);
        r->setColumnas(columnas);
        vg->addWidget(r, 1);
        filaArt->addWidget(g);
        return r;
    };
    rejillaPromocionados = caja(QStringLiteral("Artículos Promoción"), QStringLiteral("RejillaAbiertasPromocionados"),
                                d.tArticulosPromocionados,
                                {{QStringLiteral("CODIGOARTICULO"), 80, QStringLiteral("Cód. Artículo")},
                                 {QStringLiteral("NOMBREARTICULO"), 200, QStringLiteral("Artículo")},
                                 {QStringLiteral("CANTIDAD"), 60, QStringLiteral("Cantidad~Cajas")},
                                 {QStringLiteral("ARTICULO_PROMOCION_FIJO_SN"), 60, QStringLiteral("Promoción~Fija")},
                                 {QStringLiteral("PROPORCIONAL_SN"), 60, QStringLiteral("Proporcional")},
                                 {QStringLiteral("OBSERVACIONES"), 150, QStringLiteral("Observaciones")}},
                                edArticulo);
    rejillaRegalos = caja(QStringLiteral("Artículos Regalo"), QStringLiteral("RejillaAbiertasRegalos"), d.tArticulosRegalados,
                          {{QStringLiteral("CODIGOARTICULO"), 80, QStringLiteral("Cód. Artículo")},
                           {QStringLiteral("NOMBREARTICULO"), 180, QStringLiteral("Artículo")},
                           {QStringLiteral("ARTICULO_REGALO_FIJO_SN"), 50, QStringLiteral("Regalo~Fijo")},
                           {QStringLiteral("CANTIDAD"), 60, QStringLiteral("Cantidad")},
                           {QStringLiteral("PRECIO"), 60, QStringLiteral("Precio")},
                           {QStringLiteral("DESCUENTO"), 50, QStringLiteral("% Dto.")},
                           {QStringLiteral("CUENTACONTABLE"), 80, QStringLiteral("Cuenta Contable")},
                           {QStringLiteral("COMISION_SN"), 50, QStringLiteral("Comisión")}},
                          edRegalo);
    v->addLayout(filaArt, 1);
    // A row chosen in the article lookup: a new row of the promotion shown.
    auto anadirArticulo = [this](TnxIBDataSet &a, TnxDBEditLookup *e, bool regalo) {
        // Articles are added only to a promotion that is current and whose own record is not being
        // edited; otherwise the choice is ignored and the lookup keeps its text. The lambda is
        // copied into the two connections below, which is why it captures nothing but this.
        const int id = m_abiertas->IdPromocionActual();
        if (id == 0 || m_man->Promociones().tPromociones.Editando())
            return;
        TnxRxMemoryData &r = e->Resultado();
        // A row still being edited in the grid is stored first, so its changes are kept before
        // Append starts a new one.
        if (a.Editando())
            a.Post();
        a.Append();
        if (regalo)
            m_man->AsignarArticuloRegalado(r.Valor(QStringLiteral("IDCARACTERISTICASARTICULO")),
                                           r.Valor(QStringLiteral("CODIGOARTICULO")), r.Valor(QStringLiteral("NOMBREARTICULO")));
        else
            m_man->AsignarArticuloPromocionado(r.Valor(QStringLiteral("IDCARACTERISTICASARTICULO")),
                                               r.Valor(QStringLiteral("CODIGOARTICULO")), r.Valor(QStringLiteral("NOMBREARTICULO")));
        // The new row starts with a quantity of 1, which can be changed in the grid. Identity and
        // quantity are set between Append and Post, so the row is stored complete in one step.
        a.SetValor(QStringLiteral("CANTIDAD"), 1.0);
        a.Post();
        // Empties the lookup for the next article. After a failed Post this is not reached, and
        // the chosen code remains visible.
        e->clear();
    };
    connect(edArticulo, &TnxDBEditLookup::OnConfirmarCambios, this, [this, anadirArticulo] {
        Proteger([&] { anadirArticulo(m_man->Promociones().tArticulosPromocionados, edArticulo, false); });
    });
    connect(edRegalo, &TnxDBEditLookup::OnConfirmarCambios, this, [this, anadirArticulo] {
        Proteger([&] { anadirArticulo(m_man->Promociones().tArticulosRegalados, edRegalo, true); });
    });
    return derecha;
}

// Brings the right-hand side up to date with the current promotion. The heading and the units row
// depend on the kind of promotion and are not bound fields, so code that changes the current
// promotion has to call this and not just m_enlace.
void TFormPromocionesAbiertas::mostrar()
{
    m_enlace->mostrar();
    etCabecera->setText(m_abiertas->Cabecera());
    filaUnidades->setVisible(m_abiertas->PorUnidades());
}

// Walks the fixed depth of the tree: state, campaign, group and promotion. Another grouping level
// in RecargarLista needs another loop here. When the id is not in the tree, the current row is
// left as it was. When the row does change, setCurrentIndex emits currentChanged and so calls
// ElegirPromocion before returning.
void TFormPromocionesAbiertas::seleccionarEnArbol(int IdPromocion)
{
    for (int a = 0; a < modeloArbol->rowCount(); ++a) {
        const QModelIndex ia = modeloArbol->index(a, 0);
        for (int b = 0; b < modeloArbol->rowCount(ia); ++b) {
            const QModelIndex ib = modeloArbol->index(b, 0, ia);
            for (int c = 0; c < modeloArbol->rowCount(ib); ++c) {
                const QModelIndex ic = modeloArbol->index(c, 0, ib);
                for (int r = 0; r < modeloArbol->rowCount(ic); ++r) {
                    const QModelIndex i = modeloArbol->index(r, 0, ic);
                    if (i.data(kRolId).toInt() == IdPromocion) {
                        arbol->setCurrentIndex(i);
                        return;
                    }
                }
            }
        }
    }
}

// Rebuilds the tree from the list in a single pass, opening a new node whenever a text differs
// from that of the row before. This relies on the list arriving ordered by state, campaign and
// group; unordered rows would give repeated nodes. Three rows of one state with C1/G1, C1/G2 and
// C2/G2 give one state, two campaigns and three groups.
void TFormPromocionesAbiertas::RecargarLista(int IdPromocion)
{
    {
        // The flag holds while the list is opened and the model refilled, and goes back to its
        // former value at the end of this block, also if an exception leaves it. The block closes
        // before the selection below, so the promotion is chosen with the flag restored.
        const QScopedValueRollback<bool> r(m_abiertas->RefrescandoLista, true);
        m_abiertas->AbrirLista();
        modeloArbol->clear();
        modeloArbol->setHorizontalHeaderLabels({QStringLiteral("Promoción"), QStringLiteral("Cliente"), QStringLiteral("Código")});
        QStandardItem *estado = nullptr, *campania = nullptr, *grupo = nullptr;
        for (const FilaPromocionAbierta &f : m_abiertas->Lista()) {
            if (!estado || estado->text() != f.TextoActiva()) {
                estado = new QStandardItem(f.TextoActiva());
                modeloArbol->appendRow(estado);
                // Forgetting the campaign makes the new state start its own node even if its first
                // campaign has the same name as the last one above. The new campaign then does the
                // same for the group, so no row hangs from a node of another branch.
                campania = nullptr;
            }
            if (!campania || campania->text() != f.NombreCampania) {
                campania = new QStandardItem(f.NombreCampania);
                estado->appendRow(campania);
                grupo = nullptr;
            }
            if (!grupo || grupo->text() != f.NombreGrupo) {
                grupo = new QStandardItem(f.NombreGrupo);
                campania->appendRow(grupo);
            }
            auto *nombre = new QStandardItem(f.Nombre);
            // Only the name item, in column 0, carries the id; the selection handler and
            // seleccionarEnArbol both look for it there.
            nombre->setData(f.IdPromocion, kRolId);
            grupo->appendRow({nombre, new QStandardItem(f.NombreCliente), new QStandardItem(f.Codigo)});
        }
        // Clearing the model loses which nodes were open, so the tree is expanded again after each
        // rebuild.
        arbol->expandAll();
        arbol->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    }
    // With 0 the first row of the list is taken: if the list begins with promotion 57, the id
    // becomes 57. If the list is empty it stays 0 and nothing is chosen.
    const int id = IdPromocion != 0 ? IdPromocion : (m_abiertas->Lista().empty() ? 0 : m_abiertas->Lista().front().IdPromocion);
    if (id != 0) {
        seleccionarEnArbol(id);
        // Selecting the row already leads here through currentChanged, but no signal comes when
        // the promotion is missing from the tree. The direct call makes sure it is requested in
        // that case too.
        ElegirPromocion(id);
    }
    mostrar();
}

// Both moves in the tree and reloads come through here. The first test also ends the nested call
// that arises when a refused move puts the tree back on the promotion being edited.
void TFormPromocionesAbiertas::ElegirPromocion(int IdPromocion)
{
    // The row of the promotion being edited: nothing to change.
    if (IdPromocion == m_abiertas->IdPromocionActual() && m_man->Promociones().tPromociones.Editando())
        return;
    // The tree has already moved when this is asked, so a refusal must move it back. With
    // promotion 12 being edited and a click on 15, row 12 is selected again; that signal calls
    // this method with 12, and the test above returns at once.
    if (!m_man->PuedeCambiarPromocion()) {
        seleccionarEnArbol(m_abiertas->IdPromocionActual());
        return;
    }
    m_abiertas->MostrarPromocion(IdPromocion);
    mostrar();
}

void TFormPromocionesAbiertas::Anadir()
{
    if (!m_man->PuedeCambiarPromocion())
        return;
    // The entry window shares m_man, so it works on the same promotion dataset as this one. That
    // is why its outcome has to be settled below before the tree is rebuilt.
    TFormAltaPromocionesAbiertas f(*m_man, this);
    f.exec();
    TnxIBDataSet &p = m_man->Promociones().tPromociones;
    if (f.Confirmado()) {
        RecargarLista(f.Alta().IdPromocionNueva());
        return;
    }
    // An entry that was not confirmed may leave the dataset in edit. It is cancelled before the
    // reload, which then shows the first promotion of the list and not the one that was current
    // before.
    if (p.Editando())
        p.Cancel();
    RecargarLista(0);
}

void TFormPromocionesAbiertas::Borrar()
{
    // The question comes last, so the user is asked only when there is a promotion to delete and
    // it is not being edited.
    if (m_abiertas->IdPromocionActual() == 0 || m_man->Promociones().tPromociones.Editando()
        || !PreguntaSiNo(TituloPromocionesAbiertas, PreguntaBorrarPromocion))
        return;
    // The value returned is the promotion to show next; if it is 0, RecargarLista takes the first
    // of the list.
    const int actual = m_abiertas->BorrarPromocion();
    RecargarLista(actual);
}

void TFormPromocionesAbiertas::Editar()
{
    TnxIBDataSet &p = m_man->Promociones().tPromociones;
    // Edit is called only on an open dataset with a row that is not in edit yet, so pressing the
    // button twice does no harm to the changes under way.
    if (p.Activo() && !p.Vacio() && !p.Editando())
        p.Edit();
}

void TFormPromocionesAbiertas::Confirmar()
{
    m_man->GrabarPendientes();
    TnxIBDataSet &p = m_man->Promociones().tPromociones;
    if (p.Editando())
        p.Post();
    // The tree holds copies of the names, code and grouping texts, so it is rebuilt to show what
    // was stored, with the same promotion chosen.
    RecargarLista(m_abiertas->IdPromocionActual());
}

void TFormPromocionesAbiertas::Cancelar()
{
    TDatosPromociones &d = m_man->Promociones();
    // The article rows are cancelled before the promotion they belong to. The casts give the
    // braced list a single pointer type. The tree needs no reload, because it is filled from the
    // list and not from the edits dropped here.
    for (TnxIBDataSet *t : {static_cast<TnxIBDataSet *>(&d.tArticulosRegalados), static_cast<TnxIBDataSet *>(&d.tArticulosPromocionados),
                            static_cast<TnxIBDataSet *>(&d.tPromociones)})
        if (t->Editando())
            t->Cancel();
    mostrar();
}

void TFormPromocionesAbiertas::Duplicar()
{
    QMenu menu(this);
    QAction *una = menu.addAction(QStringLiteral("Duplicar la promoción seleccionada"));
    QAction *cliente = menu.addAction(QStringLiteral("Duplicar las promociones del cliente al resto de clientes"));
    QAction *elegida = menu.exec(QCursor::pos());
    // exec returns null when the menu is closed without a choice. PuedeDuplicarPromocion is
    // consulted only once an entry has been picked, so opening and closing the menu has no further
    // effect.
    if (!elegida || !m_man->PuedeDuplicarPromocion() || m_abiertas->IdPromocionActual() == 0)
        return;
    // Stays 0 when no copy results, and the reload at the end then returns to the current
    // promotion.
    int ultima = 0;
    if (elegida == una) {
        TFormDuplicarPromocion f(*m_man, this);
        f.exec();
        ultima = f.UltimaCopia();
    } else if (elegida == cliente) {
        // The customer is taken from the promotion shown. A null value gives 0, as toInt does for
        // a null variant.
        const int idCliente = m_man->Promociones().tPromociones.Valor(QStringLiteral("CLIENTE")).toInt();
        TFormDuplicarPromocionesCliente f(*m_man, idCliente, this);
        f.exec();
        ultima = f.UltimaCopia();
    }
    // The promotions of the current campaign again, open ones.
    const int campania = m_man->Promociones().tPromociones.Valor(QStringLiteral("CAMPANIA")).toInt();
    // The campaign is read into a local first, because this call reopens the dataset it comes
    // from.
    m_man->Promociones().AbrirPromociones(campania, QStringLiteral("A"));
    RecargarLista(ultima != 0 ? ultima : m_abiertas->IdPromocionActual());
}

void TFormPromocionesAbiertas::AbrirCampanias()
{
    m_man->Promociones().AbrirCampanias();
    TFormCampanias f(*m_man, this);
    f.exec();
}

void TFormPromocionesAbiertas::AbrirVentaMinimaMes()
{
    TFormPromocionesMeses f(m_man->Promociones(), this);
    f.exec();
    // The calendar window works on the same TDatosPromociones as this form, so the monthly amounts
    // are opened again with 0 once it closes.
    m_man->Promociones().AbrirPromocionesImporteMensual(0);
}

namespace {
// F8: the row goes at once, stored as gone.
void borrarFila(TnxIBDataSet &a)
{
    if (a.Editando())
        a.Cancel();
    // Delete needs an open dataset with a row, so F8 on an empty grid does nothing.
    if (!a.Activo() || a.Vacio())
        return;
    // The deletion is committed straight away. Cancelar drops only edits still pending and cannot
    // bring the row back.
    a.Delete();
    a.Commit(false);
}
}

void TFormPromocionesAbiertas::BorrarArticuloPromocionado()
{
    borrarFila(m_man->Promociones().tArticulosPromocionados);
}

void TFormPromocionesAbiertas::BorrarArticuloRegalado()
{
    borrarFila(m_man->Promociones().tArticulosRegalados);
}

void TFormPromocionesAbiertas::AplicarSeleccion()
{
    // The filter is read from the page at this moment; later changes in its controls have no
    // effect on the results until the selection is applied again.
    m_man->AbrirConsultaPromociones(consulta->Filtro());
}

void TFormPromocionesAbiertas::AbrirFilaConsulta(int fila)
{
    // On false the tree and the record stay as they are. On true the promotion may still be absent
    // from the tree, which then keeps its row, so mostrar is called here without relying on the
    // selection signal.
    if (m_abiertas->AbrirFilaConsulta(fila)) {
        seleccionarEnArbol(m_abiertas->IdPromocionActual());
        mostrar();
    }
}

void TFormPromocionesAbiertas::keyPressEvent(QKeyEvent *e)
{
    // F8 deletes in whichever grid has the focus and is consumed in either case, so with the focus
    // elsewhere it does nothing. Other keys go on to QDialog, which gives Escape and Enter their
    // usual meaning.
    if (e->key() == Qt::Key_F8) {
        // Without confirmation, as the grids of open promotions always were.
        if (rejillaPromocionados->hasFocus())
            Proteger([&] { BorrarArticuloPromocionado(); });
        else if (rejillaRegalos->hasFocus())
            Proteger([&] { BorrarArticuloRegalado(); });
        return;
    }
    QDialog::keyPressEvent(e);
}

// Only stores the function that opens the window; the data and the parent window are looked up on
// each opening. The form lives on the stack and exec blocks until it is closed, so its datasets
// last exactly as long as the window. showMaximized comes first because exec by itself would show
// it at its normal size.
void RegistrarFormPromocionesAbiertas()
{
    RegistroVentanas::RegistrarTile(ClavesVentana::PromocionesAbiertas, [] {
        Proteger([&] {
            TFormPromocionesAbiertas f(::Datos(), QApplication::activeWindow());
            f.showMaximized();
            f.exec();
        });
    });
}
