/*
 * Shows the Damm sales on screen, writes them to files and uploads a chosen file by FTP. The model
 * tick and the sales-type combo decide everything else: which page is visible, which queries
 * AbrirDatos opens and which writer EscribirFicheros calls. The grids and the files are fed
 * separately: the grids from the four queries held by the window, the files from the writers over
 * the same connection. The valuation listings are reached through a function registered at run
 * time, so the window does not depend on the code that shows them. Changing the model disables the
 * export button, because the data on the new page may not match the chosen period.
 */
#include "exports/damm/ui/FormExportarDamm.h"
#include "core/Dialogos.h"
#include "db/ErroresBD.h"
#include "db/TnxConjuntoBD.h"
#include "exports/damm/ConfiguracionFtpDamm.h"
#include "exports/damm/DatosDamm.h"
#include "exports/damm/FicherosDamm.h"
#include "exports/damm/MensajesDamm.h"
#include "exports/damm/RegistroDamm.h"
#include "exports/damm/ui/FormVerCondicionesComerciales.h"
#include "operators/DatosOperadores.h"
#include "operators/RegistroOperadores.h"
#include "operators/TablaOperadores.h"
#include "ui/common/ExportarExcel.h"
#include "ui/common/TnxDBGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <future>

namespace M = MensajesDamm;

namespace LiquidacionDamm {
namespace {
// Holds the registered function in a local static, built on first use, so Registrar works even
// when called during the start-up of another source file.
std::function<void(const PeticionLiquidacionDamm &)> &abrir()
{
    static std::function<void(const PeticionLiquidacionDamm &)> f;
    return f;
}
}
void Registrar(std::function<void(const PeticionLiquidacionDamm &)> f) { abrir() = std::move(f); }
bool Registrada() { return bool(abrir()); }
// Does nothing when no function has been registered.
void Abrir(const PeticionLiquidacionDamm &p)
{
    if (abrir())
        abrir()(p);
}
}

namespace {
// Field names and headings of the simplified grid, in the order given to setColumnas. The names
// have to be fields of the simplified query.
const QList<ColumnaRejilla> kColumnasSimplificado = {
    {QStringLiteral("NUMFACTURA"), 0, QStringLiteral("Nº Fra / Alb")}, {QStringLiteral("NUMEROLINEA"), 0, QStringLiteral("Nº Lín.")},
    {QStringLiteral("PARTNUMBER"), 0, QStringLiteral("PartNumber")}, {QStringLiteral("DESCPRODUCTO"), 0, QStringLiteral("Nombre")},
    {QStringLiteral("FABRICANTE"), 0, QStringLiteral("Fabricante")}, {QStringLiteral("CODIGOEAN"), 0, QStringLiteral("Ean")},
    {QStringLiteral("CANTIDAD"), 0, QStringLiteral("Cantidad")}, {QStringLiteral("UNIDADMEDIDAVENTAS"), 0, QStringLiteral("Ud. Medida")},
    {QStringLiteral("PRECIOBASE"), 0, QStringLiteral("Precio")}, {QStringLiteral("DESCUENTOUNIDAD"), 0, QStringLiteral("Dto. Ud.")},
    {QStringLiteral("PRECIOBRUTOTOTAL"), 0, QStringLiteral("Total Línea")}, {QStringLiteral("FECHAFRA"), 0, QStringLiteral("Fecha Fra / Alb")},
    {QStringLiteral("EJERCICIO"), 0, QStringLiteral("Ejercicio")}, {QStringLiteral("CODIGOCLIENTE"), 0, QStringLiteral("Cod. Cliente")},
    {QStringLiteral("NOMBRECLIENTE"), 0, QStringLiteral("Nombre Cli.")}, {QStringLiteral("RAZONSOCIAL"), 0, QStringLiteral("Razón Social Cli.")},
    {QStringLiteral("NIF"), 0, QStringLiteral("NIF")}, {QStringLiteral("DIRECCION"), 0, QStringLiteral("Dirección")},
    {QStringLiteral("LOCALIDAD"), 0, QStringLiteral("Localidad")}, {QStringLiteral("CODIGOPOSTAL"), 0, QStringLiteral("C.P.")},
    {QStringLiteral("CODIGORUTA"), 0, QStringLiteral("Cod. Ruta")}, {QStringLiteral("NOMBRERUTA"), 0, QStringLiteral("Nombre Ruta")},
    {QStringLiteral("CODIGOAGENTE"), 0, QStringLiteral("Cod. Agente")}, {QStringLiteral("NOMBREAGENTE"), 0, QStringLiteral("Nombre Agente")},
    {QStringLiteral("PESOUNIDAD"), 0, QStringLiteral("Peso")}, {QStringLiteral("PESO_UNIDADMEDIDA"), 0, QStringLiteral("Ud Medida Peso")},
    {QStringLiteral("TIPOCLIENTE"), 0, QStringLiteral("Tipo Cliente")}, {QStringLiteral("TELEFONO"), 0, QStringLiteral("Telf.")},
    {QStringLiteral("DESCRIPCIONTIPOCLIENTE"), 0, QStringLiteral("Desc. Tipo Cliente")}};

TnxDBGrid *rejilla(QWidget *padre, const QString &nombre)
{
    auto *g = new TnxDBGrid(padre);
    g->setObjectName(nombre);
    return g;
}
}

