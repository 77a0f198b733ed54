/*
 * Lets the user search for loads and hands the chosen load's id back to the caller. Filtro() turns
 * the controls into a FiltroRepartos, Buscar() passes it to TBusquedaRepartos, and the grid shows
 * that object's Lista(). The id then travels from the focused row through RepartoEnfocado() and
 * Aceptar() into m_resultado, which the two static functions return once exec() ends. The
 * constructor runs the counts and a first search itself, so the mode's ticks have to be in place
 * before that. Settlement mode fixes the state ticks and switches off everything that could change
 * them.
 */
#include "loads/ui/FormBuscarReparto.h"
#include "ui/common/ModeloBusqueda.h"
#include "loads/DatosRepartos.h"
#include "loads/MensajesMantenimiento.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/ErroresBD.h"
#include "db/Formatos.h"
#include "ui/common/ControlesEntrada.h"
#include "ui/common/TnxDBGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Kegs-only loads are drawn in their own colour.
class DelegadoBarriles : public QStyledItemDelegate {
public:
    // The delegate and the grid must look at the same search, because the row number is the key
    // that links a painted row to its load.
    DelegadoBarriles(TBusquedaRepartos &b, QObject *padre) : QStyledItemDelegate(padre), m_b(b) {}

protected:
    void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const override
    {
        // The base class fills the whole option, background included, so the colour has to be set
        // after it or it would be overwritten.
        QStyledItemDelegate::initStyleOption(o, i);
        if (m_b.SoloBarriles(i.row()))
            o->backgroundBrush = QColor(255, 220, 160);
    }

private:
    // Held by reference and not owned; the window keeps the search in m_busqueda.
    TBusquedaRepartos &m_b;
};
}

