#pragma once
// How the module's entry fields behave, the same in every window:
//
//   - Enter moves to the next field (edits and check boxes also on Down,
//     edits back on Up); the edit being typed in is bold on the highlight
//     colour (not an edit whose property "tag" is 9999), and the labels of
//     the field (QLabel::buddy) turn red and bold while it has the focus;
//   - in number fields (property "decimal" true, or a QDoubleValidator) "."
//     and "," type the machine's decimal sign;
//   - radio groups have a rounded border;
//   - a filter criterion has an all-values box ("Todos"/"Todas") that, while
//     ticked, turns red and disables and empties its input fields
//     (CheckTodos / ActivarControl);
//   - in a from/to pair, typing the "from" bound copies it into "to".
//
//   ControlesEntrada::Preparar(this);                       // once, when built
//   EnlazarTodos(chkTodasRutas, {edRutaDesde, edRutaHasta});
//   ControlesEntrada::EnlazarDesdeHasta(edRutaDesde, edRutaHasta);
#include <QKeyEvent>
#include <QList>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QWidget;

namespace ControlesEntrada {
// Puts the behaviour on every entry field of the window (also on those
// added later to it, when called again).
void Preparar(QWidget *ventana);
void EnlazarDesdeHasta(QLineEdit *desde, QLineEdit *hasta);
void EnlazarDesdeHasta(QDateEdit *desde, QDateEdit *hasta);

// What every date field of the application does, whichever window holds
// it: a click into a date selects the part clicked (day, month or year), so
// that typing digits writes the date at once and moves on to the next part.
// Once, when the application exists.
void InstalarEnAplicacion();

// "." or "," typed in a number field, and the same key typing the
// machine's decimal sign instead.
bool EsTeclaDecimal(const QKeyEvent *e);
QKeyEvent TeclaDecimal(const QKeyEvent *e);
}

// Disables a control (and empties it, in the button-face colour) or
// enables it again in the input colour.
void ActivarControl(QWidget *Control, bool Desactivar);
// Applies an all-values box to up to four controls: red caption and the
// controls disabled while it is ticked.
void CheckTodos(QCheckBox *Check, QWidget *Control1, QWidget *Control2 = nullptr, QWidget *Control3 = nullptr,
                QWidget *Control4 = nullptr);
// Applies it now and on every change of the box.
void EnlazarTodos(QCheckBox *Check, const QList<QWidget *> &Controles);
