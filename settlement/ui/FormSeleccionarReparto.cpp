/*
 * Offers the loads that can be settled in a grid and keeps the id of the one chosen. The
 * constructor reads them once into an in-memory list, which the grid shows, so the rows do not
 * change while the window is open. The grid's own choice callback and the accept button both end
 * in Aceptar(), which stores the id and closes. Closing any other way leaves the id at 0, which
 * callers read as no choice.
 */
#include "settlement/ui/FormSeleccionarReparto.h"
#include "settlement/DatosLiquidaciones.h"
#include "settlement/ui/ColumnasLiquidacion.h"
#include "db/ErroresBD.h"
#include "db/TnxCampo.h"
#include "ui/common/TnxDBGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

TFormSeleccionarReparto::TFormSeleccionarReparto(TDatosLiquidaciones &datos, QWidget *padre)
    : QDialog(padre), m_lista(QStringLiteral("RxRepartosLiquidacion"))
{
    setWindowTitle(QStringLiteral("Seleccionar Reparto"));
    setObjectName(QStringLiteral("FormSeleccionarReparto"));
    // The order of these definitions matters: the rows below are filled by position, and Aceptar()
    // reads the id from field 0.
    m_lista.DefinirCampo(QStringLiteral("IDREPARTOSCABECERA"), TipoCampo::Entero32);
    m_lista.DefinirCampo(QStringLiteral("FECHA"), TipoCampo::FechaHora);
    m_lista.DefinirCampo(QStringLiteral("ESTADO"), TipoCampo::Texto);
    m_lista.DefinirCampo(QStringLiteral("CONDUCTOR"), TipoCampo::Texto);
    m_lista.DefinirCampo(QStringLiteral("RUTA"), TipoCampo::Texto);
    m_lista.DefinirCampo(QStringLiteral("ALBARANES"), TipoCampo::Entero32);
    m_lista.AntesDeAbrir = [](TnxConjuntoDatos &d) {
        d.SetnxCampo(QStringLiteral("FECHA"), TipoVisualizacion::Fecha, -1, QString(), 0, 0, false, QString(), QString(), true);
    };
    m_lista.Abrir();
    Proteger([&] {
        for (const FilaRepartoLiquidacion &r : datos.RepartosLiquidables()) {
            m_lista.Append();
            // An invalid date goes in as a null value. State 2 is shown as settled and every other
            // state as loaded on the truck.
            const QVariantList v{r.Id, r.Fecha.isValid() ? QVariant(r.Fecha) : QVariant(),
                                 r.Estado == 2 ? QStringLiteral("Reparto Liquidado") : QStringLiteral("Cargado en el Camión"),
                                 r.Conductor, r.Ruta, r.Albaranes};
            for (int c = 0; c < v.size(); ++c)
                m_lista.SetValor(c, v.at(c));
            m_lista.Post();
        }
    });

    auto *raiz = new QVBoxLayout(this);
    rejilla = ColumnasLiquidacion::RejillaEleccion(this, QStringLiteral("RejillaRepartos"), m_lista,
                                                   {{QStringLiteral("IDREPARTOSCABECERA"), 80, QStringLiteral("Reparto")},
                                                    {QStringLiteral("FECHA"), 90, QStringLiteral("Fecha")},
                                                    {QStringLiteral("ESTADO"), 150, QStringLiteral("Estado")},
                                                    {QStringLiteral("CONDUCTOR"), 160, QStringLiteral("Conductor")},
                                                    {QStringLiteral("RUTA"), 160, QStringLiteral("Ruta")},
                                                    {QStringLiteral("ALBARANES"), 80, QStringLiteral("Albaranes")}},
                                                   [this] { Aceptar(); });
    raiz->addWidget(rejilla, 1);
    auto *botones = new QHBoxLayout;
    auto *aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    auto *cerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    botones->addStretch();
    botones->addWidget(aceptar);
    botones->addWidget(cerrar);
    raiz->addLayout(botones);
    connect(aceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    // Starts on the first load, so accepting at once has a row to take.
    if (!m_lista.Vacio())
        rejilla->setCurrentIndex(rejilla->model()->index(0, 0));
    resize(760, 420);
}

void TFormSeleccionarReparto::Aceptar()
{
    // With no loads there is nothing to choose: the window stays open and the id stays 0.
    if (m_lista.Vacio())
        return;
    // Without a current cell the first row is taken.
    const int fila = rejilla->currentIndex().isValid() ? rejilla->currentIndex().row() : 0;
    m_elegido = m_lista.Valor(fila, 0).toInt();
    accept();
}
