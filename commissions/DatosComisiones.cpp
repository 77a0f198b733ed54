/*
 * Loads and edits the commission rules of delivery persons and runs the host procedures that
 * compute with them. The constructor gives the three datasets their statements and hooks; opening
 * one person's rules stores that person in m_agente, which the defaults of a new rule then take. A
 * post is checked for a person and then reopens the rules of the posted rule's person. The
 * consultation runs separately: AbrirConsultaComisiones stores the filter and opens, and
 * OrdenarConsulta later reopens with that filter and another order. Everything works over the one
 * session connection, which the settlement's working table depends on.
 */
#include "commissions/DatosComisiones.h"
#include "commissions/MensajesComisiones.h"
#include "core/Dialogos.h"
#include "core/Excepciones.h"
#include "core/FechasNegocio.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/DatosMoneda.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "db/TnxIBStoredProc.h"

#include <QHash>

using namespace MensajesComisiones;

namespace {
// Persons that exist and have rules; the tables go by their full names, as
// the consultation's sort columns are named.
const char *const kSqlLista =
    "SELECT DISTINCT REPARTIDORES.CODIGO AS CODIGOAGENTE, REPARTIDORES.NOMBRE AS NOMBREAGENTE, "
    "REPARTIDORES.IDREPARTIDORES AS IDREPARTIDOR FROM COMISIONESCOMPLEJAS "
    "LEFT JOIN REPARTIDORES ON (REPARTIDORES.IDREPARTIDORES = COMISIONESCOMPLEJAS.IDREPARTIDOR) "
    "WHERE REPARTIDORES.IDREPARTIDORES IS NOT NULL AND (:Agente = 0 OR REPARTIDORES.IDREPARTIDORES = :Agente) "
    "ORDER BY REPARTIDORES.CODIGO";

// TIPOCALCULO comes twice, once through C.* and once as ETIQUETATIPOCALCULO, so the label has a
// column of its own that must be kept equal by hand. The left joins keep a rule that has no
// profile; its CODIGOPERFIL and NOMBREPERFIL are then null.
const char *const kSqlReglas =
    "SELECT C.*, C.TIPOCALCULO AS ETIQUETATIPOCALCULO, R.CODIGO AS CODIGOAGENTE, R.NOMBRE AS NOMBREAGENTE, "
    "P.CODIGO AS CODIGOPERFIL, P.NOMBRE AS NOMBREPERFIL FROM COMISIONESCOMPLEJAS C "
    "LEFT JOIN REPARTIDORES R ON (R.IDREPARTIDORES = C.IDREPARTIDOR) "
    "LEFT JOIN AGENTESVENTA_PERFILES P ON (P.IDAGENTESVENTA_PERFILES = C.IDPERFIL) "
    "WHERE C.IDREPARTIDOR = :ParIDAgente ORDER BY C.IDPERFIL, C.TIPOARTICULO, C.IDCOMISIONESCOMPLEJAS";

// The texts are the consultation's own; the statement text reaches the
// database in its single-byte set, where the euro sign has its place.
const char *const kSqlConsulta =
    "SELECT COMISIONESCOMPLEJAS.DESDE, COMISIONESCOMPLEJAS.HASTA, COMISIONESCOMPLEJAS.IDREPARTIDOR, "
    "COMISIONESCOMPLEJAS.IDCOMISIONESCOMPLEJAS, COMISIONESCOMPLEJAS.IDPERFIL, COMISIONESCOMPLEJAS.TIPOARTICULO, "
    "COMISIONESCOMPLEJAS.TIPOCALCULO, COMISIONESCOMPLEJAS.VALORCOMISION, COMISIONESCOMPLEJAS.COMISION_ACTIVA, "
    "COMISIONESCOMPLEJAS.FECHAINICIOCOMISION, COMISIONESCOMPLEJAS.FECHAFINCOMISION, "
    "CASE WHEN COMISIONESCOMPLEJAS.TIPOCALCULO = 'P' THEN '% Litros' "
    "WHEN COMISIONESCOMPLEJAS.TIPOCALCULO IS NOT NULL THEN '€ Caja' END AS TIPODECALCULO, "
    "CASE COALESCE(COMISIONESCOMPLEJAS.TIPOARTICULO, 'A') WHEN 'B' THEN 'Barril' WHEN 'S' THEN 'Retornable' "
    "WHEN 'N' THEN 'No Retornable' WHEN 'V' THEN 'Varios' WHEN 'E' THEN 'Envase' WHEN 'C' THEN 'Canon SGAE' "
    "WHEN 'R' THEN 'Radial' WHEN 'P' THEN 'Punto Verde' WHEN 'A' THEN 'Normal' END AS TIPODEARTICULO, "
    "REPARTIDORES.CODIGO AS CODIGOAGENTE, REPARTIDORES.NOMBRE AS NOMBREAGENTE, "
    "AGENTESVENTA_PERFILES.CODIGO AS CODIGOPERFIL, AGENTESVENTA_PERFILES.NOMBRE AS NOMBREPERFIL "
    "FROM COMISIONESCOMPLEJAS "
    "LEFT JOIN REPARTIDORES ON (REPARTIDORES.IDREPARTIDORES = COMISIONESCOMPLEJAS.IDREPARTIDOR) "
    "LEFT JOIN AGENTESVENTA_PERFILES ON (AGENTESVENTA_PERFILES.IDAGENTESVENTA_PERFILES = COMISIONESCOMPLEJAS.IDPERFIL) "
    "WHERE REPARTIDORES.CODIGO IS NOT NULL "
    "AND (:TodosAgentes = 1 OR REPARTIDORES.CODIGO BETWEEN :AgenteDesde AND :AgenteHasta) "
    "AND (:TodosPerfiles = 1 OR AGENTESVENTA_PERFILES.CODIGO BETWEEN :PerfilDesde AND :PerfilHasta) ";

// The rule's number keeps the order of a person's rules of one profile.
const char *const kOrdenConsulta =
    "ORDER BY REPARTIDORES.CODIGO, AGENTESVENTA_PERFILES.CODIGO, COMISIONESCOMPLEJAS.IDCOMISIONESCOMPLEJAS";

// An optional code for a procedure parameter: blank text becomes an empty QVariant, anything else
// goes trimmed. " 012 " is passed as "012" and "   " as no value.
QVariant nuloSiVacio(const QString &s)
{
    return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed());
}
}

