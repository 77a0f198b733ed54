/*
 * Shows an article's monthly sales to one customer as a grid with totals, and from there as a
 * chart that can be printed. The first dialog owns the accumulation and recalculates it when the
 * year changes; the chart dialog receives it already calculated and runs no calculation of its
 * own. There each control writes its setting into m_opciones, and redibujar builds a whole new
 * chart from the rows and those options. Listado reads the same rows, totals and options, so the
 * paper follows what was chosen on screen.
 */
#include "history/ui/FormAcumuladosLitros.h"
#include "history/MensajesHistorico.h"
#include "history/ui/RejillaHistorico.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/DatosMoneda.h"
#include "db/ErroresBD.h"
#include "db/Formatos.h"
#include "ui/common/TnxDBGrid.h"
#include "ui/report/ConstructorInforme.h"
#include "ui/report/FormatoEspanol.h"
#include "ui/report/SalidaInforme.h"

#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {
// The month column in its colour and bold; quantities of 0 show nothing.
class DelegadoAcumulados : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Tests the raw edit value and not the formatted text, so a small quantity that the format
    // rounds to zero still shows. A value that is not a number converts to 0 and is blanked as
    // well.
    void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        if (i.column() == 0) {
            o->backgroundBrush = QColor(0xFD, 0xE0, 0x8A);
            o->font.setBold(true);
        } else if (i.data(Qt::EditRole).toDouble() == 0) {
            o->text.clear();
        }
    }
};

// Read-only instead of disabled, so that the text can still be selected and copied. The parent
// owns the new widget.
QLineEdit *soloLectura(const QString &t, QWidget *padre)
{
    auto *e = new QLineEdit(t, padre);
    e->setReadOnly(true);
    return e;
}
}

TFormAcumuladosLitros::TFormAcumuladosLitros(TDatos &datos, int IdArticulo, const QString &TextoArticulo, int IdCliente,
                                             const QString &NombreCliente, QWidget *padre)
    : QDialog(padre), m_datos(datos), m_acum(std::make_unique<TAcumuladosLitros>(datos)), m_idArticulo(IdArticulo),
      m_idCliente(IdCliente), m_articulo(TextoArticulo), m_cliente(NombreCliente)
{
    setObjectName(QStringLiteral("TFormAcumuladosLitros"));
    setWindowTitle(MensajesHistorico::TituloAcumulados);
    resize(620, 520);
    auto *v = new QVBoxLayout(this);
    auto *cab = new QGridLayout;
    cab->addWidget(new QLabel(MensajesHistorico::Articulo, this), 0, 0);
    cab->addWidget(soloLectura(TextoArticulo, this), 0, 1, 1, 3);
    cab->addWidget(new QLabel(MensajesHistorico::Clientes, this), 1, 0);
    cab->addWidget(soloLectura(NombreCliente, this), 1, 1, 1, 3);
    cab->addWidget(new QLabel(MensajesHistorico::Anio, this), 2, 0);
    edAnio = new QSpinBox(this);
    // The lower bound also spares work while typing: a half-written year such as 202 is out of
    // range, so the box reports no change until the fourth digit.
    edAnio->setRange(1900, 2999);
    cab->addWidget(edAnio, 2, 1);
    v->addLayout(cab);
    auto *grupo = new QGroupBox(MensajesHistorico::TituloRejillaAcumulados, this);
    auto *vg = new QVBoxLayout(grupo);
    rejilla = new TnxDBGrid(grupo);
    rejilla->setObjectName(QStringLiteral("RejillaAcumulados"));
    // Bound once; Calcular refills this same dataset for each year, so the columns below are set
    // up a single time.
    rejilla->setDataSource(&m_acum->RxAcumulados);
    rejilla->setColumnas({{QStringLiteral("MesTexto"), 110, QStringLiteral("Mes")},
                          {QStringLiteral("Unidades"), 100, QStringLiteral("Unidades")},
                          {QStringLiteral("Regalo"), 100, QStringLiteral("Regalo")},
                          {QStringLiteral("Litros"), 100, QStringLiteral("Litros")}});
    rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not take ownership of its delegate; the grid is given as parent so that the
    // delegate is deleted with it.
    rejilla->setItemDelegate(new DelegadoAcumulados(rejilla));
    vg->addWidget(rejilla, 1);
    auto *pie = new QHBoxLayout;
    pie->addWidget(new QLabel(MensajesHistorico::Totales, grupo));
    pie->addStretch(1);
    lblUnidades = new QLabel(grupo);
    lblRegalo = new QLabel(grupo);
    lblLitros = new QLabel(grupo);
    for (QLabel *l : {lblUnidades, lblRegalo, lblLitros}) {
        l->setMinimumWidth(100);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setStyleSheet(QStringLiteral("font-weight: bold"));
        pie->addWidget(l);
    }
    vg->addLayout(pie);
    v->addWidget(grupo, 1);
    auto *botones = new QHBoxLayout;
    auto *grafica = new QPushButton(MensajesHistorico::VerGrafica, this);
    botones->addWidget(grafica);
    botones->addStretch(1);
    auto *cerrar = new QPushButton(MensajesHistorico::Cerrar, this);
    botones->addWidget(cerrar);
    v->addLayout(botones);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grafica, &QPushButton::clicked, this, [this] { Proteger([&] { VerGrafica(); }); });

    // On showing: the current year, computed; a change of year recomputes.
    {
        // Keeps the starting value from announcing itself as a change, so the opening year is
        // calculated once, by the explicit call at the end of the constructor.
        const QSignalBlocker b(edAnio);
        edAnio->setValue(Reloj::hoy().year());
    }
    connect(edAnio, &QSpinBox::valueChanged, this, [this] { Proteger([&] { Calcular(); }); });
    // Needed because the signal was connected after the year was set: without this call the grid
    // would open with nothing calculated.
    Proteger([&] { Calcular(); });
}

