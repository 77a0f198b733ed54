/*
 * Reads sales notes, their lines and stock from the database and turns them into the fixed-width
 * text files of two operators. An opening call runs the queries for a period and keeps that period
 * and the manufacturer in members, and the matching writing call then walks the open rows, so
 * opening has to come first. The Nestlé writer works only from rows already read, while the Vichy
 * writer takes its notes from them and runs three prepared statements for each note. The last
 * function wraps each open-and-write pair in a writer for the operator registry.
 */
#include "exports/nestle/DatosNestle.h"
#include "core/Excepciones.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/FbCliente.h"
#include "files/FicheroExportacion.h"
#include "operators/DatosOperadores.h"
#include "operators/RegistroOperadores.h"
#include "operators/TablaOperadores.h"

#include <cmath>

namespace {
const QChar kCero(QLatin1Char('0'));
const QChar kBlanco(QLatin1Char(' '));

const QString kSqlCabecera = QStringLiteral(
    "SELECT * FROM PR_ALCOHOLES_CAMY_CABECERA(:Fabricante, :Inicio, :Fin, :Serie, :Empresa)");
// The last parameter narrows the result to one note. AbrirNestle passes 0 and gets the lines of
// the whole period, which EscribirNestle then groups by IDALBARANVENTA.
const QString kSqlLineas = QStringLiteral(
    "SELECT * FROM PR_ALCOHOLES_CAMY_LINEAS(:Fabricante, :Inicio, :Fin, :Serie, :Empresa, :Albaran)");
// Stock per part number over every warehouse, by the article's
// characteristic row; 0 when the article has no stock rows.
const QString kSqlStock = QStringLiteral(
    "SELECT ART.PARTNUMBER, COALESCE(SUM(AA.STOCKACTUAL1), 0) AS STOCK "
    "FROM ARTICULOS ART "
    "JOIN ALCOHOL_OPERADORES O ON O.IDALCOHOL_OPERADORES = 8 AND O.ID_FABRICANTES_ALOP = ART.FABRICANTE "
    "LEFT JOIN CARACTERISTICASARTICULO CA ON CA.IDCARACTERISTICASARTICULO = ART.IDARTICULOS "
    "LEFT JOIN ARTICULOSALMACEN AA ON AA.ARTICULO = CA.IDCARACTERISTICASARTICULO "
    "WHERE ART.FABRICANTE = :Fabricante "
    "GROUP BY ART.PARTNUMBER ORDER BY ART.PARTNUMBER");

// The pieces from here on are joined into larger constants below. Objects in one source file are
// initialised from top to bottom, so each piece must stay above the constants built from it. The
// join to ALCOHOL_OPERADORES has no link to the note: it adds the single operator row to every
// note, and without that row the query returns nothing.
const QString kDesdeVichy = QStringLiteral(
    "FROM ALBARANESVENTA A "
    "JOIN CLIENTES C ON C.IDCLIENTES = A.CLIENTE "
    "JOIN ALCOHOL_OPERADORES O ON O.IDALCOHOL_OPERADORES = 12 "
    "LEFT JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = A.SERIEDOCUMENTO ");
// The end is exclusive, so a note with a time of day on the last day still falls inside. EXISTS
// returns a note once however many of its lines match the manufacturer, where a plain join would
// repeat it. COALESCE lets customers with a null CLIENTEFUTURO through.
const QString kDondeVichy = QStringLiteral(
    "WHERE A.EMPRESA = :Empresa AND A.FECHAALBARAN >= :Inicio AND A.FECHAALBARAN < :Fin "
    "AND C.GRUPOCLIENTES = :Grupo AND COALESCE(C.CLIENTEFUTURO, 0) = 0 "
    "AND EXISTS (SELECT 1 FROM LINEASALBARANVENTA LF JOIN ARTICULOS AF ON AF.IDARTICULOS = LF.ARTICULO "
    "WHERE LF.ALBARANVENTA = A.IDALBARANESVENTA AND AF.FABRICANTE = :Fabricante) ");
// Shipping address, payment method, series and subgroup are left joins, so a note that lacks one
// of them is still exported.
const QString kSqlCabecerasVichy = QStringLiteral(
    "SELECT C.CODIGO AS CODIGOCLIENTE, C.NOMBRE AS NOMBRECLIENTE, A.CIFFISCALCLIENTE, C.DIRECCION, C.LOCALIDAD, "
    "C.PROVINCIA, C.CODIGOPOSTAL, C.PAIS, A.NOMBREFISCALCLIENTE, C.TELEFONO1, C.SUPROVEEDOR AS CODIGOCLIENTEPROVEEDOR, "
    "DE.NOMBRE AS NOMBREENVIO, DE.DIRECCION AS DIRECCIONENVIO, DE.LOCALIDAD AS LOCALIDADENVIO, "
    "DE.PROVINCIA AS PROVINCIAENVIO, DE.CODIGOPOSTAL AS CODIGOPOSTALENVIO, DE.PAIS AS PAISENVIO, A.EMPRESA, "
    "A.FECHAALBARAN, A.IDALBARANESVENTA, A.NUMERO AS NUMEROALBARAN, SD.CODIGO AS SERIEALBARAN, A.APLICARIVASN, "
    "A.APLICARRECARGOSN, A.REFERENCIAALBARAN, A.NOTASALBARAN, FP.NOMBRE AS FORMAPAGO, O.CODIGO_CONCESIONARIO_ALOP, "
    "SG.CODIGO AS SUBGRUPOCLIENTES ") + kDesdeVichy + QStringLiteral(
    "LEFT JOIN DIRECCIONESENVIO DE ON DE.IDDIRECCIONESENVIO = A.DIRECCIONENVIO "
    "LEFT JOIN FORMASPAGO FP ON FP.IDFORMASPAGO = A.FORMAPAGO "
    "LEFT JOIN SUBGRUPOSCLIENTES SG ON SG.IDSUBGRUPOSCLIENTES = C.SUBGRUPOCLIENTES ") + kDondeVichy +
    QStringLiteral("ORDER BY A.EMPRESA, SD.CODIGO, A.NUMERO, A.FECHAALBARAN, A.IDALBARANESVENTA");
// EscribirVichy reads these columns by position: 1 is the supplier reference, 2 the name, 4 the
// quantity, 9 the note number and 11 the line number. Inserting or moving a column here means
// changing those indexes too.
const QString kColumnasLineaVichy = QStringLiteral(
    "SELECT ART.PARTNUMBER, ART.REFERENCIAPROVEEDOR, ART.NOMBRE, ART.CODIGOEAN, L.CANTIDADSTOCK1, L.IMPORTEBRUTO, "
    "L.IMPORTEDESCUENTOS, L.PORCENTAJEIVA, L.PORCENTAJERECARGO, A.NUMERO, SD.CODIGO AS SERIEALBARAN, L.NUMEROLINEA ");
const QString kLineasVichy = QStringLiteral(
    "JOIN LINEASALBARANVENTA L ON L.ALBARANVENTA = A.IDALBARANESVENTA "
    "JOIN ARTICULOS ART ON ART.IDARTICULOS = L.ARTICULO ");
// In SQL a null type compared with 'E' gives unknown and would drop the line, hence the COALESCE.
// Articles of type 'E' are left out because kSqlEnvasesVichy adds them up separately.
const QString kCondicionLineaVichy = QStringLiteral(
    "AND ART.FABRICANTE = :Fabricante AND COALESCE(ART.TIPOARTICULO, '') <> 'E' ");
// The grid: the lines of every note of the headers.
const QString kSqlLineasVichy = kColumnasLineaVichy + kDesdeVichy + kLineasVichy + kDondeVichy + kCondicionLineaVichy +
                                QStringLiteral("ORDER BY A.EMPRESA, SD.CODIGO, A.NUMERO, L.NUMEROLINEA");
// The file: the lines of one note.
const QString kSqlLineasNotaVichy = kColumnasLineaVichy + QStringLiteral(
    "FROM ALBARANESVENTA A LEFT JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = A.SERIEDOCUMENTO ") +
    kLineasVichy + QStringLiteral("WHERE A.IDALBARANESVENTA = :Albaran ") + kCondicionLineaVichy +
    QStringLiteral("ORDER BY L.NUMEROLINEA, L.IDLINEASALBARANVENTA");
// The deposit items of one note by article: their sum and the line that
// stands for them (the last one entered).
const QString kSqlEnvasesVichy = QStringLiteral(
    "SELECT A.NUMERO, L.NUMEROLINEA, ART.REFERENCIAPROVEEDOR, ART.NOMBRE, D.SUMA "
    "FROM (SELECT LE.ARTICULO, SUM(LE.CANTIDADSTOCK1) AS SUMA, MAX(LE.IDLINEASALBARANVENTA) AS IDLINEA "
    "FROM LINEASALBARANVENTA LE JOIN ARTICULOS AE ON AE.IDARTICULOS = LE.ARTICULO "
    "WHERE LE.ALBARANVENTA = :Albaran AND AE.FABRICANTE = :Fabricante AND AE.TIPOARTICULO = 'E' "
    "GROUP BY LE.ARTICULO) D "
    "JOIN LINEASALBARANVENTA L ON L.IDLINEASALBARANVENTA = D.IDLINEA "
    "JOIN ARTICULOS ART ON ART.IDARTICULOS = L.ARTICULO "
    "JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA "
    "ORDER BY L.NUMEROLINEA, L.IDLINEASALBARANVENTA");
// Counts every line of the note, with no filter by manufacturer or article type.
const QString kSqlCuentaLineas = QStringLiteral("SELECT COUNT(*) FROM LINEASALBARANVENTA WHERE ALBARANVENTA = :Albaran");

// Shorthand for a right-aligned field. It returns the record, so further fields can be chained to
// it.
RegistroTexto &derecha(RegistroTexto &r, const QString &campo, const QString &v, int ancho, QChar relleno)
{
    return r.Fijo(campo, v, ancho, relleno, AlineacionCampo::Derecha);
}

// Gives seven characters as long as the digits fit. The digits must come without a sign, because
// the minus goes in front of the zeros: "30" negative becomes "-000030".
QString digitosConSigno(const QString &digitos, bool negativo)
{
    return negativo ? QLatin1Char('-') + digitos.rightJustified(6, kCero) : digitos.rightJustified(7, kCero);
}

QString compacta(const QVariant &fecha)
{
    return FormateadorExportacion::Fecha(fecha.toDateTime(), FormaFecha::Compacta);
}

// Vichy line and deposit records share one layout.
void registroLineaVichy(FicheroExportacion &f, const QString &numero, const QString &linea, const QString &referencia,
                        const QString &nombre, const QString &cantidad, const QString &signo)
{
    // The order of these calls is the column order of the record. The quantity arrives without a
    // sign, which travels apart in the two characters of SIGNO: a sign and a letter, S for lines
    // and N for deposits.
    RegistroTexto &r = f.Registro();
    derecha(r, QStringLiteral("NUMERO"), numero, 8, kCero);
    derecha(r, QStringLiteral("NUMEROLINEA"), linea, 6, kCero);
    r.Fijo(QStringLiteral("REFERENCIAPROVEEDOR"), referencia, 25)
        .Fijo(QStringLiteral("BLANCOS"), QString(), 25)
        .Cortado(QStringLiteral("NOMBRE"), nombre, 30);
    derecha(r, QStringLiteral("CANTIDAD"), cantidad, 10, kCero);
    r.Texto(QStringLiteral("SIGNO"), signo)
        .Texto(QStringLiteral("CEROS"), QString(10, kCero))
        .Fijo(QStringLiteral("BLANCOS"), QString(), 31)
        .Texto(QStringLiteral("UNIDAD"), QStringLiteral("UD"))
        .Texto(QStringLiteral("CEROS"), QString(59, kCero) + QLatin1Char('+'));
    f.EscribirRegistro();
}
}

