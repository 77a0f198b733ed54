#pragma once
#include "db/Datos.h"

#include <QString>
#include <QVariant>

class FbConexion;
struct ParametrosSesion;

// Each database test works on its own copy of the template database.
namespace BaseDatosPrueba {
// The host user the module runs as (not SYSDBA, so grants are enforced).
inline const QString kUsuarioHost = QStringLiteral("TESELA");
inline const QString kClaveHost = QStringLiteral("tesela");
QString plantilla();
// A fresh copy of the template, removed when the test program ends.
QString copia(const QString &nombre);
// A fresh copy of another closed database (e.g. the demo), removed likewise.
QString copiaDe(const QString &origen, const QString &nombre);
QString carpetaTemporal();

// What the engine says of this connection and its transaction.
struct Adjunto {
    QString usuario;
    int juegoCaracteres = -1;
    int aislamiento = -1;
    int esperaBloqueo = -1;
    QString protocolo;
};
Adjunto adjuntoActual(FbConexion &c);

// What another user of the database sees: the first value of the first row
// of sql, on a connection of its own (only committed work shows).
QVariant valorFuera(const QString &ruta, const QString &sql);
// Runs one statement as the administrator and commits it (set-up of a case).
void comoAdministrador(const QString &ruta, const QString &sql);
// The session of company 1, group 1 on that database, logged in as
// `usuario` (the host user unless told) with that host user id.
ParametrosSesion parametrosSesion(const QString &ruta, const QString &usuario = kUsuarioHost, int idUsuario = 2);
// The session the host starts the module with: the host user (not SYSDBA)
// with that id.
ParametrosSesion parametrosSesion(const QString &ruta, int idUsuario);
}
