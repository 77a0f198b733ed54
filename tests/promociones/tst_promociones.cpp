// Promotions on the tiny stand-in with the module installed: sales lines
// stored through the host's line procedure and the matching procedure, as
// the host user (not the owner), and what the notes and orders hold after;
// the precedence of the four kinds of rows; the refusal of a row of
// quantity 0; the promotion datasets with their defaults, the copies the
// article rows keep of their promotion and the entry checks; the far-future
// end date of new promotions.
#include "core/FechasNegocio.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "promotions/DatosPromociones.h"
#include "promotions/MensajesPromociones.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"

#include <QtTest>

namespace {
// The instant the clock is frozen at. New-promotion defaults derive from it (1 January 2026 and
// FechaFinLejana of this value), so moving it means changing the expectations in nuevaPromocion.
// The sales carry their own dates as text and do not follow it.
const QDateTime kAhora(QDate(2026, 12, 15), QTime(10, 30));
// User id that abrir() puts in the session; nuevaPromocion expects it back in USUARIOALTA.
constexpr int kUsuario = 2;

// Fixed ids far above the seeded data.
constexpr int kIva = 901;
constexpr int kArtA = 9001, kArtG = 9002, kArtH = 9003, kArtB = 9004, kArtDto = 9005, kArtPV = 9006,
              kArtAbierta = 9007, kArtX = 9008, kArtY = 9009, kArtL = 9010, kArtDtoLargo = 9011;
constexpr int kC1 = 9001, kC2 = 9002;
constexpr int kCampania = 9001;
// Ids grow in order of creation, and the precedence tests rely on it: on X the highest-ranked row
// belongs to the lowest of the four ids, so rank has to beat newness, while on Y the newer
// promotion has the higher id.
constexpr int kP1 = 9001, kP2 = 9002, kP3 = 9003, kP4 = 9004, kPLargo = 9005;
// Rows of every rank on article X and two generic ones on Y.
constexpr int kPb = 9011, kPa = 9012, kPd = 9013, kPc = 9014, kPViejaY = 9015, kPNuevaY = 9016;

// Prints a number in its shortest form, so expected texts read 12.5 or 0.05 without trailing
// zeros.
QString numero(double v)
{
    // The comparison is also true for negative zero, which a returned gift at price 0 can produce
    // (-12 x 0) and which would otherwise print as "-0".
    return QString::number(v == 0 ? 0.0 : v, 'g', 12);
}
}

// One database copy serves the whole class, and Qt Test runs the slots in declaration order. Tests
// get isolation by selling on fresh documents; a test that changes the shared promotions has to
// put them back, because later ones count rows or expect the same gifts.
class TstPromociones : public QObject {
    Q_OBJECT
    QString m_ruta;
    // Privileged connection used to build data and change rows behind the application's back.
    FbConexion m_admin;
    FbConexion m_host;   // the host user, as the host runs the matching
    std::shared_ptr<DialogosGuionados> m_dlg;
    // Number of notes and orders created so far, shared by albaran() and pedido().
    int m_documentos = 0;

