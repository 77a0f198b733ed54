/*
 * Reads and writes the settlements of delivery notes: the header in tRepartosLiquidacion, the
 * lists of notes and cash transactions, the holds on notes, and the statements that record a
 * confirmation. A list of notes goes through sqlAlbaranes(), leerAlbaranes(), completarImportes()
 * and ImportesAlbaran(), in that order, since each step needs what the one before filled in.
 * Repeated statements are kept by key in m_sentencias. ReservarAlbaranes(), LiberarAlbaranes() and
 * GuardarTransaccionesCaja() open their own UnidadTrabajo; the single writes of a confirmation do
 * not, so the caller has to group them. Amounts are compared in cents, through Centimos().
 */
#include "settlement/DatosLiquidaciones.h"
#include "settlement/MensajesLiquidaciones.h"
#include "core/Dialogos.h"
#include "core/Reloj.h"
#include "db/ConsultaPorBloques.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"

#include <QHash>
#include <QSet>

using namespace ImportesLiquidacion;

namespace {
// In this class an id of 0 means "none". It is sent to the database as NULL, so that no row is
// made to point to an id 0.
QVariant nuloSiCero(int v)
{
    return v == 0 ? QVariant() : QVariant(v);
}

// The note's columns as the lists take them. The open lists join the
// note's series, payment method, customer and portfolio as the host keeps
// them (a note without any of them is not offered); the closed view shows
// every note the settlement collected, whatever became of those since.
QString sqlAlbaranes(bool cerrada)
{
    // The one word that makes the four joins marked %1 a filter or not. The join to CARTERAS gives
    // no column: in the open lists it only drops notes without a portfolio. The invoice and its
    // series stay LEFT JOIN in both cases, because a note may not be invoiced yet.
    const QString j = cerrada ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN");
    // leerAlbaranes() reads these columns by position, 0 to 19, and the closed view adds
    // D.IMPORTECOBRO as number 20. A new column has to go after them or the positions there must
    // change too.
    return QStringLiteral(
               "SELECT AV.IDALBARANESVENTA, SD.CODIGO, AV.NUMERO, AV.FECHAALBARAN, AV.REFERENCIAALBARAN, "
               "COALESCE(AV.IMPORTEALBARAN, 0), COALESCE(AV.IMPORTESATISFECHO, 0), AV.CLIENTE, CL.CODIGO, AV.NOMBRECLIENTE, "
               "COALESCE(AV.CAMBIODIVISA, 1), COALESCE(AV.FACTURAVENTA, 0), COALESCE(FV.TOTALFACTURA, 0), "
               "COALESCE(FV.IMPORTECOBRADO, 0), SF.CODIGO, FV.NUMERO, COALESCE(AV.IDTICKET, 0), COALESCE(AV.FORMAPAGO, 0), "
               "FP.CODIGO, FP.NOMBRE%2 "
               "FROM %3 "
               "%1 SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = AV.SERIEDOCUMENTO "
               "%1 FORMASPAGO FP ON FP.IDFORMASPAGO = AV.FORMAPAGO "
               "%1 CLIENTES CL ON CL.IDCLIENTES = AV.CLIENTE "
               "%1 CARTERAS CA ON CA.IDCARTERAS = AV.CARTERA "
               "LEFT JOIN FACTURASVENTA FV ON FV.IDFACTURASVENTA = AV.FACTURAVENTA "
               "LEFT JOIN SERIESFACTURAS SF ON SF.IDSERIESFACTURAS = FV.SERIEFACTURA ")
        .arg(j,
             cerrada ? QStringLiteral(", D.IMPORTECOBRO") : QString(),
             cerrada ? QStringLiteral("REPARTOSLIQUIDACIONDETALLE D JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = D.IDDOCUMENTO")
                     : QStringLiteral("ALBARANESVENTA AV"));
}

// The 2 is a position in the select list, SD.CODIGO, so moving the columns of sqlAlbaranes() would
// change the order.
const QString kOrden = QStringLiteral(" ORDER BY 2, AV.NUMERO, AV.FECHAALBARAN");

// Midnight at the start of the day, used for ranges that include the first limit and exclude the
// second.
QDateTime inicioDia(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}
}

// Packs the row into what ImportesAlbaran() takes. Anticipos and the two sums come from
// completarImportes(), so that has to run first. An invoice id of 0 means not invoiced, as the
// select turns a null into 0.
ImportesLiquidacion::DatosAlbaran FilaAlbaranLiquidacion::Datos() const
{
    DatosAlbaran d;
    d.A = ImporteAlbaran;
    d.S = ImporteSatisfecho;
    d.K = Anticipos;
    d.Facturado = IdFacturaVenta != 0;
    d.T = TotalFactura;
    d.C = ImporteCobrado;
    d.SumaNegativos = SumaNegativosFactura;
    d.SumaPositivos = SumaPositivosFactura;
    return d;
}

