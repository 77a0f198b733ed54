#pragma once
// A tiny disk of its own for the tests that prove a full disk is never
// taken for a written file: a 64 KiB tmpfs mounted on a temporary folder
// (only root can mount it; CI runs as root), filled so that only a few
// KiB stay free. Unmounted when it goes.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <sys/statvfs.h>
#include <unistd.h>

class DiscoLleno {
public:
    DiscoLleno()
    {
        if (::geteuid() != 0) {
            m_motivo = QStringLiteral("hace falta ser root para montar un tmpfs de prueba (disco lleno)");
            return;
        }
        if (!m_dir.isValid() ||
            QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                        QStringLiteral("size=64k"), QStringLiteral("tmpfs"), m_dir.path()}) != 0) {
            m_motivo = QStringLiteral("no se ha podido montar un tmpfs de prueba (disco lleno)");
            return;
        }
        m_montado = true;
    }
    ~DiscoLleno()
    {
        if (m_montado)
            QProcess::execute(QStringLiteral("umount"), {m_dir.path()});
    }
    DiscoLleno(const DiscoLleno &) = delete;
    DiscoLleno &operator=(const DiscoLleno &) = delete;

    // Empty when the disk is ready; else why the test cannot run.
    const QString &Motivo() const { return m_motivo; }
    QString Carpeta() const { return m_dir.path(); }
    QString Ruta(const QString &nombre) const { return QDir(m_dir.path()).filePath(nombre); }

    qint64 Libres() const
    {
        struct statvfs s {};
        if (::statvfs(QFile::encodeName(m_dir.path()).constData(), &s) != 0)
            return -1;
        return qint64(s.f_bavail) * qint64(s.f_frsize);
    }
    // Fills the disk with a file of its own until `libres` bytes stay free.
    bool DejarLibres(qint64 libres)
    {
        const qint64 ahora = Libres();
        if (ahora < libres)
            return false;
        QFile f(Ruta(QStringLiteral("relleno.bin")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        f.write(QByteArray(ahora - libres, 'x'));
        f.close();
        return Libres() <= libres + 4096;
    }

private:
    QTemporaryDir m_dir;
    QString m_motivo;
    bool m_montado = false;
};
