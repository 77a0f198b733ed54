#pragma once
#include <stdexcept>
#include <QString>

// Ends the current operation without a further message: whoever raised it
// has already told the user what happened.
class AbortoSilencioso : public std::exception {
public:
    const char *what() const noexcept override { return "Aborto silencioso"; }
};

// A failure of the module itself, carried with its Spanish text.
class ErrorCubalia : public std::runtime_error {
public:
    explicit ErrorCubalia(const QString &texto)
        : std::runtime_error(texto.toStdString()), m_texto(texto) {}
    const QString &texto() const { return m_texto; }
private:
    QString m_texto;
};

// The user-facing text of any exception: the module's own Spanish text when
// it has one, else what the library said.
inline QString TextoExcepcion(const std::exception &e)
{
    if (auto *c = dynamic_cast<const ErrorCubalia *>(&e))
        return c->texto();
    return QString::fromUtf8(e.what());
}
