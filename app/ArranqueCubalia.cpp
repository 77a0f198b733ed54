#include "app/ArranqueCubalia.h"
#include "app/MensajesApp.h"
#include "enlace/ProgramasAnexos.h"
#include "core/Dialogos.h"
#include "core/Excepciones.h"
#include "core/RegistroVentanas.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/ErroresBD.h"

namespace ArranqueCubalia {
std::function<void(TDatos &)> EjecutarPasoDiferido;

QString ventanaDeOpcion(int OpcionMenu, bool *usaId)
{
    bool id = true;
    QString v;
    switch (OpcionMenu) {
    case 1: v = ClavesVentana::Promociones; break;
    case 2: v = ClavesVentana::Bonificaciones; break;
    case 3: v = ClavesVentana::ComisionesComplejas; break;
    case 5: v = ClavesVentana::LiquidacionRepartos; id = false; break;
    case 6: v = ClavesVentana::InformacionCliente; break;
    default: id = false; break;   // 0, 4 (reserved) and anything else: nothing
    }
    if (usaId)
        *usaId = id;
    return v;
}
}

Arranque::Arranque(TDatos &datos) : m_datos(datos) {}

bool Arranque::Crear(const QStringList &argumentos)
{
    m_lectura = LineaComandos::leer(argumentos);
    if (m_lectura.sinArgumentos) {
        CajaError(MensajesApp::kTituloAplicacion, MensajesApp::kSoloDesdeTesela8);
        return false;
    }
    if (!m_lectura.valida) {
        // Nothing is stored and nothing is connected; the window still opens.
        CajaError(MensajesApp::kTituloAplicacion, m_lectura.errorConversion);
        return true;
    }
    m_datos.GuardarParametros(m_lectura.parametros);
    ProgramasAnexos::setValorPosicion7(m_lectura.posicion7);
    m_guardados = true;

    const ParametrosSesion &p = m_lectura.parametros;
    try {
        m_datos.sesion().AbrirBaseDatosTESELA8(p.RutaBaseDatos, MensajesApp::kUsuarioAdministrador,
                                               p.ClaveAdministrador);
    } catch (const std::exception &e) {
        // The version groups and the direct jump are lost; the deferred step
        // tries the host user's login, and does not tell a failure again.
        CajaError(MensajesApp::kTituloAplicacion, TextoExcepcion(e));
        m_datos.AnotarFalloConexionAvisado();
        return true;
    }
    try {
        m_datos.sesion().Actualizar_BD();
    } catch (...) {
        // The version groups keep their own log; start-up goes on.
    }
    m_salto = LineaComandos::leerSalto(m_lectura.posicion10, m_lectura.posicion11);
    for (const QString &e : m_salto.errores)
        CajaError(MensajesApp::kTituloAplicacion, e);
    return true;
}

void Arranque::PasoDiferido()
{
    FbConexion &c = m_datos.sesion().BaseDatosTesela8;
    // Without session values there is nothing to connect to; and a login
    // that has just failed is not tried again at once: one report of the
    // failed connection is enough.
    bool fallida = false;
    if (m_guardados && !c.conectada())
        fallida = !m_datos.AbrirBaseDeDatos();
    if (m_guardados && c.conectada() && ArranqueCubalia::EjecutarPasoDiferido) {
        try {
            ArranqueCubalia::EjecutarPasoDiferido(m_datos);
        } catch (...) {
            // Errors of the deferred statements are ignored.
        }
    }
    if (!fallida)
        DejarSesionConUsuarioHost();
    if (m_guardados && c.conectada() && !m_datos.empresa().cargada) {
        // Without its company nothing the module does makes sense, and what
        // it wrote would belong to no company.
        CajaError(MensajesApp::kTituloAplicacion,
                  MensajesApp::kEmpresaNoExiste.arg(m_datos.EmpresaActual()).arg(m_datos.RutaBaseDatos()));
        m_empresaInexistente = true;
        return;
    }
    const int opcion = m_salto.OpcionMenu, id = m_salto.IdBuscar;
    Proteger([&] { DespacharOpcionMenu(opcion, id); });
}

void Arranque::DejarSesionConUsuarioHost()
{
    if (!m_guardados)
        return;
    // From here on the session runs under the host user's login, with the
    // company loaded, also when no deferred statement disconnected the
    // administrator's session.
    FbConexion &c = m_datos.sesion().BaseDatosTesela8;
    const bool comoHost = c.conectada() &&
                          c.usuario().compare(m_datos.UsuarioConectado(), Qt::CaseInsensitive) == 0 &&
                          m_datos.empresa().cargada;
    if (comoHost)
        return;
    if (c.conectada()) {
        try {
            if (c.transaccionActiva())
                c.commit();
        } catch (...) {
        }
        try {
            c.desconectar();
        } catch (...) {
        }
    }
    m_datos.AbrirBaseDeDatos();
}

bool Arranque::DespacharOpcionMenu(int OpcionMenu, int IdBuscar)
{
    bool usaId = false;
    const QString v = ArranqueCubalia::ventanaDeOpcion(OpcionMenu, &usaId);
    if (v.isEmpty())
        return false;
    return RegistroVentanas::AbrirVentana(v, usaId ? IdBuscar : 0);
}
