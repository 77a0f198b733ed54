/*
 * Builds an XML document as a list of text pieces and turns it into bytes for a file or a device.
 * Each piece is normalised before it enters m_lineas, and only values are escaped as well, so
 * markup given as free text survives. Bytes joins the pieces with nothing between them, while
 * Texto puts CR LF there. Saving to a file parses the document before and after writing; saving to
 * a device does not parse it.
 */
#include "exports/estrella/TXMLGenerador.h"
#include "core/Excepciones.h"
#include "files/MensajesFicheros.h"

#include "files/EscrituraComprobada.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QXmlStreamReader>

// Goes through the text once: a listed character is dropped or replaced, the others are copied.
// "Peña_1" gives "Pena-1". Grave accents and capitals with a diaeresis are not listed and pass
// unchanged.
QString TXMLGenerador::Normalizar(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        switch (c.unicode()) {
        case u'´': case u'`': case u'ª': case u'º': case u'\r': case u'\n': case u'&':
            break;
        case u'á': case u'ä': r += QLatin1Char('a'); break;
        case u'é': case u'ë': r += QLatin1Char('e'); break;
        case u'í': case u'ï': r += QLatin1Char('i'); break;
        case u'ó': case u'ö': r += QLatin1Char('o'); break;
        case u'ú': case u'ü': r += QLatin1Char('u'); break;
        case u'Á': r += QLatin1Char('A'); break;
        case u'É': r += QLatin1Char('E'); break;
        case u'Í': r += QLatin1Char('I'); break;
        case u'Ó': r += QLatin1Char('O'); break;
        case u'Ú': r += QLatin1Char('U'); break;
        case u'ñ': r += QLatin1Char('n'); break;
        case u'Ñ': r += QLatin1Char('N'); break;
        case u'Ç': r += QLatin1Char('C'); break;
        case u'ç': r += QLatin1Char('c'); break;
        case u'_': r += QLatin1Char('-'); break;
        // Tabs fall here too and become blanks. Each half of a surrogate pair is replaced on its
        // own, so one character beyond U+FFFF leaves two blanks.
        default:
            // A control character (a stray byte in a name) or a code XML 1.0
            // does not allow would make the document unreadable.
            if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F) || c.isSurrogate() ||
                c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
                r += QLatin1Char(' ');
            else
                r += c;
        }
    }
    return r;
}

// A single pass over the source, so the ampersands it adds are not escaped again. Quotes are left
// alone: the result suits the content of an element, not an attribute.
QString TXMLGenerador::Escapar(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        if (c == QLatin1Char('<'))
            r += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            r += QStringLiteral("&gt;");
        else if (c == QLatin1Char('&'))
            r += QStringLiteral("&amp;");
        else
            r += c;
    }
    return r;
}

void TXMLGenerador::AbreNodo(const QString &nombre)
{
    // The name is normalised here and in CierraNodo alike, so both tags still match: "COD_CLI"
    // opens as <COD-CLI> and closes as </COD-CLI>.
    m_lineas << QLatin1Char('<') + Normalizar(nombre) + QLatin1Char('>');
}

void TXMLGenerador::CierraNodo(const QString &nombre)
{
    m_lineas << QStringLiteral("</") + Normalizar(nombre) + QLatin1Char('>');
}

void TXMLGenerador::ValorNodo(const QString &nombre, const QString &valor)
{
    AbreNodo(nombre);
    // Normalising must come first: done after escaping, it would strip the ampersand of "&lt;" and
    // leave "lt;".
    m_lineas << Escapar(Normalizar(valor));
    CierraNodo(nombre);
}

void TXMLGenerador::TextoLibre(const QString &texto)
{
    m_lineas << Normalizar(texto);
}

QString TXMLGenerador::Texto() const
{
    return m_lineas.join(QStringLiteral("\r\n"));
}

void TXMLGenerador::setTexto(const QString &texto)
{
    // The whole text becomes one piece, since its line breaks are removed; later nodes are added
    // after it.
    m_lineas = QStringList{Normalizar(texto)};
}

QByteArray TXMLGenerador::Bytes() const
{
    // No separator, so a value touches its tags, as in <A>x</A>, and takes in no line break.
    return m_lineas.join(QString()).toUtf8() + "\r\n";
}

void TXMLGenerador::GuardarEnStream(QIODevice &destino) const
{
    const QByteArray b = Bytes();
    // A failed write returns -1 and a partial one a smaller count; both differ from the size and
    // throw.
    if (destino.write(b) != b.size())
        throw ErrorCubalia(MensajesFicheros::NoSePuedeEscribir.arg(QString(), destino.errorString()));
}

QString TXMLGenerador::ErrorDocumento(const QByteArray &bytes)
{
    // The reader also reports its end after an error, so the loop stops at the first fault, whose
    // position is then given. Empty input counts as an error too.
    QXmlStreamReader r(bytes);
    while (!r.atEnd())
        r.readNext();
    if (!r.hasError())
        return QString();
    return QStringLiteral("línea %1, columna %2: %3").arg(r.lineNumber()).arg(r.columnNumber()).arg(r.errorString());
}

void TXMLGenerador::ComprobarFichero(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorCubalia(MensajesFicheros::XmlNoSeLee.arg(QDir::toNativeSeparators(ruta), f.errorString()));
    const QString error = ErrorDocumento(f.readAll());
    if (!error.isEmpty())
        throw ErrorCubalia(MensajesFicheros::XmlMalFormado.arg(QDir::toNativeSeparators(ruta), error));
}

void TXMLGenerador::GuardarEnFichero(const QString &ruta) const
{
    const QByteArray b = Bytes();
    // Checked before the disk is touched, so a document with an unclosed node leaves the folder as
    // it was.
    const QString error = ErrorDocumento(b);
    if (!error.isEmpty())
        throw ErrorCubalia(MensajesFicheros::XmlMalFormado.arg(QDir::toNativeSeparators(ruta), error));
    FicheroComprobado::Guardar(ruta, b);
    // Checks what really reached the disk. A failure here throws but does not remove the file just
    // written.
    ComprobarFichero(ruta);
}
