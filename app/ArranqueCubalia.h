#pragma once
// What happens from the host's command line to an idle main window, without
// the window itself: reading and storing the session values, the first
// connection as SYSDBA, the start-up version groups, the deferred step and
// the direct jump to the window the host asked for.
#include "app/LineaComandos.h"
#include <functional>

class TDatos;

namespace ArranqueCubalia {
// The deferred schema statements, run once after the main window has
// painted (each through TDatos::Actualizacion_BD). Installed by the schema
// versioning; nothing runs while it is empty.
extern std::function<void(TDatos &)> EjecutarPasoDiferido;
// The window the direct jump opens for an option of the host, and whether
// it gets the id (options 1, 2, 3 and 6) or 0 (option 5). Empty for 0, 4
// and any other value.
QString ventanaDeOpcion(int OpcionMenu, bool *usaId = nullptr);
}

class Arranque {
public:
    explicit Arranque(TDatos &datos);

    // The creation of the main window. False when the module must end at
    // once (no arguments: the host did not start it).
    bool Crear(const QStringList &argumentos);
    // After the first paint: the deferred statements, the session back under
    // the host user's login, then the direct jump.
    void PasoDiferido();
    // Opens the window of a host option; false when it opens nothing.
    static bool DespacharOpcionMenu(int OpcionMenu, int IdBuscar);

    const LecturaLineaComandos &lectura() const { return m_lectura; }
    int OpcionMenu() const { return m_salto.OpcionMenu; }
    int IdBuscar() const { return m_salto.IdBuscar; }
    bool parametrosGuardados() const { return m_guardados; }
    // The deferred step found that the company the host named is not in the
    // database (the user has been told): the module must end.
    bool empresaInexistente() const { return m_empresaInexistente; }

private:
    void DejarSesionConUsuarioHost();

    TDatos &m_datos;
    LecturaLineaComandos m_lectura;
    SaltoDirecto m_salto;
    bool m_guardados = false;
    bool m_empresaInexistente = false;
};
