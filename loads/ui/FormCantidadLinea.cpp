/*
 * Shows one order line and lets the user enter new ordered quantities for it. Cargar() reads the
 * line through m_mant into m_linea and fills the labels and fields; Aceptar() sends the typed text
 * back through the same object and closes the window when the change is accepted. The article can
 * be replaced from here as well, after which the line is loaded again because its data are no
 * longer those on show.
 */
#include "loads/ui/FormCantidadLinea.h"
#include "loads/MensajesMantenimiento.h"
#include "loads/ui/FormCambioArticulo.h"
#include "db/ErroresBD.h"
#include "db/Formatos.h"
#include "ui/common/ControlesEntrada.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The "0" in the mask makes a zero quantity read as 0, not as an empty text.
QString cantidad(double v)
{
    return Formatos::FormatoNumero(QStringLiteral("#,##0.##"), v);
}
}

TFormCantidadLinea::TFormCantidadLinea(TMantenimientoReparto &mant, int IdLinea, QWidget *padre)
    : QDialog(padre), m_mant(mant), m_idLinea(IdLinea)
{
    setWindowTitle(MensajesMantenimiento::TituloCantidad);
    setObjectName(QStringLiteral("FormCantidadLinea"));
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    lbPedido = new QLabel(this);
    lbCliente = new QLabel(this);
    lbLinea = new QLabel(this);
    lbActual = new QLabel(this);
    edNueva1 = new QLineEdit(this);
    edNueva2 = new QLineEdit(this);
    // Marked before ControlesEntrada::Preparar() goes over the window at the end of the
    // constructor.
    for (QLineEdit *e : {edNueva1, edNueva2})
        e->setProperty("decimal", true);
    campos->addRow(QStringLiteral("Pedido"), lbPedido);
    campos->addRow(QStringLiteral("Cliente"), lbCliente);
    campos->addRow(QStringLiteral("Línea"), lbLinea);
    campos->addRow(QStringLiteral("Cantidad actual"), lbActual);
    campos->addRow(QStringLiteral("Nueva cantidad (Unidades)"), edNueva1);
    // Kept as a member because Cargar() hides the caption together with its field.
    m_etiqueta2 = new QLabel(QStringLiteral("Nueva cantidad (Kilos)"), this);
    campos->addRow(m_etiqueta2, edNueva2);
    raiz->addLayout(campos);
    auto *botones = new QHBoxLayout;
    btCambiarArticulo = new QPushButton(MensajesMantenimiento::BotonCambiarArticulo, this);
    btAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    auto *cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    botones->addWidget(btCambiarArticulo);
    botones->addStretch();
    // The article button is already in the row, to the left of the stretch; it takes part in this
    // loop just to lose its auto-default.
    for (QPushButton *b : {btCambiarArticulo, btAceptar, cancelar}) {
        b->setAutoDefault(false);
        if (b != btCambiarArticulo)
            botones->addWidget(b);
    }
    raiz->addLayout(botones);
    // Set before the button can be pressed, and called through the member, so a replacement
    // assigned later is the one that runs.
    CambiarArticulo = [this](int linea) { return TFormCambioArticulo::Cambiar(m_mant, linea, this); };
    connect(btAceptar, &QPushButton::clicked, this, [this] { Proteger([this] { Aceptar(); }); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btCambiarArticulo, &QPushButton::clicked, this, [this] {
        Proteger([this] {
            // The new article comes with the old ordered figures, which the
            // user may then cut.
            if (CambiarArticulo && CambiarArticulo(m_idLinea))
                Cargar();
        });
    });
    ControlesEntrada::Preparar(this);
    // Comes last, as it writes into labels and fields that must exist by then.
    Cargar();
}

// Overwrites whatever was typed in the two quantity fields, which is why it runs on opening and
// after the article was replaced, and not after a refused "Aceptar".
void TFormCantidadLinea::Cargar()
{
    m_linea = m_mant.LeerLineaPedido(m_idLinea);
    const LineaPedidoCantidad &l = m_linea;
    lbPedido->setText(QStringLiteral("%1/%2   Fecha: %3   Entrega: %4")
                          .arg(l.Serie)
                          .arg(l.Numero)
                          .arg(Formatos::TextoFecha(l.FechaPedido), Formatos::TextoFecha(l.FechaEntrega)));
    lbCliente->setText(QStringLiteral("%1 - %2\n%3\n%4").arg(l.CodigoCliente, l.NombreCliente, l.Direccion, l.FormaPago));
    lbLinea->setText(QStringLiteral("%1   %2 - %3   Cajas: %4").arg(l.NumeroLinea).arg(l.CodigoArticulo, l.NombreArticulo, cantidad(l.Cajas)));
    // Kilos are added just for articles kept in two units; with 10 units and 25 kilos the label
    // reads "10   Kilos: 25", otherwise plain "10".
    lbActual->setText(l.DobleStock ? QStringLiteral("%1   Kilos: %2").arg(cantidad(l.Pedida1), cantidad(l.Pedida2)) : cantidad(l.Pedida1));
    // The editable figures use FormatoGeneral() and not the mask of the labels, since this text is
    // handed back as it stands to CambiarCantidadPedida().
    edNueva1->setText(TMantenimientoReparto::FormatoGeneral(l.Pedida1));
    edNueva2->setText(TMantenimientoReparto::FormatoGeneral(l.Pedida2));
    // The field is hidden, not emptied: for a one-unit article Aceptar() still sends the second
    // quantity that was loaded.
    edNueva2->setVisible(l.DobleStock);
    m_etiqueta2->setVisible(l.DobleStock);
}

bool TFormCantidadLinea::Aceptar()
{
    // The texts go over unconverted. On false the window stays open with what the user typed.
    if (!m_mant.CambiarCantidadPedida(m_idLinea, edNueva1->text(), edNueva2->text()))
        return false;
    accept();
    return true;
}
