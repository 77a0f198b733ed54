#include "db/AjustesBaseDatos.h"
#include "db/FbCliente.h"

#include <QSettings>

namespace {
// The ranges a value must fall in to be taken: below 50 pages Firebird
// refuses the cache, and a wait longer than ten minutes is a hang again.
constexpr int kPaginasMinimo = 50;
constexpr int kPaginasMaximo = 1000000;
constexpr int kTiempoMaximo = 600;

int entero(const QSettings &s, const char *clave, int porDefecto, int minimo, int maximo)
{
    bool ok = false;
    const int v = s.value(QLatin1String(clave)).toString().trimmed().toInt(&ok);
    return ok && v >= minimo && v <= maximo ? v : porDefecto;
}
}

AjustesBaseDatos AjustesBaseDatos::leer()
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Cubalia"), QStringLiteral("Cubalia"));
    s.beginGroup(QStringLiteral("BaseDatos"));
    AjustesBaseDatos a;
    a.PaginasCache = entero(s, "PaginasCache", kPaginasCache, kPaginasMinimo, kPaginasMaximo);
    a.TiempoConexion = entero(s, "TiempoConexion", kTiempoConexion, 1, kTiempoMaximo);
    return a;
}

QString AjustesBaseDatos::fichero()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Cubalia"), QStringLiteral("Cubalia"))
        .fileName();
}

void AjustesBaseDatos::aplicar(FbConexion &c) const
{
    c.setPaginasCache(PaginasCache);
    c.setTiempoConexion(TiempoConexion);
}
