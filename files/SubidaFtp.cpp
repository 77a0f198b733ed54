/*
 * Uploads one file over FTP with a libcurl easy handle and reports the outcome as a value.
 * SubirFicheroFtp checks the server and port, opens the file and obtains the handle, returning at
 * the first step that fails, and then builds the address, sets the options and runs the transfer.
 * During the transfer libcurl calls leer to pull the bytes from the open file.
 */
#include "files/SubidaFtp.h"
#include "files/MensajesFicheros.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <curl/curl.h>
#include <mutex>

namespace {
void iniciarCurl()
{
    // The global start must run once before handles are used; call_once also holds back other
    // threads until it has finished.
    static std::once_flag una;
    std::call_once(una, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t leer(char *destino, size_t tam, size_t n, void *datos)
{
    auto *f = static_cast<QFile *>(datos);
    // A result of 0 tells libcurl that the file has ended, so a read error must return the abort
    // code instead.
    const qint64 r = f->read(destino, qint64(tam * n));
    return r < 0 ? CURL_READFUNC_ABORT : size_t(r);
}

// A host name or address: letters, digits, '.', '-', ':' (IPv6) only, so
// that it can never change the path or the login of the address.
bool servidorValido(const QString &s)
{
    if (s.isEmpty() || s.size() > 253)
        return false;
    // isLetterOrNumber also accepts letters outside ASCII, hence the second test.
    for (QChar c : s)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('.') && c != QLatin1Char('-') &&
            c != QLatin1Char(':'))
            return false;
    return true;
}

// Owns the handle, so that every return after its creation frees it.
struct Curl {
    CURL *h = curl_easy_init();
    ~Curl()
    {
        if (h)
            curl_easy_cleanup(h);
    }
};
}

ResultadoFtp SubirFicheroFtp(const ParametrosFtp &p, const QString &rutaFichero)
{
    ResultadoFtp r;
    if (!servidorValido(p.Servidor) || p.Puerto <= 0 || p.Puerto > 65535) {
        r.Error = MensajesFicheros::FtpServidorNoValido.arg(p.Servidor);
        return r;
    }
    QFile f(rutaFichero);
    if (!f.open(QIODevice::ReadOnly)) {
        r.Error = MensajesFicheros::FtpNoSeLee.arg(rutaFichero);
        return r;
    }
    iniciarCurl();
    Curl c;
    if (!c.h) {
        r.Error = MensajesFicheros::FtpError.arg(QFileInfo(rutaFichero).fileName(), p.Servidor, QStringLiteral("libcurl"));
        return r;
    }
    // Each part is encoded by itself, so its slashes remain separators: "/a//b c/" becomes
    // "/a/b%20c".
    QString ruta;
    for (const QString &parte : p.Directorio.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        ruta += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(parte));
    ruta += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(rutaFichero).fileName()));
    // An IPv6 address needs brackets to keep its colons apart from the port's: "::1" gives
    // "[::1]:21".
    const QString anfitrion = p.Servidor.contains(QLatin1Char(':')) ? QLatin1Char('[') + p.Servidor + QLatin1Char(']') : p.Servidor;
    // "ftp://host:port/%2F..." would be from the root; without it, paths are
    // relative to the login's directory, as the FTP clients of the
    // operators' instructions work.
    const QByteArray url = QStringLiteral("ftp://%1:%2%3").arg(anfitrion).arg(p.Puerto).arg(ruta).toUtf8();
    const QByteArray usuario = p.Usuario.toUtf8();
    QByteArray clave = p.Clave.toUtf8();
    char errbuf[CURL_ERROR_SIZE] = {0};

    curl_easy_setopt(c.h, CURLOPT_URL, url.constData());
    curl_easy_setopt(c.h, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c.h, CURLOPT_USERNAME, usuario.constData());
    curl_easy_setopt(c.h, CURLOPT_PASSWORD, clave.constData());
    curl_easy_setopt(c.h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c.h, CURLOPT_TRANSFERTEXT, 0L);   // binary: the bytes as written
    curl_easy_setopt(c.h, CURLOPT_FTPPORT, nullptr);    // passive
    curl_easy_setopt(c.h, CURLOPT_FTP_USE_EPSV, 1L);
    curl_easy_setopt(c.h, CURLOPT_READFUNCTION, &leer);
    curl_easy_setopt(c.h, CURLOPT_READDATA, &f);
    // The option calls are variadic, so the casts to curl_off_t and long must match the type each
    // option expects.
    curl_easy_setopt(c.h, CURLOPT_INFILESIZE_LARGE, curl_off_t(f.size()));
    curl_easy_setopt(c.h, CURLOPT_CONNECTTIMEOUT, long(p.SegundosConexion));
    curl_easy_setopt(c.h, CURLOPT_TIMEOUT, long(p.SegundosTotal));
    curl_easy_setopt(c.h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c.h, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(c.h, CURLOPT_ERRORBUFFER, errbuf);

    const CURLcode rc = curl_easy_perform(c.h);
    clave.fill('\0');
    if (rc == CURLE_OK) {
        r.Correcto = true;
        return r;
    }
    // errbuf stays empty when libcurl has no detail to give; the general text of the code serves
    // then.
    QString detalle = QString::fromUtf8(errbuf[0] ? errbuf : curl_easy_strerror(rc));
    // Replacing an empty string would insert the asterisks between all the characters.
    if (!p.Clave.isEmpty())
        detalle.replace(p.Clave, QStringLiteral("****"));
    r.Error = MensajesFicheros::FtpError.arg(QFileInfo(rutaFichero).fileName(), p.Servidor, detalle);
    return r;
}
