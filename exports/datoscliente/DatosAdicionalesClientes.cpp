#include "exports/datoscliente/DatosAdicionalesClientes.h"
#include "db/FbCliente.h"

#include <QStringList>

namespace {
const QString kHkn = QStringLiteral("ALCOHOL_HKN"), kClaveHkn = QStringLiteral("ID_CLIENTES_AHKN");
const QString kSsa = QStringLiteral("ALCOHOL_SSA"), kClaveSsa = QStringLiteral("ID_CLIENTES_SSA");
const QString kCamy = QStringLiteral("ALCOHOL_NESTLECAMY"), kClaveCamy = QStringLiteral("IDCLIENTES_CAMY");
// Firebird: violation of PRIMARY or UNIQUE KEY constraint; a row another
// user added and has not committed yet (deadlock, lock conflict).
bool yaAnadida(const FbError &e)
{
    return e.tieneCodigo(335544665) || e.tieneCodigo(335544336) || e.tieneCodigo(335544345);
}

// The columns the module writes (the audit and payment-method columns of
// the Nestlé row are the host's).
QStringList columnasHkn()
{
    QStringList c;
    for (int i = 1; i <= 34; ++i)
        c << QStringLiteral("CAMPO%1").arg(i);
    return c << QStringLiteral("DELEGACION") << QStringLiteral("CLIENTENACIONAL") << QStringLiteral("CODIGO_CLIENTE_OFICIAL_HNK");
}
QStringList columnasSsa()
{
    return {QStringLiteral("TIPO_REPARTO_SSA"), QStringLiteral("TIPO_ESTABLECIMIENTO_SSA"), QStringLiteral("TIPO_PAGO_SSA"),
            QStringLiteral("VARIANTE_DTO_SSA"), QStringLiteral("ACUERDO_COLABORA_SSA"), QStringLiteral("CONDICIONES_FIJAS_SSA"),
            QStringLiteral("DIAS_VISITA_SSA"), QStringLiteral("COD_CLI_ANTERIOR_SSA"), QStringLiteral("AGRUPACION_CADENA_SSA"),
            QStringLiteral("ACTIVOS_VENTA_SSA"), QStringLiteral("CODIGO_CLIENTE_OFICIAL_SSA"), QStringLiteral("SECUENCIA_VISITA_SSA")};
}
QStringList columnasDe(const QString &tabla)
{
    if (tabla == kHkn)
        return columnasHkn();
    if (tabla == kSsa)
        return columnasSsa();
    return {QStringLiteral("CLIENTENACIONAL_CAMY")};
}
}

namespace ValoresNuevos {
FilaDatos Heineken()
{
    FilaDatos f;
    for (int i = 14; i <= 16; ++i)
        f.insert(QStringLiteral("CAMPO%1").arg(i), 0);
    for (int i = 18; i <= 25; ++i)
        f.insert(QStringLiteral("CAMPO%1").arg(i), QStringLiteral(" "));
    f.insert(QStringLiteral("CAMPO27"), 1);
    f.insert(QStringLiteral("CAMPO28"), QStringLiteral("A"));
    return f;
}
FilaDatos Schweppes()
{
    return {{QStringLiteral("TIPO_PAGO_SSA"), QStringLiteral("CO")}, {QStringLiteral("TIPO_REPARTO_SSA"), QStringLiteral("D")},
            {QStringLiteral("CONDICIONES_FIJAS_SSA"), QStringLiteral("N")}, {QStringLiteral("ACTIVOS_VENTA_SSA"), QStringLiteral("N")}};
}
FilaDatos Nestle()
{
    return {{QStringLiteral("CLIENTENACIONAL_CAMY"), QStringLiteral("N")}};
}
}

TDatosAdicionalesClientes::TDatosAdicionalesClientes(FbConexion &c) : m_c(c) {}

int TDatosAdicionalesClientes::PrimerCliente(int grupoEmpresas)
{
    FbSentencia q(m_c, QStringLiteral("SELECT FIRST 1 IDCLIENTES FROM CLIENTES WHERE GRUPOEMPRESAS = :G "
                                      "AND COALESCE(BLOQUEADO_SN, 0) = 0 ORDER BY IDCLIENTES"));
    q.setParametro(QStringLiteral("G"), grupoEmpresas);
    q.abrir();
    return q.siguiente() ? int(q.entero(0)) : 0;
}

