#pragma once
// The warning dialog: a caption, an icon, the message (read-only, scrolls a
// line per wheel notch) and "&Aceptar", with "&Cancelar" when the caller
// lets the user back out. Only "&Aceptar" accepts; Escape cancels.
#include <QDialog>

class QLabel;
class QPushButton;
class QTextBrowser;

class TFormDialogoAviso : public QDialog {
    Q_OBJECT
public:
    explicit TFormDialogoAviso(QWidget *parent = nullptr);

    void setTexto(const QString &texto);
    // 0 information, 1 warning, 2 error, 3 question.
    void setIcono(int icono);
    void setCancelable(bool cancelable);

    QLabel *Icono;
    QTextBrowser *Mensaje;
    QPushButton *BotonAceptar;
    QPushButton *BotonCancelar;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};
