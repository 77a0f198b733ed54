#pragma once
// The values of one field of a dataset, held by kind: numbers in plain
// arrays, dates as day and millisecond counts, text as single-byte bytes in
// one pool. A dataset of 100,000 rows costs little more than its values.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

enum class TipoCampo {
    Entero16,   // SMALLINT (0/1 flags among them)
    Entero32,   // INTEGER
    Entero64,   // BIGINT
    Doble,      // DOUBLE PRECISION, FLOAT and scaled NUMERIC/DECIMAL
    FechaHora,  // DATE of dialect 1 and TIMESTAMP: date and time
    Hora,       // TIME
    Texto,      // CHAR, VARCHAR, text BLOB
    Logico,     // BOOLEAN
    Binario,    // binary BLOB
};

bool EsNumerico(TipoCampo t);

class ColumnaDatos {
public:
    explicit ColumnaDatos(TipoCampo t = TipoCampo::Texto) : m_tipo(t) {}
    TipoCampo tipo() const { return m_tipo; }
    qsizetype size() const { return qsizetype(m_nulos.size()); }

    bool esNulo(qsizetype f) const { return m_nulos[size_t(f)]; }
    QVariant valor(qsizetype f) const;
    double doble(qsizetype f) const;          // numbers as double (0 when null)
    QDateTime fechaHora(qsizetype f) const;   // FechaHora (invalid when null)
    QTime hora(qsizetype f) const;
    QString texto(qsizetype f) const;

    // Text is checked to be single-byte (ErrorTextoLatin1 otherwise) and
    // other values converted to the field's kind (ErrorCubalia when they
    // cannot be).
    void poner(qsizetype f, const QVariant &v);
    void anadir(const QVariant &v);
    void insertar(qsizetype f);   // a null value at f
    void borrar(qsizetype f);
    void limpiar();
    void reservar(qsizetype n);
    // Bytes held, for the benchmarks.
    qint64 bytes() const;

private:
    struct Tramo { quint32 inicio, longitud; };
    void ponerDato(qsizetype f, const QVariant &v);
    void insertarDato(qsizetype f);
    TipoCampo m_tipo;
    std::vector<bool> m_nulos;
    std::vector<qint16> m_e16;
    std::vector<qint32> m_e32;
    std::vector<qint64> m_e64;     // Entero64 and FechaHora (Julian day * 86400000 + ms)
    std::vector<double> m_d;
    std::vector<Tramo> m_t;
    QByteArray m_pool;
    std::vector<QVariant> m_otros;
};
