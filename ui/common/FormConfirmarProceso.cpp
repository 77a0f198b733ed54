/*
 * Asks the user to confirm or back out, and gives the answer as the dialog's result: accepted or
 * rejected. The constructor builds the widgets with the note hidden; setTexto and setMemo then
 * fill them, in either order, before the dialog is run. The window caption is left to the caller.
 */
#include "ui/common/FormConfirmarProceso.h"
#include "ui/common/TextosDialogos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TFormConfirmarProceso::TFormConfirmarProceso(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormConfirmarProceso"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setMinimumWidth(440);

    Icono = new QLabel(this);
    Icono->setObjectName(TextosDialogos::kIconoPregunta);
    Icono->setFixedSize(48, 48);
    Icono->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(48, 48));
    Mensaje = new QLabel(this);
    Mensaje->setAlignment(Qt::AlignCenter);
    Mensaje->setWordWrap(true);
    // Plain text keeps QLabel from guessing: a question with "<" or "&" in it is shown as written.
    Mensaje->setTextFormat(Qt::PlainText);
    Memo = new QPlainTextEdit(this);
    Memo->setReadOnly(true);
    Memo->setFixedHeight(kAltoMemo);
    Memo->hide();

    BotonAceptar = new QPushButton(TextosDialogos::kAceptar, this);
    BotonCancelar = new QPushButton(TextosDialogos::kCancelar, this);
    BotonAceptar->setDefault(true);
    // A button in a dialog becomes the default when it takes the focus; without this, moving to
    // "&Cancelar" would take that role from "&Aceptar".
    BotonCancelar->setAutoDefault(false);
    connect(BotonAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BotonCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *cuerpo = new QHBoxLayout;
    cuerpo->addWidget(Icono, 0, Qt::AlignTop);
    cuerpo->addWidget(Mensaje, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BotonAceptar);
    botones->addWidget(BotonCancelar);
    botones->addStretch(1);
    auto *l = new QVBoxLayout(this);
    l->addLayout(cuerpo, 1);
    l->addWidget(Memo);
    l->addLayout(botones);
    BotonAceptar->setFocus();
}

void TFormConfirmarProceso::setTexto(const QString &texto)
{
    Mensaje->setText(QStringLiteral("\n") + TextosDialogos::SaltosVisibles(texto));
}

void TFormConfirmarProceso::setMemo(const QString &texto)
{
    Memo->setPlainText(TextosDialogos::SaltosVisibles(texto));
    // The test is on the text received: an empty one hides the note again, even after an earlier
    // call had shown it.
    Memo->setVisible(!texto.isEmpty());
}