QString TDatosAdicionalesClientes::SqlBuscarClientes()
{
    return QStringLiteral("SELECT IDCLIENTES, CODIGO, NOMBRE, NIF, RAZONSOCIAL, TELEFONO1, LOCALIDAD, DIRECCION FROM CLIENTES "
                          "WHERE COALESCE(BLOQUEADO_SN, 0) = 0");
}
QString TDatosAdicionalesClientes::SqlBuscarGrupos()
{
    return QStringLiteral("SELECT IDGRUPOSCLIENTES, CODIGO, NOMBRE FROM GRUPOSCLIENTES");
}
QString TDatosAdicionalesClientes::SqlBuscarTipos()
{
    return QStringLiteral("SELECT IDTIPOSCLIENTES, CODIGO, NOMBRE FROM TIPOSCLIENTES");
}
QString TDatosAdicionalesClientes::SqlBuscarRadiales()
{
    return QStringLiteral("SELECT IDRADIALES, CODIGO, NOMBRE FROM RADIALES");
}

FichaCliente TDatosAdicionalesClientes::LeerCliente(int id)
{
    FbSentencia q(m_c, QStringLiteral(
        "SELECT C.CODIGO, C.NOMBRE, C.NIF, C.RAZONSOCIAL, C.DIRECCION, C.LOCALIDAD, C.CODIGOPOSTAL, C.PROVINCIA, C.PAIS, "
        "C.TELEFONO1, C.TELEFONO2, C.FAX, C.FECHAALTACLIENTE, C.EMAIL1, C.PAGINAWEB, T.NOMBRE AS NOMBRETARIFA, "
        "C.GRUPOCLIENTES, G.CODIGO AS CODIGOGRUPOCLIENTES, G.NOMBRE AS NOMBREGRUPOCLIENTES, "
        "C.TIPOCLIENTE, TC.CODIGO AS CODIGOTIPOCLIENTE, TC.NOMBRE AS NOMBRETIPOCLIENTE, "
        "C.RADIAL, R.CODIGO AS CODIGORADIAL, R.NOMBRE AS NOMBRERADIAL "
        "FROM CLIENTES C LEFT JOIN TARIFAS T ON T.IDTARIFAS = C.TARIFA "
        "LEFT JOIN GRUPOSCLIENTES G ON G.IDGRUPOSCLIENTES = C.GRUPOCLIENTES "
        "LEFT JOIN TIPOSCLIENTES TC ON TC.IDTIPOSCLIENTES = C.TIPOCLIENTE "
        "LEFT JOIN RADIALES R ON R.IDRADIALES = C.RADIAL WHERE C.IDCLIENTES = :ID"));
    q.setParametro(QStringLiteral("ID"), id);
    q.abrir();
    FichaCliente f;
    if (!q.siguiente())
        return f;
    f.IdCliente = id;
    for (int i = 0; i < q.numColumnas(); ++i)
        f.Datos.insert(q.nombreColumna(i), q.valor(i));
    return f;
}

FilaDatos TDatosAdicionalesClientes::leer(const QString &tabla, const QString &clave, int id, bool *hay)
{
    // Table and column names come from this file's own lists only.
    FbSentencia q(m_c, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :ID").arg(columnasDe(tabla).join(QStringLiteral(", ")), tabla, clave));
    if (tabla == kCamy)
        q.setSql(QStringLiteral("SELECT CLIENTENACIONAL_CAMY, FORMAPAGO_CLIENTENACIONA_CAMY, FORMAPAGO_RESTOCLIENTES_CAMY, "
                                "FORMAPAGO_ALBARANOBSEQUIO_CAMY FROM ALCOHOL_NESTLECAMY WHERE IDCLIENTES_CAMY = :ID"));
    q.setParametro(QStringLiteral("ID"), id);
    q.abrir();
    FilaDatos f;
    *hay = q.siguiente();
    if (*hay)
        for (int i = 0; i < q.numColumnas(); ++i)
            f.insert(q.nombreColumna(i), q.valor(i));
    return f;
}

bool TDatosAdicionalesClientes::anadir(const QString &tabla, const QString &clave, int id, const FilaDatos &valores)
{
    QStringList columnas{clave};
    QStringList marcas{QStringLiteral("?")};
    for (auto i = valores.cbegin(); i != valores.cend(); ++i) {
        columnas << i.key();
        marcas << QStringLiteral("?");
    }
    FbSentencia q(m_c, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, columnas.join(QStringLiteral(", ")),
                                                                            marcas.join(QStringLiteral(", "))));
    q.setParametro(0, id);
    int n = 1;
    for (auto i = valores.cbegin(); i != valores.cend(); ++i)
        q.setParametro(n++, i.value());
    try {
        q.ejecutar();
    } catch (const FbError &e) {
        if (!yaAnadida(e))
            throw;
        // Another user showed the same customer first: keep that row (the
        // failed statement changed nothing).
        return false;
    }
    m_c.commitRetaining();
    return true;
}

