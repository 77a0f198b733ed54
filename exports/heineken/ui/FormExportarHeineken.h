#pragma once
// "Exportación Heineken" (operator 2): the sales and customers of the
// period for the chosen series ("Distinta": every other series), written
// as Heineken's files and packed into the ".hek"; and "Exportación
// Albaranes Terceros Heineken" (operator 11): the delivery notes served to
// Heineken's national customers, with the next shipment number.
#include "operators/ui/FormExportarOperador.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class TnxDBGrid;
class TnxIBQuery;

// "Serie" (ID_SERIEDOC_ALOP) with its name, and "Hasta" moving "Desde" to
// the first of its month; shared by both windows.
class TFormExportarHeinekenBase : public TFormExportarOperador {
    Q_OBJECT
public:
    TFormExportarHeinekenBase(TDatosOperadores &datos, int IdOperador, QWidget *padre = nullptr);
    ~TFormExportarHeinekenBase() override;
    TnxDBEditLookup *edSerie = nullptr;
    QLabel *lbNombreSerie = nullptr;

protected:
    TnxIBQuery &consulta(int i) { return *m_consultas.at(i); }
    TnxDBGrid *rejilla(int i, const QString &nombre, const QString &titulo);
    void abrir(TnxIBQuery &q, const PeriodoExportacion &p, int IdFabricante);

private:
    std::vector<std::unique_ptr<TnxIBQuery>> m_consultas;
};

class TFormExportarHeineken : public TFormExportarHeinekenBase {
    Q_OBJECT
public:
    TFormExportarHeineken(TDatosOperadores &datos, QWidget *padre = nullptr);
    QCheckBox *cbDistinta = nullptr, *cbPromocionesARegalos = nullptr;
    TnxDBGrid *rjVentas = nullptr, *rjClientes = nullptr;

protected:
    void AbrirDatos(const PeriodoExportacion &periodo, int IdFabricante) override;
    ResultadoEscritura EscribirFicheros(const QString &carpeta, const FormateadorExportacion &formato) override;
    bool UnFichero() const override { return true; }
};

class TFormExportarHeinekenAlbaranesTerceros : public TFormExportarHeinekenBase {
    Q_OBJECT
public:
    TFormExportarHeinekenAlbaranesTerceros(TDatosOperadores &datos, QWidget *padre = nullptr);
    QLineEdit *edSerieConcesionario = nullptr;
    TnxDBGrid *rjAlbaranes = nullptr, *rjProductos = nullptr, *rjLineas = nullptr;

protected:
    void AbrirDatos(const PeriodoExportacion &periodo, int IdFabricante) override;
    ResultadoEscritura EscribirFicheros(const QString &carpeta, const FormateadorExportacion &formato) override;
};

// Registers the Heineken export windows (operators 2 and 11) and their
// writers.
void RegistrarVentanasHeineken();
