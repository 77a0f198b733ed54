/*
 * Lets the user tick which columns of a grid are shown and applies the choice.
 * ElegirColumnasRejilla drives it: it loads the initial layout, ticks the columns shown now, runs
 * the dialog, and on acceptance puts the ticked columns into the grid and saves them. Rows of
 * Lista and entries of m_inicial share the same index, on which the ticking and the result depend.
 */
#include "ui/common/TFormColumnasVisualizar.h"
#include "ui/common/MensajesControles.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace M = MensajesControles;

TFormColumnasVisualizar::TFormColumnasVisualizar(const QList<ColumnaRejilla> &inicial, QWidget *padre)
    : QDialog(padre), m_inicial(inicial)
{
    setWindowTitle(M::kColumnasVisualizar);
    auto *l = new QVBoxLayout(this);
    Lista = new QListWidget(this);
    // One row for each column, in order. Sorting or filtering Lista would break the match with
    // m_inicial.
    for (const ColumnaRejilla &c : inicial) {
        auto *it = new QListWidgetItem(c.titulo, Lista);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // A list item draws its check box once it has a check state, so the flag alone is not
        // enough.
        it->setCheckState(Qt::Unchecked);
    }
    l->addWidget(Lista, 1);
    auto *marcas = new QHBoxLayout;
    BotonSeleccionarTodos = new QPushButton(M::kSeleccionarTodos, this);
    BotonSeleccionarTodos->setToolTip(M::kHintSeleccionarTodos);
    BotonEliminarSeleccion = new QPushButton(M::kEliminarSeleccion, this);
    BotonEliminarSeleccion->setToolTip(M::kHintEliminarSeleccion);
    marcas->addWidget(BotonSeleccionarTodos);
    marcas->addWidget(BotonEliminarSeleccion);
    l->addLayout(marcas);
    auto *pie = new QHBoxLayout;
    BotonAceptar = new QPushButton(M::kAceptarSimple, this);
    BotonCancelar = new QPushButton(M::kCancelarSimple, this);
    pie->addStretch(1);
    pie->addWidget(BotonAceptar);
    pie->addWidget(BotonCancelar);
    l->addLayout(pie);
    connect(BotonSeleccionarTodos, &QPushButton::clicked, this, [this] { MarcarTodos(true); });
    connect(BotonEliminarSeleccion, &QPushButton::clicked, this, [this] { MarcarTodos(false); });
    connect(BotonAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BotonCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormColumnasVisualizar::Inicializar(const QStringList &Lista_)
{
    // Columns are matched by title, so two with the same title are ticked together.
    for (int i = 0; i < Lista->count(); ++i)
        Lista->item(i)->setCheckState(Lista_.contains(m_inicial.at(i).titulo) ? Qt::Checked : Qt::Unchecked);
}

void TFormColumnasVisualizar::MarcarTodos(bool si)
{
    for (int i = 0; i < Lista->count(); ++i)
        Lista->item(i)->setCheckState(si ? Qt::Checked : Qt::Unchecked);
}

QList<ColumnaRejilla> TFormColumnasVisualizar::Resultado() const
{
    QList<ColumnaRejilla> r;
    for (int i = 0; i < Lista->count(); ++i)
        if (Lista->item(i)->checkState() == Qt::Checked)
            r << m_inicial.at(i);
    return r;
}

bool ElegirColumnasRejilla(TnxDBGrid *rejilla)
{
    if (!rejilla)
        return false;
    // ListaInicial is read just below, so the initial layout is loaded first.
    rejilla->CargarListaInicial();
    TFormColumnasVisualizar d(rejilla->ListaInicial(), rejilla->window());
    const QList<ColumnaRejilla> ahora = rejilla->Columnas();
    QStringList titulos;
    for (const ColumnaRejilla &c : ahora)
        titulos << c.titulo;
    d.Inicializar(titulos);
    if (d.exec() != QDialog::Accepted)
        return false;
    QList<ColumnaRejilla> nuevas = d.Resultado();
    // The ticked entries carry their initial widths; a column already shown gets its present one
    // back, matched by campo. If a column starts at 10 and the user widened it to 25, it stays at
    // 25, while a newly ticked one keeps its initial width.
    for (ColumnaRejilla &c : nuevas)
        for (const ColumnaRejilla &a : ahora)
            if (a.campo == c.campo)
                c.ancho = a.ancho;
    // The grid takes the new columns before saving, so that the saved layout is the new one.
    rejilla->setColumnas(nuevas);
    rejilla->GuardarListaColumnas();
    return true;
}
