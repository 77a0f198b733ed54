/*
 * Wraps the Firebird client: one connection with one transaction, units of work built on
 * savepoints, and prepared statements that move values between QVariant and raw message buffers.
 * Statements register with their connection, which closes their cursors before a full commit or
 * rollback and frees them before it disconnects. Work starts at asegurar, which reconnects when it
 * can and opens the transaction; preparing, writing the parameters and fetching follow. API errors
 * leave through llamar as FbError.
 */
#include "db/FbCliente.h"
#include "core/TextoLatin1.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstring>

using namespace Firebird;

namespace {

IMaster *maestro()
{
    static IMaster *m = fb_get_master_interface();
    return m;
}

// A status that throws on errors only; warnings (such as 301 on DATE
// columns in dialect 1) pass silently.
class Estado {
public:
    Estado() : m_w(maestro()->getStatus()) {}
    ~Estado() { m_w.dispose(); }
    ThrowStatusWrapper *operator&() { return &m_w; }
private:
    ThrowStatusWrapper m_w;
};

// The same over a status object the caller keeps, so that a statement run
// thousands of times does not allocate one per call.
class EstadoPrestado {
public:
    // init() clears what the previous call left in the status. Disposing of it stays with the
    // owner, which for a statement is m_estado.
    explicit EstadoPrestado(IStatus *s) : m_w(s) { m_w.init(); }
    ThrowStatusWrapper *operator&() { return &m_w; }
private:
    ThrowStatusWrapper m_w;
};

// Runs API calls and turns the client's exception into FbError, whose codes and text are copied
// while the status is still alive. Exceptions of other types pass through unchanged.
template <typename F>
auto llamar(F &&f) -> decltype(f())
{
    try {
        return f();
    } catch (const FbException &e) {
        throw FbError::desdeEstado(e.getStatus());
    }
}

// Reference-counted client objects (metadata, builders, providers) held for
// the length of a block: released however the block ends.
template <typename T>
struct Soltar {
    void operator()(T *p) const noexcept { p->release(); }
};
template <typename T>
using Referencia = std::unique_ptr<T, Soltar<T>>;

// Parameter-block builders are disposed, not released.
struct Desechar {
    void operator()(IXpbBuilder *b) const noexcept { b->dispose(); }
};
using Constructor = std::unique_ptr<IXpbBuilder, Desechar>;

// Character set OCTETS: bytes, not text.
constexpr int kOctetos = 1;

// Days between 17 November 1858 (day zero of Firebird dates) and the Julian day count.
constexpr qint64 kDesfaseJuliano = 2400001;

// Firebird counts days from its day zero and time in ten-thousandths of a second. Day 40587 plus
// 2400001 is Julian day 2440588, 1 January 1970, and a time of 432000000 becomes 43200000 ms,
// which is noon. The division drops fractions of a millisecond.
QDateTime decodificarMarca(const ISC_TIMESTAMP &ts)
{
    const QDate d = QDate::fromJulianDay(qint64(ts.timestamp_date) + kDesfaseJuliano);
    const qint64 ms = qint64(ts.timestamp_time) / 10;
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

// The inverse of decodificarMarca: the date and time fields are written as they stand, with no
// change of time zone.
ISC_TIMESTAMP codificarMarca(const QDateTime &dt)
{
    ISC_TIMESTAMP ts;
    ts.timestamp_date = ISC_DATE(dt.date().toJulianDay() - kDesfaseJuliano);
    ts.timestamp_time = ISC_TIME(qint64(dt.time().msecsSinceStartOfDay()) * 10);
    return ts;
}

// Returns the first n words in capitals, with a space, "(" or ";" ending a word. With n = 2, a
// comment line followed by "execute block(" gives "EXECUTE BLOCK". A comment that is never closed
// leaves nothing, and the result is empty.
QString primeraPalabra(const QString &sql, int n = 1)
{
    QString s = sql.trimmed();
    // Leading comments do not count.
    while (s.startsWith(QLatin1String("--")) || s.startsWith(QLatin1String("/*"))) {
        if (s.startsWith(QLatin1String("--"))) {
            const auto p = s.indexOf(QLatin1Char('\n'));
            s = p < 0 ? QString() : s.mid(p + 1).trimmed();
        } else {
            const auto p = s.indexOf(QLatin1String("*/"));
            s = p < 0 ? QString() : s.mid(p + 2).trimmed();
        }
    }
    QStringList palabras;
    QString actual;
    for (QChar c : s) {
        if (c.isSpace() || c == QLatin1Char('(') || c == QLatin1Char(';')) {
            if (!actual.isEmpty()) {
                palabras << actual;
                actual.clear();
                if (palabras.size() == n)
                    break;
            }
        } else {
            actual += c;
        }
    }
    if (!actual.isEmpty() && palabras.size() < n)
        palabras << actual;
    return palabras.join(QLatin1Char(' ')).toUpper();
}

// A line of the client's error text. Values of the session's data come in
// the connection's single-byte set, but file names come as the file system
// holds them, UTF-8 on this system: a line that is valid UTF-8 and not plain
// ASCII is read as such ("está ñandú", not "estÃ¡ Ã±andÃº"); anything else
// as single-byte text, which can hold any byte.
QString textoDelCliente(const char *datos, int longitud)
{
    const QByteArrayView b(datos, longitud);
    bool ascii = true;
    for (char ch : b)
        if (static_cast<unsigned char>(ch) >= 0x80) {
            ascii = false;
            break;
        }
    if (!ascii) {
        // Stateless decoding treats a sequence cut off at the end as an error too, so such a line
        // falls through to the single-byte reading.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString t = utf8.decode(b);
        if (!utf8.hasError())
            return t;
    }
    return TextoLatin1::decodificar(datos, longitud);
}

QHash<QString, QByteArray> &rutasNativas()
{
    static QHash<QString, QByteArray> r;
    return r;
}

} // namespace

void FbConexion::registrarRutaNativa(const QString &ruta, const QByteArray &bytes)
{
    rutasNativas().insert(ruta, bytes);
}

// Bytes registered for a path win over encoding it again, which matters for file names whose bytes
// do not survive the trip through QString. The table is shared by all connections.
QByteArray FbConexion::rutaNativa(const QString &ruta)
{
    const auto i = rutasNativas().constFind(ruta);
    return i != rutasNativas().constEnd() ? *i : QFile::encodeName(ruta);
}

// ---------------------------------------------------------------- FbError

FbError::FbError(std::vector<long> codigos, QString mensaje, int sqlcode)
    : ErrorCubalia(mensaje), m_codigos(std::move(codigos)),
      m_mensaje(std::move(mensaje)), m_sqlcode(sqlcode)
{
}

FbError FbError::desdeEstado(const IStatus *estado)
{
    const ISC_STATUS *vector = estado->getErrors();
    std::vector<long> codigos;
    // The vector is a run of tagged groups, and a wrong step would read an argument as a tag. A
    // counted string takes three cells (tag, length, pointer) and the others two, so an error A
    // with a text argument followed by an error B yields the codes A and B.
    for (const ISC_STATUS *v = vector; v && *v != isc_arg_end;) {
        if (v[0] == isc_arg_gds) {
            codigos.push_back(long(v[1]));
            v += 2;
        } else if (v[0] == isc_arg_cstring) {
            v += 3;
        } else {
            v += 2;
        }
    }
    QStringList lineas;
    char buf[1024];
    const ISC_STATUS *p = vector;
    // Each call writes one line and moves p to the next error; it returns 0 at the end of the
    // vector.
    while (p && fb_interpret(buf, sizeof buf, &p) > 0)
        lineas << textoDelCliente(buf, int(std::strlen(buf)));
    const int sqlcode = vector ? int(isc_sqlcode(vector)) : 0;
    return FbError(std::move(codigos), lineas.join(QStringLiteral("\r\n")), sqlcode);
}

bool FbError::tieneCodigo(long c) const
{
    return std::find(m_codigos.begin(), m_codigos.end(), c) != m_codigos.end();
}

// ---------------------------------------------------------------- FbConexion

FbConexion::FbConexion() = default;

FbConexion::~FbConexion()
{
    try {
        desconectar();
    } catch (...) {
    }
}

namespace {
enum class Apertura { Adjuntar, Crear };

// Opens (or creates) a database with the login and whatever else the caller
// adds to the parameter block.
IAttachment *abrirBase(Apertura modo, const QString &ruta, const QString &usuario, const QString &clave,
                       const std::function<void(IXpbBuilder *, ThrowStatusWrapper *)> &anadir)
{
    Estado st;
    return llamar([&] {
        Constructor dpb(maestro()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0));
        Referencia<IProvider> prov(maestro()->getDispatcher());
        dpb->insertString(&st, isc_dpb_user_name, TextoLatin1::codificar(usuario).constData());
        dpb->insertString(&st, isc_dpb_password, TextoLatin1::codificar(clave).constData());
        // The caller's entries have to go in before the length and buffer are read below. The
        // block lives until the lambda ends, so the buffer is valid during the call.
        anadir(dpb.get(), &st);
        const QByteArray r = FbConexion::rutaNativa(ruta);
        return modo == Apertura::Crear
                   ? prov->createDatabase(&st, r.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st))
                   : prov->attachDatabase(&st, r.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    });
}

void abrirYCerrar(Apertura modo, const QString &ruta, const QString &usuario, const QString &clave,
                  const std::function<void(IXpbBuilder *, ThrowStatusWrapper *)> &anadir)
{
    IAttachment *att = abrirBase(modo, ruta, usuario, clave, anadir);
    Estado st;
    try {
        // A successful detach also releases the attachment; after a failed one the reference has
        // to be dropped by hand.
        llamar([&] { att->detach(&st); });
    } catch (...) {
        att->release();
        throw;
    }
}
}

