#pragma once
// The grid of the module's windows, over a dataset: its column layout
// (field, width, title) is kept per machine in "Rejillas.ini" in the
// module's folder, one section per grid, saved when the grid loses the
// focus and applied when the dataset opens and when the grid gets the focus.
// Enter and Tab move to the next column and, after the last one, to the
// next row; "." and "," type the decimal sign in number columns.
//
//   TnxDBGrid *g = new TnxDBGrid(this);
//   g->setObjectName("RejillaLineas");            // names its section
//   g->setDataSource(&tLineas);
//   g->setColumnas({{"CODIGO", 70, "Código"}, {"CANTIDAD", 80, "Cantidad"}});
//
// The model reads only the rows on screen and every row has the same
// height, so a grid of 100,000 rows scrolls as lightly as one of ten.
#include <QList>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <bitset>

class ModeloConjuntoDatos;
class TnxConjuntoDatos;

// One entry of a grid's layout.
struct ColumnaRejilla {
    QString campo;
    int ancho = 0;     // pixels; 0: by the field's kind
    QString titulo;    // empty: the field's name
    bool operator==(const ColumnaRejilla &o) const = default;
};

class TnxDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TnxDBGrid(QWidget *padre = nullptr);
    // A grid over a model of its own (a list read a block at a time); the
    // grid owns it, and setDataSource gives it its dataset.
    TnxDBGrid(ModeloConjuntoDatos *modelo, QWidget *padre);
    ~TnxDBGrid() override;

    void setDataSource(TnxConjuntoDatos *datos);
    TnxConjuntoDatos *DataSource() const;
    ModeloConjuntoDatos *Modelo() const { return m_modelo; }

    // The columns shown, in order (empty: every field of the dataset).
    void setColumnas(const QList<ColumnaRejilla> &columnas);
    // The layout shown now, with the widths the user gave the columns.
    QList<ColumnaRejilla> Columnas() const;
    // The first layout the grid had (the column dialog offers it).
    const QList<ColumnaRejilla> &ListaInicial() const { return m_inicial; }

    // ---- settings
    bool GuardarColumnas = true;
    bool FiltrarRejillas = true;
    bool EnterToTab = true;
    bool MoveByRow = true;
    // The layout file in the module's folder, and this grid's section in
    // it (default: the window's object name or class, a dot, the grid's).
    QString Fichero = QStringLiteral("Rejillas.ini");
    void setSeccion(const QString &s) { m_seccion = s; }
    QString Seccion() const;

    // ---- operations
    void GuardarListaColumnas();
    // Applies the saved layout; only while the dataset is open.
    void CargarListaColumnas();
    // Checks the saved section against the grid and replaces it with the
    // current layout when it no longer fits (the dataset gained or lost a
    // column since it was saved). True when the section fits.
    bool Comprobar_rejillas();
    // Remembers the current layout as the initial one, once.
    void CargarListaInicial();
    // Shows only the initial columns at those positions.
    void CambioVisor(int visor, const std::bitset<256> &posiciones);
    int Visor() const { return m_visor; }
    void CambiarDisplayLabel(const QString &Columna, const QString &NuevoDisplayLabel);

    // Widens the columns to their titles and, with contenido, to what their
    // first rows show (never narrower than they are). The grid does it by
    // itself when its columns are set and at its first rows, unless a saved
    // layout gave the widths.
    void AjustarAnchos(bool contenido);
    static constexpr int kFilasMedidas = 50;
    static constexpr int kLetrasMaximas = 45;

    // Moves like Enter: next column, then next row.
    void SiguienteColumna();

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool event(QEvent *e) override;

private:
    void aplicar(const QList<ColumnaRejilla> &columnas);
    void alAbrirDatos();
    int anchoPorDefecto(const QString &campo) const;
    bool esColumnaDecimal(int columna) const;

    ModeloConjuntoDatos *m_modelo;
    QList<ColumnaRejilla> m_columnas;
    QList<ColumnaRejilla> m_inicial;
    QString m_seccion;
    int m_visor = 0;
    bool m_cargada = false;
    bool m_aplicando = false;
    bool m_anchosGuardados = false;
    bool m_anchosPorContenido = false;
};

// The editors of the grid: a line edit for every kind of value, reading and
// writing numbers and dates in the machine's signs, "." and "," typing the
// decimal sign in number columns. Check-box columns toggle in place.
class DelegadoRejilla : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *padre, const QStyleOptionViewItem &o, const QModelIndex &i) const override;
    void setEditorData(QWidget *editor, const QModelIndex &i) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &i) const override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};
