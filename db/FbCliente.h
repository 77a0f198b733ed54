#pragma once
// Thin layer over the Firebird client's object API: one attachment, its one
// transaction, statements with :Name parameters and typed values.
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>
#include "core/Excepciones.h"

namespace Firebird {
class IAttachment;
class ITransaction;
class IStatement;
class IResultSet;
class IMessageMetadata;
class IStatus;
}

// Owners of the client's handles: each gives its handle back to the client
// (closing or freeing it first where the client asks for that) whatever way
// the owner goes, and never throws.
struct FbLiberarSentencia { void operator()(Firebird::IStatement *s) const noexcept; };
struct FbLiberarCursor { void operator()(Firebird::IResultSet *r) const noexcept; };
struct FbLiberarMetadatos { void operator()(Firebird::IMessageMetadata *m) const noexcept; };
struct FbLiberarEstado { void operator()(Firebird::IStatus *s) const noexcept; };

// A database error with the whole status vector of the client.
class FbError : public ErrorCubalia {
public:
    FbError(std::vector<long> codigos, QString mensaje, int sqlcode = 0);
    static FbError desdeEstado(const Firebird::IStatus *estado);

    // The first error code, the one the module's messages are chosen by.
    long codigo() const { return m_codigos.empty() ? 0 : m_codigos.front(); }
    const std::vector<long> &codigos() const { return m_codigos; }
    bool tieneCodigo(long c) const;
    // The client's text, its lines joined with "\r\n".
    const QString &mensaje() const { return m_mensaje; }
    int sqlcode() const { return m_sqlcode; }

private:
    std::vector<long> m_codigos;
    QString m_mensaje;
    int m_sqlcode;
};

class FbSentencia;

// Something that holds an open cursor on the connection (a dataset, a
// statement) and must let go of it when the transaction ends in full or the
// connection closes.
class FbUsuarioCursor {
public:
    virtual ~FbUsuarioCursor() = default;
    virtual void cerrarCursor() = 0;
    // The connection is going away: release every handle on it.
    virtual void liberarRecursos() { cerrarCursor(); }
};

class FbConexion {
public:
    FbConexion();
    ~FbConexion();
    FbConexion(const FbConexion &) = delete;
    FbConexion &operator=(const FbConexion &) = delete;

    // Opens the database with exactly the login, the password and the
    // ISO8859_1 connection character set, in SQL dialect 1.
    void conectar(const QString &ruta, const QString &usuario, const QString &clave);
    void desconectar();
    bool conectada() const { return m_att != nullptr; }
    const QString &ruta() const { return m_ruta; }
    const QString &usuario() const { return m_usuario; }

    // Creates a dialect-1 database whose default character set is ISO8859_1.
    // Without forced writes the engine leaves flushing to the system: only
    // for databases built in bulk (the stand-in), never for business data.
    static void crearBaseDatos(const QString &ruta, const QString &usuario, const QString &clave,
                               int tamanoPagina = 8192, bool escriturasForzadas = true);
    static void fijarEscriturasForzadas(const QString &ruta, const QString &usuario, const QString &clave, bool si);
    // A database path whose bytes are not UTF-8 (a Latin-1 name, as older
    // systems wrote them) reaches the client as the file system has it:
    // whoever read it from those bytes registers them for its text.
    static void registrarRutaNativa(const QString &ruta, const QByteArray &bytes);
    static QByteArray rutaNativa(const QString &ruta);

    // The page cache of this attachment, in pages (0: the engine's default).
    void setPaginasCache(int paginas) { m_paginasCache = paginas; }
    // Seconds a server may take to answer the connection (0: the client's
    // own wait, three minutes). An embedded database ignores it.
    void setTiempoConexion(int segundos) { m_tiempoConexion = segundos; }

    // What the connection is doing, for whoever shows it to the user.
    enum class Situacion { Conectando, Conectada, SinConexion };
    void setAlCambiarEstado(std::function<void(Situacion)> f) { m_alCambiarEstado = std::move(f); }
    // True while a connection of this process waits for a database to
    // answer; safe to read from a signal handler.
    static bool conectandoAhora();

    // The one transaction: read committed, record version, nowait.
    void iniciarTransaccion();
    bool transaccionActiva() const { return m_tra != nullptr; }
    void commitRetaining();
    void commit();          // full commit: open cursors are closed
    void rollback();        // full rollback: open cursors are closed
    void rollbackRetaining();

    // The commit retaining that datasets and procedure calls make after
    // their work; held back while a unit of work is open.
    void commitAutomatico();
    int unidadesAbiertas() const { return m_unidades; }

    // Run one statement with no parameters (DDL, PSQL bodies, SET ...).
    void ejecutar(const QString &sql);

    // Called when an operation finds the connection closed (reconnects as
    // the session user and reloads the company).
    void setReconectar(std::function<void()> f) { m_reconectar = std::move(f); }
    // Makes sure there is a connection and an active transaction.
    void asegurar();

    void registrar(FbUsuarioCursor *u);
    void desregistrar(FbUsuarioCursor *u);

    Firebird::IAttachment *attachment() const { return m_att; }
    Firebird::ITransaction *transaccion();

    // What this connection has sent to the engine: statements executed or
    // opened as cursors, and statements prepared. Against a server each is
    // a network round trip; benchmarks read them.
    quint64 sentenciasEjecutadas() const { return m_ejecutadas; }
    quint64 sentenciasPreparadas() const { return m_preparadas; }
    void contarEjecucion() { ++m_ejecutadas; }
    void contarPreparacion() { ++m_preparadas; }

private:
    friend class UnidadTrabajo;
    void avisarEstado(Situacion s);
    void cerrarCursores();
    void liberarTodo();

