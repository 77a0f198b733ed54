/*
 * Shows the notes linked to a document in a grid with a tick on each row, and passes the user's
 * choice to the maintenance object. The constructor copies the notes into the in-memory table
 * m_lista, which feeds the grid, while m_albaranes keeps the full records. Seleccionados puts the
 * two together again by row position, so both must keep the same order. Mostrar is the modal way
 * in; Aceptar applies the choice and closes the window.
 */
#include "loads/ui/FormAlbaranesEnlazados.h"
#include "loads/MensajesMantenimiento.h"
#include "db/ErroresBD.h"
#include "db/TnxCampo.h"
#include "ui/common/TnxDBGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormAlbaranesEnlazados::TFormAlbaranesEnlazados(TMantenimientoReparto &mant, const QVector<AlbaranEnlazado> &albaranes,
                                                 int NumRep, const QDateTime &FechaRep, bool Limpiar, QWidget *padre)
    : QDialog(padre), m_mant(mant), m_albaranes(albaranes), m_lista(QStringLiteral("RxAlbaranesEnlazados")), m_numRep(NumRep),
      m_fechaRep(FechaRep), m_limpiar(Limpiar)
{
    setWindowTitle(MensajesMantenimiento::TituloEnlazados);
    setObjectName(QStringLiteral("FormAlbaranesEnlazados"));
    auto *raiz = new QVBoxLayout(this);
    auto *cabecera = new QLabel(MensajesMantenimiento::CabeceraEnlazados, this);
    QFont negrita = cabecera->font();
    negrita.setBold(true);
    cabecera->setFont(negrita);
    raiz->addWidget(cabecera);
    raiz->addWidget(new QLabel(MensajesMantenimiento::IndicacionEnlazados, this));

    // The order of these definitions fixes the field indexes used when the rows are filled below,
    // so a new field must be added at the same place in both.
    m_lista.DefinirCampo(QStringLiteral("Seleccionar"), TipoCampo::Entero16);
    m_lista.DefinirCampo(QStringLiteral("Id"), TipoCampo::Entero32);
    m_lista.DefinirCampo(QStringLiteral("Serie"), TipoCampo::Texto);
    m_lista.DefinirCampo(QStringLiteral("Numero"), TipoCampo::Entero32);
    m_lista.DefinirCampo(QStringLiteral("Fecha"), TipoCampo::FechaHora);
    m_lista.DefinirCampo(QStringLiteral("Importe"), TipoCampo::Doble);
    m_lista.DefinirCampo(QStringLiteral("Referencia"), TipoCampo::Texto);
    // Assigned before Abrir, since the hook sets the display formats as the table opens: Fecha as
    // a date and Importe as a number with two decimals.
    m_lista.AntesDeAbrir = [](TnxConjuntoDatos &d) {
        d.SetnxCampo(QStringLiteral("Fecha"), TipoVisualizacion::Fecha, -1, QString(), 0, 0, false, QString(), QString(), true);
        d.SetnxCampo(QStringLiteral("Importe"), TipoVisualizacion::Numero, -1, QString(), 0, 2, true, QString(), QString(), true);
    };
    m_lista.Abrir();
    m_lista.setCasilla(QStringLiteral("Seleccionar"), true);
    // Seleccionar is left out of this loop, so the tick is the one field the user can change.
    for (const char *c : {"Id", "Serie", "Numero", "Fecha", "Importe", "Referencia"})
        m_lista.setSoloLectura(QString::fromLatin1(c), true);
    for (const AlbaranEnlazado &a : std::as_const(m_albaranes)) {
        m_lista.Append();
        // Values in the order of the field definitions, because SetValor takes the index here: 0
        // is Seleccionar, 1 is Id and 5 is Importe.
        const QVariantList v = {a.Seleccionar ? 1 : 0, a.Id, a.Serie, a.Numero, a.Fecha, a.Importe, a.Referencia};
        for (int c = 0; c < v.size(); ++c)
            m_lista.SetValor(c, v.at(c));
        m_lista.Post();
    }
    if (!m_albaranes.isEmpty())
        m_lista.Primero();

    rejilla = new TnxDBGrid(this);
    rejilla->setObjectName(QStringLiteral("RejillaAlbaranesEnlazados"));
    // Id is a field of the table but gets no column, so the user does not see it.
    rejilla->setColumnas({{QStringLiteral("Seleccionar"), 70, MensajesMantenimiento::Seleccionar},
                          {QStringLiteral("Serie"), 50, QStringLiteral("Serie")},
                          {QStringLiteral("Numero"), 70, QStringLiteral("Número")},
                          {QStringLiteral("Fecha"), 80, QStringLiteral("Fecha")},
                          {QStringLiteral("Importe"), 90, QStringLiteral("Importe")},
                          {QStringLiteral("Referencia"), 160, QStringLiteral("Referencia")}});
    rejilla->setDataSource(&m_lista);
    raiz->addWidget(rejilla);

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    btAceptar = new QPushButton(MensajesMantenimiento::Aceptar, this);
    auto *cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    botones->addWidget(btAceptar);
    botones->addWidget(cancelar);
    raiz->addLayout(botones);
    connect(btAceptar, &QPushButton::clicked, this, [this] { Proteger([this] { Aceptar(); }); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(620, 320);
}

// Goes through Edit and Post like a change made in the grid, and leaves the table on that row. A
// row outside the list is ignored.
void TFormAlbaranesEnlazados::Marcar(int fila, bool si)
{
    if (fila < 0 || fila >= m_lista.NumFilas())
        return;
    m_lista.IrA(fila);
    m_lista.Edit();
    m_lista.SetValor(QStringLiteral("Seleccionar"), si ? 1 : 0);
    m_lista.Post();
}

// Returns the notes of all rows, not just the ticked ones: each is a copy of the original record
// with Seleccionar replaced by the current tick. Row f of the table pairs with m_albaranes.at(f),
// and the double bound keeps the loop inside both. With three notes and the second unticked, the
// result has three entries flagged true, false, true.
QVector<AlbaranEnlazado> TFormAlbaranesEnlazados::Seleccionados() const
{
    QVector<AlbaranEnlazado> r;
    const int sel = m_lista.IndiceCampo(QStringLiteral("Seleccionar"));
    for (int f = 0; f < m_lista.NumFilas() && f < m_albaranes.size(); ++f) {
        AlbaranEnlazado a = m_albaranes.at(f);
        a.Seleccionar = m_lista.Valor(f, sel).toInt() != 0;
        r << a;
    }
    return r;
}

void TFormAlbaranesEnlazados::Aceptar()
{
    // A tick still being edited is posted first, so that Seleccionados reads finished rows.
    if (m_lista.Editando())
        m_lista.Post();
    // The whole list goes over with its flags. accept() comes after this call, so an exception
    // thrown here skips the Accepted result.
    m_mant.AplicarAlbaranesEnlazados(Seleccionados(), m_numRep, m_fechaRep, m_limpiar);
    accept();
}

bool TFormAlbaranesEnlazados::Mostrar(TMantenimientoReparto &mant, const QVector<AlbaranEnlazado> &albaranes, int NumRep,
                                      const QDateTime &FechaRep, bool Limpiar, QWidget *padre)
{
    // False covers both an empty list, where no window appears, and a cancelled one; a caller
    // cannot tell them apart from the result.
    if (albaranes.isEmpty())
        return false;
    TFormAlbaranesEnlazados f(mant, albaranes, NumRep, FechaRep, Limpiar, padre);
    return f.exec() == QDialog::Accepted;
}
