/*
 * Keeps one settlement's notes in two vectors, pending and to collect, and mirrors each in an
 * in-memory table for its grid. Operations work from the vectors; the tables hold the same rows in
 * the same order, so a grid row number is also a vector index. Notes are reserved before they
 * enter the pending list and let go when the lists are emptied, which has to happen before another
 * header is opened. Confirmation takes a copy of the chosen rows through one unit of work: close
 * the settlement, then lock, reread, compare and collect each note. The lists are cleared only
 * after the commit.
 */
#include "settlement/LiquidacionEconomica.h"
#include "settlement/MensajesLiquidaciones.h"
#include "core/Dialogos.h"
#include "db/ErroresBD.h"
#include "db/FbCliente.h"
#include "db/Formatos.h"

#include <QSet>
#include <algorithm>

using namespace ImportesLiquidacion;

namespace {
// A failure while collecting one note: the unit of work is undone and the
// user is told which note it was.
class FalloCobro : public ErrorCubalia {
public:
    using ErrorCubalia::ErrorCubalia;
};
// A chosen note that was collected (or deleted) since it was listed.
class CobradoFuera : public ErrorCubalia {
public:
    using ErrorCubalia::ErrorCubalia;
};

// Name and type of one column of the in-memory tables.
struct CampoLista {
    const char *nombre;
    TipoCampo tipo;
};
// The position in this array is the column number. valoresFila must give its values in exactly
// this order, because escribirFila writes them by index and not by name: a field added or moved
// here has to be added or moved there too.
const CampoLista kCampos[] = {
    {"Serie", TipoCampo::Texto},          {"Numero", TipoCampo::Entero32},       {"FechaAlbaran", TipoCampo::FechaHora},
    {"Referencia", TipoCampo::Texto},     {"ImporteAlbaran", TipoCampo::Doble},  {"Pendiente", TipoCampo::Doble},
    {"Cobrado", TipoCampo::Doble},        {"ACobrar", TipoCampo::Doble},         {"Seleccionar", TipoCampo::Entero32},
    {"IdAlbaran", TipoCampo::Entero32},   {"IdCliente", TipoCampo::Entero32},    {"CodCliente", TipoCampo::Texto},
    {"NombreCliente", TipoCampo::Texto},  {"CambioDivisa", TipoCampo::Doble},    {"TextoCobro", TipoCampo::Texto},
    {"IdBancoCobro", TipoCampo::Entero32}, {"CodigoBanco", TipoCampo::Texto},    {"NombreBanco", TipoCampo::Texto},
    {"TotalFactura", TipoCampo::Doble},   {"ImporteCobrado", TipoCampo::Doble},  {"IdFacturaVenta", TipoCampo::Entero32},
    {"FacturadoSN", TipoCampo::Entero32}, {"ImporteSatisfecho", TipoCampo::Doble}, {"FacturaNumero", TipoCampo::Texto},
    {"IdTicket", TipoCampo::Entero32},    {"IdFormaPago", TipoCampo::Entero32},  {"CodigoFormaPago", TipoCampo::Texto},
    {"NombreFormaPago", TipoCampo::Texto},
};

// One value for each entry of kCampos, in the same order. A note without a valid date gives an
// empty QVariant, so the column stays without a value instead of holding an invalid date.
QVariantList valoresFila(const FilaAlbaranLiquidacion &f)
{
    return {f.Serie, f.Numero, f.FechaAlbaran.isValid() ? QVariant(f.FechaAlbaran) : QVariant(), f.Referencia,
            f.ImporteAlbaran, f.Pendiente, f.Cobrado, f.ACobrar, f.Seleccionar, f.IdAlbaran, f.IdCliente, f.CodCliente,
            f.NombreCliente, f.CambioDivisa, f.TextoCobro, f.IdBancoCobro, f.CodigoBanco, f.NombreBanco, f.TotalFactura,
            f.ImporteCobrado, f.IdFacturaVenta, f.FacturadoSN, f.ImporteSatisfecho, f.FacturaNumero, f.IdTicket,
            f.IdFormaPago, f.CodigoFormaPago, f.NombreFormaPago};
}

// The note as the user reads it in messages and collection texts: series "A" and number 123 give
// "A/123".
QString nombreAlbaran(const FilaAlbaranLiquidacion &f)
{
    return f.Serie + QLatin1Char('/') + QString::number(f.Numero);
}
}