TFormExportarDamm::TFormExportarDamm(TDatosOperadores &datos, int tipo, QWidget *padre)
    : TFormExportarOperador(datos, tipo, padre), m_tipo(tipo)
{
    setWindowTitle(M::TituloVentana);
    FbConexion *c = &datos.Conexion();
    // The queries get their SQL here but stay closed until AbrirDatos gives them parameters.
    for (auto *q : {&m_simplificado, &m_consumos, &m_clientes, &m_nacionales})
        *q = std::make_unique<TnxIBQuery>(QString(), c);
    m_simplificado->setSql(DatosDamm::SqlSimplificado());
    m_consumos->setSql(DatosDamm::SqlConsumos());
    m_clientes->setSql(DatosDamm::SqlClientesDetalle());
    m_nacionales->setSql(DatosDamm::SqlNacionales());

    auto *opciones = new QFormLayout;
    cbSimplificado = new QCheckBox(M::ModeloSimplificado, this);
    cbSimplificado->setChecked(true);
    cbTipoVentas = new QComboBox(this);
    cbTipoVentas->addItems({M::TodosLosClientes, M::ClientesNacionales});
    opciones->addRow(cbSimplificado);
    opciones->addRow(M::EtiquetaTipoVentas, cbTipoVentas);
    // The stored settings only fill the boxes. Edits made there serve the uploads of this window,
    // since SubirFichero reads the boxes and nothing here stores them.
    const ConfiguracionFtp ftp = ConfiguracionFtpDamm::Leer();
    edServidor = new QLineEdit(ftp.Servidor, this);
    edUsuario = new QLineEdit(ftp.Usuario, this);
    edClave = new QLineEdit(ftp.Clave, this);
    edClave->setEchoMode(QLineEdit::Password);
    opciones->addRow(M::EtiquetaServidorFtp, edServidor);
    opciones->addRow(M::EtiquetaUsuarioFtp, edUsuario);
    opciones->addRow(M::EtiquetaClaveFtp, edClave);
    Contenido()->addLayout(opciones);

    // The order of adding fixes the page numbers that cambiarModelo uses: 0 simplified, 1
    // detailed, 2 national customers.
    m_paginas = new QStackedWidget(this);
    rjSimplificado = rejilla(this, QStringLiteral("RejillaDammSimplificado"));
    rjSimplificado->setDataSource(m_simplificado.get());
    rjSimplificado->setColumnas(kColumnasSimplificado);
    m_paginas->addWidget(rjSimplificado);
    auto *detalle = new QWidget(this);
    auto *ld = new QVBoxLayout(detalle);
    rjConsumos = rejilla(detalle, QStringLiteral("RejillaDammConsumos"));
    rjConsumos->setDataSource(m_consumos.get());
    rjClientes = rejilla(detalle, QStringLiteral("RejillaDammClientes"));
    rjClientes->setDataSource(m_clientes.get());
    ld->addWidget(new QLabel(M::RejillaConsumos, detalle));
    // Stretch 2 against 1 below: the consumption grid gets about two thirds of the height the
    // grids share.
    ld->addWidget(rjConsumos, 2);
    ld->addWidget(new QLabel(M::RejillaClientes, detalle));
    ld->addWidget(rjClientes, 1);
    m_paginas->addWidget(detalle);
    rjNacionales = rejilla(this, QStringLiteral("RejillaDammNacionales"));
    rjNacionales->setDataSource(m_nacionales.get());
    m_paginas->addWidget(rjNacionales);
    Contenido()->addWidget(m_paginas, 1);
    lbTotales = new QLabel(this);
    Contenido()->addWidget(lbTotales);

    auto *botones = new QHBoxLayout;
    btLiquidacion = new QPushButton(M::BotonLiquidacion, this);
    btSubirFtp = new QPushButton(M::BotonSubirFtp, this);
    btCondiciones = new QPushButton(M::BotonCondiciones, this);
    botones->addWidget(btLiquidacion);
    botones->addWidget(btSubirFtp);
    botones->addWidget(btCondiciones);
    botones->addStretch(1);
    Contenido()->addLayout(botones);

    auto *menu = new QMenu(this);
    const QStringList listados = {M::Listado1, M::Listado2, M::Listado3, M::Listado4, M::Listado5};
    // i is captured by value, as each action needs its own number; i + 1 turns index 0 into
    // listing 1. Whether the entries are enabled is settled here once, so a listing function
    // registered later does not enable them in a window already open.
    for (int i = 0; i < listados.size(); ++i)
        menu->addAction(listados.at(i), this, [this, i] { Proteger([&] { AbrirListado(i + 1); }); })
            ->setEnabled(LiquidacionDamm::Registrada());
    // Needs no registered function. The grid is looked up at the click, so it is the one visible
    // then.
    menu->addAction(M::Listado6, this, [this] { Proteger([&] { ExportarExcel(rejillaVisible()); }); });
    btLiquidacion->setMenu(menu);

    // The wineries only have the simplified model and no conditions.
    if (tipo == IdOperador::EmilioMoro || tipo == IdOperador::Cepa21) {
        // The box was ticked above and is now locked, so Simplificado() stays true for the user of
        // a winery and the detailed branches are not reached.
        cbSimplificado->setEnabled(false);
        btCondiciones->setVisible(false);
    }
    // Connected after the widgets exist: the earlier setChecked and addItems would otherwise call
    // cambiarModelo while pages and buttons were still null.
    connect(cbSimplificado, &QCheckBox::toggled, this, [this] { cambiarModelo(); });
    connect(cbTipoVentas, &QComboBox::currentIndexChanged, this, [this] { cambiarModelo(); });
    connect(btSubirFtp, &QPushButton::clicked, this, [this] {
        Proteger([&] {
            const QString f = QFileDialog::getOpenFileName(this, M::BotonSubirFtp, Marco().CarpetaInicial());
            if (!f.isEmpty())
                SubirFichero(f);
        });
    });
    connect(btCondiciones, &QPushButton::clicked, this, [this] {
        Proteger([&] {
            TFormVerCondicionesComerciales w(Datos(), Marco().IdFabricante(), this);
            w.exec();
        });
    });
    // Sets the first state by hand, since no signal has reached cambiarModelo yet.
    cambiarModelo();
}

