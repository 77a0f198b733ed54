#pragma once
// "  Cambio Artículo": the order line's article is replaced by one chosen
// from a list filtered by family, brand, range, manufacturer and supplier
// codes and a text; the price is the customer's for the new article.
#include "loads/MantenimientoReparto.h"
#include "db/TnxRxMemoryData.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TnxDBGrid;

class TFormCambioArticulo : public QDialog {
    Q_OBJECT
public:
    TFormCambioArticulo(TMantenimientoReparto &mant, int IdLinea, QWidget *padre = nullptr);

    // Shows it modally; true when the article was replaced.
    static bool Cambiar(TMantenimientoReparto &mant, int IdLinea, QWidget *padre = nullptr);

    FiltroArticulos Filtro() const;
    // "Aplicar Selección".
    void AplicarSeleccion();
    // "Cambiar Artículo" with the focused article; true when replaced.
    bool CambiarArticulo();
    void EnfocarArticulo(int IdArticulo);

    QLineEdit *edDesde[5] = {}, *edHasta[5] = {};   // family, brand, range, manufacturer, supplier
    QLineEdit *edTexto = nullptr;
    QLabel *lbPedido = nullptr, *lbArticulo = nullptr;
    QPushButton *btAplicar = nullptr, *btCambiar = nullptr;
    TnxDBGrid *rejilla = nullptr;

private:
    TMantenimientoReparto &m_mant;
    int m_idLinea;
    TnxRxMemoryData m_articulos;
};
