/*
 * Puts orders and delivery notes on a delivery load, takes them off again, and corrects order
 * lines: quantity, amount to deliver or article. Work on a whole document takes a type text that
 * picks the order or the note branch, then opens a UnidadTrabajo, stamps the document, writes or
 * deletes load lines, recalculates the load's totals and confirms last. CalcularTotalesRepartoSN
 * in the shared m_datos is held at false meanwhile and put back on leaving. Cuts and reassignments
 * run the order's calculation procedure and then write the unserved amount into the order's notes,
 * inside one unit. Database access goes through m_datos, which also hands out the named statements
 * reused between calls.
 */
#include "loads/MantenimientoReparto.h"
#include "loads/DatosRepartos.h"
#include "loads/LecturaFilas.h"
#include "loads/MensajesMantenimiento.h"
#include "core/Dialogos.h"
#include "core/TextoLatin1.h"
#include "db/ConsultaPorBloques.h"
#include "db/Datos.h"
#include "db/FbCliente.h"
#include "db/Formatos.h"

#include <QScopedValueRollback>
#include <QSet>
#include <cmath>

using namespace LecturaFilas;

namespace {
// Whole cents, so that binary fractions cannot tip a comparison.
qint64 centesimas(double v)
{
    // Rounded to two decimals first and to the nearest integer after: 1.15 * 100 gives
    // 114.99999999999999 in binary, which a plain cast would cut to 114, while llround gives 115.
    return qint64(std::llround(RedondearDecimales(2, v) * 100.0));
}

// Turns the document type text into the order (true) or note (false) branch. Any other text throws
// ErrorCubalia; the methods that add or remove a document call this first, so a wrong type stops
// them before any statement runs.
bool esPedido(const QString &tipo)
{
    // The texts are matched exactly, so a difference in case or a stray space counts as an unknown
    // type.
    if (tipo == MensajesMantenimiento::Pedido)
        return true;
    if (tipo == MensajesMantenimiento::Albaran)
        return false;
    throw ErrorCubalia(MensajesMantenimiento::DocumentoNoValido.arg(tipo));
}

// The notes of every linked delivery note: series, number, date, amount and
// reference, through the note lines made from the order's lines.
const char *const kSqlEnlazados =
    "SELECT A.IDALBARANESVENTA, S.CODIGO, A.NUMERO, A.FECHAALBARAN, A.IMPORTEALBARAN, A.REFERENCIAALBARAN "
    "FROM ALBARANESVENTA A LEFT JOIN SERIESDOCUMENTOS S ON S.IDSERIESDOCUMENTOS = A.SERIEDOCUMENTO "
    "WHERE A.IDALBARANESVENTA IN (SELECT LAV.ALBARANVENTA FROM LINEASALBARANVENTA LAV "
    "JOIN LINEASPEDIDOALBARANVENTA LPA ON LPA.LINEAALBARANVENTA = LAV.IDLINEASALBARANVENTA "
    "JOIN LINEASPEDIDOVENTA LP ON LP.IDLINEASPEDIDOVENTA = LPA.LINEAPEDIDOVENTA WHERE LP.PEDIDOVENTA = :Pedido) "
    "ORDER BY A.FECHAALBARAN, A.IDALBARANESVENTA";
}

TMantenimientoReparto::TMantenimientoReparto(TDatosRepartos &datos) : m_datos(datos)
{
}

// ---------------------------------------------------------------- searches

QVector<TMantenimientoReparto::Serie> TMantenimientoReparto::SeriesDocumentos(const QString &TipoDocumento)
{
    // Orders and notes use separate statement names because the SQL differs: the flag column takes
    // the place of %1. A column name cannot be a bound parameter, so it is put into the text, from
    // two fixed literals.
    FbSentencia &q = m_datos.sentencia(
        esPedido(TipoDocumento) ? QStringLiteral("mnt_series_pv") : QStringLiteral("mnt_series_av"),
        QStringLiteral("SELECT IDSERIESDOCUMENTOS, CODIGO, NOMBRE, EJERCICIO FROM SERIESDOCUMENTOS "
                       "WHERE EMPRESA = :Empresa AND %1 = 1 ORDER BY EJERCICIO DESC, CODIGO")
            .arg(esPedido(TipoDocumento) ? QStringLiteral("PEDIDOVENTASN") : QStringLiteral("ALBARANVENTASN")));
    q.setParametro(QStringLiteral("Empresa"), m_datos.datos().EmpresaActual());
    m_datos.abrir(q);
    QVector<Serie> r;
    while (q.siguiente())
        r.append({entero(q, 0), texto(q, 1), texto(q, 2), entero(q, 3)});
    // q is a reference to a statement that m_datos keeps after this method ends, so its cursor has
    // to be closed here and not left to a destructor.
    q.cerrar();
    return r;
}

// Finds a document of the current company by series and number, provided it is on no load:
// NUMEROREPARTO null or 0. A default result means not found, and so does a series of 0 or less or
// a number of 0, for which nothing is queried. The row is not locked here, so the answer may be
// out of date by the time the document is added; documentoLibre checks again.
DocumentoEncontrado TMantenimientoReparto::BuscarDocumento(const QString &TipoDocumento, int IdSerie, int Numero)
{
    DocumentoEncontrado r;
    if (IdSerie <= 0 || Numero == 0)
        return r;
    FbSentencia &q = esPedido(TipoDocumento)
        ? m_datos.sentencia(QStringLiteral("mnt_buscar_pv"),
                            QStringLiteral("SELECT FIRST 1 IDPEDIDOSVENTA, NOMBRECLIENTE, REFERENCIAPEDIDO, IMPORTEPEDIDO "
                                           "FROM PEDIDOSVENTA WHERE EMPRESA = :Empresa AND SERIEDOCUMENTO = :Serie "
                                           "AND NUMERO = :Numero AND (NUMEROREPARTO IS NULL OR NUMEROREPARTO = 0)"))
        : m_datos.sentencia(QStringLiteral("mnt_buscar_av"),
                            QStringLiteral("SELECT FIRST 1 IDALBARANESVENTA, NOMBRECLIENTE, REFERENCIAALBARAN, IMPORTEALBARAN "
                                           "FROM ALBARANESVENTA WHERE EMPRESA = :Empresa AND SERIEDOCUMENTO = :Serie "
                                           "AND NUMERO = :Numero AND (NUMEROREPARTO IS NULL OR NUMEROREPARTO = 0)"));
    q.setParametro(QStringLiteral("Empresa"), m_datos.datos().EmpresaActual());
    q.setParametro(QStringLiteral("Serie"), IdSerie);
    q.setParametro(QStringLiteral("Numero"), Numero);
    m_datos.abrir(q);
    // The result is filled by position: both SELECTs must keep the order id, customer name,
    // reference, amount.
    if (q.siguiente())
        r = {entero(q, 0), texto(q, 1), texto(q, 2), doble(q, 3)};
    q.cerrar();
    return r;
}

