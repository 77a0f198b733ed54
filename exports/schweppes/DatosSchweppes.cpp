/*
 * Runs the stored procedures behind the Schweppes and Osborne exports and turns their rows into
 * files. Each export works in two steps on one TDatosSchweppes: an Abrir method loads the public
 * queries for a manufacturer and period, then the matching Escribir method walks those loaded rows
 * without querying again, so Abrir must come first. Schweppes rows pass through Linea, which lays
 * each column into the record shared by the whole file, while Osborne rows go through
 * EscribirDelimitado. In both cases a file takes its final name only at Confirmar, and an
 * exception before that leaves no new file under it.
 */
#include "exports/schweppes/DatosSchweppes.h"
#include "core/Excepciones.h"
#include "core/Reloj.h"
#include "files/FicheroDelimitado.h"
#include "files/FicheroExportacion.h"
#include "operators/DatosOperadores.h"
#include "operators/RegistroOperadores.h"
#include "operators/TablaOperadores.h"

namespace {
const QChar kCero(QLatin1Char('0'));

// The name is joined into the text because SQL cannot bind a procedure name as a parameter; only
// the literals of the constructor reach it. The three placeholders must keep the names that the
// Abrir methods bind.
QString sqlProcedimiento(const QString &nombre)
{
    return QStringLiteral("SELECT * FROM ") + nombre + QStringLiteral("(:Fabricante, :Inicio, :Fin)");
}

// The Schweppes notation: L text left-aligned with spaces, Z right-aligned
// with zeros, each read from the row by its field.
class Linea {
public:
    // Registro() empties the file's single record, so building a Linea starts a new one. Fill it
    // and call EscribirRegistro before building the next, or the fields laid so far are lost.
    Linea(FicheroExportacion &f, const TnxConsultaOperador &q, int fila) : m_r(f.Registro()), m_q(q), m_fila(fila) {}
    // The column name serves twice: to read the value and to name the field in overflow and
    // character errors. A value longer than the width is written whole and noted as an overflow,
    // not cut.
    Linea &L(const QString &campo, int ancho)
    {
        m_r.Fijo(campo, m_q.Texto(m_fila, campo), ancho);
        return *this;
    }
    // "42" in a width of 4 becomes "0042"; an empty value becomes all zeros.
    Linea &Z(const QString &campo, int ancho)
    {
        m_r.Fijo(campo, m_q.Texto(m_fila, campo), ancho, kCero, AlineacionCampo::Derecha);
        return *this;
    }
    // Takes no width: the field is as long as the compact date form makes it, with no padding
    // added here.
    Linea &Fecha(const QString &campo)
    {
        m_r.Texto(campo, FormateadorExportacion::Fecha(m_q.Campo(m_fila, campo).toDateTime(), FormaFecha::Compacta));
        return *this;
    }
    // Two decimals without the point ("1.5" -> "150").
    Linea &Centesimas(const QString &campo, int ancho)
    {
        // The zeros go in front once the point is gone: 1.5 in a width of 9 gives "000000150".
        m_r.Fijo(campo, FormateadorExportacion::SinSeparador(m_q.Numero(m_fila, campo), 2), ancho, kCero, AlineacionCampo::Derecha);
        return *this;
    }

private:
    // Both references are borrowed, so a Linea must not outlive the file or the query. The writers
    // use it as a temporary within one statement.
    RegistroTexto &m_r;
    const TnxConsultaOperador &m_q;
    int m_fila;
};

// Seven digits with leading zeros: 42 gives "0000042". rightJustified does not cut here, so a
// count above 9,999,999 would come out longer than its field.
QString contador(int n)
{
    return QString::number(n).rightJustified(7, kCero);
}
}

