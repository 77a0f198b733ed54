#pragma once
// Mahou San Miguel: the data of its two export windows and the files they
// write. The sales export (operator 3) writes the consumption, customer and
// stock files, semicolon-separated; the export of the notes served on the
// maker's behalf (operator 5) writes the fixed-width ALBCAB.TXT and
// ALBDET.TXT. The files always carry the fixed columns of the maker's
// layout, whatever the windows' grids show. No widgets.
#include "db/TnxConjuntoBD.h"
#include "operators/ConsultaOperador.h"
#include "db/TnxRxMemoryData.h"
#include "operators/MarcoExportacion.h"

#include <optional>

class FbConexion;

// Why the on-behalf notes cannot be exported, as the user is told.
struct RechazoExportacion {
    QString Titulo;
    QString Texto;
    int Fila = -1;   // the header row at fault
};

class TDatosExportacionMSM {
public:
    explicit TDatosExportacionMSM(FbConexion &c);

    // ---- sales (operator 3)
    TnxConsultaOperador qVentasMSM;     // PR_ALCOHOLES_MSM_VENTAS, by length of PARTNUMBER, PARTNUMBER, customer
    TnxConsultaOperador qClientesMSM;   // PR_ALCOHOLES_MSM_CLIENTES, by customer
    TnxRxMemoryData RxStockMSM; // warehouse 1 stock of the articles sold
    // Opens the three for the manufacturer and the period; the distributor
    // code goes into the stock rows. Throws when a query cannot be read.
    void AbrirVentas(const PeriodoExportacion &p, int IdFabricante, const QString &CodigoConcesionario);
    struct Totales {
        double UdsPromo = 0, ImpPromo = 0, DtoPromo = 0, TotalImpPromo = 0;
    };
    Totales TotalesVentas() const;
    // "P" + the last five of the distributor code + the month of Hasta + A/C/B.
    static QString NombreFichero(const QString &CodigoConcesionario, const QDate &Hasta, QChar letra);
    // The three files, in the order A (sales), C (customers), B (stock).
    ResultadoEscritura EscribirVentas(const QString &carpeta, const FormateadorExportacion &f, const QString &CodigoConcesionario,
                                      const QDate &Hasta) const;

    // ---- notes on the maker's behalf (operator 5)
    TnxConsultaOperador qCabeceraMSM3;  // PR_ALCOHOLES_MSM_3_VENTAS_CAB
    TnxConsultaOperador qLineasMSM3;    // PR_ALCOHOLES_MSM_3_LINEAS
    void AbrirTerceros(const PeriodoExportacion &p, int IdFabricante, int IdSerie);
    // Every header row must carry the operator's number, of up to 8
    // characters; the first that does not stops the export before anything
    // is written.
    std::optional<RechazoExportacion> ComprobarTerceros() const;
    // Checks, then writes ALBCAB.TXT and ALBDET.TXT; a refusal throws
    // ErrorCubalia with its text.
    ResultadoEscritura EscribirTerceros(const QString &carpeta) const;

private:
    FbConexion &m_c;
};

// The writers of the headless command: "mahou" (sales, operator 3) and
// "mahou-terceros" (operator 5, with the registry's series).
void RegistrarExportacionesMahou();
