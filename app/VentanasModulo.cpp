#include "app/VentanasModulo.h"
#include "bonuses/ui/FormBonificaciones.h"
#include "bonuses/ui/FormListadoBonificaciones.h"
#include "commissions/ui/FormComisionesComplejas.h"
#include "commissions/ui/FormListadoComisiones.h"
#include "core/RegistroVentanas.h"
#include "enlace/ProgramasAnexos.h"
#include "db/ui/FormActualizarBD.h"
#include "listings/DatosInformes.h"
#include "listings/ui/MotorListadosQt.h"
#include "loads/ui/FormGenerarReparto.h"
#include "loads/ui/FormLiquidacionRepartos.h"
#include "loads/ui/FormBuscarReparto.h"
#include "db/Datos.h"
#include "warehouse/ui/FormMovimientoDiarioAlmacen.h"
#include "history/ui/FormHistoricoCliente.h"
#include "history/ui/FormInformacionCliente.h"
#include "operators/ui/FormSeleccionarOperador.h"
#include "exports/damm/ui/FormExportarDamm.h"
#include "exports/heineken/ui/FormExportarHeineken.h"
#include "exports/datoscliente/ui/FormMantenimientoDatosOperadores.h"
#include "exports/fontvella/ui/FormExportarFontVella.h"
#include "exports/schweppes/ui/FormExportarSchweppes.h"
#include "exports/nestle/ui/FormExportarNestle.h"
#include "promotions/ui/FormPromociones.h"
#include "promotions/ui/FormPromocionesAbiertas.h"
#include "settlement/ui/FormLiquidacionEconomica.h"
#include "exports/mahou/ui/FormExportarMSM.h"
#include "exports/estrella/ui/FormExportarEstrellaGalicia.h"
#include "imports/mahou/ui/FormImportacionMahou.h"
#include "valuation/ui/FormControlVentas.h"
#include "valuation/ui/LiquidacionesValoracion.h"

#include <QApplication>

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
    RegistrarFormHistoricoCliente();
    RegistrarFormInformacionCliente();
    RegistrarFormComisionesComplejas();
    RegistrarFormListadoComisiones();
    RegistrarVentanasDamm();
    RegistrarVentanasHeineken();
    RegistrarFormMantenimientoDatosOperadores();
    RegistrarFormLiquidacionRepartos();
    RegistrarFormExportarFontVella();
    RegistrarFormExportarSchweppes();
    RegistrarFormExportarNestle();
    RegistrarFormPromociones();
    RegistrarFormPromocionesAbiertas();
    RegistrarFormLiquidacionEconomica();
    // The settlement picks its load through the load search in its
    // settlement mode.
    TFormLiquidacionEconomica::BuscarRepartoLiquidacion = [](QWidget *padre) {
        return TFormBuscarReparto::BuscarRepartoLiquidacion(::Datos(), padre).value_or(0);
    };
    RegistrarFormExportarMSM();
    RegistrarFormExportarEstrellaGalicia();
    RegistrarFormImportacionMahou();
    RegistrarFormControlVentas();
    // The settlement menus of the Damm and Mahou exports print the
    // promotion valuation listings.
    LiquidacionDamm::Registrar([](const PeticionLiquidacionDamm &p) {
        LiquidacionesValoracion::PrevisualizarDamm(p.Listado, p.IdFabricante, p.Periodo, p.Nacionales, p.Desde, p.Hasta,
                                                   QApplication::activeWindow());
    });
    TFormExportarMSM::RegistrarLiquidacion([](int IdFabricante, const PeriodoExportacion &p, bool soloRegalos) {
        LiquidacionesValoracion::PrevisualizarMahou(soloRegalos, IdFabricante, p.Desde, p.Hasta, QApplication::activeWindow());
    });
}
