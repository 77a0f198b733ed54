// The file toolkit every operator export writes through, to the byte: the
// number texts and pieces, rounding on the decimal text, dates, the padding
// rule and its overflow list, cuts, cleaning of line breaks, delimited
// fields, the Windows-1252 encoder and its refusals, file names, and the
// whole-or-nothing write. One golden file holds a mixed record set.
#include "core/Excepciones.h"
#include "files/EscrituraComprobada.h"
#include "files/FicheroExportacion.h"
#include "files/FormateadorExportacion.h"
#include "tests/ficheros/DiscoLleno.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace {
double sumaDiezDecimas()
{
    double s = 0;
    for (int i = 0; i < 10; ++i)
        s += 0.1;
    return s;
}

// A file that cannot be opened gives the marker "<no existe>" and not an empty array, so a
// comparison can tell a file that never appeared from one that is there with no bytes.
QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

// The bytes of a file holding one record built by `construir`.
QByteArray unRegistro(const std::function<void(RegistroTexto &)> &construir, QList<Desbordamiento> *d = nullptr)
{
    // The folder is declared before the writer, so the writer goes first and the folder is deleted
    // last. The file is read in the return expression, while both still exist.
    QTemporaryDir dir;
    FicheroExportacion f(dir.path(), QStringLiteral("R.TXT"));
    construir(f.Registro());
    f.EscribirRegistro();
    f.Confirmar();
    if (d)
        *d = f.Desbordamientos();
    return leer(f.Ruta());
}

using Construir = std::function<void(RegistroTexto &)>;
}
// QTest keeps row values by their metatype, so addColumn and QFETCH need this declaration to carry
// a std::function. The macro specialises a Qt template and has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Construir)

