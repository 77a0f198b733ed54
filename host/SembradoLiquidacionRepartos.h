#pragma once
// Demo data of the goods settlement: a few complex commission rules of the
// host (COMISIONESCOMPLEJAS) for the first drivers and assistants, so that a
// settled load carries commissions on its header.
#include <QDate>

class FbConexion;

namespace SembradoLiquidacionRepartos {
// Only into an empty rule table: rules someone already keeps stay as they are.
void sembrar(FbConexion &c, const QDate &hoy);
}
