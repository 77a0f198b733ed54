/*
 * Reads monthly sales rows per client, article and promotion from Firebird procedures and turns
 * them into sorted details, per-article summaries and totals, then into in-memory tables for the
 * listings. Each Abrir or Preparar method runs its procedure through leerDamm or leerMSM, keeps
 * the rows in memory and derives its results from that single read into public fields.
 * FuentesValoracion then flattens those results into named columns, adding computed ones. Sums go
 * through SumaDecimal, which counts whole millionths, so they do not depend on row order.
 * OrdenarVentas works on what PrepararControlVentas loaded, so that one must run first.
 */
#include "valuation/DatosValoracion.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/FbCliente.h"
#include "ui/report/FuenteDatosInforme.h"

#include <algorithm>
#include <tuple>
#include <cmath>

namespace {
// Amounts are compared in whole cents.
bool distintoDeCero(double v) { return std::llround(v * 100) != 0; }

// Narrowed to int so that the difference of two lengths can serve directly as a comparison result.
int longitud(const QString &s) { return int(s.size()); }

// SQL's ascending order of text on single-byte data: by code point.
int comparar(const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseSensitive); }

// Like the other sort keys below, returns negative, zero or positive; zero lets the next key
// passed to ordenar decide.
int porCliente(const FilaValoracion &a, const FilaValoracion &b) { return comparar(a.CodigoCliente, b.CodigoCliente); }
int porArticulo(const FilaValoracion &a, const FilaValoracion &b) { return comparar(a.CodigoArticulo, b.CodigoArticulo); }
int porPromocion(const FilaValoracion &a, const FilaValoracion &b) { return comparar(a.CodigoPromocion, b.CodigoPromocion); }
// Shorter codes first. Followed by porArticulo it puts plain digit codes in numeric order: 9, 10,
// 100, where text order alone gives 10, 100, 9.
int porLongitudArticulo(const FilaValoracion &a, const FilaValoracion &b)
{
    return longitud(a.CodigoArticulo) - longitud(b.CodigoArticulo);
}
int porPartNumber(const FilaValoracion &a, const FilaValoracion &b) { return comparar(a.PartNumber, b.PartNumber); }
// Shorter part numbers first, whatever their characters (9, 10, 100).
int porLongitudPartNumber(const FilaValoracion &a, const FilaValoracion &b)
{
    return longitud(a.PartNumber) - longitud(b.PartNumber);
}

using Clave = int (*)(const FilaValoracion &, const FilaValoracion &);

// Sorts by several keys, the first in the list weighing most. The sort is stable, so rows that tie
// on each key keep the order they arrived in.
void ordenar(QVector<FilaValoracion> &filas, std::initializer_list<Clave> claves)
{
    std::stable_sort(filas.begin(), filas.end(), [&](const FilaValoracion &a, const FilaValoracion &b) {
        // The first key that tells the two rows apart decides; later keys are not even called.
        for (Clave c : claves) {
            const int r = c(a, b);
            if (r != 0)
                return r < 0;
        }
        // A full tie must answer false: std::stable_sort needs a strict ordering, in which no row
        // comes before its equal.
        return false;
    });
}

// The columns the detail groups by: every listed column but the discounts.
struct ClaveDetalle {
    // Points at the row without copying or owning it, so the row must stay in place for as long as
    // the key sits in a hash.
    const FilaValoracion *f;
    // A tuple of references, so comparing copies no strings. Amounts must match exactly, not just
    // to the cent. TipoCliente, TotalImpTDtos, ImporteDtos, ImporteLinea and Cantidad1 are left
    // out, so rows that differ in nothing else count as equal.
    auto campos() const
    {
        return std::tie(f->AnyoMes, f->Conces, f->CodigoCliente, f->NombreCliente, f->CodigoArticulo, f->NombreArticulo,
                        f->IdPromocion, f->CodigoPromocion, f->NombrePromocion, f->PartNumber, f->ConsumoMes, f->UdsDevueltas,
                        f->UdsPromo, f->UdsObsequio, f->ImpPromo, f->TotalImpPromo, f->Puc, f->Pvp, f->ImpBonificacion,
                        f->FactorBonificacion, f->PorcPartFabBonif, f->PorcPartDisBonif, f->PorcPartFabPromo,
                        f->PorcPartDisPromo, f->ColaboraFabricanteProm, f->ColaboraDistribProm, f->ColaboraFabricanteBonif,
                        f->ColaboraDistribBonif);
    }
    bool operator==(const ClaveDetalle &o) const { return campos() == o.campos(); }
};
// Hashes a few of the compared columns, enough to spread the rows. Each one hashed here must also
// be in campos(): otherwise two equal keys could get different hashes and the duplicate would be
// missed.
size_t qHash(const ClaveDetalle &k, size_t semilla = 0)
{
    return qHashMulti(semilla, k.f->CodigoCliente, k.f->CodigoArticulo, k.f->CodigoPromocion, k.f->PartNumber, k.f->ConsumoMes,
                      k.f->TotalImpPromo);
}

