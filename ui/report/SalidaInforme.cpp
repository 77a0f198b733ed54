/*
 * Paints a DocumentoInforme, already split into pages and placed bands, to PDF, printer or
 * preview. The three share one path: the device gets its layout from disposicion, a QPainter is
 * opened on it, and pintarTodas calls pintarPagina for each page. The preview gets there through
 * imprimir, whenever its dialog asks for the pages. Millimetres become device units in Escala
 * alone, so the same model keeps its measures at any resolution.
 */
#include "ui/report/SalidaInforme.h"
#include "ui/report/MensajesInforme.h"
#include "core/Dialogos.h"

#include <QAction>
#include <QFileDialog>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QPrinter>
#include <QSaveFile>
#include <QToolBar>

namespace {

// The size is given in portrait and the orientation turns it: 210 by 297 with apaisado comes out
// 297 wide, so swapping the measures here too would undo the turn. Margins are zero because Escala
// adds them; set here as well, they could count twice.
QPageLayout disposicion(const PaginaInforme &p)
{
    return QPageLayout(QPageSize(QSizeF(p.ancho, p.alto), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       p.apaisado ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// At 600 dpi there are 600 / 25.4 = 23.62 units per mm, so x = 5 with a left margin of 10 lands at
// 354.3. y0 is the top of the band, measured below the top margin.
class Escala {
public:
    Escala(const QPainter &p, const PaginaInforme &pg)
        : m_x(p.device()->logicalDpiX() / 25.4), m_y(p.device()->logicalDpiY() / 25.4),
          m_ox(pg.margenIzquierdo), m_oy(pg.margenSuperior) {}
    QPointF punto(double x, double y) const { return {(m_ox + x) * m_x, (m_oy + y) * m_y}; }
    QRectF caja(const QRectF &r, double y0) const
    {
        return QRectF(punto(r.x(), y0 + r.y()), QSizeF(r.width() * m_x, r.height() * m_y));
    }
    double grosor(double mm) const { return mm * m_x; }

private:
    double m_x, m_y, m_ox, m_oy;
};

QColor color(quint32 argb) { return QColor::fromRgba(argb); }

void pintarMarco(QPainter &p, const QRectF &r, unsigned marco)
{
    if (marco & MarcoArriba) p.drawLine(r.topLeft(), r.topRight());
    if (marco & MarcoAbajo) p.drawLine(r.bottomLeft(), r.bottomRight());
    if (marco & MarcoIzquierda) p.drawLine(r.topLeft(), r.bottomLeft());
    if (marco & MarcoDerecha) p.drawLine(r.topRight(), r.bottomRight());
}

void pintarElemento(QPainter &p, const Escala &s, const DocumentoInforme &d, const ElementoInforme &e,
                    double y0, const ContextoInforme &c)
{
    QPen pluma(color(e.color));
    // Thin lines keep at least one device unit: 0.2 mm is 4.7 units at 600 dpi, but 0.76 at 96
    // dpi, raised to 1. A grosor of 0 therefore still draws lines and frames; only Recuadro drops
    // its outline.
    pluma.setWidthF(std::max(1.0, s.grosor(e.grosor)));
    p.setPen(pluma);
    // Clears any brush left in the painter, which drawRect would otherwise use to fill the box.
    p.setBrush(Qt::NoBrush);
    const QRectF r = s.caja(e.caja, y0);
    switch (e.tipo) {
    case ElementoInforme::Tipo::Texto:
    case ElementoInforme::Tipo::Campo: {
        QFont f(e.fuente.familia);
        // Points are scaled by the painter's own device, so the size does not go through Escala.
        f.setPointSizeF(e.fuente.puntos);
        f.setBold(e.fuente.negrita);
        f.setItalic(e.fuente.cursiva);
        f.setUnderline(e.fuente.subrayado);
        // A trace of letter spacing keeps the shaper from joining "fi" into
        // one glyph, so the words of a PDF can be searched and copied.
        f.setLetterSpacing(QFont::AbsoluteSpacing, 0.02);
        p.setFont(f);
        int banderas = Qt::AlignVCenter;
        banderas |= e.alineacion == Alineacion::Derecha ? Qt::AlignRight : e.alineacion == Alineacion::Centro ? Qt::AlignHCenter : Qt::AlignLeft;
        banderas |= e.ajustar ? Qt::TextWordWrap : Qt::TextSingleLine;
        const QString t = d.texto(e, c);
        if (!t.isEmpty())
            p.drawText(r, banderas, t);
        pintarMarco(p, r, e.marco);
        break;
    }
    case ElementoInforme::Tipo::Linea:
        p.drawLine(s.punto(e.caja.left(), y0 + e.caja.top()), s.punto(e.caja.right(), y0 + e.caja.bottom()));
        break;
    case ElementoInforme::Tipo::Recuadro:
        // Filled before the outline, or the fill would cover the inner half of the line.
        if (e.relleno)
            p.fillRect(r, color(e.relleno));
        if (e.grosor > 0)
            p.drawRect(r);
        break;
    case ElementoInforme::Tipo::Imagen: {
        const QImage img = QImage::fromData(d.imagen(e, c));
        if (!img.isNull()) {
            // Fits the box without distortion and stays at its top left: a 200 by 100 image in a
            // 400 by 400 box is drawn 400 by 200.
            const QSizeF t = QSizeF(img.size()).scaled(r.size(), Qt::KeepAspectRatio);
            p.drawImage(QRectF(r.topLeft(), t), img);
        }
        pintarMarco(p, r, e.marco);
        break;
    }
    case ElementoInforme::Tipo::Dibujo:
        if (e.dibujar) {
            // Keeps pen, font or transform changes made by the callback away from the elements
            // that follow.
            p.save();
            e.dibujar(&p, r);
            p.restore();
        }
        break;
    }
}

// The painter must already be open on dispositivo. Opening it starts the first page, so newPage is
// called only between pages; calling it for page 0 too would leave a blank sheet in front.
void pintarTodas(QPainter &p, const DocumentoInforme &d, QPagedPaintDevice &dispositivo)
{
    for (int i = 0; i < d.paginas(); ++i) {
        if (i > 0 && !dispositivo.newPage())
            throw ErrorCubalia(MensajesInforme::kNoSeImprime.arg(QString()));
        SalidaInforme::pintarPagina(p, d, i);
    }
}
}

namespace SalidaInforme {

void pintarPagina(QPainter &p, const DocumentoInforme &d, int pagina)
{
    const Escala s(p, d.modelo().pagina);
    const PaginaColocada &pg = d.pagina(pagina);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const BandaColocada &b : pg.bandas) {
        const ContextoInforme c = d.contexto(b, pagina);
        for (const ElementoInforme &e : b.banda->elementos)
            pintarElemento(p, s, d, e, b.y, c);
    }
    p.restore();
}

void escribirPdf(const DocumentoInforme &d, const QString &ruta)
{
    // QSaveFile replaces ruta only at commit, so an exception on the way leaves an existing file
    // as it was.
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        throw ErrorCubalia(MensajesInforme::kNoSeEscribePdf.arg(ruta, f.errorString()));
    {
        // The inner block ends painter and writer before commit, so the PDF is complete by then.
        // Layout and resolution must be set before begin.
        QPdfWriter w(&f);
        w.setResolution(600);
        w.setTitle(d.modelo().nombre);
        w.setCreator(QStringLiteral("Módulo Cubalia"));
        w.setPageLayout(disposicion(d.modelo().pagina));
        QPainter p;
        if (!p.begin(&w))
            throw ErrorCubalia(MensajesInforme::kNoSeEscribePdf.arg(ruta, QString()));
        pintarTodas(p, d, w);
        p.end();
    }
    if (!f.commit())
        throw ErrorCubalia(MensajesInforme::kNoSeEscribePdf.arg(ruta, f.errorString()));
}

void imprimir(const DocumentoInforme &d, QPrinter &impresora)
{
    // Puts the origin at the corner of the paper instead of the printable area, as Escala expects.
    impresora.setFullPage(true);
    impresora.setPageLayout(disposicion(d.modelo().pagina));
    if (impresora.docName().isEmpty())
        impresora.setDocName(d.modelo().nombre);
    QPainter p;
    if (!p.begin(&impresora))
        throw ErrorCubalia(MensajesInforme::kNoSeImprime.arg(impresora.printerName()));
    pintarTodas(p, d, impresora);
    p.end();
}

void previsualizar(std::shared_ptr<const DocumentoInforme> d, QWidget *padre, const QString &titulo, QPrinter *impresora)
{
    QPrinter propia(QPrinter::HighResolution);
    QPrinter *im = impresora ? impresora : &propia;
    im->setFullPage(true);
    im->setPageLayout(disposicion(d->modelo().pagina));
    QPrintPreviewDialog v(im, padre);
    v.setWindowTitle(titulo.isEmpty() ? MensajesInforme::kVistaPrevia : titulo);
    // Most of the screen, the page fitted to its width: readable at once,
    // also where the desktop does not maximise windows.
    {
        QScreen *pantalla = padre && padre->screen() ? padre->screen() : QGuiApplication::primaryScreen();
        if (pantalla) {
            const QRect libre = pantalla->availableGeometry();
            // Multiplied before dividing: 1920 * 9 / 10 is 1728, while 9 / 10 first would be 0 in
            // integers.
            v.resize(libre.width() * 9 / 10, libre.height() * 9 / 10);
            v.move(libre.center() - QPoint(v.width() / 2, v.height() / 2));
        }
    }
    // The name belongs to the inside of Qt's dialog and may not be found, hence the second way
    // through the preview widget.
    if (QAction *ancho = v.findChild<QAction *>(QStringLiteral("fitWidthAction")))
        ancho->trigger();
    else if (auto *vista = v.findChild<QPrintPreviewWidget *>())
        vista->fitToWidth();
    QObject::connect(&v, &QPrintPreviewDialog::paintRequested, &v, [d](QPrinter *p) {
        // An exception must not travel out through Qt's signal handling.
        try {
            imprimir(*d, *p);
        } catch (...) {
            // The preview shows what could be drawn; a printer that cannot
            // start is reported by the print dialog itself.
        }
    });
    if (QToolBar *barra = v.findChild<QToolBar *>()) {
        QAction *pdf = barra->addAction(MensajesInforme::kExportarPdf);
        pdf->setIcon(QIcon::fromTheme(QStringLiteral("document-save-as")));
        QObject::connect(pdf, &QAction::triggered, &v, [&v, d] {
            const QString ruta = QFileDialog::getSaveFileName(&v, MensajesInforme::kExportarPdf,
                                                              d->modelo().nombre + QStringLiteral(".pdf"), MensajesInforme::kFiltroPdf);
            if (ruta.isEmpty())
                return;
            try {
                escribirPdf(*d, ruta);
            } catch (const std::exception &e) {
                CajaError(MensajesInforme::kExportarPdf, TextoExcepcion(e));
            }
        });
    }
    v.exec();
}
}
