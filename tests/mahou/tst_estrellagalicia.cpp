// The Estrella Galicia sending on a small fixture of our own: which notes
// go (dated in the period, earlier and unsent, modified after sending; not
// a note with only price-0 lines, not one sent and unchanged, not a
// prospective customer's), the XML document against its golden file (one
// line, UTF-8, normalised and escaped), the upload to a throw-away FTP
// server and the marking, a server that does not answer, the counter after
// 999, and the stored password's form.
#include "core/Reloj.h"
#include "db/VersionesBD.h"
#include "exports/estrella/ConfiguracionFtpT8.h"
#include "exports/estrella/DatosEstrellaGalicia.h"
#include "exports/estrella/MensajesEstrella.h"
#include "exports/estrella/TXMLGenerador.h"
#include "files/EscrituraComprobada.h"
#include "operators/DatosOperadores.h"
#include "operators/MensajesOperadores.h"
#include "tests/ficheros/DiscoLleno.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/ServidorFtpPrueba.h"
#include "tests/support/SesionPrueba.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A file that cannot be opened gives a marker text instead of an empty array. If the golden file
// and the written one were both missing they would compare equal, but the check for exactly one
// CRLF in envioCompleto still fails then.
QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

// The rows hang together by id: operator 9 is tied to manufacturer 61, and both articles carry
// that manufacturer. CLIENTEFUTURO is 0, NULL and 1 in customers 9101, 9102 and 9103; the tests
// expect the first two to count as ordinary customers and the third to be left out.
const QStringList kFixture = {
    "UPDATE ALCOHOL_OPERADORES SET CODIGO_CONCESIONARIO_ALOP = 'B12345', ID_FABRICANTES_ALOP = 61, CONTADOR_ENVIOS = 9 WHERE IDALCOHOL_OPERADORES = 9",
    "INSERT INTO FABRICANTES (IDFABRICANTES, CODIGO, NOMBRE, GRUPOEMPRESAS) VALUES (61, 'EGP', 'Estrella prueba', 1)",
    "INSERT INTO SERIESDOCUMENTOS (IDSERIESDOCUMENTOS, CODIGO, NOMBRE, EJERCICIO, EMPRESA, ALBARANVENTASN) VALUES (91, 'EG', 'Prueba', 2021, 1, 1)",
    "INSERT INTO SUBGRUPOSCLIENTES (IDSUBGRUPOSCLIENTES, CODIGO, NOMBRE, GRUPOEMPRESAS) VALUES (9101, 'SG1', 'Contado', 1)",
    "INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, RAZONSOCIAL, NIF, DIRECCION, LOCALIDAD, PROVINCIA, CODIGOPOSTAL, TELEFONO1, "
    "SUBGRUPOCLIENTES, CLIENTEFUTURO, GRUPOEMPRESAS) VALUES (9101, 'E001', 'Peña & Cía_Bar', 'Peña y Cía, S.L.', NULL, 'C/ Real 3', "
    "'Valladolid', 'Valladolid', '47001', '983111222', 9101, 0, 1)",
    "INSERT INTO DIRECCIONESENVIO (IDDIRECCIONESENVIO, CLIENTE, CODIGO, NOMBRE, DIRECCION, LOCALIDAD) VALUES (9101, 9101, '01', 'Terraza', 'Pza <Mayor> 1', '')",
    "INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, RAZONSOCIAL, NIF, DIRECCION, LOCALIDAD, PROVINCIA, CODIGOPOSTAL, PAIS, CLIENTEFUTURO, GRUPOEMPRESAS) "
    "VALUES (9102, 'E002', 'Cafè L''Àvia · Güell', 'Àvia SL', 'B47000099', 'Rua Nova 1', 'Porto', 'Porto', '4000', 'PORTUGAL', NULL, 1)",
    "INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, CLIENTEFUTURO, GRUPOEMPRESAS) VALUES (9103, 'E003', 'Futuro', 1, 1)",
    "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, REFERENCIAPROVEEDOR, FABRICANTE, TIPOARTICULO, GRUPOEMPRESAS) VALUES (9101, 'EG1', 'Estrella Galicia 1/3_pack', 'EG01X', 61, 'A', 1)",
    "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, REFERENCIAPROVEEDOR, FABRICANTE, TIPOARTICULO, GRUPOEMPRESAS) VALUES (9102, 'EG2', 'Caja Estrella', 'EGBC', 61, 'E', 1)",
};

