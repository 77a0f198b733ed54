/*
 * Commits any active transaction, then loads, letting errors out.
 */
#include "db/TnxConsultaSinAviso.h"
#include "db/FbCliente.h"

void TnxConsultaSinAviso::Abrir()
{
    FbConexion &c = Conexion();
    if (c.transaccionActiva())
        c.commitAutomatico();
    cargar();
}
