#include "loads/DatosRepartos.h"
#include "loads/MensajesRepartos.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"

namespace {
QVariant nuloSiCero(int v)
{
    return v == 0 ? QVariant() : QVariant(v);
}
QVariant nuloSiVacio(const QString &s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}
void exigirNoNegativo(double v)
{
    if (v < 0)
        throw ErrorCubalia(MensajesRepartos::CantidadNegativa);
}

const char *const kSqlCabecera =
    "SELECT C.*, "
    "AV.CODIGO AS CODIGOVENDEDOR, AV.NOMBRE AS NOMBREVENDEDOR, "
    "RC.CODIGO AS CODIGOCONDUCTOR, RC.NOMBRE AS NOMBRECONDUCTOR, "
    "R1.CODIGO AS CODIGOAYUDANTE1, R1.NOMBRE AS NOMBREAYUDANTE1, "
    "R2.CODIGO AS CODIGOAYUDANTE2, R2.NOMBRE AS NOMBREAYUDANTE2, "
    "R3.CODIGO AS CODIGOAYUDANTE3, R3.NOMBRE AS NOMBREAYUDANTE3, "
    "UC.NOMBRE AS USUARIOCONFIRMACION, UV.NOMBRE AS USUARIOVALIDACION, "
    "UA.NOMBRE AS NOMBREUSUARIOALTA, UM.NOMBRE AS NOMBREUSUARIOMODIFICACION, "
    "RU.CODIGO AS CODIGORUTA, RU.NOMBRE AS NOMBRERUTA, "
    "SD.CODIGO AS SERIEPARTECARGA, PA.NUMERO AS NUMEROPARTECARGA, PA.FECHAPARTE AS FECHAPARTECARGA, "
    "AO.CODIGO AS CODIGOALMACENORIGEN, AO.NOMBRE AS NOMBREALMACENORIGEN, "
    "AD.CODIGO AS CODIGOALMACENDESTINO, AD.NOMBRE AS NOMBREALMACENDESTINO, "
    "AD.CAPACIDADKG AS CAPACIDADKGDESTINO, AD.CAPACIDADVOLUMEN AS CAPACIDADVOLUMENDESTINO "
    "FROM REPARTOSCABECERA C "
    "LEFT JOIN AGENTESVENTA AV ON AV.IDAGENTESVENTA = C.IDVENDEDOR "
    "LEFT JOIN REPARTIDORES RC ON RC.IDREPARTIDORES = C.IDCONDUCTOR "
    "LEFT JOIN REPARTIDORES R1 ON R1.IDREPARTIDORES = C.IDAYUDANTE_1 "
    "LEFT JOIN REPARTIDORES R2 ON R2.IDREPARTIDORES = C.IDAYUDANTE_2 "
    "LEFT JOIN REPARTIDORES R3 ON R3.IDREPARTIDORES = C.IDAYUDANTE_3 "
    "LEFT JOIN USUARIOS UC ON UC.IDUSUARIOS = C.CONFIRMACION_USUARIO "
    "LEFT JOIN USUARIOS UV ON UV.IDUSUARIOS = C.VALIDACION_USUARIO "
    "LEFT JOIN USUARIOS UA ON UA.IDUSUARIOS = C.USUARIOALTA "
    "LEFT JOIN USUARIOS UM ON UM.IDUSUARIOS = C.USUARIOMODIFICACION "
    "LEFT JOIN RUTAS RU ON RU.IDRUTAS = C.IDRUTA "
    "LEFT JOIN PARTEALMACEN PA ON PA.IDPARTEALMACEN = C.IDPARTEALMACEN_CARGA "
    "LEFT JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = PA.SERIEDOCUMENTO "
    "LEFT JOIN ALMACENES AO ON AO.IDALMACENES = C.IDALMACENORIGEN "
    "LEFT JOIN ALMACENES AD ON AD.IDALMACENES = C.IDALMACENDESTINO "
    "WHERE C.IDREPARTOSCABECERA = :IdReparto";

const char *const kSqlLineas =
    "SELECT L.*, A.CODIGO AS CODIGOARTICULO, A.NOMBRE AS NOMBREARTICULO, A.TIPOARTICULOENVASE AS TIPOARTICULO, "
    "LO.NUMEROLOTE AS NUMEROLOTE, LO.FECHACADUCIDAD AS FECHACADUCIDADLOTE, "
    "F.CODIGO AS CODIGOFAMILIA, F.NOMBRE AS NOMBREFAMILIA, "
    "CL.CODIGO AS CODIGOCLIENTE, CL.NOMBRE AS NOMBRECLIENTE "
    "FROM REPARTOSLINEAS L "
    "LEFT JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO "
    "LEFT JOIN LOTES LO ON LO.IDLOTES = L.IDLOTE "
    "LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA "
    "LEFT JOIN CLIENTES CL ON CL.IDCLIENTES = L.CLIENTE "
    "WHERE L.REPARTOCABECERA = :IdReparto ORDER BY A.CODIGO, L.IDREPARTOSLINEAS";

const char *const kSqlLineasPedido =
    "SELECT LP.IDLINEASPEDIDOVENTA, LP.NUMEROLINEA, LP.ARTICULO, A.CODIGO AS CODIGOARTICULO, LP.NOMBREARTICULO, "
    "LP.CANTIDADCAJAS, LP.CANTIDADPEDIDASTOCK1, LP.CANTIDADPEDIDASTOCK2, "
    "LP.CANTIDADALBARANARSTOCK1, LP.CANTIDADALBARANARSTOCK2, "
    "COALESCE(LP.CANTIDADPEDIDASTOCK1, 0) - COALESCE(LP.CANTIDADSERVIDASTOCK1, 0) - COALESCE(LP.CANTIDADCANCELADASTOCK1, 0) AS PENDIENTE1, "
    "COALESCE(LP.CANTIDADPEDIDASTOCK2, 0) - COALESCE(LP.CANTIDADSERVIDASTOCK2, 0) - COALESCE(LP.CANTIDADCANCELADASTOCK2, 0) AS PENDIENTE2, "
    "(SELECT COALESCE(SUM(AA.STOCKACTUAL1), 0) FROM ARTICULOSALMACEN AA WHERE AA.ARTICULO = LP.ARTICULO AND AA.ALMACEN = :IdAlmacen) AS STOCKALMACEN, "
    "(SELECT COALESCE(SUM(AA.STOCKACTUAL1), 0) FROM ARTICULOSALMACEN AA WHERE AA.ARTICULO = LP.ARTICULO) AS STOCKACUMULADO, "
    "P.CLIENTE AS CLIENTEPEDIDO, COALESCE(A.DOBLESTOCK, 0) AS DOBLESTOCKARTICULO "
    "FROM LINEASPEDIDOVENTA LP "
    "JOIN PEDIDOSVENTA P ON P.IDPEDIDOSVENTA = LP.PEDIDOVENTA "
    "LEFT JOIN ARTICULOS A ON A.IDARTICULOS = LP.ARTICULO "
    "WHERE LP.PEDIDOVENTA = :IdPedido "
    "AND ROUND(COALESCE(LP.CANTIDADPEDIDASTOCK1, 0) - COALESCE(LP.CANTIDADSERVIDASTOCK1, 0) - COALESCE(LP.CANTIDADCANCELADASTOCK1, 0), 2) <> 0 "
    "ORDER BY LP.NUMEROLINEA, LP.IDLINEASPEDIDOVENTA";
}

