#pragma once
// Every text the promotions show, together.
#include <QString>

namespace MensajesPromociones {
// A post the database refused: the prefix, then the database's message.
inline const QString PostErrorPromociones = QStringLiteral("tPromocionesPostError  ");
inline const QString PostErrorArticulosPromocionados = QStringLiteral("tArticulosPromocionadosPostError  ");
inline const QString PostErrorArticulosRegalados = QStringLiteral("tArticulosRegaladosPostError  ");

// Our own: rows that would block every sale of the article or give away
// what nobody meant to give.
inline const QString CantidadProporcionalNoPositiva =
    QStringLiteral("La cantidad de cajas de un artículo promocionado proporcional debe ser mayor que 0.");
inline const QString DescuentoFueraDeRango = QStringLiteral("El % de descuento debe estar entre 0 y 100.");
inline const QString DescuentoPromocionDescuentosCero =
    QStringLiteral("En una promoción por descuentos el % de descuento debe ser mayor que 0 y no mayor que 100.");
inline const QString SinPromocion = QStringLiteral("No hay ninguna promoción seleccionada.");
}
