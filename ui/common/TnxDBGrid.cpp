/*
 * Shows a dataset as a table whose columns the user can move and resize, and keeps that layout in
 * an ini section per grid. Opening the dataset remembers the program's columns as the initial
 * layout, then applies the saved one; gaining the focus applies it again and losing the focus
 * writes it. What is shown goes through aplicar, which keeps three things in step: the model's
 * columns, the header's order and widths, and m_columnas, indexed by the model's column number.
 * Keys pass through event and keyPressEvent while the grid has the focus, and through the
 * delegate's eventFilter while a cell is being edited.
 */
#include "ui/common/TnxDBGrid.h"
#include "db/ModeloConjuntoDatos.h"
#include "db/TnxConjuntoDatos.h"
#include "ui/common/CabeceraAgrupada.h"
#include "ui/common/CarpetaModulo.h"
#include "ui/common/ControlesEntrada.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSettings>
#include <QTimer>

namespace {
const QString kClaveIniciales = QStringLiteral("Iniciales");
const QString kClaveColumnas = QStringLiteral("Columnas");

// The title goes last because it is free text: leerColumna joins whatever follows the second tab,
// so a title containing tabs comes back whole.
QString lineaColumna(const ColumnaRejilla &c)
{
    return c.campo + QLatin1Char('\t') + QString::number(c.ancho) + QLatin1Char('\t') + c.titulo;
}

// Accepts a line without a title, which leaves the title empty for the caller to fill. "CODIGO",
// tab, "70" gives width 70; a width that is no number, negative or from 10000 up is refused. On
// false the entry may be half written, so callers must drop it.
bool leerColumna(const QString &linea, ColumnaRejilla *c)
{
    const QStringList p = linea.split(QLatin1Char('\t'));
    if (p.size() < 2 || p.at(0).trimmed().isEmpty())
        return false;
    bool ok = false;
    c->campo = p.at(0).trimmed();
    c->ancho = p.at(1).toInt(&ok);
    c->titulo = p.mid(2).join(QLatin1Char('\t'));
    return ok && c->ancho >= 0 && c->ancho < 10000;
}
}

TnxDBGrid::TnxDBGrid(QWidget *padre) : TnxDBGrid(nullptr, padre)
{
}

TnxDBGrid::TnxDBGrid(ModeloConjuntoDatos *modelo, QWidget *padre)
    : QTableView(padre), m_modelo(modelo ? modelo : new ModeloConjuntoDatos(nullptr, this))
{
    // A model passed in by the caller changes owner here and is deleted with the grid.
    m_modelo->setParent(this);
    // Two-line titles and grouped heads, the same in every grid.
    auto *cabecera = new CabeceraAgrupada(this);
    cabecera->Campo = [this](int logico) { return m_modelo->columnas().value(logico); };
    setHorizontalHeader(cabecera);
    setModel(m_modelo);
    setItemDelegate(new DelegadoRejilla(this));
    // Qt's own Tab navigation is off because event and keyPressEvent decide where Tab goes.
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Rows of one height: nothing is measured per row.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The row numbers are read whole: the row header takes their width.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsMovable(true);
    // Column widths by content look at the first rows only: a list of
    // 100,000 rows is not read to size its columns.
    verticalHeader()->setResizeContentsPrecision(kFilasMedidas);
    // A reset of the model (the dataset reopened) gives the header its
    // default sizes: the layout shown is kept across it.
    connect(m_modelo, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // Reads the user's widths while the header still has them. During aplicar it must not run:
        // setColumnas passes m_columnas itself as the list to apply, and replacing it midway would
        // change that list under the loop. A header with another number of sections does not
        // describe m_columnas either.
        if (!m_aplicando && !m_columnas.isEmpty() && horizontalHeader()->count() == m_columnas.size())
            m_columnas = Columnas();
    });
    connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] {
        // aplicar sets the widths itself once the new columns are in place.
        if (m_aplicando)
            return;
        for (int i = 0; i < m_columnas.size() && i < horizontalHeader()->count(); ++i)
            setColumnWidth(i, m_columnas.at(i).ancho > 0 ? m_columnas.at(i).ancho : anchoPorDefecto(m_columnas.at(i).campo));
    });
}

// QWidget::event would first try to move the focus on Tab and Backtab, before keyPressEvent sees
// them, so both are handed over here. With EnterToTab off they take Qt's usual way.
bool TnxDBGrid::event(QEvent *e)
{
    // Tab walks the cells, not the window's fields.
    if (e->type() == QEvent::KeyPress && EnterToTab) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    return QTableView::event(e);
}

