#pragma once
// The daily warehouse movement's data: the day listing of one warehouse
// (tMovimientoDiarioAlmacen) with its derived columns, the list of days
// (RxMovimientosDiarios), the values the window and the operations share,
// and the operations that generate a day, delete it and confirm its
// adjustments as a warehouse part. No widgets: questions and warnings go
// through the dialog service.
#include "db/TnxIBDataSet.h"
#include "db/TnxRxMemoryData.h"

#include <QDate>
#include <QDateTime>
#include <QVector>
#include <functional>
#include <map>
#include <memory>

class TDatos;
class FbConexion;
class FbSentencia;

// One quantity figure of the listing: its column for each stock unit, its
// grid captions and its part in the adjustment (+1 adds, -1 subtracts, 0
// none or derived).
struct FiguraMovimiento {
    QString Nombre;       // "ENTRADAS": the column is CANT_STOCK<n>_ENTRADAS_MDA
    QString Titulo;       // "Entradas": the captions are "Stock <n>~Entradas"
    int Signo = 0;
    QString Columna(int unidad) const;
    QString Caption(int unidad) const;
};

// One column of the grid, in its order.
struct ColumnaMovimiento {
    QString Campo;
    QString Caption;      // as the listing names it ("Stock 1~Anterior")
};

// The criteria of the last selection; an empty bound is no condition.
struct FiltrosMovimientoDiario {
    bool ArticulosTodos = true, FamiliasTodas = true, RutasTodas = true;
    QString ArticuloDesde, ArticuloHasta, FamiliaDesde, FamiliaHasta, RutaDesde, RutaHasta;
};

// A code of a picker (warehouses, series, articles, families, routes).
struct OpcionCodigo {
    int Id = 0;
    QString Codigo, Nombre;
};

struct ResultadoConfirmacion {
    bool Confirmado = false;   // false: not confirmed or refused before any write
    int IdParte = 0;
    int NumeroParte = 0;
    int Lineas = 0;            // part lines written (each linked to its row)
    int Filas = 0;             // rows the confirmation passed over
    int SinEnlace = 0;         // rows whose line came back without a movement (rolled back)
    bool Detenido = false;     // the user closed the progress window
};

class TDatosAlmacen {
public:
    explicit TDatosAlmacen(TDatos &datos);
    ~TDatosAlmacen();
    TDatosAlmacen(const TDatosAlmacen &) = delete;
    TDatosAlmacen &operator=(const TDatosAlmacen &) = delete;

    TDatos &datos() { return m_datos; }
    FbConexion &Conexion();

    // ---- the listing's figures and grid columns
    static const QVector<FiguraMovimiento> &Figuras();
    static const QVector<ColumnaMovimiento> &ColumnasRejilla();
    // Columns whose change derives the adjustment again: every figure of
    // both units and the two totals, not the derived ones.
    static bool EsCantidadEditable(const QString &campo);
    static bool EsCantidad(const QString &campo);
    struct Derivados { double Arreglos = 0, Resultante = 0; };
    // The adjustment and the resulting stock of one unit from a row's
    // values (null counts as 0).
    static Derivados CalcularDerivados(const std::function<QVariant(const QString &)> &valor, int unidad);

    // ---- values shared by the window and the operations
    QString CodigoAlmacen, NombreAlmacen;
    int Id_Almacen = 0;
    int Id_Serie = 0;
    QString CodigoSerie, Referencia, Notas;
    QDateTime FechaParteInventario;
    QDate FechaMovimiento;                       // the day shown
    FiltrosMovimientoDiario Filtros;             // of the last selection
    // While the list of days is loaded or changed: no derivation and no
    // reload of the grid on a move.
    bool CargandoRxMovimientosDiarios = false;
    bool ContinuarProcesoSN = false;

    // ---- datasets
    TnxIBDataSet tMovimientoDiarioAlmacen;
    TnxRxMemoryData RxMovimientosDiarios;       // FechaMovimiento, CodigoAlmacen

    // ---- operations
    // The list of days: one row per warehouse code and day with a listing,
    // by code, then day.
    void CargarRxMovimientosDiarios();
    // Runs the host procedure that writes the day's rows, then commits.
    void CargarMovimientosDiarios(int ArticulosTodos, int FamiliasTodas, int RutasTodas, const QString &ArticuloDesde,
                                  const QString &ArticuloHasta, const QString &FamiliaDesde, const QString &FamiliaHasta,
                                  const QString &RutaDesde, const QString &RutaHasta, const QString &CodigoAlmacen,
                                  const QDate &FechaMovimientos);
    // Opens the grid on CodigoAlmacen, FechaMovimiento and Filtros.
    void AbrirMovimientoDiarioAlmacen();
    // Whether the database holds a listing of that day for that warehouse code.
    bool ExisteMovimientoDiario(const QString &Codigo, const QDate &Fecha);
    // Whether a row of that day and warehouse is linked to a movement.
    bool ExistenMovimientosLigados(int IdAlmacen, const QDate &Fecha);
    // Deletes the day's rows of a warehouse unless one is linked (one unit
    // of work); false when refused.
    bool BorrarMovimientoDiario(int IdAlmacen, const QDate &Fecha);
    // The adjustment confirmation over the grid's rows. Series, reference,
    // notes and date are those stored; the question and the progress
    // window are its own.
    ResultadoConfirmacion ConfirmarCambiosMovimientoDiarioAlmacen();

    // ---- pickers, filtered by the company group (series by the company)
    QVector<OpcionCodigo> Almacenes();
    QVector<OpcionCodigo> SeriesPartes();
    QVector<OpcionCodigo> Articulos();
    QVector<OpcionCodigo> Familias();
    QVector<OpcionCodigo> Rutas();
    // The warehouse of a code in the group; Id 0 when there is none.
    OpcionCodigo BuscarAlmacen(const QString &Codigo);
    // The first warehouse of the group.
    OpcionCodigo PrimerAlmacen();
    // The company's name and logo (empty when it has none), for the printout.
    QString NombreEmpresa();
    QByteArray LogoEmpresa();

    // For failures injected by tests: before the part is inserted, and
    // between a row's line and its link (row index in the grid).
    std::function<void()> AntesDeParte;
    std::function<void(int fila)> AntesDeEnlazar;

    // Rows confirmed per unit of work: a stop or a failure leaves whole
    // blocks, and one commit serves a block instead of every row.
    int FilasPorBloque = 100;

    // Statements sent (a regression measure for benchmarks).
    qint64 SentenciasEnviadas = 0;

private:
    FbSentencia &sentencia(const QString &clave, const QString &sql);
    void ejecutar(FbSentencia &s);
    void abrir(FbSentencia &s);
    QVector<OpcionCodigo> opciones(const QString &clave, const QString &sql, bool porEmpresa);
    void derivarFila(TnxConjuntoDatos &d);
    int insertarParte();

    TDatos &m_datos;
    std::map<QString, std::unique_ptr<FbSentencia>> m_sentencias;
};
