/*
 * Compiles the small expression language of the layouts into a tree and evaluates it for a given
 * row, row range and page. Analizador reads the text one token ahead and descends through one
 * method per precedence level, resolving fields to dataset and column as it goes, so name errors
 * appear when compiling. The tree is constant afterwards: what varies between evaluations comes in
 * through ContextoInforme. Evaluation does not throw errors of its own; nulls, missing rows and
 * division by zero yield null or a neutral value.
 */
#include "ui/report/ExpresionInforme.h"
#include "ui/report/FormatoEspanol.h"
#include "ui/report/MensajesInforme.h"

#include <QVector>
#include <cmath>

// One node of the compiled tree; tipo decides which of the other members count. A node left at its
// defaults is a constant with an invalid value, which is how NULL is represented. The dataset
// pointer is not owned, so the dataset has to outlive the expression.
struct ExpresionInforme::Nodo {
    enum class Tipo { Constante, Campo, Operador, Negativo, No, Funcion, Agregado };
    Tipo tipo = Tipo::Constante;
    QVariant valor;                       // Constante
    const FuenteDatosInforme *fuente = nullptr;
    int campo = -1;
    bool esMaestro = false;               // Campo
    QString op;                           // Operador, Funcion, Agregado (upper case)
    QVector<std::shared_ptr<const Nodo>> hijos;
};

namespace {
using Nodo = ExpresionInforme::Nodo;
using NodoP = std::shared_ptr<const Nodo>;

// Counts parser calls, not parentheses. A pair of parentheses or a function call goes through
// eight levels, from o() to primario() and back to o(), so seven nested pairs reach depth 63 and
// an eighth is rejected. This bounds the recursion of the parser.
constexpr int kProfundidadMaxima = 64;

// Function names ignore case and have English aliases: sum becomes SUM and then SUMA. An unknown
// name comes back in upper case and is rejected by the lookup in funciones(). The evaluator
// compares against the canonical names, so a new alias needs no change there.
QString nombreCanonico(const QString &f)
{
    static const QHash<QString, QString> alias = {
        {QStringLiteral("SUM"), QStringLiteral("SUMA")},       {QStringLiteral("COUNT"), QStringLiteral("CUENTA")},
        {QStringLiteral("AVG"), QStringLiteral("MEDIA")},      {QStringLiteral("MIN"), QStringLiteral("MINIMO")},
        {QStringLiteral("MAX"), QStringLiteral("MAXIMO")},     {QStringLiteral("IF"), QStringLiteral("SI")},
        {QStringLiteral("PAGE"), QStringLiteral("PAGINA")},    {QStringLiteral("PAGES"), QStringLiteral("PAGINAS")},
        {QStringLiteral("DATE"), QStringLiteral("FECHA")},     {QStringLiteral("TIME"), QStringLiteral("HORA")},
        {QStringLiteral("NOW"), QStringLiteral("AHORA")},      {QStringLiteral("LINE"), QStringLiteral("FILA")},
        {QStringLiteral("MAP"), QStringLiteral("MAPA")},       {QStringLiteral("FORMAT"), QStringLiteral("FORMATO")},
        {QStringLiteral("UPPER"), QStringLiteral("MAYUSCULAS")}, {QStringLiteral("TRIM"), QStringLiteral("RECORTAR")},
    };
    const QString u = f.toUpper();
    return alias.value(u, u);
}

// Argument counts allowed, both ends included, and whether the function runs over a range of rows.
// A function added to this table also needs its branch in funcion() or agregado().
struct Aridad { int min, max; bool agregado; };
const QHash<QString, Aridad> &funciones()
{
    static const QHash<QString, Aridad> f = {
        {QStringLiteral("SUMA"), {1, 1, true}},    {QStringLiteral("CUENTA"), {0, 1, true}},
        {QStringLiteral("MEDIA"), {1, 1, true}},   {QStringLiteral("MINIMO"), {1, 1, true}},
        {QStringLiteral("MAXIMO"), {1, 1, true}},  {QStringLiteral("SI"), {2, 3, false}},
        {QStringLiteral("PAGINA"), {0, 0, false}}, {QStringLiteral("PAGINAS"), {0, 0, false}},
        {QStringLiteral("FECHA"), {0, 0, false}},  {QStringLiteral("HORA"), {0, 0, false}},
        {QStringLiteral("AHORA"), {0, 0, false}},  {QStringLiteral("FILA"), {0, 0, false}},
        {QStringLiteral("MAPA"), {2, 2, false}},   {QStringLiteral("FORMATO"), {2, 2, false}},
        {QStringLiteral("MAYUSCULAS"), {1, 1, false}}, {QStringLiteral("RECORTAR"), {1, 1, false}},
    };
    return f;
}

struct Token {
    enum class Tipo { Fin, Numero, Texto, Nombre, Simbolo };
    Tipo tipo = Tipo::Fin;
    QString texto;
    int posicion = 0;
};

// Recursive descent parser. m_tok holds the next unread token, and a method returns with m_tok on
// the first token it did not consume. From loosest to tightest the levels are OR, AND, NOT,
// comparison, sum, product, sign and primary.
class Analizador {
public:
    Analizador(const QString &t, const RegistroFuentes &f) : m_t(t), m_fuentes(f) { avanzar(); }

