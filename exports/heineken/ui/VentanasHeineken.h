#pragma once
// Registers the Heineken export windows (operators 2 and 11) and their
// writers. Declared apart from the windows so that the module's start-up
// does not take in the export toolkit's headers.
void RegistrarVentanasHeineken();
