#include "settlement/ImportesLiquidacion.h"
#include "db/Formatos.h"

#include <cmath>

namespace ImportesLiquidacion {

double r(double x)
{
    return RedondearDecimales(2, x);
}

qint64 Centimos(double x)
{
    // r(x) is the double nearest to a two-decimal value: times 100 it lies
    // within a hair of a whole number, which llround takes.
    return qint64(std::llround(r(x) * 100.0));
}

qint64 PendienteCentimos(const DatosAlbaran &d)
{
    const qint64 k = Centimos(d.K);
    if (!d.Facturado)
        return Centimos(d.A) - k;
    const qint64 porCobrarFactura = Centimos(d.T) - Centimos(d.C);
    qint64 b;
    if (Centimos(d.SumaNegativos) < 0) {
        b = Centimos(d.SumaPositivos);
    } else {
        b = porCobrarFactura;
        const qint64 u = Centimos(d.A - d.S);
        if (u < b)
            b = u;
    }
    if (b == 0)
        b = porCobrarFactura;
    return b < 0 ? b + k : b - k;
}

Importes ImportesAlbaran(const DatosAlbaran &d)
{
    Importes i;
    const qint64 p = PendienteCentimos(d);
    i.Listar = p != 0 && (!d.Facturado || Centimos(d.T) - Centimos(d.C) != 0);
    if (!d.Facturado) {
        i.Pendiente = d.A - d.K;
        i.ACobrar = r(i.Pendiente);
        i.Cobrado = d.K;
        return i;
    }
    const qint64 u = Centimos(d.A - d.S);
    qint64 elegido;
    if (p < 0 && u < 0) {
        elegido = u;
        i.Cobrado = d.S;
    } else if (p < u) {
        elegido = p;
        i.Cobrado = r(d.S);
    } else {
        elegido = u;
        i.Cobrado = d.S;
    }
    i.Pendiente = i.ACobrar = Euros(elegido);
    return i;
}

qint64 PendienteConfirmacionCentimos(const DatosAlbaran &d)
{
    const qint64 p = PendienteCentimos(d);
    const qint64 u = Centimos(d.A - d.S);
    return u > p ? p : u;
}

qint64 ACobrarLimitadoCentimos(qint64 aCobrar, qint64 pendiente)
{
    return aCobrar > 0 && pendiente < aCobrar ? pendiente : aCobrar;
}

bool FacturaPorCobrar(double T, double C, qint64 aCobrar)
{
    return Centimos(T) != Centimos(C) || aCobrar < 0;
}

double TotalLiquidacion(double Efectivo, double Talones, double Salidas)
{
    return Euros(Centimos(Efectivo) + Centimos(Talones) - Centimos(Salidas));
}
}