// A note of series EG: id, number, date, customer, delivery address,
// surcharge, sent, last sending, modified.
QString nota(int id, int numero, const QString &fecha, int cliente, const QString &direccion, int recargo, int enviado,
             const QString &envio, const QString &modificado)
{
    // direccion, envio and modificado go into the SQL as they come, so the caller passes either
    // NULL or a literal with its own quotes. Only fecha is quoted here.
    return QStringLiteral("INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN, CLIENTE, DIRECCIONENVIO, "
                          "FORMAPAGO, APLICARIVASN, APLICARRECARGOSN, XML_ENVIADO_SN, XML_FECHAULTIMOENVIO, XML_FECHAMODIF_ESTRELLA_GALICIA) "
                          "VALUES (%1, 1, 91, %2, '%3', %4, %5, 1, 1, %6, %7, %8, %9)")
        .arg(id).arg(numero).arg(fecha).arg(cliente).arg(direccion).arg(recargo).arg(enviado).arg(envio, modificado);
}
QString linea(int id, int nota, int numero, int articulo, double cantidad, double precio, double bruto, double descuento)
{
    // The amounts are not calculated: the caller must pass a gross that matches quantity by price,
    // such as 2.5 x 4 = 10. QString::arg writes a double with a decimal point whatever the locale,
    // which SQL needs.
    return QStringLiteral("INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, CANTIDADSTOCK1, PRECIO, "
                          "IMPORTEBRUTO, IMPORTEDESCUENTOS, PORCENTAJEIVA, PORCENTAJERECARGO) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, 21, 5.2)")
        .arg(id).arg(nota).arg(numero).arg(articulo).arg(cantidad).arg(precio).arg(bruto).arg(descuento);
}

// Both ends are included, so one day is written twice. Notes with a time, such as 10:00 on that
// day, must still fall inside.
const PeriodoExportacion kPeriodo{QDate(2021, 3, 1), QDate(2021, 3, 1)};
}

// The tests share one database copy, one session and one dialog recorder. A test that depends on
// unsent notes or on the counter calls reiniciar() first, and one that changes a customer or the
// company's folder puts it back itself.
class TstEstrellaGalicia : public QObject {
    Q_OBJECT
    QString m_ruta;
    // m_xml is the folder where company 1 leaves its documents; m_programa stands for the
    // program's folder, where the FTP settings file is read from.
    QTemporaryDir m_xml, m_programa;
    // Members are destroyed in reverse order, so m_op, which is built on this session's data, goes
    // before the session does. Keep them declared in this order.
    std::unique_ptr<SesionPrueba> m_sesion;
    std::unique_ptr<TDatosOperadores> m_op;
    std::shared_ptr<DialogosGuionados> m_dialogos;

