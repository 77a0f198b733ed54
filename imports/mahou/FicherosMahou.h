#pragma once
// The two fixed-width files Mahou sends: FACCAB.TXT (one record per
// document, invoice or credit note) and FACDET.TXT (one record per line).
// Read as Windows-1252 lines (CR stripped, LF-only files accepted, blank
// lines and an end-of-file byte 0x1A skipped); each field is cut by its
// 1-based position, text fields untrimmed. A file is read all or nothing:
// any field that does not convert stops the reading naming the file, the
// line and the field, and nothing is kept.
//
// Numbers never depend on the machine's locale: a sign, digits and at
// most one '.' or ',' as decimal sign; spaces are dropped; empty is 0. An
// amount with implied decimals that already carries its sign ("     ,500")
// is read as written, otherwise the last 2 or 3 digits are the decimals
// ("0000001050" is 10.50, "        50" is 0.50).
#include "core/Excepciones.h"

#include <QDate>
#include <QList>
#include <QString>

class ErrorFicheroMahou : public ErrorCubalia {
public:
    using ErrorCubalia::ErrorCubalia;
};

struct CabeceraMahou {
    int Linea = 0;   // in the file, for the messages
    QString Compania, NumeroDocumento, TipoDocumento;
    int NumeroLineasDocumento = 0;
    QString CodigoClienteDestinatario, DescripcionCliente, NIF_ClienteDestinatario, DireccionClienteDestinatario,
        PoblacionClienteDestinatario, CodigoPostalClienteDestinatario, CodigoProvinciaClienteDest, CodigoEmisorSegunCliente,
        DescripcionEmisor, NIF_Emisor, DireccionEmisor, CiudadEmisor, CodigoPostalEmisor, Poblacion_R_MercantilEmisor,
        DatosAdicionales_R_MercantilEmi;
    QDate FechaDocumento;
    QString CodigoReferencia;
    double ImporteTotalDocumento = 0, BaseImponible = 0, ImporteIVA = 0, ImporteRecargo = 0;
    QString CodigoCondicionDePago, DescripcionCondicionPago, CodigoFormaPago;
    QDate FechaVencimiento;
    QString CodigoCausaAbonoCargo, DescripcionCausaAbonoCargo, Comentarios;
};

struct LineaMahou {
    int Linea = 0;
    QString Compania, Numerodocumento, TipoDocumento;
    int NumeroLinea = 0;
    QString NumeroAlbaran;
    QDate FechaAlbaran;
    QString NumeroPedido;
    QDate FechaPedido;
    QString CodigoArticulo;
    double Cantidad = 0;
    QString UnidadMedida;
    double PrecioUnitario = 0;
    int OrdenAplicacionDtoOferta = 0, OrdenAplicacionDtoReferencia = 0, OrdenAplicacionDtoCliente = 0,
        OrdenAplicacionDtoEspecial = 0;
    double PorcentajeOfertaLinea = 0, ImporteUnitarioOfertaLinea = 0, PorcentajeDtoReferenciaLinea = 0,
           ImporteUnitarioDtoReferLinea = 0, PorcentajeDtoClienteLinea = 0, ImporteUnitarioDtoClienteLinea = 0,
           PorcentajeDtoEspecial = 0, ImporteUnitarioDtoEspecial = 0, CantidadParaDtoEspecial = 0;
    int libre1 = 0;
    double Libre2 = 0, ImporteUnitarioManipulacion = 0, ImporteNetoLinea = 0, PorcentajeIVA = 0, ImporteIVA = 0,
           PorcentajeRecargo = 0, ImporteRecargo = 0, ImporteTotalDtoOferta = 0, ImporteTotalDtoReferencia = 0,
           ImporteTotalDtoCliente = 0, ImporteTotalDtoEspecial = 0, ImporteTotalDtoManipulacion = 0;
};

namespace FicherosMahou {
// The conversions, by themselves (the messages name where the value came from).
// Throw ErrorFicheroMahou with `donde` ("FACDET.TXT, línea 3, campo Cantidad").
double Numero(const QString &valor, const QString &donde);
double Importe(const QString &valor, int decimales, const QString &donde);
int Entero(const QString &valor, const QString &donde);
QDate Fecha(const QString &valor, const QString &donde);
// FechaAlbaran: a "00" day or month takes FechaPedido; when that has "00"
// too, day and month 1 of FechaPedido's year.
QDate FechaAlbaran(const QString &albaran, const QString &pedido, const QString &donde);

// The lines of a file as records; an empty list when the file is missing.
QStringList LeerLineas(const QString &ruta);
QList<CabeceraMahou> LeerCabeceras(const QString &ruta);
QList<LineaMahou> LeerLineasDocumentos(const QString &ruta);
}
