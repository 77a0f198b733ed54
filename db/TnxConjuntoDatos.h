#pragma once
// The common ground of the module's datasets: fields, rows held in memory,
// a current row, the edit buffer, the field descriptors and the display text.
//
//   TnxIBQuery       read-only query (opening commits the session's pending work)
//   TnxIBDataSet     editable dataset over one table (commits on post/delete/scroll)
//   TnxRxMemoryData  in-memory table (computed listings, selections)
//   TnxIBStoredProc  stored-procedure call (not a dataset; see its header)
//
// Use from a window or an operation:
//
//   TnxIBDataSet t(QStringLiteral("tBonificaciones"));   // settings from the registry
//   t.setSql("SELECT B.*, C.NOMBRE AS NOMBRECLIENTE FROM BONIFICACIONESVENTA B ...
//             WHERE B.CLIENTE = :Cliente");
//   t.setParametro("Cliente", id);
//   t.AntesDeAbrir = [](TnxConjuntoDatos &d) { /* SetnxCampo(...) per field */ };
//   t.Abrir();
//   t.Edit(); t.SetValor("CANTIDAD", 3.0); t.Post();
//
// A grid shows it through ModeloConjuntoDatos (db/ModeloConjuntoDatos.h).
//
// Rows: 0 .. NumFilas()-1; FilaActual() is -1 only when there are no rows.
// While the current row is being edited or inserted, Valor() of that row
// reads the edit buffer; Post() writes it, Cancel() drops it.
// Errors (database, conversion, text that one byte cannot hold) are thrown;
// windows run their slots through Proteger (db/ErroresBD.h).
#include "db/ColumnaDatos.h"
#include "db/TnxCampo.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class TnxConjuntoDatos : public QObject {
    Q_OBJECT
public:
    enum class Estado { Inactivo, Consulta, Edicion, Insercion };

    explicit TnxConjuntoDatos(const QString &nombre = QString(), QObject *padre = nullptr);
    ~TnxConjuntoDatos() override;

    // The dataset's name ("tBonificaciones"); the access list keys on it.
    const QString &Nombre() const { return m_nombre; }
    void setNombre(const QString &n) { m_nombre = n; }

    // ---- opening
    virtual void Abrir() = 0;
    virtual void Cerrar();
    void Reabrir() { Cerrar(); Abrir(); }
    bool Activo() const { return m_estado != Estado::Inactivo; }
    Estado estado() const { return m_estado; }
    bool Editando() const { return m_estado == Estado::Edicion || m_estado == Estado::Insercion; }
    // False for read-only queries.
    virtual bool Editable() const { return true; }

    // ---- fields
    int NumCampos() const { return int(m_campos.size()); }
    QString NombreCampo(int campo) const { return m_campos.at(size_t(campo)).nombre; }
    TipoCampo Tipo(int campo) const { return m_campos.at(size_t(campo)).tipo; }
    int IndiceCampo(const QString &nombre) const;          // -1 when absent
    bool EsCampoValido(const QString &NombreCampo) const { return IndiceCampo(NombreCampo) >= 0; }
    QStringList NombresCampos() const;
    // A field the user may not change: read-only by itself, or hidden by its
    // access level.
    bool SoloLectura(int campo) const;
    // Kept by name across opens.
    void setSoloLectura(const QString &campo, bool s);
    // A 0/1 flag shown as a check box: SMALLINT fields whose name ends in "_SN"
    // and booleans, unless set otherwise (kept by name across opens).
    bool EsCasilla(int campo) const { return m_campos.at(size_t(campo)).casilla; }
    void setCasilla(const QString &campo, bool c);

    // ---- rows
    int NumFilas() const { return m_filas; }
    int FilaActual() const { return m_actual; }
    bool Vacio() const { return m_filas == 0; }
    // Raw values: null as an invalid QVariant, text QString, dates QDateTime,
    // integers int/qlonglong, the rest double.
    QVariant Valor(int fila, int campo) const;
    QVariant Valor(const QString &campo) const;             // current row
    bool EsNulo(int fila, int campo) const;
    double Doble(int fila, int campo) const;                // 0 when null
    // Changes a value of the current row; the row must be in edit or insert.
    void SetValor(const QString &campo, const QVariant &v);
    void SetValor(int campo, const QVariant &v);

    // ---- moving: a move to another row posts a pending edit first, and the
    // editable dataset commits according to its settings. Return false when
    // the row does not exist.
    bool IrA(int fila);
    bool Primero() { return IrA(0); }
    bool Ultimo() { return IrA(m_filas - 1); }
    bool Siguiente();
    bool Anterior();
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    // Finds the first row whose field equals the value (from row 0); moves
    // there and returns true, or stays and returns false.
    bool Localizar(const QString &campo, const QVariant &valor);

    // ---- editing
    virtual void Edit();
    // A new row before the current one (Insert) or after the last (Append).
    virtual void Insert();
    virtual void Append();
    virtual void Post();
    virtual void Cancel();
    virtual void Delete();

    // ---- field descriptors (made on the first open, before the rows are read)
    TnxListaCampos &nxCampos() { return m_nxCampos; }
    const TnxListaCampos &nxCampos() const { return m_nxCampos; }
    TnxCampo *GetnxCampo(const QString &Campo) { return m_nxCampos.buscar(Campo); }
    const TnxCampo *GetnxCampo(int campo) const { return m_nxCampos.campo(campo); }
    // Sets a field's descriptor; nothing happens when the field has none.
    // AccesoVisualizacion -1 keeps the level. Kinds 1 to 3 get the mask
    // "#,##0"/"#0" + "." + Decimales zeros.
    virtual void SetnxCampo(const QString &Campo, int Tipo, int AccesoVisualizacion,
                            const QString &TextoNoAccesoVisualizacion, double CambioMoneda, int Decimales,
                            bool SeparadorMiles, const QString &TextoFijoAnterior,
                            const QString &TextoFijoPosterior, bool GetText);
    // The display text of a cell by its descriptor; never changes data.
    QString TextoCampo(int fila, int campo) const;
    QString TextoCampo(const QString &campo) const;         // current row

    // ---- events, in the order they happen
    std::function<void(TnxConjuntoDatos &)> AntesDeAbrir;   // descriptors exist: SetnxCampos here
    std::function<void(TnxConjuntoDatos &)> DespuesDeAbrir;
    std::function<void(TnxConjuntoDatos &)> AlNuevoRegistro; // defaults of a new row
    std::function<void(TnxConjuntoDatos &)> AntesDeGrabar;   // may change values; may throw to refuse
    std::function<void(TnxConjuntoDatos &)> DespuesDeGrabar;
    std::function<void(TnxConjuntoDatos &)> AntesDeBorrar;
    std::function<void(TnxConjuntoDatos &)> DespuesDeBorrar;
    std::function<void(TnxConjuntoDatos &)> DespuesDeMoverse;

    // Bytes held by the values (benchmarks).
    qint64 BytesValores() const;

