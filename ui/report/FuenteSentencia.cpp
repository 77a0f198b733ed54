/*
 * Copies the remaining rows of a database statement into memory, taking the field names from its
 * columns.
 */
#include "ui/report/FuenteSentencia.h"
#include "db/FbCliente.h"

QStringList FuenteSentencia::nombres(FbSentencia &s)
{
    // Runs while the base class is being built, so the statement is open before the rows are read.
    if (!s.abierta())
        s.abrir();
    QStringList r;
    for (int i = 0; i < s.numColumnas(); ++i)
        r << s.nombreColumna(i);
    return r;
}

FuenteSentencia::FuenteSentencia(FbSentencia &sentencia) : FuenteMemoria(nombres(sentencia))
{
    const int n = sentencia.numColumnas();
    while (sentencia.siguiente()) {
        QVector<QVariant> fila(n);
        for (int i = 0; i < n; ++i)
            fila[i] = sentencia.valor(i);
        agregarFila(std::move(fila));
    }
}
