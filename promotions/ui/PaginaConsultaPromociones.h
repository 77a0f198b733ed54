#pragma once
// The page "   Consultar" of the promotion windows: filters by campaign,
// customer or article codes, start and end dates and state, the grid of
// what they find (sorted by its column titles, exported to Excel). The
// quantity-promotion window adds the gifts; the open-promotion window looks
// at every type, without gifts.
#include "promotions/MantenimientoPromociones.h"

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TnxDBEditLookup;
class TnxDBGrid;

class PaginaConsultaPromociones : public QWidget {
    Q_OBJECT
public:
    // ConRegalos: the gift columns and the "Artículo Regalado" choice.
    PaginaConsultaPromociones(TMantenimientoPromociones &man, bool ConRegalos, QWidget *padre);

    // What the filters say now.
    FiltroConsultaPromociones Filtro() const;

    TnxDBGrid *rejilla = nullptr;
    TnxDBEditLookup *edCampania = nullptr;
    QCheckBox *chkTodasCampanias = nullptr, *chkSoloActivas = nullptr, *chkTodasInicio = nullptr, *chkTodasFin = nullptr;
    QLineEdit *edDesde = nullptr, *edHasta = nullptr;
    QRadioButton *rbTodas = nullptr, *rbGenericas = nullptr, *rbCliente = nullptr, *rbPromocionado = nullptr,
                 *rbRegalado = nullptr;
    QDateEdit *edInicioDesde = nullptr, *edInicioHasta = nullptr, *edFinDesde = nullptr, *edFinHasta = nullptr;
    QPushButton *btnAplicar = nullptr, *btnExcel = nullptr;
    // The row of buttons, for a window's own ones.
    QHBoxLayout *filaBotones = nullptr;

signals:
    void aplicar();
    void filaElegida(int fila);

private:
    TMantenimientoPromociones &m_man;
    bool m_conRegalos;
};
