// The Font Vella, Ambar, Schweppes, Osborne, Nestlé and Vichy exports on a
// small month of their own (fixture.sql): every file through the headless
// command compared byte for byte with its golden file and measured record
// by record; the faults they must not have; the number and text rules of
// their layouts; and each window once, headless, writing the same bytes.
#include "core/Excepciones.h"
#include "core/Reloj.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "db/ScriptSql.h"
#include "exports/fontvella/ui/FormExportarFontVella.h"
#include "exports/nestle/ui/FormExportarNestle.h"
#include "exports/schweppes/ui/FormExportarSchweppes.h"
#include "operators/DatosOperadores.h"
#include "operators/InstalacionOperadores.h"
#include "operators/RegistroOperadores.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tools/exportar/ComandoExportar.h"
#include "ui/common/TnxDBGrid.h"

#include <QDateEdit>
#include <QDir>
#include <QRadioButton>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QtTest>

namespace {
const QDateTime kAhora(QDate(2026, 12, 15), QTime(10, 30));
using T = DialogosGuionados::Tipo;

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

// The records of a file; every one must end with CR LF.
QList<QByteArray> registros(const QByteArray &b)
{
    QList<QByteArray> r = b.split('\n');
    if (!r.isEmpty() && r.last().isEmpty())
        r.removeLast();
    for (QByteArray &x : r)
        if (x.endsWith('\r'))
            x.chop(1);
        else
            x = "<sin CR LF>";
    return r;
}

// The fields of a quoted comma-separated record as Font Vella reads it:
// between the outer quotes, split at every "," mark (inner quotes are not
// doubled).
QStringList camposEntrecomillados(const QByteArray &registro)
{
    const QString t = QString::fromLatin1(registro);
    if (t.size() < 2 || !t.startsWith(QLatin1Char('"')) || !t.endsWith(QLatin1Char('"')))
        return {QStringLiteral("<sin comillas>")};
    return t.mid(1, t.size() - 2).split(QStringLiteral("\",\""));
}
}

class TstFabricantes : public QObject {
    Q_OBJECT
    QString m_ruta;
    QString m_salida, m_errores;
    std::shared_ptr<DialogosGuionados> m_dlg;
    QTemporaryDir m_programa;
    QString m_carpetaElegida;

    int exportar(const QString &clave, const QString &desde, const QString &hasta, const QString &carpeta)
    {
        m_salida.clear();
        m_errores.clear();
        QTextStream s(&m_salida), e(&m_errores);
        return EjecutarComandoExportar({clave, QStringLiteral("--desde"), desde, QStringLiteral("--hasta"), hasta,
                                        QStringLiteral("--carpeta"), carpeta, QStringLiteral("--bd"), m_ruta,
                                        QStringLiteral("--usuario"), BaseDatosPrueba::kUsuarioHost},
                                       s, e);
    }
    // The module's session as the host user, on the operator's row.
    struct SesionHost {
        TDatosSesion sesion;
        TDatos datos{sesion};
        TDatosOperadores operadores{datos};
    };
    std::unique_ptr<SesionHost> sesionHost(int id)
    {
        auto s = std::make_unique<SesionHost>();
        s->datos.GuardarParametros(BaseDatosPrueba::parametrosSesion(m_ruta));
        if (!s->datos.AbrirBaseDeDatos())
            return nullptr;
        s->operadores.AbrirOperadores();
        return s->operadores.PosicionarOperador(id) ? std::move(s) : nullptr;
    }
    QVariant fuera(const QString &sql) { return BaseDatosPrueba::valorFuera(m_ruta, sql); }
    void admin(const QString &sql) { BaseDatosPrueba::comoAdministrador(m_ruta, sql); }

    // Compares a produced file with its golden file, or renews the golden.
    void compararConGolden(const QString &carpeta, const QString &fichero)
    {
        const QByteArray hecho = leer(QDir(carpeta).filePath(fichero));
        if (qEnvironmentVariableIsSet("CUBALIA_GOLDEN_ESCRIBIR")) {
            QFile g(QStringLiteral(CUBALIA_GOLDEN_FUENTE "/") + fichero);
            QVERIFY(g.open(QIODevice::WriteOnly));
            g.write(hecho);
            return;
        }
        QCOMPARE(hecho, leer(QFINDTESTDATA(QStringLiteral("golden/") + fichero)));
    }

