#pragma once
#include <QString>
#include <QStringList>

class FbConexion;

// The host ERP's database as it stands before the module is installed.
namespace EsquemaHost {
// The login of the host user the seed data and the tests work as.
inline const QString kUsuarioHost = QStringLiteral("TESELA");
// Scripts compiled into the tool, in the order they run.
QStringList scripts();
QStringList tablas();
// Creates the database file (dialect 1, ISO8859_1) and its schema.
void crear(const QString &ruta, const QString &usuario, const QString &clave);
void aplicar(FbConexion &c);
}
