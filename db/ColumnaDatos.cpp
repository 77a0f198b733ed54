/*
 * Stores a column as one null flag per row plus a parallel array picked by the field's kind, both
 * indexed by row. Reading looks at the flag before the array; writing converts the value into the
 * array and then clears the flag. Text rows hold an offset and a length into a shared byte pool.
 * Row numbers are not checked here, so callers must pass an existing row, or at most size() when
 * inserting.
 */
#include "db/ColumnaDatos.h"
#include "core/TextoLatin1.h"

#include <cmath>
#include <cstring>

namespace {
constexpr qint64 kMsDia = 86400000;

QByteArray bytesTexto(const QString &s)
{
    // Most text is plain Latin-1: one pass to see it, one to copy it.
    const QChar *p = s.constData();
    const qsizetype n = s.size();
    // Characters U+0080 to U+009F and those above U+00FF must go through the table, which refuses
    // what has no byte; toLatin1 would let them through wrongly or lose them.
    for (qsizetype i = 0; i < n; ++i)
        if (p[i].unicode() > 0xFF || (p[i].unicode() >= 0x80 && p[i].unicode() <= 0x9F))
            return TextoLatin1::codificar(s);
    return s.toLatin1();
}

[[noreturn]] void noConvertible(const QVariant &v)
{
    throw ErrorCubalia(QStringLiteral("El valor \"%1\" no es válido para el campo").arg(v.toString()));
}
}

// Logico is left out, although it shares the 16-bit array and doble reads it as 0 or 1.
bool EsNumerico(TipoCampo t)
{
    return t == TipoCampo::Entero16 || t == TipoCampo::Entero32 || t == TipoCampo::Entero64 || t == TipoCampo::Doble;
}

QVariant ColumnaDatos::valor(qsizetype f) const
{
    const size_t i = size_t(f);
    // The array still has an entry for a null row, so the flag must be tested before it is read.
    if (m_nulos[i])
        return QVariant();
    switch (m_tipo) {
    case TipoCampo::Entero16: return int(m_e16[i]);
    case TipoCampo::Logico: return bool(m_e16[i]);
    case TipoCampo::Entero32: return int(m_e32[i]);
    case TipoCampo::Entero64: return qlonglong(m_e64[i]);
    case TipoCampo::Doble: return m_d[i];
    case TipoCampo::FechaHora: return fechaHora(f);
    case TipoCampo::Hora: return hora(f);
    case TipoCampo::Texto: return texto(f);
    case TipoCampo::Binario: return m_otros[i];
    }
    return QVariant();
}

double ColumnaDatos::doble(qsizetype f) const
{
    const size_t i = size_t(f);
    if (m_nulos[i])
        return 0;
    switch (m_tipo) {
    case TipoCampo::Entero16:
    case TipoCampo::Logico: return m_e16[i];
    case TipoCampo::Entero32: return m_e32[i];
    case TipoCampo::Entero64: return double(m_e64[i]);
    case TipoCampo::Doble: return m_d[i];
    // Text is parsed as a number here, and gives 0 when it is not one.
    default: return valor(f).toDouble();
    }
}

QDateTime ColumnaDatos::fechaHora(qsizetype f) const
{
    const size_t i = size_t(f);
    // This cannot recurse without end: valor calls back only for a non-null row of a FechaHora
    // column, which skips this branch. A null ends as an invalid date.
    if (m_tipo != TipoCampo::FechaHora || m_nulos[i])
        return valor(f).toDateTime();
    const qint64 x = m_e64[i];
    // Division in C++ truncates towards zero, so negative counts are shifted to round down. For x
    // = -1 the day is -1 and the rest is 86399999 ms, or 23:59:59.999; plain division would give
    // day 0 and a negative time.
    const qint64 dia = x >= 0 ? x / kMsDia : (x - kMsDia + 1) / kMsDia;
    return QDateTime(QDate::fromJulianDay(dia), QTime::fromMSecsSinceStartOfDay(int(x - dia * kMsDia)));
}

