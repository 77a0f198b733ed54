/*
 * Holds the datasets of the promotion windows and the rules that run when their rows are created
 * and stored. The constructor gives each dataset its SQL and its handlers, and the Abrir methods
 * close, set parameters and open again. They also remember the campaign, type or promotion asked
 * for, which the handlers use later as defaults, so a dataset should be opened through them.
 * Promotion and article rows are kept in step from both sides: storing a promotion rewrites the
 * copies in its articles, and storing an article reads the promotion again.
 */
#include "promotions/DatosPromociones.h"
#include "promotions/MensajesPromociones.h"
#include "core/Dialogos.h"
#include "core/FechasNegocio.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "db/Formatos.h"

namespace {
const char *const kSqlCampanias = "SELECT C.* FROM CAMPANIAS C ORDER BY C.CODIGO, C.IDCAMPANIAS";

// Column names in PROMOCIONES_MESES, not display texts. A month has two columns there, such as
// ENERO for the flag and VENTAS_ENERO for the amount, and the query and the handlers build both
// names from this list.
const char *const kMeses[] = {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO",
                              "AGOSTO", "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

// Builds the promotion query with the calendar's month columns taken from kMeses, so that the
// select list and the read-only marks cannot drift apart.
QString sqlPromociones()
{
    QString meses;
    // Each turn adds a pair such as "M.ENERO, M.VENTAS_ENERO, ". The last comma stays on purpose,
    // because the text is placed right before M.CODIGO.
    for (const char *m : kMeses)
        meses += QStringLiteral("M.%1, M.VENTAS_%1, ").arg(QLatin1String(m));
    // The aliases keep the joined codes and names apart from the promotion's own CODIGO and
    // NOMBRE, which come with P.*. Customer, group and calendar are optional and use left joins,
    // while the campaign is required. An IdPromocion of 0 switches that filter off; any other
    // value narrows the result to one promotion.
    return QStringLiteral(
        "SELECT P.*, CA.CODIGO AS CODIGOCAMPANIA, CA.NOMBRE AS NOMBRECAMPANIA, "
        "CL.CODIGO AS CODIGOCLIENTE, CL.NOMBRE AS NOMBRECLIENTE, "
        "G.CODIGO AS CODIGOGRUPOPROMOCION, G.NOMBRE AS NOMBREGRUPOPROMOCION, "
        "%1M.CODIGO AS CODIGOPROMOCIONES_MESES, M.NOMBRE AS NOMBREPROMOCIONES_MESES "
        "FROM PROMOCIONES P "
        "JOIN CAMPANIAS CA ON CA.IDCAMPANIAS = P.CAMPANIA "
        "LEFT JOIN CLIENTES CL ON CL.IDCLIENTES = P.CLIENTE "
        "LEFT JOIN PROMOCIONES_GRUPOS G ON G.IDPROMOCIONES_GRUPOS = P.GRUPO_PROMOCION "
        "LEFT JOIN PROMOCIONES_MESES M ON M.IDPROMOCIONES_MESES = P.ID_PROMOCIONES_MESES "
        "WHERE P.CAMPANIA = :Campania AND P.PROMOCION_TIPO = :TipoPromocion "
        "AND (:IdPromocion = 0 OR P.IDPROMOCIONES = :IdPromocion) "
        "ORDER BY CL.CODIGO, P.FECHA_FIN DESC, P.IDPROMOCIONES").arg(meses);
}

// The left join keeps a row whose article can no longer be found, with empty code and name, so
// that it can still be seen and removed.
const char *const kSqlArticulosPromocionados =
    "SELECT R.*, A.CODIGO AS CODIGOARTICULO, A.NOMBRE AS NOMBREARTICULO "
    "FROM PROMOCIONES_ARTICULOS_PROM R LEFT JOIN ARTICULOS A ON A.IDARTICULOS = R.ARTICULO "
    "WHERE R.PROMOCION = :Promocion ORDER BY A.CODIGO, R.IDPROMOCIONESARTICULOS_PROM";

const char *const kSqlArticulosRegalados =
    "SELECT R.*, A.CODIGO AS CODIGOARTICULO, A.NOMBRE AS NOMBREARTICULO "
    "FROM PROMOCIONES_ARTICULOS_REG R LEFT JOIN ARTICULOS A ON A.IDARTICULOS = R.ARTICULO "
    "WHERE R.PROMOCION = :Promocion ORDER BY A.CODIGO, R.IDPROMOCIONESARTICULOS_REG";

const char *const kSqlImporteMensual = "SELECT M.* FROM PROMOCIONES_MESES M ORDER BY M.CODIGO, M.IDPROMOCIONES_MESES";

// Pairs each promoted article with each gift of the same promotion: 2 promoted and 3 gifts give 6
// rows, and 2 promoted without gifts give 2 rows with empty gift columns. A promotion without
// promoted articles does not appear. The totals are repeated on those rows and must not be added
// up over them. Promotions without a customer are listed for any customer, with PROMOCION_GENERICA
// = 1.
const char *const kSqlPromocionesCliente =
    "SELECT P.IDPROMOCIONES, P.CODIGO AS CODIGOPROMOCION, P.NOMBRE AS NOMBREPROMOCION, "
    "CA.CODIGO AS CODIGOCAMPANIA, CA.NOMBRE AS NOMBRECAMPANIA, P.FECHA_INICIO, P.FECHA_FIN, "
    "AP.CODIGO AS CODIGOARTICULOPROMOCIONADO, AP.NOMBRE AS NOMBREARTICULOPROMOCIONADO, "
    "R.CANTIDAD AS CANTIDADPROMOCIONADA, R.PROPORCIONAL_SN, "
    "AR.CODIGO AS CODIGOARTICULOREGALADO, AR.NOMBRE AS NOMBREARTICULOREGALADO, "
    "G.CANTIDAD AS CANTIDADREGALADA, G.PRECIO AS PRECIOREGALO, G.DESCUENTO AS DESCUENTOREGALO, "
    "P.TOTAL_VENTAS, P.TOTAL_COSTES, P.TOTAL_COMISIONES, P.TOTAL_RAPPELS, P.TOTAL_ART_PROM, P.TOTAL_ART_REG, "
    "P.PROMOCION_ACTIVA_SN, CAST(CASE WHEN P.CLIENTE IS NULL THEN 1 ELSE 0 END AS SMALLINT) AS PROMOCION_GENERICA "
    "FROM PROMOCIONES P "
    "JOIN CAMPANIAS CA ON CA.IDCAMPANIAS = P.CAMPANIA "
    "JOIN PROMOCIONES_ARTICULOS_PROM R ON R.PROMOCION = P.IDPROMOCIONES "
    "LEFT JOIN ARTICULOS AP ON AP.IDARTICULOS = R.ARTICULO "
    "LEFT JOIN PROMOCIONES_ARTICULOS_REG G ON G.PROMOCION = P.IDPROMOCIONES "
    "LEFT JOIN ARTICULOS AR ON AR.IDARTICULOS = G.ARTICULO "
    "WHERE P.CLIENTE = :IdCliente OR P.CLIENTE IS NULL "
    "ORDER BY P.FECHA_FIN DESC, P.CODIGO, P.IDPROMOCIONES, AP.CODIGO, R.IDPROMOCIONESARTICULOS_PROM, "
    "AR.CODIGO, G.IDPROMOCIONESARTICULOS_REG";

// The six totals of campaigns and promotions, as they are shown.
void formatoTotales(TnxConjuntoDatos &d)
{
    // The totals are shown but not typed, hence the read-only mark. This is called from the
    // handlers that run before opening, so the format is in place when the data arrives.
    for (const char *c : {"TOTAL_VENTAS", "TOTAL_COSTES", "TOTAL_COMISIONES", "TOTAL_RAPPELS", "TOTAL_ART_PROM",
                          "TOTAL_ART_REG"}) {
        const QString campo = QString::fromLatin1(c);
        d.SetnxCampo(campo, TipoVisualizacion::Numero, -1, QStringLiteral("*"), 0, 3, true, QString(), QString(), true);
        // GetnxCampo can return null, so the mask is set just on a field that was found.
        if (TnxCampo *n = d.GetnxCampo(campo))
            n->MascaraVisualizacion = QStringLiteral("#,##0.###");
        d.setSoloLectura(campo, true);
    }
}

void fechas(TnxConjuntoDatos &d)
{
    for (const char *c : {"FECHA_INICIO", "FECHA_FIN"})
        d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::Fecha, -1, QStringLiteral("*"), 0, 0, false, QString(),
                     QString(), true);
}

void valores(TnxConjuntoDatos &d, std::initializer_list<std::pair<const char *, QVariant>> v)
{
    // Columns that the dataset does not have are skipped without an error, so one list can serve a
    // query that lacks some of them. A misspelled name is skipped just as quietly.
    for (const auto &[campo, valor] : v)
        if (d.EsCampoValido(QString::fromLatin1(campo)))
            d.SetValor(QString::fromLatin1(campo), valor);
}
}

