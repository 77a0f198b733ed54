/*
 * Builds the host database from SQL scripts held in the Qt resources: the old file is removed, a
 * new one created and connected, and the scripts run over that connection before one commit.
 */
#include "host/EsquemaHost.h"
#include "core/TextoLatin1.h"
#include "db/FbCliente.h"
#include "db/ScriptSql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace EsquemaHost {

QStringList scripts()
{
    QStringList r;
    const QDir d(QStringLiteral(":/host/sql"));
    // Name order is run order, so a script that needs another's tables must sort after it.
    for (const QString &f : d.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        r << d.filePath(f);
    return r;
}

QStringList tablas()
{
    QFile f(QStringLiteral(":/host/sql/tables.txt"));
    QStringList r;
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &l : f.readAll().split('\n'))
            if (!l.trimmed().isEmpty())
                r << QString::fromLatin1(l.trimmed());
    return r;
}

// Asks for no commit itself; that is left to the caller.
void aplicar(FbConexion &c)
{
    for (const QString &ruta : scripts()) {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            throw ErrorCubalia(QStringLiteral("No se puede leer %1").arg(ruta));
        try {
            ScriptSql::ejecutar(c, TextoLatin1::decodificar(f.readAll()));
        } catch (const FbError &e) {
            // The codes and sqlcode are kept and the script's name put in front, so the message
            // tells which script failed.
            throw FbError(e.codigos(), QFileInfo(ruta).fileName() + QStringLiteral(": ") + e.mensaje(), e.sqlcode());
        }
    }
}

void crear(const QString &ruta, const QString &usuario, const QString &clave)
{
    if (QFile::exists(ruta) && !QFile::remove(ruta))
        throw ErrorCubalia(QStringLiteral("No se puede sustituir %1").arg(ruta));
    // Built in bulk without forced writes; the tool turns them on at the end.
    FbConexion::crearBaseDatos(ruta, usuario, clave, 8192, false);
    FbConexion c;
    c.conectar(ruta, usuario, clave);
    aplicar(c);
    c.commit();
    c.desconectar();
}
}
