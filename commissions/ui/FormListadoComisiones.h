#pragma once
// "Listado de Liquidación de Comisiones a Repartidores": the selection, the
// listing with its two-row grouped grid, print and spreadsheet. The rules
// live in TListadoComisiones.
#include "commissions/ListadoComisiones.h"

#include "ui/common/CajaPeriodo.h"

#include <QDialog>
#include <functional>
#include <memory>

class CabeceraAgrupada;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TDatos;
class TnxDBEditLookup;
class TnxDBGrid;

class TFormListadoComisiones : public QDialog {
    Q_OBJECT
public:
    explicit TFormListadoComisiones(TDatos &datos, QWidget *padre = nullptr);
    ~TFormListadoComisiones() override;

    TListadoComisiones &Listado() { return *m_lis; }
    SeleccionListadoComisiones Seleccion() const;

    // "  OBTENER EL LISTADO": lists and, when it worked, opens the print
    // window; after an error nothing is printed.
    bool ObtenerListado();
    void Imprimir();

    // The print window for type 8860; tests replace it.
    std::function<void()> AbrirImpresion;

    struct Rango {
        TnxDBEditLookup *desde = nullptr, *hasta = nullptr;
        QCheckBox *todos = nullptr;
        QString nombreDesde, nombreHasta;
    };
    Rango Repartidores, Rutas;
    QSpinBox *Anio = nullptr;
    QComboBox *Orden = nullptr, *Mes = nullptr, *Trimestre = nullptr, *Semestre = nullptr;
    QCheckBox *TodoElAnio = nullptr;
    QRadioButton *RMes = nullptr, *RTrimestre = nullptr, *RSemestre = nullptr, *REspecificar = nullptr;
    QDateEdit *EspDesde = nullptr, *EspHasta = nullptr;
    QTabWidget *Paginas = nullptr;
    TnxDBGrid *Rejilla = nullptr;
    CabeceraAgrupada *Cabecera = nullptr;
    QLabel *EtiquetaOrden = nullptr;

protected:
    void done(int r) override;

private:
    CajaPeriodo m_periodo;
    void construir();
    void construirDetalle();
    void activarPeriodo();

    TDatos &m_datos;
    std::unique_ptr<TDatosComisiones> m_com;
    std::unique_ptr<TListadoComisiones> m_lis;
    QWidget *m_espera = nullptr;
    bool m_abriendo = false;
};

void RegistrarFormListadoComisiones();
