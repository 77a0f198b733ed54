#pragma once
// The module's own database settings, read from the user's settings file,
// group [BaseDatos] (on Debian ~/.config/Cubalia/Cubalia.ini):
//
//   [BaseDatos]
//   PaginasCache=2048    page cache of each connection of the module, in
//                        database pages. With the host database's 8 KiB
//                        pages, 2,048 pages take 16 MiB of memory per
//                        connection (embedded, every connection has its own
//                        cache; a Firebird server in Super mode shares one
//                        cache per database, sized by its first attachment).
//                        Firebird's own default, 256 pages, makes the lot
//                        allocation of the load lines slow down as the
//                        history of loads grows.
//   TiempoConexion=15    seconds a Firebird server may take to answer a
//                        connection before it is given up (the client's own
//                        wait is three minutes, with no sign of life).
//
// A missing file or key, or a value that is not a whole number in range,
// means the default. Nothing else (no environment variable) changes them.
#include <QString>

class FbConexion;

struct AjustesBaseDatos {
    static constexpr int kPaginasCache = 2048;
    static constexpr int kTiempoConexion = 15;

    int PaginasCache = kPaginasCache;
    int TiempoConexion = kTiempoConexion;

    static AjustesBaseDatos leer();
    // The settings file's path.
    static QString fichero();
    // Gives a connection these settings for its next connect.
    void aplicar(FbConexion &c) const;
};
