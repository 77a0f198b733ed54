#pragma once
#include "core/ProcesoEnCurso.h"
#include <QString>
#include <memory>

// Every question and message of the module goes through this service, so the
// business code never touches a widget. The application installs the Qt
// implementation; tests install a scripted one.
class ServicioDialogos {
public:
    virtual ~ServicioDialogos() = default;

    // Warning dialog: "&Aceptar", and "&Cancelar" when cancelable.
    virtual bool aviso(const QString &titulo, const QString &texto, bool cancelable, int icono) = 0;
    // Two-level error dialog: short message and details.
    virtual bool avisoError(const QString &titulo, const QString &corto, const QString &largo) = 0;
    // Confirmation dialog; a dialog that cannot be shown answers no.
    virtual bool confirmarProceso(const QString &titulo, const QString &texto) = 0;
    // Plain platform boxes.
    virtual bool preguntaSiNo(const QString &titulo, const QString &texto) = 0;
    // Yes / No / Cancel; a service that cannot ask answers Cancel.
    enum class Respuesta { Si, No, Cancelar };
    virtual Respuesta preguntaSiNoCancelar(const QString &titulo, const QString &texto) { return Respuesta::Cancelar; }
    virtual void informacion(const QString &titulo, const QString &texto) = 0;
    virtual void error(const QString &titulo, const QString &texto) = 0;
    virtual void mensaje(const QString &texto) = 0;
    // The progress window of a long operation; none where there is no
    // window system (the operation runs without showing progress).
    virtual std::unique_ptr<VentanaProgreso> progreso() { return nullptr; }
};

namespace Dialogos {
// The service in use; without one installed, a plain one that writes to the
// standard error and answers no to every question.
ServicioDialogos &servicio();
void instalar(std::shared_ptr<ServicioDialogos> s);
}

// The shared routines, named as the rest of the module calls them.
bool Aviso(const QString &Titulo, const QString &Texto, int Icono = 0);
bool AvisoCancelable(const QString &Titulo, const QString &Texto, int Icono = 0);
bool AvisoSimple(const QString &Texto);
bool AvisoError(const QString &MensajeCorto, const QString &MensajeLargo);
bool AvisoErrorTitulo(const QString &Titulo, const QString &MensajeCorto, const QString &MensajeLargo);
bool ConfirmarProceso(const QString &Titulo, const QString &Texto);
bool PreguntaSiNo(const QString &Titulo, const QString &Texto);
ServicioDialogos::Respuesta PreguntaSiNoCancelar(const QString &Titulo, const QString &Texto);
void CajaInformacion(const QString &Titulo, const QString &Texto);
void CajaError(const QString &Titulo, const QString &Texto);
void CajaMensaje(const QString &Texto);
