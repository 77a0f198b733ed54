/*
 * Keeps the fixed knowledge about the operators in code: one constant row for each and, by id, the
 * ordered names of its installation set. Operadores owns the single table; Buscar scans it, and
 * SeparadorDe builds on Buscar and falls back to SeparadorPrograma. The installation sets live in
 * a separate switch, so a row added to the table has an empty set until a case is added there too.
 * Nothing changes once the table is built, so callers may keep the pointers and references they
 * get.
 */
#include "operators/TablaOperadores.h"

namespace TablaOperadores {

// The table is a function static, built on the first call and shared by later ones. Row order
// matters: the selection window places its panels in this order within each page.
const QVector<OperadorFijo> &Operadores()
{
    // Shared by the rows below, and declared before the table because its initialiser reads them.
    static const QChar coma(QLatin1Char(',')), punto(QLatin1Char('.'));
    // Values are matched to the fields of OperadorFijo by position, so a new field belongs at the
    // end or every row must change. The caption does not identify an operator: rows 7, 13 and 14
    // share one. Ids must stay unique, since Buscar stops at the first match.
    static const QVector<OperadorFijo> t = {
        {1, QStringLiteral("OSBORNE - SOLAN DE CABRAS"), QStringLiteral("Exportación Osborne - Solán de Cabras"), punto, 0},
        {2, QStringLiteral("HEINEKEN"), QStringLiteral("Exportación Heineken"), punto, 0},
        {3, QStringLiteral("MAHOU / SAN MIGUEL"), QStringLiteral("Exportación Mahou - San Miguel"), coma, 0},
        {4, QStringLiteral("SCHWEPPES"), QStringLiteral("Exportación Schweppes"), punto, 0},
        {5, QStringLiteral("MAHOU / SAN MIGUEL - Alb. Terceros"), QStringLiteral("Exportación Mahou - San Miguel / Albaranes de Terceros"), coma, 0},
        {6, QStringLiteral("FONTVELLA"), QStringLiteral("Exportación Ventas Font-Vella Lanjaron"), coma, 0},
        {7, QStringLiteral("DAMM"), QStringLiteral("Exportación Damm"), coma, 0},
        {8, QStringLiteral("HELADOS NESTLÉ"), QStringLiteral("Exportación Ventas Nestlé"), coma, 0},
        {9, QStringLiteral("ESTRELLA GALICIA"), QStringLiteral("Exportación Ventas Estrella Galicia"), coma, 0},
        {10, QStringLiteral("AMBAR"), QStringLiteral("Exportación Cervezas AMBAR"), coma, 0},
        {11, QStringLiteral("HEINEKEN - Alb. Terceros"), QStringLiteral("Exportación Albaranes Terceros Heineken"), punto, 0},
        {12, QStringLiteral("VICHY CATALAN"), QStringLiteral("Exportación Ventas Vichy Catalán"), QChar(), 0},
        {13, QStringLiteral("EMILIO MORO - BODEGAS"), QStringLiteral("Exportación Damm"), coma, 1},
        {14, QStringLiteral("CEPA 21 - BODEGAS"), QStringLiteral("Exportación Damm"), coma, 1},
    };
    return t;
}

// Linear scan, enough for a table this short. The result points into the static table, so the
// caller must not delete it.
const OperadorFijo *Buscar(int id)
{
    for (const OperadorFijo &o : Operadores())
        if (o.Id == id)
            return &o;
    // An id outside the table, such as 0 or 15, ends here, so callers test the pointer before
    // using it.
    return nullptr;
}

QChar SeparadorPrograma()
{
    // The module writes numbers the Spanish way everywhere.
    return QLatin1Char(',');
}

// Gives a usable separator for whatever id comes in. For example, 2 gives '.', 7 gives ',', and
// both 12 (null separator in its row) and 99 (no row) take the program's ','.
QChar SeparadorDe(int id)
{
    // The pointer is tested before the separator is read, so an unknown id never dereferences
    // null.
    const OperadorFijo *o = Buscar(id);
    return o && !o->Separador.isNull() ? o->Separador : SeparadorPrograma();
}

// Names are returned in the order of the set, with a GRANT_ name straight after the object it
// belongs to; keep such a pair together and in that order when editing, because a grant needs its
// object to exist.
QStringList ConjuntoInstalacion(int id)
{
    // The export procedures of each set join these lists with their
    // makers' exports, each followed by its grant.
    switch (id) {
    case 1: return {QStringLiteral("PR_ALCOHOLES_OSB_VENTAS"), QStringLiteral("GRANT_PR_ALCOHOLES_OSB_VENTAS"),
                    QStringLiteral("PR_ALCOHOLES_OSB_STOCKS"), QStringLiteral("GRANT_PR_ALCOHOLES_OSB_STOCKS"),
                    QStringLiteral("ALCOHOL_OPERADORES_1_DOCUMENTOS")};
    // Six procedures with their grants and then the documents entry, 13 names in all.
    case 2: return {QStringLiteral("PR_ALCOHOLES_HKN_VENTAS_SERIE"), QStringLiteral("GRANT_PR_ALCOHOLES_HKN_VENTAS_SERIE"),
                    QStringLiteral("PR_ALCOHOLES_HKN_VENTAS_I"), QStringLiteral("GRANT_PR_ALCOHOLES_HKN_VENTAS_I"),
                    QStringLiteral("PR_ALCOHOLES_HKN_VENTAS_D"), QStringLiteral("GRANT_PR_ALCOHOLES_HKN_VENTAS_D"),
                    QStringLiteral("PR_ALCOHOLES_HKN_CLIENTES_SERIE"), QStringLiteral("GRANT_PR_ALCOHOLES_HKN_CLIENTES_SERIE"),
                    QStringLiteral("PR_ALCOHOLES_HKN_CLIENTES_I"), QStringLiteral("GRANT_PR_ALCOHOLES_HKN_CLIENTES_I"),
                    QStringLiteral("PR_ALCOHOLES_HKN_CLIENTES_D"), QStringLiteral("GRANT_PR_ALCOHOLES_HKN_CLIENTES_D"),
                    QStringLiteral("ALCOHOL_OPERADORES_2_DOCUMENTOS")};
    // Here, as in set 5, the documents entry opens the list, while in sets 1, 2 and 4 it closes
    // it.
    case 3: return {QStringLiteral("ALCOHOL_OPERADORES_3_DOCUMENTOS"), QStringLiteral("PR_ALCOHOLES_MSM_VENTAS"),
                    QStringLiteral("GRANT_PR_ALCOHOLES_MSM_VENTAS"), QStringLiteral("PR_ALCOHOLES_MSM_CLIENTES"),
                    QStringLiteral("GRANT_PR_ALCOHOLES_MSM_CLIENTES")};
    case 4: return {QStringLiteral("PR_ALCOHOLES_SSA_ARTICULOS"), QStringLiteral("GRANT_PR_ALCOHOLES_SSA_ARTICULOS"),
                    QStringLiteral("PR_ALCOHOLES_SSA_VENTAS_DTOS"), QStringLiteral("GRANT_PR_ALCOHOLES_SSA_VENTAS_DTOS"),
                    QStringLiteral("PR_ALCOHOLES_SSA_COND_FIJAS"), QStringLiteral("GRANT_PR_ALCOHOLES_SSA_COND_FIJAS"),
                    QStringLiteral("PR_ALCOHOLES_SSA_VENTAS_CAB"), QStringLiteral("GRANT_PR_ALCOHOLES_SSA_VENTAS_CAB"),
                    QStringLiteral("PR_ALCOHOLES_SSA_VENTAS_LIN"), QStringLiteral("GRANT_PR_ALCOHOLES_SSA_VENTAS_LIN"),
                    QStringLiteral("PR_ALCOHOLES_SSA_CLIENTES"), QStringLiteral("GRANT_PR_ALCOHOLES_SSA_CLIENTES"),
                    QStringLiteral("ALCOHOL_OPERADORES_4_DOCUMENTOS")};
    case 5: return {QStringLiteral("ALCOHOL_OPERADORES_5_DOCUMENTOS"), QStringLiteral("PR_ALCOHOLES_MSM_3_VENTAS_CAB"),
                    QStringLiteral("GRANT_PR_ALCOHOLES_MSM_3_VENTAS_CAB"), QStringLiteral("PR_ALCOHOLES_MSM_3_LINEAS"),
                    QStringLiteral("GRANT_PR_ALCOHOLES_MSM_3_LINEAS")};
    case 6: return {QStringLiteral("PR_ALCOHOLES_FONTVELLA_CABECERA"), QStringLiteral("GRANT_PR_ALCOHOLES_FONTVELLA_CABECERA"),
                    QStringLiteral("PR_ALCOHOLES_FONTVELLA_LINEAS"), QStringLiteral("GRANT_PR_ALCOHOLES_FONTVELLA_LINEAS")};
    case 7: return {QStringLiteral("PR_ALCOHOLES_DAMM_VENTAS"), QStringLiteral("GRANT_PR_ALCOHOLES_DAMM_VENTAS"),
                    QStringLiteral("PR_ALCOHOLES_DAMM_CLIENTES"), QStringLiteral("GRANT_PR_ALCOHOLES_DAMM_CLIENTES")};
    // The lines procedure is also installed by the start-up version group
    // of October 2020, from the same file; both Nestle procedures are for
    // every host user, not the administrator alone.
    case 8: return {QStringLiteral("ALCOHOL_NESTLECAMY"), QStringLiteral("GRANT_ALCOHOL_NESTLECAMY"), QStringLiteral("GENIDDATOS_CAMY"),
                    QStringLiteral("ALCOHOL_OPERADORES_8"),
                    QStringLiteral("PR_ALCOHOLES_CAMY_CABECERA"), QStringLiteral("GRANT_PR_ALCOHOLES_CAMY_CABECERA"),
                    QStringLiteral("PR_ALCOHOLES_CAMY_LINEAS"), QStringLiteral("GRANT_PR_ALCOHOLES_CAMY_LINEAS")};
    case 9: return {QStringLiteral("ALCOHOL_OPERADORES_9"), QStringLiteral("ALBARANESVENTA_XML_FECHAULTIMOENVIO"),
                    QStringLiteral("ALBARANESVENTA_XML_FECHAMODIFICADO_ESTRELLA_G")};
    case 10: return {QStringLiteral("ALCOHOL_OPERADORES_10")};
    case 11: return {QStringLiteral("ALCOHOL_OPERADORES_11")};
    case 12: return {QStringLiteral("ALCOHOL_OPERADORES_12")};
    // Not in the old sets: the rows of the two wineries, so that their
    // windows never work on another operator's row.
    case 13: return {QStringLiteral("ALCOHOL_OPERADORES_13")};
    case 14: return {QStringLiteral("ALCOHOL_OPERADORES_14")};
    // An empty list tells the caller that the id has no installation set; it is not an error.
    default: return {};
    }
}
}
