/*
 * Splits an SQL script into statements and runs them in order on one connection. The splitter
 * scans character by character, copying quoted text and comments whole, so a terminator inside
 * them does not end a statement. Script commands are recognised on a copy without leading comments
 * and extra spaces, while the server receives the statement as written.
 */
#include "db/ScriptSql.h"
#include "db/FbCliente.h"

namespace ScriptSql {

QString sinComentariosIniciales(const QString &s)
{
    QString t = s.trimmed();
    for (;;) {
        if (t.startsWith(QLatin1String("--"))) {
            const auto p = t.indexOf(QLatin1Char('\n'));
            // A comment that never ends leaves nothing, so the caller sees an empty statement.
            t = p < 0 ? QString() : t.mid(p + 1).trimmed();
        } else if (t.startsWith(QLatin1String("/*"))) {
            const auto p = t.indexOf(QLatin1String("*/"));
            t = p < 0 ? QString() : t.mid(p + 2).trimmed();
        } else {
            return t;
        }
    }
}

QStringList dividir(const QString &script)
{
    QStringList r;
    QString term = QStringLiteral(";");
    QString actual;
    const auto n = script.size();
    qsizetype i = 0;
    auto cerrar = [&] {
        const QString s = actual.trimmed();
        actual.clear();
        const QString nucleo = sinComentariosIniciales(s).simplified();
        if (nucleo.isEmpty())
            return;   // only comments
        if (nucleo.toUpper().startsWith(QLatin1String("SET TERM "))) {
            // The third word is the new terminator. "SET TERM !! ;" is cut at ";" and gives "!!";
            // later "SET TERM ; !!" is cut at "!!" and gives ";" back.
            term = nucleo.section(QLatin1Char(' '), 2, 2);
            return;
        }
        r << s;
    };
    while (i < n) {
        const QChar c = script.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < n) {
                if (script.at(j) == c) {
                    // A doubled quote is an escaped quote inside the text, as in 'O''Brien', so
                    // the scan goes on.
                    if (j + 1 < n && script.at(j + 1) == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            actual += script.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && script.at(i + 1) == QLatin1Char('-')) {
            qsizetype j = script.indexOf(QLatin1Char('\n'), i);
            if (j < 0) j = n;
            actual += script.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && script.at(i + 1) == QLatin1Char('*')) {
            qsizetype j = script.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            actual += script.mid(i, j - i);
            i = j;
        } else if (script.mid(i, term.size()) == term) {
            cerrar();
            i += term.size();
        } else {
            actual += c;
            ++i;
        }
    }
    // The last statement may lack its terminator.
    cerrar();
    return r;
}

void ejecutar(FbConexion &c, const QString &script)
{
    for (const QString &s : dividir(script)) {
        const QString u = sinComentariosIniciales(s).simplified().toUpper();
        if (u == QLatin1String("COMMIT") || u == QLatin1String("COMMIT WORK")) {
            c.commitRetaining();
            continue;
        }
        if (u.startsWith(QLatin1String("SET SQL DIALECT")) || u.startsWith(QLatin1String("SET NAMES"))
            || u.startsWith(QLatin1String("SET AUTODDL")))
            continue;
        c.ejecutar(s);
        if (FbSentencia::sinParametros(s))
            c.commitRetaining();
    }
    c.commitRetaining();
}
}
