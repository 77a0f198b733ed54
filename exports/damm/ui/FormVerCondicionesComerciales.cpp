/*
 * Lets the user edit, delete and export the commercial conditions agreed with Damm. The main
 * dialog owns one dataset over the conditions table and shows it in a grid, where a delegate turns
 * stored codes into readable texts and offers them in a combo. Edits go through the dataset, whose
 * check before saving guards the free texts. Deletion does not: a second dialog gathers the keys
 * to remove, they are deleted over the connection, and the dataset is reopened to show the result.
 * The export reads the database as well, so an edit must be saved first to appear in the file.
 */
#include "exports/damm/ui/FormVerCondicionesComerciales.h"
#include "core/Dialogos.h"
#include "core/Reloj.h"
#include "db/ErroresBD.h"
#include "db/ModeloConjuntoDatos.h"
#include "db/TnxIBDataSet.h"
#include "exports/damm/FicherosDamm.h"
#include "exports/damm/MensajesDamm.h"
#include "operators/DatosOperadores.h"
#include "operators/MarcoExportacion.h"
#include "operators/MensajesOperadores.h"
#include "operators/TablaOperadores.h"
#include "ui/common/TnxDBGrid.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

namespace M = MensajesDamm;

namespace {
// The brand flags, ticked in the grid.
const QStringList kMarcas = {QStringLiteral("MARCA_HK"), QStringLiteral("MARCA_MC"), QStringLiteral("MARCA_CC"),
                             QStringLiteral("MARCA_AM"), QStringLiteral("MARCA_MO"), QStringLiteral("MARCA_SM")};

// For columns that store the very text they show, code and text are the same.
QVector<OpcionCondicion> iguales(const QStringList &textos)
{
    QVector<OpcionCondicion> r;
    for (const QString &t : textos)
        r.append({t, t});
    return r;
}
}

// Maps a column, by its upper-case name, to the values it accepts, in the order the combo lists
// them. Built on the first call and shared afterwards. Where code and text differ, the code is
// what the table holds: MODALIDAD stores "L" and shows "Euros /Litro". Codes are compared exactly,
// so the trailing space in "Captación " counts. Changing a code leaves the rows already stored
// with the old one without a matching entry.
const QHash<QString, QVector<OpcionCondicion>> &OpcionesCondiciones()
{
    static const QHash<QString, QVector<OpcionCondicion>> opciones = {
        {QStringLiteral("PERIODO"), iguales({QStringLiteral("Factura"), QStringLiteral("Anual"), QStringLiteral("Semestral"),
                                              QStringLiteral("Cuatrimestral"), QStringLiteral("Trimestral"), QStringLiteral("Mensual")})},
        {QStringLiteral("TIPOCONDICION"),
         iguales({QStringLiteral("Descuento Valor"), QStringLiteral("Descuento Producto"), QStringLiteral("Obsequio"),
                  QStringLiteral("Promoción General"), QStringLiteral("Promoción Valor"), QStringLiteral("Rappel Detallista")})},
        {QStringLiteral("MODALIDAD"),
         {{QStringLiteral("%"), QStringLiteral("Porcentaje")},
          {QStringLiteral("Cajas/Barriles"), QStringLiteral("Cajas/Barriles")},
          {QStringLiteral("L"), QStringLiteral("Euros /Litro")},
          {QStringLiteral("N+M"), QStringLiteral("N+M")},
          {QStringLiteral("U"), QStringLiteral("Euros /Unidad")}}},
        {QStringLiteral("OBJETIVO_TIPO"), iguales({QStringLiteral("Cajas"), QStringLiteral("Euros"), QStringLiteral("Litros")})},
        {QStringLiteral("APLICABLE"), iguales({QStringLiteral("Ambos"), QStringLiteral("Depend"), QStringLiteral("Principal")})},
        {QStringLiteral("MOTIVOALTA"),
         {{QStringLiteral("Captación "), QStringLiteral("Captación ")},
          {QStringLiteral("DesplazarCompetencia"), QStringLiteral("Desplazar Competencia")},
          {QStringLiteral("Evento"), QStringLiteral("Evento")},
          {QStringLiteral("EvitarDesplazamiento"), QStringLiteral("Evitar Desplazamiento")},
          {QStringLiteral("Fidelización"), QStringLiteral("Fidelización")},
          {QStringLiteral("Prescripción"), QStringLiteral("Prescripción")},
          {QStringLiteral("Reclamación"), QStringLiteral("Reclamación")},
          {QStringLiteral("Otro"), QStringLiteral("Otros")}}},
        {QStringLiteral("NM"), {{QStringLiteral("M"), QStringLiteral("Regalo")}, {QStringLiteral("N"), QStringLiteral("Objetivo")}}},
    };
    return opciones;
}