// ---------------------------------------------------------------- dataset

TnxIBDataSetPromocion::TnxIBDataSetPromocion(const QString &nombre, FbConexion *conexion, QString prefijoError)
    : TnxIBDataSet(nombre, conexion), m_prefijoError(std::move(prefijoError))
{
}

// A database error is shown here with the prefix of this dataset and then replaced by
// AbortoSilencioso. Callers still see the post fail and can undo their work, but the text has
// already been told. Exceptions of other types are not turned into a message here.
void TnxIBDataSetPromocion::Post()
{
    try {
        TnxIBDataSet::Post();
    } catch (const FbError &e) {
        CajaMensaje(m_prefijoError + e.mensaje());
        throw AbortoSilencioso();
    }
}

// Puts the row and its follow-up in one unit of work: confirmar is reached when both went through,
// and an exception from either skips it.
void TnxIBDataSetPromocion::grabarFila(bool insercion)
{
    UnidadTrabajo u(Conexion());
    TnxIBDataSet::grabarFila(insercion);
    // The hook is optional; in this module the promotion dataset sets it, to refresh the copies in
    // the article rows.
    if (DespuesDeGrabarFila)
        DespuesDeGrabarFila(*this);
    u.confirmar();
}

// ---------------------------------------------------------------- data module

TDatosPromociones::TDatosPromociones(TDatos &datos)
    : tCampanias(QStringLiteral("tCampanias"), &datos.sesion().BaseDatosTesela8),
      tPromociones(QStringLiteral("tPromociones"), &datos.sesion().BaseDatosTesela8,
                   MensajesPromociones::PostErrorPromociones),
      tArticulosPromocionados(QStringLiteral("tArticulosPromocionados"), &datos.sesion().BaseDatosTesela8,
                              MensajesPromociones::PostErrorArticulosPromocionados),
      tArticulosRegalados(QStringLiteral("tArticulosRegalados"), &datos.sesion().BaseDatosTesela8,
                          MensajesPromociones::PostErrorArticulosRegalados),
      tPromocionesImporteMensual(QStringLiteral("tPromocionesImporteMensual"), &datos.sesion().BaseDatosTesela8),
      qPromocionesCliente(QStringLiteral("qPromocionesCliente"), &datos.sesion().BaseDatosTesela8),
      m_datos(datos)
{
    tCampanias.setSql(QString::fromLatin1(kSqlCampanias));
    tCampanias.AntesDeAbrir = [](TnxConjuntoDatos &d) { formatoTotales(d); };
    tCampanias.AlNuevoRegistro = [](TnxConjuntoDatos &d) { valores(d, {{"TERMINADA_SN", 0}}); };

    tPromociones.setSql(sqlPromociones());
    tPromociones.IdUsuarioActivo = datos.IdUsuarioActivoPromociones();
    tPromociones.AntesDeAbrir = [](TnxConjuntoDatos &d) {
        formatoTotales(d);
        fechas(d);
        // Columns such as CODIGOCLIENTE or NOMBRECAMPANIA come from joined tables and cannot be
        // stored with the promotion, so they become read-only. The exact names CODIGO and NOMBRE
        // are the promotion's own and stay editable.
        for (const QString &c : d.NombresCampos())
            if (c.startsWith(QLatin1String("CODIGO")) || c.startsWith(QLatin1String("NOMBRE")))
                d.setSoloLectura(c, c != QLatin1String("CODIGO") && c != QLatin1String("NOMBRE"));
        // The months belong to the joined calendar, so in a promotion they are for display.
        for (const char *m : kMeses) {
            d.setSoloLectura(QString::fromLatin1(m), true);
            d.setSoloLectura(QStringLiteral("VENTAS_") + QLatin1String(m), true);
        }
    };
    // Runs at each new row and reads the campaign and type remembered by the last AbrirPromocion.
    // Campaign 0 becomes null and an empty type becomes "C". The 100 and 0 shares already meet the
    // share condition of the open promotion entry, while the zero quantities keep its panels
    // closed in units mode until they are typed.
    tPromociones.AlNuevoRegistro = [this](TnxConjuntoDatos &d) {
        valores(d, {{"CAMPANIA", m_campania == 0 ? QVariant() : QVariant(m_campania)},
                    {"FECHA_INICIO", FechaInicioNuevaPromocion()},
                    {"FECHA_FIN", FechasNegocio::FechaFinLejana()},
                    {"PROMOCION_ACTIVA_SN", 1},
                    {"PORCENTAJE_PARTICIPA_FABRICANTE", 100.0},
                    {"PORCENTAJE_PARTICIPA_DISTRIB", 0.0},
                    {"PROMOCION_TIPO", m_tipoPromocion.isEmpty() ? QStringLiteral("C") : m_tipoPromocion},
                    {"CANTIDAD_ARTICULO_PROMO", 0.0},
                    {"CANTIDAD_ARTICULO_REGALO", 0.0},
                    {"PROMOCION_POR_DESCUENTOS_SN", 0},
                    {"NO_SUMAR_PVP_ESPECIAL_A_PROM", 0}});
    };
    // The article rows keep copies of what the matching looks at: they are
    // rewritten with the promotion, in the same unit of work.
    tPromociones.DespuesDeGrabarFila = [this](TnxConjuntoDatos &d) { copiarEnArticulos(d); };

    tArticulosPromocionados.setSql(QString::fromLatin1(kSqlArticulosPromocionados));
    tArticulosPromocionados.AntesDeAbrir = [](TnxConjuntoDatos &d) {
        fechas(d);
        d.setSoloLectura(QStringLiteral("CODIGOARTICULO"), true);
        d.setSoloLectura(QStringLiteral("NOMBREARTICULO"), true);
    };
    // A new row starts with the dates and customer of the stored promotion. With no promotion open
    // the id is null and so are the copied values, because leerPromocion then returns an empty
    // result.
    tArticulosPromocionados.AlNuevoRegistro = [this](TnxConjuntoDatos &d) {
        const CopiaPromocion p = leerPromocion(m_promocionArticulos);
        valores(d, {{"PROMOCION", m_promocionArticulos == 0 ? QVariant() : QVariant(m_promocionArticulos)},
                    {"FECHA_INICIO", p.inicio},
                    {"FECHA_FIN", p.fin},
                    {"CLIENTE", p.cliente},
                    {"PROPORCIONAL_SN", 1},
                    {"AUTOVENTAS_SN", 0},
                    {"PROMOCION_ACTIVA_SN", 1},
                    {"ARTICULO_PROMOCION_FIJO_SN", 0}});
    };
    // Reads the promotion again at the moment of storing, since it may have changed since the row
    // was created. Its flag, dates and customer replace whatever the row holds, so editing them in
    // an article row has no lasting effect.
    tArticulosPromocionados.AntesDeGrabar = [this](TnxConjuntoDatos &d) {
        const CopiaPromocion p = leerPromocion(m_promocionArticulos);
        // Without a stored promotion there is nothing to hang the article from; the exception
        // stops the write.
        if (!p.existe)
            throw ErrorCubalia(MensajesPromociones::SinPromocion);
        valores(d, {{"PROMOCION_ACTIVA_SN", p.activa},
                    {"PROMOCION", m_promocionArticulos},
                    {"FECHA_INICIO", p.inicio},
                    {"FECHA_FIN", p.fin},
                    {"CLIENTE", p.cliente}});
        // Checked after the copies are filled in. An empty text means that the row is valid;
        // otherwise the text becomes the message of the exception.
        const QString error = ErrorArticuloPromocionado(d.Valor(QStringLiteral("CANTIDAD")),
                                                        d.Valor(QStringLiteral("PROPORCIONAL_SN")));
        if (!error.isEmpty())
            throw ErrorCubalia(error);
    };

    tArticulosRegalados.setSql(QString::fromLatin1(kSqlArticulosRegalados));
    // Takes the handler assigned to the promoted articles, so this line must stay below that
    // assignment. Both queries use the same alias names, which is why one handler fits both.
    tArticulosRegalados.AntesDeAbrir = tArticulosPromocionados.AntesDeAbrir;
    // Differs from the promoted defaults in having no customer, as gift rows carry none, and in
    // starting price, discount and account at 0.
    tArticulosRegalados.AlNuevoRegistro = [this](TnxConjuntoDatos &d) {
        const CopiaPromocion p = leerPromocion(m_promocionRegalos);
        valores(d, {{"PROMOCION", m_promocionRegalos == 0 ? QVariant() : QVariant(m_promocionRegalos)},
                    {"FECHA_INICIO", p.inicio},
                    {"FECHA_FIN", p.fin},
                    {"PRECIO", 0.0},
                    {"DESCUENTO", 0.0},
                    {"CUENTACONTABLE", 0.0},
                    {"COMISION_SN", 0},
                    {"RAPPEL_SN", 0},
                    {"PROMOCION_ACTIVA_SN", 1},
                    {"ARTICULO_REGALO_FIJO_SN", 0}});
    };
    // Same renewal of copies as for the promoted articles, without the customer, followed by the
    // sign of the quantity and the check of the discount.
    tArticulosRegalados.AntesDeGrabar = [this](TnxConjuntoDatos &d) {
        const CopiaPromocion p = leerPromocion(m_promocionRegalos);
        if (!p.existe)
            throw ErrorCubalia(MensajesPromociones::SinPromocion);
        valores(d, {{"PROMOCION_ACTIVA_SN", p.activa},
                    {"PROMOCION", m_promocionRegalos},
                    {"FECHA_INICIO", p.inicio},
                    {"FECHA_FIN", p.fin}});
        // A discount promotion gives its gifts as lines taken off: stored
        // negative.
        const QVariant cantidad = d.Valor(QStringLiteral("CANTIDAD"));
        // Only a positive quantity is turned: 2 becomes -2, and a stored -2 stays as it is when
        // the row is saved again. A null quantity is left null.
        if (p.descuentos && !cantidad.isNull() && cantidad.toDouble() > 0)
            d.SetValor(QStringLiteral("CANTIDAD"), -cantidad.toDouble());
        const QString error = ErrorArticuloRegalado(d.Valor(QStringLiteral("DESCUENTO")), p.descuentos);
        if (!error.isEmpty())
            throw ErrorCubalia(error);
    };

    tPromocionesImporteMensual.setSql(QString::fromLatin1(kSqlImporteMensual));
    // A new calendar starts with its twelve flags and twelve amounts at 0 instead of null.
    tPromocionesImporteMensual.AlNuevoRegistro = [](TnxConjuntoDatos &d) {
        for (const char *m : kMeses) {
            valores(d, {{m, 0}});
            d.SetValor(QStringLiteral("VENTAS_") + QLatin1String(m), 0.0);
        }
    };

    qPromocionesCliente.setSql(QString::fromLatin1(kSqlPromocionesCliente));
    qPromocionesCliente.AntesDeAbrir = [](TnxConjuntoDatos &d) {
        formatoTotales(d);
        fechas(d);
    };
}