namespace Nestle {
void ComprobarPeriodo(const PeriodoExportacion &p)
{
    // A period with a missing date has no span to measure and passes unchecked.
    if (!p.Desde.isValid() || !p.Hasta.isValid())
        return;
    // Counts calendar months, not days, since what matters is whether a month can occur twice.
    // February to January of the next year gives 12 + 1 - 2 = 11 and passes; mid January to the
    // first of January a year later gives 12 and is refused, though it is shorter than a year.
    const int meses = (p.Hasta.year() - p.Desde.year()) * 12 + p.Hasta.month() - p.Desde.month();
    if (meses >= 12)
        throw ErrorCubalia(QStringLiteral("El periodo no puede abarcar más de doce meses: las ventas mensuales del fichero "
                                          "se agrupan por mes y se mezclarían meses de años distintos.\r\n"
                                          "Acorte el periodo. No se ha preparado nada."));
}

QString Decimas(double cantidad)
{
    // One decimal without its separator is the quantity in tenths, so 2.5 becomes "25" and then
    // "0000025". The minus is taken off before the padding, otherwise the zeros would end up in
    // front of it.
    QString d = FormateadorExportacion::SinSeparador(cantidad, 1);
    const bool negativo = d.startsWith(QLatin1Char('-'));
    if (negativo)
        d.remove(0, 1);
    return digitosConSigno(d, negativo);
}

QString Importe(double importe)
{
    // The sign comes from the amount itself and not from its integer part, so an amount between -1
    // and 0 keeps its minus: -0.25 gives "-000000" and then "25".
    const FormateadorExportacion::Piezas p = FormateadorExportacion::PiezasNumero(importe, 2);
    return digitosConSigno(p.Entera, importe < 0) + p.Decimales;
}

QString Stock(double stock)
{
    // The last digit is the tenth and the rest is the integer part: 12.3 gives "123", which is
    // written as "0000012" followed by "3".
    const QString d = FormateadorExportacion::SinSeparador(stock, 1);
    if (d.startsWith(QLatin1Char('-')))
        return QString(8, kCero);
    return d.left(d.size() - 1).rightJustified(7, kCero) + d.right(1);
}

// Adds a sale to the row of its month and customer, creating the row on first use. The hash stores
// positions in m_filas rather than pointers, because the vector may move its rows as it grows.
// Rows are only appended, so a stored position stays valid.
void TablaMensual::Anadir(int mes, const QString &cliente, double brutas, double netas)
{
    // The separator keeps different pairs apart: without it, month 1 with customer "23" and month
    // 12 with customer "3" would both give "123".
    const QString clave = QString::number(mes) + QLatin1Char('|') + cliente;
    auto i = m_indice.constFind(clave);
    if (i == m_indice.constEnd()) {
        // The size before the append is the position the new row is about to take, so the insert
        // has to come first.
        i = m_indice.insert(clave, int(m_filas.size()));
        m_filas.append({mes, cliente, 0, 0});
    }
    VentaMensual &v = m_filas[i.value()];
    v.Brutas += brutas;
    v.Netas += netas;
}
}

