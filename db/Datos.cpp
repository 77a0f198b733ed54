/*
 * Holds the session's parameters and the current company, and opens, reopens and closes the
 * connection owned by the session object. The constructor gives the connection a reconnect routine
 * built on AbrirBaseDeDatos, so a statement that finds it closed logs in again with the stored
 * parameters and reloads the company before it runs. GuardarParametros therefore has to come
 * before the first use of the database. A flag and an event filter on the whole application decide
 * together whether a failed connection shows a box.
 */
#include "db/Datos.h"
#include "core/Dialogos.h"
#include "core/Excepciones.h"
#include "db/DatosSesion.h"
#include "db/MensajesBD.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
TDatos *g_datos = nullptr;

// Watches for the user's next key or mouse press, which starts a new action.
class VigiaAccionUsuario : public QObject {
public:
    explicit VigiaAccionUsuario(TDatos &d) : m_d(d) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_d.NuevaAccionUsuario();
            break;
        default:
            break;
        }
        // False lets the event go on to its receiver; the filter just watches.
        return false;
    }

private:
    TDatos &m_d;
};
}

TDatos &Datos()
{
    // The fallback registers itself in g_datos from its own constructor, so later calls take the
    // last line. DatosSesion() is evaluated first, and a static session built there is therefore
    // destroyed after this object, whose destructor still uses the connection.
    if (!g_datos) {
        static TDatos d(DatosSesion());
        return d;
    }
    return *g_datos;
}

TDatos::TDatos(TDatosSesion &sesion) : m_sesion(sesion)
{
    if (!g_datos)
        g_datos = this;
    // Whatever finds the connection closed reconnects under the host user;
    // when that fails the user has been told (or was, moments ago), so the
    // operation that needed the database ends without a second message.
    m_sesion.BaseDatosTesela8.setReconectar([this] {
        if (!AbrirBaseDeDatos())
            throw AbortoSilencioso();
    });
}

TDatos::~TDatos()
{
    // The routine captures this, while the connection belongs to the session and can outlive the
    // object.
    m_sesion.BaseDatosTesela8.setReconectar({});
    m_vigiaUsuario.reset();
    if (g_datos == this)
        g_datos = nullptr;
}

void TDatos::GuardarParametros(const ParametrosSesion &p)
{
    m_p = p;
}

bool TDatos::AbrirBaseDeDatos()
{
    try {
        m_sesion.AbrirBaseDatosTESELA8(m_p.RutaBaseDatos, m_p.UsuarioConectado, m_p.ClaveUsuarioConectado);
        AbrirqEmpresas();
        m_idUsuarioPromociones = m_p.IdUsuarioConectado;
        m_falloAvisado = false;
        return true;
    } catch (const std::exception &e) {
        if (!m_falloAvisado)
            CajaInformacion(QStringLiteral("Información"),
                            MensajesBD::kErrorAlConectar + m_p.RutaBaseDatos + QStringLiteral("\r\n") + TextoExcepcion(e));
        AnotarFalloConexionAvisado();
        return false;
    }
}

void TDatos::AnotarFalloConexionAvisado()
{
    // Set once the box has been closed: the key or click that closed it
    // belongs to the box, not to a new action.
    m_falloAvisado = true;
    if (!m_vigiaUsuario && QCoreApplication::instance()) {
        m_vigiaUsuario = std::make_unique<VigiaAccionUsuario>(*this);
        QCoreApplication::instance()->installEventFilter(m_vigiaUsuario.get());
    }
}

void TDatos::AbrirqEmpresas()
{
    FbConexion &c = m_sesion.BaseDatosTesela8;
    FbSentencia q(c, QStringLiteral(
        "SELECT E.*, G.FECHASTOCKINICIAL FROM EMPRESAS E "
        "LEFT OUTER JOIN GRUPOSEMPRESAS G ON G.IDGRUPOSEMPRESAS = E.GRUPOEMPRESAS "
        "WHERE E.IDEMPRESAS = :ParEmpresa"));
    q.setParametro(QStringLiteral("ParEmpresa"), m_p.EmpresaActual);
    q.abrir();
    ContextoEmpresa e;
    // Without a row, cargada stays false and the defaults below apply: 2 decimals, currency 0. A
    // null column takes the same defaults.
    if (q.siguiente()) {
        for (int i = 0; i < q.numColumnas(); ++i)
            e.fila.insert(q.nombreColumna(i), q.valor(i));
        e.cargada = true;
    }
    q.cerrar();
    auto entero = [&](const char *col, int def) {
        const QVariant v = e.valor(QString::fromLatin1(col));
        return v.isNull() ? def : v.toInt();
    };
    e.DecimalesCantidad = entero("DECIMALESCANTIDAD", 2);
    e.DecimalesPorcentaje = entero("DECIMALESPORCENTAJE", 2);
    e.DecimalesPrecio = entero("DECIMALESPRECIO", 2);
    e.MonedaBase = entero("MONEDABASE", 0);
    e.MonedaSecundaria = entero("MONEDASECUNDARIA", 0);
    e.ReservarStockArticulos = entero("RESERVARSTOCKARTICULOS", 0) == 1;
    // Replaced only at the end, so a query that throws leaves the previous company in place.
    m_empresa = std::move(e);
}

void TDatos::CerrarConexion()
{
    FbConexion &c = m_sesion.BaseDatosTesela8;
    // desconectar rolls back an open transaction, so pending work has to be committed first.
    if (c.transaccionActiva())
        c.commit();
    c.desconectar();
}

QString TDatos::Actualizacion_BD(const QString &CodigoSQL)
{
    FbConexion &c = m_sesion.BaseDatosTesela8;
    // The result is not tested: without a connection iniciarTransaccion throws, and its text is
    // what this method returns. A transaction already open is joined, so its pending work is
    // committed or rolled back with this statement.
    if (!c.conectada())
        AbrirBaseDeDatos();
    try {
        c.iniciarTransaccion();
        c.ejecutar(CodigoSQL);
        if (c.transaccionActiva())
            c.commit();
        if (c.conectada())
            c.desconectar();
        return QString();
    } catch (const std::exception &e) {
        try {
            if (c.transaccionActiva())
                c.rollback();
        } catch (...) {
        }
        return TextoExcepcion(e) + QStringLiteral("\r\n") + CodigoSQL;
    }
}

namespace {
// A function-local static exists by the time a registration reaches it, even one made from another
// static initialiser.
std::function<void()> &ventanaActualizarBD()
{
    static std::function<void()> f;
    return f;
}
}

void TDatos::RegistrarVentanaActualizarBD(std::function<void()> abrir)
{
    ventanaActualizarBD() = std::move(abrir);
}

void TDatos::ActualizarBD()
{
    if (ventanaActualizarBD())
        ventanaActualizarBD()();
}
