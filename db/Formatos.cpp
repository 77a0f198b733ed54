/*
 * Converts numbers and dates to text, and typed numbers back to doubles, with signs fixed in the
 * code. FormatoNumero reads the mask first, hands the value to RedondearDecimales with the
 * decimals the mask allows, and then works on the printed digits: zeros, grouping and sign, in
 * that order. The date functions inside the namespace build on one another and give an empty text
 * for an invalid value. FechaSQL and FechaDMA, outside it, make no such check. No state is kept
 * between calls.
 */
#include "db/Formatos.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

double RedondearDecimales(int Decimales, double Valor)
{
    if (!std::isfinite(Valor) || Valor == 0.0)
        return Valor;
    // Fifteen significant digits are what a double holds faithfully: 1.005 is
    // stored as 1.00499999999999989..., whose fifteen digits read 1.005 again.
    char buf[64];
    // "%.14e" gives one digit before the point and fourteen after it, so digitos receives fifteen
    // and no terminator.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(Valor));
    char digitos[16];
    int n = 0;
    const char *p = buf;
    // Collecting digits alone skips the decimal sign, whatever the C locale makes it.
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digitos[n++] = *p;
    // Worked case, 1.005 to two decimals: the exponent is 0, so quedan is 3; the digits kept are
    // 100, the next one is 5, and 101 is read back as "101e-2", 1.01.
    const int exponente = *p == 'e' ? std::atoi(p + 1) : 0;
    // Digits that stay: those before the position of the last decimal kept.
    const int quedan = exponente + 1 + Decimales;
    // Nothing to cut within the fifteen digits. This return also keeps digitos[quedan] inside the
    // array and entero within fourteen digits.
    if (quedan >= n)
        return Valor;
    // The value is under a tenth of the last unit kept, so it becomes a zero with its sign. With
    // quedan at 0 the first digit still decides: 0.06 to one decimal goes up to 0.1.
    if (quedan < 0)
        return Valor < 0 ? -0.0 : 0.0;
    // Halves away from zero on the magnitude, then the sign back.
    qint64 entero = 0;
    for (int i = 0; i < quedan; ++i)
        entero = entero * 10 + (digitos[i] - '0');
    // The same step serves negative Decimales: 1250 with -2 keeps 12, sees a 5 and ends as "13e2",
    // 1300.
    if (digitos[quedan] >= '5')
        ++entero;
    // The decimal result, read back as the double nearest to it.
    std::snprintf(buf, sizeof buf, "%llde%d", static_cast<long long>(entero), -Decimales);
    const double r = std::strtod(buf, nullptr);
    return Valor < 0 ? -r : r;
}

namespace Formatos {

QString MascaraNumero(int Decimales, bool SeparadorMiles)
{
    QString m = SeparadorMiles ? QStringLiteral("#,##0") : QStringLiteral("#0");
    if (Decimales > 0)
        m += QLatin1Char('.') + QString(Decimales, QLatin1Char('0'));
    return m;
}

namespace {
bool esSignoMascara(QChar c)
{
    return c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char(',') || c == QLatin1Char('.');
}

// Expects bare digits, since a sign would be counted as one. A point goes in wherever a multiple
// of three digits remains: "1234567" gets them before the 2 and the 5.
QString agrupar(const QString &entero)
{
    QString r;
    r.reserve(entero.size() + entero.size() / 3);
    const auto n = entero.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            r += QLatin1Char('.');
        r += entero.at(i);
    }
    return r;
}
}