// The columns a row is read from, by name; their positions are looked up
// once per statement, not once per value. A column the procedure lacks
// stays at its default.
enum ColumnaFila {
    // Each position here must match the name at the same position in kNombresColumnasFila;
    // inserting a column in one list alone shifts the later ones onto the wrong data.
    cAnyoMes, cConces, cCodigoCliente, cNombreCliente, cCodigoArticulo, cNombreArticulo, cCodigoPromocion,
    cNombrePromocion, cPartNumber, cTipoCliente, cIdPromocion, cConsumoMes, cUdsDevueltas, cUdsPromo, cUdsObsequio,
    cImpPromo, cTotalImpPromo, cPuc, cPvp, cImpBonificacion, cFactorBonificacion, cPorcPartFabBonif, cPorcPartDisBonif,
    cPorcPartFabPromo, cPorcPartDisPromo, cColaboraFabricanteProm, cColaboraDistribProm, cColaboraFabricanteBonif,
    // The closing kNumColumnasFila is not a column: it takes the count of those before it and
    // sizes both the name table and the index array, so new columns go ahead of it.
    cColaboraDistribBonif, cTotalImpTDtos, cImporteDtos, cImporteLinea, cCantidad1, kNumColumnasFila
};
// Sized by the enum, so one name too many does not compile, but a missing one leaves a null
// pointer at the end without an error.
const char *const kNombresColumnasFila[kNumColumnasFila] = {
    "ANYO_MES", "CONCES", "CODIGOCLIENTE", "NOMBRECLIENTE", "CODIGOARTICULO", "NOMBREARTICULO", "CODIGOPROMOCION",
    "NOMBREPROMOCION", "PARTNUMBER", "TIPOCLIENTE", "IDPROMOCION", "CONSUMO_MES", "UDS_DEVUELTAS", "UDS_PROMO",
    "UDS_OBSEQUIO", "IMP_PROMO", "TOTAL_IMP_PROMO", "PUC", "PVP", "IMP_BONIFICACION", "FACTOR_BONIFICACION",
    "PORC_PART_FAB_BONIF", "PORC_PART_DIS_BONIF", "PORC_PART_FAB_PROMO", "PORC_PART_DIS_PROMO",
    "COLABORA_FABRICANTE_PROM", "COLABORA_DISTRIB_PROM", "COLABORA_FABRICANTE_BONIF", "COLABORA_DISTRIB_BONIF",
    "TOTALIMPTDTOS", "IMPORTEDTOS", "IMPORTELINEA", "CANTIDAD1"};

// Turns the current row of a statement into a FilaValoracion. It keeps a reference to the
// statement, so it must not outlive it, and it reads whichever row siguiente() last moved to.
struct LectorFila {
    explicit LectorFila(FbSentencia &q) : q(q)
    {
        for (int c = 0; c < kNumColumnasFila; ++c)
            indice[c] = q.indiceColumna(QLatin1String(kNombresColumnasFila[c]));
    }
    // A negative index marks a column the result lacks. It is tested first, so esNulo is not
    // called with a position that does not exist. The conditional covers the whole "or": either
    // case gives the empty value.
    QString texto(ColumnaFila c) const
    {
        const int i = indice[c];
        return i < 0 || q.esNulo(i) ? QString() : q.texto(i);
    }
    double doble(ColumnaFila c) const
    {
        const int i = indice[c];
        return i < 0 || q.esNulo(i) ? 0.0 : q.doble(i);
    }
    // Keeps the value as a variant so that a null stays distinct from 0; IdPromocion is read this
    // way.
    QVariant valor(ColumnaFila c) const
    {
        const int i = indice[c];
        return i < 0 || q.esNulo(i) ? QVariant() : q.valor(i);
    }
    FilaValoracion fila() const
    {
        FilaValoracion f;
        f.AnyoMes = texto(cAnyoMes);
        f.Conces = texto(cConces);
        f.CodigoCliente = texto(cCodigoCliente);
        f.NombreCliente = texto(cNombreCliente);
        f.CodigoArticulo = texto(cCodigoArticulo);
        f.NombreArticulo = texto(cNombreArticulo);
        f.CodigoPromocion = texto(cCodigoPromocion);
        f.NombrePromocion = texto(cNombrePromocion);
        f.PartNumber = texto(cPartNumber);
        f.TipoCliente = texto(cTipoCliente);
        f.IdPromocion = valor(cIdPromocion);
        f.ConsumoMes = doble(cConsumoMes);
        f.UdsDevueltas = doble(cUdsDevueltas);
        f.UdsPromo = doble(cUdsPromo);
        f.UdsObsequio = doble(cUdsObsequio);
        f.ImpPromo = doble(cImpPromo);
        f.TotalImpPromo = doble(cTotalImpPromo);
        f.Puc = doble(cPuc);
        f.Pvp = doble(cPvp);
        f.ImpBonificacion = doble(cImpBonificacion);
        f.FactorBonificacion = doble(cFactorBonificacion);
        f.PorcPartFabBonif = doble(cPorcPartFabBonif);
        f.PorcPartDisBonif = doble(cPorcPartDisBonif);
        f.PorcPartFabPromo = doble(cPorcPartFabPromo);
        f.PorcPartDisPromo = doble(cPorcPartDisPromo);
        f.ColaboraFabricanteProm = doble(cColaboraFabricanteProm);
        f.ColaboraDistribProm = doble(cColaboraDistribProm);
        f.ColaboraFabricanteBonif = doble(cColaboraFabricanteBonif);
        f.ColaboraDistribBonif = doble(cColaboraDistribBonif);
        f.TotalImpTDtos = doble(cTotalImpTDtos);
        f.ImporteDtos = doble(cImporteDtos);
        f.ImporteLinea = doble(cImporteLinea);
        f.Cantidad1 = doble(cCantidad1);
        return f;
    }
    FbSentencia &q;
    // Column positions by ColumnaFila, filled once in the constructor; negative where the result
    // has no such column.
    int indice[kNumColumnasFila];
};

