#pragma once
// A stored-procedure call on the session's connection. Procedures that
// return rows are opened as queries (TnxIBQuery) instead.
//
//   TnxIBStoredProc p(QStringLiteral("PR_ALTA_LOTES_RVK"));
//   p.setParametro("PARIDALBARANVENTA", id);
//   p.Ejecutar();                       // errors propagate to the caller
//   QVariant r = p.Valor("RESULTADO");  // output parameters, if any
//
// Preparar commits retaining the session's pending work first; Ejecutar
// commits retaining after the call. Inside a unit of work both commits are
// held back.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class FbConexion;
class FbSentencia;

class TnxIBStoredProc {
public:
    // The name comes from the module's own code, never from a user.
    explicit TnxIBStoredProc(const QString &NombreProcedimiento = QString(), FbConexion *conexion = nullptr);
    ~TnxIBStoredProc();

    void setNombreProcedimiento(const QString &nombre);
    const QString &NombreProcedimiento() const { return m_nombre; }
    void setParametro(const QString &nombre, const QVariant &valor);
    QStringList ParametrosEntrada();
    QStringList ParametrosSalida();

    // Commit retaining if the transaction is active, then prepare (also when
    // the commit failed).
    void Preparar();
    // Execute, commit retaining, release the prepared statement; a failure
    // releases too and is passed on.
    void Ejecutar();
    // An output parameter of the last call (null when there is none).
    QVariant Valor(const QString &nombre) const { return m_salida.value(nombre.toUpper()); }

private:
    FbConexion &conexion() const;
    void leerParametros();

    FbConexion *m_conexion;
    QString m_nombre;
    QStringList m_entrada, m_salidaNombres;
    bool m_leidos = false;
    QHash<QString, QVariant> m_valores;
    QHash<QString, QVariant> m_salida;
    std::unique_ptr<FbSentencia> m_sentencia;
};
