/*
 * Puts together the export window: it takes the frame's buttons and date fields and adds the
 * period choice, the two grids and the button for the FTP settings. Choosing a period stores it in
 * the frame, posts the operators' row and starts the frame again. Preparing reaches AbrirDatos,
 * which opens the queries the grids show and sets m_preparado. Exporting prepares first if that
 * has not happened, passes the frame's period to m_eg and closes the window.
 */
#include "exports/estrella/ui/FormExportarEstrellaGalicia.h"
#include "core/Dialogos.h"
#include "core/Reloj.h"
#include "db/Datos.h"
#include "db/ErroresBD.h"
#include "enlace/ProgramasAnexos.h"
#include "exports/estrella/MensajesEstrella.h"
#include "operators/DatosOperadores.h"
#include "operators/RegistroOperadores.h"
#include "operators/TablaOperadores.h"
#include "ui/common/TnxDBGrid.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace M = MensajesEstrella;

// The current company is read once, here, and handed to m_eg for the life of the window.
TFormExportarEstrellaGalicia::TFormExportarEstrellaGalicia(TDatosOperadores &datos, QWidget *padre)
    : TFormExportarOperador(datos, IdOperador::EstrellaGalicia, padre), m_eg(datos, datos.datos().EmpresaActual())
{
    setObjectName(QStringLiteral("FormExportarEstrellaGalicia"));
    btPreparar->setText(M::BotonPrepararDatos);
    btExportar->setText(M::BotonExportar);
    auto *grupo = new QGroupBox(M::GrupoPeriodo, this);
    auto *g = new QHBoxLayout(grupo);
    rbAyer = new QRadioButton(M::Ayer, grupo);
    rbSemana = new QRadioButton(M::SemanaAnterior, grupo);
    rbEspecificar = new QRadioButton(M::EspecificarFecha, grupo);
    for (QRadioButton *r : {rbAyer, rbSemana, rbEspecificar})
        g->addWidget(r);
    // Checked before the signals are connected, so building the window does not run ElegirPeriodo
    // nor post the row.
    rbEspecificar->setChecked(true);
    Contenido()->addWidget(grupo);
    // A change of radio emits toggled twice, for the one left and the one chosen; testing "on"
    // makes the choice run once.
    connect(rbAyer, &QRadioButton::toggled, this, [this](bool on) { if (on) Proteger([&] { ElegirPeriodo(PeriodoEstrella::Ayer); }); });
    connect(rbSemana, &QRadioButton::toggled, this,
            [this](bool on) { if (on) Proteger([&] { ElegirPeriodo(PeriodoEstrella::SemanaAnterior); }); });
    connect(rbEspecificar, &QRadioButton::toggled, this,
            [this](bool on) { if (on) Proteger([&] { ElegirPeriodo(PeriodoEstrella::EspecificarFecha); }); });

    auto *tabs = new QTabWidget(this);
    grCabeceras = new TnxDBGrid(tabs);
    grCabeceras->setObjectName(QStringLiteral("grCabeceras"));
    grCabeceras->setDataSource(&m_eg.qCabecerasEG);
    grLineas = new TnxDBGrid(tabs);
    grLineas->setObjectName(QStringLiteral("grLineas"));
    grLineas->setDataSource(&m_eg.qLineasEG);
    tabs->addTab(grCabeceras, M::PestanaCabeceras);
    tabs->addTab(grLineas, M::PestanaLineas);
    Contenido()->addWidget(tabs, 1);

    btConfiguracionFtp = new QPushButton(M::BotonConfiguracionFtp, this);
    Contenido()->addWidget(btConfiguracionFtp, 0, Qt::AlignLeft);
    connect(btConfiguracionFtp, &QPushButton::clicked, this, [this] {
        Proteger([&] {
            // A result of 0 is taken as the program not having started, and the user is told which
            // file was looked for.
            if (ProgramasAnexos::lanzar(M::ProgramaConfiguracionFtp, {}) == 0)
                Aviso(windowTitle(), M::SinProgramaFtp.arg(M::ProgramaConfiguracionFtp));
        });
    });
    // No folder dialog here: the document goes to the company's XML folder.
    disconnect(btExportar, &QPushButton::clicked, this, nullptr);
    // Has to follow the disconnect, which drops this window's handlers of the click and would drop
    // this one too. Without the disconnect, the frame's own export would run as well.
    connect(btExportar, &QPushButton::clicked, this, [this] { Proteger([&] { ExportarEnvio(); }); });

    const QDate ayer = Reloj::hoy().addDays(-1);
    deDesde->setDate(ayer);
    deHasta->setDate(ayer);
}

// With EspecificarFecha the dates in the fields are kept; the other choices overwrite them first.
// On a Wednesday, "Semana Anterior" shows the Monday nine days back to the Sunday three days back.
void TFormExportarEstrellaGalicia::ElegirPeriodo(PeriodoEstrella tipo)
{
    if (tipo != PeriodoEstrella::EspecificarFecha) {
        const PeriodoExportacion p = TDatosEstrellaGalicia::PeriodoDe(tipo, Reloj::hoy());
        deDesde->setDate(p.Desde);
        deHasta->setDate(p.Hasta);
    }
    // The period is set before the Post so that the posted row carries it, and the frame starts
    // again only after that.
    Marco().FijarPeriodo(deDesde->date(), deHasta->date());
    Datos().tAlcoholOperadores.Post();
    Marco().Iniciar();
}

void TFormExportarEstrellaGalicia::AbrirDatos(const PeriodoExportacion &periodo, int)
{
    // The flag is true only with "Ayer", which restricts the period to unsent notes.
    m_eg.Abrir(periodo, rbAyer->isChecked());
    // Set after Abrir returns: if the first opening throws, it stays false and ExportarEnvio
    // prepares again.
    m_preparado = true;
}

// The frame's folder export is not this window's: its button runs
// ExportarEnvio, which writes into the company's XML folder.
ResultadoEscritura TFormExportarEstrellaGalicia::EscribirFicheros(const QString &, const FormateadorExportacion &)
{
    return {};
}

bool TFormExportarEstrellaGalicia::ExportarEnvio()
{
    // Preparar runs only when nothing has been opened yet; if it returns false, the window stays
    // open and nothing is sent.
    if (!m_preparado && !Preparar())
        return false;
    const bool marcado = m_eg.Exportar(Marco().Periodo(), ServiciosExportacion::CarpetaPrograma());
    // Closes the window whether or not the notes were marked; the caller learns that from the
    // result. An exception from Exportar skips this and leaves the window open.
    accept();
    return marcado;
}

// The window lives on the stack of the registered function, and its queries with it, until exec
// returns.
void RegistrarFormExportarEstrellaGalicia()
{
    RegistroOperadores::RegistrarVentana(IdOperador::EstrellaGalicia, [](TDatosOperadores &d, int) {
        Proteger([&] {
            TFormExportarEstrellaGalicia f(d, QApplication::activeWindow());
            f.exec();
        });
    });
}
