#pragma once
// Long operations (building a load, listing a warehouse's day) run on the
// one user-interface thread and show a progress window. The user stops them
// by closing that window: it clears the process-running flag, and the
// operation, which checks the flag after every step, ends after the current
// one.
#include <QString>
#include <memory>

namespace ProcesoEnCurso {
bool activo();
// The user closed the progress window: stop after the current step.
void detener();
}

// What a long operation sees of its progress window. The dialog service
// makes one; without a window system there is none and the steps just run.
class VentanaProgreso {
public:
    virtual ~VentanaProgreso() = default;
    // Shows the window without blocking, the bar at 0 and "0%".
    virtual void mostrar(const QString &mensaje, int maximo) = 0;
    virtual void setMensaje(const QString &mensaje) = 0;
    virtual void setMaximo(int maximo) = 0;
    // Moves the bar and lets pending messages run (the user's close among them).
    virtual void posicion(int valor) = 0;
};

// A long operation's progress: raises the flag and shows the window while
// it lives; the flag comes down and the window goes when it ends, also on
// an error. Nested operations share the outer one's flag.
class Progreso {
public:
    Progreso(const QString &mensaje, int maximo);
    ~Progreso();
    Progreso(const Progreso &) = delete;
    Progreso &operator=(const Progreso &) = delete;

    // One more step done. False once the user has stopped the process.
    bool paso();
    bool posicion(int valor);
    void setMensaje(const QString &mensaje);
    void setMaximo(int maximo);
    bool continuar() const { return ProcesoEnCurso::activo(); }
    int valor() const { return m_valor; }

private:
    std::unique_ptr<VentanaProgreso> m_ventana;
    int m_valor = 0;
};
