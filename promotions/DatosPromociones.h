#pragma once
// Campaigns, promotions and their promoted and gift articles: the datasets
// with their new-row defaults and display rules, the copies every article
// row keeps of its promotion, and the entry checks of article rows. No
// widgets: the windows bind to these datasets and call these operations.
//
// The host's matching procedures read the copies on the article rows (flag,
// dates, customer), not the promotion itself: so posting a promotion
// rewrites the copies of all its article rows in the same unit of work, and
// switching a promotion off, shortening it or moving it to another customer
// takes effect on the next sales line.
#include "db/TnxIBDataSet.h"

#include <QString>
#include <QVariant>
#include <functional>

class TDatos;
class FbConexion;

// The editable dataset of one promotion table. A post the database refuses
// is told in a plain message (prefix + the database's text) and the row
// stays in edit; what the area writes after the row (DespuesDeGrabarFila)
// belongs to the same unit of work as the row.
class TnxIBDataSetPromocion : public TnxIBDataSet {
    Q_OBJECT
public:
    TnxIBDataSetPromocion(const QString &nombre, FbConexion *conexion, QString prefijoError);
    void Post() override;
    std::function<void(TnxConjuntoDatos &)> DespuesDeGrabarFila;

protected:
    void grabarFila(bool insercion) override;

private:
    QString m_prefijoError;
};

class TDatosPromociones {
public:
    explicit TDatosPromociones(TDatos &datos);
    ~TDatosPromociones();
    TDatosPromociones(const TDatosPromociones &) = delete;
    TDatosPromociones &operator=(const TDatosPromociones &) = delete;

    FbConexion &Conexion();

    // ---- datasets
    TnxIBDataSet tCampanias;
    TnxIBDataSetPromocion tPromociones;
    TnxIBDataSetPromocion tArticulosPromocionados;
    TnxIBDataSetPromocion tArticulosRegalados;
    TnxIBDataSet tPromocionesImporteMensual;
    // The customer-information view: one row per promoted/gift article pair.
    TnxIBQuery qPromocionesCliente;

    // ---- opening (each closes the dataset, sets its parameters, opens it)
    void AbrirCampanias();
    // Promotions of one campaign and one type ("C" quantity, "A" open),
    // by customer code, then latest end first.
    void AbrirPromociones(int Campania, const QString &TipoPromocion);
    // Only that promotion of the campaign (a campaign may hold tens of
    // thousands of per-customer copies); new rows go to the campaign.
    void AbrirPromocion(int Campania, const QString &TipoPromocion, int IdPromocion);
    // The article rows of one promotion, by article code; new rows and
    // every post take their copies from that promotion.
    void AbrirArticulosPromocionados(int Promocion);
    void AbrirArticulosRegalados(int Promocion);
    // The whole calendar table; the argument does not filter.
    void AbrirPromocionesImporteMensual(int PromocionMes);
    // The customer's own promotions and the generic ones.
    void AbrirPromocionesCliente(int IdCliente);

    // ---- entry checks of article rows (the maintenance windows use them
    // too); an empty text means the row may be stored.
    // A proportional row needs a trigger quantity above 0: with 0 every
    // sale of the article would be refused, below 0 every sale would give
    // negative gifts.
    static QString ErrorArticuloPromocionado(const QVariant &Cantidad, const QVariant &Proporcional);
    // The discount is a percent, 0 to 100; in a discount promotion it is
    // what the gift line takes off, and 0 would take off the whole line.
    static QString ErrorArticuloRegalado(const QVariant &Descuento, bool PromocionPorDescuentos);

    // 1 January of the current year, 00:00: first day of a new promotion.
    static QDateTime FechaInicioNuevaPromocion();

private:
    struct CopiaPromocion {
        bool existe = false;
        QVariant activa, inicio, fin, cliente;
        bool descuentos = false;
    };
    CopiaPromocion leerPromocion(int Promocion);
    void copiarEnArticulos(TnxConjuntoDatos &d);

    TDatos &m_datos;
    int m_campania = 0;
    QString m_tipoPromocion;
    int m_promocionArticulos = 0;
    int m_promocionRegalos = 0;
};
