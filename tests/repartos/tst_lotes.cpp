// Lot allocation of load lines and delivery-note lines, seen in the rows the
// database keeps: the insert and update triggers of the load lines, the lot
// procedure of the delivery notes, and the upgrade that gives back the stock
// the old scheme had set aside.
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "db/VersionesBD.h"
#include "tests/support/BaseDatosPrueba.h"

#include <QtTest>

namespace {
// Fixed ids far above the seeded data.
constexpr int kArticulo = 9001;        // lots, one unit
constexpr int kArticuloDoble = 9002;   // lots, two units
constexpr int kArticuloSinLotes = 9003;
constexpr int kAlmacen = 1;            // the central store
constexpr int kOtroAlmacen = 2;        // a truck, also a warehouse
constexpr int kEmpresa = 1;

// A database of its own for each case, with articles, lots and loads made
// as the administrator and load lines inserted as the host user.
class Escenario {
public:
    Escenario()
    {
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("lotes"));
        m_admin.conectar(m_ruta, QStringLiteral("SYSDBA"), QString());
        m_usuario.conectar(m_ruta, BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost);
        admin(QStringLiteral("INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, LOTES, DOBLESTOCK) VALUES (%1, 'X', 'Artículo X', 1, 0)").arg(kArticulo));
        admin(QStringLiteral("INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, LOTES, DOBLESTOCK) VALUES (%1, 'D', 'Barril D', 1, 1)").arg(kArticuloDoble));
        admin(QStringLiteral("INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, LOTES, DOBLESTOCK) VALUES (%1, 'N', 'Sin lotes', 0, 0)").arg(kArticuloSinLotes));
        admin(QStringLiteral("UPDATE EMPRESAS SET RAPPELS = 1 WHERE IDEMPRESAS = %1").arg(kEmpresa));
    }
    ~Escenario()
    {
        m_usuario.desconectar();
        m_admin.desconectar();
    }
    const QString &ruta() const { return m_ruta; }
    FbConexion &usuario() { return m_usuario; }
    // Both users leave and come back: no statement of theirs holds a table
    // (an index is only created on a table nobody has in use).
    void reconectar()
    {
        m_usuario.desconectar();
        m_admin.desconectar();
        m_admin.conectar(m_ruta, QStringLiteral("SYSDBA"), QString());
        m_usuario.conectar(m_ruta, BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost);
    }
    FbConexion &administrador() { return m_admin; }

