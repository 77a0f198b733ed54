// cubalia-listados: keeps the stored listing templates as files.
//
//   cubalia-listados exportar BASEDATOS IDLISTADOS FICHERO
//   cubalia-listados importar BASEDATOS FICHERO [--grupo N] [--idusuario N]
//   cubalia-listados comprobar FICHERO...
//
// The login is taken from ISC_USER (default SYSDBA) and ISC_PASSWORD, never
// from the command line.
#include "core/Excepciones.h"
#include "db/FbCliente.h"
#include "listings/FicheroListados.h"
#include "ui/report/PlantillaXml.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>

namespace {
// Created on first use and kept until the program ends, when its destructor flushes what is still
// buffered.
QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

int uso()
{
    err() << "Uso: cubalia-listados exportar BASEDATOS IDLISTADOS FICHERO\n"
             "     cubalia-listados importar BASEDATOS FICHERO [--grupo N] [--idusuario N]\n"
             "     cubalia-listados comprobar FICHERO...\n"
             "Usuario y clave en ISC_USER / ISC_PASSWORD.\n";
    return 2;
}

// Failure to open is thrown, so main's handlers turn it into a message and code 1. An empty file
// is no error here and returns an empty array.
QByteArray leerFichero(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorCubalia(QStringLiteral("No se puede leer \"%1\": %2").arg(ruta, f.errorString()));
    return f.readAll();
}

void conectar(FbConexion &c, const QString &ruta)
{
    const QString usuario = qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA"));
    c.conectar(ruta, usuario, qEnvironmentVariable("ISC_PASSWORD"));
}
}

// Each branch tests the order and its argument count together, so a known order with the wrong
// count falls through to the usage text at the end, just like an unknown one.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    QStringList a = app.arguments().mid(1);
    if (a.isEmpty())
        return uso();
    // Removing the order shifts the rest, so in the branches below index 0 is the first argument
    // after it.
    const QString orden = a.takeFirst();
    try {
        if (orden == QLatin1String("exportar") && a.size() == 3) {
            bool ok = false;
            const int id = a.at(1).toInt(&ok);
            if (!ok)
                return uso();
            FbConexion c;
            conectar(c, a.at(0));
            // The template is held in memory as bytes before the commit, so the transaction is
            // finished before the file is written.
            const QByteArray datos = FicheroListados::escribir(FicheroListados::exportar(c, id));
            c.commit();
            // QSaveFile writes to a temporary file and replaces the target only on commit(), so a
            // failed write leaves an existing file as it was.
            QSaveFile f(a.at(2));
            if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size() || !f.commit())
                throw ErrorCubalia(QStringLiteral("No se puede escribir \"%1\": %2").arg(a.at(2), f.errorString()));
            return 0;
        }
        if (orden == QLatin1String("importar") && a.size() >= 2) {
            const QString base = a.takeFirst();
            const QString fichero = a.takeFirst();
            // -1 means that the group stored in the file is kept; --grupo replaces it only with
            // zero or more.
            int grupo = -1, usuario = 0;
            // Options are consumed in pairs of name and number. A name without its number stays in
            // the list and is rejected after the loop.
            while (a.size() >= 2) {
                bool ok = false;
                const QString opcion = a.takeFirst();
                const int n = a.takeFirst().toInt(&ok);
                if (!ok)
                    return uso();
                if (opcion == QLatin1String("--grupo"))
                    grupo = n;
                else if (opcion == QLatin1String("--idusuario"))
                    usuario = n;
                else
                    return uso();
            }
            if (!a.isEmpty())
                return uso();
            // Read and parsed before connecting, so a bad file never reaches the database.
            FilaListados f = FicheroListados::leer(leerFichero(fichero));
            if (grupo >= 0)
                f.GrupoEmpresas = grupo;
            FbConexion c;
            conectar(c, base);
            const int id = FicheroListados::importar(c, f, usuario);
            // The commit comes before the id is printed, so a script that receives an id can count
            // on the row being stored.
            c.commit();
            QTextStream(stdout) << id << "\n";
            return 0;
        }
        if (orden == QLatin1String("comprobar") && !a.isEmpty()) {
            int fallos = 0;
            for (const QString &fichero : a) {
                // The inner try keeps one bad file from stopping the others: with three files and
                // one failure, all three are reported and the exit code is 1.
                try {
                    const FilaListados f = FicheroListados::leer(leerFichero(fichero));
                    // The result is dropped because only the exception matters. Templates from
                    // another generator are checked no further than the file format.
                    if (f.Generador == PlantillaXml::kGenerador)
                        PlantillaXml::leer(f.Listado);
                    QTextStream(stdout) << fichero << ": correcto\n";
                } catch (const std::exception &e) {
                    err() << fichero << ": " << TextoExcepcion(e) << "\n";
                    ++fallos;
                }
            }
            return fallos ? 1 : 0;
        }
    } catch (const std::exception &e) {
        err() << TextoExcepcion(e) << "\n";
        return 1;
    }
    return uso();
}
