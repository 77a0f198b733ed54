/*
 * Feeds the screens that list, edit, consult and preview customers' sales bonuses, through a set
 * of datasets that share the session's connection. The constructor gives most of them their SQL
 * and hooks the events; the opening methods then only set parameters and reopen. The customer last
 * opened is remembered, because new rules start from it and the reload after a delete goes back to
 * it. The consultation's SQL is remembered without its order, so it has to be opened once before
 * it can be sorted. Picked customers and articles are written into the rule being edited, and
 * picking a sale article also makes sure a companion bonus article exists.
 */
#include "bonuses/DatosBonificaciones.h"
#include "bonuses/MensajesBonificaciones.h"
#include "core/Dialogos.h"
#include "core/FechasNegocio.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"

using namespace MensajesBonificaciones;

namespace {
// A customer of 0 lists everyone who has a rule, and DISTINCT leaves one row for each however many
// rules there are. The column order matters: the new-record handler reads code and name by
// positions 1 and 2.
const char *const kSqlLista =
    "SELECT DISTINCT B.IDCLIENTE, C.CODIGO, C.NOMBRE FROM BONIFICACIONESVENTA B "
    "LEFT JOIN CLIENTES C ON (C.IDCLIENTES = B.IDCLIENTE) "
    "WHERE (:Cliente = 0 OR B.IDCLIENTE = :Cliente) ORDER BY C.CODIGO";

// B.* brings the rule's own columns and the joins only add codes and names to show. They are LEFT
// JOINs so that a rule whose article or customer is not found still appears.
const char *const kSqlReglas =
    "SELECT B.*, B.TIPOCALCULO AS ETIQUETATIPOCALCULO, "
    "AV.CODIGOARTICULO AS CODIGOARTICULOVENTA, AV.NOMBREARTICULO AS NOMBREARTICULOVENTA, "
    "AB.CODIGO AS CODIGOARTICULOBONIFICACION, AB.NOMBRE AS NOMBREARTICULOBONIFICACION, "
    "C.CODIGO AS CODIGOCLIENTE, C.NOMBRE AS NOMBRECLIENTE "
    "FROM BONIFICACIONESVENTA B "
    "LEFT JOIN CARACTERISTICASARTICULO AV ON (AV.IDCARACTERISTICASARTICULO = B.IDARTICULOVENTA) "
    "LEFT JOIN ARTICULOS AB ON (AB.IDARTICULOS = B.IDARTICULOBONIFICACION) "
    "LEFT JOIN CLIENTES C ON (C.IDCLIENTES = B.IDCLIENTE) "
    "WHERE B.IDCLIENTE = :Cliente ORDER BY AV.CODIGOARTICULO, B.IDBONIFICACIONESVENTA";

const char *const kSqlConsulta =
    "SELECT B.IDBONIFICACIONESVENTA, B.IDCLIENTE, B.BONIFICACION_ACTIVA, B.TIPOCALCULO, "
    "B.TIPOCALCULO AS ETIQUETATIPOCALCULO, B.VALOR_BONIFICACION, B.PERIODO, B.DESDE, B.HASTA, "
    "B.FECHAINICIOBONIFICACION, B.FECHAFINBONIFICACION, B.OBSERVACIONES, "
    "AV.CODIGO AS CODIGOARTICULOVENTA, AV.NOMBRE AS NOMBREARTICULOVENTA, "
    "AB.CODIGO AS CODIGOARTICULOBONIFICACION, AB.NOMBRE AS NOMBREARTICULOBONIFICACION, "
    "C.CODIGO AS CODIGOCLIENTE, C.NOMBRE AS NOMBRECLIENTE "
    "FROM BONIFICACIONESVENTA B "
    "LEFT JOIN ARTICULOS AV ON (AV.IDARTICULOS = B.IDARTICULOVENTA) "
    "LEFT JOIN ARTICULOS AB ON (AB.IDARTICULOS = B.IDARTICULOBONIFICACION) "
    "LEFT JOIN CLIENTES C ON (C.IDCLIENTES = B.IDCLIENTE) "
    "WHERE (:TodosClientes = 1 OR C.CODIGO BETWEEN :ClienteDesde AND :ClienteHasta) "
    "AND (:TodosVenta = 1 OR AV.CODIGO BETWEEN :VentaDesde AND :VentaHasta) "
    "AND (:TodosBonif = 1 OR AB.CODIGO BETWEEN :BonifDesde AND :BonifHasta) ";

// The consultation's columns a title click may sort by.
const QStringList kOrdenConsulta = {
    QStringLiteral("CODIGOARTICULOVENTA"), QStringLiteral("NOMBREARTICULOVENTA"), QStringLiteral("CODIGOARTICULOBONIFICACION"),
    QStringLiteral("NOMBREARTICULOBONIFICACION"), QStringLiteral("CODIGOCLIENTE"), QStringLiteral("NOMBRECLIENTE"),
    QStringLiteral("TIPOCALCULO"), QStringLiteral("VALOR_BONIFICACION"), QStringLiteral("PERIODO"), QStringLiteral("DESDE"),
    QStringLiteral("HASTA"), QStringLiteral("BONIFICACION_ACTIVA"), QStringLiteral("FECHAINICIOBONIFICACION"),
    QStringLiteral("FECHAFINBONIFICACION")};

// The preview's rows: one customer, the company, the period code, the
// days (date parts compared through a range the index can use) and paid.
const char *const kWhereVistaPrevia =
    " FROM LINEASALBARANVENTA_BONIFICA X LEFT JOIN ARTICULOS A ON (A.IDARTICULOS = X.IDARTICULO) "
    "WHERE X.IDCLIENTE BETWEEN :Cliente AND :Cliente AND X.IDEMPRESA = :Empresa AND X.PERIODO = :Periodo "
    "AND X.FECHAALBARANVENTA >= :Desde AND X.FECHAALBARANVENTA < :HastaMasUno "
    "AND (:Pagadas = 0 OR (:Pagadas = 1 AND COALESCE(X.BONIF_PAGADA_SN, 0) = 0) OR (:Pagadas = 2 AND X.BONIF_PAGADA_SN = 1)) ";
}

