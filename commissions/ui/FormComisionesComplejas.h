#pragma once
// "Comisiones Complejas de Agentes": the delivery persons with rules, one
// person's rules with their fields, and the consultation by code ranges with
// its title sort, print and spreadsheet. The rules live in TDatosComisiones;
// this window shows them.
#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class TDatos;
class TDatosComisiones;
class TnxDBEditLookup;
class TnxDBGrid;

class TFormComisionesComplejas : public QDialog {
    Q_OBJECT
public:
    // IdBuscar: the person the host asked for (0: every person).
    TFormComisionesComplejas(TDatos &datos, int IdBuscar, QWidget *padre = nullptr);
    ~TFormComisionesComplejas() override;

    TDatosComisiones &Datos() { return *m_com; }

    // The actions of the window, reachable from tests.
    void Anadir();
    void Editar();
    void Confirmar();
    void Cancelar();
    void Borrar();
    void Actualizar();
    void CambiarAgente(int IdAgente);     // a move in the left list
    void MarcarTodos(bool todos);
    void AplicarConsulta();
    void OrdenarPorColumna(int columna);  // a click on a consultation title
    void IrAFicha(int filaConsulta);      // a double click on the consultation
    void Imprimir();

    // The print window for type 8870; tests replace it.
    std::function<void()> AbrirImpresion;

    TnxDBEditLookup *edRepartidorBuscar = nullptr, *edRepartidor = nullptr, *edPerfil = nullptr;
    TnxDBEditLookup *edAgenteDesde = nullptr, *edAgenteHasta = nullptr, *edPerfilDesde = nullptr, *edPerfilHasta = nullptr;
    QCheckBox *chkTodos = nullptr, *chkTodosAgentes = nullptr, *chkTodosPerfiles = nullptr;
    TnxDBGrid *rejillaAgentes = nullptr, *rejillaReglas = nullptr, *rejillaConsulta = nullptr;
    QTabWidget *paginas = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void construir();
    void construirConsulta();
    void mostrarRegla();
    void escribir(const QString &campo, const QVariant &v);
    void ayuda();

    TDatos &m_datos;
    std::unique_ptr<TDatosComisiones> m_com;
    int m_idBuscar = 0;
    bool m_mostrando = false;
    QLineEdit *m_numero = nullptr;
    QLabel *m_nombreBuscar = nullptr, *m_etiquetaCalculo = nullptr;
    QDoubleSpinBox *m_desde = nullptr, *m_hasta = nullptr, *m_valor = nullptr;
    QComboBox *m_tipoCalculo = nullptr, *m_tipoArticulo = nullptr;
    QCheckBox *m_activa = nullptr;
    QLineEdit *m_inicio = nullptr, *m_fin = nullptr;
};

// Registers the window under its key (tile and the host's jump 3).
void RegistrarFormComisionesComplejas();
