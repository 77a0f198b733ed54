/*
 * Builds the customer bonus listing, hands it to the report and issues delivery notes for the
 * customers it shows. ObtenerListado stores the selection, runs a stored procedure and opens the
 * query; OrdenarManual reopens it with another order. A successful opening records period, period
 * code and company, and issuing works from those recorded values, not from the current ones, so a
 * listing has to be open before EmitirAlbaranes. Issuing goes customer by customer, each in its
 * own unit of work, and collects generated, failed, already issued and unprocessed customers into
 * one message.
 */
#include "bonuses/ListadoBonificaciones.h"
#include "bonuses/MensajesBonificaciones.h"
#include "core/Dialogos.h"
#include "core/ProcesoEnCurso.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/ErroresBD.h"
#include "db/FbCliente.h"
#include "db/Formatos.h"
#include "db/TnxIBStoredProc.h"
#include "listings/FuentesSesion.h"
#include "ui/report/FuenteDatosInforme.h"

#include <QSet>

using namespace MensajesBonificaciones;

namespace {
// The trailing space matters: abrir appends the ORDER BY clause directly to this text. The
// parameter names must match those in asignarParametros letter for letter, PARTIPPOLISTADO
// included.
const char *const kSqlListado =
    "SELECT * FROM PRLISTADOBONIFICACIONESCLIENTES(:PARGRUPOEMPRESAS, :PARFECHADESDE, :PARFECHAHASTA, "
    ":PARCODIGOCLIENTEDESDE, :PARCODIGOCLIENTEHASTA, :PARCODIGOGRUPOCLIENTEDESDE, :PARCODIGOGRUPOCLIENTEHASTA, "
    ":PARCODIGOTIPOCLIENTEDESDE, :PARCODIGOTIPOCLIENTEHASTA, :PARCODIGOAGENTEDESDE, :PARCODIGOAGENTEHASTA, "
    ":PARCODIGORUTADESDE, :PARCODIGORUTAHASTA, :PARCODIGOZONADESDE, :PARCODIGOZONAHASTA, "
    ":PARCODIGOFORMAPAGODESDE, :PARCODIGOFORMAPAGOHASTA, :PARFECHAALTADESDE, :PARFECHAALTAHASTA, :PARCODIGOPOSTAL, "
    ":PARTIPOFACTURACION, :PARSITUACIONCLIENTE, :PARTIPPOLISTADO, :PAREMPRESA, :PARPERIODO) ";

// The manual order's labels and the output columns they stand for.
const QList<QPair<QString, QString>> &ordenManual()
{
    // Built once, on the first call. The order here is the order in which EtiquetasOrdenManual
    // offers the labels. The second text of each pair goes into the SQL as it stands, so it must
    // be an output column of the listing's procedure.
    static const QList<QPair<QString, QString>> m = [] {
        QList<QPair<QString, QString>> r = {
            {QStringLiteral("Cod Cliente"), QStringLiteral("Codigo")},
            {QStringLiteral("Nombre Cliente"), QStringLiteral("Nombre")},
            {QStringLiteral("Razón Social"), QStringLiteral("RazonSocial")},
            {QStringLiteral("NIF"), QStringLiteral("Nif")},
            {QStringLiteral("Localidad"), QStringLiteral("Localidad")},
            {QStringLiteral("Código Postal"), QStringLiteral("CodigoPostal")},
            {QStringLiteral("Provincia"), QStringLiteral("Provincia")},
            {QStringLiteral("Cod Grupo Cliente"), QStringLiteral("codigogruposclientes")},
            {QStringLiteral("Grupo Cliente"), QStringLiteral("nombregruposclientes")},
            {QStringLiteral("Cod Tipo Cliente"), QStringLiteral("codigotipocliente")},
            {QStringLiteral("Tipo Cliente"), QStringLiteral("nombretipocliente")},
            {QStringLiteral("Cod Agente"), QStringLiteral("codigoagente")},
            {QStringLiteral("Agente"), QStringLiteral("nombreagente")},
            {QStringLiteral("Cod Ruta"), QStringLiteral("codigoruta")},
            {QStringLiteral("Ruta"), QStringLiteral("nombreruta")},
            {QStringLiteral("Cod Zona"), QStringLiteral("codigozona")},
            {QStringLiteral("Zona"), QStringLiteral("nombrezona")},
            {QStringLiteral("Cod Forma Pago"), QStringLiteral("codigoformapago")},
            {QStringLiteral("Forma Pago"), QStringLiteral("nombreformapago")},
            {QStringLiteral("Bloqueado"), QStringLiteral("BLOQUEADO_SN")},
            {QStringLiteral("Usuario Alta"), QStringLiteral("nombreusuarioalta")},
            {QStringLiteral("Cod Artículo"), QStringLiteral("CodigoArticulo")},
            {QStringLiteral("Artículo"), QStringLiteral("NombreArticulo")},
            {QStringLiteral("Tipo Artículo"), QStringLiteral("TipoArticulo")},
            {QStringLiteral("Importe Bonificación"), QStringLiteral("ImporteBonificacion")},
        };
        // Ten numbered pairs complete the table: i = 3 gives "Característica 3" for the column
        // NombreCaracteristica3.
        for (int i = 1; i <= 10; ++i)
            r.append({QStringLiteral("Característica %1").arg(i), QStringLiteral("NombreCaracteristica%1").arg(i)});
        return r;
    }();
    return m;
}

// Blank or space-only text becomes a null parameter; other text is passed trimmed, so " 05 "
// travels as "05".
QVariant nuloSiVacio(const QString &s)
{
    return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed());
}

