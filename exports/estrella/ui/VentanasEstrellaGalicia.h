#pragma once
// The registration of the Estrella Galicia export window, apart from its
// class so that the window registry includes nothing of the export frame.
void RegistrarFormExportarEstrellaGalicia();
