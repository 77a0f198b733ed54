#pragma once
// The lookups of the master tables, configured alike in every window: the
// query, the columns of the search window, the search options and the
// window's title of each.
#include "db/busqueda/SqlBusqueda.h"

#include <QString>
#include <QStringList>

enum class TablaLookup { Clientes, Articulos, Rutas, Agentes, Series, Almacenes };

struct DefinicionLookup {
    TablaLookup tabla;
    QString sql;
    QStringList formatoCampos;   // "CODIGO@7@Código": field, width, label
    OpcionesBusqueda opciones;
    QString titulo;
};

const DefinicionLookup &DefinicionTablaLookup(TablaLookup tabla);
// Every master lookup, in the order of TablaLookup.
const QList<DefinicionLookup> &TablasLookup();
