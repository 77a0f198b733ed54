/*
 * Turns stored listing templates into a ModeloInforme and back. Reading is one forward pass by a
 * Lector: leer checks the marks on the root, then hands each child to a method that fills its part
 * of m_m. Those methods share one cursor, m_x, and each must leave it on the closing tag of its
 * own element, or the caller's loop loses its place. Bad input ends the pass with ErrorInforme, so
 * no half-read model gets out. The writers mirror the readers: a tag, attribute or default changed
 * on one side needs the same change on the other.
 */
#include "ui/report/PlantillaXml.h"
#include "ui/report/MensajesInforme.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>

namespace {

using TipoBanda = BandaInforme::Tipo;
using TipoElemento = ElementoInforme::Tipo;

// Group headers and footers are not here: they are read inside a grupo, so leerBanda refuses
// "cabeceraGrupo". The table must stay one static object, because leerBanda compares an iterator
// from one call with cend() from another.
const QHash<QString, TipoBanda> &tiposBanda()
{
    static const QHash<QString, TipoBanda> t = {
        {QStringLiteral("titulo"), TipoBanda::Titulo},
        {QStringLiteral("cabeceraPagina"), TipoBanda::CabeceraPagina},
        {QStringLiteral("cabeceraColumnas"), TipoBanda::CabeceraColumnas},
        {QStringLiteral("detalle"), TipoBanda::Detalle},
        {QStringLiteral("resumen"), TipoBanda::Resumen},
        {QStringLiteral("piePagina"), TipoBanda::PiePagina},
    };
    return t;
}

struct Papel { const char *nombre; double ancho, alto; };
constexpr Papel kPapeles[] = {{"A4", 210, 297}, {"A3", 297, 420}, {"A5", 148, 210}, {"Carta", 215.9, 279.4}, {"Legal", 215.9, 355.6}};

class Lector {
public:
    explicit Lector(const QByteArray &d) : m_x(d) {}

    // The order of the checks decides the message: first whether the root is an informe, then the
    // generator, and only then the version, whose number means something just among templates of
    // that generator. Usable once per Lector, since m_m is moved out at the end.
    ModeloInforme leer()
    {
        if (!m_x.readNextStartElement() || m_x.name() != QLatin1String("informe"))
            throw ErrorInforme(MensajesInforme::kNoEsPlantilla);
        const QXmlStreamAttributes a = m_x.attributes();
        const QString generador = a.value(QLatin1String("generador")).toString();
        // Compared as text after trimming: " 100 " passes, "0100" does not. esDeEsteGenerador
        // makes the same comparison, so change both together.
        if (generador.trimmed() != QString::number(PlantillaXml::kGenerador))
            throw ErrorInforme(MensajesInforme::kOtroGenerador.arg(generador.isEmpty() ? QStringLiteral("?") : generador.left(20)));
        bool ok = false;
        const int version = a.value(QLatin1String("version")).toInt(&ok);
        // A missing version lands here too, because toInt fails on empty text.
        if (!ok || version < 1)
            fallo(MensajesInforme::kValorIncorrecto.arg(QStringLiteral("version"), a.value(QLatin1String("version")).toString().left(20)));
        // A later version may hold tags this reader does not know, so it is refused whole rather
        // than read in part.
        if (version > PlantillaXml::kVersion)
            throw ErrorInforme(MensajesInforme::kVersionNueva.arg(version));
        m_m.nombre = a.value(QLatin1String("nombre")).toString();
        m_m.maestro = a.value(QLatin1String("maestro")).toString();

        // Children may come in any order; the order of the grupo tags sets their nesting. What is
        // left out keeps the default of ModeloInforme: with no pagina the page stays A4 portrait
        // with 10 mm margins, and a band not given stays null.
        while (siguiente()) {
            const auto n = m_x.name();
            if (n == QLatin1String("pagina"))
                leerPagina();
            else if (n == QLatin1String("mapa"))
                leerMapa();
            else if (n == QLatin1String("banda"))
                leerBanda();
            else if (n == QLatin1String("grupo"))
                leerGrupo();
            else
                fallo(MensajesInforme::kEtiquetaDesconocida.arg(n.toString().left(40)));
        }
        // Whatever follows the root must be well formed too.
        while (!m_x.atEnd() && !m_x.hasError())
            m_x.readNext();
        comprobar();
        return std::move(m_m);
    }

private:
    // motivo goes in last, so a percent sign and digit quoted from the template are not taken for
    // a placeholder. The line reported is where the cursor stands, which in a tag of several lines
    // is past its start.
    [[noreturn]] void fallo(const QString &motivo)
    {
        throw ErrorInforme(MensajesInforme::kXmlIncorrecto.arg(m_x.lineNumber()).arg(motivo));
    }
    // QXmlStreamReader does not throw; it records the error and stops. Checking after the cursor
    // moves turns a truncated template into an exception instead of a short model.
    void comprobar()
    {
        if (m_x.hasError())
            fallo(m_x.errorString());
    }
    // readNextStartElement returns false both at the parent's closing tag and on an error. With
    // the check in between, false is left with one meaning: no more children.
    bool siguiente()
    {
        const bool r = m_x.readNextStartElement();
        comprobar();
        return r;
    }
    // Moves to the closing tag of the current element and passes over its children unseen, so an
    // unknown tag inside pagina or valor raises no error.
    void saltar()
    {
        m_x.skipCurrentElement();
        comprobar();
    }

