#pragma once
// The printout "Listado" of a day listing: landscape A4, the company's name
// and logo (when it has one), the day, the warehouse, when and by whom it was
// printed, and one line per article with its unit-1 figures, palettes, boxes
// and resulting stock. To the preview window, a printer or a PDF file.
#include "ui/report/DocumentoInforme.h"

#include <QDateTime>
#include <memory>

class TDatosAlmacen;
class QWidget;

namespace ListadoMovimientoDiario {
// Lays out the grid's rows as they are now.
std::shared_ptr<const DocumentoInforme> Preparar(TDatosAlmacen &datos, const QString &usuario, const QDateTime &ahora);
// The preview (its buttons print or write a PDF).
void Previsualizar(TDatosAlmacen &datos, const QString &usuario, QWidget *padre);
// Straight to a PDF file, whole or not at all.
void EscribirPdf(TDatosAlmacen &datos, const QString &usuario, const QDateTime &ahora, const QString &ruta);
}
