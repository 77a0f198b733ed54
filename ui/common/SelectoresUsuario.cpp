/*
 * Asks the user for a line of text or a file to save to, through a replaceable function for each
 * question. Texto and Fichero call the installed function if there is one and otherwise show the
 * Qt dialog.
 */
#include "ui/common/SelectoresUsuario.h"

#include <QFileDialog>
#include <QInputDialog>

namespace {
// The function is a local static, built on first use, so it can be installed even while other
// globals are being constructed.
SelectoresUsuario::PedirTexto &texto()
{
    static SelectoresUsuario::PedirTexto f;
    return f;
}
SelectoresUsuario::FicheroGuardar &fichero()
{
    static SelectoresUsuario::FicheroGuardar f;
    return f;
}
}

std::optional<QString> SelectoresUsuario::Texto(QWidget *padre, const QString &titulo, const QString &etiqueta)
{
    if (texto())
        return texto()(padre, titulo, etiqueta);
    bool ok = false;
    const QString t = QInputDialog::getText(padre, titulo, etiqueta, QLineEdit::Normal, QString(), &ok);
    // Cancelling returns nullopt, while accepting an empty line returns an empty string; callers
    // can tell them apart.
    if (!ok)
        return std::nullopt;
    return t;
}

QString SelectoresUsuario::Fichero(QWidget *padre, const QString &titulo, const QString &filtro, const QString &extension)
{
    if (fichero())
        return fichero()(padre, titulo, filtro, extension);
    QFileDialog d(padre, titulo, QString(), filtro);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setDefaultSuffix(extension);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return QString();
    return d.selectedFiles().constFirst();
}

void SelectoresUsuario::InstalarTexto(PedirTexto f) { texto() = std::move(f); }
void SelectoresUsuario::InstalarFichero(FicheroGuardar f) { fichero() = std::move(f); }