TDatosRepartos::TDatosRepartos(TDatos &datos)
    : tRepartosCabeceras(QStringLiteral("tRepartosCabeceras"), &datos.sesion().BaseDatosTesela8),
      tRepartosLineas(QStringLiteral("tRepartosLineas"), &datos.sesion().BaseDatosTesela8),
      qLineasPedidosReparto(QStringLiteral("qLineasPedidosReparto"), &datos.sesion().BaseDatosTesela8),
      m_datos(datos)
{
    tRepartosCabeceras.setSql(QString::fromLatin1(kSqlCabecera));
    tRepartosCabeceras.AntesDeAbrir = [this](TnxConjuntoDatos &d) { SetnxCamposRepartosCabeceras(d); };
    // A settled load is closed: its header changes only while the
    // settlement itself allows it; any other edit is dropped silently.
    tRepartosCabeceras.AntesDeGrabar = [this](TnxConjuntoDatos &d) {
        const int campo = d.IndiceCampo(QStringLiteral("ESTADO"));
        if (d.estado() == TnxConjuntoDatos::Estado::Edicion && campo >= 0 && d.FilaActual() >= 0
            && d.Valor(d.FilaActual(), campo).toInt() == 2 && !PermitirCambioEstadoReparto) {
            d.Cancel();
            throw AbortoSilencioso();
        }
    };

    tRepartosLineas.setSql(QString::fromLatin1(kSqlLineas));
    tRepartosLineas.AntesDeAbrir = [this](TnxConjuntoDatos &d) { SetnxCamposRepartosLineas(d); };
    tRepartosLineas.AlNuevoRegistro = [this](TnxConjuntoDatos &d) {
        d.SetValor(QStringLiteral("IDEMPRESA"), m_datos.EmpresaActual());
        for (const char *c : {"AJUSTES", "DEVOLUCION", "PLANTILLA", "SERVICIOSESP", "TOTAL"})
            d.SetValor(QString::fromLatin1(c), 0.0);
    };
    tRepartosLineas.DespuesDeGrabar = [this](TnxConjuntoDatos &d) {
        if (CalcularTotalesRepartoSN)
            CalcularTotalesReparto(d.Valor(QStringLiteral("REPARTOCABECERA")).toInt());
    };

    qLineasPedidosReparto.Tabla = QStringLiteral("LINEASPEDIDOVENTA");
    qLineasPedidosReparto.CampoClave = QStringLiteral("IDLINEASPEDIDOVENTA");
    qLineasPedidosReparto.setSql(QString::fromLatin1(kSqlLineasPedido));
    for (const char *c : {"IDLINEASPEDIDOVENTA", "NUMEROLINEA", "ARTICULO", "CODIGOARTICULO", "NOMBREARTICULO",
                          "PENDIENTE1", "PENDIENTE2", "STOCKALMACEN", "STOCKACUMULADO", "CLIENTEPEDIDO",
                          "DOBLESTOCKARTICULO"})
        qLineasPedidosReparto.setSoloLectura(QString::fromLatin1(c), true);
    // What is to be delivered is never below nothing; the ordered
    // quantity follows it, as the line is written back whole.
    qLineasPedidosReparto.AntesDeGrabar = [](TnxConjuntoDatos &d) {
        for (const char *c : {"CANTIDADALBARANARSTOCK1", "CANTIDADALBARANARSTOCK2", "CANTIDADCAJAS"})
            if (d.Valor(QString::fromLatin1(c)).toDouble() < 0)
                throw ErrorCubalia(MensajesRepartos::CantidadNegativa);
    };
}

