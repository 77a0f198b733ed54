/*
 * Connects the operator table to the Heineken writers. Two functions copy the current row of
 * tAlcoholOperadores into plain requests, so the writers never touch the dataset, and the
 * registration binds each writer name to a lambda that builds the request and runs the export. The
 * export windows use the same two functions, which keeps both routes on the same settings.
 */
#include "exports/heineken/RegistroHeineken.h"
#include "core/Reloj.h"
#include "operators/DatosOperadores.h"
#include "operators/RegistroOperadores.h"
#include "operators/TablaOperadores.h"

namespace RegistroHeineken {
PeticionHeineken PeticionVentas(TDatosOperadores &d, const PeriodoExportacion &p, bool promocionesARegalos)
{
    const TnxIBDataSet &t = d.tAlcoholOperadores;
    PeticionHeineken r;
    r.Conces = t.Valor(QStringLiteral("CODIGO_CONCESIONARIO_ALOP")).toString();
    r.IdFabricante = t.Valor(QStringLiteral("ID_FABRICANTES_ALOP")).toInt();
    r.Serie = t.Valor(QStringLiteral("ID_SERIEDOC_ALOP")).toInt();
    // Only "1" after trimming turns it on; null, empty or other text means the chosen series
    // itself.
    r.Distinta = t.Valor(QStringLiteral("DISTINTO_ALOP")).toString().trimmed() == QLatin1String("1");
    r.PromocionesARegalos = promocionesARegalos;
    r.Periodo = p;
    return r;
}

// IdOperador does not select the row read here; it travels in the request and later picks the row
// whose shipment counter is raised.
PeticionTerceros PeticionAlbaranesTerceros(TDatosOperadores &d, int IdOperador, const PeriodoExportacion &p)
{
    const TnxIBDataSet &t = d.tAlcoholOperadores;
    PeticionTerceros r;
    r.IdOperador = IdOperador;
    r.Conces = t.Valor(QStringLiteral("CODIGO_CONCESIONARIO_ALOP")).toString();
    r.SerieConcesionario = t.Valor(QStringLiteral("SERIE_CONCESIONARIO_HK_ALOP")).toString();
    r.IdFabricante = t.Valor(QStringLiteral("ID_FABRICANTES_ALOP")).toInt();
    r.Serie = t.Valor(QStringLiteral("ID_SERIEDOC_ALOP")).toInt();
    r.Periodo = p;
    // The day is taken once, so the three files of a shipment carry the same date even across
    // midnight.
    r.Hoy = Reloj::hoy();
    return r;
}
}

void RegistrarExportacionesHeineken()
{
    RegistroOperadores::RegistrarEscritor(
        {QStringLiteral("heineken"), IdOperador::Heineken,
         [](TDatosOperadores &d, const PeticionExportacion &p, const FormateadorExportacion &) {
             return FicherosHeineken::EscribirVentas(d.Conexion(), RegistroHeineken::PeticionVentas(d, p.Periodo, false), p.Carpeta);
         }});
    // The same export with promotions moved to gifts. That choice is not a column of the row, so
    // it gets a writer name of its own.
    RegistroOperadores::RegistrarEscritor(
        {QStringLiteral("heineken-regalos"), IdOperador::Heineken,
         [](TDatosOperadores &d, const PeticionExportacion &p, const FormateadorExportacion &) {
             return FicherosHeineken::EscribirVentas(d.Conexion(), RegistroHeineken::PeticionVentas(d, p.Periodo, true), p.Carpeta);
         }});
    RegistroOperadores::RegistrarEscritor(
        {QStringLiteral("heineken-terceros"), IdOperador::HeinekenTerceros,
         [](TDatosOperadores &d, const PeticionExportacion &p, const FormateadorExportacion &) {
             return FicherosHeineken::EscribirTerceros(d.Conexion(),
                                                       RegistroHeineken::PeticionAlbaranesTerceros(d, p.IdOperador, p.Periodo), p.Carpeta);
         }});
}
