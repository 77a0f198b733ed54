/*
 * Opening reads the whole cursor into the column store at once, then closes it, so later reads by
 * row and field need no database. A failure at any point closes the cursor, drops the rows already
 * loaded and goes on to the caller.
 */
#include "operators/ConsultaOperador.h"
#include "core/TextoLatin1.h"
#include "db/ColumnaDatos.h"
#include "db/FbCliente.h"
#include "files/MensajesFicheros.h"

#include <vector>

namespace {
// The columns that tell a clerk which record it is.
bool identifica(const QString &campo)
{
    // CODIGOPOSTAL contains CODIGO and would otherwise pass as an identifier.
    if (campo.contains(QLatin1String("POSTAL")))
        return false;
    for (const char *c : {"CODIGO", "SERIE", "NUMERO", "ALBARAN", "FACTURA", "CLIENTE"})
        if (campo.contains(QLatin1String(c)))
            return true;
    return false;
}
}

void TnxConsultaOperador::Abrir()
{
    FbConexion &c = Conexion();
    c.asegurar();
    if (c.transaccionActiva())
        c.commitAutomatico();
    FbSentencia &s = sentencia();
    try {
        abrirCursor();
        const int n = NumCampos();
        std::vector<ColumnaDatos *> cols(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            cols[size_t(i)] = &columna(i);
        int fila = 0;
        while (s.siguiente()) {
            ++fila;
            for (int i = 0; i < n; ++i) {
                const QVariant v = s.valor(i);
                try {
                    cols[size_t(i)]->anadir(v);
                } catch (const ErrorTextoLatin1 &e) {
                    // Named here, where the record is known: the clerk must
                    // find it to correct it.
                    QStringList registro;
                    // Up to five identifying fields, nulls left out, give a text such as "SERIE A,
                    // NUMERO 15". The failing column is skipped because its text holds the bad
                    // character.
                    for (int j = 0; j < n && registro.size() < 5; ++j)
                        if (j != i && identifica(NombreCampo(j)) && !s.esNulo(j))
                            registro << NombreCampo(j) + QLatin1Char(' ') + s.valor(j).toString().trimmed();
                    // Record and character go in one arg call, so a "%2" inside the data is not
                    // taken for a placeholder. Rows count from 1.
                    throw ErrorCubalia(MensajesFicheros::CaracterNoRepresentableDatos.arg(NombreCampo(i)).arg(fila)
                                           .arg(registro.join(QStringLiteral(", ")), MensajesFicheros::CaracterVisible(e.caracter())));
                }
            }
        }
        s.cerrar();
    } catch (...) {
        s.cerrar();
        vaciar();
        throw;
    }
    terminarCarga();
    if (DespuesDeAbrir)
        DespuesDeAbrir(*this);
}

QVariant TnxConsultaOperador::Campo(int fila, const QString &campo) const
{
    const int i = IndiceCampo(campo);
    // An unknown field gives a null value, which Texto turns into an empty string and Numero into
    // 0.
    return i < 0 ? QVariant() : Valor(fila, i);
}

void TnxConsultaOperador::AbrirCon(const QList<QPair<QString, QVariant>> &parametros)
{
    Cerrar();
    for (const auto &p : parametros)
        setParametro(p.first, p.second);
    Abrir();
}
