#pragma once
// The dialog service with real windows: the module's own warning, error and
// confirmation dialogs and progress window, and the platform's boxes for
// information, errors and plain messages. Without a window system nothing
// can be shown: every question is answered no.
#include "core/Dialogos.h"

class QWidget;

class DialogosQt : public ServicioDialogos {
public:
    bool aviso(const QString &titulo, const QString &texto, bool cancelable, int icono) override;
    bool avisoError(const QString &titulo, const QString &corto, const QString &largo) override;
    bool confirmarProceso(const QString &titulo, const QString &texto) override;
    bool preguntaSiNo(const QString &titulo, const QString &texto) override;
    Respuesta preguntaSiNoCancelar(const QString &titulo, const QString &texto) override;
    void informacion(const QString &titulo, const QString &texto) override;
    void error(const QString &titulo, const QString &texto) override;
    void mensaje(const QString &texto) override;
    std::unique_ptr<VentanaProgreso> progreso() override;

    static bool hayPantalla();
    // The window a dialog belongs to: the top modal one, else the active one.
    static QWidget *padre();
};