// Sets up the datasets without opening any. The handlers capture this, so the object must stay at
// the same address while they can run.
TDatosBonificaciones::TDatosBonificaciones(TDatos &datos)
    : qListaBonificaciones(QStringLiteral("qListaBonificaciones"), &datos.sesion().BaseDatosTesela8),
      tBonificaciones(QStringLiteral("tBonificaciones"), &datos.sesion().BaseDatosTesela8),
      qConsultaBonificaciones(QStringLiteral("qConsultaBonificaciones"), &datos.sesion().BaseDatosTesela8),
      qBonificacionesCliente(QStringLiteral("qBonificacionesCliente"), &datos.sesion().BaseDatosTesela8),
      qTotalesVistaPrevia(QStringLiteral("qTotalesVistaPrevia"), &datos.sesion().BaseDatosTesela8),
      qDetalleVistaPrevia(QStringLiteral("qDetalleVistaPrevia"), &datos.sesion().BaseDatosTesela8),
      qAcumuladoVistaPrevia(QStringLiteral("qAcumuladoVistaPrevia"), &datos.sesion().BaseDatosTesela8),
      m_datos(datos)
{
    qListaBonificaciones.setSql(QString::fromLatin1(kSqlLista));

    tBonificaciones.setSql(QString::fromLatin1(kSqlReglas));
    tBonificaciones.AntesDeAbrir = [this](TnxConjuntoDatos &d) { SetnxCamposBonificaciones(d); };
    // These columns come from joins or an alias, yet they are opened for writing: the new-record
    // handler and asignar put values in them so the row shows the right texts before it is read
    // again.
    for (const char *c : {"ETIQUETATIPOCALCULO", "CODIGOARTICULOVENTA", "NOMBREARTICULOVENTA", "CODIGOARTICULOBONIFICACION",
                          "NOMBREARTICULOBONIFICACION", "CODIGOCLIENTE", "NOMBRECLIENTE"})
        tBonificaciones.setSoloLectura(QString::fromLatin1(c), false);
    // A new rule is usable as it stands: quantities from 1 to 9999999, type P, period A, active,
    // from 1 January of the current year to the distant end date, with the manufacturer bearing
    // 100% and the distributor 0%. With no customer open, IDCLIENTE stays NULL until one is
    // assigned.
    tBonificaciones.AlNuevoRegistro = [this](TnxConjuntoDatos &d) {
        d.SetValor(QStringLiteral("IDCLIENTE"), m_cliente == 0 ? QVariant() : QVariant(m_cliente));
        d.SetValor(QStringLiteral("DESDE"), 1.0);
        d.SetValor(QStringLiteral("HASTA"), 9999999.0);
        d.SetValor(QStringLiteral("TIPOCALCULO"), QStringLiteral("P"));
        // The label is a separate column of the result, so it is given the code too and does not
        // wait for the next read.
        d.SetValor(QStringLiteral("ETIQUETATIPOCALCULO"), QStringLiteral("P"));
        d.SetValor(QStringLiteral("PERIODO"), QStringLiteral("A"));
        d.SetValor(QStringLiteral("BONIFICACION_ACTIVA"), 1);
        d.SetValor(QStringLiteral("FECHAINICIOBONIFICACION"), QDateTime(QDate(Reloj::hoy().year(), 1, 1), QTime(0, 0)));
        d.SetValor(QStringLiteral("FECHAFINBONIFICACION"), FechasNegocio::FechaFinLejana());
        d.SetValor(QStringLiteral("PORCENTAJE_PARTICIPA_FABRICANTE"), 100.0);
        d.SetValor(QStringLiteral("PORCENTAJE_PARTICIPA_DISTRIB"), 0.0);
        if (m_cliente != 0) {
            // Code and name are taken from the customer list already loaded, without a query. A
            // customer not in it, such as one without rules yet, leaves both blank; a missing
            // column gives a negative index and the loop does not start.
            const int f = qListaBonificaciones.IndiceCampo(QStringLiteral("IDCLIENTE"));
            for (int i = 0; f >= 0 && i < qListaBonificaciones.NumFilas(); ++i)
                if (qListaBonificaciones.Valor(i, f).toInt() == m_cliente) {
                    d.SetValor(QStringLiteral("CODIGOCLIENTE"), qListaBonificaciones.Valor(i, 1));
                    d.SetValor(QStringLiteral("NOMBRECLIENTE"), qListaBonificaciones.Valor(i, 2));
                }
        }
    };
    // After each post and delete: the rules of the rule's own customer
    // again, on the last one.
    auto reabrir = [this](TnxConjuntoDatos &d) {
        // Read before reopening, which closes this same dataset. If the edit moved the rule from
        // customer 5 to customer 8, the view follows it to 8; a rule without a customer falls back
        // to the one that was open.
        const int cliente = d.Valor(QStringLiteral("IDCLIENTE")).toInt();
        AbrirBonificaciones(cliente != 0 ? cliente : m_cliente);
        tBonificaciones.Ultimo();
    };
    tBonificaciones.DespuesDeGrabar = reabrir;
    // Goes by the remembered customer and not by the current row, since the rule that was deleted
    // can no longer tell whose it was.
    tBonificaciones.DespuesDeBorrar = [this](TnxConjuntoDatos &) {
        AbrirBonificaciones(m_cliente);
        tBonificaciones.Ultimo();
    };

    qConsultaBonificaciones.AntesDeAbrir = [this](TnxConjuntoDatos &d) { SetnxCamposBonificaciones(d); };
    qBonificacionesCliente.setSql(QString::fromLatin1(kSqlConsulta).replace(
        QStringLiteral("WHERE (:TodosClientes"), QStringLiteral("WHERE B.IDCLIENTE = :IdCliente AND (1 = 1 OR :TodosClientes"))
        + QStringLiteral("ORDER BY AV.CODIGO"));
    qBonificacionesCliente.AntesDeAbrir = [this](TnxConjuntoDatos &d) { SetnxCamposBonificaciones(d); };

    // Without GROUP BY this returns one row even when no line matches, and COALESCE turns its NULL
    // sums into 0.
    qTotalesVistaPrevia.setSql(QStringLiteral("SELECT COALESCE(SUM(X.CANTIDADCAJAS), 0) AS CANTIDAD, "
                                              "COALESCE(SUM(X.IMPORTE_BONIFICACION), 0) AS TOTALBONIF")
                               + QString::fromLatin1(kWhereVistaPrevia));
    // One row for each day, article, factor, paid state and calculation type. 10 boxes on one day
    // and 5 on the next give two rows here.
    qDetalleVistaPrevia.setSql(QStringLiteral("SELECT A.CODIGO, A.NOMBRE, X.VALOR_BONIFICACION, SUM(X.CANTIDADCAJAS) AS CANTIDAD, "
                                              "A.VOLUMEN, SUM(X.IMPORTE_BONIFICACION) AS TOTALBONIF, X.FECHAALBARANVENTA, "
                                              "X.BONIF_PAGADA_SN, X.TIPOCALCULO")
                               + QString::fromLatin1(kWhereVistaPrevia)
                               + QStringLiteral("GROUP BY X.FECHAALBARANVENTA, A.CODIGO, A.NOMBRE, X.VALOR_BONIFICACION, A.VOLUMEN, "
                                                "X.BONIF_PAGADA_SN, X.TIPOCALCULO ORDER BY X.FECHAALBARANVENTA, A.CODIGO"));
    // The same lines without day and paid state, so those 10 and 5 boxes become one row of 15. An
    // article sold under two factors still takes two rows, because the factor is part of the
    // group.
    qAcumuladoVistaPrevia.setSql(QStringLiteral("SELECT A.CODIGO, A.NOMBRE, X.VALOR_BONIFICACION, SUM(X.CANTIDADCAJAS) AS CANTIDAD, "
                                                "A.VOLUMEN, SUM(X.IMPORTE_BONIFICACION) AS TOTALBONIF, X.TIPOCALCULO")
                                 + QString::fromLatin1(kWhereVistaPrevia)
                                 + QStringLiteral("GROUP BY A.CODIGO, A.NOMBRE, X.VALOR_BONIFICACION, A.VOLUMEN, X.TIPOCALCULO "
                                                  "ORDER BY A.CODIGO"));
    for (TnxIBQuery *q : {&qDetalleVistaPrevia, &qAcumuladoVistaPrevia})
        q->AntesDeAbrir = [this](TnxConjuntoDatos &d) { SetnxCamposBonificaciones(d); };
}

