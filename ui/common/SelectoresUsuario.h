#pragma once
// The two questions the shared controls ask the user besides the module's
// dialogs: a line of text ("Cadena a Buscar") and the file a spreadsheet is
// saved to. They go through here so that tests answer them from a script;
// by default they are the platform's boxes.
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace SelectoresUsuario {
// A line of text; nothing when the user cancels.
using PedirTexto = std::function<std::optional<QString>(QWidget *padre, const QString &titulo, const QString &etiqueta)>;
// A file to write; empty when the user cancels.
using FicheroGuardar = std::function<QString(QWidget *padre, const QString &titulo, const QString &filtro,
                                             const QString &extension)>;

std::optional<QString> Texto(QWidget *padre, const QString &titulo, const QString &etiqueta);
QString Fichero(QWidget *padre, const QString &titulo, const QString &filtro, const QString &extension);

// Replace the boxes (an empty function puts the platform's back).
void InstalarTexto(PedirTexto f);
void InstalarFichero(FicheroGuardar f);
}
