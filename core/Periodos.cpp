/*
 * Computes the bounds of a year, month, quarter, half year or entered range, and supplies the
 * Spanish texts and letter codes for those choices. Calcular starts from an empty period and fills
 * it only once the choice has passed its checks, so a caller tests the dates for validity. The
 * text lists are built once, at first use, and shared by reference.
 */
#include "core/Periodos.h"

namespace Periodos {

QDateTime FinDia(const QDate &d)
{
    return QDateTime(d, QTime(23, 59, 59));
}

Periodo Calcular(int Anio, TipoPeriodo Tipo, int Indice, const QDate &Desde, const QDate &Hasta, bool FinDeDia)
{
    Periodo p;
    auto meses = [&](int primero, int cuantos) {
        // Qt has no year 0, so an empty year makes this date invalid and leaves p untouched.
        const QDate inicio(Anio, primero, 1);
        if (!inicio.isValid())
            return;
        p.Desde = QDateTime(inicio, QTime(0, 0));
        // The last day of the last month: leap Februaries end on the 29th.
        p.Hasta = FinDia(inicio.addMonths(cuantos).addDays(-1));
    };
    switch (Tipo) {
    case TipoPeriodo::TodoElAnio:
        meses(1, 12);
        break;
    case TipoPeriodo::Mes:
        if (Indice >= 1 && Indice <= 12)
            meses(Indice, 1);
        break;
    case TipoPeriodo::Trimestre:
        // Quarter 3 starts in month 3 * 2 + 1 = 7 and runs three months, 1 July to 30 September.
        if (Indice >= 1 && Indice <= 4)
            meses(3 * (Indice - 1) + 1, 3);
        break;
    case TipoPeriodo::Semestre:
        if (Indice >= 1 && Indice <= 2)
            meses(6 * (Indice - 1) + 1, 6);
        break;
    case TipoPeriodo::Especificar:
        if (Desde.isValid() && Hasta.isValid()) {
            p.Desde = QDateTime(Desde, QTime(0, 0));
            p.Hasta = FinDeDia ? FinDia(Hasta) : QDateTime(Hasta, QTime(0, 0));
        }
        break;
    }
    return p;
}

const QStringList &TextosPeriodicidad()
{
    // The order must match the codes in CodigoPeriodicidad: position 2 is "Semestral" here and "S"
    // there.
    static const QStringList t = {QStringLiteral("Mensual"), QStringLiteral("Trimestral"), QStringLiteral("Semestral"),
                                  QStringLiteral("Anual")};
    return t;
}

QString CodigoPeriodicidad(int Indice)
{
    static const char *const c[] = {"M", "T", "S", "A"};
    return Indice >= 0 && Indice < 4 ? QString::fromLatin1(c[Indice]) : QString();
}

int IndicePeriodicidad(const QString &Codigo)
{
    // Blanks around the code are ignored, but case counts: "M " gives 0 and "m" gives -1.
    for (int i = 0; i < 4; ++i)
        if (CodigoPeriodicidad(i) == Codigo.trimmed())
            return i;
    return -1;
}

const QStringList &TextosTrimestres()
{
    static const QStringList t = {QStringLiteral(" Enero - Marzo"), QStringLiteral(" Abril - Junio"),
                                  QStringLiteral(" Julio - Septiembre"), QStringLiteral(" Octubre - Diciembre")};
    return t;
}

const QStringList &TextosSemestres()
{
    static const QStringList t = {QStringLiteral(" Enero - Junio"), QStringLiteral(" Julio - Diciembre")};
    return t;
}

const QStringList &TextosMeses()
{
    // Position 0 is January, while Calcular counts months from 1, so a list position needs one
    // added.
    static const QStringList t = {QStringLiteral("Enero"), QStringLiteral("Febrero"), QStringLiteral("Marzo"),
                                  QStringLiteral("Abril"), QStringLiteral("Mayo"), QStringLiteral("Junio"),
                                  QStringLiteral("Julio"), QStringLiteral("Agosto"), QStringLiteral("Septiembre"),
                                  QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre")};
    return t;
}

}