// ---------------------------------------------------------------- documents

TMantenimientoReparto::Cabecera TMantenimientoReparto::leerCabecera(int IdReparto)
{
    // An unknown load gives back a default Cabecera, and the caller takes Id == 0 as "no such
    // load".
    FbSentencia &q = m_datos.sentencia(
        QStringLiteral("mnt_cabecera"),
        QStringLiteral("SELECT IDREPARTOSCABECERA, ESTADO, IDALMACENORIGEN, IDCONDUCTOR, IDVENDEDOR, IDAYUDANTE_1, "
                       "IDAYUDANTE_2, IDAYUDANTE_3, FECHA FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA = :Id"));
    q.setParametro(QStringLiteral("Id"), IdReparto);
    m_datos.abrir(q);
    // The fields are set by position, so the SELECT's column order and the field order of Cabecera
    // must change together. A swap between two of the integer ids would still compile and would
    // stamp documents with the wrong person.
    Cabecera c;
    if (q.siguiente())
        c = {entero(q, 0), entero(q, 1), entero(q, 2), entero(q, 3), entero(q, 4), entero(q, 5), entero(q, 6), entero(q, 7),
             fecha(q, 8)};
    q.cerrar();
    return c;
}

// Adds one order or note to a load as a single unit of work. Anadido tells whether it happened: it
// stays false for an id of 0 or less, an unknown load, a document already on a load, or an order
// with nothing to deliver.
ResultadoAnadirDocumento TMantenimientoReparto::AnadirDocumentoAReparto(int IdReparto, const QString &TipoDocumento,
                                                                        int IdDocumento, int)
{
    const bool pedido = esPedido(TipoDocumento);
    ResultadoAnadirDocumento r;
    if (IdDocumento <= 0)
        return r;
    const Cabecera c = leerCabecera(IdReparto);
    if (c.Id == 0)
        return r;
    // Held at false while the lines go in, and restored on every way out, exceptions included. The
    // totals are calculated by one explicit call after the last line instead.
    QScopedValueRollback<bool> totales(m_datos.CalcularTotalesRepartoSN, false);
    // Opened before the document is checked, because the row lock taken by documentoLibre has to
    // last until the lines are written. Being declared after the flag's guard, the unit is
    // destroyed first, so the flag is still false while the unit ends.
    UnidadTrabajo unidad(m_datos.Conexion());
    r = pedido ? anadirPedido(c, IdDocumento) : anadirAlbaran(c, IdDocumento);
    if (r.Anadido)
        m_datos.CalcularTotalesReparto(IdReparto);
    // Reached also when nothing was added, so that the unit, and the document's lock with it, ends
    // in the normal way.
    unidad.confirmar();
    // Set after the helper returns, since its result replaces the whole of r. Both fields are
    // filled even when Anadido is false, so they do not prove that the document was added.
    r.Reparto = IdReparto;
    r.FechaReparto = c.Fecha;
    return r;
}

// Tells whether the document may go on a load, and locks its row. Call it inside an open unit, or
// the lock does not cover the writes that follow. It shows the warning itself, so callers just
// return. A document that does not exist and one already on a load get the same message, and
// cliente is written only if the row exists.
bool TMantenimientoReparto::documentoLibre(bool pedido, int Id, int *cliente)
{
    // The document as it stands now, locked until the unit ends: another
    // user adding it at the same time waits or fails, never both succeed.
    FbSentencia q(m_datos.Conexion(),
                  pedido ? QStringLiteral("SELECT CLIENTE, NUMEROREPARTO FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = :Id WITH LOCK")
                         : QStringLiteral("SELECT CLIENTE, NUMEROREPARTO FROM ALBARANESVENTA WHERE IDALBARANESVENTA = :Id WITH LOCK"));
    q.setParametro(QStringLiteral("Id"), Id);
    m_datos.abrir(q);
    bool libre = false;
    if (q.siguiente()) {
        *cliente = entero(q, 0);
        // A document already on this same load counts as taken too, since the number is compared
        // with 0 and not with the target load.
        libre = entero(q, 1) == 0;
    }
    q.cerrar();
    // Never in two loads, never twice in one.
    if (!libre)
        Aviso(pedido ? MensajesMantenimiento::TituloBuscarPedido : MensajesMantenimiento::TituloBuscarAlbaran,
              pedido ? MensajesMantenimiento::PedidoNoEncontrado : MensajesMantenimiento::AlbaranNoEncontrado);
    return libre;
}

// Stamps the order with the load's crew, number and date, and makes a load line from each order
// line that has goods to deliver. If no line has a positive amount, nothing is written and Anadido
// stays false. Needs the unit opened by AnadirDocumentoAReparto.
ResultadoAnadirDocumento TMantenimientoReparto::anadirPedido(const Cabecera &c, int IdPedido)
{
    ResultadoAnadirDocumento r;
    FbConexion &cx = m_datos.Conexion();
    int cliente = 0;
    if (!documentoLibre(true, IdPedido, &cliente))
        return r;
    // One order line as read below; A1 and A2 are what is still to be delivered in stock units 1
    // and 2, not what was ordered.
    struct Linea {
        int Id, Articulo;
        double Cajas, A1, A2;
    };
    // The lines are read into memory and the cursor closed before the first write, so the stamping
    // and the inserts do not run against an open query on the same order.
    QVector<Linea> lineas;
    {
        FbSentencia q(cx, QStringLiteral("SELECT IDLINEASPEDIDOVENTA, ARTICULO, COALESCE(CANTIDADCAJAS, 0), "
                                         "COALESCE(CANTIDADALBARANARSTOCK1, 0), COALESCE(CANTIDADALBARANARSTOCK2, 0) "
                                         "FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA = :Id ORDER BY NUMEROLINEA, IDLINEASPEDIDOVENTA"));
        q.setParametro(QStringLiteral("Id"), IdPedido);
        m_datos.abrir(q);
        while (q.siguiente())
            lineas.append({entero(q, 0), entero(q, 1), doble(q, 2), doble(q, 3), doble(q, 4)});
        q.cerrar();
    }
    // Decided before anything is written, so an order with nothing to deliver is not stamped.
    // Amounts of 0, -2 and 0 refuse the order; 0, -2 and 5 accept it, and only the line with 5
    // reaches the load.
    const bool hayAlbaranar = std::any_of(lineas.cbegin(), lineas.cend(), [](const Linea &l) { return l.A1 > 0; });
    if (hayAlbaranar) {
        m_datos.ActualizarPedidoReparto(IdPedido, c.Vendedor, c.Conductor, c.Ay1, c.Ay2, c.Ay3, c.Id, c.Fecha);
        // Optional hook, called once after the document is stamped and before the first line is
        // inserted. It runs inside the unit: if it throws, neither the stamp nor the lines get
        // confirmed.
        if (AntesDeLineas)
            AntesDeLineas();
        for (const Linea &l : lineas) {
            // Lines with nothing to deliver stay out; so do over-served
            // ones: no load carries negative goods.
            if (l.A1 == 0 || l.A1 < 0 || l.A2 < 0 || l.Cajas < 0)
                continue;
            // The order line's id is passed and the note line's place gets 0. Taking the order off
            // later finds its load lines through LINEAPEDIDO, so the id must not be left out.
            m_datos.InsertarLineaReparto(c.Id, c.Origen, cliente, l.Articulo, 0, 0, l.Cajas, l.A1, l.A2, 0, 0, l.Id, 0, false);
            ++r.Lineas;
        }
        r.Anadido = true;
    }
    // Outside the condition on purpose: the linked notes are reported even when the order itself
    // had nothing to load.
    r.Enlazados = AlbaranesEnlazados(IdPedido);
    return r;
}

