/*
 * Reads with one query the rate, decimals and symbol needed to show amounts in a pair of
 * currencies, and adds the display decimals of the loaded company.
 */
#include "db/DatosMoneda.h"
#include "core/Dialogos.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"

void ObtenerDatosMoneda(int MonedaOrigen, int MonedaDestino, double &Cambio, int &DecimalesMoneda,
                        int &DecimalesCambio, QString &Simbolo, int &DecimalesPorcentaje, int &DecimalesCantidad,
                        int &DecimalesPrecio, bool Compras)
{
    try {
        TDatos &d = Datos();
        FbConexion &c = d.sesion().BaseDatosTesela8;
        // On a closed connection asegurar loads the company itself through the reconnect routine;
        // on an open one it does not, hence the explicit load.
        if (!d.empresa().cargada) {
            c.asegurar();
            d.AbrirqEmpresas();
        }
        // Resolved after the load because both replacements come from the company's row: with base
        // 1 and secondary 2, a call with 0 and 0 asks for the rate from 1 to 2.
        const int origen = MonedaOrigen == 0 ? d.MonedaBase() : MonedaOrigen;
        const int destino = MonedaDestino == 0 ? d.MonedaSecundaria() : MonedaDestino;

        double cambio = 1;
        int decMoneda = 0, decCambio = 0;
        QString simbolo;
        // The decimals of each currency come from its own row, so two equal
        // currencies without an exchange row still show their decimals; the
        // newest rate between them counts.
        const QString columnaCambio = Compras ? QStringLiteral("CAMBIOCOMPRAS") : QStringLiteral("CAMBIOVENTAS");
        // The rate column goes in through %1 because a parameter cannot stand for a column name. A
        // pair without a rate still returns its row, with null in the fourth column, and the rate
        // stays 1.
        FbSentencia q(c, QStringLiteral(
            "SELECT O.DECIMALESVISUALIZAR, D.DECIMALESVISUALIZAR, D.SIMBOLO, "
            "(SELECT FIRST 1 C.%1 "
            "   FROM CAMBIODIVISAS C WHERE C.MONEDAINICIO = O.IDMONEDAS AND C.MONEDAFIN = D.IDMONEDAS "
            "   ORDER BY C.FECHA DESC, C.IDCAMBIODIVISAS DESC) "
            "FROM MONEDAS O, MONEDAS D WHERE O.IDMONEDAS = :Origen AND D.IDMONEDAS = :Destino").arg(columnaCambio));
        q.setParametro(QStringLiteral("Origen"), origen);
        q.setParametro(QStringLiteral("Destino"), destino);
        q.ejecutar();
        // No row (an unknown currency) or null values keep the defaults.
        const QVariant dc = q.valor(0), dm = q.valor(1), s = q.valor(2), r = q.valor(3);
        if (!dc.isNull()) decCambio = dc.toInt();
        if (!dm.isNull()) decMoneda = dm.toInt();
        if (!s.isNull()) simbolo = s.toString();
        if (!r.isNull()) cambio = r.toDouble();
        // The prefix depends on the two ids alone, so an unknown destination different from the
        // origin gives a single space.
        simbolo = origen != destino ? QStringLiteral(" ") + simbolo : QString();
        if (c.transaccionActiva())
            c.commitAutomatico();
        // The outputs are written after the last call that talks to the database, which is why a
        // failure there leaves them untouched.
        Cambio = cambio;
        DecimalesMoneda = decMoneda;
        DecimalesCambio = decCambio;
        Simbolo = simbolo;
        DecimalesPrecio = d.empresa().DecimalesPrecio;
        DecimalesPorcentaje = d.empresa().DecimalesPorcentaje;
        DecimalesCantidad = d.empresa().DecimalesCantidad;
    } catch (const std::exception &e) {
        CajaError(QStringLiteral("Error"), QStringLiteral("ATENCION: \r\n") + TextoExcepcion(e));
    }
}
