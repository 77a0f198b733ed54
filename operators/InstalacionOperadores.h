#pragma once
// The installation set of an operator: the registry rows, columns, tables
// and export procedures its exports need, run statement by statement as the
// session user, each in its own transaction (TDatos::Actualizacion_BD).
// A failed statement does not stop the rest, as before; but nothing is
// ignored any more: every result goes to the set's log file and the user
// is told when a statement failed for any reason other than its object
// being there already.
#include <QString>
#include <QVector>

class FbConexion;
class TDatos;
class TDatosOperadores;

struct ResultadoSentenciaInstalacion {
    QString Sentencia;    // the object file's name
    QString Error;        // empty when it ran
    bool YaExiste = false;
    bool Correcta() const { return Error.isEmpty(); }
};

namespace InstalacionOperadores {
// An error that only says the object (table, column, generator, index) is
// there already.
bool EsYaExiste(const QString &error);

// Runs the set; one result per statement. The connection may be left
// closed (the routine disconnects after each statement).
QVector<ResultadoSentenciaInstalacion> EjecutarConjunto(TDatos &datos, int IdOperador);

// The log's text, one line per statement, with the error texts.
QString TextoResultados(const QVector<ResultadoSentenciaInstalacion> &r);

// The selection window's action: asks under "Actualización Base de Datos",
// runs the set, writes its log into carpetaLog, tells the user how it went,
// reconnects when the set left the connection closed and opens the registry
// again on the same operator. False when the user said no or there is no set.
bool InstalarOperador(TDatosOperadores &datos, int IdOperador, const QString &carpetaLog);

// The export procedures of the operator's set that the database lacks, or
// holds with a definition other than the module's (compared without
// blanks).
QStringList ProcedimientosPendientes(FbConexion &c, int IdOperador);

// Runs the set through a connection of its own, leaving the session's
// connection and datasets as they are: as the administrator when that
// login works (SYSDBA with the password of the command line), else as the
// session user. One transaction per statement, as always.
QVector<ResultadoSentenciaInstalacion> EjecutarConjuntoAparte(const TDatos &datos, int IdOperador);

// Before an operator's window opens: when its procedures are missing or
// out of date, installs the set (EjecutarConjuntoAparte, its log into
// carpetaLog) and looks again. True when they are ready; otherwise tells
// the user, in plain words, what to do, and the window is not opened.
bool PrepararObjetos(TDatosOperadores &datos, int IdOperador, const QString &carpetaLog);
}