// Stamps the note, loads its lines and stamps the orders they come from. Unlike an order, a free
// note counts as added even if no line has a quantity, because it has been stamped with the load
// by then.
ResultadoAnadirDocumento TMantenimientoReparto::anadirAlbaran(const Cabecera &c, int IdAlbaran)
{
    ResultadoAnadirDocumento r;
    FbConexion &cx = m_datos.Conexion();
    int cliente = 0;
    if (!documentoLibre(false, IdAlbaran, &cliente))
        return r;
    // LineaPedido and Pedido come from the order line behind the note line; the LEFT JOIN below
    // leaves them null in the row for a note line made without an order.
    struct Linea {
        int Id, Articulo;
        double Cajas, C1, C2;
        int LineaPedido, Pedido;
    };
    QVector<Linea> lineas;
    {
        // The subquery takes one order link per note line, the one with the lowest id. With links
        // 7 and 9 on the same note line, link 7 supplies the order and the line comes back once; a
        // plain join would return it twice and load the goods twice.
        FbSentencia q(cx, QStringLiteral(
                              "SELECT LAV.IDLINEASALBARANVENTA, LAV.ARTICULO, COALESCE(LAV.CANTIDADCAJAS, 0), "
                              "COALESCE(LAV.CANTIDADSTOCK1, 0), COALESCE(LAV.CANTIDADSTOCK2, 0), LP.IDLINEASPEDIDOVENTA, LP.PEDIDOVENTA "
                              "FROM LINEASALBARANVENTA LAV "
                              "LEFT JOIN LINEASPEDIDOVENTA LP ON LP.IDLINEASPEDIDOVENTA = (SELECT FIRST 1 LPA.LINEAPEDIDOVENTA "
                              "FROM LINEASPEDIDOALBARANVENTA LPA WHERE LPA.LINEAALBARANVENTA = LAV.IDLINEASALBARANVENTA "
                              "ORDER BY LPA.IDLINEASPEDIDOALBARANVENTA) "
                              "WHERE LAV.ALBARANVENTA = :Id ORDER BY LAV.NUMEROLINEA, LAV.IDLINEASALBARANVENTA"));
        q.setParametro(QStringLiteral("Id"), IdAlbaran);
        m_datos.abrir(q);
        while (q.siguiente())
            lineas.append({entero(q, 0), entero(q, 1), doble(q, 2), doble(q, 3), doble(q, 4), entero(q, 5), entero(q, 6)});
        q.cerrar();
    }
    m_datos.ActualizarAlbaranReparto(IdAlbaran, c.Vendedor, c.Conductor, c.Ay1, c.Ay2, c.Ay3, c.Id, c.Fecha);
    if (AntesDeLineas)
        AntesDeLineas();
    // Orders already stamped for this note, so that five lines from order 40 update it once. The
    // order is looked at outside the quantity test, which means that a line with quantity 0 adds
    // no load line but still brings its order along.
    QSet<int> pedidos;
    for (const Linea &l : lineas) {
        // Every line with a quantity travels, a return (below nothing) too:
        // the settlement counts it against what was sold.
        if (l.C1 != 0) {
            // Both ids go in: the order line, if there is one, and the note line. The second is
            // what removal by note and EliminarLineaAlbReparto search by.
            m_datos.InsertarLineaReparto(c.Id, c.Origen, cliente, l.Articulo, 0, 0, l.Cajas, l.C1, l.C2, 0, 0, l.LineaPedido,
                                         l.Id, false);
            ++r.Lineas;
        }
        // Every order the note was made from goes with it.
        if (l.Pedido > 0 && !pedidos.contains(l.Pedido)) {
            pedidos.insert(l.Pedido);
            m_datos.ActualizarPedidoReparto(l.Pedido, c.Vendedor, c.Conductor, c.Ay1, c.Ay2, c.Ay3, c.Id, c.Fecha);
        }
    }
    r.Anadido = true;
    return r;
}

// Takes a document off a load: clears its stamp, deletes its load lines and recalculates the
// totals, in one unit. Quitado stays false if the id is 0 or less or the user answers no;
// LineasBorradas may be 0 even when Quitado is true.
ResultadoQuitarDocumento TMantenimientoReparto::QuitarDocumentoDeReparto(int IdReparto, const QString &TipoDocumento,
                                                                        int IdDocumento, int)
{
    const bool pedido = esPedido(TipoDocumento);
    ResultadoQuitarDocumento r;
    if (IdDocumento <= 0)
        return r;
    // Asked before the unit is opened, so that no transaction waits on the dialog.
    if (!PreguntaSiNo(MensajesMantenimiento::TituloReparto,
                      pedido ? MensajesMantenimiento::QuitarPedido : MensajesMantenimiento::QuitarAlbaran))
        return r;
    QScopedValueRollback<bool> totales(m_datos.CalcularTotalesRepartoSN, false);
    UnidadTrabajo unidad(m_datos.Conexion());
    FbSentencia borrar(m_datos.Conexion(),
                       pedido ? QStringLiteral("DELETE FROM REPARTOSLINEAS WHERE REPARTOCABECERA = :Reparto AND LINEAPEDIDO IN "
                                               "(SELECT IDLINEASPEDIDOVENTA FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA = :Id)")
                              // A note's load lines are those that carry its
                              // note lines: a note made without an order
                              // leaves no orphan, and the other part of a
                              // split order line stays.
                              : QStringLiteral("DELETE FROM REPARTOSLINEAS WHERE REPARTOCABECERA = :Reparto AND LINEAALBARAN IN "
                                               "(SELECT IDLINEASALBARANVENTA FROM LINEASALBARANVENTA WHERE ALBARANVENTA = :Id)"));
    // Zeros and a null date take the place of crew, load and date. The final true is the argument
    // that AplicarAlbaranesEnlazados passes on as Limpiar.
    if (pedido)
        m_datos.ActualizarPedidoReparto(IdDocumento, 0, 0, 0, 0, 0, 0, QDateTime(), true);
    else
        m_datos.ActualizarAlbaranReparto(IdDocumento, 0, 0, 0, 0, 0, 0, QDateTime(), true);
    borrar.setParametro(QStringLiteral("Reparto"), IdReparto);
    borrar.setParametro(QStringLiteral("Id"), IdDocumento);
    m_datos.ejecutar(borrar);
    // Read after the delete and before the totals, which need the lines already gone.
    r.LineasBorradas = borrar.filasAfectadas();
    // Printed and settled totals are those of the lines left.
    m_datos.CalcularTotalesReparto(IdReparto);
    unidad.confirmar();
    r.Quitado = true;
    // Only an order reports linked notes. They stay as they are here; the caller can mark some and
    // hand the list to AplicarAlbaranesEnlazados.
    if (pedido)
        r.Enlazados = AlbaranesEnlazados(IdDocumento);
    return r;
}

