#pragma once
// Nestlé ice-cream (operator 8) and Vichy Catalán (operator 12): what their
// windows show and the files they write, without widgets; the windows and
// the headless export run the same writers.
//
// Nestlé: DIPDAT.TXT, fixed-width records tagged by three letters (invoiced
// notes with their lines, national customers, monthly sales per customer,
// stock per part number, counts). Vichy: "FACA" + ddmmyyyy + ".TXT" (note
// headers) and "FADE" + ddmmyyyy + ".TXT" (lines and returned deposits) for
// the customers of one group.
#include "operators/ConsultaOperador.h"
#include "operators/MarcoExportacion.h"

#include <QHash>
#include <QVector>

class TDatosOperadores;

namespace Nestle {
// The monthly sales are keyed by month alone: a period that reaches the
// same month of two years is refused (ErrorCubalia), never merged.
void ComprobarPeriodo(const PeriodoExportacion &p);
// Quantity in tenths: "-" + 6 digits when negative, else 7 digits
// (12 -> "0000120", -3 -> "-000030").
QString Decimas(double cantidad);
// An amount: its integer part ("-" + 6 digits when negative, else 7) and
// its first two decimals (1234.5 -> "000123450", -20.25 -> "-00002025").
QString Importe(double importe);
// A stock rounded half away to one decimal: integer part in 7 digits and
// the decimal; a negative stock is no stock ("00000000").
QString Stock(double stock);

// Sales per month and customer, in order of first appearance.
struct VentaMensual {
    int Mes = 0;
    QString Cliente;
    double Brutas = 0, Netas = 0;
};
class TablaMensual {
public:
    void Anadir(int mes, const QString &cliente, double brutas, double netas);
    const QVector<VentaMensual> &Filas() const { return m_filas; }

private:
    QVector<VentaMensual> m_filas;
    QHash<QString, int> m_indice;
};
}

namespace Vichy {
enum class Eleccion { Ayer, SemanaAnterior, Especificar };
// The period of a choice made on `hoy`: yesterday, or Monday to Sunday of
// the previous ISO week; Especificar keeps what the fields hold.
PeriodoExportacion Periodo(Eleccion e, const QDate &hoy, const PeriodoExportacion &especificado = {});
inline const QString TituloCodigoLargo = QStringLiteral("Error Codigo Cliente Vichy");
inline const QString CodigoLargo = QStringLiteral("La Longitud del codigo del cliente es mayor a la permitida");
inline const QString CampoCodigoCliente = QStringLiteral("CODIGOCLIENTEPROVEEDOR");
inline const QString TituloExportacionCorrecta = QStringLiteral("Exportacion Correcta");
inline const QString ExportacionFinalizada = QStringLiteral("Proceso de Exportación Finalizado Correctamente");
}

class TDatosNestle {
public:
    explicit TDatosNestle(TDatosOperadores &operadores);
    ~TDatosNestle();
    TDatosNestle(const TDatosNestle &) = delete;
    TDatosNestle &operator=(const TDatosNestle &) = delete;

    // The lookups of the windows: invoice series ("Serie") and customer
    // groups ("Grupo Clientes").
    static QString SqlLookupSeriesFacturas();
    static QString SqlLookupGruposClientes();

    // ---- Nestlé
    TnxConsultaOperador qCabecera;   // PR_ALCOHOLES_CAMY_CABECERA
    TnxConsultaOperador qLineas;     // PR_ALCOHOLES_CAMY_LINEAS of the whole period (grid)
    TnxConsultaOperador qStock;      // stock per part number
    void AbrirNestle(const PeriodoExportacion &p, int IdFabricante, int IdSerieFactura, int Empresa);
    ResultadoEscritura EscribirNestle(const QString &carpeta);

    // ---- Vichy
    TnxConsultaOperador qCabecerasVichy, qLineasVichy;
    void AbrirVichy(const PeriodoExportacion &p, int IdFabricante, int IdGrupo, int Empresa);
    // The over-long customer codes at the manufacturer go into the result's
    // overflows (field Vichy::CampoCodigoCliente) and are written as zeros.
    ResultadoEscritura EscribirVichy(const QString &carpeta, const QString &CodigoConcesionario);

private:
    TDatosOperadores &m_op;
    PeriodoExportacion m_periodo;
    int m_fabricante = 0, m_serie = 0, m_empresa = 0;
};

// The headless export's writers ("nestle", "vichy").
void RegistrarEscritoresNestle();