TDatosRepartos::~TDatosRepartos() = default;

FbConexion &TDatosRepartos::Conexion()
{
    return m_datos.sesion().BaseDatosTesela8;
}

QDateTime TDatosRepartos::FechaCero()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QString TDatosRepartos::EstadoReparto(const QVariant &Estado)
{
    if (!Estado.isValid() || Estado.isNull())
        return {};
    switch (Estado.toInt()) {
    case 0: return MensajesRepartos::EstadoPendiente;
    case 1: return MensajesRepartos::EstadoCargado;
    case 2: return MensajesRepartos::EstadoLiquidado;
    default: return {};
    }
}

void TDatosRepartos::AbrirRepartoCabecera(int IdReparto)
{
    tRepartosCabeceras.Cerrar();
    tRepartosCabeceras.setParametro(QStringLiteral("IdReparto"), IdReparto);
    tRepartosCabeceras.Abrir();
}

void TDatosRepartos::AbrirRepartoLineas(int IdReparto)
{
    tRepartosLineas.Cerrar();
    tRepartosLineas.setParametro(QStringLiteral("IdReparto"), IdReparto);
    tRepartosLineas.Abrir();
}

void TDatosRepartos::SetnxCamposRepartosCabeceras(TnxConjuntoDatos &d)
{
    const int dec = m_datos.empresa().DecimalesCantidad;
    for (const QString &c : d.NombresCampos()) {
        if (c.startsWith(QLatin1String("TOTAL_")) || c.startsWith(QLatin1String("COMISION_")))
            d.SetnxCampo(c, TipoVisualizacion::Numero, -1, QString(), 0, dec, true, QString(), QString(), true);
    }
    for (const char *c : {"FECHA", "FECHAPARTECARGA"})
        d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::Fecha, -1, QString(), 0, 0, false, QString(), QString(), true);
    for (const char *c : {"FECHAALTA", "FECHAMODIFICACION", "CONFIRMACION_FECHA", "VALIDACION_FECHA"})
        d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::FechaHora, -1, QString(), 0, 0, false, QString(), QString(), true);
    for (const char *c : {"CAPACIDADKGDESTINO", "CAPACIDADVOLUMENDESTINO"})
        d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::Numero, -1, QString(), 0, 0, true, QString(), QString(), true);
}