    void admin(const QString &sql)
    {
        m_admin.ejecutar(sql);
        m_admin.commitRetaining();
    }
    // Lot named numero expiring mes/2027, with stock in a warehouse (a
    // negative stock1 leaves the lot without a row there).
    int lote(const QString &numero, int mes, int articulo = kArticulo)
    {
        const int id = ++m_lotes + 8000;
        FbSentencia s(m_admin, QStringLiteral("INSERT INTO LOTES (IDLOTES, ARTICULO, NUMEROLOTE, FECHACADUCIDAD, DISPONIBLE) VALUES (:Id, :Art, :Num, :Cad, 1)"));
        s.setParametro(QStringLiteral("Id"), id);
        s.setParametro(QStringLiteral("Art"), articulo);
        s.setParametro(QStringLiteral("Num"), numero);
        s.setParametro(QStringLiteral("Cad"), QDateTime(QDate(2027, mes, 1), QTime(0, 0)));
        s.ejecutar();
        m_admin.commitRetaining();
        m_idLote.insert(numero, id);
        return id;
    }
    void stock(const QString &numero, double s1, double s2 = 0, int almacen = kAlmacen)
    {
        FbSentencia s(m_admin, QStringLiteral("INSERT INTO LOTESALMACEN (LOTE, ALMACEN, CANTIDADSTOCK1, CANTIDADSTOCK2) VALUES (:L, :A, :S1, :S2)"));
        s.setParametro(QStringLiteral("L"), m_idLote.value(numero));
        s.setParametro(QStringLiteral("A"), almacen);
        s.setParametro(QStringLiteral("S1"), s1);
        s.setParametro(QStringLiteral("S2"), s2);
        s.ejecutar();
        m_admin.commitRetaining();
    }
    int reparto(int estado = 0, QVariant origen = kAlmacen)
    {
        const int id = 7000 + ++m_repartos;
        FbSentencia s(m_admin, QStringLiteral("INSERT INTO REPARTOSCABECERA (IDREPARTOSCABECERA, NUMEROCARGA, ESTADO, IDALMACENORIGEN, IDALMACENDESTINO) VALUES (:Id, :Id, :E, :O, 2)"));
        s.setParametro(QStringLiteral("Id"), id);
        s.setParametro(QStringLiteral("E"), estado);
        s.setParametro(QStringLiteral("O"), origen);
        s.ejecutar();
        m_admin.commitRetaining();
        return id;
    }
    // A load line as a client writes it, with its own lot text.
    int linea(int reparto, double c1, double c2 = 0, int articulo = kArticulo, const QString &textoCliente = QString(), int cliente = 1)
    {
        FbSentencia s(m_usuario, QStringLiteral("INSERT INTO REPARTOSLINEAS (IDREPARTOSLINEAS, REPARTOCABECERA, ARTICULO, CLIENTE, UNIDADES_PEDIDAS1, UNIDADES_PEDIDAS2, IDEMPRESA, LOTESASOCIADOS) "
                                                "VALUES (GEN_ID(GENIDREPARTOSLINEAS, 1), :R, :A, :C, :C1, :C2, :E, :T) RETURNING IDREPARTOSLINEAS"));
        s.setParametro(QStringLiteral("R"), reparto);
        s.setParametro(QStringLiteral("A"), articulo);
        s.setParametro(QStringLiteral("C"), cliente);
        s.setParametro(QStringLiteral("C1"), c1);
        s.setParametro(QStringLiteral("C2"), c2);
        s.setParametro(QStringLiteral("E"), kEmpresa);
        s.setParametro(QStringLiteral("T"), textoCliente.isEmpty() ? QVariant() : QVariant(textoCliente));
        s.ejecutar();
        const int id = s.valor(0).toInt();
        m_usuario.commitRetaining();
        return id;
    }
    // "A:10,B:5" (unit 2 after a slash for two-unit articles), by expiry.
    QString asignacion(const QString &tabla, const QString &columna, int linea, bool dosUnidades = false)
    {
        FbSentencia q(m_usuario, QStringLiteral("SELECT L.NUMEROLOTE, R.CANTIDADPEDIDASTOCK1, R.CANTIDADPEDIDASTOCK2 FROM %1 R "
                                                "JOIN LOTES L ON L.IDLOTES = R.LOTE WHERE R.%2 = :Id ORDER BY L.FECHACADUCIDAD, R.CANTIDADPEDIDASTOCK1 DESC")
                                     .arg(tabla, columna));
        q.setParametro(QStringLiteral("Id"), linea);
        q.abrir();
        QStringList r;
        while (q.siguiente()) {
            QString t = q.texto(0) + QLatin1Char(':') + QString::number(q.doble(1));
            if (dosUnidades)
                t += QLatin1Char('/') + QString::number(q.doble(2));
            r << t;
        }
        return r.join(QLatin1Char(','));
    }
    QString lotesLinea(int linea, bool dosUnidades = false) { return asignacion(QStringLiteral("LOTESLINEAREPARTO"), QStringLiteral("LINEAREPARTO"), linea, dosUnidades); }
    QString lotesLineaAlbaran(int linea) { return asignacion(QStringLiteral("LOTESLINEAALBVENTA"), QStringLiteral("LINEAALBVENTA"), linea); }
    QVariant valor(const QString &sql)
    {
        FbSentencia q(m_usuario, sql);
        q.abrir();
        const QVariant v = q.siguiente() ? q.valor(0) : QVariant();
        q.cerrar();
        return v;
    }
    QString textoLineaReparto(int linea)
    {
        return valor(QStringLiteral("SELECT LOTESASOCIADOS FROM REPARTOSLINEAS WHERE IDREPARTOSLINEAS = %1").arg(linea)).toString();
    }
    QString volcadoStock()
    {
        FbSentencia q(m_usuario, QStringLiteral("SELECT LOTE, ALMACEN, CANTIDADSTOCK1, CANTIDADSTOCK2 FROM LOTESALMACEN ORDER BY IDLOTESALMACEN"));
        q.abrir();
        QStringList r;
        while (q.siguiente())
            r << QStringLiteral("%1/%2/%3/%4").arg(q.texto(0), q.texto(1), q.texto(2), q.texto(3));
        return r.join(QLatin1Char(';'));
    }
    // A delivery note with lines of article X (quantities in unit 1).
    int albaran(int reparto, const QList<double> &cantidades, QList<int> *lineas, int almacen = kAlmacen)
    {
        const int id = 60000 + ++m_albaranes;
        FbSentencia a(m_admin, QStringLiteral("INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, NUMERO, CLIENTE, NUMEROREPARTO) VALUES (:Id, 1, :Id, 1, :R)"));
        a.setParametro(QStringLiteral("Id"), id);
        a.setParametro(QStringLiteral("R"), reparto == 0 ? QVariant() : QVariant(reparto));
        a.ejecutar();
        int n = 0;
        for (double c : cantidades) {
            FbSentencia l(m_admin, QStringLiteral("INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, ALMACEN, CANTIDADSTOCK1, CANTIDADSTOCK2) "
                                                  "VALUES (:Id, :Alb, :N, :Art, :Alm, :C, 0)"));
            const int idl = id * 10 + ++n;
            l.setParametro(QStringLiteral("Id"), idl);
            l.setParametro(QStringLiteral("Alb"), id);
            l.setParametro(QStringLiteral("N"), n);
            l.setParametro(QStringLiteral("Art"), kArticulo);
            l.setParametro(QStringLiteral("Alm"), almacen);
            l.setParametro(QStringLiteral("C"), c);
            l.ejecutar();
            *lineas << idl;
        }
        m_admin.commitRetaining();
        return id;
    }
    // The host writes the note's lots (as its own administrator).
    void altaLotes(int albaran)
    {
        FbSentencia p(m_admin, QStringLiteral("EXECUTE PROCEDURE PR_ALTA_LOTES_RVK (:Id)"));
        p.setParametro(QStringLiteral("Id"), albaran);
        p.ejecutar();
        m_admin.commitRetaining();
    }

private:
    QString m_ruta;
    FbConexion m_admin, m_usuario;
    QHash<QString, int> m_idLote;
    int m_lotes = 0, m_repartos = 0, m_albaranes = 0;
};
}