// m_rep is declared before m_busqueda in the class, and must stay so, because the search is built
// on *m_rep and members are initialised in declaration order.
TFormBuscarReparto::TFormBuscarReparto(TDatos &datos, bool ModoLiquidacion, QWidget *padre)
    : QDialog(padre), m_rep(std::make_unique<TDatosRepartos>(datos)), m_busqueda(std::make_unique<TBusquedaRepartos>(*m_rep)),
      m_liquidacion(ModoLiquidacion)
{
    setWindowTitle(MensajesMantenimiento::TituloBuscarReparto);
    setObjectName(QStringLiteral("FormBuscarReparto"));
    auto *raiz = new QVBoxLayout(this);

    auto *estados = new QGroupBox(QStringLiteral("Estado"), this);
    auto *le = new QHBoxLayout(estados);
    // Outside settlement mode none of the three boxes is ticked at the start, so the first search
    // goes out with the three state flags false.
    chPendientes = new QCheckBox(MensajesMantenimiento::EstadoPendientes, estados);
    chCargados = new QCheckBox(MensajesMantenimiento::EstadoCargados, estados);
    chLiquidados = new QCheckBox(MensajesMantenimiento::EstadoLiquidados, estados);
    for (QCheckBox *c : {chPendientes, chCargados, chLiquidados})
        le->addWidget(c);
    // Both buttons are made without a caption; ContarEstados() writes it together with the number
    // of loads.
    btPendientes = new QPushButton(this);
    btCargados = new QPushButton(this);
    le->addWidget(btPendientes);
    le->addWidget(btCargados);
    raiz->addWidget(estados);

    auto *filtros = new QGridLayout;
    int fila = 0;
    auto todos = [&](const QString &etiqueta, QLineEdit *&desde, QLineEdit **hasta) {
        auto *chk = new QCheckBox(QStringLiteral("Todos"), this);
        desde = new QLineEdit(this);
        filtros->addWidget(new QLabel(etiqueta, this), fila, 0);
        filtros->addWidget(desde, fila, 1);
        QList<QWidget *> controles{desde};
        if (hasta) {
            *hasta = new QLineEdit(this);
            filtros->addWidget(*hasta, fila, 2);
            controles << *hasta;
            ControlesEntrada::EnlazarDesdeHasta(desde, *hasta);
        }
        filtros->addWidget(chk, fila, 3);
        // Linked before it is ticked: setChecked() signals a change just once, and a link made
        // afterwards would miss it.
        EnlazarTodos(chk, controles);
        chk->setChecked(true);
        ++fila;
        return chk;
    };
    chRutas = todos(QStringLiteral("Ruta"), edRutaDesde, &edRutaHasta);
    chOrigen = todos(QStringLiteral("Almacén Origen"), edOrigen, nullptr);
    chDestino = todos(QStringLiteral("Almacén Destino"), edDestino, nullptr);
    chConductor = todos(QStringLiteral("Conductor"), edConductor, nullptr);
    for (int i = 0; i < 3; ++i)
        chAyudante[i] = todos(QStringLiteral("Ayudante %1").arg(i + 1), edAyudante[i], nullptr);
    chFechas = new QCheckBox(QStringLiteral("Todas"), this);
    edFechaDesde = new QDateEdit(this);
    edFechaHasta = new QDateEdit(this);
    for (QDateEdit *d : {edFechaDesde, edFechaHasta}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setDate(Reloj::ahora().date());
    }
    // This link also matters to FijarFechas(), which has to allow for the "from" date being copied
    // into the "to" date.
    ControlesEntrada::EnlazarDesdeHasta(edFechaDesde, edFechaHasta);
    filtros->addWidget(new QLabel(QStringLiteral("Fecha"), this), fila, 0);
    filtros->addWidget(edFechaDesde, fila, 1);
    filtros->addWidget(edFechaHasta, fila, 2);
    filtros->addWidget(chFechas, fila, 3);
    EnlazarTodos(chFechas, {edFechaDesde, edFechaHasta});
    chFechas->setChecked(true);
    auto *botonesFecha = new QHBoxLayout;
    // The number is how many days before today the range begins, and -1 lifts the date limit. On
    // 31 March "Semana" sets 24 to 31 March and "Mes" sets 1 to 31 March.
    const std::pair<const char *, int> fechas[] = {{"Hoy", 0}, {"Semana", 7}, {"Mes", 30}, {"Todo", -1}};
    for (const auto &[texto, dias] : fechas) {
        auto *b = new QPushButton(QString::fromUtf8(texto), this);
        b->setAutoDefault(false);
        // A plain copy, since a structured binding cannot be captured by a lambda before C++20. It
        // is captured by value because the loop is long over when the button is pressed.
        const int d = dias;
        connect(b, &QPushButton::clicked, this, [this, d] { Proteger([&] { FijarFechas(d); Buscar(); }); });
        botonesFecha->addWidget(b);
    }
    filtros->addLayout(botonesFecha, fila, 4);
    raiz->addLayout(filtros);

    // The grid shows the first block of loads at once and asks for the next
    // as the user scrolls down to it.
    rejilla = new TnxDBGrid(new ModeloBusqueda(&m_busqueda->Lista(), {}, nullptr), this);
    rejilla->setObjectName(QStringLiteral("RejillaRepartos"));
    rejilla->setColumnas({{QStringLiteral("IDREPARTOSCABECERA"), 70, QStringLiteral("Nº Reparto")},
                          {QStringLiteral("REFERENCIA"), 110, QStringLiteral("Referencia")},
                          {QStringLiteral("ESTADOTEXTO"), 130, QStringLiteral("Estado")},
                          {QStringLiteral("FECHA"), 80, QStringLiteral("Fecha")},
                          {QStringLiteral("CODIGOVENDEDOR"), 50, QStringLiteral("Cód. Preventa")},
                          {QStringLiteral("NOMBREVENDEDOR"), 120, QStringLiteral("Preventa")},
                          {QStringLiteral("CODIGOCONDUCTOR"), 50, QStringLiteral("Cód. Conductor")},
                          {QStringLiteral("NOMBRECONDUCTOR"), 120, QStringLiteral("Conductor")},
                          {QStringLiteral("CODIGOAYUDANTE1"), 50, QStringLiteral("Cód. Ayudante 1")},
                          {QStringLiteral("NOMBREAYUDANTE1"), 120, QStringLiteral("Ayudante 1")},
                          {QStringLiteral("CODIGOAYUDANTE2"), 50, QStringLiteral("Cód. Ayudante 2")},
                          {QStringLiteral("NOMBREAYUDANTE2"), 120, QStringLiteral("Ayudante 2")},
                          {QStringLiteral("CODIGOAYUDANTE3"), 50, QStringLiteral("Cód. Ayudante 3")},
                          {QStringLiteral("NOMBREAYUDANTE3"), 120, QStringLiteral("Ayudante 3")},
                          {QStringLiteral("RUTA_FICHERO_PEDIDOS_PDA"), 160, QStringLiteral("Fichero Pedidos")},
                          {QStringLiteral("REPARTO_SOLO_BARRILES"), 80, MensajesMantenimiento::SoloBarriles}});
    rejilla->setDataSource(&m_busqueda->Lista());
    rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    rejilla->setItemDelegate(new DelegadoBarriles(*m_busqueda, rejilla));
    // The double click has already made the row current, so Aceptar() finds it as the focused one.
    connect(rejilla, &QTableView::doubleClicked, this, [this] { Proteger([this] { Aceptar(); }); });
    raiz->addWidget(rejilla, 1);

    auto *pie = new QHBoxLayout;
    lbNumero = new QLabel(this);
    pie->addWidget(new QLabel(MensajesMantenimiento::NumeroRepartos, this));
    pie->addWidget(lbNumero);
    pie->addStretch();
    btBuscar = new QPushButton(QStringLiteral("&Buscar"), this);
    btAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    auto *cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    for (QPushButton *b : {btBuscar, btAceptar, cancelar}) {
        // Buttons in a QDialog are auto-default, and Enter in a filter field would press one of
        // them; this turns that off.
        b->setAutoDefault(false);
        pie->addWidget(b);
    }
    raiz->addLayout(pie);
    connect(btBuscar, &QPushButton::clicked, this, [this] { Proteger([this] { Buscar(); }); });
    connect(btAceptar, &QPushButton::clicked, this, [this] { Proteger([this] { Aceptar(); }); });
    // Cancelling does not touch m_resultado, so the caller receives an empty optional.
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btPendientes, &QPushButton::clicked, this, [this] { Proteger([this] { BuscarEstado(0); }); });
    connect(btCargados, &QPushButton::clicked, this, [this] { Proteger([this] { BuscarEstado(1); }); });

    if (m_liquidacion) {
        // The settlement works on loads on the truck or settled already.
        chPendientes->setChecked(false);
        // Set before the Buscar() at the end of the constructor, so that the first list already
        // leaves pending loads out.
        chCargados->setChecked(true);
        chLiquidados->setChecked(true);
        // Disabled boxes still count: Filtro() reads their ticks whether or not the user can
        // change them.
        for (QWidget *w : std::initializer_list<QWidget *>{chPendientes, chCargados, chLiquidados, btPendientes, btCargados})
            w->setEnabled(false);
    }
    ControlesEntrada::Preparar(this);
    // The counts are taken once here. Buscar() does not refresh them, so after a change to the
    // loads ContarEstados() has to be called again.
    ContarEstados();
    Buscar();
    resize(1000, 600);
}

