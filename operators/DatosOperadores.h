#pragma once
// The operator registry (ALCOHOL_OPERADORES): the dataset every export
// window edits in place, its lookups, and the few reads the selection
// window and the export frame need. No widgets.
#include "db/TnxIBDataSet.h"

#include <QDateTime>
#include <QString>
#include <optional>

class TDatos;
class FbConexion;

struct FabricanteOperador {
    int Id = 0;
    QString Codigo;
    QString Nombre;
};

class TDatosOperadores {
public:
    explicit TDatosOperadores(TDatos &datos);
    ~TDatosOperadores();
    TDatosOperadores(const TDatosOperadores &) = delete;
    TDatosOperadores &operator=(const TDatosOperadores &) = delete;

    TDatos &datos() { return m_datos; }
    FbConexion &Conexion();

    // The statement of the manufacturer lookup of the export windows.
    static QString SqlLookupFabricantes();

    // Every registry column but the two written only by the seeds, plus the
    // manufacturer, series and customer-group lookups; by id; commits on
    // post; audit columns on.
    TnxIBDataSet tAlcoholOperadores;

    // Opens the registry on its first row.
    void AbrirOperadores();
    void CerrarOperadores();
    // Moves to the operator's row; false (and the current row stays) when
    // the registry has no row of that id.
    bool PosicionarOperador(int IdOperador);
    // The row's id; 0 when there is none.
    int OperadorActual() const;

    // The first customer (lowest id); 0 when there is none.
    int PrimerCliente();
    // A manufacturer of the company group by its code.
    std::optional<FabricanteOperador> BuscarFabricante(const QString &Codigo);
    // The current row (in edit) takes the manufacturer: its id and the
    // lookup's code and name.
    void AsignarFabricante(const FabricanteOperador &f);

private:
    TDatos &m_datos;
};