namespace {
// Fills and posts the current record. The caller must have put the table in Append or Edit first,
// since this only sets values and ends with Post.
void escribirFila(TnxRxMemoryData &rx, const FilaAlbaranLiquidacion &f)
{
    const QVariantList v = valoresFila(f);
    for (int c = 0; c < v.size(); ++c)
        rx.SetValor(c, v.at(c));
    rx.Post();
}
// One row moves from one grid's list to the end of the other's, without
// laying either list anew.
void moverFila(TnxRxMemoryData &de, int fila, TnxRxMemoryData &a, const FilaAlbaranLiquidacion &f)
{
    if (de.IrA(fila))
        de.Delete();
    a.Append();
    escribirFila(a, f);
}
// Writes the whole row again, not only the field that changed, so the table cannot drift from the
// vector's row.
void cambiarFila(TnxRxMemoryData &rx, int fila, const FilaAlbaranLiquidacion &f)
{
    if (!rx.IrA(fila))
        return;
    rx.Edit();
    escribirFila(rx, f);
}
}

// Both tables are defined and opened here, so they can be bound to grids before any settlement is
// loaded.
TLiquidacionEconomica::TLiquidacionEconomica(TDatosLiquidaciones &datos)
    : m_datos(datos), m_rxPendientes(QStringLiteral("RxAlbaranesPtesCobro")), m_rxACobrar(QStringLiteral("RxAlbaranesACobrar"))
{
    definirListas();
}

// Reservations are not released on destruction; Cerrar does that. Notes left behind stay with the
// settlement until CargarLiquidacion opens it again while it is still open.
TLiquidacionEconomica::~TLiquidacionEconomica() = default;

void TLiquidacionEconomica::DefinirCamposAlbaranes(TnxRxMemoryData &rx)
{
    for (const CampoLista &c : kCampos)
        rx.DefinirCampo(QString::fromLatin1(c.nombre), c.tipo);
    rx.setCasilla(QStringLiteral("Seleccionar"), true);
    rx.setCasilla(QStringLiteral("FacturadoSN"), true);
    // Display formats are handed over as a hook, so it has to be in place before the call to Abrir
    // below.
    rx.AntesDeAbrir = [](TnxConjuntoDatos &d) {
        d.SetnxCampo(QStringLiteral("FechaAlbaran"), TipoVisualizacion::Fecha, -1, QString(), 0, 0, false, QString(), QString(), true);
        for (const char *c : {"ImporteAlbaran", "Pendiente", "Cobrado", "ACobrar", "TotalFactura", "ImporteCobrado", "ImporteSatisfecho"})
            d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::Numero, -1, QString(), 0, 2, true, QString(), QString(), true);
    };
    rx.Abrir();
}

void TLiquidacionEconomica::LlenarAlbaranes(TnxRxMemoryData &rx, const QVector<FilaAlbaranLiquidacion> &filas)
{
    // The current row is read before Vaciar, which discards the rows it refers to.
    const int antes = rx.FilaActual();
    rx.Vaciar();
    for (const FilaAlbaranLiquidacion &f : filas) {
        rx.Append();
        escribirFila(rx, f);
    }
    // The old position is clamped to the new list: row 5 in a list that now has 3 rows becomes row
    // 2, and -1 becomes 0. An empty list is left out because its upper bound would be -1, below
    // the lower one.
    if (!filas.isEmpty())
        rx.IrA(qBound(0, antes, int(filas.size()) - 1));
}

void TLiquidacionEconomica::definirListas()
{
    DefinirCamposAlbaranes(m_rxPendientes);
    DefinirCamposAlbaranes(m_rxACobrar);
}

// The grids show the lists as they stand; every change goes through the
// operations, never through the grid.
void TLiquidacionEconomica::reflejar()
{
    LlenarAlbaranes(m_rxPendientes, m_pendientes);
    LlenarAlbaranes(m_rxACobrar, m_aCobrar);
}