QTime ColumnaDatos::hora(qsizetype f) const
{
    const size_t i = size_t(f);
    if (m_tipo != TipoCampo::Hora || m_nulos[i])
        return valor(f).toTime();
    return QTime::fromMSecsSinceStartOfDay(m_e32[i]);
}

QString ColumnaDatos::texto(qsizetype f) const
{
    const size_t i = size_t(f);
    if (m_nulos[i])
        return QString();
    if (m_tipo != TipoCampo::Texto)
        return valor(f).toString();
    const Tramo &t = m_t[i];
    return TextoLatin1::decodificar(m_pool.constData() + t.inicio, int(t.longitud));
}

void ColumnaDatos::ponerDato(qsizetype f, const QVariant &v)
{
    const size_t i = size_t(f);
    bool ok = true;
    switch (m_tipo) {
    case TipoCampo::Entero16:
        // Other numbers and numeric text pass through double and round half away from zero, so 2.5
        // is stored as 3.
        m_e16[i] = qint16(v.typeId() == QMetaType::Bool ? int(v.toBool()) : int(std::llround(v.toDouble(&ok))));
        break;
    case TipoCampo::Logico: m_e16[i] = v.toBool() ? 1 : 0; break;
    case TipoCampo::Entero32:
        m_e32[i] = v.typeId() == QMetaType::Int ? v.toInt() : qint32(std::llround(v.toDouble(&ok)));
        break;
    case TipoCampo::Entero64:
        // Integers skip the double, which is exact only up to 2^53: 9007199254740993 would lose
        // its last unit.
        m_e64[i] = (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) ? v.toLongLong()
                                                                                        : std::llround(v.toDouble(&ok));
        break;
    case TipoCampo::Doble: m_d[i] = v.toDouble(&ok); break;
    case TipoCampo::FechaHora: {
        const QDateTime dt = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
        if (!dt.isValid())
            noConvertible(v);
        // Only the calendar date and clock time are kept, so any time zone is dropped. Noon on
        // 1/1/2024 is day 2460311 times 86400000 plus 43200000.
        m_e64[i] = dt.date().toJulianDay() * kMsDia + dt.time().msecsSinceStartOfDay();
        break;
    }
    case TipoCampo::Hora: {
        const QTime t = v.typeId() == QMetaType::QDateTime ? v.toDateTime().time() : v.toTime();
        if (!t.isValid())
            noConvertible(v);
        m_e32[i] = t.msecsSinceStartOfDay();
        break;
    }
    case TipoCampo::Texto: {
        const QByteArray b = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : bytesTexto(v.toString());
        Tramo &t = m_t[i];
        // The stored length shrinks with the text: after 10 bytes are replaced by 4, a text of 6
        // no longer fits and is appended to the pool.
        if (quint32(b.size()) <= t.longitud && t.longitud > 0) {
            // Shorter or equal text goes where the old one was.
            std::memcpy(m_pool.data() + t.inicio, b.constData(), size_t(b.size()));
        } else {
            t.inicio = quint32(m_pool.size());
            m_pool.append(b);
        }
        t.longitud = quint32(b.size());
        break;
    }
    case TipoCampo::Binario: m_otros[i] = v; break;
    }
    // Numeric conversions report failure through ok, as for "abc" in a numeric field; dates and
    // times have thrown already.
    if (!ok)
        noConvertible(v);
}

void ColumnaDatos::poner(qsizetype f, const QVariant &v)
{
    if (v.isNull() || !v.isValid()) {
        // The old value stays in the array, hidden by the flag.
        m_nulos[size_t(f)] = true;
        return;
    }
    ponerDato(f, v);
    // Cleared only after ponerDato returns, so a null row whose new value is refused stays null.
    m_nulos[size_t(f)] = false;
}

