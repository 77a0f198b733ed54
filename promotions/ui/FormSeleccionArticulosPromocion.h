#pragma once
// "Selección Artículos Promoción": the articles a bulk selection loaded into
// the promoted set, to untick those that stay out. "&Aceptar" asks and keeps
// the ticked ones; closing it any other way empties the set.
#include "promotions/AltaPromocionesAbiertas.h"

#include <QDialog>

class QLabel;
class QTableView;

class TFormSeleccionArticulosPromocion : public QDialog {
    Q_OBJECT
public:
    TFormSeleccionArticulosPromocion(TAltaPromocionesAbiertas &alta, TAltaPromocionesAbiertas::Masiva tipo,
                                     QWidget *padre = nullptr);

    void Aceptar();
    void reject() override;

    QTableView *rejilla = nullptr;
    QLabel *etSeleccionados = nullptr;

private:
    TAltaPromocionesAbiertas &m_alta;
    TAltaPromocionesAbiertas::Masiva m_tipo;
    bool m_terminado = false;
};
