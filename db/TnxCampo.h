#pragma once
// Field descriptors: how each field of a dataset is shown. Every dataset of
// the module keeps one TnxCampo per field, made on its first open; the
// SetnxCampos operations of each area set them from the dataset's AntesDeAbrir
// event (money fields in the company's currency with its symbol, quantities
// with the company's decimals...). A grid shows TextoCampo for each cell.
#include <QString>
#include <QVector>

// Display kinds (TnxCampo::Tipo).
namespace TipoVisualizacion {
constexpr int Propio = 0;      // 0, 4, 7: the field's own text
constexpr int Moneda = 1;      // value / CambioMoneda, with the mask
constexpr int Numero = 2;      // 2, 3: value with the mask
constexpr int Numero3 = 3;
constexpr int Propio4 = 4;
constexpr int Fecha = 6;       // "dd/mm/yyyy"
constexpr int Propio7 = 7;
constexpr int FechaHora = 8;   // "dd/mm/yyyy hh:nn"
constexpr int Hora = 9;        // "hh:nn"
}

struct TnxCampo {
    int Tipo = 0;
    // Access level; below 0 the value is hidden behind TextoNoAccesoVisualizacion
    // and the field cannot be changed.
    int AccesoVisualizacion = 4;
    QString TextoNoAccesoVisualizacion = QStringLiteral("*");
    // Exchange rate: money values are divided by it for display (0 counts as 1).
    double CambioMoneda = 0;
    int Decimales = 2;
    bool SeparadorMiles = true;
    QString TextoFijoAnterior;
    QString TextoFijoPosterior;
    // Number mask ("#,##0.00"), built by SetnxCampo for kinds 1 to 3.
    QString MascaraVisualizacion;
    // The descriptor writes the field's display text (off: the field's own text).
    bool GetText = false;
    // The field described: its position in the dataset and its name.
    int Field = -1;
    QString NombreCampo;
};

// The descriptors of one dataset, one per field in field order.
class TnxListaCampos {
public:
    void clear() { m_campos.clear(); }
    int size() const { return int(m_campos.size()); }
    bool isEmpty() const { return m_campos.isEmpty(); }
    void append(const TnxCampo &c) { m_campos.append(c); }
    TnxCampo *campo(int field) { return field >= 0 && field < m_campos.size() ? &m_campos[field] : nullptr; }
    const TnxCampo *campo(int field) const { return field >= 0 && field < m_campos.size() ? &m_campos[field] : nullptr; }
    // By field name, case ignored; null when there is none.
    TnxCampo *buscar(const QString &nombre);
    const TnxCampo *buscar(const QString &nombre) const;

private:
    QVector<TnxCampo> m_campos;
};

// The access level of a field, "DATASET.FIELD" upper case, from the
// process-wide access list; the module installs none, so every field is 4.
int NivelAcceso(const QString &Campo);