TnxDBGrid::~TnxDBGrid() = default;

// Accepts null, which leaves the grid without data. The grid must drop its connections to the
// previous dataset first, or that one would go on moving the current cell and reloading the
// layout.
void TnxDBGrid::setDataSource(TnxConjuntoDatos *datos)
{
    if (TnxConjuntoDatos *antes = m_modelo->conjunto())
        disconnect(antes, nullptr, this, nullptr);
    m_modelo->setConjunto(datos);
    if (datos) {
        connect(datos, &TnxConjuntoDatos::reiniciado, this, &TnxDBGrid::alAbrirDatos);
        connect(datos, &TnxConjuntoDatos::filaActualCambiada, this, [this](int f) {
            // Follows the dataset's row and keeps the column; with no current cell the column is
            // -1 and becomes 0. A row already current is left alone, and a row the model does not
            // have is ignored.
            const QModelIndex i = currentIndex();
            if (f >= 0 && f < m_modelo->rowCount() && i.row() != f)
                setCurrentIndex(m_modelo->index(f, qMax(0, i.column())));
        });
    }
    // A dataset that was already open sends no signal now, so its opening is handled here.
    alAbrirDatos();
}

TnxConjuntoDatos *TnxDBGrid::DataSource() const
{
    return m_modelo->conjunto();
}

// A name given with setSeccion wins. Otherwise a grid "RejillaLineas" in a window named "Facturas"
// gets "Facturas.RejillaLineas", and a grid that is itself the window uses its own name alone. The
// name depends on the window the grid sits in, so the grid must be in place and named before a
// layout is read or saved; unnamed grids of one window share a section.
QString TnxDBGrid::Seccion() const
{
    QString s = m_seccion;
    if (s.isEmpty()) {
        const QWidget *v = window();
        const QString ventana = v && v != this ? (v->objectName().isEmpty() ? QString::fromLatin1(v->metaObject()->className()) : v->objectName())
                                               : QString();
        s = ventana.isEmpty() ? objectName() : ventana + QLatin1Char('.') + objectName();
    }
    // A section name holds no path separators.
    s.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return s.isEmpty() ? QStringLiteral("Rejilla") : s;
}

// Widths are counted in average letters of the grid's font: at 7 pixels a letter, a text column
// gets 140 and a check box 35. Without a dataset, or for a field it does not have, the width is 12
// letters, here 84. The check box is tested first because it overrides the field's type.
int TnxDBGrid::anchoPorDefecto(const QString &campo) const
{
    const TnxConjuntoDatos *d = DataSource();
    const int f = d ? d->IndiceCampo(campo) : -1;
    const int letra = fontMetrics().averageCharWidth();
    if (f < 0)
        return 12 * letra;
    if (d->EsCasilla(f))
        return 5 * letra;
    switch (d->Tipo(f)) {
    case TipoCampo::Texto: return 20 * letra;
    case TipoCampo::FechaHora: return 12 * letra;
    default: return 11 * letra;
    }
}

void TnxDBGrid::setColumnas(const QList<ColumnaRejilla> &columnas)
{
    m_columnas = columnas;
    // Gaps are filled before applying, so the stored layout holds real widths and titles. Without
    // a dataset, a width of 0 is settled here as the 12 letters of an unknown field.
    for (ColumnaRejilla &c : m_columnas) {
        if (c.ancho <= 0)
            c.ancho = anchoPorDefecto(c.campo);
        if (c.titulo.isEmpty())
            c.titulo = c.campo;
    }
    aplicar(m_columnas);
    if (!m_anchosGuardados)
        AjustarAnchos(false);
    // With the dataset closed, the initial layout is left for alAbrirDatos to take.
    if (DataSource() && DataSource()->Activo())
        CargarListaInicial();
}

