/*
 * Runs an operator's installation set and judges whether its export procedures are current. One
 * path is interactive: InstalarOperador confirms, runs the set on the session's connection through
 * EjecutarConjunto, then reopens the registry. The other is automatic: PrepararObjetos asks
 * ProcedimientosPendientes what is lacking, runs the set on a second connection through
 * EjecutarConjuntoAparte and asks again. Both paths take their statement names from
 * TablaOperadores::ConjuntoInstalacion, classify errors with EsYaExiste and write the output of
 * TextoResultados to a log named after the operator's id.
 */
#include "operators/InstalacionOperadores.h"
#include "core/Dialogos.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "db/FicheroLog.h"
#include "db/VersionesBD.h"
#include "operators/DatosOperadores.h"
#include "operators/MensajesOperadores.h"
#include "operators/TablaOperadores.h"

#include <QDir>
#include <QRegularExpression>

namespace InstalacionOperadores {

// The unique-key form counts only when the message also names RDB$RELATION_FIELDS, so a duplicate
// row in an ordinary table is still reported as an error. The keyword tests ignore case; the
// catalogue name must match exactly.
bool EsYaExiste(const QString &error)
{
    // A column added twice is refused by the catalogue's unique index on
    // RDB$RELATION_FIELDS, not with "already exists".
    return error.contains(QLatin1String("already exists"), Qt::CaseInsensitive) ||
           (error.contains(QLatin1String("violation of PRIMARY or UNIQUE KEY constraint"), Qt::CaseInsensitive) &&
            error.contains(QLatin1String("RDB$RELATION_FIELDS")));
}

// Keeps the order of the set and goes on after an error, so the result has as many entries as the
// set and each failure stays beside its statement's name. An empty set gives an empty result.
QVector<ResultadoSentenciaInstalacion> EjecutarConjunto(TDatos &datos, int IdOperador)
{
    QVector<ResultadoSentenciaInstalacion> r;
    for (const QString &s : TablaOperadores::ConjuntoInstalacion(IdOperador)) {
        ResultadoSentenciaInstalacion x;
        x.Sentencia = s;
        // The set holds names; VersionesBD turns each one into its SQL. The returned text is
        // trimmed because Correcta() takes an empty string as success.
        x.Error = datos.Actualizacion_BD(VersionesBD::TextoSentencia(s)).trimmed();
        x.YaExiste = !x.Error.isEmpty() && EsYaExiste(x.Error);
        r << x;
    }
    return r;
}

// Correcta() is tested before YaExiste, so an object already there gets its own wording and its
// database error text is left out of the log.
QString TextoResultados(const QVector<ResultadoSentenciaInstalacion> &r)
{
    QStringList l;
    for (const ResultadoSentenciaInstalacion &x : r) {
        if (x.Correcta())
            l << MensajesOperadores::ResultadoCorrecto.arg(x.Sentencia);
        else if (x.YaExiste)
            l << MensajesOperadores::ResultadoYaExiste.arg(x.Sentencia);
        else
            l << MensajesOperadores::ResultadoError.arg(x.Sentencia, x.Error);
    }
    return l.join(QStringLiteral("\r\n"));
}

// The return value says whether the set was run, not whether its statements succeeded: errors are
// told to the user and the result is still true.
bool InstalarOperador(TDatosOperadores &datos, int IdOperador, const QString &carpetaLog)
{
    const OperadorFijo *o = TablaOperadores::Buscar(IdOperador);
    const QString nombre = o ? o->NombreSeleccion : QString::number(IdOperador);
    // Tested before the question, so the user is not asked to confirm a set with nothing in it.
    if (TablaOperadores::ConjuntoInstalacion(IdOperador).isEmpty()) {
        Aviso(MensajesOperadores::TituloInstalacion, MensajesOperadores::SinConjuntoInstalacion.arg(nombre));
        return false;
    }
    if (!ConfirmarProceso(MensajesOperadores::TituloInstalacion, MensajesOperadores::PreguntaInstalacion))
        return false;
    // The registry is closed before the set runs, because the statements may leave the session's
    // connection closed. The order afterwards matters too: connect, open the registry, then
    // position it on the operator.
    datos.CerrarOperadores();
    const QVector<ResultadoSentenciaInstalacion> r = EjecutarConjunto(datos.datos(), IdOperador);
    const QString texto = TextoResultados(r);
    const QString log = QDir(carpetaLog).filePath(MensajesOperadores::FicheroLogInstalacion.arg(IdOperador));
    EscribirFicheroLog(log, texto + QStringLiteral("\r\n"));

    if (!datos.Conexion().conectada())
        datos.datos().AbrirBaseDeDatos();
    datos.AbrirOperadores();
    datos.PosicionarOperador(IdOperador);

    // An object already there is not a failure, so running an installed set a second time can
    // still end with the success notice.
    bool fallos = false;
    for (const ResultadoSentenciaInstalacion &x : r)
        fallos = fallos || (!x.Correcta() && !x.YaExiste);
    // The error notice passes an empty third argument and trims the blank lines it leaves, since
    // the results go separately as details. The success notice carries them in its own text.
    if (fallos)
        AvisoErrorTitulo(MensajesOperadores::TituloInstalacion,
                         MensajesOperadores::InstalacionConErrores.arg(nombre, QDir::toNativeSeparators(log), QString()).trimmed(),
                         texto);
    else
        Aviso(MensajesOperadores::TituloInstalacion, MensajesOperadores::InstalacionCorrecta.arg(nombre, texto));
    return true;
}

namespace {
// Removes whitespace and raises to upper case, so layout and letter case do not count as a
// difference: "begin\n  x = 1;" becomes "BEGINX=1;".
QString sinBlancos(QString t)
{
    t.remove(QRegularExpression(QStringLiteral("\\s+")));
    return t.toUpper();
}
}

// Only names starting with PR_ are checked; other entries of the set are passed over. A procedure
// is pending when the catalogue has no row for it, when its stored source is null or blank, or
// when that source differs from the module's.
QStringList ProcedimientosPendientes(FbConexion &c, int IdOperador)
{
    QStringList r;
    FbSentencia q(c, QStringLiteral("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = :Nombre"));
    for (const QString &s : TablaOperadores::ConjuntoInstalacion(IdOperador)) {
        if (!s.startsWith(QLatin1String("PR_")))
            continue;
        // The same query serves every name, so it is closed before it gets a new parameter and is
        // opened again.
        q.cerrar();
        q.setParametro(QStringLiteral("Nombre"), s);
        q.abrir();
        const bool existe = q.siguiente();
        const QString guardado = existe && !q.esNulo(0) ? sinBlancos(q.valor(0).toString()) : QString();
        q.cerrar();
        // The catalogue keeps the procedure's body without its CREATE header, so the test is that
        // the module's full statement contains the stored text, not that both are equal.
        if (!existe || guardado.isEmpty() || !sinBlancos(VersionesBD::TextoSentencia(s)).contains(guardado))
            r << s;
    }
    return r;
}

QVector<ResultadoSentenciaInstalacion> EjecutarConjuntoAparte(const TDatos &datos, int IdOperador)
{
    const ParametrosSesion &p = datos.parametros();
    FbConexion c;
    // A failed administrator login is not reported; the session's user is tried next. If that
    // login fails as well, its exception leaves this function and PrepararObjetos writes it to the
    // log.
    try {
        c.conectar(p.RutaBaseDatos, QStringLiteral("SYSDBA"), p.ClaveAdministrador);
    } catch (const std::exception &) {
        c.conectar(p.RutaBaseDatos, p.UsuarioConectado, p.ClaveUsuarioConectado);
    }
    QVector<ResultadoSentenciaInstalacion> r;
    for (const QString &s : TablaOperadores::ConjuntoInstalacion(IdOperador)) {
        ResultadoSentenciaInstalacion x;
        x.Sentencia = s;
        const QString sql = VersionesBD::TextoSentencia(s);
        try {
            c.iniciarTransaccion();
            c.ejecutar(sql);
            // The commit is inside the try, so an error raised on committing is recorded against
            // this statement like one raised on running it.
            if (c.transaccionActiva())
                c.commit();
        } catch (const std::exception &e) {
            // A rollback that fails is swallowed, so the statement's own error is the one kept and
            // the loop reaches the remaining statements.
            try {
                if (c.transaccionActiva())
                    c.rollback();
            } catch (...) {
            }
            x.Error = TextoExcepcion(e).trimmed();
        }
        x.YaExiste = !x.Error.isEmpty() && EsYaExiste(x.Error);
        r << x;
    }
    c.desconectar();
    return r;
}

// Success is decided by looking at the procedures again, not by the statement results: an error
// elsewhere in the set does not keep the window closed if the procedures are now current.
bool PrepararObjetos(TDatosOperadores &datos, int IdOperador, const QString &carpetaLog)
{
    if (TablaOperadores::ConjuntoInstalacion(IdOperador).isEmpty())
        return true;
    FbConexion &c = datos.Conexion();
    // When nothing is pending the set is not run and no log is written, so opening an up-to-date
    // operator costs one catalogue query per procedure.
    if (ProcedimientosPendientes(c, IdOperador).isEmpty())
        return true;
    QString log = QDir(carpetaLog).filePath(MensajesOperadores::FicheroLogInstalacion.arg(IdOperador));
    QString detalle;
    try {
        const QVector<ResultadoSentenciaInstalacion> r = EjecutarConjuntoAparte(datos.datos(), IdOperador);
        EscribirFicheroLog(log, TextoResultados(r) + QStringLiteral("\r\n"));
    } catch (const std::exception &e) {
        detalle = TextoExcepcion(e);
        EscribirFicheroLog(log, detalle + QStringLiteral("\r\n"));
    }
    // What another connection created is seen after the session's next
    // transaction starts.
    if (c.transaccionActiva())
        c.commitAutomatico();
    const QStringList faltan = ProcedimientosPendientes(c, IdOperador);
    if (faltan.isEmpty())
        return true;
    const OperadorFijo *o = TablaOperadores::Buscar(IdOperador);
    Aviso(MensajesOperadores::TituloInstalacion,
          MensajesOperadores::ObjetosNoPreparados.arg(o ? o->NombreSeleccion : QString::number(IdOperador),
                                                      faltan.join(QStringLiteral(", ")), QDir::toNativeSeparators(log)));
    return false;
}
}