    // Commits at once because uncommitted rows are invisible to m_host and could hold locks
    // against the sales that follow.
    void admin(const QString &sql)
    {
        m_admin.ejecutar(sql);
        m_admin.commitRetaining();
    }
    // Returns the first column of the first row, read on the host connection. No row and a NULL
    // column both come back as a null QVariant, and precedencia() uses that to recognise a line
    // without a promotion.
    QVariant valor(const QString &sql)
    {
        FbSentencia q(m_host, sql);
        q.abrir();
        const QVariant v = q.siguiente() ? q.valor(0) : QVariant();
        q.cerrar();
        return v;
    }
    // The customer is pasted as raw SQL, so callers pass either an id as text or the word NULL for
    // a generic promotion; code and type are quoted here. Literals with slashes are month first.
    void promocion(int id, const QString &codigo, const QString &cliente, const QString &tipo = QStringLiteral("C"),
                   int descuentos = 0)
    {
        // Each arg() call fills the lowest markers still left, so the order of the chain has to
        // follow the column order: id, campaign, the three texts together, then the discount flag.
        admin(QStringLiteral("INSERT INTO PROMOCIONES (IDPROMOCIONES, CAMPANIA, CODIGO, CLIENTE, FECHA_INICIO, FECHA_FIN, "
                             "PROMOCION_ACTIVA_SN, PROMOCION_TIPO, PROMOCION_POR_DESCUENTOS_SN) "
                             "VALUES (%1, %2, '%3', %4, '1/1/2026', '12/31/2026', 1, '%5', %6)")
                  .arg(id).arg(kCampania).arg(codigo, cliente, tipo).arg(descuentos));
    }
    // The article row carries its own customer, dates and active flag, and those are what the
    // matching goes by: PC-PROP is in force all year, yet its switched-off or out-of-date rows on
    // article A are expected not to match. The defaults agree with the values promocion() writes.
    void promocionado(int promocion, int articulo, double cantidad, int proporcional, const QString &cliente,
                      const QString &inicio = QStringLiteral("1/1/2026"), const QString &fin = QStringLiteral("12/31/2026"),
                      int activa = 1)
    {
        admin(QStringLiteral("INSERT INTO PROMOCIONES_ARTICULOS_PROM (PROMOCION, ARTICULO, CANTIDAD, PROPORCIONAL_SN, "
                             "FECHA_INICIO, FECHA_FIN, CLIENTE, PROMOCION_ACTIVA_SN) VALUES (%1, %2, %3, %4, '%5', '%6', %7, %8)")
                  .arg(promocion).arg(articulo).arg(cantidad).arg(proporcional).arg(inicio, fin, cliente).arg(activa));
    }
    // For a discount promotion the quantity is negative and the percentage sets the price: -1 with
    // 10 % on a line of 200 gives a line of -20. For a plain gift the quantity counts boxes per
    // match.
    void regalo(int promocion, int articulo, double cantidad, double precio, double descuento)
    {
        admin(QStringLiteral("INSERT INTO PROMOCIONES_ARTICULOS_REG (PROMOCION, ARTICULO, CANTIDAD, PRECIO, DESCUENTO, "
                             "FECHA_INICIO, FECHA_FIN) VALUES (%1, %2, %3, %4, %5, '1/1/2026', '12/31/2026')")
                  .arg(promocion).arg(articulo).arg(cantidad).arg(precio).arg(descuento));
    }
    // A new delivery note (or order) of the customer on that day.
    int albaran(int cliente, const QString &fecha = QStringLiteral("12/15/2026 09:00"))
    {
        // The counter is raised before use, so ids run 9001, 9002 and so on. A fresh id per
        // document keeps lineas() from picking up lines of an earlier sale.
        const int id = 9000 + ++m_documentos;
        admin(QStringLiteral("INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, CLIENTE, FECHAALBARAN, ALMACEN) "
                             "VALUES (%1, 1, %2, '%3', 1)").arg(id).arg(cliente).arg(fecha));
        return id;
    }
    // Same as albaran() but with a fixed day, 15 December 2026, which lies inside the validity of
    // the promotions the order tests expect.
    int pedido(int cliente)
    {
        const int id = 9000 + ++m_documentos;
        admin(QStringLiteral("INSERT INTO PEDIDOSVENTA (IDPEDIDOSVENTA, EMPRESA, CLIENTE, FECHAPEDIDO, ALMACEN) "
                             "VALUES (%1, 1, %2, '12/15/2026 09:00', 1)").arg(id).arg(cliente));
        return id;
    }
    // The host stores a line (and runs the matching once), as its user.
    int vender(const QString &procedimiento, int documento, int articulo, double cajas, double precio)
    {
        // The procedure name has to be pasted because an identifier cannot be a bound parameter;
        // the values are bound.
        FbSentencia s(m_host, QStringLiteral("EXECUTE PROCEDURE %1 (:Doc, :Art, :Cajas, :Precio, 0)").arg(procedimiento));
        s.setParametro(QStringLiteral("Doc"), documento);
        s.setParametro(QStringLiteral("Art"), articulo);
        s.setParametro(QStringLiteral("Cajas"), cajas);
        s.setParametro(QStringLiteral("Precio"), precio);
        s.ejecutar();
        // The procedure returns the id of the line sold, not of a gift. precedencia() uses it to
        // look at that line alone.
        const int linea = s.valor(0).toInt();
        // Reached only when the procedure succeeds. If ejecutar() throws, nothing has been
        // committed and the caller has to roll m_host back, as cantidadCeroRechaza() does.
        m_host.commitRetaining();
        return linea;
    }
    // The lines of a document in id order: article, boxes, units per box,
    // units, price, discount, amount, promotion, flag.
    QString lineas(int documento, bool pedido = false)
    {
        // Both queries return the same nine columns in the same order, so one formatter serves
        // notes and orders; they differ in tables and in the name of the units column. The LEFT
        // JOIN keeps lines without a promotion, which an inner join would drop.
        const QString sql = pedido
            ? QStringLiteral("SELECT A.CODIGO, L.CANTIDADCAJAS, L.UNIDADESCAJA, L.CANTIDADPEDIDASTOCK1, L.PRECIO, L.DESCUENTO1, "
                             "L.IMPORTELINEA, P.CODIGO, L.ARTICULO_PROMOCIONADO_SN FROM LINEASPEDIDOVENTA L "
                             "JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO LEFT JOIN PROMOCIONES P ON P.IDPROMOCIONES = L.PROMOCION "
                             "WHERE L.PEDIDOVENTA = %1 ORDER BY L.IDLINEASPEDIDOVENTA")
            : QStringLiteral("SELECT A.CODIGO, L.CANTIDADCAJAS, L.UNIDADESCAJA, L.CANTIDADSTOCK1, L.PRECIO, L.DESCUENTO1, "
                             "L.IMPORTELINEA, P.CODIGO, L.ARTICULO_PROMOCIONADO_SN FROM LINEASALBARANVENTA L "
                             "JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO LEFT JOIN PROMOCIONES P ON P.IDPROMOCIONES = L.PROMOCION "
                             "WHERE L.ALBARANVENTA = %1 ORDER BY L.IDLINEASALBARANVENTA");
        FbSentencia q(m_host, sql.arg(documento));
        q.abrir();
        QStringList r;
        // All nine texts go into a single arg() call, so a percent sign inside a code or name
        // cannot be taken for a marker. A line reads like "PG 2x6=12 a 0 -0% =0 P1/0": 2 boxes of
        // 6, 12 units at price 0, no discount, amount 0, promotion P1, not flagged as the promoted
        // article.
        while (q.siguiente())
            r << QStringLiteral("%1 %2x%3=%4 a %5 -%6% =%7 %8/%9")
                     .arg(q.texto(0), numero(q.doble(1)), numero(q.doble(2)), numero(q.doble(3)), numero(q.doble(4)),
                          numero(q.doble(5)), numero(q.doble(6)), q.esNulo(7) ? QStringLiteral("-") : q.texto(7),
                          q.texto(8));
        q.cerrar();
        // The separator matters to the callers: lineaAlbaran() takes a bar in the expected text as
        // the sign of added lines, and descripciones() splits on it to drop the line sold.
        return r.join(QStringLiteral(" | "));
    }
    // Description of the newest gift line. The flag filter skips the promoted line itself, and the
    // LINEAPUNTOVERDE filter skips a green-dot line, which is stored after the jar and would
    // otherwise be the newest. The note has to contain a gift, since an ordinary line also has
    // flag 0.
    QString descripcionUltima(int albaran)
    {
        return valor(QStringLiteral("SELECT FIRST 1 NOMBREARTICULO FROM LINEASALBARANVENTA WHERE ALBARANVENTA = %1 "
                                    "AND ARTICULO_PROMOCIONADO_SN = 0 AND LINEAPUNTOVERDE IS NULL "
                                    "ORDER BY IDLINEASALBARANVENTA DESC").arg(albaran)).toString();
    }

private slots:
    void initTestCase()
    {
        // Set before any dataset is used, because the defaults of new promotions depend on the
        // current date.
        Reloj::fijar([] { return kAhora; });
        m_ruta = BaseDatosPrueba::copia(QStringLiteral("promociones"));
        // Two connections to the same copy: this one prepares data with full rights, the next one
        // sells with the host user's rights, so a missing grant shows up as a failed sale.
        m_admin.conectar(m_ruta, QStringLiteral("SYSDBA"), QString());
        m_host.conectar(m_ruta, BaseDatosPrueba::kUsuarioHost, BaseDatosPrueba::kClaveHost);
        admin(QStringLiteral("INSERT INTO TABLAIVA (IDTABLAIVA, CODIGO, PORCENTAJEIVA, PORCENTAJERECARGO) VALUES (%1, 'T21', 21, 5.2)").arg(kIva));
        // Long name and units per box are pasted as raw SQL so that NULL can be given; a real long
        // name therefore brings its own quotes.
        const auto articulo = [&](int id, const QString &codigo, const QString &nombre, const QString &largo, const QString &uds) {
            admin(QStringLiteral("INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, NOMBRELARGO, IVA, UNIDADESCAJA) "
                                 "VALUES (%1, '%2', '%3', %4, %5, %6)").arg(id).arg(codigo, nombre, largo).arg(kIva).arg(uds));
        };
        articulo(kArtA, QStringLiteral("PA"), QStringLiteral("CERVEZA A"), QStringLiteral("NULL"), QStringLiteral("24"));
        articulo(kArtG, QStringLiteral("PG"), QStringLiteral("COPA"), QStringLiteral("NULL"), QStringLiteral("6"));
        // The jar has no units per box, and its gift line is expected as 3x1=3, so NULL counts as
        // 1. It is also the gift with a long name, which gives the two-line description.
        articulo(kArtH, QStringLiteral("PH"), QStringLiteral("JARRA"), QStringLiteral("'Jarra de cristal 50 cl'"), QStringLiteral("NULL"));
        articulo(kArtB, QStringLiteral("PB"), QStringLiteral("VINO B"), QStringLiteral("NULL"), QStringLiteral("1"));
        articulo(kArtDto, QStringLiteral("PDTO"), QStringLiteral("DTO"), QStringLiteral("NULL"), QStringLiteral("1"));
        articulo(kArtPV, QStringLiteral("PPV"), QStringLiteral("PUNTO VERDE"), QStringLiteral("NULL"), QStringLiteral("1"));
        articulo(kArtAbierta, QStringLiteral("PAB"), QStringLiteral("REFRESCO"), QStringLiteral("NULL"), QStringLiteral("24"));
        articulo(kArtX, QStringLiteral("PX"), QStringLiteral("AGUA X"), QStringLiteral("NULL"), QStringLiteral("12"));
        articulo(kArtY, QStringLiteral("PY"), QStringLiteral("ZUMO Y"), QStringLiteral("NULL"), QStringLiteral("12"));
        articulo(kArtL, QStringLiteral("PL"), QStringLiteral("LICOR L"), QStringLiteral("NULL"), QStringLiteral("6"));
        // The longest description a gift can get: 50 + line break + 1024.
        articulo(kArtDtoLargo, QStringLiteral("PDL"), QString(50, QLatin1Char('N')),
                 QStringLiteral("'%1'").arg(QString(1024, QLatin1Char('L'))), QStringLiteral("1"));
        // The jar brings its green-dot line.
        admin(QStringLiteral("UPDATE ARTICULOS SET IDARTICULO_PUNTOVERDE = %1, IMPORTE_PUNTOVERDE = 0.05 WHERE IDARTICULOS = %2").arg(kArtPV).arg(kArtH));
        admin(QStringLiteral("INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE) VALUES (%1, 'PC1', 'Bar Uno')").arg(kC1));
        admin(QStringLiteral("INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE) VALUES (%1, 'PC2', 'Bar Dos')").arg(kC2));
        admin(QStringLiteral("INSERT INTO CAMPANIAS (IDCAMPANIAS, CODIGO, NOMBRE) VALUES (%1, 'PRUE', 'Campaña de pruebas')").arg(kCampania));
        // Texts rather than numbers, because the helpers paste the customer straight into the SQL.
        const QString nulo = QStringLiteral("NULL"), c1 = QString::number(kC1);
        // P1: generic, A proportional 5 -> 1 glass. P2: C1 only, A exact 12 -> 3 jars.
        promocion(kP1, QStringLiteral("P1"), nulo);
        // Proportional: 5 boxes earn 1 glass, 12 earn 2, 4 earn none, and a return of 10 earns -2.
        promocionado(kP1, kArtA, 5, 1, nulo);
        regalo(kP1, kArtG, 1, 0, 0);
        promocion(kP2, QStringLiteral("P2"), c1);
        // Exact: the row matches 12 boxes and gives its 3 jars as they stand. C1 buying 12 also
        // satisfies P1, so this pair shows which of the two wins.
        promocionado(kP2, kArtA, 12, 0, c1);
        regalo(kP2, kArtH, 3, 0, 0);
        // P3: discount on B, 10 % of the line.
        promocion(kP3, QStringLiteral("P3"), nulo, QStringLiteral("C"), 1);
        promocionado(kP3, kArtB, 1, 1, nulo);
        regalo(kP3, kArtDto, -1, 0, 10);
        // P4: an open promotion of the soft drink.
        promocion(kP4, QStringLiteral("P4"), nulo, QStringLiteral("A"));
        // No gift row is added, so an order of this article is expected to end with its one line,
        // marked with P4.
        promocionado(kP4, kArtAbierta, 1, 1, nulo);
        // A discount gift with the longest name there is.
        promocion(kPLargo, QStringLiteral("PLARGO"), nulo, QStringLiteral("C"), 1);
        promocionado(kPLargo, kArtL, 1, 1, nulo);
        regalo(kPLargo, kArtDtoLargo, -1, 0, 12.5);
        // Every rank on X (no gifts: only the marks change); two generic
        // proportional rows of different promotions on Y.
        promocion(kPb, QStringLiteral("PB-EXACTA-C1"), c1);
        // The quantities on X are picked so that 6 boxes for C1 satisfy all four rows (exact 6
        // twice, multiples of 3 and of 2), while 9 leaves only the proportional ones and 8 for C2
        // only the generic proportional one.
        promocionado(kPb, kArtX, 6, 0, c1);
        promocion(kPa, QStringLiteral("PA-PROP-C1"), c1);
        promocionado(kPa, kArtX, 3, 1, c1);
        promocion(kPd, QStringLiteral("PD-EXACTA"), nulo);
        promocionado(kPd, kArtX, 6, 0, nulo);
        promocion(kPc, QStringLiteral("PC-PROP"), nulo);
        promocionado(kPc, kArtX, 2, 1, nulo);
        // Rows of A that must never match: switched off, or out of their days.
        promocionado(kPc, kArtA, 1, 1, nulo, QStringLiteral("1/1/2026"), QStringLiteral("12/31/2026"), 0);
        // Starts the day after the sales. With quantity 1 it would match nearly any sale of A if
        // its dates were ignored.
        promocionado(kPc, kArtA, 1, 1, nulo, QStringLiteral("12/16/2026"), QStringLiteral("12/20/2026"));
        // Ends one second before the day of the sales begins, the closest miss on the other side.
        promocionado(kPc, kArtA, 1, 1, nulo, QStringLiteral("1/1/2026"), QStringLiteral("12/14/2026 23:59:59"));
        promocion(kPViejaY, QStringLiteral("PY-VIEJA"), nulo);
        // Six boxes satisfy this row (2) and the one of PY-NUEVA (3) alike, so only the age of the
        // promotions separates them.
        promocionado(kPViejaY, kArtY, 2, 1, nulo);
        promocion(kPNuevaY, QStringLiteral("PY-NUEVA"), nulo);
        promocionado(kPNuevaY, kArtY, 3, 1, nulo);
    }
    void cleanupTestCase()
    {
        m_host.desconectar();
        m_admin.desconectar();
    }
    // A new recorder before each test, because errorAlGrabar() expects exactly one dialog call and
    // must not inherit those of other tests.
    void init() { m_dlg = DialogosGuionados::instalar(); }

