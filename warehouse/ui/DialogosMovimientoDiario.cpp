/*
 * Builds the modal dialogs that ask for a warehouse and day, for listing filters, or for the
 * series of an adjustment part, and turns what the widgets hold into plain values. The lists of
 * codes are read from TDatosAlmacen while a dialog is being constructed. CrearListaCodigos and
 * CodigoElegido are a pair: the first stores the code behind each row, the second gets it back
 * from the text on show. TFormDiaAlmacen lays out the shared fields, the derived dialogs add
 * theirs, and terminar() closes the layout. Accepting runs a check first, and the dialog closes
 * only when that check returns true.
 */
#include "warehouse/ui/DialogosMovimientoDiario.h"
#include "warehouse/MensajesAlmacen.h"
#include "warehouse/MovimientoDiarioAlmacen.h"
#include "core/Reloj.h"
#include "db/ErroresBD.h"
#include "ui/common/ControlesEntrada.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

using namespace MensajesAlmacen;

// Each row keeps its code under Qt::UserRole and its id under Qt::UserRole + 1. Row 0 is blank, so
// index 0 means that nothing has been picked, and both elegirCodigo and the series dialog rely on
// that.
QComboBox *CrearListaCodigos(const QVector<OpcionCodigo> &opciones, QWidget *padre)
{
    auto *c = new QComboBox(padre);
    c->setEditable(true);
    // Without NoInsert, pressing Enter on typed text would add it as a row with no code behind it,
    // and CodigoElegido would then match that row and return an empty code.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItem(QString(), QString());
    for (const OpcionCodigo &o : opciones) {
        c->addItem(o.Codigo + QStringLiteral(" - ") + o.Nombre, o.Codigo);
        c->setItemData(c->count() - 1, o.Id, Qt::UserRole + 1);
    }
    c->setCurrentIndex(0);
    c->setMinimumWidth(220);
    return c;
}

// What is typed is a code, or a code picked from the list ("CEN - Almacén central").
QString CodigoElegido(const QComboBox *c)
{
    const QString texto = c->currentText().trimmed();
    // A full match with a row comes first, so a code that itself contains " - " is returned whole
    // from the row's data instead of being cut.
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i) == texto)
            return c->itemData(i).toString();
    // Text that matches no row is cut at the first " - ": "CEN - Alm" gives "CEN", and "XYZ" stays
    // "XYZ". The result may therefore be a code that is not in the list.
    return texto.section(QStringLiteral(" - "), 0, 0).trimmed();
}

namespace {
// Selects the first row that carries the code. An empty code finds the blank row 0, and a code
// that is not in the list is left as typed text, so CodigoElegido still returns it.
void elegirCodigo(QComboBox *c, const QString &codigo)
{
    for (int i = 0; i < c->count(); ++i)
        if (c->itemData(i).toString() == codigo) {
            c->setCurrentIndex(i);
            return;
        }
    c->setEditText(codigo);
}

// An invalid date is replaced by today, so the editor starts on a real day.
QDateEdit *crearFecha(const QDate &d, QWidget *padre)
{
    auto *e = new QDateEdit(d.isValid() ? d : Reloj::hoy(), padre);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    return e;
}

// The completer only suggests codes. Any other text can still be typed, and it is not checked
// here.
QLineEdit *crearCodigo(const QVector<OpcionCodigo> &opciones, QWidget *padre)
{
    auto *e = new QLineEdit(padre);
    QStringList codigos;
    for (const OpcionCodigo &o : opciones)
        codigos << o.Codigo;
    auto *completar = new QCompleter(codigos, e);
    completar->setCaseSensitivity(Qt::CaseInsensitive);
    e->setCompleter(completar);
    return e;
}

// Hands the two buttons back through the reference parameters, unconnected. The layout returned
// has no parent yet, so the caller must add it to its own.
QHBoxLayout *botonesAceptarCancelar(QDialog *d, QPushButton *&aceptar, QPushButton *&cancelar, const QString &textoAceptar)
{
    auto *b = new QHBoxLayout;
    aceptar = new QPushButton(textoAceptar, d);
    cancelar = new QPushButton(Cancelar, d);
    aceptar->setDefault(true);
    b->addStretch(1);
    b->addWidget(aceptar);
    b->addWidget(cancelar);
    return b;
}
}

// ------------------------------------------------------------------ warehouse and day

TFormDiaAlmacen::TFormDiaAlmacen(TDatosAlmacen &datos, const QString &codigoAlmacen, const QDate &fecha,
                                 const QString &etiquetaFecha, QWidget *padre)
    : QDialog(padre)
{
    // Kept as a member so that derived constructors can add their fields between this form and the
    // buttons.
    m_raiz = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    cbAlmacen = CrearListaCodigos(datos.Almacenes(), this);
    elegirCodigo(cbAlmacen, codigoAlmacen);
    edFecha = crearFecha(fecha, this);
    form->addRow(Almacen, cbAlmacen);
    form->addRow(etiquetaFecha, edFecha);
    m_raiz->addLayout(form);
}