TDatosPromociones::~TDatosPromociones() = default;

// The datasets here are built on this same connection, which is what lets a unit of work cover
// their posts and the direct statements together.
FbConexion &TDatosPromociones::Conexion()
{
    return m_datos.sesion().BaseDatosTesela8;
}

// Midnight on 1 January of the current year: a promotion created in May starts by default in
// January of that year.
QDateTime TDatosPromociones::FechaInicioNuevaPromocion()
{
    return QDateTime(QDate(Reloj::hoy().year(), 1, 1), QTime(0, 0));
}

void TDatosPromociones::AbrirCampanias()
{
    tCampanias.Cerrar();
    tCampanias.Abrir();
}

// The 0 stands for "no single promotion" and brings the whole list of that campaign and type.
void TDatosPromociones::AbrirPromociones(int Campania, const QString &TipoPromocion)
{
    AbrirPromocion(Campania, TipoPromocion, 0);
}

// Closes first, so that the new parameters take effect with a fresh query. Campaign and type are
// stored in members as well as in the parameters, because the new-record handler needs them long
// after the opening.
void TDatosPromociones::AbrirPromocion(int Campania, const QString &TipoPromocion, int IdPromocion)
{
    tPromociones.Cerrar();
    m_campania = Campania;
    m_tipoPromocion = TipoPromocion;
    tPromociones.setParametro(QStringLiteral("Campania"), Campania);
    tPromociones.setParametro(QStringLiteral("TipoPromocion"), TipoPromocion);
    tPromociones.setParametro(QStringLiteral("IdPromocion"), IdPromocion);
    tPromociones.Abrir();
}