TFormAcumuladosLitros::~TFormAcumuladosLitros() = default;

// The accumulation comes first because the three labels read the totals it leaves behind. If it
// throws, the labels keep their earlier text.
void TFormAcumuladosLitros::Calcular()
{
    m_acum->Calcular(m_idArticulo, m_idCliente, edAnio->value());
    const int dec = m_datos.empresa().DecimalesCantidad;
    lblUnidades->setText(TextoPie(m_acum->TotalUnidades, dec));
    lblRegalo->setText(TextoPie(m_acum->TotalRegalo, dec));
    lblLitros->setText(TextoPie(m_acum->TotalLitros, dec));
}

void TFormAcumuladosLitros::VerGrafica()
{
    // The chart works on this dialog's accumulation by reference. Since exec is modal, the year
    // cannot be changed underneath it, and the rows keep matching the year passed here.
    TFormGraficaAcumulados g(m_datos, *m_acum, edAnio->value(), m_articulo, m_cliente, this);
    g.exec();
}

// ---- chart window

TFormGraficaAcumulados::TFormGraficaAcumulados(TDatos &datos, TAcumuladosLitros &acum, int Anio, const QString &TextoArticulo,
                                               const QString &NombreCliente, QWidget *padre)
    : QDialog(padre), m_datos(datos), m_acum(acum), m_anio(Anio), m_articulo(TextoArticulo), m_cliente(NombreCliente)
{
    setObjectName(QStringLiteral("TFormGraficaAcumulados"));
    setWindowTitle(MensajesHistorico::TituloGrafica);
    resize(1000, 650);
    auto *v = new QVBoxLayout(this);
    auto *cab = new QGridLayout;
    cab->addWidget(new QLabel(MensajesHistorico::ClienteListado, this), 0, 0);
    cab->addWidget(soloLectura(NombreCliente, this), 0, 1, 1, 5);
    cab->addWidget(new QLabel(MensajesHistorico::EtiquetaArticulo + TextoArticulo, this), 1, 0, 1, 6);
    const int dec = datos.empresa().DecimalesCantidad;
    const QPair<QString, double> totales[] = {{QStringLiteral("Unidades"), acum.TotalUnidades},
                                              {QStringLiteral("Regalo"), acum.TotalRegalo},
                                              {QStringLiteral("Litros"), acum.TotalLitros}};
    // Label and box sit side by side in columns 2k and 2k + 1, so Litros (k = 2) takes columns 4
    // and 5. That makes six columns, which is why the customer box above spans five after its
    // label and the article text spans six.
    for (int k = 0; k < 3; ++k) {
        cab->addWidget(new QLabel(totales[k].first, this), 2, 2 * k);
        auto *e = soloLectura(TextoPie(totales[k].second, dec), this);
        e->setAlignment(Qt::AlignRight);
        cab->addWidget(e, 2, 2 * k + 1);
    }
    v->addLayout(cab);

    auto *cuerpo = new QHBoxLayout;
    auto *controles = new QVBoxLayout;
    const QString titulos[3] = {QStringLiteral("  ") + MensajesHistorico::SerieUnidades,
                                QStringLiteral("  ") + MensajesHistorico::SerieRegalo,
                                QStringLiteral("  ") + MensajesHistorico::SerieLitros};
    // The position is the link between a check box and its series: 0 units, 1 free units, 2
    // litres. It is captured by value, since k is gone by the time the box is toggled.
    for (int k = 0; k < 3; ++k) {
        chkSerie[k] = new QCheckBox(titulos[k], this);
        // Checked before connecting, like the other controls with a starting value: redibujar
        // needs vista, which is created further down. It also means that the starting states never
        // reach m_opciones, whose own defaults have to agree with them.
        chkSerie[k]->setChecked(true);
        controles->addWidget(chkSerie[k]);
        connect(chkSerie[k], &QCheckBox::toggled, this, [this, k](bool si) {
            m_opciones.Visible[k] = si;
            redibujar();
        });
    }
    tipos = new QButtonGroup(this);
    // The position in this list becomes the button id and then m_opciones.Tipo, so reordering the
    // names changes which chart each one draws. The loop bound must follow the number of names.
    const char *nombresTipo[] = {"Líneas", "Barras", "Líneas rápidas", "Área", "Barras horizontales", "Puntos"};
    auto *cajaTipos = new QGroupBox(this);
    auto *vt = new QVBoxLayout(cajaTipos);
    for (int t = 0; t < 6; ++t) {
        auto *b = new QRadioButton(QString::fromUtf8(nombresTipo[t]), cajaTipos);
        tipos->addButton(b, t);
        vt->addWidget(b);
    }
    tipos->button(0)->setChecked(true);
    controles->addWidget(cajaTipos);
    // Sent only for a click by the user, so the default selection made above does not trigger a
    // redraw.
    connect(tipos, &QButtonGroup::idClicked, this, [this](int t) {
        m_opciones.Tipo = t;
        redibujar();
    });
    chkCotas = new QCheckBox(MensajesHistorico::DatosEnCotas, this);
    chkCotas->setChecked(true);
    controles->addWidget(chkCotas);
    connect(chkCotas, &QCheckBox::toggled, this, [this](bool si) {
        m_opciones.Cotas = si;
        redibujar();
    });
    chkEscalonado = new QCheckBox(MensajesHistorico::AreaSinEscalonar, this);
    controles->addWidget(chkEscalonado);
    connect(chkEscalonado, &QCheckBox::toggled, this, [this](bool si) {
        m_opciones.Escalonado = si;
        redibujar();
    });
    auto *lblZoom = new QLabel(QStringLiteral("100%"), this);
    controles->addWidget(new QLabel(MensajesHistorico::Zoom, this));
    barZoom = new QScrollBar(Qt::Horizontal, this);
    // Starts at 1, so the zoom passed to the drawing is never 0.
    barZoom->setRange(1, 500);
    barZoom->setValue(100);
    controles->addWidget(barZoom);
    controles->addWidget(lblZoom);
    // With the scroll bar's default tracking this runs at each step of a drag, and each step
    // rebuilds the chart.
    connect(barZoom, &QScrollBar::valueChanged, this, [this, lblZoom](int z) {
        lblZoom->setText(QString::number(z) + QStringLiteral("%"));
        m_opciones.Zoom = z;
        redibujar();
    });
    controles->addWidget(new QLabel(MensajesHistorico::Profundidad3D, this));
    edProfundidad = new QSpinBox(this);
    edProfundidad->setRange(1, 100);
    edProfundidad->setValue(15);
    controles->addWidget(edProfundidad);
    connect(edProfundidad, &QSpinBox::valueChanged, this, [this](int p) { m_opciones.Profundidad = p; });
    controles->addStretch(1);
    auto *imprimir = new QPushButton(MensajesHistorico::Imprimir, this);
    controles->addWidget(imprimir);
    auto *aceptar = new QPushButton(MensajesHistorico::Aceptar, this);
    controles->addWidget(aceptar);
    connect(imprimir, &QPushButton::clicked, this, [this] { Proteger([&] { Imprimir(); }); });
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
    cuerpo->addLayout(controles);
    vista = new QChartView(this);
    vista->setRenderHint(QPainter::Antialiasing);
    cuerpo->addWidget(vista, 1);
    v->addLayout(cuerpo, 1);
    // The first drawing, left to the end because the view has to exist by then.
    redibujar();
}

