#pragma once
// The datasets every stored template reads beside its own: the company
// ("tEmpresas", every column of its row) and the connected user
// ("qUsuarios": IDUSUARIOS, NOMBRE); and a copy of a dataset's rows for the
// print, so that the listing prints what was shown even if the dataset is
// reopened while the preview is open.
#include "ui/report/FuenteDatosInforme.h"

#include <memory>

class TDatos;
class TnxConjuntoDatos;

namespace FuentesSesion {
void RegistrarEmpresaYUsuario(RegistroFuentes &r, const TDatos &d);
std::shared_ptr<FuenteMemoria> CopiaDeConjunto(const TnxConjuntoDatos &q);
}