// The initialisers use the argument datos and not m_datos, because m_datos is declared after the
// datasets and so is set after them. The hooks below capture this, which is why the object must
// stay where it was built; the header deletes copying for the same effect.
TDatosComisiones::TDatosComisiones(TDatos &datos)
    : qListaComisionesComplejas(QStringLiteral("qListaComisionesComplejas"), &datos.sesion().BaseDatosTesela8),
      tComisionesComplejas(QStringLiteral("tComisionesComplejas"), &datos.sesion().BaseDatosTesela8),
      qAgentesComisionesComplejasListado(QStringLiteral("qAgentesComisionesComplejasListado"), &datos.sesion().BaseDatosTesela8),
      m_datos(datos)
{
    // This statement and the rules' one hold plain ASCII, so Latin-1 reads them correctly. The
    // consultation's text has the euro sign and must go through fromUtf8 instead.
    qListaComisionesComplejas.setSql(QString::fromLatin1(kSqlLista));

    tComisionesComplejas.setSql(QString::fromLatin1(kSqlReglas));
    // A delete is committed at once, as every other change of a rule.
    tComisionesComplejas.CommitOnDelete = true;
    // Runs at each opening, so the number and date formats are set again whenever another person's
    // rules are loaded. Company and display currency are both the base currency here.
    tComisionesComplejas.AntesDeAbrir = [this](TnxConjuntoDatos &d) {
        SetnxCamposComisionesComplejas(d, m_datos.MonedaBase(), m_datos.MonedaBase());
    };
    // These columns come from the joins or from an alias, not from the rule's own fields. They are
    // made writable because the new-record hook, asignar and AsignarTipoCalculo put values in
    // them; that way the row shows the chosen person, profile and type before it is posted.
    for (const char *c : {"ETIQUETATIPOCALCULO", "CODIGOAGENTE", "NOMBREAGENTE", "CODIGOPERFIL", "NOMBREPERFIL"})
        tComisionesComplejas.setSoloLectura(QString::fromLatin1(c), false);
    // Defaults of a new rule. With no person open m_agente is 0, so the rule starts with
    // IDREPARTIDOR 0 and the check before posting holds it back until AsignarRepartidor has
    // supplied one.
    tComisionesComplejas.AlNuevoRegistro = [this](TnxConjuntoDatos &d) {
        // The person selected in the list, with its code and name.
        QVariant codigo = QString(), nombre = QString();
        // The list can stand on a different person than the one whose rules are open. Code and
        // name are taken only when the ids agree; with rules of person 7 open and the list on 9,
        // both stay empty rather than showing 9's name beside id 7.
        const int f = qListaComisionesComplejas.FilaActual();
        if (m_agente != 0 && f >= 0
            && qListaComisionesComplejas.Valor(f, qListaComisionesComplejas.IndiceCampo(QStringLiteral("IDREPARTIDOR"))).toInt() == m_agente) {
            codigo = qListaComisionesComplejas.Valor(f, qListaComisionesComplejas.IndiceCampo(QStringLiteral("CODIGOAGENTE")));
            nombre = qListaComisionesComplejas.Valor(f, qListaComisionesComplejas.IndiceCampo(QStringLiteral("NOMBREAGENTE")));
        }
        d.SetValor(QStringLiteral("IDREPARTIDOR"), m_agente);
        d.SetValor(QStringLiteral("CODIGOAGENTE"), codigo);
        d.SetValor(QStringLiteral("NOMBREAGENTE"), nombre);
        d.SetValor(QStringLiteral("TIPOARTICULO"), QStringLiteral("B"));
        d.SetValor(QStringLiteral("TIPOCALCULO"), QStringLiteral("P"));
        // Must carry the same code as TIPOCALCULO on the line above, since the label column is not
        // derived again until the rules are reread.
        d.SetValor(QStringLiteral("ETIQUETATIPOCALCULO"), QStringLiteral("P"));
        // The default quantity range, 1 to 9999999, is wide enough to act as one open band until
        // the user narrows it.
        d.SetValor(QStringLiteral("DESDE"), 1.0);
        d.SetValor(QStringLiteral("HASTA"), 9999999.0);
        d.SetValor(QStringLiteral("COMISION_ACTIVA"), 1);
        // From this very moment, unlike the bonus rules (1 January).
        const QDateTime ahora = Reloj::ahora();
        // One reading of the clock serves both dates, so the far end date is worked out from
        // exactly the start that is stored.
        d.SetValor(QStringLiteral("FECHAINICIOCOMISION"), ahora);
        d.SetValor(QStringLiteral("FECHAFINCOMISION"), FechasNegocio::FechaFinLejana(ahora));
    };
    // A rule without a person could never be seen again: neither the list
    // nor the consultation shows it, so it could be neither edited nor
    // deleted. It is refused and stays in edit for a person to be chosen.
    tComisionesComplejas.AntesDeGrabar = [](TnxConjuntoDatos &d) {
        // toInt gives 0 for a null as well as for a stored 0, so both count as having no person.
        if (d.Valor(QStringLiteral("IDREPARTIDOR")).toInt() == 0) {
            Aviso(TituloVentana, FaltaRepartidor);
            // The exception is what stops the post; the warning alone would let it go on. Its type
            // tells the caller that the user has already been told.
            throw AbortoSilencioso();
        }
    };
    // After each post: the rules of the rule's own person again, on it.
    tComisionesComplejas.DespuesDeGrabar = [this](TnxConjuntoDatos &d) {
        // Both values are copied before the reopening, which closes this same dataset and with it
        // the row that d stands on.
        const int agente = d.Valor(QStringLiteral("IDREPARTIDOR")).toInt();
        const QVariant id = d.Valor(QStringLiteral("IDCOMISIONESCOMPLEJAS"));
        // The posted rule may have been given to another person. If the rules of 3 were open and
        // this one now belongs to 5, the dataset goes on with the rules of 5 and m_agente becomes
        // 5.
        AbrirComisionesComplejas(agente);
        // When the rule's number is not found among the reloaded rows, the cursor goes to the last
        // one instead of staying wherever the opening left it.
        if (!tComisionesComplejas.Localizar(QStringLiteral("IDCOMISIONESCOMPLEJAS"), id))
            tComisionesComplejas.Ultimo();
    };

    // Same formats as the editable rules, so a range or a value reads alike in both places.
    qAgentesComisionesComplejasListado.AntesDeAbrir = [this](TnxConjuntoDatos &d) {
        SetnxCamposComisionesComplejas(d, m_datos.MonedaBase(), m_datos.MonedaBase());
    };
}

