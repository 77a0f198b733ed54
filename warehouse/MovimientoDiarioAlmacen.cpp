/*
 * Decides which warehouse and day the window shows and carries out its actions on the state shared
 * through TDatosAlmacen. The routes to a day store the warehouse code and date, and the filters
 * where they change, then call abrirDiaActual, which opens the grid and updates the warehouse's id
 * and name. The list of days is loaded in Abrir; generating and deleting then edit it in memory
 * alongside the database, under the flag CargandoRxMovimientosDiarios. AceptarSerie has to store
 * the series, reference, notes and date before Confirmar, because the confirmation reads them from
 * that shared state.
 */
#include "warehouse/MovimientoDiarioAlmacen.h"
#include "warehouse/MensajesAlmacen.h"
#include "core/Dialogos.h"
#include "core/Excepciones.h"
#include "core/Reloj.h"

#include <QScopedValueRollback>

namespace {
// A valid QDate, so isValid does not catch it; the checks below test for it separately and treat
// it as no date.
const QDate kFechaCero(1899, 12, 30);

QString textoFecha(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}
}

TMovimientoDiarioAlmacen::TMovimientoDiarioAlmacen(TDatosAlmacen &datos) : m_d(datos) {}

QString TMovimientoDiarioAlmacen::NombreMes(const QDate &d)
{
    return d.isValid() ? MensajesAlmacen::Meses.value(d.month() - 1) : QString();
}

QString TMovimientoDiarioAlmacen::TextoMes() const
{
    return MensajesAlmacen::MesDe + NombreMes(FechaMostrada());
}

QDate TMovimientoDiarioAlmacen::FechaMostrada() const
{
    const QDate f = m_d.FechaMovimiento;
    return (!f.isValid() || f == kFechaCero) ? Reloj::hoy() : f;
}

// Returns the first matching row, or -1, without moving the list's current row. Only the sought
// code is trimmed, and the time part of the stored value is ignored.
int TMovimientoDiarioAlmacen::filaDeDia(const QString &Codigo, const QDate &Fecha)
{
    const TnxRxMemoryData &rx = m_d.RxMovimientosDiarios;
    const int cFecha = rx.IndiceCampo(QStringLiteral("FechaMovimiento"));
    const int cCodigo = rx.IndiceCampo(QStringLiteral("CodigoAlmacen"));
    for (int i = 0; i < rx.NumFilas(); ++i)
        if (rx.Valor(i, cCodigo).toString() == Codigo.trimmed() && rx.Valor(i, cFecha).toDateTime().date() == Fecha)
            return i;
    return -1;
}

// The grid on CodigoAlmacen and the day shown; the warehouse's id and name
// from the rows loaded, or from the warehouses when there are none.
void TMovimientoDiarioAlmacen::abrirDiaActual()
{
    // Must come before the opening, which reads FechaMovimiento; it also leaves later steps
    // working with the day really opened.
    m_d.FechaMovimiento = FechaMostrada();
    m_d.AbrirMovimientoDiarioAlmacen();
    const TnxIBDataSet &t = m_d.tMovimientoDiarioAlmacen;
    if (!t.Vacio()) {
        m_d.Id_Almacen = t.Valor(0, t.IndiceCampo(QStringLiteral("ID_ALMACEN_MDA"))).toInt();
        m_d.CodigoAlmacen = t.Valor(0, t.IndiceCampo(QStringLiteral("CODIGOALMACEN"))).toString();
        m_d.NombreAlmacen = t.Valor(0, t.IndiceCampo(QStringLiteral("NOMBREALMACEN"))).toString();
    } else {
        const OpcionCodigo a = m_d.BuscarAlmacen(m_d.CodigoAlmacen);
        if (a.Id != 0) {
            m_d.Id_Almacen = a.Id;
            m_d.NombreAlmacen = a.Nombre;
        }
    }
}

void TMovimientoDiarioAlmacen::Abrir()
{
    m_d.Filtros = FiltrosMovimientoDiario();
    m_d.CargarRxMovimientosDiarios();
    TnxRxMemoryData &rx = m_d.RxMovimientosDiarios;
    if (rx.Vacio()) {
        const OpcionCodigo a = m_d.PrimerAlmacen();
        m_d.Id_Almacen = a.Id;
        m_d.CodigoAlmacen = a.Codigo;
        m_d.NombreAlmacen = a.Nombre;
        m_d.FechaMovimiento = Reloj::hoy();
        abrirDiaActual();
        return;
    }
    // The list is ordered by code and then day, so the last row is the latest day of the last
    // code: with 01 on 1 and 2 March and 02 on 1 March, it opens 02 on 1 March.
    IrADia(rx.NumFilas() - 1);
}

