/*
 * Fills a database with demo data in one pass: company masters, customers and articles first, then
 * weeks of delivery notes with their monthly invoices and collections, then pending orders, and
 * last what the other seeding modules add. The main routine hands out the ids itself, so later
 * rows refer to earlier ones through local counters and vectors, and the database generators are
 * set from those counters afterwards. Row counts come from the chosen scale, and the varied values
 * from one random sequence whose results depend on the order of the calls. Two routines that work
 * from the database's own catalogue refresh index statistics and raise generators that lag behind
 * their tables.
 */
#include "host/SembradoHost.h"
#include "host/SembradoFabricantes.h"
#include "host/AzarSembrado.h"
#include "host/SembradoBonificaciones.h"
#include "host/SembradoComisiones.h"
#include "host/SembradoLiquidaciones.h"
#include "host/SembradoMahou.h"
#include "host/SembradoDamm.h"
#include "db/FbCliente.h"

#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QVector>
#include <cstdint>
#include <memory>

namespace SembradoHost {

// The match is exact and case-sensitive, so "Demo" is refused. On an unknown text the result is
// false and *e keeps whatever the caller had in it.
bool escalaDesdeTexto(const QString &t, Escala *e)
{
    if (t == QLatin1String("tiny")) *e = Escala::Tiny;
    else if (t == QLatin1String("demo")) *e = Escala::Demo;
    else if (t == QLatin1String("medium")) *e = Escala::Medium;
    else if (t == QLatin1String("large")) *e = Escala::Large;
    else return false;
    return true;
}

namespace {

// Prepared insert of a fixed column list; ids come from the seeder.
class Insertador {
public:
    // Builds one "?" per column, so three columns give VALUES (?,?,?), and prepares the statement
    // once for the life of the object. Table and column names go into the text as they are, since
    // SQL cannot bind identifiers.
    Insertador(FbConexion &c, const QString &tabla, const QStringList &columnas) : m_n(int(columnas.size()))
    {
        QStringList marcas;
        for (int i = 0; i < m_n; ++i)
            marcas << QStringLiteral("?");
        m_s = std::make_unique<FbSentencia>(c, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                   .arg(tabla, columnas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))));
    }
    // Values are matched to columns by position alone, so a row must follow the order of the
    // constructor's list. A row that is too short does not fail here: value(i) yields an empty
    // QVariant for each missing column, and extra values are ignored.
    void fila(const QVector<QVariant> &valores)
    {
        for (int i = 0; i < m_n; ++i)
            m_s->setParametro(i, valores.value(i));
        m_s->ejecutar();
    }

private:
    int m_n;
    std::unique_ptr<FbSentencia> m_s;
};

// Filled by position in tamanoDe, so the order of the members is part of its meaning: moving one
// here without moving the numbers there silently swaps sizes.
struct Tamano {
    int clientes, articulos, rutas, conductores, camiones, agentes;
    int semanasHistoria;      // weeks of delivery notes behind the reference date
    int albaranesPorDia;      // delivery notes per working day
    int lineasPorAlbaran;     // average lines per note
    int pedidosPendientes;
};

// The history grows with weeks × 5 working days × notes per day: Demo gives 104 × 5 × 30 = 15,600
// notes and Large 104 × 5 × 770 = 400,400, while Tiny stays at 8 × 5 × 3 = 120.
Tamano tamanoDe(Escala e)
{
    switch (e) {
    case Escala::Tiny: return {12, 20, 3, 3, 2, 2, 8, 3, 4, 8};
    case Escala::Demo: return {150, 200, 8, 6, 4, 4, 104, 30, 6, 60};
    case Escala::Medium: return {1000, 1500, 40, 30, 25, 12, 104, 154, 5, 400};
    case Escala::Large: return {5000, 7500, 200, 150, 120, 60, 104, 770, 5, 2000};
    }
    // Reached only by a value that none of the cases names. The zero sizes then make the customer,
    // article, note and order loops run no times, which also keeps their modulo operations from
    // being evaluated.
    return {};
}

// The position plus one is the id in TIPOSCLIENTES, and the customer loop tests it as a number:
// types 8 to 10 go to customer group 2 and tariff 1, the others to group 1 and tariff 2.
// Reordering the list moves customers between groups.
const QVector<QString> kTiposLocal = {QStringLiteral("Bar"), QStringLiteral("Cafetería"), QStringLiteral("Restaurante"),
                                      QStringLiteral("Mesón"), QStringLiteral("Hotel"), QStringLiteral("Pub"),
                                      QStringLiteral("Discoteca"), QStringLiteral("Alimentación"),
                                      QStringLiteral("Supermercado"), QStringLiteral("Cervecería")};
const QVector<QString> kNombres = {QStringLiteral("El Puerto"), QStringLiteral("La Plaza"), QStringLiteral("Casa Paco"),
                                   QStringLiteral("Los Arcos"), QStringLiteral("El Rincón"), QStringLiteral("La Española"),
                                   QStringLiteral("Miramar"), QStringLiteral("El Olivo"), QStringLiteral("Doña Carmen"),
                                   QStringLiteral("La Muñeca"), QStringLiteral("San Andrés"), QStringLiteral("El Pilón"),
                                   QStringLiteral("Avenida"), QStringLiteral("La Estación"), QStringLiteral("Las Cañas"),
                                   QStringLiteral("Peñalara"), QStringLiteral("El Faro"), QStringLiteral("Colón"),
                                   QStringLiteral("La Bodeguilla"), QStringLiteral("Santa Lucía"), QStringLiteral("El Mirador"),
                                   QStringLiteral("Los Álamos"), QStringLiteral("La Cigüeña"), QStringLiteral("Triana")};
// Chosen by route number, both for the route's name and for the town of its customers, so a
// customer lives in the town its route is named after. Route 11 wraps round to the first town.
const QVector<QString> kLocalidades = {QStringLiteral("Valladolid"), QStringLiteral("Medina del Campo"),
                                       QStringLiteral("Tordesillas"), QStringLiteral("Peñafiel"), QStringLiteral("Tudela de Duero"),
                                       QStringLiteral("Laguna de Duero"), QStringLiteral("Íscar"), QStringLiteral("Simancas"),
                                       QStringLiteral("Cigales"), QStringLiteral("Olmedo")};
const QVector<QString> kCalles = {QStringLiteral("C/ Mayor"), QStringLiteral("Avda. de España"), QStringLiteral("C/ Real"),
                                  QStringLiteral("Plaza de la Constitución"), QStringLiteral("C/ del Sol"),
                                  QStringLiteral("Paseo de Zorrilla"), QStringLiteral("C/ Santiago"), QStringLiteral("C/ Nueva")};

// familia is the zero-based position in kFamilias; the tables store it plus one. It also decides
// an article's formats, its VAT and whether it may go without lots.
struct Fabricante { QString nombre; QVector<QString> productos; int familia; };

// The position plus one becomes the id in both FABRICANTES and MARCAS, so Damm is 2 and Heineken
// 3, the numbers the Damm seeding counts on. New manufacturers belong at the end, although even
// that changes which article falls to which manufacturer, because articles are dealt out by modulo
// of the list's size.
const QVector<Fabricante> kFabricantes = {
    {QStringLiteral("Mahou San Miguel"), {QStringLiteral("Mahou Cinco Estrellas"), QStringLiteral("Mahou Clásica"), QStringLiteral("San Miguel Especial"), QStringLiteral("Alhambra Reserva 1925")}, 0},
    {QStringLiteral("Damm"), {QStringLiteral("Estrella Damm"), QStringLiteral("Voll-Damm"), QStringLiteral("Free Damm"), QStringLiteral("Turia")}, 0},
    {QStringLiteral("Heineken España"), {QStringLiteral("Heineken"), QStringLiteral("Cruzcampo"), QStringLiteral("Amstel"), QStringLiteral("Desperados")}, 0},
    {QStringLiteral("Hijos de Rivera"), {QStringLiteral("Estrella Galicia"), QStringLiteral("1906 Reserva Especial"), QStringLiteral("Estrella Galicia 0,0")}, 0},
    {QStringLiteral("Font Vella"), {QStringLiteral("Agua Font Vella"), QStringLiteral("Agua Lanjarón")}, 2},
    {QStringLiteral("Schweppes"), {QStringLiteral("Tónica Schweppes"), QStringLiteral("Schweppes Limón"), QStringLiteral("Schweppes Naranja")}, 1},
    {QStringLiteral("Osborne"), {QStringLiteral("Brandy Veterano"), QStringLiteral("Anís del Mono"), QStringLiteral("Fino Quinta")}, 4},
    {QStringLiteral("Nestlé Helados"), {QStringLiteral("Helado Maxibon"), QStringLiteral("Helado Extrême"), QStringLiteral("Helado Pirulo")}, 5},
    {QStringLiteral("Vichy Catalan"), {QStringLiteral("Vichy Catalan"), QStringLiteral("Malavella")}, 2},
    {QStringLiteral("Zumos del Duero"), {QStringLiteral("Zumo de Naranja"), QStringLiteral("Zumo de Melocotón")}, 3},
};
// Families are referred to by position: 0 takes the beer formats, 2 and 3 the reduced VAT, and 5
// may go without lots. Inserting one in the middle would break those tests.
const QVector<QString> kFamilias = {QStringLiteral("Cervezas"), QStringLiteral("Refrescos"), QStringLiteral("Aguas"),
                                    QStringLiteral("Zumos"), QStringLiteral("Vinos y licores"), QStringLiteral("Helados")};

