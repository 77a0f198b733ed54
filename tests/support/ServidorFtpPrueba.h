#pragma once
// A throw-away FTP server for tests: python3-pyftpdlib on 127.0.0.1, a
// port the system picks, one account with a random password, serving a
// fresh folder. Stopped (and waited for) when the object goes.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class ServidorFtpPrueba {
public:
    ServidorFtpPrueba();
    ~ServidorFtpPrueba();
    // False (with why in Error) when it did not start within 15 seconds.
    bool Arrancar();
    int Puerto() const { return m_puerto; }
    QString Usuario() const { return QStringLiteral("cubalia"); }
    const QString &Clave() const { return m_clave; }
    QString Raiz() const { return m_raiz.path(); }
    QString Error;

private:
    QProcess m_proceso;
    QTemporaryDir m_raiz;
    QString m_clave;
    int m_puerto = 0;
};