TDatosBonificaciones::~TDatosBonificaciones() = default;

FbConexion &TDatosBonificaciones::Conexion()
{
    return m_datos.sesion().BaseDatosTesela8;
}

// Pass 0 for all customers with rules. This list is also where new rules find their customer's
// code and name, so it should be open before rules are added.
void TDatosBonificaciones::AbrirQueryListaBonificaciones(int Cliente)
{
    qListaBonificaciones.Cerrar();
    qListaBonificaciones.setParametro(QStringLiteral("Cliente"), Cliente);
    qListaBonificaciones.Abrir();
}

// Remembers the customer before opening, as the new-record and after-delete handlers depend on it.
// Closing first makes the new parameter take effect.
void TDatosBonificaciones::AbrirBonificaciones(int Cliente)
{
    m_cliente = Cliente;
    tBonificaciones.Cerrar();
    tBonificaciones.setParametro(QStringLiteral("Cliente"), Cliente);
    tBonificaciones.Abrir();
}

// All three flags go in as 1, so the code ranges have no effect and only the customer id filters.
void TDatosBonificaciones::AbrirBonificacionesCliente(int IdCliente)
{
    qBonificacionesCliente.Cerrar();
    qBonificacionesCliente.setParametro(QStringLiteral("IdCliente"), IdCliente);
    for (const char *p : {"TodosClientes", "TodosVenta", "TodosBonif"})
        qBonificacionesCliente.setParametro(QString::fromLatin1(p), 1);
    qBonificacionesCliente.Abrir();
}

