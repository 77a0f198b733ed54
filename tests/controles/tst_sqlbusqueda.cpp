// The statements a lookup builds, run on a real database without any
// widget: what each search text finds (quotes, "%", "_", the backslash,
// accents and case, texts longer than any column), that the count agrees
// with the rows, that only columns of the lookup's own list can order the
// rows, and that the lookups of the master tables run in every mode.
#include "db/FbCliente.h"
#include "db/busqueda/ConsultaBusqueda.h"
#include "db/busqueda/SqlBusqueda.h"
#include "db/busqueda/TablasLookup.h"
#include "tests/support/BaseDatosPrueba.h"

#include <QtTest>

namespace {
// The customers of a company group of their own.
const int kGrupo = 7;
// One customer for the test data. The texts are UTF-8 literals, turned into QString when they are
// inserted.
struct ClientePrueba {
    const char *codigo;
    const char *nombre;
};
// Several codes have a near twin that a wrongly built pattern would also find: if the "_" of "Q_"
// were a wildcard, "QX1" would come up beside "Q_1". A new customer here can change the expected
// lists and counts in the tests below.
const ClientePrueba kClientes[] = {
    {"O'NEIL", "Taberna O'Neil"},
    {"P%10", "Pub 100% Rock"},
    {"P10", "Pub Diez"},
    {"Q_1", "Quiosco Uno"},
    {"QX1", "Quiosco Equis"},
    {"B\\1", "Bar Barra\\Invertida"},
    {"ÁGUILA", "Cervecería Águila"},
    {"AGUILAS", "Bodega Las Águilas"},
    {"ÑU1", "Bar el ñandú"},
};
// Order columns are counted from 1 in this list: 1 is the code, 2 the name and 3 the town.
const QString kConsultaClientes = QStringLiteral("SELECT C.CODIGO,\nC.NOMBRE, C.LOCALIDAD\nFROM CLIENTES C");
const QString kReferencia = QStringLiteral("RP-77");

// Tells the data rows which function builds the pattern: PatronValidacion() or PatronVentana().
enum class Patron { Validacion, Ventana };
}
// Lets the test tables hold a Patron in a QVariant. It has to stand at global scope, outside the
// unnamed namespace, and before the first addColumn<Patron>().
Q_DECLARE_METATYPE(Patron)

class TstSqlBusqueda : public QObject {
    Q_OBJECT
    QString m_ruta;
    // Shared by the tests and opened only after the test data is committed.
    FbConexion m_c;

