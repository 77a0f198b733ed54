#pragma once
// Period dates of the listings that settle by period (bonuses, commissions,
// valuations): a year and a choice give the first day at 00:00:00 and the
// last day at 23:59:59. The period code of the rules ("M", "T", "S", "A")
// comes from its own control and is never derived from the dates: the code
// chooses the rules, the dates bound the accruals.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace Periodos {

enum class TipoPeriodo { TodoElAnio, Mes, Trimestre, Semestre, Especificar };

struct Periodo {
    QDateTime Desde;
    QDateTime Hasta;
    // The date parts only (00:00:00), as the listings pass them.
    QDateTime DesdeSinHora() const { return QDateTime(Desde.date(), QTime(0, 0)); }
    QDateTime HastaSinHora() const { return QDateTime(Hasta.date(), QTime(0, 0)); }
    bool operator==(const Periodo &o) const = default;
};

// The dates of a choice. Indice is the month (1-12), the quarter (1-4) or
// the half year (1-2). "Especificar" takes the two dates as entered (their
// start of day), or, with FinDeDia, the second one until 23:59:59.
// An index out of range or an empty year gives an invalid period.
Periodo Calcular(int Anio, TipoPeriodo Tipo, int Indice = 1, const QDate &Desde = {}, const QDate &Hasta = {},
                 bool FinDeDia = false);

// The last second of a day.
QDateTime FinDia(const QDate &d);

// "Periodicidad...": "Mensual", "Trimestral", "Semestral", "Anual", in this
// order, and their codes.
const QStringList &TextosPeriodicidad();
// "M", "T", "S", "A" for 0-3; empty for any other index.
QString CodigoPeriodicidad(int Indice);
// The index of a code ("M" 0 ... "A" 3); -1 for any other.
int IndicePeriodicidad(const QString &Codigo);

// The entries of the period group.
const QStringList &TextosTrimestres();   // " Enero - Marzo" ...
const QStringList &TextosSemestres();    // " Enero - Junio", " Julio - Diciembre"
const QStringList &TextosMeses();        // "Enero" ... "Diciembre"

}
