// Every window of the module on an office screen of 1366×768 with a panel:
// each registered window (tiles, the host's direct jump, the manufacturers'
// export windows) opens within 1366×740 and no control of it lies outside
// the visible area of the control that holds it.
//
// With CUBALIA_CAPTURAS=folder each window is also drawn there as a PNG.
#include "app/VentanasModulo.h"
#include "core/RegistroVentanas.h"
#include "operators/DatosOperadores.h"
#include "operators/RegistroOperadores.h"
#include "operators/TablaOperadores.h"
#include "ui/common/AjusteVentanas.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/SesionPrueba.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QtTest>

namespace {
constexpr int kAnchoPantalla = 1366, kAltoPantalla = 768;
// A 1366×768 screen less its panel.
constexpr int kAnchoUtil = 1366, kAltoUtil = 740;

struct Vista {
    QString titulo;
    QSize tamano;
    QSize minimo;        // the least it can be made
    QStringList fuera;   // controls outside what holds them
    bool abierta = false;
    bool maximizada = false;
};

// A control that sticks out of the visible area of its parent: out of
// reach of the user. What a scroll area shows through its viewport may be
// larger than the viewport: it scrolls.
void buscarFuera(const QWidget *padre, QStringList &fuera)
{
    const QRect visible = padre->rect();
    for (QObject *o : padre->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow() || !w->isVisible())
            continue;
        const auto *area = qobject_cast<const QAbstractScrollArea *>(padre->parentWidget());
        const bool desplazable = area && padre == area->viewport();
        if (!desplazable && !visible.contains(w->geometry()))
            fuera << QStringLiteral("%1 (%2) %3,%4 %5x%6 en %7x%8")
                         .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()))
                         .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
                         .arg(visible.width()).arg(visible.height());
        buscarFuera(w, fuera);
    }
}

// What the window shows once it is up and settled; then it is closed.
void mirar(QWidget *w, Vista *v)
{
    v->abierta = true;
    v->titulo = w->windowTitle();
    v->maximizada = w->isMaximized();
    v->minimo = w->minimumSizeHint().expandedTo(w->minimumSize());
    if (v->maximizada) {
        // Maximised, it takes what the desktop leaves; restored, it must
        // still fit the office screen.
        w->setWindowState(Qt::WindowNoState);
        QCoreApplication::sendPostedEvents();
        AjusteVentanas::Ajustar(w);
        QCoreApplication::sendPostedEvents();
    }
    if (w->layout())
        w->layout()->activate();
    v->tamano = w->frameGeometry().size();
    buscarFuera(w, v->fuera);
    const QString carpeta = qEnvironmentVariable("CUBALIA_CAPTURAS");
    if (!carpeta.isEmpty()) {
        QDir().mkpath(carpeta);
        w->grab().save(carpeta + QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png"));
    }
}

// The window in front: the modal one, else the last dialog on screen.
QWidget *ventanaArriba()
{
    if (QWidget *m = QApplication::activeModalWidget())
        return m;
    QWidget *r = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (t->isVisible() && qobject_cast<QDialog *>(t))
            r = t;
    return r;
}

void cerrar(QWidget *w)
{
    w->close();
    if (auto *d = qobject_cast<QDialog *>(w))
        d->reject();
}

// Waits for the window, lets it settle and looks at it; then closes what
// it opened by itself on showing (the search it starts with), and itself.
// Every step runs from a timer, so it also runs inside the event loop of a
// window it opened; it stops when vivo goes false.
void alAbrirse(Vista *v, std::shared_ptr<bool> vivo)
{
    auto principal = std::make_shared<QPointer<QWidget>>();
    auto medido = std::make_shared<bool>(false);
    auto paso = std::make_shared<std::function<void()>>();
    *paso = [v, vivo, principal, medido, paso] {
        if (!*vivo)
            return;
        QWidget *w = ventanaArriba();
        if (!*medido && !*principal) {
            if (w && w->isVisible())
                *principal = w;
            QTimer::singleShot(w ? 200 : 20, *paso);
            return;
        }
        if (!*principal)
            return;
        if (!*medido) {
            *medido = true;
            mirar(principal->data(), v);
        }
        if (w && w != principal->data()) {
            cerrar(w);
            QTimer::singleShot(100, *paso);
            return;
        }
        cerrar(principal->data());
    };
    QTimer::singleShot(0, *paso);
}
}

