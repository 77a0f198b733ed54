#pragma once
// The lookup edit: wherever the user types the code of a customer, article,
// route, agent, series or warehouse. The user types a code and leaves the
// field, and the control finds the record and tells the window
// (OnConfirmarCambios); or presses F2 (by code), F4 (by name), F5 (free
// text) or the button and picks the record in the search window (TnxScan).
//
//   TnxDBEditLookup *e = new TnxDBEditLookup(this);
//   ConfigurarLookup(*e, TablaLookup::Clientes);     // or SQL + FormatoCampos by hand
//   connect(e, &TnxDBEditLookup::OnConfirmarCambios, this, [=] {
//       idCliente = e->Resultado().Valor("IDCLIENTES");
//   });
//   AsignarEmpresaLookups(this);                      // when the window is shown
//
// The query names the code in its first column and the name in its second;
// the chosen row (every column) is in Resultado() while OnConfirmarCambios
// runs. A code that matches nothing stays as typed and raises no event;
// bound to a field, the field still receives it, so the owning window
// checks its own data before saving.
//
// The typed text only ever reaches the database as a parameter, compared
// as letters ("%", "_" and quotes included), case ignored (accented
// capitals too: "águila" finds "ÁGUILA", "aguila" does not).
#include "db/busqueda/SqlBusqueda.h"
#include "db/busqueda/TablasLookup.h"
#include "ui/common/TnxScan.h"
#include "db/TnxRxMemoryData.h"

#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>

class ConsultaBusqueda;
class FbConexion;
class QLabel;
class QToolButton;
class TnxConjuntoDatos;

class TnxDBEditLookup : public QLineEdit {
    Q_OBJECT
public:
    explicit TnxDBEditLookup(QWidget *padre = nullptr);
    ~TnxDBEditLookup() override;

    // ---- query
    // Setting the query keeps the parameter values already given.
    void setSQL(const QString &sql);
    const QString &SQL() const { return m_sql; }
    void setParametrosSQL(const QHash<QString, QVariant> &valores);
    // Gives a value to a parameter of the query; a name the query does not
    // have shows "Error en ParamByName" and returns false.
    bool ParamByName(const QString &Nombre, const QVariant &Valor);
    QVariant ParamByName(const QString &Nombre) const;
    // The connection (null: the session's).
    void setDataBase(FbConexion *c) { m_conexion = c; }

    // ---- search window
    void setFormatoCampos(const QStringList &lineas);
    const QList<ColumnaFormato> &FormatoCampos() const { return m_columnas; }
    void setOrigenFormatoCampos(const QStringList &lineas);
    const QStringList &OrigenFormatoCampos() const { return m_origenes; }
    QString Caption_Ventana;

    // ---- behaviour
    void setOpcionesBusqueda(OpcionesBusqueda o) { m_opciones = NormalizarOpciones(o); }
    OpcionesBusqueda Opciones() const { return m_opciones; }
    int ValorGrupoEmpresas = 0;
    bool AutoScan = false;
    int Caracteres_Ignorar_Busqueda_F2 = 0;
    bool Ventana_Scan_Grande = true;
    bool Funcionamiento_Grande = false;
    bool Control_En_Rejilla = false;
    bool Contar_Registros_Seleccion = true;
    DatosAuxiliaresScan DatosAuxiliares;

    // ---- labels shown red and bold while the control has the focus
    void setEtiquetas(QLabel *Etiqueta, QLabel *Etiqueta1 = nullptr, QLabel *Etiqueta2 = nullptr);

    // ---- binding to a field of a dataset
    void setDataSource(TnxConjuntoDatos *datos, const QString &DataField);
    TnxConjuntoDatos *DataSource() const { return m_origen; }
    const QString &DataField() const { return m_campo; }

    // ---- button
    QToolButton *Boton() const { return m_boton; }
    void setVisibleButton(bool v);
    void setWidthButton(int ancho);

    // ---- result: a copy of the chosen row
    TnxRxMemoryData &Resultado() { return m_resultado; }

    // Validates a text without the search window: finds the row whose code
    // equals it (case ignored), or with Primero/Ultimo the first/last row
    // whose code starts with it. Found: the row goes into Resultado(), the
    // text becomes its code, a bound field in edit receives it and, with
    // Ejecutar_ConfirmarCambios, OnConfirmarCambios is raised and the result
    // closed. Returns whether a row was found.
    bool CargarDataSetResultadoSinVentana(const QString &TextoBusqueda, bool Ejecutar_ConfirmarCambios,
                                          bool Primero = false, bool Ultimo = false);
    // Opens the search window; true when a row was chosen (the text, the
    // result and the bound field then hold it and OnConfirmarCambios ran).
    bool AbrirBusqueda(ModoBusqueda modo);

    // The window configuration a search uses (tests and the benchmark).
    ConfiguracionScan ConfiguracionVentana(ModoBusqueda modo) const;

signals:
    void OnConfirmarCambios();
    void OnButtonClick();
    // F6 in the search window: quick creation or stock view.
    void OnF6(TnxScan *ventana, const QString &texto, const QVariant &codigo);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    bool operativo() const;
    void resaltarEtiquetas(bool si);
    void validarAlSalir();
    void copiarFila(TnxConjuntoDatos &d, int fila);
    void escribirCampo();
    bool campoEscribible() const;
    void autocompletar();
    void refrescarDesdeCampo();
    void colocarBoton();
    // Opens the lookup's query on the rows whose code matches the pattern.
    void abrirPorCodigo(ConsultaBusqueda &q, const QString &patron, bool soloPrimera) const;

    QString m_sql;
    QHash<QString, QVariant> m_parametros;
    FbConexion *m_conexion = nullptr;
    QList<ColumnaFormato> m_columnas;
    QStringList m_origenes;
    OpcionesBusqueda m_opciones;
    QPointer<QLabel> m_etiquetas[3];
    QPointer<TnxConjuntoDatos> m_origen;
    QString m_campo;
    QToolButton *m_boton = nullptr;
    TnxRxMemoryData m_resultado;
    bool m_filaElegida = false;
    bool m_validando = false;
    bool m_buscando = false;
};

// Every lookup edit of a window filters by the current company: by the
// company group when it filters by group, else by the company.
void AsignarEmpresaLookups(QWidget *ventana);

// The lookups of the master tables, configured alike everywhere.
void ConfigurarLookup(TnxDBEditLookup &e, TablaLookup tabla);
