/*
 * Takes a lookup's SELECT apart once and puts it together again for each request. The constructor
 * finds the top-level clauses with clausulas, splits the select list with Columnas and keeps the
 * first two expressions as code and name. Consulta and Conteo both go through armar, which adds
 * the text, company and discontinued conditions to the stored WHERE and then either orders the
 * rows or wraps them in a count. The pattern functions prepare the value bound to the text
 * parameter, whose escaping must agree with the ESCAPE clause written by condicionTexto.
 */
#include "db/busqueda/SqlBusqueda.h"
#include "core/Excepciones.h"
#include "db/FbCliente.h"

#include <QRegularExpression>

namespace {
// Characters that can belong to a name, the dot included, so that a keyword right after one
// (VALID_FROM, T.ORDER) is not taken for the start of a clause.
bool esLetraNombre(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('.');
}

// Where the quoted text (a literal or a quoted name) that starts at
// `inicio` ends: its closing quote, or the end of the statement.
qsizetype finCitado(const QString &sql, qsizetype inicio)
{
    const QChar comilla = sql.at(inicio);
    qsizetype j = inicio + 1;
    // A doubled quote inside a literal needs no special case: 'O''NEIL' is read as two quoted
    // texts back to back, and the caller steps over both.
    while (j < sql.size() && sql.at(j) != comilla)
        ++j;
    return j;
}

struct Clausula {
    qsizetype inicio;    // where the keyword starts
    qsizetype cuerpo;    // where its text starts
    QString clave;       // FROM, WHERE, GROUP BY, HAVING, ORDER BY
};

// The clauses of the statement at parenthesis depth 0, outside quoted text.
QList<Clausula> clausulas(const QString &sql)
{
    // \G ties the match to the offset given to match(), so a keyword further on is not found
    // early; the closing \b rejects longer words such as FROMAGE.
    static const QRegularExpression re(QStringLiteral("\\G(FROM|WHERE|GROUP\\s+BY|HAVING|ORDER\\s+BY)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    QList<Clausula> r;
    int prof = 0;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            i = finCitado(sql, i);
            continue;
        }
        if (c == QLatin1Char('(')) {
            ++prof;
            continue;
        }
        if (c == QLatin1Char(')')) {
            --prof;
            continue;
        }
        // Depth 0 leaves out subqueries and the FROM inside EXTRACT(YEAR FROM X). Checking the
        // previous character keeps the scan from starting in the middle of a word.
        if (prof != 0 || (i > 0 && esLetraNombre(sql.at(i - 1))) || !c.isLetter())
            continue;
        const auto m = re.match(sql, i);
        if (m.hasMatch() && m.capturedStart() == i) {
            QString clave = m.captured(1).toUpper();
            // GROUP and BY may be separated by several spaces or a line break; one space lets the
            // constructor compare the keyword with fixed text.
            clave.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
            r.append({i, m.capturedEnd(), clave});
            // One short of the end, because the loop's own increment moves to the first character
            // after the keyword.
            i = m.capturedEnd() - 1;
        }
    }
    return r;
}

bool esPalabraReservadaTrasTabla(const QString &w)
{
    // Words that may follow a table without an alias. In "CLIENTES LEFT JOIN ..." the word LEFT
    // must not become the name that qualifies the company filter.
    static const QStringList reservadas = {
        QStringLiteral("LEFT"), QStringLiteral("RIGHT"), QStringLiteral("INNER"), QStringLiteral("OUTER"),
        QStringLiteral("FULL"), QStringLiteral("JOIN"), QStringLiteral("ON"), QStringLiteral("WHERE"),
        QStringLiteral("GROUP"), QStringLiteral("ORDER"), QStringLiteral("HAVING"), QStringLiteral("PLAN"),
        QStringLiteral("CROSS"), QStringLiteral("NATURAL"), QStringLiteral("UNION"), QStringLiteral("ROWS")};
    return reservadas.contains(w.toUpper());
}
}

