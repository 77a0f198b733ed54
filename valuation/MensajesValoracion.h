/*
 * Holds the wording shared by the valuation listings and the control window, so that a menu entry,
 * a report name or a printed title is changed in one place. The constants are inline, so the
 * sources that include them share one object each instead of keeping copies. The code that prints
 * them often adds its own punctuation or figures, such as the colon after Cliente or Periodo, so a
 * changed ending also changes what is joined to it. The listings' column heads and the window's
 * sort question are not here but beside the code that uses them.
 */
#pragma once
// Every text of the promotion valuation listings and of the control window.
#include <QString>

namespace MensajesValoracion {
// The listings, as their callers name them.
inline const QString Listado1 = QStringLiteral("1. Detallado por Cliente y Artículo");
inline const QString Listado2 = QStringLiteral("2. Detallado por Artículo y Cliente");
inline const QString Listado3 = QStringLiteral("3. Detallado por Cliente, Artículo y Línea de Venta");
inline const QString Listado4 = QStringLiteral("4. Resumen por Artículos");
inline const QString Listado5 = QStringLiteral("5. Liquidación sólo Regalos");
inline const QString ListadoMahou = QStringLiteral("Liquidación Mahou");
// Apart from the leading number these are the words of Listado5; Nombre() returns one or the other
// by listing, so each can be reworded without touching the other.
inline const QString ListadoMahouRegalos = QStringLiteral("Liquidación sólo Regalos");

// Titles printed on them.
inline const QString Titulo1 = QStringLiteral("1. Detalle de Promociones de Clientes por Producto");
inline const QString Titulo2 = QStringLiteral("2. Detalle de Promociones de Productos por Cliente");
inline const QString Titulo3 = QStringLiteral("3. Detalle de Promociones de Clientes por Producto y Ventas");
inline const QString Titulo4 = QStringLiteral("4. Resumen de Promociones de Productos");
inline const QString TituloExportacion = QStringLiteral("Valoración de la Exportación");
// Printed as the second title line, under TituloExportacion, by the layouts that pass two titles.
// The words are those of Titulo2 without its number.
inline const QString TituloDetalleProductos = QStringLiteral("Detalle de Promociones de Productos por Cliente");
inline const QString CabeceraPromocionesObsequios = QStringLiteral("PROMOCIONES Y OBSEQUIOS");

// Title band.
inline const QString Concesionario = QStringLiteral("Concesionario");
inline const QString Periodo = QStringLiteral("Periodo");
inline const QString Desde = QStringLiteral("Desde");
inline const QString Hasta = QStringLiteral("Hasta");
inline const QString FechaImpresion = QStringLiteral("Fecha Impresión");
inline const QString Hora = QStringLiteral("Hora");
inline const QString Usuario = QStringLiteral("Usuario");

// Groups and sums.
inline const QString Cliente = QStringLiteral("Cliente");
inline const QString Articulo = QStringLiteral("Artículo");
inline const QString ArticuloMahou = QStringLiteral("Artículo MAHOU");
inline const QString Promocion = QStringLiteral("Promoción");
inline const QString TotalesCliente = QStringLiteral("Totales Liquidación Cliente");
inline const QString TotalesArticulos = QStringLiteral("Totales Liquidación Artículos");
inline const QString Totales = QStringLiteral("TOTALES");
inline const QString TotalLiquidacion = QStringLiteral("TOTAL LIQUIDACION");
inline const QString TotalArticulo = QStringLiteral("TOTAL ARTICULO");
inline const QString TotalVentas = QStringLiteral("TOTAL VENTAS");
inline const QString TotalRegalos = QStringLiteral("TOTAL REGALOS");
inline const QString TotalDescuentos = QStringLiteral("TOTAL DESCUENTOS");
inline const QString TotalLiquidacionPromocion = QStringLiteral("TOTAL LIQUIDACION PROMOCION");
inline const QString ALiquidar = QStringLiteral("A LIQUIDAR ");
inline const QString CorrespondeRegalos = QStringLiteral("Corresponde a Regalos");
// Printed on its own at the foot of the gifts-only listing, with no figure beside it.
inline const QString SinPromociones = QStringLiteral("Sin Promociones (precio 0)");
inline const QString XPuc = QStringLiteral("xPUC");
// The colon is part of this text, unlike Cliente or Articulo, whose users append it;
// filasConLineas adds only a blank before the series.
inline const QString Albaran = QStringLiteral("Albarán:");

// The control window.
inline const QString TituloVentana = QStringLiteral("Listados de control de Ventas, Promociones y Bonificaciones");
inline const QString Fabricante = QStringLiteral("Fabricante");
// The blanks at both ends belong to the text, which the window uses as a form row label.
inline const QString PeriodoVentas = QStringLiteral(" Periodo de Ventas ");
inline const QString Periodicidad = QStringLiteral("Periodicidad...");
inline const QString PrepararDatos = QStringLiteral("Preparar Datos");
inline const QString InformesControl = QStringLiteral("Informes de control");
inline const QString Informes = QStringLiteral("Informes");
inline const QString Cerrar = QStringLiteral("Cerrar");
inline const QString ConsumosPeriodo = QStringLiteral("Consumos del periodo");
inline const QString Clientes = QStringLiteral("Clientes");
inline const QString BusquedaCodigo = QStringLiteral("F2 Búsqueda por Código");
inline const QString BusquedaNombre = QStringLiteral("F4 Búsqueda por Nombre");
inline const QString ScanNombre = QStringLiteral("F5 Scan de Nombre");
}
