/*
 * Produces the commission settlement of a period and hands it to the report. ObtenerListado has
 * the host procedure fill the working table, reads it back in the chosen order, and keeps the
 * selection and period that belong to those rows. PrepararFuentes then builds the report's sources
 * from that kept state, so it is meant to follow a listing that succeeded. Filling and reading
 * share one connection, without which the rows would not be found.
 */
#include "commissions/ListadoComisiones.h"
#include "commissions/MensajesComisiones.h"
#include "core/Dialogos.h"
#include "core/Excepciones.h"
#include "db/Datos.h"
#include "db/FbCliente.h"
#include "listings/FuentesSesion.h"
#include "ui/report/FuenteDatosInforme.h"

using namespace MensajesComisiones;

namespace {
// The settlement rows with the two texts; a row without article type is of
// the other goods ("Otros").
const char *const kSqlListado =
    "SELECT T.IDAGENTEVENTA, T.CODIGOAGENTE, T.NOMBREAGENTE, T.TIPOAGENTE, T.CODIGOPERFIL, T.NOMBREPERFIL, "
    "T.TIPOARTICULO, T.TIPOCALCULOCOMISION, "
    "CASE COALESCE(T.TIPOARTICULO, 'V') WHEN 'B' THEN 'Barril' WHEN 'S' THEN 'Retornable' "
    "WHEN 'N' THEN 'No Retornable' WHEN 'V' THEN 'Otros' END AS TIPODEARTICULO, "
    "CASE T.TIPOCALCULOCOMISION WHEN 'P' THEN '% Litros' WHEN 'I' THEN '€ Caja' END AS TIPODECALCULO, "
    "T.FECHAPERIODODESDE, T.FECHAPERIODOHASTA, "
    "T.COMISION_LITROS, T.COMISION_RETORNABLE, T.COMISION_NO_RETORNABLE, T.COMISION_UNIDADES, "
    "T.TOTAL_LITROS_BARRIL, T.TOTAL_LITROS_RETORNABLE, T.TOTAL_LITROS_NO_RETORNABLE, T.TOTAL_LITROS_UNIDADES, "
    "T.VALORCOMISION_LITROS, T.VALORCOMISION_RETORNABLE, T.VALORCOMISION_NO_RETORNABLE, T.VALORCOMISION_UNIDADES, "
    "T.CODIGOAGENTEDESDE, T.CODIGOAGENTEHASTA, T.CODIGORUTADESDE, T.CODIGORUTAHASTA, "
    "T.NOMBREAGENTEDESDE, T.NOMBREAGENTEHASTA, T.NOMBRERUTADESDE, T.NOMBRERUTAHASTA "
    "FROM TMPLIQUIDACIONCOMISIONESCOMP T ";

// The twelve figures that share one number format. The names must match the columns of
// kSqlListado.
const char *const kCifras[] = {"COMISION_LITROS", "COMISION_RETORNABLE", "COMISION_NO_RETORNABLE", "COMISION_UNIDADES",
                               "TOTAL_LITROS_BARRIL", "TOTAL_LITROS_RETORNABLE", "TOTAL_LITROS_NO_RETORNABLE",
                               "TOTAL_LITROS_UNIDADES", "VALORCOMISION_LITROS", "VALORCOMISION_RETORNABLE",
                               "VALORCOMISION_NO_RETORNABLE", "VALORCOMISION_UNIDADES"};

QString rango(const QString &titulo, const QString &desde, const QString &nombreDesde, const QString &hasta,
              const QString &nombreHasta)
{
    if (desde.isEmpty() && hasta.isEmpty())
        return titulo + QStringLiteral(": Todos");
    return titulo + QStringLiteral(": Desde ") + desde + QStringLiteral(" ") + nombreDesde + QStringLiteral(" Hasta ") + hasta
           + QStringLiteral(" ") + nombreHasta;
}
}

// Worked out anew at each call from the year, the kind of period and its index or the two given
// dates. ObtenerListado therefore calls it once and keeps the result.
Periodos::Periodo SeleccionListadoComisiones::Periodo() const
{
    return Periodos::Calcular(Anio, TipoPeriodo, IndicePeriodo, EspecificarDesde, EspecificarHasta, true);
}

// The query takes its connection from TDatosComisiones, the one on which the working table is
// filled.
TListadoComisiones::TListadoComisiones(TDatosComisiones &datos)
    : qLiquidacionComisionesComplejasListado(QStringLiteral("qLiquidacionComisionesComplejasListado"), &datos.Conexion()),
      m_datos(datos)
{
    qLiquidacionComisionesComplejasListado.AntesDeAbrir = [](TnxConjuntoDatos &d) {
        for (const char *c : kCifras) {
            d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::Numero, -1, QString(), 0, 2, true, QString(), QString(), true);
            // The mask replaces the plain two decimals with at least two and at most five, so 1.5
            // shows 1.50 and 0.12345 is shown whole. The pointer is tested because a column may
            // have no field.
            if (TnxCampo *f = d.GetnxCampo(QString::fromLatin1(c)))
                f->MascaraVisualizacion = QStringLiteral("#,##0.00###");
        }
        for (const char *c : {"FECHAPERIODODESDE", "FECHAPERIODOHASTA"})
            d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::Fecha, -1, QString(), 0, 0, false, QString(), QString(), true);
    };
}

