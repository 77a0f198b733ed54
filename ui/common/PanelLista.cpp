/*
 * Builds a search-and-list panel in two steps that share one PanelLista. CrearPanelLista makes the
 * group box and its search row and returns the pointers; CompletarPanelLista needs caja and
 * columna from that struct to append the grid.
 */
#include "ui/common/PanelLista.h"
#include "ui/common/TnxDBEditLookup.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

PanelLista CrearPanelLista(QWidget *padre, const QString &titulo, const QString &etiquetaBuscar,
                           const std::function<void(TnxDBEditLookup &)> &configurar, const QString &textoTodos)
{
    PanelLista p;
    p.caja = new QGroupBox(titulo, padre);
    p.columna = new QVBoxLayout(p.caja);
    auto *fila = new QHBoxLayout;
    auto *etiqueta = new QLabel(etiquetaBuscar, p.caja);
    p.buscar = new TnxDBEditLookup(p.caja);
    // An empty std::function throws when called, so the test lets a window pass none.
    if (configurar)
        configurar(*p.buscar);
    etiqueta->setBuddy(p.buscar);
    p.todos = new QCheckBox(textoTodos, p.caja);
    fila->addWidget(etiqueta);
    fila->addWidget(p.buscar, 1);
    fila->addWidget(p.todos);
    p.columna->addLayout(fila);
    return p;
}

void CompletarPanelLista(PanelLista &p, TnxConjuntoDatos *datos, const QString &nombreRejilla, const QList<ColumnaRejilla> &columnas)
{
    p.rejilla = new TnxDBGrid(p.caja);
    p.rejilla->setObjectName(nombreRejilla);
    p.rejilla->setDataSource(datos);
    p.rejilla->setColumnas(columnas);
    // With no edit triggers, neither a double click nor typing opens a cell editor.
    p.rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    p.columna->addWidget(p.rejilla);
}
