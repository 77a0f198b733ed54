#pragma once
// The seed's own random numbers.
#include <QVector>
#include <QtGlobal>

namespace SembradoHost {
// A small generator of our own, so the same seed gives the same data on
// every machine and library.
class Azar {
public:
    explicit Azar(quint32 semilla) : m_s(0x9E3779B97F4A7C15ULL ^ semilla) {}
    quint64 siguiente()
    {
        m_s += 0x9E3779B97F4A7C15ULL;
        quint64 z = m_s;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int entre(int a, int b) { return a + int(siguiente() % quint64(b - a + 1)); }
    double real(double a, double b) { return a + (b - a) * double(siguiente() >> 11) / double(1ULL << 53); }
    bool probabilidad(double p) { return real(0, 1) < p; }
    template <typename T>
    const T &de(const QVector<T> &v) { return v.at(entre(0, int(v.size()) - 1)); }

private:
    quint64 m_s;
};

}
