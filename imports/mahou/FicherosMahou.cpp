/*
 * Turns the two fixed-width text files into lists of header and line records, in three layers:
 * LeerLineas splits and decodes the bytes, Campos cuts one field out of a record, and the
 * conversion functions turn its text into a number, an amount, an integer or a date. A value that
 * fails in any of them raises ErrorFicheroMahou, which passes straight through the two record
 * readers. Their result lists are local, so a caller gets the whole list or nothing. No state is
 * kept between calls.
 */
#include "imports/mahou/FicherosMahou.h"
#include "core/TextoLatin1.h"
#include "imports/mahou/MensajesImportacion.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace FicherosMahou {
namespace {
// Blanks inside the value go too, not just those around it, so a sign set apart from its digits
// still converts: "-   12" becomes "-12".
QString sinEspacios(const QString &v)
{
    QString r = v;
    r.remove(QLatin1Char(' '));
    return r;
}

// Takes the value as it was cut, blanks included, so the message shows what stands in the file. As
// it never returns, the code after a failed check can count on a converted value.
[[noreturn]] void noValido(const QString &valor, const QString &donde)
{
    throw ErrorFicheroMahou(donde + QStringLiteral(": el valor «") + valor + QStringLiteral("» no es válido."));
}

// Compares with '0' to '9' instead of asking Unicode, which also counts the digits of other
// scripts. An empty text is refused, so a lone sign does not pass as an amount in Importe.
bool soloDigitos(const QString &t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Sign, digits, at most one decimal sign ('.' or ','), digits; at least one
// digit in all.
bool decimal(const QString &t, double *v)
{
    // The copy without its sign serves only for the count; the conversion further down works on t,
    // sign included. A second sign, as in "--5", is still in the copy and is refused.
    QString s = t;
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+')))
        s.remove(0, 1);
    int separadores = 0, digitos = 0;
    for (QChar c : s) {
        if (c == QLatin1Char('.') || c == QLatin1Char(','))
            ++separadores;
        else if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digitos;
        else
            return false;
    }
    // "1.234,50" has two separators and is refused, because thousands marks are not part of the
    // format. A lone "," has no digits and is refused too.
    if (separadores > 1 || digitos == 0)
        return false;
    QString c = t;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    *v = c.toDouble(&ok);   // QString::toDouble reads the C notation, whatever the locale
    return ok;
}
}

// For fields without implied decimals: "  12,50" gives 12.5, while "0012" is 12 and not 0.12.
double Numero(const QString &valor, const QString &donde)
{
    const QString t = sinEspacios(valor);
    if (t.isEmpty())
        return 0;
    double v = 0;
    if (!decimal(t, &v))
        noValido(valor, donde);
    return v;
}

// Example with three implied decimals: "-0001050" loses its sign, 1050 is divided by 1000, and the
// result is -1.05.
double Importe(const QString &valor, int decimales, const QString &donde)
{
    const QString t = sinEspacios(valor);
    if (t.isEmpty())
        return 0;
    // A written separator overrides the implied decimals, so "1,5" is 1.5 whether decimales is 2
    // or 3.
    if (t.contains(QLatin1Char('.')) || t.contains(QLatin1Char(',')))
        return Numero(valor, donde);
    QString digitos = t;
    const bool negativo = digitos.startsWith(QLatin1Char('-'));
    if (negativo || digitos.startsWith(QLatin1Char('+')))
        digitos.remove(0, 1);
    if (!soloDigitos(digitos))
        noValido(valor, donde);
    const double v = digitos.toDouble() / std::pow(10.0, decimales);
    return negativo ? -v : v;
}

// Whole numbers only: "007" is 7, but "3.0" is refused even though its value is whole. A number
// beyond the range of int fails in toInt and is refused as well.
int Entero(const QString &valor, const QString &donde)
{
    const QString t = sinEspacios(valor);
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        noValido(valor, donde);
    return v;
}

// Reads year, month and day as two digits each, with the century fixed at 2000: "240131" is 31
// January 2024. Unlike the numeric conversions, it drops no blanks and has no default, so an empty
// date stops the reading.
QDate Fecha(const QString &valor, const QString &donde)
{
    if (valor.size() != 6 || !soloDigitos(valor))
        noValido(valor, donde);
    // Six digits need not be a date: "240230" gets this far and is refused by isValid.
    const QDate d(2000 + valor.left(2).toInt(), valor.mid(2, 2).toInt(), valor.mid(4, 2).toInt());
    if (!d.isValid())
        noValido(valor, donde);
    return d;
}

QDate FechaAlbaran(const QString &albaran, const QString &pedido, const QString &donde)
{
    // Positions 2-3 hold the month and 4-5 the day. Only the pair "00" starts the fallback; a
    // blank date has none, goes to Fecha and is refused there.
    auto ceros = [](const QString &f) { return f.mid(2, 2) == QLatin1String("00") || f.mid(4, 2) == QLatin1String("00"); };
    if (!ceros(albaran))
        return Fecha(albaran, donde);
    if (!ceros(pedido))
        return Fecha(pedido, donde);
    // With "240500" and "240000" this builds "240101". The year digits are still checked by Fecha.
    return Fecha(pedido.left(2) + QStringLiteral("0101"), donde);
}

// Blank lines stay in the list, so entry i is line i + 1 of the file. The record readers rely on
// this for the line numbers in their messages, and skip the blank ones themselves.
QStringList LeerLineas(const QString &ruta)
{
    QFile f(ruta);
    if (!f.exists())
        return {};
    // A file that exists but cannot be opened is an error, unlike a missing one; otherwise it
    // would look like an empty import.
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorFicheroMahou(QStringLiteral("No se puede leer %1: %2").arg(QFileInfo(ruta).fileName(), f.errorString()));
    QStringList r;
    const QByteArray todo = f.readAll();
    for (QByteArray l : todo.split('\n')) {
        l.replace('\r', QByteArray());
        if (l.endsWith('\x1a'))
            l.chop(1);
        // Only what the database can keep: a byte without a character in
        // the code page is refused here, naming the line.
        const QString t = TextoLatin1::decodificar(l);
        QChar malo;
        // The lines before this one are already in r, so r.size() + 1 is its number. The character
        // is shown as at least four hexadecimal digits, so code 0x81 reads U+0081.
        if (!TextoLatin1::representable(t, &malo))
            throw ErrorFicheroMahou(MensajesImportacion::CaracterNoValido.arg(QFileInfo(ruta).fileName()).arg(r.size() + 1)
                                        .arg(QStringLiteral("U+%1").arg(malo.unicode(), 4, 16, QLatin1Char('0')).toUpper()));
        r << t;
    }
    return r;
}

namespace {
// Cuts fields from one record by 1-based column and width.
class Campos {
public:
    Campos(const QString &fichero, int numero, const QString &linea) : m_f(fichero), m_n(numero), m_l(linea) {}
    QString donde(const char *campo) const
    {
        return QStringLiteral("%1, línea %2, campo %3").arg(m_f).arg(m_n).arg(QLatin1String(campo));
    }
    QString texto(int columna, int ancho, const char *campo) const
    {
        // Without this check mid would silently return a shorter text. Column 14 with width 3
        // needs 13 + 3 = 16 characters, and 16 is also the end column given in the message.
        if (m_l.size() < columna - 1 + ancho)
            throw ErrorFicheroMahou(MensajesImportacion::LineaCorta.arg(m_f).arg(m_n).arg(m_l.size()).arg(QLatin1String(campo))
                                        .arg(columna - 1 + ancho));
        return m_l.mid(columna - 1, ancho);
    }
    double numero(int c, int a, const char *campo) const { return Numero(texto(c, a, campo), donde(campo)); }
    double importe(int c, int a, int d, const char *campo) const { return Importe(texto(c, a, campo), d, donde(campo)); }
    int entero(int c, int a, const char *campo) const { return Entero(texto(c, a, campo), donde(campo)); }
    QDate fecha(int c, const char *campo) const { return Fecha(texto(c, 6, campo), donde(campo)); }

private:
    QString m_f;
    int m_n;
    QString m_l;
};

// The comments start at column 450 and take four blocks of 50, so the last column is 450 + 200 - 1
// = 649.
constexpr int kAnchoCabecera = 649;
constexpr int kFinDatosCabecera = 449;   // after it only the comments, whose trailing blanks may be lost
}

QList<CabeceraMahou> LeerCabeceras(const QString &ruta)
{
    const QString nombre = QFileInfo(ruta).fileName();
    const QStringList lineas = LeerLineas(ruta);
    QList<CabeceraMahou> r;
    for (int i = 0; i < lineas.size(); ++i) {
        QString l = lineas.at(i);
        if (l.trimmed().isEmpty())
            continue;
        // A record of 500 characters is filled up to 649 so that the four comment blocks can be
        // cut. One of 448 is left as it is, and the first field that does not fit reports it as
        // short.
        if (l.size() >= kFinDatosCabecera && l.size() < kAnchoCabecera)
            l = l.leftJustified(kAnchoCabecera, QLatin1Char(' '));
        const Campos c(nombre, i + 1, l);
        CabeceraMahou h;
        h.Linea = i + 1;
        h.Compania = c.texto(1, 3, "Compania");
        h.NumeroDocumento = c.texto(4, 8, "NumeroDocumento");
        h.TipoDocumento = c.texto(12, 2, "TipoDocumento");
        h.NumeroLineasDocumento = c.entero(14, 3, "NumeroLineasDocumento");
        h.CodigoClienteDestinatario = c.texto(17, 8, "CodigoClienteDestinatario");
        h.DescripcionCliente = c.texto(26, 32, "DescripcionCliente");
        h.NIF_ClienteDestinatario = c.texto(58, 12, "NIF_ClienteDestinatario");
        h.DireccionClienteDestinatario = c.texto(70, 30, "DireccionClienteDestinatario");
        h.PoblacionClienteDestinatario = c.texto(100, 24, "PoblacionClienteDestinatario");
        h.CodigoPostalClienteDestinatario = c.texto(124, 10, "CodigoPostalClienteDestinatario");
        h.CodigoProvinciaClienteDest = c.texto(134, 2, "CodigoProvinciaClienteDest");
        h.CodigoEmisorSegunCliente = c.texto(136, 8, "CodigoEmisorSegunCliente");
        h.DescripcionEmisor = c.texto(144, 40, "DescripcionEmisor");
        h.NIF_Emisor = c.texto(184, 12, "NIF_Emisor");
        h.DireccionEmisor = c.texto(196, 30, "DireccionEmisor");
        h.CiudadEmisor = c.texto(226, 24, "CiudadEmisor");
        h.CodigoPostalEmisor = c.texto(250, 10, "CodigoPostalEmisor");
        h.Poblacion_R_MercantilEmisor = c.texto(260, 24, "Poblacion_R_MercantilEmisor");
        h.DatosAdicionales_R_MercantilEmi = c.texto(284, 60, "DatosAdicionales_R_MercantilEmi");
        h.FechaDocumento = c.fecha(344, "FechaDocumento");
        h.CodigoReferencia = c.texto(350, 8, "CodigoReferencia");
        // Ten characters with two implied decimals: "0000012345" is 123.45.
        h.ImporteTotalDocumento = c.importe(358, 10, 2, "ImporteTotalDocumento");
        h.BaseImponible = c.importe(368, 10, 2, "BaseImponible");
        h.ImporteIVA = c.importe(378, 10, 2, "ImporteIVA");
        h.ImporteRecargo = c.importe(388, 10, 2, "ImporteRecargo");
        h.CodigoCondicionDePago = c.texto(398, 2, "CodigoCondicionDePago");
        h.DescripcionCondicionPago = c.texto(400, 20, "DescripcionCondicionPago");
        h.CodigoFormaPago = c.texto(420, 2, "CodigoFormaPago");
        h.FechaVencimiento = c.fecha(422, "FechaVencimiento");
        h.CodigoCausaAbonoCargo = c.texto(428, 2, "CodigoCausaAbonoCargo");
        h.DescripcionCausaAbonoCargo = c.texto(430, 20, "DescripcionCausaAbonoCargo");
        h.Comentarios = c.texto(450, 50, "Comentarios");
        // The further blocks start at columns 500, 550 and 600. Each adds its line break even when
        // blank, so Comentarios always has four lines of 50 characters.
        for (int k = 1; k < 4; ++k)
            h.Comentarios += QStringLiteral("\r\n") + c.texto(450 + 50 * k, 50, "Comentarios");
        r << h;
    }
    return r;
}

// Records are not padded here: each non-blank one must reach column 259, where the last field
// (250, width 10) ends, or the reading stops.
QList<LineaMahou> LeerLineasDocumentos(const QString &ruta)
{
    const QString nombre = QFileInfo(ruta).fileName();
    const QStringList lineas = LeerLineas(ruta);
    QList<LineaMahou> r;
    for (int i = 0; i < lineas.size(); ++i) {
        const QString &l = lineas.at(i);
        if (l.trimmed().isEmpty())
            continue;
        const Campos c(nombre, i + 1, l);
        LineaMahou x;
        x.Linea = i + 1;
        x.Compania = c.texto(1, 3, "Compania");
        x.Numerodocumento = c.texto(4, 8, "Numerodocumento");
        x.TipoDocumento = c.texto(12, 2, "TipoDocumento");
        x.NumeroLinea = c.entero(14, 4, "NumeroLinea");
        x.NumeroAlbaran = c.texto(18, 8, "NumeroAlbaran");
        x.NumeroPedido = c.texto(32, 8, "NumeroPedido");
        // The order date is its own fallback, so a "00" in it leads directly to 1 January of its
        // year: "240500" becomes 2024-01-01.
        x.FechaPedido = FechaAlbaran(c.texto(40, 6, "FechaPedido"), c.texto(40, 6, "FechaPedido"), c.donde("FechaPedido"));
        x.FechaAlbaran = FechaAlbaran(c.texto(26, 6, "FechaAlbaran"), c.texto(40, 6, "FechaPedido"), c.donde("FechaAlbaran"));
        x.CodigoArticulo = c.texto(46, 15, "CodigoArticulo");
        // Quantities and percentages go through numero, without implied decimals: "0000012" is 12.
        // Unit amounts have three implied decimals and line totals two, so "00001250" as a unit
        // price is 1.25.
        x.Cantidad = c.numero(61, 7, "Cantidad");
        x.UnidadMedida = c.texto(68, 2, "UnidadMedida");
        x.PrecioUnitario = c.importe(70, 8, 3, "PrecioUnitario");
        x.OrdenAplicacionDtoOferta = c.entero(78, 2, "OrdenAplicacionDtoOferta");
        x.PorcentajeOfertaLinea = c.numero(80, 7, "PorcentajeOfertaLinea");
        x.ImporteUnitarioOfertaLinea = c.importe(87, 8, 3, "ImporteUnitarioOfertaLinea");
        x.OrdenAplicacionDtoReferencia = c.entero(95, 2, "OrdenAplicacionDtoReferencia");
        x.PorcentajeDtoReferenciaLinea = c.numero(97, 7, "PorcentajeDtoReferenciaLinea");
        x.ImporteUnitarioDtoReferLinea = c.importe(104, 8, 3, "ImporteUnitarioDtoReferLinea");
        x.OrdenAplicacionDtoCliente = c.entero(112, 2, "OrdenAplicacionDtoCliente");
        x.PorcentajeDtoClienteLinea = c.numero(114, 7, "PorcentajeDtoClienteLinea");
        x.ImporteUnitarioDtoClienteLinea = c.importe(121, 8, 3, "ImporteUnitarioDtoClienteLinea");
        x.OrdenAplicacionDtoEspecial = c.entero(129, 2, "OrdenAplicacionDtoEspecial");
        x.PorcentajeDtoEspecial = c.numero(131, 7, "PorcentajeDtoEspecial");
        x.ImporteUnitarioDtoEspecial = c.importe(138, 8, 3, "ImporteUnitarioDtoEspecial");
        x.CantidadParaDtoEspecial = c.numero(146, 3, "CantidadParaDtoEspecial");
        x.libre1 = c.entero(149, 2, "libre1");
        x.Libre2 = c.numero(151, 7, "Libre2");
        x.ImporteUnitarioManipulacion = c.importe(158, 8, 3, "ImporteUnitarioManipulacion");
        x.ImporteNetoLinea = c.importe(166, 10, 2, "ImporteNetoLinea");
        x.PorcentajeIVA = c.numero(176, 7, "PorcentajeIVA");
        x.ImporteIVA = c.importe(183, 10, 2, "ImporteIVA");
        x.PorcentajeRecargo = c.numero(193, 7, "PorcentajeRecargo");
        x.ImporteRecargo = c.importe(200, 10, 2, "ImporteRecargo");
        x.ImporteTotalDtoOferta = c.importe(210, 10, 2, "ImporteTotalDtoOferta");
        x.ImporteTotalDtoReferencia = c.importe(220, 10, 2, "ImporteTotalDtoReferencia");
        x.ImporteTotalDtoCliente = c.importe(230, 10, 2, "ImporteTotalDtoCliente");
        x.ImporteTotalDtoEspecial = c.importe(240, 10, 2, "ImporteTotalDtoEspecial");
        x.ImporteTotalDtoManipulacion = c.importe(250, 10, 2, "ImporteTotalDtoManipulacion");
        r << x;
    }
    return r;
}
}