    // This and fuera() reach the database by its path and not through m_sesion, so the checks look
    // at what was stored and not at what the objects under test hold in memory.
    void sql(const QString &s) { BaseDatosPrueba::comoAdministrador(m_ruta, s); }
    QVariant fuera(const QString &s) { return BaseDatosPrueba::valorFuera(m_ruta, s); }
    void escribirIni(const QString &servidor, int puerto, const QString &usuario, const QByteArray &clave)
    {
        QFile f(QDir(m_programa.path()).filePath(MensajesEstrella::FicheroConfiguracionFtp));
        // Opening for writing empties the file, so each test starts with its own settings. The
        // key's literal is cut after \xd1 because the A that follows is a hexadecimal digit and
        // would be taken as part of the escape.
        QVERIFY(f.open(QIODevice::WriteOnly));
        // As the settings program writes it: Windows code page, "Ñ" in the key.
        f.write("[PARAMETROS]\r\nSERVIDOR=" + servidor.toLatin1() + "\r\nPUERTO=" + QByteArray::number(puerto) + "\r\nUSUARIO=" +
                usuario.toLatin1() + "\r\nCONTRASE\xd1" "A=" + clave + "\r\n");
        // Readable by everyone, as the settings program leaves it: the export says so.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    // The stored form of a password: its length in two digits, then each character's code in four.
    // "pas" gives 03, 0112, 0097 and 0115, the same string that clave_data() expects to decode.
    static QByteArray codificar(const QString &clave)
    {
        QByteArray r = QByteArray::number(clave.size()).rightJustified(2, '0');
        for (QChar c : clave)
            r += QByteArray::number(c.unicode()).rightJustified(4, '0');
        return r;
    }
    // The fixture's notes back to unsent (c and e as sent) and the counter at 9.
    void reiniciar()
    {
        // The reference is cleared along with the sent flag because marcadas() counts references:
        // after this reset it must give 0.
        sql("UPDATE ALBARANESVENTA SET XML_ENVIADO_SN = 0, XML_FECHAULTIMOENVIO = NULL, XML_REFERENCIAENVIO = NULL WHERE IDALBARANESVENTA IN (91001, 91002, 91004, 91006)");
        // Note c was sent on 11 February and modified on the 15th, so it has to go again. Note e,
        // just below, was modified on the 14th and sent on the 16th, so it stays out.
        sql("UPDATE ALBARANESVENTA SET XML_ENVIADO_SN = 1, XML_FECHAULTIMOENVIO = '2021-02-11', XML_REFERENCIAENVIO = NULL WHERE IDALBARANESVENTA = 91003");
        sql("UPDATE ALBARANESVENTA SET XML_ENVIADO_SN = 1, XML_FECHAULTIMOENVIO = '2021-02-16', XML_REFERENCIAENVIO = NULL WHERE IDALBARANESVENTA = 91005");
        sql("UPDATE ALCOHOL_OPERADORES SET CONTADOR_ENVIOS = 9 WHERE IDALCOHOL_OPERADORES = 9");
        // The counter has just been changed behind the back of m_op, so the operators are opened
        // again and placed on number 9 before an export uses them.
        m_op->AbrirOperadores();
        QVERIFY(m_op->PosicionarOperador(9));
    }
    // Counts by reference and not by XML_ENVIADO_SN, since notes c and e carry the sent flag from
    // the start and would be counted without any sending.
    int marcadas() { return fuera("SELECT COUNT(*) FROM ALBARANESVENTA WHERE IDALBARANESVENTA BETWEEN 91001 AND 91006 AND XML_REFERENCIAENVIO IS NOT NULL").toInt(); }
    int contador() { return fuera("SELECT CONTADOR_ENVIOS FROM ALCOHOL_OPERADORES WHERE IDALCOHOL_OPERADORES = 9").toInt(); }

private slots:
    void initTestCase()
    {
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("estrella"));
        sql(VersionesBD::TextoSentencia(QStringLiteral("ALCOHOL_OPERADORES_9")));
        for (const QString &s : kFixture)
            sql(s);
        // a: in the period, unsent; b: earlier, unsent; c: sent and modified
        // later; d: only a price-0 line; e: sent, not modified since; f: a
        // prospective customer's.
        sql(nota(91001, 1, "2021-03-01 10:00", 9101, "9101", 1, 0, "NULL", "NULL"));
        // Dated nine days before the period but never sent, so it must be picked up all the same.
        // It also covers a customer without delivery address and a note without surcharge.
        sql(nota(91002, 2, "2021-02-20 12:00", 9102, "NULL", 0, 0, "NULL", "NULL"));
        sql(nota(91003, 3, "2021-02-10 09:00", 9101, "9101", 1, 1, "'2021-02-11'", "'2021-02-15'"));
        sql(nota(91004, 4, "2021-03-01 11:00", 9101, "9101", 1, 0, "NULL", "NULL"));
        sql(nota(91005, 5, "2021-02-15 09:00", 9101, "9101", 1, 1, "'2021-02-16'", "'2021-02-14'"));
        sql(nota(91006, 6, "2021-03-01 12:00", 9103, "NULL", 1, 0, "NULL", "NULL"));
        // A fractional quantity with a discount; the next line adds the article of type E to the
        // same note, so that the golden document holds a note with two lines.
        sql(linea(91001, 91001, 1, 9101, 2.5, 4, 10, 0.5));
        sql(linea(91002, 91001, 2, 9102, 3, 1.5, 4.5, 0));
        sql(linea(91003, 91002, 1, 9101, 3, 2, 6, 0));
        sql(linea(91004, 91003, 1, 9101, 1, 12.3, 12.3, 0));
        // Four units at price 0, the only line of note d: this is what keeps the note out,
        // although its date and its unsent state would let it in.
        sql(linea(91005, 91004, 1, 9101, 4, 0, 0, 0));
        sql(linea(91006, 91005, 1, 9101, 1, 3, 3, 0));
        sql(linea(91007, 91006, 1, 9101, 1, 3, 3, 0));
        // The export takes its output folder from the company's record, so it is pointed at the
        // temporary folder. discoLlenoNoEnvia() changes this value and sets it back.
        sql(QStringLiteral("UPDATE EMPRESAS SET SEPA_RUTAFICHERO_XML = '%1' WHERE IDEMPRESAS = 1").arg(m_xml.path()));
        // With the clock fixed at 2 March 2021, 09:30, "yesterday" is the day of kPeriodo, and the
        // sending time stored in the notes can be compared exactly.
        Reloj::fijar([] { return QDateTime(QDate(2021, 3, 2), QTime(9, 30)); });
        // From here on the notices are recorded in llamadas, where the tests read their titles,
        // texts and number.
        m_dialogos = DialogosGuionados::instalar();
        m_sesion = std::make_unique<SesionPrueba>(m_ruta);
        QVERIFY(m_sesion->conectada());
        m_op = std::make_unique<TDatosOperadores>(m_sesion->datos());
        m_op->AbrirOperadores();
        QVERIFY(m_op->PosicionarOperador(9));
    }