    // The check table: each line on a note of its own.
    void lineaAlbaran_data()
    {
        QTest::addColumn<int>("cliente");
        QTest::addColumn<int>("articulo");
        QTest::addColumn<double>("cajas");
        QTest::addColumn<double>("precio");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("esperado");
        const QString hoy = QStringLiteral("12/15/2026 09:00");
        // 12 / 5 = 2.4, whole part 2, so 2 boxes of 6 glasses. The exact row for 12 boxes belongs
        // to C1 and does not apply to C2.
        QTest::newRow("12 cajas, C2: genérica proporcional, 2 copas")
            << kC2 << kArtA << 12.0 << 10.0 << hoy
            << "PA 12x24=288 a 10 -0% =2880 P1/1 | PG 2x6=12 a 0 -0% =0 P1/0";
        // The line keeps its half box (12.5 x 24 = 300 units, amount 3000), but 12.5 / 5 = 2.5
        // still earns 2 glasses: gifts are cut to whole multiples, not rounded.
        QTest::newRow("12,5 cajas, C2: parte entera, 2 copas")
            << kC2 << kArtA << 12.5 << 10.0 << hoy
            << "PA 12.5x24=300 a 10 -0% =3000 P1/1 | PG 2x6=12 a 0 -0% =0 P1/0";
        // P1 would also match and give 2 glasses; the absence of a PG line shows that one
        // promotion is applied, not both. The green dot is 3 jars x 0.05 = 0.15 and carries the
        // promotion too.
        QTest::newRow("12 cajas, C1: la exacta del cliente gana; la jarra trae su punto verde")
            << kC1 << kArtA << 12.0 << 10.0 << hoy
            << "PA 12x24=288 a 10 -0% =2880 P2/1 | PH 3x1=3 a 0 -0% =0 P2/0 | PPV 0x1=3 a 0.05 -0% =0.15 P2/0";
        // Below one whole multiple the line stays unmarked. The switched-off and out-of-date rows
        // of A, with quantity 1, would show here if they matched.
        QTest::newRow("4 cajas: nada") << kC2 << kArtA << 4.0 << 10.0 << hoy << "PA 4x24=96 a 10 -0% =960 -/0";
        // A return takes its gifts back: -10 / 5 = -2, so -2 boxes of 6 and -12 units.
        QTest::newRow("-10 cajas: devolución, -2 copas")
            << kC2 << kArtA << -10.0 << 10.0 << hoy
            << "PA -10x24=-240 a 10 -0% =-2400 P1/1 | PG -2x6=-12 a 0 -0% =0 P1/0";
        // Like 4 boxes, 0 yields a whole part of 0, yet the outcome differs: 0 is an exact
        // multiple of 5, so the line is marked and a gift line of 0 boxes is stored.
        QTest::newRow("0 cajas: múltiplo de todo, 0 copas")
            << kC2 << kArtA << 0.0 << 10.0 << hoy << "PA 0x24=0 a 10 -0% =0 P1/1 | PG 0x6=0 a 0 -0% =0 P1/0";
        // The discount line is worth 10 % of the amount sold: 200 x 10 / 100 = 20, entered as -1
        // at 20.
        QTest::newRow("promoción por descuento: 10 % de 200")
            << kC2 << kArtB << 1.0 << 200.0 << hoy
            << "PB 1x1=1 a 200 -0% =200 P3/1 | PDTO -1x-1=-1 a 20 -0% =-20 P3/0";
        // 2 January 2027, month first. The clock still stands in December 2026, so the miss proves
        // that the date of the note decides, not the current day.
        QTest::newRow("fuera de fechas de la promoción: nada")
            << kC2 << kArtA << 12.0 << 10.0 << QStringLiteral("1/2/2027 09:00") << "PA 12x24=288 a 10 -0% =2880 -/0";
        // The end date is stored as 31 December at midnight, and a note at 23:59:59 that day still
        // matches: the closing day counts whole.
        QTest::newRow("último día, a última hora: aún vale")
            << kC2 << kArtA << 5.0 << 10.0 << QStringLiteral("12/31/2026 23:59:59")
            << "PA 5x24=120 a 10 -0% =1200 P1/1 | PG 1x6=6 a 0 -0% =0 P1/0";
    }
    void lineaAlbaran()
    {
        QFETCH(int, cliente);
        QFETCH(int, articulo);
        QFETCH(double, cajas);
        QFETCH(double, precio);
        QFETCH(QString, fecha);
        QFETCH(QString, esperado);
        const int alb = albaran(cliente, fecha);
        vender(QStringLiteral("PR_HOST_ALTA_LINEA_ALBARAN"), alb, articulo, cajas, precio);
        // Compares every line of the note in one text, so a missing, extra or reordered gift line
        // fails as clearly as a wrong amount.
        QCOMPARE(lineas(alb), esperado);
        // A promotion recomputes the note's total with its gift lines: the
        // note owes its lines' bases and taxes.
        if (esperado.contains(QLatin1Char('|')))
            QCOMPARE(qRound64(valor(QStringLiteral("SELECT IMPORTEALBARAN FROM ALBARANESVENTA WHERE IDALBARANESVENTA = %1").arg(alb)).toDouble() * 100),
                     qRound64(valor(QStringLiteral("SELECT COALESCE(SUM(BASEIMPONIBLE), 0) + COALESCE(SUM(IMPORTEIVA), 0) + COALESCE(SUM(IMPORTERECARGO), 0) FROM LINEASALBARANVENTA "
                                                   "WHERE ALBARANVENTA = %1").arg(alb)).toDouble() * 100));
    }