QString rango(const QString &titulo, const QString &desde, const QString &hasta)
{
    if (desde.isEmpty() && hasta.isEmpty())
        return titulo + QStringLiteral(": Todos");
    return titulo + QStringLiteral(": Desde ") + desde + QStringLiteral(" Hasta ") + hasta;
}
}

// Worked out from the selection's fields on each call, nothing is stored here. The listing keeps
// its own copy in m_periodo once it has opened.
Periodos::Periodo SeleccionListadoBonificaciones::Periodo() const
{
    return Periodos::Calcular(Anio, TipoPeriodo, IndicePeriodo, EspecificarDesde, EspecificarHasta);
}

TListadoBonificaciones::TListadoBonificaciones(TDatosBonificaciones &datos)
    : qClientesBonificacionesListado(QStringLiteral("qClientesBonificacionesListado"), &datos.Conexion()), m_datos(datos)
{
    // The display settings are applied from the query's opening hook, so the company's quantity
    // decimals are read there and not when this object is built. Amounts have 2 decimals whatever
    // the company uses. The hook captures this object, which must therefore stay at the same
    // address while the query can be opened.
    qClientesBonificacionesListado.AntesDeAbrir = [this](TnxConjuntoDatos &d) {
        const int dec = m_datos.datos().empresa().DecimalesCantidad;
        for (const char *c : {"CAJAS_BONIFICADAS", "CANTIDAD1_BONIFICADA", "CANTIDAD2_BONIFICADA", "VOLUMEN"})
            d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::Numero, -1, QString(), 0, dec, true, QString(), QString(), true);
        d.SetnxCampo(QStringLiteral("IMPORTEBONIFICACION"), TipoVisualizacion::Numero, -1, QString(), 0, 2, true, QString(), QString(), true);
        m_datos.SetnxCamposBonificaciones(d);
    };
}

TListadoBonificaciones::~TListadoBonificaciones() = default;

// Taken from the same table that ClausulaOrden searches, so a label returned here can be turned
// back into its column.
QStringList TListadoBonificaciones::EtiquetasOrdenManual()
{
    QStringList r;
    for (const auto &p : ordenManual())
        r << p.first;
    return r;
}

// The table name becomes part of the SQL text, where a parameter cannot stand, so only the names
// in this fixed list are accepted. The comparison is case sensitive, and any other name returns an
// empty statement.
QString TListadoBonificaciones::SqlLookupMaestro(const QString &Tabla)
{
    static const QStringList tablas = {QStringLiteral("ZONAS"), QStringLiteral("TIPOSCLIENTES"), QStringLiteral("GRUPOSCLIENTES"),
                                       QStringLiteral("FORMASPAGO")};
    if (!tablas.contains(Tabla))
        return {};
    // Both the id column and the table come from the one argument: ZONAS gives T.IDZONAS and FROM
    // ZONAS T.
    return QStringLiteral("SELECT T.CODIGO,\nT.NOMBRE, T.ID%1\nFROM %1 T").arg(Tabla);
}

