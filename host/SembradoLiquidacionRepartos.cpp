/*
 * Fills the commission rule table for up to three people, the lowest ids in REPARTIDORES, by
 * crossing them with a fixed table of rules. It first counts the rows of COMISIONESCOMPLEJAS and
 * leaves at once if there are some, so a second run adds nothing. One INSERT serves all the
 * combinations, its parameters set again before each execution; three people and five rules give
 * fifteen rows.
 */
#include "host/SembradoLiquidacionRepartos.h"
#include "db/FbCliente.h"

#include <QDateTime>

namespace SembradoLiquidacionRepartos {

void sembrar(FbConexion &c, const QDate &hoy)
{
    {
        FbSentencia q(c, QStringLiteral("SELECT COUNT(*) FROM COMISIONESCOMPLEJAS"));
        q.abrir();
        q.siguiente();
        const bool hay = q.entero(0) > 0;
        q.cerrar();
        if (hay)
            return;
    }
    QVector<int> repartidores;
    {
        FbSentencia q(c, QStringLiteral("SELECT FIRST 3 IDREPARTIDORES FROM REPARTIDORES ORDER BY IDREPARTIDORES"));
        q.abrir();
        while (q.siguiente())
            repartidores << int(q.entero(0));
        q.cerrar();
    }
    // Per kind of goods: barrels pay a percentage of their litres, the
    // rest an amount per unit; a second band pays more from 500 units.
    struct Regla {
        const char *tipo, *calculo;
        double desde, hasta, valor;
    };
    // The two "S" bands meet without overlapping, so a quantity falls in one of them: 499 in the
    // first at 0.05, 500 in the second at 0.08. A new band must keep its edges clear of its
    // neighbours.
    static const Regla reglas[] = {
        {"B", "P", 0, 9999999, 2.0},  {"S", "I", 0, 499.99, 0.05}, {"S", "I", 500, 9999999, 0.08},
        {"N", "I", 0, 9999999, 0.03}, {"V", "I", 0, 9999999, 0.02},
    };
    FbSentencia ins(c, QStringLiteral("INSERT INTO COMISIONESCOMPLEJAS (IDCOMISIONESCOMPLEJAS, IDREPARTIDOR, IDPERFIL, TIPOARTICULO, "
                                      "TIPOCALCULO, DESDE, HASTA, VALORCOMISION, COMISION_ACTIVA, FECHAINICIOCOMISION, "
                                      "FECHAFINCOMISION, FECHAALTA, USUARIOALTA) VALUES (GEN_ID(GENIDCOMISIONESCOMPLEJAS, 1), "
                                      ":Repartidor, NULL, :Tipo, :Calculo, :Desde, :Hasta, :Valor, 1, :Inicio, :Fin, :Inicio, 1)"));
    const QDateTime inicio(hoy.addYears(-2), QTime(0, 0)), fin(QDate(2099, 12, 31), QTime(23, 59, 59));
    // The position in the id order decides the pay: index 0 gets the full value, the others half,
    // so 2.0 becomes 1.0 and 0.05 becomes 0.025.
    for (int k = 0; k < repartidores.size(); ++k)
        for (const Regla &r : reglas) {
            ins.setParametro(QStringLiteral("Repartidor"), repartidores.at(k));
            ins.setParametro(QStringLiteral("Tipo"), QString::fromLatin1(r.tipo));
            ins.setParametro(QStringLiteral("Calculo"), QString::fromLatin1(r.calculo));
            ins.setParametro(QStringLiteral("Desde"), r.desde);
            ins.setParametro(QStringLiteral("Hasta"), r.hasta);
            // The assistants earn half of what a driver does.
            ins.setParametro(QStringLiteral("Valor"), k == 0 ? r.valor : r.valor / 2);
            ins.ejecutar();
        }
}
}
