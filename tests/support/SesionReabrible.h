#pragma once
// A module session on a test database that a test can close and open again
// (e.g. on another copy), as the host starts it: company 1,
// group 1, the host user (grants enforced).
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "tests/support/BaseDatosPrueba.h"

#include <memory>

struct SesionReabrible {
    std::unique_ptr<TDatosSesion> sesion;
    std::unique_ptr<TDatos> datos;

    // Closes any session held and connects to ruta; false when it failed.
    bool abrir(const QString &ruta, int idUsuario = 2)
    {
        cerrar();
        sesion = std::make_unique<TDatosSesion>();
        datos = std::make_unique<TDatos>(*sesion);
        datos->GuardarParametros(BaseDatosPrueba::parametrosSesion(ruta, idUsuario));
        return datos->AbrirBaseDeDatos();
    }
    void cerrar()
    {
        datos.reset();
        sesion.reset();
    }
};
