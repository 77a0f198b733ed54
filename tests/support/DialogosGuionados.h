#pragma once
#include "core/Dialogos.h"
#include <QList>
#include <QString>
#include <memory>

// A dialog service for tests: every dialog is recorded with its texts and
// answered from a script; a dialog nobody expected is recorded as such.
class DialogosGuionados : public ServicioDialogos {
public:
    enum class Tipo { Aviso, AvisoCancelable, AvisoError, Confirmar, SiNo, Informacion, Error, Mensaje, SiNoCancelar };
    struct Llamada {
        Tipo tipo;
        QString titulo;
        QString corto;   // short message of the error dialog
        QString texto;   // message, or the details of the error dialog
    };

    // The answer the next dialog of that kind gets.
    void responder(Tipo t, bool respuesta) { m_guion.append({t, respuesta}); }
    // The answer the next Yes/No/Cancel question gets.
    void responderSiNoCancelar(Respuesta r) { m_guionSiNoCancelar.append(r); }
    // Dialogs that only inform need no script when allowed.
    void permitirAvisos(bool p = true) { m_avisosLibres = p; }

    QList<Llamada> llamadas;
    QStringList inesperados;

    // The progress windows the operations opened, as the user saw them.
    struct ProgresoVisto {
        QString mensaje;
        int maximo = 0;
        int ultimaPosicion = 0;
        int posiciones = 0;
        bool cerrada = false;   // gone when the operation ended
    };
    QList<std::shared_ptr<ProgresoVisto>> progresos;
    // The user closes the progress window when the bar reaches this step.
    void detenerProgresoEnPaso(int paso) { m_pasoDetener = paso; }

    bool aviso(const QString &t, const QString &x, bool cancelable, int) override;
    bool avisoError(const QString &t, const QString &c, const QString &l) override;
    bool confirmarProceso(const QString &t, const QString &x) override;
    bool preguntaSiNo(const QString &t, const QString &x) override;
    Respuesta preguntaSiNoCancelar(const QString &t, const QString &x) override;
    void informacion(const QString &t, const QString &x) override;
    void error(const QString &t, const QString &x) override;
    void mensaje(const QString &x) override;
    std::unique_ptr<VentanaProgreso> progreso() override;

    // Installs a fresh one as the module's dialog service.
    static std::shared_ptr<DialogosGuionados> instalar();

private:
    bool contestar(Tipo t, const QString &texto, bool porDefecto, bool informativo);
    QList<QPair<Tipo, bool>> m_guion;
    QList<Respuesta> m_guionSiNoCancelar;
    bool m_avisosLibres = true;
    int m_pasoDetener = -1;
};
