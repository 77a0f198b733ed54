/*
 * Reads the sales, customer, stock and delivery-note rows of the Mahou San Miguel exports and
 * turns them into text files. On the sales side AbrirVentas runs two queries and derives the stock
 * table from the sales rows; TotalesVentas and EscribirVentas only work on what it loaded, so it
 * has to run first. On the notes side AbrirTerceros loads headers and lines, and EscribirTerceros
 * runs ComprobarTerceros before it creates a file. The writers registered at the end build their
 * own data object for each request and follow the same order of opening, then writing.
 */
#include "exports/mahou/DatosExportacionMSM.h"
#include "core/Excepciones.h"
#include "db/FbCliente.h"
#include "db/Formatos.h"
#include "exports/mahou/MensajesMahou.h"
#include "files/FicheroExportacion.h"
#include "operators/DatosOperadores.h"
#include "operators/RegistroOperadores.h"
#include "operators/TablaOperadores.h"

#include <QHash>

namespace {
const QChar kSeparador(QLatin1Char(';'));
// The sales warehouse whose stock Mahou receives.
constexpr int kAlmacenStock = 1;

void abrir(TnxConsultaOperador &q)
{
    // An error reaches the caller, naming what failed (a value the file
    // cannot carry names its record).
    q.Abrir();
}

// Binds the three parameters shared by the four period queries. Fin is midnight at the start of
// the last day, not its end: a Hasta of 31 March is bound as 31 March 00:00.
void fijarPeriodo(TnxConsultaOperador &q, const PeriodoExportacion &p, int IdFabricante)
{
    q.setParametro(QStringLiteral("Fabricante"), IdFabricante);
    q.setParametro(QStringLiteral("Inicio"), p.Inicio());
    q.setParametro(QStringLiteral("Fin"), QDateTime(p.Hasta, QTime(0, 0)));
}

// Amounts of two decimals in their shortest form ("3,5", "12").
QString importe(const FormateadorExportacion &f, const QVariant &v)
{
    // Rounding comes before the conversion to text, so 3.4999999 reaches Texto as 3.5. A null
    // value converts to 0.
    return f.Texto(RedondearDecimales(2, v.toDouble()));
}

QString entero(const QVariant &v)
{
    // QVariant rounds a double to the nearest whole number here, so 2.6 gives "3". A null, or a
    // text that is not a whole number, gives "0".
    return QString::number(v.toLongLong());
}

// Looks the column up by name on each call, so the callers do not depend on the column order of
// the stored procedures. A null value comes out as an empty text.
QString texto(const TnxConjuntoDatos &d, int fila, const char *campo)
{
    return d.Valor(fila, d.IndiceCampo(QLatin1String(campo))).toString();
}
}

