#include "operators/ConsultaOperador.h"
#include "db/FbCliente.h"

void TnxConsultaOperador::Abrir()
{
    FbConexion &c = Conexion();
    c.asegurar();
    if (c.transaccionActiva())
        c.commitAutomatico();
    cargar();
}

QVariant TnxConsultaOperador::Campo(int fila, const QString &campo) const
{
    const int i = IndiceCampo(campo);
    return i < 0 ? QVariant() : Valor(fila, i);
}

void TnxConsultaOperador::AbrirCon(const QList<QPair<QString, QVariant>> &parametros)
{
    Cerrar();
    for (const auto &p : parametros)
        setParametro(p.first, p.second);
    Abrir();
}
