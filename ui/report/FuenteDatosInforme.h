#pragma once
// The datasets a listing reads, seen by the report engine only through this
// small interface: rows, fields by name, values. A listing window registers
// its datasets under the names its templates use ("tEmpresas",
// "RxDatosSeleccion", "qClientesBonificacionesListado", ...), whatever kind
// of dataset holds them.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

class QAbstractItemModel;

class FuenteDatosInforme {
public:
    virtual ~FuenteDatosInforme() = default;
    virtual int filas() const = 0;
    virtual QStringList campos() const = 0;
    // Field names are matched without regard to case; -1 when absent.
    virtual int indiceCampo(const QString &nombre) const;
    virtual QVariant valor(int fila, int campo) const = 0;
    // The text the dataset itself shows for the value (its field descriptor
    // formats money, quantities, hidden values); null when it has none and
    // the engine formats the value itself.
    virtual QString textoVisible(int fila, int campo) const { return QString(); }
};

// Rows held in memory: selection summaries, sample data, tests.
class FuenteMemoria : public FuenteDatosInforme {
public:
    explicit FuenteMemoria(QStringList campos = {});
    void agregarFila(QVector<QVariant> valores);
    // One row built from name/value pairs, in the order of the fields.
    void agregarFila(const QHash<QString, QVariant> &valores);
    int filas() const override { return int(m_filas.size()); }
    QStringList campos() const override { return m_campos; }
    int indiceCampo(const QString &nombre) const override;
    QVariant valor(int fila, int campo) const override;

private:
    QStringList m_campos;
    QHash<QString, int> m_indice;
    QVector<QVector<QVariant>> m_filas;
};

// A view over an item model (the grid models of the windows): fields are the
// columns, named by their header's Qt::UserRole data when the model gives
// one, else by the header text. Values are the Qt::EditRole data; the display
// text is used when the model formats it as text. The model must outlive the
// print.
class FuenteModelo : public FuenteDatosInforme {
public:
    explicit FuenteModelo(const QAbstractItemModel *modelo);
    int filas() const override;
    QStringList campos() const override { return m_campos; }
    int indiceCampo(const QString &nombre) const override;
    QVariant valor(int fila, int campo) const override;
    QString textoVisible(int fila, int campo) const override;

private:
    const QAbstractItemModel *m_modelo;
    QStringList m_campos;
    QHash<QString, int> m_indice;
};

// The named datasets of one print and the name of the master dataset, whose
// rows drive the detail band; the other datasets are read at their first row.
class RegistroFuentes {
public:
    void registrar(const QString &nombre, std::shared_ptr<const FuenteDatosInforme> fuente);
    void quitar(const QString &nombre);
    void limpiar();
    const FuenteDatosInforme *fuente(const QString &nombre) const;
    QStringList nombres() const;
    bool vacio() const { return m_fuentes.isEmpty(); }

    void setMaestro(const QString &nombre) { m_maestro = nombre; }
    const QString &maestro() const { return m_maestro; }
    const FuenteDatosInforme *fuenteMaestra() const { return fuente(m_maestro); }

private:
    QHash<QString, std::pair<QString, std::shared_ptr<const FuenteDatosInforme>>> m_fuentes;
    QString m_maestro;
};
