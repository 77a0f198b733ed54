#pragma once
#include <QByteArray>
#include <QString>
#include "core/Excepciones.h"

// The host database stores text as ISO-8859-1, written by a Windows program:
// bytes 0x80-0x9F hold the Windows-1252 signs (the euro sign among them), so
// they are read and written as such. Anything else that one byte cannot hold
// is refused before it reaches the database; it is never stored as '?'.
class ErrorTextoLatin1 : public ErrorCubalia {
public:
    ErrorTextoLatin1(const QString &texto, QChar caracter);
    QChar caracter() const { return m_caracter; }
private:
    QChar m_caracter;
};

namespace TextoLatin1 {
// Throws ErrorTextoLatin1 when a character has no single-byte form.
QByteArray codificar(const QString &texto);
// False (and the first character that fails) instead of throwing.
bool representable(const QString &texto, QChar *malo = nullptr);
QString decodificar(const char *datos, int longitud);
// The single byte of one character (Windows-1252), or -1 when it has none.
// The export files are written through this same table.
int byteDe(char16_t c);
inline QString decodificar(const QByteArray &b) { return decodificar(b.constData(), int(b.size())); }
}
