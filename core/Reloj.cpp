/*
 * Gives the installed clock's time, or the system's when none is set; hoy goes through ahora, so
 * both agree.
 */
#include "core/Reloj.h"

namespace {
std::function<QDateTime()> &fuente()
{
    static std::function<QDateTime()> f;
    return f;
}
}

namespace Reloj {
QDateTime ahora() { return fuente() ? fuente()() : QDateTime::currentDateTime(); }
QDate hoy() { return ahora().date(); }
void fijar(std::function<QDateTime()> f) { fuente() = std::move(f); }
}
