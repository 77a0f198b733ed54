#pragma once
// A file written whole or not at all, and proven written. The bytes go into
// a temporary file beside the final name (QSaveFile); before that file
// takes the name, what it holds on disk is checked against what was
// written, and after it took the name the file under the name is checked
// again. A buffered QSaveFile can report success on a full disk (the last
// write fails with no space, the file is renamed into place all the same):
// a file that did not reach the disk whole is never left under its name
// as if it had, and a failure is always reported.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QFileDevice;
class QSaveFile;

class FicheroComprobado {
public:
    // Opens the temporary file for `ruta`. Throws ErrorCubalia when it
    // cannot be created.
    explicit FicheroComprobado(const QString &ruta);
    // Without Confirmar the temporary file is discarded: an earlier file of
    // that name stays as it was.
    ~FicheroComprobado();
    FicheroComprobado(const FicheroComprobado &) = delete;
    FicheroComprobado &operator=(const FicheroComprobado &) = delete;

    // Throws ErrorCubalia when the bytes were not all taken.
    void Escribir(const QByteArray &bytes);
    // Flushes, proves the size on disk and gives the file its name.
    // Throws ErrorCubalia when anything failed; the earlier file of that
    // name is then left as it was whenever the failure is seen before the
    // rename, and a short file found after it is removed.
    void Confirmar();

    const QString &Ruta() const { return m_ruta; }
    qint64 Escritos() const { return m_escritos; }

    // Writes `bytes` under `ruta` in one go, as above.
    static void Guardar(const QString &ruta, const QByteArray &bytes);

    // Test seam: when set, runs on the temporary file once everything was
    // written and flushed, just before it is proven (a test makes it lose
    // bytes, as a full disk does). Empty: nothing.
    using Perturbacion = std::function<void(QFileDevice &)>;
    static void FijarPerturbacion(Perturbacion p);

private:
    [[noreturn]] void fallo(const QString &motivo);

    QString m_ruta;
    std::unique_ptr<QSaveFile> m_fichero;
    qint64 m_escritos = 0;
    bool m_confirmado = false;
};
