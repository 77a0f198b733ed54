#pragma once
// Bar-code validation of a load's delivery notes ("Validación EAN"): each
// scan of a note's bar code (its internal id) moves the note one step along
// its transport cycle, not shipped -> shipped ("Expedicionado") -> delivered
// ("Entregado"), and, when the user confirms, back to not shipped. Every
// scan is written and committed at once, in the name of the connected user.
// No widgets: the questions go through the dialog service.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <map>
#include <memory>

class TDatos;
class FbSentencia;

struct AlbaranEan {
    int Id = 0;
    QString Serie;
    int Numero = 0;
    QDateTime Fecha;
    QString CodigoCliente, NombreCliente;
    double Importe = 0;
    int Estado = 0;          // ESTADO_TRANSPORTE
    QString EstadoTexto;
};

struct CabeceraEan {
    int Reparto = 0;
    QString Ruta, DiaSemana, Agente, Conductor;
};

class TValidacionEan {
public:
    TValidacionEan(TDatos &datos, int IdReparto);
    ~TValidacionEan();
    TValidacionEan(const TValidacionEan &) = delete;
    TValidacionEan &operator=(const TValidacionEan &) = delete;

    // Reads the load's header and notes (by series and number, so the
    // heading always follows the same note) and empties the scanned list.
    void Cargar();
    const CabeceraEan &Cabecera() const { return m_cabecera; }
    const QVector<AlbaranEan> &Albaranes() const { return m_albaranes; }
    const QStringList &Leidos() const { return m_leidos; }
    // "Validación Carga EAN", "Validación Entrega EAN" or "Completo", by the
    // state of the last note listed.
    QString Titulo() const;
    // The row of the last note scanned (-1: none yet).
    int FilaActual() const { return m_fila; }

    enum class Resultado { NoEncontrado, SinCambio, Expedido, Entregado, Reiniciado, Rechazado };
    // One scan (the input's text when Enter is pressed).
    Resultado Leer(const QString &codigo);

    static QString TextoEstado(int Estado, bool Cargado);

private:
    FbSentencia &sentencia(const QString &clave, const QString &sql);
    int fila(int id) const;

    TDatos &m_datos;
    int m_reparto;
    CabeceraEan m_cabecera;
    QVector<AlbaranEan> m_albaranes;
    QStringList m_leidos;
    int m_fila = -1;
    std::map<QString, std::unique_ptr<FbSentencia>> m_sentencias;
};
