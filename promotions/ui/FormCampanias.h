#pragma once
// "Campañas": the campaign file with the six totals of each campaign and
// their regeneration from the sales the promotions took part in.
#include <QDialog>

class EnlaceCampos;
class QLineEdit;
class TMantenimientoPromociones;
class TnxDBGrid;

class TFormCampanias : public QDialog {
    Q_OBJECT
public:
    TFormCampanias(TMantenimientoPromociones &man, QWidget *padre = nullptr);

    void Anadir();
    void Borrar();
    void Editar();
    void Confirmar();
    void Cancelar();
    void Actualizar();
    // Recomputes the current campaign's totals and shows them.
    void RegenerarEstadisticas();

    TnxDBGrid *rejilla = nullptr;
    QLineEdit *edCodigo = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void ayuda();
    TMantenimientoPromociones &m_man;
    EnlaceCampos *m_enlace = nullptr;
};
