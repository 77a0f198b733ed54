#pragma once
// "Buscar Pedido Pendiente de Repartir" and its twin for delivery notes: the
// series list opens on its own; the number is typed and Enter looks it up
// and moves to the close button. A document found is the window's result.
#include "loads/MantenimientoReparto.h"

#include <QDialog>
#include <QPair>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFormBuscarDocumento : public QDialog {
    Q_OBJECT
public:
    // TipoDocumento "PV" or "AV".
    TFormBuscarDocumento(TMantenimientoReparto &mant, const QString &TipoDocumento, QWidget *padre = nullptr);

    // Shows it modally; the id found, or 0.
    static int Buscar(TMantenimientoReparto &mant, const QString &TipoDocumento, QWidget *padre = nullptr);

    // Looks up the series and number shown (leaving the number field).
    void BuscarDocumento();
    int Resultado() const { return m_encontrado.Id; }

    QComboBox *cbSerie = nullptr;
    QLineEdit *edNumero = nullptr;
    QLabel *lbCliente = nullptr, *lbReferencia = nullptr, *lbImporte = nullptr;
    QPushButton *btCerrar = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    TMantenimientoReparto &m_mant;
    QString m_tipo;
    DocumentoEncontrado m_encontrado;
    bool m_abrirLista = true;
    QPair<int, int> m_buscado{0, 0};
};
