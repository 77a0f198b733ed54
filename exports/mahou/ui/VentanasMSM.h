#pragma once
// The registration of the two Mahou San Miguel export windows, apart from
// their classes so that the window registry includes nothing of the export
// frame.
void RegistrarFormExportarMSM();
