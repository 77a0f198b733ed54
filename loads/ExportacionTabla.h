#pragma once
// A table's rows as an HTML page or as tab-separated text, with the titles
// of the chosen columns and each value as the grid shows it.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class TnxConjuntoDatos;

namespace ExportacionTabla {
// (field, title) of each column, in order.
using Columnas = QList<QPair<QString, QString>>;
QByteArray Html(const TnxConjuntoDatos &d, const Columnas &columnas, const QString &titulo);
QByteArray Texto(const TnxConjuntoDatos &d, const Columnas &columnas);
// Writes the file whole or not at all; throws ErrorCubalia when it cannot.
void Guardar(const QString &ruta, const QByteArray &contenido);
}