void TnxDBGrid::aplicar(const QList<ColumnaRejilla> &columnas)
{
    QStringList campos;
    for (const ColumnaRejilla &c : columnas) {
        campos << c.campo;
        m_modelo->setTitulo(c.campo, c.titulo);
    }
    // The flag keeps the two reset handlers of the constructor out while the model changes its
    // columns.
    m_aplicando = true;
    m_modelo->setColumnas(campos);
    m_aplicando = false;
    // The order of the model is the order of the layout.
    QHeaderView *h = horizontalHeader();
    // Undoes any moves by the user: at step i the sections before i are already in place. Shown as
    // 2,0,1, moving section 0 to the front gives 0,2,1 and moving section 1 to second place gives
    // 0,1,2.
    for (int i = 0; i < h->count(); ++i)
        if (h->visualIndex(i) != i)
            h->moveSection(h->visualIndex(i), i);
    for (int i = 0; i < columnas.size(); ++i)
        setColumnWidth(i, columnas.at(i).ancho > 0 ? columnas.at(i).ancho : anchoPorDefecto(columnas.at(i).campo));
    m_columnas = columnas;
}

// The limit applies only to what the rows ask for. With letters of 7 pixels it is 45 * 7 = 315: a
// column 60 wide with a title needing 85 and rows needing 400 ends at 315, while one already 350
// wide stays so. The result also goes into m_columnas, from which the widths are restored after a
// model reset.
void TnxDBGrid::AjustarAnchos(bool contenido)
{
    QHeaderView *h = horizontalHeader();
    const int tope = kLetrasMaximas * fontMetrics().averageCharWidth();
    for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i))
            continue;
        // Never narrower than the window drew it; wide enough for its
        // title and, once there are rows, for what its first rows show.
        int ancho = qMax(columnWidth(i), h->sectionSizeHint(i));
        if (contenido)
            ancho = qMax(ancho, qMin(sizeHintForColumn(i), tope));
        if (ancho != columnWidth(i))
            setColumnWidth(i, ancho);
        if (i < m_columnas.size())
            m_columnas[i].ancho = ancho;
    }
}

// Walks the header in the order on screen and leaves out hidden columns, so the result can be
// shorter than m_columnas and ordered differently. The logical index finds the entry, which holds
// only while m_columnas follows the model's column order.
QList<ColumnaRejilla> TnxDBGrid::Columnas() const
{
    QList<ColumnaRejilla> r;
    const QHeaderView *h = horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        const int logica = h->logicalIndex(v);
        if (logica < 0 || logica >= m_columnas.size() || h->isSectionHidden(logica))
            continue;
        ColumnaRejilla c = m_columnas.at(logica);
        c.ancho = h->sectionSize(logica);
        r << c;
    }
    return r;
}

// Runs at each reopening of the dataset, and does nothing while it is closed.
void TnxDBGrid::alAbrirDatos()
{
    TnxConjuntoDatos *d = DataSource();
    if (!d || !d->Activo())
        return;
    if (m_columnas.isEmpty()) {
        QList<ColumnaRejilla> todas;
        for (int i = 0; i < d->NumCampos(); ++i)
            todas << ColumnaRejilla{d->NombreCampo(i), anchoPorDefecto(d->NombreCampo(i)), d->NombreCampo(i)};
        aplicar(todas);
        AjustarAnchos(false);
    }
    // Must come before the saved layout is applied, or the user's columns would be remembered as
    // the initial ones.
    CargarListaInicial();
    // Opening reads the file once per grid; later openings keep the layout shown.
    if (!m_cargada) {
        m_cargada = true;
        CargarListaColumnas();
    }
    // The columns take their titles' width and, at the first rows, what
    // they show, unless the user's saved layout gave them their widths.
    if (!m_anchosGuardados) {
        // Measuring by content happens once, at the first opening that has rows. A dataset opened
        // empty gets title widths, the next opening with rows is measured, and those after it look
        // at the titles only.
        const bool contenido = !m_anchosPorContenido && m_modelo->rowCount() > 0;
        m_anchosPorContenido = m_anchosPorContenido || contenido;
        AjustarAnchos(contenido);
    }
}

void TnxDBGrid::CargarListaInicial()
{
    if (m_inicial.isEmpty())
        m_inicial = m_columnas;
}

void TnxDBGrid::GuardarListaColumnas()
{
    if (!GuardarColumnas || m_columnas.isEmpty())
        return;
    const QList<ColumnaRejilla> cols = Columnas();
    QSettings ini(CarpetaModulo::RutaIni(Fichero), QSettings::IniFormat);
    // The old section goes first: with five entries saved and three columns now, entries 4 and 5
    // would otherwise stay behind.
    ini.remove(Seccion());
    ini.beginGroup(Seccion());
    // The initial count lets Comprobar_rejillas notice a changed grid. Three initial columns with
    // one hidden are saved as Iniciales=3, Columnas=2 and entries 1 and 2.
    ini.setValue(kClaveIniciales, int((m_inicial.isEmpty() ? m_columnas : m_inicial).size()));
    ini.setValue(kClaveColumnas, int(cols.size()));
    for (int i = 0; i < cols.size(); ++i)
        ini.setValue(QString::number(i + 1), lineaColumna(cols.at(i)));
    ini.endGroup();
    ini.sync();
}