    // Gift descriptions: short name only, short name and long name on two
    // lines, and the discount text after the longest name there is, whole.
    void descripciones()
    {
        int alb = albaran(kC2);
        vender(QStringLiteral("PR_HOST_ALTA_LINEA_ALBARAN"), alb, kArtA, 5, 1);
        QCOMPARE(descripcionUltima(alb), QStringLiteral("COPA"));
        alb = albaran(kC1);
        // C1 with exactly 12 boxes, so that P2 applies and the gift is the jar, the article with
        // both names.
        vender(QStringLiteral("PR_HOST_ALTA_LINEA_ALBARAN"), alb, kArtA, 12, 1);
        QCOMPARE(descripcionUltima(alb), QStringLiteral("JARRA\r\nJarra de cristal 50 cl"));
        alb = albaran(kC2);
        vender(QStringLiteral("PR_HOST_ALTA_LINEA_ALBARAN"), alb, kArtB, 1, 200);
        QCOMPARE(descripcionUltima(alb), QStringLiteral("DTO  (10,00%)"));
        alb = albaran(kC2);
        vender(QStringLiteral("PR_HOST_ALTA_LINEA_ALBARAN"), alb, kArtL, 2, 50);
        // The whole text is 50 + 2 + 1024 + 10 = 1086 characters; a shorter column or variable
        // anywhere on the way would cut or refuse it.
        QCOMPARE(descripcionUltima(alb), QString(50, QLatin1Char('N')) + QStringLiteral("\r\n") + QString(1024, QLatin1Char('L'))
                                             + QStringLiteral("  (12,50%)"));
        // 12,5 % of 2 boxes x 6 units x 50.
        QCOMPARE(lineas(alb).section(QStringLiteral(" | "), 1), QStringLiteral("PDL -1x-1=-1 a 75 -0% =-75 PLARGO/0"));
    }

