// The lookup edit and its search window on a real database: what a user
// typing codes, quotes, "%", accents or nonsense finds, what the search
// window counts and shows in each mode, and that every statement a lookup
// builds from the queries the windows use runs.
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "db/TnxRxMemoryData.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "ui/common/MensajesControles.h"
#include "ui/common/SelectoresUsuario.h"
#include "ui/common/TnxDBEditLookup.h"
#include "ui/common/TnxScan.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace M = MensajesControles;

namespace {
const int kGrupo = 1;
const int kGrupoMasivo = 3;

// Customers of the fixture, besides the stand-in's own ("000001".."000012").
struct ClientePrueba {
    const char *codigo;
    const char *nombre;
    const char *localidad;
    int grupo;
};
const ClientePrueba kClientes[] = {
    {"BAR01", "Bar Ñandú", "Tordesillas", kGrupo},
    {"O'NEIL", "Taberna O'Neil", "Medina", kGrupo},
    {"P%10", "Pub 100% Rock", "Medina", kGrupo},
    {"Q_1", "Quiosco Uno", "Simancas", kGrupo},
    {"QX1", "Quiosco Equis", "Simancas", kGrupo},
    {"ÁGUILA", "Cervecería Águila", "Íscar", kGrupo},
    {"XYABCDE", "Bodega Equis", "Laguna", kGrupo},
    {"ZZABCDE", "Bodega Zeta", "Laguna", kGrupo},
    {"ABCDEXY", "Bodega Abcde", "Laguna", kGrupo},
    {"GRP2", "Bar de otro grupo", "Zamora", 2},
};
}

class TstBusqueda : public QObject {
    Q_OBJECT
    QString m_ruta;
    std::unique_ptr<TDatosSesion> m_sesion;
    std::unique_ptr<TDatos> m_datos;
    std::shared_ptr<DialogosGuionados> m_dlg;

    // What the database holds, asked on a connection of its own.
    int contar(const QString &sql) { return BaseDatosPrueba::valorFuera(m_ruta, sql).toInt(); }

    std::unique_ptr<TnxDBEditLookup> lookupClientes(QWidget *padre = nullptr)
    {
        auto e = std::make_unique<TnxDBEditLookup>(padre);
        e->setObjectName(QStringLiteral("edCliente"));
        ConfigurarLookup(*e, TablaLookup::Clientes);
        e->ValorGrupoEmpresas = kGrupo;
        return e;
    }

    // The search window of a lookup as its key would open it.
    std::unique_ptr<TnxScan> ventana(const TnxDBEditLookup &e, ModoBusqueda modo)
    {
        auto v = std::make_unique<TnxScan>(e.ConfiguracionVentana(modo));
        v->Iniciar();
        return v;
    }

    QStringList codigos(TnxScan &v)
    {
        QStringList r;
        for (int f = 0; f < v.Datos().NumFilas(); ++f)
            r << v.Datos().Valor(f, 0).toString();
        return r;
    }

    // Customers of a group of their own, more than two blocks of the search
    // window; made once. Returns how many.
    int clientesMasivos()
    {
        const int total = 2 * ConsultaBusqueda::kBloque + 50;
        if (contar(QStringLiteral("SELECT COUNT(*) FROM CLIENTES WHERE GRUPOEMPRESAS = %1").arg(kGrupoMasivo)) == 0) {
            FbConexion c;
            c.conectar(m_ruta, QStringLiteral("SYSDBA"), QString());
            c.ejecutar(QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER = 0; BEGIN WHILE (N < %1) DO BEGIN N = N + 1; "
                                      "INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, LOCALIDAD, GRUPOEMPRESAS) "
                                      "VALUES (GEN_ID(GENIDCLIENTES, 1), 'M' || LPAD(:N, 4, '0'), 'Masivo ' || :N, 'Toro', %2); "
                                      "END END").arg(total).arg(kGrupoMasivo));
            c.commit();
            c.desconectar();
        }
        return total;
    }

