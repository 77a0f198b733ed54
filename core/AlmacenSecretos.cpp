/*
 * Holds the shared secret store; Actual returns null until Instalar supplies one, and ownership
 * stays here.
 */
#include "core/AlmacenSecretos.h"

namespace SecretosModulo {
namespace {
std::shared_ptr<AlmacenSecretos> &almacen()
{
    static std::shared_ptr<AlmacenSecretos> a;
    return a;
}
}
void Instalar(std::shared_ptr<AlmacenSecretos> a) { almacen() = std::move(a); }
AlmacenSecretos *Actual() { return almacen().get(); }
}
