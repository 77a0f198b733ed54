/*
 * Gathers the texts of load maintenance, the two document-kind codes and one function that builds
 * a question from its arguments. Some constants are whole messages, some are templates for
 * QString::arg, and some are fragments that the caller joins with figures and closes. The blanks
 * and open parentheses at the ends of the fragments are therefore part of how they work. Several
 * messages quote a button or another constant by hand, so a change of wording has to be followed
 * through.
 */
#pragma once
// Every text of load maintenance: documents added to and taken out of a
// load, the searches, the shortages and their windows.
#include <QString>

namespace MensajesMantenimiento {
// Document kinds.
inline const QString Pedido = QStringLiteral("PV");
// Like Pedido, a code that selects the kind of document, not a caption to translate.
// TMantenimientoReparto writes "PV" and "AV" again as literals in its searches by series and
// number, so a change here would not reach those.
inline const QString Albaran = QStringLiteral("AV");

// Removals.
inline const QString QuitarPedido = QStringLiteral("¿Seguro que desea quitar este Pedido del reparto?");
inline const QString QuitarAlbaran = QStringLiteral("¿Seguro que desea quitar este Albarán del reparto?");
inline const QString TituloReparto = QStringLiteral("Mantenimiento de Repartos");

// Linked delivery notes.
inline const QString TituloEnlazados = QStringLiteral("Albaranes Enlazados");
inline const QString CabeceraEnlazados = QStringLiteral("Albaranes Enlazados al Pedido");
// Names the button whose caption is Aceptar; if that caption changes, so must this hint.
inline const QString IndicacionEnlazados = QStringLiteral("Seleccione los albaranes y pulse Aceptar");
inline const QString Seleccionar = QStringLiteral("Seleccionar");
inline const QString Aceptar = QStringLiteral("&Aceptar");

// Document searches.
inline const QString TituloBuscarPedido = QStringLiteral("Buscar Pedido Pendiente de Repartir");
inline const QString SubtituloBuscarPedido = QStringLiteral("Busca entre los pedidos pendientes de repartir");
inline const QString TecleePedido = QStringLiteral("Teclee el Nº de Pedido y pulse ENTER");
// One message covers two cases because the search result does not separate them:
// DocumentoEncontrado has Id 0 both for no such order and for one already in a load.
inline const QString PedidoNoEncontrado = QStringLiteral("No se ha encontrado el Pedido o ya tiene asignado un reparto.");
inline const QString TituloBuscarAlbaran = QStringLiteral("Buscar Albaran Pendiente de Repartir");
inline const QString SubtituloBuscarAlbaran = QStringLiteral("Busca entre los albaranes pendientes de repartir");
inline const QString TecleeAlbaran = QStringLiteral("Teclee el Nº de Albaran y pulse ENTER");
inline const QString AlbaranNoEncontrado = QStringLiteral("No se ha encontrado el Albaran o ya tiene asignado un reparto.");

// Load search.
inline const QString TituloBuscarReparto = QStringLiteral("Buscar Reparto");
// These three labels are worded differently from the state names in MensajesRepartos, so matching
// one set against the other finds nothing.
inline const QString EstadoPendientes = QStringLiteral("Pendientes de carga");
inline const QString EstadoCargados = QStringLiteral("Cargados");
inline const QString EstadoLiquidados = QStringLiteral("Liquidados (Cerrado/Entregado)");
// Stops at an open parenthesis: the caller adds the count and the closing one. For 4 loads the
// finished caption is " PENDIENTES DE CARGA (4)".
inline const QString BotonPendientes = QStringLiteral(" PENDIENTES DE CARGA (");
inline const QString BotonCargados = QStringLiteral(" CARGADOS (");
inline const QString NumeroRepartos = QStringLiteral("Nº Repartos:");
inline const QString SoloBarriles = QStringLiteral("Es reparto SOLO BARRILES");

// Incidences.
inline const QString TituloIncidencias = QStringLiteral("Incidencias en la Carga del Reparto");
inline const QString PaginaResumen = QStringLiteral("Resumen");
inline const QString PaginaDetalle = QStringLiteral("Detalle");
inline const QString BotonReasignar = QStringLiteral("Reasignar Artículos/Faltas");
inline const QString BotonModificarCantidad = QStringLiteral("Modificar Cantidad Linea");
inline const QString TituloSinLinea = QStringLiteral("No hay ninguna línea seleccionada");
// Refers to the blue grid, so the advice holds as long as the grid where lines are ticked keeps
// that colour.
inline const QString SinLinea = QStringLiteral("No ha marcado ninguna línea de Pedido para modificar.\r\n\r\n"
                                               "Marque una línea en la rejilla azul para modificar la cantidad de la misma.");

// Quantity window.
inline const QString TituloCantidad = QStringLiteral("Cambiar la cantidad PEDIDA de la línea del pedido de venta seleccionado.");
inline const QString ErrorCalculoPedido = QStringLiteral("Error en CalculoPedidoLineasVenta ...");
inline const QString NoServidas = QStringLiteral("  (Unidades NO SERVIDAS:  ");
// Joined with Kilos when two quantities are reported; NoServidas is for units alone. With 2 units
// and 2,5 kilos the pieces give "  (NO SERVIDO:  Unidades  2   Kilos  2,5", and the parenthesis is
// still to be closed. The blanks are what separates words from figures.
inline const QString NoServido = QStringLiteral("  (NO SERVIDO:  Unidades  ");
inline const QString Kilos = QStringLiteral("   Kilos  ");
// Our own: a typed quantity that is not a number, or below nothing, or more
// than the line asked for.
inline const QString CantidadNoNumerica = QStringLiteral("La cantidad «%1» no es un número válido.");
// Zero is not covered by this text: a quantity of 0 is not negative.
inline const QString CantidadNegativa = QStringLiteral("La cantidad no puede ser negativa.");
// %1 is the new quantity and %2 the ordered one; swapped, the sentence would say the opposite.
// Typing 9 for a line of 8 fits the message, typing 8 does not, since equal is not greater.
inline const QString CantidadMayor =
    QStringLiteral("La nueva cantidad (%1) no puede ser mayor que la cantidad pedida de la línea (%2).");
// The order notes cannot take more text: what is added is cut and marked.
inline const QString MarcaCorte = QStringLiteral("[...]");
// The mark at the end is typed here again and not taken from MarcaCorte, so both must change
// together or the user is told of a mark that the notes do not have.
inline const QString NotasRecortadas =
    QStringLiteral("Las notas del pedido %1/%2 no admiten más texto: la anotación se ha recortado y termina en \"[...]\".");

// Reassignment.
inline const QString TituloReasignar = QStringLiteral("Reasignar Artículos con Faltas");
inline const QString BotonRepartoAutomatico = QStringLiteral("Reparto Automático");

// Article replacement.
inline const QString TituloCambioArticulo = QStringLiteral("  Cambio Artículo");
inline const QString BotonAplicarSeleccion = QStringLiteral("Aplicar Selección");
inline const QString BotonCambiarArticulo = QStringLiteral("Cambiar Artículo");
inline const QString TituloConfirmacion = QStringLiteral("Aviso Confirmación");
// Builds the question by joining pieces instead of using arg(), so a percent sign in an article
// name stays as it is. The first five parameters are all strings: the old article comes first,
// then the new one, and the compiler will not notice if they are swapped.
inline QString ConfirmarCambioArticulo(const QString &codigoViejo, const QString &nombreViejo, const QString &codigoNuevo,
                                       const QString &nombreNuevo, const QString &serie, int numero)
{
    // The first CR LF ends the line and the second leaves a blank one. As the message also begins
    // with it, the text starts lower in the dialog.
    const QString dos = QStringLiteral("\r\n\r\n");
    // With series "A" and number 12500 the last line reads " En el pedido Nº: A  -  12500";
    // QString::number adds no thousands separator.
    return dos + QStringLiteral("Va a proceder a sustituir el artículo: ") + dos + QStringLiteral("Código: ") + codigoViejo
        + QStringLiteral("  -  ") + nombreViejo + dos + QStringLiteral(" Por el siguiente : ") + codigoNuevo
        + QStringLiteral("  -  ") + nombreNuevo + dos + QStringLiteral(" En el pedido Nº: ") + serie + QStringLiteral("  -  ")
        + QString::number(numero);
}
// %1 takes the kind that was passed in, so an empty kind leaves nothing after the colon.
inline const QString DocumentoNoValido = QStringLiteral("Tipo de documento no válido: %1");
}
