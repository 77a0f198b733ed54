/*
 * Turns numbers, dates and variants into Spanish text by walking a mask. texto() dispatches on the
 * stored type to numero() or fecha(). numero() splits the mask into sections, picks one by the
 * sign of the value and hands it either to the shared Formatos formatter or to conMascara(), which
 * rounds on decimal digits through decimal(). fecha() reads its mask one run of equal letters at a
 * time. Nothing is kept between calls.
 */
#include "ui/report/FormatoEspanol.h"
#include "db/Formatos.h"

#include <cmath>

namespace {

// The decimal digits of |v| rounded to `dec` decimals, halves away from zero.
// The double is first written with 15 significant digits, which is all the
// precision it holds, so 1.005 is seen as 1.005 and not as 1.00499999...
struct Decimal {
    QString enteros;    // at least "0"
    QString decimales;  // exactly `dec` digits
    bool cero = true;
};

Decimal decimal(double v, int dec)
{
    Decimal r;
    const QString e = QString::number(std::fabs(v), 'e', 14);   // d.ddddddddddddddde+XX
    const int pe = int(e.indexOf(QLatin1Char('e')));
    QString digitos = e.left(pe);
    digitos.remove(QLatin1Char('.'));
    // The exponent gives the number of integer digits: 123.4 is written 1.234...e+02, so 2 + 1 =
    // 3.
    int enteros = e.mid(pe + 1).toInt() + 1;
    // Below 1 the leading zeros are put back so that one integer digit remains: 0.05 has exponent
    // -2, enteros is -1, and two zeros in front give 0 and 05.
    if (enteros <= 0) {
        digitos.prepend(QString(1 - enteros, QLatin1Char('0')));
        enteros = 1;
    }
    const int necesarios = enteros + dec;
    if (digitos.size() < necesarios)
        digitos.append(QString(necesarios - digitos.size(), QLatin1Char('0')));
    if (digitos.size() > necesarios) {
        // The first dropped digit alone decides: 1.005 with two decimals keeps 100, drops a 5 and
        // becomes 1.01.
        const bool subir = digitos.at(necesarios) >= QLatin1Char('5');
        digitos.truncate(necesarios);
        if (subir) {
            int i = necesarios - 1;
            for (; i >= 0; --i) {
                if (digitos[i] == QLatin1Char('9')) {
                    digitos[i] = QLatin1Char('0');
                } else {
                    digitos[i] = QChar(digitos[i].unicode() + 1);
                    break;
                }
            }
            // The carry ran through every digit: 999.995 with two decimals leaves 00000, and the 1
            // in front adds an integer digit, giving 1000.00.
            if (i < 0) {
                digitos.prepend(QLatin1Char('1'));
                ++enteros;
            }
        }
    }
    r.enteros = digitos.left(enteros);
    r.decimales = digitos.mid(enteros);
    while (r.enteros.size() > 1 && r.enteros.front() == QLatin1Char('0'))
        r.enteros.remove(0, 1);
    // Tested after rounding, so -0.004 with two decimals counts as zero and conMascara() writes no
    // minus.
    for (QChar c : digitos)
        if (c != QLatin1Char('0')) {
            r.cero = false;
            break;
        }
    return r;
}

// Splits at the semicolons outside quotes and leaves the quotes in, because conMascara() has to
// read them again. The result has at least one element, which numero() relies on when it takes
// s.at(0).
QStringList secciones(const QString &mascara)
{
    QStringList r;
    QString actual;
    QChar comilla;
    for (QChar c : mascara) {
        if (!comilla.isNull()) {
            if (c == comilla)
                comilla = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            comilla = c;
        } else if (c == QLatin1Char(';')) {
            r << actual;
            actual.clear();
            continue;
        }
        actual += c;
    }
    r << actual;
    return r;
}

QString agruparMiles(const QString &enteros)
{
    QString r;
    const int n = int(enteros.size());
    for (int i = 0; i < n; ++i) {
        // A dot goes wherever the digits still to come are a multiple of three: 1234567 gets them
        // before the 2 and the 5.
        if (i > 0 && (n - i) % 3 == 0)
            r += QLatin1Char('.');
        r += enteros.at(i);
    }
    return r;
}

// One pass over the section collects the text on both sides of the figure and the digit limits;
// the figure is then built from them. With conSigno false no minus is written, whatever the value.
QString conMascara(double v, const QString &seccion, bool conSigno)
{
    QString prefijo, sufijo;
    int enterosMin = 0, decimalesMin = 0, decimalesMax = 0;
    bool miles = false, enDecimales = false, visto = false;
    QChar comilla;
    for (QChar c : seccion) {
        if (!comilla.isNull()) {
            if (c == comilla)
                comilla = QChar();
            else
                (visto ? sufijo : prefijo) += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            comilla = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (!sufijo.isEmpty())
                sufijo.clear();   // text between placeholders is not printed
            visto = true;
            if (enDecimales) {
                ++decimalesMax;
                // A 0 also makes the # places before it mandatory: ".#0" demands two decimals.
                if (c == QLatin1Char('0'))
                    decimalesMin = decimalesMax;
            } else if (c == QLatin1Char('0')) {
                ++enterosMin;
            }
        } else if (c == QLatin1Char('.') && !enDecimales) {
            enDecimales = true;
            visto = true;
        } else if (c == QLatin1Char(',') && !enDecimales) {
            miles = true;
        } else {
            (visto ? sufijo : prefijo) += c;
        }
    }
    if (!visto)
        return prefijo;   // a section of fixed text only
    const Decimal d = decimal(v, decimalesMax);
    QString dec = d.decimales;
    // Only the optional places lose their zeros: 2.5 under "0.0##" has decimals 500 and prints
    // "2,5".
    while (dec.size() > decimalesMin && dec.endsWith(QLatin1Char('0')))
        dec.chop(1);
    QString ent = d.enteros;
    // Without a mandatory integer digit the lone zero goes: 0.5 under "#.00" prints ",50".
    if (ent == QLatin1String("0") && enterosMin == 0)
        ent.clear();
    // Padding comes before grouping so that the added zeros are grouped too: 12 under "0,000"
    // prints "0.012".
    if (ent.size() < enterosMin)
        ent.prepend(QString(enterosMin - ent.size(), QLatin1Char('0')));
    if (miles)
        ent = agruparMiles(ent);
    QString cifra = ent;
    if (!dec.isEmpty())
        cifra += QLatin1Char(',') + dec;
    // A zero under "#" has lost all its digits by now; it still prints "0".
    if (cifra.isEmpty())
        cifra = QStringLiteral("0");
    const bool negativo = conSigno && v < 0 && !d.cero;
    return (negativo ? QStringLiteral("-") : QString()) + prefijo + cifra + sufijo;
}

const char *const kMeses[] = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio",
                              "agosto", "septiembre", "octubre", "noviembre", "diciembre"};
