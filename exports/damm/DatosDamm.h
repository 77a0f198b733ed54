#pragma once
// What the Damm export asks the database: the simplified sales view, the
// detailed model's lines and customers, the national customers' lines, the
// monthly consumption procedure and its sums, and the commercial conditions
// table. Every statement takes the manufacturer and the period as
// parameters; the period is by calendar day (:INICIO at 00:00 of "Desde",
// :FIN at 00:00 of the day after "Hasta", exclusive), so a sale at
// midnight of the first day belongs to it.
#include <QDate>
#include <QPair>
#include <QString>
#include <QVector>

class FbConexion;
class FbSentencia;
class TnxConjuntoDatos;
struct PeriodoExportacion;

namespace DatosDamm {
// The period kind the procedures and listings are called with.
inline const QString kPeriodoMensual = QStringLiteral("M");

// Simplified model: the view's 30 columns, by FECHAFRA, NUMEROLINEA, then
// NUMFACTURA, CODIGOARTICULO, CANTIDAD and PRECIOBASE as tie-breakers.
QString SqlSimplificado();
// Its footer, from the rows already read (the view is not read twice):
// CANTIDAD, DESCUENTOTOTAL (the sum of CANTIDAD x DESCUENTOUNIDAD) and
// PRECIOBRUTOTOTAL, each with its sum.
QVector<QPair<QString, double>> SumasSimplificado(const TnxConjuntoDatos &vista);
// Detailed model: one row per delivery-note line, by length of the part
// number, part number, customer code, then note date, note id and line.
QString SqlLineasDetalle();
// Detailed model: the customers (PR_ALCOHOLES_DAMM_CLIENTES).
QString SqlClientesDetalle();
// The consumption rows (PR_ALCOHOLES_DAMM_VENTAS, period "M").
QString SqlConsumos();
// The sums of the grid's footer, taken from the consumption rows already
// read (the procedure is not run a second time): column name and sum.
QVector<QPair<QString, double>> SumasConsumos(const TnxConjuntoDatos &consumos);
// National customers (customer type "10"): one row per line, by customer
// code, note date, note id and line.
QString SqlNacionales();

// Binds :FAB, :INICIO, :FIN (the procedures' :FINDIA is "Hasta" itself).
void FijarParametros(FbSentencia &q, int IdFabricante, const PeriodoExportacion &p);
}
