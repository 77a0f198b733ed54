/*
 * Loads one customer's bonus rules, promotions and competitor data, and lets the competitor row be
 * edited. CambiarCliente drives the switch: the competitor dataset goes first, because it may hold
 * unsaved typing, then the two read modules reopen for the new id. Both hooks set up in the
 * constructor stamp the row with m_clienteCompetencia, so that field may change only after the
 * pending Post and before the next opening. EditarCompetencia starts an edit or insert and
 * GrabarCompetencia ends it. The static column lists and Sugerencias work on column names alone
 * and have to be kept in step with each other.
 */
#include "history/DatosInformacionCliente.h"
#include "history/DatosHistorico.h"
#include "bonuses/DatosBonificaciones.h"
#include "promotions/DatosPromociones.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"

#include <QHash>

namespace {
// The condition is on the competitor row itself, so a customer who has none gives an empty
// dataset, not a record of nulls. EditarCompetencia relies on that to choose between inserting and
// editing.
const char *const kSqlCompetencia =
    "SELECT CLIENTES_COMPETENCIA.*, CLIENTES.CODIGO AS CODIGOCLIENTE, CLIENTES.NOMBRE AS NOMBRECLIENTE "
    "FROM CLIENTES_COMPETENCIA INNER JOIN CLIENTES ON (CLIENTES.IDCLIENTES = CLIENTES_COMPETENCIA.CLIENTE) "
    "WHERE CLIENTES_COMPETENCIA.CLIENTE = :Cliente";

// The inner join drops a gift line whose article is not in ARTICULOS. The aliases are the field
// names that readers of qRegalosPromocion see, so renaming one here breaks whatever binds to it.
const char *const kSqlRegalos =
    "SELECT ARTICULOS.CODIGO AS CODIGOARTICULOREGALO, ARTICULOS.NOMBRE AS NOMBREARTICULOREGALO, "
    "PROMOCIONES_ARTICULOS_REG.CANTIDAD AS CANTIDADARTICULOREGALO, PROMOCIONES_ARTICULOS_REG.PRECIO AS PRECIOARTICULOREGALO, "
    "PROMOCIONES_ARTICULOS_REG.DESCUENTO AS DESCUENTOARTICULOREGALO "
    "FROM PROMOCIONES_ARTICULOS_REG INNER JOIN ARTICULOS ON (ARTICULOS.IDARTICULOS = PROMOCIONES_ARTICULOS_REG.ARTICULO) "
    "WHERE PROMOCIONES_ARTICULOS_REG.PROMOCION = :PARPROMOCION ORDER BY ARTICULOS.CODIGO";
}

TDatosInformacionCliente::TDatosInformacionCliente(TDatos &datos)
    : tDatosClientesCompetencia(QStringLiteral("tDatosClientesCompetencia"), &datos.sesion().BaseDatosTesela8),
      qRegalosPromocion(QStringLiteral("qRegalosPromocion"), &datos.sesion().BaseDatosTesela8),
      m_datos(datos),
      m_bonificaciones(std::make_unique<TDatosBonificaciones>(datos)),
      m_promociones(std::make_unique<TDatosPromociones>(datos))
{
    tDatosClientesCompetencia.setSql(QString::fromLatin1(kSqlCompetencia));
    // Runs for the row that EditarCompetencia appends. The hooks capture this, which stays valid
    // because the class cannot be copied.
    tDatosClientesCompetencia.AlNuevoRegistro = [this](TnxConjuntoDatos &d) {
        d.SetValor(QStringLiteral("CLIENTE"), m_clienteCompetencia);
        d.SetValor(QStringLiteral("CAFE_CONTRATO_EXCLUSIVIDAD"), 0);
        d.SetValor(QStringLiteral("LOCAL_CADENA_SN"), 0);
    };
    // The row is the customer's it was opened for, whatever is current now.
    tDatosClientesCompetencia.AntesDeGrabar = [this](TnxConjuntoDatos &d) {
        d.SetValor(QStringLiteral("CLIENTE"), m_clienteCompetencia);
    };
    // These are the same two columns that the new-record hook sets to 0; a flag added to
    // ColumnasCasilla needs its starting value there as well.
    for (const QString &c : ColumnasCasilla())
        tDatosClientesCompetencia.setCasilla(c, true);
    qRegalosPromocion.setSql(QString::fromLatin1(kSqlRegalos));
}

// Defined here, where the bonus and promotion modules are complete types; the header only
// forward-declares them, and unique_ptr cannot delete an incomplete type.
TDatosInformacionCliente::~TDatosInformacionCliente() = default;

// Looks the id up directly and does not touch the current customer, so it can be asked for any id,
// also before CambiarCliente.
QString TDatosInformacionCliente::CodigoCliente(int IdCliente)
{
    return LeerCodigoNombreCliente(m_datos.sesion().BaseDatosTesela8, IdCliente).first;
}

