/*
 * Lays out the valuation listings as report models and sends them to the preview or to a PDF.
 * AbrirDatos() runs the queries a listing needs, and Maquetar() then picks its layout function,
 * registers the filled datasets under the names the layout refers to, and prepares the document.
 * The layout functions read no data: they only place texts and expressions in bands, which are
 * worked out during that last step. AbrirDatos() must come first and for the same listing, as
 * Maquetar() takes the datasets as it finds them; Preparar() keeps that order for both outputs.
 */
#include "valuation/ui/ListadosValoracion.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "valuation/ui/LiquidacionesValoracion.h"
#include "ui/report/ConstructorInforme.h"
#include "ui/report/FormatoEspanol.h"
#include "ui/report/SalidaInforme.h"
#include "valuation/MensajesValoracion.h"

namespace M = MensajesValoracion;

namespace {
// These names tie three places together: the master source a layout is built on, the prefix of the
// expressions made by deTotales(), and the registration in Maquetar(). A name changed in only one
// of them leaves expressions without their source.
const QString kDetalle = QStringLiteral("qValoracionPromocionesVentaDAMM");
const QString kTotales = QStringLiteral("qTotalesValoracionPromocionesVentaDAMM");
const QString kResumen = QStringLiteral("qResumenValoracionPromocionesVentaDAMM");
const QString kDetalleMSM = QStringLiteral("qValoracionPromocionesVentaMSM");
const QString kTotalesMSM = QStringLiteral("qTotalesValoracionPromocionesVentaMSM");

const QString kCantidad = QStringLiteral("#,##0.##");
const QString kEuros = QStringLiteral("#,##0.## €");
const QString kFactor = QStringLiteral("#,##0.###");
constexpr double kAncho = 190;   // A4 portrait less 10 mm each side

// These masks are not Qt's: here "mm" is the month, and the print time in titulo() uses "nn" for
// minutes, whereas Qt's own formats write the month as "MM".
QString fecha(const QDate &d) { return FormatoEspanol::fecha(QDateTime(d, QTime(0, 0)), QStringLiteral("dd/mm/yyyy")); }
// Builds expression text, not a number: suma("UDS_PROMO") gives "SUMA(UDS_PROMO)", which the
// report works out over the rows of the band's group, or over the whole report in the summary.
QString suma(const QString &campo) { return QStringLiteral("SUMA(%1)").arg(campo); }
// Reads a field of a source other than the master by its qualified name, "source.field".
QString deTotales(const QString &fuente, const QString &campo) { return fuente + QLatin1Char('.') + campo; }
// A quotient that prints 0 when the divisor is 0.
QString cocienteOCero(const QString &a, const QString &b)
{
    // The divisor goes in twice, for the test and for the division, and both operands are wrapped
    // in parentheses so that a compound one such as "A + B" stays whole. With a = SUMA(IMP_PROMO)
    // and b = SUMA(UDS_PROMO) the text is "SI((SUMA(UDS_PROMO)) = 0, 0, (SUMA(IMP_PROMO)) /
    // (SUMA(UDS_PROMO)))".
    return QStringLiteral("SI((%2) = 0, 0, (%1) / (%2))").arg(a, b);
}

// The title band every layout shares: logo and company, the titles, the
// distributor code, the period, and the date, time and user of the print.
void titulo(ConstructorInforme &c, const CabeceraValoracion &cab, const QStringList &titulos, const QDateTime &ahora)
{
    // The band grows by 5 mm for each title. One title gives 29 mm: it stands at 18 to 23 and the
    // closing rule at 28. Two give 34 mm, with the second at 23 to 28 and the rule at 33.
    const double alto = 24 + 5 * titulos.size();
    auto t = c.titulo(alto);
    double x0 = 0;
    // Without a logo the company, distributor and period texts start at the left edge; with one
    // they move 31 mm to the right to clear its 28 mm box.
    if (!cab.Logo.isEmpty()) {
        t.imagen({0, 0, 28, 16}, cab.Logo);
        x0 = 31;
    }
    t.negrita(11).texto({x0, 0, 110, 6}, cab.Empresa);
    t.normal(8)
        .texto({kAncho - 60, 0, 60, 4}, M::FechaImpresion + QStringLiteral(": ") + FormatoEspanol::fecha(ahora, QStringLiteral("dd/mm/yyyy")),
               Alineacion::Derecha)
        .texto({kAncho - 60, 4, 60, 4}, M::Hora + QStringLiteral(": ") + FormatoEspanol::fecha(ahora, QStringLiteral("hh:nn")),
               Alineacion::Derecha)
        .texto({kAncho - 60, 8, 60, 4}, M::Usuario + QStringLiteral(": ") + cab.Usuario, Alineacion::Derecha);
    t.negrita(8).texto({x0, 7, 28, 4}, M::Concesionario + QStringLiteral(":"))
        .normal(8).texto({x0 + 28, 7, 60, 4}, cab.Concesionario);
    t.negrita(8).texto({x0, 11, 28, 4}, M::Periodo + QStringLiteral(":"))
        .normal(8).texto({x0 + 28, 11, 100, 4}, M::Desde + QStringLiteral(" ") + fecha(cab.Desde) + QStringLiteral("   ") + M::Hasta
                                                      + QStringLiteral(" ") + fecha(cab.Hasta));
    double y = 18;
    for (const QString &tt : titulos) {
        t.negrita(10).texto({0, y, kAncho, 5}, tt, Alineacion::Centro);
        y += 5;
    }
    t.linea({0, alto - 1}, {kAncho, alto - 1}, 0.3);
}

// A4 portrait with 10 mm margins and the title band.
void portada(ConstructorInforme &c, const CabeceraValoracion &cab, const QStringList &titulos, const QDateTime &ahora)
{
    // The side margins of 10 mm leave 190 mm of the 210 mm page, the width kAncho stands for;
    // changing them means changing that constant too.
    c.margenes(10, 10, 10, 10);
    titulo(c, cab, titulos, ahora);
}

// The page text is an expression and not a fixed string, because neither the current page nor the
// page count is known while the model is being built.
void piePagina(ConstructorInforme &c)
{
    c.piePagina(5).normal(6).campo({0, 1, kAncho, 3}, QStringLiteral("'Página ' + PAGINA() + ' de ' + PAGINAS()"), {},
                                   Alineacion::Centro);
}

// The fifteen settlement columns of layouts 1, 3 and 4, after the article
// (code and name) and its PUC and PVP.
struct Columna {
    // numero is the printed column number, with its formula where there is one; campo is the field
    // printed on the lines and, in most footers, summed.
    QString numero, titulo, campo, mascara;
};
// The position in this list is the column's place on paper. indiceNumero() and the field list of
// resumenArticulos() both rely on it, so inserting or moving an entry means adjusting them as
// well. The list is built once and returned by reference, which lets callers keep references to
// its entries.
const QVector<Columna> &columnasLiquidacion()
{
    static const QVector<Columna> c = {
        {QStringLiteral("(1)"), QStringLiteral("Unidades Entregadas"), QStringLiteral("CONSUMO_MES"), kCantidad},
        {QStringLiteral("(2)"), QStringLiteral("Unidades Devueltas"), QStringLiteral("UDS_DEVUELTAS"), kCantidad},
        {QStringLiteral("(3)=(1)-(2)"), QStringLiteral("Uds. NETAS Entregadas"), QStringLiteral("NETAS"), kCantidad},
        {QStringLiteral("(4)=(3)-(9)"), QStringLiteral("Cant."), QStringLiteral("FACTURADAS"), kCantidad},
        {QStringLiteral("(5)=(4)*PVP"), QStringLiteral("Euros"), QStringLiteral("FACTURADAS_EUROS"), kEuros},
        {QStringLiteral("(6)"), QStringLiteral("Promoción (Dto. Fijo)"), QStringLiteral("UDS_PROMO"), kCantidad},
        {QStringLiteral("(7)"), QStringLiteral("Obsequio (Dto. 100%)"), QStringLiteral("UDS_OBSEQUIO"), kCantidad},
        {QStringLiteral("(9)=(6)+(7)"), QStringLiteral("Total Uds Sn cargo"), QStringLiteral("SIN_CARGO"), kCantidad},
        {QStringLiteral("(10)"), QStringLiteral("Prov"), QStringLiteral("COLABORA_FABRICANTE_PROM"), kEuros},
        {QStringLiteral("(11)=(9)-(10)"), QStringLiteral("Distrib"), QStringLiteral("COLABORA_DISTRIB_PROM"), kEuros},
        {QStringLiteral("(12)"), QStringLiteral("Euros"), QStringLiteral("IMP_BONIFICACION"), kEuros},
        {QStringLiteral("(13)=Factor Bonif"), QStringLiteral("% Dto."), QStringLiteral("FACTOR_BONIFICACION"), kFactor},
        {QStringLiteral("(14)"), QStringLiteral("Prov"), QStringLiteral("COLABORA_FABRICANTE_BONIF"), kEuros},
        {QStringLiteral("(15)=(12)-(13)"), QStringLiteral("Distrib"), QStringLiteral("COLABORA_DISTRIB_BONIF"), kEuros},
    };
    return c;
}
// The figures share what is left after the article, PUC and PVP: (190 - 60) / 14 is about 9.29 mm
// each. The 14 is the number of entries in columnasLiquidacion(), as the printed numbers skip 8.
constexpr double kXCifras = 60, kAnchoCifra = (kAncho - kXCifras) / 14.0;
double xCifra(int i) { return kXCifras + i * kAnchoCifra; }
// The position of a column by its number (1-15, no 8).
int indiceNumero(int n) { return n <= 7 ? n - 1 : n - 2; }
// Takes the printed number, not the index: number 9 has index 7, so its box starts at 60 + 7 *
// 9.2857 = 125 mm.
QRectF cajaNumero(int n, double y, double alto) { return {xCifra(indiceNumero(n)), y, kAnchoCifra, alto}; }

// The band is stacked by height: group heads down to 6 mm, column titles from 6 to 12, column
// numbers from 12 to 18 and the rule at 18.5. The label of the first column comes from the caller.
void cabeceraLiquidacion(ConstructorInforme &c, const QString &primera)
{
    auto h = c.cabeceraColumnas(19);
    h.negrita(5.5).texto({0, 13, 42, 4}, primera).texto({42, 13, 9, 4}, QStringLiteral("PUC"), Alineacion::Derecha)
        .texto({51, 13, 8.5, 4}, QStringLiteral("PVP"), Alineacion::Derecha);
    // Group heads over the columns.
    h.negrita(5).texto({xCifra(3), 0, 2 * kAnchoCifra, 3}, QStringLiteral("Uds. Facturadas"), Alineacion::Centro, MarcoAbajo)
        .texto({xCifra(5), 0, 6 * kAnchoCifra, 3}, QStringLiteral("PROMOCIONES"), Alineacion::Centro, MarcoAbajo)
        .texto({xCifra(11), 0, 4 * kAnchoCifra, 3}, QStringLiteral("BONIFICACIONES"), Alineacion::Centro, MarcoAbajo)
        .normal(4.5).texto({xCifra(8), 3, 2 * kAnchoCifra, 3}, QStringLiteral("Colaboración"), Alineacion::Centro)
        .texto({xCifra(10), 3, 2 * kAnchoCifra, 3}, QStringLiteral("Descuentos Fijos Valor"), Alineacion::Centro)
        .texto({xCifra(12), 3, 2 * kAnchoCifra, 3}, QStringLiteral("Colaboración"), Alineacion::Centro);
    const QVector<Columna> &cols = columnasLiquidacion();
    for (int i = 0; i < cols.size(); ++i) {
        h.normal(4.5).texto({xCifra(i), 6, kAnchoCifra, 6}, cols.at(i).titulo, Alineacion::Derecha);
        // ultimo() is the item added last, so this must directly follow the text it applies to.
        // Wrapping is needed because titles such as "Unidades Entregadas" do not fit in one line
        // of a 9 mm column.
        h.ultimo().ajustar = true;
        // A long head breaks after its "=".
        h.negrita(4).texto({xCifra(i) + 0.3, 12, kAnchoCifra - 0.3, 6}, QString(cols.at(i).numero).replace(QStringLiteral("="), QStringLiteral("=\n")),
                           Alineacion::Derecha);
        h.ultimo().ajustar = true;
    }
    h.linea({0, 18.5}, {kAncho, 18.5}, 0.2);
}

// One valuation line: article, PUC, PVP and the fifteen columns.
void lineaLiquidacion(ConstructorBanda &b, double y, const QString &factor = QStringLiteral("FACTOR_BONIFICACION"))
{
    // The article takes 0 to 42 mm, PUC 42 to 51 and PVP 51 to 60, which is where the first figure
    // column starts. The boxes match those of cabeceraLiquidacion(), so both have to be moved
    // together.
    b.normal(5).campo({0, y, 13, 3.5}, QStringLiteral("CODIGOARTICULO")).campo({13, y, 29, 3.5}, QStringLiteral("NOMBREARTICULO"))
        .campo({42, y, 9, 3.5}, QStringLiteral("PUC"), kEuros, Alineacion::Derecha)
        .campo({51, y, 9, 3.5}, QStringLiteral("PVP"), kEuros, Alineacion::Derecha);
    const QVector<Columna> &cols = columnasLiquidacion();
    for (int i = 0; i < cols.size(); ++i) {
        const QString campo = cols.at(i).campo == QLatin1String("FACTOR_BONIFICACION") ? factor : cols.at(i).campo;
        b.campo({xCifra(i), y, kAnchoCifra, 3.5}, campo, cols.at(i).mascara, Alineacion::Derecha);
    }
}

// The customer footer of layouts 1 and 3.
void pieClienteLiquidacion(ConstructorGrupo &cliente)
{
    // Columns (6), (7) and (9) change meaning here: on the lines they hold units, but in this
    // footer the bold row shows their amounts as a sum, promotion + gifts = total, with the units
    // in parentheses below.
    auto p = cliente.pie(10);
    p.negrita(5.5).texto({0, 0.5, 60, 3.5}, M::TotalesCliente);
    // These five print the sum of their own field with their own mask; the remaining columns need
    // other fields or another mask and are placed one by one below.
    for (int n : {1, 2, 3, 4, 5}) {
        const Columna &col = columnasLiquidacion().at(indiceNumero(n));
        p.campo(cajaNumero(n, 0.5, 3.5), suma(col.campo), col.mascara, Alineacion::Derecha);
    }
    // The plus and equals signs are set half a millimetre before the right edge of a column, so
    // they fall between two figures without taking a column of their own.
    p.campo(cajaNumero(6, 0.5, 3.5), suma(QStringLiteral("IMP_PROMO")), kEuros, Alineacion::Derecha)
        .texto({xCifra(5) + kAnchoCifra - 0.5, 0.5, 2, 3.5}, QStringLiteral("+"))
        .campo(cajaNumero(7, 0.5, 3.5), suma(QStringLiteral("IMP_OBSEQUIO_PUC")), kEuros, Alineacion::Derecha)
        .texto({xCifra(6) + kAnchoCifra - 0.5, 0.5, 2, 3.5}, QStringLiteral("="))
        .campo(cajaNumero(9, 0.5, 3.5), suma(QStringLiteral("TOTAL_IMP_PROMO")), kEuros, Alineacion::Derecha);
    for (int n : {6, 7, 9}) {
        p.normal(5).campo(cajaNumero(n, 4.5, 3), suma(columnasLiquidacion().at(indiceNumero(n)).campo), kCantidad, Alineacion::Derecha);
        // Prefix and suffix apply to the last field only, so they are set inside the loop, once
        // for each of the three.
        p.ultimo().anterior = QStringLiteral("(");
        p.ultimo().posterior = QStringLiteral(")");
    }
    p.normal(4.5).texto({xCifra(5), 7.2, 3 * kAnchoCifra, 2.5}, M::XPuc, Alineacion::Centro);
    p.negrita(5.5);
    // (13) is left out because it is a factor, and adding factors of different articles gives no
    // meaningful figure.
    for (int n : {10, 11, 12, 14, 15})
        p.campo(cajaNumero(n, 0.5, 3.5), suma(columnasLiquidacion().at(indiceNumero(n)).campo), kEuros, Alineacion::Derecha);
    p.linea({0, 9.5}, {kAncho, 9.5}, 0.1);
}

// "TOTALES" of layouts 1 and 3: units delivered, returned and net, the
// bonus and the promotion value from the totals row; the rest over the
// lines, the shares as the units free of charge valued at PUC.
void resumenLiquidacion(ConstructorInforme &c)
{
    // Unlike the customer footers, (6) and (7) show units here, not amounts, and (10), (11), (14)
    // and (15) sum other fields than the footers do. The figures of this row are therefore not
    // simply the footers added up.
    auto r = c.resumen(16);
    r.linea({0, 0.5}, {kAncho, 0.5}, 0.3);
    r.negrita(6).texto({0, 1.5, 60, 4}, M::Totales);
    r.campo(cajaNumero(1, 1.5, 3.5), deTotales(kTotales, QStringLiteral("CONSUMO_MES")), kCantidad, Alineacion::Derecha)
        .campo(cajaNumero(2, 1.5, 3.5), deTotales(kTotales, QStringLiteral("UDS_DEVUELTAS")), kCantidad, Alineacion::Derecha)
        .campo(cajaNumero(3, 1.5, 3.5), deTotales(kTotales, QStringLiteral("CONSUMO_NETO_MES")), kCantidad, Alineacion::Derecha)
        .campo(cajaNumero(4, 1.5, 3.5), suma(QStringLiteral("FACTURADAS")), kCantidad, Alineacion::Derecha)
        .campo(cajaNumero(5, 1.5, 3.5), suma(QStringLiteral("FACTURADAS_EUROS")), kEuros, Alineacion::Derecha)
        .campo(cajaNumero(6, 1.5, 3.5), suma(QStringLiteral("UDS_PROMO")), kCantidad, Alineacion::Derecha)
        .campo(cajaNumero(7, 1.5, 3.5), suma(QStringLiteral("UDS_OBSEQUIO")), kCantidad, Alineacion::Derecha)
        .campo(cajaNumero(9, 1.5, 3.5), deTotales(kTotales, QStringLiteral("TOTAL_IMP_PROMO")), kEuros, Alineacion::Derecha)
        .campo(cajaNumero(10, 1.5, 3.5), suma(QStringLiteral("COLAB_FAB_PROM_PUC")), kEuros, Alineacion::Derecha)
        .campo(cajaNumero(11, 1.5, 3.5), suma(QStringLiteral("COLAB_DIS_PROM_PUC")), kEuros, Alineacion::Derecha)
        .campo(cajaNumero(12, 1.5, 3.5), deTotales(kTotales, QStringLiteral("IMP_BONIFICACION")), kEuros, Alineacion::Derecha)
        .campo(cajaNumero(14, 1.5, 3.5), suma(QStringLiteral("COLAB_FAB_BONIF_PCT")), kEuros, Alineacion::Derecha)
        .campo(cajaNumero(15, 1.5, 3.5), suma(QStringLiteral("COLAB_DIS_BONIF_PCT")), kEuros, Alineacion::Derecha);
    // The units behind the amount in (9), in parentheses below it as in the customer footers, but
    // read from the totals row.
    r.normal(5).campo(cajaNumero(9, 5.5, 3), deTotales(kTotales, QStringLiteral("TOTAL_UDS_PROMO")), kCantidad, Alineacion::Derecha);
    r.ultimo().anterior = QStringLiteral("(");
    r.ultimo().posterior = QStringLiteral(")");
    // Read ready from the totals row and not recomputed from the columns above it.
    r.negrita(8).texto({xCifra(5), 10, 4 * kAnchoCifra, 5}, M::TotalLiquidacion, Alineacion::Derecha)
        .campo({xCifra(9), 10, 3 * kAnchoCifra, 5}, deTotales(kTotales, QStringLiteral("TOTAL_LIQUIDACION")), kEuros, Alineacion::Derecha);
}

// Layouts 1 and 3: per customer, a line per valuation row; layout 3 adds
// under each line the delivery-note lines behind it.
ModeloInforme clienteArticulo(const CabeceraValoracion &cab, const QDateTime &ahora, bool conLineas)
{
    // Both variants use the same source name; for layout 3 Maquetar() registers under it the
    // expanded rows of filasConLineas(), which have the extra fields used below.
    ConstructorInforme c(conLineas ? M::Titulo3 : M::Titulo1, kDetalle);
    portada(c, cab, {conLineas ? M::Titulo3 : M::Titulo1}, ahora);
    cabeceraLiquidacion(c, M::Articulo);
    // Grouping by customer needs the customer's rows to stand together, which is why AbrirDatos()
    // asks for customer and article order for both variants.
    auto cliente = c.grupo(QStringLiteral("CODIGOCLIENTE"));
    auto g = cliente.cabecera(5);
    g.negrita(6.5).texto({0, 0.5, 14, 4}, M::Cliente + QStringLiteral(":")).campo({14, 0.5, 20, 4}, QStringLiteral("CODIGOCLIENTE"))
        .campo({34, 0.5, 120, 4}, QStringLiteral("NOMBRECLIENTE"));
    if (conLineas) {
        // In layout 3 a master row is a delivery line, so the valuation line moves from the detail
        // to the header of a group on FILA. That prints it once, however many delivery lines
        // follow.
        auto linea = c.grupo(QStringLiteral("FILA")).cabecera(4);
        lineaLiquidacion(linea, 0.3);
        auto d = c.detalle(3.2);
        // A valuation row without delivery lines still yields one master row, with CON_LINEA at 0;
        // the tests then print blanks instead of labels with no figure.
        d.normal(4.8).campo({16, 0, 70, 3}, QStringLiteral("ALBARAN_TEXTO"))
            .campo({86, 0, 20, 3}, QStringLiteral("SI(CON_LINEA = 1, 'Uds. ' + FORMATO(ALB_UDS, '#,##0.##'), '')"))
            .campo({106, 0, 25, 3}, QStringLiteral("SI(CON_LINEA = 1, 'PVP ' + FORMATO(ALB_PVP, '#,##0.00'), '')"))
            .campo({131, 0, 25, 3}, QStringLiteral("SI(CON_LINEA = 1, 'Dto ' + FORMATO(ALB_DTO, '#,##0.##'), '')"));
    } else {
        auto d = c.detalle(4);
        lineaLiquidacion(d, 0.2);
    }
    pieClienteLiquidacion(cliente);
    resumenLiquidacion(c);
    piePagina(c);
    return c.modelo();
}

// The mirror of layout 1: groups by article with a line per customer. Its rows must come ordered
// by article, which AbrirDatos() gets by passing false for the customer order.
ModeloInforme articuloCliente(const CabeceraValoracion &cab, const QDateTime &ahora)
{
    ConstructorInforme c(M::Titulo2, kDetalle);
    portada(c, cab, {M::Titulo2}, ahora);
    struct C { QString titulo, campo, mascara; };
    const QVector<C> cols = {{QStringLiteral("Unidades Entregadas"), QStringLiteral("CONSUMO_MES"), kCantidad},
                             {QStringLiteral("Unidades Devueltas"), QStringLiteral("UDS_DEVUELTAS"), kCantidad},
                             {QStringLiteral("Uds. NETAS Entregadas"), QStringLiteral("NETAS"), kCantidad},
                             {QStringLiteral("Uds. Promo."), QStringLiteral("UDS_PROMO"), kCantidad},
                             {QStringLiteral("Uds. Obseq."), QStringLiteral("UDS_OBSEQUIO"), kCantidad},
                             {QStringLiteral("Imp. Prom."), QStringLiteral("IMP_PROMO"), kEuros},
                             {QStringLiteral("Imp. Obseq."), QStringLiteral("IMP_OBSEQUIO_PUC"), kEuros},
                             {QStringLiteral("Total Promo"), QStringLiteral("TOTAL_IMP_PROMO"), kEuros},
                             {QStringLiteral("Imp Dtos"), QStringLiteral("TOTALIMPTDTOS"), kEuros}};
    // The nine columns share 190 - 64 = 126 mm, 14 mm each. The width follows the size of the
    // list, so adding a column narrows the rest without further changes, except for the boxes that
    // span a fixed number of columns in the footers.
    const double x0 = 64, ancho = (kAncho - x0) / cols.size();
    auto h = c.cabeceraColumnas(11);
    h.negrita(6).texto({x0, 0, kAncho - x0, 3.5}, M::CabeceraPromocionesObsequios, Alineacion::Centro, MarcoAbajo);
    h.negrita(5.5).texto({0, 5, 64, 4}, M::Cliente);
    for (int i = 0; i < cols.size(); ++i) {
        h.texto({x0 + i * ancho, 4, ancho, 6}, cols.at(i).titulo, Alineacion::Derecha);
        h.ultimo().ajustar = true;
    }
    h.linea({0, 10.5}, {kAncho, 10.5}, 0.2);
    auto articulo = c.grupo(QStringLiteral("CODIGOARTICULO"));
    auto g = articulo.cabecera(5);
    g.negrita(6.5).texto({0, 0.5, 16, 4}, M::Articulo + QStringLiteral(":")).campo({16, 0.5, 22, 4}, QStringLiteral("CODIGOARTICULO"))
        .campo({38, 0.5, 90, 4}, QStringLiteral("NOMBREARTICULO"))
        .campo({128, 0.5, 30, 4}, QStringLiteral("PUC"), kEuros, Alineacion::Derecha).ultimo().anterior = QStringLiteral("PUC ");
    // A statement of its own, because assigning the prefix ended the chain above. Each prefix
    // reaches only the field added just before it.
    g.campo({158, 0.5, 32, 4}, QStringLiteral("PVP"), kEuros, Alineacion::Derecha).ultimo().anterior = QStringLiteral("PVP ");
    auto d = c.detalle(4);
    d.normal(6).campo({0, 0.2, 16, 3.5}, QStringLiteral("CODIGOCLIENTE")).campo({16, 0.2, 48, 3.5}, QStringLiteral("NOMBRECLIENTE"));
    for (int i = 0; i < cols.size(); ++i)
        d.campo({x0 + i * ancho, 0.2, ancho, 3.5}, cols.at(i).campo, cols.at(i).mascara, Alineacion::Derecha);
    auto p = articulo.pie(10);
    p.negrita(6).texto({0, 0.5, 64, 4}, M::TotalesArticulos);
    for (int i = 0; i < cols.size(); ++i)
        p.campo({x0 + i * ancho, 0.5, ancho, 4}, suma(cols.at(i).campo), cols.at(i).mascara, Alineacion::Derecha);
    // A second footer row under the last three columns, with promotions and discounts together in
    // one figure.
    p.campo({x0 + 6 * ancho, 5, 3 * ancho, 4}, suma(QStringLiteral("TOTAL_MAS_DTOS")), kEuros, Alineacion::Derecha);
    p.linea({0, 9.5}, {kAncho, 9.5}, 0.1);
    auto r = c.resumen(12);
    r.linea({0, 0.5}, {kAncho, 0.5}, 0.3);
    r.negrita(7).texto({0, 1.5, 64, 4}, M::Totales);
    // The columns sum the printed lines, except returned and net units, which are taken from the
    // totals row.
    for (int i = 0; i < cols.size(); ++i) {
        QString e = suma(cols.at(i).campo);
        if (cols.at(i).campo == QLatin1String("UDS_DEVUELTAS"))
            e = deTotales(kTotales, QStringLiteral("UDS_DEVUELTAS"));
        else if (cols.at(i).campo == QLatin1String("NETAS"))
            e = deTotales(kTotales, QStringLiteral("CONSUMO_NETO_MES"));
        r.negrita(6).campo({x0 + i * ancho, 1.5, ancho, 4}, e, cols.at(i).mascara, Alineacion::Derecha);
    }
    // This total is added up from the printed lines, promotions plus discounts, whereas layouts 1
    // and 3 take theirs from the totals row.
    r.negrita(8).texto({x0, 6.5, 5 * ancho, 5}, M::TotalLiquidacion, Alineacion::Derecha)
        .campo({x0 + 5 * ancho, 6.5, 4 * ancho, 5}, suma(QStringLiteral("TOTAL_IMP_PROMO")) + QStringLiteral(" + ") + suma(QStringLiteral("TOTALIMPTDTOS")),
               kEuros, Alineacion::Derecha);
    piePagina(c);
    return c.modelo();
}

// There are no groups here: the master is the per-article summary, already added up, so each of
// its rows is one detail line under the same column heads as layout 1.
ModeloInforme resumenArticulos(const CabeceraValoracion &cab, const QDateTime &ahora)
{
    ConstructorInforme c(M::Titulo4, kResumen);
    portada(c, cab, {M::Titulo4}, ahora);
    cabeceraLiquidacion(c, M::Articulo);
    auto d = c.detalle(4);
    // The summary holds sums: (9) is TOTAL_UDS_PROMO, (3) the net units.
    d.normal(5).campo({0, 0.2, 13, 3.5}, QStringLiteral("CODIGOARTICULO")).campo({13, 0.2, 29, 3.5}, QStringLiteral("NOMBREARTICULO"))
        .campo({42, 0.2, 9, 3.5}, QStringLiteral("PUC"), kEuros, Alineacion::Derecha)
        .campo({51, 0.2, 9, 3.5}, QStringLiteral("PVP"), kEuros, Alineacion::Derecha);
    // Runs parallel to columnasLiquidacion(), whose masks are used by index, so both lists need
    // the same length and order. Three entries differ from that list: the net units, the units
    // free of charge and the factor, which in a summary have fields of their own.
    const QStringList campos = {QStringLiteral("CONSUMO_MES"), QStringLiteral("UDS_DEVUELTAS"), QStringLiteral("CONSUMO_NETO_MES"),
                                QStringLiteral("FACTURADAS"), QStringLiteral("FACTURADAS_EUROS"), QStringLiteral("UDS_PROMO"),
                                QStringLiteral("UDS_OBSEQUIO"), QStringLiteral("TOTAL_UDS_PROMO"),
                                QStringLiteral("COLABORA_FABRICANTE_PROM"), QStringLiteral("COLABORA_DISTRIB_PROM"),
                                QStringLiteral("IMP_BONIFICACION"), QStringLiteral("FACTOR_RESUMEN"),
                                QStringLiteral("COLABORA_FABRICANTE_BONIF"), QStringLiteral("COLABORA_DISTRIB_BONIF")};
    const QVector<Columna> &cols = columnasLiquidacion();
    for (int i = 0; i < campos.size(); ++i)
        d.campo({xCifra(i), 0.2, kAnchoCifra, 3.5}, campos.at(i), cols.at(i).mascara, Alineacion::Derecha);
    auto r = c.resumen(16);
    r.linea({0, 0.5}, {kAncho, 0.5}, 0.3);
    r.negrita(6).texto({0, 1.5, 60, 4}, M::Totales);
    // The factor gets no total, as a sum of factors means nothing; its column stays empty in this
    // row.
    for (int i = 0; i < campos.size(); ++i)
        if (campos.at(i) != QLatin1String("FACTOR_RESUMEN"))
            r.campo({xCifra(i), 1.5, kAnchoCifra, 3.5}, suma(campos.at(i)), cols.at(i).mascara, Alineacion::Derecha);
    // The value at PUC of the units free of charge, set below their count in (9). The same sum is
    // the first term of the settlement total.
    r.normal(5).campo(cajaNumero(9, 5.5, 3), suma(QStringLiteral("SIN_CARGO_PUC")), kEuros, Alineacion::Derecha);
    // The total has two parts: the units free of charge valued at PUC and the fixed discounts in
    // IMP_BONIFICACION. If they sum to 100 and 25, it prints 125.
    r.negrita(8).texto({xCifra(3), 10, 4 * kAnchoCifra, 5}, M::TotalLiquidacion, Alineacion::Derecha)
        .campo({xCifra(7), 10, 4 * kAnchoCifra, 5}, suma(QStringLiteral("SIN_CARGO_PUC")) + QStringLiteral(" + ") + suma(QStringLiteral("IMP_BONIFICACION")),
               kEuros, Alineacion::Derecha);
    piePagina(c);
    return c.modelo();
}

// The lines of the gifts-only and Mahou settlements, with their widths.
struct ColumnaRegalos {
    // Has no printed number, unlike Columna, since these layouts show plain titles. The columns
    // get equal widths, worked out from how many there are.
    QString titulo, campo, mascara;
};
constexpr double kXRegalos = 60;

// Defines the column heads and also the detail band, so its callers add no detail of their own.
// The 130 mm beside the customer are shared equally: 26 mm each for five columns, about 18.6 for
// seven.
void cabeceraRegalos(ConstructorInforme &c, const QVector<ColumnaRegalos> &cols)
{
    const double ancho = (kAncho - kXRegalos) / cols.size();
    auto h = c.cabeceraColumnas(6);
    h.negrita(6).texto({0, 0.5, kXRegalos, 4}, M::Cliente);
    for (int i = 0; i < cols.size(); ++i)
        h.texto({kXRegalos + i * ancho, 0.5, ancho, 4}, cols.at(i).titulo, Alineacion::Derecha);
    h.linea({0, 5.5}, {kAncho, 5.5}, 0.2);
    auto d = c.detalle(4);
    d.normal(6).campo({0, 0.2, 16, 3.5}, QStringLiteral("CODIGOCLIENTE")).campo({16, 0.2, kXRegalos - 16, 3.5}, QStringLiteral("NOMBRECLIENTE"));
    for (int i = 0; i < cols.size(); ++i)
        d.campo({kXRegalos + i * ancho, 0.2, ancho, 3.5}, cols.at(i).campo, cols.at(i).mascara, Alineacion::Derecha);
}

// A sum line of a footer: its label, then the figure at the right.
void lineaSuma(ConstructorBanda &b, double y, const QString &etiqueta, const QString &expresion, const QString &mascara)
{
    // The figure always takes the last 40 mm, so the figures of successive calls line up at the
    // right whatever the label.
    b.negrita(6.5).texto({kXRegalos, y, 70, 4}, etiqueta).campo({kAncho - 40, y, 40, 4}, expresion, mascara, Alineacion::Derecha);
}

// "TOTAL REGALOS" units "X" price "=" amount.
void lineaRegalos(ConstructorBanda &b, double y, const QString &unidades, const QString &precio, const QString &importe)
{
    // Lays out one row as units X price = amount. The amount uses the same box as in lineaSuma(),
    // which keeps it in line with the rows above and below.
    b.negrita(6.5).texto({kXRegalos, y, 40, 4}, M::TotalRegalos)
        .campo({kXRegalos + 40, y, 22, 4}, unidades, kCantidad, Alineacion::Derecha)
        .texto({kXRegalos + 63, y, 5, 4}, QStringLiteral("X"), Alineacion::Centro)
        .campo({kXRegalos + 68, y, 22, 4}, precio, kEuros, Alineacion::Derecha)
        .texto({kXRegalos + 91, y, 5, 4}, QStringLiteral("="), Alineacion::Centro)
        .campo({kAncho - 40, y, 40, 4}, importe, kEuros, Alineacion::Derecha);
}

// The gifts-only layouts: the column heads and lines, groups per article
// and, within it, per promotion, whose footer "TOTAL ARTICULO" sums the
// figures (a unit price is not summed). Returns the article group.
ConstructorGrupo porArticuloYPromocion(ConstructorInforme &c, const QVector<ColumnaRegalos> &cols)
{
    cabeceraRegalos(c, cols);
    // The article group is created before the promotion group, which makes it the outer one: a new
    // article also closes the current promotion.
    ConstructorGrupo ga = c.grupo(QStringLiteral("CODIGOARTICULO"));
    ga.cabecera(5).negrita(7).texto({0, 0.5, 18, 4}, M::Articulo + QStringLiteral(":"))
        .campo({18, 0.5, 25, 4}, QStringLiteral("CODIGOARTICULO")).campo({43, 0.5, 120, 4}, QStringLiteral("NOMBREARTICULO"));
    auto gp = c.grupo(QStringLiteral("CODIGOPROMOCION"));
    gp.cabecera(4.5).negrita(6.5).texto({4, 0.3, 20, 4}, M::Promocion + QStringLiteral(":"))
        .campo({24, 0.3, 20, 4}, QStringLiteral("CODIGOPROMOCION")).campo({44, 0.3, 120, 4}, QStringLiteral("NOMBREPROMOCION"));
    const double ancho = (kAncho - kXRegalos) / cols.size();
    auto pp = gp.pie(5);
    pp.negrita(6).texto({16, 0.5, kXRegalos - 16, 4}, M::TotalArticulo);
    // Recognises a unit price by its field name starting with "PUC", as PUC_PROMO does. A price
    // column under any other name would be summed here, so name new ones accordingly or extend the
    // test.
    for (int i = 0; i < cols.size(); ++i)
        if (!cols.at(i).campo.startsWith(QLatin1String("PUC")))
            pp.campo({kXRegalos + i * ancho, 0.5, ancho, 4}, suma(cols.at(i).campo), cols.at(i).mascara, Alineacion::Derecha);
    // Returned so that each listing can add its own article footer, since their contents differ.
    return ga;
}

// Prints the gift lines by article and promotion, valuing gifts at PVP in the columns and at PUC
// in the article footer's units X price row.
ModeloInforme regalosDamm(const CabeceraValoracion &cab, const QDateTime &ahora)
{
    ConstructorInforme c(M::Listado5, kDetalle);
    portada(c, cab, {M::TituloExportacion, M::TituloDetalleProductos}, ahora);
    const QVector<ColumnaRegalos> cols = {{QStringLiteral("Consumo"), QStringLiteral("CONSUMO_MES"), kCantidad},
                                          {QStringLiteral("Uds. Prom"), QStringLiteral("UDS_PROMO"), kCantidad},
                                          {QStringLiteral("Uds. Obseq."), QStringLiteral("UDS_OBSEQUIO"), kCantidad},
                                          {QStringLiteral("Imp. Prom"), QStringLiteral("IMP_PROMO"), kEuros},
                                          {QStringLiteral("Imp. Obseq."), QStringLiteral("IMP_OBSEQUIO_PVP"), kEuros},
                                          {QStringLiteral("Total Prom"), QStringLiteral("TOTAL_PROM_PVP"), kEuros},
                                          {QStringLiteral("Imp. Dto"), QStringLiteral("TOTALIMPTDTOS"), kEuros}};
    ConstructorGrupo ga = porArticuloYPromocion(c, cols);
    // Article footer: the sales and gift units of the lines it prints; the
    // gifts valued line by line at their own PUC.
    auto pa = ga.pie(14);
    lineaSuma(pa, 0.5, M::TotalVentas, suma(QStringLiteral("CONSUMO_MES")), kCantidad);
    // The price is the average weighted by units, which makes units X price equal the amount. With
    // 10 units at a PUC of 2 and 30 at 3, the amount is 20 + 90 = 110 and the price 110 / 40 =
    // 2.75. An article with no promotion units prints a price of 0.
    lineaRegalos(pa, 4.5, suma(QStringLiteral("UDS_PROMO")), cocienteOCero(suma(QStringLiteral("UDS_PROMO_PUC")), suma(QStringLiteral("UDS_PROMO"))),
                 suma(QStringLiteral("UDS_PROMO_PUC")));
    lineaSuma(pa, 8.5, M::TotalLiquidacionPromocion, suma(QStringLiteral("TOTAL_PROM_PVP_MAS_DTOS")), kEuros);
    pa.linea({0, 13}, {kAncho, 13}, 0.1);
    auto r = c.resumen(30);
    r.linea({0, 0.5}, {kAncho, 0.5}, 0.3);
    // The first two figures come from the totals row, which is not limited to the gift lines
    // printed above; the three amounts after them sum only those lines.
    lineaSuma(r, 2, M::TotalVentas, deTotales(kTotales, QStringLiteral("CANTIDAD1")), kCantidad);
    lineaSuma(r, 6.5, M::TotalRegalos, deTotales(kTotales, QStringLiteral("UDS_PROMO")), kCantidad);
    lineaSuma(r, 11, M::TotalLiquidacion, suma(QStringLiteral("TOTAL_PROM_PVP_MAS_DTOS")), kEuros);
    // Counts the gifts at PVP plus the discounts, without the promotion amounts that are part of
    // the total above it.
    lineaSuma(r, 15.5, M::ALiquidar, suma(QStringLiteral("IMP_OBSEQUIO_PVP")) + QStringLiteral(" + ") + suma(QStringLiteral("TOTALIMPTDTOS")), kEuros);
    lineaSuma(r, 20, M::CorrespondeRegalos, suma(QStringLiteral("TOTAL_IMP_PROMO")), kEuros);
    r.normal(6).texto({kXRegalos, 25, 80, 4}, M::SinPromociones);
    piePagina(c);
    return c.modelo();
}

// The two listings that use these columns differ only in the price shown, so its title and field
// are parameters. The field name matters beyond the figure: porArticuloYPromocion() tells by it
// whether to sum the column.
QVector<ColumnaRegalos> columnasMahou(const QString &precio, const QString &campoPrecio)
{
    return {{QStringLiteral("Consumo"), QStringLiteral("CONSUMO_MES"), kCantidad},
            {QStringLiteral("Uds. Prom"), QStringLiteral("UDS_PROMO"), kCantidad},
            {precio, campoPrecio, kEuros},
            {QStringLiteral("Imp. Prom"), QStringLiteral("IMP_PROMO"), kEuros},
            {QStringLiteral("Total Prom"), QStringLiteral("TOTAL_IMP_PROMO"), kEuros}};
}

// All three figures come from the totals row, which covers every row of the procedure. In the
// gifts-only listing they can therefore exceed what its lines add up to.
void resumenMahou(ConstructorInforme &c)
{
    auto r = c.resumen(15);
    r.linea({0, 0.5}, {kAncho, 0.5}, 0.3);
    lineaSuma(r, 2, M::TotalVentas, deTotales(kTotalesMSM, QStringLiteral("CONSUMO_MES")), kCantidad);
    lineaSuma(r, 6, M::TotalRegalos, deTotales(kTotalesMSM, QStringLiteral("UDS_PROMO")), kCantidad);
    lineaSuma(r, 10, M::TotalLiquidacion, deTotales(kTotalesMSM, QStringLiteral("TOTAL_IMP_PROMO")), kEuros);
}

ModeloInforme liquidacionMahou(const CabeceraValoracion &cab, const QDateTime &ahora)
{
    ConstructorInforme c(M::ListadoMahou, kDetalleMSM);
    portada(c, cab, {M::TituloExportacion, M::TituloDetalleProductos}, ahora);
    cabeceraRegalos(c, columnasMahou(QStringLiteral("Precio"), QStringLiteral("PRECIO_PROMO")));
    // Groups by the manufacturer's part number and not by the article code, so articles sharing
    // one are settled together. There is no promotion group in this listing.
    auto g = c.grupo(QStringLiteral("PARTNUMBER"));
    g.cabecera(5).negrita(7).texto({0, 0.5, 30, 4}, M::ArticuloMahou + QStringLiteral(":"))
        .campo({30, 0.5, 30, 4}, QStringLiteral("PARTNUMBER")).campo({60, 0.5, 120, 4}, QStringLiteral("NOMBREARTICULO"));
    auto p = g.pie(18);
    lineaSuma(p, 0.5, M::TotalVentas, suma(QStringLiteral("CONSUMO_MES")), kCantidad);
    // The price is derived from the amount: 4 units for 10 and 6 for 20 give 30 / 10 = 3. It is
    // thus an average when the lines have different prices, and 0 when there are no units.
    lineaRegalos(p, 4.5, suma(QStringLiteral("UDS_PROMO")), cocienteOCero(suma(QStringLiteral("IMP_PROMO")), suma(QStringLiteral("UDS_PROMO"))),
                 suma(QStringLiteral("IMP_PROMO")));
    // Discounts are whatever the total holds beyond the promotion amount: with 50 in total and 30
    // in promotions this prints 20. The gifts row, this row and the settlement below it therefore
    // always add up.
    lineaSuma(p, 8.5, M::TotalDescuentos, suma(QStringLiteral("TOTAL_IMP_PROMO")) + QStringLiteral(" - ") + suma(QStringLiteral("IMP_PROMO")), kEuros);
    lineaSuma(p, 12.5, M::TotalLiquidacionPromocion, suma(QStringLiteral("TOTAL_IMP_PROMO")), kEuros);
    p.linea({0, 17}, {kAncho, 17}, 0.1);
    resumenMahou(c);
    piePagina(c);
    return c.modelo();
}

// Differs from the full settlement in grouping by article and promotion and in valuing the
// promotion units at PUC, in the price column as well as in the article footer.
ModeloInforme regalosMahou(const CabeceraValoracion &cab, const QDateTime &ahora)
{
    ConstructorInforme c(M::ListadoMahouRegalos, kDetalleMSM);
    portada(c, cab, {M::TituloExportacion, M::TituloDetalleProductos}, ahora);
    const QVector<ColumnaRegalos> cols = columnasMahou(QStringLiteral("P.U.C."), QStringLiteral("PUC_PROMO"));
    ConstructorGrupo ga = porArticuloYPromocion(c, cols);
    auto pa = ga.pie(14);
    lineaSuma(pa, 0.5, M::TotalVentas, suma(QStringLiteral("CONSUMO_MES")), kCantidad);
    lineaRegalos(pa, 4.5, suma(QStringLiteral("UDS_PROMO")), cocienteOCero(suma(QStringLiteral("UDS_PROMO_PUC")), suma(QStringLiteral("UDS_PROMO"))),
                 suma(QStringLiteral("UDS_PROMO_PUC")));
    lineaSuma(pa, 8.5, M::TotalLiquidacionPromocion, suma(QStringLiteral("TOTAL_IMP_PROMO")), kEuros);
    pa.linea({0, 13}, {kAncho, 13}, 0.1);
    resumenMahou(c);
    piePagina(c);
    return c.modelo();
}

// Layout 3's rows: each valuation row, then one row per delivery-note line
// of its customer and article; the valuation figures stand on the first
// row only, so the sums count them once.
std::shared_ptr<FuenteMemoria> filasConLineas(const TDatosValoracion &d)
{
    const std::shared_ptr<FuenteMemoria> base = FuentesValoracion::Filas(d.qValoracionPromocionesVentaDAMM);
    QStringList campos = base->campos();
    // The number of original fields, kept because the five added below go after them: each output
    // row is filled up to here first and then appended to, in the same order as the names.
    const int nBase = int(campos.size());
    campos << QStringLiteral("ALBARAN_TEXTO") << QStringLiteral("ALB_UDS") << QStringLiteral("ALB_PVP") << QStringLiteral("ALB_DTO")
           << QStringLiteral("CON_LINEA");
    auto r = std::make_shared<FuenteMemoria>(campos);
    const int iCliente = base->indiceCampo(QStringLiteral("CODIGOCLIENTE"));
    const int iFila = base->indiceCampo(QStringLiteral("FILA"));
    // Row f of the source and row f of the detail are taken as the same valuation row, so Filas()
    // must keep one row per entry, in order.
    for (int f = 0; f < base->filas(); ++f) {
        const FilaValoracion &v = d.qValoracionPromocionesVentaDAMM.at(f);
        // The key has no promotion in it, so two valuation rows of the same customer and article,
        // under different promotions, list the same delivery lines. A missing key gives an empty
        // list.
        const QVector<LineaVentaValoracion> lineas =
            d.LineasVenta.value(TDatosValoracion::ClaveLineas(v.CodigoCliente, v.CodigoArticulo));
        QVector<QVariant> valores(nBase);
        for (int k = 0; k < nBase; ++k)
            valores[k] = base->valor(f, k);
        // A valuation row without delivery lines still needs one output row, or its figures would
        // vanish from both the listing and the sums.
        if (lineas.isEmpty()) {
            valores << QVariant() << QVariant() << QVariant() << QVariant() << 0;
            r->agregarFila(valores);
            continue;
        }
        for (int l = 0; l < lineas.size(); ++l) {
            QVector<QVariant> fila(nBase);
            // With 5 promotion units and three delivery lines, the three output rows carry 5,
            // empty and empty, so the sum stays 5 and not 15.
            if (l == 0) {
                fila = valores;
            } else {
                // The later rows repeat only the two group keys. With those left empty, every one
                // of them would open a new customer and a new line group.
                fila[iCliente] = valores.at(iCliente);
                fila[iFila] = valores.at(iFila);
            }
            const LineaVentaValoracion &a = lineas.at(l);
            // Reads, for series A and number 123, "Albarán: A / 123 del 05/03/2024". The values
            // must follow the order of the added fields: text, units, price, discount and the mark
            // that a line exists.
            fila << (M::Albaran + QLatin1Char(' ') + a.Serie + QStringLiteral(" / ") + QString::number(a.Numero) + QStringLiteral(" del ")
                     + fecha(a.Fecha.date()))
                 << a.Cajas << a.Precio << a.Descuento1 << 1;
            r->agregarFila(fila);
        }
    }
    return r;
}

bool esMahou(ListadoValoracion l) { return l == ListadoValoracion::Mahou || l == ListadoValoracion::MahouRegalos; }
}

