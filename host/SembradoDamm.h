#pragma once
#include <QDate>

class FbConexion;

// Demo data of the Damm and Heineken exports, laid in one month of its own:
// the month two years and one month before the reference day (November 2024
// for the default 15/12/2026), which the notes of the demo's history (the
// last 104 weeks) do not reach. So that month's files hold only these rows,
// whatever the scale, and are the same on every machine.
//
// Damm (manufacturer 2, registry row 7): three customers (one national, one
// without NIF and with a long e-mail, a six-digit postcode), a bottle, a keg
// and a can with part numbers, notes with a discount, a gift, a promotion
// and its gift line, a return, a keg in litres, a zero quantity, a sale at
// midnight of the first day and one of the following month; a bonus rule
// with its accrual; special prices and the commercial conditions they give,
// plus two conditions entered by hand.
//
// Heineken (manufacturer 3, registry rows 2 and 11): three customers (a new
// national one with a CR LF in its address, one modified in the month, one
// with no Heineken profile that neither), a bottle, a keg and a returnable
// crate, notes with a discount, a gift at price 0, a crate returned, a "DV"
// return, a negative rappel, and a note already sent.
//
// The part numbers of the demo's other Damm and Heineken articles are
// filled too. Rows already there are left alone (a second run adds nothing).
namespace SembradoDamm {
// The first day of the month the rows are laid in.
QDate MesDemo(const QDate &hoy);
void sembrar(FbConexion &c, const QDate &hoy);
}
