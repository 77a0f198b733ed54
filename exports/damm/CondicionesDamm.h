#pragma once
// The Damm commercial conditions (DAMM_CONDICIONES_COMERCIALES): the
// one-time filling of an empty table from the customers' prices, the check
// of a row's free texts before it is saved, and the deletion of chosen
// rows. No widgets.
#include <QDateTime>
#include <QString>
#include <QVector>

class FbConexion;

namespace CondicionesDamm {
// The conditions as the window edits them, by customer and article.
QString SqlCondiciones();
// The sales window from which an empty table is filled: a setting
// ([Damm] RellenoDesde / RellenoHasta, dd/mm/yyyy hh:mm:ss, in the user's
// Cubalia.ini) whose defaults are 01/01/2020 00:00:00 and
// 31/12/2021 23:00:00, both included.
struct VentanaRelleno {
    QDateTime Desde, Hasta;
};
VentanaRelleno LeerVentanaRelleno();

// When the table is empty: one row per customer and article of the
// manufacturer's delivery notes in the window (by customer code, article
// code), priced by the host (quantity 1, `hoy`, no delivery address) and
// skipped when the discount is 0; "P" special prices give a percentage,
// any other a value per unit. One unit of work. Returns the rows added
// (0 when the table had rows).
int RellenarSiVacia(FbConexion &c, int IdFabricante, const QString &conces, const VentanaRelleno &v, const QDate &hoy);

// The free texts (COMENTARIOS, OBSERVACIONES) may hold neither ';' nor a
// line break: throws ErrorCubalia naming the field when one does.
void ComprobarTextosLibres(const QString &comentarios, const QString &observaciones);

struct ClaveCondicion {
    QString Cliente, Articulo;
};
// Deletes each row by customer code and article code, committing after
// each (as the window always has). Returns the rows deleted.
int Borrar(FbConexion &c, const QVector<ClaveCondicion> &claves);
}
