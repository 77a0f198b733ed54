/*
 * Builds two export windows on the shared export frame and passes their work to a TDatosFontVella
 * that each window owns as m_exp. The constructors bind the grids to the queries inside m_exp by
 * address, so opening those queries in AbrirDatos is what gives the grids their rows.
 * EscribirFicheros hands the writer only a folder and a formatter; the period and manufacturer
 * reach m_exp through AbrirDatos, which therefore has to run first.
 */
#include "exports/fontvella/ui/FormExportarFontVella.h"
#include "db/Datos.h"
#include "db/ErroresBD.h"
#include "operators/DatosOperadores.h"
#include "operators/RegistroOperadores.h"
#include "operators/TablaOperadores.h"
#include "operators/ui/ControlesExportacion.h"
#include "ui/common/TnxDBGrid.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// An empty query gives an empty text, so no totals of an earlier period stay on the label. The
// text puts the discounts (IMPORTEDTO) before the total (IMPORTE), and the arguments must keep
// that order: quantity 10, discounts 5 and total 95 fill %1, %2 and %3 in turn.
QString textoTotales(const TnxConsultaOperador &q, const FormateadorExportacion &f)
{
    if (q.Vacio())
        return QString();
    return QStringLiteral("Cantidad: %1    Imp Dtos: %2    Total: %3")
        .arg(f.Fijo(q.Numero(0, QStringLiteral("CANTIDAD")), 2), f.Fijo(q.Numero(0, QStringLiteral("IMPORTEDTO")), 2),
             f.Fijo(q.Numero(0, QStringLiteral("IMPORTE")), 2));
}
}

// The frame and m_exp are complete before this body runs, so Contenido() can take widgets and the
// grids can take the addresses of m_exp's queries.
TFormExportarFontVella::TFormExportarFontVella(TDatosOperadores &datos, QWidget *padre)
    : TFormExportarOperador(datos, IdOperador::FontVella, padre), m_exp(datos)
{
    CambiarEtiqueta(this, QStringLiteral("Cod. Concesionario"), QStringLiteral("Cod. Conces."));
    auto *form = new QFormLayout;
    // The chosen series is kept in ID_SERIEDOC_ALOP of the operator's record. AbrirDatos does not
    // ask edSerie for it but reads that field, so the name has to stay the same in both places.
    edSerie = AnadirLookupRegistro(this, form, datos,
                                   {QStringLiteral("Serie"), TDatosFontVella::SqlLookupSeries(),
                                    {QStringLiteral("CODIGO@4@Código"), QStringLiteral("NOMBRE@35@Nombre")},
                                    QStringLiteral("IDSERIESDOCUMENTOS"), QStringLiteral("ID_SERIEDOC_ALOP"),
                                    QStringLiteral("CODIGOSERIEDOCLOOKUP"), QStringLiteral("NOMBRESERIEDOCLOOKUP")});
    Contenido()->addLayout(form);
    gCabecera = RejillaExportacion(this, QStringLiteral("RejillaCabeceraFontVella"), &m_exp.qCabecera,
                        {{QStringLiteral("NUMEROALBARAN"), 90, QStringLiteral("Albarán")},
                         {QStringLiteral("FECHA"), 80, QStringLiteral("Fecha")},
                         {QStringLiteral("CLIENTE"), 60, QStringLiteral("Cliente")},
                         {QStringLiteral("NOMBRECLIENTE"), 220, QStringLiteral("Nombre Clilente")},
                         {QStringLiteral("LOCALIDAD"), 150, QStringLiteral("Localidad")},
                         {QStringLiteral("LINEAS"), 70, QStringLiteral("Total líneas")},
                         {QStringLiteral("OBSERVACIONES"), 150, QStringLiteral(" Observaciones")}});
    // qLineas runs through the lines of many notes, by date and note, so the note number is
    // repeated here to match a line with its row in gCabecera.
    gLineas = RejillaExportacion(this, QStringLiteral("RejillaLineasFontVella"), &m_exp.qLineas,
                      {{QStringLiteral("NUMEROALBARAN"), 90, QStringLiteral("Albarán")},
                       {QStringLiteral("CODIGOARTICULO"), 90, QStringLiteral("Código Artículo")},
                       {QStringLiteral("REFERENCIAPROVEEDOR"), 110, QStringLiteral("Referencia Proveedor")},
                       {QStringLiteral("PARTNUMBER"), 100, QStringLiteral("Código FontVella")},
                       {QStringLiteral("NOMBREARTICULO"), 220, QStringLiteral("Nombre Artículo")},
                       {QStringLiteral("CANT_SERVIDA"), 70, QStringLiteral("Servida")},
                       {QStringLiteral("CANT_DEVUELTA"), 70, QStringLiteral("Devuelta")},
                       {QStringLiteral("FORMATO"), 80, QStringLiteral("Formato")}});
    Contenido()->addWidget(ConTitulo(this, QStringLiteral("Cabecera"), gCabecera), 1);
    Contenido()->addWidget(ConTitulo(this, QStringLiteral("Lineas de Ventas / Devoluciones de Envases"), gLineas), 1);
}

TFormExportarFontVella::~TFormExportarFontVella() = default;

void TFormExportarFontVella::AbrirDatos(const PeriodoExportacion &periodo, int IdFabricante)
{
    // A record with no series gives 0 here, because toInt() turns a null value into 0. The company
    // is the one current at the moment of opening.
    m_exp.AbrirFontVella(periodo, IdFabricante, Datos().tAlcoholOperadores.Valor(QStringLiteral("ID_SERIEDOC_ALOP")).toInt(),
                         Datos().datos().EmpresaActual());
}

