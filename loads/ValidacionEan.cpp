/*
 * Moves the delivery notes of one load between transport states as their codes are scanned, and
 * keeps a copy of the load in memory for display. Cargar fills the header and the note list and
 * must run before Leer, which looks the code up in that list, reads the note's state again from
 * the database, writes the next state and mirrors it in the list. Titulo and FilaActual depend on
 * what Leer left there, so a caller reads them again after a scan. The SQL runs through statements
 * kept in m_sentencias for the life of the object.
 */
#include "loads/ValidacionEan.h"
#include "loads/MensajesLiquidacionRepartos.h"
#include "core/Dialogos.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"

#include <QRegularExpression>
#include <limits>

namespace M = MensajesLiquidacionRepartos;

namespace {
// Indexed by QDate::dayOfWeek() - 1, Monday first: a Wednesday gives 3 and reads entry 2. The
// accented names are why Cargar converts with fromUtf8.
const char *const kDias[] = {"LUNES", "MARTES", "MIÉRCOLES", "JUEVES", "VIERNES", "SÁBADO", "DOMINGO"};

QString textoNulo(FbSentencia &q, int i)
{
    return q.esNulo(i) ? QString() : q.texto(i).trimmed();
}
}

TValidacionEan::TValidacionEan(TDatos &datos, int IdReparto) : m_datos(datos), m_reparto(IdReparto) {}

// Defined here, where FbSentencia is a complete type: the header only declares it, and destroying
// the map of unique_ptr needs the full definition.
TValidacionEan::~TValidacionEan() = default;

// Creates the statement on the first use of a key and returns the same one afterwards. The SQL is
// ignored once the key exists, so a key must belong to a single SQL text. The reference stays
// valid as the map grows, because the map holds pointers.
FbSentencia &TValidacionEan::sentencia(const QString &clave, const QString &sql)
{
    auto &s = m_sentencias[clave];
    if (!s)
        s = std::make_unique<FbSentencia>(m_datos.sesion().BaseDatosTesela8, sql);
    return *s;
}

// Cargado matters just for states other than 1 and 2: state 0 reads as not scanned after a load,
// and as reset after a scan took the note back.
QString TValidacionEan::TextoEstado(int Estado, bool Cargado)
{
    switch (Estado) {
    case 1: return M::EstadoExpedido;
    case 2: return M::EstadoEntregado;
    default: return Cargado ? M::EstadoSinLeer : M::EstadoReiniciado;
    }
}

void TValidacionEan::Cargar()
{
    m_cabecera = {};
    m_cabecera.Reparto = m_reparto;
    FbSentencia &c = sentencia(QStringLiteral("cabecera"),
                               QStringLiteral("SELECT RU.CODIGO, RU.NOMBRE, C.FECHA, AV.NOMBRE, RC.NOMBRE FROM REPARTOSCABECERA C "
                                              "LEFT JOIN RUTAS RU ON RU.IDRUTAS = C.IDRUTA "
                                              "LEFT JOIN AGENTESVENTA AV ON AV.IDAGENTESVENTA = C.IDVENDEDOR "
                                              "LEFT JOIN REPARTIDORES RC ON RC.IDREPARTIDORES = C.IDCONDUCTOR "
                                              "WHERE C.IDREPARTOSCABECERA = :Id"));
    c.setParametro(QStringLiteral("Id"), m_reparto);
    c.cerrar();
    c.abrir();
    if (c.siguiente()) {
        m_cabecera.Ruta = textoNulo(c, 0) + QStringLiteral(" - ") + textoNulo(c, 1);
        const QDateTime f = c.esNulo(2) ? QDateTime() : c.valor(2).toDateTime();
        // A null or invalid date leaves DiaSemana empty; dayOfWeek() would return 0 for it and
        // index entry -1.
        if (f.isValid())
            m_cabecera.DiaSemana = QString::fromUtf8(kDias[f.date().dayOfWeek() - 1]);
        m_cabecera.Agente = textoNulo(c, 3);
        m_cabecera.Conductor = textoNulo(c, 4);
    }
    c.cerrar();

    m_albaranes.clear();
    // The LEFT JOINs keep a note whose client or series is missing. The id as last sort key makes
    // the order repeatable when series and number tie, and Titulo depends on which note comes
    // last.
    FbSentencia &q = sentencia(QStringLiteral("albaranes"),
                               QStringLiteral("SELECT A.IDALBARANESVENTA, SD.CODIGO, A.NUMERO, A.FECHAALBARAN, CL.CODIGO, CL.NOMBRE, "
                                              "A.IMPORTEALBARAN, COALESCE(A.ESTADO_TRANSPORTE, 0) "
                                              "FROM ALBARANESVENTA A "
                                              "LEFT JOIN CLIENTES CL ON CL.IDCLIENTES = A.CLIENTE "
                                              "LEFT JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = A.SERIEDOCUMENTO "
                                              "WHERE A.NUMEROREPARTO = :Id ORDER BY SD.CODIGO, A.NUMERO, A.IDALBARANESVENTA"));
    q.setParametro(QStringLiteral("Id"), m_reparto);
    q.cerrar();
    q.abrir();
    while (q.siguiente()) {
        AlbaranEan a;
        a.Id = int(q.entero(0));
        a.Serie = textoNulo(q, 1);
        a.Numero = q.esNulo(2) ? 0 : int(q.entero(2));
        a.Fecha = q.esNulo(3) ? QDateTime() : q.valor(3).toDateTime();
        a.CodigoCliente = textoNulo(q, 4);
        a.NombreCliente = textoNulo(q, 5);
        a.Importe = q.esNulo(6) ? 0.0 : q.doble(6);
        a.Estado = int(q.entero(7));
        a.EstadoTexto = TextoEstado(a.Estado, true);
        m_albaranes.append(a);
    }
    q.cerrar();
    m_leidos.clear();
    m_fila = -1;
}