DelegadoOpcionesCondiciones::DelegadoOpcionesCondiciones(TnxDBGrid *rejilla) : DelegadoRejilla(rejilla) {}

// Null means the column has no list, and the callers then fall back to the plain grid behaviour.
// The pointer leads into the static table, so it stays valid after the call.
const QVector<OpcionCondicion> *DelegadoOpcionesCondiciones::Opciones(const QModelIndex &i) const
{
    // Another kind of model gives null here and ends in the early return, as does a column without
    // a field.
    auto *m = qobject_cast<const ModeloConjuntoDatos *>(i.model());
    const TnxConjuntoDatos *d = m ? m->conjunto() : nullptr;
    const int campo = m ? m->campoDeColumna(i.column()) : -1;
    if (!d || campo < 0)
        return nullptr;
    const QHash<QString, QVector<OpcionCondicion>> &todas = OpcionesCondiciones();
    // The keys are upper case, so the field name is raised before the search.
    const auto it = todas.constFind(d->NombreCampo(campo).toUpper());
    return it == todas.constEnd() ? nullptr : &it.value();
}

void DelegadoOpcionesCondiciones::initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const
{
    DelegadoRejilla::initStyleOption(o, i);
    // Replaces just the painted text: a stored "U" reads "Euros /Unidad" while the cell keeps "U".
    // A code of no entry keeps the text set by the base class.
    if (const QVector<OpcionCondicion> *opciones = Opciones(i)) {
        const QString codigo = i.data(Qt::EditRole).toString();
        for (const OpcionCondicion &x : *opciones)
            if (x.Codigo == codigo)
                o->text = x.Texto;
    }
}

QWidget *DelegadoOpcionesCondiciones::createEditor(QWidget *padre, const QStyleOptionViewItem &o, const QModelIndex &i) const
{
    const QVector<OpcionCondicion> *opciones = Opciones(i);
    if (!opciones)
        return DelegadoRejilla::createEditor(padre, o, i);
    auto *c = new QComboBox(padre);
    // Not editable, so the user picks from the list and cannot type a code of their own.
    c->setEditable(false);
    // The first entry leaves the column empty.
    c->addItem(QString(), QVariant());
    // The code travels as item data; setEditorData searches by it and setModelData reads it back.
    for (const OpcionCondicion &x : *opciones)
        c->addItem(x.Texto, x.Codigo);
    return c;
}

void DelegadoOpcionesCondiciones::setEditorData(QWidget *editor, const QModelIndex &i) const
{
    auto *c = qobject_cast<QComboBox *>(editor);
    // An editor that is not a combo belongs to a column without a list, and the base class handles
    // it.
    if (!c) {
        DelegadoRejilla::setEditorData(editor, i);
        return;
    }
    const QVariant v = i.data(Qt::EditRole);
    const QString codigo = v.isNull() ? QString() : v.toString();
    // Null and empty both select the blank entry 0. findData returns -1 for an unknown code.
    int k = codigo.isEmpty() ? 0 : c->findData(codigo);
    if (k < 0) {
        // A code of no entry: offered as it stands.
        c->addItem(codigo, codigo);
        // The added entry is the last one. For MODALIDAD the blank entry and five options make six
        // items, so an unknown code becomes the seventh, at index 6. Without it, opening and
        // leaving the cell would replace the stored code.
        k = c->count() - 1;
    }
    c->setCurrentIndex(k);
}