TDatosComisiones::~TDatosComisiones() = default;

// The connection the datasets were built on. Whoever reads the settlement's working table must use
// it too, because Preparar_TablaTemp_Comisiones fills that table for this connection.
FbConexion &TDatosComisiones::Conexion()
{
    return m_datos.sesion().BaseDatosTesela8;
}

// Closed first so that the new parameter takes effect with a fresh opening. In the statement 0
// makes the person condition true for all rows, and any other number leaves just that person.
void TDatosComisiones::AbrirQueryListaComisionesComplejas(int Agente)
{
    qListaComisionesComplejas.Cerrar();
    qListaComisionesComplejas.setParametro(QStringLiteral("Agente"), Agente);
    qListaComisionesComplejas.Abrir();
}

// m_agente is set before the opening because it must always name the person asked for: the
// new-record hook writes it into IDREPARTIDOR and compares it with the list's row.
void TDatosComisiones::AbrirComisionesComplejas(int Agente)
{
    m_agente = Agente;
    tComisionesComplejas.Cerrar();
    tComisionesComplejas.setParametro(QStringLiteral("ParIDAgente"), Agente);
    tComisionesComplejas.Abrir();
}

// Nothing is read back here. A dataset that already shows the load has to be reread by its owner
// to display the new commissions.
void TDatosComisiones::CalcularComisionesComplejasReparto(int IdReparto)
{
    TnxIBStoredProc p(QStringLiteral("PRCALCULOCOMISIONESCOMPLEJASREP"), &Conexion());
    p.setParametro(QStringLiteral("PARIDREPARTOCABECERA"), IdReparto);
    p.Preparar();
    p.Ejecutar();
}

