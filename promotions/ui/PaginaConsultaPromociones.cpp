/*
 * Builds a row of filters above a results grid and turns the state of the widgets into a
 * FiltroConsultaPromociones. The page does not run the query itself: "Aplicar Selección" emits
 * aplicar(), and Filtro() gives the listener the values to search with. The grid shows
 * m_man.qConsultaPromociones, so the results appear through that dataset, and a click on a column
 * title asks for an order and passes it to m_man. A double click only reports the row through
 * filaElegida(). ConRegalos, fixed at construction, decides the gift columns, the gift choice and
 * one flag of the filter.
 */
#include "promotions/ui/PaginaConsultaPromociones.h"
#include "promotions/ui/ControlesPromociones.h"
#include "db/ErroresBD.h"
#include "ui/common/ControlesEntrada.h"
#include "ui/common/ExportarExcel.h"
#include "ui/common/TnxDBEditLookup.h"
#include "ui/common/TnxDBGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

PaginaConsultaPromociones::PaginaConsultaPromociones(TMantenimientoPromociones &man, bool ConRegalos, QWidget *padre)
    : QWidget(padre), m_man(man), m_conRegalos(ConRegalos)
{
    auto *v = new QVBoxLayout(this);
    auto *filtros = new QHBoxLayout;

    auto *gCampania = new QGroupBox(QStringLiteral("Campaña"), this);
    auto *fCampania = new QVBoxLayout(gCampania);
    edCampania = new TnxDBEditLookup(gCampania);
    ConfigurarLookupPromociones(*edCampania, LookupPromociones::Campanias);
    chkTodasCampanias = new QCheckBox(QStringLiteral("Todas"), gCampania);
    chkTodasCampanias->setChecked(true);
    fCampania->addWidget(edCampania);
    fCampania->addWidget(chkTodasCampanias);
    EnlazarTodos(chkTodasCampanias, {edCampania});
    filtros->addWidget(gCampania);

    auto *gTipo = new QGroupBox(QStringLiteral("Promociones"), this);
    auto *vTipo = new QVBoxLayout(gTipo);
    rbTodas = new QRadioButton(QStringLiteral("Todas"), gTipo);
    rbGenericas = new QRadioButton(QStringLiteral("Genéricas"), gTipo);
    rbCliente = new QRadioButton(QStringLiteral("Específicas de Cliente"), gTipo);
    rbPromocionado = new QRadioButton(ConRegalos ? QStringLiteral("Artículo Promocionado") : QStringLiteral("Específicas del Artículo"),
                                      gTipo);
    rbRegalado = new QRadioButton(QStringLiteral("Artículo Regalado"), gTipo);
    // The button is created in both modes and only hidden without gifts, so the loops below and
    // Filtro() can use the pointer without a null test.
    rbRegalado->setVisible(ConRegalos);
    rbTodas->setChecked(true);
    for (QRadioButton *r : {rbTodas, rbGenericas, rbCliente, rbPromocionado, rbRegalado})
        vTipo->addWidget(r);
    auto *rango = new QWidget(gTipo);
    auto *fRango = new QFormLayout(rango);
    edDesde = new QLineEdit(rango);
    edHasta = new QLineEdit(rango);
    fRango->addRow(QStringLiteral("Desde"), edDesde);
    fRango->addRow(QStringLiteral("Hasta"), edHasta);
    ControlesEntrada::EnlazarDesdeHasta(edDesde, edHasta);
    vTipo->addWidget(rango);
    // Hidden by hand because rbTodas was checked before the connections below exist, so no toggled
    // signal sets the first state.
    rango->setVisible(false);
    // The code range shows only for the choices that take one.
    for (QRadioButton *r : {rbTodas, rbGenericas, rbCliente, rbPromocionado, rbRegalado})
        connect(r, &QRadioButton::toggled, this, [this, rango] {
            // Choosing a button toggles two of them, the old one off and the new one on, so this
            // runs twice for one click. It reads the state of the three buttons instead of the one
            // that sent the signal, so the last run leaves the right result whichever comes first.
            rango->setVisible(rbCliente->isChecked() || rbPromocionado->isChecked() || rbRegalado->isChecked());
        });
    filtros->addWidget(gTipo);

    // Builds one group of dates and returns its widgets through the references to pointers, which
    // is how the page's members get set. It also adds the group to filtros, so the order of the
    // two calls below is the order on screen. It captures locals by reference and must not be kept
    // beyond the constructor.
    auto rangoFechas = [&](const QString &titulo, QCheckBox *&todas, QDateEdit *&d, QDateEdit *&h) {
        auto *g = new QGroupBox(titulo, this);
        auto *f = new QFormLayout(g);
        todas = new QCheckBox(QStringLiteral("Todas"), g);
        todas->setChecked(true);
        d = CampoFecha(g);
        h = CampoFecha(g);
        // Both ends start today, so unticking "Todas" without touching the dates asks for that
        // single day.
        d->setDate(QDate::currentDate());
        h->setDate(QDate::currentDate());
        f->addRow(todas);
        f->addRow(QStringLiteral("Desde"), d);
        f->addRow(QStringLiteral("Hasta"), h);
        EnlazarTodos(todas, {d, h});
        ControlesEntrada::EnlazarDesdeHasta(d, h);
        filtros->addWidget(g);
    };
    rangoFechas(QStringLiteral("Fecha Inicio"), chkTodasInicio, edInicioDesde, edInicioHasta);
    rangoFechas(QStringLiteral("Fecha Fin"), chkTodasFin, edFinDesde, edFinHasta);
    v->addLayout(filtros);

    auto *fila = filaBotones = new QHBoxLayout;
    chkSoloActivas = new QCheckBox(QStringLiteral("SOLO Promociones en vigor (activas)"), this);
    chkSoloActivas->setChecked(true);
    btnAplicar = new QPushButton(QStringLiteral("Aplicar Selección"), this);
    btnExcel = new QPushButton(QStringLiteral("Excel"), this);
    fila->addWidget(chkSoloActivas);
    fila->addStretch(1);
    fila->addWidget(btnAplicar);
    fila->addWidget(btnExcel);
    v->addLayout(fila);

    rejilla = new TnxDBGrid(this);
    // The name goes with the set of columns: nine without gifts, thirteen with them.
    rejilla->setObjectName(ConRegalos ? QStringLiteral("RejillaConsultaPromociones") : QStringLiteral("RejillaConsultaAbiertas"));
    rejilla->setDataSource(&m_man.qConsultaPromociones);
    QList<ColumnaRejilla> columnas = {{QStringLiteral("CODIGOCAMPANIA"), 60, QStringLiteral("Cód. ~Campaña")},
                                      {QStringLiteral("CODIGO"), 60, QStringLiteral("Cód. ~Promoción")},
                                      {QStringLiteral("NOMBRE"), 160, QStringLiteral("Promoción")},
                                      {QStringLiteral("CODIGOCLIENTE"), 70, QStringLiteral("Cód. Cliente")},
                                      {QStringLiteral("NOMBRECLIENTE"), 160, QStringLiteral("Cliente")},
                                      {QStringLiteral("FECHA_INICIO"), 80, QStringLiteral("Fecha Inicio")},
                                      {QStringLiteral("FECHA_FIN"), 80, QStringLiteral("Fecha Fin")},
                                      {QStringLiteral("CODIGOARTICULO"), 70, QStringLiteral("Cód. Art. ~Promocionado")},
                                      {QStringLiteral("NOMBREARTICULO"), 160, QStringLiteral("Artículo Promocionado")}};
    if (ConRegalos)
        columnas += {{QStringLiteral("CODIGOARTICULOREGALO"), 70, QStringLiteral("Cód. Art. ~Regalado")},
                     {QStringLiteral("NOMBREARTICULOREGALO"), 160, QStringLiteral("Artículo Regalado")},
                     {QStringLiteral("PRECIO"), 60, QStringLiteral("Precio")},
                     {QStringLiteral("DESCUENTO"), 60, QStringLiteral("% Dto.")}};
    rejilla->setColumnas(columnas);
    rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejilla->setAlternatingRowColors(true);
    v->addWidget(rejilla, 1);
    connect(btnAplicar, &QPushButton::clicked, this, [this] { emit aplicar(); });
    connect(btnExcel, &QPushButton::clicked, this, [this] { Proteger([&] { ExportarExcel(rejilla); }); });
    // Only the row number of the grid is sent; the listener has to find the promotion on that row.
    connect(rejilla, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) { emit filaElegida(i.row()); });
    rejilla->horizontalHeader()->setSectionsClickable(true);
    connect(rejilla->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) {
        Proteger([&] {
            // The click gives a section number, which is turned into the field to sort by and the
            // title to show in the question. A section without a field is ignored.
            const auto [campo, etiqueta] = ColumnaRejillaEn(rejilla, s);
            if (campo.isEmpty())
                return;
            const int r = PreguntarOrden(this, etiqueta);
            // A negative answer keeps the present order. An answer of 1 passes true as the second
            // argument and 0 passes false.
            if (r >= 0)
                m_man.OrdenarConsultaPromociones(campo, r == 1);
        });
    });
}

