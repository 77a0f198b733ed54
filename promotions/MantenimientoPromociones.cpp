/*
 * Carries out the maintenance of promotions: it lists and consults them, fills fields of the
 * record in edit, posts rows, makes copies for other customers and reprices gifts. The record and
 * its article rows live in the datasets of m_prom; the list, the consultation and a customer's
 * promotions are datasets held here. Queries are joined from SQL fragments, and the campaign or
 * filter last used is kept so that a new sort order applies to the same selection. Gift repricing
 * works on the rows of the open consultation, and duplication on the ticked rows of the customer's
 * promotions, so those must be loaded first.
 */
#include "promotions/MantenimientoPromociones.h"
#include "promotions/DatosPromociones.h"
#include "promotions/MensajesPromociones.h"
#include "core/Dialogos.h"
#include "core/ProcesoEnCurso.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/ErroresBD.h"
#include "db/FbCliente.h"
#include "db/Formatos.h"
#include "db/TnxIBDataSet.h"

#include <cmath>

using namespace MensajesPromociones;

namespace {
// The list of the promotion window: quantity promotions only.
const char *const kSqlLista =
    "SELECT PROMOCIONES.FECHA_INICIO, PROMOCIONES.FECHA_FIN, PROMOCIONES.IDPROMOCIONES, PROMOCIONES.NOMBRE, "
    "CLIENTES.CODIGO AS CODIGOCLIENTE, CLIENTES.NOMBRE AS NOMBRECLIENTE, PROMOCIONES.CAMPANIA, "
    "CAMPANIAS.NOMBRE AS NOMBRECAMPANIA, CAMPANIAS.CODIGO AS CODIGOCAMPANIA "
    "FROM PROMOCIONES "
    "INNER JOIN CAMPANIAS ON CAMPANIAS.IDCAMPANIAS = PROMOCIONES.CAMPANIA "
    "LEFT JOIN CLIENTES ON CLIENTES.IDCLIENTES = PROMOCIONES.CLIENTE "
    "WHERE PROMOCIONES.PROMOCION_TIPO = 'C' ";
// Goes straight after the text of sqlLista, which ends in a space with or without the campaign
// condition. Within one customer the promotion that ends last comes first.
const char *const kOrdenListaDefecto = "ORDER BY CLIENTES.CODIGO ASC, PROMOCIONES.FECHA_FIN DESC;";

// One row per promoted article and gift of the quantity promotions (or,
// for the open-promotion window, per promoted article of every type).
const char *const kSqlConsultaColumnas =
    "SELECT PROMOCIONES.IDPROMOCIONES, PROMOCIONES.CODIGO, PROMOCIONES.NOMBRE, PROMOCIONES.FECHA_INICIO, "
    "PROMOCIONES.FECHA_FIN, PROMOCIONES.PROMOCION_ACTIVA_SN, PROMOCIONES.CAMPANIA, PROMOCIONES.CLIENTE, "
    "PROMOCIONES.PROMOCION_TIPO, CAMPANIAS.CODIGO AS CODIGOCAMPANIA, CAMPANIAS.NOMBRE AS NOMBRECAMPANIA, "
    "CLIENTES.CODIGO AS CODIGOCLIENTE, CLIENTES.NOMBRE AS NOMBRECLIENTE, "
    "ARTICULOS.CODIGO AS CODIGOARTICULO, ARTICULOS.NOMBRE AS NOMBREARTICULO, PAP.CANTIDAD AS CANTIDADPROMOCIONADA";
// Starts with a comma because it continues the column list above. It may be added only together
// with kSqlConsultaTablasRegalo, which brings in the aliases AR and PAR; sqlConsulta adds both on
// the same flag.
const char *const kSqlConsultaColumnasRegalo =
    ", AR.CODIGO AS CODIGOARTICULOREGALO, AR.NOMBRE AS NOMBREARTICULOREGALO, AR.IDARTICULOS AS IDARTICULOREGALO, "
    "PAR.CANTIDAD AS CANTIDADREGALO, PAR.PRECIO, PAR.DESCUENTO";
// The customer is a left join because a generic promotion has CLIENTE null and an inner join would
// drop it. The promoted articles are an inner join, so a promotion without them gives no row here.
const char *const kSqlConsultaTablas =
    " FROM PROMOCIONES "
    "INNER JOIN CAMPANIAS ON CAMPANIAS.IDCAMPANIAS = PROMOCIONES.CAMPANIA "
    "LEFT JOIN CLIENTES ON CLIENTES.IDCLIENTES = PROMOCIONES.CLIENTE "
    "INNER JOIN PROMOCIONES_ARTICULOS_PROM PAP ON PAP.PROMOCION = PROMOCIONES.IDPROMOCIONES "
    "INNER JOIN ARTICULOS ON ARTICULOS.IDARTICULOS = PAP.ARTICULO ";
// Gifts are joined by promotion, not by promoted article, so the rows multiply: 2 promoted
// articles and 3 gifts give 6 rows, with each gift twice. The left joins keep a promotion without
// gifts, with its AR and PAR columns null.
const char *const kSqlConsultaTablasRegalo =
    "LEFT JOIN PROMOCIONES_ARTICULOS_REG PAR ON PAR.PROMOCION = PROMOCIONES.IDPROMOCIONES "
    "LEFT JOIN ARTICULOS AR ON AR.IDARTICULOS = PAR.ARTICULO ";
// The promotion id comes before the article code so that the rows of one promotion stay together
// when two share customer and end date. There is no closing semicolon because
// AbrirConsultaPromociones may add the gift code after it.
const char *const kOrdenConsultaDefecto =
    "ORDER BY CLIENTES.CODIGO, PROMOCIONES.FECHA_FIN DESC, PROMOCIONES.IDPROMOCIONES, ARTICULOS.CODIGO";

// Codes typed by the user are compared as text of their own length, so a
// code longer than the column is simply one that matches nothing.
const char *const kTexto = "CAST(:%1 AS VARCHAR(60))";

// The customer's own active promotions, of every type. Generic ones have CLIENTE null and do not
// satisfy the equality. AbrirPromocionesCliente reads these columns by name, so a renamed column
// or alias must be changed there and in the field definitions too.
const char *const kSqlPromocionesCliente =
    "SELECT P.IDPROMOCIONES, P.FECHA_INICIO, P.FECHA_FIN, P.CODIGO, P.NOMBRE, P.CAMPANIA, "
    "CA.NOMBRE AS NOMBRECAMPANIA, P.PROMOCION_TIPO, P.CANTIDAD_ARTICULO_PROMO, P.CANTIDAD_ARTICULO_REGALO, "
    "P.GRUPO_PROMOCION, P.ID_PROMOCIONES_MESES "
    "FROM PROMOCIONES P INNER JOIN CAMPANIAS CA ON CA.IDCAMPANIAS = P.CAMPANIA "
    "WHERE P.CLIENTE = :Cliente AND P.PROMOCION_ACTIVA_SN = 1 "
    "ORDER BY P.FECHA_FIN DESC, P.IDPROMOCIONES";

// The sortable columns of each list and what they sort on.
const QHash<QString, QString> &ordenLista()
{
    // The keys are upper case because ColumnaOrdenLista converts the field name before looking it
    // up. A column name cannot be bound as a parameter, so only the values of this map are put
    // into the ORDER BY text; a field missing here cannot be sorted on.
    static const QHash<QString, QString> m = {
        {QStringLiteral("CODIGOCAMPANIA"), QStringLiteral("CAMPANIAS.CODIGO")},
        {QStringLiteral("NOMBRECAMPANIA"), QStringLiteral("CAMPANIAS.NOMBRE")},
        {QStringLiteral("CODIGOCLIENTE"), QStringLiteral("CLIENTES.CODIGO")},
        {QStringLiteral("NOMBRECLIENTE"), QStringLiteral("CLIENTES.NOMBRE")},
        {QStringLiteral("FECHA_INICIO"), QStringLiteral("PROMOCIONES.FECHA_INICIO")},
        {QStringLiteral("FECHA_FIN"), QStringLiteral("PROMOCIONES.FECHA_FIN")},
        {QStringLiteral("IDPROMOCIONES"), QStringLiteral("PROMOCIONES.IDPROMOCIONES")},
        {QStringLiteral("NOMBRE"), QStringLiteral("PROMOCIONES.NOMBRE")},
        {QStringLiteral("CAMPANIA"), QStringLiteral("PROMOCIONES.CAMPANIA")}};
    return m;
}

// Starts from a copy of the list's map, which fits because both queries use the same table names
// for promotions, campaigns and customers. Working on a copy keeps the article columns out of the
// list's own map. It is built on the first call and the returned reference stays valid.
const QHash<QString, QString> &ordenConsulta()
{
    static const QHash<QString, QString> m = [] {
        QHash<QString, QString> r = ordenLista();
        r.insert(QStringLiteral("CODIGO"), QStringLiteral("PROMOCIONES.CODIGO"));
        r.insert(QStringLiteral("PROMOCION_ACTIVA_SN"), QStringLiteral("PROMOCIONES.PROMOCION_ACTIVA_SN"));
        r.insert(QStringLiteral("CODIGOARTICULO"), QStringLiteral("ARTICULOS.CODIGO"));
        r.insert(QStringLiteral("NOMBREARTICULO"), QStringLiteral("ARTICULOS.NOMBRE"));
        r.insert(QStringLiteral("CANTIDADPROMOCIONADA"), QStringLiteral("PAP.CANTIDAD"));
        r.insert(QStringLiteral("CODIGOARTICULOREGALO"), QStringLiteral("AR.CODIGO"));
        r.insert(QStringLiteral("NOMBREARTICULOREGALO"), QStringLiteral("AR.NOMBRE"));
        r.insert(QStringLiteral("CANTIDADREGALO"), QStringLiteral("PAR.CANTIDAD"));
        r.insert(QStringLiteral("PRECIO"), QStringLiteral("PAR.PRECIO"));
        r.insert(QStringLiteral("DESCUENTO"), QStringLiteral("PAR.DESCUENTO"));
        return r;
    }();
    return m;
}

// A group or calendar id below 1 means none.
QVariant idONulo(const QVariant &v)
{
    // Customer and tariff ids pass through here as well. Text that is not a number converts to 0
    // and so counts as none: 0, -1 and "abc" give null, while 7 gives 7.
    return (v.isNull() || !v.isValid() || v.toInt() < 1) ? QVariant() : QVariant(v.toInt());
}

// Called from the AntesDeAbrir hook of the three datasets held here, so that both date columns are
// shown the same way in each of them.
void fechas(TnxConjuntoDatos &d)
{
    for (const char *c : {"FECHA_INICIO", "FECHA_FIN"})
        d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::Fecha, -1, QString(), 0, 0, false, QString(), QString(), true);
}