    void normalizacion_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QByteArray>("bytes");
        // The ampersand disappears without leaving a blank of its own, so the two spaces around it
        // remain; the underscore becomes a hyphen.
        QTest::newRow("ñ, & y _") << QStringLiteral("Peña & Cía_Bar") << QByteArray("Pena  Cia-Bar");
        // The ordinal signs and the loose accents are dropped, and the three spaces that stood
        // between them stay at the end: the value is not trimmed.
        QTest::newRow("acentos y diéresis") << QStringLiteral("ÁÉÍÓÚ äëïöü Ççñ ª º ´`") << QByteArray("AEIOU aeiou Ccn   ");
        // The ampersands of these escapes must survive, although an ampersand in the value itself
        // is removed. Removing them after escaping would break the result.
        QTest::newRow("< y >") << QStringLiteral("a<b>c") << QByteArray("a&lt;b&gt;c");
        // Not every accent is taken off: the grave À, the middle dot and the euro sign pass
        // through and go out as several bytes each.
        QTest::newRow("lo que queda, en UTF-8") << QStringLiteral("Àvia·€") << QStringLiteral("Àvia·€").toUtf8();
        // Line breaks vanish without a blank in their place, unlike the control bytes of the next
        // row. The document has to stay on one line.
        QTest::newRow("saltos de línea") << QStringLiteral("uno\r\ndos") << QByteArray("unodos");
        // Each control character, tab, DEL and 0x81 included, becomes exactly one blank. The
        // literals are split because the letters b to f would otherwise be read as more digits of
        // the escape before them.
        QTest::newRow("bytes de control") << QStringLiteral("a\x01" "b\x07" "c\x1b" "d\x7f" "e\t" "f") + QChar(0x81) + QStringLiteral("g")
                                          << QByteArray("a b c d e f g");
    }
    void normalizacion()
    {
        QFETCH(QString, valor);
        QFETCH(QByteArray, bytes);
        TXMLGenerador x;
        x.ValorNodo(QStringLiteral("v"), valor);
        // A lone node is enough here: Bytes() adds one CRLF at the very end and nothing before the
        // first tag.
        QCOMPARE(x.Bytes(), "<v>" + bytes + "</v>\r\n");
    }

    // "Ayer" and "Semana Anterior" (the ISO week before, also across a year).
    void periodos()
    {
        const PeriodoExportacion ayer = TDatosEstrellaGalicia::PeriodoDe(PeriodoEstrella::Ayer, QDate(2021, 3, 2));
        QCOMPARE(ayer.Desde, QDate(2021, 3, 1));
        QCOMPARE(ayer.Hasta, QDate(2021, 3, 1));
        // 6 January 2021 is a Wednesday whose week starts on Monday the 4th, so the week before
        // runs from 28 December to 3 January.
        const PeriodoExportacion semana = TDatosEstrellaGalicia::PeriodoDe(PeriodoEstrella::SemanaAnterior, QDate(2021, 1, 6));
        QCOMPARE(semana.Desde, QDate(2020, 12, 28));
        QCOMPARE(semana.Hasta, QDate(2021, 1, 3));
        // A Sunday closes its ISO week: 7 March belongs to the week of 1 March, so the previous
        // one starts on 22 February. Weeks counted from Sunday would give 28 February.
        const PeriodoExportacion domingo = TDatosEstrellaGalicia::PeriodoDe(PeriodoEstrella::SemanaAnterior, QDate(2021, 3, 7));
        QCOMPARE(domingo.Desde, QDate(2021, 2, 22));
    }

    void clave_data()
    {
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<QString>("clave");
        QTest::newRow("pas") << "03011200970115" << true << "pas";
        QTest::newRow("vacía") << "" << true << "";
        // The length 03 calls for 2 + 3 x 4 = 14 digits. This row has 13 and the next one 15, and
        // both must be refused.
        QTest::newRow("corta") << "0301120097011" << false << "";
        QTest::newRow("larga") << "030112009701150" << false << "";
        QTest::newRow("no dígitos") << "03011200970x15" << false << "";
        // The layout is right, one character with code 0256, but the code does not fit in a single
        // byte. The row below, 241, does fit and is ñ.
        QTest::newRow("código > 255") << "010256" << false << "";
        QTest::newRow("ñ") << "010241" << true << QStringLiteral("ñ");
    }
    void clave()
    {
        QFETCH(QString, guardada);
        QFETCH(bool, valida);
        QFETCH(QString, clave);
        const std::optional<QString> r = ConfiguracionFtpT8::DecodificarClave(guardada);
        QCOMPARE(r.has_value(), valida);
        // An empty optional must not be dereferenced, so the text is compared only in the rows
        // that decode.
        if (valida)
            QCOMPARE(*r, clave);
    }

    // The sending of 01/03/2021: notes a, b and c, in that order, in one
    // line; uploaded into RECEPCION; the three notes marked; the counter 10.
    void envioCompleto()
    {
        reiniciar();
        ServidorFtpPrueba ftp;
        QVERIFY2(ftp.Arrancar(), qPrintable(ftp.Error));
        // The test creates the folder on the server, since the upload is expected to land inside
        // it.
        QVERIFY(QDir(ftp.Raiz()).mkdir(QStringLiteral("RECEPCION")));
        escribirIni(QStringLiteral("127.0.0.1"), ftp.Puerto(), ftp.Usuario(), codificar(ftp.Clave()));
        TDatosEstrellaGalicia eg(*m_op, 1);
        eg.Abrir(kPeriodo, false);
        // The order follows the notes' numbers and not their dates, which here run backwards: 1
        // March, 20 February, 10 February.
        QCOMPARE(eg.NotasPreparadas(), (QList<int>{91001, 91002, 91003}));
        // The recorder is shared by all the tests; without clearing it, the count of notices below
        // would include earlier ones.
        m_dialogos->llamadas.clear();
        QVERIFY(eg.Exportar(kPeriodo, m_programa.path()));

        // The name joins the operator's code, both ends of the period and the new counter in three
        // digits: 9 + 1 gives 010.
        const QString nombre = QStringLiteral("ventas_B12345_20210301_20210301_010.xml");
        const QByteArray golden = leer(QFINDTESTDATA("golden/" + nombre));
        QCOMPARE(leer(QDir(m_xml.path()).filePath(nombre)), golden);
        QCOMPARE(leer(QDir(ftp.Raiz()).filePath("RECEPCION/" + nombre)), golden);
        // Checks the golden file itself: one CRLF means the whole document is a single line.
        QCOMPARE(golden.count("\r\n"), 1);
        QCOMPARE(contador(), 10);
        // One count covers flag, reference and time together. The reference is the file name
        // without the "ventas_B12345_" in front, and the time is that of the fixed clock.
        QCOMPARE(fuera("SELECT COUNT(*) FROM ALBARANESVENTA WHERE IDALBARANESVENTA IN (91001, 91002, 91003) AND XML_ENVIADO_SN = 1 "
                       "AND XML_REFERENCIAENVIO = '20210301_20210301_010.xml' AND XML_FECHAULTIMOENVIO = '2021-03-02 09:30'").toInt(), 3);
        // Taken over the six notes, so it also proves that d, e and f were not marked.
        QCOMPARE(marcadas(), 3);
        QCOMPARE(fuera("SELECT CARPETA_ULT_EXPORT_ALOP FROM ALCOHOL_OPERADORES WHERE IDALCOHOL_OPERADORES = 9").toString(),
                 QDir::toNativeSeparators(QDir(m_xml.path()).filePath(nombre)));
        // Two notices are expected: the success first, then the warning that the settings file can
        // be read by other users.
        QCOMPARE(m_dialogos->llamadas.size(), 2);
        QCOMPARE(m_dialogos->llamadas.first().titulo, MensajesOperadores::TituloExportacionCorrecta);
        QCOMPARE(m_dialogos->llamadas.last().texto, MensajesEstrella::ConfiguracionLegible.arg(
                                                        QDir::toNativeSeparators(QDir(m_programa.path()).filePath(MensajesEstrella::FicheroConfiguracionFtp))));
        QVERIFY(m_dialogos->llamadas.first().texto.endsWith(QStringLiteral("\r\rFichero generado es: ") + nombre));
        for (const auto &d : m_dialogos->llamadas)
            QVERIFY(!(d.titulo + d.corto + d.texto).contains(ftp.Clave()));

        // The next day nothing of them goes again ("Ayer": sent ones stay out).
        eg.Abrir(kPeriodo, true);
        // Note c stays out as well: its last sending is now 2 March, later than its modification
        // on 15 February.
        QVERIFY(eg.NotasPreparadas().isEmpty());
    }

    // A server that does not answer, or a stored password that cannot be
    // read: the frame's error notice with the connect message, the notes
    // unmarked, the counter advanced.
    void envioFallido_data()
    {
        QTest::addColumn<int>("puerto");
        QTest::addColumn<QByteArray>("clave");
        // Port 1 of the local machine, where no server is expected to listen, so the connection
        // itself fails.
        QTest::newRow("servidor caído") << 1 << codificar(QStringLiteral("secreto"));
        // The length announces three characters and only two codes follow, so the password cannot
        // be decoded.
        QTest::newRow("contraseña ilegible") << 21 << QByteArray("0301120097");
    }
    void envioFallido()
    {
        QFETCH(int, puerto);
        QFETCH(QByteArray, clave);
        reiniciar();
        escribirIni(QStringLiteral("127.0.0.1"), puerto, QStringLiteral("cubalia"), clave);
        TDatosEstrellaGalicia eg(*m_op, 1);
        eg.Abrir(kPeriodo, false);
        m_dialogos->llamadas.clear();
        QVERIFY(!eg.Exportar(kPeriodo, m_programa.path()));
        // Only the last notice is examined; how many come before it is left open in this case.
        const auto &ultima = m_dialogos->llamadas.last();
        QCOMPARE(ultima.titulo, MensajesOperadores::TituloExportacionErronea);
        QVERIFY2(ultima.texto.startsWith(QStringLiteral("No se ha podido conectar con el servidor 127.0.0.1")), qPrintable(ultima.texto));
        QVERIFY(!ultima.texto.contains(QStringLiteral("secreto")));
        QCOMPARE(marcadas(), 0);
        // The number is used up once the document has been written, even if the upload fails.
        // Compare discoLlenoNoEnvia(), where the writing fails and the counter stays at 9.
        QCOMPARE(contador(), 10);
    }

    // Control bytes in a customer's name (as a stray key press leaves them)
    // become blanks: the document parses, as xmllint would read it.
    void nombreConBytesDeControl()
    {
        reiniciar();
        // ASCII_CHAR builds the bytes inside the database, so they are stored without passing
        // through a literal in this source.
        sql("UPDATE CLIENTES SET NOMBRE = 'Pe' || ASCII_CHAR(1) || ASCII_CHAR(7) || ASCII_CHAR(27) || ASCII_CHAR(127) || 'Bar' WHERE IDCLIENTES = 9101");
        QTemporaryDir dir;
        TDatosEstrellaGalicia eg(*m_op, 1);
        eg.Abrir(kPeriodo, false);
        const QString ruta = eg.GenerarDocumento(dir.path(), kPeriodo);
        // The name is restored before any check, because a failed check leaves the test at once
        // and the later tests would find the altered customer.
        sql("UPDATE CLIENTES SET NOMBRE = 'Peña & Cía_Bar' WHERE IDCLIENTES = 9101");
        const QByteArray b = leer(ruta);
        QCOMPARE(TXMLGenerador::ErrorDocumento(b), QString());
        // Four control bytes give four blanks, one for each; they are not merged.
        QVERIFY2(b.contains("Pe    Bar"), b.constData());
        for (char c : {'\x01', '\x07', '\x1b', '\x7f'})
            QVERIFY(!b.contains(c));
    }

    // A byte Windows-1252 does not define (0x81) in a customer's name: the
    // preparation refuses naming the field, the record and the byte.
    void byteSinDefinir()
    {
        reiniciar();
        // 129 is 0x81. TXMLGenerador alone would turn it into a blank, as normalizacion_data()
        // shows, but the refusal comes earlier, while the notes are being prepared.
        sql("UPDATE CLIENTES SET NOMBRE = 'Bar' || ASCII_CHAR(129) || 'Sol' WHERE IDCLIENTES = 9101");
        TDatosEstrellaGalicia eg(*m_op, 1);
        QString texto;
        // The error is caught here so that the customer's name is put back before the text is
        // examined.
        try {
            eg.Abrir(kPeriodo, false);
        } catch (const ErrorCubalia &e) {
            texto = e.texto();
        }
        sql("UPDATE CLIENTES SET NOMBRE = 'Peña & Cía_Bar' WHERE IDCLIENTES = 9101");
        QVERIFY2(texto.contains(QStringLiteral("contiene el carácter de código 0x81, que el fichero no puede llevar")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("E001")), qPrintable(texto));
        QCOMPARE(marcadas(), 0);
    }

    // A document that does not parse is never written, so it can never be
    // sent.
    void documentoMalFormadoNoSeEscribe()
    {
        QTemporaryDir dir;
        TXMLGenerador x;
        x.TextoLibre(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        x.AbreNodo(QStringLiteral("ventas"));
        x.AbreNodo(QStringLiteral("albaran"));
        // Closes "ventas" while "albaran" is still open. The generator accepts the call; the fault
        // must come out when saving.
        x.CierraNodo(QStringLiteral("ventas"));
        const QString ruta = dir.filePath(QStringLiteral("mal.xml"));
        try {
            x.GuardarEnFichero(ruta);
            // Reached only if saving did not throw.
            QFAIL("se ha escrito un documento que no está bien formado");
        } catch (const ErrorCubalia &e) {
            QVERIFY2(e.texto().contains(QStringLiteral("no está bien formado")), qPrintable(e.texto()));
        }
        QVERIFY(!QFile::exists(ruta));
        // The tags match here; what makes it invalid is the raw 0x01, a character XML 1.0 does not
        // allow.
        QVERIFY(!TXMLGenerador::ErrorDocumento("<a>\x01</a>").isEmpty());
    }

    // The document cannot reach the disk whole (a full disk, or the seam
    // that loses bytes as one does): the error notice, nothing uploaded,
    // no note marked, the counter where it was.
    void discoLlenoNoEnvia_data()
    {
        QTest::addColumn<bool>("discoReal");
        QTest::newRow("tmpfs lleno") << true;
        QTest::newRow("escritura que pierde bytes") << false;
    }
    void discoLlenoNoEnvia()
    {
        QFETCH(bool, discoReal);
        reiniciar();
        DiscoLleno disco;
        if (discoReal) {
            // A machine that cannot provide the small disk skips this row. It happens before the
            // folder or the write seam is changed, so there is nothing to restore.
            if (!disco.Motivo().isEmpty())
                QSKIP(qPrintable(disco.Motivo()));
            QVERIFY(disco.DejarLibres(0));
            sql(QStringLiteral("UPDATE EMPRESAS SET SEPA_RUTAFICHERO_XML = '%1' WHERE IDEMPRESAS = 1").arg(disco.Carpeta()));
        } else {
            // Cuts the last byte off the file as it is being written, so the loss has to be
            // noticed by the check on writing and not by a system error.
            FicheroComprobado::FijarPerturbacion([](QFileDevice &f) { f.resize(f.size() - 1); });
        }
        ServidorFtpPrueba ftp;
        QVERIFY2(ftp.Arrancar(), qPrintable(ftp.Error));
        QVERIFY(QDir(ftp.Raiz()).mkdir(QStringLiteral("RECEPCION")));
        escribirIni(QStringLiteral("127.0.0.1"), ftp.Puerto(), ftp.Usuario(), codificar(ftp.Clave()));
        TDatosEstrellaGalicia eg(*m_op, 1);
        eg.Abrir(kPeriodo, false);
        m_dialogos->llamadas.clear();
        // The result is kept and checked later: the write seam and the company's folder are shared
        // with the other tests and must be restored first.
        const bool enviado = eg.Exportar(kPeriodo, m_programa.path());
        FicheroComprobado::FijarPerturbacion({});
        sql(QStringLiteral("UPDATE EMPRESAS SET SEPA_RUTAFICHERO_XML = '%1' WHERE IDEMPRESAS = 1").arg(m_xml.path()));
        QVERIFY(!enviado);
        // The error must be the only notice: the export stops before the warning about the
        // settings file that envioCompleto() sees.
        QCOMPARE(m_dialogos->llamadas.size(), 1);
        QCOMPARE(m_dialogos->llamadas.first().titulo, MensajesOperadores::TituloExportacionErronea);
        QVERIFY2(m_dialogos->llamadas.first().texto.contains(QStringLiteral("No se ha podido escribir el fichero")),
                 qPrintable(m_dialogos->llamadas.first().texto));
        QCOMPARE(QDir(ftp.Raiz() + QStringLiteral("/RECEPCION")).entryList(QDir::Files).size(), 0);
        QCOMPARE(marcadas(), 0);
        QCOMPARE(contador(), 9);
    }

    // After sending 999 the number starts again at 001.
    void contadorDespuesDe999()
    {
        reiniciar();
        sql("UPDATE ALCOHOL_OPERADORES SET CONTADOR_ENVIOS = 999 WHERE IDALCOHOL_OPERADORES = 9");
        // Reopened because the counter was changed again after reiniciar() had already loaded the
        // 9.
        m_op->AbrirOperadores();
        QVERIFY(m_op->PosicionarOperador(9));
        QTemporaryDir dir;
        TDatosEstrellaGalicia eg(*m_op, 1);
        eg.Abrir(kPeriodo, false);
        const QString ruta = eg.GenerarDocumento(dir.path(), kPeriodo);
        QCOMPARE(QFileInfo(ruta).fileName(), QStringLiteral("ventas_B12345_20210301_20210301_001.xml"));
        QVERIFY(QFile::exists(ruta));
        // The stored counter equals the number in the file name: 999 is followed by 1, not by 0 or
        // 1000.
        QCOMPARE(contador(), 1);
    }

    // A folder that cannot take the document: nothing written, the counter
    // where it was.
    void documentoNoEscrito()
    {
        reiniciar();
        TDatosEstrellaGalicia eg(*m_op, 1);
        eg.Abrir(kPeriodo, false);
        // The parent folder exists but the subfolder does not, and generating the document must
        // fail instead of creating it.
        QVERIFY_THROWS_EXCEPTION(std::exception, eg.GenerarDocumento(QDir(m_xml.path()).filePath("no/existe"), kPeriodo));
        QCOMPARE(contador(), 9);
    }
};

QTEST_MAIN(TstEstrellaGalicia)
#include "tst_estrellagalicia.moc"