// Takes a snapshot of the widgets without checking it. Codes and dates are copied even when their
// "Todas" box is ticked, so the reader of the filter must look at the matching flag before using
// them. On an untouched page the three "Todas" flags and SoloActivas are true and the type is
// Todas. Codes are trimmed, so " 12 " becomes "12".
FiltroConsultaPromociones PaginaConsultaPromociones::Filtro() const
{
    using T = FiltroConsultaPromociones::Tipo;
    FiltroConsultaPromociones f;
    f.TodasCampanias = chkTodasCampanias->isChecked();
    f.CodigoCampania = edCampania->text().trimmed();
    // The five buttons share the parent gTipo, so Qt lets just one be checked and the order of the
    // tests does not matter. If none of the four tested is checked, the type is Todas.
    f.tipo = rbGenericas->isChecked() ? T::Genericas
        : rbCliente->isChecked()      ? T::EspecificasCliente
        : rbPromocionado->isChecked() ? T::ArticuloPromocionado
        : rbRegalado->isChecked()     ? T::ArticuloRegalado
                                      : T::Todas;
    f.Desde = edDesde->text().trimmed();
    f.Hasta = edHasta->text().trimmed();
    f.TodasFechasInicio = chkTodasInicio->isChecked();
    f.InicioDesde = edInicioDesde->date();
    f.InicioHasta = edInicioHasta->date();
    f.TodasFechasFin = chkTodasFin->isChecked();
    f.FinDesde = edFinDesde->date();
    f.FinHasta = edFinHasta->date();
    f.SoloActivas = chkSoloActivas->isChecked();
    // The flag is the reverse of m_conRegalos: a page built without gifts sends true.
    f.SinRegalosTodosLosTipos = !m_conRegalos;
    return f;
}