// The latest EJERCICIO comes first, so a code repeated over several years shows its newest series
// on top.
QString TListadoBonificaciones::SqlLookupSeries()
{
    return QStringLiteral("SELECT S.CODIGO,\nS.NOMBRE, S.EJERCICIO, S.IDSERIESDOCUMENTOS\nFROM SERIESDOCUMENTOS S\n"
                          "ORDER BY S.EJERCICIO DESC, S.CODIGO");
}

// A manual order takes precedence over OrdenadoPor. Labels are exchanged for columns through the
// table of ordenManual, so text from the selection itself never reaches the SQL. For instance
// "Ruta" and "Zona", ascending, give "ORDER BY nombreruta, nombrezona ASC".
QString TListadoBonificaciones::ClausulaOrden(const SeleccionListadoBonificaciones &s)
{
    const QString dir = s.Descendente ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    if (!s.OrdenManual.isEmpty()) {
        QStringList columnas;
        for (const QString &e : s.OrdenManual)
            for (const auto &p : ordenManual())
                if (p.first == e)
                    columnas << p.second;
        // Unknown labels are skipped; if none is left, a fixed order avoids an ORDER BY without
        // columns, which would be a syntax error.
        if (columnas.isEmpty())
            return QStringLiteral("ORDER BY Codigo, TipoArticulo") + dir;
        return QStringLiteral("ORDER BY ") + columnas.join(QStringLiteral(", ")) + dir;
    }
    // 1 sorts by name; any other value falls through to code and article type.
    if (s.OrdenadoPor == 1)
        return QStringLiteral("ORDER BY Nombre") + dir;
    return QStringLiteral("ORDER BY Codigo") + dir + QStringLiteral(", TipoArticulo") + dir;
}

// Fills the parameters of kSqlListado. A parameter added to that statement needs its value here
// too. Group and company are read from the session at the moment of opening.
void TListadoBonificaciones::asignarParametros(const SeleccionListadoBonificaciones &s)
{
    TnxConsultaBonificaciones &q = qClientesBonificacionesListado;
    const Periodos::Periodo p = s.Periodo();
    // The listing passes the days only.
    q.setParametro(QStringLiteral("PARGRUPOEMPRESAS"), m_datos.datos().GrupoEmpresasActual());
    // A period end that is not valid is passed as null.
    q.setParametro(QStringLiteral("PARFECHADESDE"), p.Desde.isValid() ? QVariant(p.DesdeSinHora()) : QVariant());
    q.setParametro(QStringLiteral("PARFECHAHASTA"), p.Hasta.isValid() ? QVariant(p.HastaSinHora()) : QVariant());
    // The list holds pointers to the fields of the selection, not copies; they are used within
    // this call only. A new code filter needs just its pair here, and the loop below applies the
    // same blank-to-null rule to it.
    const QList<QPair<const char *, const QString *>> codigos = {
        {"PARCODIGOCLIENTEDESDE", &s.ClienteDesde}, {"PARCODIGOCLIENTEHASTA", &s.ClienteHasta},
        {"PARCODIGOGRUPOCLIENTEDESDE", &s.GrupoClienteDesde}, {"PARCODIGOGRUPOCLIENTEHASTA", &s.GrupoClienteHasta},
        {"PARCODIGOTIPOCLIENTEDESDE", &s.TipoClienteDesde}, {"PARCODIGOTIPOCLIENTEHASTA", &s.TipoClienteHasta},
        {"PARCODIGOAGENTEDESDE", &s.AgenteDesde}, {"PARCODIGOAGENTEHASTA", &s.AgenteHasta},
        {"PARCODIGORUTADESDE", &s.RutaDesde}, {"PARCODIGORUTAHASTA", &s.RutaHasta},
        {"PARCODIGOZONADESDE", &s.ZonaDesde}, {"PARCODIGOZONAHASTA", &s.ZonaHasta},
        {"PARCODIGOFORMAPAGODESDE", &s.FormaPagoDesde}, {"PARCODIGOFORMAPAGOHASTA", &s.FormaPagoHasta},
        {"PARCODIGOPOSTAL", &s.CodigoPostal}};
    for (const auto &c : codigos)
        q.setParametro(QString::fromLatin1(c.first), nuloSiVacio(*c.second));
    q.setParametro(QStringLiteral("PARFECHAALTADESDE"),
                   s.FechaAltaDesde.isValid() ? QVariant(QDateTime(s.FechaAltaDesde, QTime(0, 0))) : QVariant());
    q.setParametro(QStringLiteral("PARFECHAALTAHASTA"),
                   s.FechaAltaHasta.isValid() ? QVariant(QDateTime(s.FechaAltaHasta, QTime(0, 0))) : QVariant());
    q.setParametro(QStringLiteral("PARTIPOFACTURACION"), s.TipoFacturacion);
    q.setParametro(QStringLiteral("PARSITUACIONCLIENTE"), s.Situacion);
    q.setParametro(QStringLiteral("PARTIPPOLISTADO"), s.TipoListado);
    q.setParametro(QStringLiteral("PAREMPRESA"), m_datos.datos().EmpresaActual());
    // The same conversion that abrir keeps in m_codigoPeriodo, so the listing and the issuing ask
    // for the same period code.
    q.setParametro(QStringLiteral("PARPERIODO"), Periodos::CodigoPeriodicidad(s.Periodicidad));
}