// Defined here because the header only forward-declares TnxIBQuery, and unique_ptr needs the
// complete type to delete it.
TFormExportarDamm::~TFormExportarDamm() = default;

bool TFormExportarDamm::Simplificado() const { return cbSimplificado->isChecked(); }
// False in the simplified model even if the hidden combo still stands at index 1, so its choice is
// kept but has no effect until the box is unticked.
bool TFormExportarDamm::Nacionales() const { return !Simplificado() && cbTipoVentas->currentIndex() == 1; }
// The detailed model is the exception: it writes a sales file and a customers file.
bool TFormExportarDamm::UnFichero() const { return Simplificado() || Nacionales(); }

void TFormExportarDamm::AjustarOpciones(TMarcoExportacion::Opciones &o) const
{
    // The other models leave the options as they came.
    if (Simplificado())
        o.Cancelada = TMarcoExportacion::AlCancelar::EnCarpetaInicial;
}

void TFormExportarDamm::cambiarModelo()
{
    cbTipoVentas->setVisible(!Simplificado());
    m_paginas->setCurrentIndex(Simplificado() ? 0 : (Nacionales() ? 2 : 1));
    // The page now shown may be empty or hold rows of an earlier period, so exporting is blocked
    // and the old totals are wiped.
    btExportar->setEnabled(false);
    lbTotales->clear();
}

TnxDBGrid *TFormExportarDamm::rejillaVisible() const
{
    if (Simplificado())
        return rjSimplificado;
    // In the detailed model the consumption grid stands for the page, so the customers grid is not
    // part of the spreadsheet.
    return Nacionales() ? rjNacionales : rjConsumos;
}