// The condition for changing the lists: a settlement is loaded and it is not closed. The list
// operations return 0 or false without a message when it does not hold.
bool TLiquidacionEconomica::abierta() const
{
    return m_datos.IdLiquidacion() != 0 && !m_datos.LiquidacionCerrada();
}

// The lists are emptied: the settlement shown lets go of its notes.
void TLiquidacionEconomica::soltarListas()
{
    // The id is that of the settlement still shown, so this must run before another header is
    // opened or this one is closed. Otherwise the release would be made for the wrong settlement.
    const int id = m_datos.IdLiquidacion();
    if (id != 0 && (!m_pendientes.isEmpty() || !m_aCobrar.isEmpty()))
        m_datos.LiberarAlbaranes(id);
    m_pendientes.clear();
    m_aCobrar.clear();
}

// Notes about to enter the lists: those another open settlement holds stay
// out, and the user is told which settlement has each.
void TLiquidacionEconomica::reservar(QVector<FilaAlbaranLiquidacion> &filas)
{
    QVector<int> ids;
    for (const FilaAlbaranLiquidacion &f : filas)
        ids << f.IdAlbaran;
    // The result maps the id of each refused note to the settlement that holds it; an empty map
    // means that every note was reserved.
    const QHash<int, int> ajenos = m_datos.ReservarAlbaranes(m_datos.IdLiquidacion(), ids);
    if (ajenos.isEmpty())
        return;
    QStringList nombres;
    // Refused notes are removed from the caller's own vector, so what remains can go straight into
    // a list. Each leaves a line such as "A/123 (liquidación 7)" for the single notice shown at
    // the end.
    filas.removeIf([&](const FilaAlbaranLiquidacion &f) {
        const auto it = ajenos.constFind(f.IdAlbaran);
        if (it == ajenos.cend())
            return false;
        nombres << MensajesLiquidaciones::AlbaranDeOtra.arg(nombreAlbaran(f)).arg(*it);
        return true;
    });
    Aviso(MensajesLiquidaciones::Aviso, MensajesLiquidaciones::AlbaranesEnOtras + nombres.join(QStringLiteral("\r\n")));
}

int TLiquidacionEconomica::NuevaLiquidacion()
{
    // Released while the previous settlement is still the current one; the new header is created
    // last.
    soltarListas();
    m_pendientes.clear();
    m_aCobrar.clear();
    reflejar();
    return m_datos.NuevaLiquidacion();
}

void TLiquidacionEconomica::CargarLiquidacion(int IdLiquidacion)
{
    // The old settlement's notes go first, under its own id. From the next call on, the id and the
    // closed state are those of the settlement being loaded.
    soltarListas();
    m_datos.AbrirCabeceraRepartosLiquidacion(IdLiquidacion);
    // Its lists start empty: whatever it held before (a window closed
    // without confirming, a program that stopped) is let go.
    if (!m_datos.LiquidacionCerrada())
        m_datos.LiberarAlbaranes(IdLiquidacion);
    // Only a closed settlement brings rows back. An open one starts with both lists empty and its
    // notes have to be loaded again.
    if (m_datos.LiquidacionCerrada())
        m_aCobrar = m_datos.AlbaranesLiquidacion(IdLiquidacion);
    reflejar();
}

void TLiquidacionEconomica::Cerrar()
{
    // Released before the header is closed, while the settlement's id can still be read.
    soltarListas();
    reflejar();
    m_datos.tRepartosLiquidacion.Cerrar();
}

bool TLiquidacionEconomica::yaListado(int IdAlbaran) const
{
    const auto igual = [IdAlbaran](const FilaAlbaranLiquidacion &f) { return f.IdAlbaran == IdAlbaran; };
    return std::any_of(m_pendientes.cbegin(), m_pendientes.cend(), igual) || std::any_of(m_aCobrar.cbegin(), m_aCobrar.cend(), igual);
}

