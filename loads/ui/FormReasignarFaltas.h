#pragma once
// "Reasignar Artículos con Faltas": the stock of one short article shared
// out among the order lines that want it, by hand or with "Reparto
// Automático"; "Aceptar" writes what each line will get and notes in each
// order what it will not.
#include <QDialog>

class QLabel;
class QPushButton;
class TIncidenciasCarga;
class TMantenimientoReparto;
class TnxDBGrid;

class TFormReasignarFaltas : public QDialog {
    Q_OBJECT
public:
    TFormReasignarFaltas(TMantenimientoReparto &mant, TIncidenciasCarga &faltas, int IdArticulo, QWidget *padre = nullptr);

    static bool Reasignar(TMantenimientoReparto &mant, TIncidenciasCarga &faltas, int IdArticulo, QWidget *padre = nullptr);

    void RepartoAutomatico();
    void Aceptar();

    QLabel *lbArticulo = nullptr, *lbUnidadesCaja = nullptr, *lbPedido = nullptr, *lbStock = nullptr;
    QPushButton *btAutomatico = nullptr, *btAceptar = nullptr;
    TnxDBGrid *rejilla = nullptr;

private:
    TMantenimientoReparto &m_mant;
    TIncidenciasCarga &m_faltas;
};
