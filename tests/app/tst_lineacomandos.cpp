// The host's command line: what is read from each position, in which order
// the conversions fail, how the passwords leave the process's argument list,
// and which window each option of the direct jump opens.
#include "app/ArranqueCubalia.h"
#include "app/LineaComandos.h"
#include "core/RegistroVentanas.h"

#include <QtTest>
#include <cstring>

namespace {
// Splits on spaces and drops empty pieces, so a row can cut the line short but cannot leave a gap
// in the middle: "1 1 bd" gives three positions and nothing after them.
QStringList linea(const QString &l) { return l.split(QLatin1Char(' '), Qt::SkipEmptyParts); }
}

// Checks the command-line reader and the dispatch of the direct jump without opening a window.
// Data rows go through LineaComandos::leer, leerSalto and borrarClaves, and the last test through
// Arranque::DespacharOpcionMenu. The first two return plain values; borrarClaves changes the
// caller's memory, and the dispatch acts through callbacks held in RegistroVentanas. That registry
// outlives a test row, so the test that fills it also empties it.
class TstLineaComandos : public QObject {
    Q_OBJECT
private slots:
    void lecturaCompleta()
    {
        // Position 1 is the first element, with no program name before it. The list is written out
        // because the path holds a space, which linea() would split in two.
        const LecturaLineaComandos r = LineaComandos::leer(
            {QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("srv/3050:/datos/emp 1.fdb"), QStringLiteral("14"),
             QStringLiteral("ANA"), QStringLiteral("claveAna"), QStringLiteral("P7"), QStringLiteral("P8"),
             QStringLiteral("claveSys")});
        QVERIFY(r.valida);
        QCOMPARE(r.parametros.EmpresaActual, 3);
        QCOMPARE(r.parametros.GrupoEmpresasActual, 2);
        QCOMPARE(r.parametros.RutaBaseDatos, QStringLiteral("srv/3050:/datos/emp 1.fdb"));
        QCOMPARE(r.parametros.IdUsuarioConectado, 14);
        QCOMPARE(r.parametros.UsuarioConectado, QStringLiteral("ANA"));
        QCOMPARE(r.parametros.ClaveUsuarioConectado, QStringLiteral("claveAna"));
        QCOMPARE(r.posicion7, QStringLiteral("P7"));
        QCOMPARE(r.parametros.ClaveAdministrador, QStringLiteral("claveSys"));
        // Nine positions are a whole line: the missing tenth reads as option 0 and raises no
        // error.
        QCOMPARE(r.parametros.OpcionSibling, 0);
        QVERIFY(r.posicion10.isEmpty() && r.posicion11.isEmpty());
    }