// Replaces the pending list and leaves the to-collect list alone. The result 0 means either that
// nothing was listed or that the settlement cannot be changed.
int TLiquidacionEconomica::CargarDesdeReparto(int IdReparto)
{
    if (!abierta() || IdReparto <= 0)
        return 0;
    FiltroAlbaranes f;
    f.Reparto = IdReparto;
    QVector<FilaAlbaranLiquidacion> filas = m_datos.AlbaranesPendientes(f);
    QSet<int> elegidos;
    for (const FilaAlbaranLiquidacion &a : m_aCobrar)
        elegidos.insert(a.IdAlbaran);
    // A chosen note may still be listed as pending in the database, because nothing is collected
    // until confirmation. Without this filter it would appear in both lists.
    filas.removeIf([&](const FilaAlbaranLiquidacion &a) { return elegidos.contains(a.IdAlbaran); });
    // The old pending rows that do not come back are let go.
    QSet<int> nuevas;
    for (const FilaAlbaranLiquidacion &a : filas)
        nuevas.insert(a.IdAlbaran);
    // With 1, 2 and 3 pending and a load that lists 2 and 4, notes 1 and 3 are released, then 2
    // and 4 are reserved. Releasing the whole settlement instead would also free the notes already
    // chosen.
    QVector<int> sueltas;
    for (const FilaAlbaranLiquidacion &a : m_pendientes)
        if (!nuevas.contains(a.IdAlbaran))
            sueltas << a.IdAlbaran;
    if (!sueltas.isEmpty())
        m_datos.LiberarAlbaranes(m_datos.IdLiquidacion(), sueltas);
    reservar(filas);
    m_pendientes = filas;
    reflejar();
    return int(m_pendientes.size());
}

QVector<FilaAlbaranLiquidacion> TLiquidacionEconomica::BuscarAlbaranes(const FiltroAlbaranes &f)
{
    return m_datos.AlbaranesPendientes(f);
}

// Unlike CargarDesdeReparto, this keeps the pending rows and adds to them. Rows go to the end of
// both vector and table, so existing row numbers stay valid.
int TLiquidacionEconomica::AnadirAlbaranes(const QVector<FilaAlbaranLiquidacion> &filas)
{
    if (!abierta())
        return 0;
    QSet<int> listados;
    for (const auto *l : {&m_pendientes, &m_aCobrar})
        for (const FilaAlbaranLiquidacion &a : *l)
            listados.insert(a.IdAlbaran);
    QVector<FilaAlbaranLiquidacion> nuevas;
    for (const FilaAlbaranLiquidacion &a : filas)
        if (!listados.contains(a.IdAlbaran)) {
            nuevas << a;
            // Recording the id at once also drops a note that comes twice in the rows received.
            listados.insert(a.IdAlbaran);
        }
    // Reservation comes before anything is appended, so a note held by another settlement never
    // reaches the list or its grid.
    reservar(nuevas);
    listados.clear();
    int n = 0;
    for (FilaAlbaranLiquidacion a : nuevas) {
        if (listados.contains(a.IdAlbaran))
            continue;
        listados.insert(a.IdAlbaran);
        // The rows arrive ticked from the search; in the pending list a tick would mean the note
        // is already chosen.
        a.Seleccionar = 0;
        m_pendientes << a;
        m_rxPendientes.Append();
        escribirFila(m_rxPendientes, a);
        ++n;
    }
    return n;
}

bool TLiquidacionEconomica::Seleccionar(int fila)
{
    if (!abierta() || fila < 0 || fila >= m_pendientes.size())
        return false;
    // The row leaves the vector and the table at the same index and goes to the end of the other
    // list in both. Doing only one of the two would make later row numbers point at different
    // notes.
    FilaAlbaranLiquidacion f = m_pendientes.takeAt(fila);
    f.Seleccionar = 1;
    m_aCobrar << f;
    moverFila(m_rxPendientes, fila, m_rxACobrar, f);
    return true;
}

bool TLiquidacionEconomica::Deseleccionar(int fila)
{
    if (!abierta() || fila < 0 || fila >= m_aCobrar.size())
        return false;
    // The amount, bank and payment method set while the note was chosen travel with the row, so
    // choosing it again brings them back.
    FilaAlbaranLiquidacion f = m_aCobrar.takeAt(fila);
    f.Seleccionar = 0;
    m_pendientes << f;
    moverFila(m_rxACobrar, fila, m_rxPendientes, f);
    return true;
}