namespace {
// Of a type that a signal handler may read. It is a counter and not a flag, so an attempt that
// ends inside another does not clear the outer one's mark.
volatile std::sig_atomic_t g_conectando = 0;

// Marks the wait for a database to answer, however the attempt ends.
class Conectando {
public:
    Conectando() { g_conectando = g_conectando + 1; }
    ~Conectando() { g_conectando = g_conectando - 1; }
};
}

bool FbConexion::conectandoAhora()
{
    return g_conectando != 0;
}

void FbConexion::avisarEstado(Situacion s)
{
    if (m_alCambiarEstado)
        m_alCambiarEstado(s);
}

void FbConexion::conectar(const QString &ruta, const QString &usuario, const QString &clave)
{
    if (conectada())
        desconectar();
    avisarEstado(Situacion::Conectando);
    try {
        Conectando marca;
        m_att = abrirBase(Apertura::Adjuntar, ruta, usuario, clave, [this](IXpbBuilder *dpb, ThrowStatusWrapper *st) {
            // Has to match the single-byte encoder that the SQL, the login and the values go
            // through; with another set, accented letters would arrive changed.
            dpb->insertString(st, isc_dpb_lc_ctype, "ISO8859_1");
            dpb->insertInt(st, isc_dpb_sql_dialect, 1);
            // Zero leaves the choice to the client and the server, here and for the timeout.
            if (m_paginasCache > 0)
                dpb->insertInt(st, isc_dpb_num_buffers, m_paginasCache);
            if (m_tiempoConexion > 0)
                dpb->insertInt(st, isc_dpb_connect_timeout, m_tiempoConexion);
        });
    } catch (...) {
        // Tells the observer that the attempt is over, which would otherwise stay at Conectando.
        avisarEstado(Situacion::SinConexion);
        throw;
    }
    m_ruta = ruta;
    m_usuario = usuario;
    avisarEstado(Situacion::Conectada);
}

void FbConexion::fijarEscriturasForzadas(const QString &ruta, const QString &usuario, const QString &clave, bool si)
{
    // The flag is stored in the database by the attachment itself, so opening and closing is
    // enough.
    abrirYCerrar(Apertura::Adjuntar, ruta, usuario, clave, [si](IXpbBuilder *dpb, ThrowStatusWrapper *st) {
        dpb->insertInt(st, isc_dpb_force_write, si ? 1 : 0);
    });
}

