#pragma once
// The module's folder, where the grid layouts ("Rejillas.ini") and the
// per-window ".ini" files are kept beside the program. An installed
// program's folder is often not writable by its users: then the files are
// kept in the user's own configuration folder, starting from the copy the
// module's folder holds.
#include <QString>

namespace CarpetaModulo {
// The program's folder (or the one set for tests).
QString Carpeta();
void FijarCarpeta(const QString &carpeta);   // empty: the program's folder again
// Where the ".ini" file of that name is read and written.
QString RutaIni(const QString &nombre);
}