void DelegadoOpcionesCondiciones::setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &i) const
{
    auto *c = qobject_cast<QComboBox *>(editor);
    if (!c) {
        DelegadoRejilla::setModelData(editor, modelo, i);
        return;
    }
    const QVariant nuevo = c->currentData();
    const QVariant antes = i.data(Qt::EditRole);
    // The blank entry carries a null value, so null and empty text compare as equal here: leaving
    // an empty cell on the blank entry counts as no change.
    const QString a = antes.isNull() ? QString() : antes.toString(), n = nuevo.isNull() ? QString() : nuevo.toString();
    if (a == n)
        return;   // nothing changed: the row is not put in edit
    // Passes the code, or a null value for the blank entry, which clears the column.
    modelo->setData(i, nuevo, Qt::EditRole);
}

TFormVerCondicionesComerciales::TFormVerCondicionesComerciales(TDatosOperadores &datos, int IdFabricante, QWidget *padre)
    : QDialog(padre), m_datos(datos),
      m_condiciones(std::make_unique<TnxIBDataSet>(QStringLiteral("tCondicionesComerciales_Damm"), &datos.Conexion()))
{
    setWindowTitle(M::TituloCondiciones);
    const QString conces = datos.tAlcoholOperadores.Valor(QStringLiteral("CODIGO_CONCESIONARIO_ALOP")).toString();
    // Runs before the dataset is opened, so any rows it adds are in the first read.
    CondicionesDamm::RellenarSiVacia(datos.Conexion(), IdFabricante, conces, CondicionesDamm::LeerVentanaRelleno(), Reloj::hoy());

    TnxIBDataSet &t = *m_condiciones;
    t.Tabla = QStringLiteral("DAMM_CONDICIONES_COMERCIALES");
    // Guardar calls Post and nothing in this dialog commits, so saving relies on this setting.
    t.CommitOnPost = true;
    t.setSql(CondicionesDamm::SqlCondiciones());
    // The conditions file is delimited by ";" and line breaks, so either one inside a free text
    // would break its line. The check hangs on the dataset rather than on the save button.
    t.AntesDeGrabar = [](TnxConjuntoDatos &d) {
        CondicionesDamm::ComprobarTextosLibres(d.Valor(QStringLiteral("COMENTARIOS")).toString(),
                                               d.Valor(QStringLiteral("OBSERVACIONES")).toString());
    };
    for (const QString &m : kMarcas)
        t.setCasilla(m, true);
    t.Abrir();

    auto *l = new QVBoxLayout(this);
    auto *cabecera = new QLabel(M::CabeceraCondiciones, this);
    QFont f = cabecera->font();
    f.setBold(true);
    cabecera->setFont(f);
    l->addWidget(cabecera);
    lbConcesionario = new QLabel(MensajesOperadores::EtiquetaConcesionario + QStringLiteral(": ") + conces, this);
    lbCliente = new QLabel(this);
    lbArticulo = new QLabel(this);
    l->addWidget(lbConcesionario);
    l->addWidget(lbCliente);
    l->addWidget(lbArticulo);
    rjCondiciones = new TnxDBGrid(this);
    rjCondiciones->setObjectName(QStringLiteral("RejillaCondicionesDamm"));
    rjCondiciones->setDataSource(&t);
    prepararColumnas();
    // BorrarCliente asks for selectedRows(), which returns a row only when all its columns are
    // selected; selecting by whole rows ensures that.
    rjCondiciones->setSelectionBehavior(QAbstractItemView::SelectRows);
    rjCondiciones->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->addWidget(rjCondiciones, 1);
    auto *b = new QHBoxLayout;
    btGuardar = new QPushButton(M::BotonGuardar, this);
    btBorrar = new QPushButton(M::BotonBorrarCliente, this);
    btInsertar = new QPushButton(M::BotonInsertarCliente, this);
    btExportar = new QPushButton(M::BotonExportarCondiciones, this);
    btCerrar = new QPushButton(M::BotonCerrar, this);
    for (QPushButton *x : {btGuardar, btBorrar, btInsertar, btExportar})
        b->addWidget(x);
    b->addStretch(1);
    b->addWidget(btCerrar);
    l->addLayout(b);

    // Keeps the customer and article labels in step with the current row.
    connect(&t, &TnxConjuntoDatos::filaActualCambiada, this, [this] { mostrarFila(); });
    connect(btGuardar, &QPushButton::clicked, this, [this] { Proteger([&] { Guardar(); }); });
    connect(btBorrar, &QPushButton::clicked, this, [this] { Proteger([&] { BorrarCliente(); }); });
    connect(btExportar, &QPushButton::clicked, this, [this] { Proteger([&] { Exportar(); }); });
    connect(btInsertar, &QPushButton::clicked, this, [this] {
        Proteger([&] {
            // Rows are never added here: it only says whose row it is, or
            // asks to finish the edit first.
            if (m_condiciones->Editando())
                Aviso(M::TituloCondiciones, M::ConfirmarAntesDeAnadir);
            else
                Aviso(M::TituloCondiciones, m_condiciones->Valor(QStringLiteral("NOMBRECLIENTE")).toString());
        });
    });
    connect(btCerrar, &QPushButton::clicked, this, &QDialog::reject);
    // The dataset was opened before the signal was connected, so the labels of the first row are
    // filled by hand.
    mostrarFila();
}