void ColumnaDatos::insertarDato(qsizetype f)
{
    const auto p = size_t(f);
    switch (m_tipo) {
    // Kinds that share an array must share a case here, in borrar and in reservar, or the array
    // would fall out of step with the flags.
    case TipoCampo::Entero16:
    case TipoCampo::Logico: m_e16.insert(m_e16.begin() + p, 0); break;
    case TipoCampo::Entero32:
    case TipoCampo::Hora: m_e32.insert(m_e32.begin() + p, 0); break;
    case TipoCampo::Entero64:
    case TipoCampo::FechaHora: m_e64.insert(m_e64.begin() + p, 0); break;
    case TipoCampo::Doble: m_d.insert(m_d.begin() + p, 0.0); break;
    case TipoCampo::Texto: m_t.insert(m_t.begin() + p, Tramo{0, 0}); break;
    case TipoCampo::Binario: m_otros.insert(m_otros.begin() + p, QVariant()); break;
    }
    // size() counts these flags, so exactly one goes in for each array entry. The new row starts
    // as null.
    m_nulos.insert(m_nulos.begin() + p, true);
}

void ColumnaDatos::insertar(qsizetype f)
{
    insertarDato(f);
}

void ColumnaDatos::anadir(const QVariant &v)
{
    // Inserting at size() appends a null row, which is then filled if there is a value.
    const qsizetype f = size();
    insertarDato(f);
    if (!v.isNull() && v.isValid()) {
        ponerDato(f, v);
        m_nulos[size_t(f)] = false;
    }
}

void ColumnaDatos::borrar(qsizetype f)
{
    const auto p = size_t(f);
    switch (m_tipo) {
    case TipoCampo::Entero16:
    case TipoCampo::Logico: m_e16.erase(m_e16.begin() + p); break;
    case TipoCampo::Entero32:
    case TipoCampo::Hora: m_e32.erase(m_e32.begin() + p); break;
    case TipoCampo::Entero64:
    case TipoCampo::FechaHora: m_e64.erase(m_e64.begin() + p); break;
    case TipoCampo::Doble: m_d.erase(m_d.begin() + p); break;
    // Only the offset and length go. The bytes stay in the pool, so the offsets of the other rows
    // remain right.
    case TipoCampo::Texto: m_t.erase(m_t.begin() + p); break;
    case TipoCampo::Binario: m_otros.erase(m_otros.begin() + p); break;
    }
    m_nulos.erase(m_nulos.begin() + p);
}

void ColumnaDatos::limpiar()
{
    // Swapping with an empty vector releases the memory, which clear() would keep. The kind is
    // kept, so the column can be filled again.
    std::vector<bool>().swap(m_nulos);
    std::vector<qint16>().swap(m_e16);
    std::vector<qint32>().swap(m_e32);
    std::vector<qint64>().swap(m_e64);
    std::vector<double>().swap(m_d);
    std::vector<Tramo>().swap(m_t);
    std::vector<QVariant>().swap(m_otros);
    m_pool = QByteArray();
}

void ColumnaDatos::reservar(qsizetype n)
{
    const auto p = size_t(n);
    // Makes room for rows only; the text pool still grows as values arrive, since their lengths
    // are not known here.
    m_nulos.reserve(p);
    switch (m_tipo) {
    case TipoCampo::Entero16:
    case TipoCampo::Logico: m_e16.reserve(p); break;
    case TipoCampo::Entero32:
    case TipoCampo::Hora: m_e32.reserve(p); break;
    case TipoCampo::Entero64:
    case TipoCampo::FechaHora: m_e64.reserve(p); break;
    case TipoCampo::Doble: m_d.reserve(p); break;
    case TipoCampo::Texto: m_t.reserve(p); break;
    case TipoCampo::Binario: m_otros.reserve(p); break;
    }
}

qint64 ColumnaDatos::bytes() const
{
    // Counts capacity, not rows in use. Null flags take one bit each, hence the division by 8;
    // data that the binary values hold outside their QVariant is not included.
    return qint64(m_nulos.capacity() / 8) + qint64(m_e16.capacity() * 2) + qint64(m_e32.capacity() * 4)
        + qint64(m_e64.capacity() * 8) + qint64(m_d.capacity() * 8) + qint64(m_t.capacity() * sizeof(Tramo))
        + m_pool.capacity() + qint64(m_otros.capacity() * sizeof(QVariant));
}
