// Demo data of the daily warehouse listings: for every working day of the
// recent past, the central store's listing and the listing of the truck that
// went out that day. Each article's stock runs on from day to day (the stock
// before is yesterday's resulting stock); the older days are confirmed.
#include "host/SembradoHost.h"
#include "host/AzarSembrado.h"
#include "db/FbCliente.h"

#include <QHash>
#include <QVector>
#include <cmath>

namespace SembradoHost {

namespace {
struct ArticuloDia {
    int id;
    bool doble;
    double unidadesCaja, litros;
};

// The figures of one unit, in the listing's columns.
struct Cifras {
    // Amounts in units of stock 1. Movements are held as positive numbers; arreglos() gives them
    // their sign.
    double anterior = 0, actual = 0, entradas = 0, salidas = 0, devoluciones = 0, regalos = 0, rotas = 0,
           sobrante = 0, falta = 0;
    double arreglos() const { return entradas + devoluciones + sobrante - salidas - regalos - rotas - falta; }
};
}

// Walks the days from oldest to yesterday and writes one row per warehouse and article, each
// starting from the result of that pair's previous row. The day order therefore matters. Each draw
// moves the generator on, so adding or reordering one changes all the figures after it.
void sembrarMovimientoDiario(FbConexion &c, Escala escala, quint32 semilla, const QDate &hoy)
{
    int dias = 300, articulosCentral = 120, articulosCamion = 40;
    switch (escala) {
    case Escala::Tiny: dias = 20; articulosCentral = 20; articulosCamion = 8; break;
    case Escala::Demo: break;
    case Escala::Medium:
    case Escala::Large: articulosCentral = 300; articulosCamion = 60; break;
    }
    // A sequence of its own: the rest of the seed stays as it was.
    Azar a(semilla ^ 0x5A17A1u);
    QVector<ArticuloDia> articulos;
    {
        FbSentencia q(c, QStringLiteral("SELECT IDARTICULOS, COALESCE(DOBLESTOCK, 0), COALESCE(UNIDADESCAJA, 1), "
                                        "COALESCE(VOLUMEN, 0) FROM ARTICULOS ORDER BY CODIGO"));
        q.abrir();
        while (q.siguiente())
            articulos.append({int(q.entero(0)), q.entero(1) == 1, qMax(1.0, q.doble(2)), q.doble(3)});
    }
    QVector<int> camiones;
    int central = 0;
    {
        FbSentencia q(c, QStringLiteral("SELECT IDALMACENES, ALMACEN_REPARTO_CAMION FROM ALMACENES ORDER BY IDALMACENES"));
        q.abrir();
        while (q.siguiente()) {
            // Warehouses flagged as trucks are gathered; the first one without the flag, by id,
            // becomes the central store.
            if (q.entero(1) == 1)
                camiones << int(q.entero(0));
            else if (central == 0)
                central = int(q.entero(0));
        }
    }
    // Without articles or a central store there is nothing to list, and the table is left as it
    // was.
    if (articulos.isEmpty() || central == 0)
        return;
    QHash<int, double> stockCentral;
    {
        FbSentencia q(c, QStringLiteral("SELECT ARTICULO, SUM(COALESCE(STOCKACTUAL1, 0)) FROM ARTICULOSALMACEN "
                                        "WHERE ALMACEN = ? GROUP BY ARTICULO"));
        q.setParametro(0, central);
        q.abrir();
        while (q.siguiente())
            stockCentral.insert(int(q.entero(0)), q.doble(1));
    }

    FbSentencia ins(c, QStringLiteral(
        "INSERT INTO MOVIMIENTODIARIOALMACEN (FECHAMOVIMIENTO, ID_ALMACEN_MDA, ID_ARTICULO_MDA, "
        "CANT_STOCK1_ANTERIOR_MDA, CANT_STOCK1_ACTUAL_MDA, CANT_STOCK1_ENTRADAS_MDA, CANT_STOCK1_SALIDAS_MDA, "
        "CANT_STOCK1_DEVOLUCIONES_MDA, CANT_STOCK1_REGALOS_MDA, CANT_STOCK1_ROTASALMACEN_MDA, "
        "CANT_STOCK1_SOBRANTEALMACEN_MDA, CANT_STOCK1_FALTAALMACEN_MDA, CANT_STOCK1_ARREGLOSALMACEN_MDA, "
        "CANT_STOCK1_RESULTANTE_MDA, CANT_STOCK2_ANTERIOR_MDA, CANT_STOCK2_ACTUAL_MDA, CANT_STOCK2_ENTRADAS_MDA, "
        "CANT_STOCK2_SALIDAS_MDA, CANT_STOCK2_ARREGLOSALMACEN_MDA, CANT_STOCK2_RESULTANTE_MDA, "
        "CANT_TOTAL_CAJAS_MDA, ARTICULOCONFIRMADOSN_MDA) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));

    // Stock carried from one day to the next, per warehouse and article.
    QHash<qint64, double> saldo;
    // Packs both ids into one key, the warehouse in the high 32 bits: warehouse 2 and article 5
    // give 2 x 2^32 + 5, so two pairs cannot collide.
    auto clave = [](int almacen, int articulo) { return qint64(almacen) << 32 | quint32(articulo); };
    const QDate inicio = hoy.addDays(-dias);
    for (QDate d = inicio; d < hoy; d = d.addDays(1)) {
        // Day 7 is Sunday in Qt, so no listing is made. Saturdays get the central one alone, as
        // trucks go out on days 1 to 5.
        if (d.dayOfWeek() == 7)
            continue;
        const QDateTime dia(d, QTime(0, 0));
        // With today the 15th, days up to the 7th are confirmed and the 8th onwards stay open.
        const bool confirmado = d < hoy.addDays(-7);
        QVector<QPair<int, int>> listados = {{central, articulosCentral}};
        // The day of the year picks the truck: with 3 trucks, day 100 takes index 1 and day 101
        // index 2. A truck's stock waits unchanged until its next turn.
        if (!camiones.isEmpty() && d.dayOfWeek() <= 5)
            listados.append({camiones.at(d.dayOfYear() % camiones.size()), articulosCamion});
        for (const auto &l : listados) {
            const bool esCamion = l.first != central;
            const int n = qMin(l.second, int(articulos.size()));
            for (int k = 0; k < n; ++k) {
                const ArticuloDia &ar = articulos.at(k);
                const qint64 ck = clave(l.first, ar.id);
                Cifras u;
                // On the first row of a pair a truck starts empty and the central store from its
                // rounded stock, or from 20 cases when it has none recorded (480 units at 24 per
                // case).
                u.anterior = saldo.contains(ck) ? saldo.value(ck)
                                                : (esCamion ? 0.0 : std::round(stockCentral.value(ar.id, ar.unidadesCaja * 20)));
                u.actual = u.anterior;
                const double caja = ar.unidadesCaja;
                if (esCamion) {
                    u.entradas = caja * a.entre(1, 8);
                    u.salidas = qMin(u.anterior + u.entradas, caja * a.entre(0, 7));
                    u.devoluciones = a.probabilidad(0.15) ? caja : 0.0;
                    u.regalos = a.probabilidad(0.05) ? 1.0 : 0.0;
                } else {
                    // The central store cannot send out more than it had that morning, and it
                    // receives goods when fewer than 10 cases are left.
                    u.salidas = qMin(u.anterior, caja * a.entre(0, 6));
                    if (u.anterior - u.salidas < caja * 10)
                        u.entradas = caja * a.entre(10, 30);
                    u.rotas = a.probabilidad(0.03) ? 1.0 : 0.0;
                    u.sobrante = a.probabilidad(0.02) ? 1.0 : 0.0;
                    u.falta = a.probabilidad(0.02) ? 1.0 : 0.0;
                }
                // A gift can push the result below zero. A truck with 0 before, 24 in, 24 out and
                // 1 gift ends at -1; adding that -1 to the outgoing units makes them 23 and the
                // result 0.
                if (u.anterior + u.arreglos() < 0)
                    u.salidas += u.anterior + u.arreglos();
                const double arreglos = u.arreglos();
                const double resultante = u.actual + arreglos;
                saldo.insert(ck, resultante);
                // Stock 2 is stock 1 times the article's volume, at least 1. Articles without
                // double stock leave those columns null.
                const double litros = ar.doble ? qMax(1.0, ar.litros) : 0.0;
                // Movements of zero are stored as null, while the stock before, current,
                // adjustment and result columns keep their zeros.
                auto nulo = [](double v) { return v == 0 ? QVariant() : QVariant(v); };
                const QVector<QVariant> v = {
                    dia, l.first, ar.id, u.anterior, u.actual, nulo(u.entradas), nulo(u.salidas), nulo(u.devoluciones),
                    nulo(u.regalos), nulo(u.rotas), nulo(u.sobrante), nulo(u.falta), arreglos, resultante,
                    ar.doble ? QVariant(u.anterior * litros) : QVariant(), ar.doble ? QVariant(u.actual * litros) : QVariant(),
                    ar.doble ? nulo(u.entradas * litros) : QVariant(), ar.doble ? nulo(u.salidas * litros) : QVariant(),
                    ar.doble ? QVariant(arreglos * litros) : QVariant(), ar.doble ? QVariant(resultante * litros) : QVariant(),
                    nulo(std::floor(resultante / caja)), confirmado ? 1 : 0};
                for (int i = 0; i < v.size(); ++i)
                    ins.setParametro(i, v.at(i));
                ins.ejecutar();
            }
        }
    }
    c.commitRetaining();
}

} // namespace SembradoHost
