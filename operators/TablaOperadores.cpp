#include "operators/TablaOperadores.h"

namespace TablaOperadores {

const QVector<OperadorFijo> &Operadores()
{
    static const QChar coma(QLatin1Char(',')), punto(QLatin1Char('.'));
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

const OperadorFijo *Buscar(int id)
{
    for (const OperadorFijo &o : Operadores())
        if (o.Id == id)
            return &o;
    return nullptr;
}

QChar SeparadorPrograma()
{
    // The module writes numbers the Spanish way everywhere.
    return QLatin1Char(',');
}

QChar SeparadorDe(int id)
{
    const OperadorFijo *o = Buscar(id);
    return o && !o->Separador.isNull() ? o->Separador : SeparadorPrograma();
}

QStringList ConjuntoInstalacion(int id)
{
    // The export procedures of each set join these lists with their
    // makers' exports, each followed by its grant.
    switch (id) {
    case 1: return {QStringLiteral("ALCOHOL_OPERADORES_1_DOCUMENTOS")};
    case 2: return {QStringLiteral("ALCOHOL_OPERADORES_2_DOCUMENTOS")};
    case 3: return {QStringLiteral("ALCOHOL_OPERADORES_3_DOCUMENTOS"), QStringLiteral("PR_ALCOHOLES_MSM_VENTAS"),
                    QStringLiteral("GRANT_PR_ALCOHOLES_MSM_VENTAS"), QStringLiteral("PR_ALCOHOLES_MSM_CLIENTES"),
                    QStringLiteral("GRANT_PR_ALCOHOLES_MSM_CLIENTES")};
    case 4: return {QStringLiteral("ALCOHOL_OPERADORES_4_DOCUMENTOS")};
    case 5: return {QStringLiteral("ALCOHOL_OPERADORES_5_DOCUMENTOS"), QStringLiteral("PR_ALCOHOLES_MSM_3_VENTAS_CAB"),
                    QStringLiteral("GRANT_PR_ALCOHOLES_MSM_3_VENTAS_CAB"), QStringLiteral("PR_ALCOHOLES_MSM_3_LINEAS"),
                    QStringLiteral("GRANT_PR_ALCOHOLES_MSM_3_LINEAS")};
    case 8: return {QStringLiteral("ALCOHOL_NESTLECAMY"), QStringLiteral("GENIDDATOS_CAMY"), QStringLiteral("ALCOHOL_OPERADORES_8")};
    case 9: return {QStringLiteral("ALCOHOL_OPERADORES_9"), QStringLiteral("ALBARANESVENTA_XML_FECHAULTIMOENVIO"),
                    QStringLiteral("ALBARANESVENTA_XML_FECHAMODIFICADO_ESTRELLA_G")};
    case 10: return {QStringLiteral("ALCOHOL_OPERADORES_10")};
    case 11: return {QStringLiteral("ALCOHOL_OPERADORES_11")};
    case 12: return {QStringLiteral("ALCOHOL_OPERADORES_12")};
    // Not in the old sets: the rows of the two wineries, so that their
    // windows never work on another operator's row.
    case 13: return {QStringLiteral("ALCOHOL_OPERADORES_13")};
    case 14: return {QStringLiteral("ALCOHOL_OPERADORES_14")};
    default: return {};
    }
}
}