TDatosExportacionMSM::TDatosExportacionMSM(FbConexion &c)
    : qVentasMSM(QStringLiteral("qVentasMSM"), &c), qClientesMSM(QStringLiteral("qClientesMSM"), &c),
      RxStockMSM(QStringLiteral("RxStockMSM")), qCabeceraMSM3(QStringLiteral("qCabeceraMSM3"), &c),
      qLineasMSM3(QStringLiteral("qLineasMSM3"), &c), m_c(c)
{
    // Sorting by length before value puts codes made of digits in numeric order: "99" comes before
    // "100", which a plain text sort would reverse. The stock rows inherit this order, because
    // AbrirVentas takes the articles as they first appear here.
    qVentasMSM.setSql(QStringLiteral(
        "SELECT * FROM PR_ALCOHOLES_MSM_VENTAS(:Fabricante, :Inicio, :Fin) "
        "ORDER BY CHAR_LENGTH(PARTNUMBER), PARTNUMBER, CODIGOCLIENTE, IDPROMOCION"));
    qClientesMSM.setSql(QStringLiteral("SELECT * FROM PR_ALCOHOLES_MSM_CLIENTES(:Fabricante, :Inicio, :Fin) ORDER BY CODIGOCLIENTE"));
    qCabeceraMSM3.setSql(QStringLiteral("SELECT * FROM PR_ALCOHOLES_MSM_3_VENTAS_CAB(:Fabricante, :Inicio, :Fin, :Serie)"));
    qLineasMSM3.setSql(QStringLiteral("SELECT * FROM PR_ALCOHOLES_MSM_3_LINEAS(:Fabricante, :Inicio, :Fin, :Serie)"));
    // The codes are text fields, so leading zeros are kept. CODIGOARTICULO stays in the table for
    // the grid; the stock file identifies the article by PARTNUMBER alone.
    RxStockMSM.DefinirCampo(QStringLiteral("FECHA"), TipoCampo::Texto);
    RxStockMSM.DefinirCampo(QStringLiteral("CONCES"), TipoCampo::Texto);
    RxStockMSM.DefinirCampo(QStringLiteral("CODIGOARTICULO"), TipoCampo::Texto);
    RxStockMSM.DefinirCampo(QStringLiteral("PARTNUMBER"), TipoCampo::Texto);
    RxStockMSM.DefinirCampo(QStringLiteral("STOCKACTUAL1"), TipoCampo::Doble);
    RxStockMSM.DefinirCampo(QStringLiteral("VENTA_MES"), TipoCampo::Doble);
}

// An error in either query leaves before the stock table is touched, so after an exception the
// three sets may belong to different periods. Run it again with success before using them.
void TDatosExportacionMSM::AbrirVentas(const PeriodoExportacion &p, int IdFabricante, const QString &CodigoConcesionario)
{
    for (TnxConsultaOperador *q : {&qVentasMSM, &qClientesMSM}) {
        // Closing first lets a repeated call run the query again with the new parameters.
        q->Cerrar();
        fijarPeriodo(*q, p, IdFabricante);
        abrir(*q);
    }
    // The stock is built from the sales already read: the articles in the
    // order they first come, each with its month's consumption.
    QStringList orden;
    // A QHash keeps no order, so the sequence of the articles lives in orden, while these two hold
    // the values by article code.
    QHash<QString, QString> partNumber;
    QHash<QString, double> venta;
    const int cArt = qVentasMSM.IndiceCampo(QStringLiteral("CODIGOARTICULO"));
    const int cPart = qVentasMSM.IndiceCampo(QStringLiteral("PARTNUMBER"));
    const int cCons = qVentasMSM.IndiceCampo(QStringLiteral("CONSUMO_MES"));
    for (int i = 0; i < qVentasMSM.NumFilas(); ++i) {
        const QString art = qVentasMSM.Valor(i, cArt).toString();
        // This test must come before the addition below, because venta[art] creates the entry and
        // venta also serves as the record of articles already seen. Rows A 10, B 4, A 5 give orden
        // A, B with totals of 15 and 4. The part number is the one on the article's first row.
        if (!venta.contains(art)) {
            orden << art;
            partNumber.insert(art, qVentasMSM.Valor(i, cPart).toString());
        }
        venta[art] += qVentasMSM.Valor(i, cCons).toDouble();
    }
    QHash<QString, double> stock;
    // With no sales there is nothing to look up, so the query is skipped; the stock table is still
    // opened below, without rows.
    if (!orden.isEmpty()) {
        // One query brings the manufacturer's whole stock in the warehouse, instead of one query
        // for each article sold. Articles that were not sold are read too but never reach the
        // table, since the loop below goes through orden.
        FbSentencia s(m_c, QStringLiteral("SELECT A.CODIGO, AA.STOCKACTUAL1 FROM ARTICULOSALMACEN AA "
                                          "JOIN ARTICULOS A ON A.IDARTICULOS = AA.ARTICULO "
                                          "WHERE AA.ALMACEN = :Almacen AND A.FABRICANTE = :Fabricante"));
        s.setParametro(QStringLiteral("Almacen"), kAlmacenStock);
        s.setParametro(QStringLiteral("Fabricante"), IdFabricante);
        s.abrir();
        while (s.siguiente())
            stock.insert(s.texto(0), s.doble(1));
    }
    RxStockMSM.Cerrar();
    RxStockMSM.Abrir();
    const QString fecha = FormateadorExportacion::Fecha(p.Hasta, FormaFecha::Compacta);
    for (const QString &art : orden) {
        // An article sold but without a record in the warehouse gets no stock row, unlike one
        // whose recorded stock is zero, which does.
        const auto s = stock.constFind(art);
        if (s == stock.constEnd())
            continue;
        RxStockMSM.Append();
        RxStockMSM.SetValor(QStringLiteral("FECHA"), fecha);
        RxStockMSM.SetValor(QStringLiteral("CONCES"), CodigoConcesionario);
        RxStockMSM.SetValor(QStringLiteral("CODIGOARTICULO"), art);
        RxStockMSM.SetValor(QStringLiteral("PARTNUMBER"), partNumber.value(art));
        // Negative stock is reported as zero: -3 becomes 0, while 12 stays 12.
        RxStockMSM.SetValor(QStringLiteral("STOCKACTUAL1"), qMax(0.0, s.value()));
        RxStockMSM.SetValor(QStringLiteral("VENTA_MES"), venta.value(art));
        RxStockMSM.Post();
    }
    // Appending leaves the table on its last row; this puts the grid that shows it back on the
    // first.
    RxStockMSM.Primero();
}