void TDatosRepartos::SetnxCamposRepartosLineas(TnxConjuntoDatos &d)
{
    const int dec = m_datos.empresa().DecimalesCantidad;
    for (const QString &c : d.NombresCampos()) {
        if (c.startsWith(QLatin1String("CAJAS_")) || c.startsWith(QLatin1String("UNIDADES_")) || c == QLatin1String("PESO")
            || c == QLatin1String("LITROS"))
            d.SetnxCampo(c, TipoVisualizacion::Numero, -1, QString(), 0, dec, true, QString(), QString(), true);
    }
    d.SetnxCampo(QStringLiteral("FECHACADUCIDADLOTE"), TipoVisualizacion::Fecha, -1, QString(), 0, 0, false, QString(), QString(), true);
    d.SetnxCampo(QStringLiteral("FECHACARGO"), TipoVisualizacion::Fecha, -1, QString(), 0, 0, false, QString(), QString(), true);
    for (const char *c : {"PRECIOMEDIOCOSTE", "PRECIOMEDIOVENTA"})
        d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::Moneda, -1, QString(), 0, m_datos.empresa().DecimalesPrecio, true,
                     QString(), QString(), true);
}

FbSentencia &TDatosRepartos::sentencia(const QString &clave, const QString &sql)
{
    auto &s = m_sentencias[clave];
    if (!s)
        s = std::make_unique<FbSentencia>(Conexion(), sql);
    return *s;
}

void TDatosRepartos::ejecutar(FbSentencia &s)
{
    ++SentenciasEnviadas;
    s.ejecutar();
}

void TDatosRepartos::abrir(FbSentencia &s)
{
    ++SentenciasEnviadas;
    s.cerrar();
    s.abrir();
}

int TDatosRepartos::ReservarNumeroReparto()
{
    FbSentencia &s = sentencia(QStringLiteral("gen"), QStringLiteral("SELECT GEN_ID(GENIDREPARTOSCABECERA, 1) FROM RDB$DATABASE"));
    abrir(s);
    s.siguiente();
    const int n = int(s.entero(0));
    s.cerrar();
    return n;
}

