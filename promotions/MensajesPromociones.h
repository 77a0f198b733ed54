#pragma once
// Every text the promotions show, together.
#include <QString>

namespace MensajesPromociones {
// A post the database refused: the prefix, then the database's message.
inline const QString PostErrorPromociones = QStringLiteral("tPromocionesPostError  ");
inline const QString PostErrorArticulosPromocionados = QStringLiteral("tArticulosPromocionadosPostError  ");
inline const QString PostErrorArticulosRegalados = QStringLiteral("tArticulosRegaladosPostError  ");

// Our own: rows that would block every sale of the article or give away
// what nobody meant to give.
inline const QString CantidadProporcionalNoPositiva =
    QStringLiteral("La cantidad de cajas de un artículo promocionado proporcional debe ser mayor que 0.");
inline const QString DescuentoFueraDeRango = QStringLiteral("El % de descuento debe estar entre 0 y 100.");
inline const QString DescuentoPromocionDescuentosCero =
    QStringLiteral("En una promoción por descuentos el % de descuento debe ser mayor que 0 y no mayor que 100.");
inline const QString SinPromocion = QStringLiteral("No hay ninguna promoción seleccionada.");

// ---- campaign and promotion maintenance
inline const QString TituloCampanias = QStringLiteral("Campañas");
inline const QString TituloPromociones = QStringLiteral("Promociones de Artículos");
inline const QString TituloDuplicarPromocion = QStringLiteral("Duplicar la Promoción: ");
inline const QString TituloDuplicarPromocionesCliente = QStringLiteral("Duplicar Promociones del Cliente");
inline const QString TituloCambiarPrecioRegalos = QStringLiteral(" Cambiar Precio Regalos");
inline const QString ConfirmarOCancelarPromocion = QStringLiteral("Debe confirmar o cancelar los cambios de la promoción actual,");
inline const QString AntesDeCambiarPromocion = QStringLiteral("antes de cambiar a otra promoción.");
inline const QString ErrorDuplicarPromocion = QStringLiteral("Error al duplicar la promoción: ");
inline const QString ConfirmarAntesDeDuplicar = QStringLiteral("Debe confirmar los cambios antes de poder duplicar esta promoción.");
inline const QString PreguntaOrdenar = QStringLiteral("¿ Desea Ordenar por el campo: ");
inline const QString PreguntaOrdenarAscendente = QStringLiteral(" Ascendentemente ?");
inline const QString OrdenSi = QStringLiteral("Si -> Ordena de menor a MAYOR");
inline const QString OrdenNo = QStringLiteral("No -> Ordena de MAYOR a menor");
inline const QString ConfirmarBorradoLinea = QStringLiteral("¿Confirma el Borrado de la Línea?");
inline const QString TituloCambioPrecios = QStringLiteral("Cambio de precios de artículos Regalados");
inline const QString PreguntaCambioPrecios = QStringLiteral("¿Desea continuar con el cambio de precios?");
inline const QString ProcesoCompletado = QStringLiteral("PROCESO COMPLETADO");
inline const QString AyudaCambioPrecios = QStringLiteral("Cambio masivo de precios de los artículos regalados");
inline const QString DuplicandoPromociones = QStringLiteral("Duplicando promociones...");
inline const QString TituloAyudaCampanias = QStringLiteral("Mantenimiento de las Campañas");
inline const QString TituloAyudaPromociones = QStringLiteral("Mantenimiento de las Promociones");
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
inline const QString DescuentoNoValido = QStringLiteral("El % de descuento indicado no es un número válido.");
inline const QString CodigoPromocionLargo = QStringLiteral("El código de la promoción tiene como máximo 4 caracteres.");
inline const QString CambioPreciosNoRealizado = QStringLiteral("No se ha cambiado ningún precio: ");
}