    // Both limits are allowed values. Only a missing attribute gives porDefecto; one present but
    // empty fails the conversion and is refused, unlike in si and color.
    double medida(const QXmlStreamAttributes &a, const char *nombre, double porDefecto, double min, double max)
    {
        const auto v = a.value(QLatin1String(nombre));
        if (v.isNull())
            return porDefecto;
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(d) || d < min || d > max)
            fallo(MensajesInforme::kValorIncorrecto.arg(QLatin1String(nombre), v.toString().left(20)));
        return d;
    }
    // Missing and blank both give porDefecto. A word outside the two lists is refused, so a
    // misspelt value is not silently read as a no.
    bool si(const QXmlStreamAttributes &a, const char *nombre, bool porDefecto)
    {
        const QString v = a.value(QLatin1String(nombre)).toString().trimmed().toLower();
        if (v.isEmpty())
            return porDefecto;
        if (v == QLatin1String("si") || v == QLatin1String("sí") || v == QLatin1String("1") || v == QLatin1String("true"))
            return true;
        if (v == QLatin1String("no") || v == QLatin1String("0") || v == QLatin1String("false"))
            return false;
        fallo(MensajesInforme::kValorIncorrecto.arg(QLatin1String(nombre), v.left(20)));
    }
    // "#ff0000" has 7 characters and gets full alpha, 0xffff0000; "#80ff0000" has 9 and is taken
    // as it stands, alpha first. The size test is needed because "#f00" would convert without
    // error to another colour.
    quint32 color(const QXmlStreamAttributes &a, const char *nombre, quint32 porDefecto)
    {
        const QString v = a.value(QLatin1String(nombre)).toString().trimmed();
        if (v.isEmpty())
            return porDefecto;
        bool ok = false;
        const uint c = v.mid(1).toUInt(&ok, 16);
        if (!v.startsWith(QLatin1Char('#')) || !ok || (v.size() != 7 && v.size() != 9))
            fallo(MensajesInforme::kValorIncorrecto.arg(QLatin1String(nombre), v.left(20)));
        return v.size() == 7 ? (0xff000000u | c) : c;
    }

