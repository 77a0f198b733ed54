#pragma once
// Currency data for the display of money fields (SetnxCampos of each area):
// the exchange rate from one currency to another, the decimals of both, the
// destination's symbol and the company's display decimals.
//
// MonedaOrigen 0 means the company's base currency, MonedaDestino 0 its
// secondary one. Compras: the purchase rate, else the sales rate.
// The symbol is " " + symbol only when the currencies differ.
// A failure is shown as "ATENCION: \r\n" + message and the outputs keep what
// they had. Ends with a commit retaining (held back inside a unit of work).
#include <QString>

void ObtenerDatosMoneda(int MonedaOrigen, int MonedaDestino, double &Cambio, int &DecimalesMoneda,
                        int &DecimalesCambio, QString &Simbolo, int &DecimalesPorcentaje, int &DecimalesCantidad,
                        int &DecimalesPrecio, bool Compras);
