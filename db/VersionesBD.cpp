#include "db/VersionesBD.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FicheroLog.h"
#include "core/TextoLatin1.h"

#include <QDir>
#include <QFile>

namespace VersionesBD {

const QVector<GrupoVersion> &Grupos()
{
    static const QVector<GrupoVersion> g = {
        {14914, QStringLiteral("Act. CUBALIA SEPT-2014"), QStringLiteral("Actualizacion_MODULO_CUBALIA_0.log"),
         {
             QStringLiteral("LOTESALMACEN_DEVOLVER_ALBARANADO"),
             QStringLiteral("LOTESALMACEN_ALBARANADO_A_CERO"),
             QStringLiteral("DROP_LOTESLINEAREPARTO2"),
             QStringLiteral("PEDIDOSVENTANUMEROREPARTO1"),
             QStringLiteral("REPARTOSLINEAS1"),
             QStringLiteral("REPARTOSLINEAS2"),
             QStringLiteral("PR_ALTA_LOTES_RVK"),
             QStringLiteral("BDT8_14914"),
         }},
        {15218, QStringLiteral("Act. CUBALIA FEBR-2015"), QStringLiteral("Actualizacion_MODULO_CUBALIA_1.log"),
         {
             QStringLiteral("CLIENTES_PROMOCIONES_GRUPOS_ID"),
             QStringLiteral("PROMOCIONES_PROMOCION_TIPO"),
             QStringLiteral("PROMOCIONES_CANTIDAD_ARTICULO_PROMO"),
             QStringLiteral("PROMOCIONES_CANTIDAD_ARTICULO_REGALO"),
             QStringLiteral("PROMOCIONES_GRUPO_PROMOCION"),
             QStringLiteral("PROMOCIONES_ID_PROMOCIONES_MESES"),
             QStringLiteral("PROMOCIONES_ARTICULOS_PROM_ARTICULO_PROMOCION_FIJO_SN"),
             QStringLiteral("PROMOCIONES_ARTICULOS_REG_ARTICULO_REGALO_FIJO_SN"),
             QStringLiteral("PROMOCIONES_TIPO_CANTIDAD"),
             // With the promotion tables, here in this order: the trigger
             // TRPROMOCIONES1; generator GENIDPROMOCIONES_GRUPOS, table
             // PROMOCIONES_GRUPOS, trigger TRPROMOCIONES_GRUPOS1 and its grant
             // to PUBLIC; generator GENIDPROMOCIONES_MESES, table
             // PROMOCIONES_MESES and its grant to PUBLIC.
             QStringLiteral("BDT8_15218"),
         }},
        {201000, QStringLiteral("Act. CUBALIA Octubre 2020"), QStringLiteral("Actualizacion_MODULO_CUBALIA_2.log"),
         {
             QStringLiteral("PROMOCIONES_PROMOCION_POR_DESCUENTOS_SN"),
             QStringLiteral("PROMOCIONES_NO_SUMAR_PVP_ESPECIAL_A_PROM"),
             // Here, in this order, as their areas are built:
             //  - the promotion matching procedures PR_BUSCAR_ART_PROMOCION,
             //    PR_BUSCAR_ART_PROMOCION_PV, PR_BUSCAR_ART_PROMO_ABIERTA_PV and
             //    the execute grant on the last one to PUBLIC;
             //  - PR_ALCOHOLES_DAMM_VENTAS and THEN its execute grant to PUBLIC
             //    (created first, so users other than the administrator can
             //    run the Damm export on a fresh database);
             //  - PR_ALCOHOLES_HKN_VENTAS_I, _D, PR_ALCOHOLES_CAMY_LINEAS,
             //    then _D, _I, _D, _I (the last two definitions stand);
             //  - PR_ALCOHOLES_MSM_VENTAS.
             QStringLiteral("BDT8_201000"),
         }},
    };
    return g;
}

const QStringList &SentenciasDiferidas()
{
    static const QStringList s = {
        QStringLiteral("PROMOCIONES_DESACTIVAR_CADUCADAS"),
        QStringLiteral("BONIFICACIONESVENTA_PORCENTAJE_PARTICIPA_FABRICANTE"),
        QStringLiteral("BONIFICACIONESVENTA_FABRICANTE_100"),
        QStringLiteral("BONIFICACIONESVENTA_PORCENTAJE_PARTICIPA_DISTRIB"),
        QStringLiteral("BONIFICACIONESVENTA_DISTRIB_0"),
        QStringLiteral("PROMOCIONES_PORCENTAJE_PARTICIPA_FABRICANTE"),
        QStringLiteral("PROMOCIONES_FABRICANTE_100"),
        QStringLiteral("PROMOCIONES_PORCENTAJE_PARTICIPA_DISTRIB"),
        QStringLiteral("PROMOCIONES_DISTRIB_0"),
        QStringLiteral("DROP_IDXREPARTOSCABECERA1"),
    };
    return s;
}

QString TextoSentencia(const QString &nombre)
{
    QFile f(QStringLiteral(":/db/sql/") + nombre + QStringLiteral(".sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorCubalia(QStringLiteral("Falta la sentencia %1 en el módulo").arg(nombre));
    QString t = TextoLatin1::decodificar(f.readAll());
    t.remove(QLatin1Char('\r'));
    return t.trimmed();
}

QStringList ScriptsParaElHost()
{
    return {QStringLiteral(":/db/sql/instalador/PRLISTADOBONIFICACIONESCLIENTES.sql")};
}

namespace {
bool grupoRegistrado(FbConexion &c, int clave)
{
    FbSentencia q(c, QStringLiteral("SELECT COUNT(*) FROM BDT8 WHERE ALIASNAME = 'CUBALIA' AND VERSION = :Version"));
    q.setParametro(QStringLiteral("Version"), clave);
    q.ejecutar();
    return q.valor(0).toInt() > 0;
}
}

QList<int> EjecutarGrupos(TDatosSesion &sesion, const QString &carpetaLogs)
{
    QList<int> ejecutados;
    for (const GrupoVersion &g : Grupos()) {
        // The statements of a group commit in full, which closes every cursor:
        // the check is made afresh for each group.
        if (grupoRegistrado(sesion.BaseDatosTesela8, g.Clave))
            continue;
        QStringList errores;
        for (const QString &s : g.Sentencias) {
            const QString r = sesion.Actualizacion_BD(TextoSentencia(s));
            if (!r.trimmed().isEmpty())
                errores << r;
        }
        if (!errores.isEmpty())
            EscribirFicheroLog(QDir(carpetaLogs).filePath(g.FicheroLog), errores.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        ejecutados << g.Clave;
    }
    return ejecutados;
}
}

void EjecutarSentenciasDiferidas(TDatos &datos)
{
    for (const QString &s : VersionesBD::SentenciasDiferidas())
        datos.Actualizacion_BD(VersionesBD::TextoSentencia(s));
}