class TstFicheros : public QObject {
    Q_OBJECT
private slots:
    void texto15_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        // The computed rows carry binary noise on purpose. 0.1 + 0.2 is 0.30000000000000004 at 17
        // digits, but rounded to 15 significant digits it is 0.300000000000000, and with the
        // trailing zeros dropped "0.3".
        QTest::newRow("2.3*7/100") << 2.3 * 7 / 100 << "0.161";
        QTest::newRow("suma de diez 0.1") << sumaDiezDecimas() << "1";
        QTest::newRow("0.1+0.2") << 0.1 + 0.2 << "0.3";
        QTest::newRow("negativo") << -1234.56789 << "-1234.56789";
        // This row and the next fix that very small and very large values are written out digit by
        // digit, since a general number format would turn to an exponent at these sizes.
        QTest::newRow("pequeño sin exponente") << 1e-7 << "0.0000001";
        QTest::newRow("grande sin exponente") << 1e20 << "100000000000000000000";
        // With four digits before the point, 15 significant digits leave eleven decimals:
        // 1234.4999999999998 rounds there to 1234.50000000000, so the text is "1234.5".
        QTest::newRow("suma con ruido") << 1234.4999999999998 << "1234.5";
        QTest::newRow("cero negativo") << -0.0 << "0";
        QTest::newRow("entero") << 42.0 << "42";
    }
    void texto15()
    {
        QFETCH(double, valor);
        QFETCH(QString, texto);
        QCOMPARE(FormateadorExportacion::Texto15(valor), texto);
        // The expected text for the comma is made from the dot text, so each row proves that the
        // two formatters differ in the separator alone.
        QCOMPARE(FormateadorExportacion(QLatin1Char(',')).Texto(valor), QString(texto).replace(QLatin1Char('.'), QLatin1Char(',')));
        QCOMPARE(FormateadorExportacion(QLatin1Char('.')).Texto(valor), texto);
    }

    void piezas_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("entera");
        QTest::addColumn<QString>("decimales");
        QTest::newRow("2.5") << 2.5 << 5 << "2" << "50000";
        // The pieces are cut, not rounded: .56789 to three places is "567", where rounding would
        // give "568". The sign is dropped too, so a caller that needs it must take it from the
        // value.
        QTest::newRow("-1234.56789 trunca") << -1234.56789 << 3 << "1234" << "567";
        QTest::newRow("2.3*7/100") << 2.3 * 7 / 100 << 5 << "0" << "16100";
        // The cut has to work on the cleaned decimal text. Cutting the raw binary sum,
        // 0.9999999999999999, would give "0" and "999".
        QTest::newRow("suma de diez 0.1") << sumaDiezDecimas() << 3 << "1" << "000";
        QTest::newRow("sin decimales") << 7.0 << 2 << "7" << "00";
        // The decimals are filled with zeros on the right up to n: 0.0000001 has seven decimals,
        // so with n = 8 they become "00000010".
        QTest::newRow("pequeño") << 1e-7 << 8 << "0" << "00000010";
        QTest::newRow("cero") << 0.0 << 4 << "0" << "0000";
    }
    void piezas()
    {
        QFETCH(double, valor);
        QFETCH(int, n);
        QFETCH(QString, entera);
        QFETCH(QString, decimales);
        const FormateadorExportacion::Piezas p = FormateadorExportacion::PiezasNumero(valor, n);
        QCOMPARE(p.Entera, entera);
        QCOMPARE(p.Decimales, decimales);
    }

    // Masks round half away from zero on the decimal text, where binary
    // rounding (printf) would give 12.2 and 1.00.
    void redondeo_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<QString>("coma");
        QTest::addColumn<QString>("sinSeparador");
        QTest::newRow("12.25 a 1") << 12.25 << 1 << "12,3" << "123";
        // The double nearest to 1.005 lies slightly below it, so only rounding the text "1.005"
        // sees a tie and gives 1,01. 12.25 is exact in binary, and there the difference is the
        // rule for ties.
        QTest::newRow("1.005 a 2") << 1.005 << 2 << "1,01" << "101";
        QTest::newRow("-10.125 a 2") << -10.125 << 2 << "-10,13" << "-1013";
        QTest::newRow("0.5 a 0") << 0.5 << 0 << "1" << "1";
        QTest::newRow("-0.5 a 0") << -0.5 << 0 << "-1" << "-1";
        // Rounding 9.995 carries through both decimals into the integer part, which gains a digit:
        // 9,99 plus one hundredth is 10,00.
        QTest::newRow("9.995 acarreo") << 9.995 << 2 << "10,00" << "1000";
        // A negative value that rounds to zero loses its sign. Without the separator the result
        // still keeps one integer digit and both decimals, "000", so the reader of the field can
        // place the implied point.
        QTest::newRow("-0.001 sin signo") << -0.001 << 2 << "0,00" << "000";
        QTest::newRow("1.5 a 3") << 1.5 << 3 << "1,500" << "1500";
        QTest::newRow("2.3*7/100 a 2") << 2.3 * 7 / 100 << 2 << "0,16" << "016";
    }
    void redondeo()
    {
        QFETCH(double, valor);
        QFETCH(int, decimales);
        QFETCH(QString, coma);
        QFETCH(QString, sinSeparador);
        QCOMPARE(FormateadorExportacion(QLatin1Char(',')).Fijo(valor, decimales), coma);
        QCOMPARE(FormateadorExportacion::SinSeparador(valor, decimales), sinSeparador);
    }

    // NaN has no decimal text, so it must raise an error instead of reaching a file as a word such
    // as "nan".
    void noEsNumero()
    {
        QVERIFY_THROWS_EXCEPTION(ErrorCubalia, FormateadorExportacion::Texto15(std::nan("")));
    }

    // Two windows with different separators at once, and the process's
    // locale untouched.
    void separadorPorVentana()
    {
        // A copy of the default locale taken before any formatter exists. The last two checks
        // compare it with the default locale as it stands after both have been used.
        const QLocale antes;
        const FormateadorExportacion coma(QLatin1Char(',')), punto(QLatin1Char('.'));
        QCOMPARE(coma.Valor(QVariant(1.5)), QStringLiteral("1,5"));
        QCOMPARE(punto.Valor(QVariant(1.5)), QStringLiteral("1.5"));
        QCOMPARE(coma.Valor(QVariant(12)), QStringLiteral("12"));
        // A null variant gives an empty text, not "0", while a date with a time gives its day
        // alone, as the next check shows.
        QCOMPARE(coma.Valor(QVariant()), QString());
        QCOMPARE(coma.Valor(QVariant(QDateTime(QDate(2021, 3, 1), QTime(16, 52, 30)))), QStringLiteral("01/03/2021"));
        QCOMPARE(QLocale().name(), antes.name());
        QCOMPARE(QLocale().decimalPoint(), antes.decimalPoint());
    }

    void fechas_data()
    {
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QString>("texto");
        QTest::newRow("dd/mm/aaaa") << FormaFecha::DMA << "01/03/2021";
        QTest::newRow("aaaammdd") << FormaFecha::Compacta << "20210301";
        QTest::newRow("ddmmaaaa") << FormaFecha::DMACompacta << "01032021";
        QTest::newRow("a-m-d sin ceros") << FormaFecha::AMDSinCeros << "2021-3-1";
        // The shape is a Qt date pattern, so a caller can pass one of its own besides the
        // FormaFecha constants. Here only the day goes without its leading zero.
        QTest::newRow("d/mm/aaaa sin cero en el día") << QStringLiteral("d/MM/yyyy") << "1/03/2021";
    }
    void fechas()
    {
        QFETCH(QString, forma);
        QFETCH(QString, texto);
        // A note's date carries a time: only the date part counts.
        QCOMPARE(FormateadorExportacion::Fecha(QDateTime(QDate(2021, 3, 1), QTime(23, 59, 59)), forma), texto);
        // A null date gives an empty text in every shape tried here, so a fixed-width field that
        // receives it is left to its padding.
        QCOMPARE(FormateadorExportacion::Fecha(QDateTime(), forma), QString());
    }

    // The padding rule, cuts, cleaning and delimited fields.
    void registros_data()
    {
        QTest::addColumn<Construir>("construir");
        QTest::addColumn<QByteArray>("linea");
        QTest::addColumn<int>("desbordes");
        // The lambdas below capture these by value because they run later, in registros(), when
        // this function has already returned. Capturing by reference would leave them dangling.
        const QChar cero(QLatin1Char('0')), blanco(QLatin1Char(' '));
        QTest::newRow("AB,5 izquierda") << Construir([=](RegistroTexto &r) { r.Fijo("C", "AB", 5, blanco, AlineacionCampo::Izquierda); })
                                        << QByteArray("AB   ") << 0;
        QTest::newRow("12,5 ceros derecha") << Construir([=](RegistroTexto &r) { r.Fijo("C", "12", 5, cero, AlineacionCampo::Derecha); })
                                            << QByteArray("00012") << 0;
        QTest::newRow("igual al ancho") << Construir([=](RegistroTexto &r) { r.Fijo("C", "ABCDE", 5); }) << QByteArray("ABCDE") << 0;
        // A value longer than its field is written whole and noted as an overflow, not cut. The
        // fields after it move right: seven letters in a width of 5 push X two columns along.
        QTest::newRow("más largo entero") << Construir([=](RegistroTexto &r) { r.Fijo("C", "ABCDEFG", 5).Fijo("D", "X", 2); })
                                          << QByteArray("ABCDEFGX ") << 1;
        // Cortado shortens the value by design, so unlike Fijo it adds nothing to the overflow
        // list.
        QTest::newRow("primeros N") << Construir([=](RegistroTexto &r) { r.Cortado("C", "ABCDEFG", 5); }) << QByteArray("ABCDE") << 0;
        QTest::newRow("primeros N y relleno") << Construir([=](RegistroTexto &r) { r.Cortado("C", "AB", 5, cero, AlineacionCampo::Derecha); })
                                              << QByteArray("000AB") << 0;
        // CR, LF and tab each become one blank before the width is measured: the value turns into
        // "A  B C", six characters, and two more blanks fill the width of 8.
        QTest::newRow("saltos antes de rellenar") << Construir([=](RegistroTexto &r) { r.Fijo("C", "A\r\nB\tC", 8); })
                                                  << QByteArray("A  B C  ") << 0;
        // Cleaning comes before cutting: "AB  CD" cut to 4 is "AB  ". Dropping the breaks instead
        // of replacing them would give "ABCD".
        QTest::newRow("saltos antes de cortar") << Construir([=](RegistroTexto &r) { r.Cortado("C", "AB\r\nCD", 4); })
                                                << QByteArray("AB  ") << 0;
        QTest::newRow("delimitado") << Construir([=](RegistroTexto &r) {
            // The separator goes between fields, so none leads or trails here, and an empty middle
            // field still leaves its two separators. A separator inside a value becomes a blank,
            // or the reader would count one field too many.
            r.Delimitado("A", "x;y", QLatin1Char(';')).Delimitado("B", "", QLatin1Char(';')).Delimitado("C", "z", QLatin1Char(';'));
        }) << QByteArray("x y;;z") << 0;
        // The separator goes through the same encoder as the values: U+2021 is the single byte
        // 0x87 in Windows-1252, and Ñ is 0xD1.
        QTest::newRow("delimitado por ‡") << Construir([=](RegistroTexto &r) {
            r.Delimitado("A", "1.5", QChar(0x2021)).Delimitado("B", "Ñ", QChar(0x2021));
        }) << QByteArray("1.5\x87\xD1") << 0;
        QTest::newRow("Ñ€") << Construir([=](RegistroTexto &r) { r.Texto("C", QStringLiteral("Ñ€")); }) << QByteArray("\xD1\x80") << 0;
    }
    void registros()
    {
        QFETCH(Construir, construir);
        QFETCH(QByteArray, linea);
        QFETCH(int, desbordes);
        QList<Desbordamiento> d;
        // Compares the whole file, so a stray byte before the record or after its CR LF fails too.
        // The call also fills d, so the overflow count can only be checked after it.
        QCOMPARE(unRegistro(construir, &d), linea + "\r\n");
        QCOMPARE(d.size(), desbordes);
    }

    // The overflow list names file, line, field, width and value.
    void listaDesbordamientos()
    {
        QTemporaryDir dir;
        FicheroExportacion f(dir.path(), QStringLiteral("V.TXT"));
        f.Registro().Fijo(QStringLiteral("NOMBRE"), QStringLiteral("corto"), 10);
        f.EscribirRegistro();
        f.Registro().Fijo(QStringLiteral("NOMBRE"), QStringLiteral("un nombre largo"), 10);
        f.EscribirRegistro();
        f.Confirmar();
        QCOMPARE(f.Desbordamientos().size(), 1);
        const Desbordamiento &d = f.Desbordamientos().first();
        QCOMPARE(d.Linea, 2);
        QCOMPARE(d.Campo, QStringLiteral("NOMBRE"));
        QCOMPARE(d.Ancho, 10);
        const QString t = TextoDesbordamientos(f.Desbordamientos());
        QVERIFY(t.contains(QStringLiteral("V.TXT, línea 2, campo NOMBRE (ancho 10): «un nombre largo»")));
        QVERIFY(TextoDesbordamientos({}).isEmpty());
        // Forty copies of one entry with a limit of 30 leave ten untold, and the text must close
        // with that number instead of dropping them silently.
        QList<Desbordamiento> muchos(40, d);
        QVERIFY(TextoDesbordamientos(muchos, 30).endsWith(QStringLiteral("... y 10 más.")));
    }

    // A character Windows-1252 cannot hold is refused naming the field and
    // the line; no file appears and an older one stays as it was.
    void caracterNoRepresentable()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("D.TXT"));
        {
            // The inner block closes the file, so its bytes are on disk before the writer starts
            // on the same name.
            QFile v(ruta);
            QVERIFY(v.open(QIODevice::WriteOnly));
            v.write("anterior\r\n");
        }
        try {
            FicheroExportacion f(dir.path(), QStringLiteral("D.TXT"));
            f.EscribirLinea(QStringLiteral("CABECERA"), QStringLiteral("bien"));
            f.Registro().Fijo(QStringLiteral("CODIGO"), QStringLiteral("7"), 3).Fijo(QStringLiteral("NOMBRE"), QStringLiteral("Ωmega"), 10);
            f.EscribirRegistro();
            f.Confirmar();
            QFAIL("se ha escrito un carácter que el fichero no puede llevar");
        } catch (const ErrorCubalia &e) {
            QVERIFY2(e.texto().contains(QStringLiteral("campo NOMBRE de la línea 2 del fichero D.TXT")), qPrintable(e.texto()));
            QVERIFY(e.texto().contains(QStringLiteral("«Ω»")));
        }
        // Besides the old bytes, the folder listing must show just this one name, so a temporary
        // file left behind by the refused export would fail the test.
        QCOMPARE(leer(ruta), QByteArray("anterior\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("D.TXT")});
    }

    // A writer that fails half-way leaves the old file; Confirmar replaces it.
    void todoONada()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("A.DAT"));
        {
            FicheroExportacion f(dir.path(), QStringLiteral("A.DAT"));
            f.EscribirLinea(QStringLiteral("L"), QStringLiteral("primera"));
            f.Confirmar();
        }
        QCOMPARE(leer(ruta), QByteArray("primera\r\n"));
        {
            // The block matters: the writer is destroyed at its end, and only then is the folder
            // checked. The loop produces about 3 MB, so data has surely left memory when the
            // export is abandoned.
            FicheroExportacion f(dir.path(), QStringLiteral("A.DAT"));
            for (int i = 0; i < 200000; ++i)   // past the write buffer
                f.EscribirLinea(QStringLiteral("L"), QStringLiteral("segunda %1").arg(i));
            // leaves without Confirmar: the export failed
        }
        QCOMPARE(leer(ruta), QByteArray("primera\r\n"));
        {
            FicheroExportacion f(dir.path(), QStringLiteral("A.DAT"));
            f.EscribirLinea(QStringLiteral("L"), QStringLiteral("segunda"));
            // Lines are counted as they are written, so the number is already right before
            // Confirmar.
            QCOMPARE(f.Lineas(), 1);
            f.Confirmar();
        }
        QCOMPARE(leer(ruta), QByteArray("segunda\r\n"));
        // The folder has to exist already: the constructor raises the error itself, before any
        // line is written.
        QVERIFY_THROWS_EXCEPTION(ErrorCubalia, FicheroExportacion(dir.filePath(QStringLiteral("no-existe")), QStringLiteral("B.DAT")));
    }

    // A full disk: the write that fails must never be taken for a file.
    // 12,002 bytes with 8 KiB free: an earlier file of the name stays as it
    // was, no partial or temporary file is left, and the failure says so.
    void discoLleno()
    {
        DiscoLleno disco;
        if (!disco.Motivo().isEmpty())
            QSKIP(qPrintable(disco.Motivo()));
        const QString ruta = disco.Ruta(QStringLiteral("D.TXT"));
        // The earlier file has to be written before the disk is filled. It is the one that must
        // survive the first round of the loop.
        FicheroComprobado::Guardar(ruta, "anterior\r\n");
        QVERIFY(disco.DejarLibres(8192));
        // The first round has an earlier file of the name, the second has none. The first proves
        // that the old bytes stay, the second that nothing appears in their place.
        for (const bool anterior : {true, false}) {
            if (!anterior) {
                QFile::remove(ruta);
                // With 4 KiB pages, the removed file gives one back: 8192 + 4096 = 12288 bytes,
                // enough for the 12,002 of the export. Without filling again the write could
                // succeed and the round would prove nothing.
                QVERIFY(disco.DejarLibres(8192));   // what the earlier file took is free again
            }
            try {
                FicheroExportacion f(disco.Carpeta(), QStringLiteral("D.TXT"));
                // The number is padded to four digits, so every line takes 10 characters plus CR
                // LF: 1000 × 12 = 12,000 bytes. The empty line after the loop adds the last two.
                for (int i = 0; i < 1000; ++i)
                    f.EscribirLinea(QStringLiteral("L"), QStringLiteral("linea %1").arg(i % 10, 4, 10, QLatin1Char('0')));
                f.EscribirLinea(QStringLiteral("L"), QString());
                f.Confirmar();
                QFAIL("un fichero que no cabe en el disco se ha dado por escrito");
            } catch (const ErrorCubalia &e) {
                QVERIFY2(e.texto().contains(QStringLiteral("No se ha podido escribir el fichero")), qPrintable(e.texto()));
            }
            QCOMPARE(leer(ruta), anterior ? QByteArray("anterior\r\n") : QByteArray("<no existe>"));
            // Hidden files are listed as well, because a temporary file may have a name that
            // starts with a dot. The filler belongs to the test disk and is taken out before
            // comparing.
            QStringList quedan = QDir(disco.Carpeta()).entryList(QDir::Files | QDir::Hidden);
            quedan.removeOne(QStringLiteral("relleno.bin"));
            QCOMPARE(quedan, anterior ? QStringList{QStringLiteral("D.TXT")} : QStringList());
        }
    }

    // The same proof without a real disk: a seam makes the flushed file
    // lose bytes, as a full disk does behind a buffered write that reports
    // success. Every writer goes through it (text records and whole byte
    // blocks: XML documents, archives).
    void escrituraQuePierdeBytes_data()
    {
        QTest::addColumn<bool>("registros");
        QTest::newRow("registros de texto") << true;
        QTest::newRow("bloque de bytes") << false;
    }
    void escrituraQuePierdeBytes()
    {
        QFETCH(bool, registros);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("V.TXT"));
        FicheroComprobado::Guardar(ruta, "anterior\r\n");
        // Set only after the earlier file has been saved whole. It halves what was written: the 13
        // bytes of the text record become 6, and the 12,002 of the block become 6,001.
        FicheroComprobado::FijarPerturbacion([](QFileDevice &f) { f.resize(f.size() / 2); });
        try {
            if (registros) {
                FicheroExportacion f(dir.path(), QStringLiteral("V.TXT"));
                f.EscribirLinea(QStringLiteral("L"), QStringLiteral("nueva linea"));
                f.Confirmar();
            } else {
                FicheroComprobado::Guardar(ruta, QByteArray(12002, 'n'));
            }
            // The seam is state of the class, not of one writer, so it must be cleared on both
            // ways out. It goes before QFAIL, which leaves the function; otherwise the tests that
            // follow would lose bytes too.
            FicheroComprobado::FijarPerturbacion({});
            QFAIL("un fichero incompleto se ha dado por escrito");
        } catch (const ErrorCubalia &e) {
            FicheroComprobado::FijarPerturbacion({});
            // The error must speak of byte counts, which ties it to the size check and not to some
            // other failure, such as one on opening the file.
            QVERIFY2(e.texto().contains(QStringLiteral("bytes de los")), qPrintable(e.texto()));
        }
        QCOMPARE(leer(ruta), QByteArray("anterior\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("V.TXT")});
        // With the seam cleared, the same name can be written again, so a failed write leaves
        // nothing that blocks the next one.
        FicheroComprobado::Guardar(ruta, "nuevo\r\n");
        QCOMPARE(leer(ruta), QByteArray("nuevo\r\n"));
    }

    void nombres_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("valido");
        // Refused are the empty name, the two folder names, both kinds of slash and the null
        // character, any of which could lead outside the export folder or cut the name short.
        // Backslashes count on every platform.
        QTest::newRow("vacío") << QString() << false;
        QTest::newRow(".") << "." << false;
        QTest::newRow("..") << ".." << false;
        QTest::newRow("barra") << "0008/0123_VENTAS.TXT" << false;
        QTest::newRow("contrabarra") << "..\\Ventas.dat" << false;
        QTest::newRow("nulo") << QString(QStringLiteral("A") + QChar(0) + QStringLiteral("B")) << false;
        QTest::newRow("damm") << "VentasDistribuidor.DAMM.2021-3-1.txt" << true;
        // Two dots are refused only as the whole name. At the start of a longer one they are plain
        // characters.
        QTest::newRow("puntos dentro") << "..Ventas.dat" << true;
        QTest::newRow("blancos") << "P 1234 03A.csv" << true;
    }
    void nombres()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, valido);
        QCOMPARE(NombresFicheros::Valido(nombre), valido);
        QTemporaryDir dir;
        // The constructor must apply the rule itself, so a caller that forgets to ask Valido still
        // cannot create such a file.
        if (!valido)
            QVERIFY_THROWS_EXCEPTION(ErrorCubalia, FicheroExportacion(dir.path(), nombre));
        QCOMPARE(NombresFicheros::Primeros(QStringLiteral("0008800123XYZ"), 10), QStringLiteral("0008800123"));
        QCOMPARE(NombresFicheros::Ultimos(QStringLiteral("0008800123"), 5), QStringLiteral("00123"));
        // A text shorter than the count comes back whole, with no padding.
        QCOMPARE(NombresFicheros::Ultimos(QStringLiteral("123"), 5), QStringLiteral("123"));
    }

    // Every rule at once against bytes written by hand: CR LF after every
    // line (the last too), no byte-order mark, Windows-1252.
    void golden()
    {
        QTemporaryDir dir;
        const FormateadorExportacion coma(QLatin1Char(',')), punto(QLatin1Char('.'));
        const QChar cero(QLatin1Char('0'));
        FicheroExportacion f(dir.path(), QStringLiteral("mezcla.txt"));
        auto linea = [&](const QString &cliente, const QString &nombre, const QString &fecha, double cantidad, double importe) {
            const auto p = FormateadorExportacion::PiezasNumero(cantidad, 5);
            // The widths add up to 62 characters. The quantity 0.161 fills its two fields as
            // "000000" and "16100", and the amount 1234.5 becomes "123450" and then "0000123450".
            f.Registro()
                .Cortado("CONCES", "0008800123XYZ", 10)
                .Fijo("CLIENTE", cliente, 8)
                .Fijo("NOMBRE", nombre, 15)
                .Fijo("FECHA", fecha, 8)
                .Fijo("CANTIDAD", p.Entera, 6, cero, AlineacionCampo::Derecha)
                .Fijo("DECIMALES", p.Decimales, 5)
                .Fijo("IMPORTE", FormateadorExportacion::SinSeparador(importe, 2), 10, cero, AlineacionCampo::Derecha);
            f.EscribirRegistro();
        };
        linea("C-7", QStringLiteral("Bar Ñandú €"), FormateadorExportacion::Fecha(QDateTime(QDate(2021, 3, 1), QTime(16, 52, 30)), FormaFecha::Compacta),
              2.3 * 7 / 100, 1234.5);
        // The 16-character client overflows its width of 8 and moves the rest of the line eight
        // columns: the one overflow expected below. The name does not overflow, since with its
        // breaks turned into blanks it measures exactly 15. The amount 9.995 rounds up to "1000".
        linea("CLIENTE-LARGO-99", QStringLiteral("Linea\r\nDos\tTres"), FormateadorExportacion::Fecha(QDate(2026, 12, 15), FormaFecha::DMACompacta),
              sumaDiezDecimas(), 9.995);
        const QChar dobleCruz(0x2021);
        // Each delimited record uses its own separator and its own decimal mark, 1.5 with the dot
        // and 0,3 with the comma, so both formatters feed one file.
        f.Registro().Delimitado("A", "X", dobleCruz).Delimitado("B", punto.Texto(1.5), dobleCruz).Delimitado("C", "Y", dobleCruz);
        f.EscribirRegistro();
        f.Registro().Delimitado("A", "ANYO;MES", QLatin1Char(';')).Delimitado("B", coma.Texto(0.1 + 0.2), QLatin1Char(';'))
            .Delimitado("C", QString(), QLatin1Char(';'));
        f.EscribirRegistro();
        f.Confirmar();
        QCOMPARE(f.Lineas(), 4);
        QCOMPARE(f.Desbordamientos().size(), 1);
        const QByteArray escrito = leer(f.Ruta());
        // If the golden file cannot be opened, leer returns its marker and the comparison fails,
        // so the test cannot pass by comparing two empty texts.
        QCOMPARE(escrito, leer(QFINDTESTDATA("golden/mezcla.txt")));
        QVERIFY(escrito.endsWith("\r\n"));
        QVERIFY(!escrito.startsWith("\xEF\xBB\xBF"));
        // Equal counts of CR LF and of LF mean that no bare line feed slipped in, not even from
        // the name that carried a line break.
        QCOMPARE(escrito.count("\r\n"), 4);
        QCOMPARE(escrito.count('\n'), 4);
    }
};

// Runs the tests with a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TstFicheros)
#include "tst_ficheros.moc"
