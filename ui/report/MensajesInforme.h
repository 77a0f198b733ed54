/*
 * Holds the Spanish texts of the report engine as shared constants. The %1 and %2 marks are places
 * for QString::arg(), so a changed text must keep the same marks.
 */
#pragma once
// Texts of the report engine: why a template or a layout cannot be printed.
#include <QString>

namespace MensajesInforme {
// %1 is the expression and %2 the reason. Passing both in one arg(a, b) call keeps a "%2" inside
// the expression from being replaced. The reasons below start in lower case because they continue
// this sentence after the colon, as in: Expresión incorrecta "A +": falta un valor.
inline const QString kExpresionIncorrecta = QStringLiteral("Expresión incorrecta \"%1\": %2");
inline const QString kSobraTexto = QStringLiteral("sobra \"%1\"");
inline const QString kTextoSinCerrar = QStringLiteral("falta la comilla de cierre");
inline const QString kSignoDesconocido = QStringLiteral("signo desconocido \"%1\"");
inline const QString kSeEsperaba = QStringLiteral("se esperaba %1");
inline const QString kDemasiadoAnidada = QStringLiteral("demasiados niveles de paréntesis");
inline const QString kNumeroIncorrecto = QStringLiteral("número incorrecto \"%1\"");
inline const QString kFaltaValor = QStringLiteral("falta un valor");
inline const QString kFuncionDesconocida = QStringLiteral("función desconocida \"%1\"");
inline const QString kAgregadoAnidado = QStringLiteral("una suma o cuenta dentro de otra");
inline const QString kArgumentos = QStringLiteral("número de argumentos incorrecto en \"%1\"");
inline const QString kFuenteDesconocida = QStringLiteral("no existe el conjunto de datos \"%1\"");
inline const QString kCampoDesconocido = QStringLiteral("no existe el campo \"%1\"");

// Texts with a capital stand alone as whole messages.
inline const QString kPlantillaVacia = QStringLiteral("La plantilla está vacía");
inline const QString kNoEsPlantilla = QStringLiteral("El contenido no es una plantilla de listado de este módulo");
inline const QString kOtroGenerador = QStringLiteral("La plantilla es de otro generador de listados (%1)");
inline const QString kVersionNueva = QStringLiteral("La plantilla es de una versión posterior (%1)");
// %1 is the line and %2 the reason, so lower-case texts fit here too.
inline const QString kXmlIncorrecto = QStringLiteral("Plantilla incorrecta, línea %1: %2");
inline const QString kValorIncorrecto = QStringLiteral("valor incorrecto en \"%1\": \"%2\"");
inline const QString kEtiquetaDesconocida = QStringLiteral("elemento desconocido \"%1\"");
inline const QString kSinMaestro = QStringLiteral("No se ha indicado el conjunto de datos principal del listado (%1)");
inline const QString kMedidaImposible = QStringLiteral("medida fuera de la página en \"%1\"");

inline const QString kNoSeEscribePdf = QStringLiteral("No se puede escribir el fichero \"%1\": %2");
inline const QString kNoSeImprime = QStringLiteral("No se puede imprimir en \"%1\"");
inline const QString kExportarPdf = QStringLiteral("Exportar a PDF");
// Follows the Qt file dialog filter syntax: the pattern in parentheses selects the files and must
// survive any rewording.
inline const QString kFiltroPdf = QStringLiteral("Ficheros PDF (*.pdf)");
inline const QString kVistaPrevia = QStringLiteral("Vista Previa");
}