TDatosExportacionMSM::Totales TDatosExportacionMSM::TotalesVentas() const
{
    // The totals start at zero and are returned so when the sales query is not open. Raw values
    // are added, whereas EscribirVentas rounds the amounts row by row: two amounts of 1.004 total
    // 2.008 here, while the file carries 1 twice.
    Totales t;
    if (!qVentasMSM.Activo())
        return t;
    const int u = qVentasMSM.IndiceCampo(QStringLiteral("UDS_PROMO")), i = qVentasMSM.IndiceCampo(QStringLiteral("IMP_PROMO")),
              d = qVentasMSM.IndiceCampo(QStringLiteral("DTO_PROMO")), x = qVentasMSM.IndiceCampo(QStringLiteral("TOTAL_IMP_PROMO"));
    for (int f = 0; f < qVentasMSM.NumFilas(); ++f) {
        t.UdsPromo += qVentasMSM.Doble(f, u);
        t.ImpPromo += qVentasMSM.Doble(f, i);
        t.DtoPromo += qVentasMSM.Doble(f, d);
        t.TotalImpPromo += qVentasMSM.Doble(f, x);
    }
    return t;
}

QString TDatosExportacionMSM::NombreFichero(const QString &CodigoConcesionario, const QDate &Hasta, QChar letra)
{
    // The month always takes two digits: code 0012345, March and letter A give "P1234503A.csv".
    // The year is not part of the name, so the same month of two years produces the same name.
    return QStringLiteral("P") + NombresFicheros::Ultimos(CodigoConcesionario, 5) +
           QStringLiteral("%1").arg(Hasta.month(), 2, 10, QLatin1Char('0')) + letra + QStringLiteral(".csv");
}