// Defined here because unique_ptr needs the complete TnxIBDataSet to delete it.
TFormVerCondicionesComerciales::~TFormVerCondicionesComerciales() = default;

void TFormVerCondicionesComerciales::prepararColumnas()
{
    rjCondiciones->CambiarDisplayLabel(QStringLiteral("REFERENCIA_PROVEEDOR"), QStringLiteral("Ref. DAMM"));
    // A Qt view does not own its delegates and setItemDelegate leaves the old one alive. It is
    // deleted here if the grid is its parent; one that belongs to something else is left alone.
    QAbstractItemDelegate *anterior = rjCondiciones->itemDelegate();
    rjCondiciones->setItemDelegate(new DelegadoOpcionesCondiciones(rjCondiciones));
    if (anterior && anterior->parent() == rjCondiciones)
        anterior->deleteLater();
}

void TFormVerCondicionesComerciales::mostrarFila()
{
    lbCliente->setText(m_condiciones->Valor(QStringLiteral("NOMBRECLIENTE")).toString());
    lbArticulo->setText(m_condiciones->Valor(QStringLiteral("NOMBREARTICULO")).toString());
}

// Returns false when no row is being edited, so there was nothing to save. The free-text check is
// set to run before the row is stored.
bool TFormVerCondicionesComerciales::Guardar()
{
    if (!m_condiciones->Editando())
        return false;
    m_condiciones->Post();
    return true;
}

// Deletes the selected conditions after two steps: the user unticks lines to keep, then confirms.
// True is returned only once the deletion has run; an empty selection or a refusal at either step
// returns false and deletes nothing.
bool TFormVerCondicionesComerciales::BorrarCliente()
{
    QSet<int> filas;
    // Without a selection model the list is empty, which ends in the same notice as no selection.
    for (const QModelIndex &i : rjCondiciones->selectionModel() ? rjCondiciones->selectionModel()->selectedRows() : QModelIndexList())
        filas.insert(i.row());
    if (filas.isEmpty()) {
        Aviso(M::TituloCondiciones, M::NadaSeleccionado);
        return false;
    }
    TnxIBDataSet &t = *m_condiciones;
    QList<int> orden = filas.values();
    // A QSet has no order: rows picked as 7, 2, 5 are sorted to 2, 5, 7, so the dialog lists them
    // as the grid does.
    std::sort(orden.begin(), orden.end());
    QVector<TFormEliminarLineasCondicionesComerciales_Damm::Linea> lineas;
    for (int f : orden) {
        // Values are read from the current row, so the dataset has to move to each selected row
        // before they are copied into lineas.
        t.IrA(f);
        lineas.append({t.Valor(QStringLiteral("CODIGO_DETALLISTA")).toString(), t.Valor(QStringLiteral("NOMBRECLIENTE")).toString(),
                       t.Valor(QStringLiteral("ARTICULO")).toString(), t.Valor(QStringLiteral("NOMBREARTICULO")).toString(),
                       t.Valor(QStringLiteral("REFERENCIA_PROVEEDOR")).toString()});
    }
    TFormEliminarLineasCondicionesComerciales_Damm w(lineas, this);
    if (w.exec() != QDialog::Accepted)
        return false;
    if (!ConfirmarProceso(M::TituloConfirmarBorrado, M::PreguntaBorrado))
        return false;
    // The keys come from the dialog's ticks, not from the grid selection. The dialog is closed by
    // now, but its table still exists because w lives until the method ends.
    CondicionesDamm::Borrar(m_datos.Conexion(), w.Marcadas());
    // The rows were deleted over the connection, behind the dataset's back; closing and reopening
    // it reads the table again and drops them from the grid.
    t.Cerrar();
    t.Abrir();
    Aviso(M::TituloCondiciones, M::BorradoTerminado);
    return true;
}

