/*
 * Shows a message with an icon and returns the user's answer as the dialog's result. The
 * constructor leaves it as an information notice with one button; the setters change text, icon
 * and the way out before it is run. The message sits in a text browser so that long texts can
 * scroll, and an event filter on it keeps the focus on "&Aceptar" and takes over the wheel.
 */
#include "ui/common/FormDialogoAviso.h"
#include "ui/common/TextosDialogos.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {
// Numbers outside 1 to 3, 0 and negatives included, fall back to the information icon.
QStyle::StandardPixmap pixmapDeIcono(int icono)
{
    switch (icono) {
    case 1: return QStyle::SP_MessageBoxWarning;
    case 2: return QStyle::SP_MessageBoxCritical;
    case 3: return QStyle::SP_MessageBoxQuestion;
    default: return QStyle::SP_MessageBoxInformation;
    }
}
}

TFormDialogoAviso::TFormDialogoAviso(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(TextosDialogos::kAviso);
    setObjectName(QStringLiteral("FormDialogoAviso"));
    resize(480, 220);

    Icono = new QLabel(this);
    Icono->setFixedSize(48, 48);
    Icono->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    Mensaje = new QTextBrowser(this);
    Mensaje->setFrameShape(QFrame::NoFrame);
    Mensaje->setReadOnly(true);
    Mensaje->viewport()->setAutoFillBackground(false);
    Mensaje->setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
    Mensaje->installEventFilter(this);
    // Both are watched because the focus event reaches the browser itself, while the wheel event
    // reaches its viewport.
    Mensaje->viewport()->installEventFilter(this);

    BotonAceptar = new QPushButton(TextosDialogos::kAceptar, this);
    BotonCancelar = new QPushButton(TextosDialogos::kCancelar, this);
    BotonAceptar->setDefault(true);
    BotonAceptar->setAutoDefault(true);
    BotonCancelar->setAutoDefault(false);
    BotonCancelar->hide();
    connect(BotonAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BotonCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *cuerpo = new QHBoxLayout;
    cuerpo->addWidget(Icono, 0, Qt::AlignTop);
    cuerpo->addSpacing(8);
    cuerpo->addWidget(Mensaje, 1);
    // With "&Cancelar" hidden, "&Aceptar" takes its place on the right.
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BotonAceptar);
    botones->addWidget(BotonCancelar);
    auto *l = new QVBoxLayout(this);
    l->addLayout(cuerpo, 1);
    l->addLayout(botones);
    setIcono(0);
    BotonAceptar->setFocus();
}

void TFormDialogoAviso::setTexto(const QString &texto)
{
    // Set as plain text, so tags in a message are shown as characters and not interpreted.
    Mensaje->setPlainText(TextosDialogos::SaltosVisibles(texto));
}

void TFormDialogoAviso::setIcono(int icono)
{
    Icono->setPixmap(style()->standardIcon(pixmapDeIcono(icono), nullptr, this).pixmap(48, 48));
}

void TFormDialogoAviso::setCancelable(bool cancelable) { BotonCancelar->setVisible(cancelable); }

bool TFormDialogoAviso::eventFilter(QObject *o, QEvent *e)
{
    // A click or the Tab key on the message hands the focus on to the button, so the keyboard
    // keeps working on "&Aceptar".
    if (o == Mensaje && e->type() == QEvent::FocusIn) {
        BotonAceptar->setFocus();
        return false;
    }
    if (o == Mensaje->viewport() && e->type() == QEvent::Wheel) {
        // One line per notch of the wheel.
        const int notch = static_cast<QWheelEvent *>(e)->angleDelta().y() / 120;
        // One notch is 120 units, positive when turned away from the user: 120 gives 1 and moves
        // up one step, -240 gives -2 and moves down two. The scroll bar itself stops at its ends.
        QScrollBar *b = Mensaje->verticalScrollBar();
        b->setValue(b->value() - notch * b->singleStep());
        // The event ends here; passed on, the browser would scroll a second time by its own step.
        return true;
    }
    return QDialog::eventFilter(o, e);
}
