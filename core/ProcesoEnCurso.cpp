/*
 * Counts the live Progreso objects so that the outermost one raises and lowers the shared running
 * flag, while each object drives its own window.
 */
#include "core/ProcesoEnCurso.h"
#include "core/Dialogos.h"

namespace {
bool g_activo = false;
int g_abiertos = 0;
}

namespace ProcesoEnCurso {
bool activo() { return g_activo; }
void detener() { g_activo = false; }
}

Progreso::Progreso(const QString &mensaje, int maximo)
{
    // A nested operation leaves the flag alone, so a stop already requested still holds inside it.
    if (g_abiertos++ == 0)
        g_activo = true;
    m_ventana = Dialogos::servicio().progreso();
    if (m_ventana)
        m_ventana->mostrar(mensaje, maximo);
}

Progreso::~Progreso()
{
    m_ventana.reset();
    if (--g_abiertos == 0)
        g_activo = false;
}

bool Progreso::paso() { return posicion(m_valor + 1); }

bool Progreso::posicion(int valor)
{
    m_valor = valor;
    if (m_ventana)
        m_ventana->posicion(valor);
    // Read after the window call, during which the user's close can clear the flag.
    return ProcesoEnCurso::activo();
}

void Progreso::setMensaje(const QString &mensaje)
{
    if (m_ventana)
        m_ventana->setMensaje(mensaje);
}

void Progreso::setMaximo(int maximo)
{
    if (m_ventana)
        m_ventana->setMaximo(maximo);
}
