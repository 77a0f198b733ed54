/*
 * Keeps the FTP settings between runs and sends a finished file with them. Leer and Guardar share
 * leerFichero, which hands back the password's token apart from the other fields: Leer exchanges
 * it for the password, Guardar uses it to drop the previous secret. Subir uploads first and saves
 * afterwards, so a failed connection still leaves the user's settings in the file.
 */
#include "exports/damm/ConfiguracionFtpDamm.h"
#include "core/Excepciones.h"
#include "core/TextoLatin1.h"
#include "exports/damm/MensajesDamm.h"
#include "files/MensajesFicheros.h"
#include "operators/MarcoExportacion.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUuid>

namespace ConfiguracionFtpDamm {
namespace {
const QString kServidor = QStringLiteral("ServidorFTP");
const QString kUsuario = QStringLiteral("UsuarioFTP");
const QString kClave = QStringLiteral("PassFTP");
const QString kPuerto = QStringLiteral("PuertoFTP");
const QString kPrefijoToken = QStringLiteral("secreto:");
}

QString RutaIni()
{
    return QDir(ServiciosExportacion::CarpetaPrograma()).filePath(MensajesDamm::FicheroIniFtp);
}

namespace {
// The file's keys as written, the password's token unresolved.
ConfiguracionFtp leerFichero(QString *token)
{
    ConfiguracionFtp c;
    QFile f(RutaIni());
    // A file that is absent or cannot be opened gives the defaults: empty texts, port 21 and no
    // token.
    if (!f.open(QIODevice::ReadOnly))
        return c;
    bool enSeccion = false;
    for (QString linea : TextoLatin1::decodificar(f.readAll()).split(QLatin1Char('\n'))) {
        linea = linea.trimmed();
        if (linea.startsWith(QLatin1Char('['))) {
            enSeccion = linea.compare(QLatin1Char('[') + MensajesDamm::SeccionIniFtp + QLatin1Char(']'), Qt::CaseInsensitive) == 0;
            continue;
        }
        // Only the first '=' separates, so a value may itself contain one.
        const qsizetype igual = linea.indexOf(QLatin1Char('='));
        if (!enSeccion || igual < 0)
            continue;
        const QString k = linea.left(igual).trimmed(), v = linea.mid(igual + 1).trimmed();
        // A port outside 1 to 65535 is ignored, so 70000 leaves 21. A password value without the
        // token prefix is ignored too, so plain text under that key is never taken as the
        // password.
        if (k.compare(kServidor, Qt::CaseInsensitive) == 0)
            c.Servidor = v;
        else if (k.compare(kUsuario, Qt::CaseInsensitive) == 0)
            c.Usuario = v;
        else if (k.compare(kPuerto, Qt::CaseInsensitive) == 0 && v.toInt() > 0 && v.toInt() <= 65535)
            c.Puerto = v.toInt();
        else if (k.compare(kClave, Qt::CaseInsensitive) == 0 && v.startsWith(kPrefijoToken))
            *token = v;
    }
    return c;
}
}

ConfiguracionFtp Leer()
{
    QString token;
    ConfiguracionFtp c = leerFichero(&token);
    if (!token.isEmpty() && SecretosModulo::Actual())
        c.Clave = SecretosModulo::Actual()->Leer(token).value_or(QString());
    return c;
}

void Guardar(const ConfiguracionFtp &c)
{
    QString anterior;
    // The old token has to be read before the file is replaced; afterwards nothing would lead to
    // that secret.
    leerFichero(&anterior);
    QString token;
    if (!c.Clave.isEmpty() && SecretosModulo::Actual()) {
        token = kPrefijoToken + QUuid::createUuid().toString(QUuid::WithoutBraces);
        // When the store refuses the secret, PassFTP is written empty and the other settings are
        // still saved.
        if (!SecretosModulo::Actual()->Guardar(token, c.Clave))
            token.clear();
    }
    const QString texto = QLatin1Char('[') + MensajesDamm::SeccionIniFtp + QStringLiteral("]\r\n") + kServidor + QLatin1Char('=') +
                          c.Servidor + QStringLiteral("\r\n") + kUsuario + QLatin1Char('=') + c.Usuario + QStringLiteral("\r\n") +
                          kClave + QLatin1Char('=') + token + QStringLiteral("\r\n") +
                          (c.Puerto != 21 ? kPuerto + QLatin1Char('=') + QString::number(c.Puerto) + QStringLiteral("\r\n") : QString());
    // QSaveFile replaces the real file only at commit, so a failure throws with the old file, and
    // the old secret it names, still in place.
    QSaveFile f(RutaIni());
    if (!f.open(QIODevice::WriteOnly) || f.write(TextoLatin1::codificar(texto)) < 0 || !f.commit())
        throw ErrorCubalia(MensajesFicheros::NoSePuedeEscribir.arg(QDir::toNativeSeparators(RutaIni()), f.errorString()));
    // The secret the file named before is no longer reachable: forget it.
    if (!anterior.isEmpty() && anterior != token && SecretosModulo::Actual())
        SecretosModulo::Actual()->Borrar(anterior);
}

QString Subir(const ConfiguracionFtp &c, const QString &fichero, QString *detalle)
{
    ParametrosFtp p;
    p.Servidor = c.Servidor.trimmed();
    p.Usuario = c.Usuario;
    p.Clave = c.Clave;
    p.Puerto = c.Puerto;
    const ResultadoFtp r = SubirFicheroFtp(p, fichero);
    if (detalle)
        *detalle = r.Error;
    // Runs after a failed upload as well, and after `detalle` is filled, because Guardar can
    // throw.
    Guardar(c);
    return r.Correcto ? MensajesDamm::FtpCompletado : MensajesDamm::FtpNoConecta;
}
}