// The sums of a totals row, exact until they are read.
struct AcumuladorTotales {
    // One running sum per column; the net and combined figures are not accumulated but worked out
    // in totales().
    SumaDecimal consumo, promo, devueltas, obsequio, impPromo, totalImpPromo, bonificacion, cantidad1;
    void sumar(const FilaValoracion &f)
    {
        consumo += f.ConsumoMes;
        promo += f.UdsPromo;
        devueltas += f.UdsDevueltas;
        obsequio += f.UdsObsequio;
        impPromo += f.ImpPromo;
        totalImpPromo += f.TotalImpPromo;
        bonificacion += f.ImpBonificacion;
        cantidad1 += f.Cantidad1;
    }
    // Can be called at any point without disturbing the sums, since it works on copies.
    TotalesValoracion totales() const
    {
        TotalesValoracion t;
        t.ConsumoMes = consumo.Valor();
        t.UdsPromo = promo.Valor();
        t.UdsDevueltas = devueltas.Valor();
        t.UdsObsequio = obsequio.Valor();
        t.ImpPromo = impPromo.Valor();
        t.TotalImpPromo = totalImpPromo.Valor();
        t.ImpBonificacion = bonificacion.Valor();
        t.Cantidad1 = cantidad1.Valor();
        // The derived figures start from copies of the sums and are combined before being read as
        // doubles, so no rounding creeps in between. With consumption 100, returns 4, promotion 10
        // and gifts 2, the net is 96 and the units given away 12; the settlement is the promotion
        // total plus the bonus.
        SumaDecimal neto = consumo, regalo = promo, liquidacion = totalImpPromo;
        neto -= devueltas;
        regalo += obsequio;
        liquidacion += bonificacion;
        t.ConsumoNetoMes = neto.Valor();
        t.TotalUdsPromo = regalo.Valor();
        t.TotalLiquidacion = liquidacion.Valor();
        return t;
    }
};

// Midnight at the start of the day, in local time, because the statements take timestamps rather
// than dates.
QDateTime inicioDia(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

// Runs an operator procedure once (counted) and reads every row.
QVector<FilaValoracion> leerFilas(FbSentencia &q, int &ejecuciones)
{
    // Counted before the statement opens, so an execution that fails is counted too.
    ++ejecuciones;
    q.abrir();
    QVector<FilaValoracion> r;
    // Built after abrir() and before the loop: the column positions are looked up once for the
    // whole result.
    const LectorFila lector(q);
    while (q.siguiente())
        r.append(lector.fila());
    q.cerrar();
    return r;
}

// The first column of the first row of a statement with one id (empty
// when there is none).
QString textoUnico(FbConexion &c, const QString &sql, int id)
{
    FbSentencia q(c, sql);
    q.setParametro(QStringLiteral("ID"), id);
    q.abrir();
    QString r;
    // Further rows are ignored, and a null value gives the same empty text as a missing row.
    // Surrounding blanks are trimmed, so a blank name also comes back empty, which NombreUsuario
    // relies on.
    if (q.siguiente() && !q.esNulo(0))
        r = q.texto(0).trimmed();
    q.cerrar();
    return r;
}
}

// Adds the value as a whole number of millionths: ten times 0.1 adds 100000 ten times and gives
// exactly 1000000, where doubles would drift. Anything beyond the sixth decimal is rounded away on
// each addition. NaN and infinity are skipped, because llround has no defined result for them.
void SumaDecimal::Sumar(double v)
{
    if (std::isfinite(v))
        m_micras += std::llround(v * 1e6);
}

// Borrows both the session data and its connection; neither is owned, so they must outlive this
// object.
TDatosValoracion::TDatosValoracion(TDatos &datos) : m_datos(&datos), m_c(datos.sesion().BaseDatosTesela8) {}
// For use with just a connection and no session data: the company name, the logo and the user name
// then come back empty, while the sales queries work the same.
TDatosValoracion::TDatosValoracion(FbConexion &c) : m_c(c) {}
TDatosValoracion::~TDatosValoracion() = default;

// Joins both codes with a control character that is not expected in a code. Without it, client 1
// with article 23 and client 12 with article 3 would both give 123. AbrirLineasVenta files its
// lines under this key, so lookups in LineasVenta must build theirs here too.
QString TDatosValoracion::ClaveLineas(const QString &CodigoCliente, const QString &CodigoArticulo)
{
    return CodigoCliente + QChar(0x1f) + CodigoArticulo;
}

// Selects every column because LectorFila finds them by name, so their order in the procedure does
// not matter. Any time of day is already gone: both limits are sent as midnight, FIN being the
// start of the last day.
QVector<FilaValoracion> TDatosValoracion::leerDamm(int IdFabricante, const QDate &Desde, const QDate &Hasta,
                                                    const QString &Periodo)
{
    FbSentencia q(m_c, QStringLiteral("SELECT * FROM PR_ALCOHOLES_DAMM_VENTAS(:FAB, :INICIO, :FIN, :PERIODO)"));
    q.setParametro(QStringLiteral("FAB"), IdFabricante);
    q.setParametro(QStringLiteral("INICIO"), inicioDia(Desde));
    q.setParametro(QStringLiteral("FIN"), inicioDia(Hasta));
    q.setParametro(QStringLiteral("PERIODO"), Periodo);
    return leerFilas(q, EjecucionesDamm);
}

QVector<FilaValoracion> TDatosValoracion::leerMSM(int IdFabricante, const QDate &Desde, const QDate &Hasta)
{
    FbSentencia q(m_c, QStringLiteral("SELECT * FROM PR_ALCOHOLES_MSM_VENTAS(:FAB, :INICIO, :FIN)"));
    q.setParametro(QStringLiteral("FAB"), IdFabricante);
    q.setParametro(QStringLiteral("INICIO"), inicioDia(Desde));
    q.setParametro(QStringLiteral("FIN"), inicioDia(Hasta));
    return leerFilas(q, EjecucionesMSM);
}

