/*
 * Turns the clock reading into days since the zero date, multiplies that count and maps the result
 * back to a date.
 */
#include "core/FechasNegocio.h"
#include "core/Reloj.h"

#include <cmath>

namespace FechasNegocio {

QDateTime FechaCero()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QDateTime FechaFinLejana()
{
    return FechaFinLejana(Reloj::ahora());
}

QDateTime FechaFinLejana(const QDateTime &ahora)
{
    const QDateTime cero = FechaCero();
    // The count as the host keeps it: whole days plus the fraction of the day.
    const qint64 ms = cero.msecsTo(ahora);
    const double dias = double(ms) / 86400000.0;
    const double lejos = dias * 5.0;
    const QDateTime tope(QDate(9999, 12, 30), QTime(23, 59, 59));
    const double diasTope = double(cero.msecsTo(tope)) / 86400000.0;
    // 1/1/2024 is day 45292; five times that, 226460, falls in the year 2520. A clock before the
    // zero date gives a negative count and also takes the cap.
    if (!std::isfinite(lejos) || lejos > diasTope || lejos < 0)
        return tope.addDays(-1);
    return cero.addMSecs(qint64(std::llround(lejos * 86400000.0)));
}

}
