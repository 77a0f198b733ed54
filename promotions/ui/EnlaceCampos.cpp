/*
 * Ties controls to the fields of a dataset's current row in both directions. Each binding method
 * stores in m_mostrar a function that copies field to control, and the editable ones also connect
 * the control's signal to escribir. Dataset signals lead to mostrar, which runs the stored
 * functions with m_mostrando set; escribir returns while it is set, so showing a value does not
 * write it back. Controls are held as plain pointers and must outlive any further call to mostrar.
 */
#include "promotions/ui/EnlaceCampos.h"
#include "db/ErroresBD.h"
#include "db/TnxConjuntoDatos.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

EnlaceCampos::EnlaceCampos(TnxConjuntoDatos &datos, QObject *padre) : QObject(padre), m_datos(datos)
{
    connect(&datos, &TnxConjuntoDatos::filaActualCambiada, this, [this](int) { mostrar(); });
    connect(&datos, &TnxConjuntoDatos::estadoCambiado, this, [this] { mostrar(); });
    connect(&datos, &TnxConjuntoDatos::reiniciado, this, [this] { mostrar(); });
    connect(&datos, &TnxConjuntoDatos::filaCambiada, this, [this](int) { mostrar(); });
}

void EnlaceCampos::mostrar()
{
    // Showing a field can raise another dataset signal; the nested call is dropped because the
    // outer one is already going through the controls.
    if (m_mostrando)
        return;
    QScopedValueRollback<bool> r(m_mostrando, true);
    for (const auto &f : m_mostrar)
        f();
}

void EnlaceCampos::escribir(const QString &campo, const QVariant &v)
{
    if (m_mostrando)
        return;
    Proteger([&] {
        if (!m_datos.Activo() || !m_datos.EsCampoValido(campo))
            return;
        if (!m_datos.Editando()) {
            if (m_datos.FilaActual() < 0)
                return;
            // Outside edit mode an equal value is ignored, so leaving a control unchanged does not
            // put the row in edit. Once editing, the value is set without this comparison.
            if (m_datos.Valor(campo) == v)
                return;
            m_datos.Edit();
        }
        m_datos.SetValor(campo, v);
    });
}

namespace {
// With no open dataset, no current row or an unknown field, the controls are shown empty or
// unchecked.
bool hay(const TnxConjuntoDatos &d, const QString &campo)
{
    return d.Activo() && d.FilaActual() >= 0 && d.EsCampoValido(campo);
}
}

void EnlaceCampos::texto(QLineEdit *e, const QString &campo)
{
    m_mostrar.push_back([this, e, campo] { e->setText(hay(m_datos, campo) ? m_datos.Valor(campo).toString() : QString()); });
    connect(e, &QLineEdit::editingFinished, this, [this, e, campo] {
        // Qt marks the text as modified when the user types and clears the mark on setText, so
        // passing through the field writes nothing.
        if (e->isModified())
            escribir(campo, e->text());
        // Enter and the later loss of focus both end the editing; clearing the mark keeps the
        // second from writing again.
        e->setModified(false);
    });
}

void EnlaceCampos::mostrarTexto(QLineEdit *e, const QString &campo)
{
    m_mostrar.push_back([this, e, campo] { e->setText(hay(m_datos, campo) ? m_datos.Valor(campo).toString() : QString()); });
}

void EnlaceCampos::notas(QPlainTextEdit *e, const QString &campo)
{
    m_mostrar.push_back([this, e, campo] {
        e->setPlainText(hay(m_datos, campo) ? m_datos.Valor(campo).toString() : QString());
    });
    connect(e, &QPlainTextEdit::textChanged, this, [this, e, campo] {
        // textChanged also comes from setPlainText, so the change counts only with the focus here
        // and no display in progress.
        if (!m_mostrando && e->hasFocus())
            escribir(campo, e->toPlainText());
    });
}

void EnlaceCampos::numero(QLineEdit *e, const QString &campo)
{
    e->setAlignment(Qt::AlignRight);
    e->setProperty("decimal", true);
    m_mostrar.push_back([this, e, campo] { e->setText(hay(m_datos, campo) ? m_datos.TextoCampo(campo) : QString()); });
    connect(e, &QLineEdit::editingFinished, this, [this, e, campo] {
        if (e->isModified())
            escribir(campo, e->text());
        e->setModified(false);
    });
}

void EnlaceCampos::casilla(QCheckBox *c, const QString &campo)
{
    m_mostrar.push_back([this, c, campo] { c->setChecked(hay(m_datos, campo) && m_datos.Valor(campo).toInt() == 1); });
    // clicked is used because setChecked in mostrar raises toggled but not clicked.
    connect(c, &QCheckBox::clicked, this, [this, c, campo](bool marcada) {
        escribir(campo, marcada ? 1 : 0);
        // If the row did not go into edit, the box returns to the field's value instead of keeping
        // the user's mark.
        if (!m_datos.Editando())
            mostrar();
        (void)c;
    });
}

void EnlaceCampos::fecha(QDateEdit *d, const QString &campo)
{
    m_mostrar.push_back([this, d, campo] {
        const QDateTime v = hay(m_datos, campo) ? m_datos.Valor(campo).toDateTime() : QDateTime();
        d->setDate(v.isValid() ? v.date() : d->minimumDate());
    });
    connect(d, &QDateEdit::editingFinished, this, [this, d, campo] {
        const QVariant antes = hay(m_datos, campo) ? m_datos.Valor(campo) : QVariant();
        // Only the day is compared: a field at 14:30 of the day shown is left alone, while another
        // day is written at midnight.
        if (antes.toDateTime().date() != d->date())
            escribir(campo, QDateTime(d->date(), QTime(0, 0)));
    });
}

void EnlaceCampos::etiqueta(QLabel *l, const QString &campo)
{
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_mostrar.push_back([this, l, campo] { l->setText(hay(m_datos, campo) ? m_datos.TextoCampo(campo) : QString()); });
}