// Filters, merges duplicates and then sorts, working on a copy; the rows received stay untouched,
// so the caller can still total them.
QVector<FilaValoracion> TDatosValoracion::DetalleDamm(const QVector<FilaValoracion> &filas, bool SoloArticulosRegalo,
                                                      bool OrdenarPorClienteArticulo, bool TipoClienteNacional)
{
    // Rows with promotion units, gifts or a fixed discount on a charged
    // line; rows equal in every listed column are one, their discounts summed.
    QVector<FilaValoracion> r;
    QHash<ClaveDetalle, int> vistas;
    for (const FilaValoracion &f : filas) {
        // Either unit count above zero is enough. Otherwise both amounts must reach at least one
        // cent after rounding: a discount of 0.004 rounds to 0 cents and does not count, and a
        // discount of 1.50 on a line charged at 0 does not either.
        const bool conValor = f.UdsPromo > 0 || f.UdsObsequio > 0
                              || (distintoDeCero(f.ImporteDtos) && distintoDeCero(f.ImporteLinea));
        if (!conValor || (TipoClienteNacional && !f.Nacional()))
            continue;
        // The key points into filas, which does not change here, and not into r, whose rows can
        // move in memory as it grows.
        auto it = vistas.constFind(ClaveDetalle{&f});
        if (it != vistas.cend()) {
            // Adds this row's discount to the one already kept, through whole millionths, so 0.1
            // and 0.2 give 0.3. The other columns outside the key keep the values of the first row
            // seen.
            SumaDecimal s;
            s += r[*it].TotalImpTDtos;
            s += f.TotalImpTDtos;
            r[*it].TotalImpTDtos = s.Valor();
            continue;
        }
        // Stores the position the row is about to take, so this has to come before the append. The
        // positions hold until the sort below, after which the hash is no longer used.
        vistas.insert(ClaveDetalle{&f}, int(r.size()));
        r.append(f);
    }
    // The gift order takes precedence when both flags are set. In this method the flag chooses the
    // order alone; DetalleMSM also filters by it.
    if (SoloArticulosRegalo)
        ordenar(r, {porArticulo, porPromocion, porCliente, porLongitudPartNumber, porPartNumber});
    else if (OrdenarPorClienteArticulo)
        ordenar(r, {porCliente, porLongitudPartNumber, porPartNumber, porArticulo});
    else
        ordenar(r, {porLongitudPartNumber, porPartNumber, porCliente, porArticulo});
    return r;
}

// Sums the rows exactly as given. The Abrir methods pass the rows as read, so the totals also
// cover rows that the detail leaves out or merges.
TotalesValoracion TDatosValoracion::Totales(const QVector<FilaValoracion> &filas, bool SoloNacionales)
{
    AcumuladorTotales a;
    for (const FilaValoracion &f : filas)
        if (!SoloNacionales || f.Nacional())
            a.sumar(f);
    return a.totales();
}

// Groups in one pass: the hash maps each key to a position in grupos, and the sums build up there.
// Prices are part of the key, so an article sold at two prices in the period gives two lines.
QVector<ResumenArticulo> TDatosValoracion::Resumen(const QVector<FilaValoracion> &filas)
{
    struct Grupo {
        ResumenArticulo r;
        AcumuladorTotales a;
        // The contribution sums live here because AcumuladorTotales does not carry them.
        SumaDecimal fabProm, disProm, fabBonif, disBonif;
    };
    QVector<Grupo> grupos;
    QHash<QString, int> indice;
    for (const FilaValoracion &f : filas) {
        // Seventeen significant digits are enough to tell any two different doubles apart, so
        // close prices are not merged by their printed form. The separator keeps neighbouring
        // fields from running together.
        const QString clave = QStringList{f.CodigoArticulo, f.NombreArticulo, f.PartNumber, QString::number(f.Puc, 'g', 17),
                                          QString::number(f.Pvp, 'g', 17)}
                                  .join(QChar(0x1f));
        int i = indice.value(clave, -1);
        if (i < 0) {
            // Position of the group to be appended, taken while size() still equals it.
            i = int(grupos.size());
            indice.insert(clave, i);
            Grupo g;
            g.r.CodigoArticulo = f.CodigoArticulo;
            g.r.NombreArticulo = f.NombreArticulo;
            g.r.PartNumber = f.PartNumber;
            g.r.Puc = f.Puc;
            g.r.Pvp = f.Pvp;
            grupos.append(g);
        }
        // Bound only after the append above, which may move the groups in memory and would leave
        // an earlier reference dangling.
        Grupo &g = grupos[i];
        g.a.sumar(f);
        g.fabProm += f.ColaboraFabricanteProm;
        g.disProm += f.ColaboraDistribProm;
        g.fabBonif += f.ColaboraFabricanteBonif;
        g.disBonif += f.ColaboraDistribBonif;
    }
    QVector<ResumenArticulo> r;
    r.reserve(grupos.size());
    for (const Grupo &g : grupos) {
        ResumenArticulo a = g.r;
        a.Sumas = g.a.totales();
        a.ColaboraFabricanteProm = g.fabProm.Valor();
        a.ColaboraDistribProm = g.disProm.Valor();
        a.ColaboraFabricanteBonif = g.fabBonif.Valor();
        a.ColaboraDistribBonif = g.disBonif.Valor();
        r.append(a);
    }
    // Lines with the same article code, such as one per price, stay in the order in which they
    // first appeared.
    std::stable_sort(r.begin(), r.end(), [](const ResumenArticulo &a, const ResumenArticulo &b) {
        return comparar(a.CodigoArticulo, b.CodigoArticulo) < 0;
    });
    return r;
}