    // Customer exact over customer proportional over generic exact over
    // generic proportional, whatever the order of the rows; among equals
    // the newest promotion.
    void precedencia_data()
    {
        QTest::addColumn<int>("cliente");
        QTest::addColumn<int>("articulo");
        QTest::addColumn<double>("cajas");
        QTest::addColumn<QString>("promocion");
        // All four rows on X match 6 boxes, so the winner is decided by rank alone.
        QTest::newRow("(b) exacta del cliente") << kC1 << kArtX << 6.0 << "PB-EXACTA-C1";
        // 9 is not 6, which rules out both exact rows; 9 is a multiple of 3, and the customer's
        // row beats the generic one.
        QTest::newRow("(a) proporcional del cliente") << kC1 << kArtX << 9.0 << "PA-PROP-C1";
        QTest::newRow("(d) exacta genérica") << kC2 << kArtX << 6.0 << "PD-EXACTA";
        // 8 misses the exact 6, and the rows of C1 are out of reach for C2, leaving the generic
        // row of 2.
        QTest::newRow("(c) proporcional genérica") << kC2 << kArtX << 8.0 << "PC-PROP";
        QTest::newRow("(c) por múltiplo, bajo la cantidad no") << kC2 << kArtX << 1.0 << "-";
        QTest::newRow("dos genéricas: la más reciente") << kC2 << kArtY << 6.0 << "PY-NUEVA";
        // One box is below the 5 of P1, so any promotion found here could come only from the three
        // disabled rows of A.
        QTest::newRow("apagada, antes o después de sus días: nunca") << kC2 << kArtA << 1.0 << "-";
    }
    void precedencia()
    {
        QFETCH(int, cliente);
        QFETCH(int, articulo);
        QFETCH(double, cajas);
        QFETCH(QString, promocion);
        const int alb = albaran(cliente);
        const int linea = vender(QStringLiteral("PR_HOST_ALTA_LINEA_ALBARAN"), alb, articulo, cajas, 1);
        // The inner join returns no row when the line has no promotion; valor() then gives a null,
        // shown as "-" below.
        const QVariant p = valor(QStringLiteral("SELECT P.CODIGO FROM LINEASALBARANVENTA L JOIN PROMOCIONES P "
                                                "ON P.IDPROMOCIONES = L.PROMOCION WHERE L.IDLINEASALBARANVENTA = %1").arg(linea));
        QCOMPARE(p.isNull() ? QStringLiteral("-") : p.toString(), promocion);
    }

    // Orders: the quantity procedure adds the gifts; the open procedure only
    // marks the line.
    void lineaPedido()
    {
        int ped = pedido(kC2);
        vender(QStringLiteral("PR_HOST_ALTA_LINEA_PEDIDO"), ped, kArtA, 10, 10);
        QCOMPARE(lineas(ped, true), QStringLiteral("PA 10x24=240 a 10 -0% =2400 P1/1 | PG 2x6=12 a 0 -0% =0 P1/0"));
        // The article belongs to P4, the promotion created with type 'A'. 3 boxes of 24 make 72
        // units, and the expected order has the marked line and nothing after it.
        ped = pedido(kC2);
        vender(QStringLiteral("PR_HOST_ALTA_LINEA_PEDIDO"), ped, kArtAbierta, 3, 10);
        QCOMPARE(lineas(ped, true), QStringLiteral("PAB 3x24=72 a 10 -0% =720 P4/1"));
    }

    // A proportional row of quantity 0 refuses the sale naming the
    // promotion and the article; nothing of the line stays.
    void cantidadCeroRechaza()
    {
        const int alb = albaran(kC2);
        // A normal sale first, giving two lines (5 boxes and 1 glass). They are the state that the
        // refused sale has to leave untouched.
        vender(QStringLiteral("PR_HOST_ALTA_LINEA_ALBARAN"), alb, kArtA, 5, 1);
        const QString antes = lineas(alb);
        admin(QStringLiteral("UPDATE PROMOCIONES_ARTICULOS_PROM SET CANTIDAD = 0 WHERE PROMOCION = %1").arg(kP1));
        // Stays empty if the sale goes through, which makes the check on its text fail.
        QString mensaje;
        try {
            vender(QStringLiteral("PR_HOST_ALTA_LINEA_ALBARAN"), alb, kArtA, 7, 1);
        } catch (const FbError &e) {
            mensaje = e.mensaje();
            // Needed because the failed call left vender() before its commit; the rollback
            // discards any partial work so that the reads below see the settled state.
            m_host.rollbackRetaining();
        }
        // Restored before the checks: a failing QVERIFY2 or QCOMPARE returns from the test at once
        // and would leave P1 with quantity 0, refusing sales in later tests.
        admin(QStringLiteral("UPDATE PROMOCIONES_ARTICULOS_PROM SET CANTIDAD = 5 WHERE PROMOCION = %1").arg(kP1));
        QVERIFY2(mensaje.contains(QStringLiteral("La promoción P1 tiene el artículo PA con cantidad 0")), qPrintable(mensaje));
        QCOMPARE(lineas(alb), antes);
        // Counts the lines through the database file instead of m_host: the two of the first sale
        // and none of the refused one.
        QCOMPARE(BaseDatosPrueba::valorFuera(m_ruta, QStringLiteral("SELECT COUNT(*) FROM LINEASALBARANVENTA WHERE ALBARANVENTA = %1").arg(alb)).toInt(), 2);
    }

