/*
 * Shows one day of a warehouse's movement in a grid and passes the user's actions on to
 * TMovimientoDiarioAlmacen. The window owns the TDatosAlmacen that the grid, the header and m_mov
 * all share, so a change made through m_mov is what the header then reads. Actions that depend on
 * the rows being up to date first save the pending edit and stop if that fails; those that may
 * change the day or its rows end in MostrarCabecera(). Inicializar() must run after construction
 * and before exec(), because the constructor only builds the widgets. The delegate styles each
 * cell from the values of its row.
 */
#include "warehouse/ui/FormMovimientoDiarioAlmacen.h"
#include "warehouse/MensajesAlmacen.h"
#include "warehouse/ui/DialogosMovimientoDiario.h"
#include "warehouse/ui/ListadoMovimientoDiario.h"
#include "core/RegistroVentanas.h"
#include "db/Datos.h"
#include "db/ErroresBD.h"
#include "db/ModeloConjuntoDatos.h"
#include "ui/common/ExportarExcel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace MensajesAlmacen;

// ------------------------------------------------------------------ delegate

DelegadoMovimientoDiario::DelegadoMovimientoDiario(TnxDBGrid *rejilla) : DelegadoRejilla(rejilla), m_rejilla(rejilla) {}

// Gives callers the style a cell is painted with, by running the same protected initStyleOption
// that painting uses.
QStyleOptionViewItem DelegadoMovimientoDiario::Estilo(const QModelIndex &i) const
{
    QStyleOptionViewItem o;
    o.initFrom(m_rejilla);
    initStyleOption(&o, i);
    return o;
}

void DelegadoMovimientoDiario::initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const
{
    // The base class fills the option first, so the changes below override its font, colour and
    // text.
    DelegadoRejilla::initStyleOption(o, i);
    const ModeloConjuntoDatos *m = m_rejilla->Modelo();
    const TnxConjuntoDatos *d = m ? m->conjunto() : nullptr;
    // With no model, or with a closed dataset, there are no values to read and the base style
    // stands.
    if (!d || !d->Activo())
        return;
    const int campo = m->campoDeColumna(i.column());
    if (campo < 0)
        return;
    const QString nombre = d->NombreCampo(campo);
    // Only the text drawn is cleared; the stored value stays 0. Columns that EsCantidad does not
    // recognise still show their zeros.
    if (TDatosAlmacen::EsCantidad(nombre) && d->Doble(i.row(), campo) == 0)
        o->text.clear();
    // A field absent from the dataset gives a negative index, and the row then counts as
    // unconfirmed or unlinked instead of being read out of range.
    const int cConfirmado = d->IndiceCampo(QStringLiteral("ARTICULOCONFIRMADOSN_MDA"));
    const int cMovimiento = d->IndiceCampo(QStringLiteral("ID_MOVIMIENTOALMACEN_MDA"));
    const bool confirmada = cConfirmado >= 0 && d->Valor(i.row(), cConfirmado).toInt() == 1;
    const bool ligada = cMovimiento >= 0 && !d->EsNulo(i.row(), cMovimiento);
    // Tested before the confirmed state, so the day stays bold red even on a confirmed row.
    if (nombre == QLatin1String("DIAMOVIMIENTO")) {
        o->font.setBold(true);
        o->palette.setColor(QPalette::Text, Qt::red);
    } else if (confirmada) {
        o->font.setItalic(true);
        // Bold follows the link to a warehouse movement: a confirmed row with
        // ID_MOVIMIENTOALMACEN_MDA set is bold italic, one where it is null is only italic. On an
        // unconfirmed row the link changes nothing.
        o->font.setBold(ligada);
        o->palette.setColor(QPalette::Text, Qt::gray);
    } else {
        o->palette.setColor(QPalette::Text, QColor(0x2A, 0x2A, 0x2A));
    }
}

// ------------------------------------------------------------------ window

TFormMovimientoDiarioAlmacen::TFormMovimientoDiarioAlmacen(TDatos &datos, QWidget *padre)
    : QDialog(padre), m_datos(std::make_unique<TDatosAlmacen>(datos)),
      m_mov(std::make_unique<TMovimientoDiarioAlmacen>(*m_datos))
{
    // m_mov holds a reference to *m_datos, so m_datos must stay declared before it in the class:
    // members are built in that order and destroyed in reverse.
    construir();
}

// Child widgets are deleted by the QWidget base destructor, which runs after this class's own
// members are gone. Without the detachment the grid would outlive the dataset it points to.
TFormMovimientoDiarioAlmacen::~TFormMovimientoDiarioAlmacen()
{
    // The grid lets go of the dataset before the data module goes.
    if (rejilla)
        rejilla->setDataSource(nullptr);
}

