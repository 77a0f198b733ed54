/*
 * Reads a manufacturer's deliveries in a period and writes them as text files in two separate
 * layouts: one file of quoted fields, with a header record per note followed by its lines, and a
 * pair of fixed-layout files, sales and customers. Each layout has an opening method and a writing
 * method. The opening one must run first, because it fills the queries and stores the ids or the
 * period that the writing one uses. Records go out one at a time, and a file is confirmed before
 * it joins the result. The writers registered at the end run both steps in that order on an object
 * of their own.
 */
#include "exports/fontvella/DatosFontVella.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "files/FicheroExportacion.h"
#include "operators/DatosOperadores.h"
#include "operators/RegistroOperadores.h"
#include "operators/TablaOperadores.h"

#include <cmath>

namespace {
// The procedure takes its arguments by position, so their order matters. The sort fixes the order
// of the notes in the file, with the id deciding between notes of the same date.
const QString kSqlCabecera = QStringLiteral(
    "SELECT * FROM PR_ALCOHOLES_FONTVELLA_CABECERA(:Fabricante, :Inicio, :Fin, :Serie, :Empresa) "
    "ORDER BY FECHA, IDALBARANVENTA");
// EscribirFontVella takes its lines from kSqlLineasNota, not from this query, so a change here
// does not alter the file.
const QString kSqlLineas = QStringLiteral(
    "SELECT * FROM PR_ALCOHOLES_FONTVELLA_LINEAS(:Fabricante, :Inicio, :Fin, :Serie, :Empresa) "
    "ORDER BY FECHAALBARAN, IDALBARANVENTA");
// The lines of one note that count, one row each: two equal lines are two
// deliveries and give two records.
const QString kSqlLineasNota = QStringLiteral(
    "SELECT ART.PARTNUMBER, ART.CODIGO, ART.NOMBRE, L.CANTIDADSTOCK1, A.FECHAALBARAN, L.CANTIDADCAJAS "
    "FROM LINEASALBARANVENTA L "
    "JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA "
    "JOIN ARTICULOS ART ON ART.IDARTICULOS = L.ARTICULO "
    "WHERE L.ALBARANVENTA = :Albaran AND A.EMPRESA = :Empresa AND ART.FABRICANTE = :Fabricante "
    "AND (COALESCE(ART.TIPOARTICULO, '') <> 'E' OR L.ALCOHOL_CANTIDAD < 0) "
    "ORDER BY L.NUMEROLINEA, L.IDLINEASALBARANVENTA");

// Shared by the sales and the totals, so both count the same lines. The join with operator 10 also
// demands that its manufacturer be the one asked for; with another :Fabricante there are no rows.
// The end of the period is excluded. The closing blank is needed because more SQL is added after
// it.
const QString kDesdeAmbar = QStringLiteral(
    "FROM LINEASALBARANVENTA L "
    "JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA "
    "JOIN ARTICULOS ART ON ART.IDARTICULOS = L.ARTICULO "
    "JOIN ALCOHOL_OPERADORES O ON O.IDALCOHOL_OPERADORES = 10 AND O.ID_FABRICANTES_ALOP = ART.FABRICANTE "
    "JOIN CLIENTES C ON C.IDCLIENTES = A.CLIENTE "
    "WHERE ART.FABRICANTE = :Fabricante AND A.FECHAALBARAN >= :Inicio AND A.FECHAALBARAN < :Fin ");
// kDesdeAmbar is cut at its WHERE to slip three more joins in between, so it must be defined above
// this constant and contain that word first where the condition starts. They are left joins to
// keep notes without a series or an invoice: NUMEROFACTURA is then null, which EscribirAmbar
// tests. A note 12 without a series gives "/12".
const QString kSqlAmbarVentas = QStringLiteral(
    "SELECT O.CODIGO_CONCESIONARIO_ALOP, C.CODIGO AS CODIGOCLIENTE, C.NOMBRE AS NOMBRECLIENTE, A.FECHAALBARAN, A.NUMERO, "
    "ART.CODIGO AS CODIGOARTICULO, ART.NOMBRE AS NOMBREARTICULO, ART.REFERENCIAPROVEEDOR, L.CANTIDADSTOCK1, "
    "L.NUMEROLINEA, L.PRECIO, L.DESCUENTO1, L.DESCUENTO2, L.DESCUENTO3, L.IMPORTELINEA, L.IMPORTEDESCUENTOS, "
    "L.PORCENTAJEDESCUENTOS, "
    "CASE WHEN F.IDFACTURASVENTA IS NULL THEN NULL ELSE COALESCE(SF.CODIGO, '') || '/' || F.NUMERO END AS NUMEROFACTURA, "
    "F.FECHAALTA AS FECHAFACTURA, COALESCE(SD.CODIGO, '') || '/' || A.NUMERO AS ALBARAN ") +
    kDesdeAmbar.left(kDesdeAmbar.indexOf(QStringLiteral("WHERE"))) + QStringLiteral(
    "LEFT JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = A.SERIEDOCUMENTO "
    "LEFT JOIN FACTURASVENTA F ON F.IDFACTURASVENTA = A.FACTURAVENTA "
    "LEFT JOIN SERIESFACTURAS SF ON SF.IDSERIESFACTURAS = F.SERIEFACTURA ") +
    kDesdeAmbar.mid(kDesdeAmbar.indexOf(QStringLiteral("WHERE"))) +
    QStringLiteral("ORDER BY A.NUMERO, L.NUMEROLINEA, A.IDALBARANESVENTA, L.IDLINEASALBARANVENTA");
// A sum without grouping returns one row even when no line matches, with its three values null.
const QString kSqlAmbarTotales = QStringLiteral(
    "SELECT SUM(L.CANTIDADSTOCK1) AS CANTIDAD, SUM(L.IMPORTELINEA) AS IMPORTE, SUM(L.IMPORTEDESCUENTOS) AS IMPORTEDTO ") + kDesdeAmbar;
// EXISTS gives each customer once, however many notes match: five invoiced notes in the period
// still make one row. Notes without an invoice do not bring their customer in.
const QString kSqlAmbarClientes = QStringLiteral(
    "SELECT O.CODIGO_CONCESIONARIO_ALOP, C.CODIGO, C.NOMBRE, C.DIRECCION, C.CODIGOPOSTAL, C.LOCALIDAD, C.PROVINCIA, C.NIF, "
    "C.RAZONSOCIAL FROM CLIENTES C "
    "JOIN ALCOHOL_OPERADORES O ON O.IDALCOHOL_OPERADORES = 10 "
    "WHERE EXISTS (SELECT 1 FROM LINEASALBARANVENTA L "
    "JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA "
    "JOIN ARTICULOS ART ON ART.IDARTICULOS = L.ARTICULO "
    "WHERE A.CLIENTE = C.IDCLIENTES AND A.FACTURAVENTA IS NOT NULL AND ART.FABRICANTE = O.ID_FABRICANTES_ALOP "
    "AND ART.FABRICANTE = :Fabricante AND A.FECHAALBARAN >= :Inicio AND A.FECHAALBARAN < :Fin) "
    "ORDER BY C.CODIGO, C.IDCLIENTES");

const QChar kCero(QLatin1Char('0'));

// Pads with zeros on the left, so "123" in a width of 6 becomes "000123". Returns the record so
// that the decimals can be chained after the whole part.
RegistroTexto &ceros(RegistroTexto &r, const QString &campo, const QString &v, int ancho)
{
    return r.Fijo(campo, v, ancho, kCero, AlineacionCampo::Derecha);
}

// A record of quoted fields separated by commas.
void escribirEntrecomillados(FicheroExportacion &f, const QStringList &campos)
{
    RegistroTexto &r = f.Registro();
    for (int i = 0; i < campos.size(); ++i) {
        // Names the field by record type and place counted from 1: the fifth of a line record is
        // "LC 5".
        const QString nombre = campos.at(0) + QLatin1Char(' ') + QString::number(i + 1);
        // The comma goes before every field but the first, and an empty field is still written as
        // a pair of quotes, so each keeps its place.
        r.Texto(nombre, (i ? QStringLiteral(",") : QString()) + FontVella::Entrecomillado(campos.at(i)));
    }
    f.EscribirRegistro();
}

QString fechaDMA(const QVariant &v)
{
    return FormateadorExportacion::Fecha(v.toDateTime(), FormaFecha::DMA);
}
}