void TDatosRepartos::InsertarCabeceraReparto(int IdReparto, int IdAlmacenOrigen, int IdAmacenDestino, int IdVendedor,
                                             int IdConductor, int IdAyudante1, int IdAyudante2, int IdAyudante3,
                                             int IdRuta, int DiaRuta, const QString &Referencia,
                                             const QString &Observaciones, const QDateTime &FechaReparto)
{
    FbSentencia &existe = sentencia(QStringLiteral("cab_existe"),
                                    QStringLiteral("SELECT COUNT(*) FROM REPARTOSCABECERA WHERE IDREPARTOSCABECERA = :Id"));
    existe.setParametro(QStringLiteral("Id"), IdReparto);
    abrir(existe);
    existe.siguiente();
    const bool hay = existe.entero(0) > 0;
    existe.cerrar();

    // Written whether the header is new or not: a regenerated load starts
    // again as pending, unconfirmed, with the zero date in its change and
    // confirmation dates.
    FbSentencia &s = hay
        ? sentencia(QStringLiteral("cab_upd"),
                    QStringLiteral("UPDATE REPARTOSCABECERA SET FECHA = :Fecha, FECHAALTA = :Ahora, FECHAMODIFICACION = :Cero, "
                                   "CONFIRMACION_FECHA = :Cero, GRUPOEMPRESAS = :Grupo, ESTADO = 0, CONFIRMACION_USUARIO = 0, "
                                   "FICHERO_CAB_ALBARANES_PDA = NULL, FICHERO_LIN_ALBARANES_PDA = NULL, FICHERO_PEDIDOS_PDA = NULL, "
                                   "GRUPOZONAS = NULL, INCIDENCIAS = NULL, USUARIOALTA = :Usuario, NUMEROCARGA = :Id, "
                                   "IDALMACENORIGEN = :Origen, IDALMACENDESTINO = :Destino, IDAYUDANTE_1 = :Ay1, "
                                   "IDAYUDANTE_2 = :Ay2, IDAYUDANTE_3 = :Ay3, IDCONDUCTOR = :Conductor, IDRUTA = :Ruta, "
                                   "DIA_RUTA = :Dia, IDVENDEDOR = :Vendedor, OBSERVACIONESREPARTO = :Obs, REFERENCIA = :Ref "
                                   "WHERE IDREPARTOSCABECERA = :Id"))
        : sentencia(QStringLiteral("cab_ins"),
                    QStringLiteral("INSERT INTO REPARTOSCABECERA (IDREPARTOSCABECERA, FECHA, FECHAALTA, FECHAMODIFICACION, "
                                   "CONFIRMACION_FECHA, GRUPOEMPRESAS, ESTADO, CONFIRMACION_USUARIO, FICHERO_CAB_ALBARANES_PDA, "
                                   "FICHERO_LIN_ALBARANES_PDA, FICHERO_PEDIDOS_PDA, GRUPOZONAS, INCIDENCIAS, USUARIOALTA, "
                                   "NUMEROCARGA, IDALMACENORIGEN, IDALMACENDESTINO, IDAYUDANTE_1, IDAYUDANTE_2, IDAYUDANTE_3, "
                                   "IDCONDUCTOR, IDRUTA, DIA_RUTA, IDVENDEDOR, OBSERVACIONESREPARTO, REFERENCIA, REPARTO_SOLO_BARRILES) "
                                   "VALUES (:Id, :Fecha, :Ahora, :Cero, :Cero, :Grupo, 0, 0, NULL, NULL, NULL, NULL, NULL, :Usuario, "
                                   ":Id, :Origen, :Destino, :Ay1, :Ay2, :Ay3, :Conductor, :Ruta, :Dia, :Vendedor, :Obs, :Ref, 2)"));
    s.setParametro(QStringLiteral("Id"), IdReparto);
    s.setParametro(QStringLiteral("Fecha"), FechaReparto);
    s.setParametro(QStringLiteral("Ahora"), Reloj::ahora());
    s.setParametro(QStringLiteral("Cero"), FechaCero());
    s.setParametro(QStringLiteral("Grupo"), m_datos.GrupoEmpresasActual());
    s.setParametro(QStringLiteral("Usuario"), m_datos.IdUsuarioConectado());
    s.setParametro(QStringLiteral("Origen"), IdAlmacenOrigen);
    s.setParametro(QStringLiteral("Destino"), IdAmacenDestino);
    s.setParametro(QStringLiteral("Ay1"), nuloSiCero(IdAyudante1));
    s.setParametro(QStringLiteral("Ay2"), nuloSiCero(IdAyudante2));
    s.setParametro(QStringLiteral("Ay3"), nuloSiCero(IdAyudante3));
    s.setParametro(QStringLiteral("Conductor"), IdConductor);
    s.setParametro(QStringLiteral("Ruta"), IdRuta);
    s.setParametro(QStringLiteral("Dia"), DiaRuta);
    s.setParametro(QStringLiteral("Vendedor"), IdVendedor);
    s.setParametro(QStringLiteral("Obs"), nuloSiVacio(Observaciones));
    s.setParametro(QStringLiteral("Ref"), nuloSiVacio(Referencia));
    ejecutar(s);
    Conexion().commitAutomatico();
}

