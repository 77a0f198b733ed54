#pragma once
// "Añadir Albaranes" ("Seleccionar Albaranes"): the notes still to collect
// by date, series and customer ranges; the ticked ones go to the pending
// list of the settlement when the window closes.
#include "settlement/DatosLiquidaciones.h"
#include "db/TnxRxMemoryData.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class TLiquidacionEconomica;
class TnxDBEditLookup;
class TnxDBGrid;

class TFormAnadirAlbaranes : public QDialog {
    Q_OBJECT
public:
    TFormAnadirAlbaranes(TLiquidacionEconomica &liquidacion, QWidget *padre = nullptr);

    FiltroAlbaranes Filtro() const;
    // "Actualizar Selección".
    void Actualizar();
    void AlternarMarca(int fila);
    // The ticked rows.
    QVector<FilaAlbaranLiquidacion> Elegidos() const;
    const QVector<FilaAlbaranLiquidacion> &Filas() const { return m_filas; }

    QCheckBox *chFechas = nullptr, *chSeries = nullptr, *chClientes = nullptr;
    QDateEdit *edFechaDesde = nullptr, *edFechaHasta = nullptr;
    TnxDBEditLookup *edSerieDesde = nullptr, *edSerieHasta = nullptr, *edClienteDesde = nullptr, *edClienteHasta = nullptr;
    QPushButton *btActualizar = nullptr, *btAceptar = nullptr, *btCerrar = nullptr;
    TnxDBGrid *rejilla = nullptr;
    QLabel *lbRegistros = nullptr;

private:
    void mostrar();
    TLiquidacionEconomica &m_liq;
    QVector<FilaAlbaranLiquidacion> m_filas;
    TnxRxMemoryData m_lista;
};
