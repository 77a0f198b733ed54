#pragma once
// The money of the economic settlement, as pure functions: how much of a
// delivery note is still to be collected, and how much an invoiced note may
// still collect at confirmation. Every comparison is made in whole cents of
// the value rounded to two decimals (halves away from zero), never on the
// raw doubles the host stores.
#include <QtGlobal>

namespace ImportesLiquidacion {

// x rounded to two decimals, halves away from zero (1.005 -> 1.01).
double r(double x);
// The cents of r(x).
qint64 Centimos(double x);
inline double Euros(qint64 centimos) { return double(centimos) / 100.0; }
// r(a - b) in cents, the difference taken in exact decimals first: 100.005
// less 100 is 0.005 (0,01 once rounded), although in doubles it comes to
// 0.00499999... Amounts are read to the millionth, far below a cent.
qint64 CentimosDiferencia(double a, double b);
// a - b in exact decimals (to the millionth), as a double again.
double Diferencia(double a, double b);

// What is known of one note when its pending amount is worked out.
struct DatosAlbaran {
    double A = 0;   // note amount (IMPORTEALBARAN)
    double S = 0;   // note amount already settled (IMPORTESATISFECHO)
    double K = 0;   // advances already taken for the note
    bool Facturado = false;
    double T = 0;   // invoice total
    double C = 0;   // amount collected on the invoice
    // Over the notes of the same invoice: sum of (A - S) of those with a
    // negative amount (returns), and of those with a positive amount.
    double SumaNegativos = 0;
    double SumaPositivos = 0;
};

// The amount still to collect, P, in cents. Not invoiced: r(A) - r(K).
// Invoiced: B is what the invoice still asks of this note (the sum of the
// invoice's positive notes when it holds a return; else what the invoice
// still owes, or the note's own unsettled amount when smaller; what the
// invoice owes when that comes to nothing), less the advances.
qint64 PendienteCentimos(const DatosAlbaran &d);

// How a listed note's row starts.
struct Importes {
    bool Listar = false;
    double Pendiente = 0;   // shown as it is (not rounded for notes without invoice)
    double ACobrar = 0;     // always at two decimals
    double Cobrado = 0;
};
// A note is listed when something is still to collect and, for an invoiced
// note, the invoice itself is not fully collected.
Importes ImportesAlbaran(const DatosAlbaran &d);

// What an invoiced row may still collect at confirmation, with the
// invoice's figures read again: the note's unsettled amount, or the pending
// amount when that is smaller.
qint64 PendienteConfirmacionCentimos(const DatosAlbaran &d);
// The amount an invoiced row collects: a positive "A COBRAR" above what is
// pending is lowered to it, and to nothing when nothing is pending (an
// invoice already collected beyond its total never turns a collection into
// a refund); money goes back only when the clerk typed a negative amount,
// which stays as it is.
qint64 ACobrarLimitadoCentimos(qint64 aCobrar, qint64 pendiente);
// Whether the invoice still has something to collect, or the row gives
// money back (a negative amount to collect).
bool FacturaPorCobrar(double T, double C, qint64 aCobrar);

// TOTAL of the settlement: cash + cheques - outgoings, at two decimals.
double TotalLiquidacion(double Efectivo, double Talones, double Salidas);
}