// With no saved section it returns false and writes nothing. A section that does not fit is
// overwritten, so the user's earlier layout is lost at that point.
bool TnxDBGrid::Comprobar_rejillas()
{
    QSettings ini(CarpetaModulo::RutaIni(Fichero), QSettings::IniFormat);
    ini.beginGroup(Seccion());
    if (!ini.contains(kClaveColumnas))
        return false;
    // The section was saved for a grid with this many initial columns and
    // names only fields of it; a dataset that gained or lost a column since
    // makes it stale.
    const QList<ColumnaRejilla> &inicial = m_inicial.isEmpty() ? m_columnas : m_inicial;
    // A missing count reads as -1 and can't match. Fewer saved columns than initial ones are fine,
    // since the user may have hidden some; more are not. The first failed check ends the loop.
    bool vale = ini.value(kClaveIniciales, -1).toInt() == inicial.size();
    const int n = ini.value(kClaveColumnas).toInt();
    vale = vale && n > 0 && n <= inicial.size();
    for (int i = 1; vale && i <= n; ++i) {
        ColumnaRejilla c;
        vale = leerColumna(ini.value(QString::number(i)).toString(), &c)
            && std::any_of(inicial.cbegin(), inicial.cend(),
                           [&](const ColumnaRejilla &x) { return x.campo.compare(c.campo, Qt::CaseInsensitive) == 0; });
    }
    ini.endGroup();
    if (!vale)
        GuardarListaColumnas();
    return vale;
}

// With FiltrarRejillas on, one bad entry rejects the whole section; with it off, unreadable
// entries and unknown fields are skipped one by one and the rest is applied.
void TnxDBGrid::CargarListaColumnas()
{
    TnxConjuntoDatos *d = DataSource();
    if (!GuardarColumnas || !d || !d->Activo() || m_columnas.isEmpty())
        return;
    if (FiltrarRejillas && !Comprobar_rejillas())
        return;
    QSettings ini(CarpetaModulo::RutaIni(Fichero), QSettings::IniFormat);
    ini.beginGroup(Seccion());
    const int n = ini.value(kClaveColumnas).toInt();
    QList<ColumnaRejilla> guardadas;
    for (int i = 1; i <= n; ++i) {
        ColumnaRejilla c;
        if (!leerColumna(ini.value(QString::number(i)).toString(), &c))
            continue;
        // Entries are matched to the fields by name.
        const int f = d->IndiceCampo(c.campo);
        if (f < 0)
            continue;
        // Takes the dataset's spelling of the name, so that the comparison with Columnas() below
        // is not upset by a difference in case.
        c.campo = d->NombreCampo(f);
        if (c.titulo.isEmpty())
            c.titulo = c.campo;
        guardadas << c;
    }
    ini.endGroup();
    if (!guardadas.isEmpty()) {
        // Set even when the layout is already the one shown: from here on the automatic widening
        // must leave the user's widths alone. The comparison avoids setting up the columns again
        // at each focus gain.
        m_anchosGuardados = true;
        if (guardadas != Columnas())
            aplicar(guardadas);
    }
}

// Bit i stands for the initial column i, whatever is shown now: with CODIGO, NOMBRE and CANTIDAD,
// bits 0 and 2 show CODIGO and CANTIDAD. Widths and titles are the initial ones too, and columns
// from position 256 on are left out.
void TnxDBGrid::CambioVisor(int visor, const std::bitset<256> &posiciones)
{
    CargarListaInicial();
    QList<ColumnaRejilla> cols;
    for (int i = 0; i < m_inicial.size() && i < 256; ++i)
        if (posiciones.test(size_t(i)))
            cols << m_inicial.at(i);
    m_visor = visor;
    aplicar(cols);
}

// The title changes in m_columnas, so that it is saved, and in the model, so that it is seen. The
// initial layout keeps the old one.
void TnxDBGrid::CambiarDisplayLabel(const QString &Columna, const QString &NuevoDisplayLabel)
{
    for (ColumnaRejilla &c : m_columnas)
        if (c.campo.compare(Columna, Qt::CaseInsensitive) == 0)
            c.titulo = NuevoDisplayLabel;
    m_modelo->setTitulo(Columna, NuevoDisplayLabel);
    GuardarListaColumnas();
}