// Deletes the load lines made from one delivery note line, on whatever load they are, and returns
// how many went. A result of 0 means that the note line was on no load; the note's own lines are
// not touched.
int TMantenimientoReparto::EliminarLineaAlbReparto(int IdLineaAlbaranVenta)
{
    QScopedValueRollback<bool> totales(m_datos.CalcularTotalesRepartoSN, false);
    UnidadTrabajo unidad(m_datos.Conexion());
    // The loads have to be collected before the delete, because afterwards no row tells which ones
    // held the line. DISTINCT makes each load's totals run once even if the line appears in it
    // several times.
    QVector<int> repartos;
    {
        FbSentencia q(m_datos.Conexion(),
                      QStringLiteral("SELECT DISTINCT REPARTOCABECERA FROM REPARTOSLINEAS WHERE LINEAALBARAN = :Linea"));
        q.setParametro(QStringLiteral("Linea"), IdLineaAlbaranVenta);
        m_datos.abrir(q);
        while (q.siguiente())
            repartos << entero(q, 0);
        q.cerrar();
    }
    FbSentencia &s = m_datos.sentencia(QStringLiteral("mnt_borrar_lin_alb"),
                                       QStringLiteral("DELETE FROM REPARTOSLINEAS WHERE LINEAALBARAN = :Linea"));
    s.setParametro(QStringLiteral("Linea"), IdLineaAlbaranVenta);
    m_datos.ejecutar(s);
    const int n = s.filasAfectadas();
    for (int reparto : repartos)
        m_datos.CalcularTotalesReparto(reparto);
    unidad.confirmar();
    return n;
}

// Lists the delivery notes made from an order's lines, oldest first. The query selects notes by id
// from a subquery and does not join the lines, so a note that serves three lines of the order is
// listed once. Seleccionar is left at its default for the caller to set.
QVector<AlbaranEnlazado> TMantenimientoReparto::AlbaranesEnlazados(int IdPedido)
{
    FbSentencia &q = m_datos.sentencia(QStringLiteral("mnt_enlazados"), QString::fromLatin1(kSqlEnlazados));
    q.setParametro(QStringLiteral("Pedido"), IdPedido);
    m_datos.abrir(q);
    QVector<AlbaranEnlazado> r;
    while (q.siguiente()) {
        AlbaranEnlazado a;
        a.Id = entero(q, 0);
        a.Serie = texto(q, 1);
        a.Numero = entero(q, 2);
        a.Fecha = fecha(q, 3);
        a.Importe = doble(q, 4);
        a.Referencia = texto(q, 5);
        r << a;
    }
    q.cerrar();
    return r;
}

// Stamps, or clears with Limpiar, the marked notes of a list from AlbaranesEnlazados. The crew ids
// are passed as 0 and only the load number and date are given. One unit covers the whole list, so
// a failure in the third note leaves the first two unconfirmed as well. No load lines are added or
// removed here.
void TMantenimientoReparto::AplicarAlbaranesEnlazados(const QVector<AlbaranEnlazado> &albaranes, int NumRep,
                                                      const QDateTime &FechaRep, bool Limpiar)
{
    UnidadTrabajo unidad(m_datos.Conexion());
    for (const AlbaranEnlazado &a : albaranes)
        if (a.Seleccionar)
            m_datos.ActualizarAlbaranReparto(a.Id, 0, 0, 0, 0, 0, NumRep, FechaRep, Limpiar);
    unidad.confirmar();
}

// ---------------------------------------------------------------- order lines

bool TMantenimientoReparto::CalcularPedidoLineasVenta(int IdPedidoVenta)
{
    // Runs the stored procedure that recalculates the order after a line has changed. The result
    // says whether it worked, but the callers below go on either way.
    FbSentencia &s = m_datos.sentencia(QStringLiteral("mnt_calculo_pedido"),
                                       QStringLiteral("EXECUTE PROCEDURE PRCALCULOPEDIDOLINEASVENTA (:Id)"));
    s.setParametro(QStringLiteral("Id"), IdPedidoVenta);
    // Only a database error becomes a warning and a false result; any other exception goes on to
    // the caller. The commit below is reached only if the procedure succeeded.
    try {
        m_datos.ejecutar(s);
    } catch (const FbError &e) {
        // The statement is undone on its own; the line changes stay.
        Aviso(MensajesMantenimiento::TituloCantidad, e.mensaje() + QStringLiteral("\r\n") + MensajesMantenimiento::ErrorCalculoPedido);
        return false;
    }
    m_datos.Conexion().commitAutomatico();
    return true;
}

