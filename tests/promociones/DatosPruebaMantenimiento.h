#pragma once
// The small world the maintenance tests share: two campaigns, customers
// ZC1..ZC4 (ZC2 and ZC4 in promotion group 9101), articles ZA1 (promoted)
// and ZA2, ZA3 (gifts), tariffs 1 and 2 of ZA2 and ZC2's special price of
// it, and five promotions: C1's two active ones (P1 with group 9102, P2 in
// the second campaign), an inactive one of C1, a generic one and an open
// ("A") one.
#include "tests/support/BaseDatosPrueba.h"

#include <QString>

namespace DatosPruebaMantenimiento {
constexpr int kCampania = 9101, kCampania2 = 9102;
// Customers ZC1..ZC4 (ZC2 and ZC4 in promotion group 9101).
constexpr int kC1 = 9101, kC2 = 9102, kC3 = 9103, kC4 = 9104;
constexpr int kGrupo = 9101, kGrupo2 = 9102, kMes = 9101;
constexpr int kArtP = 9101, kArtG = 9102, kArtH = 9103;
// C1's two active promotions and an inactive one, a generic one, an open one.
constexpr int kP1 = 9101, kP2 = 9102, kPInactiva = 9103, kPGenerica = 9104, kPAbierta = 9105;

inline void admin(const QString &ruta, const QString &sql)
{
    BaseDatosPrueba::comoAdministrador(ruta, sql);
}

// A promotion with one promoted row (ZA1, 5, proportional) and two gifts
// (ZA2, ZA3 at 3.5 less 10 %, with a rappel).
inline void promocion(const QString &ruta, int id, int campania, const QString &codigo, const QString &cliente, int activa,
                      const QString &tipo, const QString &grupo = QStringLiteral("NULL"))
{
    admin(ruta, QStringLiteral("INSERT INTO PROMOCIONES (IDPROMOCIONES, CAMPANIA, CODIGO, NOMBRE, CLIENTE, FECHA_INICIO, FECHA_FIN, "
                         "PROMOCION_ACTIVA_SN, PROMOCION_TIPO, CANTIDAD_ARTICULO_PROMO, CANTIDAD_ARTICULO_REGALO, GRUPO_PROMOCION, "
                         "PROMOCION_POR_DESCUENTOS_SN, NO_SUMAR_PVP_ESPECIAL_A_PROM, PORCENTAJE_PARTICIPA_FABRICANTE, "
                         "PORCENTAJE_PARTICIPA_DISTRIB, TOTAL_VENTAS) "
                         "VALUES (%1, %2, '%3', 'Promo %3', %4, '1/1/2026', '12/31/2026', %5, '%6', 10, 2, %7, 0, 1, 70, 30, 55)")
              .arg(id).arg(campania).arg(codigo, cliente).arg(activa).arg(tipo, grupo));
    admin(ruta, QStringLiteral("INSERT INTO PROMOCIONES_ARTICULOS_PROM (PROMOCION, ARTICULO, CANTIDAD, PROPORCIONAL_SN, FECHA_INICIO, "
                         "FECHA_FIN, CLIENTE, PROMOCION_ACTIVA_SN, ARTICULO_PROMOCION_FIJO_SN) "
                         "VALUES (%1, %2, 5, 1, '1/1/2026', '12/31/2026', %3, %4, 1)")
              .arg(id).arg(kArtP).arg(cliente).arg(activa));
    for (int art : {kArtG, kArtH})
        admin(ruta, QStringLiteral("INSERT INTO PROMOCIONES_ARTICULOS_REG (PROMOCION, ARTICULO, CANTIDAD, PRECIO, DESCUENTO, "
                             "FECHA_INICIO, FECHA_FIN, PROMOCION_ACTIVA_SN, RAPPEL_SN) "
                             "VALUES (%1, %2, 1, 3.5, 10, '1/1/2026', '12/31/2026', %3, 1)")
                  .arg(id).arg(art).arg(activa));
}

inline void sembrar(const QString &ruta)
{
    admin(ruta, QStringLiteral("INSERT INTO CAMPANIAS (IDCAMPANIAS, CODIGO, NOMBRE, TERMINADA_SN) VALUES (%1, 'K1', 'Verano', 0)").arg(kCampania));
    admin(ruta, QStringLiteral("INSERT INTO CAMPANIAS (IDCAMPANIAS, CODIGO, NOMBRE, TERMINADA_SN) VALUES (%1, 'K2', 'Invierno', 0)").arg(kCampania2));
    for (int g : {kGrupo, kGrupo2})
        admin(ruta, QStringLiteral("INSERT INTO PROMOCIONES_GRUPOS (IDPROMOCIONES_GRUPOS, CODIGO, NOMBRE, USUARIOALTA, GRUPOEMPRESAS) "
                             "VALUES (%1, 'G%2', 'Grupo %2', 1, 1)").arg(g).arg(g - 9100));
    admin(ruta, QStringLiteral("INSERT INTO PROMOCIONES_MESES (IDPROMOCIONES_MESES, CODIGO, NOMBRE, ENERO) VALUES (%1, 'M1', 'Enero', 1)").arg(kMes));
    for (int c : {kC1, kC2, kC3, kC4})
        admin(ruta, QStringLiteral("INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, GRUPOEMPRESAS, TARIFA, PROMOCIONES_GRUPOS_ID) "
                             "VALUES (%1, 'ZC%2', 'Cliente ZC%2', 1, 2, %3)")
                  .arg(c).arg(c - 9100).arg(c == kC2 || c == kC4 ? QString::number(kGrupo) : QStringLiteral("NULL")));
    for (int a : {kArtP, kArtG, kArtH})
        admin(ruta, QStringLiteral("INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, TIPOARTICULO, IVA, GRUPOEMPRESAS) "
                             "VALUES (%1, 'ZA%2', 'Articulo ZA%2', 'A', 1, 1)").arg(a).arg(a - 9100));
    // Tariffs 1 and 2 of the gift G, and C2's special price of G.
    for (int t : {1, 2}) {
        admin(ruta, QStringLiteral("INSERT INTO TARIFASARTICULOS (IDTARIFASARTICULOS, TARIFA, ARTICULO) VALUES (%1, %2, %3)")
                  .arg(9100 + t).arg(t).arg(kArtG));
        admin(ruta, QStringLiteral("INSERT INTO INTERVALOSTARIFASARTICULOS (TARIFAARTICULO, TARIFA, ARTICULO, DESDE, HASTA, IMPORTEVENTA) "
                             "VALUES (%1, %2, %3, 0, 0, %4)").arg(9100 + t).arg(t).arg(kArtG).arg(t == 1 ? 11 : 22));
    }
    admin(ruta, QStringLiteral("INSERT INTO PRECIOSESPARTVENTA (CLIENTE, ARTICULO, TIPOIMPORTEESPECIAL, IMPORTE, DESCUENTO) "
                         "VALUES (%1, %2, 'P', 7.25, 0)").arg(kC2).arg(kArtG));
    promocion(ruta, kP1, kCampania, QStringLiteral("P1"), QString::number(kC1), 1, QStringLiteral("C"), QString::number(kGrupo2));
    promocion(ruta, kP2, kCampania2, QStringLiteral("P2"), QString::number(kC1), 1, QStringLiteral("C"));
    promocion(ruta, kPInactiva, kCampania, QStringLiteral("PI"), QString::number(kC1), 0, QStringLiteral("C"));
    promocion(ruta, kPGenerica, kCampania, QStringLiteral("PG"), QStringLiteral("NULL"), 1, QStringLiteral("C"));
    promocion(ruta, kPAbierta, kCampania, QStringLiteral("PA"), QStringLiteral("NULL"), 1, QStringLiteral("A"));
    // New promotions come after these.
    admin(ruta, QStringLiteral("SET GENERATOR GENIDPROMOCIONES TO %1").arg(kPAbierta + 100));
}
}
