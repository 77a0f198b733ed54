#pragma once
// The entry of one open promotion: buy X units among a set of articles, get
// Y units among a set of gifts, either plainly by units or tied to a
// monthly minimum-sales calendar. The promotion row waits in insert state in
// the promotion dataset; the two article sets live in memory until the
// confirmation, which writes the promotion, its article rows and the copies
// for the customers of its promotion group in one unit of work: all of them
// or nothing.
#include <QAbstractTableModel>
#include <QString>
#include <QVariant>
#include <vector>

class TMantenimientoPromociones;
class TnxIBDataSet;

// One article of a promoted or gift set.
struct ArticuloPromocion {
    int Seleccion = 1;       // 1 = chosen
    QString Codigo;
    QString Nombre;
    int Fijo = 0;            // fixed member of the promotion
    int IdArticulo = 0;
};

// A set of articles in memory, with a check column for "Seleccion" and one
// for "Fijo". The counters of the windows are read from it.
class ModeloArticulosPromocion : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Columna { ColSeleccion, ColCodigo, ColNombre, ColFijo, NumColumnas };
    explicit ModeloArticulosPromocion(QObject *padre = nullptr);

    int rowCount(const QModelIndex &padre = QModelIndex()) const override;
    int columnCount(const QModelIndex &padre = QModelIndex()) const override;
    QVariant data(const QModelIndex &i, int rol = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &i, const QVariant &v, int rol = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &i) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;

    const std::vector<ArticuloPromocion> &Filas() const { return m_filas; }
    // False when the article is already in the set.
    bool Anadir(const ArticuloPromocion &a);
    // Appends several at once (a bulk load); those already in are skipped.
    int AnadirVarios(const std::vector<ArticuloPromocion> &a);
    void Eliminar(int fila);
    void Vaciar();
    void QuitarNoSeleccionados();
    bool Contiene(int IdArticulo) const;
    // The rows with "Seleccion" = 1.
    int Seleccionados() const;

signals:
    void seleccionCambiada(int seleccionados);

private:
    std::vector<ArticuloPromocion> m_filas;
};

class TAltaPromocionesAbiertas {
public:
    enum class Modo { Unidades, VentaMinimaMes };
    enum class Masiva { Familia, Fabricante, Gama, Marca };

    explicit TAltaPromocionesAbiertas(TMantenimientoPromociones &man);

    TMantenimientoPromociones &Mantenimiento() { return m_man; }
    TnxIBDataSet &Promocion();
    ModeloArticulosPromocion Promocionados, Regalos;

    // A new open promotion appended to the promotion dataset (the defaults
    // of a new promotion, type "A"), units mode, both panels disabled and
    // both sets empty.
    void Iniciar();

    Modo modo() const { return m_modo; }
    void setModo(Modo m);
    bool PanelesHabilitados() const { return m_paneles; }
    // The rule run on leaving a header field and after choosing a calendar:
    // with code, name, the promotion active and a share not 0, the panels
    // follow X and Y (units) or the calendar (monthly); otherwise they stay
    // as they were.
    void EvaluarHabilitacion();
    // The promoted set takes no more rows while its chosen rows equal X
    // (units mode): X counts units, so a bulk load may still pass it.
    bool PuedeAnadirPromocionado() const;
    // One article chosen in the lookup (id above 0); false when the panel
    // does not take it.
    bool AnadirPromocionado(const QVariant &Id, const QString &Codigo, const QString &Nombre);
    bool AnadirRegalo(const QVariant &Id, const QString &Codigo, const QString &Nombre);

    // Customer and promotion group exclude each other: the inputs of one
    // are enabled only while the other is empty. An empty id clears it.
    void AsignarCliente(const QVariant &Id, const QVariant &Codigo, const QVariant &Nombre);
    void AsignarGrupo(const QVariant &Id, const QVariant &Codigo, const QVariant &Nombre);
    bool ClienteHabilitado() const;
    bool GrupoHabilitado() const;
    // Copies a calendar (id, code, name, twelve flags and twelve amounts)
    // into the promotion; only while it is being inserted (false otherwise,
    // nothing copied).
    bool AsignarCalendario(int IdPromocionesMeses);
    bool TieneCalendario() const;

    // ---- bulk selection of promoted articles
    // Every article of that family, manufacturer, range or brand, by code,
    // chosen and not fixed, added to the promoted set; the number added.
    int CargarSeleccionMasiva(Masiva tipo, int Id);
    // "&Aceptar" of the selection window: asks, then drops the unticked
    // rows (true); a "no" empties the whole set (false).
    bool AceptarSeleccionMasiva(Masiva tipo);
    // The selection window closed without accepting: the set is emptied,
    // articles picked one by one included.
    void CancelarSeleccionMasiva();
    static QString PreguntaSeleccionMasiva(Masiva tipo);
    // The title lines of the selection window: "Promoción: " code - name,
    // and in units mode "Promoción:  " X x Y (empty otherwise).
    QString LineaPromocion();
    QString LineaUnidades();

    // "C&onfirmar Cambios": asks, checks code, name and campaign, then
    // writes everything in one unit of work. True when the promotion was
    // stored; on any failure nothing is, and the promotion stays being
    // inserted with what was typed.
    bool Confirmar();
    // The new promotion's id after a confirmation (0 before).
    int IdPromocionNueva() const { return m_idNueva; }

    // The lookups of the entry window.
    static QString SqlLookupMasiva(Masiva tipo);
    static QString CampoIdMasiva(Masiva tipo);
    static QString SqlLookupCalendarios();

private:
    double x() const;
    double y() const;
    void escribirArticulos(int IdPromocion);
    void copiasGrupo(int IdPromocion);
    void restaurarInsercion(const std::vector<std::pair<QString, QVariant>> &valores);

    TMantenimientoPromociones &m_man;
    Modo m_modo = Modo::Unidades;
    bool m_paneles = false;
    int m_idNueva = 0;
};