namespace FontVella {
// The search runs on the text with its outer quotes already on, so a value that is only a comma
// becomes a quoted blank. A comma with anything else beside it stays, as in 12,5, and so do quotes
// inside the value.
QString Entrecomillado(const QString &v)
{
    QString t = QLatin1Char('"') + v + QLatin1Char('"');
    // Font Vella reads a record by its "," marks: a comma of the value
    // between two quotes would be taken for one and shift the fields.
    for (qsizetype i = 1; i + 1 < t.size(); ++i)
        if (t.at(i) == QLatin1Char(',') && t.at(i - 1) == QLatin1Char('"') && t.at(i + 1) == QLatin1Char('"'))
            t[i] = QLatin1Char(' ');
    return t;
}

// Splits a signed quantity into two texts of which at least one is "0". The rounded value decides
// the side: -2.6 rounds to -3 and gives "3" and "0", while 0.5 rounds to 0 and gives "0" twice.
// From 1 up, the second text carries the quantity unrounded, so 1.5 is not written as 2.
UnidadesLinea Unidades(double cantidad, const FormateadorExportacion &f)
{
    const double r = std::nearbyint(cantidad);   // halves to even
    if (r < 1)
        return {QString::number(qint64(r == 0 ? 0 : -r)), QStringLiteral("0")};
    return {QStringLiteral("0"), f.Texto(cantidad)};
}

// A time of exactly midnight is read as a date without a time, and only the date is written. An
// invalid value gives an empty text.
QString FechaHora(const QDateTime &f)
{
    if (!f.isValid())
        return QString();
    const QString d = FormateadorExportacion::Fecha(f, FormaFecha::DMA);
    if (f.time() == QTime(0, 0))
        return d;
    return d + QLatin1Char(' ') + f.time().toString(QStringLiteral("hh:mm:ss"));
}

// Class of the line for EscribirAmbar: '1' for a free line, '3' for a partial discount such as 25,
// and '0' for the rest, including negative values and those above 100.
QChar TipoDescuento(double d)
{
    if (d == 100)
        return QLatin1Char('1');
    if (d > 0 && d < 100)
        return QLatin1Char('3');
    return QLatin1Char('0');
}
}