void TDatosInformacionCliente::CambiarCliente(int IdCliente)
{
    // First on purpose: if posting the old customer's edit throws, m_cliente and the two lists
    // below still belong to that customer.
    AbrirDatosCompetenciaCLIENTES(IdCliente);
    m_cliente = IdCliente;
    m_promociones->AbrirPromocionesCliente(IdCliente);
    m_bonificaciones->AbrirBonificacionesCliente(IdCliente);
}

void TDatosInformacionCliente::AbrirDatosCompetenciaCLIENTES(int IdCliente)
{
    // Never lose, never move: what was typed for the previous customer is
    // written to that customer first.
    GrabarCompetencia();
    tDatosClientesCompetencia.Cerrar();
    // Changed only now because the before-post hook reads it. With an edit pending for customer 12
    // and a move to 15, setting it before GrabarCompetencia would save the typing of 12 under 15.
    m_clienteCompetencia = IdCliente;
    tDatosClientesCompetencia.setParametro(QStringLiteral("Cliente"), IdCliente);
    tDatosClientesCompetencia.Abrir();
}

void TDatosInformacionCliente::EditarCompetencia()
{
    TnxIBDataSet &t = tDatosClientesCompetencia;
    // A second call during an edit does nothing, so callers may ask at each keystroke. With id 0
    // no customer has been opened, and an inserted row would have no owner.
    if (!t.Activo() || t.Editando() || m_clienteCompetencia == 0)
        return;
    if (t.Vacio())
        t.Append();
    else
        t.Edit();
}

void TDatosInformacionCliente::GrabarCompetencia()
{
    // Being a no-op without a pending edit is what lets AbrirDatosCompetenciaCLIENTES call it
    // every time, including the first, when the dataset is still closed.
    if (tDatosClientesCompetencia.Activo() && tDatosClientesCompetencia.Editando())
        tDatosClientesCompetencia.Post();
}

void TDatosInformacionCliente::AbrirRegalosPromocion(int IdPromocion)
{
    // Closed before the parameter changes, so that the reopening runs the statement again with the
    // new promotion.
    qRegalosPromocion.Cerrar();
    qRegalosPromocion.setParametro(QStringLiteral("PARPROMOCION"), IdPromocion);
    qRegalosPromocion.Abrir();
}

const QStringList &TDatosInformacionCliente::ColumnasNivel()
{
    // Built once, on the first call, so the returned reference stays valid for the rest of the
    // run. None of these names matches a branch of Sugerencias, and that is how they get the ALTO,
    // MEDIO, BAJO list.
    static const QStringList c = {
        QStringLiteral("LECHE_CONSUMO_BOTELLA"),     QStringLiteral("LECHE_CONSUMO_BRIK"),
        QStringLiteral("ZUMO_CONSUMO"),              QStringLiteral("VERMUT_CONSUMO"),
        QStringLiteral("CAFE_CONSUMO"),              QStringLiteral("AGUA_CONSUMO_RET_100CL"),
        QStringLiteral("AGUA_CONSUMO_RET_50CL"),     QStringLiteral("AGUA_CONSUMO_PET_150CL"),
        QStringLiteral("AGUA_CONSUMO_PET_50CL"),     QStringLiteral("CERV_CONSUMO_BARRIL"),
        QStringLiteral("CERV_CONSUMO_BARRIL_SIN"),   QStringLiteral("CERV_CONSUMO_CAJA"),
        QStringLiteral("CERV_CONSUMO_CAJA_SIN"),     QStringLiteral("VINO_CONSUMO_RUEDA_JOVEN"),
        QStringLiteral("VINO_CONSUMO_RUEDA_VERDEJO"), QStringLiteral("VINO_CONSUMO_RIOJA_JOVEN"),
        QStringLiteral("VINO_CONSUMO_RIOJA_CRIANZA"), QStringLiteral("VINO_CONSUMO_RIOJA_RESERVA"),
        QStringLiteral("VINO_CONSUMO_MESA")};
    return c;
}

const QStringList &TDatosInformacionCliente::ColumnasMarca()
{
    // Each of these has its own branch or prefix in Sugerencias. A column added here without one
    // would be offered the level words instead.
    static const QStringList c = {
        QStringLiteral("LECHE_MARCA_BOTELLA"), QStringLiteral("LECHE_MARCA_BRIK"),     QStringLiteral("ZUMO_MARCA"),
        QStringLiteral("VERMUT_MARCA"),        QStringLiteral("CAFE_MARCA"),           QStringLiteral("AGUA_MARCA_RET_100CL"),
        QStringLiteral("AGUA_MARCA_RET_50CL"), QStringLiteral("AGUA_MARCA_PET_150CL"), QStringLiteral("AGUA_MARCA_PET_50CL"),
        QStringLiteral("CERV_MARCA_BARRIL"),   QStringLiteral("CERV_MARCA_BARRIL_SIN"), QStringLiteral("CERV_MARCA_CAJA"),
        QStringLiteral("CERV_MARCA_CAJA_SIN"), QStringLiteral("LOCAL_TIPO"),           QStringLiteral("LOCAL_TERRAZA"),
        QStringLiteral("VINO_TIPO_MESA")};
    return c;
}