void TFormMovimientoDiarioAlmacen::construir()
{
    setWindowTitle(CaptionVentana);
    setObjectName(QStringLiteral("FormMovimientoDiarioAlmacen"));
    resize(1200, 700);
    auto *raiz = new QVBoxLayout(this);
    auto *titulo = new QLabel(TituloVentana, this);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt"));
    raiz->addWidget(titulo);

    // Header: warehouse, date, month.
    auto *cab = new QHBoxLayout;
    lbAlmacen = new QLabel(this);
    lbFecha = new QLabel(this);
    lbMes = new QLabel(this);
    for (QLabel *l : {lbAlmacen, lbFecha, lbMes})
        l->setStyleSheet(QStringLiteral("font-weight: bold"));
    cab->addWidget(new QLabel(Almacen + QLatin1Char(':'), this));
    cab->addWidget(lbAlmacen);
    cab->addSpacing(20);
    cab->addWidget(new QLabel(MensajesAlmacen::Fecha + QLatin1Char(':'), this));
    cab->addWidget(lbFecha);
    cab->addSpacing(20);
    cab->addWidget(lbMes);
    cab->addStretch(1);
    raiz->addLayout(cab);

    // Navigator and buttons.
    auto *barra = new QHBoxLayout;
    auto boton = [this](const QString &texto, const QString &ayuda) {
        auto *b = new QToolButton(this);
        b->setText(texto);
        b->setToolTip(ayuda);
        return b;
    };
    btPrimero = boton(QStringLiteral("|<"), QStringLiteral("Primero"));
    btAnterior = boton(QStringLiteral("<"), QStringLiteral("Anterior"));
    btSiguiente = boton(QStringLiteral(">"), QStringLiteral("Siguiente"));
    btUltimo = boton(QStringLiteral(">|"), QStringLiteral("Último"));
    btEliminar = boton(QStringLiteral("-"), MensajesAlmacen::EliminarRegistro);
    lbPosicion = new QLabel(this);
    for (QToolButton *b : {btPrimero, btAnterior, btSiguiente, btUltimo, btEliminar})
        barra->addWidget(b);
    barra->addWidget(lbPosicion);
    barra->addSpacing(20);
    auto pulsador = [this](const QString &texto, const QString &ayuda) {
        auto *b = new QPushButton(texto, this);
        b->setToolTip(ayuda);
        // Push buttons in a QDialog are auto-default, so Enter in the window could otherwise press
        // one of them.
        b->setAutoDefault(false);
        return b;
    };
    btGenerar = pulsador(MensajesAlmacen::GenerarNuevo, AyudaGenerarNuevo);
    btBuscar = pulsador(MensajesAlmacen::Buscar, AyudaBuscar);
    btSeleccionar = pulsador(MensajesAlmacen::Seleccionar, AyudaSeleccionar);
    btConfirmar = pulsador(MensajesAlmacen::ConfirmarAjuste, MensajesAlmacen::ConfirmarAjuste);
    btListado = pulsador(MensajesAlmacen::Listado, MensajesAlmacen::Listado);
    btExcel = pulsador(MensajesAlmacen::Excel, MensajesAlmacen::Excel);
    for (QPushButton *b : {btGenerar, btBuscar, btSeleccionar, btConfirmar, btListado, btExcel})
        barra->addWidget(b);
    barra->addStretch(1);
    raiz->addLayout(barra);

    // The waiting panel while a day is generated.
    auto *espera = new QHBoxLayout;
    lbEspera = new QLabel(CargandoDatos, this);
    pbEspera = new QProgressBar(this);
    // A range of 0 to 0 makes the bar a busy indicator, since the generation reports no progress.
    pbEspera->setRange(0, 0);
    espera->addWidget(lbEspera);
    espera->addWidget(pbEspera, 1);
    raiz->addLayout(espera);
    // Both stay hidden until esperando(true).
    lbEspera->hide();
    pbEspera->hide();

    rejilla = new TnxDBGrid(this);
    rejilla->setObjectName(QStringLiteral("RejillaMovimientoDiario"));
    // The view does not take ownership of a delegate, so the grid is also made its parent. It must
    // be set before the closeEditor connection below, which is made on the delegate installed at
    // that moment.
    rejilla->setItemDelegate(new DelegadoMovimientoDiario(rejilla));
    rejilla->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    rejilla->horizontalHeader()->setMinimumHeight(40);
    rejilla->setDataSource(&m_datos->tMovimientoDiarioAlmacen);
    QList<ColumnaRejilla> columnas;
    for (const ColumnaMovimiento &c : TDatosAlmacen::ColumnasRejilla()) {
        QString t = c.Caption;
        // A '~' in a caption marks a line break: "A~B" is shown as two lines, for which the
        // header's minimum height leaves room.
        t.replace(QLatin1Char('~'), QLatin1Char('\n'));
        // Names get 220 pixels, remarks 200, the day 60 and the remaining columns 96.
        const int ancho = c.Campo == QLatin1String("NOMBREARTICULO") || c.Campo == QLatin1String("NOMBREFAMILIA") ? 220
            : c.Campo == QLatin1String("OBSERVACIONES_MDA")                                                   ? 200
            : c.Campo == QLatin1String("DIAMOVIMIENTO")                                                       ? 60
                                                                                                              : 96;
        columnas.append({c.Campo, ancho, t});
    }
    rejilla->setColumnas(columnas);
    raiz->addWidget(rejilla, 1);

    // A changed cell is saved at once: the row is posted, which derives its
    // adjustment and resulting stock, and committed.
    connect(rejilla->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        // The zero timer puts the save off until control is back in the event loop, so the view
        // has finished closing the editor before the row is posted. The model is tested when the
        // timer fires, as the grid may have lost it by then.
        QTimer::singleShot(0, this, [this] {
            if (rejilla->Modelo())
                rejilla->Modelo()->Grabar();
        });
    });
    connect(btPrimero, &QToolButton::clicked, this, [this] { Proteger([this] { IrA(0); }); });
    // The target row is worked out at the click, from the list's current row. MostrarCabecera()
    // disables the button on the first row, so the result does not fall below 0.
    connect(btAnterior, &QToolButton::clicked, this,
            [this] { Proteger([this] { IrA(m_datos->RxMovimientosDiarios.FilaActual() - 1); }); });
    connect(btSiguiente, &QToolButton::clicked, this,
            [this] { Proteger([this] { IrA(m_datos->RxMovimientosDiarios.FilaActual() + 1); }); });
    // The row count is read at each click, so days added or deleted since the window opened are
    // taken into account.
    connect(btUltimo, &QToolButton::clicked, this,
            [this] { Proteger([this] { IrA(m_datos->RxMovimientosDiarios.NumFilas() - 1); }); });
    connect(btEliminar, &QToolButton::clicked, this, [this] { Proteger([this] { EliminarRegistro(); }); });
    connect(btGenerar, &QPushButton::clicked, this, [this] { Proteger([this] { GenerarNuevo(); }); });
    connect(btBuscar, &QPushButton::clicked, this, [this] { Proteger([this] { Buscar(); }); });
    connect(btSeleccionar, &QPushButton::clicked, this, [this] { Proteger([this] { Seleccionar(); }); });
    connect(btConfirmar, &QPushButton::clicked, this, [this] { Proteger([this] { ConfirmarAjuste(); }); });
    connect(btListado, &QPushButton::clicked, this, [this] { Proteger([this] { Listado(); }); });
    connect(btExcel, &QPushButton::clicked, this, [this] { Proteger([this] { Excel(); }); });
}