void FbConexion::crearBaseDatos(const QString &ruta, const QString &usuario, const QString &clave, int tamanoPagina,
                                bool escriturasForzadas)
{
    abrirYCerrar(Apertura::Crear, ruta, usuario, clave, [&](IXpbBuilder *dpb, ThrowStatusWrapper *st) {
        dpb->insertString(st, isc_dpb_lc_ctype, "ISO8859_1");
        dpb->insertString(st, isc_dpb_set_db_charset, "ISO8859_1");
        dpb->insertInt(st, isc_dpb_sql_dialect, 1);
        dpb->insertInt(st, isc_dpb_page_size, tamanoPagina);
        dpb->insertInt(st, isc_dpb_force_write, escriturasForzadas ? 1 : 0);
    });
}

void FbConexion::desconectar()
{
    if (!m_att)
        return;
    // Statements, cursors and the transaction all belong to the attachment, so they are let go
    // from the inside out: first the statements, then the transaction, then the attachment.
    liberarTodo();
    Estado st;
    if (m_tra) {
        // Work not committed by now is lost. A failed rollback is ignored because the attachment
        // is about to go as well.
        try {
            llamar([&] { m_tra->rollback(&st); });
        } catch (...) {
            m_tra->release();
        }
        m_tra = nullptr;
    }
    try {
        llamar([&] { m_att->detach(&st); });
    } catch (...) {
        // Even when the detach fails the object ends up disconnected, with the reference dropped
        // and the counter at zero, before the error goes on; a new conectar can follow.
        m_att->release();
        m_att = nullptr;
        m_unidades = 0;
        avisarEstado(Situacion::SinConexion);
        throw;
    }
    m_att = nullptr;
    m_unidades = 0;
    avisarEstado(Situacion::SinConexion);
}

void FbConexion::iniciarTransaccion()
{
    // Calling this with a transaction open changes nothing, so callers need not check first.
    if (m_tra)
        return;
    if (!m_att)
        throw FbError({isc_bad_db_handle}, QStringLiteral("No hay conexión con la base de datos"));
    Estado st;
    llamar([&] {
        Constructor tpb(maestro()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0));
        tpb->insertTag(&st, isc_tpb_write);
        // Statements see the latest committed version of a row and do not wait for a writer. With
        // nowait, a row held by another transaction raises an error at once, which
        // EsConflictoBloqueo recognises.
        tpb->insertTag(&st, isc_tpb_read_committed);
        tpb->insertTag(&st, isc_tpb_rec_version);
        tpb->insertTag(&st, isc_tpb_nowait);
        m_tra = m_att->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
    });
}

ITransaction *FbConexion::transaccion()
{
    asegurar();
    return m_tra;
}

void FbConexion::asegurar()
{
    // The reconnect routine runs statements of its own, for instance to load the company, and they
    // come back here. The flag stops them from starting another reconnection; if there is still no
    // attachment they get the error below.
    if (!m_att && m_reconectar && !m_reconectando) {
        m_reconectando = true;
        try {
            m_reconectar();
        } catch (...) {
            m_reconectando = false;
            throw;
        }
        m_reconectando = false;
    }
    if (!m_att)
        throw FbError({isc_bad_db_handle}, QStringLiteral("No hay conexión con la base de datos"));
    iniciarTransaccion();
}

void FbConexion::commitRetaining()
{
    if (!m_tra)
        return;
    Estado st;
    // The transaction and its cursors stay open, so a caller in the middle of a fetch loop can go
    // on reading. That is the difference from commit().
    llamar([&] { m_tra->commitRetaining(&st); });
}

void FbConexion::commit()
{
    if (!m_tra)
        return;
    // A full commit ends the cursors on the server, so the client side lets go of them first. The
    // statements stay prepared and can run in the next transaction.
    cerrarCursores();
    Estado st;
    llamar([&] { m_tra->commit(&st); });
    // Reached only if the commit worked: after an error m_tra is still set and the caller can roll
    // back.
    m_tra = nullptr;
    // The savepoints went with the transaction, so the count of open units starts again.
    m_unidades = 0;
}

void FbConexion::rollback()
{
    if (!m_tra)
        return;
    cerrarCursores();
    Estado st;
    llamar([&] { m_tra->rollback(&st); });
    m_tra = nullptr;
    m_unidades = 0;
}

void FbConexion::rollbackRetaining()
{
    if (!m_tra)
        return;
    Estado st;
    llamar([&] { m_tra->rollbackRetaining(&st); });
}

void FbConexion::commitAutomatico()
{
    // Inside a unit of work nothing is committed, or its savepoint could no longer undo it. With
    // two nested units the count is 2: the inner confirmar brings it to 1 and commits nothing, the
    // outer one brings it to 0 and commits.
    if (m_unidades == 0)
        commitRetaining();
}

void FbConexion::ejecutar(const QString &sql)
{
    asegurar();
    const QByteArray b = TextoLatin1::codificar(sql);
    Estado st;
    contarEjecucion();
    // Length 0 means the text ends at its null byte, and the 1 is the SQL dialect. There are no
    // parameters or results here; statements that need them go through FbSentencia.
    llamar([&] { m_att->execute(&st, m_tra, 0, b.constData(), 1, nullptr, nullptr, nullptr, nullptr); });
}

void FbConexion::registrar(FbUsuarioCursor *u)
{
    if (std::find(m_usuarios.begin(), m_usuarios.end(), u) == m_usuarios.end())
        m_usuarios.push_back(u);
}

void FbConexion::desregistrar(FbUsuarioCursor *u)
{
    m_usuarios.erase(std::remove(m_usuarios.begin(), m_usuarios.end(), u), m_usuarios.end());
}

