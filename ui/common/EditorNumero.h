#pragma once
// The number field of every window: Spanish figures whatever the machine's
// language ("1.234,50": decimal comma, thousands dot), written with the
// field's mask (its decimals, never a tail of zeros beyond them), read back
// the Spanish way; "." and "," both type the decimal comma. No arrows: a
// figure is typed.
//
//   auto *e = new EditorNumero(padre, 2);            // "#,##0.00"
//   e->setMascara(QStringLiteral("#,##0.###"));      // a field's own mask
#include <QDoubleSpinBox>

class EditorNumero : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit EditorNumero(QWidget *padre = nullptr, int decimales = 2, double maximo = 999999999.99);

    // The mask the value is written with; its decimals are the field's.
    void setMascara(const QString &mascara);
    QString Mascara() const { return m_mascara; }

    // A figure typed the Spanish way ("1.234,5", "1234,5", "-3"); the dots
    // of the thousands are skipped. False when it is not a figure.
    static bool Leer(const QString &texto, double *valor);

    QString textFromValue(double valor) const override;
    double valueFromText(const QString &texto) const override;
    QValidator::State validate(QString &texto, int &posicion) const override;
    void fixup(QString &texto) const override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;

private:
    QString m_mascara;
};