// Abrir() comes first because the header is read from the data it loads.
void TFormMovimientoDiarioAlmacen::Inicializar()
{
    m_mov->Abrir();
    MostrarCabecera();
}

// Rebuilds the header and the button states from the shared data alone, so it can be called after
// any action, whether that succeeded, was refused or changed nothing.
void TFormMovimientoDiarioAlmacen::MostrarCabecera()
{
    const TDatosAlmacen &d = *m_datos;
    lbAlmacen->setText(d.CodigoAlmacen + QStringLiteral(" - ") + d.NombreAlmacen);
    lbFecha->setText(m_mov->FechaMostrada().toString(QStringLiteral("dd/MM/yyyy")));
    lbMes->setText(m_mov->TextoMes());
    const int fila = d.RxMovimientosDiarios.FilaActual(), filas = d.RxMovimientosDiarios.NumFilas();
    // Rows count from 0 and the label from 1: row 4 of 10 reads "5 / 10". An empty list leaves the
    // label blank.
    lbPosicion->setText(filas > 0 ? QStringLiteral("%1 / %2").arg(fila + 1).arg(filas) : QString());
    btPrimero->setEnabled(fila > 0);
    btAnterior->setEnabled(fila > 0);
    // With 10 days this holds for rows 0 to 8. With none, filas - 1 is -1 and both forward buttons
    // are disabled.
    btSiguiente->setEnabled(fila >= 0 && fila < filas - 1);
    btUltimo->setEnabled(fila >= 0 && fila < filas - 1);
    btEliminar->setEnabled(filas > 0);
    // Confirming depends on the rows in the grid, while deleting depends on the list of days; a
    // listed day whose grid is empty can be deleted but not confirmed.
    btConfirmar->setEnabled(!d.tMovimientoDiarioAlmacen.Vacio());
}

// The pending edit is saved before the day changes. If Grabar() returns false the move is dropped,
// and the window stays on the row with that edit.
void TFormMovimientoDiarioAlmacen::IrA(int fila)
{
    if (rejilla->Modelo() && !rejilla->Modelo()->Grabar())
        return;
    m_mov->IrADia(fila);
    MostrarCabecera();
}

