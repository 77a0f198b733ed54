#include "tests/support/SesionPrueba.h"

SesionPrueba::SesionPrueba(const QString &ruta, int idUsuario, bool conectar)
    : m_sesion(std::make_unique<TDatosSesion>()), m_datos(std::make_unique<TDatos>(*m_sesion))
{
    m_datos->GuardarParametros(BaseDatosPrueba::parametrosSesion(ruta, idUsuario));
    if (conectar)
        m_datos->AbrirBaseDeDatos();
}

SesionPrueba::~SesionPrueba()
{
    // The main data module goes first, as at the end of the program.
    m_datos.reset();
    m_sesion.reset();
}