class TstLotes : public QObject {
    Q_OBJECT
private slots:
    // One new line of a pending load against lots A (March), B (April) and
    // C (May), or KZ (February), KA, KB for kegs; "previa" is a line of
    // another load inserted first: pending and from the same store, unless
    // "previaEn" says it is on the truck or leaves from another store (which
    // then has the same lot stock as the central one).
    void asignacionAlInsertar_data()
    {
        QTest::addColumn<int>("articulo");
        QTest::addColumn<QString>("stocks");      // "A=10,B=10" (unit 2 after '/')
        QTest::addColumn<double>("previa");
        QTest::addColumn<QString>("previaEn");
        QTest::addColumn<double>("cantidad1");
        QTest::addColumn<double>("cantidad2");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QString>("lista");

        QTest::newRow("earliest expiry first") << kArticulo << "C=10,A=10,B=10" << 0.0 << QString() << 15.0 << 0.0 << "A:10,B:5" << "A, B";
        QTest::newRow("whole line from one lot") << kArticulo << "A=10,B=10" << 0.0 << QString() << 10.0 << 0.0 << "A:10" << "A";
        QTest::newRow("short stock, partial") << kArticulo << "A=4,B=3" << 0.0 << QString() << 10.0 << 0.0 << "A:4,B:3" << "A, B";
        QTest::newRow("second line on the same lot") << kArticulo << "A=10,B=10,C=10" << 15.0 << QString() << 10.0 << 0.0 << "B:5,C:5" << "B, C";
        QTest::newRow("a lot held whole by another load is passed over") << kArticulo << "A=10,B=10,C=10" << 10.0 << QString() << 5.0 << 0.0 << "B:5" << "B";
        QTest::newRow("lots held whole give nothing") << kArticulo << "A=10,B=10" << 25.0 << QString() << 5.0 << 0.0 << "" << "";
        QTest::newRow("lot with 0.01 or less is not considered") << kArticulo << "A=0.005,B=10" << 0.0 << QString() << 5.0 << 0.0 << "B:5" << "B";
        QTest::newRow("two units decide on unit 2") << kArticuloDoble << "A=10/25,B=10/25" << 0.0 << QString() << 15.0 << 40.0 << "A:10/25,B:5/15" << "A, B";
        QTest::newRow("two units, unit 2 covered by one lot") << kArticuloDoble << "A=10/25,B=10/25" << 0.0 << QString() << 8.0 << 20.0 << "A:8/20" << "A";
        QTest::newRow("a lot held by a load on the truck is free") << kArticulo << "A=10,B=10" << 10.0 << "cargado" << 5.0 << 0.0 << "A:5" << "A";
        QTest::newRow("a lot held by a load of another store is free") << kArticulo << "A=10,B=10" << 10.0 << "otro almacen" << 5.0 << 0.0 << "A:5" << "A";
        // A keg lot with no weight left gives no kegs either; the line then
        // takes its kegs where its weight comes from.
        QTest::newRow("two units, a lot without unit 2 gives nothing") << kArticuloDoble << "KZ=5/0,KA=2/60,KB=5/150" << 0.0 << QString() << 3.0 << 90.0 << "KA:2/60,KB:1/30" << "KA, KB";
        QTest::newRow("article without lots keeps the client's text") << kArticuloSinLotes << "" << 0.0 << QString() << 5.0 << 0.0 << "" << "ZZ";
    }
    void asignacionAlInsertar()
    {
        QFETCH(int, articulo);
        QFETCH(QString, stocks);
        QFETCH(double, previa);
        QFETCH(QString, previaEn);
        QFETCH(double, cantidad1);
        QFETCH(double, cantidad2);
        QFETCH(QString, esperado);
        QFETCH(QString, lista);
        Escenario e;
        const QHash<QString, int> mes = {{QStringLiteral("A"), 3}, {QStringLiteral("B"), 4}, {QStringLiteral("C"), 5},
                                         {QStringLiteral("KZ"), 2}, {QStringLiteral("KA"), 3}, {QStringLiteral("KB"), 4}};
        const bool otroAlmacen = previaEn == QLatin1String("otro almacen");
        const bool doble = articulo == kArticuloDoble;
        for (const QString &s : stocks.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString numero = s.section(QLatin1Char('='), 0, 0);
            const QString cant = s.section(QLatin1Char('='), 1);
            e.lote(numero, mes.value(numero), articulo == kArticuloSinLotes ? kArticulo : articulo);
            e.stock(numero, cant.section(QLatin1Char('/'), 0, 0).toDouble(), cant.section(QLatin1Char('/'), 1).toDouble());
            if (otroAlmacen)
                e.stock(numero, cant.section(QLatin1Char('/'), 0, 0).toDouble(), cant.section(QLatin1Char('/'), 1).toDouble(), kOtroAlmacen);
        }
        if (previa > 0) {
            const int r = previaEn == QStringLiteral("cargado") ? e.reparto(1) : otroAlmacen ? e.reparto(0, kOtroAlmacen) : e.reparto();
            const int p = e.linea(r, previa, doble ? previa : 0, articulo);
            // The earlier line did hold the lot: what follows is about whose
            // holdings count.
            QVERIFY(!e.lotesLinea(p).isEmpty());
        }
        const QString antes = e.volcadoStock();
        const int l = e.linea(e.reparto(), cantidad1, cantidad2, articulo, QStringLiteral("ZZ"));
        // Exactly these rows: the write-back of the lot text did not allocate again.
        QCOMPARE(e.lotesLinea(l, doble), esperado);
        QCOMPARE(e.textoLineaReparto(l), lista);
        QCOMPARE(e.volcadoStock(), antes);
    }

