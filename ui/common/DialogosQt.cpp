/*
 * Shows the service's dialogs modally and turns the way each one is closed into the caller's
 * answer. Each dialog method asks hayPantalla first; without a QApplication, notices go to stderr,
 * questions get their negative answer and progreso gives no window. Otherwise the dialog is built
 * on padre and run with exec, so the caller waits until the user closes it. The message boxes
 * share caja, and the module's own dialogs are filled in and run in their methods.
 */
#include "ui/common/DialogosQt.h"
#include "ui/common/FormConfirmarProceso.h"
#include "ui/common/FormDialogoAviso.h"
#include "ui/common/FormDialogoAvisoError.h"
#include "ui/common/FormProgreso.h"
#include "ui/common/TextosDialogos.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

namespace {
// A question asked in the middle of a long piece of work is answered with
// the ordinary pointer, not the busy one.
struct CursorNormal {
    // Qt keeps override cursors on a stack, so the pop in the destructor brings back whatever
    // pointer the caller had set, also when an exception leaves the scope.
    CursorNormal() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~CursorNormal() { QApplication::restoreOverrideCursor(); }
};

void alError(const QString &a, const QString &b)
{
    std::fprintf(stderr, "%s: %s\n", a.toLocal8Bit().constData(), b.toLocal8Bit().constData());
}

// Gives back the button that closed the box. porDefecto is the one Enter presses, so questions
// pass their harmless answer there.
int caja(QMessageBox::Icon icono, const QString &titulo, const QString &texto, QMessageBox::StandardButtons botones,
         QMessageBox::StandardButton porDefecto)
{
    QMessageBox b(icono, titulo, TextosDialogos::SaltosVisibles(texto), botones, DialogosQt::padre());
    b.setDefaultButton(porDefecto);
    CursorNormal normal;
    return b.exec();
}
}

// The cast fails for a plain QCoreApplication, as in a console run, and also when no application
// object exists yet; both count as having no screen.
bool DialogosQt::hayPantalla() { return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr; }

QWidget *DialogosQt::padre()
{
    // The modal window comes first because it blocks the others, and a dialog must open above it.
    // The result is null when no window is active, and the dialog then has no parent.
    if (QWidget *m = QApplication::activeModalWidget())
        return m;
    return QApplication::activeWindow();
}

bool DialogosQt::aviso(const QString &titulo, const QString &texto, bool cancelable, int icono)
{
    if (!hayPantalla()) {
        alError(titulo, texto);
        return false;
    }
    TFormDialogoAviso d(padre());
    d.setWindowTitle(titulo.isEmpty() ? TextosDialogos::kAviso : titulo);
    d.setTexto(texto);
    d.setIcono(icono);
    d.setCancelable(cancelable);
    CursorNormal normal;
    return d.exec() == QDialog::Accepted;
}

bool DialogosQt::avisoError(const QString &titulo, const QString &corto, const QString &largo)
{
    // On stderr the short message takes the place of the title, which is not written.
    if (!hayPantalla()) {
        alError(corto, largo);
        return false;
    }
    // The answer is kept outside the block so that the dialog is destroyed and the pointer
    // restored before the beep.
    bool aceptado = false;
    {
        TFormDialogoAvisoError d(padre());
        d.setWindowTitle(titulo);
        d.setMensajes(corto, largo);
        CursorNormal normal;
        aceptado = d.exec() == QDialog::Accepted;
    }
    QApplication::beep();
    return aceptado;
}

bool DialogosQt::confirmarProceso(const QString &titulo, const QString &texto)
{
    // A question nobody could see is never taken as a yes.
    if (!hayPantalla())
        return false;
    // An exception while the dialog is built or shown also counts as a no, so the process does not
    // start without a clear acceptance.
    try {
        TFormConfirmarProceso d(padre());
        d.setWindowTitle(titulo);
        d.setTexto(texto);
        CursorNormal normal;
    return d.exec() == QDialog::Accepted;
    } catch (...) {
        return false;
    }
}

bool DialogosQt::preguntaSiNo(const QString &titulo, const QString &texto)
{
    if (!hayPantalla())
        return false;
    // Only an explicit Yes gives true; any other way of closing the box is a no.
    return caja(QMessageBox::Question, titulo, texto, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

ServicioDialogos::Respuesta DialogosQt::preguntaSiNoCancelar(const QString &titulo, const QString &texto)
{
    if (!hayPantalla())
        return Respuesta::Cancelar;
    switch (caja(QMessageBox::Question, titulo, texto, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                 QMessageBox::Cancel)) {
    case QMessageBox::Yes: return Respuesta::Si;
    case QMessageBox::No: return Respuesta::No;
    // Closing the box without choosing Yes or No falls here too.
    default: return Respuesta::Cancelar;
    }
}

void DialogosQt::informacion(const QString &titulo, const QString &texto)
{
    if (!hayPantalla())
        return alError(titulo, texto);
    caja(QMessageBox::Information, titulo, texto, QMessageBox::Ok, QMessageBox::Ok);
}

void DialogosQt::error(const QString &titulo, const QString &texto)
{
    if (!hayPantalla())
        return alError(titulo, texto);
    caja(QMessageBox::Critical, titulo, texto, QMessageBox::Ok, QMessageBox::Ok);
}

void DialogosQt::mensaje(const QString &texto)
{
    if (!hayPantalla())
        return alError(TextosDialogos::kModuloCubalia, texto);
    caja(QMessageBox::NoIcon, TextosDialogos::kModuloCubalia, texto, QMessageBox::Ok, QMessageBox::Ok);
}

std::unique_ptr<VentanaProgreso> DialogosQt::progreso()
{
    // Callers must expect a null pointer here and work without a progress window.
    if (!hayPantalla())
        return nullptr;
    return std::make_unique<VentanaProgresoQt>(padre());
}
