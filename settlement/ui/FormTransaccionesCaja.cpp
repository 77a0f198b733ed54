/*
 * Lets the user tick till transactions for one settlement and shows the total of the ticked ones.
 * The rows come from the settlement into m_filas, which holds the real state; m_lista is only a
 * picture of it for the grid. Each tick changes m_filas, and mostrar() then rebuilds the picture
 * and the total. The settlement receives the ticks only in Aceptar(), so closing the window
 * otherwise drops them.
 */
#include "settlement/ui/FormTransaccionesCaja.h"
#include "settlement/ImportesLiquidacion.h"
#include "settlement/LiquidacionEconomica.h"
#include "settlement/MensajesLiquidaciones.h"
#include "db/ErroresBD.h"
#include "db/Formatos.h"
#include "db/ModeloConjuntoDatos.h"
#include "db/TnxCampo.h"
#include "ui/common/TnxDBGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

TFormTransaccionesCaja::TFormTransaccionesCaja(TLiquidacionEconomica &liquidacion, QWidget *padre)
    : QDialog(padre), m_liq(liquidacion), m_lista(QStringLiteral("RxTransaccionesCaja"))
{
    setWindowTitle(MensajesLiquidaciones::TituloCaja);
    setObjectName(QStringLiteral("FormTransaccionesCaja"));
    // Field order must match the value list in mostrar(), which fills by position. The click
    // handler also relies on the tick being field 0.
    m_lista.DefinirCampo(QStringLiteral("Seleccionar"), TipoCampo::Entero32);
    m_lista.DefinirCampo(QStringLiteral("Numero"), TipoCampo::Entero32);
    m_lista.DefinirCampo(QStringLiteral("Fecha"), TipoCampo::FechaHora);
    m_lista.DefinirCampo(QStringLiteral("Importe"), TipoCampo::Doble);
    m_lista.DefinirCampo(QStringLiteral("CodAgente"), TipoCampo::Texto);
    m_lista.DefinirCampo(QStringLiteral("Agente"), TipoCampo::Texto);
    m_lista.setCasilla(QStringLiteral("Seleccionar"), true);
    m_lista.AntesDeAbrir = [](TnxConjuntoDatos &d) {
        d.SetnxCampo(QStringLiteral("Fecha"), TipoVisualizacion::Fecha, -1, QString(), 0, 0, false, QString(), QString(), true);
        d.SetnxCampo(QStringLiteral("Importe"), TipoVisualizacion::Numero, -1, QString(), 0, 2, true, QString(), QString(), true);
    };
    m_lista.Abrir();

    auto *raiz = new QVBoxLayout(this);
    rejilla = new TnxDBGrid(this);
    rejilla->setObjectName(QStringLiteral("RejillaTransaccionesCaja"));
    rejilla->setColumnas({{QStringLiteral("Seleccionar"), 70, QStringLiteral("Seleccionar")},
                          {QStringLiteral("Numero"), 70, QStringLiteral("Número")},
                          {QStringLiteral("Fecha"), 90, QStringLiteral("Fecha")},
                          {QStringLiteral("Importe"), 90, QStringLiteral("Importe")},
                          {QStringLiteral("CodAgente"), 80, QStringLiteral("Cod. Agente")},
                          {QStringLiteral("Agente"), 200, QStringLiteral("Agente")}});
    rejilla->setDataSource(&m_lista);
    // No cell editing: a tick has to go through AlternarMarca(), or m_filas and the total would
    // not follow it.
    rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    raiz->addWidget(rejilla, 1);
    // Compares the field behind the column, not the column's position; clicks on other fields only
    // move the current row.
    connect(rejilla, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (i.isValid() && rejilla->Modelo()->campoDeColumna(i.column()) == 0)
            AlternarMarca(i.row());
    });
    // The widget context limits Space to when the grid itself has the focus, so it still presses a
    // focused button.
    auto *espacio = new QShortcut(QKeySequence(Qt::Key_Space), rejilla, nullptr, nullptr, Qt::WidgetShortcut);
    // With no current cell the row is -1, which AlternarMarca() ignores.
    connect(espacio, &QShortcut::activated, this, [this] { AlternarMarca(rejilla->currentIndex().row()); });

    auto *botones = new QHBoxLayout;
    lbTotal = new QLabel(this);
    btAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    btCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    botones->addWidget(lbTotal);
    botones->addStretch();
    botones->addWidget(btAceptar);
    botones->addWidget(btCerrar);
    raiz->addLayout(botones);
    connect(btAceptar, &QPushButton::clicked, this, [this] { Proteger([this] { Aceptar(); }); });
    connect(btCerrar, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 400);

    Proteger([this] { m_filas = m_liq.TransaccionesCaja(); });
    // A closed settlement's cash is only shown.
    btAceptar->setEnabled(!m_liq.Cerrada());
    // Comes last because it needs the rows, the grid and the total label to exist.
    mostrar();
}

void TFormTransaccionesCaja::mostrar()
{
    // Read before the list is emptied, since the rebuild would lose the user's place.
    const int antes = rejilla->currentIndex().row();
    m_lista.Vaciar();
    for (const FilaTransaccionCaja &t : m_filas) {
        m_lista.Append();
        const QVariantList v{t.Seleccionar, t.Id, t.Fecha.isValid() ? QVariant(t.Fecha) : QVariant(), t.Importe, t.CodAgente, t.Agente};
        for (int c = 0; c < v.size(); ++c)
            m_lista.SetValor(c, v.at(c));
        m_lista.Post();
    }
    // Returns to the row the user was on, kept within the list. On the first showing there is no
    // current row, so -1 becomes 0; with 5 rows, 3 stays 3 and 7 would become 4.
    if (!m_filas.isEmpty())
        rejilla->setCurrentIndex(rejilla->model()->index(qBound(0, antes, int(m_filas.size()) - 1), 0));
    lbTotal->setText(QStringLiteral("Total Seleccionado: ") + Formatos::FormatoNumero(MensajesLiquidaciones::MascaraImporte, TotalSeleccionado()));
}

// Adds in whole cents so that binary fractions do not build up: 0.10 and 0.20 are summed as 10 +
// 20 = 30 and come back as 0.30. Nothing ticked gives 0.
double TFormTransaccionesCaja::TotalSeleccionado() const
{
    qint64 c = 0;
    for (const FilaTransaccionCaja &t : m_filas)
        if (t.Seleccionar == 1)
            c += ImportesLiquidacion::Centimos(t.Importe);
    return ImportesLiquidacion::Euros(c);
}

// Takes a grid row as an index into m_filas, which holds because mostrar() appends the rows in
// that same order. A closed settlement or a row out of range changes nothing.
void TFormTransaccionesCaja::AlternarMarca(int fila)
{
    if (m_liq.Cerrada() || fila < 0 || fila >= m_filas.size())
        return;
    // Any value other than 1 counts as unticked and becomes 1.
    m_filas[fila].Seleccionar = m_filas.at(fila).Seleccionar == 1 ? 0 : 1;
    mostrar();
}

void TFormTransaccionesCaja::Aceptar()
{
    // Hands over all the rows, unticked ones included. If this throws, accept() is not reached and
    // the window stays open with its ticks.
    m_liq.GuardarTransaccionesCaja(m_filas);
    accept();
}
