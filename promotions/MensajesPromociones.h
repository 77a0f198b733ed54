/*
 * Holds the Spanish texts of the promotion windows as constants in one namespace; being inline,
 * each is a single object shared by the whole program however many sources include the header.
 * Some are complete sentences or titles, others are fragments to be joined at run time with a
 * value or with another fragment. Spaces at either end are therefore part of the text, and
 * trimming them changes what the user reads. The texts are plain literals that do not pass through
 * Qt's translation, so a change of wording here is a change of wording on screen.
 */
#pragma once
// Every text the promotions show, together.
#include <QString>

namespace MensajesPromociones {
// A post the database refused: the prefix, then the database's message.
inline const QString PostErrorPromociones = QStringLiteral("tPromocionesPostError  ");
// The two trailing spaces separate the prefix from the message that follows it; without them the
// two would run together.
inline const QString PostErrorArticulosPromocionados = QStringLiteral("tArticulosPromocionadosPostError  ");
inline const QString PostErrorArticulosRegalados = QStringLiteral("tArticulosRegaladosPostError  ");

// Our own: rows that would block every sale of the article or give away
// what nobody meant to give.
inline const QString CantidadProporcionalNoPositiva =
    QStringLiteral("La cantidad de cajas de un artículo promocionado proporcional debe ser mayor que 0.");
// Both ends are allowed by this wording: 0 and 100 are fine, -1 and 101 are not. The text for
// discount promotions below is stricter and excludes 0.
inline const QString DescuentoFueraDeRango = QStringLiteral("El % de descuento debe estar entre 0 y 100.");
inline const QString DescuentoPromocionDescuentosCero =
    QStringLiteral("En una promoción por descuentos el % de descuento debe ser mayor que 0 y no mayor que 100.");
inline const QString SinPromocion = QStringLiteral("No hay ninguna promoción seleccionada.");

// ---- campaign and promotion maintenance
inline const QString TituloCampanias = QStringLiteral("Campañas");
// ConsultaSoloAbiertas, at the end, quotes this title word for word to send the user to that
// window; change both together.
inline const QString TituloPromociones = QStringLiteral("Promociones de Artículos");
inline const QString TituloDuplicarPromocion = QStringLiteral("Duplicar la Promoción: ");
inline const QString TituloDuplicarPromocionesCliente = QStringLiteral("Duplicar Promociones del Cliente");
inline const QString TituloCambiarPrecioRegalos = QStringLiteral(" Cambiar Precio Regalos");
// First half of the two-line warning given when PuedeCambiarPromocion refuses a move. It ends in a
// comma because the sentence goes on in AntesDeCambiarPromocion, so neither half reads well alone.
inline const QString ConfirmarOCancelarPromocion = QStringLiteral("Debe confirmar o cancelar los cambios de la promoción actual,");
inline const QString AntesDeCambiarPromocion = QStringLiteral("antes de cambiar a otra promoción.");
// Prefix for the reason of the failure; Duplicar_Promocion returns 0 after showing it.
inline const QString ErrorDuplicarPromocion = QStringLiteral("Error al duplicar la promoción: ");
inline const QString ConfirmarAntesDeDuplicar = QStringLiteral("Debe confirmar los cambios antes de poder duplicar esta promoción.");
// Goes before the column name, and PreguntaOrdenarAscendente after it: with "Nombre" the user
// reads "¿ Desea Ordenar por el campo: Nombre Ascendentemente ?".
inline const QString PreguntaOrdenar = QStringLiteral("¿ Desea Ordenar por el campo: ");
inline const QString PreguntaOrdenarAscendente = QStringLiteral(" Ascendentemente ?");
inline const QString OrdenSi = QStringLiteral("Si -> Ordena de menor a MAYOR");
// Answering No does not cancel the sort: it means descending, the false value of Ascendente in the
// sort methods.
inline const QString OrdenNo = QStringLiteral("No -> Ordena de MAYOR a menor");
inline const QString PreguntaBorrarPromocion = QStringLiteral("¿Borrar la promoción actual?");
inline const QString ConfirmarBorradoLinea = QStringLiteral("¿Confirma el Borrado de la Línea?");
inline const QString TituloCambioPrecios = QStringLiteral("Cambio de precios de artículos Regalados");
inline const QString PreguntaCambioPrecios = QStringLiteral("¿Desea continuar con el cambio de precios?");
inline const QString ProcesoCompletado = QStringLiteral("PROCESO COMPLETADO");
inline const QString AyudaCambioPrecios = QStringLiteral("Cambio masivo de precios de los artículos regalados");
inline const QString DuplicandoPromociones = QStringLiteral("Duplicando promociones...");
inline const QString TituloAyudaCampanias = QStringLiteral("Mantenimiento de las Campañas");
inline const QString TituloAyudaPromociones = QStringLiteral("Mantenimiento de las Promociones");
// The compiler joins the adjacent literals into one string. Each paragraph ends in \r\n, while a
// piece cut in mid-sentence ends in a space, as after "Proporcional", to keep its last word apart
// from the next piece.
inline const QString TextoAyudaPromociones = QStringLiteral(
    "Una promoción necesita un código, una descripción, una campaña, una fecha de inicio y una fecha de fin.\r\n"
    "El cliente es opcional: con cliente la promoción es exclusiva de ese cliente; sin él es genérica.\r\n"
    "Los artículos promocionados llevan la cantidad mínima de venta y la marca \"Proporcional\" "
    "(p. ej. cantidad 5: con la marca, 5 o más unidades disparan la promoción; sin ella, exactamente 5).\r\n"
    "Los artículos regalados se añaden al albarán cuando se vende el artículo promocionado mientras la "
    "promoción está en vigor, a precio cero o al precio que se indique.");
inline const QString AyudaParticipaPromocion = QStringLiteral(
    "Porcentajes del total de las promociones que soportan el fabricante y el distribuidor: "
    "100 y 0 cuando el fabricante lo soporta todo.");
inline const QString AyudaGrupoPromocion = QStringLiteral(
    "La promoción se crea para cada cliente del mismo grupo de promoción, que debe estar configurado "
    "antes en los clientes.");
inline const QString RecordatorioCajas = QStringLiteral("* Habilitar CAJAS en Albaranes de Venta");
// Our own: what the gift price change refuses before it changes anything,
// and the promotion code's width the valuation listings can carry.
inline const QString PrecioNoValido = QStringLiteral("El precio indicado no es un número válido.");
// For text that cannot be read as a number, unlike DescuentoFueraDeRango, which is about a number
// outside 0 to 100. The distinction exists because CambioPrecioRegalos keeps the price and the
// discount as typed.
inline const QString DescuentoNoValido = QStringLiteral("El % de descuento indicado no es un número válido.");
inline const QString CodigoPromocionLargo = QStringLiteral("El código de la promoción tiene como máximo 4 caracteres.");
// Prefix for the reason. Its claim that no price changed relies on CambiarPrecioRegalos being all
// or nothing.
inline const QString CambioPreciosNoRealizado = QStringLiteral("No se ha cambiado ningún precio: ");

// ---- open promotions and monthly offers
inline const QString TituloPromocionesAbiertas = QStringLiteral("  Promociones Abiertas");
inline const QString TituloAltaPromocionesAbiertas = QStringLiteral("  Alta Promociones Abiertas");
inline const QString TituloSeleccionArticulos = QStringLiteral("Selección Artículos Promoción");
inline const QString TituloPromocionesMeses = QStringLiteral("Promociones Por Ventas Mínimas / Mes");
inline const QString CabeceraUnidades = QStringLiteral("UNIDADES");
inline const QString CabeceraVentaMes = QStringLiteral("PROMOCIÓN POR VENTA/MES");
inline const QString Activa = QStringLiteral("Activa");
inline const QString NoActiva = QStringLiteral("NO Activa");
// Having no customer is a valid state, the generic promotion, and not a missing value.
inline const QString SinCliente = QStringLiteral("Sin Cliente");
inline const QString SinGrupoPromocion = QStringLiteral("Sin Grupo Promoción");
inline const QString Seleccionados = QStringLiteral("Seleccionados:   ");
inline const QString AvisoConfirmacion = QStringLiteral("Aviso Confirmación");
inline const QString PreguntaConfirmarAlta = QStringLiteral("¿ Desea confirmar el Alta de la Promoción ?");
// First of three pieces, followed by the chosen grouping and FinPreguntaCargar: "¿ Desea cargar
// los datos " + "de la GAMA seleccionada" + " ?".
inline const QString PreguntaCargarDatos = QStringLiteral("¿ Desea cargar los datos ");
inline const QString DeLaFamilia = QStringLiteral("de la FAMILIA seleccionada");
// The article and the ending of "seleccionado" agree with the noun, which is why each grouping has
// its whole phrase instead of a bare word inserted in a common one.
inline const QString DelFabricante = QStringLiteral("del FABRICANTE seleccionado");
inline const QString DeLaGama = QStringLiteral("de la GAMA seleccionada");
inline const QString DeLaMarca = QStringLiteral("de la MARCA seleccionada");
inline const QString FinPreguntaCargar = QStringLiteral(" ?");
inline const QString TituloLineaPromocion = QStringLiteral("Promoción: ");
// Differs from TituloLineaPromocion only in its second trailing space, so the two do not compare
// equal.
inline const QString TituloLineaUnidades = QStringLiteral("Promoción:  ");
inline const QString CreandoCopiasGrupo = QStringLiteral("Creando la promoción para los clientes del grupo...");
// Our own: what the confirmation of a new open promotion refuses before it
// writes anything, and the query row it cannot open.
inline const QString FaltaCodigoPromocion = QStringLiteral("Debe indicar el código de la promoción.");
inline const QString FaltaNombrePromocion = QStringLiteral("Debe indicar el nombre de la promoción.");
inline const QString FaltaCampaniaPromocion = QStringLiteral("Debe indicar la campaña de la promoción.");
// Tells the user that nothing was stored and that confirming again is possible, which is true only
// if whatever the attempt had written is undone.
inline const QString AltaNoConfirmada =
    QStringLiteral("No se ha dado de alta la promoción: no se ha grabado nada. Puede corregir los datos y confirmar de nuevo.");
inline const QString ConsultaSoloAbiertas =
    QStringLiteral("Esta promoción es de cantidad: se consulta en la ventana \"Promociones de Artículos\".");
}
