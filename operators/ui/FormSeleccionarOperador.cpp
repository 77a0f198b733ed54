/*
 * Shows the operators as clickable panels and sends each choice to the registry that opens the
 * matching export window. The dialog owns the operators' data module, opens its registry in the
 * constructor and closes it in the destructor; the buttons for help, documents and installation
 * work on that registry's current row. Panels only emit an id, and the dialog does the work inside
 * Proteger. The registration function at the end supplies the folder dialog and document opener
 * that the export code uses, and ties the dialog to its tile.
 */
#include "operators/ui/FormSeleccionarOperador.h"
#include "core/RegistroVentanas.h"
#include "db/Datos.h"
#include "db/ErroresBD.h"
#include "operators/DatosOperadores.h"
#include "operators/DocumentosOperador.h"
#include "operators/InstalacionOperadores.h"
#include "operators/MarcoExportacion.h"
#include "operators/MensajesOperadores.h"
#include "operators/RegistroOperadores.h"
#include "operators/TablaOperadores.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace M = MensajesOperadores;

// ---- PanelOperador

PanelOperador::PanelOperador(int IdOperador, const QString &nombre, QWidget *padre) : QFrame(padre), m_id(IdOperador)
{
    // A name that differs by id, such as PanelOperador7, lets findChild reach one panel.
    setObjectName(QStringLiteral("PanelOperador%1").arg(IdOperador));
    setFrameShape(QFrame::StyledPanel);
    // Lets the panel take focus by Tab as well as by click; without it keyPressEvent would never
    // be called.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto *l = new QVBoxLayout(this);
    auto *imagen = new QLabel(this);
    imagen->setPixmap(Imagen(IdOperador, nombre, 96));
    imagen->setAlignment(Qt::AlignCenter);
    auto *texto = new QLabel(nombre, this);
    texto->setAlignment(Qt::AlignCenter);
    texto->setWordWrap(true);
    QFont f = texto->font();
    f.setBold(true);
    texto->setFont(f);
    l->addWidget(imagen);
    l->addWidget(texto);
}

// Draws the picture at run time, so no image files are needed. Sizes follow `lado`: at 96 the
// corner radius is 12 and the letters are 32 pixels high.
QPixmap PanelOperador::Imagen(int IdOperador, const QString &nombre, int lado)
{
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Multiplying by 47 spreads consecutive ids around the colour wheel: 7 gives hue 329, and 8
    // gives 376, which wraps to 16. As 47 and 360 share no factor, ids less than 360 apart never
    // get the same hue.
    g.setBrush(QColor::fromHsv((IdOperador * 47) % 360, 150, 190));
    g.setPen(Qt::NoPen);
    g.drawRoundedRect(QRectF(2, 2, lado - 4, lado - 4), lado / 8.0, lado / 8.0);
    QString iniciales;
    // Takes the first character of the first two words that start with a letter or digit. "MAHOU /
    // SAN MIGUEL" gives MS, "CEPA 21 - BODEGAS" gives C2 and "DAMM" just D. Skipping empty parts
    // keeps at(0) valid.
    for (const QString &w : nombre.split(QRegularExpression(QStringLiteral("[\\s/-]+")), Qt::SkipEmptyParts))
        if (iniciales.size() < 2 && w.at(0).isLetterOrNumber())
            iniciales += w.at(0).toUpper();
    QFont f = g.font();
    f.setPixelSize(lado / 3);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRect(0, 0, lado, lado), Qt::AlignCenter, iniciales);
    return p;
}

void PanelOperador::mouseReleaseEvent(QMouseEvent *e)
{
    QFrame::mouseReleaseEvent(e);
    emit seleccionado(m_id);
}

void PanelOperador::keyPressEvent(QKeyEvent *e)
{
    // Returning without calling the base class leaves the event accepted, so Enter does not travel
    // on to the dialog and press its default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        emit seleccionado(m_id);
        return;
    }
    QFrame::keyPressEvent(e);
}

// ---- TFormSeleccionarOperador

