#pragma once
// A statement over a list of ids that may be longer than one IN list takes
// (Firebird 3 refuses more than 1,500 values): the ids go in blocks, each
// block through the same statement text, whose "%1" becomes that block's
// "?" marks. One statement is prepared per block size (the last block is
// usually shorter), so a long list costs one round trip per block.
//
//   ConsultaPorBloques::Abrir(c, "SELECT ID, X FROM T WHERE A = ? AND ID IN (%1)",
//                             ids, {valorDeA}, [&](FbSentencia &q) { ... one row ... });
#include "db/FbCliente.h"

#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <memory>

namespace ConsultaPorBloques {

// Well below the engine's limit.
constexpr int kBloque = 500;

inline QString Marcas(int n)
{
    QStringList l;
    l.reserve(n);
    for (int i = 0; i < n; ++i)
        l << QStringLiteral("?");
    return l.join(QLatin1Char(','));
}

namespace detalle {
// Runs f(statement) once per block with the values bound: first `antes`
// (the "?" written before the list), then the block's ids.
template <typename F>
void PorBloques(FbConexion &c, const QString &sql, const QVector<int> &ids, const QVariantList &antes, int tamano,
                qint64 *enviadas, F f)
{
    if (tamano <= 0)
        tamano = kBloque;
    std::unique_ptr<FbSentencia> q;
    qsizetype preparado = -1;
    for (qsizetype i = 0; i < ids.size(); i += tamano) {
        const QVector<int> bloque = ids.mid(i, tamano);
        if (bloque.size() != preparado) {
            preparado = bloque.size();
            q = std::make_unique<FbSentencia>(c, sql.arg(Marcas(int(preparado))));
        }
        int p = 0;
        for (const QVariant &v : antes)
            q->setParametro(p++, v);
        for (int id : bloque)
            q->setParametro(p++, id);
        if (enviadas)
            ++*enviadas;
        f(*q);
    }
}
}

// A query: fila(statement) runs for every row of every block.
template <typename Fila>
void Abrir(FbConexion &c, const QString &sql, const QVector<int> &ids, const QVariantList &antes, Fila fila,
           int tamano = kBloque, qint64 *enviadas = nullptr)
{
    detalle::PorBloques(c, sql, ids, antes, tamano, enviadas, [&](FbSentencia &q) {
        q.abrir();
        try {
            while (q.siguiente())
                fila(q);
        } catch (...) {
            q.cerrar();
            throw;
        }
        q.cerrar();
    });
}

// An update or delete; returns the rows it changed.
inline int Ejecutar(FbConexion &c, const QString &sql, const QVector<int> &ids, const QVariantList &antes = {},
                    int tamano = kBloque, qint64 *enviadas = nullptr)
{
    int filas = 0;
    detalle::PorBloques(c, sql, ids, antes, tamano, enviadas, [&](FbSentencia &q) {
        q.ejecutar();
        filas += q.filasAfectadas();
    });
    return filas;
}

}
