#pragma once
// Number and date texts of the module. Every number and date a user sees is
// written here with fixed Spanish signs ("1.234,56", "dd/mm/yyyy"), never with
// the system locale, so the same screen reads the same on every machine.
#include <QDateTime>
#include <QString>

// Value rounded to Decimales decimals, halves away from zero, decided on the
// decimal digits of the value and not on its binary form:
// 1.005 -> 1.01, 2.675 -> 2.68, -10.125 -> -10.13 (two decimals).
// Negative Decimales round to tens, hundreds...
double RedondearDecimales(int Decimales, double Valor);

namespace Formatos {
// The number mask SetnxCampo builds: "#,##0" with the thousands separator or
// "#0" without, then "." and Decimales zeros when Decimales > 0.
QString MascaraNumero(int Decimales, bool SeparadorMiles);

// A value written with a mask made of '#', '0', ',' and '.':
//   ','  anywhere before the decimal point: thousands grouped with '.';
//   '0'  a digit always written, '#' a digit written only when not zero
//        (after the point: trailing zeros dropped);
//   text before the first and after the last mask sign is copied as it is.
// The decimal sign is ',' and rounding halves away from zero.
// Examples: ("#,##0.00", 1234.5) -> "1.234,50"; ("#0.000", -2.5) -> "-2,500";
//           ("#,##0.###", 1.5) -> "1,5".
QString FormatoNumero(const QString &Mascara, double Valor);

// The text a field shows without a descriptor: numbers with ',' as decimal
// sign and no grouping; dates "dd/mm/yyyy" and "dd/mm/yyyy hh:mm:ss" when
// they carry a time.
QString TextoNumeroSimple(double Valor);
QString TextoFechaHora(const QDateTime &Valor);

// Display kinds 6, 8 and 9 of the field descriptors.
QString TextoFecha(const QDateTime &Valor);          // "dd/mm/yyyy"
QString TextoFechaHoraMinutos(const QDateTime &Valor); // "dd/mm/yyyy hh:nn"
QString TextoHora(const QTime &Valor);                // "hh:nn"

// A number typed the Spanish way ("1.234,56") or the plain way ("1234.56");
// false when the text is not one.
bool LeerNumero(const QString &texto, double *r);
}

// Date texts for files and for the few statements the host's own programs
// read as text. Dates sent to the database go as parameters, never as these
// texts: FechaDMA in particular would be read month first.
QString FechaSQL(const QDateTime &Fecha);        // 5 March 2024 -> "3/5/2024"
QString FechaSQLFinDia(const QDateTime &Fecha);  // "3/5/2024 23:59:59"
QString FechaDMA(const QDateTime &Fecha);        // "5/3/2024"
QString FechaDMAFinDia(const QDateTime &Fecha);  // "5/3/2024 23:59:59"
// Tipo 0 "05032024", 1 "20240305", 2 "05/03/2024"; any other kind "".
QString FechaCompacta(const QDateTime &Fecha, int Tipo);
