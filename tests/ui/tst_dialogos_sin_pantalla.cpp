// Where no dialog can be shown (no window system), a confirmation is a no:
// nothing that asks before acting may go ahead on its own.
#include "core/Dialogos.h"
#include "core/ProcesoEnCurso.h"
#include "ui/common/DialogosQt.h"
#include "tests/support/DialogosGuionados.h"

#include <QtTest>

class TstDialogosSinPantalla : public QObject {
    Q_OBJECT
private slots:
    void unaPreguntaQueNoSePuedeMostrarEsUnNo()
    {
        Dialogos::instalar(std::make_shared<DialogosQt>());
        QVERIFY(!DialogosQt::hayPantalla());
        QCOMPARE(ConfirmarProceso(QStringLiteral("Instalación"), QStringLiteral("¿ Instalar ?")), false);
        QCOMPARE(PreguntaSiNo(QStringLiteral("Confirmación"), QStringLiteral("¿ Confirmar cambios ?")), false);
        QCOMPARE(AvisoCancelable(QStringLiteral("Aviso"), QStringLiteral("¿ Seguir ?")), false);
        // A long operation still runs, without a window, until its end.
        Progreso p(QStringLiteral("Procesando"), 3);
        QVERIFY(p.paso() && p.paso() && p.paso());
        Dialogos::instalar(nullptr);
    }

    // The flag belongs to the outermost operation: an inner one that ends
    // does not clear it; a stop while the inner one runs stops both.
    void operacionesAnidadas()
    {
        auto d = DialogosGuionados::instalar();
        int exteriores = 0;
        {
            Progreso fuera(QStringLiteral("Cargas"), 10);
            for (int i = 0; i < 10; ++i) {
                {
                    Progreso dentro(QStringLiteral("Líneas"), 2);
                    QVERIFY(dentro.paso());
                }
                ++exteriores;
                if (!fuera.paso())
                    break;
            }
        }
        QCOMPARE(exteriores, 10);
        QVERIFY(!ProcesoEnCurso::activo());

        d->progresos.clear();
        d->detenerProgresoEnPaso(3);
        int hechos = 0;
        {
            Progreso p(QStringLiteral("Generando reparto"), 50);
            while (p.paso())
                ++hechos;
        }
        QCOMPARE(hechos, 2);   // the third step was the last
        QCOMPARE(d->progresos.size(), 1);
        QCOMPARE(d->progresos.at(0)->mensaje, QStringLiteral("Generando reparto"));
        QCOMPARE(d->progresos.at(0)->maximo, 50);
        QVERIFY(d->progresos.at(0)->cerrada);
        Dialogos::instalar(nullptr);
    }
};

QTEST_GUILESS_MAIN(TstDialogosSinPantalla)
#include "tst_dialogos_sin_pantalla.moc"
