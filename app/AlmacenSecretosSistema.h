#pragma once
// The desktop's secret service (Secret Service / KWallet through
// QtKeychain) as the module's secret store. Nothing ever falls back to a
// plain file: where no service answers, no secret is kept.
#include "core/AlmacenSecretos.h"

class AlmacenSecretosSistema : public AlmacenSecretos {
public:
    // `servicio` names the module's entries in the user's keyring;
    // `esperaMs` bounds every request (an unlock prompt included).
    explicit AlmacenSecretosSistema(QString servicio = QStringLiteral("Cubalia"), int esperaMs = 60000);
    bool Guardar(const QString &clave, const QString &secreto) override;
    std::optional<QString> Leer(const QString &clave) override;
    void Borrar(const QString &clave) override;

private:
    QString m_servicio;
    int m_esperaMs;
};