// Has to run before the settlement rows are read, and on the same connection. An invalid date is
// passed as no value, like a blank code.
void TDatosComisiones::Preparar_TablaTemp_Comisiones(const QDateTime &FechaDesde, const QDateTime &FechaHasta,
                                                     const QString &CodigoAgenteDesde, const QString &CodigoAgenteHasta,
                                                     const QString &CodigoRutaDesde, const QString &CodigoRutaHasta)
{
    TnxIBStoredProc p(QStringLiteral("PRLISTADOCOMISIONESCOMPLEJASREP"), &Conexion());
    // The procedure receives the days only.
    p.setParametro(QStringLiteral("PARFECHADESDE"), FechaDesde.isValid() ? QVariant(QDateTime(FechaDesde.date(), QTime(0, 0))) : QVariant());
    // The upper day also goes at midnight: 31 January 23:59 is passed as 31 January 00:00. The
    // procedure therefore gets a day and not the last instant of the period.
    p.setParametro(QStringLiteral("PARFECHAHASTA"), FechaHasta.isValid() ? QVariant(QDateTime(FechaHasta.date(), QTime(0, 0))) : QVariant());
    p.setParametro(QStringLiteral("PARCODIGOAGENTEDESDE"), nuloSiVacio(CodigoAgenteDesde));
    p.setParametro(QStringLiteral("PARCODIGOAGENTEHASTA"), nuloSiVacio(CodigoAgenteHasta));
    p.setParametro(QStringLiteral("PARCODIGORUTADESDE"), nuloSiVacio(CodigoRutaDesde));
    p.setParametro(QStringLiteral("PARCODIGORUTAHASTA"), nuloSiVacio(CodigoRutaHasta));
    p.setParametro(QStringLiteral("PARGRUPOEMPRESAS"), m_datos.GrupoEmpresasActual());
    p.Preparar();
    p.Ejecutar();
}

