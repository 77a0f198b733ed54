/*
 * Constant texts for error windows and confirmation questions. Each kCorto text has a kLargo one
 * with the same number, the short one worded as a title and the long one as the explanation. The
 * long ones end with kSeparador, whose last words announce the Firebird error, so the error's own
 * text fits right behind them. Being inline variables, they are shared by all the sources that
 * include the header.
 */
#pragma once
// Texts of the database and system error reports, exactly as the users know them.
#include <QString>

namespace MensajesBD {
// Has to stay above the kLargo texts: they are joined with it when the program starts, in order of
// definition.
inline const QString kSeparador = QStringLiteral("\r---------------------------------------\rError/Excepción FireBird: ");

inline const QString kCorto344 = QStringLiteral("Error al abrir la Base de Datos");
// Line breaks here are both "\r\n" and a lone "\r", so code that splits or measures these texts
// has to accept the two.
inline const QString kLargo344 = QStringLiteral("El sistema no puede hallar la Base de Datos especificada.\r\nCompruebe que la ruta es correcta, el fichero existe\r\ny el usuario tiene permisos de acceso.\rSe cerrará la aplicación.") + kSeparador;
inline const QString kCorto345 = QStringLiteral("Aviso");
// Ends in an open parenthesis, like kLargo665; the closing one has to come with the text added
// behind.
inline const QString kLargo345 = QStringLiteral("Coincidencia en el uso del registro.\rOtro usuario lo tiene en uso.\rInténtelo de nuevo.    -No es un error-") + kSeparador + QStringLiteral("(");
inline const QString kCorto375 = QStringLiteral("No hay acceso a la Base de Datos");
inline const QString kLargo375 = QStringLiteral("La base de datos no existe o \r\nel servidor de FireBird está desactivado.") + kSeparador;
inline const QString kCorto665 = QStringLiteral("Aviso");
inline const QString kLargo665 = QStringLiteral("Clave primaria duplicada.\rYa existe un registro igual al selecionado (con el mismo ID).\rIntente esta operación de nuevo.    -No es un error-") + kSeparador + QStringLiteral("(");
inline const QString kCorto721 = QStringLiteral("No hay acceso al equipo servidor");
inline const QString kLargo721 = QStringLiteral("No se ha podido establecer conexión ya que el equipo\r\nde destino ha denegado activamente dicha conexión.\r\nCompruebe el estado de su red y sus permisos dentro de la misma.") + kSeparador;
inline const QString kCorto741 = QStringLiteral("Se ha perdido la conexión con el servidor de FireBird");
inline const QString kLargo741 = QStringLiteral("Se perdió la conexión con el servidor de FireBird.\r\nRevise el equipo Servidor y compruebe que tiene\r\nactivo el servidor de FireBird. (Panel de Control/FireBird Server Manager)") + kSeparador;
// A unit of work undone because another user had something it needed.
inline const QString kOcupado = QStringLiteral("%1 lo está usando otro usuario en este momento.\r\nNo se ha grabado nada: inténtelo de nuevo en unos instantes.");
inline const QString kOtroFirebird = QStringLiteral("Error/Excepción FireBird: ");

inline const QString kErrorSistema = QStringLiteral("Error de sistema");
// The double "\r" leaves an empty line before whatever is added.
inline const QString kSinRecursos = QStringLiteral("No hay recursos suficientes\r\r");
inline const QString kSinMemoria = QStringLiteral("No hay memoria suficiente\r\r");
inline const QString kAccesoMemoria = QStringLiteral("Acceso a memoria no permitido.\rEs posible que este utilizando demasiados recursos,cierre ventanas que no utilice y reintente la operación.\r\r");
inline const QString kAvisoOtro = QStringLiteral("Aviso\r\n");

inline const QString kConfirmarCambios = QStringLiteral("¿ Confirmar cambios ?");
inline const QString kCancelarCambios = QStringLiteral("¿ Cancelar cambios ?");
// The final space is part of the text: a name can follow directly.
inline const QString kErrorAlConectar = QStringLiteral("Error al conectar con ");
}