    void conversiones_data()
    {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("opcionSibling");
        QTest::newRow("empresa no numérica") << "E 1 bd 2 U C X X S" << false << "'E' no es un valor entero válido" << 0;
        QTest::newRow("grupo no numérico") << "1 G bd 2 U C X X S" << false << "'G' no es un valor entero válido" << 0;
        QTest::newRow("usuario no numérico") << "1 1 bd U U C X X S" << false << "'U' no es un valor entero válido" << 0;
        // Read in the order 3, 4, 5, 6, 7, 8, 2, 1: the first bad one is told.
        QTest::newRow("4 antes que 1") << "A 1 bd B U C X X S" << false << "'B' no es un valor entero válido" << 0;
        QTest::newRow("2 antes que 1") << "A B bd 2 U C X X S" << false << "'B' no es un valor entero válido" << 0;
        // A missing position reads as "".
        QTest::newRow("sin posición 4") << "1 1 bd" << false << "'' no es un valor entero válido" << 0;
        // Positions 3 and 4 are both missing. The path is kept as text, so the error comes from
        // converting position 4.
        QTest::newRow("sólo la base de datos falta") << "1 1" << false << "'' no es un valor entero válido" << 0;
        QTest::newRow("sin posición 9") << "1 1 bd 2 U C" << true << "" << 0;
        QTest::newRow("opción 3") << "1 1 bd 2 U C X X S 3 9" << true << "" << 3;
        // Position 10 is lenient where 1, 2 and 4 are not: "tres" gives option 0, and the line
        // stays valid with no error text.
        QTest::newRow("opción no numérica") << "1 1 bd 2 U C X X S tres 9" << true << "" << 0;
        // Signs are accepted: -1 and +2 convert, and position 10 gives -4, so a negative option
        // reaches the caller as it is.
        QTest::newRow("números con signo") << "-1 +2 bd 2 U C X X S -4 0" << true << "" << -4;
    }
    void conversiones()
    {
        QFETCH(QString, linea);
        QFETCH(bool, valida);
        QFETCH(QString, error);
        QFETCH(int, opcionSibling);
        // The fetched QString hides the helper of the same name, hence the leading ::.
        const LecturaLineaComandos r = LineaComandos::leer(::linea(linea));
        QVERIFY(!r.sinArgumentos);
        QCOMPARE(r.valida, valida);
        QCOMPARE(r.errorConversion, error);
        QCOMPARE(r.parametros.OpcionSibling, opcionSibling);
        if (!valida)   // nothing is kept from a line that could not be read
            QVERIFY(r.parametros.RutaBaseDatos.isEmpty() && r.parametros.UsuarioConectado.isEmpty());
    }

    void sinArgumentos()
    {
        // An empty list has its own flag, sinArgumentos, which conversiones() requires to be false
        // for lines that merely fail to convert.
        const LecturaLineaComandos r = LineaComandos::leer({});
        QVERIFY(r.sinArgumentos);
        QVERIFY(!r.valida);
    }

    void salto_data()
    {
        QTest::addColumn<QString>("p10");
        QTest::addColumn<QString>("p11");
        QTest::addColumn<int>("opcion");
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("errores");
        QTest::newRow("sin salto") << "" << "" << 0 << 0 << QStringList();
        // Position 10 decides whether 11 counts: with 10 empty, the "5" gives neither an id nor an
        // error.
        QTest::newRow("11 sin 10 no cuenta") << "" << "5" << 0 << 0 << QStringList();
        QTest::newRow("promoción 77") << "1" << "77" << 1 << 77 << QStringList();
        QTest::newRow("10 no numérico: sin salto") << "x" << "77" << 0 << 0 << QStringList{"'x' no es un valor entero válido"};
        // Once position 10 is a number the jump stands. A bad position 11 only lowers the id to 0
        // and adds its message.
        QTest::newRow("11 ausente: salto con 0") << "2" << "" << 2 << 0 << QStringList{"'' no es un valor entero válido"};
        QTest::newRow("11 no numérico: salto con 0") << "3" << "z" << 3 << 0 << QStringList{"'z' no es un valor entero válido"};
    }
    void salto()
    {
        QFETCH(QString, p10);
        QFETCH(QString, p11);
        QFETCH(int, opcion);
        QFETCH(int, id);
        QFETCH(QStringList, errores);
        const SaltoDirecto s = LineaComandos::leerSalto(p10, p11);
        QCOMPARE(s.OpcionMenu, opcion);
        QCOMPARE(s.IdBuscar, id);
        QCOMPARE(s.errores, errores);
    }

