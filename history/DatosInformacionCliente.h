#pragma once
// The customer information window's data: the customer's bonus rules and
// promotions (read through their areas' data modules), the gift articles of
// one promotion, and the customer's competitor data, the one thing the
// window edits (one CLIENTES_COMPETENCIA row per customer).
//
// The competitor row always belongs to the customer it was opened for: a
// pending edit is posted to that customer before another customer's row is
// opened, and a post never writes the row onto a customer chosen since.
#include "db/TnxConjuntoBD.h"
#include "db/TnxIBDataSet.h"

#include <QString>
#include <QStringList>
#include <memory>

class TDatos;
class TDatosBonificaciones;
class TDatosPromociones;

class TDatosInformacionCliente {
public:
    explicit TDatosInformacionCliente(TDatos &datos);
    ~TDatosInformacionCliente();
    TDatosInformacionCliente(const TDatosInformacionCliente &) = delete;
    TDatosInformacionCliente &operator=(const TDatosInformacionCliente &) = delete;

    TDatos &datos() { return m_datos; }
    TDatosBonificaciones &bonificaciones() { return *m_bonificaciones; }
    TDatosPromociones &promociones() { return *m_promociones; }

    // The competitor row of the current customer (CODIGOCLIENTE and
    // NOMBRECLIENTE joined from the customer).
    TnxIBDataSet tDatosClientesCompetencia;
    // The gift articles of one promotion (PARPROMOCION).
    TnxIBQuery qRegalosPromocion;

    int ClienteActual() const { return m_cliente; }

    // The customer's code by id; empty when there is none.
    QString CodigoCliente(int IdCliente);
    // Makes the customer current: posts a pending competitor edit of the
    // previous customer, then opens the competitor row, the promotions and
    // the bonus rules of this one.
    void CambiarCliente(int IdCliente);
    // Closes, sets the customer and opens the competitor dataset (after
    // posting a pending edit of the customer it was open for).
    void AbrirDatosCompetenciaCLIENTES(int IdCliente);
    // Puts the competitor row in edit, inserting it first when the customer
    // has none (flags 0).
    void EditarCompetencia();
    // Posts a pending edit or insert (committed by the dataset's rules);
    // nothing when none is pending.
    void GrabarCompetencia();
    void AbrirRegalosPromocion(int IdPromocion);

    // The level columns ("ALTO", "MEDIO", "BAJO"), the brand and
    // description columns with the suggestions each offers, the two flags.
    static const QStringList &ColumnasNivel();
    static QStringList Sugerencias(const QString &Columna);
    static const QStringList &ColumnasMarca();
    static const QStringList &ColumnasCasilla();

private:
    TDatos &m_datos;
    std::unique_ptr<TDatosBonificaciones> m_bonificaciones;
    std::unique_ptr<TDatosPromociones> m_promociones;
    int m_cliente = 0;
    int m_clienteCompetencia = 0;   // the customer the competitor row was opened for
};