void FbConexion::cerrarCursores()
{
    // Walks a copy, so a user that registers or leaves during the calls does not upset the loop.
    const auto copia = m_usuarios;
    for (FbUsuarioCursor *u : copia)
        u->cerrarCursor();
}

void FbConexion::liberarTodo()
{
    const auto copia = m_usuarios;
    for (FbUsuarioCursor *u : copia)
        u->liberarRecursos();
}

// ---------------------------------------------------------------- UnidadTrabajo

UnidadTrabajo::UnidadTrabajo(FbConexion &c) : m_c(c)
{
    m_c.asegurar();
    // A new number for each unit (UT_1, UT_2 and so on), because a repeated savepoint name would
    // replace the outer unit's savepoint in the same transaction.
    m_nombre = QStringLiteral("UT_%1").arg(++m_c.m_savepoint);
    m_c.ejecutar(QStringLiteral("SAVEPOINT ") + m_nombre);
    // Counted last: if the SAVEPOINT statement throws, no destructor runs for this object and the
    // count must not include it.
    ++m_c.m_unidades;
}

UnidadTrabajo::~UnidadTrabajo()
{
    // A unit left without confirmar, by an exception or an early return, is undone here.
    if (m_abierta) {
        try {
            deshacer();
        } catch (...) {
        }
    }
}

void UnidadTrabajo::confirmar()
{
    if (!m_abierta)
        return;
    // Marked closed before anything can throw, so the destructor does not act on the unit a second
    // time.
    m_abierta = false;
    if (m_c.m_unidades > 0)
        --m_c.m_unidades;
    // A full commit or rollback made inside the unit has already taken the savepoint away, so the
    // caller is told instead of getting a false confirmation.
    if (!m_c.transaccionActiva())
        throw FbError({isc_bad_trans_handle}, QStringLiteral("La transacción terminó antes de confirmar la operación"));
    m_c.ejecutar(QStringLiteral("RELEASE SAVEPOINT ") + m_nombre);
    // Commits only when this was the outermost unit.
    m_c.commitAutomatico();
}

void UnidadTrabajo::deshacer()
{
    if (!m_abierta)
        return;
    m_abierta = false;
    if (m_c.m_unidades > 0)
        --m_c.m_unidades;
    if (m_c.transaccionActiva()) {
        // Rolling back to a savepoint undoes the work after it but leaves the savepoint in place,
        // hence the release that follows. Earlier work in the same transaction is kept.
        m_c.ejecutar(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_nombre);
        m_c.ejecutar(QStringLiteral("RELEASE SAVEPOINT ") + m_nombre);
    }
}

// ---------------------------------------------------------------- FbSentencia

void FbLiberarSentencia::operator()(IStatement *s) const noexcept
{
    // Deleters run inside destructors and cannot let an error out. When the call fails the object
    // has not been released, so the handler drops the reference; FbLiberarCursor follows the same
    // pattern.
    Estado st;
    try {
        s->free(&st);   // releases it too
    } catch (...) {
        s->release();
    }
}

void FbLiberarCursor::operator()(IResultSet *r) const noexcept
{
    Estado st;
    try {
        r->close(&st);   // releases it too
    } catch (...) {
        r->release();
    }
}

void FbLiberarMetadatos::operator()(IMessageMetadata *m) const noexcept
{
    m->release();
}

void FbLiberarEstado::operator()(IStatus *s) const noexcept
{
    s->dispose();
}

FbSentencia::FbSentencia(FbConexion &c, const QString &sql, Parametros p)
    : m_c(c), m_estado(maestro()->getStatus())
{
    // Only the text is analysed at this point; the server is first contacted when the statement is
    // used.
    if (!sql.isEmpty())
        setSql(sql, p);
    // Registered last: a constructor that throws leaves nothing behind.
    m_c.registrar(this);
}

FbSentencia::~FbSentencia()
{
    m_c.desregistrar(this);
    liberarRecursos();
}

void FbSentencia::setSql(const QString &sql, Parametros p)
{
    liberarRecursos();
    m_sql = sql;
    m_nombres.clear();
    // In DDL and EXECUTE BLOCK a colon marks a variable of the body, so the text has to go out
    // untouched.
    if (p == Parametros::Ninguno || sinParametros(sql))
        m_sqlEnviado = sql;
    else
        m_sqlEnviado = convertirParametros(sql, &m_nombres);
    // One empty value per placeholder; a parameter that is never set is sent as NULL.
    m_valores.assign(size_t(m_nombres.size()), QVariant());
}

bool FbSentencia::sinParametros(const QString &sql)
{
    static const QStringList ddl = {QStringLiteral("CREATE"), QStringLiteral("ALTER"), QStringLiteral("RECREATE"),
                                    QStringLiteral("DROP"), QStringLiteral("SET"), QStringLiteral("GRANT"),
                                    QStringLiteral("REVOKE"), QStringLiteral("COMMENT"), QStringLiteral("DECLARE")};
    const QString w = primeraPalabra(sql);
    if (ddl.contains(w))
        return true;
    return primeraPalabra(sql, 2) == QLatin1String("EXECUTE BLOCK");
}

// Replaces named parameters with "?" and lists their names by position. "A = :x AND B = ':y' AND C
// = ? AND D = :x" becomes "A = ? AND B = ':y' AND C = ? AND D = ?" with the names X, empty and X.
// Quoted text and comments are copied as they are.
QString FbSentencia::convertirParametros(const QString &sql, QStringList *nombres)
{
    QString r;
    r.reserve(sql.size());
    const auto n = sql.size();
    auto esNombre = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted text, with the quote doubled inside it.
            qsizetype j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    // A doubled quote belongs to the text: in 'it''s' the scan jumps over the pair
                    // and stops at the last quote. If the closing quote is missing, j reaches n
                    // and the rest is copied.
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            r += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0) j = n - 1;
            r += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n - 1 : j + 1;
            r += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n && (sql.at(i + 1).isLetter() || sql.at(i + 1) == QLatin1Char('_'))
                   && (i == 0 || !esNombre(sql.at(i - 1)))) {
            // A colon counts only before a letter or underscore and not right after a name
            // character, so A:B stays as written. For :ParEmpresa, j stops just past the name,
            // PAREMPRESA is stored, and i is left on its last letter for the loop to step over.
            qsizetype j = i + 1;
            while (j < n && esNombre(sql.at(j)))
                ++j;
            if (nombres)
                nombres->append(sql.mid(i + 1, j - i - 1).toUpper());
            r += QLatin1Char('?');
            i = j - 1;
        } else if (c == QLatin1Char('?')) {
            // The empty name keeps the list in step with the positions; such a parameter is set by
            // its index.
            if (nombres)
                nombres->append(QString());
            r += c;
        } else {
            r += c;
        }
    }
    return r;
}

