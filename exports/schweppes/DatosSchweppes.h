#pragma once
// Schweppes (operator 4) and Osborne - Solán de Cabras (operator 1): what
// their windows show and the files they write, without widgets; the windows
// and the headless export run the same writers.
//
// Schweppes: one fixed-width file named after the distributor code, with a
// header, customer, product, order-header, order-line and discount records
// and a trailer with the counts. Osborne: the invoiced sales lines and the
// stock by warehouse and lot, delimited by "‡" (byte 0x87).
//
// Both files are written from their own fixed columns and formats, never
// from what the grids show.
#include "operators/ConsultaOperador.h"
#include "operators/MarcoExportacion.h"

class TDatosOperadores;

namespace Schweppes {
// The file's name: the distributor code + ".txt". Refused (ErrorCubalia)
// when the code is empty or holds a character a file name cannot carry
// (path separators, "..", control characters, the characters Windows
// refuses).
QString NombreFichero(const QString &CodigoConcesionario);
}

namespace Osborne {
inline const QChar kSeparador(u'\u2021');   // "‡", 0x87 in Windows-1252
}

class TDatosSchweppes {
public:
    explicit TDatosSchweppes(TDatosOperadores &operadores);
    ~TDatosSchweppes();
    TDatosSchweppes(const TDatosSchweppes &) = delete;
    TDatosSchweppes &operator=(const TDatosSchweppes &) = delete;

    // ---- Schweppes: the five procedures the file is made of
    TnxConsultaOperador qClientes, qCabeceras, qArticulos, qLineas, qDescuentos;
    void AbrirSchweppes(const PeriodoExportacion &p, int IdFabricante);
    ResultadoEscritura EscribirSchweppes(const QString &carpeta, const QString &CodigoConcesionario);

    // ---- Osborne
    TnxConsultaOperador qVentas, qStocks;
    void AbrirOsborne(const PeriodoExportacion &p, int IdFabricante);
    ResultadoEscritura EscribirOsborne(const QString &carpeta, const FormateadorExportacion &f);

private:
    TDatosOperadores &m_op;
};

// The headless export's writers ("schweppes", "osborne").
void RegistrarEscritoresSchweppes();