signals:
    // For models: every change of rows is announced before and after.
    void antesDeReiniciar();
    void reiniciado();
    void filaPorInsertar(int fila);
    void filaInsertada(int fila);
    void filaPorBorrar(int fila);
    void filaBorrada(int fila);
    void filaCambiada(int fila);
    void filaActualCambiada(int fila);
    void estadoCambiado();

protected:
    struct CampoDatos {
        QString nombre;
        TipoCampo tipo;
        bool soloLectura = false;
        bool casilla = false;
    };

    // Subclasses fill the fields, then the rows.
    void empezarCarga(const std::vector<CampoDatos> &campos);
    void crearDescriptores();
    ColumnaDatos &columna(int campo) { return m_cols[size_t(campo)]; }
    void terminarCarga();
    void vaciar();

    // Hooks of the rules of each kind of dataset.
    virtual void antesDeEditar() {}
    virtual void antesDeInsertar() {}
    virtual void nuevoRegistro();            // null doubles get 0
    virtual void grabarFila(bool insercion) {}   // write the edit buffer to its store
    virtual void despuesDeGrabar() {}
    virtual void antesDeBorrarFila() {}
    virtual void borrarFila() {}             // remove the current row from its store
    virtual void despuesDeBorrarFila() {}
    virtual void antesDeMoverse() {}
    virtual void alCancelar() {}

    // The edit buffer of the current row.
    QVariant &Buffer(int campo) { return m_buffer[size_t(campo)]; }
    const std::vector<QVariant> &BufferFila() const { return m_buffer; }
    bool Tocado(int campo) const { return m_tocado[size_t(campo)]; }
    QVariant ValorGuardado(int campo) const;   // the stored value of the current row
    void quitarFilaLocal(int fila);            // drops a row from memory only
    // True while Delete() runs (set and reset by Delete itself).
    bool m_borrando = false;

private:
    void insertarFila(int f);
    void entrarEdicion(Estado e);
    void aplicarBuffer();
    void redondearMoneda(int campo);
    void moverA(int fila);
    QString textoPropio(int fila, int campo) const;

    QString m_nombre;
    QHash<QString, bool> m_casillas;      // set by setCasilla, by upper-case name
    QHash<QString, bool> m_soloLectura;   // set by setSoloLectura
    Estado m_estado = Estado::Inactivo;
    std::vector<CampoDatos> m_campos;
    std::vector<ColumnaDatos> m_cols;
    TnxListaCampos m_nxCampos;
    QStringList m_camposDescriptores;
    int m_filas = 0;
    int m_actual = -1;
    bool m_eof = true;
    bool m_bof = true;
    std::vector<QVariant> m_buffer;
    std::vector<bool> m_tocado;
};