TDatosLiquidaciones::TDatosLiquidaciones(TDatos &datos)
    : tRepartosLiquidacion(QStringLiteral("tRepartosLiquidacion"), &datos.sesion().BaseDatosTesela8), m_datos(datos)
{
    // The dataset holds one header at a time, picked by id. NuevaLiquidacion() opens it with -1
    // and then appends.
    tRepartosLiquidacion.setSql(QStringLiteral("SELECT * FROM REPARTOSLIQUIDACION WHERE IDREPARTOSLIQUIDACION = :IdRepartosLiquidacion"));
    tRepartosLiquidacion.AntesDeAbrir = [](TnxConjuntoDatos &d) {
        for (const char *c : {"COBROEFECTIVO", "COBROTALONES", "SALIDAS", "TOTAL"})
            d.SetnxCampo(QString::fromLatin1(c), TipoVisualizacion::Numero, -1, QString(), 0, 2, true, QString(), QString(), true);
        d.SetnxCampo(QStringLiteral("FECHALIQUIDACION"), TipoVisualizacion::FechaHora, -1, QString(), 0, 0, false, QString(), QString(), true);
    };
    tRepartosLiquidacion.AlNuevoRegistro = [this](TnxConjuntoDatos &d) {
        // The clock is read once, so the creation, modification and settlement dates of a new
        // header are identical. The four amounts start at 0.0 and not null.
        const QDateTime ahora = Reloj::ahora();
        d.SetValor(QStringLiteral("EMPRESA"), m_datos.EmpresaActual());
        d.SetValor(QStringLiteral("FECHAALTA"), ahora);
        d.SetValor(QStringLiteral("FECHAMODIFICACION"), ahora);
        d.SetValor(QStringLiteral("USUARIOALTA"), m_datos.IdUsuarioConectado());
        d.SetValor(QStringLiteral("USUARIOMODIFICACION"), m_datos.IdUsuarioConectado());
        d.SetValor(QStringLiteral("LIQUIDACIONCERRADA"), 0);
        d.SetValor(QStringLiteral("FECHALIQUIDACION"), ahora);
        for (const char *c : {"COBROEFECTIVO", "COBROTALONES", "SALIDAS", "TOTAL"})
            d.SetValor(QString::fromLatin1(c), 0.0);
    };
    tRepartosLiquidacion.AntesDeGrabar = [this](TnxConjuntoDatos &d) {
        // A closed settlement is never written again from here.
        if (d.estado() == TnxConjuntoDatos::Estado::Edicion && d.FilaActual() >= 0
            && d.Valor(d.FilaActual(), d.IndiceCampo(QStringLiteral("LIQUIDACIONCERRADA"))).toInt() == 1) {
            // The test above reads the stored value by row and column, as LiquidacionCerrada()
            // does, and not the value being edited. Cancel() takes the dataset out of edit before
            // the notice appears, and the exception then stops the write; the user has already
            // been told why.
            d.Cancel();
            Aviso(MensajesLiquidaciones::Aviso, MensajesLiquidaciones::YaCerrada);
            throw AbortoSilencioso();
        }
        // A new row got its stamps from AlNuevoRegistro, so only a change to an existing one is
        // stamped here.
        if (d.estado() == TnxConjuntoDatos::Estado::Edicion) {
            d.SetValor(QStringLiteral("FECHAMODIFICACION"), Reloj::ahora());
            d.SetValor(QStringLiteral("USUARIOMODIFICACION"), m_datos.IdUsuarioConectado());
        }
        // Runs last, while the dataset is still in edit, so the TOTAL written agrees with the
        // three amounts written beside it.
        RecalcularTotal();
    };
}

// Defined here, where FbSentencia is a complete type, which destroying the unique_ptr entries of
// m_sentencias requires.
TDatosLiquidaciones::~TDatosLiquidaciones() = default;

FbConexion &TDatosLiquidaciones::Conexion()
{
    return m_datos.sesion().BaseDatosTesela8;
}

// Creates the statement the first time a key is asked for and returns the same one afterwards. The
// SQL is used only on that first call, so one key must go with one text. The reference stays good
// when the map grows, because the map holds pointers. As the statement is shared by later calls,
// the methods that read from it close it before they return.
FbSentencia &TDatosLiquidaciones::sentencia(const QString &clave, const QString &sql)
{
    auto &s = m_sentencias[clave];
    if (!s)
        s = std::make_unique<FbSentencia>(Conexion(), sql);
    return *s;
}

// Counts before running, so a statement that fails is counted as well. Reads that open a cursor do
// not come through here and add to SentenciasEnviadas themselves.
void TDatosLiquidaciones::ejecutar(FbSentencia &s)
{
    ++SentenciasEnviadas;
    s.ejecutar();
}

// ---- header

void TDatosLiquidaciones::AbrirCabeceraRepartosLiquidacion(int IdRepartosLiquidacion)
{
    tRepartosLiquidacion.Cerrar();
    tRepartosLiquidacion.setParametro(QStringLiteral("IdRepartosLiquidacion"), IdRepartosLiquidacion);
    tRepartosLiquidacion.Abrir();
}

// Creates and stores an empty settlement and returns its id. Append() fills the defaults through
// AlNuevoRegistro and Post() goes through AntesDeGrabar. The header is then opened again by its
// id, because the select is still bound to -1 and a later reopening would not find the new row.
int TDatosLiquidaciones::NuevaLiquidacion()
{
    AbrirCabeceraRepartosLiquidacion(-1);
    tRepartosLiquidacion.Append();
    tRepartosLiquidacion.Post();
    const int id = tRepartosLiquidacion.Valor(QStringLiteral("IDREPARTOSLIQUIDACION")).toInt();
    AbrirCabeceraRepartosLiquidacion(id);
    return id;
}

// Returns 0 when no header is loaded; ReservarAlbaranes() and LiberarAlbaranes() take that 0 as
// nothing to do.
int TDatosLiquidaciones::IdLiquidacion() const
{
    if (!tRepartosLiquidacion.Activo() || tRepartosLiquidacion.Vacio())
        return 0;
    return tRepartosLiquidacion.Valor(QStringLiteral("IDREPARTOSLIQUIDACION")).toInt();
}

bool TDatosLiquidaciones::LiquidacionCerrada() const
{
    if (!tRepartosLiquidacion.Activo() || tRepartosLiquidacion.Vacio())
        return false;
    const int f = tRepartosLiquidacion.FilaActual();
    // The stored value: an edit in progress never reopens it.
    return tRepartosLiquidacion.Valor(f, tRepartosLiquidacion.IndiceCampo(QStringLiteral("LIQUIDACIONCERRADA"))).toInt() == 1;
}

// Does nothing unless the header is in edit, so it can be called at any moment without starting
// one.
void TDatosLiquidaciones::RecalcularTotal()
{
    TnxIBDataSet &t = tRepartosLiquidacion;
    if (!t.Editando())
        return;
    const double total = TotalLiquidacion(t.Valor(QStringLiteral("COBROEFECTIVO")).toDouble(),
                                          t.Valor(QStringLiteral("COBROTALONES")).toDouble(),
                                          t.Valor(QStringLiteral("SALIDAS")).toDouble());
    // TOTAL is written only when it differs in cents, which avoids touching the field for a
    // difference in binary decimals. The test for null is needed besides: a null reads as 0.0, so
    // with a total of 0 the comparison alone would leave it null.
    if (Centimos(t.Valor(QStringLiteral("TOTAL")).toDouble()) != Centimos(total) || t.Valor(QStringLiteral("TOTAL")).isNull())
        t.SetValor(QStringLiteral("TOTAL"), total);
}

// ---- lists

