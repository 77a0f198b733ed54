#include "app/AlmacenSecretosSistema.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {
// Runs a keychain request to its end, or until the time runs out. `leer`
// takes what the finished job holds. The job is freed here, or, when it
// is still running at the time limit, as soon as it ends (a time-out counts
// as a failure).
template <class Trabajo, class Leer>
bool ejecutar(Trabajo *job, int esperaMs, Leer &&leer)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    QEventLoop bucle;
    bool terminado = false;
    QObject::connect(job, &QKeychain::Job::finished, &bucle, [&] {
        terminado = true;
        bucle.quit();
    });
    QTimer::singleShot(esperaMs, &bucle, &QEventLoop::quit);
    job->start();
    if (!terminado)
        bucle.exec();
    if (!terminado) {
        QObject::disconnect(job, nullptr, &bucle, nullptr);
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        return false;
    }
    const bool ok = job->error() == QKeychain::NoError;
    if (ok)
        leer(*job);
    delete job;
    return ok;
}
}

AlmacenSecretosSistema::AlmacenSecretosSistema(QString servicio, int esperaMs)
    : m_servicio(std::move(servicio)), m_esperaMs(esperaMs)
{
}

bool AlmacenSecretosSistema::Guardar(const QString &clave, const QString &secreto)
{
    auto *job = new QKeychain::WritePasswordJob(m_servicio);
    job->setKey(clave);
    job->setTextData(secreto);
    return ejecutar(job, m_esperaMs, [](QKeychain::WritePasswordJob &) {});
}

std::optional<QString> AlmacenSecretosSistema::Leer(const QString &clave)
{
    auto *job = new QKeychain::ReadPasswordJob(m_servicio);
    job->setKey(clave);
    QString secreto;
    if (!ejecutar(job, m_esperaMs, [&](QKeychain::ReadPasswordJob &j) { secreto = j.textData(); }))
        return std::nullopt;
    return secreto;
}

void AlmacenSecretosSistema::Borrar(const QString &clave)
{
    auto *job = new QKeychain::DeletePasswordJob(m_servicio);
    job->setKey(clave);
    ejecutar(job, m_esperaMs, [](QKeychain::DeletePasswordJob &) {});
}