    // The load is loaded: its lots stop being held, and a changed line of a
    // pending load gets them; a changed line of a loaded load keeps its lots.
    void actualizarReasignaSoloPendientes()
    {
        Escenario e;
        e.lote(QStringLiteral("A"), 3);
        e.lote(QStringLiteral("B"), 4);
        e.lote(QStringLiteral("C"), 5);
        for (const char *n : {"A", "B", "C"})
            e.stock(QString::fromLatin1(n), 10);
        const int r1 = e.reparto(), r2 = e.reparto();
        const int l1 = e.linea(r1, 15);
        const int l2 = e.linea(r2, 10);
        QCOMPARE(e.lotesLinea(l1), QStringLiteral("A:10,B:5"));
        QCOMPARE(e.lotesLinea(l2), QStringLiteral("B:5,C:5"));

        e.admin(QStringLiteral("UPDATE REPARTOSCABECERA SET ESTADO = 1 WHERE IDREPARTOSCABECERA = %1").arg(r1));
        e.usuario().ejecutar(QStringLiteral("UPDATE REPARTOSLINEAS SET PESO = 1 WHERE IDREPARTOSLINEAS = %1").arg(l2));
        e.usuario().commitRetaining();
        QCOMPARE(e.lotesLinea(l2), QStringLiteral("A:10"));
        QCOMPARE(e.textoLineaReparto(l2), QStringLiteral("A"));

        // Loaded: the goods have left the store, the allocation stays.
        e.usuario().ejecutar(QStringLiteral("UPDATE REPARTOSLINEAS SET UNIDADES_PEDIDAS1 = 15 WHERE IDREPARTOSLINEAS = %1").arg(l1));
        e.usuario().commitRetaining();
        QCOMPARE(e.lotesLinea(l1), QStringLiteral("A:10,B:5"));

        // A goods receipt and a change give a short line more lots.
        e.lote(QStringLiteral("D"), 6);
        e.stock(QStringLiteral("D"), 3);
        e.usuario().ejecutar(QStringLiteral("UPDATE REPARTOSLINEAS SET UNIDADES_PEDIDAS1 = 23 WHERE IDREPARTOSLINEAS = %1").arg(l2));
        e.usuario().commitRetaining();
        QCOMPARE(e.lotesLinea(l2), QStringLiteral("A:10,B:10,C:3"));

        // A deleted line leaves no reservation behind.
        e.usuario().ejecutar(QStringLiteral("DELETE FROM REPARTOSLINEAS WHERE IDREPARTOSLINEAS = %1").arg(l2));
        e.usuario().commitRetaining();
        QCOMPARE(e.valor(QStringLiteral("SELECT COUNT(*) FROM LOTESLINEAREPARTO WHERE LINEAREPARTO = %1").arg(l2)).toInt(), 0);
    }