TDatosFontVella::TDatosFontVella(TDatosOperadores &operadores)
    : qCabecera(QStringLiteral("qCabeceraFontVella"), &operadores.Conexion()),
      qLineas(QStringLiteral("qLineasFontVella"), &operadores.Conexion()),
      qAmbarVentas(QStringLiteral("qAmbarVentas"), &operadores.Conexion()),
      qAmbarTotales(QStringLiteral("qAmbarTotales"), &operadores.Conexion()),
      qAmbarClientes(QStringLiteral("qAmbarClientes"), &operadores.Conexion()),
      m_op(operadores)
{
    // Only the texts are set here; the queries get their parameters when one of the opening
    // methods runs.
    qCabecera.setSql(kSqlCabecera);
    qLineas.setSql(kSqlLineas);
    qAmbarVentas.setSql(kSqlAmbarVentas);
    qAmbarTotales.setSql(kSqlAmbarTotales);
    qAmbarClientes.setSql(kSqlAmbarClientes);
}

TDatosFontVella::~TDatosFontVella() = default;

QString TDatosFontVella::SqlLookupSeries()
{
    return QStringLiteral("SELECT S.CODIGO,\nS.NOMBRE, S.IDSERIESDOCUMENTOS\nFROM SERIESDOCUMENTOS S");
}

// Manufacturer and company are kept because EscribirFontVella runs a further query per note, which
// must be limited to the same two.
void TDatosFontVella::AbrirFontVella(const PeriodoExportacion &p, int IdFabricante, int IdSerie, int Empresa)
{
    m_fabricante = IdFabricante;
    m_empresa = Empresa;
    // Both queries get the same values. The end is the last day itself at midnight, unlike in
    // AbrirAmbar, which passes an exclusive end.
    for (TnxConsultaOperador *q : {&qCabecera, &qLineas})
        q->AbrirCon({{QStringLiteral("Fabricante"), IdFabricante}, {QStringLiteral("Inicio"), p.Inicio()},
                     {QStringLiteral("Fin"), QDateTime(p.Hasta, QTime(0, 0))}, {QStringLiteral("Serie"), IdSerie},
                     {QStringLiteral("Empresa"), Empresa}});
}