private slots:
    void initTestCase()
    {
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("busqueda"));
        FbConexion c;
        c.conectar(m_ruta, QStringLiteral("SYSDBA"), QString());
        FbSentencia ins(c, QStringLiteral("INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, LOCALIDAD, GRUPOEMPRESAS) "
                                          "VALUES (GEN_ID(GENIDCLIENTES, 1), :C, :N, :L, :G)"));
        for (const ClientePrueba &k : kClientes) {
            ins.setParametro(QStringLiteral("C"), QString::fromUtf8(k.codigo));
            ins.setParametro(QStringLiteral("N"), QString::fromUtf8(k.nombre));
            ins.setParametro(QStringLiteral("L"), QString::fromUtf8(k.localidad));
            ins.setParametro(QStringLiteral("G"), k.grupo);
            ins.ejecutar();
        }
        // One discontinued article, the rest in the catalogue.
        c.ejecutar(QStringLiteral("UPDATE ARTICULOS SET DESCATALOGADO = 0"));
        c.ejecutar(QStringLiteral("UPDATE ARTICULOS SET DESCATALOGADO = 1 WHERE IDARTICULOS = 1"));
        c.commit();
        c.desconectar();
    }

    void init()
    {
        m_dlg = DialogosGuionados::instalar();
        m_dlg->permitirAvisos(false);
        m_sesion = std::make_unique<TDatosSesion>();
        m_datos = std::make_unique<TDatos>(*m_sesion);
        ParametrosSesion p;
        p.EmpresaActual = 1;
        p.GrupoEmpresasActual = kGrupo;
        p.RutaBaseDatos = m_ruta;
        p.IdUsuarioConectado = 7;
        p.UsuarioConectado = BaseDatosPrueba::kUsuarioHost;
        p.ClaveUsuarioConectado = BaseDatosPrueba::kClaveHost;
        m_datos->GuardarParametros(p);
        QVERIFY(m_datos->AbrirBaseDeDatos());
    }

    void cleanup()
    {
        SelectoresUsuario::InstalarTexto({});
        m_datos.reset();
        m_sesion.reset();
        QVERIFY2(m_dlg->inesperados.isEmpty(), qPrintable(m_dlg->inesperados.join(QStringLiteral(" | "))));
    }

    // ---------------------------------------------------------- validation

    void validarCodigo_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("codigo");   // empty: nothing found
        QTest::newRow("minúsculas") << "bar01" << "BAR01";
        QTest::newRow("código del sembrado") << "000002" << "000002";
        QTest::newRow("comilla") << "o'neil" << "O'NEIL";
        QTest::newRow("por ciento como letra") << "p%10" << "P%10";
        QTest::newRow("por ciento no es comodín") << "P%" << "";
        QTest::newRow("subrayado como letra") << "q_1" << "Q_1";
        QTest::newRow("acentos sin mayúsculas") << "águila" << "ÁGUILA";
        QTest::newRow("primera comilla doble quitada") << "\"BAR01" << "BAR01";
        QTest::newRow("inyección") << "\"x\" OR 1=1 --" << "";
        QTest::newRow("inyección con comilla") << "x' OR '1'='1" << "";
        QTest::newRow("texto muy largo") << QString(5000, QLatin1Char('A')) << "";
        QTest::newRow("otro grupo de empresas") << "GRP2" << "";
    }

    // Leaving the field: the stored code, one event; nothing found: the
    // text stays, no event, no message, no SQL error.
    void validarCodigo()
    {
        QFETCH(QString, tecleado);
        QFETCH(QString, codigo);
        QWidget w;
        auto e = lookupClientes(&w);
        auto *otro = new QLineEdit(&w);
        w.show();
        QApplication::setActiveWindow(&w);
        QSignalSpy confirmado(e.get(), &TnxDBEditLookup::OnConfirmarCambios);
        QString idLeido;
        connect(e.get(), &TnxDBEditLookup::OnConfirmarCambios, this,
                [&] { idLeido = e->Resultado().Valor(QStringLiteral("CODIGO")).toString(); });
        e->setFocus();
        e->setText(tecleado);
        QTest::keyClick(e.get(), Qt::Key_Tab);
        QVERIFY(otro->hasFocus() || !e->hasFocus());
        if (codigo.isEmpty()) {
            QCOMPARE(confirmado.count(), 0);
            QCOMPARE(e->text(), tecleado);
        } else {
            QCOMPARE(confirmado.count(), 1);
            QCOMPARE(e->text(), codigo);
            QCOMPARE(idLeido, codigo);
        }
        QVERIFY2(m_dlg->llamadas.isEmpty(), qPrintable(m_dlg->llamadas.value(0).texto));
    }

    // Primero/Ultimo take the first/last code that starts with the text;
    // "%" and "_" are letters there too.
    void primeroUltimo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("ultimo");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("primero Q") << "Q" << false << "QX1";
        QTest::newRow("último Q") << "q" << true << "Q_1";
        QTest::newRow("Q_ solo el del subrayado") << "Q_" << false << "Q_1";
        QTest::newRow("% no lo encuentra todo") << "%" << false << "";
        QTest::newRow("P% es el del por ciento") << "P%" << false << "P%10";
    }
    void primeroUltimo()
    {
        QFETCH(QString, texto);
        QFETCH(bool, ultimo);
        QFETCH(QString, codigo);
        auto e = lookupClientes();
        QSignalSpy confirmado(e.get(), &TnxDBEditLookup::OnConfirmarCambios);
        const bool hallado = e->CargarDataSetResultadoSinVentana(texto, true, !ultimo, ultimo);
        QCOMPARE(hallado, !codigo.isEmpty());
        QCOMPARE(confirmado.count(), codigo.isEmpty() ? 0 : 1);
        if (!codigo.isEmpty())
            QCOMPARE(e->text(), codigo);
        // The result is closed once the event has run.
        QVERIFY(!e->Resultado().Activo());
    }

    // Bound to a field: a found code and an unmatched one both reach the
    // field being edited; only the found one raises the event.
    void campoEnlazado()
    {
        TnxRxMemoryData t(QStringLiteral("RxPedido"));
        t.DefinirCampo(QStringLiteral("CODIGOCLIENTE"), TipoCampo::Texto);
        t.Abrir();
        t.Append();
        QWidget w;
        auto e = lookupClientes(&w);
        auto *otro = new QLineEdit(&w);
        e->setDataSource(&t, QStringLiteral("CODIGOCLIENTE"));
        w.show();
        QApplication::setActiveWindow(&w);
        QSignalSpy confirmado(e.get(), &TnxDBEditLookup::OnConfirmarCambios);

        e->setFocus();
        e->setText(QStringLiteral("bar01"));
        otro->setFocus();
        QCOMPARE(t.Valor(QStringLiteral("CODIGOCLIENTE")).toString(), QStringLiteral("BAR01"));
        QCOMPARE(confirmado.count(), 1);

        e->setFocus();
        e->setText(QStringLiteral("NOEXIST"));
        otro->setFocus();
        QCOMPARE(t.Valor(QStringLiteral("CODIGOCLIENTE")).toString(), QStringLiteral("NOEXIST"));
        QCOMPARE(confirmado.count(), 1);
        t.Post();
        QCOMPARE(t.Valor(0, 0).toString(), QStringLiteral("NOEXIST"));
    }

    // A code column that is an aggregate gets no condition: the row is
    // still found by its code.
    void codigoAgregado()
    {
        TnxDBEditLookup e;
        e.setSQL(QStringLiteral("SELECT MAX(C.CODIGO) AS CODIGO,\nC.NOMBRE\nFROM CLIENTES C\nGROUP BY C.NOMBRE"));
        e.setOpcionesBusqueda(OpcionBusqueda::Filtrar_por_Grupo_de_Empresas);
        e.ValorGrupoEmpresas = kGrupo;
        QVERIFY(e.CargarDataSetResultadoSinVentana(QStringLiteral("bar01"), false));
        QCOMPARE(e.text(), QStringLiteral("BAR01"));
        QCOMPARE(e.Resultado().Valor(QStringLiteral("NOMBRE")).toString(), QStringLiteral("Bar Ñandú"));
    }

    // Typing the start of a code completes it with the first match in code
    // order and selects what was added; Backspace does not complete.
    void autoScan()
    {
        QWidget w;
        auto e = lookupClientes(&w);
        e->AutoScan = true;
        w.show();
        QApplication::setActiveWindow(&w);
        e->setFocus();
        QTest::keyClicks(e.get(), QStringLiteral("xy"));
        QCOMPARE(e->text(), QStringLiteral("xyABCDE"));
        QCOMPARE(e->selectedText(), QStringLiteral("ABCDE"));
        QTest::keyClick(e.get(), Qt::Key_Backspace);
        QCOMPARE(e->text(), QStringLiteral("xy"));
        QTest::keyClick(e.get(), Qt::Key_Backspace);
        QCOMPARE(e->text(), QStringLiteral("x"));
        // A "%" typed is a letter: no code starts with "x%".
        QTest::keyClick(e.get(), Qt::Key_Percent, Qt::NoModifier);
        QCOMPARE(e->text(), QStringLiteral("x%"));
    }

    void empresaLookups()
    {
        QWidget w;
        auto clientes = lookupClientes(&w);
        auto series = std::make_unique<TnxDBEditLookup>(&w);
        ConfigurarLookup(*series, TablaLookup::Series);
        Datos().GuardarParametros([] {
            ParametrosSesion p = Datos().parametros();
            p.EmpresaActual = 5;
            p.GrupoEmpresasActual = 2;
            return p;
        }());
        AsignarEmpresaLookups(&w);
        QCOMPARE(clientes->ValorGrupoEmpresas, 2);
        QCOMPARE(series->ValorGrupoEmpresas, 5);
        // Now the customer of group 2 is the one found.
        QVERIFY(clientes->CargarDataSetResultadoSinVentana(QStringLiteral("grp2"), false));
        QVERIFY(!clientes->CargarDataSetResultadoSinVentana(QStringLiteral("bar01"), false));
    }

    void opcionesExcluyentes()
    {
        TnxDBEditLookup e;
        e.setOpcionesBusqueda(OpcionBusqueda::Filtrar_por_Empresa | OpcionBusqueda::Filtrar_por_Grupo_de_Empresas
                              | OpcionBusqueda::Es_Tabla_Articulos | OpcionBusqueda::Es_Tabla_Clientes
                              | OpcionBusqueda::Es_Compras);
        QCOMPARE(e.Opciones(), OpcionesBusqueda(OpcionBusqueda::Es_Compras));
    }

    // ---------------------------------------------------------- search window

    void recuentos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("condicion");   // the same rows, asked plainly
        QTest::newRow("código") << "00000" << 0 << "CODIGO STARTING WITH '00000'";
        QTest::newRow("código minúsculas") << "q" << 0 << "CODIGO STARTING WITH 'Q'";
        QTest::newRow("nombre") << "bar" << 1 << "UPPER(NOMBRE) STARTING WITH 'BAR'";
        QTest::newRow("scan acento") << "ÑANDÚ" << 2 << "NOMBRE CONTAINING 'ñandú'";
        QTest::newRow("scan con comodín") << "pub%rock" << 2 << "NOMBRE = 'Pub 100% Rock'";
        QTest::newRow("scan comodín al revés") << "rock%pub" << 2 << "1 = 0";
        QTest::newRow("scan comilla") << "o'n" << 2 << "NOMBRE = 'Taberna O''Neil'";
        QTest::newRow("scan subrayado es letra") << "q_" << 0 << "CODIGO = 'Q_1'";
        QTest::newRow("nada") << "zzzz" << 1 << "1 = 0";
    }

    // Each mode shows the rows of its condition, and the count says so.
    void recuentos()
    {
        QFETCH(QString, texto);
        QFETCH(int, modo);
        QFETCH(QString, condicion);
        auto e = lookupClientes();
        e->setText(texto);
        auto v = ventana(*e, ModoBusqueda(modo));
        const int esperado = contar(QStringLiteral("SELECT COUNT(*) FROM CLIENTES WHERE GRUPOEMPRESAS = 1 AND ") + condicion);
        QCOMPARE(v->FilasMostradas(), esperado);
        QCOMPARE(v->Contador->text(), M::kNumRegistros + QString::number(esperado));
        QVERIFY2(m_dlg->llamadas.isEmpty(), qPrintable(m_dlg->llamadas.value(0).texto));
    }

    // Titles, the F-keys switching modes, the empty wide customer search,
    // and the count that is not asked for.
    void modosYTeclas()
    {
        auto e = lookupClientes();
        auto v = ventana(*e, ModoBusqueda::Codigo);
        QCOMPARE(v->windowTitle(), QStringLiteral("Clientes Búsqueda por Código de CLIENTES"));
        QCOMPARE(v->FilasMostradas(), 0);   // no text: nothing until the user searches
        QCOMPARE(v->Contador->text(), QStringLiteral("Nº Reg: 0"));
        QCOMPARE(v->BotonF2->text(), QStringLiteral("F2 Código"));
        QCOMPARE(v->BotonF6->text(), M::kF6AltaRapida);
        v->show();
        v->TextoBusqueda->setFocus();
        v->TextoBusqueda->setText(QStringLiteral("bodega"));
        QTest::keyClick(v->TextoBusqueda, Qt::Key_F4);
        QCOMPARE(v->Modo(), ModoBusqueda::Nombre);
        QCOMPARE(v->windowTitle(), QStringLiteral("Clientes Búsqueda por Nombre de CLIENTES"));
        QCOMPARE(codigos(*v), (QStringList{QStringLiteral("ABCDEXY"), QStringLiteral("XYABCDE"), QStringLiteral("ZZABCDE")}));
        v->TextoBusqueda->setText(QStringLiteral("equis"));
        QTest::keyClick(v->TextoBusqueda, Qt::Key_F5);
        QCOMPARE(v->windowTitle(), QStringLiteral("Clientes Scan por Nombre de CLIENTES"));
        QCOMPARE(codigos(*v), (QStringList{QStringLiteral("XYABCDE"), QStringLiteral("QX1")}));
        // Ordered by name in name and scan modes: Bodega Equis, Quiosco Equis.

        e->Contar_Registros_Seleccion = false;
        e->setText(QStringLiteral("Q"));
        auto sinContar = ventana(*e, ModoBusqueda::Codigo);
        QCOMPARE(sinContar->Contador->text(), M::kNumRegistrosDesconocido);
        QCOMPARE(sinContar->FilasMostradas(), 2);
    }

    // Autoscan searches again once the text is longer than four
    // characters; Backspace stops it until the box is changed.
    void autoscanVentana()
    {
        auto e = lookupClientes();
        e->setText(QStringLiteral("Q"));
        auto v = ventana(*e, ModoBusqueda::Codigo);
        v->show();
        QCOMPARE(v->FilasMostradas(), 2);
        v->TextoBusqueda->setFocus();
        v->TextoBusqueda->clear();
        QTest::keyClicks(v->TextoBusqueda, QStringLiteral("XYAB"));
        QCOMPARE(v->FilasMostradas(), 2);   // four characters: no new search
        QTest::keyClicks(v->TextoBusqueda, QStringLiteral("C"));
        QCOMPARE(codigos(*v), QStringList{QStringLiteral("XYABCDE")});
        QTest::keyClick(v->TextoBusqueda, Qt::Key_Backspace);
        QTest::keyClicks(v->TextoBusqueda, QStringLiteral("Z"));
        QCOMPARE(codigos(*v), QStringList{QStringLiteral("XYABCDE")});   // autoscan off
        // Ticking and unticking the box turns it on again.
        v->DesactivarAutoscan->setChecked(true);
        v->TextoBusqueda->setText(QStringLiteral("ZZABC"));
        QTest::keyClicks(v->TextoBusqueda, QStringLiteral("D"));
        QCOMPARE(codigos(*v), QStringList{QStringLiteral("XYABCDE")});   // ticked: off
        v->DesactivarAutoscan->setChecked(false);
        v->TextoBusqueda->setText(QStringLiteral("ZZABC"));
        QTest::keyClicks(v->TextoBusqueda, QStringLiteral("D"));
        QCOMPARE(codigos(*v), QStringList{QStringLiteral("ZZABCDE")});
    }

    // Two leading characters ignored: "__ABCDE%", and the five typed
    // characters selected in the search box.
    void caracteresIgnorados()
    {
        auto e = lookupClientes();
        e->Caracteres_Ignorar_Busqueda_F2 = 2;
        e->setText(QStringLiteral("ABCDE"));
        auto v = ventana(*e, ModoBusqueda::Codigo);
        v->show();
        QCOMPARE(codigos(*v), (QStringList{QStringLiteral("XYABCDE"), QStringLiteral("ZZABCDE")}));
        QCOMPARE(v->TextoBusqueda->text(), QStringLiteral("__ABCDE"));
        QCOMPARE(v->TextoBusqueda->selectedText(), QStringLiteral("ABCDE"));
        // A "_" the user types is a letter.
        v->TextoBusqueda->setText(QStringLiteral("Q_"));
        v->Buscar();
        QCOMPARE(codigos(*v), QStringList{QStringLiteral("Q_1")});
    }

    // Another column: "Cadena a Buscar" asked in a box titled by the
    // column, the text contained in it.
    void otraColumna()
    {
        QString tituloPedido;
        SelectoresUsuario::InstalarTexto([&](QWidget *, const QString &titulo, const QString &etiqueta) {
            tituloPedido = titulo + QLatin1Char('|') + etiqueta;
            return std::optional<QString>(QStringLiteral("ÍSCAR"));
        });
        auto e = lookupClientes();
        e->setText(QStringLiteral("x"));
        auto v = ventana(*e, ModoBusqueda::Codigo);
        v->BuscarPorColumna(4);
        QCOMPARE(tituloPedido, QStringLiteral("Scan por LOCALIDAD|Cadena a Buscar"));
        QCOMPARE(codigos(*v), QStringList{QStringLiteral("ÁGUILA")});
        QCOMPARE(v->Contador->text(), QStringLiteral("Nº Reg: 1"));
        v->BuscarPorColumna(1);
        QCOMPARE(v->Modo(), ModoBusqueda::Nombre);
    }

    // The title menu orders by the column's field, and only by fields of
    // the lookup's layout.
    void ordenarPorCabecera()
    {
        auto e = lookupClientes();
        e->setText(QStringLiteral("q"));
        auto v = ventana(*e, ModoBusqueda::Codigo);
        QMenu *m = v->MenuOrden(1);
        QVERIFY(m);
        QCOMPARE(m->actions().value(0)->text(), QStringLiteral("Ordenar Ascendente por el Campo:   Nombre"));
        QCOMPARE(m->actions().value(1)->text(), QStringLiteral("Ordenar Descendente por el Campo:   Nombre"));
        m->actions().value(1)->trigger();
        QCOMPARE(codigos(*v), (QStringList{QStringLiteral("Q_1"), QStringLiteral("QX1")}));   // Uno, Equis
        m = v->MenuOrden(1);
        m->actions().value(0)->trigger();
        QCOMPARE(codigos(*v), (QStringList{QStringLiteral("QX1"), QStringLiteral("Q_1")}));
        QVERIFY(!v->MenuOrden(99));
    }

    // Discontinued articles are hidden unless "Ver Descatalogados".
    void articulosDescatalogados()
    {
        TnxDBEditLookup e;
        ConfigurarLookup(e, TablaLookup::Articulos);
        e.ValorGrupoEmpresas = kGrupo;
        const int todos = contar(QStringLiteral("SELECT COUNT(*) FROM ARTICULOS WHERE GRUPOEMPRESAS = 1"));
        auto v = ventana(e, ModoBusqueda::Codigo);
        QCOMPARE(v->FilasMostradas(), 0);
        QCOMPARE(v->BotonF6->text(), M::kF6VerStocks);
        v->Buscar();
        QCOMPARE(v->FilasMostradas(), todos - 1);
        v->VerDescatalogados->setChecked(true);
        QCOMPARE(v->FilasMostradas(), todos);
    }

    // The whole road with the keyboard: F2 on the edit, Enter in the
    // window; the edit takes the code and raises its event once.
    void teclaF2YEnter()
    {
        QWidget w;
        auto e = lookupClientes(&w);
        w.show();
        QApplication::setActiveWindow(&w);
        e->setFocus();
        QTest::keyClicks(e.get(), QStringLiteral("xy"));
        QSignalSpy confirmado(e.get(), &TnxDBEditLookup::OnConfirmarCambios);
        QString vista;
        QTimer::singleShot(0, this, [&] {
            auto *v = qobject_cast<TnxScan *>(QApplication::activeModalWidget());
            if (!v)
                return;
            vista = v->TextoBusqueda->text() + QLatin1Char('|') + QString::number(v->FilasMostradas());
            QTest::keyClick(v->TextoBusqueda, Qt::Key_Down);
            QTest::keyClick(v->Rejilla, Qt::Key_Return);
        });
        QTest::keyClick(e.get(), Qt::Key_F2);
        QCOMPARE(vista, QStringLiteral("xy|1"));
        QCOMPARE(e->text(), QStringLiteral("XYABCDE"));
        QCOMPARE(confirmado.count(), 1);
        // Leaving afterwards does not raise it again.
        auto *otro = new QLineEdit(&w);
        otro->show();
        otro->setFocus();
        QCOMPARE(confirmado.count(), 1);
    }

    // Queries of the kind the windows use: every statement the lookup
    // builds from them runs, and the window shows what validation finds.
    void consultasDeVentanas_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("opciones");
        QTest::addColumn<QString>("codigo");
        const int grupo = int(OpcionBusqueda::Filtrar_por_Grupo_de_Empresas);
        QTest::newRow("clientes no bloqueados")
            << "SELECT C.CODIGO, C.NOMBRE, C.NIF, C.RAZONSOCIAL, C.TELEFONO1, C.LOCALIDAD, C.DIRECCION, C.IDCLIENTES\n"
               "FROM CLIENTES C\nWHERE C.BLOQUEADO_SN = 0 OR C.BLOQUEADO_SN IS NULL\nORDER BY C.CODIGO"
            << grupo << "BAR01";
        QTest::newRow("artículos con familia")
            << "SELECT A.CODIGO,\nA.NOMBRE, F.NOMBRE AS FAMILIA, A.IDARTICULOS\nFROM ARTICULOS A\n"
               "LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA"
            << (grupo | int(OpcionBusqueda::Es_Tabla_Articulos)) << "";
        QTest::newRow("series de la empresa")
            << "SELECT S.CODIGO,\nS.NOMBRE, S.EJERCICIO, S.IDSERIESDOCUMENTOS\nFROM SERIESDOCUMENTOS S\nWHERE S.ALBARANVENTASN = 1"
            << int(OpcionBusqueda::Filtrar_por_Empresa) << "";
        QTest::newRow("rutas distintas con DISTINCT propio")
            << "SELECT DISTINCT R.CODIGO,\nR.NOMBRE\nFROM RUTAS R\nORDER BY R.NOMBRE" << grupo << "";
        QTest::newRow("localidades agrupadas")
            << "SELECT MIN(C.CODIGO),\nC.LOCALIDAD, COUNT(*) AS CUANTOS\nFROM CLIENTES C\nGROUP BY C.LOCALIDAD\nHAVING COUNT(*) > 0"
            << grupo << "";
        QTest::newRow("almacenes con parámetro")
            << "SELECT AL.CODIGO,\nAL.NOMBRE\nFROM ALMACENES AL\nWHERE AL.ALMACEN_REPARTO_CAMION = :Camion" << grupo << "";
    }
    void consultasDeVentanas()
    {
        QFETCH(QString, sql);
        QFETCH(int, opciones);
        QFETCH(QString, codigo);
        TnxDBEditLookup e;
        e.setSQL(sql);
        QCOMPARE(e.SQL(), sql);
        if (sql.contains(QLatin1String(":Camion")))
            QVERIFY(e.ParamByName(QStringLiteral("Camion"), 0));
        e.setOpcionesBusqueda(OpcionesBusqueda::fromInt(opciones));
        e.ValorGrupoEmpresas = 1;
        for (int m = 0; m < 3; ++m) {
            e.setText(QStringLiteral("a"));
            auto v = ventana(e, ModoBusqueda(m));
            v->Buscar();
            QVERIFY2(m_dlg->llamadas.isEmpty(), qPrintable(m_dlg->llamadas.value(0).texto));
            QVERIFY(v->Contador->text().startsWith(M::kNumRegistros));
        }
        // Validation of the first code every search finds.
        e.setText(QString());
        auto todas = std::make_unique<TnxScan>(e.ConfiguracionVentana(ModoBusqueda::Codigo));
        todas->Buscar();
        const QString primero = codigo.isEmpty() && todas->Datos().NumFilas() > 0 ? todas->Datos().Valor(0, 0).toString() : codigo;
        if (!primero.isEmpty()) {
            QVERIFY(e.CargarDataSetResultadoSinVentana(primero.toLower(), false));
            QCOMPARE(e.text(), primero);
        }
        QVERIFY2(m_dlg->llamadas.isEmpty(), qPrintable(m_dlg->llamadas.value(0).texto));
    }

    // A search that finds more rows than one block: the count says every
    // row found while only the first block is read (the count comes just
    // after the rows); End, or Page Down
    // pressed on, reaches the last customer, which Enter takes. The rows
    // belong to a group of their own so the other cases do not see them.
    void resultadoMayorQueUnBloque_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("pulsaciones");
        QTest::newRow("fin") << int(Qt::Key_End) << 1;
        QTest::newRow("avance de página") << int(Qt::Key_PageDown) << 200;
    }
    void resultadoMayorQueUnBloque()
    {
        QFETCH(int, tecla);
        QFETCH(int, pulsaciones);
        const int grupo = kGrupoMasivo;
        const int total = clientesMasivos();
        TnxDBEditLookup e;
        ConfigurarLookup(e, TablaLookup::Clientes);
        e.ValorGrupoEmpresas = grupo;
        e.setText(QStringLiteral("m"));
        auto v = ventana(e, ModoBusqueda::Codigo);
        // The first block on show, the count right after it.
        QCOMPARE(v->Contador->text(), M::kNumRegistrosDesconocido);
        QTRY_COMPARE(v->Contador->text(), M::kNumRegistros + QString::number(total));
        QCOMPARE(v->FilasMostradas(), total);
        QCOMPARE(v->Datos().NumFilas(), ConsultaBusqueda::kBloque);
        QCOMPARE(v->Rejilla->model()->rowCount(), ConsultaBusqueda::kBloque);

        v->show();
        QVERIFY(QTest::qWaitForWindowExposed(v.get()));
        v->Rejilla->setFocus();
        v->Rejilla->setCurrentIndex(v->Rejilla->model()->index(0, 0));
        for (int i = 0; i < pulsaciones && v->Rejilla->currentIndex().row() < total - 1; ++i)
            QTest::keyClick(v->Rejilla, Qt::Key(tecla));
        QCOMPARE(v->Rejilla->currentIndex().row(), total - 1);
        QCOMPARE(v->Rejilla->model()->rowCount(), total);
        QCOMPARE(v->Contador->text(), M::kNumRegistros + QString::number(total));
        QTest::keyClick(v->Rejilla, Qt::Key_Return);
        QCOMPARE(v->result(), int(QDialog::Accepted));
        QCOMPARE(v->Datos().Valor(v->Datos().FilaActual(), 0).toString(), QStringLiteral("M%1").arg(total, 4, 10, QLatin1Char('0')));
        QVERIFY2(m_dlg->llamadas.isEmpty(), qPrintable(m_dlg->llamadas.value(0).texto));
    }

    // Primero and Ultimo over more codes than one block: the last is the
    // last of every code that starts with the text.
    void primeroUltimoDeUnResultadoGrande()
    {
        const int total = clientesMasivos();
        TnxDBEditLookup e;
        ConfigurarLookup(e, TablaLookup::Clientes);
        e.ValorGrupoEmpresas = kGrupoMasivo;
        QVERIFY(e.CargarDataSetResultadoSinVentana(QStringLiteral("m"), false, false, true));
        QCOMPARE(e.text(), QStringLiteral("M%1").arg(total, 4, 10, QLatin1Char('0')));
        QVERIFY(e.CargarDataSetResultadoSinVentana(QStringLiteral("m"), false, true, false));
        QCOMPARE(e.text(), QStringLiteral("M0001"));
    }

    // The header sort reads the other end of a large result first.
    void ordenDeUnResultadoGrande()
    {
        TnxDBEditLookup e;
        ConfigurarLookup(e, TablaLookup::Clientes);
        e.ValorGrupoEmpresas = kGrupoMasivo;
        e.setText(QStringLiteral("m"));
        const int total = clientesMasivos();
        auto v = ventana(e, ModoBusqueda::Codigo);
        QCOMPARE(v->FilasMostradas(), total);
        v->OrdenarPorColumna(0, true);
        QCOMPARE(v->FilasMostradas(), total);
        QCOMPARE(v->Datos().Valor(0, 0).toString(), QStringLiteral("M%1").arg(total, 4, 10, QLatin1Char('0')));
        v->LeerTodas();
        QCOMPARE(v->Datos().NumFilas(), total);
        QCOMPARE(v->Datos().Valor(total - 1, 0).toString(), QStringLiteral("M0001"));
    }

    // A wrong parameter name and a database error are told in the
    // lookup's words, and nothing else breaks.
    void errores()
    {
        m_dlg->permitirAvisos(true);
        TnxDBEditLookup e;
        e.setObjectName(QStringLiteral("edMalo"));
        e.setSQL(QStringLiteral("SELECT X.CODIGO,\nX.NOMBRE\nFROM TABLA_QUE_NO_EXISTE X"));
        QVERIFY(!e.ParamByName(QStringLiteral("NoEsta"), 1));
        QVERIFY(m_dlg->llamadas.last().texto.startsWith(M::kErrorParamByName));
        QVERIFY(!e.CargarDataSetResultadoSinVentana(QStringLiteral("A"), true));
        QVERIFY(m_dlg->llamadas.last().texto.startsWith(M::kErrorSinVentana + QStringLiteral("edMalo\r\n")));
        e.setText(QStringLiteral("A"));
        TnxScan v(e.ConfiguracionVentana(ModoBusqueda::Codigo));
        v.Buscar();
        QVERIFY(m_dlg->llamadas.last().texto.startsWith(M::kErrorScan + M::kErrorScanBD));
        QCOMPARE(v.FilasMostradas(), 0);
        e.setSQL(QStringLiteral("no es una consulta"));
        QVERIFY(m_dlg->llamadas.last().texto.startsWith(M::kErrorSetSQL));
    }
};

QTEST_MAIN(TstBusqueda)
#include "tst_busqueda.moc"
