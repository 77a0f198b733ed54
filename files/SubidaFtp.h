#pragma once
// Uploads an export file to an operator's FTP server: passive mode, binary
// transfer, bounded in time. The password is a secret: it goes to the
// library only as the login's password (never inside the address) and no
// message built here ever carries it.
#include <QString>

struct ParametrosFtp {
    QString Servidor;          // host name or address, without scheme or path
    int Puerto = 21;
    QString Usuario;
    QString Clave;
    QString Directorio;        // empty: the login's current directory
    int SegundosConexion = 20;
    int SegundosTotal = 300;   // the whole transfer
};

struct ResultadoFtp {
    bool Correcto = false;
    QString Error;             // what failed, in Spanish, without the password
};

// Stores the file under its own name. Never throws.
ResultadoFtp SubirFicheroFtp(const ParametrosFtp &p, const QString &rutaFichero);