const QStringList &TDatosInformacionCliente::ColumnasCasilla()
{
    static const QStringList c = {QStringLiteral("CAFE_CONTRATO_EXCLUSIVIDAD"), QStringLiteral("LOCAL_CADENA_SN")};
    return c;
}

QStringList TDatosInformacionCliente::Sugerencias(const QString &Columna)
{
    // Upper case makes the match independent of how the caller spells the field: "cafe_marca"
    // finds the CAFE_MARCA branch.
    const QString c = Columna.toUpper();
    // A prefix serves the bottle and carton columns with one list; the trailing underscore keeps
    // LECHE_CONSUMO_BRIK and its like out.
    if (c.startsWith(QLatin1String("LECHE_MARCA_")))
        return {QStringLiteral("ASTURIANA"), QStringLiteral("KAIKU"), QStringLiteral("OTRAS"), QStringLiteral("PASCUAL"),
                QStringLiteral("PULEVA")};
    if (c == QLatin1String("ZUMO_MARCA"))
        return {QStringLiteral("SOLAN"), QStringLiteral("PAGO"), QStringLiteral("PASCUAL"), QStringLiteral("JUVER"),
                QStringLiteral("DON SIMON"), QStringLiteral("OTROS")};
    if (c == QLatin1String("VERMUT_MARCA"))
        return {QStringLiteral("CINZANO"), QStringLiteral("MARTINI"), QStringLiteral("OTRAS"), QStringLiteral("YZAGUIRRE")};
    if (c == QLatin1String("CAFE_MARCA"))
        return {QStringLiteral("MARCILLA"), QStringLiteral("BAHIA"), QStringLiteral("LA ESTRELLA"), QStringLiteral("GUILIS"),
                QStringLiteral("SAIMAZA"), QStringLiteral("NESCAFE"), QStringLiteral("OTRAS")};
    if (c.startsWith(QLatin1String("AGUA_MARCA_")))
        return {QStringLiteral("BEZOYA"),  QStringLiteral("FONTECELTA"),      QStringLiteral("FONTVELLA"),
                QStringLiteral("FUENTE LIVIANA"), QStringLiteral("INSALUS"), QStringLiteral("LANJARON"),
                QStringLiteral("MONDARIZ"), QStringLiteral("OTRAS"),          QStringLiteral("PASCUAL"),
                QStringLiteral("SOLAN DE CABRAS"), QStringLiteral("SOLARES"), QStringLiteral("VILADRAU")};
    if (c.startsWith(QLatin1String("CERV_MARCA_")))
        return {QStringLiteral("AGUILA"),   QStringLiteral("ALHAMBRA"),         QStringLiteral("CRUZCAMPO"),
                QStringLiteral("DAMN"),     QStringLiteral("ESTRELLA GALICIA"), QStringLiteral("ESTRELLA LEVANTE"),
                QStringLiteral("HEINEKEN"), QStringLiteral("MAHOU"),            QStringLiteral("OTRAS"),
                QStringLiteral("REINA"),    QStringLiteral("SAN MIGUEL")};
    if (c == QLatin1String("LOCAL_TIPO"))
        return {QStringLiteral("BAR"), QStringLiteral("CAFETERIA"), QStringLiteral("CERVECERIA"), QStringLiteral("RESTAURANTE")};
    if (c == QLatin1String("LOCAL_TERRAZA"))
        return {QStringLiteral("SI"), QStringLiteral("NO"), QStringLiteral("JUEGOS")};
    if (c == QLatin1String("VINO_TIPO_MESA"))
        return {QStringLiteral("RETORNABLE"), QStringLiteral("BRICK"), QStringLiteral("VALDEPEÑAS")};
    // Needs a branch of its own because its words are feminine; the final return would give ALTO,
    // MEDIO, BAJO.
    if (c == QLatin1String("LOCAL_CATEGORIA"))
        return {QStringLiteral("ALTA"), QStringLiteral("MEDIA"), QStringLiteral("BAJA")};
    // Reached by the level columns and also by any unknown name, so a misspelt column gets these
    // three words and no error.
    return {QStringLiteral("ALTO"), QStringLiteral("MEDIO"), QStringLiteral("BAJO")};
}