// Traced with "#,##0.0#" and 1234.5: one to two decimals, printed as "1234.50", the spare zero
// dropped, the thousands grouped, "1.234,5". A mask without any mask sign is taken whole as the
// prefix.
QString FormatoNumero(const QString &Mascara, double Valor)
{
    qsizetype ini = 0, fin = Mascara.size();
    while (ini < fin && !esSignoMascara(Mascara.at(ini)))
        ++ini;
    while (fin > ini && !esSignoMascara(Mascara.at(fin - 1)))
        --fin;
    const QString prefijo = Mascara.left(ini);
    const QString sufijo = Mascara.mid(fin);
    const QString cuerpo = Mascara.mid(ini, fin - ini);
    const qsizetype punto = cuerpo.indexOf(QLatin1Char('.'));
    const QString parteEntera = punto < 0 ? cuerpo : cuerpo.left(punto);
    const QString parteDecimal = punto < 0 ? QString() : cuerpo.mid(punto + 1);
    const bool miles = parteEntera.contains(QLatin1Char(','));
    const int minimoEnteros = int(parteEntera.count(QLatin1Char('0')));
    const int minimoDecimales = int(parteDecimal.count(QLatin1Char('0')));
    const int maximoDecimales = minimoDecimales + int(parteDecimal.count(QLatin1Char('#')));

    if (!std::isfinite(Valor))
        return prefijo + QString::number(Valor) + sufijo;
    const double r = RedondearDecimales(maximoDecimales, Valor);
    // The largest double has 309 integer digits, which leaves room for the point and 89 decimals;
    // snprintf cuts what goes beyond.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", maximoDecimales, std::fabs(r));
    QString digitos = QString::fromLatin1(buf);
    const qsizetype p = digitos.indexOf(QLatin1Char('.'));
    QString entero = p < 0 ? digitos : digitos.left(p);
    QString decimales = p < 0 ? QString() : digitos.mid(p + 1);
    while (decimales.size() > minimoDecimales && decimales.endsWith(QLatin1Char('0')))
        decimales.chop(1);
    // Leading zeros only as many as the mask asks for ("#" alone writes "" for 0).
    while (entero.size() > minimoEnteros && entero.startsWith(QLatin1Char('0')))
        entero.remove(0, 1);
    while (entero.size() < minimoEnteros)
        entero.prepend(QLatin1Char('0'));
    // Grouping comes after the padding so that added zeros are grouped too: "0,000" with 5 gives
    // "0005" and then "0.005".
    if (miles)
        entero = agrupar(entero);
    QString texto = entero;
    if (!decimales.isEmpty())
        texto += QLatin1Char(',') + decimales;
    // A value that rounds to zero gets no minus sign: -0.004 with "#0.00" is written "0,00".
    const bool cero = std::strspn(buf, "0.") == std::strlen(buf);
    if (r < 0 && !cero)
        texto.prepend(QLatin1Char('-'));
    return prefijo + texto + sufijo;
}

// Fifteen significant digits hide binary noise: 0.1 + 0.2 shows as "0,3". From 1e15 up the 'g'
// format switches to an exponent.
QString TextoNumeroSimple(double Valor)
{
    QString t = QString::number(Valor, 'g', 15);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

namespace {
QString dosCifras(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}
}

QString TextoFecha(const QDateTime &Valor)
{
    if (!Valor.isValid())
        return QString();
    const QDate d = Valor.date();
    return dosCifras(d.day()) + QLatin1Char('/') + dosCifras(d.month()) + QLatin1Char('/')
        + QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
}

QString TextoHora(const QTime &Valor)
{
    if (!Valor.isValid())
        return QString();
    return dosCifras(Valor.hour()) + QLatin1Char(':') + dosCifras(Valor.minute());
}

QString TextoFechaHoraMinutos(const QDateTime &Valor)
{
    if (!Valor.isValid())
        return QString();
    return TextoFecha(Valor) + QLatin1Char(' ') + TextoHora(Valor.time());
}

QString TextoFechaHora(const QDateTime &Valor)
{
    if (!Valor.isValid())
        return QString();
    const QTime t = Valor.time();
    // Exact midnight counts as a date without time. Half a second past it does not, and shows
    // "00:00:00".
    if (t.msecsSinceStartOfDay() == 0)
        return TextoFecha(Valor);
    return TextoFecha(Valor) + QLatin1Char(' ') + TextoHora(t) + QLatin1Char(':') + dosCifras(t.second());
}
}

namespace {
const QString kFinDia = QStringLiteral(" 23:59:59");
}

// An invalid date is not filtered: its day, month and year are all 0, so the text is "0/0/0".
QString FechaSQL(const QDateTime &Fecha)
{
    const QDate d = Fecha.date();
    return QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year());
}

QString FechaSQLFinDia(const QDateTime &Fecha)
{
    return FechaSQL(Fecha) + kFinDia;
}

QString FechaDMA(const QDateTime &Fecha)
{
    const QDate d = Fecha.date();
    return QStringLiteral("%1/%2/%3").arg(d.day()).arg(d.month()).arg(d.year());
}

QString FechaDMAFinDia(const QDateTime &Fecha)
{
    return FechaDMA(Fecha) + kFinDia;
}

QString FechaCompacta(const QDateTime &Fecha, int Tipo)
{
    const QDate d = Fecha.date();
    const QString dd = QString::number(d.day()).rightJustified(2, QLatin1Char('0'));
    const QString mm = QString::number(d.month()).rightJustified(2, QLatin1Char('0'));
    const QString yyyy = QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
    switch (Tipo) {
    case 0: return dd + mm + yyyy;
    case 1: return yyyy + mm + dd;
    case 2: return dd + QLatin1Char('/') + mm + QLatin1Char('/') + yyyy;
    default: return QString();
    }
}

// A comma decides how points are read: with one, points are thousands signs and go away; without
// one, "1.234" is 1.234 and not 1234. Two commas turn into two points and fail. *r is written even
// when the result is false.
bool Formatos::LeerNumero(const QString &texto, double *r)
{
    QString t = texto.trimmed();
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    *r = t.toDouble(&ok);
    return ok;
}
