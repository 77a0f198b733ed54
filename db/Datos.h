#pragma once
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QObject;

class TDatosSesion;

// The session values the host passes on the command line; stored once.
struct ParametrosSesion {
    int EmpresaActual = 0;
    int GrupoEmpresasActual = 0;
    QString RutaBaseDatos;
    int IdUsuarioConectado = 0;
    QString UsuarioConectado;
    QString ClaveUsuarioConectado;
    QString ClaveAdministrador;   // position 9: password of SYSDBA
    int OpcionSibling = 0;        // position 10 as passed to the listings program
};

// The current company, reloaded on every connection.
struct ContextoEmpresa {
    QHash<QString, QVariant> fila;   // every EMPRESAS column plus FECHASTOCKINICIAL
    int DecimalesCantidad = 2;
    int DecimalesPorcentaje = 2;
    int DecimalesPrecio = 2;
    int MonedaBase = 0;
    int MonedaSecundaria = 0;
    bool ReservarStockArticulos = false;
    bool cargada = false;
    QVariant valor(const QString &columna) const { return fila.value(columna.toUpper()); }
};

// Main data module: the session values and the connection routines that the
// rest of the module calls.
class TDatos {
public:
    explicit TDatos(TDatosSesion &sesion);
    ~TDatos();

    void GuardarParametros(const ParametrosSesion &p);
    const ParametrosSesion &parametros() const { return m_p; }
    int EmpresaActual() const { return m_p.EmpresaActual; }
    int GrupoEmpresasActual() const { return m_p.GrupoEmpresasActual; }
    const QString &RutaBaseDatos() const { return m_p.RutaBaseDatos; }
    int IdUsuarioConectado() const { return m_p.IdUsuarioConectado; }
    const QString &UsuarioConectado() const { return m_p.UsuarioConectado; }

    // Connects under the host user and loads the company; a failure is told
    // in an information box and the caller goes on.
    bool AbrirBaseDeDatos();
    // A failed connection is told once per user action: the connections
    // tried again on their own before the user does anything else (the
    // start-up's steps, every statement that finds the connection closed)
    // fail without another box. A connection that works, or the user pressing
    // a key or a mouse button, ends that quiet spell.
    bool FalloConexionAvisado() const { return m_falloAvisado; }
    // For a failure told elsewhere (the first connection of the start-up).
    void AnotarFalloConexionAvisado();
    void NuevaAccionUsuario() { m_falloAvisado = false; }
    void AbrirqEmpresas();
    void CerrarConexion();
    // Runs one statement with a full commit and disconnects on success.
    QString Actualizacion_BD(const QString &CodigoSQL);
    // Opens the script installer window on the session's database; the
    // installer's window library registers how (db/ui/FormActualizarBD.h).
    void ActualizarBD();
    static void RegistrarVentanaActualizarBD(std::function<void()> abrir);

    const ContextoEmpresa &empresa() const { return m_empresa; }
    // The three company values every part of the module reads.
    int MonedaBase() const { return m_empresa.MonedaBase; }
    int MonedaSecundaria() const { return m_empresa.MonedaSecundaria; }
    bool ReservarStockArticulos() const { return m_empresa.ReservarStockArticulos; }

    // The user written into the audit columns of the promotions dataset.
    int IdUsuarioActivoPromociones() const { return m_idUsuarioPromociones; }

    TDatosSesion &sesion() { return m_sesion; }

private:
    TDatosSesion &m_sesion;
    std::unique_ptr<QObject> m_vigiaUsuario;
    bool m_falloAvisado = false;
    ParametrosSesion m_p;
    ContextoEmpresa m_empresa;
    int m_idUsuarioPromociones = -1;
};

TDatos &Datos();
