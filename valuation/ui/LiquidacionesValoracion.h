#pragma once
// What the export windows' settlement menus open: a valuation listing in
// the print preview. Declared without the report engine's headers, so that
// the module's start-up can hand them to the export windows.
#include <QDate>
#include <QString>

class QWidget;

namespace LiquidacionesValoracion {
// Damm listings 1 to 5 for the manufacturer, period code, national flag
// and dates.
void PrevisualizarDamm(int Listado, int IdFabricante, const QString &Periodo, bool Nacionales, const QDate &Desde,
                       const QDate &Hasta, QWidget *padre);
// "Liquidación Mahou" or, with SoloRegalos, "Liquidación sólo Regalos".
void PrevisualizarMahou(bool SoloRegalos, int IdFabricante, const QDate &Desde, const QDate &Hasta, QWidget *padre);
}
