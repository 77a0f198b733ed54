#pragma once
class FbConexion;

// What the Font Vella, Schweppes, Osborne, Nestlé and Vichy exports read
// besides the sales the demo already has: the invoices' own copy of the
// customer's data and their article lines, the fiscal data on each
// delivery note, the Schweppes and Nestlé customer data of some customers
// and the Font Vella series. Rows already there are left alone.
namespace SembradoFabricantes {
void sembrar(FbConexion &c);
}
