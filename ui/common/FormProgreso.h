#pragma once
// The progress window of a long operation: a message and a bar with its
// percentage. It does not block; closing it (title-bar button or Escape)
// stops the operation after its current step.
#include "core/ProcesoEnCurso.h"
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>

class QLabel;
class QProgressBar;

class TFormProgreso : public QDialog {
    Q_OBJECT
public:
    explicit TFormProgreso(QWidget *parent = nullptr);

    void Mostrar(const QString &mensaje, int maximo);
    void setMensaje(const QString &mensaje);
    void setMaximo(int maximo);

    QLabel *Mensaje;
    QProgressBar *Barra;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *e) override;
};

// The window behind the operations' progress: the bar is repainted at most
// every 50 ms (and at the last step), pending messages are let through with
// it; the operation still checks the flag after every step.
class VentanaProgresoQt : public VentanaProgreso {
public:
    explicit VentanaProgresoQt(QWidget *padre);
    ~VentanaProgresoQt() override;
    void mostrar(const QString &mensaje, int maximo) override;
    void setMensaje(const QString &mensaje) override;
    void setMaximo(int maximo) override;
    void posicion(int valor) override;
    TFormProgreso *ventana() const { return m_ventana; }

    static constexpr int kIntervaloMs = 50;

private:
    QPointer<TFormProgreso> m_ventana;
    QElapsedTimer m_reloj;
    int m_maximo = 0;
};