bool TLiquidacionEconomica::FijarACobrar(bool enACobrar, int fila, double Importe)
{
    QVector<FilaAlbaranLiquidacion> &l = enACobrar ? m_aCobrar : m_pendientes;
    if (!abierta() || fila < 0 || fila >= l.size())
        return false;
    // Kept at two decimals, 1.005 becoming 1.01. The amount is not checked against what is
    // pending; for invoiced notes that happens at confirmation, with fresh figures. A negative
    // amount is accepted and means money given back.
    l[fila].ACobrar = r(Importe);
    cambiarFila(enACobrar ? m_rxACobrar : m_rxPendientes, fila, l.at(fila));
    return true;
}

bool TLiquidacionEconomica::FijarBanco(int fila, int IdBanco, const QString &Codigo, const QString &Nombre)
{
    if (!abierta() || fila < 0 || fila >= m_aCobrar.size())
        return false;
    FilaAlbaranLiquidacion &f = m_aCobrar[fila];
    f.IdBancoCobro = IdBanco;
    f.CodigoBanco = Codigo;
    f.NombreBanco = Nombre;
    cambiarFila(m_rxACobrar, fila, f);
    return true;
}

bool TLiquidacionEconomica::FijarFormaPago(int fila, int IdFormaPago, const QString &Codigo, const QString &Nombre)
{
    if (!abierta() || fila < 0 || fila >= m_aCobrar.size())
        return false;
    FilaAlbaranLiquidacion &f = m_aCobrar[fila];
    f.IdFormaPago = IdFormaPago;
    f.CodigoFormaPago = Codigo;
    f.NombreFormaPago = Nombre;
    cambiarFila(m_rxACobrar, fila, f);
    return true;
}

// Works from the vectors, so it needs no table position. ConfirmarLiquidacion uses the same totals
// for its check, which keeps the figures shown and the figures checked equal.
TLiquidacionEconomica::Totales TLiquidacionEconomica::CalcularTotales() const
{
    Totales t;
    const auto sumar = [](const QVector<FilaAlbaranLiquidacion> &l, double &pendiente, double &aCobrar) {
        double p = 0;
        qint64 c = 0;
        for (const FilaAlbaranLiquidacion &f : l) {
            // Pending amounts may carry more than two decimals, so they are added first and
            // rounded once: 0.004 and 0.004 give 0.01. Amounts to collect are added in whole
            // cents, so no floating-point error builds up over many rows.
            p += f.Pendiente;
            c += Centimos(f.ACobrar);
        }
        pendiente = r(p);
        aCobrar = Euros(c);
    };
    t.RegistrosPendientes = int(m_pendientes.size());
    t.RegistrosSeleccionados = int(m_aCobrar.size());
    sumar(m_pendientes, t.TotalPendiente, t.TotalACobrarPendientes);
    sumar(m_aCobrar, t.TotalSeleccionado, t.TotalACobrar);
    const TnxIBDataSet &cab = m_datos.tRepartosLiquidacion;
    // Without an open header holding a record, TOTAL counts as zero.
    const double total = cab.Activo() && !cab.Vacio() ? cab.Valor(QStringLiteral("TOTAL")).toDouble() : 0.0;
    // Positive when the header has more than the rows collect: a TOTAL of 150.00 against 120.50
    // gives 29.50. Confirmation requires zero.
    t.Diferencia = Euros(Centimos(total) - Centimos(t.TotalACobrar));
    return t;
}

QVector<FilaTransaccionCaja> TLiquidacionEconomica::TransaccionesCaja()
{
    const int id = m_datos.IdLiquidacion();
    return id == 0 ? QVector<FilaTransaccionCaja>() : m_datos.TransaccionesCaja(id);
}

void TLiquidacionEconomica::GuardarTransaccionesCaja(const QVector<FilaTransaccionCaja> &filas)
{
    const int id = m_datos.IdLiquidacion();
    if (id == 0)
        return;
    if (m_datos.LiquidacionCerrada()) {
        Aviso(MensajesLiquidaciones::Aviso, MensajesLiquidaciones::YaCerrada);
        return;
    }
    TnxIBDataSet &cab = m_datos.tRepartosLiquidacion;
    // What the user typed in the header is kept: written first.
    if (cab.Editando())
        cab.Post();
    // The header is opened again afterwards, because saving the ticks changes its cash amount.
    // Opening it without the Post above would lose unsaved typing.
    m_datos.GuardarTransaccionesCaja(id, filas);
    m_datos.AbrirCabeceraRepartosLiquidacion(id);
}

