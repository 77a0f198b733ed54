/*
 * Turns a command line into one operator export and an optional FTP upload. Each check that can be
 * made from the arguments and the folder alone runs before the database is opened, so a wrong
 * command line returns 2 with nothing connected or written. The database objects live only inside
 * the try block; the list of written paths outlives it and feeds the upload. File paths go to
 * salida, while reasons and usage go to errores, so a script can read the two apart.
 */
#include "tools/exportar/ComandoExportar.h"
#include "core/Excepciones.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "files/SubidaFtp.h"
#include "operators/DatosOperadores.h"
#include "operators/RegistroOperadores.h"
#include "operators/TablaOperadores.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>

namespace {
const QString kUso = QStringLiteral(
    "Uso: cubalia-exportar OPERADOR --desde FECHA --hasta FECHA --carpeta CARPETA --bd BASEDATOS\n"
    "                      [--usuario USUARIO] [--empresa N] [--grupo N]\n"
    "                      [--subir --ftp-servidor HOST [--ftp-puerto N] --ftp-usuario USUARIO [--ftp-directorio DIR]]\n"
    "FECHA: dd/mm/aaaa o aaaa-mm-dd. Claves en CUBALIA_CLAVE (base de datos) y CUBALIA_FTP_CLAVE (FTP).\n"
    "Operadores: %1\n");

// Tries the Spanish order first and the ISO order second. Text that fits neither, an impossible
// day such as 31/02/2024 and an empty string all come back as an invalid QDate, which the caller
// must test.
QDate leerFecha(const QString &t)
{
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    return d;
}

// Returns the exit code as well as printing, so a caller can leave with a single return. An empty
// motivo prints the usage text alone.
int uso(QTextStream &err, const QString &motivo)
{
    if (!motivo.isEmpty())
        err << motivo << "\n";
    // The keys are read at the moment of the call, so they list whatever has been registered by
    // then.
    const QStringList claves = RegistroOperadores::ClavesEscritores();
    err << kUso.arg(claves.isEmpty() ? QStringLiteral("(ninguno)") : claves.join(QStringLiteral(", ")));
    err.flush();
    return 2;
}
}

