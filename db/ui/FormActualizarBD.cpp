/*
 * Shows the dialog that runs a folder of update scripts against one database and reports the
 * outcome. AbrirActualizarBD fills in the database and password before showing it; the start
 * button then leads through Iniciar, ejecutar and terminar. InstaladorScripts does the work and
 * reports back through callbacks that move the labels and the bar. Everything runs in the window's
 * own thread, so events are processed by hand between steps. RegistrarFormActualizarBD hands the
 * opener to TDatos.
 */
#include "db/ui/FormActualizarBD.h"
#include "core/Dialogos.h"
#include "db/Datos.h"
#include "db/DatosSesion.h"
#include "db/ErroresBD.h"
#include "db/FicheroLog.h"
#include "db/InstaladorScripts.h"
#include "db/MensajesVersiones.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

using namespace MensajesVersiones;

// Returns a reference to the stored function, so assigning to it replaces how both the web page
// and the incident file are opened.
std::function<bool(const QUrl &)> &TFormActualizarBD::AbrirUrl()
{
    static std::function<bool(const QUrl &)> f = [](const QUrl &u) { return QDesktopServices::openUrl(u); };
    return f;
}

TFormActualizarBD::TFormActualizarBD(QWidget *padre) : QDialog(padre)
{
    setWindowTitle(kTituloVentana);
    setObjectName(QStringLiteral("FormActualizarBD"));
    // Starting values only: both folders are read when the scripts run, so they can be changed
    // after construction.
    CarpetaScripts = InstaladorScripts::CarpetaScripts();
    CarpetaIncidencias = QCoreApplication::applicationDirPath();

    m_aviso = new QLabel(kAviso1 + QLatin1Char('\n') + kAviso2, this);
    m_aviso->setObjectName(QStringLiteral("lbAviso"));
    m_aviso->setWordWrap(true);
    // QLabel has no double-click signal, so the dialog watches the label's events in eventFilter.
    m_aviso->installEventFilter(this);
    auto *copia = new QLabel(QString(kCopiaSeguridad).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
    auto *noSeguro = new QLabel(QString(kNoSeguro).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
    m_estado = new QLabel(this);
    m_estado->setObjectName(QStringLiteral("lbEstado"));
    m_fichero = new QLabel(this);
    m_fichero->setObjectName(QStringLiteral("lbFichero"));
    m_barra = new QProgressBar(this);
    m_barra->setObjectName(QStringLiteral("pbProgreso"));
    m_barra->setValue(0);
    m_iniciar = new QPushButton(kBotonIniciar, this);
    m_iniciar->setObjectName(QStringLiteral("btIniciar"));
    m_salir = new QPushButton(kBotonSalir, this);
    m_salir->setObjectName(QStringLiteral("btSalir"));
    m_parpadeo = new QTimer(this);
    m_parpadeo->setInterval(500);
    // Each tick switches the label, so a full blink takes one second.
    connect(m_parpadeo, &QTimer::timeout, this, [this] { m_estado->setVisible(!m_estado->isVisible()); });

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(m_iniciar);
    botones->addWidget(m_salir);
    auto *l = new QVBoxLayout(this);
    l->addWidget(m_aviso);
    l->addWidget(copia);
    l->addWidget(noSeguro);
    l->addSpacing(12);
    l->addWidget(m_estado);
    l->addWidget(m_fichero);
    l->addWidget(m_barra);
    l->addLayout(botones);

    connect(m_iniciar, &QPushButton::clicked, this, [this] { Proteger([this] { Iniciar(); }); });
    connect(m_salir, &QPushButton::clicked, this, &QDialog::reject);
    // Default button and focus both go to the exit, so pressing Enter on opening does not start
    // the update.
    m_salir->setDefault(true);
    m_salir->setFocus();
}

TFormActualizarBD::~TFormActualizarBD() = default;

bool TFormActualizarBD::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_aviso && e->type() == QEvent::MouseButtonDblClick) {
        // The maker's page, as the module's ".ini" names it.
        QSettings ini(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ModuloCubalia.ini")),
                      QSettings::IniFormat);
        const QString web = ini.value(QStringLiteral("General/PaginaWeb")).toString();
        if (web.isEmpty() || !AbrirUrl()(QUrl(web)))
            AvisoError(kAviso, kSinNavegador);
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TFormActualizarBD::parpadear(bool si)
{
    if (si) {
        m_parpadeo->start();
    } else {
        m_parpadeo->stop();
        // The timer may stop while the label is hidden, so it has to be shown again.
        m_estado->setVisible(true);
    }
}

void TFormActualizarBD::Iniciar()
{
    if (!ConfirmarProceso(kTituloConfirmacion + InstaladorScripts::NombreFicheroBaseDatos(BaseDeDatos),
                          kTextoConfirmacion)) {
        // Declining the confirmation closes the whole dialog, not just the question.
        reject();
        return;
    }
    ejecutar();
}

void TFormActualizarBD::ejecutar()
{
    m_ficheroIncidencias.clear();
    // Closes the connection of an earlier attempt before its installer is replaced.
    if (m_instalador)
        m_instalador->Cerrar();
    m_instalador = std::make_unique<InstaladorScripts>(BaseDeDatos, ClaveAdministrador);
    m_estado->setText(kConectando);
    // Lets the "connecting" text be painted before Conectar holds up the thread.
    QCoreApplication::processEvents();
    try {
        m_instalador->Conectar();
    } catch (...) {
        m_estado->clear();
        TratarErrorBaseDatos(std::current_exception());
    }
    m_estado->setText(kProgreso);
    parpadear(true);
    m_instalador->AlEmpezarFichero = [this](const QString &f) { m_fichero->setText(f); };
    m_instalador->AlContarLineas = [this](int n) {
        // A QProgressBar whose minimum and maximum are both 0 shows a busy animation, so an empty
        // script counts as one line.
        m_barra->setMaximum(std::max(n, 1));
        m_barra->setValue(0);
    };
    m_instalador->AlAvanzar = [this](int n) { m_barra->setValue(n); };
    // Keeps the window painted and the blink timer running while the scripts occupy this thread.
    m_instalador->AntesDeSentencia = [] { QCoreApplication::processEvents(); };
    m_instalador->EjecutarCarpeta(CarpetaScripts);
    terminar();
}

void TFormActualizarBD::terminar()
{
    parpadear(false);
    m_estado->setText(kFinalizado);
    QFont f = m_estado->font();
    f.setPointSize(14);
    m_estado->setFont(f);
    m_barra->setMaximum(std::max(m_barra->maximum(), 1));
    m_barra->setValue(m_barra->maximum());
    // A finished run cannot be repeated from the same dialog.
    m_iniciar->setEnabled(false);
    m_salir->setFocus();
    const QString log = m_instalador->Incidencias();
    // Without incidents no file is written, and m_ficheroIncidencias stays empty as ejecutar left
    // it.
    if (log.isEmpty())
        return;
    m_ficheroIncidencias = QDir(CarpetaIncidencias).filePath(InstaladorScripts::NombreFicheroIncidencias(BaseDeDatos));
    EscribirFicheroLog(m_ficheroIncidencias, log);
    if (ConfirmarProceso(kErroresTitulo, kErroresPregunta))
        AbrirUrl()(QUrl::fromLocalFile(m_ficheroIncidencias));
}

void TFormActualizarBD::done(int r)
{
    parpadear(false);
    if (m_instalador) {
        // accept and reject both end here, so the connection is closed either way; an error while
        // closing is dropped so that the dialog can still close.
        try {
            m_instalador->Cerrar();
        } catch (...) {
        }
    }
    QDialog::done(r);
}

void AbrirActualizarBD(QWidget *padre)
{
    TFormActualizarBD f(padre);
    f.BaseDeDatos = DatosSesion().BaseDatosTesela8.ruta();
    // The session's own path comes first; the general database path is used only when that one is
    // empty.
    if (f.BaseDeDatos.isEmpty())
        f.BaseDeDatos = Datos().RutaBaseDatos();
    f.ClaveAdministrador = Datos().parametros().ClaveUsuarioConectado;
    f.exec();
}

void RegistrarFormActualizarBD()
{
    // The parent is looked up when the window is opened, not at registration, so it is whichever
    // window is active then.
    TDatos::RegistrarVentanaActualizarBD([] { AbrirActualizarBD(QApplication::activeWindow()); });
}
