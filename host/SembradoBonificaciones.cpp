/*
 * Gives the first customers bonus rules on the two articles that appear most often in their note
 * lines, creating the companion bonus article when its code is not there yet. Each rule takes its
 * kind, period and value from a cycle of six patterns. Once the rules are committed, a stored
 * procedure is run and the older accrual rows are marked paid, followed by a second commit.
 */
#include "host/SembradoBonificaciones.h"
#include "db/FbCliente.h"

#include <QDateTime>
#include <QSet>

namespace SembradoBonificaciones {

// Customers are taken by id from 1 to clientesConReglas. An id with no note lines yields no
// articles and so gets no rule.
void sembrar(FbConexion &c, int clientesConReglas, const QDate &hoy)
{
    if (clientesConReglas <= 0)
        return;
    // The three tables are read with the same index, so they must keep the same length and order:
    // index 3 gives kind L, period M and value 0.05.
    static const char *const kTipos = "IIPLUI";
    static const char *const kPeriodos = "TTTMAT";
    static const double kValores[] = {1.5, 2.0, 0.035, 0.05, 3.0, 1.0};
    // Ranks by number of lines, not by quantity, and the lower article id wins a tie. The grouping
    // is by article, so MAX merely picks that article's one code, name and tax.
    FbSentencia masVendidos(c, QStringLiteral("SELECT FIRST 2 L.ARTICULO, MAX(AR.CODIGO), MAX(AR.NOMBRE), MAX(AR.IVA) "
                                              "FROM ALBARANESVENTA A JOIN LINEASALBARANVENTA L ON L.ALBARANVENTA = A.IDALBARANESVENTA "
                                              "JOIN ARTICULOS AR ON AR.IDARTICULOS = L.ARTICULO WHERE A.CLIENTE = :Cliente "
                                              "GROUP BY L.ARTICULO ORDER BY COUNT(*) DESC, L.ARTICULO"));
    FbSentencia buscar(c, QStringLiteral("SELECT IDARTICULOS FROM ARTICULOS WHERE CODIGO = :Codigo"));
    FbSentencia crear(c, QStringLiteral("INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, CODIGOEAN, NOMBRE, NOMBRELARGO, USOCOMPRA, USOVENTA, "
                                        "AFECTASTOCK, TIPOARTICULO, GRUPOEMPRESAS, IVA, CONCEPTO) VALUES (GEN_ID(GENIDARTICULOS, 1), "
                                        ":Codigo, :Codigo, :Nombre, :Nombre, 1, 1, 0, 'V', 1, :Iva, 1) RETURNING IDARTICULOS"));
    FbSentencia regla(c, QStringLiteral("INSERT INTO BONIFICACIONESVENTA (IDCLIENTE, IDARTICULOVENTA, IDARTICULOBONIFICACION, DESDE, HASTA, "
                                        "TIPOCALCULO, VALOR_BONIFICACION, PERIODO, BONIFICACION_ACTIVA, FECHAINICIOBONIFICACION, "
                                        "FECHAFINBONIFICACION, PORCENTAJE_PARTICIPA_FABRICANTE, PORCENTAJE_PARTICIPA_DISTRIB, "
                                        "OBSERVACIONES, FECHAALTA, USUARIOALTA) VALUES (:Cliente, :Venta, :Bonif, 1, 9999999, :Tipo, "
                                        ":Valor, :Periodo, 1, :Inicio, :Fin, :Fab, :Dis, NULL, :Inicio, 1)"));
    int n = 0;
    for (int cliente = 1; cliente <= clientesConReglas; ++cliente) {
        masVendidos.setParametro(QStringLiteral("Cliente"), cliente);
        masVendidos.abrir();
        struct Art { int id; QString codigo, nombre; QVariant iva; };
        QList<Art> arts;
        // The rows are copied and the query closed, because the same statement is opened again for
        // the next customer.
        while (masVendidos.siguiente())
            arts.append({int(masVendidos.entero(0)), masVendidos.texto(1), masVendidos.texto(2), masVendidos.valor(3)});
        masVendidos.cerrar();
        for (const Art &a : arts) {
            // The prefix takes 4 of the 18 characters, which leaves 14 for the article's own code.
            const QString codigo = (QStringLiteral("BON_") + a.codigo).left(18);
            buscar.setParametro(QStringLiteral("Codigo"), codigo);
            buscar.abrir();
            // Looking the code up first lets two customers who buy the same article share one
            // companion, and a later run reuse it.
            int bonif = buscar.siguiente() ? int(buscar.entero(0)) : 0;
            buscar.cerrar();
            if (bonif == 0) {
                crear.setParametro(QStringLiteral("Codigo"), codigo);
                crear.setParametro(QStringLiteral("Nombre"), (QStringLiteral("Bonif. ") + a.nombre).left(50));
                crear.setParametro(QStringLiteral("Iva"), a.iva);
                crear.ejecutar();
                bonif = crear.valor(0).toInt();
            }
            // The counter runs on across customers: with two articles each, customer 1 gets
            // patterns 0 and 1, customer 2 gets 2 and 3, and the seventh rule starts again at 0.
            const int k = n++ % 6;
            regla.setParametro(QStringLiteral("Cliente"), cliente);
            regla.setParametro(QStringLiteral("Venta"), a.id);
            regla.setParametro(QStringLiteral("Bonif"), bonif);
            regla.setParametro(QStringLiteral("Tipo"), QString(QLatin1Char(kTipos[k])));
            regla.setParametro(QStringLiteral("Valor"), kValores[k]);
            regla.setParametro(QStringLiteral("Periodo"), QString(QLatin1Char(kPeriodos[k])));
            // For a hoy in 2024 the rule runs from 1 January 2022 to 31 December 2027.
            regla.setParametro(QStringLiteral("Inicio"), QDateTime(QDate(hoy.year() - 2, 1, 1), QTime(0, 0)));
            regla.setParametro(QStringLiteral("Fin"), QDateTime(QDate(hoy.year() + 3, 12, 31), QTime(0, 0)));
            // Pattern 4 splits the cost in halves between maker and distributor; the others charge
            // it whole to the maker. Both shares add up to 100.
            regla.setParametro(QStringLiteral("Fab"), k == 4 ? 50.0 : 100.0);
            regla.setParametro(QStringLiteral("Dis"), k == 4 ? 50.0 : 0.0);
            regla.ejecutar();
        }
    }
    c.commitRetaining();
    c.ejecutar(QStringLiteral("EXECUTE PROCEDURE PR_REG_BONIF_LAV"));
    // The limit itself is excluded: a note dated exactly six months ago at midnight stays unpaid.
    FbSentencia pagadas(c, QStringLiteral("UPDATE LINEASALBARANVENTA_BONIFICA SET BONIF_PAGADA_SN = 1 WHERE FECHAALBARANVENTA < :Limite"));
    pagadas.setParametro(QStringLiteral("Limite"), QDateTime(hoy.addMonths(-6), QTime(0, 0)));
    pagadas.ejecutar();
    c.commitRetaining();
}

}
