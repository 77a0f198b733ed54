// The print preview opens large, on most of the screen, with the page
// fitted to its width: a listing is readable at once.
#include "ui/report/ConstructorInforme.h"
#include "ui/report/DocumentoInforme.h"
#include "ui/report/FuenteDatosInforme.h"
#include "ui/report/SalidaInforme.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QtTest>

// Builds a five-row report in memory, shows its preview and measures the dialog while it is open.
// The measuring runs from a timer callback inside the dialog's own event loop, which then closes
// it; the checks follow once the preview call has returned.
class TstVistaPrevia : public QObject {
    Q_OBJECT
private slots:
    void grandeYAjustadaAlAncho()
    {
        auto lineas = std::make_shared<FuenteMemoria>(QStringList{QStringLiteral("ARTICULO")});
        for (int i = 0; i < 5; ++i)
            lineas->agregarFila({QStringLiteral("ART-%1").arg(i)});
        RegistroFuentes r;
        r.registrar(QStringLiteral("qLineas"), lineas);
        r.setMaestro(QStringLiteral("qLineas"));
        ConstructorInforme c(QStringLiteral("Prueba"), QStringLiteral("qLineas"));
        c.detalle(10).campo({0, 0, 50, 5}, QStringLiteral("ARTICULO"));
        const auto d = DocumentoInforme::preparar(c.modelo(), r, QDateTime(QDate(2026, 12, 14), QTime(9, 0)));

        QSize tamano;
        // Stays -1 if the dialog holds no preview widget, so the last comparison fails instead of
        // passing by chance.
        int zoom = -1;
        // Queued before the preview opens, because that call does not return until the dialog
        // closes. The callback writes to the locals above by reference.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget()));
            auto *v = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
            // Copied now: after reject() the dialog may no longer exist.
            tamano = v->size();
            if (auto *w = v->findChild<QPrintPreviewWidget *>())
                zoom = int(w->zoomMode());
            v->reject();
        });
        SalidaInforme::previsualizar(d, nullptr, QStringLiteral("Vista previa"));
        const QSize libre = QGuiApplication::primaryScreen()->availableGeometry().size();
        // Integer arithmetic: a free width of 1920 asks for at least 1536.
        QVERIFY2(tamano.width() >= libre.width() * 8 / 10 && tamano.height() >= libre.height() * 8 / 10,
                 qPrintable(QStringLiteral("%1x%2 en %3x%4").arg(tamano.width()).arg(tamano.height()).arg(libre.width()).arg(libre.height())));
        QCOMPARE(zoom, int(QPrintPreviewWidget::FitToWidth));
    }
};

QTEST_MAIN(TstVistaPrevia)
#include "tst_vistaprevia.moc"
