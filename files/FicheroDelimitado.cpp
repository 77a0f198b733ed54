/*
 * Turns rows supplied by a callback into records of an open export file, leaving Confirmar to the
 * caller.
 */
#include "files/FicheroDelimitado.h"

void EscribirDelimitado(FicheroExportacion &f, const QList<ColumnaDelimitada> &columnas, int filas,
                        const std::function<QVariant(int fila, const QString &campo)> &valor, QChar separador,
                        const FormateadorExportacion &formato)
{
    for (int i = 0; i < filas; ++i) {
        RegistroTexto &r = f.Registro();
        for (const ColumnaDelimitada &c : columnas) {
            const QVariant v = valor(i, c.Campo);
            const QString texto = c.Decimales < 0 || v.isNull() ? formato.Valor(v) : formato.Fijo(v.toDouble(), c.Decimales);
            r.Delimitado(c.Campo, texto, separador);
        }
        f.EscribirRegistro();
    }
}