// Keeps each row as read, with no merging of duplicates. With the flag set, a row needs promotion
// units: one with gift units alone is dropped, and so is one with just a discount.
QVector<FilaValoracion> TDatosValoracion::DetalleMSM(const QVector<FilaValoracion> &filas, bool SoloArticulosRegalo)
{
    QVector<FilaValoracion> r;
    for (const FilaValoracion &f : filas)
        if (!SoloArticulosRegalo || f.UdsPromo > 0)
            r.append(f);
    if (SoloArticulosRegalo)
        ordenar(r, {porArticulo, porPromocion, porCliente, porLongitudPartNumber, porPartNumber});
    else
        ordenar(r, {porLongitudPartNumber, porPartNumber, porCliente});
    return r;
}

// Detail and totals come from one read, so they describe the same data and the procedure runs
// once. If the read throws, the earlier results remain.
void TDatosValoracion::AbrirValoracionPromocionesVentaDAMM(int IdFabricante, const QDateTime &Fecha_Desde,
                                                           const QDateTime &Fecha_Hasta, bool SoloArticulosRegalo,
                                                           bool OrdenarPorClienteArticulo, bool TipoClienteNacional,
                                                           const QString &Periodicidad)
{
    const QVector<FilaValoracion> filas = leerDamm(IdFabricante, Fecha_Desde.date(), Fecha_Hasta.date(), Periodicidad);
    qValoracionPromocionesVentaDAMM = DetalleDamm(filas, SoloArticulosRegalo, OrdenarPorClienteArticulo, TipoClienteNacional);
    // Uses the same client restriction as the detail, so the totals do not include clients the
    // listing excludes.
    qTotalesValoracionPromocionesVentaDAMM = Totales(filas, TipoClienteNacional);
}

// The summary applies no client filter, and its totals likewise cover all the rows read. They go
// into the same field as the detail's totals, so whichever of the two methods ran last sets it.
void TDatosValoracion::AbrirResumenValoracionPromocionesVentaDAMM(int IdFabricante, const QDateTime &Fecha_Desde,
                                                                  const QDateTime &Fecha_Hasta, bool, bool,
                                                                  const QString &Periodicidad)
{
    const QVector<FilaValoracion> filas = leerDamm(IdFabricante, Fecha_Desde.date(), Fecha_Hasta.date(), Periodicidad);
    qResumenValoracionPromocionesVentaDAMM = Resumen(filas);
    qTotalesValoracionPromocionesVentaDAMM = Totales(filas);
}

void TDatosValoracion::AbrirValoracionPromocionesVentaMSM(int IdFabricante, const QDateTime &Fecha_Desde,
                                                          const QDateTime &Fecha_Hasta, bool SoloArticulosRegalo)
{
    const QVector<FilaValoracion> filas = leerMSM(IdFabricante, Fecha_Desde.date(), Fecha_Hasta.date());
    qValoracionPromocionesVentaMSM = DetalleMSM(filas, SoloArticulosRegalo);
    // Totals cover all the rows read, even when the flag narrows the detail.
    qTotalesValoracionPromocionesVentaMSM = Totales(filas);
}

// Loads the three sets of the sales control: rows, their totals and the clients, all for the same
// manufacturer and dates. Calling it again replaces them and discards any order set by
// OrdenarVentas.
void TDatosValoracion::PrepararControlVentas(int IdFabricante, const QDate &Desde, const QDate &Hasta, const QString &Periodo)
{
    qVentas = leerDamm(IdFabricante, Desde, Hasta, Periodo);
    qAcumuladosVentas = Totales(qVentas);
    // Starting order: article codes by length and then by text, and within an article by client.
    ordenar(qVentas, {porLongitudArticulo, porArticulo, porCliente});

    FbSentencia q(m_c, QStringLiteral("SELECT CONCES, CODIGOCLIENTE, NOMBRE, DIRECCION, CP, POBLACION, NIF, RAZON "
                                      "FROM PR_ALCOHOLES_DAMM_CLIENTES(:FAB, :INICIO, :FIN) ORDER BY CODIGOCLIENTE"));
    q.setParametro(QStringLiteral("FAB"), IdFabricante);
    q.setParametro(QStringLiteral("INICIO"), inicioDia(Desde));
    q.setParametro(QStringLiteral("FIN"), inicioDia(Hasta));
    ++EjecucionesClientes;
    q.abrir();
    // Emptied once the statement has opened, so a failure to open leaves the previous client list
    // in place.
    qClientes.clear();
    while (q.siguiente()) {
        QStringList c;
        // The loop takes the eight columns of the SELECT by position, so each client is a list of
        // eight texts in that order; change the limit and the column list together.
        for (int i = 0; i < 8; ++i)
            c << (q.esNulo(i) ? QString() : q.texto(i));
        qClientes.append(c);
    }
    q.cerrar();
}

