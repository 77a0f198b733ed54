/*
 * Holds the captions, choice lists and messages of the bonus windows as inline constants, so that
 * a header included in several source files still gives the program one object for each text. Some
 * lists are more than wording: their positions are stored as codes or passed on as filter numbers,
 * so the order of the entries is part of the program's logic. Where two lists describe the same
 * choice, they must keep the same order and length. Texts with %1 marks or a final colon are
 * completed by the caller.
 */
#pragma once
// Every text the customer bonuses show, together.
#include <QString>
#include <QStringList>

namespace MensajesBonificaciones {
// Rule maintenance.
inline const QString TituloVentana = QStringLiteral("Bonificaciones de Clientes/Artículos");
// The leading spaces are part of the caption and are shown as written; they pad the tab, so
// trimming them changes how it looks.
inline const QString PaginaFicha = QStringLiteral("    Ficha");
inline const QString PaginaConsultar = QStringLiteral("   Consultar");
inline const QString ListaClientes = QStringLiteral("  Lista de Clientes con Bonificaciones  ");
inline const QString ClienteABuscar = QStringLiteral("Cliente a Buscar");
// Masculine form, for customers and articles; Todas below is the feminine one, for bonificaciones.
// They are separate because Spanish agreement rules out one shared word.
inline const QString Todos = QStringLiteral("Todos");
inline const QString Todas = QStringLiteral("Todas");
inline const QString Cliente = QStringLiteral("Cliente");
// TFormBonificaciones has a method of this same name, which hides the constant inside the class.
// The button there must therefore be given the text with its namespace in front.
inline const QString CalcularBonificaciones = QStringLiteral("Calcular Bonificaciones");
inline const QString PaginaArticulo = QStringLiteral(" Artículo ");
inline const QString PaginaFamilia = QStringLiteral("Familia");
inline const QString ArticuloVenta = QStringLiteral("Artículo VENTA");
inline const QString ArticuloBonificacion = QStringLiteral("Artículo BONIFICACION");
// The preview's constructor has parameters called Desde and Hasta, so there these two captions
// need the namespace in front; without it a date would be taken for the caption.
inline const QString Desde = QStringLiteral("Desde");
inline const QString Hasta = QStringLiteral("Hasta");
inline const QString ValorBonif = QStringLiteral("Valor Bonif.");
inline const QString TipoDeCalculo = QStringLiteral("Tipo de cálculo");
inline const QString PeriodoBonificacion = QStringLiteral(" Periodo de Bonificación ");
inline const QString BonificacionActiva = QStringLiteral("Bonificación en vigor (activa)");
inline const QString ParticipaFabricante = QStringLiteral("% Participa Fabricante");
inline const QString ParticipaDistribuidor = QStringLiteral("% Participa Distribuidor");
// One text serves as the tooltip of both percentage boxes, so it explains the pair and not just
// one of them.
inline const QString AyudaParticipa = QStringLiteral("Porcentajes del total de las bonificaciones que asumen el fabricante y el distribuidor (100 y 0 cuando lo asume todo el fabricante).");
inline const QString RejillaReglas = QStringLiteral("     Bonificaciones por ARTICULO del Cliente");
// First half of a sentence that ends in AntesDeCambiar. Neither half carries a space or line break
// at the join, so whoever puts them together has to add it.
inline const QString ConfirmarOCancelar = QStringLiteral("Debe confirmar o cancelar los cambios de la bonificación actual,");
inline const QString AntesDeCambiar = QStringLiteral("antes de cambiar a otra bonificación.");
inline const QString TituloAyuda = QStringLiteral("Mantenimiento de las Bonificaciones a Clientes");
inline const QString TextoAyuda = QStringLiteral(
    "Cliente: el cliente al que se le aplica la bonificación.\r\n"
    "Artículo VENTA: el artículo que realmente se vende, cuyo stock se descuenta.\r\n"
    "Artículo BONIFICACION: el artículo que aparece en la línea de la bonificación.\r\n"
    "Tipo de cálculo: cómo se calcula el valor de la bonificación.\r\n"
    "Desde / Hasta: rango de cantidades en el que se aplica.\r\n"
    "Valor: el factor que se aplica según el tipo de cálculo.");
// The four calculation types: entry list, short label, listing text.
inline const QStringList TiposCalculo = {QStringLiteral("% sobre Litros Venta"), QStringLiteral("€ por Caja"),
                                         QStringLiteral("% sobre PVP Tarifa"), QStringLiteral("€ sobre Litros Vta")};
inline const QString CodigosCalculo = QStringLiteral("PIUL");
// Consultation page.
inline const QString FiltroBonificaciones = QStringLiteral(" Bonificaciones ");
// Used as the tooltip of the "Todas" tick in the first filter group of the consultation page, not
// as a caption.
inline const QString EspecificasCliente = QStringLiteral("Específicas de cliente");
inline const QString FiltroArticulosVenta = QStringLiteral("  Artículos de Venta  ");
inline const QString FiltroArticulosBonificacion = QStringLiteral("  Artículos de Bonificación  ");
inline const QString AplicarSeleccion = QStringLiteral("Aplicar Selección");
inline const QString Excel = QStringLiteral("Excel");
inline const QString Cerrar = QStringLiteral("Cerrar");
// Preview.
inline const QString TituloVistaPrevia = QStringLiteral("Vista previa de las Bonificaciones de: ");
inline const QString PeriodoVentas = QStringLiteral(" Periodo de Ventas a Bonificar     ");
inline const QString SobreComisiones = QStringLiteral(" Sobre Comisiones  ");
// The position is the filter value: the preview passes the combo's index on as Pagadas, so 0 means
// all, 1 pending and 2 already paid.
inline const QStringList FiltroPagadas = {QStringLiteral("Todas"), QStringLiteral("Pendientes"), QStringLiteral("Ya pagadas")};
inline const QString DetalladoPorArticulos = QStringLiteral("Detallado por Artículos");
inline const QString AcumuladoPorArticulos = QStringLiteral("Acumulado por Artículos");
inline const QString TotalBonificaciones = QStringLiteral("Total Bonificaciones");
inline const QString TotalCantidades = QStringLiteral("Total Cantidades Vendidas");

// Listing and issuing.
inline const QString TituloListado = QStringLiteral("Listado de Bonificaciones a Clientes");
inline const QString PaginaSeleccion = QStringLiteral("  Selección  ");
inline const QString PaginaDetalle = QStringLiteral("  Detalle  ");
inline const QString ObtenerListado = QStringLiteral("  OBTENER EL LISTADO");
inline const QString PeriodoABonificar = QStringLiteral("  Periodo a Bonificar  ");
// Same positions as TipoFacturacion in the listing's selection, from 0 for all to 3 for por
// albarán.
inline const QStringList TiposFacturacion = {QStringLiteral("  Todos"), QStringLiteral("  Facturación Agrupada"),
                                             QStringLiteral("  Facturación Acumulada"), QStringLiteral("  Facturación por albarán")};
// The same four choices with their heading, for places where the choice stands alone. Index 2 must
// name Acumulada here as it does in TiposFacturacion.
inline const QStringList TextosTipoFacturacion = {
    QStringLiteral("Tipo Facturación: Todos"), QStringLiteral("Tipo Facturación: Facturación Agrupada"),
    QStringLiteral("Tipo Facturación: Facturación Acumulada"), QStringLiteral("Tipo Facturación: Facturación por albarán")};
// Positions follow Situacion in the selection: 0 all, 1 blocked, 2 not blocked. TextosSituacion
// repeats them in that order.
inline const QStringList Situaciones = {QStringLiteral("  Todos"), QStringLiteral("  Bloqueados"), QStringLiteral("  No Bloqueados")};
inline const QStringList TextosSituacion = {QStringLiteral("Situación: Todos"), QStringLiteral("Situación: Bloqueados"),
                                            QStringLiteral("Situación: No Bloqueados")};
inline const QString OrdenadoPor = QStringLiteral("Ordenado Por: ");
// Position 0 orders by code and 1 by name, the two values of OrdenadoPor in the selection.
inline const QStringList Ordenes = {QStringLiteral("Código"), QStringLiteral("Nombre")};
inline const QString TipoListadoClientesTipos = QStringLiteral("  Por Clientes y Tipos de Artículos");
inline const QString ErrorConsulta = QStringLiteral("Error en la consulta");
// Ends in "Error: " with a trailing space so that the failure's own message can be put straight
// after it.
inline const QString ErrorConsultaTexto = QStringLiteral(
    "Se produjo un error al realizar la consulta, asegurese de que las opciones son las correctas. Error: ");
inline const QString FicheroRejilla = QStringLiteral("ListadoBonificacionesClientes.ini");
inline const QString EmisionAlbaranes = QStringLiteral("Emisión de Albaranes");
inline const QString TituloEmision = QStringLiteral(" Emisión de Albaranes de Bonificación ");
inline const QString CabeceraEmision = QStringLiteral("Seleccione los datos para generar las Bonificaciones");
inline const QString SerieEmision = QStringLiteral(" Serie para los Albaranes de Bonificación ");
inline const QString AlmacenEmision = QStringLiteral(" Almacén para los Albaranes de Bonificación ");
inline const QString FaltaSerieAlmacen = QStringLiteral("Debe seleccionar una Serie y un Almacén para los Albaranes de Bonificación");
inline const QString Generados = QStringLiteral("Albaranes de Bonificación GENERADOS");

// Our own: issuing tells what really happened.
inline const QString EmitiendoCliente = QStringLiteral("Emitiendo las bonificaciones del cliente %1");
// Another clerk had the customer's accruals or the series in hand.
inline const QString ClienteOcupado = QStringLiteral("Sus bonificaciones o la serie de albaranes");
inline const QString NingunoGenerado = QStringLiteral("No se ha generado ningún Albarán de Bonificación");
// Ends in a colon because the failed customers are listed after it. The promise that nothing of
// theirs was saved rests on each customer being issued as one unit of work.
inline const QString ClientesConError = QStringLiteral("No se han podido generar los albaranes de estos clientes (no se ha grabado nada de ellos):");
inline const QString ClientesYaEmitidos = QStringLiteral("Sin bonificaciones pendientes en el periodo (ya emitidas), no se ha generado nada para:");
inline const QString EmisionDetenida = QStringLiteral("Emisión detenida por el usuario: no se han emitido los clientes siguientes.");
inline const QString ListadoVacio = QStringLiteral("No hay bonificaciones listadas que emitir: obtenga antes el listado.");
// Takes three arguments, and QString::arg fills the lowest mark first, so they must be given in
// the order the sentence shows them.
inline const QString PeriodoDelListado = QStringLiteral("Se emiten las bonificaciones del periodo del listado: %1 - %2 (%3).");
}
