#pragma once
#include "ui/report/FuenteDatosInforme.h"

class FbSentencia;

// The rows of a query read from an open statement (or opened here) and kept
// for the print: a listing may go over them several times (groups, totals,
// page count) and the cursor of the statement only goes forward.
class FuenteSentencia : public FuenteMemoria {
public:
    // Reads every row the statement has left; opens it first when it is not
    // open. Database errors propagate to the caller.
    explicit FuenteSentencia(FbSentencia &sentencia);

private:
    static QStringList nombres(FbSentencia &s);
};
