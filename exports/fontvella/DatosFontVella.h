#pragma once
// Font Vella (operator 6) and Ambar (operator 10): what their windows show
// and the files they write, without widgets. The windows and the headless
// export run the same writers over the same queries, so both give the same
// bytes.
//
// Font Vella: CFONTVELLA.DAT, comma-separated quoted fields, one "AC" record
// per delivery note followed by one "LC" record per line that counts.
// Ambar: "A" + yyyymmdd + ".DAT" (sales) and "C" + yyyymmdd + ".DAT"
// (customers of invoiced notes), fixed width.
#include "operators/ConsultaOperador.h"
#include "operators/MarcoExportacion.h"

class TDatosOperadores;
class FbSentencia;

namespace FontVella {
// A field between double quotes, the value unchanged as Font Vella reads
// it (an inner quote is not doubled), except a comma that would stand
// between two quotes (","), the mark between fields, which becomes a space
// so the record keeps its fields (line breaks become spaces when the
// record is written).
QString Entrecomillado(const QString &v);
// Fields 5 and 6 of an "LC" record from the line's quantity: with r the
// quantity rounded to a whole number (halves to even), r < 1 gives the
// returned units -r and "0"; otherwise "0" and the quantity as written by
// the formatter.
struct UnidadesLinea {
    QString Devueltas, Servidas;
};
UnidadesLinea Unidades(double cantidad, const FormateadorExportacion &f);
// The note's date and time: "dd/mm/yyyy hh:mm:ss", or the date alone at
// exactly midnight.
QString FechaHora(const QDateTime &f);

// Ambar: the discount kind of a line from DESCUENTO1 ("1" free, "3"
// discounted, "0" otherwise).
QChar TipoDescuento(double descuento1);
}

class TDatosFontVella {
public:
    explicit TDatosFontVella(TDatosOperadores &operadores);
    ~TDatosFontVella();
    TDatosFontVella(const TDatosFontVella &) = delete;
    TDatosFontVella &operator=(const TDatosFontVella &) = delete;

    // The delivery-note series lookup of the window ("Serie").
    static QString SqlLookupSeries();

    // ---- Font Vella
    TnxConsultaOperador qCabecera;   // PR_ALCOHOLES_FONTVELLA_CABECERA by FECHA, IDALBARANVENTA
    TnxConsultaOperador qLineas;     // PR_ALCOHOLES_FONTVELLA_LINEAS by FECHAALBARAN, IDALBARANVENTA
    void AbrirFontVella(const PeriodoExportacion &p, int IdFabricante, int IdSerie, int Empresa);
    ResultadoEscritura EscribirFontVella(const QString &carpeta, const FormateadorExportacion &f);

    // ---- Ambar
    TnxConsultaOperador qAmbarVentas;    // one row per line, by note number and line
    TnxConsultaOperador qAmbarTotales;   // CANTIDAD, IMPORTE, IMPORTEDTO
    TnxConsultaOperador qAmbarClientes;  // customers of invoiced notes, by code
    void AbrirAmbar(const PeriodoExportacion &p, int IdFabricante);
    ResultadoEscritura EscribirAmbar(const QString &carpeta, const FormateadorExportacion &f);

    // How many times the per-note line query ran in the last Font Vella
    // export, and how many times it was prepared (benchmarks).
    int EjecucionesLineasNota() const { return m_ejecuciones; }

private:
    TDatosOperadores &m_op;
    int m_fabricante = 0;
    int m_empresa = 0;
    PeriodoExportacion m_periodoAmbar;
    int m_ejecuciones = 0;
};

// The headless export's writers ("fontvella", "ambar").
void RegistrarEscritoresFontVella();
