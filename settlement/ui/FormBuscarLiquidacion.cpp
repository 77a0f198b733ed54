/*
 * Lists settlements in a choice grid and hands back either the id of one or a request for a new
 * one. Buscar() reads the filter controls, queries the data object and copies the result into the
 * memory table m_lista, which the grid shows. The first search and the button counts wait for the
 * show event. The outcome is left in m_elegida and m_nueva, which the caller reads after exec()
 * returns accepted.
 */
#include "settlement/ui/FormBuscarLiquidacion.h"
#include "settlement/DatosLiquidaciones.h"
#include "settlement/MensajesLiquidaciones.h"
#include "settlement/ui/ColumnasLiquidacion.h"
#include "core/Reloj.h"
#include "db/ErroresBD.h"
#include "db/TnxCampo.h"
#include "ui/common/ControlesEntrada.h"
#include "ui/common/TnxDBGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

// Builds the table and the controls without querying the database. The data object is kept by
// reference and must outlive the dialog.
TFormBuscarLiquidacion::TFormBuscarLiquidacion(TDatosLiquidaciones &datos, QWidget *padre)
    : QDialog(padre), m_datos(datos), m_lista(QStringLiteral("RxLiquidaciones"))
{
    setWindowTitle(MensajesLiquidaciones::TituloBuscar);
    setObjectName(QStringLiteral("FormBuscarLiquidacion"));
    // The order of these definitions matters: Buscar() stores its values by position and Aceptar()
    // reads the id from position 0. A field added or moved here needs the same change in both.
    m_lista.DefinirCampo(QStringLiteral("IDREPARTOSLIQUIDACION"), TipoCampo::Entero32);
    m_lista.DefinirCampo(QStringLiteral("FECHALIQUIDACION"), TipoCampo::FechaHora);
    for (const char *c : {"COBROEFECTIVO", "COBROTALONES", "SALIDAS", "TOTAL"})
        m_lista.DefinirCampo(QString::fromLatin1(c), TipoCampo::Doble);
    m_lista.DefinirCampo(QStringLiteral("LIQUIDACIONCERRADA"), TipoCampo::Entero16);
    m_lista.DefinirCampo(QStringLiteral("EMPRESA"), TipoCampo::Entero32);
    // Set before Abrir() so that it is in place for that opening. The date is shown without its
    // time and the four amounts carry a euro sign; the stored values keep their own types.
    m_lista.AntesDeAbrir = [](TnxConjuntoDatos &d) {
        d.SetnxCampo(QStringLiteral("FECHALIQUIDACION"), TipoVisualizacion::Fecha, -1, QString(), 0, 0, false, QString(), QString(), true);
        for (const char *c : {"COBROEFECTIVO", "COBROTALONES", "SALIDAS", "TOTAL"})
            d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::Numero, -1, QString(), 0, 2, true, QString(), QStringLiteral(" €"), true);
    };
    m_lista.Abrir();

    auto *raiz = new QVBoxLayout(this);
    auto *filtros = new QGridLayout;
    chPendientes = new QCheckBox(QStringLiteral("Pendientes de Liquidar"), this);
    chLiquidadas = new QCheckBox(QStringLiteral("Liquidadas"), this);
    chPendientes->setChecked(true);
    edDesde = new QDateEdit(Reloj::hoy(), this);
    edHasta = new QDateEdit(Reloj::hoy(), this);
    for (QDateEdit *e : {edDesde, edHasta}) {
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setCalendarPopup(true);
    }
    chTodas = new QCheckBox(QStringLiteral("Todas"), this);
    ControlesEntrada::EnlazarDesdeHasta(edDesde, edHasta);
    EnlazarTodos(chTodas, {edDesde, edHasta});
    // Ticked after the link is made, so the change goes through it, and the first search covers
    // pending settlements of whatever date.
    chTodas->setChecked(true);
    filtros->addWidget(chPendientes, 0, 0);
    filtros->addWidget(chLiquidadas, 1, 0);
    filtros->addWidget(new QLabel(QStringLiteral("Desde"), this), 0, 1);
    filtros->addWidget(edDesde, 0, 2);
    filtros->addWidget(new QLabel(QStringLiteral("Hasta"), this), 1, 1);
    filtros->addWidget(edHasta, 1, 2);
    filtros->addWidget(chTodas, 0, 3);
    btActualizar = new QPushButton(QStringLiteral("Actualizar Selección"), this);
    filtros->addWidget(btActualizar, 1, 3);
    raiz->addLayout(filtros);

    auto *estados = new QHBoxLayout;
    btPendientes = new QPushButton(this);
    btLiquidadas = new QPushButton(this);
    btNueva = new QPushButton(QStringLiteral("NUEVA LIQUIDACIÓN"), this);
    estados->addWidget(btPendientes);
    estados->addWidget(btLiquidadas);
    estados->addStretch();
    estados->addWidget(btNueva);
    raiz->addLayout(estados);

    // A double click or Enter runs the same Aceptar() as the button. The closed flag and the
    // company are stored in m_lista but have no column here.
    rejilla = ColumnasLiquidacion::RejillaEleccion(this, QStringLiteral("RejillaLiquidaciones"), m_lista,
                                                   {{QStringLiteral("IDREPARTOSLIQUIDACION"), 100, QStringLiteral(" Nº Liquidación ")},
                                                    {QStringLiteral("FECHALIQUIDACION"), 90, QStringLiteral("Fecha")},
                                                    {QStringLiteral("COBROEFECTIVO"), 100, QStringLiteral("€ Efectivo")},
                                                    {QStringLiteral("COBROTALONES"), 100, QStringLiteral("€ Talones")},
                                                    {QStringLiteral("SALIDAS"), 100, QStringLiteral("€ Salidas")},
                                                    {QStringLiteral("TOTAL"), 100, QStringLiteral("€ Total")}},
                                                   [this] { Aceptar(); });
    raiz->addWidget(rejilla, 1);

    auto *botones = new QHBoxLayout;
    btAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    btCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    botones->addStretch();
    botones->addWidget(btAceptar);
    botones->addWidget(btCerrar);
    raiz->addLayout(botones);
    resize(720, 480);

    connect(btActualizar, &QPushButton::clicked, this, [this] { Proteger([this] { Buscar(); }); });
    connect(btPendientes, &QPushButton::clicked, this, [this] { Proteger([this] { SoloEstado(false); }); });
    connect(btLiquidadas, &QPushButton::clicked, this, [this] { Proteger([this] { SoloEstado(true); }); });
    connect(btNueva, &QPushButton::clicked, this, [this] { NuevaLiquidacion(); });
    connect(btAceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
    // Rejecting leaves m_elegida at 0 and m_nueva at false, their initial values, which reads as
    // no choice.
    connect(btCerrar, &QPushButton::clicked, this, &QDialog::reject);
}

