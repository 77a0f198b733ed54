/*
 * Keeps the fixed texts of the export as inline constants, so the header can be included by
 * several sources and each text still has one definition; some are complete, others wait for a
 * value joined at the end or put in place of %1.
 */
#pragma once
// Every text of the Estrella Galicia export, together.
#include <QString>

namespace MensajesEstrella {
inline const QString Titulo = QStringLiteral("Exportación Ventas Estrella Galicia");
inline const QString GrupoPeriodo = QStringLiteral("Periodo de Ventas ");
inline const QString Ayer = QStringLiteral("Ayer");
inline const QString SemanaAnterior = QStringLiteral("Semana Anterior");
inline const QString EspecificarFecha = QStringLiteral("Especificar Fecha");
inline const QString BotonPrepararDatos = QStringLiteral("Preparar Datos");
inline const QString BotonExportar = QStringLiteral("Exportar");
inline const QString BotonConfiguracionFtp = QStringLiteral("Configuración Envíos FTP");
inline const QString PestanaCabeceras = QStringLiteral("Cabeceras");
inline const QString PestanaLineas = QStringLiteral("Lineas de Ventas");
// Used twice by the window: as the program to launch and, through SinProgramaFtp, as the name
// shown when it does not start.
inline const QString ProgramaConfiguracionFtp = QStringLiteral("T8_FTP_OPERADORES.EXE");
inline const QString FicheroConfiguracionFtp = QStringLiteral("ConfigFTP_T8.ini");

// This text and the next two end in a blank because the value is joined straight after them;
// without it the words would run together.
inline const QString FicheroGenerado = QStringLiteral("Fichero generado es: ");
inline const QString NoConecta = QStringLiteral("No se ha podido conectar con el servidor ");
inline const QString NoPrepara = QStringLiteral("No se ha podido desconectar con el servidor ");

// Ours.
inline const QString SinCarpetaXml = QStringLiteral(
    "La empresa no tiene indicada la carpeta de los ficheros XML. Indíquela en la ficha de la empresa y repita la exportación.");
// The %1 takes the program's file name through QString::arg.
inline const QString SinProgramaFtp = QStringLiteral(
    "No se encuentra el programa de configuración de envíos FTP (%1) en la carpeta del módulo.");
inline const QString ClaveNoValida = QStringLiteral("La contraseña guardada en %1 no tiene un formato válido.");
inline const QString SinConfiguracion = QStringLiteral("No se encuentra el fichero de configuración de envíos %1.");
// The two literals form one text, so the blank that ends the first is what separates the
// sentences.
inline const QString ConfiguracionLegible = QStringLiteral(
    "El fichero %1 guarda la contraseña del envío FTP y cualquier usuario del equipo puede leerlo. "
    "Conviene que solo lo lea su propietario.");
}