QVector<FilaAlbaranLiquidacion> TDatosLiquidaciones::leerAlbaranes(const QString &sql, const QVariantList &parametros)
{
    // The values in parametros are bound by position and must follow the order of the question
    // marks in sql.
    QVector<FilaAlbaranLiquidacion> filas;
    FbSentencia q(Conexion(), sql);
    for (int i = 0; i < parametros.size(); ++i)
        q.setParametro(i, parametros.at(i));
    ++SentenciasEnviadas;
    q.abrir();
    // The open select has 20 columns and the closed one 21, so the count tells which of the two
    // was sent.
    const bool conImporte = q.numColumnas() > 20;
    while (q.siguiente()) {
        FilaAlbaranLiquidacion f;
        f.IdAlbaran = int(q.entero(0));
        f.Serie = q.texto(1);
        f.Numero = int(q.entero(2));
        f.FechaAlbaran = q.valor(3).toDateTime();
        f.Referencia = q.texto(4);
        f.ImporteAlbaran = q.doble(5);
        f.ImporteSatisfecho = q.doble(6);
        // A note without a customer gets -1. completarImportes() looks up advances by note and
        // customer and skips movements with a null customer, so such a note gets no advances.
        f.IdCliente = q.esNulo(7) ? -1 : int(q.entero(7));
        f.CodCliente = q.texto(8);
        f.NombreCliente = q.texto(9);
        f.CambioDivisa = q.doble(10);
        f.IdFacturaVenta = int(q.entero(11));
        f.TotalFactura = q.doble(12);
        f.ImporteCobrado = q.doble(13);
        // Series and number joined, as "A/123". If the number is null only "A/" is left; a note
        // without an invoice keeps the text empty.
        if (f.IdFacturaVenta != 0)
            f.FacturaNumero = q.texto(14) + QLatin1Char('/') + (q.esNulo(15) ? QString() : QString::number(q.entero(15)));
        f.IdTicket = int(q.entero(16));
        f.IdFormaPago = int(q.entero(17));
        f.CodigoFormaPago = q.texto(18);
        f.NombreFormaPago = q.texto(19);
        // In the closed view ACobrar carries what the settlement collected from the note;
        // AlbaranesLiquidacion() must keep it when it works out the other amounts.
        if (conImporte)
            f.ACobrar = q.doble(20);
        filas << f;
    }
    return filas;
}

// Fills Anticipos and the two invoice sums of all the rows with queries sent in blocks of ids, not
// one query per row. The three fields are overwritten, with 0.0 where nothing was found, so it can
// be run again on rows already filled.
void TDatosLiquidaciones::completarImportes(QVector<FilaAlbaranLiquidacion> &filas)
{
    QVector<int> albaranes, facturas;
    QSet<int> vistas;
    for (const FilaAlbaranLiquidacion &f : filas) {
        albaranes << f.IdAlbaran;
        // Several notes may share an invoice; the set lets its id into the list once, and leaves
        // out the 0 of notes without invoice.
        if (f.IdFacturaVenta != 0 && !vistas.contains(f.IdFacturaVenta)) {
            vistas.insert(f.IdFacturaVenta);
            facturas << f.IdFacturaVenta;
        }
    }
    // The advances of all the notes at once, grouped by note and customer.
    // Only the note's index may lead: most movements carry no invoice and
    // all of them the company, so an index on either would walk the whole
    // table ("+ 0" keeps the engine off them).
    QHash<QPair<int, int>, double> anticipos;
    ConsultaPorBloques::Abrir(
        Conexion(),
        QStringLiteral("SELECT M.ALBARANORIGEN, M.CLIENTEORIGEN, SUM(M.IMPORTEMOVIMIENTO) FROM MOVIMIENTOSCOBRO M "
                       "WHERE M.ESTADO = 'AA' AND M.EMPRESA + 0 = ? AND M.FACTURALIQUIDACION + 0 IS NULL AND M.ALBARANORIGEN IN (%1) "
                       "GROUP BY M.ALBARANORIGEN, M.CLIENTEORIGEN"),
        albaranes, {m_datos.EmpresaActual()},
        [&](FbSentencia &q) {
            // The key is the pair of note and customer, so an advance recorded for the same note
            // under another customer is not taken as its own.
            if (!q.esNulo(0) && !q.esNulo(1))
                anticipos.insert({int(q.entero(0)), int(q.entero(1))}, q.esNulo(2) ? 0.0 : q.doble(2));
        },
        ConsultaPorBloques::kBloque, &SentenciasEnviadas);
    // The returns and the positive notes of every invoice at once.
    QHash<int, QPair<double, double>> sumas;
    // What is summed is the part not yet satisfied, over all the notes of the invoice and not just
    // those in the list. An invoice with a note of 100 of which 40 is satisfied, and a return of
    // -30 with nothing satisfied, gives -30 for the negatives and 60 for the positives.
    ConsultaPorBloques::Abrir(
        Conexion(),
        QStringLiteral("SELECT A.FACTURAVENTA, "
                       "SUM(IIF(A.IMPORTEALBARAN < 0, A.IMPORTEALBARAN - COALESCE(A.IMPORTESATISFECHO, 0), 0)), "
                       "SUM(IIF(A.IMPORTEALBARAN > 0, A.IMPORTEALBARAN - COALESCE(A.IMPORTESATISFECHO, 0), 0)) "
                       "FROM ALBARANESVENTA A WHERE A.FACTURAVENTA IN (%1) GROUP BY A.FACTURAVENTA"),
        facturas, {}, [&](FbSentencia &q) { sumas.insert(int(q.entero(0)), {q.doble(1), q.doble(2)}); },
        ConsultaPorBloques::kBloque, &SentenciasEnviadas);
    // A note without invoice looks up id 0, which was not asked for, and so gets 0.0 in both sums.
    for (FilaAlbaranLiquidacion &f : filas) {
        f.Anticipos = anticipos.value({f.IdAlbaran, f.IdCliente}, 0.0);
        const auto s = sumas.value(f.IdFacturaVenta, {0.0, 0.0});
        f.SumaNegativosFactura = s.first;
        f.SumaPositivosFactura = s.second;
    }
}

