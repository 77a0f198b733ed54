#pragma once
// The command line the host starts the module with, by position (1-based):
//   1 company, 2 company group, 3 database, 4 user id, 5 user, 6 password,
//   7 and 8 not used (7 is passed on to the sibling programs),
//   9 password of SYSDBA, 10 window to open at once, 11 its record id.
#include "db/Datos.h"
#include <QString>
#include <QStringList>

struct LecturaLineaComandos {
    bool sinArgumentos = false;
    // Positions 1, 2 and 4 are whole numbers: the session values can be stored.
    bool valida = false;
    QString errorConversion;        // what the user is told when not valid
    ParametrosSesion parametros;    // with the SYSDBA password and the sibling option
    QString posicion7;
    QString posicion8;
    QString posicion10;
    QString posicion11;
};

// The direct jump the host asked for, read after the first connection.
struct SaltoDirecto {
    int OpcionMenu = 0;
    int IdBuscar = 0;
    QStringList errores;            // conversion errors, in the order they are shown
};

namespace LineaComandos {
// One argument as the system passed it: UTF-8 text, or, when its bytes are
// not UTF-8, single-byte (Latin-1) text, whose bytes are kept for the
// database client so that a path opens as the file system has it.
QString argumento(const char *bytes);
// The value at a 1-based position; a missing position reads as "".
QString posicion(const QStringList &argumentos, int n);
// Whole-number conversion as the host's values are read; the error text
// names the offending value.
bool convertirEntero(const QString &texto, int *valor, QString *error = nullptr);
// Reads positions 3, 4, 5, 6, 7, 8, 2 and 1 in this order; the first one
// that is not a whole number stops the reading. argumentos excludes the
// program's name.
LecturaLineaComandos leer(const QStringList &argumentos);
// Positions 10 and 11: an empty 10 asks for nothing.
SaltoDirecto leerSalto(const QString &posicion10, const QString &posicion11);
// Overwrites the passwords (positions 6 and 9) in the process's own argument
// list, so that other users of the machine cannot read them from it.
void borrarClaves(int argc, char **argv);
}
