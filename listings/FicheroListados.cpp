/*
 * Moves one LISTADOS row between the database and an XML file. exportar() reads the row into a
 * FilaListados and escribir() turns it into XML; in the other direction leer() parses and checks
 * the bytes and importar() stores the result in one unit of work. The limits on lengths, required
 * attributes and characters are applied in leer(), so importar() takes a row built some other way
 * as it stands.
 */
#include "listings/FicheroListados.h"
#include "listings/MensajesListados.h"
#include "core/Reloj.h"
#include "core/TextoLatin1.h"
#include "db/FbCliente.h"
#include "ui/report/PlantillaXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {
// Since it does not return, the code after a failed check can rely on the check having passed.
[[noreturn]] void fallo(const QString &motivo)
{
    throw ErrorCubalia(MensajesListados::kFicheroNoValido.arg(QStringLiteral("filaListados"), motivo));
}

// A missing attribute and a blank one count the same: an error when obligatory, otherwise 0.
int entero(const QXmlStreamAttributes &a, const char *nombre, bool obligatorio)
{
    const QString v = a.value(QLatin1String(nombre)).toString().trimmed();
    if (v.isEmpty()) {
        if (obligatorio)
            fallo(QStringLiteral("falta \"%1\"").arg(QLatin1String(nombre)));
        return 0;
    }
    bool ok = false;
    const int n = v.toInt(&ok);
    // toInt() already refuses what does not fit an int, such as 3000000000; the lower bound also
    // refuses -32769.
    if (!ok || n < -32768 || n > 2147483647)
        fallo(QStringLiteral("valor incorrecto en \"%1\": \"%2\"").arg(QLatin1String(nombre), v.left(20)));
    return n;
}

// Copies the element the reader stands on, whole, into a document of its own.
QByteArray copiarElemento(QXmlStreamReader &x)
{
    QByteArray r;
    QXmlStreamWriter w(&r);
    w.writeStartDocument();
    // Counts the open elements: for <informe><a/></informe> it goes 1, 2, 1, 0. The copy stops at
    // 0 before reading on, so the reader is left on the closing tag of the copied element.
    int nivel = 0;
    do {
        if (x.tokenType() == QXmlStreamReader::StartElement)
            ++nivel;
        else if (x.tokenType() == QXmlStreamReader::EndElement)
            --nivel;
        w.writeCurrentToken(x);
        if (nivel == 0)
            break;
        x.readNext();
    } while (!x.atEnd() && !x.hasError());
    w.writeEndDocument();
    // Input cut off in the middle also ends the loop, so the error is tested here before half a
    // template can be returned.
    if (x.hasError())
        fallo(x.errorString());
    return r;
}
}