namespace Vichy {
PeriodoExportacion Periodo(Eleccion e, const QDate &hoy, const PeriodoExportacion &especificado)
{
    switch (e) {
    case Eleccion::Ayer:
        return {hoy.addDays(-1), hoy.addDays(-1)};
    case Eleccion::SemanaAnterior: {
        // dayOfWeek runs from 1 for Monday to 7 for Sunday. Taking off dayOfWeek - 1 days gives
        // this week's Monday and 7 more the previous one: on a Wednesday that is 9 days back, on a
        // Sunday 13.
        const QDate lunes = hoy.addDays(-(hoy.dayOfWeek() - 1) - 7);
        return {lunes, lunes.addDays(6)};
    }
    case Eleccion::Especificar:
        break;
    }
    return especificado;
}
}

// The queries are declared before m_op in the class and so are built before it, which is why they
// take the connection from the parameter and not from the member. The constructor only assigns the
// SQL; the rows are read by AbrirNestle and AbrirVichy.
TDatosNestle::TDatosNestle(TDatosOperadores &operadores)
    : qCabecera(QStringLiteral("qCabeceraNestle"), &operadores.Conexion()),
      qLineas(QStringLiteral("qLineasNestle"), &operadores.Conexion()),
      qStock(QStringLiteral("qStockNestle"), &operadores.Conexion()),
      qCabecerasVichy(QStringLiteral("qCabecerasVichy"), &operadores.Conexion()),
      qLineasVichy(QStringLiteral("qLineasVichy"), &operadores.Conexion()),
      m_op(operadores)
{
    qCabecera.setSql(kSqlCabecera);
    qLineas.setSql(kSqlLineas);
    qStock.setSql(kSqlStock);
    qCabecerasVichy.setSql(kSqlCabecerasVichy);
    qLineasVichy.setSql(kSqlLineasVichy);
}