    Firebird::IAttachment *m_att = nullptr;
    Firebird::ITransaction *m_tra = nullptr;
    QString m_ruta, m_usuario;
    int m_unidades = 0;
    int m_savepoint = 0;
    int m_paginasCache = 0;
    int m_tiempoConexion = 0;
    std::function<void(Situacion)> m_alCambiarEstado;
    quint64 m_ejecutadas = 0;
    quint64 m_preparadas = 0;
    std::function<void()> m_reconectar;
    bool m_reconectando = false;
    std::vector<FbUsuarioCursor *> m_usuarios;
};

// A business operation that writes through several statements: while it is
// open the automatic commits are held back; it ends with one commit retaining
// or, when it was not confirmed, goes back to where it started.
class UnidadTrabajo {
public:
    explicit UnidadTrabajo(FbConexion &c);
    ~UnidadTrabajo();
    UnidadTrabajo(const UnidadTrabajo &) = delete;
    UnidadTrabajo &operator=(const UnidadTrabajo &) = delete;
    void confirmar();
    void deshacer();

private:
    FbConexion &m_c;
    QString m_nombre;
    bool m_abierta = true;
};

// A prepared statement. Parameters are written ":Name" in the text (quoted
// text and comments are skipped) or "?"; DDL and PSQL bodies are sent as they
// stand. Values are QVariants: text as QString, DATE as QDateTime, integers,
// doubles (scaled numerics come as doubles), text blobs as QString, binary
// blobs as QByteArray, null as an invalid QVariant.
class FbSentencia : public FbUsuarioCursor {
public:
    enum class Parametros { Automatico, Ninguno };

    explicit FbSentencia(FbConexion &c, const QString &sql = {},
                         Parametros p = Parametros::Automatico);
    ~FbSentencia() override;
    FbSentencia(const FbSentencia &) = delete;
    FbSentencia &operator=(const FbSentencia &) = delete;

    void setSql(const QString &sql, Parametros p = Parametros::Automatico);
    const QString &sql() const { return m_sql; }
    void preparar();
    bool preparada() const { return m_stmt != nullptr; }

    int numParametros();
    QStringList nombresParametros() const { return m_nombres; }
    bool tieneParametro(const QString &nombre) const;
    void setParametro(const QString &nombre, const QVariant &v);
    void setParametro(int indice, const QVariant &v);
    void limpiarParametros();

    // Statements that return no cursor; a procedure's output row, if any,
    // can be read with valor() afterwards.
    void ejecutar();
    // Opens the cursor of a SELECT.
    void abrir();
    bool siguiente();
    bool abierta() const { return m_rs != nullptr; }
    void cerrar();

    int numColumnas();
    QString nombreColumna(int i);
    int indiceColumna(const QString &nombre);   // -1 when absent
    // The column's kind as values come: SQL_SHORT, SQL_LONG, SQL_INT64,
    // SQL_DOUBLE (also scaled numerics and floats), SQL_TEXT, SQL_VARYING,
    // SQL_TIMESTAMP, SQL_TYPE_DATE, SQL_TYPE_TIME, SQL_BLOB (sub-type 1:
    // text), SQL_BOOLEAN; the constants of ibase.h.
    unsigned tipoColumna(int i);
    unsigned subtipoColumna(int i);
    bool esNulo(int i) const;
    QVariant valor(int i);
    QVariant valor(const QString &nombre);
    double doble(int i);
    qint64 entero(int i);
    QString texto(int i);

    // Rows changed by the last execute (insert, update, delete).
    int filasAfectadas();

    void cerrarCursor() override;
    void liberarRecursos() override;

    // The :Name tokenizer: the text with "?" and the name of each "?".
    static QString convertirParametros(const QString &sql, QStringList *nombres);
    static bool sinParametros(const QString &sql);

private:
    struct Columna {
        QString nombre;
        unsigned tipo = 0, subtipo = 0, longitud = 0, offset = 0, nullOffset = 0;
        int charset = 0;
    };
    void prepararMensajeEntrada();
    void escribirParametros();
    void describirSalida();
    QVariant leerBlob(const unsigned char *id, bool texto);
    void asegurarPreparada();

    FbConexion &m_c;
    QString m_sql;
    QString m_sqlEnviado;
    QStringList m_nombres;   // one per "?", upper case
    std::unique_ptr<Firebird::IStatement, FbLiberarSentencia> m_stmt;
    std::unique_ptr<Firebird::IResultSet, FbLiberarCursor> m_rs;
    std::unique_ptr<Firebird::IMessageMetadata, FbLiberarMetadatos> m_inMeta;
    std::unique_ptr<Firebird::IMessageMetadata, FbLiberarMetadatos> m_outMeta;
    std::vector<unsigned char> m_inBuf;
    std::vector<unsigned char> m_outBuf;
    std::vector<QVariant> m_valores;
    std::vector<QByteArray> m_textos;
    std::vector<unsigned> m_longitudesTexto;
    // Reused by every call of the hot paths.
    std::unique_ptr<Firebird::IStatus, FbLiberarEstado> m_estado;
    struct Parametro { unsigned tipoOriginal, tipo, longitud, offset, nullOffset, subtipo; int escala; };
    std::vector<Parametro> m_params;
    std::vector<Columna> m_cols;
    QHash<QString, int> m_indiceCol;
    unsigned m_tipoSentencia = 0;
    bool m_tieneFila = false;
};

// Firebird's private root: the module points FIREBIRD at it unless the
// variable is already set, so every process opens shared files alike.
void PrepararEntornoFirebird(const QString &carpetaPrograma);
