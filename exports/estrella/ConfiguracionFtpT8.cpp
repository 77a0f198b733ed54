/*
 * Loads the upload settings from an INI file into a ParametrosFtp and unpacks the password stored
 * in it as digits. Leer checks that the file exists, finds the password entry through
 * claveContrasena and passes its value to DecodificarClave. The password is judged before the
 * server and the port, so when several values are wrong the password is what gets reported.
 */
#include "exports/estrella/ConfiguracionFtpT8.h"
#include "exports/estrella/MensajesEstrella.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace ConfiguracionFtpT8 {

// Works on the trimmed text: "0200650066" gives n = 2, needs 2 + 4 * 2 = 10 characters, and its
// groups 0065 and 0066 give "AB". "00" is valid too and gives an empty password.
std::optional<QString> DecodificarClave(const QString &guardada)
{
    const QString t = guardada.trimmed();
    if (t.isEmpty())
        return QString();
    // Checking for digits first means the toInt calls below cannot fail or accept a sign.
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    if (t.size() < 2)
        return std::nullopt;
    const int n = t.left(2).toInt();
    if (t.size() != 2 + 4 * n)
        return std::nullopt;
    QString clave;
    for (int i = 0; i < n; ++i) {
        const int codigo = t.mid(2 + 4 * i, 4).toInt();
        if (codigo > 255)
            return std::nullopt;
        clave += QChar(codigo);
    }
    return clave;
}

namespace {
// The settings program writes the key with its "Ñ" in the Windows code
// page; whatever form it takes when read, it is the only key of the
// section that starts with "CONTRASE" and ends with "A".
QString claveContrasena(QSettings &s)
{
    for (const QString &k : s.childKeys()) {
        const QString u = k.toUpper();
        // The limit of 13 leaves up to four characters between "CONTRASE" (8) and the final "A"
        // for whatever the "Ñ" was read as.
        if (u == QStringLiteral("CONTRASEÑA") ||
            (u.startsWith(QLatin1String("CONTRASE")) && u.endsWith(QLatin1Char('A')) && u.size() <= 13))
            return k;
    }
    return QString();
}
}

bool Leer(const QString &ruta, ParametrosFtp &p, QString &error, bool *claveNoValida)
{
    if (claveNoValida)
        *claveNoValida = false;
    const QString nombre = QFileInfo(ruta).fileName();
    if (!QFileInfo(ruta).isFile()) {
        error = MensajesEstrella::SinConfiguracion.arg(QDir::toNativeSeparators(ruta));
        return false;
    }
    QSettings s(ruta, QSettings::IniFormat);
    s.beginGroup(QStringLiteral("PARAMETROS"));
    p.Servidor = s.value(QStringLiteral("SERVIDOR")).toString().trimmed();
    bool ok = true;
    const QString puerto = s.value(QStringLiteral("PUERTO")).toString().trimmed();
    // An empty port means 21, the standard FTP port. Text that is not a number clears ok, which is
    // tested after the password.
    p.Puerto = puerto.isEmpty() ? 21 : puerto.toInt(&ok);
    p.Usuario = s.value(QStringLiteral("USUARIO")).toString();
    p.Directorio = QStringLiteral("RECEPCION");
    const QString k = claveContrasena(s);
    // A missing entry is handled like an empty value: it decodes to an empty password and is no
    // error.
    const std::optional<QString> clave = DecodificarClave(k.isEmpty() ? QString() : s.value(k).toString());
    if (!clave) {
        // p.Servidor is already filled here, and callers add it to their message.
        error = MensajesEstrella::ClaveNoValida.arg(nombre);
        if (claveNoValida)
            *claveNoValida = true;
        return false;
    }
    p.Clave = *clave;
    if (!ok || p.Servidor.isEmpty()) {
        error = MensajesEstrella::SinConfiguracion.arg(QDir::toNativeSeparators(ruta));
        return false;
    }
    return true;
}

bool LegiblePorOtros(const QString &ruta)
{
    return QFile::permissions(ruta) & QFileDevice::ReadOther;
}
}