// Gives the range, value and date columns their display. It is called from the hooks before
// opening, for the editable rules and for the consultation alike, so a change here shows in both.
void TDatosComisiones::SetnxCamposComisionesComplejas(TnxConjuntoDatos &d, int MonedaEmpresa, int MonedaDivisa)
{
    double cambio = 1;
    // Starting values handed to ObtenerDatosMoneda; the quantity decimals begin with the company's
    // own setting. Of the results only the currency decimals, the quantity decimals and the symbol
    // are used below.
    int decMoneda = 2, decCambio = 0, decPorcentaje = 2, decCantidad = m_datos.empresa().DecimalesCantidad, decPrecio = 2;
    QString simbolo;
    ObtenerDatosMoneda(MonedaEmpresa, MonedaDivisa, cambio, decMoneda, decCambio, simbolo, decPorcentaje, decCantidad, decPrecio, false);
    for (const char *c : {"DESDE", "HASTA"})
        d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::Numero, -1, QString(), 0, decCantidad, true, QString(), QString(), true);
    // The value is a factor: two more decimals than the currency, shown
    // only (never rounded back into the rule while it is edited).
    d.SetnxCampo(QStringLiteral("VALORCOMISION"), TipoVisualizacion::Numero, -1, QString(), 0, decMoneda + 2, true, QString(), simbolo,
                 true);
    for (const char *c : {"FECHAINICIOCOMISION", "FECHAFINCOMISION"})
        d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::Fecha, -1, QString(), 0, 0, false, QString(), QString(), true);
}

// Reopens the consultation with m_filtro and the given ORDER BY. That text is joined to the
// statement as it stands, so callers must pass only fixed text or a column from ColumnaOrden,
// never something typed by the user; the codes travel as parameters.
void TDatosComisiones::abrirConsulta(const QString &orden)
{
    TnxIBQuery &q = qAgentesComisionesComplejasListado;
    q.Cerrar();
    q.setSql(QString::fromUtf8(kSqlConsulta) + orden);
    // Sets one filter's three parameters. A blank upper code repeats the lower one, so "100" with
    // nothing after it becomes BETWEEN 100 AND 100 and finds that single code.
    auto rango = [&](const char *todos, const char *desde, const char *hasta, bool t, const QString &d, const QString &h) {
        q.setParametro(QString::fromLatin1(todos), t ? 1 : 0);
        q.setParametro(QString::fromLatin1(desde), d.trimmed());
        q.setParametro(QString::fromLatin1(hasta), h.trimmed().isEmpty() ? d.trimmed() : h.trimmed());
    };
    rango("TodosAgentes", "AgenteDesde", "AgenteHasta", m_filtro.TodosAgentes, m_filtro.AgenteDesde, m_filtro.AgenteHasta);
    // With the flag at 0 a rule without profile drops out, because a null code is never BETWEEN
    // two values; with the flag at 1 it stays in.
    rango("TodosPerfiles", "PerfilDesde", "PerfilHasta", m_filtro.TodosPerfiles, m_filtro.PerfilDesde, m_filtro.PerfilHasta);
    m_sqlConsultaAbierta = q.Sql();
    q.Abrir();
    // Reached only when the opening did not throw, so the titles cannot sort before a consultation
    // has once succeeded.
    m_consultaHecha = true;
}

