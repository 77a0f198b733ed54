/*
 * Connects operator ids with the functions that open their windows, and writer keys with their
 * writers, through tables that live as long as the process. The Registrar functions fill the
 * tables and must run before anything is looked up. AbrirOperador then takes an id through three
 * gates, the registry row, the export procedures and a registered window, and calls the window's
 * function only when all three are passed.
 */
#include "operators/RegistroOperadores.h"
#include "core/Dialogos.h"
#include "operators/DatosOperadores.h"
#include "operators/InstalacionOperadores.h"
#include "operators/MensajesOperadores.h"
#include "operators/TablaOperadores.h"

#include <QHash>
#include <map>

namespace RegistroOperadores {
namespace {
QHash<int, AbrirVentana> &ventanas()
{
    static QHash<int, AbrirVentana> v;
    return v;
}
std::function<void(int)> &datosAdicionales()
{
    static std::function<void(int)> f;
    return f;
}
std::map<QString, EscritorOperador> &escritores()
{
    static std::map<QString, EscritorOperador> e;
    return e;
}
// Falls back to the number, so a notice can still identify an operator that the fixed table lacks.
QString nombreDe(int id)
{
    const OperadorFijo *o = TablaOperadores::Buscar(id);
    return o ? o->NombreSeleccion : QString::number(id);
}
}

// Registering the same id again replaces the earlier function.
void RegistrarVentana(int IdOperador, AbrirVentana abrir)
{
    ventanas().insert(IdOperador, std::move(abrir));
}

bool VentanaRegistrada(int IdOperador)
{
    return ventanas().contains(IdOperador);
}

// True means that the window's function was called; what happened inside it is not reported back.
bool AbrirOperador(TDatosOperadores &datos, int IdOperador, const QString &carpetaLog)
{
    if (!datos.PosicionarOperador(IdOperador)) {
        // The installation set may be what creates the missing row, so it is offered first. Its
        // result is not used: the check that follows looks for the row again and gives the
        // warning, also when the user declined.
        if (!TablaOperadores::ConjuntoInstalacion(IdOperador).isEmpty())
            InstalacionOperadores::InstalarOperador(datos, IdOperador, carpetaLog);
        if (!TMarcoExportacion::ComprobarOperador(datos, IdOperador))
            return false;
    }
    // Its export procedures must be there, and current, before "Preparar".
    if (!InstalacionOperadores::PrepararObjetos(datos, IdOperador, carpetaLog))
        return false;
    const auto v = ventanas().constFind(IdOperador);
    if (v == ventanas().constEnd()) {
        Aviso(MensajesOperadores::TituloSeleccion, MensajesOperadores::SinVentanaOperador.arg(nombreDe(IdOperador)));
        return false;
    }
    v.value()(datos, IdOperador);
    return true;
}

void RegistrarDatosAdicionales(std::function<void(int IdCliente)> abrir)
{
    datosAdicionales() = std::move(abrir);
}

bool DatosAdicionalesRegistrados()
{
    return bool(datosAdicionales());
}

// False, with no notice, when nothing is registered; DatosAdicionalesRegistrados lets a caller
// find that out beforehand. The function receives the id given by PrimerCliente.
bool AbrirDatosAdicionales(TDatosOperadores &datos)
{
    if (!datosAdicionales())
        return false;
    datosAdicionales()(datos.PrimerCliente());
    return true;
}

// Keys are stored in lower case, so "ABC" and "abc" are one entry and the later registration wins.
// The writer keeps its own Clave as it was written.
void RegistrarEscritor(const EscritorOperador &e)
{
    escritores()[e.Clave.toLower()] = e;
}

// The pointer goes into the map itself. Adding other writers does not move it, but Limpiar leaves
// it dangling, so it must not be kept beyond that call.
const EscritorOperador *BuscarEscritor(const QString &clave)
{
    const auto i = escritores().find(clave.toLower());
    return i == escritores().end() ? nullptr : &i->second;
}

// The keys come in ascending order, as the map keeps them, and in lower case.
QStringList ClavesEscritores()
{
    QStringList r;
    for (const auto &e : escritores())
        r << e.first;
    return r;
}

// Empties all three tables, so every window, writer and the additional-data function must be
// registered again before use.
void Limpiar()
{
    ventanas().clear();
    datosAdicionales() = {};
    escritores().clear();
}
}
