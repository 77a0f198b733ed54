/*
 * Holds the texts shown to the user as inline constants, so the sources that include it share one
 * object for each. Texts with %1 or %2 are completed with arg(), and the error texts that end in a
 * line break are meant to have the detail appended.
 */
#pragma once
// Texts of the stored listings and the print window, as the users know them.
#include <QString>
#include <QStringList>

namespace MensajesListados {
inline const QString kAviso = QStringLiteral("Aviso");
inline const QString kNoExistenListados = QStringLiteral("No existen listados definidos ...");
inline const QString kErrorApertura = QStringLiteral("Error en la apertura de las plantillas de listados ...\r\n");
inline const QString kErrorPantalla = QStringLiteral("Error : \r\n");
// Shown by ejecutar() when the template bytes are empty, before the engine is called.
inline const QString kNoExistePlantilla = QStringLiteral("No existe plantilla asociada ...");
// This text and the next stand alone: ejecutar() shows them when the engine raises ErrorInforme
// and keeps the reason in UltimoError().
inline const QString kErrorAlImprimir = QStringLiteral("Error al imprimir el Listado ... ");
inline const QString kErrorAlPrevisualizar = QStringLiteral("Error al previsualizar el Listado ... ");
// For other exceptions ejecutar() puts the exception's text on the line after this one, hence the
// closing line break.
inline const QString kErrorImpresion = QStringLiteral("Error en la impresión del listado ...\r\n");
inline const QString kErrorPrevisualizacion = QStringLiteral("Error en la previsualización del listado ...\r\n");
inline const QString kSinMotor = QStringLiteral("No hay motor de listados instalado");

// The print window.
inline const QString kTituloVentana = QStringLiteral("Imprimir Listado");
inline const QString kListado = QStringLiteral("Listado");
inline const QString kOpciones = QStringLiteral("Opciones");
inline const QString kNumeroCopias = QStringLiteral("Nº Copias");
inline const QString kBandeja = QStringLiteral("Bandeja");
// The position in the list matters where a tray is kept as an index: 0 is manual feed and 1 to 3
// are the numbered trays, so an entry added in the middle shifts those after it.
inline const QStringList kBandejas = {QStringLiteral("Alimentación Manual"), QStringLiteral("Bandeja 1"), QStringLiteral("Bandeja 2"),
                                      QStringLiteral("Bandeja 3"), QStringLiteral("Primera disponible"), QStringLiteral("Selección Automática")};
inline const QString kTipoSalida = QStringLiteral("  Tipo de Salida  ");
inline const QString kPantalla = QStringLiteral("Pantalla");
inline const QString kImpresora = QStringLiteral("Impresora");
inline const QString kCorreo = QStringLiteral("E-Mail");
inline const QString kEditarListado = QStringLiteral(" Editar Listado");
// In a Qt button text the & marks the shortcut letter, here Alt+A, and Alt+C for the next.
inline const QString kAceptar = QStringLiteral("&Aceptar");
inline const QString kCancelar = QStringLiteral("&Cancelar");
inline const QString kObservaciones = QStringLiteral("Observaciones: ");
inline const QString kImpresoraActual = QStringLiteral("Impresora: ");
inline const QString kPredeterminada = QStringLiteral("Predeterminada de windows");

// The template file tool.
inline const QString kFicheroNoValido = QStringLiteral("El fichero \"%1\" no es una fila de listados: %2");
// exportar() puts the id it looked for in place of %1.
inline const QString kListadoNoExiste = QStringLiteral("No existe el listado %1");
}
