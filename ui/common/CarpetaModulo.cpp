/*
 * Decides where an ".ini" file lives. RutaIni prefers the folder given by Carpeta and falls back
 * to the user's configuration folder, which it creates if needed.
 */
#include "ui/common/CarpetaModulo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString &fijada()
{
    static QString c;
    return c;
}

bool escribible(const QString &carpeta)
{
    const QFileInfo fi(carpeta);
    return fi.isDir() && fi.isWritable();
}
}

QString CarpetaModulo::Carpeta()
{
    return fijada().isEmpty() ? QCoreApplication::applicationDirPath() : fijada();
}

void CarpetaModulo::FijarCarpeta(const QString &carpeta) { fijada() = carpeta; }

QString CarpetaModulo::RutaIni(const QString &nombre)
{
    const QString propia = QDir(Carpeta()).filePath(nombre);
    const QFileInfo fi(propia);
    // A new file needs only a writable folder, but an existing one must be writable itself.
    if (escribible(Carpeta()) && (!fi.exists() || fi.isWritable()))
        return propia;
    const QString usuario = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(usuario);
    const QString copia = QDir(usuario).filePath(nombre);
    // Copied only while the user has no file yet, so later changes of theirs are not overwritten.
    if (!QFile::exists(copia) && fi.exists())
        QFile::copy(propia, copia);
    return copia;
}
