/*
 * Holds the Spanish texts for the load screen and for the bar-code validation as shared constants
 * that other code shows, joins or fills in. They are inline variables, so several sources can
 * include the header and still share one object for each text. Texts with %1 and %2 are templates
 * for QString::arg; the rest are shown or extended as they stand. The failure messages also
 * promise the user what state the data is in, so the code that shows them has to have made that
 * true first.
 */
#pragma once
// Every text of the load screen ("Mantenimiento Repartos") and of the bar-code
// validation of a load's delivery notes, together.
#include <QString>

namespace MensajesLiquidacionRepartos {
// Load screen.
inline const QString Titulo = QStringLiteral("Liquidación de los Repartos de Mercancías");
inline const QString Cabecera = QStringLiteral("Mantenimiento Repartos");
inline const QString BotonGenerar = QStringLiteral("Generar/Imprimir Albaranes");
inline const QString BotonValidar = QStringLiteral("> Validar Liquidación");
inline const QString BotonLecturaEan = QStringLiteral("  Lectura EAN ");
inline const QString BotonBuscar = QStringLiteral(" Buscar Reparto");
inline const QString BotonImprimir = QStringLiteral(" Imprimir");
inline const QString BotonBorrar = QStringLiteral(" Borrar");
inline const QString AlbaranesGenerados = QStringLiteral("Albaranes Generados");
inline const QString FacturasGeneradas = QStringLiteral("Facturas Generadas");
inline const QString PedidosTotales = QStringLiteral("Nº Pedidos Totales");
inline const QString AlbaranesTotales = QStringLiteral("Nº Albaranes Totales");
inline const QString ExcesoCapacidad = QStringLiteral("Exceso Capacidad");
inline const QString PaginaPedidos = QStringLiteral("Pedidos");
inline const QString PaginaAcumulado = QStringLiteral("Acumulado");
inline const QString PaginaAlbaranes = QStringLiteral("Albaranes");
// Differs from PaginaAcumulado by one letter, in name and in text alike. Swapping the two compiles
// without complaint, so check which page is meant.
inline const QString PaginaAcumulados = QStringLiteral("Acumulados");
inline const QString ListadoCarga = QStringLiteral("Listados de Carga");
inline const QString ListadoRuta = QStringLiteral("Listados de Ruta");
inline const QString ListadoLiquidacion = QStringLiteral("Listados de Liquidación");
// The report codes are text, not numbers, and the three differ in a single digit, so a mix-up is
// hard to spot by eye.
inline const QString CodigoListadoCarga = QStringLiteral("11001021");
inline const QString CodigoListadoRuta = QStringLiteral("11001031");
inline const QString CodigoListadoLiquidacion = QStringLiteral("11001041");
// Header fields; the assistants are shown and hidden with "+ info" / "- info".
inline const QString CampoPreventa = QStringLiteral("Preventa");
inline const QString CampoConductor = QStringLiteral("Conductor");
// One template serves for several assistants: filled with 1 it reads "Ayudante 1", with 2
// "Ayudante 2".
inline const QString CampoAyudante = QStringLiteral("Ayudante %1");
inline const QString CampoRuta = QStringLiteral("Ruta");
inline const QString CampoOrigen = QStringLiteral("ORIGEN (Principal)");
inline const QString CampoDestino = QStringLiteral("DESTINO (Camión)");
inline const QString MasInfo = QStringLiteral("+ info");
inline const QString MenosInfo = QStringLiteral("- info");

// Loading confirmation.
inline const QString TituloResumen = QStringLiteral("Resumen del Reparto a Generar e Imprimir Albaranes");
inline const QString NumeroReparto = QStringLiteral("Nº Reparto:");
inline const QString PedidosAGenerar = QStringLiteral("Pedidos a Generar");
inline const QString Ruta = QStringLiteral("Ruta:");
inline const QString Importe = QStringLiteral("Importe:");
// A number mask, not a template for arg(): it has no %1. A # shows a digit when there is one and a
// 0 forces it, so 0.5 keeps its leading zero and both decimals.
inline const QString MascaraImporte = QStringLiteral("#,##0.00 €");
// In a Qt button the & makes the next letter the shortcut, here Alt+G, and is not drawn. The
// leading blank belongs to the text, so a comparison with the caption must include it.
inline const QString BotonGenerarResumen = QStringLiteral(" &Generar e Imprimir Albaranes");
inline const QString BotonCerrarResumen = QStringLiteral(" &Cerrar");
inline const QString TituloSerie = QStringLiteral("Seleccione la Serie para el Parte de Carga ");
inline const QString BotonAceptarSerie = QStringLiteral("Aceptar");

// Goods settlement, deletion, note lines.
inline const QString NoCargado = QStringLiteral("\r\nEl Reparto no está EN ESTADO \"Cargado en el Camión\"...");
inline const QString EliminarReparto = QStringLiteral("¿Seguro que desea eliminar el reparto?");
inline const QString BorrarLinea = QStringLiteral("¿Confirma el Borrado de la Línea?");
inline const QString ErrorCalculoAlbaran = QStringLiteral("Error en CalculoAlbaranLineasVenta ...");

// Our own: what the user is told where the old way left things half done.
inline const QString CargaNoConfirmada =
    QStringLiteral("No se ha confirmado la carga del reparto %1.\r\nNo se ha grabado nada: el reparto sigue \"Pendiente de Cargar\" "
                   "y no se ha movido stock.\r\n\r\n%2");
// %1 is the load number and %2 the detail of the failure. Show it after the work has been rolled
// back, because it states that lines and totals are as they were. If the markers are filled one by
// one, put the detail in last: a "%2" inside a text inserted earlier would be taken for the
// marker.
inline const QString RepartoNoLiquidado =
    QStringLiteral("No se ha liquidado el reparto %1.\r\nNo se ha grabado nada: el reparto sigue \"Cargado en el Camión\" "
                   "con sus líneas y totales como estaban.\r\n\r\n%2");
// Same markers as RepartoNoLiquidado: load 57 goes in %1 and the reason, after a blank line, in
// %2. It claims that nothing was deleted, so it suits a deletion undone as a whole.
inline const QString RepartoNoEliminado =
    QStringLiteral("No se ha eliminado el reparto %1.\r\nNo se ha borrado nada.\r\n\r\n%2");
// Repeats the wording of MensajesRepartos::EstadoPendiente by hand, as CargaNoConfirmada does;
// keep the three in step.
inline const QString SoloPendientesSeBorran = QStringLiteral("Sólo se puede eliminar un reparto \"Pendiente de Cargar\".");
inline const QString AlbaranFacturado =
    QStringLiteral("El albarán %1/%2 está facturado: sus líneas no se pueden modificar ni borrar.");
// Here %1 is the detail, while in the load messages above %1 is the number and %2 the detail.
// Passing a number first, as for those, would print it where the reason belongs.
inline const QString LineaNoGrabada = QStringLiteral("No se ha grabado la línea del albarán. No se ha modificado nada.\r\n\r\n%1");
inline const QString LineaNoBorrada = QStringLiteral("No se ha borrado la línea del albarán. No se ha modificado nada.\r\n\r\n%1");
// Has no marker, so it can be shown alone or go in as the detail of one of the failure messages.
inline const QString EstadoCambiado = QStringLiteral("Otro usuario ha cambiado el estado del reparto mientras tanto.");
inline const QString SinBuscador = QStringLiteral("Nº de Reparto");

// Bar-code validation.
inline const QString TituloEan = QStringLiteral("Validación EAN");
inline const QString CabeceraEan = QStringLiteral("Validación de Carga de Albaranes EAN");
inline const QString EanCarga = QStringLiteral("Validación Carga EAN");
inline const QString EanEntrega = QStringLiteral("Validación Entrega EAN");
inline const QString EanCompleto = QStringLiteral("Completo");
inline const QString CodigoBarras = QStringLiteral("Código de Barras");
inline const QString Salir = QStringLiteral("Salir");
inline const QString EstadoSinLeer = QStringLiteral("   -   ");
inline const QString EstadoExpedido = QStringLiteral("Expedicionado");
inline const QString EstadoEntregado = QStringLiteral("Entregado");
// Not the same string as EstadoSinLeer, which has three blanks on each side of the dash. A plain
// comparison tells them apart; after trimming they are equal.
inline const QString EstadoReiniciado = QStringLiteral("-");
inline const QString NoEncontrado = QStringLiteral("El albarán seleccionado no se encuentra en el reparto");
// Ends in a question, so it needs a dialog that returns an answer. With "A" and 125 it begins "El
// albarán A/125 YA SE ENCUENTRA CARGADO".
inline const QString YaCargado = QStringLiteral("El albarán %1/%2 YA SE ENCUENTRA CARGADO\r\n\r\n¿Desea cambiar su estado?");
inline const QString YaEntregado = QStringLiteral("El albarán %1/%2 YA SE ENCUENTRA ENTREGADO\r\n\r\n¿Desea cambiar su estado?");
// Ends in a blank so that the load number can be appended: adding 57 gives "COMPLETADO POR REPARTO
// Nº 57". It has no marker, so arg() would leave the number out.
inline const QString ReferenciaCompletado = QStringLiteral("COMPLETADO POR REPARTO Nº ");
// Our own: an invoiced note keeps its "ready to invoice" mark.
inline const QString EanFacturado =
    QStringLiteral("El albarán %1/%2 ya está facturado: no se puede volver a poner como no expedido.");
}
