/*
 * Builds a group box for choosing a period and reads the choice back. CrearCajaPeriodo makes the
 * controls, sets their starting state and connects them; their toggles run ActivarCajaPeriodo,
 * which opens only the list or dates in use. LeerPeriodo turns the same controls into a kind plus
 * an index or two dates. CajaPeriodo is a plain set of pointers that may be copied, while the
 * controls themselves belong to the box and last as long as it does.
 */
#include "ui/common/CajaPeriodo.h"
#include "core/Reloj.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

namespace {
QDateEdit *fecha(QWidget *padre, const QDate &d)
{
    auto *e = new QDateEdit(d, padre);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    return e;
}
}

CajaPeriodo CrearCajaPeriodo(QWidget *padre, const OpcionesPeriodo &o)
{
    CajaPeriodo p;
    p.ocultar = o.ocultarNoElegidos;
    p.caja = new QGroupBox(o.titulo, padre);
    auto *g = new QGridLayout(p.caja);
    const QDate hoy = Reloj::hoy();
    p.todoAnio = new QCheckBox(QStringLiteral("Todo el año"), p.caja);
    p.todoAnio->setChecked(true);
    p.rMes = new QRadioButton(QStringLiteral("Mes"), p.caja);
    p.rTrimestre = new QRadioButton(QStringLiteral("Trimestre"), p.caja);
    p.rSemestre = new QRadioButton(QStringLiteral("Semestre"), p.caja);
    p.rEspecificar = new QRadioButton(QStringLiteral("Especificar"), p.caja);
    auto *grupo = new QButtonGroup(p.caja);
    for (QRadioButton *b : {p.rMes, p.rTrimestre, p.rSemestre, p.rEspecificar})
        grupo->addButton(b);
    // With desmarcarConElAnio no button is marked at the start, which matches the ticked year box.
    if (!o.desmarcarConElAnio)
        p.rMes->setChecked(true);
    p.mes = new QComboBox(p.caja);
    for (const QString &m : Periodos::TextosMeses())
        p.mes->addItem(o.prefijoMes + m);
    p.trimestre = new QComboBox(p.caja);
    p.trimestre->addItems(Periodos::TextosTrimestres());
    p.semestre = new QComboBox(p.caja);
    p.semestre->addItems(Periodos::TextosSemestres());
    if (o.mesActual) {
        // Months count from 1 and list entries from 0, so July (7) selects entry 6. The quarter
        // and half-year lists stay on their first entry here.
        p.mes->setCurrentIndex(hoy.month() - 1);
    } else {
        // No entry is selected until its choice is first made; ActivarCajaPeriodo then moves the
        // list to the first one.
        for (QComboBox *c : {p.mes, p.trimestre, p.semestre})
            c->setCurrentIndex(-1);
    }
    p.desde = fecha(p.caja, QDate(hoy.year(), 1, 1));
    p.hasta = fecha(p.caja, hoy);
    g->addWidget(p.todoAnio, 0, 0, 1, 3);
    g->addWidget(p.rMes, 1, 0);
    g->addWidget(p.mes, 1, 1, 1, 2);
    g->addWidget(p.rTrimestre, 2, 0);
    g->addWidget(p.trimestre, 2, 1, 1, 2);
    g->addWidget(p.rSemestre, 3, 0);
    g->addWidget(p.semestre, 3, 1, 1, 2);
    g->addWidget(p.rEspecificar, 4, 0);
    g->addWidget(p.desde, 4, 1);
    g->addWidget(p.hasta, 4, 2);

    if (o.desmarcarConElAnio)
        QObject::connect(p.todoAnio, &QCheckBox::toggled, p.caja, [p, grupo](bool anio) {
            if (anio) {
                // An exclusive group does not let its marked button be unmarked, so exclusivity is
                // lifted while all four are cleared and then put back.
                grupo->setExclusive(false);
                for (QRadioButton *b : {p.rMes, p.rTrimestre, p.rSemestre, p.rEspecificar})
                    b->setChecked(false);
                grupo->setExclusive(true);
            } else {
                p.rMes->setChecked(true);
            }
        });
    // Connected after the handler above, and Qt calls slots in connection order, so on a change of
    // the year box the buttons are already settled when this one reads them.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{p.todoAnio, p.rMes, p.rTrimestre, p.rSemestre, p.rEspecificar})
        QObject::connect(b, &QAbstractButton::toggled, p.caja, [p] { ActivarCajaPeriodo(p); });
    // The starting values were set before the connections existed, so the first state has to be
    // applied by hand.
    ActivarCajaPeriodo(p);
    return p;
}

void ActivarCajaPeriodo(const CajaPeriodo &p)
{
    const bool anio = p.todoAnio->isChecked();
    for (QRadioButton *b : {p.rMes, p.rTrimestre, p.rSemestre, p.rEspecificar})
        b->setEnabled(!anio);
    // "Especificar" appears twice because it governs both dates.
    const QList<QPair<QRadioButton *, QWidget *>> usos = {{p.rMes, p.mes},           {p.rTrimestre, p.trimestre},
                                                          {p.rSemestre, p.semestre}, {p.rEspecificar, p.desde},
                                                          {p.rEspecificar, p.hasta}};
    for (const auto &u : usos) {
        // The year box overrides the buttons: one may still be marked under it, but its list stays
        // closed.
        const bool elegido = !anio && u.first->isChecked();
        if (p.ocultar)
            u.second->setVisible(elegido);
        else
            u.second->setEnabled(elegido);
        // A list shown for the first time starts on its first entry.
        if (auto *c = qobject_cast<QComboBox *>(u.second); c && elegido && c->currentIndex() < 0)
            c->setCurrentIndex(0);
    }
}

// Writes only what the chosen kind uses. For the whole year neither the index nor the dates are
// touched, so the caller's earlier values remain.
void LeerPeriodo(const CajaPeriodo &p, Periodos::TipoPeriodo &tipo, int &indice, QDate &desde, QDate &hasta)
{
    using T = Periodos::TipoPeriodo;
    if (p.todoAnio->isChecked()) {
        tipo = T::TodoElAnio;
    } else if (p.rMes->isChecked()) {
        tipo = T::Mes;
        // The result counts from 1: entry 6 gives 7, and a list with nothing selected (-1) gives
        // 1.
        indice = qMax(0, p.mes->currentIndex()) + 1;
    } else if (p.rTrimestre->isChecked()) {
        tipo = T::Trimestre;
        indice = qMax(0, p.trimestre->currentIndex()) + 1;
    } else if (p.rSemestre->isChecked()) {
        tipo = T::Semestre;
        indice = qMax(0, p.semestre->currentIndex()) + 1;
    } else {
        // Also reached when no button is marked.
        tipo = T::Especificar;
        desde = p.desde->date();
        hasta = p.hasta->date();
    }
}
