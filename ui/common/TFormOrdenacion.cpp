/*
 * Lets the user choose and order sort criteria by moving items between two lists. Inicializar
 * fills both lists and sets m_fijos, the number of leading rows of OrdenadoPor that stay in place;
 * the moving methods check against it. Buttons and double clicks run the same methods, which act
 * on the current row. The lists themselves hold the state, so after the dialog is accepted the
 * caller reads the result from CamposOrden and Descendente.
 */
#include "ui/common/TFormOrdenacion.h"
#include "core/Dialogos.h"
#include "ui/common/MensajesControles.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace M = MensajesControles;

namespace {
QStringList textos(const QListWidget *l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text();
    return r;
}
}

TFormOrdenacion::TFormOrdenacion(QWidget *padre) : QDialog(padre)
{
    setWindowTitle(M::kOrdenadoPorTitulo);
    auto *l = new QVBoxLayout(this);
    auto *marco = new QGroupBox(M::kOrdenadoPorCaption, this);
    auto *centro = new QHBoxLayout(marco);

    auto *izq = new QVBoxLayout;
    izq->addWidget(new QLabel(M::kCamposDisponibles, this));
    Disponibles = new QListWidget(this);
    izq->addWidget(Disponibles, 1);
    centro->addLayout(izq, 1);

    auto *botones = new QVBoxLayout;
    BotonAnadir = new QPushButton(QStringLiteral(">"), this);
    BotonAnadirTodos = new QPushButton(QStringLiteral(">>"), this);
    BotonQuitar = new QPushButton(QStringLiteral("<"), this);
    BotonQuitarTodos = new QPushButton(QStringLiteral("<<"), this);
    botones->addStretch(1);
    for (QPushButton *b : {BotonAnadir, BotonAnadirTodos, BotonQuitar, BotonQuitarTodos})
        botones->addWidget(b);
    botones->addStretch(1);
    centro->addLayout(botones);

    auto *der = new QVBoxLayout;
    der->addWidget(new QLabel(M::kOrdenadoPor, this));
    EtiquetaFija = new QLabel(M::kOrdenacionFija, this);
    der->addWidget(EtiquetaFija);
    OrdenadoPor = new QListWidget(this);
    OrdenadoPor->setToolTip(M::kHintOrdenadoPor);
    der->addWidget(OrdenadoPor, 1);
    centro->addLayout(der, 1);

    auto *mover = new QVBoxLayout;
    BotonSubir = new QPushButton(QString(QChar(0x25B2)), this);
    BotonBajar = new QPushButton(QString(QChar(0x25BC)), this);
    mover->addStretch(1);
    mover->addWidget(BotonSubir);
    mover->addWidget(BotonBajar);
    mover->addStretch(1);
    centro->addLayout(mover);
    l->addWidget(marco, 1);

    auto *orden = new QGroupBox(M::kOrden, this);
    auto *lo = new QHBoxLayout(orden);
    Asc = new QRadioButton(M::kAsc, orden);
    Desc = new QRadioButton(M::kDesc, orden);
    Asc->setChecked(true);
    lo->addWidget(Asc);
    lo->addWidget(Desc);
    auto *pie = new QHBoxLayout;
    pie->addWidget(orden);
    pie->addStretch(1);
    BotonAceptar = new QPushButton(M::kAceptar, this);
    BotonCancelar = new QPushButton(M::kCancelar, this);
    pie->addWidget(BotonAceptar);
    pie->addWidget(BotonCancelar);
    l->addLayout(pie);

    connect(BotonAnadir, &QPushButton::clicked, this, &TFormOrdenacion::Anadir);
    connect(BotonAnadirTodos, &QPushButton::clicked, this, &TFormOrdenacion::AnadirTodos);
    connect(BotonQuitar, &QPushButton::clicked, this, &TFormOrdenacion::Quitar);
    connect(BotonQuitarTodos, &QPushButton::clicked, this, &TFormOrdenacion::QuitarTodos);
    connect(BotonSubir, &QPushButton::clicked, this, &TFormOrdenacion::Subir);
    connect(BotonBajar, &QPushButton::clicked, this, &TFormOrdenacion::Bajar);
    // The slots ignore the item the signal carries: a double click has already made its row
    // current, and that is the row they use.
    connect(Disponibles, &QListWidget::itemDoubleClicked, this, &TFormOrdenacion::Anadir);
    connect(OrdenadoPor, &QListWidget::itemDoubleClicked, this, &TFormOrdenacion::Quitar);
    connect(BotonAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BotonCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormOrdenacion::Inicializar(const QStringList &disponibles, const QStringList &ordenadoPor, bool descendente, int fijos)
{
    Disponibles->clear();
    Disponibles->addItems(disponibles);
    OrdenadoPor->clear();
    OrdenadoPor->addItems(ordenadoPor);
    // Keeps the count within the list, since the loop below reads item(i) for each fixed row: 1
    // fixed criterion with an empty list becomes 0.
    m_fijos = qBound(0, fijos, int(ordenadoPor.size()));
    for (int i = 0; i < m_fijos; ++i) {
        // Fixed criteria are shown in bold to set them apart from the movable ones.
        QFont f = OrdenadoPor->item(i)->font();
        f.setBold(true);
        OrdenadoPor->item(i)->setFont(f);
    }
    (descendente ? Desc : Asc)->setChecked(true);
}

QStringList TFormOrdenacion::CamposDisponibles() const { return textos(Disponibles); }
QStringList TFormOrdenacion::CamposOrden() const { return textos(OrdenadoPor); }
bool TFormOrdenacion::Descendente() const { return Desc->isChecked(); }

void TFormOrdenacion::Anadir()
{
    // The row is -1 when the list has no current item.
    const int i = Disponibles->currentRow();
    if (i < 0)
        return;
    // takeItem gives up ownership of the item and addItem takes it, so the item moves without
    // being copied or deleted. It lands after the criteria already chosen.
    OrdenadoPor->addItem(Disponibles->takeItem(i));
}

void TFormOrdenacion::AnadirTodos()
{
    // Taking row 0 each time keeps the fields in their order.
    while (Disponibles->count() > 0)
        OrdenadoPor->addItem(Disponibles->takeItem(0));
}

void TFormOrdenacion::Quitar()
{
    const int i = OrdenadoPor->currentRow();
    // A row can stay current after its selection is cleared, so removal also asks for it to be
    // selected.
    if (i < 0 || !OrdenadoPor->currentItem()->isSelected())
        return;
    // Rows 0 to m_fijos - 1 are fixed; the user is told which criterion cannot go.
    if (i < m_fijos) {
        Aviso(M::kTituloAviso, M::CampoOrdenacionObligatorio(OrdenadoPor->item(i)->text()));
        return;
    }
    Disponibles->addItem(OrdenadoPor->takeItem(i));
}

void TFormOrdenacion::QuitarTodos()
{
    // The row at m_fijos is taken again and again, as the later ones move up into its place. With
    // 5 rows and 2 fixed, row 2 is taken three times and rows 0 and 1 remain.
    while (OrdenadoPor->count() > m_fijos)
        Disponibles->addItem(OrdenadoPor->takeItem(m_fijos));
}

void TFormOrdenacion::Subir()
{
    const int i = OrdenadoPor->currentRow();
    // Never above or onto the fixed criteria.
    if (i <= m_fijos || i >= OrdenadoPor->count())
        return;
    // The item is taken out before insertItem runs; rows above it do not shift, so i - 1 is still
    // the place of its former neighbour.
    OrdenadoPor->insertItem(i - 1, OrdenadoPor->takeItem(i));
    // The moved item stays current, so pressing the button again moves it further.
    OrdenadoPor->setCurrentRow(i - 1);
}

void TFormOrdenacion::Bajar()
{
    const int i = OrdenadoPor->currentRow();
    // The first test also covers -1, no current row; the second stops at the last row.
    if (i < m_fijos || i + 1 >= OrdenadoPor->count())
        return;
    // Taking row i moves the next one up into its place, so i + 1 falls just after it: from A, B,
    // C with i = 0, B and C remain and A goes in at 1, giving B, A, C.
    OrdenadoPor->insertItem(i + 1, OrdenadoPor->takeItem(i));
    OrdenadoPor->setCurrentRow(i + 1);
}