// Must be the last call of a derived constructor: the buttons go below whatever the layout already
// holds, and ControlesEntrada::Preparar runs with the fields in place.
void TFormDiaAlmacen::terminar()
{
    m_raiz->addLayout(botonesAceptarCancelar(this, btAceptar, btCancelar, MensajesAlmacen::Aceptar));
    connect(btAceptar, &QPushButton::clicked, this, [this] { Proteger([this] { Aceptar(); }); });
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    ControlesEntrada::Preparar(this);
}

QString TFormDiaAlmacen::CodigoAlmacen() const { return CodigoElegido(cbAlmacen); }
QDate TFormDiaAlmacen::Fecha() const { return edFecha->date(); }

// The check is static, so the dialog needs no TMovimientoDiarioAlmacen of its own. When it returns
// false nothing is closed and the values entered remain.
void TFormDiaAlmacen::Aceptar()
{
    if (TMovimientoDiarioAlmacen::ComprobarBusqueda(CodigoAlmacen(), Fecha()))
        accept();
}

// ------------------------------------------------------------------ selection

TFormSeleccionMovimientoDiario::TFormSeleccionMovimientoDiario(TDatosAlmacen &datos, bool generar, const QString &codigoAlmacen,
                                                               const QDate &fecha, QWidget *padre)
    : TFormDiaAlmacen(datos, codigoAlmacen, fecha, MensajesAlmacen::Fecha, padre)
{
    setWindowTitle(generar ? TituloGenerar : TituloSeleccion);
    auto *rejilla = new QGridLayout;
    rejilla->addWidget(new QLabel(Desde, this), 0, 1);
    rejilla->addWidget(new QLabel(Hasta, this), 0, 2);
    // Each list is read once and shared by the "from" and "to" editors of its pair.
    const QVector<OpcionCodigo> articulos = datos.Articulos(), familias = datos.Familias(), rutas = datos.Rutas();
    edArticuloDesde = crearCodigo(articulos, this);
    edArticuloHasta = crearCodigo(articulos, this);
    edFamiliaDesde = crearCodigo(familias, this);
    edFamiliaHasta = crearCodigo(familias, this);
    edRutaDesde = crearCodigo(rutas, this);
    edRutaHasta = crearCodigo(rutas, this);
    chkArticulos = new QCheckBox(Todos, this);
    chkFamilias = new QCheckBox(Todas, this);
    chkRutas = new QCheckBox(Todas, this);
    const struct { const QString &t; QLineEdit *d, *h; QCheckBox *c; } filas[] = {
        {Articulo, edArticuloDesde, edArticuloHasta, chkArticulos},
        {Familia, edFamiliaDesde, edFamiliaHasta, chkFamilias},
        {Ruta, edRutaDesde, edRutaHasta, chkRutas},
    };
    // Row 0 holds the two headings, so the three filters take rows 1 to 3.
    int r = 1;
    for (const auto &f : filas) {
        rejilla->addWidget(new QLabel(f.t, this), r, 0);
        rejilla->addWidget(f.d, r, 1);
        rejilla->addWidget(f.h, r, 2);
        rejilla->addWidget(f.c, r, 3);
        ControlesEntrada::EnlazarDesdeHasta(f.d, f.h);
        // The boxes start checked, so a dialog accepted untouched gives filters without ranges.
        f.c->setChecked(true);
        EnlazarTodos(f.c, {f.d, f.h});
        ++r;
    }
    // A new day is made for every route.
    if (generar)
        chkRutas->setEnabled(false);
    // Added before terminar() so that the filters stay above the buttons.
    m_raiz->addLayout(rejilla);
    terminar();
}

// A range is copied only when its box is unchecked; otherwise its limits keep their defaults,
// whatever the editors hold. When generating, the routes box is checked and disabled, so
// RutasTodas comes back true.
FiltrosMovimientoDiario TFormSeleccionMovimientoDiario::Filtros() const
{
    FiltrosMovimientoDiario f;
    f.ArticulosTodos = chkArticulos->isChecked();
    f.FamiliasTodas = chkFamilias->isChecked();
    f.RutasTodas = chkRutas->isChecked();
    if (!f.ArticulosTodos) {
        f.ArticuloDesde = edArticuloDesde->text().trimmed();
        f.ArticuloHasta = edArticuloHasta->text().trimmed();
    }
    if (!f.FamiliasTodas) {
        f.FamiliaDesde = edFamiliaDesde->text().trimmed();
        f.FamiliaHasta = edFamiliaHasta->text().trimmed();
    }
    if (!f.RutasTodas) {
        f.RutaDesde = edRutaDesde->text().trimmed();
        f.RutaHasta = edRutaHasta->text().trimmed();
    }
    return f;
}

