/*
 * Reports an error at two levels, a short bold message and longer details that can be folded away.
 * setMensajes fills both texts, whether the details are showing or not. setDetallesVisibles is the
 * one place that changes the fold: it keeps the details, the button's caption and the window's
 * height in step, and both the constructor and the button go through it.
 */
#include "ui/common/FormDialogoAvisoError.h"
#include "ui/common/TextosDialogos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextBrowser>
#include <QVBoxLayout>

TFormDialogoAvisoError::TFormDialogoAvisoError(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(TextosDialogos::kAviso);
    setObjectName(QStringLiteral("FormDialogoAvisoError"));

    Icono = new QLabel(this);
    Icono->setFixedSize(48, 48);
    Icono->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(48, 48));
    fMensajeCorto = new QLabel(this);
    fMensajeCorto->setWordWrap(true);
    fMensajeCorto->setTextFormat(Qt::PlainText);
    QFont f = fMensajeCorto->font();
    f.setBold(true);
    // A 10 point font becomes 11.5.
    f.setPointSizeF(f.pointSizeF() * 1.15);
    fMensajeCorto->setFont(f);
    fMensajeLargo = new QTextBrowser(this);
    fMensajeLargo->setReadOnly(true);
    fMensajeLargo->setFixedHeight(kAltoDetalles);

    BotonDetalles = new QPushButton(TextosDialogos::kDetallesOcultar, this);
    BotonAceptar = new QPushButton(TextosDialogos::kAceptar, this);
    // Keeps Enter on "&Aceptar": the fold button does not become the default when it is clicked or
    // reached with Tab.
    BotonDetalles->setAutoDefault(false);
    BotonAceptar->setDefault(true);
    connect(BotonAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BotonDetalles, &QPushButton::clicked, this, [this] { setDetallesVisibles(!detallesVisibles()); });

    auto *cabecera = new QHBoxLayout;
    cabecera->addWidget(Icono, 0, Qt::AlignTop);
    cabecera->addSpacing(8);
    cabecera->addWidget(fMensajeCorto, 1);
    auto *botones = new QHBoxLayout;
    botones->addWidget(BotonDetalles);
    botones->addStretch(1);
    botones->addWidget(BotonAceptar);
    auto *l = new QVBoxLayout(this);
    l->addLayout(cabecera, 1);
    l->addWidget(fMensajeLargo);
    l->addLayout(botones);

    setFixedWidth(520);
    // Comes last because it touches the details, both buttons and the height, which must exist by
    // then.
    setDetallesVisibles(true);
}

void TFormDialogoAvisoError::setMensajes(const QString &corto, const QString &largo)
{
    fMensajeCorto->setText(TextosDialogos::SaltosVisibles(corto));
    fMensajeLargo->setPlainText(TextosDialogos::SaltosVisibles(largo));
}

void TFormDialogoAvisoError::setDetallesVisibles(bool visibles)
{
    fMensajeLargo->setVisible(visibles);
    BotonDetalles->setText(visibles ? TextosDialogos::kDetallesOcultar : TextosDialogos::kDetallesMostrar);
    // The height is fixed in either state, so the user cannot resize the window: 400 with the
    // details, 160 without. The 240 between them must hold the 220 of the details box plus the
    // layout's spacing.
    setFixedHeight(visibles ? kAltoExpandido : kAltoCompacto);
    BotonAceptar->setFocus();
}

// Asks for the hidden flag and not isVisible(), which is false for a child until the dialog itself
// is on screen; the answer is thus right before the dialog is shown too.
bool TFormDialogoAvisoError::detallesVisibles() const { return !fMensajeLargo->isHidden(); }