ResultadoEscritura TFormExportarFontVella::EscribirFicheros(const QString &carpeta, const FormateadorExportacion &formato)
{
    return m_exp.EscribirFontVella(carpeta, formato);
}

// Unlike the Font Vella window, this one has no series field and leaves UnFichero and
// CerrarTrasExportar as the frame defines them; its export makes a sales file and a customer file.
TFormExportarAmbar::TFormExportarAmbar(TDatosOperadores &datos, QWidget *padre)
    : TFormExportarOperador(datos, IdOperador::Ambar, padre), m_exp(datos)
{
    btExportar->setText(QStringLiteral("Exportar Datos"));
    Contenido()->addWidget(new QLabel(QStringLiteral("Sólo Albaranes Facturados "), this));
    Contenido()->addWidget(new QLabel(QStringLiteral("-  Es obligatorio enviar el nº Factura "), this));
    auto *paginas = new QTabWidget(this);
    gConsumos = RejillaExportacion(this, QStringLiteral("RejillaConsumosAmbar"), &m_exp.qAmbarVentas,
                        {{QStringLiteral("NUMERO"), 60, QStringLiteral("Número")},
                         {QStringLiteral("NUMEROLINEA"), 40, QStringLiteral("Línea")},
                         {QStringLiteral("CODIGOCLIENTE"), 60, QStringLiteral("Cliente")},
                         {QStringLiteral("FECHAALBARAN"), 80, QStringLiteral("Fecha")},
                         {QStringLiteral("CODIGOARTICULO"), 80, QStringLiteral("Artículo")},
                         {QStringLiteral("NOMBREARTICULO"), 200, QStringLiteral("Nombre Art.")},
                         {QStringLiteral("CANTIDADSTOCK1"), 70, QStringLiteral("Cantidad")},
                         {QStringLiteral("PRECIO"), 70, QStringLiteral("Precio")},
                         {QStringLiteral("DESCUENTO1"), 50, QStringLiteral("Dto1")},
                         {QStringLiteral("DESCUENTO2"), 50, QStringLiteral("Dto2")},
                         {QStringLiteral("DESCUENTO3"), 50, QStringLiteral("Dto3")},
                         {QStringLiteral("PORCENTAJEDESCUENTOS"), 60, QStringLiteral("Total Dtos")},
                         {QStringLiteral("IMPORTEDESCUENTOS"), 70, QStringLiteral("Imp Dtos")},
                         {QStringLiteral("IMPORTELINEA"), 80, QStringLiteral("Total")},
                         {QStringLiteral("NUMEROFACTURA"), 90, QStringLiteral("Nº Factura")}});
    gClientes = RejillaExportacion(this, QStringLiteral("RejillaClientesAmbar"), &m_exp.qAmbarClientes,
                        {{QStringLiteral("CODIGO"), 60, QStringLiteral("Código")},
                         {QStringLiteral("NOMBRE"), 200, QStringLiteral("Nombre")},
                         {QStringLiteral("RAZONSOCIAL"), 200, QStringLiteral("R.Social")},
                         {QStringLiteral("NIF"), 90, QStringLiteral("Nif")},
                         {QStringLiteral("DIRECCION"), 200, QStringLiteral("Dirección")},
                         {QStringLiteral("CODIGOPOSTAL"), 60, QStringLiteral("C.Postal")},
                         {QStringLiteral("LOCALIDAD"), 150, QStringLiteral("Localidad")},
                         {QStringLiteral("PROVINCIA"), 120, QStringLiteral("Provincia")}});
    // A tab holds a single widget, so the sales grid and its totals label need a page of their
    // own, while the customer grid serves as a page itself. The layout and addTab give the grids a
    // new parent in place of the window.
    auto *consumos = new QWidget(paginas);
    auto *lc = new QVBoxLayout(consumos);
    lc->addWidget(gConsumos, 1);
    lbTotales = new QLabel(consumos);
    lc->addWidget(lbTotales);
    paginas->addTab(consumos, QStringLiteral("Consumos"));
    paginas->addTab(gClientes, QStringLiteral("Clientes"));
    Contenido()->addWidget(paginas, 1);
}

TFormExportarAmbar::~TFormExportarAmbar() = default;

void TFormExportarAmbar::AbrirDatos(const PeriodoExportacion &periodo, int IdFabricante)
{
    // AbrirAmbar must come first: the label holds a copied text, not a binding to qAmbarTotales,
    // and would otherwise show the totals of the previous opening.
    m_exp.AbrirAmbar(periodo, IdFabricante);
    lbTotales->setText(textoTotales(m_exp.qAmbarTotales, Marco().Formato()));
}

ResultadoEscritura TFormExportarAmbar::EscribirFicheros(const QString &carpeta, const FormateadorExportacion &formato)
{
    return m_exp.EscribirAmbar(carpeta, formato);
}

// The operator given for each window has to match the one its constructor passes to the frame, or
// the window would be listed under one operator and work for another.
void RegistrarFormExportarFontVella()
{
    RegistrarEscritoresFontVella();
    RegistrarVentanaExportacion<TFormExportarFontVella>(IdOperador::FontVella);
    RegistrarVentanaExportacion<TFormExportarAmbar>(IdOperador::Ambar);
}