// The id is remembered for the handlers, which write it into new and stored rows. The gifts have a
// member of their own, so the two datasets can be on different promotions without mixing their
// rows.
void TDatosPromociones::AbrirArticulosPromocionados(int Promocion)
{
    tArticulosPromocionados.Cerrar();
    m_promocionArticulos = Promocion;
    tArticulosPromocionados.setParametro(QStringLiteral("Promocion"), Promocion);
    tArticulosPromocionados.Abrir();
}

void TDatosPromociones::AbrirArticulosRegalados(int Promocion)
{
    tArticulosRegalados.Cerrar();
    m_promocionRegalos = Promocion;
    tArticulosRegalados.setParametro(QStringLiteral("Promocion"), Promocion);
    tArticulosRegalados.Abrir();
}

// The argument has no name because it is not used: the complete list of calendars is loaded
// whatever is passed.
void TDatosPromociones::AbrirPromocionesImporteMensual(int)
{
    tPromocionesImporteMensual.Cerrar();
    tPromocionesImporteMensual.Abrir();
}

void TDatosPromociones::AbrirPromocionesCliente(int IdCliente)
{
    qPromocionesCliente.Cerrar();
    qPromocionesCliente.setParametro(QStringLiteral("IdCliente"), IdCliente);
    qPromocionesCliente.Abrir();
}