// Tells whether an article with this code exists at the end, found or just created. An empty code,
// one of more than 18 characters or any database error gives false, and no exception leaves the
// method.
bool TDatosBonificaciones::Comprobar_Existe_Articulo_BONIFICACION(const QString &CodigoArticulo, const QString &NombreArticulo,
                                                                  int IdIVA)
{
    // ARTICULOS.CODIGO holds 18 characters: a longer code would only be
    // refused by the database.
    constexpr int kLongitudCodigo = 18;
    if (CodigoArticulo.isEmpty() || CodigoArticulo.size() > kLongitudCodigo)
        return false;
    try {
        FbConexion &c = Conexion();
        c.asegurar();
        FbSentencia q(c, QStringLiteral("SELECT FIRST 1 IDARTICULOS FROM ARTICULOS WHERE CODIGO = :Codigo"));
        q.setParametro(QStringLiteral("Codigo"), CodigoArticulo);
        q.abrir();
        // A row whose id is 0 counts as not found.
        const bool existe = q.siguiente() && q.entero(0) != 0;
        q.cerrar();
        if (existe)
            return true;
        // The code also serves as CODIGOEAN and the name as NOMBRELARGO. Type 'V' matters:
        // SqlLookupArticulosBonificacion offers only that type, so another value would keep the
        // new article out of the picker.
        FbSentencia i(c, QStringLiteral("INSERT INTO ARTICULOS (IDARTICULOS, CODIGO, CODIGOEAN, NOMBRE, NOMBRELARGO, USOCOMPRA, "
                                        "USOVENTA, AFECTASTOCK, TIPOARTICULO, GRUPOEMPRESAS, IVA, CONCEPTO) VALUES "
                                        "(GEN_ID(GENIDARTICULOS, 1), :Codigo, :Codigo, :Nombre, :Nombre, 1, 1, 0, 'V', :Grupo, :Iva, 1)"));
        i.setParametro(QStringLiteral("Codigo"), CodigoArticulo);
        i.setParametro(QStringLiteral("Nombre"), NombreArticulo.left(50));
        i.setParametro(QStringLiteral("Grupo"), m_datos.GrupoEmpresasActual());
        // An id of 0 means no tax was given and is stored as NULL, not as a reference to a row 0.
        i.setParametro(QStringLiteral("Iva"), IdIVA == 0 ? QVariant() : QVariant(IdIVA));
        i.ejecutar();
        return true;
    } catch (const std::exception &) {
        // A companion article that cannot be made leaves the bonus article
        // as it was; the user picks one by hand.
        return false;
    }
}

