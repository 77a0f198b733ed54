#pragma once
// Delimited files written from a fixed list of columns: each row one line,
// no title line, the columns in the list's order joined by one separator
// character, each value in the form its column names. The file never
// depends on how a grid shows the same rows (hidden, moved or reformatted
// columns change nothing). A separator, CR or LF inside a value becomes a
// space, so a row never breaks or shifts.
#include "files/FicheroExportacion.h"
#include "files/FormateadorExportacion.h"

#include <QList>
#include <QVariant>
#include <functional>

struct ColumnaDelimitada {
    QString Campo;
    // Exactly this many decimals with the formatter's separator; -1: the
    // value as FormateadorExportacion::Valor writes it (shortest number,
    // integer, dd/mm/yyyy date, text).
    int Decimales = -1;
};

// Writes `filas` rows; valor(fila, campo) gives each value.
void EscribirDelimitado(FicheroExportacion &f, const QList<ColumnaDelimitada> &columnas, int filas,
                        const std::function<QVariant(int fila, const QString &campo)> &valor, QChar separador,
                        const FormateadorExportacion &formato);
