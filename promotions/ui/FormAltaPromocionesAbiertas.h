#pragma once
// "  Alta Promociones Abiertas": the entry of one open promotion. The header
// (campaign, code, name, dates, customer or promotion group, active, the two
// shares, notes), the mode (units X x Y, or by minimum monthly sale with a
// calendar), the promoted set (one by one or in bulk by family,
// manufacturer, range or brand) and the gift set. "C&onfirmar Cambios"
// stores it all or nothing; the rules are in TAltaPromocionesAbiertas.
#include "promotions/AltaPromocionesAbiertas.h"

#include <QDialog>

class EnlaceCampos;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;
class QWidget;
class TMantenimientoPromociones;
class TnxDBEditLookup;

class TFormAltaPromocionesAbiertas : public QDialog {
    Q_OBJECT
public:
    TFormAltaPromocionesAbiertas(TMantenimientoPromociones &man, QWidget *padre = nullptr);

    TAltaPromocionesAbiertas &Alta() { return m_alta; }

    // ---- the actions of the window, reachable from tests
    void ElegirCampania(const QString &codigo);
    void ElegirCliente(const QString &codigo);       // empty: none
    void ElegirGrupo(const QString &codigo);         // empty: none
    void ElegirModo(TAltaPromocionesAbiertas::Modo m);
    void AltaVentaMinimaMes();                       // the calendar window
    void ElegirCalendario(int IdPromocionesMeses);
    void ElegirArticuloPromocionado(const QString &codigo);
    void ElegirArticuloRegalo(const QString &codigo);
    void EliminarLineaPromocionado();                // F8
    void EliminarLineaRegalo();                      // F8
    void SeleccionMasiva(TAltaPromocionesAbiertas::Masiva tipo, const QString &codigo);
    void ConfirmarCambios();
    // True once the promotion was stored.
    bool Confirmado() const { return m_confirmado; }

    TnxDBEditLookup *edCampania = nullptr, *edCliente = nullptr, *edGrupo = nullptr, *edArticulo = nullptr,
                    *edRegalo = nullptr, *edMasiva = nullptr;
    QLineEdit *edCodigo = nullptr, *edNombre = nullptr, *edX = nullptr, *edY = nullptr;
    QRadioButton *rbUnidades = nullptr, *rbVentaMes = nullptr;
    QRadioButton *rbFamilia = nullptr, *rbFabricante = nullptr, *rbGama = nullptr, *rbMarca = nullptr;
    QGroupBox *panelPromocionados = nullptr, *panelRegalos = nullptr, *panelMasiva = nullptr;
    QTableView *rejillaPromocionados = nullptr, *rejillaRegalos = nullptr;
    QLabel *etPromocionados = nullptr, *etRegalos = nullptr, *etCalendario = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void refrescar();
    TAltaPromocionesAbiertas::Masiva masivaElegida() const;

    TMantenimientoPromociones &m_man;
    TAltaPromocionesAbiertas m_alta;
    EnlaceCampos *m_enlace = nullptr;
    QWidget *m_filaUnidades = nullptr, *m_filaVentaMes = nullptr;
    bool m_confirmado = false;
};
