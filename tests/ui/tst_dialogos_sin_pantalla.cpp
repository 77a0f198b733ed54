// Where no dialog can be shown (no window system), a confirmation is a no:
// nothing that asks before acting may go ahead on its own.
#include "core/Dialogos.h"
#include "core/ProcesoEnCurso.h"
#include "ui/common/DialogosQt.h"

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
};

QTEST_GUILESS_MAIN(TstDialogosSinPantalla)
#include "tst_dialogos_sin_pantalla.moc"