// The filter is stored rather than just used, so that a later sort repeats this selection even if
// the page's fields have changed since.
void TDatosComisiones::AbrirConsultaComisiones(const FiltroConsultaComisiones &f)
{
    m_filtro = f;
    abrirConsulta(QString::fromLatin1(kOrdenConsulta));
}

// Since abrirConsulta joins the result into the statement, this map is what keeps arbitrary text
// out of it. A new sortable column of the consultation needs its entry here.
QString TDatosComisiones::ColumnaOrden(const QString &Campo)
{
    // The person's and profile's columns go to their tables; the two texts
    // sort by their own alias; the rule's columns by name.
    static const QHash<QString, QString> mapa = {
        {QStringLiteral("CODIGOAGENTE"), QStringLiteral("REPARTIDORES.CODIGO")},
        {QStringLiteral("NOMBREAGENTE"), QStringLiteral("REPARTIDORES.NOMBRE")},
        {QStringLiteral("CODIGOPERFIL"), QStringLiteral("AGENTESVENTA_PERFILES.CODIGO")},
        {QStringLiteral("NOMBREPERFIL"), QStringLiteral("AGENTESVENTA_PERFILES.NOMBRE")},
        {QStringLiteral("TIPODEARTICULO"), QStringLiteral("TIPODEARTICULO")},
        {QStringLiteral("TIPODECALCULO"), QStringLiteral("TIPODECALCULO")},
        {QStringLiteral("DESDE"), QStringLiteral("COMISIONESCOMPLEJAS.DESDE")},
        {QStringLiteral("HASTA"), QStringLiteral("COMISIONESCOMPLEJAS.HASTA")},
        {QStringLiteral("VALORCOMISION"), QStringLiteral("COMISIONESCOMPLEJAS.VALORCOMISION")},
        {QStringLiteral("FECHAINICIOCOMISION"), QStringLiteral("COMISIONESCOMPLEJAS.FECHAINICIOCOMISION")},
        {QStringLiteral("FECHAFINCOMISION"), QStringLiteral("COMISIONESCOMPLEJAS.FECHAFINCOMISION")},
        {QStringLiteral("COMISION_ACTIVA"), QStringLiteral("COMISIONESCOMPLEJAS.COMISION_ACTIVA")},
        {QStringLiteral("TIPOARTICULO"), QStringLiteral("COMISIONESCOMPLEJAS.TIPOARTICULO")},
        {QStringLiteral("TIPOCALCULO"), QStringLiteral("COMISIONESCOMPLEJAS.TIPOCALCULO")},
        {QStringLiteral("IDCOMISIONESCOMPLEJAS"), QStringLiteral("COMISIONESCOMPLEJAS.IDCOMISIONESCOMPLEJAS")},
    };
    // Case and outer spaces do not matter: " codigoagente" gives REPARTIDORES.CODIGO. An unknown
    // name gives an empty string, which OrdenarConsulta takes as not sortable.
    return mapa.value(Campo.trimmed().toUpper());
}