void TnxDBGrid::focusInEvent(QFocusEvent *e)
{
    QTableView::focusInEvent(e);
    // Coming back from another window or from a popup menu is not entering the grid, so the file
    // is not read again.
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
        CargarListaColumnas();
}

void TnxDBGrid::focusOutEvent(QFocusEvent *e)
{
    QTableView::focusOutEvent(e);
    // Opening a cell editor also takes the focus from the grid; the editing state tells that apart
    // from leaving it.
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason && state() != EditingState)
        GuardarListaColumnas();
}

bool TnxDBGrid::esColumnaDecimal(int columna) const
{
    const TnxConjuntoDatos *d = DataSource();
    const int f = m_modelo->campoDeColumna(columna);
    return d && f >= 0 && d->Tipo(f) == TipoCampo::Doble && !d->EsCasilla(f);
}

// Goes by the order on screen and skips hidden columns. After the last column it takes the first
// visible one of the next row, if MoveByRow allows it; on the last row the current cell stays.
// With no current cell it starts at the model's first cell.
void TnxDBGrid::SiguienteColumna()
{
    const QModelIndex i = currentIndex();
    if (!i.isValid()) {
        if (m_modelo->rowCount() > 0 && m_modelo->columnCount() > 0)
            setCurrentIndex(m_modelo->index(0, 0));
        return;
    }
    const QHeaderView *h = horizontalHeader();
    for (int v = h->visualIndex(i.column()) + 1; v < h->count(); ++v) {
        const int l = h->logicalIndex(v);
        if (!h->isSectionHidden(l)) {
            setCurrentIndex(m_modelo->index(i.row(), l));
            return;
        }
    }
    if (MoveByRow && i.row() + 1 < m_modelo->rowCount()) {
        for (int v = 0; v < h->count(); ++v) {
            const int l = h->logicalIndex(v);
            if (!h->isSectionHidden(l)) {
                setCurrentIndex(m_modelo->index(i.row() + 1, l));
                return;
            }
        }
    }
}

void TnxDBGrid::keyPressEvent(QKeyEvent *e)
{
    const int k = e->key();
    const bool mayus = e->modifiers() & Qt::ShiftModifier;
    if (EnterToTab && (k == Qt::Key_Return || k == Qt::Key_Enter || (k == Qt::Key_Tab && !mayus))) {
        SiguienteColumna();
        return;
    }
    // Going back stops at the first visible column and does not climb to the previous row, unlike
    // the way forward.
    if (EnterToTab && (k == Qt::Key_Backtab || (k == Qt::Key_Tab && mayus))) {
        const QModelIndex i = currentIndex();
        const QHeaderView *h = horizontalHeader();
        if (i.isValid()) {
            for (int v = h->visualIndex(i.column()) - 1; v >= 0; --v) {
                const int l = h->logicalIndex(v);
                if (!h->isSectionHidden(l)) {
                    setCurrentIndex(m_modelo->index(i.row(), l));
                    return;
                }
            }
        }
        // On the first column: the window's own move to the previous field.
        focusPreviousChild();
        return;
    }
    // True only with EnterToTab on and MoveByRow off: the grid then stays on its row, and the
    // ignored key goes on to the parent widget.
    if ((k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp || k == Qt::Key_PageDown)
        && !(MoveByRow || !EnterToTab)) {
        e->ignore();
        return;
    }
    // The key is swapped before the base class sees it, because there it may open the editor and
    // become its first character.
    if (esColumnaDecimal(currentIndex().column()) && ControlesEntrada::EsTeclaDecimal(e)) {
        QKeyEvent decimal = ControlesEntrada::TeclaDecimal(e);
        QTableView::keyPressEvent(&decimal);
        return;
    }
    QTableView::keyPressEvent(e);
}

// ---------------------------------------------------------------- editors

