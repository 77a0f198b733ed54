#pragma once
#include <QString>

// Writes a log or incident file whole (or not at all), replacing an older
// one: single-byte text as the host's own files, or UTF-8 when the text holds
// a character one byte cannot. False when the file could not be written.
bool EscribirFicheroLog(const QString &ruta, const QString &texto);
