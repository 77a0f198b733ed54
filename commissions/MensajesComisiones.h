/*
 * Holds the captions, questions and help text as shared inline constants, so several source files
 * can include the header and use the same strings. The rule form brings the whole namespace in
 * with a using directive, so a name added here must not clash with the names used there. Some
 * entries are more than captions: the code strings and the lists beside them are matched by
 * position, and the form turns a combo box index into a stored letter and back through them.
 * Change such a pair together.
 */
#pragma once
// Every text the complex commissions and their settlement listing show.
#include <QString>
#include <QStringList>

namespace MensajesComisiones {
// Rule maintenance.
inline const QString TituloVentana = QStringLiteral("Comisiones Complejas de Agentes");
// The blanks at the start belong to the caption: the form hands the string to addTab as it is.
inline const QString PaginaFicha = QStringLiteral("    Ficha");
inline const QString PaginaConsultar = QStringLiteral("   Consultar");
inline const QString ListaRepartidores = QStringLiteral("  Repartidores con Comisiones Complejas  ");
inline const QString RepartidorABuscar = QStringLiteral("Repartidor a Buscar");
inline const QString Todos = QStringLiteral("Todos");
inline const QString Repartidor = QStringLiteral("Repartidor");
inline const QString NumeroComision = QStringLiteral("Nº Comisión");
inline const QString PerfilAgente = QStringLiteral("Perfil del Agente");
// Desde and Hasta title the rule's edits, the columns of both grids and the range boxes of the
// consultation page, so new wording shows in all of them.
inline const QString Desde = QStringLiteral("Desde");
inline const QString Hasta = QStringLiteral("Hasta");
inline const QString ValorComision = QStringLiteral("Valor Comisión");
inline const QString TipoDeCalculo = QStringLiteral("Tipo de cálculo");
inline const QString TipoDeArticulo = QStringLiteral("Tipo de Artículo");
inline const QString ComisionActiva = QStringLiteral("Comisión en vigor (activa)");
inline const QString Vigencia = QStringLiteral("Vigencia");
inline const QString RejillaReglas = QStringLiteral("     Lista de comisiones del Agente");
// First half of one sentence: it ends in a comma and AntesDeCambiar goes on in lower case, so the
// two only read well together and in this order.
inline const QString ConfirmarOCancelar = QStringLiteral("Debe confirmar o cancelar los cambios de la comisión actual,");
inline const QString AntesDeCambiar = QStringLiteral("antes de cambiar a otra comisión.");
// Our own: a rule is never saved without a person.
inline const QString FaltaRepartidor =
    QStringLiteral("Debe indicar el Repartidor de la comisión antes de confirmarla.");
inline const QString BorrarComision = QStringLiteral("¿Borrar la comisión actual?");

// The entry lists: code and text.
inline const QString CodigosArticulo = QStringLiteral("BSNV");
// Position ties each text to its letter in CodigosArticulo: index 2 is N and "No Retornable". A
// fifth text without a fifth letter would make the form read past the end of the code string.
inline const QStringList TiposArticulo = {QStringLiteral("Barril"), QStringLiteral("Retornable"), QStringLiteral("No Retornable"),
                                          QStringLiteral("Otros")};
inline const QString CodigosCalculo = QStringLiteral("PI");
// Same order as CodigosCalculo. With these two swapped alone, choosing "Porcentaje Litros" would
// be index 1 and store I.
inline const QStringList TiposCalculo = {QStringLiteral("Porcentaje Litros"), QStringLiteral("Importe por Caja")};

// Help (F1).
inline const QString TituloAyuda = QStringLiteral("Mantenimiento de las Comisiones Complejas");
// The help window joins the entries with line breaks, so each is one line, the empty QString
// leaves a blank line and the blanks at the start make the indentation.
inline const QStringList LineasAyuda = {
    QStringLiteral("Desde esta opción se dan de alta y modifican las Comisiones Complejas."),
    QString(),
    QStringLiteral("  Las Comisiones Complejas constan OBLIGATORIAMENTE de:"),
    QStringLiteral("  - Código del Agente"),
    QStringLiteral("  - Perfil de Agente:"),
    QStringLiteral("      * Conductor SOLO"),
    QStringLiteral("      * Conductor+Ayudante(s)"),
    QStringLiteral("      * Ayudante"),
    QStringLiteral("  - Tipo de Artículos a los que se les aplicará la comisión:"),
    QStringLiteral("      * Barril"),
    QStringLiteral("      * Envase Retornable"),
    QStringLiteral("      * Envase NO Retornable"),
    QStringLiteral("      * Normal"),
    QStringLiteral("      * ..."),
    QStringLiteral("  - Tipo de Cálculo sobre el que se aplicará la comisión:"),
    QStringLiteral("      * Porcentaje de Litros"),
    QStringLiteral("      * Importe por cada unidad"),
    QStringLiteral("  - Rango de la Comisión (Desde / Hasta)"),
    QStringLiteral("  - Valor de la Comisión según el tipo de cálculo:"),
    QStringLiteral("      * Porcentaje de Litros"),
    QStringLiteral("      * Importe por cada unidad"),
};

// Consultation page.
inline const QString FiltroAgentes = QStringLiteral("  Agentes de Venta  ");
inline const QString FiltroPerfiles = QStringLiteral("  Perfiles  ");
inline const QString AplicarSeleccion = QStringLiteral("Aplicar Selección");
inline const QString Listado = QStringLiteral("Listado");
inline const QString Excel = QStringLiteral("Excel");
inline const QString Cerrar = QStringLiteral("Cerrar");
// %1 takes the field's title. Both answers sort: "No" means descending order, not leaving the rows
// as they are.
inline const QString PreguntaOrden = QStringLiteral("¿ Desea Ordenar por el campo: %1 Ascendentemente ?\r\n"
                                                    "Si -> Ordena de menor a MAYOR\r\n"
                                                    "No -> Ordena de MAYOR a menor");

// Settlement listing.
inline const QString TituloListado = QStringLiteral("Listado de Liquidación de Comisiones a Repartidores");
inline const QString PaginaSeleccion = QStringLiteral("  Selección  ");
inline const QString PaginaDetalle = QStringLiteral("  Detalle  ");
inline const QString ObtenerListado = QStringLiteral("  OBTENER EL LISTADO");
inline const QString Repartidores = QStringLiteral("Repartidores");
inline const QString Rutas = QStringLiteral("Rutas");
inline const QString RangoDesde = QStringLiteral("  Desde  ");
inline const QString RangoHasta = QStringLiteral("  Hasta  ");
inline const QString Anio = QStringLiteral("Año");
inline const QString OrdenadoPorEtiqueta = QStringLiteral("Ordenado Por...");
// The index is the selection's OrdenadoPor: 0 is the code, 1 the name.
inline const QStringList Ordenes = {QStringLiteral("Código"), QStringLiteral("Nombre")};
// Same index as Ordenes; in both orders the profile's code comes second, after the person.
inline const QStringList EtiquetasOrden = {QStringLiteral("Cod Repartidor, Cod Perfil"),
                                           QStringLiteral("Nombre Repartidor, Cod Perfil")};
inline const QString TipoListado = QStringLiteral("Tipo de Listado: ");
inline const QString PorRepartidorYPerfiles = QStringLiteral("Por Repartidor y Perfiles de Reparto");
inline const QString OrdenadoPor = QStringLiteral("Ordenado por:");
inline const QString OrdenadoPorResumen = QStringLiteral("Ordenado Por: ");
inline const QString TodoElAnio = QStringLiteral("Todo el año");
inline const QString Mes = QStringLiteral("Mes");
inline const QString Trimestre = QStringLiteral("Trimestre");
inline const QString Semestre = QStringLiteral("Semestre");
inline const QString Especificar = QStringLiteral("Especificar");
inline const QString CargandoDatos = QStringLiteral("Cargando Datos...");
inline const QString ErrorConsulta = QStringLiteral("Error en la consulta");
// Ends in a colon and a blank so that the error's own text can follow directly.
inline const QString ErrorConsultaTexto = QStringLiteral(
    "Se produjo un error al realizar la consulta, asegurese de que las opciones son las correctas. Error: ");
inline const QString Columnas = QStringLiteral("  Columnas");
inline const QString FicheroRejilla = QStringLiteral("ListadoComisionesComplejasAgentes.ini");
inline const QString GrupoComision = QStringLiteral("Comisión");
inline const QString GrupoTotalLitros = QStringLiteral("Total Litros");
inline const QString GrupoFactor = QStringLiteral("Factor Comisión");
}
