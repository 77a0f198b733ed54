#pragma once
// Registers the Damm export windows (operators 7, 13 and 14) and their
// writers. Declared apart from the windows so that the module's start-up
// does not take in the export toolkit's headers.
void RegistrarVentanasDamm();
