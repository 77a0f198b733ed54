/*
 * Drives the main promotions window: a list that picks the promotion, its fields with promoted and
 * gift articles, and a second page that queries promotions. One maintenance object holds the
 * datasets that the grids and field links are bound to, so it has to exist before the controls are
 * built. Moving the list's current row loads that promotion and refreshes the fields; actions that
 * would leave it first ask PuedeCambiarPromocion. The "Todas" box, the campaign field and
 * IdCampaniaSeleccion describe the same filter and must change together. The two registration
 * functions at the end open these windows by key.
 */
#include "promotions/ui/FormPromociones.h"
#include "promotions/ui/ControlesPromociones.h"
#include "promotions/ui/EnlaceCampos.h"
#include "promotions/ui/FormCambiarPrecioRegalos.h"
#include "promotions/ui/FormCampanias.h"
#include "promotions/ui/FormDuplicarPromocion.h"
#include "promotions/ui/FormDuplicarPromocionesCliente.h"
#include "promotions/ui/PaginaConsultaPromociones.h"
#include "promotions/DatosPromociones.h"
#include "promotions/MantenimientoPromociones.h"
#include "promotions/MensajesPromociones.h"
#include "core/Dialogos.h"
#include "core/RegistroVentanas.h"
#include "db/Datos.h"
#include "db/ErroresBD.h"
#include "db/TnxIBDataSet.h"
#include "ui/common/PaginaDesplazable.h"
#include "ui/common/ControlesEntrada.h"
#include "ui/common/ExportarExcel.h"
#include "ui/common/FormAyudaRapida.h"
#include "ui/common/ModeloBusqueda.h"
#include "ui/common/TnxDBEditLookup.h"
#include "ui/common/TnxDBGrid.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCursor>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace MensajesPromociones;

namespace {
// Builds a lookup already configured for one of the promotion tables. Customer lookups are not
// made here: they use ConfigurarLookup with TablaLookup::Clientes.
TnxDBEditLookup *lookup(QWidget *padre, LookupPromociones l)
{
    auto *e = new TnxDBEditLookup(padre);
    ConfigurarLookupPromociones(*e, l);
    return e;
}
}

// The maintenance object is created before construir runs, because the grids, links and
// connections made there take the addresses of its datasets.
TFormPromociones::TFormPromociones(TDatos &datos, int IdBuscar, QWidget *padre)
    : QDialog(padre), m_datos(datos), m_man(std::make_unique<TMantenimientoPromociones>(datos)), m_idBuscar(IdBuscar)
{
    construir();
    ControlesEntrada::Preparar(this);
    AsignarEmpresaLookups(this);
    // At start every campaign's promotions, the first one (or the one the
    // host asked for) shown.
    Proteger([&] {
        m_man->IdCampaniaSeleccion = 0;
        // The row is shown by an explicit call once the list is open, since alCambiarFilaLista
        // ignores row changes that arrive while RefrescandoDatosListaPromociones is set.
        // PosicionarEn ends with the same call.
        m_man->AbrirQueryListaPromocionesCampania(0, true);
        if (m_idBuscar != 0)
            PosicionarEn(m_idBuscar);
        else
            alCambiarFilaLista(m_man->qListaPromociones.FilaActual());
        // Set last, so an exception while opening the list or showing the row leaves it untouched.
        m_man->Visualizado = true;
    });
}

// Defined here, where TMantenimientoPromociones is a complete type, as the unique_ptr needs to
// delete it.
TFormPromociones::~TFormPromociones() = default;

void TFormPromociones::construir()
{
    setWindowTitle(TituloPromociones);
    resize(1200, 760);
    auto *principal = new QVBoxLayout(this);
    paginas = new QTabWidget(this);
    principal->addWidget(paginas);
    // "Ficha" has to stay the first tab: AbrirFilaConsulta returns to it by index 0.
    paginas->addTab(PaginaDesplazable(construirFicha()), QStringLiteral("    Ficha"));
    paginas->addTab(PaginaDesplazable(construirConsultar()), QStringLiteral("   Consultar"));
}