// Narrows the notes in three steps: the statement applies the filter, removeIf drops invoiced
// notes already settled to the cent, and ImportesAlbaran() has the last word through Listar. A
// range of dates, series or customers applies only if its "all" flag is off and both ends are
// given; with one end missing it is left out and the list is wider.
QVector<FilaAlbaranLiquidacion> TDatosLiquidaciones::AlbaranesPendientes(const FiltroAlbaranes &f)
{
    // Notes without invoice come in whatever their amounts. An invoiced one needs an amount
    // different from the satisfied one, or a null there, which the <> alone would not let through.
    // The parentheses keep the OR apart from the conditions added below, and every added condition
    // must append its values to p in the same order.
    QString sql = sqlAlbaranes(false)
                  + QStringLiteral("WHERE AV.EMPRESA = ? AND (AV.FACTURAVENTA IS NULL OR AV.IMPORTEALBARAN <> AV.IMPORTESATISFECHO "
                                   "OR AV.IMPORTESATISFECHO IS NULL)");
    QVariantList p{m_datos.EmpresaActual()};
    if (f.Reparto > 0) {
        sql += QStringLiteral(" AND AV.NUMEROREPARTO = ?");
        p << f.Reparto;
    }
    if (!f.TodasFechas && f.FechaDesde.isValid() && f.FechaHasta.isValid()) {
        sql += QStringLiteral(" AND AV.FECHAALBARAN >= ? AND AV.FECHAALBARAN < ?");
        // The upper limit is midnight of the day after and is excluded. From 1 to 31 March the
        // range ends before 1 April 00:00, so a note of the 31st at 23:59 is included.
        p << inicioDia(f.FechaDesde) << inicioDia(f.FechaHasta.addDays(1));
    }
    if (!f.TodasSeries && !f.SerieDesde.isEmpty() && !f.SerieHasta.isEmpty()) {
        sql += QStringLiteral(" AND SD.CODIGO >= CAST(? AS VARCHAR(4)) AND SD.CODIGO <= CAST(? AS VARCHAR(4))");
        p << f.SerieDesde << f.SerieHasta;
    }
    if (!f.TodosClientes && !f.ClienteDesde.isEmpty() && !f.ClienteHasta.isEmpty()) {
        // Codes are compared as text and not as numbers, so "10" comes before "9" when the lengths
        // differ.
        sql += QStringLiteral(" AND CL.CODIGO >= CAST(? AS VARCHAR(7)) AND CL.CODIGO <= CAST(? AS VARCHAR(7))");
        p << f.ClienteDesde << f.ClienteHasta;
    }
    QVector<FilaAlbaranLiquidacion> leidas = leerAlbaranes(sql + kOrden, p);
    // An invoiced note whose own amount is settled at two decimals is not
    // offered (the statement only drops exact equals).
    leidas.removeIf([](const FilaAlbaranLiquidacion &a) {
        return a.IdFacturaVenta != 0 && Centimos(a.ImporteAlbaran) == Centimos(a.ImporteSatisfecho);
    });
    // Runs after the removal, so fewer ids are asked for, and before ImportesAlbaran(), which
    // needs the advances and sums.
    completarImportes(leidas);
    QVector<FilaAlbaranLiquidacion> r;
    r.reserve(leidas.size());
    for (FilaAlbaranLiquidacion &a : leidas) {
        // Rows with Listar false are left out; for the rest the three results are copied into the
        // row that the list shows.
        const Importes i = ImportesAlbaran(a.Datos());
        if (!i.Listar)
            continue;
        a.Pendiente = i.Pendiente;
        a.ACobrar = i.ACobrar;
        a.Cobrado = i.Cobrado;
        a.FacturadoSN = a.IdFacturaVenta != 0 ? 1 : 0;
        if (a.FacturadoSN == 0)
            a.FacturaNumero.clear();
        r << a;
    }
    return r;
}

// Returns the notes recorded in the settlement's detail, in the same row type as the open list.
// Listar is not looked at here, so a note that has nothing left to collect still appears. The rows
// come back ticked.
QVector<FilaAlbaranLiquidacion> TDatosLiquidaciones::AlbaranesLiquidacion(int IdLiquidacion)
{
    QVector<FilaAlbaranLiquidacion> filas = leerAlbaranes(
        sqlAlbaranes(true) + QStringLiteral("WHERE D.IDREPARTOSLIQUIDACION = ? AND D.TIPODOCUMENTO = 1") + kOrden, {IdLiquidacion});
    completarImportes(filas);
    for (FilaAlbaranLiquidacion &a : filas) {
        // What the note shows now, beside what this settlement collected.
        const double cobro = a.ACobrar;
        const Importes i = ImportesAlbaran(a.Datos());
        a.Pendiente = i.Pendiente;
        a.Cobrado = i.Cobrado;
        // ACobrar keeps the amount stored in the detail, not the one ImportesAlbaran() would
        // propose with the present balances.
        a.ACobrar = cobro;
        a.Seleccionar = 1;
        a.FacturadoSN = a.IdFacturaVenta != 0 ? 1 : 0;
    }
    return filas;
}

// Refreshes from the database the amounts of a row loaded earlier. If the note is no longer there
// its four amounts stay as they were. Pendiente, ACobrar and Cobrado are not worked out again, so
// a caller that needs them must pass Datos() to ImportesAlbaran() afterwards.
void TDatosLiquidaciones::ReleerImportes(FilaAlbaranLiquidacion &f)
{
    FbSentencia &q = sentencia(QStringLiteral("releer"),
                               QStringLiteral("SELECT COALESCE(A.IMPORTEALBARAN, 0), COALESCE(A.IMPORTESATISFECHO, 0), "
                                              "COALESCE(F.TOTALFACTURA, 0), COALESCE(F.IMPORTECOBRADO, 0) "
                                              "FROM ALBARANESVENTA A LEFT JOIN FACTURASVENTA F ON F.IDFACTURASVENTA = A.FACTURAVENTA "
                                              "WHERE A.IDALBARANESVENTA = ?"));
    q.setParametro(0, f.IdAlbaran);
    ++SentenciasEnviadas;
    q.abrir();
    if (q.siguiente()) {
        f.ImporteAlbaran = q.doble(0);
        f.ImporteSatisfecho = q.doble(1);
        f.TotalFactura = q.doble(2);
        f.ImporteCobrado = q.doble(3);
    }
    q.cerrar();
    // completarImportes() works on a list, so a copy of the row goes in as a list of one, and only
    // the three fields it fills are brought back.
    QVector<FilaAlbaranLiquidacion> una{f};
    completarImportes(una);
    f.Anticipos = una.first().Anticipos;
    f.SumaNegativosFactura = una.first().SumaNegativosFactura;
    f.SumaPositivosFactura = una.first().SumaPositivosFactura;
}

// Takes a row lock on the note, which Firebird holds until the transaction ends, so the caller
// must already have a transaction that covers the work to protect. Returns false if the note does
// not exist.
bool TDatosLiquidaciones::BloquearAlbaran(int IdAlbaran)
{
    FbSentencia &q = sentencia(QStringLiteral("bloquear_albaran"),
                               QStringLiteral("SELECT IDALBARANESVENTA FROM ALBARANESVENTA WHERE IDALBARANESVENTA = ? WITH LOCK"));
    q.setParametro(0, IdAlbaran);
    ++SentenciasEnviadas;
    q.abrir();
    // Firebird locks a row when it is fetched, so this read is what takes the lock, besides
    // telling whether the note exists.
    const bool existe = q.siguiente();
    q.cerrar();
    return existe;
}

