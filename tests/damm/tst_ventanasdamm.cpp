// The Damm and Heineken windows, headless, once: the wineries' window
// keeps only the simplified model, the Damm window prepares and writes the
// simplified file as the headless command does (its golden file), and the
// Heineken window moves "Desde" with "Hasta" and reports a packing that
// left no archive as a failed export.
#include "db/DatosSesion.h"
#include "exports/damm/ui/FormExportarDamm.h"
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
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TstVentanasDamm : public QObject {
    Q_OBJECT
    QString m_ruta;
    QTemporaryDir m_ajustes;
    std::unique_ptr<SesionPrueba> m_s;
    std::unique_ptr<TDatosOperadores> m_op;
    std::shared_ptr<DialogosGuionados> m_dlg;

private slots:
    void initTestCase()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_ajustes.path());
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("ventanasdamm"));
        FixtureDamm::Cargar(m_ruta);
        const QString error = ExportacionesPrueba::InstalarConjuntos(m_ruta, {2, 7, 13});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        m_s = std::make_unique<SesionPrueba>(m_ruta);
        QVERIFY(m_s->conectada());
        m_op = std::make_unique<TDatosOperadores>(m_s->datos());
        m_op->AbrirOperadores();
        m_dlg = DialogosGuionados::instalar();
    }

    void bodegasSoloModeloSimplificado()
    {
        QVERIFY(m_op->PosicionarOperador(13));
        TFormExportarDamm w(*m_op, 13);
        QVERIFY(w.cbSimplificado->isChecked());
        QVERIFY(!w.cbSimplificado->isEnabled());
        QVERIFY(w.btCondiciones->isHidden());
        QVERIFY(w.cbTipoVentas->isHidden());
    }

    void dammPreparaYExportaElSimplificado()
    {
        QTemporaryDir dir;
        ServiciosExportacion::Instalar([&](const QString &, const QString &) { return dir.path(); },
                                       [](const QString &) { return true; });
        QVERIFY(m_op->PosicionarOperador(7));
        TFormExportarDamm w(*m_op, 7);
        QVERIFY(!w.btCondiciones->isHidden());
        w.deDesde->setDate(QDate(2021, 3, 1));
        w.deHasta->setDate(QDate(2021, 3, 31));
        QVERIFY(w.Preparar());
        QCOMPARE(w.rjSimplificado->model()->rowCount(), 8);
        m_dlg->llamadas.clear();
        m_dlg->responder(DialogosGuionados::Tipo::Confirmar, false);
        QVERIFY(w.Exportar());
        const QString nombre = QStringLiteral("VentasDistribuidor.DAMM.2021-3-1.txt");
        const QByteArray escrito = ExportacionesPrueba::leer(QDir(dir.path()).filePath(nombre));
        QCOMPARE(escrito, GOLDEN(nombre, escrito));
        QCOMPARE(w.FicheroSimplificado(), QDir(dir.path()).filePath(nombre));
        QCOMPARE(m_dlg->llamadas.last().texto,
                 TMarcoExportacion::TextoConfirmacion(QDir::toNativeSeparators(dir.path()), {nombre}, true));
    }

    void heinekenHastaMueveDesdeYAvisaSinArchivo()
    {
        QTemporaryDir dir;
        ServiciosExportacion::Instalar([&](const QString &, const QString &) { return dir.path(); },
                                       [](const QString &) { return true; });
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Cubalia"), QStringLiteral("Cubalia"));
        s.setValue(QStringLiteral("Heineken/Empaquetador"), dir.filePath(QStringLiteral("no-existe.sh")));
        s.sync();
        QVERIFY(m_op->PosicionarOperador(2));
        TFormExportarHeineken w(*m_op);
        w.deHasta->setDate(QDate(2021, 4, 30));
        QCOMPARE(w.deDesde->date(), QDate(2021, 4, 1));
        QVERIFY(w.Preparar());
        m_dlg->llamadas.clear();
        QVERIFY(!w.Exportar());
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QCOMPARE(m_dlg->llamadas.first().titulo, MensajesOperadores::TituloExportacionErronea);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("20985.hek"))));
        s.remove(QStringLiteral("Heineken/Empaquetador"));
    }

    void cleanupTestCase()
    {
        m_op.reset();
        m_s.reset();
    }
};

QTEST_MAIN(TstVentanasDamm)
#include "tst_ventanasdamm.moc"
