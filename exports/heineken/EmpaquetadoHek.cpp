/*
 * Turns a set of files already in a folder into one archive, either with QuaZip or by running a
 * configured command. LeerOpciones picks the way: an empty Orden leads Empaquetar to zip, a filled
 * one to ejecutar. Both ways end in the same check that the archive exists, and failures leave as
 * ErrorCubalia. The input files must be complete and closed before Empaquetar is called.
 */
#include "exports/heineken/EmpaquetadoHek.h"
#include "core/Excepciones.h"
#include "exports/heineken/MensajesHeineken.h"
#include "files/EscrituraComprobada.h"
#include "files/FicheroExportacion.h"
#include "operators/MarcoExportacion.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace EmpaquetadoHek {
namespace {
void zip(const QString &destino, const QString &carpeta, const QStringList &ficheros)
{
    // Built in memory and written through the proven write, so a full
    // disk never leaves a short archive under the name Heineken reads.
    QBuffer memoria;
    {
        // The inner block destroys the QuaZip before memoria is read below, so nothing still
        // writes to the buffer when its bytes are saved.
        QuaZip z(&memoria);
        if (!z.open(QuaZip::mdCreate))
            throw ErrorCubalia(MensajesHeineken::ZipFallo.arg(QDir::toNativeSeparators(destino)).arg(z.getZipError()));
        for (const QString &n : ficheros) {
            QFile origen(QDir(carpeta).filePath(n));
            if (!origen.open(QIODevice::ReadOnly))
                throw ErrorCubalia(MensajesHeineken::ZipFallo.arg(QDir::toNativeSeparators(destino), origen.errorString()));
            QuaZipFile dentro(&z);
            // The entry is stored under the bare name n, without the folder; the second argument
            // lets QuaZip take the date from the file on disk.
            QuaZipNewInfo info(n, origen.fileName());
            if (!dentro.open(QIODevice::WriteOnly, info) || dentro.write(origen.readAll()) < 0)
                throw ErrorCubalia(MensajesHeineken::ZipFallo.arg(QDir::toNativeSeparators(destino)).arg(dentro.getZipError()));
            dentro.close();
            // Closing an entry still writes data, so its error is asked for again after close().
            if (dentro.getZipError() != 0)
                throw ErrorCubalia(MensajesHeineken::ZipFallo.arg(QDir::toNativeSeparators(destino)).arg(dentro.getZipError()));
        }
        // close() writes the zip's central directory, without which the archive cannot be opened.
        z.close();
        if (z.getZipError() != 0)
            throw ErrorCubalia(MensajesHeineken::ZipFallo.arg(QDir::toNativeSeparators(destino)).arg(z.getZipError()));
    }
    FicheroComprobado::Guardar(destino, memoria.data());
}

void ejecutar(const OpcionesEmpaquetado &o, const QStringList &argumentos)
{
    // Runs the packer and returns only after exit code 0; its standard output is discarded and its
    // error output goes to this program's own.
    QProcess p;
    p.setProgram(o.Orden);
    p.setArguments(argumentos);
    p.setWorkingDirectory(ServiciosExportacion::CarpetaPrograma());
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForStarted(10000))
        throw ErrorCubalia(MensajesHeineken::EmpaquetadorNoArranca.arg(o.Orden, p.errorString()));
    if (!p.waitForFinished(o.Segundos * 1000)) {
        // kill() only asks for the end; the second wait gives the process up to five seconds to go
        // before the QProcess is destroyed.
        p.kill();
        p.waitForFinished(5000);
        throw ErrorCubalia(MensajesHeineken::EmpaquetadorTiempo.arg(o.Orden).arg(o.Segundos));
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw ErrorCubalia(MensajesHeineken::EmpaquetadorFallo.arg(o.Orden).arg(p.exitCode()));
}
}

OpcionesEmpaquetado LeerOpciones()
{
    const QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Cubalia"), QStringLiteral("Cubalia"));
    OpcionesEmpaquetado o;
    o.Orden = s.value(QStringLiteral("Heineken/Empaquetador")).toString().trimmed();
    const int seg = s.value(QStringLiteral("Heineken/SegundosEmpaquetador"), 120).toInt();
    // Values outside 1 to 3600 fall back to 120, and so does text that is not a number, which
    // toInt() turns into 0. The upper limit also keeps Segundos * 1000 within an int.
    o.Segundos = seg >= 1 && seg <= 3600 ? seg : 120;
    return o;
}

QString Empaquetar(const QString &carpeta, const QString &cinco, const QString &conces, const QStringList &ficheros,
                   const OpcionesEmpaquetado &o)
{
    const QString nombre = cinco + QStringLiteral(".hek");
    NombresFicheros::Comprobar(nombre);
    const QString ruta = QDir(carpeta).filePath(nombre);
    if (o.Orden.isEmpty())
        zip(ruta, carpeta, ficheros);
    else {
        // With the old archive gone first, the isFile() check below cannot take an earlier
        // export's file for the packer's result.
        QFile::remove(ruta);
        ejecutar(o, {QDir(carpeta).absolutePath() + QLatin1Char('/'), cinco, conces});
    }
    if (!QFileInfo(ruta).isFile())
        throw ErrorCubalia(MensajesHeineken::EmpaquetadoSinFichero.arg(QDir::toNativeSeparators(ruta)));
    return nombre;
}
}