    // No allocation without the company switch, or without an origin store;
    // the client's text stays.
    void sinAsignacion_data()
    {
        QTest::addColumn<bool>("interruptor");
        QTest::addColumn<QVariant>("origen");
        QTest::newRow("company switch off") << false << QVariant(kAlmacen);
        QTest::newRow("origin store 0") << true << QVariant(0);
        QTest::newRow("origin store null") << true << QVariant();
    }
    void sinAsignacion()
    {
        QFETCH(bool, interruptor);
        QFETCH(QVariant, origen);
        Escenario e;
        if (!interruptor)
            e.admin(QStringLiteral("UPDATE EMPRESAS SET RAPPELS = 0"));
        e.lote(QStringLiteral("A"), 3);
        e.stock(QStringLiteral("A"), 10);
        const int r = e.reparto(0, origen);
        const int l = e.linea(r, 5, 0, kArticulo, QStringLiteral("ZZ"));
        QCOMPARE(e.lotesLinea(l), QString());
        QCOMPARE(e.textoLineaReparto(l), QStringLiteral("ZZ"));
        e.usuario().ejecutar(QStringLiteral("UPDATE REPARTOSLINEAS SET PESO = 2 WHERE IDREPARTOSLINEAS = %1").arg(l));
        e.usuario().commitRetaining();
        QCOMPARE(e.textoLineaReparto(l), QStringLiteral("ZZ"));
    }