    // The named paper sets both measures, then ancho and alto replace them where present:
    // papel="A5" with alto="100" gives 148 by 100. The measures stay in their portrait sense;
    // apaisado only swaps them when PaginaInforme is asked for its usable or paper size.
    void leerPagina()
    {
        const QXmlStreamAttributes a = m_x.attributes();
        PaginaInforme &p = m_m.pagina;
        const QString papel = a.value(QLatin1String("papel")).toString();
        if (!papel.isEmpty()) {
            bool hallado = false;
            for (const Papel &q : kPapeles)
                if (papel.compare(QLatin1String(q.nombre), Qt::CaseInsensitive) == 0) {
                    p.ancho = q.ancho;
                    p.alto = q.alto;
                    hallado = true;
                }
            if (!hallado)
                fallo(MensajesInforme::kValorIncorrecto.arg(QStringLiteral("papel"), papel.left(20)));
        }
        p.ancho = medida(a, "ancho", p.ancho, 50, 2000);
        p.alto = medida(a, "alto", p.alto, 50, 2000);
        const QString o = a.value(QLatin1String("orientacion")).toString();
        if (o == QLatin1String("apaisada"))
            p.apaisado = true;
        else if (!o.isEmpty() && o != QLatin1String("vertical"))
            fallo(MensajesInforme::kValorIncorrecto.arg(QStringLiteral("orientacion"), o.left(20)));
        const QString mg = a.value(QLatin1String("margenes")).toString().simplified();
        if (!mg.isEmpty()) {
            const QStringList l = mg.split(QLatin1Char(' '));
            double v[4];
            // ok guards the loop as well as the result: with other than four pieces the loop never
            // starts, so l.at(i) stays in range, and v is used only once all four values are
            // filled.
            bool ok = l.size() == 4;
            for (int i = 0; ok && i < 4; ++i) {
                v[i] = l.at(i).toDouble(&ok);
                ok = ok && std::isfinite(v[i]) && v[i] >= 0 && v[i] <= 100;
            }
            if (!ok)
                fallo(MensajesInforme::kValorIncorrecto.arg(QStringLiteral("margenes"), mg.left(40)));
            p.margenIzquierdo = v[0];
            p.margenSuperior = v[1];
            p.margenDerecho = v[2];
            p.margenInferior = v[3];
        }
        // Margins that pass one by one can still use up the paper: 50 mm wide with 20 and 25 at
        // the sides leaves 5, which is refused. The test needs size, orientation and margins, so
        // it comes last.
        if (p.anchoUtil() < 10 || p.altoUtil() < 10)
            fallo(MensajesInforme::kMedidaImposible.arg(QStringLiteral("pagina")));
        saltar();
    }

    // A map name met twice adds to the same map, and a code met twice keeps its last text. The
    // reference holds through the loop because nothing else is inserted into mapas meanwhile.
    void leerMapa()
    {
        const QString nombre = m_x.attributes().value(QLatin1String("nombre")).toString();
        QHash<QString, QString> &mapa = m_m.mapas[nombre];
        while (siguiente()) {
            if (m_x.name() != QLatin1String("valor"))
                fallo(MensajesInforme::kEtiquetaDesconocida.arg(m_x.name().toString().left(40)));
            const QXmlStreamAttributes a = m_x.attributes();
            mapa.insert(a.value(QLatin1String("codigo")).toString(), a.value(QLatin1String("texto")).toString());
            saltar();
        }
    }

    // Attributes are taken before siguiente moves the cursor off the tag. Elements keep the order
    // of the document, which is also the order pintarPagina paints them in, so a later one covers
    // an earlier one.
    std::shared_ptr<BandaInforme> leerContenidoBanda(TipoBanda tipo)
    {
        auto b = std::make_shared<BandaInforme>();
        const QXmlStreamAttributes a = m_x.attributes();
        b->tipo = tipo;
        b->alto = medida(a, "alto", 5, 0, 1000);
        b->enPrimeraPagina = si(a, "enPrimeraPagina", true);
        while (siguiente())
            b->elementos.append(leerElemento());
        return b;
    }

    // A second band of the same tipo replaces the first.
    void leerBanda()
    {
        const QString tipo = m_x.attributes().value(QLatin1String("tipo")).toString();
        auto it = tiposBanda().constFind(tipo);
        if (it == tiposBanda().cend())
            fallo(MensajesInforme::kValorIncorrecto.arg(QStringLiteral("tipo"), tipo.left(40)));
        auto b = leerContenidoBanda(*it);
        switch (*it) {
        case TipoBanda::Titulo: m_m.titulo = b; break;
        case TipoBanda::CabeceraPagina: m_m.cabeceraPagina = b; break;
        case TipoBanda::CabeceraColumnas: m_m.cabeceraColumnas = b; break;
        case TipoBanda::Detalle: m_m.detalle = b; break;
        case TipoBanda::Resumen: m_m.resumen = b; break;
        case TipoBanda::PiePagina: m_m.piePagina = b; break;
        // Not reached from tiposBanda, which holds just the six values above.
        default: break;
        }
    }

