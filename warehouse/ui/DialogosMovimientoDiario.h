#pragma once
// The three dialogs of the daily warehouse movement: the selection of a
// listing ("Generar Nuevo" and "Seleccionar"), the search of a day and the
// series of the adjustment part. Each gathers values; the checks and the
// work are the area's (TMovimientoDiarioAlmacen).
#include "warehouse/DatosAlmacen.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

// An editable list of codes: a code typed or picked; the name beside it.
QComboBox *CrearListaCodigos(const QVector<OpcionCodigo> &opciones, QWidget *padre);
QString CodigoElegido(const QComboBox *c);

// A dialog that asks a warehouse and a day first: "Aceptar" needs both
// (the dialog stays open otherwise).
class TFormDiaAlmacen : public QDialog {
    Q_OBJECT
public:
    QString CodigoAlmacen() const;
    QDate Fecha() const;
    void Aceptar();

    QComboBox *cbAlmacen;
    QDateEdit *edFecha;
    QPushButton *btAceptar = nullptr, *btCancelar = nullptr;

protected:
    // The warehouse and the day, labelled etiquetaFecha, in the layout.
    TFormDiaAlmacen(TDatosAlmacen &datos, const QString &codigoAlmacen, const QDate &fecha, const QString &etiquetaFecha,
                    QWidget *padre);
    // The buttons at the bottom of the layout, wired.
    void terminar();
    QVBoxLayout *m_raiz;
};

// "  Selección Movimiento Diario de Almacén" (titled "Generar Movimiento
// Diario" for a new day, whose routes are always all).
class TFormSeleccionMovimientoDiario : public TFormDiaAlmacen {
    Q_OBJECT
public:
    TFormSeleccionMovimientoDiario(TDatosAlmacen &datos, bool generar, const QString &codigoAlmacen, const QDate &fecha,
                                   QWidget *padre = nullptr);
    FiltrosMovimientoDiario Filtros() const;

    QLineEdit *edArticuloDesde, *edArticuloHasta, *edFamiliaDesde, *edFamiliaHasta, *edRutaDesde, *edRutaHasta;
    QCheckBox *chkArticulos, *chkFamilias, *chkRutas;
};

// "  Generar Nuevo Recuento Diario": the warehouse and the day to go to.
class TFormBuscarMovimientoDiario : public TFormDiaAlmacen {
    Q_OBJECT
public:
    TFormBuscarMovimientoDiario(TDatosAlmacen &datos, const QString &codigoAlmacen, const QDate &fecha, QWidget *padre = nullptr);
};

// " Seleccionar la Serie para los Partes de Almacén".
class TFormSerieParteAlmacen : public QDialog {
    Q_OBJECT
public:
    // aceptar gets the values and says whether they are accepted (it warns
    // otherwise); cancelar runs on "&Cancelar".
    using FuncionAceptar = std::function<bool(int IdSerie, const QString &CodigoSerie, const QString &CodigoAlmacen,
                                              const QString &Referencia, const QString &Notas, const QDateTime &Fecha)>;
    TFormSerieParteAlmacen(TDatosAlmacen &datos, FuncionAceptar aceptar, std::function<void()> cancelar,
                           QWidget *padre = nullptr);
    void Aceptar();
    void Cancelar();

    QComboBox *cbSerie, *cbAlmacen;
    QLineEdit *edReferencia;
    QPlainTextEdit *edNotas;
    QDateTimeEdit *edFecha;
    QPushButton *btAceptar, *btCancelar;

private:
    QVector<OpcionCodigo> m_series;
    FuncionAceptar m_aceptar;
    std::function<void()> m_cancelar;
};
