#pragma once
// The FTP settings of the Damm upload, kept in T8_FTP_DAMM.ini in the
// program's folder (section "Configuración", keys "ServidorFTP",
// "UsuarioFTP", "PassFTP"), a Windows-1252 text file as it has always
// been. The password never goes into the file: it goes to the user's
// secret store, and "PassFTP" keeps only an opaque token that finds it
// again. Without a secret store no password is kept at all.
#include "core/AlmacenSecretos.h"
#include "files/SubidaFtp.h"

#include <QString>
#include <memory>
#include <optional>

struct ConfiguracionFtp {
    QString Servidor, Usuario, Clave;
    // Optional key "PuertoFTP" (written only when it is not 21): a server
    // that does not listen on the standard port.
    int Puerto = 21;
};

namespace ConfiguracionFtpDamm {
QString RutaIni();
// What the file holds (empty fields when it does not exist); the password
// read back through the secret store.
ConfiguracionFtp Leer();
// Writes the three keys whole or not at all; the password goes to the
// secret store under a new token. Throws ErrorCubalia on failure.
void Guardar(const ConfiguracionFtp &c);
// "Subir Fichero FTP": stores the file under its own name in the login's
// directory on port 21, passive; the settings are saved whatever happens.
// Returns the message the user reads ("Completado Correctamente" or
// "No se ha podido conectar al FTP"); `detalle` gets what failed (never the
// password).
QString Subir(const ConfiguracionFtp &c, const QString &fichero, QString *detalle = nullptr);
}