    void leerGrupo()
    {
        GrupoInforme g;
        const QXmlStreamAttributes a = m_x.attributes();
        g.clave = a.value(QLatin1String("clave")).toString();
        g.nuevaPagina = si(a, "nuevaPagina", false);
        while (siguiente()) {
            if (m_x.name() == QLatin1String("cabecera"))
                g.cabecera = leerContenidoBanda(TipoBanda::CabeceraGrupo);
            else if (m_x.name() == QLatin1String("pie"))
                g.pie = leerContenidoBanda(TipoBanda::PieGrupo);
            else
                fallo(MensajesInforme::kEtiquetaDesconocida.arg(m_x.name().toString().left(40)));
        }
        // Tested before the append: the sixteenth group passes with a size of 15, the seventeenth
        // is refused and the message names it as 17.
        if (m_m.grupos.size() >= 16)
            fallo(MensajesInforme::kValorIncorrecto.arg(QStringLiteral("grupo"), QString::number(m_m.grupos.size() + 1)));
        m_m.grupos.append(g);
    }

    // All kinds go through the same attribute list, so a value its kind does not use is still
    // checked: puntos="0" on a linea is refused.
    ElementoInforme leerElemento()
    {
        ElementoInforme e;
        const QXmlStreamAttributes a = m_x.attributes();
        const auto n = m_x.name();
        if (n == QLatin1String("texto")) e.tipo = TipoElemento::Texto;
        else if (n == QLatin1String("campo")) e.tipo = TipoElemento::Campo;
        else if (n == QLatin1String("linea")) e.tipo = TipoElemento::Linea;
        else if (n == QLatin1String("recuadro")) e.tipo = TipoElemento::Recuadro;
        else if (n == QLatin1String("imagen")) e.tipo = TipoElemento::Imagen;
        else fallo(MensajesInforme::kEtiquetaDesconocida.arg(n.toString().left(40)));

        // A line is held by its corners and its size may be negative: x1=50 and x2=10 give a width
        // of -40, while right() still returns 10. Code that handles a line must go by the corners.
        if (e.tipo == TipoElemento::Linea) {
            e.caja = QRectF(QPointF(medida(a, "x1", 0, -10, 2000), medida(a, "y1", 0, -10, 2000)),
                            QPointF(medida(a, "x2", 0, -10, 2000), medida(a, "y2", 0, -10, 2000)));
        } else {
            e.caja = QRectF(medida(a, "x", 0, -10, 2000), medida(a, "y", 0, -10, 2000),
                            medida(a, "ancho", 20, 0, 2000), medida(a, "alto", 5, 0, 2000));
        }
        const QString familia = a.value(QLatin1String("fuente")).toString();
        if (!familia.isEmpty())
            e.fuente.familia = familia;
        e.fuente.puntos = medida(a, "puntos", e.fuente.puntos, 1, 200);
        e.fuente.negrita = si(a, "negrita", false);
        e.fuente.cursiva = si(a, "cursiva", false);
        e.fuente.subrayado = si(a, "subrayado", false);
        const QString al = a.value(QLatin1String("alineacion")).toString();
        if (al == QLatin1String("derecha")) e.alineacion = Alineacion::Derecha;
        else if (al == QLatin1String("centro")) e.alineacion = Alineacion::Centro;
        else if (!al.isEmpty() && al != QLatin1String("izquierda"))
            fallo(MensajesInforme::kValorIncorrecto.arg(QStringLiteral("alineacion"), al.left(20)));
        e.ajustar = si(a, "ajustar", false);
        // "arriba,abajo" gives 1 | 2 = 3. Empty pieces are skipped, so a missing attribute leaves
        // SinMarco, and a side named twice changes nothing.
        const QString marco = a.value(QLatin1String("marco")).toString();
        for (const QString &lado : marco.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString l = lado.trimmed();
            if (l == QLatin1String("todo")) e.marco |= MarcoTodo;
            else if (l == QLatin1String("arriba")) e.marco |= MarcoArriba;
            else if (l == QLatin1String("abajo")) e.marco |= MarcoAbajo;
            else if (l == QLatin1String("izquierda")) e.marco |= MarcoIzquierda;
            else if (l == QLatin1String("derecha")) e.marco |= MarcoDerecha;
            else fallo(MensajesInforme::kValorIncorrecto.arg(QStringLiteral("marco"), l.left(20)));
        }
        e.grosor = medida(a, "grosor", e.grosor, 0, 20);
        e.color = color(a, "color", e.color);
        e.relleno = color(a, "relleno", 0);
        e.expresion = a.value(QLatin1String("expresion")).toString();
        e.mascara = a.value(QLatin1String("mascara")).toString();
        e.mapa = a.value(QLatin1String("mapa")).toString();
        e.anterior = a.value(QLatin1String("anterior")).toString();
        e.posterior = a.value(QLatin1String("posterior")).toString();
        e.imagenCampo = a.value(QLatin1String("campo")).toString();
        // Each branch must use up the element. readElementText reads to the closing tag and raises
        // an error on a child tag, which comprobar then reports.
        if (e.tipo == TipoElemento::Texto) {
            e.texto = m_x.readElementText();
            comprobar();
        } else if (e.tipo == TipoElemento::Imagen) {
            // fromBase64 by default passes over characters outside its alphabet, so line breaks in
            // the stored text do no harm.
            e.imagen = QByteArray::fromBase64(m_x.readElementText().toLatin1());
            comprobar();
        } else {
            if (e.tipo == TipoElemento::Campo && e.expresion.trimmed().isEmpty())
                fallo(MensajesInforme::kValorIncorrecto.arg(QStringLiteral("expresion"), QString()));
            saltar();
        }
        return e;
    }