void TFormExportarDamm::AbrirDatos(const PeriodoExportacion &periodo, int IdFabricante)
{
    // Closes first, so that a query already open is run again with the new values. INICIO and FIN
    // bound the period with an exclusive end, while FINDIA is the last day at midnight: with Hasta
    // on 31 January it is 31 January 00:00.
    const auto abrir = [&](TnxIBQuery &q) {
        q.Cerrar();
        q.setParametro(QStringLiteral("FAB"), IdFabricante);
        q.setParametro(QStringLiteral("INICIO"), periodo.Inicio());
        q.setParametro(QStringLiteral("FIN"), periodo.FinExclusivo());
        q.setParametro(QStringLiteral("FINDIA"), QDateTime(periodo.Hasta, QTime(0, 0)));
        q.Abrir();
    };
    const FormateadorExportacion &f = Marco().Formato();
    if (Simplificado()) {
        abrir(*m_simplificado);
        // The labels below are fixed, so the sums must come in this order: quantity, unit
        // discount, line total. Fewer than three would index past the end.
        const auto sumas = DatosDamm::SumasSimplificado(*m_simplificado);
        lbTotales->setText(QStringLiteral("%1: %2   %3: %4   %5: %6").arg(QStringLiteral("Cantidad"), f.Valor(sumas[0].second),
                                                                          QStringLiteral("Dto. Ud."), f.Valor(sumas[1].second),
                                                                          QStringLiteral("Total Línea"), f.Valor(sumas[2].second)));
    } else if (Nacionales()) {
        // No totals for this model; the label stays as cambiarModelo cleared it.
        abrir(*m_nacionales);
    } else {
        abrir(*m_consumos);
        abrir(*m_clientes);
        QStringList t;
        // Here the label text comes from the names returned with the sums, so their number and
        // order are free.
        for (const auto &[campo, suma] : DatosDamm::SumasConsumos(*m_consumos))
            t << campo + QStringLiteral(": ") + f.Valor(suma);
        lbTotales->setText(t.join(QStringLiteral("   ")));
    }
}

ResultadoEscritura TFormExportarDamm::EscribirFicheros(const QString &carpeta, const FormateadorExportacion &formato)
{
    FbConexion &c = Datos().Conexion();
    const PeriodoExportacion p = Marco().Periodo();
    if (Simplificado()) {
        ResultadoEscritura r = FicherosDamm::EscribirSimplificado(c, m_tipo, Marco().IdFabricante(), p, carpeta, formato);
        // Keeps the full path for FicheroSimplificado(). The other models do not touch it, so it
        // may date from an earlier export.
        m_ficheroSimplificado = QDir(carpeta).filePath(r.Ficheros.value(0));
        return r;
    }
    if (Nacionales())
        return FicherosDamm::EscribirNacionales(c, Marco().CodigoConcesionario(), Marco().IdFabricante(), p, carpeta, formato);
    return FicherosDamm::EscribirDetallado(c, Marco().CodigoConcesionario(), Marco().IdFabricante(), p, carpeta, formato);
}

QString TFormExportarDamm::SubirFichero(const QString &fichero)
{
    // Starts from the stored settings, so whatever has no box on the window keeps its stored
    // value; the three boxes then replace theirs.
    ConfiguracionFtp c = ConfiguracionFtpDamm::Leer();
    c.Servidor = edServidor->text();
    c.Usuario = edUsuario->text();
    c.Clave = edClave->text();
    // The transfer runs beside the window, which waits for it behind a
    // progress box.
    QProgressDialog espera(M::BotonSubirFtp, QString(), 0, 0, this);
    espera.setWindowModality(Qt::WindowModal);
    // The box appears only if the transfer lasts beyond 300 ms. Its range 0 to 0 shows a busy bar,
    // and the null button text leaves it without a cancel button.
    espera.setMinimumDuration(300);
    // Settings and path are copied into the task, so the other thread touches no widget and no
    // local variable of this method. The detail text stays in the task; just the returned message
    // comes back.
    auto tarea = std::async(std::launch::async, [c, fichero] {
        QString detalle;
        return ConfiguracionFtpDamm::Subir(c, fichero, &detalle);
    });
    // Waits in steps of 50 ms and lets the window repaint in between. User input is held back, so
    // a second upload or a close cannot start during the transfer.
    while (tarea.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    espera.close();
    // An exception thrown in the task is rethrown here, on the window's thread.
    const QString mensaje = tarea.get();
    Aviso(M::TituloVentana, mensaje);
    return mensaje;
}

void TFormExportarDamm::AbrirListado(int n)
{
    const PeriodoExportacion p = Marco().Periodo();
    // The period kind is fixed to monthly, whatever dates the window holds.
    LiquidacionDamm::Abrir({n, Marco().IdFabricante(), DatosDamm::kPeriodoMensual, Nacionales(), p.Desde, p.Hasta});
}

void RegistrarVentanasDamm()
{
    RegistrarExportacionesDamm();
    // The lambda keeps no state: tipo arrives with the call and tells the window which operator it
    // serves. Each opening builds a new window, destroyed when exec returns.
    for (int id : {IdOperador::Damm, IdOperador::EmilioMoro, IdOperador::Cepa21})
        RegistroOperadores::RegistrarVentana(id, [](TDatosOperadores &d, int tipo) {
            TFormExportarDamm w(d, tipo);
            w.exec();
        });
}
