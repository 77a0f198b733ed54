#pragma once
// The two-level error dialog: a short message beside the error icon and the
// details below it. It opens with the details shown; "D&etalles" folds them
// away and back. Only "&Aceptar" accepts; Escape closes.
#include <QDialog>

class QLabel;
class QPushButton;
class QTextBrowser;

class TFormDialogoAvisoError : public QDialog {
    Q_OBJECT
public:
    explicit TFormDialogoAvisoError(QWidget *parent = nullptr);

    static constexpr int kAltoExpandido = 400;
    static constexpr int kAltoDetalles = 220;
    static constexpr int kAltoCompacto = 160;

    void setMensajes(const QString &corto, const QString &largo);
    void setDetallesVisibles(bool visibles);
    bool detallesVisibles() const;

    QLabel *Icono;
    QLabel *fMensajeCorto;
    QTextBrowser *fMensajeLargo;
    QPushButton *BotonDetalles;
    QPushButton *BotonAceptar;
};