    // The length (or field count) of every record of a file, by its kind,
    // independent of the golden's bytes.
    static void comprobarRegistros(const QString &f, const QList<QByteArray> &rs)
    {
        for (const QByteArray &r : rs) {
            QVERIFY2(r != "<sin CR LF>", qPrintable(f));
            int esperado = -1;
            if (f.startsWith(QLatin1String("A2")))
                esperado = 238;
            else if (f.startsWith(QLatin1String("C2")))
                QVERIFY(r.size() <= 235 && r.size() >= 230);
            else if (f.startsWith(QLatin1String("FACA")))
                esperado = 168;
            else if (f.startsWith(QLatin1String("FADE")))
                esperado = 209;
            else if (f == QLatin1String("28301.txt"))
                esperado = QHash<QByteArray, int>{{"CT", 26}, {"DIMC", 357}, {"DIMP", 64}, {"DICP", 67}, {"DIDP", 64},
                                                 {"DIDD", 44}, {"FT", 19}}.value(r.left(5).trimmed());
            else if (f == QLatin1String("DIPDAT.TXT"))
                esperado = QHash<QByteArray, int>{{"INI", 11}, {"FLD", 58}, {"FDV", 54}, {"FST", 75}, {"VCW", 34}, {"STK", 28},
                                                 {"TVC", 8}, {"TVD", 8}, {"TCS", 8}, {"TCW", 8}, {"TEX", 8}, {"FIN", 3}}.value(r.left(3));
            else if (f == QLatin1String("CFONTVELLA.DAT"))
                QCOMPARE(camposEntrecomillados(r).size(), r.startsWith("\"AC\"") ? 30 : 14);
            else if (f.endsWith(QLatin1String(".csv")))
                QCOMPARE(r.count('\x87'), f.startsWith(QLatin1String("Ventas")) ? 27 : 10);
            if (esperado >= 0)
                QVERIFY2(r.size() == esperado, qPrintable(f + QStringLiteral(": ") + QString::fromLatin1(r)));
        }
    }

private slots:
    void initTestCase()
    {
        Reloj::fijar([] { return kAhora; });
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("fabricantes"));
        {
            // The operators' installation sets, as the administrator would run them.
            TDatosSesion sesion;
            TDatos datos(sesion);
            datos.GuardarParametros(BaseDatosPrueba::parametrosSesion(m_ruta, QStringLiteral("SYSDBA")));
            QVERIFY(datos.AbrirBaseDeDatos());
            for (int id : {1, 4, 6, 8, 10, 12})
                for (const auto &r : InstalacionOperadores::EjecutarConjunto(datos, id))
                    QVERIFY2(r.Correcta() || r.YaExiste, qPrintable(QStringLiteral("%1 %2: %3").arg(id).arg(r.Sentencia, r.Error)));
        }
        QFile f(QFINDTESTDATA("fixture.sql"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        FbConexion c;
        c.conectar(m_ruta, QStringLiteral("SYSDBA"), QString());
        ScriptSql::ejecutar(c, QString::fromUtf8(f.readAll()));
        // Copies of the names the refusal tests spoil and put back.
        c.ejecutar(QStringLiteral("CREATE TABLE CLIENTES_ORIGINALES (IDCLIENTES INTEGER, NOMBRE VARCHAR(100), RAZONSOCIAL VARCHAR(100))"));
        c.ejecutar(QStringLiteral("CREATE TABLE FACTURAS_ORIGINALES (IDFACTURASVENTA INTEGER, NOMBRECLIENTE VARCHAR(100))"));
        c.commit();
        c.ejecutar(QStringLiteral("INSERT INTO CLIENTES_ORIGINALES SELECT IDCLIENTES, NOMBRE, RAZONSOCIAL FROM CLIENTES"));
        c.ejecutar(QStringLiteral("INSERT INTO FACTURAS_ORIGINALES SELECT IDFACTURASVENTA, NOMBRECLIENTE FROM FACTURASVENTA"));
        c.commit();
        c.desconectar();
        ServiciosExportacion::FijarCarpetaPrograma(m_programa.path());
        ServiciosExportacion::Instalar([this](const QString &, const QString &) { return m_carpetaElegida; },
                                       [](const QString &) { return true; });
        RegistrarFormExportarFontVella();
        RegistrarFormExportarSchweppes();
        RegistrarFormExportarNestle();
    }
    void init() { m_dlg = DialogosGuionados::instalar(); }

    // Every file of the six operators through the headless command, run by
    // the host user (so the procedures' grants are what makes it work),
    // byte for byte against its golden file, and each record's length.
    void ficherosComoLosGolden_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QStringList>("ficheros");
        QTest::newRow("fontvella") << "fontvella" << "01/03/2024" << "31/03/2024" << QStringList{"CFONTVELLA.DAT"};
        QTest::newRow("ambar") << "ambar" << "01/03/2024" << "31/03/2024" << QStringList{"A20240331.DAT", "C20240331.DAT"};
        QTest::newRow("schweppes") << "schweppes" << "01/03/2024" << "31/03/2024" << QStringList{"28301.txt"};
        QTest::newRow("osborne") << "osborne" << "01/03/2024" << "31/03/2024"
                                 << QStringList{"VentasDistribuidor.15-12-2026.csv", "StocksDistribuidor.csv"};
        QTest::newRow("nestle") << "nestle" << "01/03/2024" << "31/03/2024" << QStringList{"DIPDAT.TXT"};
        QTest::newRow("vichy") << "vichy" << "11/03/2024" << "11/03/2024" << QStringList{"FACA11032024.TXT", "FADE11032024.TXT"};
    }
    void ficherosComoLosGolden()
    {
        QFETCH(QString, clave);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QStringList, ficheros);
        QTemporaryDir dir;
        QCOMPARE(exportar(clave, desde, hasta, dir.path()), 0);
        QStringList ordenados = ficheros;
        ordenados.sort();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), ordenados);
        for (const QString &f : ficheros) {
            compararConGolden(dir.path(), f);
            // Lengths by record kind, independent of the golden's bytes.
            const QList<QByteArray> rs = registros(leer(dir.filePath(f)));
            QVERIFY2(!rs.isEmpty(), qPrintable(f));
            comprobarRegistros(f, rs);
        }
    }

    // What the records say where the layouts and the mended faults meet.
    void contenidoDeLosRegistros()
    {
        QTemporaryDir dir;
        for (const QString &c : {QStringLiteral("fontvella"), QStringLiteral("ambar"), QStringLiteral("schweppes"),
                                 QStringLiteral("osborne"), QStringLiteral("nestle")})
            QCOMPARE(exportar(c, QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), dir.path()), 0);
        QCOMPARE(exportar(QStringLiteral("vichy"), QStringLiteral("11/03/2024"), QStringLiteral("11/03/2024"), dir.path()), 0);

        // Font Vella: AC, five LC (both lines of 2.5 units: two deliveries), AC of the note
        // whose only lines are delivered deposits; the quotes of the name as they are (not doubled), "ñ" as 0xF1.
        const QList<QByteArray> fv = registros(leer(dir.filePath(QStringLiteral("CFONTVELLA.DAT"))));
        QStringList tipos;
        for (const QByteArray &r : fv)
            tipos << QString::fromLatin1(r.mid(1, 2));
        QCOMPARE(tipos, QStringList({"AC", "LC", "LC", "LC", "LC", "LC", "AC"}));
        QVERIFY(fv.at(0).contains(",\"Bar La Pe\xf1" "a \"Chico\"\","));
        QStringList unidades;
        for (int i = 1; i <= 5; ++i) {
            const QStringList c = camposEntrecomillados(fv.at(i));
            unidades << c.at(4) + QLatin1Char('/') + c.at(5) + QLatin1Char('/') + c.at(8);
        }
        QCOMPARE(unidades, QStringList({"3/0/UNIDADES", "0/2,5/CAJA", "0/0/UNIDADES", "0/2,5/CAJA", "1/0/UNIDADES"}));
        QCOMPARE(camposEntrecomillados(fv.at(6)).at(11), QStringLiteral("350C0002  "));

        // Ambar: the paid line, its discount record, the free line under line 1, the return, the line of 0.
        const QList<QByteArray> a = registros(leer(dir.filePath(QStringLiteral("A20240331.DAT"))));
        QCOMPARE(a.size(), 5);
        // Fields 9 to 16: sign, kind, quantity, field 13 and field 15 (integer part and 3 decimals).
        const auto importes = [&](int i) { return a.at(i).mid(138, 32); };
        QCOMPARE(a.at(0).left(15), QByteArray("123456000042001"));
        QCOMPARE(importes(0), QByteArray("C0" "00004" "000" "00000001" "500" "00000006" "000"));
        QCOMPARE(importes(1), QByteArray("C3" "00004" "000" "00000010" "000" "00000000" "600"));
        QCOMPARE(a.at(2).mid(12, 3), QByteArray("001"));
        QCOMPARE(importes(2), QByteArray("C1" "00004" "000" "00000000" "000" "00000000" "000"));
        QCOMPARE(a.at(3).mid(12, 3), QByteArray("003"));
        QCOMPARE(importes(3), QByteArray("A0" "00002" "000" "00000001" "500" "00000003" "000"));
        QCOMPARE(a.at(3).mid(170, 28), QByteArray("F1/7                20240331"));
        QCOMPARE(importes(4).left(1), QByteArray("A"));
        QCOMPARE(a.at(4).mid(170, 28), QByteArray("FV/45               20240320"));
        QCOMPARE(registros(leer(dir.filePath(QStringLiteral("C20240331.DAT")))).size(), 1);

        // Schweppes: the line below tariff gives 1.00 of discount; the line of 200 (no interval) has
        // PVP 0, not the price of the line before it; the short article code is zero-filled.
        const QList<QByteArray> s = registros(leer(dir.filePath(QStringLiteral("28301.txt"))));
        QCOMPARE(s.last(), QByteArray("FT   00000210000004"));
        const QList<QByteArray> dtos = [&] {
            QList<QByteArray> r;
            for (const QByteArray &x : s)
                if (x.startsWith("DIDD"))
                    r << x;
            return r;
        }();
        QCOMPARE(dtos, QList<QByteArray>({"DIDD " "00000SS101" "000000A7" "ES   " "00000000100" "     "}));
        QVERIFY(s.contains(QByteArray("DIDP " "00000SS101" "000000A7" "00000000" "00000000" "00000010" "00000000" "000000150")));
        QVERIFY(s.contains(QByteArray("DIDP " "00000SS103" "000000A7" "00000000" "00000000" "00000200" "00000000" "000000000")));
        QVERIFY(s.contains(QByteArray("DIDP " "00000SS101" "000000A7" "00000000" "00000000" "00000000" "00000002" "000000150")));

        // Osborne: line number with two decimals, postcode as a number, the discount of a line of 0
        // units is 0, the address's CR LF and "‡" are spaces; the article without lots has its row.
        const QList<QByteArray> v = registros(leer(dir.filePath(QStringLiteral("VentasDistribuidor.15-12-2026.csv"))));
        QCOMPARE(v.size(), 2);
        QCOMPARE(v.at(0).split('\x87').at(1), QByteArray("1.00"));
        QCOMPARE(v.at(0).split('\x87').at(18), QByteArray("Passeig Mar\xedtim 5  Local  2"));
        QCOMPARE(v.at(0).split('\x87').at(20), QByteArray("8001"));
        QCOMPARE(v.at(1).split('\x87').at(10), QByteArray("0.000"));
        const QList<QByteArray> st = registros(leer(dir.filePath(QStringLiteral("StocksDistribuidor.csv"))));
        QVERIFY(st.contains(QByteArray("FX\x87SCH00002\x87" "0\x87UD\x87" "BD\x87\x87" "15/12/2026\x87\x87Lim\xf3n Schweppes 1L\x87SCH\x87P2")));

        // Nestlé: 12 units, the return of 3, the monthly rows, the stocks (negative is no stock).
        const QByteArray n = leer(dir.filePath(QStringLiteral("DIPDAT.TXT")));
        QVERIFY(n.contains("0000120 \r\n"));
        QVERIFY(n.contains("-000030 \r\n"));
        QVERIFY(n.contains("VCW03     C0001H000001200000001200\r\n"));
        QVERIFY(n.contains("STK20261215000012345" "00000123\r\n"));
        QVERIFY(n.contains("STK20261215000000678" "00000000\r\n"));
        QVERIFY(n.endsWith("TVC00003\r\nTVD00003\r\nTCS00001\r\nTCW00002\r\nTEX00003\r\nFIN\r\n"));

        // Vichy: 2.5 units "+S", 0 units "-S", deposits that cancel give nothing, two returned give
        // one "-N" record; the prospective customer's note is out; the long code is zeros.
        const QList<QByteArray> faca = registros(leer(dir.filePath(QStringLiteral("FACA11032024.TXT"))));
        QCOMPARE(faca.size(), 2);
        QCOMPARE(faca.at(0).mid(34, 8), QByteArray("00000000"));
        QCOMPARE(faca.at(1).mid(34, 8), QByteArray("00004455"));
        QCOMPARE(faca.at(0).right(3), QByteArray("005"));
        const QList<QByteArray> fade = registros(leer(dir.filePath(QStringLiteral("FADE11032024.TXT"))));
        QStringList cantidades;
        for (const QByteArray &r : fade)
            cantidades << QString::fromLatin1(r.mid(94, 12));
        QCOMPARE(cantidades, QStringList({"0000000002+S", "0000000000-S", "0000000003-S", "0000000002-N"}));
        QVERIFY(m_errores.contains(QStringLiteral("123456789")));
    }

    // The procedures are for every host user.
    void procedimientosParaTodos()
    {
        for (const QString &p : {QStringLiteral("PR_ALCOHOLES_CAMY_CABECERA"), QStringLiteral("PR_ALCOHOLES_CAMY_LINEAS"),
                                 QStringLiteral("PR_ALCOHOLES_FONTVELLA_LINEAS"), QStringLiteral("PR_ALCOHOLES_SSA_VENTAS_DTOS"),
                                 QStringLiteral("PR_ALCOHOLES_OSB_STOCKS")})
            QVERIFY2(fuera(QStringLiteral("SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = 'PUBLIC' "
                                          "AND RDB$RELATION_NAME = '%1' AND RDB$PRIVILEGE = 'X'").arg(p)).toInt() == 1,
                     qPrintable(p));
    }

    // Refusals of the headless command, with nothing written.
    void rechazos_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("preparar");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("deshacer");
        const QString codigo = QStringLiteral("UPDATE ALCOHOL_OPERADORES SET CODIGO_CONCESIONARIO_ALOP = '%1' WHERE IDALCOHOL_OPERADORES = 4");
        QTest::newRow("Schweppes sin código") << "schweppes" << codigo.arg(QString()) << "01/03/2024" << "31/03/2024"
                                               << "no sirve como nombre" << codigo.arg(QStringLiteral("28301"));
        QTest::newRow("Schweppes código con ruta") << "schweppes" << codigo.arg(QStringLiteral("../x")) << "01/03/2024" << "31/03/2024"
                                                    << "no sirve como nombre" << codigo.arg(QStringLiteral("28301"));
        QTest::newRow("Nestlé más de doce meses") << "nestle" << QString() << "15/03/2024" << "01/03/2025"
                                                   << "más de doce meses" << QString();
        QTest::newRow("Font Vella compañía larga")
            << "fontvella" << "UPDATE ALCOHOL_OPERADORES SET COMPANIA_ALOP = '123456' WHERE IDALCOHOL_OPERADORES = 6"
            << "01/03/2024" << "31/03/2024" << "string right truncation"
            << "UPDATE ALCOHOL_OPERADORES SET COMPANIA_ALOP = '350' WHERE IDALCOHOL_OPERADORES = 6";
    }
    void rechazos()
    {
        QFETCH(QString, clave);
        QFETCH(QString, preparar);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QString, motivo);
        QFETCH(QString, deshacer);
        if (!preparar.isEmpty())
            admin(preparar);
        QTemporaryDir dir;
        const int r = exportar(clave, desde, hasta, dir.path());
        if (!deshacer.isEmpty())
            admin(deshacer);
        QCOMPARE(r, 1);
        QVERIFY2(m_errores.contains(motivo, Qt::CaseInsensitive), qPrintable(m_errores));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    }

    // Hostile text in every text a layout takes from the customers, the
    // invoices, the notes and the articles: every layout's own marks (",",
    // "\",\"", ";", "‡", "|#|", "[") and control bytes. Every file keeps its
    // records: the same lengths and field counts, no control byte left.
    void textoHostilEnCadaFormato()
    {
        QTemporaryDir copia;
        const QString ruta = copia.filePath(QStringLiteral("hostil.fdb"));
        QVERIFY(QFile::copy(m_ruta, ruta));
        const QString original = m_ruta;
        m_ruta = ruta;
        const QString h = QStringLiteral("'A,\"B\",\"C' || ASCII_CHAR(135) || 'D;|#|[' || ASCII_CHAR(1) || ASCII_CHAR(26) || ASCII_CHAR(127) || 'E'");
        admin(QStringLiteral("UPDATE CLIENTES SET NOMBRE = %1, RAZONSOCIAL = %1, LOCALIDAD = %1, DIRECCION = %1 WHERE IDCLIENTES BETWEEN 9001 AND 9005").arg(h));
        admin(QStringLiteral("UPDATE FACTURASVENTA SET NOMBRECLIENTE = %1, RAZONSOCIALCLIENTE = %1, DIRECCIONCLIENTE = %1, LOCALIDADCLIENTE = %1 "
                             "WHERE IDFACTURASVENTA BETWEEN 900101 AND 900103").arg(h));
        admin(QStringLiteral("UPDATE ARTICULOS SET NOMBRE = %1 WHERE IDARTICULOS BETWEEN 9201 AND 9299").arg(h));
        admin(QStringLiteral("UPDATE ALBARANESVENTA SET NOTASALBARAN = %1, NOMBREFISCALCLIENTE = %1 WHERE IDALBARANESVENTA BETWEEN 900001 AND 900099").arg(h));
        QTemporaryDir dir;
        QStringList fallos;
        for (const QString &c : {QStringLiteral("fontvella"), QStringLiteral("ambar"), QStringLiteral("schweppes"),
                                 QStringLiteral("osborne"), QStringLiteral("nestle")})
            if (exportar(c, QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), dir.path()) != 0)
                fallos << c + QStringLiteral(": ") + m_errores;
        if (exportar(QStringLiteral("vichy"), QStringLiteral("11/03/2024"), QStringLiteral("11/03/2024"), dir.path()) != 0)
            fallos << QStringLiteral("vichy: ") + m_errores;
        m_ruta = original;
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(QLatin1Char('\n'))));
        const QStringList ficheros = QDir(dir.path()).entryList(QDir::Files);
        QCOMPARE(ficheros.size(), 9);
        for (const QString &f : ficheros) {
            const QByteArray b = leer(dir.filePath(f));
            comprobarRegistros(f, registros(b));
            for (const char x : b)
                QVERIFY2(uchar(x) >= 0x20 || x == '\r' || x == '\n', qPrintable(f));
        }
        // The names reached the files, neutralised only where a mark would be read.
        const QByteArray fv = leer(dir.filePath(QStringLiteral("CFONTVELLA.DAT")));
        QVERIFY2(fv.contains("\"A,\"B\" \"C\x87" "D;|#|[   E\""), fv.constData());
        const QByteArray osb = leer(dir.filePath(QStringLiteral("VentasDistribuidor.15-12-2026.csv")));
        QVERIFY(osb.contains("\x87" "A,\"B\",\"C D;|#|[   E\x87"));
    }

    // A byte of the database that Windows-1252 does not define (0x81) in a
    // customer's name: every writer refuses the same way, naming the field,
    // the record and the character by its code; nothing is written.
    void byteSinDefinir_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        for (const char *c : {"fontvella", "ambar", "schweppes", "osborne", "nestle"})
            QTest::newRow(c) << c << "01/03/2024" << "31/03/2024";
        QTest::newRow("vichy") << "vichy" << "11/03/2024" << "11/03/2024";
    }
    void byteSinDefinir()
    {
        QFETCH(QString, clave);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        const QString nombre = QStringLiteral("'Bar' || ASCII_CHAR(129) || 'Malo'");
        admin(QStringLiteral("UPDATE CLIENTES SET NOMBRE = %1, RAZONSOCIAL = %1 WHERE IDCLIENTES BETWEEN 9001 AND 9005").arg(nombre));
        admin(QStringLiteral("UPDATE FACTURASVENTA SET NOMBRECLIENTE = %1 WHERE IDFACTURASVENTA BETWEEN 900101 AND 900103").arg(nombre));
        QTemporaryDir dir;
        const int r = exportar(clave, desde, hasta, dir.path());
        admin(QStringLiteral("UPDATE CLIENTES SET NOMBRE = (SELECT NOMBRE FROM CLIENTES_ORIGINALES O WHERE O.IDCLIENTES = CLIENTES.IDCLIENTES), "
                             "RAZONSOCIAL = (SELECT RAZONSOCIAL FROM CLIENTES_ORIGINALES O WHERE O.IDCLIENTES = CLIENTES.IDCLIENTES) "
                             "WHERE IDCLIENTES BETWEEN 9001 AND 9005"));
        admin(QStringLiteral("UPDATE FACTURASVENTA SET NOMBRECLIENTE = (SELECT NOMBRECLIENTE FROM FACTURAS_ORIGINALES O "
                             "WHERE O.IDFACTURASVENTA = FACTURASVENTA.IDFACTURASVENTA) WHERE IDFACTURASVENTA BETWEEN 900101 AND 900103"));
        QCOMPARE(r, 1);
        QVERIFY2(m_errores.contains(QStringLiteral("contiene el carácter de código 0x81, que el fichero no puede llevar")), qPrintable(m_errores));
        QVERIFY2(m_errores.contains(QStringLiteral("El campo ")), qPrintable(m_errores));
        QVERIFY2(!m_errores.contains(QStringLiteral("Aborto")) && !m_errores.contains(QStringLiteral("base de datos no puede guardar")),
                 qPrintable(m_errores));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Ambar: two free lines in a row of one article. Each takes the number
    // the row before it has in the query (001, then 002), never the number
    // that row borrowed.
    void ambarDosLineasGratis()
    {
        admin(QStringLiteral("UPDATE LINEASALBARANVENTA SET CANTIDADSTOCK1 = 4, PRECIO = 0, DESCUENTO1 = 100, IMPORTELINEA = 0 "
                             "WHERE IDLINEASALBARANVENTA = 900313"));
        QTemporaryDir dir;
        const int r = exportar(QStringLiteral("ambar"), QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), dir.path());
        admin(QStringLiteral("UPDATE LINEASALBARANVENTA SET CANTIDADSTOCK1 = -2, PRECIO = 1.5, DESCUENTO1 = 0, IMPORTELINEA = -3 "
                             "WHERE IDLINEASALBARANVENTA = 900313"));
        QCOMPARE(r, 0);
        QStringList numeros;
        for (const QByteArray &x : registros(leer(dir.filePath(QStringLiteral("A20240331.DAT")))))
            numeros << QString::fromLatin1(x.mid(12, 3)) + QLatin1Char('/') + QString::fromLatin1(x.mid(139, 1));
        // Line 1 and its discount record, free line 2 under 001, free line 3 under 002, note 45.
        QCOMPARE(numeros, QStringList({"001/0", "001/3", "001/1", "002/1", "001/0"}));
    }

    // Osborne: a postcode as a clerk may type it never stops the export;
    // its digits make the number.
    void osborneCodigoPostal_data()
    {
        QTest::addColumn<QString>("postal");
        QTest::addColumn<QByteArray>("escrito");
        QTest::newRow("con blanco") << "47 001" << QByteArray("47001");
        QTest::newRow("con letra") << "47001-A" << QByteArray("47001");
        QTest::newRow("cero delante") << "08001" << QByteArray("8001");
        QTest::newRow("sin dígitos") << "S/N" << QByteArray();
        QTest::newRow("diez dígitos") << "9999999999" << QByteArray("999999999");
    }
    void osborneCodigoPostal()
    {
        QFETCH(QString, postal);
        QFETCH(QByteArray, escrito);
        admin(QStringLiteral("UPDATE FACTURASVENTA SET CODIGOPOSTALCLIENTE = '%1' WHERE IDFACTURASVENTA = 900102").arg(postal));
        QTemporaryDir dir;
        const int r = exportar(QStringLiteral("osborne"), QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), dir.path());
        admin(QStringLiteral("UPDATE FACTURASVENTA SET CODIGOPOSTALCLIENTE = '08001' WHERE IDFACTURASVENTA = 900102"));
        QVERIFY2(r == 0, qPrintable(m_errores));
        const QList<QByteArray> l = registros(leer(dir.filePath(QStringLiteral("VentasDistribuidor.15-12-2026.csv"))));
        QCOMPARE(l.size(), 2);
        for (const QByteArray &x : l)
            QCOMPARE(x.split('\x87').at(20), escrito);
    }

    // A Nestlé period of exactly twelve months is accepted.
    void nestleDoceMeses()
    {
        QTemporaryDir dir;
        QCOMPARE(exportar(QStringLiteral("nestle"), QStringLiteral("01/01/2024"), QStringLiteral("31/12/2024"), dir.path()), 0);
    }

    // An overflow of a fixed width (a distributor code longer than Vichy's
    // 8 characters, written whole) is listed, never silent.
    void desbordamientosListados()
    {
        admin(QStringLiteral("UPDATE ALCOHOL_OPERADORES SET CODIGO_CONCESIONARIO_ALOP = '1234567890' WHERE IDALCOHOL_OPERADORES = 12"));
        QTemporaryDir dir;
        const int r = exportar(QStringLiteral("vichy"), QStringLiteral("11/03/2024"), QStringLiteral("11/03/2024"), dir.path());
        admin(QStringLiteral("UPDATE ALCOHOL_OPERADORES SET CODIGO_CONCESIONARIO_ALOP = '777' WHERE IDALCOHOL_OPERADORES = 12"));
        QCOMPARE(r, 0);
        QVERIFY2(m_errores.contains(QStringLiteral("DISTRIBUIDOR (ancho 8): «1234567890»")), qPrintable(m_errores));
    }

    // The number and text rules, case by case.
    void reglas()
    {
        const FormateadorExportacion coma(QLatin1Char(','));
        const QList<std::pair<double, QString>> lc = {{-3, "3|0"}, {2.5, "0|2,5"}, {0.4, "0|0"}, {0.6, "0|0,6"}, {-0.4, "0|0"}, {0.5, "0|0"}};
        for (const auto &[q, esperado] : lc) {
            const FontVella::UnidadesLinea u = FontVella::Unidades(q, coma);
            QCOMPARE(u.Devueltas + QLatin1Char('|') + u.Servidas, esperado);
        }
        // Inner quotes unchanged; only a comma that would read as the "," mark becomes a space.
        const QList<std::pair<QString, QString>> comillas = {
            {"a\"b", "\"a\"b\""}, {"Bar, S.L.", "\"Bar, S.L.\""}, {",", "\" \""}, {"a\",\"b", "\"a\" \"b\""},
            {",\"x", "\" \"x\""}, {"x\",", "\"x\" \""}, {"", "\"\""}};
        for (const auto &[valor, esperado] : comillas)
            QCOMPARE(FontVella::Entrecomillado(valor), esperado);
        QCOMPARE(FontVella::FechaHora(QDateTime(QDate(2024, 3, 15), QTime(0, 0))), QStringLiteral("15/03/2024"));
        QCOMPARE(FontVella::FechaHora(QDateTime(QDate(2024, 3, 15), QTime(9, 5, 3))), QStringLiteral("15/03/2024 09:05:03"));
        QCOMPARE(FontVella::TipoDescuento(100), QLatin1Char('1'));
        QCOMPARE(FontVella::TipoDescuento(10), QLatin1Char('3'));
        QCOMPARE(FontVella::TipoDescuento(120), QLatin1Char('0'));
        QCOMPARE(FontVella::TipoDescuento(-5), QLatin1Char('0'));

        QCOMPARE(Nestle::Decimas(12), QStringLiteral("0000120"));
        QCOMPARE(Nestle::Decimas(-3), QStringLiteral("-000030"));
        QCOMPARE(Nestle::Decimas(12.25), QStringLiteral("0000123"));
        QCOMPARE(Nestle::Importe(1234.5), QStringLiteral("000123450"));
        QCOMPARE(Nestle::Importe(-20.25), QStringLiteral("-00002025"));
        QCOMPARE(Nestle::Stock(-2.46), QStringLiteral("00000000"));
        QCOMPARE(Nestle::Stock(12.25), QStringLiteral("00000123"));
        QCOMPARE(Nestle::Stock(0), QStringLiteral("00000000"));
        Nestle::TablaMensual m;
        m.Anadir(3, QStringLiteral("B"), 1, 2);
        m.Anadir(3, QStringLiteral("A"), 1, 1);
        m.Anadir(3, QStringLiteral("B"), 0.5, 0.5);
        QCOMPARE(m.Filas().size(), 2);
        QCOMPARE(m.Filas().at(0).Cliente, QStringLiteral("B"));
        QCOMPARE(m.Filas().at(0).Netas, 2.5);

        // "Semana Anterior" from a Monday and from a Wednesday; "Ayer".
        const auto semana = [](const QDate &hoy) { return Vichy::Periodo(Vichy::Eleccion::SemanaAnterior, hoy); };
        QCOMPARE(semana(QDate(2026, 12, 14)).Desde, QDate(2026, 12, 7));
        QCOMPARE(semana(QDate(2026, 12, 14)).Hasta, QDate(2026, 12, 13));
        QCOMPARE(semana(QDate(2026, 12, 16)).Desde, QDate(2026, 12, 7));
        QCOMPARE(semana(QDate(2026, 12, 16)).Hasta, QDate(2026, 12, 13));
        QCOMPARE(Vichy::Periodo(Vichy::Eleccion::Ayer, QDate(2026, 1, 1)).Desde, QDate(2025, 12, 31));

        for (const QString &malo : {QString(), QStringLiteral(" "), QStringLiteral("a/b"), QStringLiteral(".."),
                                    QStringLiteral("a\\b"), QStringLiteral("a:b"), QStringLiteral("a\nb")})
            QVERIFY_THROWS_EXCEPTION(ErrorCubalia, Schweppes::NombreFichero(malo));
        QCOMPARE(Schweppes::NombreFichero(QStringLiteral("28301")), QStringLiteral("28301.txt"));
    }

    // Each window once: prepared and exported headless, the same bytes as
    // the headless command.
    void ventanas_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QStringList>("ficheros");
        QTest::addColumn<bool>("cierra");
        QTest::newRow("Font Vella") << 6 << "2024-03-01" << "2024-03-31" << QStringList{"CFONTVELLA.DAT"} << false;
        QTest::newRow("Ambar") << 10 << "2024-03-01" << "2024-03-31" << QStringList{"A20240331.DAT", "C20240331.DAT"} << true;
        QTest::newRow("Schweppes") << 4 << "2024-03-01" << "2024-03-31" << QStringList{"28301.txt"} << true;
        QTest::newRow("Osborne") << 1 << "2024-03-01" << "2024-03-31"
                                 << QStringList{"VentasDistribuidor.15-12-2026.csv", "StocksDistribuidor.csv"} << true;
        QTest::newRow("Nestlé") << 8 << "2024-03-01" << "2024-03-31" << QStringList{"DIPDAT.TXT"} << false;
        QTest::newRow("Vichy") << 12 << "2024-03-11" << "2024-03-11" << QStringList{"FACA11032024.TXT", "FADE11032024.TXT"} << false;
    }
    void ventanas()
    {
        QFETCH(int, id);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QStringList, ficheros);
        QFETCH(bool, cierra);
        const auto s = sesionHost(id);
        QVERIFY(s);
        TDatosOperadores &op = s->operadores;
        std::unique_ptr<TFormExportarOperador> w;
        switch (id) {
        case 6: w = std::make_unique<TFormExportarFontVella>(op); break;
        case 10: w = std::make_unique<TFormExportarAmbar>(op); break;
        case 4: w = std::make_unique<TFormExportarSchweppes>(op); break;
        case 1: w = std::make_unique<TFormExportarOsborne>(op); break;
        case 8: w = std::make_unique<TFormExportarNestleHelados>(op); break;
        default: w = std::make_unique<TFormExportarVichyCatalan>(op); break;
        }
        w->show();
        w->deDesde->setDate(QDate::fromString(desde, Qt::ISODate));
        w->deHasta->setDate(QDate::fromString(hasta, Qt::ISODate));
        QVERIFY(w->Preparar());
        QVERIFY(w->btExportar->isEnabled());
        // A hidden and a moved grid column change nothing in the files.
        const QList<TnxDBGrid *> grids = w->findChildren<TnxDBGrid *>();
        QVERIFY(!grids.isEmpty());
        for (TnxDBGrid *g : grids) {
            QVERIFY(g->DataSource()->Activo());
            g->setColumnHidden(0, true);
            g->horizontalHeader()->moveSection(1, 2);
        }
        QTemporaryDir dir;
        m_carpetaElegida = dir.path();
        m_dlg->permitirAvisos();
        m_dlg->responder(T::Confirmar, false);
        QVERIFY(w->Exportar());
        QVERIFY2(m_dlg->inesperados.isEmpty(), qPrintable(m_dlg->inesperados.join(QLatin1Char('\n'))));
        QCOMPARE(w->isVisible(), !cierra);
        for (const QString &f : ficheros)
            compararConGolden(dir.path(), f);
        // The long customer code of the group is told once, in its own notice.
        if (id == 12) {
            int avisos = 0;
            for (const auto &l : m_dlg->llamadas)
                if (l.titulo == Vichy::TituloCodigoLargo) {
                    ++avisos;
                    QCOMPARE(l.corto, Vichy::CodigoLargo);
                    QVERIFY(l.texto.contains(QStringLiteral("123456789")));
                }
            QCOMPARE(avisos, 1);
        }
    }

    // Vichy's cancelled folder dialog: the export runs into the remembered
    // folder all the same and ends with Vichy's notice; with no folder
    // remembered nothing is written and nothing shown.
    void vichyCancelarEscribeEnLaGuardada()
    {
        const auto s = sesionHost(12);
        QVERIFY(s);
        TFormExportarVichyCatalan w(s->operadores);
        w.rbEspecificar->setChecked(true);
        w.deDesde->setDate(QDate(2024, 3, 11));
        w.deHasta->setDate(QDate(2024, 3, 11));
        QVERIFY(w.Preparar());
        QTemporaryDir dir;
        m_carpetaElegida = dir.path();
        m_dlg->permitirAvisos();
        QVERIFY(w.Exportar());
        QCOMPARE(m_dlg->llamadas.last().tipo, T::Aviso);
        QCOMPARE(m_dlg->llamadas.last().titulo, QStringLiteral("Exportacion Correcta"));
        QCOMPARE(m_dlg->llamadas.last().texto, QStringLiteral("Proceso de Exportación Finalizado Correctamente"));
        const QString faca = dir.filePath(QStringLiteral("FACA11032024.TXT"));
        const QByteArray bytes = leer(faca);
        QFile::remove(faca);
        m_carpetaElegida.clear();
        m_dlg->llamadas.clear();
        QVERIFY(w.Exportar());
        QCOMPARE(leer(faca), bytes);
        QCOMPARE(m_dlg->llamadas.last().titulo, QStringLiteral("Exportacion Correcta"));

        QFile::remove(faca);
        s->operadores.tAlcoholOperadores.SetValor(QStringLiteral("CARPETA_ULT_EXPORT_ALOP"), QVariant());
        m_dlg->llamadas.clear();
        QVERIFY(!w.Exportar());
        QVERIFY(!QFile::exists(faca));
        QVERIFY(m_dlg->llamadas.isEmpty());
    }
};

QTEST_MAIN(TstFabricantes)
#include "tst_fabricantes.moc"