    NodoP todo()
    {
        NodoP n = o(0);
        // Whatever is left after a complete expression is an error. This also catches chained
        // comparisons: in 1 = 2 = 3 the second equals sign is left over.
        if (m_tok.tipo != Token::Tipo::Fin)
            fallo(MensajesInforme::kSobraTexto.arg(m_tok.texto));
        return n;
    }

private:
    // Being noreturn matters in primario(), where cases end in this call with no break.
    [[noreturn]] void fallo(const QString &motivo)
    {
        throw ErrorInforme(MensajesInforme::kExpresionIncorrecta.arg(m_t, motivo));
    }

    // Leaves the default Fin token at the end of the text, so calling it again there does no harm.
    void avanzar()
    {
        while (m_p < m_t.size() && m_t.at(m_p).isSpace())
            ++m_p;
        m_tok = Token();
        m_tok.posicion = m_p;
        if (m_p >= m_t.size())
            return;
        const QChar c = m_t.at(m_p);
        if (c.isDigit()) {
            const int i = m_p;
            // Takes any run of digits and points, so 1.2.3 is read as one token and refused in
            // primario(). A sign is not part of the number; unario() handles it.
            while (m_p < m_t.size() && (m_t.at(m_p).isDigit() || m_t.at(m_p) == QLatin1Char('.')))
                ++m_p;
            m_tok = {Token::Tipo::Numero, m_t.mid(i, m_p - i), i};
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            const int i = m_p;
            while (m_p < m_t.size() && (m_t.at(m_p).isLetterOrNumber() || m_t.at(m_p) == QLatin1Char('_') || m_t.at(m_p) == QLatin1Char('$')))
                ++m_p;
            m_tok = {Token::Tipo::Nombre, m_t.mid(i, m_p - i), i};
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int i = m_p++;
            QString s;
            for (;;) {
                if (m_p >= m_t.size())
                    fallo(MensajesInforme::kTextoSinCerrar);
                // A doubled quote stands for one quote inside the text: 'it''s' gives it's. The
                // other kind of quote needs no doubling.
                if (m_t.at(m_p) == c) {
                    if (m_p + 1 < m_t.size() && m_t.at(m_p + 1) == c) {
                        s += c;
                        m_p += 2;
                        continue;
                    }
                    ++m_p;
                    break;
                }
                s += m_t.at(m_p++);
            }
            m_tok = {Token::Tipo::Texto, s, i};
        } else {
            static const QStringList dobles = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("!=")};
            const QString dos = m_t.mid(m_p, 2);
            // Pairs are tried before single signs, otherwise <= would split into two tokens. Both
            // spellings of "not equal" become <>, the one the parser and evaluator know.
            if (dobles.contains(dos)) {
                m_tok = {Token::Tipo::Simbolo, dos == QLatin1String("!=") ? QStringLiteral("<>") : dos, m_p};
                m_p += 2;
            } else if (QStringLiteral("+-*/(),=<>&.").contains(c)) {
                m_tok = {Token::Tipo::Simbolo, QString(c), m_p};
                ++m_p;
            } else {
                fallo(MensajesInforme::kSignoDesconocido.arg(c));
            }
        }
    }

    bool es(const char *simbolo) const
    {
        return m_tok.tipo == Token::Tipo::Simbolo && m_tok.texto == QLatin1String(simbolo);
    }
    bool esPalabra(const char *p) const
    {
        return m_tok.tipo == Token::Tipo::Nombre && m_tok.texto.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
    }
    void esperar(const char *simbolo)
    {
        if (!es(simbolo))
            fallo(MensajesInforme::kSeEsperaba.arg(QLatin1String(simbolo)));
        avanzar();
    }
    // Called on every path that recurses, so that a deeply nested text ends in an error instead of
    // exhausting the stack.
    void profundidad(int d)
    {
        if (d > kProfundidadMaxima)
            fallo(MensajesInforme::kDemasiadoAnidada);
    }

