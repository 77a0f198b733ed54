#pragma once
// "Información de Bonificaciones, Promociones y Datos de la Competencia del
// Cliente": one customer's bonus rules and promotions, read only, and its
// competitor data, which the user edits in place. A pending edit is written
// when the page changes, when another customer is chosen (to the customer it
// was typed for) and when the window closes.
#include "history/DatosInformacionCliente.h"

#include <QColor>
#include <QDialog>
#include <QHash>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class TDatos;
class TnxDBEditLookup;
class TnxDBGrid;

class TFormInformacionCliente : public QDialog {
    Q_OBJECT
public:
    explicit TFormInformacionCliente(TDatos &datos, QWidget *padre = nullptr);
    ~TFormInformacionCliente() override;

    // The customer to show (0: none, the window stays empty).
    void Inicializar(int Id);

    TDatosInformacionCliente &informacion() { return *m_info; }
    TnxDBEditLookup *edCliente = nullptr;
    QTabWidget *paginas = nullptr;
    TnxDBGrid *rejBonificaciones = nullptr;
    TnxDBGrid *rejPromociones = nullptr;
    TnxDBGrid *rejFichaPromociones = nullptr;
    TnxDBGrid *rejRegalos = nullptr;
    // The competitor controls by column.
    QHash<QString, QComboBox *> combos;
    QHash<QString, QCheckBox *> casillas;
    QColor Colores[3] = {QColor(0x9B, 0xFF, 0xFF), QColor(0x80, 0xFF, 0x80), QColor(0xFF, 0x93, 0x93)};

    void done(int r) override;

private:
    void alConfirmarCliente();
    QWidget *crearPaginaBonificaciones();
    QWidget *crearPaginaPromociones();
    QWidget *crearPaginaCompetencia();
    void escribir(const QString &columna, const QVariant &valor);
    void mostrarCompetencia();
    void pintarCombo(QComboBox *c);
    void alCambiarPromocion();

    TDatos &m_datos;
    std::unique_ptr<TDatosInformacionCliente> m_info;
    QLineEdit *m_nombre = nullptr;
    QLineEdit *m_articuloPromocionado = nullptr;
    QLineEdit *m_cantidadCajas = nullptr;
    QCheckBox *m_proporcional = nullptr;
    bool m_cargando = false;
    QVariant m_promocionActual;
};

// Registers the window of the direct jump 6 (id: the customer).
void RegistrarFormInformacionCliente();