namespace ListadosValoracion {

QString Nombre(ListadoValoracion l)
{
    switch (l) {
    case ListadoValoracion::CliArt: return M::Listado1;
    case ListadoValoracion::ArtCli: return M::Listado2;
    case ListadoValoracion::CliArtLAV: return M::Listado3;
    case ListadoValoracion::ResumenArt: return M::Listado4;
    case ListadoValoracion::Regalos: return M::Listado5;
    case ListadoValoracion::Mahou: return M::ListadoMahou;
    case ListadoValoracion::MahouRegalos: return M::ListadoMahouRegalos;
    }
    // Reached only by a value outside the cases above, which is possible because
    // PrevisualizarDamm() casts a plain number to the enum. Leaving out a default lets compilers
    // warn when a new listing has no name here.
    return QString();
}

// Gathers what the title band needs from the database in advance, so that Maquetar() can lay out
// from values alone, without a query.
CabeceraValoracion Cabecera(TDatosValoracion &d, const PeticionValoracion &p)
{
    CabeceraValoracion c;
    c.Empresa = d.NombreEmpresa();
    c.Logo = d.LogoEmpresa();
    c.Concesionario = d.CodigoConcesionario(p.IdFabricante);
    c.Desde = p.Desde;
    c.Hasta = p.Hasta;
    c.Usuario = d.NombreUsuario();
    return c;
}

// Takes the datasets as const: it neither queries nor changes them, so the same data can be laid
// out again. The time is a parameter, used for the title band and for preparing the document.
std::shared_ptr<const DocumentoInforme> Maquetar(const TDatosValoracion &d, ListadoValoracion l, const CabeceraValoracion &c,
                                                 const QDateTime &ahora)
{
    RegistroFuentes f;
    ModeloInforme m;
    switch (l) {
    case ListadoValoracion::CliArt: m = clienteArticulo(c, ahora, false); break;
    case ListadoValoracion::ArtCli: m = articuloCliente(c, ahora); break;
    case ListadoValoracion::CliArtLAV: m = clienteArticulo(c, ahora, true); break;
    case ListadoValoracion::ResumenArt: m = resumenArticulos(c, ahora); break;
    case ListadoValoracion::Regalos: m = regalosDamm(c, ahora); break;
    case ListadoValoracion::Mahou: m = liquidacionMahou(c, ahora); break;
    case ListadoValoracion::MahouRegalos: m = regalosMahou(c, ahora); break;
    }
    // Each branch must register the very names its layouts were built with. The master is the
    // source whose rows drive the detail band; the totals source is there to be read by qualified
    // name.
    if (esMahou(l)) {
        f.registrar(kDetalleMSM, FuentesValoracion::Filas(d.qValoracionPromocionesVentaMSM));
        f.registrar(kTotalesMSM, FuentesValoracion::Totales(d.qTotalesValoracionPromocionesVentaMSM));
        f.setMaestro(kDetalleMSM);
    } else if (l == ListadoValoracion::ResumenArt) {
        f.registrar(kResumen, FuentesValoracion::Resumen(d.qResumenValoracionPromocionesVentaDAMM));
        f.registrar(kTotales, FuentesValoracion::Totales(d.qTotalesValoracionPromocionesVentaDAMM));
        f.setMaestro(kResumen);
    } else {
        f.registrar(kDetalle, l == ListadoValoracion::CliArtLAV ? filasConLineas(d)
                                                                : FuentesValoracion::Filas(d.qValoracionPromocionesVentaDAMM));
        f.registrar(kTotales, FuentesValoracion::Totales(d.qTotalesValoracionPromocionesVentaDAMM));
        f.setMaestro(kDetalle);
    }
    return DocumentoInforme::preparar(m, f, ahora);
}

// Sets the filter and the order each layout's groups depend on. The gifts and order flags of the
// request itself are not read here; only the manufacturer, dates, period and national flag are.
void AbrirDatos(TDatosValoracion &d, ListadoValoracion l, const PeticionValoracion &p)
{
    // Both ends are passed as midnight of their day; the last day still counts in full, since the
    // request's dates are calendar days with both included.
    const QDateTime desde(p.Desde, QTime(0, 0)), hasta(p.Hasta, QTime(0, 0));
    switch (l) {
    case ListadoValoracion::CliArt:
        d.AbrirValoracionPromocionesVentaDAMM(p.IdFabricante, desde, hasta, false, true, p.TipoClienteNacional, p.Periodo);
        break;
    case ListadoValoracion::ArtCli:
        d.AbrirValoracionPromocionesVentaDAMM(p.IdFabricante, desde, hasta, false, false, p.TipoClienteNacional, p.Periodo);
        break;
    case ListadoValoracion::CliArtLAV:
        d.AbrirValoracionPromocionesVentaDAMM(p.IdFabricante, desde, hasta, false, true, p.TipoClienteNacional, p.Periodo);
        // Read without the national filter or the period code. Lines of customers absent from the
        // detail do no harm, as filasConLineas() looks lines up only for the rows it prints.
        d.AbrirLineasVenta(p.IdFabricante, p.Desde, p.Hasta);
        break;
    case ListadoValoracion::ResumenArt:
        // The two false flags have no effect on the summary, and the national flag cannot be
        // passed at all, so this listing covers all customers.
        d.AbrirResumenValoracionPromocionesVentaDAMM(p.IdFabricante, desde, hasta, false, false, p.Periodo);
        break;
    case ListadoValoracion::Regalos:
        d.AbrirValoracionPromocionesVentaDAMM(p.IdFabricante, desde, hasta, true, true, p.TipoClienteNacional, p.Periodo);
        break;
    case ListadoValoracion::Mahou:
        // These queries take neither a period code nor a national flag, so both are ignored for
        // the two MSM listings; the last argument alone tells them apart.
        d.AbrirValoracionPromocionesVentaMSM(p.IdFabricante, desde, hasta, false);
        break;
    case ListadoValoracion::MahouRegalos:
        d.AbrirValoracionPromocionesVentaMSM(p.IdFabricante, desde, hasta, true);
        break;
    }
}

std::shared_ptr<const DocumentoInforme> Preparar(TDatosValoracion &d, ListadoValoracion l, const PeticionValoracion &p,
                                                 const CabeceraValoracion &c, const QDateTime &ahora)
{
    // Must come before the layout step, which would otherwise print whatever an earlier request
    // left in the datasets.
    AbrirDatos(d, l, p);
    return Maquetar(d, l, c, ahora);
}

void Previsualizar(TDatosValoracion &d, ListadoValoracion l, const PeticionValoracion &p, QWidget *padre)
{
    // The clock is read once, so the date and the time printed in the title band belong to the
    // same instant.
    const QDateTime ahora = Reloj::ahora();
    SalidaInforme::previsualizar(Preparar(d, l, p, Cabecera(d, p), ahora), padre, Nombre(l));
}

// The caller supplies the print time instead of the clock, so the same data and time give the same
// title band.
void EscribirPdf(TDatosValoracion &d, ListadoValoracion l, const PeticionValoracion &p, const QString &ruta, const QDateTime &ahora)
{
    SalidaInforme::escribirPdf(*Preparar(d, l, p, Cabecera(d, p), ahora), ruta);
}
}

