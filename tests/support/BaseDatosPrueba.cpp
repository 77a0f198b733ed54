/*
 * Copies the template, or another closed database, to a uniquely named file and builds the session
 * parameters that point to it. A test takes a path from copia or copiaDe first and hands it to the
 * other functions, some of which open a short connection of their own. Every path copied goes into
 * one list for the whole process, and an exit handler deletes those files.
 */
#include "tests/support/BaseDatosPrueba.h"
#include "core/Excepciones.h"
#include "db/Datos.h"
#include "db/FbCliente.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <cstdlib>

namespace {
QStringList &creadas()
{
    // The list is built before the handler is registered, so at exit the handler runs first and
    // still finds it alive.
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
    return copiaDe(plantilla(), nombre);
}

QString copiaDe(const QString &origen, const QString &nombre)
{
    // The counter is shared by all names: if the second copy of process 4021 is called ventas, its
    // file is ventas-4021-2.fdb.
    static int n = 0;
    const QString destino = QStringLiteral("%1/%2-%3-%4.fdb")
                                .arg(carpetaTemporal(), nombre)
                                .arg(QCoreApplication::applicationPid())
                                .arg(++n);
    // QFile::copy never overwrites, so a leftover file from an earlier process with the same id
    // would make it fail.
    QFile::remove(destino);
    if (!QFile::copy(origen, destino))
        throw ErrorCubalia(QStringLiteral("No se puede copiar la plantilla %1").arg(origen));
    // The copy inherits the permissions of its source, and a read-only template would give a
    // database that cannot be written.
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    creadas() << destino;
    return destino;
}

Adjunto adjuntoActual(FbConexion &c)
{
    FbSentencia q(c, QStringLiteral(
        "SELECT A.MON$USER, A.MON$CHARACTER_SET_ID, T.MON$ISOLATION_MODE, T.MON$LOCK_TIMEOUT, A.MON$REMOTE_PROTOCOL "
        "FROM MON$ATTACHMENTS A JOIN MON$TRANSACTIONS T ON T.MON$ATTACHMENT_ID = A.MON$ATTACHMENT_ID "
        "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND T.MON$TRANSACTION_ID = CURRENT_TRANSACTION"));
    q.ejecutar();
    return {q.valor(0).toString().trimmed(), q.valor(1).toInt(), q.valor(2).toInt(), q.valor(3).toInt(),
            q.valor(4).toString().trimmed()};
}

QVariant valorFuera(const QString &ruta, const QString &sql)
{
    FbConexion otra;
    otra.conectar(ruta, kUsuarioHost, kClaveHost);
    FbSentencia q(otra, sql);
    q.abrir();
    // A query without rows gives an invalid QVariant.
    const QVariant v = q.siguiente() ? q.valor(0) : QVariant();
    q.cerrar();
    return v;
}

void comoAdministrador(const QString &ruta, const QString &sql)
{
    FbConexion c;
    c.conectar(ruta, QStringLiteral("SYSDBA"), QString());
    c.ejecutar(sql);
    c.commit();
}

ParametrosSesion parametrosSesion(const QString &ruta, const QString &usuario, int idUsuario)
{
    ParametrosSesion p;
    p.EmpresaActual = 1;
    p.GrupoEmpresasActual = 1;
    p.RutaBaseDatos = ruta;
    p.IdUsuarioConectado = idUsuario;
    p.UsuarioConectado = usuario;
    p.ClaveUsuarioConectado = kClaveHost;
    return p;
}

ParametrosSesion parametrosSesion(const QString &ruta, int idUsuario)
{
    return parametrosSesion(ruta, kUsuarioHost, idUsuario);
}
}