ResultadoEscritura TDatosFontVella::EscribirFontVella(const QString &carpeta, const FormateadorExportacion &f)
{
    FicheroExportacion fichero(carpeta, QStringLiteral("CFONTVELLA.DAT"));
    // Prepared once, run once per note.
    FbSentencia lineas(m_op.Conexion(), kSqlLineasNota);
    lineas.preparar();
    // Starts again on each writing and ends equal to the number of notes, one run of the line
    // query for each.
    m_ejecuciones = 0;
    for (int i = 0; i < qCabecera.NumFilas(); ++i) {
        // leftJustified pads with blanks up to the width but does not cut a longer text.
        const QString fecha = fechaDMA(qCabecera.Campo(i, QStringLiteral("FECHA"))).leftJustified(8);
        const QString cliente = qCabecera.Texto(i, QStringLiteral("CLIENTE"));
        // The record has 30 places whatever the note contains: those not filled below go out as
        // empty quoted fields, so an index here is the field's position in the file less one.
        QStringList ac(30);
        ac[0] = QStringLiteral("AC");
        ac[1] = qCabecera.Texto(i, QStringLiteral("NUMEROALBARAN"));
        ac[2] = QStringLiteral("C");
        ac[3] = fecha;
        ac[4] = qCabecera.Texto(i, QStringLiteral("HORA")).leftJustified(6);
        // Client "1234" gives "3501234" and three blanks, ten characters in all.
        ac[11] = (QStringLiteral("350") + cliente).leftJustified(10);
        ac[13] = fecha;
        ac[18] = qCabecera.Texto(i, QStringLiteral("OBSERVACIONES"));
        ac[24] = cliente;
        ac[25] = qCabecera.Texto(i, QStringLiteral("NOMBRECLIENTE"));
        ac[26] = qCabecera.Texto(i, QStringLiteral("LOCALIDAD"));
        escribirEntrecomillados(fichero, ac);

        lineas.cerrar();
        // The statement stays prepared between notes; its cursor is closed before the parameters
        // of the next one are set.
        lineas.setParametro(QStringLiteral("Albaran"), qCabecera.Campo(i, QStringLiteral("IDALBARANVENTA")));
        lineas.setParametro(QStringLiteral("Empresa"), m_empresa);
        lineas.setParametro(QStringLiteral("Fabricante"), m_fabricante);
        lineas.abrir();
        ++m_ejecuciones;
        // A note whose lines are all filtered out by the query still has its header record, with
        // no line records after it.
        while (lineas.siguiente()) {
            // Columns are read by position in kSqlLineasNota: 3 is CANTIDADSTOCK1, 4 the date and
            // 5 CANTIDADCAJAS. Reordering that SELECT means changing these numbers too.
            const FontVella::UnidadesLinea u = FontVella::Unidades(lineas.doble(3), f);
            QStringList lc(14);
            lc[0] = QStringLiteral("LC");
            lc[1] = FontVella::FechaHora(lineas.valor(4).toDateTime());
            lc[2] = QStringLiteral("N");
            lc[3] = lineas.texto(0);
            lc[4] = u.Devueltas;
            lc[5] = u.Servidas;
            // Rounded as in Unidades, halves to even: 0.5 boxes round to 0 and give "UNIDADES",
            // 1.5 round to 2 and give "CAJA". A negative number of boxes also gives "UNIDADES".
            lc[8] = std::nearbyint(lineas.doble(5)) < 1 ? QStringLiteral("UNIDADES") : QStringLiteral("CAJA");
            lc[9] = lineas.texto(1);
            lc[10] = lineas.texto(2);
            escribirEntrecomillados(fichero, lc);
        }
        lineas.cerrar();
    }
    // Reached only when every note has been written; an exception before this point leaves the
    // file unconfirmed.
    fichero.Confirmar();
    ResultadoEscritura r;
    r.Anadir(fichero);
    return r;
}

// The period is kept because EscribirAmbar names its files after the last day. The totals are
// opened with the same values as the other two queries, but do not go into the files.
void TDatosFontVella::AbrirAmbar(const PeriodoExportacion &p, int IdFabricante)
{
    m_periodoAmbar = p;
    for (TnxConsultaOperador *q : {&qAmbarTotales, &qAmbarVentas, &qAmbarClientes})
        q->AbrirCon({{QStringLiteral("Fabricante"), IdFabricante}, {QStringLiteral("Inicio"), p.Inicio()},
                     {QStringLiteral("Fin"), p.FinExclusivo()}});
}

