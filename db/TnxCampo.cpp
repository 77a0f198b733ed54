/*
 * Finds field descriptors by name with a linear scan, and gives every field the same access level,
 * 4.
 */
#include "db/TnxCampo.h"

TnxCampo *TnxListaCampos::buscar(const QString &nombre)
{
    for (TnxCampo &c : m_campos)
        if (c.NombreCampo.compare(nombre, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const TnxCampo *TnxListaCampos::buscar(const QString &nombre) const
{
    return const_cast<TnxListaCampos *>(this)->buscar(nombre);
}

int NivelAcceso(const QString &)
{
    return 4;
}
