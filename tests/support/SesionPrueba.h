#pragma once
// The module's session on a test database as the start-up leaves it: the
// session and main data modules, the host's values stored, connected under
// the host user with the company loaded. Several test programs start here.
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "tests/support/BaseDatosPrueba.h"

#include <memory>

class SesionPrueba {
public:
    // Stores the values; connects when conectar (a failure fails the test
    // through conectada()).
    explicit SesionPrueba(const QString &ruta, int idUsuario = 2, bool conectar = true);
    SesionPrueba(const SesionPrueba &) = delete;
    SesionPrueba &operator=(const SesionPrueba &) = delete;
    ~SesionPrueba();

    TDatosSesion &sesion() { return *m_sesion; }
    TDatos &datos() { return *m_datos; }
    FbConexion &conexion() { return m_sesion->BaseDatosTesela8; }
    bool conectada() const { return m_sesion->BaseDatosTesela8.conectada(); }

private:
    std::unique_ptr<TDatosSesion> m_sesion;
    std::unique_ptr<TDatos> m_datos;
};
