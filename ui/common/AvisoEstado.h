#pragma once
// Feedback of work that takes longer than a moment, without a box to close:
//
//   {
//       CursorOcupado ocupado;                 // busy cursor while it lasts
//       ... the work ...
//   }
//   AvisoEstado::Mostrar(QStringLiteral("Reparto 120 generado: 14 pedidos."));
//
// The line appears in the status bar of the main window and in the window
// the user is working in, when that has a status line of its own.
#include <QString>
#include <functional>

class QStatusBar;
class QWidget;

class CursorOcupado {
public:
    CursorOcupado();
    ~CursorOcupado();
    CursorOcupado(const CursorOcupado &) = delete;
    CursorOcupado &operator=(const CursorOcupado &) = delete;
};

namespace AvisoEstado {
// Every button and menu entry of the application shows the busy cursor
// while the work it starts keeps the window from answering; it goes back
// as soon as the window answers again (a question it asks is answered with
// the ordinary pointer). Once, when the application exists.
void InstalarCursorOcupado();

// How long a line stays, in milliseconds.
inline constexpr int kDuracion = 10000;
// Says what was done.
void Mostrar(const QString &texto);
// The last line said (tests, and a window opened afterwards).
QString Ultimo();
// The status bar of the main window (set by it; none: only Ultimo).
void FijarBarra(QStatusBar *barra);
}