bool TFormVerCondicionesComerciales::Exportar()
{
    // This dialog is not an operator export window, so it sets up its own export frame for Damm
    // and starts it before use.
    TMarcoExportacion marco(m_datos, IdOperador::Damm);
    marco.Iniciar();
    // A cancelled dialog keeps the starting folder and still writes.
    TMarcoExportacion::Opciones o;
    o.UnFichero = true;
    o.Cancelada = TMarcoExportacion::AlCancelar::EnCarpetaInicial;
    return marco.Exportar(
        [this](const QString &carpeta, const FormateadorExportacion &f) {
            // Reads the table, not the grid: a change still being edited is not in the file.
            return FicherosDamm::EscribirCondiciones(m_datos.Conexion(), carpeta, f);
        },
        o);
}

// Lists the given lines, ticked at first, for the user to untick those to keep. Table row i shows
// m_lineas[i], and Marcadas depends on that match, so the table must not be sorted or have rows
// removed.
TFormEliminarLineasCondicionesComerciales_Damm::TFormEliminarLineasCondicionesComerciales_Damm(const QVector<Linea> &lineas,
                                                                                               QWidget *padre)
    : QDialog(padre), m_lineas(lineas)
{
    setWindowTitle(M::TituloEliminar);
    auto *l = new QVBoxLayout(this);
    // value(0) gives an empty line when the list is empty, where at(0) would fail. The heading
    // names the customer of the first line only; the columns show the customer of each.
    const Linea primera = lineas.value(0);
    l->addWidget(new QLabel(M::CabeceraEliminar + primera.Cliente + QStringLiteral("   ") + primera.NombreCliente, this));
    tabla = new QTableWidget(int(lineas.size()), 6, this);
    tabla->setHorizontalHeaderLabels({M::ColumnaEliminar, QStringLiteral("Cliente"), QStringLiteral("Nombre Cliente"),
                                      QStringLiteral("Artículo"), QStringLiteral("Nombre Artículo"), QStringLiteral("Ref. DAMM")});
    for (int i = 0; i < lineas.size(); ++i) {
        auto *marca = new QTableWidgetItem;
        // The tick can be changed but the cell cannot be edited or selected.
        marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        marca->setCheckState(Qt::Checked);
        tabla->setItem(i, 0, marca);
        const Linea &x = lineas.at(i);
        // Column 0 holds the tick, so the five values go to columns 1 to 5, in the order of the
        // headings above.
        int c = 1;
        for (const QString &v : {x.Cliente, x.NombreCliente, x.Articulo, x.NombreArticulo, x.Referencia}) {
            auto *it = new QTableWidgetItem(v);
            // Enabled alone makes the cell read-only, so the text shown stays equal to the key
            // that Marcadas returns.
            it->setFlags(Qt::ItemIsEnabled);
            tabla->setItem(i, c++, it);
        }
    }
    tabla->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(tabla, 1);
    auto *b = new QDialogButtonBox(this);
    b->addButton(QStringLiteral("&Aceptar"), QDialogButtonBox::AcceptRole);
    b->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    connect(b, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(b, &QDialogButtonBox::rejected, this, &QDialog::reject);
    l->addWidget(b);
}

// Returns customer and article of the ticked lines, the pair that identifies a condition for
// deletion; names and reference are there to be read. With three lines and the second unticked, it
// returns the keys of the first and third.
QVector<CondicionesDamm::ClaveCondicion> TFormEliminarLineasCondicionesComerciales_Damm::Marcadas() const
{
    QVector<CondicionesDamm::ClaveCondicion> r;
    for (int i = 0; i < m_lineas.size(); ++i)
        if (tabla->item(i, 0)->checkState() == Qt::Checked)
            r.append({m_lineas.at(i).Cliente, m_lineas.at(i).Articulo});
    return r;
}
