// "Seleccionar Operador" headless: its texts, the operators on their two
// pages, a click or the keyboard on a panel opening that operator's window
// on its own registry row, and the registry closed with the window.
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "operators/DatosOperadores.h"
#include "operators/MensajesOperadores.h"
#include "operators/RegistroOperadores.h"
#include "operators/ui/FormExportarOperador.h"
#include "operators/ui/FormSeleccionarOperador.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {
// A maker's window as the next exports will make it: one file.
class FormPrueba : public TFormExportarOperador {
public:
    using TFormExportarOperador::TFormExportarOperador;
    // One entry per AbrirDatos call, so the test can check how often the data was opened as well
    // as for which period and manufacturer.
    QList<QPair<PeriodoExportacion, int>> abiertos;
protected:
    // Records the arguments instead of running a query, which lets Preparar() be tested apart from
    // any real maker's data.
    void AbrirDatos(const PeriodoExportacion &p, int IdFabricante) override { abiertos.append({p, IdFabricante}); }
    ResultadoEscritura EscribirFicheros(const QString &carpeta, const FormateadorExportacion &f) override
    {
        // The folder is handed in by the base window, so the test finds P.TXT in the directory its
        // installed service returns.
        FicheroExportacion x(carpeta, QStringLiteral("P.TXT"));
        x.EscribirLinea(QStringLiteral("N"), f.Texto(0.5));
        x.Confirmar();
        ResultadoEscritura r;
        r.Anadir(x);
        return r;
    }
    bool UnFichero() const override { return true; }
};
}

class TstSeleccion : public QObject {
    Q_OBJECT
    void abrir(TDatos &datos)
    {
        // The session works on a copy of the database, so what a test writes stays out of the
        // source one. The parameters have to be stored before AbrirBaseDeDatos() is called.
        datos.GuardarParametros(BaseDatosPrueba::parametrosSesion(BaseDatosPrueba::copia(QStringLiteral("seleccion"))));
        QVERIFY(datos.AbrirBaseDeDatos());
    }
private slots:
    void ventana()
    {
        auto dlg = DialogosGuionados::instalar();
        TDatosSesion sesion;
        TDatos datos(sesion);
        abrir(datos);
        // The registered openers are shared state, so they are emptied first; only 1 and 7 then
        // have a window, and 3 is left without one on purpose.
        RegistroOperadores::Limpiar();
        QList<QPair<int, QString>> abiertas;
        for (int id : {1, 7})
            RegistroOperadores::RegistrarVentana(id, [&](TDatosOperadores &d, int op) {
                // The name is read from the current row of the data passed in, so an opener called
                // before the registry had moved would record the wrong operator.
                abiertas.append({op, d.tAlcoholOperadores.Valor(QStringLiteral("NOMBRE_ALOP")).toString()});
            });

        // Points into the data reached through f, so it is read only inside the block where f
        // lives.
        TnxIBDataSet *registro = nullptr;
        {
            TFormSeleccionarOperador f(datos);
            registro = &f.Datos().tAlcoholOperadores;
            QCOMPARE(f.windowTitle(), QStringLiteral("Seleccionar Operador"));
            QVERIFY(!f.findChildren<QLabel *>().isEmpty());
            bool cabecera = false;
            for (QLabel *l : f.findChildren<QLabel *>())
                cabecera = cabecera || l->text() == QStringLiteral("Selección de Operador para realizar Traspaso");
            QVERIFY(cabecera);
            QStringList botones;
            for (QPushButton *b : f.findChildren<QPushButton *>())
                botones << b->text();
            // Checks for presence only: other buttons may exist, and a failure prints the missing
            // caption.
            for (const QString &b : {QStringLiteral("Cerrar"), QStringLiteral("Ayuda"), QStringLiteral("Docum.\nOperador"),
                                     QStringLiteral("Datos Adicionales de Clientes por Operador")})
                QVERIFY2(botones.contains(b), qPrintable(b));
            QCOMPARE(f.Paginas()->count(), 2);
            QCOMPARE(f.Paginas()->tabText(0), QStringLiteral("Operadores 1"));
            QCOMPARE(f.Paginas()->tabText(1), QStringLiteral("Operadores 2"));
            for (int id = 1; id <= 14; ++id) {
                QVERIFY(f.Panel(id));
                // indexOf gives -1 unless the panel's direct parent is the page itself. Panel 12
                // is the last on page 0 and panel 13 the first on page 1.
                QCOMPARE(f.Paginas()->indexOf(f.Panel(id)->parentWidget()), id <= 12 ? 0 : 1);
            }
            QCOMPARE(f.Datos().OperadorActual(), 1);

            f.show();
            QTest::mouseClick(f.Panel(7), Qt::LeftButton);
            // The click left the registry on 7, so opening 1 by keyboard also proves that it moves
            // back.
            f.Panel(1)->setFocus();
            QTest::keyClick(f.Panel(1), Qt::Key_Return);
            QCOMPARE(abiertas, (QList<QPair<int, QString>>{{7, QStringLiteral("DAMM")}, {1, QStringLiteral("OSBORNE - SOLAN DE CABRAS")}}));
            // A panel with no window yet says so and opens nothing.
            QTest::mouseClick(f.Panel(3), Qt::LeftButton);
            QCOMPARE(abiertas.size(), 2);
            QCOMPARE(dlg->llamadas.last().texto, MensajesOperadores::SinVentanaOperador.arg(QStringLiteral("MAHOU / SAN MIGUEL")));
            // Neither the two openings nor the refused one may close the registry while the
            // selection window is still alive.
            QVERIFY(registro->Activo());
        }
        QVERIFY(dlg->inesperados.isEmpty());
    }