    QXmlStreamReader m_x;
    ModeloInforme m_m;
};

// Ten significant digits hide binary noise: 0.1 + 0.2 is written as 0.3. The decimal point does
// not depend on the system's locale, which is what medida expects.
QString numeroXml(double d) { return QString::number(d, 'g', 10); }
// The reverse of Lector::color. Opaque 0xff0000ff becomes "#0000ff", while 0x800000ff keeps its
// alpha as "#800000ff". Without the zero padding the reader would refuse the length.
QString colorXml(quint32 c)
{
    if ((c & 0xff000000u) == 0xff000000u)
        return QStringLiteral("#%1").arg(c & 0xffffffu, 6, 16, QLatin1Char('0'));
    return QStringLiteral("#%1").arg(c, 8, 16, QLatin1Char('0'));
}

// Beyond the position, only what differs from a freshly built element is written. The reader fills
// the gaps from the same defaults, so changing a default in ElementoInforme or FuenteTexto also
// changes how templates already stored are read.
void escribirElemento(QXmlStreamWriter &w, const ElementoInforme &e)
{
    static const FuenteTexto base;
    static const ElementoInforme porDefecto;
    switch (e.tipo) {
    case TipoElemento::Texto: w.writeStartElement(QStringLiteral("texto")); break;
    case TipoElemento::Campo: w.writeStartElement(QStringLiteral("campo")); break;
    case TipoElemento::Linea: w.writeStartElement(QStringLiteral("linea")); break;
    case TipoElemento::Recuadro: w.writeStartElement(QStringLiteral("recuadro")); break;
    case TipoElemento::Imagen: w.writeStartElement(QStringLiteral("imagen")); break;
    // Leaves before a tag is opened, so there is none to close.
    case TipoElemento::Dibujo: return;
    }
    if (e.tipo == TipoElemento::Linea) {
        w.writeAttribute(QStringLiteral("x1"), numeroXml(e.caja.left()));
        w.writeAttribute(QStringLiteral("y1"), numeroXml(e.caja.top()));
        w.writeAttribute(QStringLiteral("x2"), numeroXml(e.caja.right()));
        w.writeAttribute(QStringLiteral("y2"), numeroXml(e.caja.bottom()));
    } else {
        // The box is written even at its usual values, because the reader's default of 20 by 5 mm
        // is not that of the model, whose box starts empty.
        w.writeAttribute(QStringLiteral("x"), numeroXml(e.caja.x()));
        w.writeAttribute(QStringLiteral("y"), numeroXml(e.caja.y()));
        w.writeAttribute(QStringLiteral("ancho"), numeroXml(e.caja.width()));
        w.writeAttribute(QStringLiteral("alto"), numeroXml(e.caja.height()));
    }
    if (!e.expresion.isEmpty()) w.writeAttribute(QStringLiteral("expresion"), e.expresion);
    if (!e.mascara.isEmpty()) w.writeAttribute(QStringLiteral("mascara"), e.mascara);
    if (!e.mapa.isEmpty()) w.writeAttribute(QStringLiteral("mapa"), e.mapa);
    if (!e.anterior.isEmpty()) w.writeAttribute(QStringLiteral("anterior"), e.anterior);
    if (!e.posterior.isEmpty()) w.writeAttribute(QStringLiteral("posterior"), e.posterior);
    if (!e.imagenCampo.isEmpty()) w.writeAttribute(QStringLiteral("campo"), e.imagenCampo);
    if (e.fuente.familia != base.familia) w.writeAttribute(QStringLiteral("fuente"), e.fuente.familia);
    if (e.fuente.puntos != base.puntos) w.writeAttribute(QStringLiteral("puntos"), numeroXml(e.fuente.puntos));
    if (e.fuente.negrita) w.writeAttribute(QStringLiteral("negrita"), QStringLiteral("si"));
    if (e.fuente.cursiva) w.writeAttribute(QStringLiteral("cursiva"), QStringLiteral("si"));
    if (e.fuente.subrayado) w.writeAttribute(QStringLiteral("subrayado"), QStringLiteral("si"));
    if (e.alineacion == Alineacion::Derecha) w.writeAttribute(QStringLiteral("alineacion"), QStringLiteral("derecha"));
    if (e.alineacion == Alineacion::Centro) w.writeAttribute(QStringLiteral("alineacion"), QStringLiteral("centro"));
    if (e.ajustar) w.writeAttribute(QStringLiteral("ajustar"), QStringLiteral("si"));
    if (e.marco) {
        QStringList l;
        if (e.marco == MarcoTodo) l << QStringLiteral("todo");
        else {
            if (e.marco & MarcoArriba) l << QStringLiteral("arriba");
            if (e.marco & MarcoAbajo) l << QStringLiteral("abajo");
            if (e.marco & MarcoIzquierda) l << QStringLiteral("izquierda");
            if (e.marco & MarcoDerecha) l << QStringLiteral("derecha");
        }
        w.writeAttribute(QStringLiteral("marco"), l.join(QLatin1Char(',')));
    }
    if (e.grosor != porDefecto.grosor) w.writeAttribute(QStringLiteral("grosor"), numeroXml(e.grosor));
    if (e.color != porDefecto.color) w.writeAttribute(QStringLiteral("color"), colorXml(e.color));
    if (e.relleno) w.writeAttribute(QStringLiteral("relleno"), colorXml(e.relleno));
    if (e.tipo == TipoElemento::Texto)
        w.writeCharacters(e.texto);
    else if (e.tipo == TipoElemento::Imagen && !e.imagen.isEmpty())
        w.writeCharacters(QString::fromLatin1(e.imagen.toBase64()));
    w.writeEndElement();
}

