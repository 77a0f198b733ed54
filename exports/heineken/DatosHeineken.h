#pragma once
// What the Heineken exports ask the database: the sales and customers of
// the period (the _I procedures for the chosen series, the _D ones for
// every other series), and the three queries of the on-behalf delivery
// notes, with the shipment counter taken in one atomic update.
#include <QString>

class FbConexion;
class FbSentencia;
struct PeriodoExportacion;

namespace DatosHeineken {
// :FAB, :INICIO, :FINDIA, :SERIE, :REGALOS.
QString SqlVentas(bool distinta);
// The same rows as the window's grid shows them: identical rows once.
QString SqlVentasRejilla(bool distinta);
// :FAB, :INICIO, :FINDIA, :SERIE.
QString SqlClientes(bool distinta);

// On-behalf notes of national customers not yet marked as sent, of series
// :SERIE and the manufacturer :FAB, dated in the period (:INICIO, :FIN
// exclusive). Articles of type "E" count only when negative.
// Products: by part number (18), supplier reference and article type.
QString SqlTercerosProductos();
// Lines without promotion: by customer id, part number, note date, note,
// line.
QString SqlTercerosLineas();
// Their notes: by note date, series code, number, note id.
QString SqlTercerosAlbaranes();

// The series lookup of the windows.
QString SqlLookupSeries();

void FijarParametros(FbSentencia &q, int IdFabricante, const PeriodoExportacion &p, int serie);

// CONTADOR_ENVIOS + 1 of the operator's row, written and committed in one
// statement (two users never get the same number). Throws when the row is
// missing.
int SiguienteEnvio(FbConexion &c, int IdOperador);
}
