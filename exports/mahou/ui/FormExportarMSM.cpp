/*
 * Shows the data of the two exports in tabbed grids and passes the steps of the export frame on to
 * the data object that each window owns. AbrirDatos fills that object and EscribirFicheros writes
 * from it; the notes window also uses PuedeExportar to refuse before writing. The settlement
 * listings are reached through one registered function shared by the sales windows. The
 * registration at the end ties each window to its operator number.
 */
#include "exports/mahou/ui/FormExportarMSM.h"
#include "core/Dialogos.h"
#include "db/ErroresBD.h"
#include "db/FbCliente.h"
#include "db/Formatos.h"
#include "exports/mahou/MensajesMahou.h"
#include "operators/DatosOperadores.h"
#include "operators/RegistroOperadores.h"
#include "operators/TablaOperadores.h"
#include "ui/common/TnxDBGrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace M = MensajesMahou;

namespace {
TFormExportarMSM::AbrirLiquidacion &liquidacionRegistrada()
{
    // A static inside the function is built on first use, so a listing can register during
    // start-up whatever the order in which the sources are initialised. It stays empty until then.
    static TFormExportarMSM::AbrirLiquidacion a;
    return a;
}

TnxDBGrid *rejilla(QWidget *padre, const QString &nombre, TnxConjuntoDatos &datos)
{
    auto *g = new TnxDBGrid(padre);
    g->setObjectName(nombre);
    // The grid is tied to the set itself, so a later load into the same set needs no new grid.
    g->setDataSource(&datos);
    return g;
}
}

void TFormExportarMSM::RegistrarLiquidacion(AbrirLiquidacion a)
{
    // A later registration replaces the earlier one, and an empty function brings back the notice
    // that the listing is not available.
    liquidacionRegistrada() = std::move(a);
}

// The data object is built in the initialiser list because the grids created in the body take the
// addresses of its sets.
TFormExportarMSM::TFormExportarMSM(TDatosOperadores &datos, QWidget *padre)
    : TFormExportarOperador(datos, IdOperador::MSM, padre), m_msm(datos.Conexion())
{
    setObjectName(QStringLiteral("FormExportarMSM"));
    btPreparar->setText(M::BotonPrepararDatos);
    btExportar->setText(M::BotonExportarDatos);
    auto *version = new QLabel(M::EtiquetaVersion, this);
    Contenido()->addWidget(version);
    auto *tabs = new QTabWidget(this);
    grConsumos = rejilla(tabs, QStringLiteral("grConsumos"), m_msm.qVentasMSM);
    grClientes = rejilla(tabs, QStringLiteral("grClientes"), m_msm.qClientesMSM);
    grStock = rejilla(tabs, QStringLiteral("grStock"), m_msm.RxStockMSM);
    tabs->addTab(grConsumos, M::PestanaConsumos);
    tabs->addTab(grClientes, M::PestanaClientes);
    tabs->addTab(grStock, M::PestanaStock);
    Contenido()->addWidget(tabs, 1);
    lbTotales = new QLabel(this);
    lbTotales->setObjectName(QStringLiteral("lbTotales"));
    Contenido()->addWidget(lbTotales);
    btLiquidacion = new QPushButton(M::BotonInformeLiquidacion, this);
    auto *menu = new QMenu(btLiquidacion);
    // Qt does not support exceptions that leave a slot, so the listing runs inside Proteger.
    connect(menu->addAction(M::MenuLiquidacionMahou), &QAction::triggered, this, [this] { Proteger([&] { liquidacion(false); }); });
    connect(menu->addAction(M::MenuLiquidacionRegalos), &QAction::triggered, this, [this] { Proteger([&] { liquidacion(true); }); });
    btLiquidacion->setMenu(menu);
    Contenido()->addWidget(btLiquidacion, 0, Qt::AlignLeft);
}

void TFormExportarMSM::liquidacion(bool soloRegalos)
{
    // Calling an empty std::function throws std::bad_function_call, hence the test before the
    // call.
    if (!liquidacionRegistrada()) {
        Aviso(windowTitle(), M::LiquidacionNoDisponible);
        return;
    }
    liquidacionRegistrada()(Marco().IdFabricante(), Marco().Periodo(), soloRegalos);
}