bool TDatosComisiones::OrdenarConsulta(const QString &Campo, const QString &Etiqueta)
{
    // Checked before the question is asked, so a title that cannot sort, or a click before the
    // first consultation, does not trouble the user.
    const QString columna = ColumnaOrden(Campo);
    if (!m_consultaHecha || columna.isEmpty())
        return false;
    QString etiqueta = Etiqueta;
    // A title may hold "~" as a mark; in the question it is shown as a space, so "Nombre~Agente"
    // reads "Nombre Agente".
    etiqueta.replace(QLatin1Char('~'), QLatin1Char(' '));
    const ServicioDialogos::Respuesta r = PreguntaSiNoCancelar(TituloVentana, PreguntaOrden.arg(etiqueta));
    if (r == ServicioDialogos::Respuesta::Cancelar)
        return false;
    // The chosen column replaces the default order completely. Rows with equal values in it have
    // no fixed order among themselves.
    abrirConsulta(QStringLiteral("ORDER BY ") + columna
                  + (r == ServicioDialogos::Respuesta::Si ? QStringLiteral(" ASC") : QStringLiteral(" DESC")));
    return true;
}

// Writes id, code and name together, because only the id belongs to the rule while the other two
// are joined columns. With the id alone the row would go on showing the former code and name until
// it was reread. Nothing is posted here.
bool TDatosComisiones::asignar(const char *campoId, const char *campoCodigo, const char *campoNombre, const QVariant &Id,
                               const QVariant &Codigo, const QVariant &Nombre)
{
    if (!tComisionesComplejas.Editando())
        return false;
    tComisionesComplejas.SetValor(QString::fromLatin1(campoId), Id);
    tComisionesComplejas.SetValor(QString::fromLatin1(campoCodigo), Codigo);
    tComisionesComplejas.SetValor(QString::fromLatin1(campoNombre), Nombre);
    return true;
}

bool TDatosComisiones::AsignarRepartidor(const QVariant &Id, const QVariant &Codigo, const QVariant &Nombre)
{
    return asignar("IDREPARTIDOR", "CODIGOAGENTE", "NOMBREAGENTE", Id, Codigo, Nombre);
}

// Unlike the person, the profile is not demanded by the check before posting, so a rule can be
// stored without one.
bool TDatosComisiones::AsignarPerfil(const QVariant &Id, const QVariant &Codigo, const QVariant &Nombre)
{
    return asignar("IDPERFIL", "CODIGOPERFIL", "NOMBREPERFIL", Id, Codigo, Nombre);
}

// The label column receives the code itself, not a text such as "% Litros", and must change along
// with TIPOCALCULO.
bool TDatosComisiones::AsignarTipoCalculo(const QString &Codigo)
{
    if (!tComisionesComplejas.Editando())
        return false;
    tComisionesComplejas.SetValor(QStringLiteral("TIPOCALCULO"), Codigo);
    tComisionesComplejas.SetValor(QStringLiteral("ETIQUETATIPOCALCULO"), Codigo);
    return true;
}

// It neither posts nor cancels; the caller must leave the selection as it is when this gives
// false.
bool TDatosComisiones::PuedeCambiarComision()
{
    if (!tComisionesComplejas.Editando())
        return true;
    Aviso(TituloVentana, ConfirmarOCancelar + QStringLiteral("\r\n") + AntesDeCambiar);
    return false;
}

// Outer spaces are ignored, so "P " still counts as "P". A blank code falls to "€ Caja" here,
// while the consultation's own CASE leaves a null type without text.
QString TDatosComisiones::EtiquetaTipoCalculo(const QString &Codigo)
{
    return Codigo.trimmed() == QLatin1String("P") ? QStringLiteral("% Litros") : QStringLiteral("€ Caja");
}

// Each row holds the id, code and name that AsignarRepartidor expects.
QString TDatosComisiones::SqlLookupRepartidores()
{
    return QStringLiteral("SELECT R.CODIGO,\nR.NOMBRE, R.TIPOREPARTIDOR, R.IDREPARTIDORES\nFROM REPARTIDORES R");
}

// The counterpart for AsignarPerfil, with the profile's id, code and name.
QString TDatosComisiones::SqlLookupPerfiles()
{
    return QStringLiteral("SELECT P.CODIGO,\nP.NOMBRE, P.IDAGENTESVENTA_PERFILES\nFROM AGENTESVENTA_PERFILES P");
}