// Common part of the Asignar methods. It stores the chosen id together with the code and name
// shown beside it, so the row does not go on showing the texts of the previous id. A null id
// blanks all three fields, whatever code and name were passed. Outside edit it returns false and
// changes nothing.
bool asignar(TnxConjuntoDatos &d, const char *campoId, const char *campoCodigo, const char *campoNombre,
             const QVariant &Id, const QVariant &Codigo, const QVariant &Nombre)
{
    if (!d.Editando())
        return false;
    d.SetValor(QString::fromLatin1(campoId), Id);
    // Code and name only accompany the id and may be locked against typing, so they are written
    // through EscribirSoloLectura, which lifts the lock for that one write.
    TMantenimientoPromociones::EscribirSoloLectura(d, QString::fromLatin1(campoCodigo), Id.isNull() ? QVariant() : Codigo);
    TMantenimientoPromociones::EscribirSoloLectura(d, QString::fromLatin1(campoNombre), Id.isNull() ? QVariant() : Nombre);
    return true;
}

// A post from a focus change or a side button: the refusal is told (the
// dataset tells the database's own) and the row stays in edit.
template <typename F>
void sinErrores(F f)
{
    Proteger(f);
}
}

// Prepares the datasets but opens none. RxPromocionesCliente gets no connection because its rows
// live in memory and are put there by AbrirPromocionesCliente.
TMantenimientoPromociones::TMantenimientoPromociones(TDatos &datos)
    : qListaPromociones(QStringLiteral("qListaPromociones"), &datos.sesion().BaseDatosTesela8),
      RxPromocionesCliente(QStringLiteral("RxPromocionesCliente")),
      qConsultaPromociones(QStringLiteral("qConsultaPromociones"), &datos.sesion().BaseDatosTesela8),
      m_datos(datos), m_prom(std::make_unique<TDatosPromociones>(datos))
{
    qListaPromociones.AntesDeAbrir = [](TnxConjuntoDatos &d) { fechas(d); };
    // The numbers of decimals are read from the company data when the hook runs, not when this
    // object is built, so a changed setting counts from the next opening.
    qConsultaPromociones.AntesDeAbrir = [this](TnxConjuntoDatos &d) {
        fechas(d);
        for (const char *c : {"PRECIO"})
            d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::Numero, -1, QString(), 0,
                         m_datos.empresa().DecimalesPrecio, true, QString(), QString(), true);
        for (const char *c : {"DESCUENTO"})
            d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::Numero, -1, QString(), 0,
                         m_datos.empresa().DecimalesPorcentaje, true, QString(), QString(), true);
    };

    // Apart from SELECCIONADA, which holds the user's tick, the fields carry the column names of
    // kSqlPromocionesCliente, because the rows are copied from that query by name.
    RxPromocionesCliente.DefinirCampo(QStringLiteral("SELECCIONADA"), TipoCampo::Entero16);
    RxPromocionesCliente.DefinirCampo(QStringLiteral("IDPROMOCIONES"), TipoCampo::Entero32);
    RxPromocionesCliente.DefinirCampo(QStringLiteral("FECHA_INICIO"), TipoCampo::FechaHora);
    RxPromocionesCliente.DefinirCampo(QStringLiteral("FECHA_FIN"), TipoCampo::FechaHora);
    RxPromocionesCliente.DefinirCampo(QStringLiteral("CODIGO"), TipoCampo::Texto);
    RxPromocionesCliente.DefinirCampo(QStringLiteral("NOMBRE"), TipoCampo::Texto);
    RxPromocionesCliente.DefinirCampo(QStringLiteral("CAMPANIA"), TipoCampo::Entero32);
    RxPromocionesCliente.DefinirCampo(QStringLiteral("NOMBRECAMPANIA"), TipoCampo::Texto);
    RxPromocionesCliente.DefinirCampo(QStringLiteral("PROMOCION_TIPO"), TipoCampo::Texto);
    RxPromocionesCliente.DefinirCampo(QStringLiteral("CANTIDAD_ARTICULO_PROMO"), TipoCampo::Doble);
    RxPromocionesCliente.DefinirCampo(QStringLiteral("CANTIDAD_ARTICULO_REGALO"), TipoCampo::Doble);
    RxPromocionesCliente.DefinirCampo(QStringLiteral("GRUPO_PROMOCION"), TipoCampo::Entero32);
    RxPromocionesCliente.DefinirCampo(QStringLiteral("ID_PROMOCIONES_MESES"), TipoCampo::Entero32);
    RxPromocionesCliente.setCasilla(QStringLiteral("SELECCIONADA"), true);
    // The user may change only the tick. The other fields stay as read because
    // DuplicarPromocionesCliente takes the data of the copies from them. AbrirPromocionesCliente
    // has to lift this lock field by field to fill the rows.
    RxPromocionesCliente.AntesDeAbrir = [](TnxConjuntoDatos &d) {
        fechas(d);
        for (const QString &c : d.NombresCampos())
            d.setSoloLectura(c, c != QLatin1String("SELECCIONADA"));
    };
}

