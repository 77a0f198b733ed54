#pragma once
// The script installer's work, without its window: every "*.sql" of the
// updates folder, once per database, on a connection of its own as the
// administrator.
//
// File rules (lines decoded as single-byte text, "\r" dropped):
//  - Marker: the first line containing "INSERT INTO BDT8" (case as written).
//    The update's name is the text between the first two double quotes of
//    that line; the file runs when BDT8 has no row of that NAME. The marker
//    line is also run, but last: only when every other statement of the
//    file went in (at the first attempt or at the retry), so that a file
//    that failed part way is not recorded and runs again once corrected.
//    A file without a marker is not run and its name goes to the log.
//  - Block: the lines strictly between a line containing "SET TERM !! ;" and
//    the next containing "SET TERM ; !!" go as one statement, as they stand.
//  - Any other non-blank line is one statement, unless it holds an at sign
//    ("@"): such lines are never run, not even inside quoted text.
//  - Each statement in a transaction of its own. On failure: the log gets
//    the statement, "\r\n", the error, "\r\n"; rollback, reconnect, and the
//    same statement once more, whatever that gives.
//  - An unclosed block or an unreadable file ends the run; it is logged too,
//    and the file is not recorded.
#include "db/FbCliente.h"
#include <QString>
#include <QStringList>
#include <functional>

class InstaladorScripts {
public:
    InstaladorScripts(const QString &baseDatos, const QString &claveAdministrador);
    ~InstaladorScripts();

    // What the window shows while it works.
    std::function<void(const QString &fichero)> AlEmpezarFichero;
    // A file that runs: its number of lines, the bar's maximum.
    std::function<void(int lineas)> AlContarLineas;
    // Lines passed in the current file (skipped ones and both lines of a
    // block's frame included).
    std::function<void(int lineas)> AlAvanzar;
    // Before each statement, to keep the window responsive.
    std::function<void()> AntesDeSentencia;

    // Opens the installer's own connection as SYSDBA; errors propagate.
    void Conectar();
    // Runs every script of the folder in name order (case ignored).
    // False when the run ended early (unclosed block, unreadable file).
    bool EjecutarCarpeta(const QString &carpeta);
    // Runs one file; false when the run must end.
    bool EjecutarFichero(const QString &ruta);
    // Commits (rolls back when the commit fails) and disconnects.
    void Cerrar();

    const QString &Incidencias() const { return m_log; }
    int SentenciasEjecutadas() const { return m_sentencias; }
    QStringList FicherosEjecutados() const { return m_ejecutados; }

    // "IncidenciasBD_" + the file-name part of the database name + ".txt".
    static QString NombreFicheroIncidencias(const QString &baseDatos);
    // The file-name part of a database name: after the last "/" or "\",
    // without a "server:" prefix.
    static QString NombreFicheroBaseDatos(const QString &baseDatos);
    // The name an update records in BDT8, from its marker line.
    static QString NombreActualizacion(const QString &lineaMarca);
    // The scripts folder: "Tesela8SQL/Actualizaciones/ModuloCubalia" under the
    // root of the file system that holds the program, unless the module's
    // "ModuloCubalia.ini" beside the program names another one
    // ([Actualizaciones] Carpeta=...).
    static QString CarpetaScripts();
    static QStringList FicherosScripts(const QString &carpeta);

private:
    bool YaAplicada(const QString &nombre);
    // True when the statement went in, at the first attempt or the retry.
    bool EjecutarSentencia(const QString &sql);
    void Anotar(const QString &sentencia, const QString &error);

    FbConexion m_c;
    QString m_baseDatos, m_clave;
    QString m_log;
    int m_sentencias = 0;
    QStringList m_ejecutados;
};
