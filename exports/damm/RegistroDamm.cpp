/*
 * Binds names such as "damm-detallado" to the functions that write the Damm files. Each registered
 * lambda receives the operator data and the request, takes from them what its writer needs, and
 * returns the writer's result unchanged. Nothing is written at registration; the work happens when
 * a lambda is called.
 */
#include "exports/damm/RegistroDamm.h"
#include "exports/damm/FicherosDamm.h"
#include "operators/DatosOperadores.h"
#include "operators/RegistroOperadores.h"
#include "operators/TablaOperadores.h"

namespace {
// Trimmed, so that blanks stored around the code do not reach the writers.
QString conces(TDatosOperadores &d)
{
    return d.tAlcoholOperadores.Valor(QStringLiteral("CODIGO_CONCESIONARIO_ALOP")).toString().trimmed();
}
// A null or non-numeric value gives 0, as QVariant::toInt does.
int fabricante(TDatosOperadores &d)
{
    return d.tAlcoholOperadores.Valor(QStringLiteral("ID_FABRICANTES_ALOP")).toInt();
}
}

void RegistrarExportacionesDamm()
{
    // One lambda serves three operators because it passes on IdOperador from the request instead
    // of fixing it.
    const auto simplificado = [](TDatosOperadores &d, const PeticionExportacion &p, const FormateadorExportacion &f) {
        return FicherosDamm::EscribirSimplificado(d.Conexion(), p.IdOperador, fabricante(d), p.Periodo, p.Carpeta, f);
    };
    RegistroOperadores::RegistrarEscritor({QStringLiteral("damm"), IdOperador::Damm, simplificado});
    RegistroOperadores::RegistrarEscritor({QStringLiteral("damm-emiliomoro"), IdOperador::EmilioMoro, simplificado});
    RegistroOperadores::RegistrarEscritor({QStringLiteral("damm-cepa21"), IdOperador::Cepa21, simplificado});
    RegistroOperadores::RegistrarEscritor(
        {QStringLiteral("damm-detallado"), IdOperador::Damm,
         [](TDatosOperadores &d, const PeticionExportacion &p, const FormateadorExportacion &f) {
             return FicherosDamm::EscribirDetallado(d.Conexion(), conces(d), fabricante(d), p.Periodo, p.Carpeta, f);
         }});
    RegistroOperadores::RegistrarEscritor(
        {QStringLiteral("damm-nacionales"), IdOperador::Damm,
         [](TDatosOperadores &d, const PeticionExportacion &p, const FormateadorExportacion &f) {
             return FicherosDamm::EscribirNacionales(d.Conexion(), conces(d), fabricante(d), p.Periodo, p.Carpeta, f);
         }});
    RegistroOperadores::RegistrarEscritor(
        {QStringLiteral("damm-condiciones"), IdOperador::Damm,
         [](TDatosOperadores &d, const PeticionExportacion &p, const FormateadorExportacion &f) {
             // Takes neither period nor manufacturer from the request: the conditions do not
             // depend on them.
             return FicherosDamm::EscribirCondiciones(d.Conexion(), p.Carpeta, f);
         }});
}
