/*
 * Writes posted and deleted rows to one table with SQL built from the loaded fields, and decides
 * when that work is committed. The base class drives it through hooks: grabarFila and borrarFila
 * write, and those around them commit according to the settings. The table's columns and primary
 * key, read by leerEstructuraTabla, decide which fields are written and how a row is found.
 * m_modificado ties it together: Commit and Rollback do nothing while it is false, so it has to be
 * marked before either is called.
 */
#include "db/TnxIBDataSet.h"
#include "core/Dialogos.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/ErroresBD.h"
#include "db/FbCliente.h"

namespace {
const QString kSinClave = QStringLiteral("No se puede grabar en %1: la tabla no tiene clave primaria ni campo clave");
const QString kSinTabla = QStringLiteral("El conjunto de datos %1 no tiene tabla donde grabar");
const QString kUsuarioAlta = QStringLiteral("USUARIOALTA");
const QString kFechaAlta = QStringLiteral("FECHAALTA");
const QString kUsuarioModificacion = QStringLiteral("USUARIOMODIFICACION");
const QString kFechaModificacion = QStringLiteral("FECHAMODIFICACION");

// A failed commit is told once, here; the caller goes on and the work stays
// pending for the next commit.
void informar(std::exception_ptr e)
{
    // Whatever TratarErrorBaseDatos throws also ends here, because callers report a failed commit
    // by their result or simply go on.
    try {
        TratarErrorBaseDatos(e);
    } catch (...) {
    }
}
}

TnxIBDataSet::TnxIBDataSet(const QString &nombre, FbConexion *conexion, QObject *padre)
    : TnxConjuntoBD(nombre, conexion, padre)
{
    // A name without a definition keeps the member defaults, and the caller has to set Tabla and
    // the rest.
    if (const DefinicionConjuntoEditable *d = BuscarConjuntoEditable(nombre))
        Configurar(*d);
}

TnxIBDataSet::~TnxIBDataSet()
{
    if (Activo()) {
        // An exception must not leave a destructor. The call runs this class's own Cerrar, even
        // for an object of a derived class.
        try {
            Cerrar();
        } catch (...) {
        }
    }
}

void TnxIBDataSet::Configurar(const DefinicionConjuntoEditable &d)
{
    Tabla = d.Tabla;
    CampoClave = d.CampoClave;
    Generador = d.Generador;
    Momento = d.Momento;
    CommitOnDelete = d.CommitOnDelete;
    CommitOnScroll = d.CommitOnScroll;
    ControlAuditoria = d.Auditoria;
    ControlTransacciones = d.ControlTransacciones;
    CommitOnPost = d.CommitOnPost;
}

// ---------------------------------------------------------------- commits

bool TnxIBDataSet::Commit(bool Aviso)
{
    FbConexion &c = Conexion();
    // Having nothing to commit counts as success.
    if (!c.transaccionActiva() || !m_modificado || !ControlTransacciones)
        return true;
    // Answering no undoes the work instead of leaving it pending, and the caller gets false.
    if (Aviso && !TextoAvisoCommit.isEmpty() && !PreguntaSiNo(Nombre(), TextoAvisoCommit)) {
        Rollback(false);
        return false;
    }
    try {
        c.commitAutomatico();
    } catch (...) {
        informar(std::current_exception());
        // m_modificado stays true, so the next Commit tries again.
        return false;
    }
    m_modificado = false;
    return true;
}

bool TnxIBDataSet::Rollback(bool Aviso)
{
    FbConexion &c = Conexion();
    // Unlike Commit, having nothing to do gives false here: the result tells whether something was
    // undone.
    if (!c.transaccionActiva() || !m_modificado || !ControlTransacciones)
        return false;
    if (Aviso && !TextoAvisoRollback.isEmpty() && !PreguntaSiNo(Nombre(), TextoAvisoRollback))
        return false;
    // Tested before Cancel, so a refused rollback leaves the edit open.
    if (c.unidadesAbiertas() > 0)
        return false;
    if (Editando())
        Cancel();
    // The Cancel above clears m_modificado through alCancelar, which is why a failure has to set
    // it again.
    try {
        c.rollbackRetaining();
    } catch (...) {
        // Nothing was undone: the work is still there, still not committed.
        m_modificado = true;
        return false;
    }
    m_modificado = false;
    if (m_estadoAnterior == 1)
        quitarFilaLocal(FilaActual());
    m_estadoAnterior = 0;
    return true;
}

