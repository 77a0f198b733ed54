/*
 * Holds the Spanish texts a user reads while a database schema update or script runs, from the
 * first warning to the final error prompt. Each one is an inline constant, so every source file
 * that includes the header shares a single QString instead of getting its own copy. Two of the
 * texts carry a %1 placeholder that has to be filled with arg() before they are shown.
 */
#pragma once
// Texts of the schema update and the script installer, exactly as the users know them.
#include <QString>

namespace MensajesVersiones {
inline const QString kTituloVentana = QStringLiteral("Actualización de la Base de Datos");
inline const QString kAviso1 = QStringLiteral("  Se va a proceder a la ejecución del codigo SQL necesario para la instalación del módulo de ");
inline const QString kAviso2 = QStringLiteral("  Cubalia.");
// The \r\n pairs are part of the text and fix where the line breaks on screen.
inline const QString kCopiaSeguridad = QStringLiteral("Para mayor seguridad, debe tener hecha\r\npreviamente una copia de seguridad.");
inline const QString kNoSeguro = QStringLiteral("Si NO esta seguro de lo que está \r\nhaciendo  PULSE SALIR");
inline const QString kBotonIniciar = QStringLiteral("Iniciar actualización");
// In a Qt button the ampersand makes S the keyboard shortcut and is not drawn.
inline const QString kBotonSalir = QStringLiteral("&Salir");
inline const QString kTituloConfirmacion = QStringLiteral("Confirmación de Actualización de la Base de Datos: ");
inline const QString kTextoConfirmacion = QStringLiteral("\r\n¿Desea iniciar el proceso de actualización?\r\n\r\nRecuerde que debe tener copias de seguridad de su Base de Datos.");
inline const QString kConectando = QStringLiteral("Conectando con la Base de Datos...");
inline const QString kProgreso = QStringLiteral("Progreso de la actualización");
inline const QString kFinalizado = QStringLiteral("Proceso Finalizado");
inline const QString kErroresTitulo = QStringLiteral("Se han producido errores durante la actualización");
inline const QString kErroresPregunta = QStringLiteral("¿Desea consultar el fichero de errores?");
inline const QString kAviso = QStringLiteral("Aviso");
inline const QString kSinNavegador = QStringLiteral("No encuentro un navegador web ...");

// The module's own texts for cases the installer did not foresee.
inline const QString kSinMarca = QStringLiteral("El fichero no tiene la línea \"INSERT INTO BDT8\" que registra la actualización: no se ha ejecutado.");
// %1 takes the number of the line where the unclosed block starts.
inline const QString kBloqueSinCerrar = QStringLiteral("Falta la línea \"SET TERM ; !!\" que cierra el bloque que empieza en la línea %1: se detiene la actualización.");
inline const QString kFicheroIlegible = QStringLiteral("No se puede leer el fichero: se detiene la actualización.");
inline const QString kSinCarpeta = QStringLiteral("No existe la carpeta de actualizaciones %1");
}
