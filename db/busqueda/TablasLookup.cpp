/*
 * Holds the fixed table of master lookups and finds an entry by its enum value. Each entry joins
 * the query that SqlBusqueda takes apart, the visible columns, the options that armar reads and a
 * title.
 */
#include "db/busqueda/TablasLookup.h"

namespace {
// Master data belongs to the company group, documents (series) to the
// company. The key column makes every row distinct already.
const OpcionesBusqueda kMaestro = OpcionBusqueda::Filtrar_por_Grupo_de_Empresas | OpcionBusqueda::Incluir_Valores_Repetidos;
// Incluir_Valores_Repetidos keeps armar from adding a DISTINCT that would cost a sort or
// comparison and remove nothing. The company option makes it filter on the EMPRESA column of the
// aliased table.
const OpcionesBusqueda kDocumento = OpcionBusqueda::Filtrar_por_Empresa | OpcionBusqueda::Incluir_Valores_Repetidos;
}

const QList<DefinicionLookup> &TablasLookup()
{
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid. In each query the code and the name must come first, because SqlBusqueda takes them
    // by position. The last column, the row's id, is selected but has no entry in the format list.
    // None of the queries has an ORDER BY, so armar chooses the order.
    static const QList<DefinicionLookup> tablas = {
        {TablaLookup::Clientes,
         QStringLiteral("SELECT C.CODIGO,\nC.NOMBRE, C.RAZONSOCIAL, C.NIF, C.LOCALIDAD, C.TELEFONO1, C.IDCLIENTES\nFROM CLIENTES C"),
         {QStringLiteral("CODIGO@7@Código"), QStringLiteral("NOMBRE@35@Nombre"), QStringLiteral("RAZONSOCIAL@30@Razón Social"),
          QStringLiteral("NIF@11@N.I.F."), QStringLiteral("LOCALIDAD@20@Localidad"), QStringLiteral("TELEFONO1@11@Teléfono")},
         kMaestro | OpcionBusqueda::Es_Tabla_Clientes, QStringLiteral("Clientes")},
        {TablaLookup::Articulos,
         QStringLiteral("SELECT A.CODIGO,\nA.NOMBRE, A.REFERENCIAPROVEEDOR, A.CODIGOEAN, A.UNIDADESCAJA, A.IDARTICULOS\nFROM ARTICULOS A"),
         {QStringLiteral("CODIGO@10@Código"), QStringLiteral("NOMBRE@35@Nombre"),
          QStringLiteral("REFERENCIAPROVEEDOR@15@Ref. Proveedor"), QStringLiteral("CODIGOEAN@14@EAN"),
          QStringLiteral("UNIDADESCAJA@8@Uds. Caja")},
         kMaestro | OpcionBusqueda::Es_Tabla_Articulos, QStringLiteral("Artículos")},
        {TablaLookup::Rutas, QStringLiteral("SELECT R.CODIGO,\nR.NOMBRE, R.IDRUTAS\nFROM RUTAS R"),
         {QStringLiteral("CODIGO@6@Código"), QStringLiteral("NOMBRE@35@Nombre")}, kMaestro, QStringLiteral("Rutas")},
        {TablaLookup::Agentes, QStringLiteral("SELECT AG.CODIGO,\nAG.NOMBRE, AG.TIPOAGENTE, AG.IDAGENTESVENTA\nFROM AGENTESVENTA AG"),
         {QStringLiteral("CODIGO@6@Código"), QStringLiteral("NOMBRE@35@Nombre"), QStringLiteral("TIPOAGENTE@10@Tipo")}, kMaestro,
         QStringLiteral("Agentes")},
        {TablaLookup::Series,
         QStringLiteral("SELECT S.CODIGO,\nS.NOMBRE, S.EJERCICIO, S.IDSERIESDOCUMENTOS\nFROM SERIESDOCUMENTOS S"),
         {QStringLiteral("CODIGO@6@Código"), QStringLiteral("NOMBRE@35@Nombre"), QStringLiteral("EJERCICIO@8@Ejercicio")},
         kDocumento, QStringLiteral("Series")},
        {TablaLookup::Almacenes, QStringLiteral("SELECT AL.CODIGO,\nAL.NOMBRE, AL.LOCALIDAD, AL.IDALMACENES\nFROM ALMACENES AL"),
         {QStringLiteral("CODIGO@6@Código"), QStringLiteral("NOMBRE@35@Nombre"), QStringLiteral("LOCALIDAD@20@Localidad")},
         kMaestro, QStringLiteral("Almacenes")},
    };
    return tablas;
}

const DefinicionLookup &DefinicionTablaLookup(TablaLookup tabla)
{
    const QList<DefinicionLookup> &t = TablasLookup();
    for (const DefinicionLookup &d : t)
        if (d.tabla == tabla)
            return d;
    // A value with no entry gets the first one, Clientes, so a new enum value needs its own row
    // above. The list must never be empty.
    return t.first();
}
