/*
 * Builds the two export windows, one for each operator, on top of a common export form. Each
 * window owns a TDatosNestle and shows that object's queries in its grids, so what the user sees
 * is the data the files are made from. AbrirDatos loads those queries for the period and
 * EscribirFicheros writes from them, so the data must be opened first. The function at the end
 * registers the writers and both windows.
 */
#include "exports/nestle/ui/FormExportarNestle.h"
#include "core/Dialogos.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/ErroresBD.h"
#include "operators/DatosOperadores.h"
#include "operators/RegistroOperadores.h"
#include "operators/TablaOperadores.h"
#include "operators/ui/ControlesExportacion.h"
#include "ui/common/TnxDBGrid.h"

#include <QApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>


TFormExportarNestleHelados::TFormExportarNestleHelados(TDatosOperadores &datos, QWidget *padre)
    : TFormExportarOperador(datos, IdOperador::Nestle, padre), m_exp(datos)
{
    auto *form = new QFormLayout;
    // The lookup is tied to ID_SERIEFACT_ALOP, the same field of the operator table that
    // AbrirDatos reads to choose the invoice series.
    edSerie = AnadirLookupRegistro(this, form, datos,
                                   {QStringLiteral("Serie"), TDatosNestle::SqlLookupSeriesFacturas(),
                                    {QStringLiteral("CODIGO@4@Código"), QStringLiteral("NOMBRE@35@Nombre")},
                                    QStringLiteral("IDSERIESFACTURAS"), QStringLiteral("ID_SERIEFACT_ALOP"),
                                    QStringLiteral("CODIGOSERIEFACLOOKUP"), QStringLiteral("NOMBRESERIEFACLOOKUP")});
    Contenido()->addLayout(form);
    // Each entry is a field, a width and a title. The field names must match the columns returned
    // by the header procedure.
    gCabecera = RejillaExportacion(this, QStringLiteral("RejillaCabeceraNestle"), &m_exp.qCabecera,
                        {{QStringLiteral("SERIEALBARAN"), 50, QStringLiteral("Serie")},
                         {QStringLiteral("NUMEROALBARAN"), 70, QStringLiteral("Albarán")},
                         {QStringLiteral("FECHA"), 80, QStringLiteral("Fecha")},
                         {QStringLiteral("NOMBRECLIENTE"), 200, QStringLiteral("Cliente")},
                         {QStringLiteral("NIFCLIENTE"), 90, QStringLiteral("NIF")},
                         {QStringLiteral("BASEIMPONIBLE"), 80, QStringLiteral("Base Imponible")},
                         {QStringLiteral("IMPORTEIVA"), 70, QStringLiteral("IVA")},
                         {QStringLiteral("IMPORTERECARGO"), 70, QStringLiteral("Recargo")},
                         {QStringLiteral("CLIENTENACIONAL"), 60, QStringLiteral("Nacional")},
                         {QStringLiteral("FORMAPAGO"), 50, QStringLiteral("F.Pago")},
                         {QStringLiteral("LINEAS"), 50, QStringLiteral("Líneas")}});
    // Holds the lines of the whole period and not just those of one note, which is why series and
    // note number are repeated as columns. IMPORTELINEA, which the file adds up as net sales, is
    // not among the columns.
    gLineas = RejillaExportacion(this, QStringLiteral("RejillaLineasNestle"), &m_exp.qLineas,
                      {{QStringLiteral("SERIEALBARAN"), 50, QStringLiteral("Serie")},
                       {QStringLiteral("NUMEROALBARAN"), 70, QStringLiteral("Albarán")},
                       {QStringLiteral("CODIGOARTICULO"), 80, QStringLiteral("Artículo")},
                       {QStringLiteral("PARTNUMBER"), 90, QStringLiteral("Código Nestlé")},
                       {QStringLiteral("CANTIDAD"), 70, QStringLiteral("Cantidad")},
                       {QStringLiteral("PRECIOCLIENTE"), 70, QStringLiteral("Precio Cliente")},
                       {QStringLiteral("PRECIOTARIFA"), 70, QStringLiteral("Precio Tarifa")},
                       {QStringLiteral("PORCENTAJE_DTO"), 60, QStringLiteral("Dto")},
                       {QStringLiteral("PORCENTAJE_IVA"), 60, QStringLiteral("% IVA")},
                       {QStringLiteral("PORCENTAJE_RECARGO"), 60, QStringLiteral("% Recargo")},
                       {QStringLiteral("PROMOCIONREGALO"), 50, QStringLiteral(" Promo ")},
                       {QStringLiteral("NUMEROPROMOCION"), 60, QStringLiteral("Nº Promoción")},
                       {QStringLiteral("NOMBREARTICULO"), 200, QStringLiteral("Nombre Artículo")}});
    auto *s = new QSplitter(Qt::Vertical, this);
    s->addWidget(gCabecera);
    s->addWidget(ConTitulo(this, QStringLiteral("Lineas de Ventas"), gLineas));
    // The stretch of 1 gives the grids the spare height, while the form above keeps its own size.
    Contenido()->addWidget(s, 1);
}

