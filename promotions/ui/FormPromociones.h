#pragma once
// "Promociones de Artículos": the list of quantity promotions (campaign
// filter, sort by any column), the promotion with its promoted and gift
// articles and its statistics, the copies of a promotion and of a
// customer's promotions, and the page "   Consultar" with the mass change
// of gift prices. The rules live in TMantenimientoPromociones.
#include <QDialog>
#include <memory>

class EnlaceCampos;
class PaginaConsultaPromociones;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QDateEdit;
class QTabWidget;
class TDatos;
class TMantenimientoPromociones;
class TnxDBEditLookup;
class TnxDBGrid;

class TFormPromociones : public QDialog {
    Q_OBJECT
public:
    // IdBuscar: the promotion to show first (0: none).
    TFormPromociones(TDatos &datos, int IdBuscar, QWidget *padre = nullptr);
    ~TFormPromociones() override;

    TMantenimientoPromociones &Mantenimiento() { return *m_man; }

    // ---- the actions of the window, reachable from tests
    void Anadir();
    void Borrar();
    void Editar();
    void Confirmar();
    void Cancelar();
    void Actualizar();
    void MarcarTodas(bool todas);                 // "Todas" of the list
    void ElegirCampaniaLista(const QString &codigo);
    void ElegirFilaLista(int fila);               // a move in the list
    void OrdenarLista(const QString &campo, bool ascendente);
    void ElegirCliente(const QString &codigo);    // typed in "Cliente" (empty: generic)
    void ElegirCampania(const QString &codigo);   // typed in "Campaña" of the record
    void ElegirArticuloPromocionado(const QString &codigo);
    void ElegirArticuloRegalado(const QString &codigo);
    void AnadirRegalo();
    void BorrarRegalo();                          // F8
    void ConfirmarArticuloPromocionado();
    void RegenerarEstadisticas();
    // The two entries of the "Duplicar" menu.
    void DuplicarPromocionSeleccionada();
    void DuplicarPromocionesCliente();
    void AbrirCampanias();
    // "   Consultar"
    void AplicarSeleccion();
    void CambiarPrecioRegalos();
    void AbrirFilaConsulta(int fila);             // double click
    // Positions the list and the record on a promotion.
    void PosicionarEn(int IdPromocion);

    QTabWidget *paginas = nullptr, *paginasPromocion = nullptr;
    TnxDBGrid *rejillaLista = nullptr, *rejillaPromocionados = nullptr, *rejillaRegalos = nullptr,
              *rejillaConsulta = nullptr;
    TnxDBEditLookup *edCampaniaLista = nullptr, *edCampania = nullptr, *edCliente = nullptr,
                    *edArticuloPromocionado = nullptr, *edArticuloRegalado = nullptr, *edConCampania = nullptr;
    QCheckBox *chkTodas = nullptr, *chkConTodasCampanias = nullptr, *chkSoloActivas = nullptr,
              *chkTodasInicio = nullptr, *chkTodasFin = nullptr;
    QLineEdit *edCodigo = nullptr, *edNombre = nullptr, *edConDesde = nullptr, *edConHasta = nullptr;
    QRadioButton *rbTodas = nullptr, *rbGenericas = nullptr, *rbCliente = nullptr, *rbPromocionado = nullptr,
                 *rbRegalado = nullptr;
    QDateEdit *edInicioDesde = nullptr, *edInicioHasta = nullptr, *edFinDesde = nullptr, *edFinHasta = nullptr;
    QPushButton *btnCambiarPrecio = nullptr, *btnDuplicar = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void construir();
    void alEntrarArticuloPromocionado();
    QWidget *construirFicha();
    QWidget *construirConsultar();
    void alCambiarFilaLista(int fila);
    void menuDuplicar();
    void ayuda();
    void actualizarBotonPrecio();
    int idPromocionActual() const;

    TDatos &m_datos;
    std::unique_ptr<TMantenimientoPromociones> m_man;
    EnlaceCampos *m_enlacePromocion = nullptr, *m_enlacePromocionado = nullptr;
    PaginaConsultaPromociones *m_consulta = nullptr;
    int m_idBuscar = 0;
};

// Registers the promotion window (tile "Promociones Cerradas" and the
// host's jump 1) and the campaign window (tile "Campañas Articulos").
void RegistrarFormPromociones();
