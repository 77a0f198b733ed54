#pragma once
// Registers the Heineken writers with the operator registry, for the export
// windows and the headless command:
//   heineken           sales and customers files and the ".hek" (operator 2)
//   heineken-terceros  on-behalf delivery-note files (operator 11)
#include "exports/heineken/FicherosHeineken.h"

class TDatosOperadores;

void RegistrarExportacionesHeineken();

namespace RegistroHeineken {
// The request as the registry row holds it ("Distinta" is DISTINTO_ALOP).
PeticionHeineken PeticionVentas(TDatosOperadores &d, const PeriodoExportacion &p, bool promocionesARegalos);
PeticionTerceros PeticionAlbaranesTerceros(TDatosOperadores &d, int IdOperador, const PeriodoExportacion &p);
}
