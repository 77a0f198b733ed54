#pragma once
// Every text the file toolkit shows, together.
#include <QString>

namespace MensajesFicheros {
inline const QString CaracterNoRepresentable =
    QStringLiteral("El campo %1 de la línea %2 del fichero %3 contiene el carácter «%4», que el fichero no puede llevar.\r\n"
                   "Corrija el dato y repita la exportación. No se ha generado el fichero.");
inline const QString NombreNoValido =
    QStringLiteral("El nombre de fichero «%1» no es válido: no puede estar vacío, ser «.» o «..» ni contener «/», «\\» o caracteres nulos.\r\n"
                   "Revise el código del operador.");
inline const QString NoSePuedeCrear = QStringLiteral("No se puede crear el fichero %1:\r\n%2");
inline const QString NoSePuedeEscribir = QStringLiteral("No se ha podido escribir el fichero %1:\r\n%2");
inline const QString NumeroNoValido = QStringLiteral("El campo %1 no tiene un número válido.");
inline const QString TituloDesbordamientos = QStringLiteral("Campos más largos que su ancho");
inline const QString CabeceraDesbordamientos =
    QStringLiteral("Estos datos son más largos que el ancho de su campo y se han escrito enteros, desplazando los campos siguientes de su línea:");
inline const QString LineaDesbordamiento = QStringLiteral("%1, línea %2, campo %3 (ancho %4): «%5»");
inline const QString MasDesbordamientos = QStringLiteral("... y %1 más.");
// FTP
inline const QString FtpServidorNoValido = QStringLiteral("El servidor FTP «%1» no es válido.");
inline const QString FtpNoSeLee = QStringLiteral("No se puede leer el fichero %1 para subirlo.");
inline const QString FtpError = QStringLiteral("Error al subir %1 a %2: %3");
}
