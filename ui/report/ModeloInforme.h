#pragma once
// The layout of a listing: page, bands and the elements each band prints.
// Every measure is in millimetres from the top-left corner of the band.
// A layout comes from a stored template (PlantillaXml) or is built by code
// (ConstructorInforme); both end here.
#include <QByteArray>
#include <QHash>
#include <QRectF>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class QPainter;

struct FuenteTexto {
    QString familia = QStringLiteral("DejaVu Sans");
    double puntos = 9;
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
};

enum class Alineacion { Izquierda, Centro, Derecha };

// Which sides of an element's box get a line.
enum MarcoLado : unsigned { SinMarco = 0, MarcoArriba = 1, MarcoAbajo = 2, MarcoIzquierda = 4, MarcoDerecha = 8, MarcoTodo = 15 };

struct ElementoInforme {
    enum class Tipo { Texto, Campo, Linea, Recuadro, Imagen, Dibujo };
    Tipo tipo = Tipo::Texto;
    QRectF caja;                 // mm; a line goes from topLeft to bottomRight
    QString texto;               // Texto: the fixed text
    QString expresion;           // Campo: what to print (see ExpresionInforme)
    QString mascara;             // Campo: number or date mask
    QString mapa;                // Campo: name of a code-to-text map
    QString anterior, posterior; // Campo: fixed text around the value
    FuenteTexto fuente;
    Alineacion alineacion = Alineacion::Izquierda;
    bool ajustar = false;        // wrap long text inside the box
    unsigned marco = SinMarco;
    double grosor = 0.2;         // mm, lines and frames
    quint32 color = 0xff000000;  // ARGB of text and lines
    quint32 relleno = 0;         // ARGB of a box's fill; 0 = none
    QByteArray imagen;           // Imagen: PNG/JPEG bytes
    QString imagenCampo;         // Imagen: or a field that holds them (a logo)
    // Dibujo: painted by code (charts); painter in device units, box in device units.
    std::function<void(QPainter *, const QRectF &)> dibujar;
};

struct BandaInforme {
    enum class Tipo { Titulo, CabeceraPagina, CabeceraColumnas, CabeceraGrupo, Detalle, PieGrupo, Resumen, PiePagina };
    Tipo tipo = Tipo::Detalle;
    double alto = 5;             // mm
    QVector<ElementoInforme> elementos;
    bool enPrimeraPagina = true; // page header/footer on page 1 too
};

// A group over the master rows: a new group starts whenever the key changes.
struct GrupoInforme {
    QString clave;               // expression evaluated on each master row
    bool nuevaPagina = false;    // each group starts on a fresh page
    std::shared_ptr<BandaInforme> cabecera;
    std::shared_ptr<BandaInforme> pie;
};

struct PaginaInforme {
    double ancho = 210, alto = 297;   // mm, portrait measures of the paper
    bool apaisado = false;
    double margenIzquierdo = 10, margenDerecho = 10, margenSuperior = 10, margenInferior = 10;
    double anchoUtil() const { return (apaisado ? alto : ancho) - margenIzquierdo - margenDerecho; }
    double altoUtil() const { return (apaisado ? ancho : alto) - margenSuperior - margenInferior; }
    double anchoPapel() const { return apaisado ? alto : ancho; }
    double altoPapel() const { return apaisado ? ancho : alto; }
};

struct ModeloInforme {
    QString nombre;
    QString maestro;             // the dataset whose rows drive the detail band
    PaginaInforme pagina;
    std::shared_ptr<BandaInforme> titulo, cabeceraPagina, cabeceraColumnas, detalle, resumen, piePagina;
    QVector<GrupoInforme> grupos;              // outermost first
    // Code-to-text maps: map name -> (code -> text); the code "*" is the
    // text for any code the map does not hold.
    QHash<QString, QHash<QString, QString>> mapas;
};
