/*
 * Builds an EXECUTE PROCEDURE call from the parameter names in the Firebird catalogue. Ejecutar
 * prepares when needed, binds the stored values by input name, copies the outputs into m_salida
 * and releases the statement whether or not the call succeeds. Names given by callers are
 * upper-cased, so their case does not matter.
 */
#include "db/TnxIBStoredProc.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"

TnxIBStoredProc::TnxIBStoredProc(const QString &NombreProcedimiento, FbConexion *conexion)
    : m_conexion(conexion), m_nombre(NombreProcedimiento.toUpper())
{
}

TnxIBStoredProc::~TnxIBStoredProc() = default;

FbConexion &TnxIBStoredProc::conexion() const
{
    return m_conexion ? *m_conexion : DatosSesion().BaseDatosTesela8;
}

void TnxIBStoredProc::setNombreProcedimiento(const QString &nombre)
{
    m_nombre = nombre.toUpper();
    // The parameter lists and the SQL belong to the previous name, so both must be rebuilt; values
    // already set stay in m_valores.
    m_leidos = false;
    m_sentencia.reset();
}

void TnxIBStoredProc::setParametro(const QString &nombre, const QVariant &valor)
{
    m_valores.insert(nombre.toUpper(), valor);
}

void TnxIBStoredProc::leerParametros()
{
    if (m_leidos)
        return;
    FbSentencia q(conexion(), QStringLiteral(
        "SELECT RDB$PARAMETER_NAME, RDB$PARAMETER_TYPE FROM RDB$PROCEDURE_PARAMETERS "
        "WHERE RDB$PROCEDURE_NAME = :Procedimiento ORDER BY RDB$PARAMETER_TYPE, RDB$PARAMETER_NUMBER"));
    q.setParametro(QStringLiteral("Procedimiento"), m_nombre);
    q.abrir();
    m_entrada.clear();
    m_salidaNombres.clear();
    while (q.siguiente()) {
        // Catalogue names can come padded with blanks; type 0 is an input, any other an output.
        const QString n = q.valor(0).toString().trimmed().toUpper();
        (q.valor(1).toInt() == 0 ? m_entrada : m_salidaNombres) << n;
    }
    m_leidos = true;
}

QStringList TnxIBStoredProc::ParametrosEntrada()
{
    leerParametros();
    return m_entrada;
}

QStringList TnxIBStoredProc::ParametrosSalida()
{
    leerParametros();
    return m_salidaNombres;
}

void TnxIBStoredProc::Preparar()
{
    FbConexion &c = conexion();
    try {
        if (c.transaccionActiva())
            c.commitAutomatico();
    } catch (...) {
    }
    leerParametros();
    if (!m_sentencia) {
        QStringList marcas;
        for (const QString &p : m_entrada)
            marcas << QLatin1Char(':') + p;
        // Inputs A and B of PR_X give "EXECUTE PROCEDURE PR_X(:A, :B)"; with no inputs the
        // parentheses are left out.
        QString sql = QStringLiteral("EXECUTE PROCEDURE ") + m_nombre;
        if (!marcas.isEmpty())
            sql += QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
        m_sentencia = std::make_unique<FbSentencia>(c, sql);
    }
    if (!m_sentencia->preparada())
        m_sentencia->preparar();
}

void TnxIBStoredProc::Ejecutar()
{
    if (!m_sentencia || !m_sentencia->preparada())
        Preparar();
    FbConexion &c = conexion();
    try {
        // An input never set is bound as a null QVariant; values persist between calls until set
        // again.
        for (const QString &p : m_entrada)
            m_sentencia->setParametro(p, m_valores.value(p));
        m_sentencia->ejecutar();
        // Outputs are copied before the commit and the release, so Valor does not depend on the
        // statement.
        m_salida.clear();
        for (int i = 0; i < m_sentencia->numColumnas(); ++i)
            m_salida.insert(m_sentencia->nombreColumna(i), m_sentencia->valor(i));
        if (c.transaccionActiva())
            c.commitAutomatico();
    } catch (...) {
        m_sentencia->liberarRecursos();
        throw;
    }
    m_sentencia->liberarRecursos();
}