// Monday comes first to match QDate::dayOfWeek(), which runs from 1 to 7. The names are decoded as
// UTF-8 before being cut to three letters, so "mié" is cut by characters and not by bytes.
const char *const kDias[] = {"lunes", "martes", "miércoles", "jueves", "viernes", "sábado", "domingo"};

QString dosCifras(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
}

namespace FormatoEspanol {

double redondear(double valor, int decimales)
{
    // A negative number of decimals counts as none.
    return RedondearDecimales(std::max(0, decimales), valor);
}

QString numero(double valor, const QString &mascara)
{
    if (!std::isfinite(valor))
        return QString();
    if (mascara.isEmpty())
        return Formatos::TextoNumeroSimple(valor);
    // The plain masks of the field descriptors are written by the module's
    // one number formatter; sections and quoted text are handled here.
    const QStringList s = secciones(mascara);
    // Only an unquoted section with digit places, used with the value's own sign, goes to the
    // shared formatter. The negative and zero sections, quoted text and sections of fixed text
    // need conMascara().
    auto conSeccion = [](double v, const QString &seccion, bool conSigno) {
        const bool simple = !seccion.contains(QLatin1Char('"')) && !seccion.contains(QLatin1Char('\''))
            && (seccion.contains(QLatin1Char('0')) || seccion.contains(QLatin1Char('#')));
        return simple && conSigno ? Formatos::FormatoNumero(seccion, v) : conMascara(v, seccion, conSigno);
    };
    if (valor == 0 && s.size() > 2 && !s.at(2).isEmpty())
        return conSeccion(0, s.at(2), false);
    // The value goes in without its sign, so the section has to show it: -5 under "0.00;(0.00)"
    // prints "(5,00)". An empty second section falls through to the first, which writes the minus.
    if (valor < 0 && s.size() > 1 && !s.at(1).isEmpty())
        return conSeccion(-valor, s.at(1), false);
    return conSeccion(valor, s.at(0), true);
}

QString fecha(const QDateTime &valor, const QString &mascara)
{
    if (!valor.isValid())
        return QString();
    QString m = mascara;
    if (m.isEmpty())
        m = valor.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("dd/mm/yyyy hh:nn");
    const QDate d = valor.date();
    const QTime t = valor.time();
    QString r;
    // Tells minutes from months: set by h, cleared by the other date and time letters, and left
    // alone by separators and quoted text. So mm is the minute in "hh:mm" and the month in
    // "dd/mm".
    bool trasHora = false;
    for (int i = 0; i < m.size();) {
        const QChar c = m.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int fin = int(m.indexOf(c, i + 1));
            // A quote that is never closed copies the rest of the mask and ends the loop.
            const int hasta = fin < 0 ? int(m.size()) : fin;
            r += m.mid(i + 1, hasta - i - 1);
            i = hasta + 1;
            continue;
        }
        const QChar l = c.toLower();
        int n = 1;
        while (i + n < m.size() && m.at(i + n).toLower() == l)
            ++n;
        switch (l.unicode()) {
        case 'd':
            if (n == 1) r += QString::number(d.day());
            else if (n == 2) r += dosCifras(d.day());
            else if (n == 3) r += QString::fromUtf8(kDias[d.dayOfWeek() - 1]).left(3);
            else r += QString::fromUtf8(kDias[d.dayOfWeek() - 1]);
            trasHora = false;
            break;
        case 'm':
            // Three or more letters are the month name even after an hour.
            if (trasHora && n <= 2) {
                r += n == 1 ? QString::number(t.minute()) : dosCifras(t.minute());
            } else {
                if (n == 1) r += QString::number(d.month());
                else if (n == 2) r += dosCifras(d.month());
                else if (n == 3) r += QString::fromUtf8(kMeses[d.month() - 1]).left(3);
                else r += QString::fromUtf8(kMeses[d.month() - 1]);
            }
            trasHora = false;
            break;
        case 'y':
            r += n <= 2 ? dosCifras(d.year() % 100) : QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            trasHora = false;
            break;
        case 'h':
            r += n == 1 ? QString::number(t.hour()) : dosCifras(t.hour());
            trasHora = true;
            break;
        case 'n':
            r += n == 1 ? QString::number(t.minute()) : dosCifras(t.minute());
            trasHora = false;
            break;
        case 's':
            r += n == 1 ? QString::number(t.second()) : dosCifras(t.second());
            trasHora = false;
            break;
        case 'z':
            // Three or more letters pad the milliseconds to three digits; fewer print them
            // unpadded.
            r += n >= 3 ? QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0')) : QString::number(t.msec());
            trasHora = false;
            break;
        default:
            r += QString(n, c);
            break;
        }
        i += n;
    }
    return r;
}

QString texto(const QVariant &valor, const QString &mascara)
{
    if (!valor.isValid() || valor.isNull())
        return QString();
    switch (valor.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return numero(valor.toDouble(), mascara);
    case QMetaType::QDateTime:
        return fecha(valor.toDateTime(), mascara);
    case QMetaType::QDate:
        return fecha(QDateTime(valor.toDate(), QTime(0, 0)), mascara);
    case QMetaType::QTime:
        // The date only serves to build a QDateTime. The default mask is given here because the
        // one in fecha() would print that date.
        return fecha(QDateTime(QDate(2000, 1, 1), valor.toTime()),
                     mascara.isEmpty() ? QStringLiteral("hh:nn:ss") : mascara);
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return valor.toString();
    }
}
}