// Runs one database step and turns its exceptions into false, so callers only need to test the
// result. A silent abort returns false without a warning; other standard exceptions are shown
// first, with the database's own message when the error is an FbError.
bool TListadoBonificaciones::consultar(const std::function<void()> &paso)
{
    try {
        paso();
        return true;
    } catch (const AbortoSilencioso &) {
        return false;
    } catch (const std::exception &e) {
        const auto *fb = dynamic_cast<const FbError *>(&e);
        Aviso(ErrorConsulta, ErrorConsultaTexto + (fb ? fb->mensaje() : TextoExcepcion(e)));
        return false;
    }
}

// Reopens the query with the stored selection and the given order. Callers set m_sel first,
// because both the parameters and the recorded period come from it.
bool TListadoBonificaciones::abrir(const QString &orden)
{
    // Cleared before trying, so that after a failed opening EmitirAlbaranes refuses to work from
    // the previous listing's data.
    m_listado = false;
    if (!consultar([&] {
            qClientesBonificacionesListado.Cerrar();
            qClientesBonificacionesListado.setSql(QString::fromLatin1(kSqlListado) + orden);
            asignarParametros(m_sel);
            qClientesBonificacionesListado.Abrir();
        }))
        return false;
    // What issuing will use: the period, code and company of this list.
    m_periodo = m_sel.Periodo();
    m_codigoPeriodo = Periodos::CodigoPeriodicidad(m_sel.Periodicidad);
    m_empresa = m_datos.datos().EmpresaActual();
    m_listado = true;
    return true;
}

// The full route to a new listing: keep the selection, run the procedure PR_REG_BONIF_LAV, then
// open. If the procedure fails the query is not opened.
bool TListadoBonificaciones::ObtenerListado(const SeleccionListadoBonificaciones &s)
{
    m_sel = s;
    // Cleared here as well as in abrir, since a failure of the procedure returns before abrir is
    // reached and m_sel has already changed.
    m_listado = false;
    if (!consultar([&] {
            TnxIBStoredProc regenerar(QStringLiteral("PR_REG_BONIF_LAV"), &m_datos.Conexion());
            regenerar.Ejecutar();
        }))
        return false;
    return abrir(ClausulaOrden(m_sel));
}

// Sorts by running the query again, not in memory, and without repeating the procedure of
// ObtenerListado. The rest of the stored selection is kept. An empty list of labels goes back to
// the order given by OrdenadoPor.
bool TListadoBonificaciones::OrdenarManual(const QStringList &Etiquetas, bool Descendente)
{
    m_sel.OrdenManual = Etiquetas;
    m_sel.Descendente = Descendente;
    return abrir(ClausulaOrden(m_sel));
}

