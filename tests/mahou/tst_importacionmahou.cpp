// The Mahou delivery-note import on files made here for a fixture of our
// own (two suppliers, four articles, our sales note 12345): the number and
// date conversions, a clean import checked row by row, a re-import that
// changes nothing, an unknown supplier and an unknown article (the note
// rolled back and completed by the next import), a second supplier with the
// same document number, a document whose lines do not add up, files that
// do not convert, "Confirmar" without warehouse or series, a numbering
// failure, a failure in the middle of a note (checked from another
// connection) and random and truncated files.
#include "core/Dialogos.h"
#include "imports/mahou/DatosImportacion.h"
#include "imports/mahou/FicherosMahou.h"
#include "imports/mahou/MensajesImportacion.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/SesionPrueba.h"

#include <QDir>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace M = MensajesImportacion;

namespace {
// Columns count from 1, as in the error messages of the import: column 4 with width 8 fills the
// indexes 3 to 10 of the string. The value is padded or cut to exactly the width, so the line
// keeps its length and no field moves its neighbours. Cutting keeps the first characters, also
// when the value is set to the right.
void poner(QString &b, int columna, int ancho, const QString &v, bool derecha = false)
{
    const QString t = derecha ? v.rightJustified(ancho, QLatin1Char(' '), true) : v.leftJustified(ancho, QLatin1Char(' '), true);
    b.replace(columna - 1, ancho, t);
}
// Writes an amount without a decimal mark, filled with zeros: 464.5 with 2 decimals and width 10
// is 0000046450. It rounds because a product of doubles may fall a hair short of the whole number.
// A negative value would get its zeros in front of the sign, as in 000-3000, so a test that needs
// one writes the field itself.
QString cifras(double v, int decimales, int ancho)
{
    return QString::number(qRound64(v * std::pow(10, decimales))).rightJustified(ancho, QLatin1Char('0'));
}

// The tests fill this by position: document, tax number, number of lines. Dates are written year,
// month, day in two digits each, so 210310 is 10 March 2021. The total stays 0 unless a test sets
// it; a total that differs from the lines brings a warning in the preview but does not stop the
// import.
struct Cab {
    QString doc, nif;
    int lineas;
    QString fecha = QStringLiteral("210310"), vencimiento = QStringLiteral("210415");
    QString tipo = QStringLiteral("FA");
    double total = 0;
};
// Starts from 649 blanks and sets the fields by column, so whatever is not set reads as blank. The
// number of lines goes in three digits, 3 as 003, and must match the detail lines of the same
// document and type for the document to be imported.
QString cabecera(const Cab &c)
{
    QString b(649, QLatin1Char(' '));
    poner(b, 1, 3, "001");
    poner(b, 4, 8, c.doc);
    poner(b, 12, 2, c.tipo);
    poner(b, 14, 3, QString::number(c.lineas).rightJustified(3, QLatin1Char('0')));
    poner(b, 26, 32, "DISTRIBUCIONES DUERO SL");
    poner(b, 144, 40, "MAHOU PRUEBA");
    poner(b, 184, 12, c.nif);
    poner(b, 344, 6, c.fecha);
    poner(b, 358, 10, cifras(c.total, 2, 10));
    for (int col : {368, 378, 388})
        poner(b, col, 10, cifras(0, 2, 10));
    poner(b, 422, 6, c.vencimiento);
    poner(b, 430, 20, "ABONO POR RAPPEL");
    poner(b, 450, 50, "COMENTARIO");
    return b;
}
// Filled by position as well, so the order of the fields matters to each call below. The quantity
// is a text and not a number, which lets a test put in the field exactly the characters it wants.
// The discount and the type come last because most lines leave them at their defaults.
struct Det {
    QString doc;
    int linea;
    QString albaran, articulo;
    QString cantidad;
    QString unidad;
    double precio, neto, iva;
    double dtoCliente = 0;
    QString tipo = QStringLiteral("FA");
};
// The numeric fields do not share one form: the quantity is set to the right with blanks, the
// price has three implied decimals (15.5 is 00015500), the net amount two (372 is 0000037200), and
// the VAT rate carries a written comma (21 is 21,00). The date in column 26 is the one that ends
// up as the date of the note, 5 March 2021.
QString detalle(const Det &d)
{
    QString b(259, QLatin1Char(' '));
    poner(b, 1, 3, "001");
    poner(b, 4, 8, d.doc);
    poner(b, 12, 2, d.tipo);
    poner(b, 14, 4, QString::number(d.linea).rightJustified(4, QLatin1Char('0')));
    poner(b, 18, 8, d.albaran);
    poner(b, 26, 6, "210305");
    poner(b, 40, 6, "210301");
    poner(b, 46, 15, d.articulo);
    poner(b, 61, 7, d.cantidad, true);
    poner(b, 68, 2, d.unidad);
    poner(b, 70, 8, cifras(d.precio, 3, 8));
    poner(b, 121, 8, cifras(d.dtoCliente, 3, 8));
    poner(b, 166, 10, cifras(d.neto, 2, 10));
    poner(b, 176, 7, QString::number(d.iva, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')), true);
    return b;
}
// Latin-1 gives one byte for each character, so the columns set by poner are also the byte
// positions in the file. An existing file is replaced. A QVERIFY that fails here returns from this
// helper and not from the test that called it.
void escribir(const QString &carpeta, const QString &nombre, const QStringList &lineas)
{
    QFile f(QDir(carpeta).filePath(nombre));
    QVERIFY(f.open(QIODevice::WriteOnly));
    for (const QString &l : lineas)
        f.write(l.toLatin1() + "\r\n");
}

// S1: document 00012345 of the first supplier, notes A0000001 (the old
// code 12352 and T900) and A0000002 (one "EA" unit at its net amount).
QStringList s1Cab()
{
    Cab c{"00012345", "B99000001", 3};
    c.total = 464.5;   // the lines' net amounts (their VAT amounts are 0 here)
    return {cabecera(c)};
}
QStringList s1Det()
{
    // The amounts agree with each other: 24 by 15.5 is 372 and 10 by 8.25 is 82.5. The third line
    // is different on purpose, with price 12.5 and net 10, so that the price stored tells which of
    // the two was used. Together they make the 464.5 of s1Cab.
    return {detalle({"00012345", 1, "A0000001", "12352", "24", "CJ", 15.5, 372, 21}),
            detalle({"00012345", 2, "A0000001", "T900", "10", "CJ", 8.25, 82.5, 21, 0.5}),
            detalle({"00012345", 3, "A0000002", "T901", "1", "EA", 12.5, 10, 21})};
}
}

// The tests run in the order they are declared and leave their imports in the shared database.
// Document 00012345 of importacionLimpia is used again by mismoNumeroOtroProveedor, so moving or
// removing a test can change what a later one finds. For this reason most of them compare against
// a count taken at their start.
class TstImportacionMahou : public QObject {
    Q_OBJECT
    QString m_ruta;
    // One folder for the incident files of the whole class. importacionLimpia expects it without a
    // file, so no import with incidents may come before that test.
    QTemporaryDir m_incidencias;
    std::unique_ptr<SesionPrueba> m_sesion;
    std::shared_ptr<DialogosGuionados> m_dialogos;
    // The paths that the import asked to have opened; the function installed in initTestCase adds
    // them and opens nothing.
    QStringList m_abiertos;

    void sql(const QString &s) { BaseDatosPrueba::comoAdministrador(m_ruta, s); }
    // Reads by the path of the database and not through m_sesion, so a check does not depend on
    // what the import's own session still has pending.
    QVariant fuera(const QString &s) { return BaseDatosPrueba::valorFuera(m_ruta, s); }
    // The table may also be a JOIN with its aliases, as several checks pass it. Without a
    // condition, 1 = 1 counts all the rows.
    int cuenta(const QString &tabla, const QString &donde = QStringLiteral("1 = 1"))
    {
        return fuera(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabla, donde)).toInt();
    }
    // Every purchase row the import can write, as one text.
    QString huella()
    {
        // These are counts, for example 2/3/1/2/2, so a row added or lost shows but a changed
        // amount does not. Where an amount matters, the tests read TOTALFACTURA apart.
        return QStringLiteral("%1/%2/%3/%4/%5").arg(cuenta("ALBARANESCOMPRA")).arg(cuenta("LINEASALBARANCOMPRA")).arg(cuenta("FACTURASCOMPRA"))
            .arg(cuenta("PREVISIONESPAGO")).arg(cuenta("ALBARANCOMPRAALBARANVENTA"));
    }
    // A new import object for each use, with warehouse 1 and series 1, so nothing of an earlier
    // preview remains. A test that needs another warehouse or series changes it on the object it
    // receives, before the preview.
    std::unique_ptr<TDatosImportacion> importador()
    {
        auto i = std::make_unique<TDatosImportacion>(m_sesion->datos());
        i->CarpetaIncidencias = m_incidencias.path();
        i->IdAlmacen = 1;
        i->IdSerie = 1;
        return i;
    }
    // The whole path in one call: writes both files, reads them with Previsualizar and then stores
    // them with Importar, which takes no folder and works on what the preview read. It skips
    // Confirmar and its dialogs. The incidents are copied out before the object and the temporary
    // folder go away on return.
    ResumenImportacion importar(const QStringList &cab, const QStringList &det, QStringList *incidencias = nullptr)
    {
        QTemporaryDir dir;
        escribir(dir.path(), M::FicheroCabeceras, cab);
        escribir(dir.path(), M::FicheroLineas, det);
        auto i = importador();
        i->Previsualizar(dir.path());
        const ResumenImportacion r = i->Importar();
        if (incidencias)
            *incidencias = i->Incidencias;
        return r;
    }

private slots:
    void initTestCase()
    {
        // Numbers never follow the machine's locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("importacion"));
        // The order counts: the exception exists before the trigger that names it. The DELETE
        // leaves 9200 as the one article with part number 188, so the search for it has a single
        // answer. T901 has VAT type 2 on its card while its line brings 21 %, which lets a test
        // see which of the two is stored. The trigger refuses article 9203 with exactly 7 units;
        // other quantities of it go in.
        for (const char *s : {
                 "INSERT INTO PROVEEDORES (IDPROVEEDORES, CODIGO, NOMBRE, RAZONSOCIAL, NIF, DIRECCION, LOCALIDAD, CODIGOPOSTAL, PROVINCIA, "
                 "FORMAPAGO, CARTERA, REGIMENIVA, GRUPOEMPRESAS) VALUES (9201, 'PRV1', 'Mahou prueba', 'Mahou prueba, S.A.', 'B99000001', "
                 "'C/ Uno 1', 'Madrid', '28001', 'Madrid', 3, 1, 1, 1)",
                 "INSERT INTO PROVEEDORES (IDPROVEEDORES, CODIGO, NOMBRE, NIF, FORMAPAGO, CARTERA, REGIMENIVA, GRUPOEMPRESAS) "
                 "VALUES (9202, 'PRV2', 'Otro proveedor', 'B99000002', 2, 1, 1, 1)",
                 "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, PARTNUMBER, IVA, PRECIOMEDIOCOSTE, GRUPOEMPRESAS) VALUES (9200, 'T188', 'Mahou 188', '188', 1, 11, 1)",
                 "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, PARTNUMBER, IVA, PRECIOMEDIOCOSTE, GRUPOEMPRESAS) VALUES (9201, 'T900', 'Mahou T900', 'T900', 1, 7.5, 1)",
                 "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, PARTNUMBER, IVA, PRECIOMEDIOCOSTE, GRUPOEMPRESAS) VALUES (9202, 'T901', 'Mahou T901', 'T901', 2, 9, 1)",
                 "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, PARTNUMBER, IVA, PRECIOMEDIOCOSTE, GRUPOEMPRESAS) VALUES (9203, 'T902', 'Mahou T902', 'T902', 1, 1, 1)",
                 "INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN, CLIENTE) VALUES (92001, 1, 1, 12345, '2021-03-05', 1)",
                 "DELETE FROM ARTICULOS WHERE PARTNUMBER = '188' AND IDARTICULOS <> 9200",
                 // A line the host refuses (see falloAMitadDeAlbaran).
                 "CREATE EXCEPTION EX_PRUEBA_LINEA 'linea rechazada'",
                 "GRANT USAGE ON EXCEPTION EX_PRUEBA_LINEA TO PUBLIC",
                 "CREATE TRIGGER TR_PRUEBA_LINEA FOR LINEASALBARANCOMPRA BEFORE INSERT AS BEGIN "
                 "IF (NEW.ARTICULO = 9203 AND NEW.CANTIDADSTOCK1 = 7) THEN EXCEPTION EX_PRUEBA_LINEA; END"})
            sql(QString::fromUtf8(s));
        m_dialogos = DialogosGuionados::instalar();
        m_sesion = std::make_unique<SesionPrueba>(m_ruta);
        QVERIFY(m_sesion->conectada());
        // Takes the place of opening the document: it notes the path and answers true, so no
        // program is started during the tests.
        TDatosImportacion::InstalarAbrirDocumento([this](const QString &r) { m_abiertos << r; return true; });
    }

    void conversiones_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<double>("esperado");
        QTest::newRow("importe 2 dec") << "I2" << "0000001050" << 10.50;
        QTest::newRow("importe con coma") << "I3" << "     ,500" << 0.5;
        QTest::newRow(",00") << "I2" << "    ,00" << 0.0;
        QTest::newRow("negativo") << "I2" << "-000012345" << -123.45;
        QTest::newRow("vacío") << "I2" << "          " << 0.0;
        QTest::newRow("50 con blancos") << "I2" << "        50" << 0.50;
        QTest::newRow("punto") << "N" << "  1.5" << 1.5;
        QTest::newRow("coma") << "N" << "  1,5" << 1.5;
        QTest::newRow("entero") << "N" << "     24" << 24.0;
    }
    void conversiones()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, valor);
        QFETCH(double, esperado);
        // The last character of the type gives the decimals: I2 calls Importe with 2. The "x"
        // takes the place of the field's description.
        const double v = tipo == QLatin1String("N") ? FicherosMahou::Numero(valor, "x")
                                                    : FicherosMahou::Importe(valor, tipo.right(1).toInt(), "x");
        // For doubles QCOMPARE allows a tiny relative difference, so -123.45 need not match to the
        // last bit.
        QCOMPARE(v, esperado);
    }

    void valoresRechazados()
    {
        // A letter, two commas, a doubled sign and an exponent. The last one matters because the
        // usual conversions to double accept 1e5 as 100000, so the reader has to refuse it by
        // itself.
        for (const QString &v : {QStringLiteral("12a"), QStringLiteral("1,2,3"), QStringLiteral("--1"), QStringLiteral("1e5")})
            QVERIFY_THROWS_EXCEPTION(ErrorFicheroMahou, FicherosMahou::Numero(v, "x"));
        QVERIFY_THROWS_EXCEPTION(ErrorFicheroMahou, FicherosMahou::Importe("0000x1050", 2, "x"));
        QVERIFY_THROWS_EXCEPTION(ErrorFicheroMahou, FicherosMahou::Fecha("241332", "x"));
        // The first date has day 00 and is not usable, so the second, 15 March, is taken. In the
        // next case the second has neither month nor day, and the result falls back to 1 January
        // of the year 2021.
        QCOMPARE(FicherosMahou::FechaAlbaran("210300", "210315", "x"), QDate(2021, 3, 15));
        QCOMPARE(FicherosMahou::FechaAlbaran("210003", "210000", "x"), QDate(2021, 1, 1));
        QCOMPARE(FicherosMahou::Fecha("210305", "x"), QDate(2021, 3, 5));
    }

    // S1, checked row by row; then the same files again change nothing.
    void importacionLimpia()
    {
        QStringList inc;
        const ResumenImportacion r = importar(s1Cab(), s1Det(), &inc);
        QVERIFY2(inc.isEmpty(), qPrintable(inc.join('\n')));
        QCOMPARE(r.AlbaranesCreados, 2);
        QCOMPARE(r.FacturasCreadas, 1);
        // Without incidents no file is written, not even an empty one.
        QVERIFY(!QFile::exists(QDir(m_incidencias.path()).filePath(M::FicheroIncidencias)));
        // Both notes keep the number of the document as their reference, and their own number in
        // NUMEROALBARANPROVEEDOR. The supplier is part of the condition because another one may
        // use the same document number.
        const QString mias = "PROVEEDOR = 9201 AND REFERENCIAALBARAN = '00012345'";
        QCOMPARE(cuenta("ALBARANESCOMPRA", mias + " AND NUMEROALBARANPROVEEDOR IN ('A0000001', 'A0000002') AND SERIEDOCUMENTO = 1 "
                                                  "AND ALMACEN = 1 AND EMPRESA = 1 AND USUARIOALTA = 2 AND MONEDA = 1 AND NUMERO > 0 "
                                                  "AND FECHAALBARAN = '2021-03-05'"), 2);
        QCOMPARE(cuenta("LINEASALBARANCOMPRA L JOIN ALBARANESCOMPRA A ON A.IDALBARANESCOMPRA = L.ALBARANCOMPRA", mias), 3);
        // 12352 is 188; the "EA" unit at its net amount, with the VAT type of the line's 21 %.
        QCOMPARE(cuenta("LINEASALBARANCOMPRA", "ARTICULO = 9200 AND CANTIDADSTOCK1 = 24 AND PRECIO = 15.5"), 1);
        // The discount comes from the line of the file, but the average cost of 7.5 comes from the
        // article's card.
        QCOMPARE(cuenta("LINEASALBARANCOMPRA", "ARTICULO = 9201 AND PRECIO = 8.25 AND DESCUENTO1 = 0.5 AND PRECIOMEDIOCOSTE = 7.5"), 1);
        // Price 10 is the net amount and not the 12.5 of the price field. VAT type 1 is not the
        // article's own, which is 2 in the fixture.
        QCOMPARE(cuenta("LINEASALBARANCOMPRA", "ARTICULO = 9202 AND PRECIO = 10 AND IVA = 1 AND PORCENTAJEIVA = 21"), 1);
        // Document 00012345 without its zeros is the number of our sales note 12345, and both
        // purchase notes get their link to it.
        QCOMPARE(cuenta("ALBARANCOMPRAALBARANVENTA L JOIN ALBARANESCOMPRA A ON A.IDALBARANESCOMPRA = L.ALBARANCOMPRA",
                        mias + " AND L.ALBARANVENTA = 92001"), 2);
        // The invoice takes its date from the header, 10 March, while the notes have the 5 March
        // of their lines.
        QCOMPARE(cuenta("FACTURASCOMPRA", "PROVEEDOR = 9201 AND NUMEROFACTURAPROVEEDOR = '00012345' AND FECHAFACTURA = '2021-03-10' "
                                          "AND EMPRESA = 1 AND USUARIOALTA = 2 AND MONEDA = 1"), 1);
        QCOMPARE(cuenta("ALBARANESCOMPRA A JOIN FACTURASCOMPRA F ON F.IDFACTURASCOMPRA = A.FACTURACOMPRA",
                        "A.PROVEEDOR = 9201 AND F.NUMEROFACTURAPROVEEDOR = '00012345'"), 2);
        // Two payment forecasts, both on the due date that the header brings, 210415. The next
        // check makes sure that none was left on another day.
        QCOMPARE(cuenta("PREVISIONESPAGO P JOIN FACTURASCOMPRA F ON F.IDFACTURASCOMPRA = P.FACTURACOMPRA",
                        "F.PROVEEDOR = 9201 AND P.FECHA = '2021-04-15'"), 2);
        QCOMPARE(cuenta("PREVISIONESPAGO P JOIN FACTURASCOMPRA F ON F.IDFACTURASCOMPRA = P.FACTURACOMPRA",
                        "F.PROVEEDOR = 9201 AND P.FECHA <> '2021-04-15'"), 0);

        const QString antes = huella();
        // The total is kept apart because huella counts rows: an invoice recalculated to a
        // different amount would not change it.
        const QVariant total = fuera("SELECT TOTALFACTURA FROM FACTURASCOMPRA WHERE PROVEEDOR = 9201");
        // The second run has to recognise both notes as already there. importar overwrites inc, so
        // the check that follows speaks of this run alone.
        const ResumenImportacion otra = importar(s1Cab(), s1Det(), &inc);
        QVERIFY(inc.isEmpty());
        QCOMPARE(otra.AlbaranesCreados, 0);
        QCOMPARE(otra.AlbaranesExistentes, 2);
        QCOMPARE(huella(), antes);
        QCOMPARE(fuera("SELECT TOTALFACTURA FROM FACTURASCOMPRA WHERE PROVEEDOR = 9201"), total);
    }

    // An unknown supplier, and a note with an unknown article: only the
    // incidents; the other note of that document is imported and invoiced;
    // once the article exists the same files complete the note.
    void desconocidosYReanudacion()
    {
        // The first document fails as a whole, as no supplier has the tax number X00000000. In the
        // second, note B0000001 mixes a known article with ZZZ99, and B0000002 is sound. The
        // header counts 3 lines, as many as the file brings, so the document itself is accepted.
        const QStringList cab = {cabecera({"00000002", "X00000000", 1}), cabecera({"00000003", "B99000001", 3})};
        const QStringList det = {detalle({"00000002", 1, "C0000001", "T900", "1", "CJ", 1, 1, 21}),
                                 detalle({"00000003", 1, "B0000001", "T900", "2", "CJ", 3, 6, 21}),
                                 detalle({"00000003", 2, "B0000001", "ZZZ99", "5", "CJ", 2, 10, 21}),
                                 detalle({"00000003", 3, "B0000002", "T902", "1", "CJ", 4, 4, 21})};
        QStringList inc;
        importar(cab, det, &inc);
        // The incidents come in the order of the files. The supplier's texts keep the blanks of
        // their fields, 40 and 12 characters wide, which is why X00000000 is followed by three.
        QCOMPARE(inc, (QStringList{M::ProveedorNoExiste.arg(QStringLiteral("MAHOU PRUEBA").leftJustified(40), QStringLiteral("X00000000   ")),
                                   M::ArticuloNoExiste.arg(QStringLiteral("ZZZ99")),
                                   M::AlbaranNoImportado.arg(QStringLiteral("B0000001"), QStringLiteral("00000003"))}));
        QCOMPARE(m_abiertos.size(), 0);   // opened by "Confirmar" only
        QVERIFY(QFile::exists(QDir(m_incidencias.path()).filePath(M::FicheroIncidencias)));
        QCOMPARE(cuenta("ALBARANESCOMPRA", "REFERENCIAALBARAN = '00000002'"), 0);
        // The line of T900 in B0000001 was valid by itself but goes with its note: a note is
        // stored complete or not at all.
        QCOMPARE(cuenta("ALBARANESCOMPRA", "REFERENCIAALBARAN = '00000003' AND NUMEROALBARANPROVEEDOR = 'B0000001'"), 0);
        // A note that fails does not hold back the invoice of the others in its document.
        QCOMPARE(cuenta("ALBARANESCOMPRA", "REFERENCIAALBARAN = '00000003' AND NUMEROALBARANPROVEEDOR = 'B0000002' AND FACTURACOMPRA IS NOT NULL"), 1);

        sql("INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, PARTNUMBER, IVA, GRUPOEMPRESAS) VALUES (9204, 'ZZZ99', 'Nuevo', 'ZZZ99', 1, 1)");
        // Now B0000001 is created and B0000002 is found. The invoice made by the first run is
        // recalculated to take in the new note; a second one is not created.
        const ResumenImportacion r = importar(cab, det, &inc);
        QCOMPARE(inc.size(), 1);   // the unknown supplier still
        QCOMPARE(r.AlbaranesCreados, 1);
        QCOMPARE(r.AlbaranesExistentes, 1);
        QCOMPARE(r.FacturasRecalculadas, 1);
        QCOMPARE(cuenta("LINEASALBARANCOMPRA L JOIN ALBARANESCOMPRA A ON A.IDALBARANESCOMPRA = L.ALBARANCOMPRA",
                        "A.REFERENCIAALBARAN = '00000003' AND A.NUMEROALBARANPROVEEDOR = 'B0000001'"), 2);
        QCOMPARE(cuenta("FACTURASCOMPRA", "NUMEROFACTURAPROVEEDOR = '00000003'"), 1);
        QCOMPARE(cuenta("ALBARANESCOMPRA A JOIN FACTURASCOMPRA F ON F.IDFACTURASCOMPRA = A.FACTURACOMPRA", "F.NUMEROFACTURAPROVEEDOR = '00000003'"), 2);
        // With both notes stored, a third run has nothing to add, although the unknown supplier is
        // still in the files.
        const QString antes = huella();
        importar(cab, det);
        QCOMPARE(huella(), antes);
    }

    // Another supplier's document with the same number is its own.
    void mismoNumeroOtroProveedor()
    {
        // The invoice that importacionLimpia left; its total is compared at the end to show that
        // the import for the other supplier did not touch it.
        const QVariant primera = fuera("SELECT TOTALFACTURA FROM FACTURASCOMPRA WHERE PROVEEDOR = 9201 AND NUMEROFACTURAPROVEEDOR = '00012345'");
        QStringList inc;
        // Both the document and the note number, A0000001, repeat those of the first supplier.
        // Just the tax number in the header differs, so a search without the supplier would take
        // the note as already imported.
        const ResumenImportacion r = importar({cabecera({"00012345", "B99000002", 1})},
                                              {detalle({"00012345", 1, "A0000001", "T900", "2", "CJ", 5, 10, 21})}, &inc);
        QVERIFY(inc.isEmpty());
        QCOMPARE(r.AlbaranesCreados, 1);
        QCOMPARE(r.FacturasCreadas, 1);
        QCOMPARE(cuenta("ALBARANESCOMPRA", "PROVEEDOR = 9202 AND REFERENCIAALBARAN = '00012345'"), 1);
        QCOMPARE(cuenta("ALBARANESCOMPRA", "PROVEEDOR = 9201 AND REFERENCIAALBARAN = '00012345'"), 2);
        QCOMPARE(cuenta("FACTURASCOMPRA", "NUMEROFACTURAPROVEEDOR = '00012345'"), 2);
        QCOMPARE(fuera("SELECT TOTALFACTURA FROM FACTURASCOMPRA WHERE PROVEEDOR = 9201 AND NUMEROFACTURAPROVEEDOR = '00012345'"), primera);
    }

    // A document whose header counts more lines than the file brings, and
    // lines without a header: nothing of them.
    void lineasQueNoCuadran()
    {
        const QString antes = huella();
        QStringList inc;
        // The last line has the same document number but type AB, while the header is of type FA.
        // Number and type together identify a document, so that line has no header and is not
        // counted for the other: the header says 3 and 2 are found. With the AB line counted, the
        // sum would have agreed and the fault would have gone unseen.
        importar({cabecera({"00000004", "B99000001", 3})},
                 {detalle({"00000004", 1, "D0000001", "T900", "1", "CJ", 1, 1, 21}),
                  detalle({"00000004", 2, "D0000001", "T900", "1", "CJ", 1, 1, 21}),
                  detalle({"00000004", 1, "D0000009", "T900", "1", "CJ", 1, 1, 21, 0, "AB"})},
                 &inc);
        QCOMPARE(inc, (QStringList{M::LineasSinCabecera.arg("00000004", "AB", "001", M::FicheroCabeceras),
                                   M::LineasNoCuadran.arg("00000004").arg(3).arg(M::FicheroLineas).arg(2)}));
        QCOMPARE(huella(), antes);
    }

    // Files that do not convert: the error names file, line and field,
    // nothing is kept, "Confirmar" is refused and nothing is written.
    void ficherosQueNoConvierten_data()
    {
        QTest::addColumn<QStringList>("det");
        QTest::addColumn<QString>("error");
        QStringList numero = s1Det();
        numero[1].replace(60, 7, QStringLiteral("    12a"));
        QTest::newRow("12a en Cantidad") << numero << "FACDET.TXT, línea 2, campo Cantidad: el valor «    12a» no es válido.";
        // 241332 would be month 13, day 32. Both dates of the line are spoiled, so neither can
        // make up for the other.
        QStringList fecha = s1Det();
        fecha[2].replace(25, 6, QStringLiteral("241332"));
        fecha[2].replace(39, 6, QStringLiteral("241332"));
        QTest::newRow("fecha 241332") << fecha << "FACDET.TXT, línea 3, campo FechaPedido: el valor «241332» no es válido.";
        QStringList corta = s1Det();
        // Cut at 200 characters, the line still holds the fields that end before that column. The
        // message names the first one it does not reach, which ends in column 209.
        corta[0].truncate(200);
        QTest::newRow("línea corta") << corta
                                     << "FACDET.TXT, línea 1: la línea tiene 200 caracteres y el campo ImporteRecargo termina en la columna 209.";
    }
    void ficherosQueNoConvierten()
    {
        QFETCH(QStringList, det);
        QFETCH(QString, error);
        QTemporaryDir dir;
        escribir(dir.path(), M::FicheroCabeceras, s1Cab());
        escribir(dir.path(), M::FicheroLineas, det);
        const QString antes = huella();
        auto i = importador();
        try {
            // Has to throw. If it returns, QFAIL ends the test here; an exception of another type
            // is not caught and fails it as well.
            i->Previsualizar(dir.path());
            QFAIL("se ha leído");
        } catch (const ErrorFicheroMahou &e) {
            QCOMPARE(TextoExcepcion(e), error);
        }
        // After the error the object must be as if nothing had been read: the lines converted
        // before the bad one are gone too. That is what makes Confirmar refuse below.
        QVERIFY(!i->Previsualizado());
        QVERIFY(i->RxCabeceraMahou.isEmpty() && i->RxLineasMahou.isEmpty());
        // Dialogs recorded by earlier tests are dropped, so the single call counted is the one
        // from Confirmar.
        m_dialogos->llamadas.clear();
        QVERIFY(!i->Confirmar());
        QCOMPARE(m_dialogos->llamadas.size(), 1);
        QCOMPARE(m_dialogos->llamadas.first().texto, M::FaltaPrevisualizar);
        QCOMPARE(huella(), antes);
    }

    void confirmarSinAlmacenOSerie()
    {
        QTemporaryDir dir;
        Cab c{"00000005", "B99000001", 1};
        c.total = 1;   // what its line adds up to: nothing to warn of
        escribir(dir.path(), M::FicheroCabeceras, {cabecera(c)});
        escribir(dir.path(), M::FicheroLineas, {detalle({"00000005", 1, "E0000001", "T900", "1", "CJ", 1, 1, 21})});
        const QString antes = huella();
        // An Id of 0 stands for nothing chosen. Each pair leaves out one of the two, so either one
        // missing is enough for the refusal. The preview is made and valid in both rounds, so it
        // can't be the cause.
        for (auto [almacen, serie] : {std::pair{0, 1}, std::pair{1, 0}}) {
            auto i = importador();
            i->IdAlmacen = almacen;
            i->IdSerie = serie;
            i->Previsualizar(dir.path());
            m_dialogos->llamadas.clear();
            QVERIFY(!i->Confirmar());
            QCOMPARE(m_dialogos->llamadas.first().texto, M::FaltaAlmacenSerie);
        }
        QCOMPARE(huella(), antes);
        // With both, "Confirmar" imports, shows the summary and opens nothing.
        auto i = importador();
        i->Previsualizar(dir.path());
        m_dialogos->llamadas.clear();
        QVERIFY(i->Confirmar());
        // The last dialog is looked at, as the summary comes at the end, whatever Confirmar may
        // have asked before.
        QVERIFY(m_dialogos->llamadas.last().texto.startsWith(QStringLiteral("Importación terminada.")));
        QCOMPARE(cuenta("ALBARANESCOMPRA", "REFERENCIAALBARAN = '00000005'"), 1);
        QCOMPARE(m_abiertos.size(), 0);
    }

    // A series the numbering refuses: the note is skipped with its incident,
    // never numbered -1.
    void fallaLaNumeracion()
    {
        const QString antes = huella();
        QTemporaryDir dir;
        escribir(dir.path(), M::FicheroCabeceras, {cabecera({"00000006", "B99000001", 1})});
        escribir(dir.path(), M::FicheroLineas, {detalle({"00000006", 1, "F0000001", "T900", "1", "CJ", 1, 1, 21})});
        auto i = importador();
        // Series 999 is not 0, so it counts as chosen, and the failure comes at the moment of
        // asking for the number. Importar is called directly, without the checks of Confirmar.
        i->IdSerie = 999;
        i->Previsualizar(dir.path());
        const ResumenImportacion r = i->Importar();
        QCOMPARE(r.AlbaranesFallidos, 1);
        // Just the start is compared, since the incident may go on with details of the error.
        QVERIFY(i->Incidencias.first().startsWith(M::ErrorNumeroAlbaran));
        QCOMPARE(huella(), antes);
        // Looks at the whole table, whichever supplier or document the row belongs to.
        QCOMPARE(cuenta("ALBARANESCOMPRA", "NUMERO <= 0"), 0);
    }

    // A failure at the second line of a note: the whole note is rolled back,
    // as another connection sees it, and the incident names the article.
    void falloAMitadDeAlbaran()
    {
        const QString antes = huella();
        // The counter of the series is checked as well as the rows: the number taken for the note
        // has to go back with it, or the refused note would leave a gap.
        const QVariant contador = fuera("SELECT CONTADORALBARANESCOMPRA FROM SERIESDOCUMENTOS WHERE IDSERIESDOCUMENTOS = 1");
        QStringList inc;
        // The first line, T900, goes in. The second is article 9203 with 7 units, the pair that
        // the trigger of initTestCase refuses, so the failure comes when the note and one line are
        // already written.
        importar({cabecera({"00000007", "B99000001", 2})},
                 {detalle({"00000007", 1, "G0000001", "T900", "1", "CJ", 1, 1, 21}),
                  detalle({"00000007", 2, "G0000001", "T902", "7", "CJ", 1, 7, 21})},
                 &inc);
        QCOMPARE(huella(), antes);
        QCOMPARE(fuera("SELECT CONTADORALBARANESCOMPRA FROM SERIESDOCUMENTOS WHERE IDSERIESDOCUMENTOS = 1"), contador);
        QCOMPARE(inc.size(), 2);
        // The incident starts with the Id and the code of the article of the failing line, not
        // those of the first one. The text of the database exception follows further on.
        QVERIFY2(inc.first().startsWith(QStringLiteral("Error al traspasar el artículo: ID      : 9203\r\nCod. Art: T902\r\n")), qPrintable(inc.first()));
        QVERIFY(inc.first().contains(QStringLiteral("linea rechazada")));
    }

    // What the files allow but a clerk must see before "Confirmar": an exact
    // duplicate line (24 units bought twice), a repeated line number, a
    // negative and a zero price, lines that do not add up to the header's
    // total. Shown by the preview, written first in the incident file;
    // nothing is refused for them.
    void advertenciasDeLaPrevisualizacion()
    {
        // The header declares 5 lines, as many as follow, so the count agrees and the warnings
        // stand alone. The supplier does not exist, which keeps the import below from storing a
        // note. The total of 30 is 5 more than the lines: 10, 10, 5, 0 and 0 make 25.
        Cab c{"00000077", "X00000077", 5};
        c.total = 30;
        QString negativo = detalle({"00000077", 4, "G0000001", "T900", "1", "CJ", 0, 0, 21});
        // Written over the price field by hand, with blanks before the sign. Three implied
        // decimals turn -3000 into the -3,00 of the warning.
        poner(negativo, 70, 8, QStringLiteral("   -3000"));
        const QStringList det = {detalle({"00000077", 1, "G0000001", "T900", "24", "CJ", 1, 10, 21}),
                                 detalle({"00000077", 1, "G0000001", "T900", "24", "CJ", 1, 10, 21}),
                                 detalle({"00000077", 1, "G0000001", "T901", "2", "CJ", 2.5, 5, 21}), negativo,
                                 detalle({"00000077", 5, "G0000001", "T900", "1", "CJ", 0, 0, 21})};
        QTemporaryDir dir;
        escribir(dir.path(), M::FicheroCabeceras, {cabecera(c)});
        escribir(dir.path(), M::FicheroLineas, det);
        auto i = importador();
        i->Previsualizar(dir.path());
        const QStringList esperadas = {M::LineaDuplicada.arg(1).arg(2).arg(1).arg("00000077"),
                                       M::NumeroLineaRepetido.arg(1).arg(3).arg("00000077").arg(1),
                                       M::PrecioNegativo.arg(4).arg(4).arg("00000077", "-3,00"),
                                       M::PrecioCero.arg(5).arg(5).arg("00000077"),
                                       M::TotalNoCuadra.arg(1).arg("00000077", "30,00", "25,00")};
        QCOMPARE(i->Advertencias, esperadas);
        const ResumenImportacion r = i->Importar();
        QCOMPARE(r.Incidencias, 1);   // the unknown supplier, the only thing that stops it
        QFile f(i->FicheroIncidencias());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList escritas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Five warnings and the one incident. The warnings are written to the file but are not
        // counted in r.Incidencias, which is 1.
        QCOMPARE(escritas.size(), 6);
        // In the file each warning carries a prefix that the list in memory does not have, and
        // they keep their order.
        for (int k = 0; k < esperadas.size(); ++k)
            QCOMPARE(escritas.at(k), M::PrefijoAdvertencia + esperadas.at(k));
        QVERIFY(escritas.last().startsWith(QStringLiteral("El Proveedor. ")));

        // A new folder takes the warnings away with the preview; clean files give none.
        i->AnularPrevisualizacion();
        QVERIFY(i->Advertencias.isEmpty());
        // The same two files are overwritten in the same folder. The amounts of S1 agree with
        // their header, so the new preview must not bring back any earlier warning.
        escribir(dir.path(), M::FicheroCabeceras, s1Cab());
        escribir(dir.path(), M::FicheroLineas, s1Det());
        i->Previsualizar(dir.path());
        QVERIFY2(i->Advertencias.isEmpty(), qPrintable(i->Advertencias.join('\n')));
    }

    // The demo's sample files, on the stand-in's own supplier and articles:
    // three notes and two invoices, then nothing new.
    void muestrasDeDemostracion()
    {
        auto i = importador();
        // The folder comes from a macro that the build has to define as a string.
        i->Previsualizar(QStringLiteral(CUBALIA_MUESTRAS_MAHOU));
        QCOMPARE(i->RxCabeceraMahou.size(), 2);
        QCOMPARE(i->RxLineasMahou.size(), 4);
        ResumenImportacion r = i->Importar();
        QVERIFY2(i->Incidencias.isEmpty(), qPrintable(i->Incidencias.join('\n')));
        QCOMPARE(r.AlbaranesCreados, 3);
        QCOMPARE(r.FacturasCreadas, 2);
        QCOMPARE(cuenta("ALBARANESCOMPRA A JOIN PROVEEDORES P ON P.IDPROVEEDORES = A.PROVEEDOR",
                        "P.NIF = 'A47000001' AND A.FACTURACOMPRA IS NOT NULL"), 3);
        const QString antes = huella();
        // Importar is called again without a new preview, so the data read must outlive the first
        // import. The three notes are then found and not created.
        r = i->Importar();
        QCOMPARE(r.AlbaranesExistentes, 3);
        QCOMPARE(huella(), antes);
    }

    // Random bytes and truncated files: the reading either converts all or
    // stops with its error, never half; an import of a truncated line file
    // leaves no partial document.
    void ficherosMalformados()
    {
        // The seed is fixed, so each run makes the same 200 pairs of files and a failure can be
        // repeated.
        QRandomGenerator azar(20261215);
        const QString cab = s1Cab().join("\r\n") + "\r\n";
        const QString det = s1Det().join("\r\n") + "\r\n";
        for (int vuelta = 0; vuelta < 200; ++vuelta) {
            QTemporaryDir dir;
            // Each round starts from the good contents, so the damage does not pile up. Odd rounds
            // spoil the headers and even ones the lines: round 4 changes five bytes of the lines,
            // while round 3, a multiple of three, cuts the headers.
            QByteArray c = cab.toLatin1(), d = det.toLatin1();
            QByteArray &x = vuelta % 2 ? c : d;
            // The new length is drawn from 0 up to one less than the size, so the file always gets
            // shorter and may even end up empty.
            if (vuelta % 3 == 0)
                x.truncate(azar.bounded(x.size()));
            else
                for (int k = 0; k < 1 + vuelta % 5; ++k)
                    x[azar.bounded(x.size())] = char(azar.bounded(256));
            QFile fc(dir.filePath(M::FicheroCabeceras)), fd(dir.filePath(M::FicheroLineas));
            QVERIFY(fc.open(QIODevice::WriteOnly) && fd.open(QIODevice::WriteOnly));
            // Written as raw bytes and not with escribir, which would add line ends and hide a
            // cut. Both files are closed before the preview, so that what is buffered has reached
            // the disk.
            fc.write(c);
            fd.write(d);
            fc.close();
            fd.close();
            auto i = importador();
            // Both results are valid, as a changed byte may fall in a field that accepts it. What
            // is checked is the state: either the preview is marked as made, or it is not and both
            // lists are empty. These rounds never call Importar, so the database is left alone.
            try {
                i->Previsualizar(dir.path());
                QVERIFY(i->Previsualizado());
            } catch (const ErrorFicheroMahou &) {
                QVERIFY(!i->Previsualizado());
                QVERIFY(i->RxCabeceraMahou.isEmpty() && i->RxLineasMahou.isEmpty());
            }
        }
        // The last line of FACDET lost: the document is refused whole.
        const QString antes = huella();
        QStringList inc;
        // H0000001 and H0000002 have a line each and would be complete notes by themselves. The
        // header counts 3 lines and 2 arrive, so neither is stored, and the document gives a
        // single incident.
        importar({cabecera({"00000008", "B99000001", 3})},
                 {detalle({"00000008", 1, "H0000001", "T900", "1", "CJ", 1, 1, 21}),
                  detalle({"00000008", 2, "H0000002", "T900", "1", "CJ", 1, 1, 21})},
                 &inc);
        QCOMPARE(huella(), antes);
        QCOMPARE(inc.size(), 1);
    }
};

QTEST_MAIN(TstImportacionMahou)
#include "tst_importacionmahou.moc"