    // The common part of the export windows: the registry's values shown,
    // "Exportar" only after "Preparar", which opens the data for the
    // manufacturer and the period typed; the file goes through the frame.
    void ventanaExportacion()
    {
        auto dlg = DialogosGuionados::instalar();
        TDatosSesion sesion;
        TDatos datos(sesion);
        abrir(datos);
        QTemporaryDir destino;
        // The first service supplies the destination folder without showing a picker. It holds
        // destino by reference, so destino must outlive the export.
        ServiciosExportacion::Instalar([&](const QString &, const QString &) { return destino.path(); },
                                       [](const QString &) { return true; });
        TDatosOperadores op(datos);
        op.AbrirOperadores();
        QVERIFY(op.PosicionarOperador(7));
        FormPrueba f(op, 7);
        QCOMPARE(f.windowTitle(), QStringLiteral("Exportación Damm"));
        QCOMPARE(f.edConcesionario->text(), QStringLiteral("0008800123"));
        QCOMPARE(f.lbNombreFabricante->text(), QStringLiteral("Damm"));
        QVERIFY(!f.btExportar->isEnabled());
        f.deDesde->setDate(QDate(2026, 10, 1));
        f.deHasta->setDate(QDate(2026, 10, 31));
        // Differs from the stored 0008800123, so the later database check can tell a saved edit
        // from the old value.
        f.edConcesionario->setText(QStringLiteral("0008800999"));
        QVERIFY(f.Preparar());
        QCOMPARE(f.abiertos.size(), 1);
        QCOMPARE(f.abiertos.first().first.Desde, QDate(2026, 10, 1));
        QCOMPARE(f.abiertos.first().first.Hasta, QDate(2026, 10, 31));
        // The manufacturer's id, 2, is what reaches AbrirDatos, not the operator's id, 7.
        QCOMPARE(f.abiertos.first().second, 2);
        QVERIFY(f.btExportar->isEnabled());
        // Read through the database path rather than the form's dataset, to show that Preparar()
        // stored the typed code.
        QCOMPARE(BaseDatosPrueba::valorFuera(datos.RutaBaseDatos(), QStringLiteral(
                     "SELECT CODIGO_CONCESIONARIO_ALOP FROM ALCOHOL_OPERADORES WHERE IDALCOHOL_OPERADORES = 7")).toString(),
                 QStringLiteral("0008800999"));
        // The answer is queued before Exportar() runs. Even with this refusal the export returns
        // true and the dialog ends accepted.
        dlg->responder(DialogosGuionados::Tipo::Confirmar, false);
        QVERIFY(f.Exportar());
        QFile p(destino.filePath(QStringLiteral("P.TXT")));
        QVERIFY(p.open(QIODevice::ReadOnly));
        // 0.5 is written with a decimal comma and a CRLF ending; the "N" given to EscribirLinea
        // does not appear in the file.
        QCOMPARE(p.readAll(), QByteArray("0,5\r\n"));
        QVERIFY(dlg->llamadas.last().texto.contains(QStringLiteral("El fichero generado es: \r    P.TXT")));
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TstSeleccion)
#include "tst_seleccion.moc"