    static NodoP binario(const QString &op, NodoP a, NodoP b)
    {
        auto n = std::make_shared<Nodo>();
        n->tipo = Nodo::Tipo::Operador;
        n->op = op;
        n->hijos = {std::move(a), std::move(b)};
        return n;
    }

    // Repeated operators loop here instead of recursing, so a long chain does not use up depth and
    // groups from the left.
    NodoP o(int d)
    {
        profundidad(d);
        NodoP a = y(d + 1);
        while (esPalabra("OR")) {
            avanzar();
            a = binario(QStringLiteral("OR"), a, y(d + 1));
        }
        return a;
    }
    NodoP y(int d)
    {
        NodoP a = no(d + 1);
        while (esPalabra("AND")) {
            avanzar();
            a = binario(QStringLiteral("AND"), a, no(d + 1));
        }
        return a;
    }
    // NOT binds looser than comparisons: NOT A = 1 means NOT (A = 1).
    NodoP no(int d)
    {
        profundidad(d);
        if (esPalabra("NOT")) {
            avanzar();
            auto n = std::make_shared<Nodo>();
            n->tipo = Nodo::Tipo::No;
            n->hijos = {no(d + 1)};
            return n;
        }
        return comparacion(d + 1);
    }
    // Accepts at most one comparison; a further one needs parentheses.
    NodoP comparacion(int d)
    {
        NodoP a = suma(d + 1);
        for (const char *s : {"=", "<>", "<", ">", "<=", ">="}) {
            if (es(s)) {
                const QString op = m_tok.texto;
                avanzar();
                return binario(op, a, suma(d + 1));
            }
        }
        return a;
    }
    // Groups from the left: 10 - 4 - 3 is (10 - 4) - 3 = 3. Since & shares this level with +, 'n'
    // & 1 + 2 groups as ('n' & 1) + 2 and joins texts without adding 1 and 2.
    NodoP suma(int d)
    {
        NodoP a = producto(d + 1);
        while (es("+") || es("-") || es("&")) {
            const QString op = m_tok.texto;
            avanzar();
            a = binario(op, a, producto(d + 1));
        }
        return a;
    }
    NodoP producto(int d)
    {
        NodoP a = unario(d + 1);
        while (es("*") || es("/")) {
            const QString op = m_tok.texto;
            avanzar();
            a = binario(op, a, unario(d + 1));
        }
        return a;
    }
    // The sign binds tighter than * and /, so -A * B is (-A) * B.
    NodoP unario(int d)
    {
        profundidad(d);
        if (es("-")) {
            avanzar();
            auto n = std::make_shared<Nodo>();
            n->tipo = Nodo::Tipo::Negativo;
            n->hijos = {unario(d + 1)};
            return n;
        }
        if (es("+")) {
            avanzar();
            return unario(d + 1);
        }
        return primario(d + 1);
    }
    // Reads a constant, a parenthesised expression, a function call or a field. A name is a call
    // if ( follows and dataset.field if a point follows; otherwise it is NULL or a field of the
    // master.
    NodoP primario(int d)
    {
        profundidad(d);
        auto n = std::make_shared<Nodo>();
        switch (m_tok.tipo) {
        case Token::Tipo::Numero: {
            bool ok = false;
            const double v = m_tok.texto.toDouble(&ok);
            if (!ok)
                fallo(MensajesInforme::kNumeroIncorrecto.arg(m_tok.texto));
            n->valor = v;
            avanzar();
            return n;
        }
        case Token::Tipo::Texto:
            n->valor = m_tok.texto;
            avanzar();
            return n;
        case Token::Tipo::Simbolo:
            if (es("(")) {
                avanzar();
                NodoP r = o(d + 1);
                esperar(")");
                return r;
            }
            fallo(MensajesInforme::kSobraTexto.arg(m_tok.texto));
        case Token::Tipo::Fin:
            fallo(MensajesInforme::kFaltaValor);
        case Token::Tipo::Nombre:
            break;
        }
        const QString nombre = m_tok.texto;
        avanzar();
        if (es("(")) {
            avanzar();
            const QString f = nombreCanonico(nombre);
            auto it = funciones().constFind(f);
            if (it == funciones().cend())
                fallo(MensajesInforme::kFuncionDesconocida.arg(nombre));
            // The flag stays up while the arguments are parsed, so an aggregate is refused at any
            // depth inside another: SUMA(SI(A, SUMA(B))) fails, while SUMA(A) + SUMA(B) is fine.
            if (it->agregado) {
                if (m_enAgregado)
                    fallo(MensajesInforme::kAgregadoAnidado);
                m_enAgregado = true;
            }
            QVector<NodoP> args;
            if (!es(")")) {
                args << o(d + 1);
                while (es(",")) {
                    avanzar();
                    args << o(d + 1);
                }
            }
            esperar(")");
            if (it->agregado)
                m_enAgregado = false;
            if (args.size() < it->min || args.size() > it->max)
                fallo(MensajesInforme::kArgumentos.arg(nombre));
            n->tipo = it->agregado ? Nodo::Tipo::Agregado : Nodo::Tipo::Funcion;
            n->op = f;
            n->hijos = args;
            return n;
        }
        if (es(".")) {
            avanzar();
            if (m_tok.tipo != Token::Tipo::Nombre)
                fallo(MensajesInforme::kSeEsperaba.arg(QStringLiteral("campo")));
            const QString campo = m_tok.texto;
            avanzar();
            const FuenteDatosInforme *f = m_fuentes.fuente(nombre);
            if (!f)
                fallo(MensajesInforme::kFuenteDesconocida.arg(nombre));
            n->tipo = Nodo::Tipo::Campo;
            n->fuente = f;
            n->campo = f->indiceCampo(campo);
            // Decides which row is read later: master fields follow the current row, fields of
            // other datasets come from their first row.
            n->esMaestro = nombre.compare(m_fuentes.maestro(), Qt::CaseInsensitive) == 0;
            if (n->campo < 0)
                fallo(MensajesInforme::kCampoDesconocido.arg(nombre + QLatin1Char('.') + campo));
            return n;
        }
        if (esNulo(nombre)) {
            return n;   // NULL: an invalid constant
        }
        const FuenteDatosInforme *m = m_fuentes.fuenteMaestra();
        n->tipo = Nodo::Tipo::Campo;
        n->fuente = m;
        n->esMaestro = true;
        // Without a master every unqualified name ends as an unknown field.
        n->campo = m ? m->indiceCampo(nombre) : -1;
        if (n->campo < 0)
            fallo(MensajesInforme::kCampoDesconocido.arg(nombre));
        return n;
    }
    static bool esNulo(const QString &n) { return n.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0; }

