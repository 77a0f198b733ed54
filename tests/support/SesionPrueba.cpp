#include "tests/support/SesionPrueba.h"

namespace BaseDatosPrueba {
ParametrosSesion parametrosHost(const QString &ruta, int idUsuario)
{
    ParametrosSesion p;
    p.EmpresaActual = 1;
    p.GrupoEmpresasActual = 1;
    p.RutaBaseDatos = ruta;
    p.IdUsuarioConectado = idUsuario;
    p.UsuarioConectado = kUsuarioHost;
    p.ClaveUsuarioConectado = kClaveHost;
    return p;
}
}

SesionPrueba::SesionPrueba(const QString &ruta, int idUsuario, bool conectar)
    : m_sesion(std::make_unique<TDatosSesion>()), m_datos(std::make_unique<TDatos>(*m_sesion))
{
    m_datos->GuardarParametros(BaseDatosPrueba::parametrosHost(ruta, idUsuario));
    if (conectar)
        m_datos->AbrirBaseDeDatos();
}

SesionPrueba::~SesionPrueba()
{
    // The main data module goes first, as at the end of the program.
    m_datos.reset();
    m_sesion.reset();
}
