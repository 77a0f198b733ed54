#include "app/VentanasModulo.h"
#include "core/RegistroVentanas.h"
#include "db/ui/FormActualizarBD.h"

void RegistrarVentanasDelModulo()
{
    // The script installer, behind "Instalación / Actualización SQL".
    RegistrarFormActualizarBD();
    // Each area registers its windows under their ClavesVentana, with one
    // call here or from its window library linked whole into the program
    // (app/CMakeLists.txt); a tile whose window is not there opens nothing.
}
