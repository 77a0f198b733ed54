/*
 * Turns the monthly accumulation table into a Qt chart. leer copies the dataset into three arrays
 * of twelve values, and CrearGraficaAcumulados draws the visible ones, either as bars over a
 * category axis or as points over a numeric month axis. PintarGraficaAcumulados builds the same
 * chart inside a temporary scene and renders it through a painter. Nothing is kept between calls,
 * so each one reads the dataset again.
 */
#include "history/ui/GraficaAcumulados.h"
#include "history/MensajesHistorico.h"
#include "db/TnxConjuntoDatos.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>
#include <array>

namespace {
struct Serie {
    QString titulo;
    std::array<double, 12> valores{};
};

// Returns the series in the order that Visible[] indexes. Rows may come in any order: a month
// without a row stays at 0, and of two rows for one month the later wins. A closed dataset or one
// without MesUnidad gives all zeros.
std::array<Serie, 3> leer(const TnxConjuntoDatos &d)
{
    std::array<Serie, 3> s = {Serie{MensajesHistorico::SerieUnidades}, Serie{MensajesHistorico::SerieRegalo},
                              Serie{MensajesHistorico::SerieLitros}};
    const int cm = d.IndiceCampo(QStringLiteral("MesUnidad"));
    const int cv[3] = {d.IndiceCampo(QStringLiteral("Unidades")), d.IndiceCampo(QStringLiteral("Regalo")),
                       d.IndiceCampo(QStringLiteral("Litros"))};
    if (!d.Activo() || cm < 0)
        return s;
    for (int f = 0; f < d.NumFilas(); ++f) {
        const int mes = d.Valor(f, cm).toInt();
        // The month becomes an array index, 3 going to slot 2, so a value outside 1 to 12 would
        // write past the array.
        if (mes < 1 || mes > 12)
            continue;
        for (int k = 0; k < 3; ++k)
            s[size_t(k)].valores[size_t(mes - 1)] = d.Doble(f, cv[k]);
    }
    return s;
}

// The points of an x-y series; stepped: each value held until the next month.
QList<QPointF> puntos(const Serie &s, bool escalonado)
{
    QList<QPointF> p;
    for (int m = 1; m <= 12; ++m) {
        const double v = s.valores[size_t(m - 1)];
        p << QPointF(m, v);
        // With 5 in month 1 and 8 in month 2 this gives (1,5), (2,5), (2,8), (3,8). Month 12 adds
        // no held point because the axis ends there.
        if (escalonado && m < 12)
            p << QPointF(m + 1, v);
    }
    return p;
}

QValueAxis *ejeMeses()
{
    auto *x = new QValueAxis;
    x->setRange(1, 12);
    // Twelve ticks over 1 to 12 are one unit apart, so each label is a whole month.
    x->setTickCount(12);
    x->setLabelFormat(QStringLiteral("%d"));
    x->setTitleText(MensajesHistorico::Meses_Eje);
    return x;
}
}

QChart *CrearGraficaAcumulados(const TnxConjuntoDatos &acumulados, const OpcionesGrafica &o, const QString &titulo)
{
    auto *c = new QChart;
    c->setTitle(titulo);
    c->legend()->setAlignment(Qt::AlignBottom);
    const std::array<Serie, 3> series = leer(acumulados);
    double maximo = 0;
    for (int k = 0; k < 3; ++k)
        if (o.Visible[k])
            for (double v : series[size_t(k)].valores)
                maximo = std::max(maximo, v);
    auto *y = new QValueAxis;
    // Leaves a tenth of headroom: a maximum of 200 gives an axis up to 220. With nothing above
    // zero the range is 0 to 1, since an empty range could not be drawn.
    y->setRange(0, maximo > 0 ? maximo * 1.1 : 1);
    y->setLabelFormat(QStringLiteral("%.0f"));

    if (o.Tipo == 1 || o.Tipo == 4) {
        QAbstractBarSeries *b = o.Tipo == 1 ? static_cast<QAbstractBarSeries *>(new QBarSeries)
                                            : static_cast<QAbstractBarSeries *>(new QHorizontalBarSeries);
        for (int k = 0; k < 3; ++k) {
            if (!o.Visible[k])
                continue;
            auto *set = new QBarSet(series[size_t(k)].titulo);
            for (double v : series[size_t(k)].valores)
                *set << v;
            b->append(set);
        }
        b->setLabelsVisible(o.Cotas);
        c->addSeries(b);
        auto *meses = new QBarCategoryAxis;
        for (int m = 1; m <= 12; ++m)
            meses->append(QString::number(m));
        meses->setTitleText(MensajesHistorico::Meses_Eje);
        // The horizontal bars swap the sides of the two axes.
        c->addAxis(meses, o.Tipo == 1 ? Qt::AlignBottom : Qt::AlignLeft);
        c->addAxis(y, o.Tipo == 1 ? Qt::AlignLeft : Qt::AlignBottom);
        // An axis can be attached only once both it and the series belong to the chart.
        b->attachAxis(meses);
        b->attachAxis(y);
    } else {
        QValueAxis *x = ejeMeses();
        c->addAxis(x, Qt::AlignBottom);
        c->addAxis(y, Qt::AlignLeft);
        for (int k = 0; k < 3; ++k) {
            if (!o.Visible[k])
                continue;
            const Serie &s = series[size_t(k)];
            QXYSeries *xy = nullptr;
            QAbstractSeries *serie = nullptr;
            if (o.Tipo == 3) {
                auto *alta = new QLineSeries;
                alta->append(puntos(s, o.Escalonado));
                // Without a lower series the area is filled down to the horizontal axis.
                auto *area = new QAreaSeries(alta);
                area->setName(s.titulo);
                area->setPointLabelsVisible(o.Cotas);
                area->setPointLabelsFormat(QStringLiteral("@yPoint"));
                serie = area;
            } else {
                if (o.Tipo == 5) {
                    auto *sc = new QScatterSeries;
                    sc->setMarkerSize(9);
                    xy = sc;
                } else {
                    auto *l = new QLineSeries;
                    // The plain line marks its points; the fast line does not.
                    l->setPointsVisible(o.Tipo == 0);
                    xy = l;
                }
                xy->setName(s.titulo);
                xy->append(puntos(s, o.Escalonado));
                xy->setPointLabelsVisible(o.Cotas);
                xy->setPointLabelsFormat(QStringLiteral("@yPoint"));
                serie = xy;
            }
            c->addSeries(serie);
            serie->attachAxis(x);
            serie->attachAxis(y);
        }
    }
    if (o.Zoom != 100 && o.Zoom > 0)
        c->zoom(o.Zoom / 100.0);
    return c;
}

void PintarGraficaAcumulados(QPainter *p, const QRectF &caja, const TnxConjuntoDatos &acumulados, const OpcionesGrafica &o,
                             const QString &titulo)
{
    // Laid out at a screen size and scaled into the box, so that texts keep
    // their proportion on any device.
    const QRectF nominal(0, 0, 900, 420);
    QGraphicsScene escena;
    QChart *c = CrearGraficaAcumulados(acumulados, o, titulo);
    // The scene takes ownership, so the chart is deleted when the function returns.
    escena.addItem(c);
    c->setGeometry(nominal);
    escena.setSceneRect(nominal);
    // The smaller scale wins: a box of 450 by 420 halves the drawing to 450 by 210.
    escena.render(p, caja, nominal, Qt::KeepAspectRatio);
}