// Tells whether another closed settlement already has the note in its detail, and returns its id
// or 0. The settlement given in salvo is left out, so one can ask about its own notes. If there
// are several, the highest id is returned.
int TDatosLiquidaciones::LiquidacionDeAlbaran(int IdAlbaran, int salvo)
{
    FbSentencia &q = sentencia(QStringLiteral("liquidacion_albaran"),
                               QStringLiteral("SELECT MAX(D.IDREPARTOSLIQUIDACION) FROM REPARTOSLIQUIDACIONDETALLE D "
                                              "JOIN REPARTOSLIQUIDACION L ON L.IDREPARTOSLIQUIDACION = D.IDREPARTOSLIQUIDACION "
                                              "WHERE D.TIPODOCUMENTO = 1 AND D.IDDOCUMENTO = ? AND D.IDREPARTOSLIQUIDACION <> ? "
                                              "AND L.LIQUIDACIONCERRADA = 1"));
    q.setParametro(0, IdAlbaran);
    q.setParametro(1, salvo);
    ++SentenciasEnviadas;
    q.abrir();
    // MAX without a group gives one row even when nothing matches, with a null in it, so the null
    // has to be tested and not just the row.
    const int id = q.siguiente() && !q.esNulo(0) ? int(q.entero(0)) : 0;
    q.cerrar();
    return id;
}

// Holds the notes for this settlement and returns those it could not get, each with the settlement
// that has it. The order matters: stale holds go first, so that their notes count as free at the
// end. Asking for 10, 11 and 12 for settlement 7, with 11 held by the open 5 and 12 by the closed
// 4, frees 12, returns {11: 5} and inserts holds for 10 and 12.
QHash<int, int> TDatosLiquidaciones::ReservarAlbaranes(int IdLiquidacion, const QVector<int> &IdsAlbaranes)
{
    QHash<int, int> ajenos;
    // Without a settlement or without notes there is nothing to hold; the empty result is the same
    // as when all were obtained.
    if (IdLiquidacion == 0 || IdsAlbaranes.isEmpty())
        return ajenos;
    FbConexion &c = Conexion();
    UnidadTrabajo unidad(c);
    // A hold left by a closed (or vanished) settlement is stale.
    ConsultaPorBloques::Ejecutar(c,
                                 QStringLiteral("DELETE FROM REPARTOSLIQUIDACIONALBARANES R WHERE R.IDALBARANESVENTA IN (%1) "
                                                "AND NOT EXISTS (SELECT 1 FROM REPARTOSLIQUIDACION L WHERE L.IDREPARTOSLIQUIDACION = "
                                                "R.IDREPARTOSLIQUIDACION AND COALESCE(L.LIQUIDACIONCERRADA, 0) = 0)"),
                                 IdsAlbaranes, {}, ConsultaPorBloques::kBloque, &SentenciasEnviadas);
    // The holds left are taken under lock: two clerks loading the same
    // note at once, the second is told it is busy.
    ConsultaPorBloques::Abrir(
        c, QStringLiteral("SELECT IDALBARANESVENTA, IDREPARTOSLIQUIDACION FROM REPARTOSLIQUIDACIONALBARANES "
                          "WHERE IDALBARANESVENTA IN (%1) WITH LOCK"),
        IdsAlbaranes, {},
        [&](FbSentencia &q) {
            // Notes this settlement already held are not reported, so asking for them again does
            // no harm.
            const int otra = q.esNulo(1) ? 0 : int(q.entero(1));
            if (otra != IdLiquidacion)
                ajenos.insert(int(q.entero(0)), otra);
        },
        ConsultaPorBloques::kBloque, &SentenciasEnviadas);
    // The free ones are held for this settlement.
    ConsultaPorBloques::Ejecutar(c,
                                 QStringLiteral("INSERT INTO REPARTOSLIQUIDACIONALBARANES (IDALBARANESVENTA, IDREPARTOSLIQUIDACION, USUARIO, FECHA) "
                                                "SELECT A.IDALBARANESVENTA, ?, ?, ? FROM ALBARANESVENTA A WHERE A.IDALBARANESVENTA IN (%1) "
                                                "AND NOT EXISTS (SELECT 1 FROM REPARTOSLIQUIDACIONALBARANES R "
                                                "WHERE R.IDALBARANESVENTA = A.IDALBARANESVENTA)"),
                                 IdsAlbaranes, {IdLiquidacion, m_datos.IdUsuarioConectado(), Reloj::ahora()},
                                 ConsultaPorBloques::kBloque, &SentenciasEnviadas);
    unidad.confirmar();
    return ajenos;
}

// An empty list releases every hold of the settlement, whereas for ReservarAlbaranes() an empty
// list means nothing to do. A caller that builds the list from a selection must therefore not call
// this when the selection is empty, unless it wants them all released.
void TDatosLiquidaciones::LiberarAlbaranes(int IdLiquidacion, const QVector<int> &IdsAlbaranes)
{
    if (IdLiquidacion == 0)
        return;
    UnidadTrabajo unidad(Conexion());
    if (IdsAlbaranes.isEmpty()) {
        FbSentencia &s = sentencia(QStringLiteral("liberar_todo"),
                                   QStringLiteral("DELETE FROM REPARTOSLIQUIDACIONALBARANES WHERE IDREPARTOSLIQUIDACION = ?"));
        s.setParametro(0, IdLiquidacion);
        ejecutar(s);
        unidad.confirmar();
        return;
    }
    // The settlement is part of the condition, so a hold that belongs to another one is left alone
    // even if its note is in the list.
    FbSentencia &s = sentencia(QStringLiteral("liberar"),
                               QStringLiteral("DELETE FROM REPARTOSLIQUIDACIONALBARANES WHERE IDREPARTOSLIQUIDACION = ? "
                                              "AND IDALBARANESVENTA = ?"));
    for (int id : IdsAlbaranes) {
        s.setParametro(0, IdLiquidacion);
        s.setParametro(1, id);
        ejecutar(s);
    }
    unidad.confirmar();
}

