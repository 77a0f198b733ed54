#pragma once
// Values of the current row of a statement, null read as empty or 0.
#include "db/FbCliente.h"

namespace LecturaFilas {
inline QString texto(FbSentencia &q, int i)
{
    return q.esNulo(i) ? QString() : q.texto(i);
}
inline int entero(FbSentencia &q, int i)
{
    return q.esNulo(i) ? 0 : int(q.entero(i));
}
inline double doble(FbSentencia &q, int i)
{
    return q.esNulo(i) ? 0.0 : q.doble(i);
}
inline QDateTime fecha(FbSentencia &q, int i)
{
    return q.esNulo(i) ? QDateTime() : q.valor(i).toDateTime();
}
}
