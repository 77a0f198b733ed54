/*
 * Keeps the wording of the windows, menus and message boxes as inline constants, so the sources
 * that include this header share one QString per name. The two Damm windows read them through the
 * namespace alias M. Some values are names of files or of a settings section rather than wording,
 * so they must not be reworded like a caption. Others go with a position or a number used in the
 * export window, noted below.
 */
#pragma once
// Every text of the Damm export, its commercial conditions and its FTP
// upload, together.
#include <QString>

namespace MensajesDamm {
// Export window.
inline const QString TituloVentana = QStringLiteral("Exportación Damm");
inline const QString EtiquetaTipoVentas = QStringLiteral("Tipo de Ventas");
// The export window adds this entry first and the next one second, and tells them apart by combo
// index: 0 for this one, 1 for the national customers. The wording can change freely; the order of
// adding cannot.
inline const QString TodosLosClientes = QStringLiteral("Todos lo Clientes");
inline const QString ClientesNacionales = QStringLiteral("Clientes Nacionales");
inline const QString ModeloSimplificado = QStringLiteral("  Modelo Integración Simplificada");
inline const QString EtiquetaServidorFtp = QStringLiteral("Servidor FTP");
inline const QString EtiquetaUsuarioFtp = QStringLiteral("Usuario");
inline const QString EtiquetaClaveFtp = QStringLiteral("Contraseña");
inline const QString BotonLiquidacion = QStringLiteral(" Liquidación");
inline const QString BotonSubirFtp = QStringLiteral("Subir Fichero FTP");
inline const QString BotonCondiciones = QStringLiteral(" Cond. Comerciales ");
inline const QString RejillaConsumos = QStringLiteral("Consumos");
inline const QString RejillaClientes = QStringLiteral("Clientes");
// The digit is part of the text and matches the number the export window passes on: entry 1 sends
// listing 1, and so on up to entry 5. Renumbering here alone would open a different listing from
// the one shown.
inline const QString Listado1 = QStringLiteral("1. Detallado por Cliente y Artículo");
inline const QString Listado2 = QStringLiteral("2. Detallado por Artículo y Cliente");
inline const QString Listado3 = QStringLiteral("3. Detallado por Cliente, Artículo y Línea de Venta");
inline const QString Listado4 = QStringLiteral("4. Resumen por Artículos");
inline const QString Listado5 = QStringLiteral("5. Liquidación sólo Regalos");
// Handled by the export window itself, which exports the visible grid; no listing number goes with
// it.
inline const QString Listado6 = QStringLiteral("6. Exportar a Excel");
inline const QString FicheroGeneradoNacional = QStringLiteral("El fichero generadoe es: ");

// FTP.
inline const QString FtpCompletado = QStringLiteral("Completado Correctamente");
inline const QString FtpNoConecta = QStringLiteral("No se ha podido conectar al FTP");
inline const QString FicheroIniFtp = QStringLiteral("T8_FTP_DAMM.ini");
inline const QString SeccionIniFtp = QStringLiteral("Configuración");

// Commercial conditions.
inline const QString TituloCondiciones = QStringLiteral("Condiciones Comerciales DAMM");
inline const QString CabeceraCondiciones = QStringLiteral("Condiciones Comerciales con DAMM");
inline const QString BotonGuardar = QStringLiteral("Guardar Datos ");
inline const QString BotonBorrarCliente = QStringLiteral("Borrar Cliente");
inline const QString BotonInsertarCliente = QStringLiteral("Insertar  Cliente");
inline const QString BotonExportarCondiciones = QStringLiteral("   Exportar ");
inline const QString BotonCerrar = QStringLiteral("Cerrar");
inline const QString FicheroCondiciones = QStringLiteral("CondicionesComerciales_DAMM.txt");
inline const QString NadaSeleccionado = QStringLiteral("NO hay ningún registro seleccionado.\r\r Seleccione los datos que desee borrar.");
inline const QString TituloEliminar = QStringLiteral("Eliminar LÍneas");
// Ends in a space because the customer code is appended directly.
inline const QString CabeceraEliminar = QStringLiteral("Eliminar Líneas del Cliente: ");
inline const QString ColumnaEliminar = QStringLiteral("Eliminar");
inline const QString TituloConfirmarBorrado = QStringLiteral("Confirmación de Borrado de Clientes");
// Joined at run time: 29 spaces fill the first line and the question starts two lines below.
inline const QString PreguntaBorrado = QString(29, QLatin1Char(' ')) +
    QStringLiteral("\r\n\r\n¿Seguro de Elimiar los datos marcados de la tabla Condiciones Comerciales DAMM?");
inline const QString BorradoTerminado = QStringLiteral("Proceso de Borrado terminado");
inline const QString ConfirmarAntesDeAnadir = QStringLiteral("\r\n\r\nDebe confirmar o cancelar los cambios, \r\n\r\n") +
    QString(13, QLatin1Char(' ')) + QStringLiteral("antes de añadir clientes.\r\n");

// Our own: the refusal of a free text that would break the conditions file.
inline const QString TextoLibreNoValido = QStringLiteral(
    "El campo %1 no puede contener \";\" ni saltos de línea: rompería el fichero de condiciones comerciales.\r\n"
    "Corrija el texto; no se ha guardado la línea.");
}
