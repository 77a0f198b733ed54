#pragma once
// "Duplicar Promociones del Cliente": the customer's active promotions,
// copied to a range of customers or to the customers of a promotion group.
#include <QDialog>

class QGroupBox;
class TMantenimientoPromociones;
class TnxDBEditLookup;
class TnxDBGrid;

class TFormDuplicarPromocionesCliente : public QDialog {
    Q_OBJECT
public:
    // Opened with the current promotion's customer (0: none yet).
    TFormDuplicarPromocionesCliente(TMantenimientoPromociones &man, int IdCliente, QWidget *padre = nullptr);

    void ElegirCliente(const QString &codigo);
    void ElegirGrupo(const QString &codigo);   // empty: back to the range
    void Confirmar();
    int UltimaCopia() const { return m_ultima; }

    TnxDBEditLookup *edCliente = nullptr, *edDesde = nullptr, *edHasta = nullptr, *edGrupo = nullptr;
    TnxDBGrid *rejilla = nullptr;
    QGroupBox *grupoRango = nullptr;

private:
    void cargar(int IdCliente);
    TMantenimientoPromociones &m_man;
    int m_cliente = 0;
    QVariant m_grupo;
    int m_ultima = 0;
};
