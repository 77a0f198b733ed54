#pragma once
#include <QDate>

class FbConexion;

// Demo bonus rules: a share of the customers get rules on the articles they
// buy most, each with its companion "BON_" article; the accruals of the two
// years of notes are built by the host's own procedure, and those older than
// half a year are marked paid, as if issued in their day.
namespace SembradoBonificaciones {
// Customers with rules: a number of the first customers (0: none).
void sembrar(FbConexion &c, int clientesConReglas, const QDate &hoy);
}
