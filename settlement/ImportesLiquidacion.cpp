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

namespace {
// The amount in millionths: a stored amount is a two-decimal value (or a
// few more decimals at most) held in a double, which this reads back
// exactly.
qint64 millonesimas(double x)
{
    return qint64(std::llround(x * 1e6));
}
}

double Diferencia(double a, double b)
{
    return double(millonesimas(a) - millonesimas(b)) / 1e6;
}

qint64 CentimosDiferencia(double a, double b)
{
    const qint64 d = millonesimas(a) - millonesimas(b);
    // Halves away from zero.
    return d >= 0 ? (d + 5000) / 10000 : -((-d + 5000) / 10000);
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
        const qint64 u = CentimosDiferencia(d.A, d.S);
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
        i.Pendiente = Diferencia(d.A, d.K);
        i.ACobrar = Euros(CentimosDiferencia(d.A, d.K));
        i.Cobrado = d.K;
        return i;
    }
    const qint64 u = CentimosDiferencia(d.A, d.S);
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
    const qint64 u = CentimosDiferencia(d.A, d.S);
    return u > p ? p : u;
}

qint64 ACobrarLimitadoCentimos(qint64 aCobrar, qint64 pendiente)
{
    if (aCobrar > 0 && pendiente < aCobrar)
        return qMax<qint64>(pendiente, 0);
    return aCobrar;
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
