#pragma once
// "Buscar Reparto": loads by state, route, date, warehouses, driver and
// assistants, newest first; "Aceptar" or a double click gives the focused
// load. Opened for settlement, only loaded and settled loads are offered.
#include "loads/BusquedaRepartos.h"

#include <QDialog>
#include <memory>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TDatos;
class TDatosRepartos;
class TnxDBGrid;

class TFormBuscarReparto : public QDialog {
    Q_OBJECT
public:
    TFormBuscarReparto(TDatos &datos, bool ModoLiquidacion, QWidget *padre = nullptr);
    ~TFormBuscarReparto() override;

    // Shows the window modally; the load chosen, or nothing.
    static std::optional<int> BuscarReparto(TDatos &datos, QWidget *padre = nullptr);
    // The same for the economic settlement: loaded and settled loads only.
    static std::optional<int> BuscarRepartoLiquidacion(TDatos &datos, QWidget *padre = nullptr);

    FiltroRepartos Filtro() const;
    void Buscar();
    // " PENDIENTES DE CARGA (n)" (Estado 0) and " CARGADOS (n)" (1): only
    // that state, every other filter back to "Todos", and search.
    void BuscarEstado(int Estado);
    // "Hoy", "Semana", "Mes", "Todo".
    void FijarFechas(int diasAtras);   // < 0: "Todo"
    void ContarEstados();
    // The load of the focused row (0 when none).
    int RepartoEnfocado() const;
    void Aceptar();
    std::optional<int> Resultado() const { return m_resultado; }

    TBusquedaRepartos &Busqueda() { return *m_busqueda; }

    QCheckBox *chPendientes = nullptr, *chCargados = nullptr, *chLiquidados = nullptr;
    QCheckBox *chRutas = nullptr, *chFechas = nullptr, *chOrigen = nullptr, *chDestino = nullptr, *chConductor = nullptr;
    QCheckBox *chAyudante[3] = {};
    QLineEdit *edRutaDesde = nullptr, *edRutaHasta = nullptr, *edOrigen = nullptr, *edDestino = nullptr, *edConductor = nullptr;
    QLineEdit *edAyudante[3] = {};
    QDateEdit *edFechaDesde = nullptr, *edFechaHasta = nullptr;
    QPushButton *btPendientes = nullptr, *btCargados = nullptr, *btBuscar = nullptr, *btAceptar = nullptr;
    QLabel *lbNumero = nullptr;
    TnxDBGrid *rejilla = nullptr;

private:
    std::unique_ptr<TDatosRepartos> m_rep;
    std::unique_ptr<TBusquedaRepartos> m_busqueda;
    bool m_liquidacion;
    std::optional<int> m_resultado;
};
