#pragma once
// Numbers and dates as the users read them on paper: "1.234,56", "dd/mm/yyyy",
// whatever the machine's locale says. Plain number masks go to the module's
// one formatter (db/Formatos.h); this adds what report layouts also use:
// mask sections, quoted text, date masks and any value type. Masks follow the notation the listings
// have always used: "#,##0.00", "#,##0.## €", "0.000", "dd/mm/yyyy hh:nn".
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace FormatoEspanol {

// Number mask: '0' mandatory digit, '#' optional digit, the first '.' marks
// the decimals, a ',' in the integer part asks for thousands separators,
// text in quotes and any other sign is copied as it stands; up to three
// sections "positive;negative;zero". Rounding is decimal, halves away from
// zero (1.005 with two decimals gives "1,01"). An empty mask gives the
// plain number with a decimal comma and no separators.
QString numero(double valor, const QString &mascara = QString());

// Date mask: d dd ddd dddd, m mm mmm mmmm (minutes when they follow an hour),
// yy yyyy, h hh, n nn, s ss, text in quotes copied. Month and day names in
// Spanish. An empty mask gives "dd/mm/yyyy", or "dd/mm/yyyy hh:nn" when the
// value carries a time.
QString fecha(const QDateTime &valor, const QString &mascara = QString());

// Any value: numbers through numero(), dates through fecha(), text as it is,
// null as empty text.
QString texto(const QVariant &valor, const QString &mascara = QString());

// RedondearDecimales: halves away from zero, on the decimal digits.
double redondear(double valor, int decimales);
}