class TstPantalla : public QObject {
    Q_OBJECT
    std::unique_ptr<SesionPrueba> m_s;
    std::unique_ptr<TDatosOperadores> m_op;
    std::shared_ptr<DialogosGuionados> m_dlg;
    QStringList m_informe;

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(kAnchoPantalla, kAltoPantalla));
        m_dlg = DialogosGuionados::instalar();
        m_s = std::make_unique<SesionPrueba>(BaseDatosPrueba::copia(QStringLiteral("pantalla")));
        QVERIFY(m_s->conectada());
        m_op = std::make_unique<TDatosOperadores>(m_s->datos());
        RegistrarVentanasDelModulo();
        AjusteVentanas::Instalar();
    }
    void cleanupTestCase()
    {
        // The sizes seen, one line a window.
        for (const QString &l : std::as_const(m_informe))
            qInfo().noquote() << l;
        m_op.reset();
        m_s.reset();
        RegistroVentanas::Limpiar();
        RegistroOperadores::Limpiar();
    }

    void cabeEnLaPantalla_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<int>("operador");
        const QStringList claves = RegistroVentanas::Claves();
        QVERIFY(claves.size() >= 14);
        for (const QString &c : claves)
            QTest::newRow(qPrintable(c)) << c << 0;
        for (const OperadorFijo &o : TablaOperadores::Operadores())
            if (RegistroOperadores::VentanaRegistrada(o.Id))
                QTest::newRow(qPrintable(QStringLiteral("Operador%1").arg(o.Id, 2, 10, QLatin1Char('0')))) << QString() << o.Id;
    }
    void cabeEnLaPantalla()
    {
        QFETCH(QString, clave);
        QFETCH(int, operador);
        Vista v;
        auto vivo = std::make_shared<bool>(true);
        alAbrirse(&v, vivo);
        bool registrada = true;
        if (operador) {
            // An operator not yet in the registry is offered its
            // installation first: accepted.
            m_dlg->responder(DialogosGuionados::Tipo::Confirmar, true);
        }
        if (operador)
            RegistroOperadores::AbrirOperador(*m_op, operador, BaseDatosPrueba::carpetaTemporal());
        else
            registrada = RegistroVentanas::AbrirVentana(clave, 0);
        *vivo = false;
        QVERIFY(registrada);
        QVERIFY2(v.abierta, "la ventana no se abrió");
        m_informe << QStringLiteral("%1 \"%2\" %3x%4 (mínimo %5x%6)%7")
                         .arg(QString::fromLatin1(QTest::currentDataTag()), v.titulo)
                         .arg(v.tamano.width()).arg(v.tamano.height())
                         .arg(v.minimo.width()).arg(v.minimo.height())
                         .arg(v.maximizada ? QStringLiteral(" maximizada") : QString());
        // It can be made small enough for the screen with its title bar.
        const QRect espacio = AjusteVentanas::Espacio(QGuiApplication::primaryScreen(), nullptr);
        QVERIFY2(v.minimo.width() <= espacio.width() && v.minimo.height() <= espacio.height(),
                 qPrintable(QStringLiteral("mínimo %1x%2").arg(v.minimo.width()).arg(v.minimo.height())));
        QVERIFY2(v.tamano.width() <= kAnchoUtil && v.tamano.height() <= kAltoUtil,
                 qPrintable(QStringLiteral("%1x%2").arg(v.tamano.width()).arg(v.tamano.height())));
        QVERIFY2(v.fuera.isEmpty(), qPrintable(v.fuera.join(QStringLiteral(" | "))));
    }
};

int main(int argc, char **argv)
{
    // An offscreen screen of the size of a common office monitor.
    const QString config = QDir::temp().filePath(QStringLiteral("cubalia-pantalla-%1.json").arg(QCoreApplication::applicationPid()));
    {
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(QStringLiteral(R"({"screens":[{"name":"oficina","x":0,"y":0,"width":%1,"height":%2,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                    .arg(kAnchoPantalla).arg(kAltoPantalla).toUtf8());
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    TstPantalla t;
    const int r = QTest::qExec(&t, argc, argv);
    QFile::remove(config);
    return r;
}

#include "tst_pantalla.moc"
