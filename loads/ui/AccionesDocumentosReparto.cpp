/*
 * Joins the search window, the load's add and remove operations and the linked notes window into
 * one call per button.
 */
#include "loads/ui/AccionesDocumentosReparto.h"
#include "loads/ui/FormAlbaranesEnlazados.h"
#include "loads/ui/FormBuscarDocumento.h"

ResultadoAnadirDocumento AccionesDocumentosReparto::Anadir(TMantenimientoReparto &mant, int IdReparto,
                                                           const QString &TipoDocumento, QWidget *padre)
{
    const int id = TFormBuscarDocumento::Buscar(mant, TipoDocumento, padre);
    if (id <= 0)
        return {};
    const ResultadoAnadirDocumento r = mant.AnadirDocumentoAReparto(IdReparto, TipoDocumento, id);
    // Runs after each add attempt; Mostrar opens no window when Enlazados is empty.
    TFormAlbaranesEnlazados::Mostrar(mant, r.Enlazados, r.Reparto, r.FechaReparto, false, padre);
    return r;
}

ResultadoQuitarDocumento AccionesDocumentosReparto::Quitar(TMantenimientoReparto &mant, int IdReparto,
                                                           const QString &TipoDocumento, int IdDocumento, QWidget *padre)
{
    const ResultadoQuitarDocumento r = mant.QuitarDocumentoDeReparto(IdReparto, TipoDocumento, IdDocumento);
    // Linked notes are offered only after a real removal. Clearing mode gets no load number or
    // date, so 0 and a null QDateTime are passed.
    if (r.Quitado)
        TFormAlbaranesEnlazados::Mostrar(mant, r.Enlazados, 0, QDateTime(), true, padre);
    return r;
}