// Each file is confirmed and added to the result before the next is created. An exception while
// writing the stock file therefore comes after the other two were confirmed, and nothing here
// undoes them.
ResultadoEscritura TDatosExportacionMSM::EscribirVentas(const QString &carpeta, const FormateadorExportacion &f,
                                                        const QString &CodigoConcesionario, const QDate &Hasta) const
{
    ResultadoEscritura r;
    {
        FicheroExportacion a(carpeta, NombreFichero(CodigoConcesionario, Hasta, QLatin1Char('A')));
        const TnxConjuntoDatos &v = qVentasMSM;
        // The loops are split by how a value is formatted, but their sequence is the column order
        // of the record. That is why ALBARAN has a loop to itself: it is written as a whole number
        // between text columns. Moving a name to another loop changes both its format and its
        // position.
        for (int i = 0; i < v.NumFilas(); ++i) {
            RegistroTexto &l = a.Registro();
            for (const char *c : {"ANYO_MES", "FECHA_ALB"})
                l.Delimitado(QLatin1String(c), texto(v, i, c), kSeparador);
            for (const char *c : {"ALBARAN"})
                l.Delimitado(QLatin1String(c), entero(v.Valor(i, v.IndiceCampo(QLatin1String(c)))), kSeparador);
            for (const char *c : {"CONCES", "CODIGOCLIENTE", "PARTNUMBER"})
                l.Delimitado(QLatin1String(c), texto(v, i, c), kSeparador);
            for (const char *c : {"CONSUMO_MES", "UDS_PROMO"})
                l.Delimitado(QLatin1String(c), entero(v.Valor(i, v.IndiceCampo(QLatin1String(c)))), kSeparador);
            for (const char *c : {"IMP_PROMO", "DTO_PROMO", "TOTAL_IMP_PROMO"})
                l.Delimitado(QLatin1String(c), importe(f, v.Valor(i, v.IndiceCampo(QLatin1String(c)))), kSeparador);
            a.EscribirRegistro();
        }
        a.Confirmar();
        r.Anadir(a);
    }
    {
        FicheroExportacion c(carpeta, NombreFichero(CodigoConcesionario, Hasta, QLatin1Char('C')));
        const TnxConjuntoDatos &v = qClientesMSM;
        for (int i = 0; i < v.NumFilas(); ++i) {
            RegistroTexto &l = c.Registro();
            for (const char *k : {"CONCES", "CODIGOCLIENTE", "NOMBRE", "DIRECCION", "POBLACION", "CP", "RAZON", "NIF", "DIR_RS",
                                  "POB_RS", "CP_RS"})
                l.Delimitado(QLatin1String(k), texto(v, i, k), kSeparador);
            c.EscribirRegistro();
        }
        c.Confirmar();
        r.Anadir(c);
    }
    {
        FicheroExportacion b(carpeta, NombreFichero(CodigoConcesionario, Hasta, QLatin1Char('B')));
        const TnxConjuntoDatos &v = RxStockMSM;
        for (int i = 0; i < v.NumFilas(); ++i) {
            RegistroTexto &l = b.Registro();
            for (const char *k : {"FECHA", "CONCES", "PARTNUMBER"})
                l.Delimitado(QLatin1String(k), texto(v, i, k), kSeparador);
            // These two are not rounded, unlike CONSUMO_MES in the sales file. Two sales rows of
            // 1.4 for one article are written there as 1 and 1, while VENTA_MES here is 2.8.
            for (const char *k : {"STOCKACTUAL1", "VENTA_MES"})
                l.Delimitado(QLatin1String(k), f.Texto(v.Valor(i, v.IndiceCampo(QLatin1String(k))).toDouble()), kSeparador);
            b.EscribirRegistro();
        }
        b.Confirmar();
        r.Anadir(b);
    }
    return r;
}

// Both queries get the same manufacturer, period and series, so that the lines loaded belong to
// the same selection as the headers. Change the parameters of one only together with the other.
void TDatosExportacionMSM::AbrirTerceros(const PeriodoExportacion &p, int IdFabricante, int IdSerie)
{
    for (TnxConsultaOperador *q : {&qCabeceraMSM3, &qLineasMSM3}) {
        q->Cerrar();
        fijarPeriodo(*q, p, IdFabricante);
        q->setParametro(QStringLiteral("Serie"), IdSerie);
        abrir(*q);
    }
}

