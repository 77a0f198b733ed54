#pragma once
// The windows of the module, by name. Each area registers how its window is
// opened (create, prepare, show modally, destroy); the main window's tiles
// and the host's direct jump open them through here without knowing them.
// A window nobody registered opens nothing.
#include <QString>
#include <QStringList>
#include <functional>

namespace ClavesVentana {
inline const QString Campanias = QStringLiteral("Campanias");                         // "Campañas"
inline const QString PromocionesAbiertas = QStringLiteral("PromocionesAbiertas");     // "  Promociones Abiertas"
inline const QString ListadoBonificaciones = QStringLiteral("ListadoBonificaciones"); // "Listado de Bonificaciones a Clientes"
inline const QString Promociones = QStringLiteral("Promociones");                     // "Promociones de Artículos" (id: promotion)
inline const QString Bonificaciones = QStringLiteral("Bonificaciones");               // "Bonificaciones de Clientes/Artículos" (id: customer)
inline const QString ControlVentas = QStringLiteral("ControlVentas");                 // "Listados de control de Ventas, Promociones y Bonificaciones"
inline const QString ComisionesComplejas = QStringLiteral("ComisionesComplejas");     // "Comisiones Complejas de Agentes" (id: agent)
inline const QString LiquidacionComisiones = QStringLiteral("LiquidacionComisiones"); // "Listado de Liquidación de Comisiones a Repartidores"
inline const QString GenerarReparto = QStringLiteral("GenerarReparto");               // "Distribución y Repartos - Generación de repartos"
inline const QString LiquidacionRepartos = QStringLiteral("LiquidacionRepartos");     // "Liquidación de los Repartos de Mercancías"
inline const QString LiquidacionEconomica = QStringLiteral("LiquidacionEconomica");   // "Liquidación Económica de los Repartos"
inline const QString MovimientoDiarioAlmacen = QStringLiteral("MovimientoDiarioAlmacen"); // "   Movimiento Diario de Almacén" (loads the day's movements first)
inline const QString SeleccionarOperador = QStringLiteral("SeleccionarOperador");     // "Seleccionar Operador"
inline const QString ImportacionMahou = QStringLiteral("ImportacionMahou");           // "  Importación Mahou"
inline const QString InformacionCliente = QStringLiteral("InformacionCliente");       // customer information (id: customer)
inline const QString HistoricoCliente = QStringLiteral("HistoricoCliente");           // "  Histórico Artículos Por Cliente" (id: customer)
}

namespace RegistroVentanas {
// How a window is opened; id is the record to position on (0 = none).
void RegistrarVentana(const QString &clave, std::function<void(int id)> abrir);
// The same for a window that takes no id.
void RegistrarTile(const QString &clave, std::function<void()> abrir);
bool Registrada(const QString &clave);
// Opens the window; false (and nothing happens) when it is not registered.
bool AbrirVentana(const QString &clave, int id = 0);
QStringList Claves();
// Forgets every window (tests).
void Limpiar();

// The listing dispatcher of the main window, reachable from any window
// (the customer information window asks it for listing 8).
void RegistrarInformesAnexos(std::function<void(int NumeroListado)> f);
void EjecutarInformesAnexos(int NumeroListado);
}
