#include "tests/support/BaseDatosPrueba.h"
#include "core/Excepciones.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <cstdlib>

namespace {
QStringList &creadas()
{
    static QStringList l;
    static bool registrado = false;
    if (!registrado) {
        registrado = true;
        std::atexit([] {
            for (const QString &f : creadas())
                QFile::remove(f);
        });
    }
    return l;
}
}

namespace BaseDatosPrueba {

QString plantilla()
{
    return QString::fromLocal8Bit(CUBALIA_PLANTILLA_BD);
}

QString carpetaTemporal()
{
    const QString d = qEnvironmentVariable("CUBALIA_TEST_TMP", QDir::tempPath());
    QDir().mkpath(d);
    return d;
}

QString copia(const QString &nombre)
{
    static int n = 0;
    const QString destino = QStringLiteral("%1/%2-%3-%4.fdb")
                                .arg(carpetaTemporal(), nombre)
                                .arg(QCoreApplication::applicationPid())
                                .arg(++n);
    QFile::remove(destino);
    if (!QFile::copy(plantilla(), destino))
        throw ErrorCubalia(QStringLiteral("No se puede copiar la plantilla %1").arg(plantilla()));
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    creadas() << destino;
    return destino;
}
}
