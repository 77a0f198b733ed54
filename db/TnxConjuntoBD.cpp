/*
 * Opens a query and copies its whole result into the in-memory columns of the dataset. An open
 * prepares the statement if needed, declares the fields, lets AntesDeAbrir adjust them, binds the
 * parameters, opens the cursor and reads until no row is left. The prepared statement is kept
 * between opens and dropped when the SQL changes. TnxIBQuery adds a commit before the load and a
 * message box for errors.
 */
#include "db/TnxConjuntoBD.h"
#include "core/Dialogos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"

#include <ibase.h>

// The kind of value of a column, as every dataset of the module reads it.
TipoCampo TipoCampoDeColumna(unsigned tipo, unsigned subtipo)
{
    switch (tipo) {
    case SQL_SHORT: return TipoCampo::Entero16;
    case SQL_LONG: return TipoCampo::Entero32;
    case SQL_INT64: return TipoCampo::Entero64;
    case SQL_DOUBLE:
    case SQL_FLOAT:
    case SQL_D_FLOAT: return TipoCampo::Doble;
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE: return TipoCampo::FechaHora;
    case SQL_TYPE_TIME: return TipoCampo::Hora;
    case SQL_BOOLEAN: return TipoCampo::Logico;
    case SQL_BLOB: return subtipo == 1 ? TipoCampo::Texto : TipoCampo::Binario;
    default: return TipoCampo::Texto;
    }
}

TnxConjuntoBD::TnxConjuntoBD(const QString &nombre, FbConexion *conexion, QObject *padre)
    : TnxConjuntoDatos(nombre, padre), m_conexion(conexion)
{
}

TnxConjuntoBD::~TnxConjuntoBD() = default;

FbConexion &TnxConjuntoBD::Conexion() const
{
    // Without a connection of its own, the dataset uses the session's.
    return m_conexion ? *m_conexion : DatosSesion().BaseDatosTesela8;
}

void TnxConjuntoBD::setSql(const QString &sql)
{
    if (sql == m_sql)
        return;
    m_sql = sql;
    // The prepared statement belongs to the old text; the next use creates a new one. Parameter
    // values are kept.
    m_sentencia.reset();
}

void TnxConjuntoBD::setParametro(const QString &nombre, const QVariant &valor)
{
    // Names are stored in upper case without the colon, so ":id" and "ID" set the same parameter.
    QString n = nombre.toUpper();
    if (n.startsWith(QLatin1Char(':')))
        n.remove(0, 1);
    m_parametros.insert(n, valor);
}

QStringList TnxConjuntoBD::NombresParametros() const
{
    QStringList nombres;
    FbSentencia::convertirParametros(m_sql, &nombres);
    // Drops the empty names, which belong to parameters without a name.
    nombres.removeAll(QString());
    nombres.removeDuplicates();
    return nombres;
}

bool TnxConjuntoBD::EsParametroValido(const QString &NombreParametro) const
{
    QString n = NombreParametro.toUpper();
    if (n.startsWith(QLatin1Char(':')))
        n.remove(0, 1);
    return NombresParametros().contains(n);
}

FbSentencia &TnxConjuntoBD::sentencia()
{
    if (!m_sentencia)
        m_sentencia = std::make_unique<FbSentencia>(Conexion(), m_sql);
    return *m_sentencia;
}

void TnxConjuntoBD::PrepararQuery()
{
    FbSentencia &s = sentencia();
    if (!s.preparada())
        s.preparar();
}

bool TnxConjuntoBD::Preparada() const
{
    return m_sentencia && m_sentencia->preparada();
}

void TnxConjuntoBD::Cerrar()
{
    TnxConjuntoDatos::Cerrar();
    if (m_sentencia)
        m_sentencia->liberarRecursos();
}

void TnxConjuntoBD::abrirCursor()
{
    // Calls the base version on purpose: this class's own Cerrar would also release the prepared
    // statement that is about to be reused.
    if (Activo())
        TnxConjuntoDatos::Cerrar();
    PrepararQuery();
    FbSentencia &s = sentencia();
    s.cerrar();
    const int n = s.numColumnas();
    std::vector<CampoDatos> campos(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        campos[size_t(i)].nombre = s.nombreColumna(i);
        campos[size_t(i)].tipo = TipoCampoDeColumna(s.tipoColumna(i), s.subtipoColumna(i));
    }
    empezarCarga(campos);
    if (AntesDeAbrir) {
        // Descriptor settings that fail do not stop the open.
        try {
            // The handler must not call setSql with another text, because that destroys the
            // statement s refers to.
            AntesDeAbrir(*this);
        } catch (const AbortoSilencioso &) {
        } catch (const std::exception &e) {
            CajaMensaje(TextoExcepcion(e));
        }
    }
    // Binding comes after AntesDeAbrir, so values the handler sets with setParametro count in this
    // same open. A name without a value binds an invalid QVariant, that is, null.
    for (const QString &p : s.nombresParametros())
        if (!p.isEmpty())
            s.setParametro(p, m_parametros.value(p));
    s.abrir();
}

void TnxConjuntoBD::cargar()
{
    FbSentencia &s = sentencia();
    try {
        abrirCursor();
        const int n = NumCampos();
        std::vector<ColumnaDatos *> cols(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            cols[size_t(i)] = &columna(i);
        while (s.siguiente())
            for (int i = 0; i < n; ++i)
                cols[size_t(i)]->anadir(s.valor(i));
        s.cerrar();
    } catch (...) {
        // Closes the cursor and discards the rows read so far, so a failure halfway does not leave
        // a partial result.
        s.cerrar();
        vaciar();
        throw;
    }
    terminarCarga();
    if (DespuesDeAbrir)
        DespuesDeAbrir(*this);
}

void TnxIBQuery::Abrir()
{
    try {
        FbConexion &c = Conexion();
        if (c.transaccionActiva())
            c.commitAutomatico();
        cargar();
    } catch (const AbortoSilencioso &) {
        // A silent abort goes on to the caller without a message box.
        throw;
    } catch (const std::exception &e) {
        CajaMensaje(TextoExcepcion(e));
    }
}
