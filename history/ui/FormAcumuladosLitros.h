#pragma once
// "  Acumulados por Litros de Artículo": units sold, units given free and
// litres of one article for one customer, month by month in a year; the
// chart window "Acumulados por Litros de Artículos" over it, and the
// printed accumulation with its chart.
#include "history/DatosHistorico.h"
#include "history/ui/GraficaAcumulados.h"

#include <QDateTime>
#include <QDialog>
#include <memory>

class QChartView;
class QCheckBox;
class QLabel;
class QSpinBox;
class QButtonGroup;
class QScrollBar;
class TnxDBGrid;
class DocumentoInforme;

class TFormAcumuladosLitros : public QDialog {
    Q_OBJECT
public:
    TFormAcumuladosLitros(TDatos &datos, int IdArticulo, const QString &TextoArticulo, int IdCliente,
                          const QString &NombreCliente, QWidget *padre = nullptr);
    ~TFormAcumuladosLitros() override;

    TAcumuladosLitros &acumulados() { return *m_acum; }
    QSpinBox *edAnio = nullptr;
    TnxDBGrid *rejilla = nullptr;
    QLabel *lblUnidades = nullptr, *lblRegalo = nullptr, *lblLitros = nullptr;

    void Calcular();
    // " Ver Gráfica"; the window is shown unless mostrar is false (tests).
    void VerGrafica();

private:
    TDatos &m_datos;
    std::unique_ptr<TAcumuladosLitros> m_acum;
    int m_idArticulo, m_idCliente;
    QString m_articulo, m_cliente;
};

class TFormGraficaAcumulados : public QDialog {
    Q_OBJECT
public:
    TFormGraficaAcumulados(TDatos &datos, TAcumuladosLitros &acum, int Anio, const QString &TextoArticulo,
                           const QString &NombreCliente, QWidget *padre = nullptr);

    QCheckBox *chkSerie[3] = {nullptr, nullptr, nullptr};
    QButtonGroup *tipos = nullptr;
    QCheckBox *chkCotas = nullptr;
    QCheckBox *chkEscalonado = nullptr;
    QScrollBar *barZoom = nullptr;
    QSpinBox *edProfundidad = nullptr;
    QChartView *vista = nullptr;

    const OpcionesGrafica &Opciones() const { return m_opciones; }
    int TipoGraficoSeleccionado() const { return m_opciones.Tipo; }
    // The printout as it would be previewed (tests write it to PDF).
    std::shared_ptr<const DocumentoInforme> Listado(const QDateTime &ahora) const;
    void Imprimir();

private:
    void redibujar();

    TDatos &m_datos;
    TAcumuladosLitros &m_acum;
    int m_anio;
    QString m_articulo, m_cliente;
    OpcionesGrafica m_opciones;
};