// Defined here and not in the header because the header only forward-declares TDatosRepartos, and
// unique_ptr needs the complete type to delete it.
TFormBuscarReparto::~TFormBuscarReparto() = default;

FiltroRepartos TFormBuscarReparto::Filtro() const
{
    FiltroRepartos f;
    f.Pendientes = chPendientes->isChecked();
    f.Cargados = chCargados->isChecked();
    f.Liquidados = chLiquidados->isChecked();
    if (!chRutas->isChecked()) {
        f.RutaDesde = edRutaDesde->text();
        f.RutaHasta = edRutaHasta->text();
    }
    const auto codigo = [](QCheckBox *c, QLineEdit *e) { return c->isChecked() ? QString() : e->text(); };
    f.AlmacenOrigen = codigo(chOrigen, edOrigen);
    f.AlmacenDestino = codigo(chDestino, edDestino);
    f.Conductor = codigo(chConductor, edConductor);
    f.Ayudante1 = codigo(chAyudante[0], edAyudante[0]);
    f.Ayudante2 = codigo(chAyudante[1], edAyudante[1]);
    f.Ayudante3 = codigo(chAyudante[2], edAyudante[2]);
    if (!chFechas->isChecked()) {
        f.FechaDesde = edFechaDesde->date();
        f.FechaHasta = edFechaHasta->date();
    }
    return f;
}