namespace LiquidacionesValoracion {
// The number is cast straight to the enum, so callers must use the enum's own values. The gifts
// and order flags are left alone because AbrirDatos() sets them by listing.
void PrevisualizarDamm(int Listado, int IdFabricante, const QString &Periodo, bool Nacionales, const QDate &Desde,
                       const QDate &Hasta, QWidget *padre)
{
    PeticionValoracion p;
    p.IdFabricante = IdFabricante;
    p.Desde = Desde;
    p.Hasta = Hasta;
    p.Periodo = Periodo;
    p.TipoClienteNacional = Nacionales;
    // Each call has datasets of its own, so nothing from an earlier listing or from an open
    // control window can mix with this one.
    TDatosValoracion d(::Datos());
    ListadosValoracion::Previsualizar(d, ListadoValoracion(Listado), p, padre);
}

// The period code and the national flag keep their defaults, which has no effect here because the
// queries behind these two listings take neither.
void PrevisualizarMahou(bool SoloRegalos, int IdFabricante, const QDate &Desde, const QDate &Hasta, QWidget *padre)
{
    PeticionValoracion p;
    p.IdFabricante = IdFabricante;
    p.Desde = Desde;
    p.Hasta = Hasta;
    TDatosValoracion d(::Datos());
    ListadosValoracion::Previsualizar(d, SoloRegalos ? ListadoValoracion::MahouRegalos : ListadoValoracion::Mahou, p, padre);
}
}