// Sorts qVentas by any column that FuentesValoracion::Filas offers, including computed ones such
// as NETAS. An unknown column returns false and leaves the rows as they were.
bool TDatosValoracion::OrdenarVentas(const QString &Columna, bool Descendente)
{
    const std::shared_ptr<FuenteMemoria> f = FuentesValoracion::Filas(qVentas);
    const int c = f->indiceCampo(Columna);
    if (c < 0)
        return false;
    // Sorts positions rather than rows: row i of the table matches row i of qVentas, and that
    // match must hold while the comparison reads from the table.
    QVector<int> orden(qVentas.size());
    for (int i = 0; i < orden.size(); ++i)
        orden[i] = i;
    std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
        const QVariant va = f->valor(a, c), vb = f->valor(b, c);
        int r;
        // Doubles are compared by value, so 9 comes before 10; as text, 10 would come first.
        if (va.typeId() == QMetaType::Double || vb.typeId() == QMetaType::Double)
            r = va.toDouble() < vb.toDouble() ? -1 : (va.toDouble() > vb.toDouble() ? 1 : 0);
        else
            r = comparar(va.toString(), vb.toString());
        // Descending flips the test instead of reversing the result, so equal rows keep their
        // current order both ways. Sorting by client and then by article therefore leaves clients
        // in order within each article.
        return Descendente ? r > 0 : r < 0;
    });
    QVector<FilaValoracion> r;
    r.reserve(qVentas.size());
    for (int i : orden)
        r.append(qVentas.at(i));
    qVentas = std::move(r);
    return true;
}

// Loads the delivery note lines behind the totals in one query and files them by client and
// article, so showing the lines of one pair needs no further query.
void TDatosValoracion::AbrirLineasVenta(int IdFabricante, const QDate &Desde, const QDate &Hasta)
{
    // Read below by position, so the column order matters. The LEFT JOIN keeps notes that have no
    // series. Lines are appended in the order read, so each list ends up sorted by series, number
    // and line, with the line id settling ties.
    FbSentencia q(m_c, QStringLiteral(
        "SELECT C.CODIGO AS CODIGOCLIENTE, ART.CODIGO AS CODIGOARTICULO, SD.CODIGO AS SERIE, A.NUMERO, A.FECHAALBARAN, "
        "L.CANTIDADCAJAS, L.PRECIO, L.DESCUENTO1, C.NOMBRE AS NOMBRECLIENTE, L.NOMBREARTICULO, L.CANTIDADSTOCK1, L.PROMOCION "
        "FROM LINEASALBARANVENTA L "
        "JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA "
        "JOIN ARTICULOS ART ON ART.IDARTICULOS = L.ARTICULO "
        "JOIN CLIENTES C ON C.IDCLIENTES = A.CLIENTE "
        "LEFT JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = A.SERIEDOCUMENTO "
        "WHERE ART.FABRICANTE = :FAB AND A.FECHAALBARAN >= :INICIO AND A.FECHAALBARAN < :FIN "
        "ORDER BY SD.CODIGO, A.NUMERO, L.NUMEROLINEA, L.IDLINEASALBARANVENTA"));
    q.setParametro(QStringLiteral("FAB"), IdFabricante);
    q.setParametro(QStringLiteral("INICIO"), inicioDia(Desde));
    // Upper limit is the start of the day after, excluded by the query: with Hasta on 31 January,
    // a note from 18:30 that day is still below 1 February 00:00 and gets in.
    q.setParametro(QStringLiteral("FIN"), inicioDia(Hasta.addDays(1)));
    ++EjecucionesLineas;
    q.abrir();
    LineasVenta.clear();
    while (q.siguiente()) {
        LineaVentaValoracion l;
        l.Serie = q.esNulo(2) ? QString() : q.texto(2);
        l.Numero = q.esNulo(3) ? 0 : q.entero(3);
        l.Fecha = q.valor(4).toDateTime();
        l.Cajas = q.esNulo(5) ? 0 : q.doble(5);
        l.Precio = q.esNulo(6) ? 0 : q.doble(6);
        l.Descuento1 = q.esNulo(7) ? 0 : q.doble(7);
        l.NombreCliente = q.esNulo(8) ? QString() : q.texto(8);
        l.NombreArticulo = q.esNulo(9) ? QString() : q.texto(9);
        l.Cantidad1 = q.esNulo(10) ? 0 : q.doble(10);
        // Left as an invalid variant when null, so a line without a promotion is not confused with
        // promotion 0.
        l.Promocion = q.esNulo(11) ? QVariant() : q.valor(11);
        // Indexing creates the empty list the first time a pair appears.
        LineasVenta[ClaveLineas(q.texto(0), q.texto(1))].append(l);
    }
    q.cerrar();
}

QString TDatosValoracion::NombreEmpresa()
{
    return m_datos ? m_datos->empresa().valor(QStringLiteral("NOMBRE")).toString() : QString();
}

// The image bytes as stored, undecoded. Empty without session data, when the company has no row or
// when its logo is null.
QByteArray TDatosValoracion::LogoEmpresa()
{
    if (!m_datos)
        return QByteArray();
    FbSentencia q(m_c, QStringLiteral("SELECT LOGO FROM EMPRESAS WHERE IDEMPRESAS = :EMPRESA"));
    q.setParametro(QStringLiteral("EMPRESA"), m_datos->EmpresaActual());
    q.abrir();
    QByteArray r;
    if (q.siguiente() && !q.esNulo(0))
        r = q.valor(0).toByteArray();
    q.cerrar();
    return r;
}

QString TDatosValoracion::NombreUsuario()
{
    if (!m_datos)
        return QString();
    const QString r = textoUnico(m_c, QStringLiteral("SELECT NOMBRE FROM USUARIOS WHERE IDUSUARIOS = :ID"),
                                 m_datos->IdUsuarioConectado());
    // Falls back on the session's own user text when the user has no row or a blank name.
    return r.isEmpty() ? m_datos->UsuarioConectado() : r;
}

