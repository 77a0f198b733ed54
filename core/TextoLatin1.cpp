/*
 * Converts between UTF-16 text and single bytes, with one table for 0x80-0x9F and equal numbers
 * elsewhere. Encoding and checking both ask byteDe about each character, and decoding reads the
 * table the other way.
 */
#include "core/TextoLatin1.h"

namespace {
// Windows-1252 signs in 0x80-0x9F; 0 marks the five unused positions.
const char16_t kCp1252[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

}

int TextoLatin1::byteDe(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // The position in the table gives the byte: the euro sign, entry 0, becomes 0x80, and 0x0178,
    // entry 31, becomes 0x9F.
    for (int i = 0; i < 32; ++i)
        if (kCp1252[i] == c && c != 0)
            return 0x80 + i;
    return -1;
}

// Both values go in one arg call, so a "%2" inside the quoted text is not replaced.
ErrorTextoLatin1::ErrorTextoLatin1(const QString &texto, QChar caracter)
    : ErrorCubalia(QStringLiteral("El texto \"%1\" contiene el carácter \"%2\", que la base de datos no puede guardar.\r\nCámbielo por otro e inténtelo de nuevo.")
                       .arg(texto.left(60), QString(caracter))),
      m_caracter(caracter)
{
}

namespace TextoLatin1 {

QByteArray codificar(const QString &texto)
{
    QByteArray r;
    // One UTF-16 unit makes one byte, so the sizes match.
    r.resize(texto.size());
    char *p = r.data();
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const int b = byteDe(texto.at(i).unicode());
        if (b < 0)
            throw ErrorTextoLatin1(texto, texto.at(i));
        p[i] = char(b);
    }
    return r;
}

bool representable(const QString &texto, QChar *malo)
{
    for (QChar c : texto)
        if (byteDe(c.unicode()) < 0) {
            if (malo)
                *malo = c;
            return false;
        }
    return true;
}

QString decodificar(const char *datos, int longitud)
{
    QString r;
    r.resize(longitud);
    QChar *q = r.data();
    for (int i = 0; i < longitud; ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and miss the table without
        // this cast.
        const unsigned char b = static_cast<unsigned char>(datos[i]);
        if (b >= 0x80 && b < 0xA0 && kCp1252[b - 0x80] != 0)
            q[i] = QChar(kCp1252[b - 0x80]);
        else
            q[i] = QChar(b);
    }
    return r;
}
}
