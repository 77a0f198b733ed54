/*
 * Maps each key to the function that opens its window. Both registration calls store into the same
 * table, which AbrirVentana searches, and a separate slot holds the listing dispatcher.
 */
#include "core/RegistroVentanas.h"
#include <QHash>

namespace {
// Created at first use, so registering works even while other static objects are being
// initialised.
QHash<QString, std::function<void(int)>> &ventanas()
{
    static QHash<QString, std::function<void(int)>> v;
    return v;
}
std::function<void(int)> &informesAnexos()
{
    static std::function<void(int)> f;
    return f;
}
}

namespace RegistroVentanas {
void RegistrarVentana(const QString &clave, std::function<void(int)> abrir)
{
    // Registering a key again replaces its function. An empty one removes the key, since calling
    // it later would throw.
    if (abrir)
        ventanas().insert(clave, std::move(abrir));
    else
        ventanas().remove(clave);
}

void RegistrarTile(const QString &clave, std::function<void()> abrir)
{
    if (!abrir) {
        ventanas().remove(clave);
        return;
    }
    // The wrapper drops the id, so tiles fit the same table.
    ventanas().insert(clave, [f = std::move(abrir)](int) { f(); });
}

bool Registrada(const QString &clave) { return ventanas().contains(clave); }

bool AbrirVentana(const QString &clave, int id)
{
    const auto it = ventanas().constFind(clave);
    if (it == ventanas().constEnd())
        return false;
    // A copy: the window may register or forget others while it is open.
    const std::function<void(int)> f = it.value();
    f(id);
    return true;
}

QStringList Claves() { return ventanas().keys(); }

void Limpiar()
{
    ventanas().clear();
    informesAnexos() = {};
}

void RegistrarInformesAnexos(std::function<void(int)> f) { informesAnexos() = std::move(f); }

void EjecutarInformesAnexos(int NumeroListado)
{
    if (informesAnexos())
        informesAnexos()(NumeroListado);
}
}