TMantenimientoPromociones::~TMantenimientoPromociones() = default;

FbConexion &TMantenimientoPromociones::Conexion()
{
    return m_datos.sesion().BaseDatosTesela8;
}

// ---------------------------------------------------------------- list

QString TMantenimientoPromociones::sqlLista(int IdCampania) const
{
    // Campaign 0 stands for all campaigns: the condition is then left out, not compared with 0.
    // The result has no ORDER BY and ends in a space, ready for the caller to add one.
    QString sql = QString::fromLatin1(kSqlLista);
    if (IdCampania != 0)
        sql += QStringLiteral("AND PROMOCIONES.CAMPANIA = :IdCampania ");
    return sql;
}

// Remembers the campaign in m_campaniaLista so that OrdenarListaPromociones can read the same
// selection again. Without OrderByDefecto the query has no ORDER BY, and the order of the rows is
// up to the database.
void TMantenimientoPromociones::AbrirQueryListaPromocionesCampania(int IdCampania, bool OrderByDefecto)
{
    qListaPromociones.Cerrar();
    m_campaniaLista = IdCampania;
    qListaPromociones.setSql(sqlLista(IdCampania) + (OrderByDefecto ? QString::fromLatin1(kOrdenListaDefecto) : QString()));
    qListaPromociones.setParametro(QStringLiteral("IdCampania"), IdCampania);
    qListaPromociones.Abrir();
}

// Gives an empty text for a field that cannot be sorted on. Spaces and case do not matter: "
// nombre " finds NOMBRE and gives PROMOCIONES.NOMBRE.
QString TMantenimientoPromociones::ColumnaOrdenLista(const QString &Campo)
{
    return ordenLista().value(Campo.trimmed().toUpper());
}

// Reads the list again in the chosen order, for the campaign of the last opening. The field is
// checked before the dataset is closed, so an unknown one returns false and leaves the open list
// as it was.
bool TMantenimientoPromociones::OrdenarListaPromociones(const QString &Campo, bool Ascendente)
{
    const QString columna = ColumnaOrdenLista(Campo);
    if (columna.isEmpty())
        return false;
    qListaPromociones.Cerrar();
    // The id as last key gives rows with equal values a fixed order; without it they could change
    // places between two openings. NOMBRE descending becomes "ORDER BY PROMOCIONES.NOMBRE DESC,
    // PROMOCIONES.IDPROMOCIONES".
    qListaPromociones.setSql(sqlLista(m_campaniaLista) + QStringLiteral("ORDER BY ") + columna
                             + (Ascendente ? QStringLiteral(" ASC") : QStringLiteral(" DESC"))
                             + QStringLiteral(", PROMOCIONES.IDPROMOCIONES"));
    qListaPromociones.setParametro(QStringLiteral("IdCampania"), m_campaniaLista);
    qListaPromociones.Abrir();
    return true;
}

// Puts the list on the given promotion. It looks through the rows already read and, with LeerMas,
// fetches further blocks until the promotion turns up or no rows are left. On a closed list, id 0
// or a promotion not found it returns false without moving the current row.
bool TMantenimientoPromociones::LocalizarEnLista(int IdPromocion, bool LeerMas)
{
    if (!qListaPromociones.Activo() || IdPromocion == 0)
        return false;
    const int c = qListaPromociones.IndiceCampo(QStringLiteral("IDPROMOCIONES"));
    int desde = 0;
    for (;;) {
        for (int i = desde; i < qListaPromociones.NumFilas(); ++i)
            if (qListaPromociones.Valor(i, c).toInt() == IdPromocion)
                return qListaPromociones.IrA(i);
        // The next pass looks only at rows not yet checked: after 200 rows without a match it
        // starts at index 200. The search ends when reading on is not allowed, nothing is left, or
        // a read brings no rows; the last case keeps the loop from running for ever.
        desde = qListaPromociones.NumFilas();
        if (!LeerMas || !qListaPromociones.QuedanFilas() || qListaPromociones.LeerMas(ConsultaBusqueda::kBloque * 5) == 0)
            return false;
    }
}

// Campaign and id both come from the list row, because m_campaniaLista is 0 when the list covers
// all campaigns.
void TMantenimientoPromociones::MostrarPromocionLista()
{
    TnxConjuntoDatos &l = qListaPromociones;
    if (!l.Activo() || l.FilaActual() < 0)
        return;
    MostrarPromocion(l.Valor(QStringLiteral("CAMPANIA")).toInt(), l.Valor(QStringLiteral("IDPROMOCIONES")).toInt());
}

void TMantenimientoPromociones::MostrarPromocion(int Campania, int IdPromocion)
{
    // Only the promotion shown is read: a campaign may hold tens of
    // thousands of per-customer copies.
    TnxIBDataSet &p = m_prom->tPromociones;
    m_prom->AbrirPromocion(Campania, QStringLiteral("C"), IdPromocion);
    // The id is taken from the row that was really found. When there is none it is 0, and the
    // article datasets are opened for 0 so that they do not keep the rows of the promotion shown
    // before.
    const int actual = p.FilaActual() >= 0 ? p.Valor(QStringLiteral("IDPROMOCIONES")).toInt() : 0;
    m_prom->AbrirArticulosPromocionados(actual);
    m_prom->AbrirArticulosRegalados(actual);
}

// To be asked before moving to another promotion. Only the promotion row is looked at: an article
// row in edit does not stop the change, and GrabarPendientes is what posts those.
bool TMantenimientoPromociones::PuedeCambiarPromocion()
{
    if (!m_prom->tPromociones.Editando())
        return true;
    Aviso(TituloPromociones,
          QStringLiteral("\r\n") + ConfirmarOCancelarPromocion + QStringLiteral("\r\n") + AntesDeCambiarPromocion
              + QStringLiteral("\r\n"));
    return false;
}

