/*
 * Seeds one past month with customers, articles, notes, bonuses, conditions and maker records for
 * Damm and Heineken. A single object runs the steps in a fixed order and remembers the ids the
 * database hands out, keyed by the demo's own codes, so that later steps can refer to earlier
 * rows. Dates hang from the first day of the demo month, and amounts are worked out per line and
 * then added up into the note. The whole seeding is skipped when its first customer already
 * exists, and is committed once at the end.
 */
#include "host/SembradoDamm.h"
#include "db/FbCliente.h"

#include <QDateTime>
#include <QHash>
#include <QVariant>
#include <QVector>
#include <cmath>

namespace SembradoDamm {
namespace {
// These are FABRICANTES ids and must match the makers already in the database; articulos() also
// writes them as the brand id.
constexpr int kDamm = 2, kHeineken = 3;
// Campaign and promotion of the Damm notes: clear of the demo's own ids
// (1 to 7) and of what a user adds after them for a long while.
constexpr int kPromocion = 801;

// Rounds to two decimals, halves away from zero, so a return rounds like the sale it mirrors:
// 8.6184 gives 8.62 and -8.6184 gives -8.62.
double centimos(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// Values go to the question marks by position, counted from 0. A list must follow the order and
// number of the marks in its SQL, as nothing here checks it.
void fijar(FbSentencia &s, const QVector<QVariant> &valores)
{
    for (int i = 0; i < valores.size(); ++i)
        s.setParametro(i, valores.at(i));
}

// For statements run once. Inserts repeated in a loop keep their own FbSentencia and call fijar()
// on it instead.
void ejecutar(FbConexion &c, const QString &sql, const QVector<QVariant> &valores = {})
{
    FbSentencia s(c, sql);
    fijar(s, valores);
    s.ejecutar();
}

// An insert with RETURNING of its key.
int alta(FbConexion &c, const QString &sql, const QVector<QVariant> &valores)
{
    // The key is read from column 0 after the execution, so the SQL must return the id as its
    // first column.
    FbSentencia s(c, sql);
    fijar(s, valores);
    s.ejecutar();
    return s.valor(0).toInt();
}

// An empty nif, cp, telefono2 or email is stored as null; the other texts are written as they
// stand.
struct ClienteDemo {
    QString codigo, nombre, razon, nif, direccion, localidad, cp, telefono1, telefono2, email;
    int tipo;            // TIPOSCLIENTES id
    QDate alta;
    QDate modificado;    // null: never modified
};

// litros is the content of one unit, which for a keg is the whole keg. A precio of 0 means that
// the article gets no tariff rows.
struct ArticuloDemo {
    QString codigo, nombre, partNumber, referencia, tipo;
    int fabricante;
    bool barril;
    double litros, unidadesCaja, precio, coste;
};

// Negative units are goods coming back. descuento1 is a percentage, so 100 makes the line free
// whatever its price.
struct LineaDemo {
    QString articulo;
    double unidades;          // stock 1 (kegs for a keg)
    double precio, descuento1;
    int promocion;            // 0 none, 1 promoted article, 2 gift of the promotion
    QString devolucion;
};

// numero must be unique in the list and not just within a customer, because the line ids are later
// looked up by it.
struct AlbaranDemo {
    QString cliente;
    int numero;
    QDateTime fecha;
    int enviado;              // XML_ENVIADO_SN
    QVector<LineaDemo> lineas;
};

class Sembrador {
public:
    Sembrador(FbConexion &c, const QDate &hoy) : m_c(c), m_hoy(hoy), m_mes(MesDemo(hoy)) {}

    // The order matters. clientes() needs the national type, albaranes() needs the series,
    // customers, articles and promotion, and bonificacion() needs the line ids of the notes. A
    // QHash gives 0 for a code it does not hold, so a step moved too early would pass id 0 instead
    // of stopping by itself.
    void todo()
    {
        partNumbers();
        tipoNacional();
        serie();
        clientes();
        articulos();
        promocion();
        albaranes();
        bonificacion();
        condiciones();
        registros();
        perfilesHeineken();
    }

private:
    FbConexion &m_c;
    QDate m_hoy, m_mes;
    int m_serie = 0, m_tipoNacional = 0;
    // Ids by code, filled by clientes() and articulos(). The two maps below keep the demo data
    // itself, so that names, prices and litres need not be read back from the database.
    QHash<QString, int> m_clientes, m_articulos;
    QHash<QString, ArticuloDemo> m_datosArticulos;
    QHash<QString, ClienteDemo> m_datosClientes;
    QHash<int, int> m_lineas;   // line id by note number x 100 + line number

    // Days count from 1, hence the subtraction: dia(1, 0) is midnight on the first and dia(4, 9,
    // 15) is the fourth at 09:15. A day past the end of the month runs on into the next.
    QDateTime dia(int d, int h = 9, int m = 0) const { return QDateTime(m_mes.addDays(d - 1), QTime(h, m)); }

    // The demo's own articles of both makers get a part number from their code.
    void partNumbers()
    {
        // Code 1234 becomes part number 81234. The null test leaves part numbers that are already
        // filled in untouched.
        ejecutar(m_c, QStringLiteral("UPDATE ARTICULOS SET PARTNUMBER = '8' || CODIGO WHERE FABRICANTE = ? AND PARTNUMBER IS NULL"), {kDamm});
        // The supplier reference is set by the same statement, so it is replaced just on the rows
        // whose part number was null.
        ejecutar(m_c, QStringLiteral("UPDATE ARTICULOS SET PARTNUMBER = 'HK' || CODIGO, REFERENCIAPROVEEDOR = 'H-' || CODIGO "
                                     "WHERE FABRICANTE = ? AND PARTNUMBER IS NULL"), {kHeineken});
        // A four-character code, as the simplified file names the maker.
        ejecutar(m_c, QStringLiteral("UPDATE FABRICANTES SET CODIGO = 'DAMM' WHERE IDFABRICANTES = ? AND CODIGO = 'M2'"), {kDamm});
        // The old code is part of the condition, so a maker that has been given another code keeps
        // it.
        ejecutar(m_c, QStringLiteral("UPDATE FABRICANTES SET CODIGO = 'HEIN' WHERE IDFABRICANTES = ? AND CODIGO = 'M3'"), {kHeineken});
    }

    // Damm's national chains are the customers of type "10".
    void tipoNacional()
    {
        FbSentencia q(m_c, QStringLiteral("SELECT IDTIPOSCLIENTES FROM TIPOSCLIENTES WHERE CODIGO = '10'"));
        q.abrir();
        // An existing type is reused whatever its name, which avoids a second row with code 10.
        // The id is kept for the customer of the national chain.
        if (q.siguiente()) {
            m_tipoNacional = int(q.entero(0));
            return;
        }
        q.cerrar();
        m_tipoNacional = alta(m_c, QStringLiteral("INSERT INTO TIPOSCLIENTES (IDTIPOSCLIENTES, CODIGO, NOMBRE, GRUPOEMPRESAS) "
                                                  "VALUES (GEN_ID(GENIDTIPOSCLIENTES, 1), '10', 'Cadena nacional', 1) "
                                                  "RETURNING IDTIPOSCLIENTES"),
                              {});
    }

    // The notes go in the company's series of that year.
    void serie()
    {
        // MIN over no rows still returns one row, holding null. That is why the null test is
        // needed as well as siguiente(); in either case series 1 is the fallback.
        FbSentencia q(m_c, QStringLiteral("SELECT MIN(IDSERIESDOCUMENTOS) FROM SERIESDOCUMENTOS WHERE EMPRESA = 1 AND EJERCICIO = ? "
                                          "AND ALBARANVENTASN = 1"));
        // The year is that of the demo month, not of today: run in March 2026 the notes fall in
        // February 2024, so a series of 2024 is wanted.
        q.setParametro(0, m_mes.year());
        q.abrir();
        m_serie = q.siguiente() && !q.esNulo(0) ? int(q.entero(0)) : 1;
    }

    void clientes()
    {
        // A date well before the demo month. Against it stand 900011, created on the 3rd of the
        // month, and 900012, modified on the 15th, so the data holds a new, a changed and an
        // unchanged customer.
        const QDate antes(m_mes.year() - 1, 3, 1);
        // The rows are uneven: one has no tax number, one no postcode, one a postcode of six
        // digits, one a very long e-mail and one a line break in its address. Evening them out
        // would take those cases out of the demo.
        const QVector<ClienteDemo> lista = {
            // Damm
            {QStringLiteral("900001"), QStringLiteral("Cervecería La Muñeca"), QStringLiteral("La Muñeca Hostelería, S.L."),
             QStringLiteral("B47000011"), QStringLiteral("C/ Cigüeña 4"), QStringLiteral("Valladolid"), QStringLiteral("470010"),
             QStringLiteral("983 100 200"), QString(), QStringLiteral("pedidos@lamuneca.example.com"), 1, antes, QDate()},
            {QStringLiteral("900002"), QStringLiteral("Restaurante Peñafiel"), QStringLiteral("Asador Peñafiel, S.C."), QString(),
             QStringLiteral("Plaza del Coso 1"), QStringLiteral("Peñafiel"), QStringLiteral("47300"), QStringLiteral("983 880 011"),
             QStringLiteral("600 111 222"),
             QStringLiteral("reservas.comidas.y.cenas.de.empresa@asadorpenafiel.example.com"), 3, antes, QDate()},
            {QStringLiteral("900003"), QStringLiteral("Grupo Cañas y Tapas"), QStringLiteral("Cañas y Tapas Restauración, S.A."),
             QStringLiteral("A28000033"), QStringLiteral("Avda. de Madrid 80"), QStringLiteral("Valladolid"), QString(),
             QStringLiteral("915 000 333"), QString(), QString(), m_tipoNacional, antes, QDate()},
            // Heineken
            {QStringLiteral("900011"), QStringLiteral("Bar Ñandú"), QStringLiteral("Ñandú Hostelería, S.L."), QStringLiteral("B47000111"),
             QStringLiteral("Avenida de la Constitución 12\r\nBajo"), QStringLiteral("Tordesillas"), QStringLiteral("47100"),
             QStringLiteral("983 770 111"), QString(), QString(), 1, m_mes.addDays(2), QDate()},
            {QStringLiteral("900012"), QStringLiteral("Mesón El Álamo"), QStringLiteral("El Álamo, C.B."), QStringLiteral("E47000122"),
             QStringLiteral("C/ Real 9"), QStringLiteral("Simancas"), QStringLiteral("47130"), QStringLiteral("983 590 122"), QString(),
             QString(), 4, antes, m_mes.addDays(14)},
            {QStringLiteral("900013"), QStringLiteral("Hotel Triana"), QStringLiteral("Hoteles Triana, S.A."), QStringLiteral("A47000133"),
             QStringLiteral("Paseo de Zorrilla 100"), QStringLiteral("Valladolid"), QStringLiteral("47006"), QStringLiteral("983 330 133"),
             QString(), QString(), 5, antes, QDate()},
        };
        // Route, zone, agent, tariff 2 and the other fixed values are ids that must already exist
        // in the host's tables.
        FbSentencia s(m_c, QStringLiteral(
            "INSERT INTO CLIENTES (IDCLIENTES, CODIGO, NOMBRE, RAZONSOCIAL, NIF, DIRECCION, LOCALIDAD, CODIGOPOSTAL, PROVINCIA, PAIS, "
            "TELEFONO1, TELEFONO2, EMAIL1, RIESGOCONCEDIDO, BLOQUEADO_SN, FECHAALTACLIENTE, RUTA, ZONA, TIPOCLIENTE, GRUPOCLIENTES, "
            "AGENTEVENTA, REGIMENIVA, TARIFA, FORMAPAGO, CARTERA, GRUPOEMPRESAS, FECHAALTA, FECHAMODIFICACION, USUARIOALTA) "
            "VALUES (GEN_ID(GENIDCLIENTES, 1), ?, ?, ?, ?, ?, ?, ?, 'Valladolid', 'España', ?, ?, ?, 3000, 0, ?, 1, 1, ?, 1, 1, 1, 2, 2, 1, 1, "
            "?, ?, 1) RETURNING IDCLIENTES"));
        // Each customer gets one delivery address, coded 01 and marked as the main one, which
        // repeats the address of the customer's record.
        FbSentencia dir(m_c, QStringLiteral(
            "INSERT INTO DIRECCIONESENVIO (IDDIRECCIONESENVIO, CLIENTE, CODIGO, NOMBRE, PRINCIPALSN, DIRECCION, LOCALIDAD, "
            "CODIGOPOSTAL, PROVINCIA, RUTA, ZONA) VALUES (GEN_ID(GENIDDIRECCIONESENVIO, 1), ?, '01', ?, 1, ?, ?, ?, 'Valladolid', 1, 1)"));
        for (const ClienteDemo &k : lista) {
            const auto nulo = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };
            // The creation date goes in twice, as the customer's own date and as the record's,
            // both at 09:00. A change is stamped at 12:00, and an unset date becomes null.
            fijar(s, {k.codigo, k.nombre, k.razon, nulo(k.nif), k.direccion, k.localidad, nulo(k.cp), k.telefono1, nulo(k.telefono2),
                      nulo(k.email), QDateTime(k.alta, QTime(9, 0)), k.tipo, QDateTime(k.alta, QTime(9, 0)),
                      k.modificado.isValid() ? QVariant(QDateTime(k.modificado, QTime(12, 0))) : QVariant()});
            s.ejecutar();
            // The id has to be read before the address is inserted, as the address points at it;
            // it is also kept by code for the notes, bonuses and profiles.
            const int id = s.valor(0).toInt();
            m_clientes.insert(k.codigo, id);
            m_datosClientes.insert(k.codigo, k);
            fijar(dir, {id, k.nombre, k.direccion, k.localidad, nulo(k.cp)});
            dir.ejecutar();
        }
    }

    void articulos()
    {
        // Each maker has a keg among its articles, and Heineken also a returnable crate of type E
        // with neither litres nor price. The notes rely on these codes, so a renamed one must be
        // changed there too.
        const QVector<ArticuloDemo> lista = {
            {QStringLiteral("DM0001"), QStringLiteral("Estrella Damm 1/3 retornable caja 24"), QStringLiteral("8410793286"),
             QStringLiteral("ED-13R"), QStringLiteral("A"), kDamm, false, 0.33, 24, 0.95, 0.62},
            {QStringLiteral("DM0002"), QStringLiteral("Voll-Damm barril 30 l"), QStringLiteral("250"), QStringLiteral("VD-B30"),
             QStringLiteral("A"), kDamm, true, 30, 1, 105, 71},
            {QStringLiteral("DM0003"), QStringLiteral("Free Damm lata 33 cl pack 24"), QStringLiteral("47011"), QStringLiteral("FD-L33"),
             QStringLiteral("A"), kDamm, false, 0.33, 24, 0.80, 0.50},
            {QStringLiteral("HK0001"), QStringLiteral("Heineken 1/3 retornable caja 24"), QStringLiteral("HK33"), QStringLiteral("H-33"),
             QStringLiteral("A"), kHeineken, false, 0.33, 24, 1.25, 0.80},
            {QStringLiteral("HK0002"), QStringLiteral("Cruzcampo barril 50 l"), QStringLiteral("CZ50"), QStringLiteral("C-B50"),
             QStringLiteral("A"), kHeineken, true, 50, 1, 140, 95},
            {QStringLiteral("HK0003"), QStringLiteral("Caja retornable Heineken 24"), QStringLiteral("ENV24"), QStringLiteral("H-E24"),
             QStringLiteral("E"), kHeineken, false, 0, 1, 0, 0},
        };
        // Articles are inserted with lots switched off and in use for both buying and selling.
        FbSentencia s(m_c, QStringLiteral(
            "INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, NOMBRE, PARTNUMBER, REFERENCIAPROVEEDOR, FAMILIA, FABRICANTE, MARCA, IVA, "
            "TIPOARTICULO, TIPOARTICULOENVASE, DOBLESTOCK, LOTES, UNIDADESCAJA, PESOUNIDAD, VOLUMEN, UNIDADMEDIDAVENTAS, "
            "PESO_UNIDADMEDIDA, PRECIOMEDIOCOSTE, PRECIOULTIMACOMPRA, USOCOMPRA, USOVENTA, AFECTASTOCK, HABITUAL_SN, BAJA_SN, "
            "DESCATALOGADO, GRUPOEMPRESAS, FECHAALTA, USUARIOALTA) VALUES (GEN_ID(GENIDARTICULOS, 1), ?, ?, ?, ?, 1, ?, ?, 1, ?, ?, ?, "
            "0, ?, ?, ?, ?, 'KG', ?, ?, 1, 1, 1, 1, 0, 0, 1, ?, 1) RETURNING IDARTICULOS"));
        FbSentencia tarifa(m_c, QStringLiteral(
            "INSERT INTO TARIFASARTICULOS (IDTARIFASARTICULOS, TARIFA, ARTICULO, PRECIOCOSTE, MARGEN) "
            "VALUES (GEN_ID(GENIDTARIFASARTICULOS, 1), ?, ?, ?, 0) RETURNING IDTARIFASARTICULOS"));
        FbSentencia intervalo(m_c, QStringLiteral(
            "INSERT INTO INTERVALOSTARIFASARTICULOS (IDINTERVALOSTARIFASARTICULOS, TARIFAARTICULO, TARIFA, ARTICULO, DESDE, HASTA, "
            "IMPORTEVENTA, DESCUENTO) VALUES (GEN_ID(GENIDINTERVALOSTARIFASARTICULOS, 1), ?, ?, ?, ?, ?, ?, 0)"));
        const QDateTime altaArticulo(QDate(m_mes.year() - 1, 1, 1), QTime(9, 0));
        for (const ArticuloDemo &a : lista) {
            // The container type is R for a crate, B for a keg and N for the rest. The weight is
            // estimated from the litres: a 30 litre keg gives 30 x 1.3 = 39, a 0.33 bottle 0.33 x
            // 1.6 = 0.528. Just the kegs carry double stock.
            fijar(s, {a.codigo, a.nombre, a.partNumber, a.referencia, a.fabricante, a.fabricante, a.tipo,
                      a.tipo == QLatin1String("E") ? QStringLiteral("R") : (a.barril ? QStringLiteral("B") : QStringLiteral("N")),
                      a.barril ? 1 : 0, a.unidadesCaja, a.barril ? a.litros * 1.3 : a.litros * 1.6, a.litros,
                      a.barril ? QStringLiteral("BARRIL") : QStringLiteral("UD"), a.coste, a.coste, altaArticulo});
            s.ejecutar();
            const int id = s.valor(0).toInt();
            m_articulos.insert(a.codigo, id);
            m_datosArticulos.insert(a.codigo, a);
            // The crate stops here without tariff rows, but after its id and data have been
            // stored, since a note line uses it.
            if (a.precio == 0)
                continue;
            // Both tariffs: nothing below one unit, the price from one up.
            for (int t = 1; t <= 2; ++t) {
                // The tariff row comes first because both of its intervals carry its id.
                fijar(tarifa, {t, id, a.coste});
                tarifa.ejecutar();
                const int ta = tarifa.valor(0).toInt();
                // Tariff 2 is 4 % cheaper, rounded to cents: 0.95 x 0.96 = 0.912 gives 0.91. The
                // demo notes do not read these prices; each line brings its own.
                const double precio = t == 1 ? a.precio : centimos(a.precio * 0.96);
                fijar(intervalo, {ta, t, id, 0.0, 0.99, 0.0});
                intervalo.ejecutar();
                fijar(intervalo, {ta, t, id, 1.0, 999999.0, precio});
                intervalo.ejecutar();
            }
        }
    }

    // "24+4 Free Damm": the promoted cans and their gift cans.
    void promocion()
    {
        // From the first to the last day of the month, both at midnight: 1 to 29 February for
        // February 2024.
        const QDateTime inicio(m_mes, QTime(0, 0)), fin(m_mes.addMonths(1).addDays(-1), QTime(0, 0));
        // The campaign is stored as finished and the promotion below as inactive. Both use the
        // same fixed id, so the generators are not involved.
        ejecutar(m_c, QStringLiteral("INSERT INTO CAMPANIAS (IDCAMPANIAS, CODIGO, NOMBRE, TERMINADA_SN, FECHAALTA, USUARIOALTA) "
                                     "VALUES (?, 'DM', 'Campaña Damm otoño', 1, ?, 1)"),
                 {kPromocion, inicio});
        // The maker bears 80 % and the distributor 20 % of the promotion.
        ejecutar(m_c, QStringLiteral("INSERT INTO PROMOCIONES (IDPROMOCIONES, CAMPANIA, CODIGO, NOMBRE, FECHA_INICIO, FECHA_FIN, "
                                     "PROMOCION_ACTIVA_SN, PORCENTAJE_PARTICIPA_FABRICANTE, PORCENTAJE_PARTICIPA_DISTRIB, FECHAALTA, "
                                     "USUARIOALTA) VALUES (?, ?, 'FD24+4', '24+4 Free Damm', ?, ?, 0, 80, 20, ?, 1)"),
                 {kPromocion, kPromocion, inicio, fin, inicio});
        // The sold and the given article are the same DM0003, with 24 units here and 4 at a 100 %
        // discount in the next insert. The article code cannot tell the two apart on a note, so
        // each line carries its own mark.
        ejecutar(m_c, QStringLiteral("INSERT INTO PROMOCIONES_ARTICULOS_PROM (PROMOCION, ARTICULO, CANTIDAD, PROPORCIONAL_SN, "
                                     "AUTOVENTAS_SN, FECHA_INICIO, FECHA_FIN, PROMOCION_ACTIVA_SN) VALUES (?, ?, 24, 1, 0, ?, ?, 0)"),
                 {kPromocion, m_articulos.value(QStringLiteral("DM0003")), inicio, fin});
        ejecutar(m_c, QStringLiteral("INSERT INTO PROMOCIONES_ARTICULOS_REG (PROMOCION, ARTICULO, CANTIDAD, PRECIO, DESCUENTO, "
                                     "CUENTACONTABLE, COMISION_SN, RAPPEL_SN, PROMOCION_ACTIVA_SN, FECHA_INICIO, FECHA_FIN) "
                                     "VALUES (?, ?, 4, 0, 100, 0, 0, 0, 0, ?, ?)"),
                 {kPromocion, m_articulos.value(QStringLiteral("DM0003")), inicio, fin});
    }

    void albaranes()
    {
        // Fills a line with defaults so that a plain sale needs three values: article, units and
        // price. The discount, promotion mark and return type follow in that order.
        const auto L = [](const char *art, double u, double precio, double dto = 0, int promo = 0, const char *dev = "") {
            return LineaDemo{QLatin1String(art), u, precio, dto, promo, QLatin1String(dev)};
        };
        // All the notes share one series, so the numbers must not repeat across makers. The Damm
        // notes are marked as sent; of the Heineken ones, just 9105 is.
        const QVector<AlbaranDemo> lista = {
            // Damm: a sale at midnight of the first day.
            {QStringLiteral("900003"), 9001, dia(1, 0), 1, {L("DM0003", 24, 0.80)}},
            // A discount of 10 % and a free case.
            {QStringLiteral("900001"), 9002, dia(4, 9, 15), 1, {L("DM0001", 48, 0.95, 10), L("DM0001", 24, 0, 100)}},
            // Two kegs (60 litres) and a return of cans.
            {QStringLiteral("900002"), 9003, dia(12, 10, 30), 1, {L("DM0002", 2, 105), L("DM0003", -12, 0.80, 0, 0, "DV")}},
            // The promotion: 24 cans and their 4 gift cans.
            {QStringLiteral("900001"), 9004, dia(19, 11), 1, {L("DM0003", 24, 0.80, 0, 1), L("DM0003", 4, 0.80, 100, 2)}},
            // The national chain: bottles and a keg.
            {QStringLiteral("900003"), 9005, dia(26, 8, 45), 1, {L("DM0001", 72, 0.95), L("DM0002", 1, 105)}},
            // A line of nothing, the last evening of the month.
            {QStringLiteral("900002"), 9006, dia(m_mes.daysInMonth(), 23, 59), 1, {L("DM0001", 0, 0.95)}},
            // The month after: outside.
            {QStringLiteral("900001"), 9007, QDateTime(m_mes.addMonths(1).addDays(1), QTime(9, 0)), 1, {L("DM0001", 24, 0.95)}},
            // Heineken: a discount of 12 %, a gift at price 0 and five crates back.
            {QStringLiteral("900011"), 7101, dia(6, 9, 30), 0,
             {L("HK0001", 24, 1.25, 12), L("HK0001", 4, 0, 100), L("HK0003", -5, 0)}},
            {QStringLiteral("900012"), 7202, dia(13, 12), 0, {L("HK0001", 48, 1.25)}},
            // A keg (50 litres, with a rappel) and a "DV" return.
            {QStringLiteral("900011"), 8103, dia(20, 10), 0, {L("HK0002", 1, 140), L("HK0001", -6, 1.25, 0, 0, "DV")}},
            {QStringLiteral("900013"), 8204, dia(27, 16), 0, {L("HK0002", 2, 140)}},
            // Already sent to Heineken: no on-behalf line.
            {QStringLiteral("900011"), 9105, dia(28, 9), 1, {L("HK0001", 12, 1.25)}},
        };
        // The header goes in with zero amounts because its lines need its id; the totals are
        // written once the lines have been added up.
        FbSentencia cab(m_c, QStringLiteral(
            "INSERT INTO ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN, CLIENTE, NOMBRECLIENTE, "
            "NIFCLIENTE, ALMACEN, RUTA, FORMAPAGO, CARTERA, REGIMENIVA, TARIFA, MONEDA, CAMBIODIVISA, APLICARIVASN, APLICARRECARGOSN, "
            "IMPORTEBRUTO, IMPORTEDESCUENTOS, BASEIMPONIBLE, IMPORTEIVA, IMPORTERECARGO, IMPORTEALBARAN, IMPORTESATISFECHO, ESTADO, "
            "XML_ENVIADO_SN, FECHAALTA, USUARIOALTA) VALUES (GEN_ID(GENIDALBARANESVENTA, 1), 1, ?, ?, ?, ?, ?, ?, 1, 1, 2, 1, 1, 2, 1, 1, "
            "1, 0, ?, ?, ?, ?, 0, ?, 0, 'P', ?, ?, 1) RETURNING IDALBARANESVENTA"));
        // Every line is stored at 21 % tax without surcharge. The rate is fixed in this text and
        // again in the calculation below, so the two must change together.
        FbSentencia lin(m_c, QStringLiteral(
            "INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO, NOMBREARTICULO, "
            "CANTIDADCAJAS, UNIDADESCAJA, PRECIO, IVA, PORCENTAJEIVA, PORCENTAJERECARGO, DESCUENTO1, PORCENTAJEDESCUENTOS, "
            "IMPORTEDESCUENTOS, IMPORTEIVA, IMPORTERECARGO, IMPORTEBRUTO, BASEIMPONIBLE, IMPORTELINEA, ESTADO, ALMACEN, "
            "CANTIDADSTOCK1, CANTIDADSTOCK2, ALCOHOL_CANTIDAD, PRECIOMEDIOCOSTE, PROMOCION, ARTICULO_PROMOCIONADO_SN, TIPODEVOLUCION) "
            "VALUES (GEN_ID(GENIDLINEASALBARANVENTA, 1), ?, ?, ?, ?, ?, ?, ?, 1, 21, 0, ?, ?, ?, ?, 0, ?, ?, ?, 'F', 1, ?, ?, ?, ?, ?, ?, ?) "
            "RETURNING IDLINEASALBARANVENTA"));
        FbSentencia totales(m_c, QStringLiteral(
            "UPDATE ALBARANESVENTA SET IMPORTEBRUTO = ?, IMPORTEDESCUENTOS = ?, BASEIMPONIBLE = ?, IMPORTEIVA = ?, IMPORTEALBARAN = ? "
            "WHERE IDALBARANESVENTA = ?"));
        for (const AlbaranDemo &al : lista) {
            // The references into the two data maps stay valid because nothing is added to them
            // inside the loop. That holds while every code used in the list exists; an unknown one
            // would make operator[] insert an empty entry.
            const ClienteDemo &k = m_datosClientes[al.cliente];
            fijar(cab, {m_serie, al.numero, al.fecha, m_clientes.value(al.cliente), k.nombre, k.nif.isEmpty() ? QVariant() : QVariant(k.nif),
                        0.0, 0.0, 0.0, 0.0, 0.0, al.enviado, al.fecha});
            cab.ejecutar();
            const int idAlb = cab.valor(0).toInt();
            double bruto = 0, dtos = 0, base = 0, iva = 0;
            int n = 0;
            for (const LineaDemo &l : al.lineas) {
                const ArticuloDemo &a = m_datosArticulos[l.articulo];
                // Each step is rounded before the next. 48 bottles at 0.95 give 45.60, a 10 %
                // discount 4.56, the net is 41.04 and the tax 8.6184, stored as 8.62. Returns go
                // through the same steps with negative amounts.
                const double b = centimos(l.unidades * l.precio);
                const double d = centimos(b * l.descuento1 / 100.0);
                const double neto = centimos(b - d);
                const double cuotaIva = centimos(neto * 0.21);
                // Stock 2 is litres and applies to kegs: two of 30 litres give 60. Other articles
                // have 0.
                const double u2 = a.barril ? l.unidades * a.litros : 0.0;
                // Cases are units divided by the case size, 48 / 24 = 2, while kegs are counted
                // one by one. The alcohol quantity is in litres, 48 x 0.33 = 15.84, but falls back
                // to the units for an article without litres, so five crates back give -5. A
                // promotion gift carries the promotion id without the promoted flag.
                fijar(lin, {idAlb, ++n, m_articulos.value(l.articulo), a.nombre, a.barril ? l.unidades : l.unidades / a.unidadesCaja,
                            a.unidadesCaja, l.precio, l.descuento1, l.descuento1, d, cuotaIva, b, neto, neto, l.unidades, u2,
                            a.litros > 0 ? l.unidades * a.litros : l.unidades, a.coste, l.promocion ? QVariant(kPromocion) : QVariant(), l.promocion == 1 ? 1 : 0,
                            l.devolucion.isEmpty() ? QVariant() : QVariant(l.devolucion)});
                lin.ejecutar();
                m_lineas.insert(al.numero * 100 + n, lin.valor(0).toInt());
                // The totals add the rounded line amounts, so the header agrees with the sum of
                // its lines.
                bruto += b;
                dtos += d;
                base += neto;
                iva += cuotaIva;
            }
            // Rounding again removes what is left over from adding decimals in binary. Note 9002
            // ends with a base of 41.04, tax of 8.62 and a total of 49.66.
            fijar(totales, {centimos(bruto), centimos(dtos), centimos(base), centimos(iva), centimos(base + iva), idAlb});
            totales.ejecutar();
        }
    }

    // A bonus of 0,05 per bottle for La Muñeca (60 % paid by Damm), accrued
    // by its discounted sale; and a rappel taken back on Ñandú's keg.
    void bonificacion()
    {
        const int cliente = m_clientes.value(QStringLiteral("900001"));
        const int articulo = m_articulos.value(QStringLiteral("DM0001"));
        // The rule's bonus article is the sold article itself. It is in force from the demo month
        // to the end of the following year.
        const int regla = alta(m_c, QStringLiteral(
            "INSERT INTO BONIFICACIONESVENTA (IDCLIENTE, IDARTICULOVENTA, IDARTICULOBONIFICACION, DESDE, HASTA, TIPOCALCULO, "
            "VALOR_BONIFICACION, PERIODO, BONIFICACION_ACTIVA, FECHAINICIOBONIFICACION, FECHAFINBONIFICACION, "
            "PORCENTAJE_PARTICIPA_FABRICANTE, PORCENTAJE_PARTICIPA_DISTRIB, FECHAALTA, USUARIOALTA) "
            "VALUES (?, ?, ?, 1, 9999999, 'U', 0.05, 'M', 1, ?, ?, 60, 40, ?, 1) RETURNING IDBONIFICACIONESVENTA"),
            {cliente, articulo, articulo, QDateTime(m_mes, QTime(0, 0)), QDateTime(QDate(m_mes.year() + 1, 12, 31), QTime(0, 0)),
             QDateTime(m_mes, QTime(0, 0))});
        // One text for both accruals: company 1, monthly period, no second quantity and not yet
        // paid.
        const QString acumulado = QStringLiteral(
            "INSERT INTO LINEASALBARANVENTA_BONIFICA (LINEAALBARANVENTA, IDBONIFICACIONESVENTA, IDARTICULO, IDCLIENTE, IDEMPRESA, "
            "FECHAALBARANVENTA, PERIODO, TIPOCALCULO, VALOR_BONIFICACION, CANTIDADCAJAS, CANTIDAD1, CANTIDAD2, VOLUMEN, "
            "IMPORTE_BONIFICACION, BONIF_PAGADA_SN) VALUES (?, ?, ?, ?, 1, ?, 'M', ?, ?, ?, ?, 0, ?, ?, 0)");
        // The figures are typed in, not read from the note: 48 bottles are 2 cases and 15.84
        // litres, and 48 x 0.05 makes 2.40. They and the date must follow any change to the first
        // line of note 9002.
        ejecutar(m_c, acumulado, {m_lineas.value(900201), regla, articulo, cliente, dia(4, 9, 15), QStringLiteral("U"), 0.05, 2.0, 48.0, 15.84, 2.4});
        // This rule works by litres and has a negative value, borne wholly by the maker.
        const int reglaHk = alta(m_c, QStringLiteral(
            "INSERT INTO BONIFICACIONESVENTA (IDCLIENTE, IDARTICULOVENTA, IDARTICULOBONIFICACION, DESDE, HASTA, TIPOCALCULO, "
            "VALOR_BONIFICACION, PERIODO, BONIFICACION_ACTIVA, FECHAINICIOBONIFICACION, FECHAFINBONIFICACION, "
            "PORCENTAJE_PARTICIPA_FABRICANTE, PORCENTAJE_PARTICIPA_DISTRIB, FECHAALTA, USUARIOALTA) "
            "VALUES (?, ?, ?, 1, 9999999, 'L', -0.075, 'M', 1, ?, ?, 100, 0, ?, 1) RETURNING IDBONIFICACIONESVENTA"),
            {m_clientes.value(QStringLiteral("900011")), m_articulos.value(QStringLiteral("HK0002")), m_articulos.value(QStringLiteral("HK0002")),
             QDateTime(m_mes, QTime(0, 0)), QDateTime(QDate(m_mes.year() + 1, 12, 31), QTime(0, 0)), QDateTime(m_mes, QTime(0, 0))});
        // One keg of 50 litres at -0.075 gives -3.75, against the first line of note 8103.
        ejecutar(m_c, acumulado, {m_lineas.value(810301), reglaHk, m_articulos.value(QStringLiteral("HK0002")), m_clientes.value(QStringLiteral("900011")),
                                  dia(20, 10), QStringLiteral("L"), -0.075, 1.0, 1.0, 50.0, -3.75});
    }

    // The special prices the conditions come from, the rows the window's
    // first filling makes of them (a price with 7 % gives 2,30 x 7 / 100 per
    // unit; a "P" price, the percentage), and two entered by hand.
    void condiciones()
    {
        // The delivery address is left null, so the special price is not tied to one address.
        const auto precio = [&](const char *cli, const char *art, const char *tipo, double importe, double dto) {
            ejecutar(m_c, QStringLiteral("INSERT INTO PRECIOSESPARTVENTA (IDPRECIOSESPARTVENTA, CLIENTE, ARTICULO, DIRECCIONENVIO, "
                                         "TIPOIMPORTEESPECIAL, IMPORTE, DESCUENTO) VALUES (GEN_ID(GENIDPRECIOSESPARTVENTA, 1), ?, ?, NULL, ?, ?, ?)"),
                     {m_clientes.value(QLatin1String(cli)), m_articulos.value(QLatin1String(art)), QLatin1String(tipo), importe, dto});
        };
        // One price of each of three kinds: an amount with a discount, a percentage and a plain
        // discount. The first two have a matching condition below; the third has none.
        precio("900001", "DM0001", "I", 2.30, 7);
        precio("900002", "DM0002", "P", 0, 12.5);
        precio("900003", "DM0003", "D", 0, 5);

        // A table that already holds any condition is left alone. The special prices above have
        // been inserted by then, so they do not depend on this test.
        FbSentencia hay(m_c, QStringLiteral("SELECT FIRST 1 1 FROM DAMM_CONDICIONES_COMERCIALES"));
        hay.abrir();
        if (hay.siguiente())
            return;
        hay.cerrar();
        // The distributor code is part of the text and appears again on the Damm row in
        // registros(); the two literals agree and should be changed together.
        FbSentencia s(m_c, QStringLiteral(
            "INSERT INTO DAMM_CONDICIONES_COMERCIALES (CODIGO_DISTRIBUIDOR, CODIGO_ESTABLECIMIENTO, CODIGO_DETALLISTA, TIPOCONDICION, "
            "MODALIDAD, FECHA_DESDE, FECHA_HASTA, NM, GRUPOOBJETIVO, REFERENCIA_PROVEEDOR, ARTICULO, OBJETIVO_N, PERIODO, "
            "ENTREGA_MINIMA, CENTRALIZADA, DESCUENTO_M, OBJETIVO_TIPO, COMENTARIOS, OBSERVACIONES, APLICABLE, LIBRE, MOTIVOALTA, "
            "MARCA_HK, MARCA_MC, MARCA_CC, MARCA_AM, MARCA_MO, MARCA_SM, MARCA_OTRAS, NOMBRECLIENTE, NOMBREARTICULO) "
            "VALUES ('0008800123', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const QDateTime desde(QDate(2017, 1, 1), QTime(0, 0)), hasta(QDate(2040, 12, 31), QTime(0, 0));
        // An empty QVariant, for the columns where a row has no value.
        const QVariant n;
        const auto fila = [&](const char *cli, const char *art, const QVector<QVariant> &resto) {
            // The lambda slips the codes and names it looks up in between the values of resto:
            // item 0 goes before the customer code, items 1 to 6 before the part number and
            // article, and items 7 to 24 before the two names. Each list therefore needs exactly
            // 25 values; one missing shifts all that follow.
            QVector<QVariant> v = {resto.at(0), QLatin1String(cli)};
            v += resto.mid(1, 6);
            v << m_datosArticulos[QLatin1String(art)].partNumber << QLatin1String(art);
            v += resto.mid(7);
            v << m_datosClientes[QLatin1String(cli)].nombre << m_datosArticulos[QLatin1String(art)].nombre;
            fijar(s, v);
            s.ejecutar();
        };
        // establishment, kind, modality, from, to, N/M, target group | target,
        // period, minimum, centralised, discount, target kind, comments,
        // remarks, applicable, free, reason, six brands, other brands.
        fila("900001", "DM0001", {n, QStringLiteral("Descuento Valor"), QStringLiteral("U"), desde, hasta, QStringLiteral("M"), n,
                                  0.0, QStringLiteral("Factura"), 0.0, QStringLiteral("N"), 2.30 * 7 / 100, QStringLiteral("Euros"), n, n,
                                  QStringLiteral("Depend"), n, n, 0, 0, 0, 0, 0, 0, n});
        // The fullest row, with an establishment, target group, minimum, comments and another
        // brand filled in. It runs from the demo month to the end of that same year.
        fila("900001", "DM0003", {12, QStringLiteral("Rappel Detallista"), QStringLiteral("L"), QDateTime(m_mes, QTime(0, 0)),
                                  QDateTime(QDate(m_mes.year(), 12, 31), QTime(0, 0)), QStringLiteral("N"), QStringLiteral("G1"), 500.0,
                                  QStringLiteral("Trimestral"), 10.0, QStringLiteral("S"), -0.05, QStringLiteral("Litros"),
                                  QStringLiteral("Objetivo trimestral en litros"), QStringLiteral("Revisar en enero"),
                                  QStringLiteral("Principal"), 3, QStringLiteral("Fidelización"), 1, 0, 0, 0, 0, 1, QStringLiteral("Moritz")});
        fila("900002", "DM0002", {n, QStringLiteral("Descuento Valor"), QStringLiteral("%"), desde, hasta, QStringLiteral("M"), n,
                                  0.0, QStringLiteral("Factura"), 0.0, QStringLiteral("N"), 12.5, QStringLiteral("Euros"), n, n,
                                  QStringLiteral("Depend"), n, n, 0, 0, 0, 0, 0, 0, n});
        // An N+M condition with a target of 10 and a value of 1, in force until 30 June of the
        // year after the demo month.
        fila("900003", "DM0001", {n, QStringLiteral("Obsequio"), QStringLiteral("N+M"), QDateTime(m_mes, QTime(0, 0)),
                                  QDateTime(QDate(m_mes.year() + 1, 6, 30), QTime(0, 0)), QStringLiteral("M"), n, 10.0,
                                  QStringLiteral("Mensual"), 5.0, QStringLiteral("N"), 1.0, QStringLiteral("Cajas"),
                                  QStringLiteral("Una caja cada diez"), n, QStringLiteral("Ambos"), n, QStringLiteral("Captación "),
                                  0, 1, 1, 0, 0, 0, n});
    }

    // Heineken takes the notes of the month's series; the on-behalf row
    // (11) is the module's, laid here first so that it names the demo's
    // Heineken, that series and the distributor code of row 2 (two codes for
    // one maker would give every sale twice in the sales file).
    void registros()
    {
        // A series that is already set is respected, and if row 2 does not exist the update
        // changes nothing.
        ejecutar(m_c, QStringLiteral("UPDATE ALCOHOL_OPERADORES SET ID_SERIEDOC_ALOP = ?, DISTINTO_ALOP = '0' "
                                     "WHERE IDALCOHOL_OPERADORES = 2 AND ID_SERIEDOC_ALOP IS NULL"),
                 {m_serie});
        // RDB$DATABASE has a single row in Firebird, so the select yields one row or, when id 11
        // exists, none; that makes the insert repeatable. The distributor code is copied from row
        // 2, and is null if that row is missing.
        ejecutar(m_c, QStringLiteral(
            "INSERT INTO ALCOHOL_OPERADORES (IDALCOHOL_OPERADORES, NOMBRE_ALOP, TIPO_FECHA_ALOP, FICH_AYUDA_ALOP, FICH_CONCES_ALOP, "
            "PANTALLA_ALOP, CODIGO_CONCESIONARIO_ALOP, ID_FABRICANTES_ALOP, ID_SERIEDOC_ALOP, DISTINTO_ALOP, CONTADOR_ENVIOS, "
            "SERIE_CONCESIONARIO_HK_ALOP) SELECT 11, 'HEINEKEN - Alb. Terceros', 0, 'ayuda\\Manual_Cubalia_Exportacion_Ficheros.pdf', "
            "'ayuda\\Manual_Alcohol_Heineken.pdf', 'FormExportarHeinekenAlbaTerceros', "
            "(SELECT CODIGO_CONCESIONARIO_ALOP FROM ALCOHOL_OPERADORES WHERE IDALCOHOL_OPERADORES = 2), ?, ?, '1', 0, 'XM' FROM RDB$DATABASE "
            "WHERE NOT EXISTS (SELECT 1 FROM ALCOHOL_OPERADORES WHERE IDALCOHOL_OPERADORES = 11)"),
                 {kHeineken, m_serie});
        // The same guard for row 7. No series is given here, unlike in the Heineken row.
        ejecutar(m_c, QStringLiteral(
            "INSERT INTO ALCOHOL_OPERADORES (IDALCOHOL_OPERADORES, NOMBRE_ALOP, CODIGO_CONCESIONARIO_ALOP, ID_FABRICANTES_ALOP, "
            "TIPO_FECHA_ALOP, PANTALLA_ALOP, DISTINTO_ALOP) SELECT 7, 'DAMM', '0008800123', ?, 0, 'FormExportarDamm', '0' "
            "FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM ALCOHOL_OPERADORES WHERE IDALCOHOL_OPERADORES = 7)"),
                 {kDamm});
    }

    // Ñandú is national in delegation 7; El Álamo has a profile but is not.
    void perfilesHeineken()
    {
        // Both profiles share the fixed marks and blanks in this text; the ten parameters are what
        // sets them apart. Customer 900013 gets no profile although note 8204 sells to it, so the
        // data also holds a sale without one.
        const QString sql = QStringLiteral(
            "INSERT INTO ALCOHOL_HKN (ID_CLIENTES_AHKN, CAMPO1, CAMPO2, CAMPO14, CAMPO15, CAMPO16, CAMPO18, CAMPO19, CAMPO20, CAMPO21, "
            "CAMPO22, CAMPO23, CAMPO24, CAMPO25, CAMPO27, CAMPO28, CAMPO33, DELEGACION, CLIENTENACIONAL, CODIGO_CLIENTE_OFICIAL_HNK) "
            "VALUES (?, ?, 'S', ?, ?, ?, 'X', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ?, ?, '1', ?, ?, ?)");
        ejecutar(m_c, sql, {m_clientes.value(QStringLiteral("900011")), QStringLiteral("J"), 40, 12, 6, 3, QStringLiteral("B"),
                            QStringLiteral("7"), QStringLiteral("S"), QStringLiteral("555")});
        // The N in the national column marks this customer as not national, although it has a
        // delegation and an official code like the other.
        ejecutar(m_c, sql, {m_clientes.value(QStringLiteral("900012")), QStringLiteral("C"), 60, 0, 4, 1, QStringLiteral("A"),
                            QStringLiteral("12"), QStringLiteral("N"), QStringLiteral("7012")});
    }
};
}

QDate MesDemo(const QDate &hoy)
{
    // Qt moves a day that does not exist back to the month's last one, so 31 March 2026 gives 29
    // February 2024. Just the year and month are used, and the result is 1 February 2024.
    const QDate d = hoy.addMonths(-25);
    return QDate(d.year(), d.month(), 1);
}

// Customer 900001 stands for the whole set: if it exists, nothing is run, not even the steps that
// have guards of their own.
void sembrar(FbConexion &c, const QDate &hoy)
{
    {
        // The inner block ends the query's life before the seeding starts on the same connection.
        FbSentencia hay(c, QStringLiteral("SELECT FIRST 1 1 FROM CLIENTES WHERE CODIGO = '900001'"));
        hay.abrir();
        if (hay.siguiente())
            return;
    }
    Sembrador(c, hoy).todo();
    // None of the steps asks for a commit, so this one covers them all; an exception on the way
    // skips it.
    c.commitRetaining();
}
}
