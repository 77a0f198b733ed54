/*
 * Gives the Damm and Mahou exports one callback each, so that their settlement requests open a
 * valuation preview without the exports calling that code directly.
 */
#include "app/LiquidacionesExportaciones.h"
#include "exports/damm/ui/FormExportarDamm.h"
#include "exports/mahou/ui/FormExportarMSM.h"
#include "valuation/ui/LiquidacionesValoracion.h"

#include <QApplication>

void RegistrarLiquidacionesExportaciones()
{
    LiquidacionDamm::Registrar([](const PeticionLiquidacionDamm &p) {
        LiquidacionesValoracion::PrevisualizarDamm(p.Listado, p.IdFabricante, p.Periodo, p.Nacionales, p.Desde, p.Hasta,
                                                   QApplication::activeWindow());
    });
    TFormExportarMSM::RegistrarLiquidacion([](int IdFabricante, const PeriodoExportacion &p, bool soloRegalos) {
        // soloRegalos arrives last but is passed on first; activeWindow() is read when the
        // callback runs, not at registration.
        LiquidacionesValoracion::PrevisualizarMahou(soloRegalos, IdFabricante, p.Desde, p.Hasta, QApplication::activeWindow());
    });
}