    // Many lots: the text is cut at 254 characters.
    void listaCortadaA254()
    {
        Escenario e;
        for (int i = 0; i < 20; ++i) {
            const QString n = QStringLiteral("LOTE-LARGO-%1-XXXXXXXX").arg(i, 2, 10, QLatin1Char('0'));
            e.lote(n, 1 + i % 12);
            e.admin(QStringLiteral("UPDATE LOTES SET FECHACADUCIDAD = CAST('1/1/2027' AS DATE) + %1 WHERE NUMEROLOTE = '%2'").arg(i).arg(n));
            e.stock(n, 1);
        }
        const int l = e.linea(e.reparto(), 20);
        QCOMPARE(e.valor(QStringLiteral("SELECT COUNT(*) FROM LOTESLINEAREPARTO WHERE LINEAREPARTO = %1").arg(l)).toInt(), 20);
        const QString t = e.textoLineaReparto(l);
        QCOMPARE(t.size(), 254);
        QVERIFY(t.startsWith(QStringLiteral("LOTE-LARGO-00-XXXXXXXX, LOTE-LARGO-01-XXXXXXXX")));
    }

    // A note of load 7: what the load reserved, per lot over the load, less
    // what the lot already gave to the notes of that load. Twice, the same.
    void procedimientoAlbaranDeReparto()
    {
        Escenario e;
        e.lote(QStringLiteral("A"), 3);
        e.lote(QStringLiteral("B"), 4);
        e.stock(QStringLiteral("A"), 10);
        e.stock(QStringLiteral("B"), 10);
        const int r = e.reparto();
        e.linea(r, 15);
        QList<int> lineas;
        const int alb = e.albaran(r, {8, 7}, &lineas);
        for (int vez = 0; vez < 2; ++vez) {
            e.altaLotes(alb);
            QCOMPARE(e.lotesLineaAlbaran(lineas.at(0)), QStringLiteral("A:8"));
            QCOMPARE(e.lotesLineaAlbaran(lineas.at(1)), QStringLiteral("A:2,B:5"));
            QCOMPARE(e.valor(QStringLiteral("SELECT LOTESASOCIADOS FROM LINEASALBARANVENTA WHERE IDLINEASALBARANVENTA = %1").arg(lineas.at(1))).toString(),
                     QStringLiteral("A, B"));
        }
    }

    // Two customers on one lot of the same load: each note gets its share.
    void procedimientoDosClientesUnLote()
    {
        Escenario e;
        e.lote(QStringLiteral("A"), 3);
        e.stock(QStringLiteral("A"), 10);
        const int r = e.reparto();
        e.linea(r, 5, 0, kArticulo, QString(), 1);
        e.linea(r, 5, 0, kArticulo, QString(), 2);
        QList<int> l1, l2;
        const int a1 = e.albaran(r, {5}, &l1);
        const int a2 = e.albaran(r, {5}, &l2);
        e.altaLotes(a1);
        e.altaLotes(a2);
        QCOMPARE(e.lotesLineaAlbaran(l1.at(0)), QStringLiteral("A:5"));
        QCOMPARE(e.lotesLineaAlbaran(l2.at(0)), QStringLiteral("A:5"));
    }