void FbSentencia::asegurarPreparada()
{
    // Disconnecting frees the prepared statement but keeps its text and values, so after asegurar
    // reconnects the same object is prepared again and runs as before.
    m_c.asegurar();
    if (!m_stmt)
        preparar();
}

void FbSentencia::preparar()
{
    m_c.asegurar();
    if (m_stmt)
        return;
    const QByteArray b = TextoLatin1::codificar(m_sqlEnviado);
    Estado st;
    llamar([&] {
        m_c.contarPreparacion();
        // The flag brings the descriptions of columns and parameters along with the prepare, which
        // saves further trips when they are read below.
        m_stmt.reset(m_c.attachment()->prepare(&st, m_c.transaccion(), 0, b.constData(), 1,
                                               IStatement::PREPARE_PREFETCH_METADATA));
    });
    // A statement is prepared whole or not at all: one whose messages could
    // not be described is let go, and the next use prepares it again.
    try {
        llamar([&] { m_tipoSentencia = m_stmt->getType(&st); });
        // Texts stay as long as their declared type until a longer one is bound.
        m_longitudesTexto.clear();
        prepararMensajeEntrada();
        describirSalida();
    } catch (...) {
        liberarRecursos();
        throw;
    }
    // Only grows, so values set before the first use are kept.
    if (m_valores.size() < size_t(m_params.size()))
        m_valores.resize(m_params.size());
}

// Builds the input message from the engine's description, with types changed to ones
// escribirParametros can fill; the engine converts them back. It runs when the statement is
// prepared and again when a text outgrows its place.
void FbSentencia::prepararMensajeEntrada()
{
    Estado st;
    llamar([&] {
        Referencia<IMessageMetadata> orig(m_stmt->getInputMetadata(&st));
        const unsigned n = orig->getCount(&st);
        Referencia<IMetadataBuilder> b(orig->getBuilder(&st));
        std::vector<Parametro> ps(n);
        if (m_longitudesTexto.size() != n)
            m_longitudesTexto.assign(n, 0);
        for (unsigned i = 0; i < n; ++i) {
            Parametro &p = ps[i];
            // The lowest bit of a type says whether it accepts nulls. It is removed for comparing,
            // and set again with + 1 below so that any parameter can be NULL.
            p.tipoOriginal = orig->getType(&st, i) & ~1u;
            p.escala = orig->getScale(&st, i);
            p.subtipo = orig->getSubType(&st, i);
            unsigned tipo = p.tipoOriginal;
            switch (tipo) {
            case SQL_TEXT:
            case SQL_VARYING: {
                // A text longer than its declared type gets the room it needs, so it reaches the
                // engine whole: declared 10 and bound with 25 characters, the place becomes 25.
                const unsigned l = std::max(orig->getLength(&st, i), m_longitudesTexto[i]);
                m_longitudesTexto[i] = l;
                b->setType(&st, i, SQL_VARYING + 1);
                b->setLength(&st, i, l);
                tipo = SQL_VARYING;
                break;
            }
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64:
                // A scaled integer is a decimal number: NUMERIC(9,2) holds 12.34 as 1234 with
                // scale -2. Sent as a double with scale 0, it leaves that arithmetic to the
                // engine.
                if (p.escala != 0) {
                    b->setType(&st, i, SQL_DOUBLE + 1);
                    b->setLength(&st, i, sizeof(double));
                    b->setScale(&st, i, 0);
                    tipo = SQL_DOUBLE;
                } else {
                    b->setType(&st, i, tipo + 1);
                }
                break;
            case SQL_FLOAT:
            case SQL_D_FLOAT:
                b->setType(&st, i, SQL_DOUBLE + 1);
                b->setLength(&st, i, sizeof(double));
                tipo = SQL_DOUBLE;
                break;
            default:
                b->setType(&st, i, tipo + 1);
                break;
            }
            p.tipo = tipo;
        }
        // Offsets depend on the types and lengths of the whole message, so they can be read only
        // from the finished metadata.
        std::unique_ptr<IMessageMetadata, FbLiberarMetadatos> m(b->getMetadata(&st));
        for (unsigned i = 0; i < n; ++i) {
            ps[i].longitud = m->getLength(&st, i);
            ps[i].offset = m->getOffset(&st, i);
            ps[i].nullOffset = m->getNullOffset(&st, i);
        }
        m_inBuf.assign(m->getMessageLength(&st), 0);
        m_inMeta = std::move(m);
        m_params = std::move(ps);
    });
}

