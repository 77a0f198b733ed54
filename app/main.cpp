// cubalia: the module, started by the host ERP with its command line:
//   cubalia EMPRESA GRUPO BASEDATOS IDUSUARIO USUARIO CLAVE X X CLAVESYSDBA [OPCION IDBUSCAR]
#include "app/ProgramaCubalia.h"

int main(int argc, char **argv)
{
    return ProgramaCubalia(argc, argv);
}