// The copy is made in the database from the stored promotion, so changes still in edit would be
// missing from it. That is why an open dataset with no edit in progress is required.
bool TMantenimientoPromociones::PuedeDuplicarPromocion()
{
    if (m_prom->tPromociones.Activo() && !m_prom->tPromociones.Editando())
        return true;
    CajaInformacion(TituloPromociones, ConfirmarAntesDeDuplicar);
    return false;
}

// ---------------------------------------------------------------- record

bool TMantenimientoPromociones::AsignarCampania(const QVariant &Id, const QVariant &Codigo, const QVariant &Nombre)
{
    return asignar(m_prom->tPromociones, "CAMPANIA", "CODIGOCAMPANIA", "NOMBRECAMPANIA", Id, Codigo, Nombre);
}

bool TMantenimientoPromociones::AsignarCliente(const QVariant &Id, const QVariant &Codigo, const QVariant &Nombre)
{
    // Generic is CLIENTE null: the matching never takes 0 for "any customer".
    const QVariant id = (Id.isNull() || !Id.isValid() || Id.toInt() == 0) ? QVariant() : QVariant(Id.toInt());
    return asignar(m_prom->tPromociones, "CLIENTE", "CODIGOCLIENTE", "NOMBRECLIENTE", id, Codigo, Nombre);
}

// Lets the program write a field that is locked for the user. The lock is put back to what it was,
// also when SetValor throws, so a field that was writable stays writable. A field the dataset does
// not have is skipped without an error.
void TMantenimientoPromociones::EscribirSoloLectura(TnxConjuntoDatos &d, const QString &campo, const QVariant &v)
{
    if (!d.EsCampoValido(campo))
        return;
    const bool soloLectura = d.SoloLectura(d.IndiceCampo(campo));
    d.setSoloLectura(campo, false);
    try {
        d.SetValor(campo, v);
    } catch (...) {
        d.setSoloLectura(campo, soloLectura);
        throw;
    }
    d.setSoloLectura(campo, soloLectura);
}

