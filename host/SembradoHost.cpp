#include "host/SembradoHost.h"
#include "db/FbCliente.h"

namespace SembradoHost {
bool escalaDesdeTexto(const QString &t, Escala *e)
{
    if (t == QLatin1String("tiny")) *e = Escala::Tiny;
    else if (t == QLatin1String("demo")) *e = Escala::Demo;
    else if (t == QLatin1String("medium")) *e = Escala::Medium;
    else if (t == QLatin1String("large")) *e = Escala::Large;
    else return false;
    return true;
}

void sembrar(FbConexion &, Escala, quint32)
{
}
}