// Refills the registry from scratch with the session's sources, a single row describing the
// selection, and the listing's rows as the master source. The dates printed are those recorded by
// the last successful opening; the other filters come from m_sel.
void TListadoBonificaciones::PrepararFuentes(RegistroFuentes &r) const
{
    TDatos &d = m_datos.datos();
    r.limpiar();
    FuentesSesion::RegistrarEmpresaYUsuario(r, d);

    const SeleccionListadoBonificaciones &s = m_sel;
    const QStringList ordenes = s.OrdenManual.isEmpty() ? QStringList{Ordenes.value(s.OrdenadoPor)} : s.OrdenManual;
    // The values of the row added below are matched to these 17 names by position alone, so a
    // column must be added or moved in both lists together.
    auto seleccion = std::make_shared<FuenteMemoria>(QStringList{
        QStringLiteral("TITULO"), QStringLiteral("USUARIO"), QStringLiteral("FECHADESDE"), QStringLiteral("FECHAHASTA"),
        QStringLiteral("CLIENTES"), QStringLiteral("ZONAS"), QStringLiteral("TIPOSCLIENTES"), QStringLiteral("GRUPOSCLIENTES"),
        QStringLiteral("AGENTES"), QStringLiteral("RUTAS"), QStringLiteral("FORMASPAGO"), QStringLiteral("CODIGOPOSTAL"),
        QStringLiteral("FECHASALTA"), QStringLiteral("ORDENADOPOR"), QStringLiteral("TIPOFACTURACION"), QStringLiteral("SITUACION"),
        QStringLiteral("PERIODICIDAD")});
    seleccion->agregarFila({TituloListado, d.UsuarioConectado(), m_periodo.Desde, m_periodo.Hasta,
                            rango(QStringLiteral("Clientes"), s.ClienteDesde, s.ClienteHasta),
                            rango(QStringLiteral("Zonas"), s.ZonaDesde, s.ZonaHasta),
                            rango(QStringLiteral("Tipo Clientes"), s.TipoClienteDesde, s.TipoClienteHasta),
                            rango(QStringLiteral("Grupo Clientes"), s.GrupoClienteDesde, s.GrupoClienteHasta),
                            rango(QStringLiteral("Agentes"), s.AgenteDesde, s.AgenteHasta),
                            rango(QStringLiteral("Rutas"), s.RutaDesde, s.RutaHasta),
                            rango(QStringLiteral("Forma Pago"), s.FormaPagoDesde, s.FormaPagoHasta),
                            QStringLiteral("Código Postal: ") + (s.CodigoPostal.isEmpty() ? QStringLiteral("Todos") : s.CodigoPostal),
                            s.FechaAltaDesde.isValid()
                                ? QStringLiteral("Fecha Alta: Desde ") + s.FechaAltaDesde.toString(QStringLiteral("dd/MM/yyyy"))
                                      + QStringLiteral(" Hasta ") + s.FechaAltaHasta.toString(QStringLiteral("dd/MM/yyyy"))
                                : QStringLiteral("Fecha Alta: Todas"),
                            OrdenadoPor + ordenes.join(QStringLiteral(", ")), TextosTipoFacturacion.value(s.TipoFacturacion),
                            TextosSituacion.value(s.Situacion), Periodos::TextosPeriodicidad().value(s.Periodicidad)});

    r.registrar(QStringLiteral("RxDatosSeleccion"), seleccion);
    // The report receives a copy of the rows. The name must be the same one given to setMaestro.
    r.registrar(QStringLiteral("qClientesBonificacionesListado"), FuentesSesion::CopiaDeConjunto(qClientesBonificacionesListado));
    r.setMaestro(QStringLiteral("qClientesBonificacionesListado"));
}

// Distinct customer ids of the open listing: a customer with several article rows appears once,
// and empty ids are left out. If the IDCLIENTES column is missing its index is negative and the
// list comes back empty.
QStringList TListadoBonificaciones::ClientesListados() const
{
    const TnxConjuntoDatos &q = qClientesBonificacionesListado;
    const int c = q.IndiceCampo(QStringLiteral("IDCLIENTES"));
    QSet<QString> vistos;
    QStringList r;
    for (int f = 0; c >= 0 && f < q.NumFilas(); ++f) {
        const QString id = q.Valor(f, c).toString();
        if (!id.isEmpty() && !vistos.contains(id)) {
            vistos.insert(id);
            r << id;
        }
    }
    // Text order, as the notes have always been numbered.
    r.sort();
    // Being text, the ids 9, 10 and 100 come out as 10, 100, 9. EmitirAlbaranes follows this
    // order, so changing it changes which customer gets the earlier note.
    return r;
}