QVector<FilaLiquidacion> TDatosLiquidaciones::Liquidaciones(const FiltroLiquidaciones &f)
{
    QString sql = QStringLiteral("SELECT IDREPARTOSLIQUIDACION, FECHALIQUIDACION, COALESCE(COBROEFECTIVO, 0), COALESCE(COBROTALONES, 0), "
                                 "COALESCE(SALIDAS, 0), COALESCE(TOTAL, 0), COALESCE(LIQUIDACIONCERRADA, 0), EMPRESA "
                                 "FROM REPARTOSLIQUIDACION WHERE 1 = 1");
    QVariantList p;
    // With both boxes equal, ticked or not, there is no condition on the state and all settlements
    // come out. A null in LIQUIDACIONCERRADA counts as open.
    if (f.Pendientes != f.Liquidadas)
        sql += f.Pendientes ? QStringLiteral(" AND (LIQUIDACIONCERRADA = 0 OR LIQUIDACIONCERRADA IS NULL)")
                            : QStringLiteral(" AND LIQUIDACIONCERRADA = 1");
    if (!f.TodasFechas && f.Desde.isValid() && f.Hasta.isValid()) {
        sql += QStringLiteral(" AND FECHALIQUIDACION >= ? AND FECHALIQUIDACION < ?");
        // Same kind of range as in AlbaranesPendientes(): the whole last day is included.
        p << inicioDia(f.Desde) << inicioDia(f.Hasta.addDays(1));
    }
    sql += QStringLiteral(" ORDER BY IDREPARTOSLIQUIDACION DESC");
    FbSentencia q(Conexion(), sql);
    for (int i = 0; i < p.size(); ++i)
        q.setParametro(i, p.at(i));
    ++SentenciasEnviadas;
    q.abrir();
    QVector<FilaLiquidacion> r;
    // The row is initialised by position, so its fields and the columns of the select have to keep
    // the same order.
    while (q.siguiente())
        r << FilaLiquidacion{int(q.entero(0)), q.valor(1).toDateTime(), q.doble(2), q.doble(3), q.doble(4), q.doble(5),
                             int(q.entero(6)), q.esNulo(7) ? 0 : int(q.entero(7))};
    return r;
}

// Cerrada is bound twice. With 0 the second condition adds the settlements whose state is null,
// which count as open; with 1 that condition is false and only the closed ones are counted.
int TDatosLiquidaciones::ContarLiquidaciones(int Cerrada)
{
    FbSentencia &q = sentencia(QStringLiteral("contar"),
                               QStringLiteral("SELECT COUNT(*) FROM REPARTOSLIQUIDACION WHERE LIQUIDACIONCERRADA = ? "
                                              "OR (? = 0 AND LIQUIDACIONCERRADA IS NULL)"));
    q.setParametro(0, Cerrada);
    q.setParametro(1, Cerrada);
    ++SentenciasEnviadas;
    q.abrir();
    const int n = q.siguiente() ? int(q.entero(0)) : 0;
    q.cerrar();
    return n;
}

QVector<FilaTransaccionCaja> TDatosLiquidaciones::TransaccionesCaja(int IdLiquidacion)
{
    // Offers the transactions that are free and those already in this settlement; the ones taken
    // by another do not appear. The amount is what was handed in less what was given back: 50 and
    // 12.40 give 37.60.
    FbSentencia q(Conexion(),
                  QStringLiteral("SELECT T.IDTRANSACCIONESCAJA, T.FECHA, COALESCE(T.IMPORTEINTRODUCIDO, 0) - COALESCE(T.IMPORTEDEVUELTO, 0), "
                                 "A.CODIGO, A.NOMBRE, T.IDREPARTOSLIQUIDACION FROM TRANSACCIONESCAJA T "
                                 "LEFT JOIN AGENTESVENTA A ON A.IDAGENTESVENTA = T.IDAGENTE "
                                 "WHERE T.TIPO IN (1, 2) AND (T.IDREPARTOSLIQUIDACION IS NULL OR T.IDREPARTOSLIQUIDACION = ?) "
                                 "ORDER BY T.IDTRANSACCIONESCAJA"));
    q.setParametro(0, IdLiquidacion);
    ++SentenciasEnviadas;
    q.abrir();
    QVector<FilaTransaccionCaja> r;
    while (q.siguiente()) {
        FilaTransaccionCaja t;
        t.Id = int(q.entero(0));
        t.Fecha = q.valor(1).toDateTime();
        t.Importe = q.doble(2);
        t.CodAgente = q.texto(3);
        t.Agente = q.texto(4);
        // A transaction already in the settlement starts ticked. A free one has a null here and
        // starts unticked.
        t.Seleccionar = !q.esNulo(5) && int(q.entero(5)) == IdLiquidacion ? 1 : 0;
        r << t;
    }
    return r;
}

