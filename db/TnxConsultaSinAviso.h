#pragma once
// A read-only query whose opening errors reach the caller (the listing
// windows decide what to say: "Error en la consulta"), unlike TnxIBQuery,
// which shows them itself. Opening commits retaining the session's pending
// work first, as every query does.
#include "db/TnxConjuntoBD.h"

class TnxConsultaSinAviso : public TnxConjuntoBD {
    Q_OBJECT
public:
    using TnxConjuntoBD::TnxConjuntoBD;
    bool Editable() const override { return false; }
    void Abrir() override;
};