OpcionesBusqueda NormalizarOpciones(OpcionesBusqueda o)
{
    const OpcionesBusqueda filtros = OpcionBusqueda::Filtrar_por_Grupo_de_Empresas | OpcionBusqueda::Filtrar_por_Empresa;
    const OpcionesBusqueda tablas = OpcionBusqueda::Es_Tabla_Articulos | OpcionBusqueda::Es_Tabla_Clientes;
    // Clearing the whole pair means that, with both company filters set, armar adds no company
    // condition at all.
    if ((o & filtros) == filtros)
        o &= ~filtros;
    if ((o & tablas) == tablas)
        o &= ~tablas;
    return o;
}

QStringList SqlBusqueda::NombresParametros(const QString &sql)
{
    QStringList nombres;
    // Only the names gathered on the way are wanted; the converted statement is dropped.
    FbSentencia::convertirParametros(sql, &nombres);
    return nombres;
}

QStringList SqlBusqueda::Columnas(const QString &seleccion)
{
    // Commas inside parentheses or quotes do not split: "C.CODIGO, COALESCE(C.A, C.B) X" gives two
    // columns. An empty piece after the last comma is left out.
    QStringList r;
    int prof = 0;
    qsizetype desde = 0;
    const qsizetype n = seleccion.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = seleccion.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            i = finCitado(seleccion, i);
        } else if (c == QLatin1Char('(')) {
            ++prof;
        } else if (c == QLatin1Char(')')) {
            --prof;
        } else if (c == QLatin1Char(',') && prof == 0) {
            r.append(seleccion.mid(desde, i - desde).trimmed());
            desde = i + 1;
        }
    }
    const QString ultima = seleccion.mid(desde).trimmed();
    if (!ultima.isEmpty())
        r.append(ultima);
    return r;
}

