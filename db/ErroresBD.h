#pragma once
#include "core/Excepciones.h"

#include <exception>
#include <QString>

class FbError;

// Whether a failure is another user holding a row this work needed (the
// lock-conflict family under read committed, record version, nowait).
bool EsConflictoBloqueo(const std::exception &e);
bool EsConflictoBloqueo(const FbError &e);

// Something another user has in hand right now: the work was undone whole
// and may simply be tried again. Its text says what is busy.
class RegistroOcupado : public ErrorCubalia {
public:
    explicit RegistroOcupado(const QString &que);
};
// Rethrows a lock conflict as RegistroOcupado naming `que`; anything else
// is rethrown as it is. For the catch blocks of a unit of work.
[[noreturn]] void RelanzarOcupado(std::exception_ptr e, const QString &que);

// Reports a database error by its Firebird code, then raises the silent
// abort so the current operation ends without a second message. Anything
// that is not a database error goes on to TratarExcepcion.
[[noreturn]] void TratarErrorBaseDatos(std::exception_ptr e);
// Reports a general failure by its kind, then raises the silent abort.
[[noreturn]] void TratarExcepcion(std::exception_ptr e);

// The short message and long text shown for a database error; a warning
// box (short message empty) for codes the module has no text of its own for.
struct MensajeErrorBD {
    QString corto;
    QString largo;
    bool avisoSimple = false;
};
MensajeErrorBD MensajeDeErrorBD(const FbError &e);

// Runs a slot body so that no exception crosses the event loop: database
// errors and other failures are reported, the silent abort shows nothing.
template <typename F>
void Proteger(F &&f)
{
    try {
        f();
    } catch (...) {
        try {
            TratarExcepcion(std::current_exception());
        } catch (...) {
        }
    }
}
