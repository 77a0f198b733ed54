#pragma once
// The query a lookup and its search window run. Unlike the windows' queries
// it lets its errors reach the caller, which reports them in the search's
// own words ("Error en el Scan, detalles: ..."). Opening commits the
// session's pending work first, as every query of the module does.
//
// A search may find the whole customer file, so the rows are read as they
// are wanted: opening reads the first block and leaves the cursor open;
// LeerMas reads further blocks (the grid asks as the user scrolls down).
// The rows read stay in memory as in any dataset; Cerrar (or a new open)
// lets go of the cursor. A full commit of the connection ends the reading
// where it stands.
#include "db/TnxConjuntoBD.h"

#include <QHash>
#include <QVariant>

class ConsultaBusqueda : public TnxConjuntoBD {
    Q_OBJECT
public:
    // Rows read by each block: more than a search window shows at once.
    static constexpr int kBloque = 200;

    using TnxConjuntoBD::TnxConjuntoBD;
    bool Editable() const override { return false; }
    // Takes a statement built by SqlBusqueda with the lookup's own
    // parameter values, the pattern of the search text and the company
    // (or company group) id.
    void Preparar(const QString &sql, const QHash<QString, QVariant> &parametros, const QString &patron,
                  const QVariant &empresa);
    // Reads the first block.
    void Abrir() override;
    void Cerrar() override;

    // The cursor still has rows to read.
    bool QuedanFilas() const { return m_pendiente; }
    // Every row of the query has been read (not cut short by an error or
    // a full commit).
    bool Completa() const { return m_completa; }
    // Reads up to `maximo` more rows (every one left when negative) and
    // returns how many. A database error ends the reading, keeps the rows
    // read and is thrown.
    int LeerMas(int maximo);
    // Runs a count of the same rows (the statement given, with this
    // query's parameters) and returns it.
    int Contar(const QString &sqlConteo);

    // Whether the articles of this connection's database have the
    // discontinued mark (hosts without discontinued articles lack it).
    bool ArticulosConDescatalogado();

signals:
    // Rows primera..ultima are about to be added at the end, and were.
    void filasPorAnadir(int primera, int ultima);
    void filasAnadidas();

private:
    // Reads up to `maximo` rows into the columns and returns how many.
    int leer(int maximo);

    bool m_pendiente = false;
    bool m_completa = false;
};
