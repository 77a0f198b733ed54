#pragma once
// The chart of the monthly accumulation: three series over the twelve
// months (units, free units, litres), drawn the same in the chart window and
// in its printout.
#include <QString>

class QChart;
class QPainter;
class QRectF;
class TnxConjuntoDatos;

struct OpcionesGrafica {
    bool Visible[3] = {true, true, true};   // units, free units, litres
    // 0 line, 1 bar, 2 fast line, 3 area, 4 horizontal bar, 5 point.
    int Tipo = 0;
    bool Cotas = true;        // value marks
    bool Escalonado = false;  // stepped drawing of line, area and point series
    int Zoom = 100;           // percent, 1 to 500
    // Kept for the window; the charts here have no depth to draw.
    int Profundidad = 15;
};

// A new chart over the accumulation table (MesUnidad, Unidades, Regalo,
// Litros); hidden series are left out. The caller owns it.
QChart *CrearGraficaAcumulados(const TnxConjuntoDatos &acumulados, const OpcionesGrafica &o, const QString &titulo);

// Draws the chart into a box of a page (device units).
void PintarGraficaAcumulados(QPainter *p, const QRectF &caja, const TnxConjuntoDatos &acumulados, const OpcionesGrafica &o,
                             const QString &titulo);
