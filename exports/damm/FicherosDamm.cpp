/*
 * Turns the export's queries into the text files to be delivered, one Escribir function per model.
 * Each one opens its statement, builds a record per row in a FicheroExportacion, and confirms the
 * file after the last row, so an exception on the way leaves it unconfirmed. The Nombre functions
 * give the file names from the period and the distributor code, and LineaVenta lays out the sales
 * line from a plain structure without touching the database. Columns are read by position, which
 * ties the code to the SELECT lists in DatosDamm.
 */
#include "exports/damm/FicherosDamm.h"
#include "db/FbCliente.h"
#include "exports/damm/DatosDamm.h"
#include "exports/damm/MensajesDamm.h"
#include "files/FicheroExportacion.h"
#include "operators/TablaOperadores.h"

namespace FicherosDamm {
namespace {
const QChar kCero = QLatin1Char('0');
const QString kSep = QStringLiteral("|#|");

RegistroTexto &ceros(RegistroTexto &r, const QString &campo, const QString &v, int ancho)
{
    return r.Fijo(campo, v, ancho, kCero, AlineacionCampo::Derecha);
}

// A number of the sales line: the integer part to `anchoEntero` digits
// (one fewer after the "-" when the line's quantity is negative) and the
// first `decimales` decimals.
void numero(RegistroTexto &r, const QString &campo, double v, bool negativo, int anchoEntero, int decimales)
{
    // The minus follows the line's quantity and not `v`, so the amounts of a return all carry it.
    // It takes one place of the integer part, which keeps the total width: -12.5 with 10 and 5
    // gives "-", "000000012" and "50000", 15 characters like any positive number.
    const FormateadorExportacion::Piezas p = FormateadorExportacion::PiezasNumero(v, decimales);
    if (negativo) {
        r.Texto(campo, QStringLiteral("-"));
        ceros(r, campo, p.Entera, anchoEntero - 1);
    } else {
        ceros(r, campo, p.Entera, anchoEntero);
    }
    r.Fijo(campo + QStringLiteral("_DEC"), p.Decimales, decimales);
}

// A null column becomes an empty text here and 0 in doble, so the writers need no null checks of
// their own for these fields.
QString texto(FbSentencia &q, int i) { return q.esNulo(i) ? QString() : q.valor(i).toString().trimmed(); }
double doble(FbSentencia &q, int i) { return q.esNulo(i) ? 0.0 : q.doble(i); }

// Confirms before adding the file to the result, so the result never lists a file whose
// confirmation threw.
ResultadoEscritura uno(FicheroExportacion &x)
{
    x.Confirmar();
    ResultadoEscritura r;
    r.Anadir(x);
    return r;
}
}

// Named by the first day of the period, unlike the other models, which use the last. An operator
// without a case of its own gets the DAMM mark.
QString NombreSimplificado(int IdOperador, const QDate &desde)
{
    QString marca = QStringLiteral("DAMM");
    // The parameter hides the namespace or type of the same name, but C++ ignores variables when
    // it looks up what stands before "::", so both uses resolve.
    if (IdOperador == IdOperador::EmilioMoro)
        marca = QStringLiteral("EmilioMoro");
    else if (IdOperador == IdOperador::Cepa21)
        marca = QStringLiteral("CEPA21");
    return QStringLiteral("VentasDistribuidor.") + marca + QLatin1Char('.') +
           FormateadorExportacion::Fecha(desde, FormaFecha::AMDSinCeros) + QStringLiteral(".txt");
}

// Only the month goes into the name: a period ending in March gives "_VENTAS_EN_03.TXT" whatever
// the year.
QString NombreVentasDetalle(const QString &conces, const QDate &hasta)
{
    return NombresFicheros::Primeros(conces, 10) + QStringLiteral("_VENTAS_EN_") + hasta.toString(QStringLiteral("MM")) +
           QStringLiteral(".TXT");
}

QString NombreClientesDetalle(const QString &conces, const QDate &hasta)
{
    return QStringLiteral("Det_") + NombresFicheros::Primeros(conces, 10) + QLatin1Char('_') +
           FormateadorExportacion::Fecha(hasta, FormaFecha::Compacta) + QStringLiteral(".TXT");
}

QString NombreNacionales(const QString &conces, const QDate &hasta)
{
    return NombresFicheros::Primeros(conces, 10) + QStringLiteral("GGCC") +
           FormateadorExportacion::Fecha(hasta, FormaFecha::DMACompacta) + QStringLiteral(".DAT");
}

// Writes one sales line by position, with no separators: each field's width and place is the
// format, so reordering the calls or changing a width shifts everything after it. The flags worked
// out first must agree across DTOVALOR, DTOPROD, OBSEQUIO, ZH08 and MARCA, which describe the same
// line.
void LineaVenta(RegistroTexto &r, const LineaVentaDamm &l)
{
    // For double-stock articles the second quantity counts, and its sign decides TIPO ("DE" or
    // "EN") and the minus of the three numbers.
    const double q = l.DobleStock ? l.Cantidad2 : l.Cantidad1;
    const bool neg = q < 0;
    // A gift is a line with no promotion and a zero amount. Zero lines that belong to a promotion
    // are not gifts and are marked through DTOPROD.
    const bool regalo = l.IdPromocion == 0 && l.ImporteLinea == 0;
    // In a promotion, a line not flagged as the promoted article reports its list value as the
    // discount: price 1.20 by 6 units gives 7.20, whatever IMPORTEDESCUENTOS holds. Every other
    // line reports the stored discount.
    const double d = (l.IdPromocion > 0 && l.ArticuloPromocionado == 0) ? l.Pvp * q : l.ImporteDtos;
    const QString fecha = FormateadorExportacion::Fecha(l.Fecha, FormaFecha::Compacta);
    r.Cortado(QStringLiteral("CONCES"), l.Conces, 10)
        .Fijo(QStringLiteral("CODIGOCLIENTE"), l.CodigoCliente, 20)
        .Fijo(QStringLiteral("CODIGOARTICULO"), l.CodigoArticulo, 20)
        .Fijo(QStringLiteral("PARTNUMBER"), l.PartNumber, 20)
        .Texto(QStringLiteral("TIPO"), neg ? QStringLiteral("DE") : QStringLiteral("EN"))
        .Texto(QStringLiteral("TIPOCLIENTE"), l.TipoCliente.left(2) == QLatin1String("10") ? QStringLiteral("S") : QStringLiteral("N"))
        .Fijo(QStringLiteral("NUMEROPEDIDO"), l.NumeroPedido, 20)
        .Fijo(QStringLiteral("NUMEROALBARAN"), l.NumeroAlbaran, 20);
    ceros(r, QStringLiteral("NUMEROLINEAALBARAN"), QString::number(l.NumeroLinea), 10);
    r.Fijo(QStringLiteral("FECHAALBARAN"), fecha, 8);
    numero(r, QStringLiteral("CANTIDAD"), q, neg, 10, 5);
    numero(r, QStringLiteral("IMPORTEBRUTO"), l.ImporteBruto + l.ImporteBrutoPuntoVerde, neg, 9, 3);
    numero(r, QStringLiteral("DESCUENTO"), d, neg, 9, 3);
    // Excludes promotions and zero amounts, so DTO.VALOR never appears together with DTO.PROD or
    // OBSEQUIO. A line without promotion, with discount 2 and amount 10, gets it; with amount 0 it
    // is a gift instead.
    const bool dtoValor = l.IdPromocion < 1 && l.ImporteDtos != 0 && l.ImporteLinea != 0;
    // Flags that do not apply are written as empty fixed fields so that the following ones keep
    // their place. MARCA is "OB" for a gift, "PR" for a promotion line whose article is not
    // flagged as promoted, and "NO" otherwise; a flagged one therefore has DTO.PROD together with
    // "NO".
    r.Fijo(QStringLiteral("DTOVALOR"), dtoValor ? QStringLiteral("DTO.VALOR") : QString(), 20)
        .Fijo(QStringLiteral("DTOPROD"), l.IdPromocion >= 1 ? QStringLiteral("DTO.PROD") : QString(), 20)
        .Fijo(QStringLiteral("OBSEQUIO"), regalo ? QStringLiteral("OBSEQUIO") : QString(), 20)
        .Fijo(QStringLiteral("ZH08"), regalo ? QStringLiteral("ZH08") : QString(), 10)
        .Fijo(QStringLiteral("FECHA"), fecha, 8)
        .Texto(QStringLiteral("MARCA"), regalo ? QStringLiteral("OB")
                                               : (l.IdPromocion >= 1 && l.ArticuloPromocionado == 0 ? QStringLiteral("PR")
                                                                                                   : QStringLiteral("NO")))
        .Fijo(QStringLiteral("CODIGORUTA"), l.CodigoRuta, 10)
        .Fijo(QStringLiteral("CODIGOAGENTE"), l.CodigoAgente, 10);
}

// A code without a text of its own, the empty one included, passes through unchanged.
QString TextoModalidad(const QString &m)
{
    if (m == QLatin1String("U"))
        return QStringLiteral("U-€/Unidad");
    if (m == QLatin1String("L"))
        return QStringLiteral("L-€/Litro");
    if (m == QLatin1String("%"))
        return QStringLiteral("Porcentaje");
    return m;
}

// The sign is added by hand because the integer part comes without it. Four decimals and a decimal
// comma, regardless of the formatter's settings: -2.5 gives "-2,5000".
QString TextoDescuento(double v)
{
    const FormateadorExportacion::Piezas p = FormateadorExportacion::PiezasNumero(v, 4);
    return (v < 0 ? QStringLiteral("-") : QString()) + p.Entera + QLatin1Char(',') + p.Decimales;
}

ResultadoEscritura EscribirSimplificado(FbConexion &c, int IdOperador, int IdFabricante, const PeriodoExportacion &p,
                                        const QString &carpeta, const FormateadorExportacion &f)
{
    FbSentencia q(c, DatosDamm::SqlSimplificado());
    DatosDamm::FijarParametros(q, IdFabricante, p);
    q.abrir();
    // The first row is fetched before the header is written because the header carries that row's
    // manufacturer. With no rows the header goes out with that field empty, and the file is still
    // confirmed.
    const bool hay = q.siguiente();
    FicheroExportacion x(carpeta, NombreSimplificado(IdOperador, p.Desde));
    x.Registro()
        .Texto(QStringLiteral("RESET"), QStringLiteral("RESET") + kSep)
        .Texto(QStringLiteral("DESDE"), FormateadorExportacion::Fecha(p.Desde, FormaFecha::DMA) + kSep)
        .Texto(QStringLiteral("HASTA"), FormateadorExportacion::Fecha(p.Hasta, FormaFecha::DMA) + kSep)
        .TextoSin(QStringLiteral("FABRICANTE"), hay ? texto(q, 4) : QString(), kSep.at(0))
        .Texto(QStringLiteral("SEPARADOR"), kSep);
    x.EscribirRegistro();
    const int n = q.numColumnas();
    QStringList nombres;
    for (int i = 0; i < n; ++i)
        nombres << q.nombreColumna(i);
    // Starts on the row already fetched for the header; calling siguiente() first would lose it.
    for (bool fila = hay; fila; fila = q.siguiente()) {
        RegistroTexto &r = x.Registro();
        for (int i = 0; i < n; ++i)
            r.Delimitado(nombres.at(i), f.Valor(q.valor(i)), kSep);
        x.EscribirRegistro();
    }
    return uno(x);
}

// Produces two files from one period, the sales lines and then the customers, and returns both in
// one result. The sales file is confirmed before the customers' query is opened, so an error in
// the second part comes when the first file is already confirmed.
ResultadoEscritura EscribirDetallado(FbConexion &c, const QString &conces, int IdFabricante, const PeriodoExportacion &p,
                                     const QString &carpeta, const FormateadorExportacion &f)
{
    ResultadoEscritura res;
    {
        FbSentencia q(c, DatosDamm::SqlLineasDetalle());
        DatosDamm::FijarParametros(q, IdFabricante, p);
        q.abrir();
        FicheroExportacion x(carpeta, NombreVentasDetalle(conces, p.Hasta));
        // One structure serves all the rows and only Conces is set outside the loop. A field added
        // to it must be assigned on every pass, nulls included, or it would carry the previous
        // row's value.
        LineaVentaDamm l;
        l.Conces = conces;
        while (q.siguiente()) {
            l.CodigoCliente = texto(q, 0);
            l.CodigoArticulo = texto(q, 1);
            l.PartNumber = texto(q, 2);
            l.DobleStock = !q.esNulo(3) && q.entero(3) == 1;
            l.Cantidad1 = doble(q, 4);
            l.Cantidad2 = doble(q, 5);
            l.TipoCliente = texto(q, 6);
            l.NumeroPedido = texto(q, 7);
            l.NumeroAlbaran = texto(q, 8);
            l.NumeroLinea = q.esNulo(9) ? 0 : int(q.entero(9));
            l.Fecha = q.valor(10).toDateTime().date();
            l.ImporteBruto = doble(q, 11);
            l.ImporteBrutoPuntoVerde = doble(q, 12);
            l.IdPromocion = q.esNulo(13) ? 0 : int(q.entero(13));
            l.ArticuloPromocionado = q.esNulo(14) ? 0 : int(q.entero(14));
            l.Pvp = doble(q, 15);
            l.ImporteDtos = doble(q, 16);
            l.ImporteLinea = doble(q, 17);
            l.CodigoRuta = texto(q, 18);
            l.CodigoAgente = texto(q, 19);
            LineaVenta(x.Registro(), l);
            x.EscribirRegistro();
            }
        x.Confirmar();
        res.Anadir(x);
    }
    FbSentencia q(c, DatosDamm::SqlClientesDetalle());
    DatosDamm::FijarParametros(q, IdFabricante, p);
    q.abrir();
    FicheroExportacion x(carpeta, NombreClientesDetalle(conces, p.Hasta));
    const QString c10 = NombresFicheros::Primeros(conces, 10);
    while (q.siguiente()) {
        // Cut to five characters once, because the postal code is written twice, in fields 12 and
        // 31.
        const QString cp = texto(q, 4).left(5);
        const QString nif = texto(q, 6);
        const QString direccion = texto(q, 3), poblacion = texto(q, 5);
        // The record has 32 positional fields, and the empty strings hold the places of those with
        // no data. Address and town appear twice, at 6 and 26 and at 11 and 32. An empty NIF is
        // written as 99999999R; an empty postal code becomes 00000 in field 31 but stays empty in
        // field 12.
        const QStringList campos = {
            c10, texto(q, 1), texto(q, 2), QString(), QString(), direccion, QString(), QString(), QString(), QString(),
            poblacion, cp, texto(q, 9), texto(q, 10), texto(q, 11).left(50), QString(), texto(q, 12),
            texto(q, 13) == QLatin1String("10") ? QStringLiteral("S") : QStringLiteral("N"), QString(), QString(),
            texto(q, 7), QString(), QString(), QString(), nif.isEmpty() ? QStringLiteral("99999999R") : nif, direccion,
            QString(), QString(), QString(), QString(), cp.isEmpty() ? QStringLiteral("00000") : cp, poblacion};
        RegistroTexto &r = x.Registro();
        // The separator follows every field, the last one included, and '[' is also the character
        // handed to TextoSin for each value.
        for (int i = 0; i < campos.size(); ++i)
            r.TextoSin(QStringLiteral("CAMPO%1").arg(i + 1), campos.at(i), QLatin1Char('[')).Texto(QStringLiteral("SEPARADOR"), QStringLiteral("["));
        x.EscribirRegistro();
    }
    x.Confirmar();
    res.Anadir(x);
    Q_UNUSED(f);
    return res;
}

ResultadoEscritura EscribirNacionales(FbConexion &c, const QString &conces, int IdFabricante, const PeriodoExportacion &p,
                                      const QString &carpeta, const FormateadorExportacion &f)
{
    Q_UNUSED(f);
    FbSentencia q(c, DatosDamm::SqlNacionales());
    DatosDamm::FijarParametros(q, IdFabricante, p);
    q.abrir();
    FicheroExportacion x(carpeta, NombreNacionales(conces, p.Hasta));
    // Counts the detail lines for the closing record, which does not include itself.
    int n = 0;
    while (q.siguiente()) {
        const double cantidad = doble(q, 7);
        // The quantity is written without a sign, which goes later as a letter: -2.5 gives
        // "000000000002", "50" and then SIGNO "R", while zero and positive quantities give "E".
        const FormateadorExportacion::Piezas piezas = FormateadorExportacion::PiezasNumero(cantidad, 2);
        RegistroTexto &r = x.Registro();
        r.Texto(QStringLiteral("CABECERA"), QStringLiteral("1   1 1 "))
            .Fijo(QStringLiteral("CONCES"), conces, 20)
            .Fijo(QStringLiteral("CODIGOCLIENTE"), texto(q, 0), 20)
            .Fijo(QStringLiteral("NUMEROALBARAN"), texto(q, 5), 35)
            .Fijo(QStringLiteral("NUMEROPEDIDO"), texto(q, 4), 35)
            .Fijo(QStringLiteral("FECHAALBARAN"), FormateadorExportacion::Fecha(q.valor(6).toDateTime(), FormaFecha::DMACompacta), 8);
        ceros(r, QStringLiteral("NUMEROLINEA"), q.esNulo(1) ? QString() : QString::number(q.entero(1)), 6)
            .Fijo(QStringLiteral("PARTNUMBER"), texto(q, 3), 20);
        ceros(r, QStringLiteral("CANTIDAD"), piezas.Entera, 12).Fijo(QStringLiteral("CANTIDAD_DEC"), piezas.Decimales, 2);
        ceros(r, QStringLiteral("UNO"), QStringLiteral("1"), 18)
            .Texto(QStringLiteral("SIGNO"), cantidad < 0 ? QStringLiteral("R") : QStringLiteral("E"))
            .Texto(QStringLiteral("COLA"), QStringLiteral("    3"));
        x.EscribirRegistro();
        ++n;
    }
    // Written even when there are no lines, with a count of 0. Its length is 5 + 10 + 88 = 103
    // characters.
    x.Registro().Texto(QStringLiteral("TOTAL"), QStringLiteral("TOTAL"))
        .Fijo(QStringLiteral("LINEAS"), QString::number(n), 10)
        .Texto(QStringLiteral("RELLENO"), QString(88, QLatin1Char(' ')));
    x.EscribirRegistro();
    return uno(x);
}

// Exports the whole table, with no filter by manufacturer or period. The fields are separated by
// ';', which is why CondicionesDamm::ComprobarTextosLibres refuses that character and line breaks
// in the free texts.
ResultadoEscritura EscribirCondiciones(FbConexion &c, const QString &carpeta, const FormateadorExportacion &f)
{
    FbSentencia q(c, QStringLiteral(
        "SELECT CODIGO_DISTRIBUIDOR, CODIGO_ESTABLECIMIENTO, CODIGO_DETALLISTA, TIPOCONDICION, MODALIDAD, FECHA_DESDE, NM, "
        "GRUPOOBJETIVO, ARTICULO, REFERENCIA_PROVEEDOR, OBJETIVO_N, PERIODO, ENTREGA_MINIMA, FECHA_HASTA, CENTRALIZADA, "
        "DESCUENTO_M, OBJETIVO_TIPO, COMENTARIOS, APLICABLE, LIBRE, MOTIVOALTA, MARCA_HK, MARCA_MC, MARCA_CC, MARCA_AM, "
        "MARCA_MO, MARCA_SM, MARCA_OTRAS, OBSERVACIONES "
        "FROM DAMM_CONDICIONES_COMERCIALES ORDER BY CODIGO_DETALLISTA, ARTICULO"));
    q.abrir();
    FicheroExportacion x(carpeta, MensajesDamm::FicheroCondiciones);
    const QChar sep = QLatin1Char(';');
    const int n = q.numColumnas();
    while (q.siguiente()) {
        RegistroTexto &r = x.Registro();
        for (int i = 0; i < n; ++i) {
            QString v;
            // Positions in the SELECT above: 4 is MODALIDAD and 15 is DESCUENTO_M. Inserting a
            // column before either means changing these numbers. A null discount is treated as 0.
            if (i == 4)
                v = TextoModalidad(texto(q, i));
            else if (i == 15)
                v = TextoDescuento(doble(q, i));
            else
                v = f.Valor(q.valor(i));
            r.Delimitado(q.nombreColumna(i), v, sep);
        }
        x.EscribirRegistro();
    }
    return uno(x);
}
}
