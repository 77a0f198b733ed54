#pragma once
// The help documents and the video the registry names for each operator.
// The paths were written for Windows ("ayuda\Manual_....pdf", relative to
// the program's folder): '\' is read as '/', and a relative path is taken
// from the program's folder. Only an existing regular file that is not a
// program is opened, and the video only when it is an http or https
// address: a registry value can never start a program.
#include <QString>

namespace DocumentosOperador {
// The local path of a registry value (empty stays empty).
QString RutaLocal(const QString &valorRegistro, const QString &carpetaPrograma);
bool DocumentoAbrible(const QString &ruta);
bool VideoAbrible(const QString &direccion);
// Checks and opens; a refusal is told to the user. True when opened.
bool AbrirDocumento(const QString &valorRegistro);
bool AbrirVideo(const QString &direccion);
}
