#pragma once
// The files of the Damm export, written through the file toolkit: the
// simplified model's delimited file, the detailed model's fixed-width sales
// file and "[" customers file, the national customers' fixed-width file and
// the commercial conditions file. Each writer reads its rows from the
// database (DatosDamm) and writes one file whole or not at all.
#include "operators/MarcoExportacion.h"

#include <QDate>
#include <QString>
#include <QVariant>

class FbConexion;
class RegistroTexto;

// One delivery-note line of the detailed sales file.
struct LineaVentaDamm {
    QString Conces, CodigoCliente, CodigoArticulo, PartNumber, TipoCliente, NumeroPedido, NumeroAlbaran;
    int NumeroLinea = 0;
    QDate Fecha;
    bool DobleStock = false;
    double Cantidad1 = 0, Cantidad2 = 0;
    double ImporteBruto = 0, ImporteBrutoPuntoVerde = 0, Pvp = 0, ImporteDtos = 0, ImporteLinea = 0;
    int IdPromocion = 0;                 // null counts as 0
    int ArticuloPromocionado = 0;
    QString CodigoRuta, CodigoAgente;
};

namespace FicherosDamm {
// "VentasDistribuidor.DAMM." (7), ".EmilioMoro." (13), ".CEPA21." (14),
// then "Desde" as year-month-day without leading zeros, ".txt".
QString NombreSimplificado(int IdOperador, const QDate &desde);
QString NombreVentasDetalle(const QString &conces, const QDate &hasta);
QString NombreClientesDetalle(const QString &conces, const QDate &hasta);
QString NombreNacionales(const QString &conces, const QDate &hasta);

// One 270-character line of the detailed sales file.
void LineaVenta(RegistroTexto &r, const LineaVentaDamm &l);
// "Porcentaje", "U-€/Unidad", "L-€/Litro", or the stored code.
QString TextoModalidad(const QString &modalidad);
// Integer part, ",", four truncated decimals; a negative discount keeps
// its sign.
QString TextoDescuento(double descuento);

// The writers; each returns its one file. The simplified one starts with
// the RESET line (the manufacturer of the first row, empty when none).
ResultadoEscritura EscribirSimplificado(FbConexion &c, int IdOperador, int IdFabricante, const PeriodoExportacion &p,
                                        const QString &carpeta, const FormateadorExportacion &f);
// Sales and customers files of the detailed model.
ResultadoEscritura EscribirDetallado(FbConexion &c, const QString &conces, int IdFabricante, const PeriodoExportacion &p,
                                     const QString &carpeta, const FormateadorExportacion &f);
ResultadoEscritura EscribirNacionales(FbConexion &c, const QString &conces, int IdFabricante, const PeriodoExportacion &p,
                                      const QString &carpeta, const FormateadorExportacion &f);
// Every row of DAMM_CONDICIONES_COMERCIALES, by customer code and article.
ResultadoEscritura EscribirCondiciones(FbConexion &c, const QString &carpeta, const FormateadorExportacion &f);
}
