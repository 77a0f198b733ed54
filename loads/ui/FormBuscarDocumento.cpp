/*
 * Lets the user find one order or delivery note by series and number, and hands the result back to
 * the caller. The constructor builds the form for the document type and wires the signals; leaving
 * the number field runs BuscarDocumento, which fills the labels and keeps the match in
 * m_encontrado. The close button turns that match into Accepted or Rejected. Buscar wraps it all
 * in one modal call.
 */
#include "loads/ui/FormBuscarDocumento.h"
#include "loads/MensajesMantenimiento.h"
#include "core/Dialogos.h"
#include "db/ErroresBD.h"
#include "db/Formatos.h"
#include "ui/common/ControlesEntrada.h"

#include <QComboBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TFormBuscarDocumento::TFormBuscarDocumento(TMantenimientoReparto &mant, const QString &TipoDocumento, QWidget *padre)
    : QDialog(padre), m_mant(mant), m_tipo(TipoDocumento)
{
    // One window serves both types: this flag picks the texts, while m_tipo is what the search
    // itself uses.
    const bool pedido = TipoDocumento == MensajesMantenimiento::Pedido;
    setWindowTitle(pedido ? MensajesMantenimiento::TituloBuscarPedido : MensajesMantenimiento::TituloBuscarAlbaran);
    setObjectName(QStringLiteral("FormBuscarDocumento"));
    auto *raiz = new QVBoxLayout(this);
    auto *subtitulo = new QLabel(pedido ? MensajesMantenimiento::SubtituloBuscarPedido : MensajesMantenimiento::SubtituloBuscarAlbaran, this);
    QFont negrita = subtitulo->font();
    negrita.setBold(true);
    subtitulo->setFont(negrita);
    raiz->addWidget(subtitulo);
    auto *campos = new QFormLayout;
    cbSerie = new QComboBox(this);
    // The series id travels as item data, and BuscarDocumento reads it back from there; the
    // visible text is just for the user.
    for (const TMantenimientoReparto::Serie &s : m_mant.SeriesDocumentos(TipoDocumento))
        cbSerie->addItem(QStringLiteral("%1 - %2 (%3)").arg(s.Codigo, s.Nombre).arg(s.Ejercicio), s.Id);
    edNumero = new QLineEdit(this);
    edNumero->setValidator(new QIntValidator(1, 999999999, edNumero));
    edNumero->setPlaceholderText(pedido ? MensajesMantenimiento::TecleePedido : MensajesMantenimiento::TecleeAlbaran);
    lbCliente = new QLabel(this);
    lbReferencia = new QLabel(this);
    lbImporte = new QLabel(this);
    campos->addRow(QStringLiteral("Serie"), cbSerie);
    campos->addRow(QStringLiteral("Número"), edNumero);
    campos->addRow(new QLabel(pedido ? MensajesMantenimiento::TecleePedido : MensajesMantenimiento::TecleeAlbaran, this));
    campos->addRow(QStringLiteral("Cliente"), lbCliente);
    campos->addRow(QStringLiteral("Referencia"), lbReferencia);
    campos->addRow(QStringLiteral("Importe"), lbImporte);
    raiz->addLayout(campos);
    btCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    // A push button in a QDialog is auto-default, so without this Enter in the number field would
    // also press it and close the window before the user sees the result.
    btCerrar->setAutoDefault(false);
    raiz->addWidget(btCerrar, 0, Qt::AlignRight);
    // The result follows the last search: a match with a positive id gives Accepted, anything else
    // Rejected.
    connect(btCerrar, &QPushButton::clicked, this, [this] { done(m_encontrado.Id > 0 ? QDialog::Accepted : QDialog::Rejected); });
    // Leaving the number with both filled in looks the document up; Enter
    // leaves it for the close button.
    connect(edNumero, &QLineEdit::editingFinished, this, [this] { Proteger([this] { BuscarDocumento(); }); });
    connect(edNumero, &QLineEdit::returnPressed, btCerrar, [this] { btCerrar->setFocus(); });
    // activated fires on a choice by the user, not on changes made by code, so filling the list
    // does not move the focus.
    connect(cbSerie, &QComboBox::activated, edNumero, [this] { edNumero->setFocus(); });
    ControlesEntrada::Preparar(this);
}

void TFormBuscarDocumento::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The series list opens by itself once the window is on screen.
    if (m_abrirLista && cbSerie->count() > 0) {
        // Cleared at once, so showing the window again does not reopen the list.
        m_abrirLista = false;
        // The zero timer delays the popup until control returns to the event loop, after this show
        // event. With cbSerie as context, the call is dropped if the combo is destroyed first.
        QTimer::singleShot(0, cbSerie, [c = cbSerie] { c->showPopup(); });
    }
}

void TFormBuscarDocumento::BuscarDocumento()
{
    // With no series selected this is 0, and an empty number also converts to 0; the test below
    // then returns without searching.
    const int serie = cbSerie->currentIndex() >= 0 ? cbSerie->currentData().toInt() : 0;
    const int numero = edNumero->text().trimmed().toInt();
    if (serie <= 0 || numero <= 0)
        return;
    // Enter and then leaving the field ask once.
    if (m_buscado == qMakePair(serie, numero))
        return;
    // Recorded before the search and the notice, because a notice that takes the focus can make
    // the field finish editing again; the repeated call then stops at the check above. A different
    // series or number searches anew.
    m_buscado = qMakePair(serie, numero);
    // Overwritten by a miss as well, so an earlier match does not survive a later failed search.
    m_encontrado = m_mant.BuscarDocumento(m_tipo, serie, numero);
    if (m_encontrado.Id == 0) {
        lbCliente->clear();
        lbReferencia->clear();
        lbImporte->clear();
        Aviso(windowTitle(), m_tipo == MensajesMantenimiento::Pedido ? MensajesMantenimiento::PedidoNoEncontrado
                                                                      : MensajesMantenimiento::AlbaranNoEncontrado);
        return;
    }
    lbCliente->setText(m_encontrado.Cliente);
    lbReferencia->setText(m_encontrado.Referencia);
    lbImporte->setText(Formatos::FormatoNumero(QStringLiteral("#,##0.00"), m_encontrado.Importe));
}

// The return value of exec() is not used; the answer comes from Resultado(), and
// AccionesDocumentosReparto::Anadir takes zero or less as no document chosen.
int TFormBuscarDocumento::Buscar(TMantenimientoReparto &mant, const QString &TipoDocumento, QWidget *padre)
{
    TFormBuscarDocumento f(mant, TipoDocumento, padre);
    f.exec();
    return f.Resultado();
}