namespace Schweppes {
// Works as a check as well as a name builder: the registered Schweppes writer calls it just for
// the exception, before running the queries. The code is used exactly as given; trimming serves
// only to detect one made of blanks.
QString NombreFichero(const QString &codigo)
{
    static const QString prohibidos = QStringLiteral("/\\:*?\"<>|");
    bool valido = !codigo.trimmed().isEmpty() && !codigo.startsWith(QLatin1Char('.'));
    // A single bad character anywhere makes the code invalid: "A12" passes, while "A/12" or a code
    // holding a tab does not.
    for (const QChar c : codigo)
        valido = valido && c.unicode() >= 0x20 && c.unicode() != 0x7F && !prohibidos.contains(c);
    if (!valido)
        throw ErrorCubalia(QStringLiteral("El código de concesionario «%1» no sirve como nombre del fichero: no puede estar vacío, "
                                          "empezar por un punto ni contener / \\ : * ? \" < > | o caracteres de control.\r\n"
                                          "Corrija el «Cod. Concesionario». No se ha generado el fichero.")
                               .arg(codigo));
    const QString nombre = codigo + QStringLiteral(".txt");
    // The rule common to all export files is applied to the complete name too, so this stricter
    // check adds to it and does not replace it.
    NombresFicheros::Comprobar(nombre);
    return nombre;
}
}

// Only names the queries and gives them the connection and their SQL; rows arrive with the Abrir
// methods. The initialisers use the parameter, not m_op, because m_op is declared last and is not
// yet bound while the queries are built.
TDatosSchweppes::TDatosSchweppes(TDatosOperadores &operadores)
    : qClientes(QStringLiteral("qClientesSchweppes"), &operadores.Conexion()),
      qCabeceras(QStringLiteral("qCabecerasSchweppes"), &operadores.Conexion()),
      qArticulos(QStringLiteral("qArticulosSchweppes"), &operadores.Conexion()),
      qLineas(QStringLiteral("qLineasSchweppes"), &operadores.Conexion()),
      qDescuentos(QStringLiteral("qDescuentosSchweppes"), &operadores.Conexion()),
      qVentas(QStringLiteral("qVentasOsborne"), &operadores.Conexion()),
      qStocks(QStringLiteral("qStocksOsborne"), &operadores.Conexion()),
      m_op(operadores)
{
    qClientes.setSql(sqlProcedimiento(QStringLiteral("PR_ALCOHOLES_SSA_CLIENTES")));
    qCabeceras.setSql(sqlProcedimiento(QStringLiteral("PR_ALCOHOLES_SSA_VENTAS_CAB")));
    qArticulos.setSql(sqlProcedimiento(QStringLiteral("PR_ALCOHOLES_SSA_ARTICULOS")));
    qLineas.setSql(sqlProcedimiento(QStringLiteral("PR_ALCOHOLES_SSA_VENTAS_LIN")));
    qDescuentos.setSql(sqlProcedimiento(QStringLiteral("PR_ALCOHOLES_SSA_VENTAS_DTOS")));
    qVentas.setSql(sqlProcedimiento(QStringLiteral("PR_ALCOHOLES_OSB_VENTAS")));
    // Has no period placeholders, so it must be opened with the manufacturer alone.
    qStocks.setSql(QStringLiteral("SELECT * FROM PR_ALCOHOLES_OSB_STOCKS(:Fabricante)"));
}

TDatosSchweppes::~TDatosSchweppes() = default;

void TDatosSchweppes::AbrirSchweppes(const PeriodoExportacion &p, int IdFabricante)
{
    // The five queries get identical parameters, so that customers, articles, orders, lines and
    // discounts describe the same manufacturer and period. Fin is the last date at midnight: a
    // period ending on 31 March is passed as 31 March 00:00.
    for (TnxConsultaOperador *q : {&qClientes, &qCabeceras, &qArticulos, &qLineas, &qDescuentos})
        q->AbrirCon({{QStringLiteral("Fabricante"), IdFabricante}, {QStringLiteral("Inicio"), p.Inicio()},
                     {QStringLiteral("Fin"), QDateTime(p.Hasta, QTime(0, 0))}});
}

