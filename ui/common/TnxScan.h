#pragma once
// The search window of the lookup edits: a grid over the lookup's query
// with searches by code (F2), by name (F4), free text (F5) and by any other
// column of the list "Otras Búsquedas por Scan". It is made for one search
// by the lookup edit, which takes the chosen row when it closes with OK.
//
//   TnxScan v(config, padre);
//   v.Iniciar();                      // first search (or none, see below)
//   if (v.exec() == QDialog::Accepted) use v.Datos() at its current row
//
// The wide window (Ventana_Scan_Grande) searches the database with the
// typed text; the narrow one lists every row and only moves to the first
// that starts with the text, unless Funcionamiento_Grande. A wide customer
// or article search opened with an empty text shows no rows until the user
// searches. "%" in the text is the wildcard the window tells its users
// about; every other character, quotes included, is only a letter.
// The rows found are read a block at a time as the grid scrolls down
// (End reads them all); "Nº Reg" shows the count of every row found.
#include "db/busqueda/ConsultaBusqueda.h"
#include "db/busqueda/SqlBusqueda.h"

#include <QDialog>
#include <QHash>
#include <QVariant>
#include <memory>

class FbConexion;
class ModeloConjuntoDatos;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTableView;
class QTimer;

// One column of the search window: "CODIGO@7@Código" (field, width in
// characters, label).
struct ColumnaFormato {
    QString campo;
    int ancho = 10;
    QString etiqueta;
    // Throws ErrorCubalia on a line that is not field@width@label.
    static ColumnaFormato Leer(const QString &linea);
};

// The warehouse and the two sales tariffs a window offers in the search
// window (Usar_Datos_Auxiliares).
struct DatosAuxiliaresScan {
    QString CodigoAlmacen, NombreAlmacen;
    QString CodigoTarifaDefecto, NombreTarifaDefecto;
    QString CodigoTarifaCliente, NombreTarifaCliente;
};

struct ConfiguracionScan {
    QString Sql;
    QHash<QString, QVariant> Parametros;   // by upper-case name
    FbConexion *Conexion = nullptr;        // null: the session's
    QList<ColumnaFormato> Columnas;
    QStringList Origenes;                  // OrigenFormatoCampos
    QString Caption;
    OpcionesBusqueda Opciones;
    int ValorGrupoEmpresas = 0;
    int CaracteresIgnorar = 0;
    bool Grande = true;
    bool FuncionamientoGrande = false;
    bool ControlEnRejilla = false;
    bool ContarRegistros = true;
    QString Texto;
    ModoBusqueda Modo = ModoBusqueda::Codigo;
    DatosAuxiliaresScan Auxiliares;
};

class TnxScan : public QDialog {
    Q_OBJECT
public:
    explicit TnxScan(const ConfiguracionScan &c, QWidget *padre = nullptr);
    ~TnxScan() override;

    // The first search, as the window opens.
    void Iniciar();
    // Searches again with the text of the search box in the current mode.
    void Buscar();
    // F2, F4, F5.
    void CambiarModo(ModoBusqueda m);
    ModoBusqueda Modo() const { return m_modo; }
    // The n-th entry of "Otras Búsquedas por Scan": 0 code, 1 name, any
    // other asks "Cadena a Buscar" and scans that column.
    void BuscarPorColumna(int entrada);
    // Header sort: the grid column's field, ascending or descending.
    void OrdenarPorColumna(int columna, bool descendente);
    // The menu a click on a column title offers (owned by the window).
    QMenu *MenuOrden(int columna);
    // Tariff choice: 0 the default one, 1 the customer's.
    void ElegirTarifa(int indice);

    // The rows read so far (further ones are read as the grid scrolls);
    // on OK its current row is the chosen one.
    TnxConjuntoDatos &Datos() { return *m_datos; }
    // The rows the search found: the count "Nº Reg" shows (taken now if
    // it is still to come), or, when the window does not count, the rows
    // read so far.
    int FilasMostradas();
    // Reads the rows still to read (End in the grid does).
    void LeerTodas();
    // The window's width as its columns ask for it.
    static int AnchoVentana(const QList<ColumnaFormato> &columnas, bool conTarifa);

    QLineEdit *TextoBusqueda = nullptr;
    QTableView *Rejilla = nullptr;
    QLabel *Contador = nullptr;
    QLabel *Comodin = nullptr;
    QCheckBox *DesactivarAutoscan = nullptr;
    QCheckBox *VerDescatalogados = nullptr;
    QListWidget *OtrasBusquedas = nullptr;
    QPushButton *BotonF2 = nullptr, *BotonF4 = nullptr, *BotonF5 = nullptr, *BotonF6 = nullptr;
    QPushButton *BotonAceptar = nullptr, *BotonCancelar = nullptr;
    QLabel *Almacen = nullptr;
    QComboBox *Tarifa = nullptr;

signals:
    // F6: quick creation or stock view, handled by the window that owns
    // the lookup, with the search text and the code of the current row.
    void F6(const QString &texto, const QVariant &codigo);

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void construir();
    void ponerTitulo();
    void alEditarTexto(const QString &t);
    void posicionar(const QString &t);
    int campoBusqueda() const;
    bool filtraPorTexto() const;
    bool ocultarDescatalogados() const;
    void prepararCampos(TnxConjuntoDatos &d);
    void mostrarContador();
    // Reads up to `maximo` more rows (every one left when negative).
    void leerMas(int maximo);
    // The count of a search larger than its first block, asked right after
    // the rows are on show.
    void contar();

    ConfiguracionScan m_c;
    SqlBusqueda m_sql;
    std::unique_ptr<ConsultaBusqueda> m_datos;
    ModeloConjuntoDatos *m_modelo = nullptr;
    ModoBusqueda m_modo = ModoBusqueda::Codigo;
    QString m_columnaScan;       // other-column scan: its expression
    int m_campoScan = -1;        // ... and its grid column
    int m_ordenColumna = 0;      // header sort: column of the select list
    bool m_ordenDescendente = false;
    bool m_autoscanSuspendido = false;
    bool m_mostrado = false;
    bool m_hayDescatalogado = false;
    bool m_sinFilas = true;
    int m_encontradas = -1;      // rows found by the count; -1 not counted
    QString m_conteo;            // the count still to take
    QTimer *m_temporizadorConteo = nullptr;
};
