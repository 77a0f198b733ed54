/*
 * Turns a dataset's rows into UTF-8 bytes, as an HTML table or as tab-separated lines, and writes
 * bytes to disk. Both formats first resolve the column names to field indices, then walk rows and
 * columns in that order. Nothing reaches the disk until the bytes are handed to Guardar.
 */
#include "loads/ExportacionTabla.h"
#include "core/Excepciones.h"
#include "db/TnxConjuntoDatos.h"

#include <QSaveFile>

namespace {
QVector<int> indices(const TnxConjuntoDatos &d, const ExportacionTabla::Columnas &columnas)
{
    // Keeps one entry per column, negative indices included, so that cells stay under their
    // headings.
    QVector<int> r;
    for (const auto &c : columnas)
        r << d.IndiceCampo(c.first);
    return r;
}
}

QByteArray ExportacionTabla::Html(const TnxConjuntoDatos &d, const Columnas &columnas, const QString &titulo)
{
    const QVector<int> campos = indices(d, columnas);
    QString h = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head><body>\n"
                               "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<tr>")
                    .arg(titulo.toHtmlEscaped());
    for (const auto &c : columnas)
        h += QStringLiteral("<th>%1</th>").arg(c.second.toHtmlEscaped());
    h += QStringLiteral("</tr>\n");
    for (int f = 0; f < d.NumFilas(); ++f) {
        h += QStringLiteral("<tr>");
        for (int c : campos) {
            // The sign is tested first so that a negative index never reaches Tipo; such a column
            // gets empty cells.
            const bool numero = c >= 0 && EsNumerico(d.Tipo(c));
            h += numero ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>");
            h += c >= 0 ? d.TextoCampo(f, c).toHtmlEscaped() : QString();
            h += QStringLiteral("</td>");
        }
        h += QStringLiteral("</tr>\n");
    }
    h += QStringLiteral("</table>\n</body></html>\n");
    return h.toUtf8();
}

QByteArray ExportacionTabla::Texto(const TnxConjuntoDatos &d, const Columnas &columnas)
{
    const QVector<int> campos = indices(d, columnas);
    // Tabs and line breaks separate cells and rows, so each becomes a space: "a\r\nb" gives a, two
    // spaces, b.
    const auto limpio = [](QString s) { return s.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')); };
    QStringList lineas;
    QStringList cabecera;
    for (const auto &c : columnas)
        cabecera << limpio(c.second);
    lineas << cabecera.join(QLatin1Char('\t'));
    for (int f = 0; f < d.NumFilas(); ++f) {
        QStringList l;
        for (int c : campos)
            l << (c >= 0 ? limpio(d.TextoCampo(f, c)) : QString());
        lineas << l.join(QLatin1Char('\t'));
    }
    // join puts breaks only between lines, so the last one is added here.
    return (lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

void ExportacionTabla::Guardar(const QString &ruta, const QByteArray &contenido)
{
    QSaveFile f(ruta);
    // Only commit replaces the target; after a failed or short write it is skipped and an existing
    // file stays as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(contenido) != contenido.size() || !f.commit())
        throw ErrorCubalia(QStringLiteral("No se ha podido escribir el fichero %1.").arg(ruta));
}