// litros and pesoKg are per unit, not per case: a case of 24 thirds holds 24 × 0.33 = 7.92 litres.
// A keg counts as a case of one unit.
struct Formato { QString texto; double litros; double pesoKg; int unidadesCaja; bool barril; QString envase; };
// Beers draw from the whole list, other families from positions 2 to 4 only. Both kegs must
// therefore stay outside that range, or water and soft drinks would be sold by the barrel.
const QVector<Formato> kFormatos = {
    {QStringLiteral("1/3 retornable caja 24"), 0.33, 0.55, 24, false, QStringLiteral("R")},
    {QStringLiteral("1/5 retornable caja 30"), 0.20, 0.38, 30, false, QStringLiteral("R")},
    {QStringLiteral("lata 33 cl pack 24"), 0.33, 0.36, 24, false, QStringLiteral("N")},
    {QStringLiteral("1 litro retornable caja 12"), 1.00, 1.60, 12, false, QStringLiteral("R")},
    {QStringLiteral("botella 1,5 l pack 6"), 1.50, 1.56, 6, false, QStringLiteral("N")},
    {QStringLiteral("barril 30 l"), 30.0, 42.0, 1, true, QStringLiteral("B")},
    {QStringLiteral("barril 50 l"), 50.0, 64.0, 1, true, QStringLiteral("B")},
};

// What the note and order loops need of an article, kept in memory so they do not read it back.
// precio and litros are per unit; iva is the id in TABLAIVA and at the same time the index into
// kIva.
struct Articulo { int id; double precio; double litros; double peso; int unidadesCaja; bool dobleStock; bool lotes; int iva; QString nombre; };
// Held at position id - 1 of the clientes vector, which is how invoicing finds a customer from its
// id. direccion is the id of the main ship-to address, the one that notes and orders use.
struct Cliente { int id; int ruta; int zona; int direccion; int formaPago; int agente; QString nombre; QString nif; QString direccionTexto; QString localidad; QString cp; };

// Works in whole cents: 7.128 becomes 712.8, then 713, then 7.13. Amounts are rounded at each step
// of a line, so that stored columns add up to the stored totals.
double redondear2(double v)
{
    return double(qRound64(v * 100.0)) / 100.0;
}

// codigoNum(42, 6) gives "000042". A number with more digits than ancho is kept whole, not cut.
QString codigoNum(int n, int ancho)
{
    return QString::number(n).rightJustified(ancho, QLatin1Char('0'));
}

// The letter is the check character of a Spanish NIF, picked by the remainder of the number
// divided by 23: 12345678 leaves 14, which is Z. The order of the 23 letters is therefore fixed.
// Each call takes one draw from the shared sequence.
QString nif(Azar &a)
{
    static const char letras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    const int n = a.entre(10000000, 99999999);
    return QString::number(n) + QLatin1Char(letras[n % 23]);
}

// Takes the last id already used, not the next free one: after setting 150, the next GEN_ID(...,
// 1) returns 151. The name is put into the text because SET GENERATOR takes no parameters.
void fijarGenerador(FbConexion &c, const QString &generador, int valor)
{
    c.ejecutar(QStringLiteral("SET GENERATOR %1 TO %2").arg(generador).arg(valor));
}

// Single holder of the progress callback, shared by fijarInformePasos, which sets it, and
// Cronometro, which calls it. Being a local static, it is built on first use and starts empty,
// meaning no reports.
std::function<void(const QString &, double)> &informePasos()
{
    static std::function<void(const QString &, double)> f;
    return f;
}

// Times the seeding steps one after another.
class Cronometro {
public:
    Cronometro() { m_t.start(); }
    // Reports the time since the previous call, or since construction for the first one, so it
    // must come right after the work it names. The clock restarts after the callback returns, so
    // time spent reporting is not charged to the next step.
    void paso(const QString &nombre)
    {
        if (informePasos())
            informePasos()(nombre, double(m_t.nsecsElapsed()) / 1e9);
        m_t.restart();
    }

private:
    QElapsedTimer m_t;
};

} // namespace

// The callback stays in place for later seedings too. Passing an empty function turns the reports
// off, since paso tests it before calling.
void fijarInformePasos(std::function<void(const QString &paso, double segundos)> informe)
{
    informePasos() = std::move(informe);
}

