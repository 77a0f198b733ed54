#pragma once
// The values of a delivery-note line that the host's line procedures take,
// in the order they take them: PRINSERTARLINEAALBARANVENTA (these, then the
// associated-lines flag; returns the new line's id) and
// PREDITARLINEAALBARANVENTA (the line's id, then these). Each parameter is
// "PAR" + the column of LINEASALBARANVENTA it fills.
#include <QString>
#include <QStringList>

namespace LineaAlbaranHost {
inline const QStringList kColumnas = {
    QStringLiteral("NUMEROLINEA"), QStringLiteral("NOMBREARTICULO"), QStringLiteral("CANTIDADSTOCK1"),
    QStringLiteral("CANTIDADSTOCK2"), QStringLiteral("PRECIO"), QStringLiteral("PRECIODIVISA"),
    QStringLiteral("PORCENTAJEIVA"), QStringLiteral("PORCENTAJERECARGO"), QStringLiteral("DESCUENTO1"),
    QStringLiteral("DESCUENTO2"), QStringLiteral("DESCUENTO3"), QStringLiteral("PORCENTAJEDESCUENTOS"),
    QStringLiteral("IMPORTEDESCUENTOS"), QStringLiteral("IMPORTEIVA"), QStringLiteral("IMPORTERECARGO"),
    QStringLiteral("IMPORTEBRUTO"), QStringLiteral("BASEIMPONIBLE"), QStringLiteral("IMPORTELINEA"),
    QStringLiteral("BASECOMISION"), QStringLiteral("IMPORTECOMISIONES"), QStringLiteral("FORMATOCANTIDAD"),
    QStringLiteral("FORMATOUNIDADESSTOCK1"), QStringLiteral("FORMATOUNIDADESSTOCK2"), QStringLiteral("BULTOS"),
    QStringLiteral("UNIDADESSUELTAS"), QStringLiteral("ESTADO"), QStringLiteral("OBSERVACIONES"),
    QStringLiteral("TIPODEVOLUCION"), QStringLiteral("PRECIOMEDIOCOSTE"), QStringLiteral("MARGENMINIMO"),
    QStringLiteral("ALBARANVENTA"), QStringLiteral("ARTICULO"), QStringLiteral("IVA"), QStringLiteral("ALMACEN"),
    QStringLiteral("CAUSADEVOLUCION"), QStringLiteral("MOVIMIENTOALMACEN"), QStringLiteral("FORMATO"),
    QStringLiteral("CANTIDADCAJAS"), QStringLiteral("UNIDADESCAJA"), QStringLiteral("LARGO"), QStringLiteral("ANCHO"),
    QStringLiteral("ALTO"), QStringLiteral("UNIDADES"), QStringLiteral("TIPODIMENSIONARTICULO")};

// "EXECUTE PROCEDURE <nombre> (" + [":IDLINEA, "] + ":PAR<column>, ..." + [", :INSERTAR_ARTICULO_ASOCIADO"] + ")"
inline QString Llamada(const QString &procedimiento, bool conId, bool conAsociados)
{
    QStringList p;
    if (conId)
        p << QStringLiteral(":IDLINEA");
    for (const QString &c : kColumnas)
        p << QStringLiteral(":PAR") + c;
    if (conAsociados)
        p << QStringLiteral(":INSERTAR_ARTICULO_ASOCIADO");
    return QStringLiteral("EXECUTE PROCEDURE %1 (%2)").arg(procedimiento, p.join(QStringLiteral(", ")));
}
}
