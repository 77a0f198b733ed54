/*
 * The dialog shares out the stock of one short article among the order lines waiting for it. It
 * loads those lines into the TIncidenciasCarga it was given and binds the grid straight to that
 * object's table, so typing and the automatic sharing both work on the same data.
 * TMantenimientoReparto receives nothing until Aceptar, which reads the table back into the copy
 * and hands over one row per line. Both objects are held by reference and must outlive the window.
 */
#include "loads/ui/FormReasignarFaltas.h"
#include "loads/IncidenciasCarga.h"
#include "loads/MantenimientoReparto.h"
#include "loads/MensajesMantenimiento.h"
#include "db/ErroresBD.h"
#include "db/Formatos.h"
#include "ui/common/TnxDBGrid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormReasignarFaltas::TFormReasignarFaltas(TMantenimientoReparto &mant, TIncidenciasCarga &faltas, int IdArticulo, QWidget *padre)
    : QDialog(padre), m_mant(mant), m_faltas(faltas)
{
    setWindowTitle(MensajesMantenimiento::TituloReasignar);
    setObjectName(QStringLiteral("FormReasignarFaltas"));
    m_faltas.CargarRxFaltasCargaRepartoPorArticulo(IdArticulo);
    // The summary may be null. The blank one then stands in, and being a local of the constructor
    // it lives as long as the reference to it is used.
    const FaltaResumen *r = m_faltas.ResumenArticulo(IdArticulo);
    const FaltaResumen vacio;
    const FaltaResumen &a = r ? *r : vacio;
    // The first line decides for the whole article whether the second stock counts; with no lines
    // the window shows a single stock.
    const bool doble = !m_faltas.CopiaArticulo().isEmpty() && m_faltas.CopiaArticulo().first().DOBLESTOCK == 1;
    const QString m = QStringLiteral("#,##0.##");

    auto *raiz = new QVBoxLayout(this);
    auto *datos = new QFormLayout;
    lbArticulo = new QLabel(a.CodigoArticulo + QStringLiteral(" / ") + a.NombreArticulo, this);
    lbUnidadesCaja = new QLabel(Formatos::FormatoNumero(m, a.UnidadesCaja), this);
    lbPedido = new QLabel(Formatos::FormatoNumero(m, doble ? a.Cantidad_2 : a.Cantidad_1), this);
    lbStock = new QLabel(Formatos::FormatoNumero(m, doble ? a.StockActual_2 : a.StockActual_1), this);
    datos->addRow(QStringLiteral("Artículo"), lbArticulo);
    datos->addRow(QStringLiteral("Unidades por caja"), lbUnidadesCaja);
    datos->addRow(QStringLiteral("Cantidad pedida"), lbPedido);
    datos->addRow(QStringLiteral("Stock disponible"), lbStock);
    raiz->addLayout(datos);

    rejilla = new TnxDBGrid(this);
    rejilla->setObjectName(QStringLiteral("RejillaReasignar"));
    QList<ColumnaRejilla> columnas = {{QStringLiteral("CODIGOCLIENTE"), 70, QStringLiteral("Cód. Cliente")},
                                      {QStringLiteral("NOMBRECLIENTE"), 200, QStringLiteral("Cliente")},
                                      {QStringLiteral("SERIENUMEROPEDIDO"), 80, QStringLiteral("Pedido")},
                                      {QStringLiteral("NUMEROLINEA"), 60, QStringLiteral("Nº Línea")},
                                      {QStringLiteral("CANTIDADSTOCK1"), 80, QStringLiteral("Unidades")},
                                      {QStringLiteral("CANTIDADALBARANARSTOCK1"), 90, QStringLiteral("A Albaranar")}};
    if (doble) {
        // Position 5 puts Unidades2 right after Unidades (position 4) and moves A Albaranar to 6;
        // the append then lands at 7, so each pair of quantities stays side by side.
        columnas.insert(5, {QStringLiteral("CANTIDADSTOCK2"), 80, QStringLiteral("Unidades2")});
        columnas.append({QStringLiteral("CANTIDADALBARANARSTOCK2"), 90, QStringLiteral("A Albaranar 2")});
    }
    rejilla->setColumnas(columnas);
    rejilla->setDataSource(&m_faltas.RxIncidenciasCargaDetalladoPorArticulo);
    raiz->addWidget(rejilla, 1);

    auto *botones = new QHBoxLayout;
    btAutomatico = new QPushButton(MensajesMantenimiento::BotonRepartoAutomatico, this);
    btAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    auto *cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    botones->addWidget(btAutomatico);
    botones->addStretch();
    botones->addWidget(btAceptar);
    botones->addWidget(cancelar);
    // Enter pressed while quantities are being typed must not press one of these buttons.
    for (QPushButton *b : {btAutomatico, btAceptar, cancelar})
        b->setAutoDefault(false);
    raiz->addLayout(botones);
    connect(btAutomatico, &QPushButton::clicked, this, [this] { Proteger([this] { RepartoAutomatico(); }); });
    connect(btAceptar, &QPushButton::clicked, this, [this] { Proteger([this] { Aceptar(); }); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(760, 420);
}

void TFormReasignarFaltas::RepartoAutomatico()
{
    m_faltas.RepartoAutomatico();
}

void TFormReasignarFaltas::Aceptar()
{
    // What the user typed is in the grid's table, while the loop below reads the copy; without
    // this step the old quantities would be sent.
    m_faltas.LeerCopiaDeTabla();
    QVector<FilaReasignacion> filas;
    for (const FaltaDetalle &d : m_faltas.CopiaArticulo())
        filas.append({d.IDLINEASPEDIDOVENTA, d.IDPEDIDOSVENTA, d.CANTIDADSTOCK1, d.CANTIDADSTOCK2, d.CANTIDADALBARANARSTOCK1,
                      d.CANTIDADALBARANARSTOCK2});
    // If this throws, accept() is not reached and the window stays open with the quantities
    // entered.
    m_mant.AceptarReasignacion(filas);
    accept();
}

bool TFormReasignarFaltas::Reasignar(TMantenimientoReparto &mant, TIncidenciasCarga &faltas, int IdArticulo, QWidget *padre)
{
    TFormReasignarFaltas f(mant, faltas, IdArticulo, padre);
    return f.exec() == QDialog::Accepted;
}
