/*
 * Supplies the state names of a load and the texts used while loads are generated, from missing
 * fields to orders that changed or were locked meanwhile. Most are finished sentences or
 * QString::arg templates, while a few are openings that the caller completes. Some names, such as
 * TituloResumen and CantidadNegativa, also exist in the other message namespaces, so qualify them:
 * with using directives for both namespaces, the bare name is ambiguous and does not compile.
 */
#pragma once
// Every text the delivery loads show, together.
#include <QString>

namespace MensajesRepartos {
// Load states.
inline const QString EstadoPendiente = QStringLiteral("Pendiente de Cargar");
// MensajesLiquidacionRepartos quotes this name inside its own messages, so renaming the state here
// means editing those too.
inline const QString EstadoCargado = QStringLiteral("Cargado en el Camión");
inline const QString EstadoLiquidado = QStringLiteral("Reparto Liquidado");

// Load generation window.
inline const QString TituloVentana = QStringLiteral("Distribución y Repartos - Generación de repartos");
inline const QString TituloGeneracion = QStringLiteral("Generación de Repartos");
inline const QString TituloMas = QStringLiteral("Selección sobre Reparto de Mercancías");
inline const QString TituloResumen = QStringLiteral("Resumen del Reparto a Generar");
inline const QString NumeroReparto = QStringLiteral("Nº Reparto:");
// The 30 is fixed in the text, so the check that shows it must use the same limit: 31 orders fit
// the wording, 30 do not.
inline const QString MasDe30Pedidos = QStringLiteral("Se van a cargar más de 30 pedidos");
inline const QString ExcesoCapacidad = QStringLiteral("Exceso de capacidad");
inline const QString BotonGenerarResumen = QStringLiteral(" &Generar Reparto");
inline const QString BotonCerrarResumen = QStringLiteral(" &Cerrar");
inline const QString FaltaConductor = QStringLiteral("Debe seleccionar un Conductor para el reparto.");
inline const QString FaltaOrigen = QStringLiteral("Debe seleccionar el Almacén de Origen para el reparto.");
inline const QString FaltaDestino = QStringLiteral("Debe seleccionar el Almacén de Destino (Camión) para el reparto.");
inline const QString FaltaRuta = QStringLiteral("Debe seleccionar la Ruta para el reparto.");
inline const QString ClienteBloqueado = QStringLiteral("Cliente Boqueado: ");
// Ends in a blank because the reference is appended straight after it.
inline const QString RefBloqueo = QStringLiteral("Ref. Bloqueo: ");
inline const QString HayClientesBloqueados = QStringLiteral("Revise la lista de pedidos, hay clientes bloqueados que no se han podido seleccionar");
inline const QString QuitarPedido = QStringLiteral("¿Seguro que desea quitar este Pedido del reparto?");
// A file name, not a text for the user. It has no folder, so used as it stands it resolves against
// the working directory.
inline const QString FicheroRejilla = QStringLiteral("GenerarRepartoCabecera.ini");

// Our own: the sound behaviour where the old one lost or doubled goods.
inline const QString PedidoEnRepartoCargado =
    QStringLiteral("El pedido %1/%2 ya está en el reparto %3, que está cargado o liquidado: no se ha incluido en este reparto.");
// Another user had one of the chosen orders (or its lots, its stock) in
// hand: nothing of the load was written.
inline const QString PedidoOcupado = QStringLiteral("El pedido %1 / %2 (o el stock y los lotes de sus artículos)");
// Like PedidoOcupado, a subject without a verb: it has to be completed by the sentence it goes
// into. This one names no order, for when it is not known which was locked.
inline const QString PedidosOcupados = QStringLiteral("Alguno de los pedidos elegidos (o el stock y los lotes de sus artículos)");
// %1/%2 identify the order that failed and %3 gives the reason. It says nothing was saved, so the
// orders handled before the failing one must have been undone as well.
inline const QString RepartoNoGenerado =
    QStringLiteral("No se ha generado el reparto: ha fallado el pedido %1/%2.\r\nNo se ha grabado nada.\r\n\r\n%3");
// Here %1 is the load number and the reason is %2, unlike RepartoNoGenerado, where the reason is
// %3.
inline const QString CabeceraNoGrabada =
    QStringLiteral("No se ha generado el reparto: no se ha podido grabar la cabecera del reparto %1.\r\nNo se ha grabado nada.\r\n\r\n%2");
inline const QString CantidadNegativa = QStringLiteral("La cantidad no puede ser negativa.");
// The limit is what is still to be served, not what was ordered: with 10 ordered and 4 served, 6
// is within it and 7 is not.
inline const QString CantidadMayorQuePendiente =
    QStringLiteral("La cantidad a albaranar (%1) no puede ser mayor que la cantidad pendiente de servir de la línea (%2).");
// Another user changed the ticked orders after they were listed.
inline const QString PedidoEnOtroReparto =
    QStringLiteral("El pedido %1/%2 está ahora en el reparto %3: otro usuario lo ha cambiado después de listarlo.");
// %3 is the load the order has left, while in PedidoEnOtroReparto it is the load the order is in
// now.
inline const QString PedidoFueraDeReparto =
    QStringLiteral("El pedido %1/%2 ya no está en el reparto %3: otro usuario lo ha cambiado después de listarlo.");
inline const QString PedidoBorrado = QStringLiteral("El pedido %1/%2 ya no existe: otro usuario lo ha borrado después de listarlo.");
// %1 takes the explanation already filled in, such as PedidoBorrado with its series and number.
// The button named at the end must carry exactly that caption for the advice to make sense.
inline const QString PedidosCambiados =
    QStringLiteral("No se ha generado el reparto. No se ha grabado nada.\r\n\r\n%1\r\n\r\n"
                   "Pulse \"Actualizar Selección\" para ver los pedidos como están ahora.");
// %1 says which text is meant and %2 shows the character that cannot be stored, so the user knows
// what to remove.
inline const QString TextoNoRepresentable = QStringLiteral("El texto de %1 contiene el carácter «%2», que la base de datos no puede guardar.");
inline const QString SinPedidosSeleccionados = QStringLiteral("No hay pedidos seleccionados para el reparto.");
}