namespace FicheroListados {

// IdListados is not written: importar() finds its row by name, type and company group, and ids
// differ between databases.
QByteArray escribir(const FilaListados &f)
{
    QByteArray r;
    QXmlStreamWriter w(&r);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("filaListados"));
    w.writeAttribute(QStringLiteral("nombre"), f.Nombre);
    w.writeAttribute(QStringLiteral("tipoListado"), QString::number(f.TipoListado));
    w.writeAttribute(QStringLiteral("generador"), QString::number(f.Generador));
    w.writeAttribute(QStringLiteral("privado"), QString::number(f.Privado));
    w.writeAttribute(QStringLiteral("grupoEmpresas"), QString::number(f.GrupoEmpresas));
    w.writeAttribute(QStringLiteral("impresoraDefecto"), f.ImpresoraDefecto);
    w.writeTextElement(QStringLiteral("observaciones"), f.Observaciones);
    w.writeStartElement(QStringLiteral("listado"));
    bool copiado = false;
    if (PlantillaXml::esDeEsteGenerador(f.Listado)) {
        // A trial pass over the whole template. The writer appends straight to the result, so an
        // error met halfway through the real copy would leave a broken <listado>; after a failed
        // trial nothing has been copied and base64 is used.
        QXmlStreamReader prueba(f.Listado);
        while (!prueba.atEnd())
            prueba.readNext();
        if (!prueba.hasError()) {
            QXmlStreamReader x(f.Listado);
            while (!x.atEnd()) {
                x.readNext();
                // The template's own XML declaration cannot stand inside another document, so it
                // is dropped. Blank text between elements goes too, as the writer sets its own
                // indentation.
                if (x.isStartElement() || x.isEndElement() || x.isComment() || (x.isCharacters() && !x.isWhitespace()))
                    w.writeCurrentToken(x);
            }
            copiado = true;
        }
    }
    if (!copiado) {
        // An attribute can be added only while the element has no content, which holds here
        // because nothing was copied.
        w.writeAttribute(QStringLiteral("codificacion"), QStringLiteral("base64"));
        w.writeCharacters(QString::fromLatin1(f.Listado.toBase64()));
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return r;
}

// The child elements may come in either order, and a repeated one replaces the earlier. IdListados
// stays 0, as the file carries no id.
FilaListados leer(const QByteArray &datos)
{
    FilaListados f;
    QXmlStreamReader x(datos);
    if (!x.readNextStartElement() || x.name() != QLatin1String("filaListados"))
        fallo(x.hasError() ? x.errorString() : QStringLiteral("falta el elemento filaListados"));
    const QXmlStreamAttributes a = x.attributes();
    f.Nombre = a.value(QLatin1String("nombre")).toString();
    // Blanks count only for the emptiness test; the name itself is kept untrimmed. 50 characters
    // pass, 51 do not.
    if (f.Nombre.trimmed().isEmpty() || f.Nombre.size() > 50)
        fallo(QStringLiteral("nombre vacío o de más de 50 caracteres"));
    f.TipoListado = entero(a, "tipoListado", true);
    f.Generador = entero(a, "generador", false);
    f.Privado = entero(a, "privado", false);
    f.GrupoEmpresas = entero(a, "grupoEmpresas", true);
    f.ImpresoraDefecto = a.value(QLatin1String("impresoraDefecto")).toString();
    if (f.ImpresoraDefecto.size() > 50)
        fallo(QStringLiteral("impresoraDefecto de más de 50 caracteres"));
    bool conListado = false;
    while (x.readNextStartElement()) {
        if (x.name() == QLatin1String("observaciones")) {
            f.Observaciones = x.readElementText();
            if (f.Observaciones.size() > 1024)
                fallo(QStringLiteral("observaciones de más de 1024 caracteres"));
        } else if (x.name() == QLatin1String("listado")) {
            conListado = true;
            if (x.attributes().value(QLatin1String("codificacion")) == QLatin1String("base64")) {
                // fromBase64() skips characters outside its alphabet, so line breaks in the text
                // do not matter. An empty result is refused after the loop.
                f.Listado = QByteArray::fromBase64(x.readElementText().toLatin1());
            } else {
                // Steps from <listado> to the root element of the template; false means there is
                // no element inside.
                if (!x.readNextStartElement())
                    fallo(QStringLiteral("listado vacío"));
                f.Listado = copiarElemento(x);
                // The copy left the reader on the template's closing tag. Without this step the
                // loop would meet </listado> next, take it for the end of the children and miss an
                // <observaciones> that follows.
                x.skipCurrentElement();   // </listado>
                if (!PlantillaXml::esDeEsteGenerador(f.Listado))
                    fallo(QStringLiteral("el listado no es una plantilla de este módulo"));
                // For a readable template this replaces whatever the generador attribute said; a
                // base64 one keeps the attribute's value.
                f.Generador = PlantillaXml::kGenerador;
            }
        } else {
            fallo(QStringLiteral("elemento desconocido \"%1\"").arg(x.name().toString().left(40)));
        }
    }
    // readNextStartElement() returns false both at the closing tag and on a parse error, so the
    // two are told apart here.
    if (x.hasError())
        fallo(QStringLiteral("línea %1: %2").arg(x.lineNumber()).arg(x.errorString()));
    if (!conListado || f.Listado.isEmpty())
        fallo(QStringLiteral("falta el listado"));
    // Tested while still reading the file, so that the message can name the offending character
    // before any row is touched.
    for (const QString *t : {&f.Nombre, &f.Observaciones, &f.ImpresoraDefecto}) {
        QChar malo;
        if (!TextoLatin1::representable(*t, &malo))
            fallo(QStringLiteral("el carácter \"%1\" no se puede guardar en la base de datos").arg(malo));
    }
    return f;
}

FilaListados exportar(FbConexion &c, int idListados)
{
    c.asegurar();
    // The columns are read by position below: this list and the indexes 0 to 8 must change
    // together.
    FbSentencia q(c, QStringLiteral(
        "SELECT IDLISTADOS, NOMBRE, LISTADO, OBSERVACIONES, GENERADOR, TIPOLISTADO, PRIVADO, GRUPOEMPRESAS, IMPRESORA_DEFECTO "
        "FROM LISTADOS WHERE IDLISTADOS = :Id"));
    q.setParametro(QStringLiteral("Id"), idListados);
    q.abrir();
    if (!q.siguiente())
        throw ErrorCubalia(MensajesListados::kListadoNoExiste.arg(idListados));
    FilaListados f;
    f.IdListados = int(q.entero(0));
    f.Nombre = q.texto(1);
    f.Listado = q.valor(2).toByteArray();
    f.Observaciones = q.texto(3);
    f.Generador = int(q.entero(4));
    f.TipoListado = int(q.entero(5));
    f.Privado = int(q.entero(6));
    f.GrupoEmpresas = int(q.entero(7));
    f.ImpresoraDefecto = q.texto(8);
    q.cerrar();
    return f;
}

int importar(FbConexion &c, const FilaListados &f, int idUsuario)
{
    c.asegurar();
    // The lookup, the id and the write belong to one unit, which counts only once confirmar() is
    // reached; an exception on the way skips it.
    UnidadTrabajo u(c);
    // A user id of 0 or less, an empty printer and empty notes are passed as an empty QVariant
    // instead of 0 or an empty text.
    const QVariant usuario = idUsuario > 0 ? QVariant(idUsuario) : QVariant();
    const QVariant impresora = f.ImpresoraDefecto.isEmpty() ? QVariant() : QVariant(f.ImpresoraDefecto);
    const QVariant observaciones = f.Observaciones.isEmpty() ? QVariant() : QVariant(f.Observaciones);
    int id = 0;
    {
        FbSentencia q(c, QStringLiteral("SELECT IDLISTADOS FROM LISTADOS WHERE NOMBRE = :Nombre AND TIPOLISTADO = :Tipo "
                                        "AND GRUPOEMPRESAS = :Grupo"));
        q.setParametro(QStringLiteral("Nombre"), f.Nombre);
        q.setParametro(QStringLiteral("Tipo"), f.TipoListado);
        q.setParametro(QStringLiteral("Grupo"), f.GrupoEmpresas);
        q.abrir();
        // Takes the first match; an id still at 0 afterwards selects the insert.
        if (q.siguiente())
            id = int(q.entero(0));
        q.cerrar();
    }
    if (id) {
        // Name, type and group are what the row was matched by, so they need no update. FECHAALTA
        // and USUARIOALTA are left as they were when the row was added.
        FbSentencia q(c, QStringLiteral("UPDATE LISTADOS SET LISTADO = :Listado, OBSERVACIONES = :Observaciones, GENERADOR = :Generador, "
                                        "PRIVADO = :Privado, IMPRESORA_DEFECTO = :Impresora, FECHAMODIFICACION = :Fecha, "
                                        "USUARIOMODIFICACION = :Usuario WHERE IDLISTADOS = :Id"));
        q.setParametro(QStringLiteral("Listado"), f.Listado);
        q.setParametro(QStringLiteral("Observaciones"), observaciones);
        q.setParametro(QStringLiteral("Generador"), f.Generador);
        q.setParametro(QStringLiteral("Privado"), f.Privado);
        q.setParametro(QStringLiteral("Impresora"), impresora);
        q.setParametro(QStringLiteral("Fecha"), Reloj::ahora());
        q.setParametro(QStringLiteral("Usuario"), usuario);
        q.setParametro(QStringLiteral("Id"), id);
        q.ejecutar();
    } else {
        // RDB$DATABASE has exactly one row, so the generator advances once. Generators work
        // outside transactions: an import that fails later leaves a gap in the ids, but two
        // running at once do not draw the same one.
        FbSentencia g(c, QStringLiteral("SELECT GEN_ID(GENIDLISTADOS, 1) FROM RDB$DATABASE"));
        g.abrir();
        g.siguiente();
        id = int(g.entero(0));
        g.cerrar();
        FbSentencia q(c, QStringLiteral("INSERT INTO LISTADOS (IDLISTADOS, NOMBRE, LISTADO, OBSERVACIONES, GENERADOR, TIPOLISTADO, "
                                        "PRIVADO, GRUPOEMPRESAS, IMPRESORA_DEFECTO, FECHAALTA, USUARIOALTA) VALUES (:Id, :Nombre, "
                                        ":Listado, :Observaciones, :Generador, :Tipo, :Privado, :Grupo, :Impresora, :Fecha, :Usuario)"));
        q.setParametro(QStringLiteral("Id"), id);
        q.setParametro(QStringLiteral("Nombre"), f.Nombre);
        q.setParametro(QStringLiteral("Listado"), f.Listado);
        q.setParametro(QStringLiteral("Observaciones"), observaciones);
        q.setParametro(QStringLiteral("Generador"), f.Generador);
        q.setParametro(QStringLiteral("Tipo"), f.TipoListado);
        q.setParametro(QStringLiteral("Privado"), f.Privado);
        q.setParametro(QStringLiteral("Grupo"), f.GrupoEmpresas);
        q.setParametro(QStringLiteral("Impresora"), impresora);
        q.setParametro(QStringLiteral("Fecha"), Reloj::ahora());
        q.setParametro(QStringLiteral("Usuario"), usuario);
        q.ejecutar();
    }
    u.confirmar();
    return id;
}
}