void TFormGraficaAcumulados::redibujar()
{
    // setChart gives the view the new chart and releases the old one to the caller, so it is
    // remembered here and deleted after the exchange. The first time it is the empty chart that
    // the view created for itself.
    QChart *anterior = vista->chart();
    vista->setChart(CrearGraficaAcumulados(m_acum.RxAcumulados, m_opciones,
                                           MensajesHistorico::TituloGraficaAnio + QString::number(m_anio)));
    delete anterior;
}

// Takes the moment as a parameter, so the printed date and time are the caller's and the report
// can be built for a fixed time.
std::shared_ptr<const DocumentoInforme> TFormGraficaAcumulados::Listado(const QDateTime &ahora) const
{
    const QString kMaestro = QStringLiteral("RxAcumuladosLitros");
    // The column order here must match the order of the values in each row added below, as they
    // are paired by position.
    auto maestro = std::make_shared<FuenteMemoria>(
        QStringList{QStringLiteral("MesTexto"), QStringLiteral("Unidades"), QStringLiteral("Regalo"), QStringLiteral("Litros")});
    const TnxConjuntoDatos &rx = m_acum.RxAcumulados;
    // The rows are copied into the report's own source, so the detail lines no longer depend on
    // the dataset once this loop ends.
    for (int f = 0; f < rx.NumFilas(); ++f)
        maestro->agregarFila(QVector<QVariant>{rx.Valor(f, rx.IndiceCampo(QStringLiteral("MesTexto"))),
                                               rx.Doble(f, rx.IndiceCampo(QStringLiteral("Unidades"))),
                                               rx.Doble(f, rx.IndiceCampo(QStringLiteral("Regalo"))),
                                               rx.Doble(f, rx.IndiceCampo(QStringLiteral("Litros")))});
    RegistroFuentes fuentes;
    // The same name has to be registered, set as master and given to the builder; it is what ties
    // the detail band to these rows.
    fuentes.registrar(kMaestro, maestro);
    fuentes.setMaestro(kMaestro);

    const int dec = m_datos.empresa().DecimalesCantidad;
    const QString mascara = Formatos::MascaraNumero(dec, true);
    ConstructorInforme c(MensajesHistorico::TituloGrafica, kMaestro);
    c.margenes(12, 10, 12, 10);
    // The right-hand block and the rules are placed from this width: the date, time and user take
    // the last 60, and the title on the left stops at 62 from the edge, which leaves a gap of 2.
    const double ancho = c.anchoUtil();
    auto titulo = c.titulo(30);
    titulo.negrita(12).texto({0, 0, 120, 7}, m_datos.empresa().valor(QStringLiteral("NOMBRE")).toString());
    titulo.normal(8)
        .texto({ancho - 60, 0, 60, 5}, MensajesHistorico::FechaImpresion + QStringLiteral(" ") + FormatoEspanol::fecha(ahora, QStringLiteral("dd/mm/yyyy")),
               Alineacion::Derecha)
        .texto({ancho - 60, 5, 60, 5}, MensajesHistorico::Hora + QStringLiteral(" ") + FormatoEspanol::fecha(ahora, QStringLiteral("hh:nn")),
               Alineacion::Derecha)
        .texto({ancho - 60, 10, 60, 5}, MensajesHistorico::Usuario + QStringLiteral(" ") + m_datos.UsuarioConectado(), Alineacion::Derecha);
    titulo.negrita(11).texto({0, 9, ancho - 62, 6}, MensajesHistorico::TituloListado + QString::number(m_anio));
    titulo.normal(9).texto({0, 16, ancho, 5}, MensajesHistorico::ArticuloListado + m_articulo)
        .texto({0, 22, ancho, 5}, MensajesHistorico::ClienteListado + m_cliente);
    titulo.linea({0, 29}, {ancho, 29}, 0.3);

    // Heading, detail and totals share these positions so that the figures line up. Each numeric
    // column ends 38 after its start, at 98, 138 and 178, leaving 2 before the next one.
    const double x[4] = {0, 60, 100, 140}, w = 38;
    auto cabecera = c.cabeceraColumnas(7);
    cabecera.negrita(9).texto({x[0], 0, 55, 5}, QStringLiteral("Mes"));
    cabecera.texto({x[1], 0, w, 5}, QStringLiteral("Unidades"), Alineacion::Derecha)
        .texto({x[2], 0, w, 5}, QStringLiteral("Regalo"), Alineacion::Derecha)
        .texto({x[3], 0, w, 5}, QStringLiteral("Litros"), Alineacion::Derecha)
        .linea({0, 6}, {ancho, 6});
    // One line of 5 for each month. With the title (30), the heading (7) and the summary (114),
    // twelve months take 30 + 7 + 60 + 114 = 211 in height.
    auto detalle = c.detalle(5);
    detalle.normal(9).campo({x[0], 0, 55, 5}, QStringLiteral("MesTexto"));
    detalle.campo({x[1], 0, w, 5}, QStringLiteral("Unidades"), mascara, Alineacion::Derecha)
        .campo({x[2], 0, w, 5}, QStringLiteral("Regalo"), mascara, Alineacion::Derecha)
        .campo({x[3], 0, w, 5}, QStringLiteral("Litros"), mascara, Alineacion::Derecha);

    // The chart, then the totals.
    auto resumen = c.resumen(114);
    // Copied, so that moving a control afterwards does not alter a report already prepared.
    const OpcionesGrafica opciones = m_opciones;
    // Only the address is kept, unlike the options: the drawing reads the rows when it is painted,
    // so the document must not be painted after the accumulation is gone or refilled with another
    // year.
    const TnxConjuntoDatos *acumulados = &m_acum.RxAcumulados;
    const QString tituloGrafica = MensajesHistorico::TituloGraficaAnio + QString::number(m_anio);
    resumen.dibujo({0, 2, ancho, 100}, [acumulados, opciones, tituloGrafica](QPainter *p, const QRectF &caja) {
        PintarGraficaAcumulados(p, caja, *acumulados, opciones, tituloGrafica);
    });
    // The chart fills from 2 to 102 of the summary, the rule follows at 104 and the totals run
    // from 106 to 111, within the 114 reserved. A taller chart means moving all three.
    resumen.linea({0, 104}, {ancho, 104});
    resumen.negrita(9).texto({x[0], 106, 55, 5}, MensajesHistorico::Totales);
    resumen.texto({x[1], 106, w, 5}, TextoPie(m_acum.TotalUnidades, dec), Alineacion::Derecha)
        .texto({x[2], 106, w, 5}, TextoPie(m_acum.TotalRegalo, dec), Alineacion::Derecha)
        .texto({x[3], 106, w, 5}, TextoPie(m_acum.TotalLitros, dec), Alineacion::Derecha);
    return DocumentoInforme::preparar(c.modelo(), fuentes, ahora);
}

// Builds the report anew on each call, so it carries the options in force and the time at which
// the button was pressed.
void TFormGraficaAcumulados::Imprimir()
{
    SalidaInforme::previsualizar(Listado(Reloj::ahora()), this, MensajesHistorico::TituloGrafica);
}
