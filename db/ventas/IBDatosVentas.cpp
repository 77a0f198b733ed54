#include "db/ventas/IBDatosVentas.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"

namespace {
// The weekday columns of CLIENTESRUTAS, Monday first.
const char *const kDias[] = {"LUNES", "MARTES", "MIERCOLES", "JUEVES", "VIERNES", "SABADO", "DOMINGO"};
}

TIBDatosVentas::TIBDatosVentas(FbConexion *conexion) : m_conexion(conexion) {}

TIBDatosVentas::~TIBDatosVentas()
{
    for (auto &q : m_qOrdenRuta) {
        if (!q)
            continue;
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
    const int dia = (Dia_de_la_Ruta >= 1 && Dia_de_la_Ruta <= 7) ? Dia_de_la_Ruta : 0;
    auto &q = m_qOrdenRuta[size_t(dia)];
    if (!q) {
        QString sql = QStringLiteral("select POSICION from CLIENTESRUTAS where (CLIENTE = :ParCliente) AND (RUTA = :ParRuta)");
        if (dia > 0)
            sql += QStringLiteral(" AND (%1 = 1)").arg(QLatin1String(kDias[dia - 1]));
        q = std::make_unique<FbSentencia>(conexion(), sql);
    }
    int posicion = 0;
    try {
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