    const QString m_t;
    const RegistroFuentes &m_fuentes;
    int m_p = 0;
    Token m_tok;
    bool m_enAgregado = false;
};

// Booleans count as numbers, so the result of a comparison can be added or compared with 1.
bool esNumero(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}
bool esTexto(const QVariant &v) { return v.metaType().id() == QMetaType::QString; }
bool nulo(const QVariant &v) { return !v.isValid() || v.isNull(); }
// Null and unreadable text count as 0. Text is read with a decimal point whatever the locale:
// '1.5' gives 1.5 but '1,5' gives 0.
double numero(const QVariant &v)
{
    if (nulo(v))
        return 0;
    if (esTexto(v)) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? d : 0;
    }
    return v.toDouble();
}
// Any non-empty text is true, even '0'; null is false.
bool verdadero(const QVariant &v)
{
    if (nulo(v))
        return false;
    if (esTexto(v))
        return !v.toString().isEmpty();
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool();
    return numero(v) != 0;
}
// Returns -1, 0 or 1. Null counts as 0 beside a number or another null, so NULL = 0 holds. Two
// dates compare by time, a plain date counting as its midnight. Other mixes, a number against a
// text among them, are compared as displayed text, with case taken into account.
int comparar(const QVariant &a, const QVariant &b)
{
    if ((esNumero(a) || nulo(a)) && (esNumero(b) || nulo(b))) {
        const double x = numero(a), y = numero(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    auto esFecha = [](const QVariant &v) {
        return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
    };
    if (esFecha(a) && esFecha(b)) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(FormatoEspanol::texto(a), FormatoEspanol::texto(b));
}

// Declared ahead because aggregates and functions evaluate their arguments through it, and it
// calls them in turn.
QVariant evaluar(const Nodo &n, const ContextoInforme &c);

// Evaluates the argument once per row of the range in the context, with the end excluded and
// limited to the rows that exist. Nulls are skipped: for 4, null and 8, SUMA gives 12, CUENTA of
// the field 2, MEDIA 6, and CUENTA() without argument 3. With no values SUMA and CUENTA give 0,
// the rest null.
QVariant agregado(const Nodo &n, const ContextoInforme &c)
{
    ContextoInforme fila = c;
    double suma = 0;
    int cuenta = 0;
    QVariant extremo;
    const int desde = std::max(0, c.desde);
    const int hasta = c.maestro ? std::min(c.hasta, c.maestro->filas()) : 0;
    for (int r = desde; r < hasta; ++r) {
        // Only the current row changes, so a field from another dataset contributes its first row
        // each time.
        fila.fila = r;
        if (n.hijos.isEmpty()) {
            ++cuenta;
            continue;
        }
        const QVariant v = evaluar(*n.hijos.at(0), fila);
        if (nulo(v))
            continue;
        ++cuenta;
        if (n.op == QLatin1String("SUMA") || n.op == QLatin1String("MEDIA")) {
            suma += numero(v);
        } else if (n.op == QLatin1String("MINIMO")) {
            // The first value is taken as it is, since extremo starts null; on a tie the earlier
            // row stays.
            if (nulo(extremo) || comparar(v, extremo) < 0)
                extremo = v;
        } else if (n.op == QLatin1String("MAXIMO")) {
            if (nulo(extremo) || comparar(v, extremo) > 0)
                extremo = v;
        }
    }
    if (n.op == QLatin1String("CUENTA"))
        return cuenta;
    if (n.op == QLatin1String("SUMA"))
        return suma;
    if (n.op == QLatin1String("MEDIA"))
        return cuenta ? QVariant(suma / cuenta) : QVariant();
    return extremo;
}

QVariant funcion(const Nodo &n, const ContextoInforme &c)
{
    const QString &f = n.op;
    // Arguments are evaluated on demand, so SI works out only the branch it returns.
    auto arg = [&](int i) { return evaluar(*n.hijos.at(i), c); };
    if (f == QLatin1String("SI")) {
        if (verdadero(arg(0)))
            return arg(1);
        return n.hijos.size() > 2 ? arg(2) : QVariant();
    }
    if (f == QLatin1String("PAGINA")) return c.pagina;
    if (f == QLatin1String("PAGINAS")) return c.paginas;
    // Today at midnight, as a date with time.
    if (f == QLatin1String("FECHA")) return QDateTime(c.ahora.date(), QTime(0, 0));
    if (f == QLatin1String("HORA")) return c.ahora.time();
    if (f == QLatin1String("AHORA")) return c.ahora;
    // Counts from 1 over the whole master; it does not restart with each group.
    if (f == QLatin1String("FILA")) return c.fila + 1;
    if (f == QLatin1String("MAPA")) return ExpresionInforme::traducir(c.mapas, arg(0).toString(), arg(1));
    if (f == QLatin1String("FORMATO")) return FormatoEspanol::texto(arg(0), arg(1).toString());
    if (f == QLatin1String("MAYUSCULAS")) return FormatoEspanol::texto(arg(0)).toUpper();
    if (f == QLatin1String("RECORTAR")) return FormatoEspanol::texto(arg(0)).trimmed();
    return {};
}

// Computes a node's value in the context. AND and OR are handled before the other operators so
// that the right side is skipped when the left one settles the result.
QVariant evaluar(const Nodo &n, const ContextoInforme &c)
{
    switch (n.tipo) {
    case Nodo::Tipo::Constante:
        return n.valor;
    case Nodo::Tipo::Campo: {
        if (!n.fuente)
            return {};
        // A negative row, as the summary of an empty listing gets, is read as row 0; if the
        // dataset has no rows the check below returns null.
        const int fila = n.esMaestro ? (c.fila < 0 ? 0 : c.fila) : 0;
        if (fila >= n.fuente->filas())
            return {};
        return n.fuente->valor(fila, n.campo);
    }
    case Nodo::Tipo::Negativo: {
        const QVariant v = evaluar(*n.hijos.at(0), c);
        // Null stays null instead of becoming 0.
        return nulo(v) ? QVariant() : QVariant(-numero(v));
    }
    case Nodo::Tipo::No:
        return !verdadero(evaluar(*n.hijos.at(0), c));
    case Nodo::Tipo::Agregado:
        return agregado(n, c);
    case Nodo::Tipo::Funcion:
        return funcion(n, c);
    case Nodo::Tipo::Operador:
        break;
    }
    const QString &op = n.op;
    if (op == QLatin1String("AND"))
        return verdadero(evaluar(*n.hijos.at(0), c)) && verdadero(evaluar(*n.hijos.at(1), c));
    if (op == QLatin1String("OR"))
        return verdadero(evaluar(*n.hijos.at(0), c)) || verdadero(evaluar(*n.hijos.at(1), c));
    const QVariant a = evaluar(*n.hijos.at(0), c);
    const QVariant b = evaluar(*n.hijos.at(1), c);
    // One text operand turns + into joining: '10' + 5 is a text, not 15. With no text involved a
    // null adds as 0.
    if (op == QLatin1String("&") || (op == QLatin1String("+") && (esTexto(a) || esTexto(b))))
        return FormatoEspanol::texto(a) + FormatoEspanol::texto(b);
    if (op == QLatin1String("+")) return numero(a) + numero(b);
    if (op == QLatin1String("-")) return numero(a) - numero(b);
    if (op == QLatin1String("*")) return numero(a) * numero(b);
    if (op == QLatin1String("/")) {
        const double d = numero(b);
        // Dividing by zero, or by a null, gives null.
        return d == 0 ? QVariant() : QVariant(numero(a) / d);
    }
    const int r = comparar(a, b);
    if (op == QLatin1String("=")) return r == 0;
    if (op == QLatin1String("<>")) return r != 0;
    if (op == QLatin1String("<")) return r < 0;
    if (op == QLatin1String(">")) return r > 0;
    if (op == QLatin1String("<=")) return r <= 0;
    if (op == QLatin1String(">=")) return r >= 0;
    return {};
}
}

ExpresionInforme::ExpresionInforme() = default;
ExpresionInforme::~ExpresionInforme() = default;
// Copies share one constant tree, so they are cheap and evaluate alike.
ExpresionInforme::ExpresionInforme(const ExpresionInforme &) = default;
ExpresionInforme &ExpresionInforme::operator=(const ExpresionInforme &) = default;

// Blank text is no error: it yields an expression without a root, which evaluates to null. A group
// with a blank key therefore has the same key on all rows and forms a single group.
ExpresionInforme ExpresionInforme::compilar(const QString &texto, const RegistroFuentes &fuentes)
{
    ExpresionInforme e;
    if (texto.trimmed().isEmpty())
        return e;
    Analizador a(texto, fuentes);
    e.m_raiz = a.todo();
    return e;
}

QVariant ExpresionInforme::evaluar(const ContextoInforme &c) const
{
    // The leading :: reaches the free function; inside the class the plain name would find this
    // method.
    return m_raiz ? ::evaluar(*m_raiz, c) : QVariant();
}

// Gives the dataset's own display text, and only when the whole expression is a single field.
// Otherwise it returns a null string, which tells DocumentoInforme::texto() to format the value
// itself. The row is chosen as in evaluar(), and both must stay in step.
QString ExpresionInforme::textoVisible(const ContextoInforme &c) const
{
    if (!m_raiz || m_raiz->tipo != Nodo::Tipo::Campo || !m_raiz->fuente)
        return QString();
    const int fila = m_raiz->esMaestro ? (c.fila < 0 ? 0 : c.fila) : 0;
    if (fila >= m_raiz->fuente->filas())
        return QString();
    return m_raiz->fuente->textoVisible(fila, m_raiz->campo);
}

// Tries the exact code, then the code without surrounding spaces, then the * entry, and at last
// returns the code itself. With A mapped to Active and * to Other, the code 'A ' gives Active and
// 'Z' gives Other; without the * entry 'Z' stays as it is. An unknown map also leaves the code
// unchanged.
QString ExpresionInforme::traducir(const QHash<QString, QHash<QString, QString>> *mapas, const QString &mapa, const QVariant &valor)
{
    const QString codigo = FormatoEspanol::texto(valor);
    if (!mapas)
        return codigo;
    auto m = mapas->constFind(mapa);
    if (m == mapas->cend())
        return codigo;
    auto t = m->constFind(codigo);
    if (t != m->cend())
        return *t;
    t = m->constFind(codigo.trimmed());
    if (t != m->cend())
        return *t;
    return m->value(QStringLiteral("*"), codigo);
}