// An id of 0 counts as not chosen. Both must be chosen, otherwise the user is told and nothing is
// issued.
bool TListadoBonificaciones::ComprobarEmision(int IdSerie, int IdAlmacen)
{
    if (IdSerie == 0 || IdAlmacen == 0) {
        CajaInformacion(TituloEmision, FaltaSerieAlmacen);
        return false;
    }
    return true;
}

// Tells whether the customer still has an unpaid accrual in the listed period, for the recorded
// company and period code. RDB$DATABASE has exactly one row, so the count is 1 when such a line
// exists and 0 when not. A null paid mark counts as unpaid.
bool TListadoBonificaciones::tienePendiente(int IdCliente)
{
    FbSentencia q(m_datos.Conexion(),
                  QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM LINEASALBARANVENTA_BONIFICA X "
                                 "WHERE X.IDCLIENTE = :Cliente AND X.IDEMPRESA = :Empresa AND X.PERIODO = :Periodo "
                                 "AND X.FECHAALBARANVENTA >= :Desde AND X.FECHAALBARANVENTA < :HastaMasUno "
                                 "AND COALESCE(X.BONIF_PAGADA_SN, 0) = 0)"));
    q.setParametro(QStringLiteral("Cliente"), IdCliente);
    q.setParametro(QStringLiteral("Empresa"), m_empresa);
    q.setParametro(QStringLiteral("Periodo"), m_codigoPeriodo);
    q.setParametro(QStringLiteral("Desde"), m_periodo.DesdeSinHora());
    // The upper limit is exclusive and one day later: for a period ending on 31 March it is 1
    // April at 00:00, so lines with any time on the 31st are included.
    q.setParametro(QStringLiteral("HastaMasUno"), QDateTime(m_periodo.Hasta.date().addDays(1), QTime(0, 0)));
    q.ejecutar();
    return q.valor(0).toInt() > 0;
}

