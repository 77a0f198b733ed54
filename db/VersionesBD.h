#pragma once
// The module's own changes to the host database.
//
// Start-up version groups: fixed lists of statements, each run once per
// database through TDatosSesion::Actualizacion_BD and recorded by its last
// statement, the BDT8 row with ALIASNAME "CUBALIA" and the group's key. A
// group whose statements fail still ends with that row (it is not tried again
// at the next start); the failures go to the group's log file in the working
// folder, so they can be found afterwards.
//
// Deferred statements: a short list run at every start, after the main window
// is shown, through TDatos::Actualizacion_BD; their failures are expected
// (columns already there, index already gone) and ignored.
//
// Every statement is one file of db/sql, compiled in as ":/db/sql/<name>.sql":
// one statement per file, no terminator, a trigger or procedure body whole.
// The two lot triggers of the load lines are made by the build from their
// "<name>.sql.in" and the lot walk they share (db/CMakeLists.txt).
#include <QString>
#include <QStringList>
#include <QVector>

class TDatosSesion;
class TDatos;

namespace VersionesBD {

struct GrupoVersion {
    int Clave;              // the VERSION its BDT8 row records
    QString Nombre;         // the NAME of that row
    QString FicheroLog;     // where the group's failures are written
    QStringList Sentencias; // files of db/sql, in order; the last one inserts the BDT8 row
};

const QVector<GrupoVersion> &Grupos();
const QStringList &SentenciasDiferidas();

// The text of one statement file of db/sql ("BDT8_14914" -> its statement).
// An unknown name is a fault of the module's own lists and throws.
QString TextoSentencia(const QString &nombre);

// Runs every group whose key has no BDT8 row of "CUBALIA", in order, on the
// session's connection; the logs go to carpetaLogs (the working folder at
// start-up). Returns the keys of the groups run.
QList<int> EjecutarGrupos(TDatosSesion &sesion, const QString &carpetaLogs);

// Scripts the module holds for the host to install through the script
// installer (each records itself with its own BDT8 marker line); no routine
// of the module runs them. Resource paths (":/db/sql/instalador/<name>.sql").
QStringList ScriptsParaElHost();
}

// The deferred step of the start-up: every deferred statement through the
// run-one-statement routine of the main data module, failures ignored.
void EjecutarSentenciasDiferidas(TDatos &datos);
