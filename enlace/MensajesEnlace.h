#pragma once
// Texts of the host link, exactly as the users know them.
#include <QString>

namespace MensajesEnlace {
inline const QString kHostNoAbiertoCorto = QStringLiteral("Tesela8 SQL no está abierto");
inline const QString kHostNoAbiertoLargo = QStringLiteral("No se pueden imprimir los albaranes del reparto porque \r\nTesela8 SQL no está abierto.\r\n\r\nAbra el programa Tesela8 SQL y vuelva a pulsar este botón.");
}