QString SqlBusqueda::SinAlias(const QString &columna)
{
    // "X AS NOMBRE" and "X NOMBRE" name a column; "A.NOMBRE || B.NOMBRE" or
    // "CAST(X AS VARCHAR(9))" do not end in an alias.
    static const QRegularExpression conAs(QStringLiteral("^(.*\\S)\\s+AS\\s+[A-Za-z_][A-Za-z0-9_$]*$"),
                                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // The text before the last word must end like a complete operand. After "||" the next word
    // belongs to the expression, and the last word admits no dot, so "B.NOMBRE" is never cut off
    // as an alias.
    static const QRegularExpression sinAs(QStringLiteral("^(.*[A-Za-z0-9_$\\)\"'])\\s+[A-Za-z_][A-Za-z0-9_$]*$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QString c = columna.trimmed();
    auto m = conAs.match(c);
    if (m.hasMatch())
        return m.captured(1).trimmed();
    m = sinAs.match(c);
    if (m.hasMatch()) {
        const QString antes = m.captured(1).trimmed();
        // A keyword before the last word (DISTINCT X, CASE ... END) is no alias.
        static const QRegularExpression palabraFinal(QStringLiteral("(DISTINCT|CASE|ELSE|THEN|WHEN|END|NOT|AND|OR|IS|NULL)$"),
                                                     QRegularExpression::CaseInsensitiveOption);
        // "MIN(C.CODIGO) CODIGO" gives MIN(C.CODIGO), while "DISTINCT X" and "CASE WHEN A = 1 THEN
        // 2 END" come back whole.
        if (!palabraFinal.match(antes).hasMatch() && !c.endsWith(QLatin1String("END"), Qt::CaseInsensitive))
            return antes;
    }
    return c;
}

SqlBusqueda::SqlBusqueda(const QString &sqlOriginal)
{
    QString sql = sqlOriginal.trimmed();
    // A final semicolon would end up inside the last clause, and armar appends more text after it.
    while (sql.endsWith(QLatin1Char(';')))
        sql.chop(1);
    static const QRegularExpression select(QStringLiteral("^SELECT\\s+"), QRegularExpression::CaseInsensitiveOption);
    const auto ms = select.match(sql);
    if (!ms.hasMatch())
        throw ErrorCubalia(QStringLiteral("La consulta no empieza por SELECT"));
    const QList<Clausula> cs = clausulas(sql);
    qsizetype finSeleccion = -1;
    for (qsizetype k = 0; k < cs.size(); ++k) {
        const Clausula &c = cs.at(k);
        // A clause runs up to the next keyword found, or to the end of the statement for the last
        // one.
        const qsizetype fin = k + 1 < cs.size() ? cs.at(k + 1).inicio : sql.size();
        const QString cuerpo = sql.mid(c.cuerpo, fin - c.cuerpo).trimmed();
        if (c.clave == QLatin1String("FROM") && m_from.isEmpty()) {
            finSeleccion = c.inicio;
            m_from = QStringLiteral("FROM ") + cuerpo;
            // "CLIENTES C" and "CLIENTES AS C" both give the alias C; "CLIENTES" alone, or
            // followed by a reserved word, uses the table name. m_alias is therefore filled
            // whenever a table was found, as the company condition needs.
            const QStringList palabras = cuerpo.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
            m_tabla = palabras.value(0);
            const QString posibleAlias = palabras.value(1);
            if (!posibleAlias.isEmpty() && posibleAlias.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0)
                m_alias = palabras.value(2);
            else if (!posibleAlias.isEmpty() && !esPalabraReservadaTrasTabla(posibleAlias))
                m_alias = posibleAlias;
            if (m_alias.isEmpty())
                m_alias = m_tabla;
        } else if (c.clave == QLatin1String("WHERE")) {
            m_where = cuerpo;
        } else if (c.clave == QLatin1String("GROUP BY")) {
            m_groupBy = QStringLiteral("GROUP BY ") + cuerpo;
        } else if (c.clave == QLatin1String("HAVING")) {
            // Appended to the GROUP BY text, which comes earlier in the statement, so armar can
            // write both as one piece after the WHERE.
            m_groupBy += QStringLiteral("\nHAVING ") + cuerpo;
        } else if (c.clave == QLatin1String("ORDER BY")) {
            m_orderBy = QStringLiteral("ORDER BY ") + cuerpo;
        }
    }
    if (finSeleccion < 0)
        throw ErrorCubalia(QStringLiteral("La consulta no tiene FROM"));
    m_seleccion = sql.mid(ms.capturedEnd(), finSeleccion - ms.capturedEnd()).trimmed();
    static const QRegularExpression distinct(QStringLiteral("^DISTINCT\\s+"), QRegularExpression::CaseInsensitiveOption);
    const auto md = distinct.match(m_seleccion);
    if (md.hasMatch()) {
        m_distinct = true;
        // DISTINCT is kept as a flag and removed from the list; otherwise it would become part of
        // the code expression and of each condition and order built from it.
        m_seleccion = m_seleccion.mid(md.capturedEnd());
    }
    const QStringList cols = Columnas(m_seleccion);
    if (cols.size() < 2)
        throw ErrorCubalia(QStringLiteral("La consulta necesita las columnas de código y nombre"));
    // Without the alias, since these expressions are reused in WHERE, where SQL does not accept a
    // select alias.
    m_codigo = SinAlias(cols.at(0));
    m_nombre = SinAlias(cols.at(1));
}

bool SqlBusqueda::CodigoAgregado() const
{
    return m_codigo.contains(QLatin1String("MIN("), Qt::CaseInsensitive)
        || m_codigo.contains(QLatin1String("MAX("), Qt::CaseInsensitive);
}

// For C.NOMBRE this gives UPPER(C.NOMBRE) LIKE UPPER(CAST(:TEXTOBUSQUEDA AS VARCHAR(2002))) ESCAPE
// '\'. UPPER on both sides makes the comparison ignore case.
QString SqlBusqueda::condicionTexto(const QString &expresion) const
{
    // The pattern is one parameter; the CAST gives it a length of its own
    // (a bare parameter would take the column's and long text would fail),
    // long enough for the longest text with every character escaped.
    return QStringLiteral("UPPER(%1) LIKE UPPER(CAST(:%2 AS VARCHAR(%3))) ESCAPE '\\'")
        .arg(expresion, CamposBusqueda::kParametroTexto)
        .arg(CamposBusqueda::kLongitudPatron);
}

QString SqlBusqueda::armar(const Peticion &p, bool paraContar) const
{
    QStringList condiciones;
    // The query's own condition goes in parentheses because AND binds tighter than OR: in "A = 1
    // OR B = 2" the added filters would otherwise apply only to B = 2.
    if (!m_where.isEmpty())
        condiciones << QLatin1Char('(') + m_where + QLatin1Char(')');
    if (p.conTexto) {
        QString columna = p.columna;
        // With no column given, the Nombre and Scan modes both search the name; they differ only
        // in the pattern bound to the parameter.
        if (columna.isEmpty())
            columna = p.modo == ModoBusqueda::Codigo ? m_codigo : m_nombre;
        const bool esCodigo = p.columna.isEmpty() && p.modo == ModoBusqueda::Codigo;
        // SQL does not allow an aggregate in WHERE, so a search by a MIN or MAX code carries no
        // text condition.
        if (!(esCodigo && CodigoAgregado())) {
            QString c = condicionTexto(columna);
            if (esCodigo && p.referenciaProveedor) {
                QStringList alternativas{c};
                // A supplier reference is compared only if the select list names it, which shows
                // that its table alias exists in this query. The alternatives share one parameter.
                if (m_seleccion.contains(QLatin1String("AP.REFERENCIA_PROVEEDOR"), Qt::CaseInsensitive))
                    alternativas << condicionTexto(QStringLiteral("AP.REFERENCIA_PROVEEDOR"));
                if (m_seleccion.contains(QLatin1String("A.REFERENCIAPROVEEDOR"), Qt::CaseInsensitive))
                    alternativas << condicionTexto(QStringLiteral("A.REFERENCIAPROVEEDOR"));
                // Parentheses again, so that the company filter added below applies to each
                // alternative and not just the last.
                if (alternativas.size() > 1)
                    c = QLatin1Char('(') + alternativas.join(QStringLiteral(" OR ")) + QLatin1Char(')');
            }
            condiciones << c;
        }
    }
    const OpcionesBusqueda o = NormalizarOpciones(p.opciones);
    if (o.testFlag(OpcionBusqueda::Filtrar_por_Grupo_de_Empresas))
        condiciones << QStringLiteral("%1.GRUPOEMPRESAS = :%2").arg(m_alias, CamposBusqueda::kParametroEmpresa);
    else if (o.testFlag(OpcionBusqueda::Filtrar_por_Empresa))
        condiciones << QStringLiteral("%1.EMPRESA = :%2").arg(m_alias, CamposBusqueda::kParametroEmpresa);
    if (p.sinDescatalogados) {
        // The article table of the query, or the articles joined as "A".
        const QString alias = m_tabla.compare(QLatin1String("ARTICULOS"), Qt::CaseInsensitive) == 0 ? m_alias
                                                                                                    : QStringLiteral("A");
        condiciones << alias + QStringLiteral(".DESCATALOGADO = 0");
    }

    // Incluir_Valores_Repetidos cancels only the DISTINCT asked for by the request; one written in
    // the query itself stays.
    const bool distinct = m_distinct || (p.distinct && !o.testFlag(OpcionBusqueda::Incluir_Valores_Repetidos));
    QString sql = QStringLiteral("SELECT ") + (distinct ? QStringLiteral("DISTINCT ") : QString()) + m_seleccion
        + QLatin1Char('\n') + m_from;
    if (!condiciones.isEmpty())
        sql += QStringLiteral("\nWHERE ") + condiciones.join(QStringLiteral("\nAND "));
    if (!m_groupBy.isEmpty())
        sql += QLatin1Char('\n') + m_groupBy;
    // The count returns before ORDER BY and ROWS 1 are added, so neither reaches it.
    if (paraContar) {
        // With DISTINCT or GROUP BY the rows counted are those of the finished result, so the
        // whole statement becomes a derived table. Two columns give "T (C1, C2)".
        if (distinct || !m_groupBy.isEmpty()) {
            // A derived table needs a name for every column, and a column
            // such as MIN(C.CODIGO) has none of its own: the count names
            // them all (unless the list has a "*", whose columns it cannot
            // number).
            const QStringList columnas = Columnas(m_seleccion);
            QStringList nombres;
            for (qsizetype i = 0; i < columnas.size(); ++i) {
                const QString &c = columnas.at(i);
                if (c == QLatin1String("*") || c.endsWith(QLatin1String(".*"))) {
                    nombres.clear();
                    break;
                }
                nombres << QStringLiteral("C%1").arg(i + 1);
            }
            return QStringLiteral("SELECT COUNT(*) AS CONTADOR FROM (\n") + sql + QStringLiteral("\n) T")
                + (nombres.isEmpty() ? QString() : QStringLiteral(" (") + nombres.join(QStringLiteral(", ")) + QLatin1Char(')'));
        }
        // The select list may run over several lines: the count replaces
        // all of it.
        const qsizetype desde = QStringLiteral("SELECT ").size() + m_seleccion.size();
        // Correct only without DISTINCT, which the branch above has dealt with. For "C.CODIGO,
        // C.NOMBRE" the offset is 7 + 18 = 25, the line break before FROM.
        return QStringLiteral("SELECT COUNT(*) AS CONTADOR") + sql.mid(desde);
    }
    // The order the module gives is a sort of the rows found: ordered as
    // a bare column, the database would walk that column's index over the
    // whole table and read every row a page at a time, several times slower
    // on a large table. COALESCE(X, X) orders the same and is sorted. With
    // DISTINCT the order must name a column as selected (it is sorted then
    // anyway).
    auto ordenar = [&](const QString &expresion, bool descendente) {
        const QString e = distinct ? expresion : QStringLiteral("COALESCE(%1, %1)").arg(expresion);
        return QStringLiteral("\nORDER BY ") + e + (descendente ? QStringLiteral(" DESC") : QString());
    };
    const QStringList columnas = Columnas(m_seleccion);
    // Column 2 of the request is element 1 of the list. Zero or a number past the end falls back
    // to the query's own order, and failing that to the code, or to the name when text is searched
    // in another mode.
    if (p.ordenColumna > 0 && p.ordenColumna <= columnas.size())
        sql += ordenar(SinAlias(columnas.at(p.ordenColumna - 1)), p.ordenDescendente);
    else if (!m_orderBy.isEmpty())
        sql += QLatin1Char('\n') + m_orderBy;
    else
        sql += ordenar(p.modo == ModoBusqueda::Codigo || !p.conTexto ? m_codigo : m_nombre, false);
    // Comes last, after the order, so the row kept is the first one in that order.
    if (p.soloPrimera)
        sql += QStringLiteral("\nROWS 1");
    return sql;
}

QString SqlBusqueda::Consulta(const Peticion &p) const
{
    return armar(p, false);
}

QString SqlBusqueda::Conteo(const Peticion &p) const
{
    return armar(p, true);
}

QString SqlBusqueda::Literal(const QString &texto)
{
    QString r;
    r.reserve(texto.size() + 4);
    // "50%_A" becomes "50\%\_A". The backslash is escaped as well, or it would alter the meaning
    // of the character after it.
    for (const QChar c : texto) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            r += QLatin1Char('\\');
        r += c;
    }
    return r;
}

QString SqlBusqueda::PatronValidacion(const QString &texto, bool prefijo)
{
    // Cut before escaping, so an escape pair is never split and the pattern stays within
    // kLongitudPatron. "A_1" gives "A\_1%" as a prefix and "A\_1" for the whole value.
    QString r = Literal(texto.left(CamposBusqueda::kLongitudMaxima));
    if (prefijo)
        r += QLatin1Char('%');
    return r;
}

QString SqlBusqueda::PatronVentana(const QString &textoEntero, ModoBusqueda modo, int ignorar)
{
    const QString texto = textoEntero.left(CamposBusqueda::kLongitudMaxima);
    QString r;
    // The leading "_" the window put for the ignored characters stay "any
    // character" while the user keeps them.
    qsizetype i = 0;
    // With ignorar 2, "__12" becomes "__12%", where any two characters may come first. Once
    // another character is met, later underscores are escaped as letters.
    while (i < ignorar && i < texto.size() && texto.at(i) == QLatin1Char('_')) {
        r += QLatin1Char('_');
        ++i;
    }
    for (; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char('\\') || c == QLatin1Char('_'))
            r += QLatin1Char('\\');
        r += c;
    }
    // A wildcard already typed at either end is not doubled. "A_5" gives "%A\_5%" in Scan mode and
    // "A\_5%" in the others.
    if (modo == ModoBusqueda::Scan && !r.startsWith(QLatin1Char('%')))
        r.prepend(QLatin1Char('%'));
    if (!r.endsWith(QLatin1Char('%')))
        r += QLatin1Char('%');
    return r;
}