TDatosNestle::~TDatosNestle() = default;

QString TDatosNestle::SqlLookupSeriesFacturas()
{
    return QStringLiteral("SELECT S.CODIGO,\nS.NOMBRE, S.IDSERIESFACTURAS\nFROM SERIESFACTURAS S");
}

QString TDatosNestle::SqlLookupGruposClientes()
{
    return QStringLiteral("SELECT G.CODIGO,\nG.NOMBRE, G.IDGRUPOSCLIENTES\nFROM GRUPOSCLIENTES G");
}

void TDatosNestle::AbrirNestle(const PeriodoExportacion &p, int IdFabricante, int IdSerieFactura, int Empresa)
{
    // Checked before any member changes, so a refused period leaves the previous one and its open
    // rows as they were.
    Nestle::ComprobarPeriodo(p);
    m_periodo = p;
    m_fabricante = IdFabricante;
    m_serie = IdSerieFactura;
    m_empresa = Empresa;
    // Both queries get the same values, so that the lines belong to the listed headers. Fin is the
    // last day itself at 00:00, unlike the exclusive end that AbrirVichy passes to its own SQL.
    for (TnxConsultaOperador *q : {&qCabecera, &qLineas})
        q->AbrirCon({{QStringLiteral("Fabricante"), IdFabricante}, {QStringLiteral("Inicio"), p.Inicio()},
                     {QStringLiteral("Fin"), QDateTime(p.Hasta, QTime(0, 0))}, {QStringLiteral("Serie"), IdSerieFactura},
                     {QStringLiteral("Empresa"), Empresa}, {QStringLiteral("Albaran"), 0}});
    // Stock takes no dates: it is the stock at the moment of opening, whatever the period.
    qStock.AbrirCon({{QStringLiteral("Fabricante"), IdFabricante}});
}

