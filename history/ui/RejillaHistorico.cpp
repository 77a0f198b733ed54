/*
 * Gives the history grids their cell look and their sorting by title click. The delegate blanks
 * zeros and nulls and marks the current row. A title click is turned into a field name, checked
 * through the origen callback and offered as a menu, and the choice goes to the ordenar callback,
 * which does the sorting.
 */
#include "history/ui/RejillaHistorico.h"
#include "history/MensajesHistorico.h"
#include "core/Dialogos.h"
#include "db/ErroresBD.h"
#include "db/Formatos.h"
#include "db/ModeloConjuntoDatos.h"
#include "db/TnxConjuntoDatos.h"
#include "ui/common/TnxDBGrid.h"

#include <QCursor>
#include <QHeaderView>
#include <QMenu>

DelegadoHistorico::DelegadoHistorico(TnxDBGrid *rejilla) : QStyledItemDelegate(rejilla), m_rejilla(rejilla) {}

void DelegadoHistorico::initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const
{
    QStyledItemDelegate::initStyleOption(o, i);
    // The raw value is tested because the display text is already formatted. Zeros held in types
    // not listed below stay visible.
    const QVariant v = i.data(Qt::EditRole);
    const int t = v.typeId();
    if (t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Float) {
        if (v.toDouble() == 0)
            o->text.clear();
    } else if (!v.isValid() || v.isNull()) {
        o->text.clear();
    }
    // Compares rows and not cells, so the whole row is marked, and only while the grid has the
    // focus.
    if (m_rejilla->hasFocus() && m_rejilla->currentIndex().row() == i.row()) {
        o->backgroundBrush = QColor(0xA6, 0xCA, 0xF0);
        o->palette.setColor(QPalette::Text, Qt::blue);
        o->palette.setColor(QPalette::HighlightedText, Qt::blue);
        o->font.setBold(true);
    }
}

namespace {
QString campoDeColumna(TnxDBGrid *r, int columna)
{
    ModeloConjuntoDatos *m = r->Modelo();
    const int c = m->campoDeColumna(columna);
    // An empty name means the column has no field behind it.
    return c >= 0 && m->conjunto() ? m->conjunto()->NombreCampo(c) : QString();
}

QString tituloDeColumna(TnxDBGrid *r, int columna)
{
    return r->Modelo()->headerData(columna, Qt::Horizontal, Qt::DisplayRole).toString();
}
}

QString TextoPie(double Valor, int Decimales)
{
    // Two decimals give "#,##0.00"; none gives "#,###".
    const QString m = Decimales > 0 ? QStringLiteral("#,##0.") + QString(Decimales, QLatin1Char('0')) : QStringLiteral("#,###");
    return Formatos::FormatoNumero(m, Valor);
}

// Returns true when the column cannot be sorted, after telling the user. An empty origin or "NO"
// means refusal.
bool RechazarOrdenTitulo(TnxDBGrid *rejilla, int columna, const std::function<QString(const QString &)> &origen)
{
    const QString o = origen(campoDeColumna(rejilla, columna));
    if (!o.isEmpty() && o != QLatin1String("NO"))
        return false;
    CajaMensaje(MensajesHistorico::NoSePuedeOrdenar + tituloDeColumna(rejilla, columna));
    return true;
}

void InstalarOrdenTitulos(TnxDBGrid *rejilla, std::function<QString(const QString &)> origen,
                          std::function<void(const QString &, bool)> ordenar)
{
    rejilla->horizontalHeader()->setSectionsClickable(true);
    QObject::connect(rejilla->horizontalHeader(), &QHeaderView::sectionClicked, rejilla,
                     [rejilla, origen, ordenar](int columna) {
                         if (RechazarOrdenTitulo(rejilla, columna, origen))
                             return;
                         const QString campo = campoDeColumna(rejilla, columna), titulo = tituloDeColumna(rejilla, columna);
                         QMenu menu(rejilla);
                         QAction *asc = menu.addAction(MensajesHistorico::OrdenarAscendente + titulo);
                         QAction *desc = menu.addAction(MensajesHistorico::OrdenarDescendente + titulo);
                         QAction *elegida = menu.exec(QCursor::pos());
                         // Dismissing the menu returns null, which matches neither action.
                         if (elegida == asc || elegida == desc)
                             Proteger([&] { ordenar(campo, elegida == desc); });
                     });
}