ResultadoEscritura TDatosFontVella::EscribirAmbar(const QString &carpeta, const FormateadorExportacion &)
{
    // One text for both names, so the sales and the customers of a sending share the same date and
    // differ in the first letter.
    const QString hasta = FormateadorExportacion::Fecha(m_periodoAmbar.Hasta, FormaFecha::Compacta);
    ResultadoEscritura resultado;
    {
        // The block ends the life of this file object before the customers' file begins. Sales are
        // confirmed by then, so a failure in the customers does not undo them.
        FicheroExportacion ventas(carpeta, QStringLiteral("A") + hasta + QStringLiteral(".DAT"));
        const TnxConsultaOperador &q = qAmbarVentas;
        // These two remember the previous row and rely on the query's order by note and line
        // number; with another order a free line would not follow the line it belongs to.
        QString articuloAnterior;
        QString lineaAnterior;
        for (int i = 0; i < q.NumFilas(); ++i) {
            const double cantidad = q.Numero(i, QStringLiteral("CANTIDADSTOCK1"));
            const double precio = q.Numero(i, QStringLiteral("PRECIO"));
            const double dto = q.Numero(i, QStringLiteral("DESCUENTO1"));
            const QChar tipo = FontVella::TipoDescuento(dto);
            const QString articulo = q.Texto(i, QStringLiteral("CODIGOARTICULO"));
            const QString lineaPropia = q.Texto(i, QStringLiteral("NUMEROLINEA"));
            // A free line right after a line of the same article goes under
            // that line's own number (never under the number that line
            // itself borrowed: two free lines in a row take the first
            // free line's number).
            const QString linea =
                tipo == QLatin1Char('1') && i > 0 && articulo == articuloAnterior ? lineaAnterior : lineaPropia;
            // Decides number and date together, so that a record does not mix the invoice's number
            // with the note's date: both come from the invoice if there is one, else from the
            // note.
            const bool facturado = !q.Campo(i, QStringLiteral("NUMEROFACTURA")).isNull();
            const QString documento = facturado ? q.Texto(i, QStringLiteral("NUMEROFACTURA")) : q.Texto(i, QStringLiteral("ALBARAN"));
            const QString fechaDocumento = FormateadorExportacion::Fecha(
                q.Campo(i, facturado ? QStringLiteral("FECHAFACTURA") : QStringLiteral("FECHAALBARAN")).toDateTime(), FormaFecha::Compacta);

            // Writes one record of the current row. The captured line number, quantity and
            // document are the same in each call; only the class and the two amounts change, going
            // to PRECIO and IMPORTE. A quantity of zero or less is marked "A", a positive one "C".
            auto registro = [&](QChar clase, double importe13, double importe15) {
                RegistroTexto &r = ventas.Registro();
                ceros(r, QStringLiteral("DISTRIBUIDOR"), NombresFicheros::Primeros(q.Texto(i, QStringLiteral("CODIGO_CONCESIONARIO_ALOP")), 6), 6);
                ceros(r, QStringLiteral("NUMERO"), q.Texto(i, QStringLiteral("NUMERO")), 6);
                ceros(r, QStringLiteral("NUMEROLINEA"), linea, 3);
                r.Fijo(QStringLiteral("CODIGOCLIENTE"), q.Texto(i, QStringLiteral("CODIGOCLIENTE")), 15)
                    .Cortado(QStringLiteral("NOMBRECLIENTE"), q.Texto(i, QStringLiteral("NOMBRECLIENTE")), 40)
                    .Texto(QStringLiteral("FECHAALBARAN"),
                           FormateadorExportacion::Fecha(q.Campo(i, QStringLiteral("FECHAALBARAN")).toDateTime(), FormaFecha::Compacta))
                    .Fijo(QStringLiteral("REFERENCIAPROVEEDOR"), q.Texto(i, QStringLiteral("REFERENCIAPROVEEDOR")), 20)
                    .Cortado(QStringLiteral("NOMBREARTICULO"), q.Texto(i, QStringLiteral("NOMBREARTICULO")), 40)
                    .Texto(QStringLiteral("TIPO"), cantidad <= 0 ? QStringLiteral("A") : QStringLiteral("C"))
                    .Texto(QStringLiteral("DESCUENTO"), QString(clase));
                // Each number goes out as two adjoining pieces, the whole part padded with zeros
                // and then the decimals, so the field name appears twice.
                const auto c = FormateadorExportacion::PiezasNumero(cantidad, 3);
                ceros(r, QStringLiteral("CANTIDAD"), c.Entera, 5).Texto(QStringLiteral("CANTIDAD"), c.Decimales);
                const auto p13 = FormateadorExportacion::PiezasNumero(importe13, 3);
                ceros(r, QStringLiteral("PRECIO"), p13.Entera, 8).Texto(QStringLiteral("PRECIO"), p13.Decimales);
                const auto p15 = FormateadorExportacion::PiezasNumero(importe15, 3);
                ceros(r, QStringLiteral("IMPORTE"), p15.Entera, 8).Texto(QStringLiteral("IMPORTE"), p15.Decimales);
                r.Fijo(QStringLiteral("DOCUMENTO"), documento, 20)
                    .Texto(QStringLiteral("FECHADOCUMENTO"), fechaDocumento)
                    .Fijo(QStringLiteral("RESERVA"), QString(), 40);
                ventas.EscribirRegistro();
            };
            // A partial discount takes two records: the full sale under class '0', then the
            // discount under '3' with the percentage in the place of the price. For 10 units at 2
            // with 25 %, the first carries 2 and 20, the second 25 and 5. A free line gives a
            // single record of class '1', with its price and amount undiminished.
            registro(tipo == QLatin1Char('3') ? QLatin1Char('0') : tipo, precio, precio * cantidad);
            if (tipo == QLatin1Char('3'))
                registro(QLatin1Char('3'), dto, precio * cantidad * dto / 100);
            articuloAnterior = articulo;
            lineaAnterior = lineaPropia;
        }
        ventas.Confirmar();
        resultado.Anadir(ventas);
    }
    FicheroExportacion clientes(carpeta, QStringLiteral("C") + hasta + QStringLiteral(".DAT"));
    const TnxConsultaOperador &q = qAmbarClientes;
    for (int i = 0; i < q.NumFilas(); ++i) {
        RegistroTexto &r = clientes.Registro();
        ceros(r, QStringLiteral("DISTRIBUIDOR"), NombresFicheros::Primeros(q.Texto(i, QStringLiteral("CODIGO_CONCESIONARIO_ALOP")), 6), 6);
        // The postal code comes last and is cut to 5 but not padded, so a shorter one shortens the
        // record without moving another field.
        r.Cortado(QStringLiteral("CODIGO"), q.Texto(i, QStringLiteral("CODIGO")), 15)
            .Cortado(QStringLiteral("NOMBRE"), q.Texto(i, QStringLiteral("NOMBRE")), 40)
            .Cortado(QStringLiteral("RAZONSOCIAL"), q.Texto(i, QStringLiteral("RAZONSOCIAL")), 40)
            .Cortado(QStringLiteral("NIF"), q.Texto(i, QStringLiteral("NIF")), 9)
            .Cortado(QStringLiteral("DIRECCION"), q.Texto(i, QStringLiteral("DIRECCION")), 40)
            .Cortado(QStringLiteral("LOCALIDAD"), q.Texto(i, QStringLiteral("LOCALIDAD")), 40)
            .Cortado(QStringLiteral("PROVINCIA"), q.Texto(i, QStringLiteral("PROVINCIA")), 40)
            .Texto(QStringLiteral("CODIGOPOSTAL"), q.Texto(i, QStringLiteral("CODIGOPOSTAL")).left(5));
        clientes.EscribirRegistro();
    }
    clientes.Confirmar();
    resultado.Anadir(clientes);
    return resultado;
}