QString TLiquidacionEconomica::observaciones(const FilaAlbaranLiquidacion &f) const
{
    return ObservacionesCobro + MensajesLiquidaciones::CobroAlbaran + nombreAlbaran(f);
}

// Collects a note without invoice as an advance and returns the new movement's id. The amount goes
// in as typed, without the limit that cobrarFacturado applies.
int TLiquidacionEconomica::cobrarAnticipo(FilaAlbaranLiquidacion &f, const QDateTime &fecha)
{
    // A note that cannot take its advance stops the whole confirmation:
    // nothing is recorded as collected that was not.
    if (f.IdCliente == -1 || f.IdAlbaran == -1) {
        AvisoSimple(MensajesLiquidaciones::AnticipoNoAnadido);
        // The user has already been told, so this exception carries no message;
        // ConfirmarLiquidacion undoes the unit and passes it on.
        throw AbortoSilencioso();
    }
    // A bank set on the row takes precedence over the default one.
    const int banco = f.IdBancoCobro != 0 ? f.IdBancoCobro : IdBancoDefecto;
    const QString nombre = !f.NombreBanco.isEmpty() ? f.NombreBanco : NombreBancoDefecto;
    const int movimiento = m_datos.InsertarAnticipo(f, f.ACobrar, observaciones(f), fecha);
    if (movimiento <= 0) {
        AvisoSimple(MensajesLiquidaciones::AnticipoNoAnadido);
        throw AbortoSilencioso();
    }
    if (banco > 0)
        m_datos.ActualizarBancoMovimiento(movimiento, banco, nombre);
    return movimiento;
}

// Collects an invoiced note and returns the movement's id, or 0 when no money moves. It changes f
// on purpose: the caller records f.ACobrar in the detail, so that must end as the amount really
// collected.
int TLiquidacionEconomica::cobrarFacturado(FilaAlbaranLiquidacion &f, const QDateTime &fecha)
{
    // The invoice as it stands now (read again under the note's lock; an
    // earlier row may have collected on it).
    const qint64 pedido = Centimos(f.ACobrar);
    if (!FacturaPorCobrar(f.TotalFactura, f.ImporteCobrado, pedido)) {
        // Nothing left on the invoice: nothing is collected, and the detail
        // records nothing.
        f.ACobrar = 0;
        // The caller carries on with movement 0 and amount 0: the payment method is still written
        // and InsertarDetalle is still called for this note.
        return 0;
    }
    const qint64 pendiente = PendienteConfirmacionCentimos(f.Datos());
    const qint64 u = CentimosDiferencia(f.ImporteAlbaran, f.ImporteSatisfecho);
    f.Pendiente = Euros(pendiente);
    f.Cobrado = u > PendienteCentimos(f.Datos()) ? r(f.ImporteSatisfecho) : f.ImporteSatisfecho;
    // With 30.00 pending, a typed 50.00 becomes 30.00 and a typed 20.00 stays. With -5.00 pending,
    // a typed 50.00 becomes 0, while a typed -10.00 stays -10.00.
    f.ACobrar = Euros(ACobrarLimitadoCentimos(pedido, pendiente));
    // The clerk asked to collect, but the invoice owes nothing more: nothing
    // is paid back for it, and the clerk is told afterwards.
    if (pedido > 0 && pendiente <= 0)
        m_sinCobro << MensajesLiquidaciones::NadaQueCobrar.arg(nombreAlbaran(f), Formatos::FormatoNumero(MensajesLiquidaciones::MascaraImporte, Euros(-pendiente)) + QStringLiteral(" €"));
    // Reached when the clerk typed zero or the limit lowered the amount to zero. No movement is
    // created, but the invoice's zero due dates are still removed.
    if (Centimos(f.ACobrar) == 0) {
        m_datos.BorrarVencimientosCero(f.IdFacturaVenta);
        return 0;
    }
    const int banco = f.IdBancoCobro != 0 ? f.IdBancoCobro : IdBancoDefecto;
    const QString nombre = !f.NombreBanco.isEmpty() ? f.NombreBanco : NombreBancoDefecto;
    const TDatosLiquidaciones::ResultadoCobro cobro = m_datos.CobrarAlbaranFacturado(f, f.ACobrar, observaciones(f), fecha, banco);
    if (banco > 0 && cobro.IdMovimiento > 0)
        m_datos.ActualizarBancoMovimiento(cobro.IdMovimiento, banco, nombre);
    // The collection is already made at this point. A number above 100 only brings a notice and
    // skips the rebuild, 1 to 100 rebuilds the due dates if any are open, and 0 or less leaves
    // them alone.
    if (cobro.Numero > 100) {
        AvisoSimple(MensajesLiquidaciones::NumeroVtosIncorrecto);
    } else if (cobro.Numero > 0) {
        int abiertos = 0;
        try {
            abiertos = m_datos.VencimientosAbiertos(f.IdFacturaVenta);
        } catch (const FbError &) {
            // Not counted: no rebuild.
            abiertos = 0;
        }
        if (abiertos > 0) {
            // Handlers are tried in order, so the first two must stay above std::exception. A
            // database error or a silent abort goes up and undoes the whole settlement; any other
            // failure to rebuild only brings a notice and the collection stands.
            try {
                m_datos.RehacerVencimientos(f.IdFacturaVenta, cobro.Numero);
            } catch (const FbError &) {
                throw;
            } catch (const AbortoSilencioso &) {
                throw;
            } catch (const std::exception &) {
                AvisoSimple(MensajesLiquidaciones::ErrorGiros);
            }
        }
    }
    m_datos.BorrarVencimientosCero(f.IdFacturaVenta);
    return cobro.IdMovimiento;
}

