#pragma once
// The grid model over a query read a block at a time (ConsultaBusqueda):
// it asks for the next block of rows when the user scrolls to the last one
// read. The search window uses it, and so does any list that can grow to
// tens of thousands of rows (a grid made with TnxDBGrid(modelo, padre)).
#include "db/ModeloConjuntoDatos.h"
#include "db/busqueda/ConsultaBusqueda.h"

#include <functional>

class ModeloBusqueda : public ModeloConjuntoDatos {
public:
    // leer(n) reads up to n more rows; without it the query reads them.
    ModeloBusqueda(ConsultaBusqueda *datos, std::function<void(int)> leer, QObject *padre)
        : ModeloConjuntoDatos(datos, padre), m_consulta(datos), m_leer(std::move(leer))
    {
        if (!m_leer)
            m_leer = [datos](int n) { datos->LeerMas(n); };
        connect(datos, &ConsultaBusqueda::filasPorAnadir, this,
                [this](int primera, int ultima) { beginInsertRows(QModelIndex(), primera, ultima); });
        connect(datos, &ConsultaBusqueda::filasAnadidas, this, [this] { endInsertRows(); });
    }
    bool canFetchMore(const QModelIndex &padre) const override
    {
        return !padre.isValid() && m_consulta->Activo() && m_consulta->QuedanFilas();
    }
    void fetchMore(const QModelIndex &padre) override
    {
        if (canFetchMore(padre))
            m_leer(ConsultaBusqueda::kBloque);
    }

private:
    ConsultaBusqueda *m_consulta;
    std::function<void(int)> m_leer;
};