void escribirContenido(QXmlStreamWriter &w, const BandaInforme &b)
{
    w.writeAttribute(QStringLiteral("alto"), numeroXml(b.alto));
    if (!b.enPrimeraPagina)
        w.writeAttribute(QStringLiteral("enPrimeraPagina"), QStringLiteral("no"));
    for (const ElementoInforme &e : b.elementos)
        escribirElemento(w, e);
}

// A null band writes nothing, and reading it back leaves the pointer null again.
void escribirBanda(QXmlStreamWriter &w, const std::shared_ptr<BandaInforme> &b, const char *tipo)
{
    if (!b)
        return;
    w.writeStartElement(QStringLiteral("banda"));
    w.writeAttribute(QStringLiteral("tipo"), QLatin1String(tipo));
    escribirContenido(w, *b);
    w.writeEndElement();
}
}

namespace PlantillaXml {

ModeloInforme leer(const QByteArray &datos)
{
    if (datos.trimmed().isEmpty())
        throw ErrorInforme(MensajesInforme::kPlantillaVacia);
    return Lector(datos).leer();
}

// Stops at the root's opening tag, so its cost does not grow with the images inside, and damage
// further on goes unseen. Malformed bytes make readNextStartElement return false; the catch turns
// whatever is thrown into the same answer.
bool esDeEsteGenerador(const QByteArray &datos)
{
    try {
        QXmlStreamReader x(datos);
        return x.readNextStartElement() && x.name() == QLatin1String("informe")
            && x.attributes().value(QLatin1String("generador")).toString().trimmed() == QString::number(kGenerador);
    } catch (...) {
        return false;
    }
}

QByteArray escribir(const ModeloInforme &m)
{
    QByteArray r;
    QXmlStreamWriter w(&r);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("informe"));
    w.writeAttribute(QStringLiteral("generador"), QString::number(kGenerador));
    w.writeAttribute(QStringLiteral("version"), QString::number(kVersion));
    if (!m.nombre.isEmpty()) w.writeAttribute(QStringLiteral("nombre"), m.nombre);
    if (!m.maestro.isEmpty()) w.writeAttribute(QStringLiteral("maestro"), m.maestro);

