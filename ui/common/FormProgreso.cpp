/*
 * Shows how far a long operation has got, without a modal loop of its own. The operation calls
 * VentanaProgresoQt, which passes messages and positions to the window and runs pending events so
 * that it repaints and hears the user. Closing the window reports the stop through ProcesoEnCurso,
 * and later calls go on working with the window hidden or destroyed.
 */
#include "ui/common/FormProgreso.h"
#include "ui/common/TextosDialogos.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TFormProgreso::TFormProgreso(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormProgreso"));
    setWindowTitle(TextosDialogos::kEstadoProgreso);
    // The rest of the module waits while the operation runs; only this
    // window takes the user's input.
    setWindowModality(Qt::ApplicationModal);
    setMinimumWidth(420);
    Mensaje = new QLabel(this);
    Mensaje->setWordWrap(true);
    Barra = new QProgressBar(this);
    Barra->setFormat(QStringLiteral("%p%"));
    Barra->setTextVisible(true);
    auto *l = new QVBoxLayout(this);
    l->addWidget(Mensaje);
    l->addWidget(Barra);
}

void TFormProgreso::Mostrar(const QString &mensaje, int maximo)
{
    setMensaje(mensaje);
    setMaximo(maximo);
    Barra->setValue(0);
    show();
    raise();
    // Paints at once, without waiting for the event loop.
    repaint();
}

void TFormProgreso::setMensaje(const QString &mensaje) { Mensaje->setText(TextosDialogos::SaltosVisibles(mensaje)); }

// A range of 0 to 0 would turn the bar into a busy indicator, so a maximum of 0 or less becomes 1.
void TFormProgreso::setMaximo(int maximo) { Barra->setRange(0, qMax(1, maximo)); }

void TFormProgreso::reject()
{
    ProcesoEnCurso::detener();
    QDialog::reject();
}

// While the window is visible QDialog::closeEvent calls reject(), so detener() runs again on that
// path.
void TFormProgreso::closeEvent(QCloseEvent *e)
{
    ProcesoEnCurso::detener();
    QDialog::closeEvent(e);
}

VentanaProgresoQt::VentanaProgresoQt(QWidget *padre) : m_ventana(new TFormProgreso(padre)) {}

// If the parent was destroyed first it took the window along; the QPointer is then null and delete
// does nothing.
VentanaProgresoQt::~VentanaProgresoQt() { delete m_ventana.data(); }

void VentanaProgresoQt::mostrar(const QString &mensaje, int maximo)
{
    m_maximo = maximo;
    if (m_ventana)
        m_ventana->Mostrar(mensaje, maximo);
    QCoreApplication::processEvents();
    m_reloj.start();
}

void VentanaProgresoQt::setMensaje(const QString &mensaje)
{
    if (m_ventana)
        m_ventana->setMensaje(mensaje);
}

void VentanaProgresoQt::setMaximo(int maximo)
{
    m_maximo = maximo;
    if (m_ventana)
        m_ventana->setMaximo(maximo);
}

void VentanaProgresoQt::posicion(int valor)
{
    // Skips calls that come too soon. With steps of 10 ms about one in five gets through, but a
    // value at or above the maximum always does, so the bar ends full.
    if (m_reloj.isValid() && m_reloj.elapsed() < kIntervaloMs && valor < m_maximo)
        return;
    if (m_ventana && m_ventana->isVisible())
        m_ventana->Barra->setValue(qMin(valor, m_ventana->Barra->maximum()));
    // Runs even with the window closed; it is here that a click on its close button gets handled
    // during the operation.
    QCoreApplication::processEvents();
    m_reloj.restart();
}