void FbSentencia::describirSalida()
{
    Estado st;
    llamar([&] {
        Referencia<IMessageMetadata> orig(m_stmt->getOutputMetadata(&st));
        const unsigned n = orig->getCount(&st);
        Referencia<IMetadataBuilder> b(orig->getBuilder(&st));
        m_cols.assign(n, Columna{});
        m_indiceCol.clear();
        for (unsigned i = 0; i < n; ++i) {
            Columna &c = m_cols[i];
            unsigned tipo = orig->getType(&st, i) & ~1u;
            const int escala = orig->getScale(&st, i);
            // Scaled integers and the float types are read as double, as on the input side, so
            // valor needs no arithmetic with scales.
            if (((tipo == SQL_SHORT || tipo == SQL_LONG || tipo == SQL_INT64) && escala != 0)
                || tipo == SQL_FLOAT || tipo == SQL_D_FLOAT) {
                b->setType(&st, i, SQL_DOUBLE + 1);
                b->setLength(&st, i, sizeof(double));
                b->setScale(&st, i, 0);
                tipo = SQL_DOUBLE;
            } else {
                b->setType(&st, i, tipo + 1);
            }
            c.tipo = tipo;
            c.subtipo = orig->getSubType(&st, i);
            c.charset = int(orig->getCharSet(&st, i));
            const char *alias = orig->getAlias(&st, i);
            c.nombre = QString::fromLatin1(alias).toUpper();
            // When two columns share a name, the first keeps it; the others can be read by index.
            if (!m_indiceCol.contains(c.nombre))
                m_indiceCol.insert(c.nombre, int(i));
        }
        std::unique_ptr<IMessageMetadata, FbLiberarMetadatos> m(b->getMetadata(&st));
        for (unsigned i = 0; i < n; ++i) {
            Columna &c = m_cols[i];
            c.longitud = m->getLength(&st, i);
            c.offset = m->getOffset(&st, i);
            c.nullOffset = m->getNullOffset(&st, i);
        }
        m_outBuf.assign(m->getMessageLength(&st), 0);
        m_outMeta = std::move(m);
    });
}

int FbSentencia::numParametros()
{
    // Counts the placeholders found in the text, without preparing; a text sent untouched gives 0.
    return int(m_nombres.size());
}

bool FbSentencia::tieneParametro(const QString &nombre) const
{
    QString n = nombre.toUpper();
    if (n.startsWith(QLatin1Char(':')))
        n.remove(0, 1);
    return m_nombres.contains(n);
}

void FbSentencia::setParametro(const QString &nombre, const QVariant &v)
{
    QString n = nombre.toUpper();
    if (n.startsWith(QLatin1Char(':')))
        n.remove(0, 1);
    bool hallado = false;
    // Does not stop at the first match, because a name written twice in the SQL has two positions.
    // Upper case and the dropped colon make ":Origen" and "origen" the same parameter.
    for (int i = 0; i < m_nombres.size(); ++i)
        if (m_nombres.at(i) == n) {
            if (size_t(i) >= m_valores.size())
                m_valores.resize(size_t(i) + 1);
            m_valores[size_t(i)] = v;
            hallado = true;
        }
    if (!hallado)
        throw ErrorCubalia(QStringLiteral("El parámetro %1 no existe en la sentencia").arg(nombre));
}

void FbSentencia::setParametro(int indice, const QVariant &v)
{
    if (indice < 0)
        throw ErrorCubalia(QStringLiteral("Parámetro fuera de rango"));
    // Indexes start at 0 and may be set before the statement is prepared, when the engine's count
    // is not yet known.
    if (size_t(indice) >= m_valores.size())
        m_valores.resize(size_t(indice) + 1);
    m_valores[size_t(indice)] = v;
}

void FbSentencia::limpiarParametros()
{
    // An empty QVariant is sent as NULL, and the prepared statement stays usable.
    std::fill(m_valores.begin(), m_valores.end(), QVariant());
}