TFormSeleccionarOperador::TFormSeleccionarOperador(TDatos &datos, QWidget *padre)
    : QDialog(padre), m_datos(std::make_unique<TDatosOperadores>(datos))
{
    setObjectName(QStringLiteral("FormSeleccionarOperador"));
    setWindowTitle(M::TituloSeleccion);
    auto *l = new QVBoxLayout(this);
    auto *titulo = new QLabel(M::CabeceraSeleccion, this);
    QFont ft = titulo->font();
    ft.setPointSizeF(ft.pointSizeF() * 1.4);
    ft.setBold(true);
    titulo->setFont(ft);
    titulo->setAlignment(Qt::AlignCenter);
    l->addWidget(titulo);

    m_paginas = new QTabWidget(this);
    QWidget *paginas[2] = {new QWidget(m_paginas), new QWidget(m_paginas)};
    QGridLayout *rejillas[2] = {new QGridLayout(paginas[0]), new QGridLayout(paginas[1])};
    // One running count per page, so each page fills from its own first cell whatever the order of
    // the table.
    int posicion[2] = {0, 0};
    for (const OperadorFijo &o : TablaOperadores::Operadores()) {
        // Pagina indexes these two-element arrays directly, so a table row may only hold 0 or 1; a
        // third page needs larger arrays here.
        auto *p = new PanelOperador(o.Id, o.NombreSeleccion, paginas[o.Pagina]);
        const int n = posicion[o.Pagina]++;
        // Four panels to a row: the sixth of a page has n = 5 and lands in row 1, column 1.
        rejillas[o.Pagina]->addWidget(p, n / 4, n % 4);
        m_paneles.insert(o.Id, p);
        connect(p, &PanelOperador::seleccionado, this, [this](int id) { Proteger([&] { SeleccionarOperador(id); }); });
    }
    // The second page holds two panels. Stretching an empty row and column beyond them takes up
    // the spare space and keeps the panels at the top left at their natural size.
    rejillas[1]->setRowStretch(3, 1);
    rejillas[1]->setColumnStretch(4, 1);
    m_paginas->addTab(paginas[0], M::PaginaOperadores1);
    m_paginas->addTab(paginas[1], M::PaginaOperadores2);
    l->addWidget(m_paginas, 1);

    m_actual = new QLabel(this);
    m_actual->setObjectName(QStringLiteral("lbOperadorActual"));
    l->addWidget(m_actual);

    auto *botones = new QHBoxLayout;
    auto *ayuda = new QPushButton(M::BotonAyuda, this);
    auto *docum = new QPushButton(M::BotonDocumOperador, this);
    m_datosAdicionales = new QPushButton(M::BotonDatosAdicionales, this);
    auto *instalar = new QPushButton(M::BotonInstalar, this);
    auto *cerrar = new QPushButton(M::BotonCerrar, this);
    // Read once, here, so the additional data window must be registered before this dialog is
    // created.
    m_datosAdicionales->setEnabled(RegistroOperadores::DatosAdicionalesRegistrados());
    botones->addWidget(ayuda);
    botones->addWidget(docum);
    botones->addWidget(m_datosAdicionales);
    botones->addStretch(1);
    botones->addWidget(instalar);
    botones->addWidget(cerrar);
    l->addLayout(botones);
    connect(ayuda, &QPushButton::clicked, this, [this] { Proteger([&] { Ayuda(); }); });
    connect(docum, &QPushButton::clicked, this, [this] { Proteger([&] { DocumOperador(); }); });
    connect(m_datosAdicionales, &QPushButton::clicked, this, [this] { Proteger([&] { DatosAdicionales(); }); });
    connect(instalar, &QPushButton::clicked, this, [this] { Proteger([&] { InstalarOperador(); }); });
    connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);

    // The registry must be open before mostrarActual asks it for the current operator.
    m_datos->AbrirOperadores();
    mostrarActual();
    resize(900, 640);
}

TFormSeleccionarOperador::~TFormSeleccionarOperador()
{
    // An exception leaving a destructor would end the program, so a failure while closing is
    // swallowed.
    try {
        m_datos->CerrarOperadores();
    } catch (...) {
    }
}

// Shows the name for the registry's current row, or nothing when its id is not in the table.
// Called after each action that may move that row.
void TFormSeleccionarOperador::mostrarActual()
{
    const OperadorFijo *o = TablaOperadores::Buscar(m_datos->OperadorActual());
    m_actual->setText(o ? o->NombreSeleccion : QString());
}

void TFormSeleccionarOperador::SeleccionarOperador(int IdOperador)
{
    // The result is not needed: the label is refreshed from the registry whether or not a window
    // opened.
    RegistroOperadores::AbrirOperador(*m_datos, IdOperador, ServiciosExportacion::CarpetaPrograma());
    mostrarActual();
}

void TFormSeleccionarOperador::Ayuda()
{
    DocumentosOperador::AbrirDocumento(m_datos->tAlcoholOperadores.Valor(QStringLiteral("FICH_AYUDA_ALOP")).toString());
}

void TFormSeleccionarOperador::DocumOperador()
{
    DocumentosOperador::AbrirDocumento(m_datos->tAlcoholOperadores.Valor(QStringLiteral("FICH_CONCES_ALOP")).toString());
}

void TFormSeleccionarOperador::DatosAdicionales()
{
    RegistroOperadores::AbrirDatosAdicionales(*m_datos);
}

void TFormSeleccionarOperador::InstalarOperador()
{
    // Installs for the current row's operator, the one named in the label, not for the panel that
    // has the focus.
    InstalacionOperadores::InstalarOperador(*m_datos, m_datos->OperadorActual(), ServiciosExportacion::CarpetaPrograma());
    mostrarActual();
}

// Must run at start-up, before the tile is used or an export needs a folder.
void RegistrarFormSeleccionarOperador()
{
    ServiciosExportacion::Instalar(
        [](const QString &titulo, const QString &inicio) {
            return QFileDialog::getExistingDirectory(QApplication::activeWindow(), titulo, inicio);
        },
        [](const QString &rutaOUrl) {
            // Web addresses are parsed as they are; anything else is taken as a file path. Parsing
            // a path such as C:\docs\a.pdf directly would read the drive letter as a scheme.
            const QUrl u = rutaOUrl.startsWith(QLatin1String("http://")) || rutaOUrl.startsWith(QLatin1String("https://"))
                               ? QUrl(rutaOUrl)
                               : QUrl::fromLocalFile(rutaOUrl);
            return QDesktopServices::openUrl(u);
        });
    RegistroVentanas::RegistrarTile(ClavesVentana::SeleccionarOperador, [] {
        Proteger([] {
            // A new dialog is built each time the tile is used, so it starts from a freshly opened
            // registry. The global Datos() is only called at that moment, not at registration.
            TFormSeleccionarOperador f(::Datos(), QApplication::activeWindow());
            f.exec();
        });
    });
}
