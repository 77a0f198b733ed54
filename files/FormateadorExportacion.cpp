/*
 * Turns doubles, dates and variants into the text the export files carry. Each double is first
 * split by descomponer into sign, digits and exponent, then laid out by partes as integer and
 * decimal digit strings, which the other methods cut, round, fill or join. Rounding therefore
 * works on decimal digits, not on the binary value. The text is built with '.', and Texto and Fijo
 * put m_sep in its place as their last step.
 */
#include "files/FormateadorExportacion.h"
#include "core/Excepciones.h"
#include "files/MensajesFicheros.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
// Sign, the 15 significant digits and the decimal exponent of v
// (v = 0.d1d2...d15 * 10^(exp+1)); digits without trailing zeros.
struct Decimal15 {
    bool negativo = false;
    QByteArray digitos;   // "" for zero
    int exponente = 0;    // of the first digit
};

Decimal15 descomponer(double v)
{
    // Refused before printing: nan and inf give no digits or exponent for the code below to read.
    if (!std::isfinite(v))
        throw ErrorCubalia(MensajesFicheros::NumeroNoValido.arg(QString::number(v)));
    Decimal15 d;
    // Also true for -0.0, which so loses its sign. Empty digits are the mark of zero that partes
    // tests.
    if (v == 0)
        return d;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", v);   // "-1.23456789012340e+03"
    const char *p = buf;
    if (*p == '-') {
        d.negativo = true;
        ++p;
    }
    // Only digits are kept, so the decimal mark is skipped whichever character the C locale
    // prints.
    QByteArray dig;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            dig += *p;
    // p stands on the 'e', so atoi reads "+03" as 3.
    d.exponente = std::atoi(p + 1);
    while (dig.endsWith('0'))
        dig.chop(1);
    d.digitos = dig;
    return d;
}

// Integer and decimal digit strings of the decimal text (no sign).
void partes(const Decimal15 &d, QByteArray &entera, QByteArray &decimales)
{
    entera.clear();
    decimales.clear();
    if (d.digitos.isEmpty()) {
        entera = "0";
        return;
    }
    const int n = int(d.digitos.size());
    // 0.05 has digits "5" and exponent -2: one zero goes in front, giving "0" and "05".
    if (d.exponente < 0) {
        entera = "0";
        decimales = QByteArray(-d.exponente - 1, '0') + d.digitos;
    } else if (d.exponente + 1 >= n) {
        // 1200 has digits "12" and exponent 3: two zeros are added and no decimals remain.
        entera = d.digitos + QByteArray(d.exponente + 1 - n, '0');
    } else {
        entera = d.digitos.left(d.exponente + 1);
        decimales = d.digitos.mid(d.exponente + 1);
    }
}

// Adds one to a string of decimal digits; "999" -> "1000".
QByteArray masUno(QByteArray s)
{
    // The carry moves left while it meets nines: "199" becomes "190", then "100", then "200".
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        if (s[i] != '9') {
            s[i] = char(s[i] + 1);
            return s;
        }
        s[i] = '0';
    }
    return '1' + s;
}
}

FormateadorExportacion::FormateadorExportacion(QChar separadorDecimal) : m_sep(separadorDecimal) {}

QString FormateadorExportacion::Texto15(double v)
{
    const Decimal15 d = descomponer(v);
    QByteArray e, dec;
    partes(d, e, dec);
    QByteArray r;
    if (d.negativo && !d.digitos.isEmpty())
        r += '-';
    r += e;
    if (!dec.isEmpty())
        r += '.' + dec;
    return QString::fromLatin1(r);
}

QString FormateadorExportacion::Texto(double v) const
{
    QString t = Texto15(v);
    if (m_sep != QLatin1Char('.'))
        t.replace(QLatin1Char('.'), m_sep);
    return t;
}

FormateadorExportacion::Piezas FormateadorExportacion::PiezasNumero(double v, int n)
{
    QByteArray e, dec;
    partes(descomponer(v), e, dec);
    // Cut, not rounded: 1.999 with n = 2 gives "1" and "99".
    dec = dec.left(n);
    if (dec.size() < n)
        dec += QByteArray(n - dec.size(), '0');
    return {QString::fromLatin1(e), QString::fromLatin1(dec)};
}

QString FormateadorExportacion::fijoPunto(double v, int decimales)
{
    const Decimal15 d = descomponer(v);
    QByteArray e, dec;
    partes(d, e, dec);
    if (dec.size() > decimales) {
        const bool subir = dec.at(decimales) >= '5';
        dec = dec.left(decimales);
        if (subir) {
            // Integer and decimal digits are rounded as one number so that a carry can cross the
            // point. 9.99 with one decimal: "99" becomes "100", split from the right into "10" and
            // "0".
            const QByteArray todo = masUno(e + dec);
            e = todo.left(todo.size() - decimales);
            dec = todo.right(decimales);
        }
    }
    if (dec.size() < decimales)
        dec += QByteArray(decimales - dec.size(), '0');
    // Tested after rounding: -0.004 with two decimals is "0.00", without sign.
    const bool cero = (e + dec).count('0') == (e + dec).size();
    QByteArray r;
    if (d.negativo && !cero)
        r += '-';
    r += e;
    if (decimales > 0)
        r += '.' + dec;
    return QString::fromLatin1(r);
}

QString FormateadorExportacion::Fijo(double v, int decimales) const
{
    QString t = fijoPunto(v, decimales);
    if (m_sep != QLatin1Char('.'))
        t.replace(QLatin1Char('.'), m_sep);
    return t;
}

QString FormateadorExportacion::SinSeparador(double v, int decimales)
{
    // A minus sign stays: -1.5 with two decimals gives "-150".
    return fijoPunto(v, decimales).remove(QLatin1Char('.'));
}

QString FormateadorExportacion::Fecha(const QDate &f, const QString &forma)
{
    return f.isValid() ? f.toString(forma) : QString();
}

QString FormateadorExportacion::Fecha(const QDateTime &f, const QString &forma)
{
    return f.isValid() ? Fecha(f.date(), forma) : QString();
}

QString FormateadorExportacion::Valor(const QVariant &v) const
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Texto(v.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(v.toLongLong());
    case QMetaType::QDateTime:
        return Fecha(v.toDateTime(), FormaFecha::DMA);
    case QMetaType::QDate:
        return Fecha(v.toDate(), FormaFecha::DMA);
    default:
        return v.toString();
    }
}
