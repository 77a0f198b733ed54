#pragma once
// Every text the file toolkit shows, together.
#include <QString>

namespace MensajesFicheros {
inline const QString CaracterNoRepresentable =
    QStringLiteral("El campo %1 de la línea %2 del fichero %3 contiene el carácter %4, que el fichero no puede llevar.\r\n"
                   "Corrija el dato y repita la exportación. No se ha generado el fichero.");
// A value read for an export that holds a character the file cannot carry
// (a byte Windows-1252 does not define): the field, the row and the
// record's codes, and the character by its code when it cannot be seen.
inline const QString CaracterNoRepresentableDatos =
    QStringLiteral("El campo %1 de la fila %2 de los datos a exportar (%3) contiene el carácter %4, que el fichero no puede llevar.\r\n"
                   "Corrija el dato y repita la exportación. No se ha generado el fichero.");
// «c», or its code when it is a control character.
inline QString CaracterVisible(QChar c)
{
    if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F) || !c.isPrint())
        return QStringLiteral("de código 0x%1").arg(QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0')));
    return QStringLiteral("«%1»").arg(c);
}
inline const QString NombreNoValido =
    QStringLiteral("El nombre de fichero «%1» no es válido: no puede estar vacío, ser «.» o «..» ni contener «/», «\\» o caracteres nulos.\r\n"
                   "Revise el código del operador.");
inline const QString NoSePuedeCrear = QStringLiteral("No se puede crear el fichero %1:\r\n%2");
inline const QString NoSePuedeEscribir = QStringLiteral("No se ha podido escribir el fichero %1:\r\n%2");
// The disk holds fewer bytes than were written (no space left, quota).
inline const QString TamanoDistinto =
    QStringLiteral("en el disco hay %1 bytes de los %2 escritos (¿disco lleno?). El fichero no se ha generado.");
inline const QString NumeroNoValido = QStringLiteral("El campo %1 no tiene un número válido.");
inline const QString TituloDesbordamientos = QStringLiteral("Campos más largos que su ancho");
inline const QString CabeceraDesbordamientos =
    QStringLiteral("Estos datos son más largos que el ancho de su campo y se han escrito enteros, desplazando los campos siguientes de su línea:");
inline const QString LineaDesbordamiento = QStringLiteral("%1, línea %2, campo %3 (ancho %4): «%5»");
inline const QString MasDesbordamientos = QStringLiteral("... y %1 más.");
inline const QString XmlMalFormado =
    QStringLiteral("El documento XML %1 no está bien formado (%2).\r\nNo se envía ni se marca ningún albarán como enviado.");
inline const QString XmlNoSeLee = QStringLiteral("No se puede leer el documento XML %1 para comprobarlo:\r\n%2");
// FTP
inline const QString FtpServidorNoValido = QStringLiteral("El servidor FTP «%1» no es válido.");
inline const QString FtpNoSeLee = QStringLiteral("No se puede leer el fichero %1 para subirlo.");
inline const QString FtpError = QStringLiteral("Error al subir %1 a %2: %3");
}
