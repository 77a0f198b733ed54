#pragma once
#include <QDateTime>
#include <functional>

// The one source of the current date and time, so that tests can fix it.
namespace Reloj {
QDateTime ahora();
QDate hoy();
// Tests install a fixed clock; an empty function goes back to the system.
void fijar(std::function<QDateTime()> fuente);
}