void FbSentencia::escribirParametros()
{
    // Text goes through the single-byte encoder first, so text the database
    // cannot hold is refused before anything is sent.
    const size_t n = m_params.size();
    if (m_valores.size() < n)
        m_valores.resize(n);
    std::vector<QByteArray> &textos = m_textos;
    textos.resize(n);
    bool crecer = false;
    // The first pass only converts texts and measures them. Writing at the same time would not
    // work, since one text that needs more room moves the offsets of the parameters.
    for (size_t i = 0; i < n; ++i) {
        const QVariant &v = m_valores[i];
        const Parametro &p = m_params[i];
        if (v.isNull() || !v.isValid())
            continue;
        if (p.tipo == SQL_VARYING || p.tipo == SQL_BLOB) {
            textos[i].clear();
            // Bytes go unchanged and dates with the month first and a 24-hour time. Doubles take
            // 17 digits, enough to read back the same value: 0.1 goes as 0.10000000000000001.
            if (v.typeId() == QMetaType::QByteArray)
                textos[i] = v.toByteArray();
            else if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
                textos[i] = v.toDateTime().toString(QStringLiteral("M/d/yyyy HH:mm:ss")).toLatin1();
            else if (v.typeId() == QMetaType::Double)
                textos[i] = QByteArray::number(v.toDouble(), 'g', 17);
            else
                textos[i] = TextoLatin1::codificar(v.toString());
            if (p.tipo == SQL_VARYING && unsigned(textos[i].size()) > m_longitudesTexto[i]) {
                m_longitudesTexto[i] = unsigned(textos[i].size());
                crecer = true;
            }
        }
    }
    // One rebuild serves all the texts that grew, and it must come before the buffer pointer is
    // taken because it replaces m_inBuf. The lengths are remembered, so the next run with texts of
    // that size needs no rebuild.
    if (crecer)
        prepararMensajeEntrada();

    unsigned char *buf = m_inBuf.data();
    EstadoPrestado st(m_estado.get());
    for (size_t i = 0; i < n; ++i) {
        const Parametro &p = m_params[i];
        const QVariant &v = m_valores[i];
        short *nulo = reinterpret_cast<short *>(buf + p.nullOffset);
        unsigned char *d = buf + p.offset;
        // The indicator -1 means NULL, and the data bytes are then left as they were.
        if (v.isNull() || !v.isValid()) {
            *nulo = -1;
            continue;
        }
        *nulo = 0;
        bool ok = true;
        switch (p.tipo) {
        case SQL_VARYING: {
            const QByteArray &t = textos[i];
            const unsigned short l = static_cast<unsigned short>(t.size());
            // A VARYING value is a two-byte length followed by the characters, without a
            // terminator.
            std::memcpy(d, &l, 2);
            std::memcpy(d + 2, t.constData(), l);
            break;
        }
        case SQL_SHORT: {
            const short x = static_cast<short>(v.toLongLong(&ok));
            std::memcpy(d, &x, sizeof x);
            break;
        }
        case SQL_LONG: {
            const ISC_LONG x = static_cast<ISC_LONG>(v.typeId() == QMetaType::Bool ? v.toBool() : v.toLongLong(&ok));
            std::memcpy(d, &x, sizeof x);
            break;
        }
        case SQL_INT64: {
            const ISC_INT64 x = v.toLongLong(&ok);
            std::memcpy(d, &x, sizeof x);
            break;
        }
        case SQL_DOUBLE: {
            const double x = v.toDouble(&ok);
            std::memcpy(d, &x, sizeof x);
            break;
        }
        case SQL_TIMESTAMP: {
            // A plain date becomes the start of that day.
            QDateTime dt = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
            ok = dt.isValid();
            if (ok) {
                const ISC_TIMESTAMP ts = codificarMarca(dt);
                std::memcpy(d, &ts, sizeof ts);
            }
            break;
        }
        case SQL_TYPE_DATE: {
            const QDate dd = v.toDate();
            ok = dd.isValid();
            const ISC_DATE x = ISC_DATE(dd.toJulianDay() - kDesfaseJuliano);
            std::memcpy(d, &x, sizeof x);
            break;
        }
        case SQL_TYPE_TIME: {
            const QTime t = v.toTime();
            ok = t.isValid();
            const ISC_TIME x = ISC_TIME(qint64(t.msecsSinceStartOfDay()) * 10);
            std::memcpy(d, &x, sizeof x);
            break;
        }
        case SQL_BOOLEAN: {
            const FB_BOOLEAN x = v.toBool() ? FB_TRUE : FB_FALSE;
            std::memcpy(d, &x, sizeof x);
            break;
        }
        case SQL_BLOB: {
            const QByteArray &t = textos[i];
            ISC_QUAD id;
            llamar([&] {
                Referencia<IBlob> blob(m_c.attachment()->createBlob(&st, m_c.transaccion(), &id, 0, nullptr));
                // The message carries just the blob's id, so the content is sent first, in pieces:
                // 70000 bytes go as 32000, 32000 and 6000. An empty text skips the loop and makes
                // an empty blob, not a NULL.
                for (qsizetype pos = 0; pos < t.size(); pos += 32000) {
                    const unsigned l = unsigned(std::min<qsizetype>(32000, t.size() - pos));
                    blob->putSegment(&st, l, t.constData() + pos);
                }
                blob->close(&st);
                (void)blob.release();   // closing let go of it
            });
            std::memcpy(d, &id, sizeof id);
            break;
        }
        case SQL_NULL:
            break;
        default:
            throw ErrorCubalia(QStringLiteral("Tipo de parámetro no admitido (%1)").arg(p.tipo));
        }
        // A value that does not convert to the parameter's type stops here, before the statement
        // is executed.
        if (!ok)
            throw ErrorCubalia(QStringLiteral("El valor \"%1\" no es válido para el parámetro %2")
                                   .arg(v.toString(), m_nombres.value(int(i), QString::number(i + 1))));
    }
}

void FbSentencia::ejecutar()
{
    asegurarPreparada();
    if (m_tipoSentencia == isc_info_sql_stmt_select || m_tipoSentencia == isc_info_sql_stmt_select_for_upd) {
        abrir();
        const bool fila = siguiente();
        // The row stays readable; the cursor is no longer needed.
        cerrarCursor();
        // siguiente left the row in m_outBuf, which the closed cursor does not own, so valor works
        // on it. When no row was found, valor gives empty values.
        m_tieneFila = fila;
        return;
    }
    cerrarCursor();
    escribirParametros();
    EstadoPrestado st(m_estado.get());
    m_c.contarEjecucion();
    llamar([&] {
        m_stmt->execute(&st, m_c.transaccion(), m_inMeta.get(), m_inBuf.data(), m_outMeta.get(),
                        m_outBuf.empty() ? nullptr : m_outBuf.data());
    });
    // Statements with an output message, such as EXECUTE PROCEDURE or one with RETURNING, leave
    // their single row in the buffer; those without one have no columns to read.
    m_tieneFila = !m_outBuf.empty();
}

void FbSentencia::abrir()
{
    asegurarPreparada();
    // A statement has one cursor at a time, so opening again first closes the old one. The new
    // values are then used without preparing again.
    cerrarCursor();
    escribirParametros();
    Estado st;
    m_c.contarEjecucion();
    llamar([&] {
        m_rs.reset(m_stmt->openCursor(&st, m_c.transaccion(), m_inMeta.get(), m_inBuf.data(), m_outMeta.get(), 0));
    });
    m_tieneFila = false;
}

bool FbSentencia::siguiente()
{
    if (!m_rs)
        return false;
    EstadoPrestado st(m_estado.get());
    // Each fetch overwrites m_outBuf, so a row's values have to be taken before the next call. At
    // the end of the rows the result is no longer RESULT_OK and this returns false.
    const int r = llamar([&] { return m_rs->fetchNext(&st, m_outBuf.data()); });
    m_tieneFila = (r == IStatus::RESULT_OK);
    return m_tieneFila;
}

void FbSentencia::cerrar()
{
    cerrarCursor();
}

void FbSentencia::cerrarCursor()
{
    m_rs.reset();
}

void FbSentencia::liberarRecursos()
{
    // The cursor goes before the statement it came from. Text, names and values stay, which is
    // what lets asegurarPreparada start again.
    m_rs.reset();
    m_stmt.reset();
    m_inMeta.reset();
    m_outMeta.reset();
    m_tieneFila = false;
}

int FbSentencia::numColumnas()
{
    // Columns are known once the statement is prepared, so they can be asked for before it runs.
    asegurarPreparada();
    return int(m_cols.size());
}

QString FbSentencia::nombreColumna(int i)
{
    asegurarPreparada();
    return m_cols.at(size_t(i)).nombre;
}

int FbSentencia::indiceColumna(const QString &nombre)
{
    asegurarPreparada();
    return m_indiceCol.value(nombre.toUpper(), -1);
}