// Builds the main page from left to right: the campaign filter and list, then the promotion's
// fields, then the inner tabs, with the button bar below. The fields don't talk to the list
// directly. They are tied to the datasets by the two EnlaceCampos objects, and whoever loads
// another promotion must call mostrar on them.
QWidget *TFormPromociones::construirFicha()
{
    TDatosPromociones &d = m_man->Promociones();
    auto *ficha = new QWidget(paginas);
    auto *vFicha = new QVBoxLayout(ficha);
    auto *division = new QSplitter(ficha);
    vFicha->addWidget(division, 1);

    // ---- left: the list
    auto *izquierda = new QGroupBox(QStringLiteral("  Lista de Promociones  "), division);
    auto *vIzq = new QVBoxLayout(izquierda);
    auto *filtro = new QHBoxLayout;
    auto *etCampania = new QLabel(QStringLiteral("Campaña"), izquierda);
    edCampaniaLista = lookup(izquierda, LookupPromociones::Campanias);
    etCampania->setBuddy(edCampaniaLista);
    chkTodas = new QCheckBox(QStringLiteral("Todas"), izquierda);
    chkTodas->setChecked(true);
    // The second argument follows the "Todas" box throughout this form: true when it is ticked,
    // false when a single campaign is chosen. Code that changes one must change the other.
    ActivarControl(edCampaniaLista, true);
    filtro->addWidget(etCampania);
    filtro->addWidget(edCampaniaLista, 1);
    filtro->addWidget(chkTodas);
    vIzq->addLayout(filtro);
    rejillaLista = new TnxDBGrid(new ModeloBusqueda(&m_man->qListaPromociones, {}, nullptr), izquierda);
    rejillaLista->setObjectName(QStringLiteral("RejillaListaPromociones"));
    rejillaLista->setDataSource(&m_man->qListaPromociones);
    rejillaLista->setColumnas({{QStringLiteral("NOMBRE"), 170, QStringLiteral("Promoción")},
                               {QStringLiteral("CODIGOCLIENTE"), 70, QStringLiteral("Cód. Cliente")},
                               {QStringLiteral("NOMBRECLIENTE"), 170, QStringLiteral("Cliente")},
                               {QStringLiteral("FECHA_INICIO"), 80, QStringLiteral("Fecha Inicio")},
                               {QStringLiteral("FECHA_FIN"), 80, QStringLiteral("Fecha Fin")},
                               {QStringLiteral("NOMBRECAMPANIA"), 150, QStringLiteral("Campaña")}});
    // The list is just for choosing; changes are made in the fields on the right.
    rejillaLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejillaLista->setAlternatingRowColors(true);
    rejillaLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vIzq->addWidget(rejillaLista, 1);
    // toggled also fires when the box is changed from code, so methods that set the box and reload
    // the list themselves block its signals first.
    connect(chkTodas, &QCheckBox::toggled, this, [this](bool t) { Proteger([&] { MarcarTodas(t); }); });
    connect(edCampaniaLista, &TnxDBEditLookup::OnConfirmarCambios, this, [this] {
        Proteger([&] {
            // Opening another campaign's list would move away from the promotion being edited, so
            // the choice is dropped when the maintenance object refuses the change. Otherwise the
            // selection is stored before the list is opened with it.
            if (!m_man->PuedeCambiarPromocion())
                return;
            m_man->IdCampaniaSeleccion = edCampaniaLista->Resultado().Valor(QStringLiteral("IDCAMPANIAS")).toInt();
            m_man->AbrirQueryListaPromocionesCampania(m_man->IdCampaniaSeleccion, true);
            alCambiarFilaLista(m_man->qListaPromociones.FilaActual());
        });
    });
    // Row changes reach the fields through this one connection, whether they come from the mouse,
    // the keyboard or a call such as LocalizarEnLista.
    connect(&m_man->qListaPromociones, &TnxConjuntoDatos::filaActualCambiada, this,
            [this](int fila) { Proteger([&] { alCambiarFilaLista(fila); }); });
    connect(rejillaLista, &QAbstractItemView::pressed, this, [this](const QModelIndex &i) {
        Proteger([&] { ElegirFilaLista(i.row()); });
    });
    rejillaLista->horizontalHeader()->setSectionsClickable(true);
    connect(rejillaLista->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) {
        Proteger([&] {
            const auto [campo, etiqueta] = ColumnaRejillaEn(rejillaLista, s);
            if (campo.isEmpty() || !m_man->PuedeCambiarPromocion())
                return;
            // A negative answer leaves the order as it is, 1 sorts ascending and another
            // non-negative answer descending. The edit check comes before the question, so the
            // user isn't asked for an order that would then be refused.
            const int r = PreguntarOrden(this, etiqueta);
            if (r >= 0)
                OrdenarLista(campo, r == 1);
        });
    });

    // ---- right: the promotion
    auto *derecha = new QWidget(division);
    auto *vDer = new QVBoxLayout(derecha);
    TnxIBDataSet &p = d.tPromociones;
    m_enlacePromocion = new EnlaceCampos(p, this);
    auto *form = new QFormLayout;
    edCodigo = new QLineEdit(derecha);
    // The valuation listings carry the promotion's code in four characters.
    edCodigo->setMaxLength(4);
    edNombre = new QLineEdit(derecha);
    edNombre->setMaxLength(50);
    m_enlacePromocion->texto(edCodigo, QStringLiteral("CODIGO"));
    m_enlacePromocion->texto(edNombre, QStringLiteral("NOMBRE"));
    edCampania = lookup(derecha, LookupPromociones::Campanias);
    // The lookup shows the campaign's code, while the id, code and name are written together by
    // AsignarCampania when a choice is confirmed. The customer field below works the same way with
    // AsignarCliente.
    m_enlacePromocion->mostrarTexto(edCampania, QStringLiteral("CODIGOCAMPANIA"));
    edCliente = new TnxDBEditLookup(derecha);
    ConfigurarLookup(*edCliente, TablaLookup::Clientes);
    m_enlacePromocion->mostrarTexto(edCliente, QStringLiteral("CODIGOCLIENTE"));
    auto *nombreCliente = new QLabel(derecha);
    m_enlacePromocion->etiqueta(nombreCliente, QStringLiteral("NOMBRECLIENTE"));
    nombreCliente->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *activa = new QCheckBox(QStringLiteral("Promoción en vigor (activa)"), derecha);
    m_enlacePromocion->casilla(activa, QStringLiteral("PROMOCION_ACTIVA_SN"));
    auto *porDescuento = new QCheckBox(QStringLiteral("Promoción por Descuento"), derecha);
    m_enlacePromocion->casilla(porDescuento, QStringLiteral("PROMOCION_POR_DESCUENTOS_SN"));
    auto *noPvp = new QCheckBox(QStringLiteral("NO Aplicar PVP Especial de Cliente a la Promoción"), derecha);
    m_enlacePromocion->casilla(noPvp, QStringLiteral("NO_SUMAR_PVP_ESPECIAL_A_PROM"));
    form->addRow(QStringLiteral("Código"), edCodigo);
    form->addRow(QStringLiteral("Nombre"), edNombre);
    form->addRow(QStringLiteral("Campaña"), edCampania);
    form->addRow(QStringLiteral("Desde"), FilaFechasPromocion(*m_enlacePromocion, derecha));
    auto *filaCliente = new QHBoxLayout;
    filaCliente->addWidget(edCliente);
    filaCliente->addWidget(nombreCliente, 1);
    form->addRow(QStringLiteral("Cliente"), filaCliente);
    form->addRow(activa);
    form->addRow(FilaParticipacion(*m_enlacePromocion, derecha, TituloPromociones));
    form->addRow(porDescuento);
    form->addRow(noPvp);
    vDer->addLayout(form);
    connect(edCampania, &TnxDBEditLookup::OnConfirmarCambios, this, [this] {
        Proteger([&] {
            TnxRxMemoryData &r = edCampania->Resultado();
            m_man->AsignarCampania(r.Valor(QStringLiteral("IDCAMPANIAS")), r.Valor(QStringLiteral("CODIGO")),
                                   r.Valor(QStringLiteral("NOMBRE")));
        });
    });
    connect(edCliente, &TnxDBEditLookup::OnConfirmarCambios, this, [this] {
        Proteger([&] {
            TnxRxMemoryData &r = edCliente->Resultado();
            // The row must be in edit mode before the customer is assigned. A promotion already
            // being edited is left as it is, and with no promotion on screen there is no row to
            // put in edit.
            if (!m_man->Promociones().tPromociones.Editando() && !m_man->Promociones().tPromociones.Vacio())
                m_man->Promociones().tPromociones.Edit();
            m_man->AsignarCliente(r.Valor(QStringLiteral("IDCLIENTES")), r.Valor(QStringLiteral("CODIGO")),
                                  r.Valor(QStringLiteral("NOMBRE")));
        });
    });
    // Leaving the customer empty makes the promotion generic.
    connect(edCliente, &QLineEdit::editingFinished, this, [this] {
        Proteger([&] {
            // editingFinished also comes when focus merely passes through the field. The null test
            // on CLIENTE keeps a promotion that is already generic from being put in edit mode
            // each time that happens.
            if (edCliente->text().trimmed().isEmpty() && !m_man->Promociones().tPromociones.Vacio()
                && !m_man->Promociones().tPromociones.Valor(QStringLiteral("CLIENTE")).isNull())
                ElegirCliente(QString());
        });
    });

    paginasPromocion = new QTabWidget(derecha);
    // ---- "Art. Promocionados"
    auto *articulos = new QWidget(paginasPromocion);
    auto *vArt = new QVBoxLayout(articulos);
    rejillaPromocionados = new TnxDBGrid(articulos);
    rejillaPromocionados->setObjectName(QStringLiteral("RejillaArticulosPromocionados"));
    rejillaPromocionados->setDataSource(&d.tArticulosPromocionados);
    rejillaPromocionados->setColumnas({{QStringLiteral("CODIGOARTICULO"), 80, QStringLiteral("Código")},
                                       {QStringLiteral("NOMBREARTICULO"), 220, QStringLiteral("Artículo")},
                                       {QStringLiteral("CANTIDAD"), 70, QStringLiteral("Cantidad Cajas")},
                                       {QStringLiteral("PROPORCIONAL_SN"), 70, QStringLiteral("Proporcional")}});
    rejillaPromocionados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejillaPromocionados->setMaximumHeight(110);
    vArt->addWidget(rejillaPromocionados);
    m_enlacePromocionado = new EnlaceCampos(d.tArticulosPromocionados, this);
    auto *fArt = new QFormLayout;
    edArticuloPromocionado = lookup(articulos, LookupPromociones::Articulos);
    m_enlacePromocionado->mostrarTexto(edArticuloPromocionado, QStringLiteral("CODIGOARTICULO"));
    auto *nombreArticulo = new QLabel(articulos);
    m_enlacePromocionado->etiqueta(nombreArticulo, QStringLiteral("NOMBREARTICULO"));
    nombreArticulo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *cantidad = new QLineEdit(articulos);
    m_enlacePromocionado->numero(cantidad, QStringLiteral("CANTIDAD"));
    auto *proporcional = new QCheckBox(QStringLiteral("Proporcional"), articulos);
    m_enlacePromocionado->casilla(proporcional, QStringLiteral("PROPORCIONAL_SN"));
    auto *notas = new QLineEdit(articulos);
    m_enlacePromocionado->texto(notas, QStringLiteral("OBSERVACIONES"));
    auto *filaArt = new QHBoxLayout;
    filaArt->addWidget(edArticuloPromocionado);
    filaArt->addWidget(nombreArticulo, 1);
    fArt->addRow(QStringLiteral("Código"), filaArt);
    auto *filaCant = new QHBoxLayout;
    filaCant->addWidget(cantidad);
    filaCant->addWidget(proporcional);
    filaCant->addStretch(1);
    fArt->addRow(QStringLiteral("Cantidad Cajas"), filaCant);
    fArt->addRow(QStringLiteral("Observaciones"), notas);
    vArt->addLayout(fArt);
    auto *btnConfirmarArt = new QPushButton(QStringLiteral("Confirmar Artículo Prom."), articulos);
    vArt->addWidget(btnConfirmarArt, 0, Qt::AlignRight);
    connect(btnConfirmarArt, &QPushButton::clicked, this, [this] { Proteger([&] { ConfirmarArticuloPromocionado(); }); });
    // Entering the article lookup: the promotion is posted first (its key
    // is drawn then), and a row is added past the last one.
    edArticuloPromocionado->installEventFilter(this);
    connect(edArticuloPromocionado, &TnxDBEditLookup::OnConfirmarCambios, this, [this] {
        Proteger([&] {
            TnxRxMemoryData &r = edArticuloPromocionado->Resultado();
            TnxIBDataSet &a = m_man->Promociones().tArticulosPromocionados;
            // Unlike the promotion's own set, this one may still be closed, so Activo is tested
            // too. A row appended on entering the field is already in edit mode and simply
            // receives the article.
            if (!a.Editando() && a.Activo() && !a.Vacio())
                a.Edit();
            m_man->AsignarArticuloPromocionado(r.Valor(QStringLiteral("IDCARACTERISTICASARTICULO")),
                                               r.Valor(QStringLiteral("CODIGOARTICULO")), r.Valor(QStringLiteral("NOMBREARTICULO")));
        });
    });

    auto *grupoRegalos = new QGroupBox(QStringLiteral("    Artículos asociados a la Promoción"), articulos);
    auto *vReg = new QVBoxLayout(grupoRegalos);
    auto *filaReg = new QHBoxLayout;
    edArticuloRegalado = lookup(grupoRegalos, LookupPromociones::Articulos);
    auto *btnNuevoRegalo = new QPushButton(QStringLiteral("Añadir"), grupoRegalos);
    filaReg->addWidget(new QLabel(QStringLiteral("Cód. Artículo"), grupoRegalos));
    filaReg->addWidget(edArticuloRegalado);
    filaReg->addWidget(btnNuevoRegalo);
    filaReg->addStretch(1);
    vReg->addLayout(filaReg);
    rejillaRegalos = new TnxDBGrid(grupoRegalos);
    rejillaRegalos->setObjectName(QStringLiteral("RejillaArticulosRegalados"));
    rejillaRegalos->setDataSource(&d.tArticulosRegalados);
    rejillaRegalos->setColumnas({{QStringLiteral("CODIGOARTICULO"), 80, QStringLiteral("Cód. Artículo")},
                                 {QStringLiteral("NOMBREARTICULO"), 200, QStringLiteral("Artículo")},
                                 {QStringLiteral("CANTIDAD"), 70, QStringLiteral("Cantidad ~Cajas")},
                                 {QStringLiteral("PRECIO"), 70, QStringLiteral("Precio")},
                                 {QStringLiteral("DESCUENTO"), 60, QStringLiteral("% Dto.")},
                                 {QStringLiteral("CUENTACONTABLE"), 80, QStringLiteral("Cuenta ~Contable")},
                                 {QStringLiteral("COMISION_SN"), 60, QStringLiteral("Comisión")}});
    vReg->addWidget(rejillaRegalos, 1);
    vArt->addWidget(grupoRegalos, 1);
    connect(btnNuevoRegalo, &QPushButton::clicked, this, [this] { Proteger([&] { AnadirRegalo(); }); });
    connect(edArticuloRegalado, &TnxDBEditLookup::OnConfirmarCambios, this, [this] {
        Proteger([&] {
            TnxRxMemoryData &r = edArticuloRegalado->Resultado();
            TnxIBDataSet &g = m_man->Promociones().tArticulosRegalados;
            // With no row pending, the article goes into the current gift row, which is put in
            // edit for it. To get a new line instead, "Añadir" must append one before the article
            // is chosen.
            if (!g.Editando() && g.Activo() && !g.Vacio())
                g.Edit();
            m_man->AsignarArticuloRegalado(r.Valor(QStringLiteral("IDCARACTERISTICASARTICULO")),
                                           r.Valor(QStringLiteral("CODIGOARTICULO")), r.Valor(QStringLiteral("NOMBREARTICULO")));
        });
    });
    for (QWidget *w : {static_cast<QWidget *>(cantidad), static_cast<QWidget *>(notas)})
        connect(static_cast<QLineEdit *>(w), &QLineEdit::editingFinished, this, [this] {
            Proteger([&] { m_man->GrabarRegaloSinErrores(); });
        });
    paginasPromocion->addTab(articulos, QStringLiteral("Art. Promocionados"));

    // ---- "Estadisticas"
    auto *estadisticas = new QWidget(paginasPromocion);
    auto *vEst = new QVBoxLayout(estadisticas);
    vEst->addWidget(GrupoTotales(QStringLiteral("  Resúmen de la Promoción  "), *m_enlacePromocion, estadisticas));
    auto *btnRegenerar = new QPushButton(QStringLiteral("Regenerar Estadísticas"), estadisticas);
    vEst->addWidget(btnRegenerar, 0, Qt::AlignLeft);
    vEst->addStretch(1);
    connect(btnRegenerar, &QPushButton::clicked, this, [this] { Proteger([&] { RegenerarEstadisticas(); }); });
    paginasPromocion->addTab(estadisticas, QStringLiteral("Estadisticas"));
    // Connected after both tabs are in place: adding the first tab changes the current index,
    // which would otherwise call GrabarPendientes while the window is still being built. From then
    // on, switching between the tabs posts pending changes first.
    connect(paginasPromocion, &QTabWidget::currentChanged, this, [this](int) { Proteger([&] { m_man->GrabarPendientes(); }); });
    vDer->addWidget(paginasPromocion, 1);
    vDer->addWidget(new QLabel(RecordatorioCajas, derecha));
    // Extra width goes to the promotion, while the list has no stretch of its own.
    division->setStretchFactor(1, 2);

    auto *nav = BarraNavegador(ficha, {{QStringLiteral("Añadir"), [this] { Anadir(); }},
                                       {QStringLiteral("Borrar"), [this] { Borrar(); }},
                                       {QStringLiteral("Editar"), [this] { Editar(); }},
                                       {QStringLiteral("Confirmar"), [this] { Confirmar(); }},
                                       {QStringLiteral("Cancelar"), [this] { Cancelar(); }},
                                       {QStringLiteral("Actualizar"), [this] { Actualizar(); }},
                                       {QStringLiteral("Duplicar"), [this] { menuDuplicar(); }},
                                       {QStringLiteral("Campañas"), [this] { AbrirCampanias(); }},
                                       {QStringLiteral("Ayuda"), [this] { ayuda(); }},
                                       {QStringLiteral("Cerrar"), [this] { reject(); }}});
    vFicha->addLayout(nav);
    // Gives the fields their first state before a promotion is loaded; alCambiarFilaLista repeats
    // both calls after each load.
    m_enlacePromocion->mostrar();
    m_enlacePromocionado->mostrar();
    return ficha;
}

