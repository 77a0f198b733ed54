/*
 * Turns typed Spanish figures into the spin box's double and writes the value back through a mask.
 * While the user types, validate judges the text; when editing ends, fixup pulls an out-of-range
 * figure to the nearest limit and valueFromText reads the result by way of Leer. The mask also
 * sets the number of decimals, so the two change together in setMascara.
 */
#include "ui/common/EditorNumero.h"
#include "db/Formatos.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

EditorNumero::EditorNumero(QWidget *padre, int decimales, double maximo) : QDoubleSpinBox(padre)
{
    setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Marks the editor as a number field for the code that handles entry fields by this property.
    setProperty("decimal", true);
    // Text that fixup cannot repair, such as an empty field, goes back to the previous value.
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setRange(-maximo, maximo);
    setMascara(Formatos::MascaraNumero(qMax(0, decimales), true));
}

void EditorNumero::setMascara(const QString &mascara)
{
    // Stored before the calls below, since they may write the text through textFromValue, which
    // reads it.
    m_mascara = mascara;
    const int punto = mascara.indexOf(QLatin1Char('.'));
    // Counts the run of 0 and # after the point: "#,##0.###" gives 3, and a mask without a point
    // gives 0.
    int decimales = 0;
    if (punto >= 0)
        for (int i = punto + 1; i < mascara.size() && (mascara.at(i) == QLatin1Char('0') || mascara.at(i) == QLatin1Char('#')); ++i)
            ++decimales;
    const double v = value();
    setDecimals(decimales);
    setValue(v);
    // The text is written again with the new mask.
    lineEdit()->setText(textFromValue(value()));
}

bool EditorNumero::Leer(const QString &texto, double *valor)
{
    QString t = texto.trimmed();
    // Dots go before the comma becomes a point: "1.234,50" turns into "1234,50", then "1234.50",
    // and reads as 1234.5. A dot is thus never a decimal sign here, and "1.5" reads as 15.
    t.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty())
        return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok && valor)
        *valor = v;
    return ok;
}

QString EditorNumero::textFromValue(double valor) const
{
    return Formatos::FormatoNumero(m_mascara, valor);
}

double EditorNumero::valueFromText(const QString &texto) const
{
    double v = 0;
    // Unreadable text keeps the current value instead of becoming zero.
    return Leer(texto, &v) ? v : value();
}

QValidator::State EditorNumero::validate(QString &texto, int &) const
{
    const QString t = texto.trimmed();
    // Beginnings of a figure that must be let through, or the user could not type "-3" or ",5".
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String(","))
        return QValidator::Intermediate;
    for (const QChar c : t)
        if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char(',') && c != QLatin1Char('-'))
            return QValidator::Invalid;
    if (t.lastIndexOf(QLatin1Char('-')) > 0 || t.count(QLatin1Char(',')) > 1)
        return QValidator::Invalid;
    // No more decimals than the field keeps.
    const int coma = t.indexOf(QLatin1Char(','));
    // With 2 decimals "1,234" is refused: 5 characters, comma at 1, so 5 - 1 - 1 = 3.
    if (coma >= 0 && t.size() - coma - 1 > decimals())
        return QValidator::Invalid;
    double v = 0;
    if (!Leer(t, &v))
        return QValidator::Intermediate;
    // Out of range is only Intermediate, so typing can go on and fixup settles it at the end.
    return v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void EditorNumero::fixup(QString &texto) const
{
    double v = 0;
    if (Leer(texto, &v))
        texto = textFromValue(qBound(minimum(), v, maximum()));
}

void EditorNumero::keyPressEvent(QKeyEvent *e)
{
    // The point of the numeric keypad and the comma both type the decimal
    // comma.
    const QString t = e->text();
    if (t == QLatin1String(".") || t == QLatin1String(",")) {
        // A second comma is let in only when it replaces a selection holding the first. In a field
        // without decimals the key does nothing.
        if (decimals() > 0 && !lineEdit()->text().contains(QLatin1Char(',')))
            lineEdit()->insert(QStringLiteral(","));
        else if (decimals() > 0 && lineEdit()->hasSelectedText() && lineEdit()->selectedText().contains(QLatin1Char(',')))
            lineEdit()->insert(QStringLiteral(","));
        return;
    }
    QDoubleSpinBox::keyPressEvent(e);
}

void EditorNumero::focusInEvent(QFocusEvent *e)
{
    // The selection below waits for the event loop, so a mouse press that brought the focus is
    // handled first and does not clear it.
    QDoubleSpinBox::focusInEvent(e);
    // Typing replaces the figure, as in every field of the module.
    QTimer::singleShot(0, this, [this] { selectAll(); });
}
