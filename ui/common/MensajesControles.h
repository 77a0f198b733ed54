/*
 * Holds the fixed texts of the shared controls, grouped by the window that shows them. Some are
 * complete; others are openings to which the caller joins a name, a number or an error detail, and
 * their last characters decide how the two parts meet: a blank keeps them on one line, a line
 * break puts the detail below. Being inline, each text is one object shared by the files that
 * include the header. A text changed here changes wherever it is used.
 */
#pragma once
// Captions, hints and messages of the shared controls (lookup edit, search
// window, grid, column and order dialogs, spreadsheet export), exactly as
// the users know them. Line breaks and blanks are part of the texts.
#include <QString>

namespace MensajesControles {
// ---- lookup edit
inline const QString kErrorSinVentana = QStringLiteral("Error al Cargar el DataSet Resultado \"Sin Ventana\":\r\n");
// Like its neighbours it ends in a line break, so a detail joined to it starts on its own line.
inline const QString kErrorConfirmarCambios = QStringLiteral("Error en ConfirmarCambios\r\n");
inline const QString kErrorSetSQL = QStringLiteral("Error en SetSQL\r\n");
inline const QString kErrorSetParams = QStringLiteral("Error en SetParams\r\n");
inline const QString kErrorSetFormatoCampos = QStringLiteral("Error en SetFormatoCampos\r\n");
inline const QString kErrorSetOrigenFormatoCampos = QStringLiteral("Error en SetOrigenFormatoCampos\r\n");
inline const QString kErrorParamByName = QStringLiteral("Error en ParamByName\r\n");
inline const QString kErrorCreate = QStringLiteral("Error en Create\r\n");

// ---- search window
inline const QString kBusquedaCodigo = QStringLiteral(" Búsqueda por Código de ");
// The blank at the end separates the name that follows; without it the two words would run
// together.
inline const QString kBusquedaNombre = QStringLiteral(" Búsqueda por Nombre de ");
inline const QString kScanNombre = QStringLiteral(" Scan por Nombre de ");
inline const QString kOtrasBusquedas = QStringLiteral("Otras Búsquedas por Scan");
// Do not use this text as the template of QString::arg(): the "%10" in the example would be taken
// for a place marker and replaced.
inline const QString kComodin = QStringLiteral("El carácter comodín es % (similar a *)\r\nEjemplo: %Castellana%10%ofic");
inline const QString kCadenaABuscar = QStringLiteral("Cadena a Buscar");
inline const QString kScanPor = QStringLiteral("Scan por ");
inline const QString kNumRegistros = QStringLiteral("Nº Reg: ");
// Complete as it stands, for when the count is not known; kNumRegistros ends in a blank and
// expects the number after it.
inline const QString kNumRegistrosDesconocido = QStringLiteral("Nº Reg: ¿?");
inline const QString kDesactivarAutoscan = QStringLiteral("Desactivar autoscan");
inline const QString kHintDesactivarAutoscan =
    QStringLiteral("Desactiva la búsqueda automática de la información al teclear para bsucar.");
inline const QString kVerDescatalogados = QStringLiteral("Ver Descatalogados");
inline const QString kOrdenarAscendente = QStringLiteral("Ordenar Ascendente por el Campo:   ");
// The three blanks at the end set the field's name apart from the caption.
inline const QString kOrdenarDescendente = QStringLiteral("Ordenar Descendente por el Campo:   ");
// In a button "&" underlines the next letter and makes it the Alt shortcut, here Alt+A; kCancelar
// takes Alt+C. Two captions in one window should not share a letter.
inline const QString kAceptar = QStringLiteral("&Aceptar");
inline const QString kHintAceptar = QStringLiteral("Acepta el valor de la lista.");
inline const QString kCancelar = QStringLiteral("&Cancelar");
inline const QString kHintCancelar = QStringLiteral("Sale del Scan sin efecto.");
// The key is just part of the caption: "F6" is not bound by this text, so changing it here does
// not change the key that works.
inline const QString kF6AltaRapida = QStringLiteral("F6   Alta Rápida");
inline const QString kF6VerStocks = QStringLiteral("F6   Ver Stocks");
inline const QString kAlmacen = QStringLiteral("Almacén: ");
inline const QString kTarifaVentas = QStringLiteral(" Tarifa Ventas ");
inline const QString kTarifaDefecto = QStringLiteral("   Defecto ");
inline const QString kTarifaCliente = QStringLiteral("   Cliente   ");
inline const QString kErrorScan = QStringLiteral("Error en el Scan, detalles:\r\n");
// This one and kErrorScanNoBD end in a blank, so the detail follows on the same line, whereas
// kErrorScan puts it below.
inline const QString kErrorScanBD = QStringLiteral("Error en SCAN: ");
inline const QString kErrorScanNoBD = QStringLiteral("Error NO base datos: ");
inline const QString kErrorFormateando = QStringLiteral("Error formateando Campos\r\n");
inline const QString kErrorOrdenar = QStringLiteral("Error, Imposible Ordenar por este Campo");

// ---- column dialog
inline const QString kColumnasVisualizar = QStringLiteral("Columnas a visualizar");
inline const QString kSeleccionarTodos = QStringLiteral("Seleccionar Todos");
inline const QString kHintSeleccionarTodos = QStringLiteral("Seleccionar todos los registros");
inline const QString kEliminarSeleccion = QStringLiteral("Eliminar Selección  ");
inline const QString kHintEliminarSeleccion = QStringLiteral("Eliminar la selección de todos los registros");
// Without "&", unlike kAceptar and kCancelar, so these two give their buttons no Alt shortcut.
inline const QString kAceptarSimple = QStringLiteral("Aceptar");
inline const QString kCancelarSimple = QStringLiteral("Cancelar");

// ---- order dialog
inline const QString kOrdenadoPorCaption = QStringLiteral("  Ordenado Por");
inline const QString kOrdenadoPorTitulo = QStringLiteral("Seleccionar Campos de ordenación");
inline const QString kCamposDisponibles = QStringLiteral("  Campos Disponibles  ");
// Differs from kOrdenadoPorCaption just by the two blanks at the end; the two are separate texts
// and a change to one does not reach the other.
inline const QString kOrdenadoPor = QStringLiteral("  Ordenado Por  ");
inline const QString kOrdenacionFija = QStringLiteral("Ordenación Fija por:");
inline const QString kHintOrdenadoPor = QStringLiteral("Añada más criterios de ordenación");
inline const QString kOrden = QStringLiteral(" Orden ");
inline const QString kAsc = QStringLiteral("Asc");
inline const QString kDesc = QStringLiteral("Desc");
inline const QString kTituloAviso = QStringLiteral("  Aviso");
// Joins the field's name between the brackets: "Fecha" gives "El campo de ordenación (Fecha) no
// puede ser borrado...". Three lines holding a tab come first and push the sentence down. The name
// is joined with + and not through arg(), so a "%" in it stays as it is; an empty name leaves
// "()".
inline QString CampoOrdenacionObligatorio(const QString &campo)
{
    return QStringLiteral("\t\n\t\n\t\nEl campo de ordenación (") + campo
        + QStringLiteral(") no puede ser borrado, se trata de un campo de ordenación obligatorio que viene dado por el tipo de listado seleccionado.");
}

// ---- spreadsheet export
inline const QString kSeleccionColumnasCaption = QStringLiteral("   Selección de Columnas");
inline const QString kSeleccionColumnasTitulo = QStringLiteral("Seleccionar Columnas a Exportar");
inline const QString kColumnasDisponibles = QStringLiteral("Columnas Disponibles");
// The break splits the hint into two lines; as plain text, a tooltip is not wrapped by Qt on its
// own.
inline const QString kHintColumnasDisponibles = QStringLiteral("Título de las columnas\r\ndisponibles.");
inline const QString kColumnasAVisualizar = QStringLiteral("Columnas a Visualizar");
inline const QString kHintColumnasAVisualizar = QStringLiteral("Títulos de las columnas \r\nque se visualizarán.");
inline const QString kHintLlevarColumna = QStringLiteral("Llevar columna a visualizar");
inline const QString kHintLlevarTodas = QStringLiteral("Lleva todas las columnas para visualizar");
inline const QString kHintSacarColumna = QStringLiteral("Sacar columna de la visualización");
inline const QString kHintSacarTodas = QStringLiteral("Sacar todas la columnas de la visualización");
inline const QString kHintOrdenaColumnas = QStringLiteral("Ordena las columnas");
inline const QString kValoresPorDefecto = QStringLiteral("Valores Por Defecto");
inline const QString kHintValoresPorDefecto = QStringLiteral("Restaura los Valores programados por defecto ");
// The legacy program offered "Ficheros Excel (*.xls)|*.xls"; the file is now
// the newer spreadsheet format, so the chooser offers its own extension.
inline const QString kFiltroExcel = QStringLiteral("Ficheros Excel (*.xlsx)");
// Without the dot, which whoever builds a file name must add: "listado" needs "." before it to
// become "listado.xlsx". Keep it equal to the extension in kFiltroExcel, or the chooser would list
// other files than those written.
inline const QString kExtensionExcel = QStringLiteral("xlsx");
inline const QString kExportando = QStringLiteral("Exportando a MS Excel...");
// Ends in a line break, so the reason for the failure goes on the next line.
inline const QString kErrorExportar = QStringLiteral("Error al exportar la hoja de cálculo:\r\n");
}
