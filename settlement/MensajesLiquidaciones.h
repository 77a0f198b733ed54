/*
 * Holds the texts and number masks of the settlement windows and of its confirmation. Some are
 * complete messages, others are pieces that the caller joins to a value, so spaces and line breaks
 * at their ends belong to the text. Markers %1 and %2 are filled with QString::arg, and their
 * order must match the calls. The variables are inline, so the program has one copy of each
 * however many sources include them.
 */
#pragma once
// Every text of the economic settlement of loads, byte for byte.
#include <QString>

namespace MensajesLiquidaciones {
inline const QString TituloVentana = QStringLiteral("Mantenimiento Liquidaciones");
inline const QString NombreVentana = QStringLiteral("Liquidación Económica de los Repartos");
inline const QString TituloBuscar = QStringLiteral("Seleccione la Liquidación");
inline const QString NombreBuscar = QStringLiteral("Buscar Liquidación");
inline const QString TituloCaja = QStringLiteral("Seleccionar Transacciones Caja");
inline const QString TituloAnadir = QStringLiteral("Seleccionar Albaranes");
inline const QString NombreAnadir = QStringLiteral("Añadir Albaranes");

inline const QString Aviso = QStringLiteral("Aviso");
// Title of the yes or no question, where Aviso titles the plain notices.
inline const QString Confirmar = QStringLiteral("Confirmar");
inline const QString TotalesDistintos = QStringLiteral(
    "\r\n\r\nDeben coincidir el total de la liquidación y el total a cobrar para poder confirmar la liquidación.");
inline const QString FaltanDefectos = QStringLiteral(
    "\r\n\r\nDebe de tener seleccionado el Banco y la Forma de Pago por Defecto.\r\n");
inline const QString PreguntaConfirmar = QStringLiteral(
    "\r\n\r\n¿Seguro que deseas confirmar la liquidación y generar los cobros de los albaranes seleccionados?");
// Shown both when the note lacks its client or its own id and when inserting the advance gives no
// movement.
inline const QString AnticipoNoAnadido = QStringLiteral("Aviso. No se pudo añadir el anticipo. Error IdCliente");
inline const QString NumeroVtosIncorrecto = QStringLiteral("El número de vtos. introducido es incorrecto.");
inline const QString ErrorGiros = QStringLiteral("Error al rehacer los giros de Factura");
// Observations of each collection: the default text, then this and the note.
inline const QString CobroAlbaran = QStringLiteral(" Cobro Alb. Nº. ");

inline const QString LiquidacionCerrada = QStringLiteral("LIQUIDACION CERRADA");
inline const QString RegistrosPendientes = QStringLiteral("Registros pendientes seleccionar: ");
inline const QString RegistrosSeleccionados = QStringLiteral("Registros seleccionados: ");
// This one and the next end in an open parenthesis: whoever shows them adds what follows and
// closes it.
inline const QString PtesLiquidar = QStringLiteral("  PTES. DE LIQUIDAR (");
inline const QString Liquidadas = QStringLiteral(" LIQUIDADAS (");
inline const QString MascaraEuros = QStringLiteral("#,##0.00 '€'");
inline const QString MascaraImporte = QStringLiteral("#,##0.00");

// What the module adds where the settlement would otherwise be changed
// behind the user's back.
inline const QString YaCerrada = QStringLiteral("\r\n\r\nLa liquidación ya está cerrada: no se puede modificar.");
inline const QString TransaccionOcupada = QStringLiteral(
    "\r\n\r\nLa transacción de caja nº %1 ya pertenece a otra liquidación. No se ha modificado nada.");
inline const QString AlbaranYaListado = QStringLiteral("\r\n\r\nEl albarán %1 ya está en la lista.");
// %1 is the note and %2 the text of the error that stopped it.
inline const QString CobroNoRealizado = QStringLiteral(
    "\r\n\r\nNo se ha confirmado la liquidación: falló el cobro del albarán %1.\r\nNo se ha cobrado ningún albarán.\r\n\r\n%2");
// Two clerks at once: the confirmation reads each note again under lock.
inline const QString CobradoEnOtra = QStringLiteral(
    "\r\n\r\nEl albarán %1 ya se ha cobrado en la liquidación %2 después de cargarlo en esta lista.\r\n"
    "No se ha confirmado la liquidación ni se ha cobrado ningún albarán: vuelva a cargar los albaranes.");
// Used when the note's figures changed but no other settlement can be named.
inline const QString CobradoFuera = QStringLiteral(
    "\r\n\r\nEl albarán %1 ya se ha cobrado en otro lugar después de cargarlo en esta lista.\r\n"
    "No se ha confirmado la liquidación ni se ha cobrado ningún albarán: vuelva a cargar los albaranes.");
inline const QString AlbaranBorrado = QStringLiteral(
    "\r\n\r\nEl albarán %1 ya no existe.\r\nNo se ha confirmado la liquidación ni se ha cobrado ningún albarán.");
inline const QString AlbaranesEnOtras = QStringLiteral(
    "\r\n\r\nEstos albaranes están en otra liquidación abierta y no se han cargado:\r\n");
// One line of the list that follows AlbaranesEnOtras: %1 is the note, %2 the settlement holding
// it.
inline const QString AlbaranDeOtra = QStringLiteral("%1 (liquidación %2)");
// Only the name of what is locked, not a sentence; it is handed to RegistroOcupado, like the next
// one.
inline const QString AlbaranOcupado = QStringLiteral("El albarán %1 (o su factura)");
inline const QString LiquidacionOcupada = QStringLiteral("La liquidación %1");
// %2 is the excess as a positive amount with its euro sign already added: 5.00 collected beyond
// what was due arrives as that figure, not as -5.00.
inline const QString NadaQueCobrar = QStringLiteral(
    "\r\n\r\nEl albarán %1 no se ha cobrado: su factura ya está cobrada de más (%2). "
    "Para devolver dinero escriba un importe negativo en \"A Cobrar\".");
inline const QString SinLiquidacion = QStringLiteral("\r\n\r\nNo hay ninguna liquidación seleccionada.");
}