TDatosRepartos::LoteSugerido TDatosRepartos::BuscarLoteArticulo(int IdArticulo, int IdAlmacen, double Cantidad)
{
    FbSentencia &s = sentencia(QStringLiteral("lote"),
                               QStringLiteral("SELECT FIRST 1 L.IDLOTES, L.NUMEROLOTE FROM LOTES L "
                                              "JOIN LOTESALMACEN A ON (A.LOTE = L.IDLOTES AND A.ALMACEN = :Almacen) "
                                              "WHERE L.ARTICULO = :Articulo AND L.DISPONIBLE = 1 AND A.CANTIDADSTOCK1 >= :Cantidad "
                                              "ORDER BY L.FECHACADUCIDAD, A.CANTIDADSTOCK1 DESC, A.CANTIDADSTOCK2 DESC"));
    s.setParametro(QStringLiteral("Almacen"), IdAlmacen);
    s.setParametro(QStringLiteral("Articulo"), IdArticulo);
    s.setParametro(QStringLiteral("Cantidad"), Cantidad);
    abrir(s);
    LoteSugerido r;
    if (s.siguiente()) {
        r.IdLote = s.valor(0);
        r.NombreLote = s.valor(1);
    }
    s.cerrar();
    return r;
}

int TDatosRepartos::InsertarLineaReparto(int IdReparto, int IdAlmacen, int IdCliente, int IdArticulo, double PMC_Articulo,
                                         double PMV_Articulo, double CajasPedidas, double CantidadPedida1,
                                         double CantidadPedida2, double Peso, double Litros, int LineaPedido,
                                         int LineaAlbaran, bool NuevaLineaAlbaran)
{
    exigirNoNegativo(CajasPedidas);
    exigirNoNegativo(CantidadPedida1);
    exigirNoNegativo(CantidadPedida2);
    // The lot suggestion, and whether the insert trigger will allocate lots
    // to this line (then its lot list replaces the text in any case, and the
    // line goes in without one: a text written and replaced at once in the
    // same transaction costs the database a blob each time).
    FbSentencia &q = sentencia(
        QStringLiteral("lote_linea"),
        QStringLiteral("SELECT IIF(COALESCE(E.RAPPELS, 0) = 1 AND COALESCE(A.LOTES, 0) = 1 AND COALESCE(C.IDALMACENORIGEN, 0) > 0, 1, 0), "
                       "S.IDLOTES, S.NUMEROLOTE FROM RDB$DATABASE "
                       "LEFT JOIN EMPRESAS E ON E.IDEMPRESAS = :Empresa "
                       "LEFT JOIN ARTICULOS A ON A.IDARTICULOS = :Articulo "
                       "LEFT JOIN REPARTOSCABECERA C ON C.IDREPARTOSCABECERA = :Reparto "
                       "LEFT JOIN (SELECT FIRST 1 L.IDLOTES, L.NUMEROLOTE FROM LOTES L "
                       "  JOIN LOTESALMACEN LA ON (LA.LOTE = L.IDLOTES AND LA.ALMACEN = :Almacen) "
                       "  WHERE L.ARTICULO = :Articulo AND L.DISPONIBLE = 1 AND LA.CANTIDADSTOCK1 >= :Cantidad "
                       "  ORDER BY L.FECHACADUCIDAD, LA.CANTIDADSTOCK1 DESC, LA.CANTIDADSTOCK2 DESC) S ON 1 = 1"));
    q.setParametro(QStringLiteral("Empresa"), m_datos.EmpresaActual());
    q.setParametro(QStringLiteral("Articulo"), IdArticulo);
    q.setParametro(QStringLiteral("Reparto"), IdReparto);
    q.setParametro(QStringLiteral("Almacen"), IdAlmacen);
    q.setParametro(QStringLiteral("Cantidad"), CantidadPedida1);
    abrir(q);
    q.siguiente();
    const bool asignaLotes = q.entero(0) == 1;
    LoteSugerido lote;
    lote.IdLote = q.valor(1);
    lote.NombreLote = asignaLotes ? QVariant() : q.valor(2);
    q.cerrar();
    FbSentencia &s = sentencia(
        QStringLiteral("lin_ins"),
        QStringLiteral("INSERT INTO REPARTOSLINEAS (IDREPARTOSLINEAS, REPARTOCABECERA, CLIENTE, ARTICULO, PRECIOMEDIOCOSTE, "
                       "PRECIOMEDIOVENTA, CAJAS_PEDIDAS, CAJAS_CARGADAS, UNIDADES_PEDIDAS1, UNIDADES_CARGADAS1, "
                       "UNIDADES_PEDIDAS2, UNIDADES_CARGADAS2, CAJAS_VENDIDAS, UNIDADES_VENDIDAS1, UNIDADES_VENDIDAS2, "
                       "CAJAS_REGALADAS, UNIDADES_REGALADAS1, UNIDADES_REGALADAS2, CAJAS_DEVOLUCION, UNIDADES_DEVOLUCION1, "
                       "UNIDADES_DEVOLUCION2, CAJAS_DESCARGADAS, UNIDADES_DESCARGADAS1, UNIDADES_DESCARGADAS2, "
                       "CAJAS_RESTOCAMION, UNIDADES_RESTOCAMION1, UNIDADES_RESTOCAMION2, AJUSTES, DEVOLUCION, PLANTILLA, "
                       "SERVICIOSESP, TOTAL, FECHACARGO, IDEDICION, IDESTANTERIA, IDFAMILIA, IDEMPRESA, PESO, LITROS, "
                       "LINEAPEDIDO, LINEAALBARAN, IDLOTE, LOTESASOCIADOS) "
                       "VALUES (GEN_ID(GENIDREPARTOSLINEAS, 1), :Reparto, :Cliente, :Articulo, :PMC, :PMV, :Cajas, :Cajas, "
                       ":C1, :C1, :C2, :C2, :VCajas, :V1, :V2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, :Cero, "
                       "NULL, NULL, NULL, :Empresa, :Peso, :Litros, :LineaPedido, :LineaAlbaran, :Lote, :NombreLote) "
                       "RETURNING IDREPARTOSLINEAS"));
    s.setParametro(QStringLiteral("Reparto"), IdReparto);
    s.setParametro(QStringLiteral("Cliente"), IdCliente);
    s.setParametro(QStringLiteral("Articulo"), IdArticulo);
    s.setParametro(QStringLiteral("PMC"), PMC_Articulo);
    s.setParametro(QStringLiteral("PMV"), PMV_Articulo);
    s.setParametro(QStringLiteral("Cajas"), CajasPedidas);
    s.setParametro(QStringLiteral("C1"), CantidadPedida1);
    s.setParametro(QStringLiteral("C2"), CantidadPedida2);
    // Lines made for a new delivery-note line count as sold already.
    s.setParametro(QStringLiteral("VCajas"), NuevaLineaAlbaran ? CajasPedidas : 0.0);
    s.setParametro(QStringLiteral("V1"), NuevaLineaAlbaran ? CantidadPedida1 : 0.0);
    s.setParametro(QStringLiteral("V2"), NuevaLineaAlbaran ? CantidadPedida2 : 0.0);
    s.setParametro(QStringLiteral("Cero"), FechaCero());
    s.setParametro(QStringLiteral("Empresa"), m_datos.EmpresaActual());
    s.setParametro(QStringLiteral("Peso"), Peso);
    s.setParametro(QStringLiteral("Litros"), Litros);
    s.setParametro(QStringLiteral("LineaPedido"), nuloSiCero(LineaPedido));
    s.setParametro(QStringLiteral("LineaAlbaran"), nuloSiCero(LineaAlbaran));
    s.setParametro(QStringLiteral("Lote"), lote.IdLote);
    s.setParametro(QStringLiteral("NombreLote"), lote.NombreLote);
    ejecutar(s);
    const int id = s.valor(0).toInt();
    if (CalcularTotalesRepartoSN)
        CalcularTotalesReparto(IdReparto);
    else
        Conexion().commitAutomatico();
    return id;
}