std::optional<RechazoExportacion> TDatosExportacionMSM::ComprobarTerceros() const
{
    // Rows are checked in query order, and the index of the first one refused is returned so that
    // the window can go to it. Without header rows the check passes, and EscribirTerceros goes
    // through both files without writing a record.
    const TnxConjuntoDatos &c = qCabeceraMSM3;
    for (int i = 0; i < c.NumFilas(); ++i) {
        const QString alb = texto(c, i, "ALB_CLIENTE");
        const QString cliente = texto(c, i, "CLIENTE");
        // Trimming serves only to treat a reference made of spaces as absent. The length test
        // below counts the untrimmed text, so seven digits followed by two spaces count as nine
        // and are refused.
        if (alb.trimmed().isEmpty())
            return RechazoExportacion{MensajesMahou::TituloFaltaPedido, MensajesMahou::FaltaPedido.arg(cliente), i};
        // The limit is the width given to ALB_CLIENTE in ALBCAB.TXT; the two have to change
        // together.
        if (alb.size() > 8)
            return RechazoExportacion{MensajesMahou::TituloFaltaPedido,
                                      MensajesMahou::PedidoDemasiadoLargo.arg(texto(c, i, "NUMERO_ALBARAN"), cliente, alb), i};
    }
    return std::nullopt;
}

ResultadoEscritura TDatosExportacionMSM::EscribirTerceros(const QString &carpeta) const
{
    // The check is repeated here because the headless writer has no window to make it beforehand.
    // It comes before the first file is created, so a refusal leaves none half written.
    if (const auto rechazo = ComprobarTerceros())
        throw ErrorCubalia(rechazo->Texto);
    const AlineacionCampo der = AlineacionCampo::Derecha;
    const QChar sp(QLatin1Char(' '));
    ResultadoEscritura r;
    {
        FicheroExportacion cab(carpeta, QStringLiteral("ALBCAB.TXT"));
        const TnxConjuntoDatos &c = qCabeceraMSM3;
        for (int i = 0; i < c.NumFilas(); ++i) {
            auto t = [&](const char *k) { return texto(c, i, k); };
            // A field's position depends on the widths before it: ALB_CLIENTE starts after 87
            // characters, and the whole record takes 193. Changing a width or the order shifts
            // what follows. The counts are aligned right, so 12 in LINEAS is two spaces and "12".
            cab.Registro()
                .Fijo(QStringLiteral("NUM_COMPA"), t("NUM_COMPA"), 5)
                .Fijo(QStringLiteral("NUMEROPEDIDO"), t("NUMEROPEDIDO"), 8)
                .Fijo(QStringLiteral("ALMACEN"), t("ALMACEN"), 8)
                .Fijo(QStringLiteral("ESTADO"), t("ESTADO"), 3)
                .Fijo(QStringLiteral("CLIENTE"), t("CLIENTE"), 8)
                .Fijo(QStringLiteral("EAN_CLIENTE"), t("EAN_CLIENTE"), 13)
                .Fijo(QStringLiteral("DESC_CLIENTE"), t("DESC_CLIENTE"), 32)
                .Fijo(QStringLiteral("NUM_PEDIDO"), t("NUM_PEDIDO"), 10)
                .Fijo(QStringLiteral("ALB_CLIENTE"), t("ALB_CLIENTE"), 8)
                .Fijo(QStringLiteral("RECEP_CLIENTE"), t("RECEP_CLIENTE"), 10)
                .Fijo(QStringLiteral("NOTAS"), t("NOTAS"), 45)
                .Fijo(QStringLiteral("TIPO_DOC"), t("TIPO_DOC"), 2)
                .Fijo(QStringLiteral("NUM_PALETS"), entero(c.Valor(i, c.IndiceCampo(QStringLiteral("NUM_PALETS")))), 3, sp, der)
                .Fijo(QStringLiteral("MATRICULA"), t("MATRICULA"), 15)
                .Fijo(QStringLiteral("LINEAS"), entero(c.Valor(i, c.IndiceCampo(QStringLiteral("LINEAS")))), 4, sp, der)
                .Fijo(QStringLiteral("ANYO"), t("ANYO"), 2)
                .Fijo(QStringLiteral("MES"), t("MES"), 2)
                .Fijo(QStringLiteral("DIA"), t("DIA"), 2)
                .Fijo(QStringLiteral("USUARIO"), t("USUARIO"), 10)
                .Fijo(QStringLiteral("COD_ALTA"), t("COD_ALTA"), 3);
            cab.EscribirRegistro();
        }
        cab.Confirmar();
        r.Anadir(cab);
    }
    {
        FicheroExportacion det(carpeta, QStringLiteral("ALBDET.TXT"));
        const TnxConjuntoDatos &l = qLineasMSM3;
        for (int i = 0; i < l.NumFilas(); ++i) {
            auto t = [&](const char *k) { return texto(l, i, k); };
            auto n = [&](const char *k) { return entero(l.Valor(i, l.IndiceCampo(QLatin1String(k)))); };
            // The same rule of order and width applies: LINEA starts after 21 characters and the
            // record takes 77. Quantities pass through entero, so they carry no decimals.
            det.Registro()
                .Fijo(QStringLiteral("NUM_COMPA"), t("NUM_COMPA"), 5)
                .Fijo(QStringLiteral("NUMEROPEDIDO"), t("NUMEROPEDIDO"), 8)
                .Fijo(QStringLiteral("ALMACEN"), t("ALMACEN"), 8)
                .Fijo(QStringLiteral("LINEA"), n("LINEA"), 4, sp, der)
                .Fijo(QStringLiteral("COD_ART"), t("COD_ART"), 12)
                .Fijo(QStringLiteral("FLAG"), t("FLAG"), 3)
                .Fijo(QStringLiteral("TIPO_LINEA"), t("TIPO_LINEA"), 2)
                .Fijo(QStringLiteral("CANT_PEDIDA"), n("CANT_PEDIDA"), 11, sp, der)
                .Fijo(QStringLiteral("CANT_SERVIDA"), n("CANT_SERVIDA"), 11, sp, der)
                .Fijo(QStringLiteral("EAN_ART"), t("EAN_ART"), 13);
            det.EscribirRegistro();
        }
        det.Confirmar();
        r.Anadir(det);
    }
    return r;
}

