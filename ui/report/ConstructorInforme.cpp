/*
 * Fills in a ModeloInforme, the layout that DocumentoInforme later compiles and paginates, through
 * chained calls. The report builder owns the model and hands out band builders that share one of
 * its bands, so an element added through them is in the model at once and there is no closing
 * step. Elements go through nuevo(), which stamps them with the builder's current font and colour.
 * Expressions are stored as plain text here, and mistakes in them surface when the document is
 * prepared.
 */
#include "ui/report/ConstructorInforme.h"

// A size of zero or less keeps the current one. Italics are left as they were.
ConstructorBanda &ConstructorBanda::negrita(double puntos)
{
    m_fuente.negrita = true;
    if (puntos > 0)
        m_fuente.puntos = puntos;
    return *this;
}

// Clears bold and italics but not the size: after negrita(12), a plain normal() still writes at 12
// points.
ConstructorBanda &ConstructorBanda::normal(double puntos)
{
    m_fuente.negrita = false;
    m_fuente.cursiva = false;
    if (puntos > 0)
        m_fuente.puntos = puntos;
    return *this;
}

// The reference points into the band's list, so use it before the next element is appended, which
// may move the storage. Font and colour are copied, so later changes to the builder do not reach
// elements already added.
ElementoInforme &ConstructorBanda::nuevo(ElementoInforme::Tipo t, const QRectF &caja)
{
    ElementoInforme e;
    e.tipo = t;
    e.caja = caja;
    e.fuente = m_fuente;
    e.color = m_color;
    m_b->elementos.append(std::move(e));
    return m_b->elementos.last();
}

ConstructorBanda &ConstructorBanda::texto(const QRectF &caja, const QString &texto, Alineacion a, unsigned marco)
{
    ElementoInforme &e = nuevo(ElementoInforme::Tipo::Texto, caja);
    e.texto = texto;
    e.alineacion = a;
    e.marco = marco;
    return *this;
}

ConstructorBanda &ConstructorBanda::campo(const QRectF &caja, const QString &expresion, const QString &mascara, Alineacion a, unsigned marco)
{
    ElementoInforme &e = nuevo(ElementoInforme::Tipo::Campo, caja);
    e.expresion = expresion;
    e.mascara = mascara;
    e.alineacion = a;
    e.marco = marco;
    return *this;
}

// Takes no mask because DocumentoInforme::texto() ignores one when a map is set.
ConstructorBanda &ConstructorBanda::campoMapa(const QRectF &caja, const QString &expresion, const QString &mapa, Alineacion a)
{
    ElementoInforme &e = nuevo(ElementoInforme::Tipo::Campo, caja);
    e.expresion = expresion;
    e.mapa = mapa;
    e.alineacion = a;
    return *this;
}

// The points become corners of the box: (0, 5.5) to (277, 5.5) gives width 277 and height 0. A
// line drawn leftwards or upwards gets a negative width or height.
ConstructorBanda &ConstructorBanda::linea(const QPointF &desde, const QPointF &hasta, double grosor)
{
    nuevo(ElementoInforme::Tipo::Linea, QRectF(desde, hasta)).grosor = grosor;
    return *this;
}

ConstructorBanda &ConstructorBanda::recuadro(const QRectF &caja, double grosor, quint32 relleno)
{
    ElementoInforme &e = nuevo(ElementoInforme::Tipo::Recuadro, caja);
    e.grosor = grosor;
    e.relleno = relleno;
    return *this;
}

ConstructorBanda &ConstructorBanda::imagen(const QRectF &caja, const QByteArray &png)
{
    nuevo(ElementoInforme::Tipo::Imagen, caja).imagen = png;
    return *this;
}

ConstructorBanda &ConstructorBanda::imagenCampo(const QRectF &caja, const QString &campo)
{
    nuevo(ElementoInforme::Tipo::Imagen, caja).imagenCampo = campo;
    return *this;
}

ConstructorBanda &ConstructorBanda::dibujo(const QRectF &caja, std::function<void(QPainter *, const QRectF &)> f)
{
    nuevo(ElementoInforme::Tipo::Dibujo, caja).dibujar = std::move(f);
    return *this;
}

