/*
 * Turns a report job into a laid-out document and sends it to a printer, a PDF file or the preview
 * window. Printing and previewing both go through preparar for the document and prepararImpresora
 * for the printer settings. InstalarMotorListados puts the engine and the wait cursor into the
 * reports data module.
 */
#include "listings/ui/MotorListadosQt.h"
#include "core/Reloj.h"
#include "ui/report/PlantillaXml.h"
#include "ui/report/SalidaInforme.h"

#include <QApplication>
#include <QCursor>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
QPrinter::PaperSource bandeja(int i)
{
    switch (i) {
    case 0: return QPrinter::Manual;
    case 1: return QPrinter::Upper;
    case 2: return QPrinter::Middle;
    case 3: return QPrinter::Lower;
    case 4: return QPrinter::OnlyOne;
    default: return QPrinter::Auto;
    }
}

void prepararImpresora(QPrinter &p, const TrabajoListado &t)
{
    if (!t.impresora.isEmpty()) {
        // A printer that is no longer installed gives a null info; the job then stays on the
        // default printer.
        const QPrinterInfo info = QPrinterInfo::printerInfo(t.impresora);
        if (!info.isNull())
            p.setPrinterName(info.printerName());
    }
    p.setCopyCount(std::max(1, t.copias));
    if (t.bandeja >= 0)
        p.setPaperSource(bandeja(t.bandeja));   // CUPS may ignore it
    p.setDocName(t.titulo);
}
}

std::shared_ptr<const DocumentoInforme> MotorListadosQt::preparar(const TrabajoListado &t)
{
    // Stands in when the job brings no datasets, because the layout takes a reference and not a
    // pointer.
    static const RegistroFuentes vacio;
    return DocumentoInforme::preparar(PlantillaXml::leer(t.plantilla), t.fuentes ? *t.fuentes : vacio, Reloj::ahora());
}

void MotorListadosQt::imprimir(const TrabajoListado &t)
{
    const auto d = preparar(t);
    QPrinter p(QPrinter::HighResolution);
    prepararImpresora(p, t);
    SalidaInforme::imprimir(*d, p);
}

void MotorListadosQt::previsualizar(const TrabajoListado &t)
{
    const auto d = preparar(t);
    // The PDF is written before the preview and does not replace it: a job with a path gives both.
    if (!t.ficheroPdf.isEmpty())
        SalidaInforme::escribirPdf(*d, t.ficheroPdf);
    if (m_vista) {
        m_vista(d, t);
        return;
    }
    QPrinter p(QPrinter::HighResolution);
    prepararImpresora(p, t);
    if (DatosInformes().CursorEspera)
        DatosInformes().CursorEspera(false);   // the preview is for reading
    SalidaInforme::previsualizar(d, QApplication::activeWindow(), t.titulo, &p);
}

QStringList MotorListadosQt::impresoras() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString MotorListadosQt::impresoraPredeterminada() const
{
    return QPrinterInfo::defaultPrinterName();
}

void InstalarMotorListados()
{
    DatosInformes().setMotor(std::make_shared<MotorListadosQt>());
    DatosInformes().CursorEspera = [](bool si) {
        // Qt stacks override cursors, so two sets and one restore would leave the wait cursor
        // showing. The flag allows one at a time and ignores a restore with nothing set.
        static bool puesto = false;
        if (si && !puesto)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else if (!si && puesto)
            QApplication::restoreOverrideCursor();
        puesto = si;
    };
}