// The record order is fixed: header, customers, articles, order headers, order lines, discounts,
// trailer. A query without rows just adds no records, so an empty period still gives a file with
// header and trailer.
ResultadoEscritura TDatosSchweppes::EscribirSchweppes(const QString &carpeta, const QString &CodigoConcesionario)
{
    // The name is built first, so a refused code throws before any temporary file exists.
    FicheroExportacion f(carpeta, Schweppes::NombreFichero(CodigoConcesionario));
    // The record type takes five characters, blanks included, and the date follows it directly.
    // The code is padded with spaces to 10.
    f.Registro()
        .Texto(QStringLiteral("CABECERA"), QStringLiteral("CT   ") + FormateadorExportacion::Fecha(Reloj::hoy(), FormaFecha::Compacta) +
                                               QStringLiteral("G00"))
        .Fijo(QStringLiteral("CONCESIONARIO"), CodigoConcesionario, 10);
    f.EscribirRegistro();
    // The record type of the detail rows comes from the query's TIPOREGISTRO column, unlike the
    // header and trailer, whose types are literals here. The order and widths of the calls are the
    // file layout: changing one moves every field after it.
    for (int i = 0; i < qClientes.NumFilas(); ++i) {
        Linea(f, qClientes, i)
            .L(QStringLiteral("TIPOREGISTRO"), 5).L(QStringLiteral("CODIGOCLIENTE"), 15).Z(QStringLiteral("CODIGORUTA"), 4)
            .L(QStringLiteral("NOMBRECLIENTE"), 50).L(QStringLiteral("RAZONSOCIAL"), 70).L(QStringLiteral("DIRECCION"), 35)
            .L(QStringLiteral("NIF"), 12).L(QStringLiteral("TIPOREPARTO"), 1).Z(QStringLiteral("TIPOESTABLECIMIENTO"), 2)
            .L(QStringLiteral("TIPOPAGO"), 2).L(QStringLiteral("ESTADO"), 2).L(QStringLiteral("VARIANTEDTO"), 6)
            .L(QStringLiteral("ACUERDOCOLABORA"), 8).L(QStringLiteral("CONDICIONESFIJASSSA"), 1).L(QStringLiteral("DIASVISITA"), 7)
            .L(QStringLiteral("CODIGOANTERIOR"), 15).L(QStringLiteral("CADENA"), 2).L(QStringLiteral("CADENAAGRUPA"), 5)
            .L(QStringLiteral("ACTIVOSVENTA"), 1).L(QStringLiteral("MAIL"), 35).L(QStringLiteral("POBLACION"), 20)
            .L(QStringLiteral("PROVINCIA"), 12).L(QStringLiteral("CODIGOPOSTAL"), 5).L(QStringLiteral("TELEFONO"), 12)
            .L(QStringLiteral("FAX"), 12).L(QStringLiteral("CODIGOCLIENTESSA"), 8).L(QStringLiteral("SECUENCIAVISITA"), 10);
        f.EscribirRegistro();
    }
    for (int i = 0; i < qArticulos.NumFilas(); ++i) {
        Linea(f, qArticulos, i)
            .L(QStringLiteral("TIPOREGISTRO"), 5).Z(QStringLiteral("CODIGO"), 8).L(QStringLiteral("MARCA"), 3)
            .L(QStringLiteral("CLASE"), 6).L(QStringLiteral("SABOR"), 5).L(QStringLiteral("TIPOPRODUCTO"), 4)
            .L(QStringLiteral("NOMBRE"), 25).Z(QStringLiteral("PARTNUMBER"), 8);
        f.EscribirRegistro();
    }
    // NUMEROPEDIDO is written with the same width and zeros here as in the lines and discounts, so
    // that the three records of an order carry an identical number.
    for (int i = 0; i < qCabeceras.NumFilas(); ++i) {
        Linea(f, qCabeceras, i)
            .L(QStringLiteral("TIPOREGISTRO"), 5).Z(QStringLiteral("NUMEROPEDIDO"), 10).Z(QStringLiteral("RUTA"), 4)
            .L(QStringLiteral("CLIENTE"), 15).Fecha(QStringLiteral("FECHA_PREVENTA")).Fecha(QStringLiteral("FECHA_REPARTO"))
            .L(QStringLiteral("TIPO_PAGO"), 2).Z(QStringLiteral("NUM_ALB_CLI"), 10).L(QStringLiteral("MONEDA"), 5);
        f.EscribirRegistro();
    }
    // Quantities go out as the text of their column padded with zeros; only the price is converted
    // to hundredths.
    for (int i = 0; i < qLineas.NumFilas(); ++i) {
        Linea(f, qLineas, i)
            .L(QStringLiteral("TIPOREGISTRO"), 5).Z(QStringLiteral("NUMEROPEDIDO"), 10).Z(QStringLiteral("PARTNUMBER"), 8)
            .Z(QStringLiteral("SERVIR"), 8).Z(QStringLiteral("RECOGER"), 8).Z(QStringLiteral("SERVIDAS"), 8)
            .Z(QStringLiteral("RECOGIDAS"), 8).Centesimas(QStringLiteral("PVP"), 9);
        f.EscribirRegistro();
    }
    for (int i = 0; i < qDescuentos.NumFilas(); ++i) {
        Linea(f, qDescuentos, i)
            .L(QStringLiteral("TIPOREGISTRO"), 5).Z(QStringLiteral("NUMEROPEDIDO"), 10).Z(QStringLiteral("PARTNUMBER"), 8)
            .L(QStringLiteral("TIPODTO"), 5).Centesimas(QStringLiteral("IMPORTEDTO"), 11).L(QStringLiteral("PROMOSSA"), 5);
        f.EscribirRegistro();
    }
    // The records of the file, header and trailer included, and the orders.
    f.Registro().Texto(QStringLiteral("PIE"), QStringLiteral("FT   ") + contador(f.Lineas() + 1) + contador(qCabeceras.NumFilas()));
    // The trailer is not yet counted by Lineas() when its text is built, hence the 1 added. A
    // header and 8 detail records make 9 lines, so the trailer says "0000010", followed by the
    // number of order headers.
    f.EscribirRegistro();
    f.Confirmar();
    ResultadoEscritura r;
    // Added to the result only after Confirmar has succeeded, so a file that failed is never
    // listed as written.
    r.Anadir(f);
    return r;
}

