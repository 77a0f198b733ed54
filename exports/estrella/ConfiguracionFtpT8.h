#pragma once
// The upload settings of the Estrella Galicia sendings, in ConfigFTP_T8.ini
// (section "PARAMETROS": "SERVIDOR", "PUERTO", "USUARIO", "CONTRASEÑA"),
// written by the separate transfer settings program and only read here.
// The password is kept there as a two-digit count n and n groups of four
// digits, each the code of one character. It is a secret: nothing here
// shows it, logs it or puts it into a message.
#include "files/SubidaFtp.h"

#include <QString>
#include <optional>

namespace ConfiguracionFtpT8 {
// The password of the stored form; nullopt when the form is not valid
// (non-digits, a length that does not match the count, a code over 255).
// An empty value is an empty password.
std::optional<QString> DecodificarClave(const QString &guardada);

// Reads the file into p (Directorio "RECEPCION"). False, with why in
// error (never the password), when the file is missing or a value is not
// valid; claveNoValida tells a stored password that cannot be read (the
// login cannot succeed) from settings that are missing.
bool Leer(const QString &ruta, ParametrosFtp &p, QString &error, bool *claveNoValida = nullptr);
// Whether users other than the owner can read the file.
bool LegiblePorOtros(const QString &ruta);
}