// Inserts explicit ids starting at 1, so these tables must not already hold them. The order of the
// blocks matters: customers need the agents, notes need customers, articles and trucks, and the
// last modules run on what was written before them.
void sembrar(FbConexion &c, Escala escala, quint32 semilla, const QDate &hoy)
{
    // One sequence serves the whole function. Adding, removing or moving a draw changes the values
    // drawn after it, in this and later blocks. Draws inside a braced row keep their order,
    // because braced lists are evaluated left to right.
    Azar a(semilla);
    Cronometro cronometro;
    const Tamano t = tamanoDe(escala);
    // Three years back, so masters are older than the oldest note, which lies at most 104 weeks
    // before hoy.
    const QDateTime alta(hoy.addYears(-3), QTime(9, 0));
    const int usuarioAlta = 1;
    const int empresa = 1, grupo = 1;

    // Company, currencies, VAT, users.
    Insertador(c, QStringLiteral("GRUPOSEMPRESAS"), {"IDGRUPOSEMPRESAS", "CODIGO", "NOMBRE", "FECHASTOCKINICIAL", "FECHAALTA", "USUARIOALTA"})
        .fila({grupo, "G1", QStringLiteral("Grupo Distribuciones Duero"), QDateTime(QDate(hoy.year() - 2, 1, 1), QTime(0, 0)), alta, usuarioAlta});
    {
        Insertador m(c, QStringLiteral("MONEDAS"), {"IDMONEDAS", "CODIGO", "NOMBRE", "SIMBOLO", "DECIMALESVISUALIZAR", "DECIMALESCALCULO", "FECHAALTA"});
        m.fila({1, "EUR", "Euro", QStringLiteral("€"), 2, 2, alta});
        m.fila({2, "USD", QStringLiteral("Dólar USA"), "$", 2, 2, alta});
        // Holds both directions and each currency against itself, so a lookup by pair finds a row
        // even when no conversion is needed. The reverse rate is the rounded inverse: 1 / 1.08 =
        // 0.926.
        Insertador cd(c, QStringLiteral("CAMBIODIVISAS"), {"IDCAMBIODIVISAS", "MONEDAINICIO", "MONEDAFIN", "FECHA", "CAMBIOCOMPRAS", "CAMBIOVENTAS"});
        cd.fila({1, 1, 1, alta, 1.0, 1.0});
        cd.fila({2, 1, 2, alta, 1.08, 1.08});
        cd.fila({3, 2, 1, alta, 0.926, 0.926});
        cd.fila({4, 2, 2, alta, 1.0, 1.0});
        // These ids double as indexes into kIva and kRecargo further down, which repeat the
        // percentages. A change here has to be made there as well.
        Insertador iva(c, QStringLiteral("TABLAIVA"), {"IDTABLAIVA", "CODIGO", "NOMBRE", "PORCENTAJEIVA", "PORCENTAJERECARGO", "GRUPOEMPRESAS"});
        iva.fila({1, "G", "General", 21.0, 5.2, grupo});
        iva.fila({2, "R", "Reducido", 10.0, 1.4, grupo});
        iva.fila({3, "S", "Superreducido", 4.0, 0.5, grupo});
        Insertador reg(c, QStringLiteral("REGIMENESIVA"), {"IDREGIMENESIVA", "CODIGO", "NOMBRE", "APLICARIVASN", "APLICARRECARGOSN", "GRUPOEMPRESAS"});
        reg.fila({1, "GEN", QStringLiteral("Régimen general"), 1, 0, grupo});
        reg.fila({2, "REQ", QStringLiteral("Recargo de equivalencia"), 1, 1, grupo});
        Insertador emp(c, QStringLiteral("EMPRESAS"), {"IDEMPRESAS", "CODIGO", "NOMBRE", "RAZONSOCIAL", "NIF", "DIRECCION", "LOCALIDAD", "CODIGOPOSTAL", "PROVINCIA", "PAIS",
                                                        "TELEFONO1", "GRUPOEMPRESAS", "MONEDABASE", "MONEDASECUNDARIA", "IVADEFECTO", "RESERVARSTOCKARTICULOS", "DOBLESTOCK", "RAPPELS",
                                                        "DECIMALESCANTIDAD", "DECIMALESPORCENTAJE", "DECIMALESPRECIO", "FECHAALTA", "USUARIOALTA"});
        emp.fila({empresa, "DD", QStringLiteral("Distribuciones Duero"), QStringLiteral("Distribuciones Duero, S.L."), "B47123456",
                  QStringLiteral("Polígono San Cristóbal, C/ Cobalto 12"), "Valladolid", "47012", "Valladolid", QStringLiteral("España"),
                  "983 000 111", grupo, 1, 2, 1, 0, 1, 1, 2, 2, 3, alta, usuarioAlta});
        Insertador u(c, QStringLiteral("USUARIOS"), {"IDUSUARIOS", "CODIGO", "NOMBRE", "NOMBRECOMPLETO", "ACTIVO_SN", "GRUPOEMPRESAS"});
        u.fila({1, "ADM", "SYSDBA", "Administrador", 1, grupo});
        u.fila({2, "TES", "TESELA", QStringLiteral("Usuario de oficina"), 1, grupo});
        u.fila({3, "ALM", "ALMACEN", QStringLiteral("Jefe de almacén"), 1, grupo});
    }

    // Payment terms, portfolios, series.
    {
        Insertador fp(c, QStringLiteral("FORMASPAGO"), {"IDFORMASPAGO", "CODIGO", "NOMBRE", "NUMEROVTOS", "DIASPRIMERVTO", "DIASENTREVTOS", "CONTADO_SN", "GRUPOEMPRESAS"});
        fp.fila({1, "CON", "Contado", 1, 0, 0, 1, grupo});
        fp.fila({2, "R30", QStringLiteral("Recibo a 30 días"), 1, 30, 0, 0, grupo});
        fp.fila({3, "R60", QStringLiteral("Recibo 30 y 60 días"), 2, 30, 30, 0, grupo});
        fp.fila({4, "TRF", "Transferencia", 1, 15, 0, 0, grupo});
        Insertador ca(c, QStringLiteral("CARTERAS"), {"IDCARTERAS", "CODIGO", "NOMBRE", "EMPRESA", "GRUPOEMPRESAS"});
        ca.fila({1, "GEN", "Cartera general", empresa, grupo});
        Insertador sf(c, QStringLiteral("SERIESFACTURAS"), {"IDSERIESFACTURAS", "CODIGO", "NOMBRE", "EJERCICIO", "EMPRESA", "COMPRAS_SN", "CONTADOR"});
        Insertador sd(c, QStringLiteral("SERIESDOCUMENTOS"), {"IDSERIESDOCUMENTOS", "CODIGO", "NOMBRE", "EJERCICIO", "EMPRESA", "SERIEFACTURAOFICIAL", "PEDIDOVENTASN", "ALBARANVENTASN", "ALBARANCOMPRASN", "PARTEALMACENSN"});
        // One pair of series per year, ending with the year of hoy: for 2026, ids 1, 2 and 3 are
        // 2024, 2025 and 2026. serieDe computes the same ids from a date, and each document series
        // points to the invoice series of its own year. The counters start at 0 and are filled at
        // the end.
        for (int i = 0; i < 3; ++i) {
            const int ej = hoy.year() - 2 + i;
            sf.fila({i + 1, "F", QStringLiteral("Facturas %1").arg(ej), ej, empresa, 0, 0});
            sd.fila({i + 1, "A", QStringLiteral("Serie general %1").arg(ej), ej, empresa, i + 1, 1, 1, 1, 1});
        }
    }

    // Warehouses: the central store and the trucks.
    const int almacenCentral = 1;
    // Trucks are rows of ALMACENES like the central store, told apart by ALMACEN_REPARTO_CAMION.
    // Their ids are kept because delivery notes go out from a truck's stock, while lots and orders
    // use the central store.
    QVector<int> camiones;
    {
        Insertador al(c, QStringLiteral("ALMACENES"), {"IDALMACENES", "CODIGO", "NOMBRE", "DIRECCION", "LOCALIDAD", "ALMACEN_REPARTO_CAMION", "STOCKDISPONIBLE", "CAPACIDADKG", "CAPACIDADVOLUMEN", "MATRICULA", "EMPRESA", "GRUPOEMPRESAS"});
        al.fila({almacenCentral, "CEN", QStringLiteral("Almacén central"), QStringLiteral("C/ Cobalto 12"), "Valladolid", 0, 1, QVariant(), QVariant(), QVariant(), empresa, grupo});
        static const double kKg[] = {3500, 6000, 12000};
        static const double kLitros[] = {4000, 7500, 15000};
        // Ids start at 2 because the central store has 1. Weight and volume limits go together and
        // rotate through three truck sizes, so the fourth truck is again a 3500 kg one. The
        // plate's letters are three neighbours of a list of ten, hence the last start position, 7.
        for (int i = 0; i < t.camiones; ++i) {
            const int id = 2 + i;
            const int k = i % 3;
            al.fila({id, QStringLiteral("C%1").arg(i + 1, 2, 10, QLatin1Char('0')), QStringLiteral("Camión %1").arg(i + 1), QVariant(), QVariant(), 1, 1,
                     kKg[k], kLitros[k], QStringLiteral("%1 %2").arg(a.entre(1000, 9999)).arg(QStringLiteral("BCDFGHJKLM").mid(a.entre(0, 7), 3)), empresa, grupo});
            camiones << id;
        }
    }

    // Zones, routes, agents and drivers.
    const int zonas = qMax(2, t.rutas / 4);
    // These hold AGENTESVENTA ids, not REPARTIDORES ids, even for drivers and helpers. The
    // customer loop takes its agent from preventa and the note loop its driver from conductores.
    QVector<int> preventa, conductores, ayudantes;
    {
        Insertador gz(c, QStringLiteral("GRUPOZONAS"), {"IDGRUPOZONAS", "CODIGO", "NOMBRE", "GRUPOEMPRESAS"});
        gz.fila({1, "VA", "Valladolid", grupo});
        Insertador z(c, QStringLiteral("ZONAS"), {"IDZONAS", "CODIGO", "NOMBRE", "GRUPOZONAS", "GRUPOEMPRESAS"});
        // A quarter of the number of routes, but at least two: Tiny's 3 routes still get 2 zones,
        // and Medium's 40 get 10.
        for (int i = 0; i < zonas; ++i)
            z.fila({i + 1, QStringLiteral("Z%1").arg(i + 1), QStringLiteral("Zona %1").arg(i + 1), 1, grupo});
        Insertador r(c, QStringLiteral("RUTAS"), {"IDRUTAS", "CODIGO", "NOMBRE", "TIPORUTA", "ZONA", "GRUPOEMPRESAS"});
        // Routes are dealt to the zones in turn. The customer loop repeats the same formula to
        // fill in the zone, so both must change together or a customer's zone would no longer be
        // that of its route.
        for (int i = 0; i < t.rutas; ++i)
            r.fila({i + 1, QStringLiteral("R%1").arg(i + 1, 3, 10, QLatin1Char('0')),
                    QStringLiteral("Ruta %1 %2").arg(i + 1).arg(kLocalidades.at(i % kLocalidades.size())), "R", 1 + i % zonas, grupo});
        Insertador ag(c, QStringLiteral("AGENTESVENTA"), {"IDAGENTESVENTA", "CODIGO", "NOMBRE", "TIPOAGENTE", "NIF", "COMISION", "GRUPOEMPRESAS"});
        Insertador rep(c, QStringLiteral("REPARTIDORES"), {"IDREPARTIDORES", "CODIGO", "NOMBRE", "TIPOREPARTIDOR", "NIF", "AGENTEVENTA", "GRUPOEMPRESAS"});
        static const QVector<QString> nombres = {QStringLiteral("Jesús Martín"), QStringLiteral("Ángel García"), QStringLiteral("Rubén Sanz"),
                                                 QStringLiteral("Begoña Alonso"), QStringLiteral("Íñigo Pérez"), QStringLiteral("Marta Muñoz"),
                                                 QStringLiteral("Luis Gómez"), QStringLiteral("Raúl Fernández"), QStringLiteral("Sonia Díez")};
        // Runs on through both loops, because presales agents and delivery staff share
        // AGENTESVENTA. With Demo's sizes the agents take 1 to 4 and the delivery staff 5 to 10.
        int id = 0;
        for (int i = 0; i < t.agentes; ++i) {
            ++id;
            ag.fila({id, QStringLiteral("P%1").arg(i + 1, 2, 10, QLatin1Char('0')), nombres.at(id % nombres.size()) + QStringLiteral(" (preventa)"), "Preventa", nif(a), 1.5, grupo});
            preventa << id;
        }
        // REPARTIDORES has its own numbering and points back to the agent through AGENTEVENTA:
        // Demo's first delivery row is 1 and refers to agent 5.
        int idRep = 0;
        for (int i = 0; i < t.conductores; ++i) {
            ++id;
            // Each third member of the staff is a helper, so Demo's six give four drivers and two
            // helpers, and Tiny's three still leave two drivers.
            const bool ayudante = i % 3 == 2;
            ag.fila({id, QStringLiteral("%1%2").arg(ayudante ? "Y" : "D").arg(i + 1, 2, 10, QLatin1Char('0')), nombres.at(id % nombres.size()),
                     ayudante ? "Ayudante" : "Conductor", nif(a), 0.0, grupo});
            rep.fila({++idRep, QStringLiteral("%1%2").arg(ayudante ? "Y" : "D").arg(i + 1, 2, 10, QLatin1Char('0')), nombres.at(id % nombres.size()),
                      ayudante ? "AYUDANTE" : "CONDUCTOR", nif(a), id, grupo});
            (ayudante ? ayudantes : conductores) << id;
        }
        fijarGenerador(c, QStringLiteral("GENIDREPARTIDORES"), idRep);
        fijarGenerador(c, QStringLiteral("GENIDAGENTESVENTA"), id);
    }

    // Customers with their ship-to addresses and route positions.
    QVector<Cliente> clientes;
    {
        Insertador tc(c, QStringLiteral("TIPOSCLIENTES"), {"IDTIPOSCLIENTES", "CODIGO", "NOMBRE", "GRUPOEMPRESAS"});
        for (int i = 0; i < kTiposLocal.size(); ++i)
            tc.fila({i + 1, QStringLiteral("T%1").arg(i + 1), kTiposLocal.at(i), grupo});
        Insertador gc(c, QStringLiteral("GRUPOSCLIENTES"), {"IDGRUPOSCLIENTES", "CODIGO", "NOMBRE", "GRUPOEMPRESAS"});
        gc.fila({1, "HOS", QStringLiteral("Hostelería"), grupo});
        gc.fila({2, "ALI", QStringLiteral("Alimentación"), grupo});
        Insertador ta(c, QStringLiteral("TARIFAS"), {"IDTARIFAS", "CODIGO", "NOMBRE", "PRECIOSIVAINCLUIDOSN", "GRUPOEMPRESAS"});
        ta.fila({1, "GEN", "Tarifa general", 0, grupo});
        ta.fila({2, "HOS", QStringLiteral("Tarifa hostelería"), 0, grupo});

        Insertador cl(c, QStringLiteral("CLIENTES"), {"IDCLIENTES", "CODIGO", "NOMBRE", "RAZONSOCIAL", "NIF", "DIRECCION", "LOCALIDAD", "CODIGOPOSTAL", "PROVINCIA", "PAIS",
                                                     "TELEFONO1", "EMAIL1", "RIESGOCONCEDIDO", "BLOQUEADO_SN", "REFERENCIABLOQUEO", "FECHAALTACLIENTE", "RUTA", "ZONA", "TIPOCLIENTE",
                                                     "GRUPOCLIENTES", "AGENTEVENTA", "REGIMENIVA", "TARIFA", "FORMAPAGO", "CARTERA", "GRUPOEMPRESAS", "FECHAALTA", "USUARIOALTA"});
        Insertador de(c, QStringLiteral("DIRECCIONESENVIO"), {"IDDIRECCIONESENVIO", "CLIENTE", "CODIGO", "NOMBRE", "PRINCIPALSN", "DIRECCION", "LOCALIDAD", "CODIGOPOSTAL", "PROVINCIA", "RUTA", "ZONA"});
        Insertador cr(c, QStringLiteral("CLIENTESRUTAS"), {"IDCLIENTESRUTAS", "CLIENTE", "RUTA", "POSICION", "LUNES", "MARTES", "MIERCOLES", "JUEVES", "VIERNES", "SABADO", "DOMINGO"});
        // One entry more than there are routes, so the route id can be the index; entry 0 is not
        // used.
        QVector<int> posicion(t.rutas + 1, 0);
        int idDir = 0, idCr = 0;
        for (int i = 0; i < t.clientes; ++i) {
            Cliente k;
            k.id = i + 1;
            // Customers are dealt to the routes in turn, which keeps them even: Demo's 150 over 8
            // routes make six routes of 19 and two of 18.
            k.ruta = 1 + i % t.rutas;
            k.zona = 1 + (k.ruta - 1) % zonas;
            // One-based, so it serves directly as the TIPOCLIENTE id and needs the - 1 to read the
            // list.
            const int tipo = a.entre(1, kTiposLocal.size());
            k.nombre = kTiposLocal.at(tipo - 1) + QLatin1Char(' ') + a.de(kNombres);
            k.nif = nif(a);
            k.localidad = kLocalidades.at((k.ruta - 1) % kLocalidades.size());
            k.direccionTexto = QStringLiteral("%1, %2").arg(a.de(kCalles)).arg(a.entre(1, 140));
            k.cp = QStringLiteral("47%1").arg(a.entre(1, 999), 3, 10, QLatin1Char('0'));
            k.formaPago = a.entre(1, 4);
            k.agente = preventa.at(i % preventa.size());
            // Spread by position and not by chance, so even the smallest scale has a blocked
            // customer: id 6, and then 43, 80 and 117 in Demo. The reference text is filled in
            // only for these.
            const bool bloqueado = i % 37 == 5;
            cl.fila({k.id, codigoNum(k.id, 6), k.nombre, k.nombre + QStringLiteral(", S.L."), k.nif, k.direccionTexto, k.localidad, k.cp,
                     "Valladolid", QStringLiteral("España"), QStringLiteral("6%1").arg(a.entre(10000000, 99999999)),
                     QVariant(), double(a.entre(10, 60) * 100), bloqueado ? 1 : 0,
                     bloqueado ? QVariant(QStringLiteral("Impagados pendientes")) : QVariant(), alta, k.ruta, k.zona, tipo,
                     tipo >= 8 ? 2 : 1, k.agente, a.probabilidad(0.1) ? 2 : 1, tipo >= 8 ? 1 : 2, k.formaPago, 1, grupo, alta, usuarioAlta});
            // The main address is written before the optional second one, and its id is kept in
            // the customer. The second comes for about 15% of customers, so address ids and
            // customer ids drift apart and cannot be used for each other.
            k.direccion = ++idDir;
            de.fila({k.direccion, k.id, "01", k.nombre, 1, k.direccionTexto, k.localidad, k.cp, "Valladolid", k.ruta, k.zona});
            if (a.probabilidad(0.15))
                de.fila({++idDir, k.id, "02", k.nombre + QStringLiteral(" (almacén)"), 0, QStringLiteral("%1, %2").arg(a.de(kCalles)).arg(a.entre(1, 140)),
                         k.localidad, k.cp, "Valladolid", k.ruta, k.zona});
            // Counts per route, not overall: the first customer of each route gets 10, the second
            // 20, and so on.
            posicion[k.ruta] += 10;
            // The chosen weekday is marked without a draw, so each customer has at least one
            // visit. The other four weekdays are added with a 20% chance each, and Saturday and
            // Sunday stay 0. The seven flags complete the four values in the row to match the
            // eleven columns.
            const int dia = a.entre(0, 4);
            QVector<QVariant> fila = {++idCr, k.id, k.ruta, posicion[k.ruta]};
            for (int d = 0; d < 7; ++d)
                fila << ((d == dia || (d < 5 && a.probabilidad(0.2))) ? 1 : 0);
            cr.fila(fila);
            clientes << k;
        }
        fijarGenerador(c, QStringLiteral("GENIDDIRECCIONESENVIO"), idDir);
        fijarGenerador(c, QStringLiteral("GENIDCLIENTESRUTAS"), idCr);
    }

    // Manufacturers and articles, lots with expiry dates and their stock.
    QVector<Articulo> articulos;
    // Declared outside the block because the generator list at the end needs the last lot id.
    int idLote = 0;
    {
        Insertador fa(c, QStringLiteral("FAMILIASARTICULOS"), {"IDFAMILIASARTICULOS", "CODIGO", "NOMBRE", "GRUPOEMPRESAS"});
        for (int i = 0; i < kFamilias.size(); ++i)
            fa.fila({i + 1, QStringLiteral("F%1").arg(i + 1), kFamilias.at(i), grupo});
        Insertador fb(c, QStringLiteral("FABRICANTES"), {"IDFABRICANTES", "CODIGO", "NOMBRE", "GRUPOEMPRESAS"});
        Insertador ma(c, QStringLiteral("MARCAS"), {"IDMARCAS", "CODIGO", "NOMBRE", "GRUPOEMPRESAS"});
        for (int i = 0; i < kFabricantes.size(); ++i) {
            fb.fila({i + 1, QStringLiteral("M%1").arg(i + 1), kFabricantes.at(i).nombre, grupo});
            ma.fila({i + 1, QStringLiteral("M%1").arg(i + 1), kFabricantes.at(i).nombre, grupo});
        }
        Insertador ar(c, QStringLiteral("ARTICULOS"), {"IDARTICULOS", "CODIGO", "NOMBRE", "CODIGOEAN", "FAMILIA", "FABRICANTE", "MARCA", "IVA", "TIPOARTICULO", "TIPOARTICULOENVASE",
                                                      "DOBLESTOCK", "LOTES", "UNIDADESCAJA", "PESOUNIDAD", "VOLUMEN", "UNIDADMEDIDAVENTAS", "PESO_UNIDADMEDIDA", "PRECIOMEDIOCOSTE",
                                                      "PRECIOULTIMACOMPRA", "USOCOMPRA", "USOVENTA", "AFECTASTOCK", "HABITUAL_SN", "BAJA_SN", "DESCATALOGADO", "GRUPOEMPRESAS", "FECHAALTA", "USUARIOALTA"});
        Insertador tar(c, QStringLiteral("TARIFASARTICULOS"), {"IDTARIFASARTICULOS", "TARIFA", "ARTICULO", "PRECIOCOSTE", "MARGEN"});
        Insertador lo(c, QStringLiteral("LOTES"), {"IDLOTES", "ARTICULO", "NUMEROLOTE", "FECHACADUCIDAD", "FECHAFABRICACION", "DISPONIBLE", "GRUPOEMPRESAS"});
        Insertador la(c, QStringLiteral("LOTESALMACEN"), {"IDLOTESALMACEN", "LOTE", "ALMACEN", "CANTIDADSTOCK1", "CANTIDADSTOCK2", "CANTIDADALBARANADASTOCK1", "CANTIDADALBARANADASTOCK2"});
        Insertador aa(c, QStringLiteral("ARTICULOSALMACEN"), {"IDARTICULOSALMACEN", "ARTICULO", "ALMACEN", "STOCKACTUAL1", "STOCKACTUAL2", "STOCKMINIMO", "PRECIOMEDIOCOSTE"});
        int idLa = 0, idAa = 0, idTar = 0;
        // Manufacturer and product both come from the position. For i = 41, 41 % 10 = 1 is Damm
        // and (41 / 10) % 4 = 0 is its first product; variante is 41 / 40 = 1, which adds " v2" to
        // the name. The format is drawn, so the same product can appear in several sizes.
        for (int i = 0; i < t.articulos; ++i) {
            const Fabricante &f = kFabricantes.at(i % kFabricantes.size());
            const QString producto = f.productos.at((i / kFabricantes.size()) % f.productos.size());
            const bool cerveza = f.familia == 0;
            const Formato &fo = cerveza ? kFormatos.at(a.entre(0, kFormatos.size() - 1)) : kFormatos.at(a.entre(2, 4));
            Articulo ar0;
            ar0.id = i + 1;
            ar0.litros = fo.litros;
            ar0.peso = fo.pesoKg;
            ar0.unidadesCaja = fo.unidadesCaja;
            ar0.dobleStock = fo.barril;
            // The chance is drawn only for ice cream, because the test before it settles the other
            // families. So articles without lots are always ice creams, never kegs.
            ar0.lotes = f.familia != 5 || a.probabilidad(0.5);
            // Water and juice take the reduced rate, id 2 of TABLAIVA; the other families, beer
            // included, take the general one.
            ar0.iva = (f.familia == 2 || f.familia == 3) ? 2 : 1;
            // Price of one unit. A keg is priced as a whole, between 60 and 140, and the rest by
            // the litre: a 0.33 can at 2.00 a litre costs 0.66.
            ar0.precio = redondear2(fo.barril ? a.real(60, 140) : fo.litros * a.real(0.8, 2.4));
            const int variante = i / (kFabricantes.size() * f.productos.size());
            ar0.nombre = QStringLiteral("%1 %2").arg(producto, fo.texto) + (variante ? QStringLiteral(" v%1").arg(variante + 1) : QString());
            const double coste = redondear2(ar0.precio * a.real(0.55, 0.8));
            // The number behind "84" can reach 9,999,999,999, more than 32 bits hold, so the first
            // draw is widened to qint64 before it is multiplied.
            ar.fila({ar0.id, codigoNum(ar0.id, 6), ar0.nombre.left(50), QStringLiteral("84%1").arg(qint64(a.entre(10000000, 99999999)) * 100 + a.entre(0, 99), 10, 10, QLatin1Char('0')),
                     f.familia + 1, 1 + i % kFabricantes.size(), 1 + i % kFabricantes.size(), ar0.iva, "A", fo.envase,
                     ar0.dobleStock ? 1 : 0, ar0.lotes ? 1 : 0, double(fo.unidadesCaja), fo.pesoKg, fo.litros, fo.barril ? "BARRIL" : "UD", "KG",
                     coste, coste, 1, 1, 1, a.probabilidad(0.3) ? 1 : 0, 0, i % 31 == 7 ? 1 : 0, grupo, alta, usuarioAlta});
            tar.fila({++idTar, 1, ar0.id, coste, 35.0});
            tar.fila({++idTar, 2, ar0.id, coste, 30.0});
            // Gathers what goes into the lots, so that ARTICULOSALMACEN can be written with the
            // exact sum of the article's LOTESALMACEN rows. The two tables must agree in both
            // stock units.
            double total1 = 0, total2 = 0;
            if (ar0.lotes) {
                const int nLotes = a.entre(1, 4);
                for (int l = 0; l < nLotes; ++l) {
                    ++idLote;
                    // From 20 days past to 420 days ahead, so the stock holds expired, nearly
                    // expired and fresh lots. DISPONIBLE turns 0 only for those expired more than
                    // ten days ago; one that expired last week keeps its 1.
                    const QDate cad = hoy.addDays(a.entre(-20, 420));
                    // The number joins the expiry date and the last two digits of the id: lot 137
                    // expiring on 5 March 2027 is L27030537.
                    lo.fila({idLote, ar0.id, QStringLiteral("L%1%2").arg(cad.toString(QStringLiteral("yyMMdd"))).arg(idLote % 100, 2, 10, QLatin1Char('0')),
                             QDateTime(cad, QTime(0, 0)), QDateTime(cad.addDays(-365), QTime(0, 0)), cad < hoy.addDays(-10) ? 0 : 1, grupo});
                    // Whole cases, expressed in units. Kegs carry a second stock in litres: 7 kegs
                    // of 50 litres give s1 = 7 and s2 = 350. Other articles leave it at 0.
                    const double s1 = double(a.entre(0, 40) * ar0.unidadesCaja);
                    const double s2 = ar0.dobleStock ? s1 * ar0.litros : 0.0;
                    // Some lots carry a reserved quantity; some have none recorded at all.
                    const QVariant reservado = a.probabilidad(0.2) ? QVariant() : QVariant(double(a.entre(0, 2) * ar0.unidadesCaja));
                    la.fila({++idLa, idLote, almacenCentral, s1, s2, reservado, QVariant(0.0)});
                    total1 += s1;
                    total2 += s2;
                }
            }
            // Without lots there is nothing to add up, so the stock is drawn directly. The litres
            // can stay at 0 because no keg gets here.
            if (!ar0.lotes)
                total1 = double(a.entre(0, 60) * ar0.unidadesCaja);
            aa.fila({++idAa, ar0.id, almacenCentral, total1, total2, double(ar0.unidadesCaja * 5), coste});
            articulos << ar0;
        }
        fijarGenerador(c, QStringLiteral("GENIDLOTESALMACEN"), idLa);
        fijarGenerador(c, QStringLiteral("GENIDARTICULOSALMACEN"), idAa);
        fijarGenerador(c, QStringLiteral("GENIDTARIFASARTICULOS"), idTar);
    }
    // Commits the masters before the long run of notes, while keeping the transaction context open
    // for the work that follows.
    c.commitRetaining();
    cronometro.paso(QStringLiteral("maestros, artículos y lotes"));

    // Two years of delivery notes, monthly invoices and their collections.
    static const double kIva[] = {0, 21.0, 10.0, 4.0};
    static const double kRecargo[] = {0, 5.2, 1.4, 0.5};
    Insertador alb(c, QStringLiteral("ALBARANESVENTA"), {"IDALBARANESVENTA", "EMPRESA", "SERIEDOCUMENTO", "NUMERO", "FECHAALBARAN", "CLIENTE", "NOMBRECLIENTE", "NIFCLIENTE",
                                                         "DIRECCIONENVIO", "ALMACEN", "RUTA", "FORMAPAGO", "CARTERA", "REGIMENIVA", "TARIFA", "MONEDA", "CAMBIODIVISA",
                                                         "APLICARIVASN", "APLICARRECARGOSN", "IMPORTEBRUTO", "IMPORTEDESCUENTOS", "BASEIMPONIBLE", "IMPORTEIVA", "IMPORTERECARGO",
                                                         "IMPORTEALBARAN", "IMPORTESATISFECHO", "ESTADO", "FACTURAVENTA", "NUMEROREPARTO", "REPARTIDOR", "FECHAREPARTO",
                                                         "FECHAALTA", "USUARIOALTA"});
    Insertador lin(c, QStringLiteral("LINEASALBARANVENTA"), {"IDLINEASALBARANVENTA", "ALBARANVENTA", "NUMEROLINEA", "ARTICULO", "NOMBREARTICULO", "CANTIDADCAJAS", "UNIDADESCAJA",
                                                             "PRECIO", "IVA", "PORCENTAJEIVA", "PORCENTAJERECARGO", "DESCUENTO1", "IMPORTEDESCUENTOS", "IMPORTEIVA", "IMPORTERECARGO",
                                                             "IMPORTEBRUTO", "BASEIMPONIBLE", "IMPORTELINEA", "ESTADO", "ALMACEN", "CANTIDADSTOCK1", "CANTIDADSTOCK2",
                                                             "ALCOHOL_CANTIDAD", "PRECIOMEDIOCOSTE"});
    Insertador fac(c, QStringLiteral("FACTURASVENTA"), {"IDFACTURASVENTA", "EMPRESA", "SERIEFACTURA", "NUMERO", "FECHAFACTURA", "CLIENTE", "NOMBRECLIENTE", "NIFCLIENTE",
                                                        "FORMAPAGO", "CARTERA", "REGIMENIVA", "MONEDA", "CAMBIODIVISA", "IMPORTEBRUTO", "IMPORTEDESCUENTOS", "BASEIMPONIBLE",
                                                        "IMPORTEIVA", "IMPORTERECARGO", "TOTALFACTURA", "IMPORTECOBRADO", "CONTABILIZADA_SN", "FECHAALTA", "USUARIOALTA"});
    Insertador lfa(c, QStringLiteral("LINEASFACTURAVENTA"), {"IDLINEASFACTURAVENTA", "FACTURAVENTA", "ALBARANVENTA", "BASEIMPONIBLE", "PORCENTAJEIVA", "PORCENTAJERECARGO", "IMPORTEIVA", "IMPORTERECARGO"});
    Insertador doc(c, QStringLiteral("DOCUMENTOSCOBRO"), {"IDDOCUMENTOSCOBRO", "EMPRESA", "CLIENTE", "TIPODOCUMENTO", "FACTURAVENTA", "ALBARANVENTA", "NUMERO", "FECHA",
                                                          "FECHAVENCIMIENTO", "IMPORTE", "IMPORTECOBRADO", "ESTADO", "CARTERA"});
    // Notes are inserted with state "P" and no invoice, since the invoice does not exist yet. This
    // statement, prepared once, links each one and sets it to "F" when its month is closed.
    FbSentencia marcarFactura(c, QStringLiteral("UPDATE ALBARANESVENTA SET FACTURAVENTA = ?, ESTADO = 'F' WHERE IDALBARANESVENTA = ?"));

    // The amounts of a note that its invoice needs, kept so that closing a month does not have to
    // read the notes back.
    struct AlbaranMes { int id; double base, iva, recargo; };
    QHash<int, QVector<AlbaranMes>> delMes;   // customer -> notes of the month being invoiced
    int idAlb = 0, idLin = 0, idFac = 0, idLfa = 0, idDoc = 0;
    // Indexed by series id from 1 to 3, with 0 unused. As each year has its own series, numbering
    // starts again at 1 each year while the row ids run on.
    QVector<int> numeroAlbaran(4, 0), numeroFactura(4, 0);
    // With hoy in 2026, a date in 2024 gives 1 and one in 2026 gives 3. The bounds keep any other
    // year inside the series that exist and inside the two counter vectors.
    auto serieDe = [&](const QDate &d) { return qBound(1, d.year() - (hoy.year() - 2) + 1, 3); };

    // Closes one month: each customer with notes gets one invoice, one invoice line per note, the
    // link back on those notes and one collection document. It consumes delMes, leaving each list
    // empty for the next month.
    auto facturarMes = [&](const QDate &finMes) {
        for (auto it = delMes.begin(); it != delMes.end(); ++it) {
            // A customer who bought in an earlier month keeps its key with an empty list. Without
            // this test it would receive an invoice for zero.
            if (it->isEmpty())
                continue;
            const Cliente &k = clientes.at(it.key() - 1);
            double base = 0, iva = 0, rec = 0;
            for (const AlbaranMes &m : *it) {
                base += m.base;
                iva += m.iva;
                rec += m.recargo;
            }
            // The sums of cents pick up small binary errors, so they are rounded before use. The
            // total is built from the rounded parts, so that base, VAT and surcharge add up to it
            // exactly as stored.
            base = redondear2(base);
            iva = redondear2(iva);
            rec = redondear2(rec);
            const double total = redondear2(base + iva + rec);
            const int serie = serieDe(finMes);
            // Invoices more than 60 days old are written as collected and posted to accounts. With
            // hoy at 15/12/2026, September's (30/09 + 60 days = 29/11) is settled, while October's
            // (31/10 + 60 days = 30/12) is still pending.
            const bool antigua = finMes.addDays(60) < hoy;
            ++idFac;
            fac.fila({idFac, empresa, serie, ++numeroFactura[serie], QDateTime(finMes, QTime(0, 0)), k.id, k.nombre, k.nif, k.formaPago, 1, 1, 1, 1.0,
                      base, 0.0, base, iva, rec, total, antigua ? total : 0.0, antigua ? 1 : 0, QDateTime(finMes, QTime(20, 0)), usuarioAlta});
            for (const AlbaranMes &m : *it) {
                lfa.fila({++idLfa, idFac, m.id, redondear2(m.base), 21.0, 0.0, redondear2(m.iva), redondear2(m.recargo)});
                marcarFactura.setParametro(0, idFac);
                marcarFactura.setParametro(1, m.id);
                marcarFactura.ejecutar();
            }
            // Payment term 1 is cash and falls due on the invoice date; the others get a single
            // due date 30 days later.
            const QDate vto = finMes.addDays(k.formaPago == 1 ? 0 : 30);
            // NUMERO repeats the id just taken: the row is evaluated left to right, so the later
            // idDoc already holds the increased value.
            doc.fila({++idDoc, empresa, k.id, 1, idFac, QVariant(), idDoc, QDateTime(finMes, QTime(0, 0)), QDateTime(vto, QTime(0, 0)),
                      total, antigua ? total : 0.0, antigua ? "C" : "P", 1});
            // Empties the list but keeps the key, so the map is not changed while it is being
            // walked.
            it->clear();
        }
    };

    const QDate inicio = hoy.addDays(-7 * t.semanasHistoria);
    int mesActual = inicio.month();
    // hoy itself is left out. A month is invoiced only when the loop meets a day of the next one,
    // so the last month reached stays uninvoiced, even a complete one when hoy is the first of a
    // month.
    for (QDate d = inicio; d < hoy; d = d.addDays(1)) {
        // Must stay ahead of the weekend test. 1 August 2026 is a Saturday: if weekends were
        // skipped first, the change would be seen on Monday 3 and July's invoices would be dated 2
        // August.
        if (d.month() != mesActual) {
            facturarMes(d.addDays(-1));
            mesActual = d.month();
        }
        if (d.dayOfWeek() > 5)
            continue;
        // One truck serves the notes of a whole day and changes with the day of the year. Its id
        // goes into ALMACEN on both the note and its lines.
        const int camion = camiones.at(d.dayOfYear() % camiones.size());
        for (int n = 0; n < t.albaranesPorDia; ++n) {
            const Cliente &k = clientes.at(a.entre(0, int(clientes.size()) - 1));
            const int serie = serieDe(d);
            // Two lines either side of the average: 4 to 8 for Demo and 2 to 6 for Tiny. The lower
            // limit of 1 guards against a note without lines should the average be set below 3.
            const int lineas = qMax(1, a.entre(t.lineasPorAlbaran - 2, t.lineasPorAlbaran + 2));
            ++idAlb;
            double bruto = 0, base = 0, iva = 0, rec = 0;
            const bool recargo = false;
            for (int l = 0; l < lineas; ++l) {
                const Articulo &ar0 = articulos.at(a.entre(0, int(articulos.size()) - 1));
                const double cajas = ar0.dobleStock ? double(a.entre(1, 3)) : double(a.entre(1, 6));
                // Units, and litres as well for kegs: 3 kegs of 30 litres are u1 = 3 and u2 = 90.
                // The price applies to the units.
                const double u1 = cajas * ar0.unidadesCaja;
                const double u2 = ar0.dobleStock ? u1 * ar0.litros : 0.0;
                const double precio = ar0.precio;
                // Each step starts from the rounded result of the one before. Two cases of 24 at
                // 0.66 make 31.68; a 5% discount is 1.58, leaving 30.10; VAT at 21% is 6.32, and
                // the line comes to 36.42.
                const double b = redondear2(u1 * precio);
                const double dto = a.probabilidad(0.2) ? 5.0 : 0.0;
                const double impDto = redondear2(b * dto / 100.0);
                const double bi = redondear2(b - impDto);
                const double imIva = redondear2(bi * kIva[ar0.iva] / 100.0);
                const double imRec = recargo ? redondear2(bi * kRecargo[ar0.iva] / 100.0) : 0.0;
                lin.fila({++idLin, idAlb, l + 1, ar0.id, ar0.nombre, cajas, double(ar0.unidadesCaja), precio, ar0.iva, kIva[ar0.iva], 0.0, dto, impDto, imIva, imRec,
                          b, bi, redondear2(bi + imIva + imRec), "F", camion, u1, u2, u1 * ar0.litros, redondear2(precio * 0.7)});
                // The note's totals are sums of the rounded line amounts, not a new calculation on
                // the total, so header and lines agree to the cent.
                bruto += b;
                base += bi;
                iva += imIva;
                rec += imRec;
            }
            const double total = redondear2(base + iva + rec);
            // The header's discount is the difference between gross and base. Cash customers have
            // paid the note in full on delivery, the others nothing. The qMax keeps the driver
            // index from dividing by zero, and value() gives 0 if there are no drivers.
            alb.fila({idAlb, empresa, serie, ++numeroAlbaran[serie], QDateTime(d, QTime(7, 30)), k.id, k.nombre, k.nif, k.direccion, camion, k.ruta,
                      k.formaPago, 1, 1, 1, 1, 1.0, 1, 0, redondear2(bruto), redondear2(bruto - base), redondear2(base), redondear2(iva), redondear2(rec),
                      total, k.formaPago == 1 ? total : 0.0, "P", QVariant(), QVariant(), conductores.value(d.day() % qMax(1, int(conductores.size()))),
                      QDateTime(d, QTime(7, 0)), QDateTime(d, QTime(7, 30)), usuarioAlta});
            // Hands the note over to facturarMes, which will find it under the customer's id when
            // the month turns.
            delMes[k.id].append({idAlb, base, iva, rec});
        }
    }
    // The notes of the running month are not invoiced yet.
    cronometro.paso(QStringLiteral("albaranes, facturas y cobros"));

    // Pending sales orders for today and tomorrow, by route.
    {
        Insertador pe(c, QStringLiteral("PEDIDOSVENTA"), {"IDPEDIDOSVENTA", "EMPRESA", "SERIEDOCUMENTO", "NUMERO", "FECHAPEDIDO", "FECHAENTREGA", "CLIENTE", "NOMBRECLIENTE",
                                                          "NIFCLIENTE", "DIRECCIONCLIENTE", "LOCALIDADCLIENTE", "CODIGOPOSTALCLIENTE", "DIRECCIONENVIO", "ENVIOA", "REFERENCIAPEDIDO",
                                                          "NOTASPEDIDO", "FORMAENVIO", "ALMACEN", "RUTA", "FORMAPAGO", "REGIMENIVA", "TARIFA", "MONEDA", "CAMBIODIVISA", "APLICARIVASN",
                                                          "APLICARRECARGOSN", "ESTADO", "ESTADO2", "IMPORTEBRUTO", "BASEIMPONIBLE", "IMPORTEIVA", "IMPORTEPEDIDO", "NUMEROREPARTO",
                                                          "REPARTIDOR", "FECHAREPARTO", "FECHAALTA", "USUARIOALTA"});
        Insertador lp(c, QStringLiteral("LINEASPEDIDOVENTA"), {"IDLINEASPEDIDOVENTA", "PEDIDOVENTA", "NUMEROLINEA", "ARTICULO", "NOMBREARTICULO", "CANTIDADCAJAS", "UNIDADESCAJA",
                                                               "PRECIO", "IVA", "PORCENTAJEIVA", "IMPORTEBRUTO", "BASEIMPONIBLE", "IMPORTEIVA", "IMPORTELINEA", "ESTADO", "ALMACEN",
                                                               "PRECIOMEDIOCOSTE", "CANTIDADPEDIDASTOCK1", "CANTIDADPEDIDASTOCK2", "CANTIDADSERVIDASTOCK1", "CANTIDADSERVIDASTOCK2",
                                                               "CANTIDADCANCELADASTOCK1", "CANTIDADCANCELADASTOCK2", "CANTIDADALBARANARSTOCK1", "CANTIDADALBARANARSTOCK2", "FECHAENTREGA"});
        Insertador apv(c, QStringLiteral("AGENTESPEDIDOSVENTA"), {"IDAGENTESPEDIDOSVENTA", "PEDIDOVENTA", "AGENTEVENTA", "AGENTEPRINCIPAL", "COMISION"});
        const int serie = serieDe(hoy);
        int idLp = 0;
        for (int p = 0; p < t.pedidosPendientes; ++p) {
            // Moves through the customers in bands of seven: order 0 takes one of positions 0 to
            // 6, order 1 one of 7 to 13. With 150 customers the first 21 orders therefore go to
            // different ones, before the modulo wraps round.
            const Cliente &k = clientes.at((p * 7 + a.entre(0, 6)) % clientes.size());
            // Two orders out of three are for hoy and the third is for the next day.
            const QDate entrega = hoy.addDays(p % 3 == 2 ? 1 : 0);
            // A few are partly served, a few held back.
            const QString estado = p % 9 == 4 ? QStringLiteral("R") : QStringLiteral("P");
            // The first test wins when both match: p = 6 gives "T" and p = 8 gives "R", but p =
            // 110 meets both conditions and gives "T". This is separate from estado, so the two
            // states combine freely.
            const QString estado2 = p % 13 == 6 ? QStringLiteral("T") : (p % 17 == 8 ? QStringLiteral("R") : QStringLiteral("A"));
            const int id = p + 1;
            double base = 0, iva = 0;
            const int lineas = a.entre(2, 8);
            for (int l = 0; l < lineas; ++l) {
                const Articulo &ar0 = articulos.at(a.entre(0, int(articulos.size()) - 1));
                const double cajas = ar0.dobleStock ? double(a.entre(1, 2)) : double(a.entre(1, 5));
                const double u1 = cajas * ar0.unidadesCaja;
                const double u2 = ar0.dobleStock ? u1 * ar0.litros : 0.0;
                // In a partly served order just one case of the first line has gone out. A line
                // has at least one case, so u1 - servido never falls below 0; with a single case,
                // that line has nothing left to deliver.
                const double servido = estado == QLatin1String("R") && l == 0 ? double(ar0.unidadesCaja) : 0.0;
                // Orders carry no discount, so this one amount is stored as both gross and base.
                const double b = redondear2(u1 * ar0.precio);
                const double imIva = redondear2(b * kIva[ar0.iva] / 100.0);
                lp.fila({++idLp, id, l + 1, ar0.id, ar0.nombre, cajas, double(ar0.unidadesCaja), ar0.precio, ar0.iva, kIva[ar0.iva], b, b, imIva, redondear2(b + imIva),
                         estado, almacenCentral, redondear2(ar0.precio * 0.7), u1, u2, servido, 0.0, 0.0, 0.0, u1 - servido,
                         ar0.dobleStock ? (u1 - servido) * ar0.litros : 0.0, QDateTime(entrega, QTime(0, 0))});
                base += b;
                iva += imIva;
            }
            // Some orders store 0 as NUMEROREPARTO and the rest store null, so the data contain
            // both forms of an order without a delivery run number.
            pe.fila({id, empresa, serie, p + 1, QDateTime(hoy.addDays(-1), QTime(18, 0)), QDateTime(entrega, QTime(0, 0)), k.id, k.nombre, k.nif, k.direccionTexto,
                     k.localidad, k.cp, k.direccion, k.direccionTexto, QStringLiteral("PV-%1").arg(p + 1), p % 5 == 0 ? QStringLiteral("Entregar antes de las 10:00") : QString(),
                     QStringLiteral("Reparto propio"), almacenCentral, k.ruta, k.formaPago, 1, 1, 1, 1.0, 1, 0, estado, estado2, redondear2(base), redondear2(base),
                     redondear2(iva), redondear2(base + iva), p % 11 == 3 ? QVariant(0) : QVariant(), QVariant(), QVariant(),
                     QDateTime(hoy.addDays(-1), QTime(18, 0)), usuarioAlta});
            // One agent per order, so the order's id can serve as the row's own key too, and the
            // generator for this table is set to the same count.
            apv.fila({id, id, k.agente, 1, 1.5});
        }
        fijarGenerador(c, QStringLiteral("GENIDPEDIDOSVENTA"), t.pedidosPendientes);
        fijarGenerador(c, QStringLiteral("GENIDLINEASPEDIDOVENTA"), idLp);
        fijarGenerador(c, QStringLiteral("GENIDAGENTESPEDIDOSVENTA"), t.pedidosPendientes);
    }

    // Counters and generators after the explicit ids.
    {
        // The series counters hold the last number given out. The orders all belong to the series
        // of hoy, so only that one gets an order counter.
        FbSentencia cp(c, QStringLiteral("UPDATE SERIESDOCUMENTOS SET CONTADORPEDIDOS = :N WHERE IDSERIESDOCUMENTOS = :S"));
        cp.setParametro(QStringLiteral("N"), t.pedidosPendientes);
        cp.setParametro(QStringLiteral("S"), serieDe(hoy));
        cp.ejecutar();
        FbSentencia ca(c, QStringLiteral("UPDATE SERIESDOCUMENTOS SET CONTADORALBARANES = :N WHERE IDSERIESDOCUMENTOS = :S"));
        FbSentencia cf(c, QStringLiteral("UPDATE SERIESFACTURAS SET CONTADOR = :N WHERE IDSERIESFACTURAS = :S"));
        // Covers all three series, since the notes and invoices are spread over the years. A year
        // that the history does not reach keeps 0.
        for (int s = 1; s <= 3; ++s) {
            ca.setParametro(QStringLiteral("N"), numeroAlbaran[s]);
            ca.setParametro(QStringLiteral("S"), s);
            ca.ejecutar();
            cf.setParametro(QStringLiteral("N"), numeroFactura[s]);
            cf.setParametro(QStringLiteral("S"), s);
            cf.ejecutar();
        }
    }
    // The last explicit id of each table, so that the next key drawn from a generator does not
    // collide with a seeded row. Tables whose counters were local to a block had their generators
    // set there; a new table filled in this function needs an entry here or there.
    const QVector<QPair<QString, int>> generadores = {
        {QStringLiteral("GENIDGRUPOSEMPRESAS"), 1}, {QStringLiteral("GENIDEMPRESAS"), 1}, {QStringLiteral("GENIDMONEDAS"), 2},
        {QStringLiteral("GENIDCAMBIODIVISAS"), 4}, {QStringLiteral("GENIDTABLAIVA"), 3}, {QStringLiteral("GENIDREGIMENESIVA"), 2},
        {QStringLiteral("GENIDUSUARIOS"), 3}, {QStringLiteral("GENIDFORMASPAGO"), 4}, {QStringLiteral("GENIDCARTERAS"), 1},
        {QStringLiteral("GENIDSERIESFACTURAS"), 3}, {QStringLiteral("GENIDSERIESDOCUMENTOS"), 3}, {QStringLiteral("GENIDALMACENES"), 1 + t.camiones},
        {QStringLiteral("GENIDGRUPOZONAS"), 1}, {QStringLiteral("GENIDZONAS"), zonas}, {QStringLiteral("GENIDRUTAS"), t.rutas},
        {QStringLiteral("GENIDTIPOSCLIENTES"), int(kTiposLocal.size())}, {QStringLiteral("GENIDGRUPOSCLIENTES"), 2}, {QStringLiteral("GENIDTARIFAS"), 2},
        {QStringLiteral("GENIDCLIENTES"), t.clientes}, {QStringLiteral("GENIDFAMILIASARTICULOS"), int(kFamilias.size())},
        {QStringLiteral("GENIDFABRICANTES"), int(kFabricantes.size())}, {QStringLiteral("GENIDMARCAS"), int(kFabricantes.size())},
        {QStringLiteral("GENIDARTICULOS"), t.articulos}, {QStringLiteral("GENIDLOTES"), idLote}, {QStringLiteral("GENIDALBARANESVENTA"), idAlb},
        {QStringLiteral("GENIDLINEASALBARANVENTA"), idLin}, {QStringLiteral("GENIDFACTURASVENTA"), idFac},
        {QStringLiteral("GENIDLINEASFACTURAVENTA"), idLfa}, {QStringLiteral("GENIDDOCUMENTOSCOBRO"), idDoc}};
    for (const auto &g : generadores)
        fijarGenerador(c, g.first, g.second);
    // Saves notes, invoices and orders before the statistics are measured, keeping the transaction
    // context.
    c.commitRetaining();
    cronometro.paso(QStringLiteral("pedidos pendientes"));
    // Every index was made on an empty table: until the optimizer knows
    // their real selectivity, each step below that reads what the steps
    // above wrote (a customer's notes, a note's lines) walks whole tables.
    recalcularEstadisticas(c);
    cronometro.paso(QStringLiteral("estadísticas de los índices"));
    sembrarMovimientoDiario(c, escala, semilla, hoy);
    cronometro.paso(QStringLiteral("movimiento diario de almacén"));
    sembrarPromociones(c, hoy);
    sembrarPrecios(c);
    cronometro.paso(QStringLiteral("promociones y precios"));
    // Measured a second time now that the daily movements, promotions and prices have been seeded,
    // ahead of the bonus and commission steps.
    recalcularEstadisticas(c);
    cronometro.paso(QStringLiteral("estadísticas de los índices"));

    // Bonus rules and their accruals (none at the tests' scale).
    SembradoBonificaciones::sembrar(c, escala == Escala::Tiny ? 0 : (escala == Escala::Demo ? 40 : t.clientes * 3 / 5), hoy);
    cronometro.paso(QStringLiteral("bonificaciones"));
    // Crew profiles always; commission rules of the delivery staff except at
    // the tests' scale.
    SembradoComisiones::sembrar(c, escala != Escala::Tiny, hoy);
    cronometro.paso(QStringLiteral("comisiones"));
    // The manufacturers' export data (not at the tests' scale, whose fixtures bring their own).
    if (escala != Escala::Tiny)
        SembradoFabricantes::sembrar(c);
    // Reported even when the step was skipped, so the list of steps is the same at each scale and
    // a skipped one simply shows almost no time.
    cronometro.paso(QStringLiteral("datos de fabricantes"));

    // Loads back from the road with money to settle (none at the tests' scale).
    if (escala != Escala::Tiny)
        SembradoLiquidaciones::sembrar(c, hoy);
    cronometro.paso(QStringLiteral("liquidaciones"));
    SembradoMahou::sembrar(c);
    cronometro.paso(QStringLiteral("Mahou"));
    // The Damm and Heineken exports' own month (not at the tests' scale).
    if (escala != Escala::Tiny)
        SembradoDamm::sembrar(c, hoy);
    cronometro.paso(QStringLiteral("Damm y Heineken"));
    // Has to come last. The modules above run after the generator list was applied, and this
    // raises any generator that their rows have overtaken.
    alinearGeneradores(c);
    cronometro.paso(QStringLiteral("generadores"));
}

