#pragma once
// A dataset read from the database: its statement with ":Name" parameters,
// every row fetched on open and held in memory, the cursor closed at once.
// All datasets share the session's one connection (DatosSesion().BaseDatosTesela8)
// unless another is given.
#include "db/TnxConjuntoDatos.h"

#include <QHash>
#include <memory>

class FbConexion;
class FbSentencia;

// The kind of value of a column of a statement's result (its SQL type and
// subtype), as every dataset of the module reads it.
TipoCampo TipoCampoDeColumna(unsigned tipoSql, unsigned subtipo);

class TnxConjuntoBD : public TnxConjuntoDatos {
    Q_OBJECT
public:
    explicit TnxConjuntoBD(const QString &nombre = QString(), FbConexion *conexion = nullptr, QObject *padre = nullptr);
    ~TnxConjuntoBD() override;

    FbConexion &Conexion() const;

    // The statement; values of the user reach it only as parameters.
    void setSql(const QString &sql);
    const QString &Sql() const { return m_sql; }
    // Kept across opens; a parameter never set goes as null.
    void setParametro(const QString &nombre, const QVariant &valor);
    QVariant Parametro(const QString &nombre) const { return m_parametros.value(nombre.toUpper()); }
    QStringList NombresParametros() const;
    bool EsParametroValido(const QString &NombreParametro) const;

    // Prepares the statement if it is not prepared.
    void PrepararQuery();
    bool Preparada() const;
    // Closes and releases the prepared statement.
    void Cerrar() override;

protected:
    // Fields, descriptors, AntesDeAbrir, every row, DespuesDeAbrir. Errors
    // propagate and leave the dataset closed.
    void cargar();
    // The first part of an open: fields from the statement, AntesDeAbrir,
    // the parameters bound and the cursor opened, no row read yet. Errors
    // propagate; the caller empties the dataset.
    void abrirCursor();
    FbSentencia &sentencia();

private:
    FbConexion *m_conexion;
    QString m_sql;
    QHash<QString, QVariant> m_parametros;
    std::unique_ptr<FbSentencia> m_sentencia;
};

// Read-only query. Every open first commits retaining the session's pending
// work (held back inside a unit of work); an error while opening is shown in
// a plain message box and leaves the query closed.
class TnxIBQuery : public TnxConjuntoBD {
    Q_OBJECT
public:
    using TnxConjuntoBD::TnxConjuntoBD;
    bool Editable() const override { return false; }
    void Abrir() override;
};
