// The amount still to collect of a delivery note, as one table of cases:
// notes with and without invoice, advances, returns on the invoice, the
// invoice fully collected, the fall-back when the note owes nothing, and
// halves rounded away from zero; then the cap an invoiced row gets at
// confirmation.
#include "settlement/ImportesLiquidacion.h"

#include <QtTest>

using namespace ImportesLiquidacion;

Q_DECLARE_METATYPE(ImportesLiquidacion::DatosAlbaran)

namespace {
DatosAlbaran sinFactura(double A, double K, double S = 0)
{
    DatosAlbaran d;
    d.A = A;
    d.K = K;
    d.S = S;
    return d;
}
DatosAlbaran facturado(double A, double S, double T, double C, double K = 0, double negativos = 0, double positivos = 0)
{
    DatosAlbaran d;
    d.Facturado = true;
    d.A = A;
    d.S = S;
    d.T = T;
    d.C = C;
    d.K = K;
    d.SumaNegativos = negativos;
    d.SumaPositivos = positivos;
    return d;
}
}

class TstImportesLiquidacion : public QObject {
    Q_OBJECT
private slots:
    void pendiente_data()
    {
        QTest::addColumn<DatosAlbaran>("datos");
        QTest::addColumn<bool>("listar");
        QTest::addColumn<double>("pendiente");
        QTest::addColumn<double>("aCobrar");
        QTest::addColumn<double>("cobrado");

        // Without invoice: the note less its advances; what was settled on
        // the note itself does not count.
        QTest::newRow("sin factura ni anticipos") << sinFactura(100, 0) << true << 100.0 << 100.0 << 0.0;
        QTest::newRow("sin factura, anticipo 40") << sinFactura(100, 40) << true << 60.0 << 60.0 << 40.0;
        QTest::newRow("sin factura, anticipos iguales") << sinFactura(100, 100) << false << 0.0 << 0.0 << 100.0;
        QTest::newRow("sin factura, queda un céntimo") << sinFactura(100, 99.99) << true << 100 - 99.99 << 0.01 << 99.99;
        QTest::newRow("sin factura, devolución") << sinFactura(-20, 0) << true << -20.0 << -20.0 << 0.0;
        QTest::newRow("sin factura, satisfecho no cuenta") << sinFactura(50, 0, 50) << true << 50.0 << 50.0 << 0.0;
        // Pendiente keeps the note's own figure; "A COBRAR" is at two
        // decimals, halves away from zero (1.005 is stored a hair below).
        QTest::newRow("sin factura, medio céntimo") << sinFactura(1.005, 0) << true << 1.005 << 1.01 << 0.0;
        QTest::newRow("sin factura, medio céntimo negativo") << sinFactura(-10.125, 0) << true << -10.125 << -10.13 << 0.0;
        // A difference of half a cent is 0.005, not the 0.00499... that
        // doubles make of 100.005 - 100: one cent still to collect.
        QTest::newRow("sin factura, diferencia de medio céntimo") << sinFactura(100.005, 100) << true << 0.005 << 0.01 << 100.0;

        // Invoiced: the invoice owes 200 of 300, the note 100 of it.
        QTest::newRow("factura de varios albaranes") << facturado(100, 0, 300, 100) << true << 100.0 << 100.0 << 0.0;
        // The invoice owes less than the note: what the invoice owes, with
        // the note's settled amount at two decimals as collected.
        QTest::newRow("factura debe menos que el albarán") << facturado(100, 0.004, 300, 250) << true << 50.0 << 50.0 << 0.0;
        // Fully collected invoice: never listed, even if the note itself
        // still shows a difference.
        QTest::newRow("factura cobrada") << facturado(121, 0, 121, 121) << false << 121.0 << 121.0 << 0.0;
        QTest::newRow("factura cobrada salvo medio céntimo") << facturado(121, 0, 121, 120.996) << false << 121.0 << 121.0 << 0.0;
        // Advances on an invoiced note lower what is still to collect.
        QTest::newRow("facturado con anticipo") << facturado(200, 0, 200, 0, 50) << true << 150.0 << 150.0 << 0.0;
        // An invoice with a return: the positive notes owe the sum of their
        // unsettled amounts (150 here); each row offers its own part.
        QTest::newRow("factura con devolución, albarán positivo")
            << facturado(100, 0, 120, 0, 0, -30, 150) << true << 100.0 << 100.0 << 0.0;
        QTest::newRow("factura con devolución, la devolución")
            << facturado(-30, 0, 120, 0, 0, -30, 150) << true << -30.0 << -30.0 << 0.0;
        // An invoice made only of a return: money to give back.
        QTest::newRow("factura sólo devolución") << facturado(-30, 0, -30, 0, 0, -30, 0) << true << -30.0 << -30.0 << 0.0;
        // B = 0 (the note is settled in full): B falls back to what the
        // invoice still owes, so the note is listed with nothing of its own.
        QTest::newRow("B cero") << facturado(60, 60, 100, 40) << true << 0.0 << 0.0 << 60.0;
        // Partly settled note, invoice owing more: what the note owes (at
        // two decimals), with its settled amount as it is as collected.
        QTest::newRow("albarán satisfecho en parte") << facturado(100, 30.004, 500, 0) << true << 70.0 << 70.0 << 30.004;
        // The note's unsettled half cent counts as one cent.
        QTest::newRow("albarán con medio céntimo sin satisfacer") << facturado(100.005, 100, 500, 0) << true << 0.01 << 0.01 << 100.0;
    }
    void pendiente()
    {
        QFETCH(DatosAlbaran, datos);
        QFETCH(bool, listar);
        QFETCH(double, pendiente);
        QFETCH(double, aCobrar);
        QFETCH(double, cobrado);
        const Importes i = ImportesAlbaran(datos);
        QCOMPARE(i.Listar, listar);
        if (!listar)
            return;
        QCOMPARE(i.Pendiente, pendiente);
        QCOMPARE(i.ACobrar, aCobrar);
        QCOMPARE(i.Cobrado, cobrado);
    }