// Writes one file in a fixed sequence: the INI record, the records of each note, the monthly
// sales, the stock, the five counts and FIN. It reads only the three queries opened by
// AbrirNestle.
ResultadoEscritura TDatosNestle::EscribirNestle(const QString &carpeta)
{
    Nestle::ComprobarPeriodo(m_periodo);
    // Taken once, so the INI record and all the stock records carry the same date even if the
    // export runs past midnight.
    const QString hoy = FormateadorExportacion::Fecha(Reloj::hoy(), FormaFecha::Compacta);
    FicheroExportacion f(carpeta, QStringLiteral("DIPDAT.TXT"));
    f.EscribirLinea(QStringLiteral("INI"), QStringLiteral("INI") + hoy);
    // The lines of the whole period, read in one call (the grid's) and taken
    // note by note: the same records as one call per note, with one round
    // trip instead of thousands.
    QHash<qint64, QVector<int>> lineasDe;
    // Row numbers are added in query order, so the lines of each note keep the order in which the
    // procedure returned them.
    for (int j = 0; j < qLineas.NumFilas(); ++j)
        lineasDe[qLineas.Campo(j, QStringLiteral("IDALBARANVENTA")).toLongLong()].append(j);
    Nestle::TablaMensual mensual;
    // Records written per type, reported in the closing counts. Each is raised right after its
    // record is written.
    int fdv = 0, fld = 0, fst = 0;
    const TnxConsultaOperador &q = qCabecera;
    for (int i = 0; i < q.NumFilas(); ++i) {
        const QString cliente = q.Texto(i, QStringLiteral("CODIGOCLIENTE"));
        const QString documento = q.Texto(i, QStringLiteral("SERIEALBARAN")) + q.Texto(i, QStringLiteral("NUMEROALBARAN"));
        const QDateTime fecha = q.Campo(i, QStringLiteral("FECHA")).toDateTime();
        const QString formaPago = q.Texto(i, QStringLiteral("FORMAPAGO"));
        // Takes the second and third characters of the agent code: "A07" gives "07". A code of one
        // character or none leaves nothing, and "99" is written instead.
        const QString agente = q.Texto(i, QStringLiteral("CODIGOAGENTE")).mid(1, 2);
        const QString codigoAgente = agente.isEmpty() ? QStringLiteral("99") : agente;

        // The detail records of a note go out before its FDV record. A note with no lines gets an
        // empty list here and still writes its FDV.
        for (int j : lineasDe.value(q.Campo(i, QStringLiteral("IDALBARANVENTA")).toLongLong())) {
            const double cantidad = qLineas.Numero(j, QStringLiteral("CANTIDAD"));
            RegistroTexto &r = f.Registro();
            r.Texto(QStringLiteral("TIPO"), QStringLiteral("FLD"));
            derecha(r, QStringLiteral("CODIGOCLIENTE"), cliente, 10, kBlanco);
            derecha(r, QStringLiteral("ALBARAN"), documento, 20, kBlanco);
            r.Texto(QStringLiteral("FECHA"), compacta(fecha));
            derecha(r, QStringLiteral("PARTNUMBER"), qLineas.Texto(j, QStringLiteral("PARTNUMBER")), 9, kCero);
            // With payment method "19" the promotion flag is left blank, whatever the line holds.
            r.Texto(QStringLiteral("CANTIDAD"), Nestle::Decimas(cantidad))
                .Fijo(QStringLiteral("PROMOCIONREGALO"),
                      formaPago == QLatin1String("19") ? QString() : qLineas.Texto(j, QStringLiteral("PROMOCIONREGALO")), 1);
            f.EscribirRegistro();
            ++fld;
            // Gross is quantity by customer price and net is the amount of the line: 10 units at
            // 2.5 with a line amount of 20 add 25 and 20. The customer code is cut to the ten
            // characters that CODIGOCLIENTE has in the monthly record.
            mensual.Anadir(fecha.date().month(), cliente.left(10), cantidad * qLineas.Numero(j, QStringLiteral("PRECIOCLIENTE")),
                           qLineas.Numero(j, QStringLiteral("IMPORTELINEA")));
        }

        RegistroTexto &r = f.Registro();
        r.Texto(QStringLiteral("TIPO"), QStringLiteral("FDV"));
        derecha(r, QStringLiteral("CODIGOCLIENTE"), cliente, 10, kBlanco);
        derecha(r, QStringLiteral("ALBARAN"), documento, 20, kBlanco);
        r.Texto(QStringLiteral("FECHA"), compacta(fecha)).Fijo(QStringLiteral("FORMAPAGO"), formaPago, 2);
        derecha(r, QStringLiteral("CODIGOAGENTE"), codigoAgente, 2, kCero);
        // Cut to nine characters first, so a longer tax number cannot exceed its field.
        derecha(r, QStringLiteral("NIFCLIENTE"), q.Texto(i, QStringLiteral("NIFCLIENTE")).left(9), 9, kCero);
        f.EscribirRegistro();
        ++fdv;
        // A national customer adds a third kind of record. It repeats the customer and document of
        // the FDV record and adds the note's reference.
        if (q.Texto(i, QStringLiteral("CLIENTENACIONAL")) == QLatin1String("S")) {
            RegistroTexto &n = f.Registro();
            n.Texto(QStringLiteral("TIPO"), QStringLiteral("FST"));
            derecha(n, QStringLiteral("CODIGOCLIENTE"), cliente, 10, kBlanco);
            derecha(n, QStringLiteral("ALBARAN"), documento, 20, kBlanco);
            derecha(n, QStringLiteral("REFERENCIAALBARAN"), q.Texto(i, QStringLiteral("REFERENCIAALBARAN")).left(20), 20, kBlanco);
            derecha(n, QStringLiteral("CODIGOAGENTE"), codigoAgente, 2, kCero);
            n.Fijo(QStringLiteral("BLANCOS"), QString(), 20);
            f.EscribirRegistro();
            ++fst;
        }
    }
    // The totals are complete only once every note has been read, so the monthly records have to
    // follow the loop above.
    for (const Nestle::VentaMensual &v : mensual.Filas()) {
        RegistroTexto &r = f.Registro();
        // The month is part of the tag, in two digits: March gives "VCW03".
        r.Texto(QStringLiteral("TIPO"), QStringLiteral("VCW") + QString::number(v.Mes).rightJustified(2, kCero));
        derecha(r, QStringLiteral("CODIGOCLIENTE"), v.Cliente, 10, kBlanco);
        r.Texto(QStringLiteral("DIVISION"), QStringLiteral("H"))
            .Texto(QStringLiteral("VENTASBRUTAS"), Nestle::Importe(v.Brutas))
            .Texto(QStringLiteral("VENTASNETAS"), Nestle::Importe(v.Netas));
        f.EscribirRegistro();
    }
    // One record for each row of the query, including part numbers whose stock is 0.
    for (int i = 0; i < qStock.NumFilas(); ++i) {
        RegistroTexto &r = f.Registro();
        r.Texto(QStringLiteral("TIPO"), QStringLiteral("STK") + hoy);
        derecha(r, QStringLiteral("PARTNUMBER"), qStock.Texto(i, QStringLiteral("PARTNUMBER")), 9, kCero);
        r.Texto(QStringLiteral("STOCK"), Nestle::Stock(qStock.Numero(i, QStringLiteral("STOCK"))));
        f.EscribirRegistro();
    }
    // A count is its tag followed by five digits: 42 notes give "TVC00042".
    const auto cuenta = [&](const QString &tipo, int n) {
        f.EscribirLinea(tipo, tipo + QString::number(n).rightJustified(5, kCero));
    };
    // The counts in order: TVC for the FDV records, TVD for FLD, TCS for FST, TCW for the monthly
    // VCW records and TEX for the STK ones.
    cuenta(QStringLiteral("TVC"), fdv);
    cuenta(QStringLiteral("TVD"), fld);
    cuenta(QStringLiteral("TCS"), fst);
    cuenta(QStringLiteral("TCW"), int(mensual.Filas().size()));
    cuenta(QStringLiteral("TEX"), qStock.NumFilas());
    f.EscribirLinea(QStringLiteral("FIN"), QStringLiteral("FIN"));
    // Reached only when every record has been written; an exception earlier on skips it.
    f.Confirmar();
    ResultadoEscritura r;
    r.Anadir(f);
    return r;
}

