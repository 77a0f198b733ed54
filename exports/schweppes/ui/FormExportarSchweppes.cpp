/*
 * Connects the Schweppes and Osborne export windows to TDatosSchweppes. Each window owns its own
 * data object, and its grids are built on that object's queries, so the rows loaded by AbrirDatos
 * are both what the grids show and what EscribirFicheros writes. The base frame supplies the
 * period, manufacturer, folder and formatter through those two overrides.
 */
#include "exports/schweppes/ui/FormExportarSchweppes.h"
#include "db/ErroresBD.h"
#include "operators/RegistroOperadores.h"
#include "operators/TablaOperadores.h"
#include "operators/ui/ControlesExportacion.h"
#include "ui/common/TnxDBGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// addWidget makes the splitter the parent of both widgets, so they are destroyed with it. The
// first one goes on top.
QWidget *dosRejillas(QWidget *padre, QWidget *a, QWidget *b)
{
    auto *s = new QSplitter(Qt::Vertical, padre);
    s->addWidget(a);
    s->addWidget(b);
    return s;
}
}

// m_exp is a member and therefore exists before the body runs, which lets the grids take the
// addresses of its queries. The grid names differ from one another, as each identifies one grid.
TFormExportarSchweppes::TFormExportarSchweppes(TDatosOperadores &datos, QWidget *padre)
    : TFormExportarOperador(datos, IdOperador::Schweppes, padre), m_exp(datos)
{
    Paginas = new QTabWidget(this);
    Paginas->addTab(RejillaExportacion(this, QStringLiteral("RejillaClientesSchweppes"), &m_exp.qClientes), QStringLiteral("Clientes"));
    Paginas->addTab(dosRejillas(this, RejillaExportacion(this, QStringLiteral("RejillaCabecerasSchweppes"), &m_exp.qCabeceras),
                                RejillaExportacion(this, QStringLiteral("RejillaArticulosSchweppes"), &m_exp.qArticulos)),
                    QStringLiteral("Cabecera Albaranes / Productos"));
    Paginas->addTab(dosRejillas(this, RejillaExportacion(this, QStringLiteral("RejillaLineasSchweppes"), &m_exp.qLineas),
                                RejillaExportacion(this, QStringLiteral("RejillaDescuentosSchweppes"), &m_exp.qDescuentos)),
                    QStringLiteral("Lineas Albaranes / Descuentos"));
    Contenido()->addWidget(Paginas, 1);
}

TFormExportarSchweppes::~TFormExportarSchweppes() = default;

void TFormExportarSchweppes::AbrirDatos(const PeriodoExportacion &periodo, int IdFabricante)
{
    m_exp.AbrirSchweppes(periodo, IdFabricante);
}

// The formatter is left unnamed because the fixed-width layout does not use it. The distributor
// code is read from the frame at the moment of writing, so an edit made after loading the data
// still counts.
ResultadoEscritura TFormExportarSchweppes::EscribirFicheros(const QString &carpeta, const FormateadorExportacion &)
{
    return m_exp.EscribirSchweppes(carpeta, Marco().CodigoConcesionario());
}

// The two grids are kept in members for access from outside, while the tab widget needs none: Qt's
// parent owns it.
TFormExportarOsborne::TFormExportarOsborne(TDatosOperadores &datos, QWidget *padre)
    : TFormExportarOperador(datos, IdOperador::Osborne, padre), m_exp(datos)
{
    auto *paginas = new QTabWidget(this);
    gVentas = RejillaExportacion(this, QStringLiteral("RejillaVentasOsborne"), &m_exp.qVentas);
    gStocks = RejillaExportacion(this, QStringLiteral("RejillaStocksOsborne"), &m_exp.qStocks);
    paginas->addTab(gVentas, QStringLiteral("Ventas"));
    paginas->addTab(gStocks, QStringLiteral("Stocks"));
    Contenido()->addWidget(paginas, 1);
}

TFormExportarOsborne::~TFormExportarOsborne() = default;

void TFormExportarOsborne::AbrirDatos(const PeriodoExportacion &periodo, int IdFabricante)
{
    m_exp.AbrirOsborne(periodo, IdFabricante);
}

ResultadoEscritura TFormExportarOsborne::EscribirFicheros(const QString &carpeta, const FormateadorExportacion &formato)
{
    return m_exp.EscribirOsborne(carpeta, formato);
}

// Must run before either export can be found by its operator. Writers and windows are registered
// together, so both routes become available at once.
void RegistrarFormExportarSchweppes()
{
    RegistrarEscritoresSchweppes();
    RegistrarVentanaExportacion<TFormExportarSchweppes>(IdOperador::Schweppes);
    RegistrarVentanaExportacion<TFormExportarOsborne>(IdOperador::Osborne);
}
