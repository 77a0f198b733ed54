#pragma once
// " Cambiar Precio Regalos": a new price and discount for every gift of the
// consultation's rows, typed or taken from a tariff, with its progress.
#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class TMantenimientoPromociones;
class TnxDBEditLookup;

class TFormCambiarPrecioRegalos : public QDialog {
    Q_OBJECT
public:
    TFormCambiarPrecioRegalos(TMantenimientoPromociones &man, QWidget *padre = nullptr);

    // "Iniciar Proceso".
    void IniciarProceso();
    // The change was made, every row of it.
    bool Completado() const { return m_completado; }

    QRadioButton *rbManual = nullptr, *rbTarifa = nullptr, *rbTarifaCliente = nullptr, *rbTarifaSeleccionada = nullptr;
    QLineEdit *edPrecio = nullptr, *edDto = nullptr;
    TnxDBEditLookup *edTarifa = nullptr;
    QProgressBar *progreso = nullptr;
    QLabel *etiqueta = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    TMantenimientoPromociones &m_man;
    QVariant m_tarifa;
    bool m_completado = false;
};
