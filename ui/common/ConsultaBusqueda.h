#pragma once
// The query a lookup and its search window run. Unlike the windows' queries
// it lets its errors reach the caller, which reports them in the search's
// own words ("Error en el Scan, detalles: ..."). Opening commits the
// session's pending work first, as every query of the module does.
#include "db/TnxConjuntoBD.h"

class ConsultaBusqueda : public TnxConjuntoBD {
    Q_OBJECT
public:
    using TnxConjuntoBD::TnxConjuntoBD;
    bool Editable() const override { return false; }
    void Abrir() override;
};