// Embeds the query page and keeps direct pointers to its controls, which still belong to the page.
// The page supplies the filter and signals when to apply it or open a row; running the query and
// moving to the promotion are done by this form.
QWidget *TFormPromociones::construirConsultar()
{
    auto *pagina = new PaginaConsultaPromociones(*m_man, true, paginas);
    m_consulta = pagina;
    rejillaConsulta = pagina->rejilla;
    edConCampania = pagina->edCampania;
    chkConTodasCampanias = pagina->chkTodasCampanias;
    chkSoloActivas = pagina->chkSoloActivas;
    chkTodasInicio = pagina->chkTodasInicio;
    chkTodasFin = pagina->chkTodasFin;
    edConDesde = pagina->edDesde;
    edConHasta = pagina->edHasta;
    rbTodas = pagina->rbTodas;
    rbGenericas = pagina->rbGenericas;
    rbCliente = pagina->rbCliente;
    rbPromocionado = pagina->rbPromocionado;
    rbRegalado = pagina->rbRegalado;
    edInicioDesde = pagina->edInicioDesde;
    edInicioHasta = pagina->edInicioHasta;
    edFinDesde = pagina->edFinDesde;
    edFinHasta = pagina->edFinHasta;
    // This button is added by the form, not by the page. It starts disabled because there are no
    // query results to work on yet.
    btnCambiarPrecio = new QPushButton(QStringLiteral("Cambiar Precio Regalos"), pagina);
    btnCambiarPrecio->setEnabled(false);
    pagina->filaBotones->addWidget(btnCambiarPrecio);
    connect(pagina, &PaginaConsultaPromociones::aplicar, this, [this] { Proteger([&] { AplicarSeleccion(); }); });
    connect(btnCambiarPrecio, &QPushButton::clicked, this, [this] { Proteger([&] { CambiarPrecioRegalos(); }); });
    connect(pagina, &PaginaConsultaPromociones::filaElegida, this, [this](int fila) { Proteger([&] { AbrirFilaConsulta(fila); }); });
    // Follows the dataset itself, so the button is also brought up to date when the query is
    // reopened or reset by something other than AplicarSeleccion.
    connect(&m_man->qConsultaPromociones, &TnxConjuntoDatos::reiniciado, this, [this] { actualizarBotonPrecio(); });
    return pagina;
}

