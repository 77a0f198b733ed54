/*
 * Shows the articles of m_alta.Promocionados in a table and ends the bulk selection in one of two
 * ways. The model belongs to m_alta, so the dialog keeps no list of its own, and the count label
 * follows the model's seleccionCambiada. Aceptar() and reject() both set m_terminado, so m_alta is
 * told of the outcome once.
 */
#include "promotions/ui/FormSeleccionArticulosPromocion.h"
#include "promotions/ui/ControlesPromociones.h"
#include "promotions/MensajesPromociones.h"
#include "db/ErroresBD.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using namespace MensajesPromociones;

TFormSeleccionArticulosPromocion::TFormSeleccionArticulosPromocion(TAltaPromocionesAbiertas &alta,
                                                                   TAltaPromocionesAbiertas::Masiva tipo, QWidget *padre)
    : QDialog(padre), m_alta(alta), m_tipo(tipo)
{
    setWindowTitle(TituloSeleccionArticulos);
    resize(640, 520);
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(m_alta.LineaPromocion(), this));
    const QString unidades = m_alta.LineaUnidades();
    if (!unidades.isEmpty())
        v->addWidget(new QLabel(unidades, this));
    rejilla = new QTableView(this);
    rejilla->setModel(&m_alta.Promocionados);
    rejilla->setColumnHidden(ModeloArticulosPromocion::ColFijo, true);
    rejilla->horizontalHeader()->setSectionResizeMode(ModeloArticulosPromocion::ColNombre, QHeaderView::Stretch);
    rejilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->addWidget(rejilla, 1);
    etSeleccionados = new QLabel(Seleccionados + QString::number(m_alta.Promocionados.Seleccionados()), this);
    v->addWidget(etSeleccionados);
    connect(&m_alta.Promocionados, &ModeloArticulosPromocion::seleccionCambiada, this,
            [this](int n) { etSeleccionados->setText(Seleccionados + QString::number(n)); });
    v->addLayout(BarraNavegador(this, {{QStringLiteral("&Aceptar"), [this] { Aceptar(); }},
                                       {QStringLiteral("&Cancelar"), [this] { reject(); }}}));
}

// The flag goes up before AceptarSeleccionMasiva(), so a reject() arriving during that call or
// after it does not cancel the selection.
void TFormSeleccionArticulosPromocion::Aceptar()
{
    m_terminado = true;
    m_alta.AceptarSeleccionMasiva(m_tipo);
    accept();
}

// Escape, the window's close button and "&Cancelar" all come through here, so this one override
// covers them.
void TFormSeleccionArticulosPromocion::reject()
{
    if (!m_terminado) {
        m_terminado = true;
        m_alta.CancelarSeleccionMasiva();
    }
    QDialog::reject();
}