// Reads an order line with what the quantity and article changes need from its order, customer and
// article. IdLinea stays 0 if the line is not found, and callers test that. Only the order is a
// strict join: a line without series, payment method or article record is still read.
LineaPedidoCantidad TMantenimientoReparto::LeerLineaPedido(int IdLinea)
{
    FbSentencia &q = m_datos.sentencia(
        QStringLiteral("mnt_linea_pedido"),
        QStringLiteral("SELECT LP.IDLINEASPEDIDOVENTA, LP.PEDIDOVENTA, P.CLIENTE, LP.ARTICULO, LP.NUMEROLINEA, P.NUMERO, "
                       "S.CODIGO, CL.CODIGO, P.NOMBRECLIENTE, P.DIRECCIONCLIENTE, FP.NOMBRE, A.CODIGO, LP.NOMBREARTICULO, "
                       "P.FECHAPEDIDO, P.FECHAENTREGA, LP.CANTIDADCAJAS, LP.CANTIDADPEDIDASTOCK1, LP.CANTIDADPEDIDASTOCK2, "
                       "LP.CANTIDADALBARANARSTOCK1, LP.CANTIDADALBARANARSTOCK2, COALESCE(A.DOBLESTOCK, 0) "
                       "FROM LINEASPEDIDOVENTA LP JOIN PEDIDOSVENTA P ON P.IDPEDIDOSVENTA = LP.PEDIDOVENTA "
                       "LEFT JOIN SERIESDOCUMENTOS S ON S.IDSERIESDOCUMENTOS = P.SERIEDOCUMENTO "
                       "LEFT JOIN CLIENTES CL ON CL.IDCLIENTES = P.CLIENTE "
                       "LEFT JOIN FORMASPAGO FP ON FP.IDFORMASPAGO = P.FORMAPAGO "
                       "LEFT JOIN ARTICULOS A ON A.IDARTICULOS = LP.ARTICULO WHERE LP.IDLINEASPEDIDOVENTA = :Id"));
    q.setParametro(QStringLiteral("Id"), IdLinea);
    m_datos.abrir(q);
    LineaPedidoCantidad l;
    if (q.siguiente()) {
        // Columns are read by number because names would not be unique: CODIGO occurs at 6
        // (series), 7 (customer) and 11 (article). A column inserted in the middle of the SELECT
        // shifts every index after it.
        l.IdLinea = entero(q, 0);
        l.IdPedido = entero(q, 1);
        l.IdCliente = entero(q, 2);
        l.IdArticulo = entero(q, 3);
        l.NumeroLinea = entero(q, 4);
        l.Numero = entero(q, 5);
        l.Serie = texto(q, 6);
        l.CodigoCliente = texto(q, 7);
        l.NombreCliente = texto(q, 8);
        l.Direccion = texto(q, 9);
        l.FormaPago = texto(q, 10);
        l.CodigoArticulo = texto(q, 11);
        l.NombreArticulo = texto(q, 12);
        l.FechaPedido = fecha(q, 13);
        l.FechaEntrega = fecha(q, 14);
        l.Cajas = doble(q, 15);
        l.Pedida1 = doble(q, 16);
        l.Pedida2 = doble(q, 17);
        l.Albaranar1 = doble(q, 18);
        l.Albaranar2 = doble(q, 19);
        // Unit 2 counts only where the company works in two units.
        l.DobleStock = entero(q, 20) == 1 && m_datos.datos().empresa().valor(QStringLiteral("DOBLESTOCK")).toInt() == 1;
    }
    q.cerrar();
    return l;
}

// Reads a typed quantity and returns false, leaving v as it was, for text that is not a number.
// Negative numbers pass; CambiarCantidadPedida refuses them with a message of its own.
bool TMantenimientoReparto::LeerCantidad(const QString &texto, double *v)
{
    QString t = texto.trimmed();
    // Comma and dot both serve as the decimal mark, so at most one of the two may appear. "2,5"
    // and "2.5" give 2.5, while "1.234,5" is refused. A lone dot is not a thousands mark: "1.234"
    // is a little over one.
    if (t.isEmpty() || t.count(QLatin1Char(',')) + t.count(QLatin1Char('.')) > 1)
        return false;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    // Words such as "inf" or "nan" can convert without an error, and a nan would pass the later
    // checks because every comparison with it is false.
    if (!ok || !std::isfinite(d))
        return false;
    *v = d;
    return true;
}

