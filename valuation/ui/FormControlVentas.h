#pragma once
// "Listados de control de Ventas, Promociones y Bonificaciones": a
// manufacturer's consumption rows and customers of a period, as the Damm
// procedures give them, with "Informes de control" printing listings 1 to 4
// for the same manufacturer, dates and period code (no national filter).
#include "valuation/DatosValoracion.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class TnxDBEditLookup;
class TnxDBGrid;
class TnxRxMemoryData;

class TFormControlVentas : public QDialog {
    Q_OBJECT
public:
    explicit TFormControlVentas(TDatos &datos, QWidget *padre = nullptr);
    ~TFormControlVentas() override;

    TDatosValoracion &Valoracion() { return m_valoracion; }
    // "Preparar Datos" for the chosen manufacturer (0 before one is chosen).
    void PrepararDatos();
    // The request "Informes de control" prints with.
    PeticionValoracion Peticion() const;
    int IdFabricante() const { return m_idFabricante; }
    void FijarFabricante(int Id, const QString &Nombre);
    // A click on a sales column title: the sort question, then the order.
    void OrdenarPorColumna(int seccion);

    TnxDBEditLookup *edFabricante = nullptr;
    QLabel *lbNombreFabricante = nullptr, *lbSumas = nullptr;
    QDateEdit *deDesde = nullptr, *deHasta = nullptr;
    QComboBox *cbPeriodicidad = nullptr;
    QPushButton *btPreparar = nullptr, *btInformes = nullptr, *btCerrar = nullptr;
    TnxDBGrid *grVentas = nullptr, *grClientes = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    // Leaving "Fabricante" empty opens the code search, as F2 does.
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void mostrarVentas();
    void mostrarClientes();

    TDatosValoracion m_valoracion;
    std::unique_ptr<TnxRxMemoryData> m_ventas, m_clientes;
    int m_idFabricante = 0;
    bool m_mostrada = false;
};

// Registers the window under ClavesVentana::ControlVentas.
void RegistrarFormControlVentas();
