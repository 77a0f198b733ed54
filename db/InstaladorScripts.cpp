/*
 * Applies SQL script files to a Firebird database and uses the table BDT8 to tell which were
 * applied before. Conectar has to come first, as the queries and statements run on the connection
 * it opens. EjecutarCarpeta passes each path to EjecutarFichero, which asks YaAplicada, cuts the
 * text into statements and sends them one by one to EjecutarSentencia. Errors of statements and
 * files gather in m_log through Anotar, while the boolean of EjecutarFichero tells only whether
 * the run may go on.
 */
#include "db/InstaladorScripts.h"
#include "core/TextoLatin1.h"
#include "db/AjustesBaseDatos.h"
#include "db/MensajesVersiones.h"

#include <QCoreApplication>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStorageInfo>

namespace {
const QString kMarca = QStringLiteral("INSERT INTO BDT8");
const QString kAbreBloque = QStringLiteral("SET TERM !! ;");
const QString kCierraBloque = QStringLiteral("SET TERM ; !!");
const QString kAdministrador = QStringLiteral("SYSDBA");
}

InstaladorScripts::InstaladorScripts(const QString &baseDatos, const QString &claveAdministrador)
    : m_baseDatos(baseDatos), m_clave(claveAdministrador)
{
}

// An exception leaving a destructor would end the program, and Cerrar lets one from desconectar
// through.
InstaladorScripts::~InstaladorScripts()
{
    try {
        Cerrar();
    } catch (...) {
    }
}

// Clears the log but not m_sentencias or m_ejecutados, which keep adding up over several
// connections. The settings are applied before connecting.
void InstaladorScripts::Conectar()
{
    if (m_c.conectada())
        m_c.desconectar();
    m_log.clear();
    AjustesBaseDatos::leer().aplicar(m_c);
    m_c.conectar(m_baseDatos, kAdministrador, m_clave);
    m_c.iniciarTransaccion();
}

// Can be called again: without a connection it does nothing. A failed rollback is dropped so that
// the disconnection is still tried.
void InstaladorScripts::Cerrar()
{
    if (!m_c.conectada())
        return;
    if (m_c.transaccionActiva()) {
        try {
            m_c.commit();
        } catch (...) {
            try {
                m_c.rollback();
            } catch (...) {
            }
        }
    }
    m_c.desconectar();
}

QString InstaladorScripts::NombreFicheroBaseDatos(const QString &baseDatos)
{
    QString n = baseDatos;
    // The last separator of either kind counts: "srv:C:\datos\x.fdb" leaves "x.fdb". The colon
    // step below is for names without a folder, such as "srv:x.fdb".
    const qsizetype barra = std::max(n.lastIndexOf(QLatin1Char('/')), n.lastIndexOf(QLatin1Char('\\')));
    if (barra >= 0)
        n = n.mid(barra + 1);
    const qsizetype dosPuntos = n.lastIndexOf(QLatin1Char(':'));
    if (dosPuntos >= 0)
        n = n.mid(dosPuntos + 1);
    return n;
}

QString InstaladorScripts::NombreFicheroIncidencias(const QString &baseDatos)
{
    return QStringLiteral("IncidenciasBD_") + NombreFicheroBaseDatos(baseDatos) + QStringLiteral(".txt");
}

QString InstaladorScripts::NombreActualizacion(const QString &lineaMarca)
{
    const qsizetype a = lineaMarca.indexOf(QLatin1Char('"'));
    if (a < 0)
        return QString();
    const qsizetype b = lineaMarca.indexOf(QLatin1Char('"'), a + 1);
    return b < 0 ? lineaMarca.mid(a + 1) : lineaMarca.mid(a + 1, b - a - 1);
}

QString InstaladorScripts::CarpetaScripts()
{
    const QString programa = QCoreApplication::applicationDirPath();
    QSettings ini(QDir(programa).filePath(QStringLiteral("ModuloCubalia.ini")), QSettings::IniFormat);
    // Used as written, so a relative folder is resolved against the current directory and not the
    // program's.
    const QString otra = ini.value(QStringLiteral("Actualizaciones/Carpeta")).toString();
    if (!otra.isEmpty())
        return otra;
    QString raiz = QStorageInfo(programa).rootPath();
    if (raiz.isEmpty())
        raiz = QStringLiteral("/");
    return QDir(raiz).filePath(QStringLiteral("Tesela8SQL/Actualizaciones/ModuloCubalia"));
}

