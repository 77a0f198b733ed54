// The grid as a user meets it: the layout file after resizing a column and
// leaving the grid, the layout back on the next opening, a stale or broken
// section replaced, Enter and Tab walking the cells, the decimal key.
#include "db/TnxRxMemoryData.h"
#include "tests/support/BaseDatosPrueba.h"
#include "ui/common/CarpetaModulo.h"
#include "ui/common/TnxDBGrid.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// A window with the grid and a field to leave it for.
struct Ventana {
    QWidget w;
    TnxDBGrid *rejilla;
    QLineEdit *otro;
    explicit Ventana(TnxConjuntoDatos *datos, const QList<ColumnaRejilla> &cols = {})
    {
        w.setObjectName(QStringLiteral("FormPrueba"));
        auto *l = new QVBoxLayout(&w);
        rejilla = new TnxDBGrid(&w);
        rejilla->setObjectName(QStringLiteral("RejillaLineas"));
        otro = new QLineEdit(&w);
        l->addWidget(rejilla);
        l->addWidget(otro);
        if (!cols.isEmpty())
            rejilla->setColumnas(cols);
        rejilla->setDataSource(datos);
        w.resize(600, 400);
        w.show();
        QApplication::setActiveWindow(&w);
    }
};

void llenar(TnxRxMemoryData &t, bool conObservaciones = false)
{
    t.DefinirCampo(QStringLiteral("CODIGO"), TipoCampo::Texto);
    t.DefinirCampo(QStringLiteral("NOMBRE"), TipoCampo::Texto);
    t.DefinirCampo(QStringLiteral("CANTIDAD"), TipoCampo::Doble);
    if (conObservaciones)
        t.DefinirCampo(QStringLiteral("OBSERVACIONES"), TipoCampo::Texto);
    t.Abrir();
    for (int i = 0; i < 3; ++i) {
        t.Append();
        t.SetValor(QStringLiteral("CODIGO"), QStringLiteral("A%1").arg(i));
        t.SetValor(QStringLiteral("NOMBRE"), QStringLiteral("Artículo %1").arg(i));
        t.SetValor(QStringLiteral("CANTIDAD"), 1.5 * i);
        t.Post();
    }
}

const QList<ColumnaRejilla> kColumnas = {{QStringLiteral("CODIGO"), 60, QStringLiteral("Código")},
                                         {QStringLiteral("NOMBRE"), 150, QStringLiteral("Nombre")},
                                         {QStringLiteral("CANTIDAD"), 80, QStringLiteral("Cantidad")}};
}

class TstRejilla : public QObject {
    Q_OBJECT
    QTemporaryDir m_carpeta;

    QString ini() const { return m_carpeta.filePath(QStringLiteral("Rejillas.ini")); }
    QStringList seccion(const QString &nombre = QStringLiteral("FormPrueba.RejillaLineas"))
    {
        QSettings s(ini(), QSettings::IniFormat);
        s.beginGroup(nombre);
        QStringList r;
        for (int i = 1; i <= s.value(QStringLiteral("Columnas")).toInt(); ++i)
            r << s.value(QString::number(i)).toString();
        return r;
    }

private slots:
    void init()
    {
        QFile::remove(ini());
        CarpetaModulo::FijarCarpeta(m_carpeta.path());
        QLocale::setDefault(QLocale::c());
    }