TFormExportarNestleHelados::~TFormExportarNestleHelados() = default;

// Series and company are read on each opening, so a change of series reaches the grids and the
// file only after the data is opened again. A period of twelve months or more is refused here with
// an exception from AbrirNestle.
void TFormExportarNestleHelados::AbrirDatos(const PeriodoExportacion &periodo, int IdFabricante)
{
    m_exp.AbrirNestle(periodo, IdFabricante, Datos().tAlcoholOperadores.Valor(QStringLiteral("ID_SERIEFACT_ALOP")).toInt(),
                      Datos().datos().EmpresaActual());
}

ResultadoEscritura TFormExportarNestleHelados::EscribirFicheros(const QString &carpeta, const FormateadorExportacion &)
{
    return m_exp.EscribirNestle(carpeta);
}

TFormExportarVichyCatalan::TFormExportarVichyCatalan(TDatosOperadores &datos, QWidget *padre)
    : TFormExportarOperador(datos, IdOperador::VichyCatalan, padre), m_exp(datos)
{
    auto *form = new QFormLayout;
    // The chosen group is the ID_GRUPOCLIENTES that AbrirDatos passes on, and it limits the notes
    // to the customers of that group.
    edGrupo = AnadirLookupRegistro(this, form, datos,
                                   {QStringLiteral("Grupo Clientes"), TDatosNestle::SqlLookupGruposClientes(),
                                    {QStringLiteral("CODIGO@4@Código"), QStringLiteral("NOMBRE@35@Nombre")},
                                    QStringLiteral("IDGRUPOSCLIENTES"), QStringLiteral("ID_GRUPOCLIENTES"),
                                    QStringLiteral("CODIGO_GRUPO"), QStringLiteral("NOMBRE_GRUPO")});
    Contenido()->addLayout(form);
    auto *grupo = new QGroupBox(QStringLiteral("Periodo de Ventas "), this);
    auto *lg = new QHBoxLayout(grupo);
    // Buttons with the same parent widget exclude each other, so exactly one choice stays marked
    // without further code.
    rbAyer = new QRadioButton(QStringLiteral("Ayer"), grupo);
    rbSemanaAnterior = new QRadioButton(QStringLiteral("Semana Anterior"), grupo);
    rbEspecificar = new QRadioButton(QStringLiteral("Especificar Fecha"), grupo);
    for (QRadioButton *b : {rbAyer, rbSemanaAnterior, rbEspecificar})
        lg->addWidget(b);
    Contenido()->addWidget(grupo);
    // The signal is clicked, which Qt sends when the user presses the button but not when code
    // calls setChecked.
    connect(rbAyer, &QRadioButton::clicked, this, [this] { ElegirPeriodo(Vichy::Eleccion::Ayer); });
    connect(rbSemanaAnterior, &QRadioButton::clicked, this, [this] { ElegirPeriodo(Vichy::Eleccion::SemanaAnterior); });
    connect(rbEspecificar, &QRadioButton::clicked, this, [this] { ElegirPeriodo(Vichy::Eleccion::Especificar); });

    gCabeceras = RejillaExportacion(this, QStringLiteral("RejillaCabecerasVichy"), &m_exp.qCabecerasVichy);
    gLineas = RejillaExportacion(this, QStringLiteral("RejillaLineasVichy"), &m_exp.qLineasVichy);
    auto *s = new QSplitter(Qt::Vertical, this);
    s->addWidget(ConTitulo(this, QStringLiteral("Cabeceras"), gCabeceras));
    s->addWidget(ConTitulo(this, QStringLiteral("Lineas de Ventas"), gLineas));
    Contenido()->addWidget(s, 1);
    // On opening the period is yesterday.
    rbAyer->setChecked(true);
    // Needed besides the line above: setChecked marks the button without sending clicked, so the
    // dates would not change by themselves.
    ElegirPeriodo(Vichy::Eleccion::Ayer);
}

