/*
 * Runs a search statement over a cursor that stays open between reads, filling the dataset's
 * columns a block at a time. Preparar sets the statement and its parameters, Abrir reads the first
 * block through leer, and LeerMas appends later blocks and announces them with signals.
 * m_pendiente and m_completa record whether the cursor may give more and whether the end of the
 * rows was reached.
 */
#include "db/busqueda/ConsultaBusqueda.h"
#include "db/busqueda/SqlBusqueda.h"
#include "core/Dialogos.h"
#include "core/Excepciones.h"
#include "db/FbCliente.h"
#include "db/TnxConjuntoBD.h"

#include <QSignalBlocker>
#include <ibase.h>

void ConsultaBusqueda::Preparar(const QString &sql, const QHash<QString, QVariant> &parametros, const QString &patron,
                                const QVariant &empresa)
{
    setSql(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        setParametro(it.key(), it.value());
    setParametro(CamposBusqueda::kParametroTexto, patron);
    setParametro(CamposBusqueda::kParametroEmpresa, empresa);
}

void ConsultaBusqueda::Abrir()
{
    FbConexion &c = Conexion();
    if (c.transaccionActiva())
        c.commitAutomatico();
    if (Activo())
        TnxConjuntoDatos::Cerrar();
    m_pendiente = false;
    m_completa = false;
    FbSentencia &s = sentencia();
    try {
        abrirCursor();
        // Set before leer, which clears it when the rows run out. With exactly 200 rows the block
        // fills before the end is seen, so it stays true and the next LeerMas returns 0.
        m_pendiente = true;
        leer(kBloque);
    } catch (...) {
        m_pendiente = false;
        s.cerrar();
        vaciar();
        throw;
    }
    terminarCarga();
    if (DespuesDeAbrir)
        DespuesDeAbrir(*this);
}

void ConsultaBusqueda::Cerrar()
{
    m_pendiente = false;
    m_completa = false;
    TnxConjuntoBD::Cerrar();
}

int ConsultaBusqueda::leer(int maximo)
{
    FbSentencia &s = sentencia();
    const int n = NumCampos();
    std::vector<ColumnaDatos *> cols(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        cols[size_t(i)] = &columna(i);
    // A row goes into the columns whole, so that an error halfway through
    // one leaves every column the same length.
    std::vector<QVariant> fila(static_cast<size_t>(n));
    int leidas = 0;
    try {
        while (maximo < 0 || leidas < maximo) {
            // A full commit of the connection closes the cursor: the
            // reading ends there, short of the end of the rows.
            const bool abierta = s.abierta();
            if (!abierta || !s.siguiente()) {
                m_pendiente = false;
                // An open cursor with no next row has reached the end; one found closed was cut
                // short, so Completa stays false.
                m_completa = abierta;
                s.cerrar();
                break;
            }
            for (int i = 0; i < n; ++i)
                fila[size_t(i)] = s.valor(i);
            for (int i = 0; i < n; ++i)
                cols[size_t(i)]->anadir(fila[size_t(i)]);
            ++leidas;
        }
    } catch (...) {
        m_pendiente = false;
        s.cerrar();
        throw;
    }
    return leidas;
}

int ConsultaBusqueda::LeerMas(int maximo)
{
    if (!m_pendiente || !Activo() || maximo == 0)
        return 0;
    const int antes = NumFilas();
    int leidas = 0;
    std::exception_ptr error;
    try {
        leidas = leer(maximo);
    } catch (...) {
        error = std::current_exception();
    }
    // Counted from the column, because leer returns nothing when it throws: an error after 30 more
    // rows on top of 200 gives 230, and filasPorAnadir gets 200 and 229.
    const int ahora = NumCampos() > 0 ? int(columna(0).size()) : antes;
    if (ahora > antes) {
        emit filasPorAnadir(antes, ahora - 1);
        {
            // The rows join the dataset without a reset of its grid; the
            // current row stays where it was.
            const int actual = FilaActual();
            // Silences the dataset's own signals during the reload and IrA. The inner scope must
            // end before filasAnadidas is emitted, or that signal would be lost too.
            const QSignalBlocker silencio(this);
            terminarCarga();
            if (actual > 0)
                IrA(actual);
        }
        emit filasAnadidas();
    }
    if (error)
        std::rethrow_exception(error);
    return leidas;
}

int ConsultaBusqueda::Contar(const QString &sqlConteo)
{
    // A separate statement, so counting does not reuse the open cursor.
    FbSentencia q(Conexion(), sqlConteo);
    for (const QString &p : q.nombresParametros())
        if (!p.isEmpty())
            q.setParametro(p, Parametro(p));
    q.ejecutar();
    return int(q.entero(0));
}

bool ConsultaBusqueda::ArticulosConDescatalogado()
{
    FbSentencia q(Conexion(), QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS "
                                             "WHERE RDB$RELATION_NAME = 'ARTICULOS' AND RDB$FIELD_NAME = 'DESCATALOGADO'"));
    q.ejecutar();
    return q.entero(0) > 0;
}
