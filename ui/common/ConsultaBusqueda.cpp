/*
 * Commits an active transaction, then loads the rows, letting errors pass through.
 */
#include "ui/common/ConsultaBusqueda.h"
#include "db/FbCliente.h"

void ConsultaBusqueda::Abrir()
{
    FbConexion &c = Conexion();
    if (c.transaccionActiva())
        c.commitAutomatico();
    cargar();
}