void TFormPromociones::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        ayuda();
        return;
    }
    // F8 and Insert act on gift lines, so they count just when the gift grid has the focus.
    // Elsewhere they fall through to QDialog, which also handles Escape and Enter.
    if (e->key() == Qt::Key_F8 && rejillaRegalos->hasFocus()) {
        Proteger([&] { BorrarRegalo(); });
        return;
    }
    if (e->key() == Qt::Key_Insert && rejillaRegalos->hasFocus()) {
        Proteger([&] { AnadirRegalo(); });
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFormPromociones::eventFilter(QObject *o, QEvent *e)
{
    if (o == edArticuloPromocionado && e->type() == QEvent::FocusIn)
        Proteger([&] { alEntrarArticuloPromocionado(); });
    // The event is passed on, not consumed: the lookup still has to receive its focus.
    return QDialog::eventFilter(o, e);
}

// Makes sure the article lookup has a row to write to. Focus can enter the field many times, so
// the method must be harmless when repeated: it appends a row just when the promotion has none.
// With two articles already there it leaves the current one in place, and the next choice edits
// it.
void TFormPromociones::alEntrarArticuloPromocionado()
{
    m_man->GrabarPromocionSinErrores();
    const int id = idPromocionActual();
    // If the promotion is still in edit mode after the attempt to post it, it was not saved.
    // Articles can't hang from it yet, so nothing is opened or appended.
    if (id == 0 || m_man->Promociones().tPromociones.Editando())
        return;
    TnxIBDataSet &a = m_man->Promociones().tArticulosPromocionados;
    if (a.Editando())
        return;
    // The open rows may belong to the promotion shown before. An empty set has no PROMOCION to
    // compare, so it is opened again as well; for example, rows of promotion 12 are replaced when
    // the current id is 15.
    if (!a.Activo() || a.Vacio() || a.Valor(QStringLiteral("PROMOCION")).toInt() != id)
        m_man->Promociones().AbrirArticulosPromocionados(id);
    if (a.Vacio())
        a.Append();
}

void TFormPromociones::ayuda()
{
    TFormAyudaRapida a(this);
    a.AnadirTitulo(TituloAyudaPromociones);
    a.AnadirTexto(TextoAyudaPromociones);
    a.exec();
}

int TFormPromociones::idPromocionActual() const
{
    const TnxIBDataSet &p = m_man->Promociones().tPromociones;
    // Returns 0 for "no promotion", which callers test before using the id. That covers a closed
    // set, one without a current row and a row whose key is still null, since a null value
    // converts to 0.
    return p.Activo() && p.FilaActual() >= 0 ? p.Valor(QStringLiteral("IDPROMOCIONES")).toInt() : 0;
}

void TFormPromociones::alCambiarFilaLista(int fila)
{
    // Loading another promotion over one being edited would lose the changes, and during a list
    // refresh the current row is passing through states that shouldn't be shown. A row of -1 means
    // the list has no current row.
    if (fila < 0 || m_man->RefrescandoDatosListaPromociones || m_man->Promociones().tPromociones.Editando())
        return;
    m_man->MostrarPromocionLista();
    m_enlacePromocion->mostrar();
    m_enlacePromocionado->mostrar();
}

void TFormPromociones::ElegirFilaLista(int fila)
{
    if (!m_man->PuedeCambiarPromocion()) {
        // The list stays on the promotion being edited.
        m_man->LocalizarEnLista(idPromocionActual());
        return;
    }
    // Nothing is shown from here: moving the row fires filaActualCambiada, and its handler loads
    // the promotion.
    m_man->qListaPromociones.IrA(fila);
}

void TFormPromociones::MarcarTodas(bool todas)
{
    // The box has already changed when this runs, so a refusal must put it back. Its signals are
    // blocked because setChecked would otherwise call this method again with the opposite value.
    if (!m_man->PuedeCambiarPromocion()) {
        const QSignalBlocker b(chkTodas);
        chkTodas->setChecked(!todas);
        return;
    }
    ActivarControl(edCampaniaLista, todas);
    // Unticking doesn't choose a campaign. The selection is normally still the 0 set when the box
    // was ticked, so the list keeps showing every campaign until one is confirmed in the lookup.
    if (todas)
        m_man->IdCampaniaSeleccion = 0;
    m_man->AbrirQueryListaPromocionesCampania(m_man->IdCampaniaSeleccion, true);
    alCambiarFilaLista(m_man->qListaPromociones.FilaActual());
}

void TFormPromociones::ElegirCampaniaLista(const QString &codigo)
{
    if (chkTodas->isChecked())
        chkTodas->setChecked(false);
    // Unticking runs MarcarTodas through the toggled signal, and MarcarTodas ticks the box again
    // when the promotion can't be left. A box that is still ticked therefore means a refusal, and
    // the campaign must not be loaded.
    if (chkTodas->isChecked())
        return;
    edCampaniaLista->CargarDataSetResultadoSinVentana(codigo, true);
}

void TFormPromociones::OrdenarLista(const QString &campo, bool ascendente)
{
    if (!m_man->PuedeCambiarPromocion())
        return;
    // The fields are refreshed just when the sort was carried out, as sorting may leave another
    // row current.
    if (m_man->OrdenarListaPromociones(campo, ascendente))
        alCambiarFilaLista(m_man->qListaPromociones.FilaActual());
}

// Shows a given promotion, first looking in the list as it is so that the user's campaign filter
// is kept when possible. If the second search fails too, whatever row is current gets shown.
void TFormPromociones::PosicionarEn(int IdPromocion)
{
    if (!m_man->LocalizarEnLista(IdPromocion)) {
        // Not among the list's campaigns: every campaign.
        const QSignalBlocker b(chkTodas);
        // With the signals blocked MarcarTodas doesn't run, so its work is done here by hand and
        // the list is opened once, not twice.
        chkTodas->setChecked(true);
        ActivarControl(edCampaniaLista, true);
        m_man->IdCampaniaSeleccion = 0;
        m_man->AbrirQueryListaPromocionesCampania(0, true);
        m_man->LocalizarEnLista(IdPromocion);
    }
    alCambiarFilaLista(m_man->qListaPromociones.FilaActual());
}

// An empty code makes the promotion generic by assigning a null customer; another code is resolved
// by the lookup without opening its window. The editingFinished handler of the customer field uses
// the empty case.
void TFormPromociones::ElegirCliente(const QString &codigo)
{
    TnxIBDataSet &p = m_man->Promociones().tPromociones;
    if (codigo.trimmed().isEmpty()) {
        if (!p.Editando() && !p.Vacio())
            p.Edit();
        m_man->AsignarCliente(QVariant(), QVariant(), QVariant());
        edCliente->clear();
        return;
    }
    edCliente->CargarDataSetResultadoSinVentana(codigo, true);
}

void TFormPromociones::ElegirCampania(const QString &codigo)
{
    edCampania->CargarDataSetResultadoSinVentana(codigo, true);
}

void TFormPromociones::ElegirArticuloPromocionado(const QString &codigo)
{
    // Choosing from code doesn't move the focus, so the preparation that FocusIn would trigger is
    // done here.
    alEntrarArticuloPromocionado();
    edArticuloPromocionado->CargarDataSetResultadoSinVentana(codigo, true);
}

void TFormPromociones::ElegirArticuloRegalado(const QString &codigo)
{
    edArticuloRegalado->CargarDataSetResultadoSinVentana(codigo, true);
}

// Appends a gift line. The promotion is posted first because the line needs its key, and without
// an id nothing is added. The gift set is then brought to this promotion, and a line still pending
// is posted before the new one is appended.
void TFormPromociones::AnadirRegalo()
{
    m_man->GrabarPromocionSinErrores();
    const int id = idPromocionActual();
    if (id == 0)
        return;
    TnxIBDataSet &g = m_man->Promociones().tArticulosRegalados;
    if (!g.Activo() || g.Vacio() || g.Valor(QStringLiteral("PROMOCION")).toInt() != id)
        m_man->Promociones().AbrirArticulosRegalados(id);
    m_man->GrabarRegaloSinErrores();
    g.Append();
    edArticuloRegalado->setFocus();
}

void TFormPromociones::BorrarRegalo()
{
    TnxIBDataSet &g = m_man->Promociones().tArticulosRegalados;
    if (!g.Activo() || g.Vacio())
        return;
    if (PreguntaSiNo(TituloPromociones, ConfirmarBorradoLinea)) {
        if (g.Editando())
            g.Cancel();
        if (!g.Vacio())
            g.Delete();
    }
}

void TFormPromociones::ConfirmarArticuloPromocionado()
{
    m_man->ConfirmarArticuloPromocionado();
    m_enlacePromocion->mostrar();
}

void TFormPromociones::Anadir()
{
    if (!m_man->PuedeCambiarPromocion())
        return;
    TnxIBDataSet &p = m_man->Promociones().tPromociones;
    // The first promotion can be added with no list row ever shown, in which case the set is still
    // closed and Append would have nothing to work on.
    if (!p.Activo())
        m_man->Promociones().AbrirPromociones(m_man->IdCampaniaSeleccion, QStringLiteral("C"));
    p.Append();
    // Opening both detail sets for id 0 clears the articles of the promotion shown before, which
    // would otherwise stay on screen beside the new, unsaved one.
    m_man->Promociones().AbrirArticulosPromocionados(0);
    m_man->Promociones().AbrirArticulosRegalados(0);
    edCodigo->setFocus();
}

void TFormPromociones::Borrar()
{
    TnxIBDataSet &p = m_man->Promociones().tPromociones;
    if (!p.Activo() || p.Vacio() || p.Editando())
        return;
    if (!PreguntaSiNo(TituloPromociones, PreguntaBorrarPromocion))
        return;
    // Read before the delete, while the row still exists.
    const int campania = p.Valor(QStringLiteral("CAMPANIA")).toInt();
    p.Delete();
    // The list again, of the deleted row's campaign, in its default order.
    m_man->AbrirQueryListaPromocionesCampania(campania, true);
    alCambiarFilaLista(m_man->qListaPromociones.FilaActual());
}

void TFormPromociones::Editar()
{
    TnxIBDataSet &p = m_man->Promociones().tPromociones;
    if (p.Activo() && !p.Vacio() && !p.Editando())
        p.Edit();
}

void TFormPromociones::Confirmar()
{
    m_man->ConfirmarPromocion();
    m_enlacePromocion->mostrar();
}

// Drops pending changes from the details up to the promotion. The final reload depends on this
// order: alCambiarFilaLista does nothing while the promotion is in edit mode, so it must come
// after p.Cancel. After an abandoned new promotion, it brings back the one selected in the list.
void TFormPromociones::Cancelar()
{
    TnxIBDataSet &p = m_man->Promociones().tPromociones;
    if (m_man->Promociones().tArticulosRegalados.Editando())
        m_man->Promociones().tArticulosRegalados.Cancel();
    if (m_man->Promociones().tArticulosPromocionados.Editando())
        m_man->Promociones().tArticulosPromocionados.Cancel();
    if (p.Editando())
        p.Cancel();
    m_enlacePromocion->mostrar();
    alCambiarFilaLista(m_man->qListaPromociones.FilaActual());
}

void TFormPromociones::Actualizar()
{
    if (!m_man->PuedeCambiarPromocion())
        return;
    // The id is taken before the list is reopened, because reopening can move to another row. With
    // it the user stays on the same promotion after the filter is reset to every campaign.
    const int id = idPromocionActual();
    {
        const QSignalBlocker b(chkTodas);
        chkTodas->setChecked(true);
        ActivarControl(edCampaniaLista, true);
    }
    m_man->IdCampaniaSeleccion = 0;
    m_man->AbrirQueryListaPromocionesCampania(0, true);
    if (id != 0)
        m_man->LocalizarEnLista(id);
    alCambiarFilaLista(m_man->qListaPromociones.FilaActual());
}

void TFormPromociones::RegenerarEstadisticas()
{
    const int id = idPromocionActual();
    // The promotion is reloaded afterwards to show its new totals, which would discard changes
    // still being typed; nor is there anything to compute without an id.
    if (id == 0 || m_man->Promociones().tPromociones.Editando())
        return;
    m_man->RegenerarPromocion(id);
    // The totals on screen are the ones just computed.
    const int campania = m_man->Promociones().tPromociones.Valor(QStringLiteral("CAMPANIA")).toInt();
    m_man->MostrarPromocion(campania, id);
    m_enlacePromocion->mostrar();
}

void TFormPromociones::menuDuplicar()
{
    QMenu menu(this);
    QAction *una = menu.addAction(QStringLiteral("Duplicar la promoción seleccionada"));
    QAction *cliente = menu.addAction(QStringLiteral("Duplicar las promociones del cliente al resto de clientes"));
    // exec returns null when the menu is dismissed, which matches neither action, so nothing
    // happens.
    QAction *elegida = menu.exec(QCursor::pos());
    if (elegida == una)
        DuplicarPromocionSeleccionada();
    else if (elegida == cliente)
        DuplicarPromocionesCliente();
}

void TFormPromociones::DuplicarPromocionSeleccionada()
{
    if (!m_man->PuedeDuplicarPromocion() || idPromocionActual() == 0)
        return;
    TFormDuplicarPromocion f(*m_man, this);
    f.exec();
    // The dialog can make several copies before it closes; the list moves to the last one. The
    // result of exec isn't used, because copies made earlier exist even if the window is then
    // cancelled.
    if (f.UltimaCopia() != 0)
        PosicionarEn(f.UltimaCopia());
}

void TFormPromociones::DuplicarPromocionesCliente()
{
    if (!m_man->PuedeDuplicarPromocion())
        return;
    const TnxIBDataSet &p = m_man->Promociones().tPromociones;
    // A generic promotion has a null CLIENTE, which converts to 0, so the dialog opens with no
    // source customer and waits for one to be picked.
    const int cliente = p.FilaActual() >= 0 ? p.Valor(QStringLiteral("CLIENTE")).toInt() : 0;
    TFormDuplicarPromocionesCliente f(*m_man, cliente, this);
    f.exec();
    if (f.UltimaCopia() != 0)
        PosicionarEn(f.UltimaCopia());
}

void TFormPromociones::AbrirCampanias()
{
    TFormCampanias f(*m_man, this);
    f.exec();
}

void TFormPromociones::AplicarSeleccion()
{
    // The filter is read from the page's controls at this moment, so changes made there have no
    // effect on the results until they are applied.
    m_man->AbrirConsultaPromociones(m_consulta->Filtro());
    actualizarBotonPrecio();
}

void TFormPromociones::actualizarBotonPrecio()
{
    btnCambiarPrecio->setEnabled(m_man->qConsultaPromociones.Activo() && !m_man->qConsultaPromociones.Vacio());
}

void TFormPromociones::CambiarPrecioRegalos()
{
    if (!m_man->qConsultaPromociones.Activo() || m_man->qConsultaPromociones.Vacio())
        return;
    TFormCambiarPrecioRegalos f(*m_man, this);
    f.exec();
    // Runs the query again with the page's filter so the grid reflects the new prices; a dialog
    // that was not completed leaves the results as they were.
    if (f.Completado())
        AplicarSeleccion();
}

// Takes the user from a query row to the promotion itself. A row with campaign 7 and id 42 unticks
// "Todas", sets IdCampaniaSeleccion to 7, opens the list of campaign 7, locates 42 in it, loads it
// and switches to the first tab.
void TFormPromociones::AbrirFilaConsulta(int fila)
{
    if (!m_man->PuedeCambiarPromocion())
        return;
    TnxConjuntoDatos &q = m_man->qConsultaPromociones;
    if (fila < 0 || fila >= q.NumFilas())
        return;
    // Both values are read by row number, so the query's current row doesn't have to be the chosen
    // one.
    const int campania = q.Valor(fila, q.IndiceCampo(QStringLiteral("CAMPANIA"))).toInt();
    const int id = q.Valor(fila, q.IndiceCampo(QStringLiteral("IDPROMOCIONES"))).toInt();
    // The list shows that row's campaign.
    {
        const QSignalBlocker b(chkTodas);
        chkTodas->setChecked(false);
        ActivarControl(edCampaniaLista, false);
    }
    // This just displays the code. The lookup isn't run, so the selection has to be set directly
    // on the next line.
    edCampaniaLista->setText(q.Valor(fila, q.IndiceCampo(QStringLiteral("CODIGOCAMPANIA"))).toString());
    m_man->IdCampaniaSeleccion = campania;
    m_man->AbrirQueryListaPromocionesCampania(campania, true);
    m_man->LocalizarEnLista(id);
    alCambiarFilaLista(m_man->qListaPromociones.FilaActual());
    paginas->setCurrentIndex(0);
}

// Registers how the two windows are opened, without creating either. ::Datos() is called inside
// the lambdas, so it is needed when a window opens and not at registration. The id given by the
// host becomes IdBuscar, where 0 means the first promotion in the list.
void RegistrarFormPromociones()
{
    RegistroVentanas::RegistrarVentana(ClavesVentana::Promociones, [](int id) {
        Proteger([&] {
            TFormPromociones f(::Datos(), id, QApplication::activeWindow());
            f.exec();
        });
    });
    RegistroVentanas::RegistrarTile(ClavesVentana::Campanias, [] {
        Proteger([&] {
            // Opened on its own, the campaigns window has no promotions form to borrow from, so it
            // gets its own maintenance object with the campaigns already open. It is declared
            // before the form, which keeps a reference to it and is destroyed first.
            TMantenimientoPromociones man(::Datos());
            man.Promociones().AbrirCampanias();
            TFormCampanias f(man, QApplication::activeWindow());
            f.exec();
        });
    });
}