void TDatosSchweppes::AbrirOsborne(const PeriodoExportacion &p, int IdFabricante)
{
    qVentas.AbrirCon({{QStringLiteral("Fabricante"), IdFabricante}, {QStringLiteral("Inicio"), p.Inicio()},
                      {QStringLiteral("Fin"), QDateTime(p.Hasta, QTime(0, 0))}});
    // Takes no dates: the period chosen for the sales does not affect the stock.
    qStocks.AbrirCon({{QStringLiteral("Fabricante"), IdFabricante}});
}

// Writes two separate files, each confirmed on its own. If the stock file fails, the sales file
// already confirmed stays in the folder, although the exception means no result is returned.
ResultadoEscritura TDatosSchweppes::EscribirOsborne(const QString &carpeta, const FormateadorExportacion &formato)
{
    // The list order is the column order in the file. A number fixes the decimals, so a CANTIDAD
    // of 1.5 is written with three, as 1, the formatter's separator and 500; columns without one
    // use the formatter's general form.
    static const QList<ColumnaDelimitada> ventas = {
        {QStringLiteral("NUMFACTURA")}, {QStringLiteral("NUMLINEA"), 2}, {QStringLiteral("CODIGOPRODUCTO")},
        {QStringLiteral("DESCPRODUCTO")}, {QStringLiteral("FABRICANTE")}, {QStringLiteral("CODIGOPRODFAB")},
        {QStringLiteral("EAN13")}, {QStringLiteral("CANTIDAD"), 3}, {QStringLiteral("UM")}, {QStringLiteral("PRECIOBASE"), 3},
        {QStringLiteral("DESCUENTOS"), 3}, {QStringLiteral("PRECIOBRUTOTOTAL"), 3}, {QStringLiteral("FECHAFRA")},
        {QStringLiteral("EJERCICIO")}, {QStringLiteral("CODIGOCLIENTE")}, {QStringLiteral("NOMBRE")},
        {QStringLiteral("RAZONSOCIAL")}, {QStringLiteral("CIF")}, {QStringLiteral("DIRECCION")}, {QStringLiteral("POBLACION")},
        {QStringLiteral("CODIGOPOSTAL")}, {QStringLiteral("RUTA")}, {QStringLiteral("NOMBRERUTA")},
        {QStringLiteral("CODIGOCOMERCIAL")}, {QStringLiteral("NOMBRECOMERCIAL")}, {QStringLiteral("PESO"), 3},
        {QStringLiteral("UMPESO")}, {QStringLiteral("TIPOCLIENTE")}};
    static const QList<ColumnaDelimitada> stocks = {
        {QStringLiteral("CODIGOALMACEN")}, {QStringLiteral("CODIGOPRODUCTO")}, {QStringLiteral("CANTIDAD")},
        {QStringLiteral("UM")}, {QStringLiteral("STATUSLOTE")}, {QStringLiteral("LOTE")}, {QStringLiteral("FECHASTOCK")},
        {QStringLiteral("FECHACADUCIDAD")}, {QStringLiteral("DESCPRODUCTO")}, {QStringLiteral("FABRICANTE")},
        {QStringLiteral("CODIGOPRODFAB")}};
    ResultadoEscritura r;
    {
        // The day in the name keeps one sales file per date, and a second export on the same day
        // replaces it. The stock file has a constant name, so each export replaces the previous
        // one.
        FicheroExportacion f(carpeta, QStringLiteral("VentasDistribuidor.") +
                                          FormateadorExportacion::Fecha(Reloj::hoy(), QStringLiteral("dd-MM-yyyy")) +
                                          QStringLiteral(".csv"));
        EscribirDelimitado(f, ventas, qVentas.NumFilas(),
                           [this](int fila, const QString &campo) { return qVentas.Campo(fila, campo); },
                           Osborne::kSeparador, formato);
        f.Confirmar();
        r.Anadir(f);
    }
    FicheroExportacion f(carpeta, QStringLiteral("StocksDistribuidor.csv"));
    // The stock is of the day the file is written.
    const QVariant hoy = QDateTime(Reloj::hoy(), QTime(0, 0));
    EscribirDelimitado(f, stocks, qStocks.NumFilas(),
                       [this, &hoy](int fila, const QString &campo) {
                           // FECHASTOCK is answered from the clock and never read from the query.
                           // Capturing hoy by reference is sound because EscribirDelimitado uses
                           // the callback only while it runs.
                           return campo == QLatin1String("FECHASTOCK") ? hoy : qStocks.Campo(fila, campo);
                       },
                       Osborne::kSeparador, formato);
    f.Confirmar();
    r.Anadir(f);
    return r;
}