// One formatter for queries with different columns: the preview has no DESDE and the rules have no
// TOTALBONIF, yet both pass through here. Names are therefore tried on every dataset, and a field
// fetched to be changed is checked for null first. It runs before each opening, so the company's
// current decimals apply.
void TDatosBonificaciones::SetnxCamposBonificaciones(TnxConjuntoDatos &d)
{
    const int decCantidad = m_datos.empresa().DecimalesCantidad;
    for (const char *c : {"DESDE", "HASTA", "CANTIDAD"})
        d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::Numero, -1, QString(), 0, decCantidad, true, QString(), QString(), true);
    // The factor is a rate, not an amount: shown with at least the
    // currency's decimals and more when it has them ("#,##0.00#"), and
    // never rounded back into the rule while it is edited.
    const int decMoneda = qMax(2, m_datos.empresa().DecimalesPrecio);
    d.SetnxCampo(QStringLiteral("VALOR_BONIFICACION"), TipoVisualizacion::Numero, -1, QString(), 0, decMoneda, true, QString(),
                 QString(), true);
    // With two decimals the mask becomes "#,##0.00###": 1.5 shows as 1.50 and 0.12345 in full. The
    // three optional places are added to whatever the company uses.
    if (TnxCampo *f = d.GetnxCampo(QStringLiteral("VALOR_BONIFICACION")))
        f->MascaraVisualizacion = QStringLiteral("#,##0.") + QString(decMoneda, QLatin1Char('0')) + QStringLiteral("###");
    for (const char *c : {"TOTALBONIF"})
        d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::Numero, -1, QString(), 0, 2, true, QString(), QString(), true);
    for (const char *c : {"PORCENTAJE_PARTICIPA_FABRICANTE", "PORCENTAJE_PARTICIPA_DISTRIB"})
        d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::Numero, -1, QString(), 0, m_datos.empresa().DecimalesPorcentaje, true,
                     QString(), QString(), true);
    for (const char *c : {"FECHAINICIOBONIFICACION", "FECHAFINBONIFICACION", "FECHAALBARANVENTA"})
        d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::Fecha, -1, QString(), 0, 0, false, QString(), QString(), true);
}

