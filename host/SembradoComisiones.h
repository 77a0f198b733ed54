#pragma once
#include <QDate>

class FbConexion;

// Demo complex commissions: the three crew profiles ("CS" driver alone,
// "CA" driver with assistants, "AY" assistant) and, when asked, rules for
// every delivery person: drivers by keg litres and non-returnable boxes,
// assistants by returnable boxes and units, in force since the start of the
// year before hoy.
namespace SembradoComisiones {
void sembrar(FbConexion &c, bool conReglas, const QDate &hoy);
}
