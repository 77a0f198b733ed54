#pragma once
// "Validación EAN" ("Validación de Carga de Albaranes EAN"): the warehouse
// staff scan each delivery note of the load at dispatch and at delivery. A
// scanner is a keyboard that ends each code with Enter; the input keeps the
// focus (but never takes it from a message box). The rules live in
// TValidacionEan.
#include "loads/ValidacionEan.h"
#include "db/TnxRxMemoryData.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TDatos;
class TnxDBGrid;

class TFormValidacionEan : public QDialog {
    Q_OBJECT
public:
    TFormValidacionEan(TDatos &datos, int IdReparto, QWidget *padre = nullptr);
    ~TFormValidacionEan() override;

    TValidacionEan &Validacion() { return m_val; }
    // Enter in the input: the code read.
    void Leer();

    QLabel *lbTitulo = nullptr, *lbReparto = nullptr, *lbRuta = nullptr, *lbDia = nullptr, *lbAgente = nullptr,
           *lbConductor = nullptr;
    QLineEdit *edCodigo = nullptr;
    QListWidget *lsLeidos = nullptr;
    TnxDBGrid *rejilla = nullptr;
    QPushButton *btSalir = nullptr;
    TnxRxMemoryData RxAlbaranes;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void mostrar();

    TValidacionEan m_val;
};
