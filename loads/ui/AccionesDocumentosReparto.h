#pragma once
// The document buttons of a pending load as the load screen offers them:
// the search by series and number, the add, and the linked delivery notes
// offered to join (or, on removal, to leave) the load.
#include "loads/MantenimientoReparto.h"

class QWidget;

namespace AccionesDocumentosReparto {
// "PV" or "AV": asks for the document, adds it to load IdReparto and, for an
// order, offers its linked notes with the load's number and date.
ResultadoAnadirDocumento Anadir(TMantenimientoReparto &mant, int IdReparto, const QString &TipoDocumento, QWidget *padre = nullptr);
// Asks, takes the document out of load IdReparto and, for an order, offers
// its linked notes to leave the load too.
ResultadoQuitarDocumento Quitar(TMantenimientoReparto &mant, int IdReparto, const QString &TipoDocumento, int IdDocumento,
                                QWidget *padre = nullptr);
}
