/*
 * Holds the fixed Spanish wording of the windows, warnings and printout as inline constants, so
 * that all sources including it share one definition. Some are complete texts, some carry numbered
 * markers for QString::arg, and some end in a space or colon because a value is appended to them.
 * A change of wording must therefore keep the markers and endings that the callers build on.
 */
#pragma once
// Every text the daily warehouse movement shows, together.
#include <QString>
#include <QStringList>

namespace MensajesAlmacen {
// Main window.
inline const QString CaptionVentana = QStringLiteral("   Movimiento Diario de Almacén");
inline const QString TituloVentana = QStringLiteral("Movimiento Diario de Almacén");
// The trailing space matters: TextoMes appends the month name straight after it, giving for
// example "Mes de: MARZO".
inline const QString MesDe = QStringLiteral("Mes de: ");
// Indexed from 0 while QDate counts months from 1, so NombreMes subtracts one: March is month 3
// and reads index 2, MARZO. The names must stay in calendar order.
inline const QStringList Meses = {QStringLiteral("ENERO"),      QStringLiteral("FEBRERO"), QStringLiteral("MARZO"),
                                  QStringLiteral("ABRIL"),      QStringLiteral("MAYO"),    QStringLiteral("JUNIO"),
                                  QStringLiteral("JULIO"),      QStringLiteral("AGOSTO"),  QStringLiteral("SEPTIEMBRE"),
                                  QStringLiteral("OCTUBRE"),    QStringLiteral("NOVIEMBRE"), QStringLiteral("DICIEMBRE")};
inline const QString Almacen = QStringLiteral("Almacén");
inline const QString Fecha = QStringLiteral("Fecha");
inline const QString EliminarRegistro = QStringLiteral("Eliminar Registro");
inline const QString GenerarNuevo = QStringLiteral("Generar Nuevo");
inline const QString AyudaGenerarNuevo = QStringLiteral("Genera un nuevo Listado de los Movimientos del día indicado");
inline const QString Buscar = QStringLiteral("Buscar");
inline const QString AyudaBuscar = QStringLiteral("Busca los movimientos del día indicado");
inline const QString Seleccionar = QStringLiteral("Seleccionar");
inline const QString AyudaSeleccionar =
    QStringLiteral("Permite la selección de los datos de un Listado ya creado por distintos criterios");
inline const QString ConfirmarAjuste = QStringLiteral("Confirmar Ajuste Inventario");
inline const QString Listado = QStringLiteral("Listado");
inline const QString Excel = QStringLiteral("Excel");
inline const QString CargandoDatos = QStringLiteral("Cargando Datos...");
inline const QString FicheroRejilla = QStringLiteral("MovimientoDiarioAlmacen.ini");

// Selection window ("Generar Nuevo" and "Seleccionar").
inline const QString TituloSeleccion = QStringLiteral("  Selección Movimiento Diario de Almacén");
inline const QString TituloGenerar = QStringLiteral("Generar Movimiento Diario");
inline const QString Articulo = QStringLiteral("Artículo");
inline const QString Familia = QStringLiteral("Familia");
inline const QString Ruta = QStringLiteral("Ruta");
inline const QString Desde = QStringLiteral("Desde");
inline const QString Hasta = QStringLiteral("Hasta");
inline const QString Todos = QStringLiteral("Todos");
inline const QString Todas = QStringLiteral("Todas");
// In Qt button texts the ampersand marks the shortcut letter, so this one answers to A and
// Cancelar to C.
inline const QString Aceptar = QStringLiteral("&Aceptar");
inline const QString Cancelar = QStringLiteral("&Cancelar");

// Search window.
inline const QString TituloBuscar = QStringLiteral("  Generar Nuevo Recuento Diario");
inline const QString FechaMov = QStringLiteral("Fecha Mov.");
// Shown both when generating and when searching, for a blank warehouse code or for a date that is
// missing or equal to the zero date.
inline const QString FaltaAlmacenFecha = QStringLiteral("Debe seleccionar el Almacén y la fecha de Recuento");

// Series window.
inline const QString TituloSerie = QStringLiteral(" Seleccionar la Serie para los Partes de Almacén");
inline const QString PanelParte = QStringLiteral("Parte de Almacén (Ajuste de Inventario)");
inline const QString TipoMovimiento = QStringLiteral("Tipo de Movimiento:");
inline const QString AusteInventario = QStringLiteral("Auste de Inventario (A)");
inline const QString Serie = QStringLiteral("Serie");
inline const QString Referencia = QStringLiteral("Referencia");
inline const QString Notas = QStringLiteral("Notas");
inline const QString FechaHora = QStringLiteral("Fecha y Hora");
inline const QString AceptarSalir = QStringLiteral("&Aceptar/Salir ");
inline const QString FaltaSerie = QStringLiteral("Debe Seleccionar obligatoriamente una Serie.");
// AceptarSerie reaches this only after the series has passed; it covers a blank warehouse code and
// also one that finds no warehouse.
inline const QString FaltaAlmacenAjuste = QStringLiteral("Debe Seleccionar obligatoriamente el Almacén del Ajuste de Inventario.");

// Generation and search of a day.
inline const QString YaExiste = QStringLiteral("\r\n\r\n\r\nYa existe un Listado del Movimiento seleccionado del día (%1) en el Almacén: (%2)");
// As in YaExiste, %1 takes the day as dd/MM/yyyy and %2 the warehouse code. QString::arg replaces
// the lowest marker left, so the chained calls must pass the day first.
inline const QString NoExiste = QStringLiteral("\r\n\r\n\r\nNo existe un Listado del Movimiento seleccionado al día (%1) en el Almacén: (%2)");
inline const QString ErrorConsulta = QStringLiteral("Error en la consulta");
// Ends in "Error: " because GenerarNuevo appends the text of the exception.
inline const QString ErrorConsultaTexto = QStringLiteral(
    "\r\nSe produjo un error al realizar la consulta, asegurese de que las opciones son las correctas. Error: ");

// Deleting a day.
inline const QString AvisoBorrado = QStringLiteral("¡¡ AVISO DE BORRADO !!");
// Has no marker: EliminarDia appends the date at the very end, so "DIA: " must stay last.
inline const QString TextoBorrado = QStringLiteral(
    "\r\n\r\n\r\nVa a proceder a la Eliminación del Listado.\r\n\r\nEstas seguro de eliminar el Listado completo del DIA: ");
// Shown when BorrarMovimientoDiario refuses because a row is linked to a movement; the listing is
// left whole, and the text tells the user to delete the inventory parts first.
inline const QString NoBorrable = QStringLiteral(
    "\r\n\r\n\r\nEl Listado no puede ser borrado, existen movimientos ligados al mismo.\r\n\r\nBorrar el/los Parte/s de "
    "Inventario para poder continuar con esta eliminación.");

// Adjustment confirmation.
inline const QString PreguntaConfirmar =
    QStringLiteral("Desea Comfirmar los cambios y generar los Partes de Almacén correspondientes");
inline const QString ProgresoArticulo = QStringLiteral("\t\nArtículo: %1 - %2");
inline const QString Aviso = QStringLiteral("Aviso");
inline const QString SinEnlace = QStringLiteral("No se ha realizado correctamente el enlace con los Movimientos de Almacén");
inline const QString ErrorNumeroParte = QStringLiteral("Error al buscar número de Parte ...");

// Our own: the sound behaviour where the old one could adjust stock twice.
inline const QString FalloFila = QStringLiteral(
    "No se ha podido ajustar el artículo %1 - %2: no se ha grabado nada de su bloque de artículos.\r\n"
    "Ese bloque y los artículos siguientes quedan sin ajustar y se ajustarán al volver a confirmar.\r\n\r\n%3");
inline const QString SinAjustes = QStringLiteral(
    "No queda ningún ajuste pendiente de confirmar en este Listado: no se ha generado ningún Parte de Almacén.");
// Two clerks on the same day: the second is told what is busy.
inline const QString SerieOcupada = QStringLiteral("El contador de partes de la serie");
// A noun phrase with no verb, like SerieOcupada, so neither is a full message by itself.
inline const QString ArticuloOcupado = QStringLiteral("El artículo %1 - %2 de este listado");
// Promises that confirmed work stays, which rests on confirming in blocks: with FilasPorBloque at
// 100, a stop in the third block keeps the first two and leaves the rest pending.
inline const QString DiaOcupado = QStringLiteral(
    "No se ha terminado de confirmar el listado.\r\n%1\r\n\r\nLo ya confirmado queda grabado; lo demás se ajustará al volver a confirmar.");
inline const QString FalloParte = QStringLiteral("No se ha creado el parte de ajuste: no se ha grabado nada.\r\n\r\n%1");

// Printout.
inline const QString TituloListado = QStringLiteral("MOVIMIENTO DIARIO DE ALMACEN:");
inline const QString AlmacenListado = QStringLiteral("ALMACEN:");
// This label and the two after it end in a space, ready for a value; the two above stop at the
// colon, so a value joined to them needs its own gap.
inline const QString FechaImpresion = QStringLiteral("Fecha Impresión: ");
inline const QString Hora = QStringLiteral("Hora: ");
inline const QString Usuario = QStringLiteral("Usuario: ");
}