// Both queries share their parameters, so the two grids cover the same notes. There is no limit on
// the length of the period because nothing here is grouped by month. The group is not kept: the
// writer needs only the headers already filtered by it.
void TDatosNestle::AbrirVichy(const PeriodoExportacion &p, int IdFabricante, int IdGrupo, int Empresa)
{
    m_periodo = p;
    m_fabricante = IdFabricante;
    m_empresa = Empresa;
    for (TnxConsultaOperador *q : {&qCabecerasVichy, &qLineasVichy})
        q->AbrirCon({{QStringLiteral("Empresa"), Empresa}, {QStringLiteral("Fabricante"), IdFabricante},
                     {QStringLiteral("Inicio"), p.Inicio()}, {QStringLiteral("Fin"), p.FinExclusivo()},
                     {QStringLiteral("Grupo"), IdGrupo}});
}

ResultadoEscritura TDatosNestle::EscribirVichy(const QString &carpeta, const QString &CodigoConcesionario)
{
    // Both file names carry the last day of the period, so two exports that end on the same day
    // use the same names.
    const QString hasta = FormateadorExportacion::Fecha(m_periodo.Hasta, FormaFecha::DMACompacta);
    FicheroExportacion faca(carpeta, QStringLiteral("FACA") + hasta + QStringLiteral(".TXT"));
    FicheroExportacion fade(carpeta, QStringLiteral("FADE") + hasta + QStringLiteral(".TXT"));
    // Prepared once and run again for each note, with only the parameter values changing.
    FbSentencia lineas(m_op.Conexion(), kSqlLineasNotaVichy);
    FbSentencia envases(m_op.Conexion(), kSqlEnvasesVichy);
    FbSentencia cuenta(m_op.Conexion(), kSqlCuentaLineas);
    lineas.preparar();
    envases.preparar();
    cuenta.preparar();
    QList<Desbordamiento> codigosLargos;
    const TnxConsultaOperador &q = qCabecerasVichy;
    for (int i = 0; i < q.NumFilas(); ++i) {
        const QVariant albaran = q.Campo(i, QStringLiteral("IDALBARANESVENTA"));
        // The header reports the count of all the note's lines, including those of other
        // manufacturers, so it can be higher than the number of records the note has in the FADE
        // file.
        cuenta.cerrar();
        cuenta.setParametro(QStringLiteral("Albaran"), albaran);
        cuenta.abrir();
        const QString todas = cuenta.siguiente() ? cuenta.texto(0) : QStringLiteral("0");
        cuenta.cerrar();
        QString codigo = q.Texto(i, Vichy::CampoCodigoCliente);
        // A code of up to 8 characters is written as it is. A longer one, such as "123456789", is
        // recorded as an overflow with the full code and replaced by zeros before it reaches the
        // record. The line number is the count so far plus one, since this header is not written
        // yet.
        if (codigo.size() > 8) {
            codigosLargos.append({faca.Nombre(), faca.Lineas() + 1, Vichy::CampoCodigoCliente, 8, codigo});
            codigo = QString(8, kCero);
        }
        RegistroTexto &r = faca.Registro();
        derecha(r, QStringLiteral("DISTRIBUIDOR"), CodigoConcesionario, 8, kCero);
        r.Texto(QStringLiteral("CEROS"), QString(8, kCero)).Texto(QStringLiteral("BLANCOS"), QStringLiteral("  "));
        derecha(r, QStringLiteral("NUMEROALBARAN"), q.Texto(i, QStringLiteral("NUMEROALBARAN")), 8, kCero);
        r.Texto(QStringLiteral("FECHAALBARAN"), compacta(q.Campo(i, QStringLiteral("FECHAALBARAN"))));
        derecha(r, Vichy::CampoCodigoCliente, codigo, 8, kCero);
        r.Texto(QStringLiteral("CEROS"), QString(8, kCero))
            .Cortado(QStringLiteral("NOMBREFISCALCLIENTE"), q.Texto(i, QStringLiteral("NOMBREFISCALCLIENTE")), 30)
            .Fijo(QStringLiteral("CIFFISCALCLIENTE"), q.Texto(i, QStringLiteral("CIFFISCALCLIENTE")), 15)
            .Cortado(QStringLiteral("REFERENCIAALBARAN"), q.Texto(i, QStringLiteral("REFERENCIAALBARAN")), 25)
            .Fijo(QStringLiteral("BLANCOS"), QString(), 45);
        derecha(r, QStringLiteral("LINEAS"), todas, 3, kCero);
        faca.EscribirRegistro();

        // Closed, given its parameters and opened again for each note. The query leaves out the
        // deposit articles, which follow in their own loop.
        lineas.cerrar();
        lineas.setParametro(QStringLiteral("Albaran"), albaran);
        lineas.setParametro(QStringLiteral("Fabricante"), m_fabricante);
        lineas.abrir();
        while (lineas.siguiente()) {
            // With the default rounding mode 2.5 gives 2 and 3.5 gives 4. A quantity that rounds
            // to 0 still writes a record, and its sign is "-S" because the test below is against
            // 1.
            const double redondeada = std::nearbyint(lineas.doble(4));   // halves to even
            registroLineaVichy(fade, lineas.texto(9), lineas.texto(11), lineas.texto(1), lineas.texto(2),
                               QString::number(qint64(std::fabs(redondeada))),
                               redondeada < 1 ? QStringLiteral("-S") : QStringLiteral("+S"));
        }
        lineas.cerrar();

        // Deposits follow the ordinary lines of the same note, one record per article, under the
        // line number of the last line entered for it.
        envases.cerrar();
        envases.setParametro(QStringLiteral("Albaran"), albaran);
        envases.setParametro(QStringLiteral("Fabricante"), m_fabricante);
        envases.abrir();
        while (envases.siguiente()) {
            // Drops the fraction towards zero, so 2.9 counts as 2 and -0.5 as 0. Deposits that
            // cancel out, such as 6 delivered and 6 returned, write nothing; a sum of -4 writes 4
            // with "-N".
            const double suma = std::trunc(envases.doble(4));
            if (suma == 0)
                continue;
            registroLineaVichy(fade, envases.texto(0), envases.texto(1), envases.texto(2), envases.texto(3),
                               QString::number(qint64(std::fabs(suma))),
                               suma < 0 ? QStringLiteral("-N") : QStringLiteral("+N"));
        }
        envases.cerrar();
    }
    // Both files are confirmed only after the last note, so an error halfway through the loop
    // leaves neither of them confirmed.
    faca.Confirmar();
    fade.Confirmar();
    ResultadoEscritura r;
    r.Anadir(faca);
    r.Anadir(fade);
    // The long codes join the other overflows under their own field name, which is how the window
    // picks them out again.
    r.Desbordamientos += codigosLargos;
    return r;
}

