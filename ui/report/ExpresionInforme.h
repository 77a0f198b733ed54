#pragma once
// What a data field of a listing prints: a small expression over the named
// datasets, checked against them before anything is printed.
//
//   qClientesBonificacionesListado.IMPORTEBONIFICACION   a field of a dataset
//   IMPORTEBONIFICACION                                   a field of the master dataset
//   'Total: ' + NOMBRE        text joined (also with &);  + - * /  on numbers
//   =  <>  <  >  <=  >=  AND  OR  NOT                      conditions
//   SUMA(x) CUENTA() CUENTA(x) MEDIA(x) MINIMO(x) MAXIMO(x)   over the rows of the
//       group, page or whole listing where the field stands (SUM COUNT AVG MIN MAX)
//   SI(c, a, b)   PAGINA()  PAGINAS()  FECHA()  HORA()  AHORA()  FILA()
//   MAPA('nombre', x)  FORMATO(x, '#,##0.00')  MAYUSCULAS(x)  RECORTAR(x)
//
// The master dataset is read at the row being printed; any other dataset at
// its first row. A null value counts as 0 in sums and as empty text.
#include "core/Excepciones.h"
#include "ui/report/FuenteDatosInforme.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>

// A template or layout that cannot be printed: bad format, unknown dataset
// or field, another generator's template.
class ErrorInforme : public ErrorCubalia {
public:
    using ErrorCubalia::ErrorCubalia;
};

struct ContextoInforme {
    const FuenteDatosInforme *maestro = nullptr;
    int fila = -1;                 // master row being printed, -1 before the first
    int desde = 0, hasta = 0;      // master rows the sums and counts run over
    int pagina = 0, paginas = 0;
    QDateTime ahora;
    const QHash<QString, QHash<QString, QString>> *mapas = nullptr;
};

class ExpresionInforme {
public:
    struct Nodo;
    ExpresionInforme();
    ~ExpresionInforme();
    ExpresionInforme(const ExpresionInforme &);
    ExpresionInforme &operator=(const ExpresionInforme &);

    // Throws ErrorInforme with the reason (unknown field, syntax) in Spanish.
    static ExpresionInforme compilar(const QString &texto, const RegistroFuentes &fuentes);

    bool vacia() const { return !m_raiz; }
    QVariant evaluar(const ContextoInforme &c) const;
    // When the expression is a lone field: the text its dataset shows for
    // it (null when the dataset formats nothing itself).
    QString textoVisible(const ContextoInforme &c) const;
    // The value maps a code to text through a named map (the "*" entry, or
    // the code itself, when the map has no entry for it).
    static QString traducir(const QHash<QString, QHash<QString, QString>> *mapas, const QString &mapa, const QVariant &valor);

private:
    std::shared_ptr<const Nodo> m_raiz;
};
