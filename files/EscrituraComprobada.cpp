#include "files/EscrituraComprobada.h"
#include "core/Excepciones.h"
#include "files/MensajesFicheros.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {
FicheroComprobado::Perturbacion &perturbacion()
{
    static FicheroComprobado::Perturbacion p;
    return p;
}

QString nativa(const QString &ruta) { return QDir::toNativeSeparators(ruta); }
}

void FicheroComprobado::FijarPerturbacion(Perturbacion p) { perturbacion() = std::move(p); }

FicheroComprobado::FicheroComprobado(const QString &ruta) : m_ruta(ruta), m_fichero(std::make_unique<QSaveFile>(ruta))
{
    if (!m_fichero->open(QIODevice::WriteOnly))
        throw ErrorCubalia(MensajesFicheros::NoSePuedeCrear.arg(nativa(m_ruta), m_fichero->errorString()));
}

FicheroComprobado::~FicheroComprobado()
{
    if (!m_confirmado)
        m_fichero->cancelWriting();
}

void FicheroComprobado::fallo(const QString &motivo)
{
    m_fichero->cancelWriting();
    throw ErrorCubalia(MensajesFicheros::NoSePuedeEscribir.arg(nativa(m_ruta), motivo));
}

void FicheroComprobado::Escribir(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    const qint64 n = m_fichero->write(bytes);
    if (n != bytes.size())
        fallo(m_fichero->errorString());
    m_escritos += n;
}

void FicheroComprobado::Confirmar()
{
    // What the buffer still holds goes to the disk now, where a failure
    // can be seen, not inside commit(), where Qt 6.4 may lose it.
    if (!m_fichero->flush() || m_fichero->error() != QFileDevice::NoError)
        fallo(m_fichero->errorString());
    if (perturbacion())
        perturbacion()(*m_fichero);
    const qint64 enDisco = m_fichero->size();
    if (enDisco != m_escritos)
        fallo(MensajesFicheros::TamanoDistinto.arg(enDisco).arg(m_escritos));
    if (!m_fichero->commit() || m_fichero->error() != QFileDevice::NoError) {
        m_confirmado = true;   // commit() already discarded the temporary file
        throw ErrorCubalia(MensajesFicheros::NoSePuedeEscribir.arg(nativa(m_ruta), m_fichero->errorString()));
    }
    m_confirmado = true;
    const QFileInfo final(m_ruta);
    if (!final.isFile() || final.size() != m_escritos) {
        // A short file under the name a manufacturer reads is worse than
        // none: it would be taken for the whole period.
        const qint64 tiene = final.exists() ? final.size() : 0;
        QFile::remove(m_ruta);
        throw ErrorCubalia(MensajesFicheros::NoSePuedeEscribir.arg(nativa(m_ruta),
                                                                 MensajesFicheros::TamanoDistinto.arg(tiene).arg(m_escritos)));
    }
}

void FicheroComprobado::Guardar(const QString &ruta, const QByteArray &bytes)
{
    FicheroComprobado f(ruta);
    f.Escribir(bytes);
    f.Confirmar();
}
