/*
 * Looks up the position of a customer in a delivery route from CLIENTESRUTAS, optionally limited
 * to the rows of one weekday. The single lookup keeps a prepared statement per weekday condition
 * and reuses it, while the bulk lookup sends its customers in blocks and picks the wanted routes
 * out of the rows. Both build the day condition with the same helper, so they apply the same day
 * rule.
 */
#include "db/ventas/IBDatosVentas.h"
#include "db/ConsultaPorBloques.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"

#include <QSet>

namespace {
// The weekday columns of CLIENTESRUTAS, Monday first.
const char *const kDias[] = {"LUNES", "MARTES", "MIERCOLES", "JUEVES", "VIERNES", "SABADO", "DOMINGO"};

// Days 1 to 7 are Monday to Sunday; any other day is none.
int diaValido(int dia)
{
    return (dia >= 1 && dia <= 7) ? dia : 0;
}

// The condition of the day's column (empty for no day).
QString condicionDia(int dia)
{
    // The column name comes from the fixed table above: day 3 gives " AND (MIERCOLES = 1)", day 9
    // becomes 0 and gives no condition.
    dia = diaValido(dia);
    return dia > 0 ? QStringLiteral(" AND (%1 = 1)").arg(QLatin1String(kDias[dia - 1])) : QString();
}
}

TIBDatosVentas::TIBDatosVentas(FbConexion *conexion) : m_conexion(conexion) {}

TIBDatosVentas::~TIBDatosVentas()
{
    for (auto &q : m_qOrdenRuta) {
        if (!q)
            continue;
        // A destructor must not let an exception out, or the program would terminate, so a failed
        // close is swallowed and the next statement is still closed.
        try {
            q->cerrar();
        } catch (...) {
        }
    }
}

FbConexion &TIBDatosVentas::conexion() const
{
    return m_conexion ? *m_conexion : DatosSesion().BaseDatosTesela8;
}

int TIBDatosVentas::SentenciasPreparadas() const
{
    int n = 0;
    for (const auto &q : m_qOrdenRuta)
        n += q ? 1 : 0;
    return n;
}

int TIBDatosVentas::BuscarOrdenRutaCliente(int IdCliente, int IdRuta, int Dia_de_la_Ruta)
{
    const int dia = diaValido(Dia_de_la_Ruta);
    // diaValido limits the index to 0 to 7, within the array; the statement is prepared at the
    // first lookup for that day.
    auto &q = m_qOrdenRuta[size_t(dia)];
    if (!q)
        q = std::make_unique<FbSentencia>(
            conexion(),
            QStringLiteral("select POSICION from CLIENTESRUTAS where (CLIENTE = :ParCliente) AND (RUTA = :ParRuta)") + condicionDia(dia));
    int posicion = 0;
    try {
        // The statement is shared between calls, so it is closed before new parameters are set.
        q->cerrar();
        q->setParametro(QStringLiteral("ParCliente"), IdCliente);
        q->setParametro(QStringLiteral("ParRuta"), IdRuta);
        q->abrir();
        if (q->siguiente() && !q->esNulo(0))
            posicion = int(q->entero(0));
        q->cerrar();
    } catch (...) {
        try {
            q->cerrar();
        } catch (...) {
        }
        throw;
    }
    return posicion;
}

QHash<TIBDatosVentas::ClienteRuta, int> TIBDatosVentas::BuscarOrdenRutaClientes(const QVector<ClienteRuta> &pares,
                                                                                 int Dia_de_la_Ruta)
{
    QHash<ClienteRuta, int> r;
    QSet<ClienteRuta> buscados;
    QVector<int> clientes;
    QSet<int> vistos;
    for (const ClienteRuta &p : pares) {
        // The query filters by customer alone, so this set is what later discards the routes
        // nobody asked for.
        buscados.insert(p);
        if (!vistos.contains(p.first)) {
            vistos.insert(p.first);
            clientes << p.first;
        }
    }
    ConsultaPorBloques::Abrir(
        conexion(), QStringLiteral("select CLIENTE, RUTA, POSICION from CLIENTESRUTAS where CLIENTE in (%1)") + condicionDia(Dia_de_la_Ruta),
        clientes, {},
        [&](FbSentencia &q) {
            const ClienteRuta clave(int(q.entero(0)), q.esNulo(1) ? 0 : int(q.entero(1)));
            // The first row read for a customer and route gives its stop,
            // as the single lookup takes the first row it reads.
            if (!buscados.contains(clave) || r.contains(clave))
                return;
            r.insert(clave, q.esNulo(2) ? 0 : int(q.entero(2)));
        },
        ConsultaPorBloques::kBloque, &SentenciasEnviadas);
    // Pairs without a row get 0, so every requested pair is a key of the result.
    for (const ClienteRuta &p : pares)
        if (!r.contains(p))
            r.insert(p, 0);
    return r;
}
