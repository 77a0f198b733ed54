#pragma once
// " Liquidación" of the Damm export and "Informe de Liquidación" of the
// Mahou San Miguel export print the promotion valuation listings. Apart
// from the window registration because the export windows' headers and the
// report engine's cannot share a translation unit.
void RegistrarLiquidacionesExportaciones();
