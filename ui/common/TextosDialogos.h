#pragma once
// Captions of the common dialogs, exactly as the users know them.
#include <QString>

namespace TextosDialogos {
inline const QString kAviso = QStringLiteral("Aviso");
inline const QString kAceptar = QStringLiteral("&Aceptar");
inline const QString kCancelar = QStringLiteral("&Cancelar");
inline const QString kDetallesOcultar = QStringLiteral("<< D&etalles");
inline const QString kDetallesMostrar = QStringLiteral(">> D&etalles");
inline const QString kEstadoProgreso = QStringLiteral("  Estado del Progreso");
inline const QString kModuloCubalia = QStringLiteral("Módulo Cubalia");
inline const QString kIconoPregunta = QStringLiteral("ICN_PREGUNTA");

// Messages keep the line breaks they were written with ("\r\n" or a lone
// "\r"); they become line breaks only when shown.
inline QString SaltosVisibles(QString t)
{
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}
}
