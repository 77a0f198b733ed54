#pragma once
// "  Promociones Abiertas": every open promotion in a tree grouped by state,
// campaign and promotion group; the promotion of the chosen row with its
// promoted and gift articles, its statistics and its monthly calendar; the
// entry of a new one, its deletion and copies; and the page "   Consultar".
// The rules live in TPromocionesAbiertas and TMantenimientoPromociones.
#include <QDialog>
#include <memory>

class EnlaceCampos;
class PaginaConsultaPromociones;
class QLabel;
class QStandardItemModel;
class QTabWidget;
class QTreeView;
class QWidget;
class TDatos;
class TMantenimientoPromociones;
class TPromocionesAbiertas;
class TnxDBEditLookup;
class TnxDBGrid;

class TFormPromocionesAbiertas : public QDialog {
    Q_OBJECT
public:
    TFormPromocionesAbiertas(TDatos &datos, QWidget *padre = nullptr);
    ~TFormPromocionesAbiertas() override;

    TMantenimientoPromociones &Mantenimiento() { return *m_man; }
    TPromocionesAbiertas &Abiertas() { return *m_abiertas; }

    // ---- the actions of the window, reachable from tests
    void ElegirPromocion(int IdPromocion);       // a move in the tree
    void Anadir();                               // the entry window
    void Borrar();
    void Editar();
    void Confirmar();
    void Cancelar();
    void Duplicar();                             // the menu of the two copies
    void AbrirCampanias();
    void AbrirVentaMinimaMes();
    void BorrarArticuloPromocionado();           // F8
    void BorrarArticuloRegalado();               // F8
    void AplicarSeleccion();
    void AbrirFilaConsulta(int fila);            // double click
    // The tree again, on a promotion (0: the first).
    void RecargarLista(int IdPromocion);

    QTreeView *arbol = nullptr;
    QStandardItemModel *modeloArbol = nullptr;
    QLabel *etCabecera = nullptr;
    QWidget *filaUnidades = nullptr;
    QTabWidget *paginas = nullptr;
    TnxDBGrid *rejillaPromocionados = nullptr, *rejillaRegalos = nullptr;
    TnxDBEditLookup *edCalendario = nullptr, *edArticulo = nullptr, *edRegalo = nullptr;
    PaginaConsultaPromociones *consulta = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QWidget *construirPromocion();
    void mostrar();
    void seleccionarEnArbol(int IdPromocion);

    TDatos &m_datos;
    std::unique_ptr<TMantenimientoPromociones> m_man;
    std::unique_ptr<TPromocionesAbiertas> m_abiertas;
    EnlaceCampos *m_enlace = nullptr;
};

// Registers the window of open promotions (tile "Promociones Abiertas").
void RegistrarFormPromocionesAbiertas();