// Several rows may exist for one manufacturer; the ordering makes the one with the lowest id win
// each time, and the result is empty when there are none.
QString TDatosValoracion::CodigoConcesionario(int IdFabricante)
{
    return textoUnico(m_c, QStringLiteral("SELECT FIRST 1 CODIGO_CONCESIONARIO_ALOP FROM ALCOHOL_OPERADORES "
                                          "WHERE ID_FABRICANTES_ALOP = :ID ORDER BY IDALCOHOL_OPERADORES"),
                      IdFabricante);
}

QString TDatosValoracion::SqlLookupFabricantes()
{
    return QStringLiteral("SELECT F.CODIGO,\nF.NOMBRE, F.IDFABRICANTES\nFROM FABRICANTES F");
}

// Code first, name second, both trimmed. An id that does not exist gives two empty texts, not an
// error.
QPair<QString, QString> TDatosValoracion::Fabricante(int IdFabricante)
{
    FbSentencia q(m_c, QStringLiteral("SELECT CODIGO, NOMBRE FROM FABRICANTES WHERE IDFABRICANTES = :FAB"));
    q.setParametro(QStringLiteral("FAB"), IdFabricante);
    q.abrir();
    QPair<QString, QString> r;
    if (q.siguiente())
        r = {q.esNulo(0) ? QString() : q.texto(0).trimmed(), q.esNulo(1) ? QString() : q.texto(1).trimmed()};
    q.cerrar();
    return r;
}