TListadoComisiones::~TListadoComisiones() = default;

// Only 1 orders by name; 0 and any other number order by code. Profiles follow as the second key,
// so a person's rows come in profile order.
QString TListadoComisiones::ClausulaOrden(int OrdenadoPor)
{
    return OrdenadoPor == 1 ? QStringLiteral("ORDER BY NombreAgente, CodigoPerfil") : QStringLiteral("ORDER BY CodigoAgente, CodigoPerfil");
}

// Uses the same rule as ClausulaOrden, so the printed label agrees with the real order: 7 gives
// the label of 0, by code. Change both together.
QString TListadoComisiones::EtiquetaOrden(int OrdenadoPor)
{
    return EtiquetasOrden.value(OrdenadoPor == 1 ? 1 : 0);
}

bool TListadoComisiones::ObtenerListado(const SeleccionListadoComisiones &s)
{
    m_sel = s;
    // Lowered before any work, so whichever way this ends early the listing does not count as
    // made.
    m_listado = false;
    const Periodos::Periodo p = s.Periodo();
    TnxConsultaSinAviso &q = qLiquidacionComisionesComplejasListado;
    try {
        // The working table must be filled before the query opens, as the query does no filtering
        // of its own and shows whatever the procedure left there.
        m_datos.Preparar_TablaTemp_Comisiones(p.Desde, p.Hasta, s.AgenteDesde, s.AgenteHasta, s.RutaDesde, s.RutaHasta);
        q.Cerrar();
        q.setSql(QString::fromUtf8(kSqlListado) + ClausulaOrden(s.OrdenadoPor));
        q.Abrir();
    } catch (const AbortoSilencioso &) {
        // A silent abort needs no message here; the query is just closed so that no rows remain.
        q.Cerrar();
        return false;
    } catch (const std::exception &e) {
        // Nothing of an earlier listing stays to be printed as if current.
        q.Cerrar();
        // A database error supplies its own message, while any other exception is put into words
        // by TextoExcepcion.
        const auto *fb = dynamic_cast<const FbError *>(&e);
        Aviso(ErrorConsulta, ErrorConsultaTexto + QStringLiteral("\r\n") + (fb ? fb->mensaje() : TextoExcepcion(e)));
        return false;
    }
    // Stored only once the rows are open, so the period printed is the one they were computed for.
    m_periodo = p;
    m_listado = true;
    return true;
}

// Reads m_sel and m_periodo, not the current state of any window, so the heading fits the rows
// even if the selection has been changed since.
void TListadoComisiones::PrepararFuentes(RegistroFuentes &r) const
{
    const TDatos &d = m_datos.datos();
    // Cleared first, so no source of an earlier print remains registered.
    r.limpiar();
    FuentesSesion::RegistrarEmpresaYUsuario(r, d);
    const SeleccionListadoComisiones &s = m_sel;
    auto seleccion = std::make_shared<FuenteMemoria>(QStringList{
        QStringLiteral("TITULO"), QStringLiteral("USUARIO"), QStringLiteral("TIPOLISTADO"), QStringLiteral("FECHADESDE"),
        QStringLiteral("FECHAHASTA"), QStringLiteral("ORDENADOPOR"), QStringLiteral("REPARTIDORES"), QStringLiteral("RUTAS"),
        QStringLiteral("CODIGOAGENTEDESDE"), QStringLiteral("NOMBREAGENTEDESDE"), QStringLiteral("CODIGOAGENTEHASTA"),
        QStringLiteral("NOMBREAGENTEHASTA"), QStringLiteral("CODIGORUTADESDE"), QStringLiteral("NOMBRERUTADESDE"),
        QStringLiteral("CODIGORUTAHASTA"), QStringLiteral("NOMBRERUTAHASTA")});
    // The values go by position: sixteen names above, sixteen values here in the same order.
    // Adding or moving one means changing both lists.
    seleccion->agregarFila({TituloListado, d.UsuarioConectado(), TipoListado + PorRepartidorYPerfiles, m_periodo.Desde,
                            m_periodo.Hasta, OrdenadoPorResumen + EtiquetaOrden(s.OrdenadoPor),
                            rango(Repartidores, s.AgenteDesde, s.NombreAgenteDesde, s.AgenteHasta, s.NombreAgenteHasta),
                            rango(Rutas, s.RutaDesde, s.NombreRutaDesde, s.RutaHasta, s.NombreRutaHasta), s.AgenteDesde,
                            s.NombreAgenteDesde, s.AgenteHasta, s.NombreAgenteHasta, s.RutaDesde, s.NombreRutaDesde, s.RutaHasta,
                            s.NombreRutaHasta});
    r.registrar(QStringLiteral("RxDatosSeleccion"), seleccion);
    r.registrar(QStringLiteral("qLiquidacionComisionesComplejasListado"),
                FuentesSesion::CopiaDeConjunto(qLiquidacionComisionesComplejasListado));
    // Must be the very name registered just above, because the master is looked up by it.
    r.setMaestro(QStringLiteral("qLiquidacionComisionesComplejasListado"));
}
