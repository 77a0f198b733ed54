#pragma once
// The confirmation dialog: the question under a blank line, the question
// icon, an optional note, "&Aceptar" (the default) and "&Cancelar". It stays
// above other windows so that a question is never hidden behind them.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TFormConfirmarProceso : public QDialog {
    Q_OBJECT
public:
    explicit TFormConfirmarProceso(QWidget *parent = nullptr);

    static constexpr int kAltoMemo = 75;

    void setTexto(const QString &texto);
    // The note under the question; without one it takes no space.
    void setMemo(const QString &texto);

    QLabel *Icono;
    QLabel *Mensaje;
    QPlainTextEdit *Memo;
    QPushButton *BotonAceptar;
    QPushButton *BotonCancelar;
};
