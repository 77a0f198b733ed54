#pragma once
// The Heineken files: the sales window's sales and customers files (packed
// into the ".hek") and the on-behalf delivery-note files ALBAT_01, ALBAT_02
// and ALBAT_00 with their shipment number. '.' is the decimal point of
// both layouts, which write numbers as digits without it.
#include "operators/MarcoExportacion.h"

#include <QDate>
#include <QString>

class FbConexion;

struct PeticionHeineken {
    QString Conces;                  // the registry's distributor code
    int IdFabricante = 0;
    int Serie = 0;                   // ID_SERIEDOC_ALOP
    bool Distinta = false;           // every series but Serie
    bool PromocionesARegalos = false;
    PeriodoExportacion Periodo;
};

struct PeticionTerceros {
    int IdOperador = 11;
    QString Conces;                  // C: its first ten characters, zero-filled
    QString SerieConcesionario;      // S: its first two characters
    int IdFabricante = 0;
    int Serie = 0;
    PeriodoExportacion Periodo;
    QDate Hoy;
};

namespace FicherosHeineken {
// The last five characters of the distributor code.
QString Cinco(const QString &conces);
// "<five>Ventas.dat" and "<five>Clientes.dat", then the ".hek"; the result
// names only the ".hek" (the confirmation's one file).
ResultadoEscritura EscribirVentas(FbConexion &c, const PeticionHeineken &p, const QString &carpeta);
// N of a delivery note: series (3) + number cut to 3, zero-filled to 3,
// + S, the whole zero-filled to 8 (notes 123 and 1234 share it, as the
// layout has always had them).
QString NumeroAlbaranTerceros(const QString &serie, qint64 numero, const QString &s);
// Takes the next shipment number, then writes ALBAT_01, ALBAT_02, ALBAT_00.
ResultadoEscritura EscribirTerceros(FbConexion &c, const PeticionTerceros &p, const QString &carpeta);
}