// ------------------------------------------------------------------ search

TFormBuscarMovimientoDiario::TFormBuscarMovimientoDiario(TDatosAlmacen &datos, const QString &codigoAlmacen, const QDate &fecha,
                                                         QWidget *padre)
    : TFormDiaAlmacen(datos, codigoAlmacen, fecha, FechaMov, padre)
{
    setWindowTitle(TituloBuscar);
    terminar();
}

// ------------------------------------------------------------------ series

TFormSerieParteAlmacen::TFormSerieParteAlmacen(TDatosAlmacen &datos, FuncionAceptar aceptar, std::function<void()> cancelar,
                                               QWidget *padre)
    : QDialog(padre), m_series(datos.SeriesPartes()), m_aceptar(std::move(aceptar)), m_cancelar(std::move(cancelar))
{
    setWindowTitle(TituloSerie);
    auto *raiz = new QVBoxLayout(this);
    auto *panel = new QGroupBox(PanelParte, this);
    auto *form = new QFormLayout(panel);
    form->addRow(new QLabel(TipoMovimiento, panel), new QLabel(AusteInventario, panel));
    // Filled from m_series, the same list that Aceptar searches, so the ids in the rows and in the
    // search agree.
    cbSerie = CrearListaCodigos(m_series, panel);
    elegirCodigo(cbSerie, datos.CodigoSerie);
    edReferencia = new QLineEdit(datos.Referencia, panel);
    edReferencia->setMaxLength(25);
    edNotas = new QPlainTextEdit(datos.Notas, panel);
    edNotas->setMaximumHeight(80);
    cbAlmacen = CrearListaCodigos(datos.Almacenes(), panel);
    // With no current warehouse the list stays on its blank row.
    if (!datos.CodigoAlmacen.isEmpty())
        elegirCodigo(cbAlmacen, datos.CodigoAlmacen);
    // Joins the day of the movement with the present time: for yesterday's movement, opened at
    // 10:15:30, it proposes yesterday at 10:15:30.
    edFecha = new QDateTimeEdit(QDateTime(datos.FechaMovimiento.isValid() ? datos.FechaMovimiento : Reloj::hoy(),
                                          Reloj::ahora().time()),
                                panel);
    edFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    edFecha->setCalendarPopup(true);
    form->addRow(Serie, cbSerie);
    form->addRow(MensajesAlmacen::Referencia, edReferencia);
    form->addRow(MensajesAlmacen::Notas, edNotas);
    form->addRow(Almacen, cbAlmacen);
    form->addRow(FechaHora, edFecha);
    raiz->addWidget(panel);
    raiz->addLayout(botonesAceptarCancelar(this, btAceptar, btCancelar, AceptarSalir));
    connect(btAceptar, &QPushButton::clicked, this, [this] { Proteger([this] { Aceptar(); }); });
    connect(btCancelar, &QPushButton::clicked, this, [this] { Proteger([this] { Cancelar(); }); });
    ControlesEntrada::Preparar(this);
}

void TFormSerieParteAlmacen::Aceptar()
{
    // Series of several years share a code: the one picked, else the
    // first (latest) of the code typed.
    const QString codigo = CodigoElegido(cbSerie);
    int id = 0;
    // Typing in an editable combo can leave currentIndex on the row picked before, so the text
    // must still equal that row's text for its id to count.
    if (cbSerie->currentIndex() > 0 && cbSerie->itemText(cbSerie->currentIndex()) == cbSerie->currentText())
        id = cbSerie->itemData(cbSerie->currentIndex(), Qt::UserRole + 1).toInt();
    // Runs only while id is 0. If the series with ids 12 and 9 share the code "A" in that order,
    // typing "A" gives 12. A code found nowhere leaves id at 0, and m_aceptar receives it so.
    for (int i = 0; id == 0 && i < m_series.size(); ++i)
        if (m_series.at(i).Codigo == codigo)
            id = m_series.at(i).Id;
    // m_aceptar is called without a test, so the creator must supply one; m_cancelar may be empty.
    // A false result keeps the dialog open.
    if (m_aceptar(id, codigo, CodigoElegido(cbAlmacen), edReferencia->text(), edNotas->toPlainText(), edFecha->dateTime()))
        accept();
}

// The callback runs before reject(), so its work is done by the time exec() returns to the caller.
void TFormSerieParteAlmacen::Cancelar()
{
    if (m_cancelar)
        m_cancelar();
    reject();
}