    // The paper goes out as measures, without a papel name: a template read with "Carta" is
    // written as 215.9 by 279.4 and reads back the same.
    const PaginaInforme &p = m.pagina;
    w.writeStartElement(QStringLiteral("pagina"));
    w.writeAttribute(QStringLiteral("ancho"), numeroXml(p.ancho));
    w.writeAttribute(QStringLiteral("alto"), numeroXml(p.alto));
    w.writeAttribute(QStringLiteral("orientacion"), p.apaisado ? QStringLiteral("apaisada") : QStringLiteral("vertical"));
    w.writeAttribute(QStringLiteral("margenes"), QStringLiteral("%1 %2 %3 %4").arg(numeroXml(p.margenIzquierdo), numeroXml(p.margenSuperior),
                                                                                  numeroXml(p.margenDerecho), numeroXml(p.margenInferior)));
    w.writeEndElement();

    // QHash has no fixed order. Sorting names and codes makes the same model give the same bytes.
    QStringList nombresMapas = m.mapas.keys();
    nombresMapas.sort();
    for (const QString &n : nombresMapas) {
        w.writeStartElement(QStringLiteral("mapa"));
        w.writeAttribute(QStringLiteral("nombre"), n);
        const auto &mapa = m.mapas.value(n);
        QStringList codigos = mapa.keys();
        codigos.sort();
        for (const QString &c : codigos) {
            w.writeStartElement(QStringLiteral("valor"));
            w.writeAttribute(QStringLiteral("codigo"), c);
            w.writeAttribute(QStringLiteral("texto"), mapa.value(c));
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    escribirBanda(w, m.titulo, "titulo");
    escribirBanda(w, m.cabeceraPagina, "cabeceraPagina");
    escribirBanda(w, m.cabeceraColumnas, "cabeceraColumnas");
    // Written in the order of the vector, outermost first, since leerGrupo rebuilds the nesting
    // from it.
    for (const GrupoInforme &g : m.grupos) {
        w.writeStartElement(QStringLiteral("grupo"));
        w.writeAttribute(QStringLiteral("clave"), g.clave);
        if (g.nuevaPagina)
            w.writeAttribute(QStringLiteral("nuevaPagina"), QStringLiteral("si"));
        if (g.cabecera) {
            w.writeStartElement(QStringLiteral("cabecera"));
            escribirContenido(w, *g.cabecera);
            w.writeEndElement();
        }
        if (g.pie) {
            w.writeStartElement(QStringLiteral("pie"));
            escribirContenido(w, *g.pie);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    escribirBanda(w, m.detalle, "detalle");
    escribirBanda(w, m.resumen, "resumen");
    escribirBanda(w, m.piePagina, "piePagina");
    w.writeEndElement();
    w.writeEndDocument();
    return r;
}
}