    // The rows a statement gives, as the search window reads them (the
    // values of one column), and the count of the same search.
    struct Hallado {
        QStringList valores;
        // Starts at -1 so that a count never taken differs from a count of zero.
        int contadas = -1;
    };
    // Builds the rows and the count from the same request. Contar() receives only a statement, so
    // the pattern and company given to Preparar() have to serve both. Here columna counts from 0,
    // unlike ordenColumna in the request, which counts from 1.
    Hallado buscar(const SqlBusqueda &s, const SqlBusqueda::Peticion &p, const QString &patron, int empresa,
                   int columna = 0)
    {
        ConsultaBusqueda q(QStringLiteral("qPrueba"), &m_c);
        q.Preparar(s.Consulta(p), {}, patron, empresa);
        q.Abrir();
        // The tests compare NumFilas() with the full count, so this call with -1 has to bring in
        // all the rows that remain.
        q.LeerMas(-1);
        Hallado r;
        for (int f = 0; f < q.NumFilas(); ++f)
            r.valores << q.Valor(f, columna).toString();
        r.contadas = q.Contar(s.Conteo(p));
        q.Cerrar();
        return r;
    }

private slots:
    // Runs once, before the tests. A first connection loads and commits the data and closes; only
    // then does m_c connect, with the account the tests use.
    void initTestCase()
    {
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("sqlbusqueda"));
        FbConexion c;
        c.conectar(m_ruta, QStringLiteral("SYSDBA"), QString());
        FbSentencia ins(c, QStringLiteral("INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, LOCALIDAD, GRUPOEMPRESAS) "
                                          "VALUES (GEN_ID(GENIDCLIENTES, 1), :C, :N, 'Toro', :G)"));
        // One statement is run again for each customer with new parameter values, so the quote in
        // "O'NEIL" needs no escaping. All of them get the town "Toro", on which the grouped
        // queries below rely.
        for (const ClientePrueba &k : kClientes) {
            ins.setParametro(QStringLiteral("C"), QString::fromUtf8(k.codigo));
            ins.setParametro(QStringLiteral("N"), QString::fromUtf8(k.nombre));
            ins.setParametro(QStringLiteral("G"), kGrupo);
            ins.ejecutar();
        }
        // One discontinued article with a supplier reference, the rest in
        // the catalogue.
        c.ejecutar(QStringLiteral("UPDATE ARTICULOS SET DESCATALOGADO = 0"));
        // Has to follow the reset above, which would otherwise clear this mark too. MIN picks a
        // single article, and articulos() counts on there being just one discontinued.
        c.ejecutar(QStringLiteral("UPDATE ARTICULOS SET DESCATALOGADO = 1, REFERENCIAPROVEEDOR = '%1' "
                                  "WHERE IDARTICULOS = (SELECT MIN(IDARTICULOS) FROM ARTICULOS)").arg(kReferencia));
        // Without the commit the rows would not be visible to the second connection.
        c.commit();
        c.desconectar();
        m_c.conectar(m_ruta, BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost);
    }
    void cleanupTestCase() { m_c.desconectar(); }

    // The patterns the text becomes: only "%" typed in the search window
    // is a wildcard; quotes are plain letters (the text is a parameter).
    void patrones_data()
    {
        // The column names have to match the names used in QFETCH, which looks them up as text.
        QTest::addColumn<Patron>("patron");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("ignorar");
        QTest::addColumn<QString>("esperado");
        // The table keeps the modes as int, and the tests cast them back to ModoBusqueda.
        const int cod = int(ModoBusqueda::Codigo), nom = int(ModoBusqueda::Nombre), scan = int(ModoBusqueda::Scan);
        QTest::newRow("validación comilla") << Patron::Validacion << "O'N" << cod << 0 << "O'N%";
        // The typed "%" is escaped and the last one is the added prefix wildcard, so "P%" becomes
        // P, backslash, "%", "%".
        QTest::newRow("validación por ciento") << Patron::Validacion << "P%" << cod << 0 << "P\\%%";
        QTest::newRow("validación subrayado") << Patron::Validacion << "Q_" << cod << 0 << "Q\\_%";
        // The backslash is the escape character, so a typed one has to be doubled to count as a
        // letter.
        QTest::newRow("validación barra") << Patron::Validacion << "B\\" << cod << 0 << "B\\\\%";
        QTest::newRow("ventana código") << Patron::Ventana << "pub%rock" << cod << 0 << "pub%rock%";
        QTest::newRow("ventana nombre subrayado") << Patron::Ventana << "Q_" << nom << 0 << "Q\\_%";
        QTest::newRow("ventana scan") << Patron::Ventana << "ñandú" << scan << 0 << "%ñandú%";
        // The text already begins and ends with "%", so none is added on either side.
        QTest::newRow("ventana scan con comodines") << Patron::Ventana << "%x%" << scan << 0 << "%x%";
        // With two ignored characters the leading "__" stays as wildcards: any two characters,
        // then "ABC".
        QTest::newRow("ventana ignorados") << Patron::Ventana << "__ABC" << cod << 2 << "__ABC%";
        // The user has typed over the first ignored position, so the "_" left in the second is a
        // letter again and gets escaped.
        QTest::newRow("ventana ignorados borrados") << Patron::Ventana << "a_BC" << cod << 2 << "a\\_BC%";
    }
    void patrones()
    {
        QFETCH(Patron, patron);
        QFETCH(QString, texto);
        QFETCH(int, modo);
        QFETCH(int, ignorar);
        QFETCH(QString, esperado);
        // Validation takes neither modo nor ignorar, so those values do not matter in its rows.
        const QString r = patron == Patron::Validacion ? SqlBusqueda::PatronValidacion(texto, true)
                                                       : SqlBusqueda::PatronVentana(texto, ModoBusqueda(modo), ignorar);
        QCOMPARE(r, esperado);
    }

    // What each text finds among the customers of the group, in the order
    // the search window shows them; the count of every search agrees.
    void busquedas_data()
    {
        QTest::addColumn<Patron>("patron");
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("ignorar");
        QTest::addColumn<QStringList>("codigos");
        const int cod = int(ModoBusqueda::Codigo), nom = int(ModoBusqueda::Nombre), scan = int(ModoBusqueda::Scan);
        const Patron val = Patron::Validacion, ven = Patron::Ventana;
        // The text is in lower case and the stored code in upper case, so the match has to ignore
        // case.
        QTest::newRow("comilla") << val << cod << "o'n" << 0 << QStringList{"O'NEIL"};
        QTest::newRow("por ciento es letra") << val << cod << "p%" << 0 << QStringList{"P%10"};
        // "P%10" comes first because "%" sorts before "1".
        QTest::newRow("prefijo") << val << cod << "p" << 0 << QStringList{"P%10", "P10"};
        QTest::newRow("subrayado es letra") << val << cod << "q_" << 0 << QStringList{"Q_1"};
        // "QX1" comes first because "_" sorts after the capital letters.
        QTest::newRow("orden por código") << val << cod << "q" << 0 << QStringList{"QX1", "Q_1"};
        QTest::newRow("barra invertida") << val << cod << "b\\" << 0 << QStringList{"B\\1"};
        QTest::newRow("acento en minúscula") << val << cod << "águila" << 0 << QStringList{"ÁGUILA"};
        // "ÁGUILA" must stay out: case is ignored, accents are not.
        QTest::newRow("sin acento es otra letra") << val << cod << "aguila" << 0 << QStringList{"AGUILAS"};
        QTest::newRow("eñe minúscula") << val << cod << "ñu" << 0 << QStringList{"ÑU1"};
        // The whole text is a parameter value, so its quotes end nothing; it is just a prefix that
        // no code has.
        QTest::newRow("inyección") << val << cod << "x' OR '1'='1" << 0 << QStringList{};
        // By the escape rule in patrones_data the text would grow to 2001 characters with the
        // final wildcard. A search this long has to end with no rows, not with a database error.
        QTest::newRow("mil por cientos") << val << cod << QString(1000, QLatin1Char('%')) << 0 << QStringList{};
        QTest::newRow("mil subrayados") << val << cod << QString(1000, QLatin1Char('_')) << 0 << QStringList{};
        QTest::newRow("mil barras") << ven << scan << QString(1000, QLatin1Char('\\')) << 0 << QStringList{};
        QTest::newRow("texto enorme") << val << cod << QString(5000, QLatin1Char('P')) << 0 << QStringList{};
        // "pub%rock%" fits "Pub 100% Rock", whose code is "P%10".
        QTest::newRow("nombre con comodín") << ven << nom << "pub%rock" << 0 << QStringList{"P%10"};
        // The pieces have to appear in the typed order, and no name has "rock" before "pub".
        QTest::newRow("comodín al revés") << ven << scan << "rock%pub" << 0 << QStringList{};
        QTest::newRow("scan mayúsculas acentuadas") << ven << scan << "ÑANDÚ" << 0 << QStringList{"ÑU1"};
        QTest::newRow("scan barra") << ven << scan << "a\\i" << 0 << QStringList{"B\\1"};
        // The pattern "_10%" fits "P10" but not "P%10", whose second character is not "1".
        QTest::newRow("un carácter ignorado") << ven << cod << "_10" << 1 << QStringList{"P10"};
        QTest::newRow("nada") << ven << nom << "zzzz" << 0 << QStringList{};
    }
    void busquedas()
    {
        QFETCH(Patron, patron);
        QFETCH(int, modo);
        QFETCH(QString, texto);
        QFETCH(int, ignorar);
        QFETCH(QStringList, codigos);
        const SqlBusqueda s(kConsultaClientes);
        SqlBusqueda::Peticion p;
        p.opciones = OpcionBusqueda::Filtrar_por_Grupo_de_Empresas;
        p.conTexto = true;
        p.modo = ModoBusqueda(modo);
        // Only the window searches ask for distinct rows here, so both forms of the statement are
        // run.
        p.distinct = patron == Patron::Ventana;
        const QString patronTexto = patron == Patron::Validacion ? SqlBusqueda::PatronValidacion(texto, true)
                                                                 : SqlBusqueda::PatronVentana(texto, p.modo, ignorar);
        const Hallado r = buscar(s, p, patronTexto, kGrupo);
        // Compares the order as well as the content.
        QCOMPARE(r.valores, codigos);
        QCOMPARE(r.contadas, int(codigos.size()));
    }

    // Only a column of the lookup's own list orders the rows; any other
    // number leaves the statement as without one.
    void ordenSoloPorColumnasDeLaLista_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("columna");
        QTest::addColumn<bool>("descendente");
        QTest::addColumn<bool>("distinct");
        QTest::addColumn<QStringList>("codigos");
        // The name order and the code order of the four customers compared are the same, so only
        // the descending rows can show that this ORDER BY was replaced.
        const QString conOrden = kConsultaClientes + QStringLiteral("\nORDER BY C.NOMBRE");
        QTest::newRow("nombre descendente") << kConsultaClientes << 2 << true << false << QStringList{"Q_1", "QX1", "P10", "P%10"};
        QTest::newRow("nombre ascendente distinct") << kConsultaClientes << 2 << false << true << QStringList{"P%10", "P10", "QX1", "Q_1"};
        QTest::newRow("código descendente") << kConsultaClientes << 1 << true << false << QStringList{"Q_1", "QX1", "P10", "P%10"};
        // The flag asks for descending, but without a valid column it must have no effect: the
        // rows stay ascending.
        QTest::newRow("columna cero") << kConsultaClientes << 0 << true << false << QStringList{"P%10", "P10", "QX1", "Q_1"};
        QTest::newRow("columna de más") << kConsultaClientes << 99 << true << false << QStringList{"P%10", "P10", "QX1", "Q_1"};
        QTest::newRow("columna negativa") << kConsultaClientes << -1 << false << true << QStringList{"P%10", "P10", "QX1", "Q_1"};
        QTest::newRow("orden propio") << conOrden << 99 << false << false << QStringList{"P%10", "P10", "QX1", "Q_1"};
        QTest::newRow("orden propio sustituido") << conOrden << 1 << true << false << QStringList{"Q_1", "QX1", "P10", "P%10"};
    }
    void ordenSoloPorColumnasDeLaLista()
    {
        QFETCH(QString, sql);
        QFETCH(int, columna);
        QFETCH(bool, descendente);
        QFETCH(bool, distinct);
        QFETCH(QStringList, codigos);
        const SqlBusqueda s(sql);
        SqlBusqueda::Peticion p;
        p.opciones = OpcionBusqueda::Filtrar_por_Grupo_de_Empresas;
        p.conTexto = true;
        p.modo = ModoBusqueda::Nombre;
        p.distinct = distinct;
        p.ordenColumna = columna;
        p.ordenDescendente = descendente;
        // The query has three columns, so 1 to 3 are valid. For any other number the statement has
        // to be the same text as with column 0, not merely give the same rows.
        if (columna < 1 || columna > 3) {
            SqlBusqueda::Peticion sinOrden = p;
            sinOrden.ordenColumna = 0;
            QCOMPARE(s.Consulta(p), s.Consulta(sinOrden));
        }
        // "Pub..." and "Quiosco..." by name; their codes in the order asked.
        const Hallado r = buscar(s, p, SqlBusqueda::PatronVentana(QStringLiteral("%u%"), ModoBusqueda::Nombre, 0), kGrupo);
        // "%u%" also finds "ÁGUILA" and "AGUILAS". The filter leaves the four codes with P or Q,
        // while the count below covers all six rows.
        QCOMPARE(r.valores.filter(QRegularExpression(QStringLiteral("^[PQ]"))), codigos);
        QCOMPARE(r.contadas, int(r.valores.size()));
    }

    // Queries with their own DISTINCT, GROUP BY and HAVING, an aggregate
    // code and a parameter of their own: the count agrees with the rows.
    void conteoDeConsultasAgrupadas_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("filas");
        // The first column is the town, so "t" matches "Toro"; the nine customers share town and
        // group and fold into one row.
        QTest::newRow("distinct propio") << "SELECT DISTINCT C.LOCALIDAD,\nC.GRUPOEMPRESAS\nFROM CLIENTES C"
                                         << int(ModoBusqueda::Codigo) << "t" << 1;
        // The code is an aggregate here. No code begins with "zz" and still one row is expected,
        // so the text must not filter this query.
        QTest::newRow("agrupada") << "SELECT MIN(C.CODIGO),\nC.LOCALIDAD, COUNT(*) AS CUANTOS\nFROM CLIENTES C\n"
                                     "GROUP BY C.LOCALIDAD\nHAVING COUNT(*) > 1"
                                  << int(ModoBusqueda::Codigo) << "zz" << 1;
        // The searched name is an expression, and "bar%" fits two of its values: "Bar
        // Barra\Invertida (Toro)" and "Bar el ñandú (Toro)".
        QTest::newRow("nombre compuesto")
            << "SELECT C.CODIGO,\nC.NOMBRE || ' (' || C.LOCALIDAD || ')' AS NOMBRELARGO\nFROM CLIENTES C"
            << int(ModoBusqueda::Nombre) << "bar" << 2;
        QTest::newRow("parámetro propio")
            << "SELECT C.CODIGO,\nC.NOMBRE\nFROM CLIENTES C\nWHERE C.LOCALIDAD = :LOCALIDAD"
            << int(ModoBusqueda::Scan) << "quiosco" << 2;
    }
    void conteoDeConsultasAgrupadas()
    {
        QFETCH(QString, sql);
        QFETCH(int, modo);
        QFETCH(QString, texto);
        QFETCH(int, filas);
        const SqlBusqueda s(sql);
        SqlBusqueda::Peticion p;
        p.opciones = OpcionBusqueda::Filtrar_por_Grupo_de_Empresas;
        p.conTexto = true;
        p.modo = ModoBusqueda(modo);
        p.distinct = true;
        ConsultaBusqueda q(QStringLiteral("qPrueba"), &m_c);
        // The value for LOCALIDAD is passed with each statement, though only the last one has that
        // parameter, so Preparar() has to accept a value the statement does not use.
        q.Preparar(s.Consulta(p), {{QStringLiteral("LOCALIDAD"), QStringLiteral("Toro")}},
                   SqlBusqueda::PatronVentana(texto, p.modo, 0), kGrupo);
        q.Abrir();
        q.LeerMas(-1);
        QCOMPARE(q.NumFilas(), filas);
        QCOMPARE(q.Contar(s.Conteo(p)), filas);
    }

    // Purchase searches also match the supplier reference; article
    // searches leave the discontinued ones out when asked.
    void articulos()
    {
        const SqlBusqueda s(DefinicionTablaLookup(TablaLookup::Articulos).sql);
        // The group is read from the database because the marked article is chosen by its lowest
        // id, not by a known group.
        const int grupo = BaseDatosPrueba::valorFuera(m_ruta, QStringLiteral("SELECT GRUPOEMPRESAS FROM ARTICULOS WHERE "
                                                                             "REFERENCIAPROVEEDOR = '%1'").arg(kReferencia)).toInt();
        const int todos = BaseDatosPrueba::valorFuera(
            m_ruta, QStringLiteral("SELECT COUNT(*) FROM ARTICULOS WHERE GRUPOEMPRESAS = %1").arg(grupo)).toInt();
        SqlBusqueda::Peticion p;
        p.opciones = OpcionBusqueda::Filtrar_por_Grupo_de_Empresas;
        p.conTexto = true;
        const QString patron = SqlBusqueda::PatronVentana(QStringLiteral("rp-7"), ModoBusqueda::Codigo, 0);
        // Without referenciaProveedor the text "rp-7" must find nothing, which shows that the next
        // match comes from the supplier reference.
        QCOMPARE(buscar(s, p, patron, grupo, 2).valores, QStringList());
        p.referenciaProveedor = true;
        QCOMPARE(buscar(s, p, patron, grupo, 2).valores, QStringList{kReferencia});
        p.sinDescatalogados = true;
        // The article with the reference is also the discontinued one, so leaving those out
        // empties the result.
        QCOMPARE(buscar(s, p, patron, grupo, 2).valores, QStringList());
        // Resets each setting of the request, so the group filter has to be set again.
        p = {};
        p.opciones = OpcionBusqueda::Filtrar_por_Grupo_de_Empresas;
        QCOMPARE(buscar(s, p, QString(), grupo).contadas, todos);
        p.sinDescatalogados = true;
        const Hallado catalogo = buscar(s, p, QString(), grupo);
        // One less than the whole group, for the single article marked in initTestCase().
        QCOMPARE(catalogo.contadas, todos - 1);
        QCOMPARE(catalogo.valores.size(), todos - 1);
        ConsultaBusqueda q(QStringLiteral("qPrueba"), &m_c);
        QVERIFY(q.ArticulosConDescatalogado());
    }

    // Every master lookup runs in every mode, with and without text, and
    // its search window's columns are columns of its query.
    void tablasMaestras()
    {
        for (const DefinicionLookup &d : TablasLookup()) {
            const SqlBusqueda s(d.sql);
            // The loop number is cast straight to ModoBusqueda, so a mode with a value of 3 or
            // more would not be run here.
            for (int m = 0; m < 3; ++m) {
                for (const bool conTexto : {false, true}) {
                    SqlBusqueda::Peticion p;
                    p.opciones = d.opciones;
                    p.conTexto = conTexto;
                    p.modo = ModoBusqueda(m);
                    p.distinct = true;
                    p.sinDescatalogados = d.opciones.testFlag(OpcionBusqueda::Es_Tabla_Articulos);
                    const Hallado r = buscar(s, p, SqlBusqueda::PatronVentana(QStringLiteral("0"), p.modo, 0), 1);
                    // An empty result also passes, as 0 equals 0; the check for rows further down
                    // covers a lookup that finds nothing at all. The title in the message tells
                    // which lookup failed.
                    QVERIFY2(r.contadas == r.valores.size(), qPrintable(d.titulo));
                }
            }
            ConsultaBusqueda q(QStringLiteral("qPrueba"), &m_c);
            q.Preparar(s.Consulta({}), {}, QString(), 1);
            q.Abrir();
            // LeerMas() is not called here, so Abrir() itself has to bring in the first rows.
            QVERIFY2(q.NumFilas() > 0, qPrintable(d.titulo));
            // The column name is the part of the entry before the first "@", or the whole entry if
            // it has none. A negative index means the query has no such column.
            for (const QString &f : d.formatoCampos)
                QVERIFY2(q.IndiceCampo(f.section(QLatin1Char('@'), 0, 0)) >= 0, qPrintable(d.titulo + QLatin1Char(' ') + f));
            q.Cerrar();
        }
    }
};

// Runs without a GUI application, so nothing used in these tests may create a widget.
QTEST_GUILESS_MAIN(TstSqlBusqueda)
#include "tst_sqlbusqueda.moc"