// Only stores the two functions; they run at export time. Each builds its own TDatosSchweppes, so
// it shares no loaded rows with an open window, and takes the manufacturer from
// tAlcoholOperadores. The Schweppes one ignores the formatter, as its fixed-width layout has its
// own notation.
void RegistrarEscritoresSchweppes()
{
    RegistroOperadores::RegistrarEscritor(
        {QStringLiteral("schweppes"), IdOperador::Schweppes,
         [](TDatosOperadores &d, const PeticionExportacion &p, const FormateadorExportacion &) {
             TDatosSchweppes x(d);
             const TnxIBDataSet &t = d.tAlcoholOperadores;
             const QString codigo = t.Valor(QStringLiteral("CODIGO_CONCESIONARIO_ALOP")).toString();
             Schweppes::NombreFichero(codigo);   // refused before anything is read
             x.AbrirSchweppes(p.Periodo, t.Valor(QStringLiteral("ID_FABRICANTES_ALOP")).toInt());
             return x.EscribirSchweppes(p.Carpeta, codigo);
         }});
    RegistroOperadores::RegistrarEscritor(
        {QStringLiteral("osborne"), IdOperador::Osborne,
         [](TDatosOperadores &d, const PeticionExportacion &p, const FormateadorExportacion &f) {
             TDatosSchweppes x(d);
             x.AbrirOsborne(p.Periodo, d.tAlcoholOperadores.Valor(QStringLiteral("ID_FABRICANTES_ALOP")).toInt());
             return x.EscribirOsborne(p.Carpeta, f);
         }});
}
