// The Damm and Heineken windows, headless, once: the wineries' window
// keeps only the simplified model, the Damm window prepares and writes the
// simplified file as the headless command does (its golden file), the
// conditions grid chooses its coded columns from drop-downs and ticks the
// brands (a free text with ';' still refused), and the Heineken window
// moves "Desde" with "Hasta" and reports a packing that left no archive as
// a failed export.
#include "db/DatosSesion.h"
#include "db/ModeloConjuntoDatos.h"
#include "exports/damm/MensajesDamm.h"
#include "exports/damm/ui/FormExportarDamm.h"
#include "exports/damm/ui/FormVerCondicionesComerciales.h"
#include "exports/heineken/ui/FormExportarHeineken.h"
#include "operators/DatosOperadores.h"
#include "operators/InstalacionOperadores.h"
#include "operators/MensajesOperadores.h"
#include "tests/damm/FixtureDamm.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/ExportacionesPrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/SesionPrueba.h"
#include "ui/common/TnxDBGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

// The slots share one database copy, one session and one operators dataset, all made in
// initTestCase, and Qt Test runs them in declaration order. A test first moves m_op to its
// operator and then builds the window, which works on that same dataset. Expected figures are read
// back with valorFuera or from a golden file, so they do not come from the window under test.
class TstVentanasDamm : public QObject {
    Q_OBJECT
    QString m_ruta;
    // Lives as long as the test object, so the redirected settings folder exists for every slot
    // and is removed at the end.
    QTemporaryDir m_ajustes;
    // m_op is built on this session's data, so the session has to outlive it; cleanupTestCase
    // keeps that order.
    std::unique_ptr<SesionPrueba> m_s;
    std::unique_ptr<TDatosOperadores> m_op;
    // Records the dialogs raised. Tests clear llamadas just before the action they check, so
    // first(), last() and size() speak of that action alone.
    std::shared_ptr<DialogosGuionados> m_dlg;

private slots:
    void initTestCase()
    {
        // Has to come before a QSettings object is created, since setPath does not affect existing
        // ones. User-scope ini settings then land in the temporary folder, not in the real user's.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_ajustes.path());
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("ventanasdamm"));
        FixtureDamm::Cargar(m_ruta);
        // The same three operators the tests position on later: 2 for Heineken, 7 for Damm and 13
        // for the wineries. An empty text means the installation succeeded.
        const QString error = ExportacionesPrueba::InstalarConjuntos(m_ruta, {2, 7, 13});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        m_s = std::make_unique<SesionPrueba>(m_ruta);
        QVERIFY(m_s->conectada());
        m_op = std::make_unique<TDatosOperadores>(m_s->datos());
        // PosicionarOperador looks for its row in this open dataset, so it is opened once here for
        // all the tests.
        m_op->AbrirOperadores();
        m_dlg = DialogosGuionados::instalar();
    }

    void bodegasSoloModeloSimplificado()
    {
        QVERIFY(m_op->PosicionarOperador(13));
        TFormExportarDamm w(*m_op, 13);
        QVERIFY(w.cbSimplificado->isChecked());
        QVERIFY(!w.cbSimplificado->isEnabled());
        // The window is not shown, so isVisible() would be false for every widget; isHidden()
        // tells the ones hidden on purpose.
        QVERIFY(w.btCondiciones->isHidden());
        QVERIFY(w.cbTipoVentas->isHidden());
    }

    void dammPreparaYExportaElSimplificado()
    {
        QTemporaryDir dir;
        // Replaces the services for the whole process: the first lambda hands back the temporary
        // folder, the second accepts whatever it gets. The first refers to dir, so it is good only
        // during this slot; the Heineken test installs its own pair.
        ServiciosExportacion::Instalar([&](const QString &, const QString &) { return dir.path(); },
                                       [](const QString &) { return true; });
        QVERIFY(m_op->PosicionarOperador(7));
        TFormExportarDamm w(*m_op, 7);
        QVERIFY(!w.btCondiciones->isHidden());
        w.deDesde->setDate(QDate(2021, 3, 1));
        w.deHasta->setDate(QDate(2021, 3, 31));
        QVERIFY(w.Preparar());
        // Eight is what the loaded data gives for March 2021; a change to the fixture's sales
        // changes this number and the golden file.
        QCOMPARE(w.rjSimplificado->model()->rowCount(), 8);
        // The footer sums the rows read: the view's own sums.
        const QVariant q = BaseDatosPrueba::valorFuera(m_ruta, QStringLiteral(
            "SELECT SUM(CANTIDAD) FROM VENTA_SIMPLIFICADA_DAMM WHERE IDFABRICANTE = %1 "
            "AND FECHAFRA >= '2021-03-01' AND FECHAFRA < '2021-04-01'").arg(w.Marco().IdFabricante()));
        // The discount is per unit, so each row counts quantity times discount: 10 units at 0,50
        // add 5, not 0,50. The half-open date range takes in the whole of 31 March even if the
        // column carries a time.
        const QVariant d = BaseDatosPrueba::valorFuera(m_ruta, QStringLiteral(
            "SELECT SUM(CANTIDAD * DESCUENTOUNIDAD) FROM VENTA_SIMPLIFICADA_DAMM WHERE IDFABRICANTE = %1 "
            "AND FECHAFRA >= '2021-03-01' AND FECHAFRA < '2021-04-01'").arg(w.Marco().IdFabricante()));
        const QVariant b = BaseDatosPrueba::valorFuera(m_ruta, QStringLiteral(
            "SELECT SUM(PRECIOBRUTOTOTAL) FROM VENTA_SIMPLIFICADA_DAMM WHERE IDFABRICANTE = %1 "
            "AND FECHAFRA >= '2021-03-01' AND FECHAFRA < '2021-04-01'").arg(w.Marco().IdFabricante()));
        // Without this, an empty range would give zero on both sides and the footer check would
        // prove nothing.
        QVERIFY(q.toDouble() != 0 && b.toDouble() != 0);
        const FormateadorExportacion &f = w.Marco().Formato();
        // The expected text goes through the window's own formatter, so decimals and separators
        // follow its settings and only the sums are under test.
        QCOMPARE(w.lbTotales->text(), QStringLiteral("Cantidad: %1   Dto. Ud.: %2   Total Línea: %3")
                                          .arg(f.Valor(q.toDouble()), f.Valor(d.toDouble()), f.Valor(b.toDouble())));
        m_dlg->llamadas.clear();
        // The confirmation is answered with no, and Exportar must still return true: by then the
        // file has been written.
        m_dlg->responder(DialogosGuionados::Tipo::Confirmar, false);
        QVERIFY(w.Exportar());
        // Month and day carry no leading zeros: 1 March 2021 becomes 2021-3-1.
        const QString nombre = QStringLiteral("VentasDistribuidor.DAMM.2021-3-1.txt");
        const QByteArray escrito = ExportacionesPrueba::leer(QDir(dir.path()).filePath(nombre));
        // Compared as raw bytes, so encoding and line endings count as well as the figures.
        QCOMPARE(escrito, GOLDEN(nombre, escrito));
        QCOMPARE(w.FicheroSimplificado(), QDir(dir.path()).filePath(nombre));
        QCOMPARE(m_dlg->llamadas.last().texto,
                 TMarcoExportacion::TextoConfirmacion(QDir::toNativeSeparators(dir.path()), {nombre}, true));
    }

    // The detailed model's footer sums the consumption rows the grid holds,
    // without running the procedure again: the figures equal the
    // procedure's own sums.
    void dammPieDelModeloDetallado()
    {
        QVERIFY(m_op->PosicionarOperador(7));
        TFormExportarDamm w(*m_op, 7);
        // Unticking the simplified model makes Preparar fill rjConsumos, the grid of the detailed
        // one.
        w.cbSimplificado->setChecked(false);
        w.deDesde->setDate(QDate(2021, 3, 1));
        w.deHasta->setDate(QDate(2021, 3, 31));
        QVERIFY(w.Preparar());
        // With a single row, a footer that copied the row instead of adding up would pass
        // unnoticed.
        QVERIFY(w.rjConsumos->model()->rowCount() > 1);
        // Three spaces separate the figures, so the split must give exactly one part for each
        // column.
        const QStringList pie = w.lbTotales->text().split(QStringLiteral("   "));
        QCOMPARE(pie.size(), 7);
        // The order matters: part i of the footer is compared with column i.
        const QStringList columnas = {QStringLiteral("CONSUMO_MES"), QStringLiteral("UDS_PROMO"), QStringLiteral("UDS_DEVUELTAS"),
                                      QStringLiteral("UDS_OBSEQUIO"), QStringLiteral("IMP_PROMO"), QStringLiteral("TOTAL_IMP_PROMO"),
                                      QStringLiteral("IMP_BONIFICACION")};
        bool algunoNoNulo = false;
        for (int i = 0; i < columnas.size(); ++i) {
            const double esperado = BaseDatosPrueba::valorFuera(m_ruta, QStringLiteral(
                "SELECT SUM(%1) FROM PR_ALCOHOLES_DAMM_VENTAS(%2, '2021-03-01', '2021-03-31', 'M')")
                .arg(columnas[i]).arg(w.Marco().IdFabricante())).toDouble();
            algunoNoNulo = algunoNoNulo || esperado != 0;
            QVERIFY2(pie[i].startsWith(columnas[i] + QStringLiteral(": ")), qPrintable(pie[i]));
            // Skips the name and the ": " after it; for CONSUMO_MES, 11 characters long, the
            // figure starts at position 13.
            QCOMPARE(pie[i].mid(columnas[i].size() + 2), w.Marco().Formato().Valor(esperado));
        }
        QVERIFY(algunoNoNulo);
    }

    // The table is filled from the fixture when the window opens: C901's
    // bottle at "U" (2,30 x 7 %) and C902's keg at "%".
    void condicionesDesplegablesYMarcas()
    {
        QVERIFY(m_op->PosicionarOperador(7));
        TFormVerCondicionesComerciales w(*m_op, FixtureDamm::kFabricante);
        TnxDBGrid *g = w.rjCondiciones;
        ModeloConjuntoDatos *m = g->Modelo();
        QCOMPARE(m->rowCount(), 2);
        // Finds the grid column of a field through the model's own mapping, so the test does not
        // depend on the column order. The name must be given in capitals; an unknown one gives -1,
        // which the isValid checks catch for the first three.
        const auto columna = [&](const QString &campo) {
            for (int c = 0; c < m->columnCount(); ++c)
                if (w.Condiciones().NombreCampo(m->campoDeColumna(c)).toUpper() == campo)
                    return c;
            return -1;
        };
        auto *d = qobject_cast<DelegadoOpcionesCondiciones *>(g->itemDelegate());
        QVERIFY(d);
        // Asks the delegate for the text it would paint, which is where a stored code becomes its
        // description.
        const auto mostrado = [&](const QModelIndex &i) {
            QStyleOptionViewItem o;
            d->initStyleOption(&o, i);
            return o.text;
        };
        const auto textos = [](QComboBox *c) {
            QStringList t;
            for (int k = 0; k < c->count(); ++k)
                t << c->itemText(k);
            return t;
        };
        const QModelIndex modalidad = m->index(0, columna(QStringLiteral("MODALIDAD")));
        const QModelIndex periodo = m->index(0, columna(QStringLiteral("PERIODO")));
        const QModelIndex nm = m->index(0, columna(QStringLiteral("NM")));
        QVERIFY(modalidad.isValid() && periodo.isValid() && nm.isValid());
        QCOMPARE(mostrado(modalidad), QStringLiteral("Euros /Unidad"));
        QCOMPARE(mostrado(m->index(1, modalidad.column())), QStringLiteral("Porcentaje"));
        QCOMPARE(mostrado(nm), QStringLiteral("Regalo"));
        QCOMPARE(mostrado(periodo), QStringLiteral("Factura"));

        // The drop-down of the modality: its five choices after the empty
        // one, the row's own selected; "Euros /Litro" stores "L".
        std::unique_ptr<QWidget> e(d->createEditor(g->viewport(), QStyleOptionViewItem(), modalidad));
        auto *combo = qobject_cast<QComboBox *>(e.get());
        QVERIFY(combo);
        QCOMPARE(textos(combo), (QStringList{QString(), QStringLiteral("Porcentaje"), QStringLiteral("Cajas/Barriles"),
                                            QStringLiteral("Euros /Litro"), QStringLiteral("N+M"), QStringLiteral("Euros /Unidad")}));
        // A view calls this right after createEditor; here it is done by hand so that the row's
        // stored code selects its entry.
        d->setEditorData(combo, modalidad);
        QCOMPARE(combo->currentText(), QStringLiteral("Euros /Unidad"));
        combo->setCurrentIndex(combo->findText(QStringLiteral("Euros /Litro")));
        d->setModelData(combo, m, modalidad);
        // The value is already in the dataset's current row, though nothing is saved until Guardar
        // below.
        QCOMPARE(w.Condiciones().Valor(QStringLiteral("MODALIDAD")).toString(), QStringLiteral("L"));
        // The reason's codes are not its texts.
        const QModelIndex motivo = m->index(0, columna(QStringLiteral("MOTIVOALTA")));
        // The editor's parent is the viewport, yet the unique_ptr may own it: it is destroyed
        // before w, and a deleted child leaves its parent's list.
        std::unique_ptr<QWidget> e2(d->createEditor(g->viewport(), QStyleOptionViewItem(), motivo));
        auto *combo2 = qobject_cast<QComboBox *>(e2.get());
        QVERIFY(combo2);
        combo2->setCurrentIndex(combo2->findText(QStringLiteral("Desplazar Competencia")));
        d->setModelData(combo2, m, motivo);
        QCOMPARE(w.Condiciones().Valor(QStringLiteral("MOTIVOALTA")).toString(), QStringLiteral("DesplazarCompetencia"));
        // A free column keeps the grid's own editor.
        std::unique_ptr<QWidget> e3(d->createEditor(g->viewport(), QStyleOptionViewItem(),
                                                   m->index(0, columna(QStringLiteral("COMENTARIOS")))));
        QVERIFY(qobject_cast<QLineEdit *>(e3.get()));

        // The brands are ticked in place.
        const QModelIndex hk = m->index(0, columna(QStringLiteral("MARCA_HK")));
        QVERIFY(m->flags(hk) & Qt::ItemIsUserCheckable);
        QCOMPARE(m->data(hk, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(m->setData(hk, Qt::Checked, Qt::CheckStateRole));
        QVERIFY(w.Guardar());
        // In SQL a null part makes the whole concatenation null, so this one comparison proves
        // that all three changes were saved, the tick as 1.
        QCOMPARE(BaseDatosPrueba::valorFuera(m_ruta, QStringLiteral("SELECT MODALIDAD || '/' || MOTIVOALTA || '/' || MARCA_HK "
                                                                    "FROM DAMM_CONDICIONES_COMERCIALES WHERE CODIGO_DETALLISTA = 'C901'"))
                     .toString(),
                 QStringLiteral("L/DesplazarCompetencia/1"));

        // A ';' typed in the comments is still refused, and nothing written.
        QVERIFY(m->setData(m->index(0, columna(QStringLiteral("COMENTARIOS"))), QStringLiteral("24;2"), Qt::EditRole));
        m_dlg->llamadas.clear();
        QVERIFY(!m->Grabar());
        QVERIFY(!m_dlg->llamadas.isEmpty());
        // The refusal may stand in the dialog's long text or in its short one; either is accepted.
        QVERIFY(m_dlg->llamadas.last().texto.contains(MensajesDamm::TextoLibreNoValido.arg(QStringLiteral("COMENTARIOS")))
                || m_dlg->llamadas.last().corto.contains(MensajesDamm::TextoLibreNoValido.arg(QStringLiteral("COMENTARIOS"))));
        QVERIFY(BaseDatosPrueba::valorFuera(m_ruta, QStringLiteral("SELECT COMENTARIOS FROM DAMM_CONDICIONES_COMERCIALES "
                                                                   "WHERE CODIGO_DETALLISTA = 'C901'"))
                    .isNull());
        // Drops the refused text, so that the window does not close with the edit still pending.
        w.Condiciones().Cancel();
    }

    void heinekenHastaMueveDesdeYAvisaSinArchivo()
    {
        QTemporaryDir dir;
        ServiciosExportacion::Instalar([&](const QString &, const QString &) { return dir.path(); },
                                       [](const QString &) { return true; });
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Cubalia"), QStringLiteral("Cubalia"));
        // The packer points to a script that does not exist, so the export goes all the way to
        // packing and then finds no archive.
        s.setValue(QStringLiteral("Heineken/Empaquetador"), dir.filePath(QStringLiteral("no-existe.sh")));
        s.sync();
        QVERIFY(m_op->PosicionarOperador(2));
        TFormExportarHeineken w(*m_op);
        w.deHasta->setDate(QDate(2021, 4, 30));
        // Choosing 30 April as the end moves the start to the first day of that month.
        QCOMPARE(w.deDesde->date(), QDate(2021, 4, 1));
        QVERIFY(w.Preparar());
        m_dlg->llamadas.clear();
        QVERIFY(!w.Exportar());
        // Exactly one message: the failure must not be told a second time.
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.first().titulo, MensajesOperadores::TituloExportacionErronea);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("20985.hek"))));
        // Removes the key so that the false packer does not outlive this test in the shared
        // settings.
        s.remove(QStringLiteral("Heineken/Empaquetador"));
    }

    void cleanupTestCase()
    {
        // The operators dataset goes first because it was built on the session's data.
        m_op.reset();
        m_s.reset();
    }
};

// The windows need a full QApplication, which this macro creates.
QTEST_MAIN(TstVentanasDamm)
#include "tst_ventanasdamm.moc"