QWidget *DelegadoRejilla::createEditor(QWidget *padre, const QStyleOptionViewItem &, const QModelIndex &i) const
{
    // Returning null opens no editor: so it is for check boxes, for columns without a field and
    // for any model other than ModeloConjuntoDatos.
    auto *m = qobject_cast<const ModeloConjuntoDatos *>(i.model());
    const TnxConjuntoDatos *d = m ? m->conjunto() : nullptr;
    const int f = m ? m->campoDeColumna(i.column()) : -1;
    if (!d || f < 0 || d->EsCasilla(f))
        return nullptr;
    auto *e = new QLineEdit(padre);
    e->setFrame(false);
    // Stored on the editor because eventFilter receives only the widget, not the cell it belongs
    // to.
    e->setProperty("decimal", d->Tipo(f) == TipoCampo::Doble);
    e->installEventFilter(const_cast<DelegadoRejilla *>(this));
    return e;
}

void DelegadoRejilla::setEditorData(QWidget *editor, const QModelIndex &i) const
{
    auto *e = qobject_cast<QLineEdit *>(editor);
    if (!e)
        return;
    // The type of the value decides the text. With a decimal comma 1234.50 becomes "1234,5", and a
    // date at 00:00 is written without its time.
    const QVariant v = i.data(Qt::EditRole);
    QString t;
    if (!v.isValid() || v.isNull())
        t.clear();
    else if (v.typeId() == QMetaType::Double)
        // The figure in the decimal sign the keys type, without thousands
        // and without a tail of zeros.
        t = QLocale().toString(v.toDouble(), 'f', QLocale::FloatingPointShortest).remove(QLocale().groupSeparator());
    else if (v.typeId() == QMetaType::QDateTime)
        t = v.toDateTime().time() == QTime(0, 0) ? v.toDateTime().toString(QStringLiteral("dd/MM/yyyy"))
                                                 : v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    else
        t = v.toString();
    // Selected: a key that opened the editor replaces the value.
    e->setText(t);
    e->selectAll();
}

// The type of the cell's present value decides how the text is read; a cell with no value, or of a
// type not listed, passes the text on as typed. An empty text writes an empty value, which clears
// the cell.
void DelegadoRejilla::setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &i) const
{
    auto *e = qobject_cast<QLineEdit *>(editor);
    if (!e)
        return;
    const QString t = e->text().trimmed();
    const QVariant antes = i.data(Qt::EditRole);
    QVariant v;
    if (!t.isEmpty()) {
        bool ok = true;
        switch (antes.typeId()) {
        case QMetaType::Double: {
            // The machine's signs are tried first, then a plain point or comma. With a decimal
            // comma, "12.5" has a misplaced thousands separator and fails the first reading, and
            // the second gives 12.5.
            QLocale l;
            double d = l.toDouble(t, &ok);
            if (!ok)
                d = QLocale::c().toDouble(QString(t).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
            v = d;
            break;
        }
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
            v = t.toLongLong(&ok);
            break;
        case QMetaType::QDateTime: {
            // A date with a time is tried first; a date alone gets 00:00.
            QDateTime f = QDateTime::fromString(t, QStringLiteral("d/M/yyyy H:mm"));
            if (!f.isValid())
                f = QDateTime(QDate::fromString(t, QStringLiteral("d/M/yyyy")), QTime(0, 0));
            ok = f.isValid();
            v = f;
            break;
        }
        default:
            v = t;
        }
        if (!ok)
            return;   // not a value of the column: the cell keeps its own
    }
    modelo->setData(i, v, Qt::EditRole);
}

bool DelegadoRejilla::eventFilter(QObject *o, QEvent *e)
{
    auto *editor = qobject_cast<QLineEdit *>(o);
    if (editor && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (editor->property("decimal").toBool() && ControlesEntrada::EsTeclaDecimal(k)) {
            // The new event comes through this filter as well, so EsTeclaDecimal must not accept
            // what TeclaDecimal returns, or the two would call each other without end. Returning
            // true drops the original key, which would otherwise be typed too.
            QKeyEvent decimal = ControlesEntrada::TeclaDecimal(k);
            QCoreApplication::sendEvent(editor, &decimal);
            return true;
        }
        // Shift+Tab is left to the base class.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || (k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier))) {
            // Enter keeps the value and moves on, as in the grid itself.
            emit commitData(editor);
            // Closing comes after commitData, which needs the editor's text. The move waits for
            // the event loop, so the view has finished with this editor before the current cell
            // changes; with the grid as context, the call is dropped if the grid is destroyed
            // first.
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            if (auto *g = qobject_cast<TnxDBGrid *>(parent()); g && g->EnterToTab)
                QTimer::singleShot(0, g, &TnxDBGrid::SiguienteColumna);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(o, e);
}