PerfilCliente TDatosAdicionalesClientes::Cargar(int id)
{
    PerfilCliente p;
    p.IdCliente = id;
    struct Tabla {
        const QString &nombre, &clave;
        FilaDatos (*nuevos)();
        FilaDatos &fila;
        bool &nueva;
    };
    const Tabla tablas[] = {{kHkn, kClaveHkn, &ValoresNuevos::Heineken, p.Heineken, p.HeinekenNuevo},
                            {kSsa, kClaveSsa, &ValoresNuevos::Schweppes, p.Schweppes, p.SchweppesNuevo},
                            {kCamy, kClaveCamy, &ValoresNuevos::Nestle, p.Nestle, p.NestleNuevo}};
    for (const Tabla &t : tablas) {
        bool hay = false;
        t.fila = leer(t.nombre, t.clave, id, &hay);
        if (!hay) {
            t.nueva = anadir(t.nombre, t.clave, id, t.nuevos());
            t.fila = leer(t.nombre, t.clave, id, &hay);
        }
    }
    return p;
}

void TDatosAdicionalesClientes::guardar(const QString &tabla, const QString &clave, int id, const FilaDatos &fila)
{
    QStringList asignaciones;
    QVariantList valores;
    for (const QString &c : columnasDe(tabla)) {
        if (!fila.contains(c))
            continue;
        asignaciones << c + QStringLiteral(" = ?");
        valores << fila.value(c);
    }
    if (asignaciones.isEmpty())
        return;
    FbSentencia q(m_c, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(tabla, asignaciones.join(QStringLiteral(", ")), clave));
    int n = 0;
    for (const QVariant &v : valores)
        q.setParametro(n++, v);
    q.setParametro(n, id);
    q.ejecutar();
}

void TDatosAdicionalesClientes::Aceptar(const PerfilCliente &p, const QVariant &grupo, const QVariant &tipo, const QVariant &radial)
{
    UnidadTrabajo u(m_c);
    guardar(kHkn, kClaveHkn, p.IdCliente, p.Heineken);
    guardar(kSsa, kClaveSsa, p.IdCliente, p.Schweppes);
    guardar(kCamy, kClaveCamy, p.IdCliente, p.Nestle);
    FbSentencia q(m_c, QStringLiteral("UPDATE CLIENTES SET GRUPOCLIENTES = :G, TIPOCLIENTE = :T, RADIAL = :R WHERE IDCLIENTES = :ID"));
    q.setParametro(QStringLiteral("G"), grupo);
    q.setParametro(QStringLiteral("T"), tipo);
    q.setParametro(QStringLiteral("R"), radial);
    q.setParametro(QStringLiteral("ID"), p.IdCliente);
    q.ejecutar();
    u.confirmar();
}

void TDatosAdicionalesClientes::Cerrar(const PerfilCliente &p)
{
    UnidadTrabajo u(m_c);
    if (p.HeinekenNuevo)
        guardar(kHkn, kClaveHkn, p.IdCliente, p.Heineken);
    if (p.SchweppesNuevo)
        guardar(kSsa, kClaveSsa, p.IdCliente, p.Schweppes);
    guardar(kCamy, kClaveCamy, p.IdCliente, p.Nestle);
    u.confirmar();
}
