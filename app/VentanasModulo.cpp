#include "app/VentanasModulo.h"
#include "bonuses/ui/FormBonificaciones.h"
#include "bonuses/ui/FormListadoBonificaciones.h"
#include "core/RegistroVentanas.h"
#include "enlace/ProgramasAnexos.h"
#include "db/ui/FormActualizarBD.h"
#include "listings/DatosInformes.h"
#include "listings/ui/MotorListadosQt.h"
#include "loads/ui/FormGenerarReparto.h"
#include "warehouse/ui/FormMovimientoDiarioAlmacen.h"
#include "operators/ui/FormSeleccionarOperador.h"
#include "exports/mahou/ui/VentanasMSM.h"
#include "exports/estrella/ui/VentanasEstrellaGalicia.h"
#include "imports/mahou/ui/FormImportacionMahou.h"

void RegistrarVentanasDelModulo()
{
    // The script installer, behind "Instalación / Actualización SQL".
    RegistrarFormActualizarBD();
    // The report engine behind every listing, and " Editar Listado" of the
    // print window, which opens the listings program on the template.
    InstalarMotorListados();
    DatosInformes().LanzarInformesAnexos = [](int Funcion, int Tipo, int Id, bool Flag) {
        LanzarInformesAnexos(Funcion, Tipo, Id, Flag);
    };
    // Each area registers its windows under their ClavesVentana with one
    // call here; a tile whose window is not registered opens nothing.
    RegistrarFormGenerarReparto();
    RegistrarFormMovimientoDiarioAlmacen();
    RegistrarFormSeleccionarOperador();
    RegistrarFormBonificaciones();
    RegistrarFormListadoBonificaciones();
    RegistrarFormExportarMSM();
    RegistrarFormExportarEstrellaGalicia();
    RegistrarFormImportacionMahou();
}