void TMovimientoDiarioAlmacen::IrADia(int fila)
{
    TnxRxMemoryData &rx = m_d.RxMovimientosDiarios;
    {
        // Keeps the move from reloading the grid; the rollback restores the earlier value on
        // leaving the braces, also on the early return.
        QScopedValueRollback<bool> cargando(m_d.CargandoRxMovimientosDiarios, true);
        if (!rx.IrA(fila))
            return;
    }
    // Still true only if the flag was set before the call: then the row has moved but the grid is
    // not opened.
    if (m_d.CargandoRxMovimientosDiarios)
        return;
    m_d.CodigoAlmacen = rx.Valor(QStringLiteral("CodigoAlmacen")).toString();
    m_d.FechaMovimiento = rx.Valor(QStringLiteral("FechaMovimiento")).toDateTime().date();
    abrirDiaActual();
}

// Id 0 means the code was not found, and then nothing shared is changed. The grid is not reopened
// here.
bool TMovimientoDiarioAlmacen::ElegirAlmacen(const QString &Codigo)
{
    const OpcionCodigo a = m_d.BuscarAlmacen(Codigo);
    if (a.Id == 0)
        return false;
    m_d.Id_Almacen = a.Id;
    m_d.CodigoAlmacen = a.Codigo;
    m_d.NombreAlmacen = a.Nombre;
    return true;
}

bool TMovimientoDiarioAlmacen::GenerarNuevo(const QString &Codigo, const QDate &Fecha, FiltrosMovimientoDiario Filtros,
                                            const std::function<void(bool)> &esperando)
{
    const QString codigo = Codigo.trimmed();
    if (codigo.isEmpty() || !Fecha.isValid() || Fecha == kFechaCero) {
        AvisoSimple(MensajesAlmacen::FaltaAlmacenFecha);
        return false;
    }
    // Routes are always all on a new day.
    Filtros.RutasTodas = true;
    Filtros.RutaDesde.clear();
    Filtros.RutaHasta.clear();
    try {
        // The list loaded at opening may be old: another user may have made
        // the day since, so the database is asked too.
        if (filaDeDia(codigo, Fecha) >= 0 || m_d.ExisteMovimientoDiario(codigo, Fecha)) {
            AvisoSimple(MensajesAlmacen::YaExiste.arg(textoFecha(Fecha), codigo));
            return false;
        }
        // Turns the waiting notice on here and off in the destructor, so it also ends when the
        // generation throws, before the handler shows its message. An empty function is accepted.
        struct Panel {
            const std::function<void(bool)> &f;
            explicit Panel(const std::function<void(bool)> &g) : f(g) { if (f) f(true); }
            ~Panel() { if (f) f(false); }
        } panel(esperando);
        m_d.CargarMovimientosDiarios(Filtros.ArticulosTodos ? 1 : 0, Filtros.FamiliasTodas ? 1 : 0, 1, Filtros.ArticuloDesde,
                                     Filtros.ArticuloHasta, Filtros.FamiliaDesde, Filtros.FamiliaHasta, QString(), QString(),
                                     codigo, Fecha);
    } catch (const AbortoSilencioso &) {
        // Has to come before the general handler, so that a silent abort reaches the caller
        // without an error message.
        throw;
    } catch (const std::exception &e) {
        Aviso(MensajesAlmacen::ErrorConsulta, MensajesAlmacen::ErrorConsultaTexto + TextoExcepcion(e));
        return false;
    }
    ElegirAlmacen(codigo);
    m_d.Filtros = Filtros;
    TnxRxMemoryData &rx = m_d.RxMovimientosDiarios;
    {
        QScopedValueRollback<bool> cargando(m_d.CargandoRxMovimientosDiarios, true);
        rx.Append();
        rx.SetValor(QStringLiteral("FechaMovimiento"), QDateTime(Fecha, QTime(0, 0)));
        rx.SetValor(QStringLiteral("CodigoAlmacen"), codigo);
        rx.Post();
    }
    m_d.CodigoAlmacen = codigo;
    m_d.FechaMovimiento = Fecha;
    abrirDiaActual();
    return true;
}

bool TMovimientoDiarioAlmacen::ComprobarBusqueda(const QString &Codigo, const QDate &Fecha)
{
    if (Codigo.trimmed().isEmpty() || !Fecha.isValid() || Fecha == kFechaCero) {
        AvisoSimple(MensajesAlmacen::FaltaAlmacenFecha);
        return false;
    }
    return true;
}