void TnxIBDataSet::Borrado()
{
    // The commit made before the delete cleared m_modificado; without a new mark the Commit below
    // would return at once.
    EstadoModificado();
    if (CommitOnDelete)
        Commit(AvisoCommit);
}

bool TnxIBDataSet::ExistenCamposAuditoria() const
{
    // Date columns alone do not count; grabarFila then checks each column by itself.
    return EsCampoValido(kUsuarioAlta) || EsCampoValido(kUsuarioModificacion);
}

// ---------------------------------------------------------------- open and close

void TnxIBDataSet::leerEstructuraTabla()
{
    // Read once per table name; setting another Tabla makes the next call read again.
    if (Tabla.isEmpty() || m_tablaLeida == Tabla)
        return;
    FbConexion &c = Conexion();
    QStringList columnas, clave;
    {
        // Computed columns are left out because they cannot be assigned.
        FbSentencia q(c, QStringLiteral(
            "SELECT RF.RDB$FIELD_NAME FROM RDB$RELATION_FIELDS RF "
            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
            "WHERE RF.RDB$RELATION_NAME = :Tabla AND F.RDB$COMPUTED_BLR IS NULL"));
        q.setParametro(QStringLiteral("Tabla"), Tabla.toUpper());
        q.abrir();
        // The system tables pad names with blanks, so they are trimmed before being compared with
        // field names.
        while (q.siguiente())
            columnas << q.valor(0).toString().trimmed().toUpper();
    }
    {
        // In key order; the list is empty when the table has no primary key.
        FbSentencia q(c, QStringLiteral(
            "SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS RC "
            "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
            "WHERE RC.RDB$RELATION_NAME = :Tabla AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
            "ORDER BY S.RDB$FIELD_POSITION"));
        q.setParametro(QStringLiteral("Tabla"), Tabla.toUpper());
        q.abrir();
        while (q.siguiente())
            clave << q.valor(0).toString().trimmed().toUpper();
    }
    // Kept only after both queries succeed, so an error leaves the previous structure whole.
    m_columnasTabla = columnas;
    m_clavePrimaria = clave;
    m_tablaLeida = Tabla;
}

void TnxIBDataSet::Abrir()
{
    leerEstructuraTabla();
    cargar();
    // Only changes made after the load count as pending.
    m_modificado = false;
}

void TnxIBDataSet::Cerrar()
{
    // First, so that an open edit is cancelled and not included in the commit.
    TnxConjuntoBD::Cerrar();
    FbConexion &c = Conexion();
    // Does not look at m_modificado: closing commits whatever the connection's transaction holds.
    // A failure is shown and the dataset still ends closed.
    if (ControlTransacciones && c.transaccionActiva()) {
        try {
            c.commitAutomatico();
            m_modificado = false;
        } catch (...) {
            informar(std::current_exception());
        }
    }
}

// ---------------------------------------------------------------- event rules

void TnxIBDataSet::antesDeEditar()
{
    EstadoModificado();
    // Earlier work is committed by itself, without asking, before the new edit begins.
    if (ControlTransacciones && CommitOnPost)
        Commit(false);
}

void TnxIBDataSet::antesDeInsertar()
{
    if (CommitOnPost)
        EstadoModificado();
}

void TnxIBDataSet::nuevoRegistro()
{
    // The base defaults come first, then the key goes straight into the buffer, since SetValor
    // would refuse a read-only key field.
    TnxConjuntoDatos::nuevoRegistro();
    if (Momento == MomentoClave::AlCrear && !Generador.isEmpty() && EsCampoValido(CampoClave))
        Buffer(IndiceCampo(CampoClave)) = nuevaClave();
}

