#pragma once
// Where a laid-out listing goes: drawn page by page on a painter, written to
// a PDF file, sent to a printer, or shown in the preview window (pages, zoom,
// print, PDF).
#include "ui/report/DocumentoInforme.h"

#include <QString>

class QPainter;
class QPrinter;
class QWidget;

namespace SalidaInforme {
// Draws one page with the paper's top-left corner at the painter's origin,
// in the painter device's own units.
void pintarPagina(QPainter &p, const DocumentoInforme &d, int pagina);

// Writes every page to the file, whole or not at all (the file is replaced
// only once every page is written). Throws ErrorCubalia.
void escribirPdf(const DocumentoInforme &d, const QString &ruta);

// Sends every page to the printer as it is set up (printer, copies, tray);
// the paper size and orientation come from the layout. Throws ErrorCubalia.
void imprimir(const DocumentoInforme &d, QPrinter &impresora);

// The preview window, modal; `impresora` is used by its print button (the
// default printer when null).
void previsualizar(std::shared_ptr<const DocumentoInforme> d, QWidget *padre, const QString &titulo, QPrinter *impresora = nullptr);
}