    // Resize a column, leave the grid: the section shows the new width;
    // the next window with that grid shows it again.
    void guardarYRestaurar()
    {
        TnxRxMemoryData t;
        llenar(t);
        {
            Ventana v(&t, kColumnas);
            v.rejilla->setFocus();
            v.rejilla->horizontalHeader()->resizeSection(1, 222);
            v.otro->setFocus();
            QCOMPARE(seccion(), (QStringList{QStringLiteral("CODIGO\t60\tCódigo"), QStringLiteral("NOMBRE\t222\tNombre"),
                                             QStringLiteral("CANTIDAD\t80\tCantidad")}));
        }
        Ventana v(&t, kColumnas);
        QCOMPARE(v.rejilla->columnWidth(1), 222);
        // Titles changed by the window are kept too.
        v.rejilla->CambiarDisplayLabel(QStringLiteral("cantidad"), QStringLiteral("Uds."));
        QCOMPARE(v.rejilla->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Uds."));
        QCOMPARE(seccion().value(2), QStringLiteral("CANTIDAD\t80\tUds."));
    }

    // A dataset that gained a field since the layout was saved: entering
    // the grid replaces the section, which then has one more entry.
    void seccionCaducada()
    {
        {
            TnxRxMemoryData t;
            llenar(t);
            Ventana v(&t);
            v.rejilla->setFocus();
            v.otro->setFocus();
            QCOMPARE(seccion().size(), 3);
        }
        TnxRxMemoryData t;
        llenar(t, true);
        Ventana v(&t);
        v.rejilla->setFocus();
        QCOMPARE(seccion().size(), 4);
        QCOMPARE(v.rejilla->model()->columnCount(), 4);
    }

    // Columns chosen by the user (fewer than the grid has) are kept: the
    // section still fits the grid it was saved for.
    void menosColumnasSeConservan()
    {
        TnxRxMemoryData t;
        llenar(t);
        {
            Ventana v(&t, kColumnas);
            v.rejilla->setColumnas({kColumnas.at(2), kColumnas.at(0)});
            v.rejilla->GuardarListaColumnas();
        }
        Ventana v(&t, kColumnas);
        QCOMPARE(v.rejilla->Columnas().size(), 2);
        QCOMPARE(v.rejilla->Columnas().value(0).campo, QStringLiteral("CANTIDAD"));
        QCOMPARE(v.rejilla->ListaInicial().size(), 3);
    }

    // Garbage in the file never stops the window: the section is replaced.
    void ficheroRoto()
    {
        QFile f(ini());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[FormPrueba.RejillaLineas]\nIniciales=3\nColumnas=3\n1=CODIGO\tx\n2=\xff\xfe\n3=NADA\t10\tNada\n");
        f.close();
        TnxRxMemoryData t;
        llenar(t);
        Ventana v(&t, kColumnas);
        QCOMPARE(v.rejilla->Columnas(), kColumnas);
        QCOMPARE(seccion().value(0), QStringLiteral("CODIGO\t60\tCódigo"));
    }

    // Enter and Tab: next column, after the last one the next row's first.
    void enterSiguienteColumna()
    {
        TnxRxMemoryData t;
        llenar(t);
        Ventana v(&t, kColumnas);
        v.rejilla->setFocus();
        v.rejilla->setCurrentIndex(v.rejilla->model()->index(0, 0));
        QTest::keyClick(v.rejilla, Qt::Key_Return);
        QCOMPARE(v.rejilla->currentIndex().column(), 1);
        QTest::keyClick(v.rejilla, Qt::Key_Tab);
        QCOMPARE(v.rejilla->currentIndex().column(), 2);
        QTest::keyClick(v.rejilla, Qt::Key_Return);
        QCOMPARE(v.rejilla->currentIndex(), v.rejilla->model()->index(1, 0));
        v.rejilla->MoveByRow = false;
        v.rejilla->setCurrentIndex(v.rejilla->model()->index(1, 2));
        QTest::keyClick(v.rejilla, Qt::Key_Return);
        QCOMPARE(v.rejilla->currentIndex(), v.rejilla->model()->index(1, 2));
    }

    // "." and "," type the machine's decimal sign in number columns, and
    // the value reaches the dataset.
    void teclaDecimal_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("visto");
        QTest::newRow("coma en C") << "C" << "2,5" << "2.5";
        QTest::newRow("punto en C") << "C" << "2.5" << "2.5";
        QTest::newRow("punto en español") << "es_ES" << "2.5" << "2,5";
    }
    void teclaDecimal()
    {
        QFETCH(QString, locale);
        QFETCH(QString, tecleado);
        QFETCH(QString, visto);
        QLocale::setDefault(QLocale(locale));
        TnxRxMemoryData t;
        llenar(t);
        Ventana v(&t, kColumnas);
        v.rejilla->setFocus();
        v.rejilla->setCurrentIndex(v.rejilla->model()->index(0, 2));
        QTest::keyClick(v.rejilla, Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->clear();
        QTest::keyClicks(editor, tecleado);
        QCOMPARE(editor->text(), visto);
        QTest::keyClick(editor, Qt::Key_Return);
        t.Post();
        QCOMPARE(t.Valor(0, 2).toDouble(), 2.5);
        // Also when the key itself opens the editor.
        v.rejilla->setCurrentIndex(v.rejilla->model()->index(1, 2));
        QTest::keyClick(v.rejilla, tecleado.at(1).toLatin1());
        editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QLocale().decimalPoint());
        QLocale::setDefault(QLocale::c());
    }

    // A view shows the initial columns at the given positions.
    void cambioVisor()
    {
        TnxRxMemoryData t;
        llenar(t);
        Ventana v(&t, kColumnas);
        std::bitset<256> p;
        p.set(0).set(2);
        v.rejilla->CambioVisor(3, p);
        QCOMPARE(v.rejilla->Visor(), 3);
        QCOMPARE(v.rejilla->Columnas().size(), 2);
        QCOMPARE(v.rejilla->Columnas().value(1).campo, QStringLiteral("CANTIDAD"));
        p.reset();
        p.set(1);
        v.rejilla->CambioVisor(4, p);
        QCOMPARE(v.rejilla->Columnas().value(0).campo, QStringLiteral("NOMBRE"));
    }

    // A large grid: nothing per row, the last row reachable at once.
    void rejillaGrande()
    {
        TnxRxMemoryData t;
        t.DefinirCampo(QStringLiteral("N"), TipoCampo::Entero32);
        t.Abrir();
        for (int i = 0; i < 100000; ++i) {
            t.Append();
            t.SetValor(0, i);
            t.Post();
        }
        Ventana v(&t);
        QCOMPARE(v.rejilla->model()->rowCount(), 100000);
        v.rejilla->scrollToBottom();
        QCOMPARE(v.rejilla->rowAt(v.rejilla->viewport()->height() - 2) >= 99990, true);
    }
};

QTEST_MAIN(TstRejilla)
#include "tst_rejilla.moc"