void TFormExportarMSM::AbrirDatos(const PeriodoExportacion &periodo, int IdFabricante)
{
    // The totals are taken from the loaded rows, so the load must come first; if it throws, the
    // label keeps its previous text.
    m_msm.AbrirVentas(periodo, IdFabricante, Marco().CodigoConcesionario());
    const TDatosExportacionMSM::Totales t = m_msm.TotalesVentas();
    lbTotales->setText(QStringLiteral("UDS_PROMO %1    IMP_PROMO %2    DTO_PROMO %3    TOTAL_IMP_PROMO %4")
                           .arg(Formatos::FormatoNumero(QStringLiteral("#,##0"), t.UdsPromo),
                                Formatos::FormatoNumero(QStringLiteral("#,##0.00"), t.ImpPromo),
                                Formatos::FormatoNumero(QStringLiteral("#,##0.00"), t.DtoPromo),
                                Formatos::FormatoNumero(QStringLiteral("#,##0.00"), t.TotalImpPromo)));
}

ResultadoEscritura TFormExportarMSM::EscribirFicheros(const QString &carpeta, const FormateadorExportacion &formato)
{
    // The rows written are those of the last AbrirDatos; the code and the end date passed here
    // only form the file names.
    return m_msm.EscribirVentas(carpeta, formato, Marco().CodigoConcesionario(), Marco().Periodo().Hasta);
}

TFormExportarMSM_3::TFormExportarMSM_3(TDatosOperadores &datos, QWidget *padre)
    : TFormExportarOperador(datos, IdOperador::MSMTerceros, padre), m_msm(datos.Conexion())
{
    setObjectName(QStringLiteral("FormExportarMSM_3"));
    btPreparar->setText(M::BotonPrepararDatos);
    btExportar->setText(M::BotonExportarDatos);
    const TnxIBDataSet &t = datos.tAlcoholOperadores;
    // The label is composed once, when the window is built, whereas AbrirDatos reads the series
    // identifier again on each load.
    lbSerie = new QLabel(M::EtiquetaSerie + QStringLiteral(": ") + t.Valor(QStringLiteral("CODIGOSERIEDOCLOOKUP")).toString() +
                             QStringLiteral("  ") + t.Valor(QStringLiteral("NOMBRESERIEDOCLOOKUP")).toString(),
                         this);
    Contenido()->addWidget(lbSerie);
    auto *tabs = new QTabWidget(this);
    grCabecera = rejilla(tabs, QStringLiteral("grCabecera"), m_msm.qCabeceraMSM3);
    grLineas = rejilla(tabs, QStringLiteral("grLineas"), m_msm.qLineasMSM3);
    tabs->addTab(grCabecera, M::PestanaCabecera);
    tabs->addTab(grLineas, M::PestanaLineas);
    Contenido()->addWidget(tabs, 1);
}

void TFormExportarMSM_3::AbrirDatos(const PeriodoExportacion &periodo, int IdFabricante)
{
    m_msm.AbrirTerceros(periodo, IdFabricante, Datos().tAlcoholOperadores.Valor(QStringLiteral("ID_SERIEDOC_ALOP")).toInt());
}

bool TFormExportarMSM_3::PuedeExportar()
{
    const auto rechazo = m_msm.ComprobarTerceros();
    if (!rechazo)
        return true;
    // Fila is an index into the header set and is used unchanged as the grid row, so the grid must
    // show the rows in the order of the set. The row is selected before the message appears, so
    // the user sees which note it refers to.
    m_msm.qCabeceraMSM3.IrA(rechazo->Fila);
    grCabecera->selectRow(rechazo->Fila);
    Marco().Iniciar();   // the registry row back in edit
    AvisoErrorTitulo(rechazo->Titulo, rechazo->Texto, QString());
    return false;
}

ResultadoEscritura TFormExportarMSM_3::EscribirFicheros(const QString &carpeta, const FormateadorExportacion &)
{
    // The formatter is not used, as the fixed-width records hold only texts and whole numbers.
    // EscribirTerceros repeats the check made by PuedeExportar and throws if a row fails it.
    return m_msm.EscribirTerceros(carpeta);
}

void RegistrarFormExportarMSM()
{
    // The window lives on the stack and exec returns when it closes, so its data object lasts no
    // longer than the dialog. It is built inside Proteger so that errors of the constructor are
    // covered too. The number passed in is ignored, since the class fixes its own operator.
    RegistroOperadores::RegistrarVentana(IdOperador::MSM, [](TDatosOperadores &d, int) {
        Proteger([&] {
            TFormExportarMSM f(d, QApplication::activeWindow());
            f.exec();
        });
    });
    RegistroOperadores::RegistrarVentana(IdOperador::MSMTerceros, [](TDatosOperadores &d, int) {
        Proteger([&] {
            TFormExportarMSM_3 f(d, QApplication::activeWindow());
            f.exec();
        });
    });
}
