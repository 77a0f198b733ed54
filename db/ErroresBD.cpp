/*
 * Sorts failures by type and turns them into the boxes the user sees. TratarErrorBaseDatos and
 * TratarExcepcion rethrow the exception they receive in order to catch it by type, and each hands
 * the other what it does not handle itself. Both end in AbortoSilencioso, which passes through
 * them unreported, so one failure is not shown twice on its way up.
 */
#include "db/ErroresBD.h"
#include "core/Dialogos.h"
#include "core/Excepciones.h"
#include "db/FbCliente.h"
#include "db/MensajesBD.h"

#include <cerrno>
#include <malloc.h>
#include <system_error>

using namespace MensajesBD;

namespace {
// Codes that mean "another transaction holds the row": under read committed,
// record version and nowait, Firebird 3 raises the deadlock family for it.
bool esConflictoRegistro(long c)
{
    return c == 335544345 || c == 335544336 || c == 335544451 || c == 335544878;
}
}

bool EsConflictoBloqueo(const FbError &e)
{
    // The whole list is searched, so a conflict reported behind another code still counts;
    // MensajeDeErrorBD goes by e.codigo() alone.
    for (long c : e.codigos())
        if (esConflictoRegistro(c))
            return true;
    return false;
}

bool EsConflictoBloqueo(const std::exception &e)
{
    // The pointer form of the cast gives null for other exceptions, which then answer false.
    const auto *fb = dynamic_cast<const FbError *>(&e);
    return fb && EsConflictoBloqueo(*fb);
}

RegistroOcupado::RegistroOcupado(const QString &que)
    : ErrorCubalia(kOcupado.arg(que))
{
}

void RelanzarOcupado(std::exception_ptr e, const QString &que)
{
    try {
        std::rethrow_exception(e);
    } catch (const FbError &fb) {
        if (EsConflictoBloqueo(fb))
            throw RegistroOcupado(que);
        // Rethrows the original object with its codes. Exceptions of other types are not caught
        // here and leave on their own.
        throw;
    }
}

MensajeErrorBD MensajeDeErrorBD(const FbError &e)
{
    const long c = e.codigo();
    const QString &m = e.mensaje();
    if (c == 335544344)
        return {kCorto344, kLargo344 + m};
    if (esConflictoRegistro(c))
        return {kCorto345, kLargo345 + m + QStringLiteral(")")};
    if (c == 335544375)
        return {kCorto375, kLargo375 + m};
    if (c == 335544665)
        return {kCorto665, kLargo665 + m + QStringLiteral(")")};
    if (c == 335544721)
        return {kCorto721, kLargo721 + m};
    if (c == 335544741)
        return {kCorto741, kLargo741 + m};
    // A code without its own text, say 335544569, gives an empty short message and a long one made
    // of kOtroFirebird, that number, a blank line and the server's text.
    return {QString(), kOtroFirebird + QString::number(c) + QStringLiteral("\r\n\r\n") + m, true};
}

void TratarErrorBaseDatos(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const FbError &fb) {
        const MensajeErrorBD msg = MensajeDeErrorBD(fb);
        if (msg.avisoSimple)
            AvisoSimple(msg.largo);
        else
            AvisoError(msg.corto, msg.largo);
        // Thrown from inside a handler, this is not caught by the clauses below and leaves the
        // function directly.
        throw AbortoSilencioso();
    } catch (const AbortoSilencioso &) {
        throw;
    } catch (...) {
        // The two functions cannot call each other endlessly: TratarExcepcion sends back only
        // FbError, which the first handler here takes.
        TratarExcepcion(std::current_exception());
    }
}

void TratarExcepcion(std::exception_ptr e)
{
    try {
        // The handlers for bad_alloc and system_error have to stand before the one for
        // std::exception, their base class, which would otherwise take them.
        std::rethrow_exception(e);
    } catch (const AbortoSilencioso &) {
        throw;
    } catch (const FbError &) {
        TratarErrorBaseDatos(std::current_exception());
    } catch (const std::bad_alloc &b) {
        // Hand the idle memory back to the system before saying so.
        malloc_trim(0);
        AvisoError(kErrorSistema, kSinMemoria + QString::fromLocal8Bit(b.what()));
    } catch (const RegistroOcupado &o) {
        Aviso(kCorto345, TextoExcepcion(o));
    } catch (const std::system_error &s) {
        const int v = s.code().value();
        // The number is an errno only in these two categories. A shortage such as EMFILE gets the
        // resources message; another value, such as ENOENT, falls through to the general notice.
        if (s.code().category() == std::generic_category() || s.code().category() == std::system_category()) {
            if (v == ENOMEM || v == EMFILE || v == ENFILE || v == EAGAIN) {
                AvisoError(kErrorSistema, kSinRecursos + QString::fromLocal8Bit(s.what()));
                throw AbortoSilencioso();
            }
        }
        AvisoSimple(kAvisoOtro + QString::fromLocal8Bit(s.what()));
    } catch (const std::exception &x) {
        AvisoSimple(kAvisoOtro + TextoExcepcion(x));
    } catch (...) {
        AvisoSimple(kAvisoOtro + QStringLiteral("Excepción desconocida"));
    }
    throw AbortoSilencioso();
}