// Makes both layouts available by name. Each writer builds its own object, opens it for the
// requested period and writes into the requested folder, so runs share no query results.
void RegistrarEscritoresFontVella()
{
    RegistroOperadores::RegistrarEscritor(
        {QStringLiteral("fontvella"), IdOperador::FontVella,
         [](TDatosOperadores &d, const PeticionExportacion &p, const FormateadorExportacion &f) {
             TDatosFontVella x(d);
             // Manufacturer and series are taken from the operators' row that is current at this
             // moment, so it must already be the row of this operator.
             const TnxIBDataSet &t = d.tAlcoholOperadores;
             x.AbrirFontVella(p.Periodo, t.Valor(QStringLiteral("ID_FABRICANTES_ALOP")).toInt(),
                              t.Valor(QStringLiteral("ID_SERIEDOC_ALOP")).toInt(), d.datos().EmpresaActual());
             return x.EscribirFontVella(p.Carpeta, f);
         }});
    RegistroOperadores::RegistrarEscritor(
        {QStringLiteral("ambar"), IdOperador::Ambar,
         [](TDatosOperadores &d, const PeticionExportacion &p, const FormateadorExportacion &f) {
             TDatosFontVella x(d);
             // Only the manufacturer is needed from the row: the queries of this layout have no
             // parameter for series or company.
             x.AbrirAmbar(p.Periodo, d.tAlcoholOperadores.Valor(QStringLiteral("ID_FABRICANTES_ALOP")).toInt());
             return x.EscribirAmbar(p.Carpeta, f);
         }});
}
