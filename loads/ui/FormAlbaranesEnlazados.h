#pragma once
// "Albaranes Enlazados": the delivery notes already made from an order, each
// with its tick; "Aceptar" gives the ticked ones the load's number and date
// (driver 0), or in clearing mode takes the load data off them.
#include "loads/MantenimientoReparto.h"
#include "db/TnxRxMemoryData.h"

#include <QDialog>

class QPushButton;
class TnxDBGrid;

class TFormAlbaranesEnlazados : public QDialog {
    Q_OBJECT
public:
    TFormAlbaranesEnlazados(TMantenimientoReparto &mant, const QVector<AlbaranEnlazado> &albaranes, int NumRep,
                            const QDateTime &FechaRep, bool Limpiar, QWidget *padre = nullptr);

    // Shows the window when there are notes; true when "Aceptar" applied it.
    static bool Mostrar(TMantenimientoReparto &mant, const QVector<AlbaranEnlazado> &albaranes, int NumRep,
                        const QDateTime &FechaRep, bool Limpiar, QWidget *padre = nullptr);

    // Ticks or unticks the note of that row.
    void Marcar(int fila, bool si);
    // "&Aceptar".
    void Aceptar();
    QVector<AlbaranEnlazado> Seleccionados() const;

    TnxDBGrid *rejilla = nullptr;
    QPushButton *btAceptar = nullptr;

private:
    TMantenimientoReparto &m_mant;
    QVector<AlbaranEnlazado> m_albaranes;
    TnxRxMemoryData m_lista;
    int m_numRep;
    QDateTime m_fechaRep;
    bool m_limpiar;
};
