#pragma once
// The Heineken survey of a customer as the window shows it: each answer
// column with its group, question and options (caption, stored code), in
// the window's order. The captions keep their blanks ("Dos semanas  ").
// Reading a code that matches no option shows the first option; writing
// with no option checked stores the last one.
#include <QString>
#include <QVector>

struct OpcionCodigo {
    QString Texto;
    QString Codigo;
};

struct PreguntaHeineken {
    QString Columna;    // "CAMPO1"...
    QString Grupo;      // the frame it sits in
    QString Pregunta;   // empty when the group itself is the question
    QVector<OpcionCodigo> Opciones;
};

namespace TablaDatosOperadores {
const QVector<PreguntaHeineken> &Preguntas();
// CAMPO18..CAMPO25: ticked "X", not ticked " ".
struct Casilla {
    QString Columna, Grupo, Texto;
};
const QVector<Casilla> &Casillas();
// The option shown for a stored code (index into Opciones).
int OpcionDeCodigo(const PreguntaHeineken &p, const QString &codigo);
// The code written for the checked option; -1 (none checked) writes the
// last option's.
QString CodigoDeOpcion(const PreguntaHeineken &p, int marcada);
}
