#pragma once
// "  Histórico Artículos Por Cliente": what one customer bought, per article
// and line by line, in a date range (the last 180 days at first), for one
// shipping address or all; and "  Ver Detalle Artículo Por Cliente", the
// lines of one article, from which the monthly litre accumulation opens.
#include "history/DatosHistorico.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDatos;
class TnxDBEditLookup;
class TnxDBGrid;

class TFormHistoricoCliente : public QDialog {
    Q_OBJECT
public:
    // The customer is shown with its code and name (0: none yet).
    TFormHistoricoCliente(TDatos &datos, int IdCliente, QWidget *padre = nullptr);
    ~TFormHistoricoCliente() override;

    THistoricoCliente &historico() { return *m_hist; }
    const FiltroHistorico &Filtro() const { return m_filtro; }
    PaginaHistorico Pagina() const;

    // The controls, for the keyboard and for tests.
    TnxDBEditLookup *edCliente = nullptr;
    TnxDBEditLookup *edDireccion = nullptr;
    QCheckBox *chkTodas = nullptr;
    QDateEdit *edDesde = nullptr;
    QDateEdit *edHasta = nullptr;
    QTabWidget *paginas = nullptr;
    TnxDBGrid *rejProducto = nullptr;
    TnxDBGrid *rejDetalle = nullptr;
    QPushButton *btnVerDetalle = nullptr;
    QLabel *lblTotalPrecio = nullptr;
    QLabel *lblTotalImporte = nullptr;

    // Reloads the current page as the window does on every change.
    void Recargar();
    // "F6  -  Ver Detalle" on the current product row; the detail window
    // opens unless mostrar is false (tests).
    void VerDetalle(bool mostrar = true);

private:
    void alConfirmarCliente();
    void alConfirmarDireccion();
    void refrescarPie();

    TDatos &m_datos;
    std::unique_ptr<THistoricoCliente> m_hist;
    FiltroHistorico m_filtro;
    QLineEdit *m_nombre = nullptr;
    bool m_preparada = false;
};

class TFormDetalleArticuloCliente : public QDialog {
    Q_OBJECT
public:
    TFormDetalleArticuloCliente(THistoricoCliente &hist, const FiltroHistorico &filtro, const QString &CodigoArticulo,
                                const QString &NombreCliente, const QString &TextoArticulo, const QString &TextoFamilia,
                                QWidget *padre = nullptr);

    TnxDBGrid *rejilla = nullptr;
    // "F7  -  Ver Acumulados/Litros" on the current line.
    void VerAcumulados();

private:
    void refrescarPie();

    THistoricoCliente &m_hist;
    FiltroHistorico m_filtro;
    QString m_codigo, m_nombreCliente;
    QList<QLabel *> m_totales;
};

// Registers the history window (id: the customer).
void RegistrarFormHistoricoCliente();