// The order is that of text, not of numbers: "10.sql" runs before "9.sql", so numbered scripts
// need leading zeros. A folder that does not exist gives an empty list.
QStringList InstaladorScripts::FicherosScripts(const QString &carpeta)
{
    const QDir d(carpeta);
    QStringList r;
    for (const QString &f : d.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        r << d.filePath(f);
    return r;
}

// Nothing here or in EjecutarFichero catches exceptions, so one thrown by this query ends the
// whole run, unlike one from a script statement.
bool InstaladorScripts::YaAplicada(const QString &nombre)
{
    FbSentencia q(m_c, QStringLiteral("select FIRST 1 NAME\n"
                                      "from BDT8\n"
                                      "where NAME = :ParVersion\n"
                                      "order by OBJID desc"));
    q.setParametro(QStringLiteral("ParVersion"), nombre);
    q.abrir();
    const bool hay = q.siguiente();
    q.cerrar();
    return hay;
}

void InstaladorScripts::Anotar(const QString &sentencia, const QString &error)
{
    m_log += sentencia + QStringLiteral("\r\n") + error + QStringLiteral("\r\n");
}

// Blank text counts as done, so callers can pass on skipped lines without a check. A statement is
// counted once even when it is tried twice, and only the error of the first attempt is logged.
bool InstaladorScripts::EjecutarSentencia(const QString &sql)
{
    if (sql.trimmed().isEmpty())
        return true;
    if (AntesDeSentencia)
        AntesDeSentencia();
    ++m_sentencias;
    try {
        // Closes whatever transaction was left open, such as the one Conectar starts, so that this
        // statement can be undone alone.
        if (m_c.transaccionActiva())
            m_c.commit();
        m_c.iniciarTransaccion();
        m_c.ejecutar(sql);
        m_c.commit();
        return true;
    } catch (const std::exception &e) {
        Anotar(sql, TextoExcepcion(e));
        try {
            if (m_c.transaccionActiva())
                m_c.rollback();
        } catch (...) {
        }
    }
    // Once more on a fresh connection; only whether it took is looked at.
    try {
        m_c.desconectar();
    } catch (...) {
    }
    bool hecha = false;
    try {
        m_c.conectar(m_baseDatos, kAdministrador, m_clave);
        m_c.iniciarTransaccion();
        m_c.ejecutar(sql);
        hecha = true;
    } catch (...) {
    }
    // Also reached when the statement failed, to end the transaction it left open; hecha is still
    // false then. A commit that fails takes back the true set above.
    try {
        if (m_c.transaccionActiva())
            m_c.commit();
    } catch (...) {
        hecha = false;
    }
    return hecha;
}

// True does not mean that the statements went in: failed ones only go to the log and the run
// continues. Those that did go in are already committed, and they run again if the file is
// repeated.
bool InstaladorScripts::EjecutarFichero(const QString &ruta)
{
    const QString nombreFichero = QFileInfo(ruta).fileName();
    if (AlEmpezarFichero)
        AlEmpezarFichero(nombreFichero);
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        Anotar(nombreFichero, MensajesVersiones::kFicheroIlegible);
        return false;
    }
    QString texto = TextoLatin1::decodificar(f.readAll());
    // readAll gives back what it could read and no error, so without this check a file cut short
    // would run in part.
    if (f.error() != QFileDevice::NoError) {
        Anotar(nombreFichero, MensajesVersiones::kFicheroIlegible);
        return false;
    }
    texto.remove(QLatin1Char('\r'));
    QStringList lineas = texto.split(QLatin1Char('\n'));
    // The line break that ends the last line does not open another one.
    if (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.removeLast();

    // The marker is looked for before anything runs, wherever it stands in the file.
    qsizetype marca = -1;
    for (qsizetype i = 0; i < lineas.size() && marca < 0; ++i)
        if (lineas.at(i).contains(kMarca))
            marca = i;
    if (marca < 0) {
        Anotar(nombreFichero, MensajesVersiones::kSinMarca);
        return true;
    }
    if (YaAplicada(NombreActualizacion(lineas.at(marca))))
        return true;

    // Noted before the first statement, so the list also holds files that fail later.
    m_ejecutados << nombreFichero;
    if (AlContarLineas)
        AlContarLineas(int(lineas.size()));
    // The marker records the update as applied: it runs last, and only when
    // every other statement of the file went in, so that a file that failed
    // part way is tried again, once corrected, at the next run.
    QString sentenciaMarca;
    bool todasBien = true;
    int pasadas = 0;
    const qsizetype n = lineas.size();
    // Each turn takes one line or one whole block. For a block on indexes 2 to 5, pasadas grows by
    // 4 and i is moved to 5, so the next turn starts at 6.
    for (qsizetype i = 0; i < n; ++i) {
        const QString &l = lineas.at(i);
        QString sentencia;
        qsizetype ultima = i;
        if (l.contains(kAbreBloque)) {
            QStringList bloque;
            qsizetype j = i + 1;
            while (j < n && !lineas.at(j).contains(kCierraBloque)) {
                if (!lineas.at(j).contains(QLatin1Char('@')))
                    bloque << lineas.at(j);
                ++j;
            }
            if (j >= n) {
                // i + 1 is the line number, counted from one, of the line that opens the block.
                Anotar(nombreFichero, MensajesVersiones::kBloqueSinCerrar.arg(i + 1));
                return false;
            }
            sentencia = bloque.join(QLatin1Char('\n'));
            pasadas += int(j - i + 1);
            ultima = j;
        } else {
            if (!l.trimmed().isEmpty() && !l.contains(QLatin1Char('@')))
                sentencia = l;
            ++pasadas;
        }
        // When the marker lies inside a block, the whole block is set aside for the end.
        if (marca >= i && marca <= ultima)
            sentenciaMarca = sentencia;
        else if (!EjecutarSentencia(sentencia))
            todasBien = false;
        i = ultima;
        if (AlAvanzar)
            AlAvanzar(pasadas);
    }
    // The result is not looked at: if the marker fails twice no row is left, and the file is taken
    // up again at the next run.
    if (todasBien)
        EjecutarSentencia(sentenciaMarca);
    return true;
}

// A folder without scripts also gives true.
bool InstaladorScripts::EjecutarCarpeta(const QString &carpeta)
{
    for (const QString &f : FicherosScripts(carpeta))
        if (!EjecutarFichero(f))
            return false;
    return true;
}