// Writes a number with a decimal comma, no thousands mark and no trailing zeros. Fifteen
// significant digits hide the residue of a subtraction: 12 - 9.7 is 2.3000000000000007 in binary
// and comes out as "2,3".
QString TMantenimientoReparto::FormatoGeneral(double v)
{
    // Negative zero compares equal to 0 as well, so it cannot appear with a sign.
    if (v == 0)
        return QStringLiteral("0");
    QString t = QString::number(v, 'g', 15);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Builds the line that goes into the order's notes when goods are not served. The amounts are what
// is missing, not what remains. Kilos is used only with DobleStock; otherwise it is ignored, so
// callers may pass any value.
QString TMantenimientoReparto::TextoNoServido(const QString &Codigo, const QString &Nombre, bool DobleStock, double Unidades,
                                              double Kilos)
{
    const QString cabeza = Codigo + QStringLiteral(" - ") + Nombre;
    if (DobleStock)
        return cabeza + MensajesMantenimiento::NoServido + FormatoGeneral(Unidades) + MensajesMantenimiento::Kilos
            + FormatoGeneral(Kilos) + QStringLiteral(")");
    return cabeza + MensajesMantenimiento::NoServidas + FormatoGeneral(Unidades) + QStringLiteral(")");
}

// Adds an annotation on a new line below the existing notes and keeps the result within Maximo
// characters, where 0 or less means no limit. recortado may be null; if given, it reports whether
// the annotation was cut or dropped. Nothing is read or written, so the database side stays in
// anotarPedido.
QString TMantenimientoReparto::NotasConAnotacion(const QString &Notas, const QString &Anotacion, int Maximo, bool *recortado)
{
    const QString salto = Notas.isEmpty() ? QString() : QStringLiteral("\r\n");
    QString r = Notas + salto + Anotacion;
    // Double quotes become single ones in the old notes too. It is one character for another, so
    // the lengths computed below from Notas still fit the changed text.
    r.replace(QLatin1Char('"'), QLatin1Char('\''));
    if (recortado)
        *recortado = false;
    if (Maximo <= 0 || r.size() <= Maximo)
        return r;
    if (recortado)
        *recortado = true;
    const QString &marca = MensajesMantenimiento::MarcaCorte;
    // The notes that were there are kept whole; only what is added is cut.
    const qsizetype previas = Notas.size() + salto.size();
    // No room even for the cut mark after the old notes, so the annotation is dropped whole. With
    // a limit of 100 and 99 characters of notes, the line break alone reaches 101: the old notes
    // come back alone and recortado is true.
    if (previas + marca.size() > Maximo) {
        QString n = Notas;
        return n.replace(QLatin1Char('"'), QLatin1Char('\''));
    }
    // Comes to exactly Maximo characters, mark included. The test above ensures that the cut falls
    // after the old notes and the break, never inside them.
    return r.left(Maximo - marca.size()) + marca;
}

// Gives the length in characters of the NOTASPEDIDO column, as declared in Firebird's system
// tables. It is read once and kept in m_longitudNotas, where 0 means not read yet, so a column
// widened later goes unnoticed by an object that has already asked.
int TMantenimientoReparto::longitudNotas()
{
    if (m_longitudNotas == 0) {
        FbSentencia q(m_datos.Conexion(),
                      QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF "
                                     "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                     "WHERE RF.RDB$RELATION_NAME = 'PEDIDOSVENTA' AND RF.RDB$FIELD_NAME = 'NOTASPEDIDO'"));
        m_datos.abrir(q);
        if (q.siguiente())
            m_longitudNotas = entero(q, 0);
        q.cerrar();
        // Fallback if the column is not found or declares no length. It is stored like a real one,
        // so the query is not repeated.
        if (m_longitudNotas <= 0)
            m_longitudNotas = 1024;
    }
    return m_longitudNotas;
}

// Appends an annotation to an order's notes by reading, composing and writing back. Both callers
// have a unit open, so the note is confirmed together with the quantity it explains. Series and
// number are read just to name the order in the warning.
void TMantenimientoReparto::anotarPedido(int IdPedido, const QString &Anotacion)
{
    QString notas;
    QString serie;
    int numero = 0;
    {
        FbSentencia &q = m_datos.sentencia(QStringLiteral("mnt_notas_leer"),
                                           QStringLiteral("SELECT P.NOTASPEDIDO, S.CODIGO, P.NUMERO FROM PEDIDOSVENTA P "
                                                          "LEFT JOIN SERIESDOCUMENTOS S ON S.IDSERIESDOCUMENTOS = P.SERIEDOCUMENTO "
                                                          "WHERE P.IDPEDIDOSVENTA = :Id"));
        q.setParametro(QStringLiteral("Id"), IdPedido);
        m_datos.abrir(q);
        if (q.siguiente()) {
            notas = texto(q, 0);
            serie = texto(q, 1);
            numero = entero(q, 2);
        }
        q.cerrar();
    }
    bool recortado = false;
    const QString nuevas = NotasConAnotacion(notas, Anotacion, longitudNotas(), &recortado);
    FbSentencia &s = m_datos.sentencia(QStringLiteral("mnt_notas_grabar"),
                                       QStringLiteral("UPDATE PEDIDOSVENTA SET NOTASPEDIDO = :Notas WHERE IDPEDIDOSVENTA = :Id"));
    s.setParametro(QStringLiteral("Notas"), nuevas);
    s.setParametro(QStringLiteral("Id"), IdPedido);
    m_datos.ejecutar(s);
    if (recortado)
        Aviso(MensajesMantenimiento::TituloCantidad, MensajesMantenimiento::NotasRecortadas.arg(serie).arg(numero));
}

// Lowers the ordered quantity of a line and carries the cut through: amount to deliver, waiting
// loads, order calculation and order notes. All the checks come before the unit opens, so a
// refusal changes nothing. False means that the line does not exist, without a message, or that
// the input was refused, with one.
bool TMantenimientoReparto::CambiarCantidadPedida(int IdLinea, const QString &Nueva1, const QString &Nueva2)
{
    const LineaPedidoCantidad l = LeerLineaPedido(IdLinea);
    if (l.IdLinea == 0)
        return false;
    // n2 starts at the stored amount: without DobleStock the text in Nueva2 is not read at all and
    // unit 2 stays as it was.
    double n1 = 0, n2 = l.Pedida2;
    const auto refusar = [](const QString &texto) {
        Aviso(MensajesMantenimiento::TituloCantidad, texto);
        return false;
    };
    if (!LeerCantidad(Nueva1, &n1))
        return refusar(MensajesMantenimiento::CantidadNoNumerica.arg(Nueva1.trimmed()));
    if (l.DobleStock && !LeerCantidad(Nueva2, &n2))
        return refusar(MensajesMantenimiento::CantidadNoNumerica.arg(Nueva2.trimmed()));
    if (n1 < 0 || n2 < 0)
        return refusar(MensajesMantenimiento::CantidadNegativa);
    // The window cuts what the stock cannot serve: a line never grows here.
    const QString m = QStringLiteral("#,##0.##");
    // Compared in whole cents: with 10 ordered, 10,01 is refused (1001 against 1000), and typing
    // the same 10 again is accepted even if the stored value carries a binary residue.
    if (centesimas(n1) > centesimas(l.Pedida1))
        return refusar(MensajesMantenimiento::CantidadMayor.arg(Formatos::FormatoNumero(m, n1), Formatos::FormatoNumero(m, l.Pedida1)));
    if (l.DobleStock && centesimas(n2) > centesimas(l.Pedida2))
        return refusar(MensajesMantenimiento::CantidadMayor.arg(Formatos::FormatoNumero(m, n2), Formatos::FormatoNumero(m, l.Pedida2)));

    UnidadTrabajo unidad(m_datos.Conexion());
    // A line never has more to deliver than is ordered: what is to be
    // delivered comes down with the cut, in the same statement, whatever
    // another clerk left in it meanwhile.
    FbSentencia &s = m_datos.sentencia(
        QStringLiteral("mnt_cantidad_pedida"),
        QStringLiteral("UPDATE LINEASPEDIDOVENTA SET CANTIDADPEDIDASTOCK1 = :C1, CANTIDADPEDIDASTOCK2 = :C2, "
                       "CANTIDADALBARANARSTOCK1 = MINVALUE(CANTIDADALBARANARSTOCK1, CAST(:A1 AS DOUBLE PRECISION)), "
                       "CANTIDADALBARANARSTOCK2 = MINVALUE(CANTIDADALBARANARSTOCK2, CAST(:A2 AS DOUBLE PRECISION)) "
                       "WHERE IDLINEASPEDIDOVENTA = :Id"));
    const double c2 = l.DobleStock ? n2 : l.Pedida2;
    // C1 is stored as it is, while A1, with the same value, is only a ceiling. With 8 to deliver,
    // a cut to 6 brings it down to 6, and a cut to 9 leaves it at 8. A null amount to deliver
    // stays null, as MINVALUE gives null if one argument is null.
    s.setParametro(QStringLiteral("C1"), n1);
    s.setParametro(QStringLiteral("C2"), c2);
    s.setParametro(QStringLiteral("A1"), n1);
    s.setParametro(QStringLiteral("A2"), c2);
    s.setParametro(QStringLiteral("Id"), IdLinea);
    m_datos.ejecutar(s);
    // A load still waiting on the dock carries what the line has to deliver:
    // its lines come down too, and its totals follow.
    QVector<int> repartos;
    {
        // The place of this query matters. It comes after the line's update, to compare with the
        // new amount to deliver, and before the load lines are lowered, since then none would
        // exceed it any more. With 6 left to deliver, a load line of 8 brings its load into the
        // list and one of 5 does not. Loads in a state other than 0 are left out.
        FbSentencia &q = m_datos.sentencia(
            QStringLiteral("mnt_cantidad_repartos"),
            QStringLiteral("SELECT DISTINCT R.REPARTOCABECERA FROM REPARTOSLINEAS R "
                           "JOIN REPARTOSCABECERA C ON C.IDREPARTOSCABECERA = R.REPARTOCABECERA AND C.ESTADO = 0 "
                           "JOIN LINEASPEDIDOVENTA LP ON LP.IDLINEASPEDIDOVENTA = R.LINEAPEDIDO "
                           "WHERE R.LINEAPEDIDO = :Id AND (R.UNIDADES_PEDIDAS1 > COALESCE(LP.CANTIDADALBARANARSTOCK1, 0) "
                           "OR R.UNIDADES_PEDIDAS2 > COALESCE(LP.CANTIDADALBARANARSTOCK2, 0))"));
        q.setParametro(QStringLiteral("Id"), IdLinea);
        m_datos.abrir(q);
        while (q.siguiente())
            repartos.append(entero(q, 0));
        q.cerrar();
    }
    if (!repartos.isEmpty()) {
        QScopedValueRollback<bool> totales(m_datos.CalcularTotalesRepartoSN, false);
        // Requested and loaded units are each capped separately and never raised: 8 requested and
        // 5 loaded against 6 to deliver become 6 and 5. A null amount to deliver counts as 0. The
        // EXISTS repeats the state condition, so lines on loads past state 0 keep their figures.
        FbSentencia &u = m_datos.sentencia(
            QStringLiteral("mnt_cantidad_lineas_reparto"),
            QStringLiteral("UPDATE REPARTOSLINEAS R SET "
                           "UNIDADES_PEDIDAS1 = MINVALUE(R.UNIDADES_PEDIDAS1, (SELECT COALESCE(LP.CANTIDADALBARANARSTOCK1, 0) "
                           "FROM LINEASPEDIDOVENTA LP WHERE LP.IDLINEASPEDIDOVENTA = R.LINEAPEDIDO)), "
                           "UNIDADES_CARGADAS1 = MINVALUE(R.UNIDADES_CARGADAS1, (SELECT COALESCE(LP.CANTIDADALBARANARSTOCK1, 0) "
                           "FROM LINEASPEDIDOVENTA LP WHERE LP.IDLINEASPEDIDOVENTA = R.LINEAPEDIDO)), "
                           "UNIDADES_PEDIDAS2 = MINVALUE(R.UNIDADES_PEDIDAS2, (SELECT COALESCE(LP.CANTIDADALBARANARSTOCK2, 0) "
                           "FROM LINEASPEDIDOVENTA LP WHERE LP.IDLINEASPEDIDOVENTA = R.LINEAPEDIDO)), "
                           "UNIDADES_CARGADAS2 = MINVALUE(R.UNIDADES_CARGADAS2, (SELECT COALESCE(LP.CANTIDADALBARANARSTOCK2, 0) "
                           "FROM LINEASPEDIDOVENTA LP WHERE LP.IDLINEASPEDIDOVENTA = R.LINEAPEDIDO)) "
                           "WHERE R.LINEAPEDIDO = :Id AND EXISTS (SELECT 1 FROM REPARTOSCABECERA C "
                           "WHERE C.IDREPARTOSCABECERA = R.REPARTOCABECERA AND C.ESTADO = 0)"));
        u.setParametro(QStringLiteral("Id"), IdLinea);
        m_datos.ejecutar(u);
        for (int reparto : repartos)
            m_datos.CalcularTotalesReparto(reparto);
    }
    // A failure here shows its own warning and the cut still goes on to be confirmed.
    CalcularPedidoLineasVenta(l.IdPedido);
    // The note tells what was cut, from the amounts read before the update: 10 ordered and 6 now
    // gives 4. Reading the line again here would give a difference of 0.
    anotarPedido(l.IdPedido, TextoNoServido(l.CodigoArticulo, l.NombreArticulo, l.DobleStock, l.Pedida1 - n1, l.Pedida2 - n2));
    unidad.confirmar();
    return true;
}

// Stores the amounts to deliver decided in a reassignment, one order line per row, and notes on
// each order what it will not receive. The ordered quantity is not changed, unlike in
// CambiarCantidadPedida. A line that no longer exists is skipped without a message.
void TMantenimientoReparto::AceptarReasignacion(const QVector<FilaReasignacion> &filas)
{
    UnidadTrabajo unidad(m_datos.Conexion());
    for (const FilaReasignacion &f : filas) {
        const LineaPedidoCantidad l = LeerLineaPedido(f.IdLinea);
        if (l.IdLinea == 0)
            continue;
        // Thrown from inside the unit, so a negative amount in one row leaves the rows handled
        // before it unconfirmed too.
        if (f.Albaranar1 < 0 || f.Albaranar2 < 0)
            throw ErrorCubalia(MensajesMantenimiento::CantidadNegativa);
        FbSentencia &s = m_datos.sentencia(
            QStringLiteral("mnt_albaranar"),
            QStringLiteral("UPDATE LINEASPEDIDOVENTA SET CANTIDADALBARANARSTOCK1 = :A1, CANTIDADALBARANARSTOCK2 = :A2 "
                           "WHERE IDLINEASPEDIDOVENTA = :Id"));
        s.setParametro(QStringLiteral("A1"), f.Albaranar1);
        // Without DobleStock the row's second amount is ignored and the stored one is written
        // back.
        s.setParametro(QStringLiteral("A2"), l.DobleStock ? f.Albaranar2 : l.Albaranar2);
        s.setParametro(QStringLiteral("Id"), f.IdLinea);
        m_datos.ejecutar(s);
        CalcularPedidoLineasVenta(l.IdPedido);
        // The shortfall is counted against the ordered quantity, not against the previous amount
        // to deliver: 10 ordered and 7 assigned gives 3, whatever was to be delivered before.
        anotarPedido(l.IdPedido, TextoNoServido(l.CodigoArticulo, l.NombreArticulo, l.DobleStock, l.Pedida1 - f.Albaranar1,
                                                l.Pedida2 - f.Albaranar2));
    }
    unidad.confirmar();
}

// ---------------------------------------------------------------- article replacement

QVector<ArticuloCambio> TMantenimientoReparto::BuscarArticulos(const FiltroArticulos &f)
{
    // The classification tables are joined with LEFT JOIN so that an article without a brand or
    // supplier still appears. Once a range is set on one of them, such articles drop out, since a
    // null code meets no comparison. The stock is the sum over the article's warehouse rows, 0 if
    // it has none.
    QString sql = QStringLiteral(
        "SELECT A.IDARTICULOS, A.CODIGO, A.NOMBRE, A.REFERENCIAPROVEEDOR, A.CODIGOEAN, "
        "(SELECT COALESCE(SUM(AA.STOCKACTUAL1), 0) FROM ARTICULOSALMACEN AA WHERE AA.ARTICULO = A.IDARTICULOS), "
        "COALESCE(A.HABITUAL_SN, 0) FROM ARTICULOS A "
        "LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA "
        "LEFT JOIN MARCAS M ON M.IDMARCAS = A.MARCA LEFT JOIN GAMAS G ON G.IDGAMAS = A.GAMA "
        "LEFT JOIN FABRICANTES FB ON FB.IDFABRICANTES = A.FABRICANTE "
        "LEFT JOIN PROVEEDORES PR ON PR.IDPROVEEDORES = A.PROVEEDOR "
        "WHERE A.GRUPOEMPRESAS = :Grupo");
    // Values are collected beside the SQL text and bound at the end, because the statement can be
    // built only when the text is complete.
    QHash<QString, QVariant> par;
    par.insert(QStringLiteral("Grupo"), m_datos.datos().GrupoEmpresasActual());
    // Adds a from-to condition only if both ends are filled; with one end blank the range is
    // ignored. For F.CODIGO and Familia it appends "AND F.CODIGO >= :FamiliaDesde AND F.CODIGO <=
    // :FamiliaHasta". Just the column and parameter names, literals in the calls below, enter the
    // text; what the user typed is always bound.
    const auto rango = [&](const QString &columna, const QString &nombre, const QString &desde, const QString &hasta) {
        if (desde.trimmed().isEmpty() || hasta.trimmed().isEmpty())
            return;
        sql += QStringLiteral(" AND %1 >= :%2Desde AND %1 <= :%2Hasta").arg(columna, nombre);
        par.insert(nombre + QStringLiteral("Desde"), desde.trimmed());
        par.insert(nombre + QStringLiteral("Hasta"), hasta.trimmed());
    };
    rango(QStringLiteral("F.CODIGO"), QStringLiteral("Familia"), f.FamiliaDesde, f.FamiliaHasta);
    rango(QStringLiteral("M.CODIGO"), QStringLiteral("Marca"), f.MarcaDesde, f.MarcaHasta);
    rango(QStringLiteral("G.CODIGO"), QStringLiteral("Gama"), f.GamaDesde, f.GamaHasta);
    rango(QStringLiteral("FB.CODIGO"), QStringLiteral("Fabricante"), f.FabricanteDesde, f.FabricanteHasta);
    rango(QStringLiteral("PR.CODIGO"), QStringLiteral("Proveedor"), f.ProveedorDesde, f.ProveedorHasta);
    if (!f.Texto.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND (UPPER(A.CODIGO) CONTAINING CAST(:Texto AS VARCHAR(100)) "
                              "OR UPPER(A.NOMBRE) CONTAINING CAST(:Texto AS VARCHAR(100)))");
        // Cut to the 100 characters of the CAST above, which a longer value would overflow. The
        // cut comes after the uppercasing because that can lengthen a text: "ß" becomes "SS".
        par.insert(QStringLiteral("Texto"), f.Texto.trimmed().toUpper().left(100));
    }
    sql += QStringLiteral(" ORDER BY A.CODIGO");
    // A local statement and not a named one, because the SQL changes with the filters in use.
    FbSentencia q(m_datos.Conexion(), sql);
    for (auto it = par.cbegin(); it != par.cend(); ++it)
        q.setParametro(it.key(), it.value());
    m_datos.abrir(q);
    QVector<ArticuloCambio> r;
    while (q.siguiente())
        r.append({entero(q, 0), texto(q, 1), texto(q, 2), texto(q, 3), texto(q, 4), doble(q, 5), entero(q, 6)});
    q.cerrar();
    return r;
}

// Asks the database procedure for the price of an article for a customer, at a given quantity and
// date. The price comes back as the output value PARPRECIOVENTA, and a null there is returned as
// 0.
double TMantenimientoReparto::PrecioVenta(int IdCliente, int IdArticulo, double Cantidad, const QDateTime &Fecha)
{
    FbSentencia &s = m_datos.sentencia(
        QStringLiteral("mnt_precio"),
        QStringLiteral("EXECUTE PROCEDURE PRBUSCARPRECIOVENTA (:Cliente, :Articulo, :Cantidad, :Fecha, 0)"));
    s.setParametro(QStringLiteral("Cliente"), IdCliente);
    s.setParametro(QStringLiteral("Articulo"), IdArticulo);
    s.setParametro(QStringLiteral("Cantidad"), Cantidad);
    s.setParametro(QStringLiteral("Fecha"), Fecha);
    m_datos.ejecutar(s);
    const QVariant v = s.valor(QStringLiteral("PARPRECIOVENTA"));
    return v.isNull() ? 0.0 : v.toDouble();
}

// Replaces the article of an order line, with its name, cost and price, and has the order
// recalculated. Quantities stay as they are. Returns false without changes if the line is missing,
// the new id is 0 or less, or the user does not confirm.
bool TMantenimientoReparto::CambiarArticulo(int IdLinea, int IdArticuloNuevo)
{
    const LineaPedidoCantidad l = LeerLineaPedido(IdLinea);
    if (l.IdLinea == 0 || IdArticuloNuevo <= 0)
        return false;
    QString codigo, nombre;
    double coste = 0;
    {
        FbSentencia &q = m_datos.sentencia(QStringLiteral("mnt_articulo"),
                                           QStringLiteral("SELECT CODIGO, NOMBRE, PRECIOMEDIOCOSTE FROM ARTICULOS WHERE IDARTICULOS = :Id"));
        q.setParametro(QStringLiteral("Id"), IdArticuloNuevo);
        m_datos.abrir(q);
        if (q.siguiente()) {
            codigo = texto(q, 0);
            nombre = texto(q, 1);
            coste = doble(q, 2);
        }
        q.cerrar();
    }
    // The new article is read before this question because the text shows both articles side by
    // side.
    if (!ConfirmarProceso(MensajesMantenimiento::TituloConfirmacion,
                          MensajesMantenimiento::ConfirmarCambioArticulo(l.CodigoArticulo, l.NombreArticulo, codigo, nombre,
                                                                         l.Serie, l.Numero)))
        return false;
    // Priced for the quantity ordered and at the order's own date, not today's, so the replacement
    // follows the same terms as the rest of the order.
    const double precio = PrecioVenta(l.IdCliente, IdArticuloNuevo, l.Pedida1, l.FechaPedido);
    FbSentencia &s = m_datos.sentencia(
        QStringLiteral("mnt_cambio_articulo"),
        QStringLiteral("UPDATE LINEASPEDIDOVENTA SET PRECIOMEDIOCOSTE = :Coste, PRECIO = :Precio, PRECIODIVISA = :Precio, "
                       "ARTICULO = :Articulo, NOMBREARTICULO = :Nombre WHERE IDLINEASPEDIDOVENTA = :Id"));
    s.setParametro(QStringLiteral("Coste"), coste);
    s.setParametro(QStringLiteral("Precio"), precio);
    s.setParametro(QStringLiteral("Articulo"), IdArticuloNuevo);
    s.setParametro(QStringLiteral("Nombre"), nombre);
    s.setParametro(QStringLiteral("Id"), IdLinea);
    m_datos.ejecutar(s);
    // This method opens no unit of its own, so the line change gets its commit here, before the
    // recalculation. An error in the procedure then shows a warning and leaves the new article in
    // place.
    m_datos.Conexion().commitAutomatico();
    // The line's amount at the new price, and the order's totals with it,
    // at once: the order never shows the old article's money.
    CalcularPedidoLineasVenta(l.IdPedido);
    return true;
}
