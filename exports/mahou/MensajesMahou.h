/*
 * Gathers the Spanish captions, tab titles and refusal texts used by the export data and its
 * windows. They are inline constants, so the sources that include them share one object for each
 * text. Numbered markers are filled with arg by the code that uses the text, so a change of
 * wording must keep them.
 */
#pragma once
// Every text of the Mahou San Miguel exports, together.
#include <QString>

namespace MensajesMahou {
inline const QString TituloVentas = QStringLiteral("Exportación Mahou - San Miguel");
inline const QString TituloTerceros = QStringLiteral("Exportación Mahou - San Miguel / Albaranes de Terceros");
inline const QString EtiquetaVersion = QStringLiteral("Versión 2016");
inline const QString BotonPrepararDatos = QStringLiteral("Preparar Datos");
inline const QString BotonExportarDatos = QStringLiteral("Exportar Datos");
inline const QString BotonInformeLiquidacion = QStringLiteral("Informe de Liquidación");
inline const QString MenuLiquidacionMahou = QStringLiteral("Liquidación Mahou");
inline const QString MenuLiquidacionRegalos = QStringLiteral("Liquidación sólo Regalos");
inline const QString PestanaConsumos = QStringLiteral("Consumos");
inline const QString PestanaClientes = QStringLiteral("Clientes");
inline const QString PestanaStock = QStringLiteral("Stock");
// The window adds the colon and the code and name of the series.
inline const QString EtiquetaSerie = QStringLiteral("Serie");
inline const QString PestanaCabecera = QStringLiteral("Cabecera");
inline const QString PestanaLineas = QStringLiteral("Lineas de Ventas / Devoluciones de Envases");

// A note without the number the operator asked for.
inline const QString TituloFaltaPedido = QStringLiteral("Falta Nº de Pedido");
// The marker takes the CLIENTE value of the header row. The title above also heads the refusal of
// a reference that is too long.
inline const QString FaltaPedido = QStringLiteral("El albarán del cliente %1 no tiene número puesto en \"Nº de Pedido\" el Nº de Albarán solicitado por el operador");
// Ours: a reference longer than the file's field is refused, never cut.
inline const QString PedidoDemasiadoLargo = QStringLiteral(
    "El albarán %1 del cliente %2 tiene puesto en \"Nº de Pedido\" el número %3, de más de 8 caracteres; el fichero del operador solo admite 8.\r\n"
    "Corrija el número del albarán y repita la exportación. No se ha generado ningún fichero.");
inline const QString SinDatosPreparados = QStringLiteral("No se ha podido leer los datos de la exportación.");
// Shown when the settlement button is used and no listing has been registered.
inline const QString LiquidacionNoDisponible = QStringLiteral("El listado de liquidación de promociones no está disponible en esta versión del módulo.");
}