void TFormBuscarReparto::Buscar()
{
    const int n = m_busqueda->Buscar(Filtro());
    lbNumero->setText(Formatos::FormatoNumero(QStringLiteral("#,###"), n));
    // The first row gets the focus so that "Aceptar" works straight after a search. With no
    // results the focus is not set, and RepartoEnfocado() checks the row against the list.
    if (n > 0)
        rejilla->setCurrentIndex(rejilla->model()->index(0, 0));
}

void TFormBuscarReparto::ContarEstados()
{
    // The message text carries the caption up to the opening bracket; the number and the closing
    // bracket are added here, as in "(12)".
    btPendientes->setText(MensajesMantenimiento::BotonPendientes + QString::number(m_busqueda->ContarEstado(0)) + QLatin1Char(')'));
    btCargados->setText(MensajesMantenimiento::BotonCargados + QString::number(m_busqueda->ContarEstado(1)) + QLatin1Char(')'));
}

void TFormBuscarReparto::BuscarEstado(int Estado)
{
    // In settlement mode the ticks are fixed, and this would replace them even when called from
    // code and not from the disabled buttons.
    if (m_liquidacion)
        return;
    // 0 ticks pending and 1 ticks loaded; another value would leave the three boxes unticked.
    chPendientes->setChecked(Estado == 0);
    chCargados->setChecked(Estado == 1);
    chLiquidados->setChecked(false);
    for (QCheckBox *c : {chRutas, chFechas, chOrigen, chDestino, chConductor, chAyudante[0], chAyudante[1], chAyudante[2]})
        c->setChecked(true);
    Buscar();
}

void TFormBuscarReparto::FijarFechas(int diasAtras)
{
    // Only the tick changes; the two dates keep their values for when the box is unticked again.
    if (diasAtras < 0) {
        chFechas->setChecked(true);
        return;
    }
    chFechas->setChecked(false);
    // Read once, so both ends of the range come from the same day even around midnight.
    const QDate hoy = Reloj::ahora().date();
    edFechaHasta->setDate(hoy);
    edFechaDesde->setDate(hoy.addDays(-diasAtras));
    // Written a second time because setting the "from" date may have been copied into the "to"
    // date by their link. Without it, "Semana" pressed on the 20th could end up as 13 to 13
    // instead of 13 to 20.
    edFechaHasta->setDate(hoy);
}

int TFormBuscarReparto::RepartoEnfocado() const
{
    const TnxConjuntoDatos &l = const_cast<TBusquedaRepartos &>(*m_busqueda).Lista();
    // -1 stands for no focused row; the next check turns it, and a row beyond the end of the list,
    // into 0.
    const int fila = rejilla->currentIndex().isValid() ? rejilla->currentIndex().row() : -1;
    if (fila < 0 || fila >= l.NumFilas())
        return 0;
    return l.Valor(fila, l.IndiceCampo(QStringLiteral("IDREPARTOSCABECERA"))).toInt();
}

void TFormBuscarReparto::Aceptar()
{
    const int r = RepartoEnfocado();
    // With no load focused the window simply stays open and m_resultado is unchanged.
    if (r <= 0)
        return;
    // Stored before accept(), which ends the exec() the static functions are waiting in.
    m_resultado = r;
    accept();
}

std::optional<int> TFormBuscarReparto::BuscarReparto(TDatos &datos, QWidget *padre)
{
    TFormBuscarReparto f(datos, false, padre);
    // The return value of exec() is not needed: m_resultado is set nowhere but in Aceptar(), so it
    // is empty after a cancel.
    f.exec();
    return f.Resultado();
}

std::optional<int> TFormBuscarReparto::BuscarRepartoLiquidacion(TDatos &datos, QWidget *padre)
{
    TFormBuscarReparto f(datos, true, padre);
    f.exec();
    return f.Resultado();
}
