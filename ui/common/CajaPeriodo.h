#pragma once
// The period box of the listing windows (bonuses, commissions): "Todo el
// año", or one month, quarter or half-year of the chosen year, or dates of
// the user's own; the list or the dates of the choice made are the ones
// that can be used.
//
//   CajaPeriodo p = CrearCajaPeriodo(padre, {.titulo = PeriodoABonificar});
//   ... LeerPeriodo(p, s.TipoPeriodo, s.IndicePeriodo, s.EspecificarDesde, s.EspecificarHasta);
#include "core/Periodos.h"

#include <QDate>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QRadioButton;
class QWidget;

struct OpcionesPeriodo {
    QString titulo;                 // the box's title (may be empty)
    QString prefijoMes;             // put before each month's name
    bool mesActual = false;         // the month list starts on this month (else on none)
    bool ocultarNoElegidos = false; // lists and dates of the choices not made are hidden (else disabled)
    // With "Todo el año" no choice stays marked; unticking it marks "Mes".
    bool desmarcarConElAnio = false;
};

struct CajaPeriodo {
    QGroupBox *caja = nullptr;
    QCheckBox *todoAnio = nullptr;
    QRadioButton *rMes = nullptr, *rTrimestre = nullptr, *rSemestre = nullptr, *rEspecificar = nullptr;
    QComboBox *mes = nullptr, *trimestre = nullptr, *semestre = nullptr;
    QDateEdit *desde = nullptr, *hasta = nullptr;
    bool ocultar = false;
};

// Built with "Todo el año" ticked, the dates from the first of January of
// today's year to today.
CajaPeriodo CrearCajaPeriodo(QWidget *padre, const OpcionesPeriodo &o);
// Enables (or shows) what the choice made uses.
void ActivarCajaPeriodo(const CajaPeriodo &p);
// The period chosen: its kind, the month, quarter or half-year (1-based),
// or the user's dates (Especificar).
void LeerPeriodo(const CajaPeriodo &p, Periodos::TipoPeriodo &tipo, int &indice, QDate &desde, QDate &hasta);
