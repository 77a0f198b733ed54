#pragma once
// The record fields of a window bound to the current row of a dataset:
// each control shows its field when the row, its state or the dataset
// change, and what the user types goes into the row (putting it in edit
// first, as the module's data controls always have).
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TnxConjuntoDatos;

class EnlaceCampos : public QObject {
    Q_OBJECT
public:
    EnlaceCampos(TnxConjuntoDatos &datos, QObject *padre);

    void texto(QLineEdit *e, const QString &campo);
    void notas(QPlainTextEdit *e, const QString &campo);
    // Numbers are typed the Spanish way and shown with the field's format.
    void numero(QLineEdit *e, const QString &campo);
    void casilla(QCheckBox *c, const QString &campo);
    void fecha(QDateEdit *d, const QString &campo);
    // Shown only: a lookup's code (the lookup writes the row itself) and
    // the totals.
    void mostrarTexto(QLineEdit *e, const QString &campo);
    void etiqueta(QLabel *l, const QString &campo);

    void mostrar();
    // False (nothing written) while the fields are being shown.
    bool mostrando() const { return m_mostrando; }

private:
    void escribir(const QString &campo, const QVariant &v);

    TnxConjuntoDatos &m_datos;
    std::vector<std::function<void()>> m_mostrar;
    bool m_mostrando = false;
};