    void lasClavesSalenDeLaListaDeArgumentos_data()
    {
        // Here the program name is element 0, as in argv, so the passwords sit at indexes 6 and 9.
        QTest::addColumn<QStringList>("linea");
        QTest::newRow("completa") << QStringList{"cubalia", "1", "1", "bd", "2", "ANA", "claveAna", "X", "X", "claveSys", "1", "77"};
        // With 7 entries there is no index 9, and the next row, with 6, has no index 6 either, so
        // borrarClaves must respect the count it is given.
        QTest::newRow("sin posición 9") << QStringList{"cubalia", "1", "1", "bd", "2", "ANA", "claveAna"};
        QTest::newRow("sólo hasta 5") << QStringList{"cubalia", "1", "1", "bd", "2", "ANA"};
    }
    void lasClavesSalenDeLaListaDeArgumentos()
    {
        QFETCH(QStringList, linea);
        // The process's own argument area, as the system shows it to others.
        QByteArray area = linea.join(QLatin1Char('\0')).toLatin1() + '\0';
        // The pointers lead into area's own buffer, so what borrarClaves overwrites shows up in
        // area. Nothing may resize area after this point, or they would dangle.
        std::vector<char *> argv;
        // Steps from one terminator to the next: "cubalia" takes 7 bytes plus its zero, so the
        // second argument starts at 8 and the third at 10.
        for (int i = 0; i < area.size(); i += int(std::strlen(area.data() + i)) + 1)
            argv.push_back(area.data() + i);
        QCOMPARE(int(argv.size()), linea.size());
        LineaComandos::borrarClaves(int(argv.size()), argv.data());
        QVERIFY(!area.contains("claveAna"));
        QVERIFY(!area.contains("claveSys"));
        // Only the two passwords may change; the other arguments must still read the same through
        // the same pointers.
        for (int i = 0; i < linea.size(); ++i)
            if (i != 6 && i != 9)
                QCOMPARE(QString::fromLatin1(argv[i]), linea.at(i));
    }

    void saltoDirecto_data()
    {
        QTest::addColumn<int>("opcion");
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("id");
        QTest::newRow("0 nada") << 0 << "" << 0;
        QTest::newRow("1 promociones") << 1 << ClavesVentana::Promociones << 55;
        QTest::newRow("2 bonificaciones") << 2 << ClavesVentana::Bonificaciones << 55;
        QTest::newRow("3 comisiones") << 3 << ClavesVentana::ComisionesComplejas << 55;
        QTest::newRow("4 nada") << 4 << "" << 0;
        // Option 5 drops the id: 55 is passed in, yet the window must receive 0.
        QTest::newRow("5 liquidación, sin id") << 5 << ClavesVentana::LiquidacionRepartos << 0;
        QTest::newRow("6 cliente") << 6 << ClavesVentana::InformacionCliente << 55;
        QTest::newRow("7 nada") << 7 << "" << 0;
        QTest::newRow("-1 nada") << -1 << "" << 0;
    }
    void saltoDirecto()
    {
        QFETCH(int, opcion);
        QFETCH(QString, ventana);
        QFETCH(int, id);
        QStringList abiertas;
        // Campanias is registered although no row expects it, so a wrong dispatch to it would show
        // up in abiertas. The key is captured by copy because the loop variable ends with its
        // turn.
        for (const QString &c : {ClavesVentana::Promociones, ClavesVentana::Bonificaciones,
                                 ClavesVentana::ComisionesComplejas, ClavesVentana::LiquidacionRepartos,
                                 ClavesVentana::InformacionCliente, ClavesVentana::Campanias})
            RegistroVentanas::RegistrarVentana(c, [&abiertas, c](int i) { abiertas << QStringLiteral("%1 %2").arg(c).arg(i); });
        const bool abrio = Arranque::DespacharOpcionMenu(opcion, 55);
        // Emptied before the comparisons, because a failing QCOMPARE returns at once and would
        // leave callbacks that refer to the local abiertas.
        RegistroVentanas::Limpiar();
        QCOMPARE(abrio, !ventana.isEmpty());
        // Compares the whole list, so a second window opened by the same option fails too. For
        // option 1 it holds one entry, the key followed by 55.
        QCOMPARE(abiertas, ventana.isEmpty() ? QStringList() : QStringList{QStringLiteral("%1 %2").arg(ventana).arg(id)});
        // A window nobody registered yet opens nothing.
        QVERIFY(!Arranque::DespacharOpcionMenu(opcion, 55));
    }
};

// A core application is enough: the windows here are callbacks and no widget is created.
QTEST_GUILESS_MAIN(TstLineaComandos)
#include "tst_lineacomandos.moc"