// Generators work outside transactions: a cancelled or rolled back insert does not give its number
// back, so keys may have gaps.
QVariant TnxIBDataSet::nuevaClave()
{
    // The generator's name comes from the module's own registry.
    FbSentencia q(Conexion(), QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(Generador));
    q.ejecutar();
    return q.valor(0);
}

int TnxIBDataSet::usuarioAuditoria() const
{
    // A negative value means the connected user; 0 counts as a user that was set.
    return IdUsuarioActivo >= 0 ? IdUsuarioActivo : Datos().IdUsuarioConectado();
}

bool TnxIBDataSet::escribible(int campo) const
{
    // A joined or calculated field whose name is not a column of the table is shown but left out
    // of the SQL.
    return m_columnasTabla.contains(NombreCampo(campo).toUpper());
}

QStringList TnxIBDataSet::camposClave() const
{
    QStringList r;
    // The primary key serves only if every part of it was loaded. With a key (A, B) and only A
    // among the fields, A could match several rows, so CampoClave is tried instead. An empty
    // result makes the callers throw.
    bool todos = !m_clavePrimaria.isEmpty();
    for (const QString &k : m_clavePrimaria)
        if (!EsCampoValido(k))
            todos = false;
    if (todos)
        return m_clavePrimaria;
    if (!CampoClave.isEmpty() && EsCampoValido(CampoClave))
        r << CampoClave.toUpper();
    return r;
}