QString TDatosPromociones::ErrorArticuloPromocionado(const QVariant &Cantidad, const QVariant &Proporcional)
{
    if (Proporcional.toInt() == 1 && (Cantidad.isNull() || !(Cantidad.toDouble() > 0)))
        return MensajesPromociones::CantidadProporcionalNoPositiva;
    return QString();
}

// A null discount counts as 0. In a discount promotion the range is above 0 up to 100, so 0 fails
// and 100 passes; in the others 0 is valid too. A value of 120 fails in both, with a different
// message in each.
QString TDatosPromociones::ErrorArticuloRegalado(const QVariant &Descuento, bool PromocionPorDescuentos)
{
    const double d = Descuento.isNull() ? 0.0 : Descuento.toDouble();
    if (PromocionPorDescuentos && !(d > 0 && d <= 100))
        return MensajesPromociones::DescuentoPromocionDescuentosCero;
    if (!(d >= 0 && d <= 100))
        return MensajesPromociones::DescuentoFueraDeRango;
    return QString();
}

// Reads the stored promotion, not the row in the dataset, so changes typed but not yet posted are
// not seen. The result has existe at false when the id is 0 or the row is not found, and the
// handlers that store articles rely on that.
TDatosPromociones::CopiaPromocion TDatosPromociones::leerPromocion(int Promocion)
{
    CopiaPromocion c;
    if (Promocion == 0)
        return c;
    // COALESCE makes a null discount flag read as 0, so an unset one counts as an ordinary
    // promotion.
    FbSentencia q(Conexion(), QStringLiteral(
        "SELECT PROMOCION_ACTIVA_SN, FECHA_INICIO, FECHA_FIN, CLIENTE, COALESCE(PROMOCION_POR_DESCUENTOS_SN, 0) "
        "FROM PROMOCIONES WHERE IDPROMOCIONES = :Promocion"));
    q.setParametro(QStringLiteral("Promocion"), Promocion);
    q.abrir();
    if (q.siguiente()) {
        c.existe = true;
        c.activa = q.valor(0);
        c.inicio = q.valor(1);
        c.fin = q.valor(2);
        c.cliente = q.valor(3);
        c.descuentos = q.valor(4).toInt() == 1;
    }
    q.cerrar();
    return c;
}

