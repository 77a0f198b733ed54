/*
 * Runs one stored template through the installed engine, to the printer or to a preview. Both
 * public calls end in ejecutar(), which packs the settings kept in the one shared object into a
 * job, switches the wait cursor on, calls the engine and turns exceptions into a false result.
 * Datasets, printer and copies must therefore be set before the call.
 */
#include "listings/DatosInformes.h"
#include "listings/MensajesListados.h"
#include "core/Dialogos.h"
#include "db/ErroresBD.h"
#include "db/FbCliente.h"
#include "ui/report/ExpresionInforme.h"

TDatosInformes &DatosInformes()
{
    static TDatosInformes d;
    return d;
}

namespace {
// Keeps a reference to the callback, which must outlive it. m_activa lets terminar() act once,
// whether called early or by the destructor.
class Espera {
public:
    explicit Espera(const std::function<void(bool)> &f) : m_f(f) { if (m_f) m_f(true); }
    ~Espera() { terminar(); }
    void terminar()
    {
        if (m_f && m_activa)
            m_f(false);
        m_activa = false;
    }
private:
    const std::function<void(bool)> &m_f;
    bool m_activa = true;
};
}

bool TDatosInformes::ImprimirListado(const QByteArray &Plantilla)
{
    return ejecutar(Plantilla, true);
}

bool TDatosInformes::PrevisualizarListado(const QByteArray &Plantilla)
{
    return ejecutar(Plantilla, false);
}

bool TDatosInformes::ejecutar(const QByteArray &plantilla, bool imprimir)
{
    using namespace MensajesListados;
    m_ultimoError.clear();
    TrabajoListado t;
    t.plantilla = plantilla;
    t.fuentes = &Fuentes;
    t.titulo = TituloListado;
    // Zero or negative counts become one copy.
    t.copias = std::max(1, NumeroCopias);
    t.impresora = Impresora;
    t.bandeja = Bandeja;
    t.ficheroPdf = imprimir ? QString() : FicheroPdf;
    FicheroPdf.clear();   // the e-mail file is for this run only

    if (plantilla.isEmpty()) {
        Aviso(kAviso, kNoExistePlantilla);
        return false;
    }
    Espera espera(CursorEspera);
    try {
        if (!m_motor)
            throw ErrorCubalia(kSinMotor);
        if (imprimir)
            m_motor->imprimir(t);
        else
            m_motor->previsualizar(t);
        return true;
    } catch (const ErrorInforme &e) {
        m_ultimoError = e.texto();
        // The cursor is restored before the message opens; the destructor would do it only after
        // the user had closed the message.
        espera.terminar();
        Aviso(kAviso, imprimir ? kErrorAlImprimir : kErrorAlPrevisualizar);
    } catch (const AbortoSilencioso &) {
    } catch (const FbError &) {
        espera.terminar();
        try {
            TratarErrorBaseDatos(std::current_exception());
        } catch (...) {
        }
    } catch (const std::exception &e) {
        m_ultimoError = TextoExcepcion(e);
        espera.terminar();
        Aviso(kAviso, (imprimir ? kErrorImpresion : kErrorPrevisualizacion) + TextoExcepcion(e));
    }
    return false;
}
