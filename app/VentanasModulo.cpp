#include "app/VentanasModulo.h"
#include "core/RegistroVentanas.h"

void RegistrarVentanasDelModulo()
{
    // One call per area, as each area's windows are built, e.g.
    //   RegistrarVentanasPromociones();   // Campanias, Promociones, ...
    // The script installer of the schema versioning registers itself as
    // ClavesVentana::ActualizarBD. Until then their tiles open nothing.
}
