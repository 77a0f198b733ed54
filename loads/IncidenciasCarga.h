#pragma once
// The shortages of a load being prepared: the articles whose stock in the
// origin store does not cover what the chosen orders ask for (summary), the
// order lines of those articles (detail), and the working copy of one
// article's lines that its stock is shared out on.
//
// Summary and detail count the same thing: the chosen orders that have
// something to deliver, and of them the lines still pending to serve (the
// rule of the "Acumulado" page). The lines are read by one query per block
// of orders, never one per article and order, and once only when the
// window opens: the summary is added up from them and the detail picked
// out of them.
#include "db/TnxRxMemoryData.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QVector>

class TDatosRepartos;

// One short article.
struct FaltaResumen {
    int IdArticulo = 0;
    QString CodigoArticulo, NombreArticulo, CodigoFamilia, NombreFamilia;
    double Cajas = 0, Cantidad_1 = 0, Cantidad_2 = 0, UnidadesCaja = 0;
    double StockActual_1 = 0, StockActual_2 = 0;
    int DobleStock = 0;
    // What is missing: stock less ordered when that is 0 or below, else 0.
    double StockFalta_1() const { return std::min(StockActual_1 - Cantidad_1, 0.0); }
    double StockFalta_2() const { return std::min(StockActual_2 - Cantidad_2, 0.0); }
};

// One order line of a short article.
struct FaltaDetalle {
    QString CODIGOCLIENTE, NOMBRECLIENTE, CODIGOSERIE, SERIENUMEROPEDIDO, CODIGO, NOMBREARTICULO;
    int NUMERO = 0, NUMEROLINEA = 0;
    double CANTIDADSTOCK1 = 0, CANTIDADSTOCK2 = 0, CANTIDADCAJAS = 0, PRECIOMEDIOCOSTE = 0, IMPORTELINEA = 0;
    double PESOTOTAL1 = 0, PESOTOTAL2 = 0, LITROSTOTAL1 = 0, LITROSTOTAL2 = 0;
    int IDLINEASPEDIDOVENTA = 0, IDPEDIDOSVENTA = 0, ARTICULO = 0, DOBLESTOCK = 0;
    double StockActual_1 = 0, StockActual_2 = 0, StockFalta_1 = 0, StockFalta_2 = 0;
    // Working copy only: what the line will get.
    double CANTIDADALBARANARSTOCK1 = 0, CANTIDADALBARANARSTOCK2 = 0;
};

// An in-memory table whose rows are laid at once: whoever shows it is told
// once, not once per row (thousands of detail rows after every change).
class RxTablaFaltas : public TnxRxMemoryData {
    Q_OBJECT
public:
    using TnxRxMemoryData::TnxRxMemoryData;
    void Definir(const QString &nombre, TipoCampo tipo);
    // Replaces the rows with these, each a value per field in order.
    void CargarFilas(const QVector<QVariantList> &filas);

private:
    std::vector<CampoDatos> m_campos;
};

class TIncidenciasCarga {
public:
    explicit TIncidenciasCarga(TDatosRepartos &datos);

    // The three tables as their grids and exports show them.
    RxTablaFaltas RxIncidenciasCarga;
    RxTablaFaltas RxIncidenciasCargaDetallado;
    RxTablaFaltas RxIncidenciasCargaDetalladoPorArticulo;

    const QVector<FaltaResumen> &Resumen() const { return m_resumen; }
    const QVector<FaltaDetalle> &Detalle() const { return m_detalle; }
    const QVector<FaltaDetalle> &CopiaArticulo() const { return m_copia; }
    const QVector<int> &Pedidos() const { return m_pedidos; }
    int AlmacenOrigen() const { return m_origen; }

    // The summary of these orders (those with something to deliver) in the
    // origin store: one row per article whose unit-1 stock there is below
    // what the orders ask for, by article code, with both units' stock.
    void LlenarResumen(const QVector<int> &IdsPedidos, int IdAlmacenOrigen);
    // A summary made elsewhere, for the listed orders.
    void FijarResumen(const QVector<FaltaResumen> &resumen, const QVector<int> &IdsPedidos);
    // Builds the detail of the summary's articles in the listed orders and
    // sorts it by customer code, series/number text, article code. Without
    // Releer it is picked out of the lines LlenarResumen has just read (read
    // when there are none); with it the lines are read again (after a change).
    void ConstruirDetalle(bool Releer = true);
    // Empties the working copy and fills it with the detail rows of that
    // article, to deliver = ordered, sorted for the share-out (ascending by
    // to-deliver unit 1 then unit 2; unit 2 first for two-unit articles).
    void CargarRxFaltasCargaRepartoPorArticulo(int Articulo);
    // The summary row of an article (nullptr when it is not short).
    const FaltaResumen *ResumenArticulo(int Articulo) const;

    // "Reparto Automático" on the working copy: the stock of the origin
    // store (unit 2 for two-unit articles, unit 1 otherwise) goes to the
    // smaller orders first; the first that does not fit gets what is left,
    // the later ones nothing.
    void RepartoAutomatico();
    // The same rule over quantities in the order given.
    static void RepartoAutomatico(QVector<double> &cantidades, double stock);
    // The working copy as the grid left it (edited to-deliver figures).
    void LeerCopiaDeTabla();

    // Statements sent by the last ConstruirDetalle (a regression measure):
    // none when it takes the lines LlenarResumen read.
    qint64 SentenciasDetalle = 0;

private:
    void leerLineas(const QVector<int> &IdsPedidos, QHash<int, FaltaResumen> *resumen, qint64 *sentencias);
    void definirTablas();
    void reflejarResumen();
    void reflejarDetalle();
    void reflejarCopia();
    void soloAlbaranarEditable(bool si);

    TDatosRepartos &m_datos;
    QVector<FaltaResumen> m_resumen;
    QVector<FaltaDetalle> m_detalle, m_copia;
    // The lines LlenarResumen read, kept for the detail that follows it.
    QVector<FaltaDetalle> m_lineas;
    bool m_lineasFrescas = false;
    QVector<int> m_pedidos;
    int m_origen = 0;
    int m_articuloCopia = 0;
};

// The "Detalle" page: one row per order (customer and series/number), one
// column per short article, the ordered units in each cell; a cell leads
// back to its order and line.
class ModeloPivoteFaltas : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloPivoteFaltas(QObject *padre = nullptr);
    void Construir(const QVector<FaltaDetalle> &detalle);

    int rowCount(const QModelIndex &p = {}) const override;
    int columnCount(const QModelIndex &p = {}) const override;
    QVariant data(const QModelIndex &i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;

    // The order and line behind a data cell (0, 0 for an empty cell or a
    // heading column).
    struct Celda {
        int IdPedido = 0, IdLinea = 0;
        double Valor = 0;
    };
    Celda CeldaEn(const QModelIndex &i) const;
    // Field name, " / " and the cell's value, as the window's title shows it.
    QString TituloCelda(const QModelIndex &i) const;
    static constexpr int kColumnasFijas = 2;   // customer, order

private:
    struct Fila {
        QString Cliente, Pedido;
        int IdPedido = 0;
    };
    QVector<Fila> m_filas;
    QStringList m_articulos;
    QHash<QPair<int, int>, Celda> m_celdas;   // (row, article column)
};