void TnxIBDataSet::grabarFila(bool insercion)
{
    // Rule of every post: empty text is stored as null; the audit columns
    // carry who and when.
    EstadoModificado();
    // Only text of length zero becomes null; blanks stay as typed.
    for (int c = 0; c < NumCampos(); ++c) {
        QVariant &v = Buffer(c);
        if (Tipo(c) == TipoCampo::Texto && v.typeId() == QMetaType::QString && v.toString().isEmpty())
            v = QVariant();
    }
    // 1 after an insert and 2 after an update; Rollback looks for the 1 to drop the current row
    // from memory.
    m_estadoAnterior = insercion ? 1 : 2;
    if (ControlAuditoria && ExistenCamposAuditoria()) {
        const QDateTime ahora = Reloj::ahora();
        const QString u = insercion ? kUsuarioAlta : kUsuarioModificacion;
        const QString f = insercion ? kFechaAlta : kFechaModificacion;
        // Written directly to the buffer, over anything typed and even when the field is
        // read-only.
        if (EsCampoValido(u))
            Buffer(IndiceCampo(u)) = usuarioAuditoria();
        if (EsCampoValido(f))
            Buffer(IndiceCampo(f)) = ahora;
    }
    // A key already present is kept, whether typed, set by AntesDeGrabar or left in the buffer by
    // an earlier post that failed.
    if (insercion && Momento == MomentoClave::AlGrabar && !Generador.isEmpty() && EsCampoValido(CampoClave)
        && Buffer(IndiceCampo(CampoClave)).isNull())
        Buffer(IndiceCampo(CampoClave)) = nuevaClave();

    if (Tabla.isEmpty())
        throw ErrorCubalia(kSinTabla.arg(Nombre()));
    // Normally returns at once after Abrir; it matters when Tabla was set or changed since.
    leerEstructuraTabla();
    const QString tabla = Tabla.toUpper();
    FbConexion &con = Conexion();

    if (insercion) {
        QStringList columnas;
        QList<QVariant> valores;
        // An untouched null is left out so that the column's default in the database applies; a
        // field set to null on purpose is sent as null.
        for (int c = 0; c < NumCampos(); ++c)
            if (escribible(c) && (!Buffer(c).isNull() || Tocado(c))) {
                columnas << NombreCampo(c).toUpper();
                valores << Buffer(c);
            }
        // An empty column list is not valid SQL, hence the other form. Two columns give the
        // markers "?, ?".
        QString sql = columnas.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tabla)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(tabla, columnas.join(QStringLiteral(", ")),
                       QStringList(columnas.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        // Brings back the key as stored, even if a trigger assigned it; Post then copies it into
        // the memory row. A key of several columns is not read back.
        const bool devuelveClave = m_clavePrimaria.size() == 1 && EsCampoValido(m_clavePrimaria.first());
        if (devuelveClave)
            sql += QStringLiteral(" RETURNING ") + m_clavePrimaria.first();
        FbSentencia s(con, sql);
        for (int i = 0; i < valores.size(); ++i)
            s.setParametro(i, valores.at(i));
        s.ejecutar();
        if (devuelveClave)
            Buffer(IndiceCampo(m_clavePrimaria.first())) = s.valor(0);
        return;
    }

    const QStringList clave = camposClave();
    if (clave.isEmpty())
        throw ErrorCubalia(kSinClave.arg(Tabla));
    QStringList asignaciones;
    QList<QVariant> valores;
    for (int c = 0; c < NumCampos(); ++c) {
        if (!escribible(c))
            continue;
        const QVariant &nuevo = Buffer(c);
        const QVariant viejo = ValorGuardado(c);
        // Untouched fields may still differ, for the audit columns and the emptied texts go
        // directly to the buffer. Nulls are compared apart from the values.
        if (!Tocado(c) && nuevo == viejo && nuevo.isNull() == viejo.isNull())
            continue;
        asignaciones << NombreCampo(c).toUpper() + QStringLiteral(" = ?");
        valores << nuevo;
    }
    // No statement is sent, yet Post still finishes normally.
    if (asignaciones.isEmpty())
        return;
    QStringList condiciones;
    // The condition uses the stored key, not the typed one: changing a key from 7 to 9 sets 9
    // where it is still 7.
    for (const QString &k : clave) {
        condiciones << k + QStringLiteral(" = ?");
        valores << ValorGuardado(IndiceCampo(k));
    }
    FbSentencia s(con, QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                           .arg(tabla, asignaciones.join(QStringLiteral(", ")), condiciones.join(QStringLiteral(" AND "))));
    // Positions match the markers because the assigned values were added first and the key values
    // after them.
    for (int i = 0; i < valores.size(); ++i)
        s.setParametro(i, valores.at(i));
    s.ejecutar();
}

void TnxIBDataSet::despuesDeGrabar()
{
    // The row is already in memory here, and a failed commit is only reported, so Post still
    // completes.
    if (ControlTransacciones && CommitOnPost)
        Commit(AvisoCommit);
}

void TnxIBDataSet::antesDeBorrarFila()
{
    // Before the mark below, because cancelling clears m_modificado.
    if (Editando())
        Cancel();
    EstadoModificado();
    // The work pending before the delete is committed on its own.
    Commit(false);
}

void TnxIBDataSet::borrarFila()
{
    if (Tabla.isEmpty())
        throw ErrorCubalia(kSinTabla.arg(Nombre()));
    leerEstructuraTabla();
    const QStringList clave = camposClave();
    if (clave.isEmpty())
        throw ErrorCubalia(kSinClave.arg(Tabla));
    QStringList condiciones;
    QList<QVariant> valores;
    // As in an update, each key part is compared with its stored value; a key (A, B) gives "A = ?
    // AND B = ?".
    for (const QString &k : clave) {
        condiciones << k + QStringLiteral(" = ?");
        valores << ValorGuardado(IndiceCampo(k));
    }
    FbSentencia s(Conexion(), QStringLiteral("DELETE FROM %1 WHERE %2")
                                  .arg(Tabla.toUpper(), condiciones.join(QStringLiteral(" AND "))));
    for (int i = 0; i < valores.size(); ++i)
        s.setParametro(i, valores.at(i));
    s.ejecutar();
}

void TnxIBDataSet::despuesDeBorrarFila()
{
    Borrado();
}

void TnxIBDataSet::antesDeMoverse()
{
    // Moves made while Delete runs do not commit here; Borrado handles the commit once the row is
    // gone.
    if (CommitOnScroll && !m_borrando && ControlTransacciones)
        Commit(AvisoCommit);
}

void TnxIBDataSet::alCancelar()
{
    // From here Commit and Rollback do nothing until a change is marked again.
    m_modificado = false;
}
