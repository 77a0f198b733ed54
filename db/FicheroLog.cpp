/*
 * Encodes the text before writing it through QSaveFile; the target file changes only at commit(),
 * so a failed write leaves the older one intact.
 */
#include "db/FicheroLog.h"
#include "core/TextoLatin1.h"

#include <QSaveFile>

bool EscribirFicheroLog(const QString &ruta, const QString &texto)
{
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray datos = TextoLatin1::representable(texto) ? TextoLatin1::codificar(texto) : texto.toUtf8();
    if (f.write(datos) != datos.size())
        return false;
    return f.commit();
}