// Runs the consultation from the filter, sorted by sale article code. The unsorted text is kept so
// that OrdenarConsultaBonificaciones can put another order after it.
void TDatosBonificaciones::AbrirConsultaBonificaciones(const FiltroConsultaBonificaciones &f)
{
    m_sqlConsulta = QString::fromLatin1(kSqlConsulta);
    qConsultaBonificaciones.Cerrar();
    qConsultaBonificaciones.setSql(m_sqlConsulta + QStringLiteral("ORDER BY AV.CODIGO"));
    auto rango = [&](const char *todos, const char *desde, const char *hasta, bool t, const QString &d, const QString &h) {
        qConsultaBonificaciones.setParametro(QString::fromLatin1(todos), t ? 1 : 0);
        qConsultaBonificaciones.setParametro(QString::fromLatin1(desde), d);
        // An empty upper code means a single one: from "0010" to nothing searches "0010" to
        // "0010".
        qConsultaBonificaciones.setParametro(QString::fromLatin1(hasta), h.isEmpty() ? d : h);
    };
    rango("TodosClientes", "ClienteDesde", "ClienteHasta", f.TodasBonificaciones, f.ClienteDesde, f.ClienteHasta);
    rango("TodosVenta", "VentaDesde", "VentaHasta", f.TodosArticulosVenta, f.ArticuloVentaDesde, f.ArticuloVentaHasta);
    rango("TodosBonif", "BonifDesde", "BonifHasta", f.TodosArticulosBonificacion, f.ArticuloBonificacionDesde,
          f.ArticuloBonificacionHasta);
    qConsultaBonificaciones.Abrir();
}

// The column name becomes part of the SQL, as an ORDER BY column cannot be a parameter, so only
// names in kOrdenConsulta get through, in either letter case. Other names, or a call before the
// first consultation, change nothing.
void TDatosBonificaciones::OrdenarConsultaBonificaciones(const QString &Campo, bool Descendente)
{
    const QString c = Campo.toUpper();
    if (m_sqlConsulta.isEmpty() || !kOrdenConsulta.contains(c))
        return;
    qConsultaBonificaciones.Cerrar();
    // The filter values are not passed again, so the reopened query counts on the dataset keeping
    // its parameters when the SQL changes.
    qConsultaBonificaciones.setSql(m_sqlConsulta + QStringLiteral("ORDER BY ") + c + (Descendente ? QStringLiteral(" DESC") : QString()));
    qConsultaBonificaciones.Abrir();
}

// The three preview queries get identical parameters, which is what makes totals, detail and
// accumulated figures describe the same lines. The company is the current one, not part of the
// filter. Pagadas is 0 for all lines, 1 for unpaid, where NULL counts as unpaid, and 2 for paid;
// another value finds nothing.
void TDatosBonificaciones::AbrirVistaPrevia(const FiltroVistaPrevia &f)
{
    for (TnxIBQuery *q : {&qTotalesVistaPrevia, &qDetalleVistaPrevia, &qAcumuladoVistaPrevia}) {
        q->Cerrar();
        q->setParametro(QStringLiteral("Cliente"), f.IdCliente);
        q->setParametro(QStringLiteral("Empresa"), m_datos.EmpresaActual());
        q->setParametro(QStringLiteral("Periodo"), f.Periodo);
        q->setParametro(QStringLiteral("Desde"), QDateTime(f.Desde, QTime(0, 0)));
        // The upper limit is the next day's midnight and is excluded: a Hasta of 31 March becomes
        // "before 1 April 00:00", so notes with a time on the 31st are still included.
        q->setParametro(QStringLiteral("HastaMasUno"), QDateTime(f.Hasta.addDays(1), QTime(0, 0)));
        q->setParametro(QStringLiteral("Pagadas"), f.Pagadas);
        q->Abrir();
    }
}

// Writes id, code and name together, so the texts on screen match the stored id without reading
// the rule again. It does not start an edit itself: outside one it changes nothing and returns
// false.
bool TDatosBonificaciones::asignar(const char *campoId, const char *campoCodigo, const char *campoNombre, const QVariant &Id,
                                   const QVariant &Codigo, const QVariant &Nombre)
{
    if (!tBonificaciones.Editando())
        return false;
    tBonificaciones.SetValor(QString::fromLatin1(campoId), Id);
    tBonificaciones.SetValor(QString::fromLatin1(campoCodigo), Codigo);
    tBonificaciones.SetValor(QString::fromLatin1(campoNombre), Nombre);
    return true;
}

bool TDatosBonificaciones::AsignarCliente(const QVariant &Id, const QVariant &Codigo, const QVariant &Nombre)
{
    return asignar("IDCLIENTE", "CODIGOCLIENTE", "NOMBRECLIENTE", Id, Codigo, Nombre);
}

