/*
 * The window turns each scanned code into one call to TValidacionEan and then redraws everything
 * from that object. RxAlbaranes is only a display table: its fields are defined and opened in the
 * constructor, and mostrar() empties and refills it from the validation's notes after the first
 * load and after each code. The current row, the title and the list of codes read come from the
 * same object, so the window keeps no state of its own about the scan. An event filter on the
 * input brings the focus back for the next code.
 */
#include "loads/ui/FormValidacionEan.h"
#include "loads/MensajesLiquidacionRepartos.h"
#include "db/ErroresBD.h"
#include "ui/common/TnxDBGrid.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace M = MensajesLiquidacionRepartos;

TFormValidacionEan::TFormValidacionEan(TDatos &datos, int IdReparto, QWidget *padre)
    : QDialog(padre), RxAlbaranes(QStringLiteral("RxAlbaranesEan")), m_val(datos, IdReparto)
{
    setWindowTitle(M::TituloEan);
    auto *raiz = new QVBoxLayout(this);
    lbTitulo = new QLabel(this);
    lbTitulo->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold"));
    raiz->addWidget(new QLabel(M::CabeceraEan, this));
    raiz->addWidget(lbTitulo);
    auto *cab = new QFormLayout;
    lbReparto = new QLabel(this);
    lbRuta = new QLabel(this);
    lbDia = new QLabel(this);
    lbAgente = new QLabel(this);
    lbConductor = new QLabel(this);
    cab->addRow(M::NumeroReparto, lbReparto);
    cab->addRow(M::Ruta, lbRuta);
    cab->addRow(QString(), lbDia);
    cab->addRow(QStringLiteral("Preventa:"), lbAgente);
    cab->addRow(QStringLiteral("Conductor:"), lbConductor);
    raiz->addLayout(cab);

    auto *centro = new QHBoxLayout;
    auto *izq = new QVBoxLayout;
    izq->addWidget(new QLabel(M::CodigoBarras, this));
    edCodigo = new QLineEdit(this);
    // Lets eventFilter see the input lose the focus.
    edCodigo->installEventFilter(this);
    izq->addWidget(edCodigo);
    lsLeidos = new QListWidget(this);
    // The list, like the grid below, refuses the focus, so a click on it does not take the
    // keyboard away from the scanner.
    lsLeidos->setFocusPolicy(Qt::NoFocus);
    izq->addWidget(lsLeidos);
    centro->addLayout(izq, 1);

    // The fields must exist before the table is opened, and their names must match those mostrar()
    // writes. ESTADO is kept in the table but has no grid column; the user sees ESTADO_TEXTO.
    for (const auto &c : {std::pair{"ID", TipoCampo::Entero32}, std::pair{"SERIE", TipoCampo::Texto}, std::pair{"NUMERO", TipoCampo::Entero32},
                          std::pair{"FECHA", TipoCampo::FechaHora}, std::pair{"CODIGO", TipoCampo::Texto}, std::pair{"NOMBRE", TipoCampo::Texto},
                          std::pair{"IMPORTEALBARAN", TipoCampo::Doble}, std::pair{"ESTADO", TipoCampo::Entero32},
                          std::pair{"ESTADO_TEXTO", TipoCampo::Texto}})
        RxAlbaranes.DefinirCampo(QString::fromLatin1(c.first), c.second);
    RxAlbaranes.Abrir();
    rejilla = new TnxDBGrid(this);
    rejilla->setObjectName(QStringLiteral("RejillaValidacionEan"));
    rejilla->setSeccion(QStringLiteral("RejillaValidacionEan"));
    rejilla->setColumnas({{QStringLiteral("ID"), 70, QStringLiteral("ID")}, {QStringLiteral("SERIE"), 50, QStringLiteral("Serie")},
                          {QStringLiteral("NUMERO"), 80, QStringLiteral("Nº Albarán")}, {QStringLiteral("FECHA"), 90, QStringLiteral("Fecha")},
                          {QStringLiteral("CODIGO"), 70, QStringLiteral("Código")}, {QStringLiteral("NOMBRE"), 220, QStringLiteral("Nombre")},
                          {QStringLiteral("IMPORTEALBARAN"), 90, QStringLiteral("Total")}, {QStringLiteral("ESTADO_TEXTO"), 110, QStringLiteral("Estado")}});
    rejilla->setDataSource(&RxAlbaranes);
    rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejilla->setFocusPolicy(Qt::NoFocus);
    centro->addWidget(rejilla, 3);
    raiz->addLayout(centro, 1);
    btSalir = new QPushButton(M::Salir, this);
    // Each code ends with Enter, and in a dialog Enter presses an auto-default button: the first
    // scan would close the window.
    btSalir->setAutoDefault(false);
    raiz->addWidget(btSalir, 0, Qt::AlignRight);
    connect(btSalir, &QPushButton::clicked, this, &QDialog::accept);
    connect(edCodigo, &QLineEdit::returnPressed, this, [this] { Proteger([this] { Leer(); }); });

    // The header labels and mostrar() read what this call loads, so it comes before them.
    m_val.Cargar();
    const CabeceraEan &c = m_val.Cabecera();
    lbReparto->setText(QString::number(c.Reparto));
    lbRuta->setText(c.Ruta);
    lbDia->setText(c.DiaSemana);
    lbAgente->setText(c.Agente);
    lbConductor->setText(c.Conductor);
    mostrar();
    edCodigo->setFocus();
    resize(1000, 600);
}