QString TValidacionEan::Titulo() const
{
    // An empty list counts as state 0 and gets the loading title.
    const int estado = m_albaranes.isEmpty() ? 0 : m_albaranes.constLast().Estado;
    switch (estado) {
    case 1: return M::EanEntrega;
    case 2: return M::EanCompleto;
    default: return M::EanCarga;
    }
}

int TValidacionEan::fila(int id) const
{
    for (int i = 0; i < m_albaranes.size(); ++i)
        if (m_albaranes.at(i).Id == id)
            return i;
    return -1;
}

TValidacionEan::Resultado TValidacionEan::Leer(const QString &codigo)
{
    // The code is the note's internal id: anything that is not a number is
    // simply no note of this load.
    const QString texto = codigo.trimmed();
    bool esNumero = false;
    const qlonglong id = texto.toLongLong(&esNumero);
    // The range test comes before the cast: 4294967301 would otherwise become 5 and could pick
    // another note.
    const int i = esNumero && id > 0 && id <= std::numeric_limits<int>::max() ? fila(int(id)) : -1;
    if (i < 0) {
        Aviso(M::TituloEan, M::NoEncontrado);
        return Resultado::NoEncontrado;
    }
    AlbaranEan &a = m_albaranes[i];

    // Where the note stands now: another scanner may have moved it, or it
    // may have left the load or been invoiced since the list was read.
    FbSentencia &q = sentencia(QStringLiteral("estado"),
                               QStringLiteral("SELECT COALESCE(ESTADO_TRANSPORTE, 0), COALESCE(FACTURAVENTA, 0), COALESCE(NUMEROREPARTO, 0) "
                                              "FROM ALBARANESVENTA WHERE IDALBARANESVENTA = :Id"));
    q.setParametro(QStringLiteral("Id"), a.Id);
    q.cerrar();
    q.abrir();
    const bool existe = q.siguiente();
    const int estado = existe ? int(q.entero(0)) : 0;
    const bool facturado = existe && q.entero(1) != 0;
    const int reparto = existe ? int(q.entero(2)) : 0;
    q.cerrar();
    // On this exit the list row, the scanned list and the current row stay as they were.
    if (!existe || reparto != m_reparto) {
        Aviso(M::TituloEan, M::NoEncontrado);
        return Resultado::NoEncontrado;
    }
    a.Estado = estado;
    // Set before the questions, so the row is current even when the user says no or the scan is
    // rejected.
    m_fila = i;

    // The text is escaped to be matched literally, and Qt tests the expression against whole
    // entries, so 12 does not match 123. Scanning 12 three times from state 0, answering yes,
    // gives: shipped; the repeat question, then delivered; the repeat question and the already
    // delivered one, then reset.
    const int leido = int(m_leidos.indexOf(QRegularExpression(QStringLiteral("^%1$").arg(QRegularExpression::escape(texto)),
                                                             QRegularExpression::CaseInsensitiveOption)));
    if (leido >= 0) {
        m_leidos.removeAt(leido);
        if (!PreguntaSiNo(M::TituloEan, M::YaCargado.arg(a.Serie).arg(a.Numero)))
            return Resultado::SinCambio;
    }
    // An accepted repeat was removed above, so it moves to the end instead of appearing twice. The
    // text is stored before the outcome is known, so a rejected scan is listed too.
    m_leidos.append(texto);

    FbConexion &c = m_datos.sesion().BaseDatosTesela8;
    const QDateTime ahora = Reloj::ahora();
    const int usuario = m_datos.IdUsuarioConectado();
    // Each case below either sets u or returns, so u is not null when the shared Id parameter is
    // bound after the switch.
    FbSentencia *u = nullptr;
    int nuevo = 0;
    Resultado r = Resultado::SinCambio;
    switch (estado) {
    // The UPDATE repeats the state just read in its WHERE, as the other two do, so a note moved by
    // someone else in the meantime is not moved again.
    case 0:
        u = &sentencia(QStringLiteral("expedir"),
                       QStringLiteral("UPDATE ALBARANESVENTA SET ESTADO_CONFIRMACION = 1, ESTADO_TRANSPORTE = 1, ESTADO_LISTOFACTURAR = 0, "
                                      "COMPLETADO_FECHA = :Ahora, COMPLETADO_IDUSUARIO = :Usuario, COMPLETADO_REFERENCIA = :Referencia "
                                      "WHERE IDALBARANESVENTA = :Id AND COALESCE(ESTADO_TRANSPORTE, 0) = 0"));
        u->setParametro(QStringLiteral("Ahora"), ahora);
        u->setParametro(QStringLiteral("Usuario"), usuario);
        u->setParametro(QStringLiteral("Referencia"), M::ReferenciaCompletado + QString::number(m_reparto));
        nuevo = 1;
        r = Resultado::Expedido;
        break;
    case 1:
        u = &sentencia(QStringLiteral("entregar"),
                       QStringLiteral("UPDATE ALBARANESVENTA SET ESTADO_CONFIRMACION = 2, ESTADO_TRANSPORTE = 2, ESTADO_LISTOFACTURAR = 1, "
                                      "MARCARFACT_FECHA = :Ahora, MARCARFACT_IDUSUARIO = :Usuario "
                                      "WHERE IDALBARANESVENTA = :Id AND ESTADO_TRANSPORTE = 1"));
        u->setParametro(QStringLiteral("Ahora"), ahora);
        u->setParametro(QStringLiteral("Usuario"), usuario);
        nuevo = 2;
        r = Resultado::Entregado;
        break;
    // States other than 0 and 1 land here, but the UPDATE matches just state 2: a 3 would end as
    // SinCambio.
    default:
        // An invoiced note keeps its "ready to invoice" mark.
        if (facturado) {
            Aviso(M::TituloEan, M::EanFacturado.arg(a.Serie).arg(a.Numero));
            return Resultado::Rechazado;
        }
        if (!PreguntaSiNo(M::TituloEan, M::YaEntregado.arg(a.Serie).arg(a.Numero)))
            return Resultado::SinCambio;
        u = &sentencia(QStringLiteral("reiniciar"),
                       QStringLiteral("UPDATE ALBARANESVENTA SET ESTADO_CONFIRMACION = 0, ESTADO_TRANSPORTE = 0, ESTADO_LISTOFACTURAR = 0, "
                                      "COMPLETADO_FECHA = NULL, COMPLETADO_IDUSUARIO = NULL, COMPLETADO_REFERENCIA = NULL "
                                      "WHERE IDALBARANESVENTA = :Id AND ESTADO_TRANSPORTE = 2"));
        nuevo = 0;
        r = Resultado::Reiniciado;
        break;
    }
    u->setParametro(QStringLiteral("Id"), a.Id);
    u->ejecutar();
    const bool cambiado = u->filasAfectadas() == 1;
    // Each scan is durable at once: it survives the window, and holds no
    // lock against the host's users.
    c.commitAutomatico();
    // No row changed means the note had left the state read above; the list then keeps that
    // earlier state.
    if (!cambiado)
        return Resultado::SinCambio;
    a.Estado = nuevo;
    a.EstadoTexto = TextoEstado(nuevo, false);
    return r;
}
