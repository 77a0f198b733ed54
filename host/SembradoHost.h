#pragma once
#include <QString>

class FbConexion;

// Demo data of a believable drinks distributor, the same for the same seed.
namespace SembradoHost {
enum class Escala { Tiny, Demo, Medium, Large };
bool escalaDesdeTexto(const QString &t, Escala *e);
void sembrar(FbConexion &c, Escala e, quint32 semilla = 20261215);
}