// Brings a calendar into the promotion in edit: its id, code and name, and two values for each
// month. The calendar is read before the first write, so a false result (no edit, id below 1,
// calendar not found) leaves the promotion untouched.
bool TMantenimientoPromociones::CopiarCalendario(int IdPromocionesMeses)
{
    static const char *const meses[] = {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO",
                                        "AGOSTO", "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
    TnxIBDataSet &p = m_prom->tPromociones;
    if (!p.Editando() || IdPromocionesMeses < 1)
        return false;
    // The values are read back by position, so this order and the loop below must match. CODIGO is
    // 0 and NOMBRE is 1, then come pairs: ENERO 2 and VENTAS_ENERO 3, up to DICIEMBRE 24 and
    // VENTAS_DICIEMBRE 25.
    QString columnas = QStringLiteral("CODIGO, NOMBRE");
    for (const char *m : meses)
        columnas += QStringLiteral(", %1, VENTAS_%1").arg(QLatin1String(m));
    FbSentencia q(Conexion(), QStringLiteral("SELECT %1 FROM PROMOCIONES_MESES WHERE IDPROMOCIONES_MESES = :Id").arg(columnas));
    q.setParametro(QStringLiteral("Id"), IdPromocionesMeses);
    q.abrir();
    if (!q.siguiente())
        return false;
    p.SetValor(QStringLiteral("ID_PROMOCIONES_MESES"), IdPromocionesMeses);
    EscribirSoloLectura(p, QStringLiteral("CODIGOPROMOCIONES_MESES"), q.valor(0));
    EscribirSoloLectura(p, QStringLiteral("NOMBREPROMOCIONES_MESES"), q.valor(1));
    int c = 2;
    for (const char *m : meses) {
        EscribirSoloLectura(p, QString::fromLatin1(m), q.valor(c++));
        EscribirSoloLectura(p, QStringLiteral("VENTAS_") + QLatin1String(m), q.valor(c++));
    }
    q.cerrar();
    return true;
}

// A group id below 1 is turned into null first, so asignar also blanks the group's code and name.
bool TMantenimientoPromociones::AsignarGrupoPromocion(const QVariant &Id, const QVariant &Codigo, const QVariant &Nombre)
{
    return asignar(m_prom->tPromociones, "GRUPO_PROMOCION", "CODIGOGRUPOPROMOCION", "NOMBREGRUPOPROMOCION", idONulo(Id),
                   Codigo, Nombre);
}

bool TMantenimientoPromociones::AsignarArticuloPromocionado(const QVariant &Id, const QVariant &Codigo, const QVariant &Nombre)
{
    return asignar(m_prom->tArticulosPromocionados, "ARTICULO", "CODIGOARTICULO", "NOMBREARTICULO", Id, Codigo, Nombre);
}

bool TMantenimientoPromociones::AsignarArticuloRegalado(const QVariant &Id, const QVariant &Codigo, const QVariant &Nombre)
{
    return asignar(m_prom->tArticulosRegalados, "ARTICULO", "CODIGOARTICULO", "NOMBREARTICULO", Id, Codigo, Nombre);
}

// Without an edit in progress there is nothing to post. After a refusal the row is still in edit,
// and that is how a caller can tell that the post did not go through.
void TMantenimientoPromociones::GrabarPromocionSinErrores()
{
    if (m_prom->tPromociones.Editando())
        sinErrores([&] { m_prom->tPromociones.Post(); });
}

void TMantenimientoPromociones::GrabarArticuloPromocionadoSinErrores()
{
    if (m_prom->tArticulosPromocionados.Editando())
        sinErrores([&] { m_prom->tArticulosPromocionados.Post(); });
}

void TMantenimientoPromociones::GrabarRegaloSinErrores()
{
    if (m_prom->tArticulosRegalados.Editando())
        sinErrores([&] { m_prom->tArticulosRegalados.Post(); });
}

// Each post is guarded separately, so a refused promoted article does not keep the gift from being
// posted. The promotion row itself is not posted here.
void TMantenimientoPromociones::GrabarPendientes()
{
    GrabarArticuloPromocionadoSinErrores();
    GrabarRegaloSinErrores();
}

// Posts the promoted article and then carries its OBSERVACIONES over to the promotion, so the text
// last confirmed on an article row replaces the promotion's own.
void TMantenimientoPromociones::ConfirmarArticuloPromocionado()
{
    TnxIBDataSet &a = m_prom->tArticulosPromocionados;
    GrabarArticuloPromocionadoSinErrores();
    TnxIBDataSet &p = m_prom->tPromociones;
    // A row still in edit was refused, and its notes must not reach the promotion. Both datasets
    // also need a current row, one to read from and one to write to.
    if (a.Editando() || !a.Activo() || a.FilaActual() < 0 || !p.Activo() || p.FilaActual() < 0)
        return;
    const QVariant notas = a.Valor(QStringLiteral("OBSERVACIONES"));
    // Compared as text, so null and empty count as equal. Stopping here avoids a needless post,
    // which would rewrite the copies kept by every article row of the promotion.
    if (p.Valor(QStringLiteral("OBSERVACIONES")).toString() == notas.toString())
        return;
    sinErrores([&] {
        if (!p.Editando())
            p.Edit();
        p.SetValor(QStringLiteral("OBSERVACIONES"), notas);
        p.Post();
    });
}

// Posts the gift, then the promotion, and only then reads the list and the article rows again. The
// promotion's post is not wrapped in sinErrores as the gift's is, so a refusal leaves this method
// at once and nothing is read again over the row still in edit.
void TMantenimientoPromociones::ConfirmarPromocion()
{
    GrabarRegaloSinErrores();
    TnxIBDataSet &p = m_prom->tPromociones;
    if (p.Editando())
        p.Post();   // a refusal was told by the dataset and ends here
    const int id = p.Activo() && p.FilaActual() >= 0 ? p.Valor(QStringLiteral("IDPROMOCIONES")).toInt() : 0;
    {
        // The flag is up only while the list is read again. Its earlier value is put back on both
        // ways out, so a call made while the flag is already up does not lower it too soon.
        const bool antes = RefrescandoDatosListaPromociones;
        RefrescandoDatosListaPromociones = true;
        try {
            // Opens the list for all campaigns in the default order, which replaces any campaign
            // or sort order chosen before. A promotion of any campaign can thus appear after it is
            // confirmed.
            AbrirQueryListaPromocionesCampania(0, true);
            // On the promotion when it is among the rows read: the list is
            // not read to its end for it.
            LocalizarEnLista(id, false);
        } catch (...) {
            RefrescandoDatosListaPromociones = antes;
            throw;
        }
        RefrescandoDatosListaPromociones = antes;
    }
    // Posting the promotion rewrote the flag, dates and customer kept on its article rows, so the
    // rows in memory are out of date and are read again. With id 0 there is no promotion and the
    // article datasets stay as they are.
    if (id != 0) {
        m_prom->AbrirArticulosPromocionados(id);
        m_prom->AbrirArticulosRegalados(id);
    }
}

// ---------------------------------------------------------------- statistics

void TMantenimientoPromociones::regenerar(const QString &sql, const QString &parametro, int valor)
{
    // Work pending on the connection is committed first, so it stays stored even if the procedure
    // fails. The last commit stores what the procedure did; an error in it goes to the caller
    // before that commit is reached.
    FbConexion &c = Conexion();
    if (c.transaccionActiva())
        c.commitAutomatico();
    FbSentencia p(c, sql);
    p.setParametro(parametro, valor);
    p.ejecutar();
    c.commitAutomatico();
}

void TMantenimientoPromociones::RegenerarCampania(int IdCampania)
{
    regenerar(QStringLiteral("EXECUTE PROCEDURE PR_REGENERAR_ACUM_CAMPANIA (:PARCAMPANIA)"), QStringLiteral("PARCAMPANIA"),
              IdCampania);
}

void TMantenimientoPromociones::RegenerarPromocion(int IdPromocion)
{
    regenerar(QStringLiteral("EXECUTE PROCEDURE PR_REGENERAR_ACUM_PROMOCION (:PARPROMOCION)"), QStringLiteral("PARPROMOCION"),
              IdPromocion);
}

// ---------------------------------------------------------------- copies

int TMantenimientoPromociones::Duplicar_Promocion(int IDPromocionOriginal, int Campania, int Promocion_activa,
                                                  const QString &Codigo, const QString &Nombre, const QVariant &Cliente,
                                                  const QDateTime &FechaInicio, const QDateTime &FechaFin,
                                                  const QString &PromocionTipo, double CantidadPromocion,
                                                  double CantidadRegalo, const QVariant &GrupoPromocion,
                                                  const QVariant &IdPromocionMes)
{
    // Returns the id of the new promotion, or 0 after the error has been shown. Since a failure
    // comes back as 0 and not as an exception, DuplicarPromocionesCliente can go on with the next
    // customer.
    FbConexion &c = Conexion();
    try {
        // Earlier work is committed before the unit begins, so undoing a failed copy cannot take
        // that work with it.
        if (c.transaccionActiva())
            c.commitAutomatico();
        // The copy and what the procedure leaves as the original had it
        // (type, quantities, group, calendar) go together or not at all.
        UnidadTrabajo u(c);
        // Prepared once: a customer duplication makes thousands of copies.
        if (!m_duplicar)
            m_duplicar = std::make_unique<FbSentencia>(c, QStringLiteral(
                "EXECUTE PROCEDURE PR_DUPLICAR_PROMOCION (:PARPROMOCIONORIGINAL, :PARCAMPANIA, :PARCODIGO, :PARNOMBRE, "
                ":PARCLIENTE, :PARFECHAINICIO, :PARFECHAFIN, :PARPROMOCION_ACTIVA, :PARUSUARIO)"));
        // Kept between calls like m_duplicar. Both statements hold the values of the previous
        // copy, so each parameter has to be set again on every call.
        if (!m_ajustarCopia)
            m_ajustarCopia = std::make_unique<FbSentencia>(c, QStringLiteral(
                "UPDATE PROMOCIONES SET PROMOCION_TIPO = :Tipo, CANTIDAD_ARTICULO_PROMO = :CantidadPromocion, "
                "CANTIDAD_ARTICULO_REGALO = :CantidadRegalo, GRUPO_PROMOCION = :Grupo, ID_PROMOCIONES_MESES = :Mes "
                "WHERE IDPROMOCIONES = :Promocion"));
        FbSentencia &p = *m_duplicar;
        p.setParametro(QStringLiteral("PARPROMOCIONORIGINAL"), IDPromocionOriginal);
        p.setParametro(QStringLiteral("PARCAMPANIA"), Campania);
        p.setParametro(QStringLiteral("PARCODIGO"), Codigo);
        p.setParametro(QStringLiteral("PARNOMBRE"), Nombre);
        // A customer id below 1 is passed as null, which makes the copy a generic promotion.
        p.setParametro(QStringLiteral("PARCLIENTE"), idONulo(Cliente));
        p.setParametro(QStringLiteral("PARFECHAINICIO"), FechaInicio);
        p.setParametro(QStringLiteral("PARFECHAFIN"), FechaFin);
        p.setParametro(QStringLiteral("PARPROMOCION_ACTIVA"), Promocion_activa);
        p.setParametro(QStringLiteral("PARUSUARIO"), m_datos.IdUsuarioConectado());
        p.ejecutar();
        // The procedure's first output value is the id of the copy. The update below finds its row
        // by it, so it can run only after the procedure.
        const int nueva = p.valor(0).toInt();
        FbSentencia &a = *m_ajustarCopia;
        // A blank type is stored as null, not as an empty text; otherwise the type is stored
        // without surrounding spaces.
        a.setParametro(QStringLiteral("Tipo"), PromocionTipo.trimmed().isEmpty() ? QVariant() : QVariant(PromocionTipo.trimmed()));
        a.setParametro(QStringLiteral("CantidadPromocion"), CantidadPromocion);
        a.setParametro(QStringLiteral("CantidadRegalo"), CantidadRegalo);
        a.setParametro(QStringLiteral("Grupo"), idONulo(GrupoPromocion));
        a.setParametro(QStringLiteral("Mes"), idONulo(IdPromocionMes));
        a.setParametro(QStringLiteral("Promocion"), nueva);
        a.ejecutar();
        u.confirmar();
        return nueva;
    } catch (const std::exception &e) {
        CajaError(TituloPromociones, ErrorDuplicarPromocion + TextoExcepcion(e));
        return 0;
    }
}

// Replaces the rows in memory with the customer's active promotions, all of them ticked, and ends
// on the first row. Ticks from an earlier load are lost.
void TMantenimientoPromociones::AbrirPromocionesCliente(int IdCliente)
{
    if (!RxPromocionesCliente.Activo())
        RxPromocionesCliente.Abrir();
    RxPromocionesCliente.Vaciar();
    FbSentencia q(Conexion(), QString::fromLatin1(kSqlPromocionesCliente));
    q.setParametro(QStringLiteral("Cliente"), IdCliente);
    q.abrir();
    TnxRxMemoryData &r = RxPromocionesCliente;
    while (q.siguiente()) {
        r.Append();
        r.SetValor(QStringLiteral("SELECCIONADA"), 1);
        for (const char *c : {"IDPROMOCIONES", "FECHA_INICIO", "FECHA_FIN", "CODIGO", "NOMBRE", "CAMPANIA", "NOMBRECAMPANIA",
                              "PROMOCION_TIPO", "CANTIDAD_ARTICULO_PROMO", "CANTIDAD_ARTICULO_REGALO"}) {
            const QString campo = QString::fromLatin1(c);
            // The opening hook locked every field except the tick, so each field is unlocked for
            // its value and locked again at once.
            r.setSoloLectura(campo, false);
            r.SetValor(campo, q.valor(campo));
            r.setSoloLectura(campo, true);
        }
        // Group and calendar ids of 0 or less become null already here, so the copies made from
        // these rows carry null and not a 0 that points to no record.
        for (const char *c : {"GRUPO_PROMOCION", "ID_PROMOCIONES_MESES"}) {
            const QString campo = QString::fromLatin1(c);
            r.setSoloLectura(campo, false);
            r.SetValor(campo, idONulo(q.valor(campo)));
            r.setSoloLectura(campo, true);
        }
        r.Post();
    }
    q.cerrar();
    r.Primero();
}

// Gives the lowest and highest customer code. Without customers the query still returns one row,
// with nulls, so both texts come out empty.
QPair<QString, QString> TMantenimientoPromociones::PrimerYUltimoCliente()
{
    FbSentencia q(Conexion(), QStringLiteral("SELECT MIN(CODIGO), MAX(CODIGO) FROM CLIENTES"));
    q.abrir();
    QPair<QString, QString> r;
    if (q.siguiente())
        r = {q.valor(0).toString(), q.valor(1).toString()};
    q.cerrar();
    return r;
}

QList<int> TMantenimientoPromociones::ClientesDestino(const QString &ClienteDesde, const QString &ClienteHasta,
                                                      const QVariant &Grupo)
{
    // A valid group decides the customers alone, and the code range is then ignored. Without one
    // the customers are those with codes from ClienteDesde to ClienteHasta, both included.
    const bool porGrupo = !idONulo(Grupo).isNull();
    FbSentencia q(Conexion(), porGrupo
        ? QStringLiteral("SELECT IDCLIENTES FROM CLIENTES WHERE PROMOCIONES_GRUPOS_ID = :Grupo ORDER BY IDCLIENTES")
        : QStringLiteral("SELECT IDCLIENTES FROM CLIENTES WHERE CODIGO BETWEEN %1 AND %2 ORDER BY IDCLIENTES")
              .arg(QString::fromLatin1(kTexto).arg(QStringLiteral("Desde")),
                   QString::fromLatin1(kTexto).arg(QStringLiteral("Hasta"))));
    if (porGrupo) {
        q.setParametro(QStringLiteral("Grupo"), idONulo(Grupo));
    } else {
        q.setParametro(QStringLiteral("Desde"), ClienteDesde);
        q.setParametro(QStringLiteral("Hasta"), ClienteHasta);
    }
    // The ids are gathered in a list and the statement is closed before anything is copied.
    // Duplicar_Promocion commits on this same connection, and a commit could end a query still
    // being read.
    QList<int> r;
    q.abrir();
    while (q.siguiente())
        r << int(q.entero(0));
    q.cerrar();
    return r;
}

// Copies each ticked promotion to each target customer except the one it comes from. The result is
// the id of the last copy made, or 0 when there was none. Every copy is a unit of work of its own,
// so those made before a cancellation or a failure stay stored.
int TMantenimientoPromociones::DuplicarPromocionesCliente(int ClienteOrigen, const QString &ClienteDesde,
                                                          const QString &ClienteHasta, const QVariant &Grupo)
{
    TnxRxMemoryData &r = RxPromocionesCliente;
    if (!r.Activo() || r.Vacio())
        return 0;
    // A tick changed just before the call may still be in edit; posting the row makes the change
    // count.
    if (r.Editando())
        r.Post();
    struct Origen {
        int id, campania;
        QString codigo, nombre, tipo;
        QDateTime inicio, fin;
        double cantidadPromocion, cantidadRegalo;
        QVariant grupo, mes;
    };
    // The ticked rows are taken into plain values before the first copy, so the long run does not
    // depend on the state or current row of the dataset.
    QList<Origen> origenes;
    auto v = [&](int fila, const char *c) { return r.Valor(fila, r.IndiceCampo(QString::fromLatin1(c))); };
    for (int i = 0; i < r.NumFilas(); ++i)
        if (v(i, "SELECCIONADA").toInt() == 1)
            origenes << Origen{v(i, "IDPROMOCIONES").toInt(), v(i, "CAMPANIA").toInt(), v(i, "CODIGO").toString(),
                               v(i, "NOMBRE").toString(), v(i, "PROMOCION_TIPO").toString(),
                               v(i, "FECHA_INICIO").toDateTime(), v(i, "FECHA_FIN").toDateTime(),
                               v(i, "CANTIDAD_ARTICULO_PROMO").toDouble(), v(i, "CANTIDAD_ARTICULO_REGALO").toDouble(),
                               v(i, "GRUPO_PROMOCION"), v(i, "ID_PROMOCIONES_MESES")};
    const QList<int> clientes = ClientesDestino(ClienteDesde, ClienteHasta, Grupo);
    int ultimo = 0;
    // 3 ticked promotions and 200 customers give 600 steps. The customer of origin is skipped but
    // still takes its step, so the count reaches the total.
    Progreso progreso(DuplicandoPromociones, int(origenes.size() * clientes.size()));
    for (const Origen &o : origenes)
        for (int cliente : clientes) {
            if (!progreso.continuar())
                return ultimo;
            if (cliente != ClienteOrigen) {
                // The copies are created active. A group given as target also becomes the group of
                // each copy; without one the copy keeps the original's. The other values come from
                // the ticked row.
                const int id = Duplicar_Promocion(o.id, o.campania, 1, o.codigo, o.nombre, cliente, o.inicio, o.fin, o.tipo,
                                                  o.cantidadPromocion, o.cantidadRegalo,
                                                  idONulo(Grupo).isNull() ? o.grupo : Grupo, o.mes);
                // A failed copy gives 0 and has already been told, so the last good id is kept and
                // the loop goes on.
                if (id != 0)
                    ultimo = id;
            }
            progreso.paso();
        }
    return ultimo;
}

// ---------------------------------------------------------------- consultation

QString TMantenimientoPromociones::sqlConsulta(const FiltroConsultaPromociones &f) const
{
    using T = FiltroConsultaPromociones::Tipo;
    // The name replaces the marker in kTexto and gives CAST(:Desde AS VARCHAR(60)). The names must
    // be the same as the keys of m_parametrosConsulta.
    const QString desde = QString::fromLatin1(kTexto).arg(QStringLiteral("Desde"));
    const QString hasta = QString::fromLatin1(kTexto).arg(QStringLiteral("Hasta"));
    // This one flag decides the gift columns, the gift joins and the type condition together. With
    // gifts only type 'C' is listed, without them every type. "WHERE 1 = 1" changes no result; it
    // lets each filter below start with AND.
    const bool regalos = !f.SinRegalosTodosLosTipos;
    QString sql = QString::fromLatin1(kSqlConsultaColumnas)
        + (regalos ? QString::fromLatin1(kSqlConsultaColumnasRegalo) : QString()) + QString::fromLatin1(kSqlConsultaTablas)
        + (regalos ? QString::fromLatin1(kSqlConsultaTablasRegalo) : QString())
        + (regalos ? QStringLiteral("WHERE PROMOCIONES.PROMOCION_TIPO = 'C' ") : QStringLiteral("WHERE 1 = 1 "));
    if (f.SoloActivas)
        sql += QStringLiteral("AND PROMOCIONES.PROMOCION_ACTIVA_SN = 1 ");
    switch (f.tipo) {
    case T::Todas:
        break;
    case T::Genericas:
        // Null and 0 both count as no customer here, so rows stored either way are listed as
        // generic.
        sql += QStringLiteral("AND (PROMOCIONES.CLIENTE IS NULL OR PROMOCIONES.CLIENTE = 0) ");
        break;
    // Generic promotions drop out of this filter by themselves: their customer code is null, and a
    // null is not between two values.
    case T::EspecificasCliente:
        sql += QStringLiteral("AND CLIENTES.CODIGO BETWEEN %1 AND %2 ").arg(desde, hasta);
        break;
    case T::ArticuloPromocionado:
        sql += QStringLiteral("AND ARTICULOS.CODIGO BETWEEN %1 AND %2 ").arg(desde, hasta);
        break;
    // The gift filter needs the alias AR, which exists only when the gifts are joined; otherwise
    // the choice adds no condition. When it applies, promotions without gifts drop out because
    // their gift code is null.
    case T::ArticuloRegalado:
        if (regalos)
            sql += QStringLiteral("AND AR.CODIGO BETWEEN %1 AND %2 ").arg(desde, hasta);
        break;
    }
    if (!f.TodasCampanias)
        sql += QStringLiteral("AND CAMPANIAS.CODIGO = %1 ").arg(QString::fromLatin1(kTexto).arg(QStringLiteral("CodigoCampania")));
    if (!f.TodasFechasInicio)
        sql += QStringLiteral("AND PROMOCIONES.FECHA_INICIO BETWEEN :InicioDesde AND :InicioHasta ");
    if (!f.TodasFechasFin)
        sql += QStringLiteral("AND PROMOCIONES.FECHA_FIN BETWEEN :FinDesde AND :FinHasta ");
    return sql;
}

// The SQL without its ORDER BY and the parameter values are kept, so OrdenarConsultaPromociones
// can run the same filter in another order without being given it again.
void TMantenimientoPromociones::AbrirConsultaPromociones(const FiltroConsultaPromociones &f)
{
    m_sqlConsulta = sqlConsulta(f);
    // An empty upper code means a single one: Desde "A10" with Hasta empty looks for codes from
    // "A10" to "A10".
    const QString hasta = f.Hasta.isEmpty() ? f.Desde : f.Hasta;
    // The upper dates run to the end of their day. With InicioHasta on 31 March, a promotion
    // starting that day at 18:00 is included; with 00:00 it would be left out.
    auto finDia = [](const QDate &d) { return QDateTime(d, QTime(23, 59, 59)); };
    auto inicioDia = [](const QDate &d) { return QDateTime(d, QTime(0, 0)); };
    // Every value is set, also those whose filter is off; sqlConsulta alone decides which of these
    // names appear in the text.
    m_parametrosConsulta = {{QStringLiteral("Desde"), f.Desde},
                            {QStringLiteral("Hasta"), hasta},
                            {QStringLiteral("CodigoCampania"), f.CodigoCampania},
                            {QStringLiteral("InicioDesde"), inicioDia(f.InicioDesde)},
                            {QStringLiteral("InicioHasta"), finDia(f.InicioHasta)},
                            {QStringLiteral("FinDesde"), inicioDia(f.FinDesde)},
                            {QStringLiteral("FinHasta"), finDia(f.FinHasta)}};
    qConsultaPromociones.Cerrar();
    // The gift code can be a sort key only when the gift tables are joined, so it is left out for
    // the consultation without gifts.
    qConsultaPromociones.setSql(m_sqlConsulta + QString::fromLatin1(kOrdenConsultaDefecto)
                                + (f.SinRegalosTodosLosTipos ? QString() : QStringLiteral(", AR.CODIGO")));
    for (auto it = m_parametrosConsulta.cbegin(); it != m_parametrosConsulta.cend(); ++it)
        qConsultaPromociones.setParametro(it.key(), it.value());
    qConsultaPromociones.Abrir();
}

QString TMantenimientoPromociones::ColumnaOrdenConsulta(const QString &Campo)
{
    return ordenConsulta().value(Campo.trimmed().toUpper());
}

// Runs the last consultation again in the chosen order. It returns false, with the rows left as
// they are, when the field cannot be sorted on or no consultation has been opened yet.
bool TMantenimientoPromociones::OrdenarConsultaPromociones(const QString &Campo, bool Ascendente)
{
    const QString columna = ColumnaOrdenConsulta(Campo);
    if (columna.isEmpty() || m_sqlConsulta.isEmpty())
        return false;
    qConsultaPromociones.Cerrar();
    qConsultaPromociones.setSql(m_sqlConsulta + QStringLiteral("ORDER BY ") + columna
                                + (Ascendente ? QStringLiteral(" ASC") : QStringLiteral(" DESC")));
    for (auto it = m_parametrosConsulta.cbegin(); it != m_parametrosConsulta.cend(); ++it)
        qConsultaPromociones.setParametro(it.key(), it.value());
    qConsultaPromociones.Abrir();
    return true;
}

// ---------------------------------------------------------------- gift prices

QString TMantenimientoPromociones::ErrorCambioPrecio(const CambioPrecioRegalos &c)
{
    double v = 0;
    // The price text is checked only when it will be used; with tariff prices it may be empty or
    // anything else. Infinite values and NaN are refused although they may read as numbers.
    if (c.PrecioManual && (!Formatos::LeerNumero(c.Precio, &v) || !std::isfinite(v)))
        return PrecioNoValido;
    if (!Formatos::LeerNumero(c.Dto, &v) || !std::isfinite(v))
        return DescuentoNoValido;
    // Both limits are allowed: 0 and 100 pass, 100.5 is refused. NaN has to be caught before this
    // line, since it is neither below 0 nor above 100.
    if (v < 0 || v > 100)
        return DescuentoFueraDeRango;
    return QString();
}

double TMantenimientoPromociones::precioTarifa(int Tarifa, int Articulo)
{
    // The first interval of the article in that tariff: the price of one unit.
    FbSentencia q(Conexion(), QStringLiteral(
        "SELECT FIRST 1 I.IMPORTEVENTA FROM INTERVALOSTARIFASARTICULOS I "
        "INNER JOIN TARIFASARTICULOS T ON T.IDTARIFASARTICULOS = I.TARIFAARTICULO AND T.ARTICULO = I.ARTICULO "
        "AND T.TARIFA = I.TARIFA "
        "WHERE I.ARTICULO = :Articulo AND I.TARIFA = :Tarifa ORDER BY I.DESDE, I.IDINTERVALOSTARIFASARTICULOS"));
    q.setParametro(QStringLiteral("Articulo"), Articulo);
    q.setParametro(QStringLiteral("Tarifa"), Tarifa);
    q.abrir();
    // Stays 0 when the article has no interval in the tariff, and the caller then stores 0 as the
    // gift's price.
    double r = 0;
    if (q.siguiente())
        r = q.doble(0);
    q.cerrar();
    return r;
}

// Asks the database's own price search for the price of the article for this customer at the
// present moment, and takes its first output value.
double TMantenimientoPromociones::precioCliente(int Cliente, int Articulo)
{
    FbSentencia p(Conexion(), QStringLiteral(
        "EXECUTE PROCEDURE PRBUSCARPRECIOVENTA (:PARCLIENTE, :PARARTICULO, 1, :PARFECHA, 0)"));
    p.setParametro(QStringLiteral("PARCLIENTE"), Cliente);
    p.setParametro(QStringLiteral("PARARTICULO"), Articulo);
    p.setParametro(QStringLiteral("PARFECHA"), Reloj::ahora());
    p.ejecutar();
    return p.doble(0);
}

// Sets price and discount on the gifts in the rows of the open consultation. Entries that fail
// ErrorCambioPrecio are told and return false before anything is written; a closed or empty
// consultation returns false without a message. The consultation is not reopened here, so its rows
// keep the old prices until it is read again.
bool TMantenimientoPromociones::CambiarPrecioRegalos(const CambioPrecioRegalos &c,
                                                     const std::function<void(int, const QString &)> &avance)
{
    const QString error = ErrorCambioPrecio(c);
    if (!error.isEmpty()) {
        Aviso(TituloCambioPrecios, error);
        return false;
    }
    TnxConjuntoDatos &q = qConsultaPromociones;
    if (!q.Activo() || q.Vacio())
        return false;
    double precio = 0, dto = 0;
    Formatos::LeerNumero(c.Precio, &precio);
    Formatos::LeerNumero(c.Dto, &dto);
    // Without a valid tariff id, tariff 1 is used.
    const int tarifaElegida = idONulo(c.Tarifa).isNull() ? 1 : c.Tarifa.toInt();
    const int cPromocion = q.IndiceCampo(QStringLiteral("IDPROMOCIONES"));
    const int cArticulo = q.IndiceCampo(QStringLiteral("IDARTICULOREGALO"));
    const int cCliente = q.IndiceCampo(QStringLiteral("CLIENTE"));
    const int cNombre = q.IndiceCampo(QStringLiteral("NOMBREARTICULOREGALO"));
    FbConexion &cx = Conexion();
    if (cx.transaccionActiva())
        cx.commitAutomatico();
    // Every price or none: a failure halfway leaves them all as they were.
    UnidadTrabajo u(cx);
    try {
        // Finds gift rows by promotion and article. The consultation repeats a gift once for each
        // promoted article, so the same update can run several times; the last run decides the
        // stored price.
        FbSentencia up(cx, QStringLiteral(
            "UPDATE PROMOCIONES_ARTICULOS_REG SET PRECIO = :Precio, DESCUENTO = :Dto "
            "WHERE ARTICULO = :Articulo AND PROMOCION = :Promocion"));
        for (int i = 0; i < q.NumFilas(); ++i) {
            if (q.EsNulo(i, cArticulo))
                continue;   // a promotion without gifts
            const int articulo = q.Valor(i, cArticulo).toInt();
            // The progress function is optional. It gets the row index, counted from 0, and the
            // gift's name before the price is looked up; skipped rows are not reported, so the
            // indexes may have gaps.
            if (avance)
                avance(i, q.Valor(i, cNombre).toString());
            double p = precio;
            // A manual price goes to every gift as typed. Otherwise, with TarifaCliente, a
            // promotion of customer 12 takes the price of customer 12, while a generic one, having
            // no customer, falls back to the chosen tariff. Without TarifaCliente all of them use
            // the tariff.
            if (!c.PrecioManual) {
                const int cliente = q.EsNulo(i, cCliente) ? 0 : q.Valor(i, cCliente).toInt();
                p = (c.TarifaCliente && cliente != 0) ? precioCliente(cliente, articulo) : precioTarifa(tarifaElegida, articulo);
            }
            up.setParametro(QStringLiteral("Precio"), p);
            up.setParametro(QStringLiteral("Dto"), dto);
            up.setParametro(QStringLiteral("Articulo"), articulo);
            up.setParametro(QStringLiteral("Promocion"), q.Valor(i, cPromocion));
            up.ejecutar();
        }
        u.confirmar();
    } catch (...) {
        u.deshacer();
        TratarErrorBaseDatos(std::current_exception());
    }
    return true;
}

// ---------------------------------------------------------------- lookups

QString TMantenimientoPromociones::SqlLookupCampanias()
{
    // Lists all campaigns, with TERMINADA_SN as a column and not as a filter.
    return QStringLiteral("SELECT C.CODIGO,\nC.NOMBRE, C.TERMINADA_SN, C.IDCAMPANIAS\nFROM CAMPANIAS C");
}

QString TMantenimientoPromociones::SqlLookupArticulos()
{
    // Both tables are joined on equal ids, so the id in the last column can go into the ARTICULO
    // field of an article row. The left join keeps entries with no row in ARTICULOS, with code EAN
    // and supplier reference null.
    return QStringLiteral("SELECT CA.CODIGOARTICULO,\nCA.NOMBREARTICULO, A.CODIGOEAN, A.REFERENCIAPROVEEDOR, "
                          "CA.IDCARACTERISTICASARTICULO\nFROM CARACTERISTICASARTICULO CA "
                          "LEFT JOIN ARTICULOS A ON (A.IDARTICULOS = CA.IDCARACTERISTICASARTICULO)");
}

QString TMantenimientoPromociones::SqlLookupGruposPromocion()
{
    return QStringLiteral("SELECT G.CODIGO,\nG.NOMBRE, G.IDPROMOCIONES_GRUPOS\nFROM PROMOCIONES_GRUPOS G");
}

QString TMantenimientoPromociones::SqlLookupTarifas()
{
    return QStringLiteral("SELECT T.CODIGO,\nT.NOMBRE, T.IDTARIFAS\nFROM TARIFAS T");
}