// The counts and the list are read when the window is shown and not in the constructor, so they
// are refreshed on a later show as well.
void TFormBuscarLiquidacion::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Proteger([this] {
        // Only the closing parenthesis is added here, so the message text has to end with the
        // opening one. State 0 counts the pending settlements and state 1 the closed ones.
        btPendientes->setText(MensajesLiquidaciones::PtesLiquidar + QString::number(m_datos.ContarLiquidaciones(0)) + QLatin1Char(')'));
        btLiquidadas->setText(MensajesLiquidaciones::Liquidadas + QString::number(m_datos.ContarLiquidaciones(1)) + QLatin1Char(')'));
        Buscar();
    });
    // The Enter shortcut of the grid answers only while the grid has the focus, so giving it the
    // focus lets the user accept the first row straight away.
    rejilla->setFocus();
}

// Rebuilds m_lista from the current state of the filter controls. It does not touch m_elegida or
// m_nueva, so searching again does not count as a choice.
void TFormBuscarLiquidacion::Buscar()
{
    FiltroLiquidaciones f;
    f.Pendientes = chPendientes->isChecked();
    f.Liquidadas = chLiquidadas->isChecked();
    // The dates go along even when this flag is set; the flag tells the query to take no notice of
    // them.
    f.TodasFechas = chTodas->isChecked();
    f.Desde = edDesde->date();
    f.Hasta = edHasta->date();
    // The query comes before the table is emptied, so if it throws the previous list is still
    // there.
    const QVector<FilaLiquidacion> filas = m_datos.Liquidaciones(f);
    m_lista.Vaciar();
    for (const FilaLiquidacion &l : filas) {
        m_lista.Append();
        // The values follow the order in which the constructor defined the fields, from the id at
        // 0 to the company at 7. An invalid date is stored as a null value instead of an invalid
        // date object.
        const QVariantList v{l.Id, l.Fecha.isValid() ? QVariant(l.Fecha) : QVariant(), l.Efectivo, l.Talones, l.Salidas, l.Total,
                             l.Cerrada, l.Empresa};
        for (int c = 0; c < v.size(); ++c)
            m_lista.SetValor(c, v.at(c));
        m_lista.Post();
    }
    // The first row becomes current, so Enter or "Aceptar" takes it unless the user moves. An
    // empty result has no row 0 to point at.
    if (!filas.isEmpty()) {
        m_lista.Primero();
        rejilla->setCurrentIndex(rejilla->model()->index(0, 0));
    }
}

// Works through the visible check boxes, so the screen shows the filter in force and a later
// "Actualizar Selección" repeats it. With cerradas false, "Pendientes" is ticked and "Liquidadas"
// cleared; with true, the reverse.
void TFormBuscarLiquidacion::SoloEstado(bool cerradas)
{
    chPendientes->setChecked(!cerradas);
    chLiquidadas->setChecked(cerradas);
    chTodas->setChecked(true);
    Buscar();
}

// Shared by the button, the double click and Enter. With rows in the list it always ends in
// accept().
void TFormBuscarLiquidacion::Aceptar()
{
    // An empty list chooses nothing.
    if (m_lista.Vacio())
        return;
    // Falls back on the first row when the grid has no current cell. The grid row is used directly
    // as the row of m_lista, so both must stay in the same order; sorting only the view would
    // return the wrong id.
    const int fila = rejilla->currentIndex().isValid() ? rejilla->currentIndex().row() : 0;
    m_elegida = m_lista.Valor(fila, 0).toInt();
    m_nueva = false;
    accept();
}

// Accepts with m_nueva set and the id at 0, so callers must test Nueva() before treating an id of
// 0 as no choice. The settlement itself is created by the caller.
void TFormBuscarLiquidacion::NuevaLiquidacion()
{
    m_nueva = true;
    m_elegida = 0;
    accept();
}
