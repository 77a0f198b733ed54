#pragma once
// Texts of the start-up, the main window and the host link, exactly as the
// users know them.
#include <QString>

namespace MensajesApp {
inline const QString kTituloAplicacion = QStringLiteral("Módulo Cubalia");
inline const QString kSoloDesdeTesela8 = QStringLiteral("El módulo Cubalia sólo puede ejecutarse desde Tesela8 SQL.");
// The conversion error of a position that must hold a whole number.
inline const QString kNoEsEntero = QStringLiteral("'%1' no es un valor entero válido");

inline const QString kBotonInstalacion = QStringLiteral("Instalación / Actualización SQL");
inline const QString kHintInstalacion = QStringLiteral("Pulse aquí si acaba de instalar el módulo por primera vez\r\no si acaba de actualizar el mismo.\r\n");
inline const QString kTituloInformacion = QStringLiteral("Información");
inline const QString kSoloSysdba = QStringLiteral("Este módulo sólo lo puede Instalar o Actualizar el usuario SYSDBA.\r\n\r\nEntre al programa de Tesela8 SQL con el usuario SYSDBA y \r\nrepita la instalación o actualización de este módulo.");
inline const QString kUsuarioAdministrador = QStringLiteral("SYSDBA");

inline const QString kMenuUtilidades = QStringLiteral("Utilidades");
inline const QString kMantenimientoFormularios = QStringLiteral("Mantenimiento Formularios");
inline const QString kSalir = QStringLiteral("Salir");
inline const QString kMarcaListado = QStringLiteral("LISTADO");

// The module's own texts: the connection in the status bar, and a company the
// database does not have.
inline const QString kSinConexion = QStringLiteral("Sin conexión con la Base de Datos");
inline const QString kEstadoConexion = QStringLiteral("%1  ·  Empresa %2  ·  %3");
inline const QString kEmpresaNoExiste = QStringLiteral(
    "La empresa %1 no existe en la Base de Datos\r\n%2\r\n\r\nEl módulo se cerrará. Vuelva a entrar desde Tesela8 SQL con una empresa existente.");

}