void RegistrarEscritoresNestle()
{
    // Each run builds its own TDatosNestle, opens it and writes from it, so no rows are shared
    // between exports. Manufacturer and series are read from the operator table as it stands when
    // the writer runs. The formatter argument is ignored, because the formatting functions used
    // here are static.
    RegistroOperadores::RegistrarEscritor(
        {QStringLiteral("nestle"), IdOperador::Nestle,
         [](TDatosOperadores &d, const PeticionExportacion &p, const FormateadorExportacion &) {
             TDatosNestle x(d);
             const TnxIBDataSet &t = d.tAlcoholOperadores;
             x.AbrirNestle(p.Periodo, t.Valor(QStringLiteral("ID_FABRICANTES_ALOP")).toInt(),
                           t.Valor(QStringLiteral("ID_SERIEFACT_ALOP")).toInt(), d.datos().EmpresaActual());
             return x.EscribirNestle(p.Carpeta);
         }});
    // Works like the writer above, with the customer group in place of the series. The dealer code
    // is also read from the operator table here, while the window takes it from its frame.
    RegistroOperadores::RegistrarEscritor(
        {QStringLiteral("vichy"), IdOperador::VichyCatalan,
         [](TDatosOperadores &d, const PeticionExportacion &p, const FormateadorExportacion &) {
             TDatosNestle x(d);
             const TnxIBDataSet &t = d.tAlcoholOperadores;
             x.AbrirVichy(p.Periodo, t.Valor(QStringLiteral("ID_FABRICANTES_ALOP")).toInt(),
                          t.Valor(QStringLiteral("ID_GRUPOCLIENTES")).toInt(), d.datos().EmpresaActual());
             return x.EscribirVichy(p.Carpeta, t.Valor(QStringLiteral("CODIGO_CONCESIONARIO_ALOP")).toString());
         }});
}
