#pragma once
#include <QDateTime>

// Dates every area shares.
namespace FechasNegocio {

// The zero date of the host: day 0 of its date-time count, written where a
// document has "no date yet" (confirmation, charge, last change).
QDateTime FechaCero();

// End of validity given to new promotions, bonus rules and commission rules:
// today's date-time count (days since 30/12/1899) times five, some centuries
// ahead; past the last date Firebird holds, one day before 30/12/9999 23:59:59.
QDateTime FechaFinLejana();
QDateTime FechaFinLejana(const QDateTime &ahora);

}
