#pragma once
// The operators the module knows, by their fixed registry id: the name on
// the selection window, the caption of the export window, the decimal
// separator its files use, and the statements of its installation set.
#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>

namespace IdOperador {
constexpr int Osborne = 1, Heineken = 2, MSM = 3, Schweppes = 4, MSMTerceros = 5, FontVella = 6, Damm = 7,
              Nestle = 8, EstrellaGalicia = 9, Ambar = 10, HeinekenTerceros = 11, VichyCatalan = 12,
              EmilioMoro = 13, Cepa21 = 14;
}

struct OperadorFijo {
    int Id = 0;
    QString NombreSeleccion;   // on the selection window's panel
    QString TituloVentana;     // the export window's caption
    QChar Separador;           // ',' or '.'; null: the program's own
    int Pagina = 0;            // 0 "Operadores 1", 1 "Operadores 2"
};

namespace TablaOperadores {
const QVector<OperadorFijo> &Operadores();
// Null when the id is not one of the table.
const OperadorFijo *Buscar(int id);
// The program's own decimal separator (the export windows that keep it).
QChar SeparadorPrograma();
// The operator's separator, or the program's when it keeps that one.
QChar SeparadorDe(int id);

// The statements of the operator's installation set, in order, each the
// name of one object file under db/sql (a procedure's file is shared with
// the start-up version groups where both install it). Empty: no set.
QStringList ConjuntoInstalacion(int id);
}
