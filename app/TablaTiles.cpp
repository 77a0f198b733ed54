/*
 * Holds the board's groups and tiles as fixed tables and answers the small questions asked about
 * them. A tile belongs to the group whose indice equals its grupo, and tilesDelGrupo makes that
 * selection. Both tables are built on the first call and handed out by constant reference, so
 * callers share one copy that lives until the process ends. The day texts and the installer check
 * depend only on their argument.
 */
#include "app/TablaTiles.h"
#include "app/MensajesApp.h"
#include "core/RegistroVentanas.h"

namespace TablaTiles {

const QList<GrupoTiles> &grupos()
{
    // Here indice equals the row's position, 0 to 5, and tiles refer to it by number, so
    // renumbering a group means renumbering its tiles too. Title and menu entry differ in groups 0
    // and 5, so neither can stand in for the other.
    static const QList<GrupoTiles> g = {
        {0, QStringLiteral("Promociones y Bonificaciones"), QStringLiteral("Promociones")},
        {1, QStringLiteral("Comisiones Repartidores"), QStringLiteral("Comisiones Repartidores")},
        {2, QStringLiteral("Repartos y Almacén"), QStringLiteral("Repartos y Almacén")},
        {3, QStringLiteral("Liquidaciones"), QStringLiteral("Liquidaciones")},
        {4, QStringLiteral("Listados y Estadísticas"), QStringLiteral("Listados y Estadísticas")},
        {5, QStringLiteral("Comunicación Operadores"), QStringLiteral("Enlace Operadores")},
    };
    return g;
}

const QList<Tile> &tiles()
{
    using A = Tile::Accion;
    namespace V = ClavesVentana;
    // Values follow the field order of Tile. A Ventana row carries a window key and number 0; a
    // Listado row carries an empty key and its listing number. The report flag is separate from
    // the action: several Ventana rows set it as well. Three tiles appear under two groups, such
    // as "Liquidación Comisiones" in 1 and 3, so a change to one must be repeated in its twin.
    static const QList<Tile> t = {
        {0, QStringLiteral("Campañas Articulos"), false, A::Ventana, V::Campanias, 0, QStringLiteral("view-calendar-list")},
        {0, QStringLiteral("Promociones Abiertas"), false, A::Ventana, V::PromocionesAbiertas, 0, QStringLiteral("format-number-percent")},
        {0, QStringLiteral("Consultar/Emitir Bonificaciones"), true, A::Ventana, V::ListadoBonificaciones, 0, QStringLiteral("taxes-finances")},
        {0, QStringLiteral("Promociones Cerradas"), false, A::Ventana, V::Promociones, 0, QStringLiteral("office-chart-bar-percentage")},
        {0, QStringLiteral("Bonificaciones Clientes"), false, A::Ventana, V::Bonificaciones, 0, QStringLiteral("wallet-open")},
        {0, QStringLiteral("Control Ventas Prom/Bon"), true, A::Ventana, V::ControlVentas, 0, QStringLiteral("view-statistics")},
        {1, QStringLiteral("Comisiones Repartidores"), false, A::Ventana, V::ComisionesComplejas, 0, QStringLiteral("user-group-properties")},
        {1, QStringLiteral("Liquidación Comisiones"), true, A::Ventana, V::LiquidacionComisiones, 0, QStringLiteral("view-bank")},
        {2, QStringLiteral("Carga de Camión"), false, A::Ventana, V::GenerarReparto, 0, QStringLiteral("package")},
        {2, QStringLiteral("Mantenimiento Repartos"), false, A::Ventana, V::LiquidacionRepartos, 0, QStringLiteral("document-edit")},
        {2, QStringLiteral("Liquidación Económica"), false, A::Ventana, V::LiquidacionEconomica, 0, QStringLiteral("view-financial-account-cash")},
        {2, QStringLiteral("Mov. Diario Almacén"), true, A::Listado, QString(), 6, QStringLiteral("view-calendar-day")},
        {3, QStringLiteral("Consultar/Emitir Bonificaciones"), true, A::Ventana, V::ListadoBonificaciones, 0, QStringLiteral("taxes-finances")},
        {3, QStringLiteral("Liquidación Comisiones"), true, A::Ventana, V::LiquidacionComisiones, 0, QStringLiteral("view-bank")},
        {4, QStringLiteral("Clientes con datos de Competencia"), true, A::Listado, QString(), 8, QStringLiteral("system-users")},
        {4, QStringLiteral("Control Ventas Prom/Bon"), true, A::Ventana, V::ControlVentas, 0, QStringLiteral("view-statistics")},
        {4, QStringLiteral("Comparativa de Ventas"), true, A::Listado, QString(), 7, QStringLiteral("office-chart-line")},
        {5, QStringLiteral("Exportación Operadores"), false, A::Ventana, V::SeleccionarOperador, 0, QStringLiteral("document-export")},
        {5, QStringLiteral("Importación Albaranes Mahou"), false, A::Ventana, V::ImportacionMahou, 0, QStringLiteral("document-import")},
    };
    return t;
}

// Copies the matching rows in table order, which is therefore their order within the group: 3
// gives two tiles, an unknown group an empty list.
QList<Tile> tilesDelGrupo(int grupo)
{
    QList<Tile> r;
    for (const Tile &t : tiles())
        if (t.grupo == grupo)
            r << t;
    return r;
}

QString nombreDia(const QDate &d)
{
    static const QString dias[] = {QStringLiteral("Lunes"),   QStringLiteral("Martes"), QStringLiteral("Miércoles"),
                                   QStringLiteral("Jueves"),  QStringLiteral("Viernes"), QStringLiteral("Sábado"),
                                   QStringLiteral("Domingo")};
    const int n = d.dayOfWeek();
    // Qt counts Monday as 1 and Sunday as 7, so Wednesday, 3, reads dias[2]. An invalid date gives
    // 0 and ends as an empty string instead of reading before the array.
    return n >= 1 && n <= 7 ? dias[n - 1] : QString();
}

QString textoDia(const QDate &d)
{
    // For an invalid date both halves are empty and only the two blanks remain.
    return nombreDia(d) + QStringLiteral("  ") + d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The comparison is case-sensitive and trims nothing: "sysdba" is refused.
bool puedeInstalar(const QString &usuario) { return usuario == MensajesApp::kUsuarioAdministrador; }
}