bool TMovimientoDiarioAlmacen::BuscarDia(const QString &Codigo, const QDate &Fecha)
{
    const int fila = filaDeDia(Codigo, Fecha);
    if (fila < 0) {
        AvisoSimple(MensajesAlmacen::NoExiste.arg(textoFecha(Fecha), Codigo.trimmed()));
        return false;
    }
    // Reset only once the day is found, so a failed search leaves the grid and its filters as they
    // were.
    m_d.Filtros = FiltrosMovimientoDiario();
    IrADia(fila);
    return true;
}

void TMovimientoDiarioAlmacen::Seleccionar(const QString &Codigo, const QDate &Fecha, const FiltrosMovimientoDiario &Filtros)
{
    if (!Codigo.trimmed().isEmpty())
        m_d.CodigoAlmacen = Codigo.trimmed();
    if (Fecha.isValid())
        m_d.FechaMovimiento = Fecha;
    m_d.Filtros = Filtros;
    abrirDiaActual();
    // Brings the list to the day just opened; calling IrADia instead would open the grid a second
    // time.
    const int fila = filaDeDia(m_d.CodigoAlmacen, m_d.FechaMovimiento);
    if (fila >= 0) {
        QScopedValueRollback<bool> cargando(m_d.CargandoRxMovimientosDiarios, true);
        m_d.RxMovimientosDiarios.IrA(fila);
    }
}

bool TMovimientoDiarioAlmacen::EliminarDia()
{
    TnxRxMemoryData &rx = m_d.RxMovimientosDiarios;
    if (rx.Vacio() || rx.FilaActual() < 0)
        return false;
    const QDate fecha = rx.Valor(QStringLiteral("FechaMovimiento")).toDateTime().date();
    const QString codigo = rx.Valor(QStringLiteral("CodigoAlmacen")).toString();
    if (!AvisoCancelable(MensajesAlmacen::AvisoBorrado, MensajesAlmacen::TextoBorrado + textoFecha(fecha)))
        return false;
    const OpcionCodigo a = m_d.BuscarAlmacen(codigo);
    const int idAlmacen = a.Id != 0 ? a.Id : m_d.Id_Almacen;
    if (!m_d.BorrarMovimientoDiario(idAlmacen, fecha)) {
        AvisoSimple(MensajesAlmacen::NoBorrable);
        return false;
    }
    int fila = rx.FilaActual();
    {
        QScopedValueRollback<bool> cargando(m_d.CargandoRxMovimientosDiarios, true);
        rx.Delete();
    }
    if (rx.Vacio()) {
        m_d.FechaMovimiento = fecha;
        abrirDiaActual();
        return true;
    }
    // The row after the deleted one takes its index; the minimum covers deleting the last. With
    // five rows, deleting row 4 gives min(4, 3) = 3, and deleting row 1 stays at 1.
    IrADia(qMin(fila, rx.NumFilas() - 1));
    return true;
}

// The series values are stored only after both checks pass. The second check also has an effect:
// ElegirAlmacen makes the found warehouse the shared one.
bool TMovimientoDiarioAlmacen::AceptarSerie(int IdSerie, const QString &CodigoSerie, const QString &CodigoAlmacen,
                                            const QString &Referencia, const QString &Notas, const QDateTime &Fecha)
{
    if (IdSerie == 0) {
        CajaMensaje(MensajesAlmacen::FaltaSerie);
        return false;
    }
    if (CodigoAlmacen.trimmed().isEmpty() || !ElegirAlmacen(CodigoAlmacen)) {
        CajaMensaje(MensajesAlmacen::FaltaAlmacenAjuste);
        return false;
    }
    m_d.Id_Serie = IdSerie;
    m_d.CodigoSerie = CodigoSerie;
    m_d.Referencia = Referencia;
    m_d.Notas = Notas;
    m_d.FechaParteInventario = Fecha;
    return true;
}

// Puts the series back to 0, the value AceptarSerie refuses; the series code and the date stay as
// they were.
void TMovimientoDiarioAlmacen::CancelarSerie()
{
    m_d.Referencia.clear();
    m_d.Notas.clear();
    m_d.Id_Serie = 0;
}

ResultadoConfirmacion TMovimientoDiarioAlmacen::Confirmar()
{
    return m_d.ConfirmarCambiosMovimientoDiarioAlmacen();
}
