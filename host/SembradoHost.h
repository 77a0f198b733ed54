#pragma once
#include <QDate>
#include <QString>

#include <functional>

class FbConexion;

// Demo data of a believable drinks distributor, the same for the same seed.
namespace SembradoHost {
enum class Escala { Tiny, Demo, Medium, Large };
bool escalaDesdeTexto(const QString &t, Escala *e);
// The data is laid around a reference day: two years of history before it,
// pending orders for it and the day after.
inline const QDate kHoyPorDefecto = QDate(2026, 12, 15);
// Recomputes the selectivity of every user index (after a bulk load).
void recalcularEstadisticas(FbConexion &c);
// Leaves every key generator (GENID + table) at or past the highest id
// stored in its table: seeded rows carry explicit ids, and the next row the
// host or the module adds must never meet one of them. Never lowers one.
void alinearGeneradores(FbConexion &c);
// Who wants to hear how long each seeding step took (create-db prints it);
// an empty function silences it.
void fijarInformePasos(std::function<void(const QString &paso, double segundos)> informe);
void sembrar(FbConexion &c, Escala e, quint32 semilla = 20261215, const QDate &hoy = kHoyPorDefecto);
// The daily warehouse listings of the days before hoy (part of sembrar).
void sembrarMovimientoDiario(FbConexion &c, Escala e, quint32 semilla, const QDate &hoy);
// Demo campaign and promotions of the current year (part of sembrar); and,
// once the module has added its columns, a discount and an open promotion
// (nothing when they are there already or the columns are missing).
void sembrarPromociones(FbConexion &c, const QDate &hoy);
void completarPromociones(FbConexion &c, const QDate &hoy = kHoyPorDefecto);
// Writes the host's promotion copy (PR_DUPLICAR_PROMOCION) again over the
// columns the promotion tables have now: one INSERT ... SELECT per table,
// every row written once with its final values (part of completarPromociones).
void escribirDuplicarPromocion(FbConexion &c);
// Tariff intervals of every article and a few customers' special prices
// (part of sembrar).
void sembrarPrecios(FbConexion &c);
}