void RegistrarExportacionesMahou()
{
    // Both writers take the manufacturer from tAlcoholOperadores, so that table must be on the
    // operator's row when they are called.
    RegistroOperadores::RegistrarEscritor(
        {QStringLiteral("mahou"), IdOperador::MSM,
         [](TDatosOperadores &d, const PeticionExportacion &p, const FormateadorExportacion &f) {
             TDatosExportacionMSM m(d.Conexion());
             // Read once and used for both steps, so the code in the stock rows and the one in the
             // file names agree.
             const QString conces = d.tAlcoholOperadores.Valor(QStringLiteral("CODIGO_CONCESIONARIO_ALOP")).toString();
             m.AbrirVentas(p.Periodo, d.tAlcoholOperadores.Valor(QStringLiteral("ID_FABRICANTES_ALOP")).toInt(), conces);
             return m.EscribirVentas(p.Carpeta, f, conces, p.Periodo.Hasta);
         }});
    RegistroOperadores::RegistrarEscritor(
        {QStringLiteral("mahou-terceros"), IdOperador::MSMTerceros,
         [](TDatosOperadores &d, const PeticionExportacion &p, const FormateadorExportacion &) {
             TDatosExportacionMSM m(d.Conexion());
             m.AbrirTerceros(p.Periodo, d.tAlcoholOperadores.Valor(QStringLiteral("ID_FABRICANTES_ALOP")).toInt(),
                             d.tAlcoholOperadores.Valor(QStringLiteral("ID_SERIEDOC_ALOP")).toInt());
             return m.EscribirTerceros(p.Carpeta);
         }});
}