int EjecutarComandoExportar(const QStringList &argumentos, QTextStream &salida, QTextStream &errores)
{
    // Options that take the next argument as their value. A new option with a value has to be
    // added here too, or it is rejected as unknown; --subir is a plain flag and stays out.
    static const QStringList conValor = {
        QStringLiteral("--desde"), QStringLiteral("--hasta"), QStringLiteral("--carpeta"), QStringLiteral("--bd"),
        QStringLiteral("--usuario"), QStringLiteral("--empresa"), QStringLiteral("--grupo"), QStringLiteral("--ftp-servidor"),
        QStringLiteral("--ftp-puerto"), QStringLiteral("--ftp-usuario"), QStringLiteral("--ftp-directorio")};
    QHash<QString, QString> op;
    QStringList libres;
    bool subir = false;
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString &a = argumentos.at(i);
        if (a == QLatin1String("--subir"))
            subir = true;
        else if (conValor.contains(a)) {
            // Without this test, an option given last would make the at() below read past the end
            // of the list.
            if (i + 1 >= argumentos.size())
                return uso(errores, QStringLiteral("Falta el valor de %1.").arg(a));
            // The increment consumes the value, so the loop does not take it for the operator.
            // Repeating an option keeps its last value.
            op.insert(a, argumentos.at(++i));
        } else if (a.startsWith(QLatin1String("--")))
            return uso(errores, QStringLiteral("Opción desconocida: %1.").arg(a));
        else
            libres << a;
    }
    if (libres.size() != 1)
        return uso(errores, QString());
    const EscritorOperador *esc = RegistroOperadores::BuscarEscritor(libres.first());
    if (!esc)
        return uso(errores, QStringLiteral("Operador desconocido: %1.").arg(libres.first()));
    const QDate desde = leerFecha(op.value(QStringLiteral("--desde")));
    const QDate hasta = leerFecha(op.value(QStringLiteral("--hasta")));
    // An option left out reaches this point as an invalid date, so a missing --desde or --hasta is
    // caught here as well. Equal dates pass and give a period of one day.
    if (!desde.isValid() || !hasta.isValid() || desde > hasta)
        return uso(errores, QStringLiteral("El periodo no es válido."));
    const QString carpeta = op.value(QStringLiteral("--carpeta"));
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir())
        return uso(errores, QStringLiteral("La carpeta «%1» no existe.").arg(carpeta));
    const QString bd = op.value(QStringLiteral("--bd"));
    if (bd.isEmpty())
        return uso(errores, QStringLiteral("Falta la base de datos (--bd)."));
    ParametrosFtp ftp;
    if (subir) {
        ftp.Servidor = op.value(QStringLiteral("--ftp-servidor"));
        ftp.Usuario = op.value(QStringLiteral("--ftp-usuario"));
        ftp.Directorio = op.value(QStringLiteral("--ftp-directorio"));
        ftp.Clave = qEnvironmentVariable("CUBALIA_FTP_CLAVE");
        // Starts as true so that leaving out --ftp-puerto counts as valid and ftp.Puerto keeps its
        // initial value; only a port that was given and is not a number clears it.
        bool ok = true;
        if (op.contains(QStringLiteral("--ftp-puerto")))
            ftp.Puerto = op.value(QStringLiteral("--ftp-puerto")).toInt(&ok);
        if (ftp.Servidor.isEmpty() || ftp.Usuario.isEmpty() || !ok)
            return uso(errores, QStringLiteral("Para subir hacen falta --ftp-servidor, --ftp-usuario y un puerto válido."));
    }

    QStringList escritos;
    try {
        // Locals are destroyed in reverse order, so sesion outlives datos, which is built from it,
        // and datos outlives operadores.
        TDatosSesion sesion;
        TDatos datos(sesion);
        ParametrosSesion p;
        p.RutaBaseDatos = bd;
        p.UsuarioConectado = op.value(QStringLiteral("--usuario"), qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA")));
        // ISC_PASSWORD is only a fallback: CUBALIA_CLAVE wins whenever it is set, even to an empty
        // text.
        p.ClaveUsuarioConectado = qEnvironmentVariable("CUBALIA_CLAVE", qEnvironmentVariable("ISC_PASSWORD"));
        p.EmpresaActual = op.value(QStringLiteral("--empresa"), QStringLiteral("1")).toInt();
        p.GrupoEmpresasActual = op.value(QStringLiteral("--grupo"), QStringLiteral("1")).toInt();
        datos.GuardarParametros(p);
        // A failed login throws here, with the engine's text.
        sesion.AbrirBaseDatosTESELA8(p.RutaBaseDatos, p.UsuarioConectado, p.ClaveUsuarioConectado);
        TDatosOperadores operadores(datos);
        operadores.AbrirOperadores();
        // The writer is handed this same table object, so it has to be on the operator's row
        // before Escribir runs. A missing row ends the export with code 1.
        if (!operadores.PosicionarOperador(esc->IdOperador))
            throw ErrorCubalia(QStringLiteral("No existe el registro del operador %1 en la base de datos.").arg(esc->IdOperador));
        const FormateadorExportacion formato(TablaOperadores::SeparadorDe(esc->IdOperador));
        const ResultadoEscritura r = esc->Escribir(operadores, {esc->IdOperador, {desde, hasta}, carpeta}, formato);
        operadores.CerrarOperadores();
        for (const QString &f : r.Ficheros) {
            escritos << QDir(carpeta).filePath(f);
            salida << QDir(carpeta).filePath(f) << "\n";
        }
        // Overflows are reported without failing the run: the upload still follows and the exit
        // code can still be 0.
        const QString desbordes = TextoDesbordamientos(r.Desbordamientos, 1000);
        if (!desbordes.isEmpty())
            errores << desbordes << "\n";
    } catch (const std::exception &e) {
        errores << "cubalia-exportar: " << TextoExcepcion(e) << "\n";
        errores.flush();
        return 1;
    }
    // Flushed before the upload so the written paths are already out while the transfers run, or
    // if one of them fails.
    salida.flush();
    if (subir) {
        for (const QString &f : escritos) {
            // The first failure stops the loop. With three files and an error on the second, the
            // first stays uploaded, the third is not tried and the exit code is 3.
            const ResultadoFtp r = SubirFicheroFtp(ftp, f);
            if (!r.Correcto) {
                errores << "cubalia-exportar: " << r.Error << "\n";
                errores.flush();
                return 3;
            }
            salida << "subido: " << QFileInfo(f).fileName() << "\n";
        }
    }
    salida.flush();
    errores.flush();
    return 0;
}