// Runs inside the unit of work of grabarFila, right after the promotion row. It overwrites the
// copies in all the article rows of that promotion, whatever they held. For a promotion just
// inserted there are no such rows yet and the updates touch nothing; Confirmar in the open entry
// writes the same values itself afterwards.
void TDatosPromociones::copiarEnArticulos(TnxConjuntoDatos &d)
{
    const QVariant id = d.Valor(QStringLiteral("IDPROMOCIONES"));
    if (id.isNull())
        return;
    // Promoted rows also hold the customer, and a null one is copied too: taking the customer off
    // a promotion makes its articles general again.
    FbSentencia prom(Conexion(), QStringLiteral(
        "UPDATE PROMOCIONES_ARTICULOS_PROM SET PROMOCION_ACTIVA_SN = :Activa, FECHA_INICIO = :Inicio, "
        "FECHA_FIN = :Fin, CLIENTE = :Cliente WHERE PROMOCION = :Promocion"));
    prom.setParametro(QStringLiteral("Activa"), d.Valor(QStringLiteral("PROMOCION_ACTIVA_SN")));
    prom.setParametro(QStringLiteral("Inicio"), d.Valor(QStringLiteral("FECHA_INICIO")));
    prom.setParametro(QStringLiteral("Fin"), d.Valor(QStringLiteral("FECHA_FIN")));
    prom.setParametro(QStringLiteral("Cliente"), d.Valor(QStringLiteral("CLIENTE")));
    prom.setParametro(QStringLiteral("Promocion"), id);
    prom.ejecutar();
    // The gift rows get the flag and the dates but no customer, in line with the handlers that
    // fill them.
    FbSentencia reg(Conexion(), QStringLiteral(
        "UPDATE PROMOCIONES_ARTICULOS_REG SET PROMOCION_ACTIVA_SN = :Activa, FECHA_INICIO = :Inicio, "
        "FECHA_FIN = :Fin WHERE PROMOCION = :Promocion"));
    reg.setParametro(QStringLiteral("Activa"), d.Valor(QStringLiteral("PROMOCION_ACTIVA_SN")));
    reg.setParametro(QStringLiteral("Inicio"), d.Valor(QStringLiteral("FECHA_INICIO")));
    reg.setParametro(QStringLiteral("Fin"), d.Valor(QStringLiteral("FECHA_FIN")));
    reg.setParametro(QStringLiteral("Promocion"), id);
    reg.ejecutar();
}
