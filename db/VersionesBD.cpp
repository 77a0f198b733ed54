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
             QStringLiteral("TRPROMOCIONES1"),
             QStringLiteral("GENIDPROMOCIONES_GRUPOS"),
             QStringLiteral("PROMOCIONES_GRUPOS"),
             QStringLiteral("TRPROMOCIONES_GRUPOS1"),
             QStringLiteral("GRANT_PROMOCIONES_GRUPOS"),
             // Firebird 3 asks for a right to use a generator: without it
             // only the owner could add groups and calendars.
             QStringLiteral("GRANT_GENIDPROMOCIONES_GRUPOS"),
             QStringLiteral("GENIDPROMOCIONES_MESES"),
             QStringLiteral("PROMOCIONES_MESES"),
             QStringLiteral("GRANT_PROMOCIONES_MESES"),
             QStringLiteral("GRANT_GENIDPROMOCIONES_MESES"),
             QStringLiteral("BDT8_15218"),
         }},
        {201000, QStringLiteral("Act. CUBALIA Octubre 2020"), QStringLiteral("Actualizacion_MODULO_CUBALIA_2.log"),
         {
             QStringLiteral("PROMOCIONES_PROMOCION_POR_DESCUENTOS_SN"),
             QStringLiteral("PROMOCIONES_NO_SUMAR_PVP_ESPECIAL_A_PROM"),
             // The promotion matching procedures, with what they share
             // before them: the refusal of a proportional row of quantity 0,
             // the choice of the promotion of a line and its gift lines.
             // Every host user runs all three, not only the open one.
             QStringLiteral("EXC_PROMOCION_CANTIDAD_CERO"),
             QStringLiteral("GRANT_EXC_PROMOCION_CANTIDAD_CERO"),
             QStringLiteral("PR_ELEGIR_PROMOCION_LINEA"),
             QStringLiteral("GRANT_PR_ELEGIR_PROMOCION_LINEA"),
             QStringLiteral("PR_REGALOS_PROMOCION"),
             QStringLiteral("GRANT_PR_REGALOS_PROMOCION"),
             QStringLiteral("PR_BUSCAR_ART_PROMOCION"),
             QStringLiteral("PR_BUSCAR_ART_PROMOCION_PV"),
             QStringLiteral("PR_BUSCAR_ART_PROMO_ABIERTA_PV"),
             QStringLiteral("GRANT_PR_BUSCAR_ART_PROMO_ABIERTA_PV"),
             QStringLiteral("GRANT_PR_BUSCAR_ART_PROMOCION"),
             QStringLiteral("GRANT_PR_BUSCAR_ART_PROMOCION_PV"),
             // Here, in this order, as their areas are built:
             //  - PR_ALCOHOLES_DAMM_VENTAS and THEN its execute grant to PUBLIC
             //    (created first, so users other than the administrator can
             //    run the Damm export on a fresh database);
             //  - PR_ALCOHOLES_HKN_VENTAS_I, _D, PR_ALCOHOLES_CAMY_LINEAS,
             //    then _D, _I, _D, _I (the last two definitions stand);
             //  - PR_ALCOHOLES_MSM_VENTAS.
             // The Nestle lines (the operator's installation set runs the
             // same file), for every host user.
             QStringLiteral("PR_ALCOHOLES_CAMY_LINEAS"),
             QStringLiteral("GRANT_PR_ALCOHOLES_CAMY_LINEAS"),
             QStringLiteral("PR_ALCOHOLES_MSM_VENTAS"),
             QStringLiteral("GRANT_PR_ALCOHOLES_MSM_VENTAS"),
             QStringLiteral("BDT8_201000"),
         }},
        // The lot allocation of the load lines mended (two-unit lines, and
        // reservations read from the pending loads only, with their index):
        // databases that ran the first group get the new triggers here.
        {261200, QStringLiteral("Act. CUBALIA Diciembre 2026"), QStringLiteral("Actualizacion_MODULO_CUBALIA_3.log"),
         {
             QStringLiteral("REPARTOSCABECERAESTADOALMACEN1"),
             QStringLiteral("REPARTOSLINEAS1"),
             QStringLiteral("REPARTOSLINEAS2"),
             QStringLiteral("BDT8_261200"),
         }},
        // A group that has run never runs again: what came after December's
        // first group goes in a group of its own.
        {261215, QStringLiteral("Act. CUBALIA Diciembre 2026 (2)"), QStringLiteral("Actualizacion_MODULO_CUBALIA_4.log"),
         {
             // The Mahou delivery-note import's article codes.
             QStringLiteral("MAHOU_EQUIVALENCIAS_ARTICULOS"),
             QStringLiteral("MAHOU_EQUIVALENCIAS_ARTICULOS_INICIALES"),
             QStringLiteral("GRANT_MAHOU_EQUIVALENCIAS_ARTICULOS"),
             // The notes the Estrella Galicia export looks for every day.
             QStringLiteral("ALBARANESVENTA_XML_PENDIENTES"),
             QStringLiteral("BDT8_261215"),
         }},
        // The Damm consumption procedure with the discount, amount, unit
        // and customer-type columns that the promotion valuation reads; the
        // promotion choice of a line, which no longer offers a promotion
        // made for a customer group to customers outside the group.
        {261216, QStringLiteral("Act. CUBALIA Diciembre 2026 (3)"), QStringLiteral("Actualizacion_MODULO_CUBALIA_5.log"),
         {
             QStringLiteral("PR_ALCOHOLES_DAMM_VENTAS"),
             QStringLiteral("GRANT_PR_ALCOHOLES_DAMM_VENTAS"),
             // The control listings' customers, for every manufacturer: not
             // only where the Damm operator's set has been installed.
             QStringLiteral("PR_ALCOHOLES_DAMM_CLIENTES"),
             QStringLiteral("GRANT_PR_ALCOHOLES_DAMM_CLIENTES"),
             QStringLiteral("PR_ELEGIR_PROMOCION_LINEA"),
             QStringLiteral("BDT8_261216"),
         }},
        // The notes each open economic settlement has in its lists, so that
        // two clerks never gather (and collect) the same note.
        {261218, QStringLiteral("Act. CUBALIA Diciembre 2026 (4)"), QStringLiteral("Actualizacion_MODULO_CUBALIA_6.log"),
         {
             QStringLiteral("REPARTOSLIQUIDACIONALBARANES"),
             QStringLiteral("REPARTOSLIQUIDACIONALBARANES1"),
             QStringLiteral("GRANT_REPARTOSLIQUIDACIONALBARANES"),
             QStringLiteral("BDT8_261218"),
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
    return {QStringLiteral(":/db/sql/instalador/PRLISTADOBONIFICACIONESCLIENTES.sql"),
            QStringLiteral(":/db/sql/instalador/CLIENTES_COMPETENCIA.sql")};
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
