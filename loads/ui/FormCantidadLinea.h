#pragma once
// "Cambiar la cantidad PEDIDA de la línea del pedido de venta seleccionado.":
// the order and its line, the ordered units (and kilos for two-unit
// articles) and the new figures; "Aceptar" cuts the line and notes in the
// order what was not served. "Cambiar Artículo" replaces the article first.
#include "loads/MantenimientoReparto.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class TFormCantidadLinea : public QDialog {
    Q_OBJECT
public:
    TFormCantidadLinea(TMantenimientoReparto &mant, int IdLinea, QWidget *padre = nullptr);

    // Reads the line again and offers its ordered figures as the new ones.
    void Cargar();
    // "Aceptar": true (and the window closes) when the line was changed.
    bool Aceptar();
    // "Cambiar Artículo": the replacement window; true when it replaced the
    // article. Tests may replace it.
    std::function<bool(int IdLinea)> CambiarArticulo;

    const LineaPedidoCantidad &Linea() const { return m_linea; }
    QLineEdit *edNueva1 = nullptr, *edNueva2 = nullptr;
    QLabel *lbPedido = nullptr, *lbCliente = nullptr, *lbLinea = nullptr, *lbActual = nullptr;
    QPushButton *btAceptar = nullptr, *btCambiarArticulo = nullptr;

private:
    TMantenimientoReparto &m_mant;
    int m_idLinea;
    LineaPedidoCantidad m_linea;
    QLabel *m_etiqueta2 = nullptr;
};