// Assigns the ticked transactions to the settlement, releases the unticked ones and writes the
// cash total, all in one unit of work. COBROEFECTIVO is replaced by the sum of the ticked rows,
// not added to, so filas must be the full list from TransaccionesCaja() and not just the rows that
// changed. Returns the new cash amount in euros.
double TDatosLiquidaciones::GuardarTransaccionesCaja(int IdLiquidacion, const QVector<FilaTransaccionCaja> &filas)
{
    FbConexion &c = Conexion();
    UnidadTrabajo unidad(c);
    // The settlement, locked until the end: it must still be open.
    FbSentencia cab(c, QStringLiteral("SELECT COALESCE(COBROTALONES, 0), COALESCE(SALIDAS, 0) FROM REPARTOSLIQUIDACION "
                                      "WHERE IDREPARTOSLIQUIDACION = ? AND COALESCE(LIQUIDACIONCERRADA, 0) = 0 WITH LOCK"));
    cab.setParametro(0, IdLiquidacion);
    ++SentenciasEnviadas;
    cab.abrir();
    // No row means the settlement is closed or does not exist. The work is undone before the
    // notice, so that nothing stays locked while the message waits for the user.
    if (!cab.siguiente()) {
        cab.cerrar();
        unidad.deshacer();
        Aviso(MensajesLiquidaciones::Aviso, MensajesLiquidaciones::YaCerrada);
        throw AbortoSilencioso();
    }
    // Read under the lock, so these two amounts cannot change before the total that includes them
    // is written.
    const double talones = cab.doble(0), salidas = cab.doble(1);
    cab.cerrar();

    // The condition lets the update through only if the transaction is free or already in this
    // settlement. If another settlement took it after the list was loaded, no row is updated, and
    // the count below shows it.
    FbSentencia tomar(c, QStringLiteral("UPDATE TRANSACCIONESCAJA SET ESTADO = 1, IDREPARTOSLIQUIDACION = ? "
                                        "WHERE IDTRANSACCIONESCAJA = ? AND (IDREPARTOSLIQUIDACION IS NULL OR IDREPARTOSLIQUIDACION = ?)"));
    // Releases only what belongs to this settlement. An unticked row that was free all along
    // matches nothing, which is normal, so the count is not checked for this one.
    FbSentencia soltar(c, QStringLiteral("UPDATE TRANSACCIONESCAJA SET ESTADO = 0, IDREPARTOSLIQUIDACION = NULL "
                                         "WHERE IDTRANSACCIONESCAJA = ? AND IDREPARTOSLIQUIDACION = ?"));
    // The sum is kept in whole cents: three amounts of 0.10 give exactly 30, where adding doubles
    // would leave a small remainder.
    qint64 efectivo = 0;
    for (const FilaTransaccionCaja &t : filas) {
        if (t.Seleccionar == 1) {
            tomar.setParametro(0, IdLiquidacion);
            tomar.setParametro(1, t.Id);
            tomar.setParametro(2, IdLiquidacion);
            ejecutar(tomar);
            if (tomar.filasAfectadas() != 1) {
                // One busy transaction undoes the whole save, including the rows taken or released
                // earlier in this loop.
                unidad.deshacer();
                Aviso(MensajesLiquidaciones::Aviso, MensajesLiquidaciones::TransaccionOcupada.arg(t.Id));
                throw AbortoSilencioso();
            }
            efectivo += Centimos(t.Importe);
        } else {
            soltar.setParametro(0, t.Id);
            soltar.setParametro(1, IdLiquidacion);
            ejecutar(soltar);
        }
    }
    // This update goes straight to the table and not through tRepartosLiquidacion, so its hooks do
    // not run: the total and the modification stamps have to be set here. A header already open in
    // the dataset shows the new values only after it is opened again.
    FbSentencia grabar(c, QStringLiteral("UPDATE REPARTOSLIQUIDACION SET COBROEFECTIVO = ?, TOTAL = ?, FECHAMODIFICACION = ?, "
                                         "USUARIOMODIFICACION = ? WHERE IDREPARTOSLIQUIDACION = ?"));
    grabar.setParametro(0, Euros(efectivo));
    grabar.setParametro(1, TotalLiquidacion(Euros(efectivo), talones, salidas));
    grabar.setParametro(2, Reloj::ahora());
    grabar.setParametro(3, m_datos.IdUsuarioConectado());
    grabar.setParametro(4, IdLiquidacion);
    ejecutar(grabar);
    unidad.confirmar();
    return Euros(efectivo);
}

QVector<FilaRepartoLiquidacion> TDatosLiquidaciones::RepartosLiquidables()
{
    // The driver and the route are joined with LEFT JOIN, so a delivery without either still
    // appears, with its name blank. The count may be 0, as deliveries without notes are listed
    // too.
    FbSentencia q(Conexion(),
                  QStringLiteral("SELECT C.IDREPARTOSCABECERA, C.FECHA, C.ESTADO, R.NOMBRE, RU.NOMBRE, "
                                 "(SELECT COUNT(*) FROM ALBARANESVENTA A WHERE A.NUMEROREPARTO = C.IDREPARTOSCABECERA) "
                                 "FROM REPARTOSCABECERA C "
                                 "LEFT JOIN REPARTIDORES R ON R.IDREPARTIDORES = C.IDCONDUCTOR "
                                 "LEFT JOIN RUTAS RU ON RU.IDRUTAS = C.IDRUTA "
                                 "WHERE C.ESTADO IN (1, 2) ORDER BY C.IDREPARTOSCABECERA DESC"));
    ++SentenciasEnviadas;
    q.abrir();
    QVector<FilaRepartoLiquidacion> r;
    while (q.siguiente())
        r << FilaRepartoLiquidacion{int(q.entero(0)), q.valor(1).toDateTime(), int(q.entero(2)), q.texto(3), q.texto(4),
                                    int(q.entero(5))};
    return r;
}

// The key column is the table's name after "ID": BANCOS gives IDBANCOS. A table used here must
// follow that and have CODIGO, NOMBRE and GRUPOEMPRESAS. The name is put into the text because SQL
// does not take a table as a parameter.
QVector<TDatosLiquidaciones::Elemento> TDatosLiquidaciones::elementos(const QString &tabla)
{
    // The table's name comes from the two callers below, never from a user.
    FbSentencia q(Conexion(), QStringLiteral("SELECT ID%1, CODIGO, NOMBRE FROM %1 WHERE GRUPOEMPRESAS = ? OR GRUPOEMPRESAS IS NULL "
                                             "ORDER BY CODIGO").arg(tabla));
    // Rows without a group are shared, so they come out together with those of the current group.
    q.setParametro(0, m_datos.GrupoEmpresasActual());
    q.abrir();
    QVector<Elemento> r;
    while (q.siguiente())
        r << Elemento{int(q.entero(0)), q.texto(1), q.texto(2)};
    return r;
}

QVector<TDatosLiquidaciones::Elemento> TDatosLiquidaciones::Bancos()
{
    return elementos(QStringLiteral("BANCOS"));
}

QVector<TDatosLiquidaciones::Elemento> TDatosLiquidaciones::FormasPago()
{
    return elementos(QStringLiteral("FORMASPAGO"));
}

// ---- writes of a confirmation

bool TDatosLiquidaciones::CerrarLiquidacion(int IdLiquidacion)
{
    // The condition on the state makes the check and the change one single step: if two users
    // close the same settlement, only one of them updates a row. False means that it was already
    // closed or does not exist, and the caller must then not go on recording collections for it.
    FbSentencia &s = sentencia(QStringLiteral("cerrar"),
                               QStringLiteral("UPDATE REPARTOSLIQUIDACION SET LIQUIDACIONCERRADA = 1, FECHAMODIFICACION = ?, "
                                              "USUARIOMODIFICACION = ? WHERE IDREPARTOSLIQUIDACION = ? "
                                              "AND (LIQUIDACIONCERRADA = 0 OR LIQUIDACIONCERRADA IS NULL)"));
    s.setParametro(0, Reloj::ahora());
    s.setParametro(1, m_datos.IdUsuarioConectado());
    s.setParametro(2, IdLiquidacion);
    ejecutar(s);
    return s.filasAfectadas() == 1;
}