void TDatosRepartos::actualizarDocumentoReparto(const QString &clave, const QString &sql, int Id, int IdConductor,
                                                int NumRep, const QDateTime &FechaRep, bool Limpiar)
{
    FbSentencia &s = sentencia(clave, sql);
    s.setParametro(QStringLiteral("Id"), Id);
    s.setParametro(QStringLiteral("Conductor"), Limpiar ? QVariant() : QVariant(IdConductor));
    s.setParametro(QStringLiteral("Numero"), Limpiar ? QVariant() : QVariant(NumRep));
    s.setParametro(QStringLiteral("Fecha"), Limpiar ? QVariant() : QVariant(FechaRep));
    ejecutar(s);
    Conexion().commitAutomatico();
}

void TDatosRepartos::ActualizarPedidoReparto(int IdPed, int, int IdConductor, int, int, int, int NumRep,
                                             const QDateTime &FechaRep, bool LimpiarDatosReparto)
{
    actualizarDocumentoReparto(QStringLiteral("ped_rep"),
                               QStringLiteral("UPDATE PEDIDOSVENTA SET REPARTIDOR = :Conductor, NUMEROREPARTO = :Numero, "
                                              "FECHAREPARTO = :Fecha, NUMEROREPARTO_SOLO_BARRILES = NULL WHERE IDPEDIDOSVENTA = :Id"),
                               IdPed, IdConductor, NumRep, FechaRep, LimpiarDatosReparto);
}

