/*
 * Keeps the settings of the editable datasets in one fixed table and finds an entry by its name.
 * The table is built once, on the first call, and is only read afterwards, so references and
 * pointers to its entries stay valid until the program ends. A lookup walks the table from the top
 * and returns the entry itself, not a copy. Changing how a dataset draws its key or commits
 * therefore means changing its row here.
 */
#include "db/RegistroConjuntos.h"

// A row is filled by position, and its last three values are plain booleans: commit on delete,
// commit on scroll, audit. Swapping two of them still compiles. For example, false, true, false in
// tComisionesComplejas means it commits on scroll but not on delete, and is not audited. The two
// fields after them, ControlTransacciones and CommitOnPost, are left out of every row and keep
// their default, true.
const std::vector<DefinicionConjuntoEditable> &ConjuntosEditables()
{
    using M = MomentoClave;
    // Owner shared by every row except tLineasGirosFacturaVenta, which names its own. Keep these
    // rules when adding a row: the key field and the generator are either both given or both
    // empty, and the moment is Ninguno exactly when they are empty. Write the generator's name in
    // full, as it is not always GEN plus the key field: IDPROMOCIONESARTICULOS_PROM uses
    // GENIDPROM_ARTICULOS_PROM.
    const auto S = QStringLiteral("TDatos");
    // Nombre, module, table, key field, generator, when, delete commits,
    // scroll commits, audit.
    static const std::vector<DefinicionConjuntoEditable> r = {
        {QStringLiteral("tCampanias"), S, QStringLiteral("CAMPANIAS"), QStringLiteral("IDCAMPANIAS"), QStringLiteral("GENIDCAMPANIAS"), M::AlGrabar, false, false, false},
        {QStringLiteral("tPromociones"), S, QStringLiteral("PROMOCIONES"), QStringLiteral("IDPROMOCIONES"), QStringLiteral("GENIDPROMOCIONES"), M::AlGrabar, false, false, true},
        {QStringLiteral("tArticulosPromocionados"), S, QStringLiteral("PROMOCIONES_ARTICULOS_PROM"), QStringLiteral("IDPROMOCIONESARTICULOS_PROM"), QStringLiteral("GENIDPROM_ARTICULOS_PROM"), M::AlGrabar, false, false, false},
        {QStringLiteral("tArticulosRegalados"), S, QStringLiteral("PROMOCIONES_ARTICULOS_REG"), QStringLiteral("IDPROMOCIONESARTICULOS_REG"), QStringLiteral("GENIDPROM_ARTICULOS_REG"), M::AlGrabar, false, false, false},
        {QStringLiteral("tAlcoholOperadores"), S, QStringLiteral("ALCOHOL_OPERADORES"), QString(), QString(), M::Ninguno, false, false, true},
        {QStringLiteral("tDatosHeineken"), S, QStringLiteral("ALCOHOL_HKN"), QString(), QString(), M::Ninguno, false, false, true},
        {QStringLiteral("tDatosSchweppes"), S, QStringLiteral("ALCOHOL_SSA"), QString(), QString(), M::Ninguno, false, false, true},
        {QStringLiteral("tClientes"), S, QStringLiteral("CLIENTES"), QStringLiteral("IDCLIENTES"), QStringLiteral("GENIDCLIENTES"), M::AlCrear, true, false, true},
        {QStringLiteral("tBonificaciones"), S, QStringLiteral("BONIFICACIONESVENTA"), QStringLiteral("IDBONIFICACIONESVENTA"), QStringLiteral("GENIDBONIFICACIONESVENTA"), M::AlGrabar, true, true, false},
        {QStringLiteral("tComisionesComplejas"), S, QStringLiteral("COMISIONESCOMPLEJAS"), QStringLiteral("IDCOMISIONESCOMPLEJAS"), QStringLiteral("GENIDCOMISIONESCOMPLEJAS"), M::AlGrabar, false, true, false},
        {QStringLiteral("tListados"), S, QStringLiteral("LISTADOS"), QStringLiteral("IDLISTADOS"), QStringLiteral("GENIDLISTADOS"), M::AlCrear, false, false, true},
        {QStringLiteral("tRepartosCabeceras"), S, QStringLiteral("REPARTOSCABECERA"), QStringLiteral("IDREPARTOSCABECERA"), QStringLiteral("GENIDREPARTOSCABECERA"), M::Servidor, false, false, false},
        {QStringLiteral("tRepartosLineas"), S, QStringLiteral("REPARTOSLINEAS"), QStringLiteral("IDREPARTOSLINEAS"), QStringLiteral("GENIDREPARTOSLINEAS"), M::AlGrabar, false, false, false},
        {QStringLiteral("tDatosClientesCompetencia"), S, QStringLiteral("CLIENTES_COMPETENCIA"), QString(), QString(), M::Ninguno, false, false, false},
        {QStringLiteral("tMovimientoDiarioAlmacen"), S, QStringLiteral("MOVIMIENTODIARIOALMACEN"), QString(), QString(), M::Ninguno, true, false, false},
        {QStringLiteral("tPartesAlmacen"), S, QStringLiteral("PARTEALMACEN"), QStringLiteral("IDPARTEALMACEN"), QStringLiteral("GENIDPARTEALMACEN"), M::AlCrear, true, false, false},
        {QStringLiteral("tLineasPartesAlmacen"), S, QStringLiteral("LINEASPARTEALMACEN"), QStringLiteral("IDLINEASPARTEALMACEN"), QStringLiteral("GENIDLINEASPARTEALMACEN"), M::AlCrear, true, false, false},
        {QStringLiteral("tEmpresas"), S, QStringLiteral("EMPRESAS"), QStringLiteral("IDEMPRESAS"), QStringLiteral("GENIDEMPRESAS"), M::AlCrear, true, false, true},
        {QStringLiteral("tAlcoholNESTLECAMY"), S, QStringLiteral("ALCOHOL_NESTLECAMY"), QString(), QString(), M::Ninguno, false, false, true},
        {QStringLiteral("tPromocionesImporteMensual"), S, QStringLiteral("PROMOCIONES_MESES"), QStringLiteral("IDPROMOCIONES_MESES"), QStringLiteral("GENIDPROMOCIONES_MESES"), M::AlCrear, true, false, false},
        {QStringLiteral("tLineasPedidoVentaPendientes"), S, QStringLiteral("LINEASPEDIDOVENTA"), QString(), QString(), M::Ninguno, false, false, false},
        {QStringLiteral("tPedidosReparto"), S, QStringLiteral("PEDIDOSVENTA"), QString(), QString(), M::Ninguno, false, false, false},
        {QStringLiteral("tAlbaranesReparto2"), S, QStringLiteral("ALBARANESVENTA"), QString(), QString(), M::Ninguno, false, false, false},
        {QStringLiteral("tLineasAlbaranVenta"), S, QStringLiteral("LINEASALBARANVENTA"), QStringLiteral("IDLINEASALBARANVENTA"), QStringLiteral("GENIDLINEASALBARANVENTA"), M::AlCrear, true, true, false},
        {QStringLiteral("tRepartosLiquidacion"), S, QStringLiteral("REPARTOSLIQUIDACION"), QStringLiteral("IDREPARTOSLIQUIDACION"), QStringLiteral("GENIDREPARTOSLIQUIDACION"), M::AlCrear, true, true, false},
        {QStringLiteral("tCondicionesComerciales_Damm"), S, QStringLiteral("DAMM_CONDICIONES_COMERCIALES"), QString(), QString(), M::Ninguno, false, false, false},
        {QStringLiteral("tLineasGirosFacturaVenta"), QStringLiteral("LiquidacionEconomica"), QStringLiteral("LINEASGIROSFACTURAVENTA"), QString(), QString(), M::Ninguno, true, false, true},
    };
    // Returning a reference is sound because r is static and outlives every caller.
    return r;
}

// The caller must test for null and must not delete the result, which points into the static
// table. The linear scan is enough for a table this small.
const DefinicionConjuntoEditable *BuscarConjuntoEditable(const QString &nombre)
{
    // The first match wins, so a second row whose name differs only in case would never be found.
    // "TCLIENTES" and "tClientes" give the same entry.
    for (const DefinicionConjuntoEditable &d : ConjuntosEditables())
        if (d.Nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return &d;
    // An empty name ends here too, since no row has one.
    return nullptr;
}