// Asking again for the same heading keeps its elements and resets only type and height. The group
// is looked up by index on each call, since adding further groups can move the list.
ConstructorBanda ConstructorGrupo::cabecera(double alto)
{
    GrupoInforme &m_g = m_m.grupos[m_i];
    if (!m_g.cabecera)
        m_g.cabecera = std::make_shared<BandaInforme>();
    m_g.cabecera->tipo = BandaInforme::Tipo::CabeceraGrupo;
    m_g.cabecera->alto = alto;
    return ConstructorBanda(m_g.cabecera);
}

ConstructorBanda ConstructorGrupo::pie(double alto)
{
    GrupoInforme &m_g = m_m.grupos[m_i];
    if (!m_g.pie)
        m_g.pie = std::make_shared<BandaInforme>();
    m_g.pie->tipo = BandaInforme::Tipo::PieGrupo;
    m_g.pie->alto = alto;
    return ConstructorBanda(m_g.pie);
}

ConstructorInforme::ConstructorInforme(const QString &nombre, const QString &maestro)
{
    m_m.nombre = nombre;
    m_m.maestro = maestro;
}

ConstructorInforme &ConstructorInforme::papel(double anchoMm, double altoMm)
{
    m_m.pagina.ancho = anchoMm;
    m_m.pagina.alto = altoMm;
    return *this;
}

ConstructorInforme &ConstructorInforme::apaisado(bool si)
{
    m_m.pagina.apaisado = si;
    return *this;
}

ConstructorInforme &ConstructorInforme::margenes(double izquierdo, double superior, double derecho, double inferior)
{
    m_m.pagina.margenIzquierdo = izquierdo;
    m_m.pagina.margenSuperior = superior;
    m_m.pagina.margenDerecho = derecho;
    m_m.pagina.margenInferior = inferior;
    return *this;
}

// A repeated name replaces the earlier map. An entry under * gives the text for codes that are not
// listed.
ConstructorInforme &ConstructorInforme::mapa(const QString &nombre, const QHash<QString, QString> &codigos)
{
    m_m.mapas.insert(nombre, codigos);
    return *this;
}

// A second call for the same band keeps its elements and replaces the height, but the new builder
// starts again with the default font and colour.
ConstructorBanda ConstructorInforme::banda(std::shared_ptr<BandaInforme> &b, BandaInforme::Tipo t, double alto)
{
    if (!b)
        b = std::make_shared<BandaInforme>();
    b->tipo = t;
    b->alto = alto;
    return ConstructorBanda(b);
}

ConstructorBanda ConstructorInforme::titulo(double alto) { return banda(m_m.titulo, BandaInforme::Tipo::Titulo, alto); }
ConstructorBanda ConstructorInforme::cabeceraColumnas(double alto) { return banda(m_m.cabeceraColumnas, BandaInforme::Tipo::CabeceraColumnas, alto); }
ConstructorBanda ConstructorInforme::detalle(double alto) { return banda(m_m.detalle, BandaInforme::Tipo::Detalle, alto); }
ConstructorBanda ConstructorInforme::resumen(double alto) { return banda(m_m.resumen, BandaInforme::Tipo::Resumen, alto); }

// With enPrimeraPagina false the band takes no room on page 1.
ConstructorBanda ConstructorInforme::cabeceraPagina(double alto, bool enPrimeraPagina)
{
    ConstructorBanda c = banda(m_m.cabeceraPagina, BandaInforme::Tipo::CabeceraPagina, alto);
    c.banda().enPrimeraPagina = enPrimeraPagina;
    return c;
}

ConstructorBanda ConstructorInforme::piePagina(double alto, bool enPrimeraPagina)
{
    ConstructorBanda c = banda(m_m.piePagina, BandaInforme::Tipo::PiePagina, alto);
    c.banda().enPrimeraPagina = enPrimeraPagina;
    return c;
}

// The group builder refers to the model inside this object, so it must not outlive it.
ConstructorGrupo ConstructorInforme::grupo(const QString &clave)
{
    GrupoInforme g;
    g.clave = clave;
    m_m.grupos.append(g);
    return ConstructorGrupo(m_m, int(m_m.grupos.size()) - 1);
}