    // A note outside loads: lots in expiry order from the line's store; a
    // lot goes unavailable only when no stock of it is left anywhere.
    void procedimientoAlbaranSinReparto_data()
    {
        QTest::addColumn<double>("otroAlmacen");   // lot A's stock in another warehouse
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<int>("disponibleA");
        QTest::newRow("lot used up exactly") << 0.0 << 10.0 << "A:10" << 0;
        QTest::newRow("used up here, stock elsewhere") << 4.0 << 10.0 << "A:10" << 1;
        QTest::newRow("used up partly, then the next lot") << 0.0 << 13.0 << "A:10,B:3" << 0;
        QTest::newRow("lot left with stock") << 0.0 << 6.0 << "A:6" << 1;
    }
    void procedimientoAlbaranSinReparto()
    {
        QFETCH(double, otroAlmacen);
        QFETCH(double, cantidad);
        QFETCH(QString, esperado);
        QFETCH(int, disponibleA);
        Escenario e;
        const int a = e.lote(QStringLiteral("A"), 3);
        e.lote(QStringLiteral("B"), 4);
        const int sinFila = e.lote(QStringLiteral("Z"), 1);   // earliest, but no stock in this store
        e.stock(QStringLiteral("A"), 10);
        e.stock(QStringLiteral("B"), 10);
        e.stock(QStringLiteral("Z"), 7, 0, kOtroAlmacen);
        if (otroAlmacen > 0)
            e.stock(QStringLiteral("A"), otroAlmacen, 0, kOtroAlmacen);
        QList<int> lineas;
        const int alb = e.albaran(0, {cantidad}, &lineas);
        e.altaLotes(alb);
        e.altaLotes(alb);
        QCOMPARE(e.lotesLineaAlbaran(lineas.at(0)), esperado);
        QCOMPARE(e.valor(QStringLiteral("SELECT DISPONIBLE FROM LOTES WHERE IDLOTES = %1").arg(a)).toInt(), disponibleA);
        // Stock in another warehouse keeps a lot usable there.
        QCOMPARE(e.valor(QStringLiteral("SELECT DISPONIBLE FROM LOTES WHERE IDLOTES = %1").arg(sinFila)).toInt(), 1);
    }

    // The first upgrade gives the set-aside stock back, and leaves rows
    // without a set-aside quantity as they were; the group is recorded once.
    void actualizacionDevuelveStock()
    {
        Escenario e;
        e.lote(QStringLiteral("A"), 3);
        e.lote(QStringLiteral("B"), 4);
        e.admin(QStringLiteral("INSERT INTO LOTESALMACEN (LOTE, ALMACEN, CANTIDADSTOCK1, CANTIDADALBARANADASTOCK1) VALUES (8001, 1, 5, 3)"));
        e.admin(QStringLiteral("INSERT INTO LOTESALMACEN (LOTE, ALMACEN, CANTIDADSTOCK1, CANTIDADALBARANADASTOCK1) VALUES (8002, 1, 6, NULL)"));
        for (const char *s : {"LOTESALMACEN_DEVOLVER_ALBARANADO", "LOTESALMACEN_ALBARANADO_A_CERO"})
            e.admin(VersionesBD::TextoSentencia(QString::fromLatin1(s)));
        QCOMPARE(e.valor(QStringLiteral("SELECT CANTIDADSTOCK1 FROM LOTESALMACEN WHERE LOTE = 8001")).toDouble(), 8.0);
        QCOMPARE(e.valor(QStringLiteral("SELECT CANTIDADALBARANADASTOCK1 FROM LOTESALMACEN WHERE LOTE = 8001")).toDouble(), 0.0);
        QCOMPARE(e.valor(QStringLiteral("SELECT CANTIDADSTOCK1 FROM LOTESALMACEN WHERE LOTE = 8002")).toDouble(), 6.0);
        QCOMPARE(e.valor(QStringLiteral("SELECT COUNT(*) FROM BDT8 WHERE ALIASNAME = 'CUBALIA' AND VERSION = 14914")).toInt(), 1);
        // The group is made of these statements, the triggers and the
        // procedure in their place.
        const QStringList g = VersionesBD::Grupos().at(0).Sentencias;
        QCOMPARE(g.size(), 8);
        QCOMPARE(g.mid(4, 3), (QStringList{QStringLiteral("REPARTOSLINEAS1"), QStringLiteral("REPARTOSLINEAS2"), QStringLiteral("PR_ALTA_LOTES_RVK")}));
        // A second start runs nothing.
        TDatosSesion s;
        s.AbrirBaseDatosTESELA8(e.ruta(), QStringLiteral("SYSDBA"), QString());
        QTemporaryDir dir;
        QVERIFY(VersionesBD::EjecutarGrupos(s, dir.path()).isEmpty());
    }