unsigned FbSentencia::tipoColumna(int i)
{
    asegurarPreparada();
    return m_cols.at(size_t(i)).tipo;
}

unsigned FbSentencia::subtipoColumna(int i)
{
    asegurarPreparada();
    return m_cols.at(size_t(i)).subtipo;
}

bool FbSentencia::esNulo(int i) const
{
    const Columna &c = m_cols.at(size_t(i));
    return *reinterpret_cast<const short *>(m_outBuf.data() + c.nullOffset) != 0;
}

QVariant FbSentencia::valor(const QString &nombre)
{
    const int i = indiceColumna(nombre);
    if (i < 0)
        throw ErrorCubalia(QStringLiteral("La columna %1 no existe en la consulta").arg(nombre));
    return valor(i);
}

QVariant FbSentencia::valor(int i)
{
    if (i < 0 || size_t(i) >= m_cols.size())
        throw ErrorCubalia(QStringLiteral("Columna fuera de rango"));
    // NULL and "no row" both give an empty QVariant, so callers that supply defaults treat them
    // alike.
    if (!m_tieneFila || esNulo(i))
        return QVariant();
    const Columna &c = m_cols[size_t(i)];
    const unsigned char *d = m_outBuf.data() + c.offset;
    switch (c.tipo) {
    case SQL_TEXT: {
        int l = int(c.longitud);
        if (c.charset == kOctetos)
            return QByteArray(reinterpret_cast<const char *>(d), l);
        // CHAR values arrive padded to their declared length: "AB" in a CHAR(5) comes with three
        // spaces, which are removed. Binary columns keep every byte, and VARCHAR below keeps its
        // own trailing spaces.
        while (l > 0 && d[l - 1] == ' ')
            --l;
        return TextoLatin1::decodificar(reinterpret_cast<const char *>(d), l);
    }
    case SQL_VARYING: {
        unsigned short l;
        std::memcpy(&l, d, 2);
        if (c.charset == kOctetos)
            return QByteArray(reinterpret_cast<const char *>(d + 2), l);
        return TextoLatin1::decodificar(reinterpret_cast<const char *>(d + 2), l);
    }
    case SQL_SHORT: {
        short x;
        std::memcpy(&x, d, sizeof x);
        return int(x);
    }
    case SQL_LONG: {
        ISC_LONG x;
        std::memcpy(&x, d, sizeof x);
        return int(x);
    }
    case SQL_INT64: {
        ISC_INT64 x;
        std::memcpy(&x, d, sizeof x);
        return qlonglong(x);
    }
    case SQL_DOUBLE: {
        double x;
        std::memcpy(&x, d, sizeof x);
        return x;
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, d, sizeof ts);
        return decodificarMarca(ts);
    }
    case SQL_TYPE_DATE: {
        ISC_DATE x;
        std::memcpy(&x, d, sizeof x);
        // Given as midnight of that day, so DATE and TIMESTAMP columns both reach the caller as
        // QDateTime.
        return QDateTime(QDate::fromJulianDay(qint64(x) + kDesfaseJuliano), QTime(0, 0));
    }
    case SQL_TYPE_TIME: {
        ISC_TIME x;
        std::memcpy(&x, d, sizeof x);
        return QTime::fromMSecsSinceStartOfDay(int(x / 10));
    }
    case SQL_BOOLEAN:
        return bool(*d);
    case SQL_BLOB:
        // Subtype 1 is text and is decoded to a string; other blobs come back as bytes.
        return leerBlob(d, c.subtipo == 1);
    default:
        return QVariant();
    }
}

double FbSentencia::doble(int i)
{
    // NULL becomes 0 here and in entero, and an empty string in texto. Where the difference
    // matters, ask esNulo or valor.
    return valor(i).toDouble();
}

qint64 FbSentencia::entero(int i)
{
    return valor(i).toLongLong();
}

QString FbSentencia::texto(int i)
{
    return valor(i).toString();
}

QVariant FbSentencia::leerBlob(const unsigned char *idBytes, bool texto)
{
    ISC_QUAD id;
    std::memcpy(&id, idBytes, sizeof id);
    QByteArray datos;
    Estado st;
    llamar([&] {
        Referencia<IBlob> blob(m_c.attachment()->openBlob(&st, m_c.transaccion(), &id, 0, nullptr));
        char buf[32768];
        for (;;) {
            unsigned l = 0;
            const int r = blob->getSegment(&st, sizeof buf, buf, &l);
            // RESULT_SEGMENT means the segment is longer than the buffer and the next call brings
            // more of it, so both results add l bytes. Any other result ends the reading.
            if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT)
                datos.append(buf, l);
            else
                break;
        }
        blob->close(&st);
        (void)blob.release();   // closing let go of it
    });
    if (texto)
        return TextoLatin1::decodificar(datos);
    return datos;
}

int FbSentencia::filasAfectadas()
{
    if (!m_stmt)
        return 0;
    Estado st;
    // Refers to the latest execution of this statement, so it has to be read before the statement
    // runs again.
    return int(llamar([&] { return m_stmt->getAffectedRecords(&st); }));
}

// ---------------------------------------------------------------- environment

void PrepararEntornoFirebird(const QString &carpetaPrograma)
{
    // A value already set wins. This has to run before the first call to the client library, which
    // reads the variable when it starts.
    if (qEnvironmentVariableIsSet("FIREBIRD"))
        return;
    for (const QString &c : {carpetaPrograma + QStringLiteral("/fbroot"), carpetaPrograma + QStringLiteral("/../fbroot")}) {
        if (QFileInfo::exists(c + QStringLiteral("/firebird.conf"))) {
            // canonicalPath removes the "..": with the program in /opt/app/bin, the second
            // candidate becomes /opt/app/fbroot when no links are involved. If neither folder
            // holds firebird.conf, the variable stays unset and the client uses its own default.
            qputenv("FIREBIRD", QFile::encodeName(QDir(c).canonicalPath()));
            return;
        }
    }
}
