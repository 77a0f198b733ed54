/*
 * Holds the Spanish wording that the installation, the export frame and the window registry show
 * or log, as inline constants that every including source shares as one object. Texts with %1, %2
 * or %3 are templates completed by the caller's arg(), so the number and meaning of the marks must
 * agree with those calls. Others are fragments joined in a set order, where a trailing space or
 * colon is part of the result.
 */
#pragma once
// Every text of the operator registry, its selection window and the export
// frame, together.
#include <QString>

namespace MensajesOperadores {
// Selection window.
inline const QString TituloSeleccion = QStringLiteral("Seleccionar Operador");
inline const QString CabeceraSeleccion = QStringLiteral("Selección de Operador para realizar Traspaso");
inline const QString PaginaOperadores1 = QStringLiteral("Operadores 1");
inline const QString PaginaOperadores2 = QStringLiteral("Operadores 2");
inline const QString BotonCerrar = QStringLiteral("Cerrar");
inline const QString BotonDatosAdicionales = QStringLiteral("Datos Adicionales de Clientes por Operador");
inline const QString BotonAyuda = QStringLiteral("Ayuda");
// The line break splits the caption over two lines of the button.
inline const QString BotonDocumOperador = QStringLiteral("Docum.\nOperador");
inline const QString BotonInstalar = QStringLiteral("Actualizar Base de Datos");

// Installation.
inline const QString TituloInstalacion = QStringLiteral("Actualización Base de Datos");
// Shown before any statement runs; answering no leaves the database as it was. Each pair of \r
// gives a blank line between paragraphs.
inline const QString PreguntaInstalacion = QStringLiteral(
    "Este proceso actualiza la base de datos con los procesos nuevos que se han cambiado según especificaciones de los operadores.\r\r"
    "Si no está seguro cancele la operación y consulte con su técnico o con el operador correspondiente.\r\r"
    "¿Desea actualizar la base de datos con los nuevos procesos?");

// Export frame.
inline const QString TituloExportacionCorrecta = QStringLiteral("Exportación correcta");
// Ends in a space because TextoConfirmacion appends the folder directly to it.
inline const QString DatosExportados = QStringLiteral("Datos exportados correctamente en ");
// Plural caption, used unless the export asks for the single-file form. The choice follows the
// caller's flag, not the number of names in the list.
inline const QString FicherosGenerados = QStringLiteral("Los ficheros generados son: ");
inline const QString FicheroGenerado = QStringLiteral("El fichero generado es: ");
// Last piece of the confirmation; a yes opens the folder the files were written to.
inline const QString DeseaAbrirCarpeta = QStringLiteral("¿Desea abrir la carpeta?");
inline const QString TituloExportacionErronea = QStringLiteral("Exportación erronea");
// Used only where cancelling the dialog stops the export. The other cancel modes either go on
// writing or end without a notice.
inline const QString CanceladaExportacion = QStringLiteral("No se han generado los ficheros al cancelar la operación");
// General wording; the text of the exception is passed beside it as details.
inline const QString ErrorExportacion = QStringLiteral("Se ha producido un error en la exportación de los datos.");

// Export windows.
inline const QString EtiquetaConcesionario = QStringLiteral("Cod. Concesionario");
inline const QString EtiquetaFabricante = QStringLiteral("Fabricante");
inline const QString EtiquetaDesde = QStringLiteral("Desde");
inline const QString EtiquetaHasta = QStringLiteral("Hasta");
inline const QString BotonPreparar = QStringLiteral("Preparar ");
inline const QString BotonExportar = QStringLiteral("Exportar ");

// Our own: the sound behaviour where the old one worked on the wrong row,
// ignored failures or opened what it should not.
inline const QString SinRegistroOperador = QStringLiteral(
    "No existe el registro del operador %1 (%2) en la base de datos.\r\n"
    "Actualice la base de datos del operador para crearlo; no se ha abierto la exportación.");
// %1 receives the operator's selection name, or its number when the fixed table does not know it.
inline const QString SinVentanaOperador = QStringLiteral("La exportación del operador %1 no está disponible en esta versión del módulo.");
inline const QString SinConjuntoInstalacion = QStringLiteral("El operador %1 no tiene procesos que instalar.");
// %1 is the operator and %2 the whole result list, one line per statement, so this notice grows
// with the size of the set.
inline const QString InstalacionCorrecta = QStringLiteral("Se ha actualizado la base de datos del operador %1:\r\n%2");
// %1 is the operator and %2 the log's path. %3 is filled with an empty string by InstalarOperador,
// which trims the line breaks left before it.
inline const QString InstalacionConErrores = QStringLiteral(
    "La actualización de la base de datos del operador %1 ha tenido errores. Las exportaciones de este operador pueden fallar.\r\n"
    "Consulte con su técnico. El detalle está en %2.\r\n\r\n%3");
// One line of the results: for a statement named PR_X it reads "PR_X: correcto". The same lines go
// to the log and to the user's notice.
inline const QString ResultadoCorrecto = QStringLiteral("%1: correcto");
// For a statement refused only because its object was there; it does not make the installation
// count as failed.
inline const QString ResultadoYaExiste = QStringLiteral("%1: ya existía");
// %1 is the statement's name and %2 the database's error. Both must be given in a single arg()
// call, or a % mark followed by a digit inside the error text could be taken as a place to fill.
inline const QString ResultadoError = QStringLiteral("%1: ERROR %2");
// An operator's export procedures missing or out of date when its window
// opens, and the module could not install them.
inline const QString ObjetosNoPreparados = QStringLiteral(
    "La base de datos no tiene al día los procesos de exportación de %1 (%2) y el módulo no ha podido instalarlos con su usuario.\r\n"
    "Pida a su técnico que entre en el módulo con el usuario administrador y pulse «Actualizar Base de Datos» "
    "en la ventana «Seleccionar Operador» con este operador elegido.\r\nEl detalle está en %3.");
// %1 is the operator's id, not its name, so the name holds no characters a file system might
// refuse. Both installation paths use this same file name.
inline const QString FicheroLogInstalacion = QStringLiteral("Instalacion_Operador_%1.log");
inline const QString DocumentoNoDisponible = QStringLiteral("No se encuentra el documento %1.");
inline const QString DocumentoNoPermitido = QStringLiteral("El documento %1 no se puede abrir desde el módulo: no es un documento.");
inline const QString VideoNoPermitido = QStringLiteral("La dirección del vídeo «%1» no es una dirección web (http o https).");
inline const QString SinDocumento = QStringLiteral("El operador no tiene documento asignado.");
inline const QString FabricanteNoExiste = QStringLiteral("No existe el fabricante de código %1.");
// Shown by Preparar when the start is later than the end; the row is then not posted.
inline const QString PeriodoNoValido = QStringLiteral("La fecha \"Desde\" no puede ser posterior a la fecha \"Hasta\".");
inline const QString FaltaFabricante = QStringLiteral("Debe indicar el fabricante del operador.");
}
