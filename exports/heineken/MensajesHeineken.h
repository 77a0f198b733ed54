/*
 * Holds the Spanish captions and error texts shared by the windows and the packing code. The error
 * texts carry numbered places that the throwing code fills with arg(), so a change to the places
 * must be made on both sides.
 */
#pragma once
// Every text of the Heineken exports, together.
#include <QString>

namespace MensajesHeineken {
// inline lets several source files include the header and still share one object per text.
inline const QString TituloVentas = QStringLiteral("Exportación Heineken");
inline const QString TituloTerceros = QStringLiteral("Exportación Albaranes Terceros Heineken");
inline const QString EtiquetaConces = QStringLiteral("Cod. Conces.");
inline const QString EtiquetaSerie = QStringLiteral("Serie");
inline const QString EtiquetaDistinta = QStringLiteral("Distinta");
inline const QString PromocionesARegalos = QStringLiteral("Indicar Promociones en la casilla de Regalos");
inline const QString AyudaPromocionesARegalos =
    QStringLiteral("Si se marca esta opción, todas las promociones y regalos irán indicadas en las casillas de regalos.");
inline const QString BotonPrepararDatos = QStringLiteral("Preparar Datos");
inline const QString RejillaVentas = QStringLiteral("Ventas");
inline const QString RejillaClientes = QStringLiteral("Clientes");
inline const QString GrupoConcesionario = QStringLiteral(" Concesionario ");
inline const QString EtiquetaCodigo = QStringLiteral("Código");

// Our own: the packing that did not leave its file.
inline const QString EmpaquetadoSinFichero = QStringLiteral("No se ha generado el fichero %1.");
inline const QString EmpaquetadorNoArranca = QStringLiteral("No se ha podido ejecutar el empaquetador %1: %2");
inline const QString EmpaquetadorTiempo = QStringLiteral("El empaquetador %1 no ha terminado en %2 segundos.");
// %2 is the exit code; this text is also used when the process crashed.
inline const QString EmpaquetadorFallo = QStringLiteral("El empaquetador %1 ha terminado con el código %2.");
// %2 is either QuaZip's error number or the system's text for a source file that would not open.
inline const QString ZipFallo = QStringLiteral("No se ha podido crear el fichero %1: %2");
inline const QString SinSerieTerceros = QStringLiteral("Debe indicar la serie del concesionario asignada por Heineken.");
}
