#pragma once
// Numbers and dates as the operator files carry them. Each export window
// owns one formatter with its operator's decimal separator and hands it to
// its grids and to its writers: nothing here reads or changes a
// process-wide locale, so a window's separator can never leak into another
// window, also after an error.
//
// Numbers start from their 15-significant-digit decimal text in fixed
// notation (what the program has always written: 2.3*7/100 is "0.161",
// ten additions of 0.1 are "1"), never from the shortest round-trip text.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// Date forms of the layouts (QDate::toString patterns, C locale).
namespace FormaFecha {
inline const QString DMA = QStringLiteral("dd/MM/yyyy");
inline const QString Compacta = QStringLiteral("yyyyMMdd");       // FechaCompacta
inline const QString DMACompacta = QStringLiteral("ddMMyyyy");
inline const QString AMDSinCeros = QStringLiteral("yyyy-M-d");    // file names of some layouts
}

class FormateadorExportacion {
public:
    explicit FormateadorExportacion(QChar separadorDecimal = QLatin1Char(','));

    QChar Separador() const { return m_sep; }

    // The 15-significant-digit text in fixed notation with this separator,
    // no thousands separator, no trailing zeros ("-1234,56789", "0,161",
    // "1", "0,0000001"). Not a number raises ErrorCubalia.
    QString Texto(double v) const;
    // The same with '.' whatever the separator.
    static QString Texto15(double v);

    // The number pieces: the integer part without sign and the first n
    // decimals of the same text, filled with '0' (2.5, 5 -> "2", "50000";
    // ten additions of 0.1, 3 -> "1", "000").
    struct Piezas {
        QString Entera;
        QString Decimales;
    };
    static Piezas PiezasNumero(double v, int n);

    // Exactly `decimales` decimals, rounded half away from zero on the
    // decimal text (12.25 -> "12,3" with 1; 1.005 -> "1,01" with 2), with
    // this separator; a result of zero carries no sign.
    QString Fijo(double v, int decimales) const;
    // The same digits without separator ("1,5" with 3 -> "1500").
    static QString SinSeparador(double v, int decimales);

    // The date part only, in one of the FormaFecha forms; empty for a null
    // or invalid date.
    static QString Fecha(const QDateTime &f, const QString &forma);
    static QString Fecha(const QDate &f, const QString &forma);

    // A value as the grids show it in a file: numbers by Texto, integers as
    // they are, dates dd/mm/yyyy, text unchanged, null empty.
    QString Valor(const QVariant &v) const;

private:
    static QString fijoPunto(double v, int decimales);
    QChar m_sep;
};