    // At confirmation an invoiced row collects at most what is pending; an
    // amount below it, or money given back, stays as typed.
    void limiteAlConfirmar_data()
    {
        QTest::addColumn<qint64>("aCobrar");
        QTest::addColumn<qint64>("pendiente");
        QTest::addColumn<qint64>("cobra");
        QTest::newRow("por encima") << qint64(15000) << qint64(12100) << qint64(12100);
        QTest::newRow("igual") << qint64(12100) << qint64(12100) << qint64(12100);
        QTest::newRow("por debajo") << qint64(5000) << qint64(12100) << qint64(5000);
        QTest::newRow("negativo") << qint64(-3000) << qint64(-1000) << qint64(-3000);
        QTest::newRow("cero") << qint64(0) << qint64(12100) << qint64(0);
        // The invoice was collected beyond its total: a positive amount is
        // never turned into money paid back.
        QTest::newRow("factura cobrada de más") << qint64(1000) << qint64(-1000) << qint64(0);
        QTest::newRow("nada pendiente") << qint64(1000) << qint64(0) << qint64(0);
        QTest::newRow("devolución pedida, factura cobrada de más") << qint64(-1000) << qint64(-1000) << qint64(-1000);
    }

    // What an invoiced row may still collect at confirmation: the note's
    // unsettled amount, or what the invoice still asks when that is less.
    void pendienteConfirmacion_data()
    {
        QTest::addColumn<DatosAlbaran>("datos");
        QTest::addColumn<qint64>("pendiente");
        QTest::newRow("la factura debe más") << facturado(100, 0, 300, 100) << qint64(10000);
        QTest::newRow("la factura debe menos") << facturado(100, 0, 300, 250) << qint64(5000);
        QTest::newRow("albarán satisfecho en parte") << facturado(100, 30, 500, 0) << qint64(7000);
        QTest::newRow("medio céntimo sin satisfacer") << facturado(100.005, 100, 500, 0) << qint64(1);
        QTest::newRow("factura cobrada de más") << facturado(100, 0, 100, 110) << qint64(-1000);
        QTest::newRow("con anticipo") << facturado(200, 0, 200, 0, 50) << qint64(15000);
        QTest::newRow("devolución en la factura") << facturado(-30, 0, 120, 0, 0, -30, 150) << qint64(-3000);
    }
    void pendienteConfirmacion()
    {
        QFETCH(DatosAlbaran, datos);
        QFETCH(qint64, pendiente);
        QCOMPARE(PendienteConfirmacionCentimos(datos), pendiente);
    }
    void limiteAlConfirmar()
    {
        QFETCH(qint64, aCobrar);
        QFETCH(qint64, pendiente);
        QFETCH(qint64, cobra);
        QCOMPARE(ACobrarLimitadoCentimos(aCobrar, pendiente), cobra);
    }

    // The invoice still to collect, at two decimals, or money given back.
    void facturaPorCobrar()
    {
        QVERIFY(FacturaPorCobrar(121, 0, 12100));
        QVERIFY(!FacturaPorCobrar(121, 121.001, 12100));
        QVERIFY(FacturaPorCobrar(121, 121, -500));
    }

    // TOTAL = cash + cheques - outgoings, exact in cents where the doubles
    // are not (0.1 + 0.2 - 0.3 is not 0 in binary).
    void totalLiquidacion()
    {
        QCOMPARE(Centimos(TotalLiquidacion(0.1, 0.2, 0.3)), qint64(0));
        QCOMPARE(TotalLiquidacion(60, 100, 10.01), 149.99);
        QCOMPARE(Centimos(2.675), qint64(268));
        QCOMPARE(Centimos(-2.675), qint64(-268));
    }
};

QTEST_APPLESS_MAIN(TstImportesLiquidacion)
#include "tst_importesliquidacion.moc"
