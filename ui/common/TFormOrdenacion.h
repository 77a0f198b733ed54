#pragma once
// "  Ordenado Por": the sort criteria of a listing. The first criteria are
// fixed by the kind of listing ("Ordenación Fija por:"): they can be
// neither removed nor passed by another criterion.
//
//   TFormOrdenacion d(this);
//   d.Inicializar(disponibles, {"RUTA", "CLIENTE"}, false);   // RUTA fixed
//   if (d.exec() == QDialog::Accepted) rebuild the query from d.CamposOrden(), d.Descendente()
#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

class TFormOrdenacion : public QDialog {
    Q_OBJECT
public:
    explicit TFormOrdenacion(QWidget *padre = nullptr);

    void Inicializar(const QStringList &disponibles, const QStringList &ordenadoPor, bool descendente, int fijos = 1);
    QStringList CamposDisponibles() const;
    QStringList CamposOrden() const;
    bool Descendente() const;

    // ">", ">>", "<", "<<", up, down.
    void Anadir();
    void AnadirTodos();
    void Quitar();
    void QuitarTodos();
    void Subir();
    void Bajar();

    QListWidget *Disponibles, *OrdenadoPor;
    QLabel *EtiquetaFija;
    QRadioButton *Asc, *Desc;
    QPushButton *BotonAnadir, *BotonAnadirTodos, *BotonQuitar, *BotonQuitarTodos, *BotonSubir, *BotonBajar;
    QPushButton *BotonAceptar, *BotonCancelar;

private:
    int m_fijos = 1;
};