int TDatosLiquidaciones::InsertarAnticipo(const FilaAlbaranLiquidacion &f, double Importe, const QString &Observaciones,
                                          const QDateTime &FechaLiquidacion)
{
    FbSentencia &s = sentencia(QStringLiteral("anticipo"),
                               QStringLiteral("EXECUTE PROCEDURE PRINSERTARMOVIMIENTOSCOBRO (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The 21 values go by position, in the order the procedure declares its parameters, so the
    // nulls are needed to keep the places. 'AA' is the state whose movements completarImportes()
    // adds up as advances.
    const QVariantList v{FechaLiquidacion, QVariant(), Importe, QVariant(), QVariant(), QVariant(), QStringLiteral("AA"),
                         Observaciones, QVariant(), QVariant(), Reloj::ahora(), QVariant(), m_datos.IdUsuarioConectado(),
                         QVariant(), m_datos.EmpresaActual(), QVariant(), QVariant(), f.IdAlbaran, f.IdCliente,
                         QVariant(), QVariant()};
    for (int i = 0; i < v.size(); ++i)
        s.setParametro(i, v.at(i));
    ejecutar(s);
    // A null result is returned as 0, which callers can take as no movement id.
    return s.valor(0).isNull() ? 0 : s.valor(0).toInt();
}

TDatosLiquidaciones::ResultadoCobro TDatosLiquidaciones::CobrarAlbaranFacturado(const FilaAlbaranLiquidacion &f, double Importe,
                                                                                const QString &Observaciones,
                                                                                const QDateTime &FechaLiquidacion, int IdBanco)
{
    FbSentencia &s = sentencia(QStringLiteral("cobrar"),
                               QStringLiteral("EXECUTE PROCEDURE PRCOBRARALBARANFACTURADO (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Nine values by position. A bank of 0 goes as NULL, meaning that none was chosen.
    const QVariantList v{f.IdAlbaran, f.IdFacturaVenta, Importe, Observaciones, FechaLiquidacion, nuloSiCero(IdBanco),
                         m_datos.IdUsuarioConectado(), m_datos.EmpresaActual(), f.IdCliente};
    for (int i = 0; i < v.size(); ++i)
        s.setParametro(i, v.at(i));
    ejecutar(s);
    ResultadoCobro r;
    // The procedure returns a number and the id of the movement; a null in either one becomes 0.
    r.Numero = s.valor(0).toInt();
    r.IdMovimiento = s.valor(1).toInt();
    return r;
}

void TDatosLiquidaciones::ActualizarBancoMovimiento(int IdMovimiento, int IdBanco, const QString &NombreBanco)
{
    FbSentencia &s = sentencia(QStringLiteral("banco"),
                               QStringLiteral("UPDATE MOVIMIENTOSCOBRO SET ID_BANCO = ?, NOMBREBANCO = ? WHERE IDMOVIMIENTOSCOBRO = ?"));
    // IdBanco is written as it comes, so this is for calls where a bank was chosen. An empty name
    // is stored as NULL.
    s.setParametro(0, IdBanco);
    s.setParametro(1, NombreBanco.isEmpty() ? QVariant() : QVariant(NombreBanco));
    s.setParametro(2, IdMovimiento);
    ejecutar(s);
}

void TDatosLiquidaciones::ActualizarFormaPagoAlbaran(int IdAlbaran, int IdFormaPago)
{
    FbSentencia &s = sentencia(QStringLiteral("formapago"),
                               QStringLiteral("UPDATE ALBARANESVENTA SET FORMAPAGO = ? WHERE IDALBARANESVENTA = ?"));
    // With 0 the note is left without a payment method, and the open lists then stop offering it,
    // because sqlAlbaranes() joins FORMASPAGO with a plain JOIN.
    s.setParametro(0, nuloSiCero(IdFormaPago));
    s.setParametro(1, IdAlbaran);
    ejecutar(s);
}

void TDatosLiquidaciones::InsertarDetalle(int IdLiquidacion, int IdMovimiento, int IdAlbaran, double Importe, const QDateTime &Fecha)
{
    // The fixed 1 in TIPODOCUMENTO marks the document as a delivery note; AlbaranesLiquidacion()
    // and LiquidacionDeAlbaran() search by it. The amount stored is the one the closed view later
    // shows as ACobrar.
    FbSentencia &s = sentencia(QStringLiteral("detalle"),
                               QStringLiteral("INSERT INTO REPARTOSLIQUIDACIONDETALLE (IDREPARTOSLIQUIDACION, IDMOVIMIENTOSCOBRO, "
                                              "TIPODOCUMENTO, IDDOCUMENTO, IMPORTECOBRO, FECHACOBRO) VALUES (?, ?, 1, ?, ?, ?)"));
    s.setParametro(0, IdLiquidacion);
    s.setParametro(1, IdMovimiento);
    s.setParametro(2, IdAlbaran);
    s.setParametro(3, Importe);
    s.setParametro(4, Fecha);
    ejecutar(s);
}

int TDatosLiquidaciones::VencimientosAbiertos(int IdFactura)
{
    // Open due dates are those with a blank in ESTADO, the same condition BorrarVencimientosCero()
    // uses.
    FbSentencia &q = sentencia(QStringLiteral("vtos"),
                               QStringLiteral("SELECT COUNT(*) FROM LINEASGIROSFACTURAVENTA WHERE FACTURAVENTA = ? AND ESTADO = ' '"));
    q.setParametro(0, IdFactura);
    ++SentenciasEnviadas;
    q.abrir();
    const int n = q.siguiente() ? int(q.entero(0)) : 0;
    q.cerrar();
    return n;
}

void TDatosLiquidaciones::RehacerVencimientos(int IdFactura, int NumeroVtos)
{
    FbSentencia &s = sentencia(QStringLiteral("rehacer"), QStringLiteral("EXECUTE PROCEDURE PRGLNUEVOSVTOSGIROSFACTVTA (?, ?)"));
    s.setParametro(0, IdFactura);
    s.setParametro(1, NumeroVtos);
    ejecutar(s);
}

// Removes open due dates only; those in another state stay even if their amount is zero. Both
// limits are excluded: 0.004 and -0.004 are deleted, while 0.01 is kept.
void TDatosLiquidaciones::BorrarVencimientosCero(int IdFactura)
{
    // Zero at two decimals, without a function over the column.
    FbSentencia &s = sentencia(QStringLiteral("vtoscero"),
                               QStringLiteral("DELETE FROM LINEASGIROSFACTURAVENTA WHERE FACTURAVENTA = ? AND ESTADO = ' ' "
                                              "AND IMPORTEVTO > -0.005 AND IMPORTEVTO < 0.005"));
    s.setParametro(0, IdFactura);
    ejecutar(s);
}