// Issues the notes of the listed customers one at a time. A customer's failure is noted and the
// loop goes on, so the result can mix generated notes with errors.
ResultadoEmision TListadoBonificaciones::EmitirAlbaranes(int IdSerie, int IdAlmacen)
{
    ResultadoEmision r;
    // Needs a listing that opened well and has at least one customer; this also guarantees that
    // the IDCLIENTES column used below exists.
    if (!m_listado || ClientesListados().isEmpty()) {
        r.Mensaje = ListadoVacio;
        Aviso(TituloEmision, r.Mensaje);
        return r;
    }
    if (!ComprobarEmision(IdSerie, IdAlmacen))
        return r;
    // Code and name of each listed customer, for the messages.
    QHash<QString, QString> nombres;
    {
        // Keyed by the id as text, the same form ClientesListados returns. Repeated rows of a
        // customer simply overwrite the entry.
        const TnxConjuntoDatos &q = qClientesBonificacionesListado;
        const int id = q.IndiceCampo(QStringLiteral("IDCLIENTES")), co = q.IndiceCampo(QStringLiteral("CODIGO")),
                  no = q.IndiceCampo(QStringLiteral("NOMBRE"));
        for (int f = 0; f < q.NumFilas(); ++f)
            nombres.insert(q.Valor(f, id).toString(), q.Valor(f, co).toString() + QStringLiteral(" - ") + q.Valor(f, no).toString());
    }
    const QStringList clientes = ClientesListados();
    FbConexion &c = m_datos.Conexion();
    // Cliente appears twice in the call, so a single value fills both arguments and limits the run
    // to that customer. Prepared once and reused for each customer with new values.
    FbSentencia emitir(c, QStringLiteral("EXECUTE PROCEDURE PRGENERARALBVTABONIFICACION(:Desde, :Hasta, :Cliente, :Cliente, "
                                         ":Serie, :Empresa, :Almacen, :Periodo)"));
    // The customer's notes of the series: the host may find the accruals
    // paid meanwhile and write nothing, and only notes that exist count.
    FbSentencia contar(c, QStringLiteral("SELECT COUNT(*) FROM ALBARANESVENTA WHERE CLIENTE = :Cliente AND SERIEDOCUMENTO = :Serie "
                                         "AND EMPRESA = :Empresa"));
    // Called before and after issuing; the difference is what this run added. A customer with 4
    // notes before and 5 after adds 1 to Generados.
    auto notasDelCliente = [&](int id) {
        contar.setParametro(QStringLiteral("Cliente"), id);
        contar.setParametro(QStringLiteral("Serie"), IdSerie);
        contar.setParametro(QStringLiteral("Empresa"), m_empresa);
        contar.ejecutar();
        return contar.valor(0).toInt();
    };
    Progreso progreso(EmitiendoCliente.arg(QString()), int(clientes.size()));
    for (int i = 0; i < clientes.size(); ++i) {
        const QString &texto = clientes.at(i);
        const QString nombre = nombres.value(texto, texto);
        // When the user stops, the current customer and those after it are listed as not
        // processed. Customers already confirmed keep their notes.
        if (!progreso.continuar()) {
            for (int j = i; j < clientes.size(); ++j)
                r.NoProcesados << nombres.value(clientes.at(j), clientes.at(j));
            break;
        }
        progreso.setMensaje(EmitiendoCliente.arg(nombre));
        const int id = texto.toInt();
        try {
            c.asegurar();
            // Customers with nothing pending are set aside before a unit of work is opened for
            // them.
            if (!tienePendiente(id)) {
                r.SinPendientes << nombre;
            } else {
                // One unit per customer, so that an error in a later customer does not touch the
                // notes already confirmed.
                UnidadTrabajo u(c);
                const int antes = notasDelCliente(id);
                // Issuing passes the whole days: from 00:00:00 to 23:59:59.
                emitir.setParametro(QStringLiteral("Desde"), m_periodo.Desde);
                emitir.setParametro(QStringLiteral("Hasta"), m_periodo.Hasta);
                emitir.setParametro(QStringLiteral("Cliente"), id);
                emitir.setParametro(QStringLiteral("Serie"), IdSerie);
                emitir.setParametro(QStringLiteral("Empresa"), m_empresa);
                emitir.setParametro(QStringLiteral("Almacen"), IdAlmacen);
                emitir.setParametro(QStringLiteral("Periodo"), m_codigoPeriodo);
                emitir.ejecutar();
                // Optional hook, run after the procedure and before confirming. An exception
                // thrown from it skips confirmar and puts the customer among the failed ones.
                if (DespuesDeCliente)
                    DespuesDeCliente(id);
                // Counted before confirming, inside the same unit of work as the first count.
                const int nuevos = notasDelCliente(id) - antes;
                u.confirmar();
                // The procedure can end without error and write nothing; the customer then counts
                // as having nothing pending, not as failed.
                if (nuevos > 0)
                    r.Generados += nuevos;
                else
                    r.SinPendientes << nombre;
            }
        } catch (const FbError &e) {
            // A lock held by someone else gets its own wording in place of the database's text.
            // The progress step is made here because continue skips the one at the end of the
            // loop.
            if (EsConflictoBloqueo(e)) {
                r.Fallidos << nombre + QStringLiteral(": ") + RegistroOcupado(ClienteOcupado).texto();
                progreso.paso();
                continue;
            }
            const MensajeErrorBD m = MensajeDeErrorBD(e);
            // The short explanation, when there is one, goes before the database message;
            // otherwise the message stands alone.
            r.Fallidos << nombre + QStringLiteral(": ") + (m.corto.isEmpty() ? e.mensaje() : m.corto + QStringLiteral(" ") + e.mensaje());
        } catch (const std::exception &e) {
            r.Fallidos << nombre + QStringLiteral(": ") + TextoExcepcion(e);
        }
        progreso.paso();
    }

    QString detalle;
    // Adds a headed block to the message, one customer per line, and nothing at all for an empty
    // list. That is why an empty detalle below means that no customer was left out.
    auto anadir = [&detalle](const QString &cabecera, const QStringList &lista) {
        if (!lista.isEmpty())
            detalle += QStringLiteral("\r\n\r\n") + cabecera + QStringLiteral("\r\n") + lista.join(QStringLiteral("\r\n"));
    };
    anadir(ClientesConError, r.Fallidos);
    anadir(ClientesYaEmitidos, r.SinPendientes);
    anadir(EmisionDetenida, r.NoProcesados);
    r.Mensaje = (r.Generados > 0 ? Generados : NingunoGenerado) + detalle;
    // A plain message when there is nothing to add; a warning as soon as some customer failed, had
    // nothing pending or was not reached, even if other notes were generated.
    if (detalle.isEmpty())
        CajaMensaje(r.Mensaje);
    else
        Aviso(TituloEmision, r.Mensaje);
    return r;
}
