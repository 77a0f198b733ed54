#pragma once
// Sales data module: lives for the whole run and answers where a customer
// stands in a delivery route, which orders the stops of a load.
#include <QHash>
#include <QPair>
#include <QVector>
#include <array>
#include <memory>

class FbConexion;
class FbSentencia;

class TIBDatosVentas {
public:
    // On the session's connection unless another is given.
    explicit TIBDatosVentas(FbConexion *conexion = nullptr);
    // Closes its statements that are still open.
    ~TIBDatosVentas();
    TIBDatosVentas(const TIBDatosVentas &) = delete;
    TIBDatosVentas &operator=(const TIBDatosVentas &) = delete;

    // The customer's stop (POSICION) in the route; for a day 1 to 7 (Monday
    // to Sunday) only a row served that weekday counts, any other day takes
    // any row. 0 when there is no row or no position. A database error
    // reaches the caller; the query is closed all the same.
    int BuscarOrdenRutaCliente(int IdCliente, int IdRuta, int Dia_de_la_Ruta);

    // The stops of many customers at once, as BuscarOrdenRutaCliente gives
    // each (same day rule, the first row read for a customer and route, 0
    // when none or null): one query per block of customers instead of one
    // per order. Keyed by (customer, route).
    using ClienteRuta = QPair<int, int>;
    QHash<ClienteRuta, int> BuscarOrdenRutaClientes(const QVector<ClienteRuta> &pares, int Dia_de_la_Ruta);
    // Statements sent by BuscarOrdenRutaClientes (a regression measure).
    qint64 SentenciasEnviadas = 0;

    // Statements prepared so far (one per weekday condition, at most 8).
    int SentenciasPreparadas() const;

private:
    FbConexion &conexion() const;
    FbConexion *m_conexion;
    // qOrdenRuta, one prepared statement per weekday condition (0: none).
    std::array<std::unique_ptr<FbSentencia>, 8> m_qOrdenRuta;
};
