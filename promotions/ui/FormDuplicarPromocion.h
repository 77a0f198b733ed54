#pragma once
// "Duplicar Promoción": copies of the current promotion with another code,
// name, campaign, dates or customer; the window stays open for another
// copy with "&Duplicar otra vez".
#include <QDialog>
#include <QVariant>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class TMantenimientoPromociones;
class TnxDBEditLookup;

class TFormDuplicarPromocion : public QDialog {
    Q_OBJECT
public:
    // Opened with the current promotion's values.
    TFormDuplicarPromocion(TMantenimientoPromociones &man, QWidget *padre = nullptr);

    // One copy with what the window shows; false when nothing was made
    // (code or name empty, or the database refused it).
    bool Duplicar();
    void DuplicarOtraVez() { Duplicar(); }
    void Confirmar();
    // The id of the last copy made (0: none).
    int UltimaCopia() const { return m_ultima; }

    QLineEdit *edCodigo = nullptr, *edNombre = nullptr;
    TnxDBEditLookup *edCampania = nullptr, *edCliente = nullptr;
    QDateEdit *edDesde = nullptr, *edHasta = nullptr;
    QCheckBox *chkActiva = nullptr;

private:
    TMantenimientoPromociones &m_man;
    int m_original = 0;
    int m_campania = 0;
    QVariant m_cliente;
    QString m_tipo;
    double m_cantidadPromocion = 0, m_cantidadRegalo = 0;
    QVariant m_grupo, m_mes;
    int m_ultima = 0;
};
