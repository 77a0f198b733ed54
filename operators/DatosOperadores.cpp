/*
 * One dataset holds the operator registry, and the methods open it, move its cursor and edit its
 * current row. Positioning opens it on demand, while reading the current id never does. The
 * customer and manufacturer searches run their own statements on the same connection and leave the
 * dataset's cursor where it is.
 */
#include "operators/DatosOperadores.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"

namespace {
// The left joins keep an operator whose manufacturer, series or group is unset or gone; its lookup
// fields are just null. The order by id makes the first row the lowest id.
const QString kSqlOperadores = QStringLiteral(
    "SELECT A.IDALCOHOL_OPERADORES, A.NOMBRE_ALOP, A.CODIGO_CONCESIONARIO_ALOP, A.ID_FABRICANTES_ALOP, "
    "A.TIPO_FECHA_ALOP, A.FECHA_INICIO_ALOP, A.FECHA_FIN_ALOP, A.FECHA_ULTIMO_ENVIO_ALOP, A.REF_ENVIO_ALOP, "
    "A.FICH_AYUDA_ALOP, A.FICH_CONCES_ALOP, A.FICH_VIDEO_ALOP, A.PANTALLA_ALOP, A.CARPETA_ULT_EXPORT_ALOP, "
    "A.ID_SERIEDOC_ALOP, A.COMPANIA_ALOP, A.DISTINTO_ALOP, A.ID_SERIEFACT_ALOP, A.CONTADOR_ENVIOS, "
    "A.SERIE_CONCESIONARIO_HK_ALOP, A.ID_GRUPOCLIENTES, "
    "A.FECHAALTA, A.FECHAMODIFICACION, A.USUARIOALTA, A.USUARIOMODIFICACION, "
    "F.CODIGO AS CODIGOFABRICANTESLOOKUP, F.NOMBRE AS NOMBREFABRICANTESLOOKUP, "
    "SD.CODIGO AS CODIGOSERIEDOCLOOKUP, SD.NOMBRE AS NOMBRESERIEDOCLOOKUP, "
    "SF.CODIGO AS CODIGOSERIEFACLOOKUP, SF.NOMBRE AS NOMBRESERIEFACLOOKUP, "
    "G.CODIGO AS CODIGO_GRUPO, G.NOMBRE AS NOMBRE_GRUPO "
    "FROM ALCOHOL_OPERADORES A "
    "LEFT JOIN FABRICANTES F ON F.IDFABRICANTES = A.ID_FABRICANTES_ALOP "
    "LEFT JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = A.ID_SERIEDOC_ALOP "
    "LEFT JOIN SERIESFACTURAS SF ON SF.IDSERIESFACTURAS = A.ID_SERIEFACT_ALOP "
    "LEFT JOIN GRUPOSCLIENTES G ON G.IDGRUPOSCLIENTES = A.ID_GRUPOCLIENTES "
    "ORDER BY A.IDALCOHOL_OPERADORES");
}

TDatosOperadores::TDatosOperadores(TDatos &datos)
    : tAlcoholOperadores(QStringLiteral("tAlcoholOperadores"), &datos.sesion().BaseDatosTesela8), m_datos(datos)
{
    tAlcoholOperadores.setSql(kSqlOperadores);
    tAlcoholOperadores.CommitOnPost = true;
    tAlcoholOperadores.ControlAuditoria = true;
}

TDatosOperadores::~TDatosOperadores() = default;

FbConexion &TDatosOperadores::Conexion()
{
    return m_datos.sesion().BaseDatosTesela8;
}

void TDatosOperadores::AbrirOperadores()
{
    Conexion().asegurar();
    // Closing first makes a registry that is already open be read again.
    tAlcoholOperadores.Cerrar();
    tAlcoholOperadores.Abrir();
    tAlcoholOperadores.Primero();
}

void TDatosOperadores::CerrarOperadores()
{
    // An edit in progress is cancelled, not posted: closing discards what was not saved.
    if (tAlcoholOperadores.Editando())
        tAlcoholOperadores.Cancel();
    tAlcoholOperadores.Cerrar();
}

bool TDatosOperadores::PosicionarOperador(int IdOperador)
{
    // A registry already open is searched as it stands, without being read again.
    if (!tAlcoholOperadores.Activo())
        AbrirOperadores();
    return tAlcoholOperadores.Localizar(QStringLiteral("IDALCOHOL_OPERADORES"), IdOperador);
}

int TDatosOperadores::OperadorActual() const
{
    // Checked first because a closed or empty registry has no row to take the id from.
    if (!tAlcoholOperadores.Activo() || tAlcoholOperadores.Vacio())
        return 0;
    return tAlcoholOperadores.Valor(QStringLiteral("IDALCOHOL_OPERADORES")).toInt();
}

int TDatosOperadores::PrimerCliente()
{
    FbConexion &c = Conexion();
    c.asegurar();
    FbSentencia q(c, QStringLiteral("SELECT FIRST 1 IDCLIENTES FROM CLIENTES ORDER BY IDCLIENTES"));
    q.abrir();
    return q.siguiente() ? q.valor(0).toInt() : 0;
}

std::optional<FabricanteOperador> TDatosOperadores::BuscarFabricante(const QString &Codigo)
{
    FbConexion &c = Conexion();
    c.asegurar();
    // A manufacturer with no group belongs to every group. If a code appears twice, the lowest id
    // wins: with 12 (no group) and 30 (own group), 12 is returned.
    FbSentencia q(c, QStringLiteral("SELECT IDFABRICANTES, CODIGO, NOMBRE FROM FABRICANTES "
                                    "WHERE CODIGO = :Codigo AND (GRUPOEMPRESAS = :Grupo OR GRUPOEMPRESAS IS NULL) "
                                    "ORDER BY IDFABRICANTES"));
    q.setParametro(QStringLiteral("Codigo"), Codigo);
    q.setParametro(QStringLiteral("Grupo"), m_datos.GrupoEmpresasActual());
    q.abrir();
    if (!q.siguiente())
        return std::nullopt;
    return FabricanteOperador{q.valor(0).toInt(), q.valor(1).toString(), q.valor(2).toString()};
}

void TDatosOperadores::AsignarFabricante(const FabricanteOperador &f)
{
    // The code and name come from the join, so changing the id alone would leave the previous
    // manufacturer's on screen until the registry is read again.
    tAlcoholOperadores.SetValor(QStringLiteral("ID_FABRICANTES_ALOP"), f.Id);
    tAlcoholOperadores.SetValor(QStringLiteral("CODIGOFABRICANTESLOOKUP"), f.Codigo);
    tAlcoholOperadores.SetValor(QStringLiteral("NOMBREFABRICANTESLOOKUP"), f.Nombre);
}

QString TDatosOperadores::SqlLookupFabricantes()
{
    return QStringLiteral("SELECT F.CODIGO,\nF.NOMBRE, F.IDFABRICANTES\nFROM FABRICANTES F");
}
