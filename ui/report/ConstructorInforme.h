#pragma once
// Layouts written in code, for the fixed listings of the module (daily
// warehouse movement, promotion valuations, litre accumulations):
//
//   ConstructorInforme c(QStringLiteral("Movimiento Diario"), QStringLiteral("qMovimiento"));
//   c.apaisado();
//   c.titulo(18).negrita(12).texto({0, 0, 190, 7}, QStringLiteral("MOVIMIENTO DIARIO DE ALMACEN:"))
//               .normal().campo({0, 8, 100, 5}, QStringLiteral("tEmpresas.NOMBRE"));
//   c.cabeceraColumnas(6).texto({0, 0, 30, 5}, QStringLiteral("Artículo")).linea({0, 5.5}, {277, 5.5});
//   c.grupo(QStringLiteral("CODIGORUTA")).cabecera(6).campo({0, 0, 80, 5}, QStringLiteral("NOMBRERUTA"));
//   c.detalle(5).campo({0, 0, 30, 5}, QStringLiteral("CODIGO"))
//               .campo({150, 0, 25, 5}, QStringLiteral("CAJAS"), QStringLiteral("#,##0.##"), Alineacion::Derecha);
//   c.piePagina(6).campo({0, 0, 277, 5}, QStringLiteral("'Página ' + PAGINA() + ' de ' + PAGINAS()"), {}, Alineacion::Centro);
//   ModeloInforme m = c.modelo();
//
// Measures in millimetres, relative to the band. The font set with
// fuente()/negrita()/normal() applies to the elements added after it.
#include "ui/report/ModeloInforme.h"

#include <QPointF>

class ConstructorBanda {
public:
    explicit ConstructorBanda(std::shared_ptr<BandaInforme> b) : m_b(std::move(b)) {}

    ConstructorBanda &fuente(const FuenteTexto &f) { m_fuente = f; return *this; }
    ConstructorBanda &negrita(double puntos = 0);
    ConstructorBanda &normal(double puntos = 0);
    ConstructorBanda &color(quint32 argb) { m_color = argb; return *this; }

    ConstructorBanda &texto(const QRectF &caja, const QString &texto, Alineacion a = Alineacion::Izquierda, unsigned marco = SinMarco);
    ConstructorBanda &campo(const QRectF &caja, const QString &expresion, const QString &mascara = {},
                            Alineacion a = Alineacion::Izquierda, unsigned marco = SinMarco);
    // A field shown through a code-to-text map of the layout.
    ConstructorBanda &campoMapa(const QRectF &caja, const QString &expresion, const QString &mapa, Alineacion a = Alineacion::Izquierda);
    ConstructorBanda &linea(const QPointF &desde, const QPointF &hasta, double grosor = 0.2);
    ConstructorBanda &recuadro(const QRectF &caja, double grosor = 0.2, quint32 relleno = 0);
    ConstructorBanda &imagen(const QRectF &caja, const QByteArray &png);
    ConstructorBanda &imagenCampo(const QRectF &caja, const QString &campo);
    // Painted by code: a chart, a bar code. The painter works in device
    // units and the box is given in them too.
    ConstructorBanda &dibujo(const QRectF &caja, std::function<void(QPainter *, const QRectF &)> f);
    // The last element added, to set what the shortcuts above do not.
    ElementoInforme &ultimo() { return m_b->elementos.last(); }
    BandaInforme &banda() { return *m_b; }

private:
    ElementoInforme &nuevo(ElementoInforme::Tipo t, const QRectF &caja);
    std::shared_ptr<BandaInforme> m_b;
    FuenteTexto m_fuente;
    quint32 m_color = 0xff000000;
};

class ConstructorGrupo {
public:
    ConstructorGrupo(ModeloInforme &m, int indice) : m_m(m), m_i(indice) {}
    ConstructorBanda cabecera(double alto);
    ConstructorBanda pie(double alto);
    ConstructorGrupo &nuevaPagina(bool si = true) { m_m.grupos[m_i].nuevaPagina = si; return *this; }

private:
    ModeloInforme &m_m;
    int m_i;
};

class ConstructorInforme {
public:
    explicit ConstructorInforme(const QString &nombre = {}, const QString &maestro = {});

    ConstructorInforme &papel(double anchoMm, double altoMm);
    ConstructorInforme &apaisado(bool si = true);
    ConstructorInforme &margenes(double izquierdo, double superior, double derecho, double inferior);
    ConstructorInforme &mapa(const QString &nombre, const QHash<QString, QString> &codigos);
    double anchoUtil() const { return m_m.pagina.anchoUtil(); }

    ConstructorBanda titulo(double alto);
    ConstructorBanda cabeceraPagina(double alto, bool enPrimeraPagina = true);
    ConstructorBanda cabeceraColumnas(double alto);
    ConstructorBanda detalle(double alto);
    ConstructorBanda resumen(double alto);
    ConstructorBanda piePagina(double alto, bool enPrimeraPagina = true);
    // Groups nest in the order they are added, the outermost first.
    ConstructorGrupo grupo(const QString &clave);

    const ModeloInforme &modelo() const { return m_m; }

private:
    ConstructorBanda banda(std::shared_ptr<BandaInforme> &b, BandaInforme::Tipo t, double alto);
    ModeloInforme m_m;
};
