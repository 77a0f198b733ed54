#pragma once
// Where the module keeps secrets (passwords of the manufacturers' servers):
// the desktop's secret service in the program, a fake in tests, none at all
// where no secret service runs. Files keep only an opaque token that finds
// the secret again, never the secret.
#include <QString>
#include <memory>
#include <optional>

class AlmacenSecretos {
public:
    virtual ~AlmacenSecretos() = default;
    // False when the secret could not be kept (no service, refused).
    virtual bool Guardar(const QString &clave, const QString &secreto) = 0;
    virtual std::optional<QString> Leer(const QString &clave) = 0;
    // Forgets a secret that no file names any more.
    virtual void Borrar(const QString &clave) { Q_UNUSED(clave); }
};

namespace SecretosModulo {
void Instalar(std::shared_ptr<AlmacenSecretos> a);   // null: none
AlmacenSecretos *Actual();
}