bool TLiquidacionEconomica::ConfirmarLiquidacion()
{
    const int id = m_datos.IdLiquidacion();
    if (id == 0)
        return false;
    if (m_datos.LiquidacionCerrada()) {
        Aviso(MensajesLiquidaciones::Aviso, MensajesLiquidaciones::YaCerrada);
        return false;
    }
    TnxIBDataSet &cab = m_datos.tRepartosLiquidacion;
    // The header is written before any detail row refers to it.
    if (cab.Editando())
        cab.Post();
    const Totales t = CalcularTotales();
    // Compared in cents, because two doubles that both show 120.50 may differ in their last bits.
    if (Centimos(cab.Valor(QStringLiteral("TOTAL")).toDouble()) != Centimos(t.TotalACobrar)) {
        Aviso(MensajesLiquidaciones::Aviso, MensajesLiquidaciones::TotalesDistintos);
        return false;
    }
    if (IdBancoDefecto <= 0 || NombreBancoDefecto.isEmpty() || IdFormaPagoDefecto <= 0) {
        Aviso(MensajesLiquidaciones::Aviso, MensajesLiquidaciones::FaltanDefectos);
        return false;
    }
    // Asked after every check, so the user confirms only what can go ahead. Answering no leaves
    // the lists untouched.
    if (!AvisoCancelable(MensajesLiquidaciones::Confirmar, MensajesLiquidaciones::PreguntaConfirmar))
        return false;

    // Each movement and detail row carries the settlement's own date, not the moment of
    // confirmation.
    QDateTime fecha = cab.Valor(QStringLiteral("FECHALIQUIDACION")).toDateTime();
    // The rows are worked on a copy: after a failure the lists are as the
    // user left them, and a retry collects each note once.
    QVector<FilaAlbaranLiquidacion> filas = m_aCobrar;
    FbConexion &c = m_datos.Conexion();
    {
        UnidadTrabajo unidad(c);
        // Null until the first note is taken. The handlers below use it to tell a failure on the
        // settlement itself from one on a note. It points into filas, which must not change size
        // during the loop.
        const FilaAlbaranLiquidacion *actual = nullptr;
        try {
            // Closed first: the settlement's row stays locked until the end,
            // so a second confirmation of it, here or elsewhere, cannot run.
            if (!m_datos.CerrarLiquidacion(id)) {
                // Undone before the notice, so the unit does not stay open while the user reads
                // it. The reload then replaces the lists with what the closed settlement
                // collected.
                unidad.deshacer();
                Aviso(MensajesLiquidaciones::Aviso, MensajesLiquidaciones::YaCerrada);
                CargarLiquidacion(id);
                return false;
            }
            for (FilaAlbaranLiquidacion &f : filas) {
                if (f.Seleccionar != 1)
                    continue;
                actual = &f;
                if (AntesDeCobrar)
                    AntesDeCobrar(f);
                // The note is taken for this unit and read again: what it
                // still owes now, not when it was listed. A note collected
                // since then (by another clerk, in another settlement) is
                // refused by name and nothing of this settlement is written.
                const FilaAlbaranLiquidacion listada = f;
                // Locked first and read afterwards. The other way round, another clerk could
                // collect the note between the reading and the lock.
                if (!m_datos.BloquearAlbaran(f.IdAlbaran))
                    throw CobradoFuera(MensajesLiquidaciones::AlbaranBorrado.arg(nombreAlbaran(f)));
                m_datos.ReleerImportes(f);
                // Listed with advances of 20.00 and now at 50.00, the note differs by 3000 cents
                // and is refused. The invoice's collected amount is not compared, since an earlier
                // row of this same confirmation may have raised it.
                if (CentimosDiferencia(f.Anticipos, listada.Anticipos) != 0
                    || CentimosDiferencia(f.ImporteSatisfecho, listada.ImporteSatisfecho) != 0) {
                    const int otra = m_datos.LiquidacionDeAlbaran(f.IdAlbaran, id);
                    throw CobradoFuera(otra > 0 ? MensajesLiquidaciones::CobradoEnOtra.arg(nombreAlbaran(f)).arg(otra)
                                                : MensajesLiquidaciones::CobradoFuera.arg(nombreAlbaran(f)));
                }
                const int movimiento = f.IdFacturaVenta != 0 ? cobrarFacturado(f, fecha) : cobrarAnticipo(f, fecha);
                m_datos.ActualizarFormaPagoAlbaran(f.IdAlbaran, f.IdFormaPago);
                // Runs after the collection, because cobrarFacturado may have lowered f.ACobrar.
                m_datos.InsertarDetalle(id, movimiento, f.IdAlbaran, f.ACobrar, fecha);
            }
            // Closed: its notes are free for the settlements to come.
            m_datos.LiberarAlbaranes(id);
            unidad.confirmar();
        } catch (const AbortoSilencioso &) {
            // Every handler undoes the unit and empties m_sinCobro: its messages speak of a run
            // that no longer counts and would otherwise appear after the next successful one.
            unidad.deshacer();
            m_sinCobro.clear();
            throw;
        } catch (const CobradoFuera &) {
            unidad.deshacer();
            m_sinCobro.clear();
            throw;
        } catch (const std::exception &e) {
            unidad.deshacer();
            m_sinCobro.clear();
            // A lock conflict is reported as a busy record, naming the note being worked on, or
            // the settlement when no note had been reached.
            if (EsConflictoBloqueo(e))
                throw RegistroOcupado(actual ? MensajesLiquidaciones::AlbaranOcupado.arg(nombreAlbaran(*actual))
                                             : MensajesLiquidaciones::LiquidacionOcupada.arg(id));
            if (!actual)
                throw;
            // Both texts go in with one arg call, so a percent marker inside the first is not
            // replaced by the second.
            throw FalloCobro(MensajesLiquidaciones::CobroNoRealizado.arg(nombreAlbaran(*actual), TextoExcepcion(e)));
        }
    }
    // Cleared directly, without soltarListas, because the notes were already released inside the
    // unit just committed.
    m_pendientes.clear();
    m_aCobrar.clear();
    reflejar();
    m_datos.AbrirCabeceraRepartosLiquidacion(id);
    if (!m_sinCobro.isEmpty()) {
        // Shown after the commit, so it speaks of something final. Each message starts with its
        // own line breaks, which is why the join adds nothing.
        Aviso(MensajesLiquidaciones::Aviso, m_sinCobro.join(QString()));
        m_sinCobro.clear();
    }
    return true;
}
