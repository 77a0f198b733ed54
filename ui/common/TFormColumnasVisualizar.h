#pragma once
// "Columnas a visualizar": the columns of a grid's initial layout, ticked
// when shown now. The result is the ticked entries in their initial order;
// the caller puts them into the grid, which keeps them in its layout file.
//
//   if (ElegirColumnasRejilla(rejilla)) ...       // shows, applies and saves
#include "ui/common/TnxDBGrid.h"
#include <QDialog>

class QListWidget;
class QPushButton;

class TFormColumnasVisualizar : public QDialog {
    Q_OBJECT
public:
    explicit TFormColumnasVisualizar(const QList<ColumnaRejilla> &inicial, QWidget *padre = nullptr);

    // The titles shown now: their lines are ticked.
    void Inicializar(const QStringList &Lista);
    QList<ColumnaRejilla> Resultado() const;
    void MarcarTodos(bool si);

    QListWidget *Lista;
    QPushButton *BotonSeleccionarTodos, *BotonEliminarSeleccion, *BotonAceptar, *BotonCancelar;

private:
    QList<ColumnaRejilla> m_inicial;
};

// Shows the dialog for the grid; on "Aceptar" the grid shows the ticked
// columns (keeping the widths they have) and saves its layout.
bool ElegirColumnasRejilla(TnxDBGrid *rejilla);
