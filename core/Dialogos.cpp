/*
 * Routes the module's messages and questions to one replaceable service. The free functions at the
 * end only choose the service method and fill in defaults such as the title "Aviso". Until another
 * service is installed, a plain one writes the texts to standard error and answers without
 * waiting.
 */
#include "core/Dialogos.h"
#include <cstdio>

namespace {
// Without a window system there is nobody to answer: every question is a no.
class DialogosPlanos : public ServicioDialogos {
    static void escribir(const QString &a, const QString &b = {}, const QString &c = {})
    {
        // Empty parts are left out: "Aviso" and "Sin datos" give "Aviso: Sin datos", and a third
        // text goes on its own line.
        QString t = a;
        if (!b.isEmpty()) t += QStringLiteral(": ") + b;
        if (!c.isEmpty()) t += QStringLiteral("\n") + c;
        std::fprintf(stderr, "%s\n", t.toLocal8Bit().constData());
    }
public:
    // Warnings return true, cancelable ones included, so the caller goes on; the confirmation and
    // the yes/no question return false.
    bool aviso(const QString &t, const QString &x, bool, int) override { escribir(t, x); return true; }
    bool avisoError(const QString &t, const QString &c, const QString &l) override { escribir(t, c, l); return true; }
    bool confirmarProceso(const QString &t, const QString &x) override { escribir(t, x); return false; }
    bool preguntaSiNo(const QString &t, const QString &x) override { escribir(t, x); return false; }
    void informacion(const QString &t, const QString &x) override { escribir(t, x); }
    void error(const QString &t, const QString &x) override { escribir(t, x); }
    void mensaje(const QString &x) override { escribir(x); }
};

// Built on first use, so dialogs work even before anything is installed.
std::shared_ptr<ServicioDialogos> &actual()
{
    static std::shared_ptr<ServicioDialogos> s = std::make_shared<DialogosPlanos>();
    return s;
}
}

namespace Dialogos {
// The reference is good only until the next instalar, so callers should ask again rather than keep
// it.
ServicioDialogos &servicio() { return *actual(); }
void instalar(std::shared_ptr<ServicioDialogos> s)
{
    // Null brings back the plain service, so servicio() always has an object to return.
    actual() = s ? std::move(s) : std::make_shared<DialogosPlanos>();
}
}

bool Aviso(const QString &Titulo, const QString &Texto, int Icono)
{
    return Dialogos::servicio().aviso(Titulo, Texto, false, Icono);
}
bool AvisoCancelable(const QString &Titulo, const QString &Texto, int Icono)
{
    return Dialogos::servicio().aviso(Titulo, Texto, true, Icono);
}
bool AvisoSimple(const QString &Texto) { return Aviso(QStringLiteral("Aviso"), Texto); }
bool AvisoError(const QString &MensajeCorto, const QString &MensajeLargo)
{
    return AvisoErrorTitulo(QStringLiteral("Aviso"), MensajeCorto, MensajeLargo);
}
bool AvisoErrorTitulo(const QString &Titulo, const QString &MensajeCorto, const QString &MensajeLargo)
{
    return Dialogos::servicio().avisoError(Titulo, MensajeCorto, MensajeLargo);
}
bool ConfirmarProceso(const QString &Titulo, const QString &Texto)
{
    return Dialogos::servicio().confirmarProceso(Titulo, Texto);
}
bool PreguntaSiNo(const QString &Titulo, const QString &Texto)
{
    return Dialogos::servicio().preguntaSiNo(Titulo, Texto);
}
ServicioDialogos::Respuesta PreguntaSiNoCancelar(const QString &Titulo, const QString &Texto)
{
    // The plain service does not override this one, so it answers Cancelar and writes nothing.
    return Dialogos::servicio().preguntaSiNoCancelar(Titulo, Texto);
}
void CajaInformacion(const QString &Titulo, const QString &Texto) { Dialogos::servicio().informacion(Titulo, Texto); }
void CajaError(const QString &Titulo, const QString &Texto) { Dialogos::servicio().error(Titulo, Texto); }
void CajaMensaje(const QString &Texto) { Dialogos::servicio().mensaje(Texto); }