namespace FuentesValoracion {
namespace {
double producto(double a, double b) { return a * b; }
// Gives 0 when the divisor rounds to zero millionths, so a promotion amount over 0 units prints 0
// rather than infinity or NaN.
double cociente(double a, double b) { return std::llround(b * 1e6) == 0 ? 0.0 : a / b; }
}

// One table row per sales row, in the same order, which OrdenarVentas depends on. Values are
// matched to names by position alone, so a new column needs its name and its value at the same
// place in both lists. This order is not that of ColumnaFila.
std::shared_ptr<FuenteMemoria> Filas(const QVector<FilaValoracion> &filas)
{
    auto f = std::make_shared<FuenteMemoria>(QStringList{
        QStringLiteral("ANYO_MES"), QStringLiteral("CONCES"), QStringLiteral("CODIGOCLIENTE"), QStringLiteral("NOMBRECLIENTE"),
        QStringLiteral("CODIGOARTICULO"), QStringLiteral("NOMBREARTICULO"), QStringLiteral("IDPROMOCION"),
        QStringLiteral("CODIGOPROMOCION"), QStringLiteral("NOMBREPROMOCION"), QStringLiteral("PARTNUMBER"),
        QStringLiteral("TIPOCLIENTE"), QStringLiteral("CONSUMO_MES"), QStringLiteral("UDS_DEVUELTAS"), QStringLiteral("UDS_PROMO"),
        QStringLiteral("UDS_OBSEQUIO"), QStringLiteral("IMP_PROMO"), QStringLiteral("TOTAL_IMP_PROMO"), QStringLiteral("PUC"),
        QStringLiteral("PVP"), QStringLiteral("IMP_BONIFICACION"), QStringLiteral("FACTOR_BONIFICACION"),
        QStringLiteral("PORC_PART_FAB_BONIF"), QStringLiteral("PORC_PART_DIS_BONIF"), QStringLiteral("PORC_PART_FAB_PROMO"),
        QStringLiteral("PORC_PART_DIS_PROMO"), QStringLiteral("COLABORA_FABRICANTE_PROM"), QStringLiteral("COLABORA_DISTRIB_PROM"),
        QStringLiteral("COLABORA_FABRICANTE_BONIF"), QStringLiteral("COLABORA_DISTRIB_BONIF"), QStringLiteral("TOTALIMPTDTOS"),
        QStringLiteral("IMPORTEDTOS"), QStringLiteral("IMPORTELINEA"), QStringLiteral("CANTIDAD1"),
        // What the listings print beside the procedure's columns.
        QStringLiteral("NETAS"), QStringLiteral("FACTURADAS"), QStringLiteral("FACTURADAS_EUROS"), QStringLiteral("SIN_CARGO"),
        QStringLiteral("IMP_OBSEQUIO_PUC"), QStringLiteral("IMP_OBSEQUIO_PVP"), QStringLiteral("TOTAL_PROM_PVP"),
        QStringLiteral("TOTAL_MAS_DTOS"), QStringLiteral("TOTAL_PROM_PVP_MAS_DTOS"), QStringLiteral("SIN_CARGO_PUC"),
        QStringLiteral("COLAB_FAB_PROM_PUC"), QStringLiteral("COLAB_DIS_PROM_PUC"), QStringLiteral("COLAB_FAB_BONIF_PCT"),
        QStringLiteral("COLAB_DIS_BONIF_PCT"), QStringLiteral("PRECIO_PROMO"), QStringLiteral("PUC_PROMO"),
        QStringLiteral("UDS_PROMO_PUC"), QStringLiteral("FILA")});
    // Becomes FILA, the zero-based position of the row in the input.
    int n = 0;
    for (const FilaValoracion &r : filas) {
        // With consumption 100, returns 4, promotion 10 and gifts 2: net 96, free of charge 12,
        // billed 84. At a Pvp of 5 the billed value is 420.
        const double netas = r.ConsumoMes - r.UdsDevueltas;
        const double sinCargo = r.UdsPromo + r.UdsObsequio;
        const double facturadas = netas - sinCargo;
        // Percentages are stored as whole figures, hence the 0.01: 12 free units at a Puc of 3
        // make 36, and a 40 percent share of that is 14.4. Promotion price is the amount per
        // promotion unit, 0 when there are none.
        f->agregarFila(QVector<QVariant>{
            r.AnyoMes, r.Conces, r.CodigoCliente, r.NombreCliente, r.CodigoArticulo, r.NombreArticulo, r.IdPromocion,
            r.CodigoPromocion, r.NombrePromocion, r.PartNumber, r.TipoCliente, r.ConsumoMes, r.UdsDevueltas, r.UdsPromo,
            r.UdsObsequio, r.ImpPromo, r.TotalImpPromo, r.Puc, r.Pvp, r.ImpBonificacion, r.FactorBonificacion,
            r.PorcPartFabBonif, r.PorcPartDisBonif, r.PorcPartFabPromo, r.PorcPartDisPromo, r.ColaboraFabricanteProm,
            r.ColaboraDistribProm, r.ColaboraFabricanteBonif, r.ColaboraDistribBonif, r.TotalImpTDtos, r.ImporteDtos,
            r.ImporteLinea, r.Cantidad1, netas, facturadas, producto(facturadas, r.Pvp), sinCargo,
            producto(r.UdsObsequio, r.Puc), producto(r.UdsObsequio, r.Pvp), r.ImpPromo + producto(r.UdsObsequio, r.Pvp),
            r.TotalImpPromo + r.TotalImpTDtos, r.ImpPromo + producto(r.UdsObsequio, r.Pvp) + r.TotalImpTDtos,
            producto(sinCargo, r.Puc), producto(sinCargo, r.Puc) * r.PorcPartFabPromo * 0.01,
            producto(sinCargo, r.Puc) * r.PorcPartDisPromo * 0.01, r.ImpBonificacion * r.PorcPartFabBonif * 0.01,
            r.ImpBonificacion * r.PorcPartDisBonif * 0.01, cociente(r.ImpPromo, r.UdsPromo),
            r.UdsPromo != 0 ? r.Puc : 0.0, producto(r.UdsPromo, r.Puc), n++});
    }
    return f;
}

namespace {
// Must stay in step with valoresTotales, position by position. Totales and Resumen both build on
// the pair, so a change here reaches both tables.
QStringList camposTotales()
{
    return {QStringLiteral("CONSUMO_MES"), QStringLiteral("UDS_PROMO"), QStringLiteral("UDS_DEVUELTAS"),
            QStringLiteral("UDS_OBSEQUIO"), QStringLiteral("IMP_PROMO"), QStringLiteral("TOTAL_IMP_PROMO"),
            QStringLiteral("IMP_BONIFICACION"), QStringLiteral("CONSUMO_NETO_MES"), QStringLiteral("TOTAL_UDS_PROMO"),
            QStringLiteral("TOTAL_LIQUIDACION"), QStringLiteral("CANTIDAD1")};
}
QVector<QVariant> valoresTotales(const TotalesValoracion &t)
{
    return {t.ConsumoMes, t.UdsPromo, t.UdsDevueltas, t.UdsObsequio, t.ImpPromo, t.TotalImpPromo, t.ImpBonificacion,
            t.ConsumoNetoMes, t.TotalUdsPromo, t.TotalLiquidacion, t.Cantidad1};
}
}

// A table of exactly one row, so listings can read totals the same way as detail rows.
std::shared_ptr<FuenteMemoria> Totales(const TotalesValoracion &t)
{
    auto f = std::make_shared<FuenteMemoria>(camposTotales());
    f->agregarFila(valoresTotales(t));
    return f;
}

std::shared_ptr<FuenteMemoria> Resumen(const QVector<ResumenArticulo> &r)
{
    QStringList campos{QStringLiteral("CODIGOARTICULO"), QStringLiteral("NOMBREARTICULO"), QStringLiteral("PARTNUMBER"),
                       QStringLiteral("PUC"), QStringLiteral("PVP")};
    // The shared totals columns sit between the article's own and the extra ones; the values below
    // are added in that same order.
    campos += camposTotales();
    campos << QStringLiteral("COLABORA_FABRICANTE_PROM") << QStringLiteral("COLABORA_DISTRIB_PROM")
           << QStringLiteral("COLABORA_FABRICANTE_BONIF") << QStringLiteral("COLABORA_DISTRIB_BONIF")
           << QStringLiteral("FACTURADAS") << QStringLiteral("FACTURADAS_EUROS") << QStringLiteral("SIN_CARGO_PUC")
           << QStringLiteral("FACTOR_RESUMEN");
    auto f = std::make_shared<FuenteMemoria>(campos);
    for (const ResumenArticulo &a : r) {
        const TotalesValoracion &t = a.Sumas;
        // Worked out from the summed units, not by adding up rows: net 96 less 12 given away is 84
        // billed. With a Puc of 3 that is worth 252, so a bonus of 25.2 gives a FACTOR_RESUMEN of
        // 0.1.
        const double facturadas = t.ConsumoNetoMes - t.TotalUdsPromo;
        QVector<QVariant> v{a.CodigoArticulo, a.NombreArticulo, a.PartNumber, a.Puc, a.Pvp};
        v += valoresTotales(t);
        // (13): the bonus over the billed value ((3) - (9)) x PUC; 0 when
        // nothing was billed.
        v << a.ColaboraFabricanteProm << a.ColaboraDistribProm << a.ColaboraFabricanteBonif << a.ColaboraDistribBonif
          << facturadas << producto(facturadas, a.Pvp) << producto(t.TotalUdsPromo, a.Puc)
          << cociente(t.ImpBonificacion, producto(facturadas, a.Puc));
        f->agregarFila(v);
    }
    return f;
}
}
