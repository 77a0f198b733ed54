#pragma once
// The lookups of the commission windows: delivery persons and agent
// profiles, by code and name, within the company group.
#include "commissions/DatosComisiones.h"
#include "ui/common/TnxDBEditLookup.h"

namespace LookupsComisiones {
inline void Configurar(TnxDBEditLookup &e, const QString &sql, const QString &titulo)
{
    e.setSQL(sql);
    e.setFormatoCampos({QStringLiteral("CODIGO@6@Código"), QStringLiteral("NOMBRE@35@Nombre")});
    e.setOpcionesBusqueda(OpcionBusqueda::Filtrar_por_Grupo_de_Empresas);
    e.Caption_Ventana = titulo;
}
inline void Repartidores(TnxDBEditLookup &e)
{
    Configurar(e, TDatosComisiones::SqlLookupRepartidores(), QStringLiteral("Repartidores"));
}
inline void Perfiles(TnxDBEditLookup &e)
{
    Configurar(e, TDatosComisiones::SqlLookupPerfiles(), QStringLiteral("Perfiles de Agente"));
}
}
