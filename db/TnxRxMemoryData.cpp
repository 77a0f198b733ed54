/*
 * Keeps a list of declared fields and rebuilds an empty in-memory dataset from it. Abrir and
 * Vaciar both load that list through empezarCarga and terminarCarga without adding rows, but only
 * Abrir runs the opening handlers.
 */
#include "db/TnxRxMemoryData.h"
#include "core/Dialogos.h"
#include "core/Excepciones.h"

void TnxRxMemoryData::DefinirCampo(const QString &nombre, TipoCampo tipo)
{
    if (Activo())
        throw ErrorCubalia(QStringLiteral("No se pueden añadir campos a %1 mientras está abierto").arg(Nombre()));
    CampoDatos c;
    c.nombre = nombre.toUpper();
    c.tipo = tipo;
    m_definicion.push_back(c);
}

void TnxRxMemoryData::Abrir()
{
    if (Activo())
        return;
    empezarCarga(m_definicion);
    // Runs between the two load steps; neither a silent abort nor a reported error stops the
    // opening.
    if (AntesDeAbrir) {
        try {
            AntesDeAbrir(*this);
        } catch (const AbortoSilencioso &) {
        } catch (const std::exception &e) {
            CajaMensaje(QStringLiteral("Error en DoBeforeOpen: ") + TextoExcepcion(e));
        }
    }
    terminarCarga();
    if (DespuesDeAbrir)
        DespuesDeAbrir(*this);
}

void TnxRxMemoryData::Vaciar()
{
    if (!Activo())
        return;
    // A row still being edited is cancelled before the reload discards the rows.
    if (Editando())
        Cancel();
    empezarCarga(m_definicion);
    terminarCarga();
}

void TnxRxMemoryData::SetnxCampo(const QString &Campo, int Tipo, int AccesoVisualizacion,
                                 const QString &TextoNoAccesoVisualizacion, double CambioMoneda, int Decimales,
                                 bool SeparadorMiles, const QString &TextoFijoAnterior,
                                 const QString &TextoFijoPosterior, bool GetText)
{
    TnxConjuntoDatos::SetnxCampo(Campo, Tipo, AccesoVisualizacion, TextoNoAccesoVisualizacion, CambioMoneda,
                                 Decimales, SeparadorMiles, TextoFijoAnterior, TextoFijoPosterior, GetText);
    // Set after the base call, once the field's other display settings have been passed on.
    if (Tipo == TipoVisualizacion::Fecha)
        if (TnxCampo *c = GetnxCampo(Campo))
            c->MascaraVisualizacion = QStringLiteral("dd/mm/yyyy");
}

void TnxRxMemoryData::nuevoRegistro()
{
    // Only nulls are filled, so a value already in the buffer survives; an Entero32 field, for
    // instance, stays null.
    for (int c = 0; c < NumCampos(); ++c)
        if ((Tipo(c) == TipoCampo::Doble || Tipo(c) == TipoCampo::Entero16) && Buffer(c).isNull())
            Buffer(c) = Tipo(c) == TipoCampo::Doble ? QVariant(0.0) : QVariant(0);
}
