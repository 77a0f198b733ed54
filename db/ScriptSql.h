#pragma once
#include <QStringList>

class FbConexion;

// Scripts of statements as isql reads them: ";" ends a statement, "SET TERM"
// changes the terminator around PSQL bodies, quoted text and comments are
// kept whole.
namespace ScriptSql {
QStringList dividir(const QString &script);
QString sinComentariosIniciales(const QString &sentencia);
// Runs every statement; DDL is committed as it goes so later statements see
// it. "COMMIT" commits; SET SQL DIALECT / SET NAMES / SET AUTODDL are the
// connection's business and are skipped. Errors propagate.
void ejecutar(FbConexion &c, const QString &script);
}
