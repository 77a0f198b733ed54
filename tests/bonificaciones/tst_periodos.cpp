// The period helper as a table: every choice, leap and common Februaries,
// the last second of the last day, the "Especificar" dates, the period codes
// and the far-future end date of new rules at a frozen clock.
#include "core/FechasNegocio.h"
#include "core/Periodos.h"

#include <QtTest>

using Periodos::TipoPeriodo;

namespace {
QDateTime dt(int a, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(a, m, d), QTime(h, mi, s));
}
}

class TstPeriodos : public QObject {
    Q_OBJECT
private slots:
    void calcular_data()
    {
        QTest::addColumn<int>("anio");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QDateTime>("desde");
        QTest::addColumn<QDateTime>("hasta");
        const int A = int(TipoPeriodo::TodoElAnio), M = int(TipoPeriodo::Mes), T = int(TipoPeriodo::Trimestre),
                  S = int(TipoPeriodo::Semestre);
        QTest::newRow("año 2024") << 2024 << A << 0 << dt(2024, 1, 1) << dt(2024, 12, 31, 23, 59, 59);
        QTest::newRow("febrero bisiesto 2024") << 2024 << M << 2 << dt(2024, 2, 1) << dt(2024, 2, 29, 23, 59, 59);
        QTest::newRow("febrero 2023") << 2023 << M << 2 << dt(2023, 2, 1) << dt(2023, 2, 28, 23, 59, 59);
        QTest::newRow("febrero 1900 no bisiesto") << 1900 << M << 2 << dt(1900, 2, 1) << dt(1900, 2, 28, 23, 59, 59);
        QTest::newRow("febrero 2000 bisiesto") << 2000 << M << 2 << dt(2000, 2, 1) << dt(2000, 2, 29, 23, 59, 59);
        QTest::newRow("abril 30 días") << 2026 << M << 4 << dt(2026, 4, 1) << dt(2026, 4, 30, 23, 59, 59);
        QTest::newRow("diciembre") << 2026 << M << 12 << dt(2026, 12, 1) << dt(2026, 12, 31, 23, 59, 59);
        QTest::newRow("T1 bisiesto") << 2024 << T << 1 << dt(2024, 1, 1) << dt(2024, 3, 31, 23, 59, 59);
        QTest::newRow("T2") << 2026 << T << 2 << dt(2026, 4, 1) << dt(2026, 6, 30, 23, 59, 59);
        QTest::newRow("T3") << 2026 << T << 3 << dt(2026, 7, 1) << dt(2026, 9, 30, 23, 59, 59);
        QTest::newRow("T4") << 2026 << T << 4 << dt(2026, 10, 1) << dt(2026, 12, 31, 23, 59, 59);
        QTest::newRow("S1") << 2026 << S << 1 << dt(2026, 1, 1) << dt(2026, 6, 30, 23, 59, 59);
        QTest::newRow("S2") << 2026 << S << 2 << dt(2026, 7, 1) << dt(2026, 12, 31, 23, 59, 59);
        QTest::newRow("mes 13") << 2026 << M << 13 << QDateTime() << QDateTime();
        QTest::newRow("trimestre 0") << 2026 << T << 0 << QDateTime() << QDateTime();
        QTest::newRow("semestre 3") << 2026 << S << 3 << QDateTime() << QDateTime();
    }
    void calcular()
    {
        QFETCH(int, anio);
        QFETCH(int, tipo);
        QFETCH(int, indice);
        QFETCH(QDateTime, desde);
        QFETCH(QDateTime, hasta);
        const Periodos::Periodo p = Periodos::Calcular(anio, TipoPeriodo(tipo), indice);
        QCOMPARE(p.Desde, desde);
        QCOMPARE(p.Hasta, hasta);
        if (hasta.isValid()) {
            // The listing's date parts: the same days at 00:00:00.
            QCOMPARE(p.DesdeSinHora(), desde);
            QCOMPARE(p.HastaSinHora(), QDateTime(hasta.date(), QTime(0, 0)));
        }
    }

    // "Especificar": the two dates as entered, or until the last second of
    // the second one; the year plays no part; a missing date gives nothing.
    void especificar()
    {
        const QDate a(2025, 3, 5), b(2025, 3, 20);
        QCOMPARE(Periodos::Calcular(2010, TipoPeriodo::Especificar, 1, a, b), (Periodos::Periodo{dt(2025, 3, 5), dt(2025, 3, 20)}));
        QCOMPARE(Periodos::Calcular(2010, TipoPeriodo::Especificar, 1, a, b, true),
                 (Periodos::Periodo{dt(2025, 3, 5), dt(2025, 3, 20, 23, 59, 59)}));
        QVERIFY(!Periodos::Calcular(2010, TipoPeriodo::Especificar, 1, a, QDate()).Desde.isValid());
    }

    // The period code comes from its own control, in the control's order.
    void codigos()
    {
        QCOMPARE(Periodos::TextosPeriodicidad(),
                 (QStringList{QStringLiteral("Mensual"), QStringLiteral("Trimestral"), QStringLiteral("Semestral"), QStringLiteral("Anual")}));
        const QStringList esperados = {QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("A")};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(Periodos::CodigoPeriodicidad(i), esperados.at(i));
            QCOMPARE(Periodos::IndicePeriodicidad(esperados.at(i)), i);
        }
        QVERIFY(Periodos::CodigoPeriodicidad(4).isEmpty());
        QVERIFY(Periodos::CodigoPeriodicidad(-1).isEmpty());
        QCOMPARE(Periodos::IndicePeriodicidad(QStringLiteral("X")), -1);
    }

    // The end date of new rules: the date-time count times five, fraction
    // included; past the year 3520 the day before the last one Firebird holds.
    void finLejana_data()
    {
        QTest::addColumn<QDateTime>("ahora");
        QTest::addColumn<QDateTime>("fin");
        QTest::newRow("15/12/2026 00:00") << dt(2026, 12, 15) << dt(2534, 10, 17);
        QTest::newRow("15/12/2026 12:00") << dt(2026, 12, 15, 12) << dt(2534, 10, 19, 12);
        QTest::newRow("año 3600") << dt(3600, 1, 1) << dt(9999, 12, 29, 23, 59, 59);
    }
    void finLejana()
    {
        QFETCH(QDateTime, ahora);
        QFETCH(QDateTime, fin);
        QCOMPARE(FechasNegocio::FechaFinLejana(ahora), fin);
    }
};

QTEST_GUILESS_MAIN(TstPeriodos)
#include "tst_periodos.moc"
