/*
 * Manages the shared connection from login to the end of the session: opening it, confirming or
 * cancelling work with an optional question, and running single update statements.
 * ComenzarTransaccion, Commit and Rollback turn the connection's exceptions into false, while
 * AbrirBaseDatosTESELA8 lets them through. The last login is remembered so that Actualizacion_BD
 * can reopen the connection by itself.
 */
#include "db/DatosSesion.h"
#include "core/Dialogos.h"
#include "db/AjustesBaseDatos.h"
#include "db/MensajesBD.h"
#include "db/VersionesBD.h"

#include <QDir>

namespace {
TDatosSesion *g_sesion = nullptr;
}

TDatosSesion &DatosSesion()
{
    // This static is built on the first call even when another session is registered; its
    // constructor then leaves g_sesion alone.
    static TDatosSesion s;
    return g_sesion ? *g_sesion : s;
}

TDatosSesion::TDatosSesion()
{
    if (!g_sesion)
        g_sesion = this;
}

TDatosSesion::~TDatosSesion()
{
    // End of the session: what is pending is kept, then the connection goes.
    if (BaseDatosTesela8.conectada() && BaseDatosTesela8.transaccionActiva()) {
        // The commit comes before desconectar, which would roll the work back. Its failure is
        // shown and not thrown, since this is a destructor.
        try {
            BaseDatosTesela8.commit();
        } catch (const std::exception &e) {
            CajaMensaje(TextoExcepcion(e));
        }
    }
    try {
        BaseDatosTesela8.desconectar();
    } catch (...) {
    }
    if (g_sesion == this)
        g_sesion = nullptr;
}

void TDatosSesion::AbrirBaseDatosTESELA8(const QString &RutaBaseDeDatos, const QString &Usuario, const QString &Password)
{
    if (BaseDatosTesela8.conectada())
        BaseDatosTesela8.desconectar();
    // Kept before connecting, so Actualizacion_BD uses this login even if the attempt below fails.
    m_ruta = RutaBaseDeDatos;
    m_usuario = Usuario;
    m_clave = Password;
    // The user's settings, read at every connection (reconnections keep them).
    AjustesBaseDatos::leer().aplicar(BaseDatosTesela8);
    BaseDatosTesela8.conectar(RutaBaseDeDatos, Usuario, Password);
    BaseDatosTesela8.iniciarTransaccion();
}

bool TDatosSesion::ComenzarTransaccion()
{
    try {
        BaseDatosTesela8.iniciarTransaccion();
        return true;
    } catch (...) {
        return false;
    }
}

bool TDatosSesion::Commit(bool Aviso)
{
    // False covers three cases: no transaction, a question answered with no, and a commit that
    // failed.
    if (!BaseDatosTesela8.transaccionActiva())
        return false;
    if (Aviso && !PreguntaSiNo(QStringLiteral("Confirmación"), MensajesBD::kConfirmarCambios))
        return false;
    try {
        BaseDatosTesela8.commitRetaining();
        return true;
    } catch (...) {
        return false;
    }
}

bool TDatosSesion::Rollback(bool Aviso)
{
    if (!BaseDatosTesela8.transaccionActiva())
        return false;
    if (Aviso && !PreguntaSiNo(QStringLiteral("Confirmación"), MensajesBD::kCancelarCambios))
        return false;
    try {
        // Unlike the retaining commit above, this ends the transaction and closes the open
        // cursors; the next statement starts a new transaction through asegurar.
        BaseDatosTesela8.rollback();
        return true;
    } catch (...) {
        return false;
    }
}

QString TDatosSesion::Actualizacion_BD(const QString &CodigoSQL)
{
    FbConexion &c = BaseDatosTesela8;
    try {
        if (!c.conectada())
            c.conectar(m_ruta, m_usuario, m_clave);
        c.iniciarTransaccion();
        c.ejecutar(CodigoSQL);
        if (c.transaccionActiva())
            c.commit();
        if (!c.conectada())
            c.conectar(m_ruta, m_usuario, m_clave);
        return QString();
    } catch (const std::exception &e) {
        const QString msg = TextoExcepcion(e);
        // A rollback that fails as well is swallowed, so the caller gets the first error.
        try {
            if (c.transaccionActiva())
                c.rollback();
        } catch (...) {
        }
        return msg + QStringLiteral("\r\n") + CodigoSQL;
    }
}

void TDatosSesion::Actualizar_BD()
{
    if (m_actualizador)
        m_actualizador(*this);
    else
        VersionesBD::EjecutarGrupos(*this, QDir::currentPath());
}
