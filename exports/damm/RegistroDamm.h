#pragma once
// Registers the Damm writers with the operator registry, for the export
// window and the headless command:
//   damm, damm-emiliomoro, damm-cepa21   simplified model (kinds 7, 13, 14)
//   damm-detallado                       detailed sales and customers files
//   damm-nacionales                      national customers' file
//   damm-condiciones                     commercial conditions file
void RegistrarExportacionesDamm();