// Collects the names of the user indexes and then runs SET STATISTICS INDEX on each. It ends with
// a full commit, so the caller's transaction, with any pending work, is closed here.
void recalcularEstadisticas(FbConexion &c)
{
    // The names are copied out first, and the inner block ends the query before the first
    // statement on an index is run.
    QStringList indices;
    {
        FbSentencia q(c, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES "
                                        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
        q.abrir();
        while (q.siguiente())
            indices << q.valor(0).toString();
    }
    // Names come from the database's own catalogue; dialect 1 has no quoted
    // names, so only plain ones are taken.
    static const QRegularExpression simple(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    // The name is written into the statement, so it must be a plain upper-case identifier. One
    // like RDB$PRIMARY12 passes; one with a space or lower-case letters is left with its old
    // statistics.
    for (const QString &i : indices)
        if (simple.match(i).hasMatch())
            c.ejecutar(QStringLiteral("SET STATISTICS INDEX %1").arg(i));
    c.commit();
}

// Brings each generator up to the highest key in its table. It only raises and never lowers, so it
// can be run again at any time without giving out a used key.
void alinearGeneradores(FbConexion &c)
{
    // GENIDxxx draws the key IDxxx of table xxx: the pairs come from the
    // database's own catalogue.
    struct Par { QString generador, tabla; };
    QVector<Par> pares;
    {
        // For a table CLIENTES, both the generator GENIDCLIENTES and the column IDCLIENTES must
        // exist; a table lacking either is left out, and so are views and tables that are not
        // ordinary persistent ones. The TRIMs are needed because catalogue names come padded with
        // blanks, which would spoil the joined names.
        FbSentencia q(c, QStringLiteral(
            "SELECT TRIM(G.RDB$GENERATOR_NAME), TRIM(R.RDB$RELATION_NAME) FROM RDB$GENERATORS G "
            "JOIN RDB$RELATIONS R ON 'GENID' || TRIM(R.RDB$RELATION_NAME) = TRIM(G.RDB$GENERATOR_NAME) "
            "JOIN RDB$RELATION_FIELDS F ON F.RDB$RELATION_NAME = R.RDB$RELATION_NAME "
            "AND TRIM(F.RDB$FIELD_NAME) = 'ID' || TRIM(R.RDB$RELATION_NAME) "
            "WHERE COALESCE(G.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL "
            "AND COALESCE(R.RDB$RELATION_TYPE, 0) = 0 ORDER BY 1"));
        q.abrir();
        while (q.siguiente())
            pares.append({q.valor(0).toString(), q.valor(1).toString()});
    }
    static const QRegularExpression simple(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    for (const Par &p : pares) {
        // Both names are written into the SQL text below, so both have to be plain; otherwise the
        // pair is passed over.
        if (!simple.match(p.generador).hasMatch() || !simple.match(p.tabla).hasMatch())
            continue;
        // GEN_ID with a step of 0 reads the generator without moving it, and RDB$DATABASE serves
        // as a source of exactly one row. On an empty table MAX is null, which is read as 0 and so
        // raises nothing.
        FbSentencia q(c, QStringLiteral("SELECT GEN_ID(%1, 0), (SELECT MAX(ID%2) FROM %2) FROM RDB$DATABASE").arg(p.generador, p.tabla));
        q.ejecutar();
        const qint64 actual = q.valor(0).toLongLong();
        const qint64 maximo = q.valor(1).toLongLong();
        // A generator at 40 whose table reaches 57 is set to 57, so the next key is 58. One
        // already ahead stays put. The value is 64 bits wide, so the statement is written here
        // instead of going through fijarGenerador, which takes an int.
        if (maximo > actual)
            c.ejecutar(QStringLiteral("SET GENERATOR %1 TO %2").arg(p.generador).arg(maximo));
    }
    c.commitRetaining();
}

} // namespace SembradoHost
