/*
 * Opens the help documents and videos named in the operator registry. A document value is first
 * resolved to a local path and a video address is checked as a web address; only what passes
 * reaches ServiciosExportacion::Abrir, and each refusal shows a message and returns false.
 */
#include "operators/DocumentosOperador.h"
#include "core/Dialogos.h"
#include "operators/MarcoExportacion.h"
#include "operators/MensajesOperadores.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace DocumentosOperador {

QString RutaLocal(const QString &valorRegistro, const QString &carpetaPrograma)
{
    QString r = valorRegistro.trimmed();
    // Joined to the program folder, an empty value would become the folder itself.
    if (r.isEmpty())
        return r;
    // Slashes are unified before the relative test and the cleaning: "docs\..\ayuda.pdf" under
    // "/prog" gives "/prog/ayuda.pdf".
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isRelativePath(r))
        r = QDir(carpetaPrograma).filePath(r);
    return QDir::cleanPath(r);
}

bool DocumentoAbrible(const QString &ruta)
{
    const QFileInfo f(ruta);
    return f.exists() && f.isFile() && !f.isExecutable();
}

bool VideoAbrible(const QString &direccion)
{
    const QUrl u(direccion.trimmed(), QUrl::StrictMode);
    const QString s = u.scheme().toLower();
    return u.isValid() && (s == QLatin1String("http") || s == QLatin1String("https")) && !u.host().isEmpty();
}

bool AbrirDocumento(const QString &valorRegistro)
{
    if (valorRegistro.trimmed().isEmpty()) {
        AvisoSimple(MensajesOperadores::SinDocumento);
        return false;
    }
    const QString ruta = RutaLocal(valorRegistro, ServiciosExportacion::CarpetaPrograma());
    const QFileInfo f(ruta);
    // Tested apart because DocumentoAbrible is also false for a missing file, and the user gets a
    // different message.
    if (!f.exists()) {
        AvisoSimple(MensajesOperadores::DocumentoNoDisponible.arg(QDir::toNativeSeparators(ruta)));
        return false;
    }
    if (!DocumentoAbrible(ruta)) {
        AvisoSimple(MensajesOperadores::DocumentoNoPermitido.arg(QDir::toNativeSeparators(ruta)));
        return false;
    }
    return ServiciosExportacion::Abrir(ruta);
}

bool AbrirVideo(const QString &direccion)
{
    if (!VideoAbrible(direccion)) {
        AvisoSimple(MensajesOperadores::VideoNoPermitido.arg(direccion));
        return false;
    }
    return ServiciosExportacion::Abrir(direccion.trimmed());
}
}
