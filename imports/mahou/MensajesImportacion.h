/*
 * Supplies the window and the file readers with their labels, file names and messages as inline
 * constants, so that one definition serves all the sources that include it. Texts with %1, %2 and
 * so on are templates to be filled through QString::arg, and the number and order of their places
 * must agree with the code that fills them. Other texts end in an arrow or a colon and leave the
 * detail to be appended.
 */
#pragma once
// Every text of the Mahou delivery-note import, together.
#include <QString>

namespace MensajesImportacion {
// Also the title of the error message shown when a preview fails, so a change here shows in both
// places.
inline const QString TituloVentana = QStringLiteral("  Importación Mahou");
inline const QString TituloProceso = QStringLiteral("Proceso de Importación:  Albaranes de Terceros MAHOU");
// The window removes the carriage returns before showing this text; the line feeds alone break the
// lines.
inline const QString Explicacion = QStringLiteral(
    "\r\n  ESTE PROCESO IMPORTA DE LOS FICHEROS ENVIADOS POR MAHOU Y GENERA SOBRE LOS ALBARANES DE VENTAS NACIONALES POR\r\n"
    "  SUMINISTRO, LAS FACTURAS DE COMPRA Y FACTURAS DE ABONO.");
// Used twice: as the label of the folder box and as the title of the dialog that picks the folder.
inline const QString EtiquetaRuta = QStringLiteral("Ruta Ficheros");
inline const QString EtiquetaAlmacen = QStringLiteral("Almacén");
inline const QString EtiquetaSerie = QStringLiteral("Serie Albarán");
inline const QString PistaAlmacen = QStringLiteral("Almacén de los Albaranes de Venta a Importar");
inline const QString PistaSerie = QStringLiteral("Serie de los Albaranes de Compra a Importar");
inline const QString BotonPrevisualizar = QStringLiteral("Previsualizar");
inline const QString BotonConfirmar = QStringLiteral("Confirmar");
inline const QString BotonCerrar = QStringLiteral("Cerrar");
// Several warnings below spell FACCAB.TXT and FACDET.TXT out in their own text, so changing these
// two constants does not change those messages.
inline const QString FicheroCabeceras = QStringLiteral("FACCAB.TXT");
inline const QString FicheroLineas = QStringLiteral("FACDET.TXT");
inline const QString FicheroIncidencias = QStringLiteral("Incidencias_Importacion.txt");

inline const QString Progreso = QStringLiteral("\t\n   Traspasando Documento Nº.  %1\r\n   Albarán Nº. %2");

// Incidents, spaces included.
inline const QString ProveedorNoExiste = QStringLiteral("El Proveedor. %1No existe en la Base de Datos de Tesela8 SQL.  -  NIF.: %2");
inline const QString ArticuloNoExiste = QStringLiteral("El Artículo con Part-Number:  %1NO existe");
// Six places on six lines; a caller must fill them all, or the unfilled marks stay visible in the
// text.
inline const QString ErrorArticulo = QStringLiteral(
    "Error al traspasar el artículo: ID      : %1\r\nCod. Art: %2\r\nArtículo: %3\r\nCantidad: %4\r\nP.V.P.  : %5\r\nMensaje : %6");
// Has no numbered place, so arg would have nothing to replace: the detail has to be added after
// the arrow.
inline const QString ErrorNumeroAlbaran = QStringLiteral("Error al Buscar Número Albarán.  ---> ");
inline const QString ErrorCalculoLinea = QStringLiteral("Error en el cálculo de Línea Albarán Compra...");
inline const QString ErrorCalculoComision = QStringLiteral("Error en el cálculo de Comision Línea Albarán Compra ...");
inline const QString ErrorCalculoAlbaran = QStringLiteral("Error en el cálculo del albarán ...");
inline const QString ErrorNumeroFactura = QStringLiteral("Error al Buscar Número Factura.  ---> ");
inline const QString ErrorInsertarFactura = QStringLiteral("Error al Insertar Factura: ");
// Combines both styles: the invoice number goes into %1 and the detail is appended after the
// arrow.
inline const QString ErrorFacturarAlbaran = QStringLiteral("Error al Facturar un Albarán. Factura Nº. %1 ---> ");
inline const QString ErrorGenerarFactura = QStringLiteral("Error al Generar Facturar Compra. Factura Nº. %1 ---> ");
inline const QString ErrorCalcularFactura = QStringLiteral("Error al Calcular Facturar Compra. Factura Nº. %1 ---> ");
inline const QString ErrorPrevisiones = QStringLiteral("Error al Generar Previsiones de Pago. Factura Nº. %1 ---> ");
inline const QString ErrorFechasPrevisiones = QStringLiteral("Error al Generar las Bases deFacturas: ");
inline const QString AlbaranesGenerados = QStringLiteral("Albaranes Generados: ");

// Ours: what the import refuses or skips, and its summary.
inline const QString FaltaAlmacenSerie = QStringLiteral("Indique el almacén y la serie de los albaranes antes de confirmar la importación.");
inline const QString FaltaPrevisualizar = QStringLiteral("Previsualice los ficheros antes de confirmar la importación.");
inline const QString SerieNoValida = QStringLiteral("La serie elegida no es una serie de albaranes de la empresa.");
inline const QString ErrorInsertarAlbaran = QStringLiteral("Error al Insertar el Albarán de Compra %1 del Documento %2 ---> ");
inline const QString ErrorEnlace = QStringLiteral("Error al enlazar el Albarán de Compra %1 con el albarán de venta %2 ---> ");
inline const QString AlbaranNoImportado = QStringLiteral("El Albarán %1 del Documento %2 no se ha importado; se importará completo al repetir la importación.");
inline const QString LineasSinCabecera = QStringLiteral("Las líneas del Documento %1 (tipo %2, compañía %3) no tienen cabecera en %4: no se han importado.");
// %2 is the number of lines the document announces and %4 the number found in file %3, for example
// 3 announced and 2 found.
inline const QString LineasNoCuadran = QStringLiteral("El Documento %1 indica %2 líneas y %3 trae %4: no se ha importado.");
// LeerLineas fills this with chained arg calls, each replacing the lowest place left, so their
// order must stay file, line, character code.
inline const QString CaracterNoValido = QStringLiteral("%1, línea %2: contiene un carácter que no se puede guardar (%3).");
// A header record of 15 characters passes the fields that end in columns 3, 11 and 13, then fails
// at NumeroLineasDocumento: %3 is 15 and %5 is 16.
inline const QString LineaCorta = QStringLiteral("%1, línea %2: la línea tiene %3 caracteres y el campo %4 termina en la columna %5.");
// Warnings of the preview: what the files allow but a clerk should look
// at before confirming (also written first in the incident file).
inline const QString TituloAdvertencias = QStringLiteral("Revise estos datos de los ficheros antes de confirmar:");
// %1 and %2 are positions in the file, while %3 is the line number within the document; the two
// numberings are independent.
inline const QString LineaDuplicada = QStringLiteral(
    "FACDET.TXT, líneas %1 y %2: la línea %3 del Documento %4 está dos veces, idéntica; se importaría dos veces.");
inline const QString NumeroLineaRepetido = QStringLiteral("FACDET.TXT, líneas %1 y %2: el Documento %3 repite el número de línea %4.");
inline const QString PrecioNegativo = QStringLiteral("FACDET.TXT, línea %1: la línea %2 del Documento %3 tiene un precio negativo (%4).");
inline const QString PrecioCero = QStringLiteral("FACDET.TXT, línea %1: la línea %2 del Documento %3 tiene precio cero.");
// %3 is the total stated in the header and %4 the sum worked out from the lines, in that order.
inline const QString TotalNoCuadra = QStringLiteral(
    "FACCAB.TXT, línea %1: el total del Documento %2 es %3 y la suma de sus líneas (neto, IVA y recargo) es %4.");
inline const QString PrefijoAdvertencia = QStringLiteral("Aviso: ");
// The six places follow the order in which ResumenImportacion declares its counters; a new counter
// needs a place here as well.
inline const QString Resumen = QStringLiteral(
    "Importación terminada.\r\nAlbaranes creados: %1\r\nAlbaranes ya importados: %2\r\nAlbaranes no importados: %3\r\n"
    "Facturas creadas: %4\r\nFacturas recalculadas: %5\r\nIncidencias: %6");
}