bool TDatosBonificaciones::AsignarArticuloBonificacion(const QVariant &Id, const QVariant &Codigo, const QVariant &Nombre)
{
    return asignar("IDARTICULOBONIFICACION", "CODIGOARTICULOBONIFICACION", "NOMBREARTICULOBONIFICACION", Id, Codigo, Nombre);
}

// Returns the companion's code, "BON_123" for article "123", or an empty string when no rule is
// being edited or the companion could not be had. The bonus article is not assigned here; that
// takes a call to AsignarArticuloBonificacion. With the prefix, sale codes over 14 characters pass
// the limit of 18 and get no companion.
QString TDatosBonificaciones::AsignarArticuloVenta(const QVariant &Id, const QString &Codigo, const QString &Nombre, int IdIVA)
{
    if (!asignar("IDARTICULOVENTA", "CODIGOARTICULOVENTA", "NOMBREARTICULOVENTA", Id, Codigo, Nombre))
        return {};
    const QString companero = QStringLiteral("BON_") + Codigo;
    return Comprobar_Existe_Articulo_BONIFICACION(companero, Nombre, IdIVA) ? companero : QString();
}

// Not a silent test: while a rule is being edited it shows the notice to confirm or cancel first,
// then returns false.
bool TDatosBonificaciones::PuedeCambiarBonificacion()
{
    if (!tBonificaciones.Editando())
        return true;
    Aviso(TituloVentana, ConfirmarOCancelar + QStringLiteral("\r\n") + AntesDeCambiar);
    return false;
}

// The short label. Whatever is not P, U or L, including "I" and an empty code, reads as euros per
// case. Trimming lets codes padded with blanks match.
QString TDatosBonificaciones::EtiquetaTipoCalculo(const QString &Codigo)
{
    const QString c = Codigo.trimmed();
    if (c == QLatin1String("P"))
        return QStringLiteral("% Litros");
    if (c == QLatin1String("U"))
        return QStringLiteral("% sobre PVP");
    if (c == QLatin1String("L"))
        return QStringLiteral("€ Litro");
    return QStringLiteral("€ Caja");
}

// The long text, which unlike the short label names "I" explicitly and returns an empty string for
// a code it does not know.
QString TDatosBonificaciones::TextoTipoCalculo(const QString &Codigo)
{
    const QString c = Codigo.trimmed();
    if (c == QLatin1String("P"))
        return QStringLiteral("% sobre Litros Venta");
    if (c == QLatin1String("I"))
        return QStringLiteral("Importe por Caja/Barril");
    if (c == QLatin1String("U"))
        return QStringLiteral("% sobre PVP Tarifa");
    if (c == QLatin1String("L"))
        return QStringLiteral("Importe sobre Litros Vta");
    return {};
}

// Any other code, an empty one included, counts as "Normal".
QString TDatosBonificaciones::TextoTipoArticulo(const QString &Codigo)
{
    const QString c = Codigo.trimmed();
    if (c == QLatin1String("B"))
        return QStringLiteral("Barril");
    if (c == QLatin1String("S"))
        return QStringLiteral("Retornable");
    if (c == QLatin1String("N"))
        return QStringLiteral("No Retornable");
    return QStringLiteral("Normal");
}

QString TDatosBonificaciones::SqlLookupClientes()
{
    return QStringLiteral("SELECT C.CODIGO,\nC.NOMBRE, C.RAZONSOCIAL, C.NIF, C.LOCALIDAD, C.IDCLIENTES\nFROM CLIENTES C");
}

// The id offered is that of CARACTERISTICASARTICULO, the key through which kSqlReglas joins
// IDARTICULOVENTA. IVA comes along because AsignarArticuloVenta needs it for the companion.
QString TDatosBonificaciones::SqlLookupArticulosVenta()
{
    return QStringLiteral("SELECT A.CODIGOARTICULO,\nA.NOMBREARTICULO, A.IVA, A.IDCARACTERISTICASARTICULO\nFROM CARACTERISTICASARTICULO A");
}

// Here the id is that of ARTICULOS, as IDARTICULOBONIFICACION expects, and the type filter matches
// the 'V' given to new companions.
QString TDatosBonificaciones::SqlLookupArticulosBonificacion()
{
    return QStringLiteral("SELECT A.CODIGO,\nA.NOMBRE, A.IVA, A.IDARTICULOS\nFROM ARTICULOS A\nWHERE A.TIPOARTICULO = 'V'");
}
