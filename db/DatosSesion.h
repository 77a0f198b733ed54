#pragma once
#include "db/FbCliente.h"
#include <functional>

// Owns the one connection and the one transaction that every dataset,
// statement and procedure call of the module shares.
class TDatosSesion {
public:
    TDatosSesion();
    ~TDatosSesion();

    FbConexion BaseDatosTesela8;

    // Closes and opens again with exactly this login; errors propagate.
    void AbrirBaseDatosTESELA8(const QString &RutaBaseDeDatos, const QString &Usuario, const QString &Password);
    bool ComenzarTransaccion();
    // Commit retaining, asking "¿ Confirmar cambios ?" first when Aviso.
    bool Commit(bool Aviso);
    // Full rollback, asking "¿ Cancelar cambios ?" first when Aviso.
    bool Rollback(bool Aviso);
    // Runs one statement with a full commit and keeps the connection;
    // returns "" or the error text, a line break and the statement.
    QString Actualizacion_BD(const QString &CodigoSQL);
    // The start-up version groups (VersionesBD): each group whose BDT8 row is
    // missing runs on this connection; failures go to the group's log in the
    // working folder. Needs the connection open as the administrator.
    void Actualizar_BD();
    // Replaces the version groups by another routine (tests of the start-up).
    void setActualizador(std::function<void(TDatosSesion &)> f) { m_actualizador = std::move(f); }

private:
    QString m_ruta, m_usuario, m_clave;
    std::function<void(TDatosSesion &)> m_actualizador;
};

TDatosSesion &DatosSesion();
