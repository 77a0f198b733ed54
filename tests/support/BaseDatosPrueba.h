#pragma once
#include <QString>

class FbConexion;

// Each database test works on its own copy of the template database.
namespace BaseDatosPrueba {
// The host user the module runs as (not SYSDBA, so grants are enforced).
inline const QString kUsuarioHost = QStringLiteral("TESELA");
inline const QString kClaveHost = QStringLiteral("tesela");
QString plantilla();
// A fresh copy of the template, removed when the test program ends.
QString copia(const QString &nombre);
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
}
