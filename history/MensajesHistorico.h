/*
 * Holds the Spanish captions, titles and labels of these windows as inline constants, so the files
 * that include it share one object per text. Several are fragments that the windows complete by
 * appending a year, an article or a customer, which is why their trailing blanks and colons count.
 * Others are used in more than one place, on screen and on paper, so a change of wording shows in
 * both.
 */
#pragma once
// The texts of the customer history, litre accumulation and customer
// information windows, as the user reads them.
#include <QString>
#include <QStringList>

namespace MensajesHistorico {
// The Boton texts start with two blanks and the Titulo texts do not, so the pairs are not
// interchangeable although the words are the same.
inline const QString BotonHistorico = QStringLiteral("  Histórico Artículos Por Cliente");
inline const QString TituloHistorico = QStringLiteral("Histórico Artículos Por Cliente");
inline const QString BotonDetalle = QStringLiteral("  Ver Detalle Artículo Por Cliente");
inline const QString TituloDetalle = QStringLiteral("Detalle Artículo Por Cliente");
inline const QString BotonAcumulados = QStringLiteral("  Acumulados por Litros de Artículo");
inline const QString TituloAcumulados = QStringLiteral("Acumulados por Litros de Artículo");
inline const QString TituloRejillaAcumulados = QStringLiteral("Ventas por Mes/Año");
inline const QString TituloGrafica = QStringLiteral("Acumulados por Litros de Artículos");
inline const QString TituloInformacion =
    QStringLiteral("Información de Bonificaciones, Promociones y Datos de la Competencia del Cliente");

inline const QString Clientes = QStringLiteral("Clientes");
inline const QString DireccionEnvio = QStringLiteral("Dirección Envío");
inline const QString Todas = QStringLiteral("Todas");
inline const QString DesdeFecha = QStringLiteral("Desde la Fecha:");
inline const QString HastaFecha = QStringLiteral("Hasta la Fecha:");
// The blanks on both sides are part of the text; code that compares a page caption has to include
// them.
inline const QString PaginaProducto = QStringLiteral("  Producto  ");
inline const QString PaginaDetallado = QStringLiteral("  Detallado  ");
inline const QString Cerrar = QStringLiteral(" Cerrar");
// The key is only named here. Changing the shortcut in a window means changing this text too, and
// the same goes for F7 below.
inline const QString VerDetalle = QStringLiteral("F6  -  Ver Detalle");
inline const QString VerAcumulados = QStringLiteral("F7  -  Ver Acumulados/Litros");
inline const QString VerGrafica = QStringLiteral(" Ver Gráfica");
inline const QString Articulo = QStringLiteral("Artículo:");
inline const QString Familia = QStringLiteral("Familia:");
inline const QString Anio = QStringLiteral("Año:");

// Title sorting.
inline const QString NoSePuedeOrdenar = QStringLiteral("No se puede ordenar por el Campo ");
// Ends in blanks so that a field name can follow directly, as in the descending variant.
inline const QString OrdenarAscendente = QStringLiteral("Ordenar Ascendente por el Campo:   ");
inline const QString OrdenarDescendente = QStringLiteral("Ordenar Descendente por el Campo:   ");

// Accumulation table.
inline const QStringList Meses = {QStringLiteral("Enero"),   QStringLiteral("Febrero"),   QStringLiteral("Marzo"),
                                  QStringLiteral("Abril"),   QStringLiteral("Mayo"),      QStringLiteral("Junio"),
                                  QStringLiteral("Julio"),   QStringLiteral("Agosto"),    QStringLiteral("Septiembre"),
                                  QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre")};

// Chart window.
inline const QString SerieUnidades = QStringLiteral("Cantidad Unidades");
// The chart window puts two more blanks before the three series names when it uses them as check
// box captions.
inline const QString SerieRegalo = QStringLiteral("Cantidad Regalo");
inline const QString SerieLitros = QStringLiteral("Cantidad Litros");
// Has a suffix because Meses, in the same namespace, is already the list of the twelve month
// names.
inline const QString Meses_Eje = QStringLiteral("Meses");
// The year is appended as it is: for 2024 the chart is headed "Acumulados por Mes / Año...:
// 2024". The screen and the printed chart build the same title.
inline const QString TituloGraficaAnio = QStringLiteral("Acumulados por Mes / Año...:  ");
inline const QString EtiquetaArticulo = QStringLiteral("Artículo:   ");
inline const QString DatosEnCotas = QStringLiteral(" Gráfica con datos en Cotas");
inline const QString AreaSinEscalonar = QStringLiteral(" Area Sin Escalonar");
inline const QString Zoom = QStringLiteral("Zoom");
inline const QString Profundidad3D = QStringLiteral("% 3D");
// The ampersand makes A the keyboard mnemonic of the button and is not displayed.
inline const QString Aceptar = QStringLiteral("&Aceptar");
inline const QString Imprimir = QStringLiteral("Imprimir");

// Printed accumulation.
inline const QString FechaImpresion = QStringLiteral("Fecha Impresión:");
inline const QString Hora = QStringLiteral("Hora:");
inline const QString Usuario = QStringLiteral("Usuario:");
// Also completed with the year, giving "Acumulados Ventas por Mes / Año 2024"; without the final
// blank the two would run together.
inline const QString TituloListado = QStringLiteral("Acumulados Ventas por Mes / Año ");
inline const QString ArticuloListado = QStringLiteral("Artículo: ");
// Serves the printed heading and also the customer label at the top of the chart window.
inline const QString ClienteListado = QStringLiteral("Cliente: ");
// Stands before the totals both under the monthly grid and in the printed summary.
inline const QString Totales = QStringLiteral("TOTALES..:");

// Customer information.
inline const QString PaginaBonificaciones = QStringLiteral("1 Bonificaciones");
inline const QString PaginaPromociones = QStringLiteral("2 Promociones");
inline const QString PaginaCompetencia = QStringLiteral("3 Datos de la Competencia");
inline const QString BonificacionesCliente = QStringLiteral("Bonificaciones del Cliente");
inline const QString PromocionesCliente = QStringLiteral("Promociones del Cliente");
inline const QString ListadoCompetencia = QStringLiteral("Listado de Clientes con datos de la Competencia");
// The last word of these three is the level value as Sugerencias offers it for the consumption
// columns, so the wording should change in both places.
inline const QString ColorAlto = QStringLiteral("Color ALTO");
inline const QString ColorMedio = QStringLiteral("Color MEDIO");
inline const QString ColorBajo = QStringLiteral("Color BAJO");
inline const QString ContratoExclusividad = QStringLiteral("Contrato en Exclusividad");
inline const QString PerteneceCadena = QStringLiteral("Pertenece a una Cadena");
}
