#pragma once
// The left-hand list of a maintenance window: a group with a lookup to find
// one record and its all-values box on one row, and below them a read-only
// grid of the records listed (the customers with bonus rules, the delivery
// persons with commission rules...). The window wires what they do.
#include "ui/common/TnxDBGrid.h"

#include <functional>

class QCheckBox;
class QGroupBox;
class QVBoxLayout;
class TnxConjuntoDatos;
class TnxDBEditLookup;

struct PanelLista {
    QGroupBox *caja = nullptr;
    QVBoxLayout *columna = nullptr;   // where the window may add under the search row
    TnxDBEditLookup *buscar = nullptr;
    QCheckBox *todos = nullptr;
    TnxDBGrid *rejilla = nullptr;
};

// The grid is added last; anything put in columna before it goes between.
PanelLista CrearPanelLista(QWidget *padre, const QString &titulo, const QString &etiquetaBuscar,
                           const std::function<void(TnxDBEditLookup &)> &configurar, const QString &textoTodos);
void CompletarPanelLista(PanelLista &p, TnxConjuntoDatos *datos, const QString &nombreRejilla, const QList<ColumnaRejilla> &columnas);