void TFormMovimientoDiarioAlmacen::esperando(bool si)
{
    lbEspera->setVisible(si);
    pbEspera->setVisible(si);
    // The generation runs in this same thread, so without processing events here the panel would
    // not be painted until the work was over. Hiding needs no such step, as the event loop resumes
    // soon after.
    if (si)
        QApplication::processEvents();
}

void TFormMovimientoDiarioAlmacen::GenerarNuevo()
{
    // The true argument opens the dialog in its generating form, proposing the day after the one
    // shown: from the last day of a month, the first of the next.
    TFormSeleccionMovimientoDiario f(*m_datos, true, m_datos->CodigoAlmacen, m_mov->FechaPropuestaNueva(), this);
    if (f.exec() != QDialog::Accepted)
        return;
    // The dialog is closed but still alive, so its fields can be read here. The result is not
    // needed, since the header is rebuilt either way.
    m_mov->GenerarNuevo(f.CodigoAlmacen(), f.Fecha(), f.Filtros(), [this](bool si) { esperando(si); });
    MostrarCabecera();
}

void TFormMovimientoDiarioAlmacen::Buscar()
{
    TFormBuscarMovimientoDiario f(*m_datos, m_datos->CodigoAlmacen, m_mov->FechaMostrada(), this);
    if (f.exec() != QDialog::Accepted)
        return;
    // Whether or not the day is found, the header is refreshed from whatever day is then current.
    m_mov->BuscarDia(f.CodigoAlmacen(), f.Fecha());
    MostrarCabecera();
}

void TFormMovimientoDiarioAlmacen::Seleccionar()
{
    // The false argument leaves the routes box enabled, so a range of routes can be chosen here,
    // unlike when generating.
    TFormSeleccionMovimientoDiario f(*m_datos, false, m_datos->CodigoAlmacen, m_mov->FechaMostrada(), this);
    if (f.exec() != QDialog::Accepted)
        return;
    m_mov->Seleccionar(f.CodigoAlmacen(), f.Fecha(), f.Filtros());
    MostrarCabecera();
}

void TFormMovimientoDiarioAlmacen::EliminarRegistro()
{
    // The question and the refusals are EliminarDia()'s own, so no dialog is opened here.
    m_mov->EliminarDia();
    MostrarCabecera();
}

void TFormMovimientoDiarioAlmacen::ConfirmarAjuste()
{
    // The button is already disabled in this case, but the method is public and can be called
    // directly.
    if (m_datos->tMovimientoDiarioAlmacen.Vacio())
        return;
    // An edit still open would be missing from the confirmation, so it is saved first, and a
    // failed save stops the whole step.
    if (rejilla->Modelo() && !rejilla->Modelo()->Grabar())
        return;
    // The callbacks hold a plain pointer, which is enough because the dialog is local and ends
    // before m_mov does.
    TMovimientoDiarioAlmacen *mov = m_mov.get();
    TFormSerieParteAlmacen serie(
        *m_datos,
        [mov](int id, const QString &codigo, const QString &almacen, const QString &ref, const QString &notas,
              const QDateTime &fecha) { return mov->AceptarSerie(id, codigo, almacen, ref, notas, fecha); },
        [mov] { mov->CancelarSerie(); }, this);
    if (serie.exec() != QDialog::Accepted)
        return;
    // Reached only after AceptarSerie() returned true, so the series, warehouse and notes that it
    // keeps are already in place.
    m_mov->Confirmar();
    MostrarCabecera();
}

void TFormMovimientoDiarioAlmacen::Listado()
{
    // The report is built from the dataset, not from what the cells show, so an edit in progress
    // must be saved first.
    if (rejilla->Modelo() && !rejilla->Modelo()->Grabar())
        return;
    ListadoMovimientoDiario::Previsualizar(*m_datos, m_datos->datos().UsuarioConectado(), this);
}

void TFormMovimientoDiarioAlmacen::Excel()
{
    // Saved first so that the exported grid includes the last cell edited.
    if (rejilla->Modelo() && !rejilla->Modelo()->Grabar())
        return;
    ExportarExcel(rejilla);
}

void RegistrarFormMovimientoDiarioAlmacen()
{
    // Only the opening function is registered here. Each opening builds a new window on the stack,
    // so it loads the days afresh and frees its data on closing. If Inicializar() throws, exec()
    // is not reached and no window appears.
    RegistroVentanas::RegistrarTile(ClavesVentana::MovimientoDiarioAlmacen, [] {
        Proteger([] {
            TFormMovimientoDiarioAlmacen f(::Datos(), QApplication::activeWindow());
            f.Inicializar();
            f.exec();
        });
    });
}