    // Every host user runs the three procedures, not only their owner.
    void permisos()
    {
        // In the Firebird system table, privilege 'X' is the right to execute. Three rows mean
        // that each of the three procedures is granted to PUBLIC.
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = 'PUBLIC' AND RDB$PRIVILEGE = 'X' "
                                      "AND RDB$RELATION_NAME IN ('PR_BUSCAR_ART_PROMOCION', 'PR_BUSCAR_ART_PROMOCION_PV', "
                                      "'PR_BUSCAR_ART_PROMO_ABIERTA_PV')")).toInt(), 3);
        const int ped = pedido(kC1);
        // Stores the line through the insert procedure itself, not the host's wrapper, with values
        // by position. The 6 boxes and 2 units per box given here, not the 12 of the article, make
        // the 12 units expected at the end.
        FbSentencia s(m_host, QStringLiteral("EXECUTE PROCEDURE PRINSERTARLINEAPEDIDOVENTA_SP (NULL, 'X', 12, 0, 0, 0, 1, 1, 0, 0, 0, "
                                             "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 2, 0, 0, 'P', NULL, NULL, 0, 0, "
                                             ":Ped, :Art, NULL, 1, NULL, NULL, NULL, NULL, NULL, NULL, 'A', 'NOW', 0, 0, 0, 0, 0)"));
        s.setParametro(QStringLiteral("Ped"), ped);
        s.setParametro(QStringLiteral("Art"), kArtX);
        s.ejecutar();
        const int linea = s.valor(0).toInt();
        // Calls the matching directly with the id the insert returned. Customer C1 with 6 boxes of
        // X leads to PB-EXACTA-C1, which has no gifts, so the order keeps one line.
        FbSentencia m(m_host, QStringLiteral("EXECUTE PROCEDURE PR_BUSCAR_ART_PROMOCION_PV (:Ped, :Linea, 6, :Art, '12/15/2026')"));
        m.setParametro(QStringLiteral("Ped"), ped);
        m.setParametro(QStringLiteral("Linea"), linea);
        m.setParametro(QStringLiteral("Art"), kArtX);
        m.ejecutar();
        // One commit after both calls, so the line and its mark are stored together.
        m_host.commitRetaining();
        QCOMPARE(lineas(ped, true), QStringLiteral("PX 6x2=12 a 1 -0% =12 PB-EXACTA-C1/1"));
    }

    // ---- the datasets

    // A new promotion: type, validity from 1 January to the far-future end,
    // in force, the manufacturer bears it all; trigger-made keys and types.
    void nuevaPromocion()
    {
        TDatosSesion sesion;
        TDatos datos(sesion);
        abrir(datos);
        TDatosPromociones dp(datos);
        dp.AbrirPromociones(kCampania, QStringLiteral("C"));
        // Relative count, because the campaign already holds the promotions made in
        // initTestCase().
        const int antes = dp.tPromociones.NumFilas();
        dp.tPromociones.Append();
        QCOMPARE(dp.tPromociones.Valor(QStringLiteral("FECHA_INICIO")).toDateTime(), QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
        // Checked against the function itself; its actual dates are pinned down in
        // fechaFinLejana_data().
        QCOMPARE(dp.tPromociones.Valor(QStringLiteral("FECHA_FIN")).toDateTime(), FechasNegocio::FechaFinLejana(kAhora));
        QCOMPARE(dp.tPromociones.Valor(QStringLiteral("PROMOCION_TIPO")).toString(), QStringLiteral("C"));
        QCOMPARE(dp.tPromociones.Valor(QStringLiteral("PROMOCION_ACTIVA_SN")).toInt(), 1);
        QCOMPARE(dp.tPromociones.Valor(QStringLiteral("PORCENTAJE_PARTICIPA_FABRICANTE")).toDouble(), 100.0);
        dp.tPromociones.SetValor(QStringLiteral("CODIGO"), QStringLiteral("NUEVA"));
        dp.tPromociones.Post();
        QCOMPARE(dp.tPromociones.NumFilas(), antes + 1);
        // The dataset is still on the row just posted and already holds the key made by the
        // trigger.
        const int id = dp.tPromociones.Valor(QStringLiteral("IDPROMOCIONES")).toInt();
        QCOMPARE(BaseDatosPrueba::valorFuera(m_ruta, QStringLiteral("SELECT CAMPANIA || '/' || USUARIOALTA FROM PROMOCIONES WHERE IDPROMOCIONES = %1").arg(id)).toString(),
                 QStringLiteral("%1/%2").arg(kCampania).arg(kUsuario));
        // isql-style: key and type left to the trigger.
        admin(QStringLiteral("INSERT INTO PROMOCIONES (CAMPANIA, CODIGO) VALUES (%1, 'SIN-ID')").arg(kCampania));
        // TRIM is there because the two literals differ in length and the shorter can come back
        // padded to four characters.
        QCOMPARE(valor(QStringLiteral("SELECT PROMOCION_TIPO || '/' || TRIM(IIF(IDPROMOCIONES > 0, 'id', 'nulo')) FROM PROMOCIONES WHERE CODIGO = 'SIN-ID'")).toString(),
                 QStringLiteral("C/id"));
    }

    // Switching a promotion off, moving its end or its customer reaches all
    // its article rows at once, and the next sale sees it.
    void copiasAlGrabarPromocion()
    {
        TDatosSesion sesion;
        TDatos datos(sesion);
        abrir(datos);
        TDatosPromociones dp(datos);
        dp.AbrirPromociones(kCampania, QStringLiteral("C"));
        // Sets the current row to P1; the later Edit() and Post() pairs all work on it without
        // locating it again.
        QVERIFY(dp.tPromociones.Localizar(QStringLiteral("IDPROMOCIONES"), kP1));
        dp.tPromociones.Edit();
        dp.tPromociones.SetValor(QStringLiteral("PROMOCION_ACTIVA_SN"), 0);
        dp.tPromociones.Post();
        // Both kinds of article rows have to lose their active flag, since the matching goes by
        // the copy in the row. Reading through the file shows that Post() has already committed.
        QCOMPARE(BaseDatosPrueba::valorFuera(m_ruta, QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES_ARTICULOS_PROM WHERE PROMOCION = %1 AND PROMOCION_ACTIVA_SN = 1").arg(kP1)).toInt(), 0);
        QCOMPARE(BaseDatosPrueba::valorFuera(m_ruta, QStringLiteral("SELECT COUNT(*) FROM PROMOCIONES_ARTICULOS_REG WHERE PROMOCION = %1 AND PROMOCION_ACTIVA_SN = 1").arg(kP1)).toInt(), 0);
        int alb = albaran(kC2);
        // 10 boxes would earn C2 two glasses from P1; nothing else in the data matches, so a plain
        // line proves the switch-off reached the matching.
        vender(QStringLiteral("PR_HOST_ALTA_LINEA_ALBARAN"), alb, kArtA, 10, 1);
        QCOMPARE(lineas(alb), QStringLiteral("PA 10x24=240 a 1 -0% =240 -/0"));

        // Back on, but for C1 only and ending yesterday.
        dp.tPromociones.Edit();
        dp.tPromociones.SetValor(QStringLiteral("PROMOCION_ACTIVA_SN"), 1);
        dp.tPromociones.SetValor(QStringLiteral("CLIENTE"), kC1);
        dp.tPromociones.Post();
        // P1 has a single promoted row, so the minimum is its customer.
        QCOMPARE(BaseDatosPrueba::valorFuera(m_ruta, QStringLiteral("SELECT MIN(CLIENTE) FROM PROMOCIONES_ARTICULOS_PROM WHERE PROMOCION = %1").arg(kP1)).toInt(), kC1);
        alb = albaran(kC2);
        vender(QStringLiteral("PR_HOST_ALTA_LINEA_ALBARAN"), alb, kArtA, 10, 1);
        QCOMPARE(lineas(alb), QStringLiteral("PA 10x24=240 a 1 -0% =240 -/0"));
        dp.tPromociones.Edit();
        dp.tPromociones.SetValor(QStringLiteral("FECHA_FIN"), QDateTime(QDate(2026, 12, 14), QTime(0, 0)));
        dp.tPromociones.Post();
        // Sold to C1 this time. The row now belongs to that customer, so a plain line can be due
        // only to the end date.
        alb = albaran(kC1);
        vender(QStringLiteral("PR_HOST_ALTA_LINEA_ALBARAN"), alb, kArtA, 10, 1);
        QCOMPARE(lineas(alb), QStringLiteral("PA 10x24=240 a 1 -0% =240 -/0"));

        // As it was.
        dp.tPromociones.Edit();
        // A null customer makes the promotion generic again. Leaving it on C1 would also raise the
        // count of own rows in promocionesCliente().
        dp.tPromociones.SetValor(QStringLiteral("CLIENTE"), QVariant());
        dp.tPromociones.SetValor(QStringLiteral("FECHA_FIN"), QDateTime(QDate(2026, 12, 31), QTime(0, 0)));
        dp.tPromociones.Post();
        alb = albaran(kC2);
        vender(QStringLiteral("PR_HOST_ALTA_LINEA_ALBARAN"), alb, kArtA, 10, 1);
        QCOMPARE(lineas(alb), QStringLiteral("PA 10x24=240 a 1 -0% =240 P1/1 | PG 2x6=12 a 0 -0% =0 P1/0"));
    }

    // The article rows take their copies from the promotion they were
    // opened for; a discount gift is stored negative; the entry checks
    // refuse a proportional 0 and a discount out of 0-100.
    void filasDeArticulos()
    {
        TDatosSesion sesion;
        TDatos datos(sesion);
        abrir(datos);
        TDatosPromociones dp(datos);
        // Puts a stale end date in the row behind the dataset's back, to be corrected by the next
        // Post().
        admin(QStringLiteral("UPDATE PROMOCIONES_ARTICULOS_PROM SET FECHA_FIN = '1/1/2020' WHERE PROMOCION = %1").arg(kP3));
        dp.AbrirArticulosPromocionados(kP3);
        QCOMPARE(dp.tArticulosPromocionados.NumFilas(), 1);
        dp.tArticulosPromocionados.Edit();
        // Only the quantity is edited, yet the end date read afterwards is that of the promotion:
        // posting any change copies the promotion's values again.
        dp.tArticulosPromocionados.SetValor(QStringLiteral("CANTIDAD"), 2.0);
        dp.tArticulosPromocionados.Post();
        QCOMPARE(BaseDatosPrueba::valorFuera(m_ruta, QStringLiteral("SELECT FECHA_FIN FROM PROMOCIONES_ARTICULOS_PROM WHERE PROMOCION = %1").arg(kP3)).toDateTime(),
                 QDateTime(QDate(2026, 12, 31), QTime(0, 0)));

        dp.tArticulosPromocionados.Append();
        QCOMPARE(dp.tArticulosPromocionados.Valor(QStringLiteral("PROMOCION")).toInt(), kP3);
        QCOMPARE(dp.tArticulosPromocionados.Valor(QStringLiteral("PROPORCIONAL_SN")).toInt(), 1);
        dp.tArticulosPromocionados.SetValor(QStringLiteral("ARTICULO"), kArtG);
        dp.tArticulosPromocionados.SetValor(QStringLiteral("CANTIDAD"), 0.0);
        QVERIFY_THROWS_EXCEPTION(ErrorCubalia, dp.tArticulosPromocionados.Post());
        // A refused Post() leaves the row open, so the same entry is corrected and posted below
        // instead of being typed again.
        QVERIFY(dp.tArticulosPromocionados.Editando());
        dp.tArticulosPromocionados.SetValor(QStringLiteral("PROPORCIONAL_SN"), 0);
        dp.tArticulosPromocionados.Post();   // an exact 0 blocks nothing

        // Discount promotion: 3 is stored as -3 and stays -3.
        dp.AbrirArticulosRegalados(kP3);
        dp.tArticulosRegalados.Append();
        dp.tArticulosRegalados.SetValor(QStringLiteral("ARTICULO"), kArtG);
        dp.tArticulosRegalados.SetValor(QStringLiteral("CANTIDAD"), 3.0);
        // Above the upper limit. The same pending row is then tried with 0 and accepted with 5: in
        // a discount promotion 0 % is refused too.
        dp.tArticulosRegalados.SetValor(QStringLiteral("DESCUENTO"), 150.0);
        QVERIFY_THROWS_EXCEPTION(ErrorCubalia, dp.tArticulosRegalados.Post());
        dp.tArticulosRegalados.SetValor(QStringLiteral("DESCUENTO"), 0.0);
        QVERIFY_THROWS_EXCEPTION(ErrorCubalia, dp.tArticulosRegalados.Post());
        dp.tArticulosRegalados.SetValor(QStringLiteral("DESCUENTO"), 5.0);
        dp.tArticulosRegalados.Post();
        const int id = dp.tArticulosRegalados.Valor(QStringLiteral("IDPROMOCIONESARTICULOS_REG")).toInt();
        const QString cantidad = QStringLiteral("SELECT CANTIDAD FROM PROMOCIONES_ARTICULOS_REG WHERE IDPROMOCIONESARTICULOS_REG = %1").arg(id);
        QCOMPARE(BaseDatosPrueba::valorFuera(m_ruta, cantidad).toDouble(), -3.0);
        // A second Post() with the quantity untouched. Simply negating it on every save would turn
        // -3 back into 3.
        dp.tArticulosRegalados.Edit();
        dp.tArticulosRegalados.SetValor(QStringLiteral("PRECIO"), 1.0);
        dp.tArticulosRegalados.Post();
        QCOMPARE(BaseDatosPrueba::valorFuera(m_ruta, cantidad).toDouble(), -3.0);
        // Removed so that P3 keeps its one gift at 10 %; promocionesCliente() expects that
        // discount on every row of P3.
        dp.tArticulosRegalados.Delete();

        // Not a discount promotion: the sign is left alone, 0 % is fine.
        dp.AbrirArticulosRegalados(kP2);
        dp.tArticulosRegalados.Append();
        dp.tArticulosRegalados.SetValor(QStringLiteral("ARTICULO"), kArtG);
        dp.tArticulosRegalados.SetValor(QStringLiteral("CANTIDAD"), 3.0);
        dp.tArticulosRegalados.Post();
        const int otro = dp.tArticulosRegalados.Valor(QStringLiteral("IDPROMOCIONESARTICULOS_REG")).toInt();
        QCOMPARE(BaseDatosPrueba::valorFuera(m_ruta, QStringLiteral("SELECT CANTIDAD FROM PROMOCIONES_ARTICULOS_REG WHERE IDPROMOCIONESARTICULOS_REG = %1").arg(otro)).toDouble(), 3.0);
        // Removed because a second gift on P2 would add a fourth own row for C1 in
        // promocionesCliente().
        dp.tArticulosRegalados.Delete();
        dp.AbrirArticulosPromocionados(kP3);
        QVERIFY(dp.tArticulosPromocionados.Localizar(QStringLiteral("ARTICULO"), kArtG));
        dp.tArticulosPromocionados.Delete();
        dp.tArticulosPromocionados.Cerrar();   // a delete commits when the dataset closes
        // Undoes the 2.0 set above. The UPDATE covers all rows of P3, so it would collide with the
        // deleted one if that delete were still uncommitted.
        admin(QStringLiteral("UPDATE PROMOCIONES_ARTICULOS_PROM SET CANTIDAD = 1 WHERE PROMOCION = %1").arg(kP3));
    }

    // A post the database refuses: the plain message, the row still in edit.
    void errorAlGrabar()
    {
        TDatosSesion sesion;
        TDatos datos(sesion);
        abrir(datos);
        TDatosPromociones dp(datos);
        dp.AbrirPromociones(kCampania, QStringLiteral("C"));
        QVERIFY(dp.tPromociones.Localizar(QStringLiteral("IDPROMOCIONES"), kP2));
        dp.tPromociones.Edit();
        // A promotion without a campaign passes the entry checks and is refused by the database,
        // which is the path under test.
        dp.tPromociones.SetValor(QStringLiteral("CAMPANIA"), QVariant());
        // AbortoSilencioso, not ErrorCubalia: the message has already gone out through the dialog,
        // recorded once in m_dlg, so the exception only stops the operation.
        QVERIFY_THROWS_EXCEPTION(AbortoSilencioso, dp.tPromociones.Post());
        QVERIFY(dp.tPromociones.Editando());
        QCOMPARE(m_dlg->llamadas.size(), 1);
        QVERIFY(m_dlg->llamadas.at(0).texto.startsWith(QStringLiteral("tPromocionesPostError  ")));
        QVERIFY(m_dlg->llamadas.at(0).texto.contains(QStringLiteral("CAMPANIA")));
        // Drops the null campaign, leaving P2 as it was before the session goes away.
        dp.tPromociones.Cancel();
    }

    // The customer's view: own and generic promotions, one row per pair.
    void promocionesCliente()
    {
        TDatosSesion sesion;
        TDatos datos(sesion);
        abrir(datos);
        TDatosPromociones dp(datos);
        dp.AbrirPromocionesCliente(kC1);
        // Each row raises one of the two counters, chosen by its PROMOCION_GENERICA flag. Along
        // the way every row of P3 has to show its 10 % discount.
        int propias = 0, genericas = 0;
        for (int f = 0; f < dp.qPromocionesCliente.NumFilas(); ++f) {
            dp.qPromocionesCliente.IrA(f);
            const QString codigo = dp.qPromocionesCliente.Valor(QStringLiteral("CODIGOPROMOCION")).toString();
            (dp.qPromocionesCliente.Valor(QStringLiteral("PROMOCION_GENERICA")).toInt() == 1 ? genericas : propias)++;
            QVERIFY(codigo != QLatin1String("P3") || dp.qPromocionesCliente.Valor(QStringLiteral("DESCUENTOREGALO")).toDouble() == 10.0);
        }
        // The two promotions on X count although they have no gift row, so the view must not
        // require one.
        QCOMPARE(propias, 3);   // P2 with its jar, and the two rows of X for C1
        // A lower bound, met by P1, P3, P4, PLARGO, PD-EXACTA, PC-PROP, PY-VIEJA and PY-NUEVA.
        QVERIFY(genericas >= 8);
        // C2 has no promotion of its own, so a row not marked generic would be one that leaked
        // from another customer.
        dp.AbrirPromocionesCliente(kC2);
        for (int f = 0; f < dp.qPromocionesCliente.NumFilas(); ++f) {
            dp.qPromocionesCliente.IrA(f);
            QCOMPARE(dp.qPromocionesCliente.Valor(QStringLiteral("PROMOCION_GENERICA")).toInt(), 1);
        }
    }

    // Deleting a promotion takes its article rows with it.
    void borrarPromocion()
    {
        admin(QStringLiteral("INSERT INTO PROMOCIONES (IDPROMOCIONES, CAMPANIA, CODIGO) VALUES (9090, %1, 'BORRAR')").arg(kCampania));
        // One row in each child table, so that the sum checked below covers both.
        promocionado(9090, kArtA, 1, 1, QStringLiteral("NULL"));
        regalo(9090, kArtG, 1, 0, 0);
        // Plain SQL with no dataset involved, so the removal of the article rows has to come from
        // the database itself.
        admin(QStringLiteral("DELETE FROM PROMOCIONES WHERE IDPROMOCIONES = 9090"));
        // RDB$DATABASE holds exactly one row, which makes it a handy source for a query that only
        // adds two subqueries.
        QCOMPARE(valor(QStringLiteral("SELECT (SELECT COUNT(*) FROM PROMOCIONES_ARTICULOS_PROM WHERE PROMOCION = 9090) + "
                                      "(SELECT COUNT(*) FROM PROMOCIONES_ARTICULOS_REG WHERE PROMOCION = 9090) FROM RDB$DATABASE")).toInt(), 0);
    }

    // The end of validity of new promotions, bonus and commission rules.
    void fechaFinLejana_data()
    {
        QTest::addColumn<QDateTime>("ahora");
        QTest::addColumn<QDateTime>("esperada");
        // The expected dates fit five times the days counted from 30 December 1899: 15 December
        // 2026 is day 46371, and 5 x 46371 = 231855 is 17 October 2534.
        QTest::newRow("medianoche") << QDateTime(QDate(2026, 12, 15), QTime(0, 0)) << QDateTime(QDate(2534, 10, 17), QTime(0, 0));
        // Half a day is multiplied as well: 5 x 0.5 = 2.5 days more than at midnight, hence the
        // 19th at 12:00.
        QTest::newRow("mediodía: la fracción también") << QDateTime(QDate(2026, 12, 15), QTime(12, 0)) << QDateTime(QDate(2534, 10, 19), QTime(12, 0));
        // Day 36526, and 5 x 36526 = 182630 is 8 January 2400.
        QTest::newRow("año 2000") << QDateTime(QDate(2000, 1, 1), QTime(0, 0)) << QDateTime(QDate(2400, 1, 8), QTime(0, 0));
        QTest::newRow("pasado el último día posible")
            << QDateTime(QDate(3600, 1, 1), QTime(0, 0)) << QDateTime(QDate(9999, 12, 29), QTime(23, 59, 59));
        // The day count is negative here, so multiplying would go further back; the result is the
        // same ceiling as for dates too far ahead.
        QTest::newRow("antes del día cero") << QDateTime(QDate(1800, 1, 1), QTime(0, 0)) << QDateTime(QDate(9999, 12, 29), QTime(23, 59, 59));
    }
    // Passes the instant as an argument, so the frozen clock plays no part.
    void fechaFinLejana()
    {
        QFETCH(QDateTime, ahora);
        QFETCH(QDateTime, esperada);
        QCOMPARE(FechasNegocio::FechaFinLejana(ahora), esperada);
    }

private:
    // Opens an application session on the test copy with the credentials of m_host, so the
    // datasets work under the host user's rights. It has to run before a TDatosPromociones built
    // on the same TDatos opens anything.
    void abrir(TDatos &datos)
    {
        ParametrosSesion p;
        p.EmpresaActual = 1;
        p.GrupoEmpresasActual = 1;
        p.RutaBaseDatos = m_ruta;
        p.IdUsuarioConectado = kUsuario;
        p.UsuarioConectado = BaseDatosPrueba::kUsuarioHost;
        p.ClaveUsuarioConectado = BaseDatosPrueba::kClaveHost;
        // The parameters go in first, because opening the database takes its path and user from
        // them.
        datos.GuardarParametros(p);
        QVERIFY(datos.AbrirBaseDeDatos());
    }
};

// Builds a main() with a QCoreApplication, enough here because dialogs are answered by the
// installed script and no window is created.
QTEST_GUILESS_MAIN(TstPromociones)
#include "tst_promociones.moc"