TFormExportarVichyCatalan::~TFormExportarVichyCatalan() = default;

void TFormExportarVichyCatalan::ElegirPeriodo(Vichy::Eleccion e)
{
    // The dates now in the editors go in as the specified period, so Especificar gives them back
    // unchanged and the other two choices ignore them.
    const PeriodoExportacion p = Vichy::Periodo(e, Reloj::hoy(), {deDesde->date(), deHasta->date()});
    // The frame gets the period first, and then both editors are set to the same dates so that
    // they agree with it.
    Proteger([&] { Marco().FijarPeriodo(p.Desde, p.Hasta); });
    deDesde->setDate(p.Desde);
    deHasta->setDate(p.Hasta);
}

void TFormExportarVichyCatalan::AbrirDatos(const PeriodoExportacion &periodo, int IdFabricante)
{
    m_exp.AbrirVichy(periodo, IdFabricante, Datos().tAlcoholOperadores.Valor(QStringLiteral("ID_GRUPOCLIENTES")).toInt(),
                     Datos().datos().EmpresaActual());
}

ResultadoEscritura TFormExportarVichyCatalan::EscribirFicheros(const QString &carpeta, const FormateadorExportacion &)
{
    // The dealer code comes from the frame and not from the operator table, which is where the
    // writer without a window reads it.
    ResultadoEscritura r = m_exp.EscribirVichy(carpeta, Marco().CodigoConcesionario());
    // One notice lists every customer code too long for the file (written
    // as zeros); the other overflows go to the frame's list.
    QStringList codigos;
    // Walks backwards because takeAt moves the later items down, which would make a forward loop
    // skip entries. Prepending restores the original order: from code A, another overflow and code
    // B, the notice lists A and B and the result keeps only the other one.
    for (qsizetype i = r.Desbordamientos.size() - 1; i >= 0; --i)
        if (r.Desbordamientos.at(i).Campo == Vichy::CampoCodigoCliente)
            codigos.prepend(r.Desbordamientos.takeAt(i).Valor);
    // The files are already written when this notice appears; it informs the user and cancels
    // nothing.
    if (!codigos.isEmpty())
        AvisoErrorTitulo(Vichy::TituloCodigoLargo, Vichy::CodigoLargo, codigos.join(QStringLiteral("\r\n")));
    return r;
}

// The writers serve the export without windows, and the two lines after them tie each operator's
// identifier to its window class.
void RegistrarFormExportarNestle()
{
    RegistrarEscritoresNestle();
    RegistrarVentanaExportacion<TFormExportarNestleHelados>(IdOperador::Nestle);
    RegistrarVentanaExportacion<TFormExportarVichyCatalan>(IdOperador::VichyCatalan);
}