TFormValidacionEan::~TFormValidacionEan() = default;

void TFormValidacionEan::mostrar()
{
    RxAlbaranes.Vaciar();
    for (const AlbaranEan &a : m_val.Albaranes()) {
        RxAlbaranes.Append();
        RxAlbaranes.SetValor(QStringLiteral("ID"), a.Id);
        RxAlbaranes.SetValor(QStringLiteral("SERIE"), a.Serie);
        RxAlbaranes.SetValor(QStringLiteral("NUMERO"), a.Numero);
        RxAlbaranes.SetValor(QStringLiteral("FECHA"), a.Fecha);
        RxAlbaranes.SetValor(QStringLiteral("CODIGO"), a.CodigoCliente);
        RxAlbaranes.SetValor(QStringLiteral("NOMBRE"), a.NombreCliente);
        RxAlbaranes.SetValor(QStringLiteral("IMPORTEALBARAN"), a.Importe);
        RxAlbaranes.SetValor(QStringLiteral("ESTADO"), a.Estado);
        RxAlbaranes.SetValor(QStringLiteral("ESTADO_TEXTO"), a.EstadoTexto);
        RxAlbaranes.Post();
    }
    // A negative row means there is no current note, and the cursor is then left alone.
    if (m_val.FilaActual() >= 0)
        RxAlbaranes.IrA(m_val.FilaActual());
    lbTitulo->setText(m_val.Titulo());
    lsLeidos->clear();
    lsLeidos->addItems(m_val.Leidos());
}

void TFormValidacionEan::Leer()
{
    // The input is emptied before the code is processed, so even if the reading throws, the next
    // scan does not get appended to this one.
    const QString codigo = edCodigo->text();
    edCodigo->clear();
    m_val.Leer(codigo);
    mostrar();
}

bool TFormValidacionEan::eventFilter(QObject *o, QEvent *e)
{
    // The input gets the focus back whenever it is left for another control
    // of this window; a message box or another window keeps it.
    if (o == edCodigo && e->type() == QEvent::FocusOut)
        QTimer::singleShot(0, this, [this] {
            // Evaluated on the next turn of the event loop, when the new focus is settled. Having
            // the window as context, the call is dropped if the window is destroyed first.
            QWidget *f = QApplication::focusWidget();
            // With a message box open the active modal widget is no longer this window, so the
            // focus stays there. The exit button is exempt so that it can be reached and pressed
            // from the keyboard.
            if (isVisible() && QApplication::activeModalWidget() == this && (!f || f->window() == this) && f != btSalir)
                edCodigo->setFocus();
        });
    // The event still goes on to the input, which needs its own FocusOut handling.
    return QDialog::eventFilter(o, e);
}
