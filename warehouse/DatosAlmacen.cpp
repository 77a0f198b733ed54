/*
 * Serves the daily stock movement of a warehouse: the list of days that have rows, the editable
 * grid of one day, and the lookups for its filters. CargarRxMovimientosDiarios fills the list of
 * days; CargarMovimientosDiarios runs the stored procedure for a warehouse and day;
 * AbrirMovimientoDiarioAlmacen then reads the grid from CodigoAlmacen, FechaMovimiento and
 * Filtros, which must be set first. Each post of a grid row passes through derivarFila, which
 * works out the adjustment and resulting stock that the confirmation later turns into part lines.
 * The direct statements are kept by key in one shared cache, and days are compared as half-open
 * ranges from midnight to midnight.
 */
#include "warehouse/DatosAlmacen.h"
#include "warehouse/MensajesAlmacen.h"
#include "core/Dialogos.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"

#include <QScopedValueRollback>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {
// Trims the text and turns a blank into NULL, which the grid's query reads as "no bound on this
// side": "  " becomes NULL, " 0012 " becomes "0012".
QVariant nuloSiVacio(const QString &s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// Used in pairs, this day's start inclusive and the next day's start exclusive, so a row stamped
// 23:59:59 still belongs to its day.
QDateTime inicioDia(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// Quantities are doubles: sums of a few of them carry binary noise that
// would turn an adjustment of nothing into a part line.
double limpiar(double v)
{
    // Six decimals: 0.1 + 0.2 - 0.3 leaves about 5.5e-17 and comes out as 0, while 0.25 stays as
    // it is.
    const double r = std::round(v * 1e6) / 1e6;
    // A tiny negative rounds to -0.0, which equals 0 but can print with a minus sign; this returns
    // a plain zero.
    return r == 0 ? 0.0 : r;
}

// Each filter is either off (its flag is 1) or a range with both ends included, where a NULL end
// is open: from '02' with no upper end keeps '02' and everything after it. The CASTs give the
// parameters a type where they are compared with IS NULL. Rows without article, family or route
// survive the LEFT JOINs, but drop out as soon as a bound is set on the missing code, since a
// comparison with NULL is not true.
const char *const kSqlRejilla =
    "SELECT M.*, EXTRACT(DAY FROM M.FECHAMOVIMIENTO) AS DIAMOVIMIENTO, "
    "A.CODIGO AS CODIGOARTICULO, A.NOMBRE AS NOMBREARTICULO, COALESCE(A.DOBLESTOCK, 0) AS DOBLESTOCKARTICULO, "
    "AL.CODIGO AS CODIGOALMACEN, AL.NOMBRE AS NOMBREALMACEN, "
    "R.CODIGO AS CODIGORUTA, R.NOMBRE AS NOMBRERUTA, F.CODIGO AS CODIGOFAMILIA, F.NOMBRE AS NOMBREFAMILIA "
    "FROM MOVIMIENTODIARIOALMACEN M "
    "JOIN ALMACENES AL ON AL.IDALMACENES = M.ID_ALMACEN_MDA "
    "LEFT JOIN ARTICULOS A ON A.IDARTICULOS = M.ID_ARTICULO_MDA "
    "LEFT JOIN RUTAS R ON R.IDRUTAS = M.ID_RUTA_MDA "
    "LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA "
    "WHERE AL.CODIGO = :CodigoAlmacen AND M.FECHAMOVIMIENTO >= :Dia AND M.FECHAMOVIMIENTO < :DiaSiguiente "
    "AND (:ArticulosTodos = 1 OR ((CAST(:ArticuloDesde AS VARCHAR(18)) IS NULL OR A.CODIGO >= :ArticuloDesde) "
    "AND (CAST(:ArticuloHasta AS VARCHAR(18)) IS NULL OR A.CODIGO <= :ArticuloHasta))) "
    "AND (:FamiliasTodas = 1 OR ((CAST(:FamiliaDesde AS VARCHAR(4)) IS NULL OR F.CODIGO >= :FamiliaDesde) "
    "AND (CAST(:FamiliaHasta AS VARCHAR(4)) IS NULL OR F.CODIGO <= :FamiliaHasta))) "
    "AND (:RutasTodas = 1 OR ((CAST(:RutaDesde AS VARCHAR(4)) IS NULL OR R.CODIGO >= :RutaDesde) "
    "AND (CAST(:RutaHasta AS VARCHAR(4)) IS NULL OR R.CODIGO <= :RutaHasta))) "
    "ORDER BY A.CODIGO, M.ID_ARTICULO_MDA";
}

// Builds the table's column name from the unit and the figure: unit 2 of ENTRADAS is
// CANT_STOCK2_ENTRADAS_MDA. Nombre therefore has to match the database spelling exactly.
QString FiguraMovimiento::Columna(int unidad) const
{
    return QStringLiteral("CANT_STOCK%1_%2_MDA").arg(unidad).arg(Nombre);
}

QString FiguraMovimiento::Caption(int unidad) const
{
    return QStringLiteral("Stock %1~%2").arg(unidad).arg(Titulo);
}

// The third value is the sign the figure has in the adjustment: 1 adds, -1 takes away, 0 keeps it
// out of the sum, as for the previous and current stock and the two derived figures. The order of
// the list is also the order of the grid's columns, and ColumnasRejilla relies on the places of
// the second and third entries.
const QVector<FiguraMovimiento> &TDatosAlmacen::Figuras()
{
    static const QVector<FiguraMovimiento> f = {
        {QStringLiteral("ANTERIOR"), QStringLiteral("Anterior"), 0},
        {QStringLiteral("ACTUAL"), QStringLiteral("Actual"), 0},
        {QStringLiteral("ENTRADAS"), QStringLiteral("Entradas"), 1},
        {QStringLiteral("SOBRANTERUTA"), QStringLiteral("Sobrante Ruta"), 1},
        {QStringLiteral("SOBRANTEALMACEN"), QStringLiteral("Sobrante Almacén"), 1},
        {QStringLiteral("SALIDAS"), QStringLiteral("Salidas"), -1},
        {QStringLiteral("DEVOLUCIONES"), QStringLiteral("Devoluciones"), 1},
        {QStringLiteral("FALTAALMACEN"), QStringLiteral("Falta Almacén"), -1},
        {QStringLiteral("FALTARUTA"), QStringLiteral("Falta Ruta"), -1},
        {QStringLiteral("GENEROCADUCADO"), QStringLiteral("Genero Caducado"), -1},
        {QStringLiteral("ROTASRUTA"), QStringLiteral("Roturas Ruta"), -1},
        {QStringLiteral("ROTASALMACEN"), QStringLiteral("Roturas Almacén"), -1},
        {QStringLiteral("CONSUMOINTERNO"), QStringLiteral("Consumo Interno"), -1},
        {QStringLiteral("ARREGLOSALMACEN"), QStringLiteral("Arreglos Almacén"), 0},
        {QStringLiteral("REGALOS"), QStringLiteral("Regalos"), -1},
        {QStringLiteral("PROMOCIONES"), QStringLiteral("Promociones"), -1},
        {QStringLiteral("RESULTANTE"), QStringLiteral("Resultante"), 0},
    };
    return f;
}

// Built once, on the first call, from Figuras: the identifying columns, all of unit 1, the totals,
// notes and family, then all of unit 2. A figure added to Figuras appears in both units without
// any change here.
const QVector<ColumnaMovimiento> &TDatosAlmacen::ColumnasRejilla()
{
    static const QVector<ColumnaMovimiento> c = [] {
        QVector<ColumnaMovimiento> r;
        r.append({QStringLiteral("DIAMOVIMIENTO"), QStringLiteral("Día del~Movimiento")});
        r.append({QStringLiteral("CODIGOARTICULO"), QStringLiteral("Cód. Artículo")});
        r.append({QStringLiteral("NOMBREARTICULO"), QStringLiteral("Artículo")});
        for (const FiguraMovimiento &f : Figuras())
            r.append({f.Columna(1), f.Caption(1)});
        r.append({QStringLiteral("CANT_TOTAL_PALETS_MDA"), QStringLiteral("Total~Palets")});
        r.append({QStringLiteral("CANT_TOTAL_CAJAS_MDA"), QStringLiteral("Total~Cajas")});
        r.append({QStringLiteral("OBSERVACIONES_MDA"), QStringLiteral("Observaciones")});
        r.append({QStringLiteral("CODIGOFAMILIA"), QStringLiteral("Cód. Familia")});
        r.append({QStringLiteral("NOMBREFAMILIA"), QStringLiteral("Familia")});
        // Unit 2 in the same order, but its entries before its current stock.
        QVector<FiguraMovimiento> f2 = Figuras();
        // Swaps by position on a copy, so Figuras itself is untouched. A figure inserted ahead of
        // these two would make it swap the wrong pair.
        f2.swapItemsAt(1, 2);
        for (const FiguraMovimiento &f : f2)
            r.append({f.Columna(2), f.Caption(2)});
        return r;
    }();
    return c;
}

// Decides by name alone, so it also takes in the pallet and box totals; OBSERVACIONES_MDA has the
// ending but not the beginning and stays out.
bool TDatosAlmacen::EsCantidad(const QString &campo)
{
    return campo.startsWith(QLatin1String("CANT_")) && campo.endsWith(QLatin1String("_MDA"));
}

// Leaves out the two figures that derivarFila computes, in both units. The previous and current
// stock and the totals count as editable.
bool TDatosAlmacen::EsCantidadEditable(const QString &campo)
{
    return EsCantidad(campo) && !campo.contains(QLatin1String("_ARREGLOSALMACEN_"))
        && !campo.contains(QLatin1String("_RESULTANTE_"));
}

// The adjustment is the signed sum of the figures and the resulting stock is the current stock
// plus that sum. With current 100, entries 20, exits 15 and a warehouse shortage of 2, the
// adjustment is 3 and the result 103. Missing or NULL figures count as zero. Values come through
// the callback, so the rule does not depend on where the row is held.
TDatosAlmacen::Derivados TDatosAlmacen::CalcularDerivados(const std::function<QVariant(const QString &)> &valor, int unidad)
{
    Derivados d;
    double suma = 0;
    for (const FiguraMovimiento &f : Figuras()) {
        if (f.Signo == 0)
            continue;
        const QVariant v = valor(f.Columna(unidad));
        if (v.isValid() && !v.isNull())
            suma += f.Signo * v.toDouble();
    }
    const QVariant actual = valor(QStringLiteral("CANT_STOCK%1_ACTUAL_MDA").arg(unidad));
    d.Arreglos = limpiar(suma);
    // Added from the raw sum, not from the rounded adjustment, so rounding is applied once to each
    // result.
    d.Resultante = limpiar((actual.isValid() && !actual.isNull() ? actual.toDouble() : 0.0) + suma);
    return d;
}

// Sets up both datasets and their hooks. The grid stays closed until AbrirMovimientoDiarioAlmacen
// gives it parameters; the list of days is opened here, empty.
TDatosAlmacen::TDatosAlmacen(TDatos &datos)
    : tMovimientoDiarioAlmacen(QStringLiteral("tMovimientoDiarioAlmacen"), &datos.sesion().BaseDatosTesela8),
      RxMovimientosDiarios(QStringLiteral("RxMovimientosDiarios")),
      m_datos(datos)
{
    tMovimientoDiarioAlmacen.Tabla = QStringLiteral("MOVIMIENTODIARIOALMACEN");
    tMovimientoDiarioAlmacen.CommitOnDelete = true;
    tMovimientoDiarioAlmacen.setSql(QString::fromLatin1(kSqlRejilla));
    // Closed to the user are the joined columns, which belong to other tables, the row's key, its
    // link and confirmed mark, and the derived figures, which derivarFila opens for a moment to
    // write them.
    for (const char *c : {"DIAMOVIMIENTO", "CODIGOARTICULO", "NOMBREARTICULO", "DOBLESTOCKARTICULO", "CODIGOALMACEN",
                          "NOMBREALMACEN", "CODIGORUTA", "NOMBRERUTA", "CODIGOFAMILIA", "NOMBREFAMILIA",
                          "FECHAMOVIMIENTO", "ID_ALMACEN_MDA", "ID_ARTICULO_MDA", "ID_MOVIMIENTOALMACEN_MDA",
                          "ARTICULOCONFIRMADOSN_MDA", "CANT_STOCK1_ARREGLOSALMACEN_MDA", "CANT_STOCK1_RESULTANTE_MDA",
                          "CANT_STOCK2_ARREGLOSALMACEN_MDA", "CANT_STOCK2_RESULTANTE_MDA"})
        tMovimientoDiarioAlmacen.setSoloLectura(QString::fromLatin1(c), true);
    // The decimals are read from the company at each opening, not once at construction, so the
    // format follows the company in use.
    tMovimientoDiarioAlmacen.AntesDeAbrir = [this](TnxConjuntoDatos &d) {
        const int dec = m_datos.empresa().DecimalesCantidad;
        for (const QString &c : d.NombresCampos())
            if (EsCantidad(c))
                d.SetnxCampo(c, TipoVisualizacion::Numero, -1, QString(), 0, dec, true, QString(), QString(), true);
    };
    // Every post derives the adjustment and the resulting stock again, so
    // what is saved always agrees with the figures beside it.
    tMovimientoDiarioAlmacen.AntesDeGrabar = [this](TnxConjuntoDatos &d) {
        // Posts made while the flag is up are stored without deriving anything.
        if (!CargandoRxMovimientosDiarios)
            derivarFila(d);
    };

    RxMovimientosDiarios.DefinirCampo(QStringLiteral("FechaMovimiento"), TipoCampo::FechaHora);
    RxMovimientosDiarios.DefinirCampo(QStringLiteral("CodigoAlmacen"), TipoCampo::Texto);
    RxMovimientosDiarios.AntesDeAbrir = [](TnxConjuntoDatos &d) {
        d.SetnxCampo(QStringLiteral("FechaMovimiento"), TipoVisualizacion::Fecha, -1, QString(), 0, 0, false, QString(),
                     QString(), true);
    };
    // Opened once its fields are defined, because CargarRxMovimientosDiarios empties and refills
    // it without opening it.
    RxMovimientosDiarios.Abrir();
}

TDatosAlmacen::~TDatosAlmacen() = default;

FbConexion &TDatosAlmacen::Conexion()
{
    return m_datos.sesion().BaseDatosTesela8;
}

// Creates the statement on the first use of a key and hands back the same one from then on. The
// SQL is looked at just that first time, so a key must stand for a single text. The statements are
// held by pointer, so a reference stays good while others are added, which the confirmation needs
// because it holds several at once.
FbSentencia &TDatosAlmacen::sentencia(const QString &clave, const QString &sql)
{
    auto &s = m_sentencias[clave];
    if (!s)
        s = std::make_unique<FbSentencia>(Conexion(), sql);
    return *s;
}

// Counts before running, so a statement that fails is counted too; abrir does the same for
// queries.
void TDatosAlmacen::ejecutar(FbSentencia &s)
{
    ++SentenciasEnviadas;
    s.ejecutar();
}

void TDatosAlmacen::abrir(FbSentencia &s)
{
    ++SentenciasEnviadas;
    // The statement is shared through the cache and may still have a cursor open from an earlier
    // use that ended in an exception, so it is closed before being opened again.
    s.cerrar();
    s.abrir();
}

// Runs before each post, for both units. CalcularDerivados reads neither of the two columns
// written here, so running it again on the same row gives the same figures.
void TDatosAlmacen::derivarFila(TnxConjuntoDatos &d)
{
    // The derived columns are closed to the user, not to the derivation.
    for (int unidad = 1; unidad <= 2; ++unidad) {
        const Derivados r = CalcularDerivados([&d](const QString &c) { return d.Valor(c); }, unidad);
        const QString arreglos = QStringLiteral("CANT_STOCK%1_ARREGLOSALMACEN_MDA").arg(unidad);
        const QString resultante = QStringLiteral("CANT_STOCK%1_RESULTANTE_MDA").arg(unidad);
        d.setSoloLectura(arreglos, false);
        d.setSoloLectura(resultante, false);
        try {
            d.SetValor(arreglos, r.Arreglos);
            d.SetValor(resultante, r.Resultante);
        } catch (...) {
            // Without this a failed write would leave the two columns open to the user for good.
            d.setSoloLectura(arreglos, true);
            d.setSoloLectura(resultante, true);
            throw;
        }
        d.setSoloLectura(arreglos, true);
        d.setSoloLectura(resultante, true);
    }
}

// Refills the list with one row per warehouse code and day that has movements, sorted by code and
// date, and leaves it on the last one.
void TDatosAlmacen::CargarRxMovimientosDiarios()
{
    QScopedValueRollback<bool> cargando(CargandoRxMovimientosDiarios, true);
    // A plain DISTINCT reads every row of the table; instead each
    // warehouse's days are walked on the (warehouse, date) index, one probe
    // per day.
    QVector<OpcionCodigo> almacenes;
    {
        FbSentencia &q = sentencia(QStringLiteral("rx_almacenes"),
                                   QStringLiteral("SELECT IDALMACENES, CODIGO FROM ALMACENES ORDER BY CODIGO, IDALMACENES"));
        abrir(q);
        while (q.siguiente())
            almacenes.append({int(q.entero(0)), q.texto(1), QString()});
        q.cerrar();
    }
    FbSentencia &dia = sentencia(
        QStringLiteral("rx_dia"),
        QStringLiteral("SELECT FIRST 1 FECHAMOVIMIENTO FROM MOVIMIENTODIARIOALMACEN "
                       "WHERE ID_ALMACEN_MDA = :Almacen AND FECHAMOVIMIENTO >= :Desde "
                       "ORDER BY ID_ALMACEN_MDA, FECHAMOVIMIENTO"));
    struct Dia { QString codigo; QDate fecha; };
    QVector<Dia> dias;
    QSet<QString> vistos;
    for (const OpcionCodigo &a : almacenes) {
        // A start earlier than the data, so the first probe finds the warehouse's oldest day.
        QDateTime desde(QDate(1800, 1, 1), QTime(0, 0));
        // Each probe returns the first row at or after desde. With movements on the 3rd and the
        // 7th it finds the 3rd, asks from the 4th and finds the 7th, asks from the 8th and finds
        // nothing: three probes, however many articles each day has.
        for (;;) {
            dia.setParametro(QStringLiteral("Almacen"), a.Id);
            dia.setParametro(QStringLiteral("Desde"), desde);
            abrir(dia);
            if (!dia.siguiente()) {
                dia.cerrar();
                break;
            }
            const QDate f = dia.valor(0).toDateTime().date();
            dia.cerrar();
            // Two warehouses of one code share their days.
            const QString clave = a.Codigo + QLatin1Char('|') + f.toString(Qt::ISODate);
            // Without this check a code used by two warehouses would list the same day twice.
            if (!vistos.contains(clave)) {
                vistos.insert(clave);
                dias.append({a.Codigo, f});
            }
            // Jumping to the next midnight skips the day's remaining rows and moves the search
            // forward on each turn, which is what ends the loop.
            desde = inicioDia(f.addDays(1));
        }
    }
    // The days were gathered warehouse by warehouse, so two warehouses of one code have theirs one
    // after the other; sorting by code and date merges them.
    std::stable_sort(dias.begin(), dias.end(), [](const Dia &x, const Dia &y) {
        return x.codigo != y.codigo ? x.codigo < y.codigo : x.fecha < y.fecha;
    });
    RxMovimientosDiarios.Vaciar();
    for (const Dia &d : dias) {
        RxMovimientosDiarios.Append();
        RxMovimientosDiarios.SetValor(QStringLiteral("FechaMovimiento"), inicioDia(d.fecha));
        RxMovimientosDiarios.SetValor(QStringLiteral("CodigoAlmacen"), d.codigo);
        RxMovimientosDiarios.Post();
    }
    RxMovimientosDiarios.Ultimo();
}

// Runs the stored procedure with the filters it is given; it neither reads Filtros nor opens the
// grid, so the caller has to open it afterwards to see the rows. The three "all" flags go through
// as numbers, and blank range ends go as NULL.
void TDatosAlmacen::CargarMovimientosDiarios(int ArticulosTodos, int FamiliasTodas, int RutasTodas,
                                             const QString &ArticuloDesde, const QString &ArticuloHasta,
                                             const QString &FamiliaDesde, const QString &FamiliaHasta,
                                             const QString &RutaDesde, const QString &RutaHasta,
                                             const QString &Codigo, const QDate &FechaMovimientos)
{
    FbSentencia &s = sentencia(
        QStringLiteral("cargar"),
        QStringLiteral("EXECUTE PROCEDURE PRCARGARMOVIMIENTOSDIARIOS (:Grupo, :Empresa, :ArtDesde, :ArtHasta, :ArtTodos, "
                       ":FamDesde, :FamHasta, :FamTodas, :RutaDesde, :RutaHasta, :RutaTodas, :Almacen, :Fecha)"));
    s.setParametro(QStringLiteral("Grupo"), m_datos.GrupoEmpresasActual());
    s.setParametro(QStringLiteral("Empresa"), m_datos.EmpresaActual());
    s.setParametro(QStringLiteral("ArtDesde"), nuloSiVacio(ArticuloDesde));
    s.setParametro(QStringLiteral("ArtHasta"), nuloSiVacio(ArticuloHasta));
    s.setParametro(QStringLiteral("ArtTodos"), ArticulosTodos);
    s.setParametro(QStringLiteral("FamDesde"), nuloSiVacio(FamiliaDesde));
    s.setParametro(QStringLiteral("FamHasta"), nuloSiVacio(FamiliaHasta));
    s.setParametro(QStringLiteral("FamTodas"), FamiliasTodas);
    s.setParametro(QStringLiteral("RutaDesde"), nuloSiVacio(RutaDesde));
    s.setParametro(QStringLiteral("RutaHasta"), nuloSiVacio(RutaHasta));
    s.setParametro(QStringLiteral("RutaTodas"), RutasTodas);
    s.setParametro(QStringLiteral("Almacen"), Codigo.trimmed());
    s.setParametro(QStringLiteral("Fecha"), inicioDia(FechaMovimientos));
    ejecutar(s);
    Conexion().commitAutomatico();
}

// Closes the grid and opens it again with the current warehouse, day and filters. The confirmation
// calls it too, so changing those members in the middle of a run would bring back a different set
// of rows.
void TDatosAlmacen::AbrirMovimientoDiarioAlmacen()
{
    TnxIBDataSet &t = tMovimientoDiarioAlmacen;
    t.Cerrar();
    t.setParametro(QStringLiteral("CodigoAlmacen"), CodigoAlmacen);
    t.setParametro(QStringLiteral("Dia"), inicioDia(FechaMovimiento));
    t.setParametro(QStringLiteral("DiaSiguiente"), inicioDia(FechaMovimiento.addDays(1)));
    const FiltrosMovimientoDiario &f = Filtros;
    t.setParametro(QStringLiteral("ArticulosTodos"), f.ArticulosTodos ? 1 : 0);
    t.setParametro(QStringLiteral("ArticuloDesde"), nuloSiVacio(f.ArticuloDesde));
    t.setParametro(QStringLiteral("ArticuloHasta"), nuloSiVacio(f.ArticuloHasta));
    t.setParametro(QStringLiteral("FamiliasTodas"), f.FamiliasTodas ? 1 : 0);
    t.setParametro(QStringLiteral("FamiliaDesde"), nuloSiVacio(f.FamiliaDesde));
    t.setParametro(QStringLiteral("FamiliaHasta"), nuloSiVacio(f.FamiliaHasta));
    t.setParametro(QStringLiteral("RutasTodas"), f.RutasTodas ? 1 : 0);
    t.setParametro(QStringLiteral("RutaDesde"), nuloSiVacio(f.RutaDesde));
    t.setParametro(QStringLiteral("RutaHasta"), nuloSiVacio(f.RutaHasta));
    t.Abrir();
}

// Looks up by warehouse code without regard to the company group, so a day of any warehouse with
// that code counts.
bool TDatosAlmacen::ExisteMovimientoDiario(const QString &Codigo, const QDate &Fecha)
{
    FbSentencia &q = sentencia(
        QStringLiteral("existe"),
        QStringLiteral("SELECT FIRST 1 1 FROM ALMACENES A JOIN MOVIMIENTODIARIOALMACEN M ON M.ID_ALMACEN_MDA = A.IDALMACENES "
                       "WHERE A.CODIGO = :Codigo AND M.FECHAMOVIMIENTO >= :Dia AND M.FECHAMOVIMIENTO < :DiaSiguiente"));
    q.setParametro(QStringLiteral("Codigo"), Codigo.trimmed());
    q.setParametro(QStringLiteral("Dia"), inicioDia(Fecha));
    q.setParametro(QStringLiteral("DiaSiguiente"), inicioDia(Fecha.addDays(1)));
    abrir(q);
    const bool hay = q.siguiente();
    q.cerrar();
    return hay;
}

// True when at least one row of the day already has its stock movement. BorrarMovimientoDiario
// relies on it to refuse the deletion.
bool TDatosAlmacen::ExistenMovimientosLigados(int IdAlmacen, const QDate &Fecha)
{
    FbSentencia &q = sentencia(
        QStringLiteral("ligados"),
        QStringLiteral("SELECT FIRST 1 1 FROM MOVIMIENTODIARIOALMACEN WHERE ID_ALMACEN_MDA = :Almacen "
                       "AND FECHAMOVIMIENTO >= :Dia AND FECHAMOVIMIENTO < :DiaSiguiente "
                       "AND ID_MOVIMIENTOALMACEN_MDA IS NOT NULL"));
    q.setParametro(QStringLiteral("Almacen"), IdAlmacen);
    q.setParametro(QStringLiteral("Dia"), inicioDia(Fecha));
    q.setParametro(QStringLiteral("DiaSiguiente"), inicioDia(Fecha.addDays(1)));
    abrir(q);
    const bool hay = q.siguiente();
    q.cerrar();
    return hay;
}

// Deletes a whole day of one warehouse, unless any of its rows is linked to a stock movement: then
// it returns false and nothing goes. The check and the delete share one unit of work. True means
// the delete ran, even if the day had no rows.
bool TDatosAlmacen::BorrarMovimientoDiario(int IdAlmacen, const QDate &Fecha)
{
    UnidadTrabajo unidad(Conexion());
    if (ExistenMovimientosLigados(IdAlmacen, Fecha))
        return false;   // the unit undoes nothing
    FbSentencia &s = sentencia(
        QStringLiteral("borrar"),
        QStringLiteral("DELETE FROM MOVIMIENTODIARIOALMACEN WHERE ID_ALMACEN_MDA = :Almacen "
                       "AND FECHAMOVIMIENTO >= :Dia AND FECHAMOVIMIENTO < :DiaSiguiente"));
    s.setParametro(QStringLiteral("Almacen"), IdAlmacen);
    s.setParametro(QStringLiteral("Dia"), inicioDia(Fecha));
    s.setParametro(QStringLiteral("DiaSiguiente"), inicioDia(Fecha.addDays(1)));
    ejecutar(s);
    unidad.confirmar();
    return true;
}

// Common body of the filter lists. The query must return key, code and name in that order and take
// one parameter, :Empresa when porEmpresa is true and :Grupo otherwise.
QVector<OpcionCodigo> TDatosAlmacen::opciones(const QString &clave, const QString &sql, bool porEmpresa)
{
    FbSentencia &q = sentencia(clave, sql);
    q.setParametro(porEmpresa ? QStringLiteral("Empresa") : QStringLiteral("Grupo"),
                   porEmpresa ? m_datos.EmpresaActual() : m_datos.GrupoEmpresasActual());
    abrir(q);
    QVector<OpcionCodigo> r;
    while (q.siguiente())
        r.append({int(q.entero(0)), q.texto(1), q.texto(2)});
    q.cerrar();
    return r;
}

// PrimerAlmacen takes the head of this list, so the order here also decides the default warehouse.
QVector<OpcionCodigo> TDatosAlmacen::Almacenes()
{
    return opciones(QStringLiteral("op_almacenes"),
                    QStringLiteral("SELECT IDALMACENES, CODIGO, NOMBRE FROM ALMACENES WHERE GRUPOEMPRESAS = :Grupo "
                                   "ORDER BY CODIGO, IDALMACENES"),
                    false);
}

// Series belong to the company, not to the group like the other lists. The highest EJERCICIO comes
// first, so its series head the list.
QVector<OpcionCodigo> TDatosAlmacen::SeriesPartes()
{
    return opciones(QStringLiteral("op_series"),
                    QStringLiteral("SELECT IDSERIESDOCUMENTOS, CODIGO, NOMBRE FROM SERIESDOCUMENTOS WHERE EMPRESA = :Empresa "
                                   "AND PARTEALMACENSN = 1 ORDER BY EJERCICIO DESC, CODIGO, IDSERIESDOCUMENTOS"),
                    true);
}

QVector<OpcionCodigo> TDatosAlmacen::Articulos()
{
    return opciones(QStringLiteral("op_articulos"),
                    QStringLiteral("SELECT IDARTICULOS, CODIGO, NOMBRE FROM ARTICULOS WHERE GRUPOEMPRESAS = :Grupo ORDER BY CODIGO"),
                    false);
}

QVector<OpcionCodigo> TDatosAlmacen::Familias()
{
    return opciones(QStringLiteral("op_familias"),
                    QStringLiteral("SELECT IDFAMILIASARTICULOS, CODIGO, NOMBRE FROM FAMILIASARTICULOS WHERE GRUPOEMPRESAS = :Grupo "
                                   "ORDER BY CODIGO"),
                    false);
}

QVector<OpcionCodigo> TDatosAlmacen::Rutas()
{
    return opciones(QStringLiteral("op_rutas"),
                    QStringLiteral("SELECT IDRUTAS, CODIGO, NOMBRE FROM RUTAS WHERE GRUPOEMPRESAS = :Grupo ORDER BY CODIGO"),
                    false);
}

// The same code can exist in several groups. The current group's warehouse is preferred, then the
// lowest key: if the code exists in groups 1 and 2 and the current one is 2, group 2's is
// returned, and group 1's is returned when group 2 has none. An unknown code gives a default
// OpcionCodigo.
OpcionCodigo TDatosAlmacen::BuscarAlmacen(const QString &Codigo)
{
    FbSentencia &q = sentencia(QStringLiteral("almacen_codigo"),
                               QStringLiteral("SELECT FIRST 1 IDALMACENES, CODIGO, NOMBRE FROM ALMACENES "
                                              "WHERE CODIGO = :Codigo ORDER BY IIF(GRUPOEMPRESAS = :Grupo, 0, 1), IDALMACENES"));
    q.setParametro(QStringLiteral("Codigo"), Codigo.trimmed());
    q.setParametro(QStringLiteral("Grupo"), m_datos.GrupoEmpresasActual());
    abrir(q);
    OpcionCodigo r;
    if (q.siguiente())
        r = {int(q.entero(0)), q.texto(1), q.texto(2)};
    q.cerrar();
    return r;
}

// A group without warehouses gives a default OpcionCodigo instead of failing on the empty list.
OpcionCodigo TDatosAlmacen::PrimerAlmacen()
{
    const QVector<OpcionCodigo> a = Almacenes();
    return a.isEmpty() ? OpcionCodigo() : a.first();
}

QString TDatosAlmacen::NombreEmpresa()
{
    return m_datos.empresa().valor(QStringLiteral("NOMBRE")).toString();
}

// A missing company row and a NULL logo both come back as an empty array, so the caller has one
// case to test.
QByteArray TDatosAlmacen::LogoEmpresa()
{
    FbSentencia &q = sentencia(QStringLiteral("logo"),
                               QStringLiteral("SELECT LOGO FROM EMPRESAS WHERE IDEMPRESAS = :Empresa"));
    q.setParametro(QStringLiteral("Empresa"), m_datos.EmpresaActual());
    abrir(q);
    QByteArray r;
    if (q.siguiente() && !q.esNulo(0))
        r = q.valor(0).toByteArray();
    q.cerrar();
    return r;
}