    // A database that ran the earlier groups with the former lot walk (here:
    // triggers that allocate nothing, no reservation index) gets the mended
    // triggers and the index from the last group, and only that group runs.
    void grupoNuevoSustituyeLosDisparadores()
    {
        Escenario e;
        e.admin(QStringLiteral("CREATE OR ALTER TRIGGER REPARTOSLINEAS1 FOR REPARTOSLINEAS ACTIVE AFTER INSERT POSITION 0 AS BEGIN END"));
        e.admin(QStringLiteral("CREATE OR ALTER TRIGGER REPARTOSLINEAS2 FOR REPARTOSLINEAS ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN END"));
        e.admin(QStringLiteral("DROP INDEX REPARTOSCABECERAESTADOALMACEN1"));
        e.admin(QStringLiteral("DELETE FROM BDT8 WHERE ALIASNAME = 'CUBALIA' AND VERSION = 261200"));
        e.lote(QStringLiteral("KZ"), 2, kArticuloDoble);
        e.lote(QStringLiteral("KA"), 3, kArticuloDoble);
        e.lote(QStringLiteral("KB"), 4, kArticuloDoble);
        e.stock(QStringLiteral("KZ"), 5, 0);
        e.stock(QStringLiteral("KA"), 2, 60);
        e.stock(QStringLiteral("KB"), 5, 150);
        const int r = e.reparto();
        const int antes = e.linea(r, 3, 90, kArticuloDoble);
        QCOMPARE(e.lotesLinea(antes, true), QString());

        // The module starts while nobody else works on the loads.
        e.reconectar();
        {
            TDatosSesion s;
            s.AbrirBaseDatosTESELA8(e.ruta(), QStringLiteral("SYSDBA"), QString());
            QTemporaryDir dir;
            QCOMPARE(VersionesBD::EjecutarGrupos(s, dir.path()), QList<int>{261200});
            QFile log(QDir(dir.path()).filePath(QStringLiteral("Actualizacion_MODULO_CUBALIA_3.log")));
            const bool hayLog = log.open(QIODevice::ReadOnly);
            QVERIFY2(!hayLog, hayLog ? log.readAll().constData() : "");
            s.BaseDatosTesela8.commit();
        }
        QCOMPARE(e.valor(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'REPARTOSCABECERAESTADOALMACEN1'")).toInt(), 1);
        // The insert trigger allocates, and a change of the earlier line
        // rebuilds its allocation through the update trigger.
        const int nueva = e.linea(e.reparto(), 1, 20, kArticuloDoble);
        QCOMPARE(e.lotesLinea(nueva, true), QStringLiteral("KA:1/20"));
        e.usuario().ejecutar(QStringLiteral("UPDATE REPARTOSLINEAS SET PESO = 1 WHERE IDREPARTOSLINEAS = %1").arg(antes));
        e.usuario().commitRetaining();
        QCOMPARE(e.lotesLinea(antes, true), QStringLiteral("KA:1/40,KB:2/50"));
        QCOMPARE(e.textoLineaReparto(antes), QStringLiteral("KA, KB"));
    }
};

QTEST_GUILESS_MAIN(TstLotes)
#include "tst_lotes.moc"
