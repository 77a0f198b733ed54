#pragma once
#include <QDate>

class FbConexion;

// Demo money of the routes: the banks, two loads back from the road (state
// 2) with their delivery notes, one of them already settled and closed, the
// other waiting for its settlement with notes with and without invoice, a
// return on an invoice, an advance and the cash its driver paid in.
namespace SembradoLiquidaciones {
// Loads dated the working days before hoy; nothing when there are no notes
// those days.
void sembrar(FbConexion &c, const QDate &hoy);
}