void TDatosRepartos::ActualizarAlbaranReparto(int IdAlb, int, int IdConductor, int, int, int, int NumRep,
                                              const QDateTime &FechaRep, bool LimpiarDatosReparto)
{
    actualizarDocumentoReparto(QStringLiteral("alb_rep"),
                               QStringLiteral("UPDATE ALBARANESVENTA SET REPARTIDOR = :Conductor, NUMEROREPARTO = :Numero, "
                                              "FECHAREPARTO = :Fecha WHERE IDALBARANESVENTA = :Id"),
                               IdAlb, IdConductor, NumRep, FechaRep, LimpiarDatosReparto);
}

void TDatosRepartos::CalcularTotalesReparto(int IdReparto)
{
    FbSentencia &s = sentencia(QStringLiteral("totales"), QStringLiteral("EXECUTE PROCEDURE PRCALCULARTOTALESREPARTO (:Id)"));
    s.setParametro(QStringLiteral("Id"), IdReparto);
    ejecutar(s);
    Conexion().commitAutomatico();
}

void TDatosRepartos::AbrirLineasPedidosRepartoPendientes(int IdPedidoVenta, int IdAlmacenOrigen)
{
    qLineasPedidosReparto.Cerrar();
    qLineasPedidosReparto.setParametro(QStringLiteral("IdPedido"), IdPedidoVenta);
    qLineasPedidosReparto.setParametro(QStringLiteral("IdAlmacen"), IdAlmacenOrigen);
    qLineasPedidosReparto.Abrir();
}
