#pragma once
// Editable dataset over one table. It decides when the session's pending
// work is committed, writes the audit columns, stores empty text as null and
// draws new keys from the table's generator.
//
// Writing: the fields of the select that are columns of the table (read
// from the database's catalogue on the first open) are written to it; give
// joined columns names the table does not have. Rows are found by the
// table's primary key (or CampoClave). An insert reads the primary key back
// (insert ... returning), so keys set by triggers reach the dataset.
//
// Commit rules (all only with ControlTransacciones):
//   before an edit            commit first (CommitOnPost)
//   after a post              commit (CommitOnPost; asking TextoAvisoCommit when AvisoCommit)
//   before a delete           commit the pending work; after it, commit (CommitOnDelete)
//   before moving to a row    commit (CommitOnScroll), not while deleting
//   after close               commit retaining
// Inside a unit of work (UnidadTrabajo) these commits are held back: the
// unit commits or undoes everything at its end.
// A commit that fails is reported once through TratarErrorBaseDatos and the
// work stays marked as not committed (GetEstadoModificado), so the next
// commit tries again.
#include "db/RegistroConjuntos.h"
#include "db/TnxConjuntoBD.h"

class TnxIBDataSet : public TnxConjuntoBD {
    Q_OBJECT
public:
    // Takes table, key, generator and commit settings from the registry of
    // editable datasets when the name is registered there.
    explicit TnxIBDataSet(const QString &nombre = QString(), FbConexion *conexion = nullptr, QObject *padre = nullptr);

    // Closing (also by destruction) commits retaining, as after every close.
    ~TnxIBDataSet() override;

    void Configurar(const DefinicionConjuntoEditable &d);

    // ---- settings
    QString Tabla;
    QString CampoClave;
    QString Generador;
    MomentoClave Momento = MomentoClave::Ninguno;
    bool ControlTransacciones = true;
    bool CommitOnPost = true;
    bool CommitOnDelete = false;
    bool CommitOnScroll = false;
    bool AvisoCommit = false;
    QString TextoAvisoCommit;
    QString TextoAvisoRollback;
    bool ControlAuditoria = false;
    // The user written into the audit columns; -1: the connected host user
    // (TDatos::IdUsuarioConectado).
    int IdUsuarioActivo = -1;

    // ---- state
    void EstadoModificado() { m_modificado = true; }
    bool GetEstadoModificado() const { return m_modificado; }
    void SetEstadoModificado(bool Estado) { m_modificado = Estado; }
    // 0 none, 1 insert, 2 edit: the kind of the last post.
    int EstadoAnterior() const { return m_estadoAnterior; }

    // True when there was nothing to commit or the commit was made; false
    // when the user said no (the work is then rolled back) or it failed.
    bool Commit(bool Aviso);
    // Rolls the session's pending work back; after an insert the orphan row
    // leaves the dataset. False when there was nothing to roll back, the
    // user said no, a unit of work is open (it decides) or the rollback
    // failed (the work then stays marked as not committed).
    bool Rollback(bool Aviso);
    // After a delete: marks the work and commits with CommitOnDelete.
    void Borrado();
    bool ExistenCamposAuditoria() const;

    void Abrir() override;
    void Cerrar() override;

protected:
    void antesDeEditar() override;
    void antesDeInsertar() override;
    void nuevoRegistro() override;
    void grabarFila(bool insercion) override;
    void despuesDeGrabar() override;
    void antesDeBorrarFila() override;
    void borrarFila() override;
    void despuesDeBorrarFila() override;
    void antesDeMoverse() override;
    void alCancelar() override;

private:
    void leerEstructuraTabla();
    QVariant nuevaClave();
    QStringList camposClave() const;
    int usuarioAuditoria() const;
    bool escribible(int campo) const;

    bool m_modificado = false;
    int m_estadoAnterior = 0;
    QStringList m_columnasTabla;
    QStringList m_clavePrimaria;
    QString m_tablaLeida;
};
