/*
 * Stands in for the user: each dialog call is recorded first and then answered from a script the
 * test filled beforehand. The two-way dialogs share one queue through contestar, while the
 * Yes/No/Cancel question has its own. Progress windows are replaced by an object that writes what
 * it is told into a record the test can still read after the window has gone.
 */
#include "tests/support/DialogosGuionados.h"

// Only the head of the script is compared. With SiNo queued before Aviso, an incoming Aviso leaves
// both entries in place and falls through: it gets porDefecto when free notices are allowed,
// otherwise it is noted as unexpected and answered false.
bool DialogosGuionados::contestar(Tipo t, const QString &texto, bool porDefecto, bool informativo)
{
    if (!m_guion.isEmpty() && m_guion.first().first == t)
        return m_guion.takeFirst().second;
    if (informativo && m_avisosLibres)
        return porDefecto;
    inesperados << texto;
    return false;
}

bool DialogosGuionados::aviso(const QString &t, const QString &x, bool cancelable, int)
{
    // A cancelable notice expects a decision, so it is a kind of its own and is not covered by the
    // free notices.
    const Tipo tipo = cancelable ? Tipo::AvisoCancelable : Tipo::Aviso;
    llamadas.append({tipo, t, QString(), x});
    return contestar(tipo, x, true, !cancelable);
}

bool DialogosGuionados::avisoError(const QString &t, const QString &c, const QString &l)
{
    llamadas.append({Tipo::AvisoError, t, c, l});
    return contestar(Tipo::AvisoError, c, true, true);
}

bool DialogosGuionados::confirmarProceso(const QString &t, const QString &x)
{
    llamadas.append({Tipo::Confirmar, t, QString(), x});
    return contestar(Tipo::Confirmar, x, false, false);
}

bool DialogosGuionados::preguntaSiNo(const QString &t, const QString &x)
{
    llamadas.append({Tipo::SiNo, t, QString(), x});
    return contestar(Tipo::SiNo, x, false, false);
}

ServicioDialogos::Respuesta DialogosGuionados::preguntaSiNoCancelar(const QString &t, const QString &x)
{
    llamadas.append({Tipo::SiNoCancelar, t, QString(), x});
    // With a separate queue, the order between these questions and the other dialogs is not
    // checked.
    if (!m_guionSiNoCancelar.isEmpty())
        return m_guionSiNoCancelar.takeFirst();
    inesperados << x;
    return Respuesta::Cancelar;
}

void DialogosGuionados::informacion(const QString &t, const QString &x)
{
    llamadas.append({Tipo::Informacion, t, QString(), x});
    // The answer is dropped, but the call still uses up a script entry or notes the dialog as
    // unexpected.
    contestar(Tipo::Informacion, x, true, true);
}

void DialogosGuionados::error(const QString &t, const QString &x)
{
    llamadas.append({Tipo::Error, t, QString(), x});
    contestar(Tipo::Error, x, true, true);
}

void DialogosGuionados::mensaje(const QString &x)
{
    llamadas.append({Tipo::Mensaje, QString(), QString(), x});
    contestar(Tipo::Mensaje, x, true, true);
}

namespace {
class ProgresoGuionado : public VentanaProgreso {
public:
    ProgresoGuionado(std::shared_ptr<DialogosGuionados::ProgresoVisto> v, int detener)
        : m_v(std::move(v)), m_detener(detener) {}
    ~ProgresoGuionado() override { m_v->cerrada = true; }
    void mostrar(const QString &mensaje, int maximo) override
    {
        m_v->mensaje = mensaje;
        m_v->maximo = maximo;
    }
    void setMensaje(const QString &mensaje) override { m_v->mensaje = mensaje; }
    void setMaximo(int maximo) override { m_v->maximo = maximo; }
    void posicion(int valor) override
    {
        m_v->ultimaPosicion = valor;
        ++m_v->posiciones;
        // A negative step never stops anything. With 3, positions 0 to 2 pass and 3 asks the
        // operation to stop.
        if (m_detener >= 0 && valor >= m_detener)
            ProcesoEnCurso::detener();
    }

private:
    std::shared_ptr<DialogosGuionados::ProgresoVisto> m_v;
    int m_detener;
};
}

std::unique_ptr<VentanaProgreso> DialogosGuionados::progreso()
{
    // Shared by the list and the window, so the record outlives the window and can show that it
    // was closed.
    auto v = std::make_shared<ProgresoVisto>();
    progresos.append(v);
    return std::make_unique<ProgresoGuionado>(v, m_pasoDetener);
}

std::shared_ptr<DialogosGuionados> DialogosGuionados::instalar()
{
    auto d = std::make_shared<DialogosGuionados>();
    Dialogos::instalar(d);
    return d;
}
